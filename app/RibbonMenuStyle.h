#pragma once
// The style of the application menu: the program's style with larger icons, so that the menu's
// entries read as the big commands they are.

#include <QProxyStyle>

namespace potflow {

class CRibbonMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kIconSize = 24;

    // Based on the application's current style.
    CRibbonMenuStyle();
    // Whether the application's style has changed since this one was made (a new look).
    bool IsStale() const;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    QString m_baseName;
};

} // namespace potflow
