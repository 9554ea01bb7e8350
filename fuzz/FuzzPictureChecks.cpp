#include "fuzz/FuzzPictureChecks.h"

#include "viewer/MetafileDecoder.h"
#include "viewer/MetafileSvg.h"
#include "viewer/Picture.h"
#include "viewer/PictureObject.h"
#include "viewer/ViewerMessages.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <string>

namespace potflow::fuzz {

namespace {

// The view box and size of the two-rectangle test metafiles: an SVG text fuzzed on its own is shown
// as such a metafile would be.
CMetafileSvg AsMetafile(const QByteArray& svgText)
{
    CMetafileSvg svg;
    svg.svg = svgText;
    svg.viewBox = QRectF(0, 0, 40, 20);
    svg.himetricWidth = 1058;
    svg.himetricHeight = 529;
    return svg;
}

std::string Draws(const CPictureObject& picture)
{
    QImage canvas(48, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    if (!picture.Render(painter, QRectF(2, 3, 40, 20))) return "a decoded picture does not draw";
    if (!picture.Render(painter, QRectF(-30, -10, 120, 60))) return "a decoded picture does not draw enlarged";
    if (!picture.Render(painter, QRectF(5, 5, 1, 1))) return "a decoded picture does not draw reduced";
    return {};
}

std::string CheckDecoded(const std::unique_ptr<CPictureObject>& picture, const char* what)
{
    if (!picture) return {};
    if (picture->HimetricWidth() <= 0 || picture->HimetricHeight() <= 0)
        return std::string(what) + " has no positive size";
    const std::string drawn = Draws(*picture);
    return drawn.empty() ? std::string() : std::string(what) + ": " + drawn;
}

} // namespace

void PreparePictureChecks()
{
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    if (!QCoreApplication::instance()) {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "potflow_fuzz_picture";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv); // lives as long as the process
    }
}

std::string CheckPicture(std::string_view bytes)
{
    const QByteArray data(bytes.data(), qsizetype(bytes.size()));

    // No message boxes: a picture that cannot be read is an answer here, not a fault.
    const PictureErrorHandler previousHandler = SetPictureErrorHandler([](const QString&) {});
    // The viewer's loader, with metafiles left unconverted as when the child fails.
    const CPictureObject::MetafileConverter previous =
        CPictureObject::SetMetafileConverter([](const QByteArray&) { return std::optional<CMetafileSvg>(); });
    const std::unique_ptr<CPictureObject> first = CPictureObject::FromData(data);
    const std::unique_ptr<CPictureObject> second = CPictureObject::FromData(data);
    std::string fault;
    if (bool(first) != bool(second) ||
        (first && (first->HimetricWidth() != second->HimetricWidth() ||
                   first->HimetricHeight() != second->HimetricHeight())))
        fault = "the same bytes decode differently twice";
    if (fault.empty()) fault = CheckDecoded(first, "a decoded picture");
    if (fault.empty() && first) {
        // Measured and drawn as the view does, at every zoom step's extreme.
        CPicture picture;
        picture.LoadPictureData(reinterpret_cast<const unsigned char*>(data.constData()), data.size());
        if (!picture.HasPicture()) {
            fault = "the loader makes no picture of bytes that decode";
        } else {
            QImage canvas(32, 32, QImage::Format_RGB32);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            picture.UpdateSizeForDC(&painter);
            if (picture.Width() < 0 || picture.Height() < 0) fault = "a decoded picture measures negative";
            for (int step : {-50, 0, 50})
                if (fault.empty() && !picture.ShowZoomed(&painter, 0, 0, picture.Width(), picture.Height(), step, step))
                    fault = "a decoded picture does not draw zoomed";
        }
    }
    CPictureObject::SetMetafileConverter(previous);
    SetPictureErrorHandler(previousHandler);
    if (!fault.empty()) return fault;

    // The bytes as the child's answer.
    if (const std::optional<CMetafileSvg> answer = CMetafileDecoder::DecodeAnswer(data)) {
        if (answer->viewBox.width() <= 0 || answer->viewBox.height() <= 0 || answer->himetricWidth <= 0 ||
            answer->himetricHeight <= 0)
            return "an answer without a positive view box or size is read";
        fault = CheckDecoded(CPictureObject::FromMetafileSvg(*answer), "the picture of an answer");
        if (!fault.empty()) return fault;
    }

    // The bytes as the SVG text of an answer.
    return CheckDecoded(CPictureObject::FromMetafileSvg(AsMetafile(data)), "the picture of an SVG text");
}

} // namespace potflow::fuzz
