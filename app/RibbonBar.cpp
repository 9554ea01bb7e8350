/*
 * Turns the element table of CRibbonLayout into QActions kept in one map by command id, and builds
 * the application menu, the category pages and the tab row around them. The constructor works in
 * that order, because the tab row needs both the menu and the finished categories. A click on a
 * command action ends in OnTriggered, which emits commandTriggered, while enabled and checked
 * states come back through UpdateCommandStates. An event filter on the whole application drives
 * the key tips, whose list and level are shared by ShowKeyTips, HandleKeyTip and HideKeyTips.
 */
#include "app/RibbonBar.h"

#include "app/ApplicationLook.h"
#include "app/Resource.h"
#include "app/RibbonApplicationButton.h"
#include "app/RibbonApplicationMenu.h"
#include "app/RibbonButton.h"
#include "app/RibbonCategory.h"
#include "app/RibbonColors.h"
#include "app/RibbonIcons.h"
#include "app/RibbonLayout.h"
#include "app/RibbonTab.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace potflow {

namespace {

constexpr int kTabRowHeight = 27;
constexpr int kIdleRefreshMs = 250;
constexpr int kMaxRecentFiles = 16; // ids 57616 .. 57631

// Drops the "&" marks but keeps a doubled one as a shown "&": "&Open..." becomes "Open..." and
// "Cut && Paste" becomes "Cut & Paste".
QString Plain(const char* text)
{
    QString s = QString::fromUtf8(text);
    // Pairs are parked as a control character first; otherwise the removal of single marks on the
    // next line would take them too.
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return s;
}

QString ToolTipFor(const SRibbonElement& element)
{
    // The text is escaped before it goes between the tags below, so a "<" in a name or description
    // is not read as markup.
    QString title = Plain(element.text).toHtmlEscaped();
    if (title.endsWith(QStringLiteral("..."))) title.chop(3);
    if (!*element.description) return title;
    return QStringLiteral("<b>%1</b><br>%2").arg(title, QString::fromUtf8(element.description).toHtmlEscaped());
}

// The letter "&" marks in a text, or an empty string.
QString MarkedLetter(const QString& text)
{
    // A doubled "&" is stepped over as a pair, so "A && &B" yields "B" and not "&". The bound i +
    // 1 keeps text[i + 1] in range, and a lone "&" at the very end marks nothing.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return QString();
}

} // namespace

CRibbonBar::CRibbonBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // This runs before the categories are built because EnsureAction keeps the first text it sees
    // for an id: a command found both here and on a panel gets the menu's text, icon and tool tip.
    // The tab row also needs the finished menu for its button.
    BuildApplicationMenu();

    auto* column = new QVBoxLayout(this);
    // The one pixel at the bottom is left free for the closing line that paintEvent draws at
    // height() - 1.
    column->setContentsMargins(0, 0, 0, 1);
    column->setSpacing(0);

    m_tabRow = new QWidget(this);
    m_tabRow->setFixedHeight(kTabRowHeight);
    auto* row = new QHBoxLayout(m_tabRow);
    row->setContentsMargins(4, 0, 6, 0);
    row->setSpacing(1);
    column->addWidget(m_tabRow);

    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages);

    for (const SRibbonCategory& layout : CRibbonLayout::Categories()) {
        // Each category fetches its actions through this callback, so a panel button and a menu
        // entry with the same id share one QAction and with it one enabled and checked state.
        auto* category = new CRibbonCategory(
            layout,
            [this](const SRibbonElement& element) {
                QAction* action = EnsureAction(element);
                // The panel's own wording, where the application menu words the same command
                // differently ("Open" beside "&Open...").
                action->setIconText(Plain(element.text));
                return action;
            },
            m_pages);
        m_pages->addWidget(category);
        m_categories.push_back(category);
    }
    // The tabs are made from m_categories, so this has to wait until the loop above has filled it.
    BuildTabRow(row);
    // A stacked widget's size hint covers its largest page, so the ribbon keeps one height
    // whichever category is shown.
    m_pages->setFixedHeight(m_pages->sizeHint().height());

    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(kIdleRefreshMs);
    connect(m_idleTimer, &QTimer::timeout, this, &CRibbonBar::UpdateCommandStates);

    // The work happens in the "UML" category, so that is the one shown first.
    SetActiveCategory(static_cast<int>(m_categories.size()) - 1);
    // Installed on the application because the Alt key goes to whichever widget has the focus,
    // seldom the ribbon. eventFilter narrows the events down to this window.
    qApp->installEventFilter(this);
    UpdateCommandStates();
}

