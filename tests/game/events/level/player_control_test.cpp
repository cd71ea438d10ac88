// Taking control from the player, giving it back, and the neutral state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "level_frame_support.h"

namespace player_control_test {

using level_test::LevelFixture;
using level_frame::TestSoundBank;

// One expected value of an object, by its index, so a test can list what a routine should leave
// behind as a table.
struct Write {
    int index;
    double value;
};

class PlayerControlTest : public ::testing::Test, public LevelFixture {
protected:
    // Gives 64 value slots the same odd number, so a slot the routine leaves alone can be told
    // from one it sets to 0 or 1.
    void fill(FrameObject& o, double x) {
        for (int k = 0; k < 64; ++k) set_value(o, k, x);
    }
    void expect(const FrameObject& o, const std::vector<Write>& writes) {
        for (const Write& w : writes) EXPECT_EQ(value(o, w.index), w.value) << "value " << w.index;
    }

    Sprite& controller() { return player_controller(frames); }
    Sprite& sprite() { return player_sprite(frames); }
    // Stands for the first sprite of its list, so tests that use it rely on that list not being
    // empty.
    Sprite& companion() { return first_sprite(frames, kOverlay141List); }
};

TEST_F(PlayerControlTest, FreezeTakesControlAndReleaseGivesItBack) {
    fill(controller(), 7);
    fill(sprite(), 7);
    // Three locks go up and shooting stops, while speed and auto aim keep the filled 7: a freeze
    // holds the player without wiping the movement state.
    call_routine(frames, kFreezePlayer);
    expect(controller(), {{kMotherStop, 1}, {kMotherDirLock, 1}, {kMotherAniLock, 1}, {kMotherSpeed, 7}});
    expect(sprite(), {{kRobinShooting, 0}, {kRobinAutoAim, 7}});

    // Shooting was just cleared by the freeze. Setting it to 7 again shows that the release leaves
    // it alone rather than restoring or clearing it.
    set_value(sprite(), kRobinShooting, 7);
    call_routine(frames, kReleasePlayer);
    expect(controller(), {{kMotherStop, 0}, {kMotherDirLock, 0}, {kMotherAniLock, 0}, {kMotherSpeed, 7}});
    expect(sprite(), {{kRobinShooting, 7}});

    // With the shared routines closed the freeze does nothing, so kMotherStop keeps the 0 from the
    // release.
    close(LevelFlag::kSharedRoutines);
    call_routine(frames, kFreezePlayer);
    expect(controller(), {{kMotherStop, 0}});
}

TEST_F(PlayerControlTest, TheNeutralStateClearsTheControllerAndTheSprite) {
    fill(controller(), 7);
    set_string(controller(), kMotherStrMoveText, "climb");
    fill(sprite(), 7);
    fill(companion(), 7);
    // Everything starts at 7, so both the cleared values and the untouched ones are proved by the
    // same call. The three multipliers go to 1 and the colour values to 100, not to 0.
    call_routine(frames, kResetPlayerState);
    expect(controller(), {
                             {kMotherSpeed, 0},     {kMotherStop, 0},      {kMotherDirLock, 0},  {kMotherAniLock, 0},
                             {kMotherMove1, 0},     {kMotherMove2, 0},     {kMotherMove3, 0},    {kMotherMove4, 0},
                             {kMotherMove5, 0},     {kMotherMove6, 0},     {kMotherMove7, 0},    {kMotherMove8, 0},
                             {kMotherLiftBox, 0},   {kMotherMultiX, 1},    {kMotherMultiY, 1},   {kMotherMultiSwim, 1},
                             {kMotherFreePos, 0},   {kMotherSwim, 0},      {kMotherSwimAngle, 0}, {kMotherSwimAngle2, 0},
                             {kMotherSwimAngle3, 0}, {kMotherMoveState, 0},
                             // Values the reset leaves alone.
                             {kMotherSpeed2, 7},    {kMotherDirection, 7}, {kMotherCharacter, 7},
                         });
    EXPECT_EQ(string(controller(), kMotherStrMoveText), "");
    expect(sprite(), {{kRobinOffY, 0},
                      {kRobinShooting, 0},
                      {kRobinHanger, 0},
                      {kRobinAutoAim, 1},
                      {kRobinRed, 100},
                      {kRobinGreen, 100},
                      {kRobinBlue, 100},
                      {kRobinLand, 7}});
    // On the companion, values 2, 4 and 22 are cleared, and value 3 shows that the rest is not
    // wiped wholesale.
    expect(companion(), {{2, 0}, {4, 0}, {22, 0}, {3, 7}});

    // Movement state 1 stays.
    set_value(controller(), kMotherMoveState, 1);
    call_routine(frames, kResetPlayerState);
    EXPECT_EQ(value(controller(), kMotherMoveState), 1.0);
}

TEST_F(PlayerControlTest, CarriedEnemiesDropAndStompedOnesSpringBack) {
    // The 1800 and -1 set here are the same numbers expected as the dropped enemy's gravity and
    // direction.
    set_value(controller(), kMotherMove3, 1800);
    set_value(controller(), kMotherDirection, -1);
    // Starting liftable and stompable values, then the values and drawn width expected after the
    // reset. A width of 20 means the size was left alone, 64 that it was restored from kNpcWidth.
    struct Case {
        double liftable;
        double stompable;
        std::vector<Write> after;
        float width;
    };
    // Liftable 3 is the carried enemy: it turns to 4 and slows at 100 instead of 600. Stompable 2
    // and 3 are the squashed ones: both return to 1, enabled and full size. The last case, 4 and
    // -1, matches neither and must come through unchanged.
    const std::vector<Case> cases = {
        {3, 1,
         {{kNpcLiftable, 4}, {kNpcGravity, 1800}, {kNpcDecelerate, 100}, {kNpcDirection, -1}, {kNpcSpeed2, -1},
          {kNpcCheckAgainst, 1}, {kNpcStompable, 1}, {kNpcEnabled, 0}},
         20},
        {0, 2, {{kNpcLiftable, 0}, {kNpcStompable, 1}, {kNpcEnabled, 1}, {kNpcDecelerate, 600}, {kNpcSpeed2, 9}}, 64},
        {0, 3, {{kNpcStompable, 1}, {kNpcEnabled, 1}}, 64},
        {4, -1, {{kNpcLiftable, 4}, {kNpcStompable, -1}, {kNpcEnabled, 0}, {kNpcDecelerate, 600}}, 20},
    };
    std::vector<Sprite*> enemies;
    for (const Case& c : cases) {
        Sprite& e = put(create_NPC, 100, 100);
        set_value(e, kNpcLiftable, c.liftable);
        set_value(e, kNpcStompable, c.stompable);
        set_value(e, kNpcEnabled, 0);
        set_value(e, kNpcDecelerate, 600);
        set_value(e, kNpcSpeed2, 9);
        set_value(e, kNpcWidth, 64);
        set_value(e, kNpcHeight, 48);
        // The drawn size is made smaller than the stored 64 by 48, as after a squash, so springing
        // back is visible.
        e.set_width(20);
        e.set_height(10);
        enemies.push_back(&e);
    }
    // All four enemies are handled in one call, so each must be judged by its own values and not
    // by its neighbours'.
    call_routine<kNpcList>(frames, kResetPlayerState);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        expect(*enemies[i], cases[i].after);
        EXPECT_FLOAT_EQ(enemies[i]->get_scaled_width(), cases[i].width);
    }
    EXPECT_FLOAT_EQ(enemies[1]->get_scaled_height(), 48.0f);
}

