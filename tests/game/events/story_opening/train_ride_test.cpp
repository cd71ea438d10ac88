/*
 * Runs the train ride's story root tick by tick and checks how it moves the ride from phase to
 * phase. The fixture sets up a ride already under way but standing still; tests then change
 * kEvent, the camera or a store key and look at what one tick makes of it. kEvent holds the phase,
 * moved on partly by the root and partly, in these tests, by hand. On entry, the presence of
 * kTrain in the progress store decides between the first set-up and a resume at the ride's end.
 * The tests' tick commits new instances, so those that inspect fresh instances with made() call
 * the root directly.
 */
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include <filesystem>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_tolo.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object165.h"
#include "game/definitions/values/object166.h"
#include "game/definitions/values/object18.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object83.h"
#include "game/definitions/values/object84.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object90.h"
#include "game/events/level/routines.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "runtime/random.h"
#include "tests/game/events/story_opening/pattern_images.h"
#include "tests/support/level_frame.h"
#include "tests/support/scratch_files.h"

namespace train_ride_test {

// Shares one level, both stores and a sound bank among the tests of the ride.
class TrainRideTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    TrainRideTest() {
        enter_level({{kEffectsList, level_frame::still_animations({"Default", "Stars"}, 60)}});
        set_global(frames, kGlobalRoomStarted, 1);
        p.insert(kVillage17, 20);
        // Its presence, not its value, marks the set-up as done; the test of the first tick has to
        // remove it.
        p.insert(kTrain, 0);
        w.insert(kEvent, 0);
        // At speed 0 the scenery stands still, so tests of other things are not disturbed by it.
        w.insert(kTrainSpeed, 0);
        // Well above 0, where a hop starts, so that a few ticks pass without one.
        w.insert(kHopCar, 10);
        w.insert(kHeliTargetVolume, -50);
    }
    // Commits after the run, so walls and other new instances are found by each_instance and by
    // the next tick.
    void tick() {
        level_frame::logged([&] { run_train_ride_story(frames); });
        frames.commit_new_instances();
    }
    Sprite& actor(double id, int x) {
        Sprite& a = place(kDemoList, x, 300);
        set_value(a, kDemoId, id);
        // An arbitrary link that is not 0, so that a test can see whether the fight's start clears
        // it.
        set_value(a, kDemoUid, 77);
        return a;
    }
    void camera_at(int x) { camera(frames).set_x(x); }
    // Each wall of the arena: x, y, layer, width, height.
    std::vector<std::vector<int>> walls() {
        // Goes through the committed instances in list order, which lets a test compare the whole
        // arena in one expression and take the newest wall from the back.
        std::vector<std::vector<int>> out;
        each_instance(frames, kSolidBlockList, [&](Sprite& wall) {
            out.push_back({wall.get_x(), wall.get_y(), layer_index_of(wall), static_cast<int>(wall.get_scaled_width()),
                           static_cast<int>(wall.get_scaled_height())});
        });
        return out;
    }
    Store p = progress(frames);
    Store w = working(frames);
    level_frame::TestSoundBank bank;
};

