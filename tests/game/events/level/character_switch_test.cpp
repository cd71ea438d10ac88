/*
 * Checks what one call of the respawn routine does when it is used to switch the played character.
 * The fixture enters a level and sets the player sprite and the controller apart from each other,
 * call_switch passes a character number in, and the tests read the outcome from the controller's
 * values and from the companion sprites. A companion is either one that stood in the level before
 * or one made by the switch, which waits in the queue of new instances until it is committed.
 * Steering any character but 0, the next call leads back to the main one whatever number it
 * passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "level_test_support.h"

namespace character_switch_test {

using level_test::EventFixture;

class CharacterSwitchTest : public ::testing::Test, public EventFixture {
protected:
    // The sprite and the controller stand at different places on purpose: after a switch back the
    // controller must be at 300.5, 200.25, while one that was left alone still reads 310.
    CharacterSwitchTest() {
        enter_level();
        player_sprite(frames).set_position(300.5, 200.25);
        player_controller(frames).set_position(310, 210);
    }

    void call_switch(double character) { call_respawn_player(frames, character); }

    Sprite& controller() { return player_controller(frames); }
    double character() { return value(controller(), kMotherCharacter); }
    double character2() { return value(controller(), kMotherCharacter2); }

    // A companion already in the level, steered before.
    Sprite* companion(int list, double x, double y, float width = 32) {
        // Hidden and almost transparent to begin with, so that a test sees the switch undo both. A
        // negative width means the companion faces left.
        Sprite* c = make(list, 0, 0);
        c->set_position(x, y);
        c->set_width(width);
        c->set_visible(false);
        c->blend_color.a = 10;
        return c;
    }

    // Looks only at the queue, so an object that has been committed to its list no longer counts
    // as made by the switch.
    std::vector<FrameObject*> queued_of(int list) {
        std::vector<FrameObject*> out;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == list) out.push_back(o);
        }
        return out;
    }
};

// Set beforehand so that the 0 expected after the switch proves that it was cleared.
TEST_F(CharacterSwitchTest, ToACompanionThatDoesNotExistMakesOneOffScreen) {
    Sprite& player = player_sprite(frames);
    set_value(player, kRobinShooting, 1);
    call_switch(1);
    EXPECT_EQ(character(), 1.0);
    EXPECT_EQ(character2(), 0.0);
    EXPECT_EQ(value(player, kRobinShooting), 0.0);
    EXPECT_FALSE(first_sprite(frames, 141).is_visible());
    EXPECT_FALSE(first_sprite(frames, 140).is_visible());
    const std::vector<FrameObject*> made = queued_of(kMinaList);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->x, -100);
    EXPECT_EQ(made[0]->y, 0);
    EXPECT_EQ(made[0]->layer, player.layer);
    // The companion sits directly before the player in the same layer.
    EXPECT_EQ(made[0]->get_index_in_layer() + 1, player.get_index_in_layer());
    EXPECT_EQ(value(*made[0], kCompanionPlayed), 1.0);
    EXPECT_EQ(controller().exact_x, 310) << "the controller stays";

    // Back: the companion made for the switch goes.
    frames.commit_new_instances();
    // A mirrored player faces left, and the way back takes the direction -1 from it. The commit
    // above must come first, so that the companion is in its list when the switch looks for it and
    // the queue is empty for the check below.
    player.set_width(-static_cast<float>(player.get_image_width()));
    // The 5 is not taken as a character: with character 1 steered, the call goes back to 0.
    call_switch(5);
    EXPECT_EQ(character(), 0.0);
    EXPECT_EQ(value(controller(), kMotherDirection), -1.0);
    EXPECT_TRUE(made[0]->flags & FrameObject::kDestroyed);
    EXPECT_TRUE(queued_of(kMinaList).empty());
    EXPECT_EQ(player.blend_color.a, 255);
}

TEST_F(CharacterSwitchTest, ToAnExistingCompanionMovesTheControllerOntoItAndBack) {
    Sprite* elro = companion(kElro3List, 640.5, 480, -32);
    call_switch(2);
    EXPECT_EQ(character(), 2.0);
    EXPECT_EQ(character2(), 1.0);
    EXPECT_TRUE(elro->is_visible());
    EXPECT_EQ(elro->blend_color.a, 255);
    EXPECT_EQ(value(*elro, kCompanionPlayed), 1.0);
    EXPECT_EQ(value(*elro, kCompanionSteered), 1.0);
    EXPECT_EQ(controller().exact_x, 640.5);
    EXPECT_EQ(value(controller(), kMotherX), 640.5);
    EXPECT_EQ(value(controller(), kMotherY), 480);
    EXPECT_EQ(value(controller(), kMotherDirection), -1.0);
    EXPECT_TRUE(queued_of(kElro3List).empty());

    // The same number again is the way back. The companion was there before the switch, so it
    // stays and only loses its two marks, and the controller goes to the player sprite's place.
    call_switch(2);
    EXPECT_EQ(character(), 0.0);
    EXPECT_EQ(character2(), 0.0);
    EXPECT_FALSE(elro->flags & FrameObject::kDestroyed);
    EXPECT_EQ(value(*elro, kCompanionPlayed), 0.0);
    EXPECT_EQ(value(*elro, kCompanionSteered), 0.0);
    EXPECT_EQ(controller().exact_x, 300.5);
    EXPECT_EQ(controller().exact_y, 200.25);
    EXPECT_EQ(value(controller(), kMotherY), 200.25);
}

// Both Minas are marked as played. The one to be removed stands at -100, 0, where a switch puts a
// companion it makes, and has no steered mark.
TEST_F(CharacterSwitchTest, BackWithACreatedAndAnExistingMinaKeepsOnlyTheExisting) {
    Sprite* existing = companion(kMinaList, 50, 60);
    set_value(*existing, kCompanionPlayed, 1);
    set_value(*existing, kCompanionSteered, 1);
    Sprite* created = companion(kMinaList, -100, 0);
    set_value(*created, kCompanionPlayed, 1);
    set_value(controller(), kMotherCharacter, 1);
    call_switch(0);
    EXPECT_TRUE(created->flags & FrameObject::kDestroyed);
    EXPECT_FALSE(existing->flags & FrameObject::kDestroyed);
    EXPECT_EQ(controller().exact_x, 300.5);
}

// The character steered before the call, the number passed, and the character steered after it.
struct CallCase {
    const char* name;
    double steered;
    double number;
    double after;
};

TEST_F(CharacterSwitchTest, OneCallSwitchesOneWayOnly) {
    const CallCase cases[] = {
        {"companion 2 to 1: back first", 2, 1, 0},
        {"main with 0: nothing to switch to", 0, 0, 0},
        {"an unknown number is taken", 0, 3, 3},
        {"and switched back from", 3, 0, 0},
    };
    // The cases share one fixture, so the steered character is written anew for each. The global
    // checked after the loop holds what the last case left.
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(controller(), kMotherCharacter, c.steered);
        call_switch(c.number);
        EXPECT_EQ(character(), c.after);
        EXPECT_TRUE(queued_of(kMinaList).empty());
        EXPECT_TRUE(queued_of(kElro3List).empty());
    }
    EXPECT_EQ(global(frames, 3), 1.0) << "the last call switched back";
}

// Sprite 141 is shown first, because a switch to character 1 would hide it; that it is still
// visible proves the routine did not run.
TEST_F(CharacterSwitchTest, NothingHappensOutsideTheSharedRoutinesGroup) {
    set_flag(frames, LevelFlag::kSharedRoutines, false);
    first_sprite(frames, 141).set_visible(true);
    call_switch(1);
    EXPECT_EQ(character(), 0.0);
    EXPECT_TRUE(first_sprite(frames, 141).is_visible());
    EXPECT_TRUE(frames.new_instances.empty());
}

}  // namespace character_switch_test