// The badges are children of the top-level window, not of the ribbon, so they would stay on screen
// if the ribbon were destroyed alone.
CRibbonBar::~CRibbonBar() { HideKeyTips(); }

// Creates an action and registers it under its id, replacing any earlier entry for that id. The id
// is also stored as the action's data, from where FindButton and RebuildRecentFiles read it back.
QAction* CRibbonBar::MakeCommandAction(unsigned id, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { OnTriggered(id); });
    m_actions[id] = action;
    return action;
}

// Returns the one action of an id, creating it on the first request. Later elements with the same
// id get that action unchanged, so their own text, icon, kind or menu has no effect here.
QAction* CRibbonBar::EnsureAction(const SRibbonElement& element)
{
    auto it = m_actions.find(element.id);
    if (it != m_actions.end()) return it->second;
    QAction* action = MakeCommandAction(element.id, QString::fromUtf8(element.text));
    // Ribbon buttons show the icon text, menus the text with its mark, so both are set.
    action->setIconText(Plain(element.text));
    action->setIcon(CRibbonIcons::Get(element.icon));
    action->setToolTip(ToolTipFor(element));
    action->setStatusTip(QString::fromUtf8(element.description));
    action->setCheckable(element.kind == RibbonElementKind::CheckButton || element.kind == RibbonElementKind::CheckBox);
    if (*element.keyTip) action->setProperty("keyTip", QString::fromUtf8(element.keyTip));
    // The id is remembered as well as the action disabled, because the next UpdateCommandStates
    // would otherwise enable it again.
    if (element.alwaysDisabled) {
        m_alwaysDisabled.insert(element.id);
        action->setEnabled(false);
    }
    // The action is already in m_actions at this point, so a menu that lists its own command again
    // finds it instead of building it a second time without end.
    if (!element.menu.empty()) action->setMenu(MakeMenu(element.menu));
    return action;
}

// The heading is a widget inside a QWidgetAction, which takes ownership of the label and itself
// belongs to the menu. It never enters m_actions, so it carries no command and UpdateCommandStates
// leaves it alone.
QAction* CRibbonBar::MakeMenuLabel(QMenu* menu, const QString& text)
{
    // A heading across the menu, as the ribbon's menus show them.
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setContentsMargins(10, 5, 10, 5);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Window);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(label);
    action->setText(text);
    menu->addAction(action);
    return action;
}

QMenu* CRibbonBar::MakeMenu(const std::vector<SRibbonElement>& elements)
{
    // The ribbon is the parent because QAction::setMenu does not take ownership of the menu.
    auto* menu = new QMenu(this);
    menu->setToolTipsVisible(false);
    for (const SRibbonElement& item : elements) {
        switch (item.kind) {
        case RibbonElementKind::Separator: menu->addSeparator(); break;
        case RibbonElementKind::MenuLabel: MakeMenuLabel(menu, Plain(item.text)); break;
        // Goes back through EnsureAction, which calls MakeMenu again for an element with a menu of
        // its own, so submenus nest to the depth the table gives.
        default: menu->addAction(EnsureAction(item)); break;
        }
    }
    WatchMenu(menu);
    return menu;
}

// Refreshes the states just before a menu appears, so its entries are not up to one idle tick (250
// ms) old, and clears the badges that would otherwise stay beside it.
void CRibbonBar::WatchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this] {
        HideKeyTips();
        UpdateCommandStates();
    });
}

