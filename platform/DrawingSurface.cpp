/*
 * Turns a stock tag into a pen or brush value and selects it through the surface's own virtual
 * Select call, so the caller gets back what was selected before.
 */
#include "platform/DrawingSurface.h"

namespace potflow {

CPen CDrawingSurface::SelectStockPen(StockObject stock)
{
    switch (stock) {
    case StockObject::WhitePen:
        return SelectPen(CPen::White());
    case StockObject::NullPen:
        return SelectPen(CPen::Null());
    // Any other tag, None and the brush tags included, selects the black pen.
    default:
        return SelectPen(CPen::Black());
    }
}

CBrush CDrawingSurface::SelectStockBrush(StockObject stock)
{
    switch (stock) {
    case StockObject::LightGrayBrush:
        return SelectBrush(CBrush::LightGray());
    case StockObject::GrayBrush:
        return SelectBrush(CBrush::Gray());
    case StockObject::BlackBrush:
        return SelectBrush(CBrush::Black());
    case StockObject::NullBrush:
        return SelectBrush(CBrush::Null());
    // None and the pen tags end here too, as white.
    default:
        return SelectBrush(CBrush::White());
    }
}

} // namespace potflow
