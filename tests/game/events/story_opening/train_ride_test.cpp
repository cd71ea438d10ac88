#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object88.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace train_ride_test {

class TrainRideTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    TrainRideTest() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        p.insert(kVillage17, 20);
        p.insert(kTrain, 0);
        w.insert(kEvent, 0);
        w.insert(kTrainSpeed, 0);
        w.insert(kHopCar, 10);
        w.insert(kHeliTargetVolume, -50);
    }
    void tick() {
        level_frame::logged([&] { run_train_ride_story(frames); });
        frames.commit_new_instances();
    }
    Sprite& actor(double id, int x) {
        Sprite& a = place(kDemoList, x, 300);
        set_value(a, kDemoId, id);
        set_value(a, kDemoUid, 77);
        return a;
    }
    void camera_at(int x) { camera(frames).set_x(x); }
    Store p = progress(frames);
    Store w = working(frames);
    level_frame::TestSoundBank bank;
};

TEST_F(TrainRideTest, ThePhasesFollowTheCameraAndTheFightsEvent) {
    Sprite& tolo1 = actor(1, 100);
    Sprite& tolo2 = actor(1, 200);
    Sprite& other = actor(2, 300);

    camera_at(3391);
    tick();
    EXPECT_EQ(w.number(kEvent), 0) << "the run waits for the camera";

    camera_at(3392);
    tick();
    EXPECT_EQ(w.number(kEvent), 1);
    for (Sprite* t : {&tolo1, &tolo2}) {
        EXPECT_EQ(string(*t, kDemoStrAnimation), "Run");
        EXPECT_EQ(t->get_x(), 2688);
        EXPECT_EQ(value(*t, kDemoMoveX), 2800);
    }
    EXPECT_NE(string(other, kDemoStrAnimation), "Run");
    EXPECT_EQ(value(camera(frames), kScrollLeft), 3392);
    EXPECT_EQ(value(camera(frames), kScrollRight), 3648);
    EXPECT_EQ(value(camera(frames), kScrollSkipRoom), 1);

    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kHelicopterBossFight)) << "the fight waits for Tolo to stop";
    set_value(tolo1, kDemoStopped, 1);
    set_value(tolo2, kDemoStopped, 1);
    set_flag(frames, LevelFlag::kHelicopterBossFight, false);
    tick();
    EXPECT_EQ(w.number(kEvent), 2);
    EXPECT_TRUE(flag(frames, LevelFlag::kHelicopterBossFight));
    EXPECT_EQ(value(tolo1, kDemoUid), 0) << "every Tolo actor is unlinked";
    EXPECT_EQ(value(tolo2, kDemoUid), 0);
    EXPECT_EQ(value(other, kDemoUid), 77);

    // The fight moves "event" to 3: a camera left of the arena is held back,
    // and the second part starts only at x 4800.
    w.set(kEvent, 3);
    set_flag(frames, LevelFlag::kHelicopterBossFight, false);
    camera_at(3000);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollLeft), 3392);
    EXPECT_EQ(value(camera(frames), kScrollForceX), 3392);
    camera_at(4799);
    tick();
    EXPECT_EQ(w.number(kEvent), 3);
    EXPECT_FALSE(flag(frames, LevelFlag::kHelicopterBossFight));
    camera_at(4800);
    tick();
    EXPECT_EQ(w.number(kEvent), 4);
    EXPECT_TRUE(flag(frames, LevelFlag::kHelicopterBossFight));
    EXPECT_EQ(w.number(kHeliTargetVolume), -6);
    EXPECT_EQ(w.number(kHeliMode), 12);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrSongRequest), "machines,6,1");
    EXPECT_EQ(value(camera(frames), kScrollRight), 6752);

    w.set(kEvent, 5);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollRight), 7552);
}

TEST_F(TrainRideTest, SceneryOffsetsLoseTheirPeriodOncePerTick) {
    frame_delta = 0;  // nothing added: only the wrap shows
    w.set(kTrainSpeed, 200);
    struct Case {
        StoreKey key;
        double before;
        double after;
    };
    const Case cases[] = {{kDunes1, 1100, 588}, {kDunes1, 512, 512}, {kDunes2, 600, 344}, {kDunes2, 256, 256},
                          {kBush, 200, 136},    {kBush, 64, 64},     {kGround, 257, 1}};
    for (const Case& c : cases) {
        w.remove(c.key);
        w.insert(c.key, c.before);
        tick();
        EXPECT_EQ(w.number(c.key), c.after) << c.key.text << " from " << c.before;
    }

    w.set(kTrainSpeed, 0);
    w.set(kDunes1, 1100);
    tick();
    EXPECT_EQ(w.number(kDunes1), 1100) << "a stopped train scrolls nothing";
}

