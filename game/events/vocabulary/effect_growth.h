#pragma once
// The grow-in of the effects that grow to full size (the epilogue's
// orbiter, the fury's seed sticks): their size factor, "variable6", held
// at 1 once reached.
#include "game/definitions/values/effects.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"

// Every selected Effects whose "variable6" is above 1 gets 1.
inline void clamp_variable6_to_1(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& e) {
        if (value(e, kEffectsVariable6) > 1) set_value(e, kEffectsVariable6, 1);
    });
}
