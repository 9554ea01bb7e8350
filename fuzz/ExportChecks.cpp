/*
 * Turns arbitrary bytes into a drawing, runs the program's exporters on it and reports the first
 * property that fails as text, or "" when none does. Each check builds its own document through
 * Open, so the input, the hostile title and the paper size are set up alike for SVG, PDF and web
 * page. The SVG is compared as pixels and then parsed, the PDF is rendered twice and compared page
 * by page, and the web page is scanned line by line. The shell, its window and the surface's
 * shaping switch outlive a single check. PrepareExportChecks must therefore run before the checks,
 * and the PDF check must put the switch back.
 */
#include "fuzz/ExportChecks.h"

#include "app/DrawingExporter.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "diagram/GroupCounter.h"
#include "domain/LinkSettings.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UniqueNames.h"
#include "domain/WebPageBuilder.h"
#include "platform/Archive.h"
#include "qt/QtShell.h"
#include "qt/QtSurface.h"
#include "qt/QtText.h"
#include "umlmodel/EntityTypes.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QSvgRenderer>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace potflow::fuzz {

namespace {

// The file name every checked drawing has: each character XML and HTML reserve, and a blank.
constexpr const char kHostileTitle[] = "AK vs QQ & JJ \"<script>\" 'x'.pfl";

// What Qt's SVG generator writes, and nothing else.
const std::set<QString> kSvgElements = {
    "svg",  "title", "desc",    "defs",     "g",              "path",           "rect", "polyline",
    "polygon", "ellipse", "circle", "line", "text", "image", "linearGradient", "radialGradient", "stop",
};
// These are local names, without a namespace prefix, because the check looks up attribute.name():
// xlink:href is found as "href" and xml:space as "space". Namespace declarations need no entry, as
// the XML reader does not list them among the attributes.
const std::set<QString> kSvgAttributes = {
    "width", "height", "viewBox", "version", "baseProfile", "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r",
    "rx", "ry", "d", "points", "fill", "fill-opacity", "fill-rule", "stroke", "stroke-opacity", "stroke-width",
    "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset",
    "vector-effect", "transform", "font-family", "font-size", "font-weight", "font-style", "space", "href",
    "preserveAspectRatio", "id", "gradientUnits", "offset", "stop-color", "stop-opacity", "fx", "fy",
    "spreadMethod",
};

// The most pages of a PDF the check prints.
constexpr long long kMostPagesChecked = 64;

// What the page builder writes.
const std::set<std::string> kPageTags = {"html", "head", "title", "meta", "body", "div", "br", "b", "i", "u", "span"};
const std::set<std::string> kPageAttributes = {"style", "name", "content", "http-equiv"};

class CExportShell : public CQtShell {
public:
    // Nobody answers; a message counts as cancelled.
    int MessageBox(const std::string&, const std::string&, MessageIcon, MessageButtons buttons) override
    {
        // A yes/no box has no Cancel button, so No is the answer that stands for declining there.
        return buttons == MessageButtons::YesNo ? IDNO : IDCANCEL;
    }
};

// Members are destroyed in reverse order, so the window goes before the shell that was given a
// bare pointer to it.
struct CExportWorld {
    CExportShell shell;
    std::unique_ptr<QWidget> window;
};

CExportWorld& World()
{
    // Built on the first call. When StartExportTarget makes that call, its static QApplication is
    // already complete and is therefore destroyed after this world and its widget.
    static CExportWorld world;
    return world;
}

// Borrows the bytes without copying, so the array must outlive every use of the view.
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

std::string Shorten(const std::string& text)
{
    return text.size() > 300 ? text.substr(0, 300) + "..." : text;
}

// Where two documents part: the byte, and what each holds round it.
// Where the pictures two SVG documents draw part, drawn at most 1,000 pixels on a side; "" when
// they are the same pixels.
std::string PictureDivergence(const QByteArray& written, const QByteArray& expected)
{
    QSvgRenderer writtenRenderer(written), expectedRenderer(expected);
    if (!writtenRenderer.isValid()) return "(the document does not read)";
    // Both pictures are drawn into images of one size, so a difference in size has to be reported
    // here; scaling would hide it.
    if (writtenRenderer.defaultSize() != expectedRenderer.defaultSize()) return "(the sizes differ)";
    const QSize full = expectedRenderer.defaultSize();
    // Only ever shrinks: 4000 x 2000 gives 0.25 and an image of 1000 x 500, while 300 x 200 stays
    // at 1. The 1 in the list keeps an empty size from dividing by zero.
    const double scale = std::min(1.0, 1000.0 / std::max({1, full.width(), full.height()}));
    // A very flat drawing would round to nothing on its short side: 5000 x 1 scales to 1000 x 0.2,
    // so the height is lifted back to 1.
    const QSize size = (QSizeF(full) * scale).toSize().expandedTo(QSize(1, 1));
    QImage images[2] = {QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    QSvgRenderer* renderers[2] = {&writtenRenderer, &expectedRenderer};
    for (int i = 0; i < 2; ++i) {
        // A new QImage holds undefined pixels. Without the fill, places neither document paints
        // could differ by chance.
        images[i].fill(Qt::white);
        QPainter painter(&images[i]);
        renderers[i]->render(&painter);
    }
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (images[0].pixel(x, y) != images[1].pixel(x, y))
                return "at pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

std::string Divergence(std::string_view a, std::string_view b)
{
    // Ends at the first differing byte, or at the length of the shorter text when it is the
    // beginning of the longer one.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The excerpts start up to 40 bytes before the difference for context: one at byte 100 shows
    // bytes 60 to 179 of each text.
    const std::size_t from = at > 40 ? at - 40 : 0;
    return "from byte " + std::to_string(at) + ": " + Shorten(std::string(a.substr(std::min(from, a.size()), 120))) +
           " instead of " + Shorten(std::string(b.substr(std::min(from, b.size()), 120)));
}

// The drawing as the exporter reads a file: every line offered, the paper the view gives it.
void Open(CPotflowDoc& doc, std::string_view bytes)
{
    // Clears state kept between drawings, so that a result depends on these bytes and not on the
    // inputs checked before them.
    ResetUniqueNamesForTests();
    ResetGroupCounterForTests();
    ResetLinkSettingsForTests();
    CMemoryInputArchive archive{std::string(bytes)};
    doc.Load(archive);
    doc.SetTitle(kHostileTitle);
    CUMLEntityContainer& container = doc.GetContainer();
    const CSize paper = container.GetVirtualSize();
    // Width and height are settled separately, each the larger of the view's paper and the file's,
    // so the paper can grow here but not shrink.
    container.SetVirtualSize(CSize(std::max(CPotflowView::kPaperWidthInches * CDrawingExporter::kScreenDpi, paper.cx),
                                   std::max(CPotflowView::kPaperHeightInches * CDrawingExporter::kScreenDpi, paper.cy)));
}

// Scans one line with no state carried over, so a tag must begin and end on the same line. For
// <div style='x'> the name ends at 4, the attribute runs from 5 to 10, its value is the single
// character at 12, and the scan goes on at 15, after the '>'.
std::string CheckPageLine(const std::string& line)
{
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '>') return "a '>' outside a tag: " + Shorten(line.substr(i > 40 ? i - 40 : 0));
        if (line[i] != '<') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // A closing tag goes through the same name and attribute steps as an opening one.
        if (j < line.size() && line[j] == '/') ++j;
        const std::size_t nameStart = j;
        while (j < line.size() && std::isalnum(static_cast<unsigned char>(line[j]))) ++j;
        const std::string tag = line.substr(nameStart, j - nameStart);
        // Also catches a '<' with no name after it, since the empty name is not in the set. Names
        // are compared with their case.
        if (kPageTags.count(tag) == 0) return "a tag the page does not write: " + Shorten(line.substr(i));
        for (;;) {
            while (j < line.size() && line[j] == ' ') ++j;
            if (j >= line.size()) return "a tag that does not end: " + Shorten(line.substr(i));
            if (line[j] == '>') break;
            const std::size_t attributeStart = j;
            while (j < line.size() && (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '-')) ++j;
            const std::string attribute = line.substr(attributeStart, j - attributeStart);
            // The length test stands before the reads of line[j] and line[j + 1], which keeps both
            // inside the line. A self-closing slash, as in <br/>, ends up here too, as an empty
            // attribute name.
            if (kPageAttributes.count(attribute) == 0 || j + 1 >= line.size() || line[j] != '=' ||
                (line[j + 1] != '\'' && line[j + 1] != '"'))
                return "an attribute the page does not write: " + Shorten(line.substr(attributeStart));
            const char quote = line[j + 1];
            const std::size_t valueStart = j + 2;
            // The value ends at the next quote of the kind that opened it. If a text put such a
            // quote in unescaped, what follows it is read as further attributes and fails unless
            // it has their exact form.
            const std::size_t valueEnd = line.find(quote, valueStart);
            if (valueEnd == std::string::npos) return "an attribute value that does not end: " + Shorten(line.substr(i));
            const std::string value = line.substr(valueStart, valueEnd - valueStart);
            if (value.find_first_of("<>") != std::string::npos)
                return "a '<' or '>' inside an attribute: " + Shorten(value);
            j = valueEnd + 1;
        }
        i = j + 1;
    }
    return "";
}

} // namespace

