#include "app/DrawingExporter.h"

#include "app/CommandLineInfo.h"
#include "app/ConsoleShell.h"
#include "app/DrawingFile.h"
#include "app/ExportFormats.h"
#include "app/MainFrame.h"
#include "app/MeasuringScreen.h"
#include "app/PotflowDoc.h"
#include "app/PdfPageMerger.h"
#include "app/PngRowWriter.h"
#include "app/ReplacingFile.h"
#include "app/PotflowView.h"
#include "app/PrintLayout.h"
#include "app/SvgPaintDevice.h"
#include "domain/LinkSettings.h"
#include "domain/UMLEditor.h"
#include "domain/UMLEntityContainer.h"
#include "domain/WebPageWriter.h"
#include "platform/Archive.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "qt/QtShell.h"
#include "qt/QtSurface.h"
#include "qt/QtText.h"
#include "umlmodel/EntityTypes.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <limits>
#include <ostream>
#include <system_error>

namespace potflow {

namespace {

const char kCaption[] = "Potflow";
// The forms are named by the export-formats table.
const std::string& UsageText()
{
    static const std::string usage =
        "Usage: Potflow --export OUT" + CExportFormats::Endings(false, "|", "|", ".") + " [--zoom Z] IN.pfl";
    return usage;
}
std::string DrawingEndings() { return CExportFormats::Endings(false, ", ", " or ", "."); }

std::string Quoted(const std::string& path) { return "\"" + ToStdString(QDir::toNativeSeparators(ToQString(path))) + "\""; }

// Messages on the command line are one line each.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// A paper coordinate in device pixels at a zoom, rounded to the nearest pixel (halves upwards, on
// both sides of the origin, so that the margin stays the same size left and right of 0).
int Zoomed(int value, double zoom) { return static_cast<int>(std::floor(value * zoom + 0.5)); }

// A new file beside the file to write, which replaces the file (or a link of that name, never
// followed) only once every byte is written; false, with the reason, when the place cannot be
// written at all.
bool OpenSafely(const std::string& path, CReplacingFile& file, std::string& error)
{
    const QFileInfo info(file.fileName());
    if (info.isDir()) {
        error = "Cannot write " + Quoted(path) + ": it is a folder.";
        return false;
    }
    if (!info.absoluteDir().exists()) {
        error = "Cannot write " + Quoted(path) + ": the folder " + Quoted(ToStdString(info.absolutePath())) +
                " does not exist.";
        return false;
    }
    if (!file.Open()) {
        error = "Cannot write " + Quoted(path) + ": " + ToStdString(file.errorString()) + ".";
        return false;
    }
    return true;
}

// Replaces the file with the temporary one when every byte went in (`complete`); otherwise the
// temporary file goes and the file stays as it was.
bool FinishSafely(const std::string& path, CReplacingFile& file, bool complete, std::string& error)
{
    if (!complete || file.Failed()) {
        const QString reason = file.Failed() ? file.errorString() : QString("not every byte could be written");
        file.cancelWriting();
        error = "Cannot write " + Quoted(path) + ": " + ToStdString(reason) + ".";
        return false;
    }
    if (!file.commit()) {
        error = "Cannot write " + Quoted(path) + ": " + ToStdString(file.errorString()) + ".";
        return false;
    }
    return true;
}

// The bytes to the file, safely.
bool WriteFileSafely(const std::string& path, const QByteArray& bytes, std::string& error)
{
    CReplacingFile file(ToQString(path));
    if (!OpenSafely(path, file, error)) return false;
    return FinishSafely(path, file, file.write(bytes) == bytes.size(), error);
}

// A zoom as messages write it: three significant digits at most, no exponent in the zooms allowed.
QString ZoomText(double zoom) { return QString::number(zoom, 'g', 3); }

std::string ZoomRangeText()
{
    return "the zoom must be a number from " + ToStdString(QString::number(CDrawingExporter::kMinZoom)) + " to " +
           ToStdString(QString::number(CDrawingExporter::kMaxZoom));
}

} // namespace

CDrawingExporter::CDrawingExporter(CPotflowDoc& doc) : m_doc(doc), m_editor(std::make_unique<CUMLEditor>())
{
    SetUpEditor(*m_editor);
}

void CDrawingExporter::SetUpEditor(CUMLEditor& editor) const
{
    // An editor without a window, drawing what the document's own editor would: the level shown,
    // without grid, on white.
    editor.Create(&m_doc.GetContainer());
    editor.ShowGrid(false);
    editor.SetPaperColor(RGB(255, 255, 255));
}

CDrawingExporter::~CDrawingExporter() = default;

CDrawingExporter::Format CDrawingExporter::FormatOf(const std::string& path)
{
    // The drawing's forms of the export-formats table, by the file's ending.
    const CExportFormats::CFormat* form = CExportFormats::ForFile(ToQString(path), false, false);
    switch (form ? form->writer : CExportFormats::Writer::ForumText) {
    case CExportFormats::Writer::WebPage: return Format::WebPage;
    case CExportFormats::Writer::Png: return Format::Png;
    case CExportFormats::Writer::Svg: return Format::Svg;
    case CExportFormats::Writer::Pdf: return Format::Pdf;
    case CExportFormats::Writer::Drawing: return Format::Drawing;
    default: return Format::Unknown;
    }
}

bool CDrawingExporter::LoadDrawing(const std::string& path, CPotflowDoc& doc, std::string& error, int* skipped)
{
    CMeasuringScreen screen;
    const QString name = ToQString(path);
    const QFileInfo info(name);
    if (path.empty()) {
        error = "Cannot read the drawing: no file name was given.";
        return false;
    }
    if (!info.exists()) {
        error = "Cannot read the drawing " + Quoted(path) + ": there is no such file.";
        return false;
    }
    if (info.isDir()) {
        error = "Cannot read the drawing " + Quoted(path) + ": it is a folder, not a file.";
        return false;
    }
    if (const std::string why = CDrawingFile::WhyNotReadable(path); !why.empty()) {
        error = "Cannot read the drawing " + Quoted(path) + ": " + why + ".";
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "Cannot read the drawing " + Quoted(path) + ": " + ToStdString(file.errorString()) + ".";
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = "Cannot read the drawing " + Quoted(path) + ": " + ToStdString(file.errorString()) + ".";
        return false;
    }

    const std::string bytes(data.constData(), static_cast<std::size_t>(data.size()));
    // Every kind of box the program knows, as the application installs them at start-up.
    InstallEntityTypes();
    int skippedLines = 0;
    if (!doc.LoadBytes(bytes, path, error, skippedLines)) return false;
    if (skipped) *skipped = skippedLines;
    doc.SetPathName(path);
    if (doc.GetCutTextCount() > 0)
        Shell().MessageBox(CDrawingFile::CutTextsWarning(path, doc.GetCutTextCount()), kCaption, MessageIcon::Warning,
                           MessageButtons::Ok);
    // What the view does when it first shows a drawing, at the export's screen resolution.
    CUMLEntityContainer& container = doc.GetContainer();
    const CSize paper = container.GetVirtualSize();
    container.SetVirtualSize(CSize(std::max(CPotflowView::kPaperWidthInches * kScreenDpi, paper.cx),
                                   std::max(CPotflowView::kPaperHeightInches * kScreenDpi, paper.cy)));
    container.SetModified(false);
    doc.SetModifiedFlag(false);
    return true;
}

bool CDrawingExporter::Export(const std::string& path, double zoom, std::string& error)
{
    CMeasuringScreen screen;
    error.clear();
    const Format format = FormatOf(path);
    if (format == Format::Unknown) {
        error = "Cannot export to " + Quoted(path) + ": the file name must end in " + DrawingEndings() + ".";
        return false;
    }
    if ((format == Format::Png || format == Format::Svg) && !(zoom >= kMinZoom && zoom <= kMaxZoom)) {
        error = "Cannot export to " + Quoted(path) + ": " + ZoomRangeText() + ".";
        return false;
    }

    QByteArray bytes;
    switch (format) {
    case Format::WebPage:
        return WriteWebPage(m_doc.GetContainer(), path, error);
    case Format::Png: {
        const CRect area = GetPictureArea();
        const CSize size = PictureSize(area, zoom);
        auto pixels = [](const CSize& s) { return std::to_string(s.cx) + " x " + std::to_string(s.cy) + " pixels"; };
        if (!PngFits(size)) {
            error = "Cannot export to " + Quoted(path) + ": at zoom " + ToStdString(QString::number(zoom)) +
                    " the picture would be " + pixels(size) + ", more than the " + std::to_string(kMaxPngPixels) +
                    " pixels a PNG export makes; ";
            if (const double fit = LargestPngZoom(area, zoom); fit > 0) {
                const CSize fitting = PictureSize(area, fit);
                error += "the largest zoom that fits is " + ToStdString(ZoomText(fit)) + ", " +
                         std::to_string(fitting.cx) + " pixels wide (" + pixels(fitting) + ").";
            } else {
                error += "it does not fit even at the smallest zoom, " + ToStdString(ZoomText(kMinZoom)) + " (" +
                         pixels(PictureSize(area, kMinZoom)) + ").";
            }
            return false;
        }
        bytes = RenderPng(zoom);
        if (bytes.isEmpty()) {
            error = "Cannot export to " + Quoted(path) + ": there is not enough memory for a picture of " +
                    pixels(size) + ".";
            return false;
        }
        break;
    }
    case Format::Svg: return ExportSvg(path, zoom, error);
    case Format::Pdf: {
        std::string why;
        bytes = RenderPdf(&why);
        if (!why.empty()) {
            error = "Cannot export to " + Quoted(path) + ": " + why + ".";
            return false;
        }
        break;
    }
    case Format::Drawing: bytes = RenderDrawing(); break;
    case Format::Unknown: break;
    }
    if (bytes.isEmpty()) {
        error = "Cannot export to " + Quoted(path) + ": the drawing could not be rendered.";
        return false;
    }
    return WriteFileSafely(path, bytes, error);
}

CRect CDrawingExporter::GetDrawingBounds() const { return CPrintLayout::DrawingBounds(m_doc.GetContainer()); }

CRect CDrawingExporter::GetPictureArea() const
{
    CRect area = GetDrawingBounds();
    area.InflateRect(kMargin, kMargin);
    return area;
}

CSize CDrawingExporter::PictureSize(const CRect& area, double zoom)
{
    return CSize(std::max(1, Zoomed(area.right, zoom) - Zoomed(area.left, zoom)),
                 std::max(1, Zoomed(area.bottom, zoom) - Zoomed(area.top, zoom)));
}

double CDrawingExporter::LargestPngZoom(const CRect& area, double zoom)
{
    auto fits = [&area](double z) { return PngFits(PictureSize(area, z)); };
    if (!fits(kMinZoom)) return 0;
    // The picture grows with the zoom (but for a pixel of rounding), so halving the range finds
    // where it stops fitting.
    double low = kMinZoom, high = std::min(zoom, kMaxZoom);
    if (fits(high)) low = high;
    for (int i = 0; i < 60 && high - low > 1e-9; ++i) {
        const double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    // Down to three significant digits, and further down by steps of the last digit until the zoom
    // as written fits: the user types what the message says.
    const double unit = std::pow(10.0, std::floor(std::log10(low)) - 2);
    for (double z = std::floor(low / unit) * unit; z >= kMinZoom - unit / 2; z -= unit) {
        const double written = ZoomText(z).toDouble();
        if (written >= kMinZoom && fits(written)) return written;
    }
    return kMinZoom;
}

void CDrawingExporter::DrawPicture(QPainter& painter, const CRect& area, double zoom, int firstRow)
{
    CQtSurface surface(painter);
    surface.SetWindowOrg(CPoint(Zoomed(area.left, zoom), Zoomed(area.top, zoom) + firstRow));
    m_editor->DrawObjects(surface, zoom);
}

namespace {

const int kDotsPerMeter = static_cast<int>(std::lround(CDrawingExporter::kScreenDpi / 0.0254));

// A picture of that size, white, at the screen's resolution; null when it cannot be made.
QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    return image;
}

// QImage keeps its bytes in one block addressed by int; a picture larger than that is not made,
// in one piece or in bands.
bool TooLarge(const CSize& size) { return !CDrawingExporter::PngFits(size); }

} // namespace

QImage CDrawingExporter::RenderImage(double zoom)
{
    CMeasuringScreen screen;
    const CRect area = GetPictureArea();
    const CSize size = PictureSize(area, zoom);
    if (TooLarge(size)) return QImage();
    QImage image = WhiteImage(size.cx, size.cy);
    if (image.isNull()) return image;
    QPainter painter(&image);
    DrawPicture(painter, area, zoom, 0);
    painter.end();
    return image;
}

int CDrawingExporter::BandRows(int width) { return std::max(16, kBandBytes / (4 * std::max(1, width))); }

QByteArray CDrawingExporter::RenderPng(double zoom, int bandRows)
{
    CMeasuringScreen screen;
    const CRect area = GetPictureArea();
    const CSize size = PictureSize(area, zoom);
    if (TooLarge(size)) return {};
    const int rows = std::min(size.cy, bandRows > 0 ? bandRows : BandRows(size.cx));
    CPngRowWriter writer(size.cx, size.cy, kDotsPerMeter);
    // Two bands: while one is drawn, the rows of the other are taken by the writer on a thread of
    // its own, which touches nothing but those pixels and the writer.
    QImage bands[2] = {WhiteImage(size.cx, rows), WhiteImage(size.cx, rows)};
    if (!writer.IsValid() || bands[0].isNull() || bands[1].isNull()) return {};
    std::future<void> taking;
    int index = 0;
    // The bands ask an index of the entities for those that meet them, built on the first band.
    struct CPictureBands {
        CUMLEditor& editor;
        explicit CPictureBands(CUMLEditor& e) : editor(e) { editor.BeginPicture(); }
        ~CPictureBands() { editor.EndPicture(); }
    } pictureBands(*m_editor);
    // Each band is drawn as the whole picture would be, moved up by the rows above it: what falls
    // outside the band is cut off by the image's edges, and the surface leaves out what cannot show.
    for (int top = 0; top < size.cy; top += rows, index ^= 1) {
        QImage& band = bands[index];
        if (top >= 2 * rows) band.fill(Qt::white);
        QPainter painter(&band);
        DrawPicture(painter, area, zoom, top);
        painter.end();
        if (taking.valid()) taking.get();
        const int count = std::min(rows, size.cy - top);
        try {
            taking = std::async(std::launch::async, [&writer, &band, count] { writer.AddRows(band, 0, count); });
        } catch (const std::system_error&) {
            writer.AddRows(band, 0, count); // no thread to be had: the rows are taken here
        }
    }
    if (taking.valid()) taking.get();
    return writer.Finish();
}

namespace {

const char kSvgDescription[] = "A hand drawn with Potflow";

// The title of a drawing's SVG: its file name, escaped for XML, as both writers take it.
QString SvgTitle(const CPotflowDoc& doc) { return XmlCharactersOnly(ToQString(doc.GetTitle())).toHtmlEscaped(); }

// Ends an SVG export into the file: replaced when the document was drawn and all of it went in.
bool FinishSvg(const std::string& path, CReplacingFile& file, bool drawn, std::string& error)
{
    // A write that failed (a full disk) is said as such, not as a drawing that could not be drawn.
    if (!drawn && !file.Failed()) {
        file.cancelWriting();
        error = "Cannot export to " + Quoted(path) + ": the drawing could not be rendered.";
        return false;
    }
    return FinishSafely(path, file, drawn, error);
}

} // namespace

QByteArray CDrawingExporter::RenderSvg(double zoom)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool complete = false;
    if (!WriteSvg(buffer, zoom, complete)) return {};
    if (complete) return bytes;
    // Something the fast engine does not write (a picture): the generator makes the whole document.
    return RenderSvgWithGenerator(zoom);
}

