/*
 * Turns a replayed poker hand into one picture per step and codes the pictures as an animated GIF.
 * Frames gets the steps from CHandSteps::Replay and has one CPainter draw each of them; Gif then
 * counts the colours of all frames, builds one shared palette and hands the encoder palette
 * indices. Drawing without antialiasing matters to that second half, since blended edges would add
 * shades and crowd the palette. Each picture is drawn from scratch, so no state passes from frame
 * to frame.
 */
#include "app/ReplayPicture.h"

#include "qt/QtText.h"
#include "share/AnimatedGif.h"
#include "share/ForumText.h"
#include "share/HandSteps.h"
#include "share/SeatLabels.h"

#include <QFont>
#include <QPainter>

#include <cmath>
#include <map>

namespace potflow {

namespace {

using Step = CHandSteps::CStep;

const QColor kBackground(0xf4, 0xf4, 0xf0);
const QColor kFelt(0x2f, 0x6b, 0x3a);
const QColor kRail(0x6b, 0x4a, 0x2b);
const QColor kInk(0x22, 0x22, 0x22);
const QColor kFaded(0x99, 0x99, 0x99);
const QColor kHero(0x1a, 0x5f, 0xb4);
const QColor kActor(0xe5, 0xa5, 0x0a);
const QColor kBet(0x8a, 0x4b, 0x00);
const QColor kCardBack(0x7a, 0x22, 0x30);

QColor SuitColour(char suit)
{
    switch (suit) {
    case 'h': return QColor(0xd4, 0x00, 0x00);
    case 'd': return QColor(0x00, 0x47, 0xcc);
    case 'c': return QColor(0x00, 0x8a, 0x00);
    default: return QColor(0, 0, 0);
    }
}

QFont Font(int pixels, bool bold)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

const char* StreetName(CHand::StreetKind kind)
{
    switch (kind) {
    case CHand::StreetKind::Preflop: return "Preflop";
    case CHand::StreetKind::Flop: return "Flop";
    case CHand::StreetKind::Turn: return "Turn";
    case CHand::StreetKind::River: return "River";
    }
    return "";
}

// Holds the hand and the options by reference, so both must outlive it. The seat labels are worked
// out once and serve all frames.
class CPainter {
public:
    CPainter(const CHand& hand, const CReplayPicture::COptions& options)
        : m_hand(hand), m_options(options), m_labels(hand, options.anonymise)
    {
    }
    QImage Draw(const std::vector<Step>& steps, std::size_t at) const;

private:
    QString Amount(HandAmount amount) const
    {
        // A hand without a big blind is shown in money even when big blinds are asked for, as
        // there is nothing to count in.
        if (m_options.bigBlinds && m_hand.bigBlind > 0)
            return ToQString(CForumText::BigBlindNumber(amount, m_hand.bigBlind) + " bb");
        return ToQString(m_hand.money.Format(amount));
    }
    void Card(QPainter& painter, int x, int y, const CCard* card) const
    {
        const QRect box(x, y, 24, 30);
        painter.setPen(QColor(0x88, 0x88, 0x88));
        painter.setBrush(card && card->Known() ? QColor(Qt::white) : kCardBack);
        painter.drawRect(box);
        if (!card || !card->Known()) return;
        // Indexed by rank, with two fillers for 0 and 1: rank 10 gives T and rank 14 gives A.
        static const char ranks[] = "??23456789TJQKA";
        const char16_t suits[] = {u'\u2663', u'\u2666', u'\u2665', u'\u2660'};
        // Any suit other than c, d or h is drawn as a spade, in step with the black default of
        // SuitColour.
        const int suitIndex = card->suit == 'c' ? 0 : card->suit == 'd' ? 1 : card->suit == 'h' ? 2 : 3;
        painter.setPen(SuitColour(card->suit));
        painter.setFont(Font(14, true));
        painter.drawText(box, Qt::AlignCenter, QString(QChar(ranks[card->rank])) + QChar(suits[suitIndex]));
    }
    QString Words(const Step& step) const;

