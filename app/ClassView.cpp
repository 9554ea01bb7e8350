#include "app/ClassView.h"

#include "app/DocumentHand.h"
#include "app/HandStepPanel.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/RangeEditorDlg.h"
#include "app/RibbonIcons.h"
#include "app/ViewTree.h"
#include "domain/LinkIndex.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "poker/BoxKind.h"
#include "poker/CardText.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityPlayer.h"
#include "platform/Shell.h"
#include "qt/EditorWidget.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace potflow {

namespace {

// Indexed by Group, so the titles must stay in the order of the enum.
const char* const kGroupTitles[CClassView::GroupCount] = {"Players", "Streets", "Actions"};

// A value as one line of the list.
std::string OneLine(std::string text)
{
    // Each character is replaced by one blank, so a CR LF pair becomes two blanks and the length
    // does not change.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    return text;
}

// "Alice (BTN, 100, Ah Kd)": the name, then the position, the stack and the known cards that are set.
std::string PlayerText(const CUMLEntityPlayer& player)
{
    std::string name = OneLine(player.PlayerName());
    if (name.empty()) name = "Player";
    std::string details;
    for (const std::string& value : {OneLine(player.Position()), OneLine(player.Stack()), CCardText::WithSymbols(OneLine(player.Cards()))}) {
        if (value.empty()) continue;
        if (!details.empty()) details += ", ";
        details += value;
    }
    return details.empty() ? name : name + " (" + details + ")";
}

// "FLOP: A♠ 9♦ 4♣, pot 12, eff. 94, SPR 7.8", leaving out what is not set.
std::string StreetText(const CUMLEntityElement& street)
{
    std::string details = CCardText::WithSymbols(OneLine(street.Cards()));
    if (const std::string pot = OneLine(street.Pot()); !pot.empty())
        details += (details.empty() ? "pot " : ", pot ") + pot;
    if (const std::string stacks = OneLine(street.Stacks()); !stacks.empty())
        details += (details.empty() ? "" : ", ") + stacks;
    // A street of one run of a board run more than once: "FLOP (run 2)".
    std::string title = street.GetTitle();
    if (const std::string run = OneLine(street.GetStereotype()); run.rfind("run ", 0) == 0) title += " (" + run + ")";
    return details.empty() ? title : title + ": " + details;
}

// "UTG raises to 6" for a box that names its actor, else "RAISE 6"; after the name of the street
// whose chain it is on: "Preflop: UTG folds", "Flop: BB bets 4, behind 94". A run of folds in one
// box: "4 folds: UTG, UTG+1, MP, HJ".
std::string ActionText(const CUMLEntityElement& action, const CUMLEntityElement* street)
{
    std::string text = action.GetTitle();
    const std::string size = OneLine(action.Size());
    const std::string actor = OneLine(action.Actor());
    if (!actor.empty()) {
        static const std::map<std::string, std::string> verbs = {
            {"FOLD", "folds"}, {"CHECK", "checks"}, {"CALL", "calls"}, {"BET", "bets"}, {"RAISE", "raises to"}};
        const auto verb = verbs.find(action.GetTitle());
        const auto players = std::count(actor.begin(), actor.end(), ',') + 1;
        if (verb == verbs.end()) {
            text = actor + " " + text + (size.empty() ? "" : " " + size);
        } else if (players > 1) {
            text = std::to_string(players) + " " + (action.GetTitle() == "FOLD" ? "folds" : verb->second) + ": " + actor;
        } else {
            text = actor + " " + verb->second + (size.empty() ? "" : " " + size);
        }
        if (const std::string behind = OneLine(action.Behind()); !behind.empty()) text += ", behind " + behind;
    } else if (!size.empty()) {
        text += " " + size;
    }
    if (street)
        if (const SBoxKind* kind = FindBoxKind(street->GetTitle())) text = std::string(kind->name) + ": " + text;
    return text;
}

// The place of a street's kind in the kind table: PREFLOP before FLOP before TURN before RIVER.
std::ptrdiff_t StreetRank(const CUMLEntityElement& street)
{
    const SBoxKind* kind = FindBoxKind(street.GetTitle());
    // The rank is the index in the table, found by pointer subtraction, which is only meaningful
    // while FindBoxKind returns a pointer into that same table.
    return kind ? kind - BoxKinds().data() : 0;
}

} // namespace

