// Builds the sample drawings of examples/ from the real boxes and links and saves them through the
// document's own save, so every byte is what Potflow itself writes.
//
//   pf_make_examples <folder>
//
// Run it offscreen (QT_QPA_PLATFORM=offscreen) so the boxes measure their texts in the same fonts
// the program uses and are laid out at sizes they keep when the drawing is opened.
#include "app/PotflowDoc.h"
#include "domain/UMLLineSegment.h"
#include "poker/Attribute.h"
#include "poker/Operation.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/QtShell.h"
#include "umlmodel/EntityTypes.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace potflow;

namespace {

constexpr int kGrid = 8;
constexpr int kPaperWidth = 1920; // 20 x 11 inches at 96 dots per inch, as the view sets it
constexpr int kPaperHeight = 1056;

int Up(int v) { return (v + kGrid - 1) / kGrid * kGrid; }

// One hand being drawn: boxes are placed by their centre line so the links between neighbours are
// straight.
class CHand {
public:
    CHand() { m_doc.OnNewDocument(); }

    CUMLEntityContainer& Container() { return m_doc.GetContainer(); }

    CUMLEntityPlayer* Player(int x, int y, const std::string& name, const std::string& position,
                             const std::string& stack, const std::string& range, int width = 288)
    {
        auto box = std::make_unique<CUMLEntityPlayer>();
        box->SetTitle("PLAYER");
        auto nameRow = std::make_unique<CAttribute>("Name");
        nameRow->m_type = name;
        box->AddAttribute(std::move(nameRow));
        for (const auto& [row, value] : {std::pair{"Position", position}, {"Stack", stack}, {"Range", range}}) {
            auto op = std::make_unique<COperation>(row);
            op->m_returnType = value;
            box->AddOperation(std::move(op));
        }
        return Place(std::move(box), x, y, width, 0);
    }

    CUMLEntityElement* Street(const std::string& kind, int x, int centreY, const std::string& cards,
                              const std::string& pot)
    {
        auto box = std::make_unique<CUMLEntityElement>();
        box->SetTitle(kind);
        box->SetBackgroundColor(STREET_BOX_COLOR);
        auto cardsRow = std::make_unique<CAttribute>("Cards");
        cardsRow->m_type = cards;
        box->AddAttribute(std::move(cardsRow));
        auto potRow = std::make_unique<COperation>("Pot");
        potRow->m_returnType = pot;
        box->AddOperation(std::move(potRow));
        return PlaceCentred(std::move(box), x, centreY, 176);
    }

    // BET, CALL and RAISE carry a size; CHECK and FOLD carry nothing.
    CUMLEntityElement* Action(const std::string& kind, int x, int centreY, const std::string& size = "")
    {
        auto box = std::make_unique<CUMLEntityElement>();
        box->SetTitle(kind);
        box->SetBackgroundColor(ACTION_BOX_COLOR);
        if (kind == "BET" || kind == "CALL" || kind == "RAISE") {
            auto sizeRow = std::make_unique<CAttribute>("Size");
            sizeRow->m_type = size;
            box->AddAttribute(std::move(sizeRow));
        }
        return PlaceCentred(std::move(box), x, centreY, 128);
    }

    CUMLEntityNote* Note(int x, int centreY, const std::string& text, int width = 248)
    {
        auto note = std::make_unique<CUMLEntityNote>();
        note->SetTitle(text);
        return PlaceCentred(std::move(note), x, centreY, width);
    }

    CUMLEntityLabel* Label(int x, int y, const std::string& text, int pointSize, int width = 640)
    {
        auto label = std::make_unique<CUMLEntityLabel>();
        label->SetPointSize(pointSize);
        label->SetBold(true);
        // The width first: the label's height follows from the text wrapped to it.
        label->SetRect(x, y, x + width, y + 24);
        label->SetTitle(text);
        CUMLEntityLabel* raw = label.get();
        Container().Add(std::move(label));
        return raw;
    }

    // A straight link from the right side of one box to the left side of the next, on the line
    // through the middle of the first.
    void LinkRight(CUMLEntity* from, CUMLEntity* to)
    {
        int y = static_cast<int>((from->GetTop() + from->GetBottom()) / 2);
        auto segment = NewSegment(from->GetRight(), y, to->GetLeft(), y);
        Attach(*segment, ATTACH_START, from, ATTACH_RIGHT, y - static_cast<int>(from->GetTop()));
        Attach(*segment, ATTACH_END, to, ATTACH_LEFT, y - static_cast<int>(to->GetTop()));
        Add(std::move(segment));
    }

