// Sound on a chosen channel, the music slots, the music volume with its
// ducking and fades, and the looping ambience on channel 52: the steps that
// both frames run, and frame "START"'s entries to them.
#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object242.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frames.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace sound_and_music_cpp {

constexpr int kSoundNumber = 1;
constexpr int kSoundRatio = 2;
constexpr int kSoundPanX = 3;
constexpr int kSoundVolume = 4;
constexpr int kSoundChannel = 5;

// Audio channels: 58 and 59 take turns with the tracks of music slot 1,
// 60 to 62 carry slots 2 to 4.
constexpr int kSlotOneChannel = 58;
constexpr int kFirstMusicChannel = 58;
constexpr int kLastMusicChannel = 62;
constexpr int kMusicSlots = 4;
// Indexed by slot minus 1, so the track of slot 1 is saved under kBgm1 and that of slot 4 under
// kBgm4.
constexpr StoreKey kSlotKeys[kMusicSlots] = {kBgm1, kBgm2, kBgm3, kBgm4};

// The working keys of the music volume, made together with these values.
struct VolumeKey {
    StoreKey key;
    double start;
};
// update_music_group tests only kBaseVolume to learn whether this whole set exists, so a key added
// here is made only together with the others.
constexpr VolumeKey kVolumeKeys[] = {
    {kBaseVolume, -1},
    {kVolumeBeforeDucking, -1},
    {kLowerVolume, 0},
    {kDucking, 0},
    {kApplyVolume, 0},
};

// Ducking takes 1/8 s each way and lowers the music by 10 dB.
constexpr double kDuckingRate = 8;
constexpr double kDuckingDb = 10;
constexpr double kSilentDb = -85;
// "menu2" of the title menu's options page, where the music level is tried out.
constexpr double kOptionsPage = 3;
// The fades run between these floors and the music volume.
constexpr double kFadeInFloorDb = 45;
constexpr double kFadeOutFloorDb = 35;

// The ambience: fades up at 90 dB a second, down at 30, starts at -25 dB
// and goes down to -45 dB when asked for nothing; its text's volume is 4 dB
// above the one it plays at.
constexpr double kAmbienceRise = 90;
constexpr double kAmbienceFall = 30;
constexpr double kAmbienceStartDb = -25;
constexpr double kAmbienceOffDb = -45;
constexpr double kAmbienceVolumeOffset = 4;
constexpr int kAmbienceNameToken = 1;
constexpr int kAmbienceVolumeToken = 2;
constexpr int kAmbienceRatioToken = 5;

// The channel (from 0) that the fades act on.
int fade_channel(const MusicTable& m) { return double_to_int(m.number(kMusicCurrentChannel)) - 1; }

// Starts a track on a slot unless the slot already holds it, so asking for the same track again
// does not restart it. The new track goes both into the table, which the next comparison reads,
// and into the saved progress.
void set_music_channel(Frames& frames, const MusicTable& m, int slot, double track) {
    const MusicTableCell playing = music_slot_track(slot);
    if (track == m.number(playing)) return;
    // Slot 1 uses channel 58 or 59 as the alternating cell is 0 or 1; slots 2 to 4 map straight to
    // 60 to 62.
    const int channel =
        slot == 1 ? kSlotOneChannel + double_to_int(m.number(kMusicAlternating)) : kSlotOneChannel + slot;
    AudioManager::play_music(m.track_name(track), channel, 1);
    m.set(playing, track);
    progress(frames).set(kSlotKeys[slot - 1], track);
    // Flipped only after the channel was chosen. A track started on 58 leaves the cell at 1, so
    // the next track of slot 1 goes to 59 and does not replace the one on 58.
    if (slot == 1) m.set(kMusicAlternating, 1 - m.number(kMusicAlternating));
}

// The shared steps do not test these switches themselves, so frame "START"'s entries have to ask
// here first.
bool start_music_open(Frames& frames) {
    return global(frames, kGlobalMusicOn) == 1 && flag(frames, StartFlag::kMusic);
}

