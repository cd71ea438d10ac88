/*
 * Drives the level's per-tick events on a fixture frame and checks what they leave behind in
 * globals, stores and sprites. Tests prepare state through flags, globals and instance values,
 * then call run_level_groups for the group dispatcher alone or run_level_events for the whole
 * tick. The choice matters for new instances: those made inside the groups wait in new_instances,
 * and only the whole tick commits them to their lists. The fixture holds the view's corner at (40,
 * 30) with the camera group off, which is why so many expected positions are 40 and 30. While the
 * room-started global is 0, a tick also performs the room entry, so tests that must avoid that set
 * it to 1 first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object118.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/level/level_test_support.h"
#include "game/events/level/loaded_room.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "runtime/text_holder.h"

namespace level_events_test {

using level_test::EventFixture;
using level_test::room_loaded;

// The main loop's slots as the display key sees them: requests for a window are counted.
int windowed_requests = 0;
// The slot adds to the counter only for a false argument, so a request made with true leaves
// windowed_requests as it was.
const AppSlotTable kRecordingApp = {[](bool on) { windowed_requests += on ? 0 : 1; }};

// googletest builds a new fixture object for each test, so changes to frames do not carry over
// from one test to the next. windowed_requests lives at namespace level and is not covered by
// this: a test that reads it has to reset it first.
class LevelEventsTest : public ::testing::Test, public EventFixture {
protected:
    LevelEventsTest() {
        enter_level();
        room_loaded(frames);
        // The camera would request a view of its own.
        set_flag(frames, LevelFlag::kCameraAndMinimap, false);
        // With a 1280 by 720 view, a corner at (40, 30) puts the centre at (680, 390). The
        // player's y of 438 below is that centre plus 48, so a room entry during a test asks for
        // the same corner again. Change one of these numbers and the others must follow.
        frames.requested_scroll_x = 40;
        frames.requested_scroll_y = 30;
        // The room entry centres the view 48 pixels above the player: on
        // the same view.
        player_controller(frames).set_position(680, 438);
        set_value(camera(frames), kScrollShakeVel, 0);
    }

    // An "Effects" of the type at (x, y) on layer 3, in its list.
    Sprite* effect(double type, int x = 0, int y = 0) {
        Sprite* e = make(kEffectsList, x, y, 3);
        set_value(*e, kEffectsType, type);
        return e;
    }

    // Searches only the committed list. An effect still waiting in new_instances is not found, and
    // the commit tests rely on that to tell a queued instance from a listed one.
    std::vector<Sprite*> listed_effects_of_type(double type) {
        std::vector<Sprite*> out;
        ObjectList& list = frames.list(kEffectsList);
        // Instance numbers run from 1 up to and including the count.
        for (int i = 1; i <= list.instance_count(); ++i) {
            auto* e = static_cast<Sprite*>(list.instance(i));
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// Commits: each step of the root sees what earlier steps created; nothing
// created inside the group dispatcher is listed before it returns.

TEST_F(LevelEventsTest, TheGroupDispatcherNeverCommits) {
    set_flag(frames, LevelFlag::kLevelGroups, true);
    // The reference object is moved away from the view corner so that the overlay's position tells
    // where it was made: (300, 200) means at the reference object, (40, 30) would mean at the
    // view.
    reference_object(frames).set_position(300, 200);
    ASSERT_EQ(global(frames, kGlobalRoomStarted), 0.0);

    run_level_groups(frames);

    // The room start made the subtractive overlay, which waits for a commit.
    EXPECT_TRUE(listed_effects_of_type(47).empty());
    std::vector<Sprite*> overlays;
    for (FrameObject* o : frames.new_instances) {
        // The type is compared before the cast, because new_instances may hold objects of other
        // types and only an effect has a kEffectsType value to read.
        if (o->type_id == kEffectsList && value(*static_cast<Sprite*>(o), kEffectsType) == 47.0) {
            overlays.push_back(static_cast<Sprite*>(o));
        }
    }
    // This has to be an assertion that ends the test, since the next line indexes the first
    // element.
    ASSERT_EQ(overlays.size(), 1u);
    Sprite* overlay = overlays[0];
    EXPECT_EQ(overlay->x, 300);
    EXPECT_EQ(overlay->y, 200);
}

// Counterpart of the test above with the same starting state, but run through the whole tick. The
// overlay is again made at (300, 200), and finding it at (40, 30) shows that a commit happened
// between the groups and the step that places view overlays.
TEST_F(LevelEventsTest, AnInstanceMadeByAStepIsListedForTheStepsAfterIt) {
    set_flag(frames, LevelFlag::kLevelGroups, true);
    reference_object(frames).set_position(300, 200);

    run_level_events(frames);

    // Made inside the groups at the old reference position, then committed
    // and put at the view origin by a later step of the same tick.
    EXPECT_TRUE(frames.new_instances.empty());
    const std::vector<Sprite*> overlays = listed_effects_of_type(47);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->x, 40);
    EXPECT_EQ(overlays[0]->y, 30);
    // Layer 5 is the one that the level set-up names "Subtractive".
    EXPECT_EQ(overlays[0]->layer, &frames.layer(5));
}

TEST_F(LevelEventsTest, AnInstanceQueuedBeforeTheTickJoinsAtTheFirstCommit) {
    // Made by hand rather than with effect(), so that it is still waiting in new_instances when
    // the tick begins. If the first commit came after the step that places followers, it would
    // stay at (500, 500).
    Sprite* follower = create_Effects(500, 500);
    frames.add_instance(follower, 3);
    set_value(*follower, kEffectsType, 161617);
    // The sub-opacity of 600 expected below is given only in a started room; with the global at 0
    // it would stay 0.
    set_global(frames, kGlobalRoomStarted, 1);

    run_level_events(frames);

    EXPECT_EQ(listed_effects_of_type(161617).size(), 1u);
    EXPECT_EQ(follower->x, 40);
    EXPECT_EQ(follower->y, 30);
    EXPECT_EQ(value(*follower, kEffectsSubOpacity), 600.0);
}

// ---------------------------------------------------------------------------
// The steps that run whatever the groups' flag holds.

TEST_F(LevelEventsTest, WithoutTheLevelGroupsTheUngatedStepsStillRun) {
    // A room load turns the groups off and puts the view at the frame's
    // top-left screen.
    set_value(level_controller(frames), kLevelControllerLoadRequest, kLoadRequested);
    // Both effects start at (500, 500), well away from the expected 0, so reaching 0 proves that
    // the ungated steps moved them to the view's new corner.
    Sprite* follower = effect(161617, 500, 500);
    Sprite* overlay47 = effect(47, 500, 500);

    run_level_events(frames);

    EXPECT_FALSE(flag(frames, LevelFlag::kLevelGroups));
    EXPECT_EQ(global(frames, kGlobalRoomStarted), 0.0) << "the groups did not run";
    EXPECT_EQ(follower->x, 0);
    EXPECT_EQ(overlay47->y, 0);
    EXPECT_EQ(value(*follower, kEffectsSubOpacity), 0.0) << "faded in only once the room has started";
    EXPECT_TRUE(working(frames).has(store_key("parameter"))) << "the reading keys are made when absent";
}

struct SwitchCase {
    const char* name;
    double build_switch;
    double mode_before;
    bool f12;
    double mode_after;
};

// The rows show that F12 sets the mode to 1 rather than toggling it: a mode of 1 stays 1 and a
// mode of 2 becomes 1. The build switch at 0 blocks the key altogether.
TEST_F(LevelEventsTest, F12TurnsDeveloperModeOnOnlyWhereTheBuildAllowsIt) {
    const SwitchCase cases[] = {
        {"allowed", 1, 0, true, 1},
        {"not allowed", 0, 0, true, 0},
        {"no key", 1, 0, false, 0},
        {"never off", 1, 1, true, 1},
        {"from two", 1, 2, true, 1},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one frame and its input, so a press recorded for an earlier row must be
        // dropped. Otherwise the "no key" row would still see F12.
        input_records.key_count = 0;
        if (c.f12) press(SDLK_F12);
        set_global(frames, kGlobalBuildSwitch, c.build_switch);
        set_global(frames, kGlobalDeveloperMode, c.mode_before);
        run_level_events(frames);
        EXPECT_EQ(global(frames, kGlobalDeveloperMode), c.mode_after);
    }
}

// Two ticks are needed. The first one renames the key and must already hold the follower back
// because of the new name; the second, with that key taken out, places the follower and brings it
// to the front.
TEST_F(LevelEventsTest, NofadeTurnsIntoNofade2BeforeTheReferenceFollowersArePlaced) {
    Sprite* follower = effect(-456, 7, 8);
    Sprite* other = effect(3, 9, 9);  // in front of the follower on its layer
    ASSERT_GT(other->get_index_in_layer(), follower->get_index_in_layer());
    working(frames).insert(kNoFade, 1);

    run_level_events(frames);
    EXPECT_FALSE(working(frames).has(kNoFade));
    EXPECT_TRUE(working(frames).has(kNoFade2));
    // The new key starts at 0 and does not take over the 1 that was stored under the old one.
    EXPECT_EQ(working(frames).number(kNoFade2), 0.0);
    EXPECT_EQ(follower->x, 7) << "not placed while nofade2 exists";

    // It is the key's presence that holds the followers back, not its value, which is already 0.
    // So the test has to remove the key for the next tick to place them.
    working(frames).remove(kNoFade2);
    run_level_events(frames);
    // The start values give no borders: the groups put the reference
    // object at the view origin.
    EXPECT_EQ(reference_object(frames).x, 40);
    EXPECT_EQ(reference_object(frames).y, 30);
    EXPECT_EQ(follower->x, 40);
    EXPECT_EQ(follower->y, 30);
    EXPECT_GT(follower->get_index_in_layer(), other->get_index_in_layer()) << "brought to front";
}

TEST_F(LevelEventsTest, OverlayTextsAndBordersComeToTheFrontInOrder) {
    // The text is made before the effect and so starts behind it on layer 9. Finding it directly
    // behind the four borders shows that the tick reordered the layer.
    auto* text = make<TextHolder>(kOverlayTextList, 0, 0, 9);
    make(kEffectsList, 0, 0, 9);  // something to be in front of
    run_level_events(frames);
    // Layer 9 from the back: ..., the overlay texts, bottom, left, right, top.
    Layer& top_layer = frames.layer(9);
    std::vector<FrameObject*> front_five;
    // The walk goes from the front towards the back and stops on the count alone, so layer 9 must
    // hold at least five objects. The four borders, the text and the effect make six.
    for (FrameObject* o = top_layer.front(); front_five.size() < 5; o = o->prev) front_five.push_back(o);
    EXPECT_EQ(front_five[0], &screen_border(frames, ScreenBorder::kTop));
    EXPECT_EQ(front_five[1], &screen_border(frames, ScreenBorder::kRight));
    EXPECT_EQ(front_five[2], &screen_border(frames, ScreenBorder::kLeft));
    EXPECT_EQ(front_five[3], &screen_border(frames, ScreenBorder::kBottom));
    EXPECT_EQ(front_five[4], text);
}

// ---------------------------------------------------------------------------
// Effects that follow the view, the reference object or orbit a centre.

TEST_F(LevelEventsTest, ViewOverlaysGoToTheReferenceInsideTheGroupsAndToTheViewAfterThem) {
    set_flag(frames, LevelFlag::kLevelGroups, true);
    Sprite* overlay = effect(16, 900, 900);
    // Hidden beforehand, so that the visibility check below shows the events turning the overlay
    // on.
    overlay->set_visible(false);
    Sprite* fading = effect(16, 900, 900);
    // The two sprites share the cutscene value -99 and differ only in kEffectsVariable4. That
    // value alone decides whether the sub-opacity becomes 500 or stays 0.
    set_value(*fading, kEffectsCutscene, -99);
    set_value(*fading, kEffectsVariable4, 1);
    Sprite* not_fading = effect(16, 900, 900);
    set_value(*not_fading, kEffectsCutscene, -99);

    run_level_events(frames);

    // The start values give no borders: the reference object is the view origin.
    EXPECT_EQ(reference_object(frames).x, 40);
    EXPECT_EQ(reference_object(frames).y, 30);
    EXPECT_TRUE(overlay->is_visible());
    EXPECT_EQ(overlay->x, 40);
    EXPECT_EQ(overlay->y, 30);
    EXPECT_EQ(value(*fading, kEffectsSubOpacity), 500.0);
    EXPECT_EQ(value(*not_fading, kEffectsSubOpacity), 0.0);
}

// Types -1848 and -1847 are stretched over the 1280 by 720 view and moved to the reference
// object's x of 40. Type -1846, the next number up, stays at the x of 0 that effect() gave it.
TEST_F(LevelEventsTest, FullViewEffectsCoverTheViewAtTheReference) {
    set_flag(frames, LevelFlag::kLevelGroups, true);
    Sprite* low = effect(-1848);
    Sprite* high = effect(-1847);
    Sprite* outside = effect(-1846);
    run_level_groups(frames);
    for (Sprite* e : {low, high}) {
        EXPECT_FLOAT_EQ(e->get_scaled_width(), 1280.0f);
        EXPECT_FLOAT_EQ(e->get_scaled_height(), 720.0f);
        EXPECT_EQ(e->x, 40);
    }
    EXPECT_EQ(outside->x, 0);
}

// One row of the orbit table: the state before a single tick and what that tick must leave. The
// expected offsets are measured from the centre at (500, 400) that the test gives each sprite.
struct OrbitCase {
    const char* name;
    double radius;
    double angle;
    double grow;   // "variable4"
    double age;    // "variable5"
    double expected_dx;
    double expected_dy;
    double expected_radius;
    double expected_age;
    double expected_subopacity;
};

// The place is worked out from the angle and radius as they were before the tick, and only then do
// both advance. For the quarter turn, angle 90 gives (500, 500) while the stored angle becomes
// 97.5. In the "growing" row the offset is still 100 although the radius has already become
// 123.33.
TEST_F(LevelEventsTest, OrbitEffectsCircleTheirCentreGrowAndFade) {
    // One tick at 60 per second: the angle moves 7.5 degrees, the age 1.
    const double grown = 100 + 1400.0 / 60;
    // The rows sit on both sides of the growth limit: an age going from 2 to 3 leaves the radius
    // alone, while one going from 3 to 4 adds 23.33. With kEffectsVariable4 at 0 neither age nor
    // radius changes, yet an age of 30 still fades the sprite to 600.
    const OrbitCase cases[] = {
        {"quarter turn", 100, 90, 0, 0, 0, 100, 100, 0, 0},
        {"half turn", 100, 180, 0, 0, -100, 0, 100, 0, 0},
        {"three quarters", 100, 270, 0, 0, 0, -100, 100, 0, 0},
        {"young", 100, 0, 1, 2, 100, 0, 100, 3, 0},
        {"growing", 100, 0, 1, 3, 100, 0, grown, 4, 0},
        {"old", 100, 0, 1, 28, 100, 0, grown, 29, 600},
        {"old but not growing", 100, 0, 0, 30, 100, 0, 100, 30, 600},
    };
    for (const OrbitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = effect(161616);
        set_value(*e, kEffectsCutscene, -97);
        set_value(*e, kEffectsVariable, 500);
        set_value(*e, kEffectsVariable2, 400);
        set_value(*e, kEffectsVariable3, c.radius);
        set_value(*e, kEffectsVariable6, c.angle);
        set_value(*e, kEffectsVariable4, c.grow);
        set_value(*e, kEffectsVariable5, c.age);
        {
            // move_orbit_effects is given no sprite, so the list's selection is narrowed to this
            // row's effect first. The inner block keeps the scope alive for just this one call.
            SelectionScope scope(frames.selection_stack, frames.list(kEffectsList));
            keep_if<Sprite>(frames.list(kEffectsList), [&](Sprite& s) { return &s == e; });
            move_orbit_effects(frames);
        }
        // The tolerance takes up rounding in the sine and cosine, which do not come out as exact
        // zeros at 90, 180 or 270 degrees.
        EXPECT_NEAR(e->exact_x, 500 + c.expected_dx, 1e-9);
        EXPECT_NEAR(e->exact_y, 400 + c.expected_dy, 1e-9);
        EXPECT_DOUBLE_EQ(value(*e, kEffectsVariable6), c.angle + 7.5);
        EXPECT_FLOAT_EQ(e->angle, static_cast<float>(c.angle + 7.5));
        EXPECT_DOUBLE_EQ(value(*e, kEffectsVariable3), c.expected_radius);
        EXPECT_DOUBLE_EQ(value(*e, kEffectsVariable5), c.expected_age);
        EXPECT_EQ(value(*e, kEffectsSubOpacity), c.expected_subopacity);
        // Each row's sprite is taken away before the next row makes its own, so that rows do not
        // pile up in the effects list.
        e->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(LevelEventsTest, OrbitEffectsCentreOnThePlayerOrOnTheViewWhileSkippo2) {
    set_global(frames, kGlobalRoomStarted, 1);  // no room entry centring the view
    // A player placed by its own events stands at its "x" and "y".
    Sprite& player = player_controller(frames);
    set_value(player, kMotherFreePos, 1);
    set_value(player, kMotherX, 600);
    set_value(player, kMotherY, 500);
    player.set_position(600, 500);
    Sprite* orbit = effect(161616);
    // Cutscene value -96 makes the centre follow the player, while the -97 of the test above
    // leaves the centre as given. The neighbouring value -95 is no orbit kind, so that sprite
    // stays at x 3.
    set_value(*orbit, kEffectsCutscene, -96);
    Sprite* other = effect(161616, 3, 3);
    set_value(*other, kEffectsCutscene, -95);

    run_level_events(frames);
    EXPECT_DOUBLE_EQ(value(*orbit, kEffectsVariable), 600);
    // The centre lies above the player's own y, by four tenths of the scaled height, so it moves
    // with the sprite's size.
    EXPECT_DOUBLE_EQ(value(*orbit, kEffectsVariable2), 500 - 0.4 * player.get_scaled_height());
    EXPECT_EQ(other->x, 3) << "only the orbit kinds move";

    // The first tick's room exit asked for a cover, whose first tick would
    // take the orbiting pieces away: no cover here.
    working(frames).remove(kNewPause);
    working(frames).insert(kSkipScene, 1);
    run_level_events(frames);
    // While the key exists the centre is the middle of the view instead: 640 + 40 = 680 across and
    // 360 + 30 = 390 down.
    EXPECT_DOUBLE_EQ(value(*orbit, kEffectsVariable), 1280 * 0.5 + 40);
    EXPECT_DOUBLE_EQ(value(*orbit, kEffectsVariable2), 720 * 0.5 + 30);
}

// ---------------------------------------------------------------------------
// Steps of the group dispatcher.

struct LetterboxCase {
    const char* name;
    double play_width;
    double play_height;
    double scaling_mode;
    double option7;
    double scale;
    double border_width;
    double border_height;
};

// In the half-height row the scale is 720 / 360 = 2, the 600 wide area covers 1200, and each side
// border is (1280 - 1200) / 2 / 2 = 20. A width of 1000 gives 1280 / 1000 = 1.28, which option7 at
// 0 cuts down to 1 and option7 at 1 keeps. At a scale of 1 the borders are 140 and 60.
TEST_F(LevelEventsTest, TheLetterboxScalesThePlayAreaAndFramesItWithBorders) {
    const LetterboxCase cases[] = {
        {"start values", 1280, 720, 1, 0, 1, 0, 0},
        {"start values, exact fit", 1280, 720, 1, 1, 1, 0, 0},
        {"by height", 960, 720, 0, 0, 1, 160, 0},
        {"by height, half", 600, 360, 0, 0, 2, 20, 0},
        {"by width, whole steps of a half", 1000, 600, 1, 0, 1, 140, 60},
        {"by width, exact", 1000, 500, 1, 1, 1.28, 0, (720 - 640) * 0.5 / 1.28},
    };
    for (const LetterboxCase& c : cases) {
        SCOPED_TRACE(c.name);
        set_global(frames, kGlobalPlayWidth, c.play_width);
        set_global(frames, kGlobalPlayHeight, c.play_height);
        set_global(frames, kGlobalScalingMode, c.scaling_mode);
        settings(frames).table().insert_double("option7", c.option7);
        settings(frames).set(kOption7, c.option7);
        // The same frame serves every row, so a row has to set each input the letterbox reads; one
        // left out would keep the value of the row before.
        run_level_groups(frames);
        EXPECT_NEAR(global(frames, kGlobalViewScale), c.scale, 1e-6);
        EXPECT_EQ(global(frames, kGlobalOption7), c.option7);
        EXPECT_NEAR(global(frames, kGlobalBorderWidth), c.border_width, 1e-4);
        EXPECT_NEAR(global(frames, kGlobalBorderHeight), c.border_height, 1e-4);
        Sprite& left = screen_border(frames, ScreenBorder::kLeft);
        Sprite& right = screen_border(frames, ScreenBorder::kRight);
        Sprite& top = screen_border(frames, ScreenBorder::kTop);
        Sprite& bottom = screen_border(frames, ScreenBorder::kBottom);
        EXPECT_NEAR(left.get_scaled_width(), c.border_width, 1e-3);
        EXPECT_NEAR(left.get_scaled_height(), 720 / c.scale, 1e-3);
        EXPECT_NEAR(top.get_scaled_width(), 1280 / c.scale, 1e-3);
        EXPECT_EQ(left.x, 40);
        EXPECT_EQ(top.y, 30);
        // The right and bottom borders are pinned by their far edges to the view, at 1320 and 750,
        // whatever their thickness.
        EXPECT_NEAR(right.exact_x + right.get_scaled_width(), 40 + 1280, 1e-3);
        EXPECT_NEAR(bottom.exact_y + bottom.get_scaled_height(), 30 + 720, 1e-3);
        // The reference object sits at the inner corner of the left and top borders. In the first
        // "by height" row the left border is 160 wide, which puts it at (200, 30).
        EXPECT_NEAR(reference_object(frames).exact_x, 40 + left.get_scaled_width(), 1e-4);
        EXPECT_NEAR(reference_object(frames).exact_y, 30 + top.get_scaled_height(), 1e-4);
    }
}

// Covers both scaling modes. Scaling by width with a width of 0 gives a scale of 0 and a NaN
// border, and scaling by height with a height of 0 gives a NaN scale.
TEST_F(LevelEventsTest, APlayAreaOfNoWidthGivesNoScaleRatherThanAnUndefinedOne) {
    set_global(frames, kGlobalPlayWidth, 0);
    run_level_groups(frames);
    EXPECT_EQ(global(frames, kGlobalViewScale), 0.0);
    // NaN compares unequal to everything, itself included, so isnan is the way to check for it.
    EXPECT_TRUE(std::isnan(global(frames, kGlobalBorderWidth)));

    // The play width is still 0 from the first half, so from here on the area has neither width
    // nor height.
    set_global(frames, kGlobalScalingMode, 0);
    set_global(frames, kGlobalPlayHeight, 0);
    run_level_groups(frames);
    EXPECT_TRUE(std::isnan(global(frames, kGlobalViewScale)));
    EXPECT_EQ(screen_border(frames, ScreenBorder::kLeft).x, 40) << "a border still has a place";
    // The globals keep the NaN; the sprites' sizes and places never take it.
    for (ScreenBorder b : {ScreenBorder::kLeft, ScreenBorder::kRight, ScreenBorder::kTop, ScreenBorder::kBottom}) {
        const Sprite& border = screen_border(frames, b);
        EXPECT_EQ(border.get_scaled_width(), 0.0f) << static_cast<int>(b);
        EXPECT_EQ(border.get_scaled_height(), 0.0f) << static_cast<int>(b);
        EXPECT_TRUE(std::isfinite(border.exact_x) && std::isfinite(border.exact_y)) << static_cast<int>(b);
    }
    // With the left and top borders at size 0, the inner corner falls back to the view's own
    // corner.
    EXPECT_EQ(reference_object(frames).exact_x, 40);
    EXPECT_EQ(reference_object(frames).exact_y, 30);
}

TEST_F(LevelEventsTest, CountdownsFallBySixtyASecondWhileTheirKeysExist) {
    // The store is read again through w after the tick, so w has to stay a view of the live store
    // and not a snapshot.
    Store w = working(frames);
    w.insert(kWaitingPause, 10);
    w.insert(kHoproll, 0.5);
    run_level_groups(frames);
    EXPECT_DOUBLE_EQ(w.number(kWaitingPause), 9);
    EXPECT_FALSE(w.has(kHoproll)) << "run out, so its end check removed it";
    EXPECT_FALSE(w.has(kLockPress)) << "an absent countdown is not made";
}

// A tick with the pause global at 1 leaves the room unstarted. One unpaused tick is then enough to
// set the global to 1, with nothing carried over from the paused one.
TEST_F(LevelEventsTest, TheRoomStartsAfterAWholeUnpausedTick) {
    set_global(frames, kGlobalPause, 1);
    run_level_groups(frames);
    EXPECT_EQ(global(frames, kGlobalRoomStarted), 0.0);
    set_global(frames, kGlobalPause, 0);
    run_level_groups(frames);
    EXPECT_EQ(global(frames, kGlobalRoomStarted), 1.0);
}

TEST_F(LevelEventsTest, TheRoomExitGroupClearsItsScratchValuesEveryTick) {
    // Each value is set to 5 first, because a 0 left over from the start would pass the check
    // without any clearing.
    for (int g : {kGlobalCounter, kGlobalScratch7, kGlobalSoundScratch}) set_global(frames, g, 5);
    run_level_groups(frames);
    for (int g : {kGlobalCounter, kGlobalScratch7, kGlobalSoundScratch}) EXPECT_EQ(global(frames, g), 0.0) << g;
}

TEST_F(LevelEventsTest, APendingTransitionIsDroppedAtRoomStartAndThePlayerAnimates) {
    Sprite& controller = level_controller(frames);
    Sprite& player = player_sprite(frames);
    // The animation machine would pick the player's animation afresh.
    set_flag(frames, LevelFlag::kPlayerAnimationState, false);
    // Stopped by hand so that the flag has something to show: it must survive the tick in a
    // started room and be cleared by the one that starts the room.
    player.stop_animation();
    set_string(controller, kLevelControllerStrTransition, "left");
    set_global(frames, kGlobalRoomStarted, 1);
    run_level_groups(frames);
    EXPECT_EQ(string(controller, kLevelControllerStrTransition), "left") << "only at room start";
    EXPECT_NE(player.sprite_flags & Sprite::kStopped, 0u);

    set_global(frames, kGlobalRoomStarted, 0);
    frames.params.count = 3;
    run_level_groups(frames);
    EXPECT_EQ(string(controller, kLevelControllerStrTransition), "");
    // The release call wrote its own count (later calls of the tick write theirs).
    EXPECT_NE(frames.params.count, 3);
    EXPECT_EQ(player.sprite_flags & Sprite::kStopped, 0u);
}

// The clean-up acts on the change to "off", not on being off, and judges this by consecutive loop
// counts. That is why loop_count is advanced by hand before each call. A mode of 2 is reset to 0
// before the check, so that tick still counts as off and the text survives.
TEST_F(LevelEventsTest, DeveloperModeTwoEndsAtTheNextTickAndTheOverlayTextsGoOnce) {
    auto* text = make<TextHolder>(kOverlayTextList, 0, 0, 8);
    // Off from the frame's first tick: the clean-up does not act.
    frames.loop_count = 0;
    run_level_groups(frames);
    EXPECT_FALSE(text->flags & FrameObject::kDestroyed);

    frames.loop_count = 1;
    run_level_groups(frames);
    EXPECT_FALSE(text->flags & FrameObject::kDestroyed) << "still off: nothing new";

    set_global(frames, kGlobalDeveloperMode, 2);
    frames.loop_count = 2;
    run_level_groups(frames);
    EXPECT_EQ(global(frames, kGlobalDeveloperMode), 0.0);
    EXPECT_FALSE(text->flags & FrameObject::kDestroyed) << "two is turned off first, in the same tick";

    // A tick with mode 1 breaks the run of "off" ticks. The following tick at count 4 is then the
    // first one off again, and there the text is destroyed.
    set_global(frames, kGlobalDeveloperMode, 1);
    frames.loop_count = 3;
    run_level_groups(frames);
    set_global(frames, kGlobalDeveloperMode, 0);
    frames.loop_count = 4;
    run_level_groups(frames);
    EXPECT_TRUE(text->flags & FrameObject::kDestroyed);
}

TEST_F(LevelEventsTest, TheBorderMarkerFollowsTheCamera) {
    set_global(frames, kGlobalRoomStarted, 1);  // no room entry moving the camera
    Sprite& cam = camera(frames);
    cam.set_position(700, 500.25);
    set_value(cam, kScrollYParallax, 3);
    run_level_groups(frames);
    // The marker is the camera's centre less half the view height, plus the parallax: 500.25 - 360
    // + 3 = 143.25. The quarter shows that the camera's fraction is not rounded away.
    EXPECT_DOUBLE_EQ(value(screen_border(frames, ScreenBorder::kLeft), kBorderMarkerY), 500.25 - 360 + 3);
}

// ---------------------------------------------------------------------------
// Gates: each group runs behind its flag, global value or room.

struct GateCase {
    // One gate and its evidence. set_gate puts a frame into the open or closed state, and ran
    // looks for a side effect of the guarded group after one tick. Both take the fixture as an
    // argument, so they work on the fresh one made for each run and not on the test's own.
    const char* name;
    std::function<void(EventFixture&, bool open)> set_gate;
    std::function<bool(EventFixture&)> ran;
};

TEST_F(LevelEventsTest, EachGroupRunsOnlyBehindItsGate) {
    const std::vector<GateCase> cases = {
        {"level groups: flag 2, opened by the room switch unless a room load runs",
         [](EventFixture& f, bool open) {
             set_flag(f.frames, LevelFlag::kLevelGroups, open);
             // Turning the flag off would not keep the groups closed by itself: without a pending
             // load the room switch turns it on again within the tick.
             set_value(level_controller(f.frames), kLevelControllerLoadRequest, open ? kLoadIdle : kLoadRequested);
         },
         [](EventFixture& f) { return global(f.frames, kGlobalRoomStarted) == 1.0; }},
        {"player groups: flag 6",
         [](EventFixture& f, bool open) {
             set_flag(f.frames, LevelFlag::kLevelGroups, true);
             set_flag(f.frames, LevelFlag::kGameplay, open);
             set_value(player_controller(f.frames), kMotherCharacter, 1);
         },
         [](EventFixture& f) { return !player_sprite(f.frames).is_visible(); }},
        {"gameplay groups: flag 6",
         [](EventFixture& f, bool open) {
             set_flag(f.frames, LevelFlag::kLevelGroups, true);
             set_flag(f.frames, LevelFlag::kGameplay, open);
             // Set to 1 so that the groups have something to clear; a 0 after the tick is the
             // evidence that they ran.
             set_value(*f.frames.list(kNpcList).instance(1), kNpcOnScreen, 1);
         },
         [](EventFixture& f) { return value(*f.frames.list(kNpcList).instance(1), kNpcOnScreen) == 0.0; }},
        {"camera: flag 28",
         [](EventFixture& f, bool open) {
             set_flag(f.frames, LevelFlag::kLevelGroups, true);
             set_flag(f.frames, LevelFlag::kCameraAndMinimap, open);
             set_global(f.frames, kGlobalRoomStarted, 1);  // no room entry moving the view
             // Far from the centre of (680, 390) that belongs to the present view, so a camera
             // that runs has to request a scroll other than 40.
             camera(f.frames).set_position(1000, 1000);
         },
         [](EventFixture& f) { return f.frames.requested_scroll_x != 40; }},
        {"fade: flag 29",
         [](EventFixture& f, bool open) {
             set_flag(f.frames, LevelFlag::kLevelGroups, true);
             set_flag(f.frames, LevelFlag::kFade, open);
         },
         [](EventFixture& f) { return progress(f.frames).has(store_key("subtractive")); }},
        {"safe position: on the ground",
         [](EventFixture& f, bool open) {
             set_flag(f.frames, LevelFlag::kLevelGroups, true);
             // With no floor here the movement group would make the player fall.
             set_flag(f.frames, LevelFlag::kPlayerMovement, false);
             set_value(player_controller(f.frames), kMotherAir, open ? 0 : 1);
         },
         [](EventFixture& f) { return working(f.frames).has(kErrorX); }},
        {"display key: developer mode 1",
         [](EventFixture& f, bool open) {
             set_flag(f.frames, LevelFlag::kLevelGroups, true);
             // The closed side uses a value that is neither 0 nor 1, so the row also fails if the
             // gate merely asks for a nonzero mode.
             set_global(f.frames, kGlobalDeveloperMode, open ? 1 : 4203);
             // The counter is shared by all runs, so it is zeroed here, before the tick that may
             // add to it.
             windowed_requests = 0;
             f.frames.app = &kRecordingApp;
             EventFixture::press(SDLK_F5);
         },
         [](EventFixture&) { return windowed_requests == 1; }},
        {"room scenes: flag 23",
         [](EventFixture& f, bool open) {
             set_flag(f.frames, LevelFlag::kLevelGroups, true);
             set_flag(f.frames, LevelFlag::kRoomScenes, open);
             set_value(reference_object(f.frames), kReferenceDialoguePause, 1);
         },
         [](EventFixture& f) { return value(reference_object(f.frames), kReferenceDialoguePause) == 0.0; }},
        {"ambience loop: flag 127",
         [](EventFixture& f, bool open) {
             set_flag(f.frames, LevelFlag::kAmbienceLoop, open);
             // A started room keeps its ambience: the room entry empties it.
             set_global(f.frames, kGlobalRoomStarted, 1);
             set_string(reference_object(f.frames), kReferenceStrAmbience, "wind,10,,,0");
         },
         [](EventFixture& f) {
             return string(reference_object(f.frames), kReferenceStrAmbienceStarted) == "wind,10,,,0";
         }},
    };
    for (const GateCase& c : cases) {
        // Each gate is tried closed as well as open. A group that ignores its gate fails the
        // closed run, and one that never runs fails the open run.
        for (bool open : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (open ? ", open" : ", closed"));
            // A new frame for each run keeps one gate's state from reaching the next. The lines
            // below repeat what the gates need from the LevelEventsTest constructor, so a change
            // to the starting view there has to be made here too.
            EventFixture fresh;
            fresh.enter_level();
            room_loaded(fresh.frames);
            set_flag(fresh.frames, LevelFlag::kCameraAndMinimap, false);
            fresh.frames.requested_scroll_x = 40;
            player_controller(fresh.frames).set_position(680, 438);  // the room entry's view is the same
            set_value(camera(fresh.frames), kScrollShakeVel, 0);
            c.set_gate(fresh, open);
            run_level_events(fresh.frames);
            EXPECT_EQ(c.ran(fresh), open);
        }
    }
}

}  // namespace level_events_test

namespace level_events_test {

// The HUD root leaves the input counters to the input group: a held key
// counts exactly one tick's worth in each whole tick.
TEST_F(LevelEventsTest, AHeldKeyCountsOnceATick) {
    set_global(frames, kGlobalRoomStarted, 1);
    input_bits = kInputAttack;
    // A second count within the tick would show at once, as 2 after the first tick instead of 1.
    for (double ticks : {1.0, 2.0, 3.0}) {
        run_level_events(frames);
        EXPECT_DOUBLE_EQ(value(input_helper(frames), kInputHelperAttackHeld), ticks);
    }
    input_bits = 0;
}

}  // namespace level_events_test
