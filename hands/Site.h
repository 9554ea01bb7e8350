#pragma once
// The site (or the open format) a hand history comes from: one enum for the readers, the hands
// they give and the listing. What each site writes is described once, in CSiteFormat.

namespace potflow {

enum class Site { Unknown, PokerStars, GGPoker, FullTilt, Phh };

} // namespace potflow
