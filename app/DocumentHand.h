#pragma once
// CDocumentHand: the hand a drawing was made from. The document keeps it and writes it into the
// drawing's file, so that a drawing opened again can still be shared (forum text, replay, GIF,
// PHH) and stepped through; a drawing made without a hand, or written before drawings kept
// their hands, has none.

#include "hands/Hand.h"

namespace potflow {

class CPotflowDoc;

class CDocumentHand {
public:
    // The drawing was made from the hand. When the drawing shows it anonymised, `anonymise` keeps
    // only the anonymised hand, so that the drawing's file holds no name, table or time either.
    static void Remember(CPotflowDoc& doc, const CHand& hand, bool anonymise = false);
    // The hand of the document; null when it was not made from one.
    static const CHand* Of(const CPotflowDoc* doc);
};

} // namespace potflow
