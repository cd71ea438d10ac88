#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/shared_routines.h"
#include "tests/game/events/final_area/final_area_fixture.h"
#include "tests/game/events/final_area/hand_attack_fixture.h"

namespace starworm_hand_attacks_test {

using final_area_fixture::expect_floor_debris;
using starworm_fixture::HandAttackTest;
using starworm_fixture::kCentre;
using starworm_fixture::kCentreY;
using starworm_fixture::kFloor;

struct SideCase {
    double hand;
    int draw;
    double side;
};

// The acting side is drawn, r(2) * 2 - 1; a wrecked right hand never acts,
// whatever was drawn.
TEST_F(HandAttackTest, TheLeftHandActsOnceTheRightIsWrecked) {
    for (double animation : {1.0, 5.0}) {
        for (const SideCase& c : {SideCase{0, 1, 1}, SideCase{0, 0, -1}, SideCase{100, 1, -1}, SideCase{100, 0, -1}}) {
            w.set(kBattleHand, c.hand);
            random_seed = level_frame::seed_for({{2, c.draw}});
            start(animation, 0, 0);
            animate();
            EXPECT_EQ(w.number(kBattleAnimVar1), c.side) << animation << " " << c.hand << " " << c.draw;
            w.set(kBattleAnimAdd, 0);
        }
    }
    start(1, 0, 0);
    w.set(kBattleHand, 100);
    animate();
    EXPECT_EQ(value(*left, kRigGoalX), kCentre - 640) << "pulled out to its side";
    EXPECT_EQ(value(*left, kRigAfterimageTimer), 20);
    EXPECT_EQ(value(*right, kRigGoalX), kCentre + 150);
    EXPECT_EQ(value(*right, kRigGoalY), kCentreY + 200);
    EXPECT_EQ(value(*left, kRigParentPart), 0);
}

// The scrape restarts on channel 1 whenever it has stopped, and is silent
// while the effects are off; it is heard from the acting hand (its offset
// from the view's middle, 544 here, over 22).
TEST_F(HandAttackTest, TheScrapePlaysOnTheLoopChannelWhileEffectsAreOn) {
    sounds.add_sound(88);
    start(1, 1, 500);
    animate();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(88), kLoopChannel);
    EXPECT_EQ(level_frame::TestSoundBank::heard(88), (level_frame::TestSoundBank::Heard{88, 1, -2}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{(static_cast<float>(right->get_x()) - 544.0f) / 22.0f}));
    level_frame::TestSoundBank::reset_channels();
    animate();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(88), kLoopChannel) << "started again";
    level_frame::TestSoundBank::reset_channels();
    w.set(kBaseFxVolume, 0);
    animate();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(88), -1);
}

// In phase 2 the sweep lasts 20 ticks instead of 30 (31 where the sum of
// thirty steps of 1/30 falls short of 1).
TEST_F(HandAttackTest, PhaseTwoShortensTheSweep) {
    std::vector<int> lengths;
    for (double phase : {0.0, 2.0}) {
        w.set(kBattlePhase, phase);
        start(1, 1, 500);
        w.set(kBattleAnimLerp, 0);
        int n = 0;
        while (w.number(kBattleAnimAdd) == 500 && n < 100) {
            animate();
            ++n;
        }
        lengths.push_back(n);
        EXPECT_EQ(value(*right, kRigGoalX), kCentre - 540) << "across to the other side";
    }
    EXPECT_TRUE(lengths[0] == 30 || lengths[0] == 31) << lengths[0];
    EXPECT_EQ(lengths[1], 20);
}

struct ReachCase {
    double clock;
    int dx;
    double polro;
    int hits;
    double damage;
};

