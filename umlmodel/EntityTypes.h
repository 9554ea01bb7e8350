#pragma once
// Installs the classes of every kind of entity a drawing file may hold into the domain layer's type
// factory, in the order in which a line's type word is tried against them.

namespace potflow {

// Call once at start-up, before the first drawing is read (tests call it in their set-up).
void InstallEntityTypes();

} // namespace potflow
