// The first form's death (phase 9): on its first tick the player is frozen
// inside the arena, the hurting objects go and the arena's blocks are
// rebuilt; the body spits goop while the form rattles through three poses,
// its goop sac swells and throbs, the limbs sag, and at 840 the form bursts:
// its parts come loose and fall, and the second form is asked for.

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/events/stronghold_final/stronghold_final.h"
#include "runtime/tick.h"

namespace beast_first_form_death_cpp {

constexpr const char* kDeathFlash =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,200,#SubOpacity,200,Filter,255,Back";
constexpr const char* kBurstFlash =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,60,#Opacity,60,#SubOpacity,50,Back";
constexpr const char* kBurstSplash = "AnimFrame,12,#Opacity,120,#SubOpacity,500";

// The timeline ("me-behave2"): each window jumps the clock to its end and
// asks for its pose, the later two after the rest pose.
struct TimelineJump {
    double from, below, jump_to, pose;
    bool rest_first;
};
constexpr TimelineJump kTimeline[] = {
    {100, 200, 220, kBeastPoseBodySlam, false},
    {300, 400, 400, kBeastPoseRattle, true},
    {500, 600, 600, kBeastPoseShove, true},
};
constexpr double kSwellFrom = 600;
constexpr double kSagFrom = 640;
constexpr double kBurstAt = 840;
// The sac's throb: its angle turns 4000 degrees a second and its reach
// grows 8 pixels a second.
constexpr double kThrobTurn = 4000;
constexpr double kThrobReach = 8;
// A pose whose clock is in this window then holds at kPoseHeldAt.
constexpr double kPoseHoldFrom = 25;
constexpr double kPoseHoldBelow = 100;
constexpr double kPoseHeldAt = 50;
constexpr double kBurstSlowMotion = 80;

// The player is kept between these x.
constexpr double kArenaLeft = 1504;
constexpr double kArenaRight = 1952;

double clock(Frames& frames) { return working(frames).number(kMeBehave2); }

// ---------------------------------------------------------------------------
// The first tick.

constexpr double kWallHeight = 752;
constexpr double kWallLeftOfViewEdge = 64;
struct NewBlock {
    double x, y, tag, width, height;
    bool works_in_place;  // its work position set to where it stands
};
constexpr NewBlock kNewBlocks[] = {
    {1472, 576, kSolidBlockBeastLedge, 512, 128, false},
    {1216, 752, kSolidBlockPoundFloor, 1280, 64, true},
};

void rebuild_beast_arena_blocks(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const double wall_x = view_width(frames) + view.get_x() - kWallLeftOfViewEdge;
    each_instance(frames, kSolidBlockList, [&](Sprite& wall) {
        if (value(wall, kSolidBlockTag) != kSolidBlockPoundFloor) return;
        if (value(wall, kSolidBlockFightMark) != kSolidBlockBeastFight) return;
        set_value(wall, kSolidBlockWorkX, wall_x);
        set_value(wall, kSolidBlockWorkY, view.get_y());
        set_height(wall, kWallHeight);
    });
    for (const NewBlock& b : kNewBlocks) {
        Sprite& block = spawn_at(frames, create_object_246, b.x, b.y, kLayerCollisions);
        set_value(block, kSolidBlockTag, b.tag);
        set_width(block, b.width);
        set_height(block, b.height);
        if (!b.works_in_place) continue;
        set_value(block, kSolidBlockWorkX, block.get_x());
        set_value(block, kSolidBlockWorkY, block.get_y());
    }
}

void start_first_form_death(Frames& frames) {
    rebuild_beast_arena_blocks(frames);
    take_control(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherAniLock, 0);
    set_value(player, kMotherDirection, 1);
    if (value(player, kMotherX) < kArenaLeft) put_player_at(frames, kArenaLeft);
    if (value(player, kMotherX) >= kArenaRight) put_player_at(frames, kArenaRight);
    each_instance_where(frames, kNpcList, value_equals(kNpcType, kStrongholdWalkerNpc), [](Sprite& walker) {
        set_value(walker, kNpcDrop, 0);
        set_value(walker, kNpcHealth, 0);
        set_value(walker, kNpcDeathPause, 0);
    });
    destroy_where(frames, kNpcList, value_equals(kNpcType, kBeastBodyTarget));
    for (double type : {kBeastSpikeEffect, kSwayingBombEffect, kHatchBombEffect}) {
        destroy_where(frames, kEffectsList, value_equals(kEffectsType, type));
    }
}

// ---------------------------------------------------------------------------
// The goop: each drop at a random place above the body, its y drawn first.

// Where a drop of goop starts above the body, its y drawn first.
struct GoopSpot {
    double x, y;
};
GoopSpot body_goop_spot(double x, double y) {
    const double at_y = y - random(300);
    const double at_x = x - 175 + random(350);
    return {at_x, at_y};
}

Sprite& spawn_body_goop(Frames& frames, double x, double y) {
    const GoopSpot at = body_goop_spot(x, y);
    return spawn_at(frames, create_Effects, at.x, at.y, kLayerFront);
}

void spray_fine_goop(Frames& frames, double x, double y) {
    Sprite& goop = spawn_body_goop(frames, x, y);
    goop.set_animation("Default2");
    goop.force_frame(63);
    set_value(goop, kEffectsMoveDir, random(800) - 400);
    set_value(goop, kEffectsMoveSpeed, -3500);
    set_value(goop, kEffectsResize, -50);
    set_value(goop, kEffectsAngle, random(4000) - 2000);
    set_value(goop, kEffectsGravity, -random(850) - 400);
}

void throw_goop_blob(Frames& frames, double x, double y) {
    const GoopSpot at = body_goop_spot(x, y);
    fling_beast_goop(
        frames, at.x, at.y, kLayerFront, -1500, 600, [] { return random(800) - 400; },
        [] { return -random(650) - 400; });
}

// A frequency ratio of (spread draw + least) / 100, worked in single
// precision.
double blast_ratio(int spread, int least) { return static_cast<float>(random(spread) + least) / 100.0f; }

void burst_goop_blast(Frames& frames, double x, double y) {
    Sprite& blast = spawn_body_goop(frames, x, y);
    blast.set_animation("Goop Blast");
    blast.set_angle(random(90) - 45);
    set_width(blast, blast.get_scaled_width() * 1.5);
    set_height(blast, blast.get_scaled_height() * 1.5);
    set_value(blast, kEffectsAnimDestroy, 1);
    call_play_sound_on_channel_all_object69(frames, 28, blast_ratio(20, 50), 0, -4, 48);
    call_play_sound_on_channel_all_object69(frames, 55, blast_ratio(20, 70), 0, -8, 49);
}

// On the body part selected.
void spray_beast_goop(Frames& frames) {
    const Sprite& body = first_selected_of(frames, kPartList);
    const double x = body.get_x();
    const double y = body.get_y();
    if (every(frames, LevelTimer::kBeastDeathGoopSpray, 0.05)) spray_fine_goop(frames, x, y);
    if (every(frames, LevelTimer::kBeastDeathGoopBlobs, 0.15)) throw_goop_blob(frames, x, y);
    if (every(frames, LevelTimer::kBeastDeathGoopBlasts, 0.2)) burst_goop_blast(frames, x, y);
}

// ---------------------------------------------------------------------------
// From 640: the limbs bend, the body and the hand sink ever faster.

void sag_first_form_parts(Frames& frames) {
    const double dt = frame_delta;
    const double sink = clock(frames) * dt;
    select_each_where(
        frames, kPartList,
        [](const FrameObject& p) {
            const double id = value(p, kRigPartNumber);
            return id != kBeastGoopSac && id != kBeastHandLinkAnchorPart && value(p, kRigPartClass) != kBeastClassLimb;
        },
        [dt](Sprite& p) { add_value(p, kRigAngleOffsetL, -6 * dt); });
    select_each_where(frames, kPartList, value_equals(kRigPartClass, kBeastClassLimb),
                      [dt](Sprite& p) { add_value(p, kRigAngleOffsetL, 8 * dt); });
    select_each_where(frames, kPartList, value_equals(kRigPartNumber, kBeastBodyPart),
                      [sink](Sprite& p) { add_value(p, kRigGoalY, sink * 0.1); });
    select_each_where(frames, kPartList, value_equals(kRigPartNumber, kBeastHandPart),
                      [sink](Sprite& p) { add_value(p, kRigGoalY, sink * 0.15); });
}

// The burst: every part but the sac flung loose at a random speed across
// and down; the sac drops where it is, and the second form grows from
// just beside it.
void scatter_first_form_parts(Frames& frames) {
    const auto not_sac = [](const FrameObject& p) { return value(p, kRigPartNumber) != kBeastGoopSac; };
    select_each_where(frames, kPartList, not_sac, [](Sprite& p) { set_value(p, kRigOffsetX, random(400) - 200); });
    select_each_where(frames, kPartList, not_sac, [](Sprite& p) { set_value(p, kRigGoalY, random(100)); });
    select_where(frames, kPartList, value_equals(kRigPartNumber, kBeastGoopSac), [&] {
        ObjectList& sacs = frames.list(kPartList);
        each_selected(sacs, [](Sprite& sac) {
            sac.move_to_front();
            sac.force_frame(1);
            swell_beast_part(sac, 0, 0);
        });
        const Store w = working(frames);
        const Sprite& sac = first_selected_of(frames, kPartList);
        w.set(kMeMove2, sac.get_x() - 60);
        w.set(kMeMove3, sac.get_y() + 60);
        call_spawn_effects_all_object69(frames, kCollisionsLayerName, w.number(kMeMove2), w.number(kMeMove3),
                                        kBurstSplash);
    });
}

void burst_first_form(Frames& frames) {
    const Store w = working(frames);
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, kHudLayerName, view.get_x(), view.get_y(), kBurstFlash);
    w.insert(kBrainSlug, 0);
    w.set(kMeBehave1, kBeastReassembly);
    w.set(kMeBehave2, 0);
    set_global(frames, kGlobalSlowMotion, kBurstSlowMotion);
    call_play_sound(frames, 23, 0.6, 0, -4);
    call_play_sound(frames, 54, 0.55, 0, -8);
    call_play_sound(frames, 112, 0.7, 0, -4);
    call_play_sound(frames, 112, 0.5, 0, -4);
    each_instance(frames, kPartList, [](Sprite& part) {
        set_value(part, kRigInPlay, 0);
        set_value(part, kRigOffsetY, 0);
        set_value(part, kRigOffsetX, 0);
        set_value(part, kRigGoalY, 0);
    });
    scatter_first_form_parts(frames);
}

