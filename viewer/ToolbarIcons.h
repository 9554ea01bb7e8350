#pragma once
// The pictures of the viewer's toolbar and window, drawn by the program itself so that they look
// the same on every desktop.
#include <QIcon>

namespace potflow {

QIcon NewIcon();
QIcon OpenIcon();
QIcon SaveIcon();
QIcon CutIcon();
QIcon CopyIcon();
QIcon PasteIcon();
QIcon PrintIcon();
QIcon AboutIcon();
QIcon ZoomInIcon();
QIcon ZoomOutIcon();
QIcon GlimpserIcon();

} // namespace potflow