QByteArray CDrawingExporter::RenderSvgWithGenerator(double zoom)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteSvgWithGenerator(buffer, zoom)) return {};
    return bytes;
}

bool CDrawingExporter::WriteSvg(QIODevice& device, double zoom, bool& complete)
{
    CMeasuringScreen screen;
    const CRect area = GetPictureArea();
    const CSize size = PictureSize(area, zoom);
    CSvgPaintDevice svg(QSize(size.cx, size.cy), QRectF(0, 0, size.cx, size.cy), kScreenDpi, SvgTitle(m_doc),
                        kSvgDescription);
    svg.Engine().SetDevice(&device);
    const bool drawn = PaintSvg(svg, area, zoom);
    complete = svg.Engine().IsComplete();
    return drawn;
}

bool CDrawingExporter::WriteSvgWithGenerator(QIODevice& device, double zoom)
{
    CMeasuringScreen screen;
    const CRect area = GetPictureArea();
    const CSize size = PictureSize(area, zoom);
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(QSize(size.cx, size.cy));
    generator.setViewBox(QRect(0, 0, size.cx, size.cy));
    generator.setResolution(kScreenDpi);
    // The generator writes title and description into their elements as they are: the drawing's
    // file name ("AK vs QQ & JJ.pfl") is escaped for XML by SvgTitle.
    generator.setTitle(SvgTitle(m_doc));
    generator.setDescription(kSvgDescription);
    // The generator's text stream hands its last bytes to the device when the painter ends.
    return PaintSvg(generator, area, zoom);
}

