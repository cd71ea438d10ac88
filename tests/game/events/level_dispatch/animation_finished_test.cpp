/*
 * Tests what happens when an animation ends: marked effects are removed, the player is flung out
 * of a swing, and an actor driven by a Demo jumps to its next part. The base fixture installs
 * object content with one looping and one single-play animation, so that an ending can be produced
 * on demand. Each test plays a sprite to its end with play_out, calls the matching handler, and
 * reads back the object values. The swing fixture adds a player controller that is already in a
 * swing. Destroyed objects leave their list only when the destroy queue is processed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/image.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/object_content.h"
#include "game/definitions/values/object162.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/rooms/rooms_test_support.h"

namespace animation_finished_test {

// A loops value of -1 repeats for ever and 1 plays once; the images are placeholders because only
// the timing matters.
AnimationDirection frames_of(int n, std::int16_t loops) {
    AnimationDirection d;
    d.speed = 60.0f;
    d.loops = loops;
    d.frames.assign(static_cast<std::size_t>(n), AnimationFrame{kPlaceholderImageId, 1.0f});
    return d;
}

class AnimationFinishedTest : public rooms_test::RoomsFixture {
protected:
    // The order counts: the content table is built and installed first, and only then is the
    // player sprite made anew, since a sprite takes its animations when it is created.
    AnimationFinishedTest() {
        // Effects and the player sprite get a looping first animation and
        // one that plays once.
        auto table = std::make_unique<ObjectContentTable>();
        // Every object type gets placeholder content first, and only the effects and player lists
        // are then given other animations.
        for (const ObjectType& type : kObjectTypes) {
            (*table)[static_cast<std::size_t>(type.id)] = placeholder_content(type);
        }
        for (int type : {kEffectsList, kRobinList}) {
            std::vector<Animation>& animations = (*table)[static_cast<std::size_t>(type)].animations;
            animations.clear();
            animations.push_back(Animation{"Default", {frames_of(4, -1)}});
            animations.push_back(Animation{"Once", {frames_of(4, 1)}});
        }
        // Ownership of the table passes on here, so it must be complete by now.
        install_object_content(std::move(table));
        frames.level_group_flags.fill(1);
        // The set-up's player sprite took the content it found; one made now
        // takes the animations above.
        player_sprite(frames).destroy();
        // destroy() only marks the object. The queue has to run before the new sprite is placed,
        // so that the old one is gone from the list.
        frames.process_destroy_queue();
        place(kRobinList);
    }

    // Plays the sprite's animation to its end; true when it ended.
    static bool play_out(Sprite& sprite, const std::string& animation) {
        sprite.set_animation(animation);
        // Setting an animation that is already current may not rewind it, so it is restarted
        // explicitly; several tests play "Once" on the same sprite twice.
        sprite.restart_animation();
        // The limit of 60 updates makes a looping animation return false instead of running
        // without end.
        for (int update = 0; update < 60; ++update) {
            sprite.update_animation();
            if (sprite.is_animation_finished()) return true;
        }
        return false;
    }
    static bool destroyed(const FrameObject& o) { return (o.flags & FrameObject::kDestroyed) != 0; }
};

TEST_F(AnimationFinishedTest, EffectsMarkedToEndWithTheirAnimationAreRemovedWhenItEnds) {
    struct Case {
        const char* what;
        const char* animation;
        double animdestroy;
        bool effects_group_on;
        bool removed;
    };
    // Removal needs the mark, an ended animation and the effects group together; each of the last
    // three cases takes one of them away.
    const Case cases[] = {
        {"marked, played once", "Once", 1, true, true},
        {"not marked", "Once", 0, true, false},
        {"marked, looping for ever", "Default", 1, true, false},
        {"marked, effects group off", "Once", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_flag(frames, LevelFlag::kEffectMotion, c.effects_group_on);
        Sprite& effect = place(kEffectsList);
        set_value(effect, kEffectsAnimDestroy, c.animdestroy);
        const bool ended = play_out(effect, c.animation);
        EXPECT_EQ(ended, std::string(c.animation) == "Once");
        on_effect_animation_finished(frames, effect);
        // The mark is read while the object still exists. After the queue has run, a removed
        // effect must not be touched any more.
        EXPECT_EQ(destroyed(effect), c.removed);
        frames.process_destroy_queue();
        EXPECT_EQ(frames.list(kEffectsList).instance_count(), c.removed ? 0 : 1);
        // Effects that survive are removed by hand, so the next case again counts from an empty
        // list.
        if (!c.removed) {
            effect.destroy();
            frames.process_destroy_queue();
        }
    }
}

class SwingEndTest : public AnimationFinishedTest {
protected:
    SwingEndTest() {
        Sprite& player = player_controller(frames);
        player.set_position(300, 200);
        // Move 4 together with character 0 is the swing that can be flung. Move2, move3 and the
        // free position start above 0 so that their reset to 0 can be seen.
        set_value(player, kMotherMove1, 4);
        set_value(player, kMotherMove2, 9);
        set_value(player, kMotherMove3, 5);
        set_value(player, kMotherFreePos, 1);
        set_value(player, kMotherDirection, -1);
        set_value(player, kMotherCharacter, 0);
    }
    // The player sprite's swing animation has just ended.
    void swing_ends() {
        Sprite& sprite = player_sprite(frames);
        // A failed ASSERT leaves only this helper, so the handler is not called if the animation
        // did not end.
        ASSERT_TRUE(play_out(sprite, "Once"));
        on_player_animation_finished(frames, sprite);
    }
    int count(int list) { return frames.list(list).instance_count(); }
};

TEST_F(SwingEndTest, TheSwingFlingsThePlayerUnlessThePlayerAskedToHang) {
    struct Case {
        double hanger;
        bool flung;
    };
    // 2 is a swing begun from a rail: it ends like an ordinary one.
    const Case cases[] = {{0, true}, {2, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("hanger " + std::to_string(c.hanger));
        Sprite& player = player_controller(frames);
        // A fling sets move1 to 0, so every case has to put the player back into the swing.
        set_value(player, kMotherMove1, 4);
        set_value(player_sprite(frames), kRobinHanger, c.hanger);
        swing_ends();
        EXPECT_EQ(value(player, kMotherMove1), c.flung ? 0 : 4);
        if (c.flung) {
            EXPECT_EQ(value(player, kMotherMove2), 0);
            EXPECT_EQ(value(player, kMotherMove3), 0);
            EXPECT_EQ(value(player, kMotherMultiY), 1);
            EXPECT_EQ(value(player, kMotherFreePos), 0);
            EXPECT_EQ(value(player, kMotherLockJump), 1);
            // The direction is -1, so a forward speed of 400 becomes -400.
            EXPECT_EQ(value(player, kMotherSpeed), -400);  // forward, facing left
            EXPECT_EQ(value(player, kMotherSpeed2), -800);
            EXPECT_EQ(value(player_sprite(frames), kRobinHanger), 0);
        } else {
            // A player who asked to hang stays in move 4, and the request itself is kept.
            EXPECT_EQ(value(player_sprite(frames), kRobinHanger), 1);
        }
    }
}

TEST_F(SwingEndTest, OnlyTheWrenchCharacterInItsSwingIsFlung) {
    Sprite& player = player_controller(frames);
    // Each step breaks one condition: another move, another character, the group switched off, and
    // last an animation still running. Move1 must keep its value each time.
    set_value(player, kMotherMove1, 3);
    swing_ends();
    EXPECT_EQ(value(player, kMotherMove1), 3);
    set_value(player, kMotherMove1, 4);
    set_value(player, kMotherCharacter, 1);
    swing_ends();
    EXPECT_EQ(value(player, kMotherMove1), 4);
    set_value(player, kMotherCharacter, 0);
    set_flag(frames, LevelFlag::kWrenchMoves, false);
    swing_ends();
    EXPECT_EQ(value(player, kMotherMove1), 4);
    // Still in the swing, the animation not ended: nothing.
    set_flag(frames, LevelFlag::kWrenchMoves, true);
    // The looping animation never counts as ended, so the handler finds nothing to do.
    player_sprite(frames).set_animation("Default");
    player_sprite(frames).update_animation();
    on_player_animation_finished(frames, player_sprite(frames));
    EXPECT_EQ(value(player, kMotherMove1), 4);
}

TEST_F(SwingEndTest, TheReleaseBurstAppearsAtTheHangPointSwungFrom) {
    const int effects_before = count(kEffectsList);
    const int randoms_before = count(kRandomsList);
    // The first swing ends with no hang point in use: the player is flung, but no burst or emitter
    // appears.
    swing_ends();
    EXPECT_EQ(value(player_controller(frames), kMotherMove1), 0);
    EXPECT_EQ(count(kEffectsList), effects_before);
    EXPECT_EQ(count(kRandomsList), randoms_before);

    // A point counts when its value 0 is 0 and its value 3 is 1. This one lacks the second,
    // other_kind below lacks the first, and only the one at 640, 96 meets both.
    Sprite& idle = place(kObject162List, 100, 100);  // a hang point not in use
    set_value(idle, 0, 0);
    Sprite& point = place(kObject162List, 640, 96);
    set_value(point, 0, 0);
    set_value(point, 3, 1);
    Sprite& other_kind = place(kObject162List, 50, 50);  // in use, but no hang point
    set_value(other_kind, 0, 39);
    set_value(other_kind, 3, 1);
    // The first fling cleared move1, and without a new swing the handler would do nothing.
    set_value(player_controller(frames), kMotherMove1, 4);
    swing_ends();
    // The trigger commits what it made.
    ASSERT_EQ(count(kEffectsList), effects_before + 1);
    ASSERT_EQ(count(kRandomsList), randoms_before + 1);
    // Instances count from 1, so the list's count is the number of the newest one.
    const FrameObject& burst = *frames.list(kEffectsList).instance(count(kEffectsList));
    const FrameObject& emitter = *frames.list(kRandomsList).instance(count(kRandomsList));
    EXPECT_EQ(burst.get_x(), 640);
    EXPECT_EQ(burst.get_y(), 96);
    EXPECT_EQ(burst.layer->index, 3);  // "Front"
    EXPECT_EQ(value(burst, kEffectsSubOpacity), 1200);
    EXPECT_EQ(value(burst, kEffectsResize), 400);
    EXPECT_EQ(emitter.get_x(), 640);
    EXPECT_EQ(value(emitter, kRandomsValue6), 5);
    EXPECT_EQ(value(emitter, kRandomsValue8), 800);
    EXPECT_EQ(value(emitter, kRandomsDirectional), -1000);
    // Its selection comes back whole.
    EXPECT_EQ(frames.list(kObject162List).selected_count(), frames.list(kObject162List).instance_count());
}

TEST_F(AnimationFinishedTest, AnActorJumpsToItsNextPartOnceWhenItsDemoAsks) {
    Sprite& actor = place(kEffectsList);
    Sprite& demo = place(kDemoList);
    // The Demo finds its actor by this number, the actor's fixed value. A next-part value of 2 is
    // the request to jump.
    set_value(demo, kDemoUid, actor.get_fixed_value());
    set_value(demo, kDemoNextAnim, 2);
    set_value(demo, kDemoAnimEnd, 2.7);
    Sprite& stranger = place(kDemoList);  // drives someone else
    set_value(stranger, kDemoUid, 12345);
    set_value(stranger, kDemoNextAnim, 2);

    ASSERT_TRUE(play_out(actor, "Once"));
    on_actor_animation_finished(frames, actor);
    // The request is cleared once it is served, which is what keeps the jump from repeating.
    EXPECT_EQ(value(demo, kDemoNextAnim), 0);
    EXPECT_EQ(value(stranger, kDemoNextAnim), 2);
    EXPECT_EQ(actor.get_frame(), 2);  // "animend" truncated
    EXPECT_EQ(actor.sprite_flags & Sprite::kStopped, 0u);  // and it plays on
    // When it ends again the Demo asks nothing more.
    bool ended = false;
    actor.restart_animation();
    // The update limit stops the loop even if the animation were not to end.
    for (int update = 0; update < 60 && !ended; ++update) {
        actor.update_animation();
        ended = actor.is_animation_finished();
    }
    ASSERT_TRUE(ended);
    const int last_frame = actor.get_frame();
    on_actor_animation_finished(frames, actor);
    EXPECT_EQ(actor.get_frame(), last_frame);
}

TEST_F(AnimationFinishedTest, AnActorWhoseDemoDoesNotAskKeepsItsEndedAnimation) {
    Sprite& actor = place(kEffectsList);
    Sprite& demo = place(kDemoList);
    set_value(demo, kDemoUid, actor.get_fixed_value());
    // The value 1 is no request, so the actor's frame and the Demo's own value both stay as they
    // are.
    set_value(demo, kDemoNextAnim, 1);
    set_value(demo, kDemoAnimEnd, 1);
    ASSERT_TRUE(play_out(actor, "Once"));
    const int last_frame = actor.get_frame();
    on_actor_animation_finished(frames, actor);
    EXPECT_EQ(actor.get_frame(), last_frame);
    EXPECT_EQ(value(demo, kDemoNextAnim), 1);
    // With the NPC group off even a Demo that asks is not heard.
    set_value(demo, kDemoNextAnim, 2);
    // The request stays at 2, which shows that it was not consumed while the group was off.
    set_flag(frames, LevelFlag::kNpcs, false);
    on_actor_animation_finished(frames, actor);
    EXPECT_EQ(value(demo, kDemoNextAnim), 2);
}

}  // namespace animation_finished_test
