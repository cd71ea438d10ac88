// Room 5 of area "blocky": the first boss arena. The first entry saves a
// checkpoint and builds the floor of 24 pillars (a swaying base, a top and
// a solid block each) between two ramps; every tick the tops that the
// fight presses follow a V-shaped dip, the blocks and bases follow their
// tops, the ramps stretch toward the dip and the player is lifted out of
// any block it sinks into.
#include <cmath>
#include <limits>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"

namespace blocky_arena_cpp {

using namespace room_tests;
using namespace story_steps;

// The foe's body that lies in the arena on later visits.
constexpr double kBodyAboveBottom = 136;
constexpr int kBodyFrame = 9;
constexpr float kBodyAngle = -22;
constexpr Color kGrey{127, 127, 127, 255};

// The drop into the pit below the arena's west end.
constexpr double kPitTop = 1260;
// Both limits have to hold: the player must be below y 1260 and west of x 288 to be moved down by
// 360.
constexpr double kPitWestOf = 288;
constexpr double kPitDrop = 360;

constexpr int kEngineSound = 33;
constexpr double kEngineDb = 4;

// The floor: 24 columns from x 264, 32 pixels apart.
constexpr int kColumns = 24;
// The last column stands at 264 + 23 * 32 = 1000. Its block is placed at 992 and is 32 wide, which
// ends the floor at 1024, the right ramp's x.
constexpr double kFirstColumnX = 264;
constexpr double kColumnWidth = 32;
constexpr double kBaseY = 800;
constexpr int kBaseFrame = 8;
constexpr int kSwayPhases = 360;
constexpr double kTopY = 634;
// The tops start at slightly different heights around the flat 640, so the floor looks uneven
// until the fight moves them.
constexpr int kTopJitter = 13;
constexpr double kFlatY = 640;
constexpr int kEvenTopFrame = 6;
constexpr int kOddTopFrame = 5;
constexpr double kBlockDx = -8;
constexpr double kBlockY = 640;
constexpr int kBlockWidth = 32;
constexpr int kBlockHeight = 176;
// Applied once a top moves: a top at the flat 640 then holds its block at 648.
constexpr double kBlockBelowTop = 8;
constexpr double kLeftRampX = 264;
constexpr double kLeftRampY = 640;
constexpr double kRightRampX = 1024;
constexpr double kRightRampY = 656;
constexpr int kRampCollisionMode = 3;

// The dip: the targets form a V, flat at x 128 and x 1024 and at the
// dip's depth at its x.
constexpr double kDipLeft = 128;
constexpr double kDipRight = 1024;
// The share of the remaining way covered per unit of frame_delta. At 1/60 a top moves a sixth of
// the way; a fast top then takes a second step of a quarter of what is left, 37.5 percent in all.
constexpr double kEase = 10;
constexpr double kFastEase = 15;
// The phase advances by 200 degrees per second, so a full sway takes 1.8 seconds and tilts the
// base up to 20 degrees to each side.
constexpr double kSwayDegreesPerSecond = 200;
constexpr double kSwayDegrees = 20;
// Blocks below this y are not the floor's.
constexpr double kStandingBlockBelow = 32;
constexpr int kLiftPasses = 257;
// While the scene's clock is in this range the left ramp stands higher.
constexpr double kRaisedRampFrom = 1280;
constexpr double kRaisedRampUntil = 1700;
// This is 60 pixels above the left ramp's usual height of 640.
constexpr double kRaisedRampY = 580;
constexpr double kRightRampAimBelow = 16;

bool is_top(const FrameObject& o) { return is_object162_kind(o, kObject162KindPillar); }
// Ramps carry special owner values at or below the left ramp's, while a pillar's block carries its
// pillar's id. Ids must therefore stay above that value, or a floor block would be stretched and
// turned as a ramp.
bool is_ramp(const FrameObject& o) { return value(o, kSolidBlockOwner) <= kSolidBlockLeftRamp; }

// The body has a kind of its own among the object 162 props, so the loops for tops and bases pass
// over it.
void place_foe_body(Frames& frames) {
    Sprite& body = spawn_at(frames, create_object_162, double_to_int(global(frames, kGlobalViewWidth) * 0.5),
                            frames.frame_height - kBodyAboveBottom, kLayerSprites);
    body.force_frame(kBodyFrame);
    tint_with(body, kGrey);
    set_value(body, kObject162Kind, kObject162KindFoeBody);
    body.set_angle(kBodyAngle);
    body.move_to_back();
}

void drop_into_pit(Frames& frames) {
    Store w = working(frames);
    Sprite& player = player_controller(frames);
    // The request is used up only when the player is inside the pit's limits; until then it stays
    // in the working store.
    if (!w.has(kPoundWithAttack) || player.get_y() <= kPitTop || player.get_x() >= kPitWestOf) return;
    w.remove(kPoundWithAttack);
    player.set_y(player.get_y() + kPitDrop);
    // The player's stored y has to change together with the sprite's, or the two would disagree
    // about where the player is.
    set_value(player, kMotherY, player.get_y());
}

void start_arena_engine_sound(Frames& frames) {
    // Limited to the entry tick, and skipped if the channel is already playing so that a running
    // sound isn't restarted.
    if (!room_entry(frames) || AudioManager::is_channel_playing(kEngineChannel)) return;
    AudioManager::play_sample(kEngineSound, kEngineChannel, 1);
    AudioManager::set_channel_volume(kEngineChannel, effect_volume_db(frames, kEngineDb));
    AudioManager::resume_channel(kEngineChannel);
}

// Builds one column and moves two shared globals on for the next: kGlobalScratch3 is the x offset
// and kGlobalCounter alternates between 0 and 1. From zero, the first call builds an even column
// at 264 and the second an odd one at 296.
void build_pillar_column(Frames& frames) {
    add_global(frames, kGlobalIdCounter, 1);
    // Read after the increment and given to base, top and block alike; this shared id is how a
    // moving top later finds its own block.
    const double id = global(frames, kGlobalIdCounter);
    const double x = kFirstColumnX + global(frames, kGlobalScratch3);
    const bool even = global(frames, kGlobalCounter) == 0.0;
    Sprite& base = spawn_at(frames, create_object_162, x, kBaseY, kLayerSprites);
    set_value(base, kObject162Kind, kObject162KindPillarBase);
    set_value(base, kObject162Id, id);
    set_value(base, kObject162Setup, 1);
    // A random starting phase keeps the bases from swaying in step.
    set_value(base, kObject162BaseSwayPhase, random(kSwayPhases));
    base.force_frame(kBaseFrame);
    Sprite& top = spawn_at(frames, create_object_162, x, kTopY + random(kTopJitter), kLayerFront);
    set_value(top, kObject162Kind, kObject162KindPillar);
    set_value(top, kObject162Id, id);
    set_value(top, kObject162Setup, 1);
    set_value(top, kObject162PillarTargetY, kFlatY);
    top.force_frame(even ? kEvenTopFrame : kOddTopFrame);
    // Even tops go behind, so the odd ones overlap their neighbours on both sides.
    if (even) top.move_to_back();
    Sprite& block = spawn_at(frames, create_object_246, x + kBlockDx, kBlockY, kLayerFront);
    set_value(block, kSolidBlockOwner, id);
    block.set_width(kBlockWidth);
    block.set_height(kBlockHeight);
    add_global(frames, kGlobalScratch3, kColumnWidth);
    set_global(frames, kGlobalCounter, 1 - global(frames, kGlobalCounter));
}

void place_ramp(Frames& frames, double x, double y, double owner) {
    Sprite& ramp = spawn_at(frames, create_object_246, x, y, kLayerCollisions);
    set_value(ramp, kSolidBlockOwner, owner);
    ramp.set_collision_mode(kRampCollisionMode);
}

// The tiles are brought to the front after the columns are built, so that pillars spawned later
// don't end up over them.
void build_arena_pillars(Frames& frames) {
    for (int i = 0; i < kColumns; ++i) build_pillar_column(frames);
    each_instance(frames, kTileList, [](Sprite& tile) { tile.move_to_front(); });
    place_ramp(frames, kLeftRampX, kLeftRampY, kSolidBlockLeftRamp);
    place_ramp(frames, kRightRampX, kRightRampY, kSolidBlockRightRamp);
}

// Runs on the first entry only: inserting kBoss1 is what makes later ticks and visits skip it. A
// second call would add another 24 columns and two more ramps.
void build_arena(Frames& frames) {
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    Store p = progress(frames);
    p.insert(kBoss1, 0);
    p.insert(kBoss11, 1);
    p.insert(kBoss11Flag, 1);
    p.set(kObjective, -1);
    // Both globals have to be zero before build_arena_pillars, which takes them as the even or odd
    // mark and the x offset of the first column.
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, 0);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    // Must be worked out before the pillars raise the id counter. With the counter at 10 this
    // stores 11, and the columns get the ids 11 to 34.
    working(frames).insert(kFirstPillar, global(frames, kGlobalIdCounter) + 1);
    Sprite& view = camera(frames);
    // Equal top and bottom limits hold the camera at a single height.
    set_value(view, kScrollTop, global(frames, kGlobalViewHeight) * 0.5);
    set_value(view, kScrollBottom, global(frames, kGlobalViewHeight) * 0.5);
    view.set_position(640, view.get_y() + 48);
    take_control(frames);
    call_set_music_channels(frames, 0, kEngineChannel, 0, 0);
    call_update_music(frames, 0, 1, 0.5, 0);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    build_arena_pillars(frames);
}

