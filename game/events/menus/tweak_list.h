#pragma once
// The tweak screens' list, as the screens' builder lays it out and their
// controller scrolls, clips and dims it: both read these, so a row laid
// out is the row the controller moves.

// The rows' pitch: row k lies k pitches below the first, and the list
// scrolls by whole pitches.
inline constexpr double kTweakRowStep = 50;
// Text tags (kTextId): row k's label is kTweakFirstRowTag - k; the title's
// tag lies just past the rows'.
inline constexpr double kTweakFirstRowTag = -500;
inline constexpr double kTweakTitleTag = -550;
// What marks a row's owned-tweak counter (kCounterText), among the other
// number displays.
inline constexpr double kTweakOwnedCounter = -500;
// Kinds (kHelpSignKind) of the screens' icons: a row's, a stack slot's.
inline constexpr double kTweakRowIcon = 0;
inline constexpr double kTweakSlotIcon = 1;
