// The city boss during the knock-down: hanging by the creature's head until
// the usurper power pulls her down, the fall and the landing, her floor of
// health until Mina's punch, the punch itself, and then either the body
// summoned back and the climb to her seat, or, at the last punch, her
// defeat.
#include <string>

#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/tick.h"

namespace mother_hang_cpp {

// The phases of the fallen boss ("mo_animvar3"): hanging, falling, on the
// floor (from here it counts ticks), punched (kMotherPunched), the summon
// back, climbing, seated again.
constexpr double kHanging = 0;
constexpr double kFalling = 1;
constexpr double kLanded = 2;
constexpr double kDefeatAt = 1050;
constexpr double kSummonBack = 1100;
constexpr double kClimbing = 1160;
constexpr double kSeated = 1180;

// The knock-down's clock: the hang holds her for 20 ticks; from 100 one
// that is in the air again is let go.
constexpr double kHoldFor = 20;
constexpr double kReleaseAt = 100;

// "usurper" of the body target: free, held by the hang; the power sets 2
// or 3.
constexpr double kUsurperFree = 0;
constexpr double kUsurperHeld = 1;

// She hangs 128 pixels from the head against her facing and 100 above it.
constexpr double kHangAcross = 128;
constexpr double kHangAbove = 100;
// The fall: gravity, and the start speed as a share of the fastest fall.
constexpr double kFallGravity = 3000;
constexpr double kFallStart = -0.15;
constexpr double kFallAir = -1;
// Her health never drops below 200 on the floor, until the punch lands.
constexpr double kHealthFloor = 200;
// The punch: Mina's frame that lands it, its share of the maximum health,
// the knock-back's speed against her facing, and its slow motion.
constexpr int kPunchFrame = 5;
constexpr double kPunchShare = 0.35;
constexpr double kKnockBack = -200;
constexpr double kPunchSlowMotion = 15;
constexpr int kPunchedFrame = 2;
constexpr int kPunchSparks = 10;
// The climb eases her to her seat at 8 per second; the seat lies 58
// pixels from the torso at its angle less 58 degrees, and 96 above.
constexpr double kClimbRate = 8;
constexpr double kSeatReach = 58;
constexpr double kSeatTurn = 58;
constexpr double kSeatAbove = 96;

constexpr const char* kLandingDust = "#Value2,3";
constexpr const char* kPunchRing = "AnimFrame,12,#SubOpacity,300,#Resize,-900,Back";
constexpr const char* kPunchFlash = "AnimFrame,7,#Opacity,150,#SubOpacity,1000,#Resize,900";

double phase(Frames& frames) { return working(frames).number(kMotherAnimVar3); }
double knockdown_clock(Frames& frames) { return working(frames).number(kMotherAnimVar1); }

void each_body(Frames& frames, void (*fn)(Sprite&)) { each_selected(frames.list(kNpcList), fn); }
void free_body(Sprite& body) { set_value(body, kNpcUsurper, kUsurperFree); }

// The power has changed a body target's "usurper": she drops.
void start_fall(Frames& frames) {
    const Store w = working(frames);
    each_body(frames, [](Sprite& body) {
        set_value(body, kNpcEnabled, 1);
        set_value(body, kNpcGravity, kFallGravity);
        set_value(body, kNpcAir, kFallAir);
        set_value(body, kNpcSpeed2, value(body, kNpcMaxFall) * kFallStart);
        set_string(body, kNpcStrWeaknesses, kWeaknessesOpen);
    });
    each_instance(frames, kNMotherList, [](Sprite& boss) {
        boss.set_animation("Fall");
        boss.force_frame(1);
    });
    w.set(kMotherSummon, 0);
    w.set(kMotherAnimVar3, kFalling);
}

// The landed body targets selected.
void land(Frames& frames) {
    working(frames).set(kMotherAnimVar3, kLanded);
    shake_camera(frames, 10);
    const Sprite& boss = mother_boss(frames);
    call_spawn_randoms_all_object69_npc(frames, kSpritesLayerName, boss.exact_x, boss.exact_y, kLandingDust);
    call_play_sound_all_object69_npc(frames, 63, 2, boss.exact_x, -6);
    call_play_sound_all_object69_npc(frames, 13, 0.9, boss.exact_x, 0);
    each_instance(frames, kNMotherList, [](Sprite& boss_sprite) { boss_sprite.resume_animation(); });
    each_body(frames, free_body);
}

void spawn_punch_spark(Frames& frames) {
    const int direction = random(150) - 150;
    const int gravity = -600 - random(600);
    const int angle = random(200) + 50;
    const Sprite& boss = mother_boss(frames);
    call_spawn_effects_all_object69_npc_n_mina(
        frames, kFrontLayerName, boss.exact_x, boss.exact_y - 16,
        "AnimFrame,44,Width*,1.5,Height*,1.5,#Resize,-100,#Angle," + std::to_string(angle) +
            ",#MoveSpeed,-2000,#Gravity," + std::to_string(gravity) + ",Back,#MoveDir," + std::to_string(direction));
}

// Mina's punch lands on the selected body targets.
void punch(Frames& frames) {
    const Store w = working(frames);
    w.set(kMotherAnimVar3, kMotherPunched);
    w.set(kMinaSeed, kMinaPunchLanded);
    w.set(kMotherGoVomit, 0);
    w.insert(kMotherRock, 0);
    shake_camera(frames, 6);
    const Sprite& boss = mother_boss(frames);
    call_play_sound_all_object69_npc_n_mina(frames, 63, 1, boss.exact_x, -2);
    call_play_sound_all_object69_npc_n_mina(frames, 78, 0.9, boss.exact_x, 0);
    set_global(frames, kGlobalSlowMotion, kPunchSlowMotion);
    each_instance(frames, kNMotherList, [](Sprite& boss_sprite) {
        boss_sprite.set_animation("Punched");
        boss_sprite.force_frame(kPunchedFrame);
        boss_sprite.resume_animation();
    });
    each_body(frames, [](Sprite& body) {
        add_value(body, kNpcHealth, -value(body, kNpcMaxHealth) * kPunchShare);
        set_value(body, kNpcSpeed, value(body, kNpcDirection) * kKnockBack);
    });
    w.add(kMotherSeeded, 1);
    call_spawn_effects_all_object69_npc_n_mina(frames, kFrontLayerName, boss.exact_x, boss.exact_y - 16, kPunchRing);
    call_spawn_effects_all_object69_npc_n_mina(frames, kFrontLayerName, boss.exact_x, boss.exact_y - 16, kPunchFlash);
    guard_mother_after_punch(frames);
}

void raise_to_floor(Frames& frames) {
    narrow_each(frames, kNpcList, [](const FrameObject& body) { return value(body, kNpcHealth) < kHealthFloor; },
                [](Sprite& body) { set_value(body, kNpcHealth, kHealthFloor); });
}

}  // namespace mother_hang_cpp

