#include "app/InstanceChannel.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

namespace potflow {

namespace {

const QByteArray kHeader = "POTFLOW-OPEN 1\n";
const QByteArray kAnswer = "OK\n";
const QByteArray kRefusal = "NO\n";
// How long a start waits for the running program, and how long the running program gives a start
// to say everything.
constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 10000;
constexpr int kMessageMs = 5000;

} // namespace

CInstanceChannel::CInstanceChannel(const QString& serverName, QObject* parent)
    : QObject(parent), m_serverName(serverName.isEmpty() ? ServerName() : serverName)
{
}

CInstanceChannel::~CInstanceChannel() = default;

QString CInstanceChannel::ServerName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + "/potflow-" + QString::number(getuid()) + ".socket";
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
    // Two starts at once must not both find no server and both listen.
    QLockFile lock(m_serverName + ".lock");
    if (!lock.tryLock(kAnswerMs)) return Role::Alone;
    bool answered = false;
    if (SendTo(absolutePaths, answered)) return answered ? Role::HandedOff : Role::Alone;
    return Listen() ? Role::Serving : Role::Alone;
}

bool CInstanceChannel::SendTo(const QStringList& absolutePaths, bool& answered)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kConnectMs)) {
        // A running program that is merely slow keeps its socket; only a dead one's is taken over.
        return socket.error() == QLocalSocket::SocketTimeoutError;
    }
    socket.write(Message(absolutePaths));
    QByteArray reply;
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kAnswerMs)) {
    }
    while (!reply.contains('\n') && socket.waitForReadyRead(kAnswerMs)) reply += socket.readAll();
    reply += socket.readAll();
    answered = reply.startsWith(kAnswer);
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
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A start that does not finish its message in time is dropped.
        QTimer::singleShot(kMessageMs, socket, [socket] { socket->abort(); });
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            QStringList paths;
            bool broken = buffer->size() > kMaxMessageBytes;
            const bool complete = !broken && Complete(*buffer, paths, broken);
            if (broken) {
                // Said at once, so that the other start does not wait for an answer.
                socket->write(kRefusal);
                socket->flush();
                socket->abort();
                return;
            }
            if (!complete) return;
            socket->write(kAnswer);
            socket->flush();
            socket->disconnectFromServer();
            // Opened after the answer, so the other start ends even while a message box is up here.
            QMetaObject::invokeMethod(this, [this, paths] { emit filesArrived(paths); }, Qt::QueuedConnection);
        });
    }
}

bool CInstanceChannel::Complete(const QByteArray& bytes, QStringList& paths, bool& broken)
{
    broken = false;
    paths.clear();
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