// Walks one ride through its phases in order, each part relying on the actors, walls and camera
// bounds the earlier ones left behind.
TEST_F(TrainRideTest, ThePhasesFollowTheCameraAndTheFightsEvent) {
    Sprite& tolo1 = actor(1, 100);
    Sprite& tolo2 = actor(1, 200);
    Sprite& other = actor(2, 300);

    // One pixel short of the bound: the first phase begins at a camera x of 3392 exactly.
    camera_at(3391);
    tick();
    EXPECT_EQ(w.number(kEvent), 0) << "the run waits for the camera";

    camera_at(3392);
    tick();
    EXPECT_EQ(w.number(kEvent), 1);
    // Both actors with id 1 are treated alike: put at 2688 wherever they stood, and sent running
    // to 2800.
    for (Sprite* t : {&tolo1, &tolo2}) {
        EXPECT_EQ(string(*t, kDemoStrAnimation), "Run");
        EXPECT_EQ(t->get_x(), 2688);
        EXPECT_EQ(value(*t, kDemoMoveX), 2800);
        EXPECT_EQ(value(*t, kDemoSpeedX), 450);
    }
    EXPECT_EQ(walls(), (std::vector<std::vector<int>>{{2720, 16, kLayerCollisions, 64, 320},
                                                      {4256, 16, kLayerCollisions, 64, 320}}))
        << "the arena walled in on both sides";
    EXPECT_NE(string(other, kDemoStrAnimation), "Run");
    // The camera may now move only between 3392 and 3648, a stretch of 256 pixels.
    EXPECT_EQ(value(camera(frames), kScrollLeft), 3392);
    EXPECT_EQ(value(camera(frames), kScrollRight), 3648);
    EXPECT_EQ(value(camera(frames), kScrollSkipRoom), 1);

    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kHelicopterBossFight)) << "the fight waits for Tolo to stop";
    // Both actors report that they have stopped, and the next tick may then move the event on to 2
    // and raise the fight's flag.
    set_value(tolo1, kDemoStopped, 1);
    set_value(tolo2, kDemoStopped, 1);
    set_flag(frames, LevelFlag::kHelicopterBossFight, false);
    tick();
    EXPECT_EQ(w.number(kEvent), 2);
    EXPECT_TRUE(flag(frames, LevelFlag::kHelicopterBossFight));
    EXPECT_EQ(value(tolo1, kDemoUid), 0) << "every Tolo actor is unlinked";
    EXPECT_EQ(value(tolo2, kDemoUid), 0);
    // The actor with id 2 keeps its 77, so the unlinking goes by id.
    EXPECT_EQ(value(other, kDemoUid), 77);

    // The fight moves "event" to 3: a camera left of the arena is held back,
    // and the second part starts only at x 4800.
    w.set(kEvent, 3);
    set_flag(frames, LevelFlag::kHelicopterBossFight, false);
    // Left of the arena's bound, so the tick has to force the camera back to 3392.
    camera_at(3000);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollLeft), 3392);
    EXPECT_EQ(value(camera(frames), kScrollForceX), 3392);
    // Again one pixel short, with the flag lowered beforehand, so that only the step at 4800 can
    // raise it.
    camera_at(4799);
    tick();
    EXPECT_EQ(w.number(kEvent), 3);
    EXPECT_FALSE(flag(frames, LevelFlag::kHelicopterBossFight));
    // Placed before the second part begins, so the change of position can only come from that
    // tick.
    Sprite& part = place(kPartList);
    camera_at(4800);
    tick();
    EXPECT_EQ(w.number(kEvent), 4);
    // The first two walls are still there; the second part adds one of its own.
    EXPECT_EQ(walls().size(), 3u);
    EXPECT_EQ(walls().back(), (std::vector<int>{7392, 16, kLayerCollisions, 64, 320})) << "the second part's wall";
    EXPECT_EQ(part.exact_x, 4320) << "the helicopter's part put above the second part";
    EXPECT_EQ(part.exact_y, -360);
    EXPECT_TRUE(flag(frames, LevelFlag::kHelicopterBossFight));
    EXPECT_EQ(w.number(kHeliTargetVolume), -6);
    EXPECT_EQ(w.number(kHeliMode), 12);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrSongRequest), "machines,6,1");
    EXPECT_EQ(value(reference_object(frames), kReferenceSceneValue29), -1);
    EXPECT_EQ(value(camera(frames), kScrollRight), 6752);

    // The event at 5 widens the right bound by 800, from 6752 to 7552, without any move of the
    // camera.
    w.set(kEvent, 5);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollRight), 7552);
}

