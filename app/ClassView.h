#pragma once
// CClassView: the "Hand" pane. It lists the boxes of the drawing in front in three groups:
//
//   Players  each player box as "name (position, stack)", in the order the drawing holds them
//   Streets  each street box as "FLOP: cards, pot 12", PREFLOP to RIVER
//   Actions  the actions in the order the hand is read: for each street, the action its link
//            leads to, then the action linked to that one, and so on along the chain of links
//            (a link counts whichever way it was drawn); actions no street's chain reaches
//            follow in the order the drawing holds them
//
// A click on an entry selects that box alone in the drawing and scrolls it into view; a double click
// on a player's entry, or on a player box's Range row or range grid in the drawing, opens the range
// editor on that player's range. The list
// follows the drawing: whenever the drawing's window has been redrawn (every change redraws it)
// the pane looks again, once per turn of the event loop (less often for a drawing that takes long
// to look at) and not while a mouse button is held,
// and touches its entries only where they differ from what the drawing now holds. A change of the
// drawing in front (another tab, the last drawing closed) shows that drawing, or nothing.
//
// Below the list, CHandStepPanel steps through the drawing in the same order.

#include <QPointer>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QTimer;
class QTreeWidgetItem;

namespace potflow {

class CDiagramEntity;
class CHandStepPanel;
class CUMLEntityElement;
class CUMLEntityPlayer;
class CPotflowView;
class CUMLEntityContainer;
class CViewTree;

class CClassView : public QWidget {
    Q_OBJECT
public:
    explicit CClassView(QWidget* parent = nullptr);
    ~CClassView() override;

    // The groups, in the order the pane shows them.
    enum Group { Players, Streets, Actions, GroupCount };

    // One entry of the list: the box and the text it is shown with.
    struct SEntry {
        const CDiagramEntity* box = nullptr;
        std::string text;
        friend bool operator==(const SEntry&, const SEntry&) = default;
    };
    using CHandList = std::array<std::vector<SEntry>, GroupCount>;
    // What the pane lists for a drawing, group by group.
    static CHandList ListHand(const CUMLEntityContainer& container);
    // The streets and actions in the order the pane reads them: each street (PREFLOP to RIVER),
    // then the actions along its chain of links with that street; then the actions no chain
    // reaches, without one.
    struct SReadEntry {
        const CUMLEntityElement* box = nullptr;
        const CUMLEntityElement* street = nullptr; // an action's street; null for a street
    };
    static std::vector<SReadEntry> ReadingOrder(const CUMLEntityContainer& container);
    static bool IsStreet(const CUMLEntityElement& box);

    // The drawing shown: the view's, or none.
    void SetView(CPotflowView* view);
    CPotflowView* GetView() const;
    // Looks at the drawing again on the next turn of the event loop.
    void ScheduleRefresh();
    // Brings the entries up to date with the drawing now.
    void Refresh();
    // Selects the entry's box alone and scrolls it into view; false for a group heading or a box
    // that is gone.
    bool ShowBox(QTreeWidgetItem* item);

    // The range editor on a player's range; the range the user accepts is written back to the
    // box's Range row, as one step to take back. False when cancelled or the box is gone.
    bool EditRange(const CUMLEntityPlayer* player);
    bool SetRange(const CUMLEntityPlayer* player, const std::string& range);
    // The player box whose Range row or range grid is at a point of the drawing's window.
    const CUMLEntityPlayer* RangeAt(QPoint at) const;
    // The player "Edit Range..." edits: the one player box selected in the drawing, else the player
    // entry current in the list; null when neither.
    const CUMLEntityPlayer* ChosenPlayer() const;

    CViewTree* GetTree() const { return m_tree; }
    // The stepping through the drawing's hand, below the list.
    CHandStepPanel* GetStepPanel() const { return m_stepPanel; }
    // The heading of a group; null while no drawing is shown.
    QTreeWidgetItem* GetGroupItem(Group group) const;
    // The box an entry stands for; null for a heading.
    static const CDiagramEntity* BoxOf(const QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Clear();
    void Fill(const CHandList& list);

    CViewTree* m_tree = nullptr;
    CHandStepPanel* m_stepPanel = nullptr;
    const void* m_hand = nullptr;
    QTimer* m_refreshTimer = nullptr;
    // How long a look waits after a redraw: none, unless the last look took a while.
    int m_refreshDelay = 0;
    QPointer<CPotflowView> m_view;
    QPointer<QWidget> m_watched;
    // What the entries show now.
    CHandList m_shown;
    bool m_filled = false;
};

} // namespace potflow
