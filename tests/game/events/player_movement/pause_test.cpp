/*
 * Drives update_pause_request and update_pause_lock call by call and checks the state they leave.
 * A test writes the hit pause, slow motion and menu pause globals, the input counters and the
 * working store, makes the call, then reads the same places back. A request for a screen travels
 * as the "newpause" key into kGlobalPause, and play has stopped when the gameplay flag is down and
 * the pause group's sprite is stopped. The store outlives a call, so the case loops that check its
 * keys clear it first.
 */
#include <SDL_keycode.h>

#include <optional>
#include <string>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "player_test_support.h"

namespace pause_test {

using player_test::kTick;
using player_test::PlayerFixture;

// Puts one sprite of the pause group into a room that has already started, so a test can see a
// pause from both sides: the level's gameplay flag and the stopped bit on that sprite.
class PauseTest : public PlayerFixture {
public:
    PauseTest() {
        // While this global is 0 the pause key does nothing, as the "room starting" case below
        // shows, so the fixture begins past that point.
        set_global(frames, kGlobalRoomStarted, 1);
        held = &add(create_Effects, 400, 400);
    }
    Store store() { return working(frames); }
    bool gameplay() { return flag(frames, LevelFlag::kGameplay); }
    bool is_held() { return (held->sprite_flags & Sprite::kStopped) != 0; }

