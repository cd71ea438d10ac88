// The phase enemy over ticks of its group: the arena intro from the
// trigger to the first step of walking, and the upkeep of every tick (the
// ground lift and the clamps, the body and the shield that follow the
// enemy, the hurt shake, the open back, the back-turned clock, the phase,
// the player held off the body, the boss bar).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/stronghold_city/phase_enemy.h"
#include "tests/game/events/stronghold_city/phase_arena_fixture.h"

namespace phase_enemy_test {

using level_frame::TestSoundBank;
using level_frame::Sounds;

// Some tests make a local PhaseArena for each row of a table besides the one they inherit. Each
// row then starts from a fresh arena, so a clock, a wall or a sprite left by one case can't change
// the result of the next.
class PhaseEnemyTest : public ::testing::Test, public PhaseArena {};

// Distance to the player starts the intro. With the enemy at 700, a player at 1500 is 800 px away
// and nothing happens, while one at 1480 is 780 px away and the arena closes, so the limit lies
// between the two.
TEST_F(PhaseEnemyTest, TheIntroWaitsForThePlayerThenClosesTheArenaOnceAndSlidesIn) {
    arena(700, 600);
    player_at(1500);
    tick();
    EXPECT_EQ(key(kBehave), kPhaseIntro);
    EXPECT_EQ(key(kAdd), 0) << "800 px away";
    EXPECT_EQ(value(*enemy, kNpcUsurperLive), 1);
    EXPECT_EQ(count(kSolidBlockList), 0);

    player_at(1480);
    // These positions are saved before the run because one tick moves both the enemy and its body,
    // while the first puff is placed from where they stood.
    const double x0 = enemy->exact_x;
    const int body_right = body->get_box_edge(2);
    const double y0 = enemy->exact_y;
    TestSoundBank bank;
    bank.hear(frames, {16, 44, 54, 90});
    // The slide's first puff drops r(17) from the enemy's top: its top.
    random_seed = level_frame::seed_for({{17, 16}});
    // The concern is run without tick() so that made() can be read before next_tick() commits the
    // tick. Any check on freshly made sprites has to sit between those two calls.
    run_concern_phase_enemy(frames);
    EXPECT_EQ(key(kAdd), 1);
    // The lists are compared whole, so the order of play counts too: 44, 16, 54, 90, which isn't
    // the order in which bank.hear() names them.
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{44, 0.7, -3}, {16, 0.7, -3}, {54, 0.55, -5}, {90, 0.8, 0}}))
        << "the trigger's three, then the door's";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{0, 0, 0, sound_pan(frames, kPhaseDoorX)}))
        << "the trigger's unpanned at 0, the door's from the door";
    EXPECT_EQ(shake(), 20);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 25);
    std::vector<Sprite*> blocks = made(kSolidBlockList);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(value(*blocks[0], kSolidBlockTag), kSolidBlockPhaseArena);
    EXPECT_EQ(blocks[0]->get_width(), 128);
    EXPECT_EQ(blocks[0]->get_height(), 64);
    EXPECT_EQ(layer_index_of(*blocks[0]), kLayerCollisions);
    std::vector<Sprite*> gates = made(kTileList);
    ASSERT_EQ(gates.size(), 2u);
    for (Sprite* gate : gates) {
        EXPECT_TRUE(gate->is_animation("4"));
        EXPECT_EQ(gate->get_frame(), 66);
        EXPECT_EQ(gate->exact_y, 192);
    }
    // The gates stand 64 px apart at one height, and the checks by index rely on the left one
    // being made first.
    EXPECT_EQ(gates[0]->exact_x, 1856);
    EXPECT_EQ(gates[1]->exact_x, 1920);
    const std::vector<Sprite*> door_smoke = made(kRandomsList);
    ASSERT_EQ(door_smoke.size(), 1u) << "the door's smoke";
    EXPECT_EQ(door_smoke[0]->exact_x, 1920);
    EXPECT_EQ(door_smoke[0]->exact_y, 224);
    EXPECT_FALSE(made(kHudItemList).empty()) << "the boss bar";
    const std::vector<Sprite*> puff = made(kEffectsList);
    ASSERT_EQ(puff.size(), 1u) << "the slide's first puff";
    EXPECT_EQ(puff[0]->exact_x, body_right) << "from the body's right edge before it followed";
    EXPECT_EQ(puff[0]->exact_y, y0 - 16);
    EXPECT_EQ((std::vector<double>{value(*puff[0], kEffectsMoveDir), value(*puff[0], kEffectsMoveSpeed),
                                   static_cast<double>(layer_index_of(*puff[0]))}),
              (std::vector<double>{-90, 100, kLayerSprites}))
        << "rising on the sprites' layer";
    // The slide covers three times the remaining distance per second plus a constant 200. From 700
    // that is 580 * 3 + 200 = 1940 px per second at first. The constant part lets the enemy reach
    // 1280 instead of only creeping closer to it.
    const double slid = x0 + (1280 - x0) * frame_delta * 3 + 200 * frame_delta;
    EXPECT_DOUBLE_EQ(enemy->exact_x, slid);
    EXPECT_EQ(body->exact_x, std::floor(slid + 0.5)) << "the body follows";
    next_tick();

    // No second arena, and the next puff only 0.08 s after the first.
    tick();
    EXPECT_EQ(count(kSolidBlockList), 1);
    EXPECT_EQ(count(kTileList), 2);
    EXPECT_TRUE(made(kEffectsList).empty());
    int puffs = 0;
    for (int i = 0; i < 10; ++i) {
        run_concern_phase_enemy(frames);
        puffs += static_cast<int>(made(kEffectsList).size());
        next_tick();
    }
    EXPECT_EQ(puffs, 2) << "one every 0.08 s";
    EXPECT_EQ(key(kAdd), 1) << "still sliding";
    EXPECT_FALSE(body->is_animation("Thump"));
}

