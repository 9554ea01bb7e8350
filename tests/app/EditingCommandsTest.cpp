// The editing commands of the main window driven as a user would: the ribbon's Undo and Redo with
// their keys, the zoom commands, their keys and the status bar's zoom slider, and panning with the
// middle button.

#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/ApplicationLook.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/Resource.h"
#include "app/RibbonBar.h"
#include "app/RibbonButton.h"
#include "app/RibbonLayout.h"
#include "domain/LinkSettings.h"
#include "domain/UMLLineSegment.h"
#include "poker/Attribute.h"
#include "poker/Operation.h"
#include "poker/UMLEntityElement.h"
#include "qt/EditorWidget.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace potflow::test {
namespace {

// Acts on the popup menu once it is up (it runs its own event loop); closes it when it never comes.
void WhenMenuShown(std::function<void(QMenu*)> act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(menu);
            return;
        }
        if (++*tries > 200) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no popup menu appeared";
        }
    });
    timer->start(10);
}

class EditingCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CPotflowApp>(m_store);
        ASSERT_TRUE(m_app->InitInstance({}, false));
        m_frame = m_app->GetMainFrame();
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
        m_view = m_frame->GetActiveView();
        ASSERT_NE(m_view, nullptr);
        m_view->GetEditorWidget()->setFocus();
    }
    void TearDown() override
    {
        m_app.reset();
        ResetLinkSettingsForTests();
        CApplicationLook::Apply(ID_VIEW_APPLOOK_OFF_2007_BLUE);
    }
    CUMLEditor& Editor() { return m_view->GetEditor(); }
    CUMLEntityContainer& Container() { return m_view->GetDocument()->GetContainer(); }
    QWidget* Canvas() { return m_view->GetEditorWidget()->viewport(); }
    bool Enabled(unsigned id)
    {
        m_frame->UpdateCommandStates();
        return m_frame->GetAction(id)->isEnabled();
    }
    // A street box placed by the user: the ribbon's button, then a click on the paper.
    void PlaceTurn(QPoint at)
    {
        m_frame->GetAction(ID_STREETS_TURN)->trigger();
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, at);
    }
    // The paper point at the centre of the drawing's window.
    QPointF PaperCentre()
    {
        const QScrollBar* h = m_view->GetEditorWidget()->horizontalScrollBar();
        const QScrollBar* v = m_view->GetEditorWidget()->verticalScrollBar();
        const double zoom = Editor().GetZoom();
        return {(Canvas()->width() / 2.0 + (h->isVisible() ? h->value() : 0)) / zoom,
                (Canvas()->height() / 2.0 + (v->isVisible() ? v->value() : 0)) / zoom};
    }

    CFakeShell m_shell;
    CRecordingProfileStore m_store;
    std::unique_ptr<CPotflowApp> m_app;
    CMainFrame* m_frame = nullptr;
    CPotflowView* m_view = nullptr;
};

TEST_F(EditingCommandsTest, UndoAndRedoSitOnTheRibbonAreGreyedWithNothingToDoAndTakeTheirKeys)
{
    // Beside each other on the quick-access bar and in the Home tab's Edit panel.
    const std::vector<unsigned>& quick = CRibbonLayout::QuickAccessCommands();
    const auto undoAt = std::find(quick.begin(), quick.end(), ID_EDIT_UNDO);
    ASSERT_NE(undoAt, quick.end());
    ASSERT_NE(undoAt + 1, quick.end());
    EXPECT_EQ(*(undoAt + 1), ID_EDIT_REDO);
    EXPECT_STREQ(CRibbonLayout::FindElement(ID_EDIT_REDO)->text, "Redo");

    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    PlaceTurn({100, 100});
    PlaceTurn({300, 100});
    ASSERT_EQ(Container().GetSize(), 2);
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));

    // As if just saved: taking a change back changes the drawing again.
    Container().SetModified(false);
    m_frame->GetAction(ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(Container().GetSize(), 1);
    EXPECT_TRUE(Container().IsModified());
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));

    // The keys, with the focus in the drawing's window.
    QTest::keyClick(m_view->GetEditorWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Container().GetSize(), 0);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    QTest::keyClick(m_view->GetEditorWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Container().GetSize(), 1);
    QTest::keyClick(m_view->GetEditorWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Container().GetSize(), 2);
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));

    // A new change forgets what could be redone.
    m_frame->GetAction(ID_EDIT_UNDO)->trigger();
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    PlaceTurn({300, 300});
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));

    // Without a drawing there is nothing to undo.
    Container().SetModified(false);
    while (m_frame->GetActiveDocument()) m_frame->GetAction(ID_FILE_CLOSE)->trigger();
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
}

