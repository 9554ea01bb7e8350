// Exporting a drawing: the five forms from a sample hand, the picture's crop and zoom, failures that
// leave files alone, the command line of the real program, and "Export as Web Page..." of the menu.
#include "AppTestSupport.h"
#include "app/DrawingExporter.h"
#include "app/HandCommandLine.h"
#include "app/HandImport.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/PrintLayout.h"
#include "app/Resource.h"
#include "domain/HtmlText.h"
#include "domain/LinkSettings.h"
#include "domain/WebPageBuilder.h"
#include "poker/CardText.h"
#include "poker/UMLEntityNote.h"
#include "qt/QtShell.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <sstream>

namespace potflow::test {
namespace {

// The program's own shell, so texts are measured as in the program; message boxes are recorded and
// the save picker answers what the test queued.
class CExportTestShell : public CQtShell {
public:
    // Answering Cancel at once means a test can never hang on a dialog. Just the text is recorded;
    // the title, icon and buttons are dropped.
    int MessageBox(const std::string& text, const std::string&, MessageIcon, MessageButtons) override
    {
        m_messages.push_back(text);
        return IDCANCEL;
    }
    // Title and filter are recorded before the answer is looked at, so a cancelled pick shows up
    // in the records too. On a cancel chosenPath is left as the caller passed it.
    bool PickSaveFile(const std::string& title, const std::string&, const CFileFilters& filter,
                      std::string& chosenPath) override
    {
        m_pickTitles.push_back(title);
        m_pickFilters.push_back(filter);
        // An empty queue and an empty answer both mean Cancel, but only an answer that was really
        // queued may be popped. The emptiness test stands first because front() on an empty deque
        // is undefined.
        if (m_saveAnswers.empty() || m_saveAnswers.front().empty()) {
            if (!m_saveAnswers.empty()) m_saveAnswers.pop_front();
            return false;
        }
        chosenPath = m_saveAnswers.front();
        m_saveAnswers.pop_front();
        return true;
    }
    std::vector<std::string> m_messages;
    std::vector<std::string> m_pickTitles;
    std::vector<CFileFilters> m_pickFilters;
    // An empty answer cancels the picker.
    std::deque<std::string> m_saveAnswers;
};

const std::string kExample = (ExamplesFolder() / "single-raised-pot.pfl").string();
// The PREFLOP box of the sample spans (40, 248) - (216, 312), filled with 0x008AFFBC.
const QColor kPreflopFill(0xBC, 0xFF, 0x8A);
// Six units in from the right and bottom edges of the box (216 - 210 and 312 - 306), so the pixel
// there shows the fill and not the outline.
const QPoint kInsidePreflop(210, 306);

// Each test gets its own shell, temporary folder and loaded copy of the sample. The shell is
// process-wide state, so whatever stood there before is put back afterwards.
class ExportTest : public ::testing::Test {
protected:
    // The shell goes in before the drawing is loaded, because texts are measured through it. If
    // loading fails, the fatal assertion keeps the test body from running, while TearDown still
    // restores the shell.
    void SetUp() override
    {
        m_previous = SetShell(&m_shell);
        std::string error;
        ASSERT_TRUE(CDrawingExporter::LoadDrawing(kExample, m_doc, error)) << error;
    }
    // m_shell dies with the fixture, so the global pointer has to be turned back first. The link
    // settings outlive a document and would otherwise carry over into the next test.
    void TearDown() override
    {
        SetShell(m_previous);
        ResetLinkSettingsForTests();
    }

    // Joins the name to the temporary folder without checking or creating anything, so
    // "missing/hand.png" gives a path whose folder does not exist.
    std::string Path(const QString& name) const { return m_dir.filePath(name).toStdString(); }

    // The bounds of the entities, worked out here from their edges, plus 16 on each side, at a zoom.
    QSize ExpectedPictureSize(double zoom) const
    {
        // The limits start inside out, so the first entity replaces all four. The container must
        // hold at least one entity, otherwise the difference below has no meaning.
        double left = std::numeric_limits<double>::max(), top = left;
        // lowest() is the most negative double; min() would be the smallest positive one and would
        // hide entities at negative coordinates.
        double right = std::numeric_limits<double>::lowest(), bottom = right;
        const CUMLEntityContainer& container = m_doc.GetContainer();
        // The loop has no count of its own: it ends at the first null that GetAt returns.
        for (int i = 0; CDiagramEntity* e = container.GetAt(i); ++i) {
            // Both edges are compared for either side, so an entity whose right edge lies left of
            // its left edge is still measured in full.
            left = std::min({left, e->GetLeft(), e->GetRight()});
            right = std::max({right, e->GetLeft(), e->GetRight()});
            top = std::min({top, e->GetTop(), e->GetBottom()});
            bottom = std::max({bottom, e->GetTop(), e->GetBottom()});
        }
        // The 32 is the two margins of 16. It is added before the zoom, so the margin scales
        // along, and rounding comes last: bounds 176 wide give (176 + 32) * 2 = 416 pixels at zoom
        // 2.
        return QSize(int(std::lround((right - left + 32) * zoom)), int(std::lround((bottom - top + 32) * zoom)));
    }
    // Where a paper point lands in the picture at a zoom: the picture starts 16 before the
    // leftmost and topmost entity edges (the label at (40, 24) in the sample).
    static QPoint InPicture(QPoint paper, double zoom)
    {
        // 24 is 40 - 16 and 8 is 24 - 16, so this fits only the sample drawing. At zoom 2 the
        // point (210, 306) lands at (186 * 2, 298 * 2) = (372, 596).
        return QPoint(int((paper.x() - 24) * zoom), int((paper.y() - 8) * zoom));
    }

