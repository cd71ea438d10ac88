#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace house_village_test {

class HouseVillageFixture : public level_frame::LevelFrameFixture {
protected:
    HouseVillageFixture() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        set_string(level_controller(frames), kLevelControllerStrRoom, "2+");
        player_controller(frames).set_position(3000, 300);
    }
    void tick() { level_frame::logged([&] { run_house_village_room(frames); }); }
    void enter() {
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        set_global(frames, kGlobalRoomStarted, 1);
    }
    Sprite& actor(double id, int x = 0) {
        Sprite& a = place(kDemoList, x, 0);
        set_value(a, kDemoId, id);
        return a;
    }
    Store p = progress(frames);
    Store w = working(frames);
};

class HouseVillageTest : public ::testing::Test, public HouseVillageFixture {};

struct ChemistCase {
    double slots;
    bool notice;
};

class ChemistTest : public ::testing::TestWithParam<ChemistCase>, public HouseVillageFixture {};

TEST_P(ChemistTest, TheChemistRaisesTheSlotsOnlyBelowThreeButIsMetEitherWay) {
    actor(6);
    p.insert(kChemico, 0);
    p.insert(kStackSlots, GetParam().slots);
    p.insert(kStackActive, 0);
    tick();
    EXPECT_EQ(p.number(kChemico), 1);
    EXPECT_EQ(w.has(kNewPause), GetParam().notice);
    EXPECT_EQ(w.has(kGotElse1), GetParam().notice);
    EXPECT_EQ(p.number(kStackSlots), GetParam().notice ? 3 : GetParam().slots);
    EXPECT_EQ(p.number(kStackActive), GetParam().notice ? 3 : 0);
    if (GetParam().notice) {
        EXPECT_EQ(w.number(kNewPause), 13);
        EXPECT_EQ(w.number(kGotElse1), 3579);
        EXPECT_EQ(w.number(kGotElse2), 3580);
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, ChemistTest,
                         ::testing::Values(ChemistCase{0, true}, ChemistCase{2, true}, ChemistCase{3, false},
                                           ChemistCase{4, false}));

TEST_F(HouseVillageTest, TheChemistWaitsWhileThePlayerIsHeld) {
    actor(6);
    p.insert(kChemico, 0);
    set_value(player_controller(frames), kMotherStop, 1);
    tick();
    EXPECT_EQ(p.number(kChemico), 0);
}

TEST_F(HouseVillageTest, PontusIsSeatedAgainOnEachEntryAndNeverDoubled) {
    p.insert(kPetra, 1);
    enter();
    ASSERT_EQ(made(kDemoList).size(), 1u);
    Sprite& seated = *made(kDemoList)[0];
    EXPECT_EQ(value(seated, kDemoId), 8);
    EXPECT_EQ(string(seated, kDemoStrAnimation), "Sit");
    EXPECT_EQ(seated.get_x(), 2126);
    EXPECT_EQ(p.number(kPetra), 2);
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kDemoList).empty());
    enter();
    EXPECT_EQ(made(kDemoList).size(), 1u);
}

TEST_F(HouseVillageTest, TheCameraZonesExcludeTheirBounds) {
    struct Case {
        int x;
        int y;
        double forcex;  // -1: untouched
    };
    const Case cases[] = {{1562, 300, -1}, {1563, 300, 1920}, {2285, 300, 1920}, {2286, 300, -1},
                          {3841, 721, 4480}, {3841, 720, -1},  {1279, 719, 640},  {1280, 719, -1}};
    for (const Case& c : cases) {
        set_value(camera(frames), kScrollForceX, -1);
        player_controller(frames).set_position(c.x, c.y);
        tick();
        EXPECT_EQ(value(camera(frames), kScrollForceX), c.forcex) << c.x << "," << c.y;
    }
}

TEST_F(HouseVillageTest, ACarriedNpcIsHeldAtTheEdgeOnlyAboveItsLine) {
    Sprite& high = place(kNpcList, 5800, 579);
    Sprite& low = place(kNpcList, 5800, 580);
    Sprite& loose = place(kNpcList, 5800, 100);
    set_value(high, kNpcLiftable, 1);
    set_value(low, kNpcLiftable, 1);
    tick();
    EXPECT_EQ(high.get_x(), 5760);
    EXPECT_EQ(value(high, kNpcX), 5760);
    EXPECT_EQ(low.get_x(), 5800);
    EXPECT_EQ(loose.get_x(), 5800);
}

TEST_F(HouseVillageTest, OnlyTheFourAnswersToQuestion113BringANotice) {
    const double lines[] = {119, 116, 118, 245};
    set_global(frames, kGlobalDialogueLine, 113);
    for (int answer = -1; answer <= 4; ++answer) {
        set_global(frames, kGlobalAnswer, answer);
        tick();
        const std::vector<Sprite*> notices = made(kTextList);
        if (answer < 0 || answer > 3) {
            EXPECT_TRUE(notices.empty()) << answer;
        } else {
            ASSERT_EQ(notices.size(), 1u) << answer;
            EXPECT_EQ(value(*notices[0], kTextLineId), lines[answer]);
            EXPECT_EQ(value(*notices[0], kTextSpeaker), 10);
        }
        frames.commit_new_instances();
    }
}

TEST_F(HouseVillageTest, TheBannerStepSetsOnlyTheBannerKeysThatExist) {
    p.insert(kVillage17, 7);
    p.insert(kLeticiaBanner, 0);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMove1, 6);
    set_value(player, kMotherMove3, 2);
    tick();
    EXPECT_EQ(p.number(kVillage17), 8);
    EXPECT_EQ(p.number(kLeticiaBanner), 2);
    EXPECT_FALSE(p.has(kLeticiaBanner2));
    EXPECT_FALSE(p.has(kLeticiaNoBanner));
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 5);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

}  // namespace house_village_test
