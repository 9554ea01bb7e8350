/*
 * Turns the text of poker hand histories into new drawings, one document per chosen hand. A file
 * or the clipboard is first brought to plain bytes, then both take the same path: the format is
 * recognised from the content, the hands are read, a chooser is shown when there are several, and
 * each pick is laid out in a fresh document. The layout settings live in the profile store and are
 * read anew when needed, so a toggled command affects the next import. Reading problems are
 * gathered and reported once at the end, while warnings go to the Output pane as each hand is
 * handled.
 */
#include "app/HandImport.h"

#include "app/ChildFrame.h"
#include "app/DocTemplate.h"
#include "app/DocumentHand.h"
#include "app/ForumCopyDlg.h"
#include "app/DrawingFile.h"
#include "app/MainFrame.h"
#include "app/MeasuringScreen.h"
#include "app/OutputWnd.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/Resource.h"
#include "handlayout/DrawHand.h"
#include "handlayout/HandLayoutSource.h"
#include "hands/SiteFormat.h"
#include "platform/Shell.h"
#include "poker/CardText.h"
#include "poker/TextMeasurer.h"
#include "qt/EditorWidget.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace potflow {

namespace {

const char kCaption[] = "Potflow";
// The section and the names below are the keys under which the settings are stored. Renaming one
// orphans the stored value, and the setting falls back to its default on the next read.
const char kSection[] = "HandHistory";
const char kBigBlindsName[] = "SizesInBigBlinds";
const char kAnonymiseName[] = "Anonymise";
const char kFoldRunsName[] = "FoldRuns";
const char kTwoColourSuitsName[] = "TwoColourSuits";
const char kCompactName[] = "Compact";
const char kAllInEquitiesName[] = "AllInEquities";
// The chooser lists these columns of a hand's listing.
const int kChooserColumns[] = {0, 2, 3, 5, 6, 7};

std::string NativePath(const std::string& path) { return ToStdString(QDir::toNativeSeparators(ToQString(path))); }

// Fills `bytes` and returns true, or returns false with a sentence in `reason` that the caller can
// put into a message. The checks run before the file is opened, because opening something that is
// not a regular file, such as a named pipe, could block.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& reason)
{
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        reason = "It is a folder, not a file.";
        return false;
    }
    if (const std::string why = CDrawingFile::WhyNotReadable(ToStdString(path)); !why.empty()) {
        reason = ToQString(why);
        // The explanation comes as a fragment, so it is made a sentence: "too large" would become
        // "Too large." The index is valid because the text was just found not to be empty.
        reason[0] = reason[0].toUpper();
        reason += ".";
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    bytes = file.readAll();
    // readAll gives back whatever it got and has no failure result of its own, so a read that
    // broke off halfway shows itself here alone.
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    return true;
}

// Warnings go to the first list of the Output pane, which is shown.
void ShowWarnings(const std::vector<CHandMessage>& warnings)
{
    CPotflowApp* app = CPotflowApp::Instance();
    CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    // With nothing to say the function leaves early, so the pane is not opened for an empty list.
    if (!frame || warnings.empty()) return;
    COutputWnd* output = frame->GetOutputWnd();
    if (!output) return;
    for (const CHandMessage& warning : warnings) output->AddMessage(ToQString(warning.Describe()));
    if (QDockWidget* pane = frame->GetPane(ID_OUTPUT_PANE)) pane->show();
}

std::string CardsText(const std::vector<CCard>& cards) { return cards.empty() ? "" : CCard::ListToString(cards); }

} // namespace

CFileFilters CHandImport::FileFilter()
{
    return {{"Hand histories (*.txt *.phh *.phhs *.xml)", {"*.txt", "*.phh", "*.phhs", "*.xml"}}, {"All files (*)", {"*.*"}}};
}

// The view borrows the array's memory without copying it, and the size is passed along so that
// zero bytes in the content do not cut it short.
bool CHandImport::IsHandHistory(const QByteArray& bytes)
{
    return CHandReader::DetectFormat(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) !=
           HandFormat::Unknown;
}

