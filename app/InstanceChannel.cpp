#include "app/InstanceChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace potflow {

namespace {

const QByteArray kHeader = "POTFLOW-OPEN 2\n";
const QByteArray kAnswer = "OK\n";
const QByteArray kRefusal = "NO\n";
const QByteArray kConfirmation = "GO\n";
// How long a start waits for the running program, and how long the running program gives a start
// to say everything.
constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 10000;
constexpr int kMessageMs = 5000;

// Whether the other end of a connected local socket runs as this user (and, when `pid` is not 0,
// is that process).
bool PeerIsThisUser(qintptr descriptor, long long pid = 0)
{
    if (descriptor < 0) return false;
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return false;
    return peer.uid == getuid() && (pid == 0 || peer.pid == pid);
}

// The display this start shows on, as part of a file name: ":0" gives "x0", "wayland-0" stays.
QString SessionName()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    QString kind = "wayland";
    if (display.isEmpty() || qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("xcb")) {
        display = qEnvironmentVariable("DISPLAY");
        kind = "x";
    }
    if (display.isEmpty()) return "nodisplay";
    QString safe;
    for (const QChar c : display)
        safe += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') ? c : QChar(u'_');
    return kind + "-" + safe;
}

} // namespace

CInstanceChannel::CInstanceChannel(const QString& serverName, QObject* parent)
    : QObject(parent), m_serverName(serverName.isEmpty() ? ServerName() : serverName)
{
}

CInstanceChannel::~CInstanceChannel() = default;

bool CInstanceChannel::IsPrivateFolder(const QString& folder, bool make)
{
    if (folder.isEmpty()) return false;
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        if (!make || errno != ENOENT || ::mkdir(name.constData(), 0700) != 0) return false;
        if (::lstat(name.constData(), &info) != 0) return false;
    }
    // Somebody else's folder, or one others may enter or write into, is never taken over.
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

QString CInstanceChannel::ServerName()
{
    // The runtime folder is the session's own; without a usable one, a folder of the user's in
    // the temporary folder. Qt's answer is not taken on trust: it is checked here.
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!IsPrivateFolder(folder)) {
        folder = QDir::tempPath() + "/potflow-" + QString::number(getuid());
        if (!IsPrivateFolder(folder, true)) return QString();
    }
    return folder + "/potflow-" + SessionName() + ".socket";
}

QStringList CInstanceChannel::AbsolutePaths(const QStringList& paths, const QString& workingFolder)
{
    QStringList absolute;
    const QDir folder(workingFolder);
    for (const QString& path : paths) absolute << QDir::cleanPath(folder.absoluteFilePath(path));
    return absolute;
}

QByteArray CInstanceChannel::Message(const QStringList& absolutePaths)
{
    QByteArray message = kHeader;
    for (const QString& path : absolutePaths) {
        message += path.toUtf8();
        message += '\0';
    }
    message += '\0';
    return message;
}

CInstanceChannel::Role CInstanceChannel::Start(const QStringList& absolutePaths)
{
    m_notAnswered = false;
    if (m_serverName.isEmpty() || !IsPrivateFolder(QFileInfo(m_serverName).absolutePath())) return Role::Alone;
    // Two starts at once must not both find no server and both listen.
    QLockFile lock(m_serverName + ".lock");
    if (!lock.tryLock(kAnswerMs)) return Role::Alone;
    bool answered = false;
    if (SendTo(absolutePaths, answered)) {
        m_notAnswered = !answered;
        return answered ? Role::HandedOff : Role::Alone;
    }
    return Listen() ? Role::Serving : Role::Alone;
}

bool CInstanceChannel::ShowInHolder(const QString& absolutePath, long long pid)
{
    if (m_serverName.isEmpty() || pid <= 0 || !IsPrivateFolder(QFileInfo(m_serverName).absolutePath())) return false;
    bool answered = false;
    return SendTo({absolutePath}, answered, pid) && answered;
}

