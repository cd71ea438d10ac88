/*
 * Runs the house's room events through run_story_house and checks their sounds, scene starts,
 * stage changes and particles. The fixture sets the area to "house" and a test picks the room by
 * its string; tick() then runs one pass with the room already started, while entry_tick() runs one
 * as the first of a stay. Results are read back from the progress and working stores, the channels
 * of the test sound bank and the instances made. tick() raises loop_count but not frame_time, so a
 * test that needs time to pass moves it itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/frame_indexes.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object91.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/random.h"
#include "tests/support/level_frame.h"

namespace small_house_rooms_test {

using level_frame::placeholder_animation;
using level_frame::TestSoundBank;

// The rooms run through the house root, as the game runs them.
class SmallHouseRoomsTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    SmallHouseRoomsTest() {
        // The frame counts matter: particles are put on frames 119 to 124 of "Default2", so it
        // needs 125, and the hold test forces "Look Down" as far as frame 6.
        enter_level({{kEffectsList, {placeholder_animation("Default", 1, 0, -1), placeholder_animation("Default2", 125, 0, -1)}},
                     {kRobinList, {placeholder_animation("Look Down", 8, 0, 1), placeholder_animation("Arms Crossed", 2, 0, 1)}},
                     {kObject91List, {placeholder_animation("Stand", 1, 0, -1), placeholder_animation("Ivory Color", 1, 0, -1)}}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPause, 0);
        set_global(frames, kGlobalBuildSwitch, 0);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        settings(frames).insert(kSetting3, 9);  // effects at full level: no attenuation
        w.insert(kBaseFxVolume, 9);
        bank.add_sound(29);
        bank.add_sound(33);
    }
    void in_room(const char* room) { set_string(level_controller(frames), kLevelControllerStrRoom, room); }
    void tick() {
        ++frames.loop_count;
        level_frame::logged([&] { run_story_house(frames); });
    }
    // A started flag of 0 marks the room's first tick. It goes back to 1 afterwards, so that a
    // following tick() is not taken for another entry.
    void entry_tick() {
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        set_global(frames, kGlobalRoomStarted, 1);
    }
    static bool playing(int sound, int channel) { return TestSoundBank::channel_of(sound) == channel; }
    static double volume(int channel) { return AudioManager::channels[channel].volume_db; }

    TestSoundBank bank;
    // Both handles are made before the constructor's body runs, and so before enter_level(); the
    // body already writes through w.
    Store p = progress(frames);
    Store w = working(frames);
};

TEST_F(SmallHouseRoomsTest, TheBuildSwitchDecidesRoom7sFirstTick) {
    struct Case {
        double build;
        bool leaves;
        bool scene;
    };
    in_room("7+");
    // Switch 1 leaves for the start frame, 0 begins the scene and 2 does neither.
    for (const Case& c : {Case{1, true, false}, Case{0, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.build);
        frames.next_frame = -1;
        frames.working().clear();
        // clear() also took out the volume that the constructor had put in.
        w.insert(kBaseFxVolume, 9);
        set_global(frames, kGlobalLoadMode, 0);
        set_global(frames, kGlobalClearedAtRoomStart, 5);
        set_global(frames, kGlobalBuildSwitch, c.build);
        // With the room already started, none of the three switch values may do anything, so the
        // effects checked further down come from the entry tick alone.
        tick();
        EXPECT_EQ(frames.next_frame, -1) << "only on the room's first tick";
        EXPECT_FALSE(w.has(kShakeSound));

        entry_tick();
        EXPECT_EQ(frames.next_frame, c.leaves ? kFrameIndexStart : -1);
        EXPECT_EQ(global(frames, kGlobalLoadMode), c.leaves ? 1 : 0);
        EXPECT_EQ(global(frames, kGlobalClearedAtRoomStart), c.leaves ? 0 : 5);
        EXPECT_EQ(w.has(kShakeSound), c.scene);
        EXPECT_EQ(w.has(kCutsceneNo), c.scene);
        if (c.scene) {
            EXPECT_EQ(w.number(kShakeSound), -45);
        }
    }
}

// The loop starts on the first tick of each uninterrupted stay of the
// clock in 650 to 659 with the effects heard.
TEST_F(SmallHouseRoomsTest, TheRumbleStartsOncePerStayInItsRange) {
    struct Step {
        double clock;
        double fx;
        bool starts;
    };
    // Leaving the range ends a stay, so 652 after 660 starts the loop again. A muted tick ends it
    // too: after 653 at volume 0, the loop starts once more at 654.
    const Step steps[] = {{649.9, 9, false}, {650, 9, true},  {655, 9, false}, {659.9, 9, false}, {660, 9, false},
                          {652, 9, true},    {653, 0, false}, {654, 9, true},  {1299, 9, false}};
    in_room("7+");
    w.insert(kShakeSound, -30);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clock);
        // Emptied before each tick, so sound 33 on channel 1 means that this tick started it and
        // not an earlier step.
        TestSoundBank::reset_channels();
        // The insert makes sure the key exists; the set then gives it this step's clock.
        w.insert(kCutscene, 0);
        w.set(kCutscene, s.clock);
        w.set(kBaseFxVolume, s.fx);
        tick();
        EXPECT_EQ(playing(33, 1), s.starts);
        if (s.starts) {
            EXPECT_EQ(volume(1), w.number(kShakeSound)) << "the loop starts at the rumble's level";
        }
    }
}

TEST_F(SmallHouseRoomsTest, TheShakeRisesTwentyDbASecondUpToMinusFiveWithItsPulses) {
    in_room("7+");
    w.insert(kCutscene, 700);
    w.insert(kShakeSound, -45);
    tick();
    // 20 dB a second over 60 ticks is a third of a dB per tick, so -45 becomes about -44.67.
    EXPECT_DOUBLE_EQ(w.number(kShakeSound), -45 + 20.0 / 60);
    ASSERT_TRUE(playing(29, 0)) << "a pulse on the first tick in the range";
    EXPECT_EQ(volume(0), w.number(kShakeSound));
    EXPECT_DOUBLE_EQ(AudioManager::channels[0].frequency, 0.2);
    EXPECT_EQ(TestSoundBank::pan_of(29), 0) << "asked for at x 0, unpanned";
    // The loop's channel gets twice the level plus 10, here about -79.33. It climbs twice as fast
    // as the pulses and arrives at 0 when the level is held at -5.
    EXPECT_EQ(volume(1), w.number(kShakeSound) * 2 + 10);

    TestSoundBank::reset_channels();
    tick();
    EXPECT_FALSE(playing(29, 0)) << "the next pulse waits 0.15 s";
    // The wait is measured on frame_time, which tick() leaves alone, so without this line the next
    // pulse would not come.
    frames.frame_time += 0.15;
    tick();
    EXPECT_TRUE(playing(29, 0));

    // -5.2 plus a third is about -4.87, which truncates to -4. That is above -5, so the level is
    // put back to -5.
    w.set(kShakeSound, -5.2);
    tick();
    EXPECT_EQ(w.number(kShakeSound), -5) << "held at -5 once it passes";
    w.set(kShakeSound, -5.9);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kShakeSound), -5.9 + 20.0 / 60) << "-5.57 truncates to -5: not above";

    // One clock on each side of the range, to pin both of its ends; the level must stay exactly
    // where it was put.
    for (double clock : {649.0, 1300.0}) {
        w.set(kCutscene, clock);
        w.set(kShakeSound, -20);
        tick();
        EXPECT_EQ(w.number(kShakeSound), -20) << "outside 650 to 1299 at " << clock;
    }
    w.set(kCutscene, 650);
    w.set(kShakeSound, -20);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kShakeSound), -20 + 20.0 / 60) << "rising from 650 on";
}

TEST_F(SmallHouseRoomsTest, TheScenesDialogueTurnsThePlayerAndHoldsTheLookDown) {
    in_room("7+");
    Sprite& robin = player_sprite(frames);
    Sprite& player = player_controller(frames);
    set_global(frames, kGlobalDialogueEvent, 1158);
    tick();
    EXPECT_EQ(value(player, kMotherDirection), -1);
    set_global(frames, kGlobalDialogueEvent, 1159);
    tick();
    EXPECT_EQ(value(player, kMotherDirection), 1);
    EXPECT_TRUE(robin.is_animation("Arms Crossed"));
    // Moved off the first frame, so that frame 1 after the next event shows a real restart and not
    // a frame carried over.
    robin.force_frame(2);
    set_global(frames, kGlobalDialogueEvent, 1163);
    tick();
    EXPECT_TRUE(robin.is_animation("Look Down"));
    EXPECT_EQ(robin.get_frame(), 1) << "restarted";

    set_global(frames, kGlobalDialogueEvent, 0);
    // With no dialogue event set, a frame beyond 3 is pulled back to 3 in the same tick, and 3
    // itself stays. This is what keeps the animation held.
    for (int frame : {3, 4, 6}) {
        robin.force_frame(frame);
        tick();
        EXPECT_EQ(robin.get_frame(), 3) << "from frame " << frame;
    }
}

TEST_F(SmallHouseRoomsTest, MinasambasSceneStartsOnlyFromStagesAboveZeroToFour) {
    struct Case {
        double stage;
        bool starts;
    };
    in_room("8+");
    // The range leaves out 0 and takes in 4: stages 0.5 and 4 start the scene, 0 and 4.5 do not.
    // Starting it moves the stage to 5, which is outside the range, so the next tick cannot start
    // it again.
    for (const Case& c : {Case{0, false}, Case{0.5, true}, Case{4, true}, Case{4.5, false}, Case{5, false}}) {
        SCOPED_TRACE(c.stage);
        // Left in place, the key from a row that started the scene would make the following rows
        // look started too.
        w.remove(kCutsceneNo);
        p.remove(kBlackTower2);
        p.insert(kBlackTower2, c.stage);
        tick();
        EXPECT_EQ(w.has(kCutsceneNo), c.starts);
        EXPECT_EQ(p.number(kBlackTower2), c.starts ? 5 : c.stage);
    }
    Sprite& controller = level_controller(frames);
    // -1 differs from the 0 expected below, so that 0 must have been written by this tick.
    set_value(controller, kLevelControllerLoadRequest, -1);
    w.insert(kHelloReaders, 0);
    tick();
    EXPECT_FALSE(w.has(kHelloReaders));
    EXPECT_EQ(string(controller, kLevelControllerStrTransition), "99,mountain,1+,1,1");
    EXPECT_EQ(value(controller, kLevelControllerLoadRequest), 0);
}

TEST_F(SmallHouseRoomsTest, TheTicketPathPlaysOnceOnARoomEntry) {
    in_room("10+");
    Sprite& reference = reference_object(frames);
    p.insert_text(kParty, "2,4");
    w.insert(kStopOrangeClouds, 1);
    tick();
    EXPECT_FALSE(p.has(kTicketPathEastconFlag)) << "not on a later tick";

    entry_tick();
    EXPECT_EQ(p.number(kTicketPathEastconFlag), 1);
    EXPECT_TRUE(w.has(kCutsceneNo));
    EXPECT_EQ(p.text(kParty), "3");
    EXPECT_EQ(value(reference, kReferenceHealth), 100);
    EXPECT_FALSE(w.has(kStopOrangeClouds));

    // If the scene played a second time it would fill the health to 100 again; 40 staying as it is
    // shows that the flag stopped it.
    set_value(reference, kReferenceHealth, 40);
    w.remove(kCutsceneNo);
    entry_tick();
    EXPECT_EQ(value(reference, kReferenceHealth), 40) << "once per game state";
    EXPECT_FALSE(w.has(kCutsceneNo));

    // Taking out the flag lets the scene play once more, this time with no party key for it to
    // change.
    p.remove(kTicketPathEastconFlag);
    p.remove(kParty);
    entry_tick();
    EXPECT_FALSE(p.has(kParty)) << "the party is only changed when present";
}

TEST_F(SmallHouseRoomsTest, IvoryParticlesRiseFromTheFirstSelectedObjectOnly) {
    in_room("12+");
    Sprite& plain = place(kObject91List, 40, 200);
    Sprite& first = place(kObject91List, 300, 400);
    Sprite& second = place(kObject91List, 900, 600);
    frames.commit_new_instances();
    plain.set_animation("Stand");
    // plain shows another animation and is passed over. second is selected as well but comes after
    // first, so the particles must all sit at first's place.
    first.set_animation("Ivory Color");
    second.set_animation("Ivory Color");

    struct Step {
        double time;
        std::size_t particles;
    };
    // Both clocks fire at once, then the 0.111 s one alone, then both.
    const double start = frames.frame_time;
    // 0.115 s is long enough for the 0.111 s clock but not for the other one. 0.23 s is a further
    // 0.115 s on, and by then both are due again.
    for (const Step& s : {Step{0, 2}, Step{0.05, 0}, Step{0.115, 1}, Step{0.23, 2}}) {
        SCOPED_TRACE(s.time);
        frames.frame_time = start + s.time;
        tick();
        const std::vector<Sprite*> particles = made(kEffectsList);
        ASSERT_EQ(particles.size(), s.particles);
        for (Sprite* e : particles) {
            EXPECT_GE(e->get_x(), first.get_x() + 8);
            EXPECT_LT(e->get_x(), first.get_x() + 8 + 16) << "within the 32-pixel object, 8 in from each side";
            EXPECT_EQ(e->get_y(), first.get_box_edge(3) + 10);
            EXPECT_TRUE(e->is_animation("Default2"));
            // r(6) gives 0 to 5, so the frame is 119 to 124, and 124 is the last of the 125 frames
            // given to "Default2".
            EXPECT_GE(e->get_frame(), 119);
            EXPECT_LE(e->get_frame(), 124);
            EXPECT_GE(value(*e, kEffectsMoveSpeed), 500);
            EXPECT_LT(value(*e, kEffectsMoveSpeed), 1300);
            EXPECT_EQ(value(*e, kEffectsMoveDir), -90);
            EXPECT_EQ(value(*e, kEffectsDeath), 80);
            EXPECT_EQ(e->layer, first.layer) << "just in front of the object";
            EXPECT_GT(e->get_index_in_layer(), first.get_index_in_layer());
        }
        // After the commit, made() no longer returns these particles, so the next step counts only
        // its own.
        frames.commit_new_instances();
    }

    // A particle r(16) in from 8 inside the object's left, on frame
    // 119 + r(6), rising at 500 + r(800): from a seed at the tops of the
    // three draws.
    frames.frame_time = start + 1;
    // Set directly before the tick, because the three draws must be the first ones made from this
    // seed and in this order: place, frame, speed. They give 308 + 15 = 323, 119 + 5 = 124 and 500
    // + 799 = 1299. Another draw ahead of them would shift all three.
    random_seed = level_frame::seed_for({{16, 15}, {6, 5}, {800, 799}});
    tick();
    const std::vector<Sprite*> particles = made(kEffectsList);
    ASSERT_FALSE(particles.empty());
    EXPECT_EQ((std::vector<double>{static_cast<double>(particles[0]->get_x()),
                                   static_cast<double>(particles[0]->get_frame()),
                                   value(*particles[0], kEffectsMoveSpeed)}),
              (std::vector<double>{300 + 8 + 15, 124, 1299}));
}

}  // namespace small_house_rooms_test