void CRibbonBar::BuildApplicationMenu()
{
    m_applicationMenu = new CRibbonApplicationMenu(this);
    m_applicationMenu->setObjectName(QStringLiteral("ApplicationMenu"));
    for (const SRibbonElement& element : CRibbonLayout::ApplicationMenu()) {
        if (element.kind == RibbonElementKind::Separator) {
            m_applicationMenu->addSeparator();
        } else if (element.kind == RibbonElementKind::RecentFileList) {
            // The recent files live between this heading and m_recentEnd. RebuildRecentFiles uses
            // both pointers without a check, so the table must contain a RecentFileList element.
            m_applicationMenu->addSeparator();
            m_recentHeading = MakeMenuLabel(m_applicationMenu, QStringLiteral("Recent Documents"));
            m_recentEnd = m_applicationMenu->addSeparator();
        } else {
            QAction* action = EnsureAction(element);
            if (action->menu()) CRibbonApplicationMenu::SetRunsCommand(action);
            m_applicationMenu->addAction(action);
        }
    }
    // This menu does not use WatchMenu because its file list must be brought up to date as well,
    // and before the states are read, so that new entries are covered.
    connect(m_applicationMenu, &QMenu::aboutToShow, this, [this] {
        HideKeyTips();
        if (m_recentFilesQuery) SetRecentFiles(m_recentFilesQuery());
        UpdateCommandStates();
    });
    // With the list still empty this only hides the heading and the closing separator.
    RebuildRecentFiles();
}

void CRibbonBar::BuildTabRow(QHBoxLayout* row)
{
    m_applicationButton =
        new CRibbonApplicationButton(QString::fromUtf8(CRibbonLayout::kApplicationText), m_applicationMenu, m_tabRow);
    m_applicationButton->setToolTip(QStringLiteral("<b>File</b><br>New, open, save, print and close drawings."));
    row->addWidget(m_applicationButton);
    row->addSpacing(6);

    for (unsigned id : CRibbonLayout::QuickAccessCommands()) {
        const SRibbonElement* element = CRibbonLayout::FindElement(id);
        // An id without an element gets no button, and key tip numbers count the buttons made: if
        // the second of three ids is missing, the third command gets the tip "2".
        if (!element) continue;
        auto* button = new CRibbonButton(EnsureAction(*element), CRibbonButton::Look::IconOnly, false, m_tabRow);
        m_quickAccess.push_back(button);
        row->addWidget(button);
    }
    row->addSpacing(10);

    // m_tabs and m_categories run in parallel: tab i belongs to category i. SetActiveCategory and
    // ShowKeyTips index both with the same number.
    for (std::size_t i = 0; i < m_categories.size(); ++i) {
        auto* tab = new CRibbonTab(m_categories[i]->GetName(), m_tabRow);
        // Connected to clicked, which a user's click and HandleKeyTip's click() emit but
        // setChecked does not, so SetActiveCategory can check the tab without being called back.
        connect(tab, &QAbstractButton::clicked, this, [this, i] { SetActiveCategory(static_cast<int>(i)); });
        m_tabs.push_back(tab);
        row->addWidget(tab, 0, Qt::AlignBottom);
    }
    // The stretch takes up the spare width and pushes the Style and About buttons to the right
    // end.
    row->addStretch(1);

    // The looks of the "Style" menu, a radio mark on the current one.
    m_styleMenu = new QMenu(this);
    m_styleMenu->setObjectName(QStringLiteral("StyleMenu"));
    m_looks = new QActionGroup(this);
    m_looks->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (unsigned look : CRibbonLayout::StyleLooks()) {
        // The looks are registered like other commands, so choosing one emits commandTriggered
        // with its id and the checked query decides which one carries the mark.
        QAction* action = MakeCommandAction(look, CApplicationLook::Text(look));
        action->setCheckable(true);
        m_looks->addAction(action);
        m_styleMenu->addAction(action);
    }
    WatchMenu(m_styleMenu);
    // This action only opens the menu. It has no command id and is not in m_actions, so the
    // enabled query is never asked about it.
    auto* styleAction = new QAction(QString::fromUtf8(CRibbonLayout::kStyleText), this);
    styleAction->setIcon(CRibbonIcons::Get("style"));
    styleAction->setToolTip(QStringLiteral("<b>Style</b><br>Choose the look of the program."));
    styleAction->setMenu(m_styleMenu);
    m_styleButton = new CRibbonButton(styleAction, CRibbonButton::Look::Small, false, m_tabRow);
    row->addWidget(m_styleButton, 0, Qt::AlignVCenter);

    m_aboutButton = new CRibbonButton(EnsureAction(CRibbonLayout::AboutButton()), CRibbonButton::Look::IconOnly, false,
                                      m_tabRow);
    row->addWidget(m_aboutButton, 0, Qt::AlignVCenter);
}