    const CHand& m_hand;
    const CReplayPicture::COptions& m_options;
    CSeatLabels m_labels;
};

QString CPainter::Words(const Step& step) const
{
    const std::string who = m_labels.Label(step.player);
    auto amount = [&](HandAmount a) { return ToStdString(Amount(a)); };
    std::string text;
    switch (step.kind) {
    case Step::Kind::Start: text = "The players sit down"; break;
    case Step::Kind::Post: text = who + " posts " + amount(step.post.amount); break;
    case Step::Kind::Action:
        switch (step.action.kind) {
        case CHand::ActionKind::Fold: text = who + " folds"; break;
        case CHand::ActionKind::Check: text = who + " checks"; break;
        case CHand::ActionKind::Call: text = who + " calls " + amount(step.action.amount); break;
        case CHand::ActionKind::Bet: text = who + " bets " + amount(step.action.amount); break;
        case CHand::ActionKind::Raise: text = who + " raises to " + amount(step.action.total); break;
        }
        if (step.action.allIn) text += " and is all-in";
        break;
    case Step::Kind::Board:
        // Run 0 adds no number. The words list step.cards, while Draw lays out step.board.
        text = std::string(StreetName(step.street)) + (step.run > 0 ? " (run " + std::to_string(step.run) + ")" : "") +
               ": " + CCard::ListToString(step.cards);
        break;
    case Step::Kind::Return: text = "Uncalled " + amount(step.amount) + " returned to " + who; break;
    case Step::Kind::Showdown: text = "Showdown"; break;
    case Step::Kind::Result:
        for (const CHand::CWinner& winner : m_hand.Winners())
            text += (text.empty() ? "" : ", ") + m_labels.Label(winner.player) + " wins " + amount(winner.amount);
        if (m_hand.rake + m_hand.jackpot > 0) text += (text.empty() ? "" : ", ") + std::string("rake ") + amount(m_hand.rake + m_hand.jackpot);
        break;
    }
    return ToQString(text);
}

QImage CPainter::Draw(const std::vector<Step>& steps, std::size_t at) const
{
    const Step& step = steps[at];
    // Gif reads these rows as QRgb values, so the format must stay a 32-bit one.
    QImage image(CReplayPicture::kWidth, CReplayPicture::kHeight, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);

    painter.setPen(QPen(kRail, 8));
    painter.setBrush(kFelt);
    painter.drawEllipse(QRect(80, 55, 480, 240));

    // The board: each run dealt so far on a row of its own.
    std::vector<std::vector<CCard>> boards;
    // A later step of a run overwrites its row, so each row ends with that run's newest board as
    // of this step. Runs count from 1, hence the index run - 1, and the resize only grows, so
    // going back to run 1 keeps the row of run 2.
    for (std::size_t i = 0; i <= at; ++i) {
        if (steps[i].run <= 0) continue;
        boards.resize(std::max<std::size_t>(boards.size(), static_cast<std::size_t>(steps[i].run)));
        boards[static_cast<std::size_t>(steps[i].run) - 1] = steps[i].board;
    }
    // A step outside a run shows its own single board, even after runs were dealt; the showdown
    // and the result show all runs together.
    if (boards.empty() || (step.run == 0 && step.kind != Step::Kind::Showdown && step.kind != Step::Kind::Result))
        boards = {step.board};
    const int rowHeight = boards.size() > 1 ? 32 : 36;
    // One board starts at 175 - 18 - 14 = 143, two at 175 - 32 - 14 = 129. An empty board still
    // takes a row, so with a single board the pot keeps its height from preflop to river.
    int y = 175 - static_cast<int>(boards.size()) * rowHeight / 2 - 14;
    for (const std::vector<CCard>& board : boards) {
        int x = 320 - static_cast<int>(board.size()) * 28 / 2;
        for (const CCard& card : board) {
            Card(painter, x, y, &card);
            x += 28;
        }
        y += rowHeight;
    }
    painter.setPen(Qt::white);
    painter.setFont(Font(15, true));
    painter.drawText(QRect(220, y + 2, 200, 20), Qt::AlignCenter, "Pot " + Amount(step.pot));

    // The seats around the table, in the order of action after the flop.
    const std::vector<int>& order = m_labels.Order();
    const std::size_t holeCount = m_hand.game == CHand::Game::Holdem || m_hand.game == CHand::Game::ShortDeckHoldem ? 2
                                  : m_hand.game == CHand::Game::Omaha                                              ? 4
                                  : m_hand.game == CHand::Game::FiveCardOmaha                                      ? 5
                                                                                                                   : 6;
    // Each card takes 26 pixels: six need 6 * 26 + 8 = 164, while two or four stay at the minimum
    // of 120.
    const int seatWidth = std::max(120, static_cast<int>(holeCount) * 26 + 8);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int player = order[k];
        // Image y grows downwards, so pi/2 is the bottom and growing angles run clockwise. k + 1
        // puts the last player of the order at the bottom centre, (320, 300). With four seats the
        // first one lands at pi, (70, 175).
        const double angle = M_PI / 2 + 2 * M_PI * static_cast<double>(k + 1) / static_cast<double>(order.size());
        const int cx = 320 + static_cast<int>(std::lround(250 * std::cos(angle)));
        const int cy = 175 + static_cast<int>(std::lround(125 * std::sin(angle)));
        const QRect box(cx - seatWidth / 2, cy - 38, seatWidth, 76);
        const bool folded = step.folded[player];
        // Getting an uncalled bet back is no action, so that step gives nobody the actor's frame.
        const bool actor = step.player == player && step.kind != Step::Kind::Return;
        painter.setPen(QPen(actor ? kActor : m_labels.IsHero(player) ? kHero : kFaded, actor ? 3 : 2));
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        const QColor ink = folded ? kFaded : kInk;
        painter.setPen(ink);
        painter.setFont(Font(12, true));
        const std::string& label = m_labels.Label(player);
        const std::string& position = m_labels.Position(player);
        const QString name = ToQString(label == position ? position : label + " (" + position + ")");
        // Cut in the middle, so that the position at the end of a long name stays in view.
        painter.drawText(QRect(box.left() + 2, box.top() + 2, box.width() - 4, 15), Qt::AlignCenter,
                         painter.fontMetrics().elidedText(name, Qt::ElideMiddle, box.width() - 6));
        // The hero's cards always; the others' once they are shown, at the showdown.
        std::vector<CCard> cards;
        for (const CCard& card : m_hand.seats[player].holeCards)
            if (card.Known()) cards.push_back(card);
        // Cards from the showdown stand in only when the seat has no known hole cards. A mucked or
        // empty show does not count as showing.
        bool shows = false;
        for (const CHand::CShow& show : m_hand.showdown)
            if (show.player == player && !show.mucked && !show.cards.empty()) {
                shows = true;
                if (cards.empty()) cards = show.cards;
            }
        // Known cards alone do not open a seat: apart from the hero, a player also needs a step
        // with shown set and a show that counts, so a mucked hand stays face down.
        const bool open = m_labels.IsHero(player) || (step.shown && shows);
        int x = box.center().x() - static_cast<int>(holeCount) * 26 / 2 + 1;
        for (std::size_t c = 0; c < holeCount; ++c) {
            // A null card draws a back, which also fills the slots of an open hand with fewer
            // known cards than holeCount.
            const CCard* card = open && c < cards.size() ? &cards[c] : nullptr;
            // A folded player's closed cards vanish, while a folded hero's stay on the table.
            if (!folded || open) Card(painter, x, box.top() + 18, card);
            x += 26;
        }
        painter.setPen(ink);
        painter.setFont(Font(12, false));
        painter.drawText(QRect(box.left(), box.top() + 50, box.width(), 14), Qt::AlignCenter, Amount(step.stacks[player]));
        if (step.bets[player] > 0) {
            painter.setPen(kBet);
            painter.setFont(Font(12, true));
            painter.drawText(QRect(box.left(), box.top() + 62, box.width(), 14), Qt::AlignCenter, Amount(step.bets[player]));
        }
    }

