/*
 * Flies skull bombs that home in on the player or a fixed goal, can be struck back with the
 * wrench, and explode. The bomb in the NPC list holds the position and is tested for hits, while
 * its sprites, tied to it by id, hold heading, speed, target and mode. update_skull_bombs makes
 * three passes over the bombs: it resets the targets, sets up new bombs, then updates each one. An
 * update aims, steers, changes speed and moves before it looks at explosions and hits. Heading,
 * speed and aim are taken from the first sprite, even when a bomb has several.
 */
#include <cmath>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object100.h"
#include "game/events/enemies/enemies.h"
#include "runtime/layer.h"
#include "runtime/text.h"

namespace skull_bombs_cpp {

constexpr double kSetUpHere = 2;
constexpr double kPlainSkull = 0;
constexpr double kSkullToSetUp = 99;  // a plain skull bomb whose "variable" set-up turns to 0
constexpr double kHoming = 0;
// Any mode but 0 leaves the bomb unsteered, but only this one makes it blow up against an
// obstacle.
constexpr double kStruckBack = -1;

constexpr double kDefaultTurnRate = 5;
constexpr double kDefaultMaxSpeed = 500;
constexpr double kDefaultAcceleration = 500;
constexpr double kBrakeAngle = 45;
constexpr double kStruckSpeedFactor = 1.5;
constexpr double kExhaustPeriod = 3;  // sixtieths of a second
constexpr double kExhaustOffset = 24;
constexpr double kAimHeight = 48;  // struck back away from this high above the player's feet

bool braking(const Sprite& s) { return value(s, kSkullSpriteBraking) == 1; }
bool homing(const Sprite& s) { return value(s, kSkullSpriteMode) == kHoming; }

// Turns the bomb's data tokens into the starting state of a new sprite. Turn rate, top speed or
// acceleration given as 0 is replaced by its default in update_skull_bomb.
void init_skull_bomb(Frames& frames, Sprite& bomb) {
    set_value(bomb, kNpcEnabled, 0);
    set_value(bomb, kNpcInvincible, 1);
    set_value(bomb, kNpcNotEnemy, 1);
    const int layer = bomb.layer != nullptr ? bomb.layer->index : kLayerSprites;
    Sprite& sprite = spawn_at(frames, create_object_100, value(bomb, kNpcX), value(bomb, kNpcY), layer);
    set_value(sprite, kBombSpriteOwner, value(bomb, kNpcId));
    set_value(sprite, kSkullSpriteMarker, 1);
    set_value(sprite, kSkullSpriteMode, data_token(bomb, 1));
    set_value(sprite, kSkullSpriteTurnRate, data_token(bomb, 2));
    set_value(sprite, kSkullSpriteMaxSpeed, data_token(bomb, 3));
    // The bomb starts at its top speed. With a token of 0 it starts from rest instead and works up
    // to the default of 500.
    set_value(sprite, kSkullSpriteSpeed, data_token(bomb, 3));
    set_value(sprite, kSkullSpriteHeading, data_token(bomb, 4));
    // Heading and drawn angle start out equal but are turned separately afterwards.
    sprite.set_angle(static_cast<float>(data_token(bomb, 4)));
    set_value(sprite, kSkullSpriteAcceleration, data_token(bomb, 5));
    set_value(sprite, kSkullSpriteGoalX, data_token(bomb, 6));
    set_value(sprite, kSkullSpriteGoalY, data_token(bomb, 7));
    // set_up_skull_bomb_kind
    const double kind = value(bomb, kNpcVariable);
    // Other kinds keep the sprite and its flight values but get no skull animation, size or trail
    // here.
    if (kind != kPlainSkull && kind != kSkullToSetUp) return;
    sprite.set_animation("Skullbomb");
    set_value(bomb, kNpcWidth, 40);
    set_value(bomb, kNpcHeight, 40);
    Sprite& trail =
        spawn_at(frames, create_Effects, bomb.exact_x, bomb.exact_y - bomb.get_scaled_width() / 2.0, kLayerSprites);
    set_value(trail, kEffectsType, kExplosiveTrailEffect);
    set_value(trail, kEffectsVariable2, value(sprite, kBombSpriteOwner));
    trail.move_behind(sprite);
    // Later checks know a plain bomb only by 0, so without this the bomb would neither blast nor
    // be open to a parry.
    if (kind == kSkullToSetUp) set_value(bomb, kNpcVariable, kPlainSkull);
}

void blast_skull_bomb(Frames& frames, const Sprite& first) {
    Sprite& cam = camera(frames);
    set_value(cam, kScrollShake, 10);
    set_value(cam, kScrollShakeVel, 20);
    call_play_sound_all_object100_npc(frames, 54, (800 + random(201)) / 1000.0, first.exact_x, -9);
    // The counter is the direction of each piece: 45, 135, 225 and 315 degrees.
    set_global(frames, kGlobalCounter, 45);
    for (int i = 0; i < 4; ++i) {
        Sprite& e = spawn_at(frames, create_Effects, first.exact_x, first.exact_y, kLayerFront);
        e.set_animation("Explosion 2");
        set_value(e, kEffectsMoveSpeed, 250);
        set_value(e, kEffectsMoveDir, global(frames, kGlobalCounter));
        add_global(frames, kGlobalCounter, 90);
    }
    Sprite& flash = spawn_at(frames, create_Effects, first.exact_x, first.exact_y, kLayerFront);
    flash.force_frame(12);
    set_value(flash, kEffectsSubOpacity, 800);
}

// The angle between the first sprite's heading and the target sets braking for all the sprites.
// Above 45 degrees braking starts and below it ends; at exactly 45 nothing changes, so the earlier
// state holds.
void steer_skull_bomb(const std::vector<Sprite*>& sprites, double target) {
    const float d = angle_between(static_cast<float>(value(*sprites[0], kSkullSpriteHeading)), static_cast<float>(target));
    for (Sprite* s : sprites) {
        if (value(*s, kSkullSpriteBraking) == 0 && d > kBrakeAngle) set_value(*s, kSkullSpriteBraking, 1);
    }
    for (Sprite* s : sprites) {
        if (braking(*s) && d < kBrakeAngle) set_value(*s, kSkullSpriteBraking, 0);
    }
    const double t = frame_delta;
    for (Sprite* s : sprites) {
        if (!homing(*s)) continue;
        const double rate = value(*s, kSkullSpriteTurnRate);
        // The turn is a share of the angle left, so it eases out near the target. With rate 5 and
        // t 0.02, 30 degrees off gives a step of 3, and 90 degrees off while braking gives 5.4
        // instead of 9. The added 0.5 keeps a bomb turning that faces exactly away, where the
        // other term is 0.
        const double step = braking(*s) ? d * t * ((1 - d / 180.0) * rate + 0.5) : d * t * rate;
        set_value(*s, kSkullSpriteHeading,
                  rotate_angle_toward(static_cast<float>(value(*s, kSkullSpriteHeading)), static_cast<float>(target),
                                      static_cast<float>(step)));
        // The drawn angle uses its own distance to the target and the full rate even while
        // braking, so the sprite can turn ahead of its actual path.
        const float drawn_step = static_cast<float>(angle_between(s->angle, static_cast<float>(target)) * t * rate);
        s->set_angle(rotate_angle_toward(s->angle, static_cast<float>(target), drawn_step));
    }
}

void puff_skull_bomb_exhaust(Frames& frames, Sprite& s) {
    add_value(s, kSkullSpriteExhaust, sixtieths());
    if (value(s, kSkullSpriteExhaust) < kExhaustPeriod) return;
    // Subtracting the period, not clearing the timer, carries the extra time over to the next
    // puff.
    add_value(s, kSkullSpriteExhaust, -kExhaustPeriod);
    // Exhaust leaves opposite to the drawn angle, not the heading: drawn at 0 degrees, the puff
    // starts 24 pixels to the left.
    const double a = s.angle - 180.0;
    const int layer = s.layer != nullptr ? s.layer->index : kLayerSprites;
    Sprite& puff = spawn_at(frames, create_Effects, s.exact_x + cos_degrees(a) * kExhaustOffset,
                            s.exact_y + sin_degrees(a) * kExhaustOffset, layer);
    puff.move_behind(s);
    const double dy = random(11);
    const double dx = random(11);
    puff.set_position(puff.exact_x - 5 + dx, puff.exact_y - 5 + dy);
    puff.set_animation("Explosion 1");
    set_value(puff, kEffectsMoveDir, a - 5 + random(11));
    set_value(puff, kEffectsMoveSpeed, 400 - random(51));
}

void update_skull_bomb(Frames& frames, Sprite& bomb, const std::vector<Sprite*>& sprites) {
    const double t = frame_delta;
    for (Sprite* s : sprites) {
        if (value(*s, kSkullSpriteTurnRate) == 0) set_value(*s, kSkullSpriteTurnRate, kDefaultTurnRate);
        if (value(*s, kSkullSpriteMaxSpeed) == 0) set_value(*s, kSkullSpriteMaxSpeed, kDefaultMaxSpeed);
        if (value(*s, kSkullSpriteAcceleration) == 0) set_value(*s, kSkullSpriteAcceleration, kDefaultAcceleration);
    }
    // aim_skull_bomb
    const Sprite& player = player_controller(frames);
    for (Sprite* s : sprites) {
        if (!homing(*s)) continue;
        // A goal of 0 follows the player's middle and a positive one is a fixed point. A negative
        // goal changes nothing, which leaves the bomb's own middle, set as the target by
        // update_skull_bombs.
        if (value(*s, kSkullSpriteGoalX) == 0) {
            set_value(*s, kSkullSpriteTargetX, player.exact_x);
            set_value(*s, kSkullSpriteTargetY, player.exact_y - player.get_scaled_height() / 2.0);
        } else if (value(*s, kSkullSpriteGoalX) > 0) {
            set_value(*s, kSkullSpriteTargetX, value(*s, kSkullSpriteGoalX));
            set_value(*s, kSkullSpriteTargetY, value(*s, kSkullSpriteGoalY));
        }
    }
    const Sprite& first = *sprites[0];
    set_global(frames, kGlobalCounter,
               degrees_atan2(std::trunc(value(first, kSkullSpriteTargetY)) - std::trunc(first.exact_y),
                             std::trunc(value(first, kSkullSpriteTargetX)) - std::trunc(first.exact_x)));
    steer_skull_bomb(sprites, global(frames, kGlobalCounter));
    for (Sprite* s : sprites) {
        // cap_skull_bomb_speed
        if (!braking(*s) && value(*s, kSkullSpriteMaxSpeed) > value(*s, kSkullSpriteSpeed)) {
            add_value(*s, kSkullSpriteSpeed, value(*s, kSkullSpriteAcceleration) * t);
            if (value(*s, kSkullSpriteSpeed) > value(*s, kSkullSpriteMaxSpeed)) {
                set_value(*s, kSkullSpriteSpeed, value(*s, kSkullSpriteMaxSpeed));
            }
        }
        // floor_skull_bomb_speed
        if (homing(*s) && braking(*s)) {
            const float loss = static_cast<float>(value(*s, kSkullSpriteSpeed) * 0.5 * t);
            set_value(*s, kSkullSpriteSpeed, value(*s, kSkullSpriteSpeed) - loss);
            if (value(*s, kSkullSpriteSpeed) < 0) set_value(*s, kSkullSpriteSpeed, 0);
        }
    }
    for (Sprite* s : sprites) puff_skull_bomb_exhaust(frames, *s);
    // move_skull_bomb
    const double h = value(first, kSkullSpriteHeading);
    const double speed = value(first, kSkullSpriteSpeed);
    bomb.set_position(bomb.exact_x + cos_degrees(h) * speed * t, bomb.exact_y + sin_degrees(h) * speed * t);
    // The stored position has to follow the object's, since both describe where the bomb is.
    set_value(bomb, kNpcX, bomb.exact_x);
    set_value(bomb, kNpcY, bomb.exact_y);
    place_bomb_sprites(bomb, sprites);
    for (Sprite* s : sprites) {
        // Read before the hit checks below, so a bomb that touches an obstacle explodes on its
        // next update. The return keeps several marked sprites from removing it twice.
        if (value(*s, kBombSpriteBlowUp) <= 0) continue;
        remove_bomb(frames, bomb);
        if (value(bomb, kNpcVariable) == kPlainSkull) blast_skull_bomb(frames, first);
        return;
    }
    if (value(bomb, kNpcVariable) != kPlainSkull) return;
    // check_skull_bomb_hits
    for (Sprite* s : sprites) {
        // The parried mark is never cleared here, so each sprite can be struck back only once.
        if (value(*s, kBombSpriteParried) != 0 || !wrench_hit_box_over(frames, bomb)) continue;
        // parry_skull_bomb
        call_parry_all_object100_npc_randoms(frames, first.exact_x, first.exact_y);
        set_value(*s, kBombSpriteParried, 1);
        set_value(*s, kSkullSpriteMode, kStruckBack);
        // The angle toward the player is turned by 180. With the aim point straight to the left it
        // is 180, so the bomb leaves at 0, to the right.
        const double away = degrees_atan2(std::trunc(player.exact_y - kAimHeight) - std::trunc(s->exact_y),
                                          std::trunc(player.exact_x) - std::trunc(s->exact_x)) -
                            180;
        set_value(*s, kSkullSpriteHeading, away);
        s->set_angle(static_cast<float>(away));
        // From a top speed of 500 the bomb leaves at 750.
        set_value(*s, kSkullSpriteSpeed, value(*s, kSkullSpriteMaxSpeed) * kStruckSpeedFactor);
        destroy_effects_type20_of_object(frames, *s);
    }
    for (Sprite* s : sprites) {
        // Only a struck bomb reacts to obstacles; a homing one passes through them.
        if (value(*s, kSkullSpriteMode) == kStruckBack && overlaps_obstacle(frames, bomb)) {
            set_value(*s, kBombSpriteBlowUp, 1);
        }
    }
}

}  // namespace skull_bombs_cpp

