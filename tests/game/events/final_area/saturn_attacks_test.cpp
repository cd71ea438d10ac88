#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "assets/image.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "tests/game/events/final_area/final_area_fixture.h"

namespace saturn_attacks_test {

using final_area_fixture::animation;
using Heard = level_frame::TestSoundBank::Heard;

// The Saturn fight with its boss at (1000, 600) facing the player at x 600
// (so that landings ask for no turn), the arena's floor at 600, and the
// decision cycle held off ("cockact1" neither 0 nor 1), so that a test
// drives the attacks alone. Animations do not play by themselves: a test
// forces the frames it needs.
class AttackTest : public final_area_fixture::FinaleFixture {
protected:
    AttackTest()
        : FinaleFixture({{kCockrobinList,
                          {animation("Default", 12), animation("Turn", 6), animation("Attack", 12), animation("Spin", 4),
                           animation("Stop Spin", 8), animation("Jump", 4), animation("Land", 6), animation("Stand", 14),
                           animation("Leg Up", 10), animation("Stomp", 8), animation("Button", 10)}},
                         {kEffectsList,
                          {animation("Default", 100), animation("Default2", 120), animation("His Saturn", 2),
                           animation("His Bolt", 2), animation("Smoke 2", 4)}},
                         {kMinaList,
                          {animation("Shotgun Idle", 2), animation("Shotgun Run", 2), animation("Shotgun Jump", 2),
                           animation("Shotgun Fall", 2), animation("Aim", 2), animation("Shotgun Fire", 10),
                           animation("Hurt", 2), animation("Devastated", 12), animation("Equip", 2)}}}) {
        set_flag(frames, LevelFlag::kSaturnBossFight, true);
        in_room("10+");
        init_parameter_keys(frames);
        w.insert(kBattleFloor, kFloor);
        w.insert(kBattleCenter, 1280);
        w.insert(kCockAct1, 2);
        body = &place(kNpcList, 1000, 600);
        set_value(*body, kNpcType, kLastBossNpc);
        set_value(*body, kNpcSet, 1);
        set_value(*body, kNpcX, 1000);
        set_value(*body, kNpcY, 600);
        sprite = &place(kCockrobinList, 1000, 600);
        player_controller(frames).set_position(600, 600);
        step();
    }

    // One tick; what it made of each list.
    struct Made {
        std::vector<Sprite*> effects, npcs, objects, randoms;
    };
    Made tick_made() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        tick();
        Made m{made(kEffectsList), made(kNpcList), made(kObject162List), made(kRandomsList)};
        frames.commit_new_instances();
        return m;
    }
    void pose(const char* name, int frame) {
        restart_animation(*sprite, name);
        sprite->force_frame(frame);
    }
    void attack(double number, double variant, double timer) {
        w.set(kCockB1, number);
        w.set(kCockB2, variant);
        w.set(kCockA, timer);
    }
    // An impact with the boss's body and sprite selected, as the attacks
    // make it; what it made.
    Made impact(void (*bundle)(Frames&), double x) {
        set_global(frames, kGlobalCounter, x);
        select_where(frames, kNpcList, is_saturn_boss, [&] {
            select_where(frames, kCockrobinList, is_saturn_sprite, [&] { bundle(frames); });
        });
        Made m{made(kEffectsList), made(kNpcList), made(kObject162List), made(kRandomsList)};
        frames.commit_new_instances();
        return m;
    }
    static int count_if(const std::vector<Sprite*>& v, const std::function<bool(const Sprite&)>& p) {
        return static_cast<int>(std::count_if(v.begin(), v.end(), [&](const Sprite* s) { return p(*s); }));
    }
    static bool thrown(const Sprite& e) { return value(e, kEffectsType) == kSaturnThrownEffect; }

    static constexpr double kFloor = 600;
    Sprite* body = nullptr;
    Sprite* sprite = nullptr;
};

// ---------------------------------------------------------------------------
// The engine, the turn, the slam and the spin.

// "cockb1" is read afresh for each attack: the spin's second variant hands
// over to the jump within the tick, the charged first variant becomes a
// slam from the next tick, with the slam's longer pause.
TEST_F(AttackTest, SpinsHandOverUpwardsAtOnceAndDownwardsNextTick) {
    attack(2, 2, 1000);
    pose("Stop Spin", 6);
    step();
    EXPECT_EQ(w.number(kCockB1), 3);
    EXPECT_TRUE(sprite->is_animation("Jump")) << "the jump's first step ran";
    EXPECT_EQ(w.number(kCockA), 1);

    attack(2, 1, 0);
    w.insert(kCockBlue, 0);
    pose("Default", 1);
    step();
    EXPECT_EQ(w.number(kCockB1), 1);
    EXPECT_EQ(w.number(kCockA), 0) << "the slam has not started";
    step();
    EXPECT_EQ(w.number(kCockA), 1);
    EXPECT_EQ(w.number(kCockAct2), -60);
}

// The turn flips "direction" once, at "Turn" frame 4.
TEST_F(AttackTest, TheTurnFlipsOnceAtItsFourthFrame) {
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    level_frame::TestSoundBank bank;
    bank.add_sound(80);
    w.insert(kCockTurn, 0);
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (std::vector<Heard>{{80, 0.7, -4}}));
    EXPECT_TRUE(sprite->is_animation("Turn"));
    sprite->force_frame(3);
    step();
    EXPECT_EQ(value(*body, kNpcDirection), -1);
    sprite->force_frame(4);
    step();
    EXPECT_EQ(value(*body, kNpcDirection), 1);
    EXPECT_FALSE(w.has(kCockTurn));
    EXPECT_TRUE(sprite->is_animation("Default"));
    EXPECT_EQ(sprite->get_frame(), 9);
    step();
    EXPECT_EQ(value(*body, kNpcDirection), 1);
}

struct WindUpCase {
    double latch;
    double after_wind_up;
    bool slams;
};

// The slam at "Attack" frame 7 needs the wind-up of frame 6; the soft
// wind-up that a spin's second variant arms spends the charge and deals
// nothing.
TEST_F(AttackTest, TheSlamNeedsItsWindUp) {
    for (const WindUpCase& c : {WindUpCase{0, 1, true}, WindUpCase{5, 6, false}}) {
        SCOPED_TRACE(c.latch);
        w.set(kCockAnim, c.latch);
        w.insert(kCockBlue, 0);
        pose("Attack", 6);
        step();
        EXPECT_EQ(w.number(kCockAnim), c.after_wind_up);
        EXPECT_EQ(w.has(kCockBlue), c.slams);
        w.remove(kCockBlue);
        sprite->force_frame(7);
        const Made m = tick_made();
        EXPECT_EQ(count_if(m.randoms, [](const Sprite& r) { return value(r, kRandomsValue2) == 10; }), c.slams ? 1 : 0);
        sprite->force_frame(8);
        step();
        EXPECT_EQ(w.number(kCockAnim), 0);
    }
}

// The slam: a warning 120 pixels in front of the boss and 236 above it,
// frame 9 held until 40, the swing, the end at frame 11 and not before.
TEST_F(AttackTest, TheSlamWarnsHoldsSwingsAndEndsAtFrameEleven) {
    attack(1, 0, 0);
    w.set(kCockAct2, 0);
    pose("Default", 3);
    const Made m = tick_made();
    ASSERT_EQ(m.effects.size(), 1u);
    const Sprite& marker = *m.effects[0];
    EXPECT_EQ(marker.get_x(), 1000 - 120) << "the boss faces left";
    EXPECT_EQ(marker.get_y(), 600 - 236);
    EXPECT_EQ(marker.layer, &frames.layer(kLayerCollisions));
    EXPECT_EQ(value(marker, kEffectsType), kPlacedMarkEffect);
    EXPECT_EQ(value(marker, kEffectsVariable), 1);
    EXPECT_EQ(marker.get_frame(), 33);
    EXPECT_EQ(w.number(kCockAct2), -30);
    EXPECT_TRUE(sprite->is_animation("Default"));
    EXPECT_EQ(sprite->get_frame(), 9);

    w.set(kCockA, 38);
    sprite->force_frame(11);
    EXPECT_TRUE(tick_made().effects.empty()) << "one warning";
    EXPECT_EQ(sprite->get_frame(), 9) << "held, so it cannot end early";
    EXPECT_EQ(w.number(kCockB1), 1);
    step();
    EXPECT_EQ(w.number(kCockA), 100);
    EXPECT_TRUE(sprite->is_animation("Attack"));
    EXPECT_EQ(sprite->get_frame(), 1);

    sprite->force_frame(10);
    step();
    EXPECT_EQ(w.number(kCockB1), 1);
    sprite->force_frame(11);
    step();
    EXPECT_EQ(w.number(kCockB1), 0);
    EXPECT_EQ(w.number(kCockA), 0);
    EXPECT_TRUE(sprite->is_animation("Default"));
    EXPECT_EQ(sprite->get_frame(), 1);
    EXPECT_EQ(w.number(kCockAct2), -30);
}

struct SpinCase {
    double variant;
    double stop;  // the timer at which the spin stops
    const char* stopped_pose;
    int stopped_frame;
    double latch;
    double pause;
    int markers;
    const char* last_pose;  // and the frame at which the attack is over
    int last_frame;
    double next_attack;
};

