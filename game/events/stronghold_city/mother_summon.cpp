// The city boss's summon attack (animation state 8): the boss rises in her
// seat and summons while sparks gather; at 50 a creature comes up from
// under the floor and flies at the player (summoned_creature.cpp); once it
// is gone (the clock at 800) she takes her seat again and the state ends.
// The royal ally's fighter joins while the summon lasts.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object88.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/color.h"
#include "runtime/tick.h"
#include "runtime/value.h"

namespace mother_summon_cpp {

// The state clock ("mo_animvar1"): the creature comes out at 50; from 800
// the summon is over, the boss rides again at 860 and the state ends at 880.
constexpr double kCreatureOut = 50;
constexpr double kSummonOver = 800;
constexpr double kRideAgain = 860;
constexpr double kSummonEnd = 880;
// The steps ("mo_animvar2"): summoning (the creature out is the next),
// riding again.
constexpr double kSummoning = 1;
constexpr double kRidingAgain = 10;
// The boss sits this much higher while she summons; the creature's first
// speed.
constexpr double kSummonSeat = -40;
constexpr double kCreatureFirstSpeed = 700;
constexpr double kFullTurn = 360;

// The sparks at the boss, every 0.25 s, 48 pixels above her.
constexpr double kSparkEvery = 0.25;
constexpr double kSparkAbove = 48;
constexpr const char* kSpark = "AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,1000,#SubOpacity,1600";

// The creature and the floor debris come up 160 pixels ahead of the boss,
// 880 pixels below the reference object.
constexpr double kAhead = 160;
constexpr double kBelow = 880;
constexpr const char* kCreatureLook = "Animation,Default2,Width*,1.25,Height*,1.25,AnimFrame,111,#Type,";
constexpr int kFloorDebris = 5;
constexpr double kDebrisLeft = 120;
constexpr int kDebrisSpread = 240;
constexpr int kDebrisTurns = 400;
constexpr int kDebrisTurnLeft = 200;
constexpr int kDebrisSpeeds = 300;
constexpr int kDebrisSlowest = 300;

// The creature's hit target: weak to nothing while it rises.
constexpr int kTargetFrame = 5;
constexpr int kPixelCollisions = 3;
constexpr double kTargetMaxHealth = 250;
constexpr ValueSetting kCreatureTarget[] = {
    {kNpcType, kMotherCreatureTarget}, {kNpcEnabled, 0},    {kNpcWidth, 287.5}, {kNpcHeight, 287.5},
    {kNpcSeeMe, 1},                    {kNpcVulnerable, 1}, {kNpcMaxHealth, kTargetMaxHealth},
    {kNpcHealth, kTargetMaxHealth},    {kNpcDeathStyle, 2}, {kNpcUsurper, 0},   {kNpcDrop, 0},
    {kNpcQuads, 0},
};
constexpr const char* kCreatureWeakMulti = "0,2,0,2,2,2,0,0,0,0,-0.55";

// The royal ally's line when he joins.
constexpr double kRoyalJoinsLine = 2746;

// The summon pose, swaying with "mo_jump1".
constexpr MotherSway kSummonSways[] = {
    {kMotherTorso, 10, 0, 10, -10, 3},
    {kMotherNeck, 10, -10, 4, -20, 3},
    {kMotherHead, 10, -30, 4, 40, 4},
};

constexpr Color kPlainTint{255, 255, 255, 255};


// The place under the floor, ahead of the boss, where the creature comes up.
double rise_x(Frames& frames) {
    return working(frames).number(kMotherMainD) * kAhead + mother_boss(frames).exact_x;
}
double rise_y(Frames& frames) { return reference_object(frames).exact_y + kBelow; }

void start_summoning(Frames& frames) {
    const Store w = working(frames);
    w.add(kMotherAnimVar2, 1);
    w.set(kMotherRideYOff, kSummonSeat);
    w.set(kMotherAnimVar4, kCreatureFirstSpeed);
    each_instance(frames, kNMotherList, [](Sprite& boss) { restart_animation(boss, "Summon"); });
}

void gather_sparks(Frames& frames) {
    const Store w = working(frames);
    w.add(kMotherAnimVar3, sixtieths());
    w.set(kMotherSummon, 1);
    if (!every(frames, LevelTimer::kMotherSummonSparks, kSparkEvery)) return;
    const Sprite& boss = mother_boss(frames);
    call_spawn_effects_all_object69(frames, kSpritesLayerName, boss.exact_x, boss.exact_y - kSparkAbove, kSpark);
}

void bring_out_creature(Frames& frames) {
    working(frames).add(kMotherAnimVar2, 1);
    call_play_sound_all_object69(frames, 29, 0.5, mother_boss(frames).exact_x, -2);
    shake_camera(frames, 15, 10);
    call_spawn_effects_all_object69(frames, kCollisionsLayerName, rise_x(frames), rise_y(frames),
                                    kCreatureLook + number_to_string(kMotherCreatureBody));
    summon_mother_creature(frames);
}

}  // namespace mother_summon_cpp

