// The rain room of the house area (room 19), the third fight with Black:
// the rain scenery, the darkness and the rain's strength that the scenes
// ask for, the story counter "mad_black3" from the arrival to the fight,
// the fight's sounds and the requests the room's scenes leave.
#include <algorithm>
#include <string>
#include <utility>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object184.h"
#include "game/definitions/values/object188.h"
#include "game/definitions/values/object189.h"
#include "game/definitions/values/object194.h"
#include "game/definitions/values/object195.h"
#include "game/definitions/values/object196.h"
#include "game/definitions/values/object197.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/black_rain_room.h"
#include "game/events/story_opening/opening_steps.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "input/key_records.h"
#include "runtime/backdrop.h"

namespace black_rain_room_cpp {

using namespace room_tests;
using namespace opening_steps;
using namespace story_steps;

// "mad_black3": arrived, the fight scene started, cutscene 2 asked for, played.
constexpr double kArrived = 1;
// Once the counter reaches this, run_black_fight_room is no longer called, so the arrival and the
// second fight's setup can't run again.
constexpr double kFightScene = 3;
constexpr double kSecondSceneAsked = 4;
constexpr double kSecondScenePlayed = 5;

// The player crosses the room from east to west: a step fires once the player's x is at or below
// its threshold, then the player is walked a little further west, from 3840 to 3648 and from 1980
// to 1800.
constexpr double kArrivalX = 3840;
constexpr double kArrivalWalkTo = 3648;
constexpr double kFightSceneX = 1980;
constexpr double kFightSceneWalkTo = 1800;

// Global 76 at 0 (or, where said, not 1) also fills the health.
constexpr double kRefillHealth = 100;

// Darkness: the shades reach 30 percent, the backdrop tint all of it.
constexpr double kDarkRate = 0.3;
// While kMakeDark2 is present the darkness sinks to this half value, not to zero.
constexpr double kDarkFallback = 0.5;
constexpr double kShadeShare = 30;
constexpr double kTintShare = 100;

// From 0 the strength needs 5 units of frame_delta to reach 1; the tilt and both fall speeds below
// are those at full strength and scale down with it.
constexpr double kHardRainRate = 0.2;
constexpr double kHardRainTilt = 45;
constexpr double kFastRainFall = 300;
constexpr double kSlowRainFall = 125;

constexpr const char* kRainAmbience = "10,rain,4,1";
constexpr const char* kToRoom20 = "1,house,20+,1,0,1";

constexpr double kGooEvery = 0.06;
constexpr double kGooY = 596;

// The walls of the second fight carry the pound floors' tag and work point.
constexpr int kFightWallWidth = 64;
constexpr int kFightWallHeight = 720;

// The two refill tests differ beyond 0 and 1: at 0 both refill, at 1 neither does, and at 2 only
// refill_when_not_one does. Each story step picks one of them, so they can't be swapped freely.
bool refill_when_zero(Frames& frames) { return global(frames, kGlobalDifficulty) == 0; }
bool refill_when_not_one(Frames& frames) { return global(frames, kGlobalDifficulty) != 1; }
void refill_health(Frames& frames) { set_value(reference_object(frames), kReferenceHealth, kRefillHealth); }

// Turns a darkness d, normally 0 to 1, and a share in percent into an alpha. With d 0.5 and share
// 30 that is 38.25 before the conversion to an integer; the clamp keeps a darkness outside the
// range, such as 2, within 0 to 255.
int alpha_of(double d, double share) {
    const float a = static_cast<float>(d * share / 100 * 255);
    return std::clamp(double_to_int(a), 0, 255);
}

// The fight code lowers each strip's scroll value; the pattern follows at
// half of it.
void scroll_rain(Frames& frames) {
    // Pairs an object list with the index of its own scroll value and the fixed horizontal offset
    // of its pattern; only the vertical offset moves.
    struct Strip {
        int list;
        int scroll;
        float x;
    };
    constexpr Strip kStrips[] = {
        {kObject195List, kObject195Scroll, -64}, {kObject196List, kObject196Scroll, -128}, {kObject197List, kObject197Scroll, -128}};
    for (const Strip& strip : kStrips) {
        each_instance<PatternBackdrop>(frames, strip.list, [&](PatternBackdrop& b) {
            // A scroll value of -300 gives a vertical offset of -150.
            b.set_pattern_offset(strip.x, static_cast<float>(value(b, strip.scroll) * 0.5));
        });
    }
}

// Spawns the strip level with the reference object and as tall as the play area, and returns it so
// that the caller can still change its place in the drawing order.
PatternBackdrop& place_rain_strip(Frames& frames, PatternBackdrop* (*creator)(int, int), double x, int width) {
    PatternBackdrop& strip = spawn_at(frames, creator, x, reference_object(frames).get_y(), kLayerBack);
    strip.set_pattern_scale(2, 2);
    strip.set_height(double_to_int(global(frames, kGlobalPlayHeight)));
    strip.set_width(width);
    return strip;
}

// The shades start with alpha 0; darken, which runs later in the same tick, gives them the alpha
// that fits the current darkness.
void add_rain_room_shades(Frames& frames) {
    for (const auto& [x, width] : {std::pair{3264, 1856}, std::pair{1152, 1984}}) {
        Sprite& shade = spawn_at(frames, create_object_135, x, 0, kLayerBack);
        shade.force_frame(2);
        set_height(shade, global(frames, kGlobalPlayHeight));
        set_width(shade, width);
        shade.blend_color.a = 0;
    }
}

// Must run once per visit, on the entry tick, since each call spawns a new set. The order of
// spawns and moves decides what covers what, so keep it when adding scenery.
void build_rain_room_backdrops(Frames& frames) {
    place_rain_strip(frames, create_object_195, 1216, 256);
    place_rain_strip(frames, create_object_196, 1984, 512).move_to_back();
    place_rain_strip(frames, create_object_197, 1472, 512);
    Sprite& glow = spawn_at(frames, create_Effects, 1472, 512, kLayerBack);
    glow.force_frame(10);
    glow.set_animation("Default3");
    each_instance<FrameObject>(frames, kObject194List, [](FrameObject& o) { o.move_to_front(); });
    PatternBackdrop& tint = spawn_at(frames, create_object_184, 0, 0, kLayerBack);
    tint.set_pattern_scale(2, 2);
    tint.set_pattern_offset(0, -176);
    tint.set_width(frames.frame_width);
    tint.set_height(double_to_int(global(frames, kGlobalPlayHeight)));
    // The colour is fixed here with alpha 0; afterwards darken changes only the alpha.
    tint.blend_color.set(23, 82, 99, 0);
    add_rain_room_shades(frames);
}

// Writes the alphas anew every tick from the stored darkness. It runs before the ramp, so a change
// made there shows one tick later.
void darken(Frames& frames) {
    const double d = working(frames).number(kMakeDark);
    each_instance<FrameObject>(frames, kObject135List, [&](FrameObject& o) { o.blend_color.a = alpha_of(d, kShadeShare); });
    each_instance<FrameObject>(frames, kObject184List, [&](FrameObject& o) { o.blend_color.a = alpha_of(d, kTintShare); });
}

// The presence of kMakeDark2 picks the direction: without it the darkness climbs to 1, with it the
// darkness falls to 0.5. A darkness already at or below 0.5 when kMakeDark2 appears stays as it
// is, because neither branch applies.
void ramp_rain_room_darkness(Frames& frames) {
    Store w = working(frames);
    const double d = w.number(kMakeDark);
    if (!w.has(kMakeDark2) && d < 1) {
        w.add(kMakeDark, frame_delta * kDarkRate);
        if (w.number(kMakeDark) > 1) w.set(kMakeDark, 1);
    }
    if (w.has(kMakeDark2) && d > kDarkFallback) {
        w.subtract(kMakeDark, frame_delta * kDarkRate);
        // Overshoot is cut off after the step: 0.51 less a step of 0.03 would be 0.48 and is
        // stored as 0.5.
        if (w.number(kMakeDark) < kDarkFallback) w.set(kMakeDark, kDarkFallback);
    }
}

// Called every tick while kGoopey is present; the timer lets a drop through only at the kGooEvery
// interval.
void spawn_goo_rain(Frames& frames) {
    if (!every(frames, LevelTimer::kBlackGooRain, kGooEvery)) return;
    // Drops appear across the play area's width, counted from the reference object's x, so the
    // rain follows that object.
    const double x = double_to_int(reference_object(frames).exact_x) + random(double_to_int(global(frames, kGlobalPlayWidth)));
    Sprite& goo = spawn_at(frames, create_Effects, x, kGooY, kLayerBack);
    goo.set_animation("Default2");
    goo.force_frame(63);
    // Subtracting half the range centres the direction, and below the angle, around zero, so drops
    // scatter to both sides.
    set_value(goo, kEffectsMoveDir, random(800) - 400);
    set_value(goo, kEffectsMoveSpeed, -3500);
    set_value(goo, kEffectsResize, -50);
    set_value(goo, kEffectsAngle, random(4000) - 2000);
    set_value(goo, kEffectsGravity, -600 - random(850));
}

// Moves the counter on and answers the requests that scenes leave in the working store. A one-time
// request is removed once it is handled, or it would fire again on the next tick; kGoopey stays
// and acts for as long as it is present.
void update_black_fight_steps(Frames& frames) {
    Store p = progress(frames);
    Store w = working(frames);
    if (global(frames, kGlobalDeveloperMode) == 1 && is_key_pressed('b')) set_flag(frames, LevelFlag::kStrongholdFight5, true);
    // The has test keeps the fight scene back until the arrival has inserted the counter. Setting
    // it to 3 below makes the condition false, so the scene starts once.
    if (p.has(kMadBlack3) && p.number(kMadBlack3) < kFightScene && player_pixel_x(frames) <= kFightSceneX) {
        call_load_scene_scripts_2(frames, "darkbattle3", "darkbattle3end");
        call_start_cutscene_with_option(frames, 1, 0);
        walk_player_to(frames, kFightSceneWalkTo);
        p.set(kMadBlack3, kFightScene);
        if (refill_when_zero(frames)) refill_health(frames);
    }
    // Going from 4 to 5 in the same tick keeps cutscene 2 from being started again on the next
    // one.
    if (p.number(kMadBlack3) == kSecondSceneAsked) {
        call_start_cutscene_with_option(frames, 2, 0);
        p.set(kMadBlack3, kSecondScenePlayed);
        if (refill_when_zero(frames)) refill_health(frames);
    }
    if (w.has(kItBegins)) {
        set_flag(frames, LevelFlag::kStrongholdFight5, true);
        w.remove(kItBegins);
        if (refill_when_zero(frames)) refill_health(frames);
    }
    if (w.has(kGoopey)) spawn_goo_rain(frames);
    if (w.has(kGoRoom)) {
        set_flag(frames, LevelFlag::kStrongholdFight5, false);
        // Emptying the whole store also drops kGoRoom itself, so the transition is requested once,
        // and ends the goo, the darkness ramp and the hard rain along with it.
        frames.working().clear();
        request_room_transition(frames, kToRoom20);
        if (refill_when_not_one(frames)) refill_health(frames);
    }
}

void play_black_sounds(Frames& frames) {
    // Shared by both punch frames: the sound is placed at Black's x and the camera's shake is set
    // to 6. Frames 4 and 10 pass separate markers, so each is tracked on its own.
    const auto punch = [&](const Sprite& black) {
        call_play_sound_on_channel_all_n_black2(frames, 113, 1.2, black.get_x(), -2, 46);
        set_value(camera(frames), kScrollShake, 6);
    };
    on_black_frame(frames, "Fury Rocket Punch", 4, LevelMarker::kBlackPunchFrame4, punch);
    on_black_frame(frames, "Fury Rocket Punch", 10, LevelMarker::kBlackPunchFrame10, punch);
    play_fury_run_steps(frames, LevelMarker::kBlackRunFrame1, LevelMarker::kBlackRunFrame4);
}

// Closes the second fight in between x 2528 and x 3808. Each call adds two more walls, so the
// caller has to make sure it runs once.
void place_second_fight_walls(Frames& frames) {
    const double y = reference_object(frames).get_y();
    for (const double x : {2528.0, 3808.0}) {
        Sprite& wall = spawn_at(frames, create_object_246, x, y, kLayerCollisions);
        set_width(wall, kFightWallWidth);
        set_height(wall, kFightWallHeight);
        set_value(wall, kSolidBlockTag, kSolidBlockPoundFloor);
        set_value(wall, kSolidBlockWorkX, wall.get_x());
        set_value(wall, kSolidBlockWorkY, wall.get_y());
        // The exact comparison works because x comes straight from the same literal in the list
        // above.
        if (x == 2528.0) set_value(wall, kSolidBlockFightWallSide, kSolidBlockLeftFightWall);
    }
}

// Called each tick while the counter is missing or below 3. It handles the arrival, then the
// second fight and finally the aftermath, the last two on keys found in the working store.
void run_black_fight_room(Frames& frames) {
    play_black_sounds(frames);
    if (global(frames, kGlobalDeveloperMode) == 1 && is_key_pressed('j')) {
        each_instance(frames, kNpcList, [](Sprite& npc) {
            if (value(npc, kNpcType) == kStrongholdBoss) set_value(npc, kNpcHealth, 0);
        });
    }
    hold_scene_electric_traps(frames);
    Store w = working(frames);
    Store p = progress(frames);
    if (!p.has(kMadBlack3)) {
        // The scripts are loaded on the entry tick, ahead of the cutscene that starts when the
        // player reaches the threshold. With the counter present, a later visit skips both.
        if (room_entry(frames)) call_load_scene_scripts_2(frames, "darkbattle2", "darkbattle2end");
        if (player_pixel_x(frames) <= kArrivalX) {
            // The checkpoint is made before the counter is inserted, so the arrival isn't yet
            // marked as done at that moment.
            call_save_game_level(frames, -1);
            set_global(frames, kGlobalSaveSlot, -1);
            call_start_cutscene_with_option(frames, 1, 0);
            walk_player_to(frames, kArrivalWalkTo);
            p.insert(kMadBlack3, kArrived);
            if (refill_when_not_one(frames)) refill_health(frames);
        }
    }
    black_rain_room::quake_while_dialogue_event(frames, 0);
    // A value of 0 asks for the fight and 1 marks it as set up. Without the change to 1 two new
    // walls would be spawned every tick.
    if (w.has(kSecondFight) && w.number(kSecondFight) == 0) {
        w.set(kSecondFight, 1);
        set_flag(frames, LevelFlag::kFuryFight, true);
        set_value(player_controller(frames), kMotherStayRoom, 1);
        set_string(reference_object(frames), kReferenceStrAmbience, "");
        place_second_fight_walls(frames);
    }
    // The key isn't removed here, so the camera limits are written again and the aftermath runs on
    // every tick in which the key is present.
    if (w.has(kBlackBodyDead)) {
        set_value(camera(frames), kScrollRight, 3200);
        set_value(camera(frames), kScrollLeft, 1856);
        run_black_aftermath(frames);
    }
}

// Raises the strength kHardRain toward 1, then tilts and moves both rain layers by it. At 0.5 the
// angle is 22.5 degrees, and per unit of frame_delta the fast rain's offset drops by 150 and the
// slow rain's by 62.5.
void update_hard_rain(Frames& frames) {
    Store w = working(frames);
    if (w.number(kHardRain) < 1) w.add(kHardRain, frame_delta * kHardRainRate);
    // Capped before h is read, so an overshooting step never tilts the rain beyond 45 degrees.
    if (w.number(kHardRain) > 1) w.set(kHardRain, 1);
    const double h = w.number(kHardRain);
    const auto tilt = [&](int list, int scroll, double fall) {
        each_instance<PatternBackdrop>(frames, list, [&](PatternBackdrop& b) {
            b.set_pattern_angle(static_cast<float>(h * kHardRainTilt));
            add_value(b, scroll, -h * frame_delta * fall);
        });
    };
    tilt(kFastRainList, kObject189Offset, kFastRainFall);
    tilt(kSlowRainList, kObject188Offset, kSlowRainFall);
}

}  // namespace black_rain_room_cpp