// From clock 400 a new hit box every tick the player is in reach of the
// acting hand; its damage by the choice about Polro.
TEST_F(HandAttackTest, TheSweptHandHurtsThePlayerInReach) {
    Sprite& player = player_controller(frames);
    for (const ReachCase& c : {ReachCase{401, 0, 0, 1, 10}, ReachCase{401, 0, 1, 1, 15}, ReachCase{401, 200, 0, 0, 10},
                               ReachCase{50, 0, 0, 0, 10}}) {
        p.insert(kPolroChoice, c.polro);
        p.set(kPolroChoice, c.polro);
        start(1, 1, c.clock);
        const double middle_x = (right->get_box_edge(0) + right->get_box_edge(2)) / 2.0;
        const double middle_y = (right->get_box_edge(1) + right->get_box_edge(3)) / 2.0;
        player.set_position(middle_x + c.dx, middle_y - player.get_scaled_height() * 0.5);
        EXPECT_EQ(player_hits(animate(kRandomsList), c.damage), c.hits) << c.clock << " " << c.dx << " " << c.polro;
    }
}

// A walker alive at the slam's first tick hands over to the sweep, whose
// first tick runs in that same tick.
TEST_F(HandAttackTest, AWalkerAliveAtTheSlamsStartHandsOverToTheSweep) {
    npc_of(kFinaleEnemyFirst);
    start(5, 0, 0);
    const std::vector<Sprite*> made_now = animate(kNpcList);
    EXPECT_EQ(w.number(kBattleAnim), 1);
    EXPECT_EQ(w.number(kBattleAnimAdd), 2) << "the sweep's first tick, two units";
    EXPECT_EQ(w.number(kBattleBodyX), kCentre + 160 * w.number(kBattleAnimVar1));
    ASSERT_EQ(made_now.size(), 1u) << "the slam's block, made before the hand-over";
    EXPECT_EQ(value(*made_now[0], kNpcType), kFinaleEnemySecond);
}

// The strike: one walker at the floor under the acting hand, the block
// gone; the slam then waits for the walker, at most to 1050.
TEST_F(HandAttackTest, TheStrikeReleasesAWalkerAndTheSlamEndsWhenItIsGone) {
    p.insert(kPolroChoice, 1);
    Sprite& block = npc_of(kFinaleEnemySecond);
    start(5, 1, 99.5);
    const std::vector<Sprite*> made_now = animate(kNpcList);
    EXPECT_EQ(w.number(kBattleAnimAdd), 530);
    ASSERT_EQ(made_now.size(), 1u);
    const Sprite& walker = *made_now[0];
    EXPECT_EQ(value(walker, kNpcType), kFinaleEnemyFirst);
    EXPECT_EQ(walker.get_x(), right->get_x());
    EXPECT_EQ(walker.get_y(), kFloor);
    EXPECT_EQ(value(walker, kNpcMaxSpeed), 500);
    EXPECT_EQ(value(walker, kNpcMaxHealth), 200);
    EXPECT_TRUE(is_destroyed(block));
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 30);

    w.set(kBattleAnimAdd, 700);
    animate();
    EXPECT_EQ(w.number(kBattleAnim), 5) << "the walker lives";
    // At 1050 it ends all the same; the reset's clock of 0 then meets the
    // living walker, which hands over to the sweep in that tick.
    w.set(kBattleAnimAdd, 1049);
    animate();
    EXPECT_EQ(w.number(kBattleAnim), 1) << "at the latest at 1050";
    EXPECT_EQ(w.number(kBattleAnimAdd), 2);

    start(5, 1, 598.5);
    each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
    frames.process_destroy_queue();
    animate();
    EXPECT_EQ(w.number(kBattleAnim), 5) << "before 600 it does not look";
    animate();
    EXPECT_EQ(w.number(kBattleAnim), 0) << "no walker left after 600";
}

struct AimCase {
    double x;
    double y;
    double tilt;
};

