/*
 * These tests drive a Qt scroll-area widget with synthetic mouse, wheel, key, timer and resize
 * events and check what reaches the window object attached to it. A recording window turns handler
 * calls into short text lines such as "LDown 5 10,20", so a test compares strings in the order of
 * arrival. Traffic also runs the other way: tests call the widget's host functions for scroll
 * bars, menus, cursors, capture and redraw, then read back Qt's state. The shared fixture attaches
 * the window, waits until the widget is exposed and empties the log, so each fixture test starts
 * from a 320 by 240 client area and no calls. Popup menus block their caller, so the code that
 * acts on a menu must be scheduled before the menu is opened.
 */
#include "qt/EditorWidget.h"

#include "platform/DrawingSurface.h"
#include "platform/Keys.h"
#include "qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace potflow;

namespace {

std::string Pt(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// A window that writes down every handler call, with the key state the host reports at the time.
class CRecordingWnd : public CWnd {
public:
    // One entry per recorded call, oldest first. Tests compare whole strings, so a change to the
    // wording or spacing of an entry breaks the expectations.
    std::vector<std::string> calls;
    int paints = 0;
    COLORREF paper = RGB(250, 250, 230);
    // Optional extra painting, run after the paper fill so that it lands on top; while empty it is
    // skipped.
    std::function<void(CDrawingSurface&)> draw;
    // Doubles as the result of OnSetCursor: when false the window sets nothing and leaves the
    // choice to the widget, so the cursor below is ignored.
    bool ownCursor = false;
    CursorId cursor = CursorId::Cross;

    void OnPaint(CDrawingSurface& surface) override
    {
        ++paints;
        surface.FillSolidRect(GetClientRect(), paper);
        if (draw) draw(surface);
    }
    void OnSize(unsigned, int cx, int cy) override { Add("Size " + std::to_string(cx) + "x" + std::to_string(cy)); }
    void OnLButtonDown(unsigned f, CPoint p) override { Mouse("LDown", f, p); }
    void OnLButtonUp(unsigned f, CPoint p) override { Mouse("LUp", f, p); }
    void OnLButtonDblClk(unsigned f, CPoint p) override { Mouse("LDbl", f, p); }
    void OnRButtonDown(unsigned f, CPoint p) override { Mouse("RDown", f, p); }
    void OnRButtonUp(unsigned f, CPoint p) override { Mouse("RUp", f, p); }
    // Only the press of the middle button is recorded, so a middle click adds one entry where a
    // left or right click adds two.
    void OnMButtonDown(unsigned f, CPoint p) override { Mouse("MDown", f, p); }
    void OnMouseMove(unsigned f, CPoint p) override { Mouse("Move", f, p); }
    bool OnMouseWheel(unsigned f, int delta, CPoint p) override
    {
        Add("Wheel " + std::to_string(f) + " " + std::to_string(delta) + " " + Pt(p));
        return true;
    }
    void OnKeyDown(unsigned key) override
    {
        // Shift and Ctrl are not parameters of this handler, so they are asked of the host while
        // the key is being delivered. Ctrl with Page Up gives "Key 33 ctrl".
        Add("Key " + std::to_string(key) + (GetHost()->IsShiftDown() ? " shift" : "") +
            (GetHost()->IsCtrlDown() ? " ctrl" : ""));
    }
    void OnHScroll(unsigned code, unsigned pos) override
    {
        Add("HScroll " + std::to_string(code) + " " + std::to_string(pos));
    }
    void OnVScroll(unsigned code, unsigned pos) override
    {
        Add("VScroll " + std::to_string(code) + " " + std::to_string(pos));
    }
    void OnTimer(unsigned id) override { Add("Timer " + std::to_string(id)); }
    void OnKillFocus() override { Add("KillFocus"); }
    bool OnSetCursor() override
    {
        if (ownCursor) GetHost()->SetCursor(cursor);
        return ownCursor;
    }

    // Calls that start with the prefix.
    std::vector<std::string> With(const std::string& prefix) const
    {
        // The result is a copy, so it does not follow later calls. It can be empty, and callers
        // that take front() or back() rely on a matching entry being there.
        std::vector<std::string> out;
        // Starting rfind at position 0 lets it match only at the beginning of the entry; text
        // further in does not count.
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

private:
    void Add(std::string s) { calls.push_back(std::move(s)); }
    void Mouse(const char* what, unsigned f, CPoint p) { Add(std::string(what) + " " + std::to_string(f) + " " + Pt(p)); }
};

class EditorWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Later numbers build on this size, such as the client rectangle and the width left beside
        // a scroll bar.
        m_widget.resize(320, 240);
        m_widget.SetWindow(&m_wnd);
        m_widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
        // Attaching and showing may already have caused calls, so the log is emptied last. The
        // paint counter is not reset, which is why the paint tests compare against a saved count.
        m_wnd.calls.clear();
    }
    void TearDown() override { m_widget.SetWindow(nullptr); }

    QWidget* Viewport() { return m_widget.viewport(); }
    // A mouse move delivered at once (a moved pointer reaches a real display only later).
    void Move(QPoint to, Qt::MouseButtons buttons = Qt::NoButton)
    {
        // The button argument is NoButton because a move is not caused by a button; those held
        // down go in the buttons argument and become the flags, as in "Move 1 60,45" for a left
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(Viewport()->mapToGlobal(to)), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &move);
    }

