// The mountain's charging eye (enemy type 29): a tall eye creature that
// watches, spots the player, charges along the floor, pounds the ground in
// front of it and is dazed by light, the only state in which it can be
// hurt. Its picture (Object264) holds the state. A creature whose "data"
// says so stays dead for the rest of the game.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object264.h"
#include "game/definitions/values/scroll.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/rooms/rooms.h"
#include "game/events/tower_mountain/enemy_kinds.h"
#include "game/events/tower_mountain/mountain_enemies.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace mountain_charging_eye_cpp {

constexpr ValueSetting kEyeSetUp[] = {
    {kNpcWidth, 32},      {kNpcHeight, 120},   {kNpcMaxHealth, 60}, {kNpcHealth, 60},   {kNpcMaxSpeed, 600},
    {kNpcDecelerate, 400}, {kNpcVulnerable, 1}, {kNpcStompable, 0},
};
constexpr ValueSetting kEyeReady[] = {
    {kNpcEnabled, 1}, {kNpcQuads, 15}, {kNpcLight, 1}, {kNpcFindPlayer, kFindPlayerAsked}};
constexpr const char* kImmune = "0,0,0,0,0,0,0,0,0,0";
constexpr const char* kDazedWeaknesses = "1,1,1,1,1,1,0,1,1,1";
constexpr int kWidth = 32;
constexpr int kHeight = 120;
constexpr double kContactDamage = 20;
// The "light" values the shared enemy behaviour keeps: in the dark, lit.
constexpr double kDark = 1;
constexpr double kLit = 2;
// At "subtractive" 90 or more the room is too dark for it to see.
constexpr double kTooDark = 90;
// The state clocks run at 60 a second: the spot shows at 20 and the
// charge starts at 65; the player behind it for 25 turns it round; the
// daze lasts 20 after the light has gone.
constexpr double kClockRate = 60;
constexpr double kSpotAt = 20;
constexpr double kSpotted = 30;
constexpr double kChargeAt = 65;
constexpr double kTurnAt = 25;
constexpr double kDazeTime = 20;
// The charge: 100 pixels a second to start, slowing at 200.
constexpr double kChargeStart = 100;
constexpr double kChargeDecelerate = 200;
constexpr double kPoundDecelerate = 2000;
constexpr double kDazeDecelerate = 3000;
// It pounds a player on the ground within 128 pixels across and from 62
// above to 64 below; it looks for a wall marker 64 pixels ahead.
constexpr double kPoundReach = 128;
constexpr double kPoundAbove = 62;
constexpr double kPoundBelow = 64;
constexpr double kLookAhead = 64;
// The pound reaches blocks from 160 above its feet to 8 below, 128 pixels
// ahead facing right and 192 facing left.
constexpr double kBlocksAbove = 160;
constexpr double kBlocksBelow = 8;
constexpr double kBlocksRight = 128;
constexpr double kBlocksLeft = 192;
// The marker over the creature: the spot mark, the daze mark.
constexpr int kSpotMarkFrame = 33;
constexpr int kDazeMarkFrame = 27;
// The frames: footsteps on 1 and 5; the pound's whoosh on 6 and blow on
// 7, its end at 13; the daze loops on 4 and 5 and ends on 7.
constexpr int kStepOne = 1;
constexpr int kStepFive = 5;
constexpr int kWhooshFrame = 6;
constexpr int kBlowFrame = 7;
constexpr int kPoundEnd = 13;
constexpr int kDazeLoop = 4;
constexpr int kDazeLoopEnd = 5;
constexpr int kDazeEnd = 7;
// Hazards: the tiles of set "a" on their frame 7 take a creature's whole
// health.
constexpr const char* kHazardTiles = "a";
constexpr int kHazardFrame = 7;
constexpr double kHazardChannel = 46;
// Token 1 of "data" at 9: the kill is remembered.
constexpr int kRemembered = 9;
constexpr int kTremble = 2;

void set_up_eye(Frames& frames, Sprite& npc) {
    Sprite& picture = spawn_at(frames, create_object_264, npc.exact_x, npc.exact_y, kLayerSprites);
    set_value(picture, kEnemyBodyNpcId, value(npc, kNpcId));
    set_value(picture, kChargingEyeStartX, npc.exact_x);
    set_value(picture, kChargingEyeStartY, npc.exact_y);
    picture.set_animation("Eye Idle");
    picture.move_to_back();
    apply_values(npc, kEyeSetUp);
    npc.set_width(kWidth);
    npc.set_height(kHeight);
    apply_values(npc, kEyeReady);
    set_string(npc, kNpcStrWeaknesses, kImmune);
}