// From 600 the head (at 1280, 700) watches the walker: its tilt is the
// direction to the walker's whole pixel less 90 degrees, held within 45
// either way; before 600 it does not look.
TEST_F(HandAttackTest, FromSixHundredTheHeadLeansTowardTheWalker) {
    Sprite& head = *parts_numbered(kBattlePartHead)[0];
    Sprite& walker = npc_of(kFinaleEnemyFirst);
    for (const AimCase& c : {AimCase{1280, kFloor, 0}, AimCase{1380, kFloor, -9.047572}, AimCase{1180, kFloor, 9.047572},
                             AimCase{1280 + 628, kFloor, -45}, AimCase{2560, kFloor, -45},
                             AimCase{0, kFloor, 45}, AimCase{1280, 600, -45}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        start(5, 1, 700);
        walker.set_position(c.x, c.y);
        set_value(head, kRigAngleOffsetL, 99);
        animate();
        EXPECT_NEAR(value(head, kRigAngleOffsetL), c.tilt, 1e-6);
        EXPECT_EQ(w.number(kBattleAnim), 5) << "the walker lives";
    }
    start(5, 1, 598);
    set_value(head, kRigAngleOffsetL, 99);
    animate();
    EXPECT_EQ(value(head, kRigAngleOffsetL), 99);
}

// The block under the rising hand follows it and sinks, to 4 pixels above
// the floor at most.
TEST_F(HandAttackTest, TheBlockFollowsTheRisingHandAndStopsAboveTheFloor) {
    Sprite& block = npc_of(kFinaleEnemySecond, 0, 1000);
    start(5, 1, 60);
    animate();
    EXPECT_EQ(block.get_x(), right->get_x());
    EXPECT_DOUBLE_EQ(block.exact_y, 1000 + 50.0 / 60);
    block.set_y(kFloor - 4.5);
    w.set(kBattlePhase, 2);
    animate();
    EXPECT_EQ(block.exact_y, kFloor - 4);
}

// Up to 110 the clock runs two units a tick and the acting hand shakes,
// r(30) - 15 (here at the top of the draw); at 110 it jumps to the descent
// at 400, from the first hand's height, the other hand drawn aside.
TEST_F(HandAttackTest, TheSweepShakesThenJumpsToTheDescent) {
    start(1, 1, 100);
    random_seed = level_frame::seed_for({{30, 29}});
    animate();
    EXPECT_EQ(w.number(kBattleAnimAdd), 102);
    EXPECT_EQ(value(*right, kRigExtraAngle), 14);
    EXPECT_EQ(value(*left, kRigExtraAngle), 0) << "only the acting hand shakes";

    right->set_y(1100);
    start(1, 1, 108);
    animate();
    EXPECT_EQ(w.number(kBattleAnimAdd), 400);
    EXPECT_EQ(w.number(kBattleAnimLerpY), 1100) << "the first hand part of the list";
    EXPECT_EQ(value(*left, kRigGoalX), kCentre - 250);
    EXPECT_EQ(value(*left, kRigGoalY), kCentreY + 50);
}

// The descent lowers the acting hand from its start to the floor at 8 a
// second; the landing makes the block, the floor's hit and the debris,
// and leaves the descent with a shake.
TEST_F(HandAttackTest, TheSweptHandComesDownAndLandsWithABlockAndDebris) {
    start(1, -1, 400);
    w.set(kBattleAnimLerpY, 1100);
    left->set_visible(false);
    animate();
    const double t = 8.0 / 60;
    EXPECT_DOUBLE_EQ(w.number(kBattleAnimLerp), t);
    EXPECT_DOUBLE_EQ(w.number(kBattleBodyY), kCentreY + 128 + 52 * t);
    EXPECT_DOUBLE_EQ(value(*left, kRigGoalY), 1100 + (kFloor - 1100) * t);
    EXPECT_DOUBLE_EQ(value(*left, kRigExtraAngle), 12 * t);
    EXPECT_EQ(value(*left, kRigEasingRate), 0);
    EXPECT_TRUE(left->is_visible());
    EXPECT_EQ(w.number(kBattleAnimAdd), 400) << "held until the landing";

    w.set(kBattleAnimLerp, 0.95);
    sounds.add_sound(29);
    level_frame::TestSoundBank::reset_channels();
    const std::size_t npcs = frames.list(kNpcList).instance_count();
    // The first piece of debris drawn r(100) from 100 left of the hand, at
    // the top of that draw (its gravity and way drawn before it).
    random_seed = level_frame::seed_for(level_frame::draws_after(2, {{100, 99}}));
    ++frames.loop_count;
    frames.frame_time += level_frame::kTick;
    run_starworm_body_animation(frames);
    const std::vector<Sprite*> blocks = made(kNpcList);
    const std::vector<Sprite*> randoms = made(kRandomsList);
    const std::vector<Sprite*> effects = made(kEffectsList);
    frames.commit_new_instances();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(value(*blocks[0], kNpcType), kFinaleEnemySecond);
    EXPECT_EQ(blocks[0]->get_x(), 1030 - 32);
    EXPECT_EQ(blocks[0]->get_y(), kFloor + 64);
    EXPECT_EQ(frames.list(kNpcList).instance_count(), npcs + 1);
    ASSERT_EQ(randoms.size(), 1u);
    EXPECT_EQ(randoms[0]->get_x(), 1030);
    EXPECT_EQ(randoms[0]->get_y(), kFloor);
    EXPECT_EQ(value(*randoms[0], kRandomsValue2), 3);
    int debris = 0;
    for (const Sprite* e : effects) {
        if (e->layer->name != "Back") continue;
        ++debris;
        EXPECT_EQ(e->get_y(), kFloor);
        EXPECT_TRUE(e->get_x() >= 1030 - 100 && e->get_x() < 1030) << e->get_x();
        if (debris == 1) {
            EXPECT_EQ(e->get_x(), 1030 - 100 + 99);
        }
    }
    EXPECT_EQ(debris, 7);
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (std::vector<level_frame::TestSoundBank::Heard>{{29, 0.75, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(1030.0f - 544.0f) / 22.0f})) << "from the hand";
    EXPECT_EQ(w.number(kBattleAnimLerp), 0);
    EXPECT_EQ(w.number(kBattleAnimAdd), 401);
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 25);
}