    painter.setPen(kInk);
    painter.setFont(Font(15, true));
    painter.drawText(QRect(10, 350, 620, 20), Qt::AlignLeft | Qt::AlignVCenter, Words(step));
    painter.setFont(Font(12, false));
    std::string street = step.kind == Step::Kind::Result     ? "Result"
                         : step.kind == Step::Kind::Showdown ? "Showdown"
                                                             : StreetName(step.street);
    painter.drawText(QRect(10, 372, 620, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QString("Step %1 of %2 \u00b7 ").arg(at + 1).arg(steps.size()) + ToQString(street));
    return image;
}

} // namespace

std::vector<CReplayPicture::CFrame> CReplayPicture::Frames(const CHand& hand, const COptions& options)
{
    const std::vector<Step> steps = CHandSteps::Replay(hand);
    const CPainter painter(hand, options);
    std::vector<CFrame> frames;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A street dealt and the end are held longer, so that a reader sees the board and the result.
        const Step::Kind kind = steps[i].kind;
        // A result is held for 400, over four times as long as the 90 of an ordinary step; Gif
        // passes the numbers on unchanged.
        const int delay = kind == Step::Kind::Result ? 400 : kind == Step::Kind::Board || kind == Step::Kind::Showdown ? 200 : 90;
        frames.push_back({painter.Draw(steps, i), delay});
    }
    return frames;
}

