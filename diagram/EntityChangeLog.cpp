/*
 * Holds one program-wide list of moved addresses and four counters, written by the Note functions
 * and polled by caches. A cache compares a stamp with the one it kept; a reader of moves takes a
 * cursor from End and passes it to ReadMoved. AddReader and RemoveReader must balance, since their
 * count decides whether a read empties the list.
 */
#include "diagram/EntityChangeLog.h"

namespace potflow {

namespace {

// Enough for many moves of every entity of a large drawing between two paints.
constexpr std::size_t kLongestLog = std::size_t(1) << 20;

struct CLogState {
    std::vector<const CDiagramEntity*> moved;
    // Starts above a default cursor's 0, so a cursor never set from End is refused on its first
    // read.
    std::uint64_t generation = 1;
    std::uint64_t naming = 0;
    std::uint64_t creation = 0;
    std::uint64_t selection = 0;
    std::uint64_t zoom = 0;
    int readers = 0;
};

CLogState& State()
{
    static CLogState state;
    return state;
}

} // namespace

void CEntityChangeLog::NoteMoved(const CDiagramEntity* entity)
{
    CLogState& state = State();
    // The setters of one rectangle follow each other: one line says it.
    if (!state.moved.empty() && state.moved.back() == entity) return;
    if (state.moved.size() >= kLongestLog) {
        state.moved.clear();
        // Without a new generation, an old cursor at 5 would skip the first five moves of the
        // refilled list.
        ++state.generation;
    }
    state.moved.push_back(entity);
}

void CEntityChangeLog::NoteNaming() { ++State().naming; }

void CEntityChangeLog::NoteCreated()
{
    CLogState& state = State();
    ++state.creation;
    ++state.naming;
}

void CEntityChangeLog::NoteSelection() { ++State().selection; }
void CEntityChangeLog::NoteZoom() { ++State().zoom; }

std::uint64_t CEntityChangeLog::NamingStamp() { return State().naming; }
std::uint64_t CEntityChangeLog::CreationStamp() { return State().creation; }
std::uint64_t CEntityChangeLog::SelectionStamp() { return State().selection; }
std::uint64_t CEntityChangeLog::ZoomStamp() { return State().zoom; }

CEntityChangeLog::CCursor CEntityChangeLog::End()
{
    const CLogState& state = State();
    return CCursor{state.generation, state.moved.size()};
}

bool CEntityChangeLog::ReadMoved(CCursor& cursor, std::vector<const CDiagramEntity*>& moved)
{
    CLogState& state = State();
    if (cursor.generation != state.generation || cursor.position > state.moved.size()) {
        cursor = End();
        return false;
    }
    moved.insert(moved.end(), state.moved.begin() + static_cast<std::ptrdiff_t>(cursor.position), state.moved.end());
    if (state.readers <= 1) {
        // Nobody else needs what was read.
        state.moved.clear();
    }
    // Taken after the clear: having read three moves, a sole reader stands at 0, not 3.
    cursor = End();
    return true;
}

void CEntityChangeLog::AddReader() { ++State().readers; }
void CEntityChangeLog::RemoveReader() { --State().readers; }

} // namespace potflow
