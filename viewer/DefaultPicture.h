#pragma once
// The resources the viewer carries in itself. There is one: its default picture, resource 119 of
// type "JPG", which holds an 851 x 519 white 24-bit Windows bitmap (not a JPEG file).
#include <QByteArray>

namespace potflow {

// The bytes of resource id of the given type; nullptr when the program has no such resource.
const QByteArray* FindProgramResource(int id, const char* type);

} // namespace potflow