    // Members are destroyed in reverse order, so being declared first keeps the window alive until
    // the widget is gone.
    CRecordingWnd m_wnd;
    CEditorWidget m_widget;
};

using Lines = std::vector<std::string>;

// Acts on the popup menu once it is up (the menu runs its own event loop), closing it if it never
// appears so that a failing test cannot hang.
void WhenMenuShown(std::function<void(QMenu*)> act)
{
    // The timer has no parent and must outlive this function, so both ways out of the callback
    // stop it and hand it to deleteLater.
    auto* timer = new QTimer;
    // The count lives behind a shared pointer because the lambda is not mutable and its captures
    // are copies; the number it points to can still be raised on each tick.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->isVisible()) {
            // Stopping comes before act, since act may run events itself and another tick would
            // then act on the menu a second time.
            timer->stop();
            timer->deleteLater();
            act(menu);
            return;
        }
        // At 10 ms a tick, 200 fruitless tries take about two seconds. Closing the menus then ends
        // the menu's own loop, so the blocked caller gets control back.
        if (++*tries > 200) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no popup menu appeared";
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QMenu*>(w)) w->close();
        }
    });
    timer->start(10);
}

// The calls that are not mouse moves or modifier keys going down.
Lines Essential(const Lines& calls)
{
    Lines out;
    // Codes 16 and 17 are Shift and Ctrl, which can arrive as keys of their own. The match is by
    // prefix, so a code such as 160 would be dropped as well; no expected key here starts that
    // way.
    for (const auto& c : calls)
        if (c.rfind("Move", 0) != 0 && c.rfind("Key 16", 0) != 0 && c.rfind("Key 17", 0) != 0) out.push_back(c);
    return out;
}

} // namespace

TEST_F(EditorWidgetTest, AttachesItselfAndReportsItsSize)
{
    EXPECT_EQ(m_wnd.GetHost(), &m_widget);
    EXPECT_EQ(m_wnd.GetClientRect(), CRect(0, 0, 320, 240));
    m_widget.resize(400, 300);
    // Comparing the whole list also proves that one resize is reported exactly once.
    EXPECT_EQ(m_wnd.With("Size"), Lines{"Size 400x300"});
    m_widget.SetWindow(nullptr);
    EXPECT_EQ(m_wnd.GetHost(), nullptr);
}

