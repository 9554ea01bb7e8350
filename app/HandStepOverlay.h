#pragma once
// CHandStepOverlay: laid over a drawing's window while the user steps through its hand. What has
// not happened yet is veiled in the paper's colour, so that it reads faint, and the box of the
// current step is framed; the rows below the Range row of a player who has not shown down (his
// cards, the hand he made) are covered. It lets every mouse event through to the drawing and follows the window's
// size; it paints only boxes the drawing still holds.

#include <QPointer>
#include <QWidget>

#include <vector>

namespace potflow {

class CDiagramEntity;
class CPotflowView;

class CHandStepOverlay : public QWidget {
    Q_OBJECT
public:
    // The frame round the current box.
    static inline const QColor kCurrentFrame{230, 110, 0};

    explicit CHandStepOverlay(CPotflowView* view);

    void Show(std::vector<const CDiagramEntity*> notYet, const CDiagramEntity* current,
              std::vector<const CDiagramEntity*> hiddenCards = {});
    const std::vector<const CDiagramEntity*>& NotYet() const { return m_notYet; }
    const CDiagramEntity* Current() const { return m_current; }
    // The player boxes whose cards (and the hand they made) are covered: not yet shown down.
    const std::vector<const CDiagramEntity*>& HiddenCards() const { return m_hiddenCards; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CPotflowView> m_view;
    std::vector<const CDiagramEntity*> m_notYet;
    const CDiagramEntity* m_current = nullptr;
    std::vector<const CDiagramEntity*> m_hiddenCards;
};

} // namespace potflow