void PrepareExportChecks()
{
    InstallEntityTypes();
    CExportWorld& world = World();
    // The window is made once and kept; a later call only installs the types and the shell again.
    if (!world.window) {
        world.window = std::make_unique<QWidget>();
        world.shell.SetMainWindow(world.window.get());
    }
    SetShell(&world.shell);
}

std::string CheckSvgExport(std::string_view bytes)
{
    CPotflowDoc doc;
    Open(doc, bytes);
    CDrawingExporter exporter(doc);
    const QByteArray svg = exporter.RenderSvg(1.0);
    if (svg.isEmpty()) return "the SVG picture could not be made";
    const QByteArray generated = exporter.RenderSvgWithGenerator(1.0);
    if (const std::string where = PictureDivergence(svg, generated); !where.empty())
        return "the SVG draws another picture than the generator's " + where;

    // If the title were written unescaped, its <script> would arrive here as an element of its own
    // and fail the element list.
    QXmlStreamReader xml(svg);
    int titles = 0;
    bool inTitle = false;
    QString title;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (kSvgElements.count(xml.name().toString()) == 0)
                return "an element the SVG generator does not write: <" + ToStdString(xml.name().toString()) + ">";
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (kSvgAttributes.count(attribute.name().toString()) == 0)
                    return "an attribute the SVG generator does not write: " +
                           ToStdString(attribute.qualifiedName().toString()) + " in <" +
                           ToStdString(xml.name().toString()) + ">";
            inTitle = xml.name() == QLatin1String("title");
            if (inTitle) ++titles;
            break;
        case QXmlStreamReader::Characters:
            // The reader may hand over one text in several pieces, so they are joined; entities
            // are already decoded, which lets the result be compared with the plain title.
            if (inTitle) title += xml.text();
            break;
        case QXmlStreamReader::EndElement: inTitle = false; break;
        default: break;
        }
    }
    // A syntax error also ends the loop above, so it has to be asked for afterwards.
    if (xml.hasError())
        return "the SVG is not well-formed XML: " + ToStdString(xml.errorString()) + " at line " +
               std::to_string(xml.lineNumber());
    if (titles != 1) return "the SVG has " + std::to_string(titles) + " titles";
    if (ToStdString(title) != kHostileTitle) return "the SVG's title is " + Shorten(ToStdString(title));
    return "";
}

