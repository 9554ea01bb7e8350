#pragma once
// CRangeEditorDlg: a range written and painted: the notation in a text field (an item it cannot read
// is named below it, and the grid keeps what it had), the grid (a drag paints cells at the paint
// weight), and how many combinations the range holds and what per cent of the 1,326 that is.

#include "equity/Range.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace potflow {

class CRangeGridWidget;

class CRangeEditorDlg : public QDialog {
    Q_OBJECT
public:
    explicit CRangeEditorDlg(const QString& text, QWidget* parent = nullptr);

    const CRange& Range() const;
    QString Text() const;

    CRangeGridWidget* GetGrid() const { return m_grid; }
    QLineEdit* GetTextField() const { return m_text; }
    QLabel* GetSummary() const { return m_summary; }
    QLabel* GetError() const { return m_error; }
    QSpinBox* GetPaintWeight() const { return m_weight; }

    // "177 combinations, 13.3 % of 1,326".
    static QString SummaryText(const CRange& range);

private:
    void TextEdited(const QString& text);
    void GridChanged();

    CRangeGridWidget* m_grid = nullptr;
    QLineEdit* m_text = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_summary = nullptr;
    QSpinBox* m_weight = nullptr;
};

} // namespace potflow