// The intro counts its steps in kAdd: 1 from the trigger, 2 on arrival at 1280, then 3 and 4 for
// the first two passes of the thump. The third pass doesn't give 5 but hands over to the walk and
// puts the count back to 0.
TEST_F(PhaseEnemyTest, TheThumpsCountOncePerPassAndTheLastStartsTheWalkInItsTick) {
    arena(1279.5, 600);
    player_at(1500);
    tick();
    EXPECT_EQ(key(kAdd), 2) << "triggered and arrived in one tick";
    // Half a pixel short of the mark, one step of the slide is enough to arrive. The x of exactly
    // 1280 shows that the rest of the step is dropped.
    EXPECT_EQ(enemy->exact_x, 1280);
    EXPECT_TRUE(body->is_animation("Thump"));
    EXPECT_EQ(body->get_frame(), 1);

    // Frame 5 shakes the floor once however long it stays there.
    body->force_frame(5);
    // The trigger shook the camera by 20. That is cleared first, so the 8 below can only come from
    // frame 5.
    set_value(camera(frames), kScrollShake, 0);
    TestSoundBank bank;
    bank.hear(frames, {23});
    tick();
    EXPECT_EQ(shake(), 8);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{23, 0.7, 0}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body->exact_x)})) << "from the body";
    set_value(camera(frames), kScrollShake, 0);
    TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(shake(), 0);
    EXPECT_TRUE(TestSoundBank::heard().empty());

    for (double counted : {3.0, 4.0}) {
        SCOPED_TRACE(counted);
        body->force_frame(7);
        tick();
        EXPECT_EQ(key(kAdd), counted);
        EXPECT_EQ(body->get_frame(), 2) << "sent back";
        // Frame 7 again right in the next tick is the same pass.
        body->force_frame(7);
        tick();
        EXPECT_EQ(key(kAdd), counted);
        // A tick on another frame ends the pass, so the next frame 7 counts as a new one. Without
        // it the count would stay at 3 where the second round wants 4.
        body->force_frame(3);
        tick();
    }
    EXPECT_EQ(key(kBehave), kPhaseIntro);
    body->force_frame(7);
    tick();
    EXPECT_EQ(key(kBehave), kPhaseWalk);
    EXPECT_EQ(key(kAdd), 0);
    // kNpcUsurper rests at 1 during the walk. The turn tests further down raise it to 2 or 3 to
    // bring on a turn.
    EXPECT_EQ(value(*enemy, kNpcUsurper), 1);
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 1);
    EXPECT_EQ(key(kPhaseAttack), 1) << "walking, with its attack clock, starts in the same tick";
}

