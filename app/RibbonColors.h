#pragma once
// The ribbon's colours, all taken from the palette of the current look, so that every look (light
// or dark) restyles the ribbon without colours of its own.

#include <QColor>
#include <QPalette>

namespace potflow {

class CRibbonColors {
public:
    static QColor TabRow(const QPalette& p) { return p.color(QPalette::Window); }
    static QColor Body(const QPalette& p) { return p.color(QPalette::Button); }
    static QColor Border(const QPalette& p) { return Mix(p.color(QPalette::Window), p.color(QPalette::ButtonText), 0.22); }
    static QColor Caption(const QPalette& p) { return Mix(p.color(QPalette::Button), p.color(QPalette::ButtonText), 0.62); }
    static QColor Accent(const QPalette& p) { return p.color(QPalette::Highlight); }
    static QColor AccentText(const QPalette& p) { return p.color(QPalette::HighlightedText); }
    static QColor Hover(const QPalette& p) { return Alpha(Accent(p), 38); }
    static QColor HoverBorder(const QPalette& p) { return Alpha(Accent(p), 90); }
    static QColor Pressed(const QPalette& p) { return Alpha(Accent(p), 92); }
    static QColor Checked(const QPalette& p) { return Alpha(Accent(p), 64); }
    static QColor CheckedBorder(const QPalette& p) { return Alpha(Accent(p), 160); }

    // a + (b - a) * t in each channel.
    static QColor Mix(const QColor& a, const QColor& b, double t)
    {
        auto m = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
        return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
    }
    static QColor Alpha(QColor c, int alpha)
    {
        c.setAlpha(alpha);
        return c;
    }
};

} // namespace potflow
