#pragma once
// CDocTemplate: joins the drawing document, its child window and its view, and holds the open
// drawings in the order they were opened. Its texts name the document type: new drawings are titled
// "Pfl1", "Pfl2", ..., the file dialogs offer "Potflow Files(*.pfl)" and names get ".pfl".

#include "platform/FileFilter.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace potflow {

class CMainFrame;
class CPotflowDoc;

class CDocTemplate {
public:
    // The template's texts, in their field order, separated by line feeds.
    static constexpr const char* kDocStrings =
        "\nPfl\nPfl\nPotflow Files(*.pfl)\n.pfl\n";
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt };

    CDocTemplate();
    ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    std::string GetDocString(DocStringIndex index) const;
    // The file dialogs' filters: "Potflow Files(*.pfl)" (*.pfl), then "All Files (*.*)".
    CFileFilters GetFileFilter() const;
    // The filters of the Open dialog: every file Potflow opens (drawings and hand histories), the
    // drawings, the hand histories, and every file.
    CFileFilters GetOpenFileFilter() const;
    // The path with the template's extension added when its last part has none.
    std::string WithDefaultExtension(const std::string& path) const;

    // The windows that show the drawings; none for documents without windows (tests, tools).
    void SetMainFrame(CMainFrame* frame) { m_mainFrame = frame; }

    // A new drawing (empty path) or one read from a file, shown in a child window of its own. Null
    // when the file cannot be read: the document has said why and nothing is kept of it.
    CPotflowDoc* OpenDocumentFile(const std::string& path);
    // A drawing read from a recovery copy, shown in a child window of its own. It takes the name of
    // its file (unless that file is open already) or a new untitled one, and has unsaved changes.
    // Null when the copy cannot be read.
    CPotflowDoc* OpenRecoveredFile(const std::string& copyPath, const std::string& originalPath);
    // The open drawing that was read from or saved to this file, or null.
    CPotflowDoc* FindDocument(const std::string& path) const;

    // Takes a document that has lost its last view out of the list and deletes it.
    void CloseDocument(CPotflowDoc* doc);

    int GetDocumentCount() const { return static_cast<int>(m_documents.size()); }
    CPotflowDoc* GetDocument(int index) const;

    // The next untitled name: "Pfl" and a running number.
    std::string MakeUntitledTitle();

private:
    std::vector<std::unique_ptr<CPotflowDoc>> m_documents;
    CMainFrame* m_mainFrame = nullptr;
    int m_untitledCount = 0;
};

} // namespace potflow