// Runs the room's tick. The scenery is built before darken so that new shades and tint get their
// alpha at once, and the story steps come before the fight room so that the latter sees the
// counter's new value.
void run_black_rain_room_story(Frames& frames) {
    using namespace black_rain_room_cpp;
    if (value(player_controller(frames), kMotherCutscene) == 1) {
        each_instance(frames, kEffectsList, [](Sprite& e) {
            if (e.is_animation("Default") && e.get_frame() == 1) e.destroy();
        });
    }
    // Comes before the build, so strips spawned on the entry tick get their first scroll offset on
    // the next one.
    scroll_rain(frames);
    if (room_entry(frames)) build_rain_room_backdrops(frames);
    darken(frames);
    if (working(frames).has(kMakeDark)) ramp_rain_room_darkness(frames);
    update_black_fight_steps(frames);
    Store p = progress(frames);
    // The counter is read after update_black_fight_steps: in the tick that starts the fight scene
    // it is already 3 and the fight room is skipped.
    if (!p.has(kMadBlack3) || p.number(kMadBlack3) < kFightScene) run_black_fight_room(frames);
    Store w = working(frames);
    // Both ambience requests are used up when handled. If both are present in one tick, kRainy2
    // comes second and the ambience ends up empty.
    if (w.has(kRainy)) {
        w.remove(kRainy);
        set_string(reference_object(frames), kReferenceStrAmbience, kRainAmbience);
    }
    if (w.has(kRainy2)) {
        w.remove(kRainy2);
        set_string(reference_object(frames), kReferenceStrAmbience, "");
    }
    if (w.has(kHardRain)) update_hard_rain(frames);
}
