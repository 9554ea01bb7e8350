#include "domain/WebPageWriter.h"

#include "domain/UMLEntityContainer.h"
#include "domain/WebPageBuilder.h"
#include "domain/WebPagePictures.h"
#include "platform/Shell.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace potflow {

namespace {

// Temporary files are named ".<target>.<tag>.<16 hex digits>.potflow-part" beside their target: the
// tag names the running program (see CShell::GetProcessTag), the digits are random, so that exports
// into one folder at the same time never share a name.
constexpr const char kPartEnding[] = ".potflow-part";
constexpr int kRandomDigits = 16;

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

std::string RandomDigits()
{
    thread_local std::mt19937_64 engine{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                        std::random_device{}()};
    static const char* const digits = "0123456789abcdef";
    std::uint64_t value = engine();
    std::string text;
    for (int i = 0; i < kRandomDigits; ++i, value >>= 4) text += digits[value & 15];
    return text;
}

void RemoveQuietly(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

// The bytes in a new temporary file beside the target. The file is made exclusively ("x"): a name
// that is taken, by a file, a folder or a link planted there, is never written through, another
// name is drawn instead. Returns the temporary file's path, empty (with the error) on failure, when
// nothing is left behind.
fs::path WriteTemporary(const fs::path& target, const std::string& bytes, std::string& error)
{
    const std::string tag = Shell().GetProcessTag();
    const std::string stem = "." + Utf8FromPath(target.filename()) + "." + (tag.empty() ? "" : tag + ".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temporary = target.parent_path() / PathFromUtf8(stem + RandomDigits() + kPartEnding);
        errno = 0;
        std::FILE* file = std::fopen(temporary.c_str(), "wbx");
        if (!file) {
            if (errno == EEXIST) continue;
            error = "Cannot write " + Quoted(target) + ": " + std::strerror(errno) + ".";
            return {};
        }
        errno = 0;
        bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        written = std::fflush(file) == 0 && written;
        const int writeErrno = errno;
        written = std::fclose(file) == 0 && written;
        if (!written) {
            const int reason = writeErrno ? writeErrno : errno;
            error = "Cannot write " + Quoted(target) + ": " +
                    (reason ? std::strerror(reason) : "not every byte could be written") + ".";
            RemoveQuietly(temporary);
            return {};
        }
        return temporary;
    }
    error = "Cannot write " + Quoted(target) + ": no free name for a temporary file beside it.";
    return {};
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

// Temporary files of these targets in the folder that a program left behind when it was killed
// mid-export: regular files whose tag names a program that has ended. A file of a program still
// running, of another machine or without a tag is left alone.
void RemoveLeftovers(const fs::path& folder, const std::set<std::string>& targetNames)
{
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return;
    constexpr std::size_t kEnding = sizeof(kPartEnding) - 1;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = Utf8FromPath(it->path().filename());
        if (name.size() < 1 + kEnding + kRandomDigits + 2 || name[0] != '.' ||
            name.compare(name.size() - kEnding, kEnding, kPartEnding) != 0)
            continue;
        // ".<target>.<tag>.<digits>" with the ending taken off.
        const std::string body = name.substr(1, name.size() - 1 - kEnding);
        const std::size_t digitsDot = body.size() - kRandomDigits - 1;
        if (body[digitsDot] != '.') continue;
        const std::size_t tagDot = body.rfind('.', digitsDot - 1);
        if (tagDot == std::string::npos || tagDot == 0) continue;
        const std::string target = body.substr(0, tagDot);
        const std::string tag = body.substr(tagDot + 1, digitsDot - tagDot - 1);
        if (tag.empty() || targetNames.count(target) == 0) continue;
        std::error_code statusError;
        if (!fs::is_regular_file(it->symlink_status(statusError)) || statusError) continue;
        if (Shell().HasProcessEnded(tag)) RemoveQuietly(it->path());
    }
}

// One export's files on their way into place. Whatever has not been committed when it ends is
// taken back: temporary files removed, pictures it put in place removed, a folder it made removed
// when it is empty again.
class CExportFiles {
public:
    ~CExportFiles()
    {
        if (m_committed) return;
        for (const auto& file : m_pending) RemoveQuietly(file.first);
        for (const fs::path& placed : m_placed) RemoveQuietly(placed);
        if (!m_madeFolder.empty()) RemoveQuietly(m_madeFolder); // only when it is empty
    }

    void MadeFolder(const fs::path& folder) { m_madeFolder = folder; }

    bool Add(const fs::path& target, const std::string& bytes, std::string& error)
    {
        const fs::path temporary = WriteTemporary(target, bytes, error);
        if (temporary.empty()) return false;
        m_pending.emplace_back(temporary, target);
        return true;
    }

    // Every file renamed into place in the order added; the last one added replaces its target
    // last. A rename replaces a link at the target, never what it points to.
    bool Commit(std::string& error)
    {
        for (std::size_t i = 0; i < m_pending.size(); ++i) {
            const auto& [temporary, target] = m_pending[i];
            std::error_code ec;
            fs::rename(temporary, target, ec);
            if (ec) {
                error = "Cannot write " + Quoted(target) + ": " + ec.message() + ".";
                m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(i));
                return false;
            }
            m_placed.push_back(target);
        }
        m_committed = true;
        return true;
    }

private:
    std::vector<std::pair<fs::path, fs::path>> m_pending; // temporary, target
    std::vector<fs::path> m_placed;
    fs::path m_madeFolder;
    bool m_committed = false;
};

std::string PageText(const CStringArray& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

bool CheckPagePath(const std::string& path, fs::path& target, std::string& error)
{
    if (path.empty()) {
        error = "Cannot write the web page: no file name was given.";
        return false;
    }
    target = PathFromUtf8(path);
    return CheckTarget(target, error);
}

// The pictures missing from the folder (made when it is not there) as temporary files of the export.
bool AddPictures(const fs::path& images, CExportFiles& files, std::string& error)
{
    std::error_code ec;
    if (!fs::is_directory(images, ec)) {
        // Another export into the same folder may make the folder meanwhile: only what is there
        // after trying to make it counts.
        if (fs::create_directory(images, ec)) {
            files.MadeFolder(images);
        } else if (std::error_code again; !fs::is_directory(images, again)) {
            if (fs::exists(fs::symlink_status(images, again))) {
                error = "Cannot write the pictures of the web page: " + Quoted(images) + " is not a folder.";
                return false;
            }
            error = "Cannot make the folder " + Quoted(images) + " for the pictures of the web page: " +
                    (ec ? ec.message() : std::string("it cannot be made")) + ".";
            return false;
        }
        ec.clear();
    }
    std::set<std::string> names;
    for (const CWebPagePicture& picture : GetWebPagePictures()) names.insert(picture.fileName);
    RemoveLeftovers(images, names);
    for (const CWebPagePicture& picture : GetWebPagePictures()) {
        const fs::path target = images / PathFromUtf8(picture.fileName);
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        if (!files.Add(target, EncodeGif(picture.image), error)) return false;
    }
    return true;
}

} // namespace

bool WriteWebPageLines(const CStringArray& lines, const std::string& path, std::string& error)
{
    error.clear();
    fs::path target;
    if (!CheckPagePath(path, target, error)) return false;
    RemoveLeftovers(target.parent_path(), {Utf8FromPath(target.filename())});
    CExportFiles files;
    return files.Add(target, PageText(lines), error) && files.Commit(error);
}

bool WriteWebPagePictures(const std::string& folder, std::string& error)
{
    error.clear();
    CExportFiles files;
    return AddPictures(PathFromUtf8(folder), files, error) && files.Commit(error);
}

bool WriteWebPage(const CUMLEntityContainer& container, const std::string& path, std::string& error)
{
    error.clear();
    fs::path target;
    if (!CheckPagePath(path, target, error)) return false;
    CStringArray lines;
    BuildWebPage(container, lines);

    // The pictures first and the page last: until the page is replaced, a failure takes back
    // everything this export wrote, and the old page and pictures stay as they were.
    CExportFiles files;
    if (!AddPictures(target.parent_path() / "images", files, error)) return false;
    RemoveLeftovers(target.parent_path(), {Utf8FromPath(target.filename())});
    return files.Add(target, PageText(lines), error) && files.Commit(error);
}

} // namespace potflow