TEST_F(TrainRideTest, ACloudAtExactlyMinusItsWidthIsRecycled) {
    Sprite& at_bound = place(kEffectsList);
    Sprite& inside = place(kEffectsList);
    const double width = at_bound.get_image_width();
    for (Sprite* c : {&at_bound, &inside}) {
        set_value(*c, kEffectsType, -32);
        set_value(*c, kEffectsVariable3, 0);  // no drift
    }
    set_value(at_bound, kEffectsVariable, -width);
    set_value(inside, kEffectsVariable, -width + 1);
    tick();
    EXPECT_EQ(value(at_bound, kEffectsVariable), width + global(frames, kGlobalPlayWidth));
    EXPECT_GE(value(at_bound, kEffectsVariable3), 1200);
    EXPECT_EQ(value(inside, kEffectsVariable), -width + 1);
    EXPECT_EQ(value(inside, kEffectsVariable3), 0);
}

TEST_F(TrainRideTest, AHopStartsAtZeroAndEndsAtMinusNine) {
    frame_delta = 0;
    Sprite& car = place(kObject162List, 10, 100);
    struct Case {
        double hop;
        int y;
        bool wait_drawn;
    };
    // In order: outside, starting, lifted, ending.
    const Case cases[] = {{0.5, 100, false}, {0, 98, false}, {-8.5, 98, false}, {-9, 100, true}};
    for (const Case& c : cases) {
        w.set(kHopCar, c.hop);
        tick();
        EXPECT_EQ(car.get_y(), c.y) << c.hop;
        if (c.wait_drawn) {
            EXPECT_GE(w.number(kHopCar), 5);
            EXPECT_LE(w.number(kHopCar), 20);
        }
    }
}

TEST_F(TrainRideTest, RideSoundsStartOnlyOnceEffectsAreAudible) {
    bank.add_sound(66);
    bank.add_sound(67);
    w.insert(kHeliVolume, -50);
    w.set(kHeliTargetVolume, -6);
    tick();
    EXPECT_FALSE(w.has(kWaitSounds));
    EXPECT_EQ(AudioManager::channels[48].volume_db, 0.0) << "the rotor does not ease while silent";
    EXPECT_EQ(w.number(kHeliVolume), -50);

    w.insert(kBaseFxVolume, 1);
    tick();
    EXPECT_TRUE(w.has(kWaitSounds));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(67), 47);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(66), 48);
    EXPECT_TRUE(AudioManager::channels[47].locked);
    EXPECT_TRUE(AudioManager::channels[48].locked);
    EXPECT_GT(w.number(kHeliVolume), -50);
}

TEST_F(TrainRideTest, EnteringAfterTheSetUpResumesAtTheRideEnd) {
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(p.number(kVillage17), 31);
    EXPECT_EQ(camera(frames).get_x(), 9792);
    EXPECT_EQ(player_controller(frames).get_x(), 9200);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(p.number(kDesert25Marker), 1);
    EXPECT_FALSE(w.has(kNoPlatforms)) << "the ride's body does not run past its end";
}

TEST_F(TrainRideTest, DialogueLinesStayInsideTheView) {
    Sprite& speaker = actor(1, 5000);
    Sprite& line = place(kTextList);
    set_value(line, kTextSpeaker, 1);
    set_value(line, kTextId, 1);
    set_value(line, kTextWidest, 200);
    const double ref_x = reference_object(frames).get_x();
    w.set(kEvent, 4);
    speaker.set_x(static_cast<int>(ref_x) + 100);
    tick();
    EXPECT_EQ(value(line, kTextViewX), 48) << "held at the left margin";
    speaker.set_x(static_cast<int>(ref_x) + 5000);
    tick();
    EXPECT_EQ(value(line, kTextViewX), global(frames, kGlobalPlayWidth) - 200 - 48);
    EXPECT_EQ(value(line, kTextViewY), speaker.get_y() - reference_object(frames).get_y() + 132);
}

}  // namespace train_ride_test
