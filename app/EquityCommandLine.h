#pragma once
// CEquityCommandLine: equities from the command line, for scripts and forum posts.
//
//   Potflow --equity HAND HAND... [--board CARDS] [--dead CARDS] [--game holdem|shortdeck|omaha|omaha-hilo]
//
// Each HAND is cards ("AhKh"; four in Omaha) or, in hold'em and short deck, a range ("QQ+, AKs").
// One line per hand: its win, tie and equity, exact where every board is counted, else with its
// standard error. Wrong hands or cards end the program with 2 and one line on standard error.

#include <iosfwd>
#include <string>
#include <vector>

namespace potflow {

class CCommandLineInfo;

class CEquityCommandLine {
public:
    struct CArguments {
        std::vector<std::string> hands;
        std::string board;
        std::string dead;
        std::string game; // empty: hold'em
    };

    static int Run(const CCommandLineInfo& commandLine, std::ostream& out, std::ostream& errors);
    static int Run(const CArguments& arguments, std::ostream& out, std::ostream& errors);
};

} // namespace potflow
