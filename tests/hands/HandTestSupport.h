#pragma once
// Shared by the hand history tests: where the fixtures are, reading a file's bytes, and the hand's
// streets written the way the fixtures' table of facts writes them.

#include "hands/Hand.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace potflow::test {

inline std::filesystem::path HandFixtures()
{
#ifdef POTFLOW_SOURCE_DIR
    return std::filesystem::path(POTFLOW_SOURCE_DIR) / "tests" / "fixtures" / "hand-histories";
#else
    // tests/hands/ -> tests/ -> fixtures/hand-histories
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "hand-histories";
#endif
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "PREFLOP FLOP[Jc3d5c] TURN[4h] FIRST-RIVER[4s] SECOND-RIVER[Kc]".
inline std::string StreetsText(const CHand& hand)
{
    static const char* const kinds[] = {"PREFLOP", "FLOP", "TURN", "RIVER"};
    static const char* const runs[] = {"", "FIRST-", "SECOND-", "THIRD-"};
    std::string out;
    for (const CHand::CStreet& s : hand.streets) {
        if (!out.empty()) out += ' ';
        out += runs[s.run < 0 || s.run > 3 ? 0 : s.run];
        out += kinds[static_cast<int>(s.kind)];
        if (s.kind != CHand::StreetKind::Preflop) {
            out += '[';
            for (const CCard& c : s.cards) out += c.ToString();
            out += ']';
        }
    }
    return out;
}

} // namespace potflow::test
