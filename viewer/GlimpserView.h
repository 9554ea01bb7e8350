#pragma once
// The view of one viewer window: draws the document's picture centred while it fits, from the
// window's edge once it does not, enlarged or reduced in whole steps, and scrolls it.
#include <QAbstractScrollArea>
#include <QRect>
#include <QString>

class QPainter;
class QPrinter;

namespace potflow {

class CGlimpserDoc;

class CGlimpserView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kMaxZoomStep = 50;
    static constexpr int kMinZoomStep = -50;

    explicit CGlimpserView(CGlimpserDoc& document, QWidget* parent = nullptr);
    ~CGlimpserView() override;

    CGlimpserDoc& Document() { return m_document; }

    // After the window is made: the scrollable size is the picture's size from loading.
    void OnInitialUpdate();

    // Draws on the screen, a printer or a print preview.
    void OnDraw(QPainter& surface);
    // One page with the picture at its size on the screen, reduced to fit the page when larger,
    // centred; FALSE when the printer cannot be drawn on.
    bool OnPrint(QPrinter& printer);
    // Draws that page on a surface whose printable area is page (in its device pixels) at dpiX x
    // dpiY dots per inch; printing and the print preview go through here.
    void DrawPrintedPage(QPainter& surface, const QRect& page, int dpiX, int dpiY);
    // The rectangle the picture is printed in on such a page.
    QRect PrintedRect(const QRect& page, int dpiX, int dpiY) const;

    void OnZoomIn();
    void OnZoomOut();
    // Back to the picture's own size (zoom step 0).
    void OnZoomActual();

    // Fits the main window around the picture and shows it.
    void PlaceMainWindow();

    int ZoomStep() const { return m_zoomStep; }
    // The picture's size on the screen at a zoom step, in per cent of its own size: 100 % times
    // (step + 1) when enlarged, 100 % divided by (1 - step), rounded, when reduced.
    static int ZoomPercent(int zoomStep);
    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    int ScrollWidth() const { return m_scrollWidth; }
    int ScrollHeight() const { return m_scrollHeight; }
    const QString& Name() const { return m_name; }
    const QRect& ClientRect() const { return m_clientRect; }

    // Where a picture of width x height goes in a client area of clientWidth x clientHeight at a
    // zoom step, and how much there is to scroll. A reduced picture is drawn stretched into
    // (offsetX, offsetY, scrollWidth, scrollHeight); an enlarged one is drawn from (offsetX,
    // offsetY) at zoomStep + 1 times its size.
    struct Placement {
        int offsetX = 0;
        int offsetY = 0;
        int scrollWidth = 0;
        int scrollHeight = 0;
        bool operator==(const Placement&) const = default;
    };
    static Placement PlacePicture(int clientWidth, int clientHeight, int width, int height,
                                  int zoomStep);

    // Where a picture of width x height screen pixels (96 to the inch) goes on a page of dpiX x
    // dpiY dots per inch: as large as on the screen, reduced to fit the page when larger, keeping
    // its proportions, centred.
    static QRect PlaceOnPage(int width, int height, const QRect& page, int dpiX, int dpiY);

    // The text after the last path separator; empty for a path without one.
    static QString GetFileNamePart(const QString& path);

signals:
    // After every change of the zoom step, whatever made it: a command or a new picture.
    void ZoomChanged(int zoomStep);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetZoomStep(int zoomStep);
    void SetScrollSizes(int width, int height);
    void UpdateScrollBars();

    CGlimpserDoc& m_document;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_zoomStep = 0;
    bool m_placeWindow = true;
    QString m_name;
    QRect m_clientRect;
    int m_scrollWidth = 0;
    int m_scrollHeight = 0;
};

} // namespace potflow