TEST_F(EditingCommandsTest, ZoomCommandsAndTheirKeysStepByTenPercentAndKeepTheCentreInPlace)
{
    QSlider* slider = m_frame->GetZoomSlider();
    QLabel* percent = m_frame->GetZoomLabel();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(percent->text(), "100 %");

    // From the middle of the paper, so that zooming out does not run into its edge.
    m_view->GetEditorWidget()->horizontalScrollBar()->setValue(400);
    m_view->GetEditorWidget()->verticalScrollBar()->setValue(150);
    const QPointF centre = PaperCentre();
    m_frame->GetAction(ID_VIEW_ZOOM_IN)->trigger();
    EXPECT_DOUBLE_EQ(Editor().GetZoom(), 1.1);
    EXPECT_EQ(slider->value(), 110);
    EXPECT_EQ(percent->text(), "110 %");
    // Within a pixel of the paper, the point in the middle stays in the middle.
    EXPECT_NEAR(PaperCentre().x(), centre.x(), 1.0);
    EXPECT_NEAR(PaperCentre().y(), centre.y(), 1.0);

    struct SKey {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double zoom;
    };
    const SKey keys[] = {{Qt::Key_Plus, Qt::ControlModifier, 1.2},
                         {Qt::Key_Equal, Qt::ControlModifier, 1.3},
                         {Qt::Key_Minus, Qt::ControlModifier, 1.2},
                         {Qt::Key_0, Qt::ControlModifier, 1.0},
                         {Qt::Key_Minus, Qt::ControlModifier, 0.9}};
    for (const SKey& k : keys) {
        QTest::keyClick(m_view->GetEditorWidget(), k.key, k.modifiers);
        EXPECT_NEAR(Editor().GetZoom(), k.zoom, 1e-9) << k.key;
        EXPECT_NEAR(PaperCentre().x(), centre.x(), 1.5) << k.key;
    }

    // Zooming out stops at 10 %.
    for (int i = 0; i < 20; ++i) m_frame->GetAction(ID_VIEW_ZOOM_OUT)->trigger();
    EXPECT_NEAR(Editor().GetZoom(), 0.1, 1e-9);
    EXPECT_EQ(percent->text(), "10 %");

    // The slider zooms the drawing in front.
    slider->setValue(250);
    EXPECT_NEAR(Editor().GetZoom(), 2.5, 1e-9);
    EXPECT_EQ(percent->text(), "250 %");
    // The wheel's zoom reaches the slider too.
    Editor().SetZoom(0.5);
    m_frame->UpdateZoomControls();
    EXPECT_EQ(slider->value(), 50);
}