    // A straight link from the bottom of one box down to the top of another, at a distance from the
    // first box's left edge.
    void LinkDown(CUMLEntity* from, CUMLEntity* to, int offset)
    {
        int x = static_cast<int>(from->GetLeft()) + offset;
        auto segment = NewSegment(x, from->GetBottom(), x, to->GetTop());
        Attach(*segment, ATTACH_START, from, ATTACH_BOTTOM, offset);
        Attach(*segment, ATTACH_END, to, ATTACH_TOP, x - static_cast<int>(to->GetLeft()));
        Add(std::move(segment));
    }

    // A link with two corners: down from the first box, across at `acrossY`, down onto the second
    // box's top at `toX`.
    void LinkDownAcross(CUMLEntity* from, int fromOffset, int acrossY, CUMLEntity* to, int toX)
    {
        int x = static_cast<int>(from->GetLeft()) + fromOffset;
        auto first = NewSegment(x, from->GetBottom(), x, acrossY);
        auto middle = NewSegment(x, acrossY, toX, acrossY);
        auto last = NewSegment(toX, acrossY, toX, to->GetTop());
        Attach(*first, ATTACH_START, from, ATTACH_BOTTOM, fromOffset);
        Join(*first, *middle);
        Join(*middle, *last);
        Attach(*last, ATTACH_END, to, ATTACH_TOP, toX - static_cast<int>(to->GetLeft()));
        Add(std::move(first));
        Add(std::move(middle));
        Add(std::move(last));
    }

    bool Save(const std::string& path)
    {
        // The default style of each link from the boxes at its ends, as drawing it would give.
        for (CUMLLineSegment* segment : m_links) Container().ApplyEndStyle(segment);
        for (int i = 0; CDiagramEntity* entity = Container().GetAt(i); ++i)
            if (auto* box = dynamic_cast<CUMLEntity*>(entity)) box->UpdateMinimumSize();
        Container().SetVirtualSize(CSize(kPaperWidth, kPaperHeight));
        return m_doc.OnSaveDocument(path);
    }

private:
    template <class Box>
    Box* Place(std::unique_ptr<Box> box, int x, int y, int width, int height)
    {
        CSize minimum = box->GetMinimumSize();
        int w = Up(std::max(width, static_cast<int>(minimum.cx)));
        int h = Up(std::max(height, static_cast<int>(minimum.cy)));
        box->SetRect(x, y, x + w, y + h);
        Box* raw = box.get();
        Container().Add(std::move(box));
        return raw;
    }

    template <class Box>
    Box* PlaceCentred(std::unique_ptr<Box> box, int x, int centreY, int width)
    {
        CSize minimum = box->GetMinimumSize();
        int h = Up(static_cast<int>(minimum.cy));
        // Even heights in whole grid steps keep the centre line on the grid.
        if ((h / kGrid) % 2) h += kGrid;
        return Place(std::move(box), x, centreY - h / 2, width, h);
    }

    std::unique_ptr<CUMLLineSegment> NewSegment(double x1, double y1, double x2, double y2)
    {
        auto segment = std::make_unique<CUMLLineSegment>();
        segment->SetRect(x1, y1, x2, y2);
        return segment;
    }

    static void Attach(CUMLLineSegment& segment, int end, CUMLEntity* box, int side, int offset)
    {
        segment.SetAttachedName(end, box->GetName());
        segment.SetAttachedSide(end, side);
        segment.SetOffset(end, offset);
    }

    // A corner: the first segment's end names the second, the second's start names the first.
    static void Join(CUMLLineSegment& first, CUMLLineSegment& second)
    {
        first.SetAttachedName(ATTACH_END, second.GetName());
        first.SetAttachedSide(ATTACH_END, ATTACH_START);
        second.SetAttachedName(ATTACH_START, first.GetName());
        second.SetAttachedSide(ATTACH_START, ATTACH_END);
    }

    void Add(std::unique_ptr<CUMLLineSegment> segment)
    {
        m_links.push_back(segment.get());
        Container().Add(std::move(segment));
    }