CClassView::CClassView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClassView"));
    setWindowTitle(QStringLiteral("Hand"));
    setWindowIcon(CRibbonIcons::Get("class-view"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    m_tree = new CViewTree(this);
    m_tree->setObjectName(QStringLiteral("HandTree"));
    column->addWidget(m_tree, 1);
    m_stepPanel = new CHandStepPanel(this);
    column->addWidget(m_stepPanel);
    connect(m_stepPanel, &CHandStepPanel::RangeRequested, this, [this] {
        if (const CUMLEntityPlayer* player = ChosenPlayer())
            EditRange(player);
        else if (m_view)
            Shell().MessageBox("Select a player box in the drawing, or a player in the list, to edit the player's range.",
                               "Edit Range", MessageIcon::Information, MessageButtons::Ok);
    });
    setFocusProxy(m_tree);

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(0);
    connect(m_refreshTimer, &QTimer::timeout, this, &CClassView::Refresh);

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ShowBox(item); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { ShowBox(item); });
    // A player's entry, double-clicked, opens the range editor on the player's range.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (auto* player = dynamic_cast<const CUMLEntityPlayer*>(BoxOf(item))) EditRange(player);
    });
}

CClassView::~CClassView()
{
    // The guarded pointer is null when the viewport was destroyed first.
    if (m_watched) m_watched->removeEventFilter(this);
}

// ---- What the pane lists ------------------------------------------------------------------------

std::vector<CClassView::SReadEntry> CClassView::ReadingOrder(const CUMLEntityContainer& container)
{
    std::vector<const CUMLEntityElement*> streets;
    std::vector<const CUMLEntityElement*> actions;
    std::vector<const CUMLLineSegment*> segments;
    const int count = container.GetSize();
    for (int i = 0; i < count; ++i) {
        const CDiagramEntity* entity = container.GetAt(i);
        if (dynamic_cast<const CUMLEntityPlayer*>(entity)) continue;
        if (const auto* element = dynamic_cast<const CUMLEntityElement*>(entity)) {
            const SBoxKind* kind = FindBoxKind(element->GetTitle());
            (kind && kind->group == BoxKindGroup::Street ? streets : actions).push_back(element);
        } else if (const auto* segment = dynamic_cast<const CUMLLineSegment*>(entity)) {
            segments.push_back(segment);
        }
    }
    std::stable_sort(streets.begin(), streets.end(),
                     [](const CUMLEntityElement* a, const CUMLEntityElement* b) { return StreetRank(*a) < StreetRank(*b); });

    // The boxes each link joins, from its first segment's start to its last segment's end.
    std::unordered_map<const CDiagramEntity*, std::vector<const CDiagramEntity*>> linked;
    if (!segments.empty() && !actions.empty()) {
        const CLinkIndex index(container);
        for (const CUMLLineSegment* segment : segments) {
            if (index.Previous(segment)) continue;
            const CUMLLineSegment* last = index.Last(segment);
            const CDiagramEntity* from = index.Find(segment->GetAttachedName(ATTACH_START));
            const CDiagramEntity* to = last ? index.Find(last->GetAttachedName(ATTACH_END)) : nullptr;
            if (!from || !to || from == to) continue;
            linked[from].push_back(to);
            linked[to].push_back(from);
        }
    }

    // Along each street's chain of actions; a link leads on whichever way it was drawn.
    std::vector<SReadEntry> order;
    const std::unordered_set<const CDiagramEntity*> isAction(actions.begin(), actions.end());
    std::unordered_set<const CDiagramEntity*> listed;
    for (const CUMLEntityElement* street : streets) {
        order.push_back({street, nullptr});
        const CDiagramEntity* at = street;
        for (;;) {
            const CDiagramEntity* next = nullptr;
            if (auto it = linked.find(at); it != linked.end())
                for (const CDiagramEntity* other : it->second)
                    if (isAction.count(other) && !listed.count(other)) {
                        next = other;
                        break;
                    }
            if (!next) break;
            listed.insert(next);
            order.push_back({static_cast<const CUMLEntityElement*>(next), street});
            at = next;
        }
    }
    for (const CUMLEntityElement* action : actions)
        if (!listed.count(action)) order.push_back({action, nullptr});
    return order;
}

