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

    // Whether the bytes start like an enhanced or a placeable Windows metafile: only such bytes are
    // worth a converting child process.
    static bool StartsLikeMetafile(const QByteArray& data);

    // Each gives nothing when the bytes are not a metafile of its kind or cannot be converted.
    // They run the converting libraries, so the viewer calls them only in its child process.
    static std::optional<CMetafileSvg> FromEnhancedMetafile(const QByteArray& data);
    static std::optional<CMetafileSvg> FromWindowsMetafile(const QByteArray& data);
};

} // namespace potflow
