#include "handlayout/HandLayout.h"

#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "platform/LogFont.h"
#include "poker/BoxKind.h"
#include "poker/BoxSizing.h"
#include "poker/OperationContainer.h"
#include "poker/RowBox.h"
#include "poker/RowBoxLayout.h"
#include "poker/TextMeasurer.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace potflow {

namespace {

const char kFace[] = "Arial";
// The title label's point size, as in the sample drawings.
constexpr int kTitlePointSize = 16;
// Boxes are never narrower than the sample drawings' boxes.
constexpr int kMinStreetWidth = 176;
constexpr int kMinActionWidth = 128;
constexpr int kMinPlayerWidth = 160;
constexpr int kMinNoteWidth = 248;
// Room a text leaves to the frame of its box beyond what the box's drawing cuts off.
constexpr int kTextSlack = 8;

int GridUp(int value) { return (value + 7) / 8 * 8; }

// A new box of a kind, made as the insert command makes it, of the class the kind names.
template <class Box>
std::unique_ptr<Box> MakeBox(const char* title)
{
    const SBoxKind* kind = FindBoxKind(title);
    std::unique_ptr<CRowBox> box = kind ? CreateBoxOfKind(*kind) : nullptr;
    if (!dynamic_cast<Box*>(box.get())) {
        // A title outside the table (a plan made by hand) still gets a box of the right class.
        auto plain = std::make_unique<Box>();
        plain->SetTitle(title);
        return plain;
    }
    return std::unique_ptr<Box>(static_cast<Box*>(box.release()));
}

// A box placed with its top-left corner at a point and at least the given size; it grows to what
// its content needs.
void Place(CUMLEntity& box, int left, int top, int width, int height)
{
    const CSize minimum = box.GetMinimumSize();
    box.SetRect(CRect(left, top, left + std::max(width, minimum.cx), top + std::max(height, minimum.cy)));
}

struct CEnd {
    const CUMLEntity* box;
    int side;
    int offset;
};

// One link along the points given (its ends first and last, a corner between each pair of
// strokes), attached to a box side at each end. Each joint names both of its segments.
void AddLink(CUMLEntityContainer& container, const CEnd& from, const CEnd& to, const std::vector<CPoint>& points)
{
    std::vector<std::unique_ptr<CUMLLineSegment>> segments;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        auto segment = std::make_unique<CUMLLineSegment>();
        segment->SetRect(CRect(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y));
        segments.push_back(std::move(segment));
    }
    if (segments.empty()) return;
    CUMLLineSegment& first = *segments.front();
    first.SetAttachedName(ATTACH_START, from.box->GetName());
    first.SetAttachedSide(ATTACH_START, from.side);
    first.SetStartOffset(from.offset);
    CUMLLineSegment& last = *segments.back();
    last.SetAttachedName(ATTACH_END, to.box->GetName());
    last.SetAttachedSide(ATTACH_END, to.side);
    last.SetEndOffset(to.offset);
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        segments[i]->SetAttachedName(ATTACH_END, segments[i + 1]->GetName());
        segments[i]->SetAttachedSide(ATTACH_END, ATTACH_START);
        segments[i + 1]->SetAttachedName(ATTACH_START, segments[i]->GetName());
        segments[i + 1]->SetAttachedSide(ATTACH_START, ATTACH_END);
    }
    for (auto& segment : segments) container.Add(std::move(segment));
}

// Rows of the kinds that a hand leaves without a value (no cards known, no showdown, nothing
// behind an all-in, no stacks once one player has chips) are left out, as a box drawn by hand
// without them shows.
void DropEmptyRows(CRowBox& box, std::initializer_list<const char*> names)
{
    COperationContainer kept;
    bool dropped = false;
    for (int i = 0; i < box.GetOperations().GetSize(); ++i) {
        const COperation& row = *box.GetOperations().GetAt(i);
        const bool optional = std::any_of(names.begin(), names.end(), [&](const char* n) { return row.m_name == n; });
        if (optional && row.m_returnType.empty()) {
            dropped = true;
            continue;
        }
        kept.Add(std::make_unique<COperation>(row));
    }
    if (!dropped) return;
    box.GetOperations() = kept;
    box.UpdateMinimumSize();
}

