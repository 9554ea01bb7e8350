#pragma once
// The "File" button at the left end of the ribbon's tab row; it opens the application menu.

#include <QToolButton>

class QMenu;

namespace potflow {

class CRibbonApplicationButton : public QToolButton {
    Q_OBJECT
public:
    CRibbonApplicationButton(const QString& text, QMenu* menu, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace potflow
