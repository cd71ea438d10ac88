// The phase enemy's arena intro: it waits for the player to come near,
// closes the arena behind the player, slides in from the left with smoke
// and thumps the floor four times before it starts walking.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/stronghold_city/phase_enemy.h"

namespace phase_intro_cpp {

// The intro's steps, counted in "add": waiting, sliding, then the thumps
// counted from 2 until the last.
constexpr double kWaiting = 0;
constexpr double kSliding = 1;
constexpr double kThumping = 2;
constexpr double kLastThump = 5;

// A body this near the player (horizontally) starts it.
constexpr double kTriggerReach = 780;

// The slide ends at this x; it closes a share of the distance each second
// and moves on at a steady speed besides.
constexpr double kSlideEnd = 1280;
constexpr double kSlideShare = 3;
constexpr double kSlideSpeed = 200;
constexpr double kSmokeEvery = 0.08;
constexpr int kSmokeDrop = 17;

// Each thump sends "Thump" back from this frame to that one.
constexpr int kThumpEndFrame = 7;
constexpr int kThumpBackFrame = 2;

// The arena's closing: a block and two gate tiles at the right edge, with
// smoke and the door's sound.
constexpr double kBlockX = 1856;
constexpr double kGateY = 192;
constexpr double kBlockWidth = 128;
constexpr double kBlockHeight = 64;
constexpr double kGateXs[] = {1856, 1920};
constexpr const char* kSlideSmoke = "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,100";

void trigger(Frames& frames) {
    const Store w = working(frames);
    const double px = player_x(frames);
    if (w.number(kAdd) != kWaiting) return;
    const auto near = [&](const Sprite& b) { return std::abs(b.exact_x - px) <= kTriggerReach; };
    if (first_instance_where(frames, kShieldBossBackingList, near) == nullptr) return;
    Sprite& view = camera(frames);
    set_value(view, kScrollShake, 20);
    set_value(view, kScrollShakeVel, 25);
    w.set(kAdd, kSliding);
    Sprite& block = spawn_at(frames, create_object_246, kBlockX, kGateY, kLayerCollisions);
    block.set_width(kBlockWidth);
    block.set_height(kBlockHeight);
    set_value(block, kSolidBlockTag, kSolidBlockPhaseArena);
    call_show_boss_bar_all_object77_npc(frames, 2, 0);
    call_play_sound_all_object77_npc(frames, 44, 0.7, 0, -3);
    call_play_sound_all_object77_npc(frames, 16, 0.7, 0, -3);
    call_play_sound_all_object77_npc(frames, 54, 0.55, 0, -5);
    call_update_music_all_object77_npc(frames, 2, 1, 1, 0);
    close_phase_enemy_arena(frames);
}

void slide(Frames& frames) {
    if (working(frames).number(kAdd) != kSliding) return;
    narrow(frames, kNpcList, [](const Sprite& e) { return e.exact_x < kSlideEnd; }, [&] {
        ObjectList& enemies = frames.list(kNpcList);
        each_selected(enemies, [](Sprite& e) { e.set_x(e.exact_x + (kSlideEnd - e.exact_x) * frame_delta * kSlideShare); });
        each_selected(enemies, [](Sprite& e) { e.set_x(e.exact_x + kSlideSpeed * frame_delta); });
        slide_phase_enemy_in(frames);
    });
}

void count_thumps(Frames& frames) {
    narrow(frames, kShieldBossBackingList,
           [](const Sprite& b) { return b.is_animation("Thump") && b.get_frame() == kThumpEndFrame; }, [&] {
               if (!once(frames, LevelMarker::kPhaseEnemyThumpCount, true)) return;
               working(frames).add(kAdd, 1);
               each_selected(frames.list(kShieldBossBackingList), [](Sprite& b) {
                   b.force_frame(kThumpBackFrame);
                   b.resume_animation();
               });
           });
}

void finish(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kAdd) != kLastThump) return;
    if (first_instance_where(frames, kShieldBossBackingList, [](const Sprite& b) { return b.get_frame() >= kThumpBackFrame; }) ==
        nullptr) {
        return;
    }
    w.set(kBehave, kPhaseWalk);
    w.set(kAdd, 0);
    each_selected(frames.list(kNpcList), [](Sprite& e) { set_value(e, kNpcUsurper, 1); });
    set_value(player_sprite(frames), kRobinIdle, 1);
}

}  // namespace phase_intro_cpp

void run_phase_enemy_intro(Frames& frames) {
    using namespace phase_intro_cpp;
    trigger(frames);
    slide(frames);
    count_thumps(frames);
    finish(frames);
}

void close_phase_enemy_arena(Frames& frames) {
    using namespace phase_intro_cpp;
    for (double x : kGateXs) {
        Sprite& gate = spawn_at(frames, create_object_219, x, kGateY, kLayerFront);
        gate.set_animation(kPhaseGateTileset);
        gate.force_frame(kPhaseGateFrame);
    }
    call_spawn_randoms_all_object77_npc(frames, "Front", kPhaseDoorX, kPhaseDoorSmokeY, kPhaseDoorSmoke);
    call_play_sound_all_object77_npc(frames, 90, 0.8, kPhaseDoorX, 0);
}

void slide_phase_enemy_in(Frames& frames) {
    using namespace phase_intro_cpp;
    const Store w = working(frames);
    ObjectList& enemies = frames.list(kNpcList);
    if (every(frames, LevelTimer::kPhaseEnemySlideSmoke, kSmokeEvery)) {
        const int right = phase_body(frames).get_box_edge(2);
        const double y = enemies.first_selected()->exact_y - random(kSmokeDrop);
        call_spawn_effects_all_npc(frames, "Sprites", right, y, kSlideSmoke);
    }
    bool arrived = false;
    each_selected(enemies, [&](Sprite& e) {
        if (e.exact_x < kSlideEnd) return;
        arrived = true;
        w.set(kAdd, kThumping);
        e.set_x(kSlideEnd);
    });
    if (arrived) each_instance(frames, kShieldBossBackingList, [](Sprite& b) { restart_animation(b, "Thump"); });
}