// The spin by variant: the wind-up at 5 (with the warning for variant 0
// only), "Spin" once "Attack" reaches frame 4, the charge at 250, the stop
// at 300, 270 or 250 into a slam or "Stop Spin", and the end.
TEST_F(AttackTest, TheSpinWindsUpSpinsAndStopsByVariant) {
    const auto is_marker = [](const Sprite& e) { return value(e, kEffectsType) == kPlacedMarkEffect; };
    for (const SpinCase& c : {SpinCase{0, 300, "Attack", 5, 0, -50, 1, "Attack", 11, 0},
                              SpinCase{1, 270, "Stop Spin", 1, 0, -30, 0, "Stop Spin", 6, 0},
                              SpinCase{2, 250, "Stop Spin", 1, 5, 0, 0, "Stop Spin", 6, 3}}) {
        SCOPED_TRACE(c.variant);
        w.remove(kCockBlue);
        w.set(kCockAnim, 0);
        w.set(kCockAct2, 0);
        attack(2, c.variant, 0);
        pose("Default", 3);
        step();
        EXPECT_EQ(sprite->get_frame(), 9);
        w.set(kCockA, 4);
        const Made wound_up = tick_made();
        EXPECT_EQ(w.number(kCockA), 100);
        EXPECT_TRUE(sprite->is_animation("Attack"));
        EXPECT_EQ(count_if(wound_up.effects, is_marker), c.markers);
        step();
        EXPECT_TRUE(sprite->is_animation("Attack")) << "not before frame 4";
        sprite->force_frame(4);
        step();
        EXPECT_EQ(w.number(kCockA), 200);
        EXPECT_TRUE(sprite->is_animation("Spin"));

        w.set(kCockA, c.stop - 2);
        step();
        EXPECT_TRUE(sprite->is_animation("Spin"));
        EXPECT_EQ(w.has(kCockBlue), c.stop - 1 >= 250);
        step();
        EXPECT_EQ(w.number(kCockA), 1000);
        EXPECT_TRUE(w.has(kCockBlue)) << "charged";
        EXPECT_TRUE(sprite->is_animation(c.stopped_pose));
        EXPECT_EQ(sprite->get_frame(), c.stopped_frame);
        EXPECT_EQ(w.number(kCockAnim), c.latch);
        EXPECT_EQ(w.number(kCockAct2), c.pause);

        sprite->force_frame(c.last_frame - 1);
        step();
        EXPECT_EQ(w.number(kCockB1), 2);
        sprite->force_frame(c.last_frame);
        step();
        EXPECT_EQ(w.number(kCockB1), c.next_attack);
        if (c.next_attack == 0) {
            EXPECT_TRUE(sprite->is_animation("Default"));
        }
    }
}

// ---------------------------------------------------------------------------
// The jumps, the stomp and the button.

// Three jumps, each dropping the boss onto the floor with a shake of 30 at
// 11, then the end. Every tick starts its draws from one seed, so that a
// landing's two pitches are the seed's first two draws, in the order of
// their sounds, both at the tops of their ranges.
TEST_F(AttackTest, ThreeJumpsThenTheEnd) {
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    level_frame::TestSoundBank bank;
    for (int sample : {29, 92, 121}) bank.add_sound(sample);
    const std::uint32_t kSeed = level_frame::seed_for({{11, 10}, {11, 10}});
    random_seed = kSeed;
    const int thud_pitch = random(11);
    const int crash_pitch = random(11);
    const std::vector<Heard> landing_sounds{{29, static_cast<float>(110 + thud_pitch) / 100.0f, -2},
                                            {92, static_cast<float>(110 + crash_pitch) / 100.0f, 0}};
    attack(3, 0, 0);
    w.set(kCockB3, 0);
    int landings = 0;
    int jump_sounds = 0;
    bool was_landing = false;
    for (int t = 0; t < 2000 && w.number(kCockB1) == 3; ++t) {
        level_frame::TestSoundBank::reset_channels();
        shake_camera(frames, 0, 0);
        random_seed = kSeed;
        step();
        const std::vector<Heard> heard = level_frame::TestSoundBank::heard();
        const bool landing = sprite->is_animation("Land");
        if (landing && !was_landing) {
            ++landings;
            EXPECT_EQ(value(camera(frames), kScrollShake), 30);
            EXPECT_EQ(value(camera(frames), kScrollShakeVel), 11);
            EXPECT_EQ(value(*body, kNpcY), kFloor);
            EXPECT_EQ(value(*body, kNpcX), 600) << "over the player";
            EXPECT_EQ(heard, landing_sounds) << "a landing";
        } else if (!heard.empty()) {
            ++jump_sounds;
            EXPECT_EQ(heard, (std::vector<Heard>{{121, 0.55, -3}})) << "a jump's start";
        }
        was_landing = landing;
        if (landing) sprite->force_frame(4);
    }
    EXPECT_EQ(landings, 3);
    EXPECT_EQ(jump_sounds, 3);
    EXPECT_EQ(w.number(kCockB1), 0);
    EXPECT_EQ(w.number(kCockAct2), -30);
}

struct PeakCase {
    double polro_choice;
    int ticks;
};

// The boss reaches its peak at 70, or at 60 with Polro chosen; a pending
// turn holds the timer.
TEST_F(AttackTest, TheJumpsPeakAndTheTurnHoldsThem) {
    for (const PeakCase& c : {PeakCase{-1, 70}, PeakCase{1, 60}}) {
        p.insert(kPolroChoice, 0);
        p.set(kPolroChoice, c.polro_choice);
        attack(3, 0, 0);
        w.set(kCockB3, 0);
        int t = 0;
        while (w.number(kCockA) != 200 && t < 100) {
            step();
            ++t;
        }
        EXPECT_EQ(t, c.ticks) << c.polro_choice;
    }
    w.set(kCockA, 210);
    w.insert(kCockTurn, 0);
    step();
    EXPECT_EQ(w.number(kCockA), 210);
}

struct FallCase {
    double polro_choice;
    double fall;  // pixels a second
};

// From 220 the boss falls at 2000 pixels a second, 2500 with Polro chosen.
TEST_F(AttackTest, TheBossFallsFasterWithPolroChosen) {
    for (const FallCase& c : {FallCase{-1, 2000}, FallCase{1, 2500}}) {
        p.insert(kPolroChoice, 0);
        p.set(kPolroChoice, c.polro_choice);
        attack(3, 0, 220);
        w.set(kCockB3, 0);
        set_value(*body, kNpcY, 100);
        step();
        EXPECT_NEAR(value(*body, kNpcY), 100 + c.fall / 60, 1e-9) << c.polro_choice;
        EXPECT_EQ(w.number(kCockA), 221);
    }
}

struct StompCase {
    double variant;
    const char* pose;  // at 1500
    int frame;
    float speed;
};

// The stomp's course to 1500: "Stand" held at frame 7 from 10, the leg up
// at 50 (the timer at 1000) held at frame 4, and at 1070 the stomp, or
// with the feint the leg coming down at speed 14.
TEST_F(AttackTest, TheStompStandsRaisesTheLegAndHoldsIt) {
    for (const StompCase& c : {StompCase{0, "Stomp", 1, 0}, StompCase{1, "Leg Up", 5, 14}}) {
        SCOPED_TRACE(c.variant);
        attack(4, 0, 0);
        pose("Default", 1);
        sprite->set_animation_speed(0);
        step();
        EXPECT_TRUE(sprite->is_animation("Stand"));
        EXPECT_EQ(sprite->get_frame(), 1);
        w.set(kCockB2, c.variant);
        w.set(kCockA, 8);
        sprite->force_frame(9);
        step();
        EXPECT_EQ(sprite->get_frame(), 9) << "not held before 10";
        step();
        EXPECT_EQ(sprite->get_frame(), 7);

        w.set(kCockA, 49);
        step();
        EXPECT_EQ(w.number(kCockA), 1000);
        EXPECT_TRUE(sprite->is_animation("Leg Up"));
        EXPECT_EQ(sprite->get_frame(), 1);
        sprite->force_frame(6);
        step();
        EXPECT_EQ(sprite->get_frame(), 4) << "the leg held up";

        w.set(kCockA, 1068);
        step();
        EXPECT_TRUE(sprite->is_animation("Leg Up"));
        step();
        EXPECT_EQ(w.number(kCockA), 1500);
        EXPECT_TRUE(sprite->is_animation(c.pose));
        EXPECT_EQ(sprite->get_frame(), c.frame);
        EXPECT_EQ(sprite->speed, c.speed);
    }
}

// The button: "Stand" at speed 14 held at frame 7 from 10; at 50 the
// final area's minions die and "Button" plays; at its frame 8 the boss
// stands on frame 8 and summons at the middle of itself and the player;
// "Stand" at frame 12 ends it with a leap asked for and, before phase 2,
// the special count reset.
TEST_F(AttackTest, TheButtonKillsTheMinionsThenSummonsAndAsksForALeap) {
    std::vector<Sprite*> minions;
    for (double type : kFinaleOrdinaryEnemies) {
        Sprite& n = place(kNpcList, 1400, 600);
        set_value(n, kNpcType, type);
        set_value(n, kNpcHealth, 10);
        set_value(n, kNpcDeathPause, 30);
        minions.push_back(&n);
    }
    Sprite& other = place(kNpcList, 1400, 600);
    set_value(other, kNpcType, kFinaleEnemySecond);
    set_value(other, kNpcHealth, 10);
    w.set(kCockPhase, 1);
    w.set(kCockJump, 5);
    w.set(kJumpJumps, 0);
    attack(5, 1, 0);
    w.set(kCockB3, 4);  // an enemy, made where the boss summons
    pose("Default", 1);
    step();
    EXPECT_TRUE(sprite->is_animation("Stand"));
    EXPECT_EQ(sprite->speed, 14);
    w.set(kCockA, 9);
    sprite->force_frame(9);
    step();
    EXPECT_EQ(sprite->get_frame(), 7);
    for (const Sprite* n : minions) EXPECT_EQ(value(*n, kNpcHealth), 10) << "not before 50";

    w.set(kCockA, 49);
    step();
    EXPECT_EQ(w.number(kCockA), 1000);
    EXPECT_TRUE(sprite->is_animation("Button"));
    EXPECT_EQ(sprite->get_frame(), 1);
    for (const Sprite* n : minions) {
        EXPECT_EQ(value(*n, kNpcHealth), 0) << value(*n, kNpcType);
        EXPECT_EQ(value(*n, kNpcDeathPause), 0) << value(*n, kNpcType);
    }
    EXPECT_EQ(value(other, kNpcHealth), 10);

    sprite->force_frame(7);
    step();
    EXPECT_TRUE(sprite->is_animation("Button"));
    sprite->force_frame(8);
    const Made summoned = tick_made();
    EXPECT_EQ(w.number(kCockA), 1600) << "let go and summoned in one tick";
    EXPECT_TRUE(sprite->is_animation("Stand"));
    EXPECT_EQ(sprite->get_frame(), 8);
    ASSERT_EQ(summoned.npcs.size(), 1u);
    EXPECT_EQ(summoned.npcs[0]->get_x(), (1000 + 600) / 2);

    sprite->force_frame(11);
    step();
    EXPECT_EQ(w.number(kCockB1), 5);
    sprite->force_frame(12);
    random_seed = level_frame::seed_for({{2, 1}});
    step();
    EXPECT_EQ(w.number(kCockB1), 0);
    EXPECT_EQ(w.number(kJumpJumps), 1);
    EXPECT_TRUE(sprite->is_animation("Default"));
    EXPECT_EQ(w.number(kCockJump), -1) << "the reset drawn at its top: the next special a choice later";

    w.set(kCockPhase, 2);
    w.set(kCockJump, 5);
    attack(5, 1, 1600);
    pose("Stand", 12);
    step();
    EXPECT_EQ(w.number(kCockB1), 0);
    EXPECT_EQ(w.number(kCockJump), 5) << "kept from phase 2";
}

