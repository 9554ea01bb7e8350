#include "qt/EditorWidget.h"

#include "platform/Keys.h"
#include "qt/QtSurface.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRubberBand>
#include <QScreen>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace potflow {

namespace {

// The dotted rectangle that follows the mouse while the user drags out a selection. Only its
// one-pixel frame belongs to the widget (a mask), so moving it repaints a thin strip of the drawing
// and never the drawing inside the band.
class CDottedBand : public QRubberBand {
public:
    explicit CDottedBand(QWidget* parent) : QRubberBand(QRubberBand::Rectangle, parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(QPen(Qt::white, 0));
        painter.drawRect(r);
        QPen dots(Qt::black, 0);
        dots.setDashPattern({1, 1});
        painter.setPen(dots);
        painter.drawRect(r);
    }
    void resizeEvent(QResizeEvent*) override
    {
        const QRect outer = rect();
        setMask(QRegion(outer).subtracted(QRegion(outer.adjusted(1, 1, -1, -1))));
    }
};

// Qt key -> platform key code; 0 for keys the core has no code for.
unsigned KeyCode(const QKeyEvent* event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return unsigned('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return unsigned('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + unsigned(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Plus:
        return keypad ? VK_ADD : 0;
    case Qt::Key_Minus:
        return keypad ? VK_SUBTRACT : 0;
    default:
        return 0;
    }
}

int Index(ScrollBar bar) { return bar == ScrollBar::Horizontal ? 0 : 1; }

} // namespace

// Marks the input event being handled, so that key state answers for that event. Scopes nest: a popup menu runs its own event loop inside a handler.
class CEditorWidget::CMessageScope {
public:
    CMessageScope(CEditorWidget& widget, Qt::KeyboardModifiers modifiers)
        : m_widget(widget), m_wasIn(widget.m_inEvent), m_modifiers(widget.m_eventModifiers)
    {
        widget.m_inEvent = true;
        widget.m_eventModifiers = modifiers;
    }
    ~CMessageScope()
    {
        m_widget.m_inEvent = m_wasIn;
        m_widget.m_eventModifiers = m_modifiers;
    }
    CMessageScope(const CMessageScope&) = delete;
    CMessageScope& operator=(const CMessageScope&) = delete;

private:
    CEditorWidget& m_widget;
    bool m_wasIn;
    Qt::KeyboardModifiers m_modifiers;
};

CEditorWidget::CEditorWidget(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    // The hosted window paints every pixel of the client area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);

    for (ScrollBar bar : {ScrollBar::Horizontal, ScrollBar::Vertical}) {
        QScrollBar* qbar = Bar(bar);
        qbar->setRange(0, 0);
        qbar->setSingleStep(1);
        qbar->installEventFilter(this);
        connect(qbar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) { OnBarAction(bar, action); });
        connect(qbar, &QAbstractSlider::sliderReleased, this, [this, bar, qbar] {
            if (!m_wnd) return;
            const unsigned pos = unsigned(qbar->value());
            if (bar == ScrollBar::Horizontal)
                m_wnd->OnHScroll(SB_THUMBPOSITION, pos);
            else
                m_wnd->OnVScroll(SB_THUMBPOSITION, pos);
        });
    }

    m_rubberBand = new CDottedBand(viewport());
    m_rubberBand->hide();
}

CEditorWidget::~CEditorWidget()
{
    for (const auto& [id, qtId] : m_timers) killTimer(qtId);
    m_timers.clear();
    if (m_wnd && m_wnd->GetHost() == this) m_wnd->AttachHost(nullptr);
}

void CEditorWidget::SetWindow(CWnd* wnd)
{
    if (m_wnd == wnd) return;
    if (m_wnd && m_wnd->GetHost() == this) m_wnd->AttachHost(nullptr);
    for (const auto& [id, qtId] : m_timers) killTimer(qtId);
    m_timers.clear();
    m_capture = false;
    m_wnd = wnd;
    m_reportedSize = QSize();
    if (m_wnd) {
        m_wnd->AttachHost(this);
        ReportSize();
    }
    viewport()->update();
}

