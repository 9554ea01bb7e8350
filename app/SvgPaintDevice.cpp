/*
 * Owns a CSvgPaintEngine and answers Qt's questions about size and resolution from the values it
 * was made with.
 */
#include "app/SvgPaintDevice.h"

#include <QtMath>

namespace potflow {

CSvgPaintDevice::CSvgPaintDevice(QSize size, QRectF viewBox, int resolution, QString title, QString description)
    : m_size(size), m_resolution(resolution),
      m_engine(std::make_unique<CSvgPaintEngine>(size, viewBox, resolution, std::move(title), std::move(description)))
{
}

CSvgPaintDevice::~CSvgPaintDevice() = default;

int CSvgPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmDepth: return 32;
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_resolution;
    // Pixels to millimetres at 25.4 mm an inch: 960 pixels at a resolution of 96 are 254 mm. The
    // resolution must not be 0.
    case PdmWidthMM: return qRound(m_size.width() * 25.4 / m_resolution);
    case PdmHeightMM: return qRound(m_size.height() * 25.4 / m_resolution);
    case PdmNumColors: return int(0xffffffff);
    case PdmDevicePixelRatio: return 1;
    // Qt expects this ratio multiplied by its own fixed scale.
    case PdmDevicePixelRatioScaled: return int(1 * QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

} // namespace potflow