void CRibbonBar::SetRecentFiles(const QStringList& paths)
{
    // The list is cut before it is compared, so a change past the sixteenth path does not cause a
    // rebuild. The comparison matters because the query runs each time the menu opens.
    QStringList kept = paths.mid(0, kMaxRecentFiles);
    if (kept == m_recentFiles) return;
    m_recentFiles = kept;
    RebuildRecentFiles();
}

void CRibbonBar::SetRecentFilesQuery(std::function<QStringList()> query)
{
    m_recentFilesQuery = std::move(query);
    // Asked once right away, so GetRecentFiles is filled before the menu is first opened. An empty
    // query stops the asking but leaves the current list in place.
    if (m_recentFilesQuery) SetRecentFiles(m_recentFilesQuery());
}

// Replaces all recent-file actions by new ones for m_recentFiles, in the order of the list, then
// refreshes the states because the new actions start out enabled.
void CRibbonBar::RebuildRecentFiles()
{
    for (QAction* action : m_recentActions) {
        // The map entry goes first, so UpdateCommandStates cannot reach an action that is waiting
        // to be deleted.
        m_actions.erase(action->data().toUInt());
        m_applicationMenu->removeAction(action);
        // Later: the list may change while one of these actions is still being triggered.
        action->deleteLater();
    }
    m_recentActions.clear();
    for (int i = 0; i < m_recentFiles.size(); ++i) {
        const QString path = QDir::toNativeSeparators(m_recentFiles[i]);
        QString name = QFileInfo(m_recentFiles[i]).fileName();
        // Doubled so the menu shows it and does not take it as a mnemonic: "R&D" becomes "R&&D".
        name.replace(QStringLiteral("&"), QStringLiteral("&&"));
        // Ids follow the position in the list, not the file: index 0 gives 57616 and index 15
        // gives 57631. The same path can have another id after a rebuild.
        const unsigned id = ID_FILE_MRU_FILE1 + static_cast<unsigned>(i);
        // Only 1 to 9 get a mnemonic, since that is a single key; the tenth entry reads "10 name".
        // The name is filled in last, so a "%1" in a file name is not taken for a place marker.
        QAction* action = MakeCommandAction(id, i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(name)
                                                      : QStringLiteral("%1 %2").arg(i + 1).arg(name));
        action->setIcon(CRibbonIcons::Get("drawing"));
        // The entry shows only the file name, so the full path is given here to tell apart files
        // of the same name.
        action->setToolTip(path);
        action->setStatusTip(path);
        m_applicationMenu->insertAction(m_recentEnd, action);
        m_recentActions.push_back(action);
    }
    // With no files the heading and the separator under it would frame nothing, so both are
    // hidden.
    m_recentHeading->setVisible(!m_recentFiles.empty());
    m_recentEnd->setVisible(!m_recentFiles.empty());
    UpdateCommandStates();
}

void CRibbonBar::SetEnabledQuery(CommandQuery isEnabled)
{
    m_isEnabled = std::move(isEnabled);
    UpdateCommandStates();
}

void CRibbonBar::SetCheckedQuery(CommandQuery isChecked)
{
    m_isChecked = std::move(isChecked);
    UpdateCommandStates();
}

// Pushes the queries' answers into every registered action. The queries run inside a loop over
// m_actions, so they must not add or remove commands, for instance by calling SetRecentFiles.
void CRibbonBar::UpdateCommandStates()
{
    for (auto& [id, action] : m_actions) {
        // Always-disabled ids win and are not asked about; for the rest, a missing query counts as
        // yes.
        const bool enabled = !m_alwaysDisabled.count(id) && (!m_isEnabled || m_isEnabled(id));
        action->setEnabled(enabled);
        // setChecked emits toggled but not triggered, so reading a state back does not run the
        // command.
        if (action->isCheckable() && m_isChecked) action->setChecked(m_isChecked(id));
    }
}

