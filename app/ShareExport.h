#pragma once
// CShareExport: the forms a hand is shared in, written to a file: forum text (".txt" with a
// layout), PHH (".phh"), the replay page (".html" with --replay) and the animated replay (".gif"
// with --replay). The hand command line and the
// window both write through it; the file is replaced only once the new one is complete, so a
// failed write leaves the old file as it was.

#include "hands/Hand.h"
#include "share/ForumText.h"

#include <QString>

#include <string>

namespace potflow {

class CShareExport {
public:
    struct COptions {
        bool forum = false;           // a layout was chosen
        CForumText::COptions text;    // layout, BBCode, units, anonymise (every form reads the last two)
        bool replay = false;          // a replay of the hand rather than its drawing
    };

    enum class Form { None, ForumText, Phh, ReplayPage, ReplayGif };

    // The form OUT's ending and the options ask for; None when it is the drawing's business.
    static Form FormOf(const QString& output, const COptions& options);
    // Why the ending and the options do not go together ("" when they do).
    static std::string Mismatch(const QString& output, const COptions& options);

    // Writes the hand in that form; false with `error` (without a full stop) when it cannot.
    static bool Write(const CHand& hand, const QString& output, const COptions& options, std::string& error);
    // The text of the form, as written to the file.
    static bool Make(const CHand& hand, Form form, const COptions& options, std::string& bytes, std::string& error);
};

} // namespace potflow