// The feint puts the leg down once and stamps on the second raise.
TEST_F(AttackTest, TheFeintStompsOnTheSecondRaise) {
    attack(4, 0, 0);
    step();
    w.set(kCockB2, 1);
    while (w.number(kCockA) < 1500) step();
    EXPECT_TRUE(sprite->is_animation("Leg Up")) << "no stomp on the first raise";
    EXPECT_EQ(sprite->get_frame(), 5);
    sprite->force_frame(9);
    step();
    EXPECT_EQ(w.number(kCockA), 1035);
    EXPECT_EQ(w.number(kCockB2), 0);
    while (w.number(kCockA) < 1500) step();
    EXPECT_TRUE(sprite->is_animation("Stomp"));
}

// After the stamp: "Stomp" at frame 6 sets the clock to 4000 and stands
// the boss on frame 8, held until 4040, then played on at 14; "Stand" at
// frame 12 ends the attack with a pause of 60.
TEST_F(AttackTest, TheStompStandsUpAndEndsWithItsPause) {
    attack(4, 0, 1600);
    w.set(kCockAct2, 0);
    pose("Stomp", 6);
    step();
    EXPECT_EQ(w.number(kCockA), 4000);
    EXPECT_TRUE(sprite->is_animation("Stand"));
    EXPECT_EQ(sprite->get_frame(), 8);

    sprite->force_frame(10);
    step();
    EXPECT_EQ(sprite->get_frame(), 8) << "held before 4040";

    w.set(kCockA, 4039.5);
    sprite->set_animation_speed(0);
    step();
    EXPECT_EQ(sprite->speed, 14);
    EXPECT_EQ(w.number(kCockB1), 4);

    sprite->force_frame(12);
    step();
    EXPECT_EQ(w.number(kCockB1), 0) << "the attack ended";
    EXPECT_EQ(w.number(kCockAct2), -60);
    EXPECT_TRUE(sprite->is_animation("Default"));
}

// The stomp's frame 4 sends two shockwaves, unless the latch is left set
// by a spin; its frame 5 clears the latch.
TEST_F(AttackTest, ALatchedStompMakesNoImpact) {
    for (double latch : {0.0, 5.0}) {
        w.set(kCockAnim, latch);
        pose("Stomp", 4);
        const Made m = tick_made();
        const int waves = count_if(m.npcs, [](const Sprite& n) {
            return value(n, kNpcType) == kFinaleEnemySecond && value(n, kNpcMaxSpeed) == kSaturnShockwaveMark;
        });
        EXPECT_EQ(waves, latch == 0 ? 2 : 0) << latch;
        if (latch == 0) {
            EXPECT_EQ(value(*m.npcs[0], kNpcDirection), 1) << "the first runs right";
            EXPECT_EQ(m.npcs[0]->get_x(), 1000 - 70 + 64) << "from the stomp in front of the boss";
            EXPECT_EQ(m.npcs[0]->get_y(), kFloor - 1) << "just above the floor";
            EXPECT_EQ(m.npcs[0]->layer, &frames.layer(kLayerCollisions));
        }
        sprite->force_frame(5);
        step();
        EXPECT_EQ(w.number(kCockAnim), 0);
        each_instance(frames, kNpcList, [](Sprite& n) {
            if (!is_saturn_boss(n)) n.destroy();
        });
        frames.process_destroy_queue();
    }
}

struct FrameEventCase {
    const char* pose;
    int frame;
    double latch;
    double latch_after;
    std::vector<Heard> sounds;
    std::vector<double> pan_xs;  // where each sound is asked for
    double shake;
    double shake_vel;
};

// The sounds and shakes of the frame events, whatever attack runs; a latch
// left at 5 by a spin silences the stomp and the button. The boss's sprite
// stands at 1000 facing left: the slam sounds 332 ahead of it, the stomp
// 70 ahead, the others from the sprite.
TEST_F(AttackTest, FrameEventsPlayTheirSoundsAndShakes) {
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    level_frame::TestSoundBank bank;
    for (int sample : {121, 113, 23, 32, 54, 98, 72}) bank.add_sound(sample);
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    for (const FrameEventCase& c : {
             FrameEventCase{"Attack", 6, 0, 1, {{121, 1, -2}}, {1000}, 0, 0},
             FrameEventCase{"Attack", 6, 5, 6, {{121, 0.8, -2}}, {1000}, 0, 0},
             FrameEventCase{"Attack", 7, 1, 2, {{113, 0.95, -5}, {23, 0.7, 0}, {32, 0.7, -3}}, {668, 668, 668}, 16, 12},
             FrameEventCase{"Stomp", 4, 0, 1, {{54, 0.65, -5}, {23, 0.7, 0}, {32, 0.7, -3}}, {930, 930, 930}, 40, 12},
             FrameEventCase{"Stomp", 4, 5, 5, {}, {}, 0, 0},
             FrameEventCase{"Button", 3, 0, 1, {{98, 2, 0}, {72, 0.85, 0}}, {1000, 1000}, 0, 0},
             FrameEventCase{"Button", 3, 5, 5, {}, {}, 0, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.pose << " " << c.frame << " " << c.latch);
        level_frame::TestSoundBank::reset_channels();
        shake_camera(frames, 0, 0);
        w.set(kCockAnim, c.latch);
        pose(c.pose, c.frame);
        step();
        EXPECT_EQ(w.number(kCockAnim), c.latch_after);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), c.sounds);
        std::vector<double> pans;
        for (double x : c.pan_xs) pans.push_back(sound_pan(frames, x));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), pans);
        EXPECT_EQ(value(camera(frames), kScrollShake), c.shake);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), c.shake_vel);
        sprite->force_frame(8);
        step();
        EXPECT_EQ(w.number(kCockAnim), 0) << "cleared further on";
    }
}

struct SummonCase {
    double variant;
    double parameter;
    double body_pose;
    int objects;
    int npcs;
    double pause;
};

// What the button summons, by variant and parameter, at the middle of the
// boss and the player (x 800).
TEST_F(AttackTest, TheButtonSummonsByVariantAndParameter) {
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    level_frame::TestSoundBank bank;
    bank.add_sound(109);
    w.insert(kBattleAnim, 0);
    w.insert(kBattleAnimAdd, 0);
    // The rocks appear at the mouse: somewhere no other place could give.
    frames.mouse_x = 300;
    frames.mouse_y = 200;
    for (const SummonCase& c : {SummonCase{0, 0, 0, 8, 0, -125}, SummonCase{0, 1, 0, 8, 0, -125},
                                SummonCase{1, 0, 0, 1, 0, -150}, SummonCase{1, 1, 0, 1, 0, -150},
                                SummonCase{1, 2, 0, 1, 0, -150}, SummonCase{1, 4, 0, 0, 1, -200},
                                SummonCase{2, 0, 11, 0, 0, -200}, SummonCase{2, 0, 8, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.parameter << " " << c.body_pose);
        attack(5, c.variant, 1500);
        w.set(kCockB3, c.parameter);
        w.set(kCockAct2, 0);
        w.set(kBattleAnim, c.body_pose);
        w.set(kBattleAnimAdd, 0);
        pose("Stand", 8);
        level_frame::TestSoundBank::reset_channels();
        const Made m = tick_made();
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (c.variant == 0 ? std::vector<Heard>{{109, 2, -2}} : std::vector<Heard>{}))
            << "the rocks' sound";
        EXPECT_EQ(m.objects.size(), static_cast<std::size_t>(c.objects));
        EXPECT_EQ(m.npcs.size(), static_cast<std::size_t>(c.npcs));
        EXPECT_EQ(w.number(kCockAct2), c.pause);
        EXPECT_EQ(w.number(kBattleAnimAdd), c.body_pose == 11 ? 4001 : 0);
        if (c.variant == 0) {
            for (std::size_t i = 0; i < m.objects.size(); ++i) {
                EXPECT_EQ(value(*m.objects[i], kObject162Kind), kKindBoulder);
                EXPECT_EQ(value(*m.objects[i], kObject162RockOrbitPhase), 45.0 * static_cast<double>(i));
                EXPECT_EQ(value(*m.objects[i], kObject162BoulderStopsBombs), c.parameter == 1 ? 1 : 0);
                EXPECT_EQ(m.objects[i]->get_x(), frames.get_mouse_x());
                EXPECT_EQ(m.objects[i]->get_y(), frames.get_mouse_y());
                EXPECT_EQ(layer_index_of(*m.objects[i]), kLayerSprites);
            }
            EXPECT_TRUE(w.has(kCockRocks));
        }
        if (c.variant == 1 && c.objects == 1) {
            const Sprite& portal = *m.objects[0];
            const double lift[] = {0, 480, 128};
            const double kind[] = {1, 20, 7};
            EXPECT_EQ(value(portal, kObject162Kind), kKindAlienController);
            EXPECT_EQ(portal.get_x(), 800);
            EXPECT_EQ(portal.get_y(), kFloor - 8 - lift[static_cast<int>(c.parameter)]);
            EXPECT_EQ(layer_index_of(portal), kLayerSprites);
            EXPECT_EQ(value(portal, kObject162PortalNpcKind), kind[static_cast<int>(c.parameter)]);
            EXPECT_EQ(value(portal, kObject162RiderScale), c.parameter == 2 ? 0 : 0.75) << "left as made";
        }
        if (c.npcs == 1) {
            EXPECT_EQ(value(*m.npcs[0], kNpcType), kFinaleEnemyFirst);
            EXPECT_EQ((std::vector<int>{m.npcs[0]->get_x(), m.npcs[0]->get_y()}), (std::vector<int>{800, int(kFloor)}))
                << "on the floor";
            EXPECT_EQ(layer_index_of(*m.npcs[0]), kLayerCollisions);
        }
        each_instance(frames, kObject162List, [](Sprite& o) { o.destroy(); });
        each_instance(frames, kNpcList, [](Sprite& n) {
            if (!is_saturn_boss(n)) n.destroy();
        });
        frames.process_destroy_queue();
        w.remove(kCockRocks);
    }
}

