/*
 * Runs the application's settings code against a recording store in memory and compares the exact
 * order of integer reads and writes as well as the values. Each settings test calls ReadSettings
 * first, which fills the colour members and the link colour and width that new links take. Those
 * link values live outside the application object, so the fixture resets them after each test. The
 * last test covers the helpers that split a program path.
 */
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/PotflowApp.h"
#include "domain/LinkSettings.h"

#include <gtest/gtest.h>

namespace potflow::test {
namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { ResetLinkSettingsForTests(); }
    CFakeShell m_shell;
    CRecordingProfileStore m_store;
};

TEST_F(AppSettingsTest, EmptyStoreGivesTheDefaultsReadInOrder)
{
    CPotflowApp app(m_store);
    app.ReadSettings();

    const COLORREF green = RGB(0, 255, 0), blue = RGB(0, 0, 255), red = RGB(255, 0, 0);
    for (COLORREF c : {app.m_preflopColor, app.m_flopColor, app.m_turnColor, app.m_riverColor}) EXPECT_EQ(c, green);
    for (COLORREF c : {app.m_checkColor, app.m_betColor, app.m_callColor, app.m_raiseColor, app.m_foldColor})
        EXPECT_EQ(c, blue);
    EXPECT_EQ(app.m_noteColor, red);
    EXPECT_EQ(app.m_playerColor, red);
    EXPECT_EQ(app.m_linkColor, RGB(0, 0, 0));
    EXPECT_EQ(app.m_linkWidth, 2);
    EXPECT_EQ(app.ReadLook(), 215u);
    EXPECT_EQ(app.m_version, "v1.1");
    EXPECT_EQ(app.m_webAddress, "");

    const std::vector<std::string> order{
        "EntityPreflop/Color", "EntityFlop/Color",  "EntityTurn/Color", "EntityRiver/Color", "EntityCheck/Color",
        "EntityBet/Color",     "EntityCall/Color",  "EntityRaise/Color", "EntityFold/Color", "EntityNote/Color",
        "EntityPlayer/Color",  "Link/Color",        "Link/Width",
        // Which kind colours the user chose, so that only those reach new boxes.
        "EntityPreflop/Chosen", "EntityFlop/Chosen", "EntityTurn/Chosen", "EntityRiver/Chosen", "EntityCheck/Chosen",
        "EntityBet/Chosen", "EntityCall/Chosen", "EntityRaise/Chosen", "EntityFold/Chosen", "EntityNote/Chosen",
        "EntityPlayer/Chosen", "Workspace/ApplicationLook"};
    // The whole sequence is compared, so a read that is added, dropped, repeated or moved fails.
    // String reads leave no trace in this list.
    EXPECT_EQ(m_store.Reads(), order);
}

TEST_F(AppSettingsTest, StoredValuesReachNewLinksUncheckedAndAreWrittenBackInTheirOwnOrder)
{
    m_store.SetInt("Link/Color", 0x01ABCDEF); // above 0x00FFFFFF: used as it is
    // Zero must survive as a stored value: the default width of 2 applies when the key is absent,
    // not when it holds 0.
    m_store.SetInt("Link/Width", 0);
    m_store.SetInt("EntityRiver/Color", 0x123456);
    CPotflowApp app(m_store);
    app.ReadSettings();
    EXPECT_EQ(app.m_riverColor, 0x123456u);
    EXPECT_EQ(GetCurrentLinkColor(), 0x01ABCDEFu);
    EXPECT_EQ(GetCurrentLinkWidth(), 0);

    app.m_noteColor = 7;
    app.SetLinkSettings(9, 5);
    EXPECT_EQ(GetCurrentLinkWidth(), 5);
    app.SaveSettings();
    // Colours are written as decimal numbers with red in the lowest byte: green is 255 * 256 =
    // 65280, blue 255 * 65536 = 16711680, red 255, and the stored 0x123456 comes back as 1193046.
    // The link pair stands before note and player here, whereas reading takes it after them. No
    // Chosen key is among the writes.
    const std::vector<std::string> written{
        "EntityPreflop/Color=65280",  "EntityFlop/Color=65280",  "EntityTurn/Color=65280",
        "EntityRiver/Color=1193046",  "EntityCheck/Color=16711680", "EntityBet/Color=16711680",
        "EntityCall/Color=16711680",  "EntityRaise/Color=16711680", "EntityFold/Color=16711680",
        "Link/Color=9",               "Link/Width=5",            "EntityNote/Color=7",
        "EntityPlayer/Color=255"};
    EXPECT_EQ(m_store.Writes(), written);
}

TEST_F(AppSettingsTest, PathPartsAcceptBothSeparators)
{
    // A separator at the end does not make an empty last part, so a/b/ gives b.
    const std::pair<std::string, std::string> lastParts[] = {
        {"C:\\Tools\\Potflow.exe", "Potflow.exe"}, {"/opt/potflow/Potflow", "Potflow"}, {"C:\\a\\b\\", "b"},
        {"a/b/", "b"}, {"Potflow", "Potflow"}, {"", ""},
    };
    for (const auto& [path, last] : lastParts) EXPECT_EQ(CPotflowApp::GetLastPathPart(path), last) << path;

    // A bare program name has no folder, so the result is empty rather than the name itself.
    const std::pair<std::string, std::string> folders[] = {
        {"C:\\Tools\\Potflow.exe", "C:\\Tools"}, {"/opt/potflow/Potflow", "/opt/potflow"}, {"Potflow", ""},
    };
    for (const auto& [path, folder] : folders) EXPECT_EQ(CPotflowApp::FolderOfProgramPath(path), folder) << path;

    CPotflowApp app(m_store);
    m_shell.SetProgramPath("/usr/lib/potflow/bin/Potflow");
    EXPECT_EQ(app.GetProgramFolder(), "/usr/lib/potflow/bin");
}

} // namespace
} // namespace potflow::test
