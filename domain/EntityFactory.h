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

// One class of the table with the type word its entities have. A class whose word is known is
// made only for the lines that begin with that word; one without a word is made and offered each
// line in turn.
struct SEntityType {
    std::string typeWord;
    EntityMaker make = nullptr;
};

// Replaces the table of makers; the order is the order in which the classes are tried.
void SetEntityMakers(std::vector<EntityMaker> makers);
void SetEntityTypes(std::vector<SEntityType> types);
const std::vector<EntityMaker>& GetEntityMakers();
// Back to the table that knows only link segments. Only tests call this.
void ResetEntityMakersForTests();

// A new entity filled from the line, or null when no class accepts it. Each class the line is
// tried against takes a unique name, also those that refuse it; a class of another type word than
// the line's is not made for that, but its name is taken all the same.
std::unique_ptr<CUMLEntity> CreateEntityFromLine(const std::string& line);

} // namespace potflow
