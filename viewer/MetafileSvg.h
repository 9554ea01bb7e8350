#pragma once
// A Windows metafile turned into SVG text for drawing, with its natural size. Enhanced metafiles go
// through libemf2svg, placeable Windows metafiles through libwmf's SVG device layer.
#include <QByteArray>
#include <QRectF>

#include <optional>

namespace potflow {

struct CMetafileSvg {
    QByteArray svg;
    QRectF viewBox;        // the part of the SVG drawing that is the picture
    int himetricWidth = 0; // natural size in 0.01 mm
    int himetricHeight = 0;

    // Each gives nothing when the bytes are not a metafile of its kind or cannot be converted.
    static std::optional<CMetafileSvg> FromEnhancedMetafile(const QByteArray& data);
    static std::optional<CMetafileSvg> FromWindowsMetafile(const QByteArray& data);
};

} // namespace potflow
