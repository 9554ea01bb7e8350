#pragma once
// Thrown inside a reader when one hand cannot be read; the reader catches it, reports the hand and
// line, and goes on with the next hand.

#include <stdexcept>
#include <string>

namespace potflow {

class CHandReadError : public std::runtime_error {
public:
    CHandReadError(int line, const std::string& text) : std::runtime_error(Printable(text)), m_line(line) {}
    int Line() const { return m_line; }

private:
    // The message quotes the file; a control character from it (a NUL above all, which would end
    // the message early) is shown as "?".
    static std::string Printable(std::string text)
    {
        for (char& c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        return text;
    }

    int m_line = 0;
};

} // namespace potflow
