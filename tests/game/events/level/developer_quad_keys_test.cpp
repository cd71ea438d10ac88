/*
 * Presses F5 and F6 through the key records, runs one pass of the Level groups, and checks what
 * changed in the quad reserve, the save slot global and the newly made Effects. A second test
 * calls the quad spawner directly and checks the mouse position and the bounds of its random
 * draws. New instances are committed between presses, so a later count sees just what came after.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/robin.h"
#include "input/key_records.h"
#include "game/events/rooms/rooms_test_support.h"

namespace developer_quad_keys_test {

using rooms_test::RoomsFixture;

class DeveloperQuadKeysTest : public RoomsFixture {
protected:
    // One pass of the Level groups with the key pressed in this tick.
    void press(int key) {
        // Emptying the records before and after keeps this key the single event of the pass and
        // leaves none for the next press.
        input_records.key_count = 0;
        record_key_event(key, true);
        run_level_groups(frames);
        input_records.key_count = 0;
    }
};

TEST_F(DeveloperQuadKeysTest, F5AndF6ActOnlyInDeveloperMode) {
    const struct {
        // Mode 2 is refused like 0, so the gate wants exactly 1 and not just a nonzero value.
        double mode;
        bool acts;
    } cases[] = {{0, false}, {2, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        set_global(frames, kGlobalSaveSlot, 4);
        set_value(player_sprite(frames), kRobinQuadReserve, 3);

        set_global(frames, kGlobalDeveloperMode, c.mode);
        press(SDLK_F5);
        // The acting press adds 20 to the reserve of 3, giving 23, and makes 20 quads to match.
        EXPECT_EQ(value(player_sprite(frames), kRobinQuadReserve), c.acts ? 23 : 3);
        int quads = 0;
        for (const Sprite* e : made(kEffectsList)) quads += value(*e, kEffectsType) == 48 ? 1 : 0;
        EXPECT_EQ(quads, c.acts ? 20 : 0);
        frames.commit_new_instances();

        set_global(frames, kGlobalDeveloperMode, c.mode);
        press(SDLK_F6);
        EXPECT_EQ(global(frames, kGlobalSaveSlot), c.acts ? -1 : 4);
    }
}

TEST_F(DeveloperQuadKeysTest, AQuadIsThrownFromTheMouseWithItsDrawsInTheirPlaces) {
    spawn_debug_quad(frames);
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    const Sprite& quad = *made(kEffectsList)[0];
    EXPECT_EQ(quad.layer, &frames.layer(kLayerFront));
    EXPECT_EQ(quad.x, frames.get_mouse_x());
    EXPECT_EQ(quad.y, frames.get_mouse_y());
    EXPECT_EQ(value(quad, kEffectsType), 48);
    // Speed and direction are random, so the test holds them to half-open ranges: 900 up to 1199
    // and 0 up to 359 for whole draws.
    EXPECT_GE(value(quad, kEffectsMoveSpeed), 900);
    EXPECT_LT(value(quad, kEffectsMoveSpeed), 1200);
    EXPECT_GE(value(quad, kEffectsMoveDir), 0);
    EXPECT_LT(value(quad, kEffectsMoveDir), 360);
}

}  // namespace developer_quad_keys_test
