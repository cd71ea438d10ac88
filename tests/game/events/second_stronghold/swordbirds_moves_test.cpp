// The swordbirds boss's ranged moves, one tick at a time from the phase
// each step starts at: the tell, the held wind-up, the knives, the burst of
// shots and the idle pose a finished move settles into.
#include <string>
#include <vector>

#include "tests/game/events/second_stronghold/seen_effects.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace swordbirds_moves_test {

using level_frame::TestSoundBank;
using level_frame::Sounds;
using seen_effects::seen;

class SwordbirdsMovesTest : public ::testing::Test, public vanisher_swordbirds_test::FightFixture {
protected:
    SwordbirdsMovesTest() {
        boss_ = boss(2256, 576, 800, 800);
        set_value(*boss_, kNpcDirection, -1);
        lawrence_ = sprite(kLawrenceList, 2256, 576);
        for (StoreKey k : {kMeMove1, kMeMove2, kMeMove3, kMeMove4, kMeHit, kMeStrikes}) set_key(k, 0);
        set_key(kMeSpeed, 1);
        bank.hear(frames, {31, 80, 85});
    }
    void moves() {
        narrow(frames, kNpcList, is_stronghold_boss, [&] { run_swordbirds_moves(frames); });
    }
    // The move at that point of its timeline, the sprite on that frame.
    void at(double move, double clock, const char* animation = nullptr, int frame = 1) {
        set_key(kMeMove1, move);
        set_key(kMeMove2, clock);
        if (animation != nullptr) lawrence_->set_animation(animation);
        lawrence_->force_frame(frame);
    }
    std::vector<Sprite*> made_of_type(double type) {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    Sprite* boss_ = nullptr;
    Sprite* lawrence_ = nullptr;
    TestSoundBank bank;
};

// The first tick: the move's tell and its ring over the boss's head, the
// sprite's animation from its start.
TEST_F(SwordbirdsMovesTest, EachMoveStartsWithItsTellAndAnimation) {
    struct Case {
        double move;
        const char* animation;
        double tell_resize;
        std::vector<double> tell;
    };
    // Each tell 84 over the boss's head (its top at 512) on the text layer,
    // frame 12 at 150 fading by 800, sized and tinted by its move.
    const Case cases[] = {
        {1, "Throw", -2000,
         {2256, 512 - 84, kLayerText, 12, static_cast<float>(85.4), static_cast<float>(85.4), 150, 800, 0, 255, 255,
          255, 255}},
        {2, "Shoot", 2000,
         {2256, 512 - 84, kLayerText, 12, static_cast<float>(24.4), static_cast<float>(24.4), 150, 800, 0, 87, 201,
          255, 255}},
        {3, "Throw Low", 0, {2256, 512 - 84, kLayerText, 12, 61, 61, 150, 800, 0, 255, 0, 0, 255}}};
    for (const Case& c : cases) {
        at(c.move, 0, "Default", 5);
        moves();
        EXPECT_TRUE(lawrence_->is_animation(c.animation)) << c.move;
        EXPECT_EQ(lawrence_->get_frame(), 1);
        EXPECT_EQ(key(kMeMove2), 1);
        const std::vector<Sprite*> tells = made(kEffectsList);
        ASSERT_EQ(tells.size(), 2u) << c.move;
        const double top = 576 - boss_->get_scaled_height();
        ASSERT_EQ(top, 512);
        EXPECT_EQ(seen(*tells[0]), c.tell) << c.move;
        EXPECT_EQ(value(*tells[0], kEffectsResize), c.tell_resize);
        // The ring 64 over its head, frame 33 at 150 fading by 300.
        EXPECT_EQ(seen(*tells[1]), (std::vector<double>{2256, 512 - 64, kLayerText, 33, 122, 122, 150, 300, 0, 255, 255,
                                                        255, 255}));
        next_tick();
    }
}

TEST_F(SwordbirdsMovesTest, TheWindUpHoldsItsFrameAndJumpsFromFiftyToTwoHundred) {
    struct Case {
        double move;
        const char* animation;
        double clock;
        int frame;
        double after;
        int shown;
    };
    const Case cases[] = {
        {1, "Throw", 10, 9, 11, 6},       {1, "Throw", 10, 5, 11, 5},      {2, "Shoot", 10, 5, 11, 3},
        {3, "Throw Low", 10, 8, 11, 6},   {1, "Throw", 49, 9, 200, 6},     {1, "Throw", 199, 9, 200, 9},
        {2, "Shoot", 48.5, 2, 49.5, 2},
    };
    for (const Case& c : cases) {
        at(c.move, c.clock, c.animation, c.frame);
        moves();
        EXPECT_EQ(key(kMeMove2), c.after) << c.animation << " " << c.clock;
        EXPECT_EQ(lawrence_->get_frame(), c.shown) << c.animation << " " << c.clock;
    }
}

// The throws let go at 240: the knife leaves the hand high or low, hidden,
// mirrored, flying left at 800; the thrown one is the variant when rolled.
TEST_F(SwordbirdsMovesTest, TheThrowsLetTheKnifeGoAtTwoHundredForty) {
    struct Case {
        double move;
        const char* animation;
        double variant;
        double dy;
    };
    const Case cases[] = {{1, "Throw", 0, -66}, {1, "Throw", 1, -66}, {3, "Throw Low", 1, -12}};
    for (const Case& c : cases) {
        at(c.move, 239, c.animation, 6);
        set_key(kMeMove3, c.variant);
        TestSoundBank::reset_channels();
        moves();
        EXPECT_EQ(key(kMeMove2), 300) << c.move;
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{31, 1.3, 0}, {80, 0.65, 0}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 2256), sound_pan(frames, 2256)}))
            << "from the boss";
        EXPECT_EQ(lawrence_->get_frame(), 7);
        const std::vector<Sprite*> knives = made_of_type(kThrownKnifeEffect);
        ASSERT_EQ(knives.size(), 1u);
        const Sprite& knife = *knives[0];
        EXPECT_EQ(knife.exact_x, 2256 - 24);
        EXPECT_EQ(knife.exact_y, 576 + c.dy);
        EXPECT_FALSE(knife.is_visible());
        EXPECT_EQ(value(knife, kEffectsMoveSpeed), 800);
        EXPECT_EQ(value(knife, kEffectsMoveDir), 180);
        EXPECT_LT(knife.get_scaled_width(), 0) << "mirrored";
        EXPECT_EQ(value(knife, kEffectsVariable2), c.move == 1 ? c.variant : 0) << "only the high knife is the variant";
        next_tick();
    }
}

