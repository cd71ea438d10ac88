// The two scene actors of the mountain pit's fight, each run with the Demo
// selection narrowed to its id: actor one patrols, faces the centre, throws
// four grenades on the soldier sprite's throw frame, drops on a rope and
// flips out; actor two shows its texts, walks, summons, calls down the
// impacts that hold the fight's clock until their foes are gone, sinks with
// the floor, and at last lets the fight end ("behave2" 1).
//
// "thrower" counts actor one's throws up to 4 and then serves as its exit's
// clock; the fight inserts it again (as 0) on the tick after the exit
// removes it.
#include <initializer_list>
#include <utility>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object246.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace mountain_pit_actors_cpp {

// The channel of the floor's sounds (counted from 1).
constexpr double kFloorChannel = 49;

// The patrol between x 212 and 1068, and the centre the actors face.
constexpr double kPatrolLeft = 212;
constexpr double kPatrolRight = 1068;
constexpr double kPatrolSpeed = 450;
constexpr double kWalkAnimSpeed = 19;
constexpr double kPitCentre = 640;

// The grenades: at most four, each leaving this far ahead of the actor and
// above it, its move direction 280 times the actor's direction.
constexpr double kMostThrows = 4;
constexpr double kThrowAhead = 32;
constexpr double kThrowAbove = 128;
constexpr double kThrowDirection = 280;
constexpr int kThrowFrame = 6;
constexpr const char* kGrenade =
    "Animation,Grenade,#Type,-994,#Angle,200,#Death,200,#MoveSpeed,-1000,#Gravity,-600,#MoveDir,";

// The exit's clock: the fall, the rope (jumped to 35) and the flip (jumped
// to 190); the actor hangs this far below the floor.
constexpr double kFallFrom = 10;
constexpr double kRopeFrom = 25;
constexpr double kRopeTo = 35;
constexpr double kFlipFrom = 180;
constexpr double kFlipTo = 190;
constexpr double kRopeBelowFloor = 110;

// Actor two's texts stand below it, to its left.
constexpr double kTextBelow = 128;
// The impacts' drop, and the clock's holds that they start.
constexpr double kImpactDrop = 232;
constexpr double kFirstHold = 1950;
constexpr double kSecondHold = 2300;

// The first selected actor: the routine runs only while there is one.
Sprite& the_actor(Frames& frames) { return static_cast<Sprite&>(*frames.list(kDemoList).first_selected()); }

// fn(actor) for each selected actor; each step starts from the selection
// that the routine was given.
template <typename Fn>
void each_actor(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kDemoList), fn);
}
template <typename Keep, typename Fn>
void each_actor_where(Frames& frames, Keep&& keep, Fn&& fn) {
    narrow_each(frames, kDemoList, keep, fn);
}

bool stopped(const Sprite& actor) { return value(actor, kDemoStopped) != 0; }
bool playing(const Sprite& actor, const char* animation) { return string(actor, kDemoStrAnimation) == animation; }
// 1 left of the centre, -1 right of it, 0 on it.
double toward_centre(const Sprite& actor) { return sign_of(kPitCentre - actor.get_x()); }

// Whether a selected soldier sprite shows the animation at a frame that
// passes the test.
template <typename FrameTest>
bool soldier_shows(Frames& frames, const char* animation, FrameTest test) {
    return narrow(
        frames, kSoldierList, [&](const Sprite& s) { return s.is_animation(animation) && test(s.get_frame()); }, [] {});
}

void open_text(Frames& frames, double dx, double line) {
    create_actor_dialogue_box(frames, the_actor(frames), line, dx, kTextBelow);
}

void patrol_pit_actor_one(Frames& frames) {
    each_actor_where(
        frames, [](const Sprite& a) { return !playing(a, "Walk") && !playing(a, "Default"); },
        [](Sprite& a) {
            pose_actor(a, "Walk", 0, 0);
            set_value(a, kDemoAnimSpeed, kWalkAnimSpeed);
        });
    each_actor_where(frames, stopped, [](Sprite& a) { set_value(a, kDemoDirection, value(a, kDemoDirection) * -1); });
    for (const auto& leg : {std::pair{-1.0, kPatrolLeft}, std::pair{1.0, kPatrolRight}}) {
        const double direction = leg.first;
        const double target = leg.second;
        each_actor_where(
            frames,
            [&](const Sprite& a) { return value(a, kDemoDirection) == direction && value(a, kDemoSpeedX) == 0; },
            [&](Sprite& a) {
                set_value(a, kDemoMoveX, target);
                set_value(a, kDemoSpeedX, kPatrolSpeed);
            });
    }
}