// Goes over the pixels twice, first to count colours, then to code them. Width and height come
// from the first frame, so every frame must be at least that large; those from Frames all have one
// size.
std::string CReplayPicture::Gif(const std::vector<CFrame>& frames)
{
    if (frames.empty()) return "";
    // The frames are drawn in flat colours; should more than 256 appear, the rarest are mapped to
    // the nearest of the others.
    std::map<QRgb, std::size_t> counts;
    for (const CFrame& frame : frames)
        for (int y = 0; y < frame.image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(frame.image.constScanLine(y));
            for (int x = 0; x < frame.image.width(); ++x) ++counts[row[x] & 0xffffff];
        }
    std::vector<std::pair<std::size_t, QRgb>> byCount;
    for (const auto& [colour, count] : counts) byCount.push_back({count, colour});
    // Most used first. Ties go to the lower colour value, so the same frames give the same palette
    // order.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    std::vector<std::uint32_t> palette;
    std::map<QRgb, std::uint8_t> index;
    for (const auto& [count, colour] : byCount) {
        // The indices are single bytes, so 0 to 255 is all they can name.
        if (palette.size() == 256) break;
        index[colour] = static_cast<std::uint8_t>(palette.size());
        palette.push_back(colour);
    }
    // A colour without an index gets the palette entry at the smallest squared RGB distance: for
    // (10, 10, 10), the entry (12, 10, 10) at 4 beats (10, 10, 20) at 100. On a tie the earlier
    // entry stays.
    auto nearest = [&](QRgb colour) {
        auto found = index.find(colour);
        if (found != index.end()) return found->second;
        int best = 0;
        long bestDistance = -1;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const long dr = qRed(colour) - qRed(palette[i]), dg = qGreen(colour) - qGreen(palette[i]),
                       db = qBlue(colour) - qBlue(palette[i]);
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(i);
            }
        }
        // Stored, so that a colour left out of the palette is searched for once and not again at
        // each of its pixels.
        index[colour] = static_cast<std::uint8_t>(best);
        return static_cast<std::uint8_t>(best);
    };
    std::vector<CAnimatedGif::CFrame> coded;
    const int width = frames.front().image.width(), height = frames.front().image.height();
    for (const CFrame& frame : frames) {
        CAnimatedGif::CFrame gifFrame;
        gifFrame.delay = frame.delay;
        gifFrame.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(frame.image.constScanLine(y));
            for (int x = 0; x < width; ++x) gifFrame.pixels.push_back(nearest(row[x] & 0xffffff));
        }
        coded.push_back(std::move(gifFrame));
    }
    return CAnimatedGif::Encode(width, height, palette, coded);
}

} // namespace potflow