bool CHandImport::IsHandHistoryFile(const QString& path)
{
    QFile file(path);
    // Not a regular file (a named pipe would wait for ever) or too large: not a hand history.
    if (QFileInfo(path).isDir() || !CDrawingFile::WhyNotReadable(ToStdString(path)).empty() ||
        !file.open(QIODevice::ReadOnly))
        return false;
    // The format shows in the first lines; a drawing is UTF-16 and never looks like a history.
    return IsHandHistory(file.read(64 * 1024));
}

std::string CHandImport::TitleOf(const CHand& hand, int number, bool anonymise)
{
    // Anonymised, the title (which names the exports: the SVG and PDF title, the web page's) gives
    // neither the hand's id nor the file's name.
    if (anonymise) return "Hand";
    return "Hand " + (hand.handId.empty() ? std::to_string(number) : hand.handId);
}

// Draws into the document's container and marks the result as changed. The title is not set here;
// OpenHandHistory does that after the call.
void CHandImport::LayOut(const CHand& hand, const CHandLayoutTexts::COptions& options, CPotflowDoc& doc)
{
    // Boxes are as wide as their texts measure on the screen.
    CMeasuringScreen screen;
    DrawHand(hand, options, CTextMeasurer(Shell().GetScreenSurface()), doc.GetContainer());
    // The boxes are the user's kinds, in the colours the user chose for them.
    CMainFrame::TakeChosenKindColors(doc.GetContainer());
    // The container and the document each keep a modified flag, and both are set so that they
    // agree that there are unsaved changes.
    doc.GetContainer().SetModified(true);
    doc.SetModifiedFlag(true);
}

// Without a running application there is no store to ask, and the options keep the defaults of
// their own type.
CHandLayoutTexts::COptions CHandImport::GetOptions()
{
    CHandLayoutTexts::COptions options;
    if (CPotflowApp* app = CPotflowApp::Instance()) {
        options.bigBlinds = app->GetProfile().GetInt(kSection, kBigBlindsName, 0) != 0;
        options.anonymise = app->GetProfile().GetInt(kSection, kAnonymiseName, 0) != 0;
        options.foldRuns = app->GetProfile().GetInt(kSection, kFoldRunsName, 0) != 0;
        options.compact = app->GetProfile().GetInt(kSection, kCompactName, 0) != 0;
        // The one setting here whose default is on: a store that has never held it reads as 1,
        // where the others read as 0.
        options.allInEquities = app->GetProfile().GetInt(kSection, kAllInEquitiesName, 1) != 0;
    }
    return options;
}

void CHandImport::SetOptions(const CHandLayoutTexts::COptions& options)
{
    if (CPotflowApp* app = CPotflowApp::Instance()) {
        app->GetProfile().WriteInt(kSection, kBigBlindsName, options.bigBlinds ? 1 : 0);
        app->GetProfile().WriteInt(kSection, kAnonymiseName, options.anonymise ? 1 : 0);
        app->GetProfile().WriteInt(kSection, kFoldRunsName, options.foldRuns ? 1 : 0);
        app->GetProfile().WriteInt(kSection, kCompactName, options.compact ? 1 : 0);
        app->GetProfile().WriteInt(kSection, kAllInEquitiesName, options.allInEquities ? 1 : 0);
    }
}

void CHandImport::ApplySuitColours()
{
    if (CPotflowApp* app = CPotflowApp::Instance()) ApplySuitColours(app->GetProfile());
}

// The stored value means two colours while the card text asks about four, hence the comparison
// with 0. A missing entry reads as 0 and gives four colours.
void CHandImport::ApplySuitColours(const CProfileStore& profile)
{
    CCardText::SetFourColours(profile.GetInt(kSection, kTwoColourSuitsName, 0) == 0);
}

void CHandImport::SetTwoColourSuits(bool two)
{
    // Set before the application is looked up, so the colours change even where there is no store
    // to keep the choice or window to redraw.
    CCardText::SetFourColours(!two);
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) return;
    app->GetProfile().WriteInt(kSection, kTwoColourSuitsName, two ? 1 : 0);
    if (CMainFrame* frame = app->GetMainFrame()) {
        // Every open drawing shows its cards in the new colours at once.
        for (CChildFrame* child : frame->GetChildFrames())
            if (CPotflowView* view = child->GetView()) view->GetEditorWidget()->update();
        frame->UpdateCommandStates();
    }
}