TEST(EditorWidgetLifetime, AWidgetGoingFirstDetachesItsWindow)
{
    CRecordingWnd wnd;
    {
        // The inner scope ends the widget's life while the window lives on, so the check after it
        // sees what the widget's destruction did to the window.
        CEditorWidget widget;
        widget.SetWindow(&wnd);
        EXPECT_TRUE(wnd.IsWindow());
    }
    EXPECT_FALSE(wnd.IsWindow());

    // A window going first leaves the widget with nothing to call.
    CEditorWidget widget;
    widget.resize(100, 80);
    {
        CRecordingWnd shortLived;
        widget.SetWindow(&shortLived);
        // The timer is started for a window that is about to go; the check below demands that it
        // goes with it, so no tick is left to fire at a dead object.
        widget.SetTimer(1, 10);
    }
    EXPECT_EQ(widget.GetWindow(), nullptr);
    EXPECT_FALSE(widget.HasTimer(1));
    // From here there is no window. Showing, painting, clicking and resizing each take a path that
    // would normally call one, and the test passes by getting through them.
    widget.show();
    widget.RedrawNow();
    QTest::mouseClick(widget.viewport(), Qt::LeftButton);
    widget.resize(120, 90);
}

// A window that, like the drawing editor, wants scroll bars whenever the client area is smaller
// than its paper; showing one bar shrinks the client area, which may call for the other.
class CPaperWnd : public CRecordingWnd {
public:
    void OnSize(unsigned type, int cx, int cy) override
    {
        // Recording comes before the bars are touched, so any size report that they set off is
        // logged after this one.
        CRecordingWnd::OnSize(type, cx, cy);
        CWindowHost* host = GetHost();
        // cx and cy are the size at entry. Were a smaller size reported from inside this call, the
        // outer call would still carry on with the old cy and, with 310, ask for the vertical bar
        // to be hidden. The sizing test demands that both bars are visible in the end.
        host->ShowScrollBar(ScrollBar::Horizontal, cx < 400);
        host->ShowScrollBar(ScrollBar::Vertical, cy < 300);
    }
};

TEST(EditorWidgetSizing, ScrollBarsShownWhileResizingEndWithTheFinalClientSize)
{
    CPaperWnd wnd;
    CEditorWidget widget;
    // The width is under 400, so the horizontal bar is wanted at once. The height of 310 is enough
    // until that bar takes more than 10 pixels of it, and only then is the vertical bar needed
    // too.
    widget.resize(395, 310);
    widget.SetWindow(&wnd);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_TRUE(widget.IsScrollBarVisible(ScrollBar::Horizontal));
    EXPECT_TRUE(widget.IsScrollBarVisible(ScrollBar::Vertical));
    const CRect client = wnd.GetClientRect();
    EXPECT_LT(client.Height(), 300);
    // Sizes in between may be logged; what counts is that the last one reported equals the real
    // client area.
    EXPECT_EQ(wnd.With("Size").back(), "Size " + std::to_string(client.Width()) + "x" + std::to_string(client.Height()));

    widget.resize(600, 500);
    EXPECT_FALSE(widget.IsScrollBarVisible(ScrollBar::Horizontal));
    EXPECT_FALSE(widget.IsScrollBarVisible(ScrollBar::Vertical));
    EXPECT_EQ(wnd.With("Size").back(), "Size 600x500");
    widget.SetWindow(nullptr);
}

TEST_F(EditorWidgetTest, MouseButtonsArriveWithPointsAndFlags)
{
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseClick(Viewport(), Qt::RightButton, Qt::ControlModifier, QPoint(30, 40));
    QTest::mouseClick(Viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(50, 60));
    // The flags are a sum: 1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle. Shift with the left button
    // gives 4 + 1 = 5 on the press and 4 on the release, because the released button no longer
    // counts.
    const Lines expected{"LDown 5 10,20", "LUp 4 10,20",  "RDown 10 30,40",
                         "RUp 8 30,40",   "MDown 16 50,60"};
    EXPECT_EQ(Essential(m_wnd.calls), expected);
}

