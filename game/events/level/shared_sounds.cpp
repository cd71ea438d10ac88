// Sounds and music of the shared routines: the volume levels of the
// settings, a sound at a position of the level, a sound on a fixed channel,
// the music table's set-up, a track of the table, and the lock that keeps a
// room from changing the music.
#include <algorithm>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object242.h"
#include "game/events/level/level.h"
#include "game/events/vocabulary/folder_listing.h"
#include "platform/os/file_system.h"
#include "runtime/array.h"
#include "runtime/file.h"

namespace shared_sounds_cpp {
// The settings' volume levels run from 0 to this.
constexpr double kTopLevel = 9;

// Made together, all 0, the first time the music is set up.
constexpr StoreKey kBgmKeys[] = {
    kBgmChannel,        kBgmFreq, kBgm1, kBgm2,
    kBgm3, kBgm4,    kBgmLock,
};

constexpr int kSoundNumber = 1;
constexpr int kSoundRatio = 2;
constexpr int kSoundPanX = 3;
constexpr int kSoundVolume = 4;

// The music table: track names in column 1; (2, 1) which of the two
// alternating channels track 1 takes next; (2, 3) the row naming track 1;
// (2, t + 2) the row naming track t above 1; (4, 4) 1 once set up.
constexpr int kTrackNameColumn = 1;
constexpr int kChannelColumn = 2;
constexpr int kAlternateRow = 1;
constexpr int kFirstTrackRow = 3;
constexpr int kSetUpCell = 4;
// Channels 58 to 62 play music only; tracks count them from 1.
constexpr int kFirstMusicChannel = 58;
constexpr int kLastMusicChannel = 62;
constexpr int kTrackOneChannelBase = 60;
constexpr int kTrackChannelBase = 59;

constexpr const char* kMusicFolder = "data\\music\\";

// The folder's files, by name byte by byte.
std::vector<std::string> music_names() {
    DirectoryEntryCollector collect;
    list_directory(kMusicFolder, collect);
    sort_file_list(collect.files);
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : collect.files) {
        const std::string::size_type dot = entry.name.rfind('.');
        names.push_back(dot == std::string::npos ? entry.name : entry.name.substr(0, dot));
    }
    return names;
}

}  // namespace shared_sounds_cpp

double settings_level(Frames& frames, StoreKey key) {
    using namespace shared_sounds_cpp;
    const double level = settings(frames).number(key);
    // A damaged file may hold anything; NaN counts as the lowest level.
    if (!(level > 0)) return 0;
    return std::min(level, kTopLevel);
}

double level_attenuation_db(Frames& frames, StoreKey key, double full_range_db) {
    const float level = static_cast<float>(settings_level(frames, key) + 1.0) / 10.0f;
    return (1.0 - level) * full_range_db;
}

double effect_volume_db(Frames& frames, double requested_db) {
    return requested_db - level_attenuation_db(frames, kSetting3, kEffectsRangeDb);
}

float sound_pan(Frames& frames, double x) {
    using namespace shared_sounds_cpp;
    const auto edge = static_cast<float>(screen_border(frames, ScreenBorder::kLeft).get_box_edge(2));
    const auto half_view = static_cast<float>(global(frames, kGlobalPlayWidth)) * 0.5f;
    return (static_cast<float>(x) - edge - half_view) / 22.0f / static_cast<float>(global(frames, kGlobalPanDivisor));
}

void play_on_channel(Frames& frames, int channel, int sample, double ratio, double requested_db) {
    if (!sound_effects_on(frames)) return;
    AudioManager::play_sample(sample, channel, 0);
    AudioManager::resume_channel(channel);
    AudioManager::set_channel_frequency(channel, ratio);
    AudioManager::set_channel_volume(channel, effect_volume_db(frames, requested_db));
}

void play_on_loop_channel(Frames& frames, int sample, double ratio, double requested_db) {
    play_on_channel(frames, kLoopChannel, sample, ratio, requested_db);
}

void play_sound_27_high(Frames& frames) { play_on_loop_channel(frames, 27, 1.4, -10); }

void play_sound(Frames& frames) {
    using namespace shared_sounds_cpp;
    const RoutineParameters& p = frames.params;
    if (sound_effects_on(frames)) {
        const int channel = AudioManager::play_sample_resume_pending(double_to_int(p.number(kSoundNumber)), -1, 0);
        if (channel >= 0) {
            AudioManager::set_channel_frequency(channel, p.number(kSoundRatio));
            AudioManager::set_channel_volume(channel, effect_volume_db(frames, p.number(kSoundVolume)));
            const double x = p.number(kSoundPanX);
            if (x != 0.0 && global(frames, kGlobalPanDivisor) != 0.0) {
                AudioManager::set_channel_pan(channel, sound_pan(frames, x));
            }
        }
    }
    set_global(frames, kGlobalSoundScratch, 0);
}

void run_play_sound(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) {
        play_sound(frames);
    }
}

void run_play_sound_on_channel_level(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) {
        play_sound_on_channel(frames);
    }
}

// Sets up the music: the table marked, its channels kept from the sounds,
// the saved music keys made, and the track names listed.
void play_music(Frames& frames) {
    using namespace shared_sounds_cpp;
    Array* table = first_array(frames, kMusicTableList);
    if (table != nullptr) {
        table->set_double_2d(kSetUpCell, kSetUpCell, 1);
    }
    for (int channel = kFirstMusicChannel; channel <= kLastMusicChannel; ++channel) {
        AudioManager::set_channel_locked(channel, true);
    }
    Store p = progress(frames);
    if (!p.has(kBgmChannel)) {
        for (StoreKey key : kBgmKeys) {
            p.insert(key, 0);
        }
    }
    if (table != nullptr) {
        int row = 0;
        for (const std::string& name : music_names()) {
            table->set_string_2d(kTrackNameColumn, ++row, name);
        }
    }
}

void run_play_music(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) {
        play_music(frames);
    }
}

// Track 1 takes the alternating channel the table names; a track above 1
// has a channel of its own.
void run_play_track(Frames& frames) {
    using namespace shared_sounds_cpp;
    if (global(frames, kGlobalMusicOn) != 1.0 || !flag(frames, LevelFlag::kMusic)) {
        return;
    }
    Array* table = first_array(frames, kMusicTableList);
    if (table == nullptr) {
        return;
    }
    const double track = frames.params.number(1);
    double row = 0.0;
    double channel_from_1 = 0.0;
    if (track == 1.0) {
        row = table->get_2d(kChannelColumn, kFirstTrackRow).get_number();
        channel_from_1 = kTrackOneChannelBase - table->get_2d(kChannelColumn, kAlternateRow).get_number();
    } else if (track > 1.0) {
        row = table->get_2d(kChannelColumn, double_to_int(track) + 2).get_number();
        channel_from_1 = track + kTrackChannelBase;
    } else {
        return;
    }
    const std::string name = table->get_2d(kTrackNameColumn, double_to_int(row)).text();
    const int channel = double_to_int(channel_from_1) - 1;
    AudioManager::play_music(name, channel, 1);
    AudioManager::set_channel_volume(channel, working(frames).number(kBaseVolume));
    AudioManager::resume_channel(channel);
}

void run_lock_music(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) {
        progress(frames).set(kBgmLock, 1);
    }
}

void run_unlock_music(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) {
        progress(frames).set(kBgmLock, 0);
    }
}
