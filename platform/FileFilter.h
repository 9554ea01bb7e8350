#pragma once
// CFileFilter: one entry of a file dialog's list of file types, as the user reads it and the name
// patterns it stands for ("*.*" and "*" both mean every file). A dialog is given its entries in the
// order it lists them; the first is the one it starts with.

#include <string>
#include <vector>

namespace potflow {

struct CFileFilter {
    std::string label;
    std::vector<std::string> patterns;

    friend bool operator==(const CFileFilter&, const CFileFilter&) = default;
};

using CFileFilters = std::vector<CFileFilter>;

} // namespace potflow
