/*
 * Builds, copies, loads, saves and measures the common part of a diagram entity. Loading and
 * saving are mirror images: the base class handles the leading fields, then a comma-separated
 * suffix is read and written here in one fixed order. The font exists twice, as text and as a
 * record, and setting the text also parses it into the record. Geometry passes through SetRect,
 * which applies the size limits, and the attach points and marker squares are worked out from the
 * resulting rectangle on each call.
 */
#include "domain/UMLEntity.h"

#include "platform/Text.h"

#include <cctype>
#include <cstdint>

namespace potflow {

namespace {

// Half a length, rounded: n * 0.5 + 0.5 truncated toward zero.
int32_t Half(long long n)
{
    // An odd length rounds up: 5 gives 2.5 + 0.5 = 3, while 4 gives 2.5, cut to 2.
    return static_cast<int32_t>(static_cast<double>(n) * 0.5 + 0.5);
}

// One hexadecimal number of a font description, read the way the files were written: optional
// blanks, an optional sign, an optional "0x", then hex digits. Only the low 32 bits are kept, as
// the numbers were 32 bits wide. False (position unchanged) when there are no digits.
bool ReadHex(const std::string& text, std::size_t& pos, uint32_t& value)
{
    std::size_t p = pos;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
        negative = text[p] == '-';
        ++p;
    }
    // The prefix is skipped only when a hex digit follows it. In "0xg" the "0" is therefore read
    // as the number and reading stops at the "x".
    if (p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X') &&
        p + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[p + 2])))
        p += 2;
    uint32_t result = 0;
    std::size_t digits = 0;
    while (p < text.size() && std::isxdigit(static_cast<unsigned char>(text[p]))) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[p])));
        // Relies on the lowering above: digits sort before letters, so one comparison separates
        // the two ranges.
        const uint32_t digit = c <= '9' ? static_cast<uint32_t>(c - '0') : static_cast<uint32_t>(c - 'a' + 10);
        result = result * 16u + digit; // wraps: the low 32 bits stay
        ++digits;
        ++p;
    }
    if (digits == 0) return false;
    // Negation is modulo 2^32, so "-10" and "fffffff0" give the same bits, and both become -16
    // when cast to a signed field.
    value = negative ? 0u - result : result;
    pos = p;
    return true;
}

} // namespace

CUMLEntity::CUMLEntity()
{
    SetDefaultSize(CSize(0, 0));
    SetConstraints(CSize(0, 0), CSize(0, 0));
    SetType("uml_entity");
    SetName(MakeUniqueName());
    SetRect(0.0, 0.0, 0.0, 0.0);
    SetFontName("Arial");
    SetBackgroundColor(RGB(255, 255, 255));
    SetZoom(1.0);
    SetPackage("");
    SetDisplayFlags(0);
    // During construction a virtual call reaches this class's version, not a derived one, so a
    // derived box has to update its minimum size itself.
    UpdateMinimumSize();
}

CUMLEntity::~CUMLEntity() = default;