// An offset over its period loses it a single time: 1100 becomes 1100 - 512 = 588, still over 512,
// where a remainder would give 76. An offset equal to its period is left alone, as the pairs 512,
// 256 and 64 show.
TEST_F(TrainRideTest, SceneryOffsetsLoseTheirPeriodOncePerTick) {
    frame_delta = 0;  // nothing added: only the wrap shows
    // The wrap is skipped while the train stands, so the speed must not be 0 even though the zero
    // frame_delta moves nothing.
    w.set(kTrainSpeed, 200);
    struct Case {
        StoreKey key;
        double before;
        double after;
    };
    // The periods are 512 for kDunes1, 256 for kDunes2 and kGround, and 64 for kBush; 257 - 256 =
    // 1 is the smallest step past a bound.
    const Case cases[] = {{kDunes1, 1100, 588}, {kDunes1, 512, 512}, {kDunes2, 600, 344}, {kDunes2, 256, 256},
                          {kBush, 200, 136},    {kBush, 64, 64},     {kGround, 257, 1}};
    for (const Case& c : cases) {
        // Removing first lets the same two lines serve a key that is not there yet and one left
        // over from the case before.
        w.remove(c.key);
        w.insert(c.key, c.before);
        tick();
        EXPECT_EQ(w.number(c.key), c.after) << c.key.text << " from " << c.before;
    }

    w.set(kTrainSpeed, 0);
    w.set(kDunes1, 1100);
    tick();
    EXPECT_EQ(w.number(kDunes1), 1100) << "a stopped train scrolls nothing";

    // Each row of backdrops shows its key's whole part across, at its own
    // height (on the 100-pixel image, which reduces -128 to -28).
    using pattern_images::hundred_pixel_image;
    pattern_images::give_own_images({hundred_pixel_image(kObject84List), hundred_pixel_image(kObject83List),
                                           hundred_pixel_image(kObject18List), hundred_pixel_image(kForegroundList),
                                           hundred_pixel_image(kObject166List)});
    struct Row {
        int list;
        StoreKey key;
        double at;
        float x;
        float y;
    };
    // kGround moves two lists together, at heights 32 and 64. The 30.7 for kDunes1 shows that the
    // fraction is dropped and not rounded: the pattern stands at 30.
    const Row rows[] = {{kObject84List, kDunes1, 30.7, 30, -28},
                        {kObject83List, kDunes2, 40, 40, -64},
                        {kObject18List, kBush, 50, 50, 65},
                        {kForegroundList, kGround, 60, 60, 32},
                        {kObject166List, kGround, 60, 60, 64}};
    std::vector<PatternBackdrop*> placed;
    for (const Row& row : rows) {
        placed.push_back(&place<PatternBackdrop>(row.list));
        w.remove(row.key);
        w.insert(row.key, row.at);
    }
    // The check above left the train stopped, and in that state the tick would not move the
    // patterns.
    w.set(kTrainSpeed, 200);
    tick();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ((std::vector<float>{placed[i]->pattern_offset_x, placed[i]->pattern_offset_y}),
                  (std::vector<float>{rows[i].x, rows[i].y}))
            << rows[i].list;
    }
}

// Sets two clouds one pixel apart around the bound. Reaching minus the width is enough to be
// recycled, while one pixel more to the right is not.
TEST_F(TrainRideTest, ACloudAtExactlyMinusItsWidthIsRecycled) {
    Sprite& at_bound = place(kEffectsList);
    Sprite& inside = place(kEffectsList);
    const double width = at_bound.get_image_width();
    for (Sprite* c : {&at_bound, &inside}) {
        set_value(*c, kEffectsType, -32);
        // With a speed of 0 the tick cannot carry either cloud over the bound, so what is compared
        // is the position set here.
        set_value(*c, kEffectsVariable3, 0);  // no drift
    }
    set_value(at_bound, kEffectsVariable, -width);
    set_value(inside, kEffectsVariable, -width + 1);
    // Its new row r(240) and speed 1200 + r(800) from a seed at the tops of
    // both draws.
    random_seed = level_frame::seed_for({{240, 239}, {800, 799}});
    tick();
    // The recycled cloud goes past the right side of the play area by its own width, and gets a
    // new row of 239 and a new speed of 1200 + 799 = 1999.
    EXPECT_EQ(value(at_bound, kEffectsVariable), width + global(frames, kGlobalPlayWidth));
    EXPECT_EQ(value(at_bound, kEffectsVariable2), 239);
    EXPECT_EQ(value(at_bound, kEffectsVariable3), 1999);
    // The other cloud keeps its position and its zero speed, so nothing was drawn for it.
    EXPECT_EQ(value(inside, kEffectsVariable), -width + 1);
    EXPECT_EQ(value(inside, kEffectsVariable3), 0);
}

// The counter alone drives a hop: at 0 the car goes up 2 pixels, and at -9 it comes down again and
// a new wait is drawn.
TEST_F(TrainRideTest, AHopStartsAtZeroAndEndsAtMinusNine) {
    // Keeps the counter where each case puts it, so the bounds are met exactly.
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
        // The next wait 5 + r(16) from a seed at the top of the draw.
        random_seed = level_frame::seed_for({{16, 15}});
        tick();
        EXPECT_EQ(car.get_y(), c.y) << c.hop;
        // 5 + 15 = 20 from the top of the draw; in the other cases no new wait is expected, so the
        // counter is not looked at.
        if (c.wait_drawn) { EXPECT_EQ(w.number(kHopCar), 20); }
    }
}

