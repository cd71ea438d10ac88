/*
 * Runs the strait's story root one tick at a time and checks what it leaves in the progress and
 * working stores, on the level controller, in the sound bank and among the new instances. The
 * fixture enters a level with placeholder animations, and the tests then pick a room by its string
 * and set the keys that decide a branch. Instances made by a tick stay among the new ones until
 * commit_new_instances, so tests count them first and commit when a later tick has to find them.
 * Entering a room is played by lowering the room-started global for one tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/n_leticia.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object253.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "runtime/random.h"
#include "tests/game/events/story_opening/blocky_room_fixture.h"
#include "tests/game/events/story_opening/pattern_images.h"
#include "tests/support/level_frame.h"

namespace story_strait_test {

using level_frame::placeholder_animation;

// Holds the level and the helpers without deriving from ::testing::Test, so that plain tests and
// TestWithParam classes can both mix it in and still have a single Test base.
class StraitFixture : public level_frame::LevelFrameFixture {
protected:
    StraitFixture() {
        // The first number after a name has to reach the frames the tests rely on: the player's
        // "Walk" has 10 because a step falls on frame 10, and "Default" has 120 because debris is
        // expected at frame 118.
        enter_level({{116,
                      {placeholder_animation("Idle", 1, 0, -1), placeholder_animation("Running", 10, 0, -1),
                       placeholder_animation("Walk", 10, 0, -1), placeholder_animation("Land", 1, 0, -1)}},
                     {87,
                      {placeholder_animation("Default", 120, 0, -1), placeholder_animation("White Bubble", 8, 0, -1),
                       placeholder_animation("Default3", 50, 0, -1), placeholder_animation("Subtractive", 4, 0, -1)}},
                     {225, {placeholder_animation("Stand", 1, 0, -1), placeholder_animation("Walk", 8, 0, -1)}},
                     {244, {placeholder_animation("Stand", 1, 0, -1), placeholder_animation("Sit", 4, 0, -1)}}});
        // Ticks are ordinary ones unless a test lowers this to 0, which turns the next tick into
        // the entry of the room.
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_string(level_controller(frames), kLevelControllerStrArea, "strait");
    }
    void in_room(const char* room) { set_string(level_controller(frames), kLevelControllerStrRoom, room); }
    // One tick of the story root, its log kept in `log`; the new instances
    // join their lists after it.
    void tick() {
        // Raised before the run, so that no two ticks of a test share a count.
        ++frames.loop_count;
        // The log is replaced, not added to, so a search in it finds only what the latest tick
        // wrote.
        log = level_frame::logged([&] { run_story_strait(frames); });
    }
    // The scene tables, with the shared routines on, so that a scene
    // script asked for is looked for (and its path logged).
    void scene_tables() {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        make_scene_arrays();
    }
    std::string log;
    // Looks only at instances made since the last commit, so it has to be called between the tick
    // and commit_new_instances; afterwards the same sprites are reached through each_instance.
    std::vector<Sprite*> made_of_type(double type) {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    // Bubbles are told by their animation, not by an effect type, which keeps shadows, overlay and
    // debris out of the count.
    int bubbles_made() {
        int n = 0;
        for (Sprite* e : made(kEffectsList)) n += e->is_animation("White Bubble") ? 1 : 0;
        return n;
    }
    // Both stores are handles: what a test writes through them is what the root reads in the next
    // tick. As member initialisers they are taken before the constructor's body runs enter_level,
    // so they must stay good across that call.
    Store p = progress(frames);
    Store w = working(frames);
};

class StraitTest : public ::testing::Test, public StraitFixture {};

// The first two fields say which keys are there before the tick; the last is the expected outcome,
// whether the tick adds the pair and resets the tremor values.
struct WayHomeCase {
    bool backhome;
    bool backhomer;
    bool inserted;
};

class WayHomeTest : public ::testing::TestWithParam<WayHomeCase>, public StraitFixture {};

// Either key alone is enough to block the whole branch: the missing partner is not filled in and
// the tremor values keep their 7.
TEST_P(WayHomeTest, TheWayHomeKeysComeOnlyWhenBothAreAbsent) {
    const WayHomeCase& c = GetParam();
    in_room("1+");
    // The 5 has no meaning of its own, as only the presence of the key decides the branch.
    if (c.backhome) p.insert(kBackHome, 5);
    if (c.backhomer) p.insert(kBackHomer, 5);
    // Both tremor keys start at 7, which is neither 54000 nor 150, so a write and a missed write
    // can be told apart.
    p.insert(kTremorsWait, 7);
    p.insert(kTremorsLast, 7);
    tick();
    EXPECT_EQ(p.has(kBackHome), c.backhome || c.inserted);
    EXPECT_EQ(p.has(kBackHomer), c.backhomer || c.inserted);
    EXPECT_EQ(p.number(kTremorsWait), c.inserted ? 54000 : 7);
    EXPECT_EQ(p.number(kTremorsLast), c.inserted ? 150 : 7);
}

// All four combinations of the two keys; only the first, with both absent, expects an insertion.
INSTANTIATE_TEST_SUITE_P(Keys, WayHomeTest,
                         ::testing::Values(WayHomeCase{false, false, true}, WayHomeCase{true, false, false},
                                           WayHomeCase{false, true, false}, WayHomeCase{true, true, false}));

// The counterpart of the case above: kBackHome at 1 proves that the branch ran, yet the tremor
// keys it would have reset are not created when they were absent.
TEST_F(StraitTest, TheTremorValuesAreOnlySetWhenPresent) {
    in_room("1+");
    tick();
    EXPECT_EQ(p.number(kBackHome), 1);
    EXPECT_FALSE(p.has(kTremorsWait));
    EXPECT_FALSE(p.has(kTremorsLast));
}

// One depth of the player and the darkening expected after a single tick there.
struct DepthCase {
    int y;
    double subtractive;  // -1: kept as it was
};

class DepthTest : public ::testing::TestWithParam<DepthCase>, public StraitFixture {};

// Starting from -1, a value the formula cannot give inside the bounds, shows whether the tick
// wrote the key at all.
TEST_P(DepthTest, TheDescentDarkensWithinItsBounds) {
    in_room("1+");
    p.insert(kSubtractive, -1);
    player_controller(frames).set_y(GetParam().y);
    tick();
    EXPECT_EQ(p.number(kSubtractive), GetParam().subtractive) << "y " << GetParam().y;
}

// The darkening is (y - 872) / 1648 * 30. At 872 that is 0, and at 1696 it is 824 / 1648 * 30 =
// 15. The top bound 872 belongs to the range while 2520 does not: there the formula would give 30,
// but the key keeps its -1, as it does at 871.
INSTANTIATE_TEST_SUITE_P(Depths, DepthTest,
                         ::testing::Values(DepthCase{871, -1}, DepthCase{872, 0}, DepthCase{1696, 15},
                                           DepthCase{2520, -1}, DepthCase{3000, -1}));

// At y 1000 the result, about 2.33, has no exact binary form, so float and double disagree in the
// last digits. The depths in DepthTest come out at exactly 0 and 15 and could not show the
// difference.
TEST_F(StraitTest, TheDarkeningIsTakenInSinglePrecision) {
    in_room("1+");
    p.insert(kSubtractive, 0);
    player_controller(frames).set_y(1000);
    tick();
    const double dark = p.number(kSubtractive);
    EXPECT_NEAR(dark, 128.0 / 1648 * 30, 1e-6);
    EXPECT_NE(dark, 128.0 / 1648 * 30);
    // A value that survives the trip through float unchanged was already rounded to single
    // precision when it was stored.
    EXPECT_EQ(dark, static_cast<double>(static_cast<float>(dark)));
}

// The dividing line is at y 600, and 600 itself counts as below it. Rooms one and three clear only
// what is above, room two clears both heights, and room four clears neither.
TEST_F(StraitTest, TheWeatherGoesAboveTheLineInRoomsOneAndThreeAndEverywhereInRoomTwo) {
    struct Case {
        // For both fields 1 means that the sprite is expected to survive the tick, 0 that it is
        // destroyed.
        const char* room;
        int high_left;
        int low_left;
    };
    for (const Case& c : {Case{"3+", 0, 1}, Case{"2+", 0, 0}, Case{"1+", 0, 1}, Case{"4+", 1, 1}}) {
        in_room(c.room);
        // The two sprites stand one pixel apart on either side of the line; the third, of type 16
        // and well above it, shows that clearing goes by effect type and not by height alone.
        Sprite& high = place(kEffectsList, 0, 599);
        Sprite& low = place(kEffectsList, 0, 600);
        Sprite& other = place(kEffectsList, 0, 0);
        set_value(high, kEffectsType, kFishEffect);
        set_value(low, kEffectsType, kRisingBubbleEffect);
        set_value(other, kEffectsType, 16);
        tick();
        EXPECT_EQ(!is_destroyed(high), c.high_left == 1) << c.room;
        EXPECT_EQ(!is_destroyed(low), c.low_left == 1) << c.room;
        EXPECT_FALSE(is_destroyed(other)) << c.room;
        // Whatever survived has to go before the next room is tried, or it would still be there
        // for that room's tick.
        high.destroy();
        low.destroy();
        other.destroy();
    }
}

// The fight key at 1 is what lets the scene start, and the same tick moves it to 2, so the scene
// cannot start again. The rock is a separate matter: hidden until its key appears in the working
// store.
TEST_F(StraitTest, Room7PlaysTheLastSceneOnceAndShowsTheRockOnRequest) {
    in_room("7+");
    scene_tables();
    // Both objects come from the same list, 32 pixels apart in height, so the rock can only be
    // picked out by its position.
    FrameObject& rock = place(kTileList, 176, 512);
    FrameObject& tile = place(kTileList, 176, 544);
    p.insert(kFitzroyFight, 1);
    tick();
    EXPECT_NE(log.find("scene\\fitz3\n"), std::string::npos) << log;
    EXPECT_EQ(p.number(kFitzroyFight), 2);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_FALSE(rock.is_visible());
    EXPECT_TRUE(tile.is_visible());

    // With the first scene's number taken away, a second start would show up as the key coming
    // back.
    w.remove(kCutsceneNo);
    // The request is the presence of the key, since 0 is enough; the tick that shows the rock also
    // removes it.
    w.insert(kRock, 0);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo)) << "at 2 the scene does not play again";
    EXPECT_FALSE(w.has(kRock));
    EXPECT_TRUE(rock.is_visible());
}

// Tests in room "6+" with the fight already at 2 and the player at x 2000, right of the 1760 where
// the fight would begin.
class UnderwaterTest : public StraitTest {
protected:
    UnderwaterTest() {
        in_room("6+");
        p.insert(kFitzroyFight, 2);  // past the fight unless a test says otherwise
        player_controller(frames).set_position(2000, 600);
    }
    // The global is 0 for this one tick only, so the entry's work is done once and later ticks are
    // ordinary. What the entry made is not committed here: a test can inspect it as new, and must
    // commit it before a tick that should move it.
    void enter() {
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        set_global(frames, kGlobalRoomStarted, 1);
    }
};

// A single entry tick is checked for everything it builds: one surface, three shadows and one
// overlay, each on its own layer, with the fight flag lowered and the darkening set.
TEST_F(UnderwaterTest, TheEntryBuildsTheSurfaceShadowsAndOverlayAndStopsThePairedFight) {
    set_flag(frames, LevelFlag::kRzFight, true);
    p.insert(kSubtractive, 3);
    scene_tables();
    enter();
    // The shared routines are on, so a request for a scene would have left its path in the log;
    // with the fight at 2 there is none.
    EXPECT_EQ(log.find("fitz"), std::string::npos) << "the fight's scenes are not loaded once it began";
    EXPECT_FALSE(flag(frames, LevelFlag::kRzFight));
    // The 3 is replaced by 20 because the key was there; an absent key is left absent, which has a
    // test of its own.
    EXPECT_EQ(p.number(kSubtractive), 20);
    int surfaces = 0;
    for (FrameObject* o : frames.new_instances) {
        if (o->type_id != kObject253List) continue;
        ++surfaces;
        // The surface is 256 high, so a top at 720 - 256 = 464 puts its lower edge on 720.
        EXPECT_EQ(o->get_y(), 720 - 256);
        EXPECT_EQ(layer_index_of(*o), kLayerBack);
    }
    EXPECT_EQ(surfaces, 1);
    const std::vector<Sprite*> shadows = made_of_type(kStraitShadowEffect);
    ASSERT_EQ(shadows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The number a shadow carries, 0 to 2 in the order of making, later decides whom it
        // follows.
        EXPECT_EQ(value(*shadows[i], kEffectsVariable), i);
        EXPECT_TRUE(shadows[i]->is_animation("Default3"));
        EXPECT_EQ(shadows[i]->get_frame(), 47);
        EXPECT_EQ(shadows[i]->blend_color.a, 89);
        EXPECT_EQ(layer_index_of(*shadows[i]), kLayerBack);
    }
    const std::vector<Sprite*> overlays = made_of_type(50);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(layer_index_of(*overlays[0]), kLayerSubtractive);
    EXPECT_TRUE(overlays[0]->is_animation("Subtractive"));
    EXPECT_EQ(overlays[0]->get_frame(), 1);
    EXPECT_EQ(overlays[0]->get_scaled_width(), 1280 + 64);
    EXPECT_EQ(overlays[0]->get_scaled_height(), 720 + 64);
    EXPECT_EQ(value(*overlays[0], kEffectsVariable6), 1);
    // From the next tick the light stays 608 right of and 328 under the reference.
    frames.commit_new_instances();
    // The overlay was committed just before, which is what lets this tick find it and tie it to
    // the reference.
    tick();
    EXPECT_EQ(overlays[0]->get_x(), reference_object(frames).get_x() + 608);
    EXPECT_EQ(overlays[0]->get_y(), reference_object(frames).get_y() + 328);
}

// The surface, on a 100 by 96 image, which divides none of its offsets:
// the frame's width and 256 high along the bottom of the play area, drawn
// at twice the size, 64 up, and moved across by its scroll value.
TEST_F(UnderwaterTest, TheSurfaceIsDrawnAtTwiceItsSizeSixtyFourUp) {
    pattern_images::give_own_images({{kObject253List, 9503, 100, 96}});
    enter();
    frames.commit_new_instances();
    // The lambda keeps a pointer to the backdrop found, and null would mean that the list is
    // empty, hence the assertion before it is used.
    PatternBackdrop* surface = nullptr;
    each_instance<PatternBackdrop>(frames, kObject253List, [&](PatternBackdrop& b) { surface = &b; });
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ((std::vector<int>{surface->get_x(), surface->get_width(), surface->get_height()}),
              (std::vector<int>{0, frames.frame_width, 256}));
    EXPECT_EQ(surface->pattern_scale_x, 2);
    EXPECT_EQ(surface->pattern_scale_y, 2);
    // From a scroll of 30 one tick adds 5/60, so the pattern is drawn at about 30.083 across. The
    // height offset is fixed and takes no part in the scroll.
    set_value(*surface, kObject253Offset, 30);
    tick();
    EXPECT_FLOAT_EQ(surface->pattern_offset_x, static_cast<float>(30 + 5.0 / 60));
    EXPECT_EQ(surface->pattern_offset_y, -64);
}

// No kSubtractive is inserted first, so this holds the entry to changing the value and never
// creating the key.
TEST_F(UnderwaterTest, TheEntryLeavesAnAbsentSubtractiveAbsent) {
    enter();
    EXPECT_FALSE(p.has(kSubtractive));
}

// Shadow 0 takes the player's x, shadow 1 Fitzroy's, and shadow 2 stands at 0. Their height is 608
// whatever the height of the one they follow: the player is at 600 and Fitzroy at 300.
TEST_F(UnderwaterTest, TheShadowsFollowThePlayerAndFitzroyAndTheThirdStaysAtZero) {
    Sprite& fitzroy = place(kFitzroyList, 1500, 300);
    enter();
    frames.commit_new_instances();
    // Tilting the effects first makes the later check of angle 0 mean that the tick turns the
    // shadows back, not just that nothing had turned them.
    each_instance(frames, kEffectsList, [](Sprite& e) { e.set_angle(30); });
    tick();
    // The -1 marks a shadow that the loop never met, since none of the expected positions is
    // negative.
    double xs[3] = {-1, -1, -1};
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) != kStraitShadowEffect) return;
        EXPECT_EQ(e.get_y(), 608);
        EXPECT_EQ(e.get_angle(), 0) << "kept upright";
        xs[static_cast<int>(value(e, kEffectsVariable))] = e.get_x();
    });
    EXPECT_EQ(xs[0], 2000);
    EXPECT_EQ(xs[1], fitzroy.get_x());
    EXPECT_EQ(xs[2], 0);
}

// The wrap takes 512 off and keeps the rest: 511.95 + 0.0833 = 512.0333 becomes 0.0333. A reset to
// 0 would lose that part and fail here.
TEST_F(UnderwaterTest, TheSurfaceScrollsAndWraps) {
    enter();
    frames.commit_new_instances();
    PatternBackdrop* surface = nullptr;
    each_instance<PatternBackdrop>(frames, kObject253List, [&](PatternBackdrop& b) { surface = &b; });
    ASSERT_NE(surface, nullptr);
    set_value(*surface, kObject253Offset, 511.95);
    tick();  // 511.95 + 5/60 passes 512 and wraps in the same tick
    EXPECT_NEAR(value(*surface, kObject253Offset), 511.95 + 5.0 / 60 - 512, 1e-9);
}

// Follows the fight in room "6+" through its requests: begun by the player's position, then
// switched on by kFitzBlitz and ended by kFitzOver, keys which are taken out of the working store
// as they are served.
TEST_F(UnderwaterTest, WalkingLeftStartsTheFightOnceAndTheSceneRequestsAreServedOnce) {
    // The fixture put the fight at 2; it has to be absent for the start to be possible.
    p.remove(kFitzroyFight);
    set_flag(frames, LevelFlag::kSpawners, true);
    Array& map = place<Array>(kMinimapList, 0, 0, kLayerTop);
    map.resize(64, 64, 1);
    scene_tables();
    // One pixel right of the bound, so the entry loads the scenes without starting the fight; at
    // 1760 the next tick starts it.
    player_controller(frames).set_x(1761);
    enter();
    for (const char* scene : {"scene\\fitz1\n", "scene\\fitz2\n"}) {
        EXPECT_NE(log.find(scene), std::string::npos) << "the fight's scenes load on entry: " << log;
    }
    EXPECT_FALSE(p.has(kFitzroyFight));
    player_controller(frames).set_x(1760);
    tick();
    EXPECT_EQ(p.number(kFitzroyFight), 1);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(value(player_controller(frames), kMotherMove1), 20);
    // The target is 200 left of the spot where the player set it off.
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1560);
    EXPECT_EQ(map.get_2d(54, 35).get_number(), 1) << "the fight's map cell marked";

    // As with the rock, the key is the request and its value of 0 is of no account.
    w.insert(kFitzBlitz, 0);
    tick();
    EXPECT_FALSE(w.has(kFitzBlitz));
    EXPECT_TRUE(flag(frames, LevelFlag::kRzFight));

    Sprite& controller = level_controller(frames);
    w.insert(kFitzOver, 0);
    // A request left at 5 shows that the tick resets it to 0 while it writes the transition.
    set_value(controller, kLevelControllerLoadRequest, 5);
    tick();
    EXPECT_FALSE(w.has(kFitzOver));
    EXPECT_EQ(string(controller, kLevelControllerStrTransition), "1,strait,7+,1,1,1");
    EXPECT_EQ(value(controller, kLevelControllerLoadRequest), 0);
    set_string(controller, kLevelControllerStrTransition, "");
    // The key was removed when it was served, so this tick must leave the transition as the test
    // put it.
    tick();
    EXPECT_EQ(string(controller, kLevelControllerStrTransition), "");
}

// The bound lies between frames 2 and 3 of "Sit". Only the actor with id 1 is told to go; the one
// with id 2 stands by as a check.
TEST_F(UnderwaterTest, SeatedLeticiaLeavesOnceFarEnoughIntoHerSit) {
    Sprite& actor = place(kDemoList);
    set_value(actor, kDemoId, 1);
    Sprite& other = place(kDemoList);
    set_value(other, kDemoId, 2);
    Sprite& leticia = place(kLeticiaList);
    leticia.set_animation("Sit");
    leticia.force_frame(2);
    tick();
    EXPECT_EQ(value(actor, kDemoDestroy), 0);
    level_frame::TestSoundBank bank;
    // The bank and the shared routines are set up before the frame moves to 3, because the sound
    // is asked for in the same tick as the departure.
    bank.hear(frames, {19});
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    leticia.force_frame(3);
    tick();
    EXPECT_EQ(value(actor, kDemoDestroy), 1);
    EXPECT_EQ(value(other, kDemoDestroy), 0);
    EXPECT_EQ(level_frame::TestSoundBank::heard(19), (level_frame::TestSoundBank::Heard{19, 1.2, -2}))
        << "as she goes";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(19), 0) << "asked for at x 0, unpanned";
}

struct Pose {
    const char* animation;
    int frame;
};

// The poses are played one per tick, and bubbles is the total over the whole run, not the count of
// a single tick.
struct BubbleCase {
    const char* name;
    std::vector<Pose> ticks;
    int bubbles;
};

// The same room and fight state as UnderwaterTest, set up again because this class needs
// TestWithParam as its base.
class BubbleTest : public ::testing::TestWithParam<BubbleCase>, public StraitFixture {
protected:
    BubbleTest() {
        in_room("6+");
        p.insert(kFitzroyFight, 2);
        set_global(frames, kGlobalPause, 1);  // no debris
    }
};

// A bubble belongs to the arrival at a step frame, not to each tick spent on it, so what the
// previous tick showed matters as much as the current pose.
TEST_P(BubbleTest, OneBubblePerStep) {
    int bubbles = 0;
    Sprite& robin = player_sprite(frames);
    for (const Pose& pose : GetParam().ticks) {
        robin.set_animation(pose.animation);
        robin.force_frame(pose.frame);
        tick();
        // Counted before the commit, so that a bubble is counted in the tick that made it and in
        // no other.
        bubbles += bubbles_made();
        frames.commit_new_instances();
    }
    EXPECT_EQ(bubbles, GetParam().bubbles);
}

// Running steps fall on frames 1 and 6, walking steps on 5 and 10, and a landing on 1.
// WalkFiveThenTen gives 1 + 0 + 1 = 2, the held 5 adding nothing. Going straight from one step
// frame to the other counts, and so does coming back to the same frame after another one.
INSTANTIATE_TEST_SUITE_P(
    Steps, BubbleTest,
    ::testing::Values(BubbleCase{"RunHeldOnOne", {{"Running", 1}, {"Running", 1}, {"Running", 1}}, 1},
                      BubbleCase{"RunOneThenSix", {{"Running", 1}, {"Running", 6}}, 2},
                      BubbleCase{"RunBetweenSteps", {{"Running", 2}, {"Running", 5}}, 0},
                      BubbleCase{"RunOneAgainAfterAGap", {{"Running", 1}, {"Running", 2}, {"Running", 1}}, 2},
                      BubbleCase{"WalkFiveThenTen", {{"Walk", 5}, {"Walk", 5}, {"Walk", 10}}, 2},
                      BubbleCase{"WalkOnRunFrames", {{"Walk", 1}, {"Walk", 6}}, 0},
                      BubbleCase{"LandHeld", {{"Land", 1}, {"Land", 1}}, 1},
                      BubbleCase{"LandTwice", {{"Land", 1}, {"Idle", 1}, {"Land", 1}}, 2}),
    [](const ::testing::TestParamInfo<BubbleCase>& info) { return std::string(info.param.name); });

TEST_F(UnderwaterTest, AWalkingFitzroyMakesOneBubblePerStepBesideHim) {
    set_global(frames, kGlobalPause, 1);
    // Shows the step frame 7 without walking, so a bubble from him would raise the count beyond 2.
    Sprite& standing = place(kFitzroyList, 100, 200);
    standing.force_frame(7);
    Sprite& walking = place(kFitzroyList, 400, 500);
    walking.set_animation("Walk");
    walking.force_frame(6);
    int bubbles = 0;
    Sprite* last = nullptr;
    // The arrivals at 7 are in the second and fifth ticks; the third holds the frame and adds
    // nothing. The last bubble is from the final tick, so no later tick has touched its position.
    for (int frame : {6, 7, 7, 8, 7}) {
        walking.force_frame(frame);
        tick();
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("White Bubble")) {
                ++bubbles;
                last = e;
            }
        }
        frames.commit_new_instances();
    }
    EXPECT_EQ(bubbles, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->get_x(), 432);
    EXPECT_EQ(last->get_y(), 500);
}

// Each bubble is heard, 132 at -8 dB: the player's at (120 + r(30)) / 100
// on a step or a landing, Fitzroy's lower, at (90 + r(30)) / 100. Each
// seed takes the draw to its top. On the 32-pixel image a step's bubble is
// 1.5 times it each way, a landing's twice as wide (and left at an
// effect's height of 122), Fitzroy's twice as wide and 1.5 times as high.
TEST_F(UnderwaterTest, EachBubbleIsHeardAtTheTopOfItsPitchAndSizedByItsCause) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {132});
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    set_global(frames, kGlobalPause, 1);  // no debris
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    Sprite& fitzroy = place(kFitzroyList, 400, 500);
    fitzroy.set_animation("Walk");
    struct Case {
        const char* animation;
        int frame;
        int fitzroy_frame;
        double rate;
        bool fitzroys;  // heard from Fitzroy, else from the player
        double width;
        double height;
        int x;
        int y;
    };
    // The player stands at (2000, 600); Fitzroy's bubble is 32 right of him.
    const Case cases[] = {
        {"Running", 1, 6, (120 + 29) / 100.0, false, 48, 48, 2000, 600},
        {"Land", 1, 6, (120 + 29) / 100.0, false, 64, 122, 2000, 600},
        {"Idle", 1, 7, (90 + 29) / 100.0, true, 64, 48, 432, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        // Starts the list of sounds afresh, since the comparison below wants this case's sound and
        // nothing else.
        level_frame::TestSoundBank::reset_channels();
        player_sprite(frames).set_animation(c.animation);
        player_sprite(frames).force_frame(c.frame);
        fitzroy.force_frame(c.fitzroy_frame);
        // Set right before the tick, so that the pitch's r(30) gives 29: a rate of 1.49 for the
        // player and 1.19 for Fitzroy.
        random_seed = level_frame::seed_for({{30, 29}});
        tick();
        EXPECT_EQ(bubbles_made(), 1);
        for (const Sprite* e : made(kEffectsList)) {
            if (e->is_animation("White Bubble")) {
                EXPECT_EQ(layer_index_of(*e), kLayerBack) << "behind the swimmers";
                EXPECT_EQ(e->get_frame(), 7) << "starting late in its animation";
                EXPECT_EQ(e->sprite_flags & Sprite::kStopped, 0u) << "and playing on";
                EXPECT_EQ((std::vector<int>{e->get_x(), e->get_y()}), (std::vector<int>{c.x, c.y}));
                EXPECT_EQ((std::vector<double>{e->get_scaled_width(), e->get_scaled_height()}),
                          (std::vector<double>{c.width, c.height}));
                EXPECT_EQ(value(*e, kEffectsAnimDestroy), 1) << "gone when its animation ends";
            }
        }
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{132, c.rate, -8}}));
        // The pan for Fitzroy is taken from his own x of 400, not from the 432 where his bubble
        // appears.
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  std::vector<double>{sound_pan(frames, c.fitzroys ? 400 : player_controller(frames).get_x())});
        frames.commit_new_instances();
        // A quiet tick between cases, with the player idle and Fitzroy off his step frame, so that
        // the next case is a new arrival and not a held pose.
        player_sprite(frames).set_animation("Idle");
        fitzroy.force_frame(6);
        tick();
        frames.commit_new_instances();
    }
}

// Two clocks share one outcome: however many are due, a tick makes no more than one piece. The
// same goes after the pause, where 0.61 brings one piece and 0.62 none.
TEST_F(UnderwaterTest, DebrisFallsOnEitherClockAndOnlyWhileUnpaused) {
    struct Step {
        double time;
        bool paused;
        int debris;
    };
    // Both clocks fire on the first tick (one piece); 0.3 s and 0.392 s
    // each bring one; a paused tick brings none and the clock catches up
    // on the next unpaused one.
    const Step steps[] = {{0.0, false, 1}, {0.1, false, 0}, {0.3, false, 1}, {0.392, false, 1},
                          {0.6, true, 0},  {0.61, false, 1}, {0.62, false, 0}};
    for (const Step& s : steps) {
        frames.frame_time = s.time;
        set_global(frames, kGlobalPause, s.paused ? 1 : 0);
        tick();
        int debris = 0;
        for (Sprite* e : made(kEffectsList)) debris += layer_index_of(*e) == kLayerFar ? 1 : 0;
        EXPECT_EQ(debris, s.debris) << "at " << s.time;
        // The loop takes in every new effect, debris or not, so anything else made in these ticks
        // would fail it too.
        for (Sprite* e : made(kEffectsList)) {
            EXPECT_EQ(value(*e, kEffectsMoveSpeed), -2500);
            EXPECT_EQ(e->get_frame(), 118);
            EXPECT_GE(value(*e, kEffectsSubOpacity), 50);
            EXPECT_LE(value(*e, kEffectsSubOpacity), 60);
        }
        frames.commit_new_instances();
    }
}

// A piece of debris starts r(play width) right of the reference and r(192)
// above 16 over it, on the far layer, 6 + r(7) wide, at 50 + r(11), falling
// by r(200); each row's seed takes some of those draws to their tops.
TEST_F(UnderwaterTest, DebrisIsPlacedByItsDraws) {
    // Moving the reference away from its default makes the expected positions, such as 700 - 16 -
    // 191 = 493, depend on it.
    reference_object(frames).set_position(300, 700);
    const int width = static_cast<int>(global(frames, kGlobalPlayWidth));
    // NaN is unequal even to itself, so vectors holding it cannot be compared directly; that is
    // why both sides go through pinned_by with the same expected row.
    const double f = std::nan("");
    const struct {
        // The rows together show the order of the draws: r(192) for the height, r(play width) for
        // x, then r(7), r(11) and r(200). draws_after(2, ...) passes over the two of the position,
        // and draws_after(4, ...) over the first four.
        level_frame::Draws draws;
        // x, y, layer, width, sub-opacity, gravity; NaN where the seed
        // leaves the draw free.
        std::vector<double> want;
    } cases[] = {
        {{{192, 191}, {width, width - 1}}, {300.0 + width - 1, 700 - 16 - 191, kLayerFar, f, f, f}},
        {level_frame::draws_after(2, {{7, 6}, {11, 10}}), {f, f, kLayerFar, 12, 60, f}},
        {level_frame::draws_after(4, {{200, 199}}), {f, f, kLayerFar, f, f, 199}},
    };
    for (const auto& c : cases) {
        // A full second later a clock is due again, so each row gets its one piece.
        frames.frame_time += 1;
        random_seed = level_frame::seed_for(c.draws);
        tick();
        const std::vector<Sprite*> debris = made(kEffectsList);
        ASSERT_EQ(debris.size(), 1u);
        const Sprite& d = *debris[0];
        const std::vector<double> got{static_cast<double>(d.get_x()), static_cast<double>(d.get_y()),
                                      static_cast<double>(layer_index_of(d)), d.get_scaled_width(),
                                      value(d, kEffectsSubOpacity), value(d, kEffectsGravity)};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        EXPECT_EQ(value(d, kEffectsOpacity), 50) << "half seen whatever the draws";
        EXPECT_EQ(d.get_scaled_height(), 1.5 * 122) << "1.5 times an effect's height";
        frames.commit_new_instances();
    }
}

}  // namespace story_strait_test
