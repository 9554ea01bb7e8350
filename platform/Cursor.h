#pragma once
// Cursor shapes the core asks for; the platform maps them onto its own cursors.

namespace potflow {

enum class CursorId {
    None,     // no cursor of our own: the window keeps its default (the arrow)
    Arrow,
    Cross,
    SizeAll,  // four-way move arrows
    SizeNWSE, // top-left to bottom-right
    SizeNESW, // top-right to bottom-left
    SizeNS,
    SizeWE,
    Link,     // drawing a link (resource 316)
    Attach,   // over a side a link can attach to (resource 317)
    Up,       // the corner that leads up one package level (resource 318)
};

} // namespace potflow
