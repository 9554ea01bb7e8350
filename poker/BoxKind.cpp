/*
 * Applies the table of box kinds to real boxes and saved lines. New boxes are made in two steps,
 * an empty object of the right class and then its title, colour and rows, while a change of kind
 * rebuilds the rows of an existing box and carries values over by row name. Menu commands map to
 * kinds by table position.
 */
#include "poker/BoxKind.h"

#include "poker/Attribute.h"
#include "poker/Operation.h"
#include "poker/UMLEntityPlayer.h"

#include <map>

namespace potflow {

std::string GetSavedLineSearch(const SBoxKind& kind)
{
    if (kind.group == BoxKindGroup::Player) return "_player";
    return std::string(",") + kind.title + ",";
}

bool SavedLineHas(std::string_view line, std::string_view search)
{
    const std::size_t at = line.find(search);
    return at != std::string_view::npos && at != 0;
}

bool IsSavedLineOfKind(const SBoxKind& kind, std::string_view line)
{
    // The temporary search string lives until the call returns, so viewing it here is valid.
    return SavedLineHas(line, GetSavedLineSearch(kind));
}

// Streets and actions share one class; the title set later tells them apart.
std::unique_ptr<CRowBox> CreateEmptyBox(const SBoxKind& kind)
{
    if (kind.group == BoxKindGroup::Player) return std::make_unique<CUMLEntityPlayer>();
    return std::make_unique<CUMLEntityElement>();
}

void PrepareBoxOfKind(CRowBox& box, const SBoxKind& kind)
{
    box.SetTitle(kind.title);
    if (kind.insertColor) box.SetBackgroundColor(*kind.insertColor);
    // Each section is checked by itself, so a box with upper rows can still gain lower ones.
    // Unused slots of the three-name arrays are nullptr and are skipped.
    if (box.GetAttributes().GetSize() == 0)
        for (const char* name : kind.upperRows)
            if (name) box.AddAttribute(std::make_unique<CAttribute>(name));
    if (box.GetOperations().GetSize() == 0)
        for (const char* name : kind.lowerRows)
            if (name) box.AddOperation(std::make_unique<COperation>(name));
}

const SBoxKind* FindBoxKindByChangeCommand(unsigned id)
{
    // The lower bound also keeps the unsigned subtraction below from wrapping. With ten kinds the
    // ids run from 150 to 159, and 155 gives BET.
    if (id < ID_ENTITY_CHANGE_KIND_FIRST || id >= ID_ENTITY_CHANGE_KIND_FIRST + BoxKinds().size()) return nullptr;
    return &BoxKinds()[id - ID_ENTITY_CHANGE_KIND_FIRST];
}

std::vector<const SBoxKind*> KindsToChangeTo(const std::string& title)
{
    std::vector<const SBoxKind*> kinds;
    const SBoxKind* own = FindBoxKind(title);
    if (!own || !IsHandCourseKind(*own)) return kinds;
    // Comparing addresses works because own points into this same table. BET yields CHECK, CALL,
    // RAISE and FOLD.
    for (const SBoxKind& kind : BoxKinds())
        if (kind.group == own->group && &kind != own) kinds.push_back(&kind);
    return kinds;
}

void ChangeBoxKind(CRowBox& box, const SBoxKind& kind)
{
    // The values by row name, read before the rows go.
    std::map<std::string, std::string> upper;
    // Kept apart from the upper values, so equal names in the two sections don't mix. Where a name
    // repeats within a section, the last value wins.
    std::map<std::string, std::string> lower;
    for (int i = 0; i < box.GetAttributes().GetSize(); ++i)
        upper[box.GetAttributes().GetAt(i)->m_name] = box.GetAttributes().GetAt(i)->m_type;
    for (int i = 0; i < box.GetOperations().GetSize(); ++i)
        lower[box.GetOperations().GetAt(i)->m_name] = box.GetOperations().GetAt(i)->m_returnType;
    box.ClearRows();
    box.SetTitle(kind.title);
    if (kind.insertColor) box.SetBackgroundColor(*kind.insertColor);
    for (const char* name : kind.upperRows) {
        if (!name) continue;
        auto row = std::make_unique<CAttribute>(name);
        // BET to RAISE keeps the Size value; BET to CHECK drops it, as CHECK has no rows. The
        // value is set before the row is moved into the box.
        if (auto it = upper.find(name); it != upper.end()) row->m_type = it->second;
        box.AddAttribute(std::move(row));
    }
    for (const char* name : kind.lowerRows) {
        if (!name) continue;
        auto row = std::make_unique<COperation>(name);
        if (auto it = lower.find(name); it != lower.end()) row->m_returnType = it->second;
        box.AddOperation(std::move(row));
    }
    box.UpdateMinimumSize();
}

std::unique_ptr<CRowBox> CreateBoxOfKind(const SBoxKind& kind)
{
    std::unique_ptr<CRowBox> box = CreateEmptyBox(kind);
    PrepareBoxOfKind(*box, kind);
    return box;
}

} // namespace potflow
