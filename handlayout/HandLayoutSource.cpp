/*
 * Finds a hand by its number in the file, although the reader's result holds only the hands it
 * could read. The numbers of the others come from its error messages, where hand 0 stands for the
 * file as a whole. Counting and picking both rest on that set of failed numbers, and nothing is
 * kept between calls.
 */
#include "handlayout/HandLayoutSource.h"

#include <set>

namespace potflow {

namespace {

std::set<int> FailedHands(const CHandReadResult& result)
{
    // A set, so that several errors about one hand count it once.
    std::set<int> failed;
    for (const CHandMessage& message : result.messages)
        if (message.severity == CHandMessage::Severity::Error && message.hand > 0) failed.insert(message.hand);
    return failed;
}

const CHandMessage* FileError(const CHandReadResult& result)
{
    for (const CHandMessage& message : result.messages)
        if (message.severity == CHandMessage::Severity::Error && message.hand == 0) return &message;
    return nullptr;
}

} // namespace

int CHandLayoutSource::CountHands(const CHandReadResult& result)
{
    // Relies on a hand with an error being absent from the hands read; one in both would count
    // twice.
    return static_cast<int>(result.hands.size() + FailedHands(result).size());
}

const CHand* CHandLayoutSource::Pick(const CHandReadResult& result, int number, const std::string& file,
                                     std::string& error)
{
    error.clear();
    const std::set<int> failed = FailedHands(result);
    const int count = CountHands(result);
    if (number < 1 || number > count) {
        if (count == 0 && FileError(result)) {
            error = FileError(result)->Describe();
        } else {
            error = file + ": there is no hand " + std::to_string(number) + "; the file holds " +
                    std::to_string(count) + (count == 1 ? " hand" : " hands");
        }
        return nullptr;
    }
    if (failed.count(number)) {
        for (const CHandMessage& message : result.messages)
            if (message.severity == CHandMessage::Severity::Error && message.hand == number) {
                error = message.Describe();
                break;
            }
        return nullptr;
    }
    // The hands read are in file order; those before it that could not be read are not among them.
    int index = number - 1;
    // With hand 2 failed, hand 4 starts at index 3 and moves down to 2.
    for (int n : failed)
        if (n < number) --index;
    // Reached when the error numbers leave gaps: two hands read and an error for hand 5 give a
    // count of 3, but hand 3 has index 2.
    if (index < 0 || index >= static_cast<int>(result.hands.size())) {
        error = file + ": hand " + std::to_string(number) + " could not be read";
        return nullptr;
    }
    // Points into the caller's result, so it is valid only while those hands stay in place.
    return &result.hands[static_cast<std::size_t>(index)];
}

std::vector<CHandMessage> CHandLayoutSource::WarningsOf(const CHandReadResult& result, int number)
{
    std::vector<CHandMessage> warnings;
    for (const CHandMessage& message : result.messages)
        if (message.severity == CHandMessage::Severity::Warning && (message.hand == number || message.hand == 0))
            warnings.push_back(message);
    return warnings;
}

} // namespace potflow