// ---------------------------------------------------------------------------
// The impacts.

struct BundleCase {
    void (*bundle)(Frames&);
    int chunks;
    int dust;
    int charged_extra;
    int thrown;
    double chunk_fade;
};

// Chunks and dust by bundle, the chunks at frame 107, half an effect's
// size, half clear and fading by the bundle's own, the dust the floor's
// debris, all on the sprites' layer; a charge adds a flash, thrown objects and a
// ring (the landing only its thrown objects) and sounds 83 at rate 2,
// -1 dB, and only the first impact spends it. The flash covers the view
// from its top-left corner (the reference object) at 35 percent; the ring,
// 320 across on frame 76, shrinks by 1500 from the impact on the floor.
TEST_F(AttackTest, ImpactsThrowTheirBundles) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {83});
    set_global(frames, kGlobalPanDivisor, 1);  // the charge from the impact, where the boss stands
    reference_object(frames).set_position(320, 140);
    const auto dust = [](const Sprite& e) { return value(e, kEffectsMoveSpeed) == -3000; };
    const auto chunk = [](const Sprite& e) {
        return value(e, kEffectsMoveSpeed) >= 50 && value(e, kEffectsMoveDir) == -90 && value(e, kEffectsAngle) == 20;
    };
    for (const BundleCase& c : {BundleCase{spawn_saturn_landing_impact, 3, 6, 2, 2, 15},
                                BundleCase{spawn_saturn_slam_impact, 2, 6, 5, 3, 25},
                                BundleCase{spawn_saturn_stomp_impact, 2, 4, 4, 2, 25}}) {
        w.insert(kCockBlue, 0);
        level_frame::TestSoundBank::reset_channels();
        const Made charged = impact(c.bundle, 1000);
        EXPECT_EQ(charged.effects.size(), static_cast<std::size_t>(c.chunks + c.dust + c.charged_extra));
        EXPECT_EQ(count_if(charged.effects, thrown), c.thrown);
        const bool ringed = c.charged_extra > c.thrown;
        std::vector<const Sprite*> flashes, rings;
        for (const Sprite* e : charged.effects) {
            if (value(*e, kEffectsType) == 16) flashes.push_back(e);
            if (value(*e, kEffectsResize) == -1500) rings.push_back(e);
        }
        ASSERT_EQ(flashes.size(), ringed ? 1u : 0u);
        ASSERT_EQ(rings.size(), ringed ? 1u : 0u);
        if (ringed) {
            const Sprite& flash = *flashes[0];
            EXPECT_EQ(flash.get_x(), 320);
            EXPECT_EQ(flash.get_y(), 140);
            EXPECT_EQ(flash.layer, &frames.layer(kLayerCollisions));
            level_frame::expect_view_flash(flash, 35, 50);
            EXPECT_EQ(flash.blend_color.a, 89) << "opacity 35";
            const Sprite& ring = *rings[0];
            EXPECT_EQ(ring.get_x(), 1000);
            EXPECT_EQ(ring.get_y(), kFloor);
            EXPECT_EQ(ring.layer, &frames.layer(kLayerSprites));
            EXPECT_EQ(ring.get_frame(), 76);
            EXPECT_EQ(ring.get_width(), 320);
            EXPECT_EQ(ring.get_height(), 320);
        }
        EXPECT_FALSE(w.has(kCockBlue));
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{83, 2, -1}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1000)}));
        level_frame::TestSoundBank::reset_channels();
        const Made plain = impact(c.bundle, 1000);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{}) << "silent uncharged";
        EXPECT_EQ(count_if(plain.effects, chunk), c.chunks);
        EXPECT_EQ(count_if(plain.effects, dust), c.dust);
        EXPECT_EQ(plain.effects.size(), static_cast<std::size_t>(c.chunks + c.dust)) << "nothing thrown uncharged";
        for (const Sprite* e : plain.effects) {
            EXPECT_GE(e->get_y(), kFloor);
            EXPECT_LT(e->get_y(), kFloor + 32);
            EXPECT_EQ(e->layer, &frames.layer(kLayerSprites));
            if (dust(*e)) {
                final_area_fixture::expect_floor_debris(*e, 800);
                continue;
            }
            EXPECT_EQ(e->get_frame(), 107);
            EXPECT_FLOAT_EQ(e->get_scaled_width(), 0.5f * object_type(kEffectsList).width);
            EXPECT_FLOAT_EQ(e->get_scaled_height(), 0.5f * object_type(kEffectsList).height);
            EXPECT_EQ(e->blend_color.a, 127) << "opacity 50";
            EXPECT_EQ(value(*e, kEffectsOpacity), 50);
            EXPECT_EQ(value(*e, kEffectsSubOpacity), c.chunk_fade);
        }
    }
}

// Each draw of an impact reaches the top of its range, read off the first
// piece that draws it: a chunk's speed (the landing's 50 + r(50)), its
// fall (-500 - r(800)) and its place
// (r(32) below the floor, r(n) from a short of the impact), a dust puff's
// fall, its way (r(spread) - spread / 2) and its place, and a thrown
// object's fall (-300 - r(1100)) and its way ((turn + r(225)) by the
// boss's direction). The effects come in their order: chunks, dust, then
// a charge's flash and its thrown objects.
TEST_F(AttackTest, ImpactsDrawToTheTopsOfTheirRanges) {
    constexpr double kNotRead = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        void (*bundle)(Frames&);
        bool charged;
        level_frame::Draws draws;
        std::size_t effect;
        int key;
        double value;
        double x, y;
    };
    const Case cases[] = {
        {"a landing chunk's speed", spawn_saturn_landing_impact, false, {{50, 49}}, 0, kEffectsMoveSpeed, 50 + 49,
         kNotRead, kNotRead},
        {"a landing chunk's fall", spawn_saturn_landing_impact, false, level_frame::draws_after(1, {{800, 799}}), 0,
         kEffectsGravity, -1299, kNotRead, kNotRead},
        {"a landing chunk's place", spawn_saturn_landing_impact, false,
         level_frame::draws_after(2, {{32, 31}, {80, 79}}), 0, kEffectsMoveDir, -90, 1000 - 40 + 79, kFloor + 31},
        {"a stomp puff's fall", spawn_saturn_stomp_impact, false, level_frame::draws_after(8, {{800, 799}}), 2,
         kEffectsGravity, -1299, kNotRead, kNotRead},
        {"a stomp puff's way and place", spawn_saturn_stomp_impact, false,
         level_frame::draws_after(9, {{1000, 999}, {49, 48}}), 2, kEffectsMoveDir, 999 - 500, 1000 - 24 + 48, kFloor},
        {"a charged slam's thrown object", spawn_saturn_slam_impact, true,
         level_frame::draws_after(26, {{1100, 1099}, {225, 224}}), 9, kEffectsGravity, -1399, kNotRead, kNotRead},
        {"a charged slam's thrown object's way", spawn_saturn_slam_impact, true,
         level_frame::draws_after(26, {{1100, 1099}, {225, 224}}), 9, kEffectsMoveDir, -(50 + 224), kNotRead,
         kNotRead},
    };
    set_value(*body, kNpcDirection, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.charged) w.insert(kCockBlue, 0);
        random_seed = level_frame::seed_for(c.draws);
        const Made m = impact(c.bundle, 1000);
        ASSERT_GT(m.effects.size(), c.effect);
        const Sprite& e = *m.effects[c.effect];
        if (c.charged) {
            EXPECT_TRUE(thrown(e));
        }
        EXPECT_EQ(value(e, c.key), c.value);
        if (!std::isnan(c.x)) {
            EXPECT_EQ(e.get_x(), c.x);
            EXPECT_EQ(e.get_y(), c.y);
        }
    }
}

