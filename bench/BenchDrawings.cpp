/*
 * Builds drawings as text, one entity per line, then encodes and loads them, so a benchmark
 * measures the same path a real file takes. The generators compute positions and hand out numeric
 * names as they go, and links refer to boxes and to each other by those names. A name must
 * therefore be settled before any line that mentions it is written. The lines then pass through
 * AsFileBytes, and its bytes go to Open.
 */
#include "BenchDrawings.h"

#include "domain/EntityFactory.h"
#include "domain/UMLEntityContainer.h"
#include "platform/Archive.h"
#include "platform/Text.h"

#include <algorithm>
#include <memory>

namespace potflow::bench {

namespace {

// The editor drag benchmark repeats these numbers: it presses at (128, 72), the middle of the
// first box (40 + 176 / 2, 40 + 64 / 2), and sizes its paper by 240 a box. Change them together.
constexpr int kLeft = 40;
constexpr int kTop = 40;
constexpr int kWidth = 176;
constexpr int kHeight = 64;
constexpr int kPitch = 240;

std::string Edges(int left, int top, int right, int bottom)
{
    return FormatFixed(left) + "," + FormatFixed(top) + "," + FormatFixed(right) + "," + FormatFixed(bottom);
}

// The edges are a start point and an end point, not a sorted rectangle, so left may exceed right
// and top may exceed bottom. start and end name a box or a neighbouring segment. The callers pass
// side 1, 2 or 8 for a box's left, right or bottom, and where two segments meet, 16 at the end of
// one and 32 at the start of the next.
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
    // Boxes go in before links because the drag benchmark takes entity i to be box i + 1 for the
    // first half of its walk and finds the last box at boxes - 1.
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
    // A single box has no other box to return to. With 4 boxes the straight links are 5 to 7 and
    // the bent one is 8, 9 and 10, giving 2 * boxes + 2 = 10 entities, the total the open
    // benchmark checks.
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

std::vector<std::string> HandBook(int hands, int columns)
{
    const int shownColumns = std::min(columns, hands);
    // Rounds up, so a part-filled last row still gets paper: 25 hands in 10 columns make 3 rows.
    // columns must not be zero.
    const int rows = (hands + columns - 1) / columns;
    std::vector<std::string> lines{"paper:" + std::to_string(shownColumns * 1000 + 32) + "," +
                                   std::to_string(rows * 260 + 32) + ",0;"};
    int name = 0;
    struct Box {
        int name, left, top, right, bottom;
    };
    for (int h = 0; h < hands; ++h) {
        const int ox = (h % columns) * 1000 + 16;
        const int oy = (h / columns) * 260 + 16;
        std::vector<Box> boxes;
        static const char* const kinds[] = {"player", "PREFLOP", "RAISE", "CALL", "FLOP"};
        for (int i = 0; i < 5; ++i) {
            const int l = ox + i * 180, t = oy + (i % 2) * 96;
            const int n = ++name;
            const std::string kind = kinds[i];
            if (kind == "player") {
                lines.push_back("uml_player:" + Edges(l, t, l + 104, t + 96) + ",PLAYER," + std::to_string(n) +
                                ",0,,Arial,16777215,,,0,1,3,0|0|Name|Hero" + std::to_string(h) +
                                "||||,0|0|Position|BTN|||0|0||,0|0|Stack|100|||0|0||,0|0|Range|AA\\commaKK|||0|0||;");
                boxes.push_back({n, l, t, l + 104, t + 96});
            } else if (kind == "PREFLOP" || kind == "FLOP") {
                lines.push_back("uml_element:" + Edges(l, t, l + 112, t + 64) + "," + kind + "," + std::to_string(n) +
                                ",0,,Arial,9109436,,,0,1,1,0|0|Cards|As9d4c||||,0|0|Pot|12.5||||0|0||;");
                boxes.push_back({n, l, t, l + 112, t + 64});
            } else {
                lines.push_back("uml_element:" + Edges(l, t, l + 112, t + 64) + "," + kind + "," + std::to_string(n) +
                                ",0,,Arial,9106685,,,0,1,0,0|0|Size|3bb||||;");
                boxes.push_back({n, l, t, l + 112, t + 64});
            }
        }
        for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
            const Box& a = boxes[i];
            const Box& b = boxes[i + 1];
            const int ya = a.top + 24, yb = b.top + 24, xm = (a.right + b.left) / 2;
            // All three names are taken first because each segment also names the one after it. A
            // hand uses 17 names: the first has boxes 1 to 5 and segments 6 to 17.
            const int s1 = ++name, s2 = ++name, s3 = ++name;
            lines.push_back(Segment(a.right, ya, xm, ya, s1, a.name, s2, 2, 16, 24, 0));
            lines.push_back(Segment(xm, ya, xm, yb, s2, s1, s3, 32, 16, 0, 0));
            lines.push_back(Segment(xm, yb, b.left, yb, s3, s2, b.name, 32, 1, 0, 24));
        }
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
    CMemoryInputArchive archive(bytes);
    drawing.ReadDocument(archive);
}

} // namespace potflow::bench
