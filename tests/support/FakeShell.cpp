/*
 * Answers shell requests during a test from queues filled beforehand, and notes most of the
 * requests for the test to read. The pickers share one pattern: take the front answer off the
 * queue, and report a cancel when the queue or the answer is empty, leaving the caller's output
 * untouched. The object is the installed shell from its construction to its destruction.
 */
#include "FakeShell.h"

namespace potflow::test {

// SetShell hands back the shell it replaces. The call stands in the body, so the members are
// initialised before other code can reach this object.
CFakeShell::CFakeShell() { m_previous = SetShell(this); }

// Nested fakes must end in reverse order of creation, or a shell that is already gone would be put
// back.
CFakeShell::~CFakeShell() { SetShell(m_previous); }

int CFakeShell::MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons)
{
    m_messages.push_back(Message{text, caption, icon, buttons});
    // Once the queued answers are used up, the base class decides the answer.
    if (!m_messageAnswers.empty()) {
        int answer = m_messageAnswers.front();
        m_messageAnswers.pop_front();
        return answer;
    }
    return CShell::MessageBox(text, caption, icon, buttons);
}

bool CFakeShell::StartDetached(const std::string& program, const std::string& argument)
{
    m_starts.push_back(Start{program, argument});
    return true;
}

std::unique_ptr<CDialogWindow> CFakeShell::CreateDialogWindow(const CDialogTemplate& dialogTemplate,
                                                              CDialogHandler& handler, CWnd*)
{
    auto window = std::make_unique<CFakeDialogWindow>(dialogTemplate, handler);
    // Ownership passes to the caller, so this pointer dangles once the caller destroys the window.
    m_lastDialog = window.get();
    ++m_dialogsCreated;
    return window;
}

bool CFakeShell::PickColor(COLORREF initial, COLORREF& chosen)
{
    m_colorStarts.push_back(initial);
    if (m_colors.empty()) return false;
    auto answer = m_colors.front();
    m_colors.pop_front();
    if (!answer) return false;
    chosen = *answer;
    return true;
}

bool CFakeShell::PickFont(LOGFONT& font, COLORREF& color)
{
    m_fontStarts.push_back(font);
    if (m_fonts.empty()) return false;
    auto answer = m_fonts.front();
    m_fonts.pop_front();
    if (!answer) return false;
    font = answer->first;
    color = answer->second;
    return true;
}

bool CFakeShell::PickOpenFile(const std::string& title, const std::string& initialFolder, const CFileFilters& filters,
                              std::string& chosenPath)
{
    m_openPicks.push_back(FilePick{title, initialFolder, filters});
    if (m_openFiles.empty()) return false;
    auto answer = m_openFiles.front();
    m_openFiles.pop_front();
    if (!answer) return false;
    chosenPath = *answer;
    return true;
}

bool CFakeShell::PickSaveFile(const std::string& title, const std::string& initialPath, const CFileFilters& filters,
                              std::string& chosenPath)
{
    m_savePicks.push_back(FilePick{title, initialPath, filters});
    if (m_saveFiles.empty()) return false;
    auto answer = m_saveFiles.front();
    m_saveFiles.pop_front();
    if (!answer) return false;
    chosenPath = *answer;
    return true;
}

// Unlike the other pickers, this one keeps no record of the title or start folder.
bool CFakeShell::PickFolder(const std::string&, const std::string&, std::string& chosenFolder)
{
    if (m_folders.empty()) return false;
    auto answer = m_folders.front();
    m_folders.pop_front();
    if (!answer) return false;
    chosenFolder = *answer;
    return true;
}

} // namespace potflow::test
