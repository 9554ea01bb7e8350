/*
 * Lets a test run code that talks to the shell without a desktop, with files, processes, dialogs
 * and user answers simulated in memory. A test constructs the object, which installs itself, then
 * sets state and queues answers, runs the code under test and reads the records. Answers must be
 * queued before the code asks, since the calls do not wait for one; each queue is first in, first
 * out, and an answer serves one call. Records and queues are separate, so clearing the messages
 * leaves queued answers alone.
 */
#pragma once
// A shell whose answers the test sets: message boxes are recorded and answered from a queue,
// pickers answer what was queued (cancelled when nothing was), started programs are recorded.
// Installing it with CFakeShell::Install puts the previous shell back when the guard ends.

#include "FakeDialogWindow.h"
#include "RecordingSurface.h"
#include "platform/Shell.h"

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace potflow::test {

class CFakeShell : public CShell {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
        MessageButtons buttons;
    };
    struct Start {
        std::string program;
        std::string argument;
    };
    // Used for open and save pickers alike; title and filter are kept as the caller passed them.
    struct FilePick {
        std::string title;
        std::string folder;
        CFileFilters filter;
    };

    CFakeShell();
    ~CFakeShell() override;

    int MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                   MessageButtons buttons) override;
    // Compares the path text exactly and never touches the disk: after AddFile("/a/b"), "/a/./b"
    // does not exist.
    bool FileExists(const std::string& path) override { return m_files.count(path) != 0; }
    // A path not starting with "/" is taken within the current folder.
    std::string GetAbsolutePath(const std::string& path) override
    {
        // With the default folder, "x.txt" becomes "/home/player/x.txt", while "" and "/tmp/x"
        // come back unchanged. Parts such as ".." are not resolved.
        return path.empty() || path[0] == '/' ? path : m_currentFolder + "/" + path;
    }
    bool StartDetached(const std::string& program, const std::string& argument) override;
    std::string GetProgramPath() override { return m_programPath; }
    std::string GetProcessTag() override { return m_processTag; }
    // A tag that was not added counts as still running, unknown ones included.
    bool HasProcessEnded(const std::string& tag) override { return m_endedProcesses.count(tag) != 0; }
    // Null plays a machine without a screen. Otherwise it is the same surface on each call, so its
    // lines add up until ClearLines.
    CDrawingSurface* GetScreenSurface() override { return m_hasScreen ? &m_screen : nullptr; }
    std::unique_ptr<CDialogWindow> CreateDialogWindow(const CDialogTemplate& dialogTemplate, CDialogHandler& handler,
                                                      CWnd* parent) override;
    bool PickColor(COLORREF initial, COLORREF& chosen) override;
    bool PickFont(LOGFONT& font, COLORREF& color) override;
    bool PickOpenFile(const std::string& title, const std::string& initialFolder, const CFileFilters& filters,
                      std::string& chosenPath) override;
    bool PickSaveFile(const std::string& title, const std::string& initialPath, const CFileFilters& filters,
                      std::string& chosenPath) override;
    bool PickFolder(const std::string& title, const std::string& initialFolder, std::string& chosenFolder) override;
    bool IsViewerMode() override { return m_viewerMode; }

    // Test controls.
    void AddFile(const std::string& path) { m_files.insert(path); }
    void SetProgramPath(const std::string& path) { m_programPath = path; }
    void SetCurrentFolder(const std::string& folder) { m_currentFolder = folder; }
    void SetProcessTag(const std::string& tag) { m_processTag = tag; }
    void AddEndedProcess(const std::string& tag) { m_endedProcesses.insert(tag); }
    void SetHasScreen(bool has) { m_hasScreen = has; }
    void SetViewerMode(bool on) { m_viewerMode = on; }
    void QueueMessageAnswer(int answer) { m_messageAnswers.push_back(answer); }
    // nullopt queues an explicit cancel. That differs from queuing nothing when a later pick
    // should succeed: queue nullopt, then a colour, and the first pick is cancelled while the
    // second returns the colour.
    void QueueColor(std::optional<COLORREF> color) { m_colors.push_back(color); }
    void QueueFont(std::optional<std::pair<LOGFONT, COLORREF>> font) { m_fonts.push_back(font); }
    void QueueOpenFile(std::optional<std::string> path) { m_openFiles.push_back(path); }
    void QueueSaveFile(std::optional<std::string> path) { m_saveFiles.push_back(path); }
    void QueueFolder(std::optional<std::string> folder) { m_folders.push_back(folder); }

    const std::vector<Message>& Messages() const { return m_messages; }
    void ClearMessages() { m_messages.clear(); }
    const std::vector<Start>& Starts() const { return m_starts; }
    const std::vector<FilePick>& OpenFilePicks() const { return m_openPicks; }
    // The save pickers shown; `folder` holds the path each started at.
    const std::vector<FilePick>& SaveFilePicks() const { return m_savePicks; }
    const std::vector<COLORREF>& ColorPickStarts() const { return m_colorStarts; }
    const std::vector<LOGFONT>& FontPickStarts() const { return m_fontStarts; }
    // Reachable even while SetHasScreen(false) hides it from the code under test.
    CRecordingSurface& ScreenSurface() { return m_screen; }
    // The last dialog window made (owned by whoever asked for it), null before the first.
    CFakeDialogWindow* LastDialog() const { return m_lastDialog; }
    int DialogsCreated() const { return m_dialogsCreated; }

private:
    // Not owned; it has to outlive this object, whose destructor installs it again.
    CShell* m_previous = nullptr;
    std::set<std::string> m_files;
    std::string m_currentFolder = "/home/player";
    std::string m_programPath = "/opt/potflow/Potflow";
    std::string m_processTag;
    std::set<std::string> m_endedProcesses;
    bool m_hasScreen = true;
    bool m_viewerMode = false;
    std::deque<int> m_messageAnswers;
    std::deque<std::optional<COLORREF>> m_colors;
    std::deque<std::optional<std::pair<LOGFONT, COLORREF>>> m_fonts;
    std::deque<std::optional<std::string>> m_openFiles;
    std::deque<std::optional<std::string>> m_saveFiles;
    std::deque<std::optional<std::string>> m_folders;
    std::vector<Message> m_messages;
    std::vector<Start> m_starts;
    std::vector<FilePick> m_openPicks;
    std::vector<FilePick> m_savePicks;
    std::vector<COLORREF> m_colorStarts;
    std::vector<LOGFONT> m_fontStarts;
    CRecordingSurface m_screen;
    // Not owned and not reset when the window is destroyed, so use it only while the dialog still
    // exists.
    CFakeDialogWindow* m_lastDialog = nullptr;
    int m_dialogsCreated = 0;
};

} // namespace potflow::test
