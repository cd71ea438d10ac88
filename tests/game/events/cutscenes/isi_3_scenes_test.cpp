/*
 * Plays the four cutscenes of isi room 3+ tick by tick and checks the actors, dialogue boxes,
 * overlays, sounds and room requests they produce. A test arms a scene, runs one tick to set it
 * up, then places the scene clock and feeds in arrivals, line events or a confirmed skip by hand.
 * A tick runs its steps and then advances the clock by 1, so after a step that sets the clock the
 * checks read one more than it set. Sixty ticks make a second, hence the divisions by 60.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_movement/player_helpers.h"
#include "isi_scene_fixture.h"

namespace isi_3_scenes_test {

using namespace isi_scene_test;

// Leaves scene 1 armed and the player's sprite in "Wake" before each test. Tests for the later
// scenes call arm again, which replaces scene 1 before their first tick.
class IsiRoom3Test : public IsiSceneTest {
public:
    IsiRoom3Test() {
        arm("3+", 1);
        give_player_animations({"Wake", "Stills", "Land", "Scared", "Idle", "Running"});
        player_sprite->set_animation("Wake");
    }
};

TEST_F(IsiRoom3Test, Scene1SetsTheRoomUpAndTurnsThePlayerOnEachStartlingEvent) {
    Sprite& thinker = actor(1, 1500, 576);
    Sprite& royal_actor = actor(3, 1800, 576);
    tick();
    Sprite* mina = first_actor(frames, 2);
    ASSERT_NE(mina, nullptr);
    EXPECT_EQ(mina->exact_x, 1610.0);
    EXPECT_EQ(string(*mina, kDemoStrAnimation), "Turn");
    EXPECT_EQ(string(thinker, kDemoStrAnimation), "Think");
    EXPECT_EQ(value(thinker, kDemoDirection), -1.0);
    EXPECT_EQ(string(royal_actor, kDemoStrAnimation), "Shirt Idle");

    // The step at 430 carries the clock to 435, and the tick's own advance makes it 436.
    set_clock(430);
    tick();
    EXPECT_EQ(clock(), 436.0);
    EXPECT_EQ(value(*player, kMotherDirection), -1.0) << "the startle turns the player left at once";
    struct Case {
        double line;
        double direction;
    };
    // Lines 526 to 532 turn the player about, whatever the clock; 533 does not.
    for (const Case& c : {Case{526, 1}, Case{529, -1}, Case{532, 1}, Case{533, 1}, Case{525, 1}}) {
        // The direction carries over from pass to pass: 529 turns it to -1, 532 back to 1, and 533
        // and 525 are expected to leave that 1 as it is.
        event(c.line);
        tick();
        EXPECT_EQ(value(*player, kMotherDirection), c.direction) << c.line;
    }
}

TEST_F(IsiRoom3Test, Scene1MinaLeavesOnlyWhenSheArrivesInHerWindow) {
    struct Case {
        double arrive_at;
        bool seen;
    };
    for (const Case& c : {Case{980, true}, Case{960, false}}) {
        SCOPED_TRACE(c.arrive_at);
        arm("3+", 1);
        actor(1, 1500, 576);
        // Mina's run is aimed from this actor: 2000 + 128 gives the 2128 checked below.
        add(create_N_Royal(2000, 576), 2);
        tick();
        Sprite& mina = *first_actor(frames, 2);
        set_clock(860);
        tick();
        EXPECT_EQ(boxes_of_line(537).size(), 1u);
        tick_until(875);
        EXPECT_EQ(value(mina, kDemoMoveX), 2128.0) << "paired with its N_Royal";
        EXPECT_EQ(string(mina, kDemoStrAnimation), "Run");
        tick_until(c.arrive_at);
        arrive(mina);
        tick();
        EXPECT_EQ(value(mina, kDemoDestroy), c.seen ? 1.0 : 0.0);
        EXPECT_EQ(boxes_of_line(538).size(), c.seen ? 1u : 0u);
        tick_until(1020);
        tick();
        EXPECT_TRUE(scene_over());
        EXPECT_TRUE(player_sprite->is_animation("Idle"));
        // Both passes share the same frames, so the actors and boxes are destroyed here. Otherwise
        // the next pass could find the old Mina first, and its box counts would include this pass.
        each_instance(frames, kDemoList, [](FrameObject& o) { o.destroy(); });
        each_instance(frames, kTextList, [](FrameObject& o) { o.destroy(); });
    }
}

TEST_F(IsiRoom3Test, Scene1SkipLeavesACheckpointRequestAndTheActorsAtRest) {
    Sprite& thinker = actor(1, 1500, 576);
    Sprite& royal_actor = actor(3, 1800, 576);
    working(frames).insert(kMakeCheckpoint, 7);
    tick();
    set_clock(600);
    // Both values are moved away from rest first, so the zeros checked after the skip must have
    // been written by the scene's ending.
    set_value(*player_sprite, kRobinOffY, 12);
    set_value(*view, kReferenceCameraHeld, 1);
    // The skip comes at 600, long before the normal end at 1020, so the ending itself has to bring
    // the actors to rest.
    confirm_skip();
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
    EXPECT_EQ(value(*player_sprite, kRobinOffY), 0.0);
    EXPECT_EQ(value(*player, kMotherDirection), 1.0);
    EXPECT_EQ(working(frames).number(kMakeCheckpoint), 7.0) << "inserted, so a present key stays";
    EXPECT_EQ(string(thinker, kDemoStrAnimation), "Default");
    EXPECT_EQ(string(royal_actor, kDemoStrAnimation), "Shirt Idle");
    EXPECT_EQ(value(*first_actor(frames, 2), kDemoDestroy), 1.0);
}

// Scenes 2 and 3 wait for the story's walk, but a skip ends them during it.
TEST_F(IsiRoom3Test, Scenes2And3WaitForTheWalkAndASkipEndsThemDuringIt) {
    struct Case {
        double scene;
        // The room request a skip leaves. Skipped, scene 3 asks for room 7+, while played to its
        // end it asks for room 1+.
        const char* skip_room;
    };
    for (const Case& c : {Case{2, ""}, Case{3, "99,isi,7+,1,1"}}) {
        SCOPED_TRACE(c.scene);
        // Drops the request of the pass before, because the check below compares the whole string.
        set_string(*controller, kLevelControllerStrTransition, "");
        arm("3+", c.scene);
        // The walk holds the clock at 0, yet the skip is still noticed. The scene therefore has to
        // look for a skip before it decides to wait.
        set_value(*player, kMotherMove1, kStateWalk);
        tick();
        EXPECT_EQ(clock(), 0.0);
        EXPECT_EQ(count(kHudItemList), 0);
        Sprite* prompt = confirm_skip();
        tick();
        EXPECT_TRUE(scene_over());
        EXPECT_EQ(transition(), c.skip_room);
        // The prompt and the walk are both undone here, so the next pass begins without them.
        prompt->destroy();
        set_value(*player, kMotherMove1, 0);
    }
}

// With actor 3 at 900 the box stands 120 to its left, at 780. One more tick follows tick_until(15)
// because a step acts on the tick that begins with its clock value.
TEST_F(IsiRoom3Test, Scene2EndsFifteenUnitsAfterItsLine) {
    arm("3+", 2);
    actor(3, 900, 576);
    tick();
    EXPECT_EQ(boxes_of_line(540).size(), 1u);
    EXPECT_EQ(box_of_line(540)->exact_x, 780.0);
    tick_until(15);
    tick();
    EXPECT_TRUE(scene_over());
}

// The room is rearranged while the overlay darkens it: the fade begins near 65, and by 195 the
// player, the camera and the actors already stand in their new places.
TEST_F(IsiRoom3Test, Scene3RearrangesTheRoomInTheDarkAndSendsThePlayerToRoom1) {
    arm("3+", 3);
    Sprite& leaning = actor(1, 300, 576);
    Sprite& reading = actor(4, 400, 576);
    add(create_N_Mina(1000, 576), 2);
    tick();
    EXPECT_EQ(boxes_of_line(611).size(), 1u);
    tick_until(120);
    EXPECT_EQ(boxes_of_line(612).size(), 1u) << "from the first actor";
    std::vector<Sprite*> overlays = effects_of_type(kBlackOverlayType);
    ASSERT_EQ(overlays.size(), 1u);
    // The alpha grows from 0 to 255 over 100 units. At clock 120 that is (120 - 1 - 65) / 100 *
    // 255, about 138; the 1 takes back the advance made at the end of the last tick.
    EXPECT_NEAR(overlays[0]->blend_color.a, (clock() - 1 - 65) / 100 * 255, 3.0);
    tick_until(195);
    EXPECT_EQ(value(*overlays[0], kEffectsSubOpacity), 120.0);
    // The player's stored x, the sprite and the camera must all land on 1048 together, or the
    // player and the view would disagree about where he is.
    EXPECT_EQ(value(*player, kMotherX), 1048.0);
    EXPECT_EQ(player->exact_x, 1048.0);
    EXPECT_EQ(view_camera->exact_x, 1048.0);
    EXPECT_EQ(leaning.exact_x, 1104.0);
    EXPECT_EQ(string(leaning, kDemoStrAnimation), "Leaning");
    EXPECT_EQ(reading.exact_x, 992.0);
    EXPECT_EQ(string(reading, kDemoStrAnimation), "Sitting Book 2");
    Sprite* royal_actor = first_actor(frames, 5);
    ASSERT_NE(royal_actor, nullptr);
    EXPECT_EQ(royal_actor->exact_x, 2032.0);
    tick_until(430);
    EXPECT_EQ(effects_of_type(kBlackOverlayType).size(), 2u);
    event(618);
    tick();
    EXPECT_EQ(box_of_line(628)->exact_x, 2032.0 + 72);
    tick_until(610);
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(transition(), "99,isi,1+,1,1");
    EXPECT_EQ(effects_of_type(kBlackOverlayType).size(), 2u) << "the second overlay is still there";
}

// ---------------------------------------------------------------------------
// Scene 4.

class IsiRope : public IsiRoom3Test {
public:
    // The base constructor has already armed scene 1; this replaces it with scene 4 before any
    // tick has run.
    IsiRope() { arm("3+", 4); }
    // Shared check for a scene left by a skip. The sprite and the player's stored position must
    // agree on 704, 544, and the scene value and the camera hold that the scene sets along the way
    // must be back at 0.
    void expect_left_for_room_7() {
        EXPECT_TRUE(scene_over());
        EXPECT_EQ(transition(), "99,isi,7+,1,1");
        EXPECT_EQ(player->exact_x, 704.0);
        EXPECT_EQ(player->exact_y, 544.0);
        EXPECT_EQ(value(*player, kMotherX), 704.0);
        EXPECT_EQ(value(*player, kMotherY), 544.0);
        EXPECT_EQ(value(*view, kReferenceSceneValue29), 0.0);
        EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
    }
};

TEST_F(IsiRope, ASkipAtAnyTimeEndsTheSceneOnTheSameTick) {
    // The times fall in different parts of the scene: right after the start, at the soldier's
    // drop, during the shove and near the end.
    for (const double at : {1.0, 700.0, 2280.0, 2590.0}) {
        SCOPED_TRACE(at);
        arm("3+", 4);
        tick();
        set_clock(at);
        Sprite* prompt = confirm_skip();
        tick();
        expect_left_for_room_7();
        prompt->destroy();
        // Moves the sprite away from 704, 544, so the next pass cannot succeed on the position
        // this one left.
        player->set_position(500, 400);
    }
}

TEST_F(IsiRope, TheSoldierComesDownTheRopeDropsAndWalksOff) {
    tick();
    EXPECT_EQ(string(*view, kReferenceStrSongRequest), "methodical,4,1");
    EXPECT_EQ(value(*view, kReferenceSceneValue29), -1.0);
    Sprite* mina = first_actor(frames, 4);
    ASSERT_NE(mina, nullptr);
    EXPECT_EQ(mina->exact_x, 1672.0);
    Sprite& soldier = first_sprite(frames, kSoldierList);
    EXPECT_EQ(soldier.exact_x, 640.0);
    const std::vector<Sprite*> ropes = [&] {
        std::vector<Sprite*> found;
        each_instance<Sprite>(frames, kEffectsList, [&](Sprite& e) {
            if (e.get_frame() == 90) found.push_back(&e);
        });
        return found;
    }();
    tick();
    ASSERT_EQ(ropes.size(), 1u);
    EXPECT_EQ(ropes[0]->exact_x, 650.0);
    EXPECT_EQ(ropes[0]->get_scaled_height(), static_cast<float>(soldier.get_box_edge(1) + 84));
    set_clock(250);
    // From 250 to 520 is 270 ticks, and at 20 pixels a second that makes 90 pixels. The check
    // compares his y itself with 90, so the descent begins close to y 0.
    tick_until(520);
    EXPECT_NEAR(soldier.exact_y, 270 * 20.0 / 60, 0.5) << "20 pixels a second";
    tick_until(705);
    const double hanging = soldier.exact_y;
    tick_until(720);
    // The step at 700 carries the clock to 705 and that tick's advance to 706.
    EXPECT_NEAR(soldier.exact_y - hanging, 14 * 350.0 / 60, 0.01) << "the drop";
    tick();
    EXPECT_EQ(value(*view_camera, kScrollShake), 8.0);
    EXPECT_EQ(count(kRandomsList), 1);
    set_clock(875);
    // Puts him 60 past the right side of a view 1280 wide, in place of walking him there. The
    // clock then jumps from 875 to at least 1000 within two ticks.
    soldier.set_x(view->exact_x + 1280 + 60);
    tick();
    tick();
    EXPECT_GE(clock(), 1000.0) << "walked past the view's right side";
    EXPECT_TRUE(soldier.is_animation("Walk"));
}

TEST_F(IsiRope, TheSkyOfTheLookTurnsToItsFifthFrameAndTheOtherStripsStay) {
    Sprite& sky = *add(create_object_236(0, 0), 0);
    set_value(sky, kObject236Role, kSkyRoleSky);
    Sprite& strip = *add(create_object_236(0, 0), 0);
    set_value(strip, kObject236Role, 2);
    tick();
    EXPECT_EQ(sky.get_frame(), 5);
    EXPECT_EQ(strip.get_frame(), 1) << "its first";
}

// While a soldier shows an even frame between 540 and 705 it works: one piece
// of debris and one sound for each unbroken stretch of such ticks.
TEST_F(IsiRope, TheWorkingSoldierDropsOnePieceOfDebrisPerStretch) {
    level_frame::TestSoundBank bank;
    bank.add_sound(17);
    working(frames).insert(kBaseFxVolume, 1);
    tick();
    Sprite& soldier = first_sprite(frames, kSoldierList);
    auto debris = [&] {
        return live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 44; });
    };
    set_clock(560);
    // Frame 2 is even and 560 lies inside the working time, so the next tick begins a stretch.
    soldier.force_frame(2);
    // The draws in their order: the offsets, the direction, the gravity, the
    // scale and the quarter turn.
    constexpr std::uint32_t kSeed = 4242;
    random_seed = kSeed;
    // The first draw becomes the vertical offset and the second the horizontal one. The order must
    // match the scene's, since each call takes the next number of the seeded sequence.
    const int a = random(41);
    const int b = random(41);
    const int dir = random(601);
    const int gravity = random(400);
    const int scale = random(1500);
    const int turn = random(4);
    // Seeding again makes the tick repeat the six draws above. This holds only while nothing else
    // in that tick draws before the debris does.
    random_seed = kSeed;
    tick();
    ASSERT_EQ(debris().size(), 1u);
    const Sprite& piece = *debris()[0];
    EXPECT_EQ(piece.exact_x, soldier.exact_x - 20 + b);
    EXPECT_EQ(piece.exact_y, soldier.get_box_edge(3) - 20 + a);
    EXPECT_EQ(piece.layer, &frames.layer(kLayerFar));
    EXPECT_EQ(value(piece, kEffectsMoveDir), dir - 300.0);
    EXPECT_EQ(value(piece, kEffectsMoveSpeed), -1800.0);
    EXPECT_EQ(value(piece, kEffectsGravity), -150.0 - gravity);
    // The scale is counted in thousandths above 1: a draw of 500 gives 1500 / 1000 = 1.5.
    const float f = static_cast<float>(scale + 1000) / 1000.0f;
    EXPECT_FLOAT_EQ(piece.get_scaled_width(), piece.get_image_width() * f);
    EXPECT_FLOAT_EQ(piece.get_scaled_height(), piece.get_image_height() * f) << "both sides alike";
    EXPECT_EQ(value(piece, kEffectsSubOpacity), 800.0);
    EXPECT_EQ(value(piece, kEffectsOpacity), 400.0);
    EXPECT_EQ(piece.get_angle(), static_cast<float>(turn * 90));
    EXPECT_EQ(piece.get_index_in_layer(), soldier.get_index_in_layer() - 1) << "just behind the soldier";
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(17), 2.2f);

    tick();
    EXPECT_EQ(debris().size(), 1u) << "the same stretch";
    // An odd frame breaks the stretch, so the even frame 4 after it counts as a new one.
    soldier.force_frame(3);
    tick();
    soldier.force_frame(4);
    tick();
    EXPECT_EQ(debris().size(), 2u) << "a new stretch";
    // The same change from odd to even as above, but at 705 it no longer adds a piece.
    set_clock(705);
    soldier.force_frame(3);
    tick();
    soldier.force_frame(2);
    tick();
    EXPECT_EQ(debris().size(), 2u) << "the work ends at 705";
}

TEST_F(IsiRope, At825TheLandedSoldierGetsUpWithItsSound) {
    level_frame::TestSoundBank bank;
    bank.add_sound(21);
    working(frames).insert(kBaseFxVolume, 1);
    tick();
    Sprite& soldier = first_sprite(frames, kSoldierList);
    // Moved off frame 1 so that finding it there again proves a restart.
    soldier.force_frame(2);
    tick_at(825);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(21), 1.6f);
    EXPECT_TRUE(soldier.is_animation("Default"));
    EXPECT_EQ(soldier.get_frame(), 1) << "from its start";
}

TEST_F(IsiRope, TheRumbleRunsEveryThirtyUnitsToTheEnd) {
    tick();
    set_clock(1195);
    tick_until(1206);
    EXPECT_EQ(count(kSoldierList), 0) << "gone at 1200";
    EXPECT_EQ(value(*view_camera, kScrollShake), 40.0);
    std::vector<int> shakes;
    set_clock(2400);
    for (int n = 0; n < 150; ++n) {
        // With the shake zeroed before each tick, a nonzero value afterwards was set by that very
        // tick. The 150 ticks hold five periods of 30, and four shakes already give three gaps to
        // compare.
        set_value(*view_camera, kScrollShake, 0);
        tick();
        if (value(*view_camera, kScrollShake) != 0) shakes.push_back(n);
    }
    ASSERT_GE(shakes.size(), 4u);
    for (std::size_t k = 1; k < shakes.size(); ++k) EXPECT_EQ(shakes[k] - shakes[k - 1], 30);
}

// From 2275 on the player slides left at 600 pixels a second until a solid
// of the obstacle group stops him; Mina never goes past x 768.
TEST_F(IsiRope, TheShoveStopsAtASolid) {
    tick();
    Sprite& mina = *first_actor(frames, 4);
    set_value(*player, kMotherX, 1000);
    // At 600 pixels a second one tick moves the player 10, from 1000 to 990.
    set_clock(2275);
    tick();
    EXPECT_EQ(value(*player, kMotherX), 990.0);
    EXPECT_EQ(player->exact_x, 990.0);
    EXPECT_LT(mina.exact_x, 1672.0);
    // The solid is placed right on the player, so the next step, to 980, meets it and is taken
    // back to 990.
    add(create_object_246(static_cast<int>(player->exact_x), static_cast<int>(player->exact_y)), 6);
    tick();
    EXPECT_EQ(value(*player, kMotherX), 990.0) << "the step back undoes the shove";
    // Puts her beyond the limit. She returns to 768 plus half her width, so the limit applies to
    // her side and not to her middle.
    mina.set_x(700);
    tick();
    EXPECT_EQ(mina.exact_x, mina.get_scaled_width() * 0.5 + 768);
}

// The scene sends an actor off and lets the arrival move the clock on: the pusher's arrival sets
// it to 1500 and Mina's to 2000, with 1 added by the tick.
TEST_F(IsiRope, ActorsScatterAndReturnAndTheHatchOpens) {
    Sprite& pusher = actor(1, 0, 512);
    Sprite& hatch = *add(create_object_162(800, 600), 2);
    set_value(hatch, kObject162Kind, kKindHatch);
    tick();
    EXPECT_EQ(pusher.exact_x, 2496.0);
    set_clock(1265);
    tick();
    EXPECT_EQ(value(pusher, kDemoMoveX), 2496.0 - 608);
    arrive(pusher);
    tick();
    EXPECT_EQ(clock(), 1501.0);
    EXPECT_EQ(string(pusher, kDemoStrAnimation), "Arms Out");
    EXPECT_EQ(boxes_of_line(630).size(), 1u);
    Sprite& mina = *first_actor(frames, 4);
    set_clock(1580);
    tick();
    EXPECT_EQ(value(mina, kDemoMoveX), 1008.0);
    arrive(mina);
    tick();
    EXPECT_EQ(clock(), 2001.0);
    tick_until(2025);
    EXPECT_EQ(boxes_of_line(633).size(), 1u);
    EXPECT_EQ(hatch.get_frame(), 2);
    set_clock(2035);
    tick();
    EXPECT_EQ(value(pusher, kDemoMoveX), first_sprite(frames, kMinaList).exact_x + 48);
    Sprite& wall = *add(create_object_246(100, 300), 6);
    tick_until(2060);
    // This arrival turns the clock back from 2060 to 2040, so the steps after it are timed from
    // the arrival, however long the run took.
    arrive(pusher);
    tick();
    EXPECT_EQ(clock(), 2041.0) << "back to 2040";
    EXPECT_EQ(wall.exact_y, 492.0);
    EXPECT_EQ(boxes_of_line(636).size(), 1u);
    // The step at 2190 sets the clock to 2265, and Mina's step for exactly 2265 still runs on this
    // tick. The jump must therefore come before that step in the tick's order.
    set_clock(2190);
    tick();
    EXPECT_EQ(clock(), 2266.0);
    EXPECT_EQ(string(pusher, kDemoStrAnimation), "Push");
    EXPECT_EQ(string(mina, kDemoStrAnimation), "Stills") << "on the tick the clock is exactly 2265";
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
    set_clock(2330);
    tick();
    EXPECT_TRUE(hatch.is_animation("Hatch2"));
}

TEST_F(IsiRope, TheTalkRunsThePlayerAwayThenDustBoxAndFadeCloseTheScene) {
    level_frame::TestSoundBank bank;
    for (int n : {13, 53}) bank.add_sound(n);
    working(frames).insert(kBaseFxVolume, 1);
    Sprite& pusher = actor(1, 2000, 512);
    tick();
    Sprite& mina = *first_actor(frames, 4);
    // tick_at puts the clock on a value and runs one tick, so a step tied to exactly 1205 is met
    // without playing everything before it.
    tick_at(1205);
    EXPECT_EQ(string(mina, kDemoStrAnimation), "Scared") << "on the clock exactly 1205";
    tick_at(1240);
    ASSERT_EQ(boxes_of_line(629).size(), 1u);
    // The box takes a whole position: an actor at 1672.5 would give 1492.5, cut to 1492.
    EXPECT_EQ(box_of_line(629)->exact_x, std::trunc(mina.exact_x - 180));
    tick_at(1510);
    expect_pose(pusher, "Run", 0, 0, 0);
    EXPECT_EQ(value(pusher, kDemoMoveX), 912.0);
    EXPECT_EQ(value(pusher, kDemoSpeedX), 450.0);
    arrive(pusher);
    tick_at(1520);
    expect_pose(pusher, "Stand", 0, 4, 4);
    EXPECT_EQ(clock(), 1521.0) << "the arrival does not move the clock";

    // From 1580 the player runs left while right of 960.
    struct Case {
        double x;
        bool runs;
    };
    for (const Case& c : {Case{1200, true}, Case{960, false}}) {
        // Everything checked below is put back first, so the results belong to this pass. From
        // 1200 one tick runs 450 / 60 = 7.5, to 1192.5; 960 is not right of 960, so nothing
        // changes.
        player->set_x(c.x);
        set_value(*player, kMotherX, c.x);
        set_value(*player, kMotherDirection, 1);
        set_value(*view, kReferenceCameraHeld, 1);
        player_sprite->set_animation("Idle");
        tick_at(1600);
        EXPECT_NEAR(value(*player, kMotherX), c.runs ? c.x - 450.0 / 60 : c.x, 1e-9) << c.x;
        EXPECT_EQ(value(*player, kMotherDirection), c.runs ? -1.0 : 1.0) << c.x;
        EXPECT_EQ(value(*view, kReferenceCameraHeld), c.runs ? 0.0 : 1.0) << c.x;
        EXPECT_EQ(player_sprite->is_animation("Running"), c.runs) << c.x;
    }

    tick_at(2270);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(13), 1.4f);
    EXPECT_TRUE(player_shows("Stills", 7));
    tick_at(2305);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(53), 1.0f);
    const std::vector<Sprite*> dust =
        live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 5; });
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(value(*dust[0], kRandomsType), kEmitterType);
    EXPECT_EQ(dust[0]->exact_x, 816.0);
    EXPECT_EQ(dust[0]->exact_y, 646.0);
    const Sprite& first = *first_scene_actor(frames);
    tick_at(2380);
    ASSERT_EQ(boxes_of_line(638).size(), 1u);
    EXPECT_EQ(box_of_line(638)->exact_x, std::trunc(first.exact_x - 120));
    EXPECT_EQ(box_of_line(638)->exact_y, std::trunc(first.exact_y - 210));
    tick_at(2400);
    EXPECT_EQ(string(*view, kReferenceStrSongRequest), "");
    const std::vector<Sprite*> overlays = effects_of(kBlackOverlayType);
    ASSERT_EQ(overlays.size(), 1u);
    tick_at(2455);
    // A single tick after the overlay was found, its alpha is already half of 255, 127.5 cut to
    // 127. The fade is worked out from the clock and not added up tick by tick.
    EXPECT_EQ(overlays[0]->blend_color.a, 127);
}

}  // namespace isi_3_scenes_test
