// Where the view draws its picture, zooming, document creation and opening another picture.
#include "ViewerFixtures.h"

#include "viewer/GlimpserDoc.h"
#include "viewer/GlimpserView.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>

namespace potflow::test {
namespace {

using Placement = CGlimpserView::Placement;

// Pins the arithmetic of PlacePicture without a window. Step z gives z + 1 times the size from 0
// upwards and 1/(1 - z) of it below, in whole pixels: 100 x 50 at -1 is 50 x 25, at -50 (100/51,
// 50/51) it is 1 x 0. The scrollable size is two less than the drawn size from step 0 upwards, but
// equal to it when reduced.
TEST(ViewPlacement, FollowsTheWholeNumberRules)
{
    // An enlarged picture keeps its 1:1 corner while it still ends inside the window: doubled, 150
    // + 200 = 350 fits in 400. Tripled, 150 + 300 = 450 does not, so it is centred at (400 - 300)
    // / 2 = 50. One axis running over moves both: in the 1000 x 250 case 75 + 200 exceeds 250, and
    // x changes from 450 to 400 as well. Offsets stop at 0, and a width of 100000000 x 51 is held
    // at INT32_MAX.
    const struct {
        const char* name;
        int cw, ch, w, h, z;
        Placement expected;
    } cases[] = {
        {"1:1 centred, scrollable size two smaller", 400, 300, 100, 50, 0, {150, 125, 98, 48}},
        {"halved and centred", 400, 300, 100, 50, -1, {175, 137, 50, 25}},
        {"1/51: one pixel wide, none high", 400, 300, 100, 50, -50, {199, 150, 1, 0}},
        {"reduced but still wider than the window", 40, 300, 100, 50, -1, {0, 137, 50, 25}},
        {"doubled, still within the 1:1 place", 400, 300, 100, 50, 1, {150, 125, 198, 98}},
        {"tripled, centred by its enlarged size", 400, 300, 100, 50, 2, {50, 75, 298, 148}},
        {"51 times: from the top-left corner", 400, 300, 100, 50, 50, {0, 0, 5098, 2548}},
        {"larger than the window at 1:1", 400, 300, 851, 519, 0, {0, 0, 849, 517}},
        {"fits the width, too tall for the 1:1 place", 1000, 250, 100, 100, 1, {400, 25, 198, 198}},
        {"no picture", 400, 300, 0, 0, 0, {200, 150, -2, -2}},
        {"enlarged past what an int holds", 400, 300, 100000000, 50, 50, {0, 0, INT32_MAX, 2548}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Placement p = CGlimpserView::PlacePicture(c.cw, c.ch, c.w, c.h, c.z);
        EXPECT_EQ(p.offsetX, c.expected.offsetX);
        EXPECT_EQ(p.offsetY, c.expected.offsetY);
        EXPECT_EQ(p.scrollWidth, c.expected.scrollWidth);
        EXPECT_EQ(p.scrollHeight, c.expected.scrollHeight);
    }
}

// A picture counts as 96 pixels to the inch: 600 pixels are 6.25 inches, so 7500 dots at 1200 dpi,
// placed at (9921 - 7500) / 2 = 1210 after dropping the half. What exceeds the page shrinks with
// its proportions kept: 2000 x 800 would need 25000 dots, so it becomes 9921 wide and 9921 x 800 /
// 2000 = 3968 high.
TEST(PagePlacement, PrintsAtTheScreenSizeReducedToFitAndCentred)
{
    // A4, 210 x 297 mm, in dots at 1200 to the inch.
    const QRect a4At1200(0, 0, 9921, 14031);
    // The offset within the page is added to the page's own corner: 50 + (300 - 100) / 2 = 150.
    // Each axis uses its own resolution, so a square picture covers 200 x 100 dots at 200 by 100
    // dpi. An empty picture or page gives an empty rectangle.
    const struct {
        const char* name;
        int w, h;
        QRect page;
        int dpiX, dpiY;
        QRect expected;
    } cases[] = {
        {"600 pixels print 6.25 inches wide", 600, 300, a4At1200, 1200, 1200, {1210, 5140, 7500, 3750}},
        {"as on the screen at 96", 40, 20, QRect(0, 0, 100, 100), 96, 96, {30, 40, 40, 20}},
        {"wider than the page: fitted to its width", 2000, 800, a4At1200, 1200, 1200, {0, 5031, 9921, 3968}},
        {"taller than the page: fitted to its height", 100, 2000, QRect(0, 0, 2400, 3000), 300, 300,
         {1125, 0, 150, 3000}},
        {"a page that does not start at the origin", 96, 96, QRect(50, 60, 300, 300), 100, 100,
         {150, 160, 100, 100}},
        {"different resolutions across and down", 96, 96, QRect(0, 0, 1000, 1000), 200, 100,
         {400, 450, 200, 100}},
        {"no picture", 0, 0, a4At1200, 1200, 1200, QRect()},
        {"no page", 40, 20, QRect(), 1200, 1200, QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CGlimpserView::PlaceOnPage(c.w, c.h, c.page, c.dpiX, c.dpiY), c.expected);
    }
}

// Both kinds of slash separate, even mixed in one path. A path without a separator gives an empty
// text, not the whole path, and so does one that ends in a separator.
TEST(FileNamePart, IsTheTextAfterTheLastSeparator)
{
    const struct {
        QString path, expected;
    } cases[] = {
        {"", ""},
        {"C:\\Pictures\\cat.jpg", "cat.jpg"},
        {"cat.jpg", ""},
        {"C:\\Pictures\\", ""},
        {"/home/ann/My Pictures/cat.jpg", "cat.jpg"},
        {"C:\\a/b\\c.bmp", "c.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGlimpserView::GetFileNamePart(c.path), c.expected) << c.path.toStdString();
}

// A view of 400 x 300 pixels of client area on a document made from a command line.
class ViewDrawing : public ::testing::Test {
protected:
    // Untitled numbers outlive a single document, so they start afresh here; otherwise the titles
    // expected below would depend on which tests ran earlier.
    void SetUp() override
    {
        CGlimpserDoc::ResetUntitledNumbers();
        m_picturePath = m_folder.Write("red.bmp", BmpBytes(SolidImage(100, 50, Qt::red)));
    }

    // The document must have its picture before the view is made on it, and the size is set before
    // the initial update. The returned reference stays valid as long as m_view holds this view.
    CGlimpserView& MakeView(const QString& commandLine)
    {
        EXPECT_TRUE(m_document.OnNewDocument(commandLine));
        m_view = std::make_unique<CGlimpserView>(m_document);
        m_view->resize(400, 300);
        m_view->OnInitialUpdate();
        // Before the first drawing the scrollable size is the picture's own.
        EXPECT_EQ(m_view->ScrollWidth(), m_document.Picture().Width());
        EXPECT_EQ(m_view->ScrollHeight(), m_document.Picture().Height());
        m_view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        return *m_view;
    }

    // Draws, lets the scroll bars follow the new scrollable size, and draws again.
    QImage Draw()
    {
        // The first grab paints, which settles the scrollable size for the current zoom and
        // window. Scroll bars that appear or go change the viewport, so events are handled before
        // the picture that the tests look at is taken.
        m_view->viewport()->grab();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        return m_view->viewport()->grab().toImage();
    }

    // An exact comparison is enough here because the bitmaps are lossless and plain red.
    static bool IsRed(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::red); }

    CFixtureFolder m_folder;
    CCapturedMessages m_messages;
    QString m_picturePath;
    // Declared before m_view, so that it is destroyed after the view that was built on it.
    CGlimpserDoc m_document;
    std::unique_ptr<CGlimpserView> m_view;
};

TEST_F(ViewDrawing, AtOneToOneThePictureIsCentred)
{
    CGlimpserView& view = MakeView(m_picturePath);
    const QImage image = Draw();
    EXPECT_EQ(view.ClientRect(), QRect(0, 0, 400, 300));
    EXPECT_EQ(view.OffsetX(), 150);
    EXPECT_EQ(view.OffsetY(), 125);
    EXPECT_EQ(view.ScrollWidth(), 98);
    EXPECT_EQ(view.ScrollHeight(), 48);
    // The picture covers its full 100 x 50 pixels although the scrollable size is 98 x 48: the
    // last red pixel is (150 + 99, 125 + 49), and its outer neighbours are background.
    EXPECT_TRUE(IsRed(image, 150, 125));
    EXPECT_TRUE(IsRed(image, 249, 174));
    EXPECT_FALSE(IsRed(image, 149, 125));
    EXPECT_FALSE(IsRed(image, 150, 124));
    EXPECT_FALSE(IsRed(image, 250, 174));
    EXPECT_FALSE(IsRed(image, 249, 175));
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
}

TEST_F(ViewDrawing, ZoomingOutHalvesThenStopsAtOneFiftyFirst)
{
    CGlimpserView& view = MakeView(m_picturePath);
    view.OnZoomOut();
    QImage image = Draw();
    EXPECT_EQ(view.ZoomStep(), -1);
    EXPECT_EQ(view.OffsetX(), 175);
    EXPECT_EQ(view.OffsetY(), 137);
    EXPECT_TRUE(IsRed(image, 175, 137));
    // Halved to 50 x 25, the picture ends at 175 + 49 = 224 and 137 + 24 = 161.
    EXPECT_TRUE(IsRed(image, 224, 161));
    EXPECT_FALSE(IsRed(image, 225, 161));
    EXPECT_FALSE(IsRed(image, 224, 162));
    EXPECT_FALSE(IsRed(image, 174, 137));

    // With the first step these make 50, the limit; the further call below must leave the step at
    // -50.
    for (int i = 0; i < 49; ++i) view.OnZoomOut();
    image = Draw();
    EXPECT_EQ(view.ZoomStep(), -50);
    EXPECT_EQ(view.ScrollWidth(), 1);
    EXPECT_EQ(view.ScrollHeight(), 0);
    // An image filled with the corner's colour stands for an empty window, so the test needs no
    // knowledge of the background colour.
    QImage blank(image.size(), image.format());
    blank.fill(image.pixel(0, 0));
    EXPECT_TRUE(image == blank); // 1 x 0 pixels cover nothing

    view.OnZoomOut();
    EXPECT_EQ(view.ZoomStep(), -50);
}

TEST_F(ViewDrawing, ZoomingInGrowsFiftyOneTimesThenStops)
{
    CGlimpserView& view = MakeView(m_picturePath);
    for (int i = 0; i < 50; ++i) view.OnZoomIn();
    // The 51st call, beyond the limit of 50.
    view.OnZoomIn();
    EXPECT_EQ(view.ZoomStep(), 50);
    const QImage image = Draw();
    EXPECT_EQ(view.OffsetX(), 0);
    EXPECT_EQ(view.OffsetY(), 0);
    EXPECT_EQ(view.ScrollWidth(), 5098);
    EXPECT_EQ(view.ScrollHeight(), 2548);
    EXPECT_TRUE(view.horizontalScrollBar()->isVisible());
    // The bar's range is what does not fit in the viewport. The width is read from the viewport
    // because a vertical bar takes some of the 400 pixels.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 5098 - view.viewport()->width());
    EXPECT_TRUE(IsRed(image, 0, 0));
    EXPECT_TRUE(IsRed(image, image.width() - 1, image.height() - 1));
}

TEST_F(ViewDrawing, ScrollingMovesThePicture)
{
    CGlimpserView& view = MakeView(m_folder.Write("halves.bmp", BmpBytes(TwoColourImage(100, 50))));
    for (int i = 0; i < 4; ++i) view.OnZoomIn(); // 500 x 250: red up to 250, blue beyond
    // Needed before the bar is used: its range follows from the size found while drawing.
    Draw();
    ASSERT_TRUE(view.horizontalScrollBar()->isVisible());
    const int scrolled = view.horizontalScrollBar()->maximum();
    EXPECT_EQ(scrolled, 498 - view.viewport()->width());
    view.horizontalScrollBar()->setValue(scrolled);
    const QImage image = Draw();
    // Scrolling by n moves picture column 250 to window column 250 - n. The column before it must
    // still be red, which catches a shift by a single pixel.
    EXPECT_EQ(image.pixelColor(250 - scrolled - 1, 100), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(250 - scrolled, 100), QColor(Qt::blue));
}

TEST_F(ViewDrawing, GrowingTheWindowUntilThePictureFitsRemovesTheScrollBars)
{
    // 397 x 292 pixels scroll over 395 x 290: too much for 380 x 280, not for 400 x 300, though it
    // would be with the scroll bars still taking their room.
    CGlimpserView& view = MakeView(m_folder.Write("fits.bmp", BmpBytes(SolidImage(397, 292, Qt::red))));
    view.resize(380, 280);
    // Brings up both bars, so that their absence later shows they were removed rather than never
    // there.
    Draw();
    ASSERT_TRUE(view.horizontalScrollBar()->isVisible());
    ASSERT_TRUE(view.verticalScrollBar()->isVisible());
    view.resize(400, 300);
    Draw();
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_EQ(view.ClientRect(), QRect(0, 0, 400, 300));
}

TEST_F(ViewDrawing, WithoutCommandLineTheDefaultPictureIsShownUntitled)
{
    CGlimpserView& view = MakeView(QString());
    EXPECT_EQ(m_document.Title(), "Glimpser1");
    EXPECT_TRUE(m_document.Path().isEmpty());
    EXPECT_TRUE(m_document.ShownPath().isEmpty());
    Draw();
    EXPECT_EQ(m_document.Picture().Width(), 851);
    // At 1:1 the scrollable width is two less than the 851 pixels of the picture.
    EXPECT_EQ(view.ScrollWidth(), 849);
    CGlimpserDoc second;
    EXPECT_TRUE(second.OnNewDocument(QString()));
    // The numbering is shared between documents, so a second untitled one gets the next number.
    EXPECT_EQ(second.Title(), "Glimpser2");
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(ViewDrawing, ACommandLineFileIsShownUnderItsName)
{
    MakeView(m_picturePath);
    EXPECT_EQ(m_document.Title(), "red.bmp");
    EXPECT_EQ(m_document.ShownPath(), m_picturePath);
    Draw();
    EXPECT_EQ(m_document.Title(), "red.bmp"); // shown already: drawing does not load it again
}

TEST_F(ViewDrawing, APrintedPageShowsThePictureAtItsScreenSizeWithTheZoom)
{
    // 100 x 50 pixels on a 300 dots per inch page of 1000 x 1000: 312.5 x 156.25 dots, centred.
    CGlimpserView& view = MakeView(m_folder.Write("halves.bmp", BmpBytes(TwoColourImage(100, 50))));
    // 312.5 dots round to 313 and 156.25 to 156; the corner is then (1000 - 313) / 2 = 343 and
    // (1000 - 156) / 2 = 422.
    EXPECT_EQ(view.PrintedRect(QRect(0, 0, 1000, 1000), 300, 300), QRect(343, 422, 313, 156));
    QImage page(1000, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the page's pixels are read.
        QPainter painter(&page);
        view.DrawPrintedPage(painter, page.rect(), 300, 300);
    }
    // The print covers columns 343 to 655 and rows 422 to 577. The samples lie a few dots inside
    // or outside these edges, and Near allows for colours changed by scaling.
    EXPECT_TRUE(Near(page.pixelColor(350, 500), Qt::red));
    EXPECT_TRUE(Near(page.pixelColor(650, 500), Qt::blue));
    EXPECT_TRUE(Near(page.pixelColor(340, 500), Qt::white));
    EXPECT_TRUE(Near(page.pixelColor(660, 500), Qt::white));
    EXPECT_TRUE(Near(page.pixelColor(500, 418), Qt::white));
    EXPECT_TRUE(Near(page.pixelColor(500, 582), Qt::white));

    // What is shown zoomed is printed zoomed: halved, then twice the size.
    view.OnZoomOut();
    EXPECT_EQ(view.PrintedRect(QRect(0, 0, 1000, 1000), 300, 300), QRect(422, 461, 156, 78));
    view.OnZoomIn();
    view.OnZoomIn();
    // Two steps up from -1 lead to step 1, so 200 x 100 pixels: 625 x 312.5 dots, rounded to 625 x
    // 313.
    EXPECT_EQ(view.PrintedRect(QRect(0, 0, 1000, 1000), 300, 300), QRect(187, 343, 625, 313));
}

// Failure shows in two ways: OnNewDocument returns false, and one message per attempt reaches the
// handler, ending in a tab.
TEST(DocumentCreation, ACommandLineFileThatCannotBeOpenedOrReadGivesNoDocument)
{
    CFixtureFolder folder;
    CCapturedMessages messages;
    CGlimpserDoc missing;
    EXPECT_FALSE(missing.OnNewDocument(folder.PathOf("gone.jpg")));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("No such file or directory\t")});

    const QString notes = folder.Write("notes.txt", "just text");
    CGlimpserDoc unreadable;
    EXPECT_FALSE(unreadable.OnNewDocument(notes));
    EXPECT_EQ(messages.Texts().size(), 2);
    // Messages add up over both attempts, so the second has index 1. value() gives an empty text
    // if it is absent, where indexing would be out of range.
    EXPECT_EQ(messages.Texts().value(1), notes + " holds no picture that Glimpser can read\t");
}

// The file chooser answers what the test says and remembers how it was asked.
class CChooser {
public:
    explicit CChooser(QString answer) : m_answer(std::move(answer))
    {
        // The lambda holds this object's address, so a chooser must stay where it was made. The
        // call hands back the chooser that was set before, kept for the destructor.
        m_previous = SetPictureFileChooser([this](QWidget*, const QString& title, const QString& filter) {
            m_title = title;
            m_filter = filter;
            ++m_calls;
            return m_answer;
        });
    }
    // Puts the earlier chooser back, which also ends the use of the captured address. Nested
    // choosers must therefore end in reverse order.
    ~CChooser() { SetPictureFileChooser(std::move(m_previous)); }
    // The answer is read at each call, so a test can change it between two openings.
    QString m_answer, m_title, m_filter;
    int m_calls = 0;

private:
    PictureFileChooser m_previous;
};

TEST_F(ViewDrawing, OpenReplacesThePictureInTheSameWindowAndResetsTheZoom)
{
    CGlimpserView& view = MakeView(m_picturePath);
    view.OnZoomIn();
    view.OnZoomIn();
    Draw();
    CChooser chooser(m_folder.Write("blue.gif", GifBytes()));
    m_document.OpenPictureFile(nullptr);
    EXPECT_EQ(chooser.m_title, "Open a picture file");
    EXPECT_EQ(chooser.m_filter, CGlimpserDoc::OpenDialogFilter());
    // Results are looked at after a drawing, so that any loading done while drawing has happened
    // by then.
    Draw();
    EXPECT_EQ(view.ZoomStep(), 0);
    EXPECT_EQ(view.Name(), "blue.gif");
    EXPECT_EQ(m_document.Title(), "blue.gif");
    EXPECT_EQ(m_document.Picture().Width(), kFixtureWidth);
    EXPECT_TRUE(m_document.Path().isEmpty());
    // Unlike a file from the command line, one opened through the chooser leaves the shown path
    // empty.
    EXPECT_TRUE(m_document.ShownPath().isEmpty());
    EXPECT_EQ(view.OffsetX(), (400 - kFixtureWidth) / 2);
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(ViewDrawing, CancellingOpenChangesNothing)
{
    CGlimpserView& view = MakeView(m_picturePath);
    view.OnZoomIn();
    // An empty answer means the dialog was cancelled. The braces matter: with round brackets this
    // line would declare a function instead of making a chooser.
    CChooser chooser{QString()};
    m_document.OpenPictureFile(nullptr);
    EXPECT_EQ(chooser.m_calls, 1);
    Draw();
    EXPECT_EQ(view.ZoomStep(), 1);
    EXPECT_EQ(m_document.Title(), "red.bmp");
}

TEST_F(ViewDrawing, OpeningWhatIsNoPictureIsReportedAndKeepsTheShownPicture)
{
    CGlimpserView& view = MakeView(m_picturePath);
    view.OnZoomIn();
    Draw();
    // The ending promises a bitmap but the content is text, so the refusal has to come from
    // reading the file.
    const QString notes = m_folder.Write("notes.bmp", "not a bitmap at all");
    CChooser chooser(notes);
    m_document.OpenPictureFile(nullptr);
    Draw();
    EXPECT_EQ(m_messages.Texts(), QStringList{notes + " holds no picture that Glimpser can read\t"});
    EXPECT_EQ(m_document.Title(), "red.bmp");
    EXPECT_EQ(m_document.Picture().Width(), 100);
    EXPECT_EQ(view.ZoomStep(), 1);
    EXPECT_TRUE(m_document.Path().isEmpty());

    // The same chooser now names a file that was never written, to check the other kind of
    // failure. The picture and title must survive this one too.
    chooser.m_answer = m_folder.PathOf("vanished.bmp");
    m_document.OpenPictureFile(nullptr);
    Draw();
    EXPECT_EQ(m_document.Title(), "red.bmp");
    EXPECT_EQ(m_document.Picture().Width(), 100);
    EXPECT_EQ(m_messages.Texts().size(), 2);
    EXPECT_EQ(m_messages.Texts().value(1), QStringLiteral("No such file or directory\t"));
    // Drawing again does not ask again.
    Draw();
    EXPECT_EQ(m_messages.Texts().size(), 2);
}

TEST(FileFilter, BecomesTheFileDialogsFilterList)
{
    // Every ending the viewer reads is in the first filter, which the dialog starts with.
    const QStringList filters = QtFileFilter(CGlimpserDoc::OpenDialogFilter()).split(";;");
    // Stops the test here, since first() and last() must not be called on an empty list.
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(filters.first(), "All pictures (*.bmp *.dib *.emf *.gif *.ico *.jpg *.jpeg *.png *.wmf)");
    EXPECT_TRUE(filters.contains("PNG (*.png)"));
    EXPECT_TRUE(filters.contains("JPEG (*.jpg *.jpeg)"));
    EXPECT_EQ(filters.last(), "All Files (*.*)");
    // The source form alternates description and patterns with bars between them and two at the
    // end. Patterns change from semicolons to spaces inside brackets, and the closing bars must
    // not add an empty filter.
    EXPECT_EQ(QtFileFilter("Pictures|*.bmp;*.gif||"), "Pictures (*.bmp *.gif)");
}

} // namespace
} // namespace potflow::test