bool CDrawingExporter::PaintSvg(QPaintDevice& device, const CRect& area, double zoom)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.fillRect(QRect(0, 0, device.width(), device.height()), Qt::white);
    DrawPicture(painter, area, zoom, 0);
    return painter.end();
}

bool CDrawingExporter::ExportSvg(const std::string& path, double zoom, std::string& error)
{
    // The document goes to the file as it is written, never held whole; the file is replaced only
    // once all of it is there.
    {
        CReplacingFile file(ToQString(path));
        if (!OpenSafely(path, file, error)) return false;
        bool complete = false;
        const bool drawn = WriteSvg(file, zoom, complete);
        if (!drawn || complete) return FinishSvg(path, file, drawn, error);
        file.cancelWriting();
    }
    // Something the fast engine does not write (a picture): the generator writes it all again.
    CReplacingFile file(ToQString(path));
    if (!OpenSafely(path, file, error)) return false;
    return FinishSvg(path, file, WriteSvgWithGenerator(file, zoom), error);
}

CPrintLayout CDrawingExporter::PdfLayoutOn(const QPageLayout& page) const
{
    const QRect printable = page.paintRectPixels(kPdfDpi);
    return CPotflowView::PlanPages(*m_editor, kPdfDpi, CSize(printable.width(), printable.height()), kScreenDpi);
}

