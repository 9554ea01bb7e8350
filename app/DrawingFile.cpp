/*
 * Decides whether a file is one Potflow will read, and words the refusals and warnings.
 * WhyNotReadable looks at the file's type first and its size second, taking the limit from
 * MaxBytes and both figures from SizeText. The class keeps no state, so its calls need no order.
 */
#include "app/DrawingFile.h"

#include "qt/QtText.h"

#include <QDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace potflow {

namespace {

std::string Quoted(const std::string& path) { return "\"" + ToStdString(QDir::toNativeSeparators(ToQString(path))) + "\""; }

} // namespace

std::int64_t CDrawingFile::MaxBytes()
{
    constexpr std::int64_t floor = std::int64_t{256} * 1000 * 1000;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell; the floor then stands in for the missing
    // figure.
    if (pages <= 0 || pageSize <= 0) return floor;
    // One factor is widened first, so the product is formed in 64 bits: 16 GiB of memory gives a
    // limit of 2,147,483,648 bytes, shown as 2.1 GB.
    return std::max(floor, static_cast<std::int64_t>(pages) * pageSize / 8);
}

std::string CDrawingFile::SizeText(std::uintmax_t bytes)
{
    if (bytes < 1000) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static constexpr const char* units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1000.0;
    std::size_t unit = 0;
    // The bound is where one decimal would round up to 1000.0: 999,950 bytes move on to "1.0 MB"
    // instead of showing "1000.0 kB".
    while (value >= 999.95 && unit + 1 < std::size(units)) {
        value /= 1000.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

std::string CDrawingFile::WhyNotReadable(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path file(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec); // through links, to what would be read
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
    // A failed file_size returns the largest uintmax_t, so without the test of ec it would pass
    // for a file over the limit.
    if (const std::int64_t limit = MaxBytes(); !ec && size > static_cast<std::uintmax_t>(limit))
        return "it is " + SizeText(size) + " (" + std::to_string(size) + " bytes), more than the " +
               SizeText(static_cast<std::uintmax_t>(limit)) + " that this machine's memory lets Potflow read";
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
