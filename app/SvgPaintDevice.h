#pragma once
// CSvgPaintDevice: the paint device of a CSvgPaintEngine. It reports the metrics Qt's SVG
// generator reports for the same size and resolution, so that text is measured and laid out
// exactly as for the generator.

#include "app/SvgPaintEngine.h"

#include <QPaintDevice>

#include <memory>

namespace potflow {

class CSvgPaintDevice : public QPaintDevice {
public:
    CSvgPaintDevice(QSize size, QRectF viewBox, int resolution, QString title, QString description);
    ~CSvgPaintDevice() override;

    QPaintEngine* paintEngine() const override { return m_engine.get(); }
    CSvgPaintEngine& Engine() { return *m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_resolution;
    std::unique_ptr<CSvgPaintEngine> m_engine;
};

} // namespace potflow
