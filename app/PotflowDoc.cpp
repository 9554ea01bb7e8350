#include "app/PotflowDoc.h"

#include "app/DocTemplate.h"
#include "app/DrawingFile.h"
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/PotflowApp.h"
#include "app/PotflowView.h"
#include "app/RecentFileList.h"
#include "domain/EntityFactory.h"
#include "hands/Hand.h"
#include "hands/SiteFormat.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "qt/QtText.h"
#include "share/HandRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <iostream>

namespace potflow {

namespace {

const char kCaption[] = "Potflow";
// The folder a drawing was last saved to, kept between runs.
const QString kSaveFolderName = QStringLiteral("Save");

std::string NativePath(const std::string& path) { return ToStdString(QDir::toNativeSeparators(ToQString(path))); }

// A path as a message box shows it: a very long one (another start may send any) keeps its
// beginning and its end, the file's name, around an ellipsis.
std::string BoxPath(const std::string& path)
{
    const QString native = QDir::toNativeSeparators(ToQString(path));
    constexpr int kHead = 60, kTail = 80;
    if (native.size() <= kHead + kTail + 1) return ToStdString(native);
    return ToStdString(native.left(kHead) + QChar(0x2026) + native.right(kTail));
}

} // namespace

CPotflowDoc::CPotflowDoc(CDiagramClipboardHandler* clipboardHandler, QObject* parent) : QObject(parent)
{
    // A handler passed in wins over the application's shared one. With neither, the container is
    // given none.
    if (!clipboardHandler && CPotflowApp::Instance()) clipboardHandler = &CPotflowApp::Instance()->m_clipboardHandler;
    if (clipboardHandler) m_container.SetClipboardHandler(clipboardHandler);
    // Every change, and every save, shows at once in the titles of the drawing's windows.
    m_container.SetModifiedObserver([this](bool) { emit TitleChanged(); });
    UpdateFolder();
}

// The container empties itself on its way out; nobody is to be told of that.
CPotflowDoc::~CPotflowDoc() { m_container.SetModifiedObserver(nullptr); }

std::string CPotflowDoc::LockPathOf(const std::string& path)
{
    const QFileInfo info(ToQString(path));
    return ToStdString(info.absolutePath() + "/." + info.fileName() + ".lock");
}

bool CPotflowDoc::IsOpenElsewhere(const std::string& path, long long* pid)
{
    // A lock left by a program that ended without removing it (a crash) is not a program's.
    QLockFile lock(ToQString(LockPathOf(path)));
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    if (lock.error() != QLockFile::LockFailedError) return false;
    qint64 holder = 0;
    QString host, application;
    if (!lock.getLockInfo(&holder, &host, &application)) return false;
    if (pid) *pid = holder;
    return true;
}

// Sets the document's own flag and leaves the container's alone. The signal is sent only when the
// value changes.
void CPotflowDoc::SetModifiedFlag(bool modified)
{
    if (modified == m_modified) return;
    m_modified = modified;
    emit TitleChanged();
}

bool CPotflowDoc::OnNewDocument()
{
    m_pathName.clear();
    UpdateFolder();
    SetModifiedFlag(false);
    m_container.RemoveAll();
    m_container.ClearUndo();
    m_container.SetModified(false);
    m_hand.reset();
    m_unreadHandLine.clear();
    m_handError.clear();
    return true;
}

void CPotflowDoc::SetHand(const CHand& hand)
{
    m_hand = std::make_unique<CHand>(hand);
    m_unreadHandLine.clear();
    m_handError.clear();
}

bool CPotflowDoc::OnOpenDocument(const std::string& path)
{
    QFile file(ToQString(path));
    QString reason;
    QByteArray bytes;
    if (QFileInfo(file.fileName()).isDir()) {
        reason = "It is a folder, not a file.";
    } else if (const std::string why = CDrawingFile::WhyNotReadable(path); !why.empty()) {
        reason = ToQString(why);
        reason[0] = reason[0].toUpper();
        reason += ".";
    } else if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
    } else {
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) reason = file.errorString();
    }
    if (!reason.isEmpty()) {
        Shell().MessageBox("The drawing\n" + BoxPath(path) + "\ncould not be opened.\n\n" + ToStdString(reason),
                           kCaption, MessageIcon::Error, MessageButtons::Ok);
        return false;
    }

    std::string error;
    int skipped = 0;
    if (!LoadBytes(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), path, error, skipped)) {
        // Nothing is opened, so a later save cannot replace a file that was never a drawing. A drawing
        // is UTF-16 and holds NULs from its first character: a file of plain text not named as a
        // drawing is a hand history the readers could not take, and is refused as one.
        const bool text = !bytes.isEmpty() && !bytes.left(64 * 1024).contains('\0') &&
                          !ToQString(path).endsWith(QStringLiteral(".pfl"), Qt::CaseInsensitive);
        Shell().MessageBox(BoxPath(path) + (text ? " is not a hand history Potflow can read (" +
                                                       CSiteFormat::ReadableList() + ")."
                                                 : std::string(" is not a Potflow drawing")),
                           kCaption, MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    if (skipped > 0) {
        const std::string note = SkippedLinesText(path, skipped, m_lostLines);
        std::cerr << "Potflow: " << note << std::endl;
        CMainFrame::ShowInOutput(note);
    }
    if (!m_handError.empty()) {
        const std::string note = NativePath(path) + ": the hand the drawing was made from could not be read (" +
                                 m_handError + "); the drawing opens without it";
        std::cerr << "Potflow: " << note << std::endl;
        CMainFrame::ShowInOutput(note);
    }
    if (m_lostLines > 0)
        // Said in a box, not only in the Output pane: saving over the file would lose those lines for good.
        Shell().MessageBox("The drawing\n" + BoxPath(path) + "\nis damaged: " + std::to_string(m_lostLines) +
                               (m_lostLines == 1 ? " line could not be read and is" : " lines could not be read and are") +
                               " missing from the drawing.\n\nSave it under another "
                               "name to keep the damaged file as it is.",
                           kCaption, MessageIcon::Warning, MessageButtons::Ok);
    SetPathName(path);
    SetModifiedFlag(false);
    if (m_cutTexts > 0)
        Shell().MessageBox(CDrawingFile::CutTextsWarning(path, m_cutTexts), kCaption, MessageIcon::Warning,
                           MessageButtons::Ok);
    return true;
}

// An empty file passes as an empty drawing. Otherwise at least one line must be recognised: a text
// of 40 foreign lines gives drawingLines 0 and is refused, while 1 good line among them opens with
// 39 skipped. Load has already replaced the old content by then, so a false result does not bring
// it back.
bool CPotflowDoc::LoadBytes(const std::string& bytes, const std::string& path, std::string& error, int& skipped)
{
    CMemoryInputArchive archive(bytes);
    const SLoadResult result = Load(archive);
    skipped = result.skippedLines;
    if (!bytes.empty() && result.drawingLines == 0) {
        error = NativePath(path) + " is not a Potflow drawing";
        return false;
    }
    return true;
}

std::string CPotflowDoc::SkippedLinesText(const std::string& path, int skipped, int lost)
{
    std::string text = NativePath(path) + ": " + std::to_string(skipped) +
                       (skipped == 1 ? " line that is not part of a drawing was skipped"
                                     : " lines that are not part of a drawing were skipped");
    if (lost > 0)
        text += lost == skipped ? (skipped == 1 ? "; it could not be read, the file is damaged"
                                                : "; they could not be read, the file is damaged")
                                : "; " + std::to_string(lost) + " of them could not be read, the file is damaged";
    return text;
}

CPotflowDoc::SLoadResult CPotflowDoc::Load(CInputArchive& archive)
{
    m_cutTexts = 0;
    m_hand.reset();
    m_unreadHandLine.clear();
    m_handError.clear();
    bool handLine = false;
    const CUMLEntityContainer::SReadCounts counts = m_container.ReadDocument(archive, [&](std::string& line) {
        // A NUL character is no part of any text (it comes of a damaged file), and the painter draws
        // it in whichever fallback font it happens to have loaded: the same drawing would print
        // differently from one export to the next. It is left out.
        if (line.find('\0') != std::string::npos) line.erase(std::remove(line.begin(), line.end(), '\0'), line.end());
        // The drawing's hand is the document's, not an entity: the container never sees its line.
        // A second hand line is not the drawing's and is skipped as any unknown line.
        if (!handLine && CHandRecord::IsLine(line)) {
            handLine = true;
            std::string error;
            if (std::optional<CHand> hand = CHandRecord::FromLine(line, error)) {
                m_hand = std::make_unique<CHand>(std::move(*hand));
            } else {
                m_handError = error;
                m_unreadHandLine = line;
            }
            line.clear();
            return;
        }
        if (line.size() > CDrawingFile::kMaxTextBytes) m_cutTexts += CutLongFields(line, CDrawingFile::kMaxTextBytes);
    });
    SLoadResult result;
    result.drawingLines = counts.drawingLines;
    result.skippedLines = counts.skippedLines;
    result.lostLines = static_cast<int>(archive.LostLines());
    result.skippedLines += result.lostLines;
    m_lostLines = result.lostLines;
    return result;
}

void CPotflowDoc::Store(COutputArchive& archive)
{
    m_container.WriteDocument(archive);
    // The hand goes last, so that a Potflow that knows no hand line reads the drawing as before
    // (skipping one line).
    if (m_hand)
        archive.WriteString(CHandRecord::Line(*m_hand) + "\r\n");
    else if (!m_unreadHandLine.empty())
        archive.WriteString(m_unreadHandLine + "\r\n");
}

std::string CPotflowDoc::GetFileBytes()
{
    const bool modified = m_container.IsModified();
    CMemoryOutputArchive archive;
    Store(archive);
    // Store clears the container's flag, but nothing was saved here. Without putting the flag
    // back, SaveModified would take unsaved changes for saved ones.
    m_container.SetModified(modified);
    return archive.Bytes();
}

// On success reason is empty and the result is true. QSaveFile collects the bytes in a temporary
// file and puts it in the place of the old one only at commit.
bool CPotflowDoc::WriteFileSafely(const std::string& path, const std::string& bytes, std::string& reason)
{
    // The old file stays untouched until every byte of the new one is on disk.
    QSaveFile file(ToQString(path));
    QString why;
    if (QFileInfo(file.fileName()).isDir()) {
        why = "There is a folder of that name.";
    } else if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
    } else {
        // Unbuffered, so a short write (a full disk) shows here: a buffered write reports every
        // byte as written and loses the rest on the way to the disk.
        qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        if (written != static_cast<qint64>(bytes.size())) {
            why = file.error() != QFileDevice::NoError ? file.errorString()
                                                       : QString("Not every byte could be written; the disk may be full.");
            file.cancelWriting();
        } else if (!file.commit()) {
            why = file.errorString();
        }
    }
    reason = ToStdString(why);
    // An empty why is the sign of success, so each failing branch has to fill it.
    return why.isEmpty();
}

