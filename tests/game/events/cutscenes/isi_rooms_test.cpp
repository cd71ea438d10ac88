/*
 * Checks the cutscenes of the isi rooms 4, 6, 7, 14, 15, 18 and 25, and that rooms or scenes
 * without one leave the clock and the lists alone. The tests arm a room and scene, tick once for
 * the setup, then move the clock and report arrivals, answers or skips by hand. Several scenes
 * write story keys that are inserted only when absent, so tests place a key beforehand to see it
 * survive. Loops that play a scene repeatedly clear the lists between passes, because the frames
 * are shared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/player_movement/player_helpers.h"
#include "isi_scene_fixture.h"

namespace isi_rooms_test {

using namespace isi_scene_test;

class IsiRoomsTest : public IsiSceneTest {
public:
    IsiRoomsTest() { give_player_animations({"Idle", "Arms Crossed"}); }
    // Destroys the list's instances and works off the destroy queue at once, so a count or a
    // search in the next pass does not meet them.
    void clear_list(int list) {
        each_instance(frames, list, [](FrameObject& o) { o.destroy(); });
        frames.process_destroy_queue();
    }
};

TEST_F(IsiRoomsTest, RoomsOutsideTheTableAndUnarmedScenesRunNothing) {
    // The rooms "1" and "7" lack the plus sign, and "25+" has scenes 1 and 2 but is armed here
    // with scene 0.
    for (const char* room : {"2+", "5+", "25+", "1", "7"}) {
        SCOPED_TRACE(room);
        arm(room, 0);
        set_clock(0);
        tick();
        EXPECT_EQ(clock(), 0.0);
        EXPECT_EQ(count(kHudItemList), 0);
        EXPECT_EQ(count(kDemoList), 0);
    }
}

// ---------------------------------------------------------------------------
// Rooms 4 and 6.

TEST_F(IsiRoomsTest, Room4EndsFifteenUnitsAfterItsLineWithOrWithoutActor4) {
    for (const bool with_actor : {true, false}) {
        SCOPED_TRACE(with_actor);
        arm("4+", 0);
        if (with_actor) actor(4, 500, 600);
        tick();
        EXPECT_EQ(value(*player, kMotherDirection), -1.0);
        EXPECT_EQ(boxes_of_line(607).size(), with_actor ? 1u : 0u);
        if (with_actor) {
            EXPECT_EQ(box_of_line(607)->exact_y, 360.0);
        }
        tick_until(15);
        tick();
        EXPECT_TRUE(scene_over());
        clear_list(kDemoList);
        clear_list(kTextList);
    }
}

TEST_F(IsiRoomsTest, Room6MinaExplainsAndRunsOffAndTheEndRunsOnce) {
    arm("6+", 5);
    Sprite& looking = actor(1, 800, 512);
    tick();
    Sprite* mina = first_actor(frames, 2);
    ASSERT_NE(mina, nullptr);
    EXPECT_EQ(mina->exact_x, -96.0);
    EXPECT_EQ(value(*mina, kDemoMoveX), 480.0);
    EXPECT_EQ(string(looking, kDemoStrAnimation), "Look Out");
    // Her arrival at 40 moves the clock on to 100, and the tick makes it 101.
    tick_until(40);
    arrive(*mina);
    tick();
    EXPECT_EQ(clock(), 101.0);
    EXPECT_EQ(string(*mina, kDemoStrAnimation), "Default");
    tick_until(640);
    for (double line : {586.0, 589.0, 595.0, 602.0}) EXPECT_EQ(boxes_of_line(line).size(), 1u) << line;
    EXPECT_EQ(string(looking, kDemoStrAnimation), "Default");
    EXPECT_EQ(string(*mina, kDemoStrAnimation), "Run");
    EXPECT_EQ(value(*mina, kDemoMoveX), -96.0);
    event(595);
    tick();
    EXPECT_TRUE(player_sprite->is_animation("Arms Crossed"));
    tick_until(760);
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(value(*mina, kDemoDestroy), 1.0);
}

TEST_F(IsiRoomsTest, Room6WithoutHerArrivalTheLinesStillFollowByTheClock) {
    arm("6+", 0);
    tick();
    tick_until(160);
    EXPECT_EQ(boxes_of_line(586).size(), 1u);
    EXPECT_EQ(string(*first_actor(frames, 2), kDemoStrAnimation), "Explain");
}

// ---------------------------------------------------------------------------
// Room 7.

TEST_F(IsiRoomsTest, Room7GuessesTheConcernOnTheFirstArrivalAndTheAnswerChangesIt) {
    struct Case {
        double choice;
        double reply;
        double dy;
    };
    for (const Case& c : {Case{0, 646, -40}, Case{1, 647, -70}, Case{2, 648, -130}}) {
        SCOPED_TRACE(c.choice);
        // The key is inserted only once, so without this the guess or answer of the pass before
        // would still be there.
        progress(frames).table().clear();
        arm("7+", 0);
        tick();
        Sprite* mina = first_actor(frames, 1);
        ASSERT_NE(mina, nullptr);
        EXPECT_EQ(mina->exact_x, player->exact_x);
        EXPECT_EQ(value(*mina, kDemoMoveX), player->exact_x + 80);
        EXPECT_EQ(count(kHudItemList), 0);
        // Answering before the arrival must not create the key; the same answer is given again
        // below, once the guess exists, and then replaces it.
        answer(644, c.choice);
        tick();
        EXPECT_FALSE(progress(frames).has(kWhoToldConcern)) << "an answer changes only a present key";
        clear_list(kTextList);
        arrive(*mina);
        tick();
        ASSERT_TRUE(progress(frames).has(kWhoToldConcern));
        // Which of the three values is guessed is left open, so the test accepts each of them.
        const double guess = progress(frames).number(kWhoToldConcern);
        EXPECT_TRUE(guess == 0 || guess == 1 || guess == 2);
        EXPECT_EQ(string(*mina, kDemoStrAnimation), "Cross Arms");
        EXPECT_EQ(count(kHudItemList), 1);
        arrive(*mina);
        tick();
        EXPECT_EQ(count(kHudItemList), 1) << "only the first arrival in [1, 50) is seen";
        answer(644, c.choice);
        tick();
        EXPECT_EQ(progress(frames).number(kWhoToldConcern), c.choice);
        ASSERT_EQ(boxes_of_line(c.reply).size(), 1u);
        EXPECT_EQ(box_of_line(c.reply)->exact_y, mina->exact_y + c.dy);
        clear_list(kDemoList);
        clear_list(kTextList);
        clear_list(kHudItemList);
    }
}

// Three arrivals are reported. The first opens the talk, the one at 79 comes too early to end
// anything, and the third, after she was sent back to the player at 80, closes the scene.
TEST_F(IsiRoomsTest, Room7EndsOnAnArrivalAfterTheQuestion) {
    arm("7+", 0);
    tick();
    Sprite& mina = *first_actor(frames, 1);
    arrive(mina);
    tick();
    tick_until(79);
    EXPECT_EQ(boxes_of_line(640).size(), 1u);
    arrive(mina);
    tick();
    EXPECT_FALSE(scene_over()) << "not before 85";
    tick();
    EXPECT_EQ(value(mina, kDemoMoveX), player->exact_x) << "she runs back at 80";
    arrive(mina);
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(value(mina, kDemoDestroy), 1.0);
}

TEST_F(IsiRoomsTest, Room7SkipKeepsTheGuessAndRemovesEveryActor) {
    arm("7+", 0);
    // Has no part in the scene, and shows that the skip removes the other actors too, not only
    // Mina.
    Sprite& other = actor(9);
    tick();
    arrive(*first_actor(frames, 1));
    tick();
    const double guess = progress(frames).number(kWhoToldConcern);
    confirm_skip();
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(value(other, kDemoDestroy), 1.0);
    EXPECT_EQ(progress(frames).number(kWhoToldConcern), guess);
}

// ---------------------------------------------------------------------------
// Room 14.

TEST_F(IsiRoomsTest, Room14EndsOnlyWhenTheClockIsExactly160) {
    arm("14+", 0);
    Sprite& talker = actor(1, 1500, 500);
    tick();
    Sprite& mina = *first_actor(frames, 3);
    EXPECT_EQ(value(mina, kDemoMoveX), 1920.0);
    tick_until(20);
    // The arrival sets the clock to exactly 50, and the talker's turn, tied to that value, happens
    // on the same tick.
    arrive(mina);
    tick();
    EXPECT_EQ(value(talker, kDemoDirection), -1.0) << "on the tick the clock is exactly 50";
    EXPECT_EQ(string(mina, kDemoStrAnimation), "Default");
    tick_until(105);
    EXPECT_EQ(boxes_of_line(695).size(), 1u);
    EXPECT_EQ(value(mina, kDemoMoveX), player->exact_x);
    // Off the whole units, the clock steps over 160 without her arrival.
    set_clock(150.5);
    // The clock goes from 159.5 to 160.5, so a test for equality with 160 never holds.
    tick_until(200);
    EXPECT_FALSE(scene_over());
    arrive(mina);
    tick();
    EXPECT_FALSE(scene_over()) << "an arrival after 160 is not seen";
    confirm_skip();
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(value(mina, kDemoDestroy), 1.0);
}

// Her arrival at 120 carries the clock to exactly 160, which ends the scene on that same tick. No
// actor 1 is present, so the scene also has to run without the talker.
TEST_F(IsiRoomsTest, Room14SecondArrivalEndsTheScene) {
    arm("14+", 0);
    tick();
    Sprite& mina = *first_actor(frames, 3);
    tick_until(120);
    arrive(mina);
    tick();
    EXPECT_TRUE(scene_over());
}

// ---------------------------------------------------------------------------
// The key notice and room 25's closing arena.

TEST_F(IsiRoomsTest, TheKeyNoticeFamily) {
    struct Case {
        const char* room;
        double scene;
        double direction;
        double first_line;
        double first_dx;
        double first_dy;
        double line_680_dx;
    };
    const Case cases[] = {
        {"15+", 0, -1, 689, -240, -212, -200},
        {"18+", 3, 1, 682, -200, -212, -200},
        {"25+", 1, 1, 677, -240, -242, -240},
    };
    for (const Case& c : cases) {
        for (const bool skipped : {false, true}) {
            SCOPED_TRACE(std::string(c.room) + (skipped ? " skipped" : ""));
            working(frames).table().clear();
            // The skipped pass also begins with the key at 3, so it tests that the ending keeps a
            // present key, while the other pass sees it inserted as 0.
            if (skipped) working(frames).insert(kGotIsiKey, 3);
            set_string(*helper, kInputHelperStrItemCommand, "");
            arm(c.room, c.scene);
            Sprite& speaker = actor(1, 1000, 500);
            pose_actor(speaker, "Talk", 2, 5);
            set_value(*player, kMotherMove1, kStateWalk);
            tick();
            EXPECT_EQ(clock(), 0.0) << "waits for the walk";
            set_value(*player, kMotherMove1, 0);
            tick();
            EXPECT_EQ(value(*player, kMotherDirection), c.direction);
            ASSERT_EQ(boxes_of_line(c.first_line).size(), 1u);
            EXPECT_EQ(box_of_line(c.first_line)->exact_x, 1000 + c.first_dx);
            EXPECT_EQ(box_of_line(c.first_line)->exact_y, 500 + c.first_dy);
            if (skipped) {
                confirm_skip();
            } else {
                tick_until(10);
                ASSERT_EQ(boxes_of_line(680).size(), 1u);
                EXPECT_EQ(box_of_line(680)->exact_x, 1000 + c.line_680_dx);
                EXPECT_EQ(box_of_line(680)->exact_y, 500 - 242.0);
                tick_until(15);
            }
            tick();
            EXPECT_TRUE(scene_over());
            EXPECT_EQ(string(*helper, kInputHelperStrItemCommand), "5,4,681,0");
            EXPECT_EQ(working(frames).number(kGotIsiKey), skipped ? 3.0 : 0.0) << "inserted, never overwritten";
            // Only a skip resets the speaker to "Default" with start 0. Played to the end, the
            // pose given above stays as it was.
            EXPECT_EQ(string(speaker, kDemoStrAnimation), skipped ? "Default" : "Talk");
            EXPECT_EQ(value(speaker, kDemoAnimStart), skipped ? 0.0 : 5.0);
            clear_list(kDemoList);
            clear_list(kTextList);
            clear_list(kHudItemList);
        }
    }
}

class IsiArenaTest : public IsiRoomsTest {
public:
    // A view height of 100 keeps two groups of debris apart: one falls at 100 + 128 = 228, the
    // other at a fixed 128. At height 0 both would share one y.
    IsiArenaTest() {
        arm("25+", 2);
        view->set_y(100);
    }
};

TEST_F(IsiArenaTest, WallsAndDoorsCloseTheRoomAndTheCrashComesDown) {
    // With the key present at 0, the ending's insert must leave it alone. The load request below
    // is set for a like reason: this scene must neither change nor clear it.
    progress(frames).insert(kIsiFight1, 0);
    const std::string request = transition();
    set_value(*controller, kLevelControllerLoadRequest, 1);
    tick();
    std::vector<Sprite*> walls;
    each_instance<Sprite>(frames, kSolidBlockList, [&](Sprite& w) { walls.push_back(&w); });
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0]->exact_x, 64.0);
    EXPECT_EQ(walls[1]->exact_x, 2432.0);
    EXPECT_EQ(walls[1]->get_scaled_height(), 192.0f);
    EXPECT_EQ(value(*walls[0], kSolidBlockTag), -2.0);
    EXPECT_EQ(layer_index_of(*walls[0]), kLayerCollisions);
    std::vector<Sprite*> doors;
    each_instance<Sprite>(frames, kObject162List, [&](Sprite& d) { doors.push_back(&d); });
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0]->get_frame(), 11);
    EXPECT_EQ(value(*doors[1], kObject162Kind), -2.0);
    EXPECT_EQ(layer_index_of(*doors[1]), kLayerFront);
    EXPECT_TRUE(progress(frames).has(kIsiLightUp));
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
    const double camera_from = view_camera->exact_x;
    tick();
    // Each tick covers a sixth of the distance left: a camera at 1160 would move 20, to 1180.
    EXPECT_NEAR(view_camera->exact_x, camera_from + (1280 - camera_from) / 6, 0.01) << "eases toward 1280";

    tick_until(165);
    // Four pieces at the reference object's height plus 128, and the
    // impact's own four at y 128.
    auto pieces_at = [&](double y) {
        std::vector<Sprite*> found;
        each_instance<Sprite>(frames, kRandomsList, [&](Sprite& r) {
            if (r.exact_x == 960 && r.exact_y == y && value(r, kRandomsValue4) == 500) found.push_back(&r);
        });
        return found;
    };
    // 228 is the view's y of 100 plus 128. The filter in pieces_at also asks for x 960 and a
    // fourth value of 500, which keeps other members of the list out of the count.
    const std::vector<Sprite*> pieces = pieces_at(228);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(value(*pieces[0], kRandomsGrey), 1.0);
    EXPECT_EQ(value(*pieces[0], kRandomsValue3), 90.0);
    EXPECT_EQ(value(*pieces[0], kRandomsValue5), 180.0);
    EXPECT_EQ(layer_index_of(*pieces[0]), kLayerSprites);
    EXPECT_EQ(pieces_at(128).size(), 4u);
    EXPECT_EQ(value(*view_camera, kScrollShake), 10.0);
    tick_until(270);
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
    EXPECT_EQ(progress(frames).number(kIsiFight1), 0.0) << "inserted, so a present key stays";
    EXPECT_EQ(transition(), request) << "no room request";
    EXPECT_EQ(value(*controller, kLevelControllerLoadRequest), 1.0);
}

TEST_F(IsiArenaTest, TheLightsBlinkOutOnlyWhenThereAreAny) {
    for (const bool with_lights : {true, false}) {
        SCOPED_TRACE(with_lights);
        arm("25+", 2);
        Sprite* light = with_lights ? add(create_object_219(300, 300), kLayerOverlay) : nullptr;
        // A tile on another layer does not count as a light. In the pass without lights it is the
        // only tile, and the clock must then go from 105 to 106 with no jump to 110.
        add(create_object_219(300, 300), kLayerSprites);
        tick();
        set_clock(105);
        tick();
        EXPECT_EQ(clock(), with_lights ? 111.0 : 106.0);
        if (with_lights) {
            EXPECT_FALSE(light->is_visible());
            std::vector<bool> shown;
            for (const double at : {114.0, 123.0, 132.0}) {
                // Runs one past the wanted value, because the step for clock 114 acts on the tick
                // that ends at 115. The samples lie 9 apart and alternate between shown and
                // hidden.
                tick_until(at + 1);
                shown.push_back(light->is_visible());
            }
            EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
            tick_until(142);
            EXPECT_TRUE(is_destroyed(*light));
        }
        EXPECT_EQ(count(kTileList), 1) << "the other layers' tiles stay";
        clear_list(kTileList);
        clear_list(kSolidBlockList);
        clear_list(kObject162List);
    }
}

// The arena must be played out, so a confirmed skip leaves the room scene flag set and the clock
// running. With the fight key absent beforehand, the end inserts it as 1.
TEST_F(IsiArenaTest, ASkipDoesNotEndItAndItsEndInsertsTheFightKey) {
    tick();
    confirm_skip();
    tick();
    EXPECT_GT(clock(), 0.0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    tick_until(270);
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(progress(frames).number(kIsiFight1), 1.0);
}

}  // namespace isi_rooms_test
