/*
 * Runs shared level routines one at a time against an in-memory level and compares the state they
 * leave with worked-out values. A test seeds what a routine reads (sprite lists, numbered globals,
 * keyed tables, call parameters, level flags), calls it, then reads the same places back. Sprites
 * that a routine creates are looked for in the frame's queue of new instances, while those the
 * tests make go straight into their lists. The flags matter as much as the data, because a routine
 * whose group is closed leaves everything as it was, so a test opens the flag before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object265.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object89.h"
#include "game/events/level/level.h"
#include "level_test_support.h"
#include "runtime/array.h"
#include "support/work_deadline.h"

namespace shared_routines_test {

using level_test::EventFixture;
using level_test::WorkingFolder;

// Enters the level before each test body and opens the level groups, so a test sets just the extra
// flags its routine needs. The flag has to be set after enter_level, which prepares the frame it
// is written to.
class SharedRoutinesTest : public ::testing::Test, public EventFixture {
protected:
    SharedRoutinesTest() {
        enter_level();
        // As the room switch leaves it once a room is loaded.
        set_flag(frames, LevelFlag::kLevelGroups, true);
    }

    // Makes a sprite in the part list with its kind in value 1. The routines pick their parts by
    // that number, so two parts at the same place can still play different roles.
    Sprite* part(double kind, double x = 0, double y = 0) {
        Sprite* p = make(kPartList, 0, 0);
        p->set_position(x, y);
        set_value(*p, 1, kind);
        return p;
    }

    // Filters the queue of new instances by list and keeps creation order. The cast is unchecked,
    // so pass only a list whose objects are sprites; the pointers stay owned by the frame.
    std::vector<Sprite*> queued_of(int list) {
        std::vector<Sprite*> out;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == list) out.push_back(static_cast<Sprite*>(o));
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// Chest loot.

// A chest opened adds its loot to "allloot", which comes from the save slot,
// and takes the whole percentage of the total: a value there that is no
// number, or too large for a percentage, counts as none.
TEST_F(SharedRoutinesTest, ChestLootFromTheSlotGivesAWholePercentOrNone) {
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    // The area name goes with the "forest_loot" key inserted next: the area's own loot starts at
    // 0, and so does the total until a case sets it.
    set_string(level_controller(frames), kLevelControllerStrArea, "forest");
    progress(frames).table().insert_double("forest_loot", 0);
    progress(frames).insert(kAllLoot, 0);
    struct Case {
        double loot;
        double percent;
    };
    // The finite in-range cases are 0, which gives 1 rather than 0, and 147, which gives 99. The
    // other four must give exactly 0 instead of converting an unrepresentable double to an
    // integer.
    const Case cases[] = {
        {0, 1}, {147, 99}, {std::nan(""), 0}, {1e308, 0}, {-1e308, 0}, {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loot);
        progress(frames).set(kAllLoot, c.loot);
        // The routine's result slot is preset to -1, which no case expects. A call that wrote
        // nothing would therefore fail even the cases whose answer is 0.
        set_global(frames, kGlobalScratch11, -1);
        run_tally_chest_loot(frames);
        EXPECT_EQ(global(frames, kGlobalScratch11), c.percent);
    }
}

// ---------------------------------------------------------------------------
// First start.

TEST_F(SharedRoutinesTest, TheFirstStartMakesTheOverlayAndClearsTheStoryOnce) {
    // A story key is planted so that both outcomes can be seen: it must survive the call without
    // "firsttime" and be gone after the call with it.
    progress(frames).table().insert_double("met_mina", 1);
    start_level_first_time(frames);
    EXPECT_TRUE(queued_of(kEffectsList).empty()) << "without \"firsttime\" nothing happens";
    EXPECT_TRUE(progress(frames).table().has_key("met_mina"));

    working(frames).table().insert_double("firsttime", 1);
    start_level_first_time(frames);
    const std::vector<Sprite*> made = queued_of(kEffectsList);
    // A fatal assertion, because the checks below index made[0] and would read past an empty
    // vector.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->layer, &frames.layer(8));
    EXPECT_EQ(value(*made[0], kEffectsType), -456.0);
    EXPECT_EQ(value(*made[0], kEffectsOpacity), 140.0);
    EXPECT_EQ(value(*made[0], kEffectsSubOpacity), 80.0);
    EXPECT_EQ(value(*made[0], kEffectsDontDestroy), 1.0);
    EXPECT_FLOAT_EQ(made[0]->get_scaled_width(), 1280.0f);
    // Removing the key is what makes this a one-time step: with it gone, a later call is back in
    // the first case above, where nothing is made or cleared.
    EXPECT_FALSE(working(frames).table().has_key("firsttime"));
    EXPECT_FALSE(progress(frames).table().has_key("met_mina"));
}

TEST_F(SharedRoutinesTest, ABuildThatKeepsItsStoryKeepsItOnTheFirstStart) {
    // A build switch of 1 spares the story keys but not the rest of the step, so the overlay must
    // still be queued while "met_mina" stays.
    set_global(frames, kGlobalBuildSwitch, 1);
    progress(frames).table().insert_double("met_mina", 1);
    working(frames).table().insert_double("firsttime", 1);
    start_level_first_time(frames);
    EXPECT_EQ(queued_of(kEffectsList).size(), 1u);
    EXPECT_TRUE(progress(frames).table().has_key("met_mina"));
}

// ---------------------------------------------------------------------------
// Platform carry.

struct CarryCase {
    const char* name;
    bool obstacle_at_carry;
    bool obstacle_above_kept;
    double speed2;
    double x_after;
    double y_after;
};

TEST_F(SharedRoutinesTest, APlatformCarriesThePlayerUnlessTheCarryEndsInAnObstacle) {
    // The player starts at (500, 400). Free, the carry of (300, -5) gives (800, 395). Blocked, the
    // player goes to the kept position (500.4, 400.6) rounded, which is (500, 401). With an
    // obstacle above that spot as well, y ends 8 lower, at 409. With a speed of -1 there is no
    // carry, and the start position stays.
    const CarryCase cases[] = {
        {"free", false, false, 0, 800, 395},
        {"into an obstacle", true, false, 0, 500, 401},
        {"into an obstacle, and one above", true, true, 0, 500, 409},
        {"jumping up", false, false, -1, 500, 400},
    };
    Sprite* platform = make(kPlatformList, 0, 0);
    set_value(*platform, 1, 1);
    set_value(*platform, 2, 1);
    // Instance 1 is the obstacle that entering the level already provides. Both obstacles are
    // reused by all the cases, so each pass has to place both.
    Sprite& obstacle = static_cast<Sprite&>(*frames.list(kObstacleList).instance(1));
    Sprite* second = make(kObstacleList, 0, 0);
    for (const CarryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& player = player_controller(frames);
        player.set_position(500, 400);
        // The kept position has fractions on purpose: .4 rounds down and .6 rounds up, so a result
        // of (500, 401) can't be confused with the start position (500, 400) or with truncation.
        set_value(player, kMotherX, 500.4);
        set_value(player, kMotherY, 400.6);
        set_value(player, kMotherSpeed2, c.speed2);
        // Both globals hold 100 as the earlier platform position, so the carry is the platform's
        // new place minus that: 400 - 100 = 300 and 95 - 100 = -5. They are set again in each pass
        // to keep the cases independent.
        set_global(frames, 7, 100);
        set_global(frames, 19, 100);
        platform->set_position(400, 95);  // carries by (300, -5)
        // The blocking obstacle sits exactly where the carry would end, at (800, 395). When a case
        // doesn't want it, it is parked at -5000, far from any position the player can take here.
        obstacle.set_position(c.obstacle_at_carry ? 800 : -5000, c.obstacle_at_carry ? 395 : -5000);
        second->set_position(c.obstacle_above_kept ? 500 : -5000, c.obstacle_above_kept ? 393 : -5000);
        // Checks the setup itself, so that a misplaced second obstacle stops the test instead of
        // showing up as a wrong carry result.
        ASSERT_EQ(c.obstacle_above_kept, second->x == 500);
        run_move_object175(frames);
        EXPECT_EQ(player.exact_x, c.x_after);
        EXPECT_EQ(player.exact_y, c.y_after);
    }
}

// ---------------------------------------------------------------------------
// Object switches, helicopter, camera marker, ring, collection.

TEST_F(SharedRoutinesTest, ZoneSwitchesActOnTheirKindsByPositionKeyOrId) {
    // The first object keeps its default kind, the second has kind 13 and the third kind 5. The
    // third shares the first one's position, so only its kind can explain why it stays locked.
    Sprite* a = make(kObject162List, 0, 0);
    a->set_position(20, 30);
    Sprite* b = make(kObject162List, 0, 0);
    b->set_position(30, 20);
    set_value(*b, kObject162Kind, 13);
    Sprite* other_kind = make(kObject162List, 0, 0);
    other_kind->set_position(20, 30);
    set_value(*other_kind, kObject162Kind, 5);
    for (Sprite* s : {a, b, other_kind}) set_value(*s, kObject162Locked, 1);
    // 600 is 20 * 30 as well as 30 * 20, so both swapped positions give the same key and one call
    // unlocks both objects.
    set_global(frames, kGlobalCounter, 600);
    run_player_group_routine(frames);
    EXPECT_EQ(value(*a, kObject162Locked), 0.0);
    EXPECT_EQ(value(*b, kObject162Locked), 0.0);
    EXPECT_EQ(value(*other_kind, kObject162Locked), 1.0);

    set_value(*b, kObject162LinkId, 44);
    // An alpha of 90 differs from the opaque default, which lets the tint check below prove that
    // only red, green and blue are replaced.
    b->blend_color.a = 90;
    // The same counter now serves as an id. Only the object linked to 44 is locked again and
    // tinted; the first has no such link and stays white.
    set_global(frames, kGlobalCounter, 44);
    run_mechanics_routine_a(frames);
    EXPECT_EQ(value(*b, kObject162Locked), 1.0);
    EXPECT_EQ(b->blend_color, (Color{255, 87, 87, 90}));
    EXPECT_EQ(a->blend_color, Color::white());
}

// Steps one fight through three calls that share the same keys and parts. Each call changes one
// key, so the difference between its result and the previous one belongs to that key.
TEST_F(SharedRoutinesTest, TheHelicopterMovesOnlyOnceFlyingAndItsRotorsOnlyWhileTilted) {
    Sprite* body = part(0, 10, 10);
    Sprite* rotor7 = part(7, 10, 10);
    Sprite* rotor8 = part(8, 10, 10);
    Store w = working(frames);
    for (const char* k : {"heli_mode", "heli_x", "heli_y", "heli_tilt"}) w.table().insert_double(k, 0);
    w.table().set_double("heli_x", 1000);
    w.table().set_double("heli_y", 300);
    // At mode 12 the body must stay at y 10 although heli_y already says 300; the change to 13
    // below is what lets the position through.
    w.table().set_double("heli_mode", 12);
    w.table().set_double("sh_wasteland", 1);
    w.table().insert_double("sh_wasteland", 1);
    set_flag(frames, LevelFlag::kHelicopterBossFight, true);
    run_wasteland_heli_step(frames);
    EXPECT_EQ(body->exact_y, 10);

    w.table().set_double("heli_mode", 13);
    w.table().set_double("heli_tilt", -1);
    run_wasteland_heli_step(frames);
    EXPECT_EQ(body->exact_y, 300);
    // The tilt of -1 reaches the body as -18 in its value 9. The rotors are not placed by this
    // call and keep y 10.
    EXPECT_EQ(value(*body, 9), -18.0);
    EXPECT_EQ(rotor7->exact_y, 10);

    w.table().set_double("heli_tilt", 0);
    run_wasteland_heli_step(frames);
    // With the tilt at 0 the rotors take their places relative to the helicopter at (1000, 300):
    // 155 below it, and 96 to the left and right, hence 904 and 1096.
    EXPECT_EQ(rotor7->exact_y, 455);
    EXPECT_EQ(rotor8->exact_y, 455);
    EXPECT_EQ(rotor7->exact_x, 904);
    EXPECT_EQ(rotor8->exact_x, 1096);
    EXPECT_FLOAT_EQ(rotor7->angle, 65.0f);
    EXPECT_FLOAT_EQ(rotor8->angle, 10.0f);
}

TEST_F(SharedRoutinesTest, TheCameraEasesToItsMarkerAndStaysInItsLimits) {
    Sprite& cam = camera(frames);
    cam.set_position(1000, 300);
    set_value(cam, kScrollLeft, 100);
    set_value(cam, kScrollRight, 900);
    set_value(cam, kScrollTop, 100);
    set_value(cam, kScrollBottom, 900);
    working(frames).table().insert_double("sh_shockwood", 1);
    set_flag(frames, LevelFlag::kCarverFight, true);
    run_shockwood_place_objects(frames);
    // The camera stands at 1000, beyond the right limit of 900, and still doesn't move. Without a
    // marker neither the easing nor the clamp is applied.
    EXPECT_EQ(cam.exact_x, 1000) << "no marker, no move";

    Sprite* marker = part(0, 1600, 900);
    // Value 2 set to 6 is what makes this part of kind 0 the camera's marker.
    set_value(*marker, 2, 6);
    run_shockwood_place_objects(frames);
    // One step covers 10/60 of the distance. From 1000 to 1600 that is 100, so the stored x is
    // 1100; from 300 to 900 it is also 100, so y becomes 400.
    EXPECT_DOUBLE_EQ(value(cam, kScrollX), 1000 + 600 * 10 / 60.0) << "the eased x before the clamp";
    EXPECT_DOUBLE_EQ(value(cam, kScrollY), 300 + 600 * 10 / 60.0);
    EXPECT_EQ(value(cam, kScrollSkipRoom), 1.0);
    // The camera itself gets the clamped x, 1100 cut to the right limit of 900, while the stored
    // scroll value stays unclamped. The y of 400 lies between 100 and 900 and passes through.
    EXPECT_EQ(cam.exact_x, 900);
    EXPECT_DOUBLE_EQ(cam.exact_y, 400);
}

TEST_F(SharedRoutinesTest, TheRingPlacesItsGroupAroundTheCentre) {
    std::vector<Sprite*> ring;
    for (int i = 0; i < 3; ++i) {
        Sprite* p = part(4);
        // Members start hidden because the routine must also show them. Value 12 is added to the
        // ring's radius and value 9 is the member's own angle, so the three differ in both
        // distance and rotation.
        p->set_visible(false);
        set_value(*p, 12, 10 * i);
        set_value(*p, 9, 5 * i);
        ring.push_back(p);
    }
    // A part of kind 5 lies outside the group of kind 4 named in the parameters, so it must keep
    // its position.
    Sprite* stranger = part(5, 1, 1);
    // Turned 90 degrees: every member straight below the centre.
    frames.params.numbers = {0, 4, 300, 200, 90, 50, 0};
    arrange_object69_ring(frames);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ring[i]->exact_x, 300);
        // The radius of 50 plus the member's own 0, 10 or 20 is added to the centre's y of 200,
        // giving 250, 260 and 270. The angles become 90, 95 and 100.
        EXPECT_EQ(ring[i]->exact_y, 200 + 50 + 10 * i);
        EXPECT_TRUE(ring[i]->is_visible());
        EXPECT_FLOAT_EQ(ring[i]->angle, static_cast<float>(5 * i + 90));
    }
    EXPECT_EQ(stranger->exact_x, 1);
    // Turn -1: each keeps its own angle, and -1 still enters the position.
    frames.params.numbers = {0, 4, 300, 200, -1, 0, 181};
    arrange_object69_ring(frames);
    EXPECT_FLOAT_EQ(ring[2]->angle, 10.0f);
    // With radius 0 the first member has no distance at all and lands exactly on the centre,
    // whatever the angle.
    EXPECT_EQ(ring[0]->exact_y, 200);
    // The position angle is -1 + 181 = 180, so the member at distance 10 sits left of the centre,
    // at 300 - 10 = 290. A tolerance is used because the sine and cosine leave rounding residue.
    EXPECT_NEAR(ring[1]->exact_x, 290, 1e-9);
}

// The warp list is read once, in order, however long: 400,000 entries
// (each read from the start of the list, minutes) end in well under the
// bound, the first entry and the warp's shown and every other kept.
TEST_F(SharedRoutinesTest, MarkingAWarpShownReadsAWarpListOfAnyLengthOnce) {
    constexpr int kEntries = 400000;
    set_flag(frames, LevelFlag::kStoryDispatch, true);
    set_string(level_controller(frames), kLevelControllerStrArea, "house");
    set_string(level_controller(frames), kLevelControllerStrRoom, "9+");
    std::string warps;
    for (int i = 0; i < kEntries; ++i) warps += "0,";
    // The last entry has no comma after it, so the reader must also count an entry that ends with
    // the text. Its value 2 differs from the others, which makes a lost or rewritten tail visible.
    warps += "2";
    progress(frames).insert_text(kWarps, warps);
    // Parameter 1 names the third warp. Together with the first entry, that explains the
    // "1,0,1,0," expected at the start of the list.
    frames.params.set_number(1, 3);
    work_deadline::ends_in_time([&] { run_story_house_routine(frames); });
    const std::string& shown = progress(frames).text(kWarps);
    EXPECT_EQ(shown.substr(0, 8), "1,0,1,0,");
    // A mark replaces one digit with another, so the length can't change; a lost or doubled
    // separator would show up here.
    EXPECT_EQ(shown.size(), warps.size());
    EXPECT_EQ(shown.back(), '2');
    EXPECT_EQ(global(frames, kGlobalCounter), kEntries + 1);
}

TEST_F(SharedRoutinesTest, TheCollectionLookupFindsTheFirstRowOfTheItem) {
    auto* collection = make<Array>(kCollectionList, 0, 0, 0);
    // The item is stored in rows 3 and 6 of column 5, so a search that went on after its first hit
    // would report 6.
    collection->set_double_2d(5, 3, 77);
    collection->set_double_2d(5, 6, 77);
    struct Case {
        double item;
        double row;
        double found;
    };
    // A hit leaves the row in the counter and 1 in the found value. A miss ends with 10 in the
    // counter and 0 as found, so the found value, not the counter, tells the two apart.
    for (const Case& c : {Case{77, 3, 1}, Case{12, 10, 0}}) {
        // The preset 5 is neither answer, so the routine has to write the found value on a miss
        // too.
        set_value(input_helper(frames), kInputHelperFound, 5);
        frames.params.set_number(1, c.item);
        run_read_array_cell(frames);
        EXPECT_EQ(global(frames, kGlobalCounter), c.row) << c.item;
        EXPECT_EQ(value(input_helper(frames), kInputHelperFound), c.found);
    }
}

// Every row counts, the counter ends at the table's height; without the
// table (array lists have no default instance) nothing is read and both
// end at 0.
TEST_F(SharedRoutinesTest, CountingTableRowsCountsEveryRowHoldingTheItem) {
    Sprite& helper = input_helper(frames);
    // Both outputs start at 9, so the zeros expected without a table must come from the routine
    // and not from a fresh level.
    set_value(helper, kInputHelperKeysHeld, 9);
    set_global(frames, kGlobalCounter, 9);
    call_count_table_rows(frames, 4);
    EXPECT_EQ(value(helper, kInputHelperKeysHeld), 0);
    EXPECT_EQ(global(frames, kGlobalCounter), 0);

    auto* collection = make<Array>(kCollectionList, 0, 0, 0);
    collection->resize(9, 5, 1);
    // Rows 1, 3 and 5 hold the item, which makes 3. The 4.5 must not count as 4, so the comparison
    // can't drop fractions.
    const double items[] = {4, 2, 4, 4.5, 4};
    for (int row = 1; row <= 5; ++row) collection->set_double_2d(kCollectionItemColumn, row, items[row - 1]);
    call_count_table_rows(frames, 4);
    EXPECT_EQ(value(helper, kInputHelperKeysHeld), 3);
    EXPECT_EQ(global(frames, kGlobalCounter), 5);

    set_flag(frames, LevelFlag::kSharedRoutines, false);
    // Item 2 is in one row, so a call that ran would change the result to 1. The old 3 proves that
    // the closed group kept it from starting.
    call_count_table_rows(frames, 2);
    EXPECT_EQ(value(helper, kInputHelperKeysHeld), 3) << "its group closed";
}

TEST_F(SharedRoutinesTest, NegativeValue16OfObject69IsClearedOnly) {
    Sprite* negative = part(0);
    set_value(*negative, 16, -3);
    Sprite* positive = part(0);
    set_value(*positive, 16, 2);
    clear_negative_object69_value16(frames);
    EXPECT_EQ(value(*negative, 16), 0.0);
    EXPECT_EQ(value(*positive, 16), 2.0);
}

// ---------------------------------------------------------------------------
// Entries of the second half.

TEST_F(SharedRoutinesTest, TalkTextGoesToTheControllersPairedWithTheirActor) {
    std::vector<Sprite*> controllers;
    // Controller numbers 1, 2 and 3 are compared with the id of the actor that each is paired
    // with, so being paired is not enough to receive the text.
    for (double actor : {1, 2, 3}) {
        Sprite* c = make(kMarkerList, 0, 0);
        set_value(*c, kTalkControllerActor, actor);
        controllers.push_back(c);
    }
    frames.params.set_string(1, "5,12,100,200,Mina");
    // No actor at all: no controller gets the text; each keeps its own ("0").
    run_select_talk_controller(frames);
    for (Sprite* c : controllers) EXPECT_EQ(string(*c, kMarkerStrCommand), "0");

    for (double id : {1, 5}) {
        Sprite* actor = make(kDemoList, 0, 0);
        set_value(*actor, kDemoId, id);
    }
    // Controller n pairs with actor n, wrapping: 1-1, 2-5, 3-1.
    run_select_talk_controller(frames);
    EXPECT_EQ(string(*controllers[0], kMarkerStrCommand), "5,12,100,200,Mina");
    // This controller is paired with actor 5, the number the text starts with, and still gets
    // nothing: its own number is 2. The third wraps round to actor 1 but has number 3, so it is
    // left out as well.
    EXPECT_EQ(string(*controllers[1], kMarkerStrCommand), "0");
    EXPECT_EQ(string(*controllers[2], kMarkerStrCommand), "0");
    EXPECT_EQ(frames.list(kMarkerList).selected_count(), 3) << "the selection comes back";
}

TEST_F(SharedRoutinesTest, CreditRowsAreAddedOncePerOpenDefinition) {
    auto* credits = make<Array>(kCreditsList, 0, 0, 0);
    credits->resize(10, 4, 1);
    working(frames).table().insert_double("credit_create", 0);
    working(frames).table().insert_double("sh_extra", 1);
    set_flag(frames, LevelFlag::kEndingSequence, true);
    set_string(level_controller(frames), kLevelControllerStrArea, "house");
    set_string(level_controller(frames), kLevelControllerStrRoom, "25+");
    call_routine(frames, kStoreCreditRow, 1, 2, 3, 4, 5, 6);
    // A single call raises the counter from 0 to 2. The loop below finds the same six arguments in
    // rows 1 and 2, argument k in column k.
    EXPECT_EQ(working(frames).table().get_number("credit_create"), 2);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(credits->get_2d(k, 1).number_field(), k);
        EXPECT_EQ(credits->get_2d(k, 2).number_field(), k);
    }
    // Closing this flag stops both additions, so the counter stays at 2 although the area, room
    // and "sh_extra" still match.
    set_flag(frames, LevelFlag::kEndingSequence, false);
    call_routine(frames, kStoreCreditRow, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(working(frames).table().get_number("credit_create"), 2);
}

TEST_F(SharedRoutinesTest, EachSkipPromptCallMakesAPromptUnlessPrevented) {
    set_flag(frames, LevelFlag::kHud115, true);
    reference_object(frames).set_position(10, 20);
    run_show_skip_prompt(frames);
    run_show_skip_prompt(frames);
    const std::vector<Sprite*> prompts = queued_of(kHudItemList);
    ASSERT_EQ(prompts.size(), 2u);
    // The reference object's position shifts the prompt: 1280 + 10 + 150 = 1440 across and 720 +
    // 20 - 24 = 716 down.
    EXPECT_EQ(prompts[0]->x, 1280 + 10 + 150);
    EXPECT_EQ(prompts[0]->y, 720 + 20 - 24);
    EXPECT_EQ(prompts[0]->layer, &frames.layer(9));
    EXPECT_EQ(value(*prompts[0], kHudItemKind), 19.0);
    EXPECT_EQ(value(*prompts[0], kHudItemViewWidth), 1280.0);
    // The key's presence blocks the prompt, so the count stays at the two made before it was
    // inserted.
    working(frames).table().insert_double("preventing_finalskip", 1);
    run_show_skip_prompt(frames);
    EXPECT_EQ(queued_of(kHudItemList).size(), 2u);
}

TEST_F(SharedRoutinesTest, TheForestWalkersAreResetOnlyWhileBehaving) {
    Store w = working(frames);
    // The keys start at 3, so a reset to 0 can be told from a key that was never touched.
    // "walkrandom" is left out to show that the routine doesn't create missing keys.
    for (const char* k : {"sh_shockwood", "behave", "behave2", "walkwait", "spawncount", "nohide"}) {
        w.table().insert_double(k, 3);
    }
    w.table().set_double("sh_shockwood", 1);
    w.table().set_double("nohide", -1);
    set_flag(frames, LevelFlag::kStealth, true);
    Sprite* walker = make(kNpcList, 0, 0);
    // Type -74 marks the sprite that the reset applies to. The other keeps its default type and
    // must come through with its values at 1.
    set_value(*walker, kNpcType, -74);
    Sprite* other = make(kNpcList, 0, 0);
    for (Sprite* n : {walker, other}) {
        for (int k : {kNpcEnabled, kNpcMoving, kNpcFindPlayer}) set_value(*n, k, 1);
    }
    run_shockwood_behave_step(frames);
    EXPECT_EQ(value(*walker, kNpcEnabled), 0.0);
    EXPECT_EQ(value(*walker, kNpcFindPlayer), 0.0);
    EXPECT_EQ(value(*other, kNpcMoving), 1.0);
    EXPECT_EQ(w.table().get_number("behave"), 0);
    EXPECT_EQ(w.table().get_number("walkwait"), 0);
    EXPECT_FALSE(w.table().has_key("walkrandom")) << "only present keys are set";
    const double spawn = w.table().get_number("spawncount");
    // The new count is drawn at random, so a range is checked: 150 is allowed, 200 is not. The
    // starting 3 lies outside it and can't pass by accident.
    EXPECT_TRUE(spawn >= 150 && spawn < 200) << spawn;
    EXPECT_EQ(w.table().get_number("nohide"), 600);

    set_value(*walker, kNpcEnabled, 1);
    // A "behave" of -1 switches the step off, so the value just set back to 1 has to survive the
    // call.
    w.table().set_double("behave", -1);
    run_shockwood_behave_step(frames);
    EXPECT_EQ(value(*walker, kNpcEnabled), 1.0);
}

// Pairs an entry routine with one flag that must stop it. The predicate reports whether the
// routine left its mark, and the zone's starting state must be the opposite of what the routine
// writes, or a closed gate would look like a run.
struct GateCase {
    const char* name;
    void (*entry)(Frames&);
    LevelFlag gate;
    double zone_state_before;
    std::function<bool(Frames&)> ran;
};

// Returns the zone object that entering the level provides, by reference into the frame's list. It
// relies on enter_level having run and on the list having a first instance.
Sprite& level_zone(Frames& frames) { return static_cast<Sprite&>(*frames.list(kObject162List).instance(1)); }

TEST(SharedRoutineGates, AnEntryWithAClosedGateDoesNothing) {
    const std::vector<GateCase> cases = {
        {"read array cell", run_read_array_cell, LevelFlag::kSharedRoutines, 0,
         [](Frames& f) { return global(f, kGlobalCounter) == 1.0; }},
        {"mechanics", run_mechanics_routine_a, LevelFlag::kLevelMechanics, 0,
         [](Frames& f) { return value(level_zone(f), kObject162Locked) == 1.0; }},
        {"player group", run_player_group_routine, LevelFlag::kPlayerMovement, 1,
         [](Frames& f) { return value(level_zone(f), kObject162Locked) == 0.0; }},
        {"player group, outer group", run_player_group_routine, LevelFlag::kGameplay, 1,
         [](Frames& f) { return value(level_zone(f), kObject162Locked) == 0.0; }},
        {"skip prompt", run_show_skip_prompt, LevelFlag::kHud115, 0,
         [](Frames& f) { return !f.new_instances.empty(); }},
        {"skip prompt, outer group", run_show_skip_prompt, LevelFlag::kLevelGroups, 0,
         [](Frames& f) { return !f.new_instances.empty(); }},
    };
    for (const GateCase& c : cases) {
        // The closed pass shows that the gate holds; the open pass shows that the setup would have
        // let the routine act. Without the second, a broken setup would pass as a working gate.
        for (bool open : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (open ? ", open" : ", closed"));
            // A new level for each pass, so no counter, lock or queued sprite carries over from
            // the previous one. This is why the test doesn't use the shared fixture class.
            EventFixture fixture;
            fixture.enter_level();
            Frames& frames = fixture.frames;
            set_flag(frames, LevelFlag::kLevelGroups, true);
            set_flag(frames, LevelFlag::kHud115, true);
            // The item 3 is put in row 1, so the lookup ends with the counter at 1, which its
            // predicate waits for.
            fixture.make<Array>(kCollectionList, 0, 0, 0)->set_double_2d(5, 1, 3);
            frames.params.set_number(1, 3);
            // The level's zone object: kind 13, id 0, at position key 0.
            Sprite& zone = level_zone(frames);
            set_value(zone, kObject162Kind, 13);
            set_value(zone, kObject162Locked, c.zone_state_before);
            // Position (0, 0) gives key 0, which matches the untouched counter. One zone thus
            // serves both the routine that unlocks by position and the one that locks by id.
            zone.set_position(0, 0);
            // Must come after the two flags opened above, because in some cases the gate is one of
            // them and opening it later would undo the closed pass.
            set_flag(frames, c.gate, open);
            c.entry(frames);
            EXPECT_EQ(c.ran(frames), open);
        }
    }
}

// ---------------------------------------------------------------------------
// What the Level frame runs itself.

TEST_F(SharedRoutinesTest, ACheckpointRequestSavesOnceAndRemovesItself) {
    // Set up before the call because the routine saves to the relative path "data/point".
    WorkingFolder folder;
    working(frames).table().insert_double("make_checkpoint", 1);
    update_checkpoint_and_map_icons(frames);
    EXPECT_TRUE(std::filesystem::exists("data/point"));
    EXPECT_EQ(global(frames, 61), -1.0);
    EXPECT_FALSE(working(frames).table().has_key("make_checkpoint"));
    // The file is deleted so that its absence after the second call proves that no new save was
    // made, the request key being gone.
    std::filesystem::remove("data/point");
    update_checkpoint_and_map_icons(frames);
    EXPECT_FALSE(std::filesystem::exists("data/point"));
}

TEST_F(SharedRoutinesTest, NewMapIconsForceTheMapToBeLookedAtAgain) {
    // The empty copy differs from the progress list "3,4,", and that difference is what triggers
    // the refresh. Afterwards the two are equal.
    working(frames).table().insert_string("map_icons2", "");
    progress(frames).table().insert_string("map_icons", "3,4,");
    update_checkpoint_and_map_icons(frames);
    Sprite& controller = level_controller(frames);
    EXPECT_EQ(working(frames).table().get_value("map_icons2").text(), "3,4,");
    // The current cell becomes the number 1000 and the last cell 1001. As they differ, the map
    // sees a change of cell; the type is checked too, because the cell can also hold text.
    EXPECT_EQ(value_cell(controller, kLevelControllerMapCell).number_field(), 1000);
    EXPECT_FALSE(value_cell(controller, kLevelControllerMapCell).is_string());
    EXPECT_EQ(value(controller, kLevelControllerLastCell), 1001);

    // A 5 replaces the 1001, so a second refresh would be noticed. With both icon lists equal,
    // none takes place.
    set_value(controller, kLevelControllerLastCell, 5);
    update_checkpoint_and_map_icons(frames);
    EXPECT_EQ(value(controller, kLevelControllerLastCell), 5) << "unchanged icons";
}

TEST_F(SharedRoutinesTest, TheSoundVolumeFollowsTheSetting) {
    update_checkpoint_and_map_icons(frames);
    // The volume is 9 before the setting is touched. After the setting becomes 4, the next call
    // copies it over, so a change takes effect without a restart of the level.
    EXPECT_EQ(working(frames).table().get_number("basefx_vol"), 9);
    settings(frames).table().set_double("setting3", 4);
    update_checkpoint_and_map_icons(frames);
    EXPECT_EQ(working(frames).table().get_number("basefx_vol"), 4);
}

TEST_F(SharedRoutinesTest, TremorKeysAreMadeOnlyWhenTremorsIsAbsent) {
    init_tremor_keys(frames);
    for (const char* k : {"tremors", "tremors_wait", "tremors_last", "tremors_count", "tremors_severity",
                          "tremors_particles", "tremors_prevent"}) {
        EXPECT_TRUE(progress(frames).table().has_key(k)) << k;
    }
    Hashtable& p = progress(frames).table();
    // "tremors" is still present, and that one key decides whether the group is made. A single
    // missing companion is therefore not restored.
    p.remove("tremors_wait");
    init_tremor_keys(frames);
    EXPECT_FALSE(p.has_key("tremors_wait"));
}

TEST_F(SharedRoutinesTest, TheLevelStartLocksTheMusicChannelsAndMakesTheSampleText) {
    // The channels are static and outlive a test, so the locks are cleared first; otherwise one
    // left by an earlier test could hide a channel that was never locked.
    for (Channel& c : AudioManager::channels) c.locked = false;
    lock_level_channels(frames);
    for (int c = 0; c < kChannelCount; ++c) {
        // Channel 0, channels 49 to 52 and channels 58 to 62 must be locked, ten in all. The rest
        // are checked as well, so an extra lock fails too.
        const bool expected = c == 0 || (c >= 49 && c <= 52) || (c >= 58 && c <= 62);
        EXPECT_EQ(AudioManager::channels[c].locked, expected) << c;
    }
    // Releases the locks for the tests that follow. The checks above are non-fatal, so this line
    // is reached even when one of them fails.
    for (Channel& c : AudioManager::channels) c.locked = false;

    set_string(reference_object(frames), kReferenceStrGlyphList, "typed");
    create_sample_text_object(frames);
    const std::vector<Sprite*> made = queued_of(kTextList);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->x, 400);
    EXPECT_EQ(made[0]->y, 200);
    EXPECT_EQ(value(*made[0], kTextId), -2.0);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrTextSource), "Sample text.");
    // "Sample text." typed into glyph numbers.
    EXPECT_EQ(string(*made[0], 0), "52|66|78|81|77|70|2|85|70|89|85|15");
}

}  // namespace shared_routines_test
