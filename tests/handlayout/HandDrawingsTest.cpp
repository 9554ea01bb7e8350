// Every hand of the hand-history fixtures drawn: the player boxes name the players, the street
// boxes hold the boards, the result note holds the final pot and each winner with the amount
// collected, no two boxes overlap, every link is attached at both ends and clear of the boxes, and
// the drawing reads back to the same bytes. Hands of games without a board are refused by name.
// Then the wording of one small hand of our own, amount by amount.

#include "../hands/FixtureSites.h"
#include "DrawingChecks.h"
#include "FakeShell.h"
#include "handlayout/DrawHand.h"
#include "handlayout/HandLayout.h"
#include "handlayout/HandLayoutSource.h"
#include "handlayout/HandLayoutTexts.h"
#include "handlayout/MadeHandText.h"
#include "hands/HandEvaluator.h"
#include "hands/HandReader.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityNote.h"
#include "poker/BoxSizing.h"
#include "poker/BoxKind.h"
#include "poker/TextMeasurer.h"
#include "poker/UMLEntityPlayer.h"
#include "umlmodel/EntityTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace potflow {
namespace {

namespace fs = std::filesystem;
using test::CFakeShell;

// As the boxes title the action kinds, in the order of CHand::ActionKind.
const char* const kActionTitles[] = {"FOLD", "CHECK", "CALL", "BET", "RAISE"};

// Cards as the boxes keep them: "Ks7d2c".
std::string Plain(const std::vector<CCard>& cards)
{
    std::string text;
    for (const CCard& card : cards) text += card.ToString();
    return text;
}

// Takes hand histories through CHandReader, CHandLayoutSource::Pick, CHandLayoutTexts::MakePlan
// and CHandLayout::Lay, then compares the boxes in the container with the hand they came from. The
// fixture files test the whole path, with the shared drawing checks run on each result. A short
// hand written out below tests the plan's wording without laying it out, and the last test calls
// the position, big blind and hand number functions directly.
fs::path FixtureFolder() { return fs::path(POTFLOW_SOURCE_DIR) / "tests" / "fixtures" / "hand-histories"; }

std::vector<fs::path> HandHistoryFiles()
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(FixtureFolder(), error)) {
        const std::string ending = entry.path().extension().string();
        if (entry.is_regular_file() && (ending == ".txt" || ending == ".phh" || ending == ".phhs") &&
            entry.path().filename() != "SOURCES.txt" &&
            test::ReadSiteFolders().count(entry.path().parent_path().filename().string()))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode keeps line ends and encoding marks as they are on disk, so the reader gets the
// file's real bytes. A file that can't be opened gives an empty string.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool IsStreet(const CUMLEntityElement& box)
{
    const SBoxKind* kind = FindBoxKind(box.GetTitle());
    return kind && kind->group == BoxKindGroup::Street;
}

// Collects the boxes that are a Box or derived from it, in the container's order, stopping at the
// first null from GetAt. The pointers are borrowed and last no longer than the container's
// entities.
template <class Box>
std::vector<Box*> All(const CUMLEntityContainer& container)
{
    std::vector<Box*> found;
    for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i)
        if (auto* box = dynamic_cast<Box*>(entity)) found.push_back(box);
    return found;
}

// GoogleTest builds a new fixture object for each test, so the fake shell is never shared between
// tests, and the entity types are installed before the test body starts.
class HandDrawingsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallEntityTypes(); }
    CFakeShell m_shell;
};

