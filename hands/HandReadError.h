#pragma once
// Thrown inside a reader when one hand cannot be read; the reader catches it, reports the hand and
// line, and goes on with the next hand.

#include <stdexcept>
#include <string>

namespace potflow {

class CHandReadError : public std::runtime_error {
public:
    CHandReadError(int line, const std::string& text) : std::runtime_error(text), m_line(line) {}
    int Line() const { return m_line; }

private:
    int m_line = 0;
};

} // namespace potflow