// Without kBaseFxVolume the tick neither starts the sounds nor eases the rotor, although the
// target is already at -6.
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
    // kWaitSounds appears together with the sounds, which makes its absence after the first tick a
    // sign that none were started.
    EXPECT_TRUE(w.has(kWaitSounds));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(67), 47);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(66), 48);
    // Wheels and rotor each have a fixed channel, 47 and 48, and both are locked as the sounds
    // begin.
    EXPECT_TRUE(AudioManager::channels[47].locked);
    EXPECT_TRUE(AudioManager::channels[48].locked);
    // Only the direction is checked: the volume has begun to rise from -50 towards -6.
    EXPECT_GT(w.number(kHeliVolume), -50);
    // The wheels at 1.1 and -18 dB, the rotor at the game's pace.
    EXPECT_FLOAT_EQ(AudioManager::channels[47].frequency, 1.1f);
    EXPECT_NEAR(AudioManager::channels[47].volume_db, effect_volume_db(frames, -18), 1e-4);
    EXPECT_FLOAT_EQ(AudioManager::channels[48].frequency, 1.0f);
}

// kTrain is still present from the fixture, so this entry skips the set-up and goes to the end of
// the ride instead.
TEST_F(TrainRideTest, EnteringAfterTheSetUpResumesAtTheRideEnd) {
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(p.number(kVillage17), 31);
    EXPECT_EQ(camera(frames).get_x(), 9792);
    EXPECT_EQ(player_controller(frames).get_x(), 9200);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    const Sprite& player = player_controller(frames);
    EXPECT_EQ(player.get_y(), 300);
    // The player's position is held twice, in the object and in its kMotherX and kMotherY values,
    // and the two have to agree after the jump.
    EXPECT_EQ(value(player, kMotherX), 9200);
    EXPECT_EQ(value(player, kMotherY), 300);
    EXPECT_EQ(value(player, kMotherCutscene), 1);
    EXPECT_EQ(value(player, kMotherStop), 1) << "frozen";
    const Sprite& reference = reference_object(frames);
    EXPECT_EQ(value(reference, kReferenceRoomScene), 2);
    EXPECT_EQ(value(reference, kReferenceCameraHeld), 1);
    // Exactly one cover is made, at the reference and 1280 by 720 in size.
    const std::vector<Sprite*> covers = effects_of(kViewCoverEffect);
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0]->get_x(), reference.get_x()) << "over the view";
    EXPECT_EQ(covers[0]->get_y(), reference.get_y());
    EXPECT_EQ(layer_index_of(*covers[0]), kLayerHud);
    EXPECT_EQ(covers[0]->get_frame(), 23);
    EXPECT_EQ(covers[0]->get_width(), 1280);
    EXPECT_EQ(covers[0]->get_height(), 720);
    EXPECT_EQ(value(*covers[0], kEffectsOpacity), 200);
    EXPECT_EQ(value(*covers[0], kEffectsSubOpacity), 120);
    EXPECT_EQ(p.number(kDesert25Marker), 1);
    EXPECT_FALSE(w.has(kNoPlatforms)) << "the ride's body does not run past its end";
}

// Past the start of the second part a line is kept within 48 pixels of either side. On the right
// its width counts too: at 200 wide it may start no further than the play width - 200 - 48.
TEST_F(TrainRideTest, DialogueLinesStayInsideTheView) {
    Sprite& speaker = actor(1, 5000);
    Sprite& line = place(kTextList);
    set_value(line, kTextSpeaker, 1);
    // The line needs an id, as one without is not placed at all.
    set_value(line, kTextId, 1);
    set_value(line, kTextWidest, 200);
    const double ref_x = reference_object(frames).get_x();
    w.set(kEvent, 4);
    // Close to the view's left edge first, then far beyond its right one, to meet both limits.
    speaker.set_x(static_cast<int>(ref_x) + 100);
    tick();
    EXPECT_EQ(value(line, kTextViewX), 48) << "held at the left margin";
    speaker.set_x(static_cast<int>(ref_x) + 5000);
    tick();
    EXPECT_EQ(value(line, kTextViewX), global(frames, kGlobalPlayWidth) - 200 - 48);
    EXPECT_EQ(value(line, kTextViewY), speaker.get_y() - reference_object(frames).get_y() + 132);
}

