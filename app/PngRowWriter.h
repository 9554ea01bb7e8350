#pragma once
// CPngRowWriter: a PNG file built from a picture's rows as they are drawn, top to bottom, so that
// a large picture is never held whole as an image: each row is reduced to its difference from the
// row above (the filter PNG calls "Up", which leaves little but zeros where rows repeat, as on
// paper) and only those bytes are kept until the end, when they are deflated in one go.
//
// The file is 8-bit RGB with the picture's resolution; it decodes to exactly the pixels given.

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace potflow {

class CPngRowWriter {
public:
    // A picture of width x height pixels at dotsPerMeter (0: none recorded). False from
    // IsValid when there is no memory for its rows.
    CPngRowWriter(int width, int height, int dotsPerMeter);

    bool IsValid() const { return m_valid; }
    // The next `count` rows of an RGB32 image from its row `first`; the image must be as wide as the
    // picture. Rows past the picture's height are ignored.
    void AddRows(const QImage& rows, int first, int count);
    // The file's bytes once every row was given; empty when rows are missing or memory ran out.
    QByteArray Finish();

    // The zlib level of the picture data: the fast one, a few times faster than the default and,
    // on drawings, not twice as large.
    static constexpr int kCompression = 3;

private:
    int m_width;
    int m_height;
    int m_dotsPerMeter;
    int m_rowsDone = 0;
    bool m_valid = false;
    QByteArray m_filtered;
    std::vector<uint32_t> m_previous;
};

} // namespace potflow