// Starting 20 px right of 1280, the enemy is triggered but isn't taken as arrived, so no thump
// follows and the walk isn't reached. A test that needs the walk starts left of the mark or calls
// walking().
TEST_F(PhaseEnemyTest, AnEnemyAlreadyPastTheMarkNeverEndsItsIntro) {
    arena(1300, 600);
    player_at(1500);
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(key(kAdd), 1);
    EXPECT_EQ(key(kBehave), kPhaseIntro);
    EXPECT_FALSE(body->is_animation("Thump"));
}

TEST_F(PhaseEnemyTest, TheEnemyRestsOnTheFloorAndStaysInsideTheArena) {
    arena(1000, 560);
    walking();
    ground(0, 600, 2560, 200);
    tick();
    EXPECT_FALSE(overlaps_obstacle(frames, *enemy));
    // The enemy is lowered by hand with no tick after it, so nothing lifts it out again. Clear at
    // its own height and overlapping 1 px lower means it rests on the very edge.
    enemy->set_y(enemy->exact_y + 1);
    EXPECT_TRUE(overlaps_obstacle(frames, *enemy)) << "resting on the top edge";

    struct Case {
        double x, y, want_x, want_y;
    };
    // No ground is laid in these rows, so the enemy falls 30 px a tick: 500 becomes 530, while 300
    // would become 330 and is brought to 448, the highest it may stand. Sideways it is kept from
    // 592 to 1968, which is 688 px either side of the intro's mark at 1280.
    for (const Case& c : {Case{500, 300, 592, 448}, Case{2100, 300, 1968, 448}, Case{1000, 500, 1000, 530}}) {
        SCOPED_TRACE(c.x);
        PhaseArena f;
        f.arena(c.x, c.y);
        f.walking();
        f.tick();
        EXPECT_EQ(f.enemy->exact_x, c.want_x);
        EXPECT_EQ(f.enemy->exact_y, c.want_y);
        // When the height limit acts, the value kNpcY is set along with the sprite. The row that
        // only falls isn't checked for it.
        if (c.want_y == 448) {
            EXPECT_EQ(value(*f.enemy, kNpcY), 448);
        }
    }
}

TEST_F(PhaseEnemyTest, TheBodyFollowsTheRoundedEnemyAndShakesTintedWhileHurt) {
    arena(1000, 600, -1);
    enemy->set_position(1000.6, 600.4);
    walking();
    body->blend_color.set(1, 2, 3, 77);
    tick();
    // Halves round up: 1000.6 becomes 1001, and 600.4 plus the fall of 30 is 630.4, which becomes
    // 630.
    EXPECT_EQ(body->exact_x, 1001);
    EXPECT_EQ(body->exact_y, 630) << "after the 30 px fall";
    // The image is drawn at twice its size, and the sign of the width carries the facing, so an
    // enemy facing left has a negative width.
    EXPECT_EQ(body->get_scaled_width(), -2.0f * body->get_image_width());
    EXPECT_EQ(body->blend_color.r, 255);
    EXPECT_EQ(body->blend_color.a, 77) << "alpha kept";

    // Each shake drawn 16 of 17 down (its top), then 15 across: 8 down, 7 right.
    const std::uint32_t shake_draws = level_frame::seed_for({{17, 16}, {17, 15}});
    // The body shakes while kNpcVulnerable is at most -10 and above -25. The four values sit on
    // both sides of each end: -10 and -24 shake, -25 and -9 don't. The row after a shake also
    // shows that the tint is taken off again.
    for (double hurt : {-10.0, -24.0, -25.0, -9.0}) {
        SCOPED_TRACE(hurt);
        set_value(*enemy, kNpcVulnerable, hurt);
        // While hurt, the body is placed from the values kNpcX and kNpcY and not from the sprite's
        // position. They are set far from the enemy so the two can't be confused: 900.4 rounds to
        // 900 and 500.6 to 501, then the offsets are added.
        set_value(*enemy, kNpcX, 900.4);
        set_value(*enemy, kNpcY, 500.6);
        random_seed = shake_draws;
        tick();
        const bool shaking = hurt <= -10 && hurt > -25;
        if (shaking) {
            EXPECT_EQ(body->exact_x, 900 + 7);
            EXPECT_EQ(body->exact_y, 501 + 8);
            EXPECT_EQ(body->blend_color.r, 14);
            EXPECT_EQ(body->blend_color.g, 134);
            EXPECT_EQ(body->blend_color.b, 254);
        } else {
            EXPECT_EQ(body->exact_x, std::floor(enemy->exact_x + 0.5));
            EXPECT_EQ(body->blend_color.r, 255);
        }
    }
}

