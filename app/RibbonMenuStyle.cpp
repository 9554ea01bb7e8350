/*
 * Wraps its own instance of the application's current style to fix the small icon size, and can
 * tell when the application has moved to another style.
 */
#include "app/RibbonMenuStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace potflow {

// QProxyStyle takes ownership of its base style, so a new one is created instead of passing the
// application's own.
CRibbonMenuStyle::CRibbonMenuStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_baseName(QApplication::style()->name())
{
}

bool CRibbonMenuStyle::IsStale() const { return QApplication::style()->name() != m_baseName; }

int CRibbonMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_SmallIconSize) return kIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace potflow
