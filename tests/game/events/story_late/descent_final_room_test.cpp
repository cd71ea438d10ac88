/*
 * Checks what happens on entering the descent's room "10+". The first arrival turns recorded
 * choices into two scores, writes a checkpoint and starts the first nightmare; later entries load
 * the next scenes according to kFinalBattle and Mina's score. Most tests prepare the stored keys,
 * call entering and run one step, then read the scores, the instances made, the checkpoint file
 * and the scene names found in the log. Being in the room is not the same as entering it, and
 * several tests step once without an entry to show that nothing happens then.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/n_cat.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object246.h"
#include "game/events/level/shared_routines.h"
#include "input/key_records.h"
#include "tests/game/events/story_late/descent_fixture.h"

namespace descent_final_room_test {

class FinalRoomTest : public descent_fixture::DescentFixture {
protected:
    // in_room only puts the test in the room. The steps tied to an arrival run when a test also
    // calls entering before its step.
    FinalRoomTest() {
        make_scene_arrays();
        in_room("10+");
    }
    // A later entry: the first arrival is behind, the scores are made.
    void after_first_arrival(double final_battle) {
        // The scores are written along with the phase so that the entry finds them already made.
        // The values 1 and 5 are what an arrival with no recorded choices gives.
        p.insert(kFinalBattle, final_battle);
        p.insert(kRoyalChoiceScore, 1);
        p.insert(kMinaStoryScore, 5);
    }
    // The scene scripts loaded in the last tick, in order.
    std::vector<std::string> loads() const {
        static const std::string marker = "Load ./data\\scene\\";
        std::vector<std::string> names;
        for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
            // A name runs from the end of the marker to the end of its line. On a last line
            // without a line break find gives npos, and substr then stops at the end of the log.
            const std::size_t from = at + marker.size();
            names.push_back(log.substr(from, log.find('\n', from) - from));
        }
        return names;
    }
    // The pair loaded last, which replaced any loaded before it.
    std::vector<std::string> last_pair() const {
        const std::vector<std::string> all = loads();
        // With fewer than two loads the short list is returned as it is, so a comparison fails
        // with readable names instead of indexing before the start.
        if (all.size() < 2) return all;
        return {all[all.size() - 2], all.back()};
    }
};

// ---------------------------------------------------------------------------
// The scores, from the choices recorded on the way, on the first arrival.

struct Choice {
    StoreKey key;
    double value;
};
// The choices are written before the arrival, and the other fields are the results expected from
// it. A choice left out of the list is absent from the store, which is not the same as one
// recorded as 0.
struct ScoreCase {
    const char* name;
    std::vector<Choice> choices;
    double royal;
    double mina;
    bool extra_point;
};
// GoogleTest finds this through the namespace of ScoreCase and shows the name in its messages;
// without it the parameter would be printed as raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a test class, so only the parameter interface is added to it.
class ScoreTest : public FinalRoomTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTest, TheChoicesMakeTheScores) {
    const ScoreCase& c = GetParam();
    for (const Choice& choice : c.choices) p.insert(choice.key, choice.value);
    entering("10+");
    step();
    EXPECT_EQ(p.number(kRoyalChoiceScore), c.royal);
    // Mina's score can be a fraction, as the 3.5 of the concern row.
    EXPECT_DOUBLE_EQ(p.number(kMinaStoryScore), c.mina);
    EXPECT_EQ(p.has(kMinaExtraPoint), c.extra_point);
    EXPECT_EQ(p.number(kElroHomeFlag), 100);

    // Once made, later choices change nothing.
    p.set(kAcceptRoyal, 1);
    // On a fresh arrival a concern of 1.5 brings Mina's 5 down to 3.5, so a score that were made
    // again would show the 3 written here.
    p.set(kWhoToldConcern, 3);
    entering("10+");
    step();
    EXPECT_EQ(p.number(kRoyalChoiceScore), c.royal);
    EXPECT_DOUBLE_EQ(p.number(kMinaStoryScore), c.mina);
}

// With nothing recorded the scores are 1 and 5. kWhoToldConcern at 1.5 gives 5 - 1.5 = 3.5, but
// 0.9 takes nothing off. kMinaCaught at 2 gives 6, while 1 or no record leaves 5. The last two
// rows differ only in kIsiMinaImpress: with 2 recorded the score is 6, without it 7, and 7 is the
// one that brings the extra point.
INSTANTIATE_TEST_SUITE_P(
    Choices, ScoreTest,
    ::testing::Values(
        ScoreCase{"none", {}, 1, 5, false},
        ScoreCase{"every_royal_choice",
                  {{kForestTowerChoices, 1}, {kAcceptRoyal, 1}, {kAcceptRoyal2, 1.5}, {kAcceptRoyal3, 1}, {kLunchroomRoyal, 1}},
                  9, 5, false},
        ScoreCase{"transcended", {{kTranscendRoyal, 1}}, 0, 5, false},
        ScoreCase{"told_concern_fraction", {{kWhoToldConcern, 1.5}}, 1, 3.5, false},
        ScoreCase{"told_concern_below_one", {{kWhoToldConcern, 0.9}}, 1, 5, false},
        ScoreCase{"caught_not_one", {{kMinaCaught, 2}}, 1, 6, false},
        ScoreCase{"caught", {{kMinaCaught, 1}}, 1, 5, false},
        ScoreCase{"isi_choice_one_impress_one", {{kIsiMinaChoices, 1}, {kIsiMinaImpress, 1}}, 1, 2, false},
        ScoreCase{"full", {{kMinaCaught, 0}, {kIsiMinaChoices, 2}, {kIsiMinaImpress, 2}}, 1, 6, false},
        ScoreCase{"capped", {{kMinaCaught, 0}, {kIsiMinaChoices, 2}}, 1, 7, true}));

// A full score saved before the extra point was given gets it on an entry.
TEST_F(FinalRoomTest, AFullScoreGrantsTheExtraPointOnEntry) {
    after_first_arrival(2);
    // Written over the 5 from the helper, with no extra point recorded. The first step has no
    // entry before it and must leave the point out.
    p.set(kMinaStoryScore, 7);
    step();
    EXPECT_FALSE(p.has(kMinaExtraPoint)) << "only on an entry";
    entering("10+");
    step();
    EXPECT_EQ(p.number(kMinaExtraPoint), 1);
}

// ---------------------------------------------------------------------------
// The first arrival, all in one tick.

TEST_F(FinalRoomTest, TheFirstArrivalStartsTheFirstNightmareAndSetsTheRoomUp) {
    Sprite& rocket = place(kObject162List, 700, 900);
    set_value(rocket, kObject162Kind, kKindRocket);
    // The id ties the riding box to its rocket: the box made on arrival must name 12 as its owner.
    set_value(rocket, kObject162Id, 12);
    entering("10+");
    const std::vector<Sprite*> tubes = step_made(kEffectsList);
    EXPECT_EQ(loads(), std::vector<std::string>{"nightmare0"});
    EXPECT_EQ(p.number(kFinalBattle), 1);
    EXPECT_TRUE(flag(frames, LevelFlag::kFinalBattle));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    ASSERT_TRUE(std::filesystem::exists("data/point"));
    // The checkpoint is read into the slot summary, so the running game's own store stays as the
    // arrival left it and the two can be compared. By the end of the tick that store has the phase
    // and both scores, while the file has the royal score alone of the three.
    frames.slot_summary().load("data/point", kMaxSavedGameBytes);
    EXPECT_FALSE(slot_summary(frames).has(kFinalBattle)) << "the checkpoint replays the arrival";
    EXPECT_TRUE(slot_summary(frames).has(kRoyalChoiceScore));
    EXPECT_FALSE(slot_summary(frames).has(kMinaStoryScore));
    EXPECT_EQ(p.number(kMinaStoryScore), 5);

    // Two overlays and two tubes, the first tube right of the middle and
    // mirrored.
    std::vector<PatternBackdrop*> overlays;
    each_instance<PatternBackdrop>(frames, kObject210List, [&](PatternBackdrop& o) { overlays.push_back(&o); });
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_EQ(value(*overlays[1], kDigitalOverlayIndex), 1);
    EXPECT_FALSE(overlays[0]->is_visible());
    EXPECT_EQ(overlays[0]->width, 1280 + 64);
    EXPECT_EQ(overlays[0]->height, 720 + 64);
    ASSERT_EQ(tubes.size(), 2u);
    // The tubes stand 260 to either side of x 1280, at 1540 and 1020, and the side value has
    // opposite signs.
    EXPECT_EQ(tubes[0]->get_x(), 1540);
    EXPECT_EQ(value(*tubes[0], kTubeSide), -1);
    EXPECT_EQ(tubes[1]->get_x(), 1020);
    EXPECT_EQ(value(*tubes[1], kTubeSide), 1);
    EXPECT_EQ(global(frames, kGlobalScratch37), 1);

    // The rocket reaches further here and carries a riding box.
    EXPECT_EQ(value(rocket, kObject162RocketReach), 96);
    EXPECT_EQ(value(rocket, kObject162RocketTravel), 32);
    // Found by its tag, so other solid blocks in the room would not disturb the count.
    const std::vector<Sprite*> boxes = of_type(kSolidBlockList, kSolidBlockTag, kSolidBlockRocketRide);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kSolidBlockOwner), 12);
    EXPECT_EQ(layer_index_of(*boxes[0]), kLayerCollisions);
    EXPECT_EQ(boxes[0]->get_width(), 32);
    EXPECT_EQ(boxes[0]->get_height(), 176);

    EXPECT_EQ(value(camera(frames), kScrollRight), 1408);
    EXPECT_EQ(value(camera(frames), kScrollTop), 1080);
}

// A later entry with the first nightmare behind: the second, its end scene
// by Mina's score, the checkpoint still at 1.
TEST_F(FinalRoomTest, TheSecondNightmareTakesItsSceneByMinasScore) {
    for (double score : {5.0, 7.0}) {
        // Both scores run in one test, so the stored keys are emptied between them. An insert
        // keeps a value that is already there, and the phase and scores of the first pass would
        // otherwise stay.
        p.table().clear();
        after_first_arrival(1);
        p.set(kMinaStoryScore, score);
        entering("10+");
        step();
        EXPECT_EQ(last_pair(), (std::vector<std::string>{"nightmare2", score == 7 ? "endbattle1_alt" : "endbattle1"})) << score;
        EXPECT_EQ(p.number(kFinalBattle), 2);
        // The running phase has gone from 1 to 2, but the file still says 1, so loading it leads
        // to this same entry again.
        frames.slot_summary().load("data/point", kMaxSavedGameBytes);
        EXPECT_EQ(slot_summary(frames).number(kFinalBattle), 1);
    }
}

struct SkipCase {
    bool extra_point;
    double score;
    const char* end_scene;
};

// From a checkpoint of the last phase: straight to it; the other end scene
// needs both the extra point and the full score (an entry with the full
// score grants the point first).
TEST_F(FinalRoomTest, ThePhaseSkipNeedsTheExtraPointAndTheFullScore) {
    // There is no row with a score of 7 and no extra point, because the entry itself would grant
    // the point. The last row has the point but only 6, which shows that the point alone is not
    // enough.
    for (const SkipCase& c : {SkipCase{true, 7, "endbattle1_alt"}, SkipCase{false, 6, "endbattle1"},
                              SkipCase{true, 6, "endbattle1"}}) {
        p.table().clear();
        after_first_arrival(2);
        p.set(kMinaStoryScore, c.score);
        if (c.extra_point) p.insert(kMinaExtraPoint, 1);
        p.insert(kSkipToPhase3, 1);
        // The pass before left this flag on. Clearing it makes sure that the check below sees what
        // this entry does.
        set_flag(frames, LevelFlag::kFinalBattle, false);
        entering("10+");
        step();
        EXPECT_EQ(last_pair(), (std::vector<std::string>{"nightmare2", c.end_scene})) << c.extra_point;
        EXPECT_EQ(p.number(kFinalBattle), 3);
        EXPECT_TRUE(flag(frames, LevelFlag::kFinalBattle));
    }
}

TEST_F(FinalRoomTest, CompanionsAreHiddenOnEveryEntry) {
    after_first_arrival(2);
    Sprite& mina = place(kMinaList);
    Sprite& cat = place(kCatList);
    step();
    EXPECT_EQ(mina.blend_color.a, 255) << "not between entries";
    for (int entry = 0; entry < 2; ++entry) {
        // Both are made opaque again before each entry, so the second pass proves that hiding is
        // repeated and is not left over from the first.
        mina.blend_color.a = 255;
        cat.blend_color.a = 255;
        entering("10+");
        step();
        EXPECT_EQ(mina.blend_color.a, 0);
        EXPECT_EQ(cat.blend_color.a, 0);
    }
    // The key works by being present, even with the value 0. It brings back Mina alone; the cat
    // stays hidden.
    w.insert(kExposeMina, 0);
    step();
    EXPECT_EQ(mina.blend_color.a, 255);
    EXPECT_EQ(cat.blend_color.a, 0);
}

TEST_F(FinalRoomTest, DeveloperKeysWorkOnlyWithLeftShiftUp) {
    after_first_arrival(2);
    set_global(frames, kGlobalDeveloperMode, 1);
    record_key_event(SDLK_LSHIFT, true);
    record_key_event('k', true);
    step();
    EXPECT_FALSE(w.has(kCockAct1));
    // Emptying the records forgets the held shift as well as the K. The same key recorded alone
    // then works.
    input_records.key_count = 0;
    record_key_event('k', true);
    step();
    EXPECT_TRUE(w.has(kCockAct1));

    // L: the last boss as an enemy, for testing.
    w.insert(kBattleAnim, 3);
    // Clears the K, so that this step answers L only. The enemy appears at the fixed point (1280,
    // 800), with no actor needed to mark the place.
    input_records.key_count = 0;
    record_key_event('l', true);
    const std::vector<Sprite*> made_now = step_made(kNpcList);
    ASSERT_EQ(made_now.size(), 1u);
    EXPECT_EQ(value(*made_now[0], kNpcType), kLastBossNpc);
    EXPECT_EQ(made_now[0]->get_x(), 1280);
    EXPECT_EQ(made_now[0]->get_y(), 800);
    EXPECT_EQ(layer_index_of(*made_now[0]), kLayerCollisions);
    EXPECT_TRUE(flag(frames, LevelFlag::kSaturnBossFight));
    EXPECT_EQ(w.number(kBattleAnim), kBattleAnimClose);
    EXPECT_TRUE(w.has(kBattleB2));
}

TEST_F(FinalRoomTest, GoFightArmsTheBattle) {
    after_first_arrival(2);
    w.insert(kGoFight, 1);
    step();
    EXPECT_FALSE(w.has(kGoFight));
    // The battle is armed by the key being present with the value 0, so both the value and the
    // presence are checked.
    EXPECT_EQ(w.number(kBattleB2), 0);
    EXPECT_TRUE(w.has(kBattleB2));
}

}  // namespace descent_final_room_test
