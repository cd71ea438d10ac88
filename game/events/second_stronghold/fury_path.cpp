// The fury's per-tick steps after its watch: the curve a move sends it
// along, the end of its death, its texts kept above it and the burst of the
// breach its punch makes in the glass.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace fury_path_cpp {

// The death: the bodies hold this frame; the store clears once the count
// passes the end.
constexpr int kDeathHoldFrame = 10;
constexpr double kDeathEnd = 100;

// The breach: the slow motion of its burst and its twelve shards, thrown
// to each side in turn.
constexpr double kBreachSlowMotion = 60;
constexpr int kShards = 12;
constexpr double kShardRise = 32;
constexpr double kBurstRise = 64;
constexpr int kShardScatter = 64;

bool is_fury_text(const FrameObject& text) {
    return value(text, kTextLineId) >= kFurySeedTextFirst && value(text, kTextId) > 0;
}

// Once the curve's progress reached 1 on the tick before: the bosses are
// handed back to the shared movement, the bodies behind the player again.
void end_fury_path(Frames& frames) {
    const Store w = working(frames);
    w.set(kLeapProgress, 0);
    w.set(kLeapRate, 0);
    each_instance_where(frames, kNpcList, is_stronghold_boss, [](Sprite& boss) { set_value(boss, kNpcEnabled, 1); });
    Sprite& player = player_sprite(frames);
    each_instance(frames, kBlack2List, [&](Sprite& body) {
        body.set_layer(kLayerSprites);
        body.move_behind(player);
    });
}

// The bosses on the curve at its progress, which never passes 1, so that
// the path ends exactly at its end point.
void move_fury_on_path(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kLeapProgress) > 1) w.set(kLeapProgress, 1);
    select_where(frames, kNpcList, is_stronghold_boss, [&] {
        call_bezier_point_all_npc(frames, w.number(kLeapProgress), w.number(kLeapFromX), w.number(kLeapFromY),
                                  w.number(kLeapPeakX), w.number(kLeapPeakY), w.number(kLeapToX), w.number(kLeapToY));
        each_selected(frames.list(kNpcList), [&w](Sprite& boss) {
            set_value(boss, kNpcX, w.number(kBezierX));
            set_value(boss, kNpcY, w.number(kBezierY));
        });
    });
}

// The scene's stand-in for the body where the body of its rank lies.
void place_fury_demo_at_body(Frames& frames) {
    const ObjectList& bodies = frames.list(kBlack2List);
    int k = 0;
    each_instance_where(frames, kDemoList, is_fury_body_actor, [&](Sprite& actor) {
        const FrameObject& body = *nth_instance_round(bodies, k++);
        actor.set_position(body.exact_x, body.exact_y);
        actor.set_y(kFuryDeathFloorY);
    });
}

// The player stands again: the royals step behind the bodies, the music
// fades out.
void begin_fury_death_end(Frames& frames) {
    working(frames).add(kMeDeath, 1);
    restart_animation(player_sprite(frames), "Relax");
    const ObjectList& bodies = frames.list(kBlack2List);
    int k = 0;
    each_instance(frames, kRoyalList, [&](Sprite& royal) { royal.move_behind(*nth_instance_round(bodies, k++)); });
    call_update_music(frames, 0, 1, 0.5, 0);
    place_fury_demo_at_body(frames);
}

void spawn_fury_breach_shards(Frames& frames, const Sprite& breach) {
    for (int i = 0; i < kShards; ++i) {
        const double side = -global(frames, kGlobalCounter);
        set_global(frames, kGlobalCounter, side);
        const double rise = random(kShardScatter);
        const double across = random(kShardScatter);
        Sprite& shard = spawn_at(frames, create_Effects, breach.exact_x + across * side,
                                 breach.exact_y - kShardRise - rise, kLayerFront);
        shard.set_animation("Default3");
        shard.force_frame(2 + random(2));
        set_value(shard, kEffectsMoveDir, (400 + random(800)) * side);
        set_value(shard, kEffectsMoveSpeed, -2000);
        set_value(shard, kEffectsOpacity, 800);
        set_value(shard, kEffectsSubOpacity, 500);
        set_value(shard, kEffectsAngle, random(4000) - 2000);
        set_value(shard, kEffectsGravity, -400 - random(650));
    }
}

}  // namespace fury_path_cpp

