// The third area's group: each kind's group on its own NPCs, from the
// selection the group was handed; kind 19 behind its flag; kind 14 found
// disabled; the set pieces switched off while a room starts; the dizzy
// stars over their soldier or shielder.
#include "game/definitions/values/n_shielder.h"
#include "game/definitions/values/n_soldier.h"
#include "tests/game/events/third_area/third_area_fixture.h"

namespace {

using third_area_test::ThirdAreaFixture;

// Calls run_isilugar_encounters once on a frame built by hand, so a test sees the work of that
// single call. Tests place the NPCs, flags, globals and working keys first, since the call takes
// them as they stand, and afterwards read back values and positions. It is kept apart from the
// gtest class below so that a loop can build one as a local and give each case a fresh frame.
class Group : public ThirdAreaFixture {
public:
    void run() { run_isilugar_encounters(frames); }
};

class IsilugarGroupTest : public Group, public ::testing::Test {};

TEST_F(IsilugarGroupTest, EachKindGroupSetsUpOnlyItsOwnKindAmongTheNpcsItWasHanded) {
    Sprite* biter = enemy(kIsiBiter, 100, 100);
    Sprite* left_out = enemy(kIsiBiter, 200, 100);
    Sprite* walker = enemy(kIsiWalker, 300, 100);
    Sprite* crawler = enemy(kIsiCrawler, 400, 100, kCrawlerVariant);
    Sprite* other = enemy(3, 500, 100);
    // The group is handed every NPC but one biter.
    ObjectList& npcs = frames.list(kNpcList);
    // Five NPCs are placed and four handed over: the selection starts whole and is then narrowed
    // by the one biter.
    npcs.select_all();
    keep_if(npcs, [&](const FrameObject& o) { return &o != left_out; });
    run();
    EXPECT_EQ(value(*biter, kNpcHealth), 40.0);
    EXPECT_EQ(value(*left_out, kNpcSet), 1.0) << "not handed to the group";
    EXPECT_EQ(value(*walker, kNpcHealth), 2.0) << "kind 13 still saw its NPC after kind 12's filter";
    EXPECT_EQ(value(*crawler, kNpcHealth), 200.0);
    // This NPC was in the selection, so its kind alone keeps it at 1, the value of an NPC that no
    // group has set up.
    EXPECT_EQ(value(*other, kNpcSet), 1.0);
    // The four are the biter, the walker, the crawler and kind 3. Each kind's narrowing has to be
    // undone, but by restoring what was handed in: selecting everything again would give 5.
    EXPECT_EQ(npcs.selected_count(), 4) << "the selection comes back";
}

TEST_F(IsilugarGroupTest, KindNineteenRunsOnlyWhileItsFlagIsSet) {
    Sprite* npc = enemy(kShielderNpc, 100, 100);
    set_flag(frames, LevelFlag::kIsiShielders, false);
    run();
    EXPECT_EQ(value(*npc, kNpcSet), 1.0);
    // The same NPC goes through both runs, so the step from 1 to 2 can come only from the flag.
    set_flag(frames, LevelFlag::kIsiShielders, true);
    run();
    EXPECT_EQ(value(*npc, kNpcSet), 2.0);
}

TEST_F(IsilugarGroupTest, EveryKindFourteenNpcIsDisabledBeforeItsGroupEvenWithTheGroupOff) {
    set_flag(frames, LevelFlag::kIsiCrawlers, false);
    Sprite* a = enemy(kIsiCrawler, 100, 100, kCrawlerVariant);
    Sprite* b = enemy(kIsiCrawler, 200, 100, 7);
    set_value(*a, kNpcEnabled, 1);
    // Values 1 and 3 must both end at 0, which a step down by one would not do.
    set_value(*b, kNpcEnabled, 3);
    run();
    EXPECT_EQ(value(*a, kNpcEnabled), 0.0);
    EXPECT_EQ(value(*b, kNpcEnabled), 0.0);
    EXPECT_EQ(value(*a, kNpcSet), 1.0) << "the group itself did not run";
}

TEST_F(IsilugarGroupTest, ARoomStartingSwitchesTheBossFightAndTheEncounterOffBeforeTheyAreTested) {
    for (double started : {0.0, 1.0}) {
        SCOPED_TRACE(started);
        Group f;
        set_global(f.frames, kGlobalRoomStarted, started);
        // Both flags are on at the call, so finding them off afterwards shows that the run itself
        // cleared them. The missing key shows that this came before the fight's flag was tested.
        set_flag(f.frames, LevelFlag::kIntiFight, true);
        set_flag(f.frames, LevelFlag::kWhiteEncounter, true);
        f.run();
        if (started == 0) {
            EXPECT_FALSE(working(f.frames).has(kIntiMoveTo)) << "the fight did not run";
            EXPECT_FALSE(flag(f.frames, LevelFlag::kIntiFight));
            EXPECT_FALSE(flag(f.frames, LevelFlag::kWhiteEncounter));
        } else {
            EXPECT_TRUE(working(f.frames).has(kIntiMoveTo)) << "the fight inserted its keys";
            EXPECT_TRUE(working(f.frames).has(kWhiteSeedsToWin)) << "the encounter inserted its keys";
        }
    }
}

TEST_F(IsilugarGroupTest, DizzyStarsFollowTheirSoldierThenTheirShielderAndStayWithNeither) {
    struct Case {
        const char* name;
        bool soldier, shielder;
        double x, y;
    };
    // The stars sit 64 above their owner: 200 - 64 = 136 for the soldier and 400 - 64 = 336 for
    // the shielder. With neither they keep the 7, 9 they were made at.
    const Case cases[] = {
        {"soldier", true, false, 100, 136},
        {"shielder wins", true, true, 300, 336},
        {"neither", false, false, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group f;
        Sprite* stars = f.add(create_Effects(7, 9), 2);
        set_value(*stars, kEffectsType, kStarsEffect);
        set_value(*stars, kEffectsVariable4, 5);
        // A sprite of another soldier comes first in the list.
        set_value(*f.add(create_N_Soldier(900, 900), 2), kSoldierNpcId, 6);
        // Two soldiers carry the matching number 5, and the stars take the first one added, at
        // 100, not the one at 150.
        if (c.soldier) {
            set_value(*f.add(create_N_Soldier(100, 200), 2), kSoldierNpcId, 5);
            set_value(*f.add(create_N_Soldier(150, 250), 2), kSoldierNpcId, 5);
        }
        if (c.shielder) set_value(*f.add(create_N_Shielder(300, 400), 2), kShielderNpcId, 5);
        f.run();
        EXPECT_EQ(stars->exact_x, c.x);
        EXPECT_EQ(stars->exact_y, c.y);
    }
}

TEST(ConcatStringNumber, WritesTheNumberNarrowedToSinglePrecision) {
    const std::string text = "Behind,N_White,#SubOpacity,200,AnimFrame,116,Width,";
    EXPECT_EQ(concat_string_number(text, 64), text + "64");
    // A float holds 24 significant bits, so 16777217 (2^24 + 1) falls halfway between two floats
    // and rounds to the even one, 16777216.
    EXPECT_EQ(concat_string_number("w", 16777217), "w16777216");
    EXPECT_EQ(concat_string_number("w", 16777216), "w16777216");
    EXPECT_EQ(concat_number("w", 16777217), "w16777217") << "the double carries it whole";
}

}  // namespace
