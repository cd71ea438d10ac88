#include <SDL.h>

#include "audio/audio_manager.h"
#include "game/definitions/values/object242.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "runtime/tick.h"

namespace music_cpp {

// Cells (x, y) of the music table.
struct Cell {
    int x;
    int y;
};
constexpr Cell kAlternating{2, 1};     // which alternating channel is in use, 0 or 1
constexpr Cell kCurrent{2, 2};         // current music channel from 1; 0 none
constexpr Cell kNext{2, 7};            // next music channel from 1
constexpr Cell kRequest{3, 1};         // 0 none, -1 silence, 1 the other alternating channel, n > 1 channel 59 + n
constexpr Cell kRequestRatio{3, 2};
constexpr Cell kFade{3, 3};            // fade level still to run down, or the first ramp's switch
constexpr Cell kFadeSpeed{3, 4};       // its speed per second, or the first ramp's rate
constexpr Cell kSecondRamp{3, 5};      // the second ramp: level
constexpr Cell kSecondRampRate{3, 6};
constexpr Cell kInitialised{4, 4};

// Music channels counted from 1: 59 and 60 alternate, 61 to 63 follow.
constexpr double kAlternationBase = 60;
constexpr double kChannelBase = 59;
// Audio channels 58 to 62 carry the music.
constexpr int kFirstMusicChannel = 58;
constexpr int kLastMusicChannel = 62;

// The working keys of the music volume, made together with these values.
struct VolumeKey {
    StoreKey key;
    double start;
};
constexpr VolumeKey kVolumeKeys[] = {
    {store_key("base_volume"), -1}, {store_key("base_volume2"), -1},    {store_key("lower_volume"), 0},
    {store_key("lower_volume2"), 0}, {store_key("set_lower_volume"), 0},
};

// Developer mode's value that turns the music test keys on.
constexpr double kMusicTestMode = 4203;

class MusicTable {
public:
    explicit MusicTable(Frames& frames) : array_(first_array(frames, kMusicTableList)) {}
    const Value& at(Cell c) const { return array_cell(array_, c.x, c.y); }
    double number(Cell c) const { return at(c).number_field(); }
    void set(Cell c, double x) const { set_array_cell(array_, c.x, c.y, x); }

private:
    Array* array_;
};

// The music channel (from 1) that a request asks for; 0 for silence.
double requested_channel(const MusicTable& m) {
    const Value& request = m.at(kRequest);
    if (request.equals_int(-1)) return 0;
    if (request.equals_int(1)) return kAlternationBase - m.number(kAlternating);
    return kChannelBase + m.number(kRequest);
}

bool request_names_a_channel(const MusicTable& m) {
    const Value& request = m.at(kRequest);
    return request.equals_int(-1) || request.equals_int(1) || request.greater_than_int(1);
}

}  // namespace music_cpp

void update_music_channel_volumes(Frames& frames) {
    using namespace music_cpp;
    const MusicTable m(frames);
    Store p = progress(frames);
    if (m.at(kFadeSpeed).equals_int(0)) m.set(kFade, 0);
    if (m.at(kFade).greater_than_int(0)) {
        m.set(kFade, m.number(kFade) - m.number(kFadeSpeed) * frame_delta);
        fade_music_step(frames);
    }
    if (request_names_a_channel(m)) {
        const double channel = requested_channel(m);
        m.set(kNext, channel);
        p.set(kBgmChannel, channel);
        p.set(kBgmFreq, m.at(kRequest).equals_int(-1) ? 1 : m.number(kRequestRatio));
    }
    // The switch waits for a running fade.
    if (!m.at(kFade).equals_int(0)) return;
    if (request_names_a_channel(m)) m.set(kCurrent, requested_channel(m));
    for (int c = kFirstMusicChannel; c <= kLastMusicChannel; ++c) AudioManager::pause_channel(c);
    if (m.at(kRequest).greater_equal_int(1)) {
        m.set(kRequest, 0);
        const int channel = double_to_int(m.number(kCurrent) - 1);
        AudioManager::set_channel_volume(channel, working(frames).number(kBaseVolume));
        AudioManager::set_channel_frequency(channel, m.at(kRequestRatio).get_number());
        AudioManager::resume_channel(channel);
        p.set_value(kBgmChannel, m.at(kCurrent));
        p.set_value(kBgmFreq, m.at(kRequestRatio));
    }
}

void update_music(Frames& frames) {
    using namespace music_cpp;
    if (!flag(frames, LevelFlag::kMusic)) return;
    working(frames).set(kMusicVar, 0);
    update_music_from_array(frames);
    if (working(frames).number(kMusicVar) == 0.0) update_music_array_cells(frames);
}

// A request for the track already playing is dropped.
void update_music_from_array(Frames& frames) {
    using namespace music_cpp;
    const MusicTable m(frames);
    const double track = frames.params.number(1);
    if (track == 1 && m.number(kCurrent) == kAlternationBase - m.number(kAlternating)) {
        working(frames).set(kMusicVar, 1);
    }
    if (track > 1 && m.number(kCurrent) == track + kChannelBase) working(frames).set(kMusicVar, 1);
}

void update_music_array_cells(Frames& frames) {
    using namespace music_cpp;
    const MusicTable m(frames);
    const RoutineParameters& params = frames.params;
    m.set(kRequest, params.number(1));
    m.set(kRequestRatio, params.number(2));
    m.set(kFadeSpeed, 0);
    m.set(kSecondRamp, 0);
    if (m.at(kRequest).equals_int(0)) m.set(kRequest, -1);
    if (params.number(3) > 0) {
        m.set(kFadeSpeed, params.number(3));
        if (m.at(kFade).equals_int(0)) m.set(kFade, 1);
    }
    if (params.number(4) > 0) {
        // The second ramp takes the first ramp's rate.
        m.set(kSecondRampRate, params.number(3));
        m.set(kSecondRamp, 1);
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
    const MusicTable m(frames);
    if (m.at(kInitialised).equals_int(0)) {
        frames.params.count = 0;
        run_play_music(frames);
    }
    if (!settings(frames).has(kLastSong)) {
        progress(frames).insert_text(kLastSong, "");
        progress(frames).insert(kLockSong, 0);
    }
    settings(frames).insert(kSetting4, 9);
    Store w = working(frames);
    if (!w.has(kBaseVolume)) {
        for (const VolumeKey& v : kVolumeKeys) w.insert(v.key, v.start);
    }
    w.insert(kMusicVar, 0);
    update_base_volume(frames);
    if (!m.at(kRequest).equals_int(0)) update_music_channel_volumes(frames);
    if (m.at(kRequest).equals_int(0) && m.at(kSecondRamp).greater_than_int(0)) {
        m.set(kSecondRamp, m.number(kSecondRamp) - m.number(kSecondRampRate) * frame_delta);
        apply_music_fade_level(frames);
    }
    if (global(frames, kGlobalDeveloperMode) == kMusicTestMode && !is_key_down(SDLK_LCTRL)) {
        check_music_test_keys(frames);
    }
}