// Searches for the exact spelling and spacing of the keys instead of parsing PDF in general. One
// page that cannot be followed makes the whole result empty, so a caller never gets a partial
// list. The returned strings are copies and do not depend on the input.
std::vector<std::string> PdfPageContents(std::string_view pdf)
{
    const QByteArray bytes = QByteArray::fromRawData(pdf.data(), qsizetype(pdf.size()));
    // An object's text from "N 0 obj" on.
    auto object = [&bytes](const QByteArray& number) { return bytes.indexOf("\n" + number + " 0 obj"); };
    // The pages in their order: the kids of the page tree (a merged document lists its pages in
    // another order than its objects).
    const qsizetype tree = bytes.indexOf("/Type /Pages");
    const qsizetype kids = tree < 0 ? -1 : bytes.indexOf("/Kids", tree);
    const qsizetype end = kids < 0 ? -1 : bytes.indexOf("]", kids);
    if (end < 0) return {};
    std::vector<std::string> contents;
    const QRegularExpression reference("(\\d+) 0 R");
    const QRegularExpression contentsKey("/Contents (\\d+) 0 R");
    // References are followed in the order of the array: [4 0 R 9 0 R] gives the content of object
    // 4 and then of object 9.
    for (auto it = reference.globalMatch(QString::fromLatin1(bytes.mid(kids, end - kids))); it.hasNext();) {
        const qsizetype pageAt = object(it.next().captured(1).toLatin1());
        if (pageAt < 0) return {};
        const qsizetype pageEnd = bytes.indexOf("endobj", pageAt);
        const QRegularExpressionMatch found = contentsKey.match(QString::fromLatin1(bytes.mid(pageAt, pageEnd - pageAt)));
        if (!found.hasMatch()) return {};
        qsizetype at = object(found.captured(1).toLatin1());
        if (at < 0) return {};
        at = bytes.indexOf("stream\n", at);
        const qsizetype streamEnd = bytes.indexOf("endstream", at);
        if (at < 0 || streamEnd < 0) return {};
        // qUncompress wants the length first; a generous one, it grows as needed.
        QByteArray zlib(4, '\0');
        qToBigEndian<quint32>(1u << 20, zlib.data());
        // The 7 skips "stream" and its line break, so the data begins with the first compressed
        // byte.
        zlib += bytes.mid(at + 7, streamEnd - at - 7);
        // Data that does not decompress gives an empty page, which CheckPdfExport reports as a
        // page without content.
        const QByteArray page = qUncompress(zlib);
        contents.emplace_back(page.constData(), std::size_t(page.size()));
    }
    return contents;
}

