/*
 * Extends the class box with one string, m_parameter, and leaves rows, heading and line format to
 * the base class. Reading and writing hand the address of that string to the shared ReadLine and
 * WriteLine, which is all that sets the two line formats apart here. Draw lets the base class
 * paint first and then puts the parameter box on top.
 */
#include "umlmodel/UMLEntityClassTemplate.h"

#include "platform/DrawingSurface.h"
#include "poker/BoxSizing.h"
#include "umlmodel/UMLBoxDrawing.h"

namespace potflow {

using umlbox::Scaled;

CUMLEntityClassTemplate::CUMLEntityClassTemplate()
{
    SetType("uml_template");
    SetPropertyDialog(nullptr, kPropertyDialogTemplate);
    // The base constructor has already run and set its own type, dialog and title, so these three
    // are replaced; default size and colour stay as the class box has them.
    SetTitle("");
}

CUMLEntityClassTemplate::~CUMLEntityClassTemplate() = default;

bool CUMLEntityClassTemplate::HasSameStateAs(const CDiagramEntity& other) const
{
    // The callers compare entities of one class.
    return CUMLEntityClass::HasSameStateAs(other) &&
           m_parameter == static_cast<const CUMLEntityClassTemplate&>(other).m_parameter;
}

std::unique_ptr<CDiagramEntity> CUMLEntityClassTemplate::Clone() const
{
    auto clone = std::make_unique<CUMLEntityClassTemplate>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntityClassTemplate::CopyFrom(const CDiagramEntity& source)
{
    CUMLEntityClass::CopyFrom(source);
    // From a plain class box there is no parameter to take, so this box keeps the one it has.
    if (const auto* box = dynamic_cast<const CUMLEntityClassTemplate*>(&source)) m_parameter = box->m_parameter;
}

// A line that ReadLine refuses returns before the parameter is handed on, so the old one stays.
bool CUMLEntityClassTemplate::FromString(const std::string& line) { return ReadLine(line, &m_parameter); }

std::string CUMLEntityClassTemplate::GetString() const { return WriteLine(&m_parameter) + ";"; }

void CUMLEntityClassTemplate::Draw(CDrawingSurface& dc, CRect rect)
{
    CUMLEntityClass::Draw(dc, rect);
    if (m_parameter.empty()) return;

    const double zoom = GetZoom();
    dc.SelectBrush(CBrush::White());
    dc.SelectPen(CPen::Create(PS_DOT, 1, RGB(0, 0, 0)));
    const int cut = Scaled(GetMarkerSize().cx, zoom);

    // The font must be selected before the text is measured, because the extent depends on it.
    const LOGFONT previousFont = dc.SelectFont(MakeFont(GetFontName(), -Scaled(10, zoom), FW_NORMAL));
    int textWidth = dc.GetTextExtent(m_parameter).cx;
    if (textWidth < rect.Width() / 2) textWidth = rect.Width() / 2;

    // The dotted box sits over the top-right corner and reaches beyond the right and top edges.
    CRect box;
    // In 64 bits and kept within int32: a damaged file can place the box near the integer limits.
    box.right = SaturatingAdd(rect.right, cut);
    // For a rect with left 100, top 100 and right 200, cut 8, a text 30 wide and a scaled 12 of
    // 12, textWidth rises to 50 and the box runs from 142 to 208 across and from 84 to 104 down.
    box.left = SaturatingAdd(box.right, -(2 * int64_t(cut) + textWidth));
    box.bottom = SaturatingAdd(rect.top, cut / 2);
    box.top = SaturatingAdd(box.bottom, -(int64_t(Scaled(12, zoom)) + cut));
    dc.Rectangle(box);

    box = CRect(SaturatingAdd(box.left, 1), SaturatingAdd(box.top, 1), SaturatingAdd(box.right, -1),
                SaturatingAdd(box.bottom, -1));
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_parameter, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    dc.SelectFont(previousFont);
    dc.SetBkMode(previousMode);
    dc.SelectBrush(CBrush::White());
    dc.SelectPen(CPen::Black());
}

} // namespace potflow
