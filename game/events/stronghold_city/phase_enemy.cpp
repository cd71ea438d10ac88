// The phase enemy's per-tick order: its states in turn, and the upkeep
// that belongs to none of them: the ground under it, the arena's clamps,
// its weaknesses, the body and the shield that follow it, the hurt shake,
// the player held off the body and the boss bar.
#include <cmath>

#include "game/definitions/object_types.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/scroll.h"
#include "game/events/enemies/enemies.h"
#include "game/events/stronghold_city/phase_enemy.h"
#include "game/events/stronghold_city/stronghold_city.h"
#include "runtime/color.h"

namespace phase_enemy_cpp {

// The keys a fight starts with, in this order.
constexpr StoreKey kFightKeys[] = {kBehave, kBehave2, kBehave3, kPhaseAttack, kPhaseAttackDraw,
                                   kPhase,  kAdd,     kWaitHit, kXAim,        kPhaseAttacks};

// The thump: the floor shakes and sounds on this frame of "Thump".
constexpr int kThumpFrame = 5;
constexpr double kThumpShake = 8;

// Each tick the enemy falls this far and is lifted out of the ground by at
// most kMostLift pixels, one at a time.
constexpr double kFall = 30;
// Twice the fall and one more, so the lift undoes the 30 pixels of a tick and can still free an
// enemy that was already some 30 pixels deep.
constexpr int kMostLift = 61;

// The arena: the floor line and the walls.
constexpr double kFloorY = 448;
constexpr double kLeftWall = 592;
constexpr double kRightWall = 1968;

// The shield stands this far in front of the body; while it is moved away
// it waits here.
constexpr double kShieldReach = 48;
constexpr double kShieldAway = -200;

// Hurt (in_hurt_window, "vulnerable" in (-25, -10]) shakes the body by up to 8 px and tints it.
constexpr int kShakeSpan = 17;
constexpr int kShakeReach = 8;
constexpr Color kPlainTint{255, 255, 255, 255};
constexpr Color kHurtTint{14, 134, 254, 255};

// Within this horizontal distance of the body's centre the player's "x"
// value is held this far beyond the centre on the player's side.
constexpr double kHoldReach = 100;

// The defeat's body collides in this mode.
constexpr int kDefeatCollision = 2;

bool has_enemies(Frames& frames) {
    return first_instance_where<FrameObject>(frames, kNpcList, is_phase_enemy) != nullptr;
}

// act() with the NPC selection narrowed to the enemies; nothing without one.
template <typename Act>
bool with_enemies(Frames& frames, Act&& act) {
    return narrow(frames, kNpcList, is_phase_enemy, act);
}

// With the enemies selected: keeps those whose facing does (or does not)
// match the side of the player seen from their body partner.
template <typename Act>
void with_enemies_facing(Frames& frames, bool facing, Act&& act) {
    // The filter has to see the enemies in selection order, as k pairs each with its body. An
    // enemy without a body is dropped for both values of facing, so it neither resets nor feeds
    // the count of the turned back.
    with_enemies(frames, [&] {
        int k = 0;
        narrow(frames, kNpcList,
               [&](const FrameObject& e) {
                   const Sprite* body = phase_body_partner(frames, k++);
                   if (body == nullptr) return false;
                   return (value(e, kNpcDirection) == sign_of(player_x(frames) - body->exact_x)) == facing;
               },
               act);
    });
}

// Frame 5 can stay up for several ticks; the once() marker keeps the shake and the sound from
// repeating on each of them.
void thump_on_frame_five(Frames& frames) {
    narrow(
        frames, kShieldBossBackingList, [](const Sprite& b) { return b.is_animation("Thump") && b.get_frame() == kThumpFrame; },
        [&] {
            if (!once(frames, LevelMarker::kPhaseEnemyThump, true)) return;
            shake_camera(frames, kThumpShake);
            const double x = frames.list(kShieldBossBackingList).first_selected()->exact_x;
            call_play_sound_all_object77(frames, 23, 0.7, x, 0);
        });
}

// Measures how long the player has been behind the enemy. Facing the player sets the count back to
// 0, so only an unbroken stretch reaches the limit and starts a turn; during a turn or the defeat
// the count stands still.
void count_back_turned(Frames& frames) {
    const Store w = working(frames);
    with_enemies_facing(frames, true, [&] { w.set(kBlockerTurn, 0); });
    with_enemies_facing(frames, false, [&] {
        if (in_phase_state(frames, kPhaseTurn) || in_phase_state(frames, kPhaseDefeat)) return;
        w.add(kBlockerTurn, sixtieths());
        if (w.number(kBlockerTurn) >= kPhaseBackTurnedLimit) start_phase_enemy_turn(frames);
    });
}

// The ground waves' and the hand bombs' clocks run on; the waves point
// along their course.
void carry_projectiles(Frames& frames) {
    // The clocks are moved on wave by wave first, then all waves are selected again and updated
    // together, so the update sees this tick's times. The hand bombs follow the same two steps
    // with their own pair of clocks.
    narrow_each(frames, kEffectsList, value_equals(kEffectsType, kPhaseGroundWaveEffect), [](Sprite& wave) {
        add_value(wave, kEffectsVariable, sixtieths());
        add_value(wave, kEffectsVariable2, sixtieths());
        wave.set_angle(static_cast<float>(value(wave, kEffectsMoveDir)));
    });
    narrow(frames, kEffectsList, value_equals(kEffectsType, kPhaseGroundWaveEffect),
           [&] { update_phase_enemy_ground_waves(frames); });
    narrow_each(frames, kEffectsList, value_equals(kEffectsType, kPhaseHandBombEffect), [](Sprite& bomb) {
        add_value(bomb, kEffectsVariable, sixtieths());
        add_value(bomb, kEffectsVariable3, sixtieths());
    });
    narrow(frames, kEffectsList, value_equals(kEffectsType, kPhaseHandBombEffect),
           [&] { update_phase_enemy_hand_bombs(frames); });
}

// Every body k takes the k-th selected enemy, counting round.
template <typename Fn>
void each_body_with_enemy(Frames& frames, Fn&& fn) {
    ObjectList& enemies = frames.list(kNpcList);
    int k = 0;
    each_instance(frames, kShieldBossBackingList, [&](Sprite& body) {
        // With two enemies and three bodies the pairs are 0, 1 and 0 again. The null check covers
        // an empty selection.
        FrameObject* enemy = paired_instance(enemies, k++);
        if (enemy != nullptr) fn(body, static_cast<Sprite&>(*enemy));
    });
}

// Rebuilds position, facing and tint from the enemy every tick, which is why a hurt tint or a
// crusher's red lasts one tick unless it is set again. The shake has to follow, since it
// overwrites the position and tint set here.
void place_bodies(Frames& frames) {
    with_enemies(frames, [&] {
        each_body_with_enemy(frames, [](Sprite& body, const Sprite& enemy) {
            body.set_position(round_half_up(enemy.exact_x), round_half_up(enemy.exact_y));
            set_width(body, value(enemy, kNpcDirection) * 2 * body.get_image_width());
            tint_with(body, kPlainTint);
        });
        shake_phase_enemy_when_hurt(frames);
    });
}

// Runs after the bodies are placed because it reads their new position, and the sign of their
// width as the facing. Hiding comes after placing; the other way round the shield would be put
// straight back.
void place_shields(Frames& frames) {
    narrow(frames, kNpcList, is_phase_shield, [&] {
        int k = 0;
        each_selected(frames.list(kNpcList), [&](Sprite& shield) {
            const Sprite* body = phase_body_partner(frames, k++);
            if (body == nullptr) return;
            // A body at 1000.4 facing left puts the shield at 1000 - 48 = 952; facing right, at
            // 1048.
            shield.set_position(round_half_up(body->exact_x) + kShieldReach * sign_of(body->get_scaled_width()),
                                round_half_up(body->exact_y));
        });
        hide_phase_enemy_shield(frames);
    });
}

// Exactly half counts: a maximum of 1000 is halved at health 500. During a turn the change waits,
// so a turn begun with the back open is not closed midway. Nothing here sets kPhase back to 0.
void reach_half_health(Frames& frames) {
    bool halved = false;
    each_selected<FrameObject>(frames.list(kNpcList), [&](const FrameObject& npc) {
        halved = halved || 0.5 * value(npc, kNpcMaxHealth) >= value(npc, kNpcHealth);
    });
    if (halved && !in_phase_state(frames, kPhaseTurn)) working(frames).set(kPhase, 1);
}

void hold_player_off_body(Frames& frames) {
    const double px = player_x(frames);
    narrow(frames, kShieldBossBackingList,
           [&](const Sprite& b) {
               const float centre = static_cast<float>(b.get_box_edge(0) + b.get_box_edge(2)) * 0.5f;
               // The limit is inclusive, so the hold is steady: with the centre at 1000 a player
               // at 950 is set to 900, and at 900 is still within reach and gets 900 again.
               return std::abs(static_cast<double>(centre) - px) <= kHoldReach;
           },
           [&] {
               // In the defeat the player is held by the cutscene instead, so the value is left
               // alone.
               if (in_phase_state(frames, kPhaseDefeat)) return;
               const Sprite& body = static_cast<Sprite&>(*frames.list(kShieldBossBackingList).first_selected());
               const float centre = static_cast<float>(body.get_box_edge(0) + body.get_box_edge(2)) * 0.5f;
               const float held = centre + static_cast<float>(kHoldReach * sign_of(player_x(frames) - body.exact_x));
               set_value(player_controller(frames), kMotherX, held);
           });
}

}  // namespace phase_enemy_cpp

