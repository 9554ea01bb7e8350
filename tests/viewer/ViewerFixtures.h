#pragma once
// Small pictures for the viewer's tests, written in memory, and a catcher for the viewer's
// messages. Every picture is 40 x 20 pixels at 96 dots per inch: red on the left half, blue on the
// right half, so that a drawing shows both where and which way round the picture went.
#include "viewer/ViewerMessages.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace potflow::test {

constexpr int kFixtureWidth = 40;
constexpr int kFixtureHeight = 20;

QImage TwoColourImage(int width = kFixtureWidth, int height = kFixtureHeight);
QImage SolidImage(int width, int height, const QColor& colour);

QByteArray QtEncoded(const QImage& image, const char* format); // "bmp", "ico", "jpg"
QByteArray BmpBytes(const QImage& image);
QByteArray DibBytes();        // a bitmap without its file header
QByteArray GifBytes();        // written by hand: Qt has no GIF writer
QByteArray EmfBytes();        // two filled rectangles
QByteArray WmfBytes();        // placeable, two filled rectangles
QByteArray WmfThatLoopsForEver(); // 118 bytes on which the WMF converter never returns

// The viewer's own program, built beside the tests: it converts the metafiles of every test, in a
// child process, as it does for the running viewer.
QString GlimpserProgram();
class ChildCommandEnvironment : public ::testing::Environment {
public:
    ChildCommandEnvironment();
    void SetUp() override;
};

// Colours are compared with some slack for JPEG.
bool Near(const QColor& actual, const QColor& expected, int tolerance = 40);

// A folder that lives as long as the test.
class CFixtureFolder {
public:
    QString Write(const QString& name, const QByteArray& bytes);
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Catches the viewer's error messages while it lives.
class CCapturedMessages {
public:
    CCapturedMessages();
    ~CCapturedMessages();
    const QStringList& Texts() const { return m_texts; }

private:
    QStringList m_texts;
    PictureErrorHandler m_previous;
};

} // namespace potflow::test