CClassView::CHandList CClassView::ListHand(const CUMLEntityContainer& container)
{
    CHandList list;
    const int count = container.GetSize();
    for (int i = 0; i < count; ++i)
        if (const auto* player = dynamic_cast<const CUMLEntityPlayer*>(container.GetAt(i)))
            list[Players].push_back({player, PlayerText(*player)});
    for (const SReadEntry& entry : ReadingOrder(container)) {
        if (IsStreet(*entry.box))
            list[Streets].push_back({entry.box, StreetText(*entry.box)});
        else
            list[Actions].push_back({entry.box, ActionText(*entry.box, entry.street)});
    }
    return list;
}

bool CClassView::IsStreet(const CUMLEntityElement& box)
{
    const SBoxKind* kind = FindBoxKind(box.GetTitle());
    return kind && kind->group == BoxKindGroup::Street;
}

// ---- Following the drawing ----------------------------------------------------------------------

void CClassView::SetView(CPotflowView* view)
{
    if (view == m_view) return;
    if (m_watched) m_watched->removeEventFilter(this);
    m_watched = nullptr;
    if (m_view) disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (view) {
        connect(view, &QObject::destroyed, this, &CClassView::ScheduleRefresh);
        if (CEditorWidget* widget = view->GetEditorWidget()) {
            m_watched = widget->viewport();
            m_watched->installEventFilter(this);
        }
    }
    // Another drawing: its own entries, not an update of the last one's.
    Clear();
    m_stepPanel->SetView(view);
    m_refreshDelay = 0;
    ScheduleRefresh();
}

CPotflowView* CClassView::GetView() const { return m_view; }

void CClassView::ScheduleRefresh()
{
    // A running timer is not started again; otherwise steady redraws would keep putting the look
    // off.
    if (!m_refreshTimer->isActive()) m_refreshTimer->start(m_refreshDelay);
}

bool CClassView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::MouseButtonDblClick && m_view) {
        // A double click on a player's Range row or its grid opens the range editor in place of
        // the box's property dialog.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (const CUMLEntityPlayer* player = RangeAt(at)) {
            EditRange(player);
            return true;
        }
    }
    if (watched == m_watched) {
        // Every change redraws the drawing's window; a drag redraws it at every step and is looked
        // at once the button is let go.
        if ((event->type() == QEvent::Paint && QApplication::mouseButtons() == Qt::NoButton) ||
            event->type() == QEvent::MouseButtonRelease)
            ScheduleRefresh();
    }
    return QWidget::eventFilter(watched, event);
}

void CClassView::Refresh()
{
    m_refreshTimer->stop();
    CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!doc) {
        Clear();
        if (m_stepPanel->Stepper().Count() > 0) m_stepPanel->SetView(nullptr);
        return;
    }
    QElapsedTimer took;
    took.start();
    CHandList list = ListHand(doc->GetContainer());
    // A big drawing (some 20 ms for 20,000 boxes and links) is looked at less often while it keeps
    // being redrawn (scrolled, zoomed), so that looking costs at most a fifth of the time.
    const qint64 ms = took.elapsed();
    m_refreshDelay = ms < 4 ? 0 : static_cast<int>(std::min<qint64>(ms * 4, 250));
    const CHand* hand = CDocumentHand::Of(doc);
    if (m_filled && list == m_shown && hand == m_hand) return;
    Fill(list);
    m_shown = std::move(list);
    m_filled = true;
    m_hand = hand;
    // The steps follow the drawing as the list does.
    m_stepPanel->Rebuild();
}

