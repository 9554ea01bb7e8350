/*
 * Turns one number, m_position, into what the pane and the drawing show. Buttons, shortcuts and
 * the slider all end in SetPosition, which clamps the number and calls Show; SetView and Rebuild
 * read the drawing into m_stepper first and then call Show too. Show sets the controls, writes the
 * text that Lines builds from the hand or from the boxes, and hands the overlay what to veil,
 * frame and cover. Decision figures are kept by step and worked out again when the hand or a range
 * changes.
 */
#include "app/HandStepPanel.h"

#include "app/DocumentHand.h"
#include "app/HandStepOverlay.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "equity/HandEquity.h"
#include "domain/UMLEntityContainer.h"
#include "handlayout/HandLayoutTexts.h"
#include "poker/CardText.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/EditorWidget.h"
#include "qt/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <charconv>

namespace potflow {

namespace {

// "43.2 %": one decimal, a full stop whatever the locale.
QString Percent(double share)
{
    // The conversion writes no closing null, so the length comes from the end pointer. A share of
    // 0.4321 becomes 43.21 and is written "43.2 %".
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, 100 * share, std::chars_format::fixed, 1).ptr;
    return QString::fromLatin1(text, static_cast<int>(end - text)) + QStringLiteral(" %");
}

// Written like Percent but not scaled: 4.58 gives "4.6".
QString Ratio(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
    return QString::fromLatin1(text, static_cast<int>(end - text));
}

QString Cards(const std::vector<CCard>& cards)
{
    return ToQString(CCardText::WithSymbols(CCard::ListToString(cards)));
}

} // namespace

CHandStepPanel::CHandStepPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HandStepPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);

    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    struct SButtonText {
        const char* text;
        const char* tip;
        Qt::Key key;
    };
    // Indexed by Button, so the rows must stand in the order of that enum.
    static const SButtonText texts[ButtonCount] = {
        {"First", "First step (Home, or Ctrl+Shift+Home in the drawing)", Qt::Key_Home},
        {"\u25c0", "Previous step (Left, or Ctrl+Shift+Left in the drawing)", Qt::Key_Left},
        {"\u25b6", "Next step (Right, or Ctrl+Shift+Right in the drawing)", Qt::Key_Right},
        {"Street \u25b6", "Next street (Down, or Ctrl+Shift+Down in the drawing)", Qt::Key_Down},
        {"Last", "Last step: the whole hand (End, or Ctrl+Shift+End in the drawing)", Qt::Key_End},
    };
    for (int b = 0; b < ButtonCount; ++b) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(texts[b].text));
        button->setToolTip(QString::fromUtf8(texts[b].tip));
        button->setAutoRaise(true);
        // A click leaves the focus where it was, so the keys go on working as before.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, b] { Go(static_cast<Button>(b)); });
        m_buttons[b] = button;
        row->addWidget(button);
        // The keys in the pane, and with Ctrl+Shift anywhere in the window (Alt, let go, would
        // show the ribbon's key tips).
        auto* key = new QShortcut(QKeySequence(texts[b].key), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        // The slider is a child of the pane, so these keys step through the hand even while it has
        // the focus.
        connect(key, &QShortcut::activated, this, [this, b] { Go(static_cast<Button>(b)); });
        auto* altKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | texts[b].key), this, nullptr, nullptr, Qt::WindowShortcut);
        connect(altKey, &QShortcut::activated, this, [this, b] { Go(static_cast<Button>(b)); });
    }
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("HandStepSlider"));
    // A click beside the handle moves one step; Qt's default would be ten.
    m_slider->setPageStep(1);
    m_slider->setToolTip(QStringLiteral("The step of the hand shown"));
    // Show writes the slider with its signals blocked, so what arrives here is a move made on the
    // slider itself, and it goes through the same clamp as the buttons.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (value != m_position) SetPosition(value);
    });
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(m_slider);

    m_stepLabel = new QLabel(this);
    m_stepLabel->setObjectName(QStringLiteral("HandStepLabel"));
    m_stepLabel->setWordWrap(true);
    QFont bold = m_stepLabel->font();
    bold.setBold(true);
    m_stepLabel->setFont(bold);
    column->addWidget(m_stepLabel);

    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("HandStepFigures"));
    m_figures->setWordWrap(true);
    // Names and ranges are written as they stand; one with angle brackets is not read as markup.
    m_figures->setTextFormat(Qt::PlainText);
    m_figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_figures->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_figures);

    auto* choices = new QHBoxLayout;
    m_showCards = new QCheckBox(QStringLiteral("Show all cards"), this);
    m_showCards->setToolTip(QStringLiteral("Show every player's known cards before the showdown"));
    m_bigBlinds = new QCheckBox(QStringLiteral("Amounts in bb"), this);
    m_bigBlinds->setToolTip(QStringLiteral("Write the pot, the stacks and the bets in big blinds"));
    for (QCheckBox* box : {m_showCards, m_bigBlinds}) {
        // Both choices alter only how the current step is told, so neither the drawing nor the
        // position is read again.
        connect(box, &QCheckBox::toggled, this, [this] { Show(); });
        choices->addWidget(box);
    }
    choices->addStretch(1);
    column->addLayout(choices);
    m_rangeButton = new QToolButton(this);
    m_rangeButton->setText(QStringLiteral("Edit Range..."));
    m_rangeButton->setToolTip(
        QStringLiteral("Open the range editor on the player box selected in the drawing or the player chosen in the list"));
    m_rangeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_rangeButton, &QToolButton::clicked, this, &CHandStepPanel::RangeRequested);
    column->addWidget(m_rangeButton, 0, Qt::AlignLeft);
    // This must come last: it runs Show, which writes to the widgets made above.
    SetView(nullptr);
}

