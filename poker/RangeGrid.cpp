/*
 * Reads a range text through a reader function set at start and draws the result as a shaded 13 x
 * 13 grid with a summary line below. Read fills a CData with weights and totals, and Draw takes
 * that data, asking CellLabel, Shade and Summary for each piece.
 */
#include "poker/RangeGrid.h"

#include "platform/DrawingSurface.h"
#include "poker/BoxSizing.h"

#include <charconv>
#include <cmath>

namespace potflow {

namespace {

CRangeGrid::Reader g_reader = nullptr;

const char kRanks[] = "AKQJT98765432";

// "1,326", "78": whole combinations grouped by thousands; "7.5" when the count has a fraction.
std::string Count(double value)
{
    char text[32];
    const double whole = std::round(value);
    // Counts within 0.05 of a whole number are shown whole: 7.96 gives "8", while 7.5 keeps its
    // decimal.
    if (std::abs(value - whole) > 0.05) {
        const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
        return std::string(text, end);
    }
    std::string digits = std::to_string(static_cast<long long>(whole));
    // Goes from right to left, so an inserted comma does not shift the places still to come:
    // "1234567" gets one at 4, then at 1, giving "1,234,567".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

} // namespace

void CRangeGrid::SetReader(Reader reader) { g_reader = reader; }

bool CRangeGrid::Read(const std::string& text, CData& data)
{
    // Leaves the data untouched here; past this point it is cleared even if the reader then
    // refuses the text.
    if (!g_reader || text.find_first_not_of(" \t") == std::string::npos) return false;
    data = {};
    return g_reader(text, data);
}

std::string CRangeGrid::CellLabel(int row, int column)
{
    if (row < 0 || row > 12 || column < 0 || column > 12) return {};
    if (row == column) return {kRanks[row], kRanks[row]};
    if (row < column) return {kRanks[row], kRanks[column], 's'};
    // Below the diagonal the column holds the higher card, so it comes first: row 1, column 0 is
    // "AKo".
    return {kRanks[column], kRanks[row], 'o'};
}

std::string CRangeGrid::Summary(const CData& data)
{
    char percent[32];
    const auto end = std::to_chars(percent, percent + sizeof percent, data.percent, std::chars_format::fixed, 1).ptr;
    return Count(data.combinations) + " combinations, " + std::string(percent, end) + " % of 1,326";
}

COLORREF CRangeGrid::Shade(double weight)
{
    weight = std::clamp(weight, 0.0, 1.0);
    // From white to the warm orange range charts use, through lighter tints for part weights.
    auto mix = [weight](unsigned from, unsigned to) {
        // The cast to double matters, as the unsigned difference 112 - 255 would wrap. Weight 0.5
        // gives green 183.5, rounded to 184.
        return static_cast<unsigned>(std::lround(from + (static_cast<double>(to) - from) * weight));
    };
    return RGB(mix(255, 236), mix(255, 112), mix(255, 40));
}

void CRangeGrid::Draw(CDrawingSurface& dc, CPoint origin, const CData& data, double zoom, const std::string& face)
{
    auto scaled = [zoom](double units) { return static_cast<int>(std::lround(units * zoom)); };
    const LOGFONT previous = dc.GetFont();
    const CPen previousPen = dc.SelectPen(CPen::Create(PS_SOLID, 0, RGB(170, 170, 170)));
    const int mode = dc.SetBkMode(TRANSPARENT);
    // A negative height asks for character height; at least 1 is kept because 0 would mean a
    // default size.
    dc.SelectFont(MakeFont(face, -std::max(1, scaled(7.5)), FW_NORMAL));
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 13; ++column) {
            // Edges are scaled from the origin, so rounding does not add up across cells. The
            // extra 1 lets neighbours share a border line: at zoom 1 column 0 spans 0 to 19 and
            // column 1 starts at 18.
            const CRect cell(origin.x + scaled(column * kCellWidth), origin.y + scaled(row * kCellHeight),
                             origin.x + scaled((column + 1) * kCellWidth) + 1, origin.y + scaled((row + 1) * kCellHeight) + 1);
            const double weight = data.weights[static_cast<std::size_t>(row * 13 + column)];
            COLORREF fill = Shade(weight);
            // The empty pairs a shade darker, so that the diagonal is seen.
            if (weight <= 0 && row == column) fill = RGB(240, 240, 240);
            dc.SelectBrush(CBrush::Solid(fill));
            dc.Rectangle(cell);
            dc.SetTextColor(weight > 0 ? RGB(0, 0, 0) : RGB(150, 150, 150));
            CRect text = cell;
            dc.DrawText(CellLabel(row, column), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    dc.SelectFont(MakeFont(face, -std::max(1, scaled(11)), FW_NORMAL));
    dc.SetTextColor(RGB(0, 0, 0));
    CRect summary(origin.x, origin.y + scaled(13 * kCellHeight) + 1, origin.x + scaled(13 * kCellWidth),
                  origin.y + scaled(13 * kCellHeight + kSummaryHeight) + 1);
    dc.DrawText(Summary(data), summary, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Puts back the caller's mode, pen and font; the brush goes to stock white, so no cell brush
    // stays selected.
    dc.SetBkMode(mode);
    dc.SelectPen(previousPen);
    dc.SelectStockBrush(StockObject::WhiteBrush);
    dc.SelectFont(previous);
}

} // namespace potflow
