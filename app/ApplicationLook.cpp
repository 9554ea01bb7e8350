/*
 * Turns a look id into a Qt style name and a palette and applies both to the whole QApplication.
 * Each id is first resolved by Office2007Style to one that has a theme, then Colors gives a
 * handful of colours for it and MakePalette widens them into a full palette. Two file-level
 * variables hold the state, and Apply is what changes them, so the answers for an id without a
 * theme depend on the looks applied before.
 */
#include "app/ApplicationLook.h"

#include "app/Resource.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace potflow {

namespace {

// The id as it was given to Apply, not the theme it resolved to, so Current can return an id that
// has no theme of its own.
unsigned g_current = ID_VIEW_APPLOOK_OFF_2007_BLUE;
// The theme that stands in for such ids. It has to be an id that Office2007Style returns
// unchanged.
unsigned g_office2007 = ID_VIEW_APPLOOK_OFF_2007_BLUE;

// The few colours that describe a look. The braced initialisers below fill the fields by position,
// so reordering them would swap colours without a compile error wherever the types match.
struct SLookColors {
    QColor window;      // tab row, pane frames, dialogs
    QColor button;      // ribbon body, buttons
    QColor base;        // trees, lists, edits
    QColor text;        // text on all of them
    QColor highlight;   // selection, hovered and pressed ribbon elements, the File button
    QColor highlightedText;
    bool dark = false;
};

QPalette MakePalette(const SLookColors& c)
{
    // This constructor derives the remaining roles, the 3D shades among them, from the two
    // colours. The calls below then replace the ones that must be exact, so they have to follow
    // it.
    QPalette palette(c.button, c.window);
    palette.setColor(QPalette::WindowText, c.text);
    palette.setColor(QPalette::ButtonText, c.text);
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::Base, c.base);
    // White cannot be made lighter, so in a light look the alternate rows take their tint from the
    // window colour; a dark base is simply raised by 15 percent.
    palette.setColor(QPalette::AlternateBase, c.dark ? c.base.lighter(115) : c.window.lighter(104));
    palette.setColor(QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::HighlightedText, c.highlightedText);
    palette.setColor(QPalette::ToolTipBase, c.dark ? QColor(60, 60, 64) : QColor(255, 255, 255));
    palette.setColor(QPalette::ToolTipText, c.text);
    palette.setColor(QPalette::PlaceholderText, c.dark ? QColor(140, 140, 140) : QColor(128, 128, 128));
    palette.setColor(QPalette::Link, c.dark ? QColor(110, 170, 255) : QColor(0, 90, 180));
    palette.setColor(QPalette::BrightText, Qt::white);
    if (c.dark) {
        // The 3D shades QPalette derives from a dark button are too close to it to draw edges.
        palette.setColor(QPalette::Light, c.button.lighter(150));
        palette.setColor(QPalette::Midlight, c.button.lighter(125));
        palette.setColor(QPalette::Mid, c.button.lighter(135));
        palette.setColor(QPalette::Dark, c.window.darker(140));
        palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    }
    const QColor disabled = c.dark ? QColor(125, 125, 125) : QColor(150, 150, 150);
    // The calls above name no colour group and so set the disabled group too. Setting the disabled
    // colours earlier would lose them.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, c.dark ? QColor(80, 80, 80) : QColor(190, 190, 190));
    return palette;
}

// Fills in what the light looks share: white base, near-black text and dark set to false. White
// selected text suits a deep highlight; a pale one, such as the orange of the Office 2003 look,
// passes a dark text colour instead.
SLookColors Light(QColor window, QColor button, QColor highlight, QColor highlightedText = Qt::white)
{
    return SLookColors{window, button, Qt::white, QColor(28, 32, 40), highlight, highlightedText, false};
}

// An id with no case of its own gets the blue colours. Palette and IsDark resolve the id first, so
// they do not depend on that default.
SLookColors Colors(unsigned look)
{
    switch (look) {
    case ID_VIEW_APPLOOK_WIN_2000: return Light(QColor(212, 208, 200), QColor(222, 219, 212), QColor(10, 36, 106));
    case ID_VIEW_APPLOOK_OFF_XP: return Light(QColor(219, 216, 209), QColor(246, 245, 244), QColor(49, 106, 197));
    case ID_VIEW_APPLOOK_WIN_XP: return Light(QColor(236, 233, 216), QColor(245, 244, 237), QColor(49, 106, 197));
    case ID_VIEW_APPLOOK_OFF_2003:
        return Light(QColor(195, 218, 249), QColor(227, 239, 255), QColor(251, 160, 60), QColor(20, 20, 20));
    case ID_VIEW_APPLOOK_VS_2005: return Light(QColor(238, 237, 229), QColor(249, 248, 243), QColor(49, 106, 197));
    case ID_VIEW_APPLOOK_VS_2008: return Light(QColor(214, 219, 233), QColor(236, 239, 246), QColor(51, 94, 168));
    case ID_VIEW_APPLOOK_OFF_2007_BLACK:
        return SLookColors{QColor(38, 39, 42),    QColor(58, 60, 64),   QColor(30, 31, 33), QColor(232, 232, 232),
                           QColor(240, 160, 48), QColor(20, 20, 20), true};
    case ID_VIEW_APPLOOK_OFF_2007_SILVER:
        return Light(QColor(221, 224, 230), QColor(244, 245, 247), QColor(84, 100, 126));
    case ID_VIEW_APPLOOK_OFF_2007_AQUA: return Light(QColor(208, 230, 235), QColor(238, 247, 249), QColor(0, 122, 142));
    case ID_VIEW_APPLOOK_WINDOWS_7: return Light(QColor(235, 238, 243), QColor(250, 251, 252), QColor(38, 120, 212));
    case ID_VIEW_APPLOOK_OFF_2007_BLUE:
    default: return Light(QColor(213, 226, 244), QColor(239, 244, 251), QColor(36, 94, 170));
    }
}

} // namespace

