#pragma once
// The services of the running program. The platform installs one shell at start-up; the core reaches
// it through Shell(). The default shell does nothing and answers "no" or "cancelled", so the core runs
// unchanged in tests and in headless tools.

#include "platform/Color.h"
#include "platform/Dialog.h"
#include "platform/FileFilter.h"
#include "platform/LogFont.h"

#include <memory>
#include <string>
#include <vector>

namespace potflow {

class CDrawingSurface;
class CWnd;

enum class MessageIcon { None, Information, Warning, Error, Question };
// SaveAllDiscardAllCancel: "Save All" answers IDYES, "Discard All" IDNO, "Cancel" IDCANCEL.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveAllDiscardAllCancel };

// Message box answers.
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class CShell {
public:
    virtual ~CShell() = default;

    // Returns IDOK, IDCANCEL, IDYES or IDNO. The default answers IDCANCEL (IDNO for YesNo).
    virtual int MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons);

    // True when a file or folder exists at the path.
    virtual bool FileExists(const std::string& path);

    // The path made absolute against the program's current folder; the default gives it back as
    // it is.
    virtual std::string GetAbsolutePath(const std::string& path);

    // Starts a program without waiting for it, handing it one argument; never through a shell.
    virtual bool StartDetached(const std::string& program, const std::string& argument);

    // The running program's own full path ("" when unknown).
    virtual std::string GetProgramPath();
    // The folders the program's data files (the web page's header and footer) are looked for in,
    // the first that holds a file winning. The default is the running program's own folder.
    virtual std::vector<std::string> GetDataFolders();

    // A name of the running program that no other program running on this machine has: letters,
    // digits and '-' only ("" when the platform has none). Temporary files carry it, so that a file
    // a killed program left behind can be told from one that a running program is still writing.
    virtual std::string GetProcessTag();
    // True only when the program a tag names is known to have ended: the tag is one of this machine
    // and no program runs under it any more. False whenever that is not sure.
    virtual bool HasProcessEnded(const std::string& tag);

    // A surface on the screen for measuring text; null when there is no main window.
    virtual CDrawingSurface* GetScreenSurface();

    // A live window for a dialog template; null when the platform has no windows.
    virtual std::unique_ptr<CDialogWindow> CreateDialogWindow(const CDialogTemplate& dialogTemplate,
                                                              CDialogHandler& handler, CWnd* parent);

    // Pickers: true when the user confirmed, with the choice in the out parameters.
    virtual bool PickColor(COLORREF initial, COLORREF& chosen);
    // Font with effects (colour, underline, strike-out). Both arguments are in and out.
    virtual bool PickFont(LOGFONT& font, COLORREF& color);
    // The dialogs list the filters in the order given.
    virtual bool PickOpenFile(const std::string& title, const std::string& initialFolder, const CFileFilters& filters,
                              std::string& chosenPath);
    virtual bool PickSaveFile(const std::string& title, const std::string& initialPath, const CFileFilters& filters,
                              std::string& chosenPath);
    virtual bool PickFolder(const std::string& title, const std::string& initialFolder, std::string& chosenFolder);

    // The main window's viewer mode (the "Glimpser" button).
    virtual bool IsViewerMode();

    // A colour of the platform's palette. The default answers the classic light palette, so the
    // core looks the same in tests and headless tools.
    virtual COLORREF GetSysColor(SystemColor color)
    {
        switch (color) {
        case SystemColor::Window: return RGB(255, 255, 255);
        case SystemColor::ButtonShadow: return RGB(160, 160, 160);
        case SystemColor::ButtonFace: return RGB(240, 240, 240);
        case SystemColor::WindowText: return RGB(0, 0, 0);
        case SystemColor::Highlight: return RGB(0, 120, 215);
        }
        return RGB(255, 255, 255);
    }
};

// The installed shell; the default one until SetShell is called.
CShell& Shell();
// Installs a shell (not owned; null puts the default back). Returns the one it replaced.
CShell* SetShell(CShell* shell);

// The folder part of a path, without its trailing separator ("" when there is none).
std::string GetFolderOfPath(const std::string& path);

} // namespace potflow