void update_mother_hang(Frames& frames) {
    using namespace mother_hang_cpp;
    const Store w = working(frames);
    ObjectList& bodies = frames.list(kNpcList);
    if (phase(frames) == kHanging) {
        const double facing = w.number(kMotherMainD);
        each_selected_pair(bodies, frames.list(kPartList), [facing](Sprite& body, Sprite& head) {
            body.set_position(head.exact_x - facing * kHangAcross, head.exact_y - kHangAbove);
        });
        each_body(frames, [](Sprite& body) {
            set_value(body, kNpcX, body.exact_x);
            set_value(body, kNpcY, body.exact_y);
        });
    }
    if (knockdown_clock(frames) >= kHoldFor && phase(frames) == kHanging) {
        narrow_each(frames, kNpcList, value_equals(kNpcUsurper, kUsurperFree),
                    [](Sprite& body) { set_value(body, kNpcUsurper, kUsurperHeld); });
    }
    if (knockdown_clock(frames) >= kHoldFor) {
        narrow(frames, kNpcList, [](const FrameObject& body) { return value(body, kNpcUsurper) != kUsurperHeld; },
               [&] {
                   if (phase(frames) == kHanging) start_fall(frames);
               });
    }
    if (knockdown_clock(frames) >= kReleaseAt) {
        narrow_each(
            frames, kNpcList,
            [](const FrameObject& body) { return value(body, kNpcUsurper) != kUsurperFree && value(body, kNpcAir) >= 1; },
            free_body);
    }
}