const std::vector<unsigned>& CApplicationLook::Looks()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<unsigned> looks = {
        ID_VIEW_APPLOOK_WIN_2000,        ID_VIEW_APPLOOK_OFF_XP,         ID_VIEW_APPLOOK_WIN_XP,
        ID_VIEW_APPLOOK_OFF_2003,        ID_VIEW_APPLOOK_VS_2005,        ID_VIEW_APPLOOK_VS_2008,
        ID_VIEW_APPLOOK_OFF_2007_BLUE,   ID_VIEW_APPLOOK_OFF_2007_BLACK, ID_VIEW_APPLOOK_OFF_2007_SILVER,
        ID_VIEW_APPLOOK_OFF_2007_AQUA,   ID_VIEW_APPLOOK_WINDOWS_7};
    return looks;
}

bool CApplicationLook::IsLookCommand(unsigned id)
{
    // A plain range test, wider than Looks: 205 to 219 is fifteen ids while Looks lists eleven, so
    // four ids pass here although Text has no name for them.
    return id >= ID_VIEW_APPLOOK_WIN_2000 && id <= ID_VIEW_APPLOOK_WINDOWS_7;
}

QString CApplicationLook::Text(unsigned id)
{
    switch (id) {
    case ID_VIEW_APPLOOK_WIN_2000: return QStringLiteral("Windows &2000");
    case ID_VIEW_APPLOOK_OFF_XP: return QStringLiteral("Office &XP");
    case ID_VIEW_APPLOOK_WIN_XP: return QStringLiteral("&Windows XP");
    case ID_VIEW_APPLOOK_OFF_2003: return QStringLiteral("Office 200&3");
    case ID_VIEW_APPLOOK_VS_2005: return QStringLiteral("Visual Studio 200&5");
    case ID_VIEW_APPLOOK_VS_2008: return QStringLiteral("Visual Studio 200&8");
    case ID_VIEW_APPLOOK_OFF_2007_BLUE: return QStringLiteral("Office 2007 (&Blue Style)");
    case ID_VIEW_APPLOOK_OFF_2007_BLACK: return QStringLiteral("Office 2007 (B&lack Style)");
    case ID_VIEW_APPLOOK_OFF_2007_SILVER: return QStringLiteral("Office 2007 (&Silver Style)");
    case ID_VIEW_APPLOOK_OFF_2007_AQUA: return QStringLiteral("Office 2007 (&Aqua Style)");
    case ID_VIEW_APPLOOK_WINDOWS_7: return QStringLiteral("Win&dows 7");
    default: return QString();
    }
}

// A themed id comes back unchanged, so resolving twice gives the same result. Apply relies on this
// when it passes an already resolved look to StyleName and Palette.
unsigned CApplicationLook::Office2007Style(unsigned id)
{
    switch (id) {
    case ID_VIEW_APPLOOK_WIN_2000:
    case ID_VIEW_APPLOOK_OFF_XP:
    case ID_VIEW_APPLOOK_WIN_XP:
    case ID_VIEW_APPLOOK_OFF_2003:
    case ID_VIEW_APPLOOK_VS_2005:
    case ID_VIEW_APPLOOK_VS_2008:
    case ID_VIEW_APPLOOK_OFF_2007_BLUE:
    case ID_VIEW_APPLOOK_OFF_2007_BLACK:
    case ID_VIEW_APPLOOK_OFF_2007_SILVER:
    case ID_VIEW_APPLOOK_OFF_2007_AQUA:
    case ID_VIEW_APPLOOK_WINDOWS_7: return id;
    default: return g_office2007;
    }
}

QString CApplicationLook::StyleName(unsigned id)
{
    // The classic look keeps its bevelled controls; every other look is drawn flat.
    return Office2007Style(id) == ID_VIEW_APPLOOK_WIN_2000 ? QStringLiteral("Windows") : QStringLiteral("Fusion");
}

QPalette CApplicationLook::Palette(unsigned id) { return MakePalette(Colors(Office2007Style(id))); }

bool CApplicationLook::IsDark(unsigned id) { return Colors(Office2007Style(id)).dark; }

bool CApplicationLook::Apply(unsigned id)
{
    if (!IsLookCommand(id)) return false;
    const unsigned look = Office2007Style(id);
    const QString styleName = StyleName(look);
    // The style is replaced only when its name differs, since setStyle makes every widget be set
    // up again. Names are compared without case because Qt may report them in lower case. If the
    // factory does not know the name it returns null, the present style stays and only the palette
    // changes. QApplication takes ownership of the new style.
    if (QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) != 0)
        if (QStyle* style = QStyleFactory::create(styleName)) QApplication::setStyle(style);
    QApplication::setPalette(Palette(look));
    // The test needs blue and aqua to be the two ends of the Office 2007 ids. After silver, for
    // example, a later Windows 2000 look leaves silver remembered, and an id without a theme then
    // gives silver again.
    if (look >= ID_VIEW_APPLOOK_OFF_2007_BLUE && look <= ID_VIEW_APPLOOK_OFF_2007_AQUA) g_office2007 = look;
    g_current = id;
    return true;
}

unsigned CApplicationLook::Current() { return g_current; }

} // namespace potflow
