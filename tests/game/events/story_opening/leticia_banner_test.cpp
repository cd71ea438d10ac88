/*
 * Checks run_leticia_banner, which on an entry keeps a banner count (kLeticiaBanner), its target
 * (kLeticiaBanner2) and a no-banner key in step, and run_banner_rules, which decides from story
 * flags whether the banner may stay. Markers placed by a test steer the first routine: whether one
 * is present, whether it is a staying one, and its number. The results are read from the progress
 * store, from the destroy mark on the banner actor and from the fade created during a cutscene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace leticia_banner_test {

class LeticiaBannerTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    // Starts with the count at 1 above the target at 0, so no catching up is due until a test
    // changes them.
    LeticiaBannerTest() {
        // Enough frames for the fade's frame 23.
        enter_level({{kEffectsList, level_frame::still_animations({"Default"}, 30)}});
        set_global(frames, kGlobalScratch3, 0);
        set_value(player_controller(frames), kMotherCutscene, 0);
        Store p = progress(frames);
        p.insert(kLeticiaBanner, 1);
        p.insert(kLeticiaBanner2, 0);
        p.insert(kLeticiaNoBanner, 0);
    }
    // In these tests a stay of 2 makes a staying marker; 0 and 1 do not.
    Sprite& marker(double stay, double number) {
        Sprite& m = place(kObject162List);
        set_value(m, kObject162Kind, kKindBanner);
        set_value(m, kObject162BannerStay, stay);
        set_value(m, kObject162BannerNumber, number);
        return m;
    }
    Sprite& banner_actor() {
        Sprite& a = place(kDemoList);
        set_value(a, kDemoId, 1986);
        return a;
    }
    // Puts kGlobalScratch3 back to 0 before each run, so a value left by one entry cannot affect
    // the next.
    void enter() {
        set_global(frames, kGlobalScratch3, 0);
        run_leticia_banner(frames);
    }
};

TEST_F(LeticiaBannerTest, TheCounterCatchesUpInTheFirstRoomWithoutAMarker) {
    Store p = progress(frames);
    p.set(kLeticiaBanner, 3);
    p.set(kLeticiaBanner2, 4);
    Sprite& m = marker(0, 0);
    enter();
    EXPECT_EQ(p.number(kLeticiaBanner), 3) << "a marker holds it back";
    m.destroy();
    // Carries out the destruction, so the next entry finds no marker and the count can go from 3
    // to 4.
    frames.process_destroy_queue();
    enter();
    EXPECT_EQ(p.number(kLeticiaBanner), 4);
    EXPECT_EQ(p.number(kLeticiaNoBanner), 1);
}

// The target becomes the marker's number plus one when the number has reached it: 2 against 0
// gives 3, then 3 against 3 gives 4, and 3 against 4 changes nothing. Number 1 against 0 would
// pass the same test but is left out.
TEST_F(LeticiaBannerTest, AStayingMarkerRaisesTheTargetPastItsNumberButNumberOneNeverCounts) {
    Store p = progress(frames);
    Sprite& actor = banner_actor();
    Sprite& m = marker(2, 1);
    enter();
    EXPECT_EQ(p.number(kLeticiaBanner2), 0);
    EXPECT_EQ(value(actor, kDemoDestroy), 0) << "a staying marker keeps the actor";
    set_value(m, kObject162BannerNumber, 2);
    enter();
    EXPECT_EQ(p.number(kLeticiaBanner2), 3) << "number two counts";
    set_value(m, kObject162BannerNumber, 3);
    enter();
    EXPECT_EQ(p.number(kLeticiaBanner2), 4);
    enter();
    EXPECT_EQ(p.number(kLeticiaBanner2), 4) << "below the target now";
    // The marker still stays, yet the actor is now marked: a staying marker protects it only while
    // the no-banner key is 0.
    p.set(kLeticiaNoBanner, 1);
    enter();
    EXPECT_EQ(value(actor, kDemoDestroy), 1);
}

TEST_F(LeticiaBannerTest, WithoutAStayingMarkerTheActorGoes) {
    Sprite& actor = banner_actor();
    Sprite& other = place(kDemoList);
    // An actor with another id, which must survive the removal.
    set_value(other, kDemoId, 5);
    marker(1, 0);
    enter();
    EXPECT_EQ(value(actor, kDemoDestroy), 1);
    EXPECT_EQ(value(other, kDemoDestroy), 0);
}

TEST_F(LeticiaBannerTest, ACutsceneEntryGetsOneBlackFade) {
    // The same entry without a cutscene comes first and must create no effect, so the single fade
    // below belongs to the cutscene.
    enter();
    EXPECT_TRUE(made(kEffectsList).empty());
    set_value(player_controller(frames), kMotherCutscene, 1);
    reference_object(frames).set_position(300, 40);
    enter();
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    const Sprite& fade = *made(kEffectsList)[0];
    EXPECT_EQ(layer_index_of(fade), kLayerTop);
    EXPECT_EQ(fade.get_frame(), 23);
    EXPECT_EQ(value(fade, kEffectsType), 16);
    EXPECT_EQ(value(fade, kEffectsSubOpacity), 800);
    EXPECT_EQ((std::vector<int>{fade.blend_color.r, fade.blend_color.g, fade.blend_color.b}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(fade.get_width(), static_cast<int>(global(frames, kGlobalPlayWidth)));
    EXPECT_EQ(fade.get_height(), static_cast<int>(global(frames, kGlobalPlayHeight)));
    // Over the view: at the reference.
    EXPECT_EQ(fade.get_x(), 300);
    EXPECT_EQ(fade.get_y(), 40);
}

// One story flag held alone, the banner count at that time, and the no-banner value the rules
// should leave.
struct RuleCase {
    StoreKey flag;
    double banner;
    double nobanner_after;
};

TEST_F(LeticiaBannerTest, TheRulesLetTheBannerStayAtTheirStoryPoints) {
    const RuleCase cases[] = {
        {kIsi, 2, 0},      {kIsi, 3, 1},          {kMountMinaFlag, 3, 0}, {kMountMinaFlag, 2, 1},
        {kLeticiaDone, 4, 0}, {kLeticiaDone, 5, 0}, {kLeticiaDone, 6, 1},   {kMidwayFlag, 6, 0},
        {kMidwayFlag, 7, 1},
    };
    for (const RuleCase& c : cases) {
        Store p = progress(frames);
        p.remove(kIsi);
        p.remove(kMountMinaFlag);
        p.remove(kMidwayFlag);
        p.insert(c.flag, 1);
        p.set(kLeticiaBanner, c.banner);
        // Begins at 1, so a 0 afterwards means a rule let the banner stay. With kIsi, count 2
        // clears the key and count 3 leaves it at 1.
        p.set(kLeticiaNoBanner, 1);
        run_banner_rules(frames);
        EXPECT_EQ(p.number(kLeticiaNoBanner), c.nobanner_after) << c.flag.text << " at " << c.banner;
        // kLeticiaDone is not among the keys removed at the top of the loop, so this is what keeps
        // it out of the kMidwayFlag cases.
        p.remove(c.flag);
    }
}

}  // namespace leticia_banner_test
