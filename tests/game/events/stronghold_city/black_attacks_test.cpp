// The black boss's attacks through their dispatcher: the taunting walk's
// hand-over to the punch, the punch's strike and wave, the drops, the
// throw and the special moves' ends.
#include <algorithm>
#include <vector>

#include "tests/game/events/stronghold_city/stronghold_city_fixture.h"

namespace black_attacks_test {

using stronghold_city_test::StrongholdCityFixture;
using level_frame::Sounds;

// Steps run_attacks() tick by tick and checks what each attack leaves in the keys, the boss's
// values, the sprite's pose and the effects, hit boxes and sounds made. kBlackMode names the move
// and kBlackCount its step; the taunting walk and the drops run on their own clocks, kBlackCocky
// and kBlackEnemies, removed when they end. Several tests enter a move halfway by setting these
// keys and forcing a frame. next_tick() must separate ticks whose new sprites are compared, as
// made() lists those made since.
class BlackAttacksTest : public ::testing::Test, public StrongholdCityFixture {
protected:
    // The attacks need these keys before a test body runs. A test that builds its own
    // StrongholdCityFixture must call fight_keys() on that one too, since this fills only the
    // inherited one.
    BlackAttacksTest() { fight_keys(); }
};

// The walk removes its key and sets the mode in one tick, but the punch starts only at the
// dispatcher's next run, so for one tick the mode says punch while the sprite still shows the
// walk.
TEST_F(BlackAttacksTest, TheWalksSwitchToThePunchTakesEffectInTheNextTick) {
    Sprite* s = sprite(1100, 600);
    Sprite* b = boss(1100, 600);
    set_value(*b, kNpcEnabled, 1);
    player->set_position(1000, 600);
    set_key(kBlackCocky, 0);
    run_attacks();
    EXPECT_EQ(value(*b, kNpcMoving), 0) << "within reach at once";
    EXPECT_EQ(key(kBlackMode), kBlackModePunch);
    EXPECT_FALSE(working(frames).has(kBlackCocky));
    EXPECT_TRUE(s->is_animation("Walk")) << "no punch in this tick";
    next_tick();
    run_attacks();
    EXPECT_TRUE(s->is_animation("Punch"));
    EXPECT_EQ(s->speed, 14) << "the punch's animation speed";
    EXPECT_EQ(key(kBlackCount), 1);
}

// The walk's clock counts from the first run, even while the boss is in the air or in another
// pose; only the movement waits. The player is 800 away, so the clock and not his nearness ends
// this walk.
TEST_F(BlackAttacksTest, TheWalkStartsOnlyOnTheGroundFromTheIdlePoseAndEndsAt800) {
    Sprite* s = sprite(1800, 600);
    Sprite* b = boss(1800, 600);
    set_value(*b, kNpcEnabled, 1);
    set_value(*b, kNpcAir, 2);
    player->set_position(1000, 600);
    set_key(kBlackCocky, 0);
    run_attacks();
    EXPECT_EQ(value(*b, kNpcMoving), 0) << "in the air";
    set_value(*b, kNpcAir, 0);
    s->set_animation("Land");
    run_attacks();
    EXPECT_EQ(value(*b, kNpcMoving), 0) << "no sprite in the idle pose";
    s->set_animation("Default");
    run_attacks();
    EXPECT_EQ(value(*b, kNpcMoving), 1);
    EXPECT_EQ(value(*b, kNpcMaxSpeed), 75);
    EXPECT_EQ(value(*b, kNpcDirection), -1);
    EXPECT_TRUE(s->is_animation("Walk"));
    EXPECT_EQ(s->speed, 8) << "the walk's animation speed";
    set_value(*b, kNpcVulnerable, -10);
    run_attacks();
    // The 4 is four runs at 1 each, two of them before the walk could start. The hit adds 800 /
    // 60, about 13.3, in the last run alone, so a boss under fire gives up the walk much sooner.
    EXPECT_DOUBLE_EQ(key(kBlackCocky), 4 + 800 * frame_delta) << "a hit adds 800 a second";
    set_key(kBlackCocky, 799.5);
    run_attacks();
    EXPECT_FALSE(working(frames).has(kBlackCocky));
    EXPECT_EQ(value(*b, kNpcMoving), 0);
    EXPECT_TRUE(s->is_animation("Default"));
}

// The strike shows as the count jumping to 200 or more. At 60 ticks a second the clock reaches 15
// in small steps; at 2, one tick is as long as 30 of those and passes 15 without equalling it, yet
// the strike must still wait for the second tick.
TEST_F(BlackAttacksTest, ThePunchStrikesOnTheFirstTickAtOrPast15NeverTheFirst) {
    for (double ticks_a_second : {60.0, 2.0}) {
        SCOPED_TRACE(ticks_a_second);
        StrongholdCityFixture f;
        f.fight_keys();
        frame_delta = 1 / ticks_a_second;
        f.sprite(1100, 600);
        f.boss(1100, 600);
        f.player->set_position(1000, 600);
        f.set_key(kBlackMode, kBlackModePunch);
        level_frame::TestSoundBank bank;
        bank.hear(f.frames, {80, 83, 90});
        int strike = 0;
        for (int tick = 1; tick <= 40 && strike == 0; ++tick) {
            // Cleared before each run, so that heard() holds this tick's sounds alone and every
            // tick before the strike is checked for silence.
            level_frame::TestSoundBank::reset_channels();
            f.run_attacks();
            if (f.key(kBlackCount) >= 200) strike = tick;
            // The strike's three sounds; the wave from behind the boss, who
            // faces the player on his left, and the flash at his chest.
            EXPECT_EQ(level_frame::TestSoundBank::heard(),
                      (strike == 0 ? Sounds{} : Sounds{{80, 0.5, 1}, {83, 1.2, -5}, {90, 0.9, -3}}))
                << tick;
            if (strike != 0) {
                EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(3, sound_pan(f.frames, 1100)))
                    << "from the boss's sprite";
                // The order of creation tells the two apart. The player is on the left, so behind
                // the boss is to the right: the wave is at 1240, 558 and the flash at 1100, 584.
                const std::vector<Sprite*> made = f.made(kEffectsList);
                ASSERT_GE(made.size(), 2u);
                EXPECT_EQ(made[0]->exact_x, 1100 + 140);
                EXPECT_EQ(made[0]->exact_y, 600 - 42);
                EXPECT_EQ(made[1]->exact_x, 1100);
                EXPECT_EQ(made[1]->exact_y, 600 - 16);
            }
            f.next_tick();
        }
        EXPECT_EQ(strike, ticks_a_second == 60 ? 16 : 2);
        EXPECT_EQ(value(camera(f.frames), kScrollShake), 8);
    }
}

