#include "share/ReplayPage.h"

#include "share/ForumText.h"
#include "share/HandSteps.h"
#include "share/SeatLabels.h"

#include <vector>

namespace potflow {

namespace {

using Step = CHandSteps::CStep;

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

std::string Escape(const std::string& text)
{
    std::string html;
    for (const char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        default: html += c;
        }
    }
    return html;
}

// The page's look and behaviour. The hand itself comes as the data object HAND.
const char kStyle[] = R"(
body{font-family:"Liberation Sans",Arial,sans-serif;background:#f4f4f0;color:#222;margin:16px}
h1{font-size:18px;margin:0 0 2px}
#sub{color:#555;font-size:13px;margin-bottom:10px}
#table{position:relative;width:760px;height:400px;margin:6px 0}
#felt{position:absolute;left:90px;top:60px;width:580px;height:280px;border-radius:140px;background:#2f6b3a;
 border:8px solid #6b4a2b;box-sizing:border-box}
#middle{position:absolute;left:0;right:0;top:140px;text-align:center;color:#fff}
#board{min-height:44px}
.run{font-size:12px;color:#dfe}
#pot{font-weight:bold;margin-top:6px;display:inline-block;background:rgba(0,0,0,.35);padding:2px 10px;border-radius:10px}
.seat{position:absolute;width:124px;margin-left:-62px;margin-top:-34px;text-align:center;background:#fff;
 border:2px solid #999;border-radius:8px;padding:3px 2px;font-size:13px;box-shadow:0 1px 3px rgba(0,0,0,.3)}
.seat.hero{border-color:#1a5fb4}
.seat.folded{opacity:.45}
.seat.actor{border-color:#e5a50a;box-shadow:0 0 0 3px #f6d32d}
.seat .name{font-weight:bold;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}
.seat .stack{color:#333}
.seat .bet{color:#8a4b00;font-weight:bold;min-height:16px}
.card{display:inline-block;min-width:22px;padding:2px 3px;margin:1px;border-radius:4px;background:#fff;
 border:1px solid #888;font-weight:bold;font-size:15px;color:#000}
.card.h{color:#d40000}.card.d{color:#0047cc}.card.c{color:#008a00}.card.s{color:#000}
.card.back{background:#7a2230;color:#7a2230;border-color:#4a1019}
#controls{margin:8px 0}
#controls button{font-size:14px;padding:4px 10px;margin-right:4px}
#action{font-size:16px;font-weight:bold;margin:6px 0;min-height:20px}
#step{color:#555;font-size:13px}
#log{font-size:13px;color:#333;max-width:760px}
#log .street{font-weight:bold;margin-top:4px}
#log .now{background:#f6d32d}
label{margin-right:14px;font-size:14px}
#keys{color:#666;font-size:12px;margin-top:6px}
)";

const char kScript[] = R"(
(function(){
var units = HAND.bigBlindsFirst && HAND.haveBigBlinds ? 'b' : 'm';
var showAll = false;
var at = 0;
var last = HAND.steps.length - 1;
var table = document.getElementById('table');
var seats = [];
function cardHtml(card, hidden){
  if (hidden || card === '??') return '<span class="card back">??</span>';
  var suit = card.charAt(card.length - 1);
  var symbol = {h:'\u2665', d:'\u2666', c:'\u2663', s:'\u2660'}[suit] || '';
  return '<span class="card ' + suit + '">' + card.slice(0, -1) + symbol + '</span>';
}
function esc(t){ return t.replace(/&/g,'&amp;').replace(/</g,'&lt;').replace(/>/g,'&gt;'); }
HAND.players.forEach(function(p, i){
  var angle = Math.PI / 2 + 2 * Math.PI * (i + 1) / HAND.players.length;
  var div = document.createElement('div');
  div.className = 'seat' + (p.hero ? ' hero' : '');
  div.setAttribute('data-player', i);
  // Omaha's four to six cards in one row.
  var width = Math.max(124, p.blank.length * 31 + 10);
  div.style.width = width + 'px';
  div.style.marginLeft = (-width / 2) + 'px';
  div.style.left = (380 + 310 * Math.cos(angle)) + 'px';
  div.style.top = (200 + 165 * Math.sin(angle)) + 'px';
  div.innerHTML = '<div class="name">' + esc(p.label) + (p.label !== p.position ? ' (' + esc(p.position) + ')' : '') +
    '</div><div class="cards"></div><div class="stack"></div><div class="bet"></div>';
  table.appendChild(div);
  seats.push(div);
});
function streetOf(i){ return HAND.steps[i].street; }
function show(i){
  at = Math.max(0, Math.min(last, i));
  var s = HAND.steps[at];
  document.getElementById('pot').textContent = 'Pot ' + s.pot[units];
  // A board run more than once shows each run dealt so far on a row of its own.
  var runs = [];
  for (var r = 0; r <= at; ++r) if (HAND.steps[r].run > 0) runs[HAND.steps[r].run - 1] = HAND.steps[r].board;
  var boards = s.run > 0 || (runs.length && !s.board.length) ? runs : [s.board];
  if (s.run > 0 || (s.kind === 'showdown' || s.kind === 'result') && runs.length) boards = runs;
  document.getElementById('board').innerHTML = boards.map(function(b, k){
    return '<div>' + (boards.length > 1 ? '<span class="run">Run ' + (k + 1) + '</span> ' : '') +
      b.map(function(c){ return cardHtml(c, false); }).join('') + '</div>';
  }).join('');
  document.getElementById('action').textContent = s.text[units];
  document.getElementById('step').textContent = 'Step ' + (at + 1) + ' of ' + HAND.steps.length + ' \u00b7 ' + s.street;
  HAND.players.forEach(function(p, k){
    var div = seats[k];
    div.querySelector('.stack').textContent = s.stacks[k][units];
    div.querySelector('.bet').textContent = s.bets[k] ? s.bets[k][units] : '';
    var open = p.hero || showAll || (s.shown && p.shows);
    var cards = p.cards.length ? p.cards : p.blank;
    div.querySelector('.cards').innerHTML = cards.map(function(c){ return cardHtml(c, !open); }).join('');
    div.className = 'seat' + (p.hero ? ' hero' : '') + (s.folded[k] ? ' folded' : '') + (s.actor === k ? ' actor' : '');
  });
  var log = '';
  for (var j = 0; j <= at; ++j) {
    var t = HAND.steps[j];
    if (t.kind === 'board' || j === 0) log += '<div class="street">' + esc(t.street) + '</div>';
    if (j > 0) log += '<div' + (j === at ? ' class="now"' : '') + '>' + esc(t.text[units]) + '</div>';
  }
  document.getElementById('log').innerHTML = log;
  document.getElementById('prev').disabled = at === 0;
  document.getElementById('next').disabled = at === last;
}
function nextStreet(){
  for (var i = at + 1; i <= last; ++i) if (HAND.steps[i].kind === 'board') return show(i);
  show(last);
}
function previousStreet(){
  for (var i = at - 1; i > 0; --i) if (HAND.steps[i].kind === 'board' && i < at) return show(i);
  show(0);
}
document.getElementById('start').onclick = function(){ show(0); };
document.getElementById('prevStreet').onclick = previousStreet;
document.getElementById('prev').onclick = function(){ show(at - 1); };
document.getElementById('next').onclick = function(){ show(at + 1); };
document.getElementById('nextStreet').onclick = nextStreet;
document.getElementById('end').onclick = function(){ show(last); };
var bb = document.getElementById('bigBlinds');
bb.checked = units === 'b';
bb.disabled = !HAND.haveBigBlinds;
bb.onchange = function(){ units = bb.checked ? 'b' : 'm'; show(at); };
var all = document.getElementById('showAll');
all.onchange = function(){ showAll = all.checked; show(at); };
document.addEventListener('keydown', function(e){
  if (e.altKey || e.ctrlKey || e.metaKey) return;
  var keys = {ArrowRight: function(){ show(at + 1); }, ArrowLeft: function(){ show(at - 1); },
    ArrowDown: nextStreet, ArrowUp: previousStreet, PageDown: nextStreet, PageUp: previousStreet,
    Home: function(){ show(0); }, End: function(){ show(last); }};
  if (keys[e.key]) { keys[e.key](); e.preventDefault(); }
});
var m = /step=(\d+)/.exec(location.hash);
show(m ? parseInt(m[1], 10) - 1 : 0);
})();
)";

class CPageWriter {
public:
    CPageWriter(const CHand& hand, const CReplayPage::COptions& options)
        : m_hand(hand), m_options(options), m_labels(hand, options.anonymise)
    {
        const std::vector<int>& order = m_labels.Order();
        m_place.assign(hand.seats.size(), -1);
        for (std::size_t i = 0; i < order.size(); ++i) m_place[order[i]] = static_cast<int>(i);
    }

    std::string Write();

private:
    // Both writings of an amount: {"m":"$1.27","b":"12.7 bb"}.
    std::string Amount(HandAmount amount) const
    {
        return "{\"m\":" + CReplayPage::JsonString(m_hand.money.Format(amount)) + ",\"b\":" +
               CReplayPage::JsonString(BigBlinds(amount)) + "}";
    }
    std::string BigBlinds(HandAmount amount) const
    {
        if (m_hand.bigBlind <= 0) return m_hand.money.Format(amount);
        return CForumText::BigBlindNumber(amount, m_hand.bigBlind) + " bb";
    }
    // A step's words in both units.
    std::string Text(const Step& step) const
    {
        return "{\"m\":" + CReplayPage::JsonString(Words(step, false)) + ",\"b\":" +
               CReplayPage::JsonString(Words(step, true)) + "}";
    }
    std::string Words(const Step& step, bool bigBlinds) const;
    static std::string Cards(const std::vector<CCard>& cards)
    {
        std::string json = "[";
        for (std::size_t i = 0; i < cards.size(); ++i) json += (i ? "," : "") + CReplayPage::JsonString(cards[i].ToString());
        return json + "]";
    }

    const CHand& m_hand;
    const CReplayPage::COptions& m_options;
    CSeatLabels m_labels;
    std::vector<int> m_place; // seat index -> place in the order of action
};

std::string CPageWriter::Words(const Step& step, bool bigBlinds) const
{
    auto amount = [&](HandAmount a) { return bigBlinds ? BigBlinds(a) : m_hand.money.Format(a); };
    const std::string who = m_labels.Label(step.player);
    switch (step.kind) {
    case Step::Kind::Start: return "The players sit down";
    case Step::Kind::Post: {
        const char* what = "posts";
        switch (step.post.kind) {
        case CHand::PostKind::SmallBlind: what = "posts the small blind"; break;
        case CHand::PostKind::BigBlind: what = "posts the big blind"; break;
        case CHand::PostKind::Ante: what = "posts the ante"; break;
        case CHand::PostKind::BigBlindAnte: what = "posts the big blind ante"; break;
        case CHand::PostKind::ButtonAnte: what = "posts the button ante"; break;
        case CHand::PostKind::Straddle: what = "straddles"; break;
        case CHand::PostKind::DeadBlind: what = "posts a dead blind"; break;
        case CHand::PostKind::SmallAndBigBlind: what = "posts the small and big blinds"; break;
        case CHand::PostKind::ExtraBlind: what = "posts a blind"; break;
        }
        return who + " " + what + " " + amount(step.post.amount) + (step.post.allIn ? " and is all-in" : "");
    }
    case Step::Kind::Action: {
        const CHand::CAction& a = step.action;
        std::string text = who;
        switch (a.kind) {
        case CHand::ActionKind::Fold: text += " folds"; break;
        case CHand::ActionKind::Check: text += " checks"; break;
        case CHand::ActionKind::Call: text += " calls " + amount(a.amount); break;
        case CHand::ActionKind::Bet: text += " bets " + amount(a.amount); break;
        case CHand::ActionKind::Raise: text += " raises to " + amount(a.total); break;
        }
        return text + (a.allIn ? " and is all-in" : "");
    }
    case Step::Kind::Board: {
        std::string text = StreetName(step.street);
        if (step.run > 0) text += " (run " + std::to_string(step.run) + ")";
        return text + ": " + CCard::ListToString(step.cards);
    }
    case Step::Kind::Return: return "Uncalled " + amount(step.amount) + " returned to " + who;
    case Step::Kind::Showdown: {
        std::string text = "Showdown";
        std::vector<int> seen;
        for (const CHand::CShow& show : m_hand.showdown) {
            bool again = false;
            for (int s : seen) again = again || s == show.player;
            if (again) continue;
            seen.push_back(show.player);
            text += (seen.size() == 1 ? ": " : ", ") + m_labels.Label(show.player) +
                    (show.mucked || show.cards.empty() ? " mucks" : " shows " + CCard::ListToString(show.cards));
        }
        return text;
    }
    case Step::Kind::Result: {
        std::string text;
        for (const CHand::CWinner& winner : m_hand.Winners())
            text += (text.empty() ? "" : ", ") + m_labels.Label(winner.player) + " wins " + amount(winner.amount);
        if (m_hand.rake + m_hand.jackpot > 0) text += (text.empty() ? "" : ", ") + std::string("rake ") + amount(m_hand.rake + m_hand.jackpot);
        return text.empty() ? "The hand is over" : text;
    }
    }
    return "";
}

std::string CPageWriter::Write()
{
    const std::vector<Step> steps = CHandSteps::Replay(m_hand);
    const std::vector<int>& order = m_labels.Order();
    const std::size_t holeCount = m_hand.game == CHand::Game::Holdem || m_hand.game == CHand::Game::ShortDeckHoldem ? 2
                                  : m_hand.game == CHand::Game::Omaha                                              ? 4
                                  : m_hand.game == CHand::Game::FiveCardOmaha                                      ? 5
                                                                                                                   : 6;

    std::string data = "{";
    data += "\"haveBigBlinds\":" + std::string(m_hand.bigBlind > 0 ? "true" : "false");
    data += ",\"bigBlindsFirst\":" + std::string(m_options.bigBlinds ? "true" : "false");
    data += ",\"players\":[";
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int player = order[i];
        std::vector<CCard> cards;
        for (const CCard& card : m_hand.seats[player].holeCards)
            if (card.Known()) cards.push_back(card);
        bool shows = false;
        for (const CHand::CShow& show : m_hand.showdown) {
            if (show.player != player || show.mucked || show.cards.empty()) continue;
            shows = true;
            if (cards.empty()) cards = show.cards;
        }
        data += std::string(i ? "," : "") + "{\"label\":" + CReplayPage::JsonString(m_labels.Label(player)) +
                ",\"position\":" + CReplayPage::JsonString(m_labels.Position(player)) +
                ",\"hero\":" + (m_labels.IsHero(player) ? "true" : "false") + ",\"shows\":" + (shows ? "true" : "false") +
                ",\"cards\":" + Cards(cards) + ",\"blank\":" + Cards(std::vector<CCard>(holeCount)) + "}";
    }
    data += "],\"steps\":[";
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        static const char* const kinds[] = {"start", "post", "action", "board", "return", "showdown", "result"};
        std::string street = StreetName(step.street);
        if (step.run > 0) street += " (run " + std::to_string(step.run) + ")";
        if (step.kind == Step::Kind::Showdown) street = "Showdown";
        if (step.kind == Step::Kind::Result) street = "Result";
        data += std::string(s ? ",\n" : "\n") + "{\"kind\":\"" + kinds[static_cast<int>(step.kind)] + "\",\"run\":" + std::to_string(step.run) + ",\"street\":" +
                CReplayPage::JsonString(street) + ",\"text\":" + Text(step) + ",\"board\":" + Cards(step.board) +
                ",\"pot\":" + Amount(step.pot) + ",\"shown\":" + (step.shown ? "true" : "false") +
                ",\"actor\":" + std::to_string(step.player >= 0 && step.kind != Step::Kind::Return ? m_place[step.player] : -1);
        std::string stacks, bets, folded;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const int player = order[i];
            stacks += std::string(i ? "," : "") + Amount(step.stacks[player]);
            bets += std::string(i ? "," : "") + (step.bets[player] > 0 ? Amount(step.bets[player]) : "null");
            folded += std::string(i ? "," : "") + (step.folded[player] ? "true" : "false");
        }
        data += ",\"stacks\":[" + stacks + "],\"bets\":[" + bets + "],\"folded\":[" + folded + "]}";
    }
    data += "]}";

    std::string title = "Hand replay";
    if (!m_options.anonymise && !m_hand.handId.empty()) title += " - hand #" + m_hand.handId;
    std::vector<std::string> about = {CForumText::SiteName(m_hand), m_hand.tournament ? "Tournament" : "",
                                      CForumText::GameName(m_hand), CForumText::Stakes(m_hand),
                                      std::to_string(order.size()) + " players"};
    if (!m_options.anonymise) {
        about.push_back(m_hand.table.empty() ? "" : "Table " + m_hand.table);
        about.push_back(m_hand.time);
    }
    std::string subtitle;
    for (const std::string& part : about)
        if (!part.empty()) subtitle += (subtitle.empty() ? "" : " - ") + part;

    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    // Nothing outside the page may be loaded: the hand is shared as one file.
    html += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
            "script-src 'unsafe-inline'\">\n";
    html += "<title>" + Escape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
    html += "<h1>" + Escape(title) + "</h1>\n<div id=\"sub\">" + Escape(subtitle) + "</div>\n";
    html += "<div id=\"table\"><div id=\"felt\"></div><div id=\"middle\"><div id=\"board\"></div><div id=\"pot\"></div></div></div>\n";
    html += "<div id=\"action\"></div><div id=\"step\"></div>\n<div id=\"controls\">"
            "<button id=\"start\" title=\"Start (Home)\">&laquo; Start</button>"
            "<button id=\"prevStreet\" title=\"Previous street (Up)\">&#x25C0;&#x25C0; Street</button>"
            "<button id=\"prev\" title=\"Previous action (Left)\">&#x25C0; Previous</button>"
            "<button id=\"next\" title=\"Next action (Right)\">Next &#x25B6;</button>"
            "<button id=\"nextStreet\" title=\"Next street (Down)\">Street &#x25B6;&#x25B6;</button>"
            "<button id=\"end\" title=\"End (End)\">End &raquo;</button></div>\n";
    html += "<div><label><input type=\"checkbox\" id=\"showAll\"> Show all cards</label>"
            "<label><input type=\"checkbox\" id=\"bigBlinds\"> Big blinds</label></div>\n";
    html += "<div id=\"keys\">Keys: &larr; &rarr; previous and next action, &uarr; &darr; previous and next street, "
            "Home and End the start and the end.</div>\n<div id=\"log\"></div>\n";
    html += "<script>\nvar HAND = " + data + ";\n" + kScript + "</script>\n</body>\n</html>\n";
    return html;
}

} // namespace

std::string CReplayPage::JsonString(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"') json += "\\\"";
        else if (c == '\\') json += "\\\\";
        else if (c == '<') json += "\\u003c";
        else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            json += "\\u00";
            json += hex[u >> 4];
            json += hex[u & 15];
        } else json += c;
    }
    return json + "\"";
}

std::string CReplayPage::Write(const CHand& hand, const COptions& options) { return CPageWriter(hand, options).Write(); }

} // namespace potflow