    // Members are destroyed in reverse order, so the document goes first and the shell last.
    CExportTestShell m_shell;
    CShell* m_previous = nullptr;
    QTemporaryDir m_dir;
    CPotflowDoc m_doc;
};

// An empty rectangle counts as white, since no pixel is looked at. A rectangle that reaches
// outside the image fails, because pixelColor gives an invalid colour there, which is not equal to
// white.
bool AllWhite(const QImage& image, const QRect& rect)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence "<=": a
    // rectangle of height 8 at 0 covers rows 0 to 7.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) return false;
    return true;
}

TEST_F(ExportTest, PngIsCroppedToTheEntitiesWithAMarginAtTheZoom)
{
    CDrawingExporter exporter(m_doc);
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        // A whole zoom is formatted without decimals, which gives "hand-1.png" and "hand-2.png".
        // Both files are opened again by these names after the loop.
        const std::string path = Path(QString("hand-%1.png").arg(zoom));
        std::string error;
        ASSERT_TRUE(exporter.Export(path, zoom, error)) << error;
        const QImage image(QString::fromStdString(path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), ExpectedPictureSize(zoom));
        // The boxes stand where the crop puts them, in their own colours...
        EXPECT_EQ(image.pixelColor(InPicture(kInsidePreflop, zoom)), kPreflopFill);
        // The paper point (40, 280) lies on the left edge of the box, 16 units into the picture,
        // where the margin ends.
        EXPECT_NE(image.pixelColor(InPicture(QPoint(40, 280), zoom)), QColor(Qt::white)); // its left edge
        // ... and the outer half of the margin is white all round.
        const int m = int(8 * zoom);
        // The margin is 16 * zoom pixels wide and m is half of it: 8 of 16 at zoom 1, 16 of 32 at
        // zoom 2. The inner half is not checked, as outlines drawn on the bounds may reach into
        // it.
        const QRect all = image.rect();
        EXPECT_TRUE(AllWhite(image, QRect(0, 0, all.width(), m)));
        EXPECT_TRUE(AllWhite(image, QRect(0, all.height() - m, all.width(), m)));
        EXPECT_TRUE(AllWhite(image, QRect(0, 0, m, all.height())));
        EXPECT_TRUE(AllWhite(image, QRect(all.width() - m, 0, m, all.height())));
    }
    const QImage one(QString::fromStdString(Path("hand-1.png")));
    const QImage two(QString::fromStdString(Path("hand-2.png")));
    // Doubling the zoom has to double the margins along with the drawing; a margin of fixed pixels
    // would break this equality.
    EXPECT_EQ(two.size(), one.size() * 2);
}

TEST_F(ExportTest, SvgIsTheSamePictureAsVectors)
{
    CDrawingExporter exporter(m_doc);
    const std::string path = Path("hand.svg");
    std::string error;
    ASSERT_TRUE(exporter.Export(path, 1.0, error)) << error;
    QSvgRenderer renderer(QString::fromStdString(path));
    ASSERT_TRUE(renderer.isValid());
    // The view box has the size of the PNG at zoom 1, so InPicture works for both forms.
    EXPECT_EQ(renderer.viewBox().size(), ExpectedPictureSize(1.0));

    // With an image as large as the view box, one SVG unit is one pixel and the points below need
    // no further scaling.
    QImage image(renderer.viewBox().size(), QImage::Format_RGB32);
    // The black ground makes the last check count: white at (2, 2) can then come only from the SVG
    // itself.
    image.fill(Qt::black);
    QPainter painter(&image);
    renderer.render(&painter);
    // Painting is ended before the image is read, so that the pixels compared are the finished
    // ones.
    painter.end();
    EXPECT_EQ(image.pixelColor(InPicture(kInsidePreflop, 1.0)), kPreflopFill);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white)); // its own white background
}