// Has to name the same commands as the switch in OnCommand; a new command belongs in both, and in
// IsCommandChecked too if it is a check button.
bool CHandImport::IsHandCommand(unsigned id)
{
    return id == ID_FILE_IMPORT_HAND_HISTORY || id == ID_EDIT_PASTE_HAND || id == ID_HAND_SIZES_IN_BIG_BLINDS ||
           id == ID_HAND_ANONYMISE || id == ID_HAND_FOLD_RUNS || id == ID_HAND_TWO_COLOUR_SUITS ||
           id == ID_HAND_COMPACT_LAYOUT || id == ID_HAND_ALL_IN_EQUITIES || id == ID_HAND_COPY_FOR_FORUM;
}

// Returns whether the command was handled. Cases that return do their whole work themselves; those
// that break have flipped one field of `options`, which is then stored below. Drawings already
// open are not laid out again here.
bool CHandImport::OnCommand(unsigned id)
{
    CHandLayoutTexts::COptions options = GetOptions();
    switch (id) {
    case ID_FILE_IMPORT_HAND_HISTORY: OnFileImportHandHistory(); return true;
    case ID_EDIT_PASTE_HAND: OnEditPasteHand(); return true;
    case ID_HAND_COPY_FOR_FORUM: CForumCopyDlg::OnCopyForForum(); return true;
    case ID_HAND_SIZES_IN_BIG_BLINDS: options.bigBlinds = !options.bigBlinds; break;
    case ID_HAND_ANONYMISE: options.anonymise = !options.anonymise; break;
    case ID_HAND_FOLD_RUNS: options.foldRuns = !options.foldRuns; break;
    case ID_HAND_COMPACT_LAYOUT: options.compact = !options.compact; break;
    case ID_HAND_ALL_IN_EQUITIES: options.allInEquities = !options.allInEquities; break;
    // The current four-colour state is exactly the wanted two-colour state: with four colours
    // showing, true is passed and two are chosen; with two showing, false brings back four. This
    // setting is not part of the options, so it skips SetOptions.
    case ID_HAND_TWO_COLOUR_SUITS: SetTwoColourSuits(CCardText::FourColours()); return true;
    default: return false;
    }
    SetOptions(options);
    // The check marks come from IsCommandChecked, which reads the store, so the refresh has to
    // follow SetOptions or the buttons would show the old state.
    if (CPotflowApp* app = CPotflowApp::Instance())
        if (CMainFrame* frame = app->GetMainFrame()) frame->UpdateCommandStates();
    return true;
}

bool CHandImport::IsCommandChecked(unsigned id)
{
    const CHandLayoutTexts::COptions options = GetOptions();
    if (id == ID_HAND_SIZES_IN_BIG_BLINDS) return options.bigBlinds;
    if (id == ID_HAND_ANONYMISE) return options.anonymise;
    if (id == ID_HAND_FOLD_RUNS) return options.foldRuns;
    if (id == ID_HAND_COMPACT_LAYOUT) return options.compact;
    if (id == ID_HAND_ALL_IN_EQUITIES) return options.allInEquities;
    if (id == ID_HAND_TWO_COLOUR_SUITS) return !CCardText::FourColours();
    return false;
}

void CHandImport::OnFileImportHandHistory()
{
    std::string path;
    if (!Shell().PickOpenFile("Import Hand History", "", FileFilter(), path) || path.empty()) return;
    OpenHandHistoryFile(path);
}

CPotflowDoc* CHandImport::OpenHandHistoryFile(const std::string& path)
{
    QByteArray bytes;
    QString reason;
    if (!ReadWholeFile(ToQString(path), bytes, reason)) {
        Shell().MessageBox("The hand history\n" + NativePath(path) + "\ncould not be opened.\n\n" + ToStdString(reason),
                           kCaption, MessageIcon::Error, MessageButtons::Ok);
        return nullptr;
    }
    return OpenHandHistory(bytes, NativePath(path));
}