double state(const Sprite& p) { return value(p, kChargingEyeState); }
double clock(const Sprite& p) { return value(p, kChargingEyeClock); }
void enter(Sprite& p, double s) {
    set_value(p, kChargingEyeState, s);
    set_value(p, kChargingEyeClock, 0);
}

// A mark over the creature (Effects of kPlacedMarkEffect, parked off the
// room and drawn where its "x" and "y" say).
Sprite& show_mark(Frames& frames, const Sprite& npc, int frame) {
    Sprite& mark = spawn_placed_mark(frames, npc.exact_x, npc.exact_y - npc.get_scaled_height(), frame);
    set_value(mark, kEffectsMoveDir, value(npc, kNpcId));
    return mark;
}

void watch(Frames& frames, Sprite& p, Sprite& npc) {
    if (clock(p) <= 0 && progress(frames).number(kSubtractive) < kTooDark && value(npc, kNpcLight) == kDark &&
        value(npc, kNpcFindPlayer) == kFindPlayerSeen) {
        set_value(p, kChargingEyeClock, 1);
    }
    if (clock(p) <= 0) return;
    add_value(p, kChargingEyeClock, kClockRate * frame_delta);
    if (clock(p) >= kSpotAt && clock(p) < kSpotted) {
        p.set_animation("Eye Spot");
        set_value(p, kChargingEyeClock, kSpotted);
        set_value(npc, kNpcDirection, sign_of(player_x(frames) - npc.exact_x));
        set_value(show_mark(frames, npc, kSpotMarkFrame), kEffectsVariable, 1);
    }
    if (clock(p) >= kChargeAt) enter(p, kChargingEyeCharging);
}

void step_sounds(Frames& frames, const Sprite& npc, double ratio_a, double ratio_b) {
    call_play_sound_all_npc(frames, 23, ratio_a, npc.exact_x, -5);
    call_play_sound_all_npc(frames, 92, ratio_b, npc.exact_x, -5);
    shake_camera(frames, 6);
}

bool facing_player(Frames& frames, const Sprite& p, const Sprite& npc) {
    return sign_of(player_x(frames) - p.exact_x) == value(npc, kNpcDirection);
}

void turn(Sprite& npc) { set_value(npc, kNpcDirection, -value(npc, kNpcDirection)); }

// The creature's own NPC 64 pixels ahead: a wall marker there stops the
// charge.
bool wall_ahead(Frames& frames, Sprite& npc) {
    const double ahead = value(npc, kNpcDirection) * kLookAhead;
    npc.set_x(npc.exact_x + ahead);
    const bool wall = first_instance_where(frames, kObject162List, [&](const Sprite& m) {
                          return is_object162_kind(m, kKindRedBlock) && npc.overlaps(m);
                      }) != nullptr;
    npc.set_x(npc.exact_x - ahead);
    return wall;
}

void charge(Frames& frames, Sprite& p, Sprite& npc) {
    if (!p.is_animation("Eye Run")) restart_animation(p, "Eye Run");
    set_global(frames, kGlobalCounter, std::fabs(value(npc, kNpcSpeed)));
    p.set_animation_speed(static_cast<float>(11 * global(frames, kGlobalCounter) / value(npc, kNpcMaxSpeed) + 6));
    if (once(frames, LevelMarker::kChargingEyeStepOne, p.get_frame() == kStepOne)) step_sounds(frames, npc, 2.5, 1.5);
    if (once(frames, LevelMarker::kChargingEyeStepFive, p.get_frame() == kStepFive)) step_sounds(frames, npc, 2.1, 1.1);
    if (clock(p) == 0) {
        set_value(p, kChargingEyeClock, 1);
        set_value(npc, kNpcMoving, 1);
        set_value(npc, kNpcSpeed, value(npc, kNpcDirection) * kChargeStart);
        set_value(npc, kNpcDecelerate, kChargeDecelerate);
    }
    const Sprite& player = player_controller(frames);
    if (std::fabs(player.exact_x - p.exact_x) <= kPoundReach && p.exact_y >= player.exact_y - kPoundAbove &&
        p.exact_y <= player.exact_y + kPoundBelow && value(player, kMotherAir) == 0) {
        enter(p, kChargingEyePounding);
    }
    if (facing_player(frames, p, npc)) {
        set_value(p, kChargingEyeBehind, 0);
    } else {
        add_value(p, kChargingEyeBehind, kClockRate * frame_delta);
        if (value(p, kChargingEyeBehind) >= kTurnAt) {
            set_value(p, kChargingEyeBehind, 0);
            enter(p, kChargingEyePounding);
            turn(npc);
        }
    }
    if (value(npc, kNpcColliding) != 0) {
        set_value(p, kChargingEyeBehind, 0);
        enter(p, kChargingEyePounding);
        turn(npc);
    }
    if (wall_ahead(frames, npc)) enter(p, kChargingEyePounding);
}

