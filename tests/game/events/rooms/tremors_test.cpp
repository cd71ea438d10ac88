/*
 * Drives update_tremors through its clock, which runs quietly up to the wait, then through a spell
 * of the last value's length, and then drops back by the sum of both. A test places the clock with
 * keys(), advances it with tick() and reads the result from the progress store, the camera and the
 * new effect sprites. The keys must exist first, since without them the update does nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object233.h"
#include "rooms_test_support.h"

namespace tremors_test {

using rooms_test::RoomsFixture;

class TremorsTest : public RoomsFixture {
protected:
    // Sets up the state in which the quiet clock runs: flag on, and an area and room that do not
    // stop it. Sound 91 is registered because the rumble is found by looking for the channel that
    // plays it.
    TremorsTest() {
        set_flag(frames, LevelFlag::kTremors, true);
        working(frames).insert(kBaseFxVolume, 9);
        sounds.add_sound(91);
        in_room("city", "3+");
    }

    void in_room(const std::string& area, const std::string& room) {
        set_string(level_controller(frames), kLevelControllerStrArea, area);
        set_string(level_controller(frames), kLevelControllerStrRoom, room);
    }

    // The keys as the story's start makes them (all 0), then these.
    void keys(double clock, double wait, double last) {
        // The keys have to be inserted before values are set, because the update leaves absent
        // keys absent.
        init_tremor_keys(frames);
        Store p = progress(frames);
        p.set(kTremors, clock);
        p.set(kTremorsWait, wait);
        p.set(kTremorsLast, last);
    }

    double clock() { return progress(frames).number(kTremors); }

    // One tick: whether the camera jolted and how many particles came.
    struct Tick {
        bool jolted;
        int particles;
    };
    Tick tick() {
        // The shake is cleared first, so a 3 found after the update was written by this tick.
        set_value(camera(frames), kScrollShake, 0);
        update_tremors(frames);
        // New particles are counted before they are committed; after the commit they no longer
        // count as new, so the next tick counts only its own.
        const int particles = static_cast<int>(made(kEffectsList).size());
        frames.commit_new_instances();
        return {value(camera(frames), kScrollShake) == 3, particles};
    }

    level_frame::TestSoundBank sounds;
};

// Starting from 0, the clock either reaches 1 or stays. It stays in midway, in house 22+ but not
// 21+, during cutscene 1 but not 2, with a prevent of 1.7, and when the wait or the last value is
// 0.
TEST_F(TremorsTest, TheQuietClockStandsStillWhereAndWhileItShould) {
    const struct {
        const char* area;
        const char* room;
        double cutscene;
        double prevent;
        double wait;
        double last;
        double after;
    } cases[] = {
        {"city", "3+", 0, 0, 100, 50, 1},  {"midway", "3+", 0, 0, 100, 50, 0}, {"house", "22+", 0, 0, 100, 50, 0},
        {"house", "21+", 0, 0, 100, 50, 1}, {"city", "3+", 1, 0, 100, 50, 0},   {"city", "3+", 0, 1.7, 100, 50, 0},
        {"city", "3+", 0, 0, 0, 50, 0},     {"city", "3+", 0, 0, 100, 0, 0},    {"city", "3+", 2, 0, 100, 50, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " " << c.room << " cutscene " << c.cutscene << " prevent "
                                        << c.prevent << " wait " << c.wait << " last " << c.last);
        in_room(c.area, c.room);
        set_value(player_controller(frames), kMotherCutscene, c.cutscene);
        keys(0, c.wait, c.last);
        progress(frames).set(kTremorsPrevent, c.prevent);
        tick();
        EXPECT_DOUBLE_EQ(clock(), c.after);
    }
}

TEST_F(TremorsTest, AStartedSpellGoesOnWhereTheQuietClockWouldStand) {
    for (const char* area : {"midway", "city"}) {
        SCOPED_TRACE(area);
        in_room(area, "22+");
        set_value(player_controller(frames), kMotherCutscene, 1);
        // A wait of 20 and a length of 40 make the spell run from 20 to 60, so a clock at 30 is
        // inside it. Area, room and cutscene no longer hold it, and it goes on to 31.
        keys(30, 20, 40);
        tick();
        EXPECT_DOUBLE_EQ(clock(), 31);
    }
}

TEST_F(TremorsTest, ASpellJoltsEvery10TicksSpawnsEvery8AndRumblesOnce) {
    // The clock starts just past the wait of 10, and the length of 1000 keeps all 40 ticks inside
    // one spell. That gives 40 / 10 = 4 jolts and 40 / 8 = 5 particles.
    keys(10.5, 10, 1000);
    progress(frames).set(kTremorsSeverity, 2.9);
    int jolts = 0;
    int particles = 0;
    int rumbles = 0;
    for (int t = 1; t <= 40; ++t) {
        // Channels are emptied before the tick, so a rumble is counted only in the tick that
        // starts it.
        level_frame::TestSoundBank::reset_channels();
        const Tick result = tick();
        jolts += result.jolted ? 1 : 0;
        particles += result.particles;
        rumbles += level_frame::TestSoundBank::channel_of(91) >= 0 ? 1 : 0;
    }
    EXPECT_EQ(jolts, 4);
    EXPECT_EQ(particles, 5);
    EXPECT_EQ(rumbles, 1);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 2) << "the severity truncated";
}

TEST_F(TremorsTest, ParticlesRiseFromAllOverTheView) {
    keys(11, 10, 100);
    // The update is called directly because tick() would commit the particle before it could be
    // examined. The first update inside a spell already spawns one.
    update_tremors(frames);
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    const Sprite& particle = *made(kEffectsList)[0];
    const Sprite& reference = reference_object(frames);
    EXPECT_EQ(particle.layer, &frames.layer(kLayerCollisions));
    EXPECT_EQ(value(particle, kEffectsMoveDir), -90);
    EXPECT_GE(value(particle, kEffectsMoveSpeed), 50);
    EXPECT_LE(value(particle, kEffectsMoveSpeed), 250);
    // The start point lies in the view measured from the reference point, with the left and top
    // edges included and the right and bottom edges excluded.
    EXPECT_GE(particle.exact_x, reference.exact_x);
    EXPECT_LT(particle.exact_x, reference.exact_x + global(frames, kGlobalPlayWidth));
    EXPECT_GE(particle.exact_y, reference.exact_y);
    EXPECT_LT(particle.exact_y, reference.exact_y + global(frames, kGlobalPlayHeight));
}

TEST_F(TremorsTest, TheSpellEndsBackInTheQuietSpellAndTheRumbleCanComeAgain) {
    keys(59.5, 10, 50);
    // The key that marks the rumble as played outlives the tick that ends the spell. The next
    // quiet tick removes it, and only then can another spell rumble.
    tick();  // 60.5: past the spell, taken back by 60
    EXPECT_DOUBLE_EQ(clock(), 0.5);
    EXPECT_TRUE(working(frames).has(kTremorsRumbled));
    tick();
    EXPECT_FALSE(working(frames).has(kTremorsRumbled)) << "quiet again";
}

TEST_F(TremorsTest, PreventHoldsTheClockAtZero) {
    // The clock at 30 lies inside a spell, so prevent does more than stop it: it sets it back to
    // 0, even in mid-spell.
    keys(30, 20, 40);
    progress(frames).set(kTremorsPrevent, 1);
    for (int t = 0; t < 3; ++t) {
        tick();
        EXPECT_DOUBLE_EQ(clock(), 0);
    }
}

TEST_F(TremorsTest, AbsentKeysStayAbsentAndNothingShakes) {
    // Wait and last alone are not enough. With no clock key the update must neither create the
    // other keys nor start a spell.
    progress(frames).insert(kTremorsWait, 10);
    progress(frames).insert(kTremorsLast, 10);
    const Tick result = tick();
    for (StoreKey k : {kTremors, kTremorsJolts, kTremorsParticles}) EXPECT_FALSE(progress(frames).has(k)) << k.text;
    EXPECT_FALSE(result.jolted);
    EXPECT_EQ(result.particles, 0);
    EXPECT_FALSE(working(frames).has(kTremorsRumbled));
}

// The same call is made with the flag off and then on; the clock moves from 0 to 1 only in the
// second, which also shows that one run of the groups is one tick.
TEST_F(TremorsTest, TheGameplayGroupsRunTheTremorsUnderTheirFlag) {
    keys(0, 100, 50);
    set_flag(frames, LevelFlag::kTremors, false);
    run_gameplay_groups(frames);
    EXPECT_DOUBLE_EQ(clock(), 0);
    set_flag(frames, LevelFlag::kTremors, true);
    run_gameplay_groups(frames);
    EXPECT_DOUBLE_EQ(clock(), 1);
}

}  // namespace tremors_test
