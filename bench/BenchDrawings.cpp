#include "BenchDrawings.h"

#include "domain/EntityFactory.h"
#include "domain/UMLEntityContainer.h"
#include "platform/Archive.h"
#include "platform/Text.h"

#include <memory>

namespace potflow::bench {

namespace {

constexpr int kLeft = 40;
constexpr int kTop = 40;
constexpr int kWidth = 176;
constexpr int kHeight = 64;
constexpr int kPitch = 240;

std::string Edges(int left, int top, int right, int bottom)
{
    return FormatFixed(left) + "," + FormatFixed(top) + "," + FormatFixed(right) + "," + FormatFixed(bottom);
}

std::string Segment(int left, int top, int right, int bottom, int name, int start, int end, int startSide,
                    int endSide, int startOffset, int endOffset)
{
    return "uml_line:" + Edges(left, top, right, bottom) + ",," + std::to_string(name) + ",0,,," +
           std::to_string(start) + "," + std::to_string(end) + "," + std::to_string(startSide) + "," +
           std::to_string(endSide) + ",0,Arial,16777215,,," + std::to_string(startOffset) + "," +
           std::to_string(endOffset) + ",,,2,0;";
}

} // namespace

std::vector<std::string> RowOfBoxes(int boxes, bool ring)
{
    std::vector<std::string> lines{"paper:1920,1056,0;"};
    static const char* const streets[] = {"PREFLOP", "FLOP", "TURN", "RIVER"};
    for (int i = 0; i < boxes; ++i) {
        const int left = kLeft + i * kPitch;
        lines.push_back("uml_element:" + Edges(left, kTop, left + kWidth, kTop + kHeight) + "," + streets[i % 4] +
                        "," + std::to_string(i + 1) +
                        ",0,,Arial,9109436,,,0,1,1,0|0|Cards|Ah Kd 3c||||,0|0|Pot|6bb|||0|0||,,0;");
    }
    int name = boxes + 1;
    const int middle = kTop + kHeight / 2;
    for (int i = 0; i + 1 < boxes; ++i) {
        const int from = kLeft + i * kPitch + kWidth;
        lines.push_back(Segment(from, middle, from + kPitch - kWidth, middle, name++, i + 1, i + 2, 2, 1,
                                kHeight / 2, kHeight / 2));
    }
    if (ring && boxes > 1) {
        const int lastX = kLeft + (boxes - 1) * kPitch + kWidth / 2;
        const int firstX = kLeft + kWidth / 2;
        const int bottom = kTop + kHeight;
        const int below = bottom + 80;
        const int first = name;
        lines.push_back(Segment(lastX, bottom, lastX, below, first, boxes, first + 1, 8, 16, kWidth / 2, 0));
        lines.push_back(Segment(lastX, below, firstX, below, first + 1, first, first + 2, 32, 16, 0, 0));
        lines.push_back(Segment(firstX, below, firstX, bottom, first + 2, first + 1, 1, 32, 8, 0, kWidth / 2));
    }
    return lines;
}

std::string AsFileBytes(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return Utf8ToUtf16LE(text);
}

void Open(CUMLEntityContainer& drawing, const std::string& bytes)
{
    drawing.RemoveAll();
    drawing.ClearUndo();
    CMemoryInputArchive archive(bytes);
    std::string line;
    while (archive.ReadString(line)) {
        if (drawing.FromString(line)) continue;
        if (std::unique_ptr<CUMLEntity> entity = CreateEntityFromLine(line)) drawing.Add(std::move(entity));
    }
    drawing.SetModified(false);
}

} // namespace potflow::bench