// Removes the headings as well, so GetGroupItem returns null until the next Fill makes them again.
void CClassView::Clear()
{
    m_tree->clear();
    for (auto& group : m_shown) group.clear();
    m_filled = false;
}

void CClassView::Fill(const CHandList& list)
{
    if (m_tree->topLevelItemCount() != GroupCount) {
        m_tree->clear();
        for (const char* title : kGroupTitles) {
            auto* heading = new QTreeWidgetItem(m_tree, QStringList{QString::fromUtf8(title)});
            QFont bold = heading->font(0);
            bold.setBold(true);
            heading->setFont(0, bold);
            heading->setExpanded(true);
        }
    }
    for (int g = 0; g < GroupCount; ++g) {
        QTreeWidgetItem* heading = m_tree->topLevelItem(g);
        const std::vector<SEntry>& entries = list[static_cast<std::size_t>(g)];
        const std::vector<SEntry>& shown = m_shown[static_cast<std::size_t>(g)];
        if (m_filled && entries == shown) continue;
        if (heading->childCount() == static_cast<int>(entries.size())) {
            // The same number of entries: only the ones that differ change, and the current one stays.
            for (std::size_t i = 0; i < entries.size(); ++i) {
                QTreeWidgetItem* item = heading->child(static_cast<int>(i));
                const QString text = ToQString(entries[i].text);
                if (item->text(0) != text) {
                    item->setText(0, text);
                    item->setToolTip(0, text);
                }
                // Set even when the text is the same: a box may have been replaced by another that
                // reads alike, and the entry must lead to the new one.
                item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(entries[i].box)));
            }
            continue;
        }
        // takeChildren hands the items over to the caller, so they have to be deleted here.
        qDeleteAll(heading->takeChildren());
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<int>(entries.size()));
        for (const SEntry& entry : entries) {
            auto* item = new QTreeWidgetItem(QStringList{ToQString(entry.text)});
            // The whole text, for a pane too narrow to show it.
            item->setToolTip(0, item->text(0));
            item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry.box)));
            items.push_back(item);
        }
        heading->addChildren(items);
    }
}

// ---- Going to a box -----------------------------------------------------------------------------

QTreeWidgetItem* CClassView::GetGroupItem(Group group) const
{
    if (m_tree->topLevelItemCount() != GroupCount) return nullptr;
    return m_tree->topLevelItem(group);
}

const CDiagramEntity* CClassView::BoxOf(const QTreeWidgetItem* item)
{
    // Headings are the top-level items and carry no address, so an item without a parent has no
    // box.
    if (!item || !item->parent()) return nullptr;
    return reinterpret_cast<const CDiagramEntity*>(item->data(0, Qt::UserRole).value<quintptr>());
}