void update_skull_bombs(Frames& frames) {
    using namespace skull_bombs_cpp;
    if (!flag(frames, LevelFlag::kSkullBombs)) return;
    ObjectList& selected = frames.list(kNpcList);
    each_selected_counted(frames, selected, [&](Sprite& bomb) {
        // reset_skull_bomb_target
        for (Sprite* s : bomb_sprites(frames, bomb)) {
            if (value(*s, kSkullSpriteMarker) != 1) continue;
            set_value(*s, kSkullSpriteTargetX, bomb.exact_x);
            set_value(*s, kSkullSpriteTargetY, bomb.exact_y - bomb.get_scaled_height() / 2.0);
        }
    });
    each_selected_counted(frames, selected, [&](Sprite& bomb) {
        if (value(bomb, kNpcSet) != kEnemySetUp) return;
        // Moves the bomb out of the waiting state, so its set-up runs only once.
        set_value(bomb, kNpcSet, kSetUpHere);
        init_skull_bomb(frames, bomb);
    });
    each_selected_counted(frames, selected, [&](Sprite& bomb) {
        // A bomb may have been destroyed earlier in the same tick and still be in the selection.
        if ((bomb.flags & FrameObject::kDestroyed) != 0) return;
        std::vector<Sprite*> sprites = bomb_sprites(frames, bomb);
        for (Sprite* s : sprites) set_value(*s, kBombSpriteUnseen, 0);
        // The update reads sprites[0] without a test, so a bomb that has no sprite must be left
        // out here.
        if (!sprites.empty()) update_skull_bomb(frames, bomb, sprites);
    });
}