TEST_F(HandDrawingsTest, EveryFixtureHandIsDrawnSoundlyWithItsPlayersBoardsAndWinners)
{
    const std::vector<fs::path> files = HandHistoryFiles();
    ASSERT_GE(files.size(), 14u) << FixtureFolder();
    int drawn = 0;
    int refused = 0;
    for (const fs::path& file : files) {
        const std::string bytes = ReadBytes(file);
        const CHandReadResult result = CHandReader::Read(bytes, file.filename().string());
        const int count = CHandLayoutSource::CountHands(result);
        EXPECT_GT(count, 0) << file;
        for (int number = 1; number <= count; ++number) {
            SCOPED_TRACE(file.filename().string() + " hand " + std::to_string(number));
            std::string error;
            const CHand* hand = CHandLayoutSource::Pick(result, number, file.filename().string(), error);
            if (!hand) {
                // Only a game without a board and a hand cancelled before play are refused among
                // the fixtures, each saying why.
                EXPECT_TRUE(error.find("without a board") != std::string::npos || error.find("was cancelled") != std::string::npos)
                    << error;
                EXPECT_NE(error.find(file.filename().string() + ": hand " + std::to_string(number)), std::string::npos)
                    << error;
                ++refused;
                continue;
            }
            ++drawn;
            for (const bool compact : {false, true}) {
                SCOPED_TRACE(compact ? "compact" : "wide");
                CUMLEntityContainer container;
                CHandDrawOptions options;
                options.compact = compact;
                DrawHand(*hand, options, CTextMeasurer(GetMeasureSurface()), container);
                // The compact layout keeps within its paper: a forum shows it at 100 %.
                if (compact) {
                    EXPECT_EQ(container.GetVirtualSize().cx, CHandLayout::kCompactPaperWidth);
                    for (CUMLEntity* box : test::Boxes(container))
                        EXPECT_LE(box->GetRect().right, CHandLayout::kCompactPaperWidth - CHandLayout::kCompactMargin) << test::Describe(*box);
                }

                for (const std::string& fault : test::OverlappingBoxes(container)) ADD_FAILURE() << fault;
                for (const std::string& fault : test::LooseSegments(container)) ADD_FAILURE() << fault;
                for (const std::string& fault : test::SegmentsThroughBoxes(container)) ADD_FAILURE() << fault;

                // The players dealt in, each by name.
                std::vector<std::string> names;
                for (CUMLEntityPlayer* player : All<CUMLEntityPlayer>(container)) names.push_back(player->PlayerName());
                std::vector<std::string> dealt;
                for (const CHand::CSeat& seat : hand->seats)
                    if (seat.dealtIn) dealt.push_back(seat.name);
                std::sort(names.begin(), names.end());
                std::sort(dealt.begin(), dealt.end());
                EXPECT_EQ(names, dealt);

                // PREFLOP first, then each street dealt with the board so far, in order; a board run
                // more than once has a band per run from the street where the runs part, each marked
                // with its run, the last street of each run holding that run's final board.
                std::vector<CUMLEntityElement*> streets;
                std::vector<CUMLEntityElement*> actions;
                for (CUMLEntityElement* box : All<CUMLEntityElement>(container))
                    (IsStreet(*box) ? streets : actions).push_back(box);
                ASSERT_FALSE(streets.empty());
                EXPECT_EQ(streets.front()->GetTitle(), "PREFLOP");
                EXPECT_EQ(streets.front()->Cards(), "-");
                std::map<std::string, std::string> lastBoardOfRun;
                const std::vector<std::string> order = {"PREFLOP", "FLOP", "TURN", "RIVER"};
                for (std::size_t s = 0; s < streets.size(); ++s) {
                    lastBoardOfRun[streets[s]->GetStereotype()] = streets[s]->Cards();
                    if (s == 0) continue;
                    const auto rank = [&](const CUMLEntityElement* box) {
                        return std::find(order.begin(), order.end(), box->GetTitle()) - order.begin();
                    };
                    // Within a run the streets follow each other; a new run starts again at or
                    // before the street the last one ended on.
                    if (streets[s]->GetStereotype() == streets[s - 1]->GetStereotype()) {
                        EXPECT_EQ(rank(streets[s]), rank(streets[s - 1]) + 1) << streets[s]->GetTitle();
                    }
                }
                if (hand->runCount > 1) {
                    for (int run = 1; run <= hand->runCount; ++run)
                        EXPECT_EQ(lastBoardOfRun["run " + std::to_string(run)], Plain(hand->Board(run)))
                            << "run " << run;
                } else if (!hand->Board(0).empty()) {
                    EXPECT_EQ(streets.back()->Cards(), Plain(hand->Board(0)));
                }

                // Every action has a box naming its actor by position, in the order played.
                std::vector<std::string> played;
                for (const CHand::CStreet& street : hand->streets)
                    for (const CHand::CAction& action : street.actions) played.push_back(kActionTitles[int(action.kind)]);
                std::vector<std::string> drawn;
                std::set<std::string> positions;
                for (CUMLEntityPlayer* player : All<CUMLEntityPlayer>(container)) positions.insert(player->Position());
                for (CUMLEntityElement* action : actions) {
                    drawn.push_back(action->GetTitle());
                    EXPECT_TRUE(positions.count(action->Actor())) << action->GetTitle() << " by " << action->Actor();
                }
                EXPECT_EQ(drawn, played);

                // Every post is on PREFLOP with its poster; antes as such.
                if (!hand->posts.empty()) {
                    EXPECT_FALSE(streets.front()->Posts().empty());
                }
                for (const CHand::CPost& post : hand->posts)
                    if (post.kind == CHand::PostKind::Ante || post.kind == CHand::PostKind::BigBlindAnte) {
                        const std::string posts = streets.front()->Posts();
                    EXPECT_TRUE(posts.find("ante ") != std::string::npos || posts.find("Antes ") != std::string::npos)
                        << posts;
                    }

                // Known hole cards stand in the Cards row of their player, never under Range; each
                // player who showed at the showdown has the hand they made.
                for (CUMLEntityPlayer* player : All<CUMLEntityPlayer>(container)) {
                    EXPECT_EQ(player->Range(), "");
                    const int seat = hand->PlayerIndex(player->PlayerName());
                    ASSERT_GE(seat, 0);
                    bool known = !hand->seats[seat].holeCards.empty() && hand->seats[seat].holeCards[0].Known();
                    bool showed = false;
                    // A hand is made from every hole card: a player who showed one card of four
                    // ("shows [Qs]") made none the drawing could name.
                    const std::size_t holeCards =
                        hand->game == CHand::Game::Holdem || hand->game == CHand::Game::ShortDeckHoldem ? 2 : 4;
                    for (const CHand::CShow& show : hand->showdown) {
                        if (show.player != seat || show.cards.empty() || !show.cards[0].Known()) continue;
                        known = true;
                        std::size_t count = 0;
                        for (const CCard& card : show.cards) count += card.Known() ? 1 : 0;
                        showed = showed || count >= holeCards;
                    }
                    EXPECT_EQ(player->Cards().empty(), !known) << player->PlayerName();
                    if (showed && hand->Board(0).size() >= 3) {
                        EXPECT_FALSE(player->MadeHand().empty()) << player->PlayerName();
                    }
                }

                // The result note: the final pot, then each winner with what they collected.
                const auto notes = All<CUMLEntityNote>(container);
                ASSERT_EQ(notes.size(), 1u);
                const std::string note = notes[0]->GetTitle();
                EXPECT_EQ(note.rfind("Pot " + hand->money.Format(hand->totalPot), 0), 0u) << note;
                EXPECT_FALSE(hand->collections.empty());
                for (const CHand::CCollection& c : hand->collections)
                    EXPECT_NE(note.find(hand->seats[c.player].name + " wins " + hand->money.Format(c.amount)),
                              std::string::npos)
                        << note;

                EXPECT_EQ(test::ChangedOnReopening(container), "");
            }
        }
    }
    EXPECT_GE(drawn, 20);
    EXPECT_GE(refused, 1);
}