// A count of 200 puts the punch past its strike, when its waves are looked after in each tick. The
// wave keeps its x of 900 and takes its height from the boss: 600 - 42 = 558, from wherever it
// was.
TEST_F(BlackAttacksTest, ThePunchsWaveFollowsTheBossAndMakesAHitBoxEveryTick) {
    sprite(1100, 600);
    Sprite* b = boss(1100, 600);
    set_value(*b, kNpcDirection, -1);
    player->set_position(1000, 600);
    set_key(kBlackMode, kBlackModePunch);
    set_key(kBlackCount, 200);
    Sprite* wave = make(kEffectsList, 900, 100, kLayerFront);
    wave->set_animation("Default2");
    wave->force_frame(98);
    wave->set_width(100);
    wave->set_height(50);
    // The same animation one frame off: frame 98 marks a wave, so this sprite must neither move
    // nor add a second hit box.
    Sprite* other = make(kEffectsList, 700, 100, kLayerFront);
    other->set_animation("Default2");
    other->force_frame(97);
    // The struck punch's blue puffs (the spawners on, so that they are
    // made), each 32 behind the boss and 38 + r(40) up, blown away from him
    // on Front: the first from a seed at the top of its rise.
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    const Sprite* blue = nullptr;
    for (int tick = 0; tick < 3; ++tick) {
        // Set again in each tick, because the draws of the tick before have moved the seed on.
        random_seed = level_frame::seed_for({{40, 39}});
        run_attacks();
        for (const Sprite* e : made(kEffectsList)) {
            if (blue == nullptr && value(*e, kEffectsMoveSpeed) == 600) blue = e;
        }
        const std::vector<Sprite*> boxes = made(kRandomsList);
        ASSERT_EQ(boxes.size(), 1u) << "tick " << tick;
        EXPECT_EQ(boxes[0]->get_x(), 900);
        EXPECT_EQ(boxes[0]->get_y(), 558);
        // The box is 20 smaller than the wave each way: 100 x 50 gives 80 x 30.
        EXPECT_EQ(boxes[0]->get_scaled_width(), 80);
        EXPECT_EQ(boxes[0]->get_scaled_height(), 30);
        EXPECT_EQ(value(*boxes[0], kRandomsValue2), 10);
        EXPECT_EQ(value(*boxes[0], kRandomsValue3), kHitPlayer);
        // The faded wave leaves its one puff, where it is, on the first tick only.
        EXPECT_EQ(value(*wave, kEffectsVariable), 1);
        const std::vector<Sprite*> effects = made(kEffectsList);
        // The puff is known by the x it shares with the wave, 900; the blue ones, at 1132, are not
        // counted.
        const auto puffs = std::count_if(effects.begin(), effects.end(),
                                         [&](const Sprite* e) { return e->exact_x == wave->exact_x; });
        EXPECT_EQ(puffs, tick == 0 ? 1 : 0) << "tick " << tick;
        next_tick();
    }
    EXPECT_EQ(wave->exact_y, 558);
    EXPECT_EQ(other->exact_y, 100) << "not a wave";
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->get_x(), 1100 + 32);
    EXPECT_EQ(blue->get_y(), 600 - 38 - 39);
    EXPECT_EQ(value(*blue, kEffectsMoveDir), 0);
    EXPECT_EQ(layer_index_of(*blue), kLayerFront);
    EXPECT_EQ(value(*blue, kEffectsAnimDestroy), 1) << "gone at its last frame";
}

