#pragma once
// A decoded picture: what the viewer's picture loader makes from the bytes of a file or resource.
// It knows its natural size in HIMETRIC units (0.01 mm) and draws itself stretched into a
// rectangle.
#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace potflow {

class CPictureObject {
public:
    ~CPictureObject();
    CPictureObject(const CPictureObject&) = delete;
    CPictureObject& operator=(const CPictureObject&) = delete;

    // Bitmaps (with or without their file header), GIF, icons, JPEG and PNG; enhanced and placeable
    // Windows metafiles. Nothing for any other bytes.
    static std::unique_ptr<CPictureObject> FromData(const QByteArray& data);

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