// A heads-up hand of our own: the button is the small blind, acts first before the flop and last
// after it; a raise shows its total, a call what it adds, an all-in says so.
const char kHeadsUp[] =
    "PokerStars Hand #777: Hold'em No Limit ($0.50/$1.00 USD) - 2020/01/01 12:00:00 ET\n"
    "Table 'Test' 2-max Seat #1 is the button\n"
    "Seat 1: Ann ($100 in chips)\n"
    "Seat 2: Bob ($50 in chips)\n"
    "Ann: posts small blind $0.50\n"
    "Bob: posts big blind $1\n"
    "*** HOLE CARDS ***\n"
    "Dealt to Ann [Ah Kd]\n"
    "Ann: raises $2 to $3\n"
    "Bob: calls $2\n"
    "*** FLOP *** [Ks 7d 2c]\n"
    "Bob: checks\n"
    "Ann: bets $4.50\n"
    "Bob: raises $42.50 to $47 and is all-in\n"
    "Ann: calls $42.50\n"
    "*** TURN *** [Ks 7d 2c] [4h]\n"
    "*** RIVER *** [Ks 7d 2c 4h] [9s]\n"
    "*** SHOW DOWN ***\n"
    "Bob: shows [7c 7h] (three of a kind, Sevens)\n"
    "Ann: shows [Ah Kd] (a pair of Kings)\n"
    "Bob collected $99.50 from pot\n"
    "*** SUMMARY ***\n"
    "Total pot $100 | Rake $0.50\n"
    "Board [Ks 7d 2c 4h 9s]\n"
    "Seat 1: Ann (button) (small blind) showed [Ah Kd] and lost with a pair of Kings\n"
    "Seat 2: Bob (big blind) showed [7c 7h] and won ($99.50) with three of a kind, Sevens\n";

