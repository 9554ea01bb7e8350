#pragma once
// The tab of one ribbon category in the tab row. The selected tab joins the ribbon's body below it.

#include <QAbstractButton>

namespace potflow {

class CRibbonTab : public QAbstractButton {
    Q_OBJECT
public:
    explicit CRibbonTab(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace potflow
