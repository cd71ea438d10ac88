/*
 * Checks how the level picks the active area groups each tick and what the gameplay groups do to
 * enemies. Eleven store keys stand for the areas; select_area_group sets them to 1 from the area
 * name, the room name and the kinds of enemies present. Tests make the keys, enter an area and
 * room, add enemies and compare the set of keys that read 1. The later tests run run_area_groups
 * and run_gameplay_groups as a whole and look at flags, enemy marks and a global counter.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/level/level_test_support.h"

namespace area_dispatch_test {

using level_test::EventFixture;

const std::vector<std::string> kAreaKeys = {"sh_blockrock", "sh_wasteland", "sh_isilugar", "sh_shockwood",
                                            "sh_tower",     "sh_mountain",  "sh_concern",  "sh_cityone",
                                            "sh_concernb",  "sh_finale",    "sh_extra"};

class AreaDispatchTest : public ::testing::Test, public EventFixture {
protected:
    AreaDispatchTest() {
        enter_level();
        // The level's one initial NPC is of no area.
        set_value(*frames.list(kNpcList).instance(1), kNpcType, 0);
    }

    // As the warps group makes them.
    void make_area_keys() {
        // The keys must exist beforehand, because the selection changes present keys and makes
        // none itself.
        for (const std::string& key : kAreaKeys) working(frames).table().insert_double(key, 0);
    }

    void enter(const std::string& area, const std::string& room) {
        set_string(level_controller(frames), kLevelControllerStrArea, area);
        set_string(level_controller(frames), kLevelControllerStrRoom, room);
    }

    Sprite* npc(double kind) {
        Sprite* n = make(kNpcList, 0, 0);
        set_value(*n, kNpcType, kind);
        return n;
    }

    // Only an exact 1 counts, and an absent key is left out. Returning a set lets the result be
    // compared without regard to order.
    std::set<std::string> keys_at_one() {
        std::set<std::string> out;
        for (const std::string& key : kAreaKeys) {
            if (working(frames).table().get_number(key) == 1.0) out.insert(key);
        }
        return out;
    }
};

// The room name includes its trailing plus sign, and kinds lists the enemies added for the case;
// selected is the complete expected set, so an extra key fails the test too.
struct AreaCase {
    const char* area;
    const char* room;
    std::vector<double> kinds;
    std::set<std::string> selected;
};

TEST_F(AreaDispatchTest, AreaKeysFollowTheAreaTheRoomAndTheEnemiesPresent) {
    // Names match exactly: "6" without the plus and "Blocky" with a capital select nothing. Enemy
    // kinds add to what the area and room give, so house 6+ with kind 25 yields both sh_blockrock
    // and sh_tower. Some numbers between two groups belong to none: 8 and 10 select sh_wasteland,
    // 9 does not.
    const std::vector<AreaCase> cases = {
        {"house", "6+", {}, {"sh_blockrock"}},
        {"strait", "6+", {}, {"sh_extra"}},
        {"house", "27+", {}, {"sh_extra"}},
        {"house", "12+", {}, {}},
        {"house", "6", {}, {}},
        {"blocky", "3+", {}, {"sh_blockrock"}},
        {"Blocky", "3+", {}, {}},
        {"desert", "1+", {}, {"sh_wasteland"}},
        {"house", "5+", {}, {"sh_wasteland"}},
        {"isi", "1+", {}, {"sh_isilugar"}},
        {"wood", "1+", {}, {"sh_shockwood"}},
        {"tower", "1+", {}, {"sh_tower"}},
        {"mountain", "1+", {}, {"sh_mountain"}},
        {"concern", "1+", {}, {"sh_concern"}},
        {"city", "1+", {}, {"sh_cityone"}},
        {"concernb", "1+", {}, {"sh_concernb"}},
        {"house", "18+", {}, {"sh_concernb"}},
        {"house", "19+", {}, {"sh_concernb"}},
        {"midway", "1+", {}, {"sh_finale"}},
        {"descent", "1+", {}, {"sh_finale"}},
        {"house", "22+", {}, {"sh_finale"}},
        {"strait", "1+", {1}, {"sh_blockrock"}},
        {"strait", "1+", {6.5}, {}},
        {"strait", "1+", {9}, {}},
        {"strait", "1+", {10}, {"sh_wasteland"}},
        {"strait", "1+", {11}, {}},
        {"strait", "1+", {15}, {}},
        {"strait", "1+", {19}, {"sh_isilugar"}},
        {"strait", "1+", {31}, {"sh_shockwood"}},
        {"strait", "1+", {30}, {"sh_mountain"}},
        {"strait", "1+", {39}, {"sh_concernb"}},
        {"strait", "1+", {43}, {"sh_finale"}},
        {"strait", "1+", {100, 44}, {}},
        {"strait", "1+", {8, 40}, {"sh_wasteland", "sh_finale"}},
        {"house", "6+", {25}, {"sh_blockrock", "sh_tower"}},
        {"strait", "6+", {36}, {"sh_cityone", "sh_extra"}},
    };
    make_area_keys();
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " " + c.room);
        enter(c.area, c.room);
        std::vector<Sprite*> made;
        for (double kind : c.kinds) made.push_back(npc(kind));
        select_area_group(frames);
        // The keys are made once for all cases, so this also shows that keys set by an earlier
        // case go back to 0.
        EXPECT_EQ(keys_at_one(), c.selected);
        for (Sprite* n : made) n->destroy();
        // The enemies must really be gone before the next case, or their kinds would select keys
        // there too.
        frames.process_destroy_queue();
    }
}

TEST_F(AreaDispatchTest, BeforeTheKeysExistNoneIsMade) {
    enter("blocky", "2+");
    // Kind 30 selects sh_mountain in the table above, but without the keys it must leave no trace.
    npc(30);
    select_area_group(frames);
    for (const std::string& key : kAreaKeys) EXPECT_FALSE(working(frames).table().has_key(key)) << key;
}

TEST_F(AreaDispatchTest, TheWholeNpcListIsTestedAndItsSelectionComesBack) {
    make_area_keys();
    enter("strait", "1+");
    Sprite* agent = npc(20);
    npc(1);
    ObjectList& list = frames.list(kNpcList);
    SelectionScope scope(frames.selection_stack, frames.list(kNpcList));
    // The caller's selection leaves out the enemy of kind 20. The selection of sh_shockwood below
    // can come only from that enemy, so the whole list must have been tested.
    keep_if<Sprite>(list, [&](Sprite& s) { return &s != agent; });
    const std::size_t top = frames.selection_stack.top();
    const int selected = list.selected_count();

    select_area_group(frames);
    EXPECT_EQ(keys_at_one(), (std::set<std::string>{"sh_blockrock", "sh_shockwood"}));

    // The gameplay groups work on the enemies too, so the caller's selection and the stack depth
    // are compared after them as well.
    run_gameplay_groups(frames);
    EXPECT_EQ(list.selected_count(), selected);
    EXPECT_EQ(frames.selection_stack.top(), top);
}

TEST_F(AreaDispatchTest, TheExtraRoomsBonusFightsStopWhileTheRoomStarts) {
    make_area_keys();
    set_flag(frames, LevelFlag::kRzFight, true);
    set_flag(frames, LevelFlag::kTagteamFight, true);

    enter("house", "12+");
    run_area_groups(frames);
    EXPECT_TRUE(flag(frames, LevelFlag::kRzFight)) << "only while the extra key is 1";

    // House 27+ selects sh_extra, which opens the group that can stop the two fights. They stay on
    // while the room-started global is 1 and are switched off once it is 0.
    enter("house", "27+");
    set_global(frames, kGlobalRoomStarted, 1);
    run_area_groups(frames);
    EXPECT_TRUE(flag(frames, LevelFlag::kRzFight));
    EXPECT_TRUE(flag(frames, LevelFlag::kTagteamFight));

    set_global(frames, kGlobalRoomStarted, 0);
    run_area_groups(frames);
    EXPECT_FALSE(flag(frames, LevelFlag::kRzFight));
    EXPECT_FALSE(flag(frames, LevelFlag::kTagteamFight));
}

TEST_F(AreaDispatchTest, GameplayClearsTheEnemiesMarksAndCountsTheTickPhase) {
    // Far outside the view, where the enemy activation marks nothing again.
    Sprite* a = npc(3);
    Sprite* b = npc(4);
    for (Sprite* n : {a, b}) n->set_position(-5000, -5000);
    Sprite* seen = npc(5);
    // One of the two far enemies has kNpcSet at 1 and the other does not; the marks must be
    // cleared on both.
    set_value(*b, kNpcSet, 1);
    for (Sprite* n : {a, b}) {
        set_value(*n, kNpcOnScreen, 1);
        set_value(*n, kNpcCheckAgainst, 1);
    }
    struct PhaseCase {
        double before;
        double after;
    };
    // The global goes up by 1 per run while it is below 1: 0.5 becomes 1.5, but 1.0 and 2.25 stay.
    // The boundary value 1.0 itself no longer counts up.
    for (const PhaseCase& c : {PhaseCase{0.5, 1.5}, PhaseCase{1.0, 1.0}, PhaseCase{2.25, 2.25}}) {
        set_global(frames, 37, c.before);
        run_gameplay_groups(frames);
        EXPECT_DOUBLE_EQ(global(frames, 37), c.after) << c.before;
    }
    for (Sprite* n : {a, b}) {
        EXPECT_EQ(value(*n, kNpcOnScreen), 0.0);
        EXPECT_EQ(value(*n, kNpcCheckAgainst), 0.0);
    }
    // The clearing comes before the activation within the run; the other way round, this mark
    // would be lost.
    EXPECT_EQ(value(*seen, kNpcOnScreen), 1.0) << "an enemy in the view is marked anew";
}

}  // namespace area_dispatch_test