// The width a box takes: what its texts need on one line, never less than the sample drawings'.
int BoxWidth(const CRowBox& box, const CTextMeasurer& measurer, int minimum)
{
    return GridUp(std::max(box.GetFitWidth(measurer), minimum));
}

std::unique_ptr<CUMLEntityPlayer> MakePlayer(const CHandLayoutPlan::CPlayer& player, const CTextMeasurer& measurer,
                                             int& width)
{
    auto box = MakeBox<CUMLEntityPlayer>("PLAYER");
    // The hero's box stands out by its colour and says so above its title, for a picture printed
    // without colour.
    if (player.hero) {
        box->SetBackgroundColor(CHandLayout::HERO_BOX_COLOR);
        box->SetStereotype("hero");
    }
    box->SetPlayerName(player.name);
    box->SetPosition(player.position);
    box->SetStack(player.stack);
    box->SetRange(player.range);
    box->SetCards(player.cards);
    box->SetMadeHand(player.made);
    DropEmptyRows(*box, {"Cards", "Hand"});
    width = BoxWidth(*box, measurer, kMinPlayerWidth);
    return box;
}

std::unique_ptr<CUMLEntityElement> MakeStreet(const CHandLayoutPlan::CStreet& street, const CTextMeasurer& measurer,
                                              int& width)
{
    auto box = MakeBox<CUMLEntityElement>(street.title.c_str());
    box->SetCards(street.cards);
    box->SetPot(street.pot);
    box->SetStacks(street.stacks);
    if (!street.posts.empty()) {
        // The posts follow the pot they make up, a row no street kind has of its own.
        COperationContainer rows;
        for (int i = 0; i < box->GetOperations().GetSize(); ++i) {
            rows.Add(std::make_unique<COperation>(*box->GetOperations().GetAt(i)));
            if (box->GetOperations().GetAt(i)->m_name == "Pot") {
                auto posts = std::make_unique<COperation>("Posts");
                posts->m_returnType = street.posts;
                rows.Add(std::move(posts));
            }
        }
        box->GetOperations() = rows;
        box->UpdateMinimumSize();
    }
    if (!street.run.empty()) box->SetStereotype(street.run);
    DropEmptyRows(*box, {"Stacks"});
    width = BoxWidth(*box, measurer, kMinStreetWidth);
    return box;
}

std::unique_ptr<CUMLEntityElement> MakeAction(const CHandLayoutPlan::CAction& action, const CTextMeasurer& measurer,
                                              int& width)
{
    auto box = MakeBox<CUMLEntityElement>(action.kind.c_str());
    // Only the kinds with a size row show one.
    box->SetSize(action.size);
    box->SetActor(action.actor);
    box->SetBehind(action.behind);
    // A run of folds in one box says how many it holds: «4 folds».
    if (const auto players = std::count(action.actor.begin(), action.actor.end(), ',') + 1;
        action.kind == "FOLD" && players > 1)
        box->SetStereotype(std::to_string(players) + " folds");
    DropEmptyRows(*box, {"Actor", "Behind"});
    if (!action.equity.empty()) {
        // The equities at an all-in, below the actor: two players' on one row, more one to a row, so
        // that the box stays as narrow as its other rows.
        static const std::string separator = " \u00b7 ";
        std::vector<std::string> rows;
        for (std::size_t at = 0;;) {
            const std::size_t next = action.equity.find(separator, at);
            rows.push_back(action.equity.substr(at, next == std::string::npos ? std::string::npos : next - at));
            if (next == std::string::npos) break;
            at = next + separator.size();
        }
        if (rows.size() <= 2) rows = {action.equity};
        for (const std::string& text : rows) {
            auto equity = std::make_unique<COperation>("Equity");
            equity->m_returnType = text;
            box->GetOperations().Add(std::move(equity));
        }
        box->UpdateMinimumSize();
    }
    width = BoxWidth(*box, measurer, kMinActionWidth);
    return box;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return text;
}

