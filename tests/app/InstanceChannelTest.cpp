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
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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
    QCoreApplication::processEvents();
}

// Bytes sent on a raw connection; what the running program answered.
QByteArray SendRaw(const QString& server, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(2000)) return "no connection";
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
    QByteArray reply;
    // The answer is one line.
    while (!reply.contains('\n') && socket.waitForReadyRead(1000)) reply += socket.readAll();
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
    const QByteArray header = "POTFLOW-OPEN 1\n";
    const Case cases[] = {
        {"not the channel's form", "GET / HTTP/1.0\r\n\r\n", false, {}},
        {"another version", "POTFLOW-OPEN 2\n/a.pfl\0\0", false, {}},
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
    // It still serves after all that.
    Role role = Role::Alone;
    WhileServing([&] { role = CInstanceChannel(Name()).Start({"/c.pfl"}); });
    EXPECT_EQ(role, Role::HandedOff);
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
