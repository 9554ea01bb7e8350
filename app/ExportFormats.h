#pragma once
// CExportFormats: the forms a drawing or its hand is written in, as one table: the ending, the
// name the user sees, the options that apply, and the writer. The File > Export... dialog lists and
// writes them; the command line picks its form from them, and its usage text and error messages
// name the endings from them; the forms made from a hand need a drawing made from a hand history.

#include "hands/Hand.h"
#include "share/ForumText.h"

#include <QString>

#include <string>
#include <vector>

namespace potflow {

class CPotflowDoc;

class CExportFormats {
public:
    enum Option : unsigned {
        kZoom = 1,       // a picture's zoom
        kUnits = 2,      // amounts in big blinds
        kAnonymise = 4,  // positions and "Hero"; no hand number, table or time
        kForum = 8,      // the forum layout and BBCode
        kHand = 16,      // made from the drawing's hand
        kWidth = 32,     // a picture's width in pixels, in place of the zoom
        kReplay = 64,    // on the command line, picked by --replay among the forms of its ending
        kFileOnly = 128, // the drawing's own file: written by the command line, not offered by File > Export
    };
    enum class Writer { Png, Svg, Pdf, WebPage, ReplayPage, ReplayGif, ForumText, Phh, Drawing };

    struct CFormat {
        const char* ending;  // "png"
        const char* name;    // "PNG picture"
        unsigned options;
        Writer writer;
    };

    struct CChoices {
        double zoom = 1.0;
        int width = 0;  // pixels, for a form with kWidth; 0: the zoom sizes the picture
        bool bigBlinds = false;
        bool anonymise = false;
        CForumText::Layout layout = CForumText::Layout::TwoPlusTwo;
        bool bbcode = false;
    };

    static const std::vector<CFormat>& Table();
    // "PNG picture (*.png)".
    static QString FilterOf(const CFormat& format);

    // The endings of the forms of a drawing (`hand` false) or of those made from its hand, each once
    // in the table's order, joined: Endings(false, ", ", " or ", ".") is ".png, .svg, .pdf, .html or
    // .pfl"; Endings(false, "|", "|", "") is "png|svg|pdf|html|pfl".
    static std::string Endings(bool hand, const char* separator, const char* last, const char* dot);
    // The endings of the forms with all of the options, as above (Endings(kReplay, ...) ".html or .gif").
    static std::string EndingsWith(unsigned options, const char* separator, const char* last, const char* dot);
    // How each form made from a hand is asked for on the command line: "Potflow --export OUT.html|.gif
    // IN [--hand N] --replay [--units bb] [--anonymise], ..."; forms of the same options share one.
    static std::string HandFormsUsage();
    // The form the command line writes to the file: by its ending, with --replay or --forum where
    // the ending has more than one form (a .html file is a replay page with --replay, else the web
    // page). Null for an ending no form has.
    static const CFormat* ForFile(const QString& output, bool replay, bool forum);

    // Writes the document (or its hand) to the file in that form; the form's ending is added to a
    // name without it. A picture of a drawing made from a hand, anonymised or in big blinds, is
    // of the hand laid out anew in those words.
    // False with the reason (without a full stop) when it cannot be written.
    static bool Write(const CFormat& format, CPotflowDoc& doc, const QString& path, const CChoices& choices,
                      std::string& error);
};

} // namespace potflow
