/*
 * Checks the cutscene of room 5+ in blocky, in which the player falls in, a foe emerges between
 * the pillars and bounces to rest, and the fight takes over. The scene clock selects the phase, so
 * the tests jump it to a moment, set up speeds, animation frames or contacts by hand, and tick
 * run_scene_blocky_5 to see what changes. Body, controller and hurt box of the foe are separate
 * objects tied together by a shared id from the global counter. A last test covers the floor
 * rumble's volume on its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cutscene_test_support.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"

namespace blocky_5_fall_test {

using namespace cutscene_test;

class FallTest : public ::testing::Test, public RoomSceneFixture {
public:
    FallTest() {
        set_string(*controller, kLevelControllerStrArea, "blocky");
        set_string(*controller, kLevelControllerStrRoom, "5+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_flag(frames, LevelFlag::kFightersScene, false);
        // Starting the counter at a known 40 lets the tests name the ids they expect: 41 for a
        // first foe and 42 for a second.
        set_global(frames, kGlobalIdCounter, 40);
        set_global(frames, kGlobalViewWidth, 1280);
        give_player_animations({"Idle", "Flip", "Thump", "Look Down", "Scared", "Balance"});
        for (int k = 0; k < 3; ++k) {
            pillars[k] = add(create_object_162(264 + 32 * k, 640), 2);
            set_value(*pillars[k], kObject162Kind, kObject162KindPillar);
        }
    }
    void tick() override {
        ++frames.loop_count;
        frames.process_destroy_queue();
        // Once the scene clears its flag it is no longer called, so later ticks leave its final
        // state as it was.
        if (flag(frames, LevelFlag::kRoomScenes)) run_scene_blocky_5(frames);
        frames.commit_new_instances();
    }
    // Stops at the wanted clock value, when the scene ends by clearing its flag, or after the
    // limit, so a waiting clock cannot hang the test.
    void tick_until(double t, int limit = 2000) {
        for (int n = 0; n < limit && clock() < t && flag(frames, LevelFlag::kRoomScenes); ++n) tick();
    }
    // Started and landed: the clock running from 3.
    void landed() {
        // With the player already out of the air the first tick goes straight to the landing, and
        // frame 11 then releases the landed clock, which would otherwise hold.
        set_value(*player, kMotherAir, 0);
        tick();
        show_player_frame(11);
        tick();
        ASSERT_GE(clock(), 3.0);
    }
    // Expects a single live object in the list and returns it. Objects marked destroyed are passed
    // over because they may still await removal. With none left the result is null, and with
    // several it is the last one visited.
    template <typename T = Sprite>
    T* only(int list) {
        T* found = nullptr;
        int n = 0;
        each_instance<T>(frames, list, [&](T& o) {
            if ((o.flags & FrameObject::kDestroyed) == 0) {
                found = &o;
                ++n;
            }
        });
        EXPECT_EQ(n, 1);
        return found;
    }
    Sprite* foe_body() {
        return first_instance_where<Sprite>(frames, kObject162List, value_equals(kObject162Kind, kObject162KindFoeBody));
    }
    Sprite* prompt() {
        return first_instance_where<Sprite>(frames, kHudItemList, value_equals(kHudItemKind, kHudKindSkipPrompt));
    }

    FrameObject* pillars[3] = {};
};

TEST_F(FallTest, TheFallRefreezesThePlayerOnEveryTickUntilItLands) {
    set_value(*player, kMotherAir, 1);
    for (int n = 0; n < 3; ++n) {
        // The freeze is undone before each tick, so finding it at 1 again proves that the scene
        // writes it anew and does not merely set it at the start.
        set_value(*player, kMotherStop, 0);
        tick();
        EXPECT_EQ(clock(), 1.0);
        EXPECT_EQ(value(*player, kMotherStop), 1.0);
        EXPECT_EQ(value(*player, kMotherSpeed2), 800.0);
        EXPECT_EQ(value(*player, kMotherCutscene), 1.0);
        EXPECT_TRUE(player_sprite->is_animation("Flip"));
    }
    EXPECT_EQ(prompt(), nullptr);

    set_value(*player, kMotherAir, 0);
    tick();
    EXPECT_EQ(clock(), 2.0);
    EXPECT_TRUE(player_sprite->is_animation("Thump"));
    const Sprite* ground = only(kSolidBlockList);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->get_scaled_width(), 1280.0f);
    EXPECT_EQ(ground->layer, &frames.layer(6));
    EXPECT_NE(prompt(), nullptr);
    EXPECT_EQ(value(*view_camera, kScrollShake), 10.0);

    // The same release as during the fall, but now it must last: after the landing the scene no
    // longer freezes the player.
    set_value(*player, kMotherStop, 0);
    show_player_frame(10);
    tick();
    EXPECT_EQ(clock(), 2.0) << "the landed clock waits for frame 11";
    EXPECT_EQ(value(*player, kMotherStop), 0.0);
    show_player_frame(11);
    tick();
    EXPECT_EQ(clock(), 4.0);
    EXPECT_TRUE(player_sprite->is_animation("Idle"));
}

TEST_F(FallTest, TheEmergenceMakesTheFoeWithOneNewIdAndItsHealthByDifficulty) {
    // Both passes use the same fixture, so the second also shows that a new foe takes the next id.
    // Below difficulty 1 the hurt box gets 700 health, from 1 upward 1200.
    for (const double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        set_global(frames, kGlobalDifficulty, difficulty);
        set_clock(0);
        set_flag(frames, LevelFlag::kRoomScenes, true);
        landed();
        // Jumping close to the emergence saves the long wait, while ticking on from 580 still lets
        // the scene pass through the steps before 606.
        set_clock(580);
        tick_until(606);
        EXPECT_EQ(clock(), 606.0);
        EXPECT_TRUE(flag(frames, LevelFlag::kFightersScene));
        EXPECT_EQ(prompt(), nullptr) << "the prompt goes with the emergence";
        const double id = global(frames, kGlobalIdCounter);
        const Sprite* body = foe_body();
        const Sprite* foe = only(kBossControllerList);
        const Sprite* hurt_box = only(kNpcList);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(value(*body, kObject162Id), id);
        EXPECT_EQ(value(*foe, kBossControllerId), id);
        EXPECT_EQ(value(*hurt_box, kNpcId), id);
        EXPECT_EQ(value(*foe, kBossControllerSpeedY), -1100.0);
        EXPECT_EQ(hurt_box->exact_y, 844.0);
        const double health = difficulty >= 1 ? 1200 : 700;
        EXPECT_EQ(value(*hurt_box, kNpcHealth), health);
        EXPECT_EQ(value(*hurt_box, kNpcMaxHealth), health);
        EXPECT_EQ(string(*hurt_box, kNpcStrWeakMulti), "0,1,0,0,0,0,0,0,0,0,0");
        for (FrameObject* p : pillars) {
            EXPECT_EQ(value(*p, kObject162PillarTargetY), 640.0);
            EXPECT_EQ(value(*p, kObject162PillarFollowsBulge), 1.0);
        }
        for (int list : {kObject162List, kBossControllerList, kNpcList, kSolidBlockList, kEffectsList}) {
            each_instance(frames, list, [&](FrameObject& o) {
                // Everything the pass made is removed except the pillars, which belong to the
                // fixture and are needed again. A foe left over would make the single object
                // checks of the next pass fail.
                if (list != kObject162List || value(o, kObject162Kind) != kObject162KindPillar) o.destroy();
            });
        }
        frames.commit_new_instances();
    }
    EXPECT_EQ(global(frames, kGlobalIdCounter), 42.0) << "one new id per foe";
}

TEST_F(FallTest, TheSkipBuildsTheSettledFoeAndEndsAt905) {
    set_global(frames, kGlobalDifficulty, 1);
    landed();
    tick_until(300);
    Sprite* p = prompt();
    ASSERT_NE(p, nullptr);
    set_value(*p, kHudItemConfirmed, 1);
    tick();
    // The skip jumps the clock from about 300 to 871, past the emergence, so the foe must be built
    // here at its resting place instead of rising to it.
    EXPECT_EQ(clock(), 871.0);
    set_value(*p, kHudItemConfirmed, 2);
    EXPECT_EQ(foe_body()->exact_y, 576.0);
    EXPECT_EQ(only(kBossControllerList)->exact_y, 592.0);
    const Sprite* hurt_box = only(kNpcList);
    EXPECT_EQ(hurt_box->exact_y, 796.0);
    EXPECT_EQ(value(*hurt_box, kNpcHealth), 1200.0);
    EXPECT_EQ(value(*hurt_box, kNpcId), 41.0);
    EXPECT_TRUE(flag(frames, LevelFlag::kFightersScene));
    for (FrameObject* pillar : pillars) EXPECT_EQ(value(*pillar, kObject162PillarMoving), 1.0);
    EXPECT_EQ(value(*view, kReferenceSceneTimer2), 640.0);
    EXPECT_EQ(value(*view, kReferenceSceneTimer3), 824.0);
    // The target lies beyond the scene's end, so the loop is meant to stop on the cleared flag and
    // not on the clock.
    tick_until(906);
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(value(*player, kMotherCutscene), 1.0) << "the fight keeps the player";
}

// A lasting contact of the falling foe with the ground counts on every
// second tick: on its first, then the hurt box drops its mark.
TEST_F(FallTest, ALastingContactBouncesTheFoeOnEverySecondTick) {
    landed();
    Sprite* foe = add(create_N_Controller(300, 300), 2);
    // The foe and its hurt box share id 7, while the stranger at the same spot carries 8, so the
    // contact has to be matched by id and not by position alone.
    set_value(*foe, kBossControllerId, 7);
    Sprite* hurt_box = add(create_NPC(300, 300), 2);
    set_value(*hurt_box, kNpcId, 7);
    Sprite* stranger = add(create_NPC(300, 300), 2);
    set_value(*stranger, kNpcId, 8);
    add(create_object_246(290, 290), 6);
    std::vector<bool> bounced;
    for (int n = 0; n < 4; ++n) {
        // A bounce changes both clock and speed, from 630 to 750 and from 50 to -600, so both are
        // put back before each round. What differs between rounds is then the contact mark alone.
        set_clock(630);
        set_value(*foe, kBossControllerSpeedY, 50);
        tick();
        bounced.push_back(value(*foe, kBossControllerSpeedY) == -600 && clock() == 750);
    }
    EXPECT_EQ(bounced, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(value(*view, kReferenceSceneTimer2), 680.0);

    // Rising (speed not above 0) it never lands.
    set_clock(700);
    set_value(*foe, kBossControllerSpeedY, -10);
    tick();
    EXPECT_EQ(clock(), 701.0);

    // The second landing settles it on the ground piece it met.
    set_clock(750);
    // The last round above did not count, so this contact does. The foe comes to rest 48 above the
    // ground piece at 290, which is 242, with speed and gravity cleared.
    set_value(*foe, kBossControllerSpeedY, 50);
    set_value(*foe, kBossControllerGravity, 1600);
    tick();
    EXPECT_EQ(clock(), 800.0);
    EXPECT_EQ(value(*foe, kBossControllerSpeedY), 0.0);
    EXPECT_EQ(value(*foe, kBossControllerGravity), 0.0);
    EXPECT_EQ(foe->exact_y, 290 - 48.0);
}

TEST_F(FallTest, TheFloorRumbleIsSilentWhileEffectsAreOff) {
    level_frame::TestSoundBank bank;
    bank.add_sound(29);
    // The silent call has to come first: channel -1 shows that the sound was not played at all,
    // which could no longer be told once the second call has given it a channel.
    working(frames).insert(kBaseFxVolume, 0);
    settings(frames).insert(kSetting3, 4);
    play_floor_rumble_minus4(frames);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(29), -1);
    working(frames).set(kBaseFxVolume, 1);
    play_floor_rumble_minus4(frames);
    ASSERT_EQ(level_frame::TestSoundBank::channel_of(29), 1);
    EXPECT_EQ(AudioManager::channels[1].frequency, 0.2);
    // The rumble's own -4 and the 15 taken off by the settings add up to -19 dB.
    EXPECT_EQ(AudioManager::channels[1].volume_db, -4 - 15.0);
}

}  // namespace blocky_5_fall_test