// From 600: the sac throbs wider and wider, the pose in its window holds.
void pulse_first_form_remains(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kWormAnimAdd) >= kPoseHoldFrom && w.number(kWormAnimAdd) < kPoseHoldBelow) {
        w.set(kWormAnimAdd, kPoseHeldAt);
    }
    const double swell = w.number(kMeMove1) * kThrobReach * sin_degrees(w.number(kMeMove2));
    select_each_where(frames, kPartList, value_equals(kRigPartNumber, kBeastGoopSac),
                      [swell](Sprite& sac) { swell_beast_part(sac, swell, swell); });
    if (clock(frames) >= kSagFrom) sag_first_form_parts(frames);
    if (clock(frames) >= kBurstAt) burst_first_form(frames);
}

}  // namespace beast_first_form_death_cpp

void run_first_form_death(Frames& frames) {
    using namespace beast_first_form_death_cpp;
    const Store w = working(frames);
    if (clock(frames) == 0) {
        const Sprite& view = reference_object(frames);
        call_spawn_effects(frames, kHudLayerName, view.get_x(), view.get_y(), kDeathFlash);
        each_instance(frames, kPartList, [](Sprite& part) {
            set_value(part, kRigEasingRate, 0);
            set_value(part, kRigTurningRate, 0);
        });
        start_first_form_death(frames);
    }
    w.add(kMeBehave2, sixtieths());
    for (const TimelineJump& jump : kTimeline) {
        if (clock(frames) < jump.from || clock(frames) >= jump.below) continue;
        w.set(kMeBehave2, jump.jump_to);
        if (jump.rest_first) call_concernb_anim_sine(frames);
        w.set(kWormAnim, jump.pose);
    }
    select_where(frames, kPartList, value_equals(kRigPartNumber, kBeastBodyPart), [&] { spray_beast_goop(frames); });
    if (clock(frames) >= kSwellFrom) {
        w.add(kMeMove1, frame_delta);
        w.add(kMeMove2, frame_delta * kThrobTurn);
        pulse_first_form_remains(frames);
    }
}
