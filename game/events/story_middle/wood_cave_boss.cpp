// The forest's cave boss room "24+": the fight's start and intro, the pull
// sound, the hand-over to the pull machine, the floor's strips and the rope
// that the boss's two pull points drag, and the boss's grab at the end.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"
#include "runtime/value.h"

// ---------------------------------------------------------------------------
// The ground and the rope as arithmetic.

double pull_strip_target(double target, double strip_x, double base, const PullPoint& point) {
    // Screen y grows downward, so a negative d lifts the ground and a positive one sinks it, by
    // kDeepestPull at most. With d at 0 neither branch below runs and the target passes through
    // unchanged.
    const double d = std::min(point.y - base, kDeepestPull);
    const auto distance = static_cast<float>(std::abs(point.x - strip_x));
    // f is 1 at the point and falls to 0 at half_width, which makes the pull a tent. With base
    // 528, point y 420, half-width 360 and a strip 180 away, d is -108, f is 0.5 and the tent
    // stands at 474.
    const float f = 1.0f - event_div_single(distance, point.half_width);
    const double tent = base + f * d;
    // The tent replaces the target only where it pulls further in its own direction, so two points
    // applied in turn leave the stronger lift. Past half_width f turns negative and the tent
    // crosses the base; the clamp keeps such strips from moving the wrong way.
    if (d < 0 && target > tent) return tent > base ? base : tent;
    if (d > 0 && target < tent) return tent < base ? base : tent;
    return target;
}

namespace wood_cave_boss_cpp {

// The angle from a foot of the rope up to the pull point, from whole pixels
// (the floor line's, not the rope's).
double slant_angle(double tip_x, double tip_y, double foot_x, double base) {
    // For a tip at (1280, 420) and base 528, the left foot at 920 gives atan2(-108, 360), about
    // -16.7 degrees, and the right foot at 1640 gives about -163.3.
    return degrees_atan2(std::trunc(tip_y) - std::trunc(base), std::trunc(tip_x) - std::trunc(foot_x));
}

}  // namespace wood_cave_boss_cpp

// Seven pieces run from left to right: flat, up and down at p1, flat, up and down at p2, flat.
// Each starts where its neighbour's foot lies. The index plus 1 is the tag that
// place_wood_rope_pieces looks for, so the order must match the order of spawning.
RopeLayout lay_out_wood_rope(const PullPoint& p1, const PullPoint& p2, double base, double base2) {
    using namespace wood_cave_boss_cpp;
    auto slant = [&](const PullPoint& p, RopePiece& rising, RopePiece& falling) {
        const double foot = p.x - p.half_width;
        // Both halves share one length because the tip stands midway between the feet. It is
        // measured from the rope's own line base2, while the angle uses base: a tip at y 420 over
        // base2 560 with half-width 360 gives about 386.
        const double length = std::sqrt((p.y - base2) * (p.y - base2) + (p.x - foot) * (p.x - foot));
        rising = {foot, base2, false, 0, true, slant_angle(p.x, p.y, foot, base), length};
        // The falling piece is anchored at its right foot and points back to the tip, hence an
        // angle near 180 rather than a small positive one.
        falling = {p.x + p.half_width, base2, false, 0, true, slant_angle(p.x, p.y, p.half_width + p.x, base), length};
    };
    RopeLayout rope{};
    rope[0] = {0, base2, true, p1.x - p1.half_width, false, 0, 0};
    slant(p1, rope[1], rope[2]);
    const double middle_x = p1.half_width + p1.x;
    rope[3] = {middle_x, base2, true, p2.x - p2.half_width - middle_x, false, 0, 0};
    slant(p2, rope[4], rope[5]);
    rope[6] = {p2.half_width + p2.x, base2, true, kRopeEndWidth, false, 0, 0};
    return rope;
}