void animate_mother_summon(Frames& frames) {
    using namespace mother_summon_cpp;
    const Store w = working(frames);
    if (w.number(kMotherJump1) >= kFullTurn) w.subtract(kMotherJump1, kFullTurn);
    if (mother_state_clock(frames) < kSummonOver) spawn_royal_fighter(frames);
    if (w.number(kMotherAnimVar2) == 0) start_summoning(frames);
    if (mother_state_clock(frames) < kSummonOver) gather_sparks(frames);
    if (mother_state_clock(frames) >= kCreatureOut && w.number(kMotherAnimVar2) == kSummoning) bring_out_creature(frames);
    sway_mother_body(frames, kMotherJump1, kSummonSways);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kMotherCreatureBody), [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& body) { tint_with(body, kPlainTint); });
        update_summoned_creature(frames);
    });
    if (mother_state_clock(frames) >= kSummonOver) end_mother_summon(frames);
}

void spawn_royal_fighter(Frames& frames) {
    using namespace mother_summon_cpp;
    narrow(
        frames, kDemoList,
        [](const FrameObject& actor) { return value(actor, kDemoId) == kCityRoyalActor && value(actor, kDemoUid) != 0; },
        [&] {
            spawn_mother_ally_fighter(frames, kRoyalList, kRoyalAgent);
            each_selected(frames.list(kDemoList), [](Sprite& actor) { set_value(actor, kDemoUid, 0); });
            Sprite& line = spawn_at(frames, create_object_88, 0, 0, kLayerText);
            set_value(line, kTextLineId, kRoyalJoinsLine);
        });
}

void summon_mother_creature(Frames& frames) {
    using namespace mother_summon_cpp;
    for (int i = 0; i < kFloorDebris; ++i) spawn_summon_floor_debris(frames);
    const Sprite& boss = mother_boss(frames);
    Sprite& target = spawn_at(frames, create_NPC, boss.exact_x, boss.exact_y, kLayerCollisions);
    apply_values(target, kCreatureTarget);
    target.force_frame(kTargetFrame);
    target.set_collision_mode(kPixelCollisions);
    set_string(target, kNpcStrWeaknesses, kWeaknessesPassAll);
    set_string(target, kNpcStrWeakMulti, kCreatureWeakMulti);
}

void spawn_summon_floor_debris(Frames& frames) {
    using namespace mother_summon_cpp;
    const int turn = random(kDebrisTurns);
    const int speed = random(kDebrisSpeeds);
    const int across = random(kDebrisSpread);
    call_spawn_effects_all_object69(
        frames, kCollisionsLayerName, rise_x(frames) - kDebrisLeft + across, rise_y(frames),
        "Animation,Default2,AnimFrame,107,#Opacity,200,#SubOpacity,100,#MoveDir,-90,#Resize,-250,#MoveSpeed," +
            std::to_string(speed + kDebrisSlowest) + ",#Angle," + std::to_string(turn - kDebrisTurnLeft));
}

void end_mother_summon(Frames& frames) {
    using namespace mother_summon_cpp;
    const Store w = working(frames);
    if (mother_state_clock(frames) >= kRideAgain && w.number(kMotherAnimVar2) < kRidingAgain) {
        w.set(kMotherAnimVar2, kRidingAgain);
        w.set(kMotherRideYOff, 0);
        each_instance(frames, kNMotherList, [](Sprite& boss) { restart_animation(boss, "Ride"); });
    }
    if (mother_state_clock(frames) >= kSummonEnd) {
        call_cityone_routine_all_object69(frames);
        w.set(kMotherBusy, 0);
    }
}