QScrollBar* CEditorWidget::Bar(ScrollBar bar) const
{
    return bar == ScrollBar::Horizontal ? horizontalScrollBar() : verticalScrollBar();
}

// ---------------------------------------------------------------------------------------------
// CWindowHost

CRect CEditorWidget::GetClientRect() const
{
    const QSize size = viewport()->size();
    return CRect(0, 0, size.width(), size.height());
}

bool CEditorWidget::IsScrollBarVisible(ScrollBar bar) const
{
    const Qt::ScrollBarPolicy policy =
        bar == ScrollBar::Horizontal ? horizontalScrollBarPolicy() : verticalScrollBarPolicy();
    return policy == Qt::ScrollBarAlwaysOn;
}

void CEditorWidget::ShowScrollBar(ScrollBar bar, bool show)
{
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == ScrollBar::Horizontal)
        setHorizontalScrollBarPolicy(policy);
    else
        setVerticalScrollBarPolicy(policy);
    // The client area changed with the bar: the window hears of it before this returns.
    ReportSize();
}

CScrollInfo CEditorWidget::GetScrollInfo(ScrollBar bar) const
{
    CScrollInfo info = m_scroll[Index(bar)];
    info.pos = Bar(bar)->value();
    return info;
}

void CEditorWidget::SetScrollInfo(ScrollBar bar, const CScrollInfo& info, bool /*redraw*/)
{
    // A range min..max with a page shows the page's last pixel at max: the highest position is
    // max - page + 1, which is where Qt's range ends; its page step is the page.
    m_scroll[Index(bar)] = info;
    QScrollBar* qbar = Bar(bar);
    const int page = int(std::min<unsigned>(info.page, unsigned(std::numeric_limits<int>::max())));
    const int highest =
        page > 0 ? int(std::max<int64_t>(int64_t(info.max) - page + 1, info.min)) : std::max(info.max, info.min);
    qbar->setRange(info.min, highest);
    qbar->setPageStep(std::max(1, page));
    qbar->setValue(info.pos);
}

void CEditorWidget::OnBarAction(ScrollBar bar, int action)
{
    if (!m_wnd) return;
    QScrollBar* qbar = Bar(bar);
    unsigned code = 0;
    unsigned pos = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        pos = unsigned(std::max(0, qbar->sliderPosition()));
        break;
    default:
        return;
    }
    // Qt moves the bar itself after this signal; the window's own SetScrollInfo in its handler
    // decides where the bar ends.
    if (bar == ScrollBar::Horizontal)
        m_wnd->OnHScroll(code, pos);
    else
        m_wnd->OnVScroll(code, pos);
}

void CEditorWidget::Invalidate() { viewport()->update(); }

void CEditorWidget::RedrawNow() { viewport()->repaint(); }

