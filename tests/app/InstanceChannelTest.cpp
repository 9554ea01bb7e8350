// One Potflow per user: a later start hands its drawings to the running one. In process for what
// the running program accepts, and through the real programs for a second start with a drawing.
#include "AppTestSupport.h"
#include "app/InstanceChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <chrono>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace potflow::test {
namespace {

using Role = CInstanceChannel::Role;

// Runs `work` on its own thread while this thread's event loop serves the channel.
template <class Work>
void WhileServing(Work work)
{
    std::atomic<bool> done = false;
    std::thread thread([&] {
        work();
        done = true;
    });
    for (int i = 0; i < 2000 && !done; ++i) QTest::qWait(5);
    thread.join();
    // The running side opens once it has read the start's confirmation.
    QTest::qWait(30);
}

// Bytes sent on a raw connection; what the running program answered.
QByteArray SendRaw(const QString& server, const QByteArray& bytes, bool confirm = true)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(2000)) return "no connection";
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
    QByteArray reply;
    // The answer is one line.
    while (!reply.contains('\n') && socket.waitForReadyRead(1000)) reply += socket.readAll();
    // An "OK" is confirmed, as a start does, unless the test plays a start that gave up.
    if (confirm && reply == "OK\n") {
        socket.write("GO\n");
        socket.waitForBytesWritten(2000);
        socket.waitForDisconnected(1000);
    }
    return reply;
}

class InstanceChannelTest : public ::testing::Test {
protected:
    QString Name() const { return m_dir.filePath("potflow-test.socket"); }
    QTemporaryDir m_dir;
};

TEST_F(InstanceChannelTest, ALaterStartHandsItsAbsolutePathsToTheFirst)
{
    CInstanceChannel first(Name());
    ASSERT_EQ(first.Start({}), Role::Serving);
    QSignalSpy arrived(&first, &CInstanceChannel::filesArrived);

    const QStringList paths =
        CInstanceChannel::AbsolutePaths({"hand.pfl", "../other/turn.pfl", "/abs/river.pfl"}, "/home/u/hands");
    EXPECT_EQ(paths, (QStringList{"/home/u/hands/hand.pfl", "/home/u/other/turn.pfl", "/abs/river.pfl"}));
    Role role = Role::Alone;
    WhileServing([&] {
        CInstanceChannel later(Name());
        role = later.Start(paths + QStringList{"/odd name/\u00e9\u00e8 \"q\".pfl"});
    });
    EXPECT_EQ(role, Role::HandedOff);
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(arrived[0][0].toStringList(), paths + QStringList{"/odd name/\u00e9\u00e8 \"q\".pfl"});

    // A start without drawings is handed over too (the running program opens a new drawing).
    WhileServing([&] { role = CInstanceChannel(Name()).Start({}); });
    EXPECT_EQ(role, Role::HandedOff);
    ASSERT_EQ(arrived.size(), 2);
    EXPECT_TRUE(arrived[1][0].toStringList().isEmpty());
}