// The overlay is a child of the view's viewport and not of this pane, so it would outlive the
// pane. If the viewport went first, the QPointer is null by now.
CHandStepPanel::~CHandStepPanel()
{
    if (m_overlay) delete m_overlay.data();
}

// An overlay belongs to one viewport: it is kept when the same view is set again and replaced for
// another. Deleting it clears the QPointer, which lets the creation below go ahead.
void CHandStepPanel::SetView(CPotflowView* view)
{
    if (m_overlay && (!view || m_view != view)) delete m_overlay.data();
    m_view = view;
    if (view && view->GetEditorWidget() && !m_overlay) m_overlay = new CHandStepOverlay(view);
    // Forgetting the hand makes Rebuild drop the stored decisions, and a position of -1 makes it
    // start at the last step.
    m_builtHand = nullptr;
    m_position = -1;
    Rebuild();
}

// A pane standing at the end stays at the end. At position 9 of 10 points it moves to 11 when the
// drawing grows to 12 points; at position 4 it stays at 4, or falls to 2 when only 3 points are
// left.
void CHandStepPanel::Rebuild()
{
    CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    // Worked out before the stepper is built again, while Count() still belongs to the old
    // reading.
    const bool atEnd = m_position < 0 || m_position >= m_stepper.Count() - 1;
    const CHand* hand = doc ? CDocumentHand::Of(doc) : nullptr;
    // The decisions depend on the hand alone (and the ranges, checked as they are read).
    if (hand != m_builtHand || !hand) m_decisions.clear();
    // Kept only to be compared by address; nothing is read through it.
    m_builtHand = hand;
    if (!doc)
        m_stepper = CHandStepper();
    else
        m_stepper.Build(doc->GetContainer(), hand);
    // An empty stepper has no points; the position is then 0, not -1.
    const int last = std::max(0, m_stepper.Count() - 1);
    m_position = atEnd ? last : std::min(m_position, last);
    setEnabled(doc != nullptr);
    Show();
}

// Any number is accepted: it is brought into 0 to Count() - 1, or to 0 when there are no points.
void CHandStepPanel::SetPosition(int position)
{
    m_position = std::clamp(position, 0, std::max(0, m_stepper.Count() - 1));
    Show();
}

// Leans on the clamp in SetPosition: Previous at step 0 asks for -1 and stays at 0, and Next at
// the end stays there.
void CHandStepPanel::Go(Button button)
{
    if (!m_view) return;
    switch (button) {
    case First: SetPosition(0); break;
    case Previous: SetPosition(m_position - 1); break;
    case Next: SetPosition(m_position + 1); break;
    case NextStreet: SetPosition(m_stepper.NextStreet(m_position)); break;
    case Last: SetPosition(m_stepper.Count() - 1); break;
    case ButtonCount: break;
    }
}

