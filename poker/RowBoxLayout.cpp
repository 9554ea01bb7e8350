/*
 * Sizes and draws a box made of a title, a property list and two row sections. Sizing and drawing
 * are separate passes that must agree on which rows show, what text they have and where they wrap,
 * so both take the text from ShownRowText and the line count from WrappedLines. Sizing borrows the
 * measuring surface and puts its font back; drawing walks down the box with a running y. A change
 * to the spacing or the rows of one pass needs the same change in the other.
 */
#include "poker/RowBoxLayout.h"

#include "domain/UMLEntity.h"
#include "platform/DrawingSurface.h"
#include "poker/AttributeContainer.h"
#include "poker/BoxDisplayFlags.h"
#include "poker/BoxSizing.h"
#include "poker/CardText.h"
#include "poker/OperationContainer.h"
#include "poker/PropertyContainer.h"
#include "poker/RowAccess.h"
#include "poker/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace potflow {

namespace {

// Hiding the section wins over the public filter. With 5 rows of which 2 are public, the count is
// 0 when the section is hidden, 2 when only public rows show and 5 otherwise.
template <typename Container>
int CountVisibleRows(const Container& rows, int displayFlags, int hideFlag)
{
    if (displayFlags & hideFlag) return 0;
    if (!(displayFlags & DISPLAY_ONLY_PUBLIC)) return rows.GetSize();
    int count = 0;
    for (int i = 0; i < rows.GetSize(); ++i)
        if (rows.GetAt(i)->m_access == ROW_ACCESS_PUBLIC) ++count;
    return count;
}

// Lines a section takes: its shown rows, one more for "..." when some are hidden, at least one.
int SectionLineCount(int visible, int total)
{
    // Showing 2 of 5 rows takes 3 lines, and a hidden section with 5 rows takes 1 for its "...".
    // An empty section gives 0 here and is raised to 1 below.
    const int lines = visible + (visible != total ? 1 : 0);
    return std::max(1, lines);
}

// Selects a font only when it differs from the one the box selected last.
class CFontTracker {
public:
    // Selecting the first font returns the one the surface had, which is kept for Restore. There
    // is no destructor doing this, so the user must call Restore, and must not call Use after it:
    // m_current would still name a font that is no longer selected.
    CFontTracker(CDrawingSurface& dc, const LOGFONT& first) : m_dc(dc), m_previous(dc.SelectFont(first)), m_current(first) {}
    void Use(const LOGFONT& font)
    {
        if (font == m_current) return;
        m_dc.SelectFont(font);
        m_current = font;
    }
    void Restore() { m_dc.SelectFont(m_previous); }

private:
    CDrawingSurface& m_dc;
    LOGFONT m_previous;
    LOGFONT m_current;
};

// A row of cards (named "Cards", with a value that is cards) as it is shown: its cards as rank and
// suit symbol. `prefix` becomes what comes before the cards ("Cards: "), empty for any other row.
template <typename Row, typename Display>
std::string ShownRowText(const Row& row, std::string Row::*value, Display display, std::string* prefix = nullptr)
{
    // Cleared before the early return, so an empty prefix tells the caller to draw the row in one
    // piece.
    if (prefix) prefix->clear();
    if (row.m_name != "Cards" || !CCardText::Parse(row.*value)) return display(row);
    Row shown = row;
    shown.*value = CCardText::WithSymbols(row.*value);
    const std::string text = display(shown);
    if (prefix) {
        // The same row without its value shows what stands before the cards. If the display leaves
        // out the space after the colon, it is added back, so "Cards:" becomes "Cards: " and can
        // match the start of the full text.
        Row bare = row;
        (bare.*value).clear();
        std::string before = display(bare);
        if (!before.empty() && before.back() != ' ') before += ' ';
        // Only a plain "name: cards" row is drawn card by card; anything after the cards keeps the
        // row in one piece.
        if (text == before + shown.*value) *prefix = before;
    }
    return text;
}

// Calls `row(text)` for every row a box shows, upper section first, as the box draws them.
template <typename Visit>
void ForEachShownRow(const CUMLEntity& box, const CConstRowBoxContent& content, Visit row)
{
    // Passes on row texts only; the "..." lines are not among them. The filter here must stay the
    // same as in CountVisibleRows and DrawRowBox, or the measured height no longer matches the
    // rows drawn.
    const int flags = box.GetDisplayFlags();
    const bool hideMarkers = (flags & DISPLAY_NO_MARKERS) != 0;
    const bool onlyPublic = (flags & DISPLAY_ONLY_PUBLIC) != 0;
    const bool hideParameterNames = (flags & DISPLAY_NO_PARAMETER_NAMES) != 0;
    if (!(flags & DISPLAY_NO_ATTRIBUTES))
        for (int i = 0; i < content.attributes.GetSize(); ++i) {
            const CAttribute& a = *content.attributes.GetAt(i);
            if (!onlyPublic || a.m_access == ROW_ACCESS_PUBLIC)
                row(ShownRowText(a, &CAttribute::m_type, [&](const CAttribute& r) { return r.GetDisplayText(hideMarkers); }));
        }
    if (!(flags & DISPLAY_NO_OPERATIONS))
        for (int i = 0; i < content.operations.GetSize(); ++i) {
            const COperation& o = *content.operations.GetAt(i);
            if (!onlyPublic || o.m_access == ROW_ACCESS_PUBLIC)
                row(ShownRowText(o, &COperation::m_returnType, [&](const COperation& r) {
                    return r.GetDisplayText(hideMarkers, hideParameterNames);
                }));
        }
}

// The lines a row takes word-wrapped to a width in the font selected on the surface: 1 when it
// fits on one.
int WrappedLines(CDrawingSurface& dc, const std::string& text, int width)
{
    // The caller must have selected the row's font already, since both the extent and the wrapping
    // depend on it. Without a positive width there is nothing to wrap to, so the row counts as one
    // line.
    if (text.empty() || width <= 0 || dc.GetTextExtent(text).cx <= width) return 1;
    CRect one(0, 0, width, 0);
    dc.DrawText("X", one, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    CRect all(0, 0, width, 0);
    dc.DrawText(text, all, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    // Guards the division below against a font that measures no height.
    if (one.Height() <= 0) return 1;
    // Rounds up to whole lines: a wrapped height of 40 with lines of 16 gives (40 + 15) / 16 = 3.
    // The upper limit keeps one row from making the box endlessly tall.
    return std::clamp((all.Height() + one.Height() - 1) / one.Height(), 1, 1000);
}

} // namespace

int GetVisibleAttributeCount(const CAttributeContainer& attributes, int displayFlags)
{
    return CountVisibleRows(attributes, displayFlags, DISPLAY_NO_ATTRIBUTES);
}

int GetVisibleOperationCount(const COperationContainer& operations, int displayFlags)
{
    return CountVisibleRows(operations, displayFlags, DISPLAY_NO_OPERATIONS);
}

bool IsAbstractBox(const std::string& stereotype, const COperationContainer& operations)
{
    if (stereotype == "abstract") return true;
    // The flags are a bit set, so a row that is both static and abstract counts too. Hidden rows
    // are looked at as well.
    for (int i = 0; i < operations.GetSize(); ++i)
        if (operations.GetAt(i)->m_flags & ROW_FLAG_ABSTRACT) return true;
    return false;
}

CSize ComputeRowBoxMinimumSize(const CUMLEntity& box, const CConstRowBoxContent& content)
{
    const int marker = box.GetMarkerSize().cx;
    const std::string title = box.GetTitle();

    // Without a main window the title measures nothing and the default width rules.
    int titleWidth = 0;
    // The title is kept clear of the cut corners, one marker on each side.
    if (!title.empty() && GetMeasureSurface())
        titleWidth = MeasureTextWidth(title, MakeFont(box.GetFontName(), -12, FW_BOLD)) + 2 * marker;

    const int flags = box.GetDisplayFlags();
    const int upperLines =
        SectionLineCount(GetVisibleAttributeCount(content.attributes, flags), content.attributes.GetSize());
    const int lowerLines =
        SectionLineCount(GetVisibleOperationCount(content.operations, flags), content.operations.GetSize());
    // Rounds to the nearest pixel: a zoom of 1.25 gives 17.5, which becomes 18.
    const int lineHeight = static_cast<int>(std::floor(box.GetZoom() * 14.0 + 0.5));
    const int stereotypeLines = box.GetStereotype().empty() ? 0 : 1;

    // The box widens to its widest row up to kMaxRowBoxWidth; a longer row (a player's range)
    // wraps within the box and takes more lines.
    int width = std::max(titleWidth, box.GetDefaultSize().cx);
    int wrappedLines = 0;
    if (CDrawingSurface* dc = GetMeasureSurface()) {
        // The surface is shared with other measuring code, so its font is remembered here and
        // selected again after the last row.
        const LOGFONT previous = dc->SelectFont(MakeFont(box.GetFontName(), -12, FW_NORMAL));
        const int half = marker / 2;
        int widest = 0;
        // The widest row must be known before any wrapping is counted, because it helps decide the
        // width the rows wrap to. That is why the rows are visited twice.
        ForEachShownRow(box, content, [&](const std::string& text) { widest = std::max(widest, dc->GetTextExtent(text).cx); });
        // With a marker of 10 and a widest row of 300, the row asks for 310 and is held to 240.
        // The cap applies to rows only; a wider title or default width still wins.
        width = std::max(width, std::min(widest + 2 * half, kMaxRowBoxWidth));
        // A box that is already wider than its minimum wraps at its real width. At 400 wide with a
        // marker of 10 the text has 390, so a row of 300 stays on one line.
        const int textWidth = std::max(width, box.GetRect().Width()) - 2 * half;
        // Only the extra lines are added, since the section counts already hold one line for each
        // shown row.
        ForEachShownRow(box, content,
                        [&](const std::string& text) { wrappedLines += WrappedLines(*dc, text, textWidth) - 1; });
        dc->SelectFont(previous);
    }
    // The 1 stands for the title. With a marker of 10, a line height of 14, 2 upper lines, 1 lower
    // line, 1 property, no stereotype and 1 wrapped line, the height is 30 + 14 * 6 = 114.
    const int height = 3 * marker + lineHeight * (upperLines + lowerLines + stereotypeLines + 1 +
                                                  content.properties.GetSize() + wrappedLines);

    // The attach offsets come before the rounding, so the final size lies on the grid.
    const CSize raised = RaiseToAttachOffsets(box, CSize(width, height));
    return CSize(RoundToGrid(raised.cx), RoundToGrid(raised.cy));
}

int ComputeRowBoxFitWidth(const CUMLEntity& box, const CConstRowBoxContent& content, const CTextMeasurer& measurer)
{
    // Room a text leaves to the frame beyond what the box's drawing cuts off.
    constexpr int kTextSlack = 8;
    const int marker = box.GetMarkerSize().cx;
    const LOGFONT rowFont = MakeFont(box.GetFontName(), -12, FW_NORMAL);
    // The title sets the starting width and the rows can only raise it.
    int width = measurer.Width(box.GetTitle(), MakeFont(box.GetFontName(), -12, FW_BLACK)) + 2 * marker + kTextSlack;
    auto fit = [&](const std::string& text) { width = std::max(width, measurer.Width(text, rowFont) + marker + kTextSlack); };
    // Cards count as they are shown, with their suit symbols.
    auto value = [](const std::string& name, const std::string& text) {
        return name == "Cards" ? CCardText::WithSymbols(text) : text;
    };
    // Every row counts here, including those the display flags hide, and the text is put together
    // from name and value without an access marker.
    for (int i = 0; i < content.attributes.GetSize(); ++i) {
        const CAttribute& row = *content.attributes.GetAt(i);
        fit(row.m_name + ": " + value(row.m_name, row.m_type));
    }
    for (int i = 0; i < content.operations.GetSize(); ++i) {
        const COperation& row = *content.operations.GetAt(i);
        fit(row.m_name + ": " + value(row.m_name, row.m_returnType));
    }
    return width;
}

bool RowBoxRowsNeverWrap(const CUMLEntity& box, const CConstRowBoxContent& content)
{
    CDrawingSurface* dc = GetMeasureSurface();
    // Without a surface the minimum size counts no wrapped lines either, so the two answers agree.
    if (!dc) return true;
    const int half = box.GetMarkerSize().cx / 2;
    const LOGFONT previous = dc->SelectFont(MakeFont(box.GetFontName(), -12, FW_NORMAL));
    int widest = 0;
    ForEachShownRow(box, content, [&](const std::string& text) { widest = std::max(widest, dc->GetTextExtent(text).cx); });
    dc->SelectFont(previous);
    // The limit is the text room of a box at its cap: 230 for a marker of 10. A row within it
    // widens the box as far as it needs, so it stays on one line.
    return widest <= kMaxRowBoxWidth - 2 * half;
}

void DrawRowBox(CDrawingSurface& dc, CRect rect, const CUMLEntity& box, const CConstRowBoxContent& content,
                const CRowBoxStyle& style)
{
    // The marker size follows the zoom and is rounded: 10 at a zoom of 1.5 gives a cut of 15 and,
    // by whole division, a half of 7.
    const int cut = static_cast<int>(box.GetMarkerSize().cx * box.GetZoom() + 0.5);
    const int half = cut / 2;
    // Positions down the box are worked out in 64 bits and kept within int32 where they become
    // pixels: a damaged file can place the box near the integer limits or give it a huge font.
    const int64_t lh = style.lineHeight;
    auto px = [](int64_t v) { return CRect::Clamp32(v); };
    const int flags = box.GetDisplayFlags();
    const unsigned oneLine = DT_SINGLELINE | DT_NOPREFIX;

    dc.SelectStockPen(StockObject::BlackPen);
    dc.SelectBrush(CBrush::Solid(box.GetBackgroundColor()));
    // Transparent, so the texts do not paint their own background over the box colour.
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(rect);

    CFontTracker fonts(dc, style.normal);
    dc.SetTextColor(style.textColor);

    int64_t y = int64_t(rect.top) + half;
    const std::string stereotype = box.GetStereotype();
    if (!stereotype.empty()) {
        CRect r(px(int64_t(rect.left) + cut), px(y), px(int64_t(rect.right) - cut), px(int64_t(rect.bottom) - half));
        dc.DrawText(GetStereotypeText(stereotype), r, DT_CENTER | oneLine);
        y += lh;
    }

    fonts.Use(style.title);
    CRect titleRect(px(int64_t(rect.left) + cut), px(y), px(int64_t(rect.right) - cut), px(y + lh));
    dc.DrawText(box.GetTitle(), titleRect, DT_CENTER | oneLine);

    int lines = 1 + (stereotype.empty() ? 0 : 1);
    std::string properties = content.properties.GetDisplayText();
    // The display text joins the properties with ", "; each separator becomes a line break, and
    // the rectangle below gets one line per property.
    if (!properties.empty()) {
        // One property a line.
        properties = ReplaceAll(properties, ", ", "\r\n");
        const int n = content.properties.GetSize();
        fonts.Use(style.normal);
        // y still stands at the top of the title here, so the list starts one line below it.
        CRect r(px(int64_t(rect.left) + cut), px(y + lh), px(int64_t(rect.right) - cut), px(y + lh + n * lh));
        dc.DrawText(properties, r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        lines += n;
    }

    // Counted from the top of the box, because y was not moved past the title and the properties.
    // With a top of 100, a line height of 14, a cut of 10, a stereotype, a title and 2 properties,
    // the line lies at 100 + 56 + 10 = 166.
    const int64_t y1 = int64_t(rect.top) + lines * lh + cut;
    dc.MoveTo(CPoint(rect.left, px(y1)));
    dc.LineTo(CPoint(rect.right, px(y1)));
    y = y1;

    // Draws one row at y and moves y below it. The font is selected first, since WrappedLines
    // measures with the selected one.
    auto drawLine = [&](const std::string& text, const LOGFONT& font) {
        fonts.Use(font);
        CRect r(px(int64_t(rect.left) + half), px(y), px(int64_t(rect.right) - half), px(y + lh));
        const int lines = WrappedLines(dc, text, r.Width());
        if (lines == 1) {
            dc.DrawText(text, r, DT_LEFT | oneLine);
        } else {
            // Too long for the box: word-wrapped over as many lines as it needs.
            r.bottom = px(y + lines * lh);
            dc.DrawText(text, r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
        }
        y += lines * lh;
    };
    const bool hideMarkers = (flags & DISPLAY_NO_MARKERS) != 0;
    const bool onlyPublic = (flags & DISPLAY_ONLY_PUBLIC) != 0;
    // A row of cards: what comes before them, then each card in its suit's colour.
    auto drawRow = [&](const std::string& text, const std::string& prefix, const std::string& cards,
                       const LOGFONT& font) {
        const auto parsed = CCardText::Parse(cards);
        fonts.Use(font);
        CRect r(px(int64_t(rect.left) + half), px(y), px(int64_t(rect.right) - half), px(y + lh));
        // Cards are placed side by side on a single line, so a row that must wrap goes to drawLine
        // as one text in the normal colour.
        if (prefix.empty() || !parsed || WrappedLines(dc, text, r.Width()) != 1) {
            drawLine(text, font);
            return;
        }
        dc.DrawText(prefix, r, DT_LEFT | oneLine);
        // Each piece starts where the one before it ended: a prefix 40 wide from a left edge of 5
        // puts the first card at 45, and a card 18 wide puts the next at 63.
        int64_t x = int64_t(r.left) + dc.GetTextExtent(prefix).cx;
        for (std::size_t i = 0; i < parsed->size(); ++i) {
            // The space belongs to the card after it, so the pieces together give the same text
            // that was measured as a whole.
            const std::string card = (i ? " " : "") + CCardText::Symbol((*parsed)[i]);
            CRect cardRect(px(x), r.top, r.right, r.bottom);
            dc.SetTextColor(CCardText::SuitColor((*parsed)[i].suit, style.textColor));
            dc.DrawText(card, cardRect, DT_LEFT | oneLine);
            x += dc.GetTextExtent(card).cx;
        }
        // Without this the following rows would take the colour of the last suit.
        dc.SetTextColor(style.textColor);
        y += lh;
    };

    const CAttributeContainer& attributes = content.attributes;
    if (!(flags & DISPLAY_NO_ATTRIBUTES))
        for (int i = 0; i < attributes.GetSize(); ++i) {
            const CAttribute& row = *attributes.GetAt(i);
            if (!onlyPublic || row.m_access == ROW_ACCESS_PUBLIC) {
                std::string prefix;
                const std::string text = ShownRowText(
                    row, &CAttribute::m_type, [&](const CAttribute& r) { return r.GetDisplayText(hideMarkers); }, &prefix);
                // The stored value is passed, not the shown one, because drawRow parses the cards
                // again to get their suits.
                drawRow(text, prefix, row.m_type, style.rowFont(row.m_flags));
            }
        }
    // A hidden section that has rows shows "..." as well, since 0 differs from its size; an empty
    // section shows nothing.
    if (GetVisibleAttributeCount(attributes, flags) != attributes.GetSize()) drawLine("...", style.normal);

    // An empty section keeps one blank line, matching the one line SectionLineCount gives it. From
    // y = 166 with a line height of 14 and a half of 5, the separator then lies at 185.
    const int64_t y2 = attributes.GetSize() > 0 ? y + half : y + lh + half;
    dc.MoveTo(CPoint(rect.left, px(y2)));
    dc.LineTo(CPoint(rect.right, px(y2)));
    y = y2 + half;

    const COperationContainer& operations = content.operations;
    const bool hideParameterNames = (flags & DISPLAY_NO_PARAMETER_NAMES) != 0;
    if (!(flags & DISPLAY_NO_OPERATIONS))
        for (int i = 0; i < operations.GetSize(); ++i) {
            const COperation& row = *operations.GetAt(i);
            if (!onlyPublic || row.m_access == ROW_ACCESS_PUBLIC) {
                std::string prefix;
                const std::string text = ShownRowText(
                    row, &COperation::m_returnType,
                    [&](const COperation& r) { return r.GetDisplayText(hideMarkers, hideParameterNames); }, &prefix);
                drawRow(text, prefix, row.m_returnType, style.rowFont(row.m_flags));
            }
        }
    if (GetVisibleOperationCount(operations, flags) != operations.GetSize()) drawLine("...", style.normal);

    // The font and the background mode return to what the caller had. The pen and the brush are
    // set to the stock black and white instead, and the text colour stays the style's, so a caller
    // with other needs selects its own again.
    fonts.Restore();
    dc.SelectStockPen(StockObject::BlackPen);
    dc.SelectStockBrush(StockObject::WhiteBrush);
    dc.SetBkMode(previousMode);
}

CRect GetRowBoxDrawnBounds(CRect rect, const CUMLEntity& box, const CConstRowBoxContent& content, int lineHeight)
{
    const int64_t cut = static_cast<int>(box.GetMarkerSize().cx * box.GetZoom() + 0.5);
    const int64_t markers = std::max(box.GetMarkerSize().cx, box.GetMarkerSize().cy);
    // Takes the larger of the zoomed and the unzoomed marker, so zooming out does not shrink the
    // margin: a square marker of 10 at a zoom of 0.5 gives max(5, 10) + 2 = 12.
    const int64_t pad = std::max(cut, markers) + 2;
    // Stereotype, title, properties, rows, the two "..." lines, the separators' spacing.
    const int64_t lines = int64_t(content.properties.GetSize()) + content.attributes.GetSize() +
                          content.operations.GetSize() + 8;
    // A line height may come in negative, as font heights do, so its size alone counts. With 1
    // property, 4 rows, a line height of 14 and a cut of 10, this lies 13 * 14 + 30 = 212 below
    // the top.
    const int64_t rowsBottom = int64_t(rect.top) + lines * std::abs(int64_t(lineHeight)) + 3 * cut;
    // The edges are put in order first, so a rectangle given with swapped sides still yields
    // proper bounds.
    const int64_t left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    const int64_t top = std::min(rect.top, rect.bottom);
    const int64_t bottom = std::max<int64_t>({rect.top, rect.bottom, rowsBottom});
    return CRect(CRect::Clamp32(left - pad), CRect::Clamp32(top - pad), CRect::Clamp32(right + pad + 1),
                 CRect::Clamp32(bottom + pad + 1));
}

std::string CleanBoxTitle(const std::string& title)
{
    std::string clean;
    // Only these three characters are dropped from the inside of the title; a tab between two
    // words stays. A title of nothing but spaces becomes empty.
    for (char c : Trim(title))
        if (c != '\r' && c != '\n' && c != ' ') clean += c;
    return clean;
}

std::string TokenAt(const CStringArray& tokens, std::size_t index)
{
    // A line with fewer tokens than expected reads as empty values instead of going past the end.
    return index < tokens.size() ? tokens[index] : std::string();
}

} // namespace potflow