CPotflowDoc* CHandImport::OnEditPasteHand()
{
    // The clipboard pointer is tested before use, and a missing clipboard is treated like an empty
    // one.
    const QString text = QApplication::clipboard() ? QApplication::clipboard()->text() : QString();
    if (text.trimmed().isEmpty()) {
        Shell().MessageBox("The clipboard holds no text to read as a hand history.", kCaption, MessageIcon::Warning,
                           MessageButtons::Ok);
        return nullptr;
    }
    // The reader works on bytes, so the text is encoded as UTF-8. The name starts sentences in
    // messages, as in "The clipboard is not a hand history Potflow can read".
    return OpenHandHistory(text.toUtf8(), "The clipboard");
}

// Returns the first drawing opened, or null when none was. `bytes` must stay alive and unchanged
// during the call, since `view` points into it.
CPotflowDoc* CHandImport::OpenHandHistory(const QByteArray& bytes, const std::string& name)
{
    CPotflowApp* app = CPotflowApp::Instance();
    if (!app) return nullptr;
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!IsHandHistory(bytes)) {
        Shell().MessageBox(name + " is not a hand history Potflow can read (" + CSiteFormat::ReadableList() + ").",
                           kCaption, MessageIcon::Error, MessageButtons::Ok);
        return nullptr;
    }

    const CHandReadResult result = CHandReader::Read(view, name);
    // Hand numbers count from 1. Without several hands to choose from, number 1 is tried directly,
    // and if it cannot be had, Pick supplies the error text.
    std::vector<int> chosen = {1};
    if (CHandLayoutSource::CountHands(result) > 1) {
        chosen = ChooseHands(CHandReader::List(view, name), app->GetMainFrame());
        // Nothing chosen means the user cancelled or selected no row; it ends quietly, without a
        // message.
        if (chosen.empty()) return nullptr;
    }

    const CHandLayoutTexts::COptions options = GetOptions();
    CPotflowDoc* first = nullptr;
    std::vector<std::string> errors;
    for (int number : chosen) {
        std::string error;
        const CHand* hand = CHandLayoutSource::Pick(result, number, name, error);
        // Shown before the test for a failed hand, so warnings about a hand that cannot be drawn
        // still reach the user.
        ShowWarnings(CHandLayoutSource::WarningsOf(result, number));
        if (!hand) {
            // One bad hand does not stop the others: if hand 2 of 1, 2 and 3 fails, 1 and 3 still
            // open and the message at the end names 2.
            errors.push_back(error);
            continue;
        }
        CPotflowDoc* doc = app->OnFileNew();
        // When no new document can be made, the loop ends, but drawings opened so far stay and the
        // errors collected so far are still reported.
        if (!doc) break;
        // The paper size before the layout, which may enlarge it, kept for the comparison below.
        const CSize shown = doc->GetContainer().GetVirtualSize();
        LayOut(*hand, options, *doc);
        CDocumentHand::Remember(*doc, *hand, options.anonymise);
        // A hand that needs more paper than the view gave: the view takes the new size, and its
        // scroll bars with it.
        const CSize paper = doc->GetContainer().GetVirtualSize();
        if (CPotflowView* view = doc->GetFirstView(); view && paper != shown) {
            // The layout changed the size behind the view's back. The old size is put back first
            // so that the editor itself makes the change from old to new.
            doc->GetContainer().SetVirtualSize(shown);
            view->GetEditor().SetVirtualSize(paper);
        }
        doc->SetTitle(TitleOf(*hand, number, options.anonymise));
        doc->UpdateAllViews();
        if (!first) first = doc;
    }
    if (!errors.empty()) {
        std::string text = errors.size() == 1 ? "The hand could not be read:\n\n" : "These hands could not be read:\n\n";
        for (const std::string& error : errors) text += error + "\n";
        Shell().MessageBox(text, kCaption, MessageIcon::Error, MessageButtons::Ok);
    }
    return first;
}

