#pragma once
// CDrawingFile: the limits on what Potflow reads as a drawing or a hand history, the same for the
// editor's Open, the hand import and the command line's export. Only a regular file is read: a named pipe would wait for a writer for
// ever and a device such as /dev/zero never ends. A file is read whole and then held as boxes and
// links, which take about seven times its bytes, so a file above MaxBytes() (an eighth of the
// machine's memory) is refused with its size and the limit instead of exhausting the memory
// half-way through. One text of a line longer than kMaxTextBytes is cut to that length
// with a warning instead of being laid out (a 100 MB note takes a minute and gigabytes to size).

#include <cstddef>
#include <cstdint>
#include <string>

namespace potflow {

class CDrawingFile {
public:
    // The largest file read: an eighth of the machine's physical memory (at least 256 MB).
    static std::int64_t MaxBytes();
    static constexpr std::size_t kMaxTextBytes = std::size_t{1024} * 1024;

    // Why the file cannot be read as a drawing, as the end of a sentence ("it is a named pipe, not a
    // regular file"); "" when it may be read or when it is missing or a folder, which the caller
    // reports in its own words.
    static std::string WhyNotReadable(const std::string& path);

    // A size as a person reads it: "812 bytes", "4.6 kB", "269.1 MB", "3.2 GB" (powers of 1,000).
    static std::string SizeText(std::uintmax_t bytes);

    // The warning that `count` texts of the drawing were cut.
    static std::string CutTextsWarning(const std::string& path, std::size_t count);
};

} // namespace potflow
