/*
 * Drives the wood area's root one tick at a time and checks a timed pass of machine pieces: when
 * it starts, how its steps are paced, what it makes and how the pieces leave. Whether a pass is
 * due is read from a key in the store p, while its clock and step counter sit in w only as long as
 * it runs. Tests set these stores and the player's place, step the area, then read keys, sprites,
 * camera values and sounds. The room has to be entered before a marker can appear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace wood_carver_pass_test {

using story_middle_fixture::animation;

// The passes through the area's root, which clears global 43 for them.
class CarverPassTest : public story_middle_fixture::StoryFixture {
protected:
    // "Carver" gets three frames because the pass shows frames 1, 2 and 3.
    CarverPassTest() : StoryFixture("wood", run_story_wood, {{kPartList, {animation("Default", 1), animation("Carver", 3)}}}) {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        // The two widths decide where pieces appear: 1280 * 3 + 256 = 4096. Changing either one
        // moves the x the step test expects.
        set_global(frames, kGlobalPlayWidth, 1280);
        set_value(level_controller(frames), kLevelControllerWidth, 3);
        w.insert(kBaseFxVolume, 1);
        sounds.add_sound(44);
        sounds.add_sound(27);
        in_room("10+");
        // 1500 lies left of the start line at 2016, so a pass that is due begins on the first
        // step.
        player().set_position(1500, 500);
    }
    Sprite& player() { return player_controller(frames); }
    std::vector<Sprite*> live(bool carvers) {
        std::vector<Sprite*> out;
        // Pieces and markers share this list and differ only by animation, so live(false) gives
        // the markers. Destroyed instances can still be in the list and are passed over.
        each_instance(frames, kPartList, [&](Sprite& s) {
            if (!is_destroyed(s) && s.is_animation("Carver") == carvers) out.push_back(&s);
        });
        return out;
    }
    Sprite& carver_at(double x) {
        Sprite& piece = place(kPartList, 0, 440, kLayerFar);
        piece.set_animation("Carver");
        // The x is given here and not to place(), so a test can start a piece at a fraction such
        // as 31.6.
        piece.set_x(x);
        return piece;
    }
    level_frame::TestSoundBank sounds;
};

// Started left of x 2016: the first step at once, then one whenever the
// clock, 8 back after each step, is up to 0 again; steps 1 to 12 make 13
// pieces, step 15 ends the pass.
TEST_F(CarverPassTest, StepsEveryEightTicksFromTheStartAndEndsAtStep15) {
    p.insert(kForestBipedro, 0);
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    set_global(frames, kGlobalPanDivisor, 1);
    step();
    // The key goes up on the start tick, not at the end, so a pass that is cut short still counts
    // as seen.
    EXPECT_EQ(p.number(kForestBipedro), 10);
    EXPECT_EQ(w.number(kCarverStep), 1);
    for (int sound : {44, 27}) {
        const int channel = level_frame::TestSoundBank::channel_of(sound);
        ASSERT_GE(channel, 0) << sound;
        EXPECT_FLOAT_EQ(AudioManager::channels[channel].frequency, 0.4f);
    }
    // The engine and the rumble, at the volumes asked for, both unpanned.
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{44, 0.4, -8}, {27, 0.4, -6}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "asked for at x 0";
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 10);

    // Step 1 makes two mirrored pieces at the same spot, told apart by their frames, 3 and then 1.
    const std::vector<Sprite*> head = live(true);
    ASSERT_EQ(head.size(), 2u);
    const int frames_shown[] = {3, 1};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(head[i]->get_x(), 1280 * 3 + 256);
        EXPECT_EQ(head[i]->get_y(), 440);
        EXPECT_EQ(layer_index_of(*head[i]), kLayerFar);
        EXPECT_EQ(head[i]->get_frame(), frames_shown[i]);
        EXPECT_LT(head[i]->get_scaled_width(), 0) << "mirrored";
        EXPECT_EQ(head[i]->blend_color.r, 183);
        EXPECT_EQ(head[i]->blend_color.b, 255);
    }

    int pieces = 2;
    int ticks = 1;
    std::vector<int> step_ticks = {1};
    // The limit of 200 makes a pass that never ends fail the checks below instead of hanging the
    // test.
    while (working(frames).has(kCarverClock) && ticks < 200) {
        const double before = w.number(kCarverStep);
        ++ticks;
        for (Sprite* made_now : step_made(kPartList)) {
            ++pieces;
            // Steps 2 to 12 add the unmirrored middle pieces with frame 2, which gives 2 + 11 = 13
            // in all.
            if (w.number(kCarverStep) > 1) {
                EXPECT_EQ(made_now->get_frame(), 2);
                EXPECT_GT(made_now->get_scaled_width(), 0);
            }
        }
        // The last step removes the counter, so its absence is recorded as a step too. It is
        // tested first, before the number is compared.
        if (!w.has(kCarverStep) || w.number(kCarverStep) != before) step_ticks.push_back(ticks);
    }
    EXPECT_EQ(pieces, 13);
    ASSERT_EQ(step_ticks.size(), 15u);
    // The start tick leaves the clock at -7, so step 2 comes 7 ticks later.
    for (int k = 1; k < 15; ++k) EXPECT_EQ(step_ticks[k], 8 * k) << "step " << k + 1;
    EXPECT_FALSE(w.has(kCarverStep));
    // Walking on left starts nothing more: the pass is seen.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(step_made(kPartList).empty());
    }
    EXPECT_FALSE(w.has(kCarverClock));
}

// The pass of room 19 wants "forest_bipedro" below 20; rooms 11 to 18 have
// none, and without the key neither room has anything, not even a marker.
TEST_F(CarverPassTest, RunsOncePerRoomAndOnlyWhileTheKeyIsDue) {
    struct Case {
        const char* room;
        double bipedro;  // -1: absent
        bool marker;
        double after;
    };
    // Room 10 is due below 10 and raises the key to 10; room 19 is due below 20 and raises it to
    // 20. The values 9, 10 and 20 sit on those limits.
    const Case cases[] = {{"10+", 9, true, 10},  {"10+", 10, false, 10}, {"19+", 10, true, 20},
                          {"19+", 20, false, 20}, {"15+", 0, false, 0},  {"10+", -1, false, -1},
                          {"19+", -1, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.bipedro));
        // The cases share one store, so the last value must go first; the absent cases rely on it
        // being gone.
        p.remove(kForestBipedro);
        if (c.bipedro >= 0) p.insert(kForestBipedro, c.bipedro);
        entering(c.room);
        player().set_position(1500, 500);
        step();
        const std::vector<Sprite*> markers = live(false);
        ASSERT_EQ(markers.size(), c.marker ? 1u : 0u);
        if (c.marker) {
            EXPECT_EQ(markers[0]->get_x(), 400);
            EXPECT_EQ(markers[0]->get_y(), 1440);
            EXPECT_EQ(layer_index_of(*markers[0]), kLayerFar);
            // A marker left standing would be counted again in the next case.
            markers[0]->destroy();
            frames.process_destroy_queue();
        }
        EXPECT_EQ(p.has(kForestBipedro) ? p.number(kForestBipedro) : -1, c.after);
        // A started pass raises the key, so a clock must exist exactly where the key changed.
        EXPECT_EQ(w.has(kCarverClock), c.after != c.bipedro);
        // The pass just started is cleared by hand, or the next entry would find it still running.
        w.remove(kCarverClock);
        w.remove(kCarverStep);
    }
}

TEST_F(CarverPassTest, ReenteringDuringAPassCancelsItWithoutASecondMarker) {
    p.insert(kForestBipedro, 0);
    // 3000 is right of the start line: entering makes the marker, but the pass waits.
    player().set_position(3000, 500);
    entering("10+");
    step();
    EXPECT_EQ(live(false).size(), 1u) << "the marker of a pass still due";
    player().set_position(1500, 500);
    // Ten ticks cover step 1 on the first and step 2 on the eighth; step 3 would need sixteen.
    // That leaves 2 + 1 = 3 pieces.
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(w.number(kCarverStep), 2);
    entering("10+");
    step();
    EXPECT_FALSE(w.has(kCarverClock));
    EXPECT_FALSE(w.has(kCarverStep));
    EXPECT_EQ(live(false).size(), 1u);
    for (int i = 0; i < 20; ++i) step();
    EXPECT_EQ(live(true).size(), 3u) << "the pieces made before go on, no more come";
}

TEST_F(CarverPassTest, PiecesMoveLeftAndGoAtTheLeftEdgeInTheSameTick) {
    struct Case {
        double x;
        bool gone;
    };
    // A tick moves a piece 1900 / 60, about 31.67. So 31.6 ends just below 0 and goes, while 40
    // ends near 8.33 and stays.
    for (const Case& c : {Case{20, true}, Case{31.6, true}, Case{40, false}}) {
        Sprite& piece = carver_at(c.x);
        step();
        EXPECT_NEAR(piece.exact_x, c.x - 1900.0 / 60, 1e-9);
        EXPECT_EQ(is_destroyed(piece), c.gone) << c.x;
        // The queue is emptied only after the checks, since they still read the destroyed piece.
        frames.process_destroy_queue();
    }
}

TEST_F(CarverPassTest, PiecesAndTheClockStandStillWhilePaused) {
    p.insert(kForestBipedro, 0);
    step();
    // Placed after the first step, so it has not moved yet and must stay at exactly 1000 during
    // the pause.
    Sprite& piece = carver_at(1000);
    set_global(frames, kGlobalPause, 1);
    const double clock = w.number(kCarverClock);
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(piece.exact_x, 1000);
    EXPECT_EQ(w.number(kCarverClock), clock);
    EXPECT_EQ(w.number(kCarverStep), 1);
    set_global(frames, kGlobalPause, 0);
    step();
    EXPECT_LT(piece.exact_x, 1000);
}

}  // namespace wood_carver_pass_test