TEST_F(AttackTest, TheLandingThrowsBothWaysAndUnbalancesAGroundedPlayer) {
    w.insert(kCockBlue, 0);
    const Made m = impact(spawn_saturn_landing_impact, 1000);
    std::vector<double> ways;
    for (const Sprite* e : m.effects) {
        if (!thrown(*e)) continue;
        ways.push_back(value(*e, kEffectsMoveDir));
        // From the boss, 2 above the floor, among the sprites.
        EXPECT_EQ((std::vector<int>{e->get_x(), e->get_y()}), (std::vector<int>{body->get_x(), int(kFloor) - 2}));
        EXPECT_EQ(e->layer, &frames.layer(kLayerSprites));
        EXPECT_TRUE(e->is_animation("His Saturn"));
    }
    EXPECT_EQ(ways, (std::vector<double>{-650, 650}));

    struct Case {
        double air;
        double cutscene;
        bool unbalanced;
    };
    Sprite& player = player_controller(frames);
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, kInCutscene, false}}) {
        set_value(player, kMotherMove1, 0);
        set_value(player, kMotherAir, c.air);
        set_value(player, kMotherCutscene, c.cutscene);
        impact(spawn_saturn_landing_impact, 1000);
        EXPECT_EQ(value(player, kMotherMove1), c.unbalanced ? kStateStagger : 0) << c.air << " " << c.cutscene;
        if (c.unbalanced) {
            EXPECT_EQ(value(player, kMotherMove3), 350);
        }
    }
}

// The slam's box stands in front of the body, wherever the slam landed.
TEST_F(AttackTest, TheSlamBoxStandsInFrontOfTheBoss) {
    const Made m = impact(spawn_saturn_slam_impact, 5000);
    ASSERT_EQ(m.randoms.size(), 1u);
    const Sprite& box = *m.randoms[0];
    EXPECT_EQ(box.get_x(), 1000 - 256);
    EXPECT_EQ(box.get_y(), 600 - 144);
    EXPECT_EQ(box.get_scaled_width(), 352);
    EXPECT_EQ(box.get_scaled_height(), 288);
    EXPECT_EQ(value(box, kRandomsValue2), 10);
    EXPECT_EQ(value(box, kRandomsValue3), kHitPlayer);
}

// ---------------------------------------------------------------------------
// The hazards.

class HazardTest : public AttackTest {
protected:
    Sprite& wave(double x, double direction) {
        Sprite& w = place(kNpcList, static_cast<int>(x), 600, kLayerCollisions);
        set_value(w, kNpcType, kFinaleEnemySecond);
        set_value(w, kNpcMaxSpeed, kSaturnShockwaveMark);
        set_value(w, kNpcDirection, direction);
        return w;
    }
    Sprite& thrown_object(double x, double y) {
        Sprite& e = place(kEffectsList, static_cast<int>(x), static_cast<int>(y));
        e.set_animation("His Saturn");
        set_value(e, kEffectsType, kSaturnThrownEffect);
        return e;
    }
    Sprite& blow(double x, double y, double target, double kind) {
        Sprite& r = place(kRandomsList, static_cast<int>(x), static_cast<int>(y));
        r.set_width(16);
        r.set_height(16);
        set_value(r, kRandomsType, kHitBoxType);
        set_value(r, kRandomsValue3, target);
        set_value(r, kRandomsValue6, kind);
        return r;
    }
};

struct WaveCase {
    double polro_choice;
    double ground_pound;
    int moved;
    double damage;
};

// Shockwaves run slower and hurt more with Polro chosen; a ground pound
// passes over them.
TEST_F(HazardTest, ShockwavesRunAndHurtByPolrosChoice) {
    camera(frames).set_position(1600, 360);
    for (const WaveCase& c : {WaveCase{-1, 0, 15, 10}, WaveCase{1, 0, 10, 15}, WaveCase{1, kStateGroundPound, 10, 0}}) {
        SCOPED_TRACE(c.polro_choice);
        p.insert(kPolroChoice, 0);
        p.set(kPolroChoice, c.polro_choice);
        Sprite& player = player_controller(frames);
        set_value(player, kMotherMove1, c.ground_pound);
        player.set_position(1600, 536 + player.get_scaled_height() * 0.5);
        Sprite& w = wave(1600, 1);
        const Made m = tick_made();
        EXPECT_EQ(w.get_x(), 1600 + c.moved);
        EXPECT_EQ(value(w, kNpcX), w.exact_x);
        const int hits = count_if(m.randoms, [&](const Sprite& r) { return value(r, kRandomsValue2) == c.damage; });
        EXPECT_EQ(hits, c.damage > 0 ? 1 : 0);
        w.destroy();
        frames.process_destroy_queue();
    }
}

// A shockwave hurts the companion at its chest for 10, whatever Polro's
// choice makes of the player's harm.
TEST_F(HazardTest, ShockwavesHurtTheCompanionForTen) {
    camera(frames).set_position(1600, 360);
    player_controller(frames).set_position(2400, 300);
    place(kMinaList, 1600, 616);
    for (double polro_choice : {-1.0, 1.0}) {
        SCOPED_TRACE(polro_choice);
        p.insert(kPolroChoice, 0);
        p.set(kPolroChoice, polro_choice);
        Sprite& w = wave(1600, 1);
        const Made m = tick_made();
        ASSERT_EQ(m.randoms.size(), 1u);
        EXPECT_EQ(value(*m.randoms[0], kRandomsValue2), 10);
        EXPECT_EQ(value(*m.randoms[0], kRandomsValue3), kHitPlayer);
        EXPECT_EQ(m.randoms[0]->exact_x, 1600) << "on her";
        EXPECT_EQ(m.randoms[0]->exact_y, 616 - 48) << "at her chest";
        w.destroy();
        frames.process_destroy_queue();
    }
}

// A running shockwave raises dust on the back layer behind its foot: up to
// 31 above it, from 20 behind to 19 ahead, rising at 50 + r(50); here at the
// tops of those draws.
TEST_F(HazardTest, ShockwavesRaiseDustAtTheTopsOfTheirDraws) {
    camera(frames).set_position(1600, 360);
    player_controller(frames).set_position(2400, 300);
    Sprite& w = wave(1600, 1);
    frames.frame_time = 10;
    random_seed = level_frame::seed_for({{32, 31}, {40, 39}, {50, 49}});
    const Made m = tick_made();
    ASSERT_EQ(m.effects.size(), 1u);
    const Sprite& dust = *m.effects[0];
    EXPECT_EQ(dust.get_x(), std::trunc(w.exact_x - 20 + 39));
    EXPECT_EQ(dust.get_y(), 600 - 31);
    EXPECT_EQ(dust.layer, &frames.layer(kLayerBack));
    EXPECT_EQ(dust.speed, 17);
    EXPECT_EQ(value(dust, kEffectsMoveDir), -90);
    EXPECT_EQ(value(dust, kEffectsMoveSpeed), 50 + 49);
}

TEST_F(HazardTest, ShockwavesFarFromTheViewGo) {
    camera(frames).set_position(1600, 360);
    Sprite& near = wave(2200, 1);
    Sprite& far = wave(900, -1);
    step();
    EXPECT_FALSE(is_destroyed(near));
    EXPECT_TRUE(is_destroyed(far));
}

// Hit in the tick it reaches the floor, a thrown object still explodes as
// a floor impact, with its burst's sound 93 at 0.7 once, and the blow
// still puffs and rolls for a heart. The puff rises from the object; the
// burst shrinks by 600 on the sprites' layer; by Polro's choice a shock,
// slow (150) or fast (200), starts along the floor from the burst (the
// first one made), none without a choice.
TEST_F(HazardTest, AThrownObjectHitOnTheFloorExplodesAndRollsForAHeart) {
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    level_frame::TestSoundBank bank;
    bank.add_sound(93);
    set_value(reference_object(frames), kReferenceHealth, 5);
    set_global(frames, kGlobalPanDivisor, 1);  // the burst from the object
    Sprite& e = thrown_object(1600, kFloor);
    blow(1600, kFloor, kHitEnemies, 0);
    const Made m = tick_made();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (std::vector<Heard>{{93, 0.7, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1600)}));
    EXPECT_TRUE(is_destroyed(e));
    EXPECT_EQ(value(e, kEffectsVariable8), 1);
    EXPECT_EQ(count_if(m.effects, [](const Sprite& f) { return f.get_frame() == 76; }), 1) << "the floor burst";
    EXPECT_EQ(count_if(m.effects, [](const Sprite& f) { return value(f, kEffectsMoveSpeed) == 200; }), 1)
        << "the blue puff";
    for (const Sprite* f : m.effects) {
        if (value(*f, kEffectsMoveSpeed) != 200) continue;
        EXPECT_EQ(f->get_x(), e.get_x());
        EXPECT_EQ(f->get_y(), e.get_y());
        EXPECT_EQ(f->layer, &frames.layer(kLayerSprites));
        EXPECT_EQ(value(*f, kEffectsMoveDir), -90);
        EXPECT_EQ(value(*f, kEffectsAnimDestroy), 1);
    }
    EXPECT_EQ(count_if(m.objects, [](const Sprite& o) { return value(o, kObject162Kind) == kKindFloatingPickup; }), 1);
    for (const Sprite* o : m.objects) {
        if (value(*o, kObject162Kind) != kKindFloatingPickup) continue;
        EXPECT_EQ((std::vector<int>{o->get_x(), o->get_y()}), (std::vector<int>{e.get_x(), e.get_y()}))
            << "the heart where the object burst";
        EXPECT_EQ(o->layer, &frames.layer(kLayerCollisions));
    }
    p.insert(kPolroChoice, 0);
    for (const auto& [choice, speed] : {std::pair{-1.0, 150.0}, std::pair{1.0, 200.0}, std::pair{0.0, 0.0}}) {
        p.set(kPolroChoice, choice);
        thrown_object(1600, kFloor);
        blow(1600, kFloor, kHitEnemies, 0);
        const Made made = tick_made();
        const Sprite* burst = nullptr;
        std::vector<const Sprite*> shocks;
        for (const Sprite* f : made.effects) {
            if (f->get_frame() == 76) burst = f;
            if (value(*f, kEffectsType) == 67) shocks.push_back(f);
        }
        ASSERT_NE(burst, nullptr) << choice;
        EXPECT_EQ(burst->layer, &frames.layer(kLayerSprites));
        EXPECT_EQ(value(*burst, kEffectsResize), -600) << "shrinking";
        ASSERT_EQ(shocks.empty(), speed == 0) << choice;
        if (speed == 0) continue;
        const Sprite& shock = *shocks[0];
        EXPECT_EQ(shock.get_x(), burst->get_x());
        EXPECT_EQ(shock.get_y(), burst->get_y());
        EXPECT_EQ(shock.layer, &frames.layer(kLayerSprites));
        EXPECT_EQ(shock.get_scaled_width(), 0);
        EXPECT_EQ(shock.get_scaled_height(), 0);
        EXPECT_EQ(value(shock, kEffectsVariable), speed);
        EXPECT_EQ(value(shock, kEffectsVariable6), 1);
    }
    // The roll is random(health) below 100 health, a heart on 10 or less
    // and only up to difficulty 1: at 12 health the top of the roll, 11,
    // drops none.
    struct Roll {
        double health;
        int draw;  // what the roll's seed draws from random(health)
        double difficulty;
        bool heart;
    };
    const Roll rolls[] = {
        {12, 11, 0, false}, {12, 10, 0, true}, {99, 0, 0, true},
        {100, 0, 0, false}, {5, 0, 1, true},  {5, 0, 2, false},
    };
    p.set(kPolroChoice, 0);
    for (const Roll& r : rolls) {
        SCOPED_TRACE(testing::Message() << r.health << " " << r.draw << " " << r.difficulty);
        set_value(reference_object(frames), kReferenceHealth, r.health);
        set_global(frames, kGlobalDifficulty, r.difficulty);
        set_global(frames, kGlobalScratch11, -1);
        // The last row's object and blow gone: one object rolls, once.
        each_instance(frames, kRandomsList, [](Sprite& b) { b.destroy(); });
        frames.process_destroy_queue();
        thrown_object(1600, kFloor);
        blow(1600, kFloor, kHitEnemies, 0);
        random_seed = level_frame::seed_for({{static_cast<int>(r.health), r.draw}});
        const Made made = tick_made();
        EXPECT_EQ(global(frames, kGlobalScratch11), r.health < 100 ? r.draw : -1);
        const auto heart = [](const Sprite& o) { return value(o, kObject162Kind) == kKindFloatingPickup; };
        EXPECT_EQ(count_if(made.objects, heart), r.heart ? 1 : 0);
    }
}