// One tick of the fight, and the order matters: the states move the enemy, then it falls, is
// lifted and clamped, then body and shield are put where it ended up, and only then are crusher
// contact and health judged. The defeat comes after these, so it works on bodies already placed.
void run_concern_phase_enemy(Frames& frames) {
    using namespace phase_enemy_cpp;
    const Store w = working(frames);
    // The missing key marks a fight that has not started, either on the first tick or after the
    // store was cleared.
    if (!w.has(kBehave)) init_phase_enemy_keys(frames);
    if (in_phase_state(frames, kPhaseIntro)) {
        with_enemies(frames, [&] {
            each_selected(frames.list(kNpcList), [](Sprite& e) { set_value(e, kNpcUsurperLive, 1); });
            run_phase_enemy_intro(frames);
        });
    }
    thump_on_frame_five(frames);
    if (in_phase_state(frames, kPhaseWalk)) with_enemies(frames, [&] { run_phase_enemy_walk(frames); });
    narrow(frames, kNpcList, [](const FrameObject& npc) { return value(npc, kNpcUsurper) > 1; },
           [&] { start_phase_enemy_turn(frames); });
    // Runs every tick, so the count can only grow if insert leaves an existing entry alone; set in
    // its place would hold it at 0.
    w.insert(kBlockerTurn, 0);
    count_back_turned(frames);
    with_enemies(frames, [&] { run_phase_enemy_attacks(frames); });
    carry_projectiles(frames);
    if (in_phase_state(frames, kPhaseTurn)) {
        with_enemies(frames, [&] {
            w.set(kPhaseAttack, 20);
            run_phase_enemy_turn(frames);
        });
    }
    // The enemy drops 30 pixels even when it stands on the ground, and the lift takes it back up
    // to the first free pixel. In the air nothing lifts it, so this doubles as its gravity.
    with_enemies(frames, [&] {
        each_selected(frames.list(kNpcList), [](Sprite& e) { e.set_y(e.exact_y + kFall); });
        settle_phase_enemy_on_ground(frames);
    });
    with_enemies(frames, [&] {
        // Guarded is the state each tick starts from; the call below opens the back only while its
        // conditions hold, so an opening ends by itself.
        each_selected(frames.list(kNpcList), [](Sprite& e) { set_string(e, kNpcStrWeaknesses, kPhaseGuarded); });
        clamp_phase_enemy_and_set_weaknesses(frames);
    });
    place_bodies(frames);
    place_shields(frames);
    with_enemies(frames, [&] {
        // The check reads this global as its contact flag; a value left over from other code would
        // count as a hit.
        set_global(frames, kGlobalCounter, 0);
        check_phase_enemy_crusher_hit(frames);
    });
    if (in_phase_state(frames, kPhaseRecoil)) {
        with_enemies(frames, [&] {
            advance_phase_clock(frames);
            each_selected(frames.list(kNpcList),
                          [&](Sprite& e) { set_value(e, kNpcDirection, sign_of(player_x(frames) - e.exact_x)); });
            end_phase_enemy_recoil(frames);
        });
    }
    reach_half_health(frames);
    narrow(frames, kNpcList, [](const FrameObject& e) { return is_phase_enemy(e) && value(e, kNpcHealth) <= 0; },
           [&] {
               // A killing blow waits until the hit pause has run out. The state test keeps the
               // start from repeating on later ticks, when the health is still at or below 0.
               if (global(frames, kGlobalHitPause) <= 0 && !in_phase_state(frames, kPhaseDefeat)) {
                   start_phase_enemy_defeat(frames);
               }
           });
    // Tested after the start above, so the defeat's first step runs on the same tick. The
    // collision mode is set first because that step tests the bodies against the obstacles.
    if (in_phase_state(frames, kPhaseDefeat)) {
        advance_phase_clock(frames);
        each_instance(frames, kShieldBossBackingList, [](Sprite& b) { b.set_collision_mode(kDefeatCollision); });
        run_phase_enemy_defeat(frames);
    }
    hold_player_off_body(frames);
    narrow(frames, kHudItemList,
           is_boss_bar_item,
           [&] { update_phase_enemy_boss_bar(frames); });
}