// A note wide enough for its longest line and high enough for all of them, in its own font.
std::unique_ptr<CUMLEntityNote> MakeNote(const std::vector<std::string>& lines, const CTextMeasurer& measurer, int left,
                                         int top, int maxWidth)
{
    auto note = std::make_unique<CUMLEntityNote>();
    const std::string text = JoinLines(lines);
    const LOGFONT& font = note->GetFontRecord();
    const int half = note->GetMarkerSize().cx / 2;
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, measurer.Width(line, font));
    width = GridUp(std::max(width + 2 * half + 2 * kTextSlack, kMinNoteWidth));
    // A narrow layout wraps the longer lines.
    if (maxWidth > 0 && width > maxWidth) width = std::max(kMinNoteWidth, maxWidth / 8 * 8);
    // The text starts below the fold's reach (a whole marker and a unit) and ends half a marker
    // above the bottom edge.
    const int textWidth = width - 2 * half;
    int textHeight = measurer.WrappedHeight(text, font, textWidth);
    if (textHeight <= 0) {
        int count = 0;
        for (const std::string& line : lines)
            count += std::max(1, (measurer.Width(line, font) + textWidth - 2 * kTextSlack - 1) /
                                     std::max(1, textWidth - 2 * kTextSlack));
        textHeight = count * (std::abs(font.lfHeight) + 4);
    }
    const int height = GridUp(2 * half + 1 + textHeight + half + kTextSlack);
    // The note measures its text at its width when the text is set: the rectangle comes first.
    note->SetRect(CRect(left, top, left + width, top + height));
    note->SetTitle(text);
    Place(*note, left, top, width, height);
    return note;
}

} // namespace

CHandLayout::CMetrics CHandLayout::MetricsOf(Style style)
{
    if (style == Style::Compact) return {kCompactPaperWidth, kCompactMargin, 16, 24, 24, 32, 24, 12, false};
    return {kPaperWidth, kMargin, kBoxGap, kActionGap, kColumnGap, kBandGap, kLineGap, kTitlePointSize, true};
}

