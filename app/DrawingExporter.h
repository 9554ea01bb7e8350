#pragma once
// CDrawingExporter: a drawing written out in a form other programs read. The file's ending picks
// the form (letter case does not matter):
//
//   ".html"  the web page of the package level shown, with its pictures in a folder "images"
//            beside it (the domain layer builds and writes both);
//   ".png"   a picture of the drawing on white, cropped to its entities plus a margin of 16 paper
//            units on each side, at a zoom;
//   ".svg"   the same picture as scalable vector graphics;
//   ".pdf"   the printed pages, exactly as the view prints them on the default page;
//   ".pfl"   the drawing exactly as Potflow saves it.
//
// Pictures are drawn by the editor's own drawing code (the entities of the level shown and the arcs
// where links cross), so they look as the drawing does on screen, without grid or selection.
// Every file is written under a temporary name and put in place only once it is complete: an export
// that fails leaves an existing file as it was and makes no new one.
//
// The same class serves the command line (`Potflow --export OUT IN.pfl`, no window, no display)
// and the "Export as Web Page..." command of the File menu.

#include "app/PrintLayout.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <functional>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>

class QIODevice;
class QPageLayout;
class QPaintDevice;
class QPainter;

namespace potflow {

class CProfileStore;

class CDrawnBoundsIndex;
class CPotflowDoc;
class CUMLEditor;

class CDrawingExporter {
public:
    enum class Format { Unknown, WebPage, Png, Svg, Pdf, Drawing };

    // Paper units of white around the entities of a picture, on each side.
    static constexpr int kMargin = 16;
    // The screen resolution a drawing is exported at without a window. The view gives a drawing a
    // paper of 20 x 11 inches at the screen's resolution when it first shows it; without a screen
    // the export takes 96 dots per inch, so the paper is 1920 x 1056.
    static constexpr int kScreenDpi = 96;
    // The resolution of an exported PDF: three printer dots per screen dot, so that a drawing that
    // fits the page is printed at zoom 3, its size on screen.
    static constexpr int kPdfDpi = 3 * kScreenDpi;
    // The zooms a picture may be exported at: the editor's own range.
    static constexpr double kMinZoom = 0.01;
    static constexpr double kMaxZoom = 10.0;

    // Exports the drawing of the document, which must outlive the exporter.
    explicit CDrawingExporter(CPotflowDoc& doc);
    ~CDrawingExporter();
    CDrawingExporter(const CDrawingExporter&) = delete;
    CDrawingExporter& operator=(const CDrawingExporter&) = delete;

    // The form a file name asks for.
    static Format FormatOf(const std::string& path);

    // Reads a drawing file into the document the way the editor opens it (unknown and empty lines
    // are skipped, so an empty file is an empty drawing) and gives it the paper the view would at
    // kScreenDpi. False, with the reason, when the file cannot be read: missing, unreadable, a
    // folder, or bytes without a single drawing line. `skipped` gets the number of lines that
    // were not part of the drawing.
    static bool LoadDrawing(const std::string& path, CPotflowDoc& doc, std::string& error, int* skipped = nullptr);

    // Writes the drawing to the file in the form its ending asks for. The zoom is that of the
    // pictures (".png", ".svg"); the other forms have their own scale. False with the reason when
    // the ending is unknown, the zoom is out of range or the file cannot be written.
    bool Export(const std::string& path, double zoom, std::string& error);

    // The rectangle around every entity of the level shown, in paper units (a segment counts with
    // its line); an empty rectangle at the origin when there is none.
    CRect GetDrawingBounds() const;
    // The part of the paper a picture shows: the drawing bounds with the margin on every side.
    CRect GetPictureArea() const;
    // The pixel size of a picture of that part of the paper at a zoom.
    static CSize PictureSize(const CRect& area, double zoom);
    // The most pixels a PNG export makes: a picture is drawn into images whose bytes are addressed
    // by an int, four bytes a pixel.
    static constexpr long long kMaxPngPixels = std::numeric_limits<int>::max() / 4;
    static bool PngFits(const CSize& size) { return static_cast<long long>(size.cx) * size.cy <= kMaxPngPixels; }
    // The largest zoom, no more than `zoom` and written with three significant digits, at which a
    // PNG of that part of the paper fits; 0 when it does not fit even at kMinZoom.
    static double LargestPngZoom(const CRect& area, double zoom);