TEST_F(PhaseEnemyTest, TheBackIsOpenAndTheShieldAwayOnlyEarlyInAPhaseZeroTurn) {
    struct Case {
        double phase, behave, add;
        bool back_turned, open;
    };
    // The first row is the only one with an open back. Each of the others changes one condition of
    // it: the clock at 150, the phase, the state or the side the player is on.
    const Case cases[] = {
        {0, kPhaseTurn, 100, true, true},  {0, kPhaseTurn, 150, true, false}, {1, kPhaseTurn, 100, true, false},
        {0, kPhaseWalk, 100, true, false}, {0, kPhaseTurn, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.behave << " " << c.add << " " << c.back_turned);
        PhaseArena f;
        f.player_at(500);
        // Facing right with the player on the left: its back is turned.
        f.arena(1000, 600, c.back_turned ? 1 : -1);
        f.walking();
        f.set_key(kBehave, c.behave);
        f.set_key(kAdd, c.add);
        f.set_key(kPhase, c.phase);
        f.tick();
        EXPECT_EQ(string(*f.enemy, kNpcStrWeaknesses), c.open ? kWeaknessesOpen : kPhaseGuarded);
        // The phase is left out of this condition on purpose of the third row: in phase 1 the
        // shield is parked at (-200, -200) as well, yet the weaknesses stay guarded.
        if (c.behave == kPhaseTurn && c.add < 150 && c.back_turned) {
            EXPECT_EQ(f.shield->exact_x, -200);
            EXPECT_EQ(f.shield->exact_y, -200);
        } else {
            // In place, the shield stands 48 px ahead of the body on the side it faces, so a body
            // at 1000 facing left has it at 952.
            const double facing = c.back_turned ? 1 : -1;
            EXPECT_EQ(f.shield->exact_x, f.body->exact_x + 48 * facing);
            EXPECT_EQ(f.shield->exact_y, f.body->exact_y);
        }
    }
}

TEST_F(PhaseEnemyTest, TheBackTurnedClockTurnsTheEnemyAndRestartsWhenItFacesThePlayer) {
    player_at(500);
    arena(1000, 600, 1);
    walking();
    tick();
    EXPECT_DOUBLE_EQ(key(kBlockerTurn), 1);
    // One tick adds 1, so from 49 the clock gets to 50 and the turn begins.
    set_key(kBlockerTurn, 49);
    tick();
    EXPECT_EQ(key(kBehave), kPhaseTurn);

    set_key(kBehave, kPhaseTurn);
    set_key(kBlockerTurn, 10);
    tick();
    EXPECT_EQ(key(kBlockerTurn), 10) << "no count while turning";
    // The enemy is turned by hand to face the player at 500. That alone clears the clock, even in
    // the state where it doesn't count up.
    set_value(*enemy, kNpcDirection, -1);
    tick();
    EXPECT_EQ(key(kBlockerTurn), 0) << "facing the player, also while turning";
}