// The SVG goes to the file as it is made: the file holds exactly the document made in memory, for
// every example at every zoom, and a failed export leaves the old file alone.
TEST_F(ExportTest, SvgFileIsTheDocumentMadeInMemory)
{
    // This file is the target of the exports that must fail further down, and its content is
    // compared at the very end.
    WriteBytes(m_dir.filePath("old.svg"), "old drawing");
    for (const char* name : {"single-raised-pot.pfl", "three-bet-pot.pfl", "multiway-pot.pfl"}) {
        CPotflowDoc doc;
        std::string error;
        ASSERT_TRUE(CDrawingExporter::LoadDrawing((ExamplesFolder() / name).string(), doc, error)) << error;
        CDrawingExporter exporter(doc);
        for (double zoom : {0.5, 1.0, 2.0}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(zoom));
            const QByteArray expected = exporter.RenderSvg(zoom);
            // Size and closing tag are checked first, because two empty or cut-off documents would
            // also compare equal.
            ASSERT_GT(expected.size(), 1000);
            ASSERT_TRUE(expected.endsWith("</svg>\n"));
            // The same name serves all nine exports, three drawings at three zooms, so all but the
            // first replace an existing file.
            const std::string path = Path("out.svg");
            ASSERT_TRUE(exporter.Export(path, zoom, error)) << error;
            EXPECT_EQ(ReadBytes(QString::fromStdString(path)), expected.toStdString());
        }
        // Two ways to fail: a folder that does not exist, at the valid zoom 1, and an existing
        // file at the refused zoom 0. The first letter of the path picks the zoom.
        for (const char* path : {"missing/out.svg", "old.svg"}) {
            EXPECT_FALSE(exporter.Export(Path(path), path[0] == 'm' ? 1.0 : 0.0, error));
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_EQ(ReadBytes(m_dir.filePath("old.svg")), "old drawing");
    // The listing also proves that no "missing" folder was made and no temporary file stayed
    // behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"old.svg", "out.svg"}));
}

// The number after a PDF key ("/Count 3" gives 3), -1 when the key is not there.
double PdfNumberAfter(const std::string& bytes, const std::string& key)
{
    // Searches the raw bytes and takes the first match, so it sees only keys that are not inside a
    // compressed stream. atof stops at the first character that is no part of a number.
    const std::size_t at = bytes.find(key);
    return at == std::string::npos ? -1 : std::atof(bytes.c_str() + at + key.size());
}

// Covers both ways a drawing meets the page: the sample, which fits on one, and a row of notes so
// wide that it has to be split.
TEST_F(ExportTest, PdfIsThePrintedDrawingOnTheDefaultPageInLandscape)
{
    CDrawingExporter exporter(m_doc);
    const std::string path = Path("hand.pdf");
    std::string error;
    ASSERT_TRUE(exporter.Export(path, 1.0, error)) << error;
    const std::string bytes = ReadBytes(QString::fromStdString(path));
    // rfind with position 0 can match only at the start, so this tests the beginning of the file
    // without searching the rest.
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_EQ(PdfNumberAfter(bytes, "/Count "), 1);
    // The page the printer offers by default (A4 or Letter), wider than high.
    const QRectF page = CPotflowView::DefaultPageLayout().fullRect(QPageLayout::Point);
    EXPECT_GT(page.width(), page.height());
    const std::size_t box = bytes.find("/MediaBox [0 0 ");
    ASSERT_NE(box, std::string::npos);
    // "/MediaBox [0 0 " is 15 characters long, so the number read here is the page width in
    // points. One point of tolerance leaves room for rounding in the file.
    EXPECT_NEAR(std::atof(bytes.c_str() + box + 15), page.width(), 1.0);
    // The boxes' texts are on the page.
    EXPECT_NE(bytes.find("/FontFile"), std::string::npos);

    // A drawing far wider than the page: every part of it, at half its size, across pages.
    CPotflowDoc wide;
    // The notes stand 200 apart and are 160 wide, so the last one ends at 200 * 39 + 160 = 7960,
    // in a drawing only 80 high.
    for (int i = 0; i < 40; ++i) {
        auto note = std::make_unique<CUMLEntityNote>();
        note->SetRect(200.0 * i, 0, 200.0 * i + 160, 80);
        wide.GetContainer().Add(std::move(note));
    }
    CDrawingExporter wideExporter(wide);
    ASSERT_TRUE(wideExporter.Export(Path("wide.pdf"), 1.0, error)) << error;
    // Nothing is drawn with this writer. It has the resolution and page layout of the export, and
    // serves to learn the printable size in device pixels, whatever the default paper is here.
    QBuffer probe;
    probe.open(QIODevice::WriteOnly);
    QPdfWriter writer(&probe);
    writer.setResolution(CDrawingExporter::kPdfDpi);
    writer.setPageLayout(CPotflowView::DefaultPageLayout());
    const CPrintLayout layout = CPrintLayout::Plan(CPrintLayout::PrintedArea(wide.GetContainer()), 3.0,
                                                   CSize(writer.width(), writer.height()));
    // Plan was asked for a scale of 3.0 and halved it, which is the half size meant above. The
    // page count depends on the paper, so it is compared with the plan and not with a fixed
    // number.
    EXPECT_DOUBLE_EQ(layout.GetScale(), 1.5);
    EXPECT_GT(layout.GetPageCount(), 2);
    EXPECT_EQ(PdfNumberAfter(ReadBytes(m_dir.filePath("wide.pdf")), "/Count "), layout.GetPageCount());
}

TEST_F(ExportTest, ADrawingOfMorePagesThanAPrintMayHaveIsRefusedWithItsReason)
{
    // Two notes a damaged file put far apart, across and down: billions of pages at half size.
    CPotflowDoc spread;
    for (const double at : {-9e7, 9e7}) {
        auto note = std::make_unique<CUMLEntityNote>();
        note->SetRect(at, at, at + 160, at + 80);
        spread.GetContainer().Add(std::move(note));
    }
    const std::string path = Path("spread.pdf");
    WriteBytes(m_dir.filePath("spread.pdf"), "old print");
    std::string error;
    CDrawingExporter exporter(spread);
    EXPECT_FALSE(exporter.Export(path, 1.0, error));
    EXPECT_NE(error.find("pages, more than the 10000 a print may have"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(m_dir.filePath("spread.pdf")), "old print");
    std::string why;
    EXPECT_TRUE(exporter.RenderPdf(&why).isEmpty());
    EXPECT_NE(error.find(": " + why + "."), std::string::npos) << error;
    // The count the refusal gives is the layout's, beyond the int range the pages are counted in.
    const CPrintLayout layout = CPrintLayout::Plan(CPrintLayout::PrintedArea(spread.GetContainer()), 3.0, CSize(3300, 2300));
    EXPECT_GT(layout.GetPagesNeeded(), static_cast<long long>(INT_MAX));
    EXPECT_EQ(layout.GetPageCount(), INT_MAX);
    // A drawing of as many pages as may be printed still is.
    CPotflowDoc wide;
    for (const double at : {0.0, 2e5}) {
        auto note = std::make_unique<CUMLEntityNote>();
        note->SetRect(at, 0, at + 160, 80);
        wide.GetContainer().Add(std::move(note));
    }
    EXPECT_TRUE(CDrawingExporter(wide).Export(Path("wide.pdf"), 1.0, error)) << error;
}

// The command line draws cards in the suit colours the user chose in the window: four without
// stored settings, two when "Two-colour suits" is on.
TEST(ExportSettingsTest, CommandLineExportsDrawSuitsInTheStoredColours)
{
    CRecordingProfileStore none;
    CHandImport::ApplySuitColours(none);
    EXPECT_TRUE(CCardText::FourColours());
    CRecordingProfileStore two;
    two.WriteInt("HandHistory", "TwoColourSuits", 1);
    CHandImport::ApplySuitColours(two);
    EXPECT_FALSE(CCardText::FourColours());
    CHandImport::ApplySuitColours(none);
    EXPECT_TRUE(CCardText::FourColours());
}

// The command line draws links in the colour and width the user chose in the window; without
// stored settings they are black and 2 wide.
TEST_F(ExportTest, CommandLineExportsDrawLinksWithTheStoredLinkSettings)
{
    CRecordingProfileStore none;
    CDrawingExporter::UseStoredLinkSettings(none);
    EXPECT_EQ(GetCurrentLinkColor(), kDefaultLinkColor);
    EXPECT_EQ(GetCurrentLinkWidth(), kDefaultLinkWidth);

    CRecordingProfileStore chosen;
    chosen.WriteInt("Link", "Color", static_cast<int>(RGB(200, 10, 20)));
    chosen.WriteInt("Link", "Width", 5);
    CDrawingExporter::UseStoredLinkSettings(chosen);
    CPotflowDoc doc;
    std::string error;
    ASSERT_TRUE(CDrawingExporter::LoadDrawing(kExample, doc, error)) << error;
    const std::string page = Path("links.html");
    CDrawingExporter exporter(doc);
    ASSERT_TRUE(exporter.Export(page, 1.0, error)) << error;
    const std::string html = ReadBytes(QString::fromStdString(page));
    EXPECT_NE(html.find("px solid #"), std::string::npos);
    EXPECT_NE(html.find("5px solid #" + ColorToHex(RGB(200, 10, 20))), std::string::npos) << html.substr(0, 2000);
    EXPECT_EQ(html.find("2px solid #000000"), std::string::npos);
}

// A hand drawn by the command line takes the kind colours chosen in the window, as one imported
// there does; kinds never chosen keep the layout's colours, and the hero's box its highlight.
TEST(CommandLineKindColorsTest, AHandDrawnWithoutAWindowTakesTheChosenKindColors)
{
    ASSERT_EQ(CPotflowApp::Instance(), nullptr);
    QTemporaryDir dir;
    const std::string fixture = (std::filesystem::path(__FILE__).parent_path().parent_path() /
                                 "fixtures/hand-histories/pokerstars/hhs-heads-up.txt")
                                    .string();
    auto drawnLines = [&](const char* name) {
        const QString out = dir.filePath(name);
        std::ostringstream said;
        EXPECT_EQ(CHandCommandLine::Run({"--export", out, QString::fromStdString(fixture)}, said, said), 0) << said.str();
        return Utf16LEToUtf8(ReadBytes(out));
    };
    CRecordingProfileStore none;
    CMainFrame::UseStoredKindColors(none);
    const std::string plain = drawnLines("plain.pfl");
    const COLORREF fold = RGB(1, 2, 3), player = RGB(4, 5, 6), note = RGB(7, 8, 9);
    CRecordingProfileStore chosen;
    chosen.WriteInt("EntityFold", "Color", static_cast<int>(fold));
    chosen.WriteInt("EntityFold", "Chosen", 1);
    chosen.WriteInt("EntityPlayer", "Color", static_cast<int>(player));
    chosen.WriteInt("EntityPlayer", "Chosen", 1);
    chosen.WriteInt("EntityNote", "Color", static_cast<int>(note));
    chosen.WriteInt("EntityNote", "Chosen", 1);
    // Stored but never chosen: the layout's colour stays.
    chosen.WriteInt("EntityPreflop", "Color", static_cast<int>(RGB(10, 11, 12)));
    CMainFrame::UseStoredKindColors(chosen);
    const std::string coloured = drawnLines("coloured.pfl");
    CMainFrame::UseStoredKindColors(none);

    auto colorOf = [](const std::string& drawing, const std::string& start) {
        std::istringstream lines(drawing);
        std::vector<std::string> colors;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(start, 0) != 0) continue;
            // The background colour is the tenth field.
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
            if (fields.size() > 9) colors.push_back(fields[9]);
        }
        return colors;
    };
    // The street box (never chosen) keeps the layout's colour, the fold takes the chosen one.
    const std::vector<std::string> plainBoxes = colorOf(plain, "uml_element");
    ASSERT_EQ(plainBoxes.size(), 2u);
    const std::vector<std::string> boxes = {plainBoxes[0], std::to_string(fold)};
    EXPECT_EQ(colorOf(coloured, "uml_element"), boxes);
    const std::vector<std::string> players = colorOf(coloured, "uml_player");
    ASSERT_EQ(players.size(), 2u);
    const std::vector<std::string> plainPlayers = colorOf(plain, "uml_player");
    // The hero's box keeps its highlight; the other player takes the chosen colour.
    for (std::size_t i = 0; i < players.size(); ++i)
        EXPECT_TRUE(players[i] == std::to_string(player) || players[i] == plainPlayers[i]) << players[i];
    EXPECT_NE(std::count(players.begin(), players.end(), std::to_string(player)), 0);
    EXPECT_EQ(colorOf(coloured, "uml_note"), std::vector<std::string>{std::to_string(note)});
}