// Ctrl+wheel zooms in steps of ten percentage points towards the pointer, wheel-up zooming in; the
// plain wheel scrolls and leaves the zoom alone; the slider stops only on the steps.
TEST_F(EditingCommandsTest, CtrlWheelZoomsInTenPercentStepsTowardsThePointerAndThePlainWheelScrolls)
{
    QWidget* viewport = Canvas();
    QScrollBar* h = m_view->GetEditorWidget()->horizontalScrollBar();
    QScrollBar* v = m_view->GetEditorWidget()->verticalScrollBar();
    h->setValue(400);
    v->setValue(150);
    auto wheel = [&](QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    auto paperAt = [&](QPoint at) {
        const double zoom = Editor().GetZoom();
        return QPointF((at.x() + h->value()) / zoom, (at.y() + v->value()) / zoom);
    };
    const QPoint pointer(120, 90);
    const QPointF under = paperAt(pointer);
    struct SStep {
        int delta;
        double zoom;
    };
    for (const SStep& step : {SStep{120, 1.1}, SStep{120, 1.2}, SStep{-120, 1.1}, SStep{-120, 1.0}, SStep{-120, 0.9}}) {
        wheel(pointer, step.delta, Qt::ControlModifier);
        EXPECT_NEAR(Editor().GetZoom(), step.zoom, 1e-9) << step.delta;
        EXPECT_NEAR(paperAt(pointer).x(), under.x(), 1.5);
        EXPECT_NEAR(paperAt(pointer).y(), under.y(), 1.5);
    }
    // Half notches of a fine wheel add up to one step.
    wheel(pointer, 60, Qt::ControlModifier);
    EXPECT_NEAR(Editor().GetZoom(), 0.9, 1e-9);
    wheel(pointer, 60, Qt::ControlModifier);
    EXPECT_NEAR(Editor().GetZoom(), 1.0, 1e-9);

    const int top = v->value();
    wheel(pointer, -120, Qt::NoModifier);
    EXPECT_NEAR(Editor().GetZoom(), 1.0, 1e-9);
    EXPECT_EQ(v->value(), top + CDiagramEditor::kWheelScrollPixels);
    wheel(pointer, 120, Qt::NoModifier);
    EXPECT_EQ(v->value(), top);

    QSlider* slider = m_frame->GetZoomSlider();
    slider->setValue(57);
    EXPECT_EQ(slider->value(), 60);
    EXPECT_NEAR(Editor().GetZoom(), 0.6, 1e-9);
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_NEAR(Editor().GetZoom(), 0.7, 1e-9);
}

TEST_F(EditingCommandsTest, FitDrawingBringsEveryBoxIntoViewAroundItsMiddle)
{
    PlaceTurn({60, 60});
    // A box far off to the right and down, beyond the window at 100 %.
    auto far = std::make_unique<CUMLEntityElement>();
    far->SetTitle("RIVER");
    far->SetRect(CRect(1700, 900, 1800, 960));
    Container().Add(std::move(far));
    QTest::keyClick(m_view->GetEditorWidget(), Qt::Key_9, Qt::ControlModifier);
    const double zoom = Editor().GetZoom();
    EXPECT_LT(zoom, 1.0);
    // Both boxes are inside the window.
    for (int i = 0; i < Container().GetSize(); ++i) {
        const CRect box = Editor().GetClientRectOf(*Container().GetAt(i));
        EXPECT_GE(box.left, 0) << i;
        EXPECT_GE(box.top, 0) << i;
        EXPECT_LE(box.right, Canvas()->width()) << i;
        EXPECT_LE(box.bottom, Canvas()->height()) << i;
    }
    EXPECT_EQ(m_frame->GetZoomSlider()->value(), static_cast<int>(std::lround(zoom * 100)));
}

TEST_F(EditingCommandsTest, DraggingWithTheMiddleButtonPansDirectlyAndAClickStillStartsThePanning)
{
    m_frame->GetAction(ID_VIEW_ZOOM_ACTUAL)->trigger();
    QScrollBar* h = m_view->GetEditorWidget()->horizontalScrollBar();
    QScrollBar* v = m_view->GetEditorWidget()->verticalScrollBar();
    ASSERT_TRUE(h->isVisible());
    ASSERT_TRUE(v->isVisible());
    h->setValue(300);
    v->setValue(200);

    QTest::mousePress(Canvas(), Qt::MiddleButton, {}, {200, 200});
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 170), Canvas()->mapToGlobal(QPointF(150, 170)),
                     Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(Canvas(), &move);
    // The paper follows the mouse: 50 to the left and 30 up shows what was right and below.
    EXPECT_EQ(h->value(), 350);
    EXPECT_EQ(v->value(), 230);
    EXPECT_FALSE(Editor().IsPanning());
    QTest::mouseRelease(Canvas(), Qt::MiddleButton, {}, {150, 170});
    EXPECT_FALSE(Editor().IsPanning());

    // A click without moving starts the panning that follows the mouse, as before.
    QTest::mouseClick(Canvas(), Qt::MiddleButton, {}, {200, 200});
    EXPECT_TRUE(Editor().IsPanning());
    QTest::mouseClick(Canvas(), Qt::MiddleButton, {}, {200, 200});
    EXPECT_FALSE(Editor().IsPanning());
}