void throw_grenade(Frames& frames) {
    const Sprite& actor = the_actor(frames);
    const double d = value(actor, kDemoDirection);
    const double x = actor.get_x();
    call_spawn_effects_all_demo_object246_n_soldier(frames, "Front", x + d * kThrowAhead, actor.get_y() - kThrowAbove,
                                                    concat_number(kGrenade, d * kThrowDirection));
    call_play_sound_all_demo_object246_n_soldier(frames, 12, 1, x, 0);
    call_play_sound_all_demo_object246_n_soldier(frames, 18, 2, x, -4);
    working(frames).add(kThrower, 1);
}

void run_pit_thrower_exit(Frames& frames) {
    Store w = working(frames);
    const auto exit_clock_in = [&](double from, double before) {
        return w.number(kThrower) >= from && w.number(kThrower) < before;
    };
    const auto actor_x = [&] { return the_actor(frames).get_x(); };
    if (exit_clock_in(kFallFrom, kRopeFrom)) {
        each_actor(frames, [](Sprite& a) { a.set_y(a.exact_y + frame_delta * 800); });
        each_instance(frames, kSoldierList, [](Sprite& s) { s.set_layer(kLayerFront); });
        move_pit_floor(frames, -100);
        call_play_sound_on_channel_all_demo_object246(frames, 88, 0.8, 0, 4, kFloorChannel);
    }
    if (once(frames, LevelMarker::kPitThrowerFall, exit_clock_in(kFallFrom, kRopeFrom))) {
        call_play_sound_all_demo_object246(frames, 21, 3, actor_x(), 2);
    }
    if (exit_clock_in(kRopeFrom, kRopeTo)) {
        call_play_sound_all_demo_object246(frames, 14, 0.8, actor_x(), 4);
        w.set(kThrower, kRopeTo);
        each_selected_pair(frames.list(kDemoList), frames.list(kSolidBlockList), [](Sprite& a, Sprite& floor) {
            a.set_y(value(floor, kSolidBlockWorkY) + kRopeBelowFloor);
        });
        call_play_sound_on_channel_all_demo_object246(frames, 92, 1.5, 0, 0, kFloorChannel);
        call_play_sound_all_demo_object246(frames, 20, 0.2, 0, 0);
        each_actor(frames, [](Sprite& a) {
            pose_actor(a, "Rope", 0, 0);
            set_value(a, kDemoForceFrame, 3);
        });
    }
    const bool swinging = soldier_shows(frames, "Rope", [](int frame) { return frame % 2 == 0; });
    if (once(frames, LevelMarker::kPitRopeCreak, swinging)) {
        call_play_sound_all_demo_object246_n_soldier(frames, 17, 2.2, actor_x(), -2);
    }
    if (exit_clock_in(kFlipFrom, kFlipTo)) {
        call_play_sound_all_demo_object246(frames, 18, 0.6, actor_x(), -2);
        w.set(kThrower, kFlipTo);
        each_actor(frames, [](Sprite& a) {
            pose_actor(a, "Flip", 0, 1, 4);
            set_value(a, kDemoMoveY, 1440);
            set_value(a, kDemoSpeedY, 600);
        });
    }
    if (w.number(kThrower) >= kFlipFrom &&
        narrow_each(frames, kDemoList, stopped, [](Sprite& a) { set_value(a, kDemoDestroy, 1); })) {
        w.remove(kThrower);
    }
}

void run_pit_grenade_thrower(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBossy) < 1040) {
        each_actor_where(
            frames, [](const Sprite& a) { return !playing(a, "Default"); },
            [](Sprite& a) {
                set_value(a, kDemoSpeedX, 0);
                set_value(a, kDemoDirection, toward_centre(a));
                pose_actor(a, "Default", 0, 0);
                set_value(a, kDemoAnimSpeed, kWalkAnimSpeed);
            });
    }
    if (once(frames, LevelMarker::kPitThrowPose, pit_clock_in(frames, 1130, 1160))) {
        each_actor(frames, [](Sprite& a) { pose_actor(a, "Throw", 0, 2, 9); });
    }
    const bool throw_frame = soldier_shows(frames, "Throw", [](int frame) { return frame == kThrowFrame; });
    if (once(frames, LevelMarker::kPitGrenade, throw_frame && w.number(kThrower) < kMostThrows)) {
        throw_grenade(frames);
    }
    if (w.number(kThrower) >= kMostThrows) {
        w.add(kThrower, sixtieths());
        run_pit_thrower_exit(frames);
    }
}

