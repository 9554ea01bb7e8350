#pragma once
// A decoded picture: what the viewer's picture loader makes from the bytes of a file or resource.
// It knows its natural size in HIMETRIC units (0.01 mm) and draws itself stretched into a
// rectangle.
#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QSvgRenderer;

namespace potflow {

struct CMetafileSvg;

class CPictureObject {
public:
    ~CPictureObject();
    CPictureObject(const CPictureObject&) = delete;
    CPictureObject& operator=(const CPictureObject&) = delete;

    // Bitmaps (with or without their file header), GIF, icons, JPEG and PNG; enhanced and placeable
    // Windows metafiles. Nothing for any other bytes. Raster pictures are decoded here; metafiles
    // go to the metafile converter.
    static std::unique_ptr<CPictureObject> FromData(const QByteArray& data);

    // The picture of a converted metafile; nothing when its SVG cannot be read.
    static std::unique_ptr<CPictureObject> FromMetafileSvg(const CMetafileSvg& metafile);

    // What turns metafile bytes into SVG: by default a child process (CMetafileDecoder). Returns
    // the converter that was installed before; an empty one restores the default.
    using MetafileConverter = std::function<std::optional<CMetafileSvg>(const QByteArray&)>;
    static MetafileConverter SetMetafileConverter(MetafileConverter converter);

    int HimetricWidth() const { return m_himetricWidth; }
    int HimetricHeight() const { return m_himetricHeight; }
    bool IsMetafile() const { return m_svg != nullptr; }

    // FALSE when the painter cannot draw.
    bool Render(QPainter& painter, const QRectF& target) const;

private:
    CPictureObject() = default;
    static std::unique_ptr<CPictureObject> FromRaster(const QByteArray& data);

    QImage m_image;
    std::unique_ptr<QSvgRenderer> m_svg;
    int m_himetricWidth = 0;
    int m_himetricHeight = 0;
};

} // namespace potflow
