/*
 * Builds the export dialog, keeps its controls in step with the chosen form, and hands the result
 * to CExportFormats::Write. The rows of the form list match the table's indices, and Format
 * depends on that to turn the current row back into a form. FormatChanged runs at the end of
 * construction and again when the form or the width changes; it greys what does not apply, and
 * Choices reads a greyed width, big blinds or anonymise box as unset. The dialog is accepted once
 * the file has been written; a failure leaves it open.
 */
#include "app/ExportDlg.h"

#include "app/DocumentHand.h"
#include "app/DrawingExporter.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

namespace potflow {

namespace {

const char kSection[] = "Export";

// Without an application object there is no profile to read; the empty string then leaves callers
// with their defaults.
std::string Remembered(const char* name)
{
    CPotflowApp* app = CPotflowApp::Instance();
    return app ? app->GetProfile().GetString(kSection, name, "") : std::string();
}

void Remember(const char* name, const std::string& value)
{
    if (CPotflowApp* app = CPotflowApp::Instance()) app->GetProfile().WriteString(kSection, name, value);
}

// A file name made of the drawing's title: letters, digits, blanks, "-" and "_".
QString BaseName(const CPotflowDoc& doc)
{
    QString name;
    for (const QChar c : ToQString(doc.GetTitle()))
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_') name += c;
    name = name.trimmed();
    return name.isEmpty() ? QString("drawing") : name;
}

} // namespace

CExportDlg::CExportDlg(CPotflowDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setWindowTitle("Export");
    setMinimumWidth(620);
    const bool haveHand = CDocumentHand::Of(&doc) != nullptr;
    m_format = new QComboBox(this);
    const std::vector<CExportFormats::CFormat>& table = CExportFormats::Table();
    int chosen = 0;
    // No row may be skipped here: a form that needs a hand is added and greyed rather than left
    // out, so row i stays table entry i.
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The drawing's own file is Save As's business; those rows come last in the table.
        if (table[i].options & CExportFormats::kFileOnly) break;
        m_format->addItem(CExportFormats::FilterOf(table[i]));
        // Compared by name, because the web page and the replay page share the ending html. A
        // remembered form that needs a hand is passed over when there is none, leaving the first
        // row chosen.
        if (table[i].name == Remembered("Format") && (haveHand || !(table[i].options & CExportFormats::kHand)))
            chosen = static_cast<int>(i);
        if ((table[i].options & CExportFormats::kHand) && !haveHand) {
            // Greyed: this drawing has no hand to make them of.
            if (auto* model = qobject_cast<QStandardItemModel*>(m_format->model()))
                model->item(static_cast<int>(i))->setEnabled(false);
        }
    }
    m_path = new QLineEdit(this);
    auto* browse = new QPushButton("Browse...", this);
    m_zoom = new QDoubleSpinBox(this);
    m_zoom->setRange(CDrawingExporter::kMinZoom, CDrawingExporter::kMaxZoom);
    m_zoom->setDecimals(2);
    m_zoom->setSingleStep(0.25);
    m_zoom->setValue(1.0);
    // A width sizes the picture in place of the zoom; at its lowest the zoom does.
    m_width = new QSpinBox(this);
    m_width->setRange(0, 20000);
    m_width->setSuffix(" pixels");
    m_width->setSpecialValueText("From the zoom");
    m_width->setSingleStep(100);
    m_width->setValue(0);
    m_bigBlinds = new QCheckBox("Sizes in big blinds", this);
    m_anonymise = new QCheckBox("Anonymise (positions and Hero; no hand number, table or time)", this);
    if (!haveHand) {
        m_bigBlinds->setEnabled(false);
        m_anonymise->setEnabled(false);
    }
    m_layout = new QComboBox(this);
    m_layout->addItems({"2+2", "Tracker"});
    m_bbcode = new QCheckBox("BBCode", this);

