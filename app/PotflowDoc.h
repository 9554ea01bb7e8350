#pragma once
// CPotflowDoc: one open drawing. It owns the drawing's domain container, empties it for a new
// drawing, fills it from a ".pfl" file line by line, has it written back, and answers whether there
// are unsaved changes. A save is safe: the bytes go to a temporary file beside the drawing, which
// replaces the old file only once everything was written; a save that fails says why and leaves both
// the old file and the drawing's modified mark as they were. A file that cannot be read is reported
// with its name and the reason, and no document is kept for it.

#include "domain/UMLEntityContainer.h"
#include "platform/Archive.h"

#include <QObject>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QLockFile;

namespace potflow {

class CHand;
class CDiagramClipboardHandler;
class CDocTemplate;
class CPotflowView;

class CPotflowDoc : public QObject {
    Q_OBJECT
public:
    // The container is bound to the shared clipboard handler: the given one, else the application's.
    explicit CPotflowDoc(CDiagramClipboardHandler* clipboardHandler = nullptr, QObject* parent = nullptr);
    ~CPotflowDoc() override;

    // ---- The document's steps ------------------------------------------------------------------

    // An empty drawing with no unsaved changes.
    bool OnNewDocument();
    // Reads the file; false (after a message naming the file and the reason) when it cannot be read
    // or is not a drawing. Lines skipped are reported in the Output pane and on standard error.
    bool OnOpenDocument(const std::string& path);
    // Writes the drawing to the file; false (after a message) when it could not be saved.
    bool OnSaveDocument(const std::string& path);

    // What reading a file found: lines that are part of a drawing (the paper line and entities)
    // and the other lines that were not blank, which are skipped.
    struct SLoadResult {
        int drawingLines = 0;
        int skippedLines = 0;
        // Of the skipped lines, those whose bytes were out of step (a damaged copy of a file).
        int lostLines = 0;
    };
    // Reading: the paper line anywhere, one entity per other line, unknown and empty lines skipped.
    SLoadResult Load(CInputArchive& archive);
    // The file's bytes into the drawing. A file that has bytes but not one drawing line is not
    // read: false, with "FILE is not a Potflow drawing" in `error` (an empty file is an empty
    // drawing). Skipped lines are counted in `skipped`.
    bool LoadBytes(const std::string& bytes, const std::string& path, std::string& error, int& skipped);
    // The note that part of a file was skipped: "FILE: 3 lines that are not part of a drawing
    // were skipped".
    static std::string SkippedLinesText(const std::string& path, int skipped, int lost = 0);
    // How many texts the last Load cut to CDrawingFile::kMaxTextBytes.
    std::size_t GetCutTextCount() const { return m_cutTexts; }
    // The lines the last load could not read because the file is damaged (counted in `skipped`).
    int GetLostLineCount() const { return m_lostLines; }

    // The hand the drawing was made from, kept in its file (CHandRecord); null when it has none.
    const CHand* GetHand() const { return m_hand.get(); }
    void SetHand(const CHand& hand);
    // Why the last load could not read the drawing's hand line; "" when it read it or there was
    // none. The unread line is written back as it was, so that saving loses nothing.
    const std::string& GetHandError() const { return m_handError; }

    // The lock beside a drawing that a Potflow has open for writing: ".<file name>.lock" in its folder.
    static std::string LockPathOf(const std::string& path);
    // Whether another running Potflow holds the drawing's lock; its process id in `pid`.
    static bool IsOpenElsewhere(const std::string& path, long long* pid = nullptr);
    // Writing: the paper line and every entity, back to front, through the container.
    void Store(COutputArchive& archive);
    // The bytes a save would write now; unlike Store it leaves the unsaved-changes mark alone.
    std::string GetFileBytes();
    // The one safe way a drawing reaches the disk: the bytes go to a temporary file beside the
    // target, which replaces it only once every byte is written. False with the reason otherwise,
    // the old file untouched.
    static bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string& reason);

    // Save under the given name; with an empty name (or `replace` false, Save As) the user picks one.
    // `replace` makes the name the document's own.
    bool DoSave(const std::string& path, bool replace = true);
    // The Save command: Save As for a drawing without a file or whose file may not be written.
    bool DoFileSave();
    // Asked before a drawing or the program closes: copies the container's modified flag, then asks
    // whether to save. False when the user cancels or the save failed.
    bool SaveModified();

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    // Whether the drawing has changes that are not saved: what the windows' "*" shows.
    bool HasUnsavedChanges() const { return m_modified || m_container.IsModified(); }

    // ---- Names ---------------------------------------------------------------------------------

    const std::string& GetPathName() const { return m_pathName; }
    // Also titles the document with the file's name.
    // In the editor, the drawing's file is locked for as long as it is this document's, so that
    // another Potflow never opens it for writing too.
    void SetPathName(const std::string& path);
    // The drawing has no file any more (a recovered copy of one that was never saved).
    void ClearPathName();
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title);

    // ---- Views ---------------------------------------------------------------------------------

    void AddView(CPotflowView* view);
    // When the last view goes the template closes the document.
    void RemoveView(CPotflowView* view);
    const std::vector<CPotflowView*>& GetViews() const { return m_views; }
    CPotflowView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    // Redraws every view of the drawing.
    void UpdateAllViews();
    // Closes every window of the drawing without asking again (the caller has asked).
    void OnCloseDocument();

    void SetDocTemplate(CDocTemplate* docTemplate) { m_docTemplate = docTemplate; }
    CDocTemplate* GetDocTemplate() const { return m_docTemplate; }

    CUMLEntityContainer& GetContainer() { return m_container; }
    const CUMLEntityContainer& GetContainer() const { return m_container; }

signals:
    // The title, the file or whether there are unsaved changes changed; the windows retitle
    // themselves.
    void TitleChanged();
    // The drawing was written to its file (or a copy of it) and has no unsaved changes.
    void Saved();

private:
    // The pickers of the drawing's boxes start in the folder of its file, or in the user's documents
    // while it has none.
    void UpdateFolder();

    CUMLEntityContainer m_container;
    bool m_modified = false;
    std::size_t m_cutTexts = 0;
    std::unique_ptr<QLockFile> m_lock;
    int m_lostLines = 0;
    std::unique_ptr<CHand> m_hand;
    std::string m_unreadHandLine;
    std::string m_handError;
    std::string m_pathName;
    std::string m_title;
    std::vector<CPotflowView*> m_views;
    CDocTemplate* m_docTemplate = nullptr;
};

} // namespace potflow