TEST_F(HandDrawingsTest, AHandIsWordedAsTheHistoryWritesItOrInBigBlindsAndAnonymised)
{
    const CHandReadResult result = CHandReader::Read(kHeadsUp, "heads-up.txt");
    ASSERT_EQ(result.hands.size(), 1u) << (result.messages.empty() ? "" : result.messages[0].Describe());
    const CHand& hand = result.hands[0];

    struct Case {
        const char* what;
        CHandLayoutTexts::COptions options;
        std::vector<std::string> players;   // name, position, stack, cards, made hand of each, in order
        std::vector<std::string> streets;   // title, cards, pot, stacks, posts of each
        std::vector<std::string> actions;   // kind, size, actor and what is behind of each, in order
        std::vector<std::string> result;
    };
    const Case cases[] = {
        {"as written",
         {},
         {"Bob", "BB", "$50", "7c7h", "three of a kind, Sevens", "Ann", "BTN/SB", "$100", "AhKd", "a pair of Kings"},
         {"PREFLOP", "-", "$1.50", "eff. $49, SPR 32.7", "BTN/SB $0.50, BB $1",
          "FLOP", "Ks7d2c", "$6", "eff. $47, SPR 7.8", "",
          "TURN", "Ks7d2c4h", "$100", "", "",
          "RIVER", "Ks7d2c4h9s", "$100", "", ""},
         {"RAISE $3 by BTN/SB, behind $97", "CALL $2 by BB, behind $47", "CHECK by BB, behind $47",
          "BET $4.50 by BTN/SB, behind $92.50", "RAISE $47 all-in by BB", "CALL $42.50 by BTN/SB, behind $50"},
         {"Pot $100, rake $0.50", "Bob wins $99.50 with three of a kind, Sevens"}},
        {"in big blinds, anonymised",
         {true, true},
         {"BB", "BB", "50bb", "7c7h", "three of a kind, Sevens", "Hero", "BTN/SB", "100bb", "AhKd", "a pair of Kings"},
         {"PREFLOP", "-", "1.5bb", "eff. 49bb, SPR 32.7", "BTN/SB 0.5bb, BB 1bb",
          "FLOP", "Ks7d2c", "6bb", "eff. 47bb, SPR 7.8", "",
          "TURN", "Ks7d2c4h", "100bb", "", "",
          "RIVER", "Ks7d2c4h9s", "100bb", "", ""},
         {"RAISE 3bb by BTN/SB, behind 97bb", "CALL 2bb by BB, behind 47bb", "CHECK by BB, behind 47bb",
          "BET 4.5bb by BTN/SB, behind 92.5bb", "RAISE 47bb all-in by BB", "CALL 42.5bb by BTN/SB, behind 50bb"},
         {"Pot 100bb, rake 0.5bb", "BB wins 99.5bb with three of a kind, Sevens"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CHandLayoutPlan plan = CHandLayoutTexts::MakePlan(hand, c.options);
        EXPECT_EQ(plan.title, std::string("PokerStars Hold'em No Limit ($0.50/$1.00 USD)") +
                                  (c.options.anonymise ? "" : ", hand 777"));
        std::vector<std::string> players;
        for (const auto& p : plan.players) {
            players.insert(players.end(), {p.name, p.position, p.stack, p.cards, p.made});
            EXPECT_EQ(p.range, "");
        }
        EXPECT_EQ(players, c.players);
        ASSERT_EQ(plan.players.size(), 2u);
        EXPECT_TRUE(plan.players[1].hero);
        EXPECT_FALSE(plan.players[0].hero);
        std::vector<std::string> streets;
        std::vector<std::string> actions;
        for (const auto& s : plan.streets) {
            streets.insert(streets.end(), {s.title, s.cards, s.pot, s.stacks, s.posts});
            for (const auto& a : s.actions)
                actions.push_back(a.kind + (a.size.empty() ? "" : " " + a.size) + " by " + a.actor +
                                  (a.behind.empty() ? "" : ", behind " + a.behind));
        }
        EXPECT_EQ(streets, c.streets);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(plan.result, c.result);
    }
}

TEST(HandLayoutTextsTest, MadeHandsAreWordedAsPlayersSayThem)
{
    struct Case {
        const char* cards;
        const char* text;
    };
    const Case cases[] = {
        {"Ks Kd 7h 7c 2s", "two pair, Kings and Sevens"},
        {"7s 7d 7h Kc 2s", "three of a kind, Sevens"},
        {"6s 6d Ah Kc 2s", "a pair of Sixes"},
        {"As Qd 9h 5c 2s", "high card Ace"},
        {"9s Td Jh Qc Ks", "a straight, Nine to King"},
        {"As 2d 3h 4c 5s", "a straight, Ace to Five"},
        {"Ah Jh 9h 5h 2h", "a flush, Ace high"},
        {"7s 7d Kh Kc Ks", "a full house, Kings full of Sevens"},
        {"2s 2d 2h 2c Ks", "four of a kind, Deuces"},
        {"5h 6h 7h 8h 9h", "a straight flush, Five to Nine"},
        {"Th Jh Qh Kh Ah", "a royal flush"},
    };
    for (const Case& c : cases) {
        const std::vector<CCard> cards = *CCard::ParseList(c.cards);
        EXPECT_EQ(CMadeHandText::Describe(CHandEvaluator::Holdem(cards)), c.text) << c.cards;
    }
    EXPECT_EQ(CMadeHandText::Describe({}), "");
    // An Omaha low names its cards from the highest down, the ace last.
    const auto low = CHandEvaluator::OmahaLow(*CCard::ParseList("9s6d7s4c"), *CCard::ParseList("AsKc2d8c5c"));
    ASSERT_TRUE(low.has_value());
    EXPECT_EQ(CMadeHandText::DescribeLow(*low), "low 6-5-4-2-A");
}

TEST(HandLayoutTextsTest, FoldRunsBecomeOneBoxNamingEveryPlayerOnlyWhenChosen)
{
    const std::string bytes = ReadBytes(FixtureFolder() / "pokerstars" / "pr-mtt-river-bet-fold.txt");
    const CHandReadResult result = CHandReader::Read(bytes, "nine.txt");
    ASSERT_FALSE(result.hands.empty());
    auto preflop = [&](bool foldRuns) {
        CHandLayoutTexts::COptions options;
        options.foldRuns = foldRuns;
        std::vector<std::string> boxes;
        const CHandLayoutPlan plan = CHandLayoutTexts::MakePlan(result.hands[0], options);
        for (const auto& a : plan.streets[0].actions)
            boxes.push_back(a.kind + " " + a.actor);
        return boxes;
    };
    EXPECT_EQ(preflop(false), (std::vector<std::string>{"FOLD UTG", "FOLD UTG+1", "RAISE MP", "FOLD LJ", "FOLD HJ",
                                                        "FOLD CO", "FOLD BTN", "FOLD SB", "CALL BB"}));
    EXPECT_EQ(preflop(true),
              (std::vector<std::string>{"FOLD UTG, UTG+1", "RAISE MP", "FOLD LJ, HJ, CO, BTN, SB", "CALL BB"}));
}

// Uses a plain TEST, as it needs neither the fake shell nor the entity types.
TEST(HandLayoutTextsTest, PositionsBigBlindsAndHandNumbers)
{
    // Names run in the order of play after the flop, with the button last. With two players the
    // button is also the small blind, so BB comes first.
    EXPECT_EQ(CHandLayoutTexts::PositionNames(2), (std::vector<std::string>{"BB", "BTN/SB"}));
    EXPECT_EQ(CHandLayoutTexts::PositionNames(3), (std::vector<std::string>{"SB", "BB", "BTN"}));
    EXPECT_EQ(CHandLayoutTexts::PositionNames(6), (std::vector<std::string>{"SB", "BB", "UTG", "HJ", "CO", "BTN"}));
    EXPECT_EQ(CHandLayoutTexts::PositionNames(9),
              (std::vector<std::string>{"SB", "BB", "UTG", "UTG+1", "MP", "LJ", "HJ", "CO", "BTN"}));
    EXPECT_EQ(CHandLayoutTexts::PositionNames(12).size(), 12u);

    struct Case {
        HandAmount amount;
        HandAmount bigBlind;
        const char* text;
    };
    // One decimal is kept, with a half rounded up, and a zero decimal is dropped: 333/100 gives
    // 3.3, 335/100 gives 3.4 and 10000/100 gives 100. The last case expects every digit of a very
    // large amount.
    for (const Case& c : {Case{250, 100, "2.5bb"}, Case{10000, 100, "100bb"}, Case{333, 100, "3.3bb"},
                          Case{335, 100, "3.4bb"}, Case{5, 10, "0.5bb"}, Case{1, 3, "0.3bb"}, Case{0, 100, "0bb"},
                          Case{1'000'000'000'000'000LL, 2, "500000000000000bb"}})
        EXPECT_EQ(CHandLayoutTexts::FormatBigBlinds(c.amount, c.bigBlind), c.text) << c.amount << "/" << c.bigBlind;

    // The second of three hands could not be read: hand 3 is the second hand read.
    CHandReadResult result;
    // The hands list holds only what was read; the failed hand exists only as a message. Numbering
    // has to combine the two.
    result.hands.resize(2);
    result.hands[0].handId = "first";
    result.hands[1].handId = "third";
    CHandMessage failed;
    failed.file = "f.txt";
    failed.hand = 2;
    failed.line = 17;
    failed.text = "an unknown action";
    result.messages.push_back(failed);
    std::string error;
    // Two hands read and one failed make three.
    EXPECT_EQ(CHandLayoutSource::CountHands(result), 3);
    // Checked for null first, because the next line reads through the pointer.
    ASSERT_NE(CHandLayoutSource::Pick(result, 3, "f.txt", error), nullptr);
    EXPECT_EQ(CHandLayoutSource::Pick(result, 3, "f.txt", error)->handId, "third");
    EXPECT_EQ(CHandLayoutSource::Pick(result, 1, "f.txt", error)->handId, "first");
    // A failed hand gives null and an error joined from the message's file, hand, line and text.
    EXPECT_EQ(CHandLayoutSource::Pick(result, 2, "f.txt", error), nullptr);
    EXPECT_EQ(error, "f.txt: hand 2, line 17: an unknown action");
    EXPECT_EQ(CHandLayoutSource::Pick(result, 4, "f.txt", error), nullptr);
    EXPECT_EQ(error, "f.txt: there is no hand 4; the file holds 3 hands");
    // Numbers start at 1, so 0 is refused like a number past the end. Only the null is checked
    // here, not the wording.
    EXPECT_EQ(CHandLayoutSource::Pick(result, 0, "f.txt", error), nullptr);
}

// At each all-in the players still in are weighed against each other over the rest of the board,
// exactly, when every one of their cards is known; never with a card missing or when not asked.
TEST(HandLayoutTextsTest, AllInsShowTheEquitiesOfThePlayersStillIn)
{
    const std::string head = "PokerStars Hand #901: Hold'em No Limit ($0.50/$1.00 USD) - 2020/01/01 12:00:00 ET\n"
                             "Table 'T' 3-max Seat #1 is the button\n"
                             "Seat 1: Ann ($20 in chips)\nSeat 2: Bob ($50 in chips)\nSeat 3: Cat ($20 in chips)\n"
                             "Bob: posts small blind $0.50\nCat: posts big blind $1\n*** HOLE CARDS ***\n"
                             "Dealt to Ann [Ah Kh]\n";
    const std::string threeWay = head +
                                 "Ann: raises $19 to $20 and is all-in\nBob: calls $19.50\nCat: calls $19 and is all-in\n"
                                 "*** FLOP *** [2c 7d 9s]\n*** TURN *** [2c 7d 9s] [Jc]\n*** RIVER *** [2c 7d 9s Jc] [3h]\n"
                                 "*** SHOW DOWN ***\nBob: shows [Qd Qc] (a pair of Queens)\nCat: shows [Ts 9h] (a pair of Nines)\n"
                                 "Ann: shows [Ah Kh] (high card Ace)\nBob collected $59.50 from pot\n*** SUMMARY ***\n"
                                 "Total pot $60 | Rake $0.50\nBoard [2c 7d 9s Jc 3h]\n";
    // Cat folds to the all-in: Bob's call on the flop weighs the two left; the preflop all-in
    // came before Cat folded, with his cards unknown.
    const std::string headsUp = head +
                                "Ann: raises $2 to $3\nBob: calls $2.50\nCat: folds\n*** FLOP *** [Ks 7d 2c]\n"
                                "Bob: bets $3\nAnn: raises $14 to $17 and is all-in\nBob: calls $14\n"
                                "*** TURN *** [Ks 7d 2c] [4h]\n*** RIVER *** [Ks 7d 2c 4h] [9s]\n*** SHOW DOWN ***\n"
                                "Bob: shows [7c 7h] (three of a kind, Sevens)\nAnn: shows [Ah Kh] (a pair of Kings)\n"
                                "Bob collected $40.50 from pot\n*** SUMMARY ***\nTotal pot $41 | Rake $0.50\n"
                                "Board [Ks 7d 2c 4h 9s]\n";
    struct Case {
        const std::string* history;
        bool asked;
        bool forgetBob; // as if Bob had mucked
        std::vector<std::string> equities; // of the actions in order, "" for none
    };
    const std::vector<Case> cases = {
        // SB, BB, BTN: QQ 43.66 %, T9 15.32 %, AKs 41.02 %; the call of an all-in from behind is none.
        {&threeWay, true, false, {"QdQc 44 % \u00b7 Ts9h 15 % \u00b7 AhKh 41 %", "", "QdQc 44 % \u00b7 Ts9h 15 % \u00b7 AhKh 41 %"}},
        {&threeWay, false, false, {"", "", ""}},
        {&threeWay, true, true, {"", "", ""}},
        // AK against the set of sevens on Ks 7d 2c: 1.62 %.
        {&headsUp, true, false, {"", "", "", "", "7c7h 98 % \u00b7 AhKh 2 %", ""}},
    };
    for (const Case& c : cases) {
        CHandReadResult result = CHandReader::Read(*c.history, "allin.txt");
        ASSERT_EQ(result.hands.size(), 1u) << (result.messages.empty() ? "" : result.messages[0].text);
        CHand hand = result.hands[0];
        if (c.forgetBob) hand.seats[1].holeCards.clear();
        CHandLayoutTexts::COptions options;
        options.allInEquities = c.asked;
        const CHandLayoutPlan plan = CHandLayoutTexts::MakePlan(hand, options);
        std::vector<std::string> equities;
        for (const auto& street : plan.streets)
            for (const auto& action : street.actions) equities.push_back(action.equity);
        EXPECT_EQ(equities, c.equities) << c.asked << c.forgetBob;
    }

    // Drawn, two players' equities share a row; three have a row each.
    CFakeShell shell;
    InstallEntityTypes();
    CUMLEntityContainer container;
    const CHandReadResult three = CHandReader::Read(threeWay, "allin.txt");
    ASSERT_EQ(three.hands.size(), 1u);
    DrawHand(three.hands[0], {}, CTextMeasurer(GetMeasureSurface()), container);
    std::vector<std::string> rows;
    for (const CUMLEntityElement* box : All<CUMLEntityElement>(container))
        for (int i = 0; i < box->GetOperations().GetSize(); ++i)
            if (box->GetOperations().GetAt(i)->m_name == "Equity") rows.push_back(box->GetTitle() + " " + box->GetOperations().GetAt(i)->m_returnType);
    EXPECT_EQ(rows, (std::vector<std::string>{"RAISE QdQc 44 %", "RAISE Ts9h 15 %", "RAISE AhKh 41 %", "CALL QdQc 44 %",
                                              "CALL Ts9h 15 %", "CALL AhKh 41 %"}));
}

} // namespace
} // namespace potflow
