#pragma once
// Text lines of drawing files: 16-bit little-endian characters without a byte-order mark. Writing
// encodes exactly the text given (callers add "\r\n"); reading accepts LF, CR or CR LF as line end
// and a last line without one, skips a byte-order mark at the start, and steps back into line
// after a byte was lost or added (a damaged copy): the lines it cannot read are counted, not
// returned as text that is out of step.

#include <cstddef>
#include <string>
#include <string_view>

namespace potflow {

// UTF-8 to UTF-16 little-endian bytes and back. Invalid sequences become U+FFFD.
std::string Utf8ToUtf16LE(std::string_view utf8);
// The same, appended to bytes already there.
void AppendUtf8AsUtf16LE(std::string& out, std::string_view utf8);
std::string Utf16LEToUtf8(std::string_view bytes);
void AppendUtf16LEAsUtf8(std::string& out, std::string_view bytes);

class COutputArchive {
public:
    virtual ~COutputArchive() = default;
    virtual void WriteString(const std::string& text) = 0;
};

class CInputArchive {
public:
    virtual ~CInputArchive() = default;
    // Reads the next line without its line end; false at the end of the data.
    virtual bool ReadString(std::string& line) = 0;
    // The lines so far that could not be read because their bytes were out of step.
    virtual std::size_t LostLines() const { return 0; }
};

// Collects the encoded bytes in memory; the document writes them out in one go.
class CMemoryOutputArchive : public COutputArchive {
public:
    void WriteString(const std::string& text) override { AppendUtf8AsUtf16LE(m_bytes, text); }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads lines from bytes held in memory. A final odd byte after the last line is ignored.
//
// A file of 16-bit characters that lost (or gained) one byte reads every later pair of bytes
// across two characters: its ASCII text turns into characters of the form 0xXX00, and its line
// end CR LF into 0x0D00 0x0A00, which no drawing holds. Such a line end marks the line before it as
// out of step; reading goes on one byte further along, in step again, and the line is counted as
// lost. A last line of an odd number of bytes that holds such characters is lost the same way.
class CMemoryInputArchive : public CInputArchive {
public:
    explicit CMemoryInputArchive(std::string bytes);
    bool ReadString(std::string& line) override;
    std::size_t LostLines() const override { return m_lostLines; }

private:
    std::string m_bytes;
    std::size_t m_pos = 0; // in bytes: after a step back into line it is odd
    std::size_t m_lostLines = 0;
};

} // namespace potflow