void update_mother_fall(Frames& frames) {
    using namespace mother_hang_cpp;
    const Store w = working(frames);
    if (phase(frames) < kLanded) each_instance(frames, kNMotherList, [](Sprite& boss) { boss.force_frame(1); });
    if (phase(frames) == kFalling) narrow(frames, kNpcList, value_equals(kNpcAir, 0), [&] { land(frames); });
    if (phase(frames) >= kLanded) w.add(kMotherAnimVar3, sixtieths());
    if (w.number(kMinaSeed) <= kMinaPunching) raise_to_floor(frames);
    if (phase(frames) >= kLanded && phase(frames) < kMotherPunched && w.number(kMinaSeed) == kMinaPunching) {
        narrow(frames, kMinaList, [](const Sprite& mina) { return mina.get_frame() >= kPunchFrame; },
               [&] { punch(frames); });
    }
    if (w.number(kMotherSeeded2) > w.number(kMotherSeeded) && phase(frames) >= kSummonBack &&
        phase(frames) < kClimbing) {
        each_body(frames, free_body);
        w.set(kMotherSummon, 1);
        w.set(kMotherAnimVar3, kClimbing);
        each_instance(frames, kNMotherList, [](Sprite& boss) { restart_animation(boss, "Summon"); });
    }
    if (phase(frames) >= kClimbing) {
        each_body(frames, [](Sprite& body) {
            free_body(body);
            set_string(body, kNpcStrWeaknesses, kWeaknessesPassThrough);
        });
        remount_mother(frames);
    }
    if (w.number(kMotherSeeded) >= w.number(kMotherSeeded2)) {
        each_body(frames, [](Sprite& body) { set_string(body, kNpcStrWeaknesses, ""); });
        if (phase(frames) >= kDefeatAt) {
            each_body(frames, [](Sprite& body) { set_value(body, kNpcHealth, 0); });
            w.set(kMotherBehave, kMotherDefeated);
        }
    }
}

void guard_mother_after_punch(Frames& frames) {
    using namespace mother_hang_cpp;
    const Store w = working(frames);
    raise_to_floor(frames);
    if (w.number(kMotherSeeded) == 1) w.insert(kMotherFirstSeed, 0);
    for (int i = 0; i < kPunchSparks; ++i) spawn_punch_spark(frames);
}

void remount_mother(Frames& frames) {
    using namespace mother_hang_cpp;
    const Store w = working(frames);
    ObjectList& bodies = frames.list(kNpcList);
    ObjectList& parts = frames.list(kPartList);
    narrow(frames, kPartList, mother_part_of_kind(kMotherTorso), [&] {
        const double facing = w.number(kMotherMainD);
        const double step = frame_delta * kClimbRate;
        each_selected_pair(bodies, parts, [&](Sprite& body, Sprite& seat) {
            const double a = value(seat, kCityRigAngle) - kSeatTurn;
            const double reach = facing * (w.number(kMotherRideXOff) + kSeatReach * cos_degrees(a));
            add_value(body, kNpcX, (reach + seat.exact_x - body.exact_x) * step);
        });
        each_selected_pair(bodies, parts, [&](Sprite& body, Sprite& seat) {
            const double a = value(seat, kCityRigAngle) - kSeatTurn;
            const double lift = w.number(kMotherRideYOff) + kSeatReach * sin_degrees(a);
            add_value(body, kNpcY, (lift + seat.exact_y - kSeatAbove - body.exact_y) * step);
        });
        each_body(frames, [](Sprite& body) { body.set_position(value(body, kNpcX), value(body, kNpcY)); });
    });
    if (phase(frames) >= kSeated) {
        w.set(kMotherAnimVar3, kHanging);
        w.set(kMotherAnimVar1, kMotherKnockdownEnd);
    }
}
