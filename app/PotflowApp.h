#pragma once
// CPotflowApp: the editor program, once per run. It starts the program (settings, the document
// template, the main window, the command line), keeps the settings that outlive a run, owns the one
// clipboard handler every open drawing shares, and offers the list of open drawings and the folder
// the program runs from. It lives beside the QApplication, which the caller makes first.

#include "domain/UMLClipboardHandler.h"
#include "platform/Color.h"
#include "platform/Profile.h"
#include "poker/BoxKind.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <set>
#include <string>
#include <vector>

class QPrinter;

namespace potflow {

class CDocTemplate;
class CMainFrame;
class CPotflowDoc;
class CRecentFileList;
class CRecoveryManager;

class CPotflowApp : public QObject {
    Q_OBJECT
public:
    // The profile store is not owned and must outlive the application object.
    explicit CPotflowApp(CProfileStore& profile, QObject* parent = nullptr);
    ~CPotflowApp() override;
    CPotflowApp(const CPotflowApp&) = delete;
    CPotflowApp& operator=(const CPotflowApp&) = delete;

    // The application object of this run; null before it is made and after it is gone.
    static CPotflowApp* Instance();

    // The user's data folder, from InitInstance on: autosave into its "recovery" folder and the
    // offer to recover what a crashed run left there, and the folders the program remembers
    // ("folders.ini"). None unless given (tests drive the windows without it).
    void SetDataFolder(const QString& folder);
    // The channel through which another Potflow of this session is asked to show a drawing it has
    // open ("" for the session's own, CInstanceChannel::ServerName()).
    void SetChannelName(const QString& name) { m_channelName = name; }
    const QString& GetDataFolder() const { return m_dataFolder; }
    CRecoveryManager* GetRecovery() const { return m_recovery.get(); }
    // The remembered folders: by name, empty when none is remembered or there is no data folder.
    QString GetRememberedFolder(const QString& name) const;
    void RememberFolder(const QString& name, const QString& folder);

    // Start-up: settings, recent files, document template, main window, then the command line (the
    // arguments after the program name: drawings to open, or none for a new drawing). False ends
    // the program. `show` is false for tests that drive the windows without showing them.
    bool InitInstance(const QStringList& arguments, bool show = true);
    // Returns the exit code it is given (the event loop's).
    int ExitInstance(int exitCode);

    // The thirteen settings, each with its default, in the order they are read; then the maker's web
    // address. The link colour and width become the settings every new link takes.
    void ReadSettings();
    // The thirteen settings in the order they are written back when the main window closes.
    void SaveSettings();
    // The window look, read when the main window is made; written each time a look is picked.
    unsigned ReadLook();
    void WriteLook(unsigned look);
    // Keeps the link settings and the colour and width every new link takes in step.
    void SetLinkSettings(COLORREF color, int width);

    // Every open drawing: templates in the order they were registered, documents in each
    // template's order.
    void CollectDrawingDocuments(std::vector<CPotflowDoc*>& out) const;
    // The folder of the running program, without a trailing separator.
    std::string GetProgramFolder() const;
    // The folder part of a program path by the rule GetProgramFolder uses.
    static std::string FolderOfProgramPath(const std::string& path);
    // One trailing separator is dropped, then the text after the last separator (all of it when
    // there is none). Both "\" and "/" separate, so Windows paths in old drawings and the paths of
    // this platform are read alike.
    static std::string GetLastPathPart(const std::string& path);

    // Commands of the application.
    void OnAppAbout();
    CPotflowDoc* OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    // Opens a drawing (or brings forward the one already open from that file); null when it cannot
    // be read, which the document has reported.
    CPotflowDoc* OpenDocumentFile(const std::string& path);
    // The recent file at an index of the list (0 is the newest).
    CPotflowDoc* OpenRecentFile(int index);
    // Drawings handed over by a later start of the program: each opens in its own tab (a new
    // drawing when none is named) and the window comes to the front.
    void OpenFilesFromAnotherStart(const QStringList& paths);

    CProfileStore& GetProfile() const { return m_profile; }
    CDocTemplate& GetDocTemplate() const { return *m_docTemplate; }
    CRecentFileList& GetRecentFiles() const { return *m_recentFiles; }
    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    // The printer that Print, Quick Print, Print Preview and Print Setup share, so a choice made in
    // one is kept for the others.
    QPrinter& GetPrinter();

    // ---- Settings, read and written directly by the main window's commands --------------------
    CUMLClipboardHandler m_clipboardHandler;
    COLORREF m_linkColor = RGB(0, 0, 0);
    // The colour setting of every box kind, in the kind table's order, each at its default until
    // the settings are read.
    std::vector<COLORREF> m_kindColors = DefaultKindColors();
    COLORREF& GetKindColor(const SBoxKind& kind) { return m_kindColors[static_cast<std::size_t>(&kind - kBoxKinds)]; }
    // The kinds the program started with by name, as the colour commands' tests read them; a new
    // kind needs none of these.
    COLORREF& m_preflopColor = GetKindColor(BoxKindOf("PREFLOP"));
    COLORREF& m_flopColor = GetKindColor(BoxKindOf("FLOP"));
    COLORREF& m_turnColor = GetKindColor(BoxKindOf("TURN"));
    COLORREF& m_riverColor = GetKindColor(BoxKindOf("RIVER"));
    COLORREF& m_checkColor = GetKindColor(BoxKindOf("CHECK"));
    COLORREF& m_betColor = GetKindColor(BoxKindOf("BET"));
    COLORREF& m_callColor = GetKindColor(BoxKindOf("CALL"));
    COLORREF& m_raiseColor = GetKindColor(BoxKindOf("RAISE"));
    COLORREF& m_foldColor = GetKindColor(BoxKindOf("FOLD"));
    COLORREF& m_playerColor = GetKindColor(BoxKindOf("PLAYER"));
    COLORREF m_noteColor = RGB(255, 0, 0);
    int m_linkWidth = 2;
    // The kind colours the user has chosen (through the Settings commands), by their settings
    // section; a kind that is not among them gives its new boxes their own colour, not the stored
    // default.
    std::set<std::string> m_chosenKindColors;
    // The colour of a kind's new boxes: the stored one once chosen, else the boxes' own.
    COLORREF CurrentKindColor(const std::string& section, COLORREF stored, COLORREF builtIn) const
    {
        return m_chosenKindColors.count(section) ? stored : builtIn;
    }
    unsigned m_look = 215;
    bool m_highColorIcons = true;
    std::string m_version = "v1.1";
    std::string m_webAddress;

private:
    static std::vector<COLORREF> DefaultKindColors();

    CProfileStore& m_profile;
    std::unique_ptr<CDocTemplate> m_docTemplate;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<QPrinter> m_printer;
    QString m_dataFolder;
    QString m_channelName;
    std::unique_ptr<CRecoveryManager> m_recovery;
    // Declared last: the main window and its drawings go before the template and the clipboard.
    std::unique_ptr<CMainFrame> m_mainFrame;
};

} // namespace potflow