bool CClassView::ShowBox(QTreeWidgetItem* item)
{
    const CDiagramEntity* wanted = BoxOf(item);
    CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!wanted || !doc) return false;
    // The entry may be older than the drawing: only a box the drawing still holds is shown.
    CUMLEntityContainer& container = doc->GetContainer();
    // The wanted address is only compared, since its box may have been deleted. The search also
    // yields the non-const pointer that Select needs.
    CDiagramEntity* box = nullptr;
    for (int i = 0; i < container.GetSize() && !box; ++i)
        if (container.GetAt(i) == wanted) box = container.GetAt(i);
    if (!box) {
        ScheduleRefresh();
        return false;
    }
    container.UnselectAll();
    box->Select(true);
    CUMLEditor& editor = m_view->GetEditor();
    if (editor.IsWindow()) {
        // Scrolled only when the box is not wholly in the window already.
        const CRect shown = editor.GetClientRectOf(*box);
        const QRect client = m_view->GetEditorWidget()->viewport()->rect();
        if (shown.left < 0 || shown.top < 0 || shown.right > client.width() || shown.bottom > client.height()) {
            const CRect rect = box->GetRect();
            editor.CentreOn((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
        }
    }
    m_view->RedrawEditor();
    return true;
}

const CUMLEntityPlayer* CClassView::RangeAt(QPoint at) const
{
    CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!doc) return nullptr;
    const CUMLEntityContainer& container = doc->GetContainer();
    const CPoint point(at.x(), at.y());
    // The box drawn on top first.
    for (int i = container.GetSize() - 1; i >= 0; --i) {
        const auto* player = dynamic_cast<const CUMLEntityPlayer*>(container.GetAt(i));
        if (!player) continue;
        const CRect rect = m_view->GetEditor().GetClientRectOf(*player);
        if (!rect.PtInRect(point)) continue;
        const CRect grid = player->GetRangeGridRect(rect);
        if ((!grid.IsRectEmpty() && grid.PtInRect(point)) || player->GetRangeRowRect(rect).PtInRect(point)) return player;
        return nullptr;
    }
    return nullptr;
}

const CUMLEntityPlayer* CClassView::ChosenPlayer() const
{
    CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!doc) return nullptr;
    const CUMLEntityContainer& container = doc->GetContainer();
    const CUMLEntityPlayer* selected = nullptr;
    int count = 0;
    for (int i = 0; i < container.GetSize(); ++i)
        if (auto* player = dynamic_cast<const CUMLEntityPlayer*>(container.GetAt(i)); player && player->IsSelected()) {
            selected = player;
            ++count;
        }
    if (count == 1) return selected;
    // Else the player entry current in the list, when the drawing still holds its box.
    const auto* entry = dynamic_cast<const CUMLEntityPlayer*>(BoxOf(m_tree->currentItem()));
    for (int i = 0; i < container.GetSize() && entry; ++i)
        if (container.GetAt(i) == entry) return entry;
    return nullptr;
}

bool CClassView::EditRange(const CUMLEntityPlayer* player)
{
    CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!doc || !player) return false;
    CRangeEditorDlg dialog(ToQString(player->Range()), this);
    const std::string name = OneLine(player->PlayerName());
    if (!name.empty()) dialog.setWindowTitle(QStringLiteral("Range of ") + ToQString(name));
    if (dialog.exec() != QDialog::Accepted) return false;
    return SetRange(player, dialog.Text().toStdString());
}

bool CClassView::SetRange(const CUMLEntityPlayer* player, const std::string& range)
{
    CPotflowDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!doc) return false;
    // The box may have gone while the editor was open.
    CUMLEntityContainer& container = doc->GetContainer();
    CUMLEntityPlayer* box = nullptr;
    for (int i = 0; i < container.GetSize() && !box; ++i)
        if (container.GetAt(i) == player) box = dynamic_cast<CUMLEntityPlayer*>(container.GetAt(i));
    if (!box) return false;
    if (box->Range() == range) return true;
    // One step to take back, as any edit of a box.
    container.Snapshot();
    box->SetRange(range);
    container.SetModified(true);
    doc->SetModifiedFlag(true);
    m_view->RedrawEditor();
    m_stepPanel->Rebuild();
    return true;
}

void CClassView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // An outline drawn with a one-pixel pen is one pixel larger than its rectangle. In a pane 100
    // wide the tree covers columns 1 to 98, and the frame falls on columns 0 and 99, inside the
    // layout's margins.
    painter.drawRect(m_tree->geometry().adjusted(-1, -1, 0, 0));
}

} // namespace potflow