// Creates exactly this class; a derived class needs its own override, or its copies would lose
// their derived type.
std::unique_ptr<CDiagramEntity> CUMLEntity::Clone() const
{
    auto clone = std::make_unique<CUMLEntity>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntity::CopyFrom(const CDiagramEntity& source)
{
    CDiagramEntity::CopyFrom(source);
    // Must follow the base copy, so that the fresh name replaces whatever name that copy left.
    SetName(MakeUniqueName());
    if (const auto* uml = dynamic_cast<const CUMLEntity*>(&source)) {
        SetPackage(uml->GetPackage());
        SetBackgroundColor(uml->GetBackgroundColor());
        SetFontName(uml->GetFontName());
        // Keeps the link back to the source, which RelinkCopies needs to redirect links among
        // entities copied together.
        SetCopiedFromName(uml->GetName());
        SetDisplayFlags(uml->GetDisplayFlags());
        UpdateMinimumSize();
    }
}

bool CUMLEntity::HasSameStateAs(const CDiagramEntity& other) const
{
    if (!CDiagramEntity::HasSameStateAs(other)) return false;
    const auto& uml = static_cast<const CUMLEntity&>(other); // the callers compare entities of one class
    return m_package == uml.m_package && m_fontName == uml.m_fontName && m_fontDescription == uml.m_fontDescription &&
           m_backgroundColor == uml.m_backgroundColor && m_defaultSize == uml.m_defaultSize &&
           m_displayFlags == uml.m_displayFlags && m_stereotype == uml.m_stereotype &&
           m_fontRecord == uml.m_fontRecord && m_textColor == uml.m_textColor && m_attachedText == uml.m_attachedText;
}

bool CUMLEntity::FromString(const std::string& line)
{
    std::string rest = line;
    if (!FromStringBase(rest)) return false;

    const CStringArray fields = Tokenize(rest, ',');
    // A missing trailing field reads as an empty string, so a shorter line still loads. The
    // positions must stay in step with GetString.
    auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };

    SetPackage(UnescapeDomain(field(0)));
    SetFontName(field(1));
    SetBackgroundColor(ParseColor(field(2)));
    SetAttachedText(field(3));
    // Fills the font record too; an empty description leaves the record as it was.
    SetFontDescription(field(4));
    SetTextColor(ParseColor(field(5)));
    UpdateMinimumSize();
    return true;
}

std::string CUMLEntity::GetString() const
{
    return GetBaseString() + Format(",%s,%s,%i,%s,%s,%i;", EscapeDomain(GetPackage()), GetFontName(),
                                    GetBackgroundColor(), GetAttachedText(), GetFontDescription(), GetTextColor());
}

void CUMLEntity::SetRect(double left, double top, double right, double bottom)
{
    SetLeft(left);
    SetTop(top);
    SetRight(right);
    SetBottom(bottom);

    // The spans are measured once, before any correction. The top left corner stays put and only
    // the right and bottom edges move: with left 10, right 40 and a minimum width of 50, right
    // becomes 60. A limit of -1 means no limit.
    const double width = EdgeSpan(GetLeft(), GetRight());
    const double height = EdgeSpan(GetTop(), GetBottom());
    const CSize minimum = GetMinimumSize();
    const CSize maximum = GetMaximumSize();
    if (minimum.cx != -1 && width < minimum.cx) SetRight(GetLeft() + minimum.cx);
    if (minimum.cy != -1 && height < minimum.cy) SetBottom(GetTop() + minimum.cy);
    if (maximum.cx != -1 && width > maximum.cx) SetRight(GetLeft() + maximum.cx);
    if (maximum.cy != -1 && height > maximum.cy) SetBottom(GetTop() + maximum.cy);
}

bool CUMLEntity::ParseBaseFields(std::string& body)
{
    if (!CDiagramEntity::ParseBaseFields(body)) return false;
    NoteLoadedName(GetName());
    return true;
}

CPoint CUMLEntity::GetAttachPoint(int side) const
{
    const CRect r = GetRect();
    // Subtracted in 64 bits because the span of two 32-bit coordinates may not fit in 32: from
    // -2000000000 to 2000000000 it is 4000000000, whose half fits again.
    const long long w = static_cast<long long>(r.right) - r.left;
    const long long h = static_cast<long long>(r.bottom) - r.top;
    switch (side) {
    case ATTACH_LEFT: return CPoint(r.left, r.top + Half(h));
    case ATTACH_RIGHT: return CPoint(r.right, r.top + Half(h));
    case ATTACH_TOP: return CPoint(r.left + Half(w), r.top);
    case ATTACH_BOTTOM: return CPoint(r.left + Half(w), r.bottom);
    case ATTACH_START: return CPoint(r.left, r.top);
    case ATTACH_END: return CPoint(r.right, r.bottom);
    default: return CPoint(-1, -1);
    }
}

