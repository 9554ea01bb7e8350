#pragma once
// CExportFormats: the forms a drawing or its hand is written in, as one table: the ending, the
// name the user sees, the options that apply, and the writer. The File > Export... dialog lists and
// writes them; the forms made from a hand need a drawing imported from a hand history.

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
    };
    enum class Writer { Png, Svg, Pdf, WebPage, ReplayPage, ReplayGif, ForumText, Phh };

    struct CFormat {
        const char* ending;  // "png"
        const char* name;    // "PNG picture"
        unsigned options;
        Writer writer;
    };

    struct CChoices {
        double zoom = 1.0;
        bool bigBlinds = false;
        bool anonymise = false;
        CForumText::Layout layout = CForumText::Layout::TwoPlusTwo;
        bool bbcode = false;
    };

    static const std::vector<CFormat>& Table();
    // "PNG picture (*.png)".
    static QString FilterOf(const CFormat& format);

    // Writes the document (or its hand) to the file in that form; the form's ending is added to a
    // name without it. A picture of a drawing made from a hand, anonymised or in big blinds, is
    // of the hand laid out anew in those words.
    // False with the reason (without a full stop) when it cannot be written.
    static bool Write(const CFormat& format, CPotflowDoc& doc, const QString& path, const CChoices& choices,
                      std::string& error);
};

} // namespace potflow