bool CInstanceChannel::SendTo(const QStringList& absolutePaths, bool& answered, long long pid)
{
    answered = false;
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kConnectMs)) {
        // A running program that is merely slow keeps its socket; only a dead one's is taken over.
        return socket.error() == QLocalSocket::SocketTimeoutError;
    }
    // Paths go only to a program of this user: the socket's folder is private, but a listener of
    // another user is never told anything all the same.
    if (!PeerIsThisUser(socket.socketDescriptor(), pid)) {
        socket.abort();
        return true;
    }
    socket.write(Message(absolutePaths));
    QByteArray reply;
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kAnswerMs)) {
    }
    while (!reply.contains('\n') && reply.size() < 16 && socket.waitForReadyRead(kAnswerMs)) reply += socket.read(16);
    answered = reply.startsWith(kAnswer);
    if (answered) {
        socket.write(kConfirmation);
        socket.waitForBytesWritten(kAnswerMs);
    }
    socket.disconnectFromServer();
    return true;
}

bool CInstanceChannel::Listen()
{
    // A socket file left by a program that ended without closing it would refuse the name.
    QLocalServer::removeServer(m_serverName);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &CInstanceChannel::Accept);
    return true;
}

void CInstanceChannel::Accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Only a start of this user, and only a few at once: a flood of connections costs nothing.
        if (m_connections >= kMaxConnections || !PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connections;
        connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->setReadBufferSize(64 * 1024);
        // A start that does not finish its message in time is dropped.
        QTimer::singleShot(kMessageMs + kAnswerMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        auto buffer = std::make_shared<QByteArray>();
        auto accepted = std::make_shared<QStringList>();
        auto answered = std::make_shared<bool>(false);
        auto usable = std::make_shared<bool>(false);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer, accepted, answered, usable] {
            if (*answered) {
                // Waiting for the start to confirm; only then are the drawings opened.
                *buffer += socket->read(16);
                if (!buffer->startsWith(kConfirmation)) {
                    if (buffer->size() >= kConfirmation.size()) socket->abort();
                    return;
                }
                socket->disconnectFromServer();
                const QStringList paths = *accepted;
                // A message whose every path was left out opens nothing.
                if (*usable)
                    // Opened after the answer, so the other start ends even while a message box is up here.
                    QMetaObject::invokeMethod(this, [this, paths] { emit filesArrived(paths); }, Qt::QueuedConnection);
                return;
            }
            *buffer += socket->read(kMaxMessageBytes + 1 - buffer->size());
            QStringList paths;
            int entries = 0;
            bool broken = buffer->size() > kMaxMessageBytes;
            const bool complete = !broken && Complete(*buffer, paths, entries, broken);
            if (broken) {
                // Said at once, so that the other start does not wait for an answer.
                socket->write(kRefusal);
                socket->flush();
                socket->abort();
                return;
            }
            if (!complete) return;
            *accepted = paths;
            *usable = entries == 0 || !paths.isEmpty();
            *answered = true;
            buffer->clear();
            socket->write(kAnswer);
            socket->flush();
        });
    }
}

bool CInstanceChannel::Complete(const QByteArray& bytes, QStringList& paths, int& entries, bool& broken)
{
    broken = false;
    paths.clear();
    entries = 0;
    if (!bytes.startsWith(kHeader)) {
        broken = !kHeader.startsWith(bytes);
        return false;
    }
    qsizetype at = kHeader.size();
    while (at < bytes.size()) {
        const qsizetype end = bytes.indexOf('\0', at);
        if (end < 0) return false;
        if (end == at) return true; // the empty entry ends the list
        const QString path = QString::fromUtf8(bytes.constData() + at, end - at);
        ++entries;
        if (QDir::isAbsolutePath(path)) paths << QDir::cleanPath(path);
        if (paths.size() > kMaxPaths) {
            broken = true;
            return false;
        }
        at = end + 1;
    }
    return false;
}

} // namespace potflow