TEST_F(SwordbirdsMovesTest, TheKnifeVariantIsRolledFromTheFourthStrike) {
    struct Case {
        double strikes;
        int draw;
        double variant;
    };
    const Case cases[] = {{4, 1, 1}, {4, 2, 0}, {3, 1, 0}};
    for (const Case& c : cases) {
        at(1, 0, "Default");
        set_key(kMeMove3, 0);
        set_key(kMeStrikes, c.strikes);
        random_seed = level_frame::seed_for({{3, c.draw}});
        moves();
        EXPECT_EQ(key(kMeMove3), c.variant) << c.strikes << " " << c.draw;
        next_tick();
    }
}

// From 240 to 300 a shot every 7 ticks, whatever the pace: 9 at pace 1, 5
// at pace 2; each from the muzzle 110 pixels before the boss, with smoke
// and the recoil frames 4 to 6; from 300 the sprite settles from frame 7.
TEST_F(SwordbirdsMovesTest, TheBurstFiresEverySevenTicksFromTheMuzzle) {
    for (double pace : {1.0, 2.0}) {
        SCOPED_TRACE(pace);
        set_key(kMeSpeed, pace);
        at(2, 240 - pace, "Shoot", 3);
        set_key(kMeMove3, 0);
        int shots = 0;
        for (int n = 0; n < 80 && key(kMeMove2) < 300; ++n) {
            lawrence_->force_frame(6);
            TestSoundBank::reset_channels();
            // The smoke's speed 50 + r(51), drawn before its heading
            // r(45) - 22: from a seed at the tops of both.
            random_seed = level_frame::seed_for({{51, 50}, {45, 44}});
            moves();
            const std::vector<Sprite*> bullets = made_of_type(32);
            shots += static_cast<int>(bullets.size());
            for (const Sprite* b : bullets) {
                EXPECT_EQ(b->exact_x, 2256 - 110);
                EXPECT_EQ(b->exact_y, 576 - 84);
                // Frame 74 on the sprites' layer, turned and heading the way it is fired.
                EXPECT_EQ((std::vector<double>{value(*b, kEffectsMoveSpeed), value(*b, kEffectsMoveDir),
                                               static_cast<double>(b->get_frame()), b->get_angle(),
                                               static_cast<double>(layer_index_of(*b))}),
                          (std::vector<double>{1800, 180, 74, 180, kLayerSprites}));
                EXPECT_EQ(b->get_index_in_layer(), 1) << "at the back of its layer, behind the boss";
                EXPECT_EQ(lawrence_->get_frame(), 4) << "the recoil";
                EXPECT_EQ(lawrence_->speed, 23);
                const std::vector<Sprite*> made_now = made(kEffectsList);
                ASSERT_EQ(made_now.size(), 2u) << "the bullet and its smoke";
                // The smoke at the muzzle.
                EXPECT_EQ(made_now[1]->exact_x, 2256 - 110);
                EXPECT_EQ(made_now[1]->exact_y, 576 - 84);
                EXPECT_EQ(layer_index_of(*made_now[1]), kLayerSprites);
                EXPECT_EQ(made_now[1]->get_animation_name(), "Explosion 1");
                EXPECT_EQ(value(*made_now[1], kEffectsMoveSpeed), 100);
                EXPECT_EQ(value(*made_now[1], kEffectsMoveDir), 22);
            }
            EXPECT_EQ(TestSoundBank::heard(), (bullets.empty() ? Sounds{} : Sounds{{85, 1.2, 0}}));
            EXPECT_EQ(TestSoundBank::pans(),
                      (bullets.empty() ? std::vector<double>{} : std::vector<double>{sound_pan(frames, 2256)}))
                << "from the boss";
            if (!bullets.empty()) {
                EXPECT_EQ(TestSoundBank::channel_of(85), 49 - 1) << "channels counted from 1";
            }
            if (bullets.empty() && key(kMeMove2) < 300) { EXPECT_EQ(lawrence_->get_frame(), 6); }
            next_tick();
        }
        EXPECT_EQ(shots, pace == 1 ? 9 : 5);
        EXPECT_EQ(lawrence_->get_frame(), 7) << "settling";
        EXPECT_EQ(lawrence_->speed, 12);
        set_key(kMeMove2, 349);
        moves();
        EXPECT_EQ(key(kMeMove1), 0) << "the move ends at 350";
        next_tick();
    }
}