QAction* CRibbonBar::GetAction(unsigned id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

std::vector<unsigned> CRibbonBar::GetCommandIds() const
{
    std::vector<unsigned> ids;
    for (const auto& entry : m_actions) ids.push_back(entry.first);
    return ids;
}

QMenu* CRibbonBar::GetApplicationMenu() const { return m_applicationMenu; }

int CRibbonBar::GetActiveCategory() const { return m_pages->currentIndex(); }

void CRibbonBar::SetActiveCategory(int index)
{
    // An index out of range is ignored. This also covers a table without categories, where the
    // constructor passes -1.
    if (index < 0 || index >= static_cast<int>(m_categories.size())) return;
    m_pages->setCurrentIndex(index);
    m_tabs[static_cast<std::size_t>(index)]->setChecked(true);
    UpdateCommandStates();
}

// Compares the id stored as data on each button's action. Only the panels are searched, so a
// command found solely in the quick-access row or a menu gives null.
CRibbonButton* CRibbonBar::FindButton(unsigned id) const
{
    for (CRibbonCategory* category : m_categories)
        for (CRibbonPanel* panel : category->GetPanels())
            for (CRibbonButton* button : panel->GetButtons())
                if (button->defaultAction() && button->defaultAction()->data().toUInt() == id) return button;
    return nullptr;
}

void CRibbonBar::OnTriggered(unsigned id)
{
    HideKeyTips();
    // A command from a folded panel's popup closes that popup, as a menu entry closes its menu.
    auto ours = [this](const QWidget* popup) {
        // A popup is ours when the ribbon is among its ancestors. Starting at null returns false,
        // which ends the loop below once no popup is open.
        for (const QWidget* w = popup ? popup->parentWidget() : nullptr; w; w = w->parentWidget())
            if (w == this) return true;
        return false;
    };
    // Popups can be nested, so they are closed from the top down. The limit of eight keeps the
    // loop finite if a popup refuses to close.
    for (int guard = 0; guard < 8 && ours(QApplication::activePopupWidget()); ++guard)
        QApplication::activePopupWidget()->close();
    QPointer<CRibbonBar> self(this);
    emit commandTriggered(id);
    // The command may have closed the window and with it the ribbon.
    if (self) UpdateCommandStates();
}

void CRibbonBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Read at once, since the timer's first tick comes only after 250 ms.
    UpdateCommandStates();
    m_idleTimer->start();
}

void CRibbonBar::hideEvent(QHideEvent* event)
{
    // A hidden ribbon asks the queries nothing on the tick. The badges need hiding by hand because
    // they are children of the window and would not vanish with the ribbon.
    m_idleTimer->stop();
    HideKeyTips();
    QWidget::hideEvent(event);
}

void CRibbonBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    // The whole area gets the tab row's colour first, then everything from the top of the pages
    // down is painted over with the body colour.
    painter.fillRect(rect(), CRibbonColors::TabRow(pal));
    const QRect body(0, m_pages->geometry().top(), width(), height() - m_pages->geometry().top());
    painter.fillRect(body, CRibbonColors::Body(pal));
    painter.setPen(CRibbonColors::Border(pal));
    // The line under the tab row; the selected tab paints over its part of it.
    painter.drawLine(0, body.top() - 1, width(), body.top() - 1);
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

// ---- Key tips ---------------------------------------------------------------------------------

