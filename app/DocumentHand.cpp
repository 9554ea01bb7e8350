#include "app/DocumentHand.h"

#include "app/PotflowDoc.h"

#include <map>
#include <memory>

namespace potflow {

namespace {

std::map<const CPotflowDoc*, std::unique_ptr<CHand>>& Hands()
{
    static std::map<const CPotflowDoc*, std::unique_ptr<CHand>> hands;
    return hands;
}

} // namespace

void CDocumentHand::Remember(CPotflowDoc& doc, const CHand& hand)
{
    const bool known = Hands().count(&doc) > 0;
    Hands()[&doc] = std::make_unique<CHand>(hand);
    // Forgotten with the document.
    if (!known) QObject::connect(&doc, &QObject::destroyed, [key = &doc] { Hands().erase(key); });
}

const CHand* CDocumentHand::Of(const CPotflowDoc* doc)
{
    const auto found = Hands().find(doc);
    return found == Hands().end() ? nullptr : found->second.get();
}

} // namespace potflow
