#pragma once
// CHandImport: hand histories made into drawings in the editor. A file of hands (chosen with
// "Import Hand History...", dropped on the window, given on the command line or opened from the
// folder pane) or the clipboard's text ("Paste Hand") is read; a file of several hands shows a
// chooser of its hands; each chosen hand opens as a new, untitled drawing with unsaved changes in
// its own tab, laid out by the core's hand layout. A hand that cannot be read is reported in a
// message naming the file, the hand and the line; warnings (a pot that does not add up) go to the
// Output pane.
//
// Four settings word and lay out the drawings: "Sizes in big blinds", "Anonymise", "Fold runs"
// (consecutive folds as one box; off by default, one box each) and "Compact" (800 pixels wide for a
// forum; off by default: the wide layout fits the editor's paper), check buttons of the ribbon kept
// in the profile store.

#include "handlayout/HandLayoutTexts.h"
#include "hands/HandReader.h"

#include <QByteArray>
#include "platform/FileFilter.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace potflow {

class CProfileStore;

class CPotflowDoc;

class CHandImport {
public:
    // The file dialog's filters.
    static CFileFilters FileFilter();

    // Whether the bytes are a hand history, told by their content.
    static bool IsHandHistory(const QByteArray& bytes);
    // Whether the file is one; false when it cannot be read.
    static bool IsHandHistoryFile(const QString& path);

    // The drawing of a hand in the document, which becomes an untitled drawing with unsaved
    // changes titled after the hand.
    static void LayOut(const CHand& hand, const CHandLayoutTexts::COptions& options, CPotflowDoc& doc);
    // "Hand 12345678", or "Hand 3" without an id; "Hand" when anonymised.
    static std::string TitleOf(const CHand& hand, int number, bool anonymise = false);

    // The settings.
    static CHandLayoutTexts::COptions GetOptions();
    static void SetOptions(const CHandLayoutTexts::COptions& options);

    // Cards are drawn in four colours unless the user chose two ("Two-colour suits", kept in the
    // profile store): Apply takes the setting at start (from the program's store, or from the one
    // given, as a command-line export does), Set changes it and redraws what is open.
    static void ApplySuitColours();
    static void ApplySuitColours(const CProfileStore& profile);
    static void SetTwoColourSuits(bool two);

    // ---- The editor's commands ---------------------------------------------------------------

    // The commands of this class: Import Hand History, Paste Hand and the check buttons.
    static bool IsHandCommand(unsigned id);
    static bool OnCommand(unsigned id);
    static bool IsCommandChecked(unsigned id);

    // "Import Hand History...": the open dialog, then OpenHandHistoryFile.
    static void OnFileImportHandHistory();
    // Reads the file and opens its hands (the chosen ones when there are several); the first drawing
    // opened, or null when none was (nothing chosen, or the file could not be read, which was said).
    static CPotflowDoc* OpenHandHistoryFile(const std::string& path);
    // The clipboard's text as a hand history; null when there is none (which was said).
    static CPotflowDoc* OnEditPasteHand();
    // Opens the hands of bytes already read; `name` names them in messages.
    static CPotflowDoc* OpenHandHistory(const QByteArray& bytes, const std::string& name);

    // The numbers (from 1) of the hands the user picks from the listing; empty when cancelled. With
    // one hand the choice is that hand, without asking.
    static std::vector<int> ChooseHands(const CHandListResult& listing, QWidget* parent);
    // The chooser the above shows, made but not shown, for tests: a dialog with a list of the hands
    // (number, time, table, hero's cards, pot, winners), the first selected.
    static QWidget* CreateChooser(const CHandListResult& listing, QWidget* parent);
    // One row of the chooser and of "--list": the hand's number, id, time, table, stakes, hero's
    // cards, pot and winners.
    static std::vector<std::string> ListingColumns(const CHandListing& hand);
};

} // namespace potflow
