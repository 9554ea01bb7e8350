#pragma once
// The bytes of a text hand history made into UTF-8 lines: a byte-order mark is dropped, a file
// that is not valid UTF-8 is read as Windows-1252, and LF, CR LF and CR all end a line.

#include <string>
#include <string_view>
#include <vector>

namespace potflow {

class CHandText {
public:
    struct CLine {
        std::string text;    // without its line end, trailing blanks removed
        int number = 0;      // 1-based line number in the file
    };

    static bool IsValidUtf8(std::string_view bytes);
    // UTF-8 text of the bytes, without a byte-order mark.
    static std::string Decode(std::string_view bytes);
    // The lines of the text. A byte-order mark (files joined together) is dropped and ends the line
    // it is in, so that the text after it starts a line of the same number.
    static std::vector<CLine> SplitLines(const std::string& text);
};

} // namespace potflow