TEST_F(InstanceChannelTest, WhatArrivesIsOnlyEverAListOfAbsolutePaths)
{
    CInstanceChannel first(Name());
    ASSERT_EQ(first.Start({}), Role::Serving);
    QSignalSpy arrived(&first, &CInstanceChannel::filesArrived);

    struct Case {
        const char* what;
        QByteArray bytes;
        bool accepted;
        QStringList paths;
    };
    const QByteArray header = "POTFLOW-OPEN 2\n";
    const Case cases[] = {
        {"not the channel's form", "GET / HTTP/1.0\r\n\r\n", false, {}},
        {"another version", "POTFLOW-OPEN 1\n/a.pfl\0\0", false, {}},
        {"relative paths are left out", header + QByteArray("a.pfl\0/b.pfl\0--help\0\0", 21), true, {"/b.pfl"}},
        {"paths are cleaned", header + QByteArray("/x/../y/./b.pfl\0\0", 17), true, {"/y/b.pfl"}},
        {"too many paths", header + QByteArray("/a\0", 3).repeated(CInstanceChannel::kMaxPaths + 1) + '\0', false, {}},
        {"too long", header + QByteArray(CInstanceChannel::kMaxMessageBytes + 10, 'x'), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrived.clear();
        QByteArray reply;
        WhileServing([&] { reply = SendRaw(Name(), c.bytes); });
        // A refused message is answered "NO" (unless the connection is cut while it is still sent).
        if (c.accepted) {
            EXPECT_EQ(reply, "OK\n");
        } else {
            EXPECT_TRUE(reply == "NO\n" || (reply.isEmpty() && c.bytes.size() > CInstanceChannel::kMaxMessageBytes))
                << reply.toStdString();
        }
        ASSERT_EQ(arrived.size(), c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(arrived[0][0].toStringList(), c.paths);
        }
    }
    // A message whose every path is left out opens nothing (not even a new drawing), and one the
    // start never confirms (it gave up waiting and opens the drawings itself) is never opened.
    arrived.clear();
    QByteArray reply;
    WhileServing([&] { reply = SendRaw(Name(), header + QByteArray("rel.pfl\0--x\0\0", 14)); });
    EXPECT_EQ(reply, "OK\n");
    WhileServing([&] { reply = SendRaw(Name(), header + QByteArray("/late.pfl\0\0", 12), false); });
    EXPECT_EQ(reply, "OK\n");
    QTest::qWait(50);
    EXPECT_EQ(arrived.size(), 0);

    // A flood of connections that say nothing: only a few are served, the rest closed at once.
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    int closed = 0;
    WhileServing([&] {
        for (int i = 0; i < CInstanceChannel::kMaxConnections + 6; ++i) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(Name());
            socket->waitForConnected(1000);
            flood.push_back(std::move(socket));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (auto& socket : flood)
            if (socket->state() != QLocalSocket::ConnectedState || socket->waitForDisconnected(50)) ++closed;
    });
    EXPECT_GE(closed, 6);
    flood.clear();
    QTest::qWait(50);

    // It still serves after all that.
    Role role = Role::Alone;
    WhileServing([&] { role = CInstanceChannel(Name()).Start({"/c.pfl"}); });
    EXPECT_EQ(role, Role::HandedOff);
}

TEST_F(InstanceChannelTest, TheSocketLivesOnlyInAFolderOfTheUsersOwnClosedToOthers)
{
    // A folder others may enter, and a link to a private folder, are not taken.
    const QString open = m_dir.filePath("open");
    ASSERT_TRUE(QDir().mkdir(open));
    QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadOther | QFileDevice::ExeOther);
    EXPECT_FALSE(CInstanceChannel::IsPrivateFolder(open));
    CInstanceChannel exposed(open + "/potflow.socket");
    EXPECT_EQ(exposed.Start({"/a.pfl"}), Role::Alone);
    EXPECT_FALSE(QFileInfo::exists(open + "/potflow.socket"));

    ASSERT_TRUE(QFile::link(m_dir.path(), m_dir.filePath("link")));
    EXPECT_FALSE(CInstanceChannel::IsPrivateFolder(m_dir.filePath("link")));
    // A missing one is made private.
    EXPECT_TRUE(CInstanceChannel::IsPrivateFolder(m_dir.filePath("made"), true));
    EXPECT_EQ(QFileInfo(m_dir.filePath("made")).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    // The name of a session's socket: in the private folder, by display.
    qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
    qputenv("DISPLAY", ":7");
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(CInstanceChannel::ServerName(), m_dir.path() + "/potflow-x-_7.socket");
    qputenv("XDG_RUNTIME_DIR", open.toUtf8());
    EXPECT_TRUE(CInstanceChannel::ServerName().startsWith(QDir::tempPath() + "/potflow-"));
    EXPECT_FALSE(CInstanceChannel::ServerName().startsWith(open));
}

TEST_F(InstanceChannelTest, AChannelLeftByAProgramThatDiedIsTakenOver)
{
    // A socket file with nobody listening, as a killed program leaves it.
    {
        QFile stale(Name());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    CInstanceChannel channel(Name());
    EXPECT_EQ(channel.Start({"/a.pfl"}), Role::Serving);
}

// A user that is not this one: "nobody", for a child process that gives up root.
constexpr uid_t kOtherUser = 65534;

// Runs `child` in a forked process as the other user while
// this thread's event loop serves; the child's exit code, or -1.
template <class Child>
int AsOtherUser(Child child)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0 || getuid() != kOtherUser) _exit(90);
        _exit(child());
    }
    if (pid < 0) return -1;
    int status = 0;
    for (int i = 0; i < 2000; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        QTest::qWait(5);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

sockaddr_un AddressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
    return address;
}

