#include "domain/WebPageBuilder.h"

#include "domain/HtmlText.h"
#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace potflow {

namespace {

constexpr const char* kLeftRightJog =
    "<div style='position:absolute;left:%i;top:%i;width:16;height:8;background-image:url(\"images/lrjog.gif\");"
    "background-repeat:no-repeat;);'>&nbsp;&nbsp;&nbsp;&nbsp;</div>";
constexpr const char* kUpDownJog =
    "<div style='position:absolute;left:%i;top:%i;width:8;height:16;background-image:url(\"images/udjog.gif\");"
    "background-repeat:no-repeat;);'>&nbsp;</div>";

// Clamped to the int range first: an edge read from a damaged file may lie far beyond it.
int Round(double value)
{
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value + 0.5, -2147483648.0, 2147483647.0));
}

// The lines of a template file from the first of the program's data folders that holds one it can
// read; false when there is none.
bool ReadTemplateFile(const char* name, CStringArray& lines)
{
    for (const std::string& folder : Shell().GetDataFolders()) {
        if (folder.empty()) continue;
        CTextFile file;
        CStringArray read;
        std::string path = folder + "/" + name;
        if (!file.ReadTextFile(path, read)) continue;
        lines = std::move(read);
        return true;
    }
    return false;
}

std::string PackageOf(const CDiagramEntity& entity)
{
    const auto* domainEntity = dynamic_cast<const CUMLEntity*>(&entity);
    return domainEntity ? domainEntity->GetPackage() : std::string();
}

bool Between(double value, double a, double b) { return std::min(a, b) < value && value < std::max(a, b); }

// The page's title: the project name when the drawing has one, else the first label's text (an
// imported hand's heading), else the program's name, so that no page goes untitled.
std::string PageTitle(const CUMLEntityContainer& container)
{
    const std::string project = container.GetCodeGenerationText(0);
    if (!project.empty()) return project;
    for (int i = 0; const CDiagramEntity* e = container.GetAt(i); ++i)
        if (e->GetType() == "uml_label" && !e->GetTitle().empty()) return e->GetTitle();
    return "Potflow";
}

} // namespace

void BuildWebPage(const CUMLEntityContainer& container, CStringArray& lines)
{
    const std::string package = container.GetPackage();
    const int count = container.GetSize();

    CStringArray header;
    if (ReadTemplateFile(kHtmlHeaderFile, header)) {
        lines.insert(lines.end(), header.begin(), header.end());
    } else {
        // The page is written in UTF-8 and says so.
        lines.push_back("<html>");
        lines.push_back("<head>");
        lines.push_back(Format("<title>%s</title>", HtmlEscapeChars(PageTitle(container))));
        lines.push_back("<meta name=\"generator\" content=\"Potflow\">");
        lines.push_back("<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">");
        lines.push_back("</head>");
        lines.push_back("<body>");
    }

    // Entities of other packages come back as the placeholder at 0, which counts too.
    int lo = 100, hi = 0;
    for (int i = 0; i < count; ++i) {
        const CDiagramEntity* e = container.GetAt(i);
        if (!e) continue;
        const int t = Round(e->GetTop()), b = Round(e->GetBottom());
        hi = std::max({hi, t, b});
        lo = std::min({lo, t, b});
    }
    // In 64 bits, clamped: edges near the integer limits overflow the sum in int.
    lines.push_back(Format("<div style='position:relative;height:%i;'>", CRect::Clamp32(int64_t{lo} + hi)));

    // Segments first, so that the boxes cover the ends of the lines that meet them.
    std::vector<const CUMLLineSegment*> segments(count, nullptr);
    for (int i = 0; i < count; ++i) {
        const CDiagramEntity* e = container.GetAt(i);
        segments[i] = dynamic_cast<const CUMLLineSegment*>(e);
        if (segments[i] && segments[i]->GetPackage() == package) lines.push_back(segments[i]->Export(EXPORT_HTML));
    }
    for (int i = 0; i < count; ++i) {
        const CDiagramEntity* e = container.GetAt(i);
        if (e && !segments[i] && PackageOf(*e) == package) lines.push_back(e->Export(EXPORT_HTML));
    }

    // A jog where two segments cross, over the later one, in the order of the earlier one and then
    // of the later one; the earlier one is of the level shown. A horizontal segment crosses the
    // segments of other directions whose column lies strictly inside it: they are found among
    // those segments ordered by column, so that the drawing is not walked once per segment.
    std::vector<int> columns;
    for (int i = 0; i < count; ++i)
        // A column that is not a number lies inside nothing.
        if (segments[i] && !segments[i]->IsHorizontal() && !std::isnan(segments[i]->GetLeft())) columns.push_back(i);
    std::stable_sort(columns.begin(), columns.end(),
                     [&segments](int a, int b) { return segments[a]->GetLeft() < segments[b]->GetLeft(); });
    std::vector<std::pair<int, int>> crossings;
    for (int h = 0; h < count; ++h) {
        const CUMLLineSegment* horizontal = segments[h];
        if (!horizontal || !horizontal->IsHorizontal()) continue;
        const double from = std::min(horizontal->GetLeft(), horizontal->GetRight());
        const double to = std::max(horizontal->GetLeft(), horizontal->GetRight());
        const double y = horizontal->GetTop();
        auto it = std::upper_bound(columns.begin(), columns.end(), from,
                                   [&segments](double value, int v) { return value < segments[v]->GetLeft(); });
        for (; it != columns.end() && segments[*it]->GetLeft() < to; ++it) {
            const CUMLLineSegment* vertical = segments[*it];
            if (!Between(y, vertical->GetTop(), vertical->GetBottom())) continue;
            const int earlier = std::min(h, *it);
            if (segments[earlier]->GetPackage() == package) crossings.emplace_back(earlier, std::max(h, *it));
        }
    }
    std::sort(crossings.begin(), crossings.end());
    for (const auto& [earlier, later] : crossings) {
        const CUMLLineSegment* horizontal = segments[earlier]->IsHorizontal() ? segments[earlier] : segments[later];
        const CUMLLineSegment* vertical = horizontal == segments[earlier] ? segments[later] : segments[earlier];
        const int x = Round(vertical->GetLeft() - 7), y = Round(horizontal->GetTop() - 7);
        // Over a later vertical segment the jog goes up and down, over a later horizontal one left and right.
        lines.push_back(Format(segments[earlier]->IsHorizontal() ? kUpDownJog : kLeftRightJog, x, y));
    }

    lines.push_back("</div>");

    CStringArray footer;
    if (ReadTemplateFile(kHtmlFooterFile, footer)) {
        lines.insert(lines.end(), footer.begin(), footer.end());
    } else {
        lines.push_back("</body>");
        lines.push_back("</html>");
    }
}

} // namespace potflow