TEST_F(ExportTest, WebPageIsTheDomainPageWithItsPictures)
{
    CDrawingExporter exporter(m_doc);
    // The page's own folder has to exist beforehand, as an export into a missing folder fails. The
    // images folder inside it is made by the export.
    QDir(m_dir.path()).mkdir("page");
    // The upper-case ending checks that the form is recognised whatever the case of the ending.
    const std::string path = Path("page/HAND.HTML");
    std::string error;
    ASSERT_TRUE(exporter.Export(path, 1.0, error)) << error;
    CStringArray lines;
    BuildWebPage(m_doc.GetContainer(), lines);
    std::string expected;
    // The file has a bare "\n" after every line, the last one included.
    for (const std::string& line : lines) expected += line + "\n";
    EXPECT_EQ(ReadBytes(QString::fromStdString(path)), expected);
    EXPECT_NE(expected.find("images/note.gif"), std::string::npos);
    EXPECT_TRUE(QFileInfo(m_dir.filePath("page/images/note.gif")).isFile());
}

TEST_F(ExportTest, DrawingIsWhatASaveWritesAndStaysUnsaved)
{
    // Set by hand, so that an export which cleared the flag would be noticed below.
    m_doc.GetContainer().SetModified(true);
    CDrawingExporter exporter(m_doc);
    const std::string path = Path("copy.pfl");
    std::string error;
    ASSERT_TRUE(exporter.Export(path, 1.0, error)) << error;
    EXPECT_TRUE(m_doc.GetContainer().IsModified()); // an export is not a save

    // The save comes after the check of the flag, because from here on the flag would say nothing
    // about the export.
    ASSERT_TRUE(m_doc.OnSaveDocument(Path("saved.pfl")));
    const std::string exported = ReadBytes(QString::fromStdString(path));
    EXPECT_EQ(exported, ReadBytes(m_dir.filePath("saved.pfl")));
    // The sample was saved by the editor at 96 dots per inch, so the export is that file again.
    EXPECT_EQ(exported, ReadBytes(QString::fromStdString(kExample)));
}

