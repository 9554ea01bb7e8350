/*
 * Gives each service a default answer that needs no window or platform, and keeps the pointer to
 * the installed shell. Callers go through Shell(), which looks the pointer up on each call, so a
 * shell set later takes effect at once.
 */
#include "platform/Shell.h"

namespace potflow {

int CShell::MessageBox(const std::string&, const std::string&, MessageIcon, MessageButtons buttons)
{
    // A box with only an OK button answers IDOK; YesNoCancel falls through to IDCANCEL.
    return buttons == MessageButtons::YesNo ? IDNO : buttons == MessageButtons::Ok ? IDOK : IDCANCEL;
}
bool CShell::FileExists(const std::string&) { return false; }
std::string CShell::GetAbsolutePath(const std::string& path) { return path; }
bool CShell::StartDetached(const std::string&, const std::string&) { return false; }
std::string CShell::GetProgramPath() { return {}; }
std::vector<std::string> CShell::GetDataFolders()
{
    // Both calls are virtual or built on one, so a shell that overrides only GetProgramPath gets
    // its data folder from here.
    const std::string folder = GetFolderOfPath(GetProgramPath());
    // Without a folder there is nowhere to look (and an empty name would ask the user for a file).
    if (folder.empty()) return {};
    return {folder};
}
std::string CShell::GetProcessTag() { return {}; }
bool CShell::HasProcessEnded(const std::string&) { return false; }
CDrawingSurface* CShell::GetScreenSurface() { return nullptr; }
std::unique_ptr<CDialogWindow> CShell::CreateDialogWindow(const CDialogTemplate&, CDialogHandler&, CWnd*)
{
    return nullptr;
}
bool CShell::PickColor(COLORREF, COLORREF&) { return false; }
bool CShell::PickFont(LOGFONT&, COLORREF&) { return false; }
bool CShell::PickOpenFile(const std::string&, const std::string&, const std::string&, std::string&) { return false; }
bool CShell::PickSaveFile(const std::string&, const std::string&, const std::string&, std::string&) { return false; }
bool CShell::PickFolder(const std::string&, const std::string&, std::string&) { return false; }
bool CShell::IsViewerMode() { return false; }

namespace {
CShell& DefaultShell()
{
    // Built on the first call, so it is ready even during static initialisation.
    static CShell shell;
    return shell;
}
// Not owned: the installer keeps the shell alive until it is replaced.
CShell* g_shell = nullptr;
} // namespace

CShell& Shell() { return g_shell ? *g_shell : DefaultShell(); }

CShell* SetShell(CShell* shell)
{
    CShell* old = g_shell;
    g_shell = shell;
    return old;
}

std::string GetFolderOfPath(const std::string& path)
{
    // Either separator counts, whichever comes last: "a/b\c.txt" gives "a/b".
    std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return {};
    return path.substr(0, slash);
}

} // namespace potflow
