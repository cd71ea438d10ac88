// The forest's cave: the rumble of rooms 18, 19 and 22 that shakes the
// camera and the cave floor's strips, the entrance scene of room "18+",
// and the cave story told through "cavestory" in rooms "20+", "22+" and
// "23+", where the soldiers' ambush waits (wood_ambush.cpp).
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace wood_cave_cpp {

using namespace story_steps;

// The rumble's clock counts sixtieths of a second through cycles of 500:
// at 230 the camera shakes and the sound plays once (the clock then jumps
// by 10), and from 240 to 349 the strips tremble.
constexpr double kRumbleCycle = 500;
constexpr double kRumbleAt = 230;
constexpr double kRumbleJump = 10;
constexpr double kTrembleFrom = 240;
constexpr double kTrembleUntil = 350;
constexpr double kRumbleShake = 10;
constexpr double kRumbleSound = 29;
constexpr double kRumbleVolume = -7;
// The strips of the cave floor (tileset "5", frames 58 and 59): each rests
// on this row of its screen and trembles up by up to 5 pixels.
constexpr const char* kStripTileset = "5";
constexpr int kFirstStripFrame = 58;
constexpr int kLastStripFrame = 59;
constexpr double kStripRestRow = 528;
constexpr int kTrembleRange = 6;

constexpr double kFullHealth = 100;
constexpr double kPlayedByMina = 1;

// Room "20+": the walks into the two cutscenes.
constexpr double kFirstSceneX = 1996;
constexpr double kFirstWalkTo = 1964;
constexpr double kSecondSceneX = 1856;
constexpr double kSecondWalkTo = 1786;
// The link object that the first scene's shot makes, held beside actor 2.
constexpr double kCaveLinkLine = 1214;
constexpr double kCaveLinkX = 1;
constexpr double kCaveLinkY = 0;
constexpr double kLinkedActor = 2;
constexpr double kLinkRight = 80;
constexpr double kLinkAbove = 64;

// "cavestory" as each room's scene sets it.
constexpr double kCaveRoom22Scene = 2;
constexpr double kCaveRoom23Scene = 3;
// The cave's enemies take these weak points.
constexpr const char* kCaveWeakPoints = "0,0,0,1,3,1";

bool is_cave_strip(const Sprite& tile) {
    return tile.is_animation(kStripTileset) && in_range(tile.get_frame(), kFirstStripFrame, kLastStripFrame);
}

// The strip back on the rest row of the screen row it stands in: that row
// is y / view height in single precision, truncated.
void rest_cave_strip(Frames& frames, Sprite& strip) {
    const double view_height = global(frames, kGlobalPlayHeight);
    double row = 0;
    if (view_height != 0) row = std::trunc(event_div_single(strip.get_y(), view_height));
    strip.set_y(kStripRestRow + row * view_height);
}

void shake_wood_cave_strips(Frames& frames) {
    const double clock = working(frames).number(kRumble);
    if (clock < kTrembleFrom || clock >= kTrembleUntil) return;
    each_selected(frames.list(kTileList), [](Sprite& strip) { strip.set_y(strip.get_y() - random(kTrembleRange)); });
}

void advance_wood_cave_rumble(Frames& frames) {
    Store w = working(frames);
    w.add(kRumble, sixtieths());
    const double clock = w.number(kRumble);
    if (clock >= kRumbleAt && clock < kTrembleFrom) {
        w.add(kRumble, kRumbleJump);
        shake_camera(frames, kRumbleShake);
        call_play_sound(frames, kRumbleSound, (250 + random(100)) / 1000.0, 0, kRumbleVolume);
    }
    select_where(frames, kTileList, is_cave_strip, [&] {
        each_selected(frames.list(kTileList), [&](Sprite& strip) { rest_cave_strip(frames, strip); });
        shake_wood_cave_strips(frames);
    });
    if (w.number(kRumble) >= kRumbleCycle) w.subtract(kRumble, kRumbleCycle);
}

void give_cave_weak_points(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& enemy) {
        if (in_range(value(enemy, kNpcType), kCaveSoldierNpc, kCaveEnemyNpcLast)) {
            set_string(enemy, kNpcStrWeakMulti, kCaveWeakPoints);
        }
    });
}

// The walk into one of room "20+"'s scenes: the talk points put to rest
// first, the walk set after the scene's start.
void start_cave_scene(Frames& frames, double scene, double walk_to) {
    call_routine(frames, kResetObject88StatesAll);
    call_start_cutscene(frames, scene);
    walk_player_to(frames, walk_to);
}

