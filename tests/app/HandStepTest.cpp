// Stepping through a drawing's hand in the Hand pane: the keys, the buttons and the slider, what
// the drawing veils and frames at each step, and the table and the decision the panel shows for a
// three-handed hand with an all-in on the flop; a drawing made by hand steps through its boxes.
#include "FakeShell.h"
#include "AppTestSupport.h"
#include "app/ClassView.h"
#include "app/HandImport.h"
#include "app/HandStepPanel.h"
#include "handlayout/DrawHand.h"
#include "hands/HandReader.h"
#include "poker/TextMeasurer.h"
#include "umlmodel/EntityTypes.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/Resource.h"
#include "domain/LinkSettings.h"
#include "domain/UMLEntityContainer.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/EditorWidget.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <filesystem>

namespace potflow::test {
namespace {

const char kHand[] =
    "PokerStars Hand #900: Hold'em No Limit ($0.50/$1.00 USD) - 2020/01/01 12:00:00 ET\n"
    "Table 'Step' 3-max Seat #1 is the button\n"
    "Seat 1: Ann ($100 in chips)\n"
    "Seat 2: Bob ($50 in chips)\n"
    "Seat 3: Cat ($80 in chips)\n"
    "Bob: posts small blind $0.50\n"
    "Cat: posts big blind $1\n"
    "*** HOLE CARDS ***\n"
    "Dealt to Ann [Ah Kd]\n"
    "Ann: raises $2 to $3\n"
    "Bob: calls $2.50\n"
    "Cat: folds\n"
    "*** FLOP *** [Ks 7d 2c]\n"
    "Bob: checks\n"
    "Ann: bets $4\n"
    "Bob: raises $43 to $47 and is all-in\n"
    "Ann: calls $43\n"
    "*** TURN *** [Ks 7d 2c] [4h]\n"
    "*** RIVER *** [Ks 7d 2c 4h] [9s]\n"
    "*** SHOW DOWN ***\n"
    "Bob: shows [7c 7h] (three of a kind, Sevens)\n"
    "Ann: shows [Ah Kd] (a pair of Kings)\n"
    "Bob collected $100.50 from pot\n"
    "*** SUMMARY ***\n"
    "Total pot $101 | Rake $0.50\n"
    "Board [Ks 7d 2c 4h 9s]\n"
    "Seat 1: Ann (button) showed [Ah Kd] and lost with a pair of Kings\n"
    "Seat 2: Bob (small blind) showed [7c 7h] and won ($100.50) with three of a kind, Sevens\n"
    "Seat 3: Cat (big blind) folded before Flop\n";

class HandStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CPotflowApp>(m_store);
        ASSERT_TRUE(m_app->InitInstance({}, false));
        m_frame = m_app->GetMainFrame();
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
        m_panel = m_frame->GetClassView()->GetStepPanel();
    }
    void TearDown() override
    {
        std::vector<CPotflowDoc*> docs;
        m_app->CollectDrawingDocuments(docs);
        for (CPotflowDoc* doc : docs) doc->GetContainer().SetModified(false), doc->SetModifiedFlag(false);
        m_app.reset();
        ResetLinkSettingsForTests();
    }
    QStringList PointTexts() const
    {
        QStringList texts;
        for (const CHandStepper::CPoint& point : m_panel->Stepper().Points()) texts << QString::fromStdString(point.text);
        return texts;
    }
    bool Veiled(const CDiagramEntity* box) const
    {
        const auto& later = m_panel->GetOverlay()->NotYet();
        return std::find(later.begin(), later.end(), box) != later.end();
    }
    const CDiagramEntity* BoxAt(int position) const { return m_panel->Stepper().Points()[static_cast<std::size_t>(position)].box; }
    // The window as it is, saved where POTFLOW_STEP_PNG names (to look at), else in a folder of the
    // test's own: the picture must be made and written either way.
    void Screenshot(const char* name)
    {
        const char* folder = std::getenv("POTFLOW_STEP_PNG");
        const QString where = folder ? QString::fromUtf8(folder) : m_pictures.path();
        m_frame->GetPane(ID_CLASS_VIEW_PANE)->raise();
        QTest::qWait(50);
        const QImage picture = m_frame->grab().toImage();
        ASSERT_FALSE(picture.isNull()) << name;
        const QString path = where + QLatin1Char('/') + QString::fromUtf8(name);
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
    }

    QTemporaryDir m_pictures;

    CFakeShell m_shell;
    CRecordingProfileStore m_store;
    std::unique_ptr<CPotflowApp> m_app;
    CMainFrame* m_frame = nullptr;
    CHandStepPanel* m_panel = nullptr;
};