// The fixture gets no phase enemy here, only another NPC, so the phase has to come from the health
// of that NPC. 750 of 1500 is exactly half, which already counts.
TEST_F(PhaseEnemyTest, AnyNpcAtHalfHealthStartsPhaseOneButNotDuringATurn) {
    for (double behave : {kPhaseWalk, kPhaseTurn}) {
        SCOPED_TRACE(behave);
        PhaseArena f;
        f.walking();
        f.set_key(kBehave, behave);
        Sprite* other = f.npc(kBlackBossNpc, 300, 600, 750);
        set_value(*other, kNpcMaxHealth, 1500);
        f.tick();
        EXPECT_EQ(f.key(kPhase), behave == kPhaseWalk ? 1 : 0) << "no phase enemy needed";
    }
}

// The hold works from the middle of the body's box and reaches 100 px to each side. With the
// middle at 1000, a player at 1060 is held at 1100 and one at 940 at 900, while one at 1200 is
// left alone.
TEST_F(PhaseEnemyTest, ThePlayersXValueIsHeldBeyondTheBodyWhileNearIt) {
    arena(1000, 600);
    walking();
    tick();
    for (double px : {1060.0, 940.0, 1200.0}) {
        SCOPED_TRACE(px);
        player_at(px);
        // The -1 marks the value as untouched. If it is still there after the tick, the hold
        // didn't act.
        set_value(*player, kMotherX, -1);
        tick();
        const double centre = (body->get_box_edge(0) + body->get_box_edge(2)) * 0.5;
        if (std::abs(centre - px) <= 100) {
            EXPECT_EQ(value(*player, kMotherX), centre + 100 * (px > body->exact_x ? 1 : -1));
        } else {
            EXPECT_EQ(value(*player, kMotherX), -1);
        }
    }
    set_key(kBehave, kPhaseDefeat);
    player_at(1060);
    set_value(*player, kMotherX, -1);
    tick();
    EXPECT_EQ(value(*player, kMotherX), -1) << "not in the defeat";
}

// Two items are on the bar, and only the one of kind kHudKindBossHealth gets the numbers. The box
// keeps 0, so the kind must be checked before writing.
TEST_F(PhaseEnemyTest, TheBossBarShowsTheEnemysHealth) {
    arena(1000, 600);
    walking();
    set_value(*enemy, kNpcHealth, 640);
    Sprite* health = make(kHudItemList, 0, 0, kLayerHud);
    set_value(*health, kHudItemKind, kHudKindBossHealth);
    Sprite* other = make(kHudItemList, 0, 0, kLayerHud);
    set_value(*other, kHudItemKind, kHudKindBossBox);
    tick();
    EXPECT_EQ(value(*health, kBossBarHealth), 640);
    EXPECT_EQ(value(*health, kBossBarMaxHealth), 1000);
    EXPECT_EQ(value(*other, kBossBarHealth), 0);
}

}  // namespace phase_enemy_test

