#pragma once
// CUMLEntityNote: a page with a folded top-right corner holding a free text, word-wrapped, in the
// font and colours the user picks. A note may also name a picture file (its attached text); with
// the main window's viewer mode on, opening the note shows that picture in Glimpser.

#include "diagram/DiagramPropertyDlg.h"
#include "domain/UMLEntity.h"

#include <memory>
#include <string>

namespace potflow {

class CUMLEntityNote : public CUMLEntity {
public:
    // The dialog template of the note property dialog.
    static constexpr unsigned kPropertyDialogTemplate = 313;

    CUMLEntityNote();
    ~CUMLEntityNote() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // No fields of its own: the base comparison covers its whole state.
    const std::type_info& GetStateClass() const override { return typeid(CUMLEntityNote); }
    // The domain copy; then, from another note, font, text colour and picture path.
    void CopyFrom(const CDiagramEntity& source) override;
    // EXPORT_HTML: the framed page with its corner mark and the text; "" for every other format.
    std::string Export(unsigned format = 0) const override;
    // Any change of the rectangle may change the room the text needs.
    void SetRect(double left, double top, double right, double bottom) override;
    using CUMLEntity::SetRect;
    // The text is stored as it is.
    void SetTitle(const std::string& title) override;
    void Draw(CDrawingSurface& dc, CRect rect) override;
    // Room for the text word-wrapped to the box (measured in the note's font), at least the default
    // size and the links' attach offsets, snapped to the grid. An empty text keeps the minimum.
    void UpdateMinimumSize() override;
    // A note may name a picture, and links to it are dashed.
    bool NamesPicture() const override { return true; }
    bool IsNote() const override { return true; }

    // The picture file the note names ("" for none): the attached text.
    std::string GetPicturePath() const { return GetAttachedText(); }
    void SetPicturePath(const std::string& path) { SetAttachedText(path); }

    // The note property dialog, owned by the note; it becomes the entity's property dialog.
    void SetNotePropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog);
    CDiagramPropertyDlg* GetNotePropertyDialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<CDiagramPropertyDlg> m_dialog;
};

} // namespace potflow
