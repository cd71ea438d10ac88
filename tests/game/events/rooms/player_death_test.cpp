/*
 * Checks what update_player_death does from the tick on which health is found at zero until the
 * game leaves for frame 0. The controller carries the state from tick to tick: kMotherMove1
 * becomes 99 when the death starts, kMotherMove2 times the colour steps of the flash, and
 * kMotherMove3 times the fade of the body. The tests therefore reach a late moment by writing a
 * counter and running one tick. The first tick also empties the working store, so whatever a later
 * step reads from it must be put in after that.
 */
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object34.h"
#include "rooms_test_support.h"

namespace player_death_test {

using rooms_test::RoomsFixture;

class PlayerDeathTest : public RoomsFixture {
protected:
    PlayerDeathTest() {
        // Full health keeps the player alive, although the death group's flag is on, until a test
        // calls die().
        set_value(reference_object(frames), kReferenceHealth, 100);
        set_flag(frames, LevelFlag::kPlayerDeath, true);
        sounds.add_sound(15);
        sounds.add_sound(27);
    }

    Sprite& controller() { return player_controller(frames); }
    Sprite& player() { return player_sprite(frames); }
    double ticks() { return value(controller(), kMotherMove2); }

    void die() { set_value(reference_object(frames), kReferenceHealth, 0); }

    // A tick of the group, the flash it made committed.
    void tick() {
        update_player_death(frames);
        frames.commit_new_instances();
    }

    Sprite* flash() {
        // Other effects share this list, so the flash is picked out by its type.
        return first_instance_where(
            frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kEffectDeathFlash; });
    }

    level_frame::TestSoundBank sounds;
};

TEST_F(PlayerDeathTest, TheDeathStartsAtHealthZeroOrBelowAndOutsideMove9) {
    // A health of 0.5 still counts as alive, and move 9 holds the death back even at 0. Another
    // move, such as 3, is overwritten by 99.
    const struct {
        double health;
        double move1;
        bool starts;
    } cases[] = {{0, 0, true}, {-4, 3, true}, {0.5, 0, false}, {0, 9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << " move1 " << c.move1);
        set_value(reference_object(frames), kReferenceHealth, c.health);
        set_value(controller(), kMotherMove1, c.move1);
        // Put in anew for each case: the start of a death is seen by this key being gone.
        working(frames).insert(kMenusOff, 1);
        update_player_death(frames);
        EXPECT_EQ(value(controller(), kMotherMove1) == 99, c.starts);
        EXPECT_EQ(working(frames).has(kMenusOff), !c.starts) << "the working store empties on the first tick";
        if (c.starts) {
            EXPECT_EQ(player().layer, &frames.layer(kLayerHud));
            EXPECT_EQ(value(controller(), kMotherStop), 1) << "frozen";
        }
        // Without clearing both moves the next case would begin in the middle of this death.
        set_value(controller(), kMotherMove1, 0);
        set_value(controller(), kMotherMove2, 0);
        frames.commit_new_instances();
    }
}

TEST_F(PlayerDeathTest, TheFirstTickMakesTheFlashCountsTheDeathAndClosesTheDigits) {
    Sprite& digit = place(kDigitList);
    set_global(frames, kGlobalPlayerDeaths, 2);
    die();
    // Run without tick(), which would commit the flash at once and leave made() with nothing to
    // show.
    update_player_death(frames);
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    Sprite& made_flash = *made(kEffectsList)[0];
    EXPECT_EQ(value(made_flash, kEffectsType), kEffectDeathFlash);
    EXPECT_EQ(made_flash.layer, &frames.layer(kLayerHud));
    EXPECT_EQ(global(frames, kGlobalPlayerDeaths), 3);
    EXPECT_TRUE(digit.flags & FrameObject::kDestroyed);
    EXPECT_DOUBLE_EQ(ticks(), 1);
    frames.commit_new_instances();
    tick();
    EXPECT_EQ(made(kEffectsList).size(), 0u) << "one flash";
    EXPECT_EQ(flash()->get_scaled_width(), static_cast<float>(global(frames, kGlobalPlayWidth)));
}

