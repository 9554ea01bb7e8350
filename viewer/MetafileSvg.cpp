/*
 * Turns the bytes of an enhanced or a placeable Windows metafile into SVG text, a view box and a
 * natural size in 0.01 mm. Both converters work alike: they check the header, derive the size from
 * it, hand the bytes to a library, copy the text into a QByteArray and release the library's
 * memory. A refused header or a failed conversion gives nullopt. The small readers at the top do
 * no range checks, so each caller has to test the data's length first.
 */
#include "viewer/MetafileSvg.h"

#include <emf2svg.h>
extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace potflow {

namespace {

// Record layouts are little endian.
uint32_t ReadU32(const QByteArray& data, qsizetype offset)
{
    // Starts at the highest byte and shifts down, so the result does not depend on the host's byte
    // order. The unsigned cast keeps bytes from 0x80 up from being sign-extended over the others.
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[offset + i]);
    return value;
}

int32_t ReadI32(const QByteArray& data, qsizetype offset)
{
    return static_cast<int32_t>(ReadU32(data, offset));
}

uint16_t ReadU16(const QByteArray& data, qsizetype offset)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(data[offset]) |
                                 (static_cast<unsigned char>(data[offset + 1]) << 8));
}

int16_t ReadI16(const QByteArray& data, qsizetype offset)
{
    // Coordinates can be negative: the bytes FF FF give -1, not 65535.
    return static_cast<int16_t>(ReadU16(data, offset));
}

// An inch is 2540 units of 0.01 mm; adding half the divisor rounds to the nearest. For example
// 1000 units at 1440 per inch give (2540000 + 720) / 1440 = 1764. The divisor must not be zero,
// which the caller checks.
int ToHimetric(int64_t units, int64_t unitsPerInch)
{
    return static_cast<int>((units * 2540 + unitsPerInch / 2) / unitsPerInch);
}

// Enhanced metafile header: type 1, then bounds (device units, inclusive) and frame (0.01 mm,
// inclusive), the " EMF" signature at byte 40, reference device size at 72 and its size in
// millimetres at 80.
constexpr qsizetype kEmfHeaderSize = 88;
constexpr uint32_t kEmfSignature = 0x464D4520;
constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmrEof = 14;

// The bytes up to and including the end-of-file record, provided every record lies within the data;
// 0 when the record chain is broken. The converter trusts record sizes, so it is handed no more.
qsizetype WellFormedEmfLength(const QByteArray& data)
{
    qsizetype offset = 0;
    // Eight bytes are needed to read a record's type and size.
    while (offset + 8 <= data.size()) {
        const uint32_t type = ReadU32(data, offset);
        const uint32_t size = ReadU32(data, offset + 4);
        // A size below 8 could not cover the record's own type and size, and 0 would keep the loop
        // on the same record for ever. Comparing with the bytes left, instead of adding to the
        // offset, avoids overflow.
        if (size < 8 || size % 4 != 0 || size > static_cast<uint64_t>(data.size() - offset)) return 0;
        offset += size;
        if (type == kEmrEof) return offset;
    }
    // The data ran out before an end-of-file record, which counts as broken too.
    return 0;
}

// libwmf's memory input, over bytes it does not own.
struct CWmfInput {
    const unsigned char* bytes;
    long size;
    long position;
};

int WmfRead(void* context)
{
    auto* input = static_cast<CWmfInput*>(context);
    if (input->position >= input->size) return EOF;
    // The bytes are unsigned, so 0xFF is returned as 255 and cannot be mistaken for EOF.
    return input->bytes[input->position++];
}

int WmfSeek(void* context, long position)
{
    auto* input = static_cast<CWmfInput*>(context);
    // The position just past the last byte is allowed; the next read there returns EOF.
    if (position < 0 || position > input->size) return -1;
    input->position = position;
    return 0;
}

long WmfTell(void* context)
{
    return static_cast<CWmfInput*>(context)->position;
}

// Placeable metafile header: key, handle, bounding box (four 16-bit values), units per inch,
// reserved, checksum; the standard 18-byte metafile header follows.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kWmfHeaderSize = 18;

} // namespace

// A quick look at lengths and signatures only. True does not promise a picture, since the
// converters check more and can still refuse the data.
bool CMetafileSvg::StartsLikeMetafile(const QByteArray& data)
{
    if (data.size() >= kEmfHeaderSize && ReadU32(data, 0) == kEmrHeader && ReadU32(data, 40) == kEmfSignature)
        return true;
    return data.size() >= kPlaceableSize + kWmfHeaderSize && ReadU32(data, 0) == kPlaceableKey;
}

