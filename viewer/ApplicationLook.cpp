/*
 * Offers a fixed list of looks, gives each a menu text, and applies one to the whole application.
 * Applying a look means choosing a Qt style and a palette, then setting both on QApplication, so
 * an application object must exist by then. The command id ties the three functions together: a
 * new look needs an entry in the list, a text and, unless the blue default will do, a case in
 * ApplyApplicationLook.
 */
#include "viewer/ApplicationLook.h"

#include "viewer/Resource.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace potflow {

namespace {

// A light palette around one window colour; the view's own background stays white.
QPalette Tinted(const QColor& window, const QColor& highlight)
{
    // Qt works out the remaining colour roles from this one colour; the calls below replace only
    // those that must differ.
    QPalette palette(window);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QPalette Dark()
{
    // The grey given here supplies the roles not set below, such as the shades for edges.
    QPalette palette(QColor(83, 83, 83));
    palette.setColor(QPalette::Window, QColor(70, 70, 70));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
    palette.setColor(QPalette::Button, QColor(90, 90, 90));
    palette.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    // Base and Text are changed as a pair: the light window text would be unreadable on a white
    // base.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(255, 200, 90));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

} // namespace

const std::vector<unsigned>& ApplicationLooks()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<unsigned> looks = {
        ID_VIEW_APPLOOK_WIN_2000,        ID_VIEW_APPLOOK_OFF_XP,
        ID_VIEW_APPLOOK_WIN_XP,          ID_VIEW_APPLOOK_OFF_2003,
        ID_VIEW_APPLOOK_VS_2005,         ID_VIEW_APPLOOK_VS_2008,
        ID_VIEW_APPLOOK_OFF_2007_BLUE,   ID_VIEW_APPLOOK_OFF_2007_BLACK,
        ID_VIEW_APPLOOK_OFF_2007_SILVER, ID_VIEW_APPLOOK_OFF_2007_AQUA,
        ID_VIEW_APPLOOK_WINDOWS_7};
    return looks;
}

QString ApplicationLookText(unsigned id)
{
    // The "&" marks the shortcut letter of a menu entry, so "Office &XP" answers to X. No letter
    // is used twice among these texts, and a new one should keep to that. An unknown id gives a
    // null string.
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

void ApplyApplicationLook(unsigned id)
{
    QString styleName = QStringLiteral("Fusion");
    QPalette palette;
    switch (id) {
    case ID_VIEW_APPLOOK_WIN_2000:
        styleName = QStringLiteral("Windows");
        palette = Tinted(QColor(212, 208, 200), QColor(10, 36, 106));
        break;
    case ID_VIEW_APPLOOK_OFF_XP: palette = Tinted(QColor(236, 233, 216), QColor(49, 106, 197)); break;
    // Same colours as the Office XP look; only the style differs.
    case ID_VIEW_APPLOOK_WIN_XP:
        styleName = QStringLiteral("Windows");
        palette = Tinted(QColor(236, 233, 216), QColor(49, 106, 197));
        break;
    case ID_VIEW_APPLOOK_OFF_2003: palette = Tinted(QColor(195, 218, 249), QColor(255, 192, 111)); break;
    case ID_VIEW_APPLOOK_VS_2005: palette = Tinted(QColor(238, 237, 229), QColor(49, 106, 197)); break;
    case ID_VIEW_APPLOOK_VS_2008: palette = Tinted(QColor(214, 219, 233), QColor(51, 94, 168)); break;
    case ID_VIEW_APPLOOK_OFF_2007_BLACK: palette = Dark(); break;
    case ID_VIEW_APPLOOK_OFF_2007_SILVER: palette = Tinted(QColor(208, 212, 221), QColor(255, 213, 77)); break;
    case ID_VIEW_APPLOOK_OFF_2007_AQUA: palette = Tinted(QColor(201, 215, 228), QColor(255, 213, 77)); break;
    case ID_VIEW_APPLOOK_WINDOWS_7: palette = Tinted(QColor(240, 240, 240), QColor(51, 153, 255)); break;
    // ID_VIEW_APPLOOK_OFF_2007_BLUE has no case of its own and lands here, as does any unknown id,
    // so a palette is always chosen.
    default: palette = Tinted(QColor(191, 219, 255), QColor(255, 213, 77)); break; // the blue style
    }
    // The factory returns null for a style it does not have; the current style then stays and only
    // the colours change. QApplication takes ownership of the style object.
    if (QStyle* style = QStyleFactory::create(styleName)) QApplication::setStyle(style);
    // Set after the style, because changing the style can reset the application palette.
    QApplication::setPalette(palette);
}

} // namespace potflow
