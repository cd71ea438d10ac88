// The last step of a room load: what the previous room left behind is
// settled, the area's music starts from the entry a marker chose in the
// area music table (or a loaded save's music resumes), the room's marker
// tiles and the area's look are built, the rain overlays added, and a
// player sent back by a failed exit returns to his last safe position.
#include <string>

#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object242.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "runtime/text.h"

namespace area_settings_cpp {

// "newpause" and global value 1 at this value are a pause asked for by the
// room left behind.
constexpr double kLeftoverPause = 99;
// Music array cells: whether music is set up, and the current track.
constexpr int kMusicSetUpX = 4;
constexpr int kMusicSetUpY = 4;
constexpr int kMusicTrackX = 2;
constexpr int kMusicTrackY = 2;
// Fields of an area music entry ("1,3525,23,1"): the area name id, the track
// and its frequency ratio.
constexpr int kEntryAreaName = 2;
constexpr int kEntryTrack = 3;
constexpr int kEntryRatio = 4;
// The story past the midway point plays the later theme of the first area.
constexpr int kFirstAreaTrack = 23;
constexpr int kFirstAreaLaterTrack = 34;
// A saved "bgm_channel" above this names a track of its own.
constexpr double kSavedChannelTracks = 60;
constexpr double kSavedChannelBase = 59;
constexpr double kMusicRamp = 2;

const Array& music_array(Frames& frames) { return first_of_kind<Array>(frames, kMusicTableList); }

// The music routines are run through the caller's player, one call at a
// time, so that each decision sees what the calls before it did.
class Music {
public:
    Music(Frames& frames, const MusicPlayer& play) : frames_(frames), play_(play) {}
    void play_music() { play_(frames_, {kPlayMusic, {}, 0}); }
    void play_track(double track) { play_(frames_, {kPlayTrack, {track}, 1}); }
    void set_channels(double a, double b, double c, double d) { play_(frames_, {kSetMusicChannels, {a, b, c, d}, 4}); }
    void update(double track, double ratio) { play_(frames_, {kUpdateMusic, {track, ratio, kMusicRamp, 0}, 4}); }

private:
    Frames& frames_;
    const MusicPlayer& play_;
};

void start_area_music_after_midway(Music& music, int track) {
    music.set_channels(track == kFirstAreaTrack ? kFirstAreaLaterTrack : track, 0, 0, 0);
}

void start_area_music(Frames& frames, Music& music) {
    const std::string& entry = progress(frames).text(kSetAreaAndMusic);
    const int track = string_to_int(get_token_default(entry, kEntryTrack));
    const double ratio = string_to_number(get_token_default(entry, kEntryRatio));
    if (!progress(frames).has(kMidwayFlag)) {
        music.set_channels(track, 0, 0, 0);
    } else {
        start_area_music_after_midway(music, track);
    }
    if (music_array(frames).get_2d(kMusicTrackX, kMusicTrackY).get_number() <= 0) music.play_track(1);
    music.update(track != 0 ? 1 : 0, ratio);
}

// A room change in a scene keeps the scene's music, unless the scene asked
// for the area's.
void apply_area_music(Frames& frames, Music& music) {
    Store w = working(frames);
    Store p = progress(frames);
    if (value(player_controller(frames), kMotherCutscene) == 1) {
        set_global(frames, kGlobalScratch43, 1);
        if (w.has(kTransitionMusic)) {
            set_global(frames, kGlobalScratch43, 0);
            w.remove(kTransitionMusic);
        }
    }
    if (!w.has(kLoadedSomething) && global(frames, kGlobalScratch43) == 0 && p.number(kBgmLock) == 0) {
        start_area_music(frames, music);
    }
    p.remove(kSetAreaAndMusic);
}

void resume_saved_music(Frames& frames, Music& music) {
    Store p = progress(frames);
    const double channel = p.number(kBgmChannel);
    if (channel > 0 && channel <= kSavedChannelTracks) music.update(1, p.number(kBgmFreq));
    if (channel > kSavedChannelTracks) music.update(channel - kSavedChannelBase, p.number(kBgmFreq));
    working(frames).remove(kLoadedSomething);
}

void run_music_call(Frames& frames, const MusicCall& call) {
    const auto& n = call.numbers;
    if (call.count == 0) call_routine(frames, call.routine);
    if (call.count == 1) call_routine(frames, call.routine, n[0]);
    if (call.count == 4) call_routine(frames, call.routine, n[0], n[1], n[2], n[3]);
}

}  // namespace area_settings_cpp

void settle_area_music(Frames& frames, const MusicPlayer& play) {
    using namespace area_settings_cpp;
    Music music(frames, play);
    Store w = working(frames);
    Store p = progress(frames);
    if (music_array(frames).get_2d(kMusicSetUpX, kMusicSetUpY).equals_int(0)) music.play_music();
    if (p.has(kSetAreaAndMusic)) {
        set_global_string(frames, kGlobalStrStatusText, get_token_default(p.text(kSetAreaAndMusic), kEntryAreaName));
        set_global(frames, kGlobalScratch43, 0);
        apply_area_music(frames, music);
    }
    if (!w.has(kLoadedSomething) && p.has(kSetMusic)) {
        const std::string& channels = p.text(kSetMusic);
        music.set_channels(0, string_to_int(get_token_default(channels, 2)), string_to_int(get_token_default(channels, 3)),
                           string_to_int(get_token_default(channels, 4)));
    }
    p.remove(kSetMusic);
    if (w.has(kLoadedSomething)) {
        music.play_track(1);
        music.set_channels(p.number(kBgm1), p.number(kBgm2), p.number(kBgm3), p.number(kBgm4));
        resume_saved_music(frames, music);
    }
}

void apply_area_settings(Frames& frames) {
    using namespace area_settings_cpp;
    Store w = working(frames);
    if (w.number(kNewPause) == kLeftoverPause) w.remove(kNewPause);
    if (global(frames, kGlobalPause) == kLeftoverPause) set_global(frames, kGlobalPause, -1);
    if (global(frames, kGlobalLoadSource) != kLoadSourceDoor) set_global(frames, kGlobalLoadSource, kLoadSourceNone);
    if (value(player_controller(frames), kMotherCharacter) == 1) {
        each_instance(frames, kMinaList, [](Sprite& mina) {
            if (value(mina, kCompanionPlayed) == 1) mina.set_visible(true);
        });
    }
    settle_area_music(frames, run_music_call);
    replace_marker_tiles(frames);
    build_area_look(frames);
    if (progress(frames).number(kRain) >= 1) add_rain_overlays(frames);
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (tile.layer != nullptr && tile.layer->index == kLayerFar) tile.move_to_front();
    });
    Sprite& controller = level_controller(frames);
    if (value(controller, kLevelControllerExitReturned) == 1) {
        Sprite& player = player_controller(frames);
        player.set_position(double_to_int(w.number(kErrorX)), double_to_int(w.number(kErrorY)));
        set_value(player, kMotherX, w.number(kErrorX));
        set_value(player, kMotherY, w.number(kErrorY));
    }
}