void update_fury_path(Frames& frames) {
    using namespace fury_path_cpp;
    const Store w = working(frames);
    const bool has_boss = first_instance_where(frames, kNpcList, is_stronghold_boss) != nullptr;
    if (w.number(kLeapProgress) == 1 && has_boss) end_fury_path(frames);
    if (w.number(kLeapRate) > 0) {
        w.add(kLeapProgress, w.number(kLeapRate) * frame_delta);
        move_fury_on_path(frames);
    }
}

void run_fury_death(Frames& frames) {
    using namespace fury_path_cpp;
    const Store w = working(frames);
    if (value(player_controller(frames), kMotherAir) == 0 && w.number(kMeDeath) == 0) begin_fury_death_end(frames);
    each_instance(frames, kBlack2List, [](Sprite& body) {
        if (body.get_frame() > kDeathHoldFrame) body.force_frame(kDeathHoldFrame);
    });
    if (w.number(kMeDeath) > 0) w.add(kMeDeath, sixtieths());
    if (w.number(kMeDeath) <= kDeathEnd) return;
    // The encounter is over: nothing of it, nor of anything else kept in
    // the working store, outlives it.
    w.table().clear();
    w.insert(kMakeDark, 1);
    w.insert(kBlackBodyDead, 0);
    set_flag(frames, LevelFlag::kFuryFight, false);
    place_fury_demo_at_body(frames);
}

void place_fury_texts(Frames& frames) {
    using namespace fury_path_cpp;
    ObjectList& bosses = frames.list(kNpcList);
    const Sprite& view = reference_object(frames);
    int k = 0;
    each_instance_where(frames, kTextList, is_fury_text, [&](Sprite& text) {
        const Sprite& boss = static_cast<const Sprite&>(*paired_instance(bosses, k++));
        set_value(text, kTextViewX, boss.exact_x - value(text, kTextWidest) * 0.5 - view.exact_x);
        set_value(text, kTextViewY, boss.exact_y - 2 * boss.get_scaled_height() - view.exact_y);
    });
}

void run_fury_breach(Frames& frames) {
    using namespace fury_path_cpp;
    narrow(frames, kObject162List, value_equals(kObject162BreachBurst, 0), [&] {
        each_selected(frames.list(kObject162List), [](Sprite& b) { set_value(b, kObject162BreachBurst, 1); });
        call_play_sound_all_object162(frames, 32, 0.6, 0, -7);
        call_play_sound_all_object162(frames, 81, 0.4, 0, -8);
        call_play_sound_all_object162(frames, 81, 0.8, 0, -8);
        const Sprite& view = reference_object(frames);
        const Sprite& breach = first_selected_of(frames, kObject162List);
        call_spawn_effects_all_object162(frames, kCollisionsLayerName, view.exact_x, view.exact_y,
                                         "#Type,16,AnimFrame,23,Width,1280,Height,720,#Death,1");
        call_spawn_randoms_all_object162(frames, kBackLayerName, breach.exact_x, breach.exact_y - kBurstRise,
                                         "#Value2,21,#Value4,2,#Value5,2");
        call_spawn_effects_all_object162(frames, kFrontLayerName, breach.exact_x, breach.exact_y - kBurstRise,
                                         "AnimFrame,12,#Opacity,110,#SubOpacity,1500");
        set_global(frames, kGlobalSlowMotion, kBreachSlowMotion);
        set_global(frames, kGlobalCounter, 1);
        spawn_fury_breach_shards(frames, breach);
    });
}
