#pragma once
// hands/: hand histories as players have them, read into one model.
//
// Entry points (see HandReader.h):
//   CHandReader::Read(bytes, fileName)   every hand of a file (PokerStars, GGPoker or Full Tilt
//                                        text, or PHH), with the errors and warnings met on the way;
//                                        one bad hand never stops the others.
//   CHandReader::List(bytes, fileName)   the hands of a file in brief (number, id, time, table,
//                                        stakes, hero's cards, total pot, winners) for a chooser and
//                                        for "--list", from the same reading as Read.
//   CSiteFormat                          what each site writes (SiteFormat.h), read by all of these.
//   CHandReader::DetectFormat(bytes)     the format, found from the content, never from the name.
//   CMoneyFormat::Format(amount)         an amount written as the site writes it (Money.h).
//   CHandEvaluator                       best hands for hold'em, short deck, Omaha and Omaha
//                                        hi/lo, for showdowns whose winner the history leaves out.
//   CPotAccounting::Replay(hand)         the pots, returns and totals worked out from the actions.
//
// Every amount is a HandAmount (Money.h) in the hand's smallest unit, never floating point.
// Players are referred to by their index in CHand::seats. This folder uses platform/ alone.

#include "hands/Card.h"
#include "hands/Money.h"
#include "hands/Site.h"

#include <string>
#include <vector>

namespace potflow {

class CHand {
public:
    using Site = potflow::Site;
    // The games with a board. Games without one (stud, razz, draw, badugi, 2-7) are refused by the
    // readers and never reach a CHand.
    enum class Game { Holdem, ShortDeckHoldem, Omaha, FiveCardOmaha, SixCardOmaha };
    enum class Limit { NoLimit, PotLimit, FixedLimit };
    enum class PostKind {
        SmallBlind,
        BigBlind,
        Ante,
        BigBlindAnte,   // one ante for the table, posted by the big blind
        ButtonAnte,     // one ante for the table, posted by the button
        Straddle,
        DeadBlind,      // a dead (small) blind: dead money, not part of the street's commitment
        SmallAndBigBlind, // "posts small & big blinds": the big blind counts, the small is dead
        ExtraBlind      // any other live blind (a missed big blind posted out of position)
    };
    enum class ActionKind { Fold, Check, Call, Bet, Raise };
    enum class StreetKind { Preflop, Flop, Turn, River };

    struct CSeat {
        int seatNumber = 0;     // as the table numbers it (1-based); PHH without seats: 1, 2, ...
        std::string name;       // exactly as the history writes it
        HandAmount stack = 0;   // starting stack
        bool dealtIn = true;    // false for a player sitting out: kept, but holds no cards
        bool sittingOut = false;
        std::vector<CCard> holeCards; // known or shown cards; empty when nobody saw them
        HandAmount bounty = 0;  // tournament bounty on the player, when the history states one
        bool stackUnknown = false; // the history does not know the stack (PHH "inf"): stack is then
                                   // kUnknownStack, deep enough that the player is never all-in
    };

    struct CPost {
        int player = -1;
        PostKind kind = PostKind::SmallBlind;
        HandAmount amount = 0;
        bool allIn = false;
        int line = 0;           // line of the file (1-based), 0 when not from a text line
        HandAmount due = 0;     // the full ante or blind asked of the player, 0 when the history
                                // does not say; an ante of less, all-in, is a short ante
    };

    struct CAction {
        int player = -1;
        ActionKind kind = ActionKind::Fold;
        HandAmount amount = 0;  // chips added by this action (0 for fold and check)
        HandAmount total = 0;   // the player's total on this street after it (blinds included)
        bool allIn = false;
        int line = 0;
    };

    struct CStreet {
        StreetKind kind = StreetKind::Preflop;
        int run = 0;                 // 0 for the hand's only board; 1, 2, 3 for runs of the board
        std::vector<CCard> cards;    // the cards this street adds
        std::vector<CCard> board;    // the whole board after it
        std::vector<CAction> actions;
    };

    struct CReturn {                 // an uncalled bet given back
        int player = -1;
        HandAmount amount = 0;
        bool inferred = false;       // worked out: the history has no "Uncalled bet" line for it
    };

    struct CShow {
        int player = -1;
        std::vector<CCard> cards;    // empty for a muck that shows nothing
        bool mucked = false;
        std::string description;     // "a pair of Kings", as written
        int run = 0;                 // the run of the board whose showdown this is
    };

    struct CPot {
        std::string name;            // "Main pot", "Side pot-1"... as the history names it
        HandAmount amount = 0;       // worked out from the actions, before rake
        HandAmount statedAmount = -1; // as the history states it (after rake), -1 when it does not
        std::vector<int> eligible;   // players who can win it
    };

    struct CCollection {             // a player takes chips from a pot
        int player = -1;
        HandAmount amount = 0;
        int pot = -1;                // index in pots, -1 when the history does not say which pot
        int run = 0;                 // the run of the board, 0 for the only board
        bool low = false;            // the low half of a hi/lo pot
    };

    struct CCashOut {
        int player = -1;
        HandAmount amount = 0;
        HandAmount fee = 0;
    };

    struct CWinner {                 // a player's takings over every pot and run
        int player = -1;
        HandAmount amount = 0;
    };

    // What was played.
    Site site = Site::Unknown;
    std::string gameText;            // "Hold'em No Limit", "NL Hold'em", "NT"... as written
    Game game = Game::Holdem;
    bool hiLo = false;               // Omaha hi/lo eight or better
    Limit limit = Limit::NoLimit;
    bool cap = false;                // a capped game

    // Stakes and money.
    HandAmount smallBlind = 0;
    HandAmount bigBlind = 0;
    HandAmount ante = 0;
    std::string stakesText;          // "$0.05/$0.10", "50/100"... as written
    CMoneyFormat money;

    bool tournament = false;
    std::string tournamentId;
    std::string tournamentLevel;     // "Level IV (50/100)", as written

    std::string handId;
    std::string table;
    std::string time;                // as written: "2014/01/06 7:21:05 ET"
    int seatCount = 0;               // seats of the table ("6-max"), 0 when the history omits it
    int buttonSeat = 0;              // seat number of the button, 0 when unknown

    std::vector<CSeat> seats;
    int hero = -1;                   // player whose cards were dealt to the history's owner

    std::vector<CPost> posts;
    std::vector<CStreet> streets;    // in order; runs of the board follow the streets they share
    int runCount = 1;                // times the board was run
    std::vector<CReturn> returns;
    std::vector<CShow> showdown;
    std::vector<CPot> pots;
    HandAmount rake = 0;
    HandAmount jackpot = 0;          // jackpot and other fees taken from the pot
    HandAmount totalPot = 0;         // everything put in, less returns, before rake: as stated
                                     // when the history states it, else worked out
    HandAmount computedPot = 0;      // the same, worked out from the actions
    bool totalStated = false;        // the history states its total pot ("Total pot ...")
    std::vector<CCollection> collections;
    std::vector<CCashOut> cashOuts;
    bool cancelled = false;

    // Index of the seat whose player has this exact name, -1 when none.
    int PlayerIndex(const std::string& name) const;
    // Each winner once, in seat order, with what they collected over every pot and run.
    std::vector<CWinner> Winners() const;
    // The final board of a run (0 the only board, or the first run when the board was run more
    // than once; 1, 2, 3 a run of it).
    std::vector<CCard> Board(int run = 0) const;
    // Number of seats dealt in.
    int PlayersDealtIn() const;
};

} // namespace potflow
