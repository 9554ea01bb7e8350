/*
 * Writes copies of changed drawings into a folder that belongs to this run, and picks up the
 * copies that dead runs left in theirs. Start has to succeed first: m_lock doubles as the switch
 * without which AutosaveNow does nothing and Open leaves a copy where it is. The timer drives
 * AutosaveNow, which hands changed documents to Write, while m_copies maps a document to its files
 * and the bytes last written. OfferRecovery passes the result of FindRecovered to the dialog and
 * answers its signals with Open or Discard.
 */
#include "app/RecoveryManager.h"

#include "app/DocTemplate.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/RecoveryDlg.h"
#include "qt/QtText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <algorithm>

namespace potflow {

namespace {

const char kSection[] = "Recovery";
const char kMinutesName[] = "AutosaveMinutes";
const char kLockName[] = "running.lock";
// The notes beside a copy are a few lines; anything larger is not read.
constexpr qint64 kMaxMetadataBytes = 64 * 1024;

QString Pfl(const QString& base) { return base + ".pfl"; }
QString Json(const QString& base) { return base + ".json"; }

} // namespace

CRecoveryManager::CRecoveryManager(CPotflowApp& app, const QString& folder, QObject* parent)
    : QObject(parent), m_app(app), m_folder(folder)
{
    connect(&m_timer, &QTimer::timeout, this, &CRecoveryManager::AutosaveNow);
}

CRecoveryManager::~CRecoveryManager()
{
    // An orderly end: whatever copies are left were of drawings the user chose not to save.
    for (const Copy& copy : std::as_const(m_copies)) RemoveCopy(copy.base);
    m_copies.clear();
    // The lock is held until the copies are gone, so another run's FindRecovered skips this folder
    // meanwhile. Unlocking deletes the lock file, and rmdir comes last because it removes empty
    // folders only.
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
        QDir().rmdir(m_runFolder);
    }
}

bool CRecoveryManager::Start()
{
    if (m_lock) return true;
    // One folder per run, named so that runs sort by their start.
    const QString name = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-hhmmss-zzz") + "-" +
                         QString::number(QCoreApplication::applicationPid());
    // UTC keeps the names in order across daylight-saving changes, and the process id tells apart
    // two runs started in the same millisecond.
    const QString runFolder = QDir(m_folder).filePath(name);
    if (!QDir().mkpath(runFolder)) return false;
    // The copies hold the user's unsaved work, hence access for the owner alone; the execute
    // permission is what allows entering a directory.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto lock = std::make_unique<QLockFile>(QDir(runFolder).filePath(kLockName));
    if (!lock->tryLock(0)) return false;
    m_lock = std::move(lock);
    m_runFolder = runFolder;

    int minutes = m_app.GetProfile().GetInt(kSection, kMinutesName, kDefaultMinutes);
    // The upper bound of a day gives 1440 * 60 * 1000 = 86,400,000 ms, which fits an int. The
    // default of 2 gives 120,000 ms; a setting of 0 or less does not start the timer.
    minutes = std::clamp(minutes, 0, 24 * 60);
    if (minutes > 0) SetInterval(minutes * 60 * 1000);
    return true;
}

void CRecoveryManager::SetInterval(int milliseconds)
{
    m_timer.setInterval(milliseconds);
    // Without a run folder there is nowhere to write, so before Start the interval is just stored.
    if (m_lock) m_timer.start();
}

void CRecoveryManager::Watch(CPotflowDoc* doc)
{
    // AutosaveNow calls this on each pass; without the check the signals would be connected again
    // every time.
    if (m_watched.contains(doc)) return;
    m_watched.insert(doc, true);
    // Saved or closed, a drawing needs no copy any more.
    connect(doc, &CPotflowDoc::Saved, this, [this, doc] { Remove(doc); });
    // When destroyed arrives the document part is already gone, so the pointer serves as a key and
    // is not followed. Forgetting it lets a later document at the same address be watched.
    connect(doc, &QObject::destroyed, this, [this, doc] {
        Remove(doc);
        m_watched.remove(doc);
    });
}

void CRecoveryManager::Remove(const CPotflowDoc* doc)
{
    auto it = m_copies.find(doc);
    if (it == m_copies.end()) return;
    RemoveCopy(it->base);
    m_copies.erase(it);
}

void CRecoveryManager::AutosaveNow()
{
    if (!m_lock) return;
    std::vector<CPotflowDoc*> docs;
    m_app.CollectDrawingDocuments(docs);
    for (CPotflowDoc* doc : docs) {
        Watch(doc);
        if (!doc->HasUnsavedChanges()) {
            Remove(doc);
            continue;
        }
        // A document keeps its base name while it has a copy, so later passes overwrite the same
        // files. Numbers are not reused within a run.
        auto it = m_copies.find(doc);
        if (it == m_copies.end())
            it = m_copies.insert(doc, Copy{QDir(m_runFolder).filePath(QString::number(m_nextNumber++)), {}});
        Write(doc, *it);
    }
}

