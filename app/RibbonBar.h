#pragma once
// CRibbonBar: the ribbon across the top of the main window, built from the table of
// CRibbonLayout. The tab row holds the "File" button with the application menu, the quick-access
// toolbar, one tab per category and, at its right end, the "Style" menu with the looks and the
// About button; below it the active category's panels.
//
// Every element is a QAction carrying its command id (one action per id, shared by every place the
// command appears). Triggering one emits commandTriggered(id), which the frame connects to its
// command handler. Whether a command is enabled or checked is asked of the frame through the
// queries it supplies, when the ribbon is shown, when a menu opens, after each command and on a
// short idle tick, so the ribbon never keeps a state of its own that could go stale.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QAction;
class QActionGroup;
class QHBoxLayout;
class QMenu;
class QStackedWidget;
class QTimer;

namespace potflow {

class CRibbonApplicationButton;
class CRibbonApplicationMenu;
class CRibbonButton;
class CRibbonCategory;
class CRibbonTab;
struct SRibbonElement;

class CRibbonBar : public QWidget {
    Q_OBJECT
public:
    using CommandQuery = std::function<bool(unsigned id)>;

    explicit CRibbonBar(QWidget* parent = nullptr);
    ~CRibbonBar() override;

    // The frame's answers; without a query every command is enabled and checks keep the state the
    // user clicked. The answers are read at once.
    void SetEnabledQuery(CommandQuery isEnabled);
    void SetCheckedQuery(CommandQuery isChecked);
    // The drawings of the application menu's recent-file list, newest first (full paths). The
    // query, when set, is asked each time the application menu opens.
    void SetRecentFiles(const QStringList& paths);
    void SetRecentFilesQuery(std::function<QStringList()> query);
    QStringList GetRecentFiles() const { return m_recentFiles; }

    // Reads every command's enabled and checked state from the queries.
    void UpdateCommandStates();

    // The action of a command id, or null.
    QAction* GetAction(unsigned id) const;
    // Every command id the ribbon carries (recent files included), ascending.
    std::vector<unsigned> GetCommandIds() const;

    CRibbonApplicationButton* GetApplicationButton() const { return m_applicationButton; }
    QMenu* GetApplicationMenu() const;
    QMenu* GetStyleMenu() const { return m_styleMenu; }
    CRibbonButton* GetStyleButton() const { return m_styleButton; }
    CRibbonButton* GetAboutButton() const { return m_aboutButton; }
    const std::vector<CRibbonButton*>& GetQuickAccessButtons() const { return m_quickAccess; }
    const std::vector<CRibbonCategory*>& GetCategories() const { return m_categories; }
    const std::vector<CRibbonTab*>& GetTabs() const { return m_tabs; }
    int GetActiveCategory() const;
    void SetActiveCategory(int index);
    // The first button of the categories (full panels) that shows the command.
    CRibbonButton* FindButton(unsigned id) const;

signals:
    void commandTriggered(unsigned id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* EnsureAction(const SRibbonElement& element);
    QAction* MakeCommandAction(unsigned id, const QString& text);
    QMenu* MakeMenu(const std::vector<SRibbonElement>& elements);
    QAction* MakeMenuLabel(QMenu* menu, const QString& text);
    void BuildApplicationMenu();
    void BuildTabRow(QHBoxLayout* row);
    void RebuildRecentFiles();
    void OnTriggered(unsigned id);
    void WatchMenu(QMenu* menu);

    // Key tips: Alt shows the letters of the tab row, a letter picks the tab (then the letters of
    // its elements) or runs the element.
    void ShowKeyTips(int level);
    void HideKeyTips();
    bool HandleKeyTip(const QString& letter);

    std::map<unsigned, QAction*> m_actions;
    std::set<unsigned> m_alwaysDisabled;
    CommandQuery m_isEnabled;
    CommandQuery m_isChecked;
    std::function<QStringList()> m_recentFilesQuery;
    QStringList m_recentFiles;
    std::vector<QAction*> m_recentActions;
    QAction* m_recentHeading = nullptr;
    QAction* m_recentEnd = nullptr;

    CRibbonApplicationMenu* m_applicationMenu = nullptr;
    CRibbonApplicationButton* m_applicationButton = nullptr;
    std::vector<CRibbonButton*> m_quickAccess;
    std::vector<CRibbonTab*> m_tabs;
    std::vector<CRibbonCategory*> m_categories;
    QWidget* m_tabRow = nullptr;
    QStackedWidget* m_pages = nullptr;
    QMenu* m_styleMenu = nullptr;
    QActionGroup* m_looks = nullptr;
    CRibbonButton* m_styleButton = nullptr;
    CRibbonButton* m_aboutButton = nullptr;
    QTimer* m_idleTimer = nullptr;

    struct SKeyTip {
        QString letter;
        QWidget* target = nullptr;
        QPointer<QWidget> badge;
    };
    std::vector<SKeyTip> m_keyTips;
    int m_keyTipLevel = -1; // -1 off, 0 the tab row, 1 the active category
    bool m_altAlone = false;
};

} // namespace potflow