TEST_F(HandStepTest, StepsThroughAnImportedHandShowingTheTableAndEachDecision)
{
    CPotflowDoc* doc = CHandImport::OpenHandHistory(QByteArray(kHand), "hand.txt");
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_panel->Stepper().FollowsHand() && m_panel->Stepper().Count() == 12; }, 3000));
    // As the Hand pane lists the boxes, and last the whole hand.
    EXPECT_EQ(PointTexts(), (QStringList{"PREFLOP: -, pot $1.50, eff. $79, SPR 52.7", "Preflop: BTN raises to $3, behind $97",
                                         "Preflop: SB calls $2.50, behind $47", "Preflop: BB folds",
                                         "FLOP: K\u2660 7\u2666 2\u2663, pot $7, eff. $47, SPR 6.7", "Flop: SB checks, behind $47",
                                         "Flop: BTN bets $4, behind $93", "Flop: SB raises to $47 all-in",
                                         "Flop: BTN calls $43, behind $50", "TURN: K\u2660 7\u2666 2\u2663 4\u2665, pot $101",
                                         "RIVER: K\u2660 7\u2666 2\u2663 4\u2665 9\u2660, pot $101", "The whole hand"}));

    // A drawing opens on its whole hand: nothing veiled, no box framed.
    EXPECT_EQ(m_panel->Position(), 11);
    EXPECT_TRUE(m_panel->GetOverlay()->NotYet().empty());
    EXPECT_EQ(m_panel->GetOverlay()->Current(), nullptr);
    EXPECT_FALSE(m_panel->GetButton(CHandStepPanel::Next)->isEnabled());

    // Home in the pane: the blinds are in, the rest of the drawing is veiled.
    m_panel->GetSlider()->setFocus();
    QTest::keyClick(m_panel->GetSlider(), Qt::Key_Home);
    ASSERT_EQ(m_panel->Position(), 0);
    EXPECT_EQ(m_panel->GetStepLabel()->text(), "Step 1 of 12: PREFLOP: -, pot $1.50, eff. $79, SPR 52.7");
    // The players in the order of action after the flop; only the hero's cards are shown.
    EXPECT_EQ(m_panel->Lines(), (QStringList{"Board: none yet", "Pot: $1.50", "Bob (SB): $49.50, $0.50 in front, cards hidden",
                                             "Cat (BB): $79, $1 in front", "Ann (BTN): $100, A\u2665 K\u2666"}));
    EXPECT_EQ(m_panel->GetOverlay()->Current(), BoxAt(0));
    // In the drawing too, Bob's sevens are covered until the showdown; Ann is the hero.
    ASSERT_EQ(m_panel->GetOverlay()->HiddenCards().size(), 1u);
    EXPECT_EQ(static_cast<const CUMLEntityPlayer*>(m_panel->GetOverlay()->HiddenCards()[0])->PlayerName(), "Bob");
    EXPECT_FALSE(Veiled(BoxAt(0)));
    for (int later : {1, 4, 8, 10}) EXPECT_TRUE(Veiled(BoxAt(later))) << later;
    for (const auto& entity : doc->GetContainer().GetData()) {
        if (dynamic_cast<const CUMLEntityPlayer*>(entity.get())) {
            EXPECT_FALSE(Veiled(entity.get()));
        }
        if (dynamic_cast<const CUMLEntityNote*>(entity.get())) {
            EXPECT_TRUE(Veiled(entity.get()));
        }
    }

    // Right, the next button, Down to the next street, and Ctrl+Shift+Right from the drawing itself.
    QTest::keyClick(m_panel->GetSlider(), Qt::Key_Right);
    EXPECT_EQ(m_panel->Position(), 1);
    // Facing the big blind preflop, with Cat's cards unknown and no range for him.
    EXPECT_TRUE(m_panel->Lines().contains("$1 to call into $1.50: pot odds 40.0 %, a call needs 40.0 % equity"))
        << m_panel->Lines().join('\n').toStdString();
    EXPECT_TRUE(m_panel->Lines().contains("No equity: \"Cat\" showed no cards and has no range"));
    // Cat, still to act, has his whole 80 behind the blind.
    EXPECT_TRUE(m_panel->Lines().contains("Effective stack $80, SPR 53.3"));
    m_panel->GetButton(CHandStepPanel::Next)->click();
    EXPECT_EQ(m_panel->Position(), 2);
    QTest::keyClick(m_panel->GetSlider(), Qt::Key_Down);
    EXPECT_EQ(m_panel->Position(), 4);
    EXPECT_FALSE(Veiled(BoxAt(3)));
    EXPECT_TRUE(Veiled(BoxAt(5)));
    EXPECT_EQ(m_panel->Lines().mid(0, 2), (QStringList{"Board: K\u2660 7\u2666 2\u2663", "Pot: $7"}));
    QWidget* canvas = m_frame->GetActiveView()->GetEditorWidget()->viewport();
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_panel->Position(), 5);

    // Ann bets into a check: nothing to call; her equity against the sevens Bob shows down.
    m_panel->GetSlider()->setValue(6);
    EXPECT_EQ(m_panel->Position(), 6);
    QStringList lines = m_panel->Lines();
    EXPECT_TRUE(lines.contains("Ann (BTN): $93, $4 in front, A\u2665 K\u2666")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Nothing to call, pot $7"));
    EXPECT_TRUE(lines.contains("Effective stack $47, SPR 6.7"));
    EXPECT_TRUE(lines.contains("Equity 1.6 % (win 1.6 %, tie 0.0 %) against Bob's shown hand, exact"));
    Screenshot("step-flop-bet.png");

    // Facing Bob's all-in: $43 more into $58; the effective stack is what Bob has bet beyond her.
    m_panel->SetPosition(8);
    lines = m_panel->Lines();
    EXPECT_TRUE(lines.contains("$43 to call into $58: pot odds 42.6 %, a call needs 42.6 % equity"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Effective stack $43, SPR 0.7"));
    EXPECT_TRUE(lines.contains("Bob (SB): $0, $47 in front, cards hidden"));
    // Shown at once, and in big blinds.
    m_panel->GetShowCards()->setChecked(true);
    EXPECT_TRUE(m_panel->GetOverlay()->HiddenCards().empty());
    lines = m_panel->Lines();
    EXPECT_TRUE(lines.contains("Bob (SB): $0, $47 in front, 7\u2663 7\u2665"));
    EXPECT_TRUE(lines.contains("Equity 1.6 % (win 1.6 %, tie 0.0 %) against 7\u2663 7\u2665, exact"));
    m_panel->GetBigBlinds()->setChecked(true);
    EXPECT_TRUE(m_panel->Lines().contains("43bb to call into 58bb: pot odds 42.6 %, a call needs 42.6 % equity"));
    Screenshot("step-allin.png");
    m_panel->GetShowCards()->setChecked(false);
    m_panel->GetBigBlinds()->setChecked(false);

    // A range written in Cat's box gives Ann's raise an equity against both.
    for (const auto& entity : doc->GetContainer().GetData())
        if (auto* player = dynamic_cast<CUMLEntityPlayer*>(entity.get()); player && player->PlayerName() == "Cat")
            player->SetRange("QQ+");
    m_panel->SetPosition(1);
    lines = m_panel->Lines();
    const auto equity = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("Equity "); });
    ASSERT_NE(equity, lines.end()) << lines.join('\n').toStdString();
    EXPECT_TRUE(equity->endsWith("against Bob's shown hand, Cat's range, exact")) << equity->toStdString();

    // End: the whole hand, the pot taken, every card shown.
    m_panel->GetSlider()->setFocus();
    QTest::keyClick(m_panel->GetSlider(), Qt::Key_End);
    EXPECT_EQ(m_panel->Position(), 11);
    EXPECT_TRUE(m_panel->GetOverlay()->NotYet().empty());
    EXPECT_TRUE(m_panel->GetOverlay()->HiddenCards().empty());
    EXPECT_TRUE(m_panel->Lines().contains("Bob (SB): $100.50, 7\u2663 7\u2665")) << m_panel->Lines().join('\n').toStdString();
    // Left steps back.
    QTest::keyClick(m_panel->GetSlider(), Qt::Key_Left);
    EXPECT_EQ(m_panel->Position(), 10);
}

