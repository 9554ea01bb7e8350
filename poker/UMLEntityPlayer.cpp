#include "poker/UMLEntityPlayer.h"
#include "poker/UMLPlayerPropertyDialog.h"

#include "platform/DrawingSurface.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "poker/BoxSizing.h"
#include "poker/RangeGrid.h"
#include "poker/RowAccess.h"
#include "poker/RowBoxLayout.h"
#include "poker/SystemMenus.h"
#include "poker/SystemTexts.h"

namespace potflow {

CUMLEntityPlayer::CUMLEntityPlayer()
{
    SetType("uml_player");
    SetDefaultSize(CSize(100, 64));
    SetConstraints(CSize(100, 64), CSize(-1, -1));
    SetBackgroundColor(RGB(255, 255, 255));
    SetFontRecord(LOGFONT());
    SetTextColor(0);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
    SetPlayerPropertyDialog(std::make_unique<CUMLPlayerPropertyDialog>(*this));
    // Setting the title, last, measures the box once it is complete.
    SetTitle(LoadSystemText(IDS_UML_PLAYER));
}

CUMLEntityPlayer::~CUMLEntityPlayer() { SetPropertyDialog(nullptr); }

std::unique_ptr<CDiagramEntity> CUMLEntityPlayer::Clone() const
{
    auto clone = std::make_unique<CUMLEntityPlayer>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntityPlayer::CopyFrom(const CDiagramEntity& source)
{
    // Without this check a box copied onto itself would lose its rows to ClearRows before they
    // could be copied.
    if (&source == this) return;
    ClearRows();
    CUMLEntity::CopyFrom(source);
    const auto* player = dynamic_cast<const CUMLEntityPlayer*>(&source);
    // A source that is no player box gives only its domain part; the rows cleared above are not
    // refilled.
    if (!player) return;
    SetStereotype(player->GetStereotype());
    SetFontDescription(player->GetFontDescription());
    SetFontRecord(player->GetFontRecord());
    SetTextColor(player->GetTextColor());
    m_rows.CopyFrom(player->m_rows);
    // Comes last, when the copied rows that decide the needed size are in place.
    UpdateMinimumSize();
}

bool CUMLEntityPlayer::FromString(const std::string& line)
{
    // Set aside rather than deleted: a refused line leaves the box as it was.
    CBoxRowSet aside = m_rows.SetAside();

    std::string rest = line;
    if (!FromStringBase(rest)) {
        // The old rows go back in before the refusal is reported, so the caller still has the box
        // it started with.
        m_rows.Restore(std::move(aside));
        return false;
    }
    // Reading the rows has measured the box.
    m_rows.ReadStorageFields(*this, Tokenize(rest, ','));
    return true;
}

std::string CUMLEntityPlayer::GetString() const
{
    return GetBaseString() + m_rows.GetStorageFields(*this) + ";";
}

bool CUMLEntityPlayer::HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from)
{
    if (command != ID_ENTITY_IMPORT) return CUMLEntity::HandleCommand(command, sender, from);
    std::string path;
    return Shell().PickOpenFile("", "", {{"*.h", {"*.h"}}}, path);
}

bool CUMLEntityPlayer::GetDrawnBounds(CDrawingSurface& /*dc*/, CRect rect, CRect& bounds) const
{
    // The line height must be computed as in Draw, or the reported bounds would not fit what is
    // painted.
    bounds = GetRowBoxDrawnBounds(rect, *this, m_rows.GetContent(), static_cast<int>(GetZoom() * 14.0 + 0.5));
    return true;
}

void CUMLEntityPlayer::Draw(CDrawingSurface& dc, CRect rect)
{
    const double zoom = GetZoom();
    const int height = -static_cast<int>(zoom * 12.0 + 0.5);
    const std::string face = GetFontName();
    const LOGFONT normal = MakeFont(face, height, FW_NORMAL);
    const LOGFONT italic = MakeFont(face, height, FW_NORMAL, true, false);
    const LOGFONT underline = MakeFont(face, height, FW_NORMAL, false, true);
    const LOGFONT italicUnderline = MakeFont(face, height, FW_NORMAL, true, true);

    CRowBoxStyle style;
    style.normal = normal;
    style.title = IsAbstract() ? MakeFont(face, height, FW_BOLD, true, false) : MakeFont(face, height, FW_BOLD);
    // Static rows are underlined, abstract ones italic.
    style.rowFont = [=](int flags) {
        const bool isStatic = (flags & ROW_FLAG_STATIC) != 0;
        const bool isAbstract = (flags & ROW_FLAG_ABSTRACT) != 0;
        if (isStatic && isAbstract) return italicUnderline;
        if (isStatic) return underline;
        if (isAbstract) return italic;
        return normal;
    };
    style.lineHeight = static_cast<int>(zoom * 14.0 + 0.5);
    style.textColor = RGB(0, 0, 0);
    DrawRowBox(dc, rect, *this, m_rows.GetContent(), style);

    // A range in the notation is drawn as its grid as well, at the foot of the box.
    CRangeGrid::CData grid;
    double scale = 0;
    if (const CRect area = RangeGridPlace(rect, scale); !area.IsRectEmpty() && CRangeGrid::Read(Range(), grid))
        CRangeGrid::Draw(dc, CPoint(area.left, area.top), grid, zoom * scale, face);
}

void CUMLEntityPlayer::SetRange(const std::string& range)
{
    SetLowerValue(2, range);
    UpdateMinimumSize();
    // Room for the grid below the rows. Only a range set anew makes room: a drawing opened from a
    // file keeps its boxes as they were saved, and a box too small shows the text alone.
    CRangeGrid::CData grid;
    if (!CRangeGrid::Read(range, grid)) return;
    const CSize size = CRangeGrid::Size();
    const double width = std::max<double>(GetRight() - GetLeft(), size.cx + 2 * kRangeGridMargin);
    const double height = std::max<double>(GetBottom() - GetTop(), GetMinimumSize().cy + size.cy + 2 * kRangeGridMargin);
    SetRect(GetLeft(), GetTop(), GetLeft() + width, GetTop() + height);
}

CRect CUMLEntityPlayer::GetRangeRowRect(CRect rect) const
{
    // As the rows are drawn: the stereotype, the title and the property list, the upper rows, then
    // the lower rows Position, Stack, Range, each on one line.
    const double zoom = GetZoom();
    const int lh = static_cast<int>(zoom * 14.0 + 0.5);
    const int cut = static_cast<int>(GetMarkerSize().cx * zoom + 0.5);
    const int half = cut / 2;
    int lines = 1 + (GetStereotype().empty() ? 0 : 1);
    if (!m_rows.GetContent().properties.GetDisplayText().empty()) lines += m_rows.GetContent().properties.GetSize();
    int y = rect.top + lines * lh + cut;
    const int upper = m_rows.GetContent().attributes.GetSize();
    y += (upper > 0 ? upper : 1) * lh + 2 * half;
    return CRect(rect.left, y + 2 * lh, rect.right, y + 3 * lh);
}

CRect CUMLEntityPlayer::GetRangeGridRect(CRect rect) const
{
    double scale = 0;
    return RangeGridPlace(rect, scale);
}

CRect CUMLEntityPlayer::RangeGridPlace(CRect rect, double& scale) const
{
    CRangeGrid::CData grid;
    if (!CRangeGrid::Read(Range(), grid)) return {};
    // Below the rows, as large as the room there lets it be up to its own size; too small to read
    // (under two thirds of it), none.
    const double zoom = GetZoom();
    const CSize size = CRangeGrid::Size();
    const double margin = kRangeGridMargin * zoom;
    const double rowsBottom = rect.top + GetMinimumSize().cy * zoom;
    const double roomWidth = rect.Width() - 2 * margin, roomHeight = rect.bottom - margin - rowsBottom;
    scale = std::min({1.0, roomWidth / (size.cx * zoom), roomHeight / (size.cy * zoom)});
    if (scale < 2.0 / 3.0) return {};
    const int width = static_cast<int>(size.cx * zoom * scale + 0.5), height = static_cast<int>(size.cy * zoom * scale + 0.5);
    const int left = rect.left + (rect.Width() - width) / 2;
    const int bottom = rect.bottom - static_cast<int>(margin + 0.5);
    return CRect(left, bottom - height, left + width, bottom);
}

void CUMLEntityPlayer::SetPlayerPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog)
{
    m_dialog = std::move(dialog);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
}

} // namespace potflow
