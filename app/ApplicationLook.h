#pragma once
// The window looks the user picks from the ribbon's "Style" menu (205-219 in the profile store).
// Each look is a Qt style and palette applied to the whole program; the ribbon and the panes paint
// themselves from the palette, so switching the look restyles everything at once. The drawing's
// paper keeps its own colours in every look.

#include <QPalette>
#include <QString>

#include <vector>

namespace potflow {

class CApplicationLook {
public:
    // Every look id that names a theme of its own, in menu order.
    static const std::vector<unsigned>& Looks();
    // True for an id in the range of the look commands (205-219).
    static bool IsLookCommand(unsigned id);
    // The menu text of a look, with its mnemonic; empty for an id that names no theme.
    static QString Text(unsigned id);

    // The style and palette of a look. An id in the range that names no theme of its own gives
    // the Office 2007 theme in the style last applied (blue when none was).
    static QString StyleName(unsigned id);
    static QPalette Palette(unsigned id);
    static bool IsDark(unsigned id);

    // Switches the program to the look. False, with nothing changed, for an id outside the range.
    static bool Apply(unsigned id);
    // The look last applied (215, the blue style, before the first).
    static unsigned Current();

private:
    // The Office 2007 style that stands for the ids without a theme of their own.
    static unsigned Office2007Style(unsigned id);
};

} // namespace potflow