// The socket's peer credentials keep another user out both ways, even where the folder would let
// them in: the running program takes no path from another user's start, and a start tells another
// user's listener nothing.
TEST_F(InstanceChannelTest, AnotherUserIsRefusedBothWays)
{
    // Switching to a second user needs root. The suite's own runs (tools/test.sh, as root in CI)
    // must run it: only a developer's run as another user may leave it out, and says so.
    if (geteuid() != 0) {
        if (std::getenv("CI")) FAIL() << "CI runs the suite as user " << geteuid() << ", which cannot switch to a second user";
        GTEST_SKIP() << "a second user needs root to switch to (this test runs as user " << geteuid() << ")";
    }

    // The running program, its folder and socket opened to everybody after it started listening.
    CInstanceChannel first(Name());
    ASSERT_EQ(first.Start({}), Role::Serving);
    QSignalSpy arrived(&first, &CInstanceChannel::filesArrived);
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Name()).constData(), 0777), 0);
    const sockaddr_un address = AddressOf(Name());
    const QByteArray message = CInstanceChannel::Message({"/tmp/theirs.pfl"});
    // 0: connected, sent, and refused without an answer; 1: answered "OK"; 2: no connection.
    const int code = AsOtherUser([&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return 2;
        (void)!::write(fd, message.constData(), std::size_t(message.size()));
        char reply[16] = {};
        timeval wait{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        const ssize_t got = ::read(fd, reply, sizeof reply);
        if (got >= 2 && reply[0] == 'O' && reply[1] == 'K') {
            (void)!::write(fd, "GO\n", 3);
            return 1;
        }
        return 0;
    });
    EXPECT_EQ(code, 0) << "the other user's start was " << (code == 1 ? "answered" : "not connected");
    QTest::qWait(50);
    EXPECT_EQ(arrived.size(), 0);
    // This user's starts are still served (from a private folder again: a start checks it).
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0700), 0);
    Role role = Role::Alone;
    WhileServing([&] { role = CInstanceChannel(Name()).Start({"/mine.pfl"}); });
    EXPECT_EQ(role, Role::HandedOff);
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(arrived[0][0].toStringList(), QStringList{"/mine.pfl"});

    // A listener of the other user in this user's private folder (the socket made as root, the
    // listening done as the other user): a start sends it nothing and runs on its own.
    const QString theirs = m_dir.filePath("theirs.socket");
    const sockaddr_un theirAddress = AddressOf(theirs);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&theirAddress), sizeof theirAddress) != 0)
            _exit(91);
        // The peer credentials are the listening process's as it starts to listen.
        if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0 || ::listen(listener, 4) != 0) _exit(92);
        (void)!::write(ready[1], "L", 1);
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) _exit(93);
        char bytes[64];
        timeval wait{3, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        // Nothing is to arrive: the start hangs up once it sees whose socket this is.
        _exit(::read(connection, bytes, sizeof bytes) > 0 ? 1 : 0);
    }
    ASSERT_GT(pid, 0);
    char listening = 0;
    ASSERT_EQ(::read(ready[0], &listening, 1), 1);
    CInstanceChannel start(theirs);
    EXPECT_EQ(start.Start({"/secret.pfl"}), Role::Alone);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's listener was sent the paths";
    ::close(ready[0]);
    ::close(ready[1]);
}

// ---- The real programs ---------------------------------------------------------------------------

TEST(InstanceProgramTest, ASecondStartWithADrawingOpensItInTheFirst)
{
    const QString program = QCoreApplication::applicationDirPath() + "/Potflow";
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("runtime");
    QFile::setPermissions(dir.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir(dir.path()).mkpath("work");
    WriteBytes(dir.filePath("work/hand.pfl"), DrawingBytes({"paper:1920,1056,0;"}, "\r\n"));

    // A user of its own: runtime, settings and data folders in the temporary folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    // The first start listens once it is up.
    QString socket;
    for (int i = 0; i < 400 && socket.isEmpty(); ++i) {
        const QStringList names = QDir(dir.filePath("runtime")).entryList({"potflow-*.socket"}, QDir::System);
        if (!names.isEmpty()) socket = names.front();
        else QTest::qWait(25);
    }
    ASSERT_FALSE(socket.isEmpty()) << "the first Potflow never listened";

    // The second start, from the drawing's folder with a relative name, ends at once.
    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(dir.filePath("work"));
    second.start(program, {"hand.pfl"});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError()).contains("hand.pfl went to the Potflow already running"));
    EXPECT_EQ(first.state(), QProcess::Running);

    // The first one opened it: it is its newest recent file, which its settings soon hold.
    const QString settings = dir.filePath("config/Vantorel/Potflow.conf");
    const QString expected = QFileInfo(dir.filePath("work/hand.pfl")).absoluteFilePath();
    bool opened = false;
    for (int i = 0; i < 400 && !opened; ++i) {
        QFile file(settings);
        if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains("File1=" + expected)) opened = true;
        else QTest::qWait(25);
    }
    EXPECT_TRUE(opened) << "the first Potflow did not open " << expected.toStdString();

    first.kill();
    first.waitForFinished();
}

} // namespace
} // namespace potflow::test