bool CRecoveryManager::Write(CPotflowDoc* doc, Copy& copy)
{
    const std::string bytes = doc->GetFileBytes();
    // The check that follows also asks whether the file exists, so a copy deleted from outside is
    // written anew.
    const QByteArray now(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Nothing changed since the last copy: the copy on disk says it all.
    if (now == copy.bytes && QFileInfo::exists(Pfl(copy.base))) return true;

    // The drawing goes first and its notes second: if the run dies in between, FindRecovered can
    // still list the copy. copy.bytes is set after both succeed, so content whose write failed
    // still counts as changed on the next pass.
    std::string reason;
    if (!CPotflowDoc::WriteFileSafely(ToStdString(Pfl(copy.base)), bytes, reason)) return false;
    QJsonObject about;
    about["path"] = ToQString(doc->GetPathName());
    about["title"] = ToQString(doc->GetTitle());
    about["written"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    const QByteArray json = QJsonDocument(about).toJson();
    if (!CPotflowDoc::WriteFileSafely(ToStdString(Json(copy.base)), json.toStdString(), reason)) return false;
    copy.bytes = now;
    return true;
}

QString CRecoveryManager::CopyOf(const CPotflowDoc* doc) const
{
    auto it = m_copies.find(doc);
    return it == m_copies.end() ? QString() : Pfl(it->base);
}

void CRecoveryManager::RemoveCopy(const QString& base)
{
    QFile::remove(Pfl(base));
    QFile::remove(Json(base));
}

void CRecoveryManager::RemoveIfEmpty(const QString& runFolder)
{
    const QDir dir(runFolder);
    const QStringList left = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (left.isEmpty() || left == QStringList(kLockName)) {
        QFile::remove(dir.filePath(kLockName));
        QDir().rmdir(runFolder);
    }
}

// Also tidies up on the way: the folder of a dead run without copies is removed.
std::vector<CRecoveryManager::Recovered> CRecoveryManager::FindRecovered() const
{
    std::vector<Recovered> found;
    const QDir folder(m_folder);
    for (const QString& run : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString runFolder = folder.filePath(run);
        if (runFolder == m_runFolder) continue;
        // A run that still goes holds its lock; only a dead run's lock can be taken (its age
        // alone never makes it stale).
        QLockFile lock(QDir(runFolder).filePath(kLockName));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) continue;
        const QDir dir(runFolder);
        for (const QString& name : dir.entryList({"*.pfl"}, QDir::Files, QDir::Name)) {
            Recovered recovered;
            recovered.copyPath = dir.filePath(name);
            // Cutting the four characters of ".pfl" gives the base name shared with the notes:
            // "3.pfl" becomes "3".
            const QString base = recovered.copyPath.chopped(4);
            recovered.written = QFileInfo(recovered.copyPath).lastModified();
            QFile about(Json(base));
            // Missing, oversized or malformed notes do not drop the copy: the file's own time and
            // the title fallback below stand in.
            if (about.size() <= kMaxMetadataBytes && about.open(QIODevice::ReadOnly)) {
                const QJsonObject json = QJsonDocument::fromJson(about.readAll()).object();
                recovered.originalPath = json.value("path").toString();
                recovered.title = json.value("title").toString();
                const QDateTime written = QDateTime::fromString(json.value("written").toString(), Qt::ISODateWithMs);
                if (written.isValid()) recovered.written = written;
            }
            // A relative path would depend on the working directory of this run, so the drawing is
            // treated as never saved.
            if (!recovered.originalPath.isEmpty() && !QDir::isAbsolutePath(recovered.originalPath))
                recovered.originalPath.clear();
            if (recovered.title.isEmpty())
                recovered.title = recovered.originalPath.isEmpty() ? QString("Untitled")
                                                                   : QFileInfo(recovered.originalPath).fileName();
            found.push_back(recovered);
        }
        lock.unlock();
        RemoveIfEmpty(runFolder);
    }
    // Stable, so copies with equal times stay in the order of folder and file name.
    std::stable_sort(found.begin(), found.end(),
                     [](const Recovered& a, const Recovered& b) { return a.written < b.written; });
    return found;
}

CPotflowDoc* CRecoveryManager::Open(const Recovered& recovered)
{
    CPotflowDoc* doc = m_app.GetDocTemplate().OpenRecoveredFile(ToStdString(recovered.copyPath),
                                                                ToStdString(recovered.originalPath));
    if (!doc) return nullptr;
    if (!m_lock) return doc; // without a run folder of its own the old copy stays until a save
    // The copy becomes this run's, so that a crash before the next autosave still keeps it.
    Watch(doc);
    const QString oldBase = recovered.copyPath.chopped(4);
    Copy copy{QDir(m_runFolder).filePath(QString::number(m_nextNumber++)), {}};
    // copy.bytes is still empty here, so the Write after a successful rename does not take the
    // content for unchanged and puts the notes under the new name. If the rename fails, a fresh
    // copy is written instead; when that fails too, the old notes are kept.
    const bool moved = QFile::rename(recovered.copyPath, Pfl(copy.base));
    if (moved || Write(doc, copy)) {
        auto it = m_copies.insert(doc, copy);
        // Its notes name the drawing as this run knows it.
        if (moved) Write(doc, *it);
        RemoveCopy(oldBase);
        RemoveIfEmpty(QFileInfo(recovered.copyPath).absolutePath());
    }
    return doc;
}

void CRecoveryManager::Discard(const Recovered& recovered)
{
    RemoveCopy(recovered.copyPath.chopped(4));
    RemoveIfEmpty(QFileInfo(recovered.copyPath).absolutePath());
}

void CRecoveryManager::OfferRecovery()
{
    const std::vector<Recovered> found = FindRecovered();
    if (found.empty()) return;
    CRecoveryDlg dialog(found, m_app.GetMainFrame());
    // A null result from Open keeps the row. Capturing the local dialog by reference works because
    // exec blocks until it closes, and its connections end with it.
    connect(&dialog, &CRecoveryDlg::openRequested, this,
            [this, &dialog](int index) { dialog.SetDone(index, Open(dialog.GetRecovered(index)) != nullptr); });
    connect(&dialog, &CRecoveryDlg::discardRequested, this, [this, &dialog](int index) {
        Discard(dialog.GetRecovered(index));
        dialog.SetDone(index, true);
    });
    dialog.exec();
}

} // namespace potflow
