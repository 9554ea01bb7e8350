#pragma once
// The thin vertical line between groups of elements inside a ribbon panel.

#include <QWidget>

namespace potflow {

class CRibbonSeparator : public QWidget {
    Q_OBJECT
public:
    explicit CRibbonSeparator(QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(9, 60); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace potflow
