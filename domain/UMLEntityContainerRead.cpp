// Reading a drawing: the paper line and one entity a line.

#include "domain/UMLEntityContainer.h"

#include "domain/EntityFactory.h"
#include "domain/UMLEntity.h"

#include <memory>
#include <string>

namespace potflow {

// Replaces the current drawing with the archive's: each line is tried as the container's own, then
// as an entity, and is otherwise counted as skipped.
CUMLEntityContainer::SReadCounts CUMLEntityContainer::ReadDocument(CInputArchive& archive,
                                                                   const std::function<void(std::string&)>& prepare)
{
    RemoveAll();
    ClearUndo();
    SetModified(false);
    SReadCounts counts;
    std::string line;
    while (archive.ReadString(line)) {
        // May rewrite the line in place before either parser sees it.
        if (prepare) prepare(line);
        if (FromString(line)) {
            ++counts.drawingLines;
        } else if (std::unique_ptr<CUMLEntity> entity = CreateEntityFromLine(line)) {
            Add(std::move(entity));
            ++counts.drawingLines;
        } else if (line.find_first_not_of(" \t") != std::string::npos) {
            // Empty lines and those of only blanks or tabs count nowhere.
            ++counts.skippedLines;
        }
    }
    SetModified(false);
    return counts;
}

} // namespace potflow