// The end needs both the last frame and a count of 210. The sprite stays on frame 11, so the count
// decides: 205 steps to 206 and the punch goes on, 209 steps to 210 and it ends.
TEST_F(BlackAttacksTest, ThePunchEndsOnItsLastFrameFromCount210) {
    Sprite* s = sprite(1100, 600);
    Sprite* b = boss(1100, 600);
    set_key(kBlackMode, kBlackModePunch);
    set_key(kBlackCount, 205);
    s->set_animation("Punch");
    s->force_frame(11);
    run_attacks();
    EXPECT_EQ(key(kBlackMode), kBlackModePunch) << "before 210";
    set_key(kBlackCount, 209);
    run_attacks();
    EXPECT_EQ(key(kBlackMode), kBlackModeNone);
    // While this runs, update_black_behaviour() chooses no new move.
    EXPECT_EQ(key(kBlackDontBehave), 10) << "a free boss cools down";
    EXPECT_EQ(value(*b, kNpcUsurper), 1);
    EXPECT_TRUE(s->is_animation("Default"));
}

// The places across are 1280 and 480 to either side of it, whatever the camera's x of 640; only
// the starting height comes from the camera, 560 - 460 = 100.
TEST_F(BlackAttacksTest, EachDropFiresOnceInOrderAndTheLastEndsTheSeries) {
    sprite();
    boss();
    view_camera->set_position(640, 560);
    set_key(kBlackEnemies, 60);
    std::vector<std::vector<double>> drops;  // x, y, the line it lands on
    for (int tick = 0; tick < 200 && working(frames).has(kBlackEnemies); ++tick) {
        run_attacks();
        next_tick();
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (value(e, kEffectsType) == kImpactPieceEffect) {
                drops.push_back({e.exact_x, e.exact_y, value(e, kEffectsVariable)});
            }
            // Destroyed once read, or a piece still falling would be listed again in the next tick
            // and break the count of three.
            e.destroy();
        });
    }
    // Each from 460 above the camera, falling 490, then 288 and 288.
    const std::vector<std::vector<double>> want{{1280, 100, 100 + 490}, {800, 100, 100 + 288}, {1760, 100, 100 + 288}};
    EXPECT_EQ(drops, want);
    EXPECT_FALSE(working(frames).has(kBlackEnemies));
}

