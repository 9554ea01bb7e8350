#pragma once
// Writes the web page of a drawing to a file, ready to be opened in a browser: the page itself in
// UTF-8 (which its built-in header declares) and, in a folder "images" beside it, every picture the
// page refers to. Each file is written under a temporary name of its own, made exclusively beside
// its target (never through a link planted there), and then renamed into place: the pictures first,
// the page last. An export that fails takes back what it wrote, so the old page and pictures stay as
// they were and nothing is left behind; exports into one folder at the same time do not meet.
// Pictures already in the "images" folder are kept: they may be the user's own.
//
// Nothing is shown to the user: a failure returns false with a message that says what could not be
// written and why.

#include "platform/Text.h"

#include <string>

namespace potflow {

class CUMLEntityContainer;

// The page of the package level shown (BuildWebPage) to `path`, and its pictures.
bool WriteWebPage(const CUMLEntityContainer& container, const std::string& path, std::string& error);

// The page lines, each followed by a line feed, to `path`.
bool WriteWebPageLines(const CStringArray& lines, const std::string& path, std::string& error);

// Every picture of the page that is not there yet into the folder (created when missing).
bool WriteWebPagePictures(const std::string& folder, std::string& error);

} // namespace potflow