// The number is read as a whole number, so volumes and ratios in the ambience text carry no
// fractions.
double ambience_token(const std::string& text, int n) { return string_to_int(get_token_default(text, n)); }

void start_ambience_loop(Frames& frames, const std::string& text) {
    using namespace sound_and_music_cpp;
    if (!(working(frames).number(kBaseFxVolume) > 0)) return;
    AudioManager::play_music(get_token_default(text, kAmbienceNameToken), kAmbienceChannel, 1);
    AudioManager::resume_channel(kAmbienceChannel);
    // The text holds the ratio less 1: a token of 0 plays at ratio 1, a token of 1 at ratio 2.
    AudioManager::set_channel_frequency(kAmbienceChannel, ambience_token(text, kAmbienceRatioToken) + 1);
    AudioManager::set_channel_volume(kAmbienceChannel,
                                     kAmbienceStartDb - level_attenuation_db(frames, kSetting3, kAmbienceRangeDb));
}

// Acts only in state 1, which update_ambience_loop sets when the text changes. An empty text
// leaves the loop playing and only aims it at -45 dB; any other text replaces it at once and moves
// on to state 2.
void restart_ambience_loop(Frames& frames, Sprite& reference) {
    const std::string& asked = string(reference, kReferenceStrAmbience);
    if (value(reference, kReferenceAmbienceState) == 1 && AudioManager::is_channel_playing(kAmbienceChannel)) {
        set_value(reference, kReferenceAmbienceTarget, kAmbienceOffDb);
    }
    // For a new text this overrides the -45 dB target set just above. A volume token of -8 gives a
    // target of -12 dB, reached from the start at -25 dB.
    if (value(reference, kReferenceAmbienceState) == 1 && !asked.empty()) {
        set_value(reference, kReferenceAmbienceState, 2);
        set_value(reference, kReferenceAmbienceVolume, kAmbienceStartDb);
        set_value(reference, kReferenceAmbienceTarget,
                  ambience_token(asked, kAmbienceVolumeToken) - kAmbienceVolumeOffset);
        start_ambience_loop(frames, asked);
    }
}

}  // namespace sound_and_music_cpp

void play_sound_on_channel(Frames& frames) {
    using namespace sound_and_music_cpp;
    const RoutineParameters& p = frames.params;
    // Routines count channels from 1 and the audio manager from 0, so 53 becomes 52 and 0 becomes
    // the -1 that is turned away below.
    const int channel = double_to_int(p.number(kSoundChannel)) - 1;
    // Channel -1 would be "any channel" to the audio manager; a routine
    // asking for a channel that does not exist plays nothing.
    if (channel >= 0 && channel < kChannelCount) {
        if (working(frames).number(kBaseFxVolume) > 0) {
            AudioManager::play_sample(double_to_int(p.number(kSoundNumber)), channel, 0);
            AudioManager::set_channel_frequency(channel, p.number(kSoundRatio));
            AudioManager::set_channel_volume(channel, effect_volume_db(frames, p.number(kSoundVolume)));
        }
        // An x of exactly 0 means no panning. The divisor is tested because sound_pan divides by
        // it. Pan and resume apply even when the effects volume kept the sample from playing.
        const double x = p.number(kSoundPanX);
        if (x != 0 && global(frames, kGlobalPanDivisor) != 0) AudioManager::set_channel_pan(channel, sound_pan(frames, x));
        AudioManager::resume_channel(channel);
    }
    set_global(frames, kGlobalSoundScratch, 0);
}

// Parameter n holds the track for slot n; 0 or less leaves that slot alone. The slot number is
// counted in kMusicVar, which the caller must set to 0 first: entering with 4 would give 5 to 8
// and skip every slot.
void set_music_channels(Frames& frames) {
    using namespace sound_and_music_cpp;
    const Store work = working(frames);
    const MusicTable m(frames);
    for (int i = 0; i < kMusicSlots; ++i) {
        work.add(kMusicVar, 1);
        const int slot = double_to_int(work.number(kMusicVar));
        if (slot < 1 || slot > kMusicSlots) continue;
        const double track = frames.params.number(slot);
        if (track > 0) set_music_channel(frames, m, slot, track);
    }
}

