/*
 * Methods that take an entity pointer mostly turn it into a list index with Find and then work by
 * index on the owning list, whose order is the drawing order. List edits end in SetModified(true),
 * which counts the change and tells the observer when the flag flips. SetModified(false) instead
 * notes where the undo stack stands, and IsAtSavedState compares against that later. Copy and
 * paste go through whichever clipboard handler ResolveClipboardHandler settles on.
 */
#include "diagram/DiagramEntityContainer.h"

#include "diagram/GroupCounter.h"

namespace potflow {

CDiagramEntityContainer::CDiagramEntityContainer()
{
    DeleteAllEntities();
    m_undo.clear();
    m_modified = false;
}

CDiagramEntityContainer::~CDiagramEntityContainer()
{
    // Not the virtual operations: a derived container is already gone here.
    DeleteAllEntities();
    CDiagramEntityContainer::ClearUndo();
    // Set directly rather than through SetModified, so the observer is not called during
    // destruction.
    m_modified = false;
    m_ownClipboardHandler.ClearPaste();
}

std::string CDiagramEntityContainer::GetString() const
{
    return Format("paper:%i,%i;", m_paperSize.cx, m_paperSize.cy);
}

// For "paper:800,600;" the split at ":" gives "paper" and "800,600;", and the body without its
// last character gives 800 and 600. The size is assigned only after both count checks.
bool CDiagramEntityContainer::FromString(const std::string& line)
{
    CStringArray parts = Tokenize(line, ':');
    if (parts.size() != 2) return false;
    if (Trim(parts[0]) != "paper") return false;
    std::string body = Trim(parts[1]);
    if (!body.empty()) body.pop_back(); // the ";"
    CStringArray values = Tokenize(body, ',');
    if (values.size() != 2) return false;
    m_paperSize = CSize(ParseInt(values[0]), ParseInt(values[1]));
    return true;
}

void CDiagramEntityContainer::Export(CStringArray& lines, unsigned format) const
{
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) lines.push_back(entity->Export(format));
}

void CDiagramEntityContainer::SetClipboardHandler(CDiagramClipboardHandler* handler)
{
    m_clipboardHandler = handler;
}

CDiagramClipboardHandler* CDiagramEntityContainer::GetClipboardHandler() const
{
    return m_clipboardHandler;
}

// Once the own handler has been chosen, GetClipboardHandler returns it too instead of null.
CDiagramClipboardHandler* CDiagramEntityContainer::ResolveClipboardHandler()
{
    if (!m_clipboardHandler) m_clipboardHandler = &m_ownClipboardHandler;
    return m_clipboardHandler;
}

CDiagramEntity* CDiagramEntityContainer::GetAt(int index) const
{
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_entities[static_cast<std::size_t>(index)].get();
}

void CDiagramEntityContainer::Add(std::unique_ptr<CDiagramEntity> entity)
{
    if (!entity) return;
    entity->SetContainer(this);
    m_entities.push_back(std::move(entity));
    SetModified(true);
}

void CDiagramEntityContainer::RemoveAt(int index)
{
    if (!GetAt(index)) return;
    // Out of the list before it is deleted, so that nothing reached from its destructor sees it.
    std::unique_ptr<CDiagramEntity> removed = TakeAt(index);
    // The removed entity is destroyed only on return, so an observer called from here runs while
    // it still exists, though it is off the list.
    SetModified(true);
}

// The swap empties the member list first, so an entity destructor that looks back at the container
// finds no entities. The modified flag stays as it is.
void CDiagramEntityContainer::DeleteAllEntities()
{
    CDiagramEntityArray doomed;
    doomed.swap(m_entities);
}

void CDiagramEntityContainer::RemoveAll()
{
    if (m_entities.empty()) return;
    DeleteAllEntities();
    SetModified(true);
}

void CDiagramEntityContainer::RemoveAllSelected()
{
    // Backwards, because a removal shifts only the entities behind it: after index 3 goes, the old
    // 4 becomes 3 and has already been visited.
    for (int i = GetSize() - 1; i >= 0; --i) {
        CDiagramEntity* entity = GetAt(i);
        if (entity && entity->IsSelected()) RemoveAt(i);
    }
}

void CDiagramEntityContainer::Remove(CDiagramEntity* entity)
{
    const int index = Find(entity);
    if (index != -1) RemoveAt(index);
}

void CDiagramEntityContainer::SelectAll()
{
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) entity->Select(true);
}

void CDiagramEntityContainer::UnselectAll()
{
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) entity->Select(false);
}

void CDiagramEntityContainer::Group()
{
    // Drawn once before the loop so that the selected entities share it. An entity holds one
    // number, so it leaves any earlier group.
    const int group = NextGroupNumber();
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i)
        if (entity->IsSelected()) entity->SetGroup(group);
}

void CDiagramEntityContainer::Ungroup()
{
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i)
        if (entity->IsSelected()) entity->SetGroup(0);
}

