/*
 * Shows a player as a titled box of rows. The rows live in m_rows, which also reads and writes
 * their part of the stored line, while shared row box helpers do the layout and painting from its
 * content. Copying and reading both replace the rows as a whole, and the box is measured after the
 * new ones are in. Text and line heights are fixed values scaled by the zoom, so the stored font
 * record has no influence on the drawing.
 */
#include "poker/UMLEntityPlayer.h"
#include "poker/UMLPlayerPropertyDialog.h"

#include "platform/DrawingSurface.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "poker/BoxSizing.h"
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
    // Adding 0.5 before the cast rounds to the nearest pixel: at zoom 1.3, 15.6 becomes 16 and the
    // height is -16. The line height below goes from 18.2 to 18 in the same way.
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
        // The combined case is tested first; otherwise a row that is both static and abstract
        // would come out underlined but not italic.
        if (isStatic && isAbstract) return italicUnderline;
        if (isStatic) return underline;
        if (isAbstract) return italic;
        return normal;
    };
    style.lineHeight = static_cast<int>(zoom * 14.0 + 0.5);
    style.textColor = RGB(0, 0, 0);
    DrawRowBox(dc, rect, *this, m_rows.GetContent(), style);
}

void CUMLEntityPlayer::SetPlayerPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog)
{
    m_dialog = std::move(dialog);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
}

} // namespace potflow