TEST_F(ExportTest, AnEmptyFileIsAnEmptyDrawingAndASmallWhitePicture)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"paper only", DrawingBytes({"paper:800,600,0;"}, "\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = m_dir.filePath("in.pfl");
        WriteBytes(input, c.bytes);
        CPotflowDoc doc;
        std::string error;
        // Starts at -1, so the 0 expected below proves that LoadDrawing really set it.
        int skipped = -1;
        ASSERT_TRUE(CDrawingExporter::LoadDrawing(input.toStdString(), doc, error, &skipped)) << error;
        EXPECT_EQ(skipped, 0);
        EXPECT_EQ(doc.GetContainer().GetSize(), 0);
        // The paper of 800 by 600 is not kept: both inputs end up with the same minimum, 20 by 11
        // inches at 96 dots per inch.
        EXPECT_EQ(doc.GetContainer().GetVirtualSize(), CSize(1920, 1056));

        CDrawingExporter exporter(doc);
        ASSERT_TRUE(exporter.Export(Path("empty.png"), 1.0, error)) << error;
        const QImage image(m_dir.filePath("empty.png"));
        // Without entities only the two margins of 16 remain on each axis.
        EXPECT_EQ(image.size(), QSize(32, 32));
        EXPECT_TRUE(AllWhite(image, image.rect()));
    }
}

TEST_F(ExportTest, UnreadableInputsAreRefused)
{
    // The folder has the ending of a drawing and does exist, so neither test would be enough to
    // refuse it.
    QDir(m_dir.path()).mkdir("folder.pfl");
    for (const QString& name : {QString("missing.pfl"), QString("folder.pfl")}) {
        SCOPED_TRACE(name.toStdString());
        CPotflowDoc doc;
        std::string error;
        EXPECT_FALSE(CDrawingExporter::LoadDrawing(m_dir.filePath(name).toStdString(), doc, error));
        EXPECT_NE(error.find(name.toStdString()), std::string::npos) << error;
    }
}

