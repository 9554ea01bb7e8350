#include "poker/BoxKind.h"

#include "poker/Attribute.h"
#include "poker/Operation.h"
#include "poker/UMLEntityPlayer.h"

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
    return SavedLineHas(line, GetSavedLineSearch(kind));
}

std::unique_ptr<CRowBox> CreateEmptyBox(const SBoxKind& kind)
{
    if (kind.group == BoxKindGroup::Player) return std::make_unique<CUMLEntityPlayer>();
    return std::make_unique<CUMLEntityElement>();
}

void PrepareBoxOfKind(CRowBox& box, const SBoxKind& kind)
{
    box.SetTitle(kind.title);
    if (kind.insertColor) box.SetBackgroundColor(*kind.insertColor);
    if (box.GetAttributes().GetSize() == 0)
        for (const char* name : kind.upperRows)
            if (name) box.AddAttribute(std::make_unique<CAttribute>(name));
    if (box.GetOperations().GetSize() == 0)
        for (const char* name : kind.lowerRows)
            if (name) box.AddOperation(std::make_unique<COperation>(name));
}

std::unique_ptr<CRowBox> CreateBoxOfKind(const SBoxKind& kind)
{
    std::unique_ptr<CRowBox> box = CreateEmptyBox(kind);
    PrepareBoxOfKind(*box, kind);
    return box;
}

} // namespace potflow
