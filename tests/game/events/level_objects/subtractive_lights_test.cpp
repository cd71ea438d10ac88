/*
 * Covers the lights that cut into a darkened room: the small one around the player, the lamp's
 * beam, lights that ride an NPC and lights that stand still. keep() and spawn_lamp_light create
 * the player's lights, and run() narrows the effects to kLightEffect before
 * update_subtractive_lights moves, shimmers, shrinks or removes them. kEffectsMoveDir says whom a
 * light belongs to: -2 for the small player light, an NPC's id, or 0 for none. Darkness comes from
 * the progress store and the lamp's state from an overlay sprite's charge.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object141.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace subtractive_lights_test {

using level_objects_test::LevelObjectsFixture;

// The player controller's centre is (400, 300).
class SubtractiveLightTest : public LevelObjectsFixture {
public:
    SubtractiveLightTest() {
        Sprite& player = player_controller(frames);
        player.set_height(64);
        // Feet at 332 and a height of 64 give the centre at y 300.
        player.set_position(400, 332);
        set_value(player, kMotherDirection, 1);
        set_darkness(1);
    }
    void set_darkness(double d) {
        // The insert provides the key and the set then gives it the new value, so a test can
        // change the darkness again after the constructor.
        progress(frames).insert(kSubtractive, d);
        progress(frames).set(kSubtractive, d);
    }
    // The lamp counts as on from a charge of 1000, so 999 tests the nearest whole value below.
    void set_lamp(bool on) { set_value(first_sprite(frames, kOverlay141List), kOverlayCharge, on ? 1000 : 999); }
    Sprite& light(double owner) {
        Sprite& l = effect(kLightEffect, 0, 0, 5);
        l.set_animation("Subtractive");
        l.force_frame(1);
        set_value(l, kEffectsMoveDir, owner);
        return l;
    }
    void run() {
        frames.list(kEffectsList).select_all();
        keep_value(frames.list(kEffectsList), kEffectsType, kLightEffect);
        update_subtractive_lights(frames);
    }
    void keep() {
        set_global(frames, kGlobalCounter, 0);
        keep_player_light(frames);
    }
};

TEST_F(SubtractiveLightTest, TheSmallLightIsMadeAboveThePlayerThenFollowsItsCentreUntilTheDarkEnds) {
    keep();
    std::vector<Sprite*> made_lights = made(kEffectsList);
    ASSERT_EQ(made_lights.size(), 1u);
    Sprite& small = *made_lights[0];
    EXPECT_EQ(small.exact_x, 400);
    // It is created 16 above the centre, and the first update below brings it down to 300.
    EXPECT_EQ(small.exact_y, 284);
    EXPECT_EQ(small.layer, &frames.layer(5));
    EXPECT_EQ(value(small, kEffectsMoveDir), -2);
    EXPECT_EQ(small.blend_color.a, 127);
    next_tick();
    keep();
    EXPECT_TRUE(made(kEffectsList).empty());  // one is enough
    run();
    EXPECT_EQ(small.exact_y, 300);
    EXPECT_EQ(value(small, kEffectsOpacity), 100);
    EXPECT_EQ(value(small, kEffectsVariable8), 1);
    set_value(player_controller(frames), kMotherWater, 1);
    run();
    // In water the small light is raised by 32, from 300 to 268.
    EXPECT_EQ(small.exact_y, 268);
    EXPECT_EQ(value(small, kEffectsResize), 0);
    set_darkness(0);
    run();
    EXPECT_EQ(value(small, kEffectsResize), -3000);
}

TEST_F(SubtractiveLightTest, TheLampLightGoesAheadOfThePlayerByFacingAndShrinksWhenTheLampIsOff) {
    set_lamp(false);
    spawn_lamp_light(frames);
    EXPECT_TRUE(made(kEffectsList).empty());
    set_lamp(true);
    spawn_lamp_light(frames);
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    Sprite& lamp = *made(kEffectsList)[0];
    EXPECT_EQ(value(lamp, kEffectsVariable), 1);
    // The shimmer test uses the same two values: kEffectsVariable set to 1 and the resting height
    // in kEffectsVariable6.
    EXPECT_EQ(value(lamp, kEffectsVariable6), lamp.get_scaled_height());
    next_tick();
    set_value(player_controller(frames), kMotherWater, 1);
    const struct {
        // The beam's centre lies 76 pixels ahead of the player: 400 + 76 facing right and 400 - 76
        // facing left.
        double facing, x;
    } cases[] = {{1, 476}, {-1, 324}};
    for (const auto& c : cases) {
        set_value(player_controller(frames), kMotherDirection, c.facing);
        run();
        EXPECT_EQ(lamp.exact_x, c.x);
        EXPECT_EQ(lamp.exact_y, 300);  // not raised in water
    }
    set_lamp(false);
    run();
    EXPECT_EQ(value(lamp, kEffectsResize), -3000);
    // Cleared along with the shrinking, because a shimmer that kept setting the height from
    // kEffectsVariable6 would work against it.
    EXPECT_EQ(value(lamp, kEffectsVariable), 0);
}

TEST_F(SubtractiveLightTest, AnActorLightRidesItsNpcAndGoesTheTickAfterIt) {
    Sprite& npc = place(kNpcList, 700, 500);
    set_value(npc, kNpcId, 12);
    Sprite& l = light(12);
    Sprite& still = light(0);
    still.set_position(50, 60);
    run();
    EXPECT_EQ(l.exact_x, 700);
    EXPECT_EQ(l.exact_y, 500 - npc.get_scaled_height() / 2);
    EXPECT_FALSE(destroyed(l));
    // The light finds its NPC by id on each update, so it goes on the first run after the NPC's
    // removal is committed. The light with owner 0 has nothing to lose and stays put.
    npc.destroy();
    next_tick();
    run();
    EXPECT_TRUE(destroyed(l));
    EXPECT_FALSE(destroyed(still));
    EXPECT_EQ(still.exact_x, 50);
    EXPECT_EQ(still.exact_y, 60);
}

TEST_F(SubtractiveLightTest, AShimmeringLightAlternatesItsHeightAndOpacityEveryTwoTicks) {
    Sprite& l = light(0);
    set_value(l, kEffectsVariable, 1);
    set_value(l, kEffectsVariable6, 100);
    set_value(l, kEffectsOpacity, 100);
    const struct {
        double height;
        int alpha;
    } ticks[] = {{96, 252}, {100, 255}, {100, 255}, {96, 252}};
    for (const auto& t : ticks) {
        run();
        EXPECT_FLOAT_EQ(l.get_scaled_height(), static_cast<float>(t.height));
        EXPECT_FLOAT_EQ(l.get_scaled_width(), static_cast<float>(t.height));  // frame 1 keeps its proportions
        EXPECT_EQ(l.blend_color.a, t.alpha);
    }
}

}  // namespace subtractive_lights_test
