/*
 * Shows one hand as forum text in a modal dialog and puts that text on the clipboard. The static
 * command finds the active document's hand and opens the dialog on it; the widgets start from the
 * choices stored in the profile. A change of any widget writes the preview again from the hand.
 * The choices go back to the profile only when the text is copied, so a cancelled dialog leaves
 * the stored ones as they were.
 */
#include "app/ForumCopyDlg.h"

#include "app/DocumentHand.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "qt/QtText.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace potflow {

namespace {

// The profile section read by RememberedOptions and written by Copy; the key names in the two must
// stay the same.
const char kSection[] = "Forum";

} // namespace

// Without an application object the options stay as default-constructed.
CForumText::COptions CForumCopyDlg::RememberedOptions()
{
    CForumText::COptions options;
    if (CPotflowApp* app = CPotflowApp::Instance()) {
        const CProfileStore& profile = app->GetProfile();
        // Only a stored 1 selects Tracker; any other number falls back to 2+2.
        options.layout = profile.GetInt(kSection, "Layout", 0) == 1 ? CForumText::Layout::Tracker : CForumText::Layout::TwoPlusTwo;
        options.bbcode = profile.GetInt(kSection, "BBCode", 0) != 0;
        options.bigBlinds = profile.GetInt(kSection, "BigBlinds", 0) != 0;
        options.anonymise = profile.GetInt(kSection, "Anonymise", 0) != 0;
    }
    return options;
}

// Keeps a reference to the hand, not a copy, so the hand must outlive the dialog.
CForumCopyDlg::CForumCopyDlg(const CHand& hand, QWidget* parent) : QDialog(parent), m_hand(hand)
{
    setWindowTitle("Copy for Forum");
    const CForumText::COptions options = RememberedOptions();
    m_layout = new QComboBox(this);
    // The order matters: index 0 is 2+2 and 1 is Tracker, here, in Options and in the stored
    // "Layout" value.
    m_layout->addItems({"2+2", "Tracker"});
    m_layout->setCurrentIndex(options.layout == CForumText::Layout::Tracker ? 1 : 0);
    m_bbcode = new QCheckBox("BBCode (the hero, cards and bets marked)", this);
    m_bbcode->setChecked(options.bbcode);
    m_bigBlinds = new QCheckBox("Sizes in big blinds", this);
    m_bigBlinds->setChecked(options.bigBlinds);
    // A hand with no big blind greys the box out but leaves its tick, so Options still reports it
    // and Copy stores it unchanged.
    m_bigBlinds->setEnabled(hand.bigBlind > 0);
    m_anonymise = new QCheckBox("Anonymise (positions and Hero; no hand number, table or time)", this);
    m_anonymise->setChecked(options.anonymise);
    m_preview = new QPlainTextEdit(this);
    m_preview->setReadOnly(true);
    m_preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_preview->setMinimumSize(640, 360);

    auto* form = new QFormLayout;
    form->addRow("Layout:", m_layout);
    form->addRow(m_bbcode);
    form->addRow(m_bigBlinds);
    form->addRow(m_anonymise);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* copy = buttons->addButton("Copy", QDialogButtonBox::AcceptRole);
    copy->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Copy();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_preview, 1);
    layout->addWidget(buttons);

    // Connected after the remembered values are set, so filling in the widgets does not trigger
    // Update; the one call below writes the first preview.
    connect(m_layout, &QComboBox::currentIndexChanged, this, [this] { Update(); });
    for (QCheckBox* box : {m_bbcode, m_bigBlinds, m_anonymise}) connect(box, &QCheckBox::toggled, this, [this] { Update(); });
    Update();
}

CForumText::COptions CForumCopyDlg::Options() const
{
    CForumText::COptions options;
    options.layout = m_layout->currentIndex() == 1 ? CForumText::Layout::Tracker : CForumText::Layout::TwoPlusTwo;
    options.bbcode = m_bbcode->isChecked();
    options.bigBlinds = m_bigBlinds->isChecked();
    options.anonymise = m_anonymise->isChecked();
    return options;
}

QString CForumCopyDlg::Preview() const { return m_preview->toPlainText(); }

void CForumCopyDlg::Update() { m_preview->setPlainText(ToQString(CForumText::Write(m_hand, Options()))); }

void CForumCopyDlg::Copy()
{
    const CForumText::COptions options = Options();
    // The text is written afresh from the hand and the current options, not taken from the
    // preview.
    QGuiApplication::clipboard()->setText(ToQString(CForumText::Write(m_hand, options)));
    if (CPotflowApp* app = CPotflowApp::Instance()) {
        CProfileStore& profile = app->GetProfile();
        profile.WriteInt(kSection, "Layout", options.layout == CForumText::Layout::Tracker ? 1 : 0);
        profile.WriteInt(kSection, "BBCode", options.bbcode ? 1 : 0);
        profile.WriteInt(kSection, "BigBlinds", options.bigBlinds ? 1 : 0);
        profile.WriteInt(kSection, "Anonymise", options.anonymise ? 1 : 0);
    }
}

void CForumCopyDlg::OnCopyForForum()
{
    CPotflowApp* app = CPotflowApp::Instance();
    // A missing application, frame or hand all end in the same message below.
    CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    const CHand* hand = frame ? CDocumentHand::Of(frame->GetActiveDocument()) : nullptr;
    if (!hand) {
        Shell().MessageBox("The active drawing was not made from a hand history. Import a hand (File > Import Hand "
                           "History..., or Paste Hand) to copy it for a forum.",
                           "Copy for Forum", MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    CForumCopyDlg dialog(*hand, frame);
    // Blocks until the dialog closes, so the dialog on the stack and its reference to the
    // document's hand are used only within this call.
    dialog.exec();
}

} // namespace potflow