// kBehave is among these keys, and it is the one the main tick looks for before calling this.
void init_phase_enemy_keys(Frames& frames) {
    const Store w = working(frames);
    for (StoreKey k : phase_enemy_cpp::kFightKeys) w.insert(k, 0);
}

void settle_phase_enemy_on_ground(Frames& frames) {
    each_selected(frames.list(kNpcList), [&](Sprite& e) {
        if (overlaps_any_instance(frames, kGroupObstacles, e)) raise_npc_out_of_ground(frames, e);
    });
}

// Call it only for a sprite that overlaps the ground, as the first pixel is climbed before any
// test. It stops at the first free height; one still stuck after 61 steps is left 61 pixels
// higher, and the next tick can carry on from there.
void raise_npc_out_of_ground(Frames& frames, Sprite& npc) {
    for (int i = 0; i < phase_enemy_cpp::kMostLift; ++i) {
        npc.set_y(npc.exact_y - 1);
        if (!overlaps_any_instance(frames, kGroupObstacles, npc)) return;
    }
}

// Expects the enemies selected and their weaknesses already set to guarded, as it writes that
// value itself only in phase 1.
void clamp_phase_enemy_and_set_weaknesses(Frames& frames) {
    using namespace phase_enemy_cpp;
    const Store w = working(frames);
    ObjectList& enemies = frames.list(kNpcList);
    each_selected(enemies, [](Sprite& e) {
        // An enemy above the floor line is pulled down to it, 430 becoming 448. The stored kNpcY
        // is written along with the sprite because the hurt shake places the body from that value.
        if (e.exact_y < kFloorY) {
            set_value(e, kNpcY, kFloorY);
            e.set_y(kFloorY);
        }
    });
    // The walls hold the sprite's own x: 2000 becomes 1968 and 500 becomes 592.
    each_selected(enemies, [](Sprite& e) {
        if (e.exact_x >= kRightWall) e.set_x(kRightWall);
    });
    each_selected(enemies, [](Sprite& e) {
        if (e.exact_x <= kLeftWall) e.set_x(kLeftWall);
    });
    const auto weaknesses = [&](const char* factors) {
        each_selected(enemies, [&](Sprite& e) { set_string(e, kNpcStrWeaknesses, factors); });
    };
    // The back is open only before half health, early in a turn, and while at least one body has
    // its back to the player. The clock limit is the one that hides the shield, so the two should
    // change together.
    if (w.number(kPhase) == 0 && in_phase_state(frames, kPhaseTurn) && w.number(kAdd) < kPhaseOpenBackUntil &&
        first_instance_where(frames, kShieldBossBackingList, [&](const Sprite& b) { return back_to_player(frames, b); })) {
        weaknesses(kWeaknessesOpen);
    }
    if (w.number(kPhase) == 1) weaknesses(kPhaseGuarded);
}

