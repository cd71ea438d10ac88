// The movement animations of the shotgun and sword characters.
#include <cstdint>
#include <string>
#include <vector>

#include "tools_test_support.h"

namespace character_animations_test {

// Shared by the tests of both characters: play() chooses the character on the player and makes its
// sprite, then animate() runs one update of the animation state, after which the sprite's
// animation, width or sounds are read.
class CharacterAnimationTest : public tools_test::CharacterFixture {
public:
    void animate() { update_player_animation_state(frames); }
    // The character of "character" 1 (N_Mina) or 2 (N_Elro3), played.
    Sprite& play(double which) {
        // The number is stored as given, but the list is chosen by comparing with 1 alone, so any
        // other value makes a sprite in kElro3List.
        set_value(player(), kMotherCharacter, which);
        return character(which == 1 ? kMinaList : kElro3List, 600, 500);
    }
};

TEST_F(CharacterAnimationTest, TheControllerStatePicksEachCharactersAnimations) {
    struct Case {
        const char* name;
        double character;
        const char* from;
        int frame;
        double air, speed, input_x, movestate;
        const char* shown;
        int frame_after;  // 0: not looked at
    };
    // An air value of 1 means rising and 2 falling. On the ground the speed must be large enough
    // as well as the input held: 200 runs, while 30 with the same input stays idle. A speed of
    // -200 walks just as well, so its sign does not matter. In the crouch row, frame 6 goes back
    // to 4 while the move state is 1, which holds the pose.
    const Case cases[] = {
        {"shotgun rising", 1, "Shotgun Idle", 1, 1, 0, 0, 0, "Shotgun Jump", 0},
        {"shotgun falling", 1, "Shotgun Jump", 1, 2, 0, 0, 0, "Shotgun Fall", 0},
        {"shotgun running", 1, "Shotgun Idle", 1, 0, 200, 1, 0, "Shotgun Run", 0},
        {"shotgun at 30 stands", 1, "Shotgun Idle", 1, 0, 30, 1, 0, "Shotgun Idle", 0},
        {"shotgun stopping", 1, "Shotgun Run", 1, 0, 0, 0, 0, "Shotgun Idle", 0},
        {"shotgun standing up counts as still", 1, "Stand", 1, 0, 400, 1, 0, "Stand", 0},
        {"shotgun landing is left to finish", 1, "Shotgun Land", 1, 0, 0, 0, 0, "Shotgun Land", 0},
        {"shotgun crouch held", 1, "Crouch", 6, 0, 0, 0, 1, "Crouch", 4},
        {"sword rising", 2, "Sword Idle", 1, 1, 0, 0, 0, "Jump", 0},
        {"sword falling", 2, "Jump", 1, 2, 0, 0, 0, "Fall", 0},
        {"sword walking", 2, "Sword Idle", 1, 0, -200, -1, 0, "Sword Walk", 0},
        {"sword stopping", 2, "Sword Walk", 1, 0, 0, 0, 0, "Sword Idle", 0},
        {"sword standing up is left to finish", 2, "Sword Stand", 1, 0, 0, 0, 0, "Sword Stand", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& s = play(c.character);
        restart_animation(s, c.from);
        s.force_frame(c.frame);
        s.resume_animation();
        set_value(player(), kMotherAir, c.air);
        set_value(player(), kMotherSpeed, c.speed);
        set_value(player(), kMotherMoveState, c.movestate);
        hold_x(c.input_x);
        animate();
        EXPECT_EQ(s.get_animation_name(), c.shown);
        if (c.frame_after != 0) {
            EXPECT_EQ(s.get_frame(), c.frame_after);
        }
        // The sprite goes before the next row, since later rows make theirs in the same list at
        // the same place.
        s.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(CharacterAnimationTest, OnlyThePlayedInstanceIsAnimatedAndMirrored) {
    Sprite& played = play(1);
    // The last argument, 0, makes this an instance that is not the played one; it shares the list
    // with the played sprite and must come through the update unchanged.
    Sprite& other = character(kMinaList, 700, 500, 0);
    set_value(player(), kMotherDirection, -1);
    set_value(player(), kMotherAir, 1);
    animate();
    EXPECT_TRUE(played.is_animation("Shotgun Jump"));
    EXPECT_TRUE(other.is_animation("Shotgun Idle"));
    // The played sprite is drawn at twice its image width, and the minus sign mirrors it for
    // facing left. The other one keeps its plain image width, while the legs are mirrored along
    // with the player.
    EXPECT_EQ(played.get_scaled_width(), -2 * played.get_image_width());
    EXPECT_EQ(other.get_scaled_width(), other.get_image_width());
    EXPECT_EQ(legs().get_scaled_width(), -2 * legs().get_image_width());
}

TEST_F(CharacterAnimationTest, AimingFacingLeftKeepsTheWidthTheAimSet) {
    Sprite& mina = play(1);
    set_value(player(), kMotherDirection, -1);
    set_value(player(), kMotherAniLock, 1);
    mina.set_width(64);
    // Only Move1 differs between the two updates. In state 25 the width of 64 survives although
    // the player faces left; back in state 0 the same direction turns it into -64.
    set_value(player(), kMotherMove1, 25);
    animate();
    EXPECT_EQ(mina.get_scaled_width(), 64);
    set_value(player(), kMotherMove1, 0);
    animate();
    EXPECT_EQ(mina.get_scaled_width(), -64);
}

TEST_F(CharacterAnimationTest, TheCharactersTurnUnlessBlocked) {
    play(2);
    set_value(player(), kMotherDirection, -1);
    hold_x(1);
    // Right stays held through both updates, so the lock is the only thing that keeps the player
    // facing left the first time.
    store().insert(kLockPress, 1);
    animate();
    EXPECT_EQ(value(player(), kMotherDirection), -1);
    store().remove(kLockPress);
    animate();
    EXPECT_EQ(value(player(), kMotherDirection), 1);
}

TEST_F(CharacterAnimationTest, ALandingShowsTheLandingAnimationAndSoundsOnce) {
    struct Case {
        double character;
        const char* landing;
    };
    // The second character has no landing animation expected here: it goes from its fall straight
    // to its idle.
    for (const Case& c : {Case{1, "Shotgun Land"}, Case{2, "Sword Idle"}}) {
        SCOPED_TRACE(c.landing);
        level_frame::TestSoundBank::reset_channels();
        Sprite& s = play(c.character);
        restart_animation(s, c.character == 1 ? "Shotgun Fall" : "Fall");
        set_value(robin(), kRobinLand, 1);
        // The second pass shows that the landing is used up by the first: if kRobinLand stayed at
        // 1, the sound would be heard again and the list would hold two values.
        for (int i = 0; i < 2; ++i) tick([&] { animate(); });
        EXPECT_TRUE(s.is_animation(c.landing));
        EXPECT_EQ(plays(75), std::vector<double>{0.9});
        EXPECT_EQ(value(robin(), kRobinLand), 0);
        s.destroy();
    }
}

TEST_F(CharacterAnimationTest, NoLandingWhileTheRoomStarts) {
    Sprite& s = play(2);
    restart_animation(s, "Fall");
    // With the room not yet started the landing is dropped, not postponed: the flag is cleared all
    // the same, so it cannot sound later.
    set_global(frames, kGlobalRoomStarted, 0);
    set_value(robin(), kRobinLand, 1);
    animate();
    EXPECT_EQ(value(robin(), kRobinLand), 0);
    EXPECT_TRUE(plays(75).empty());
}

TEST_F(CharacterAnimationTest, StepsSoundOnFramesOneAndSixWhileShownInTheView) {
    struct Case {
        const char* name;
        double character;
        int alpha;
        double player_x;
        double cutscene;
        std::vector<double> steps;
    };
    // Being shown takes both an alpha above 0 and a player inside the view. The scene silences the
    // sword character's steps but not the shotgun character's.
    const Case cases[] = {
        {"shotgun", 1, 255, 500, 0, {1.5, 1.3}},
        {"sword", 2, 255, 500, 0, {1.2, 1.1}},
        {"transparent", 1, 0, 500, 0, {}},
        {"outside the view", 2, 255, 1300, 0, {}},
        {"sword in a scene", 2, 255, 500, 1, {}},
        {"shotgun in a scene", 1, 255, 500, 1, {1.5, 1.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level_frame::TestSoundBank::reset_channels();
        // Cleared for each row, along with the sound channels, so that a step made in one row
        // cannot affect the next.
        set_value(robin(), kRobinStepp, 0);
        Sprite& s = play(c.character);
        s.blend_color.a = static_cast<std::uint8_t>(c.alpha);
        // The player's position moves the row in or out of the view; play() makes the sprite at
        // 600 in each case.
        put_player(c.player_x, 400);
        set_value(player(), kMotherCutscene, c.cutscene);
        // Speed and held input keep the update choosing the run; standing still would switch to
        // the idle animation.
        set_value(player(), kMotherSpeed, 200);
        hold_x(1);
        const char* run = c.character == 1 ? "Shotgun Run" : "Sword Walk";
        restart_animation(s, run);
        // Frames 1 and 6 are each shown for two ticks in a row and must sound once: the shotgun
        // row gives 1.5 at the first 1, nothing at the second, then 1.3 at the first 6.
        for (int frame : {1, 1, 2, 6, 6, 7}) {
            tick([&] {
                s.force_frame(frame);
                animate();
            });
        }
        EXPECT_EQ(plays(75), c.steps);
        s.destroy();
    }
}

}  // namespace character_animations_test
