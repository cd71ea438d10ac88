#pragma once
// Which object lists read a shared default instance while empty, so that
// event code may take the first instance of any sprite or backdrop list
// without a null check.
class Frames;

// Sets the default instance of every list that has one, once at start-up:
// the default sprite for the sprite types, the class-less ids 4 and 53 and
// the qualifier groups 269 to 274 and 276; the default backdrop for the
// pattern-backdrop types, the class-less ids 85 and 201 and group 275. The
// other lists keep none.
void fill_list_defaults(Frames& frames);
