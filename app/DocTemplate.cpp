/*
 * Owns the open documents and creates, finds and closes them. A document is loaded first, joins
 * the list only on success, and gets its child window last; without a main frame that step is left
 * out. File names are compared in a resolved form, so one file is not opened twice under two
 * spellings.
 */
#include "app/DocTemplate.h"

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "platform/Text.h"
#include "qt/QtText.h"

#include <QFileInfo>
#include <QMdiArea>

#include <algorithm>

namespace potflow {

namespace {
// The canonical path resolves links, "." and "..", but is empty for a file that does not exist;
// the absolute path then stands in, so a document whose file has gone can still be found.
QString ComparablePath(const std::string& path)
{
    QFileInfo info(ToQString(path));
    QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}
} // namespace

CDocTemplate::CDocTemplate() = default;

CDocTemplate::~CDocTemplate()
{
    // Views that outlive the template (tests) must not call back into it.
    for (auto& doc : m_documents) doc->SetDocTemplate(nullptr);
}

// Splits the texts at each call. The leading line feed makes field 0 empty, so docName (1) is
// "Pfl" and filterExt (4) is ".pfl"; the enum must keep the order of the fields.
std::string CDocTemplate::GetDocString(DocStringIndex index) const
{
    CStringArray parts = Tokenize(kDocStrings, '\n');
    return static_cast<std::size_t>(index) < parts.size() ? parts[index] : std::string();
}

CFileFilters CDocTemplate::GetFileFilter() const
{
    return {{GetDocString(filterName), {"*" + GetDocString(filterExt)}}, {"All Files (*.*)", {"*.*"}}};
}

CFileFilters CDocTemplate::GetOpenFileFilter() const
{
    const std::string drawings = "*" + GetDocString(filterExt);
    return {{"All Potflow files (" + drawings + " *.txt *.phh *.phhs *.xml)", {drawings, "*.txt", "*.phh", "*.phhs", "*.xml"}},
            {GetDocString(filterName), {drawings}},
            {"Hand histories (*.txt *.phh *.phhs *.xml)", {"*.txt", "*.phh", "*.phhs", "*.xml"}},
            {"All Files (*.*)", {"*.*"}}};
}

// Only the part after the last slash or backslash counts: "my.hands/river" becomes
// "my.hands/river.pfl", while "river.txt" stays as it is.
std::string CDocTemplate::WithDefaultExtension(const std::string& path) const
{
    if (path.empty()) return path;
    std::size_t sep = path.find_last_of("/\\");
    std::string last = sep == std::string::npos ? path : path.substr(sep + 1);
    if (last.find('.') != std::string::npos) return path;
    return path + GetDocString(filterExt);
}

CPotflowDoc* CDocTemplate::OpenDocumentFile(const std::string& path)
{
    if (!path.empty()) {
        if (CPotflowDoc* open = FindDocument(path)) {
            // The file is open already: its window comes to the front and the same document is
            // returned, without reading the file again.
            if (CPotflowView* view = open->GetFirstView()) {
                if (CChildFrame* frame = view->GetFrame(); frame && m_mainFrame)
                    m_mainFrame->GetMdiArea()->setActiveSubWindow(frame);
            }
            return open;
        }
    }

    auto doc = std::make_unique<CPotflowDoc>();
    doc->SetDocTemplate(this);
    if (path.empty()) {
        if (!doc->OnNewDocument()) return nullptr;
        // The title is made only after the new document has succeeded, so a failure uses up no
        // number.
        doc->SetTitle(MakeUntitledTitle());
    } else if (!doc->OnOpenDocument(path)) {
        return nullptr;
    }
    // The raw pointer stays valid after the move, since the list holds the document by unique_ptr
    // and growing it moves only the pointers.
    CPotflowDoc* raw = doc.get();
    m_documents.push_back(std::move(doc));
    if (m_mainFrame) m_mainFrame->CreateChildFrame(raw);
    return raw;
}

CPotflowDoc* CDocTemplate::OpenRecoveredFile(const std::string& copyPath, const std::string& originalPath)
{
    auto doc = std::make_unique<CPotflowDoc>();
    doc->SetDocTemplate(this);
    if (!doc->OnOpenDocument(copyPath)) return nullptr;
    // Two documents with the same path would save over each other, so the original name is taken
    // only while no open document has it.
    if (!originalPath.empty() && !FindDocument(originalPath)) {
        doc->SetPathName(originalPath);
    } else {
        // Drops any path left from reading the copy, so that the drawing counts as never saved
        // under a name.
        doc->ClearPathName();
        doc->SetTitle(MakeUntitledTitle());
    }
    CPotflowDoc* raw = doc.get();
    m_documents.push_back(std::move(doc));
    if (m_mainFrame) m_mainFrame->CreateChildFrame(raw);
    // Marked after the view has set the drawing up, which counts as no change.
    raw->GetContainer().SetModified(true);
    raw->SetModifiedFlag(true);
    return raw;
}

CPotflowDoc* CDocTemplate::FindDocument(const std::string& path) const
{
    if (path.empty()) return nullptr;
    QString wanted = ComparablePath(path);
    for (const auto& doc : m_documents)
        if (!doc->GetPathName().empty() && ComparablePath(doc->GetPathName()) == wanted) return doc.get();
    return nullptr;
}

// The document leaves the list before it is destroyed, so anything its destruction sets off finds
// a list without it. A pointer not in the list is ignored.
void CDocTemplate::CloseDocument(CPotflowDoc* doc)
{
    auto it = std::find_if(m_documents.begin(), m_documents.end(), [doc](const auto& d) { return d.get() == doc; });
    if (it == m_documents.end()) return;
    std::unique_ptr<CPotflowDoc> closing = std::move(*it);
    m_documents.erase(it);
    closing.reset();
}

CPotflowDoc* CDocTemplate::GetDocument(int index) const
{
    return index >= 0 && index < GetDocumentCount() ? m_documents[static_cast<std::size_t>(index)].get() : nullptr;
}

// The number only goes up, so closing "Pfl2" does not free its name for the next drawing.
std::string CDocTemplate::MakeUntitledTitle() { return GetDocString(docName) + std::to_string(++m_untitledCount); }

} // namespace potflow
