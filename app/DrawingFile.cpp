/*
 * Asks the file system about a path before a caller opens it, and words the refusal or warning
 * shown to the user. Neither method opens the file or keeps state.
 */
#include "app/DrawingFile.h"

#include "qt/QtText.h"

#include <QDir>

#include <filesystem>
#include <system_error>

namespace potflow {

namespace {

std::string Quoted(const std::string& path) { return "\"" + ToStdString(QDir::toNativeSeparators(ToQString(path))) + "\""; }

} // namespace

std::string CDrawingFile::WhyNotReadable(const std::string& path)
{
    namespace fs = std::filesystem;
    // The bytes of the path are UTF-8. The char8_t string makes std::filesystem decode them as
    // such, where a plain one would be read in the platform's own narrow encoding.
    const fs::path file(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec); // through links, to what would be read
    // A failed status query raises no objection here either, so the caller's own attempt to open
    // the file reports the reason.
    if (ec || status.type() == fs::file_type::not_found || status.type() == fs::file_type::directory) return "";
    switch (status.type()) {
    case fs::file_type::regular: break;
    case fs::file_type::fifo: return "it is a named pipe, not a regular file";
    case fs::file_type::character: return "it is a character device, not a regular file";
    case fs::file_type::block: return "it is a block device, not a regular file";
    case fs::file_type::socket: return "it is a socket, not a regular file";
    default: return "it is not a regular file";
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    // A file of exactly kMaxBytes passes. The megabytes are rounded down, so one byte more reads
    // as "268435457 bytes (256 MB)", which is why the exact size is given too.
    if (!ec && size > static_cast<std::uintmax_t>(kMaxBytes))
        return "it is " + std::to_string(size) + " bytes (" + std::to_string(size / (1024 * 1024)) +
               " MB) large, more than the " + std::to_string(kMaxBytes / (1024 * 1024)) + " MB Potflow reads";
    return "";
}

std::string CDrawingFile::CutTextsWarning(const std::string& path, std::size_t count)
{
    const std::string limit = std::to_string(kMaxTextBytes / (1024 * 1024)) + " MB";
    return "The drawing " + Quoted(path) + " holds " + (count == 1 ? "a text" : std::to_string(count) + " texts") +
           " longer than " + limit + "; " + (count == 1 ? "it was" : "each was") + " cut to its first " + limit +
           ".";
}

} // namespace potflow
