#pragma once
// The site (or the open format) a hand history comes from: one enum for the readers, the hands
// they give and the listing. What each site writes is described once, in CSiteFormat.

namespace potflow {

// StarsLayout: another client that writes its histories in PokerStars' layout under its own name.
enum class Site {
    Unknown, PokerStars, GGPoker, FullTilt, Phh, StarsLayout,
    Pacific888,
    PartyPoker,
    OnGame,
    Entraction,
    BossMedia,
    Merge,
    IPoker,
    MicroGaming,
    Winamax,
    Wpn,
    Ignition,
};

} // namespace potflow
