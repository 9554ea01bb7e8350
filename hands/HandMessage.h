#pragma once
// An error or warning met while reading a hand history: which file, which hand, which line.

#include <string>

namespace potflow {

struct CHandMessage {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::string file;     // the file name the reader was given
    int hand = 0;         // 1-based number of the hand in the file, 0 for the file as a whole
    std::string handId;   // the hand's id when known
    int line = 0;         // 1-based line of the file, 0 when it is not one line
    std::string text;     // what is wrong, in words

    // "file: hand 3 (#1234), line 17: text"; a PHH table: "file: hand 580: text" when it is the
    // 580th hand, "file: hand 3 (table 580): text" when not.
    std::string Describe() const;
    static CHandMessage Make(Severity severity, const std::string& file, int hand, const std::string& id, int line,
                             const std::string& text)
    {
        return CHandMessage{severity, file, hand, id, line, text};
    }
};

} // namespace potflow