// The clock held at `hold` until the impacts' foes are gone.
void call_down_impacts(Frames& frames, double hold, std::initializer_list<double> xs) {
    Store w = working(frames);
    w.set(kBossy2, 1);
    w.set(kBossy, hold);
    for (const double x : xs) {
        call_spawn_impact_short_all_demo_object246(frames, x, reference_object(frames).exact_y, kImpactDrop);
    }
}

void wait_pit_summons_cleared(Frames& frames) {
    Store w = working(frames);
    const bool foes_left =
        first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kImpactPieceEffect)) != nullptr ||
        first_instance_where(frames, kNpcList, value_equals(kNpcType, kBlockrockFlyer)) != nullptr;
    if (foes_left) set_global(frames, kGlobalCounter, 1);
    for (const double hold : {kFirstHold, kSecondHold}) {
        if (w.number(kBossy2) == 1 && w.number(kBossy) == hold && global(frames, kGlobalCounter) == 0) {
            w.set(kBossy2, 0);
        }
    }
}

void surprise_pit_actor_two(Frames& frames) {
    if (!once(frames, LevelMarker::kPitActorTwoSurprise, true)) return;
    each_actor(frames, [](Sprite& a) { pose_actor(a, "Surprise", 0, 6, 6); });
}

void summon(Frames& frames) {
    each_actor(frames, [](Sprite& a) { pose_actor(a, "Summon", 0, 0); });
}

}  // namespace mountain_pit_actors_cpp

void run_pit_actor_one(Frames& frames) {
    using namespace mountain_pit_actors_cpp;
    const Store w = working(frames);
    if (w.number(kBossy) >= 480 && w.number(kSection) == 0) patrol_pit_actor_one(frames);
    if (w.number(kBossy) >= 920) run_pit_grenade_thrower(frames);
}

void run_pit_actor_two(Frames& frames) {
    using namespace mountain_pit_actors_cpp;
    if (once(frames, LevelMarker::kPitText1874, pit_clock_in(frames, 390, 400))) open_text(frames, -150, 1874);
    if (once(frames, LevelMarker::kPitText1875, pit_clock_in(frames, 800, 810))) {
        open_text(frames, -180, 1875);
        each_actor(frames, [](Sprite& a) {
            set_value(a, kDemoMoveX, kPatrolLeft);
            set_value(a, kDemoSpeedX, kPatrolSpeed);
        });
    }
    if (working(frames).number(kBossy) >= 800) {
        each_actor_where(frames, stopped, [](Sprite& a) {
            set_value(a, kDemoDirection, toward_centre(a));
            pose_actor(a, "Default", 0, 0);
        });
    }
    if (once(frames, LevelMarker::kPitText1876, pit_clock_in(frames, 1550, 1560))) open_text(frames, -180, 1876);
}

void run_pit_actor_two_summons(Frames& frames) {
    using namespace mountain_pit_actors_cpp;
    Store w = working(frames);
    if (once(frames, LevelMarker::kPitFirstSummon, pit_clock_in(frames, 1700, 1710))) summon(frames);
    if (once(frames, LevelMarker::kPitSecondSummon, pit_clock_in(frames, 2350, 2360))) summon(frames);
    set_global(frames, kGlobalCounter, 0);
    wait_pit_summons_cleared(frames);
    if (pit_clock_in(frames, 1850, 1900)) call_down_impacts(frames, kFirstHold, {440, 840});
    if (pit_clock_in(frames, 2210, 2220)) call_down_impacts(frames, kSecondHold, {640});
    if (pit_clock_in(frames, 2000, 2030)) {
        move_pit_floor(frames, 200);
        each_actor(frames, [](Sprite& a) { a.set_y(a.exact_y + frame_delta * 200); });
        call_play_sound_on_channel_all_demo_object246(frames, 88, 0.8, 0, 0, kFloorChannel);
        surprise_pit_actor_two(frames);
    }
    if (once(frames, LevelMarker::kPitSinkEnd, pit_clock_in(frames, 2030, 2040))) {
        call_play_sound_on_channel_all_demo_object246(frames, 92, 1.5, 0, 0, kFloorChannel);
        call_play_sound_all_demo_object246(frames, 20, 0.2, 0, 0);
    }
    if (pit_clock_in(frames, 2100, 2110)) {
        w.set(kBossy, 2110);
        open_text(frames, -150, 1877);
    }
    if (once(frames, LevelMarker::kPitFightDone, pit_clock_in(frames, 2460, 2470))) {
        call_play_sound_all_demo_object246(frames, 69, 0.5, 0, -2);
        w.set(kBehave2, 1);
        set_value(reference_object(frames), kReferenceCameraHeld, 0);
    }
    if (pit_clock_in(frames, 2490, 2500)) {
        w.set(kBossy, 2500);
        open_text(frames, -150, 1878);
    }
}
