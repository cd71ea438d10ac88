// The final area's routines that its fights call with parameters: the
// Saturn fight's attack reset, its enemy clear-out, its afterimages and its
// boss's leap; the final battle's "wb" reset and its start.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object246.h"
#include "game/events/final_area/final_area.h"

namespace finale_routines_cpp {

// Afterimages start more than opaque, so they stay whole for a moment.
constexpr double kAfterimageStart = 120;
// A computed peak stands this far above the lower of the two ends.
constexpr double kPeakRise = 700;

// The final battle's barrier at the arena's left.
constexpr double kBarrierX = 464;
constexpr double kBarrierY = 720;
constexpr float kBarrierWidth = 64;
constexpr float kBarrierHeight = 720;
constexpr double kBarrierTag = 70;
constexpr double kBossBarMaximum = 3;

bool saturn_fight_on(Frames& frames) { return in_area_fight(frames, kFinale, LevelFlag::kSaturnBossFight); }


// Ends the area's ordinary enemies by putting their health and death pause at 0 and goes no
// further itself: nothing is destroyed here. NPCs whose type is not in kFinaleOrdinaryEnemies are
// passed over, so they keep their health.
void kill_finale_enemies(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (std::ranges::find(kFinaleOrdinaryEnemies, value(npc, kNpcType)) == std::end(kFinaleOrdinaryEnemies)) {
            return;
        }
        set_value(npc, kNpcHealth, 0);
        set_value(npc, kNpcDeathPause, 0);
    });
}

// Leaves one still copy of the Saturn boss where it stands. The place comes from the boss; the
// look comes from the caller's parameters: 1 animation, 2 frame, 3 width, 4 height, 5 angle. With
// no boss in the NPC list nothing is spawned.
void finale_afterimage(Frames& frames) {
    const Sprite* boss = first_instance_where(frames, kNpcList, is_saturn_boss);
    if (boss == nullptr) return;
    const RoutineParameters& p = frames.params;
    Sprite& image = spawn_at(frames, create_N_Cockrobin, boss->exact_x, boss->exact_y, kLayerBack);
    image.flags |= FrameObject::kEffectOff;
    set_value(image, kNCockrobinValueA, kCockrobinTrail);
    set_value(image, kCockrobinOpacity, kAfterimageStart);
    image.set_animation(p.string(1));
    // The frame is forced after the animation is chosen, since the number counts within that
    // animation.
    image.force_frame(double_to_int(p.number(2)));
    image.set_width(static_cast<float>(p.number(3)));
    image.set_height(static_cast<float>(p.number(4)));
    image.set_angle(static_cast<float>(p.number(5)));
}

// The leap is written only while a Saturn sprite exists. A sprite already in "Jump" is not
// restarted, so a repeated call does not throw its animation back to the beginning.
void finale_cockrobin(Frames& frames) {
    if (first_instance_where(frames, kCockrobinList, is_saturn_sprite) == nullptr) return;
    write_leap_from_params(frames, kPeakRise);
    each_instance(frames, kCockrobinList, [](Sprite& s) {
        if (is_saturn_sprite(s) && !s.is_animation("Jump")) restart_animation(s, "Jump");
    });
}

void start_final_battle(Frames& frames) {
    if (!progress(frames).has(kSkipToPhase3)) {
        // The guard lives to the end of this block, so it spans the boss bar call and nothing
        // after it.
        NestedCallGuard kept(frames.params, 0);
        call_show_boss_bar(frames, kBossBarMaximum, 0);
    }
    const Store w = working(frames);
    // run_final_battle tests whether kBattleB and kBattleScroll exist, not what they hold, so
    // making them at 0 is what lets the scheduler and the camera run. Having kBattleB also stops
    // that function from calling the start again through kBattleB2.
    for (StoreKey key : {kBattleScroll, kBattleAttacks, kBattlePhase, kBattleB, kBattleB3}) w.insert(key, 0);
    create_arena_barrier(frames);
}

}  // namespace finale_routines_cpp

void create_arena_barrier(Frames& frames) {
    using namespace finale_routines_cpp;
    Sprite& barrier = spawn_at(frames, create_object_246, kBarrierX, kBarrierY, kLayerCollisions);
    set_value(barrier, kSolidBlockTag, kBarrierTag);
    // The block's working position is copied from where it was spawned, so both begin equal.
    set_value(barrier, kSolidBlockWorkX, barrier.exact_x);
    set_value(barrier, kSolidBlockWorkY, barrier.exact_y);
    barrier.set_width(kBarrierWidth);
    barrier.set_height(kBarrierHeight);
}

// Outside the Saturn fight this leaves the four keys as they are.
void run_finale_cock_flags(Frames& frames) {
    if (!finale_routines_cpp::saturn_fight_on(frames)) return;
    const Store w = working(frames);
    for (StoreKey key : {kCockB1, kCockB2, kCockB3, kCockA}) w.set(key, 0);
}

void run_finale_routine_b(Frames& frames) {
    if (finale_routines_cpp::saturn_fight_on(frames)) finale_routines_cpp::kill_finale_enemies(frames);
}

void run_finale_afterimage(Frames& frames) {
    if (finale_routines_cpp::saturn_fight_on(frames)) finale_routines_cpp::finale_afterimage(frames);
}

void run_finale_cockrobin(Frames& frames) {
    if (finale_routines_cpp::saturn_fight_on(frames)) finale_routines_cpp::finale_cockrobin(frames);
}

// Puts kBattleB at 1, where the start puts it at 0, and clears the other two; it acts only during
// the final battle.
void run_reset_finale_wb(Frames& frames) {
    if (!in_area_fight(frames, kFinale, LevelFlag::kFinalBattle)) return;
    const Store w = working(frames);
    w.set(kBattleB, 1);
    w.set(kBattleB2, 0);
    w.set(kBattleB3, 0);
}

void run_start_final_battle(Frames& frames) {
    if (in_area_fight(frames, kFinale, LevelFlag::kFinalBattle)) finale_routines_cpp::start_final_battle(frames);
}
