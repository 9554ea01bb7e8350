#pragma once
// The Qt window that hosts one core window (the drawing editor): it is the CWindowHost of that
// CWnd, turns Qt's paint, mouse, wheel, key, focus, timer and resize events into the CWnd's
// handlers, and maps the range/page/position scroll model onto the two QScrollBars.

#include "platform/Window.h"

#include <QAbstractScrollArea>
#include <QPoint>

#include <map>
#include <memory>

class QRubberBand;

namespace potflow {

class CQtSurface;

class CEditorWidget : public QAbstractScrollArea, public CWindowHost {
    Q_OBJECT
public:
    explicit CEditorWidget(QWidget* parent = nullptr);
    ~CEditorWidget() override;

    // Hosts a window (not owned) and attaches itself as its host; null detaches the current one.
    // A window destroyed while hosted detaches itself; a widget destroyed first detaches it.
    void SetWindow(CWnd* wnd);
    CWnd* GetWindow() const { return m_wnd; }

    // The Qt cursor for a cursor id (our own pictures for link, attach and up).
    static QCursor CursorFor(CursorId id);

    // CWindowHost
    CRect GetClientRect() const override;
    bool IsScrollBarVisible(ScrollBar bar) const override;
    void ShowScrollBar(ScrollBar bar, bool show) override;
    CScrollInfo GetScrollInfo(ScrollBar bar) const override;
    void SetScrollInfo(ScrollBar bar, const CScrollInfo& info, bool redraw) override;
    void Invalidate() override;
    void RedrawNow() override;
    void RedrawPartNow(const CRect& clientRect) override;
    void SetRedraw(bool on) override;
    void SetCapture() override;
    void ReleaseCapture() override;
    bool HasCapture() const override { return m_capture; }
    void SetFocus() override;
    bool HasFocus() const override;
    void SetCursor(CursorId cursor) override;
    void SetTimer(unsigned id, unsigned milliseconds) override;
    void KillTimer(unsigned id) override;
    bool IsShiftDown() const override;
    bool IsCtrlDown() const override;
    CPoint ClientToScreen(const CPoint& point) const override;
    CPoint ScreenToClient(const CPoint& point) const override;
    CPoint GetCursorPos() const override;
    void ShowRubberBand(const CRect& clientRect) override;
    void HideRubberBand() override;
    unsigned TrackPopupMenu(const CMenu& menu, const CPoint& screenPoint) override;
    CDrawingSurface* GetMeasureSurface() override;
    void OnWindowDestroyed(CWnd* wnd) override;

    // Observations for tests and the view.
    bool IsRubberBandShown() const;
    QRect RubberBandGeometry() const;
    CursorId CurrentCursor() const { return m_cursor; }
    bool HasTimer(unsigned id) const { return m_timers.count(id) != 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CMessageScope;
    QScrollBar* Bar(ScrollBar bar) const;
    void OnBarAction(ScrollBar bar, int action);
    void ReportSize();
    void UpdateCursor();
    void HandleWheel(QWheelEvent* event, const QPoint& viewportPos);
    unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) const;

    CWnd* m_wnd = nullptr;
    CScrollInfo m_scroll[2];
    bool m_capture = false;
    CursorId m_cursor = CursorId::None;
    std::map<unsigned, int> m_timers; // window timer id -> Qt timer id
    QRubberBand* m_rubberBand = nullptr;
    std::unique_ptr<QImage> m_measureImage;
    std::unique_ptr<CQtSurface> m_measureSurface;

    // While an input event is handled: its modifiers.
    bool m_inEvent = false;
    Qt::KeyboardModifiers m_eventModifiers;

    // While the window handles a resize (its scroll bars change the client size again).
    bool m_inSize = false;
    QSize m_reportedSize;
};

} // namespace potflow