int CUMLEntity::FindAttachSide(CPoint point) const
{
    const CRect r = GetRect();
    // In 64 bits, so that the one-unit tolerance cannot overflow at the ends of the range.
    const long long x = point.x, y = point.y;
    const long long left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    // Later tests overwrite earlier ones, so at a corner left or right wins over top or bottom.
    // For a box from (0, 0) to (100, 50), the point (100, 50) first matches the bottom, then ends
    // as the right side. The tolerance applies only across an edge, not along it, so (101, 51)
    // gives 0.
    int side = 0;
    if (left <= x && x <= right) {
        if (top - 1 <= y && y <= top + 1) side = ATTACH_TOP;
        if (bottom - 1 <= y && y <= bottom + 1) side = ATTACH_BOTTOM;
    }
    if (top <= y && y <= bottom) {
        if (left - 1 <= x && x <= left + 1) side = ATTACH_LEFT;
        if (right - 1 <= x && x <= right + 1) side = ATTACH_RIGHT;
    }
    return side;
}

CRect CUMLEntity::GetAttachMarkRect(int side) const
{
    const CPoint p = GetAttachPoint(side);
    // The marker's width serves both directions. Integer division makes an odd width one smaller:
    // 7 gives 3 on each side, a square of 6.
    const int m = GetMarkerSize().cx / 2;
    return CRect(SaturatingAdd(p.x, -m), SaturatingAdd(p.y, -m), SaturatingAdd(p.x, m), SaturatingAdd(p.y, m));
}

void CUMLEntity::UpdateMinimumSize() {}

void CUMLEntity::SetFontDescription(const std::string& description)
{
    m_fontDescription = description;

    // Thirteen numbers, each followed by "/", then the face name. Reading stops at the first number
    // or separator that is not there; what follows keeps its value.
    LOGFONT& f = m_fontRecord;
    // Both tables follow the order of the numbers in the text, which FormatFontDescription must
    // share: five 32-bit fields, then eight single bytes.
    int32_t* const longs[] = {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation, &f.lfWeight};
    uint8_t* const bytes[] = {&f.lfItalic,         &f.lfUnderline,     &f.lfStrikeOut, &f.lfCharSet,
                              &f.lfOutPrecision,   &f.lfClipPrecision, &f.lfQuality,   &f.lfPitchAndFamily};
    std::size_t pos = 0;
    for (int i = 0; i < 13; ++i) {
        uint32_t value = 0;
        if (!ReadHex(description, pos, value)) return;
        if (i < 5)
            *longs[i] = static_cast<int32_t>(value);
        else
            *bytes[i - 5] = static_cast<uint8_t>(value & 0xFFu);
        // The number is already stored when its separator is checked. "10/20" therefore sets the
        // height to 16 and the width to 32, then stops with the other fields untouched.
        if (pos >= description.size() || description[pos] != '/') return;
        ++pos;
    }
    // Everything after the thirteenth "/" is the face name, further slashes included.
    f.SetFaceName(description.substr(pos));
}

void CUMLEntity::SetFontFromRecord(LOGFONT font)
{
    m_fontDescription = FormatFontDescription(font);
}

std::string CUMLEntity::FormatFontDescription(const LOGFONT& font)
{
    // Numbers are written in hex without a prefix, so a weight of 400 appears as "190".
    return Format("%lx/%lx/%lx/%lx/%lx/%x/%x/%x/%x/%x/%x/%x/%x/%s", font.lfHeight, font.lfWidth, font.lfEscapement,
                  font.lfOrientation, font.lfWeight, static_cast<int>(font.lfItalic),
                  static_cast<int>(font.lfUnderline), static_cast<int>(font.lfStrikeOut),
                  static_cast<int>(font.lfCharSet), static_cast<int>(font.lfOutPrecision),
                  static_cast<int>(font.lfClipPrecision), static_cast<int>(font.lfQuality),
                  static_cast<int>(font.lfPitchAndFamily), font.lfFaceName);
}

} // namespace potflow
