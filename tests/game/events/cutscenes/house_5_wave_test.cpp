/*
 * Drives the house 5+ cutscene one tick at a time and checks what it leaves in the shared game
 * state. The fixture arms the scene on the view, the controller and the level flags, and the tests
 * then either play it from its start or move the scene clock straight to the moment they need.
 * State passes between the scene and the helicopter fight through the working store, so the
 * steering keys have to be there before the clock can start. Clock, timers and pause live on the
 * view as instance values, while sound is observed through AudioManager's static channels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cutscene_test_support.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "game/events/player_movement/player_helpers.h"
#include "support/level_frame.h"

namespace house_5_wave_test {

using namespace cutscene_test;

// Combines the gtest fixture with the scene fixture, so each test gets a newly built level whose
// constructor has already armed scene 1 of the room. The tests begin with the clock at 0 and must
// supply the helicopter keys themselves, usually through start_scene().
class WaveTest : public ::testing::Test, public RoomSceneFixture {
public:
    WaveTest() {
        set_string(*controller, kLevelControllerStrArea, "house");
        set_string(*controller, kLevelControllerStrRoom, "5+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_flag(frames, LevelFlag::kHelicopterBossFight, true);
        set_value(*view, kReferenceRoomScene, 1);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
    }
    // Instances the scene creates are committed after it has run, so a test can find a new box,
    // actor or effect in its list as soon as tick() returns. The loop count moves first, so the
    // scene runs under a new count on each call.
    void tick() override {
        ++frames.loop_count;
        run_scene_house_5(frames);
        frames.commit_new_instances();
    }
    // The helicopter fight's keys, its steering consumed.
    void steered() {
        // These values let the scene start at once: no request is pending (kHeliGoX is 0) and the
        // angle is already at kSteps. With the angle at 23 the first tick would spend itself on a
        // steering request and the clock would stay at 0.
        Store w = working(frames);
        w.insert(kHeliGoX, 0);
        w.insert(kHeliMoveX, 0);
        w.insert(kHeliMoveAngle, kSteps);
        w.insert(kHeliMode2, 0);
    }
    // One tick is enough to start the clock once the keys are settled and the player stands still.
    // A failed ASSERT leaves just this helper, not the calling test, so later failures in the same
    // test may follow from a scene that did not start.
    void start_scene() {
        steered();
        tick();
        ASSERT_GT(clock(), 0.0);
    }
    int effects_of(double type) {
        int n = 0;
        each_instance(frames, kEffectsList, [&](FrameObject& e) { n += value(e, kEffectsType) == type; });
        return n;
    }
    // Explosions are recognised by their move direction of 180 rather than by a type, so another
    // effect given that direction would be counted too.
    int explosions() {
        int n = 0;
        each_instance(frames, kEffectsList, [&](FrameObject& e) { n += value(e, kEffectsMoveDir) == 180; });
        return n;
    }
    static constexpr double kSteps = 24;
};

// Walks through the start conditions one at a time: the keys must exist, the angle must be at
// kSteps, the last request must have been taken, and the player must not be walking.
TEST_F(WaveTest, TheStartWaitsOnTheSteeringKeysAndThePlayersWalk) {
    // Missing keys: nothing is steered, nothing starts.
    for (int n = 0; n < 30; ++n) tick();
    EXPECT_EQ(clock(), 0.0);
    EXPECT_FALSE(working(frames).has(kHeliGoX));
    EXPECT_FALSE(working(frames).has(kHeliMode2));

    // With the angle one short, at 23, the scene asks for a step: kHeliGoX and kHeliMoveX become 1
    // and the angle becomes 24. The angle is now right, but kHeliGoX still holds the request, and
    // that alone keeps the clock at 0.
    steered();
    working(frames).set(kHeliMoveAngle, kSteps - 1);
    tick();
    EXPECT_EQ(working(frames).number(kHeliGoX), 1.0);
    EXPECT_EQ(working(frames).number(kHeliMoveX), 1.0);
    EXPECT_EQ(working(frames).number(kHeliMoveAngle), kSteps);
    EXPECT_EQ(clock(), 0.0) << "the fight has not taken the last request yet";

    // Clearing kHeliGoX stands in for the fight taking the request, since tick() runs the scene
    // and not the fight. The walk state is set in the same step so that it is the one condition
    // left to block the start.
    working(frames).set(kHeliGoX, 0);
    set_value(*player, kMotherMove1, kStateWalk);
    tick();
    EXPECT_EQ(clock(), 0.0) << "the player still walks";

    set_value(*player, kMotherMove1, 0);
    tick();
    // The starting tick also advances the clock, so it already reads 2 when tick() returns.
    EXPECT_EQ(clock(), 2.0);
    EXPECT_EQ(value(*player, kMotherDirection), -1.0);
    EXPECT_EQ(working(frames).number(kHeliMode2), 1000.0);
    EXPECT_EQ(working(frames).number(kHeliMoveAngle), kSteps) << "no steering once started";
    const Sprite* box = first_instance_where<Sprite>(frames, kTextList, value_equals(kTextLineId, 456));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->layer, &frames.layer(kLayerText));
    EXPECT_NE(first_instance_where(frames, kHudItemList, value_equals(kHudItemKind, kHudKindSkipPrompt)), nullptr);
}

// Follows actor 4 through surf, jump and landing. Its movement code does not run here, so the test
// reports the arrival by setting kDemoStopped by hand.
TEST_F(WaveTest, TheSurferArrivesJumpsAndLandsOnTheShore) {
    start_scene();
    set_clock(5);
    tick();
    Sprite* surfer = first_actor(frames, 4);
    ASSERT_NE(surfer, nullptr);
    EXPECT_EQ(string(*surfer, kDemoStrAnimation), "Surf");
    EXPECT_EQ(value(*surfer, kDemoMoveX), view->exact_x + 600);
    const Sprite& royal = first_sprite(frames, kRoyalList);
    // The actor carries the fixed value of the N_Royal instance, which ties it to that sprite.
    EXPECT_EQ(value(*surfer, kDemoUid), royal.get_fixed_value());

    // Eight ticks at one spray per four give 8 / 4 = 2 effects of type 15.
    for (int n = 0; n < 8; ++n) tick();
    EXPECT_EQ(effects_of(15), 2) << "a spray every 4 sixtieths";

    set_value(*surfer, kDemoStopped, 1);
    tick();
    EXPECT_EQ(string(*surfer, kDemoStrAnimation), "Jump");
    // The arrival moves the clock to 500, and the same tick then adds its usual 1. The landing
    // below works alike: 800 plus 1 reads 801.
    EXPECT_EQ(clock(), 501.0);
    set_value(*surfer, kDemoStopped, 0);
    const double y = surfer->exact_y;
    tick();
    EXPECT_LT(surfer->exact_y, y) << "it rises first";

    // Jumping to 550 skips the flight. The surfer has to end at exactly 336 whatever height the
    // jump had reached, so the later steps start from a known position.
    set_clock(550);
    tick();
    EXPECT_EQ(surfer->exact_y, 336.0);
    EXPECT_EQ(string(*surfer, kDemoStrAnimation), "Sit");
    EXPECT_EQ(value(*surfer, kDemoForceFrame), 4.0);
    EXPECT_EQ(clock(), 801.0);
}

// A dialogue pause freezes the clock and the scene timers but not the effects' own movement: the
// drop goes from x 1000 to 990 in one tick while the clock stays at 20 and the timer at 2.
TEST_F(WaveTest, SpraysDriftWhileABoxHoldsTheTimers) {
    start_scene();
    set_clock(20);
    Sprite& drop = *add(create_Effects(1000, 0), 3);
    set_value(drop, kEffectsType, 15);
    set_value(*view, kReferenceDialoguePause, 1);
    set_value(*view, kReferenceSceneTimer1, 2);
    tick();
    EXPECT_EQ(drop.exact_x, 990.0);
    EXPECT_EQ(clock(), 20.0);
    EXPECT_EQ(value(*view, kReferenceSceneTimer1), 2.0);
}

TEST_F(WaveTest, ThePlatformsBobOnTheWaveAndSettle) {
    start_scene();
    struct Platform {
        int frame;
        double x;
        double rest_y;
    };
    // The first three platforms ride the wave; the fourth shares frame 63 with the first but
    // stands at x 7712, beyond the 7700 of the third, and has to keep its y of 100.
    const Platform platforms[] = {{63, 7100, 336}, {48, 7300, 480}, {69, 7700, 272}, {63, 7712, 100}};
    std::vector<Sprite*> sprites;
    for (const Platform& p : platforms) {
        Sprite* s = add(create_object_219(static_cast<int>(p.x), 100), 2);
        // The table holds frames counted from 1 while the sprite field counts from 0, hence the
        // minus one.
        s->frame = static_cast<std::uint16_t>(p.frame - 1);
        sprites.push_back(s);
    }
    set_clock(985 - 30);  // w = sin(90) = 1
    tick();
    // At w = 1 a platform stands 64 above its rest height, for example 336 - 64 = 272. By 990 it
    // must be back at exactly 336, with no remainder of the bob left in its position.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(sprites[k]->exact_y, platforms[k].rest_y - 64) << k;
    EXPECT_EQ(sprites[3]->exact_y, 100.0) << "outside the wave";
    set_clock(990);
    tick();
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(sprites[k]->exact_y, platforms[k].rest_y) << k;
}

TEST_F(WaveTest, ExplosionsSweepTheViewAndTheirLoopNeedsSoundEffects) {
    level_frame::TestSoundBank bank;
    bank.add_sound(54);
    start_scene();
    for (double fx : {1.0, 0.0}) {
        SCOPED_TRACE(fx);
        // Channels are static and outlive a pass, so without this reset the sound from the fx = 1
        // pass would still be found in the fx = 0 pass.
        level_frame::TestSoundBank::reset_channels();
        working(frames).insert(kBaseFxVolume, fx);
        // The insert makes sure the key exists and the set gives it this pass's volume, which
        // matters on the second pass, when the key is already there with 1.
        working(frames).set(kBaseFxVolume, fx);
        set_clock(1000);
        // Both timers are set one short of their period, so a single tick fires the 5-timer and
        // the 3-timer together: 3 + 1 = 4 explosions. The count is compared with the one before
        // because explosions of the first pass may still be alive.
        set_value(*view, kReferenceSceneTimer2, 4);
        set_value(*view, kReferenceSceneTimer3, 2);
        const int before = explosions();
        tick();
        EXPECT_EQ(explosions(), before + 4) << "one and a pair on the 5-timer, one on the 3-timer";
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(54), fx > 0 ? 43 : -1);
        EXPECT_EQ(value(*view, kReferenceSceneTimer2), 0.0);
    }
}

// The end must undo what the scene and the fight left behind, so the test first dirties the state:
// two locked channels, an extra store key and a running timer. kBaseFxVolume does not belong to
// the steering keys, so its absence shows that more than those is removed.
TEST_F(WaveTest, TheEndEmptiesTheWorkingStoreAndEntersTheRoomAgain) {
    start_scene();
    AudioManager::set_channel_locked(47, true);
    AudioManager::set_channel_locked(48, true);
    working(frames).insert(kBaseFxVolume, 1);
    set_value(*view, kReferenceSceneTimer3, 2);
    set_clock(1449);
    tick();
    EXPECT_FALSE(AudioManager::channels[47].locked);
    EXPECT_FALSE(AudioManager::channels[48].locked);
    for (int k : {kReferenceRoomScene, kReferenceSceneClock, kReferenceSceneTimer1, kReferenceSceneTimer2,
                  kReferenceSceneTimer3}) {
        EXPECT_EQ(value(*view, k), 0.0) << k;
    }
    EXPECT_FALSE(working(frames).has(kBaseFxVolume));
    EXPECT_FALSE(working(frames).has(kHeliMode2));
    EXPECT_FALSE(flag(frames, LevelFlag::kHelicopterBossFight));
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    // The request names the area and room the fixture is already in, so the room is loaded anew
    // with the fight and scene flags off.
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,house,5+,1,0");
}

TEST_F(WaveTest, ASkipPausesAllAudioAndEndsInTheSameTick) {
    level_frame::TestSoundBank bank;
    for (int sound : {5, 27, 29}) bank.add_sound(sound);
    start_scene();
    working(frames).insert(kBaseFxVolume, 1);
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    // Sound 5 is put on channel 3 and set running so that there is something to pause; otherwise
    // the later check that channel 3 is silent would pass without any pause.
    AudioManager::play_sample(5, 3, 1);
    AudioManager::resume_channel(3);
    // At 1200 the closing sounds, due at 1250, have not started yet, so finding them absent after
    // the skip shows that the skip does not pass through that step.
    set_clock(1200);
    Sprite& prompt = *add(create_object_220(0, 0), 8);
    set_value(prompt, kHudItemKind, kHudKindSkipPrompt);
    set_value(prompt, kHudItemConfirmed, 1);
    tick();
    EXPECT_FALSE(AudioManager::is_channel_playing(3));
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,house,5+,1,0");
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(29), -1) << "the closing sounds are never played";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), -1);
}

// At 1250 every channel pauses, then the two closing sounds start, once.
TEST_F(WaveTest, At1250AllAudioPausesBeforeTheTwoClosingSoundsPlay) {
    level_frame::TestSoundBank bank;
    for (int sound : {5, 27, 29}) bank.add_sound(sound);
    start_scene();
    working(frames).insert(kBaseFxVolume, 1);
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    AudioManager::play_sample(5, 3, 1);
    AudioManager::resume_channel(3);
    tick_at(1249);
    EXPECT_TRUE(AudioManager::is_channel_playing(3));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(29), -1);
    tick();
    // Channel 3 has stopped while the closing sounds are pending, which fixes the order: pausing
    // after starting them would have silenced them as well.
    EXPECT_FALSE(AudioManager::is_channel_playing(3));
    const struct {
        int sound;
        float ratio;
    } closing[] = {{29, 0.4f}, {27, 0.5f}};
    for (const auto& c : closing) {
        SCOPED_TRACE(c.sound);
        const int channel = level_frame::TestSoundBank::channel_of(c.sound);
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(AudioManager::channels[channel].resume_pending) << "started after the pause";
        EXPECT_FLOAT_EQ(static_cast<float>(AudioManager::channels[channel].frequency), c.ratio);
        EXPECT_EQ(AudioManager::channels[channel].volume_db, effect_volume_db(frames, -8));
    }
    // The step moves the clock past its own mark, from 1250 to 1256 by the end of the tick, so it
    // cannot match again.
    EXPECT_EQ(clock(), 1256.0);
    // Clearing the channels first makes a repeat visible; otherwise the sounds found here could be
    // those of the tick before.
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(29), -1) << "once";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), -1);
}

TEST_F(WaveTest, TheSurferSummonsTheHelicopterOnAndItsBlastThrowsSand) {
    level_frame::TestSoundBank bank;
    for (int n : {27, 29}) bank.add_sound(n);
    working(frames).insert(kBaseFxVolume, 1);
    give_player_animations({"Default", "Arms Crossed", "Scared"});
    start_scene();
    // The test places actor 4 itself, because moving the clock to 820 passes over the arrival that
    // would have created it.
    Sprite& surfer = *add(create_Demo(7000, 336), 2);
    set_value(surfer, kDemoId, 4);
    tick_at(820);
    expect_box(458, 0, 0);
    EXPECT_EQ(box_of_line(458)->layer, &frames.layer(kLayerText));
    tick_at(830);
    expect_pose(surfer, "Summon", 0, 3, 5);
    set_global(frames, kGlobalDialogueLine, 459);
    tick();
    set_global(frames, kGlobalDialogueLine, 0);
    EXPECT_TRUE(player_shows("Arms Crossed", 1)) << "while line 459 is signalled";

    tick_at(880);
    // The same three keys as at the start, now the other way: direction -1 and the angle back from
    // 24 to 23, which brings the helicopter on again.
    EXPECT_EQ(working(frames).number(kHeliGoX), 1.0);
    EXPECT_EQ(working(frames).number(kHeliMoveX), -1.0);
    EXPECT_EQ(working(frames).number(kHeliMoveAngle), kSteps - 1);

    tick_at(950);
    expect_pose(surfer, "Surprise", 0, 6, 6);
    EXPECT_EQ(value(surfer, kDemoMoveX), 7000 + 64.0);
    EXPECT_EQ(value(surfer, kDemoSpeedX), 100.0);
    EXPECT_TRUE(player_sprite->is_animation("Scared"));
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(29), 0.4f);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(27), 0.5f);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 50.0);
    const std::vector<Sprite*> sand =
        live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 12; });
    // Asserted before the loop, which indexes both entries.
    ASSERT_EQ(sand.size(), 2u);
    const double xs[] = {7604, 7180};
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(sand[k]->exact_x, xs[k]);
        EXPECT_EQ(sand[k]->exact_y, 656.0);
        EXPECT_EQ(sand[k]->layer, &frames.layer(kLayerFront));
        EXPECT_EQ(value(*sand[k], kRandomsType), kEmitterType);
        EXPECT_EQ(sand[k]->blend_color.r, 254);
        EXPECT_EQ(sand[k]->blend_color.g, 237);
        EXPECT_EQ(sand[k]->blend_color.b, 186);
    }

    tick_at(995);
    expect_box(461, 0, 0);
    // The prompt is fetched while it still shows, so that the check after 1100 looks at this very
    // instance and not at an empty search.
    const Sprite* prompt = skip_prompt();
    ASSERT_NE(prompt, nullptr);
    tick_at(1100);
    EXPECT_TRUE(is_destroyed(*prompt));
    EXPECT_EQ(live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kBlackOverlayType; })
                  .size(),
              1u);
}

}  // namespace house_5_wave_test
