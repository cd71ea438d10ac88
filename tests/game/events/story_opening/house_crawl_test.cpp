/*
 * Drives the house story root one tick at a time through the crawl past the talking group and
 * checks what each tick leaves behind. A shared fixture builds the room at stage 10, and a test
 * then sets positions, the scene clock and the count of lines said, forces a crawl frame, ticks,
 * and reads back sprites, sounds and progress. The scene clock ties the cases together: it starts
 * group lines, resets the poses, and stands at 700 or more once the player is caught. State is
 * held by the frames object and the placed sprites, so whatever a case needs must be set before
 * its tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace house_crawl_test {

using level_frame::placeholder_animation;

// Builds a level in which one tick is enough to reach the crawl code. It has no gtest base of its
// own named here; the test classes add one beside it, which lets parameterised and plain tests
// share the setup.
class CrawlFixture : public level_frame::LevelFrameFixture {
protected:
    CrawlFixture() {
        // Enough frames for the view overlay's frame 23 and the lit sky's 3.
        enter_level({{116, {placeholder_animation("Idle", 1, 0, -1), placeholder_animation("Crawl", 8, 0, -1)}},
                     {kEffectsList, level_frame::still_animations({"Default"}, 30)},
                     {kSkySpriteList, level_frame::still_animations({"Default"}, 6)}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        set_string(level_controller(frames), kLevelControllerStrRoom, "2+");
        progress(frames).insert(kVillage17, 10);
        // x 4000 lies inside the stretch where steps can be heard, which the cases below bound at
        // 3584 on the left and short of 4536 on the right. Tests that need another place move the
        // player themselves.
        player_controller(frames).set_position(4000, 1000);
        player_sprite(frames).set_animation("Crawl");
        // The clock starts a line from 0, resets the poses between 500 and 700, and is at least
        // 700 after a catch. 100 keeps clear of all three for the few ticks a test runs.
        set_value(reference_object(frames), kReferenceSceneClock, 100);  // between group lines
    }
    // One tick of the house root, which runs the crawl at stage 10.
    void tick(int frame) {
        // The frame is forced before the root runs because the crawl reacts to the frame it finds.
        // Frames 1 and 5 make a noise when reached; tests pass 2 or 3 when they want a silent
        // tick.
        player_sprite(frames).force_frame(frame);
        ++frames.loop_count;
        level_frame::logged([&] { run_story_house(frames); });
    }
    Sprite& open_bubble(double line = 300) {
        Sprite& bubble = place(kTextList);
        set_value(bubble, kTextId, 1);
        set_value(bubble, kTextLineId, line);
        return bubble;
    }
    // Reads the scene clock afresh on each call, so it can be compared before and after a tick.
    double timer() { return value(reference_object(frames), kReferenceSceneClock); }
};

struct CaughtCase {
    const char* name;
    bool bubble_open;
    bool laugh_shown;
    int x;
    double lines;
    bool caught;
};

class CaughtTest : public ::testing::TestWithParam<CaughtCase>, public CrawlFixture {};

// Forces noisy frame 1 once. A catch shows in two places that must agree: the clock jumps from 100
// to at least 700, and the player's cutscene value becomes 1. The speed check is independent of
// being caught, since it depends on x alone.
TEST_P(CaughtTest, ACrawlStepIsHeardOnlyWhileUncovered) {
    const CaughtCase& c = GetParam();
    if (c.bubble_open) open_bubble();
    if (c.laugh_shown) open_bubble(195);
    player_controller(frames).set_x(c.x);
    set_value(reference_object(frames), kReferenceSceneTimer1, c.lines);
    tick(1);
    EXPECT_EQ(timer() >= 700, c.caught);
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene) == 1, c.caught);
    EXPECT_EQ(player_sprite(frames).speed, c.x >= 3584 ? 7 : 15) << "the crawl slows down within earshot";
}

// The cases differ from BubbleOpen or NoBubble by little, so a failure points at one rule. An open
// bubble exposes the player, a laugh shown with it covers him again, and a count of 5 exposes him
// even with no bubble. 3583 is one pixel short of the 3584 limit.
INSTANTIATE_TEST_SUITE_P(
    Cover, CaughtTest,
    ::testing::Values(CaughtCase{"BubbleOpen", true, false, 4000, 1, true},
                      CaughtCase{"NoBubble", false, false, 4000, 1, false},
                      CaughtCase{"LaughShown", true, true, 4000, 1, false},
                      CaughtCase{"AtTheFarEnd", true, false, 4536, 1, false},
                      CaughtCase{"FifthLineUncovers", false, false, 4000, 5, true},
                      CaughtCase{"NotYetInEarshot", true, false, 3583, 1, false}),
    [](const ::testing::TestParamInfo<CaughtCase>& info) { return std::string(info.param.name); });

class CrawlTest : public ::testing::Test, public CrawlFixture {};

// Checks that a noise belongs to reaching a frame, not to standing on it, and also covers the
// speed limit and the lit sky, which the same ticks drive.
TEST_F(CrawlTest, OneNoisePerFrameReached) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {49});
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    struct Step {
        int frame;
        double rate;  // of the step heard, 0 for none
    };
    // Each tick of the crawl holds the lit sky (role 1) at frame 3, no other.
    Sprite& lit = place(kSkySpriteList);
    set_value(lit, kObject236Role, 1);
    Sprite& unlit = place(kSkySpriteList);
    set_value(unlit, kObject236Role, 2);
    int noises = 0;
    // Frame 1 sounds at rate 1.2 on the first tick and is silent for the two repeats. Frame 2
    // makes no noise, frame 5 sounds once at 1.35, and coming back to frame 1 sounds again, which
    // gives the 3 noises counted below.
    for (const Step& s : {Step{1, 1.2}, Step{1, 0}, Step{1, 0}, Step{2, 0}, Step{5, 1.35}, Step{5, 0}, Step{1, 1.2}}) {
        // Clearing the channels first makes heard() show this tick's sounds alone; otherwise a
        // silent repeat would still report the step before it.
        level_frame::TestSoundBank::reset_channels();
        tick(s.frame);
        // The value is 1 just on the ticks with a noise. Were it left at 1 afterwards, the silent
        // repeats would push the total past 3.
        noises += value(reference_object(frames), kReferenceSceneTimer3) == 1 ? 1 : 0;
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (s.rate != 0 ? level_frame::Sounds{{49, s.rate, -4}} : level_frame::Sounds{}))
            << "frame " << s.frame;
        if (s.rate != 0) {
            EXPECT_EQ(level_frame::TestSoundBank::pans(),
                      std::vector<double>{sound_pan(frames, player_controller(frames).get_x())})
                << "from the player";
        }
    }
    EXPECT_EQ(noises, 3);
    EXPECT_LT(timer(), 700) << "covered all along";
    // Within earshot the crawl is held to 65 pixels a second either way.
    for (const double speed : {100.0, -100.0}) {
        set_value(player_controller(frames), kMotherSpeed, speed);
        tick(3);
        EXPECT_EQ(value(player_controller(frames), kMotherSpeed), speed > 0 ? 65 : -65);
    }
    EXPECT_EQ((std::vector<int>{lit.get_frame(), unlit.get_frame()}), (std::vector<int>{3, 1}));
}

// Follows one catch from the noisy step to the restart at stage 8. The first half checks the tick
// of the catch, the second the state on the tick that changes the stage.
TEST_F(CrawlTest, ACaughtPlayerIsPutBackWhereTheWalkInStartsAgain) {
    open_bubble();
    Sprite& group = place(kDemoList);
    // Ids 26 and 25 are both placed so that the end can show the clean-up picking by id: the 26 is
    // marked for destruction and the 25 is not.
    set_value(group, kDemoId, 26);
    Sprite& other = place(kDemoList);
    set_value(other, kDemoId, 25);
    Sprite& seated = place(kDemoList);
    set_value(seated, kDemoId, 27);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {15, 51});
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    tick(1);
    ASSERT_GE(timer(), 700);
    // Caught: a rumble and a hard shake, then the line's sting.
    EXPECT_EQ(level_frame::TestSoundBank::heard(15), (level_frame::TestSoundBank::Heard{15, 1.5, 0}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(15), 0) << "asked for at x 0, unpanned";
    EXPECT_EQ(value(camera(frames), kScrollShake), 30);
    // An empty record here and a filled one after the loop show that the sting comes during the
    // wait, not on the tick of the catch.
    EXPECT_EQ(level_frame::TestSoundBank::heard(51), level_frame::TestSoundBank::Heard{});
    EXPECT_EQ(string(seated, kDemoStrAnimation), "Sitting");
    EXPECT_EQ(value(seated, kDemoForceFrame2), 1);
    // Two marks where the group looks up from.
    std::vector<std::vector<double>> marks;
    for (Sprite* e : made(kEffectsList)) {
        // Other effects can share this list, so the marks are picked out by type. The comparison
        // below also fixes their order, 4194 before 3680.
        if (value(*e, kEffectsType) == kPlacedMarkEffect) {
            marks.push_back({value(*e, kEffectsX), value(*e, kEffectsY), static_cast<double>(e->get_frame())});
        }
    }
    EXPECT_EQ(marks, (std::vector<std::vector<double>>{{4194, 412, 25}, {3680, 412, 25}}));
    int ticks = 0;
    // Silent frame 2 keeps new steps out of the wait. The loop stops on the very tick that leaves
    // stage 10, and the limit of 300 turns a stage that never changes into a failed check instead
    // of a hang.
    while (progress(frames).number(kVillage17) == 10 && ticks < 300) {
        tick(2);
        ++ticks;
    }
    EXPECT_EQ(progress(frames).number(kVillage17), 8);
    EXPECT_EQ(level_frame::TestSoundBank::heard(51), (level_frame::TestSoundBank::Heard{51, 1, 4}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(51), 0) << "unpanned";
    EXPECT_EQ(player_controller(frames).get_x(), 5469);
    EXPECT_EQ(player_controller(frames).get_y(), 192);
    EXPECT_EQ(camera(frames).get_x(), 5792);
    const std::vector<Sprite*> lines = made(kTextList);
    ASSERT_EQ(lines.size(), 1u) << "the line of the catch";
    const Sprite& reference = reference_object(frames);
    // The line stands 82 left of the middle of the play area. With a width of 1280 and the
    // reference at x 0 that is 640 - 82 = 558; trunc matches the whole-pixel position.
    EXPECT_EQ((std::vector<double>{value(*lines[0], kTextLineId), static_cast<double>(lines[0]->get_x()),
                                   static_cast<double>(lines[0]->get_y())}),
              (std::vector<double>{4020, std::trunc(reference.get_x() + 0.5 * global(frames, kGlobalPlayWidth) - 82),
                                   static_cast<double>(reference.get_y() + 300)}));
    EXPECT_EQ(value(group, kDemoDestroy), 1);
    EXPECT_EQ(value(other, kDemoDestroy), 0);
    EXPECT_EQ(timer(), 0);
    // The view darkens from its top left on HUD as the walk-in starts again.
    std::vector<Sprite*> overlays;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kEffectViewOverlay) overlays.push_back(e);
    }
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ((std::vector<double>{static_cast<double>(overlays[0]->get_x()), static_cast<double>(overlays[0]->get_y()),
                                   static_cast<double>(layer_index_of(*overlays[0])), overlays[0]->get_scaled_width(),
                                   overlays[0]->get_scaled_height(), value(*overlays[0], kEffectsOpacity),
                                   value(*overlays[0], kEffectsSubOpacity)}),
              (std::vector<double>{0, 0, kLayerHud, global(frames, kGlobalViewWidth),
                                   global(frames, kGlobalViewHeight), 110, 250}));
    EXPECT_EQ(overlays[0]->get_frame(), 23);
}

// The group's actors: the talkers (26) and the seated one (27), each
// showing an animation with its next-animation mark set.
class GroupTest : public ::testing::Test, public CrawlFixture {
protected:
    // The 7 and the 9s are markers that differ from what the poses write, so a later 0, 2, 3 or 4
    // proves a write and a surviving 7 proves the actor was left alone.
    Sprite& group_actor(double id, const char* animation, int x = 0) {
        Sprite& a = place(kDemoList, x, 0);
        set_value(a, kDemoId, id);
        set_string(a, kDemoStrAnimation, animation);
        set_value(a, kDemoNextAnim, 7);
        set_value(a, kDemoAnimStart, 9);
        set_value(a, kDemoAnimEnd, 9);
        set_value(a, kDemoShake, 9);
        return a;
    }
    // These members are built after the fixture base has entered the level, and in this order. The
    // order counts: bubbles are matched to actors by their turn in it.
    Sprite& talker = group_actor(26, "Idle");
    Sprite& posed = group_actor(26, "Group Laugh");
    Sprite& seated = group_actor(27, "Sitting");
    Sprite& reference = reference_object(frames);
};

// Past the group the talk timer runs on; strictly between 500 and 700 it
// goes back to 0 and the poses reset, and the line count with it once all
// six lines were said.
TEST_F(GroupTest, ThePosesResetWhenTheTalkRests) {
    player_controller(frames).set_x(4700);
    struct Case {
        double timer, lines;
        bool reset;
        double lines_after;
    };
    // The clock steps before it is tested. 599 becomes 600 and resets, while 499 becomes 500 and
    // 699 becomes 700, both on the excluded bounds. A count of 5 survives a reset because the talk
    // still has a line to go.
    for (const Case& c : {Case{599, 6, true, 0}, Case{598, 5, true, 5}, Case{499, 6, false, 6}, Case{699, 6, false, 6}}) {
        set_value(reference, kReferenceSceneClock, c.timer);
        set_value(reference, kReferenceSceneTimer1, c.lines);
        set_string(talker, kDemoStrAnimation, "Idle");
        set_string(seated, kDemoStrAnimation, "Sitting");
        tick(3);
        EXPECT_EQ(timer(), c.reset ? 0 : c.timer + 1) << c.timer;
        EXPECT_EQ(value(reference, kReferenceSceneTimer1), c.lines_after) << c.timer;
        EXPECT_EQ(string(talker, kDemoStrAnimation), c.reset ? "Group" : "Idle") << c.timer;
        EXPECT_EQ(string(seated, kDemoStrAnimation), c.reset ? "Sit Ache" : "Sitting") << c.timer;
    }
    EXPECT_EQ(value(talker, kDemoNextAnim), 0);
    EXPECT_EQ(string(posed, kDemoStrAnimation), "Group");
    EXPECT_EQ(value(seated, kDemoNextAnim), 0);
    EXPECT_EQ(value(seated, kDemoAnimStart), 3);
    EXPECT_EQ(value(seated, kDemoAnimEnd), 4);
    EXPECT_EQ(value(seated, kDemoShake), 0);

    // An actor already in its pose keeps its marks.
    set_value(reference, kReferenceSceneClock, 599);
    set_string(talker, kDemoStrAnimation, "Group");
    set_value(talker, kDemoNextAnim, 7);
    tick(3);
    EXPECT_EQ(value(talker, kDemoNextAnim), 7);
}

// Line 195 on show: the talkers laugh with sound 50 and the seated one
// shakes; the laugh covers the player, so a crawl step goes unheard.
TEST_F(GroupTest, TheLaughCoversThePlayer) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {50});
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    // The other two actors stand at x 0, so a pan worked out from 500 can come from this talker
    // alone.
    talker.set_x(500);
    open_bubble(195);
    tick(1);
    EXPECT_EQ(string(talker, kDemoStrAnimation), "Group Laugh");
    EXPECT_EQ(value(talker, kDemoNextAnim), 0);
    EXPECT_EQ(value(posed, kDemoNextAnim), 7) << "already laughing";
    EXPECT_EQ(string(seated, kDemoStrAnimation), "Sit Shake");
    EXPECT_EQ(value(seated, kDemoShake), 2);
    EXPECT_EQ(value(seated, kDemoNextAnim), 0);
    EXPECT_EQ(value(seated, kDemoAnimStart), 0);
    EXPECT_EQ(level_frame::TestSoundBank::heard(50), (level_frame::TestSoundBank::Heard{50, 1, 4}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 500)})
        << "from the first talker to start laughing";
    EXPECT_EQ(value(reference, kReferenceSceneTimer2), 1);
    EXPECT_LT(timer(), 700);
}

// The k-th actor (26, 27, 27 here) is matched with bubble k mod n by
// speaker; the bubbles then stand 150 left of the matched actors in turn,
// their view x taken from the reference; with no match they stay.
TEST_F(GroupTest, TheBubblesFollowTheirSpeakers) {
    reference.set_x(3000);
    talker.set_x(4300);
    posed.set_x(4400);
    seated.set_x(5000);
    set_value(posed, kDemoId, 27);
    struct Case {
        double first_speaker, second_speaker, first_x, second_x;
    };
    // With speakers 26 and 27, actor 0 matches the first bubble and actor 1 the second, giving
    // 4300 - 150 and 4400 - 150. With 27 and 27, actor 1 matches the second bubble and actor 2 the
    // first, yet the first bubble gets 4250: places go out in order of matching, not to the bubble
    // that matched.
    for (const Case& c : {Case{26, 27, 4150, 4250}, Case{27, 27, 4250, 4850}, Case{25, 26, 10, 20}}) {
        Sprite& first = open_bubble();
        Sprite& second = open_bubble();
        first.set_x(10);
        second.set_x(20);
        set_value(first, kTextSpeaker, c.first_speaker);
        set_value(second, kTextSpeaker, c.second_speaker);
        tick(3);
        EXPECT_EQ(first.get_x(), c.first_x);
        EXPECT_EQ(second.get_x(), c.second_x);
        if (c.first_x != 10) {
            EXPECT_EQ(value(first, kTextViewX), c.first_x - 3000);
            EXPECT_EQ(value(second, kTextViewX), c.second_x - 3000);
        }
        // The bubbles must be gone before the next case, as leftovers would raise n from 2 to 4
        // and change every pairing.
        first.destroy();
        second.destroy();
        frames.process_destroy_queue();
    }
}

// On the way in the camera eases to the middle of the player and the
// group from x 3424, and the talk timer starts the next group line on the
// HUD, line 196 + 2 for each said; right of 4608 a timer below 5 rests at
// 0 and the camera is let go.
TEST_F(GroupTest, TheApproachStartsTheNextLine) {
    talker.set_x(4400);
    reference.set_position(1000, 20);
    set_global(frames, kGlobalPlayWidth, 1280);
    struct Case {
        int x;
        double camera_x, held, timer;
        bool line;
    };
    // Player 4000 and talker 4400 have their middle at 4200, and one tick takes the camera only
    // part of the way, from 3000 to 3200. 3423 is one pixel short of the easing, so the camera
    // stays put but the line still starts.
    for (const Case& c : {Case{4000, 3200, 1, 5, true}, Case{3423, 3000, 0, 5, true}, Case{4700, 3000, 0, 0, false}}) {
        player_controller(frames).set_x(c.x);
        player_sprite(frames).set_x(c.x);
        camera(frames).set_x(3000);
        // Held starts at 1 so that a 0 afterwards shows the camera was released, not merely never
        // taken.
        set_value(reference, kReferenceCameraHeld, 1);
        // Past the group the clock starts at 3, because a start at 0 could not show that a small
        // value is put back to 0.
        set_value(reference, kReferenceSceneClock, c.x == 4700 ? 3 : 0);
        set_value(reference, kReferenceSceneTimer1, 2);
        tick(3);
        EXPECT_EQ(camera(frames).get_x(), c.camera_x) << c.x;
        if (c.camera_x != 3000) {
            EXPECT_EQ(value(camera(frames), kScrollX), c.camera_x);
            EXPECT_EQ(value(camera(frames), kScrollGoX), c.camera_x);
        }
        EXPECT_EQ(value(reference, kReferenceCameraHeld), c.held) << c.x;
        EXPECT_EQ(timer(), c.timer) << c.x;
        const std::vector<Sprite*> lines = made(kTextList);
        ASSERT_EQ(lines.size(), c.line ? 1u : 0u) << c.x;
        if (c.line) {
            // Two lines were said, so the next is 196 + 2 * 2 = 200, and the count moves on to 3.
            EXPECT_EQ(value(*lines[0], kTextLineId), 200);
            EXPECT_EQ(lines[0]->get_x(), 1000 + 640 - 172);
            EXPECT_EQ(lines[0]->get_y(), 20 + 330);
            EXPECT_EQ(layer_index_of(*lines[0]), kLayerHud);
            EXPECT_EQ(value(reference, kReferenceSceneTimer1), 3);
        }
        // Takes this case's line out of the level, so the next case counts its own lines from
        // none.
        frames.commit_new_instances();
        for (Sprite* line : lines) line->destroy();
        frames.process_destroy_queue();
    }
}

}  // namespace house_crawl_test
