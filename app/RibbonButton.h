#pragma once
// One element of the ribbon: a tool button showing its action. Large buttons put a 32-pixel icon
// above their text, small ones a 16-pixel icon before it; check boxes draw a check indicator before
// their text; icon-only buttons serve the quick-access toolbar. A button whose action carries a
// menu either opens the menu (a menu button) or, as a split button, runs its command from its upper
// half and opens the menu from its lower half.

#include <QToolButton>

class QAction;
class QPainter;

namespace potflow {

class CRibbonButton : public QToolButton {
    Q_OBJECT
public:
    enum class Look { Large, Small, CheckBox, IconOnly };

    static constexpr int kLargeHeight = 70;
    static constexpr int kSmallHeight = 22;

    CRibbonButton(QAction* action, Look look, bool split, QWidget* parent = nullptr);

    Look GetLook() const { return m_look; }
    bool IsSplit() const { return m_split; }
    // The text shown: the action's icon text without key tip marks.
    QString ShownText() const;
    // The two lines of a large button's text (the second may be empty).
    QStringList TextLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool HasMenu() const;
    // The part of a split button that opens the menu.
    QRect MenuPart() const;
    void DrawArrow(QPainter& painter, const QPointF& centre, const QColor& color) const;

    Look m_look;
    bool m_split;
    bool m_hoverMenuPart = false;
    bool m_menuOpen = false;
};

} // namespace potflow
