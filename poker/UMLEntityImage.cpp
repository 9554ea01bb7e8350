#include "poker/UMLEntityImage.h"
#include "poker/UMLImagePropertyDialog.h"

#include "poker/BoxSizing.h"
#include "poker/PageLayout.h"
#include "poker/SystemTexts.h"

namespace potflow {

CUMLEntityImage::CUMLEntityImage()
{
    SetType("uml_image");
    SetDefaultSize(CSize(130, 20));
    SetConstraints(CSize(130, 20), CSize(-1, -1));
    SetBackgroundColor(RGB(255, 208, 216));
    SetFontRecord(LOGFONT());
    SetTextColor(0);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
    SetImagePropertyDialog(std::make_unique<CUMLImagePropertyDialog>(*this));
    // Stored as given; the minimum stays the default until the content or the rectangle changes.
    CUMLEntity::SetTitle(LoadSystemText(IDS_SELECT_FILE_PICTURE));
}

CUMLEntityImage::~CUMLEntityImage() { SetPropertyDialog(nullptr); }

std::unique_ptr<CDiagramEntity> CUMLEntityImage::Clone() const
{
    auto clone = std::make_unique<CUMLEntityImage>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntityImage::CopyFrom(const CDiagramEntity& source)
{
    if (&source == this) return;
    CUMLEntity::CopyFrom(source);
    const auto* image = dynamic_cast<const CUMLEntityImage*>(&source);
    if (!image) return;
    SetFontDescription(image->GetFontDescription());
    SetFontRecord(image->GetFontRecord());
    SetTextColor(image->GetTextColor());
    SetAttachedText(image->GetAttachedText());
    TakeSourceRect(*this, source);
}

bool CUMLEntityImage::FromString(const std::string& line)
{
    // A new picture box starts 130 wide, but its content only asks for 128 (the grid): with the
    // starting minimum in force a saved box would come back wider than it was written. The
    // rectangle is taken as written and the content then decides the minimum.
    const CSize minimum = GetMinimumSize();
    SetMinimumSize(CSize(-1, -1));
    const bool read = CUMLEntity::FromString(line);
    // Without a text the content sets no minimum; the starting one stays.
    if (!read || GetMinimumSize() == CSize(-1, -1)) SetMinimumSize(minimum);
    return read;
}

void CUMLEntityImage::SetRect(double left, double top, double right, double bottom)
{
    CUMLEntity::SetRect(left, top, right, bottom);
    UpdateMinimumSize();
}

void CUMLEntityImage::SetTitle(const std::string& title)
{
    CUMLEntity::SetTitle(title);
    UpdateMinimumSize();
}

void CUMLEntityImage::Draw(CDrawingSurface& dc, CRect rect)
{
    // A fixed font in black, whatever the font record holds.
    const int height = -static_cast<int>(GetZoom() * 12.0 + 0.5);
    DrawPage(dc, rect, *this, MakeFont(GetFontName(), height, FW_NORMAL), RGB(0, 0, 0));
}

void CUMLEntityImage::UpdateMinimumSize() { UpdatePageMinimumSize(*this, MakeFont(GetFontName(), -12, FW_NORMAL)); }

void CUMLEntityImage::SetImagePropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog)
{
    m_dialog = std::move(dialog);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
}

} // namespace potflow