namespace phase_walk_test {

using phase_enemy_test::PhaseArena;
using level_frame::TestSoundBank;
using level_frame::Sounds;

// Several tests here call a single runner through as_enemies() instead of a whole tick, so the
// result is that runner's own. The tests of whole turns use tick(), because the turn also depends
// on the upkeep around it.
class PhaseWalkTest : public ::testing::Test, public PhaseArena {
protected:
    // Ticks of the group until the turn ends (at most `most`); on each
    // tick a body showing "Turn" is put on its frame 6.
    int turn_ticks(int most) {
        int ticks = 0;
        // The limit keeps a turn that doesn't end from hanging the test; the checks after it then
        // fail instead.
        while (key(kBehave) == kPhaseTurn && ticks < most) {
            if (body->is_animation("Turn")) body->force_frame(6);
            tick();
            ++ticks;
        }
        return ticks;
    }
};

// Frames 3, 4 and 6 carry the enemy forward, at 200 px per second in phase 0 and 350 in phase 1.
// On frames 2 and 7 it stays where it is, though it still shows the walk.
TEST_F(PhaseWalkTest, OnlyTheStrideFramesMoveTheEnemyUpToTheMarksAndFrameSixStepsOnce) {
    arena(1000, 440);
    walking();
    TestSoundBank bank;
    bank.hear(frames, {13, 20});
    body->force_frame(2);
    as_enemies(run_phase_enemy_walk);
    EXPECT_EQ(enemy->exact_x, 1000);
    EXPECT_TRUE(body->is_animation("Walk"));

    struct Case {
        double phase;
        int frame;
        double moved;
    };
    for (const Case& c : {Case{0, 3, 200}, Case{0, 6, 200}, Case{1, 4, 350}, Case{0, 7, 0}}) {
        SCOPED_TRACE(c.frame);
        set_key(kPhase, c.phase);
        // The enemy goes back to 1000 for each row, so the expected x holds the step of that row
        // alone.
        enemy->set_x(1000);
        body->force_frame(c.frame);
        set_value(camera(frames), kScrollShake, 0);
        TestSoundBank::reset_channels();
        as_enemies(run_phase_enemy_walk);
        EXPECT_DOUBLE_EQ(enemy->exact_x, 1000 + c.moved * frame_delta);
        EXPECT_EQ(value(camera(frames), kScrollShake), c.frame == 6 ? 5 : 0) << "the footstep";
        EXPECT_EQ(TestSoundBank::heard(), (c.frame == 6 ? Sounds{{13, 1.15, -1}, {20, 0.75, -5}} : Sounds{}));
        EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(c.frame == 6 ? 2 : 0, sound_pan(frames, body->exact_x)))
            << "from the body";
        next_tick();
    }
    set_key(kPhase, 0);
    body->force_frame(6);
    as_enemies(run_phase_enemy_walk);
    next_tick();
    // The camera is cleared but the body's frame isn't touched, so a shake here would mean that
    // one frame 6 was taken for two footsteps.
    set_value(camera(frames), kScrollShake, 0);
    as_enemies(run_phase_enemy_walk);
    EXPECT_EQ(value(camera(frames), kScrollShake), 0) << "still the same frame 6";

    // At the right mark it stands, and tries again on each stride.
    enemy->set_x(1727);
    body->force_frame(3);
    as_enemies(run_phase_enemy_walk);
    // From 1727 a full stride would pass the mark, so the enemy is put on 1728 and kBehave3
    // becomes 1, which makes it stand on the next call. Turned to the left, its next stride frame
    // moves it again and clears the flag.
    EXPECT_EQ(enemy->exact_x, 1728);
    EXPECT_EQ(key(kBehave3), 1);
    as_enemies(run_phase_enemy_walk);
    EXPECT_TRUE(body->is_animation("Default"));
    set_value(*enemy, kNpcDirection, -1);
    body->force_frame(4);
    as_enemies(run_phase_enemy_walk);
    EXPECT_DOUBLE_EQ(enemy->exact_x, 1728 - 200 * frame_delta);
    EXPECT_EQ(key(kBehave3), 0);

    set_key(kBehave2, 1);
    body->force_frame(4);
    as_enemies(run_phase_enemy_walk);
    EXPECT_DOUBLE_EQ(enemy->exact_x, 1728 - 200 * frame_delta) << "the sub-timer holds it";
}

