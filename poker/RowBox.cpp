/*
 * Keeps a box's rows and its size in step. The row set holds the rows, and the layout functions
 * count and measure them from its content. Changing the title, adding a row or property, or giving
 * the box a new size ends in UpdateMinimumSize, which measures the whole box again. Clearing the
 * rows or writing a value leaves the size alone, so code that needs the box to fit afterwards
 * calls UpdateMinimumSize itself.
 */
#include "poker/RowBox.h"

#include "poker/BoxKind.h"
#include "poker/BoxSizing.h"
#include "poker/RowBoxLayout.h"
#include "poker/SystemMenus.h"

namespace potflow {

CRowBox::~CRowBox() = default;

bool CRowBox::HasSameStateAs(const CDiagramEntity& other) const
{
    // The callers compare entities of one class.
    return CUMLEntity::HasSameStateAs(other) && m_rows == static_cast<const CRowBox&>(other).m_rows;
}

void CRowBox::ShowContextMenu(CPoint screenPoint, CWnd* parent)
{
    CMenu menu = LoadSystemMenu(IDR_MENU_IMPORT);
    // A street or action box can become another street or action in place.
    const std::vector<const SBoxKind*> kinds = KindsToChangeTo(GetTitle());
    // The separator goes in only when a kind follows it, so the menu does not end in an empty
    // group.
    if (!kinds.empty()) menu.AppendSeparator();
    for (const SBoxKind* kind : kinds) menu.AppendItem(ChangeKindCommand(*kind), std::string("Change to ") + kind->name);
    TrackMenu(menu, screenPoint, parent);
}

void CRowBox::SetTitle(const std::string& title)
{
    // Cleaned before it is stored, so the measuring below sees the final text: " Big Blind\r\n" is
    // kept as "BigBlind".
    CUMLEntity::SetTitle(CleanBoxTitle(title));
    UpdateMinimumSize();
}

void CRowBox::SetRect(double left, double top, double right, double bottom)
{
    // The old size must be read before the base class overwrites the edges; afterwards there is
    // nothing left to compare with.
    const double width = GetRight() - GetLeft();
    const double height = GetBottom() - GetTop();
    CUMLEntity::SetRect(left, top, right, bottom);
    // A move keeps the size, and with it how the rows wrap: only a new size is measured again.
    // Measuring asks the drawing for the links on the box, which a drag of many boxes must not do
    // once per box.
    if (GetRight() - GetLeft() != width || GetBottom() - GetTop() != height) UpdateMinimumSize();
}

void CRowBox::UpdateMinimumSize()
{
    GrowToMinimumSize(*this, ComputeRowBoxMinimumSize(*this, m_rows.GetContent()));
}

int CRowBox::GetFitWidth(const CTextMeasurer& measurer) const
{
    return ComputeRowBoxFitWidth(*this, m_rows.GetContent(), measurer);
}

bool CRowBox::IsAbstract() const { return IsAbstractBox(GetStereotype(), m_rows.GetOperations()); }

int CRowBox::GetVisibleAttributeCount() const
{
    // The namespace must be spelled out: inside the class the plain name finds this method, which
    // takes no arguments.
    return potflow::GetVisibleAttributeCount(m_rows.GetAttributes(), GetDisplayFlags());
}

int CRowBox::GetVisibleOperationCount() const
{
    return potflow::GetVisibleOperationCount(m_rows.GetOperations(), GetDisplayFlags());
}

void CRowBox::AddAttribute(std::unique_ptr<CAttribute> attribute)
{
    // The row moves into the container first, since the measuring reads the container.
    m_rows.GetAttributes().Add(std::move(attribute));
    UpdateMinimumSize();
}

void CRowBox::AddOperation(std::unique_ptr<COperation> operation)
{
    m_rows.GetOperations().Add(std::move(operation));
    UpdateMinimumSize();
}

void CRowBox::AddProperty(std::unique_ptr<CProperty> property)
{
    m_rows.GetProperties().Add(std::move(property));
    UpdateMinimumSize();
}

void CRowBox::ClearRows() { m_rows.RemoveAll(); }

std::string CRowBox::GetUpperValue(int index) const
{
    const CAttribute* row = m_rows.GetAttributes().GetAt(index);
    return row ? row->m_type : std::string();
}

void CRowBox::SetUpperValue(int index, const std::string& value)
{
    if (CAttribute* row = m_rows.GetAttributes().GetAt(index)) row->m_type = value;
}

std::string CRowBox::GetLowerValue(int index) const
{
    const COperation* row = m_rows.GetOperations().GetAt(index);
    return row ? row->m_returnType : std::string();
}

std::string CRowBox::GetLowerValue(const std::string& name) const
{
    // The first row of that name wins. The setter by name stops at the same row, so a value
    // written is the value read back even when names repeat.
    for (int i = 0; i < m_rows.GetOperations().GetSize(); ++i)
        if (m_rows.GetOperations().GetAt(i)->m_name == name) return m_rows.GetOperations().GetAt(i)->m_returnType;
    return std::string();
}

void CRowBox::SetLowerValue(const std::string& name, const std::string& value)
{
    for (int i = 0; i < m_rows.GetOperations().GetSize(); ++i)
        if (COperation* row = m_rows.GetOperations().GetAt(i); row->m_name == name) {
            row->m_returnType = value;
            return;
        }
}

void CRowBox::SetLowerValue(int index, const std::string& value)
{
    if (COperation* row = m_rows.GetOperations().GetAt(index)) row->m_returnType = value;
}

} // namespace potflow
