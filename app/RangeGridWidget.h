#pragma once
// CRangeGridWidget: a range as players draw it, 13 x 13 cells: pairs on the diagonal, suited hands
// above it, offsuit hands below, each cell shaded by its weight and labelled with its hand. A press
// paints the cell at the paint weight (or clears it when it already has that weight) and a drag goes
// on painting, or clearing, every cell it enters.

#include "equity/Range.h"

#include <QWidget>

namespace potflow {

class CRangeGridWidget : public QWidget {
    Q_OBJECT
public:
    explicit CRangeGridWidget(QWidget* parent = nullptr);

    const CRange& Range() const { return m_range; }
    void SetRange(const CRange& range);
    // The weight a press paints, from 0 to 1.
    void SetPaintWeight(double weight) { m_paintWeight = weight; }
    double PaintWeight() const { return m_paintWeight; }

    // The cell under a point, or (-1, -1).
    QPoint CellAt(const QPoint& point) const;
    // The rectangle of a cell, for tests that press on it.
    QRect CellRect(int row, int column) const;

    QSize sizeHint() const override { return {13 * 40 + 1, 13 * 30 + 1}; }

signals:
    void rangeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Paint(const QPoint& cell);

    CRange m_range;
    double m_paintWeight = 1;
    bool m_dragging = false;
    double m_dragWeight = 1; // what this drag paints: the paint weight or 0
    QPoint m_lastCell{-1, -1};
};

} // namespace potflow
