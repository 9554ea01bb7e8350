#include "poker/BoxRowSet.h"

#include "domain/UMLEntity.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace potflow {

CBoxRowSet::~CBoxRowSet() = default;

void CBoxRowSet::RemoveAll()
{
    m_attributes.RemoveAll();
    m_operations.RemoveAll();
    m_properties.RemoveAll();
}

void CBoxRowSet::CopyFrom(const CBoxRowSet& source)
{
    if (&source == this) return;
    m_attributes.CopyFrom(source.m_attributes);
    m_operations.CopyFrom(source.m_operations);
    m_properties.CopyFrom(source.m_properties);
}

CBoxRowSet CBoxRowSet::SetAside()
{
    CBoxRowSet aside = std::move(*this);
    RemoveAll();
    return aside;
}

void CBoxRowSet::Restore(CBoxRowSet&& aside) { *this = std::move(aside); }

std::string CBoxRowSet::GetStorageFields(const CUMLEntity& box, const std::string* parameter) const
{
    std::string text = Format(",%s,%s,%i,%s,%s,%i", EscapeDomain(box.GetPackage()), box.GetFontName(),
                              box.GetBackgroundColor(), EscapeDomain(box.GetStereotype()),
                              EscapeDomain(m_properties.GetStorageText()), box.GetDisplayFlags());
    if (parameter) text += "," + EscapeDomain(*parameter);
    text += Format(",%i,%i", m_attributes.GetSize(), m_operations.GetSize());
    for (int i = 0; i < m_attributes.GetSize(); ++i) text += "," + m_attributes.GetAt(i)->GetStorageText();
    for (int i = 0; i < m_operations.GetSize(); ++i) text += "," + m_operations.GetAt(i)->GetStorageText();
    return text;
}

namespace {

// Whether the rows read into a box may be measured once, when all are in, instead of after each
// one: the result is the same when nothing but the rows' own sizes counts. That holds for a box of
// no drawing (no links to make room for, nobody to tell of a move) that has no rows or properties yet, whose
// corner lies on whole units (so that growing it once or step by step ends on the same edges), with
// no largest size, and whose rows never wrap (so that each row only ever adds to the minimum).
bool MeasureRowsOnce(const CUMLEntity& box, const CConstRowBoxContent& existing, const CConstRowBoxContent& read)
{
    if (read.attributes.GetSize() == 0 && read.operations.GetSize() == 0) return false;
    if (existing.attributes.GetSize() != 0 || existing.operations.GetSize() != 0 || existing.properties.GetSize() != 0)
        return false;
    if (box.GetContainer() || box.GetMaximumSize() != CSize(-1, -1)) return false;
    constexpr double kLimit = 1.0e9;
    for (double edge : {box.GetLeft(), box.GetTop(), box.GetRight(), box.GetBottom()})
        if (!(std::fabs(edge) < kLimit)) return false;
    if (std::trunc(box.GetLeft()) != box.GetLeft() || std::trunc(box.GetTop()) != box.GetTop()) return false;
    return RowBoxRowsNeverWrap(box, read);
}

} // namespace

std::size_t CBoxRowSet::ReadStorageFields(CUMLEntity& box, const CStringArray& tokens, std::string* parameter)
{
    // The parameter, when the line has one, stands between the display flags and the row counts.
    const std::size_t countAt = parameter ? 7 : 6;

    box.SetPackage(UnescapeDomain(TokenAt(tokens, 0)));
    box.SetStereotype(UnescapeDomain(TokenAt(tokens, 3)));
    box.SetFontName(TokenAt(tokens, 1));
    box.SetBackgroundColor(ParseColor(TokenAt(tokens, 2)));
    box.SetDisplayFlags(ParseInt(TokenAt(tokens, 5)));
    if (parameter) *parameter = UnescapeDomain(TokenAt(tokens, 6));

    // A negative count would make the rows overlap the fields before them: it counts as none.
    const auto upperCount = static_cast<std::size_t>(std::max(0, ParseInt(TokenAt(tokens, countAt))));
    const auto lowerCount = static_cast<std::size_t>(std::max(0, ParseInt(TokenAt(tokens, countAt + 1))));

    // Tokens past the end of the line read as no row, so the loops stop there whatever the counts.
    const std::size_t first = countAt + 2;
    const std::size_t lowerFirst = first + upperCount;
    CAttributeContainer upper;
    COperationContainer lower;
    for (std::size_t i = 0; i < upperCount && first + i < tokens.size(); ++i)
        upper.Add(CAttribute::FromStorageText(tokens[first + i]));
    for (std::size_t j = 0; j < lowerCount && lowerFirst + j < tokens.size(); ++j)
        lower.Add(COperation::FromStorageText(tokens[lowerFirst + j]));

    if (MeasureRowsOnce(box, GetContent(), CConstRowBoxContent{m_properties, upper, lower})) {
        m_properties.FromStorageText(UnescapeDomain(TokenAt(tokens, 4)));
        m_attributes = std::move(upper);
        m_operations = std::move(lower);
        box.UpdateMinimumSize();
        return lowerFirst + lowerCount;
    }

    // Otherwise the box is measured as the fields come: before the property list, after each row,
    // and with the property list when no row follows it.
    box.UpdateMinimumSize();
    m_properties.FromStorageText(UnescapeDomain(TokenAt(tokens, 4)));
    bool measured = false;
    for (std::size_t i = 0; i < upperCount && first + i < tokens.size(); ++i)
        if (auto row = CAttribute::FromStorageText(tokens[first + i])) {
            m_attributes.Add(std::move(row));
            box.UpdateMinimumSize();
            measured = true;
        }
    for (std::size_t j = 0; j < lowerCount && lowerFirst + j < tokens.size(); ++j)
        if (auto row = COperation::FromStorageText(tokens[lowerFirst + j])) {
            m_operations.Add(std::move(row));
            box.UpdateMinimumSize();
            measured = true;
        }
    if (!measured) box.UpdateMinimumSize();
    return lowerFirst + lowerCount;
}

} // namespace potflow