void CHandLayout::Lay(const CHandLayoutPlan& plan, const CTextMeasurer& measurer, CUMLEntityContainer& container,
                      Style style)
{
    const CMetrics m = MetricsOf(style);
    // The width the drawing keeps within: the compact layout never goes beyond its paper.
    const int usable = m.paperWidth - 2 * m.margin;
    container.RemoveAll();
    container.ClearUndo();

    int right = 0;
    int bottom = 0;
    auto grow = [&](const CUMLEntity& box) {
        const CRect r = box.GetRect();
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
    };
    auto add = [&](auto box) {
        auto* raw = box.get();
        grow(*raw);
        container.Add(std::move(box));
        return raw;
    };

    // ---- The title --------------------------------------------------------------------------
    int y = 24;
    if (!plan.title.empty()) {
        auto label = std::make_unique<CUMLEntityLabel>();
        label->SetPointSize(m.titlePointSize);
        label->SetBold(true);
        int width = GridUp(measurer.Width(plan.title, MakeFont(kFace, -m.titlePointSize, FW_BOLD)) + kTextSlack);
        if (!m.playerLinks) width = std::min(width, usable);
        // The text is measured at the label's width when it is set: the width comes first.
        label->SetRect(CRect(m.margin, y, m.margin + std::max(width, 200), y + 24));
        label->SetTitle(plan.title);
        y = GridUp(label->GetRect().bottom + 24);
        add(std::move(label));
    }

    // ---- The players ------------------------------------------------------------------------
    std::vector<CUMLEntityPlayer*> players;
    {
        std::vector<std::unique_ptr<CUMLEntityPlayer>> made;
        std::vector<int> widths;
        int height = 0;
        for (const CHandLayoutPlan::CPlayer& player : plan.players) {
            int width = 0;
            made.push_back(MakePlayer(player, measurer, width));
            widths.push_back(width);
            height = std::max(height, made.back()->GetMinimumSize().cy);
        }
        if (m.playerLinks) {
            int x = m.margin;
            for (std::size_t i = 0; i < made.size(); ++i) {
                Place(*made[i], x, y, widths[i], height);
                x = made[i]->GetRect().right + m.boxGap;
                players.push_back(add(std::move(made[i])));
            }
        } else {
            // A grid of boxes of one width, as many to a row as the paper takes, in the order of
            // action.
            // Long rows (a made hand per run) wrap within the box rather than widening every box
            // of the grid.
            int width = 0;
            for (int w : widths) width = std::max(width, std::min(w, GridUp(kMaxRowBoxWidth)));
            const std::size_t perRow =
                static_cast<std::size_t>(std::max(1, (usable + m.boxGap) / std::max(1, width + m.boxGap)));
            int top = y;
            for (std::size_t first = 0; first < made.size(); first += perRow) {
                const std::size_t end = std::min(made.size(), first + perRow);
                // A box whose rows wrap at this width grows; the row takes the tallest, and every
                // box of it that height.
                int rowBottom = top + height;
                for (std::size_t i = first; i < end; ++i) {
                    Place(*made[i], m.margin + static_cast<int>(i - first) * (width + m.boxGap), top, width, height);
                    rowBottom = std::max(rowBottom, made[i]->GetRect().bottom);
                }
                for (std::size_t i = first; i < end; ++i) {
                    Place(*made[i], made[i]->GetRect().left, top, width, rowBottom - top);
                    players.push_back(add(std::move(made[i])));
                }
                top = GridUp(rowBottom + m.boxGap);
            }
        }
    }
    int playersBottom = y;
    for (const CUMLEntityPlayer* player : players) playersBottom = std::max(playersBottom, player->GetRect().bottom);
    const int laneCount = players.size() > 1 ? static_cast<int>(players.size()) - 1 : 0;
    // The lanes of the player links lie between the players and PREFLOP, one per player after the
    // first, whose box stands straight above PREFLOP.
    const int firstLane = playersBottom + 24;
    int streetTop = GridUp(std::max(playersBottom + 64, firstLane + (laneCount - 1) * kLaneStep + 24));
    if (!m.playerLinks) streetTop = GridUp(playersBottom + m.bandGap);
    if (players.empty()) streetTop = y;

    // ---- The street bands -------------------------------------------------------------------
    struct CBand {
        CUMLEntityElement* street = nullptr;
        std::vector<CUMLEntityElement*> actions;
        int perLine = 1;
    };
    std::vector<CBand> bands;
    {
        std::vector<std::unique_ptr<CUMLEntityElement>> streets;
        std::vector<std::vector<std::unique_ptr<CUMLEntityElement>>> actions;
        // The street column has room on PREFLOP's top for one link per player.
        int streetWidth = m.playerLinks ? GridUp(kLaneStep * (static_cast<int>(players.size()) + 2)) : 0;
        int streetHeight = 0;
        int actionWidth = 0;
        int actionHeight = 0;
        for (const CHandLayoutPlan::CStreet& street : plan.streets) {
            int width = 0;
            streets.push_back(MakeStreet(street, measurer, width));
            // Narrow, a long row (the posts) wraps within the street box rather than pushing the
            // actions off the paper.
            if (!m.playerLinks) width = std::min(width, GridUp(kMaxRowBoxWidth));
            streetWidth = std::max(streetWidth, width);
            streetHeight = std::max(streetHeight, streets.back()->GetMinimumSize().cy);
            actions.emplace_back();
            for (const CHandLayoutPlan::CAction& action : street.actions) {
                actions.back().push_back(MakeAction(action, measurer, width));
                actionWidth = std::max(actionWidth, width);
                actionHeight = std::max(actionHeight, actions.back().back()->GetMinimumSize().cy);
            }
        }

        const int actionsLeft = m.margin + streetWidth + m.columnGap;
        const int room = m.paperWidth - m.margin - actionsLeft + m.actionGap;
        const int perLine = std::max(1, room / std::max(1, actionWidth + m.actionGap));
        int top = streetTop;
        for (std::size_t s = 0; s < streets.size(); ++s) {
            CBand band;
            band.perLine = perLine;
            Place(*streets[s], m.margin, top, streetWidth, streetHeight);
            int bandBottom = streets[s]->GetRect().bottom;
            band.street = add(std::move(streets[s]));
            for (std::size_t k = 0; k < actions[s].size(); ++k) {
                const int line = static_cast<int>(k) / perLine;
                const int column = static_cast<int>(k) % perLine;
                const int left = actionsLeft + column * (actionWidth + m.actionGap);
                const int actionTop = top + line * (actionHeight + m.lineGap);
                Place(*actions[s][k], left, actionTop, actionWidth, actionHeight);
                bandBottom = std::max(bandBottom, actions[s][k]->GetRect().bottom);
                band.actions.push_back(add(std::move(actions[s][k])));
            }
            bands.push_back(std::move(band));
            top = GridUp(bandBottom + m.bandGap);
        }
        if (!plan.result.empty()) add(MakeNote(plan.result, measurer, m.margin, top, m.playerLinks ? 0 : usable));
    }

    // ---- The links --------------------------------------------------------------------------
    if (!bands.empty() && m.playerLinks) {
        const CUMLEntityElement* preflop = bands.front().street;
        const CRect target = preflop->GetRect();
        for (std::size_t i = 0; i < players.size(); ++i) {
            const CRect box = players[i]->GetRect();
            const int dropOffset = kLaneStep * (static_cast<int>(i) + 1);
            const int dropX = target.left + dropOffset;
            if (i == 0) {
                AddLink(container, {players[i], ATTACH_BOTTOM, dropX - box.left}, {preflop, ATTACH_TOP, dropOffset},
                        {CPoint(dropX, box.bottom), CPoint(dropX, target.top)});
                continue;
            }
            const int startOffset = GridUp(box.Width() / 2);
            const int startX = box.left + startOffset;
            const int lane = firstLane + static_cast<int>(i - 1) * kLaneStep;
            AddLink(container, {players[i], ATTACH_BOTTOM, startOffset}, {preflop, ATTACH_TOP, dropOffset},
                    {CPoint(startX, box.bottom), CPoint(startX, lane), CPoint(dropX, lane), CPoint(dropX, target.top)});
        }
    }
    for (std::size_t s = 0; s < bands.size(); ++s) {
        const CBand& band = bands[s];
        const CRect street = band.street->GetRect();
        if (!band.actions.empty()) {
            const CRect first = band.actions.front()->GetRect();
            const int offset = std::min(street.Height(), first.Height()) / 2;
            AddLink(container, {band.street, ATTACH_RIGHT, offset}, {band.actions.front(), ATTACH_LEFT, offset},
                    {CPoint(street.right, street.top + offset), CPoint(first.left, first.top + offset)});
        }
        for (std::size_t k = 0; k + 1 < band.actions.size(); ++k) {
            const CRect a = band.actions[k]->GetRect();
            const CRect b = band.actions[k + 1]->GetRect();
            if (a.top == b.top) {
                const int offset = a.Height() / 2;
                AddLink(container, {band.actions[k], ATTACH_RIGHT, offset}, {band.actions[k + 1], ATTACH_LEFT, offset},
                        {CPoint(a.right, a.top + offset), CPoint(b.left, b.top + offset)});
            } else {
                // The band wraps: down from the line's last action, back along the gap between
                // the lines, and down onto the next line's first.
                const int fromOffset = GridUp(a.Width() / 2);
                const int toOffset = GridUp(b.Width() / 2);
                const int lane = a.bottom + (b.top - a.bottom) / 2;
                AddLink(container, {band.actions[k], ATTACH_BOTTOM, fromOffset},
                        {band.actions[k + 1], ATTACH_TOP, toOffset},
                        {CPoint(a.left + fromOffset, a.bottom), CPoint(a.left + fromOffset, lane),
                         CPoint(b.left + toOffset, lane), CPoint(b.left + toOffset, b.top)});
            }
        }
        if (s + 1 < bands.size()) {
            const CRect next = bands[s + 1].street->GetRect();
            const int offset = GridUp(street.Width() / 2);
            AddLink(container, {band.street, ATTACH_BOTTOM, offset}, {bands[s + 1].street, ATTACH_TOP, offset},
                    {CPoint(street.left + offset, street.bottom), CPoint(next.left + offset, next.top)});
        }
    }

    container.SetVirtualSize(
        CSize(std::max(m.paperWidth, GridUp(right + m.margin)), std::max(kPaperHeight, GridUp(bottom + m.margin))));
    container.ClearUndo();
    container.SetModified(true);
}

} // namespace potflow
