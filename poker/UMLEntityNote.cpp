/*
 * Draws a note as a page of wrapped text and keeps that page big enough for it. Title and
 * rectangle changes reach the base class first and then UpdateMinimumSize, which measures with the
 * same font record that Draw uses, but at zoom 1. The painting and the sizing rules sit in page
 * helpers that the picture box uses as well.
 */
#include "poker/UMLEntityNote.h"
#include "poker/UMLNotePropertyDialog.h"

#include "poker/BoxSizing.h"
#include "poker/PageLayout.h"
#include "poker/SystemTexts.h"

namespace potflow {

CUMLEntityNote::CUMLEntityNote()
{
    SetType("uml_note");
    SetDefaultSize(CSize(96, 20));
    SetConstraints(CSize(96, 20), CSize(-1, -1));
    SetBackgroundColor(RGB(223, 255, 223));
    LOGFONT font;
    font.lfHeight = 20;
    font.SetFaceName("Arial");
    SetFontRecord(font);
    SetTextColor(0);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
    SetNotePropertyDialog(std::make_unique<CUMLNotePropertyDialog>(*this));
    // Stored as given; the minimum stays the default until the content or the rectangle changes.
    CUMLEntity::SetTitle(LoadSystemText(IDS_UML_NOTE));
}

CUMLEntityNote::~CUMLEntityNote() { SetPropertyDialog(nullptr); }

std::unique_ptr<CDiagramEntity> CUMLEntityNote::Clone() const
{
    auto clone = std::make_unique<CUMLEntityNote>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntityNote::CopyFrom(const CDiagramEntity& source)
{
    // A note copied onto itself is left alone, with no needless measuring.
    if (&source == this) return;
    CUMLEntity::CopyFrom(source);
    const auto* note = dynamic_cast<const CUMLEntityNote*>(&source);
    if (!note) return;
    SetFontDescription(note->GetFontDescription());
    SetFontRecord(note->GetFontRecord());
    SetTextColor(note->GetTextColor());
    SetAttachedText(note->GetAttachedText());
    TakeSourceRect(*this, source);
}

void CUMLEntityNote::SetRect(double left, double top, double right, double bottom)
{
    CUMLEntity::SetRect(left, top, right, bottom);
    UpdateMinimumSize();
}

void CUMLEntityNote::SetTitle(const std::string& title)
{
    CUMLEntity::SetTitle(title);
    UpdateMinimumSize();
}

void CUMLEntityNote::Draw(CDrawingSurface& dc, CRect rect)
{
    LOGFONT font = GetFontRecord();
    // Only the local copy is scaled; the stored record keeps its unzoomed height, so repeated
    // drawing does not add up the zoom.
    font.lfHeight = ScaleFontHeight(font.lfHeight, GetZoom());
    DrawPage(dc, rect, *this, font, GetTextColor());
}

void CUMLEntityNote::UpdateMinimumSize()
{
    // Measured in the note's own font, as it is drawn.
    LOGFONT font = GetFontRecord();
    // Zoom 1 keeps the minimum size independent of the zoom the note is viewed at.
    font.lfHeight = ScaleFontHeight(font.lfHeight, 1.0);
    UpdatePageMinimumSize(*this, font);
}

void CUMLEntityNote::SetNotePropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog)
{
    // The assignment destroys the dialog held before, so the base must be given the new pointer
    // right after it.
    m_dialog = std::move(dialog);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
}

} // namespace potflow
