// The vanisher knocked and carried (behaviour 4): a moving blow-door block
// that hits it makes it visible, carries it along and, when it stops, hurts
// it once and knocks it back under stars; then the boss vanishes and leaps
// to the floor above or below.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace vanisher_knock_cpp {

// "me-move2" after the carrier stops: the knocked pose until kVanishAt,
// then it jumps to kVanished, and the leap comes at kLeapAt.
constexpr double kStopped = 1;
constexpr double kVanishAt = 250;
constexpr double kVanished = 350;
constexpr double kLeapAt = 380;
// Carried this far behind the carrier's middle, the way it faces.
constexpr double kCarriedBehind = 46;
// On the stop: this share of the boss's maximum health, and the knock-back.
constexpr double kStopDamageShare = 0.35;
constexpr double kKnockBackSpeed = -650;
// The stars this far above its head.
constexpr double kStarsAbove = 24;
// The sparks: six, a sixth of a turn apart, from kFirstSparkDir on.
constexpr int kSparks = 6;
constexpr double kFirstSparkDir = 30;
constexpr double kSparkTurn = 60;
constexpr double kHitPause = 8;
constexpr double kBottomFloor = 1;
constexpr double kTopFloor = 4;


bool is_moving_carrier(const FrameObject& o) {
    return value(o, kObject162Kind) == kKindBlowDoorBlock && value(o, kObject162BlowBlockSpeed) != 0;
}

double spark_y(const Sprite& boss) { return boss.exact_y - boss.get_scaled_height() / 2; }

// A floor step of -1 or 1, reflected at the outer floors so that the leap
// never aims at a floor that does not exist.
double knocked_floor_step(double floor) {
    const double step = random(2) * 2.0 - 1.0;
    if (floor <= kBottomFloor) return 1;
    if (floor >= kTopFloor) return -1;
    return step;
}

// The carrier stopped: the boss is hurt once, knocked back, under stars.
void stop_carry(Frames& frames) {
    working(frames).set(kMeMove2, kStopped);
    each_selected(frames.list(kNpcList), [&](Sprite& b) {
        set_value(b, kNpcEnabled, 1);
        add_value(b, kNpcHealth, -value(b, kNpcMaxHealth) * kStopDamageShare);
        set_value(b, kNpcSpeed, value(b, kNpcDirection) * kKnockBackSpeed);
        Sprite& stars = spawn_at(frames, create_Effects, b.exact_x, b.exact_y - b.get_scaled_height() - kStarsAbove,
                                 kLayerFront);
        set_value(stars, kEffectsType, kEnemyStarsEffect);
        set_value(stars, kEffectsMoveDir, value(b, kNpcId));
        set_value(stars, kEffectsVariable2, value(b, kNpcId));
        stars.set_animation("Stars");
        call_play_sound_all_npc_object162(frames, 24, 2, b.exact_x, -3);
    });
}

}  // namespace vanisher_knock_cpp

void check_vanisher_contact(Frames& frames) {
    each_selected(frames.list(kNpcList), [&](Sprite& boss) {
        select_where(frames, kObject162List, [&](const FrameObject& o) { return boss.overlaps(o); },
                     [&] { knock_vanisher(frames, boss); });
    });
}

void knock_vanisher(Frames& frames, Sprite& boss) {
    using namespace vanisher_knock_cpp;
    const Store w = working(frames);
    narrow(frames, kObject162List, is_moving_carrier, [&] {
        if (w.number(kMeBehave1) == kVanisherBehaveKnocked) return;
        call_concernb_me_moves_b_all_npc_object162(frames);
        w.set(kMeBehave1, kVanisherBehaveKnocked);
        w.set(kMeBehave2, 0);
        w.set(kMeMove1, value(*frames.list(kObject162List).first_selected(), kObject162Id));
        w.set(kMeInvisible, 0);
        w.set(kMeOpacity, 100);
        w.set(kMeOpacity2, 100);
        call_play_sound_all_npc_object162(frames, 63, 0.82, boss.exact_x, -4);
        call_play_sound_all_npc_object162(frames, 31, 0.55, boss.exact_x, -6);
        call_spawn_effects_all_npc_object162(
            frames, kTextLayerName, boss.exact_x, spark_y(boss),
            concat_number("AnimFrame,5,Angle,800,#MoveSpeed,1600,#Resize,-400,#MoveDir,", global(frames, kGlobalCounter)));
        set_global(frames, kGlobalCounter, kFirstSparkDir);
        set_global(frames, kGlobalHitPause, kHitPause);
        set_value(boss, kNpcEnabled, 0);
        set_value(boss, kNpcMoving, 0);
        set_value(boss, kNpcSpeed, 0);
        each_instance(frames, kNobelList, [](Sprite& s) {
            s.set_animation("Knocked");
            s.force_frame(2);
            s.resume_animation();
        });
        spawn_vanisher_knock_sparks(frames, boss);
    });
}

