#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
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

// Every gate takes the whole id, exactly: only "5+" opens the tower.
TEST_F(TowerTest, TheRoomGatesTakeTheWholeId) {
    for (const char* room : {"5", "05+", "5+"}) {
        in_room(room);
        tick();
        EXPECT_EQ(p.has(kTowerStart), std::string(room) == "5+") << room;
    }
}

// Room "6+" runs its group only once the player is at x 2220 or beyond.
TEST_F(TowerTest, Room6RunsFromX2220) {
    Sprite& actor = place(kDemoList);
    set_value(actor, kDemoId, 2);
    in_room("6+");
    player_controller(frames).set_position(2219.9, 300);
    tick();
    EXPECT_EQ(value(actor, kDemoDestroy), 0);
    player_controller(frames).set_position(2220, 300);
    tick();
    EXPECT_EQ(value(actor, kDemoDestroy), 1);
}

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
