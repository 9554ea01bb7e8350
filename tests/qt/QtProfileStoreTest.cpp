/*
 * Writes profile values through CQtProfileStore and reads them back through a second store on the
 * same file, with plain QSettings as the outside view of the INI format. Reads take a default,
 * which stands in for values that are missing or are not numbers.
 */
#include "qt/QtProfileStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace potflow;

TEST(QtProfileStore, ValuesSurviveANewStoreUnderSectionSlashNameKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("profile.ini");
    {
        CQtProfileStore store(path);
        EXPECT_EQ(store.GetInt("Settings", "LinkWidth", 1), 1);
        EXPECT_EQ(store.GetString("Settings", "Face", "Arial"), "Arial");
        store.WriteInt("Settings", "LinkWidth", 3);
        store.WriteInt("Colors", "Player", 14680031);
        store.WriteInt("Colors", "Negative", -12);
        store.WriteString("Settings", "Face", "Liberation Sans \xC3\x9C");
    }
    // The first store has gone out of scope, so these values can only come from the file.
    CQtProfileStore store(path);
    EXPECT_EQ(store.GetInt("Settings", "LinkWidth", 1), 3);
    EXPECT_EQ(store.GetInt("Colors", "Player", 0), 14680031);
    EXPECT_EQ(store.GetInt("Colors", "Negative", 0), -12);
    EXPECT_EQ(store.GetString("Settings", "Face", ""), "Liberation Sans \xC3\x9C");
    EXPECT_EQ(store.GetInt("Settings", "Missing", 42), 42);

    QSettings raw(path, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Settings/LinkWidth").toInt(), 3);
    EXPECT_EQ(CQtProfileStore::Key("Colors", "Player"), "Colors/Player");
}

TEST(QtProfileStore, AValueThatIsNotANumberReadsAsTheDefault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("profile.ini");
    {
        QSettings raw(path, QSettings::IniFormat);
        raw.setValue("Settings/Zoom", "twelve");
        raw.setValue("Settings/Grid", " 8 ");
    }
    CQtProfileStore store(path);
    EXPECT_EQ(store.GetInt("Settings", "Zoom", 7), 7);
    // Blanks around a number are accepted, so " 8 " reads as 8, while "twelve" gives the default 7
    // as a number and stays readable as a string.
    EXPECT_EQ(store.GetInt("Settings", "Grid", 0), 8);
    EXPECT_EQ(store.GetString("Settings", "Zoom", ""), "twelve");
}
