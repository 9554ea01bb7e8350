#include "domain/EntityFactory.h"

#include "domain/UMLLineSegment.h"
#include "domain/UniqueNames.h"

#include <string_view>

namespace potflow {

namespace {

std::unique_ptr<CUMLEntity> MakeLineSegment()
{
    return std::make_unique<CUMLLineSegment>();
}

struct SFactoryTable {
    std::vector<SEntityType> types;
    std::vector<EntityMaker> makers;
};

SFactoryTable DefaultTable() { return {{{"uml_line", &MakeLineSegment}}, {&MakeLineSegment}}; }

SFactoryTable& Table()
{
    static SFactoryTable table = DefaultTable();
    return table;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The word before the line's first colon, without the blanks around it: the only type a class can
// accept the line as (a line without a colon has none, and no class accepts it).
std::string_view TypeWordOf(const std::string& line, bool& found)
{
    const std::size_t colon = line.find(':');
    found = colon != std::string::npos;
    if (!found) return {};
    std::size_t begin = 0;
    std::size_t end = colon;
    while (begin < end && IsBlank(line[begin])) ++begin;
    while (end > begin && IsBlank(line[end - 1])) --end;
    return std::string_view(line).substr(begin, end - begin);
}

} // namespace

void SetEntityMakers(std::vector<EntityMaker> makers)
{
    std::vector<SEntityType> types;
    for (EntityMaker make : makers)
        if (make) types.push_back({std::string(), make});
    SetEntityTypes(std::move(types));
}

void SetEntityTypes(std::vector<SEntityType> types)
{
    std::erase_if(types, [](const SEntityType& type) { return type.make == nullptr; });
    SFactoryTable& table = Table();
    table.makers.clear();
    for (const SEntityType& type : types) table.makers.push_back(type.make);
    table.types = std::move(types);
}

const std::vector<EntityMaker>& GetEntityMakers()
{
    return Table().makers;
}

void ResetEntityMakersForTests()
{
    Table() = DefaultTable();
}

std::unique_ptr<CUMLEntity> CreateEntityFromLine(const std::string& line)
{
    bool hasWord = false;
    const std::string_view word = TypeWordOf(line, hasWord);
    // The classes before the one that accepts the line are passed over as if each had been made
    // and had refused it: they take their names, so that every later name stays what it was.
    long long passedOver = 0;
    for (const SEntityType& type : Table().types) {
        if (!type.typeWord.empty() && (!hasWord || type.typeWord != word)) {
            ++passedOver;
            continue;
        }
        SkipUniqueNames(passedOver);
        passedOver = 0;
        std::unique_ptr<CUMLEntity> entity = type.make();
        if (entity && entity->FromString(line)) return entity;
    }
    SkipUniqueNames(passedOver);
    return nullptr;
}

} // namespace potflow