TEST_F(PhaseWalkTest, ThePowerConfusesItInPhaseZeroThenItTurnsAndWalksOn) {
    player_at(1500);
    arena(1000, 440, 1);
    walking();
    // The clock starts above 20 so that the 20 seen below proves it was set back when the turn
    // began, and not merely stopped.
    set_key(kPhaseAttack, 35);
    set_value(*enemy, kNpcUsurper, 2);
    TestSoundBank bank;
    bank.hear(frames, {12});
    tick();
    EXPECT_EQ(key(kBehave), kPhaseTurn);
    EXPECT_TRUE(body->is_animation("Confused"));
    EXPECT_TRUE(TestSoundBank::heard().empty()) << "no turn yet in phase 0";
    set_value(*enemy, kNpcUsurper, 1);
    tick();
    EXPECT_EQ(value(*enemy, kNpcUsurper), 0) << "while the turn runs";
    EXPECT_EQ(key(kPhaseAttack), 20) << "held";
    while (key(kAdd) < 29) tick();
    // Both places are read before the run, because the body moves to the enemy within it and the
    // mark is made earlier.
    const double body_x = body->exact_x;
    const double head_y = body->exact_y - body->get_scaled_height();
    run_concern_phase_enemy(frames);
    EXPECT_EQ(key(kAdd), 40) << "the clock jumps from 30";
    const std::vector<Sprite*> mark = made(kEffectsList);
    ASSERT_EQ(mark.size(), 1u) << "the dizzy mark";
    EXPECT_EQ(mark[0]->exact_x, body_x) << "over the body's head, before it follows the enemy";
    EXPECT_EQ(mark[0]->exact_y, head_y);
    EXPECT_EQ(value(*mark[0], kEffectsType), 3);
    EXPECT_EQ(mark[0]->get_frame(), 26);
    EXPECT_EQ(layer_index_of(*mark[0]), kLayerCollisions);
    next_tick();

    set_value(*enemy, kNpcVulnerable, -10);
    tick();
    EXPECT_TRUE(body->is_animation("Hurt")) << "hurt while confused";
    set_value(*enemy, kNpcVulnerable, 0);
    TestSoundBank::reset_channels();
    while (key(kAdd) < 115) tick();
    EXPECT_TRUE(body->is_animation("Turn"));
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{12, 0.75, 2}})) << "the turn, once";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body->exact_x)})) << "from the body";
    turn_ticks(200);
    // The body is put on frame 6 again and again, so a second flip would have brought the
    // direction back to 1.
    EXPECT_EQ(value(*enemy, kNpcDirection), -1) << "flipped once";
    EXPECT_EQ(key(kBehave), kPhaseWalk);
    EXPECT_EQ(value(*enemy, kNpcUsurper), 1);
    EXPECT_EQ(key(kPhaseAttack), 20);
}

// Neither way into this turn passes through the confused part. The clock starts at 286, beyond the
// 150 at which the back was found guarded above, so this turn gives no opening.
TEST_F(PhaseWalkTest, ABackTurnedTooLongAndEveryPhaseOneTurnTakeTheTurnPath) {
    for (bool phase_one : {false, true}) {
        SCOPED_TRACE(phase_one);
        PhaseArena f;
        // Phase 1 turns by the power with the player in front; phase 0 by
        // the clock with the player behind.
        f.player_at(phase_one ? 1500 : 500);
        f.arena(1000, 440, 1);
        f.walking();
        // The turn breaks into a running attack. Afterwards the enemy goes to the walk and doesn't
        // take the shot up again.
        f.set_key(kBehave, kPhaseShoot);
        TestSoundBank bank;
        bank.hear(f.frames, {12});
        if (phase_one) {
            f.set_key(kPhase, 1);
            set_value(*f.enemy, kNpcUsurper, 3);
        } else {
            f.set_key(kBlockerTurn, 49);
        }
        f.tick();
        EXPECT_EQ(f.key(kBehave), kPhaseTurn);
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{12, 0.75, 2}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.body->exact_x)}))
            << "from the body";
        EXPECT_EQ(f.key(kAdd), 286);
        EXPECT_EQ(f.key(kBlockerTurn), 0);
        EXPECT_TRUE(f.body->is_animation("Turn"));
        EXPECT_EQ(f.body->speed, 13) << "the turn's animation speed";
        set_value(*f.enemy, kNpcUsurper, 1);
        f.body->force_frame(6);
        f.tick();
        EXPECT_EQ(value(*f.enemy, kNpcDirection), -1);
        EXPECT_TRUE(f.body->is_animation("Default"));
        while (f.key(kAdd) < 340) f.tick();
        EXPECT_TRUE(f.body->is_animation("Thump"));
        // The loop stops at the first value of 340 or more and finds at least 350, so the clock
        // skips ahead by 10 here, as it does at 30 in the confused turn.
        EXPECT_GE(f.key(kAdd), 350);
        while (f.key(kBehave) == kPhaseTurn) f.tick();
        EXPECT_EQ(f.key(kBehave), kPhaseWalk);
        EXPECT_EQ(f.key(kPhaseAttack), 20) << "an attack was running";
    }
}

