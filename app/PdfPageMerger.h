#pragma once
// CPdfPageMerger: one PDF document made of the pages of several that were written side by side,
// each with a share of the pages of one print (a long PDF export is printed on two threads at once,
// each with a writer of its own).
//
// It reads what a PDF writer of the kind Qt has writes: a cross-reference table (not a stream),
// objects of generation 0 and one level of pages under the catalogue's page tree. Every object is
// kept byte for byte, its numbers changed where it names another object; the fonts and pictures
// of each document stay with that document's pages. The first document gives the merged one its
// information (title, creator, date) and its page tree. Anything else it cannot read makes the
// merge fail, and the caller writes the document on one thread instead.

#include <string>
#include <string_view>
#include <vector>

namespace potflow {

class CPdfPageMerger {
public:
    // The pages dealt out in turn: the first page of the first document, the first of the second,
    // ..., then the second page of each, as a print dealt them (page i went to document i modulo
    // the number of documents). A document may have one page fewer than the one before it. Empty,
    // with the reason, when a document cannot be read or the pages do not deal out that way.
    static std::string Interleave(const std::vector<std::string_view>& documents, std::string& error);

    // The number of pages of a document; -1 when it cannot be read.
    static int PageCount(std::string_view document);
};

} // namespace potflow