void run_set_music_channels_start(Frames& frames) {
    using namespace sound_and_music_cpp;
    if (!start_music_open(frames)) return;
    working(frames).set(kMusicVar, 0);
    set_music_channels(frames);
}

void run_music_state_start(Frames& frames) {
    using namespace sound_and_music_cpp;
    if (!start_music_open(frames)) return;
    working(frames).set(kMusicVar, 0);
    update_music_from_array(frames);
    // kMusicVar was cleared above, so a value other than 0 here comes from update_music_from_array
    // and holds back the update of the cells.
    if (working(frames).number(kMusicVar) == 0) update_music_array_cells(frames);
}

void run_play_music_start(Frames& frames) {
    if (flag(frames, StartFlag::kSharedRoutines)) play_music(frames);
}

// The caller passes its own frame's set-up routine, which runs only while the table is not marked
// as set up.
void update_music_group(Frames& frames, const Routine& start_music) {
    using namespace sound_and_music_cpp;
    const MusicTable m(frames);
    if (m.number(kMusicInitialised) == 0) {
        call_routine(frames, start_music);
    }
    if (!settings(frames).has(kLastSong)) {
        progress(frames).insert_text(kLastSong, "");
        progress(frames).insert(kLockSong, 0);
    }
    settings(frames).insert(kSetting4, 9);
    const Store work = working(frames);
    // Made once, since making them again would throw away a ducking in progress.
    if (!work.has(kBaseVolume)) {
        for (const VolumeKey& v : kVolumeKeys) work.insert(v.key, v.start);
    }
    work.insert(kMusicVar, 0);
    // Comes before the fades because both of them work from the kBaseVolume computed here.
    update_music_volume(frames);
    if (m.number(kMusicRequest) != 0) update_music_channel_volumes(frames);
    // A pending request holds the fade-out: its amount stays as it is until the request is back to
    // 0.
    if (m.number(kMusicRequest) == 0 && m.number(kMusicFadeOut) > 0) {
        m.set(kMusicFadeOut, m.number(kMusicFadeOut) - m.number(kMusicFadeOutSpeed) * frame_delta);
        apply_music_fade_out(frames);
    }
}

void update_title_music(Frames& frames) { update_music_group(frames, kPlayMusicStart); }

// Recomputes kBaseVolume from the unducked volume on every call, so reductions do not pile up. The
// channels are written only when kApplyVolume is 1.
void update_music_volume(Frames& frames) {
    using namespace sound_and_music_cpp;
    const Store work = working(frames);
    if (work.number(kDucking) != 0) work.set(kApplyVolume, 1);
    if (work.number(kLowerVolume) == 1) work.add(kDucking, kDuckingRate * frame_delta);
    if (work.number(kLowerVolume) == 0 && work.number(kDucking) > 0) {
        work.subtract(kDucking, kDuckingRate * frame_delta);
        // On the step that ends the ducking, this makes sure the full volume is written too;
        // otherwise the channels could stay slightly lowered.
        if (work.number(kDucking) <= 0) work.set(kApplyVolume, 1);
    }
    // At a rate of 8, one long frame can overshoot either end, so the amount is held between 0 and
    // 1 before it is used.
    work.set(kDucking, std::clamp(work.number(kDucking), 0.0, 1.0));
    // With -1 dB before ducking and an amount of 0.5, this gives -1 - 5 = -6 dB.
    work.set(kBaseVolume, work.number(kVolumeBeforeDucking) - work.number(kDucking) * kDuckingDb);
    work.subtract(kBaseVolume, level_attenuation_db(frames, kSetting4, kMusicRangeDb));
    // Level 0 alone would still leave a tenth of the scale, so it is replaced by -85 dB. The key
    // must exist, so that only a stored 0 mutes the music.
    if (settings(frames).has(kSetting4) && settings_level(frames, kSetting4) == 0) work.set(kBaseVolume, kSilentDb);
    const double volume = work.number(kBaseVolume);
    if (work.number(kApplyVolume) == 1) {
        for (int c = kFirstMusicChannel; c <= kLastMusicChannel; ++c) AudioManager::set_channel_volume(c, volume);
    }
    // On this page the current channel is written on every call, whatever kApplyVolume says, so a
    // changed level is heard at once.
    if (work.has(kMenu) && work.number(kMenu2) == kOptionsPage) {
        AudioManager::set_channel_volume(fade_channel(MusicTable(frames)), volume);
    }
}

