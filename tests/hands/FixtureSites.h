#pragma once
// The folders of the public fixture hands whose sites Potflow reads. The walks over every fixture
// (the facts of expected.tsv, the drawings of every hand) take these; a site joins them with its
// reader.

#include <set>
#include <string>

namespace potflow::test {

inline const std::set<std::string>& ReadSiteFolders()
{
    static const std::set<std::string> kFolders = {
        "phh",
        "pokerstars",
        "fulltilt",
        "ggpoker",
        "own",
        "phh-rules",
        "888poker",
        "partypoker",
        "ongame",
        "entraction",
        "bossmedia",
        "merge",
        "ipoker",
        "microgaming",
        "winamax",
        "wpn",
        "ignition",
    };
    return kFolders;
}

} // namespace potflow::test
