#pragma once
// CExportDlg: File > Export..., every form of CExportFormats for the active drawing: the form, the
// file, a picture's zoom or width, big blinds, anonymise, and for forum text its layout and BBCode. The forms
// made from a hand are offered only for a drawing imported from a hand history. The folder and
// the last form chosen are remembered.

#include "app/ExportFormats.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace potflow {

class CPotflowDoc;

class CExportDlg : public QDialog {
public:
    CExportDlg(CPotflowDoc& doc, QWidget* parent = nullptr);

    // The form chosen, the file named and the choices.
    const CExportFormats::CFormat& Format() const;
    QString Path() const;
    CExportFormats::CChoices Choices() const;
    // Writes the file (the dialog's "Export"); false after a message saying why.
    bool Export();

    // The command: the dialog for the active drawing.
    static void OnFileExport(CPotflowDoc& doc);

private:
    void FormatChanged();
    void Browse();

    CPotflowDoc& m_doc;
    QComboBox* m_format = nullptr;
    QLineEdit* m_path = nullptr;
    QDoubleSpinBox* m_zoom = nullptr;
    QSpinBox* m_width = nullptr;
    QCheckBox* m_bigBlinds = nullptr;
    QCheckBox* m_anonymise = nullptr;
    QComboBox* m_layout = nullptr;
    QCheckBox* m_bbcode = nullptr;
};

} // namespace potflow