std::string CheckPdfExport(std::string_view bytes)
{
    CPotflowDoc doc;
    Open(doc, bytes);
    // Texts are drawn alike on a few pages as on thousands (of a drawing spread far by a damaged
    // file), which would only take long to print twice and read back.
    if (CDrawingExporter(doc).GetPdfLayout().GetPagesNeeded() > kMostPagesChecked) return "";
    // The switch is static and would carry over into later checks, so the destructor turns it off
    // on every way out, the early returns included.
    struct CShaping {
        ~CShaping() { CQtSurface::SetShapeEveryText(false); }
    } shaping;
    CQtSurface::SetShapeEveryText(false);
    std::string why;
    const QByteArray pdf = CDrawingExporter(doc).RenderPdf(&why);
    // A drawing spread over more pages than a print may have is refused, with its reason.
    if (pdf.isEmpty()) return why.empty() ? "the PDF could not be made, and no reason was given" : "";
    const std::vector<std::string> once = PdfPageContents(View(pdf));
    if (once.empty()) return "the PDF has no pages that can be read";
    for (const std::string& page : once)
        if (page.empty()) return "a page of the PDF has no content";
    CQtSurface::SetShapeEveryText(true);
    // The temporary PDF lives until the end of this statement, long enough for the page contents
    // to be copied out. If this second print fails, the list is empty and the page counts below
    // differ.
    const std::vector<std::string> every = PdfPageContents(View(CDrawingExporter(doc).RenderPdf()));
    if (every.size() != once.size()) return "the PDF has another number of pages when every text is shaped";
    for (std::size_t page = 0; page < once.size(); ++page)
        if (once[page] != every[page])
            return "page " + std::to_string(page + 1) + " differs with every text shaped, " +
                   Divergence(once[page], every[page]);
    return "";
}

std::string CheckWebPageExport(std::string_view bytes)
{
    CPotflowDoc doc;
    Open(doc, bytes);
    CStringArray lines;
    BuildWebPage(doc.GetContainer(), lines);
    // Stops at the first line with a fault; a page without lines passes.
    for (const std::string& line : lines)
        if (std::string fault = CheckPageLine(line); !fault.empty()) return fault;
    return "";
}

} // namespace potflow::fuzz
