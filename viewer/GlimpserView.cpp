#include "viewer/GlimpserView.h"
#include <QTabBar>
#include <QStatusBar>
#include <QToolBar>
#include <QMenuBar>

#include "viewer/GlimpserDoc.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace potflow {

namespace {

// A first guess at what the main window needs around the picture (borders, title, menu, toolbar
// and status bar), used only while the window cannot be measured yet.
constexpr int kFrameAllowanceX = 12;
constexpr int kFrameAllowanceY = 94;

int Clamped(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

constexpr int kScreenDpi = 96;

// A natural size in 0.01 mm as screen pixels, rounded to the nearest.
int64_t MulDivHimetric(int himetric)
{
    return (int64_t(himetric) * kScreenDpi + 1270) / 2540;
}

bool IsPrinting(const QPainter& surface)
{
    return surface.device() && surface.device()->devType() == QInternal::Printer;
}

} // namespace

CGlimpserView::CGlimpserView(CGlimpserDoc& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    connect(&m_document, &CGlimpserDoc::ViewsUpdateRequested, this,
            [this] { viewport()->update(); });
}

CGlimpserView::~CGlimpserView() = default;

void CGlimpserView::OnInitialUpdate()
{
    const CPicture& picture = m_document.Picture();
    m_scrollWidth = picture.Width();
    m_scrollHeight = picture.Height();
    UpdateScrollBars();
}

CGlimpserView::Placement CGlimpserView::PlacePicture(int clientWidth, int clientHeight, int width,
                                                     int height, int zoomStep)
{
    // Whole-number divisions, truncating towards zero, throughout. The products are taken wide:
    // a metafile may claim a size that, enlarged 51 times, no int holds.
    const int64_t cw = clientWidth, ch = clientHeight, w = width, h = height, z = zoomStep;
    const int64_t k = z + 1;
    int64_t x = cw - w >= 1 ? (cw - w) / 2 : 0;
    int64_t y = ch - h >= 1 ? (ch - h) / 2 : 0;
    int64_t sw = 0, sh = 0;
    // Centred at 1:1, the enlarged picture would run past the right or the bottom edge: centre it
    // by its enlarged size instead. Looking at both edges keeps a picture that is too tall, but
    // narrow enough, from being pushed out of the window at the bottom.
    if (cw < x + w * k || ch < y + h * k) {
        x = (cw - w * k) / 2;
        y = (ch - h * k) / 2;
    }
    if (z < 0) {
        const int64_t d = 1 - z;
        sw = w / d;
        sh = h / d;
        x = cw - sw < 2 ? 0 : (cw - w / d) / 2;
        y = ch - sh < 2 ? 0 : (ch - h / d) / 2;
    } else {
        sw = w * k - 2;
        sh = h * k - 2;
        if (cw <= sw) x = 0;
        if (ch <= sh) y = 0;
    }
    return Placement{Clamped(x), Clamped(y), Clamped(sw), Clamped(sh)};
}

void CGlimpserView::OnDraw(QPainter& surface)
{
    CPicture& picture = m_document.Picture();
    if (m_document.Path() != m_document.ShownPath()) {
        // A new picture is requested for this window. One that cannot be shown has told the user
        // why, and the window keeps the picture it has.
        CPicture requested;
        const bool loaded = requested.LoadFromFile(m_document.Path());
        if (loaded) {
            SetZoomStep(0);
            m_name = GetFileNamePart(m_document.Path());
            m_document.SetTitle(m_name);
            picture.TakeFrom(requested);
        }
        m_document.SetPath(QString());
        m_document.SetShownPath(QString());
        if (loaded) PlaceMainWindow();
        viewport()->update();
    } else if (m_placeWindow) {
        PlaceMainWindow();
        m_placeWindow = false;
        viewport()->update();
    }

    m_clientRect = viewport()->rect();
    picture.UpdateSizeForDC(&surface);
    const int width = picture.Width();
    const int height = picture.Height();
    const Placement placement =
        PlacePicture(m_clientRect.width(), m_clientRect.height(), width, height, m_zoomStep);
    m_offsetX = placement.offsetX;
    m_offsetY = placement.offsetY;
    if (m_zoomStep < 0) {
        picture.Show(&surface, QRect(m_offsetX, m_offsetY, placement.scrollWidth,
                                     placement.scrollHeight));
    } else {
        picture.ShowZoomed(&surface, m_offsetX, m_offsetY, width, height, m_zoomStep, m_zoomStep);
    }
    // Printing leaves the window's scroll bars as they are.
    if (!IsPrinting(surface)) SetScrollSizes(placement.scrollWidth, placement.scrollHeight);
}

bool CGlimpserView::OnPrint(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter starts at the printable area's top-left corner.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    DrawPrintedPage(painter, QRect(QPoint(0, 0), printable.size()), printer.logicalDpiX(),
                    printer.logicalDpiY());
    return painter.end();
}

