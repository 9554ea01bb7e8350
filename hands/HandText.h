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
    // The same text without a copy when the bytes are UTF-8 already (a view into `bytes`);
    // otherwise decoded into `storage`, which the view then shows.
    static std::string_view DecodeView(std::string_view bytes, std::string& storage);
    // The lines of the text. A byte-order mark (files joined together) is dropped and ends the line
    // it is in, so that the text after it starts a line of the same number. A big text is split
    // on several threads (`threads` 0: as many as the machine has), with the same lines.
    static std::vector<CLine> SplitLines(std::string_view text, unsigned threads = 0);
};

} // namespace potflow
