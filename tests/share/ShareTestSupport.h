#pragma once
// The hand-history fixtures the sharing tests read.

#include "hands/HandReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace potflow::sharetest {

inline std::string FixturePath(const std::string& relative)
{
    return std::string(POTFLOW_SOURCE_DIR) + "/tests/fixtures/hand-histories/" + relative;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every hand of a fixture file, read without errors.
inline CHandReadResult ReadFixture(const std::string& relative)
{
    const std::string bytes = ReadFile(FixturePath(relative));
    EXPECT_FALSE(bytes.empty()) << relative;
    CHandReadResult result = CHandReader::Read(bytes, relative);
    EXPECT_FALSE(result.HasErrors()) << relative;
    return result;
}

} // namespace potflow::sharetest