TEST_F(PhaseWalkTest, TheAttackClockChoosesAShotAndItsAttackRunsInTheSameTick) {
    arena(1000, 440);
    walking();
    // The first call takes the clock from 48.5 to 49.5, which is still too early. The second takes
    // it to 50.5, past 50, and an attack is chosen.
    set_key(kPhaseAttack, 48.5);
    as_enemies(run_phase_enemy_attacks);
    EXPECT_EQ(key(kBehave), kPhaseWalk);
    // The choice r(2) at its top: the spinning shot.
    random_seed = level_frame::seed_for({{2, 1}});
    as_enemies(run_phase_enemy_attacks);
    EXPECT_EQ(key(kPhaseAttackDraw), 1);
    EXPECT_EQ(key(kBehave), kPhaseSpinShoot);
    EXPECT_EQ(key(kAdd), 1) << "the attack's first tick";
}

TEST_F(PhaseWalkTest, EverySecondChoiceOfPhaseOneIsTheBombAtTheNearestTargetAhead) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> valves;  // (x, y)
        double want_aim;                                // 0: no target
    };
    // Seen from (1000, 448), the valves at (1160, 568) and (1200, 448) are both 200 px away, since
    // 160 across and 120 down make 200. The one made first wins. The valve at 900 is nearer but
    // lies behind an enemy facing right.
    const Case cases[] = {
        {"nearest ahead, first on ties", {{900, 448}, {1300, 448}, {1160, 568}, {1200, 448}}, 1160},
        {"only behind", {{800, 448}}, 0},
        {"128 px ahead counts", {{1128, 448}}, 1128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhaseArena f;
        f.arena(1000, 440, 1);
        f.walking();
        f.set_key(kPhase, 1);
        f.set_key(kPhaseAttacks, 1);
        f.set_key(kPhaseAttack, 50);
        for (auto [x, y] : c.valves) {
            Sprite* v = f.make(kObject162List, static_cast<int>(x), static_cast<int>(y), kLayerSprites);
            set_value(*v, kObject162Kind, kKindValve);
        }
        // Past the choice's r(2), a bomb without a target draws the shot
        // again, r(2), here at its top.
        random_seed = level_frame::seed_for({{2, level_frame::kAnyDraw}, {2, 1}});
        // The chooser is called by itself, without the attack runner, so the chosen attack doesn't
        // run its first tick and only the choice is seen.
        narrow(f.frames, kNpcList, is_phase_enemy, [&] { choose_phase_enemy_attack(f.frames); });
        // The count goes back to 0 even when no target was found and a shot took the bomb's place,
        // so the bomb's turn is used up either way.
        EXPECT_EQ(f.key(kPhaseAttacks), 0);
        if (c.want_aim != 0) {
            EXPECT_EQ(f.key(kBehave), kPhaseHandBomb);
            EXPECT_EQ(f.key(kXAim), c.want_aim);
            EXPECT_EQ(global(f.frames, kGlobalCounter), 1);
        } else {
            EXPECT_EQ(f.key(kBehave), kPhaseSpinShoot);
            EXPECT_EQ(f.key(kXAim), 0);
        }
    }

    // With no target the bomb stays chosen, aimed where it last was.
    arena(1000, 440, 1);
    walking();
    set_key(kPhase, 1);
    set_key(kPhaseAttacks, 1);
    set_key(kPhaseAttack, 50);
    // In the row without a target above, the aim was still 0 and the choice fell back to a shot.
    // An aim left from earlier isn't cleared, so with 777 in it the bomb goes ahead.
    set_key(kXAim, 777);
    as_enemies(choose_phase_enemy_attack);
    EXPECT_EQ(key(kBehave), kPhaseHandBomb);
    EXPECT_EQ(key(kXAim), 777);
}

}  // namespace phase_walk_test