TEST_F(EditorWidgetTest, DragAndDoubleClick)
{
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Move(QPoint(60, 45), Qt::LeftButton);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 45));
    EXPECT_EQ(m_wnd.calls.front(), "LDown 1 10,10");
    EXPECT_EQ(m_wnd.calls.back(), "LUp 0 60,45");
    // The move is searched for rather than expected at a fixed place, so further moves between
    // press and release do no harm.
    EXPECT_NE(std::find(m_wnd.calls.begin(), m_wnd.calls.end(), "Move 1 60,45"), m_wnd.calls.end());

    m_wnd.calls.clear();
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 80));
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 80));
    const Lines buttons = Essential(m_wnd.calls);
    // The simulated double click may bring presses and releases of its own, so only the first
    // click is checked by position and the double click is merely looked for.
    ASSERT_GE(buttons.size(), 3u);
    EXPECT_EQ(buttons[0], "LDown 1 70,80");
    EXPECT_EQ(buttons[1], "LUp 0 70,80");
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "LDbl 1 70,80"), buttons.end());
}

TEST_F(EditorWidgetTest, WheelGivesTheAngleDeltaAtTheClientPoint)
{
    // 120 is one notch of an ordinary wheel. The 40 shows that a finer step is passed on as it is,
    // neither rounded nor saved up; the 8 in the results is Ctrl.
    for (int delta : {120, -120, 40}) {
        const QPoint local(25, 35);
        QWheelEvent wheel(QPointF(local), QPointF(Viewport()->mapToGlobal(local)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &wheel);
        EXPECT_TRUE(wheel.isAccepted());
    }
    EXPECT_EQ(m_wnd.With("Wheel"), (Lines{"Wheel 8 120 25,35", "Wheel 8 -120 25,35", "Wheel 8 40 25,35"}));

    // Over a scroll bar the wheel is still the window's (it may zoom rather than scroll).
    m_widget.ShowScrollBar(ScrollBar::Vertical, true);
    QScrollBar* bar = m_widget.verticalScrollBar();
    const QPoint onBar(bar->width() / 2, 20);
    const QPoint global = bar->mapToGlobal(onBar);
    // The event goes to the bar with a point in the bar's own coordinates. The expected point is
    // the same screen position seen from the viewport, so the widget has to convert it.
    QWheelEvent wheel(QPointF(onBar), QPointF(global), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    EXPECT_EQ(m_wnd.With("Wheel").back(), "Wheel 0 -120 " + Pt(ToCPoint(Viewport()->mapFromGlobal(global))));
}

TEST_F(EditorWidgetTest, KeysMapToKeyCodesWithShiftAndCtrl)
{
    m_widget.activateWindow();
    // Qt gives keyboard focus only within the active window, so activation has to be complete
    // before setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_widget));
    m_widget.setFocus();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string expected; // "" when the core gets nothing
    };
    // Return and keypad Enter share code 13, while plus counts only on the keypad, as 107; the
    // plus of the main keys must give no key call. Letters and digits use their character codes,
    // so A is 65 and 7 is 55.
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, "Key 37"},
        {Qt::Key_Right, Qt::ShiftModifier, "Key 39 shift"},
        {Qt::Key_Up, Qt::NoModifier, "Key 38"},
        {Qt::Key_Down, Qt::NoModifier, "Key 40"},
        {Qt::Key_PageUp, Qt::ControlModifier, "Key 33 ctrl"},
        {Qt::Key_PageDown, Qt::NoModifier, "Key 34"},
        {Qt::Key_Delete, Qt::ShiftModifier, "Key 46 shift"},
        {Qt::Key_Insert, Qt::NoModifier, "Key 45"},
        {Qt::Key_Escape, Qt::NoModifier, "Key 27"},
        {Qt::Key_Return, Qt::ControlModifier, "Key 13 ctrl"},
        {Qt::Key_Enter, Qt::KeypadModifier, "Key 13"},
        {Qt::Key_Plus, Qt::KeypadModifier, "Key 107"},
        {Qt::Key_Minus, Qt::KeypadModifier, "Key 109"},
        {Qt::Key_Plus, Qt::NoModifier, ""},
        {Qt::Key_A, Qt::ControlModifier, "Key 65 ctrl"},
        {Qt::Key_Z, Qt::ControlModifier, "Key 90 ctrl"},
        {Qt::Key_7, Qt::NoModifier, "Key 55"},
        {Qt::Key_Tab, Qt::NoModifier, "Key 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        m_wnd.calls.clear();
        QTest::keyClick(&m_widget, c.key, c.modifiers);
        // An empty expectation stands for an empty list, not for a list holding one empty string.
        EXPECT_EQ(Essential(m_wnd.With("Key")), c.expected.empty() ? Lines{} : Lines{c.expected});
    }
    EXPECT_TRUE(m_widget.hasFocus()); // Tab stayed with the window
}

