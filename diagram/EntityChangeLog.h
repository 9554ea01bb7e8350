#pragma once
// CEntityChangeLog: what happened to entities since someone last looked, for the caches that save
// walking a whole drawing on every mouse move. Entities report here rather than to their container:
// copies of an entity (undo steps, the clipboard) keep the container pointer of the original, which
// may be gone by the time they change.
//
// - Every change of an entity's rectangle writes the entity's address into a log. Readers keep a
//   cursor into it; the addresses are only compared, never followed, so an entity deleted since
//   is harmless. A log that grows too long is dropped, and a reader that had not read all of it
//   learns that it lost track.
// - Stamps that only ever grow tell a cache whether anything of a kind changed at all: names,
//   packages and the ends of links (and the making of any entity, which can reuse the address of
//   a deleted one), selections, and the zoom an entity remembers from its last drawing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace potflow {

class CDiagramEntity;

class CEntityChangeLog {
public:
    // Where a reader stands in the log of moves.
    struct CCursor {
        std::uint64_t generation = 0;
        std::size_t position = 0;
    };

    static void NoteMoved(const CDiagramEntity* entity);
    static void NoteNaming();
    static void NoteCreated();
    static void NoteSelection();
    static void NoteZoom();

    static std::uint64_t NamingStamp();
    static std::uint64_t CreationStamp();
    static std::uint64_t SelectionStamp();
    static std::uint64_t ZoomStamp();

    // A cursor at the end of the log: nothing moved yet as far as the reader is concerned.
    static CCursor End();
    // Appends what moved since the cursor and moves it to the end; false (nothing appended) when
    // the log was dropped meanwhile. Addresses may repeat.
    static bool ReadMoved(CCursor& cursor, std::vector<const CDiagramEntity*>& moved);

    // The readers that keep cursors: while there is only one, the log is emptied each time it has
    // read everything.
    static void AddReader();
    static void RemoveReader();
};

} // namespace potflow