TEST_F(HandStepTest, ADrawingMadeByHandStepsThroughItsBoxes)
{
    CPotflowView* view = m_frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    CUMLEntityContainer& container = view->GetDocument()->GetContainer();
    std::vector<const CDiagramEntity*> boxes;
    int left = 40;
    for (const char* title : {"PREFLOP", "RAISE", "CALL"}) {
        auto box = std::make_unique<CUMLEntityElement>();
        box->SetTitle(title);
        box->SetRect(left, 40, left + 120, 120);
        left += 200;
        boxes.push_back(box.get());
        container.Add(std::move(box));
    }
    view->RedrawEditor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_panel->Stepper().Count() == 4; }, 3000));
    EXPECT_FALSE(m_panel->Stepper().FollowsHand());
    m_panel->Go(CHandStepPanel::First);
    m_panel->Go(CHandStepPanel::Next);
    EXPECT_EQ(m_panel->GetOverlay()->Current(), boxes[1]);
    EXPECT_FALSE(Veiled(boxes[0]));
    EXPECT_TRUE(Veiled(boxes[2]));
    // The next street of a drawing with one street is its end.
    m_panel->Go(CHandStepPanel::NextStreet);
    EXPECT_EQ(m_panel->Position(), 3);
    EXPECT_TRUE(m_panel->GetOverlay()->NotYet().empty());

    // A box deleted and a step taken at once, before the pane has looked again: the steps are read
    // again first, and the box is no longer one of them.
    m_panel->Go(CHandStepPanel::First);
    container.RemoveAt(container.GetSize() - 1);
    m_panel->Go(CHandStepPanel::Next);
    EXPECT_EQ(m_panel->Stepper().Count(), 3);
    EXPECT_EQ(m_panel->GetOverlay()->Current(), boxes[1]);
}

