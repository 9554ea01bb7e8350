#pragma once
// Text lines of drawing files: 16-bit little-endian characters without a byte-order mark. Writing
// encodes exactly the text given (callers add "\r\n"); reading accepts LF, CR or CR LF as line end
// and a last line without one.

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
};

// Collects the encoded bytes in memory; the document writes them out in one go.
class CMemoryOutputArchive : public COutputArchive {
public:
    void WriteString(const std::string& text) override { AppendUtf8AsUtf16LE(m_bytes, text); }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads lines from bytes held in memory. A final odd byte is ignored.
class CMemoryInputArchive : public CInputArchive {
public:
    explicit CMemoryInputArchive(std::string bytes) : m_bytes(std::move(bytes)) {}
    bool ReadString(std::string& line) override;

private:
    std::string m_bytes;
    std::size_t m_pos = 0;
};

} // namespace potflow