// The ride's first tick: a checkpoint of the state before it, the working
// store started afresh, the scenery, the two clouds, Tolo lying on the
// train with his stars, his fighter body far ahead, and the passengers of
// the earlier scenes (ids from 10) retired.
TEST_F(TrainRideTest, TheFirstTickSavesAndSetsTheRideUp) {
    // The root writes a checkpoint in this tick, so the test runs in a folder of its own with a
    // data directory ready.
    scratch::InFreshFolder folder("TrainRideTest.TheFirstTickSavesAndSetsTheRideUp");
    std::filesystem::create_directories("data");
    place(kObject84List, 0, 0, kLayerFar);
    frames.commit_new_instances();
    // The fixture marks the set-up as done; taking the key away is what makes this the first tick
    // and not a resume.
    p.remove(kTrain);
    // A leftover that must not survive: if the store were kept, the ground's offset would go on
    // from 77.
    w.insert(kGround, 77);
    // The two passengers stand on either side of the bound: id 10 is told to go and id 9 stays.
    Sprite& passenger = actor(10, 100);
    Sprite& stays = actor(9, 100);
    Sprite& strip = place(kCloudStripList, 0, 0);
    set_global(frames, kGlobalRoomStarted, 0);
    // Each cloud starts r(its image's width + the play width) right of the
    // view's left edge, r(240) down, drifting at 1200 + r(800): the first
    // cloud's three from a seed at their tops (the placeholder image is 32
    // wide). One seed in tens of millions draws all three, beyond the reach
    // of a search in the test, so the seed is given and its draws checked.
    const int span = 32 + static_cast<int>(global(frames, kGlobalPlayWidth));
    // The order matters, as the cloud draws its start, its row and its speed one after the other
    // from the same seed.
    const int cloud_ranges[] = {span, 240, 800};
    level_frame::replayed_draws(26490697, cloud_ranges, {{span, span - 1}, {240, 239}, {800, 799}});
    // Calls the root and not tick(), which would commit the instances and leave made() nothing to
    // find.
    const std::string log = level_frame::logged([&] { run_train_ride_story(frames); });

    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(p.number(kTrain), 0);
    EXPECT_EQ(w.number(kNoPlatforms), 0);
    EXPECT_EQ(w.number(kHeliVolume), -50);
    EXPECT_EQ(w.number(kHeliTargetVolume), -50);
    EXPECT_EQ(w.number(kTrainSpeed), 200);
    EXPECT_EQ(w.number(kEvent), 0);
    // The hop's wait is already below its 10: the set-up and the ride's ordinary body run in the
    // same tick.
    EXPECT_EQ(w.number(kHopCar), 10 - 60 * level_frame::kTick);
    EXPECT_EQ(w.number(kGround), 200 * level_frame::kTick * 3.5) << "the store was cleared before the set-up";
    EXPECT_EQ(value(player_controller(frames), kMotherDirection), -1);
    EXPECT_TRUE(is_destroyed(strip));
    EXPECT_EQ(value(passenger, kDemoDestroy), 1);
    EXPECT_EQ(value(stays, kDemoDestroy), 0);

    // Two grounds are made in one tick, told apart by their lists: the near one from 592 to 720 on
    // the front layer, the far one from 384 to 640 at the back.
    const std::vector<PatternBackdrop*> near = made<PatternBackdrop>(kForegroundList);
    const std::vector<PatternBackdrop*> far = made<PatternBackdrop>(kObject166List);
    ASSERT_EQ(near.size(), 1u);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(near[0]->get_x(), 0);
    EXPECT_EQ(near[0]->get_y(), 592);
    EXPECT_EQ(near[0]->get_height(), 128);
    EXPECT_EQ(near[0]->get_width(), frames.frame_width);
    EXPECT_EQ(layer_index_of(*near[0]), kLayerFront);
    EXPECT_EQ(far[0]->get_x(), 0);
    EXPECT_EQ(far[0]->get_y(), 384);
    EXPECT_EQ(far[0]->get_width(), frames.frame_width);
    for (const PatternBackdrop* ground : {near[0], far[0]}) {
        EXPECT_EQ(ground->pattern_scale_x, 2);
        EXPECT_EQ(ground->pattern_scale_y, 2);
    }
    EXPECT_EQ(far[0]->get_height(), 256);
    EXPECT_EQ(layer_index_of(*far[0]), kLayerBack);

    const std::vector<Sprite*> anchors = made(kPartList);
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(value(*anchors[0], kPartKind), -10);
    EXPECT_EQ(anchors[0]->get_x(), 0);
    EXPECT_EQ(anchors[0]->get_y(), 0);
    EXPECT_EQ(layer_index_of(*anchors[0]), kLayerFar);
    EXPECT_FALSE(anchors[0]->is_visible());

    const std::vector<Sprite*> effects = made(kEffectsList);
    ASSERT_EQ(effects.size(), 3u) << "two clouds and the stars";
    for (const Sprite* cloud : {effects[0], effects[1]}) {
        EXPECT_EQ(value(*cloud, kEffectsType), -32);
        EXPECT_EQ(cloud->get_frame(), 47);
        EXPECT_EQ(cloud->blend_color.a, 153);
        EXPECT_EQ(layer_index_of(*cloud), kLayerFar);
        EXPECT_EQ(cloud->get_x(), 0) << "placed by its drift from the next tick";
        EXPECT_EQ(cloud->get_y(), 0);
        // The second cloud's draws are not fixed by the seed's check, so the speed is held only to
        // its range: 1200 + r(800) ends at 1999.
        EXPECT_GE(value(*cloud, kEffectsVariable3), 1200);
        EXPECT_LT(value(*cloud, kEffectsVariable3), 2000);
    }
    EXPECT_EQ(effects[0]->get_image_width(), 32);
    // The first cloud took the three checked draws, each at its top: the span less one, 239, and
    // 1200 + 799.
    EXPECT_EQ(value(*effects[0], kEffectsVariable), span - 1);
    EXPECT_EQ(value(*effects[0], kEffectsVariable2), 239);
    EXPECT_EQ(value(*effects[0], kEffectsVariable3), 1999);
    EXPECT_EQ(value(*effects[2], kEffectsType), kStarsEffect);
    EXPECT_TRUE(effects[2]->is_animation("Stars"));
    EXPECT_EQ(effects[2]->get_x(), 564);
    EXPECT_EQ(effects[2]->get_y(), 272);
    EXPECT_EQ(layer_index_of(*effects[2]), kLayerSprites);

    const std::vector<Sprite*> tolos = made(kNToloList);
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(tolos.size(), 1u);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ((std::vector<int>{actors[0]->get_x(), actors[0]->get_y(), layer_index_of(*actors[0]), tolos[0]->get_x(),
                                tolos[0]->get_y(), layer_index_of(*tolos[0])}),
              (std::vector<int>{576, 336, kLayerSprites, 576, 336, kLayerSprites}))
        << "Tolo's actor on his sprite";
    EXPECT_EQ(value(*actors[0], kDemoNextAnim), 0);
    EXPECT_EQ(value(*actors[0], kDemoId), 1);
    EXPECT_EQ(value(*actors[0], kDemoDirection), -1);
    // The actor is linked to the sprite by its fixed value; the start of the fight later cuts this
    // link by setting it to 0.
    EXPECT_EQ(value(*actors[0], kDemoUid), tolos[0]->get_fixed_value());
    EXPECT_EQ(string(*actors[0], kDemoStrAnimation), "Lie");
    EXPECT_EQ(value(*actors[0], kDemoWidth), 16);

    const std::vector<Sprite*> fighters = made(kNpcList);
    ASSERT_EQ(fighters.size(), 1u);
    const Sprite& fighter = *fighters[0];
    // He waits far to the right of the sprite at 576 until the fight's start brings him to it.
    EXPECT_EQ(fighter.get_x(), 4410);
    EXPECT_EQ(fighter.get_y(), 280);
    EXPECT_EQ(layer_index_of(fighter), kLayerCollisions);
    EXPECT_EQ(value(fighter, kNpcType), kToloNpc);
    EXPECT_EQ(value(fighter, kNpcHealth), 500);
    EXPECT_EQ(value(fighter, kNpcMaxHealth), 500);
    EXPECT_EQ(value(fighter, kNpcMaxSpeed), 410);
    EXPECT_EQ(value(fighter, kNpcSpeed), 410);
    EXPECT_EQ(value(fighter, kNpcWidth), 32);
    EXPECT_EQ(value(fighter, kNpcHeight), 96);
    EXPECT_EQ(value(fighter, kNpcMoving), 1);
    EXPECT_EQ(value(fighter, kNpcEnabled), 1);
    EXPECT_EQ(value(fighter, kNpcMaxFall), 1500);
    EXPECT_EQ(string(fighter, kNpcStrWeaknesses), "1,1,1,1,1,1,0");
}

