/*
 * Checks what the rooms of area "concern" do to the player's stored keys, the carried-object
 * table, text links and effects when the area's code is ticked. Each test seeds that state, picks
 * a room either as an entry with entering() or as a plain stay with in_room(), then calls tick()
 * and reads the results. The choice must come before the tick, since much of the work is done on
 * an entry tick alone. Two suites run their body over a table of cases; the rest walk one room, or
 * a pair of them, through several ticks in order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/object233.h"
#include "game/definitions/values/object31.h"
#include "game/definitions/values/object78.h"
#include "game/definitions/values/object88.h"
#include "runtime/array.h"
#include "concern_fixture.h"

namespace concern_entry_rooms_test {

class ConcernEntryRoomTest : public concern_fixture::ConcernTest {
protected:
    // Builds the 10 by 12 table that the elevator rows are written to, which has space for rows 8
    // and 10 and columns 1 to 8. It has to exist before the first tick, and each call places
    // another instance, so a test calls it once and keeps the reference.
    Array& carried_objects() {
        Array& table = place<Array>(kScratchTableList, 0, 0, kLayerTop);
        table.resize(10, 12, 1);
        return table;
    }
};

// One starting stage and what a single tick in room "2+" makes of it. A negative `after` means the
// key must still be absent.
struct ConcernStageCase {
    double before;  // -1: absent
    bool entry;
    double after;
    bool scene;
};
// GoogleTest finds this by the argument's namespace and uses it to name the failing case instead
// of dumping the struct's bytes.
void PrintTo(const ConcernStageCase& c, std::ostream* out) {
    *out << c.before << (c.entry ? " on entry" : "");
}

class ConcernArrivalTest : public ConcernEntryRoomTest, public ::testing::WithParamInterface<ConcernStageCase> {};

// "-theconcern" only ever rises to 8, and the arrival scene plays only when
// it rises on the room's entry.
TEST_P(ConcernArrivalTest, TheStageOnlyRises) {
    const ConcernStageCase& c = GetParam();
    // For -1 nothing is inserted, so the room meets a missing key and not a stored negative
    // number.
    if (c.before >= 0) put(kTheConcernFlag, c.before);
    if (c.entry) {
        entering("2+");
    } else {
        in_room("2+");
    }
    tick();
    if (c.after < 0) {
        EXPECT_FALSE(p.has(kTheConcernFlag));
    } else {
        EXPECT_EQ(p.number(kTheConcernFlag), c.after);
    }
    // Loading the scene and starting it are expected together, so one field serves both checks.
    EXPECT_EQ(scene_loaded("enter_concern2"), c.scene);
    EXPECT_EQ(cutscene_started(1), c.scene);
}

// The 7.5 case shows that the stage rises without an entry, but silently. At 8 and 12 an entry
// changes nothing and plays nothing, and a missing key is not created.
INSTANTIATE_TEST_SUITE_P(Stages, ConcernArrivalTest,
                         ::testing::Values(ConcernStageCase{5, true, 8, true}, ConcernStageCase{7.5, false, 8, false},
                                           ConcernStageCase{8, true, 8, false}, ConcernStageCase{12, true, 12, false},
                                           ConcernStageCase{-1, true, -1, false}));

// `cells` holds columns 1 to 8 of the row as text, so column n is cells[n - 1].
struct ElevatorCase {
    const char* room;
    int row;
    std::vector<std::string> cells;
};
void PrintTo(const ElevatorCase& c, std::ostream* out) { *out << '"' << c.room << '"'; }

class ConcernElevatorRowTest : public ConcernEntryRoomTest, public ::testing::WithParamInterface<ElevatorCase> {};

// Each room writes its elevator's row whole on entry once the bastion has
// been seen: numbers as numbers, the area and room as texts.
TEST_P(ConcernElevatorRowTest, TheRowIsWrittenOnEntryOnlyAfterTheBastion) {
    const ElevatorCase& c = GetParam();
    Array& table = carried_objects();
    // Column 6 ends as a room name in every case, so a surviving "stale" proves that the row was
    // not written.
    table.set_string_2d(6, c.row, "stale");
    entering(c.room);
    tick();
    EXPECT_EQ(table.get_2d(6, c.row).to_string(), "stale") << "the bastion not seen";
    p.insert(kSeenBastion, 1);
    // The bastion is now seen but this is no entry, which tests the second condition separately
    // from the first.
    in_room(c.room);
    tick();
    EXPECT_EQ(table.get_2d(6, c.row).to_string(), "stale") << "not an entry tick";
    entering(c.room);
    tick();
    for (int column = 1; column <= 8; ++column) {
        const Value& cell = table.get_2d(column, c.row);
        EXPECT_EQ(cell.to_string(), c.cells[column - 1]) << "column " << column;
        // to_string() makes the number 8 and the text "8" look alike, so the stored type is
        // checked separately: only columns 5 and 6 may be strings.
        EXPECT_EQ(cell.is_string(), column == 5 || column == 6) << "column " << column;
    }
}

// Three rooms share row 8 and three share row 10, so a row describes whichever of its rooms was
// entered last.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ConcernElevatorRowTest,
    ::testing::Values(ElevatorCase{"2+", 8, {"8", "39", "1856", "320", "concern", "3+", "51", "50"}},
                      ElevatorCase{"6+", 8, {"8", "39", "576", "320", "concern", "5+", "51", "49"}},
                      ElevatorCase{"21+", 8, {"8", "39", "576", "320", "concern", "4+", "51", "51"}},
                      ElevatorCase{"23+", 10, {"10", "39", "576", "320", "concern", "24+", "58", "51"}},
                      ElevatorCase{"25+", 10, {"10", "39", "576", "2480", "concern", "24+", "58", "54"}},
                      ElevatorCase{"41+", 10, {"10", "39", "576", "320", "concern", "40+", "58", "50"}}));

// The pulley's key is inserted on entry and never reset.
TEST_F(ConcernEntryRoomTest, ThePulleyKeyIsInsertedOnce) {
    in_room("6+");
    tick();
    EXPECT_FALSE(p.has(kConcernPulley));
    entering("6+");
    tick();
    EXPECT_EQ(p.number(kConcernPulley), 0);
    // A value other than 0 is needed here, or a second entry that wrote 0 again would go
    // unnoticed.
    p.set(kConcernPulley, 1);
    entering("6+");
    tick();
    EXPECT_EQ(p.number(kConcernPulley), 1);
}

// Room "9+": the information scene once per game; its effects fade, the
// music cue, and "goroom" leads to room "7+" of "concernb".
TEST_F(ConcernEntryRoomTest, TheInformationRoom) {
    Sprite& faded = place(kEffectsList);
    set_value(faded, kEffectsCutscene, 7);
    Sprite& other = place(kEffectsList);
    // A neighbouring number, to show that the fade picks effects by their exact value: 7 gets 200
    // and 6 keeps 0.
    set_value(other, kEffectsCutscene, 6);
    p.insert_text(kMapIcons, "");
    entering("9+");
    tick();
    EXPECT_TRUE(scene_loaded("info_concern"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kConcernInfoFlag), 1);
    EXPECT_EQ(p.text(kMapIcons), "concern+50+45+2");
    EXPECT_EQ(w.number(kMapUpdated), 0);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 800);
    EXPECT_EQ(value(faded, kEffectsSubOpacity), 200);
    EXPECT_EQ(value(other, kEffectsSubOpacity), 0);

    entering("9+");
    tick();
    EXPECT_FALSE(scene_loaded("info_concern")) << "once per game";

    Sprite& controller = level_controller(frames);
    set_value(controller, kLevelControllerLoadRequest, 3);
    tick();
    EXPECT_EQ(string(controller, kLevelControllerStrTransition), "") << "not without goroom";
    w.insert(kGoRoom, 1);
    tick();
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(string(controller, kLevelControllerStrTransition), "1,concernb,7+,1,1,1");
    // The 3 set before the previous tick must be gone by now; which of the two ticks clears it is
    // not pinned.
    EXPECT_EQ(value(controller, kLevelControllerLoadRequest), 0);
}

// Room "13+" closes the quest's open links and marks the quest handled
// when it was never taken; room "19+" then makes the link once.
TEST_F(ConcernEntryRoomTest, TheSideQuestsLink) {
    Sprite& open = place(kTextList);
    set_value(open, kTextId, 3);
    Sprite& trigger = place(kTextList);
    // A text with id 0 must be left alone, so its countdown stays 0 while the one with id 3 gets
    // 10.
    set_value(trigger, kTextId, 0);
    p.insert(kHannibalAlistair, 2);
    in_room("13+");
    tick();
    EXPECT_EQ(value(open, kTextCloseCountdown), 10);
    EXPECT_EQ(value(open, kTextHiddenLetters), 2);
    EXPECT_EQ(value(trigger, kTextCloseCountdown), 0);
    EXPECT_FALSE(p.has(kHanniConcernFlag)) << "the quest is running";

    // The value is still 2 from above; making the link raises it to 3, and that is what stops the
    // next tick from making another.
    in_room("19+");
    tick();
    std::vector<Sprite*> links = made_on(kTextList, kLayerText);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->get_x(), 600);
    EXPECT_EQ(links[0]->get_y(), 400);
    EXPECT_EQ(value(*links[0], kTextLineId), 4023);
    EXPECT_EQ(p.number(kHannibalAlistair), 3);
    // Moves the link out of the newly made instances, so the next made() would list only a second
    // one.
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kTextList).empty());
    EXPECT_EQ(p.number(kHannibalAlistair), 3);

    p.remove(kHannibalAlistair);
    // Cleared so that the 1 expected below can only have been written by the tick in room "13+".
    p.remove(kHanniConcernFlag);
    in_room("13+");
    tick();
    EXPECT_EQ(p.number(kHanniConcernFlag), 1) << "never taken: handled";
}

// The ark's backdrop, made on entry at twice its size, is placed from the
// next tick on, when it has joined its list.
TEST_F(ConcernEntryRoomTest, TheArkBackdropFollowsTheViewFromTheTickAfterItsCreation) {
    reference_object(frames).set_position(1000, 800);
    entering("21+");
    tick();
    std::vector<Sprite*> backdrops = made_on(kArkBackdropList, kLayerFar);
    ASSERT_EQ(backdrops.size(), 1u);
    Sprite& backdrop = *backdrops[0];
    EXPECT_EQ(backdrop.get_x(), 0);
    EXPECT_EQ(backdrop.get_y(), 0);
    EXPECT_EQ(backdrop.get_scaled_width(), 2.0f * static_cast<float>(backdrop.get_image_width()));
    EXPECT_EQ(backdrop.get_scaled_height(), 2.0f * static_cast<float>(backdrop.get_image_height()));
    frames.commit_new_instances();
    // Placed on the same layer after the backdrop, so creation order alone would leave the
    // backdrop behind it.
    const Sprite& later = place(kEffectsList, 0, 0, kLayerFar);
    tick();
    EXPECT_TRUE(made(kArkBackdropList).empty()) << "once per entry";
    EXPECT_GT(backdrop.get_index_in_layer(), later.get_index_in_layer()) << "kept in front of the far layer";
    // (1000 + 640 - 1280) / 1.3 + 1280 and (800 + 360 - 640) / 3 + 672.
    EXPECT_EQ(backdrop.exact_x, static_cast<double>(360.0f / 1.3f + 1280.0f));
    // The sum is done in float and then widened, because the exact comparison needs the same
    // rounding; it comes to about 845.33, and x to about 1556.92.
    EXPECT_EQ(backdrop.exact_y, static_cast<double>(520.0f / 3.0f + 672.0f));
}

// The ark's scene raises the stage to 11 and marks its four map cells.
TEST_F(ConcernEntryRoomTest, TheArkScene) {
    put(kTheConcernFlag, 8);
    entering("21+");
    tick();
    EXPECT_EQ(p.number(kTheConcernFlag), 11);
    EXPECT_EQ(p.number(kHanniConcernFlag), 1);
    EXPECT_TRUE(scene_loaded("concern_ark"));
    EXPECT_TRUE(cutscene_started(1));
    // Removes the first scene's number, so that finding one after the second entry would mean the
    // scene had started again at stage 11.
    w.remove(kCutsceneNo);
    entering("21+");
    tick();
    EXPECT_FALSE(scene_loaded("concern_ark"));
    EXPECT_FALSE(w.has(kCutsceneNo));
}

}  // namespace concern_entry_rooms_test