TEST_F(EditorWidgetTest, ScrollBarsShowOnlyWhenAskedAndMapTheRangeAndPage)
{
    QScrollBar* v = m_widget.verticalScrollBar();
    QScrollBar* h = m_widget.horizontalScrollBar();
    EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(m_widget.IsScrollBarVisible(ScrollBar::Vertical));

    m_widget.ShowScrollBar(ScrollBar::Vertical, true);
    m_widget.SetScrollInfo(ScrollBar::Vertical, CScrollInfo{0, 1200, 240, 0}, true);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(h->isVisible());
    EXPECT_TRUE(m_widget.IsScrollBarVisible(ScrollBar::Vertical));
    EXPECT_EQ(v->minimum(), 0);
    // The range includes its end, so the last position is where the page just reaches it: 961 +
    // 240 - 1 = 1200. Qt's maximum is that last position, not the end of the range.
    EXPECT_EQ(v->maximum(), 1200 - 240 + 1);
    EXPECT_EQ(v->pageStep(), 240);
    // The client area loses the bar's width, and the window hears of it.
    const int clientWidth = 320 - v->width();
    EXPECT_EQ(m_wnd.GetClientRect().Width(), clientWidth);
    EXPECT_EQ(m_wnd.With("Size").back(), "Size " + std::to_string(clientWidth) + "x240");

    // Positions are limited to what the page leaves; the range and page read back as given.
    m_widget.SetScrollInfo(ScrollBar::Vertical, CScrollInfo{0, 1200, 240, 5000}, true);
    EXPECT_EQ(m_widget.GetScrollInfo(ScrollBar::Vertical), (CScrollInfo{0, 1200, 240, 961}));
    m_widget.SetScrollInfo(ScrollBar::Vertical, CScrollInfo{0, 1200, 240, 100}, true);

    // The user's moves reach the window as scroll codes.
    m_wnd.calls.clear();
    // The codes are those of Windows scroll messages: 1 line down, 2 page up, 7 bottom and 5 thumb
    // track. Only the thumb code carries a position, here 300; the others arrive with 0.
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    v->triggerAction(QAbstractSlider::SliderPageStepSub);
    v->triggerAction(QAbstractSlider::SliderToMaximum);
    v->setSliderPosition(300);
    EXPECT_EQ(m_wnd.With("VScroll"), (Lines{"VScroll 1 0", "VScroll 2 0", "VScroll 7 0", "VScroll 5 300"}));

    m_widget.ShowScrollBar(ScrollBar::Vertical, false);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(m_wnd.GetClientRect().Width(), 320);
}

