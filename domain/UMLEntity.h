#pragma once
// CUMLEntity: the common base of every object of the domain layer: link segments, the poker boxes
// and the class, template, interface and package boxes. It adds what they all share: the package an
// entity lives in, a font (a face name for simple text and a full font description for boxes whose
// font the user picks), background and text colours, a default size, display flags, a stereotype, one
// free text and the name of the entity it was copied from. Every new entity gets a unique name,
// because links refer to the boxes they join by name. It also defines where links attach to a box
// and the small marker squares drawn there.

#include "diagram/DiagramEntity.h"
#include "diagram/EntityChangeLog.h"
#include "domain/UniqueNames.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/LogFont.h"

#include <memory>
#include <string>

namespace potflow {

// Side codes: where a link attaches. A value with one of the bits 1, 2, 4, 8 set (code & 15) is a
// side of a box; 16 and 32 are the ends of a link segment.
constexpr int ATTACH_LEFT = 1;
constexpr int ATTACH_RIGHT = 2;
constexpr int ATTACH_TOP = 4;
constexpr int ATTACH_BOTTOM = 8;
constexpr int ATTACH_START = 16;
constexpr int ATTACH_END = 32;
constexpr int ATTACH_BOX_SIDES = ATTACH_LEFT | ATTACH_RIGHT | ATTACH_TOP | ATTACH_BOTTOM;

// True when a side code names a side of a box (not a segment end, not nothing).
constexpr bool IsBoxSide(int side) { return (side & ATTACH_BOX_SIDES) != 0; }

class CUMLEntity : public CDiagramEntity {
public:
    CUMLEntity();
    ~CUMLEntity() override;

    // ---- Overrides of CDiagramEntity ---------------------------------------------------------

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // The base copy, a fresh unique name, then (from another domain entity) package, background
    // colour, font name, display flags and the source's name as copied-from name.
    void CopyFrom(const CDiagramEntity& source) override;
    // The common fields and the domain suffix.
    bool FromString(const std::string& line) override;
    // GetBaseString() and ",package,font name,background,attached text,font description,text colour;".
    std::string GetString() const override;
    // The size constraints, without asking a property dialog to refresh: domain dialogs are filled
    // when they are shown, not whenever the entity moves.
    void SetRect(double left, double top, double right, double bottom) override;
    using CDiagramEntity::SetRect;
    // Reads the seven common fields; a decimal name read this way moves the unique-name counter past
    // it. Every domain entity read from a line comes through here (FromStringBase).
    bool ParseBaseFields(std::string& body) override;
    // Every field of this layer but the copied-from name, which only lives until the next relinking.
    const std::type_info& GetStateClass() const override { return typeid(CUMLEntity); }
    bool HasSameStateAs(const CDiagramEntity& other) const override;

    // ---- Virtual operations added by the domain layer ----------------------------------------

    // Where a link attaches for a side code: the middle of a box side, or a segment end; (-1, -1)
    // for any other value.
    virtual CPoint GetAttachPoint(int side) const;
    // The box side whose edge lies under the point (one unit of tolerance), or 0.
    virtual int FindAttachSide(CPoint point) const;
    // The marker square of marker width around GetAttachPoint(side).
    virtual CRect GetAttachMarkRect(int side) const;
    // Called after every change of content; boxes recompute their minimum size from their texts and
    // grow to it. Does nothing here.
    virtual void UpdateMinimumSize();
    // What the link rules ask of a box: a link with a note at either end is dashed, one that ends
    // on a package box ends in a circled plus (and "Open" shows a package's contents). The box
    // classes that are notes or packages answer true.
    virtual bool IsNote() const { return false; }
    virtual bool IsPackage() const { return false; }

    // ---- Fonts -------------------------------------------------------------------------------

    // Stores the text and reads the font record from it ("%lx/.../%x/face"). Fields after the point
    // where the text stops keep their values.
    void SetFontDescription(const std::string& description);
    std::string GetFontDescription() const { return m_fontDescription; }
    // Formats the font description from a record; the font record field itself is not changed.
    void SetFontFromRecord(LOGFONT font);
    // The text form of a font record.
    static std::string FormatFontDescription(const LOGFONT& font);

    // ---- Plain accessors ---------------------------------------------------------------------

    const std::string& GetPackage() const { return m_package; }
    void SetPackage(const std::string& package)
    {
        if (m_package != package) CEntityChangeLog::NoteNaming();
        m_package = package;
    }
    std::string GetFontName() const { return m_fontName; }
    void SetFontName(const std::string& fontName) { m_fontName = fontName; }
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
    CSize GetDefaultSize() const { return m_defaultSize; }
    void SetDefaultSize(CSize size) { m_defaultSize = size; }
    int GetDisplayFlags() const { return m_displayFlags; }
    void SetDisplayFlags(int flags) { m_displayFlags = flags; }
    std::string GetStereotype() const { return m_stereotype; }
    void SetStereotype(const std::string& stereotype) { m_stereotype = stereotype; }
    const LOGFONT& GetFontRecord() const { return m_fontRecord; }
    void SetFontRecord(const LOGFONT& font) { m_fontRecord = font; }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    std::string GetAttachedText() const { return m_attachedText; }
    void SetAttachedText(const std::string& text) { m_attachedText = text; }
    std::string GetCopiedFromName() const { return m_copiedFromName; }
    void SetCopiedFromName(const std::string& name) { m_copiedFromName = name; }

private:
    std::string m_package;
    std::string m_fontName = "Arial";
    std::string m_fontDescription;
    COLORREF m_backgroundColor = RGB(255, 255, 255);
    CSize m_defaultSize{0, 0};
    int m_displayFlags = 0;
    std::string m_stereotype;
    LOGFONT m_fontRecord;
    COLORREF m_textColor = 0;
    std::string m_attachedText;
    std::string m_copiedFromName;
};

} // namespace potflow
