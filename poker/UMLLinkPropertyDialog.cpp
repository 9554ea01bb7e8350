/*
 * Translates between the style flags spread over a link's segments and one link type plus a
 * direction check box. SetValues merges the flags of the opened segment and both link ends and
 * decodes them; OnOK reads the controls, stores the texts and face on the opened segment, then has
 * ApplyLinkStyle encode type and direction across the link. The two static conversions carry the
 * type rules, so a new type must be added to both.
 */
#include "poker/UMLLinkPropertyDialog.h"

#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "platform/Shell.h"
#include "poker/PropertyDialogPickers.h"
#include "poker/PropertyDialogTemplates.h"

namespace potflow {

CUMLLinkPropertyDialog::CUMLLinkPropertyDialog(CUMLLineSegment& segment)
    : CDiagramPropertyDlg(&segment), m_segment(segment)
{
}

void CUMLLinkPropertyDialog::InstallOnSegments()
{
    // The lambda captures nothing, so it depends on no existing dialog; each call makes a new one,
    // owned by the returned pointer.
    CUMLLineSegment::SetLinkDialogMaker(
        [](CUMLLineSegment& segment) { return std::make_unique<CUMLLinkPropertyDialog>(segment); });
}

CDialogTemplate CUMLLinkPropertyDialog::GetTemplate(unsigned /*templateId*/) const
{
    return GetPropertyDialogTemplate(IDD_LINK_PROPERTIES);
}

// Dashed with a hollow triangle passes through kDependency and kInheritance before ending as
// kInterface, so that test must stay last. Dashed with a filled diamond ends as kComposition.
// LS_FILLED_ARROW is not tested here, so alone it gives kAssociation.
int CUMLLinkPropertyDialog::LinkTypeOfStyle(unsigned style)
{
    // Later tests win; an interface is the hollow triangle on a dashed link.
    int linkType = kAssociation;
    if (style & LS_DASHED) linkType = kDependency;
    if (style & LS_HOLLOW_TRIANGLE) linkType = kInheritance;
    if (style & LS_FILLED_DIAMOND) linkType = kComposition;
    if (style & LS_CIRCLE_PLUS) linkType = kPartOf;
    if (style & LS_INVISIBLE) linkType = kInvisible;
    if ((style & LS_HOLLOW_TRIANGLE) && (style & LS_DASHED)) linkType = kInterface;
    return linkType;
}

// This is not a full inverse of LinkTypeOfStyle: kInterface gives the same flag as kInheritance,
// and ApplyLinkStyle adds the dashes that tell them apart. kAssociation and values outside the
// enum give 0.
unsigned CUMLLinkPropertyDialog::StyleOfLinkType(int linkType)
{
    switch (linkType) {
    case kDependency: return LS_DASHED;
    case kInheritance: return LS_HOLLOW_TRIANGLE;
    case kComposition: return LS_FILLED_DIAMOND;
    case kPartOf: return LS_CIRCLE_PLUS;
    case kInvisible: return LS_INVISIBLE;
    case kInterface: return LS_HOLLOW_TRIANGLE;
    default: return 0;
    }
}

void CUMLLinkPropertyDialog::SetValues()
{
    m_startLabel = m_segment.GetStartLabel();
    m_endLabel = m_segment.GetEndLabel();
    m_secondStartLabel = m_segment.GetSecondaryStartLabel();
    m_secondEndLabel = m_segment.GetSecondaryEndLabel();
    m_title = m_segment.GetTitle();
    unsigned style = m_segment.GetStyle();
    // The direction mark sits on the first segment and most type marks on the last, so the dialog
    // shows the same type and direction whichever segment of the link it was opened on.
    if (auto* container = dynamic_cast<CUMLEntityContainer*>(m_segment.GetContainer())) {
        style |= container->GetFirstSegment(&m_segment)->GetStyle();
        style |= container->GetLastSegment(&m_segment)->GetStyle();
    }
    m_linkType = LinkTypeOfStyle(style);
    m_unidirectional = (style & LS_FILLED_ARROW) != 0;
    m_faceName = m_segment.GetFontName();

    CDialogWindow* window = GetWindow();
    if (!window) return;
    window->SetText(IDC_LINK_TITLE, m_title);
    window->SetCheck(IDC_LINK_UNIDIRECTIONAL, m_unidirectional);
    window->SetRadio(IDC_LINK_ASSOCIATION, m_linkType);
    window->SetText(IDC_LINK_START_LABEL, m_startLabel);
    window->SetText(IDC_LINK_END_LABEL, m_endLabel);
    window->SetText(IDC_LINK_SECOND_START_LABEL, m_secondStartLabel);
    window->SetText(IDC_LINK_SECOND_END_LABEL, m_secondEndLabel);
}

void CUMLLinkPropertyDialog::OnButton(int id)
{
    if (id == IDC_PROPERTY_FONT)
        PickFont();
    else
        CDiagramPropertyDlg::OnButton(id);
}

void CUMLLinkPropertyDialog::PickFont()
{
    // 120 is 12 points in tenths and only gives the picker a starting size; of the result, the
    // face alone is kept.
    LOGFONT font = MakePointFont(120, m_faceName);
    COLORREF color = 0;
    if (Shell().PickFont(font, color)) m_faceName = font.lfFaceName;
}

void CUMLLinkPropertyDialog::OnOK()
{
    if (CDialogWindow* window = GetWindow()) {
        m_title = window->GetText(IDC_LINK_TITLE);
        m_unidirectional = window->GetCheck(IDC_LINK_UNIDIRECTIONAL);
        const int linkType = window->GetRadio(IDC_LINK_ASSOCIATION);
        // A negative index, meaning no type button is checked, is stored as an association.
        m_linkType = linkType < 0 ? kAssociation : linkType;
        m_startLabel = window->GetText(IDC_LINK_START_LABEL);
        m_endLabel = window->GetText(IDC_LINK_END_LABEL);
        m_secondStartLabel = window->GetText(IDC_LINK_SECOND_START_LABEL);
        m_secondEndLabel = window->GetText(IDC_LINK_SECOND_END_LABEL);
    }
    m_segment.SetEndLabel(m_endLabel);
    m_segment.SetStartLabel(m_startLabel);
    m_segment.SetSecondaryEndLabel(m_secondEndLabel);
    m_segment.SetSecondaryStartLabel(m_secondStartLabel);
    m_segment.SetTitle(m_title);
    m_segment.SetFontName(m_faceName);
    ApplyLinkStyle();
    MarkDrawingModified(m_segment);
    CDiagramPropertyDlg::OnOK();
}

// Uses m_linkType and m_unidirectional, so OnOK must have read the controls first. A segment
// outside a container carries all the flags itself.
void CUMLLinkPropertyDialog::ApplyLinkStyle()
{
    const unsigned flags = StyleOfLinkType(m_linkType);
    const bool isInterface = m_linkType == kInterface;
    auto* container = dynamic_cast<CUMLEntityContainer*>(m_segment.GetContainer());
    if (!container) {
        m_segment.SetStyle(flags | (isInterface ? LS_DASHED : 0u));
        if (m_unidirectional) m_segment.AddStyle(LS_FILLED_ARROW);
        return;
    }
    const std::vector<CUMLLineSegment*> link = container->GetLinkSegments(&m_segment);
    // Old flags are cleared on the whole link first; a leftover diamond, for example, would be
    // merged in by the next SetValues and could win over the new type. A one-way interface of
    // three segments then gets its triangle through SetStyleOnLink, dashes on all three and the
    // arrow on the first.
    for (CUMLLineSegment* segment : link) segment->SetStyle(0);
    m_segment.SetStyleOnLink(flags);
    if (isInterface)
        for (CUMLLineSegment* segment : link) segment->AddStyle(LS_DASHED);
    if (m_unidirectional) container->GetFirstSegment(&m_segment)->AddStyle(LS_FILLED_ARROW);
}

} // namespace potflow
