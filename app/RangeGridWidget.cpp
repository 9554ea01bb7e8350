#include "app/RangeGridWidget.h"

#include "poker/RangeGrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace potflow {

namespace {

// The player boxes draw a Range row in the notation as its grid; the notation is read here, where
// the equity engine is known. Installed as the program starts (this file is part of every program
// that draws boxes with the range editor).
bool ReadRangeForBox(const std::string& text, CRangeGrid::CData& data)
{
    const std::optional<CRange> range = CRange::Parse(text);
    if (!range) return false;
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 13; ++column)
            data.weights[static_cast<std::size_t>(row * 13 + column)] = static_cast<float>(range->Cell(row, column).weight);
    data.combinations = range->CombinationCount();
    data.percent = range->Percent();
    return true;
}

const bool g_rangeGridReader = (CRangeGrid::SetReader(&ReadRangeForBox), true);

} // namespace

CRangeGridWidget::CRangeGridWidget(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(13 * 24 + 1, 13 * 18 + 1);
    setMouseTracking(false);
}

void CRangeGridWidget::SetRange(const CRange& range)
{
    m_range = range;
    update();
}

QRect CRangeGridWidget::CellRect(int row, int column) const
{
    const int w = (width() - 1) / 13, h = (height() - 1) / 13;
    return {column * w, row * h, w, h};
}

QPoint CRangeGridWidget::CellAt(const QPoint& point) const
{
    const int w = (width() - 1) / 13, h = (height() - 1) / 13;
    if (w <= 0 || h <= 0 || point.x() < 0 || point.y() < 0) return {-1, -1};
    const int column = point.x() / w, row = point.y() / h;
    if (row > 12 || column > 12) return {-1, -1};
    return {column, row};
}

void CRangeGridWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QFont font = painter.font();
    font.setPixelSize(std::max(9, (height() - 1) / 13 * 2 / 5));
    painter.setFont(font);
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 13; ++column) {
            const QRect r = CellRect(row, column);
            const CRange::CCell cell = m_range.Cell(row, column);
            // Pairs, suited and offsuit hands keep a tint of their own so the three parts of the
            // grid read apart; the weight shades the cell from that tint to full colour.
            const QColor empty = row == column ? QColor(238, 238, 238) : row < column ? QColor(248, 246, 240)
                                                                                      : QColor(242, 245, 250);
            const QColor full(214, 69, 65);
            const double w = std::clamp(cell.weight, 0.0, 1.0);
            const QColor fill(int(empty.red() + (full.red() - empty.red()) * w),
                              int(empty.green() + (full.green() - empty.green()) * w),
                              int(empty.blue() + (full.blue() - empty.blue()) * w));
            painter.fillRect(r, fill);
            painter.setPen(QColor(190, 190, 190));
            painter.drawRect(r);
            painter.setPen(w > 0.5 ? Qt::white : Qt::black);
            painter.drawText(r, Qt::AlignCenter, QString::fromStdString(cell.label));
        }
}

void CRangeGridWidget::Paint(const QPoint& cell)
{
    if (cell.x() < 0 || cell == m_lastCell) return;
    m_lastCell = cell;
    m_range.SetCell(cell.y(), cell.x(), m_dragWeight);
    update();
    emit rangeChanged();
}

void CRangeGridWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint cell = CellAt(event->position().toPoint());
    if (cell.x() < 0) return;
    // A press on a cell that already has the paint weight clears it, and the drag clears on.
    const double weight = m_range.Cell(cell.y(), cell.x()).weight;
    m_dragWeight = std::abs(weight - m_paintWeight) < 1e-6 ? 0 : m_paintWeight;
    m_dragging = true;
    m_lastCell = {-1, -1};
    Paint(cell);
}

void CRangeGridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) Paint(CellAt(event->position().toPoint()));
}

void CRangeGridWidget::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

} // namespace potflow