// At 430 the drag starts from where the acting hand is, the other hand
// sent across; while it drags the view shakes by 3, and sparks and debris
// come every 3 units. One seed takes the spark's angle, r(401) - 200, and
// its x, r(65) from 32 left of the hand, to their tops, another its depth,
// r(49) below the floor; the last two the debris' draws.
TEST_F(HandAttackTest, TheDragStartsFromTheHandAndThrowsSparksAlongTheFloor) {
    start(1, 1, 429.5);
    animate();
    EXPECT_EQ(w.number(kBattleAnimAdd), 500);
    EXPECT_EQ(w.number(kBattleAnimLerpX), 1530);
    EXPECT_EQ(value(*left, kRigEasingRate), 5);
    EXPECT_EQ(value(*left, kRigGoalX), kCentre - 640);

    // Drawn in this order: the spark's fall, its angle, its y, its x; the
    // debris' gravity, direction, x.
    const level_frame::Draws angle_and_x =
        level_frame::draws_after(1, {{401, 400}, {49, level_frame::kAnyDraw}, {65, 64}});
    const level_frame::Draws depth = level_frame::draws_after(2, {{49, 48}});
    const level_frame::Draws debris = level_frame::draws_after(4, {{800, 799}, {1000, 999}});
    const level_frame::Draws debris_x = level_frame::draws_after(6, {{65, 64}});
    const struct {
        double accumulated;
        const level_frame::Draws& draws;
    } cases[] = {{-1.5, angle_and_x}, {-0.5, angle_and_x}, {-0.5, depth}, {-0.5, debris}, {-0.5, debris_x}};
    for (const auto& c : cases) {
        const double accumulated = c.accumulated;
        w.set(kBattleAnimVar2, accumulated);
        w.set(kBattleAnimLerp, 0);
        const std::uint32_t seed = level_frame::seed_for(c.draws);
        random_seed = seed;
        random(50);
        const int angle = random(401) - 200;
        const int dy = random(49);
        const int dx = random(65);
        const int gravity = random(800);
        const int direction = random(1000);
        const int debris_dx = random(65);
        random_seed = seed;
        shake_camera(frames, 0, 0);
        const std::vector<Sprite*> effects = animate(kEffectsList);
        EXPECT_EQ(value(camera(frames), kScrollShake), 3);
        const bool due = accumulated + 1 >= 0;
        EXPECT_EQ(w.number(kBattleAnimVar2), due ? accumulated + 1 - 3 : accumulated + 1);
        ASSERT_EQ(effects.size(), due ? 2u : 0u) << accumulated;
        if (!due) continue;
        EXPECT_EQ(effects[0]->layer->name, "Sprites");
        EXPECT_TRUE(effects[0]->is_animation("Default2"));
        EXPECT_EQ(effects[0]->get_frame(), 107);
        EXPECT_FLOAT_EQ(effects[0]->get_scaled_width(), 0.5f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(effects[0]->get_scaled_height(), 0.5f * object_type(kEffectsList).height);
        EXPECT_EQ(effects[0]->get_x(), right->get_x() - 32 + dx);
        EXPECT_EQ(effects[0]->get_y(), kFloor + dy);
        EXPECT_EQ(value(*effects[0], kEffectsMoveDir), -90);
        EXPECT_EQ(value(*effects[0], kEffectsAngle), angle);
        EXPECT_EQ(value(*effects[0], kEffectsOpacity), 400);
        EXPECT_EQ(value(*effects[0], kEffectsSubOpacity), 400);
        if (&c.draws == &angle_and_x) {
            EXPECT_EQ(angle, 200);
            EXPECT_EQ(dx, 64);
        } else if (&c.draws == &depth) {
            EXPECT_EQ(dy, 48);
        } else if (&c.draws == &debris_x) {
            EXPECT_EQ(debris_dx, 64);
        } else {
            EXPECT_EQ(gravity, 799);
            EXPECT_EQ(direction, 999);
        }
        EXPECT_EQ(effects[1]->layer->name, "Back");
        expect_floor_debris(*effects[1], 800);
        EXPECT_EQ(effects[1]->get_x(), right->get_x() - 32 + debris_dx);
        EXPECT_EQ(effects[1]->get_y(), kFloor);
        EXPECT_EQ(value(*effects[1], kEffectsMoveSpeed), -3000);
        EXPECT_EQ(value(*effects[1], kEffectsGravity), -500 - gravity);
        EXPECT_EQ(value(*effects[1], kEffectsMoveDir), direction - 500);
    }
}

// The draws of a rising slam's tick, in order, each that a row pins:
// the hand's shake r(41) - 20; the debris' gravity -500 - r(800), its
// direction r(1000) - 500 and its x r(96) from 48 left of the block; the
// blue puff's speed 600 + r(600), its y r(20) from 30 above the floor and
// its x r(100) from 100 left of the block.
struct RiseDrawCase {
    double phase;
    level_frame::Draws draws;
};

// While the slam's hand rises it shakes and climbs 30 a second, the head
// leans away; every 4 units of the accumulator (2 in phase 2) the sinking
// block throws debris and a blue puff. Each row's seed takes some draws to
// their tops.
TEST_F(HandAttackTest, TheRisingSlamHandShakesAndTheBlockThrowsDebris) {
    Sprite& block = npc_of(kFinaleEnemySecond, 0, 1200);
    constexpr int any = level_frame::kAnyDraw;
    const level_frame::Draws ranges = {{41, any}, {800, any}, {1000, any}, {96, any}, {600, any}, {20, any}, {100, any}};
    const auto pin = [&](std::initializer_list<std::pair<std::size_t, int>> tops) {
        level_frame::Draws draws = ranges;
        for (auto [i, top] : tops) draws[i].second = top;
        return draws;
    };
    for (const RiseDrawCase& c : {RiseDrawCase{0, pin({{0, 40}, {1, 799}})}, RiseDrawCase{2, pin({{2, 999}, {3, 95}})},
                                  RiseDrawCase{0, pin({{4, 599}, {5, 19}})}, RiseDrawCase{2, pin({{6, 99}})}}) {
        const double phase = c.phase;
        w.set(kBattlePhase, phase);
        start(5, 1, 60);
        w.set(kBattleAnimVar2, -0.5);
        set_value(*right, kRigGoalY, 1000);
        random_seed = level_frame::seed_for(c.draws);
        const std::vector<Sprite*> effects = animate(kEffectsList);
        EXPECT_DOUBLE_EQ(value(*right, kRigGoalY), 1000 - 0.5) << phase;
        EXPECT_TRUE(in_range(value(*right, kRigExtraAngle), -20, 20));
        EXPECT_EQ(value(*parts_numbered(kBattlePartHead)[0], kRigAngleOffsetL), -35);
        EXPECT_EQ(value(*left, kRigEasingRate), 5);
        EXPECT_EQ(w.number(kBattleAnimVar2), (phase == 2 ? 1.5 : 0.5) - 4) << phase;
        ASSERT_EQ(effects.size(), 2u);
        const double x = block.get_x();
        EXPECT_EQ(effects[0]->layer->name, "Back");
        EXPECT_EQ(effects[0]->get_y(), kFloor);
        EXPECT_TRUE(effects[0]->get_x() >= x - 48 && effects[0]->get_x() < x + 48);
        EXPECT_EQ(value(*effects[0], kEffectsResize), -200);
        EXPECT_EQ(value(*effects[0], kEffectsAngle), 800) << "the debris spins";
        EXPECT_EQ(value(*effects[0], kEffectsMoveSpeed), -3000);
        EXPECT_TRUE(effects[0]->is_animation("Default2"));
        EXPECT_EQ(effects[0]->get_frame(), 63);
        EXPECT_FLOAT_EQ(effects[0]->get_scaled_width(), 2.0f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(effects[0]->get_scaled_height(), 2.0f * object_type(kEffectsList).height);
        EXPECT_EQ(effects[1]->layer->name, "Sprites");
        EXPECT_TRUE(effects[1]->is_animation("Blue Puff"));
        EXPECT_EQ(effects[1]->speed, 20);
        EXPECT_EQ(value(*effects[1], kEffectsMoveDir), -90) << "the puff rises";
        EXPECT_TRUE(effects[1]->get_y() >= kFloor - 30 && effects[1]->get_y() < kFloor - 10);
        EXPECT_TRUE(in_range(value(*effects[1], kEffectsMoveSpeed), 600, 1199));
        EXPECT_EQ(w.number(kBattleAnimAdd), 61);
        // Each draw as the tick used it.
        const std::vector<double> drawn = {value(*right, kRigExtraAngle) + 20,
                                           -500 - value(*effects[0], kEffectsGravity),
                                           value(*effects[0], kEffectsMoveDir) + 500,
                                           effects[0]->get_x() - x + 48,
                                           value(*effects[1], kEffectsMoveSpeed) - 600,
                                           static_cast<double>(effects[1]->get_y()) - kFloor + 30,
                                           effects[1]->get_x() - x + 100};
        std::vector<double> want;
        for (const auto& draw : c.draws) want.push_back(draw.second == any ? std::nan("") : draw.second);
        EXPECT_EQ(level_frame::pinned_by(drawn, want), level_frame::pinned_by(want, want)) << phase;
    }
}

}  // namespace starworm_hand_attacks_test