// The pound breaks the wall markers in front of it.
void break_blocks(Frames& frames, const Sprite& p, const Sprite& npc) {
    const double facing = value(npc, kNpcDirection);
    each_instance(frames, kObject162List, [&](Sprite& m) {
        if (!is_object162_kind(m, kKindRedBlock) || !in_range(m.exact_y, p.exact_y - kBlocksAbove, p.exact_y + kBlocksBelow)) {
            return;
        }
        const bool ahead = (facing == 1 && m.exact_x >= p.exact_x && m.exact_x < p.exact_x + kBlocksRight) ||
                           (facing == -1 && m.exact_x >= p.exact_x - kBlocksLeft && m.exact_x < p.exact_x);
        if (!ahead) return;
        set_value(m, kObject162PoundHit, 1);
        set_value(m, kObject162RedBlockChain, 1);
    });
}

void pound_blow(Frames& frames, const Sprite& p, const Sprite& npc) {
    strike_pound_blow(frames, p, npc, ",#Value11,1");
    break_blocks(frames, p, npc);
}

void pound(Frames& frames, Sprite& p, Sprite& npc) {
    if (clock(p) == 0) {
        set_value(p, kChargingEyeClock, 1);
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcDecelerate, kPoundDecelerate);
        restart_animation(p, "Eye Pound");
    }
    if (p.get_frame() == kWhooshFrame && clock(p) < 2) {
        set_value(p, kChargingEyeClock, 2);
        call_play_sound_all_npc(frames, 80, 1.0, p.exact_x, -2);
    }
    if (p.get_frame() == kBlowFrame && clock(p) < 3) {
        set_value(p, kChargingEyeClock, 3);
        pound_blow(frames, p, npc);
    }
    if (p.get_frame() >= kPoundEnd) {
        enter(p, kChargingEyeCharging);
        restart_animation(p, "Eye Idle");
    }
}

void blind(Frames& frames, Sprite& p, Sprite& npc) {
    restart_animation(p, "Eye Blinded");
    enter(p, kChargingEyeBlinded);
    set_value(npc, kNpcMoving, 0);
    set_value(npc, kNpcDecelerate, kDazeDecelerate);
    show_mark(frames, npc, kDazeMarkFrame);
    if (value(npc, kNpcOnScreen) != 1) return;
    call_spawn_effects_all_npc(frames, "Sprites", p.exact_x, p.exact_y - 64,
                               "AnimFrame,7,Width*,0.5,Height*,0.5,#Resize,300,#SubOpacity,600,#Opacity,200");
    call_play_sound_all_npc(frames, 34, 4, p.exact_x, -5);
}

void dazed(Sprite& p, const Sprite& npc) {
    if (value(npc, kNpcLight) == kLit) set_value(p, kChargingEyeDaze, 0);
    if (value(p, kChargingEyeDaze) < kDazeTime && p.get_frame() > kDazeLoopEnd) {
        p.force_frame(kDazeLoop);
        p.resume_animation();
    }
    add_value(p, kChargingEyeDaze, kClockRate * frame_delta);
    if (value(p, kChargingEyeDaze) < kDazeTime) return;
    p.resume_animation();
    if (p.get_frame() != kDazeEnd) return;
    enter(p, kChargingEyeCharging);
    set_value(p, kChargingEyeDaze, 0);
}

