#pragma once
// CUMLEntityLabel: a free text without frame or fill, in a font of a given point size, optionally
// bold, italic or underlined. Links never attach to labels.

#include "diagram/DiagramPropertyDlg.h"
#include "domain/UMLEntity.h"

#include <memory>
#include <string>

namespace potflow {

class CUMLEntityLabel : public CUMLEntity {
public:
    // The dialog template of the label property dialog.
    static constexpr unsigned kPropertyDialogTemplate = 323;
    // The widest a label grows by itself to keep its lines whole.
    static constexpr int kMaxAutoWidth = 400;

    CUMLEntityLabel();
    ~CUMLEntityLabel() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    const std::type_info& GetStateClass() const override { return typeid(CUMLEntityLabel); }
    bool HasSameStateAs(const CDiagramEntity& other) const override;
    // The domain copy; then, from another label, point size, bold, italic and underline.
    void CopyFrom(const CDiagramEntity& source) override;
    // The common fields, then ",package,font name,background,point size,bold,italic,underline".
    bool FromString(const std::string& line) override;
    std::string GetString() const override;
    // EXPORT_HTML: the text in the label's font, without frame or fill; "" for every other format.
    std::string Export(unsigned format = 0) const override;
    void SetRect(double left, double top, double right, double bottom) override;
    using CUMLEntity::SetRect;
    // The text is stored as it is.
    void SetTitle(const std::string& title) override;
    void Draw(CDrawingSurface& dc, CRect rect) override;
    // No side of a label accepts a link.
    int FindAttachSide(CPoint point) const override;
    // The label grows to the right to its widest line (up to kMaxAutoWidth, past which lines wrap)
    // and downwards to the height its text needs at its width; both become the minimum when they
    // exceed the default. An empty text keeps the minimum.
    void UpdateMinimumSize() override;

    int GetPointSize() const { return m_pointSize; }
    void SetPointSize(int pointSize) { m_pointSize = pointSize; }
    bool GetBold() const { return m_bold != 0; }
    void SetBold(bool bold) { m_bold = bold ? 1 : 0; }
    bool GetItalic() const { return m_italic != 0; }
    void SetItalic(bool italic) { m_italic = italic ? 1 : 0; }
    bool GetUnderline() const { return m_underline != 0; }
    void SetUnderline(bool underline) { m_underline = underline ? 1 : 0; }

    // The label property dialog, owned by the label; it becomes the entity's property dialog.
    void SetLabelPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog);
    CDiagramPropertyDlg* GetLabelPropertyDialog() const { return m_dialog.get(); }

private:
    // The font the label draws and measures with, at a zoom.
    LOGFONT MakeLabelFont(double zoom) const;

    std::unique_ptr<CDiagramPropertyDlg> m_dialog;
    int m_pointSize = 12;
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
};

} // namespace potflow
