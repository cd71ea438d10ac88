/*
 * Stores requests for level music and switches between the music channels to meet them. A routine
 * call first compares the wanted track with the current channel and, if they differ, writes the
 * request, its ratio and its fade rates to the music table. The volume update then reads that
 * table, runs the fade, and changes channel only once the fade cell is 0. In the request cell 0
 * means nothing is asked, -1 silence, 1 the alternating pair and higher numbers the fixed tracks.
 */
#include <SDL.h>

#include "audio/audio_manager.h"
#include "game/definitions/values/object242.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "runtime/tick.h"

namespace music_cpp {


// Music channels counted from 1: 59 and 60 alternate, 61 to 63 follow.
constexpr double kAlternationBase = 60;
constexpr double kChannelBase = 59;
// Audio channels 58 to 62 carry the music.
constexpr int kFirstMusicChannel = 58;
constexpr int kLastMusicChannel = 62;

// Developer mode's value that turns the music test keys on.
constexpr double kMusicTestMode = 4203;

// The music channel (from 1) that a request asks for; 0 for silence.
double requested_channel(const MusicTable& m) {
    // Call this only when request_names_a_channel holds: an idle request of 0 would fall through
    // to the last line and give 59. Request 1 gives 60 or 59 as the alternating cell is 0 or 1,
    // and request 3 gives 62.
    const Value& request = m.at(kMusicRequest);
    if (request.equals_int(-1)) return 0;
    if (request.equals_int(1)) return kAlternationBase - m.number(kMusicAlternating);
    return kChannelBase + m.number(kMusicRequest);
}

bool request_names_a_channel(const MusicTable& m) {
    const Value& request = m.at(kMusicRequest);
    return request.equals_int(-1) || request.equals_int(1) || request.greater_than_int(1);
}

}  // namespace music_cpp

void update_music_channel_volumes(Frames& frames) {
    using namespace music_cpp;
    const MusicTable m(frames);
    Store p = progress(frames);
    // A request without a fade sets the rate to 0, which cancels a fade still running and lets the
    // switch below happen in this same call.
    if (m.at(kMusicFadeInSpeed).equals_int(0)) m.set(kMusicFadeIn, 0);
    if (m.at(kMusicFadeIn).greater_than_int(0)) {
        m.set(kMusicFadeIn, m.number(kMusicFadeIn) - m.number(kMusicFadeInSpeed) * frame_delta);
        apply_music_fade_in(frames);
    }
    if (request_names_a_channel(m)) {
        const double channel = requested_channel(m);
        m.set(kMusicNextChannel, channel);
        // Published before the fade ends, so the progress store already names the coming channel
        // while the old one is still current.
        p.set(kBgmChannel, channel);
        p.set(kBgmFreq, m.at(kMusicRequest).equals_int(-1) ? 1 : m.number(kMusicRequestRatio));
    }
    // The switch waits for a running fade.
    if (!m.at(kMusicFadeIn).equals_int(0)) return;
    if (request_names_a_channel(m)) m.set(kMusicCurrentChannel, requested_channel(m));
    for (int c = kFirstMusicChannel; c <= kLastMusicChannel; ++c) AudioManager::pause_channel(c);
    // Silence stops here with its -1 left in place, so later calls pause the channels again until
    // a new request arrives. A track request is cleared, so its channel is started once.
    if (m.at(kMusicRequest).greater_equal_int(1)) {
        m.set(kMusicRequest, 0);
        // The table counts channels from 1 and the audio manager from 0: 61 becomes 60.
        const int channel = double_to_int(m.number(kMusicCurrentChannel) - 1);
        AudioManager::set_channel_volume(channel, working(frames).number(kBaseVolume));
        AudioManager::set_channel_frequency(channel, m.at(kMusicRequestRatio).get_number());
        AudioManager::resume_channel(channel);
        // Read from the current-channel cell because the request is already 0 by now.
        p.set_value(kBgmChannel, m.at(kMusicCurrentChannel));
        p.set_value(kBgmFreq, m.at(kMusicRequestRatio));
    }
}

void update_music(Frames& frames) {
    using namespace music_cpp;
    if (!flag(frames, LevelFlag::kMusic)) return;
    // kMusicVar is the answer of update_music_from_array: it must start at 0, and 1 means the
    // track is already current.
    working(frames).set(kMusicVar, 0);
    update_music_from_array(frames);
    if (working(frames).number(kMusicVar) == 0.0) update_music_array_cells(frames);
}

// A request for the track already playing is dropped.
void update_music_from_array(Frames& frames) {
    using namespace music_cpp;
    const MusicTable m(frames);
    const double track = frames.params.number(1);
    if (track == 1 && m.number(kMusicCurrentChannel) == kAlternationBase - m.number(kMusicAlternating)) {
        working(frames).set(kMusicVar, 1);
    }
    if (track > 1 && m.number(kMusicCurrentChannel) == track + kChannelBase) working(frames).set(kMusicVar, 1);
}

void update_music_array_cells(Frames& frames) {
    using namespace music_cpp;
    const MusicTable m(frames);
    const RoutineParameters& params = frames.params;
    m.set(kMusicRequest, params.number(1));
    m.set(kMusicRequestRatio, params.number(2));
    m.set(kMusicFadeInSpeed, 0);
    m.set(kMusicFadeOut, 0);
    // Callers pass 0 for silence, but 0 in this cell means no request, so it is stored as -1.
    if (m.at(kMusicRequest).equals_int(0)) m.set(kMusicRequest, -1);
    if (params.number(3) > 0) {
        m.set(kMusicFadeInSpeed, params.number(3));
        // A fade already under way keeps its level instead of jumping back to 1.
        if (m.at(kMusicFadeIn).equals_int(0)) m.set(kMusicFadeIn, 1);
    }
    if (params.number(4) > 0) {
        // The second ramp takes the first ramp's rate.
        m.set(kMusicFadeOutSpeed, params.number(3));
        m.set(kMusicFadeOut, 1);
    }
}

void run_update_music(Frames& frames) {
    if (global(frames, kGlobalMusicOn) == 1.0) update_music(frames);
}

void run_set_music_channels(Frames& frames) {
    if (global(frames, kGlobalMusicOn) != 1.0 || !flag(frames, LevelFlag::kMusic)) return;
    working(frames).set(kMusicVar, 0);
    set_music_channels(frames);
}

void update_music_state(Frames& frames) {
    using namespace music_cpp;
    update_music_group(frames, kPlayMusic);
    if (global(frames, kGlobalDeveloperMode) == kMusicTestMode && !is_key_down(SDLK_LCTRL)) {
        check_music_test_keys(frames);
    }
}
