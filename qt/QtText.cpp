/*
 * Copies the text one UTF-16 unit at a time, dropping what XML forbids without putting anything in
 * its place.
 */
#include "qt/QtText.h"

namespace potflow {

QString XmlCharactersOnly(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A full pair is kept whole; ++i steps past its low half, which would be dropped on its
        // own.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            kept += text[i];
            kept += text[++i];
            continue;
        }
        const bool allowed = (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') && !QChar::isSurrogate(c) &&
                             c != 0xFFFE && c != 0xFFFF;
        if (allowed) kept += text[i];
    }
    return kept;
}

} // namespace potflow