TEST_F(ExportTest, AFailedExportLeavesNoFileAndAnOldOneUntouched)
{
    // A folder already has this name, so the export has no way to put its file there.
    QDir(m_dir.path()).mkdir("taken.png");
    WriteBytes(m_dir.filePath("old.png"), "old picture");
    CDrawingExporter exporter(m_doc);
    struct Case {
        const char* path;
        double zoom;
    };
    // The cases are missing folders for three forms, an unknown ending and none at all, zooms
    // outside the range, and a folder as the target. NaN is listed because it compares false with
    // every bound, so a check for "too small or too large" alone would let it pass.
    const Case cases[] = {
        {"missing/hand.png", 1.0}, {"missing/hand.pfl", 1.0}, {"missing/hand.html", 1.0},
        {"hand.jpg", 1.0},         {"hand", 1.0},             {"old.png", 0.0},
        {"old.png", 11.0},         {"old.png", std::nan("")}, {"taken.png", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.zoom));
        std::string error;
        EXPECT_FALSE(exporter.Export(Path(c.path), c.zoom, error));
        EXPECT_FALSE(error.empty());
        // The command line reports a failure in one line, so the message must not contain a line
        // break.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("missing")));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("hand.jpg")));
    EXPECT_TRUE(QFileInfo(m_dir.filePath("taken.png")).isDir());
    EXPECT_EQ(ReadBytes(m_dir.filePath("old.png")), "old picture");

    // A picture too large to make fails when it is drawn, after the checks, and still leaves the
    // old file alone.
    const QString wide = m_dir.filePath("wide.pfl");
    // By its stored bounds the label makes a picture of (400000 + 32) * 10, about four million
    // pixels wide, at the zoom used below.
    WriteBytes(wide, DrawingBytes({"uml_label:0.000000,0.000000,400000.000000,24.000000,Wide,1,0,,Arial,0,16,1,0,0;"},
                                  "\r\n"));
    CPotflowDoc doc;
    std::string error;
    ASSERT_TRUE(CDrawingExporter::LoadDrawing(wide.toStdString(), doc, error)) << error;
    // Makes sure the label was read. An empty drawing would be exported without trouble at this
    // zoom and the case would test nothing.
    ASSERT_EQ(doc.GetContainer().GetSize(), 1);
    CDrawingExporter wideExporter(doc);
    EXPECT_FALSE(wideExporter.Export(Path("old.png"), 10.0, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(m_dir.filePath("old.png")), "old picture");
    // No half-written or temporary file is left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{"old.png", "wide.pfl"}));
}

// A PNG too large to make names the largest zoom that fits and the width it gives: one step of the
// last digit more does not fit, and an export at the zoom as written succeeds at that width.
TEST_F(ExportTest, APngTooLargeNamesTheLargestZoomThatFits)
{
    struct Case {
        const char* name;
        const char* label; // left, top, right, bottom of one label
        double zoom;
        bool exportIt;
    };
    const Case cases[] = {
        {"wide", "0.000000,0.000000,400000.000000,24.000000", 10.0, true},
        {"tall", "0.000000,0.000000,30.000000,300000.000000", 10.0, false},
        {"square", "0.000000,0.000000,60000.000000,60000.000000", 1.0, false},
    };
    const QRegularExpression fitting("the largest zoom that fits is ([0-9.]+), ([0-9]+) pixels wide \\(");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = m_dir.filePath(QString(c.name) + ".pfl");
        WriteBytes(in, DrawingBytes({std::string("uml_label:") + c.label + ",Big,1,0,,Arial,0,16,1,0,0;"}, "\r\n"));
        CPotflowDoc doc;
        std::string error;
        ASSERT_TRUE(CDrawingExporter::LoadDrawing(in.toStdString(), doc, error)) << error;
        CDrawingExporter exporter(doc);
        const std::string out = Path(QString(c.name) + ".png");
        ASSERT_FALSE(exporter.Export(out, c.zoom, error));
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_NE(error.find("at zoom " + QString::number(c.zoom).toStdString() + " the picture would be"),
                  std::string::npos)
            << error;
        const QRegularExpressionMatch match = fitting.match(QString::fromStdString(error));
        ASSERT_TRUE(match.hasMatch()) << error;
        const double zoom = match.captured(1).toDouble();
        const int width = match.captured(2).toInt();
        EXPECT_LE(match.captured(1).remove('.').remove(QRegularExpression("^0+")).size(), 3) << error;

        const CRect area = exporter.GetPictureArea();
        const CSize size = CDrawingExporter::PictureSize(area, zoom);
        EXPECT_EQ(size.cx, width);
        EXPECT_TRUE(CDrawingExporter::PngFits(size));
        const double step = std::pow(10.0, std::floor(std::log10(zoom)) - 2);
        EXPECT_FALSE(CDrawingExporter::PngFits(CDrawingExporter::PictureSize(area, zoom + step))) << zoom;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out)));
        if (!c.exportIt) continue;

        // Half a gigapixel of white, read back only as far as the header's width and height.
        ASSERT_TRUE(exporter.Export(out, zoom, error)) << error;
        QFile file(QString::fromStdString(out));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(24);
        ASSERT_EQ(head.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        auto number = [&head](int at) {
            return int(uchar(head[at])) << 24 | int(uchar(head[at + 1])) << 16 | int(uchar(head[at + 2])) << 8 |
                   int(uchar(head[at + 3]));
        };
        EXPECT_EQ(number(16), width);
        EXPECT_EQ(number(20), size.cy);
    }

    // A drawing too large even at the smallest zoom says so, and names no zoom.
    const QString huge = m_dir.filePath("huge.pfl");
    WriteBytes(huge, DrawingBytes({"uml_label:0.000000,0.000000,3000000.000000,3000000.000000,Big,1,0,,Arial,0,16,1,0,0;"},
                                  "\r\n"));
    CPotflowDoc doc;
    std::string error;
    ASSERT_TRUE(CDrawingExporter::LoadDrawing(huge.toStdString(), doc, error)) << error;
    CDrawingExporter exporter(doc);
    EXPECT_FALSE(exporter.Export(Path("huge.png"), 1.0, error));
    EXPECT_NE(error.find("it does not fit even at the smallest zoom, 0.01 (30000 x 30000 pixels)."), std::string::npos)
        << error;
    EXPECT_EQ(CDrawingExporter::LargestPngZoom(exporter.GetPictureArea(), 1.0), 0.0);
}

