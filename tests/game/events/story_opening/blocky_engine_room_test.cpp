/*
 * Checks what room "3+" does around its engine: the hum, the smoke, the steps of walking armours,
 * the sighting scene, the night sky and the ending. Whether kBoss1 exists splits these in two: the
 * hum and smoke stop once it does, while the sighting and ending tests insert it before they
 * start. Results are read from the audio channels, from newly made sprites and, for the ending,
 * from the log. Several effects remember earlier ticks, so the order of ticks, channel resets and
 * commits within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object222.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/routines.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/random.h"
#include "tests/game/events/story_opening/blocky_room_fixture.h"

namespace blocky_engine_room_test {

constexpr int kEngineSound = 33;
constexpr int kStepSound = 74;

// Both sounds go into the bank before a tick can play them. The player waits at x 3000, well east
// of the point at 1856 that ends the sighting.
class EngineRoomTest : public ::testing::Test, public BlockyRoomFixture {
protected:
    EngineRoomTest() {
        enter_blocky_room("3+", {{kHazardArmorList, {level_frame::placeholder_animation("Walk", 12, 0, -1)}},
                                 {kEffectsList, level_frame::still_animations({"Default", "Smoke 2"}, 1)}});
        settings(frames).insert(kSetting3, 9);
        settings(frames).set(kSetting3, 9);
        sounds.add_sound(kEngineSound);
        sounds.add_sound(kStepSound);
        player_controller(frames).set_position(3000, 400);
    }
    Sprite& armour(int x, int frame) {
        Sprite& a = place(kHazardArmorList, x, 400);
        a.set_animation("Walk");
        // The frame is forced after the animation is chosen, because a frame number refers to the
        // current animation.
        a.force_frame(frame);
        return a;
    }
    // The channels that started the step sound since the last reset.
    static std::vector<int> step_channels() {
        std::vector<int> out;
        for (int c = 0; c < kChannelCount; ++c) {
            const Channel& channel = AudioManager::channels[c];
            // Channels hold a sound's number counted from 0, one less than the id used to play it.
            // A channel without a voice has started nothing.
            if (channel.voice != nullptr && channel.sound == kStepSound - 1) out.push_back(c);
        }
        return out;
    }
    level_frame::TestSoundBank sounds;
};

TEST_F(EngineRoomTest, TheEngineFollowsTheCameraOnlyWhileEffectsAreOn) {
    w.insert(kBaseFxVolume, 0);
    // The engine sits at (512, 868). Offsets of 300 and 400 put the camera exactly 500 pixels
    // away, and at one decibel per 100 pixels that gives the -5 checked below.
    camera(frames).set_position(512 + 300, 868 + 400);
    enter();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(kEngineSound), -1) << "effects muted";
    EXPECT_EQ(AudioManager::channels[kEngineChannel].volume_db, 0);
    EXPECT_FALSE(w.has(kSmooker));

    w.set(kBaseFxVolume, 9);
    enter();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(kEngineSound), kEngineChannel);
    EXPECT_DOUBLE_EQ(AudioManager::channels[kEngineChannel].volume_db, -5.0) << "500 pixels away at full level";
    EXPECT_DOUBLE_EQ(AudioManager::channels[kEngineChannel].pan, sound_pan(frames, 640));
    EXPECT_EQ(w.number(kSmooker), 1) << "inserted at 0 on entry, one sixtieth added";

    camera(frames).set_position(512, 868 + 100);
    set_global(frames, kGlobalPanDivisor, 0);
    // A planted value: if the pan were still computed while the divisor is 0, the 0.25 would be
    // gone after the tick.
    AudioManager::channels[kEngineChannel].pan = 0.25;
    tick();
    EXPECT_DOUBLE_EQ(AudioManager::channels[kEngineChannel].volume_db, -1.0);
    EXPECT_EQ(AudioManager::channels[kEngineChannel].pan, 0.25) << "no pan without its divisor";

    p.insert(kBoss1, 0);
    // At 900 pixels the volume would drop to -9, so a reading still at -1 shows that the engine is
    // no longer updated.
    camera(frames).set_position(512, 868 + 900);
    tick();
    EXPECT_DOUBLE_EQ(AudioManager::channels[kEngineChannel].volume_db, -1.0) << "no engine once the arena was entered";
}

TEST_F(EngineRoomTest, SmokeRisesEverySixSixtiethsEvenWhenMuted) {
    w.insert(kBaseFxVolume, 0);
    // Each tick adds one to the counter. From 4 it reaches 5 and nothing happens; from 5, set in
    // the loop below, it reaches 6, makes a puff and goes back to 0.
    w.insert(kSmooker, 4);
    tick();
    EXPECT_TRUE(made(kEffectsList).empty());
    // A puff r(64) down, r(112) right and r(96) left of (472, 1105), rising
    // at 200 + r(201), r(3000) / 1000 of its image wide; each row's seed
    // takes its draws to their tops (none takes all five).
    const int ranges[] = {64, 96, 112, 201, 3000};
    const level_frame::Draws seeds[] = {
        {{64, 63}, {96, 95}, {112, 111}},
        level_frame::draws_after(3, {{201, 200}, {3000, 2999}}),
    };
    for (const level_frame::Draws& pinned : seeds) {
        w.set(kSmooker, 5);
        const std::uint32_t seed = level_frame::seed_for(pinned);
        // Replays the five draws from the seed, including those the row does not pin, so each
        // check has an exact value. The first row must give x 472 + 111 - 95 = 488 and y 1105 + 63
        // = 1168.
        const std::vector<int> drawn = level_frame::replayed_draws(seed, ranges, pinned);
        tick();
        const std::vector<Sprite*> puffs = made(kEffectsList);
        ASSERT_EQ(puffs.size(), 1u);
        const Sprite& puff = *puffs[0];
        EXPECT_EQ(w.number(kSmooker), 0);
        EXPECT_EQ(puff.get_x(), 472 + drawn[2] - drawn[1]);
        EXPECT_EQ(puff.get_y(), 1105 + drawn[0]);
        EXPECT_EQ(value(puff, kEffectsMoveDir), 270);
        EXPECT_EQ(value(puff, kEffectsMoveSpeed), 200 + drawn[3]);
        EXPECT_FLOAT_EQ(puff.get_scaled_width(),
                        static_cast<float>(puff.get_image_width() * (static_cast<float>(drawn[4]) / 1000.0f)));
        EXPECT_EQ(layer_index_of(puff), kLayerSprites);
        EXPECT_TRUE(puff.is_animation("Smoke 2"));
        EXPECT_FLOAT_EQ(puff.get_scaled_height(), puff.get_scaled_width()) << "the square image keeps its shape";
        // Takes this puff out of made(), so the next row again finds exactly one.
        frames.commit_new_instances();
    }
    p.insert(kBoss1, 0);
    // Far past the six that would release a puff, so the counter cannot be the reason that none
    // appears.
    w.set(kSmooker, 50);
    tick();
    EXPECT_TRUE(made(kEffectsList).empty()) << "no smoke once the arena was entered";
}

// The memory is kept per frame number and not per armour: a step sounds when some walking armour
// reaches frame 5 or 10, and not again while one is still on it. Several armours on the same frame
// make one sound, panned by the first of them.
TEST_F(EngineRoomTest, OneStepPerArmourFrameReachedPannedAtTheFirst) {
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    p.insert(kBoss1, 0);
    Sprite& first = armour(900, 5);
    armour(100, 5);
    tick();
    std::vector<int> channels = step_channels();
    ASSERT_EQ(channels.size(), 1u) << "two armours on frame 5, one sound";
    EXPECT_DOUBLE_EQ(AudioManager::channels[channels[0]].pan, sound_pan(frames, 900));
    EXPECT_DOUBLE_EQ(AudioManager::channels[channels[0]].frequency, 1.85);
    EXPECT_EQ(AudioManager::channels[channels[0]].volume_db, -4);

    // Clears the channels so that step_channels() reports just what the next tick starts.
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_TRUE(step_channels().empty()) << "still on frame 5";

    first.force_frame(10);
    tick();
    channels = step_channels();
    ASSERT_EQ(channels.size(), 1u) << "frame 10 has its own memory; frame 5 still held by the other";
    // The frequency tells the two steps apart: 1.65 belongs to frame 10 and 1.85 to frame 5, so
    // the one sound heard here is the new step.
    EXPECT_DOUBLE_EQ(AudioManager::channels[channels[0]].frequency, 1.65);
    EXPECT_EQ(AudioManager::channels[channels[0]].volume_db, -4);

    level_frame::TestSoundBank::reset_channels();
    first.set_animation("Default");
    first.force_frame(10);
    tick();
    EXPECT_TRUE(step_channels().empty()) << "only walking armours step";
}

TEST_F(EngineRoomTest, TheSightingPlacesItsActorsOnEntryAndEndsAtTheWalkPoint) {
    p.insert(kBoss1, 0);
    p.insert(kPetraOut, 3);
    // One pixel east of the line at 1856. The entry can then place the actors without ending the
    // sighting in the same tick.
    player_controller(frames).set_x(1857);
    enter();
    ASSERT_EQ(made(kHazardArmorList).size(), 1u);
    // A grey armour at 874 and Mina, at the back, at 0, both at 448 with
    // their actors there on the collisions' layer.
    const Sprite& armour = *made(kHazardArmorList)[0];
    EXPECT_EQ((std::vector<int>{armour.blend_color.r, armour.blend_color.g, armour.blend_color.b}),
              (std::vector<int>{127, 127, 127}));
    EXPECT_EQ(armour.get_x(), 874);
    EXPECT_EQ(armour.get_y(), 448);
    EXPECT_EQ(layer_index_of(armour), kLayerSprites);
    ASSERT_EQ(made(kMinaList).size(), 1u);
    const Sprite& mina = *made(kMinaList)[0];
    EXPECT_EQ(mina.get_x(), 0);
    EXPECT_EQ(mina.get_y(), 448);
    EXPECT_EQ(layer_index_of(mina), kLayerSprites);
    EXPECT_EQ(mina.get_index_in_layer(), 1);
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(actors.size(), 2u);
    // The armour's actor is made first and Mina's second, and the position checks in the loop
    // below rely on that order.
    EXPECT_EQ(value(*actors[0], kDemoId), 2);
    EXPECT_EQ(value(*actors[0], kDemoDirection), -1);
    EXPECT_EQ(value(*actors[1], kDemoId), 1);
    EXPECT_EQ(value(*actors[1], kDemoUid), -1);
    for (std::size_t i = 0; i < actors.size(); ++i) {
        EXPECT_EQ(actors[i]->get_x(), i == 0 ? 874 : 0) << "actor " << i;
        EXPECT_EQ(actors[i]->get_y(), 448) << "actor " << i;
        EXPECT_EQ(layer_index_of(*actors[i]), kLayerCollisions) << "actor " << i;
    }
    EXPECT_EQ(p.number(kPetraOut), 3);
    frames.commit_new_instances();

    tick();
    EXPECT_TRUE(made(kDemoList).empty()) << "actors only on entry";
    // The line itself counts: 1856 moves the stage from 3 to 4, while 1857 did not.
    player_controller(frames).set_x(1856);
    tick();
    EXPECT_EQ(p.number(kPetraOut), 4);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1824);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

// The night sky stays over the reference, at half its height.
TEST_F(EngineRoomTest, TheNightSkyFollowsTheReferenceAtHalfItsHeight) {
    FrameObject& sky = place<FrameObject>(kObject222List, 0, 0, kLayerFar);
    reference_object(frames).set_position(300, 90);
    tick();
    EXPECT_EQ(sky.get_x(), 300);
    EXPECT_EQ(sky.get_y(), 45);
}

// Which story values the player has, and whether they lead to the alternative script.
struct EndingCase {
    bool extra_point;
    double score;
    bool alternative;
};

class HouseThreeEndingTest : public EngineRoomTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(HouseThreeEndingTest, TheEndingStartsOnceWithItsScriptAndWaitsForGoroom) {
    p.insert(kBoss1, 0);
    p.insert(kFinalBattle, 1);
    if (GetParam().extra_point) p.insert(kMinaExtraPoint, 1);
    p.insert(kMinaStoryScore, GetParam().score);
    // A leftover sprite that the start of the ending has to destroy.
    place(kObject162List);
    make_scene_arrays();
    const std::string log = level_frame::logged([&] {
        // The events are run directly here so that their log can be captured, and the loop counter
        // is advanced by hand.
        ++frames.loop_count;
        run_story_blocky(frames);
    });
    // The alternative script's name begins with the normal one, so this search succeeds for both.
    // The next check is the one that tells them apart.
    EXPECT_NE(log.find("avslut_house3"), std::string::npos) << log;
    EXPECT_EQ(log.find("avslut_house3_alt") != std::string::npos, GetParam().alternative) << log;
    EXPECT_EQ(p.number(kEndVar), 0);
    EXPECT_TRUE(w.has(kFreshTrees));
    ASSERT_EQ(made<PatternBackdrop>(kObject222List).size(), 1u);
    EXPECT_EQ(made<PatternBackdrop>(kObject222List)[0]->get_width(), static_cast<int>(global(frames, kGlobalPlayWidth)));
    EXPECT_TRUE(is_destroyed(*frames.list(kObject162List).instance(1)));
    frames.commit_new_instances();

    tick();
    EXPECT_TRUE(made<PatternBackdrop>(kObject222List).empty()) << "once: \"endvar\" exists";
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "");
    // The transition stays empty until this value appears. The next tick removes it, fills in the
    // transition and marks the player as being in a cutscene.
    w.insert(kGoRoom, 0);
    tick();
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,blocky,2+,1,0,1");
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1);
}

// The alternative needs both the extra point and a high enough score: 7 is enough and 6 is not,
// and 7 without the extra point gives the normal script.
INSTANTIATE_TEST_SUITE_P(Scripts, HouseThreeEndingTest,
                         ::testing::Values(EndingCase{true, 7, true}, EndingCase{true, 6, false},
                                           EndingCase{false, 7, false}));

}  // namespace blocky_engine_room_test