void run_state(Frames& frames, Sprite& p, Sprite& npc) {
    if (state(p) == kChargingEyeWatching) watch(frames, p, npc);
    if (state(p) == kChargingEyeCharging) charge(frames, p, npc);
    if (state(p) == kChargingEyePounding) pound(frames, p, npc);
    if (state(p) != kChargingEyeBlinded) {
        set_value(npc, kNpcWeakAngle, 0);
        set_string(npc, kNpcStrWeaknesses, kImmune);
        if (value(npc, kNpcLight) == kLit) blind(frames, p, npc);
    }
    if (state(p) == kChargingEyeBlinded) {
        set_string(npc, kNpcStrWeaknesses, kDazedWeaknesses);
        dazed(p, npc);
    }
}

// With a picture's NPCs selected.
void hurt_player(Frames& frames) {
    const Sprite& player = player_controller(frames);
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        if (npc.overlaps(player) && value(player, kMotherInvincible) <= 0 &&
            value(npc, kNpcHurtful) == 1 && value(npc, kNpcStompable) <= 1 && value(npc, kNpcHealth) > 0) {
            hit_player(frames, kContactDamage);
        }
    });
}

bool living(const Sprite& npc) { return value(npc, kNpcHealth) > 0; }

// A hazard tile on its striking frame takes the whole health of every living
// creature it overlaps (only these: the rest of the NPC list is not its to
// hit), with one crunch at the first of them.
void strike_with_hazards(Frames& frames) {
    ObjectList& creatures = frames.list(kNpcList);
    each_instance(frames, kTileList, [&](Sprite& tile) {
        if (!tile.is_animation(kHazardTiles) || tile.get_frame() != kHazardFrame) return;
        const Sprite* first = nullptr;
        each_selected(creatures, [&](Sprite& npc) {
            if (!living(npc) || !tile.overlaps(npc)) return;
            if (first == nullptr) first = &npc;
            add_value(npc, kNpcHealth, -value(npc, kNpcMaxHealth));
        });
        if (first == nullptr) return;
        call_play_sound_on_channel_all_object219_npc(frames, 38, (800 + random(200)) / 1000.0, first->exact_x, -4.5,
                                                     kHazardChannel);
    });
}

void place_picture(Frames& frames, Sprite& p, const Sprite& npc) {
    p.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    set_width(p, p.get_image_width() * 2.0 * value(npc, kNpcDirection));
    tint_with(p, Color::white());
    if (state(p) == kChargingEyeBlinded) p.set_x(round_half_up(value(npc, kNpcX)) + random(2 * kTremble + 1) - kTremble);
    place_red_at_vulnerable_npc(frames, p);
    if (value(npc, kNpcVulnerable) > kEnemyDying) return;
    shake_on_owner(p, npc, kBodyShake);
    tint_with(p, Color::white());
    p.set_layer(kLayerFront);
    p.force_frame(p.get_frame());
    destroy_if_npc_vulnerable_at_most_minus110(frames, p);
}

void remember_death(Frames& frames, const Sprite& npc) {
    if (data_token(npc, 1) != kRemembered) return;
    const Sprite* picture = first_instance_where(frames, kChargingEyeList, value_equals(kEnemyBodyNpcId, value(npc, kNpcId)));
    if (picture == nullptr) return;
    const std::string key = beaten_enemy_key(frames, BeatenKey::kEyeBiped, number_to_string(value(*picture, kChargingEyeStartX)),
                                             number_to_string(value(*picture, kChargingEyeStartY)));
    frames.progress().insert_double(key, 1);
}

}  // namespace mountain_charging_eye_cpp

void update_enemy_type_29(Frames& frames) {
    using namespace mountain_charging_eye_cpp;
    using namespace mountain_enemies;
    if (!flag(frames, LevelFlag::kMountainChargingEyes)) return;
    set_up_new_enemies(frames, [&](Sprite& npc) { set_up_eye(frames, npc); });
    each_with_own_npc(frames, kChargingEyeList, living, [&](Sprite& p, Sprite& npc) { run_state(frames, p, npc); });
    each_instance_with_matches(frames, kChargingEyeList, kEnemyBodyNpcId, kNpcList, kNpcId,
                               [&](Sprite&) { hurt_player(frames); });
    bool any_living = false;
    each_selected(frames.list(kNpcList), [&](Sprite& npc) { any_living = any_living || living(npc); });
    if (any_living) strike_with_hazards(frames);
    each_with_own_npc(frames, kChargingEyeList, [&](Sprite& p, Sprite& npc) { place_picture(frames, p, npc); });
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        if (!living(npc)) remember_death(frames, npc);
    });
}