TEST_F(PlayerDeathTest, TheFlashStepsOnceAtEachThresholdWithItsSounds) {
    die();
    tick();
    working(frames).insert(kBaseFxVolume, 9);  // the settings group's, back after the clear
    // A tick normally adds 1 to the counter. At 5, 15 and 25 it adds 6, as in 5 to 11, which
    // carries the counter past the threshold so that the step is not taken again. By 105 the
    // counter no longer moves. The steps turn the flash black, white and black, with sounds at the
    // white one.
    const struct {
        double ticks_before;
        int level;  // of the flash's red, green and blue; -1 unchanged
        double ticks_after;
        bool sounds;
    } cases[] = {
        {4, -1, 5, false}, {5, 0, 11, false},    {12, -1, 13, false}, {15, 255, 21, true},
        {21, -1, 22, false}, {25, 0, 31, false}, {105, -1, 105, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks_before);
        // Clears the channels, so a sound started by an earlier case is not taken for one of this
        // case.
        level_frame::TestSoundBank::reset_channels();
        Sprite& f = *flash();
        // A colour that no step sets, so an untouched flash can be told apart; the alpha of 90
        // must survive the steps as well.
        f.blend_color.set(7, 7, 7, 90);
        set_value(controller(), kMotherMove2, c.ticks_before);
        tick();
        if (c.level >= 0) {
            EXPECT_EQ(f.blend_color, (Color{static_cast<std::uint8_t>(c.level), static_cast<std::uint8_t>(c.level),
                                            static_cast<std::uint8_t>(c.level), 90}));
        } else {
            EXPECT_EQ(f.blend_color, (Color{7, 7, 7, 90}));
        }
        EXPECT_DOUBLE_EQ(ticks(), c.ticks_after);
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(15) >= 0, c.sounds);
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(27) >= 0, c.sounds);
    }
}

TEST_F(PlayerDeathTest, ThePlayerFadesOverTwoSecondsThenTheGameGoesBackToStartWithTheSlot) {
    set_global(frames, kGlobalSaveSlot, 3);
    set_value(controller(), kMotherCharacter, 0);
    die();
    // The tick adds 1 to the fade counter, and the alpha falls by one percent for each: 0 becomes
    // 1 and gives 252, 49 becomes 50 and gives 127. The body is gone at 100, but the game leaves
    // at 120, so 118.5 is still too early. The leaving case stands last because nothing here sets
    // next_frame back.
    const struct {
        double fade_before;
        int alpha;
        bool leaves;
    } cases[] = {{0, 252, false}, {49, 127, false}, {99, 0, false}, {118.5, 0, false}, {119, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fade_before);
        set_value(controller(), kMotherMove3, c.fade_before);
        tick();
        EXPECT_EQ(player().blend_color.a, c.alpha);
        EXPECT_EQ(frames.next_frame == 0, c.leaves);
    }
    // The save slot set above is handed on as the load source.
    EXPECT_EQ(global(frames, kGlobalLoadSource), 3);
    EXPECT_EQ(global(frames, kGlobalLoadMode), 1);
    EXPECT_EQ(global(frames, kGlobalClearedAtRoomStart), 1);
    EXPECT_EQ(global(frames, kGlobalDeathCharacter), 0);
}

TEST_F(PlayerDeathTest, TheCompanionPlayedTakesThePlayersPlace) {
    const struct {
        double character;
        int list;
        const char* animation;
    } cases[] = {{1, kMinaList, "Hurt"}, {2, kElro3List, "Jump"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        set_value(controller(), kMotherMove1, 0);
        set_value(controller(), kMotherMove2, 0);
        set_value(controller(), kMotherCharacter, c.character);
        Sprite& body = place(c.list, 100, 100, kLayerSprites);
        // This mark tells the companion being played from the bystander in the same list. The body
        // starts hidden, so being visible later must come from the death.
        set_value(body, kCompanionPlayed, 1);
        body.set_visible(false);
        Sprite& bystander = place(c.list, 100, 100, kLayerSprites);  // not the one played
        die();
        tick();
        EXPECT_FALSE(player().is_visible());
        EXPECT_TRUE(body.is_visible());
        EXPECT_EQ(body.layer, &frames.layer(kLayerHud));
        EXPECT_EQ(body.get_index_in_layer(), player().get_index_in_layer() + 1) << "just in front of the player";
        EXPECT_EQ(bystander.layer, &frames.layer(kLayerSprites));
        // Both are removed, so the next case finds no companion left from this one.
        body.destroy();
        bystander.destroy();
        frames.commit_new_instances();
    }
}

TEST_F(PlayerDeathTest, WithTheMainCharacterThePlayerSpriteStaysShown) {
    set_value(controller(), kMotherCharacter, 0);
    // Hidden first, so that the check fails if the death merely leaves the sprite as it was.
    player().set_visible(false);
    die();
    tick();
    EXPECT_TRUE(player().is_visible());
}

TEST_F(PlayerDeathTest, TheLevelTickRunsTheDeathUnderItsFlag) {
    die();
    // Health is already 0, so the flag alone keeps the first run from starting the death.
    set_flag(frames, LevelFlag::kPlayerDeath, false);
    run_level_groups(frames);
    EXPECT_NE(value(controller(), kMotherMove1), 99);
    set_flag(frames, LevelFlag::kPlayerDeath, true);
    run_level_groups(frames);
    EXPECT_EQ(value(controller(), kMotherMove1), 99);
}

}  // namespace player_death_test
