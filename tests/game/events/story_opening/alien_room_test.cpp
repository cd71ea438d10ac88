#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace alien_room_test {

class AlienRoomTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    AlienRoomTest() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kGameplay, true);
        player_controller(frames).set_position(100, 100);
    }
    void tick() {
        level_frame::logged([&] { run_alien_room_story(frames); });
        frames.commit_new_instances();
    }
    Store p = progress(frames);
    Store w = working(frames);
};

TEST_F(AlienRoomTest, EachCloseRequestIsAnsweredOnceAndClose2StaysUntilElro) {
    p.insert_text(kParty, "2,4");
    w.insert(kAlienClose, 0);
    w.insert(kAlienClose3, 0);
    tick();
    EXPECT_FALSE(w.has(kAlienClose));
    EXPECT_FALSE(w.has(kAlienClose3));
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "888,roadblock");
    EXPECT_TRUE(flag(frames, LevelFlag::kHideAndShootChase));

    set_string(player_sprite(frames), kRobinStrInteract, "");
    tick();
    EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "") << "answered once";

    Sprite& cam = camera(frames);
    w.insert(kAlienClose2, 0);
    for (int i = 0; i < 2; ++i) {
        set_value(cam, kScrollLeft, 0);
        tick();
        EXPECT_TRUE(w.has(kAlienClose2));
        EXPECT_EQ(value(cam, kScrollLeft), 1920) << "applied again on tick " << i;
        EXPECT_EQ(value(cam, kScrollBottom), 1494);
    }
    w.insert(kElroRequest, 0);
    set_value(cam, kScrollLeft, 0);
    tick();
    EXPECT_TRUE(w.has(kAlienClose2));
    EXPECT_EQ(value(cam, kScrollLeft), 0);
}

TEST_F(AlienRoomTest, TheChaseEndsWithItsNpcsAndGroupGone) {
    set_flag(frames, LevelFlag::kHideAndShootChase, true);
    Sprite& chaser = place(kNpcList);
    set_value(chaser, kNpcType, -151);
    Sprite& other = place(kNpcList);
    set_value(other, kNpcType, -88);
    Sprite& armour = place(kHazardArmorList, 0, 0, 3);
    Sprite& actor = place(kDemoList);
    set_value(actor, kDemoId, 2);
    w.insert(kAlienClose5, 0);
    tick();
    EXPECT_FALSE(w.has(kAlienClose5));
    EXPECT_FALSE(flag(frames, LevelFlag::kHideAndShootChase));
    EXPECT_TRUE(is_destroyed(chaser));
    EXPECT_FALSE(is_destroyed(other));
    EXPECT_EQ(actor.get_x(), 1840);
    EXPECT_EQ(value(actor, kDemoUid), armour.get_fixed_value());
    EXPECT_EQ(layer_index_of(armour), kLayerSprites);
}

TEST_F(AlienRoomTest, TheMeetingStartsFromExactlyItsX) {
    p.insert(kPetraOut, 1);
    p.insert(kObjective, 12);
    player_controller(frames).set_position(1247, 100);
    tick();
    EXPECT_FALSE(p.has(kAlienFightFlag));
    player_controller(frames).set_position(1248, 100);
    tick();
    EXPECT_EQ(p.number(kAlienFightFlag), 1);
    EXPECT_EQ(p.number(kPetraOut), 5);
    EXPECT_EQ(p.number(kObjective), 0);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1374);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

TEST_F(AlienRoomTest, TwoArmoursDueInOneTickBothDrawBackWithOneSpark) {
    frame_delta = 0;
    Sprite& first = place(kHazardArmorList, 300, 300);
    Sprite& second = place(kHazardArmorList, 600, 300);
    Sprite& waiting = place(kHazardArmorList, 900, 300);
    set_value(first, kHazardArmorSparkTimer, 0);
    set_value(second, kHazardArmorSparkTimer, 5);
    set_value(waiting, kHazardArmorSparkTimer, -1);
    tick();
    EXPECT_GE(value(first, kHazardArmorSparkTimer), -20);
    EXPECT_LE(value(first, kHazardArmorSparkTimer), -10);
    EXPECT_GE(value(second, kHazardArmorSparkTimer), -15);
    EXPECT_LE(value(second, kHazardArmorSparkTimer), -5);
    EXPECT_EQ(value(waiting, kHazardArmorSparkTimer), -1);
    std::vector<Sprite*> sparks;
    each_instance(frames, kEffectsList, [&](Sprite& e) { sparks.push_back(&e); });
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_GE(sparks[0]->get_x(), 300 + 30 - 60) << "at the first armour";
    EXPECT_LE(sparks[0]->get_x(), 300 + 30);
}

TEST_F(AlienRoomTest, OnlyRoadblock888IsReleased) {
    struct Case {
        const char* text;
        bool released;
    };
    const Case cases[] = {{"888,roadblock", true}, {"888", true}, {"", false}, {"88,1", false}, {"8881", false}};
    std::vector<Sprite*> blocks;
    for (const Case& c : cases) {
        Sprite& b = place(kObject162List);
        set_value(b, kObject162Kind, kKindRoadblock);
        set_value(b, kObject162RoadblockFixedOpen, 2);
        set_string(b, kObject162StrData, c.text);
        blocks.push_back(&b);
    }
    w.insert(kAlienClose6, 0);
    tick();
    EXPECT_FALSE(w.has(kAlienClose6));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(value(*blocks[i], kObject162RoadblockSpeed) == -75, cases[i].released) << cases[i].text;
        EXPECT_EQ(value(*blocks[i], kObject162RoadblockFixedOpen) == 0, cases[i].released) << cases[i].text;
    }
}

}  // namespace alien_room_test