void spawn_vanisher_knock_sparks(Frames& frames, Sprite& boss) {
    using namespace vanisher_knock_cpp;
    for (int i = 0; i < kSparks; ++i) {
        call_spawn_effects_all_npc_object162(
            frames, kTextLayerName, boss.exact_x, spark_y(boss),
            concat_number("AnimFrame,8,Width*,0.4,Height*,0.4,Angle,800,#MoveSpeed,1600,#Resize,-400,Back,#MoveDir,",
                          global(frames, kGlobalCounter)));
        set_global(frames, kGlobalCounter, global(frames, kGlobalCounter) + kSparkTurn);
    }
}

void run_vanisher_behaviour_4(Frames& frames) {
    using namespace vanisher_knock_cpp;
    const Store w = working(frames);
    select_where(frames, kObject162List, value_equals(kObject162Id, w.number(kMeMove1)), [&] {
        if (w.number(kMeMove2) == 0) carry_vanisher(frames);
    });
    if (w.number(kMeMove2) >= kStopped) {
        w.add(kMeMove2, sixtieths());
        each_instance(frames, kNobelList, [](Sprite& s) { s.force_frame(1); });
    }
    if (w.number(kMeMove2) >= kVanishAt && w.number(kMeMove2) < kVanished) {
        w.set(kMeMove2, kVanished);
        const Sprite& sprite = first_sprite(frames, kNobelList);
        call_spawn_effects_all_npc(frames, kTextLayerName, sprite.exact_x, sprite.exact_y - 48, kVanisherVanishPuff);
        remove_vanisher_stars(frames);
    }
    if (w.number(kMeMove2) >= kLeapAt) {
        call_concernb_me_moves_b_all_npc(frames);
        w.set(kMeBehave1, kVanisherBehavePatrol);
        w.set(kMeBehave2, 0);
        w.set(kMeFloorX, knocked_floor_step(w.number(kMeFloor)));
        w.add(kMeFloor, w.number(kMeFloorX));
        start_vanisher_floor_leap(frames);
    }
}

void carry_vanisher(Frames& frames) {
    using namespace vanisher_knock_cpp;
    ObjectList& carriers = frames.list(kObject162List);
    narrow(frames, kObject162List, [](const FrameObject& c) { return value(c, kObject162BlowBlockSpeed) != 0; }, [&] {
        each_selected_pair(frames.list(kNpcList), carriers, [](Sprite& b, const Sprite& c) {
            const double travel = value(c, kObject162BlowBlockSpeed) *
                                  cos_degrees(value(c, kObject162BlowBlockDirection));
            set_value(b, kNpcDirection, -sign_of(travel));
        });
    });
    each_selected_pair(frames.list(kNpcList), carriers, [](Sprite& b, const Sprite& c) {
        const double middle = (c.get_box_edge(0) + c.get_box_edge(2)) / 2.0;
        set_value(b, kNpcX, middle - value(b, kNpcDirection) * kCarriedBehind);
        set_value(b, kNpcY, c.get_box_edge(3));
        b.set_position(round_half_up(value(b, kNpcX)), round_half_up(value(b, kNpcY)));
    });
    bool stopped = false;
    each_selected(carriers, [&](const Sprite& c) { stopped = stopped || value(c, kObject162BlowBlockSpeed) == 0; });
    if (stopped) stop_carry(frames);
}

void remove_vanisher_stars(Frames& frames) {
    ObjectList& bosses = frames.list(kNpcList);
    select_where(frames, kEffectsList, value_equals(kEffectsType, kEnemyStarsEffect), [&] {
        int k = 0;
        each_selected(frames.list(kEffectsList), [&](Sprite& star) {
            const FrameObject* boss = paired_instance(bosses, k++);
            if (boss != nullptr && value(star, kEffectsVariable2) == value(*boss, kNpcId)) star.destroy();
        });
    });
}