CPrintLayout CDrawingExporter::GetPdfLayout() const { return PdfLayoutOn(CPotflowView::DefaultPageLayout()); }

QByteArray CDrawingExporter::RenderPdf(std::string* why)
{
    CMeasuringScreen screen;
    // The view's print on the page it prints on by default.
    const QPageLayout page = CPotflowView::DefaultPageLayout();
    if (std::string refused = PdfLayoutOn(page).WhyNotPrinted(); !refused.empty()) {
        if (why) *why = std::move(refused);
        return {};
    }
    if (m_doc.GetContainer().GetSize() >= kSharedPdfEntities) {
        const QByteArray shared = RenderPdfOnTwoThreads(page);
        if (!shared.isEmpty()) return shared;
    }
    int printed = 0;
    return RenderPdfPages(*m_editor, page, 0, 1, printed);
}

QByteArray CDrawingExporter::RenderPdfPages(CUMLEditor& editor, const QPageLayout& page, int first, int step,
                                           int& printed, const std::function<void(int pages)>& firstPrinted,
                                           const CDrawnBoundsIndex* index) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(page);
        writer.setTitle(ToQString(m_doc.GetTitle()));
        writer.setCreator(kCaption);
        if (!CPotflowView::PrintDrawing(editor, writer, kScreenDpi, first, step, printed, firstPrinted, index))
            return {};
    }
    return bytes;
}

