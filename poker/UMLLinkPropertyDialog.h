#pragma once
// CUMLLinkPropertyDialog: the property dialog of a link segment: the segment's title, its four
// labels and its font face, and the type of the whole link (association, dependency, inheritance,
// composition, part of, invisible or interface) with its direction mark. The type and direction
// are style flags of the link's segments: the dialog reads them from the segment and the two ends
// of its link, and OK sets them on the whole link afresh.

#include "diagram/DiagramPropertyDlg.h"

#include <string>

namespace potflow {

class CUMLLineSegment;

class CUMLLinkPropertyDialog : public CDiagramPropertyDlg {
public:
    // The link types, in the order of the dialog's radio buttons.
    enum LinkType {
        kAssociation,
        kDependency,
        kInheritance,
        kComposition,
        kPartOf,
        kInvisible,
        kInterface,
    };

    explicit CUMLLinkPropertyDialog(CUMLLineSegment& segment);

    // Every segment constructed from now on gets a link dialog of this class.
    static void InstallOnSegments();

    // Takes the values from the segment and its link and shows them.
    void SetValues() override;
    // The link template, whatever the id.
    CDialogTemplate GetTemplate(unsigned templateId) const override;
    // Font... opens the font picker on the face; OK and Cancel as in the base.
    void OnButton(int id) override;

    // The link type a set of style flags shows; the style flags a link type sets on the link (an
    // interface also makes every segment dashed, see OnOK).
    static int LinkTypeOfStyle(unsigned style);
    static unsigned StyleOfLinkType(int linkType);

protected:
    // Writes the labels, title and face into the segment and the type and direction into the
    // whole link, redraws and hides.
    void OnOK() override;

private:
    void PickFont();
    void ApplyLinkStyle();

    CUMLLineSegment& m_segment;
    bool m_unidirectional = false;
    std::string m_startLabel;
    std::string m_endLabel;
    std::string m_secondStartLabel;
    std::string m_secondEndLabel;
    int m_linkType = kAssociation;
    std::string m_title;
    std::string m_faceName;
};

} // namespace potflow