// The release happens at count 1 and moves it to 2, so a sprite that shows the throwing frame for
// several ticks still throws one shot.
TEST_F(BlackAttacksTest, TheThrowReleasesOnlyWithItsCounterAt1AndEndsOnFrame9) {
    init_parameter_keys(frames);  // the spawners read the effects' strings
    Sprite* s = sprite(1100, 600);
    boss(1100, 600);
    set_key(kBlackMode, kBlackModeThrow);
    run_attacks();
    EXPECT_TRUE(s->is_animation("Throw"));
    EXPECT_EQ(key(kBlackCount), 1);
    s->force_frame(3);
    next_tick();
    level_frame::TestSoundBank bank;
    bank.hear(frames, {14, 69, 80});
    run_attacks();
    EXPECT_EQ(key(kBlackCount), 2);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (Sounds{{80, 0.75, 2}, {69, 1.4, 0}, {14, 0.8, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(3, sound_pan(frames, 1100)));
    const std::vector<Sprite*> made_now = made(kEffectsList);
    ASSERT_EQ(made_now.size(), 3u) << "the shot and its two flashes";
    for (const Sprite* e : made_now) {
        EXPECT_EQ(e->exact_x, 1100);
        EXPECT_EQ(e->exact_y, 600 - 16);
        EXPECT_EQ(layer_index_of(*e), kLayerFront);
    }
    // The shot, kind 60, with its 300; a yellow flash at frame 122, a
    // quarter of the image, opacity 200, fading by 750 as it grows by 1500;
    // a puff at frame 4 shrinking by 1300.
    const Sprite &shot = *made_now[0], &flash = *made_now[1], &puff = *made_now[2];
    EXPECT_EQ(value(shot, kEffectsType), 60);
    EXPECT_EQ(value(shot, kEffectsVariable), 300);
    EXPECT_EQ(flash.get_frame(), 122);
    // (The puff is made at the image's size.)
    EXPECT_FLOAT_EQ(flash.get_scaled_width(), 0.25f * puff.get_scaled_width());
    EXPECT_FLOAT_EQ(flash.get_scaled_height(), 0.25f * puff.get_scaled_height());
    EXPECT_EQ(value(flash, kEffectsResize), 1500);
    EXPECT_EQ(value(flash, kEffectsOpacity), 200);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 750);
    EXPECT_EQ(flash.blend_color, (Color{95, 217, 254, 255})) << "filter 16701791";
    EXPECT_TRUE(puff.is_animation("Default2"));
    EXPECT_EQ(puff.get_frame(), 4);
    EXPECT_EQ(value(puff, kEffectsResize), -1300);
    next_tick();
    run_attacks();
    EXPECT_TRUE(made(kEffectsList).empty()) << "once";
    s->force_frame(9);
    run_attacks();
    EXPECT_EQ(key(kBlackMode), kBlackModeNone);
    EXPECT_TRUE(s->is_animation("Default"));
}

// The boss turns towards the arena's middle at 1280: to 1 from its left, to -1 from its right.
// Exactly on it the direction is 0, which place_black_sprites() is the one to turn into 1.
TEST_F(BlackAttacksTest, TheEliteBallAimsByTheBossesSideOfTheArena) {
    struct Case {
        double x, direction;
    };
    for (const Case& c : {Case{1000, 1}, Case{1500, -1}, Case{1280, 0}}) {
        SCOPED_TRACE(c.x);
        StrongholdCityFixture f;
        f.fight_keys();
        f.set_key(kBlackMode, kBlackModeEliteBall);
        f.sprite(static_cast<int>(c.x), 600);
        Sprite* b = f.boss(c.x, 600);
        f.run_attacks();
        EXPECT_EQ(value(*b, kNpcDirection), c.direction);
        EXPECT_EQ(f.key(kBlackCount), 2);
        // Skips the wait: one step on from 49 the ball is released and the count jumps to 200.
        f.set_key(kBlackCount, 49);
        f.next_tick();
        f.run_attacks();
        EXPECT_EQ(f.key(kBlackCount), 200);
        EXPECT_EQ(f.made(kEffectsList).size(), 3u);
    }
}

}  // namespace black_attacks_test