// A thrown object hits a player whose middle is within 30 of it for 10.
TEST_F(HazardTest, AThrownObjectHitsAPlayerWithinThirtyOfItsMiddleForTen) {
    for (const auto& [off, hits] : {std::pair{30, 1}, std::pair{31, 0}, std::pair{-30, 1}}) {
        Sprite& e = thrown_object(1600, 300);
        Sprite& player = player_controller(frames);
        player.set_position(1600 + off, 300 + player.get_scaled_height() * 0.5);
        const Made m = tick_made();
        EXPECT_EQ(count_if(m.randoms,
                           [](const Sprite& r) {
                               return value(r, kRandomsValue2) == 10 && value(r, kRandomsValue3) == kHitPlayer;
                           }),
                  hits)
            << off;
        e.destroy();
        frames.process_destroy_queue();
    }
}

// A wrench bursts a thrown object in the air. The blow knocks it out, which
// explodes it as if at the floor in the same tick, so sound 93 at 0.7 is
// heard twice: the explosion's and the burst's.
TEST_F(HazardTest, AWrenchBurstsAThrownObjectInTheAir) {
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    level_frame::TestSoundBank bank;
    bank.add_sound(93);
    set_global(frames, kGlobalPanDivisor, 1);  // both bursts from the object
    Sprite& e = thrown_object(1600, 300);
    blow(1600, 300, kHitEnemies, kWrenchSpin);
    const Made m = tick_made();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (std::vector<Heard>{{93, 0.7, 0}, {93, 0.7, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 1600)));
    EXPECT_TRUE(is_destroyed(e));
    EXPECT_EQ(count_if(m.effects, [](const Sprite& f) { return f.get_frame() == 76; }), 1);
}

// A thrown object in flight sparks on the back layer within 16 of its
// point, every 7 ticks; here the spark's draws at their tops.
TEST_F(HazardTest, AThrownObjectSparksAroundItsPoint) {
    const auto spark = [](const Sprite& f) { return f.get_frame() == 23; };
    thrown_object(1600, 300);
    random_seed = level_frame::seed_for({{33, 32}, {33, 32}});
    const Made m = tick_made();
    ASSERT_EQ(count_if(m.effects, spark), 1);
    const Sprite& s = *m.effects[0];
    EXPECT_EQ(s.get_x(), 1600 + 16);
    EXPECT_EQ(s.get_y(), 300 + 16);
    EXPECT_EQ(s.layer, &frames.layer(kLayerBack));
    EXPECT_EQ(s.get_scaled_width(), 32);
    EXPECT_EQ(value(s, kEffectsResize), -150);
    int sparks = 0;
    for (int t = 0; t < 14; ++t) sparks += count_if(tick_made().effects, spark);
    EXPECT_EQ(sparks, 2) << "one every 7 ticks";
}

// An image of no width has no proportions: the object keeps its height.
TEST_F(HazardTest, AThrownObjectOfNoWidthKeepsItsHeight) {
    Image* flat = get_image_record(10300);
    flat->width = 0;
    flat->height = 32;
    Sprite& e = thrown_object(1600, 300);
    e.image = flat;
    const float height = e.get_scaled_height();
    step();
    EXPECT_EQ(e.get_scaled_height(), height);
}

// The thrown objects pulse: they shrink, and at their image's width jump
// back to twice it, keeping their proportions.
TEST_F(HazardTest, AThrownObjectPulses) {
    Sprite& e = thrown_object(1600, 300);
    const float w0 = static_cast<float>(e.get_image_width());
    e.set_width(w0 * 1.5f);
    step();
    EXPECT_NEAR(e.get_scaled_width(), w0 * 1.5f - 200.0f / 60, 0.01);
    EXPECT_NEAR(e.get_scaled_height() / e.get_image_height(), e.get_scaled_width() / w0, 0.01);
    e.set_width(w0 + 1);
    step();
    EXPECT_EQ(e.get_scaled_width(), w0 * 2);
}

// The charged boss glows: its effect on with the swinging factor, off
// without the charge.
TEST_F(AttackTest, TheChargeGlows) {
    sprite->flags |= FrameObject::kEffectOff;
    w.insert(kCockBlue, 70);
    step();
    EXPECT_EQ(sprite->flags & FrameObject::kEffectOff, 0u);
    EXPECT_EQ(w.number(kCockBlue), 90);
    ASSERT_NE(sprite->effect_params, nullptr);
    EXPECT_DOUBLE_EQ(sprite->effect_params->get(111), 2) << "at 90 degrees";
    w.set(kCockBlue, 350);
    step();
    EXPECT_EQ(w.number(kCockBlue), 10) << "kept under a turn";
    // Each tick's first draws, a particle's rise and spread, at their tops.
    const std::uint32_t seed = level_frame::seed_for({{320, 319}, {224, 223}});
    int particles = 0;
    for (int t = 0; t < 30; ++t) {
        random_seed = seed;
        for (const Sprite* e : tick_made().effects) {
            if (value(*e, kEffectsType) != kSpeckEffect) continue;
            ++particles;
            EXPECT_EQ(e->get_x(), sprite->get_x() - 112 + 223);
            EXPECT_EQ(e->get_y(), sprite->get_y() - 319);
            EXPECT_EQ(e->layer, &frames.layer(kLayerSprites));
        }
    }
    EXPECT_GE(particles, 2) << "one every 0.2 s";
    EXPECT_LE(particles, 3);
    w.remove(kCockBlue);
    step();
    EXPECT_NE(sprite->flags & FrameObject::kEffectOff, 0u);
}