// The order is fixed: kChooserColumns picks entries by position, so moving or inserting one here
// means changing those indexes and the chooser's headers as well.
std::vector<std::string> CHandImport::ListingColumns(const CHandListing& hand)
{
    std::string winners;
    for (const CHandListing::CListedWinner& winner : hand.winners) {
        if (!winners.empty()) winners += ", ";
        // The sign is written separately and the amount is formatted without it: a net of -300
        // gives "-" followed by the formatted 300. A net of zero shows as "+". Someone can win a
        // pot and still have a negative net.
        winners += winner.name + " +" + hand.money.Format(winner.amount) + " (net " +
                   (winner.net < 0 ? "-" : "+") + hand.money.Format(winner.net < 0 ? -winner.net : winner.net) + ")";
    }
    std::string hero = hand.hero;
    // The space goes in only between a name and cards, so cards without a name start the column
    // with the bracket.
    if (!hand.heroCards.empty()) hero += (hero.empty() ? "" : " ") + ("[" + CardsText(hand.heroCards) + "]");
    return {std::to_string(hand.number),
            hand.handId.empty() ? std::string() : "#" + hand.handId,
            hand.time,
            hand.table,
            hand.stakes,
            hero,
            hand.refused.empty() ? hand.money.Format(hand.totalPot) : std::string(),
            hand.refused.empty() ? winners : "cannot be drawn: " + hand.refused};
}

// The caller runs the dialog and decides its lifetime. The object names given here are how
// ChooseHands finds the list again, so they must match.
QWidget* CHandImport::CreateChooser(const CHandListResult& listing, QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("HandChooser"));
    dialog->setWindowTitle(QStringLiteral("Choose Hands"));
    auto* column = new QVBoxLayout(dialog);
    auto* list = new QTreeWidget(dialog);
    list->setObjectName(QStringLiteral("HandList"));
    list->setRootIsDecorated(false);
    // Every row is one line of text: the rows are not measured one by one, which for tens of
    // thousands of hands took a second on the first choice that reached them all (Ctrl+A, End).
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels({QStringLiteral("Hand"), QStringLiteral("Time"), QStringLiteral("Table"),
                           QStringLiteral("Hero's cards"), QStringLiteral("Pot"), QStringLiteral("Winners")});
    for (const CHandListing& hand : listing.hands) {
        const std::vector<std::string> columns = ListingColumns(hand);
        QStringList texts;
        // Indexes 0, 2, 3, 5, 6 and 7 give number, time, table, hero, pot and winners, in the
        // order of the header labels above; the id and the stakes are left out.
        for (int index : kChooserColumns) texts << ToQString(columns[static_cast<std::size_t>(index)]);
        auto* item = new QTreeWidgetItem(list, texts);
        // The number is kept as data beside the text, so reading the choice back does not depend
        // on what the row displays.
        item->setData(0, Qt::UserRole, hand.number);
        if (!hand.refused.empty()) {
            // A hand that cannot be drawn stays visible with its reason but cannot be picked, not
            // even by selecting everything.
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            item->setToolTip(0, ToQString(hand.refused));
        }
    }
    // Done after the rows are in, because the widths are taken from their contents.
    for (int i = 0; i < list->columnCount(); ++i) list->resizeColumnToContents(i);
    // Starts the selection on the first hand that can be drawn: if hands 1 and 2 are refused, hand
    // 3 is selected. If all are refused, nothing is, and accepting the dialog yields an empty
    // choice.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->flags() & Qt::ItemIsSelectable) {
            list->setCurrentItem(list->topLevelItem(i));
            break;
        }
    column->addWidget(new QLabel(QStringLiteral("The file holds %1 hands. Choose the hands to draw; each opens in a "
                                                "tab of its own.")
                                     .arg(listing.hands.size()),
                                 dialog));
    column->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, dialog, &QDialog::accept);
    column->addWidget(buttons);
    dialog->resize(900, 400);
    return dialog;
}

std::vector<int> CHandImport::ChooseHands(const CHandListResult& listing, QWidget* parent)
{
    if (listing.hands.size() <= 1) return {1};
    // The dialog has a parent that would otherwise keep it until the window closes; the owning
    // pointer deletes it on return, which also detaches it from the parent.
    std::unique_ptr<QWidget> widget(CreateChooser(listing, parent));
    auto* dialog = static_cast<QDialog*>(widget.get());
    if (dialog->exec() != QDialog::Accepted) return {};
    // The selected items need not come in the order of the list. The set sorts them, so rows
    // picked as 7, 2, 5 open as 2, 5, 7.
    std::set<int> numbers;
    for (QTreeWidgetItem* item : dialog->findChild<QTreeWidget*>(QStringLiteral("HandList"))->selectedItems())
        numbers.insert(item->data(0, Qt::UserRole).toInt());
    return std::vector<int>(numbers.begin(), numbers.end());
}

} // namespace potflow
