/*
 * Works out, on each call of update_enemy_damage, which enemies are hurt, turn a blow aside, are
 * crushed or are stomped, and runs the timers those results start. A hit box finds the enemies it
 * overlaps, the enemy's weakness entry for the box's damage type picks the outcome, and the
 * outcome is written into the enemy's values, which the later passes read. The order of passes
 * matters: kNpcAngle is refreshed before hits, timers run before the ground pound marks its
 * victims, and damage is settled before drops and deaths. The functions at the end go the other
 * way and let enemies hurt the player.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/randoms.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace enemy_damage_cpp {

// The surface crawlers' touch: within 24 pixels either side, for 10.
constexpr double kCrawlerContactReach = 24;
constexpr double kCrawlerContactDamage = 10;

// Weakness entries.
constexpr int kPassesThrough = -1;
constexpr int kDeflects = 0;
// An index into the weakness list, unlike the two entry values above. The number stored at this
// index is also the health a stomp takes.
constexpr int kStompToken = 7;

constexpr int kRouletteQuarterType = 5;  // the roulette kind that scales damage
// Multiplies the health lost, so a blow of 20 takes 3.
constexpr double kRouletteFactor = 0.15;

constexpr double kDeflectInvincible = 5;
constexpr double kDeflectSoundDelay = 3;  // ticks: the sound plays on the tick after
// Bounds, in ticks, for the invincibility a hit box hands to the enemy it hurts: a box giving 0
// still leaves 2, and one giving 45 leaves 30.
constexpr double kMinPostInvincible = 2;
constexpr double kMaxPostInvincible = 30;
// Damage dealt is saved up in kDamageQuads and pays one reward per 30 points, with the saved
// amount cut to kQuadCap first.
constexpr double kQuadStep = 30;
constexpr double kQuadCap = 60;

constexpr double kStompedWait = 30;
constexpr int kStompPuffs = 5;

// The ground-pound shock: the player's move and its frame window.
constexpr double kGroundPoundMove = 15;
constexpr double kGroundPoundFrom = 13;
constexpr double kGroundPoundBelow = 17;

constexpr double kPuffScale = 1.5;

// The enemy's weakness list holds one whole number per damage type. Below 0 the blow passes
// through, 0 deflects, 1 hurts (from the weak side alone, if there is one), and 2 or more hurts
// from any side.
int weakness(const Sprite& enemy, int type) {
    return string_to_int(get_token(string(enemy, kNpcStrWeaknesses), type, token_delimiter));
}

// Direction in degrees from a point 48 above the player's origin to the enemy's middle, on whole
// pixels. With the player at (100, 148) and the enemy's middle at (200, 100), dy is 0 and dx is
// 100, which gives 0 degrees.
double angle_from_player(Frames& frames, const Sprite& enemy) {
    const Sprite& player = player_controller(frames);
    const double dy = std::trunc(enemy.exact_y - enemy_half_height(enemy)) - std::trunc(player.exact_y - 48);
    const double dx = std::trunc(enemy.exact_x) - std::trunc(player.exact_x);
    return degrees_atan2(dy, dx);
}

// Returns the new effect so that a caller can still reorder it within its layer, as
// stop_shots_at_enemy does.
Sprite& puff(Frames& frames, double x, double y, int layer, double speed) {
    Sprite& p = spawn_at(frames, create_Effects, x, y, layer);
    p.set_animation("Red Puff");
    set_value(p, kEffectsMoveSpeed, speed);
    set_value(p, kEffectsMoveDir, random(360));
    p.set_width(p.get_scaled_width() * static_cast<float>(kPuffScale));
    p.set_height(p.get_scaled_height() * static_cast<float>(kPuffScale));
    return p;
}

// The hit mark over the enemy alone: 1 the deflection's cross, 0 the skull.
void hit_mark_over(Frames& frames, Sprite& enemy, double cross) {
    // call_spawn_hit_mark gets no enemy argument, so the target is passed through the list's
    // selection. select_all comes first because the enemy may not be in the current selection, and
    // the scope confines the change to this call.
    SelectionScope scope(frames.selection_stack, frames.list(kNpcList));
    frames.list(kNpcList).select_all();
    keep_if(frames.list(kNpcList), [&](const FrameObject& o) { return &o == &enemy; });
    call_spawn_hit_mark(frames, cross);
}

// A box and its shot share an id, but the kind must match too. The box carries the shot's kind in
// kRandomsValue6.
bool is_shot_of(const FrameObject& shot, const Sprite& box, double kind) {
    return value(shot, kObject142Id) == value(box, kRandomsId) && value(shot, kObject142Type) == kind;
}

// The side code of the hit box as the enemy's kind of weak side reads it.
void compute_enemy_hit_side(Frames&, Sprite& enemy, Sprite& box) {
    // The weak angle also selects the coding: below 5 the four sides 1 to 4, below 7 just left or
    // right as 5 and 6, otherwise above or below as 7 and 8. The result is comparable with
    // kNpcWeakAngle alone.
    const double weak = value(enemy, kNpcWeakAngle);
    double side = 0;
    if (weak < 5) {
        const double dy = std::trunc(enemy.exact_y - enemy.get_scaled_height() / 2.0) - std::trunc(box.exact_y);
        const double dx = std::trunc(enemy.exact_x) - std::trunc(box.exact_x);
        // The angle runs from the box to the enemy's middle. A box 40 to the left and 10 above
        // gives dx 40 and dy 10, about 14 degrees, so side 3. Exactly -35 also falls to side 3,
        // because that test comes first.
        const double a = degrees_atan2(dy, dx);
        if (a >= -35 && a < 55) {
            side = 3;
        } else if (a >= 55 && a < 125) {
            side = 2;
        } else if (a > -125 && a <= -35) {
            side = 4;
        } else {
            side = 1;
        }
    } else if (weak < 7) {
        side = enemy.exact_x > box.exact_x ? 6 : 5;
    } else {
        side = enemy.exact_y > box.exact_y ? 8 : 7;
    }
    // This replaces the angle in degrees with a side code. The next update_enemy_damage writes
    // degrees again before anything else reads hits.
    set_value(enemy, kNpcAngle, side);
}

// Ends the aimed shot behind this box and sends a new one back. Needs kNpcAngle to hold the angle
// from the player, which apply_enemy_hit stores just before deflecting.
void ricochet_shot(Frames& frames, Sprite& enemy, Sprite& box) {
    if (value(box, kRandomsValue6) != kAimedShot) {
        return;
    }
    bool stopped = false;
    each_instance(frames, kObject142List, [&](Sprite& shot) {
        if (is_shot_of(shot, box, kAimedShot) && value(shot, kObject142Life) > 0) {
            set_value(shot, kObject142Life, 0);
            stopped = true;
        }
    });
    // Shots whose life is already 0 were dealt with earlier, so a box whose shot is spent makes no
    // second ricochet.
    if (!stopped) {
        return;
    }
    // The impact point is the far end of the box, one box width along its angle: a box 100 wide at
    // x 50 and angle 0 puts it at x 150.
    const double b = box.angle;
    const double reach = box.get_scaled_width();
    const int layer = box.layer != nullptr ? box.layer->index : kLayerSprites;
    const double bx = box.exact_x + reach * cos_degrees(b);
    const double by = box.exact_y + reach * sin_degrees(b);
    {
        // The two draws are separate statements because C++ leaves the evaluation order of
        // arguments open; dy is drawn before dx.
        const double dy = random(25);
        const double dx = random(25);
        spawn_at(frames, create_Effects, bx - 12 + dx, by - 12 + dy, layer).set_animation("Explosion 1");
    }
    const double dy = random(25);
    const double dx = random(25);
    Sprite& shot = spawn_at(frames, create_object_142, bx - 12 + dx, by - 12 + dy, layer);
    set_value(shot, kObject142Speed, 847);
    set_value(shot, kObject142Range, 110);
    // Turns the player-to-enemy angle round by 180 degrees and spreads it. With kNpcAngle 0 and a
    // draw of 40 the result is 40 + (0 - 40) - 180 = -180, straight back towards the player.
    shot.set_angle(static_cast<float>(random(81) + (value(enemy, kNpcAngle) - 40) - 180));
    set_value(shot, kObject142Life, 5);
    set_value(shot, kObject142Type, kAimedShot);
    set_value(shot, kObject142NoHitbox, 1);
    set_value(box, kRandomsValue1, 1);
}

// Marks the deflection and shows where it struck. Aimed shots are left out of the first explosion
// because ricochet_shot places its own at the far end of the box; charged shots simply end here.
void deflect_enemy_hit(Frames& frames, Sprite& enemy, Sprite& box) {
    hit_mark_over(frames, enemy, 1);
    if (value(box, kRandomsValue6) != kAimedShot) {
        const int layer = box.layer != nullptr ? box.layer->index : kLayerSprites;
        const double dy = random(25);
        const double dx = random(25);
        spawn_at(frames, create_Effects, box.exact_x - 12 + dx, box.exact_y - 12 + dy, layer)
            .set_animation("Explosion 1");
    }
    ricochet_shot(frames, enemy, box);
    if (value(box, kRandomsValue6) == kChargedShot) {
        each_instance(frames, kObject142List, [&](Sprite& shot) {
            if (is_shot_of(shot, box, kChargedShot)) {
                set_value(shot, kObject142Life, 0);
            }
        });
    }
}

// Cuts the saved damage to 60, then pays whole steps and keeps the rest: 45 pays once and leaves
// 15, while 75 becomes 60, pays twice and leaves 0.
void pay_damage_quads(Frames& frames, Sprite& enemy) {
    Store store = progress(frames);
    if (store.number(kDamageQuads) > kQuadCap) {
        store.set(kDamageQuads, kQuadCap);
    }
    const int n = double_to_int(std::trunc(store.number(kDamageQuads) / kQuadStep));
    for (int i = 0; i < n; ++i) {
        store.subtract(kDamageQuads, kQuadStep);
        call_update_stack_slots_all_npc_randoms(frames, enemy.exact_x, enemy.exact_y - enemy_half_height(enemy), 1);
    }
}

// Finishes a hit that hurt: bounds the invincibility just taken from the box, puts a puff midway
// between box and enemy, and pays out saved damage. It has to follow the lines of apply_enemy_hit
// that set kNpcInvincible and add to kDamageQuads.
void spawn_enemy_hurt_puff(Frames& frames, Sprite& enemy, Sprite& box) {
    set_value(enemy, kNpcInvincible,
              std::clamp(value(enemy, kNpcInvincible), kMinPostInvincible, kMaxPostInvincible));
    if (value(box, kRandomsValue6) != kAimedShot) {
        const float x = static_cast<float>((enemy.exact_x + box.exact_x) / 2);
        const float y = static_cast<float>((enemy.exact_y - enemy_half_height(enemy) + box.exact_y) / 2);
        puff(frames, x, y, kLayerBack, 100 + random(51));
    }
    if (progress(frames).number(kDamageQuads) >= kQuadStep) {
        pay_damage_quads(frames, enemy);
    }
}

// Ends aimed shots that met this enemy, unless its weakness lets them through. Shots already ended
// by ricochet_shot fail the life test, so they draw no puff here.
void stop_shots_at_enemy(Frames& frames, Sprite& enemy, Sprite& box, int w) {
    if (w == kPassesThrough) {
        return;
    }
    Sprite* first = nullptr;
    each_instance(frames, kObject142List, [&](Sprite& shot) {
        if (is_shot_of(shot, box, kAimedShot) && value(shot, kObject142Life) > 0) {
            set_value(shot, kObject142Life, 0);
            if (first == nullptr) first = &shot;
        }
    });
    if (first != nullptr && value(enemy, kNpcVulnerable) != kEnemyNormal) {
        puff(frames, first->exact_x, first->exact_y, kLayerSprites, 100 + random(51)).move_to_back();
    }
}

// An enemy with a weak side is hurt from that side, or from anywhere by a
// damage type it is more than weak to.
bool check_enemy_weak_side(const Sprite& enemy, int w) {
    return (value(enemy, kNpcAngle) == value(enemy, kNpcWeakAngle) && w > 0) || w > 1;
}

// An enemy whose hurt has run out is back; one without a weak side takes
// hits again at once.
void restore_enemy_vulnerable(Sprite& enemy) {
    if (value(enemy, kNpcWeakAngle) == 0) set_value(enemy, kNpcVulnerable, kEnemyNormalAfterEntry);
}
// Does nothing while the hurt countdown is above kEnemyHurtEnd. After that, an enemy without a
// weak side goes straight on to kEnemyNormalAfterEntry, while one with a weak side stays at
// kEnemyBackFromHurt.
void end_enemy_hurt(Sprite& enemy) {
    if (value(enemy, kNpcVulnerable) > kEnemyHurtEnd) return;
    set_value(enemy, kNpcVulnerable, kEnemyBackFromHurt);
    restore_enemy_vulnerable(enemy);
}

// Settles one box against one enemy as deflected, hurt or neither. An entry of -1 is neither, so
// the enemy's health and timers stay untouched and stop_shots_at_enemy lets the shot fly on.
void apply_enemy_hit(Frames& frames, Sprite& enemy, Sprite& box) {
    const int k = double_to_int(value(box, kRandomsDamageType));
    const int w = weakness(enemy, k);
    const bool weak_side = value(enemy, kNpcWeakAngle) != 0;
    if (weak_side) {
        compute_enemy_hit_side(frames, enemy, box);
    }
    const bool from_weak_side = value(enemy, kNpcAngle) == value(enemy, kNpcWeakAngle);
    // An entry of 1 on an enemy with a weak side deflects from the other sides; an entry of 2 does
    // not, since it hurts from anywhere.
    const bool deflected = w == kDeflects || (w == 1 && weak_side && !from_weak_side);
    set_global(frames, kGlobalCounter, deflected ? 1 : 0);
    if (deflected) {
        set_value(enemy, kNpcAngle, angle_from_player(frames, enemy));
        set_value(enemy, kNpcInvincible, kDeflectInvincible);
        set_value(enemy, kNpcInvinciSound, kDeflectSoundDelay);
        // The sign tells the outcomes apart: -k records a deflected damage type, +k one that hurt.
        set_value(enemy, kNpcHitBy, -k);
        deflect_enemy_hit(frames, enemy, box);
    }
    // The weak side is judged again after a deflection: the side code is
    // now the angle from the player, so a deflected hit never hurts.
    const bool hit = weak_side ? check_enemy_weak_side(enemy, w) : w >= 1;
    set_global(frames, kGlobalCounter, hit ? 1 : 0);
    const bool quartered = progress(frames).has(kRouletteMode) &&
                           progress(frames).number(kRouletteType) == kRouletteQuarterType;
    set_global(frames, kGlobalScratch43, quartered ? kRouletteFactor : 1);
    if (hit) {
        set_value(enemy, kNpcVulnerable, kEnemyHurt);
        set_value(enemy, kNpcInvincible, value(box, kRandomsValue4));
        set_value(enemy, kNpcInvinciSound, 0);
        // The multiplier token is an addition to 1. With a token of 0.5 and a box damage of 10,
        // kNpcLastDamage is 15; under the roulette factor health drops by 2.25, yet the saved
        // damage still grows by the full 15.
        const double factor = parse_number(get_token(string(enemy, kNpcStrWeakMulti), k, token_delimiter)) + 1;
        set_value(enemy, kNpcLastDamage, factor * value(box, kRandomsValue2));
        add_value(enemy, kNpcHealth, -global(frames, kGlobalScratch43) * value(enemy, kNpcLastDamage));
        progress(frames).add(kDamageQuads, value(enemy, kNpcLastDamage));
        set_value(enemy, kNpcHitBy, k);
        call_play_sound_on_channel(frames, 38, (1000 + random(200)) / 1000.0, enemy.exact_x, -6.5, 46);
        hit_mark_over(frames, enemy, 0);
        box.destroy();
        spawn_enemy_hurt_puff(frames, enemy, box);
    }
    frames.foreach_index = 1;
    stop_shots_at_enemy(frames, enemy, box, w);
}

// An enemy takes the hit if its weakness text is longer than one character, its invincibility has
// run out, it has health left and kNpcStompable is below 2. Enemies at 2 or more lose health
// through stomp_enemies instead.
void hit_overlapping_enemies(Frames& frames, Sprite& box) {
    each_instance_counted(frames, kNpcList, [&](Sprite& enemy) {
        if (!enemy.overlaps(box)) return;
        if (string(enemy, kNpcStrWeaknesses).size() > 1 && value(enemy, kNpcInvincible) <= 0 &&
            value(enemy, kNpcHealth) > 0 && value(enemy, kNpcStompable) < 2) {
            apply_enemy_hit(frames, enemy, box);
        }
    });
}

void find_enemy_hits(Frames& frames) {
    each_instance(frames, kRandomsList, [&](Sprite& box) {
        if (value(box, kRandomsType) == kHitBoxType && value(box, kRandomsValue2) > 0 &&
            value(box, kRandomsValue3) <= kHitAll) {
            hit_overlapping_enemies(frames, box);
        }
    });
}

// Takes health from stompable enemies whose kNpcVulnerable is exactly kEnemyHurt. The timer pass
// lowers that value on the next tick, so one stomp costs health once. Sound, puffs and hit marks
// go to the first such enemy, however many were struck.
void stomp_enemies(Frames& frames) {
    const bool quartered = progress(frames).has(kRouletteMode) &&
                           progress(frames).number(kRouletteType) == kRouletteQuarterType;
    Sprite* first = nullptr;
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        if (value(enemy, kNpcVulnerable) != kEnemyHurt || value(enemy, kNpcStompable) <= 1) return;
        if (first == nullptr) first = &enemy;
        const double damage = weakness(enemy, kStompToken);
        add_value(enemy, kNpcHealth, -(quartered ? damage * kRouletteFactor : damage));
    });
    if (first == nullptr) {
        return;
    }
    call_play_sound(frames, 38, (1000 + random(200)) / 1000.0, first->exact_x, -1);
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        if (value(enemy, kNpcVulnerable) == kEnemyHurt && value(enemy, kNpcStompable) > 1) {
            set_value(enemy, kNpcStompedWait, kStompedWait);
        }
    });
    for (int i = 0; i < kStompPuffs; ++i) {
        puff(frames, first->exact_x, first->exact_y - value(*first, kNpcHeight) / 2, kLayerFront, 250 + random(101));
        hit_mark_over(frames, *first, 0);
    }
}

}  // namespace enemy_damage_cpp

// The whole damage and death step for one tick. Sounds, drops and deaths all read values written
// by the passes above them, so moving a pass changes results by a tick or loses them.
void update_enemy_damage(Frames& frames) {
    using namespace enemy_damage_cpp;
    const double ticks = sixtieths();
    const bool entry_tick = room_entry(frames);
    if (entry_tick) {
        age_enemy_memories(frames);
    }
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        // Refreshed for dying enemies as well, since update_dying_enemies flies them along this
        // angle, away from the player.
        set_value(enemy, kNpcAngle, angle_from_player(frames, enemy));
        if (value(enemy, kNpcVulnerable) == kEnemyNormalAfterEntry && entry_tick) {
            set_value(enemy, kNpcVulnerable, kEnemyNormal);
        }
    });
    Store work = working(frames);
    if (work.has(kNoDeflect)) {
        // The key's presence is what mutes deflection sounds below, so it must be removed once its
        // time is up and not left at 0.
        work.subtract(kNoDeflect, ticks);
        if (work.number(kNoDeflect) <= 0) {
            work.remove(kNoDeflect);
        }
    }
    find_enemy_hits(frames);

    // Crushed inside a solid: only enemies that their kind's code set up.
    constexpr double kSetByKind = 2;
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        if (value(enemy, kNpcEnabled) == 1 && overlaps_obstacle(frames, enemy) && value(enemy, kNpcNotEnemy) == 0 &&
            value(enemy, kNpcInvincible) <= 0 && value(enemy, kNpcHealth) > 0 && value(enemy, kNpcSet) == kSetByKind) {
            set_value(enemy, kNpcHealth, 0);
            set_value(enemy, kNpcEnabled, 0);
            // With no death pause, start_enemy_deaths computes a hit pause of 0, so a crushed
            // enemy dies without freezing the game.
            set_value(enemy, kNpcDeathPause, 0);
            call_play_sound(frames, 38, 0.8, enemy.exact_x, -3);
        }
    });

    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        if (value(enemy, kNpcInvinciSound) > 0) {
            // Counts whole steps and not elapsed ticks, so that the test for exactly 1 is met. A
            // deflection sets 3, this pass makes it 2 in the same tick, and the next tick reaches
            // 1 and plays the sound.
            add_value(enemy, kNpcInvinciSound, -1);
            if (work.has(kNoDeflect)) set_value(enemy, kNpcInvinciSound, 0);
            if (value(enemy, kNpcHealth) > 0 && value(enemy, kNpcInvinciSound) == 1) {
                call_play_sound(frames, 20, 1.8, enemy.exact_x, -2);
                set_value(enemy, kNpcInvinciSound, 0);
            }
        }
        if (value(enemy, kNpcInvincible) > 0) {
            add_value(enemy, kNpcInvincible, -ticks);
        }
        const double v = value(enemy, kNpcVulnerable);
        // Just the hurt range counts down here; dying enemies, which sit at or below kEnemyDying,
        // have their own countdown further on.
        if (v > kEnemyHurtFloor && v <= kEnemyHurt) {
            add_value(enemy, kNpcVulnerable, -ticks);
            set_value(enemy, kNpcInvinciSound, 0);
            end_enemy_hurt(enemy);
        }
        if (value(enemy, kNpcStompedWait) > 0) {
            add_value(enemy, kNpcStompedWait, -ticks);
        }
    });

    const Sprite& player = player_controller(frames);
    const double move4 = value(player, kMotherMove4);
    // The window includes 13 and excludes 17. It is tested after the timer pass, so the kEnemyHurt
    // written here is still exact when stomp_enemies looks for it.
    if (value(player, kMotherMove1) == kGroundPoundMove && move4 >= kGroundPoundFrom && move4 < kGroundPoundBelow) {
        each_instance(frames, kNpcList, [&](Sprite& enemy) {
            if (value(enemy, kNpcStompable) == kStompedByPound && value(enemy, kNpcVulnerable) >= kEnemyNormal &&
                weakness(enemy, kStompToken) >= 1) {
                set_value(enemy, kNpcVulnerable, kEnemyHurt);
                set_value(enemy, kNpcStompedWait, kStompedWait);
                set_value(enemy, kNpcHitBy, kStompToken);
            }
        });
    }
    stomp_enemies(frames);

    // Must run before start_enemy_deaths, which moves the dead on to kEnemyDying, after which they
    // no longer count as dead for the drop rolls.
    roll_enemy_drops(frames);
    each_instance(frames, kNpcList, [&](Sprite& enemy) {
        // Enemies that die in this tick are marked further down, so their countdown begins on the
        // next one.
        if (value(enemy, kNpcVulnerable) <= kEnemyDying) {
            add_value(enemy, kNpcVulnerable, -ticks);
        }
    });
    update_dying_enemies(frames);
    // One draw turns the shards of every enemy that starts dying in this tick by the same amount.
    set_global(frames, kGlobalScratch19, random(46));
    start_enemy_deaths(frames);
}

// The player is touched when its y lies between the npc's y and one player height below it, and
// its x is within reach. With reach 24 and the npc at x 100, that is 76 to 124. Invincible players
// and npcs that are dead or not hurtful are ruled out.
void hurt_player_within_reach(Frames& frames, const Sprite& npc, double reach, double damage) {
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherInvincible) > 0) return;
    if (!in_range(player.exact_x, npc.exact_x - reach, npc.exact_x + reach)) return;
    if (!in_range(player.exact_y, npc.exact_y, npc.exact_y + player.get_scaled_height())) return;
    if (value(npc, kNpcHurtful) != 1 || value(npc, kNpcStompable) > kStompableYes || value(npc, kNpcHealth) <= 0) return;
    hit_player(frames, damage);
}

void hurt_player_by_enemy_type_16(Frames& frames, const Sprite& npc) {
    using namespace enemy_damage_cpp;
    hurt_player_within_reach(frames, npc, kCrawlerContactReach, kCrawlerContactDamage);
}

// Sounds come from the body, while the hit box, the effect and the wave start 64 ahead of the npc
// in its facing. A direction of -1 gives the wave a #Value3 of -500. wave_more is joined on
// directly, so it has to begin with its own comma.
void strike_pound_blow(Frames& frames, const Sprite& body, const Sprite& npc, const std::string& wave_more) {
    constexpr double kBlowAhead = 64;
    const double facing = value(npc, kNpcDirection);
    const double x = npc.exact_x + facing * kBlowAhead;
    const double y = npc.exact_y;
    call_play_sound_all_npc(frames, 63, 1.2, body.exact_x, -5);
    call_play_sound_all_npc(frames, 23, 0.65, body.exact_x, -4);
    call_spawn_hitbox_all_npc(frames, "Collisions", x, y, "AnimFrame,5,Width,160,Height,160,HitPlayer,Damage,15");
    call_spawn_effects_all_npc(frames, "Sprites", x, y, "AnimFrame,12,#SubOpacity,900,#Resize,2100");
    call_spawn_randoms_all_npc(frames, "Sprites", x, y,
                               "#Value2,11,#Value3," + number_to_string(facing * 500) +
                                   ",#Value5,1.5,#Value7,15,#Value6,50" + wave_more);
    shake_camera(frames, 10, 12);
}