void CEditorWidget::RedrawPartNow(const CRect& clientRect)
{
    CRect r = clientRect;
    r.NormalizeRect();
    viewport()->repaint(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CEditorWidget::SetRedraw(bool on) { viewport()->setUpdatesEnabled(on); }

// Qt already sends every mouse event to the widget that got the button press until the release,
// which is all the capture the editor needs; the state is kept for HasCapture.
void CEditorWidget::SetCapture() { m_capture = true; }
void CEditorWidget::ReleaseCapture() { m_capture = false; }

void CEditorWidget::SetFocus() { setFocus(Qt::OtherFocusReason); }

bool CEditorWidget::HasFocus() const { return hasFocus(); }

void CEditorWidget::SetCursor(CursorId cursor)
{
    m_cursor = cursor;
    viewport()->setCursor(CursorFor(cursor));
}

void CEditorWidget::SetTimer(unsigned id, unsigned milliseconds)
{
    KillTimer(id);
    // Window timers never run faster than every 10 milliseconds.
    const int period = int(std::clamp<unsigned>(milliseconds, 10u, unsigned(std::numeric_limits<int>::max())));
    const int qtId = startTimer(period);
    if (qtId != 0) m_timers[id] = qtId;
}

void CEditorWidget::KillTimer(unsigned id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    killTimer(it->second);
    m_timers.erase(it);
}

bool CEditorWidget::IsShiftDown() const
{
    const Qt::KeyboardModifiers mods = m_inEvent ? m_eventModifiers : QGuiApplication::queryKeyboardModifiers();
    return mods & Qt::ShiftModifier;
}

bool CEditorWidget::IsCtrlDown() const
{
    const Qt::KeyboardModifiers mods = m_inEvent ? m_eventModifiers : QGuiApplication::queryKeyboardModifiers();
    return mods & Qt::ControlModifier;
}

CPoint CEditorWidget::ClientToScreen(const CPoint& point) const
{
    return ToCPoint(viewport()->mapToGlobal(ToQPoint(point)));
}

CPoint CEditorWidget::ScreenToClient(const CPoint& point) const
{
    return ToCPoint(viewport()->mapFromGlobal(ToQPoint(point)));
}

CPoint CEditorWidget::GetCursorPos() const { return ToCPoint(QCursor::pos()); }


void CEditorWidget::ShowRubberBand(const CRect& clientRect)
{
    CRect r = clientRect;
    r.NormalizeRect();
    m_rubberBand->setGeometry(QRect(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height())));
    m_rubberBand->show();
}

void CEditorWidget::HideRubberBand() { m_rubberBand->hide(); }

bool CEditorWidget::IsRubberBandShown() const { return m_rubberBand->isVisible(); }

QRect CEditorWidget::RubberBandGeometry() const { return m_rubberBand->geometry(); }

unsigned CEditorWidget::TrackPopupMenu(const CMenu& menu, const CPoint& screenPoint)
{
    if (menu.IsEmpty()) return 0;
    QMenu popup(this);
    for (const CMenuItem& item : menu.Items()) {
        if (item.separator) {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(ToQString(item.text));
        action->setData(item.id);
        action->setEnabled(!item.greyed);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    const QAction* chosen = popup.exec(ToQPoint(screenPoint));
    return chosen ? chosen->data().toUInt() : 0u;
}

CDrawingSurface* CEditorWidget::GetMeasureSurface()
{
    if (!m_measureSurface) {
        m_measureImage = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied);
        const double dotsPerMeter = viewport()->logicalDpiX() / 0.0254;
        m_measureImage->setDotsPerMeterX(int(dotsPerMeter + 0.5));
        m_measureImage->setDotsPerMeterY(int(viewport()->logicalDpiY() / 0.0254 + 0.5));
        m_measureSurface = std::make_unique<CQtSurface>(m_measureImage.get());
        if (const QScreen* screen = this->screen()) m_measureSurface->SetReportedDeviceSize(screen->size());
    }
    return m_measureSurface.get();
}

void CEditorWidget::OnWindowDestroyed(CWnd* wnd)
{
    if (wnd != m_wnd) return;
    for (const auto& [id, qtId] : m_timers) killTimer(qtId);
    m_timers.clear();
    m_capture = false;
    m_wnd = nullptr;
    m_rubberBand->hide();
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Qt events

void CEditorWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    if (!m_wnd) {
        painter.fillRect(viewport()->rect(), palette().window());
        return;
    }
    CQtSurface surface(painter);
    // A window's device is the screen it is on.
    if (const QScreen* screen = this->screen()) surface.SetReportedDeviceSize(screen->size());
    // What lies outside the damaged area is not drawn at all.
    surface.SetPaintArea(event->rect());
    m_wnd->OnPaint(surface);
}

void CEditorWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ReportSize();
}

void CEditorWidget::ReportSize()
{
    // A resize while the window handles one is picked up by the loop below once it returns.
    if (!m_wnd || m_inSize) return;
    // Showing or hiding a scroll bar inside OnSize changes the client size again (at once, even
    // while the widget is hidden and Qt holds back the resize event); a few rounds settle it.
    for (int round = 0; round < 4 && m_wnd; ++round) {
        const QSize size = viewport()->size();
        if (size == m_reportedSize) return;
        m_reportedSize = size;
        m_inSize = true;
        m_wnd->OnSize(0, size.width(), size.height());
        m_inSize = false;
    }
}

unsigned CEditorWidget::MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) const
{
    unsigned flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

void CEditorWidget::UpdateCursor()
{
    // The window picks its cursor before each mouse message, unless it holds the mouse captured:
    // then the cursor it set itself stays. Without a cursor of its own it is the arrow.
    if (!m_wnd || m_capture) return;
    if (!m_wnd->OnSetCursor()) {
        m_cursor = CursorId::None;
        viewport()->setCursor(Qt::ArrowCursor);
    }
}

void CEditorWidget::mousePressEvent(QMouseEvent* event)
{
    if (!m_wnd) return;
    CMessageScope scope(*this, event->modifiers());
    const CPoint point = ToCPoint(event->position().toPoint());
    const unsigned flags = MouseFlags(event->buttons(), event->modifiers());
    UpdateCursor();
    if (!m_wnd) return;
    switch (event->button()) {
    case Qt::LeftButton:
        m_wnd->OnLButtonDown(flags, point);
        break;
    case Qt::RightButton:
        m_wnd->OnRButtonDown(flags, point);
        break;
    case Qt::MiddleButton:
        m_wnd->OnMButtonDown(flags, point);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void CEditorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_wnd) return;
    CMessageScope scope(*this, event->modifiers());
    const CPoint point = ToCPoint(event->position().toPoint());
    const unsigned flags = MouseFlags(event->buttons(), event->modifiers());
    switch (event->button()) {
    case Qt::LeftButton:
        m_wnd->OnLButtonUp(flags, point);
        break;
    case Qt::RightButton:
        m_wnd->OnRButtonUp(flags, point);
        break;
    case Qt::MiddleButton:
        // Ends a drag that panned the paper directly.
        m_wnd->OnMButtonUp(flags, point);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void CEditorWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_wnd) return;
    if (event->button() != Qt::LeftButton) {
        // Only the left button has a double-click action; a quick second right or middle press is
        // an ordinary press.
        mousePressEvent(event);
        return;
    }
    CMessageScope scope(*this, event->modifiers());
    m_wnd->OnLButtonDblClk(MouseFlags(event->buttons(), event->modifiers()), ToCPoint(event->position().toPoint()));
    event->accept();
}

void CEditorWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_wnd) return;
    CMessageScope scope(*this, event->modifiers());
    UpdateCursor();
    if (!m_wnd) return;
    m_wnd->OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), ToCPoint(event->position().toPoint()));
    event->accept();
}

