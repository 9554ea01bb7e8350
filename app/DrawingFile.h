#pragma once
// CDrawingFile: the limits on what Potflow reads as a drawing or a hand history, the same for the
// editor's Open, the hand import and the command line's export. Only a regular file is read: a named pipe would wait for a writer for
// ever and a device such as /dev/zero never ends. A file above kMaxBytes is refused, which is far
// more than any drawing needs. One text of a line longer than kMaxTextBytes is cut to that length
// with a warning instead of being laid out (a 100 MB note takes a minute and gigabytes to size).

#include <cstddef>
#include <cstdint>
#include <string>

namespace potflow {

class CDrawingFile {
public:
    static constexpr std::int64_t kMaxBytes = std::int64_t{256} * 1024 * 1024;
    static constexpr std::size_t kMaxTextBytes = std::size_t{1024} * 1024;

    // Why the file cannot be read as a drawing, as the end of a sentence ("it is a named pipe, not a
    // regular file"); "" when it may be read or when it is missing or a folder, which the caller
    // reports in its own words.
    static std::string WhyNotReadable(const std::string& path);

    // The warning that `count` texts of the drawing were cut.
    static std::string CutTextsWarning(const std::string& path, std::size_t count);
};

} // namespace potflow