TEST_F(ExportTest, AFullDiskIsSaidAsSuchAndLeavesTheOldFile)
{
    // A file size limit stops the writes after a few bytes, as a full disk would.
    WriteBytes(m_dir.filePath("old.svg"), "old picture");
    CDrawingExporter exporter(m_doc);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string svgError, pngError;
    const bool svg = exporter.Export(Path("old.svg"), 1.0, svgError);
    const bool png = exporter.Export(Path("new.png"), 1.0, pngError);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(svg);
    EXPECT_FALSE(png);
    for (const std::string& error : {svgError, pngError}) {
        EXPECT_EQ(error.find("could not be rendered"), std::string::npos) << error;
        EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
    }
    EXPECT_EQ(ReadBytes(m_dir.filePath("old.svg")), "old picture");
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("new.png")));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".old.svg."), QStringList());
}

TEST_F(ExportTest, ALinkNamedLikeTheOutputIsReplacedNeverWrittenThrough)
{
    // Someone plants links where an export will go: to a file of the user's, and to a place that
    // does not exist yet. The export replaces each link by its file and touches neither target.
    WriteBytes(m_dir.filePath("precious.txt"), "keep me");
    CDrawingExporter exporter(m_doc);
    for (const char* name : {"out.png", "out.svg", "out.pdf", "out.pfl"}) {
        SCOPED_TRACE(name);
        for (const QString& target : {m_dir.filePath("precious.txt"), m_dir.filePath("planted-new")}) {
            QFile::remove(m_dir.filePath(name));
            ASSERT_TRUE(QFile::link(target, m_dir.filePath(name)));
            std::string error;
            ASSERT_TRUE(exporter.Export(Path(name), 1.0, error)) << error;
            const QFileInfo written(m_dir.filePath(name));
            EXPECT_FALSE(written.isSymLink());
            EXPECT_TRUE(written.isFile());
            EXPECT_GT(written.size(), 0);
        }
        EXPECT_EQ(ReadBytes(m_dir.filePath("precious.txt")), "keep me");
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("planted-new")));
    }
}

// ---- The command line ---------------------------------------------------------------------------

