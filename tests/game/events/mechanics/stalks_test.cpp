/*
 * Checks stalks, chains of seven segments that sway from an anchor until they are let go. The
 * working value "stalks" has to be positive for any layout, and "lerp_stalk" plus the stalk's
 * number straightens that stalk and releases it at exactly 1. The layout runs from the base up,
 * each segment starting where the one below ends. A released segment leaves the chain, bursts
 * once, smokes for a while, and keeps spinning and trailing. The last test grows a stalk through a
 * mechanics spark instead of building it by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace stalks_test {

using level_frame::TestSoundBank;
using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

class StalkTest : public MechanicsTest {
protected:
    StalkTest() {
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        frames.working().insert_double("basefx_vol", 1);
        // These are the two sounds of the burst, which the release test looks up by channel.
        sounds.add_sound(116);
        sounds.add_sound(30);
    }
    // Segment `place` of stalk k, anchored at (anchor_x, anchor_y), resting
    // at that angle; left at (0, 0) for the layout to place.
    Sprite& segment(double k, double place, double rest, double anchor_x = 500, double anchor_y = 800) {
        Sprite& s = mechanic(kKindStalk, 0, 0);
        set_value(s, kObject162StalkNumber, k);
        set_value(s, kObject162StalkPlace, place);
        set_value(s, kObject162StalkRestAngle, rest);
        set_value(s, kObject162StalkAnchorX, anchor_x);
        set_value(s, kObject162StalkAnchorY, anchor_y);
        // State 1 is an attached segment that can be released; from 2 upwards it is released, and
        // the value then serves as the release clock.
        set_value(s, kObject162StalkState, 1);
        return s;
    }
    // Stalk k's seven segments, listed top first so that the layout cannot
    // lean on list order.
    std::vector<Sprite*> stalk(double k, double rest) {
        std::vector<Sprite*> chain(7);
        // The segments are made from place 6 down to 0, but each is stored at its own place, so
        // chain[0] is the base.
        for (int place = 6; place >= 0; --place) chain[place] = &segment(k, place, rest);
        return chain;
    }
    void set_working(const std::string& key, double x) {
        // Insert and set together leave the key at x whether it is new or left from an earlier
        // pass, as when "lerp_stalk2" goes from 0.999 to 1.
        frames.working().insert_double(key, x);
        frames.working().set_double(key, x);
    }
    TestSoundBank sounds;
};

TEST_F(StalkTest, EachSegmentHangsFromTheEndOfTheOneBelowItAndSways) {
    set_working("stalks", 1);
    std::vector<Sprite*> chain = stalk(1, -60);
    tick();
    EXPECT_TRUE(has_working("lerp_stalk1")) << "inserted as 0";
    EXPECT_EQ(std::make_pair(chain[0]->x, chain[0]->y), std::make_pair(500, 800)) << "the base at the anchor";
    for (int place = 0; place < 7; ++place) {
        SCOPED_TRACE(place);
        const Sprite& s = *chain[place];
        // The phase has moved on by 80 degrees a second since the angle was taken.
        const double phase = value(s, kObject162StalkSway) - 80 * kTick - place * 45;
        // The sway adds at most 10 degrees either way, and each place lags the one below by 45
        // degrees of phase. Adding 360 before the remainder matches the angle's range of 0 to 360:
        // a rest of -60 is read as 300.
        EXPECT_NEAR(s.get_angle(), std::fmod(-60 + std::sin(phase / kDegreesPerRadian) * 10 + 360, 360), 1e-3);
        if (place > 0) {
            const Sprite& below = *chain[place - 1];
            const double a = below.get_angle();
            // The segment starts 64 pixels along the lower one's angle, counted from that one's x
            // and not its exact_x. From x 500 at 300 degrees that gives 500 + 64 * 0.5 = 532.
            EXPECT_NEAR(s.exact_x, below.x + std::cos(a / kDegreesPerRadian) * 64, 1e-3);
            EXPECT_NEAR(s.exact_y, below.y + std::sin(a / kDegreesPerRadian) * 64, 1e-3);
        }
    }

    // The anchor is read afresh each tick, and the whole stalk follows it.
    set_value(*chain[0], kObject162StalkAnchorX, 700);
    const int top_x = chain[6]->x;
    tick();
    EXPECT_EQ(chain[0]->x, 700);
    // The top moves with the anchor's 200 pixels, give or take what one tick of sway shifts along
    // the chain.
    EXPECT_NEAR(chain[6]->x - top_x, 200, 2);
}

TEST_F(StalkTest, AStalkIsReleasedOnlyWhenItsStraighteningIsExactlyOne) {
    struct Case {
        double lerp;
        bool released;
    };
    // The pass just below 1 guards against a release by rounding or by a looser comparison.
    for (const Case& c : {Case{0.999, false}, Case{1, true}}) {
        SCOPED_TRACE(c.lerp);
        set_working("stalks", 2);
        std::vector<Sprite*> other = stalk(1, 30);
        std::vector<Sprite*> chain = stalk(2, 30);
        set_working("lerp_stalk2", c.lerp);
        tick();
        for (Sprite* s : chain) {
            // The comparison is with 2 or more because the state goes on counting once the segment
            // is released.
            EXPECT_EQ(value(*s, kObject162StalkState) >= 2, c.released);
            EXPECT_EQ(s->get_frame() == 6, c.released);
        }
        for (Sprite* s : other) EXPECT_EQ(value(*s, kObject162StalkState), 1) << "stalk 1 stays";
        if (!c.released) {
            // Nearly straight up: within the sway and the thousandth left.
            EXPECT_NEAR(chain[0]->get_angle(), 270, 10.2);
            // Leaning about 10 degrees at most, a 64 pixel segment still rises about 63, so six of
            // them rise some 378 pixels, clear of the 360 asked for. Up is towards smaller y.
            EXPECT_LT(chain[6]->y, chain[0]->y - 6 * 60);
        }
        for (Sprite* s : other) s->destroy();
        for (Sprite* s : chain) s->destroy();
        // This tick runs between the passes, before stalks with the same numbers are made again.
        tick();
    }
}

TEST_F(StalkTest, AReleasedSegmentBurstsOnceSmokesForTwoThirdsOfASecondAndTrailsForGood) {
    set_working("stalks", 1);
    set_working("lerp_stalk1", 1);
    Sprite& s = segment(1, 0, 0);
    // The frames of the effects each tick makes: 7 and 12 the burst's
    // puffs, 8 its debris, 7 the smoke, 25 the trail.
    std::vector<std::vector<int>> made;
    for (int t = 0; t < 90; ++t) {
        // New effects are taken to be those past the old end of the list, which counts on earlier
        // effects staying listed during the run.
        const std::size_t before = instances(kEffectsList).size();
        tick();
        std::vector<Sprite*> all = instances(kEffectsList);
        made.emplace_back();
        for (std::size_t i = before; i < all.size(); ++i) made.back().push_back(all[i]->get_frame());
        if (t == 0) {
            EXPECT_NE(TestSoundBank::channel_of(116), -1);
            EXPECT_NE(TestSoundBank::channel_of(30), -1);
            // With the channels cleared after the first tick, a second burst would show up as a
            // channel other than -1.
            TestSoundBank::reset_channels();
        }
    }
    EXPECT_EQ(made[0], (std::vector<int>{7, 12, 8, 8, 8, 8, 8, 8, 8, 8, 7, 25}))
        << "the burst, the first smoke and the first trail puff";
    EXPECT_EQ(TestSoundBank::channel_of(116), -1) << "no second burst";
    EXPECT_EQ(value(s, kObject162StalkState), 60) << "the release clock stops";
    std::vector<int> smoke_ticks;
    std::vector<int> trail_ticks;
    for (int t = 1; t < 90; ++t) {
        for (int frame : made[t]) {
            ASSERT_TRUE(frame == 7 || frame == 25) << "tick " << t << ": frame " << frame;
            (frame == 7 ? smoke_ticks : trail_ticks).push_back(t);
        }
    }
    // Every 0.2 s while the clock runs from 20 to 60.
    ASSERT_EQ(smoke_ticks.size(), 3u);
    EXPECT_NEAR(smoke_ticks[0], 12, 1);
    EXPECT_NEAR(smoke_ticks[2], 36, 1);
    // Every eight sixtieths for good.
    ASSERT_EQ(trail_ticks.size(), 11u);
    EXPECT_EQ(trail_ticks[0], 7);
    EXPECT_EQ(trail_ticks[10], 87);
    // Ninety ticks are 1.5 seconds, so the turn is 90 degrees, with one tick's turn of 1 degree
    // allowed.
    EXPECT_NEAR(s.get_angle(), 90, 1) << "spinning at 60 degrees a second";
}

TEST_F(StalkTest, WithoutAPositiveStalkCountNothingIsLaidOutButReleasedSegmentsStillSpin) {
    struct Case {
        const char* name;
        bool present;
        double count;
    };
    for (const Case& c : {Case{"absent", false, 0}, Case{"zero", true, 0}, Case{"negative", true, -2}}) {
        SCOPED_TRACE(c.name);
        // The key is removed first so that the absent case is truly absent and the others start
        // alike.
        frames.working().remove("stalks");
        if (c.present) set_working("stalks", c.count);
        Sprite& attached = segment(1, 0, 45);
        Sprite& released = segment(1, 1, 45);
        // Setting the state by hand skips the release through the lerp key, which does not exist
        // in this test.
        set_value(released, kObject162StalkState, 2);
        ticks(30);
        // The attached segment keeps the place and angle it was made with, although it has an
        // anchor and a rest angle of 45.
        EXPECT_EQ(std::make_pair(attached.x, attached.y), std::make_pair(0, 0));
        EXPECT_EQ(attached.get_angle(), 0);
        EXPECT_FALSE(has_working("lerp_stalk1"));
        // Thirty ticks at 60 degrees a second make 30 degrees, counted from 0 and not from the
        // rest angle.
        EXPECT_NEAR(value(released, kObject162StalkSpin), 30, 1e-9);
        EXPECT_NEAR(released.get_angle(), 30, 1e-3);
        attached.destroy();
        released.destroy();
        tick();
    }
}

// A spark grows stalk k from its root: seven pieces 32 pixels above it,
// alternating their rest angle, the top one attached, and the burst at the
// root; nothing while the mechanics' routines are shut.
TEST_F(StalkTest, ASparkGrowsSevenPiecesOnARoot) {
    for (bool open : {false, true}) {
        set_flag(frames, LevelFlag::kGameplay, true);
        set_flag(frames, LevelFlag::kLevelMechanics, open);
        // Whatever is still pending is committed first, so that the lists below hold only what the
        // spark makes.
        frames.commit_new_instances();
        call_mechanics_spark(frames, 2, 400, 1332);
        const std::vector<Sprite*> pieces = made(kObject162List);
        const std::vector<Sprite*> effects = made(kEffectsList);
        if (!open) {
            EXPECT_TRUE(pieces.empty());
            EXPECT_TRUE(effects.empty());
            continue;
        }
        // Seven segments and the root itself.
        ASSERT_EQ(pieces.size(), 8u);
        const std::vector<int> frames_shown = {1, 2, 3, 1, 2, 3, 5};
        int chain = 0;
        for (const Sprite* piece : pieces) {
            EXPECT_EQ(value(*piece, kObject162StalkNumber), 2);
            if (value(*piece, kObject162Kind) == kKindStalkRoot) {
                EXPECT_EQ(std::make_pair(piece->x, piece->y), std::make_pair(400, 1332));
                EXPECT_EQ(piece->get_frame(), 4);
                // Adding 360 before the remainder lets -90 and 270 both pass as straight up.
                EXPECT_EQ(std::fmod(piece->get_angle() + 360, 360), 270);
                continue;
            }
            SCOPED_TRACE(chain);
            EXPECT_EQ(value(*piece, kObject162Kind), kKindStalk);
            EXPECT_EQ(value(*piece, kObject162StalkPlace), chain);
            // The pieces zigzag: -10 points right and -170 left, both slightly upwards.
            EXPECT_EQ(value(*piece, kObject162StalkRestAngle), chain % 2 == 0 ? -10 : -170);
            EXPECT_EQ(value(*piece, kObject162StalkState), chain == 6 ? 1 : 0) << "only the top lets go";
            EXPECT_EQ(piece->get_frame(), frames_shown[static_cast<std::size_t>(chain)]);
            EXPECT_EQ(std::make_pair(piece->x, piece->y), std::make_pair(400, 1300));
            // The anchor is the root's own y, not the place 32 pixels higher where the pieces are
            // made.
            EXPECT_EQ(value(*piece, kObject162StalkAnchorY), 1332);
            ++chain;
        }
        EXPECT_EQ(chain, 7);
        // Growing shows only the two puffs, without the debris that a release throws.
        ASSERT_EQ(effects.size(), 2u);
        EXPECT_EQ(effects[0]->get_frame(), 7);
        EXPECT_EQ(effects[1]->get_frame(), 12);
    }
}

}  // namespace stalks_test
