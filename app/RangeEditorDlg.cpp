/*
 * Keeps two views of one range in step: typed notation is parsed into the grid, and a painted grid
 * is written back as notation. The grid holds the accepted range, which Range() returns, while
 * Text() gives the field as it stands, readable or not. Neither direction sets off the other,
 * because each updates the other view through a setter that does not raise the signal listened to.
 */
#include "app/RangeEditorDlg.h"

#include "app/RangeGridWidget.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace potflow {

CRangeEditorDlg::CRangeEditorDlg(const QString& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Range"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_text = new QLineEdit(this);
    m_text->setPlaceholderText("22+, A2s+, KTo+, QJs-Q9s, AKo:0.5, KK@50");
    form->addRow(tr("Hands:"), m_text);
    m_weight = new QSpinBox(this);
    m_weight->setRange(0, 100);
    // Set before the signal is connected; the grid starts at weight 1, which is the same 100 %.
    m_weight->setValue(100);
    m_weight->setSuffix(" %");
    form->addRow(tr("Paint at:"), m_weight);
    layout->addLayout(form);
    m_error = new QLabel(this);
    m_error->setStyleSheet("color: #b00020");
    m_error->setWordWrap(true);
    layout->addWidget(m_error);
    m_grid = new CRangeGridWidget(this);
    layout->addWidget(m_grid, 1);
    m_summary = new QLabel(this);
    layout->addWidget(m_summary);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textEdited comes from the user's edits, not from setText, so GridChanged can rewrite the
    // field without it being parsed again.
    connect(m_text, &QLineEdit::textEdited, this, &CRangeEditorDlg::TextEdited);
    connect(m_grid, &CRangeGridWidget::rangeChanged, this, &CRangeEditorDlg::GridChanged);
    connect(m_weight, &QSpinBox::valueChanged, this, [this](int percent) { m_grid->SetPaintWeight(percent / 100.0); });

    m_text->setText(text);
    // setText raised no textEdited, so the first text is read by a direct call.
    TextEdited(text);
}

const CRange& CRangeEditorDlg::Range() const { return m_grid->Range(); }

QString CRangeEditorDlg::Text() const { return m_text->text(); }

QString CRangeEditorDlg::SummaryText(const CRange& range)
{
    // A whole count is shown without decimals, any other with one: 177, but 88.5.
    const double count = range.CombinationCount();
    const QString combinations = count == static_cast<int>(count) ? QString::number(static_cast<int>(count))
                                                                 : QString::number(count, 'f', 1);
    return tr("%1 combinations, %2 % of 1,326").arg(combinations, QString::number(range.Percent(), 'f', 1));
}

void CRangeEditorDlg::TextEdited(const QString& text)
{
    std::string error;
    const auto range = CRange::Parse(text.toStdString(), &error);
    if (!range) {
        // The summary is left alone too, still matching the range the grid keeps.
        m_error->setText(QString::fromStdString(error));
        return;
    }
    m_error->clear();
    m_grid->SetRange(*range);
    m_summary->setText(SummaryText(*range));
}

void CRangeEditorDlg::GridChanged()
{
    m_error->clear();
    m_text->setText(QString::fromStdString(m_grid->Range().ToText()));
    m_summary->setText(SummaryText(m_grid->Range()));
}

} // namespace potflow
