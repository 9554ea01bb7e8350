#pragma once
// CTextFile: plain text files for the exports and code tools. Reading is 8-bit: every byte is one
// character of the same code (0-255), lines end at a line feed and a carriage return right before
// it is dropped. Writing is 16-bit: every character two bytes, little endian, no byte-order mark,
// line ends written as they are in the text. It never shows a message: a failure returns false and
// keeps the system's reason for GetErrorMessage; a cancelled file dialog leaves the reason empty.

#include "platform/Text.h"

#include <string>

namespace potflow {

class CTextFile {
public:
    explicit CTextFile(const std::string& defaultExtension = "", const std::string& endOfLine = "\n");
    virtual ~CTextFile() = default;

    // The file dialog of the shell, for opening or for saving (which asks before overwriting). With
    // a default extension the dialog offers "<ext>-files (*.<ext>)" and "All Files (*.*)", and a
    // saved name without an extension gets the default one.
    virtual bool GetFilename(bool save, std::string& filename);

    // An empty filename asks for one first. The lines are without their line ends.
    bool ReadTextFile(std::string& filename, CStringArray& lines);
    // Every line followed by the end-of-line text.
    bool ReadTextFile(std::string& filename, std::string& text);
    // Creates or truncates the file.
    bool WriteTextFile(std::string& filename, const std::string& text);

    std::string GetErrorMessage() const { return m_errorMessage; }

private:
    std::string m_errorMessage;
    std::string m_defaultExtension;
    std::string m_endOfLine;
};

} // namespace potflow