// The V's target for a pressed top at x: a dip on one of the V's ends
// divides by zero and gives no number, which moves no top.
double dip_target(Frames& frames, double x) {
    const Sprite& reference = reference_object(frames);
    // The fight's scene timers serve as the dip's position here: timer 3 is its x and timer 2 its
    // y.
    const double dip_x = value(reference, kReferenceSceneTimer3);
    const double depth = value(reference, kReferenceSceneTimer2) - kFlatY;
    // With the dip at x 528 and y 740 the depth is 100. A top at 328 is halfway from 128 to the
    // dip and gets 690; one at 776 is halfway on the other side and gets 690 too. A top exactly at
    // the dip takes the right branch and gets the full depth.
    if (x < dip_x) return kFlatY + depth * event_div_single(x - kDipLeft, dip_x - kDipLeft);
    return kFlatY + depth * event_div(kDipRight - x, kDipRight - dip_x);
}

// Moves the top by a share of its remaining distance, so it slows down as it nears the target. A
// target that is no number is skipped here; once written into y it would spoil every later step as
// well.
void ease_top(Sprite& top, double rate) {
    const double y = top.get_y() + (value(top, kObject162PillarTargetY) - top.get_y()) * frame_delta * rate;
    if (std::isfinite(y)) top.set_y(y);
}