// Must run after the bodies are placed, and does nothing unless a selected enemy is in the hurt
// window. The offset is drawn anew each tick from the enemy's stored position, so the shakes do
// not add up to a drift.
void shake_phase_enemy_when_hurt(Frames& frames) {
    using namespace phase_enemy_cpp;
    narrow(frames, kNpcList, in_hurt_window, [&] {
        each_body_with_enemy(frames, [](Sprite& body, const Sprite& enemy) {
            // random(17) gives 0 to 16, so each offset runs evenly from -8 to 8.
            const int dy = random(kShakeSpan) - kShakeReach;
            const int dx = random(kShakeSpan) - kShakeReach;
            body.set_position(round_half_up(value(enemy, kNpcX)) + dx, round_half_up(value(enemy, kNpcY)) + dy);
        });
        each_instance(frames, kShieldBossBackingList, [](Sprite& body) { tint_with(body, kHurtTint); });
    });
}

// Needs the shields selected, as it moves whatever NPCs are. The shield is only moved out of the
// way, not destroyed, so the next tick's placing brings it back once the conditions fail.
void hide_phase_enemy_shield(Frames& frames) {
    using namespace phase_enemy_cpp;
    if (!in_phase_state(frames, kPhaseTurn) || working(frames).number(kAdd) >= kPhaseOpenBackUntil) return;
    if (first_instance_where(frames, kShieldBossBackingList, [&](const Sprite& b) { return back_to_player(frames, b); }) ==
        nullptr) {
        return;
    }
    each_selected(frames.list(kNpcList), [](Sprite& shield) { shield.set_position(kShieldAway, kShieldAway); });
}

// The caller selects the bar's items and this narrows the NPCs to the enemies. Without an enemy
// nothing is copied and the bar keeps its last values, which is also why the partner can be used
// without a null check.
void update_phase_enemy_boss_bar(Frames& frames) {
    using namespace phase_enemy_cpp;
    with_enemies(frames, [&] {
        ObjectList& enemies = frames.list(kNpcList);
        const auto copy = [&](int item_value, int enemy_value) {
            // k starts again at 0 for each copied value, so an item takes its health and its
            // maximum from the same enemy.
            int k = 0;
            each_selected<FrameObject>(frames.list(kHudItemList), [&](FrameObject& item) {
                set_value(item, item_value, value(*paired_instance(enemies, k++), enemy_value));
            });
        };
        copy(kBossBarHealth, kNpcHealth);
        copy(kBossBarMaxHealth, kNpcMaxHealth);
    });
}
