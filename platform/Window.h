#pragma once
// CWnd is the core's window base class. It owns nothing of the platform: everything it needs from
// a real window goes through the CWindowHost that the platform installs. Message handlers are
// virtual members that the host calls.

#include "platform/Cursor.h"
#include "platform/Geometry.h"
#include "platform/Menu.h"

#include <string>

namespace potflow {

class CDrawingSurface;
class CWnd;

enum class ScrollBar { Horizontal, Vertical };

// The Windows scroll model: a range min..max, a page and a position.
struct CScrollInfo {
    int min = 0;
    int max = 0;
    unsigned page = 0;
    int pos = 0;
    friend bool operator==(const CScrollInfo&, const CScrollInfo&) = default;
};

// Scroll request codes handed to OnHScroll / OnVScroll.
constexpr unsigned SB_LINEUP = 0;
constexpr unsigned SB_LINELEFT = 0;
constexpr unsigned SB_LINEDOWN = 1;
constexpr unsigned SB_LINERIGHT = 1;
constexpr unsigned SB_PAGEUP = 2;
constexpr unsigned SB_PAGELEFT = 2;
constexpr unsigned SB_PAGEDOWN = 3;
constexpr unsigned SB_PAGERIGHT = 3;
constexpr unsigned SB_THUMBPOSITION = 4;
constexpr unsigned SB_THUMBTRACK = 5;
constexpr unsigned SB_TOP = 6;
constexpr unsigned SB_LEFT = 6;
constexpr unsigned SB_BOTTOM = 7;
constexpr unsigned SB_RIGHT = 7;

// What a platform window does for the core.
class CWindowHost {
public:
    virtual ~CWindowHost() = default;

    virtual CRect GetClientRect() const = 0;

    // Scroll bars, shown only while the window asks for them.
    virtual bool IsScrollBarVisible(ScrollBar bar) const = 0;
    virtual void ShowScrollBar(ScrollBar bar, bool show) = 0;
    virtual CScrollInfo GetScrollInfo(ScrollBar bar) const = 0;
    virtual void SetScrollInfo(ScrollBar bar, const CScrollInfo& info, bool redraw) = 0;

    // Painting: Invalidate asks for a repaint soon, RedrawNow repaints before returning.
    virtual void Invalidate() = 0;
    virtual void RedrawNow() = 0;
    // Repaints the part of the client area before returning; a host that cannot tell parts apart
    // repaints all of it.
    virtual void RedrawPartNow(const CRect& /*clientRect*/) { RedrawNow(); }
    virtual void SetRedraw(bool on) = 0;

    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual bool HasCapture() const = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    virtual void SetCursor(CursorId cursor) = 0;

    virtual void SetTimer(unsigned id, unsigned milliseconds) = 0;
    virtual void KillTimer(unsigned id) = 0;

    // Key state at the time of asking.
    virtual bool IsShiftDown() const = 0;
    virtual bool IsCtrlDown() const = 0;

    virtual CPoint ClientToScreen(const CPoint& point) const = 0;
    virtual CPoint ScreenToClient(const CPoint& point) const = 0;
    // The mouse position now, in screen coordinates.
    virtual CPoint GetCursorPos() const = 0;

    // The dotted rubber band drawn over the window without repainting it.
    virtual void ShowRubberBand(const CRect& clientRect) = 0;
    virtual void HideRubberBand() = 0;

    // Shows a popup menu at a screen point and returns the chosen command id, 0 when none.
    virtual unsigned TrackPopupMenu(const CMenu& menu, const CPoint& screenPoint) = 0;

    // A surface for measuring text in this window (null when there is none).
    virtual CDrawingSurface* GetMeasureSurface() = 0;

    // The hosted window is going away: the host must not call it any more.
    virtual void OnWindowDestroyed(CWnd* /*wnd*/) {}
};

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd()
    {
        if (m_host) m_host->OnWindowDestroyed(this);
    }
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The platform attaches and detaches its window.
    void AttachHost(CWindowHost* host) { m_host = host; }
    CWindowHost* GetHost() const { return m_host; }
    bool IsWindow() const { return m_host != nullptr; }

    // Message handlers. Points are client coordinates; flags are the MK_ bits.
    virtual void OnPaint(CDrawingSurface& /*surface*/) {}
    virtual void OnSize(unsigned /*type*/, int /*cx*/, int /*cy*/) {}
    virtual void OnLButtonDown(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnLButtonDblClk(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnRButtonDown(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnRButtonUp(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnMButtonDown(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnMButtonUp(unsigned /*flags*/, CPoint /*point*/) {}
    virtual void OnMouseMove(unsigned /*flags*/, CPoint /*point*/) {}
    // delta: +120 per notch away from the user. Returns true when handled.
    virtual bool OnMouseWheel(unsigned /*flags*/, int /*delta*/, CPoint /*point*/) { return false; }
    virtual void OnKeyDown(unsigned /*key*/) {}
    virtual void OnHScroll(unsigned /*code*/, unsigned /*pos*/) {}
    virtual void OnVScroll(unsigned /*code*/, unsigned /*pos*/) {}
    virtual void OnTimer(unsigned /*id*/) {}
    virtual void OnKillFocus() {}
    // Returns true when the window set a cursor of its own.
    virtual bool OnSetCursor() { return false; }
    // A command (menu or accelerator); returns true when handled.
    virtual bool OnCommand(unsigned /*id*/) { return false; }
    // Asks whether a command is enabled right now (menus and buttons grey it otherwise).
    virtual bool IsCommandEnabled(unsigned /*id*/) const { return true; }

    // Conveniences over the host; they do nothing without one.
    CRect GetClientRect() const { return m_host ? m_host->GetClientRect() : CRect(); }
    void Invalidate() const
    {
        if (m_host) m_host->Invalidate();
    }
    void RedrawWindow() const
    {
        if (m_host) m_host->RedrawNow();
    }
    void RedrawWindow(const CRect& clientRect) const
    {
        if (m_host) m_host->RedrawPartNow(clientRect);
    }
    void SetRedraw(bool on) const
    {
        if (m_host) m_host->SetRedraw(on);
    }
    void SetFocus() const
    {
        if (m_host) m_host->SetFocus();
    }

private:
    CWindowHost* m_host = nullptr;
};

} // namespace potflow