void CRibbonBar::ShowKeyTips(int level)
{
    // Must come before the level is set, as it resets the level to -1. If the ribbon is not
    // visible, the key tips stay off.
    HideKeyTips();
    QWidget* top = window();
    if (!top || !isVisible()) return;
    m_keyTipLevel = level;

    std::set<QString> used;
    // Gives a letter to a target and reports whether it worked: a hidden target, an empty letter
    // or one already taken is refused. The level 1 code relies on the answer to try another
    // letter.
    auto add = [&](QWidget* target, const QString& letter) {
        if (!target || !target->isVisible() || letter.isEmpty() || used.count(letter)) return false;
        used.insert(letter);
        m_keyTips.push_back(SKeyTip{letter, target, nullptr});
        return true;
    };

    if (level == 0) {
        // First come, first served at this level, with no substitute: if a category used "A", the
        // About button further down would get no tip.
        add(m_applicationButton, QString::fromUtf8(CRibbonLayout::kApplicationKeyTip));
        for (std::size_t i = 0; i < m_quickAccess.size(); ++i) add(m_quickAccess[i], QString::number(i + 1));
        for (std::size_t i = 0; i < m_tabs.size(); ++i) add(m_tabs[i], m_categories[i]->GetKeyTip());
        add(m_styleButton, QStringLiteral("Y"));
        add(m_aboutButton, QStringLiteral("A"));
    } else {
        CRibbonCategory* category = m_categories[static_cast<std::size_t>(GetActiveCategory())];
        std::vector<CRibbonButton*> buttons;
        // Finds buttons at any depth below the category and drops those hidden inside it.
        for (CRibbonButton* button : category->findChildren<CRibbonButton*>())
            if (button->isVisibleTo(category)) buttons.push_back(button);
        // Sorted by column, then from top to bottom within a column, so when two buttons want the
        // same letter the left or upper one gets it.
        std::sort(buttons.begin(), buttons.end(), [category](CRibbonButton* a, CRibbonButton* b) {
            const QPoint pa = a->mapTo(category, QPoint()), pb = b->mapTo(category, QPoint());
            return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
        });
        // Given letters first, then a letter of each text, then any letter left.
        std::vector<CRibbonButton*> pending;
        for (CRibbonButton* button : buttons) {
            QAction* action = button->defaultAction();
            // The letter set in the table comes before the one marked in the text. A button
            // without either, or whose letter is taken, waits until all the others have had their
            // turn.
            QString letter = action->property("keyTip").toString();
            if (letter.isEmpty()) letter = MarkedLetter(action->text());
            if (letter.isEmpty() || !add(button, letter)) pending.push_back(button);
        }
        const QString spare = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");
        for (CRibbonButton* button : pending) {
            bool placed = false;
            // Tries the shown text from left to right: for "Copy" with "C" already taken, "O" is
            // next.
            for (QChar c : button->ShownText().toUpper())
                if (c.isLetterOrNumber() && (placed = add(button, QString(c)))) break;
            // Starts only if no letter of the text was free. When all 35 spare characters are used
            // up, the button simply gets no tip.
            for (int i = 0; !placed && i < spare.size(); ++i) placed = add(button, QString(spare[i]));
        }
    }

    for (SKeyTip& tip : m_keyTips) {
        // A child of the window and not of the button, so the badge can hang over the button's
        // lower edge without being clipped.
        auto* badge = new QLabel(tip.letter, top);
        badge->setAlignment(Qt::AlignCenter);
        badge->setAutoFillBackground(true);
        QPalette pal = badge->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
        badge->setPalette(pal);
        badge->setFrameShape(QFrame::Box);
        QFont f = badge->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        badge->setFont(f);
        // At least 18 by 18, so a single letter gets a square; longer tips grow in width only.
        const QSize size(std::max(18, badge->sizeHint().width() + 4), 18);
        const QRect r = tip.target->rect();
        // The anchor is the middle of the badge's top edge. For a tab 24 high, bottom() is 23, so
        // the badge starts at 17 and reaches below the tab.
        const QPoint anchor = tip.target->mapTo(top, level == 0 ? QPoint(r.center().x(), r.bottom() - 6)
                                                                : QPoint(r.center().x(), r.bottom() - 8));
        badge->setGeometry(QRect(anchor - QPoint(size.width() / 2, 0), size));
        // The badge covers part of its button, so a click on it must go through to the button
        // underneath.
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        badge->show();
        badge->raise();
        tip.badge = badge;
    }
}

void CRibbonBar::HideKeyTips()
{
    // The badge is a QPointer: if the window has already deleted it, this deletes null, which does
    // nothing.
    for (SKeyTip& tip : m_keyTips) delete tip.badge;
    m_keyTips.clear();
    m_keyTipLevel = -1;
}