void apply_music_fade_in(Frames& frames) {
    using namespace sound_and_music_cpp;
    const MusicTable m(frames);
    if (m.number(kMusicFadeIn) < 0) {
        m.set(kMusicFadeIn, 0);
        m.set(kMusicFadeInSpeed, 0);
    }
    const double volume = working(frames).number(kBaseVolume);
    // An amount of 0 gives -45 dB and 1 gives the music volume; with a volume of -1 dB, 0.5 gives
    // 44 * 0.5 - 45 = -23 dB.
    AudioManager::set_channel_volume(fade_channel(m), (volume + kFadeInFloorDb) * m.number(kMusicFadeIn) - kFadeInFloorDb);
}

void apply_music_fade_out(Frames& frames) {
    using namespace sound_and_music_cpp;
    const MusicTable m(frames);
    // Without a speed the amount would never move, so it is dropped to 0 and the line at the end
    // writes the plain music volume.
    if (m.number(kMusicFadeOutSpeed) == 0) m.set(kMusicFadeOut, 0);
    if (m.number(kMusicFadeOut) < 0) {
        m.set(kMusicFadeOut, 0);
        m.set(kMusicFadeOutSpeed, 0);
    }
    const double volume = working(frames).number(kBaseVolume);
    // An amount of 0 gives the music volume and 1 gives -35 dB; with a volume of -1 dB, 0.5 gives
    // -1 - 34 * 0.5 = -18 dB.
    AudioManager::set_channel_volume(fade_channel(m), volume - (volume + kFadeOutFloorDb) * m.number(kMusicFadeOut));
}

// Compares the text asked for with the one last started, restarts on a difference, then moves the
// kept volume towards the target. The kept volume leaves out the settings' attenuation, which is
// subtracted only when a channel is written.
void update_ambience_loop(Frames& frames) {
    using namespace sound_and_music_cpp;
    Sprite& reference = reference_object(frames);
    const std::string asked = string(reference, kReferenceStrAmbience);
    if (asked != string(reference, kReferenceStrAmbienceStarted)) {
        set_string(reference, kReferenceStrAmbienceStarted, asked);
        set_value(reference, kReferenceAmbienceState, 1);
        restart_ambience_loop(frames, reference);
    }
    // The target is read from the text again on each call. Texts of one character or none are
    // passed over, so an emptied text keeps the -45 dB target.
    if (asked == string(reference, kReferenceStrAmbienceStarted) && asked.size() > 1) {
        set_value(reference, kReferenceAmbienceTarget, ambience_token(asked, kAmbienceVolumeToken) - kAmbienceVolumeOffset);
    }
    const double target = value(reference, kReferenceAmbienceTarget);
    if (target > value(reference, kReferenceAmbienceVolume)) {
        // Capped at the target, so a rise cannot overshoot and set off the fall below in the same
        // call.
        const double raised = std::min(value(reference, kReferenceAmbienceVolume) + kAmbienceRise * frame_delta, target);
        set_value(reference, kReferenceAmbienceVolume, raised);
        AudioManager::set_channel_volume(kAmbienceChannel,
                                         raised - level_attenuation_db(frames, kSetting3, kAmbienceRangeDb));
    }
    if (value(reference, kReferenceAmbienceVolume) > target) {
        // A frame of 1/60 s takes off 0.5 dB here.
        add_value(reference, kReferenceAmbienceVolume, -kAmbienceFall * frame_delta);
        step_channel_fade_down(frames);
    }
}
