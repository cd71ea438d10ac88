/*
 * Drives the carver's action cycle one tick at a time and checks the keys it leaves in the working
 * store. kAct climbs from 1 to 3 as the cycle is set up and shuffled, and a change of kAct2 marks
 * a pick from the shuffled order, which kActString holds as digits with commas. The digit picked
 * becomes kBehave, and the pause before the next pick stands still until that is 0 again, so the
 * tests clear kBehave by hand to end a behaviour. Parts of kinds 11 to 14 enter the shuffle as
 * behaviours 1 to 4.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/random.h"
#include "tests/game/events/forest/carver_fixture.h"

namespace carver_cycle_test {

using carver_test::CarverFixture;

class CarverCycleTest : public ::testing::Test, public CarverFixture {
protected:
    // Moves only the loop count on before the step. The frame time stays put and nothing new is
    // committed, unlike the fixture's tick().
    void cycle() {
        ++frames.loop_count;
        run_carver_action_cycle(frames);
    }
    // The four action parts, in list order of these kinds.
    std::vector<Sprite*> action_parts(std::initializer_list<double> kinds) {
        std::vector<Sprite*> list;
        for (double k : kinds) list.push_back(part(k));
        return list;
    }
    // Ticks of the pause until a pick changes "act2"; how many.
    int ticks_to_next_pick() {
        const double before = w.number(kAct2);
        int n = 0;
        // Any change counts, not just a rise, because an empty fourth slot closes the cycle and
        // leaves kAct2 back at 0 in the same tick. The limit of 200 turns a pick that does not
        // come into a wrong count instead of an endless loop.
        while (w.number(kAct2) == before && n < 200) {
            cycle();
            ++n;
        }
        return n;
    }
};

TEST_F(CarverCycleTest, TheKeySetUpAddsOnlyAbsentKeysSoAResumedFightKeepsItsState) {
    w.set(kAct, 3);
    w.set(kAngleKey, 200);
    w.set(kBehave, 4);
    w.remove(kRadiusKey);
    w.remove(kDigAttack);
    w.remove(kActString);
    // One call has to do both: bring back the two number keys and the text key just removed, and
    // leave alone the three set above.
    init_carver_fight_keys(frames);
    EXPECT_EQ(w.number(kAct), 3) << "kept";
    EXPECT_EQ(w.number(kAngleKey), 200);
    EXPECT_EQ(w.number(kBehave), 4);
    EXPECT_EQ(w.number(kRadiusKey), 848) << "made again";
    EXPECT_EQ(w.number(kDigAttack), 25);
    EXPECT_TRUE(w.has(kActString));
    EXPECT_EQ(w.text(kActString), "");
    // A few start values of the set.
    const struct {
        StoreKey key;
        double start;
    } starts[] = {{kCircle, 1}, {kBodyDistance, 16}, {kBladesHitable, 1}, {kElroSword, 1}, {kHurtYou, 0}, {kShoves, 0}};
    for (const auto& s : starts) EXPECT_EQ(w.number(s.key), s.start) << s.key.text;
    EXPECT_FALSE(w.has(kStartDelay)) << "the start is not the fight's to make";
    EXPECT_FALSE(w.has(kMoveShake)) << "nothing creates the travel shake's key";
}

TEST_F(CarverCycleTest, TheStartDelayBeginsTheFightAtTwentyAndGoes) {
    // 19.5 falls just short, so the key and kAct stay as they are. The limit itself counts:
    // exactly 20 starts the fight.
    w.insert(kStartDelay, 19.5);
    update_carver_start_delay(frames);
    EXPECT_EQ(w.number(kAct), 0);
    EXPECT_TRUE(w.has(kStartDelay));
    w.set(kStartDelay, 20);
    update_carver_start_delay(frames);
    EXPECT_EQ(w.number(kAct), 1);
    EXPECT_FALSE(w.has(kStartDelay));
}

TEST_F(CarverCycleTest, TheFirstTickHoldsTheCameraShowsTheBarAndShufflesTheFirstCycleAtOnce) {
    action_parts({11, 12, 13, 14});
    w.set(kAct, 1);
    cycle();
    EXPECT_EQ(value(*view_camera, kScrollRight), 2336);
    EXPECT_EQ(value(*view_camera, kScrollLeft), 1504);
    EXPECT_EQ(value(*view_camera, kScrollBottom), 1800);
    EXPECT_EQ(value(*view_camera, kScrollTop), 360);
    EXPECT_EQ(value(*view_camera, kScrollSkipRoom), 1);
    EXPECT_EQ(w.number(kHurtYou), 1);
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 1);
    EXPECT_EQ(w.number(kAct), 3) << "1, 2, then 3 in one tick";
    EXPECT_EQ(w.number(kAct2), 0);
    // Four picks of one digit and one comma each make 4 * 2 = 8 characters.
    EXPECT_EQ(w.text(kActString).size(), 8u) << w.text(kActString);
    EXPECT_EQ(w.number(kBehave), 0) << "the pause comes first";
    // The camera stays held on every tick of the stage.
    set_value(*view_camera, kScrollRight, 0);
    cycle();
    EXPECT_EQ(value(*view_camera, kScrollRight), 2336);
}

TEST_F(CarverCycleTest, AShuffleDrawsAmongTheUndrawnPartsInListOrderWithRandomOfTheirCount) {
    // The kinds stand out of numeric order so that list order shows in the result. Taking the last
    // part left each time draws 12, 14, 11 and 13, and less 10 these give "2,4,1,3,".
    const std::vector<Sprite*> parts = action_parts({13, 11, 14, 12});
    // From a seed at each draw's top: each pick takes the last part left.
    const std::uint32_t seed = level_frame::seed_for({{4, 3}, {3, 2}, {2, 1}});
    random_seed = seed;
    // What four draws of random(count) pick among the parts left.
    std::vector<double> left = {13, 11, 14, 12};
    std::string expected;
    for (int count = 4; count >= 1; --count) {
        const int r = random(count);
        expected += int_to_string(static_cast<int>(left[static_cast<std::size_t>(r)]) - 10) + ",";
        left.erase(left.begin() + r);
    }
    EXPECT_EQ(expected, "2,4,1,3,");
    // The replay above uses up the same numbers as the shuffle should, so equal seeds afterwards
    // prove that the shuffle draws four times and no more.
    const auto seed_after = random_seed;
    random_seed = seed;
    w.set(kAct, 2);
    cycle();
    EXPECT_EQ(w.text(kActString), expected);
    EXPECT_EQ(random_seed, seed_after) << "four numbers drawn";
    for (Sprite* p : parts) EXPECT_EQ(value(*p, kCarverActionMark), 0) << "drawn";
    EXPECT_EQ(global(frames, kGlobalScratch7), 0);
}

TEST_F(CarverCycleTest, FourPicksWithAPauseBeforeEachAndTheCycleClosesWhileTheFourthRuns) {
    action_parts({11, 12, 13, 14});
    w.set(kAct, 2);
    cycle();
    const std::string order = w.text(kActString);
    for (int pick = 1; pick <= 4; ++pick) {
        SCOPED_TRACE(pick);
        EXPECT_EQ(ticks_to_next_pick(), 77) << "from 3 up to 80";
        // Digits sit at the even places of the string, with commas between: pick 3 reads index 2 *
        // (3 - 1) = 4.
        EXPECT_EQ(w.number(kBehave), order[static_cast<std::size_t>(2 * (pick - 1))] - '0');
        EXPECT_EQ(w.number(kAct), pick < 4 ? 3 : 2);
        // The pause stands still while the behaviour runs.
        for (int n = 0; n < 10; ++n) cycle();
        EXPECT_EQ(w.number(kAct), pick < 4 ? 3 : 2);
        EXPECT_EQ(w.text(kActString), order) << "no new cycle while a behaviour runs";
        w.set(kBehave, 0);
    }
    // A value other than 0 lets the check below see that the new shuffle resets it.
    set_global(frames, kGlobalScratch7, 5);
    cycle();
    EXPECT_EQ(w.number(kAct), 3) << "a new cycle on the first tick the fourth has ended";
    EXPECT_EQ(w.number(kAct2), 0);
    EXPECT_EQ(w.text(kActString).size(), 8u);
    EXPECT_EQ(global(frames, kGlobalScratch7), 0);
}

TEST_F(CarverCycleTest, ADisabledActionPartLeavesAPauseInItsSlot) {
    const std::vector<Sprite*> parts = action_parts({11, 12, 13, 14});
    // Index 2 is the part of kind 13, whose behaviour is 3. A role of 1 keeps it out of the
    // shuffle, which leaves three picks, or 3 * 2 = 6 characters.
    set_value(*parts[2], kCarverPartRole, 1);
    w.set(kAct, 2);
    cycle();
    EXPECT_EQ(w.text(kActString).size(), 6u) << w.text(kActString);
    EXPECT_EQ(w.text(kActString).find('3'), std::string::npos) << "behaviour 3 is off";
    std::vector<double> picks;
    for (int pick = 1; pick <= 3; ++pick) {
        ticks_to_next_pick();
        picks.push_back(w.number(kBehave));
        w.set(kBehave, 0);
    }
    EXPECT_EQ(ticks_to_next_pick(), 77) << "the fourth slot is a pause of its own";
    EXPECT_EQ(w.number(kBehave), 0);
    EXPECT_EQ(w.number(kAct), 3) << "which closes the cycle and shuffles the next at once";
    EXPECT_EQ(w.number(kAct2), 0);
    for (double p : picks) EXPECT_NE(p, 0);
}

TEST_F(CarverCycleTest, WithoutActionPartsTheCycleOnlyPauses) {
    w.set(kAct, 2);
    cycle();
    EXPECT_EQ(w.text(kActString), "");
    // kBehave stays 0 after an empty pick, so the next pause runs on without the test having to
    // end anything.
    for (int pick = 1; pick <= 4; ++pick) {
        EXPECT_EQ(ticks_to_next_pick(), 77);
        EXPECT_EQ(w.number(kBehave), 0);
    }
}

}  // namespace carver_cycle_test