// While "Spin" shows, whatever attack runs: a streak every 0.07 s drawn in
// from 480 pixels at the action point (twice as wide, shrinking, aimed at
// it), a glow ring there every 0.2 s, and a bolt 48 pixels out every 0.2 s,
// each with sound 17 but the bolt.
TEST_F(AttackTest, TheSpinDrawsStreaksRingsAndBolts) {
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    level_frame::TestSoundBank bank;
    bank.add_sound(17);
    // The draws in their order: the streak's pitch, angle and speed; the
    // ring's pitch and its unused angle; the bolt's angle. The first seed
    // takes the pitches and the speed to the tops of their ranges, the
    // second the streak's and the bolt's angles, where a range one short
    // would draw another number.
    const std::uint32_t seeds[] = {
        level_frame::seed_for({{401, 400}, {2, 1}, {200, 199}, {2, 1}}),
        level_frame::seed_for({{401, level_frame::kAnyDraw},
                               {360, 359},
                               {200, level_frame::kAnyDraw},
                               {401, level_frame::kAnyDraw},
                               {360, level_frame::kAnyDraw},
                               {360, 359}}),
    };
    // The width of an effect as made.
    Sprite& plain = place(kEffectsList);
    plain.force_frame(16);
    const float made_width = plain.get_scaled_width();
    pose("Spin", 1);
    const auto is_streak = [](const Sprite& e) { return e.get_frame() == 16; };
    const auto is_ring = [](const Sprite& e) { return e.get_frame() == 7; };
    const auto is_bolt = [](const Sprite& e) { return e.is_animation("His Bolt"); };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const std::vector<int> drawn =
            level_frame::replayed_draws(seeds[pass], std::vector<int>{401, 360, 200, 401, 360, 360}, {});
        const int streak_pitch = drawn[0];
        const int a = drawn[1];
        const int speed = drawn[2];
        const int ring_pitch = drawn[3];
        const int bolt_a = drawn[5];
        level_frame::TestSoundBank::reset_channels();
        frames.frame_time = 10 * (pass + 1);
        const Made m = tick_made();
        const double px = sprite->get_image_point_x(0);
        const double py = sprite->get_image_point_y(0);
        const auto distance = [&](const Sprite& e) { return std::hypot(e.get_x() - px, e.get_y() - py); };
        ASSERT_EQ(m.effects.size(), 3u);
        ASSERT_EQ(count_if(m.effects, is_streak), 1);
        ASSERT_EQ(count_if(m.effects, is_ring), 1);
        ASSERT_EQ(count_if(m.effects, is_bolt), 1);
        for (const Sprite* e : m.effects) {
            if (is_streak(*e)) {
                EXPECT_EQ(e->layer, &frames.layer(kLayerFront));
                EXPECT_EQ(e->get_scaled_width(), 2 * made_width) << "twice as wide as made";
                EXPECT_EQ(value(*e, kEffectsResize), -600);
                EXPECT_EQ(value(*e, kEffectsMoveSpeed), 1200 + speed);
                EXPECT_EQ(value(*e, kEffectsMoveDir), a - 180) << "aimed at the action point";
                EXPECT_NEAR(e->get_angle(), a, 1e-3);
                EXPECT_EQ(e->get_x(), std::trunc(px + cos_degrees(a) * 480));
                EXPECT_EQ(e->get_y(), std::trunc(py + sin_degrees(a) * 480));
            }
            if (is_ring(*e)) {
                EXPECT_EQ(e->get_x(), px);
                EXPECT_EQ(e->get_y(), py);
                EXPECT_EQ(e->get_scaled_width(), 180);
                EXPECT_EQ(e->get_scaled_height(), 180);
                EXPECT_EQ(value(*e, kEffectsResize), 500);
                EXPECT_EQ(value(*e, kEffectsOpacity), 110);
                EXPECT_EQ(value(*e, kEffectsSubOpacity), 700);
            }
            if (is_bolt(*e)) {
                EXPECT_NEAR(distance(*e), 48, 1.5);
                EXPECT_EQ(e->get_x(), std::trunc(px + cos_degrees(bolt_a) * 48));
                EXPECT_EQ(e->get_y(), std::trunc(py + sin_degrees(bolt_a) * 48));
                EXPECT_FLOAT_EQ(e->get_scaled_width(), object_type(kEffectsList).width) << "at its own size";
                EXPECT_FLOAT_EQ(e->get_scaled_height(), object_type(kEffectsList).height);
                EXPECT_NEAR(e->get_angle(), bolt_a, 1e-3) << "turned to its drawn angle";
                EXPECT_EQ(e->layer, &frames.layer(kLayerFront));
            }
        }
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (std::vector<Heard>{{17, static_cast<float>(700 + streak_pitch) / 1000.0f, -2},
                                      {17, static_cast<float>(700 + ring_pitch) / 1000.0f, -2}}));
    }

    // The next streak on the fifth tick (0.083 s), alone.
    for (int t = 1; t <= 5; ++t) {
        const Made later = tick_made();
        EXPECT_EQ(later.effects.size(), t == 5 ? 1u : 0u) << t;
        if (t == 5) {
            EXPECT_EQ(count_if(later.effects, is_streak), 1);
        }
    }
}

// The spin charges the boss once: a flash over the view (from its top-left
// corner, the reference object) and a glow ring 112 pixels from the action
// point at a drawn angle (here the top of its draw, 359) the first time,
// none while the charge lasts.
TEST_F(AttackTest, TheSpinChargesOnce) {
    const auto flash = [](const Sprite& e) { return value(e, kEffectsType) == 16; };
    const auto charge_ring = [](const Sprite& e) { return e.get_frame() == 7 && value(e, kEffectsResize) == 800; };
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    level_frame::TestSoundBank bank;
    for (int sample : {30, 83}) bank.add_sound(sample);
    reference_object(frames).set_position(320, 140);
    for (int spin = 0; spin < 2; ++spin) {
        attack(2, 0, 249);
        pose("Spin", 1);
        level_frame::TestSoundBank::reset_channels();
        random_seed = level_frame::seed_for({{360, 359}});
        const Made m = tick_made();
        EXPECT_TRUE(w.has(kCockBlue));
        EXPECT_EQ(count_if(m.effects, flash), spin == 0 ? 1 : 0) << spin;
        EXPECT_EQ(count_if(m.effects, charge_ring), spin == 0 ? 1 : 0) << spin;
        for (const Sprite* e : m.effects) {
            if (!charge_ring(*e)) continue;
            EXPECT_EQ(e->get_x(), std::trunc(sprite->get_image_point_x(0) + cos_degrees(359) * 112));
            EXPECT_EQ(e->get_y(), std::trunc(sprite->get_image_point_y(0) + sin_degrees(359) * 112));
            EXPECT_EQ(e->layer, &frames.layer(kLayerFront));
            EXPECT_EQ(value(*e, kEffectsOpacity), 150);
            EXPECT_EQ(value(*e, kEffectsSubOpacity), 350);
        }
        for (const Sprite* e : m.effects) {
            if (!flash(*e)) continue;
            EXPECT_EQ(e->get_x(), 320);
            EXPECT_EQ(e->get_y(), 140);
            EXPECT_EQ(e->layer, &frames.layer(kLayerCollisions));
            // Half the view's light, fading by 60, over all of it.
            level_frame::expect_view_flash(*e, 50, 60);
            EXPECT_EQ(e->blend_color.a, 127) << "opacity 50";
        }
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (spin == 0 ? std::vector<Heard>{{83, 0.8, -3}, {30, 1.75, -5}} : std::vector<Heard>{}))
            << spin;
    }
}

// With no N_Cockrobin to stand behind, rocks keep their order.
TEST_F(HazardTest, RocksWithNoBossKeepTheirOrder) {
    Sprite& first = place(kObject162List, 300, 300);
    Sprite& second = place(kObject162List, 320, 300);
    set_value(first, kObject162Kind, kKindBoulder);
    set_value(second, kObject162Kind, kKindBoulder);
    sprite->destroy();
    frames.process_destroy_queue();
    const int before = first.get_index_in_layer();
    step();
    EXPECT_EQ(first.get_index_in_layer(), before);
    EXPECT_LT(first.get_index_in_layer(), second.get_index_in_layer());
}

}  // namespace saturn_attacks_test

