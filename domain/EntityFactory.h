#pragma once
// The type factory: turns one line of a drawing file into an entity of the class whose type word
// begins the line. The classes are tried in a fixed order; each accepts only lines of its own type.
//
// The box classes live in the layers above this one, so they install their makers here at start-up
// (umlmodel's InstallEntityTypes); until then the table knows only link segments.

#include "domain/UMLEntity.h"

#include <memory>
#include <string>
#include <vector>

namespace potflow {

// Makes a new, empty entity of one class.
using EntityMaker = std::unique_ptr<CUMLEntity> (*)();

// Replaces the table of makers; the order is the order in which the classes are tried.
void SetEntityMakers(std::vector<EntityMaker> makers);
const std::vector<EntityMaker>& GetEntityMakers();
// Back to the table that knows only link segments. Only tests call this.
void ResetEntityMakersForTests();

// A new entity filled from the line, or null when no class accepts it. Each try constructs an
// entity and so takes a unique name, also the tries that are thrown away.
std::unique_ptr<CUMLEntity> CreateEntityFromLine(const std::string& line);

} // namespace potflow
