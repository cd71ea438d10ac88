/*
 * Follows a help prompt from creation to display. Its first tick makes a sign, a shadow and a row
 * of icons, all hidden at first and found again by their kind: 60 for the sign, 61 for the shadow,
 * 62 for pointer dots. Entering the zone pops the sign in and leaving reverses it, with the state
 * going from 0 to 1 to 2 and back to 0. Menus and scenes keep it shut, and the input device
 * decides the glyph set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object226.h"
#include "mechanics_test_support.h"

namespace help_prompts_test {

using mechanics_test::MechanicsTest;

constexpr int kPromptX = 1000;
constexpr int kPromptY = 300;

class HelpPromptTest : public MechanicsTest {
protected:
    HelpPromptTest() {
        put_player(3000, 3000);
        reference_object(frames).set_position(0, 0);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
    }
    // A zone 200 pixels wide and high; icons from tokens 5 to 7.
    Sprite& prompt(const std::string& icons = "3+10+1,5+40+2,0+0+0") {
        // Each icon token reads glyph, x offset and pattern, joined by plus signs: "3+10+1" is
        // glyph 3, 10 pixels along, pattern 1. The four letters merely fill the tokens before
        // them.
        Sprite& p = mechanic(kKindHelpPrompt, kPromptX, kPromptY, "a,b,c,d," + icons);
        set_value(p, kObject162PromptZoneWidth, 200);
        set_value(p, kObject162PromptZoneHeight, 200);
        set_value(p, kObject162PromptFrame, 2);
        return p;
    }
    void in_zone() { put_player(kPromptX + 50, kPromptY + 40); }
    std::vector<Sprite*> signs(double kind) { return with_value(kHelpSignList, kHelpSignKind, kind); }
    std::vector<Sprite*> icons() { return with_value(kHelpIconList, kHelpIconKind, 1); }
    std::string glyphs() { return global_value(frames, kGlobalValueScratch24).to_string(); }
};

TEST_F(HelpPromptTest, APromptMakesItsSignShadowAndIconsOnce) {
    Sprite& p = prompt();
    tick();
    // A second tick would expose a prompt that makes its parts again.
    tick();
    ASSERT_EQ(signs(60).size(), 1u);
    ASSERT_EQ(signs(61).size(), 1u);
    const Sprite& shadow = *signs(61)[0];
    EXPECT_EQ(value(shadow, kHelpSignOwner), value(p, kObject162Id));
    // Alpha is replaced by 0 on both sides, so this compares the colour alone.
    EXPECT_EQ((Color{shadow.blend_color.r, shadow.blend_color.g, shadow.blend_color.b, 0}), (Color{0, 0, 0, 0}));
    EXPECT_EQ(layer_index_of(shadow), kLayerHud);
    std::vector<Sprite*> made = icons();
    ASSERT_EQ(made.size(), 2u) << "the list ends at a glyph of 0";
    EXPECT_EQ(value(*made[0], kHelpIconOffsetX), 10);
    EXPECT_EQ(value(*made[0], kHelpIconPattern), 1);
    EXPECT_EQ(value(*made[1], kHelpIconOffsetX), 40);
    EXPECT_FALSE(made[0]->is_visible());

    Sprite& bare = prompt("0+5+1,3+10+1");
    tick();
    // Still the two icons of the first prompt. The bare one stops at its first token, although a
    // valid one follows, and yet counts as created.
    EXPECT_EQ(icons().size(), 2u) << "a first glyph of 0 gives no icons";
    EXPECT_EQ(value(bare, kObject162PromptCreated), 1);
}

TEST_F(HelpPromptTest, TheSignPopsInWhileThePlayerIsInTheZoneAndHidesWhenHeLeaves) {
    Sprite& p = prompt();
    tick();
    in_zone();
    tick();
    EXPECT_EQ(value(p, kObject162PromptState), 1);
    // Starts at 1 for the tick already spent above. The limit of 60 ends the loop if the pop never
    // completes.
    int popping = 1;
    while (value(p, kObject162PromptPop) < 1 && popping < 60) {
        tick();
        ++popping;
    }
    // The pop runs from 0 to 1 in 0.2 seconds, 12 ticks at 60 a second.
    EXPECT_NEAR(popping, 12, 1) << "a fifth of a second";
    EXPECT_EQ(global(frames, kGlobalScratch11), 1);
    const Sprite& sign = *signs(60)[0];
    EXPECT_EQ(sign.blend_color.a, 255);
    EXPECT_EQ(signs(61)[0]->blend_color.a, 127);
    EXPECT_EQ(value(p, kObject162PromptBottom), sign.get_box_edge(3));
    // Icons are checked one tick after the pop is full.
    tick();
    for (Sprite* icon : icons()) EXPECT_TRUE(icon->is_visible());

    put_player(3000, 3000);
    tick();
    EXPECT_EQ(value(p, kObject162PromptState), 2);
    // With the tick above this makes 13, enough for the same 12-tick pop to run backwards.
    ticks(12);
    EXPECT_EQ(value(p, kObject162PromptState), 0);
    EXPECT_EQ(value(p, kObject162PromptPop), 0);
}

TEST_F(HelpPromptTest, NoSignWhileThePlayerIsInAMenuOrAScene) {
    struct Case {
        const char* name;
        int value;
        double set;
    };
    for (const Case& c : {Case{"menu", kMotherMove1, 18}, Case{"scene", kMotherCutscene, 1}}) {
        SCOPED_TRACE(c.name);
        put_player(3000, 3000);
        Sprite& p = prompt();
        tick();
        in_zone();
        set_value(player(), c.value, c.set);
        ticks(3);
        EXPECT_EQ(value(p, kObject162PromptState), 0);
        // Resets the player's value so that the menu case does not also block the scene case.
        set_value(player(), c.value, 0);
        frames.dispose_instance(&p);
    }
}

TEST_F(HelpPromptTest, TheGlyphSetFollowsTheDeviceAndThePerTickChoiceIsShown) {
    struct Case {
        double pad;
        double layout;
        bool pad_set;
        // Set chosen in the tick that creates the prompt. It can differ from the one shown later:
        // layout 2 is made as "kb" but shown as "ps", and the pad setting turns "ps" into "kb".
        const char* made;
        const char* shown;
    };
    for (const Case& c : {Case{0, 1, false, "kb", "kb"}, Case{1, 1, false, "ps", "ps"}, Case{1, 0, false, "xb", "xb"},
                          Case{1, 2, false, "kb", "ps"}, Case{1, 1, true, "ps", "kb"}}) {
        SCOPED_TRACE(std::string(c.made) + " " + c.shown);
        set_global(frames, kGlobalControllerMode, c.pad);
        set_global(frames, kGlobalPadPictures, c.layout);
        if (c.pad_set) frames.settings().insert_double("controller_pad_set", 1);
        Sprite& p = prompt();
        tick();
        EXPECT_EQ(glyphs(), c.made);
        in_zone();
        // Long enough for the 12-tick pop to finish, so the per-tick choice has replaced the first
        // one.
        ticks(14);
        EXPECT_EQ(glyphs(), c.shown);
        // Removed before the next case, because the setting alone changes which glyphs are shown.
        frames.settings().remove("controller_pad_set");
        put_player(3000, 3000);
        ticks(14);
        frames.dispose_instance(&p);
    }
}

TEST_F(HelpPromptTest, PointerDotsRunFromTheShownSignToThePlayerAndHideWhilePaused) {
    // The dots are made in a tick with this global at 0; it goes back to 1 before the player comes
    // near.
    set_global(frames, kGlobalRoomStarted, 0);
    prompt();
    tick();
    set_global(frames, kGlobalRoomStarted, 1);
    std::vector<Sprite*> dots = signs(62);
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_TRUE(has_working("helper_bubbles"));
    EXPECT_EQ(value(*dots[0], kHelpSignOwner), 3);
    in_zone();
    ticks(14);
    for (Sprite* d : dots) EXPECT_TRUE(d->is_visible());
    // These globals hold the sign's end of the line. The other end is the player's x and the top
    // edge of his box.
    const double sx = global(frames, kGlobalScratch7);
    const double sy = global(frames, kGlobalScratch37);
    const double top = player().get_box_edge(1);
    const Sprite& half = *dots[1];  // two quarters along
    // Halfway is the average of both ends, with a pixel of slack because sprite positions are
    // whole numbers.
    EXPECT_NEAR(half.x, (sx + player().x) / 2, 1);
    EXPECT_NEAR(half.y, (sy + top) / 2, 1);
    // The player has not moved, so the pause alone must hide the dots.
    set_global(frames, kGlobalPause, 1);
    tick();
    for (Sprite* d : dots) EXPECT_FALSE(d->is_visible());
}

}  // namespace help_prompts_test
