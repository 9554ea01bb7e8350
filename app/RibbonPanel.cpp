/*
 * Builds one panel from its layout and paints what surrounds the buttons. The layout constructor
 * walks the elements once, asking the callback for each action and wrapping it in a button that
 * goes either straight into the row or into a column of small ones. The other constructor makes
 * the collapsed form, which holds a single large button. Both record their buttons and the flags
 * that paintEvent later reads to choose between background, caption and edge line.
 */
#include "app/RibbonPanel.h"

#include "app/RibbonButton.h"
#include "app/RibbonColors.h"
#include "app/RibbonSeparator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace potflow {

namespace {
constexpr int kRowsOfSmallElements = 3;
}

CRibbonPanel::CRibbonPanel(const SRibbonPanel& layout, const ActionFor& actionFor, bool inPopup, QWidget* parent)
    : QWidget(parent), m_name(QString::fromUtf8(layout.name)), m_inPopup(inPopup)
{
    setObjectName(m_name);
    auto* row = new QHBoxLayout(this);
    // The bottom margin of 19 keeps the buttons clear of the caption, which paintEvent draws by
    // hand and the layout knows nothing about.
    row->setContentsMargins(4, 3, 5, kCaptionHeight + 1);
    row->setSpacing(2);

    QVBoxLayout* column = nullptr;
    int inColumn = 0;
    // Closes the open column, if there is one. The stretch pushes its buttons to the top, so a
    // column of one or two does not spread over the height.
    auto endColumn = [&] {
        if (column) column->addStretch(1);
        column = nullptr;
        inColumn = 0;
    };

    for (const SRibbonElement& element : layout.elements) {
        if (element.kind == RibbonElementKind::Separator) {
            endColumn();
            row->addWidget(new CRibbonSeparator(this));
            ++m_separators;
            continue;
        }
        QAction* action = actionFor(element);
        // An element without an action is dropped and takes no place in a column, so indexes into
        // m_buttons can differ from those of the layout.
        if (!action) continue;
        CRibbonButton::Look look = CRibbonButton::Look::Large;
        if (element.kind == RibbonElementKind::CheckBox) look = CRibbonButton::Look::CheckBox;
        else if (element.size == RibbonElementSize::Small) look = CRibbonButton::Look::Small;
        auto* button = new CRibbonButton(action, look, element.kind == RibbonElementKind::SplitButton, this);
        m_buttons.push_back(button);

        if (look == CRibbonButton::Look::Large) {
            endColumn();
            row->addWidget(button, 0, Qt::AlignTop);
            continue;
        }
        // Seven small elements in a row give columns of 3, 3 and 1. A large button or a separator
        // in between starts a new column early.
        if (!column || inColumn == kRowsOfSmallElements) {
            endColumn();
            column = new QVBoxLayout;
            column->setSpacing(1);
            column->setContentsMargins(0, 1, 0, 0);
            row->addLayout(column);
        }
        column->addWidget(button, 0, Qt::AlignLeft);
        ++inColumn;
    }
    endColumn();

    // Room for the caption when the elements are narrower than the name.
    const int captionWidth = fontMetrics().horizontalAdvance(m_name) + 16;
    setMinimumWidth(captionWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

CRibbonPanel::CRibbonPanel(const QString& name, QAction* popupAction, QWidget* parent)
    : QWidget(parent), m_name(name), m_collapsed(true)
{
    setObjectName(m_name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 5, 3);
    auto* button = new CRibbonButton(popupAction, CRibbonButton::Look::Large, false, this);
    m_buttons.push_back(button);
    row->addWidget(button, 0, Qt::AlignTop);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void CRibbonPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    if (m_inPopup) painter.fillRect(rect(), CRibbonColors::Body(pal));
    if (!m_collapsed) {
        painter.setPen(CRibbonColors::Caption(pal));
        // At a height of 100 the caption covers y 81 to 98, just inside the bottom margin set in
        // the constructor.
        const QRect caption(0, height() - kCaptionHeight - 1, width() - 1, kCaptionHeight);
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignVCenter, m_name);
    }
    if (!m_inPopup) {
        painter.setPen(CRibbonColors::Border(pal));
        painter.drawLine(width() - 1, 5, width() - 1, height() - 5);
    }
}

} // namespace potflow