// Range texts by seat, read from the boxes at each call so that an edit is noticed. A box without
// a seat or with an empty range is left out. It follows the stepper's box pointers, which Show has
// checked before it asks for Lines.
std::map<int, std::string> CHandStepPanel::Ranges() const
{
    std::map<int, std::string> ranges;
    for (const CUMLEntityPlayer* player : m_stepper.PlayerBoxes())
        if (const int seat = m_stepper.SeatOf(player); seat >= 0 && !player->Range().empty()) ranges[seat] = player->Range();
    return ranges;
}

void CHandStepPanel::Show()
{
    // A box deleted since the drawing was read (the pane looks again only on the next turn of the
    // event loop): read it again before anything of it is shown.
    if (CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr; doc && !m_stepper.StillIn(doc->GetContainer())) {
        // Position and slider are brought in line with the new count here, because the old
        // position may lie past its end.
        m_stepper.Build(doc->GetContainer(), CDocumentHand::Of(doc));
        m_position = std::min(m_position, std::max(0, m_stepper.Count() - 1));
    }
    const int count = m_stepper.Count();
    {
        // Without this, setRange could cut the old value and signal it, which would come back
        // through SetPosition with a position nobody chose.
        const QSignalBlocker quiet(m_slider);
        m_slider->setRange(0, std::max(0, count - 1));
        m_slider->setValue(m_position);
    }
    m_buttons[First]->setEnabled(m_position > 0);
    m_buttons[Previous]->setEnabled(m_position > 0);
    m_buttons[Next]->setEnabled(m_position < count - 1);
    m_buttons[NextStreet]->setEnabled(m_position < count - 1);
    m_buttons[Last]->setEnabled(m_position < count - 1);
    // Both choices act only on what is told from a hand; BoxLines uses neither.
    m_bigBlinds->setVisible(m_stepper.Hand() != nullptr);
    m_showCards->setVisible(m_stepper.Hand() != nullptr);

    // Nothing to index below. The overlay is given empty lists, which hides it.
    if (!m_view || count == 0) {
        m_stepLabel->setText(m_view ? QString() : QStringLiteral("No drawing"));
        m_figures->clear();
        if (m_overlay) m_overlay->Show({}, nullptr);
        return;
    }
    const CHandStepper::CPoint& point = m_stepper.Points()[static_cast<std::size_t>(m_position)];
    // Positions count from 0 and the label from 1: position 2 of 8 reads "Step 3 of 8".
    m_stepLabel->setText(QStringLiteral("Step %1 of %2: %3").arg(m_position + 1).arg(count).arg(ToQString(point.text)));
    // A share is not broken from its per cent sign where a line wraps.
    m_figures->setText(Lines().join(QLatin1Char('\n')).replace(QStringLiteral(" %"), QStringLiteral("\u00a0%")));
    // Opponents' cards stay covered in the drawing until they are shown down.
    std::vector<const CDiagramEntity*> hidden;
    // Nothing is covered at the end, once the step counts as shown, or with "Show all cards"
    // ticked. The test for a step below 0 must come before the steps are indexed. The hero's box
    // is left open, and so are boxes without a seat and players whose cards are not known.
    if (const CHand* hand = m_stepper.Hand(); hand && point.step >= 0 && point.kind != CHandStepper::CPoint::Kind::End &&
                                              !m_stepper.Steps()[static_cast<std::size_t>(point.step)].shown &&
                                              !m_showCards->isChecked())
        for (const CUMLEntityPlayer* player : m_stepper.PlayerBoxes())
            if (const int seat = m_stepper.SeatOf(player);
                seat >= 0 && seat != hand->hero && !hand->seats[static_cast<std::size_t>(seat)].holeCards.empty())
                hidden.push_back(player);
    if (m_overlay && m_view->GetDocument())
        m_overlay->Show(m_stepper.NotYet(m_view->GetDocument()->GetContainer(), m_position), point.box, std::move(hidden));
    // The current box is brought into the window when it is not wholly in it.
    CUMLEditor& editor = m_view->GetEditor();
    if (point.box && editor.IsWindow() && m_view->GetEditorWidget()) {
        const CRect shown = editor.GetClientRectOf(*point.box);
        const QRect client = m_view->GetEditorWidget()->viewport()->rect();
        // A box larger than the window never passes this test, so it is centred at each Show.
        if (shown.left < 0 || shown.top < 0 || shown.right > client.width() || shown.bottom > client.height()) {
            // The test above used window pixels; the centre is taken from the box's own rectangle
            // in the drawing.
            const CRect rect = point.box->GetRect();
            editor.CentreOn((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
            // The overlay paints at window places, which the centring has just moved.
            if (m_overlay) m_overlay->update();
        }
    }
}

// A point without a step, as when the boxes do not match the hand, is told from its boxes. A
// position outside the points gives no lines.
QStringList CHandStepPanel::Lines() const
{
    if (m_position < 0 || m_position >= m_stepper.Count()) return {};
    const CHandStepper::CPoint& point = m_stepper.Points()[static_cast<std::size_t>(m_position)];
    return m_stepper.Hand() && point.step >= 0 ? HandLines(point) : BoxLines(point);
}

// Copies the texts of the street box and the action box; nothing is worked out here, so an empty
// text simply gives no line.
QStringList CHandStepPanel::BoxLines(const CHandStepper::CPoint& point) const
{
    QStringList lines;
    if (const CUMLEntityElement* street = point.street) {
        const std::string cards = street->Cards();
        // A lone "-" counts as no cards.
        if (!cards.empty() && cards != "-") lines << QStringLiteral("Board: ") + ToQString(CCardText::WithSymbols(cards));
        if (!street->Pot().empty()) lines << QStringLiteral("Pot at the start of the street: ") + ToQString(street->Pot());
        if (!street->Stacks().empty()) lines << ToQString(street->Stacks());
    }
    if (point.box && point.kind == CHandStepper::CPoint::Kind::Action && !point.box->Behind().empty())
        lines << QStringLiteral("Behind after it: ") + ToQString(point.box->Behind());
    // Lines comes here only when the stepper offers no hand or no step for the point, so a
    // document that still has a hand gets this notice.
    if (m_view && m_view->GetDocument() && CDocumentHand::Of(m_view->GetDocument()))
        lines << QStringLiteral("The drawing no longer tells its hand's actions in order: the figures are the boxes' own.");
    return lines;
}

// Tells the table as it stands after the point's step, then, for an action, what the actor faced.
// Lines has made sure that there is a hand and that the step is not negative; both are used here
// unchecked.
QStringList CHandStepPanel::HandLines(const CHandStepper::CPoint& point) const
{
    const CHand& hand = *m_stepper.Hand();
    const std::vector<CHandSteps::CStep>& steps = m_stepper.Steps();
    const CHandSteps::CStep& step = steps[static_cast<std::size_t>(point.step)];
    CHandDrawOptions options;
    // Without a big blind above zero there is no unit to count in, so the tick is ignored.
    options.bigBlinds = m_bigBlinds->isChecked() && hand.bigBlind > 0;
    auto amount = [&](HandAmount value) { return ToQString(CHandLayoutTexts::FormatAmount(hand, value, options)); };

    const std::vector<int> order = CHandLayoutTexts::ActionOrder(hand);
    // Made from the length of the order and matched to it by index: positions[i] belongs to the
    // seat order[i].
    const std::vector<std::string> positions = CHandLayoutTexts::PositionNames(static_cast<int>(order.size()));
    auto nameOf = [&](int seat) {
        QString name = ToQString(hand.seats[static_cast<std::size_t>(seat)].name);
        // A seat missing from the order keeps its bare name.
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == seat) name += QStringLiteral(" (") + ToQString(positions[i]) + QLatin1Char(')');
        return name;
    };

    QStringList lines;
    lines << QStringLiteral("Board: ") + (step.board.empty() ? QStringLiteral("none yet") : Cards(step.board));
    const bool end = point.kind == CHandStepper::CPoint::Kind::End;
    if (!end) lines << QStringLiteral("Pot: ") + amount(step.pot);
    // Opens the other players' cards; the hero's are open regardless.
    const bool showdown = step.shown || end || m_showCards->isChecked();
    const int seats = static_cast<int>(hand.seats.size());
    // Seats in the order of action come first, then dealt-in seats it lacks, by number: an order
    // of 2, 0 with seats 0 to 3 dealt in lists 2, 0, 1, 3.
    std::vector<int> listed = order;
    for (int seat = 0; seat < seats; ++seat)
        if (std::find(listed.begin(), listed.end(), seat) == listed.end() && hand.seats[static_cast<std::size_t>(seat)].dealtIn)
            listed.push_back(seat);
    for (int seat : listed) {
        // Guards the vectors indexed by seat below.
        if (seat < 0 || seat >= seats) continue;
        QString line = nameOf(seat) + QStringLiteral(": ") + amount(step.stacks[static_cast<std::size_t>(seat)]);
        if (step.bets[static_cast<std::size_t>(seat)] > 0)
            line += QStringLiteral(", ") + amount(step.bets[static_cast<std::size_t>(seat)]) + QStringLiteral(" in front");
        if (step.folded[static_cast<std::size_t>(seat)]) line += QStringLiteral(", folded");
        const std::vector<CCard>& hole = hand.seats[static_cast<std::size_t>(seat)].holeCards;
        // A player whose cards are not known gets no word on them, not even "cards hidden".
        if (!hole.empty()) {
            const bool shown = seat == hand.hero || showdown;
            line += QStringLiteral(", ") + (shown ? Cards(hole) : QStringLiteral("cards hidden"));
        }
        lines << line;
    }

    if (point.kind != CHandStepper::CPoint::Kind::Action) return lines;
    const auto ranges = Ranges();
    std::string rangeKey;
    // One text for all ranges, such as "1:AA;4:KQs;". It holds every seat, so an edit in any
    // player box makes the stored figures out of date.
    for (const auto& [seat, range] : ranges) rangeKey += std::to_string(seat) + ":" + range + ";";
    auto cached = m_decisions.find(point.step);
    // The ranges are looked at only if a decision is stored, so a key left from an earlier hand
    // does no harm after m_decisions is cleared. Each step keeps one result, the one for the
    // ranges last used.
    if (cached == m_decisions.end() || m_decisionRanges[point.step] != rangeKey) {
        cached = m_decisions.insert_or_assign(point.step, CDecisionFigures::At(hand, steps, point.step, ranges)).first;
        m_decisionRanges[point.step] = rangeKey;
    }
    const CDecisionFigures::CDecision& d = cached->second;
    // A negative actor means there is no decision to tell, so the table alone is returned.
    if (d.actor < 0) return lines;
    lines << QString();
    lines << nameOf(d.actor) + QStringLiteral(" faced:");
    // The third argument fills both of its places: the pot odds are also the equity a call needs.
    if (d.toCall > 0)
        lines << QStringLiteral("%1 to call into %2: pot odds %3, a call needs %3 equity")
                     .arg(amount(d.toCall), amount(d.pot), Percent(d.potOdds));
    else
        lines << QStringLiteral("Nothing to call, pot %1").arg(amount(d.pot));
    // With no pot the ratio has no meaning, and a dash stands for it.
    if (!d.opponents.empty())
        lines << QStringLiteral("Effective stack %1, SPR %2").arg(amount(d.effective), d.pot > 0 ? Ratio(d.spr) : QStringLiteral("-"));
    if (d.hasEquity) {
        QStringList against;
        // Says what each opponent was counted with: his range when his cards are not known, the
        // cards themselves when they are open, and otherwise only that it was his hand, so that
        // the line does not give away cards the pane still hides.
        for (int opponent : d.opponents) {
            CEquityCalculator::CHoleCards cards;
            const bool known = CHandEquity::HoleCards(hand, opponent, cards);
            const QString who = ToQString(hand.seats[static_cast<std::size_t>(opponent)].name);
            if (!known)
                against << who + QStringLiteral("'s range");
            else if (showdown || opponent == hand.hero)
                against << Cards(hand.seats[static_cast<std::size_t>(opponent)].holeCards);
            else
                against << who + QStringLiteral("'s shown hand");
        }
        QString line = QStringLiteral("Equity %1 (win %2, tie %3) against %4")
                           .arg(Percent(d.equity.equity), Percent(d.equity.win), Percent(d.equity.tie), against.join(QStringLiteral(", ")));
        // A figure that is not exact carries its error, in the same per cent form.
        line += d.exact ? QStringLiteral(", exact") : QStringLiteral(", \u00b1 %1").arg(Percent(d.equity.error));
        lines << line;
    } else if (!d.noEquity.empty()) {
        lines << QStringLiteral("No equity: ") + ToQString(d.noEquity);
    }
    return lines;
}

} // namespace potflow