void CDiagramEntityContainer::Duplicate(CDiagramEntity* entity)
{
    // Find gives -1 for null as well as for an entity that is not in this list, so both are
    // ignored.
    if (Find(entity) == -1) return;
    std::unique_ptr<CDiagramEntity> clone = entity->Clone();
    clone->SetRect(entity->GetLeft() + 10, entity->GetTop() + 10, entity->GetRight() + 10, entity->GetBottom() + 10);
    Add(std::move(clone));
}

void CDiagramEntityContainer::Cut(CDiagramEntity* entity)
{
    // The copy has to come first, since Remove deletes the entity.
    Copy(entity);
    Remove(entity);
}

void CDiagramEntityContainer::Copy(CDiagramEntity* entity)
{
    if (entity) ResolveClipboardHandler()->Copy(entity);
}

void CDiagramEntityContainer::MoveUp(CDiagramEntity* entity)
{
    const int index = Find(entity);
    // For the topmost entity index + 1 equals the count, which Swap refuses; MoveDown relies on
    // the same check for -1.
    if (index != -1) Swap(index, index + 1);
}

void CDiagramEntityContainer::MoveDown(CDiagramEntity* entity)
{
    const int index = Find(entity);
    if (index != -1) Swap(index, index - 1);
}

void CDiagramEntityContainer::MoveToFront(CDiagramEntity* entity)
{
    const int index = Find(entity);
    if (index == -1) return;
    // The end of the list is the front of the drawing: moving A in A, B, C gives B, C, A.
    m_entities.push_back(TakeAt(index));
    SetModified(true);
}

void CDiagramEntityContainer::MoveToBack(CDiagramEntity* entity)
{
    const int index = Find(entity);
    if (index == -1) return;
    // Taken in a statement of its own: erasing invalidates iterators, so begin() must be evaluated
    // afterwards.
    std::unique_ptr<CDiagramEntity> taken = TakeAt(index);
    m_entities.insert(m_entities.begin(), std::move(taken));
    SetModified(true);
}

void CDiagramEntityContainer::Paste()
{
    ResolveClipboardHandler()->Paste(this);
}

void CDiagramEntityContainer::CopyAllSelected()
{
    ResolveClipboardHandler()->CopyAllSelected(this);
}

int CDiagramEntityContainer::GetPasteCount() const
{
    // Asking for the count does not choose a handler: without one the own buffer answers.
    return (m_clipboardHandler ? m_clipboardHandler : &m_ownClipboardHandler)->GetPasteCount();
}

void CDiagramEntityContainer::ClearPaste()
{
    ResolveClipboardHandler()->ClearPaste();
}

void CDiagramEntityContainer::BroadcastCommand(unsigned command, bool selectedOnly, CDiagramEntity* sender, CWnd* from)
{
    // By index and through GetAt each time: an entity acting on a command may reorder or remove
    // entities, and after one has acted nothing more is delivered.
    bool stop = false;
    for (int i = 0; !stop; ++i) {
        CDiagramEntity* entity = GetAt(i);
        if (!entity) break;
        if (selectedOnly && !entity->IsSelected()) continue;
        // The entity may be gone when this returns, so it must not be used below.
        stop = entity->HandleCommand(command, sender, from);
        SetModified(true);
    }
}

// Only the owning pointers change places, so entity pointers held elsewhere stay valid.
void CDiagramEntityContainer::Swap(int index1, int index2)
{
    const int count = GetSize();
    if (index1 < 0 || index1 >= count || index2 < 0 || index2 >= count) return;
    std::swap(m_entities[static_cast<std::size_t>(index1)], m_entities[static_cast<std::size_t>(index2)]);
    SetModified(true);
}

void CDiagramEntityContainer::SetModified(bool modified)
{
    // Counted before the early return below, so the count also moves when the flag is already set.
    if (modified) ++m_changeCount;
    if (!modified) {
        // The drawing as it stands is the one saved: it is that again whenever the steps are back
        // where they are now.
        m_savedDepth = m_undo.size();
        m_savedTop = m_undo.empty() ? nullptr : m_undo.back().get();
    }
    if (modified == m_modified) return;
    m_modified = modified;
    // Called last, so an observer that asks IsModified gets the new value.
    if (m_modifiedObserver) m_modifiedObserver(modified);
}

// Depth alone is not enough: save with 3 steps, undo one and take a new snapshot, and there are 3
// again but with another newest step.
bool CDiagramEntityContainer::IsAtSavedState() const
{
    return m_undo.size() == m_savedDepth && (m_undo.empty() ? nullptr : m_undo.back().get()) == m_savedTop;
}

int CDiagramEntityContainer::Find(const CDiagramEntity* entity) const
{
    if (!entity) return -1;
    int found = -1;
    for (int i = 0; CDiagramEntity* candidate = GetAt(i); ++i)
        if (candidate == entity) found = i;
    return found;
}

std::unique_ptr<CDiagramEntity> CDiagramEntityContainer::TakeAt(int index)
{
    if (index < 0 || index >= GetSize()) return nullptr;
    auto it = m_entities.begin() + index;
    // Moved out before the erase, which would otherwise delete the entity. Later entities then
    // move down one index.
    std::unique_ptr<CDiagramEntity> taken = std::move(*it);
    m_entities.erase(it);
    return taken;
}

} // namespace potflow
