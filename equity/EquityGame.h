#pragma once
// The games the equity engine deals: hold'em with two hole cards (a full or a 36-card deck) and
// Omaha with four, high only or split high and eight-or-better low.

namespace potflow {

enum class EquityGame { Holdem, ShortDeck, Omaha, OmahaHiLo };

} // namespace potflow
