#pragma once
// What each site writes, described once: its name, the first words of its hand headers, its own
// game names and words, and the layout its lines follow. The readers, the listing, the title and
// the messages all read this table; a further site in a known layout is one more entry.

#include "hands/Hand.h"
#include "hands/Site.h"
#include "hands/SiteLanguage.h"
#include "hands/SiteReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace potflow {

struct CSiteFormat {
    // How a hand's lines are laid out.
    enum class Layout {
        None,       // not a text layout (PHH is TOML)
        Stars,      // "Site Hand #1: Game (stakes) - time", "Table 'name' 6-max Seat #1 is the button",
                    // "name: action"
        Tilt,       // "Site Game #1: Table name - stakes - game - time", "The button is in seat #1",
                    // "name action", "name: chat"
        Own         // a layout of the site's own, read by its `reader`
    };
    struct CGameName {               // a game as the site names it in its headers
        const char* text;
        CHand::Game game;
        bool potLimit;               // the name implies pot limit ("PLO")
    };
    struct CHeader {                 // the first words of a hand's header, in one language
        const char* prefix;
        const CSiteLanguage* language; // nullptr when the header is in the reader's own words
    };

    Site site = Site::Unknown;
    const char* name = "";           // "PokerStars", "Full Tilt": in titles and messages
    const char* kind = "";           // "text", "PHH": in the list of what Potflow reads
    Layout layout = Layout::None;
    std::vector<CHeader> headers;    // a text line starting so (and holding "#" and ":") starts a hand
    std::vector<CGameName> games;    // the site's own game names, before the common ones
    const CSiteLanguage* words = nullptr; // the site's own words for common actions, if any
    const char* buttonLine = "";     // a line of its own that says where the button is, "" if none
    // Any client's header in this layout ("Name Hand #1: ..."), known by the table line after it;
    // such a site has no name of its own to show.
    bool anyClient = false;
    // The reader of a site in a layout of its own (Layout::Own); it also tells the site's headers.
    const CSiteReader* reader = nullptr;

    static const std::vector<CSiteFormat>& All();
    static const CSiteFormat& Of(Site site);
    // "PokerStars", "GGPoker", "Full Tilt", "PHH"; "unknown" for Site::Unknown.
    static const char* NameOf(Site site);
    // The site as a drawing's title or a forum post names it: "" for PHH, which is no site, for an
    // unknown one and for another client writing a site's layout.
    static const char* ShownName(Site site);
    // "PokerStars, GGPoker or Full Tilt text, or PHH": what Potflow reads, for messages, the sites
    // grouped by kind in the order of the table.
    static std::string ReadableList();
    // The site whose hand header this line is, with the language it is written in; nullptr when
    // it is no header.
    // `next` is the line after it, for a site known by its table line.
    static const CSiteFormat* ByHeader(std::string_view line, const CSiteLanguage** language = nullptr,
                                       std::string_view next = {});
};

} // namespace potflow
