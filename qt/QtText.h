#pragma once
// Conversions between the core's UTF-8 strings and the geometry types, and Qt's.

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string>

namespace potflow {

inline QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string ToStdString(const QString& s) { return s.toUtf8().toStdString(); }

// The text without the characters XML cannot hold, not even escaped: control characters other than
// tab and the line ends, unpaired surrogates, U+FFFE and U+FFFF. What an SVG document is given.
QString XmlCharactersOnly(const QString& text);

inline QColor ToQColor(COLORREF c) { return QColor(int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c))); }
inline COLORREF ToColorRef(const QColor& c) { return RGB(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue())); }

inline QPoint ToQPoint(const CPoint& p) { return QPoint(p.x, p.y); }
inline CPoint ToCPoint(const QPoint& p) { return CPoint(p.x(), p.y()); }
// A CRect's right and bottom are exclusive. By its corners, so that one at the edge of the int
// range keeps to it (an empty one at the lowest int comes out one unit wide there).
inline QRect ToQRect(const CRect& r)
{
    return QRect(QPoint(r.left, r.top),
                 QPoint(CRect::Clamp32(int64_t(r.left) + r.Width() - 1), CRect::Clamp32(int64_t(r.top) + r.Height() - 1)));
}
inline CRect ToCRect(const QRect& r) { return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

} // namespace potflow
