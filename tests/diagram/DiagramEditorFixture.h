/*
 * Gives each test a fresh editor, host and container, and turns short calls into the message
 * sequences a window would send. Click, Drag, Key and Paint go through the editor's own handlers,
 * while Add puts an entity straight into the container, which takes no undo snapshot.
 */
#pragma once
// An editor in a 1000 x 700 client area showing an 800 x 600 paper of base entities, with the
// fake shell installed and the program-wide counters back at 0.

#include "FakeShell.h"
#include "FakeWindowHost.h"
#include "RecordingSurface.h"
#include "diagram/DiagramEditor.h"
#include "diagram/DiagramEntity.h"
#include "diagram/DiagramEntityContainer.h"
#include "diagram/GroupCounter.h"
#include "diagram/WheelAccumulator.h"
#include "platform/Keys.h"

#include <gtest/gtest.h>

#include <memory>

namespace potflow::test {

class DiagramEditorTest : public ::testing::Test {
protected:
    // The paper gets its size before Create, because Create may size an empty paper itself.
    DiagramEditorTest()
    {
        ResetWheelAccumulatorForTests();
        ResetGroupCounterForTests();
        container.SetVirtualSize(CSize(800, 600));
        editor.AttachHost(&host);
        editor.Create(&container);
    }

    // The container owns the entity; the returned pointer is good only until that entity is
    // deleted.
    CDiagramEntity* Add(double left, double top, double right, double bottom, bool selected = false)
    {
        auto entity = std::make_unique<CDiagramEntity>();
        entity->SetRect(left, top, right, bottom);
        CDiagramEntity* raw = entity.get();
        container.Add(std::move(entity));
        raw->Select(selected);
        return raw;
    }

    void Click(CPoint p, unsigned flags = MK_LBUTTON)
    {
        editor.OnLButtonDown(flags, p);
        editor.OnLButtonUp(flags & ~MK_LBUTTON, p);
    }
    void Drag(CPoint from, CPoint to)
    {
        editor.OnLButtonDown(MK_LBUTTON, from);
        editor.OnMouseMove(MK_LBUTTON, to);
        editor.OnLButtonUp(0, to);
    }
    // OnKeyDown gets no modifiers, so they are set on the host and cleared again afterwards.
    void Key(unsigned key, bool shift = false, bool ctrl = false)
    {
        host.SetShift(shift);
        host.SetCtrl(ctrl);
        editor.OnKeyDown(key);
        host.SetShift(false);
        host.SetCtrl(false);
    }
    // A frame as the host would have it painted.
    CRecordingSurface Paint()
    {
        CRecordingSurface dc;
        editor.OnPaint(dc);
        return dc;
    }

    // Members are destroyed in reverse order, so the editor goes before the container and host it
    // points to.
    CFakeShell shell;
    CFakeWindowHost host{CRect(0, 0, 1000, 700)};
    CDiagramEntityContainer container;
    CDiagramEditor editor;
};

} // namespace potflow::test