TEST_F(EditingCommandsTest, TheLinkButtonSaysHowToDrawAndADoubleClickKeepsItArmedUntilEscape)
{
    QAction* link = m_frame->GetAction(ID_BUTTON_LINK);
    EXPECT_TRUE(link->toolTip().contains("drag to the other box")) << link->toolTip().toStdString();
    EXPECT_TRUE(link->toolTip().contains("Double-click"));

    PlaceTurn({100, 100});
    PlaceTurn({500, 100});
    ASSERT_EQ(Container().GetSize(), 2);
    const CRect a = Container().GetAt(0)->GetRect();
    const CRect b = Container().GetAt(1)->GetRect();
    auto countLinks = [this] {
        int links = 0;
        for (int i = 0; i < Container().GetSize(); ++i)
            if (dynamic_cast<CUMLLineSegment*>(Container().GetAt(i))) ++links;
        return links;
    };
    // A link from inside the first box, by its right side, to the second box's left side.
    auto drawLink = [&](int y) {
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, {a.right - 3, y});
        QTest::mouseMove(Canvas(), {b.left - 20, y});
        QTest::mouseMove(Canvas(), {b.left, y});
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, {b.left, y});
    };

    // One click on the button: one link, then the tool is put away.
    CRibbonButton* button = nullptr;
    for (CRibbonButton* candidate : m_frame->GetRibbon()->findChildren<CRibbonButton*>())
        if (candidate->defaultAction() == link && candidate->isVisibleTo(m_frame)) button = candidate;
    ASSERT_NE(button, nullptr);
    m_frame->GetRibbon()->SetActiveCategory(1);
    // What a double click sends: press, release, double click, release.
    auto doubleClick = [button] {
        QTest::mouseClick(button, Qt::LeftButton);
        const QPointF at = QRectF(button->rect()).center();
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &twice);
        QTest::mouseRelease(button, Qt::LeftButton);
    };
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const int middle = (a.top + a.bottom) / 2;
    drawLink(middle);
    EXPECT_EQ(countLinks(), 1);
    EXPECT_NE(Editor().GetInteractMode(), CDiagramEditor::MODE_DRAWING);

    // A double click: link after link, until Escape.
    int triggers = 0;
    QObject::connect(link, &QAction::triggered, [&triggers] { ++triggers; });
    doubleClick();
    EXPECT_EQ(triggers, 2);
    EXPECT_TRUE(Editor().IsLinkToolKeptArmed());
    drawLink(middle - 6);
    EXPECT_EQ(Editor().GetInteractMode(), CDiagramEditor::MODE_DRAWING);
    drawLink(middle + 6);
    EXPECT_EQ(countLinks(), 3);
    EXPECT_EQ(Editor().GetInteractMode(), CDiagramEditor::MODE_DRAWING);
    QTest::keyClick(m_view->GetEditorWidget(), Qt::Key_Escape);
    EXPECT_FALSE(Editor().IsLinkToolKeptArmed());
    EXPECT_NE(Editor().GetInteractMode(), CDiagramEditor::MODE_DRAWING);

    // Another tool ends it too.
    doubleClick();
    EXPECT_TRUE(Editor().IsLinkToolKeptArmed());
    m_frame->GetAction(ID_STREETS_FLOP)->trigger();
    EXPECT_FALSE(Editor().IsLinkToolKeptArmed());
}