// Expects the object 162 selection to be narrowed to moving tops. Targets are set first, then the
// tops are eased toward them, and the blocks come last so that they take the height reached in
// this tick.
void update_pressed_pillar_tops(Frames& frames) {
    ObjectList& props = frames.list(kObject162List);
    each_selected(props, [&](Sprite& top) {
        // A moving top that doesn't follow the dip keeps its last target, which is the flat 640
        // from the build unless something else has set it.
        if (value(top, kObject162PillarFollowsBulge) == 1.0) {
            set_value(top, kObject162PillarTargetY, dip_target(frames, top.get_x()));
        }
    });
    // Only the easing stops during a pause; targets and blocks are still brought up to date.
    if (!game_paused(frames)) {
        each_selected(props, [](Sprite& top) { ease_top(top, kEase); });
        each_selected(props, [](Sprite& top) {
            if (value(top, kObject162PillarFast) == 1.0) ease_top(top, kFastEase);
        });
    }
    // The bases are placed with every prop selected, so the tops are
    // walked from a list of their own.
    std::vector<Sprite*> tops;
    each_selected(props, [&](Sprite& top) { tops.push_back(&top); });
    for (Sprite* pressed : tops) {
        const Sprite& top = *pressed;
        // The pillar's id and height are left in these globals for the routine called below, which
        // is given no parameters, so both must be set before that call.
        set_global(frames, kGlobalCounter, value(top, kObject162Id));
        set_global(frames, kGlobalScratch3, top.get_y());
        each_instance(frames, kSolidBlockList, [&](Sprite& block) {
            if (value(block, kSolidBlockOwner) == value(top, kObject162Id)) block.set_y(top.get_y() + kBlockBelowTop);
        });
        frames.params.count = 0;
        call_story_blocky_routine_all_object162(frames);
    }
}