    // The picture on white at a zoom; a null image when it would be too large to make.
    QImage RenderImage(double zoom);
    // The same picture as a PNG file's bytes, drawn in bands of rows (of about kBandBytes, or
    // `bandRows` rows each) that are never held together; empty when the picture would be too
    // large to make in one piece.
    QByteArray RenderPng(double zoom, int bandRows = 0);
    // The bytes of one band of a PNG export, and the rows of a band for a picture's width.
    static constexpr int kBandBytes = 32 << 20;
    static int BandRows(int width);
    // The picture as an SVG document.
    QByteArray RenderSvg(double zoom);
    // The document as Qt's own SVG generator makes it, slowly: RenderSvg writes the same bytes with
    // a faster engine of its own, and falls back on the generator for what that does not write.
    QByteArray RenderSvgWithGenerator(double zoom);
    // The printed pages as a PDF document; empty when a page could not be drawn. A drawing of at
    // least kSharedPdfEntities entities is printed on two threads, each writing every other page.
    // `why`, when given, says why a drawing is not printed at all (too many pages).
    QByteArray RenderPdf(std::string* why = nullptr);
    static constexpr int kSharedPdfEntities = 2000;
    // The printed pages of the drawing in a PDF (on the page it prints on by default).
    CPrintLayout GetPdfLayout() const;
    // The drawing's file bytes, as a save writes them. The drawing's unsaved-changes mark stays.
    QByteArray RenderDrawing();

    // ---- The command line ----------------------------------------------------------------------

    // Whether the program's arguments ask for an export ("--export OUT" or "--export=OUT" before any
    // "--"). When they do and no platform was chosen (QT_QPA_PLATFORM or "-platform"), the
    // "offscreen" platform is chosen, so that no display is needed, and Qt's warnings are kept off
    // the error output, which then carries only the export's own line. Call before the
    // QApplication is made.
    static bool PrepareCommandLine(int argc, char** argv);
    // The link colour and width the user chose in the window ("Link" section of the settings), so
    // that an export from the command line draws links as the window does. Without stored
    // settings the links are black and 2 wide, the program's defaults.
    static void UseStoredLinkSettings(const CProfileStore& profile);
    // Carries out `--export OUT [--zoom Z] IN` (the arguments after the program's name, with the
    // options of Qt taken out). Exit code 0 on success, 1 when the drawing cannot be read or the
    // output cannot be written, 2 when the arguments are wrong; every failure is one line on
    // `errors`. The running shell must be a Qt one, or texts are not measured.
    static int RunCommandLine(const QStringList& arguments, std::ostream& errors);
    // The usage line.
    static const char* Usage();

    // ---- The menu command -----------------------------------------------------------------------

    // "Export as Web Page...": asks for the file, writes the page of the level shown and its
    // pictures, and says so in a message box when that fails.
    static bool OnFileExportWebPage(CPotflowDoc& doc);

private:
    // Writes the SVG document straight into the file, which is replaced only once it is complete.
    bool ExportSvg(const std::string& path, double zoom, std::string& error);
    // The document by the fast engine, written to the device as it is made; false when it could
    // not be drawn or written. `complete` is false when the drawing holds something the engine does
    // not write: what went to the device is then to be thrown away, and the generator used instead.
    bool WriteSvg(QIODevice& device, double zoom, bool& complete);
    bool WriteSvgWithGenerator(QIODevice& device, double zoom);
    // An editor on the drawing, drawing it as the exports do.
    void SetUpEditor(CUMLEditor& editor) const;
    // The printed pages of the drawing on a page at the PDF's resolution.
    CPrintLayout PdfLayoutOn(const QPageLayout& page) const;
    // A PDF document on the page of every `step`-th page from `first`, printed by an editor on the
    // drawing; `firstPrinted` and `index` as CPotflowView::PrintDrawing has them.
    QByteArray RenderPdfPages(CUMLEditor& editor, const QPageLayout& page, int first, int step, int& printed,
                              const std::function<void(int pages)>& firstPrinted = {},
                              const CDrawnBoundsIndex* index = nullptr) const;
    // The pages shared between this thread and another, in one document; empty when that fails.
    QByteArray RenderPdfOnTwoThreads(const QPageLayout& page);
    // The picture on white on a device of the picture's size, with a painter of its own.
    bool PaintSvg(QPaintDevice& device, const CRect& area, double zoom);
    // The entities of the level shown and the crossing arcs, the area's corner at the painter's origin.
    // `firstRow` is the picture's row at the painter's top (a band's first row).
    void DrawPicture(QPainter& painter, const CRect& area, double zoom, int firstRow);

    CPotflowDoc& m_doc;
    std::unique_ptr<CUMLEditor> m_editor;
};

} // namespace potflow
