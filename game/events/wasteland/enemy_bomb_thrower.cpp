// The wasteland's enemy kind 8 and its drawn body (Object250): it lies
// buried until the player comes near, rises with an explosion, lobs a bomb
// at the player and sinks back; the end of its "Spawn" animation ends the
// attack (the player's animation triggers).
#include "game/definitions/values/object250.h"
#include "game/events/level/call_thunks.h"
#include "game/events/wasteland/enemy_kinds.h"
#include "game/events/wasteland/wasteland.h"

namespace enemy_bomb_thrower_cpp {

using namespace wasteland_enemies;

constexpr const char* kWeaknesses = "0,0,0,1,1,1,-1,3,0,0,1";

constexpr ValueSetting kSetUp[] = {
    {kNpcVulnerable, -1}, {kNpcHealth, 40},     {kNpcMaxHealth, 40},   {kNpcWidth, 54},    {kNpcHeight, 80},
    {kNpcStompable, 1},   {kNpcHurtful, 1},     {kNpcSeeMe, 0},        {kNpcFindPlayer, -1}, {kNpcDeathPause, 0},
    {kNpcQuads, 5},       {kNpcUsurper, 1},
};

// It rises when the player is within 400 pixels either side and 320 above
// or below, once its timer (only running then) reaches 10.
constexpr double kRangeX = 400;
constexpr double kRangeY = 320;
constexpr double kPlayerFound = -2;
constexpr double kRiseAt = 10;
constexpr double kBlastAbove = 42;
constexpr double kGlowSubOpacity = 800;
constexpr int kGlowFrame = 12;
constexpr Color kGlow{254, 66, 14, 255};
// It turns to the player only once its timer is past -30; a stun lasts 30
// and leaves the timer at -60.
constexpr double kTurnFrom = -30;
constexpr double kStunTicks = 30;
constexpr double kAfterStun = -60;
// The throw: aimed on frame 7, thrown on frame 9.
constexpr int kAimFrame = 7;
constexpr int kThrowFrame = 9;
constexpr double kThrowLift = 600;
constexpr double kLowThrowFloor = 500;
constexpr const char* kBombData = "10,100,0";
constexpr int kPuffs = 4;
constexpr double kPuffTurn = 90;
constexpr double kFirstPuff = 45;

constexpr Color kWhite = Color::white();

double state(const FrameObject& body) { return value(body, kCompanionState); }
double timer(const FrameObject& body) { return value(body, kCompanionValueW); }
void set_state(FrameObject& body, double s, double t) {
    set_value(body, kCompanionState, s);
    set_value(body, kCompanionValueW, t);
}
double half_height(const Sprite& body) { return body.get_scaled_height() / 2.0; }

void set_up(Frames& frames, Sprite& npc) {
    set_value(npc, kNpcSet, 2);
    Sprite& body = spawn_at(frames, create_object_250, value(npc, kNpcX), value(npc, kNpcY), kLayerSprites);
    set_value(body, kCompanionOwner, value(npc, kNpcId));
    body.move_to_back();
    apply_values(npc, kSetUp);
    set_string(npc, kNpcStrWeaknesses, kWeaknesses);
}

bool player_in_range(Frames& frames, const Sprite& body) {
    return std::abs(body.exact_x - player_x(frames)) < kRangeX && std::abs(body.exact_y - player_y(frames)) < kRangeY;
}

void rise(Frames& frames, Sprite& body, const Sprite& npc) {
    set_state(body, kCompanionAttacking, 0);
    restart_animation(body, "Spawn");
    call_spawn_explosion_all_npc_object250(frames, npc.exact_x, npc.exact_y - kBlastAbove);
    Sprite& glow = spawn_at(frames, create_Effects, body.exact_x, body.exact_y - half_height(body), kLayerSprites);
    set_value(glow, kEffectsSubOpacity, kGlowSubOpacity);
    glow.force_frame(kGlowFrame);
    tint_with(glow, kGlow);
    glow.move_behind(body);
}

void throw_bomb(Frames& frames, Sprite& body) {
    const double x = body.exact_x;
    const double y = body.exact_y - half_height(body);
    call_play_sound_all_npc(frames, 43, 2, x, 5);
    set_global(frames, kGlobalCounter, 0);
    const double aim_x = value(body, kCompanionAimX);
    const double aim_y = value(body, kCompanionAimY);
    Sprite& bomb = spawn_at(frames, create_NPC, x, y, kLayerSprites);
    set_value(bomb, kNpcType, kThrownExplosive);
    set_value(bomb, kNpcVariable, 0);
    set_value(bomb, kNpcSpeed2, aim_x - kThrowLift);
    set_string(bomb, kNpcStrData, kBombData);
    set_value(bomb, kNpcDirection, body.get_scaled_width() < 0 ? -1 : 1);
    set_value(bomb, kNpcMaxSpeed, aim_x >= 0 ? aim_y - 0.2 * aim_x : aim_y - 0.5 * -aim_x);
    // Only a throw down at a player well below gets the floor.
    if (value(bomb, kNpcSpeed2) >= 0 && value(bomb, kNpcMaxSpeed) < kLowThrowFloor) {
        set_value(bomb, kNpcMaxSpeed, kLowThrowFloor);
    }
    for (int i = 0; i < kPuffs; ++i) {
        Sprite& puff = spawn_at(frames, create_Effects, x, y, kLayerSprites);
        puff.set_animation("Blue Puff");
        set_value(puff, kEffectsMoveDir, kPuffTurn * global(frames, kGlobalCounter) + kFirstPuff);
        set_value(puff, kEffectsMoveSpeed, random(101) + 200);
        add_global(frames, kGlobalCounter, 1);
    }
}

void step_state(Frames& frames, Sprite& body, Sprite& npc) {
    if (state(body) == kCompanionBuried && timer(body) > kTurnFrom) {
        const double facing = sign_of(player_x(frames) - body.exact_x);
        set_value(npc, kNpcDirection, facing == 0 ? 1 : facing);
    }
    if (value(npc, kNpcStompable) > kStompableYes) {
        set_value(npc, kNpcHurtful, 0);
        set_state(body, kCompanionStunned, 0);
    }
    if (state(body) == kCompanionStunned) {
        add_value(body, kCompanionValueW, sixtieths());
        if (timer(body) >= kStunTicks) {
            set_value(npc, kNpcHurtful, 1);
            restart_animation(body, "Default");
            set_state(body, kCompanionBuried, kAfterStun);
        }
    }
    if (state(body) == kCompanionAttacking) {
        add_value(body, kCompanionValueW, sixtieths());
        if (once(frames, LevelMarker::kBombThrowerAim, body.get_frame() == kAimFrame)) {
            set_value(body, kCompanionAimX, 2 * (player_y(frames) - (body.exact_y - half_height(body))));
            set_value(body, kCompanionAimY, 2 * std::abs(body.exact_x - player_x(frames)));
        }
        if (once(frames, LevelMarker::kBombThrowerThrow, body.get_frame() == kThrowFrame)) throw_bomb(frames, body);
    }
}

void place(Frames& frames, Sprite& body, Sprite& npc) {
    body.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    size_on_owner(body, npc);
    tint_with(body, kWhite);
    shake_red_if_hurt(body, npc);
}

void run_living(Frames& frames) {
    set_kind_weaknesses(frames, kWeaknesses);
    set_up_placed(frames, set_up);
    std::vector<Sprite*> near;
    each_instance(frames, kCompanionList, [&](Sprite& body) {
        if (state(body) == kCompanionBuried && player_in_range(frames, body)) near.push_back(&body);
    });
    for (Sprite* body : near) add_value(*body, kCompanionValueW, sixtieths());
    {
        // Nothing below reads the NPC selection between two bodies: the
        // explosion selects all NPCs and gives the selection back.
        NarrowingByValue npcs(frames, kNpcList, kNpcId);
        for (Sprite* body : near) {
            npcs.narrow(value(*body, kCompanionOwner), [&] {
                Sprite& npc = first_selected_of(frames, kNpcList);
                if (value(npc, kNpcFindPlayer) == kPlayerFound && timer(*body) >= kRiseAt) rise(frames, *body, npc);
            });
        }
    }
    each_body_with_npc(frames, kCompanionList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { step_state(frames, body, npc); });
    // After each body's step, as one pass: no step reads an NPC's weaknesses.
    reset_paired_npc_weaknesses_of(frames, kCompanionList);
    each_selected(frames.list(kNpcList), [&](Sprite& npc) { hurt_player_on_contact(frames, npc); });
    each_body_with_npc(frames, kCompanionList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { place(frames, body, npc); });
}

// Only the body of the first dying NPC in the list shakes.
void run_dying(Frames& frames) {
    const auto* first = static_cast<const Sprite*>(frames.list(kNpcList).first_selected());
    if (first == nullptr) return;
    each_instance(frames, kCompanionList, [&](Sprite& body) {
        if (value(body, kCompanionOwner) == value(*first, kNpcId)) place_dying_companion(frames, body, *first);
    });
}

}  // namespace enemy_bomb_thrower_cpp

void update_enemy_type_8(Frames& frames) {
    using namespace enemy_bomb_thrower_cpp;
    run_kind_group(frames, LevelFlag::kWastelandBombThrowers, run_living, run_dying);
}
