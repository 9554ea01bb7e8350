#pragma once
// CInstanceChannel: one Potflow per user. The first start listens on a local socket; a later start
// hands the drawings of its command line to it and ends, so that a double click on a drawing in a
// file manager opens it in the running program instead of starting a second one that could
// overwrite the first one's changes.
//
// The socket lives in the user's runtime folder (private to the user) under a name that carries the
// user id, and only the user may connect. What arrives is never trusted beyond being a list of
// absolute file paths to open: a message that is too long, not terminated in time or not in the
// channel's form is dropped, and paths that are not absolute are left out.
//
// The message: the line "POTFLOW-OPEN 1", then each path in UTF-8 followed by a NUL byte, then one
// more NUL byte. The running program answers "OK" and a line feed once it has the whole message,
// or "NO" and a line feed before it drops one it refuses.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace potflow {

class CInstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Role {
        HandedOff, // a running Potflow took the drawings; this start ends
        Serving,   // this is the first Potflow; later starts reach it
        Alone,     // no channel could be made (or the running one did not answer): run on its own
    };

    // The largest message and the most paths a running program accepts.
    static constexpr qsizetype kMaxMessageBytes = 1 << 20;
    static constexpr int kMaxPaths = 4096;

    // An empty server name means the user's own (ServerName()).
    explicit CInstanceChannel(const QString& serverName = QString(), QObject* parent = nullptr);
    ~CInstanceChannel() override;

    // The socket of this user: "<runtime folder>/potflow-<user id>.socket".
    static QString ServerName();
    // The paths as the running program should get them: absolute, resolved against the folder of
    // this start.
    static QStringList AbsolutePaths(const QStringList& paths, const QString& workingFolder);

    // Hands the paths to a running Potflow, or, when none answers, becomes the one that later
    // starts reach. Two starts at the same moment take turns through a lock file.
    Role Start(const QStringList& absolutePaths);

    // The message for a list of paths.
    static QByteArray Message(const QStringList& absolutePaths);

    const QString& GetServerName() const { return m_serverName; }

signals:
    // A later start's drawings (possibly none: it was started without one).
    void filesArrived(const QStringList& absolutePaths);

private:
    bool SendTo(const QStringList& absolutePaths, bool& answered);
    bool Listen();
    void Accept();
    // Reads what has arrived on a connection; true once the message is complete.
    static bool Complete(const QByteArray& bytes, QStringList& paths, bool& broken);

    QString m_serverName;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace potflow
