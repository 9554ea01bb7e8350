#pragma once
// A drawing surface that writes each drawing call as one line of text, so that drawing tests compare
// call lines instead of pixels. It measures text with the fixed metrics of CFakeSurface.
//
// Line formats (colours as rgb(r,g,b), rectangles as l,t,r,b, points as x,y):
//   SelectPen BLACK_PEN | WHITE_PEN | NULL_PEN | SelectPen solid|dash|dot|dashdot|null <width> rgb(...)
//   SelectBrush WHITE_BRUSH | LTGRAY_BRUSH | GRAY_BRUSH | BLACK_BRUSH | NULL_BRUSH | SelectBrush solid rgb(...)
//   SelectFont <height> <weight>[ italic][ underline][ strikeout] <face>
//   SetTextColor rgb(...) | SetBkColor rgb(...) | SetBkMode TRANSPARENT|OPAQUE
//   Rectangle l,t,r,b | Ellipse l,t,r,b | Polygon x,y x,y ... | MoveTo x,y | LineTo x,y
//   FillSolidRect l,t,r,b rgb(...) | FillRect l,t,r,b <brush>
//   DrawText "<text>" l,t,r,b <FLAGS>      (flags joined with "|", e.g. CENTER|SINGLELINE|NOPREFIX)
//   CalcText "<text>" l,t,r,b <FLAGS>      (a DT_CALCRECT call, with the rectangle it was given)
//   SetClipRect l,t,r,b | ClearClipRect | SetWindowOrg x,y | DrawPicture <name> l,t,r,b
// Selecting the pen, brush or font that is already selected is recorded too.

#include "FakeSurface.h"

#include <string>
#include <vector>

namespace potflow::test {

class CRecordingSurface : public CFakeSurface {
public:
    CPen SelectPen(const CPen& pen) override;
    CBrush SelectBrush(const CBrush& brush) override;
    LOGFONT SelectFont(const LOGFONT& font) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    void Rectangle(const CRect& rect) override;
    void Ellipse(const CRect& rect) override;
    void Polygon(const std::vector<CPoint>& points) override;
    void MoveTo(const CPoint& point) override;
    void LineTo(const CPoint& point) override;
    void FillSolidRect(const CRect& rect, COLORREF color) override;
    void FillRect(const CRect& rect, const CBrush& brush) override;
    int DrawText(const std::string& text, CRect& rect, unsigned flags) override;
    void SetClipRect(const CRect& rect) override;
    void ClearClipRect() override;
    CPoint SetWindowOrg(const CPoint& origin) override;
    bool DrawPicture(const std::string& name, const CRect& rect) override;

    // Test controls.
    const std::vector<std::string>& Lines() const { return m_lines; }
    void ClearLines() { m_lines.clear(); }
    // Lines beginning with the prefix, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
    // Number of lines equal to the text.
    int Count(const std::string& line) const;
    bool Has(const std::string& line) const { return Count(line) > 0; }
    // Index of the first line equal to the text at or after `from`, -1 when absent.
    int IndexOf(const std::string& line, int from = 0) const;
    std::string Joined() const; // all lines, each followed by "\n"

    // Formatting helpers shared with tests.
    static std::string Rgb(COLORREF color);
    static std::string Rect(const CRect& rect);
    static std::string Point(const CPoint& point);
    static std::string Flags(unsigned flags);
    static std::string PenText(const CPen& pen);
    static std::string BrushText(const CBrush& brush);

private:
    void Record(std::string line) { m_lines.push_back(std::move(line)); }

    std::vector<std::string> m_lines;
};

} // namespace potflow::test
