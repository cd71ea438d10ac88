#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/object219.h"
#include "game/definitions/values/object88.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace story_tower_test {

class TowerTest : public story_middle_fixture::StoryFixture {
protected:
    TowerTest()
        : StoryFixture("tower", run_story_tower, {{kTileList, {story_middle_fixture::animation("5", 100)}}}) {}

    Sprite& tile(int frame, std::uint8_t alpha) {
        Sprite& t = place(kTileList);
        t.set_animation("5");
        t.force_frame(frame);
        t.blend_color.a = alpha;
        return t;
    }
};

struct GateCase {
    const char* room;
    double player_x;
    std::vector<std::string> groups;
};
void PrintTo(const GateCase& c, std::ostream* out) { *out << '"' << c.room << "\" at x " << c.player_x; }

class TowerGateTest : public TowerTest, public ::testing::WithParamInterface<GateCase> {};

// Every gate takes the whole id, exactly.
TEST_P(TowerGateTest, RunsEachRoomsGroupsInTheTablesOrder) {
    in_room(GetParam().room);
    player_controller(frames).set_position(GetParam().player_x, 300);
    EXPECT_EQ(tick(), GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(Rooms, TowerGateTest,
                         ::testing::Values(GateCase{"5+", 0, {"run_tower_cell_room"}}, GateCase{"5", 0, {}},
                                           GateCase{"05+", 0, {}}, GateCase{"6+", 2219.9, {}},
                                           GateCase{"6+", 2220, {"run_tower_room6"}},
                                           GateCase{"19+", 0, {"run_tower_watchman3_room"}},
                                           GateCase{"22+", 0, {"run_tower_black_room"}}));

// Frames 94 to 96 of tileset "5" switch between opaque and dimmed: one
// opaque tile dims and keeps the dimmed one dimmed; the next tick, with
// none opaque, both come back.
TEST_F(TowerTest, TheTilesFlickerOneStepATick) {
    Sprite& opaque = tile(95, 255);
    Sprite& dimmed = tile(95, 178);
    Sprite& outside = tile(97, 255);
    const int selected = frames.list(kTileList).selected_count();
    in_room("4+");
    tick();
    EXPECT_EQ(opaque.blend_color.a, 178);
    EXPECT_EQ(dimmed.blend_color.a, 178);
    EXPECT_EQ(global(frames, kGlobalCounter), 1);
    tick();
    EXPECT_EQ(opaque.blend_color.a, 255);
    EXPECT_EQ(dimmed.blend_color.a, 255);
    EXPECT_EQ(outside.blend_color.a, 255);
    EXPECT_EQ(frames.list(kTileList).selected_count(), selected) << "the selection comes back";
}

TEST_F(TowerTest, NightIsClearedOnlyWhilePresentAndBeforeTheSecondBlackTower) {
    in_room("4+");
    tick();
    EXPECT_FALSE(p.has(kNight));
    p.insert(kNight, 1);
    p.insert(kBlackTower2, 1);
    tick();
    EXPECT_EQ(p.number(kNight), 1);
    p.remove(kBlackTower2);
    tick();
    EXPECT_TRUE(p.has(kNight));
    EXPECT_EQ(p.number(kNight), 0);
}

TEST_F(TowerTest, AKeysMapIconGoesInItsRoomOnceTheKeysAreKnownAndOnePickedUp) {
    struct Case {
        const char* room;
        bool keys_known;
        bool key_got;
        const char* icons;
    };
    for (const Case& c : {Case{"1+", true, true, "a,tower+53+47+2,"}, Case{"1+", false, true, "a,tower+50+50+2,tower+53+47+2,"},
                          Case{"1+", true, false, "a,tower+50+50+2,tower+53+47+2,"},
                          Case{"15+", true, true, "a,tower+50+50+2,"}}) {
        p.remove(kTowerKeys);
        w.remove(kKeyGet);
        p.remove(kMapIcons);
        p.insert_text(kMapIcons, "a,tower+50+50+2,tower+53+47+2,");
        if (c.keys_known) p.insert(kTowerKeys, 0);
        if (c.key_got) w.insert(kKeyGet, 0);
        in_room(c.room);
        tick();
        EXPECT_EQ(p.text(kMapIcons), c.icons) << c.room << " " << c.keys_known << " " << c.key_got;
    }
}

// Room "19+" puts every talk point with a link of 0 or more to rest on its
// entry tick only.
TEST_F(TowerTest, Room19PutsItsTalkPointsToRestOnEntry) {
    Sprite& point = place(kTextList);
    set_value(point, kTextId, 0);
    in_room("19+");
    tick();
    EXPECT_EQ(value(point, kTextCloseCountdown), 0);
    entering("19+");
    frames.params.count = 5;
    tick();
    EXPECT_EQ(value(point, kTextCloseCountdown), 10);
    EXPECT_EQ(frames.params.count, 0);
}

}  // namespace story_tower_test
