/*
 * Sizes and paints the ribbon's buttons on top of QToolButton, taking text, icon, states and menu
 * from the default action. The size hint and the painting rest on the same constants and on
 * TextLines and HasMenu, so a change to the spacing in one must be made in the other. In a split
 * button, MenuPart gives the area that opens the menu, and the mouse handlers and the painting
 * both use it. The flags for an open menu and for the mouse over that area only affect how the
 * button is drawn.
 */
#include "app/RibbonButton.h"

#include "app/RibbonColors.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

#include <algorithm>

namespace potflow {

namespace {

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kIconTop = 4;
constexpr int kArrowWidth = 9;
constexpr int kCheckIndicator = 13;

QString WithoutKeyTipMarks(QString text)
{
    // "&&" stands for a shown "&"; a single "&" only marks the key tip letter.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // Works only because pairs are already parked: "&Cut" becomes "Cut", while the former "&&"
    // returns as "&" on the next line.
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

} // namespace

CRibbonButton::CRibbonButton(QAction* action, Look look, bool split, QWidget* parent)
    : QToolButton(parent), m_look(look), m_split(split)
{
    setAutoRaise(true);
    // Reachable with the Tab key, but a click does not take the focus away from the widget the
    // user is working in.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // light the half under the mouse.
    setMouseTracking(true);
    setDefaultAction(action);
    // The action must not be null and must already have its menu: popup mode and connections are
    // set once, here. EnsureAction attaches the menu before it returns the action.
    if (QMenu* menu = action->menu()) {
        // A split button opens the menu only from its menu part, any other button from its whole
        // area.
        setPopupMode(split ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
        connect(menu, &QMenu::aboutToShow, this, [this] {
            m_menuOpen = true;
            update();
        });
        connect(menu, &QMenu::aboutToHide, this, [this] {
            m_menuOpen = false;
            update();
        });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool CRibbonButton::HasMenu() const { return defaultAction() && defaultAction()->menu(); }

QString CRibbonButton::ShownText() const
{
    return defaultAction() ? WithoutKeyTipMarks(defaultAction()->iconText()) : QString();
}

// Always returns two entries, the second empty if the text stays on one line, so callers can use
// both without checking the count.
QStringList CRibbonButton::TextLines() const
{
    const QString text = ShownText();
    if (m_look != Look::Large) return {text, QString()};
    // Two words share the two lines, broken at the blank nearest the middle, as ribbons do.
    int best = -1;
    // For "Save All Files" (14 characters, middle 7) the blanks are at 4 and 8; 8 is nearer,
    // giving "Save All" and "Files". In a tie the earlier blank stays.
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2)))
            best = i;
    if (best < 0) return {text, QString()};
    return {text.left(best), text.mid(best + 1)};
}

QSize CRibbonButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const bool menu = HasMenu();
    switch (m_look) {
    case Look::Large: {
        const QStringList lines = TextLines();
        int width = fm.horizontalAdvance(lines[0]);
        // The arrow shares the second line, with a gap of 3 only if there is text: a text 30 wide
        // with a menu needs 30 + 9 + 3 = 42.
        int second = fm.horizontalAdvance(lines[1]) + (menu ? kArrowWidth + (lines[1].isEmpty() ? 0 : 3) : 0);
        width = std::max(width, second);
        // With 42 as the wider line the button is 54 wide; short texts still get 44, room for the
        // icon with 6 on each side.
        return QSize(std::max(kLargeIcon + 12, width + 12), kLargeHeight);
    }
    case Look::Small:
        // A text 40 wide gives 4 + 16 + 5 + 40 + 6 = 71, or 86 with an arrow.
        return QSize(4 + kSmallIcon + 5 + fm.horizontalAdvance(ShownText()) + (menu ? kArrowWidth + 6 : 0) + 6,
                     kSmallHeight);
    case Look::CheckBox: return QSize(4 + kCheckIndicator + 6 + fm.horizontalAdvance(ShownText()) + 6, kSmallHeight);
    case Look::IconOnly: return QSize(kSmallHeight + 2, kSmallHeight);
    }
    return QToolButton::sizeHint();
}

QRect CRibbonButton::MenuPart() const
{
    // The empty rectangle contains no point, so a button that is not split has no menu part to
    // hit.
    if (!m_split) return QRect();
    // For a large button the part starts below the icon, at 4 + 32 + 2 = 38; otherwise it is a
    // strip 17 wide at the right edge.
    if (m_look == Look::Large) return QRect(0, kIconTop + kLargeIcon + 2, width(), height() - (kIconTop + kLargeIcon + 2));
    return QRect(width() - kArrowWidth - 8, 0, kArrowWidth + 8, height());
}

void CRibbonButton::mousePressEvent(QMouseEvent* event)
{
    if (m_split && event->button() == Qt::LeftButton) {
        if (MenuPart().contains(event->position().toPoint())) {
            // The press ends here and is not passed on, so the button does not go down and its
            // command does not run on release.
            showMenu();
            return;
        }
        // The upper half is a plain button: no menu from a held press there.
        QAbstractButton::mousePressEvent(event);
        return;
    }
    QToolButton::mousePressEvent(event);
}

void CRibbonButton::mouseMoveEvent(QMouseEvent* event)
{
    const bool inMenu = m_split && MenuPart().contains(event->position().toPoint());
    // Repaints only when the mouse crosses the border between the halves, not on every move.
    if (inMenu != m_hoverMenuPart) {
        m_hoverMenuPart = inMenu;
        update();
    }
    QToolButton::mouseMoveEvent(event);
}

void CRibbonButton::leaveEvent(QEvent* event)
{
    // The mouse can leave straight from the menu part, and no further move event would then clear
    // the flag.
    m_hoverMenuPart = false;
    QToolButton::leaveEvent(event);
}

void CRibbonButton::DrawArrow(QPainter& painter, const QPointF& centre, const QColor& color) const
{
    QPainterPath arrow;
    arrow.moveTo(centre.x() - 3.5, centre.y() - 1.75);
    arrow.lineTo(centre.x() + 3.5, centre.y() - 1.75);
    arrow.lineTo(centre.x(), centre.y() + 1.75);
    arrow.closeSubpath();
    painter.fillPath(arrow, color);
}

void CRibbonButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const bool enabled = isEnabled();
    const bool hovered = enabled && underMouse();
    const bool pressed = enabled && (isDown() || m_menuOpen);
    // A check box shows its state in the indicator, so it does not get the filled frame of a
    // checked button.
    const bool checked = isChecked() && m_look != Look::CheckBox;
    // The inset of half a pixel puts the one-pixel border on pixel centres; with antialiasing it
    // would otherwise blur over two.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    auto fill = [&](const QRectF& r, const QColor& body, const QColor& border) {
        painter.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
        painter.setBrush(body);
        painter.drawRoundedRect(r, 3, 3);
    };
    // The first match wins: checked, then pressed, then hovered. A split button with its menu open
    // gets only the hover fill, so that the pressed colour can be kept for the menu part below.
    if (checked) fill(frame, pressed ? CRibbonColors::Pressed(pal) : CRibbonColors::Checked(pal), CRibbonColors::CheckedBorder(pal));
    else if (pressed && !(m_split && m_menuOpen)) fill(frame, CRibbonColors::Pressed(pal), CRibbonColors::HoverBorder(pal));
    else if (hovered || (m_split && m_menuOpen)) fill(frame, CRibbonColors::Hover(pal), CRibbonColors::HoverBorder(pal));
    if (m_split && (hovered || m_menuOpen)) {
        // The half under the mouse (or with its menu open) is lit a little more.
        QRectF part = QRectF(MenuPart());
        QRectF other = m_look == Look::Large ? QRectF(0, 0, width(), part.top()) : QRectF(0, 0, part.left(), height());
        const QRectF lit = (m_hoverMenuPart || m_menuOpen) ? part : other;
        painter.save();
        // The full frame is drawn again, clipped to one half, so the outer corners stay round
        // while the inner edge is straight. The restore lifts the clip before the dividing line is
        // drawn.
        painter.setClipRect(lit);
        fill(frame, m_menuOpen ? CRibbonColors::Pressed(pal) : CRibbonColors::Hover(pal), Qt::transparent);
        painter.restore();
        painter.setPen(CRibbonColors::HoverBorder(pal));
        if (m_look == Look::Large) painter.drawLine(QPointF(3, part.top() + 0.5), QPointF(width() - 3, part.top() + 0.5));
        else painter.drawLine(QPointF(part.left() + 0.5, 3), QPointF(part.left() + 0.5, height() - 3));
    }

    // Uses the active group even when the window is inactive, so the texts change colour only when
    // the button is disabled.
    const QColor textColor = pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = isChecked() ? QIcon::On : QIcon::Off;
    const QFontMetrics fm(font());
    painter.setPen(textColor);

    switch (m_look) {
    case Look::Large: {
        const QRect iconRect((width() - kLargeIcon) / 2, kIconTop, kLargeIcon, kLargeIcon);
        icon().paint(&painter, iconRect, Qt::AlignCenter, mode, state);
        const QStringList lines = TextLines();
        const int top = kIconTop + kLargeIcon + 3;
        const int lineHeight = fm.height();
        painter.drawText(QRect(0, top, width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, lines[0]);
        if (HasMenu()) {
            const int textWidth = lines[1].isEmpty() ? 0 : fm.horizontalAdvance(lines[1]) + 3;
            // Text and arrow are centred as one group: with width 54 and text 30, left is (54 - 33
            // - 9) / 2 = 6 and the arrow's centre is at 43.5. Without a second line the arrow
            // stands alone in the middle.
            const int left = (width() - textWidth - kArrowWidth) / 2;
            if (!lines[1].isEmpty())
                painter.drawText(QRect(left, top + lineHeight, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 lines[1]);
            DrawArrow(painter, QPointF(left + textWidth + kArrowWidth / 2.0, top + lineHeight * 1.5), textColor);
        } else if (!lines[1].isEmpty()) {
            painter.drawText(QRect(0, top + lineHeight, width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                             lines[1]);
        }
        break;
    }
    case Look::Small: {
        const QRect iconRect(4, (height() - kSmallIcon) / 2, kSmallIcon, kSmallIcon);
        icon().paint(&painter, iconRect, Qt::AlignCenter, mode, state);
        // right() is the last pixel inside the icon, 19, so the text starts at 25, the 4 + 16 + 5
        // that sizeHint counts.
        const int left = iconRect.right() + 6;
        // With a menu 17 pixels stay free for the arrow, the same width MenuPart gives a split
        // button of this look.
        const int right = width() - (HasMenu() ? kArrowWidth + 8 : 4);
        painter.drawText(QRect(left, 0, right - left, height()), Qt::AlignLeft | Qt::AlignVCenter, ShownText());
        if (HasMenu()) DrawArrow(painter, QPointF(width() - 4 - kArrowWidth / 2.0, height() / 2.0), textColor);
        break;
    }
    case Look::CheckBox: {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = QRect(4, (height() - kCheckIndicator) / 2, kCheckIndicator, kCheckIndicator);
        // The state is built from the button's own flags and replaces what initFrom has set, so
        // the style draws the indicator to match them.
        option.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) |
                       (isChecked() ? QStyle::State_On : QStyle::State_Off) | (hovered ? QStyle::State_MouseOver : QStyle::State_None) |
                       (pressed ? QStyle::State_Sunken : QStyle::State_None);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
        painter.setPen(textColor);
        // The indicator's last pixel is 16, so the text starts at 23, matching the 4 + 13 + 6 in
        // sizeHint.
        const int left = option.rect.right() + 7;
        painter.drawText(QRect(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter, ShownText());
        break;
    }
    case Look::IconOnly: {
        const QRect iconRect((width() - kSmallIcon) / 2, (height() - kSmallIcon) / 2, kSmallIcon, kSmallIcon);
        icon().paint(&painter, iconRect, Qt::AlignCenter, mode, state);
        break;
    }
    }
    // The dotted focus frame is left out under the mouse, where the hover frame already marks the
    // button.
    if (hasFocus() && !underMouse()) {
        painter.setPen(QPen(CRibbonColors::CheckedBorder(pal), 1, Qt::DotLine));
        // A brush left over from the fill above would paint the inside and cover the icon and the
        // text.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 2, 2);
    }
}

} // namespace potflow
