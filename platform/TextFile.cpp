/*
 * Reads files into UTF-8 lines or one text, and writes UTF-8 text out as 16-bit characters.
 * Reading and writing both clear the stored error first and ask the shell for a name when given
 * none, so a cancelled dialog returns false with no error text. Opening or transfer failures store
 * the system's reason instead. The name is passed by reference, so the caller gets back the one
 * the user picked.
 */
#include "platform/TextFile.h"

#include "platform/Archive.h"
#include "platform/Shell.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace potflow {

namespace {

// The system's description of the last error, as long as a message line may be.
std::string LastErrorText()
{
    std::string text = std::strerror(errno);
    if (text.size() > 255) text.resize(255);
    return text;
}

// One 8-bit character as UTF-8: the byte's value is the character's code.
void AppendLatin1(std::string& out, unsigned char c)
{
    // Codes below 0x80 stay one byte, the rest become two: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9
    // (0x80 | 0x29).
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

CTextFile::CTextFile(const std::string& defaultExtension, const std::string& endOfLine)
    : m_defaultExtension(defaultExtension), m_endOfLine(endOfLine)
{
}

bool CTextFile::GetFilename(bool save, std::string& filename)
{
    CFileFilters filter;
    if (!m_defaultExtension.empty()) {
        const std::string& ext = m_defaultExtension;
        filter = {{ext + "-files (*." + ext + ")", {"*." + ext}}, {"All Files (*.*)", {"*.*"}}};
    }
    std::string chosen;
    bool ok = save ? Shell().PickSaveFile("", filename, filter, chosen)
                   : Shell().PickOpenFile("", GetFolderOfPath(filename), filter, chosen);
    if (!ok || chosen.empty()) return false;
    if (save && !m_defaultExtension.empty()) {
        // Only the part after the last slash is searched for a dot, so "a.b/c" with extension
        // "txt" still becomes "a.b/c.txt".
        std::size_t sep = chosen.find_last_of("/\\");
        std::string last = sep == std::string::npos ? chosen : chosen.substr(sep + 1);
        if (last.find('.') == std::string::npos) chosen += "." + m_defaultExtension;
    }
    filename = chosen;
    return true;
}

bool CTextFile::ReadTextFile(std::string& filename, CStringArray& lines)
{
    m_errorMessage.clear();
    if (filename.empty() && !GetFilename(false, filename)) return false;

    // Cleared so that an older failure is not reported as the reason for this one.
    errno = 0;
    std::ifstream in(filename, std::ios::binary);
    if (!in) {
        m_errorMessage = LastErrorText();
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        m_errorMessage = LastErrorText();
        return false;
    }

    // The caller's lines are replaced only once the whole file has been read; a failure leaves
    // them as they were.
    lines.clear();
    std::string line;
    bool pending = false;
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
            pending = false;
            continue;
        }
        AppendLatin1(line, c);
        pending = true;
    }
    // A last line without a line feed still counts, while a final line feed adds no empty line:
    // "a\r\nb" and "a\r\nb\n" both give "a" and "b".
    if (pending) lines.push_back(line);
    return true;
}

bool CTextFile::ReadTextFile(std::string& filename, std::string& text)
{
    CStringArray lines;
    if (!ReadTextFile(filename, lines)) return false;
    text.clear();
    for (const std::string& line : lines) text += line + m_endOfLine;
    return true;
}

bool CTextFile::WriteTextFile(std::string& filename, const std::string& text)
{
    m_errorMessage.clear();
    if (filename.empty() && !GetFilename(true, filename)) return false;

    errno = 0;
    std::ofstream out(filename, std::ios::binary | std::ios::trunc);
    if (!out) {
        m_errorMessage = LastErrorText();
        return false;
    }
    std::string bytes = Utf8ToUtf16LE(text);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes out buffered bytes now, so that a write error such as a full disk shows in the check
    // below.
    out.flush();
    if (!out) {
        m_errorMessage = LastErrorText();
        return false;
    }
    return true;
}

} // namespace potflow
