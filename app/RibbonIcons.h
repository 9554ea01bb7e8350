#pragma once
// The icons of the ribbon and the panes, drawn as SVG so that they stay sharp at 16 and 32 pixels
// and on any screen scale.

#include <QIcon>

namespace potflow {

class CRibbonIcons {
public:
    // The icon of icons.qrc with that base name ("bet" for ":/icons/bet.svg"); a null icon for ""
    // or a name that is not there.
    static QIcon Get(const char* name);
    // Whether the icon file is there.
    static bool Exists(const char* name);
};

} // namespace potflow
