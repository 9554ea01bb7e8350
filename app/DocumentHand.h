#pragma once
// CDocumentHand: the hand a drawing was made from, kept beside the open document for as long as
// it is open, so that the hand can be shared again (as forum text) from its drawing. The drawing
// file does not keep it: a drawing opened from a file has no hand.

#include "hands/Hand.h"

namespace potflow {

class CPotflowDoc;

class CDocumentHand {
public:
    static void Remember(CPotflowDoc& doc, const CHand& hand);
    // The hand of the document; null when it was not made from one.
    static const CHand* Of(const CPotflowDoc* doc);
};

} // namespace potflow
