// Documents written side by side, each with every n-th page of a print, become one document whose
// pages look exactly as those of the print written by one writer.
#include "AppTestSupport.h"
#include "app/PdfPageMerger.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace potflow::test {
namespace {

// Page `page` of a print: its number as text, a frame, a coloured box and, on some, a picture.
void DrawPage(QPainter& painter, int page)
{
    // Most of what is drawn depends on `page`, so a lost or swapped page shows in the pixels as
    // well as in the text: the box moves 20 units a page, from x = 60 on page 0 to x = 200 on page
    // 7, and changes its hue.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(40, 40, 600, 400);
    painter.fillRect(QRect(60 + 20 * page, 300, 100, 60), QColor::fromHsv((page * 47) % 360, 160, 230));
    // The face alternates, so with two shares the first uses only the sans face and the second
    // only the serif one. With three shares of eight pages, pages 0, 3 and 6 mix both in one
    // document.
    painter.setFont(QFont(page % 2 ? "DejaVu Serif" : "DejaVu Sans", 30));
    painter.drawText(QPoint(80, 120), QString("Page %1 of the print").arg(page + 1));
    // Pages 1, 4 and 7 get a picture. Of eight pages in three shares, these are exactly the second
    // share, so one document has all the pictures and the others have none.
    if (page % 3 == 1) {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((page * 90) % 360, 255, 255));
        painter.drawImage(QRect(400, 200, 64, 64), picture);
    }
}

// A document of every `step`-th of `pages` pages from `first`.
QByteArray Share(int pages, int first, int step)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(144);
    writer.setTitle("The print");
    QPainter painter(&writer);
    bool begun = false;
    for (int page = first; page < pages; page += step) {
        // The painter starts on a first page of its own, so a new one is asked for only between
        // pages; asking before the first would put a blank page in front. `Share(5, 1, 2)` draws
        // pages 1 and 3.
        if (begun) writer.newPage();
        begun = true;
        DrawPage(painter, page);
    }
    // Ending the painter makes the writer finish the document with its cross-reference table and
    // trailer, so this has to come before `bytes` is returned.
    painter.end();
    return bytes;
}

// The view borrows the bytes, so the array must outlive it unchanged. The size is passed along
// because a PDF may hold zero bytes.
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

// What poppler reads as the text of each page, and what it complains of.
std::vector<QString> PageTexts(const QByteArray& pdf, const QTemporaryDir& folder, int pages, QString& complaints)
{
    const QString path = folder.filePath("texts.pdf");
    QFile file(path);
    // An empty result stands for a file that could not be written or a tool that did not finish;
    // the caller's check of the number of texts catches it.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
    file.close();
    std::vector<QString> texts;
    for (int page = 1; page <= pages; ++page) {
        // One run for each page ties a text to its page number, which pdftotext counts from 1.
        // Trimming takes off the form feed that ends the page.
        QProcess text;
        text.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), path, "-"});
        if (!text.waitForFinished(60000)) return {};
        complaints += QString::fromUtf8(text.readAllStandardError());
        texts.push_back(QString::fromUtf8(text.readAllStandardOutput()).trimmed());
    }
    return texts;
}

