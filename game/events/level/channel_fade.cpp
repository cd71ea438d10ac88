// One step of the ambience's fade-down on channel 52: the volume the
// settings group has just lowered, and the channel paused once the fade is
// at its target.
#include "audio/audio_manager.h"
#include "game/definitions/values/object117.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"

void step_channel_fade_down(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    const double volume = value(reference, kReferenceAmbienceVolume);
    AudioManager::set_channel_volume(kAmbienceChannel, volume - level_attenuation_db(frames, kSetting3, kAmbienceRangeDb));
    if (value(reference, kReferenceAmbienceTarget) >= volume) AudioManager::pause_channel(kAmbienceChannel);
}