    CPotflowDoc m_doc;
    std::vector<CUMLLineSegment*> m_links;
};

// Rows of the street ladder: one street per row, its actions to the right in the order they came.
constexpr int kStreetX = 40;
constexpr int kFirstActionX = 280;
constexpr int kActionStep = 176;
constexpr int kNoteX = kFirstActionX + 4 * kActionStep;
int ActionX(int index) { return kFirstActionX + index * kActionStep; }

// Links a street to its actions, one after the other.
void Chain(CHand& hand, const std::vector<CUMLEntity*>& boxes)
{
    for (std::size_t i = 1; i < boxes.size(); ++i) hand.LinkRight(boxes[i - 1], boxes[i]);
}

bool SingleRaisedPot(const std::string& path)
{
    CHand hand;
    hand.Label(kStreetX, 24, "Single-raised pot: BTN vs BB, 100bb deep", 16);
    auto* hero = hand.Player(kStreetX, 72, "Hero", "BTN", "100", "22+, A2s+, K9s+, QTs+, A9o+, KTo+");
    auto* villain = hand.Player(kStreetX + 320, 72, "Villain", "BB", "100", "Wide defend: 40% of hands");

    const int rows[] = {280, 408, 536, 664};
    auto* preflop = hand.Street("PREFLOP", kStreetX, rows[0], "-", "1.5bb");
    auto* raise = hand.Action("RAISE", ActionX(0), rows[0], "BTN 2.5bb");
    auto* call = hand.Action("CALL", ActionX(1), rows[0], "BB 1.5bb");
    Chain(hand, {preflop, raise, call});

    auto* flop = hand.Street("FLOP", kStreetX, rows[1], "Ks 7d 2c", "5.5bb");
    auto* flopCheck = hand.Action("CHECK", ActionX(0), rows[1]);
    auto* cbet = hand.Action("BET", ActionX(1), rows[1], "BTN 1.8bb (33%)");
    auto* flopCall = hand.Action("CALL", ActionX(2), rows[1], "BB 1.8bb");
    Chain(hand, {flop, flopCheck, cbet, flopCall});
    auto* flopNote = hand.Note(kNoteX, rows[1], "Small c-bet on a dry king-high board: the raiser has the range advantage.");
    hand.LinkRight(flopCall, flopNote);

    auto* turn = hand.Street("TURN", kStreetX, rows[2], "Ks 7d 2c 4h", "9.1bb");
    auto* turnCheck = hand.Action("CHECK", ActionX(0), rows[2]);
    auto* checkBack = hand.Action("CHECK", ActionX(1), rows[2]);
    Chain(hand, {turn, turnCheck, checkBack});
    auto* turnNote = hand.Note(kNoteX, rows[2], "Hero checks back second pair for pot control.");
    hand.LinkRight(checkBack, turnNote);

    auto* river = hand.Street("RIVER", kStreetX, rows[3], "Ks 7d 2c 4h 9s", "9.1bb");
    auto* riverCheck = hand.Action("CHECK", ActionX(0), rows[3]);
    auto* valueBet = hand.Action("BET", ActionX(1), rows[3], "BTN 6bb (66%)");
    auto* riverCall = hand.Action("CALL", ActionX(2), rows[3], "BB 6bb");
    Chain(hand, {river, riverCheck, valueBet, riverCall});
    auto* riverNote = hand.Note(kNoteX, rows[3], "Thin value bet: worse kings and sevens call.");
    hand.LinkRight(riverCall, riverNote);

    // The players come to the first street, the streets follow one another.
    hand.LinkDown(hero, preflop, 48);
    hand.LinkDownAcross(villain, 104, 224, preflop, static_cast<int>(preflop->GetLeft()) + 128);
    hand.LinkDown(preflop, flop, 88);
    hand.LinkDown(flop, turn, 88);
    hand.LinkDown(turn, river, 88);
    return hand.Save(path);
}

bool ThreeBetPot(const std::string& path)
{
    CHand hand;
    hand.Label(kStreetX, 24, "3-bet pot: CO opens, BTN 3-bets, over on the flop", 16);
    auto* hero = hand.Player(kStreetX, 72, "Hero", "CO", "100", "Open 27%; flats TT-88, AQs, KQs, JTs");
    auto* villain = hand.Player(kStreetX + 320, 72, "Villain", "BTN", "120", "3-bet QQ+, AK, A5s-A4s, K9s");

    const int rows[] = {280, 408};
    auto* preflop = hand.Street("PREFLOP", kStreetX, rows[0], "-", "1.5bb");
    auto* open = hand.Action("RAISE", ActionX(0), rows[0], "CO 2.5bb");
    auto* threeBet = hand.Action("RAISE", ActionX(1), rows[0], "BTN 8bb");
    auto* call = hand.Action("CALL", ActionX(2), rows[0], "CO 5.5bb");
    Chain(hand, {preflop, open, threeBet, call});
    auto* preflopNote = hand.Note(kNoteX, rows[0], "Blinds fold. Hero calls the 3-bet out of position with JTs.");
    hand.LinkRight(call, preflopNote);

    auto* flop = hand.Street("FLOP", kStreetX, rows[1], "Qh Jh 4s", "17.5bb");
    auto* check = hand.Action("CHECK", ActionX(0), rows[1]);
    auto* bet = hand.Action("BET", ActionX(1), rows[1], "BTN 6bb");
    auto* checkRaise = hand.Action("RAISE", ActionX(2), rows[1], "CO 19bb");
    auto* fold = hand.Action("FOLD", ActionX(3), rows[1]);
    Chain(hand, {flop, check, bet, checkRaise, fold});
    auto* flopNote = hand.Note(kNoteX, rows[1], "Check-raise with two pair and the heart draw; BTN folds AK.");
    hand.LinkRight(fold, flopNote);

    hand.LinkDown(hero, preflop, 48);
    hand.LinkDownAcross(villain, 104, 224, preflop, static_cast<int>(preflop->GetLeft()) + 128);
    hand.LinkDown(preflop, flop, 88);
    return hand.Save(path);
}

bool MultiwayPot(const std::string& path)
{
    CHand hand;
    hand.Label(kStreetX, 24, "Multiway pot: BTN opens, both blinds call", 16);
    auto* btn = hand.Player(kStreetX, 72, "Hero", "BTN", "100", "Open 45%");
    auto* sb = hand.Player(kStreetX + 320, 72, "Ann", "SB", "85", "Flat: 99-22, suited broadways");
    auto* bb = hand.Player(kStreetX + 640, 72, "Bob", "BB", "140", "Defend 55%");

    const int rows[] = {280, 408, 536};
    auto* preflop = hand.Street("PREFLOP", kStreetX, rows[0], "-", "1.5bb");
    auto* open = hand.Action("RAISE", ActionX(0), rows[0], "BTN 2.5bb");
    auto* sbCall = hand.Action("CALL", ActionX(1), rows[0], "SB 2bb");
    auto* bbCall = hand.Action("CALL", ActionX(2), rows[0], "BB 1.5bb");
    Chain(hand, {preflop, open, sbCall, bbCall});

    auto* flop = hand.Street("FLOP", kStreetX, rows[1], "8c 7c 2d", "7.5bb");
    auto* sbCheck = hand.Action("CHECK", ActionX(0), rows[1]);
    auto* bbCheck = hand.Action("CHECK", ActionX(1), rows[1]);
    auto* bet = hand.Action("BET", ActionX(2), rows[1], "BTN 5bb");
    auto* call = hand.Action("CALL", ActionX(3), rows[1], "SB 5bb");
    Chain(hand, {flop, sbCheck, bbCheck, bet, call});
    auto* flopNote = hand.Note(kNoteX, rows[1], "BB folds after the call. Bet bigger multiway: the board hits callers.");
    hand.LinkRight(call, flopNote);

    auto* turn = hand.Street("TURN", kStreetX, rows[2], "8c 7c 2d Ad", "17.5bb");
    auto* turnCheck = hand.Action("CHECK", ActionX(0), rows[2]);
    auto* turnBack = hand.Action("CHECK", ActionX(1), rows[2]);
    Chain(hand, {turn, turnCheck, turnBack});
    auto* turnNote = hand.Note(kNoteX, rows[2], "The ace slows both players down; the river is still to come.");
    hand.LinkRight(turnBack, turnNote);

    hand.LinkDown(btn, preflop, 48);
    hand.LinkDownAcross(sb, 104, 216, preflop, static_cast<int>(preflop->GetLeft()) + 112);
    hand.LinkDownAcross(bb, 104, 232, preflop, static_cast<int>(preflop->GetLeft()) + 144);
    hand.LinkDown(preflop, flop, 88);
    hand.LinkDown(flop, turn, 88);
    return hand.Save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pf_make_examples <folder>\n");
        return 2;
    }
    CQtShell shell;
    SetShell(&shell);
    // Texts are measured on the screen of the main window; this stands in for it.
    QWidget window;
    shell.SetMainWindow(&window);
    InstallEntityTypes();

    QDir folder(QString::fromLocal8Bit(argv[1]));
    auto path = [&](const char* name) { return folder.filePath(name).toStdString(); };
    bool ok = SingleRaisedPot(path("single-raised-pot.pfl")) && ThreeBetPot(path("three-bet-pot.pfl")) &&
              MultiwayPot(path("multiway-pot.pfl"));
    SetShell(nullptr);
    return ok ? 0 : 1;
}