bool CPotflowDoc::OnSaveDocument(const std::string& path)
{
    CMemoryOutputArchive archive;
    Store(archive); // clears the container's modified flag

    std::string reason;
    if (!WriteFileSafely(path, archive.Bytes(), reason)) {
        m_container.SetModified(true);
        SetModifiedFlag(true);
        CMainFrame::ShowInOutput("The drawing could not be saved to " + NativePath(path) + ": " + reason);
        Shell().MessageBox("The drawing could not be saved to\n" + BoxPath(path) + "\n\n" + reason +
                               "\n\nThe file on disk is unchanged.",
                           kCaption, MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    SetModifiedFlag(false);
    emit Saved();
    return true;
}

bool CPotflowDoc::DoSave(const std::string& path, bool replace)
{
    std::string target = path;
    if (target.empty()) {
        std::string initial = m_pathName;
        if (initial.empty()) {
            std::string name = m_title;
            if (m_docTemplate) name = m_docTemplate->WithDefaultExtension(name);
            // A new drawing is offered in the folder a drawing was last saved to, else Documents.
            CPotflowApp* app = CPotflowApp::Instance();
            QString folder = app ? app->GetRememberedFolder(kSaveFolderName) : QString();
            if (folder.isEmpty() || !QFileInfo(folder).isDir())
                folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            initial = folder.isEmpty() ? name : ToStdString(QDir(folder).filePath(ToQString(name)));
        }
        const CFileFilters filter = m_docTemplate ? m_docTemplate->GetFileFilter()
                                                  : CFileFilters{{"Potflow Files(*.pfl)", {"*.pfl"}}, {"All Files (*.*)", {"*.*"}}};
        std::string chosen;
        if (!Shell().PickSaveFile("Save As", initial, filter, chosen) || chosen.empty()) return false;
        target = m_docTemplate ? m_docTemplate->WithDefaultExtension(chosen) : chosen;
    }

    if (!OnSaveDocument(target)) return false;
    if (replace) SetPathName(target);
    if (CPotflowApp* app = CPotflowApp::Instance()) {
        app->GetRecentFiles().Add(target);
        app->RememberFolder(kSaveFolderName, QFileInfo(ToQString(target)).absolutePath());
    }
    return true;
}

bool CPotflowDoc::DoFileSave()
{
    if (m_pathName.empty()) return DoSave("");
    QFileInfo info(ToQString(m_pathName));
    // A file that exists but is write-protected leads to the Save As dialog. One that has since
    // been deleted does not exist, so it is written again at its old path.
    if (info.exists() && !info.isWritable()) return DoSave("");
    return DoSave(m_pathName);
}

// True means the caller may go on and drop the drawing. No gives true and Cancel gives false. Yes
// gives the result of the save, so cancelling the Save As dialog or a failed write also keeps the
// drawing open.
bool CPotflowDoc::SaveModified()
{
    // The container's observer only announces a title change and does not set m_modified, so the
    // container's state is copied here first.
    SetModifiedFlag(m_container.IsModified());
    if (!m_modified) return true;

    std::string name = m_pathName.empty() ? m_title : NativePath(m_pathName);
    int answer = Shell().MessageBox("Save changes to " + name + "?", kCaption, MessageIcon::Warning,
                                    MessageButtons::YesNoCancel);
    if (answer == IDYES) return DoFileSave();
    return answer == IDNO;
}

void CPotflowDoc::SetPathName(const std::string& path)
{
    QFileInfo info(ToQString(path));
    const std::string previous = m_pathName;
    m_pathName = ToStdString(info.absoluteFilePath());
    m_title = ToStdString(info.fileName());
    if (m_pathName != previous || !m_lock) {
        m_lock.reset();
        // Only the editor's drawings: an export on the command line writes no file of its own.
        if (CPotflowApp::Instance()) {
            auto lock = std::make_unique<QLockFile>(ToQString(LockPathOf(m_pathName)));
            lock->setStaleLockTime(0);
            // A folder that takes no lock, or a drawing another Potflow has, is opened without one.
            if (lock->tryLock(0)) m_lock = std::move(lock);
        }
    }
    UpdateFolder();
    emit TitleChanged();
}

void CPotflowDoc::ClearPathName()
{
    m_pathName.clear();
    m_lock.reset();
    UpdateFolder();
}

// Has to run after each change of m_pathName. A drawing at /data/hands/river.pfl gets /data/hands;
// one without a path gets the documents folder, or the home folder when that one is unknown or
// does not exist.
void CPotflowDoc::UpdateFolder()
{
    QString folder;
    if (!m_pathName.empty()) {
        folder = QFileInfo(ToQString(m_pathName)).absolutePath();
    } else {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    }
    m_container.SetFolder(ToStdString(folder));
}

void CPotflowDoc::SetTitle(const std::string& title)
{
    m_title = title;
    emit TitleChanged();
}

void CPotflowDoc::AddView(CPotflowView* view)
{
    // A view that is added twice is listed once, so a single RemoveView is enough to take it out.
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
    emit TitleChanged();
}

void CPotflowDoc::RemoveView(CPotflowView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return;
    m_views.erase(it);
    // With the last view gone, CloseDocument destroys this object, so no member may be used after
    // it and the signal below must not be reached.
    if (m_views.empty()) {
        if (m_docTemplate) m_docTemplate->CloseDocument(this); // deletes this document
        return;
    }
    emit TitleChanged();
}

void CPotflowDoc::UpdateAllViews()
{
    for (CPotflowView* view : m_views) view->RedrawEditor();
}

// The views close without a question about unsaved changes, so a caller that wants one has to run
// SaveModified first.
void CPotflowDoc::OnCloseDocument()
{
    // Closing the last window deletes the document, so work on a copy of the list.
    std::vector<CPotflowView*> views = m_views;
    for (CPotflowView* view : views) view->CloseFrameWithoutAsking();
}

} // namespace potflow
