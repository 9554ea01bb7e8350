#pragma once
// CHandStepOverlay: laid over a drawing's window while the user steps through its hand. What has
// not happened yet is veiled in the paper's colour, so that it reads faint, and the box of the
// current step is framed. It lets every mouse event through to the drawing and follows the window's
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

    void Show(std::vector<const CDiagramEntity*> notYet, const CDiagramEntity* current);
    const std::vector<const CDiagramEntity*>& NotYet() const { return m_notYet; }
    const CDiagramEntity* Current() const { return m_current; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CPotflowView> m_view;
    std::vector<const CDiagramEntity*> m_notYet;
    const CDiagramEntity* m_current = nullptr;
};

} // namespace potflow