namespace final_companion_test {

// The companion's group beside the Saturn fight: her actor 40 at
// (`actor_x`, 600), her sprite standing on her.
class CompanionTest : public saturn_attacks_test::AttackTest {
protected:
    CompanionTest() {
        set_flag(frames, LevelFlag::kFinalCompanion, true);
        set_global(frames, kGlobalPanDivisor, 1);  // her sounds come from her sprite
    }
    std::vector<double> panned_at_her() { return {sound_pan(frames, mina->get_x())}; }
    Sprite* join(double actor_x) {
        Sprite& actor = place(kDemoList, static_cast<int>(actor_x), 600);
        set_value(actor, kDemoId, kFinalCompanionActor);
        mina = &place(kMinaList, static_cast<int>(actor_x), 600);
        step();
        return companion();
    }
    Sprite* companion() {
        return first_instance_where(frames, kNpcList, [](const Sprite& n) { return value(n, kNpcType) == kFinalCompanionNpc; });
    }
    // She stands at x on the floor, on the ground.
    void put(Sprite& her, double x) {
        her.set_position(x, kFloor);
        set_value(her, kNpcX, x);
        set_value(her, kNpcAir, 0);
        mina->set_position(x, kFloor);
    }
    Sprite* mina = nullptr;
};

TEST_F(CompanionTest, NoneWithoutHerActorAndNoSecondSetUp) {
    step();
    EXPECT_TRUE(w.has(kMinaSetUp));
    EXPECT_EQ(companion(), nullptr);
    set_value(place(kDemoList, 900, 600), kDemoId, kFinalCompanionActor);
    step();
    EXPECT_EQ(companion(), nullptr);
}

struct BandCase {
    double distance;
    double moving;
    double direction;
};

// Holding her range to the boss (at x 1000): she walks in beyond 288,
// stands from 288 down to 229, and backs off at 228 or nearer.
TEST_F(CompanionTest, SheHoldsHerRangeToTheBoss) {
    Sprite* her = join(700);
    ASSERT_NE(her, nullptr);
    EXPECT_EQ((std::vector<int>{her->get_x(), her->get_y()}), (std::vector<int>{700, 600})) << "joined at her actor";
    EXPECT_EQ(her->layer->index, kLayerCollisions);
    for (const BandCase& c : {BandCase{289, 1, 1}, BandCase{288, 0, 1}, BandCase{229, 0, 1}, BandCase{228, 1, -1}}) {
        put(*her, 1000 - c.distance);
        step();
        EXPECT_EQ(value(*her, kNpcMoving), c.moving) << c.distance;
        EXPECT_EQ(value(*her, kNpcDirection), c.direction) << c.distance;
    }
}

struct BlowCase {
    double target;
    bool knocks_down;
};

// What would hurt the player knocks her down, even mid-shot; what hurts
// only enemies passes through her.
TEST_F(CompanionTest, APlayerHurtingBoxKnocksHerDownMidShot) {
    Sprite* her = join(700);
    ASSERT_NE(her, nullptr);
    for (const BlowCase& c : {BlowCase{kHitEnemies, false}, BlowCase{kHitPlayer, true}}) {
        put(*her, 700);
        w.set(kMinaBehave, 2);
        w.set(kMinaBehaveClock, 100);
        Sprite& box = hit_player_at(frames, 700, kFloor - 48, 10);
        box.set_width(200);
        box.set_height(200);
        set_value(box, kRandomsValue3, c.target);
        frames.commit_new_instances();
        step();
        EXPECT_EQ(w.number(kMinaBehave), c.knocks_down ? 1 : 2) << c.target;
        box.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(CompanionTest, LeavingTheGroundDropsTheShot) {
    Sprite* her = join(700);
    ASSERT_NE(her, nullptr);
    w.set(kMinaBehave, 2);
    w.set(kMinaBehaveClock, 100);
    set_value(*her, kNpcAir, 1);
    step();
    EXPECT_EQ(w.number(kMinaBehave), 0);
    EXPECT_EQ(w.number(kMinaBehaveClock), 0);
}

// The arena's edges and floor hold her, her values with her.
TEST_F(CompanionTest, TheArenaHoldsHer) {
    Sprite* her = join(700);
    ASSERT_NE(her, nullptr);
    struct Case {
        double x;
        double y;
        double held_x;
        double held_y;
    };
    for (const Case& c : {Case{2100, 700, 2000, 600}, Case{500, 500, 672, 500}}) {
        her->set_position(c.x, c.y);
        set_value(*her, kNpcAir, 1);
        step();
        EXPECT_EQ(her->exact_x, c.held_x);
        EXPECT_EQ(her->exact_y, c.held_y);
        EXPECT_EQ(value(*her, kNpcX), c.held_x);
        if (c.y != c.held_y) {
            EXPECT_EQ(value(*her, kNpcY), c.held_y);
        }
    }
}

// A shot: aimed, fired at 30 (the bullet 74 pixels out from her chest
// along her facing, the muzzle flash at it), the shell ejected at "Shotgun
// Fire" frame 8, done at 735.
TEST_F(CompanionTest, AShotAimsFiresEjectsAndEnds) {
    Sprite* her = join(700);
    ASSERT_NE(her, nullptr);
    put(*her, 700);
    w.set(kMinaShotClock, 199);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {52, 76});
    random_seed = level_frame::seed_for({{75, 74}});
    step();
    EXPECT_EQ(w.number(kMinaBehave), 2) << "decided and started in one tick";
    EXPECT_EQ(w.number(kMinaBehaveClock), 2);
    EXPECT_EQ(w.number(kMinaShotClock), -49) << "the next shot's wait at the top of its draw";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{76, 1.8, -3}})) << "the aim";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), panned_at_her());
    EXPECT_TRUE(mina->is_animation("Aim"));
    EXPECT_EQ(value(*her, kNpcDirection), 1) << "facing the boss";
    Made fired;
    level_frame::TestSoundBank::reset_channels();
    while (w.number(kMinaBehaveClock) < 500) fired = tick_made();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{52, 1.2, -6.5}})) << "the shot";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), panned_at_her());
    ASSERT_EQ(fired.effects.size(), 1u);
    const Sprite& bullet = *fired.effects[0];
    EXPECT_EQ(value(bullet, kEffectsType), kShotgunShotEffect);
    EXPECT_EQ(value(bullet, kEffectsMoveDir), 0);
    EXPECT_EQ(value(bullet, kEffectsX), 700 + 74);
    EXPECT_EQ(value(bullet, kEffectsY), kFloor - 48);
    // Made off the level among the sprites until its X and Y place it.
    EXPECT_EQ((std::vector<int>{bullet.get_x(), bullet.get_y()}), (std::vector<int>{-200, -200}));
    EXPECT_EQ(bullet.layer->index, kLayerSprites);
    ASSERT_EQ(fired.randoms.size(), 1u);
    EXPECT_EQ(value(*fired.randoms[0], kRandomsValue2), kBlastFanEmitter);
    EXPECT_EQ(fired.randoms[0]->get_x(), 774);
    EXPECT_EQ(fired.randoms[0]->get_y(), kFloor - 48);
    EXPECT_EQ(fired.randoms[0]->layer->index, kLayerCollisions) << "the layer of its blast";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_TRUE(mina->is_animation("Shotgun Fire"));
    mina->force_frame(8);
    level_frame::TestSoundBank::reset_channels();
    const double shell_x = mina->get_image_point_x(0);
    const double shell_y = mina->get_image_point_y(0);
    const std::vector<Sprite*> shells = tick_made().effects;
    ASSERT_EQ(shells.size(), 1u) << "the shell";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{76, 1, -2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), panned_at_her());
    const Sprite& shell = *shells[0];
    EXPECT_EQ(shell.exact_x, shell_x);
    EXPECT_EQ(shell.exact_y, shell_y);
    EXPECT_EQ(shell.layer->index, kLayerSprites);
    EXPECT_EQ(shell.get_frame(), 98);
    EXPECT_EQ(value(shell, kEffectsOpacity), 300);
    EXPECT_EQ(value(shell, kEffectsSubOpacity), 800);
    EXPECT_EQ(value(shell, kEffectsAngle), -1000) << "spun against her facing";
    EXPECT_EQ(value(shell, kEffectsMoveSpeed), -3000);
    EXPECT_EQ(value(shell, kEffectsGravity), -750);
    EXPECT_EQ(value(shell, kEffectsMoveDir), -200);
    EXPECT_EQ(w.number(kMinaBehaveClock), 700);
    int t = 0;
    while (w.number(kMinaBehave) == 2 && t++ < 100) step();
    EXPECT_EQ(t, 35);
    EXPECT_EQ(w.number(kMinaBehaveClock), 0);
}

// Knocked down she flies back until she lands, lies looping frames 8 and
// 9, gets up at 150 and carries on at 540.
TEST_F(CompanionTest, AKnockDownRunsItsCourse) {
    Sprite* her = join(900);
    ASSERT_NE(her, nullptr);
    put(*her, 900);
    set_value(*her, kNpcDirection, 1);
    w.set(kMinaBehave, 1);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {13, 25});
    // Three sparks' directions, then the first puff's direction and speed;
    // the last spark's and the puff's at their tops (a seed past the
    // search's reach, replayed to show its draws).
    constexpr int kKnockDraws[] = {360, 360, 360, 360, 151};
    level_frame::replayed_draws(4772424, kKnockDraws, {{360, 219}, {360, 171}, {360, 359}, {360, 359}, {151, 150}});
    const Made knocked = tick_made();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{25, 0.6, -3}})) << "the blow";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), panned_at_her());
    EXPECT_EQ(value(*her, kNpcAir), -1);
    EXPECT_EQ(value(*her, kNpcSpeed2), -550);
    EXPECT_EQ(value(*her, kNpcY), kFloor - 16);
    EXPECT_TRUE(mina->is_animation("Hurt"));
    // Three red sparks, then three red puffs, from her sprite's chest (48
    // above its feet), where she stood when struck; the sparks are made off
    // the level, at (-200, 0), until their own "X" and "Y" place them.
    ASSERT_EQ(knocked.effects.size(), 6u);
    const double chest_y = kFloor - 48;
    const double spark_directions[] = {219, 171, 359};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Sprite& spark = *knocked.effects[i];
        EXPECT_EQ(spark.layer->index, kLayerBack);
        EXPECT_EQ((std::vector<int>{spark.get_x(), spark.get_y()}), (std::vector<int>{-200, 0}));
        EXPECT_EQ(value(spark, kEffectsType), 1);
        EXPECT_EQ(value(spark, kEffectsX), 900);
        EXPECT_EQ(value(spark, kEffectsY), chest_y);
        EXPECT_EQ(value(spark, kEffectsMoveDir), spark_directions[i]);
        EXPECT_EQ(spark.blend_color.r, 255);
        EXPECT_EQ(spark.blend_color.g, 0);
    }
    for (std::size_t i = 3; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Sprite& puff = *knocked.effects[i];
        EXPECT_EQ(puff.layer->index, kLayerBack);
        EXPECT_EQ(puff.exact_x, 900);
        EXPECT_EQ(puff.exact_y, chest_y);
    }
    EXPECT_EQ(value(*knocked.effects[3], kEffectsMoveDir), 359);
    EXPECT_EQ(value(*knocked.effects[3], kEffectsMoveSpeed), 350);
    level_frame::TestSoundBank::reset_channels();
    step();
    EXPECT_EQ(value(*her, kNpcSpeed), -300) << "flying back";
    set_value(*her, kNpcAir, 0);
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{13, 0.8, -3}})) << "the landing";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), panned_at_her());
    EXPECT_EQ(w.number(kMinaBehaveClock), 3);
    EXPECT_EQ(value(*her, kNpcSpeed), 0);
    EXPECT_TRUE(mina->is_animation("Devastated"));
    EXPECT_EQ(mina->get_frame(), 5);
    mina->force_frame(10);
    step();
    EXPECT_EQ(mina->get_frame(), 8) << "still lying";
    while (w.number(kMinaBehaveClock) < 150) step();
    EXPECT_EQ(w.number(kMinaBehaveClock), 500);
    EXPECT_EQ(mina->get_frame(), 10);
    int t = 0;
    while (w.number(kMinaBehave) == 1 && t++ < 100) step();
    EXPECT_EQ(t, 40);
}

// Her bullets mark a hit on the boss's body only; her actor stands on
// her, rounded, facing her way.
TEST_F(CompanionTest, BulletsMarkTheBossAndTheActorFollowsHer) {
    Sprite* her = join(700);
    ASSERT_NE(her, nullptr);
    her->set_position(800.6, 580.4);
    set_value(*her, kNpcAir, 1);
    set_value(*her, kNpcDirection, -1);
    Sprite& on_boss = place(kEffectsList, 1010, 610);
    Sprite& on_her = place(kEffectsList, her->get_x(), her->get_y());
    for (Sprite* b : {&on_boss, &on_her}) set_value(*b, kEffectsType, kShotgunShotEffect);
    ASSERT_TRUE(on_her.overlaps(*her));
    ASSERT_TRUE(on_boss.overlaps(*body));
    step();
    EXPECT_EQ(value(on_boss, kEffectsVariable6), 1);
    EXPECT_EQ(value(on_her, kEffectsVariable6), 0);
    const Sprite* actor = first_instance_where(frames, kDemoList, [](const Sprite& a) { return true; });
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->exact_x, 801);
    EXPECT_EQ(actor->exact_y, 580);
    EXPECT_EQ(value(*actor, kDemoDirection), -1);
}

}  // namespace final_companion_test
