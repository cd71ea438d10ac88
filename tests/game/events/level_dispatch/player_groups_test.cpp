/*
 * Runs the player groups on an entered level and checks what a tick leaves on the controller, the
 * player sprite, its two overlays and the reference object. Each test writes instance values,
 * flags or working keys, calls run_player_groups and reads the results back; the last test calls
 * run_room_scenes directly. State carries over between the cases of a loop, so the loops write
 * their inputs anew before each run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object140.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/level/level_test_support.h"
#include "runtime/text_holder.h"

namespace player_groups_test {

using level_test::EventFixture;

class PlayerGroupsTest : public ::testing::Test, public EventFixture {
protected:
    PlayerGroupsTest() { enter_level(); }

    Sprite& controller() { return player_controller(frames); }
    Sprite& overlay(int list) { return static_cast<Sprite&>(*frames.list(list).instance(1)); }
};

struct RoundCase {
    double v;
    double rounded;
};

TEST_F(PlayerGroupsTest, TheControllerStandsAtItsValuesRoundedToTheNearestInteger) {
    // Halves go up, not away from zero, as in floor(v + 0.5): 10.5 gives 11, but -10.5 gives -10,
    // where std::round would give -11.
    const RoundCase cases[] = {{10.4, 10}, {10.5, 11}, {10.6, 11}, {-10.5, -10}, {-10.6, -11}, {0, 0}, {-0.2, 0}};
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.v);
        // The movement group would move it first: no floor here.
        set_flag(frames, LevelFlag::kPlayerMovement, false);
        set_value(controller(), kMotherX, c.v);
        // The whole offset leaves the rounding alone (-10.5 becomes 89.5, then 90, which is -10 +
        // 100) and keeps x and y apart, so a swap of the two would show.
        set_value(controller(), kMotherY, c.v + 100);
        run_player_groups(frames);
        EXPECT_EQ(controller().exact_x, c.rounded);
        EXPECT_EQ(controller().exact_y, c.rounded + 100);
    }
}

TEST_F(PlayerGroupsTest, TheCharacterPlayedChoosesTheToolGroupAndHidesTheMainSprite) {
    struct Case {
        double character;
        double character2;
        bool birdstomp_stays;
        bool sprite_visible;
    };
    // Character 0 loses kBirdstomp and keeps the main sprite; 1 keeps the key and hides the
    // sprite; 2, with the second value at 1, keeps both.
    const Case cases[] = {{0, 0, false, true}, {1, 0, true, false}, {2, 1, true, true}};
    // While shooting, the animation machine shows the wrench character's
    // split body instead of the main sprite; its own tests cover that.
    set_flag(frames, LevelFlag::kPlayerAnimationState, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        Sprite& player = player_sprite(frames);
        // The case before may have hidden the sprite, so it is shown again; otherwise the third
        // case would inherit the hidden sprite of the second.
        player.set_visible(true);
        set_value(player, kRobinShooting, 5);
        working(frames).insert(kBirdstomp, 1);
        working(frames).insert(kDetonatored, 1);
        set_value(controller(), kMotherCharacter, c.character);
        set_value(controller(), kMotherCharacter2, c.character2);
        run_player_groups(frames);
        EXPECT_EQ(working(frames).has(kBirdstomp), c.birdstomp_stays);
        EXPECT_FALSE(working(frames).has(kDetonatored));
        EXPECT_EQ(player.is_visible(), c.sprite_visible);
        // The wrench character's shooting pose runs down by a tick; the
        // others have none.
        EXPECT_EQ(value(player, kRobinShooting), c.character == 0 ? 4.0 : 0.0);
    }
}

TEST_F(PlayerGroupsTest, TheOverlaySpritesFollowThePlayerSpriteBehindItAndTakeItsAlpha) {
    Sprite& player = player_sprite(frames);
    // Placed by its own events, not at the controller.
    set_value(controller(), kMotherFreePos, 1);
    player.set_position(400.25, 300.75);
    Sprite& o140 = overlay(kOverlay140List);
    Sprite& o141 = overlay(kOverlay141List);
    set_value(o141, kOverlayOffsetX, 5);
    set_value(o141, kOverlayOffsetY, -2);
    struct AlphaCase {
        int alpha;
        int taken;
    };
    // The round trip through percent loses one on some alphas.
    for (const AlphaCase& c : {AlphaCase{255, 255}, AlphaCase{128, 128}, AlphaCase{45, 44}, AlphaCase{0, 0}}) {
        SCOPED_TRACE(c.alpha);
        player.blend_color.a = static_cast<std::uint8_t>(c.alpha);
        run_player_groups(frames);
        EXPECT_EQ(o140.blend_color.a, c.taken);
        EXPECT_EQ(o141.blend_color.a, c.taken);
    }
    // Overlay 140 takes the exact position with its fraction, while 141 is measured from player.x
    // and player.y: its own offsets of 5 and -2 are added, and y is a further 48 less.
    EXPECT_DOUBLE_EQ(o140.exact_x, 400.25);
    EXPECT_DOUBLE_EQ(o140.exact_y, 300.75);
    EXPECT_EQ(o141.exact_x, 5 + player.x);
    EXPECT_EQ(o141.exact_y, player.y - 48 - 2);
    EXPECT_FLOAT_EQ(o141.get_scaled_width(), 2.0f * static_cast<float>(o141.get_image_width()));
    // Both just behind the player sprite, 141 nearer to it.
    EXPECT_EQ(o141.layer, player.layer);
    // Four runs came before this, so the order must hold when the groups run repeatedly: with the
    // player at index 5, 141 is at 4 and 140 at 3.
    EXPECT_EQ(o141.get_index_in_layer() + 1, player.get_index_in_layer());
    EXPECT_EQ(o140.get_index_in_layer() + 2, player.get_index_in_layer());
}

TEST_F(PlayerGroupsTest, SwimmingTurnsTheOverlayAndMirrorsItByTheFacing) {
    set_value(controller(), kMotherWater, 1);
    set_value(controller(), kMotherSwimAngle3, 30);
    set_value(controller(), kMotherDirection, -1);
    run_player_groups(frames);
    Sprite& o141 = overlay(kOverlay141List);
    EXPECT_FLOAT_EQ(o141.direction_angle, 30.0f);
    // The sign of the scaled width carries the mirroring: a direction of -1 gives minus twice the
    // image width.
    EXPECT_FLOAT_EQ(o141.get_scaled_width(), -2.0f * static_cast<float>(o141.get_image_width()));
}

TEST_F(PlayerGroupsTest, RoomScenesStartTheTickAfterTheStageTurnsPositiveAndStayOn) {
    ASSERT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    Sprite& reference = reference_object(frames);
    // The pause value serves as a probe: room scenes with no waiting trigger write 0 over it, so a
    // 1 that survives shows that they did not run.
    set_value(reference, kReferenceDialoguePause, 1);
    run_player_groups(frames);
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(value(reference, kReferenceDialoguePause), 1.0) << "the scenes did not run";

    set_value(reference, kReferenceRoomScene, 1);
    run_player_groups(frames);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(value(reference, kReferenceDialoguePause), 1.0) << "not yet in this tick";

    // With the stage back at 0, the flag raised in the previous run alone must carry the scenes;
    // now they run and clear the probe.
    set_value(reference, kReferenceRoomScene, 0);
    run_player_groups(frames);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(value(reference, kReferenceDialoguePause), 0.0);
}

TEST_F(PlayerGroupsTest, RoomScenesShowWhetherATextTriggerWaits) {
    Sprite& reference = reference_object(frames);
    auto* text = make<TextHolder>(kOverlayTextList, 0, 0, 8);
    set_value(reference, kReferenceSceneClock, 2.5);
    struct TriggerCase {
        const char* name;
        double trigger;
        double value25;
        double value49;
        double held;
        double shown;
    };
    // A trigger counts as waiting when its value is 1 and both value25 and value49 are 0; a hold
    // of 1 gives the same result without a trigger.
    const TriggerCase cases[] = {
        {"waiting trigger", 1, 0, 0, 0, 1},
        {"no trigger", 0, 0, 0, 0, 0},
        {"trigger in use", 1, 1, 0, 0, 0},
        {"trigger done", 1, 0, 1, 0, 0},
        {"shown and held", 0, 0, 0, 1, 1},
    };
    Sprite* linked = make(kTextList, 0, 0);
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(reference, kReferenceDialoguePause, 1);
        set_value(reference, kReferenceClockHold, c.held);
        set_value(*linked, kTextId, c.trigger);
        set_value(*linked, kTextCloseCountdown, c.value25);
        set_value(*linked, kTextKill, c.value49);
        run_room_scenes(frames);
        EXPECT_EQ(value(reference, kReferenceDialoguePause), c.shown);
        EXPECT_EQ(text->text, (c.shown == 1 ? std::string("1") : std::string("0")) + " , 2.5");
    }
}

}  // namespace player_groups_test