// When the fight starts, Tolo's fighters take his sprites' places in turn
// and keep their x; line 442 is said.
TEST_F(TrainRideTest, TheFightPutsTolosFightersOnHisSpritesInTurn) {
    Sprite& tolo = actor(1, 100);
    // With the event at 1 and the only Tolo actor stopped, the very next run starts the fight.
    set_value(tolo, kDemoStopped, 1);
    w.set(kEvent, 1);
    place(kNToloList, 100, 200);
    place(kNToloList, 300, 400);
    std::vector<Sprite*> fighters;
    // Three fighters to two sprites, so the turn has to come round: the third is put where the
    // first one is.
    for (int i = 0; i < 3; ++i) {
        fighters.push_back(&place(kNpcList, 9000, 9000));
        set_value(*fighters.back(), kNpcType, kToloNpc);
    }
    // It has no Tolo type, so it must stay at 9000 and take no turn.
    Sprite& other = place(kNpcList, 9000, 9000);
    level_frame::logged([&] { run_train_ride_story(frames); });
    const std::vector<Sprite*> lines = made(kTextList);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(value(*lines[0], kTextLineId), 442);
    EXPECT_EQ(layer_index_of(*lines[0]), kLayerHud);
    EXPECT_EQ(lines[0]->get_x(), 0);
    EXPECT_EQ(lines[0]->get_y(), 0);
    const int spots[][2] = {{100, 200}, {300, 400}, {100, 200}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fighters[i]->get_x(), spots[i][0]) << i;
        EXPECT_EQ(fighters[i]->get_y(), spots[i][1]) << i;
        // The x is kept in the fighter's own value as well, and has to match the new place.
        EXPECT_EQ(value(*fighters[i], kNpcX), spots[i][0]) << i;
    }
    EXPECT_EQ(other.get_x(), 9000);
}