bool CRibbonBar::HandleKeyTip(const QString& letter)
{
    // Tips are compared in upper case, so a typed "f" finds "F". Key tips in the table must
    // therefore be upper case to be found.
    const QString key = letter.toUpper();
    auto it = std::find_if(m_keyTips.begin(), m_keyTips.end(), [&](const SKeyTip& tip) { return tip.letter == key; });
    // An unknown letter changes nothing: the tips stay and the caller decides what happens to the
    // key.
    if (it == m_keyTips.end()) return false;
    // Target and level are copied first, because HideKeyTips clears the list that the iterator
    // points into and resets the level.
    QWidget* target = it->target;
    const int level = m_keyTipLevel;
    HideKeyTips();
    if (auto* tab = qobject_cast<CRibbonTab*>(target)) {
        // The click has to come before ShowKeyTips(1), which reads the active category to choose
        // the buttons.
        tab->click();
        ShowKeyTips(1);
        return true;
    }
    if (level == 0 && target == m_applicationButton) {
        m_applicationButton->showMenu();
        return true;
    }
    if (auto* button = qobject_cast<CRibbonButton*>(target)) {
        // A button that is nothing but a menu opens it; a split button runs its command, as a
        // click on its main part would. A disabled button does nothing, yet the key still counts
        // as handled.
        if (button->defaultAction()->menu() && !button->IsSplit()) button->showMenu();
        else if (button->isEnabled()) button->click();
    }
    return true;
}

bool CRibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of every object in the application, so other types are passed on
    // before any further work.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress &&
        type != QEvent::WindowDeactivate && type != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Other windows of the program are left alone, and while a popup is open its keys are its own.
    if (!widget || widget->window() != window() || QApplication::activePopupWidget())
        return QWidget::eventFilter(watched, event);

    if (type == QEvent::MouseButtonPress || type == QEvent::WindowDeactivate) {
        // A click or the loss of the window ends the Alt gesture, so letting go of Alt after
        // Alt+click shows no tips.
        m_altAlone = false;
        if (m_keyTipLevel >= 0) HideKeyTips();
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // While key tips show, letters are ours, not shortcuts of the focused widget.
        if (m_keyTipLevel >= 0) {
            // An accepted override makes Qt deliver the key as an ordinary KeyPress instead of
            // running a shortcut. That press then reaches HandleKeyTip below.
            event->accept();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (type == QEvent::KeyPress) {
        // A repeated Alt press fails this test and clears m_altAlone below, so Alt held down long
        // enough to repeat does not count as a tap.
        if (key->key() == Qt::Key_Alt && !key->isAutoRepeat()) {
            // Alt alone, whichever way the platform reports Alt's own modifier on its press.
            m_altAlone = (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
            return QWidget::eventFilter(watched, event);
        }
        // Any other key makes it a combination: after Alt+F, the release of Alt must not switch
        // the tips on again.
        m_altAlone = false;
        if (m_keyTipLevel >= 0) {
            if (key->key() == Qt::Key_Escape) {
                // Escape goes back one level: from a category's letters to the tab row, and from
                // there to off. The level is saved because HideKeyTips resets it.
                const int level = m_keyTipLevel;
                HideKeyTips();
                if (level > 0) ShowKeyTips(level - 1);
            } else if (!key->text().isEmpty()) {
                HandleKeyTip(key->text());
            }
            // While tips show, every key that gets here is consumed, including wrong letters and
            // keys without text such as the arrows, so nothing lands in the focused widget.
            return true;
        }
        // Alt with a letter goes straight to the tab row's key tip (Alt+F opens the File menu).
        if (key->modifiers() == Qt::AltModifier && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            // The tips are built first because HandleKeyTip searches them. If none matches they
            // are removed again and the key goes on to the focused widget.
            ShowKeyTips(0);
            // Qt's codes for the keys A to Z equal the upper-case characters, so the code converts
            // directly and Shift plays no part.
            if (HandleKeyTip(QString(QChar(key->key())))) return true;
            HideKeyTips();
        }
        return QWidget::eventFilter(watched, event);
    }
    // Key release: Alt pressed and let go alone shows or hides the key tips.
    if (key->key() == Qt::Key_Alt && m_altAlone) {
        m_altAlone = false;
        if (m_keyTipLevel >= 0) HideKeyTips();
        else ShowKeyTips(0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace potflow
