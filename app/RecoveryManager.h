#pragma once
// CRecoveryManager: work is never lost to a crash. Every few minutes (two by default, the setting
// "Recovery/AutosaveMinutes"; 0 turns it off) each open drawing with unsaved changes is written to
// the recovery folder through the same safe save as a normal save; a normal save, or closing the
// drawing, removes its copy. When the program ends normally nothing is left.
//
// The recovery folder holds one folder per run of the program, locked for as long as that run
// lives. A run whose lock is stale (the program crashed or was killed) left its copies behind: the
// next start lists them with the time they were written, and the user opens or discards each. A
// run that is still going (another Potflow of the same user) keeps its copies to itself.
//
// Each copy is "<n>.pfl" with "<n>.json" beside it naming the drawing's file (none for a drawing
// never saved), its title and when the copy was written.

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class QLockFile;

namespace potflow {

class CPotflowApp;
class CPotflowDoc;

class CRecoveryManager : public QObject {
    Q_OBJECT
public:
    // A copy a crashed run left.
    struct Recovered {
        QString copyPath;      // the drawing's bytes
        QString originalPath;  // its file; empty for a drawing that was never saved
        QString title;         // its title in that run
        QDateTime written;     // when the copy was written
    };

    static constexpr int kDefaultMinutes = 2;

    // Watches the drawings of the application; `folder` is the recovery folder (made when needed).
    CRecoveryManager(CPotflowApp& app, const QString& folder, QObject* parent = nullptr);
    ~CRecoveryManager() override;

    // Takes this run's folder and starts the timer at the interval of the setting. False when the
    // folder cannot be made; then nothing is autosaved.
    bool Start();
    void SetInterval(int milliseconds);
    int GetInterval() const { return m_timer.interval(); }
    bool IsActive() const { return m_timer.isActive(); }

    // Writes a copy of every drawing with unsaved changes (and removes those of drawings that have
    // none any more). The timer calls it.
    void AutosaveNow();
    // The copy of an open drawing, empty when it has none.
    QString CopyOf(const CPotflowDoc* doc) const;

    // The copies of runs that ended without removing them, oldest first.
    std::vector<Recovered> FindRecovered() const;
    // Opens a recovered drawing in a tab of its own, with unsaved changes and the name of its file,
    // and makes the copy this run's own; null when it cannot be read (the copy stays).
    CPotflowDoc* Open(const Recovered& recovered);
    // Removes a copy for good.
    void Discard(const Recovered& recovered);
    // Lists the copies of crashed runs in the recovery dialog, when there are any; each is opened
    // or discarded as the user says, and those the user leaves are offered again at the next start.
    void OfferRecovery();

private:
    struct Copy {
        QString base;      // "<folder>/<n>" without the ending
        QByteArray bytes;  // what was written last
    };
    void Watch(CPotflowDoc* doc);
    void Remove(const CPotflowDoc* doc);
    bool Write(CPotflowDoc* doc, Copy& copy);
    static void RemoveCopy(const QString& base);
    // Removes a crashed run's folder once nothing is left in it but its lock.
    static void RemoveIfEmpty(const QString& runFolder);

    CPotflowApp& m_app;
    QString m_folder;
    QString m_runFolder;
    std::unique_ptr<QLockFile> m_lock;
    QTimer m_timer;
    int m_nextNumber = 1;
    QHash<const CPotflowDoc*, Copy> m_copies;
    QHash<const CPotflowDoc*, bool> m_watched;
};

} // namespace potflow