TEST_F(PlayerControlTest, TheNeutralStatePausesThePlayersLoopChannel) {
    TestSoundBank bank;
    bank.add_sound(3);
    AudioManager::play_sample(3, 1, 1);
    // resume_channel raises resume_pending, and the reset's pause takes it down again. That flag
    // is what the test watches, so no sound has to be heard.
    AudioManager::resume_channel(1);
    call_routine(frames, kResetPlayerState);
    EXPECT_FALSE(AudioManager::channels[1].resume_pending);

    // The flag is raised again and the routine's gate closed. Both the pending resume and
    // kMotherStop must then survive the same call.
    AudioManager::resume_channel(1);
    close(LevelFlag::kSharedRoutines);
    set_value(controller(), kMotherStop, 1);
    call_routine(frames, kResetPlayerState);
    EXPECT_TRUE(AudioManager::channels[1].resume_pending);
    EXPECT_EQ(value(controller(), kMotherStop), 1.0);
}

// The first global tells a fall (1) from a pound (2), which leave stompable at 2 and 3. The flash
// needs a pound and a -1 in the last data field together: the first case has only the -1, the
// second only the pound.
TEST_F(PlayerControlTest, AStompSquashesTheSelectedEnemyAndAPoundedOneMayFlash) {
    TestSoundBank bank;
    bank.add_sound(63);
    struct Case {
        const char* name;
        double from;  // global value 19
        const char* data;
        double water;
        double stompable;
        bool flash;
    };
    const Case cases[] = {
        {"a fall", 1, "0,0,0,0,0,0,-1", 0, 2, false},
        {"a pound", 2, "0,0,0,0,0,0,1", 0, 3, false},
        {"a pound on a flashing enemy", 2, "0,0,0,0,0,0,-1", 0, 3, true},
        {"in water", 1, "", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& hit = put(create_NPC, 100, 100);
        Sprite& other = put(create_NPC, 300, 100);
        for (Sprite* e : {&hit, &other}) {
            set_value(*e, kNpcStompable, 1);
            set_value(*e, kNpcSpeed, 50);
            set_value(*e, kNpcEnabled, 1);
            set_string(*e, kNpcStrData, c.data);
        }
        set_value(controller(), kMotherWater, c.water);
        set_value(controller(), kMotherSpeed, 80);
        set_global(frames, kGlobalScratch19, c.from);
        set_global(frames, kGlobalHitPause, 0);
        {
            ObjectList& npcs = frames.list(kNpcList);
            SelectionScope scope(frames.selection_stack, npcs);
            // The selection is narrowed to one enemy inside the scope, because the routine acts on
            // what is selected. The second enemy, set up identically, shows that it goes no
            // further.
            keep_if(npcs, [&](const FrameObject& o) { return &o == &hit; });
            call_routine(frames, kStompNpc);
        }
        // In water the routine does nothing at all, so every check below falls back to the value
        // set before the call.
        const bool stomped = c.water == 0;
        EXPECT_EQ(value(hit, kNpcStompable), c.stompable);
        EXPECT_EQ(value(other, kNpcStompable), 1) << "only the selected enemy";
        EXPECT_EQ(value(hit, kNpcSpeed), stomped ? 0 : 50);
        EXPECT_EQ(value(hit, kNpcEnabled), stomped ? 0 : 1);
        EXPECT_EQ(value(controller(), kMotherMove1), stomped ? 15 : 0);
        EXPECT_EQ(value(controller(), kMotherSpeed), stomped ? 0 : 80);
        EXPECT_EQ(value(companion(), kOverlayStomp), stomped ? 1 : 0);
        // The flash brings a hit pause of 15 and one effect. An ordinary stomp brings neither.
        EXPECT_EQ(global(frames, kGlobalHitPause), c.flash ? 15 : 0);
        EXPECT_EQ(made(kEffectsList).size(), c.flash ? 1u : 0u);
        // The water case expects kMotherMove1 and kOverlayStomp at 0 without setting them, so the
        // 15 and 1 of the case before have to be cleared here.
        call_routine(frames, kResetPlayerState);
        // New effects are committed before the next case, so that its count of made effects starts
        // from nothing.
        frames.commit_new_instances();
        for (Sprite* e : {&hit, &other}) e->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(PlayerControlTest, AFlipLeavesTheFirstSelectedEnemyUpwardAndEndsADive) {
    Sprite& npc = put(create_NPC, 100, 200);
    set_global(frames, kGlobalScratch19, 2);
    // Move 22 with kMotherStop at 1 is the dive under way. The flip must end both, or the player
    // would bounce up while still held.
    set_value(controller(), kMotherMove1, 22);
    set_value(controller(), kMotherStop, 1);
    ObjectList& npcs = frames.list(kNpcList);
    // The scope lasts to the end of the test, so the second flip sees the same selected enemy and
    // differs only in the global.
    SelectionScope scope(frames.selection_stack, npcs);
    keep_if(npcs, [&](const FrameObject& o) { return &o == &npc; });
    call_routine(frames, kPlayerFlip);
    // Negative is upward, and the player is placed 16 past the enemy's box edge before rising.
    EXPECT_EQ(value(controller(), kMotherSpeed2), -450);
    EXPECT_EQ(value(controller(), kMotherY), npc.get_box_edge(1) + 16);
    EXPECT_EQ(value(controller(), kMotherAir), 1);
    EXPECT_EQ(value(controller(), kMotherLockJump), 1);
    EXPECT_EQ(value(controller(), kMotherMove1), 0);
    EXPECT_EQ(value(controller(), kMotherStop), 0) << "given back from the dive";

    set_global(frames, kGlobalScratch19, 0);
    set_value(controller(), kMotherSpeed2, 5);
    call_routine(frames, kPlayerFlip);
    EXPECT_EQ(value(controller(), kMotherSpeed2), 5) << "only during a stomp test";
}

TEST_F(PlayerControlTest, TheToolEffectPowersTheSelectedBarsAndFlashesHarderWhenCharged) {
    TestSoundBank bank;
    for (int sound : {5, 11, 38}) bank.add_sound(sound);
    working(frames).insert(kBaseFxVolume, 9);
    struct Case {
        double charge;
        double character;
        bool powered;
        double shake;
    };
    // The charge counts as full from 1000: 999 still powers the bar but gives no shake. Character
    // 1 gets nothing even at 1000, so the character is tested before the charge.
    const Case cases[] = {{999, 0, true, 0}, {1000, 0, true, 8}, {1000, 1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charge << " " << c.character);
        // Case two plays sound 38, and case three expects it on no channel, so the channels are
        // emptied for each case.
        TestSoundBank::reset_channels();
        Sprite& bar = put(create_object_162, 100, 100);
        Sprite& other = put(create_object_162, 200, 100);
        set_value(companion(), kOverlayCharge, c.charge);
        set_value(controller(), kMotherCharacter, c.character);
        set_value(controller(), kMotherMove7, 1);
        // The shake is zeroed by hand, as the 8 and 10 from the charged case would otherwise still
        // be there in the next one.
        set_value(camera(frames), kScrollShake, 0);
        set_value(camera(frames), kScrollShakeVel, 0);
        set_value(sprite(), kRobinSwingX, 100);
        set_value(sprite(), kRobinSwingY, 100);
        {
            ObjectList& props = frames.list(kObject162List);
            SelectionScope scope(frames.selection_stack, props);
            keep_if(props, [&](const FrameObject& o) { return &o == &bar; });
            call_routine(frames, kPlayerToolEffect);
        }
        EXPECT_EQ(value(bar, kObject162BarActive), c.powered ? 1 : 0);
        EXPECT_EQ(value(other, kObject162BarActive), 0);
        // Using the tool consumes kMotherMove7. When the character cannot power the bar it stays
        // at 1.
        EXPECT_EQ(value(controller(), kMotherMove7), c.powered ? 0 : 1);
        EXPECT_EQ(made(kEffectsList).size(), c.powered ? 2u : 0u) << "the glow and the flash";
        EXPECT_EQ(value(camera(frames), kScrollShake), c.shake);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), c.shake == 0 ? 0 : 10);
        // Sound 38 belongs to the charged flash, so it is tied to the shake and not to the bar
        // being powered.
        EXPECT_EQ(TestSoundBank::channel_of(38) >= 0, c.shake != 0);
        frames.commit_new_instances();
        // Both bars are destroyed and the queue processed before the next case puts its own pair
        // in the same places.
        for (Sprite* s : {&bar, &other}) s->destroy();
        frames.process_destroy_queue();
    }
}

}  // namespace player_control_test
