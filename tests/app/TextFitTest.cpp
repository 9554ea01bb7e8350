// Texts fit their boxes at every zoom: a hand with long result lines and the examples, drawn at each
// zoom step of the window and exported as pictures and pages, cut no text anywhere.
#include "AppTestSupport.h"
#include "app/DrawingExporter.h"
#include "app/HandCommandLine.h"
#include "app/PotflowDoc.h"
#include "qt/QtShell.h"
#include "qt/QtSurface.h"
#include "qt/QtText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace potflow::test {
namespace {

std::string HandFixture(const char* name)
{
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "hand-histories" /
            "pokerstars" / name)
        .string();
}

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetShell(&m_shell); }
    void TearDown() override { SetShell(m_previous); }

    // The drawings: the hand drawn from its history by the command line, and the examples.
    std::vector<std::string> Drawings()
    {
        const QString hand = m_dir.filePath("two-side-pots.pfl");
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(CHandCommandLine::Run({"--export", hand, ToQString(HandFixture("hhs-eur-two-side-pots.txt"))}, out,
                                        errors),
                  0)
            << errors.str();
        std::vector<std::string> drawings{hand.toStdString()};
        for (const char* example : {"single-raised-pot.pfl", "multiway-pot.pfl", "three-bet-pot.pfl"})
            drawings.push_back((ExamplesFolder() / example).string());
        return drawings;
    }

    CQtShell m_shell;
    CShell* m_previous = nullptr;
    QTemporaryDir m_dir;
};

TEST_F(TextFitTest, NoTextIsCutAtAnyZoomOfAPictureOrOnThePage)
{
    for (const std::string& drawing : Drawings()) {
        SCOPED_TRACE(drawing);
        CPotflowDoc doc;
        std::string error;
        ASSERT_TRUE(CDrawingExporter::LoadDrawing(drawing, doc, error)) << error;
        CDrawingExporter exporter(doc);
        // Every zoom the window's steps reach from 10 % to 150 %, and the one "Fit Drawing" gave.
        std::vector<double> zooms{0.58};
        for (int percent = 10; percent <= 150; percent += 10) zooms.push_back(percent / 100.0);
        for (double zoom : zooms) {
            SCOPED_TRACE(zoom);
            const std::uint64_t before = CQtSurface::TextsCut();
            ASSERT_TRUE(exporter.Export(m_dir.filePath("picture.png").toStdString(), zoom, error)) << error;
            EXPECT_EQ(CQtSurface::TextsCut(), before);
        }
        const std::uint64_t before = CQtSurface::TextsCut();
        ASSERT_TRUE(exporter.Export(m_dir.filePath("page.pdf").toStdString(), 1.0, error)) << error;
        EXPECT_EQ(CQtSurface::TextsCut(), before) << "the page";
    }
}

} // namespace
} // namespace potflow::test