// Pictures of the window stepping through fixture hands (kept for looking at where POTFLOW_STEP_PNG
// names a folder).
TEST_F(HandStepTest, PicturesOfFixtureHandsStepByStep)
{
    m_frame->resize(1800, 1000);
    const auto fixtures = std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "hand-histories";
    for (const char* name : {"pokerstars/hhs-ps-action-basic-hand.txt", "pokerstars/hhs-eur-two-side-pots.txt",
                             "pokerstars/hhs-plo-run-it-twice-river.txt"}) {
        QFile file(QString::fromStdString((fixtures / name).string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_NE(CHandImport::OpenHandHistory(file.readAll(), name), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_panel->Stepper().FollowsHand(); }, 3000));
        const int count = m_panel->Stepper().Count();
        for (int at : {count / 3, 2 * count / 3}) {
            m_panel->SetPosition(at);
            Screenshot((std::filesystem::path(name).stem().string() + "-" + std::to_string(at) + ".png").c_str());
        }
    }
}

// Every hand of the hand-history fixtures, drawn with each fold its own box and with runs of folds
// in one, steps in the order it was played: each action box is the hand's next action, each street
// box its board, the last step the result; and the decision at each action is one the table allows.
TEST(HandStepperTest, EveryFixtureHandStepsInTheOrderItWasPlayed)
{
    CFakeShell shell;
    InstallEntityTypes();
    const auto folder = std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "hand-histories";
    int hands = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string ending = entry.path().extension().string();
        if (!entry.is_regular_file() || (ending != ".txt" && ending != ".phh" && ending != ".phhs") ||
            entry.path().filename() == "SOURCES.txt")
            continue;
        QFile file(QString::fromStdString(entry.path().string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const CHandReadResult result = CHandReader::Read(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                                         entry.path().filename().string());
        for (const CHand& hand : result.hands) {
            SCOPED_TRACE(entry.path().filename().string() + " #" + hand.handId);
            ++hands;
            for (bool foldRuns : {false, true}) {
                CHandDrawOptions options;
                options.foldRuns = foldRuns;
                CUMLEntityContainer container;
                DrawHand(hand, options, CTextMeasurer(Shell().GetScreenSurface()), container);
                CHandStepper stepper;
                stepper.Build(container, &hand);
                ASSERT_TRUE(stepper.FollowsHand()) << foldRuns;
                const auto& steps = stepper.Steps();
                EXPECT_EQ(stepper.Points().back().step, static_cast<int>(steps.size()) - 1);
                EXPECT_EQ(steps.back().kind, CHandSteps::CStep::Kind::Result);
                int previous = 0;
                for (const CHandStepper::CPoint& point : stepper.Points()) {
                    ASSERT_GE(point.step, 0);
                    // Forward only, but for the runs of a board, which each start again after the all-in.
                    if (point.kind == CHandStepper::CPoint::Kind::Action) {
                        EXPECT_GT(point.step, previous) << point.text;
                        EXPECT_EQ(steps[point.step].kind, CHandSteps::CStep::Kind::Action) << point.text;
                        const CDecisionFigures::CDecision d = CDecisionFigures::At(hand, steps, point.step, {}, false);
                        EXPECT_EQ(d.actor, steps[point.step].player);
                        EXPECT_GE(d.toCall, 0);
                        EXPECT_LE(d.toCall, steps[point.step - 1].stacks[d.actor]);
                        EXPECT_LE(d.effective, steps[point.step - 1].stacks[d.actor]);
                        EXPECT_GE(d.potOdds, 0);
                        EXPECT_LT(d.potOdds, 1);
                    }
                    previous = point.step;
                }
            }
        }
    }
    EXPECT_GT(hands, 50);
}

} // namespace
} // namespace potflow::test