// Turns each base by the sine of its own phase: at phase 90 it leans the full 20 degrees, at 180
// it stands straight.
void sway_pillar_bases(Frames& frames) {
    each_instance(frames, kObject162List, [](Sprite& base) {
        if (!is_object162_kind(base, kObject162KindPillarBase)) return;
        add_value(base, kObject162BaseSwayPhase, frame_delta * kSwayDegreesPerSecond);
        base.set_angle(static_cast<float>(kSwayDegrees * sin_degrees(value(base, kObject162BaseSwayPhase))));
    });
    // Keeps the phase below 360 without a jump in the angle: 361 becomes 1. One subtraction is
    // enough as long as a tick adds less than a full turn.
    each_instance(frames, kObject162List, [](Sprite& base) {
        if (is_object162_kind(base, kObject162KindPillarBase) && value(base, kObject162BaseSwayPhase) >= 360) {
            add_value(base, kObject162BaseSwayPhase, -360);
        }
    });
}

bool overlaps_a_block(Frames& frames, const FrameObject& player) {
    return overlaps_any_instance(frames, kSolidBlockList, player);
}

// Up a pixel at a time until clear of every block, at most 257 pixels.
void lift_player_out_of_blocks(Frames& frames) {
    // The sprite moves before it is tested, so a call raises the player by at least one pixel. The
    // stored y is written only when a clear place is found.
    Sprite& player = player_controller(frames);
    for (int pass = 0; pass < kLiftPasses; ++pass) {
        player.set_y(player.get_y() - 1);
        if (!overlaps_a_block(frames, player)) {
            set_value(player, kMotherY, player.get_y());
            return;
        }
    }
}

void keep_player_on_blocks(Frames& frames) {
    // At least one pillar block must still be in place, not just a ramp, or the player isn't
    // lifted at all. The overlap test further down does count ramps.
    const bool standing = first_instance_where(frames, kSolidBlockList, [](const Sprite& b) {
                              return value(b, kSolidBlockOwner) > kSolidBlockLeftRamp &&
                                     b.get_y() > kStandingBlockBelow;
                          }) != nullptr;
    if (!standing) return;
    Sprite& player = player_controller(frames);
    const Sprite* block = first_instance_where(frames, kSolidBlockList,
                                               [&](const Sprite& b) { return player.overlaps(b); });
    if (block == nullptr) return;
    // A negative speed is set to zero first, so the next test holds as well and the lift follows
    // in the same tick.
    if (value(player, kMotherSpeed2) < 0) {
        set_value(player, kMotherSpeed2, 0);
        set_value(player, kMotherY, block->get_box_edge(1) - 1);
    }
    if (value(player, kMotherSpeed2) >= 0) lift_player_out_of_blocks(frames);
}

template <typename Fn>
void each_ramp(Frames& frames, Fn&& fn) {
    each_instance(frames, kSolidBlockList, [&](Sprite& b) {
        if (is_ramp(b)) fn(b);
    });
}

// Both ramps aim at the top nearest the dip, the right one a little lower;
// with that top not pressed neither ramp has a width.
void set_ramp_target(Frames& frames, const Sprite& top) {
    // The caller has already given both ramps the top's own y; only the right one is changed here.
    // For a top at 690 the left ramp aims at 690 and the right at 706.
    each_ramp(frames, [&](Sprite& ramp) {
        if (value(ramp, kSolidBlockOwner) == kSolidBlockRightRamp) {
            set_value(ramp, kSolidBlockRampTargetY, top.get_y() + kRightRampAimBelow);
        }
    });
    // Has to come after the widths are set from the dip, because it overrides them.
    if (value(top, kObject162PillarFollowsBulge) == 0.0) each_ramp(frames, [](Sprite& ramp) { ramp.set_width(0); });
}

