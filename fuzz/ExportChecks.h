#pragma once
// Properties the exports of any drawing must have, whatever bytes the file is made of: the SVG
// picture and the web page, each made by the program's own exporter and measured on the Qt surface
// (the "offscreen" platform will do). The fuzz targets hand them the fuzzer's inputs; the export
// replay test hands them the seed corpora, so that the ordinary test run keeps them too.
//
// Each check returns "" when everything held, else a description of the first thing that broke.

#include <string>
#include <string_view>
#include <vector>

namespace potflow::fuzz {

// Installs every entity type and a Qt shell with a hidden window to measure text on. A
// QApplication must exist. Calling it again does no harm.
void PrepareExportChecks();

// The bytes are a drawing file (16-bit little-endian text), read as the program reads one, with a
// file name that holds every character XML reserves. Its SVG picture then
//   - is byte for byte the document Qt's own SVG generator writes for it;
//   - is well-formed XML;
//   - holds only the elements and attributes the SVG generator writes, so that no text of the
//     drawing (a face name, the file name) became markup of its own;
//   - has the drawing's file name as its one title.
std::string CheckSvgExport(std::string_view bytes);

// The bytes are a drawing file as above. Its PDF then (unless the drawing is refused, with its
// reason, for taking more pages than a print may have; one of more than a few dozen pages is not
// checked)
//   - has pages, each with a content that can be read;
//   - draws each page the same, byte for byte, whether a text is shaped once and then drawn from
//     the glyphs kept or shaped again each time it is drawn.
std::string CheckPdfExport(std::string_view bytes);

// The content of each page of a PDF written by Qt (or merged from several), uncompressed, in the
// order of the pages; empty when the pages cannot be found.
std::vector<std::string> PdfPageContents(std::string_view pdf);

// The bytes are a drawing file as above. Its web page then
//   - holds only the tags the page builder writes, each attribute value quoted and whole, and no
//     '<' or '>' outside a tag, so that every text of the drawing was escaped.
// The sums that place and size the page's elements are watched by the sanitizers the fuzz targets
// (and a sanitizer build of the tests) are built with.
std::string CheckWebPageExport(std::string_view bytes);

} // namespace potflow::fuzz
