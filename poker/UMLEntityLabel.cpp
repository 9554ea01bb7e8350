/*
 * Draws a bare text and keeps its box large enough to hold it. A new title or rectangle goes to
 * the base class first and then through UpdateMinimumSize, which measures the text at zoom 1 and
 * grows the box where needed. Drawing and measuring both take their font from MakeLabelFont, so
 * they agree on face, size and style. Point size, bold, italic and underline are state the base
 * does not know, so comparing, copying, reading and writing each have to carry them.
 */
#include "poker/UMLEntityLabel.h"
#include "poker/UMLLabelPropertyDialog.h"

#include "platform/DrawingSurface.h"
#include "platform/Text.h"
#include "poker/BoxSizing.h"
#include "poker/RowBoxLayout.h"
#include "poker/SystemTexts.h"

#include <algorithm>

namespace potflow {

CUMLEntityLabel::CUMLEntityLabel()
{
    SetType("uml_label");
    SetDefaultSize(CSize(48, 14));
    SetConstraints(CSize(48, 14), CSize(-1, -1));
    SetBackgroundColor(0);
    SetFontRecord(LOGFONT());
    SetTextColor(0);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
    SetLabelPropertyDialog(std::make_unique<CUMLLabelPropertyDialog>(*this));
    // Stored as given; the minimum stays the default until the content or the rectangle changes.
    CUMLEntity::SetTitle(LoadSystemText(IDS_UML_LABEL));
}

// m_dialog is destroyed before the base part of the object, so the base has to let go of its
// pointer first.
CUMLEntityLabel::~CUMLEntityLabel() { SetPropertyDialog(nullptr); }

bool CUMLEntityLabel::HasSameStateAs(const CDiagramEntity& other) const
{
    if (!CUMLEntity::HasSameStateAs(other)) return false;
    const auto& label = static_cast<const CUMLEntityLabel&>(other); // the callers compare entities of one class
    return m_pointSize == label.m_pointSize && m_bold == label.m_bold && m_italic == label.m_italic &&
           m_underline == label.m_underline;
}

std::unique_ptr<CDiagramEntity> CUMLEntityLabel::Clone() const
{
    auto clone = std::make_unique<CUMLEntityLabel>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntityLabel::CopyFrom(const CDiagramEntity& source)
{
    if (&source == this) return;
    CUMLEntity::CopyFrom(source);
    const auto* label = dynamic_cast<const CUMLEntityLabel*>(&source);
    if (!label) return;
    m_pointSize = label->m_pointSize;
    m_bold = label->m_bold;
    m_italic = label->m_italic;
    m_underline = label->m_underline;
    // Comes after the font settings, because the size a label needs depends on them.
    TakeSourceRect(*this, source);
}

bool CUMLEntityLabel::FromString(const std::string& line)
{
    std::string rest = line;
    // The common fields are taken off the front of rest, so token 0 below is the package. A
    // refused line returns before the label's own fields are touched.
    if (!FromStringBase(rest)) return false;
    const CStringArray tokens = Tokenize(rest, ',');
    SetPackage(UnescapeDomain(TokenAt(tokens, 0)));
    SetFontName(TokenAt(tokens, 1));
    SetBackgroundColor(ParseColor(TokenAt(tokens, 2)));
    const int pointSize = ParseInt(TokenAt(tokens, 3));
    if (pointSize != m_pointSize) {
        m_pointSize = pointSize;
        UpdateMinimumSize();
    }
    // The three style numbers are kept as read; whatever is not zero counts as on.
    m_bold = ParseInt(TokenAt(tokens, 4));
    m_italic = ParseInt(TokenAt(tokens, 5));
    m_underline = ParseInt(TokenAt(tokens, 6));
    // Measured once more now that the whole style is in: bold and italic change how wide the lines
    // run.
    UpdateMinimumSize();
    return true;
}

std::string CUMLEntityLabel::GetString() const
{
    // The order must match the token positions in FromString, and the package is escaped here
    // because it is unescaped there. With the default style the line ends in ",12,0,0,0;".
    return GetBaseString() + Format(",%s,%s,%i,%i,%i,%i,%i;", EscapeDomain(GetPackage()), GetFontName(),
                                    GetBackgroundColor(), m_pointSize, m_bold, m_italic, m_underline);
}

void CUMLEntityLabel::SetRect(double left, double top, double right, double bottom)
{
    CUMLEntity::SetRect(left, top, right, bottom);
    UpdateMinimumSize();
}

void CUMLEntityLabel::SetTitle(const std::string& title)
{
    CUMLEntity::SetTitle(title);
    UpdateMinimumSize();
}

LOGFONT CUMLEntityLabel::MakeLabelFont(double zoom) const
{
    // A negative LOGFONT height asks for character height instead of cell height.
    const int height = -ScaleFontHeight(m_pointSize, zoom);
    return MakeFont(GetFontName(), height, m_bold ? FW_BOLD : FW_NORMAL, m_italic != 0, m_underline != 0);
}

void CUMLEntityLabel::Draw(CDrawingSurface& dc, CRect rect)
{
    const std::string text = GetTitle();
    if (text.empty()) return;
    const LOGFONT previous = dc.SelectFont(MakeLabelFont(GetZoom()));
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, rect, DT_WORDBREAK | DT_LEFT | DT_TOP | DT_NOPREFIX);
    dc.SelectFont(previous);
}

int CUMLEntityLabel::FindAttachSide(CPoint) const { return 0; }

void CUMLEntityLabel::UpdateMinimumSize()
{
    const std::string text = GetTitle();
    if (text.empty()) return;

    // As wide as its widest line, up to kMaxAutoWidth; a longer line wraps.
    const LOGFONT font = MakeLabelFont(1.0);
    int widest = 0;
    // Runs to start == size so that an empty last line counts too. For "ab\r\ncd" the first pass
    // finds the break at 3 and measures "ab" without its carriage return, the second measures
    // "cd", and start becomes 7, past the size of 6.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        widest = std::max(widest, MeasureTextWidth(line, font));
        start = end + 1;
    }
    const CSize defaultSize = GetDefaultSize();
    // With the default width of 48, a widest line of 30 gives 48, one of 250 gives 250 and one of
    // 900 gives 400.
    const int width = std::max(defaultSize.cx, std::min(widest, kMaxAutoWidth));
    if (GetRect().Width() < width)
        CUMLEntity::SetRect(GetLeft(), GetTop(), GetLeft() + width, GetBottom());

    const CRect r = GetRect();
    // Measured only after the widening above, since the width decides where lines wrap and so how
    // high the text gets.
    const int textHeight = MeasureWrappedHeight(text, font, r.Width(), DT_NOPREFIX);
    if (EdgeSpan(GetTop(), GetBottom()) < textHeight) SetBottom(GetTop() + textHeight);

    if (defaultSize.cy < textHeight || defaultSize.cx < width) {
        SetMinimumSize(CSize(width, std::max(defaultSize.cy, textHeight)));
        // Not through our own SetRect: far out on the paper the rectangle cannot always reach the
        // height (its edges stop at the integer limits), and that would measure again for ever.
        if (EdgeSpan(GetTop(), GetBottom()) < textHeight)
            CUMLEntity::SetRect(GetLeft(), GetTop(), GetRight(), GetTop() + textHeight);
    } else {
        SetMinimumSize(defaultSize);
    }
}

void CUMLEntityLabel::SetLabelPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog)
{
    m_dialog = std::move(dialog);
    SetPropertyDialog(m_dialog.get(), kPropertyDialogTemplate);
}

} // namespace potflow
