/*
 * Runs the hide-and-shoot chase one tick at a time over hand-placed sprites and checks what it
 * leaves behind: numbers in a keyed store, sprites made, moved or destroyed, and sounds played. A
 * first tick sets the chase up and makes the chaser, so a test must run one before it can move the
 * chaser or read its values. From there a test jumps to the step it wants by writing store keys,
 * standing the chaser and the player somewhere and forcing the body's animation frame, then ticks
 * and reads the result. Steps are numbers in the store, and many of them wait for a certain frame
 * of the body, which the tests supply by hand. Two fixtures build on the common one: one adds the
 * cover block and its floor, the other adds helpers for emotes and shown lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "first_area_fixture.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/store_keys.h"

namespace hide_and_shoot_chase_test {

using first_area_test::animations;
using first_area_test::FirstAreaFixture;

// The middle of the cover block that CoverBlockTest builds: its left edge 1856 plus half of its
// width 128 gives 1920.
constexpr double kPostX = 1920;
constexpr double kUpperY = 1400;     // the body's y: the upper level
constexpr double kThreshold = 1464;  // 64 below it
// Below the threshold in both of its positions: 1464 normally and 1528 while the player hangs.
constexpr double kLowerY = 1800;

// House room 6 with one hazard armour at the post's level, the player up
// there, and the chase set up by a first tick.
class ChaseTest : public ::testing::Test, public FirstAreaFixture {
protected:
    // No tick runs here, so a test can still put keys in the store, add tiles or remove the body
    // before the set-up sees them.
    ChaseTest() {
        level_frame::install_test_content({
            {kHazardArmorList, animations({"Default", "Walk", "Outreach", "Fall", "Crouch", "Turn", "Jump", "Shoot"})},
            // Frames up to the debris' 115 show as forced.
            {kEffectsList, animations({"Default", "Default2", "Blue Puff", "Stars"}, 120)},
            {kRandomsList, animations({"Default"})},
            {kTileList, animations({"4", "5"})},
            {kRobinList, animations({"Default", "Idle"})},
        });
        frames.set_frame_size(2560, 2000);
        set_string(*controller, kLevelControllerStrArea, "house");
        set_string(*controller, kLevelControllerStrRoom, "6+");
        // The body starts 320 right of the post and the player 1240 left of the body, both at the
        // upper level. A chaser facing left, as the set-up makes it, therefore looks towards the
        // player.
        body = make(kHazardArmorList, 2240, kUpperY);
        player->set_position(1000, kUpperY);
        init_parameter_keys(frames);
    }

    // The chase runs first and the lists are brought up to date afterwards, so a sprite made in a
    // tick is found by list searches once that tick is over, and one destroyed in it is gone by
    // then. The clock moves last, which means the first tick runs at the fixture's starting time.
    void tick() {
        run_hide_and_shoot_chase(frames);
        frames.commit_new_instances();
        frames.process_destroy_queue();
        frames.loop_count += 1;
        frames.frame_time += frame_delta;
    }
    // Advances the chase by a full tick as well as listening, so a test must not call tick() again
    // for the same step.
    level_frame::Sounds heard_in_tick() {
        return heard_in([&] { tick(); });
    }
    // Searches the NPC list afresh on each call, so the answer follows a chaser being made or
    // destroyed. It is null before the first tick has ended and after CoverBlockTest has removed
    // the chaser.
    Sprite* chaser() {
        return first_instance_where(frames, kNpcList, [](const Sprite& n) { return value(n, kNpcType) == kChaserType; });
    }
    // Leaves out instances that are marked destroyed but still stand in the list, so a count taken
    // before the destroy queue runs is already right.
    int count(int list, bool (*test)(const Sprite&)) {
        int n = 0;
        each_instance(frames, list, [&](const Sprite& o) { n += !is_destroyed(o) && test(o) ? 1 : 0; });
        return n;
    }
    static bool any(const Sprite&) { return true; }
    // Counts the text boxes in the list that carry this line id. A line that opens a second time
    // adds a box, which is how tests tell once from twice; boxes marked destroyed are not filtered
    // out here.
    int lines(double line) {
        int n = 0;
        each_instance(frames, kTextList, [&](const Sprite& b) { n += value(b, kTextLineId) == line ? 1 : 0; });
        return n;
    }
    double key(StoreKey k) { return working(frames).number(k); }
    void set(StoreKey k, double x) { working(frames).set(k, x); }
    // Puts the body straight on the frame a step of the chase waits for. For example, frame 5 of
    // "Outreach" ends a wind-up, so show("Outreach", 5) and one tick lead to the walk without
    // playing the animation through.
    void show(const char* animation, int frame) {
        body->set_animation(animation);
        body->force_frame(frame);
    }
    // The chaser standing at (x, y), as the shared movement would leave it.
    void stand_chaser_at(double x, double y) {
        // Dereferences the result without a check, so the set-up tick must have run. The position
        // is written twice, on the sprite and in the NPC's own x and y, so that code reading
        // either one sees the same place.
        Sprite& c = *chaser();
        c.set_position(x, y);
        set_value(c, kNpcX, x);
        set_value(c, kNpcY, y);
    }
    // Hanging is a move state of the player, so the position alone would not count as hanging.
    void hang(double x, double y) {
        player->set_position(x, y);
        set_value(*player, kMotherMoveState, kMoveStateHanging);
    }

    // Reaches the same store as key() and set(): a value inserted through it before the first tick
    // is read back by key() after it. As a member initialiser it is ready before the constructor's
    // body runs.
    Store w = working(frames);
    Sprite* body = nullptr;
};

// Set-up must be repeatable: keys found in the store win over the defaults, and further ticks must
// not add a second chaser, more overlays or more bar items.
TEST_F(ChaseTest, SetUpMakesTheChaserOverlaysAndBarOnceAndKeepsKeysThatExist) {
    // Both keys go in before the first tick. With the upper level kept at 1000 the threshold base
    // comes to 1000 + 64 = 1064, where the body's own y of 1400 would have given 1464.
    w.insert(kTurn, 5);
    w.insert(kChaseUpperY, 1000);
    // The whole cover block's sprite comes to the sprites' layer; a cracked
    // one stays where it is.
    Sprite* whole = make(kTileList, 1856, 1336, kLayerFront);
    whole->set_animation("5");
    whole->force_frame(6);
    // Same place and animation as the whole one; the frame, 7 against 6, is the one thing that
    // sets them apart, so the move between layers must depend on it.
    Sprite* cracked = make(kTileList, 1856, 1336, kLayerFront);
    cracked->set_animation("5");
    cracked->force_frame(7);
    tick();
    EXPECT_EQ(layer_index_of(*whole), kLayerSprites);
    EXPECT_EQ(layer_index_of(*cracked), kLayerFront);
    EXPECT_EQ(key(kTurn), 5) << "a left-over key keeps its value";
    EXPECT_EQ(key(kChaseThresholdBase), 1064) << "the base follows the kept upper level, inserted after it";
    EXPECT_EQ(key(kChasePostX), kPostX);
    EXPECT_EQ(key(kChaseSeeYou), 1);
    ASSERT_NE(chaser(), nullptr);
    EXPECT_EQ(chaser()->get_x(), 2240);
    EXPECT_EQ(layer_index_of(*chaser()), kLayerCollisions);
    EXPECT_EQ(value(*chaser(), kNpcHealth), 1000);
    EXPECT_EQ(value(*chaser(), kNpcDirection), -1);
    EXPECT_EQ(string(*chaser(), kNpcStrWeaknesses), "0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(layer_index_of(*body), kLayerFront);
    // The chaser joined its list at the end of the first tick, so the body's size and facing are
    // checked after a second one. The width is negative because the chaser faces left, direction
    // -1.
    tick();
    EXPECT_EQ(body->get_scaled_width(), -2.0f * body->get_image_width()) << "twice its image, facing the chaser's way";
    std::vector<double> variables;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsType) != kCrackOverlayEffect) return;
        variables.push_back(value(e, kEffectsVariable));
        EXPECT_FALSE(e.is_visible());
        EXPECT_TRUE(e.is_animation("Default2"));
        EXPECT_EQ(e.get_frame(), 15);
        EXPECT_EQ(layer_index_of(e), kLayerSprites);
    });
    // One overlay for each side of the block: 0 is the left, 1 the right and 2 the top, as the
    // test of the spent side looks them up.
    EXPECT_EQ(variables, (std::vector<double>{0, 1, 2}));
    // The number of bar items is not fixed here. It is remembered and compared after more ticks,
    // so a bar built from more or fewer pieces still passes as long as it is built once.
    const int bar_items = count(kHudItemList, any);
    EXPECT_GT(bar_items, 0);

    // A later start of the chase, as after "close5" and "close3" again.
    tick();
    tick();
    EXPECT_EQ(count(kNpcList, [](const Sprite& n) { return value(n, kNpcType) == kChaserType; }), 1);
    EXPECT_EQ(count(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kCrackOverlayEffect; }), 3);
    EXPECT_EQ(count(kHudItemList, any), bar_items);
}

// With the body destroyed and the queue processed, the list holds no instance, and the chaser must
// take its place from what first_sprite gives for that list. The upper level comes from the same
// y, so the two must agree.
TEST_F(ChaseTest, WithoutABodyTheDefaultInstanceGivesThePosition) {
    body->destroy();
    frames.process_destroy_queue();
    const Sprite& fallback = first_sprite(frames, kHazardArmorList);
    tick();
    ASSERT_NE(chaser(), nullptr);
    EXPECT_EQ(chaser()->get_y(), fallback.get_y());
    EXPECT_EQ(key(kChaseUpperY), fallback.get_y());
}

// The tick updates the threshold before it notes whether the player hangs, which gives a delay of
// one tick both ways. From the first hanging tick the key reads 1464, then 1528; once the hanging
// stops it reads 1528 again, then 1464.
TEST_F(ChaseTest, TheThresholdDropsOneTickAfterTheHangingStartsAndRisesOneAfterItStops) {
    tick();
    stand_chaser_at(2240, kLowerY);
    player->set_position(1000, 1700);
    tick();  // the chaser is marked below
    EXPECT_EQ(key(kChaseThreshold), kThreshold);
    hang(1000, 1700);
    tick();
    EXPECT_EQ(key(kChaseThreshold), kThreshold) << "the hanging of this tick counts from the next";
    tick();
    EXPECT_EQ(key(kChaseThreshold), kThreshold + 64);
    set_value(*player, kMotherMoveState, 0);
    tick();
    EXPECT_EQ(key(kChaseThreshold), kThreshold + 64);
    tick();
    EXPECT_EQ(key(kChaseThreshold), kThreshold);
}

// The limit is 640 to either side of the post at 1920. The player at 1280 and at 2560 is hidden,
// key 0, and at 1279, one further, stays seen, key 1.
TEST_F(ChaseTest, HangingNearThePostHidesUpToTheLimitInclusive) {
    tick();
    const struct {
        double x;
        double seeyou;
    } cases[] = {{kPostX - 640, 0}, {kPostX + 640, 0}, {kPostX - 641, 1}};
    // Sight is set back to 1 and the chaser put in the air for each row. Otherwise the 0 left by
    // one row would make the next pass without the ledge having hidden anything.
    for (const auto& c : cases) {
        set(kChaseSeeYou, 1);
        set_value(*chaser(), kNpcAir, 2);  // in the air: the ledge hides again
        hang(c.x, kUpperY + 40);
        tick();
        EXPECT_EQ(key(kChaseSeeYou), c.seeyou) << "player at " << c.x;
    }
}

// The hint is bound to a stay below the threshold: opening it sets a mark that blocks a second
// one, and a tick with the player above clears the mark.
TEST_F(ChaseTest, TheHidingHintOpensOncePerStayBelow) {
    tick();
    stand_chaser_at(1400, kLowerY);
    player->set_position(1000, 1760);
    set_value(*player, kMotherMoveState, kMoveStateCrouching);
    tick();  // hiding from now on
    // Puts the chase on the last step of an approach. Approach 3 with "Outreach" on frame 6 ends
    // the walk up to the player, and that stop, with the player hiding, is the moment the hint may
    // open.
    const auto stop_near = [&] {
        set(kChaseApproach, 3);
        show("Outreach", 6);
        tick();
    };
    stop_near();
    EXPECT_EQ(lines(996), 1);
    stop_near();
    EXPECT_EQ(lines(996), 1) << "once per stay below";

    // At 1300 the player is above the threshold of 1464, so this one tick ends the stay below.
    player->set_position(1000, 1300);  // up for a tick
    tick();
    EXPECT_EQ(key(kChaseHintShown), 0);
    // The change of level can start a move of its own, such as the climb back. Clearing the move,
    // the turn and the shot before the next ticks leaves the approach free to finish, which is
    // what opens the hint.
    for (StoreKey k : {kMove, kTurn, kChaseShooting}) set(k, 0);
    player->set_position(1000, 1760);
    tick();
    for (StoreKey k : {kMove, kTurn, kChaseShooting}) set(k, 0);
    stop_near();
    EXPECT_EQ(lines(996), 2);
}

// Follows the move key through a drop: 1 wind-up, 2 walking off the ledge, 3 falling, 4 landing,
// then 0. Each step is released by one thing the test supplies: frame 5 of "Outreach", the chaser
// in the air, the chaser on the ground again, and frame 10 of "Crouch".
TEST_F(ChaseTest, DropDownFromTheUpperLevelEndsInATurn) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {20, 23, 82});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    tick();
    // The chaser stands 320 right of the post on the upper level while the player is on the lower
    // one to its left. It still has to walk right, since that is the way off the ledge on its
    // side.
    stand_chaser_at(2240, kUpperY);
    player->set_position(2000, kLowerY);
    EXPECT_EQ(heard_in_tick(), (level_frame::Sounds{{82, 1.4, -12}})) << "the wind-up";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 2240)})) << "at the chaser";
    EXPECT_EQ(key(kMove), 1);
    EXPECT_EQ(key(kChaseFromBelow), 0);
    EXPECT_EQ(value(*chaser(), kNpcDirection), 1) << "it walks away from the post";
    EXPECT_TRUE(body->is_animation("Outreach"));
    show("Outreach", 5);
    tick();
    EXPECT_EQ(key(kMove), 2);
    EXPECT_EQ(value(*chaser(), kNpcMoving), 1);
    // Stands in for the shared movement, which the tick here does not run: the walk turns into a
    // fall when the chaser is found in the air.
    set_value(*chaser(), kNpcAir, 2);
    tick();
    EXPECT_EQ(key(kMove), 3);
    EXPECT_EQ(key(kChaseSeeYou), 2);
    EXPECT_TRUE(body->is_animation("Fall"));
    EXPECT_EQ(body->get_frame(), 3);
    // The landing place differs from the start, so the dust below proves that it is placed from
    // where the chaser lands: x 2400 and y 1800 - 8 = 1792.
    stand_chaser_at(2400, kLowerY);
    set_value(*chaser(), kNpcAir, 0);
    EXPECT_EQ(heard_in_tick(), (level_frame::Sounds{{23, 1.3, 1}, {20, 0.6, -4}})) << "the landing";
    EXPECT_EQ(key(kMove), 4);
    EXPECT_TRUE(body->is_animation("Crouch"));
    EXPECT_EQ(body->get_frame(), 6);
    ASSERT_EQ(count(kRandomsList, any), 1) << "landing dust";
    const Sprite& dust = *first_instance_where(frames, kRandomsList, any);
    EXPECT_EQ(dust.exact_x, 2400);
    EXPECT_EQ(dust.exact_y, kLowerY - 8);
    EXPECT_EQ(value(dust, kRandomsValue2), kSidePuffsEmitter);
    EXPECT_FLOAT_EQ(value(dust, kRandomsValue5), 1.4f);
    EXPECT_EQ(value(*view_camera, kScrollShake), 7);
    // Frame 10 ends the crouch. The move goes back to 0 and a turn is asked for with -1, so the
    // chaser can face the player from its new level.
    show("Crouch", 10);
    tick();
    EXPECT_EQ(key(kMove), 0);
    EXPECT_EQ(key(kTurn), -1);
}

// The way back up has six steps in the move key: 1 wind-up, 2 walking away from the post, 3
// turning to face it, 4 crouching, 5 jumping along a curve and 6 landing. The walk away comes
// first because the jump needs a run of distance from the ledge.
TEST_F(ChaseTest, ClimbBackWalksAwayTurnsAndJumpsOntoTheUpperLevelAlongTheCurve) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {12, 20, 23, 82});
    tick();
    // The chaser is below and 220 left of the post, with the player above the threshold. That pair
    // starts a climb, where the drop test has the levels the other way round.
    stand_chaser_at(1700, kLowerY);
    player->set_position(2400, 1300);
    set_value(*chaser(), kNpcDirection, 1);
    tick();
    ASSERT_EQ(key(kMove), 1);
    EXPECT_EQ(key(kChaseFromBelow), 1);
    EXPECT_EQ(value(*chaser(), kNpcDirection), -1);
    show("Outreach", 5);
    tick();
    EXPECT_EQ(key(kMove), 2);
    // At 430 left of the post, x 1490, the walk has gone far enough for the turn to start. The
    // same x is expected later as the start of the jump.
    stand_chaser_at(kPostX - 430, kLowerY);
    EXPECT_EQ(heard_in_tick(), (level_frame::Sounds{{82, 1.8, -16}})) << "the turn";
    EXPECT_EQ(key(kMove), 3);
    EXPECT_EQ(value(*chaser(), kNpcDirection), 1) << "facing the post";
    EXPECT_TRUE(body->is_animation("Turn"));
    show("Turn", 4);
    EXPECT_EQ(heard_in_tick(), (level_frame::Sounds{{82, 1.2, -16}})) << "the crouch";
    EXPECT_EQ(key(kMove), 4);
    EXPECT_TRUE(body->is_animation("Crouch"));
    EXPECT_EQ(body->speed, 20);
    show("Crouch", 9);
    EXPECT_EQ(heard_in_tick(), (level_frame::Sounds{{12, 0.75, 0}})) << "the jump";
    EXPECT_EQ(key(kMove), 5);
    EXPECT_TRUE(body->is_animation("Jump"));
    EXPECT_EQ(value(*chaser(), kNpcEnabled), 0);
    // The jump keeps its starting point in the store and works out the position from it on each
    // tick, so the test reads the start from there instead of assuming it.
    const double x0 = key(kChaseJumpX1);
    const double y0 = key(kChaseJumpY1);
    EXPECT_EQ(x0, kPostX - 430);

    tick();
    const double t = key(kChaseJump);
    // A quadratic curve from a through the pull of b to c: t = 0 gives a and t = 1 gives c. With a
    // start at y 1800, a control point at 1000 and an end at 1400, t = 0.5 gives 450 + 500 + 350 =
    // 1300, which is 100 above the upper level, so the chaser clears the ledge before it comes
    // down on it.
    const auto along = [t](double a, double b, double c) {
        return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * c;
    };
    EXPECT_EQ(chaser()->get_x(), round_nearest(along(x0, kPostX - 384, kPostX - 320)));
    EXPECT_EQ(chaser()->get_y(), round_nearest(along(y0, kUpperY - 400, kUpperY)));
    // It shows the fall from 0.4 seconds into the jump, and lands crouching.
    double fall_from = -1;
    level_frame::Sounds landing;
    // The limit of 100 ticks keeps a jump that does not end from hanging the test. The sounds are
    // overwritten on each pass, so what remains is the last tick's, the one in which the move left
    // 5 and the chaser landed.
    for (int n = 0; n < 100 && key(kMove) == 5; ++n) {
        landing = heard_in_tick();
        if (fall_from < 0 && body->is_animation("Fall")) fall_from = key(kChaseJump);
    }
    // The time is read in the first tick that shows "Fall", so it may lie past 0.4 by less than
    // one tick's length, but not before it.
    EXPECT_GE(fall_from, 0.4);
    EXPECT_LT(fall_from, 0.4 + frame_delta);
    EXPECT_EQ(key(kMove), 6);
    EXPECT_EQ(chaser()->get_x(), kPostX - 320);
    EXPECT_EQ(chaser()->get_y(), kUpperY);
    EXPECT_EQ(value(*chaser(), kNpcEnabled), 1);
    EXPECT_TRUE(body->is_animation("Crouch"));
    EXPECT_EQ(body->get_frame(), 6);
    EXPECT_EQ(landing, (level_frame::Sounds{{23, 1.3, 1}, {20, 0.6, -4}}));
    // The chaser has landed at x 1600, so the player is 200 away, well inside the 704 beyond which
    // an approach would start.
    player->set_position(1800, kUpperY);  // in range: no approach follows
    show("Crouch", 10);
    tick();
    EXPECT_EQ(key(kMove), 0) << "up again";
    EXPECT_TRUE(body->is_animation("Default"));
}

// The set-up leaves the chaser at 2240 facing left. The player at 2400 is then behind it, so the
// turn key goes to 1 and the direction flips at once; the turn lasts until frame 4 of "Turn".
TEST_F(ChaseTest, ATurnFacesThePlayerBehind) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {82});
    tick();
    player->set_position(2400, kUpperY);
    EXPECT_EQ(heard_in_tick(), (level_frame::Sounds{{82, 1.8, -16}}));
    EXPECT_EQ(key(kTurn), 1);
    EXPECT_EQ(value(*chaser(), kNpcDirection), 1);
    EXPECT_TRUE(body->is_animation("Turn"));
    show("Turn", 4);
    tick();
    EXPECT_EQ(key(kTurn), 0);
    EXPECT_TRUE(body->is_animation("Default"));
}

// Its walk steps on frames 5 and 10, the second lower.
TEST_F(ChaseTest, AFootstepOncePerReachOfItsFrame) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {74});
    tick();
    // Counts the channels that hold a voice playing the footstep. The channel's number is one
    // lower than the number the sound is listened for and heard under, so 74 above is 73 here.
    const auto steps = [] {
        int n = 0;
        for (const Channel& c : AudioManager::channels) n += c.voice != nullptr && c.sound == 73 ? 1 : 0;
        return n;
    };
    show("Walk", 5);
    for (StoreKey k : {kMove, kTurn, kChaseApproach}) set(k, 1);  // no step of the chase changes the body
    EXPECT_EQ(heard_in_tick(), (level_frame::Sounds{{74, 1.85, -4}}));
    // Drops the step already heard, so that the counts below cover new ones alone. Two ticks on
    // the same frame must add nothing.
    level_frame::TestSoundBank::reset_channels();
    tick();
    tick();
    EXPECT_EQ(steps(), 0) << "still on frame 5";
    // Leaving frame 5 makes the step ready again. Coming back to it then plays one more, as the
    // next lap of the walk would.
    show("Walk", 6);
    tick();
    show("Walk", 5);
    tick();
    EXPECT_EQ(steps(), 1);
    show("Walk", 10);
    EXPECT_EQ(heard_in_tick(), (level_frame::Sounds{{74, 1.65, -4}}));
}

// The armour actor stands on the chaser at its "x" and "y" as they are,
// unrounded where the bodies round them; only from the tick after the set-up,
// for the chaser that tick makes joins its list when the tick ends. The
// watcher is left where it stands.
TEST_F(ChaseTest, TheArmourActorStandsOnTheChaserFromTheTickAfterTheSetUp) {
    // Both actors start at the same place and differ in their id alone, so the ones that move and
    // stay are told apart by that id.
    Sprite* actor = make(kDemoList, 100, 200);
    set_value(*actor, kDemoId, kHouse6ArmourActor);
    Sprite* watcher = make(kDemoList, 100, 200);
    set_value(*watcher, kDemoId, kHouse6WatcherActor);
    tick();
    EXPECT_EQ(actor->exact_x, 100) << "no chaser in the list yet";
    // Fractions that show the difference: the actor takes 1700.25 and 1500.75 as they are, while
    // the body is rounded to 1700 and 1501.
    stand_chaser_at(1700.25, 1500.75);
    tick();
    EXPECT_EQ(actor->exact_x, 1700.25);
    EXPECT_EQ(actor->exact_y, 1500.75);
    EXPECT_EQ(body->exact_x, 1700);
    EXPECT_EQ(body->exact_y, 1501);
    EXPECT_EQ(watcher->exact_x, 100);
    EXPECT_EQ(watcher->exact_y, 200);
}

// ---------------------------------------------------------------------------
// The laser.

TEST_F(ChaseTest, TheShotFiresOncePerChargeAndStopsWhenThePlayerCrouchesBelow) {
    // Follows the shooting key through one whole charge: it reaches 200, waits there for frame 4
    // of "Shoot", climbs through the charge, fires, and ends at 0 on frame 7. A second charge is
    // then cut short.
    tick();
    // Both stand on the lower level, 540 apart, which is within the range of 704, so the chaser
    // can shoot without walking up first.
    stand_chaser_at(2240, kLowerY);
    player->set_position(1700, kLowerY);
    const auto hit_boxes = [&] { return count(kRandomsList, any); };
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {48, 74, 76, 82, 85});
    level_frame::Sounds heard;
    // Clears the channels before each tick and adds what that tick played to a running list.
    // Without the clearing, a sound still held by a channel would be counted again in the next
    // tick.
    const auto tick_hearing = [&] {
        level_frame::TestSoundBank::reset_channels();
        tick();
        const level_frame::Sounds now = level_frame::TestSoundBank::heard();
        heard.insert(heard.end(), now.begin(), now.end());
    };
    // Put on the text layer before the shot, so there is something for the tint to be sent behind.
    // With the layer empty, its index of 1 would prove nothing.
    const Sprite* text_layer_sprite = make(kEffectsList, 0, 0, kLayerText);
    // Allows a few ticks for the chase to settle into the shot. The key then stays at 200 until
    // the body reaches frame 4, which is forced below.
    for (int n = 0; n < 4 && key(kChaseShooting) < 200; ++n) tick_hearing();
    ASSERT_EQ(key(kChaseShooting), 200);
    EXPECT_TRUE(body->is_animation("Shoot"));
    show("Shoot", 4);
    tick_hearing();
    EXPECT_GE(key(kChaseShooting), 201);
    EXPECT_EQ(body->get_frame(), 4);
    std::vector<Sprite*> charge;
    // Gathers the effects tick by tick because the flash is made at some point inside the charge.
    // The loop stops at 220, before the shot adds effects of its own.
    for (int n = 0; n < 60 && key(kChaseShooting) < 220; ++n) {
        const std::vector<Sprite*> made = effects_made_by(tick_hearing);
        charge.insert(charge.end(), made.begin(), made.end());
    }
    EXPECT_EQ(lines(997), 1) << "the first charge's line";
    // The charge starts in a flash at the gun that shrinks away.
    const auto flash = std::find_if(charge.begin(), charge.end(), [](const Sprite* e) { return e->get_frame() == 7; });
    ASSERT_NE(flash, charge.end());
    // An effect left at its own size, used as the measure for the flash, so the test does not
    // depend on the size of the test image.
    const Sprite* full = make(kEffectsList, 0, 0);
    EXPECT_EQ((*flash)->exact_x, body->get_image_point_x(0));
    EXPECT_EQ((*flash)->exact_y, body->get_image_point_y(0));
    EXPECT_FLOAT_EQ((*flash)->get_scaled_width(), 0.8f * full->get_scaled_width());
    EXPECT_FLOAT_EQ((*flash)->get_scaled_height(), 0.8f * full->get_scaled_height());
    EXPECT_EQ(value(**flash, kEffectsResize), -1200);
    EXPECT_EQ(value(**flash, kEffectsSubOpacity), 800);
    // Runs past the firing, which lies between 220 and 270. Two hit boxes must then exist, and no
    // more by 330.
    for (int n = 0; n < 100 && key(kChaseShooting) < 270; ++n) tick_hearing();
    EXPECT_EQ(hit_boxes(), 2) << "the beam and the muzzle";
    EXPECT_TRUE(w.has(kChaseFireFaster));
    EXPECT_EQ(value(*view_camera, kScrollShake), 8);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 10);
    // The shot tints the whole view for a moment: an overlay on the text
    // layer at the view's corner, behind the text.
    const Sprite* tint = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsType) == kEffectViewOverlay;
    });
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->exact_x, reference_object(frames).get_x());
    EXPECT_EQ(tint->exact_y, reference_object(frames).get_y());
    EXPECT_EQ(tint->layer, &frames.layer(kLayerText));
    EXPECT_EQ(tint->get_index_in_layer(), 1);
    EXPECT_EQ(text_layer_sprite->get_index_in_layer(), 2) << "sent to the back";
    EXPECT_EQ(tint->get_frame(), 23);
    EXPECT_EQ(value(*tint, kEffectsOpacity), 40);
    EXPECT_EQ(value(*tint, kEffectsSubOpacity), 300);
    EXPECT_EQ(tint->blend_color.r, 14);
    EXPECT_EQ(tint->blend_color.g, 198);
    EXPECT_EQ(tint->blend_color.b, 254);
    EXPECT_EQ(tint->get_scaled_width(), 1280);
    EXPECT_EQ(tint->get_scaled_height(), 720);
    // The order matters as well as the sounds, since the list was filled tick by tick.
    EXPECT_EQ(heard, (level_frame::Sounds{{82, 2, -12}, {76, 1.3, 0}, {74, 1.2, 0}, {85, 0.7, 6}, {48, 0.8, -8}}))
        << "the raise, the charge, the shot";
    for (int n = 0; n < 200 && key(kChaseShooting) < 330; ++n) tick();
    EXPECT_EQ(hit_boxes(), 2) << "one beam per charge";
    // Frame 7 ends the shot and brings the key back to 0, from where the next charge can start.
    show("Shoot", 7);
    tick();
    EXPECT_EQ(key(kChaseShooting), 0);

    // The next shot, cut off by crouching on the lower floor.
    for (int n = 0; n < 4 && key(kChaseShooting) < 200; ++n) tick();
    ASSERT_EQ(key(kChaseShooting), 200);
    // The y of 1760 is below the threshold, and with the crouch it counts as hiding. The charge
    // drops from 200 to 0 in that tick, and the second tick shows that it does not start again.
    player->set_position(1700, 1760);
    set_value(*player, kMotherMoveState, kMoveStateCrouching);
    tick();
    EXPECT_EQ(key(kChaseShooting), 0);
    tick();
    EXPECT_EQ(key(kChaseShooting), 0) << "no shot while the player hides";
    EXPECT_EQ(lines(997), 1) << "the line comes once in the chase";
}

// The player's y of 1409 is 9 below the upper level but still above the threshold of 1464, and the
// beam must stay level: 180 when the chaser faces left and 0 when it faces right. The shooting key
// is set to 260 so that a single tick fires.
TEST_F(ChaseTest, TheBeamGoesStraightAheadAtAPlayerBelowTheUpperLevel) {
    tick();
    const struct {
        double chaser_x;
        double direction;
        double player_x;
        double beam;
    } cases[] = {{2240, -1, 1700, 180}, {1400, 1, 1900, 0}};
    for (const auto& c : cases) {
        stand_chaser_at(c.chaser_x, kUpperY);
        set_value(*chaser(), kNpcDirection, c.direction);
        player->set_position(c.player_x, kUpperY + 9);
        set(kChaseShooting, 260);
        tick();
        EXPECT_EQ(global(frames, kGlobalScratch7), c.beam) << "facing " << c.direction;
        // The beam is walked in 20 steps and the speed drops by one in each: 30 - 20 = 10. The
        // count of puffs further down rests on the same 20.
        EXPECT_EQ(global(frames, kGlobalScratch11), 10) << "the puffs' speed fell from 30 by one a step";
    }
    // The boxes of both shots are still in the list, so the sizes come in two pairs: a beam of
    // 1280 by 8 and a muzzle of 128 by 128.
    std::vector<double> widths;
    std::vector<double> heights;
    each_instance(frames, kRandomsList, [&](const Sprite& box) {
        widths.push_back(box.get_scaled_width());
        heights.push_back(box.get_scaled_height());
        EXPECT_EQ(value(box, kRandomsValue2), 30) << "the damage";
        EXPECT_EQ(value(box, kRandomsValue3), kHitPlayer);
        EXPECT_EQ(box.get_frame(), 4);
    });
    EXPECT_EQ(widths, (std::vector<double>{1280, 128, 1280, 128})) << "the beam and the muzzle, per shot";
    EXPECT_EQ(heights, (std::vector<double>{8, 128, 8, 128}));
    int puffs = 0;
    each_instance(frames, kEffectsList, [&](const Sprite& e) { puffs += e.is_animation("Blue Puff") ? 1 : 0; });
    EXPECT_EQ(puffs, 2 * 20) << "one rising puff per step along the beam";

    // The first step, at the gun, draws its size (100 + r(100)) / 100, then
    // the rising puff's speed 50 + r(51) and place r(33) down, r(13) across
    // from 16 above and 6 left of the gun, then the spark's speed
    // 300 + r(200) and place alike; each seed takes some to their tops.
    const int ranges[] = {100, 51, 33, 13, 200, 33, 13};
    using Seed = level_frame::TopDraws;
    const Seed seeds[] = {
        {"the size and the puff's speed", {{100, 99}, {51, 50}}},
        {"the puff's place", level_frame::draws_after(2, {{33, 32}, {13, 12}})},
        {"the spark's speed and place", level_frame::draws_after(4, {{200, 199}, {33, 32}, {13, 12}})},
    };
    // Back to the left-facing case, which the second row above had changed, so the spark is
    // expected to head for 180.
    stand_chaser_at(2240, kUpperY);
    set_value(*chaser(), kNpcDirection, -1);
    player->set_position(1700, kUpperY + 9);
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        set(kChaseShooting, 260);
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        const std::vector<Sprite*> made = effects_made_by([&] { tick(); });
        // Returns the first match in the order made. One puff and one spark come with each step of
        // the beam, so the first of each belongs to the step at the gun, the one whose draws are
        // known.
        const auto first = [&](bool (*is)(const Sprite&)) -> const Sprite* {
            for (const Sprite* e : made) {
                if (is(*e)) return e;
            }
            return nullptr;
        };
        const Sprite* puff = first([](const Sprite& e) { return e.is_animation("Blue Puff"); });
        const Sprite* spark = first([](const Sprite& e) { return value(e, kEffectsResize) == -900; });
        // The muzzle's flash, unscaled, gives an effect's width.
        const Sprite* flash = first([](const Sprite& e) { return e.get_frame() == 12; });
        ASSERT_NE(puff, nullptr);
        ASSERT_NE(spark, nullptr);
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(value(*flash, kEffectsOpacity), 125);
        EXPECT_EQ(value(*flash, kEffectsSubOpacity), 800);
        // At the top draw of 99 the size is 199 / 100 = 1.99, and at 0 it is 1. The spark gets
        // half of this same number, so the two share one draw.
        const double size = (100 + d[0]) / 100.0;
        const double gun_x = body->get_image_point_x(0);
        const double gun_y = body->get_image_point_y(0);
        EXPECT_NEAR(puff->get_scaled_width(), flash->get_scaled_width() * size, 1e-3);
        EXPECT_EQ(value(*puff, kEffectsMoveSpeed), 50 + d[1]);
        EXPECT_EQ(value(*puff, kEffectsMoveDir), -90) << "rising";
        // With draws of 0 to 32 the puff lies from 16 above the gun to 16 below it; across, 0 to
        // 12 gives 6 to either side.
        EXPECT_EQ(puff->exact_y, gun_y - 16 + d[2]);
        EXPECT_EQ(puff->exact_x, gun_x - 6 + d[3]);
        EXPECT_NEAR(spark->get_scaled_width(), flash->get_scaled_width() * size / 2, 1e-3);
        EXPECT_EQ(value(*spark, kEffectsMoveSpeed), 300 + d[4]);
        EXPECT_EQ(spark->exact_y, gun_y - 16 + d[5]);
        EXPECT_EQ(spark->exact_x, gun_x - 6 + d[6]);
        EXPECT_EQ(value(*spark, kEffectsMoveDir), 180) << "along the beam";
        EXPECT_EQ(value(*spark, kEffectsAngle), -1200) << "spinning against the chaser's way";
        EXPECT_EQ(spark->get_frame(), 8);
    }
}

// While it charges, the chaser gathers a blue puff at its gun every 0.075 s,
// three quarters of the image, heading r(360) at 50 + r(51): from a seed
// at both tops, drawn again each tick until the puff comes.
TEST_F(ChaseTest, TheChargeGathersPuffsAtTheGunAtTheTopsOfTheirDraws) {
    tick();
    stand_chaser_at(2240, kUpperY);
    set_value(*chaser(), kNpcDirection, -1);
    player->set_position(1700, kUpperY + 9);
    const std::uint32_t seed = level_frame::seed_for({{360, 359}, {51, 50}});
    const Sprite* puff = nullptr;
    // A given tick may fall between two puffs, so up to ten are tried. The key goes back to 230
    // before each one, which keeps the chase inside the charge instead of letting it run on to the
    // shot.
    for (int n = 0; n < 10 && puff == nullptr; ++n) {
        set(kChaseShooting, 230);
        random_seed = seed;
        for (const Sprite* e : effects_made_by([&] { tick(); })) {
            if (e->is_animation("Blue Puff")) puff = e;
        }
    }
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(value(*puff, kEffectsMoveDir), 359);
    // The speed's top draw is 50, so 50 + 50 = 100; the heading's is 359, one short of a full
    // circle.
    EXPECT_EQ(value(*puff, kEffectsMoveSpeed), 100);
    EXPECT_EQ(puff->exact_x, body->get_image_point_x(0));
    EXPECT_EQ(puff->exact_y, body->get_image_point_y(0));
    EXPECT_EQ(puff->layer, &frames.layer(kLayerFront));
    const Sprite* full = make(kEffectsList, 0, 0);
    EXPECT_FLOAT_EQ(puff->get_scaled_width(), 0.75f * full->get_scaled_width());
    EXPECT_FLOAT_EQ(puff->get_scaled_height(), 0.75f * full->get_scaled_height());
}

// ---------------------------------------------------------------------------
// The cover block and the end.

class CoverBlockTest : public ChaseTest {
protected:
    // Unlike the base, this fixture runs the set-up tick itself, after the block, its tile and the
    // floor are in place. Its tests therefore begin with the overlays and the bar made and the
    // chaser gone.
    CoverBlockTest() {
        block = make(kSolidBlockList, 1856, 1336, kLayerCollisions);
        block->set_width(128);
        block->set_height(64);
        set_value(*block, kSolidBlockTag, kSolidBlockCoverBlock);
        // The block is what gets hit and the tile is what is seen. They share a corner, and frame
        // 6 marks the tile as the whole block.
        tile = make(kTileList, 1856, 1336);
        tile->set_animation("5");
        tile->force_frame(6);
        // Spans the room from y 1500 to 1564. A player at y 1520 overlaps it, which the ending
        // needs to see before it finishes.
        floor = make(kObstacleList, 0, 1500);
        floor->set_width(2560);
        floor->set_height(64);
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
        tick();
        // The chaser turns and walks elsewhere: keep it out of the way.
        chaser()->destroy();
        // Processed by hand so that the chaser is out of the list before a test begins, not at the
        // end of its first tick.
        frames.process_destroy_queue();
    }
    // A melee hit box on the block's side, with the player at x.
    void melee_hit(double player_at, double player_y = 1300) {
        player->set_position(player_at, player_y);
        // The box is at the same spot for every hit, inside the block's 1856 to 1984 by 1336 to
        // 1400. Which side the hit counts for is decided by the player's x, not by the box.
        Sprite* box = make(kRandomsList, 1900, 1360);
        box->set_width(16);
        box->set_height(16);
        set_value(*box, kRandomsDamageType, kDamageTypeMelee);
        tick();
        // Removed after a single tick, so one call gives one hit at most and no box is left to
        // strike when the timer runs out.
        box->destroy();
        frames.process_destroy_queue();
    }
    // Side hits count when the hit timer is 0, so a test that strikes twice has to let it run out
    // in between. The limit of 20 ticks keeps a stuck timer from hanging the test.
    void wait_for_side() {
        for (int n = 0; n < 20 && key(kChaseHit) != 0; ++n) tick();
    }
    // Edges 0 and 2 are the left and the right: (1856 + 1984) * 0.5 = 1920, the same as the post.
    double centre() { return (block->get_box_edge(0) + block->get_box_edge(2)) * 0.5; }

    Sprite* block = nullptr;
    Sprite* tile = nullptr;
    Sprite* floor = nullptr;
};

TEST_F(CoverBlockTest, AHitExactlyAtTheCentreCountsFromTheRight) {
    melee_hit(centre());
    EXPECT_EQ(key(kChaseHitRight), 1);
    EXPECT_EQ(key(kChaseHitLeft), 0);
    wait_for_side();
    // One pixel left of the middle is enough to change sides, so the comparison puts the middle
    // itself with the right.
    melee_hit(centre() - 1);
    EXPECT_EQ(key(kChaseHitLeft), 1);
}

// A counted hit from the left (the player left of the post) draws its blue
// puff's place r(64) across from the block's middle, then for each of five
// pieces of debris its gravity r(600), heading r(300), spin r(1601) and
// place r(32) down, r(64) across, then the block sprite's shake r(9) down
// and r(9) across; each seed takes some of the first puff's and piece's
// draws, or the shake's, to their tops.
TEST_F(CoverBlockTest, ACountedSideHitThrowsAPuffAndFiveDebrisAtTheTopsOfTheirDraws) {
    // That makes 1 + 5 * 5 + 2 = 28 draws. Piece i starts at 1 + 5 * i, and the two shakes are at
    // 26 and 27, which is why the last seed skips 26 draws.
    std::vector<int> ranges = {64};
    for (int n = 0; n < 5; ++n) ranges.insert(ranges.end(), {600, 300, 1601, 32, 64});
    ranges.insert(ranges.end(), {9, 9});
    using Seed = level_frame::TopDraws;
    const Seed seeds[] = {
        {"the puff's place and the first piece's gravity", {{64, 63}, {600, 599}}},
        {"the first piece's heading and spin", level_frame::draws_after(2, {{300, 299}, {1601, 1600}})},
        {"the first piece's place", level_frame::draws_after(4, {{32, 31}, {64, 63}})},
        {"the block sprite's shake", level_frame::draws_after(26, {{9, 8}, {9, 8}})},
    };
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        // The row before left the hit timer running, and a hit during that time would not count or
        // throw anything.
        wait_for_side();
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        std::vector<Sprite*> debris;
        for (Sprite* e : effects_made_by([&] { melee_hit(1000); })) {
            // The debris is picked out by its opacity of 400 among the effects made in the tick.
            if (value(*e, kEffectsOpacity) == 400) debris.push_back(e);
        }
        const Sprite* puff = nullptr;
        each_instance(frames, kRandomsList, [&](const Sprite& r) {
            // The value of 8 marks the puff of a counted hit; the puff of the final break carries
            // 10 in the same place.
            if (value(r, kRandomsValue2) == 15 && value(r, kRandomsValue1) == 8) puff = &r;
        });
        ASSERT_NE(puff, nullptr);
        // The draw is taken away from the middle, so a hit from the left puts the puff in the left
        // half of the block, from 1857 to 1920.
        EXPECT_EQ(puff->exact_x, 1856 + 64 - d[0]);
        EXPECT_EQ(puff->exact_y, 1336 + 32);
        EXPECT_FLOAT_EQ(value(*puff, kRandomsValue3), 0.85f);
        EXPECT_EQ(value(*puff, kRandomsValue8), 650);
        EXPECT_EQ(value(*puff, kRandomsValue9), 2000);
        ASSERT_EQ(debris.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const Sprite& piece = *debris[i];
            const int* p = &d[1 + 5 * i];
            // The gravity runs from -400 to -999, the heading from -300 to -1 and the spin from
            // -800 to 800.
            EXPECT_EQ(value(piece, kEffectsGravity), -400 - p[0]);
            EXPECT_EQ(value(piece, kEffectsMoveDir), p[1] - 300) << "up and away from the player";
            EXPECT_EQ(value(piece, kEffectsAngle), p[2] - 800);
            EXPECT_EQ(piece.exact_y, 1336 + 16 + p[3]);
            EXPECT_EQ(piece.exact_x, 1856 + 64 - p[4]);
            EXPECT_EQ(value(piece, kEffectsMoveSpeed), -2800);
            EXPECT_EQ(value(piece, kEffectsSubOpacity), 900);
            EXPECT_EQ(piece.get_frame(), 115);
            EXPECT_EQ(piece.layer, &frames.layer(kLayerSprites));
        }
        // Draws of 0 to 8 give a shake of up to 4 either way. It is measured from the block's
        // corner and not from the tile's last place, so repeated hits do not make the tile drift.
        EXPECT_EQ(tile->exact_y, 1336 - 4 + d[26]) << "shaken round the block";
        EXPECT_EQ(tile->exact_x, 1856 - 4 + d[27]);
        // Clears the puffs of this row, so that the search in the next one cannot find an old
        // puff.
        each_instance(frames, kRandomsList, [&](FrameObject& r) { r.destroy(); });
        frames.process_destroy_queue();
    }
}

// A side takes 12 hits. The next one from that side leaves the count at 12 and gives a dull sound
// and a small tremble, with a shorter way back for the timer, which counts down through negative
// numbers.
TEST_F(CoverBlockTest, ASpentSideOnlyGivesFeedbackAndTheCracksFollowTheCounts) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {20});
    set(kChaseHitLeft, 12);
    const double x = tile->exact_x;
    // The tremble's one draw, r(3), at its top.
    random_seed = level_frame::seed_for({{3, 2}});
    melee_hit(1000);
    EXPECT_EQ(key(kChaseHitLeft), 12);
    // Both steps happen in the tick of the hit: the timer is set to -1 and then moved on to -2.
    EXPECT_EQ(key(kChaseHit), -2) << "set to -1, then counted down";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{20, 1.65, 0}})) << "the dull sound";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "unpanned";
    // The draw of 0 to 2 less 1 gives -1, 0 or 1; the seed picks 2, so the tile moves right by
    // one.
    EXPECT_EQ(tile->exact_x, x + 1) << "a tremble of a pixel, to the top of r(3) - 1";
    const Sprite* left = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsType) == kCrackOverlayEffect && value(e, kEffectsVariable) == 0;
    });
    const Sprite* top = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsType) == kCrackOverlayEffect && value(e, kEffectsVariable) == 2;
    });
    const Sprite* right = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsType) == kCrackOverlayEffect && value(e, kEffectsVariable) == 1;
    });
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(left->is_visible());
    EXPECT_EQ(left->get_frame(), 16) << "fully cracked";
    EXPECT_FALSE(top->is_visible()) << "untouched side";
    // Each crack sits on its side of the block, turned to face out.
    const double edge_left = tile->get_box_edge(0), edge_top = tile->get_box_edge(1);
    const double edge_right = tile->get_box_edge(2), middle_y = (tile->get_box_edge(3) + edge_top) * 0.5;
    EXPECT_EQ(left->exact_x, edge_left);
    EXPECT_EQ(left->exact_y, middle_y);
    EXPECT_EQ(right->exact_x, edge_right);
    EXPECT_EQ(right->exact_y, middle_y);
    EXPECT_EQ(right->get_angle(), 180);
    EXPECT_EQ(top->exact_x, (edge_right + edge_left) * 0.5);
    EXPECT_EQ(top->exact_y, edge_top);
    EXPECT_EQ(top->get_angle(), 90);
    // Twice the image's height, with the minus sign flipping it, so the turned crack faces out
    // from the top.
    EXPECT_EQ(top->get_scaled_height(), -2.0f * top->get_image_height());
    // Five ticks take the timer from -2 to -7 and the sixth brings it to 0, when side hits count
    // again.
    for (int n = 0; n < 5; ++n) tick();
    EXPECT_EQ(key(kChaseHit), -7) << "side hits wait";
    tick();
    EXPECT_EQ(key(kChaseHit), 0);
}

// A hit from above is tied to the alt flag and not to a hit box. It counts when the flag comes on
// and then waits for it to go off, and it ignores the timer that holds back side hits.
TEST_F(CoverBlockTest, ATopHitCountsOncePerRunOfAltEvenWhileTheSideTimerRuns) {
    player->set_position(centre(), 1336);
    melee_hit(centre());
    ASSERT_GT(key(kChaseHit), 0);
    // The block's top is at 1336, so the player stands 2 above it, close enough to count as on
    // top.
    player->set_position(centre(), 1334);
    set_value(*player_sprite, kRobinAlt, 1);
    tick();
    EXPECT_EQ(key(kChaseHitTop), 1);
    EXPECT_EQ(key(kChaseHit), 2) << "set to 1 by the counted hit, then counted on";
    tick();
    tick();
    EXPECT_EQ(key(kChaseHitTop), 1) << "once per run of alt";
    EXPECT_EQ(player->get_y(), 1334) << "the test leaves the player where it was";
    // One tick with the flag off makes the next run count. Without that tick the chase would see
    // one long run and the count would stay at 1.
    set_value(*player_sprite, kRobinAlt, 0);
    tick();
    set_value(*player_sprite, kRobinAlt, 1);
    tick();
    EXPECT_EQ(key(kChaseHitTop), 2);
}

// A hit from above spreads nothing sideways: after the puff's r(64) each of
// five pieces of debris draws its gravity r(600), heading r(300), spin
// r(1601) and place r(32) down and r(128) across the whole block, from its
// left edge; the seed takes the first piece's place to its tops.
TEST_F(CoverBlockTest, AHitFromAboveThrowsItsDebrisFromAcrossTheWholeTop) {
    // The last range is 128, the block's full width, where a side hit has 64. Position 0 is the
    // puff's draw, so the first piece's place is at 4 and 5.
    std::vector<int> ranges = {64};
    for (int n = 0; n < 5; ++n) ranges.insert(ranges.end(), {600, 300, 1601, 32, 128});
    const level_frame::Draws tops = level_frame::draws_after(4, {{32, 31}, {128, 127}});
    const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(tops), ranges, tops);
    player->set_position(centre(), 1334);
    set_value(*player_sprite, kRobinAlt, 1);
    std::vector<Sprite*> debris;
    for (Sprite* e : effects_made_by([&] { tick(); })) {
        if (value(*e, kEffectsOpacity) == 400) debris.push_back(e);
    }
    ASSERT_EQ(key(kChaseHitTop), 1);
    ASSERT_EQ(debris.size(), 5u);
    // With both draws at their tops the piece lies at y 1336 + 16 + 31 = 1383 and x 1856 + 127 =
    // 1983, the last pixel inside the block.
    EXPECT_EQ(debris[0]->exact_y, 1336 + 16 + d[4]);
    EXPECT_EQ(debris[0]->exact_x, 1856 + d[5]);
    EXPECT_EQ(debris[0]->layer, &frames.layer(kLayerSprites));
}

TEST_F(CoverBlockTest, TheBarFallsPerHitAndKeepsALeftOverMaximum) {
    w.insert(kBossMax, 5000);
    set(kChaseHitLeft, 2);
    set(kChaseHitTop, 1);
    tick();
    // Shows that the loop found a bar item at all; with none, the checks inside it would be
    // skipped and the test would pass empty.
    bool fed = false;
    each_instance(frames, kHudItemList, [&](const Sprite& item) {
        if (!is_boss_bar_item(item)) return;
        fed = true;
        // Two side hits take 100 each and one from above takes 200, so 3400 falls to 3000. At
        // these rates 24 side hits and 5 from above come to exactly 3400.
        EXPECT_EQ(value(item, kBossBarHealth), 3400 - 2 * 100 - 200);
        EXPECT_EQ(value(item, kBossBarMaxHealth), 5000);
    });
    EXPECT_TRUE(fed);
}

// The counts are set to 12 + 11 + 5 = 28, so one more from the right reaches 29. The ending key
// then passes 1, beaten, and 2, broken, in that same tick, and 3 waits until the player stands on
// the floor.
TEST_F(CoverBlockTest, The29thHitBreaksTheBlockInItsTickAndTheEndWaitsForTheFloor) {
    Sprite* guard = make(kNpcList, 1900, 1400);
    set_value(*guard, kNpcType, kCoverBlockAlienType);
    set(kChaseHitLeft, 12);
    set(kChaseHitRight, 11);
    set(kChaseHitTop, 5);
    set_value(*player, kMotherAir, 2);  // in the air: the chase waits
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {25, 29, 81});
    melee_hit(2100);
    EXPECT_EQ(key(kChaseEnding), 2) << "beaten and broken in one tick";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 2.5, -4}, {25, 0.85, -2}, {29, 1, -4}, {81, 0.55, 0}}))
        << "the hit, then the break";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0, 0})) << "all unpanned";
    EXPECT_EQ(value(*view_camera, kScrollShake), 10);
    // The key that the ending inserts must not be there yet, since the player is still in the air.
    EXPECT_FALSE(w.has(kAlienClose4));
    EXPECT_EQ(count(kSolidBlockList, [](const Sprite& b) { return value(b, kSolidBlockTag) == kSolidBlockCoverBlock; }),
              0);
    EXPECT_EQ(count(kTileList, any), 0);
    EXPECT_EQ(count(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kCrackOverlayEffect; }), 0);
    EXPECT_EQ(count(kNpcList, [](const Sprite& n) { return value(n, kNpcType) == kCoverBlockAlienType; }), 0);
    // Five pieces from the counted hit and seven from the break, 12 in all, and no difference in
    // opacity between them.
    EXPECT_EQ(count(kEffectsList, [](const Sprite& e) { return value(e, kEffectsOpacity) == 400; }), 5 + 7)
        << "the debris of the hit and of the break";
    const Sprite* puff = first_instance_where(frames, kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsValue2) == 15 && value(r, kRandomsValue1) == 10;
    });
    ASSERT_NE(puff, nullptr) << "the break's blue puff";
    EXPECT_EQ(puff->exact_x, 1856 + 64) << "at the block's middle";
    EXPECT_EQ(puff->exact_y, 1336 + 32);
    EXPECT_FLOAT_EQ(value(*puff, kRandomsValue3), 1.2f);
    EXPECT_EQ(value(*puff, kRandomsValue8), 1600);
    EXPECT_EQ(value(*puff, kRandomsValue9), 2000);

    // Overlapping the floor is not enough by itself: the air value is still 2, so the ending stays
    // at 2 for one more tick.
    player->set_position(1000, 1520);  // on the floor
    tick();
    EXPECT_EQ(key(kChaseEnding), 2) << "still in the air";
    set_value(*player, kMotherAir, 0);
    tick();
    EXPECT_EQ(key(kChaseEnding), 3);
    EXPECT_TRUE(w.has(kAlienClose4));
    EXPECT_EQ(player->get_y(), 1520) << "lowered by a pixel for the test only";
    EXPECT_TRUE(player_sprite->is_animation("Idle"));
    // Taken out by hand so that a second insertion would show. The ending is at 3 by now and must
    // leave the store alone.
    w.remove(kAlienClose4);
    tick();
    EXPECT_FALSE(w.has(kAlienClose4)) << "inserted once, at the finish";
}

// The break throws seven pieces, each drawing its gravity r(600), heading
// r(800), spin r(1601) and place r(64) down and r(128) across the block;
// each seed takes some of the first piece's draws to their tops. The
// pieces are compared as a set: the list need not keep them in the order
// made.
TEST_F(CoverBlockTest, TheBreakThrowsItsDebrisAtTheTopsOfTheirDraws) {
    // Five draws to a piece and seven pieces make 35. This list has no puff's draw at its start,
    // unlike those for the hits.
    std::vector<int> ranges;
    for (int n = 0; n < 7; ++n) ranges.insert(ranges.end(), {600, 800, 1601, 64, 128});
    using Seed = level_frame::TopDraws;
    const Seed seeds[] = {
        {"the gravity and the heading", {{600, 599}, {800, 799}}},
        {"the spin", level_frame::draws_after(2, {{1601, 1600}})},
        {"the place", level_frame::draws_after(3, {{64, 63}, {128, 127}})},
    };
    set_value(*player, kMotherAir, 2);  // in the air: the ending waits after the break
    const Sprite* full = make(kEffectsList, 0, 0);  // an effect at its own size
    using Piece = std::array<double, 5>;  // gravity, heading, spin, y, x
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        if (count(kSolidBlockList, any) == 0) {  // broken by the row before
            block = make(kSolidBlockList, 1856, 1336, kLayerCollisions);
            block->set_width(128);
            block->set_height(64);
            set_value(*block, kSolidBlockTag, kSolidBlockCoverBlock);
        }
        set(kChaseEnding, 1);
        // The ending key was put at 1, beaten, just above, so the next tick goes straight to the
        // break without 29 hits.
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        std::vector<Piece> want;
        for (std::size_t i = 0; i < d.size(); i += 5) {
            // The heading runs from -400 to 399, so unlike a side hit's debris the pieces fly to
            // both sides. The place covers the whole block, y 1336 to 1399 and x 1856 to 1983.
            want.push_back({-400.0 - d[i], d[i + 1] - 400.0, d[i + 2] - 800.0, 1336.0 + d[i + 3], 1856.0 + d[i + 4]});
        }
        std::vector<Piece> got;
        for (Sprite* e : effects_made_by([&] { tick(); })) {
            if (value(*e, kEffectsOpacity) != 400) continue;
            got.push_back({value(*e, kEffectsGravity), value(*e, kEffectsMoveDir), value(*e, kEffectsAngle), e->exact_y,
                           e->exact_x});
            EXPECT_EQ(e->layer, &frames.layer(kLayerSprites));
            EXPECT_EQ(e->get_frame(), 115);
            EXPECT_FLOAT_EQ(e->get_scaled_width(), 1.5f * full->get_scaled_width()) << "half as big again";
            EXPECT_FLOAT_EQ(e->get_scaled_height(), 1.5f * full->get_scaled_height());
        }
        // Arrays compare by their first number and then by the next, so both lists end up in one
        // fixed order. The values are whole numbers, so comparing them exactly is sound.
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
    }
}

TEST_F(CoverBlockTest, APlayerOnTheFloorFinishesInTheTickOfTheBreakAndGetsNoContactHit) {
    // The fixture removed its own chaser, so this one is made by hand, on the player's spot, with
    // the values the contact check needs.
    Sprite* c = make(kNpcList, 1000, 1520, kLayerCollisions);
    set_value(*c, kNpcType, kChaserType);
    set_value(*c, kNpcHealth, 1);  // its last point still hurts
    set_value(*c, kNpcX, 1000);
    set_value(*c, kNpcY, 1520);
    // A contact hit box is known by its damage of 10; the laser's boxes carry 30 in the same
    // place.
    const auto contact_boxes = [&] {
        return count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 10; });
    };
    player->set_position(1000, 1520);
    tick();
    EXPECT_EQ(contact_boxes(), 1) << "the chaser touching the player hurts it";
    set(kChaseHitLeft, 12);
    set(kChaseHitRight, 11);
    set(kChaseHitTop, 5);
    // The player is at floor height and not in the air, so the ending runs from beaten to
    // finished, key 3, within this one tick.
    melee_hit(2100, 1520);
    EXPECT_EQ(key(kChaseEnding), 3) << "on the floor already: finished in the tick of the break";
    EXPECT_TRUE(w.has(kAlienClose4));
    EXPECT_EQ(contact_boxes(), 1) << "no contact hit box once the chase ends";
}

}  // namespace hide_and_shoot_chase_test

// ---------------------------------------------------------------------------
// Sight, approach, search and the chaser's lines.

namespace hide_and_shoot_chase_test {

class ChaseSightTest : public ChaseTest {
protected:
    // Covers effects of all types, so a test that expects one more also shows that nothing else
    // was made along with the emote.
    int effects() { return count(kEffectsList, any); }
    // The emotes shown, oldest first.
    std::vector<Sprite*> emotes() {
        // Picks out the effects of type 3 and skips those already marked destroyed. The pointers
        // are meant for use at once, since later ticks may destroy the sprites.
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (!is_destroyed(e) && value(e, kEffectsType) == 3) out.push_back(&e);
        });
        return out;
    }
    // One emote more than `before`, over the chaser standing at (x, y):
    // made out of sight on layer 6, shown 1.5 chaser heights over it,
    // following it by its id.
    void expect_emote(std::size_t before, double x, double y, int frame, double variable) {
        // The caller counts the emotes before its tick and passes that number in. Exactly one more
        // must exist, and being the newest it is the last in the list.
        const std::vector<Sprite*> shown = emotes();
        ASSERT_EQ(shown.size(), before + 1);
        const Sprite& e = *shown.back();
        EXPECT_EQ(e.exact_x, -200);
        EXPECT_EQ(e.exact_y, -200);
        EXPECT_EQ(e.layer->index, 6);
        EXPECT_EQ(value(e, kEffectsX), x);
        EXPECT_EQ(value(e, kEffectsY), y - 1.5 * chaser()->get_scaled_height());
        EXPECT_EQ(value(e, kEffectsMoveDir), value(*chaser(), kNpcId));
        EXPECT_EQ(e.get_frame(), frame);
        EXPECT_EQ(value(e, kEffectsVariable), variable);
    }
    // A line of the chase being shown.
    Sprite* shown_line() {
        // Speaker and list are what make the chase take this for one of its lines. The caller has
        // to destroy the box and process the queue to let the chase go on.
        Sprite* box = make(kTextList, -2, -2, kLayerHud);
        set_value(*box, kTextSpeaker, kHouse6WatcherActor);
        return box;
    }
};

// Follows the approach key: 1 wind-up, 2 walking, 3 stopping, then 0. Frame 5 of "Outreach" starts
// the walk and frame 6 ends the stop.
TEST_F(ChaseSightTest, SpottedFarOffItWindsUpWalksUpToRangeAndStops) {
    tick();
    stand_chaser_at(2240, kUpperY);
    set_value(*chaser(), kNpcDirection, -1);
    set(kChaseSeeYou, -1);
    const int before = effects();
    const std::size_t emotes_before = emotes().size();
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {82});
    EXPECT_EQ(heard_in_tick(), (level_frame::Sounds{{82, 1.4, -12}})) << "the wind-up";
    EXPECT_EQ(key(kChaseSeeYou), 1) << "in sight on the upper level, facing the player";
    EXPECT_EQ(effects(), before + 1) << "the alert over it";
    expect_emote(emotes_before, 2240, kUpperY, 33, 1);
    EXPECT_EQ(key(kChaseApproach), 1) << "1240 away, beyond 704";
    EXPECT_TRUE(body->is_animation("Outreach"));
    show("Outreach", 5);
    tick();
    EXPECT_EQ(key(kChaseApproach), 2);
    EXPECT_TRUE(body->is_animation("Walk"));
    EXPECT_EQ(body->speed, 16);
    EXPECT_EQ(value(*chaser(), kNpcMoving), 1);
    // The player is at 1000, so this is exactly 704 away. The limit itself counts as in range, and
    // the walk stops on it.
    stand_chaser_at(1704, kUpperY);
    tick();
    EXPECT_EQ(key(kChaseApproach), 3) << "704 away: in range";
    EXPECT_TRUE(body->is_animation("Outreach"));
    EXPECT_EQ(body->get_frame(), 4);
    show("Outreach", 6);
    tick();
    EXPECT_EQ(key(kChaseApproach), 0);
    EXPECT_TRUE(body->is_animation("Default"));
}

// Traces the search key. It counts up while the chaser rests, jumps to 60 at 35 for the wind-up,
// goes to 61 for the walk to the post, to 100 on arrival to look around, and falls back to 62 with
// a new turn when the look-around ends.
TEST_F(ChaseSightTest, OutOfSightItWaitsWalksToThePostLooksAroundAndTurnsAgain) {
    tick();
    stand_chaser_at(1400, kLowerY);
    player->set_position(600, kLowerY);
    set(kChaseSeeYou, 0);
    set(kChaseSearch, 33);
    tick();
    EXPECT_EQ(key(kChaseSearch), 34);
    EXPECT_TRUE(body->is_animation("Default"));
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {82});
    EXPECT_EQ(heard_in_tick(), (level_frame::Sounds{{82, 1.4, -12}}));
    EXPECT_EQ(key(kChaseSearch), 60) << "the wind-up at 35";
    EXPECT_TRUE(body->is_animation("Outreach"));
    // The count stands still here until the wind-up reaches frame 5, so the length of the wind-up
    // is set by the animation and not by the counter.
    tick();
    EXPECT_EQ(key(kChaseSearch), 60) << "held between 50 and 62";
    show("Outreach", 5);
    tick();
    EXPECT_EQ(key(kChaseSearch), 61);
    EXPECT_TRUE(body->is_animation("Walk"));
    EXPECT_EQ(value(*chaser(), kNpcMoving), 1);
    tick();
    EXPECT_EQ(key(kChaseSearch), 61) << "520 from the post";

    const int before = effects();
    const std::size_t emotes_before = emotes().size();
    // At 1400 the chaser was 520 from the post and kept walking; 192 away it is near enough to
    // stop and look around.
    stand_chaser_at(kPostX - 192, kLowerY);
    tick();
    EXPECT_EQ(key(kChaseSearch), 100);
    EXPECT_EQ(key(kTurn), -1);
    EXPECT_EQ(value(*chaser(), kNpcMoving), 0);
    EXPECT_EQ(effects(), before + 1) << "the search mark";
    expect_emote(emotes_before, kPostX - 192, kLowerY, 26, 0);
    EXPECT_EQ(key(kChaseStayUpTimer), -1) << "no stay-up hint after the first search";

    set(kTurn, 0);
    set(kChaseSearch, 219);
    // Started one short of the end: 219 moves on to 220, which wraps to 62 and asks for another
    // turn, so the look-around can repeat.
    tick();
    EXPECT_EQ(key(kChaseSearch), 62);
    EXPECT_EQ(key(kTurn), -1);
}

// The timer goes from 299 to 300, opens the line and restarts at -200, so the next taunt is 500
// counts off instead of 300.
TEST_F(ChaseSightTest, TheTauntComesAt300AndStandsStillWhileALineIsShown) {
    tick();
    set(kChaseTauntTimer, 299);
    tick();
    EXPECT_EQ(key(kChaseTauntTimer), -200);
    EXPECT_EQ(lines(998), 1);
    Sprite* box = shown_line();
    tick();
    EXPECT_EQ(key(kChaseTauntTimer), -200) << "a line is shown";
    box->destroy();
    frames.process_destroy_queue();
    tick();
    EXPECT_EQ(key(kChaseTauntTimer), -199);
}

// Reaching 800 is not enough. Below the threshold the timer arrives there and no line opens; the
// line waits for the player to come up.
TEST_F(ChaseSightTest, TheStayUpHintOpensAt800OnlyWhileThePlayerIsUp) {
    tick();
    player->set_position(1000, kLowerY);
    set(kChaseStayUpTimer, 799);
    tick();
    EXPECT_EQ(key(kChaseStayUpTimer), 800);
    EXPECT_EQ(lines(999), 0) << "below";
    // Standing exactly on 1464 counts as up, so the threshold itself belongs to the upper level.
    // The line opens in that tick and the timer starts over from 0.
    player->set_position(1000, kThreshold);
    tick();
    EXPECT_EQ(key(kChaseStayUpTimer), 0);
    EXPECT_EQ(lines(999), 1);
}

}  // namespace hide_and_shoot_chase_test
