// Placeholders for thunks of other directories (see pending_services.h).
#include "game/events/mechanics/pending_services.h"

#include "game/events/level/level.h"

// Both thunks pass their arguments on unchanged and in the same order; the empty angle brackets
// leave any template parameters to deduction or to their defaults.
void call_play_sound(Frames& frames, double sample, double frequency, double pan_x, double volume_db) {
    call_thunk_detail::play_sound<>(frames, sample, frequency, pan_x, volume_db);
}

// The channel goes last, after the volume, as in the header's declaration.
void call_play_sound_on_channel(Frames& frames, double sample, double frequency, double pan_x, double volume_db,
                                double channel) {
    call_thunk_detail::play_sound_on_channel<>(frames, sample, frequency, pan_x, volume_db, channel);
}