QRect CGlimpserView::PrintedRect(const QRect& page, int dpiX, int dpiY) const
{
    const CPicture& picture = m_document.Picture();
    // The size the picture has on the screen, zoom step included, at 96 pixels to the inch.
    const int64_t width = MulDivHimetric(picture.HimetricWidth());
    const int64_t height = MulDivHimetric(picture.HimetricHeight());
    const int64_t k = m_zoomStep >= 0 ? m_zoomStep + 1 : 1;
    const int64_t d = m_zoomStep < 0 ? 1 - m_zoomStep : 1;
    return PlaceOnPage(Clamped(width * k / d), Clamped(height * k / d), page, dpiX, dpiY);
}

void CGlimpserView::DrawPrintedPage(QPainter& surface, const QRect& page, int dpiX, int dpiY)
{
    const QRect target = PrintedRect(page, dpiX, dpiY);
    if (target.isEmpty()) return;
    m_document.Picture().Show(&surface, target);
}

QRect CGlimpserView::PlaceOnPage(int width, int height, const QRect& page, int dpiX, int dpiY)
{
    if (width <= 0 || height <= 0 || page.isEmpty() || dpiX <= 0 || dpiY <= 0) return {};
    double printedWidth = double(width) * dpiX / kScreenDpi;
    double printedHeight = double(height) * dpiY / kScreenDpi;
    const double scale = std::min({1.0, page.width() / printedWidth, page.height() / printedHeight});
    printedWidth = std::max(1.0, std::floor(printedWidth * scale + 0.5));
    printedHeight = std::max(1.0, std::floor(printedHeight * scale + 0.5));
    const int w = static_cast<int>(std::min<double>(printedWidth, page.width()));
    const int h = static_cast<int>(std::min<double>(printedHeight, page.height()));
    return QRect(page.left() + (page.width() - w) / 2, page.top() + (page.height() - h) / 2, w, h);
}

void CGlimpserView::OnZoomIn()
{
    if (m_zoomStep >= kMaxZoomStep) return;
    SetZoomStep(m_zoomStep + 1);
}

void CGlimpserView::OnZoomActual()
{
    SetZoomStep(0);
}

void CGlimpserView::OnZoomOut()
{
    if (m_zoomStep <= kMinZoomStep) return;
    SetZoomStep(m_zoomStep - 1);
}

void CGlimpserView::SetZoomStep(int zoomStep)
{
    if (zoomStep == m_zoomStep) return;
    m_zoomStep = zoomStep;
    viewport()->update();
    emit ZoomChanged(m_zoomStep);
}

int CGlimpserView::ZoomPercent(int zoomStep)
{
    if (zoomStep >= 0) return 100 * (zoomStep + 1);
    const int divisor = 1 - zoomStep;
    return (100 + divisor / 2) / divisor;
}