QByteArray CDrawingExporter::RenderPdfOnTwoThreads(const QPageLayout& page)
{
    // Writing a page's PDF takes far longer than drawing it: a second thread writes every other
    // page with an editor and a writer of its own, and the two documents become one. The drawing
    // is unselected first (a print shows no selection), and the second thread begins once the
    // first page is drawn, when every entity has the zoom of the print and the index of where
    // they draw is built: from then on both threads only read the drawing and the index.
    m_doc.GetContainer().UnselectAll();
    CUMLEditor other;
    SetUpEditor(other);
    int allPages = 0;
    int otherPages = 0;
    // Declared before the second thread's result: it outlives the thread that reads it, and goes
    // on this one, which made it.
    std::shared_ptr<const CDrawnBoundsIndex> index;
    std::future<QByteArray> second;
    auto begin = [&](int pages) {
        allPages = pages;
        if (pages < 2) return;
        try {
            index = m_editor->GetPrintIndex();
            second = std::async(std::launch::async, [this, &other, &page, &otherPages, shared = index.get()] {
                return RenderPdfPages(other, page, 1, 2, otherPages, {}, shared);
            });
        } catch (const std::system_error&) {
            // No thread to be had: the pages are printed on this one after all.
        }
    };
    int pages = 0;
    const QByteArray first = RenderPdfPages(*m_editor, page, 0, 2, pages, begin);
    QByteArray rest;
    try {
        if (second.valid()) rest = second.get();
    } catch (const std::exception&) {
        // Whatever stopped the second thread (memory, most likely) leaves its pages to this one.
        return {};
    }
    if (first.isEmpty()) return {};
    // A drawing of one page: the first document holds all of it.
    if (allPages == 1 && pages == 1) return first;
    if (rest.isEmpty() || pages + otherPages != allPages) return {};
    std::string error;
    const std::string merged = CPdfPageMerger::Interleave(
        {std::string_view(first.constData(), std::size_t(first.size())), std::string_view(rest.constData(), std::size_t(rest.size()))},
        error);
    if (merged.empty()) return {};
    return QByteArray(merged.data(), static_cast<qsizetype>(merged.size()));
}