TEST(PdfPageMergerTest, SharesOfAPrintBecomeOneDocumentThatLooksAsThePrintWrittenWhole)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftoppm").isEmpty()) << "pdftoppm (poppler-utils) is missing";
    const QTemporaryDir folder;
    // The pairs cover uneven and even dealing: 7 pages in 2 shares give 4 and 3, 6 give 3 and 3, 8
    // in 3 give 3, 3 and 2, and 2 in 2 give one page each.
    for (const auto& [pages, shares] : {std::pair{7, 2}, std::pair{6, 2}, std::pair{8, 3}, std::pair{2, 2}}) {
        SCOPED_TRACE(std::to_string(pages) + " pages in " + std::to_string(shares) + " shares");
        std::vector<QByteArray> written;
        for (int share = 0; share < shares; ++share) written.push_back(Share(pages, share, shares));
        std::vector<std::string_view> documents;
        for (const QByteArray& document : written) documents.push_back(View(document));

        std::string error;
        const std::string merged = CPdfPageMerger::Interleave(documents, error);
        ASSERT_FALSE(merged.empty()) << error;
        const QByteArray pdf(merged.data(), qsizetype(merged.size()));
        EXPECT_EQ(CPdfPageMerger::PageCount(merged), pages);

        // Poppler reads it without a complaint, with the pages in the order of the print...
        QString complaints;
        const std::vector<QString> texts = PageTexts(pdf, folder, pages, complaints);
        ASSERT_EQ(texts.size(), std::size_t(pages));
        for (int page = 0; page < pages; ++page) EXPECT_EQ(texts[std::size_t(page)], QString("Page %1 of the print").arg(page + 1));
        EXPECT_TRUE(complaints.isEmpty()) << complaints.toStdString();
        // ...each as the print written by one writer shows it.
        const std::vector<QByteArray> seen = Pixels(pdf, folder, "merged", 40);
        ASSERT_EQ(seen.size(), std::size_t(pages));
        // A step of 1 from page 0 puts the whole print into a single document, the reference for
        // the merged one.
        EXPECT_TRUE(seen == Pixels(Share(pages, 0, 1), folder, "whole", 40));
        // The first document's information stays.
        EXPECT_TRUE(pdf.contains("/Title (\xfe\xff"));
    }
}

TEST(PdfPageMergerTest, WhatItCannotReadOrDealOutIsRefusedWithAReason)
{
    // `one` has pages 0, 2 and 4, `other` has 1 and 3, so the two would merge. Dealing page by
    // page never gives a later document more pages than an earlier one, nor leaves it two behind,
    // which `three` and `single` are used to break.
    const QByteArray one = Share(5, 0, 2);
    const QByteArray other = Share(5, 1, 2);
    const QByteArray three = Share(3, 0, 1);
    const QByteArray single = Share(1, 0, 1);
    const std::string valid(one.constData(), std::size_t(one.size()));
    struct Case {
        const char* name;
        std::vector<std::string_view> documents;
    };
    const std::string half = valid.substr(0, valid.size() / 2);
    std::string noXref = valid;
    // The edits keep the length of the text, so the other offsets in the file still hold and each
    // case has just its one fault.
    noXref.replace(noXref.rfind("startxref"), 9, "startxrxf");
    std::string badOffset = valid;
    // The first entry in use of the cross-reference table has its ten-digit offset right before
    // the text searched for.
    badOffset.replace(badOffset.find(" 00000 n") - 10, 10, "9999999999");
    std::string noTree = valid;
    noTree.replace(noTree.find("/Type /Pages"), 12, "/Type /Pagez");
    std::string wrongCount = valid;
    const std::size_t count = wrongCount.find("/Count ");
    // Eight characters take in the key, the space and the one digit of the count, which is 3 for
    // `one`.
    wrongCount.replace(count, 8, "/Count 9");
    std::string openString = std::string(other.constData(), std::size_t(other.size()));
    // A string in a page object that never ends.
    const std::size_t mediaBox = openString.find("/MediaBox");
    openString.replace(mediaBox, 9, "(MediaBox");
    const Case cases[] = {
        {"no documents", {}},
        {"not a PDF", {"hello", View(other)}},
        {"cut in half", {half, View(other)}},
        {"no cross-reference table", {noXref, View(other)}},
        {"an object beyond the end", {badOffset, View(other)}},
        {"no page tree", {noTree, View(other)}},
        {"a count that is not the pages", {wrongCount, View(other)}},
        {"a string that does not end", {View(one), openString}},
        {"more pages in the second", {View(other), View(three)}},
        {"two pages fewer in the second", {View(three), View(single)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh string for each case, so that a reason left by the one before cannot pass for
        // this one's.
        std::string error;
        EXPECT_TRUE(CPdfPageMerger::Interleave(c.documents, error).empty());
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(CPdfPageMerger::PageCount(half), -1);
    EXPECT_EQ(CPdfPageMerger::PageCount(valid), 3);
}

} // namespace
} // namespace potflow::test
