#pragma once
// CPngRowWriter: a PNG file built from a picture's rows as they are drawn, top to bottom, so that
// a large picture is never held whole, as an image or as its file's data: each row is reduced to
// its difference from the row above (the filter PNG calls "Up", which leaves little but zeros where
// rows repeat, as on paper), and every few megabytes of those bytes are deflated on a thread of
// their own while the next rows come; the pieces are joined into the one stream the file holds.
//
// The file is 8-bit RGB with the picture's resolution; it decodes to exactly the pixels given.

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <string>
#include <vector>

namespace potflow {

class CPngRowWriter {
public:
    // The zlib level of the picture data: the fast one, a few times faster than the default and,
    // on drawings, not twice as large.
    static constexpr int kCompression = 3;
    // The bytes deflated at a time: large enough that the pieces' ends cost nothing.
    static constexpr std::size_t kPieceBytes = std::size_t(4) << 20;

    // A picture of width x height pixels at dotsPerMeter (0: none recorded), its data deflated in
    // pieces of about `pieceBytes` on up to `threads` threads (0: as many as the machine has).
    // False from IsValid when there is no memory for a piece.
    CPngRowWriter(int width, int height, int dotsPerMeter, std::size_t pieceBytes = kPieceBytes, unsigned threads = 0);
    ~CPngRowWriter();
    CPngRowWriter(const CPngRowWriter&) = delete;
    CPngRowWriter& operator=(const CPngRowWriter&) = delete;

    bool IsValid() const { return m_valid; }
    // The next `count` rows of an RGB32 image from its row `first`; the image must be as wide as the
    // picture. Rows past the picture's height are ignored.
    void AddRows(const QImage& rows, int first, int count);
    // The file's bytes once every row was given; empty when rows are missing or memory ran out.
    QByteArray Finish();

    // A piece of data deflated: raw deflate that does not end the stream unless it is the last,
    // and the checksum and length of the bytes it holds.
    struct CPiece {
        std::string deflated;
        uint32_t adler = 1;
        std::size_t length = 0;
        bool ok = false;
    };

private:
    // Hands the piece being filled to a thread (or deflates it here when none is to be had).
    void SendPiece(bool last);
    // Waits for the oldest piece sent.
    void TakeOldest();

    int m_width;
    int m_height;
    int m_dotsPerMeter;
    std::size_t m_rowsPerPiece = 1;
    std::size_t m_threads = 1;
    int m_rowsDone = 0;
    bool m_valid = false;
    // The piece being filled: the last bytes of the one before it (what its matches may reach
    // back to), then its own rows.
    std::string m_piece;
    std::size_t m_pieceWindow = 0;
    std::size_t m_pieceRows = 0;
    std::deque<std::future<CPiece>> m_sent;
    std::vector<CPiece> m_pieces;
    std::vector<uint32_t> m_previous;
};

} // namespace potflow