QByteArray CDrawingExporter::RenderDrawing()
{
    // Writing the document marks it saved; an export is not a save.
    CUMLEntityContainer& container = m_doc.GetContainer();
    const bool modified = container.IsModified();
    CMemoryOutputArchive archive;
    m_doc.Store(archive);
    container.SetModified(modified);
    const std::string& bytes = archive.Bytes();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// ---- The command line ---------------------------------------------------------------------------

bool CDrawingExporter::PrepareCommandLine(int argc, char** argv)
{
    bool exporting = false;
    bool platformChosen = std::getenv("QT_QPA_PLATFORM") && *std::getenv("QT_QPA_PLATFORM");
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") break;
        if (argument == "--export" || argument.rfind("--export=", 0) == 0) exporting = true;
        if (argument == "-platform" || argument == "--platform") platformChosen = true;
    }
    if (!exporting) return false;
    if (!platformChosen) qputenv("QT_QPA_PLATFORM", "offscreen");
    CConsoleShell::QuietenQt();
    return true;
}

const char* CDrawingExporter::Usage() { return UsageText().c_str(); }

void CDrawingExporter::UseStoredLinkSettings(const CProfileStore& profile)
{
    SetCurrentLinkColor(static_cast<COLORREF>(profile.GetInt("Link", "Color", static_cast<int>(kDefaultLinkColor))));
    SetCurrentLinkWidth(profile.GetInt("Link", "Width", kDefaultLinkWidth));
}