// The order matters: widths and heights first, then the nearest top and the targets, and the
// angles last, since they depend on the final height and target.
void update_arena_ramps(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    const double dip_x = value(reference, kReferenceSceneTimer3);
    const double dip_y = value(reference, kReferenceSceneTimer2);
    each_ramp(frames, [&](Sprite& ramp) {
        if (value(ramp, kSolidBlockOwner) == kSolidBlockLeftRamp) {
            // With the dip at x 528 the left ramp, standing at 264, becomes 264 wide and the right
            // one, at 1024, becomes 496 wide, so both reach the dip.
            ramp.set_width(static_cast<float>(dip_x - ramp.get_x()));
            // Set back every tick, so the left ramp returns to 640 by itself once the clock leaves
            // the range.
            ramp.set_y(kLeftRampY);
            const double clock = value(reference, kReferenceSceneClock);
            if (clock >= kRaisedRampFrom && clock < kRaisedRampUntil) ramp.set_y(kRaisedRampY);
        }
        if (value(ramp, kSolidBlockOwner) == kSolidBlockRightRamp) {
            ramp.set_width(static_cast<float>(ramp.get_x() - dip_x));
        }
    });
    // Squared distances are enough for a comparison. On a tie the first top found stays, and with
    // no top at all the ramps keep their earlier targets.
    const Sprite* nearest = nullptr;
    double nearest_distance = std::numeric_limits<double>::infinity();
    each_instance(frames, kObject162List, [&](const Sprite& top) {
        if (!is_top(top)) return;
        const double dx = top.get_x() - dip_x;
        const double dy = top.get_y() - dip_y;
        if (dx * dx + dy * dy < nearest_distance) {
            nearest_distance = dx * dx + dy * dy;
            nearest = &top;
        }
    });
    if (nearest != nullptr) {
        each_ramp(frames, [&](Sprite& ramp) { set_value(ramp, kSolidBlockRampTargetY, nearest->get_y()); });
        set_ramp_target(frames, *nearest);
    }
    each_ramp(frames, [&](Sprite& ramp) {
        // For the left ramp at y 640 with target 690 and the dip at x 528, the rise is 50 over a
        // run of 264, about 10.7 degrees. The right ramp's run is negative, -496, which turns it
        // back toward the dip.
        const double rise = double_to_int(value(ramp, kSolidBlockRampTargetY)) - ramp.get_y();
        const double run = double_to_int(dip_x) - ramp.get_x();
        ramp.set_angle(static_cast<float>(degrees_atan2(rise, run)));
    });
}

// Blocks move before the player is checked, so the player is lifted out of where they are now. The
// ramps come last and meet the player's check on the next tick.
void update_arena_pillars(Frames& frames) {
    narrow(frames, kObject162List,
           [](const Sprite& o) { return is_top(o) && value(o, kObject162PillarMoving) == 1.0; },
           [&] { update_pressed_pillar_tops(frames); });
    const bool bases = first_instance_where(frames, kObject162List, [](const Sprite& o) {
                           return is_object162_kind(o, kObject162KindPillarBase);
                       }) != nullptr;
    if (!game_paused(frames) && bases) sway_pillar_bases(frames);
    keep_player_on_blocks(frames);
    const bool ramps = first_instance_where(frames, kSolidBlockList, is_ramp) != nullptr;
    if (ramps) update_arena_ramps(frames);
}

void run_arena(Frames& frames) {
    // Taken before build_arena inserts kBoss1, so the whole tick agrees on whether this is the
    // first visit. The first visit builds the floor; later ones only lay down the foe's body on
    // entry.
    const bool entered_before = progress(frames).has(kBoss1);
    if (room_entry(frames) && entered_before) place_foe_body(frames);
    drop_into_pit(frames);
    if (!entered_before && working(frames).number(kBaseFxVolume) > 0) start_arena_engine_sound(frames);
    if (!entered_before) build_arena(frames);
    update_arena_pillars(frames);
}

}  // namespace blocky_arena_cpp

void run_blocky_boss_arena(Frames& frames) { blocky_arena_cpp::run_arena(frames); }
