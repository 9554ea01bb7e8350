/*
 * Passes a drawing's hand to and from its document, anonymising it before storage when asked; Of
 * accepts null.
 */
#include "app/DocumentHand.h"

#include "app/PotflowDoc.h"
#include "share/HandPrivacy.h"

namespace potflow {

void CDocumentHand::Remember(CPotflowDoc& doc, const CHand& hand, bool anonymise)
{
    doc.SetHand(anonymise ? CHandPrivacy::Anonymised(hand) : hand);
}

const CHand* CDocumentHand::Of(const CPotflowDoc* doc) { return doc ? doc->GetHand() : nullptr; }

} // namespace potflow