TEST_F(ExportTest, CommandLineArgumentsAreCheckedBeforeAnythingIsRead)
{
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    const QString out = m_dir.filePath("out.png");
    const QString in = QString::fromStdString(kExample);
    // A picture named like a drawing is not one.
    WriteBytes(m_dir.filePath("picture.pfl"), "\x89PNG\r\n\x1a\n");
    // Exit code 0 means exported, 2 that the arguments are wrong, and 1 that they are fine but the
    // input cannot be read as a drawing or the output cannot be written.
    const Case cases[] = {
        {{"--export=" + out, in}, 0},
        {{"--zoom=0.5", in, "--export", out}, 0},
        {{"--export", out, "--", in}, 0},
        {{}, 2},
        {{"--export"}, 2},
        {{"--export", out}, 2},
        {{"--export=", in}, 2},
        {{"--export", out, "--export", out, in}, 2},
        {{"--export", m_dir.filePath("out.gif"), in}, 2},
        {{"--export", out, "--zoom", "big", in}, 2},
        {{"--export", out, "--zoom", "0", in}, 2},
        {{"--export", out, "--colour", in}, 2},
        {{"--export", out, in, in}, 2},
        {{"--export", out, m_dir.filePath("missing.pfl")}, 1},
        {{"--export", out, m_dir.filePath("picture.pfl")}, 1},
        {{"--export", m_dir.filePath("missing/out.png"), in}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The output of the case before is removed, so its presence or absence below belongs to
        // this run.
        QFile::remove(out);
        std::ostringstream errors;
        EXPECT_EQ(CDrawingExporter::RunCommandLine(c.arguments, errors), c.exitCode);
        const std::string text = errors.str();
        if (c.exitCode == 0) {
            EXPECT_EQ(text, "");
            EXPECT_TRUE(QFileInfo::exists(out));
        } else {
            // One line, which names the usage when the arguments were wrong.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
            // Compares two truth values: the usage must appear with exit code 2 and must not
            // appear with 1.
            EXPECT_EQ(text.find("Usage:") != std::string::npos, c.exitCode == 2) << text;
            EXPECT_FALSE(QFileInfo::exists(out));
        }
    }
    // The command line leaves the shell it found.
    EXPECT_EQ(&Shell(), &m_shell);
}


TEST_F(ExportTest, TheProgramExportsWithoutADisplay)
{
    const QString out = m_dir.filePath("hand.png");
    const CProgramRun run = RunPotflow({"--export", out, "--zoom", "2", QString::fromStdString(kExample)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    // The expected size comes from the same sample loaded in this process, so the program has to
    // measure and crop as the test's own shell does.
    EXPECT_EQ(QImage(out).size(), ExpectedPictureSize(2.0));
}

TEST_F(ExportTest, FilesThatAreNotDrawingsAreNotExportedAndSkippedLinesAreCounted)
{
    const QString out = m_dir.filePath("out.png");
    const QString picture = m_dir.filePath("picture.pfl");
    // The length is given because the bytes contain zeros; built from the literal alone, the
    // string would end after the first 8 of its 16 bytes.
    WriteBytes(picture, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    std::ostringstream errors;
    EXPECT_EQ(CDrawingExporter::RunCommandLine({"--export", out, picture}, errors), 1);
    EXPECT_EQ(errors.str(), "Potflow: " + picture.toStdString() + " is not a Potflow drawing\n");
    EXPECT_FALSE(QFileInfo::exists(out));

    // Part of a drawing is exported, and the lines left out are counted.
    const QString part = m_dir.filePath("part.pfl");
    // The paper line is read, the next two are skipped and counted, and the empty one is not
    // counted, which makes the 2 in the message.
    WriteBytes(part, DrawingBytes({"paper:1920,1056,0;", "a stray line", "uml_note:broken", ""}, "\r\n"));
    std::ostringstream partErrors;
    // Skipped lines are a warning: the export still succeeds, although something is written to the
    // error stream.
    EXPECT_EQ(CDrawingExporter::RunCommandLine({"--export", out, part}, partErrors), 0);
    EXPECT_EQ(partErrors.str(),
              "Potflow: " + part.toStdString() + ": 2 lines that are not part of a drawing were skipped\n");
    EXPECT_TRUE(QFileInfo::exists(out));
}

TEST_F(ExportTest, TheProgramSaysInOneLineWhyItCannotExport)
{
    const QString out = m_dir.filePath("hand.png");
    // The old picture stands at the output path itself, so the comparison at the end shows that a
    // failed run did not touch it.
    WriteBytes(out, "old picture");
    const QString missing = m_dir.filePath("missing.pfl");
    const CProgramRun run = RunPotflow({"--export", out, missing});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(missing)) << run.errors.toStdString();
    EXPECT_EQ(ReadBytes(out), "old picture");
}

// ---- The menu command ---------------------------------------------------------------------------

TEST_F(ExportTest, ExportAsWebPageAsksForTheFileAndReportsFailures)
{
    // The name is completed with ".html" when it has no ending.
    m_shell.m_saveAnswers = {Path("hand"), "", Path("missing/hand.html")};
    // The three calls in this test use up the three queued answers in order: a file, a cancel and
    // a folder that does not exist.
    EXPECT_TRUE(CDrawingExporter::OnFileExportWebPage(m_doc));
    EXPECT_TRUE(QFileInfo(m_dir.filePath("hand.html")).isFile());
    EXPECT_TRUE(QFileInfo(m_dir.filePath("images/udjog.gif")).isFile());
    EXPECT_EQ(m_shell.m_pickFilters.front(), (CFileFilters{{"Web Page (*.html)", {"*.html"}}}));
    EXPECT_TRUE(m_shell.m_messages.empty());

    // Cancelled: nothing is written, nothing is said.
    EXPECT_FALSE(CDrawingExporter::OnFileExportWebPage(m_doc));
    EXPECT_TRUE(m_shell.m_messages.empty());

    // A failed export returns false just as a cancelled one does; only the message tells them
    // apart.
    EXPECT_FALSE(CDrawingExporter::OnFileExportWebPage(m_doc));
    ASSERT_EQ(m_shell.m_messages.size(), 1u);
    EXPECT_NE(m_shell.m_messages[0].find("could not be written"), std::string::npos);
    EXPECT_NE(m_shell.m_messages[0].find("missing"), std::string::npos) << m_shell.m_messages[0];
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("missing")));
}

TEST_F(ExportTest, ExportAsWebPageIsACommandOfTheFileMenu)
{
    CRecordingProfileStore store;
    // The app is local to the test, so it and its windows are gone before TearDown takes the shell
    // away.
    CPotflowApp app(store);
    ASSERT_TRUE(app.InitInstance({QString::fromStdString(kExample)}, false));
    CMainFrame* frame = app.GetMainFrame();
    QAction* action = frame->GetAction(ID_FILE_EXPORT_WEB_PAGE);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "&Export as Web Page...");
    bool inFileMenu = false;
    // An action can belong to several objects, and the cast gives null for those that are not
    // menus, so only menus are compared by title.
    for (QObject* owner : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner)) inFileMenu = inFileMenu || menu->title() == "&File";
    EXPECT_TRUE(inFileMenu);
    EXPECT_TRUE(action->isEnabled());

    // The answer is queued first, because trigger() runs the command before it returns.
    m_shell.m_saveAnswers = {Path("from-menu.html")};
    action->trigger();
    EXPECT_EQ(m_shell.m_pickTitles, (std::vector<std::string>{"Export as Web Page"}));
    const std::string page = ReadBytes(m_dir.filePath("from-menu.html"));
    // PREFLOP is the text of a box in the sample, so the page was made from the drawing the app
    // opened.
    EXPECT_NE(page.find("PREFLOP"), std::string::npos);
}

} // namespace
} // namespace potflow::test