TEST_F(EditorWidgetTest, PopupMenuReturnsTheChosenCommand)
{
    CMenu menu;
    menu.AppendItem(57635, "Cu&t", true);
    menu.AppendItem(57634, "&Copy");
    menu.AppendSeparator();
    menu.AppendItem(57637, "&Paste");
    menu.CheckItem(57634, true);

    bool cutGreyed = false, copyChecked = false;
    int separators = 0;
    // This has to be set up before TrackPopupMenu, which does not return until the menu closes.
    // The local variables can be captured by reference because the menu is finished while they
    // still exist.
    WhenMenuShown([&](QMenu* shown) {
        for (QAction* action : shown->actions()) {
            if (action->isSeparator()) ++separators;
            if (action->text() == "Cu&t") cutGreyed = !action->isEnabled();
            if (action->text() == "&Copy") copyChecked = action->isChecked();
        }
        // A second pass, because the click closes the menu; every item must have been inspected by
        // then.
        for (QAction* action : shown->actions())
            if (action->text() == "&Paste")
                QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, shown->actionGeometry(action).center());
    });
    EXPECT_EQ(m_widget.TrackPopupMenu(menu, m_widget.ClientToScreen(CPoint(20, 20))), 57637u);
    EXPECT_TRUE(cutGreyed);
    EXPECT_TRUE(copyChecked);
    EXPECT_EQ(separators, 1);

    // Closing without a choice gives 0, so an item with the id 0 could not be told from a
    // dismissed menu.
    WhenMenuShown([](QMenu* shown) { shown->close(); });
    EXPECT_EQ(m_widget.TrackPopupMenu(menu, m_widget.ClientToScreen(CPoint(20, 20))), 0u);
}

TEST_F(EditorWidgetTest, TimersFireByTheirIdUntilKilled)
{
    m_widget.SetTimer(100, 10);
    EXPECT_TRUE(m_widget.HasTimer(100));
    // Waiting for two ticks shows that the timer repeats rather than firing once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_wnd.With("Timer").size() >= 2; }, 2000));
    EXPECT_EQ(m_wnd.With("Timer").front(), "Timer 100");
    m_widget.KillTimer(100);
    EXPECT_FALSE(m_widget.HasTimer(100));
    // Clearing after the kill leaves only later ticks to be seen; the 50 ms wait would be long
    // enough for several at 10 ms each.
    m_wnd.calls.clear();
    QTest::qWait(50);
    EXPECT_TRUE(m_wnd.With("Timer").empty());
}

TEST_F(EditorWidgetTest, PaintsThroughTheWindowAndRedrawsOnRequest)
{
    m_wnd.draw = [](CDrawingSurface& s) {
        s.SelectBrush(CBrush::Solid(RGB(0, 0, 255)));
        s.Rectangle(CRect(10, 10, 50, 40));
    };
    m_widget.RedrawNow();
    // The display may cause paints of its own, so the count is saved here and later only has to
    // have grown.
    const int paints = m_wnd.paints;
    EXPECT_GT(paints, 0);
    const QImage shot = Viewport()->grab().toImage();
    // qRgb yields a fully opaque value, so the alpha bits are forced on before comparing. The
    // three points are the paper outside the rectangle, its black outline at the corner and its
    // blue inside.
    EXPECT_EQ(shot.pixel(5, 5) | 0xFF000000, qRgb(250, 250, 230));
    EXPECT_EQ(shot.pixel(10, 10) | 0xFF000000, qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(30, 25) | 0xFF000000, qRgb(0, 0, 255));

    m_widget.SetRedraw(false);
    m_widget.Invalidate();
    QCoreApplication::processEvents();
    m_widget.SetRedraw(true);
    m_widget.RedrawNow();
    EXPECT_GT(m_wnd.paints, paints);
}

TEST_F(EditorWidgetTest, RedrawingAPartPaintsOnlyThatPartAndTellsTheWindowSo)
{
    CRect told;
    bool clipped = false;
    m_wnd.draw = [&](CDrawingSurface& s) { clipped = s.GetClipBox(told); };
    m_widget.RedrawNow();
    const int paints = m_wnd.paints;
    ASSERT_TRUE(clipped);
    EXPECT_TRUE(told.left <= 0 && told.top <= 0 && told.right >= 320 - 20 && told.bottom >= 240 - 20);

    m_widget.RedrawPartNow(CRect(40, 30, 100, 70));
    // Exactly one more paint, finished before the call returns, so told now holds the clip box of
    // this partial paint.
    EXPECT_EQ(m_wnd.paints, paints + 1);
    ASSERT_TRUE(clipped);
    // The part, give or take the pixel the surface rounds outwards.
    EXPECT_TRUE(told.left >= 39 && told.left <= 40 && told.top >= 29 && told.top <= 30 && told.right >= 100 &&
                told.right <= 101 && told.bottom >= 70 && told.bottom <= 71)
        << ::testing::PrintToString(told);
}