// Before the second part the lines stand above their speakers, raised by
// 30 pixels a row; Elro's (speaker 3) stand at his side.
TEST_F(TrainRideTest, BeforeTheSecondPartLinesStandAboveTheirSpeakers) {
    // Short of 3392, so the event stays at 0 and the lines follow the rule for the time before the
    // second part.
    camera_at(0);
    Sprite& reference = reference_object(frames);
    reference.set_position(1000, 500);
    struct Case {
        double speaker;
        double want_x, want_y;
    };
    // The speaker is 600 right of the reference and 300 below it. For speaker 1, half the width
    // comes off: 600 - 100 = 500; and 300 - 2 * 30 - 110 = 130. For speaker 3, the line starts 72
    // to his right, at 672.
    for (const Case c : {Case{1, 500, 130}, Case{3, 672, 276}}) {
        SCOPED_TRACE(c.speaker);
        Sprite& speaker = actor(c.speaker, 1600);
        speaker.set_y(800);
        Sprite& line = place(kTextList);
        set_value(line, kTextSpeaker, c.speaker);
        set_value(line, kTextId, 1);
        set_value(line, kTextWidest, 200);
        set_value(line, kTextLines, 2);
        // The same speaker and width but no id, to show that such a line keeps the position it
        // had.
        Sprite& unshown = place(kTextList);
        set_value(unshown, kTextSpeaker, c.speaker);
        set_value(unshown, kTextWidest, 200);
        const double unshown_x = value(unshown, kTextViewX);
        tick();
        EXPECT_EQ(value(line, kTextViewX), c.want_x);
        EXPECT_EQ(value(line, kTextViewY), c.want_y);
        EXPECT_EQ(value(unshown, kTextViewX), unshown_x) << "a line with no id is left";
        for (Sprite* s : {&speaker, &line, &unshown}) s->destroy();
        // Empties the queue, so the next case's tick meets only its own speaker and lines.
        frames.process_destroy_queue();
    }
}

}  // namespace train_ride_test
