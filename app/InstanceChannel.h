#pragma once
// CInstanceChannel: one Potflow per desktop session. The first start listens on a local socket; a
// later start on the same display hands the drawings of its command line to it and ends, so that a
// double click on a drawing in a file manager opens it in the running program instead of starting
// a second one that could overwrite the first one's changes. A start on another display (or with
// another runtime folder) has a channel of its own.
//
// The socket lives only in a folder that belongs to the user and that nobody else may enter (mode
// 0700): the runtime folder when it is such a folder, else "potflow-<user id>" in the temporary
// folder, made so and checked; a folder that belongs to someone else, or is open to others, or is a
// link, is never used, and the program then runs on its own. Each side checks that the other runs
// as the same user (the socket's peer credentials) before it sends or takes a path. The running
// program serves a few connections at once and refuses messages above kMaxMessageBytes. What
// arrives is never trusted beyond being a list of absolute file paths to open: a message that is
// too long, not terminated in time or not in the channel's form is dropped, paths that are not
// absolute are left out, and a message whose paths are all left out opens nothing.
//
// The message: the line "POTFLOW-OPEN 2", then each path in UTF-8 followed by a NUL byte, then one
// more NUL byte. The running program answers "OK" and a line feed once it has the whole message,
// or "NO" and a line feed before it drops one it refuses. The later start confirms an "OK" with
// "GO" and a line feed, and only then does the running program open the drawings: a start that
// gave up waiting for the answer (and opens the drawings itself) is never followed by the running
// program opening them too once it recovers.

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
    // The connections served at once; more are closed as they come.
    static constexpr int kMaxConnections = 8;

    // An empty server name means the user's own (ServerName()).
    explicit CInstanceChannel(const QString& serverName = QString(), QObject* parent = nullptr);
    ~CInstanceChannel() override;

    // The socket of this desktop session: "<private folder>/potflow-<display>.socket", or "" when no
    // private folder can be had (see above).
    static QString ServerName();
    // Whether the folder is the user's own and closed to others (a real folder, not a link);
    // `make` creates it so when it is missing.
    static bool IsPrivateFolder(const QString& folder, bool make = false);
    // The paths as the running program should get them: absolute, resolved against the folder of
    // this start.
    static QStringList AbsolutePaths(const QStringList& paths, const QString& workingFolder);

    // Hands the paths to a running Potflow, or, when none answers, becomes the one that later
    // starts reach. Two starts at the same moment take turns through a lock file.
    Role Start(const QStringList& absolutePaths);

    // The message for a list of paths.
    static QByteArray Message(const QStringList& absolutePaths);

    // Asks the program listening on this channel, when it is the process `pid` (the one that holds
    // a drawing's lock), to show the drawing: the message of a later start with that one path, for
    // which the program that has the drawing open brings its tab and window to the front. False when
    // no program of this user listens, another process does, or it did not answer.
    bool ShowInHolder(const QString& absolutePath, long long pid);

    const QString& GetServerName() const { return m_serverName; }
    // After Start: the running program was reached but did not answer in time, so this start
    // opens the drawings itself (the running one never does without the start's confirmation).
    bool NotAnswered() const { return m_notAnswered; }

signals:
    // A later start's drawings (possibly none: it was started without one).
    void filesArrived(const QStringList& absolutePaths);

private:
    // `pid`, when not 0, is the only process the paths may go to.
    bool SendTo(const QStringList& absolutePaths, bool& answered, long long pid = 0);
    bool Listen();
    void Accept();
    // Reads what has arrived on a connection; true once the message is complete. `entries` counts
    // the paths it held, usable or not.
    static bool Complete(const QByteArray& bytes, QStringList& paths, int& entries, bool& broken);

    QString m_serverName;
    std::unique_ptr<QLocalServer> m_server;
    int m_connections = 0;
    bool m_notAnswered = false;
};

} // namespace potflow
