/*
 * Checks how a press of the ammunition button picks the launcher's next bullet kind. press()
 * stages the button's held time and calls choose_next_bullet; the tests then read the launcher's
 * kind, the working store's mark of a choice made, the click sound and the HUD items the choice
 * touches. The list of unlocked kinds comes from the progress store as text, one flag per kind,
 * counted from 1.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/object141.h"
#include "game/definitions/values/object2.h"
#include "hud_test_support.h"

namespace bullet_choice_test {

class BulletChoiceTest : public hud_test::HudHeadFixture {
protected:
    BulletChoiceTest() {
        sounds.add_sound(3);
        working(frames).insert(kBaseFxVolume, 9);
    }
    FrameObject& launcher() { return *frames.list(kOverlay141List).first_instance(); }
    // The ammunition button held for this many ticks.
    void press(int ticks_held = 1) {
        // The held time grows by 60 * kTick for each tick: one tick is a fresh press, two is a
        // button held on, zero is no press. The mark is removed first, so finding it afterwards
        // proves that this call made a choice.
        set_value(input_helper(frames), kInputHelperAmmoHeld, ticks_held * 60 * level_frame::kTick);
        working(frames).remove(kBulletChoiceMade);
        choose_next_bullet(frames);
    }
    level_frame::TestSoundBank sounds;
};

TEST_F(BulletChoiceTest, APressStepsToTheNextUnlockedKindAndWraps) {
    struct Case {
        const char* name;
        const char* bullets;
        double from;
        double tool;
        double to;
    };
    // With "1,0,1" kind 2 is locked, so a step from 1 lands on 3 and a step from 3 wraps to 1. A
    // tool of 5 is past the three entries, so the search begins at the first kind and 1 stays
    // chosen.
    const Case cases[] = {
        {"skips a locked kind", "1,0,1", 1, 0, 3},
        {"past the last: wraps to the first", "1,0,1", 3, 0, 1},
        {"the next is open", "1,1,1", 1, 0, 2},
        {"a tool beyond the list starts from the first", "1,0,1", 1, 5, 1},
        {"from none", "1,0,1", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is removed before it is inserted, so that each case reads its own list.
        progress(frames).remove(kBullets);
        progress(frames).insert_text(kBullets, c.bullets);
        set_value(launcher(), kOverlayGunUsed, c.from);
        set_value(launcher(), kOverlayTool, c.tool);
        press();
        EXPECT_EQ(value(launcher(), kOverlayGunUsed), c.to);
        EXPECT_TRUE(working(frames).has(kBulletChoiceMade));
    }
}

TEST_F(BulletChoiceTest, OnlyThePressTickOfAnOpenFirstKindCounts) {
    struct Case {
        const char* name;
        const char* bullets;
        int held;
    };
    const Case cases[] = {
        {"the first kind locked", "0,1,1", 1},
        {"held on", "1,1,1", 2},
        {"not pressed", "1,1,1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress(frames).remove(kBullets);
        progress(frames).insert_text(kBullets, c.bullets);
        set_value(launcher(), kOverlayGunUsed, 2);
        press(c.held);
        EXPECT_EQ(value(launcher(), kOverlayGunUsed), 2);
        EXPECT_FALSE(working(frames).has(kBulletChoiceMade));
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(3), -1);
    }
}

TEST_F(BulletChoiceTest, AChoiceClicksBouncesTheGunAndTakesTheAmmunitionNoticeDown) {
    progress(frames).insert_text(kBullets, "1,1");
    working(frames).insert(kBulletChoice, 4);
    Sprite& gun = item(kHudKindGunIcon);
    Sprite& notice = text(-134);
    Sprite& other = text(-135);
    press();
    EXPECT_NE(level_frame::TestSoundBank::channel_of(3), -1);
    // The pending choice of 4 is used up by the press and goes back to -1.
    EXPECT_EQ(working(frames).number(kBulletChoice), -1);
    EXPECT_EQ(value(gun, kGunIconBounce), 24);
    EXPECT_EQ(value(notice, kTextAdvanceRequest), 1);
    EXPECT_EQ(value(notice, kTextNoSound), 1);
    // The notice is picked by its number, -134; a text with the neighbouring number must not be
    // asked to advance.
    EXPECT_EQ(value(other, kTextAdvanceRequest), 0);
}

}  // namespace bullet_choice_test
