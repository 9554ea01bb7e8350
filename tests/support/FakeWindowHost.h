/*
 * Simulates a window as a set of variables: what the code under test sets through the host
 * interface can be read back by that code and by the test. Nothing happens by itself, so timers do
 * not fire and repaint requests are only counted. Input goes the other way, with the test setting
 * the mouse, the modifier keys and the client size, and queueing menu answers before the menu is
 * opened. Text is measured on a built-in recorder unless another surface is set.
 */
#pragma once
// A window host with a fixed client size, scroll bars kept as plain state, and scripted answers to
// popup menus. Client point (x, y) is screen point (x + 1000, y + 500).

#include "RecordingSurface.h"
#include "platform/Window.h"

#include <deque>
#include <map>
#include <vector>

namespace potflow::test {

class CFakeWindowHost : public CWindowHost {
public:
    explicit CFakeWindowHost(CRect client = CRect(0, 0, 800, 600)) : m_client(client) {}

    CRect GetClientRect() const override { return m_client; }
    bool IsScrollBarVisible(ScrollBar bar) const override { return m_visible[Index(bar)]; }
    void ShowScrollBar(ScrollBar bar, bool show) override { m_visible[Index(bar)] = show; }
    CScrollInfo GetScrollInfo(ScrollBar bar) const override { return m_scroll[Index(bar)]; }
    // Stores the info with its position clamped; `redraw` has no effect and adds nothing to the
    // counts. With min 0, max 99 and page 10, a position of 95 is stored as 90. A page larger than
    // the range leaves min as the only position.
    void SetScrollInfo(ScrollBar bar, const CScrollInfo& info, bool redraw) override;
    // Counted even while SetRedraw(false) is in force.
    void Invalidate() override { ++m_invalidations; }
    void RedrawNow() override { ++m_redraws; }
    // Counted with the whole redraws, and remembered.
    void RedrawPartNow(const CRect& clientRect) override
    {
        ++m_redraws;
        m_partRedraws.push_back(clientRect);
    }
    void SetRedraw(bool on) override
    {
        m_redrawOn = on;
        // Each call is logged, including one that repeats the current state, so a test can check
        // that off and on come in pairs.
        m_redrawSwitches.push_back(on);
    }
    void SetCapture() override { m_capture = true; }
    void ReleaseCapture() override { m_capture = false; }
    bool HasCapture() const override { return m_capture; }
    // No method takes the focus away again, so it stays set for the life of the host.
    void SetFocus() override { m_focus = true; }
    bool HasFocus() const override { return m_focus; }
    void SetCursor(CursorId cursor) override { m_cursor = cursor; }
    // Setting an id that is already running replaces its period.
    void SetTimer(unsigned id, unsigned ms) override { m_timers[id] = ms; }
    void KillTimer(unsigned id) override { m_timers.erase(id); }
    bool IsShiftDown() const override { return m_shift; }
    bool IsCtrlDown() const override { return m_ctrl; }
    // (10, 20) becomes (1010, 520). ScreenToClient must stay the exact inverse.
    CPoint ClientToScreen(const CPoint& p) const override { return CPoint(p.x + kScreenDx, p.y + kScreenDy); }
    CPoint ScreenToClient(const CPoint& p) const override { return CPoint(p.x - kScreenDx, p.y - kScreenDy); }
    CPoint GetCursorPos() const override { return ClientToScreen(m_mouse); }
    void ShowRubberBand(const CRect& rect) override
    {
        m_rubberBand = rect;
        m_rubberBandShown = true;
    }
    // Keeps the last rectangle, so RubberBand() still returns it after hiding.
    void HideRubberBand() override { m_rubberBandShown = false; }
    // Notes the menu and the point, then returns the next queued id, or 0 when none is queued. The
    // id is not checked against the menu's items.
    unsigned TrackPopupMenu(const CMenu& menu, const CPoint& screenPoint) override;
    CDrawingSurface* GetMeasureSurface() override { return m_measureOverride ? m_measureOverride : &m_measure; }

    static constexpr int kScreenDx = 1000;
    static constexpr int kScreenDy = 500;

    // Test controls and observations.
    void SetClientRect(const CRect& r) { m_client = r; }
    void SetShift(bool down) { m_shift = down; }
    void SetCtrl(bool down) { m_ctrl = down; }
    void SetMouse(CPoint client) { m_mouse = client; } // where GetCursorPos points
    void QueueMenuAnswer(unsigned id) { m_menuAnswers.push_back(id); }
    const std::vector<CMenu>& ShownMenus() const { return m_shownMenus; }
    const std::vector<CPoint>& MenuPoints() const { return m_menuPoints; }
    int Invalidations() const { return m_invalidations; }
    int Redraws() const { return m_redraws; }
    // Partial redraws are already included, as RedrawPartNow raises the redraw count.
    int RepaintRequests() const { return m_invalidations + m_redraws; }
    bool IsRedrawOn() const { return m_redrawOn; }
    const std::vector<bool>& RedrawSwitches() const { return m_redrawSwitches; }
    CursorId Cursor() const { return m_cursor; }
    bool HasTimer(unsigned id) const { return m_timers.count(id) != 0; }
    // Also 0 for a timer set with a period of 0; HasTimer tells the two apart.
    unsigned TimerPeriod(unsigned id) const { return m_timers.count(id) ? m_timers.at(id) : 0; }
    bool RubberBandShown() const { return m_rubberBandShown; }
    CRect RubberBand() const { return m_rubberBand; }
    // The built-in recorder, even while SetMeasureSurface directs measuring elsewhere; it then
    // receives no lines from that measuring.
    CRecordingSurface& MeasureSurface() { return m_measure; }
    // Measures on another surface (not owned) from now on; null goes back to the recording one.
    void SetMeasureSurface(CDrawingSurface* surface) { m_measureOverride = surface; }
    // The parts redrawn on their own, oldest first, in client coordinates.
    const std::vector<CRect>& PartRedraws() const { return m_partRedraws; }
    // Leaves Redraws() as it was.
    void ClearPartRedraws() { m_partRedraws.clear(); }

private:
    // Slot 0 is horizontal and slot 1 takes any other value; m_visible and m_scroll share this
    // numbering.
    static int Index(ScrollBar bar) { return bar == ScrollBar::Horizontal ? 0 : 1; }

    CRect m_client;
    bool m_visible[2] = {false, false};
    CScrollInfo m_scroll[2];
    int m_invalidations = 0;
    int m_redraws = 0;
    bool m_redrawOn = true;
    std::vector<bool> m_redrawSwitches;
    bool m_capture = false;
    bool m_focus = false;
    CursorId m_cursor = CursorId::None;
    std::map<unsigned, unsigned> m_timers;
    bool m_shift = false;
    bool m_ctrl = false;
    CPoint m_mouse;
    CRect m_rubberBand;
    bool m_rubberBandShown = false;
    std::deque<unsigned> m_menuAnswers;
    std::vector<CMenu> m_shownMenus;
    std::vector<CPoint> m_menuPoints;
    CRecordingSurface m_measure;
    // Must outlive its use here, or be reset to null before it is destroyed.
    CDrawingSurface* m_measureOverride = nullptr;
    std::vector<CRect> m_partRedraws;
};

} // namespace potflow::test