bool shot_effect(const Sprite& effect) { return value(effect, kEffectsType) == kShotgunShotEffect; }
bool cave_link(const Sprite& text) { return value(text, kTextLineId) == kCaveLinkLine; }
bool linked_actor(const Sprite& actor) { return value(actor, kDemoId) == kLinkedActor; }

// Each link object keeps its offset from the reference object to its
// actor, the k-th link with the k-th actor.
void hold_cave_links(Frames& frames) {
    select_where(frames, kTextList, cave_link, [&] {
        select_where(frames, kDemoList, linked_actor, [&] {
            const Sprite& reference = reference_object(frames);
            each_selected_pair(frames.list(kTextList), frames.list(kDemoList), [&](Sprite& link, Sprite& actor) {
                set_value(link, kTextViewX, actor.get_x() - reference.get_x() + kLinkRight);
                set_value(link, kTextViewY, actor.get_y() - reference.get_y() - kLinkAbove);
            });
        });
    });
}

}  // namespace wood_cave_cpp

void run_wood_cave_rumble(Frames& frames) {
    using namespace wood_cave_cpp;
    Store w = working(frames);
    if (room_entry(frames) && !progress(frames).has(kMinaFerrier) && !w.has(kRumble)) w.insert(kRumble, 0);
    if (!game_paused(frames) && !player_in_cutscene(frames) && w.has(kRumble)) advance_wood_cave_rumble(frames);
}

void run_wood_cave_entrance(Frames& frames) {
    using namespace wood_cave_cpp;
    Store p = progress(frames);
    if (!p.has(kMinaCave)) {
        p.insert(kMinaCave, 0);
        AudioManager::pause_all();
        call_load_scene_scripts_1(frames, "ferrier_house_cave");
        call_start_cutscene(frames, 1);
        call_routine(frames, kFreezePlayer);
        set_value(reference_object(frames), kReferenceHealth, kFullHealth);
    }
    Store w = working(frames);
    if (w.has(kBanana)) {
        call_respawn_player(frames, kPlayedByMina);
        set_value(player_controller(frames), kMotherCharacter2, 0);
        w.remove(kBanana);
        each_instance(frames, kDemoList, [](Sprite& actor) { actor.destroy(); });
    }
}

void run_wood_cave_room20(Frames& frames) {
    using namespace wood_cave_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames) && !p.has(kCaveStoryGate)) call_load_scene_scripts_2(frames, "mina_cave1", "mina_cave2");
    if (player_x(frames) <= kFirstSceneX && !p.has(kCaveStory)) {
        p.insert(kCaveStory, 0);
        start_cave_scene(frames, 1, kFirstWalkTo);
    }
    if (player_x(frames) <= kSecondSceneX && !p.has(kCaveStoryGate)) {
        p.insert(kCaveStoryGate, 1);
        start_cave_scene(frames, 2, kSecondWalkTo);
    }
    // The working marker is never saved: after a reload the link is made
    // again.
    if (!p.has(kCaveStoryGate) && !w.has(kCaveStoryGate) &&
        first_instance_where(frames, kEffectsList, shot_effect) != nullptr) {
        w.insert(kCaveStoryGate, 0);
        Sprite& link = spawn_at(frames, create_object_88, kCaveLinkX, kCaveLinkY, kLayerText);
        set_value(link, kTextLineId, kCaveLinkLine);
    }
    hold_cave_links(frames);
}

void run_wood_cave_room22(Frames& frames) {
    using namespace wood_cave_cpp;
    give_cave_weak_points(frames);
    Store p = progress(frames);
    if (room_entry(frames) && p.has(kCaveStory) && p.number(kCaveStory) < kCaveRoom22Scene) {
        call_load_scene_scripts_1(frames, "mina_cave3");
        call_start_cutscene(frames, 1);
        p.set(kCaveStory, kCaveRoom22Scene);
        working(frames).insert(kRumble, 0);
    }
}

void run_wood_cave_room23(Frames& frames) {
    using namespace wood_cave_cpp;
    give_cave_weak_points(frames);
    Store p = progress(frames);
    const double story = p.number(kCaveStory);
    if (room_entry(frames) && story > 0 && story < kCaveRoom23Scene) {
        call_load_scene_scripts_1(frames, "mina_cave4");
        call_start_cutscene(frames, 1);
        p.set(kCaveStory, kCaveRoom23Scene);
        working(frames).remove(kRumble);
        if (global(frames, kGlobalDifficulty) == 0) set_value(reference_object(frames), kReferenceHealth, kFullHealth);
    }
    if (working(frames).has(kFightor)) run_wood_soldier_ambush(frames);
}
