#pragma once
// CUMLEntityImage: a picture box. It is drawn like a note, in a fixed black 12-pixel font, and holds
// as its text the name and full path of a picture file ("river.jpg     Path:C:\hands\river.jpg").
// No command creates one; they come from drawings and clipboard texts, and their dialog edits them.
// Opening a picture box shows its dialog, never the viewer.

#include "diagram/DiagramPropertyDlg.h"
#include "domain/UMLEntity.h"

#include <memory>
#include <string>

namespace potflow {

class CUMLEntityImage : public CUMLEntity {
public:
    // The dialog template of the picture box property dialog.
    static constexpr unsigned kPropertyDialogTemplate = 497;

    CUMLEntityImage();
    ~CUMLEntityImage() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // No fields of its own: the base comparison covers its whole state.
    const std::type_info& GetStateClass() const override { return typeid(CUMLEntityImage); }
    // The domain copy; then, from another picture box, font, text colour and attached text.
    void CopyFrom(const CDiagramEntity& source) override;
    bool FromString(const std::string& line) override;
    // EXPORT_HTML: the framed page with its corner mark and the text; "" for every other format.
    std::string Export(unsigned format = 0) const override;
    void SetRect(double left, double top, double right, double bottom) override;
    using CUMLEntity::SetRect;
    // The text is stored as it is.
    void SetTitle(const std::string& title) override;
    void Draw(CDrawingSurface& dc, CRect rect) override;
    // As a note's.
    void UpdateMinimumSize() override;

    // The picture box property dialog, owned by the box; it becomes the entity's property dialog.
    void SetImagePropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog);
    CDiagramPropertyDlg* GetImagePropertyDialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<CDiagramPropertyDlg> m_dialog;
};

} // namespace potflow
