#include "poker/UMLEntityElement.h"
#include "poker/UMLElementPropertyDialog.h"

#include "platform/DrawingSurface.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "poker/BoxKind.h"
#include "poker/BoxSizing.h"
#include "poker/ClassHeaderReader.h"
#include "poker/RowBoxLayout.h"
#include "poker/SystemMenus.h"
#include "poker/SystemTexts.h"

#include <algorithm>
#include <cstdlib>

namespace potflow {

CUMLEntityElement::CUMLEntityElement()
{
    SetType("uml_element");
    SetDefaultSize(CSize(110, 64));
    SetConstraints(CSize(110, 64), CSize(-1, -1));
    SetBackgroundColor(RGB(255, 255, 217));
    LOGFONT font;
    font.lfHeight = -12;
    font.SetFaceName("Arial");
    SetFontRecord(font);
    SetTextColor(0);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
    SetElementPropertyDialog(std::make_unique<CUMLElementPropertyDialog>(*this));
    // Setting the title, last, measures the box once it is complete.
    SetTitle(LoadSystemText(IDS_UML_ELEMENT));
}

CUMLEntityElement::~CUMLEntityElement() { SetPropertyDialog(nullptr); }

std::unique_ptr<CDiagramEntity> CUMLEntityElement::Clone() const
{
    auto clone = std::make_unique<CUMLEntityElement>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntityElement::CopyFrom(const CDiagramEntity& source)
{
    if (&source == this) return;
    ClearRows();
    CUMLEntity::CopyFrom(source);
    const auto* element = dynamic_cast<const CUMLEntityElement*>(&source);
    if (!element) return;
    SetStereotype(element->GetStereotype());
    // The text first, then the record: both stay exactly as the source has them.
    SetFontDescription(element->GetFontDescription());
    SetFontRecord(element->GetFontRecord());
    SetTextColor(element->GetTextColor());
    m_rows.CopyFrom(element->m_rows);
    UpdateMinimumSize();
}

bool CUMLEntityElement::FromString(const std::string& line)
{
    // The rows are set aside rather than deleted, so that a line of another type or with broken
    // common fields leaves the box as it was.
    CBoxRowSet aside = m_rows.SetAside();

    std::string rest = line;
    if (!FromStringBase(rest)) {
        m_rows.Restore(std::move(aside));
        return false;
    }

    const CStringArray tokens = Tokenize(rest, ',');
    const std::size_t next = m_rows.ReadStorageFields(*this, tokens);
    // Reading the rows has measured the box; the font record and the text colour play no part in it.
    SetFontDescription(TokenAt(tokens, next));
    SetTextColor(ParseColor(TokenAt(tokens, next + 1)));
    return true;
}

std::string CUMLEntityElement::GetString() const
{
    return GetBaseString() + m_rows.GetStorageFields(*this) + Format(",%s,%i", GetFontDescription(), GetTextColor()) +
           ";";
}

bool CUMLEntityElement::HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from)
{
    if (const SBoxKind* kind = FindBoxKindByChangeCommand(command)) {
        // Only a selected box of the same group changes; the menu offers no other.
        const std::vector<const SBoxKind*> allowed = KindsToChangeTo(GetTitle());
        if (!IsSelected() || std::find(allowed.begin(), allowed.end(), kind) == allowed.end()) return false;
        ChangeBoxKind(*this, *kind);
        return true;
    }
    if (command != ID_ENTITY_IMPORT) return CUMLEntity::HandleCommand(command, sender, from);
    std::string path;
    if (Shell().PickOpenFile("", "", {{"*.h", {"*.h"}}}, path)) ImportHeader(path);
    return true;
}

bool CUMLEntityElement::GetDrawnBounds(CDrawingSurface& /*dc*/, CRect rect, CRect& bounds) const
{
    LOGFONT normal = GetFontRecord();
    normal.lfHeight = ScaleFontHeight(normal.lfHeight, GetZoom());
    bounds = GetRowBoxDrawnBounds(rect, *this, m_rows.GetContent(), std::abs(normal.lfHeight));
    return true;
}

void CUMLEntityElement::Draw(CDrawingSurface& dc, CRect rect)
{
    const double zoom = GetZoom();
    LOGFONT normal = GetFontRecord();
    normal.lfHeight = ScaleFontHeight(normal.lfHeight, zoom);
    LOGFONT bold = normal;
    bold.lfWeight = FW_BLACK;

    CRowBoxStyle style;
    style.normal = normal;
    style.title = IsAbstract() ? normal : bold;
    style.rowFont = [normal](int) { return normal; };
    // The character height of the font is the line height; a cell height counts the same.
    style.lineHeight = std::abs(normal.lfHeight);
    style.textColor = GetTextColor();
    DrawRowBox(dc, rect, *this, m_rows.GetContent(), style);
}

bool CUMLEntityElement::ImportHeader(const std::string& path)
{
    // The rows are replaced only when the file declares a class: a wrong file loses nothing.
    CClassHeaderReader reader;
    if (!reader.ReadFile(path)) return false;
    ClearRows();
    m_rows.GetAttributes() = std::move(reader.GetAttributes());
    m_rows.GetOperations() = std::move(reader.GetOperations());
    m_rows.GetProperties() = std::move(reader.GetProperties());
    UpdateMinimumSize();
    return true;
}

void CUMLEntityElement::SetElementPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog)
{
    m_dialog = std::move(dialog);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
}

} // namespace potflow