// A move's last frame puts the sprite in an idle pose: by the roll of 5,
// "Idle" until the second strike, and after a punch by a roll of 2.
TEST_F(SwordbirdsMovesTest, TheLastFrameSettlesIntoAnIdlePose) {
    struct Case {
        const char* animation;
        int frame;
        double strikes;
        level_frame::Draws draws;
        const char* pose;
    };
    const Case cases[] = {
        {"Throw", 13, 5, {{5, 3}}, "Pose 2"},
        {"Throw Low", 11, 5, {{5, 4}}, "Pose 1"},
        {"Shoot", 9, 5, {{5, 2}}, "Default"},
        {"Shoot", 9, 1, {{5, 4}}, "Idle"},
        {"Punch", 10, 5, {{5, 4}, {2, 1}}, "Idle"},
        {"Throw", 12, 5, {{5, 4}}, "Throw"},
    };
    for (const Case& c : cases) {
        at(0, 0, c.animation, c.frame);
        set_key(kMeStrikes, c.strikes);
        random_seed = level_frame::seed_for(c.draws);
        moves();
        EXPECT_TRUE(lawrence_->is_animation(c.pose)) << c.animation << " " << c.frame << " -> " << c.pose;
        next_tick();
    }
}

}  // namespace swordbirds_moves_test