TEST_F(EditorWidgetTest, RubberBandCursorsAndCoordinates)
{
    // The corners are given the wrong way round, as when dragging up and to the left. The band has
    // to be put in order: it starts at 20,10 and measures 80 - 20 = 60 by 60 - 10 = 50.
    m_widget.ShowRubberBand(CRect(80, 60, 20, 10));
    EXPECT_TRUE(m_widget.IsRubberBandShown());
    EXPECT_EQ(m_widget.RubberBandGeometry(), QRect(20, 10, 60, 50));
    m_widget.HideRubberBand();
    EXPECT_FALSE(m_widget.IsRubberBandShown());

    // These shapes must come as pixmaps, so a missing image shows up here as a null pixmap; the
    // diagonal size cursor below maps to one of Qt's own.
    for (CursorId id : {CursorId::Link, CursorId::Attach, CursorId::Up}) {
        const QCursor cursor = CEditorWidget::CursorFor(id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_FALSE(cursor.pixmap().isNull());
    }
    EXPECT_EQ(CEditorWidget::CursorFor(CursorId::SizeNWSE).shape(), Qt::SizeFDiagCursor);

    // The window's cursor is asked for before each mouse move; without one the arrow comes back.
    m_wnd.ownCursor = true;
    m_wnd.cursor = CursorId::SizeWE;
    Move(QPoint(40, 40));
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::SizeHorCursor);
    m_wnd.ownCursor = false;
    Move(QPoint(45, 45));
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
    // While the window holds the mouse captured the cursor it set stays, until it lets go.
    m_widget.SetCapture();
    m_widget.SetCursor(CursorId::Attach);
    // ownCursor is still false, so without the capture this move would bring the arrow back, as
    // the one to 45,45 did.
    Move(QPoint(50, 50));
    EXPECT_EQ(m_widget.CurrentCursor(), CursorId::Attach);
    m_widget.ReleaseCapture();
    Move(QPoint(55, 55));
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);

    const CPoint client(33, 44);
    const CPoint screen = m_widget.ClientToScreen(client);
    EXPECT_EQ(screen, ToCPoint(Viewport()->mapToGlobal(QPoint(33, 44))));
    EXPECT_EQ(m_widget.ScreenToClient(screen), client);
}

TEST_F(EditorWidgetTest, FocusChangesReachTheWindow)
{
    m_widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_widget));
    // Focus is dropped first so that SetFocus makes a real change, and the log is cleared
    // afterwards because dropping it may itself record a KillFocus.
    m_widget.clearFocus();
    m_wnd.calls.clear();
    m_wnd.SetFocus();
    EXPECT_TRUE(m_widget.HasFocus());
    m_widget.clearFocus();
    EXPECT_EQ(m_wnd.calls, (Lines{"KillFocus"}));
}

TEST_F(EditorWidgetTest, MeasureSurfaceMeasuresText)
{
    CDrawingSurface* surface = m_widget.GetMeasureSurface();
    ASSERT_NE(surface, nullptr);
    // A repeated call gives the same surface, so callers share one object and its selected font.
    EXPECT_EQ(surface, m_widget.GetMeasureSurface());
    LOGFONT font;
    // A negative height asks for the height of the characters themselves, without the extra space
    // of the line cell.
    font.lfHeight = -12;
    font.SetFaceName("Arial");
    surface->SelectFont(font);
    // Only a lower bound is checked, because the exact width depends on the fonts installed.
    EXPECT_GT(surface->GetTextExtent("Preflop").cx, 20);
    EXPECT_EQ(surface->GetDeviceCaps(LOGPIXELSX), Viewport()->logicalDpiX());
}