    auto* file = new QHBoxLayout;
    file->addWidget(m_path, 1);
    file->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow("Form:", m_format);
    form->addRow("File:", file);
    form->addRow("Zoom:", m_zoom);
    form->addRow("Width:", m_width);
    form->addRow(m_bigBlinds);
    form->addRow(m_anonymise);
    form->addRow("Forum layout:", m_layout);
    form->addRow(m_bbcode);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton("Export", QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Export()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    QString folder = ToQString(Remembered("Folder"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    m_path->setText(QDir(folder).filePath(BaseName(doc) + "." + table[static_cast<std::size_t>(chosen)].ending));
    // Set before the signals are connected. The direct call of FormatChanged below then settles
    // the controls, which is needed because row 0 may already be current and would signal no
    // change.
    m_format->setCurrentIndex(chosen);
    connect(m_format, &QComboBox::currentIndexChanged, this, [this] { FormatChanged(); });
    connect(m_width, &QSpinBox::valueChanged, this, [this] { FormatChanged(); });
    FormatChanged();
}

const CExportFormats::CFormat& CExportDlg::Format() const
{
    // currentIndex is -1 when no row is selected; the first form then serves, as at() would throw
    // for that index once converted.
    return CExportFormats::Table().at(static_cast<std::size_t>(std::max(0, m_format->currentIndex())));
}

QString CExportDlg::Path() const { return m_path->text(); }

CExportFormats::CChoices CExportDlg::Choices() const
{
    CExportFormats::CChoices choices;
    choices.zoom = m_zoom->value();
    // A greyed spin box keeps its number, so a width typed for a PNG has to be dropped here when
    // the form is now PDF.
    choices.width = m_width->isEnabled() ? m_width->value() : 0;
    choices.bigBlinds = m_bigBlinds->isEnabled() && m_bigBlinds->isChecked();
    choices.anonymise = m_anonymise->isEnabled() && m_anonymise->isChecked();
    choices.layout = m_layout->currentIndex() == 1 ? CForumText::Layout::Tracker : CForumText::Layout::TwoPlusTwo;
    choices.bbcode = m_bbcode->isChecked();
    return choices;
}

void CExportDlg::FormatChanged()
{
    const CExportFormats::CFormat& format = Format();
    const bool haveHand = CDocumentHand::Of(&m_doc) != nullptr;
    m_width->setEnabled(format.options & CExportFormats::kWidth);
    // Needs the width's enabled state set just above. With PNG and a width of 1200 the zoom is
    // greyed; back at 0 it can be used again; for PDF both are greyed.
    m_zoom->setEnabled((format.options & CExportFormats::kZoom) && !(m_width->isEnabled() && m_width->value() > 0));
    m_bigBlinds->setEnabled(haveHand && (format.options & CExportFormats::kUnits));
    m_anonymise->setEnabled(haveHand && (format.options & CExportFormats::kAnonymise));
    m_layout->setEnabled(format.options & CExportFormats::kForum);
    m_bbcode->setEnabled(format.options & CExportFormats::kForum);
    // The file's ending follows the form.
    QFileInfo info(m_path->text());
    if (!m_path->text().isEmpty())
        m_path->setText(QDir(info.path()).filePath(info.completeBaseName() + "." + QString::fromLatin1(format.ending)));
}

void CExportDlg::Browse()
{
    const QString chosen = QFileDialog::getSaveFileName(this, "Export", m_path->text(), CExportFormats::FilterOf(Format()));
    if (!chosen.isEmpty()) m_path->setText(chosen);
}

// Nothing is remembered until Write has succeeded, so a failed try leaves the last good folder and
// form in the profile. The reasons come without a full stop, which is added for the message box.
bool CExportDlg::Export()
{
    std::string error;
    if (Path().trimmed().isEmpty()) {
        error = "Name the file to write";
    } else if (CExportFormats::Write(Format(), m_doc, Path(), Choices(), error)) {
        Remember("Folder", ToStdString(QFileInfo(Path()).absolutePath()));
        Remember("Format", Format().name);
        return true;
    }
    Shell().MessageBox(error + ".", "Export", MessageIcon::Error, MessageButtons::Ok);
    return false;
}

void CExportDlg::OnFileExport(CPotflowDoc& doc)
{
    CPotflowApp* app = CPotflowApp::Instance();
    // The dialog keeps a reference to doc. It lives on the stack and exec returns when it closes,
    // so that reference does not outlast this call.
    CExportDlg dialog(doc, app ? app->GetMainFrame() : nullptr);
    dialog.exec();
}

} // namespace potflow
