/*
 * Runs run_story_house on a small level and checks which groups of rules act in a room, in what
 * order, and under which conditions. Some rules wait for a key in the working store and remove it
 * once served; others depend on the room-started global (0 on entry), on pause or on the chapter.
 * The fixture starts out unpaused and past the entry tick, and each test changes only what its
 * rule depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object180.h"
#include "game/definitions/values/object181.h"
#include "game/definitions/values/object182.h"
#include "game/definitions/values/object183.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object91.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace story_house_test {

class HouseFixture : public level_frame::LevelFrameFixture {
protected:
    HouseFixture() {
        // "Sky" needs six frames because the darkening test forces frame 5, and object 91 needs
        // two animations so that it can switch between showing the ivory colour and not.
        enter_level({{182, {level_frame::placeholder_animation("Sky", 6, 0, -1)}},
                     {91, {level_frame::placeholder_animation("Stand", 1, 0, -1),
                           level_frame::placeholder_animation("Ivory Color", 1, 0, -1)}}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPause, 0);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
    }
    void in_room(const char* room) { set_string(level_controller(frames), kLevelControllerStrRoom, room); }
    void tick() { run_story_house(frames); }
};

class HouseRulesTest : public ::testing::Test, public HouseFixture {};

// Room "29+" runs the intro cave: its "goroom" leaves for "blocky".
TEST_F(HouseRulesTest, TheIntroCaveRunsInItsRoom) {
    in_room("29+");
    // The request lies in the key being present, since its value is 0. Serving it removes the key,
    // so it leaves the room only once.
    working(frames).insert(kGoRoom, 0);
    tick();
    EXPECT_FALSE(working(frames).has(kGoRoom));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,blocky,2+,1,1");
}

// Room "2+" runs the village, the crawl and the town in that order: on an
// entry tick the village writes the player's place, the crawl row writes
// it again with the crawl's camera height, and the town serves "elro2".
TEST_F(HouseRulesTest, TheVillageRoomRunsItsThreeGroupsInOrder) {
    struct Case {
        double village17;
        double pause;
        const char* place;
    };
    // The last writer wins. The village writes the player's own height, 300, and the crawl
    // replaces it with 640 only at chapter 10 and unpaused; pausing or chapter 9 leaves the 300 in
    // place.
    for (const Case& c : {Case{10, 0, "1234,640"}, Case{10, 1, "1234,300"}, Case{9, 0, "1234,300"}}) {
        in_room("2+");
        progress(frames).remove(kVillage17);
        progress(frames).insert(kVillage17, c.village17);
        set_global(frames, kGlobalPause, c.pause);
        set_global(frames, kGlobalRoomStarted, 0);
        player_controller(frames).set_position(1234, 300);
        // Stored again for each case, because the tick before has used the request up.
        working(frames).insert(kElro2Request, 0);
        tick();
        EXPECT_EQ(string(level_controller(frames), kLevelControllerStrWeather), c.place) << c.village17 << " " << c.pause;
        EXPECT_FALSE(working(frames).has(kElro2Request));
    }
}

TEST_F(HouseRulesTest, TheCrawlStepWritesThePlayersPlaceBeforeItsScene) {
    in_room("2+");
    progress(frames).insert(kVillage17, 10);
    player_controller(frames).set_x(1234);
    // A leftover time, so that the 0 read after the tick shows that the crawl's scene has reset
    // it. This is not an entry tick, so the crawl does not depend on one.
    set_value(reference_object(frames), kReferenceSceneTimer3, 7);
    tick();
    EXPECT_EQ(value(reference_object(frames), kReferenceSceneTimer3), 0);
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrWeather), "1234,640");
}

TEST_F(HouseRulesTest, EpilogueGroupsCloseOnEveryEntryTickOnly) {
    in_room("12+");
    set_flag(frames, LevelFlag::kEndResults, true);
    set_flag(frames, LevelFlag::kEndingSequence, true);
    // The ordinary tick has to come first: the entry tick lowers both flags, and nothing would be
    // left to show that they survive outside an entry.
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kEndResults));
    EXPECT_TRUE(flag(frames, LevelFlag::kEndingSequence));
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kEndResults));
    EXPECT_FALSE(flag(frames, LevelFlag::kEndingSequence));
}

TEST_F(HouseRulesTest, IvorySparklesRunOnlyUnpausedOverTheObjectsShowingIt) {
    in_room("12+");
    Sprite& plain = place(kObject91List);
    Sprite& ivory = place(kObject91List);
    frames.commit_new_instances();
    plain.set_animation("Stand");
    ivory.set_animation("Stand");
    tick();
    EXPECT_TRUE(made(kEffectsList).empty()) << "nothing shows the colour";
    ivory.set_animation("Ivory Color");
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_TRUE(made(kEffectsList).empty()) << "paused";
    set_global(frames, kGlobalPause, 0);
    tick();
    const std::vector<Sprite*> particles = made(kEffectsList);
    // Ends the test when there are no particles, since the loop below would otherwise pass without
    // checking one.
    ASSERT_FALSE(particles.empty());
    for (const Sprite* p : particles) EXPECT_EQ(p->get_y(), ivory.get_box_edge(3) + 10) << "off the ivory object";
    // Only one of the two objects shows the colour, yet both must be selected again afterwards, or
    // code that runs later on this list would see just a part of it.
    EXPECT_EQ(frames.list(kObject91List).selected_count(), 2) << "the selection comes back";
}

TEST_F(HouseRulesTest, TheDarkeningTintsOnceAndClearsTheSkyFromFrameFour) {
    in_room("12+");
    FrameObject& backdrop = place<FrameObject>(kObject180List);
    FrameObject& ground = place<FrameObject>(kObject183List);
    FrameObject& plain = place<FrameObject>(kObject181List);
    // Two objects of the same list, differing only in kObject181Rule, must come out in two
    // different tints.
    FrameObject& rule1 = place<FrameObject>(kObject181List);
    set_value(rule1, kObject181Rule, 1);
    std::vector<Sprite*> sky;
    for (int frame : {3, 4, 5}) {
        Sprite& s = place(kObject182List);
        s.set_animation("Sky");
        s.force_frame(frame);
        sky.push_back(&s);
    }
    frames.commit_new_instances();
    // An unusual alpha shows that the tint replaces red, green and blue but keeps the
    // transparency: 77 is still there in the expected colour.
    backdrop.blend_color.a = 77;
    Store w = working(frames);
    w.insert(kMakeDark2, 5);
    w.insert(kDarkening, 1);
    tick();
    EXPECT_FALSE(w.has(kDarkening));
    EXPECT_EQ(w.number(kMakeDark2), 5) << "kept when present";
    EXPECT_EQ(backdrop.blend_color, (Color{110, 102, 102, 77}));
    EXPECT_EQ(ground.blend_color, (Color{121, 101, 103, 255}));
    EXPECT_EQ(plain.blend_color, (Color{85, 68, 68, 255}));
    EXPECT_EQ(rule1.blend_color, (Color{107, 80, 80, 255}));
    EXPECT_EQ(sky[0]->blend_color, (Color{123, 95, 105, 255}));
    // All three frames belong to one animation, and the cut lies between 3 and 4: frame 3 is
    // tinted and stays, while 4 and 5 are destroyed.
    EXPECT_FALSE(is_destroyed(*sky[0]));
    EXPECT_TRUE(is_destroyed(*sky[1]));
    EXPECT_TRUE(is_destroyed(*sky[2]));
    // Wipes the tint by hand, so that a second darkening would show. The request went with the
    // first tick, so the backdrop stays white.
    backdrop.blend_color = Color::white();
    tick();
    EXPECT_EQ(backdrop.blend_color, Color::white()) << "one request, one tint";
}

}  // namespace story_house_test
