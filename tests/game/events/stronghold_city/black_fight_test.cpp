// The black boss fight's root: the intro's hand-over, the behaviour that
// chooses the moves, and the sprite that follows the boss.
#include <cstdint>

#include "tests/game/events/stronghold_city/stronghold_city_fixture.h"

namespace black_fight_test {

using stronghold_city_test::StrongholdCityFixture;

// Tests the fight's root, run_black_boss_fight(), and on their own the behaviour that picks a move
// and the placing of the sprite. In one call the root moves the intro's clock on, has the
// behaviour decide, and runs the chosen attack, so a key written by one step already counts for
// the next in that tick. Tests that need a boss without a move set kBlackDontBehave high, which
// holds the behaviour back.
class BlackFightTest : public ::testing::Test, public StrongholdCityFixture {};

TEST_F(BlackFightTest, TheIntroHandsOverToTheOpeningGrabButNoneUnderTheNoGrabSwitch) {
    for (double difficulty : {0.0, 2.0}) {
        SCOPED_TRACE(difficulty);
        StrongholdCityFixture f;
        set_global(f.frames, kGlobalDifficulty, difficulty);
        f.sprite();
        f.boss();
        f.fight_keys();
        // fight_keys() puts this key in, but during the intro it is not there yet; the hand-over
        // has to insert it.
        f.frames.working().remove(std::string("black_behave"));
        f.set_key(kBlackStage, 0);
        // Two ticks from 38.5 fall on either side of 40, at 39.5 and 40.5.
        f.set_key(kBlackStart, 38.5);
        run_black_boss_fight(f.frames);
        EXPECT_EQ(f.key(kBlackStage), 0) << "39.5: still the intro";
        EXPECT_FALSE(working(f.frames).has(kBlackBehave));
        EXPECT_EQ(f.key(kBlackMode), kBlackModeNone);
        f.next_tick();
        run_black_boss_fight(f.frames);
        EXPECT_EQ(f.key(kBlackStage), 1);
        EXPECT_EQ(f.key(kBlackStart), 40.5) << "the clock stops once past 40";
        // With no grab to commit to, the boss is between moves, and the behaviour frees him at
        // once, as in the second row of the table below.
        if (difficulty == 2) {
            EXPECT_EQ(f.key(kBlackMode), kBlackModeNone);
            EXPECT_EQ(f.key(kBlackBehave), 0) << "freed in the same tick";
        } else {
            EXPECT_EQ(f.key(kBlackMode), kBlackModeGrab);
            EXPECT_EQ(f.key(kBlackCount), 1) << "the grab started in the tick its mode was set";
            EXPECT_EQ(f.key(kBlackBehave), 1);
        }
    }
}

// The behaviour on one tick, from the key states before it.
struct Behaviour {
    const char* what;
    double mode, behave, idle, dontbehave, grabs, health;
    // Whether the walk's key is in the store at all: it holds the boss even at 0.
    bool cocky;
    double difficulty;
    // after
    double mode_after, behave_after, grabs_after, idle_after;
};

TEST_F(BlackFightTest, TheBehaviourChoosesTheMoveByTheKeys) {
    // The clock is compared before it is moved on: 100 gives the grab, while 99 only ends the tick
    // at 100. A cool-down or the walk stops it, leaving 5 at 5, and a grab sets it back to 0.
    const double t = 1;  // one tick of the idle clock
    const Behaviour cases[] = {
        {"a free boss charges", 0, 0, 0, 0, 0, 1500, false, 0, kBlackModeCharge, 0, 0, t},
        {"a committed boss between moves is freed", 0, 1, 0, 0, 0, 1500, false, 0, kBlackModeNone, 0, 0, t},
        {"a cool-down holds it", 0, 0, 5, 3, 0, 1500, false, 0, kBlackModeNone, 0, 0, 5},
        {"the taunting walk holds it", 0, 0, 5, 0, 0, 1500, true, 0, kBlackModeNone, 0, 0, 5},
        {"the first threshold grab", 0, 0, 100, 0, 0, 990, false, 0, kBlackModeGrab, 1, 1, 0},
        {"not before the idle clock reaches 100", 0, 0, 99, 0, 0, 990, false, 0, kBlackModeCharge, 0, 0, 99 + t},
        {"the second after the first", 0, 0, 100, 0, 1, 495, false, 0, kBlackModeGrab, 1, 2, 0},
        {"the second waits for its own threshold", 0, 0, 100, 0, 1, 600, false, 0, kBlackModeCharge, 0, 1,
         100 + t},
        {"the first is taken before the second", 0, 0, 100, 0, 0, 400, false, 0, kBlackModeGrab, 1, 1, 0},
        {"no third", 0, 0, 100, 0, 2, 10, false, 0, kBlackModeCharge, 0, 2, 100 + t},
        {"only between two moves", kBlackModeCharge, 0, 100, 0, 0, 400, false, 0, kBlackModeCharge, 0, 0, 100 + t},
        {"no grab under the switch", 0, 0, 100, 0, 0, 400, false, 2, kBlackModeCharge, 0, 0, 100 + t},
        {"the threshold wins over the special move", 0, 0, 130, 0, 0, 900, false, 0, kBlackModeGrab, 1, 1, 0},
    };
    for (const Behaviour& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each row, as the keys left by one would decide the next.
        StrongholdCityFixture f;
        f.sprite();
        f.boss(1200, 600, c.health);
        f.fight_keys();
        f.set_key(kBlackMode, c.mode);
        f.set_key(kBlackBehave, c.behave);
        f.set_key(kBlackIdle, c.idle);
        f.set_key(kBlackDontBehave, c.dontbehave);
        f.set_key(kBlackGrabs, c.grabs);
        if (c.cocky) f.set_key(kBlackCocky, 0);
        set_global(f.frames, kGlobalDifficulty, c.difficulty);
        update_black_behaviour(f.frames);
        EXPECT_EQ(f.key(kBlackMode), c.mode_after);
        EXPECT_EQ(f.key(kBlackBehave), c.behave_after);
        EXPECT_EQ(f.key(kBlackGrabs), c.grabs_after);
        EXPECT_DOUBLE_EQ(f.key(kBlackIdle), c.idle_after);
    }
}

TEST_F(BlackFightTest, EnoughIdleTimeTakesTheRandomSpecialMove) {
    // Indexed by kBlackSpecialPick, so the order here fixes what 0, 1 and 2 stand for.
    const double modes[] = {kBlackModeLeapShot, kBlackModeJumpSlam, kBlackModeEliteBall};
    bool seen[3] = {};
    for (std::uint32_t k = 1; k < 40; ++k) {
        StrongholdCityFixture f;
        f.sprite();
        f.boss();
        f.fight_keys();
        f.set_key(kBlackIdle, 120);
        // A leftover from an earlier move; the new one has to start again from 0 or it would begin
        // partway through.
        f.set_key(kBlackCount, 9);
        // Spreads the seeds over the 32 bits, wrapping as unsigned numbers do; with k from 1 to 39
        // none of them is 0.
        random_seed = k * 0x9E3779B9u;
        update_black_behaviour(f.frames);
        const double pick = f.key(kBlackSpecialPick);
        // Ends the test on a bad pick, which would otherwise index past the arrays below.
        ASSERT_TRUE(pick == 0 || pick == 1 || pick == 2) << pick;
        EXPECT_EQ(f.key(kBlackMode), modes[static_cast<int>(pick)]);
        EXPECT_EQ(f.key(kBlackCount), 0);
        EXPECT_EQ(f.key(kBlackBehave), 1);
        EXPECT_EQ(f.key(kBlackIdle), 0);
        seen[static_cast<int>(pick)] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "every special move is drawn";
}

TEST_F(BlackFightTest, TheSpriteFollowsTheRoundedBossMirroredByItsDirection) {
    Sprite* s = sprite(0, 0);
    Sprite* b = boss(1300.5, 640.4);
    set_value(*b, kNpcDirection, 0);
    place_black_sprites(frames);
    EXPECT_EQ(s->exact_x, 1301);
    EXPECT_EQ(s->exact_y, 640);
    // Written back to the boss, because the sprite's width is twice the image's times the
    // direction and a 0 would leave it no width.
    EXPECT_EQ(value(*b, kNpcDirection), 1) << "0 becomes 1";
    EXPECT_EQ(s->get_scaled_width(), 2.0f * s->get_image_width());
    set_value(*b, kNpcDirection, -1);
    place_black_sprites(frames);
    EXPECT_EQ(s->get_scaled_width(), -2.0f * s->get_image_width());

    // A beaten boss's sprite belongs to run_black_defeat(); following the boss any longer would
    // undo its fall.
    set_value(*b, kNpcHealth, 0);
    set_value(*b, kNpcX, 900);
    place_black_sprites(frames);
    EXPECT_EQ(s->exact_x, 1301) << "a beaten boss's sprite stays";
}

TEST_F(BlackFightTest, AHurtBossShakesItsSpriteRedAndTheNextTickClearsTheTint) {
    fight_keys();
    Sprite* s = sprite(0, 0);
    Sprite* b = boss(1300, 640);
    // The boss counts as hurt from -10 down to just above -25, so the values stand on both sides
    // of each limit. Their order matters: -25 follows a hurt tick and so shows the tint being
    // cleared.
    for (double vulnerable : {-9.0, -10.0, -24.0, -25.0}) {
        SCOPED_TRACE(vulnerable);
        set_value(*b, kNpcVulnerable, vulnerable);
        set_key(kBlackDontBehave, 100);
        // Shaken by -3 + r(7) down, then across: one end of the range,
        // then the other, the top down in one case and across in the next.
        const bool top_down = vulnerable > -20;
        random_seed = level_frame::seed_for(top_down ? level_frame::Draws{{7, 6}, {7, 0}}
                                                     : level_frame::Draws{{7, 0}, {7, 6}});
        run_black_boss_fight(frames);
        const bool hurt = vulnerable <= -10 && vulnerable > -25;
        EXPECT_EQ(s->blend_color.g, hurt ? 0 : 255);
        // At -10 the draws 6 and 0 give 3 down and -3 across, so 1297, 643; at -24 they are
        // swapped, giving 1303, 637.
        EXPECT_EQ(s->exact_x, hurt ? 1300 + (top_down ? -3 : 3) : 1300);
        EXPECT_EQ(s->exact_y, hurt ? 640 + (top_down ? 3 : -3) : 640);
    }
}

TEST_F(BlackFightTest, TheCameraAimsBetweenBossAndPlayerInsideTheArena) {
    struct Case {
        double boss_x, player_x, camera_x, slide_x;
    };
    // The aim is the midpoint, 1250 in the first case, kept between 1168 and 1392 when the
    // midpoint is 750 or 1950. The last case differs from the second only in the camera: from 1200
    // the aim is 1360, 160 ahead of it and short of 1392.
    for (const Case& c : {Case{1300, 1200, 1250, 1250}, Case{2000, 1900, 1800, 1392}, Case{800, 700, 900, 1168},
                          Case{2000, 1900, 1200, 1360}}) {
        SCOPED_TRACE(c.camera_x);
        StrongholdCityFixture f;
        f.fight_keys();
        f.set_key(kBlackDontBehave, 100);
        f.sprite();
        f.boss(c.boss_x, 600);
        f.player->set_position(c.player_x, 600);
        f.view_camera->set_position(c.camera_x, 360);
        run_black_boss_fight(f.frames);
        EXPECT_EQ(value(*f.view_camera, kScrollSlideX), c.slide_x);
        EXPECT_EQ(value(*f.view_camera, kScrollSlideY), 520);
    }
}

}  // namespace black_fight_test
