#pragma once
// What every drawing made from a hand must hold, as lists of the faults found (empty: none), so
// that a failing check says which boxes or segments are wrong:
//   no two boxes overlap;
//   every link segment is attached at both ends: to the box side it names, at its offset, or to
//   the neighbouring segment that names it back, end point on start point;
//   no segment runs through a box;
//   the drawing written, read back and written again gives the same bytes.

#include "domain/EntityFactory.h"
#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "platform/Archive.h"

#include <sstream>
#include <string>
#include <vector>

namespace potflow::test {

inline std::string Describe(const CDiagramEntity& entity)
{
    const CRect r = entity.GetRect();
    std::ostringstream text;
    text << entity.GetType() << " " << entity.GetName() << " \"" << entity.GetTitle() << "\" (" << r.left << ","
         << r.top << "," << r.right << "," << r.bottom << ")";
    return text.str();
}

inline std::vector<CUMLEntity*> Boxes(const CUMLEntityContainer& container)
{
    std::vector<CUMLEntity*> boxes;
    for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i)
        if (!dynamic_cast<CUMLLineSegment*>(entity))
            if (auto* box = dynamic_cast<CUMLEntity*>(entity)) boxes.push_back(box);
    return boxes;
}

inline std::vector<CUMLLineSegment*> Segments(const CUMLEntityContainer& container)
{
    std::vector<CUMLLineSegment*> segments;
    for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i)
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(entity)) segments.push_back(segment);
    return segments;
}

inline std::vector<std::string> OverlappingBoxes(const CUMLEntityContainer& container)
{
    std::vector<std::string> faults;
    const std::vector<CUMLEntity*> boxes = Boxes(container);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            CRect a = boxes[i]->GetRect();
            CRect b = boxes[j]->GetRect();
            a.NormalizeRect();
            b.NormalizeRect();
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                faults.push_back(Describe(*boxes[i]) + " overlaps " + Describe(*boxes[j]));
        }
    return faults;
}

inline std::vector<std::string> LooseSegments(const CUMLEntityContainer& container)
{
    std::vector<std::string> faults;
    for (CUMLLineSegment* segment : Segments(container)) {
        for (int end : {ATTACH_START, ATTACH_END}) {
            const char* which = end == ATTACH_START ? " start" : " end";
            const CPoint point = segment->GetAttachPoint(end);
            const std::string name = segment->GetAttachedName(end);
            CUMLEntity* other = name.empty() ? nullptr : container.FindEntityByName(name);
            if (!other) {
                faults.push_back(Describe(*segment) + which + " is attached to nothing");
                continue;
            }
            if (auto* neighbour = dynamic_cast<CUMLLineSegment*>(other)) {
                const int otherEnd = end == ATTACH_START ? ATTACH_END : ATTACH_START;
                if (segment->GetAttachedSide(end) != otherEnd || neighbour->GetAttachedName(otherEnd) != segment->GetName() ||
                    neighbour->GetAttachPoint(otherEnd) != point)
                    faults.push_back(Describe(*segment) + which + " is not joined to " + Describe(*neighbour));
                continue;
            }
            if (!IsBoxSide(segment->GetAttachedSide(end)) || container.GetAttachPointOnBox(other, segment) != point)
                faults.push_back(Describe(*segment) + which + " is off the side of " + Describe(*other));
        }
    }
    return faults;
}

inline std::vector<std::string> SegmentsThroughBoxes(const CUMLEntityContainer& container)
{
    std::vector<std::string> faults;
    for (CUMLLineSegment* segment : Segments(container)) {
        CRect line = segment->GetRect();
        line.NormalizeRect();
        for (CUMLEntity* box : Boxes(container)) {
            CRect r = box->GetRect();
            r.NormalizeRect();
            // The line meets the inside of the box, not merely its edge where it is attached.
            const bool crosses = segment->IsHorizontal()
                                     ? line.top > r.top && line.top < r.bottom && line.left < r.right && line.right > r.left
                                     : line.left > r.left && line.left < r.right && line.top < r.bottom && line.bottom > r.top;
            if (crosses) faults.push_back(Describe(*segment) + " runs through " + Describe(*box));
        }
    }
    return faults;
}

inline std::string WriteDrawing(CUMLEntityContainer& container)
{
    CMemoryOutputArchive archive;
    container.WriteDocument(archive);
    return archive.Bytes();
}

// Reads drawing bytes the way a document opens them.
inline void ReadDrawing(const std::string& bytes, CUMLEntityContainer& container)
{
    container.RemoveAll();
    CMemoryInputArchive archive(bytes);
    std::string line;
    while (archive.ReadString(line)) {
        if (container.FromString(line)) continue;
        if (auto entity = CreateEntityFromLine(line)) container.Add(std::move(entity));
    }
}

// "" when writing, reading and writing again gives the same bytes; else the first line that changed.
inline std::string ChangedOnReopening(CUMLEntityContainer& container)
{
    const std::string first = WriteDrawing(container);
    CUMLEntityContainer reopened;
    ReadDrawing(first, reopened);
    const std::string second = WriteDrawing(reopened);
    if (first == second) return "";
    // The file is UTF-16; its lines are compared in their low bytes, which is enough to show them.
    auto lines = [](const std::string& bytes) {
        std::vector<std::string> out(1);
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            if (bytes[i] == '\n') out.emplace_back();
            else if (bytes[i] != '\r') out.back() += bytes[i];
        }
        return out;
    };
    const std::vector<std::string> was = lines(first);
    const std::vector<std::string> now = lines(second);
    for (std::size_t i = 0; i < was.size() || i < now.size(); ++i) {
        const std::string a = i < was.size() ? was[i] : "(none)";
        const std::string b = i < now.size() ? now[i] : "(none)";
        if (a != b) return "line " + std::to_string(i + 1) + " was: " + a + "\nnow: " + b;
    }
    return "the bytes differ";
}

} // namespace potflow::test