    Sprite* held = nullptr;  // a member of the pause group
};

TEST_F(PauseTest, HitPauseAndSlowMotionAsStates) {
    struct Case {
        const char* name;
        double freeze, slow, paused;
        float scale;
        double freeze_after, slow_after;
        bool gameplay_after, held_after;
        float scale_after;
    };
    // A row gives the state before one call and the state after it. A hit pause loses 1 a tick and
    // stops at 0, so 5 leaves 4 and 0.5 leaves 0. Slow motion of 50 leaves 49 and brings the scale
    // to 0.25; from 1 it runs out and the scale returns to 1. With a menu pause of 25, slow motion
    // neither counts nor changes the scale.
    const Case cases[] = {
        {"idle", 0, 0, 0, 1, 0, 0, true, false, 1},
        {"hit pause holds", 5, 0, 0, 1, 4, 0, false, true, 1},
        {"hit pause ends on its last tick", 1, 0, 0, 1, 0, 0, true, false, 1},
        {"a part of a tick ends it too", 0.5, 0, 0, 1, 0, 0, true, false, 1},
        {"ending in a menu pause leaves the menu's state", 1, 0, 25, 1, 0, 0, false, true, 1},
        {"counts real time in slow motion", 3, 5, 0, 0.25f, 2, 4, false, true, 0.25f},
        {"slow motion", 0, 50, 0, 1, 0, 49, true, false, 0.25f},
        {"slow motion ends on its last tick", 0, 1, 0, 0.25f, 0, 0, true, false, 1},
        {"a slow scale left over goes back", 0, 0, 0, 0.25f, 0, 0, true, false, 1},
        {"slow motion waits in a menu pause", 0, 10, 25, 0.25f, 0, 10, true, false, 0.25f},
        {"and starts none there", 0, 10, 25, 1, 0, 10, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that holds play leaves the flag down and the sprite stopped, so both are put back;
        // otherwise the next row could pass or fail on the state of the last one.
        set_flag(frames, LevelFlag::kGameplay, true);
        held->resume_animation();
        set_global(frames, kGlobalHitPause, c.freeze);
        set_global(frames, kGlobalSlowMotion, c.slow);
        set_global(frames, kGlobalPause, c.paused);
        time_scale = c.scale;
        // The frame time shrinks with the scale, as it does in slow motion. The row with scale
        // 0.25 still expects the freeze to go from 3 to 2, so the countdown must not follow this
        // shortened time.
        frame_delta = kTick * c.scale;
        update_pause_request(frames);
        EXPECT_DOUBLE_EQ(global(frames, kGlobalHitPause), c.freeze_after);
        EXPECT_NEAR(global(frames, kGlobalSlowMotion), c.slow_after, 1e-9);
        EXPECT_EQ(gameplay(), c.gameplay_after);
        EXPECT_EQ(is_held(), c.held_after);
        EXPECT_EQ(time_scale, c.scale_after);
    }
}

TEST_F(PauseTest, AHitPauseRunsItsTicksThenGivesThePlayBack) {
    // The count goes 3, 2, 1, 0: the first two calls leave play held, the third reaches 0 and
    // frees it, and the last two of the five find nothing to do.
    set_global(frames, kGlobalHitPause, 3);
    int held_ticks = 0;
    run_ticks(5, [&] {
        update_pause_request(frames);
        if (!gameplay()) ++held_ticks;
    });
    EXPECT_EQ(held_ticks, 2) << "the tick it runs out on gives the play back";
    EXPECT_FALSE(is_held());
    EXPECT_EQ(global(frames, kGlobalHitPause), 0);
}

TEST_F(PauseTest, ThePauseKeyOpensThePauseScreenOnlyWhenPlayIsRunning) {
    struct Case {
        const char* name;
        void (*prepare)(PauseTest&);
        bool opens;
    };
    // The first row is the plain state in which the key works, and each later row spoils one
    // condition. For the store keys it is their presence that blocks, since "nopause" and
    // "usu_lerp" do so with the value 0. The button counter opens the screen at 1, but not at 0 or
    // at 10, the value that marks a taken press.
    const Case cases[] = {
        {"running", [](PauseTest&) {}, true},
        {"already waiting", [](PauseTest& t) { t.store().insert(store_key("waitingpause"), 5); }, false},
        {"pauses forbidden", [](PauseTest& t) { t.store().insert(store_key("nopause"), 0); }, false},
        {"a swap playing", [](PauseTest& t) { t.store().insert(store_key("usu_lerp"), 0); }, false},
        {"in a cutscene", [](PauseTest& t) { set_value(t.player(), kMotherCutscene, 1); }, false},
        {"in state 19", [](PauseTest& t) { set_value(t.player(), kMotherMove1, 19); }, false},
        {"dead", [](PauseTest& t) { set_value(reference_object(t.frames), kReferenceHealth, 0); }, false},
        {"button up", [](PauseTest& t) { set_value(t.input(), kInputHelperMenuHeld, 0); }, false},
        {"press already taken", [](PauseTest& t) { set_value(t.input(), kInputHelperMenuHeld, 10); }, false},
        {"room starting", [](PauseTest& t) { set_global(t.frames, kGlobalRoomStarted, 0); }, false},
        {"already paused", [](PauseTest& t) { set_global(t.frames, kGlobalPause, -1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PauseTest& t = *this;
        // Drops the "newpause" and "waitingpause" that the opening row leaves behind; they would
        // make the later rows look as if they had opened the screen too.
        frames.working().clear();
        store().insert(store_key("lower_volume"), 0);
        set_value(player(), kMotherCutscene, 0);
        set_value(player(), kMotherMove1, 0);
        set_value(reference_object(frames), kReferenceHealth, 100);
        set_value(input(), kInputHelperMenuHeld, 1);
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPause, 0);
        set_flag(frames, LevelFlag::kGameplay, true);
        c.prepare(t);
        // Read after the row's own change, because "already paused" starts from -1 and not from 0:
        // a refused key must leave whatever value was there.
        const double pause_before = global(frames, kGlobalPause);
        update_pause_request(frames);
        EXPECT_EQ(store().has(store_key("newpause")), c.opens);
        if (c.opens) {
            EXPECT_EQ(store().number(store_key("newpause")), 25);
            EXPECT_EQ(store().number(store_key("waitingpause")), 35);
            EXPECT_EQ(store().number(store_key("lower_volume")), 1);
            EXPECT_EQ(value(input(), kInputHelperMenuHeld), 10) << "the press is taken";
            EXPECT_EQ(global(frames, kGlobalPause), 25) << "the screen starts in the same tick";
            EXPECT_FALSE(gameplay());
            EXPECT_TRUE(is_held());
        } else {
            EXPECT_EQ(global(frames, kGlobalPause), pause_before);
            EXPECT_EQ(store().number(store_key("lower_volume")), 0);
        }
    }
}

TEST_F(PauseTest, TheDemoBuildAsksForItsOwnPauseScreen) {
    // With the switch at 1 the same key press asks for screen 37 in place of 25, and that number
    // reaches kGlobalPause in the same call.
    set_global(frames, kGlobalBuildSwitch, 1);
    set_value(input(), kInputHelperMenuHeld, 1);
    update_pause_request(frames);
    EXPECT_EQ(store().number(store_key("newpause")), 37);
    EXPECT_EQ(global(frames, kGlobalPause), 37);
}

// A room exit asks for the transition screen; the pause group starts it,
// clearing the fade cover left from an earlier change.
TEST_F(PauseTest, ARequestedScreenStartsWhoeverAskedForIt) {
    Sprite& cover = add(create_Effects, 0, 0);
    // The value -99 is what marks this effect as a fade cover. The second effect has no such mark
    // and has to survive the change of screen.
    set_value(cover, kEffectsCutscene, -99);
    Sprite& other = add(create_Effects, 0, 0);
    request_exit_transition(frames);
    EXPECT_EQ(store().number(store_key("transitype")), 0);
    update_pause_request(frames);
    EXPECT_EQ(global(frames, kGlobalPause), 99);
    EXPECT_FALSE(gameplay());
    EXPECT_TRUE(is_held());
    // The destroy queue has not been run, so the sprite is still there to be read and only its
    // flag tells that it is going.
    EXPECT_NE(cover.flags & FrameObject::kDestroyed, 0u);
    EXPECT_EQ(other.flags & FrameObject::kDestroyed, 0u);

    // Once paused, the request is left to the pause screens.
    store().set(store_key("newpause"), 13);
    update_pause_request(frames);
    EXPECT_EQ(global(frames, kGlobalPause), 99);
}

TEST_F(PauseTest, TheSpecialButtonIsBufferedOnce) {
    // A press counts between 0 and 10, both excluded: 3 is buffered and moved to 10, which stops
    // the next call from buffering it again, while 0, 10 and 12 stay as they are.
    for (double held_ticks : {0.0, 3.0, 10.0, 12.0}) {
        SCOPED_TRACE(held_ticks);
        // Without this the key left by the pass with 3 would still be found in the pass with 10.
        frames.working().clear();
        set_value(input(), kInputHelperSpecialHeld, held_ticks);
        update_pause_request(frames);
        const bool buffered = held_ticks == 3.0;
        EXPECT_EQ(store().has(store_key("killshoot")), buffered);
        EXPECT_EQ(value(input(), kInputHelperSpecialHeld), buffered ? 10 : held_ticks);
    }
}

TEST_F(PauseTest, DeveloperKeysFreezeAndThawOnlyInDeveloperMode) {
    record_key_event(SDLK_F9, true);
    update_pause_request(frames);
    EXPECT_FALSE(store().has(store_key("anusanusanus")));
    EXPECT_EQ(global(frames, kGlobalHitPause), 0);

    set_global(frames, kGlobalDeveloperMode, 1);
    update_pause_request(frames);
    EXPECT_TRUE(store().has(store_key("anusanusanus")));
    EXPECT_EQ(global(frames, kGlobalHitPause), 99998) << "set, then counted down in the same tick";
    EXPECT_FALSE(gameplay());

    // A recorded key stays in the records from call to call, which is how F9 could act above once
    // developer mode was on. It is dropped here so that it cannot freeze play again beside F10.
    input_records.key_count = 0;
    record_key_event(SDLK_F10, true);
    update_pause_request(frames);
    EXPECT_FALSE(store().has(store_key("anusanusanus")));
    EXPECT_EQ(global(frames, kGlobalHitPause), 4);
}

TEST_F(PauseTest, ThePauseLockPlaysTheSwapAndEndsTheFreeze) {
    // The dimming value before the swap. It is kept in "usu_sub" while the swap plays and must be
    // back at 20 when the swap ends.
    progress(frames).table().insert_double("subtractive", 20);
    store().insert(store_key("usu_lerp"), 0);
    store().insert(store_key("usu_add"), 0);
    store().insert(store_key("usu_youx"), 10);
    testing::internal::CaptureStdout();
    update_pause_lock(frames);
    update_pause_lock(frames);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "mark_swap_start_points is not built yet\n");
    EXPECT_EQ(progress(frames).number(store_key("subtractive")), 60) << "the room is dimmed";
    EXPECT_EQ(store().number(store_key("usu_sub")), 20);
    EXPECT_NEAR(store().number(store_key("usu_lerp")), 2 * 1.5 * kTick, 1e-12);
    EXPECT_NEAR(store().number(store_key("usu_add")), 2, 1e-12);

    int ticks = 2;
    // Two calls are already made, so the count starts at 2. The bound of 100 ends the loop should
    // the key never go away.
    while (store().has(store_key("usu_lerp")) && ticks < 100) {
        update_pause_lock(frames);
        ++ticks;
    }
    EXPECT_EQ(ticks, 40) << "1.5 per second reaches 1 in 40 ticks";
    for (const char* key : {"usu_add", "usu_sub", "usu_youx"}) EXPECT_FALSE(frames.working().has_key(key)) << key;
    EXPECT_EQ(progress(frames).number(store_key("subtractive")), 20);
    // Less than one tick, so the next countdown of the hit pause ends it, as the row with 0.5
    // shows in the first test.
    EXPECT_EQ(global(frames, kGlobalHitPause), 0.1);

    update_pause_lock(frames);
    EXPECT_EQ(progress(frames).number(store_key("subtractive")), 20) << "nothing without the swap";
}

}  // namespace pause_test