int CDrawingExporter::RunCommandLine(const QStringList& arguments, std::ostream& errors)
{
    auto usageError = [&errors](std::string reason) {
        if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z') reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
        errors << "Potflow: " << reason << ". " << UsageText() << std::endl;
        return 2;
    };

    const CCommandLineInfo commandLine = CCommandLineInfo::Parse(arguments);
    if (commandLine.m_action == CCommandLineInfo::Action::Error) return usageError(ToStdString(commandLine.m_error));
    if (commandLine.m_action != CCommandLineInfo::Action::Export) return usageError("the file to write is missing");
    for (const char* handOption : {"hand", "units", "anonymise", "fold-runs", "layout", "width", "format", "list"})
        if (commandLine.IsSet(handOption))
            return usageError(std::string("the option --") + handOption + " is for hand histories");
    const QString output = commandLine.Values("export").value(0);
    const QString input = commandLine.m_fileNames.value(0);
    const bool haveZoom = commandLine.IsSet("zoom");
    const QString zoomText = commandLine.Values("zoom").value(0);

    const std::string outPath = ToStdString(output);
    if (FormatOf(outPath) == Format::Unknown)
        return usageError("cannot export to " + Quoted(outPath) + ": the file name must end in " + DrawingEndings());
    double zoom = 1.0;
    if (haveZoom) {
        bool ok = false;
        zoom = zoomText.toDouble(&ok);
        if (!ok || !(zoom >= kMinZoom && zoom <= kMaxZoom)) return usageError(ZoomRangeText());
    }

    CConsoleShell shell(errors);
    CShell* previous = SetShell(&shell);
    int exitCode = 0;
    {
        CMeasuringScreen screen;
        CPotflowDoc doc;
        std::string error;
        int skipped = 0;
        const std::string inPath = ToStdString(input);
        if (!LoadDrawing(inPath, doc, error, &skipped)) {
            errors << "Potflow: " << OneLine(error) << std::endl;
            exitCode = 1;
        } else {
            if (skipped > 0)
                errors << "Potflow: " << CPotflowDoc::SkippedLinesText(inPath, skipped, doc.GetLostLineCount())
                       << std::endl;
            // The export is written, but of a drawing with lines missing: a script must see that.
            if (doc.GetLostLineCount() > 0) exitCode = 1;
            CDrawingExporter exporter(doc);
            if (!exporter.Export(outPath, zoom, error)) {
                errors << "Potflow: " << OneLine(error) << std::endl;
                exitCode = 1;
            }
        }
    }
    SetShell(previous);
    return exitCode;
}

// ---- The menu command ---------------------------------------------------------------------------

bool CDrawingExporter::OnFileExportWebPage(CPotflowDoc& doc)
{
    // Offered beside the drawing, with its name.
    const QString drawing = ToQString(doc.GetPathName().empty() ? doc.GetTitle() : doc.GetPathName());
    const QFileInfo info(drawing);
    QString initial = info.completeBaseName().isEmpty() ? QString("drawing") : info.completeBaseName();
    initial += ".html";
    if (!doc.GetPathName().empty()) initial = info.dir().filePath(initial);

    std::string chosen;
    const CFileFilters webPage{{"Web Page (*.html)", {"*.html"}}};
    if (!Shell().PickSaveFile("Export as Web Page", ToStdString(initial), webPage, chosen) ||
        chosen.empty())
        return false;
    if (QFileInfo(ToQString(chosen)).suffix().isEmpty()) chosen += ".html";

    std::string error;
    if (!WriteWebPage(doc.GetContainer(), chosen, error)) {
        CMainFrame::ShowInOutput("The web page could not be written to " +
                                 ToStdString(QDir::toNativeSeparators(ToQString(chosen))) + ": " + error);
        Shell().MessageBox("The web page could not be written.\n\n" + error, kCaption, MessageIcon::Error,
                           MessageButtons::Ok);
        return false;
    }
    return true;
}

} // namespace potflow