namespace wood_cave_boss_cpp {

using namespace story_steps;

// The fight's start values of the working keys, each inserted only when
// absent.
struct KeyStart {
    StoreKey key;
    double value;
};
// Both points start at y 528, level with kCaveFloorY, so the ground stays flat until something
// moves a point. kMultip is the easing rate per second for strips and rope alike.
constexpr KeyStart kPullKeys[] = {
    {kPullX1, 1280}, {kPullY1, 528}, {kPullW1, 360}, {kPullX2, 1040}, {kPullY2, 528}, {kPullW2, 360},
    {kCaveFloorY, 528},   {kCaveRopeY, 528}, {kSounding, 0}, {kShaking, 0},   {kMultip, 15},
};
constexpr double kCaveBossStage = 4;
constexpr double kFullHealth = 100;
// The pull sound: sound 29 slowed down on channel 47 (46 from 0).
constexpr double kPullSoundChannel = 47;
constexpr int kPullSoundChannelIndex = 46;
constexpr double kPullSoundSeconds = 0.12;
// The rope: its pieces stand on the floor line at first, as wide as the room.
constexpr double kRopeY = 528;
constexpr double kCaveRopeHeight = 64;
constexpr int kRopeFrame = 2;
constexpr int kPerPixel = 3;
// The grab: the actor parks at x 10 before it is put at the player; the
// grab links (talk points of lines 1216 and 1217) hang off it.
constexpr double kParkedX = 10;
constexpr double kGrabY = 528;
constexpr double kGrabLink = 1216;
constexpr double kGrabLinkLast = 1217;

// Any n other than 1 reads the second point.
PullPoint pull_point(Frames& frames, int n) {
    const Store w = working(frames);
    return n == 1 ? PullPoint{w.number(kPullX1), w.number(kPullY1), w.number(kPullW1)}
                  : PullPoint{w.number(kPullX2), w.number(kPullY2), w.number(kPullW2)};
}

// The request held in kSounding: 1 and 2 play at that pull point, 3 midway between them, 0 is
// silent, and -1 asks the room's tick to stop the channel and go back to 0.
int sounding(Frames& frames) { return double_to_int(working(frames).number(kSounding)); }

// Runs on entry while the story stage lies between 0 and 4. The save comes first, ahead of every
// change the fight makes; setting the stage to 4 then keeps later entries from starting it again.
void start_wood_cave_boss(Frames& frames) {
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    call_load_scene_scripts_2(frames, "mina_caveboss", "mina_caveboss2");
    call_start_cutscene(frames, 1);
    Sprite& player = player_controller(frames);
    player.set_position(2550, 448);
    // The controller keeps its own copy of the position, so it has to be brought in line with the
    // jump before the walk is set.
    set_value(player, kMotherX, player.get_x());
    set_value(player, kMotherY, player.get_y());
    walk_player_to(frames, 1280);
    progress(frames).set(kCaveStory, kCaveBossStage);
    Store w = working(frames);
    w.remove(kRumble);
    // Set and insert together leave the clock at 0 whether or not the key was there already. The
    // pull keys below are only inserted, so values already present survive.
    w.set(kIntro, 0);
    w.insert(kIntro, 0);
    for (const KeyStart& k : kPullKeys) w.insert(k.key, k.value);
    if (global(frames, kGlobalDifficulty) == 0) set_value(reference_object(frames), kReferenceHealth, kFullHealth);
}

// The intro's clock: pull point 1 jumps in at 105 and sweeps left from 400
// to 550 while the camera shakes.
void run_wood_cave_boss_intro(Frames& frames) {
    Store w = working(frames);
    // Read afresh at each use, because the jump to 400 below must count for the later checks in
    // the same tick.
    auto intro = [&] { return w.table().get_raw_number_cached(kIntro.slot, kIntro.text); };
    // The jump skips the clock from 105 straight to 400, so it happens once, and the shake, the
    // sound and the sweep all begin in that very tick. Y 420 lifts the ground 108 pixels above the
    // floor line.
    if (intro() >= 105 && intro() < 400) {
        w.set(kIntro, 400);
        w.set(kPullY1, 420);
        w.set(kPullX1, 2560);
    }
    const bool shaking = intro() >= 115 && intro() < 550;
    if (shaking) shake_camera(frames, 4);
    // Requested once rather than on each shaking tick, so that a later change of kSounding is not
    // overwritten while the shake lasts.
    if (once(frames, LevelMarker::kWoodPullSoundStart, shaking)) w.set(kSounding, 1);
    // 150 sixtieths are 2.5 seconds, so at 1200 pixels a second the point travels about 3000
    // pixels, from 2560 to about -440, past the room's left edge.
    if (intro() >= 400 && intro() < 550) w.subtract(kPullX1, 1200 * frame_delta);
}

void play_wood_pull_sound(Frames& frames) {
    const Store w = working(frames);
    const double x1 = std::trunc(w.number(kPullX1));
    const double x2 = std::trunc(w.number(kPullX2));
    const int request = sounding(frames);
    if (request != 1 && request != 2 && request != 3) return;
    // Request 3 places the sound at the mean of the two points: 1280 and 1040 give 1160.
    const double x = request == 3 ? static_cast<float>(x1 + x2) * 0.5f : (request == 2 ? x2 : x1);
    call_play_sound_on_channel(frames, 29, 0.45, x, -5, kPullSoundChannel);
}

void spawn_wood_rope_piece(Frames& frames) {
    // The counter is raised before it is used as the tag, so the pieces get 1 to 7 in spawn order,
    // provided it was set to 0 beforehand, as hand_over_to_pull_machine does.
    add_global(frames, kGlobalCounter, 1);
    Sprite& piece = spawn_at(frames, create_object_246, 0, kRopeY, kLayerCollisions);
    set_value(piece, kSolidBlockTag, global(frames, kGlobalCounter));
    piece.force_frame(kRopeFrame);
    piece.set_height(static_cast<float>(kCaveRopeHeight));
    piece.set_width(static_cast<float>(kRopeEndWidth));
    piece.set_collision_mode(kPerPixel);
    const double tag = value(piece, kSolidBlockTag);
    // Tags 3 and 6 are the falling halves, whose target angles lie near 180; starting there spares
    // them a swing through half a turn.
    if (tag == 3 || tag == 6) piece.set_angle(180);
}

void build_wood_pull_rope(Frames& frames) {
    each_instance(frames, kObstacleList, [](Sprite& block) {
        // The block is known only by its exact position, so moving it in the level would leave it
        // standing among the rope pieces.
        if (block.exact_x == 256 && block.exact_y == 528) block.destroy();
    });
    for (int i = 0; i < kRopePieces; ++i) spawn_wood_rope_piece(frames);
}

void hand_over_to_pull_machine(Frames& frames) {
    set_flag(frames, LevelFlag::kPullMachine, true);
    // Must come before the rope is built, since the pieces take their tags from this counter.
    set_global(frames, kGlobalCounter, 0);
    for (double x : {432.0, 2064.0}) {
        Sprite& wall = spawn_at(frames, create_object_246, x, 0, kLayerCollisions);
        // This tag has to stay outside 1 to 7, or place_wood_rope_pieces would move the walls as
        // rope.
        set_value(wall, kSolidBlockTag, kSolidBlockCaveWall);
        wall.set_height(720);
        wall.set_width(64);
    }
    build_wood_pull_rope(frames);
}

// ---------------------------------------------------------------------------
// The ground.

bool is_strip(const Sprite& tile) {
    return tile.is_animation("5") && (tile.get_frame() == 58 || tile.get_frame() == 59);
}

// Pull point n deforms the strips' targets; globals 7, 11, 0 and 3 carry
// n, its y, its depth and its half-width as the tick's scratch.
void apply_wood_pull_point(Frames& frames) {
    // The caller sets this global to 0 each tick, so the first call works on point 1 and the
    // second on point 2.
    add_global(frames, kGlobalScratch7, 1);
    const PullPoint point = pull_point(frames, double_to_int(global(frames, kGlobalScratch7)));
    const double base = working(frames).number(kCaveFloorY);
    set_global(frames, kGlobalScratch11, point.y);
    set_global(frames, kGlobalCounter, point.y - base);
    set_global(frames, kGlobalScratch3, point.half_width);
    each_selected(frames.list(kTileList), [&](Sprite& strip) {
        set_value(strip, kStripTargetY, pull_strip_target(value(strip, kStripTargetY), strip.exact_x, base, point));
    });
}

void ease_wood_ground_strips(Frames& frames) {
    apply_wood_pull_point(frames);
    apply_wood_pull_point(frames);
    ObjectList& strips = frames.list(kTileList);
    // A share of the remaining gap, not a fixed step: with kMultip 15 and a tick of 1/60 second it
    // is 0.25, so a strip at 528 with target 474 moves to 514.5.
    const double rate = frame_delta * working(frames).number(kMultip);
    each_selected(strips, [&](Sprite& s) { s.set_y(s.exact_y + (value(s, kStripTargetY) - s.exact_y) * rate); });
    if (double_to_int(working(frames).number(kShaking)) == 1) {
        // Random(11) yields 0 to 10, so the strip jitters by -5 to 5 pixels around its eased row;
        // the next tick's easing pulls it back.
        each_selected(strips, [](Sprite& s) { s.set_y(s.exact_y - 5 + random(11)); });
    }
}

void follow_actor_2(Frames& frames) {
    select_where(frames, kEffectsList, value_equals(kEffectsType, kScenePropEffect), [&] {
        select_where(frames, kDemoList, value_equals(kDemoId, 2), [&] {
            // Props and actors are paired by their order in the lists.
            each_selected_pair(frames.list(kEffectsList), frames.list(kDemoList),
                               [](Sprite& prop, Sprite& actor) { prop.set_position(actor.exact_x, actor.exact_y); });
        });
    });
}

void place_wood_rope_pieces(Frames& frames) {
    const Store w = working(frames);
    const RopeLayout rope =
        lay_out_wood_rope(pull_point(frames, 1), pull_point(frames, 2), w.number(kCaveFloorY), w.number(kCaveRopeY));
    // First pass: positions and flat widths apply at once, while angles and lengths of the slanted
    // pieces are only stored as targets for the easing pass below.
    for (int k = 1; k <= kRopePieces; ++k) {
        const RopePiece& layout = rope[static_cast<std::size_t>(k - 1)];
        each_instance(frames, kSolidBlockList, [&](Sprite& piece) {
            if (value(piece, kSolidBlockTag) != k) return;
            piece.set_position(layout.x, layout.y);
            if (layout.flat) set_width(piece, layout.width);
            if (layout.slanted) {
                set_value(piece, kRopeTargetAngle, layout.target_angle);
                set_value(piece, kRopeTargetWidth, layout.target_width);
            }
        });
        if (layout.slanted) set_global(frames, kGlobalCounter, layout.target_width);
    }
    const double rate = frame_delta * w.number(kMultip);
    each_instance(frames, kSolidBlockList, [&](Sprite& piece) {
        const double tag = value(piece, kSolidBlockTag);
        // Tags 1, 4 and 7 are the flat pieces, already final, and other tags are no rope at all.
        if (tag < 1 || tag > kRopePieces || tag == 1 || tag == 4 || tag == 7) return;
        const float angle = piece.get_angle();
        const auto target = static_cast<float>(value(piece, kRopeTargetAngle));
        // The step is a share of the angle still to go, so the turn slows as it nears the target.
        piece.set_angle(rotate_angle_toward(angle, target, angle_between(angle, target) * static_cast<float>(rate)));
        const double width = piece.get_scaled_width();
        set_width(piece, width + (value(piece, kRopeTargetWidth) - width) * rate);
    });
}

// ---------------------------------------------------------------------------
// The grab.

bool is_grab_link(const FrameObject& link) { return in_range(value(link, kTextLineId), kGrabLink, kGrabLinkLast); }

// The k-th boss, counting round the list; the list's first instance while
// it is empty.
const FrameObject& nth_boss(Frames& frames, int k) {
    const ObjectList& bosses = frames.list(kBossControllerList);
    return bosses.instance_count() > 0 ? *bosses.get_nth_selected(k) : *bosses.first_instance();
}

void hide_wood_flagged_mina(Frames& frames) {
    each_instance(frames, kMinaList, [](Sprite& mina) {
        // Made invisible through alpha, not destroyed, so the instance stays in its list.
        if (value(mina, kCompanionPlayed) == 1) mina.blend_color.a = 0;
    });
}

// With the standing actors 1 selected.
void place_wood_boss_grab(Frames& frames) {
    // Moving the actor to the player's x takes it off x 10, so it normally no longer matches on
    // the next tick and is not dragged along with the player.
    narrow(frames, kDemoList, [](const Sprite& a) { return a.exact_x == kParkedX; }, [&] {
        if (first_instance_where(frames, kTextList, value_equals(kTextLineId, kGrabLink)) == nullptr) return;
        const double x = player_x(frames);
        each_selected(frames.list(kDemoList), [&](Sprite& actor) { actor.set_position(x, kGrabY); });
        hide_wood_flagged_mina(frames);
    });
}

void face_the_boss(Frames& frames) {
    select_where(
        frames, kDemoList, [](const FrameObject& a) { return value(a, kDemoId) == 1 && value(a, kDemoSpeedX) == 0; },
        [&] {
            ObjectList& actors = frames.list(kDemoList);
            int k = 0;
            each_selected(actors, [&](Sprite& actor) {
                // The sign gives 1 with the boss to the right of the actor and -1 with it to the
                // left. Actor k looks at boss k.
                set_value(actor, kDemoDirection, sign_of(nth_boss(frames, k++).exact_x - actor.exact_x));
            });
            each_selected(actors, [](Sprite& actor) { set_value(actor, kDemoGravity, 0); });
            place_wood_boss_grab(frames);
        });
}

void hang_grab_links(Frames& frames) {
    select_where(frames, kTextList, is_grab_link, [&] {
        select_where(frames, kDemoList, value_equals(kDemoId, 1), [&] {
            const Sprite& view = reference_object(frames);
            each_selected_pair(frames.list(kTextList), frames.list(kDemoList), [&](Sprite& link, Sprite& actor) {
                // Links are placed relative to the view: an actor at x 1000 with the view at 600
                // puts the link at 304.
                set_value(link, kTextViewX, actor.exact_x - view.exact_x - 96);
                set_value(link, kTextViewY, actor.exact_y - view.exact_y - 160);
            });
        });
    });
}

void smoke_off_the_boss(Frames& frames) {
    // The timer is asked before the clock, so it keeps its rhythm outside the smoke's window too.
    if (!every(frames, LevelTimer::kWoodBossSmoke, 0.05)) return;
    const double clock = working(frames).number(kCutscene);
    if (clock < 172 || clock >= 500) return;
    const FrameObject& boss = *frames.list(kBossControllerList).first_instance();
    const int speed = 100 + random(150);
    const int dy = random(33);
    const int dx = random(193);
    // Dx spans 0 to 192, which spreads the puffs evenly up to 96 pixels either side of the boss;
    // dy raises them by up to 32.
    call_spawn_effects(frames, kSpritesLayerName, boss.exact_x - 96 + dx, boss.exact_y - dy,
                       "Animation,Smoke 2,#MoveDir,90,#MoveSpeed," + std::to_string(speed) + ",Back");
}

}  // namespace wood_cave_boss_cpp

