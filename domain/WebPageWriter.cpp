#include "domain/WebPageWriter.h"

#include "domain/UMLEntityContainer.h"
#include "domain/WebPageBuilder.h"
#include "domain/WebPagePictures.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace potflow {

namespace {

// Paths are UTF-8 throughout the program.
fs::path PathFromUtf8(const std::string& text)
{
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string Utf8FromPath(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::string Quoted(const fs::path& path) { return "\"" + Utf8FromPath(path) + "\""; }

// The bytes to a temporary file beside the target, then the temporary file renamed to the target.
bool WriteFileReplacing(const fs::path& target, const std::string& bytes, std::string& error)
{
    fs::path temporary = target;
    temporary += ".potflow-part";
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "Cannot write " + Quoted(target) + ": " + std::strerror(errno) + ".";
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            error = "Cannot write " + Quoted(target) + ": " + std::strerror(errno) + ".";
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        error = "Cannot write " + Quoted(target) + ": " + ec.message() + ".";
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

// The folder a file goes into must be there; the file itself must not be a folder.
bool CheckTarget(const fs::path& target, std::string& error)
{
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        error = "Cannot write " + Quoted(target) + ": it is a folder.";
        return false;
    }
    const fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        error = "Cannot write " + Quoted(target) + ": the folder " + Quoted(folder) + " does not exist.";
        return false;
    }
    return true;
}

} // namespace

bool WriteWebPageLines(const CStringArray& lines, const std::string& path, std::string& error)
{
    error.clear();
    if (path.empty()) {
        error = "Cannot write the web page: no file name was given.";
        return false;
    }
    const fs::path target = PathFromUtf8(path);
    if (!CheckTarget(target, error)) return false;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return WriteFileReplacing(target, text, error);
}

bool WriteWebPagePictures(const std::string& folder, std::string& error)
{
    error.clear();
    const fs::path images = PathFromUtf8(folder);
    std::error_code ec;
    if (!fs::is_directory(images, ec)) {
        if (fs::exists(images, ec)) {
            error = "Cannot write the pictures of the web page: " + Quoted(images) + " is not a folder.";
            return false;
        }
        fs::create_directory(images, ec);
        if (ec) {
            error = "Cannot make the folder " + Quoted(images) + " for the pictures of the web page: " + ec.message() +
                    ".";
            return false;
        }
    }
    for (const CWebPagePicture& picture : GetWebPagePictures()) {
        const fs::path target = images / PathFromUtf8(picture.fileName);
        if (fs::exists(target, ec)) continue;
        if (!WriteFileReplacing(target, EncodeGif(picture.image), error)) return false;
    }
    return true;
}

bool WriteWebPage(const CUMLEntityContainer& container, const std::string& path, std::string& error)
{
    CStringArray lines;
    BuildWebPage(container, lines);
    if (!WriteWebPageLines(lines, path, error)) return false;
    const fs::path folder = PathFromUtf8(path).parent_path();
    return WriteWebPagePictures(Utf8FromPath(folder / "images"), error);
}

} // namespace potflow
