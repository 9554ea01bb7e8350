#include "domain/EntityFactory.h"

#include "domain/UMLLineSegment.h"

namespace potflow {

namespace {

std::unique_ptr<CUMLEntity> MakeLineSegment()
{
    return std::make_unique<CUMLLineSegment>();
}

std::vector<EntityMaker>& Makers()
{
    static std::vector<EntityMaker> makers{&MakeLineSegment};
    return makers;
}

} // namespace

void SetEntityMakers(std::vector<EntityMaker> makers)
{
    std::erase(makers, nullptr);
    Makers() = std::move(makers);
}

const std::vector<EntityMaker>& GetEntityMakers()
{
    return Makers();
}

void ResetEntityMakersForTests()
{
    Makers() = {&MakeLineSegment};
}

std::unique_ptr<CUMLEntity> CreateEntityFromLine(const std::string& line)
{
    for (EntityMaker make : Makers()) {
        std::unique_ptr<CUMLEntity> entity = make();
        if (entity && entity->FromString(line)) return entity;
    }
    return nullptr;
}

} // namespace potflow
