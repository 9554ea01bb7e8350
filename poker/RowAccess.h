#pragma once
// Access levels and flags of box rows. The rows come from a class-model design: an access level
// decides the marker shown before a row and whether a box limited to public rows shows it.

#include <string>

namespace potflow {

constexpr int ROW_ACCESS_PRIVATE = 0;
constexpr int ROW_ACCESS_PROTECTED = 1;
constexpr int ROW_ACCESS_PUBLIC = 2;

// Row flags (a bit set).
constexpr int ROW_FLAG_STATIC = 1;
constexpr int ROW_FLAG_ABSTRACT = 2; // lower rows only: makes the owning box abstract

// The marker shown before a row when access markers are shown: "" private, "#" protected,
// "+" public ("" for any other value).
std::string GetAccessMarker(int access);

// A stereotype as boxes and rows show it: "« stereotype »".
std::string GetStereotypeText(const std::string& stereotype);

} // namespace potflow