void CGlimpserView::PlaceMainWindow()
{
    auto* frame = qobject_cast<QMainWindow*>(window());
    if (!frame) return;
    QScreen* screen = frame->screen();
    if (!screen) return;
    const QRect screenRect = screen->geometry();
    const QRect available = screen->availableGeometry();
    const CPicture& picture = m_document.Picture();
    const int w = picture.Width();
    const int h = picture.Height();

    // Room around the picture: the main window's outer size less the view's client area without
    // scroll bars.
    int aroundX = kFrameAllowanceX;
    int aroundY = kFrameAllowanceY;
    if (isVisible()) {
        const QSize outer = frame->frameGeometry().size();
        const QSize inner = maximumViewportSize();
        // The room the window area gives its windows, not the view's own size: a window smaller
        // than its smallest view (after an icon, say) lets the view run under the tabs and past the
        // bottom, and measuring the view there would leave the next picture that much too short.
        QSize room = size();
        const auto* child = qobject_cast<const QMdiSubWindow*>(parentWidget());
        if (const QMdiArea* area = child ? child->mdiArea() : nullptr)
            room = area->viewport()->size() - (child->size() - size());
        aroundX = outer.width() - room.width() + (width() - inner.width());
        aroundY = outer.height() - room.height() + (height() - inner.height());
    }

    // The window's own parts (menu, toolbars, tabs, status bar) take their full room whatever the
    // picture: a small icon's window neither hides the picture under the status bar nor folds the
    // toolbar away.
    int chromeY = 0;
    int leastWidth = 0;
    if (QMenuBar* menu = frame->menuBar()) {
        chromeY += menu->sizeHint().height();
        leastWidth = std::max(leastWidth, menu->sizeHint().width());
    }
    for (const QToolBar* bar : frame->findChildren<QToolBar*>()) {
        if (bar->isHidden() && isVisible()) continue;
        chromeY += bar->sizeHint().height();
        leastWidth = std::max(leastWidth, bar->sizeHint().width());
    }
    if (const QStatusBar* status = frame->statusBar(); status && !(status->isHidden() && isVisible()))
        chromeY += status->sizeHint().height();
    const auto* child = qobject_cast<const QMdiSubWindow*>(parentWidget());
    if (const QMdiArea* area = child ? child->mdiArea() : nullptr)
        if (const QTabBar* tabs = area->findChild<QTabBar*>()) chromeY += tabs->sizeHint().height();
    aroundY = std::max(aroundY, chromeY + 4);
    const int wide = std::max({w + aroundX, leastWidth + aroundX, minimumSizeHint().width() + aroundX});
    // The view itself is never smaller than its smallest size; below it, it would run under the
    // status bar with the picture centred in it.
    const int tall = std::max(h, minimumSizeHint().height());

    const int sw = screenRect.width();
    const int sh = screenRect.height();
    int x = (sw - wide) / 2;
    int right = x + wide;
    int y = (sh - (tall + aroundY)) / 2;
    int bottom = y + tall + aroundY;
    if (right > sw) right = available.width();
    if (bottom > sh) bottom = available.height();
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    const QRect placement(screenRect.x() + x, screenRect.y() + y, right - x, bottom - y);

    // Drawing must not resize windows under its own feet: the placement follows right after.
    QMetaObject::invokeMethod(
        frame,
        [frame, placement] {
            const QRect outer = frame->frameGeometry();
            const QRect inner = frame->geometry();
            frame->showNormal();
            frame->setGeometry(placement.adjusted(inner.left() - outer.left(),
                                                  inner.top() - outer.top(),
                                                  inner.right() - outer.right(),
                                                  inner.bottom() - outer.bottom()));
        },
        Qt::QueuedConnection);
}

QString CGlimpserView::GetFileNamePart(const QString& path)
{
    if (path.isEmpty()) return QString();
    // Paths may come from either platform's conventions.
    const qsizetype separator =
        qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (separator < 0) return QString();
    return path.mid(separator + 1);
}

void CGlimpserView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    OnDraw(painter);
}

void CGlimpserView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CGlimpserView::SetScrollSizes(int width, int height)
{
    width = qMax(0, width);
    height = qMax(0, height);
    if (width == m_scrollWidth && height == m_scrollHeight) return;
    m_scrollWidth = width;
    m_scrollHeight = height;
    // Showing or hiding a scroll bar resizes the client area; that waits until drawing is done.
    QMetaObject::invokeMethod(this, [this] { UpdateScrollBars(); }, Qt::QueuedConnection);
}

void CGlimpserView::UpdateScrollBars()
{
    // When the whole scrollable size fits the client area without scroll bars, there is nothing to
    // scroll, whatever the scroll bars now take away.
    QSize client = viewport()->size();
    const QSize largest = maximumViewportSize();
    if (m_scrollWidth <= largest.width() && m_scrollHeight <= largest.height()) client = largest;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, qMax(0, m_scrollWidth - client.width()));
    horizontal->setPageStep(qMax(1, client.width()));
    horizontal->setSingleStep(qMax(1, m_scrollWidth / 100));
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, qMax(0, m_scrollHeight - client.height()));
    vertical->setPageStep(qMax(1, client.height()));
    vertical->setSingleStep(qMax(1, m_scrollHeight / 100));
}

} // namespace potflow