void CEditorWidget::wheelEvent(QWheelEvent* event) { HandleWheel(event, event->position().toPoint()); }

void CEditorWidget::HandleWheel(QWheelEvent* event, const QPoint& viewportPos)
{
    const int delta = event->angleDelta().y();
    if (!m_wnd || delta == 0) {
        event->ignore();
        return;
    }
    CMessageScope scope(*this, event->modifiers());
    const bool handled =
        m_wnd->OnMouseWheel(MouseFlags(event->buttons(), event->modifiers()), delta, ToCPoint(viewportPos));
    event->setAccepted(handled);
}

bool CEditorWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel over a scroll bar is the window's wheel too (it may zoom rather than scroll).
    if (event->type() == QEvent::Wheel && (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        HandleWheel(wheel, viewport()->mapFromGlobal(wheel->globalPosition().toPoint()));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CEditorWidget::keyPressEvent(QKeyEvent* event)
{
    const unsigned key = m_wnd ? KeyCode(event) : 0;
    if (key == 0) {
        event->ignore();
        return;
    }
    CMessageScope scope(*this, event->modifiers());
    m_wnd->OnKeyDown(key);
    event->accept();
}

void CEditorWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (m_wnd && event->reason() != Qt::PopupFocusReason) m_wnd->OnKillFocus();
}

void CEditorWidget::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, qtId] : m_timers) {
        if (qtId == event->timerId()) {
            const unsigned windowId = id;
            if (m_wnd) m_wnd->OnTimer(windowId);
            return;
        }
    }
    QAbstractScrollArea::timerEvent(event);
}

// The window draws its own scrolled picture; the viewport's pixels are never shifted.
void CEditorWidget::scrollContentsBy(int, int) {}

// Tab belongs to the window (its key handler asks for every key), not to focus traversal.
bool CEditorWidget::focusNextPrevChild(bool) { return false; }

} // namespace potflow