std::optional<CMetafileSvg> CMetafileSvg::FromEnhancedMetafile(const QByteArray& data)
{
    if (data.size() < kEmfHeaderSize || ReadU32(data, 0) != kEmrHeader || ReadU32(data, 40) != kEmfSignature)
        return std::nullopt;
    const qsizetype length = WellFormedEmfLength(data);
    // The header record itself must span the 88 bytes read below; otherwise some fields would be
    // taken from the record after it.
    if (ReadU32(data, 4) < kEmfHeaderSize || length == 0) return std::nullopt;

    // Both edges belong to the bounds, hence the 1: left 0 and right 799 make 800. Widening to 64
    // bits first keeps the difference of two extreme values from overflowing.
    const int64_t boundsWidth = int64_t(ReadI32(data, 16)) - ReadI32(data, 8) + 1;
    const int64_t boundsHeight = int64_t(ReadI32(data, 20)) - ReadI32(data, 12) + 1;
    int64_t frameWidth = int64_t(ReadI32(data, 32)) - ReadI32(data, 24);
    int64_t frameHeight = int64_t(ReadI32(data, 36)) - ReadI32(data, 28);
    if (frameWidth <= 0 || frameHeight <= 0) {
        // No frame recorded: measure the bounds on the reference device.
        const int64_t devicePixelsX = ReadI32(data, 72), devicePixelsY = ReadI32(data, 76);
        const int64_t deviceMmX = ReadI32(data, 80), deviceMmY = ReadI32(data, 84);
        if (devicePixelsX <= 0 || devicePixelsY <= 0 || deviceMmX <= 0 || deviceMmY <= 0)
            return std::nullopt;
        // Pixels times millimetres per pixel, times 100 for 0.01 mm. With 800 pixels on a device
        // 1920 pixels and 508 mm wide this is 40640000 / 1920, cut to 21166.
        frameWidth = boundsWidth * deviceMmX * 100 / devicePixelsX;
        frameHeight = boundsHeight * deviceMmY * 100 / devicePixelsY;
    }
    // The upper limit matters because the frame size is narrowed to int at the end.
    if (boundsWidth <= 0 || boundsHeight <= 0 || frameWidth <= 0 || frameHeight <= 0 ||
        frameWidth > INT32_MAX || frameHeight > INT32_MAX)
        return std::nullopt;

    // Cuts off whatever follows the end-of-file record. The non-const data() below gives the
    // converter a buffer of its own, so the caller's bytes stay as they are.
    QByteArray records = data.left(length);
    char emptyNamespace[] = "";
    generatorOptions options{};
    options.nameSpace = emptyNamespace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t outLength = 0;
    const int converted = emf2svg(records.data(), static_cast<size_t>(records.size()), &out,
                                  &outLength, &options);
    CMetafileSvg result;
    // The converter allocates the text with malloc and leaves it to the caller. It is freed before
    // the result is tested, so a failed conversion that still produced output does not leak.
    if (out) {
        result.svg = QByteArray(out, static_cast<qsizetype>(outLength));
        std::free(out);
    }
    if (!converted || result.svg.isEmpty()) return std::nullopt;
    // The SVG is in device units with the bounds' top-left corner at the origin.
    result.viewBox = QRectF(0, 0, double(boundsWidth), double(boundsHeight));
    result.himetricWidth = static_cast<int>(frameWidth);
    result.himetricHeight = static_cast<int>(frameHeight);
    return result;
}

std::optional<CMetafileSvg> CMetafileSvg::FromWindowsMetafile(const QByteArray& data)
{
    if (data.size() < kPlaceableSize + kWmfHeaderSize || ReadU32(data, 0) != kPlaceableKey)
        return std::nullopt;
    // The box is left, top, right and bottom at bytes 6, 8, 10 and 12. A box with its edges
    // swapped gives a negative size and is refused below.
    const int64_t width = int64_t(ReadI16(data, 10)) - ReadI16(data, 6);
    const int64_t height = int64_t(ReadI16(data, 12)) - ReadI16(data, 8);
    const int64_t unitsPerInch = ReadU16(data, 14);
    const uint16_t type = ReadU16(data, kPlaceableSize);
    const uint16_t headerWords = ReadU16(data, kPlaceableSize + 2);
    // The header states its own length in 16-bit words, so 18 bytes must read as 9.
    if (width <= 0 || height <= 0 || unitsPerInch == 0 || (type != 1 && type != 2) ||
        headerWords != kWmfHeaderSize / 2)
        return std::nullopt;

    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    // WMF_OPT_FUNCTION makes the library use the SVG device set in options; without it that field
    // is ignored. The others let it go on past lesser errors and keep it quiet.
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api) wmf_api_destroy(api);
        return std::nullopt;
    }

    // Only points at the caller's bytes; both must stay alive until playing has ended, because the
    // library reads through the callbacks.
    CWmfInput input{reinterpret_cast<const unsigned char*>(data.constData()), long(data.size()), 0};
    std::optional<CMetafileSvg> result;
    wmfD_Rect bbox{};
    unsigned int svgWidth = 0, svgHeight = 0;
    // The order is fixed: the scan needs the input, and the display size, here at 96 dots per
    // inch, needs what the scan found. The first failure skips the rest and leaves the result
    // empty.
    if (wmf_bbuf_input(api, WmfRead, WmfSeek, WmfTell, &input) == wmf_E_None &&
        wmf_scan(api, 0, &bbox) == wmf_E_None &&
        wmf_display_size(api, &svgWidth, &svgHeight, 96, 96) == wmf_E_None && svgWidth > 0 &&
        svgHeight > 0) {
        // The device must have its stream, box and size before wmf_play, which draws through them.
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        device->bbox = bbox;
        device->width = svgWidth;
        device->height = svgHeight;
        // Puts bitmaps into the SVG text itself, so the result needs no image files beside it.
        device->flags |= WMF_SVG_INLINE_IMAGES;
        const bool played = device->out && wmf_play(api, 0, &bbox) == wmf_E_None;
        char* text = nullptr;
        unsigned long textLength = 0;
        // The memory stream's text stays with the library, which frees it with the API.
        if (device->out) wmf_stream_destroy(api, device->out, &text, &textLength);
        if (played && text && textLength > 0) {
            CMetafileSvg svg;
            svg.svg = QByteArray(text, static_cast<qsizetype>(textLength));
            // The view box is in the pixels the library drew with, while the natural size comes
            // from the placeable header; the two use different units.
            svg.viewBox = QRectF(0, 0, svgWidth, svgHeight);
            svg.himetricWidth = ToHimetric(width, unitsPerInch);
            svg.himetricHeight = ToHimetric(height, unitsPerInch);
            result = std::move(svg);
        }
    }
    // Reached after success and failure alike. It also frees the stream's text, which is why that
    // was copied above.
    wmf_api_destroy(api);
    return result;
}

} // namespace potflow
