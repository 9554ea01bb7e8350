/*
 * Builds, copies, reads, writes and draws a box with a heading and two lists of rows. Rows and
 * properties are held in m_rows, which copying, the text line and the drawing all go through,
 * while the display flags decide which rows are drawn. ReadLine and WriteLine take an optional
 * parameter string so that a derived box can share them; FromString and GetString here pass none.
 * CopyFrom and ReadLine clear the rows before filling them again. Draw works from top to bottom,
 * with each part starting where the one before it ended.
 */
#include "umlmodel/UMLEntityClass.h"

#include "platform/DrawingSurface.h"
#include "platform/Text.h"
#include "poker/BoxDisplayFlags.h"
#include "poker/BoxSizing.h"
#include "poker/RowAccess.h"
#include "poker/RowBoxLayout.h"
#include "poker/SystemMenus.h"
#include "poker/SystemTexts.h"
#include "umlmodel/UMLBoxDrawing.h"

#include <algorithm>

namespace potflow {

using umlbox::Scaled;

namespace {

// The font a row is drawn in: static rows underlined, abstract rows in italics.
LOGFONT RowFont(const std::string& face, int height, int rowFlags)
{
    return MakeFont(face, height, FW_NORMAL, (rowFlags & ROW_FLAG_ABSTRACT) != 0, (rowFlags & ROW_FLAG_STATIC) != 0);
}

} // namespace

CUMLEntityClass::CUMLEntityClass()
{
    SetType("uml_class");
    SetDefaultSize(kDefaultSize);
    SetConstraints(kDefaultSize, CSize(-1, -1));
    SetBackgroundColor(kBackgroundColor);
    // The class has no property dialog of its own: the slot stays empty, only the template id is kept.
    SetPropertyDialog(nullptr, kPropertyDialogTemplate);
    SetTitle(LoadSystemText(IDS_UML_CLASS));
}

CUMLEntityClass::~CUMLEntityClass() = default;

std::unique_ptr<CDiagramEntity> CUMLEntityClass::Clone() const
{
    auto clone = std::make_unique<CUMLEntityClass>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntityClass::CopyFrom(const CDiagramEntity& source)
{
    // Without this check, copying a box onto itself would clear the very rows that are to be
    // copied.
    if (&source == this) return;
    ClearRows();
    CUMLEntity::CopyFrom(source);
    // The cast also succeeds for boxes derived from this class. From any other kind of entity only
    // the common state is taken, and this box is left without rows because they were cleared
    // above.
    if (const auto* box = dynamic_cast<const CUMLEntityClass*>(&source)) {
        SetStereotype(box->GetStereotype());
        m_rows.CopyFrom(box->m_rows);
        UpdateMinimumSize();
    }
}

std::string CUMLEntityClass::WriteLine(const std::string* parameter) const
{
    return GetBaseString() + m_rows.GetStorageFields(*this, parameter);
}

std::string CUMLEntityClass::GetString() const { return WriteLine(nullptr) + ";"; }

bool CUMLEntityClass::ReadLine(const std::string& line, std::string* parameter)
{
    // Check the type word and the common fields before anything is cleared, so that a line that
    // does not fit leaves the box and its rows as they were.
    {
        CDiagramEntity probe;
        // Taking the type from GetType() instead of a literal lets a derived box with its own type
        // word use the same check.
        probe.SetType(GetType());
        if (!probe.FromString(line)) return false;
    }
    ClearRows();
    std::string rest = line;
    if (!FromStringBase(rest)) return false;

    // Reading the rows has measured the box.
    m_rows.ReadStorageFields(*this, Tokenize(rest, ','), parameter);
    return true;
}

bool CUMLEntityClass::FromString(const std::string& line) { return ReadLine(line, nullptr); }

bool CUMLEntityClass::HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from)
{
    if (command == ID_ENTITY_IMPORT) return true;
    return CUMLEntity::HandleCommand(command, sender, from);
}

void CUMLEntityClass::Draw(CDrawingSurface& dc, CRect rect)
{
    // Positions are worked out in 64 bits and kept within int32 where they become pixels: a damaged
    // file can place the box near the integer limits.
    const int64_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    auto px = [](int64_t v) { return CRect::Clamp32(v); };
    const double zoom = GetZoom();
    const int cut = Scaled(GetMarkerSize().cx, zoom);
    const int half = cut / 2;
    const int flags = GetDisplayFlags();

    dc.SelectPen(CPen::Black());
    dc.SelectBrush(CBrush::Solid(GetBackgroundColor()));
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(rect);

    const std::string& face = GetFontName();
    // By the LOGFONT convention a negative height asks for a character height, not a cell height.
    // The line pitch below is two units larger before scaling, which leaves a little space between
    // lines.
    const int fontHeight = -Scaled(12, zoom);
    const LOGFONT normal = MakeFont(face, fontHeight, FW_NORMAL);
    const int64_t lh = Scaled(14, zoom);
    constexpr unsigned kLine = DT_SINGLELINE | DT_NOPREFIX;

    const LOGFONT previousFont = dc.SelectFont(normal);

    int64_t y = T + half;
    // Counts the heading lines, starting with the title. The first separator is placed from this
    // count and not from y.
    int lines = 1;
    if (!GetStereotype().empty()) {
        CRect r(px(L + cut), px(T + half), px(R - cut), px(B - half));
        dc.DrawText("« " + GetStereotype() + " »", r, DT_CENTER | DT_TOP | kLine);
        y += lh;
        ++lines;
    }

    dc.SelectFont(MakeFont(face, fontHeight, FW_BOLD, IsAbstract()));
    {
        CRect r(px(L + cut), px(y), px(R - cut), px(y + lh));
        dc.DrawText(GetTitle(), r, DT_CENTER | kLine);
    }

    const std::string properties = m_rows.GetProperties().GetDisplayText();
    if (!properties.empty()) {
        const int n = m_rows.GetProperties().GetSize();
        dc.SelectFont(normal);
        // y is still the top of the title here, so the list starts one line below it. Each
        // property gets its own line, so n properties need a height of n * lh.
        CRect r(px(L + cut), px(y + lh), px(R - cut), px(y + lh + n * lh));
        dc.DrawText(ReplaceAll(properties, ", ", "\r\n"), r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        lines += n;
    }

    // The margin cut covers the half above the text and the half below it. With lh 14 and cut 8, a
    // stereotype, a title and two properties make 4 lines, so the separator is at T + 64.
    const int64_t y1 = T + lines * lh + cut;
    dc.MoveTo(CPoint(px(L), px(y1)));
    dc.LineTo(CPoint(px(R), px(y1)));
    y = y1;

    const bool onlyPublic = (flags & DISPLAY_ONLY_PUBLIC) != 0;
    const bool noMarkers = (flags & DISPLAY_NO_MARKERS) != 0;
    // Captures y by reference: each row drawn moves the next one down by lh, and a row that is
    // skipped takes no space.
    const auto drawRow = [&](const std::string& text, const LOGFONT& font) {
        dc.SelectFont(font);
        CRect r(px(L + half), px(y), px(R - half), px(y + lh));
        dc.DrawText(text, r, DT_LEFT | kLine);
        y += lh;
    };

    if (!(flags & DISPLAY_NO_ATTRIBUTES)) {
        for (int i = 0; i < GetAttributes().GetSize(); ++i) {
            const CAttribute& row = *GetAttributes().GetAt(i);
            if (onlyPublic && row.m_access != ROW_ACCESS_PUBLIC) continue;
            drawRow(row.GetDisplayText(noMarkers), RowFont(face, fontHeight, row.m_flags));
        }
    }
    // One "..." row stands for all the attributes left out, however many there are.
    if (GetVisibleAttributeCount() != GetAttributes().GetSize()) drawRow("...", normal);

    // With no attributes an empty row is kept, so the two separators never close up. With lh 14
    // and half 4, y2 is then y1 + 18.
    const int64_t y2 = GetAttributes().GetSize() > 0 ? y + half : y + lh + half;
    dc.MoveTo(CPoint(px(L), px(y2)));
    dc.LineTo(CPoint(px(R), px(y2)));
    y = y2 + half;

    if (!(flags & DISPLAY_NO_OPERATIONS)) {
        const bool noParameterNames = (flags & DISPLAY_NO_PARAMETER_NAMES) != 0;
        for (int i = 0; i < GetOperations().GetSize(); ++i) {
            const COperation& row = *GetOperations().GetAt(i);
            if (onlyPublic && row.m_access != ROW_ACCESS_PUBLIC) continue;
            drawRow(row.GetDisplayText(noMarkers, noParameterNames), RowFont(face, fontHeight, row.m_flags));
        }
    }
    if (GetVisibleOperationCount() != GetOperations().GetSize()) drawRow("...", normal);

    dc.SelectFont(previousFont);
    // Unlike the font and the background mode, the pen and brush in use before the call are not
    // saved; they end up black and white.
    dc.SelectPen(CPen::Black());
    dc.SelectBrush(CBrush::White());
    dc.SetBkMode(previousMode);
}

} // namespace potflow