void update_wood_cave_ground(Frames& frames) {
    using namespace wood_cave_boss_cpp;
    follow_actor_2(frames);
    select_where(frames, kTileList, is_strip, [&] {
        // Scratch and targets start anew every tick. Without the reset to the floor line, strips
        // would keep an old lift after the pull point has moved on.
        set_global(frames, kGlobalScratch7, 0);
        const double base = working(frames).number(kCaveFloorY);
        each_selected(frames.list(kTileList), [&](Sprite& strip) { set_value(strip, kStripTargetY, base); });
        ease_wood_ground_strips(frames);
    });
    if (first_instance_where(frames, kSolidBlockList, [](const Sprite& b) { return value(b, kSolidBlockTag) > 0; }) !=
        nullptr) {
        Store w = working(frames);
        // The rope's line follows the floor 32 pixels lower and must be set before the layout
        // reads it; for a floor at 528 it is 560.
        w.set(kCaveRopeY, w.number(kCaveFloorY) + 32);
        place_wood_rope_pieces(frames);
    }
}

void run_wood_cave_boss_grab(Frames& frames) {
    using namespace wood_cave_boss_cpp;
    // Goes first, so that the links hang from the actor's new place in the same tick.
    face_the_boss(frames);
    hang_grab_links(frames);
    smoke_off_the_boss(frames);
    if (working(frames).has(kHouseReturn)) {
        each_instance(frames, kEffectsList, [](Sprite& e) {
            if (value(e, kEffectsType) == kScenePropEffect) e.destroy();
        });
    }
}

