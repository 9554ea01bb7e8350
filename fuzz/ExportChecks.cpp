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
#include "qt/QtText.h"
#include "umlmodel/EntityTypes.h"

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <QXmlStreamReader>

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
const std::set<QString> kSvgAttributes = {
    "width", "height", "viewBox", "version", "baseProfile", "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r",
    "rx", "ry", "d", "points", "fill", "fill-opacity", "fill-rule", "stroke", "stroke-opacity", "stroke-width",
    "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset",
    "vector-effect", "transform", "font-family", "font-size", "font-weight", "font-style", "space", "href",
    "preserveAspectRatio", "id", "gradientUnits", "offset", "stop-color", "stop-opacity", "fx", "fy",
    "spreadMethod",
};

// What the page builder writes.
const std::set<std::string> kPageTags = {"html", "head", "title", "meta", "body", "div", "br", "b", "i", "u"};
const std::set<std::string> kPageAttributes = {"style", "name", "content", "http-equiv"};

class CExportShell : public CQtShell {
public:
    // Nobody answers; a message counts as cancelled.
    int MessageBox(const std::string&, const std::string&, MessageIcon, MessageButtons buttons) override
    {
        return buttons == MessageButtons::YesNo ? IDNO : IDCANCEL;
    }
};

struct CExportWorld {
    CExportShell shell;
    std::unique_ptr<QWidget> window;
};

CExportWorld& World()
{
    static CExportWorld world;
    return world;
}

std::string Shorten(const std::string& text)
{
    return text.size() > 300 ? text.substr(0, 300) + "..." : text;
}

// The drawing as the exporter reads a file: every line offered, the paper the view gives it.
void Open(CPotflowDoc& doc, std::string_view bytes)
{
    ResetUniqueNamesForTests();
    ResetGroupCounterForTests();
    ResetLinkSettingsForTests();
    CMemoryInputArchive archive{std::string(bytes)};
    doc.Load(archive);
    doc.SetTitle(kHostileTitle);
    CUMLEntityContainer& container = doc.GetContainer();
    const CSize paper = container.GetVirtualSize();
    container.SetVirtualSize(CSize(std::max(CPotflowView::kPaperWidthInches * CDrawingExporter::kScreenDpi, paper.cx),
                                   std::max(CPotflowView::kPaperHeightInches * CDrawingExporter::kScreenDpi, paper.cy)));
}

std::string CheckPageLine(const std::string& line)
{
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '>') return "a '>' outside a tag: " + Shorten(line.substr(i > 40 ? i - 40 : 0));
        if (line[i] != '<') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        if (j < line.size() && line[j] == '/') ++j;
        const std::size_t nameStart = j;
        while (j < line.size() && std::isalnum(static_cast<unsigned char>(line[j]))) ++j;
        const std::string tag = line.substr(nameStart, j - nameStart);
        if (kPageTags.count(tag) == 0) return "a tag the page does not write: " + Shorten(line.substr(i));
        for (;;) {
            while (j < line.size() && line[j] == ' ') ++j;
            if (j >= line.size()) return "a tag that does not end: " + Shorten(line.substr(i));
            if (line[j] == '>') break;
            const std::size_t attributeStart = j;
            while (j < line.size() && (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '-')) ++j;
            const std::string attribute = line.substr(attributeStart, j - attributeStart);
            if (kPageAttributes.count(attribute) == 0 || j + 1 >= line.size() || line[j] != '=' ||
                (line[j + 1] != '\'' && line[j + 1] != '"'))
                return "an attribute the page does not write: " + Shorten(line.substr(attributeStart));
            const char quote = line[j + 1];
            const std::size_t valueStart = j + 2;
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
    if (svg != generated) {
        qsizetype at = 0;
        while (at < svg.size() && at < generated.size() && svg[at] == generated[at]) ++at;
        return "the SVG differs from the generator's from byte " + std::to_string(at) + ": " +
               Shorten(svg.mid(std::max<qsizetype>(0, at - 40), 120).toStdString()) + " instead of " +
               Shorten(generated.mid(std::max<qsizetype>(0, at - 40), 120).toStdString());
    }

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
            if (inTitle) title += xml.text();
            break;
        case QXmlStreamReader::EndElement: inTitle = false; break;
        default: break;
        }
    }
    if (xml.hasError())
        return "the SVG is not well-formed XML: " + ToStdString(xml.errorString()) + " at line " +
               std::to_string(xml.lineNumber());
    if (titles != 1) return "the SVG has " + std::to_string(titles) + " titles";
    if (ToStdString(title) != kHostileTitle) return "the SVG's title is " + Shorten(ToStdString(title));
    return "";
}

std::string CheckWebPageExport(std::string_view bytes)
{
    CPotflowDoc doc;
    Open(doc, bytes);
    CStringArray lines;
    BuildWebPage(doc.GetContainer(), lines);
    for (const std::string& line : lines)
        if (std::string fault = CheckPageLine(line); !fault.empty()) return fault;
    return "";
}

} // namespace potflow::fuzz
