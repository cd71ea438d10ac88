/*
 * Plays the end of the carver fight, from the last shove to the removal of the machine, by calling
 * its three steps straight from the tests. kShoves carries the state of the fight's end between
 * calls: 20 starts the end scene, 21 waits for a cue, and 22 means the companion has been handed
 * to its actors. The sinking and the blast go by the scene clock in kCutscene, which the tests set
 * to the moment they want. The kButts keys are cues that count by being present; kButts4 stays in
 * place, while the other three are removed once they have done their work.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/robin.h"
#include "tests/game/events/forest/carver_stage_fixture.h"

namespace carver_end_test {

using carver_stage_test::CarverStageFixture;

class CarverEndTest : public ::testing::Test, public CarverStageFixture {
protected:
    // Starts at 20 shoves, the count that sets the end going. kElroMode and kElroWeapon begin as 0
    // and 1, the reverse of what the end leaves, so a step that failed to write them would show.
    CarverEndTest() {
        w.set(kShoves, 20);
        w.set(kBehave, -1);
        w.insert(kAdd, 0);
        progress(frames).insert(kElroMode, 0);
        progress(frames).insert(kElroWeapon, 1);
        for (int s : {88, 132}) sounds.add_sound(s);
    }
    void end() { tick(run_carver_fight_end); }
    void sink(double clock) {
        // Inserting first makes sure the key exists and setting then gives it the clock, so the
        // helper works on the first call as well as on later ones with another time.
        w.insert(kCutscene, 0);
        w.set(kCutscene, clock);
        tick(run_carver_end_scene_sink);
    }
    void blast(double clock) {
        w.insert(kCutscene, 0);
        w.set(kCutscene, clock);
        tick(run_carver_end_scene_blast);
    }
    Sprite* actor(double x) {
        Sprite* a = make(kDemoList, static_cast<int>(x), 2700);
        // An id of 1 marks the actor that takes over a companion's sprite. An actor made without
        // it is still moved to the companion but gets no sprite.
        set_value(*a, kDemoId, 1);
        return a;
    }
    level_frame::TestSoundBank sounds;
};

TEST_F(CarverEndTest, TwentyShovesFreezeThePlayerAndStartTheEndScene) {
    Sprite* e = elro(2000, 2700, "Run");
    // What the end has to clear gets another value first. Without that, the checks for 0 and for
    // an empty string would pass even if the step did nothing.
    w.set(kBladeSpeed, 1200);
    w.set(kAdd, 40);
    set_string(*view, kReferenceStrSongRequest, "machines,4,1,0,0");
    set_value(*player_sprite, kRobinIdle, 1);
    end();
    EXPECT_EQ(w.number(kShoves), 21);
    EXPECT_EQ(w.number(kAdd), 0);
    EXPECT_EQ(w.number(kBladeSpeed), 0);
    EXPECT_EQ(w.number(kCutsceneNo), 2);
    EXPECT_EQ(value(*player, kMotherMove1), kStateWalk);
    EXPECT_EQ(value(*player, kMotherMove3), 3000);
    EXPECT_EQ(progress(frames).number(kElroWeapon), 0);
    EXPECT_EQ(progress(frames).number(kElroMode), 1);
    EXPECT_TRUE(e->is_animation("Default"));
    EXPECT_EQ(string(*view, kReferenceStrSongRequest), "");
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 0);
    // Once: at 21 the scene runs on.
    w.set(kCutsceneNo, 5);
    end();
    EXPECT_EQ(w.number(kCutsceneNo), 5);
    EXPECT_EQ(w.number(kShoves), 21);
}

TEST_F(CarverEndTest, TheSceneCueHandsTheCompanionToItsActorInTheSameTickWhenAlreadyThere) {
    Sprite* first = elro(2000, 2700);
    Sprite* second = elro(2100, 2700);
    Sprite* npc = companion(2150, 2700);
    Sprite* a = actor(3000);
    Sprite* b = actor(2500);
    Sprite* other = make(kDemoList, 100, 2700);
    // With the cue already there the step does not stop at 21: it starts the scene, finds the cue
    // and hands the companion over within one call.
    w.insert(kButts, 1);
    // The sprites are paired with the actors in the order they were made, the first sprite with
    // the first actor, so both identities are noted before the step runs.
    const double first_uid = first->get_fixed_value();
    const double second_uid = second->get_fixed_value();
    run_carver_fight_end(frames);
    EXPECT_EQ(w.number(kShoves), 22) << "20, 21 and 22 in one tick";
    EXPECT_EQ(w.number(kCutsceneNo), 2);
    EXPECT_FALSE(w.has(kButts));
    EXPECT_EQ(value(*a, kDemoUid), first_uid);
    EXPECT_EQ(value(*b, kDemoUid), second_uid);
    EXPECT_EQ(string(*a, kDemoStrAnimation), "Run");
    // The two actors start on either side of 2872, one at 3000 and one at 2500, and come out
    // facing opposite ways although both end up at 2150.
    EXPECT_EQ(value(*a, kDemoDirection), -1);
    EXPECT_EQ(value(*b, kDemoDirection), 1);
    EXPECT_EQ(value(*a, kDemoMoveX), 2872);
    EXPECT_EQ(value(*a, kDemoSpeedX), 450);
    EXPECT_EQ(value(*a, kDemoMoveTime), 200);
    for (const Sprite* d : {a, b, other}) EXPECT_EQ(d->exact_x, 2150) << "every actor on the companion";
    EXPECT_TRUE(is_destroyed(*npc));
    EXPECT_EQ(value(*other, kDemoUid), 0) << "only the companion's actor takes the sprite";
}

TEST_F(CarverEndTest, WithoutTheCueTheCompanionStays) {
    Sprite* npc = companion(2150, 2700);
    // Starting at 21 without the cue leaves the end waiting: the count stays and the companion is
    // not given away.
    w.set(kShoves, 21);
    end();
    EXPECT_EQ(w.number(kShoves), 21);
    EXPECT_FALSE(is_destroyed(*npc));
}

TEST_F(CarverEndTest, TheMachineSinksWithItsHandsStopping) {
    Sprite* body = part(kCarverMainBody, 3382, 2782);
    set_value(*body, kCarverPartHeading, 12);
    Sprite* hand = part(kCarverHand);
    set_value(*hand, kCarverHandReach, 120);
    set_value(*hand, kCarverPartSpin, 9);
    w.insert(kButts2, 1);
    // One tick is a sixtieth of a second. The body sinks by 75 / 60 = 1.25 pixels and tilts by 35
    // / 60, about 0.58, while its heading drops from 12 to 11.8 and the hand's reach from 120 to
    // 118.
    sink(400);
    EXPECT_NEAR(body->exact_y, 2782 + 50 * 1.5 / 60, 1e-9);
    EXPECT_EQ(value(*body, kCarverPartAtY), body->exact_y);
    EXPECT_NEAR(value(*body, kCarverPartTilt), 100 * 0.35 / 60, 1e-9);
    EXPECT_NEAR(value(*body, kCarverPartHeading), 12 - 12.0 / 60, 1e-9);
    EXPECT_NEAR(value(*hand, kCarverHandReach), 120 - 2, 1e-9);
    EXPECT_EQ(value(*hand, kCarverPartSpin), 0);
    EXPECT_FALSE(w.has(kButts2)) << "taken by the hands' step";
    const double y = body->exact_y;
    // The end of the sinking is exclusive: 440 itself no longer moves the body.
    sink(440);
    EXPECT_EQ(body->exact_y, y) << "the sinking ends at 440";
}

// Kept as written: the cue reaches the body only when no hand took it first.
TEST_F(CarverEndTest, TheCueAtABodyWithoutHandsStraightensItAndSilencesTheBlades) {
    Sprite* body = part(kCarverMainBody, 3382, 2782);
    set_value(*body, kCarverPartTilt, 20);
    w.set(kBaseFxVolume, 1);
    AudioManager::play_sample(88, 2, 0);
    AudioManager::resume_channel(2);
    // Makes sure the channel really plays before the step, as the silence checked afterwards would
    // prove nothing otherwise.
    ASSERT_TRUE(AudioManager::is_channel_playing(2));
    w.insert(kButts2, 1);
    // 450 lies past the sinking's end at 440, so the cue is still answered when the body no longer
    // moves.
    sink(450);
    EXPECT_EQ(value(*body, kCarverPartTilt), 0);
    EXPECT_FALSE(w.has(kButts2));
    EXPECT_FALSE(AudioManager::is_channel_playing(2));
}

TEST_F(CarverEndTest, TheBlastRaisesShakesAndBlowsUpTheMachineHeardOnlyWithSoundEffects) {
    Sprite* body = part(kCarverMainBody, 3382, 2700);
    Sprite* hand = part(kCarverHand);
    const struct {
        double clock;
        double rise;
    } rises[] = {{835, 800}, {845, 200}, {872, 1000}, {900, 60}};
    for (const auto& r : rises) {
        SCOPED_TRACE(r.clock);
        // The body keeps the height it reached in the row before, so each row measures from its
        // own start. At 835, for example, the tick lifts it by 800 / 60, about 13.3 pixels.
        const double y = body->exact_y;
        random_seed = level_frame::seed_for({{25, 24}});  // the tremble, the tick's first draw, at its top
        blast(r.clock);
        EXPECT_NEAR(body->exact_y, y - r.rise / 60, 1e-9);
        EXPECT_EQ(value(*body, kCarverPartAtY), body->exact_y);
    }
    EXPECT_TRUE(in_range(body->exact_x, 3370, 3394)) << "trembling from 875";
    EXPECT_EQ(body->exact_x, 3370) << "24 left of 3394";
    EXPECT_EQ(hand->blend_color.r, 255);
    EXPECT_EQ(hand->blend_color.g, 0) << "glowing red";
    for (double volume : {0.0, 1.0}) {
        SCOPED_TRACE(volume);
        // The last row above already blew the machine up at 900. Its channels and effects are
        // cleared so that each volume is judged on its own sounds and its own three effects.
        level_frame::TestSoundBank::reset_channels();
        remove_all({kEffectsList});
        w.set(kBaseFxVolume, volume);
        frames.frame_time += 0.2;
        blast(900);
        EXPECT_EQ(effects_with(0), 3);
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(88), volume > 0 ? 2 : -1);
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(132), volume > 0 ? 4 : -1);
        if (volume > 0) {
            // Asked at -4 and -7 dB, each heard 27 dB lower at the lowest
            // sound-effects level.
            const struct {
                int sound;
                double rate, db;
            } booms[] = {{88, 0.8, -4}, {132, 1.4, -7}};
            // The loudness heard is the one asked for less 27: -4 gives -31 dB and -7 gives -34
            // dB.
            for (const auto& b : booms) {
                const level_frame::TestSoundBank::Heard h = level_frame::TestSoundBank::heard(b.sound);
                EXPECT_EQ(h.rate, b.rate) << b.sound;
                EXPECT_NEAR(h.volume_db, b.db - 27, 1e-6) << b.sound;
            }
        }
        // All three on the sprites' layer: a flash at frame 12, half the
        // image, fading by 1500, then the smoke and the explosion.
        const std::vector<Sprite*> made = level_frame::live_instances(frames, kEffectsList, [](const Sprite&) { return true; });
        ASSERT_EQ(made.size(), 3u);
        for (const Sprite* e : made) EXPECT_EQ(layer_index_of(*e), kLayerSprites);
        EXPECT_EQ(made[0]->get_frame(), 12);
        EXPECT_EQ(value(*made[0], kEffectsSubOpacity), 1500);
        EXPECT_FLOAT_EQ(made[0]->get_scaled_width(), 0.5f * made[1]->get_scaled_width());
        EXPECT_FLOAT_EQ(made[0]->get_scaled_height(), 0.5f * made[1]->get_scaled_height());
        EXPECT_TRUE(made[1]->is_animation("Smoke 2"));
        EXPECT_TRUE(made[2]->is_animation("Explosion 2"));
        // Each put at the back of the layer, the last made back-most.
        EXPECT_EQ(frames.layer(kLayerSprites).back(), made[2]);
        // The next pointer leads from the back of the layer toward the front, so the chain runs
        // from the explosion over the smoke to the flash, the reverse of the order they were made
        // in.
        EXPECT_EQ(made[2]->next, made[1]);
        EXPECT_EQ(made[1]->next, made[0]);
    }
    // Where they are made and how the two puffs fly, each row's draws at
    // their tops: the tremble, then the flash's y and x, then for the smoke
    // and the explosion in turn the speed, the direction, the y and the x.
    const level_frame::TopDraws seeds[] = {
        {"the flash's y and x", level_frame::draws_after(1, {{65, 64}, {129, 128}})},
        {"the smoke's speed and direction", level_frame::draws_after(3, {{700, 699}, {360, 359}})},
        {"the smoke's y and x", level_frame::draws_after(5, {{65, 64}, {65, 64}})},
        {"the explosion's speed and direction", level_frame::draws_after(7, {{700, 699}, {360, 359}})},
        {"the explosion's y and x", level_frame::draws_after(9, {{65, 64}, {65, 64}})},
    };
    for (const auto& [tops, draws] : seeds) {
        SCOPED_TRACE(tops);
        remove_all({kEffectsList});
        frames.frame_time += 0.2;
        // Replays the eleven draws of one blast from the same seed. Index 0 is the tremble, 1 and
        // 2 the flash's y and x, 3 to 6 belong to the smoke and 7 to 10 to the explosion.
        const std::vector<int> d = level_frame::replayed_draws(
            level_frame::seed_for(draws), std::array{25, 65, 129, 700, 360, 65, 65, 700, 360, 65, 65}, draws);
        blast(900);
        const std::vector<Sprite*> made = level_frame::live_instances(frames, kEffectsList, [](const Sprite&) { return true; });
        // Stops here on a wrong count, as the lines below index three effects.
        ASSERT_EQ(made.size(), 3u);
        EXPECT_EQ(made[0]->exact_x, 3348 + d[2]);
        EXPECT_EQ(made[0]->exact_y, 2606 + d[1]);
        for (int k : {1, 2}) {
            // Each puff uses four draws after the first three: the smoke (k = 1) starts at 3 and
            // the explosion (k = 2) at 3 + 4 = 7.
            const std::size_t first = 3 + 4 * static_cast<std::size_t>(k - 1);
            EXPECT_EQ(value(*made[k], kEffectsMoveSpeed), 200 + d[first]) << k;
            EXPECT_EQ(value(*made[k], kEffectsMoveDir), d[first + 1]) << k;
            EXPECT_EQ(made[k]->exact_y, 2606 + d[first + 2]) << k;
            EXPECT_EQ(made[k]->exact_x, 3380 + d[first + 3]) << k;
        }
    }
    remove_all({kEffectsList});
    // Time passes here as before the earlier blasts, so a timer still waiting cannot be the reason
    // that nothing is made at 1000.
    frames.frame_time += 0.2;
    blast(1000);
    EXPECT_EQ(effects_with(0), 0) << "over at 1000";
}

TEST_F(CarverEndTest, TheSceneCuesRemoveTheFallenTilesAndThenTheMachine) {
    part(kCarverMainBody, 3382, 2700);
    Sprite* fallen = make(kTileList, 3300, 2158, kLayerOverlay);
    Sprite* high = make(kTileList, 3300, 2157, kLayerOverlay);
    // Each of the three tiles tests one side of the rule: 2158 on the overlay is low enough to go,
    // 2157 is one pixel too high, and the third is low enough but on another layer. Two must
    // remain.
    Sprite* other_layer = make(kTileList, 3300, 2400, kLayerFront);
    w.insert(kButts3, 1);
    blast(835);
    EXPECT_FALSE(w.has(kButts3));
    EXPECT_EQ(frames.list(kTileList).instance_count(), 2);
    (void)fallen;
    (void)high;
    (void)other_layer;
    w.insert(kButts3, 1);
    // No tile that qualifies is left, so this tick has nothing to remove and the cue has to
    // survive it.
    blast(836);
    EXPECT_TRUE(w.has(kButts3)) << "kept until a tile goes";
    Sprite* thrown = effect(kCarverSwordEffect, 100, 100);
    w.insert(kButts4, 1);
    blast(837);
    // One tick with kButts4 removes the machine's parts and also lays the thrown sword at a fixed
    // place and angle, wherever it was before.
    EXPECT_EQ(frames.list(kPartList).instance_count(), 0);
    EXPECT_EQ(thrown->exact_x, 3250);
    EXPECT_EQ(thrown->exact_y, 2784);
    EXPECT_EQ(thrown->get_angle(), 135);
    EXPECT_TRUE(w.has(kButts4)) << "left for every tick";
}

}  // namespace carver_end_test