TEST_F(EditingCommandsTest, ChangeToTurnsACallIntoARaiseAndAFlopIntoATurnKeepingPlaceLinksAndValues)
{
    m_frame->GetAction(ID_STREETS_FLOP)->trigger();
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, {100, 100});
    m_frame->GetAction(ID_ACTIONS_CALL)->trigger();
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, {500, 100});
    ASSERT_EQ(Container().GetSize(), 2);
    auto* flop = dynamic_cast<CUMLEntityElement*>(Container().GetAt(0));
    auto* call = dynamic_cast<CUMLEntityElement*>(Container().GetAt(1));
    ASSERT_TRUE(flop && call);
    flop->GetAttributes().GetAt(0)->m_type = "As9d4c";
    flop->GetOperations().GetAt(0)->m_returnType = "12";
    call->GetAttributes().GetAt(0)->m_type = "6";
    call->SetBackgroundColor(RGB(9, 9, 9));
    // A link from the flop to the call.
    const CRect a = flop->GetRect();
    const CRect b = call->GetRect();
    m_frame->GetAction(ID_BUTTON_LINK)->trigger();
    const int y = (b.top + b.bottom) / 2;
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, {a.right - 3, y});
    QTest::mouseMove(Canvas(), {b.left - 20, y});
    QTest::mouseMove(Canvas(), {b.left, y});
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, {b.left, y});
    ASSERT_EQ(Container().GetSize(), 3);
    const std::string link = Container().GetAt(2)->GetString();
    QTest::qWait(QApplication::doubleClickInterval() + 20);

    // Right-click each box and pick "Change to ..." from its menu; it offers only its own group.
    auto changeTo = [&](CDiagramEntity* box, const QString& item, QStringList* offered) {
        const CRect r = Editor().GetClientRectOf(*box);
        const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, at);
        WhenMenuShown([item, offered](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith("Change to")) offered->append(action->text());
            }
            for (QAction* action : menu->actions())
                if (action->text() == item) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            menu->close();
        });
        QTest::mouseClick(Canvas(), Qt::RightButton, {}, at);
    };
    QStringList offered;
    changeTo(call, "Change to Raise", &offered);
    EXPECT_EQ(offered, QStringList({"Change to Check", "Change to Bet", "Change to Raise", "Change to Fold"}));
    EXPECT_EQ(call->GetTitle(), "RAISE");
    EXPECT_EQ(call->GetAttributes().GetAt(0)->m_type, "6");
    EXPECT_EQ(call->GetBackgroundColor(), ACTION_BOX_COLOR);
    EXPECT_EQ(call->GetRect().left, b.left);
    EXPECT_EQ(call->GetRect().top, b.top);

    offered.clear();
    changeTo(flop, "Change to Turn", &offered);
    EXPECT_EQ(offered, QStringList({"Change to Preflop", "Change to Turn", "Change to River"}));
    EXPECT_EQ(flop->GetTitle(), "TURN");
    EXPECT_EQ(flop->GetAttributes().GetAt(0)->m_type, "As9d4c");
    EXPECT_EQ(flop->GetOperations().GetAt(0)->m_returnType, "12");
    // The link still joins the two boxes.
    EXPECT_EQ(Container().GetSize(), 3);
    EXPECT_EQ(Container().GetAt(2)->GetString(), link);

    // A value the new kind has no row for goes; an undo brings the old kind back.
    offered.clear();
    changeTo(call, "Change to Check", &offered);
    EXPECT_EQ(call->GetTitle(), "CHECK");
    EXPECT_EQ(call->GetAttributes().GetSize(), 0);
    m_frame->GetAction(ID_EDIT_UNDO)->trigger();
    auto* back = dynamic_cast<CUMLEntityElement*>(Container().GetAt(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTitle(), "RAISE");
    EXPECT_EQ(back->GetAttributes().GetAt(0)->m_type, "6");
}

TEST_F(EditingCommandsTest, TheFirstStatusPaneTellsTheArmedToolOrTheBoxUnderThePointer)
{
    QLabel* pane = m_frame->GetStatusPane();
    PlaceTurn({200, 200});
    const CRect box = Editor().GetClientRectOf(*Container().GetAt(0));
    QCursor::setPos(Canvas()->mapToGlobal(QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2)));
    m_frame->UpdateStatusPane();
    EXPECT_TRUE(pane->text().startsWith("TURN:")) << pane->text().toStdString();

    m_frame->GetAction(ID_ACTIONS_RAISE)->trigger();
    m_frame->UpdateStatusPane();
    EXPECT_EQ(pane->text(), "Click on the paper to place RAISE");
    m_frame->GetAction(ID_BUTTON_LINK)->trigger();
    m_frame->UpdateStatusPane();
    EXPECT_TRUE(pane->text().startsWith("Link: press inside a box")) << pane->text().toStdString();

    QTest::keyClick(m_view->GetEditorWidget(), Qt::Key_Escape);
    QCursor::setPos(Canvas()->mapToGlobal(QPoint(box.right + 150, box.bottom + 150)));
    m_frame->UpdateStatusPane();
    EXPECT_EQ(pane->text(), "Ready");
}

} // namespace
} // namespace potflow::test