void run_wood_cave_boss_room(Frames& frames) {
    using namespace wood_cave_boss_cpp;
    Store w = working(frames);
    const double stage = progress(frames).number(kCaveStory);
    // Stage 0 means the cave story has not got far enough, and 4 that the fight was already
    // started.
    if (room_entry(frames) && stage > 0 && stage < kCaveBossStage) start_wood_cave_boss(frames);
    if (w.has(kIntro) && global(frames, kGlobalRoomStarted) == 1 && !game_paused(frames)) {
        w.add(kIntro, sixtieths());
        set_value(player_sprite(frames), kRobinOffY, 6);
        run_wood_cave_boss_intro(frames);
    }
    // The timer comes first in the condition, so it runs on through pauses and silence.
    if (every(frames, LevelTimer::kWoodPullSound, kPullSoundSeconds) && !game_paused(frames) && sounding(frames) >= 1) {
        play_wood_pull_sound(frames);
    }
    // Resetting to 0 makes the stop a single act instead of one repeated each tick.
    if (sounding(frames) == -1) {
        AudioManager::pause_channel(kPullSoundChannelIndex);
        w.set(kSounding, 0);
    }
    if (w.has(kPrutt)) hand_over_to_pull_machine(frames);
    // Follows the intro and the hand-over, so moved pull points and freshly spawned rope pieces
    // take effect in the same tick.
    if (!game_paused(frames)) update_wood_cave_ground(frames);
    if (w.has(kBlubber)) run_wood_cave_boss_grab(frames);
}
