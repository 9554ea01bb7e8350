#pragma once
// CForumCopyDlg: "Copy for Forum", the hand of the active drawing as forum text on the clipboard.
// A small dialog: the layout ("2+2" or "Tracker"), BBCode, big blinds, anonymise, and a preview of
// the text as it will be pasted; the choices are remembered for the next time.

#include "hands/Hand.h"
#include "share/ForumText.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

namespace potflow {

class CForumCopyDlg : public QDialog {
public:
    CForumCopyDlg(const CHand& hand, QWidget* parent = nullptr);

    // The options the dialog shows.
    CForumText::COptions Options() const;
    // The text of the preview.
    QString Preview() const;
    // Puts the text on the clipboard and remembers the choices (the dialog's "Copy").
    void Copy();

    // The command: the dialog for the active drawing's hand, or a message saying there is none.
    static void OnCopyForForum();

    // The choices remembered, or the defaults: 2+2, plain, money, names.
    static CForumText::COptions RememberedOptions();

private:
    void Update();

    const CHand& m_hand;
    QComboBox* m_layout = nullptr;
    QCheckBox* m_bbcode = nullptr;
    QCheckBox* m_bigBlinds = nullptr;
    QCheckBox* m_anonymise = nullptr;
    QPlainTextEdit* m_preview = nullptr;
};

} // namespace potflow
