#pragma once
// How a failing comparison prints a QString: its text, quoted, rather than its bytes.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
