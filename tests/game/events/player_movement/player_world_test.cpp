/*
 * Drives update_player_world against a small hand-built level and checks what it leaves in the
 * sprites' values, the working store, the saved progress and the parameters of the last sound. A
 * test seeds those places, runs either one bare update or a number of whole ticks, and reads them
 * back. A bare update does not go through run_ticks, so the clock stands still and the instance
 * lists are not brought up to date; rides, walks and countdowns therefore use whole ticks. The
 * last tests call the handlers for finished animations instead.
 */
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object250.h"
#include "game/definitions/values/object260.h"
#include "game/definitions/values/object88.h"
#include "game/events/mechanics/mechanics.h"
#include "player_test_support.h"
#include "runtime/array.h"

namespace player_world_test {

using player_test::kTick;
using player_test::PlayerFixture;

// Starts with a player on the ground at (400, 300) in a room already entered. The positions and
// distances in the tests count from that point, and air 0 matters because a scripted walk cannot
// end while the player is falling.
class WorldTest : public PlayerFixture {
public:
    WorldTest() {
        put_player(400, 300);
        set_value(player(), kMotherAir, 0);
        set_global(frames, kGlobalRoomStarted, 1);
    }
    // Returns the store by value, yet tests write through one result and read through another, so
    // both must reach the same data.
    Store store() { return working(frames); }
    // Also commits new instances and clears destroyed ones after each update, so count() and
    // last() are up to date when this returns.
    void world_ticks(int n) {
        run_ticks(n, [&] { update_player_world(frames); });
    }
    // Runs world ticks until "move1" is 0; returns how many ran.
    int ticks_until_free(int limit) {
        // The limit keeps a state that never ends from hanging the run. The limit itself is then
        // returned, and 100 fails a check that expects, say, 10.
        int n = 0;
        while (value(player(), kMotherMove1) != 0 && n < limit) {
            world_ticks(1);
            ++n;
        }
        return n;
    }
    // With a tick of 1/60 s the ramp is -60 / 60 = -1, up being the negative side. The value stays
    // set, so later updates see the press again until a test clears it.
    void press_up() { set_value(input(), kInputHelperVerticalRamp, -60 * kTick); }
    // A sprite standing so that the player at (400, 300) is in front of it:
    // its bottom edge at the player's y, its centre at the player's x.
    template <typename Creator>
    Sprite& in_front(Creator create) {
        // The size can be asked for only once the sprite exists, so it is made at (0, 0) and then
        // moved. One 40 wide and 60 high would end up at (380, 240).
        Sprite& thing = add(create, 0, 0);
        thing.set_position(400 - thing.get_width() / 2.0, 300 - thing.get_height());
        return thing;
    }
};

TEST_F(WorldTest, TheStateTimerAndTheSpecialMoveKeys) {
    // Move2 is the timer of the state held in move1: it goes from 7 to 8 while move1 is 3, and
    // falls back to 0 once move1 is 0.
    set_value(player(), kMotherMove1, 3);
    set_value(player(), kMotherMove2, 7);
    set_value(input(), kInputHelperAttackHeld, 4);
    set_value(robin(), kRobinKickBack, 1);
    update_player_world(frames);
    EXPECT_EQ(value(player(), kMotherMove2), 8);
    EXPECT_TRUE(store().has(store_key("killspecial")));
    EXPECT_EQ(store().number(store_key("kickbacking")), 8);

    // "kickbacking" is filled to 8 while the flag is set. With the flag off it loses one a tick: 7
    // after the next tick, and seven more bring it to 0, where the key is removed and not kept at
    // 0.
    set_value(robin(), kRobinKickBack, 0);
    set_value(player(), kMotherMove1, 0);
    world_ticks(1);
    EXPECT_EQ(value(player(), kMotherMove2), 0);
    EXPECT_EQ(store().number(store_key("kickbacking")), 7);
    world_ticks(7);
    EXPECT_FALSE(store().has(store_key("kickbacking")));
    EXPECT_EQ(global(frames, kGlobalScratch11), 0) << "the landing step clears it";
}

TEST_F(WorldTest, AStaggerHoldsThePlayerOnBalanceForMove3MinusTenTicks) {
    // With move3 at 20 the first tick puts move2 at 10 and stops both speeds. The player is then
    // held for the remaining 20 - 10 = 10 ticks before Balance gives way to Idle.
    set_value(player(), kMotherMove1, 51);
    set_value(player(), kMotherMove3, 20);
    set_value(player(), kMotherSpeed, 300);
    set_value(player(), kMotherSpeed2, -200);
    world_ticks(1);
    EXPECT_EQ(value(player(), kMotherMove2), 10);
    EXPECT_EQ(value(player(), kMotherSpeed), 0);
    EXPECT_EQ(value(player(), kMotherSpeed2), 0);
    EXPECT_EQ(robin().get_animation_name(), "Balance");
    EXPECT_EQ(ticks_until_free(100), 10);
    EXPECT_EQ(robin().get_animation_name(), "Idle");
    EXPECT_EQ(value(player(), kMotherMove2), 0);
}

TEST_F(WorldTest, TheScriptedWalkTakesThePlayerToMove3EitherWay) {
    for (double target : {450.0, 350.0}) {
        SCOPED_TRACE(target);
        put_player(400, 300);
        // The key left by the first walk would satisfy the check after the second, so it is
        // removed before each one.
        store().remove(store_key("moved_to_place"));
        set_value(player(), kMotherMove1, 20);
        set_value(player(), kMotherMove3, target);
        // The walk covers 300 / 60 = 5 pixels a tick, so 50 pixels take 10 ticks. This is the
        // first of them, which leaves 9 to be counted below.
        world_ticks(1);
        EXPECT_EQ(value(player(), kMotherCutscene), 1);
        EXPECT_EQ(value(player(), kMotherMove2), 5);
        EXPECT_EQ(value(player(), kMotherDirection), target > 400 ? 1 : -1);
        EXPECT_EQ(robin().get_animation_name(), "Running");
        EXPECT_EQ(ticks_until_free(100), 9) << "300 pixels per second, 50 pixels";
        // The controller's "x" and the sprite's own position are stored apart, so both have to
        // land exactly on the target.
        EXPECT_EQ(value(player(), kMotherX), target);
        EXPECT_EQ(player().exact_x, target);
        EXPECT_EQ(value(player(), kMotherMove3), 0);
        EXPECT_TRUE(store().has(store_key("moved_to_place")));
        EXPECT_EQ(robin().get_animation_name(), "Idle");
    }
}

TEST_F(WorldTest, TheScriptedWalkEndsOnlyOnTheGround) {
    set_value(player(), kMotherMove1, 20);
    // The target is the player's own x, so no distance is left and only the fall can keep the walk
    // open. The first tick on the ground ends it.
    set_value(player(), kMotherMove3, 400);
    set_value(player(), kMotherAir, 2);
    world_ticks(3);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(robin().get_animation_name(), "Falling");
    set_value(player(), kMotherAir, 0);
    world_ticks(1);
    EXPECT_EQ(value(player(), kMotherMove1), 0);
}

// A ride already under way: move1 38 is the riding state and move3 its direction, 1 down and -1
// up. The player is 20 to the right of the car's x and 192 below its y, and the ride must keep
// both offsets.
class ElevatorTest : public WorldTest {
public:
    ElevatorTest() {
        car = &add(create_object_162, 400, 100);
        set_value(*car, kObject162Kind, kKindElevatorCar);
        set_value(*car, kObject162CarOccupied, 1);
        set_value(*car, kObject162CarBoxes, 1);
        set_value(*car, kObject162CarValue8, 4);
        put_player(420, 292);
        store().insert_text(store_key("elevator_use"), "3,2");
        // The player's offset from the car, 420 - 400 = 20. After a room change it serves to place
        // a new car around the player.
        store().insert(store_key("elevator_use_x"), 20);
        set_value(player(), kMotherMove1, 38);
        set_value(player(), kMotherMove3, 1);
        set_string(level_controller(frames), kLevelControllerStrMapPosition, "4,5");
        // An arriving car marks its cell in this array, so it has to be in the level before the
        // ride ends. The map position "4,5" set above picks the cell.
        minimap = create_object_103(0, 0);
        frames.place_instance(minimap, frames.layer(0));
    }
    // A stop lies 64 pixels below the y at which the car halts, so one at 264 halts it at 200. The
    // default variable2 of 0 suits the fixture's car; a stop with 1 is passed by.
    Sprite& stop(double x, double y, double variable2 = 0) {
        Sprite& s = add(create_Effects, x, y);
        set_value(s, kEffectsType, 38);
        set_value(s, kEffectsVariable2, variable2);
        return s;
    }
    // Filled in by the constructor and not deleted here. Once a test has destroyed the car, this
    // pointer must not be used again.
    Sprite* car = nullptr;
    Array* minimap = nullptr;
};

TEST_F(ElevatorTest, TheRideCarriesThePlayerToTheNextStopAndEndsThere) {
    stop(400, 50);                 // above: the ride goes down
    stop(900, 200);                // another shaft
    stop(400, 264, 1);             // a stop of another value 14
    stop(410, 264 + 300);          // farther down
    stop(400, 264);                // the next stop: the car stops at y 200
    // The car moves 1100 / 60, about 18.3 pixels a tick. Five ticks cover 91.7 of the 100 pixels
    // and the sixth is cut short, so the car rests at exactly 200 and does not overshoot.
    const int ticks = ticks_until_free(100);
    EXPECT_EQ(ticks, 6) << "1100 pixels per second, 100 pixels";
    EXPECT_EQ(car->exact_y, 200);
    // The player keeps the 192 pixels between the two: 200 + 192 = 392.
    EXPECT_EQ(value(player(), kMotherY), 392);
    EXPECT_EQ(value(player(), kMotherX), 420);
    for (int k : {kObject162CarOccupied, kObject162CarValue8, kObject162CarBoxes}) EXPECT_EQ(value(*car, k), 0) << k;
    EXPECT_EQ(store().number(store_key("used_elevator")), 0);
    // The number checked above is 0, which an absent key might give as well, so the key's presence
    // is checked on its own.
    EXPECT_TRUE(store().has(store_key("used_elevator")));
    EXPECT_FALSE(store().has(store_key("elevator_use")));
    EXPECT_FALSE(store().has(store_key("elevator_use_x")));
    Sprite& level = level_controller(frames);
    EXPECT_EQ(value_cell(level, kLevelControllerMapCell).tag(), Value::kNumber);
    EXPECT_EQ(value_cell(level, kLevelControllerMapCell).get_number(), 1000);
    EXPECT_EQ(value(level, kLevelControllerLastCell), 1001);
    // The position "4,5" is shifted by 9 and 66, which gives the cell (13, 71).
    EXPECT_EQ(minimap->get_3d(4 + 9, 5 + 66, 1).get_number(), 1) << "the cell of an arriving car";
    EXPECT_EQ(value(player(), kMotherMove3), 0);
    // The last of the two arrival sounds, panned at the car's centre (its
    // box is 36 wide).
    EXPECT_EQ((std::vector<double>{frames.params.number(1), frames.params.number(2), frames.params.number(3),
                                   frames.params.number(4)}),
              (std::vector<double>{34, 1.8, 418, -4}));
}

TEST_F(ElevatorTest, AnUpwardRideStopsAboveAndARideWithNoStopGoesOn) {
    set_value(player(), kMotherMove3, -1);
    stop(400, 264);  // below: not on the way up
    // Three ticks of about 18.3 pixels take the car from 100 up to 45. The one stop lies behind
    // it, so nothing ends the ride and state 38 goes on.
    world_ticks(3);
    EXPECT_NEAR(car->exact_y, 100 - 3 * 1100 * kTick, 1e-9);
    EXPECT_EQ(value(player(), kMotherMove1), 38);
    stop(400, 10 + 64);  // the car stops at y 10
    // From 45 to 10 is 35 pixels: one full step of 18.3, then a shortened one of 16.7.
    EXPECT_EQ(ticks_until_free(100), 2);
    EXPECT_EQ(car->exact_y, 10);
}

TEST_F(ElevatorTest, AfterARoomChangeTheCarIsBuiltAroundThePlayerOnce) {
    car->destroy();
    // Run by hand so that the count taken below no longer includes the old car.
    frames.process_destroy_queue();
    set_value(player(), kMotherMove1, 0);
    set_global(frames, kGlobalRoomStarted, 0);
    const int before = count(kObject162List);
    // The first tick builds the car; the second has to find it and build no other.
    world_ticks(2);
    ASSERT_EQ(count(kObject162List), before + 1);
    Sprite& rebuilt = last(kObject162List);
    // The place is worked out from the player: 420 - 20 = 400 across and 292 - 192 = 100 down.
    EXPECT_EQ(rebuilt.exact_x, 400);
    EXPECT_EQ(rebuilt.exact_y, 100);
    EXPECT_EQ(value(rebuilt, kObject162Kind), kKindElevatorCar);
    EXPECT_EQ(value(rebuilt, kObject162CarOccupied), 1);
    EXPECT_EQ(value(rebuilt, kObject162CarBoxes), 1);
    EXPECT_EQ(string(rebuilt, kObject162StrData), "3,2");

    set_global(frames, kGlobalRoomStarted, 1);
    rebuilt.destroy();
    world_ticks(2);
    EXPECT_EQ(count(kObject162List), before) << "only while a room is being entered";
}

TEST_F(WorldTest, AnUpPressAtADoorRequestsItsTransition) {
    Sprite& door = in_front(create_object_260);
    set_string(door, kDoorStrTransition, "99,isi,7+,1,0");
    // Seeded so that its removal can be seen at the end. The refused cases come first because a
    // granted request leaves "newpause" behind, which would spoil the later checks that it is
    // absent.
    store().insert(store_key("skippo2"), 1);
    update_player_world(frames);
    EXPECT_FALSE(store().has(store_key("newpause"))) << "no press";

    // The press holds for the rest of the test. The locked door and then the held player each
    // block it alone, and the last update goes through with both lifted.
    press_up();
    set_value(door, kDoorLocked, 1);
    update_player_world(frames);
    EXPECT_FALSE(store().has(store_key("newpause"))) << "a door that is not usable";

    set_value(door, kDoorLocked, 0);
    set_value(player(), kMotherStop, 1);
    update_player_world(frames);
    EXPECT_FALSE(store().has(store_key("newpause"))) << "a held player";

    set_value(player(), kMotherStop, 0);
    update_player_world(frames);
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,isi,7+,1,0");
    EXPECT_EQ(store().number(store_key("newpause")), 99);
    EXPECT_EQ(store().number(store_key("transitype")), 0);
    EXPECT_FALSE(store().has(store_key("skippo2")));
}

TEST_F(WorldTest, AWalkInDoorSendsThePlayerInAndAsksForTheLoad) {
    Sprite& door = in_front(create_object_162);
    set_value(door, kObject162Kind, kKindWalkInDoor);
    set_string(door, kObject162StrData, "blocky,2+,0,1");
    // Starts at 7 so that the reset to 0 is visible.
    set_value(level_controller(frames), kLevelControllerLoadRequest, 7);
    press_up();
    // The door overlay is a placeholder that logs its name once a run. The fixture has cleared the
    // logged names, so the line is sure to appear in this update.
    testing::internal::CaptureStdout();
    update_player_world(frames);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "spawn_door_overlay is not built yet\n");
    // State 20 is the scripted walk tested above. Its target in move3 is the door's centre, x 400,
    // so the player walks in without further input.
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 400);
    Sprite& level = level_controller(frames);
    EXPECT_EQ(string(level, kLevelControllerStrDoorDestination), "blocky,2+,0,1");
    EXPECT_EQ(progress(frames).text(store_key("transition_wasroom")), "house,29+");
    EXPECT_EQ(value(level, kLevelControllerLoadRequest), 0);
}

// The statue screen's closing removes "statuetype" while the count stands
// at 25 (the menu halts play); the count still goes on to the release.
TEST_F(WorldTest, ASaveStatueOpensTheStatueScreenOnceThenLetsThePlayerGo) {
    Sprite& statue = in_front(create_object_162);
    set_value(statue, kObject162Kind, kKindStatue);
    set_value(statue, kObject162StatueType, 3);
    press_up();
    update_player_world(frames);
    EXPECT_EQ(store().number(store_key("statuetype")), 3);
    EXPECT_EQ(frames.params.number(1), 48) << "the statue's sound";
    const std::vector<Sprite*> flashes = made(kEffectsList);
    ASSERT_EQ(flashes.size(), 1u) << "the statue's flash";
    Sprite& flash = *flashes[0];
    EXPECT_EQ(value(flash, kEffectsType), kEffectViewOverlay) << "kept on the view";
    EXPECT_EQ(flash.layer, &frames.layer(kLayerHud));
    EXPECT_EQ(flash.get_scaled_width(), global(frames, kGlobalPlayWidth));
    EXPECT_EQ(flash.get_scaled_height(), global(frames, kGlobalPlayHeight));
    EXPECT_EQ(value(flash, kEffectsOpacity), 100);
    EXPECT_GT(value(flash, kEffectsSubOpacity), 0) << "it fades";
    // freeze_player holds the player; its body is not written yet here.
    set_value(player(), kMotherStop, 1);
    // Lets go of up, so that the ticks below do not count as another use of the statue.
    set_value(input(), kInputHelperVerticalRamp, 0);
    int opened_at = 0;
    int ticks = 0;
    // Move4 is the running count, and its return to 0 is the release. The loop also plays the
    // menu's part by removing "statuetype" when "newpause" first appears. Testing opened_at for 0
    // keeps that to one time and preserves the tick of the opening.
    while (value(player(), kMotherMove4) > 0 && ticks < 100) {
        world_ticks(1);
        ++ticks;
        if (opened_at == 0 && store().has(store_key("newpause"))) {
            opened_at = ticks;
            store().remove(store_key("statuetype"));
        }
    }
    EXPECT_EQ(opened_at, 14);
    EXPECT_EQ(store().number(store_key("newpause")), 15);
    EXPECT_EQ(ticks, 24) << "from 1, 14 ticks to 15, a step of 10, then 10 ticks to 35";
    EXPECT_EQ(value(player(), kMotherMove4), 0);
}

TEST_F(WorldTest, TheSeekersGrabHoldsTheSeekerAndMakesItsRemarkOnce) {
    Sprite& ash = add(create_N_Ash, 100, 100);
    Sprite& npc = add(create_NPC, 100, 50);
    store().insert(store_key("banuna"), 0);
    set_value(player(), kMotherMove1, 41);
    set_value(player(), kMotherMove3, 2);
    const int texts = count(kTextList);
    // Move3 gains one a tick, 2 + 40 = 42, and the remark falls somewhere within these ticks. The
    // NPC is brought from y 50 to the player's 300, in its sprite position and in its stored y
    // alike.
    world_ticks(40);
    EXPECT_EQ(value(player(), kMotherMove3), 42);
    EXPECT_NE(ash.sprite_flags & Sprite::kStopped, 0u);
    EXPECT_EQ(npc.exact_y, 300);
    EXPECT_EQ(value(npc, kNpcY), 300);
    EXPECT_EQ(store().number(store_key("banuna")), 6);
    ASSERT_EQ(count(kTextList), texts + 1);
    EXPECT_EQ(value(last(kTextList), kTextLineId), 2127);
    EXPECT_EQ(last(kTextList).layer, &frames.layer(7));
    // A further 40 ticks of the same grab must not make a second text.
    world_ticks(40);
    EXPECT_EQ(count(kTextList), texts + 1);
}

TEST_F(WorldTest, TheFirstChargedShotOnTheSeekerShocksIt) {
    Sprite& seeker = add(create_NPC, 600, 300);
    set_value(seeker, kNpcType, -74);
    Sprite& shot = add(create_Randoms, 600, 300, 3);
    set_value(shot, kRandomsType, 0);
    // Value6 tells the shots apart: 1 is passed over and -1 counts as charged. The shot lies on
    // the seeker throughout, so this value is the one thing changed between the first two updates.
    set_value(shot, kRandomsValue6, 1);
    store().insert(store_key("behave"), 1);
    store().insert(store_key("nohide"), 0);
    update_player_world(frames);
    EXPECT_FALSE(store().has(store_key("shockedash"))) << "not a charged shot";
    set_value(shot, kRandomsValue6, -1);
    update_player_world(frames);
    EXPECT_EQ(store().number(store_key("behave")), 4);
    EXPECT_EQ(store().number(store_key("nohide")), 300);
    EXPECT_EQ(store().number(store_key("shockedash")), 1);
    // Puts "behave" back while the charged shot still lies on the seeker. The first hit is already
    // on record, so the value stays 1 and does not go to 4 again.
    store().set(store_key("behave"), 1);
    update_player_world(frames);
    EXPECT_EQ(store().number(store_key("behave")), 1) << "only the first hit";
}

TEST_F(WorldTest, AKeyPickupIsRecordedCountedAndGone) {
    Sprite& key = add(create_object_235, 400, 300, 6);
    set_value(key, kMarkerKind, 7);
    // Same kind but 500 pixels away, so it shows that a key must be within reach to be taken.
    Sprite& far = add(create_object_235, 900, 300, 6);
    set_value(far, kMarkerKind, 7);
    const double keys = value(reference_object(frames), kReferenceKeys);
    // The second tick would count the key twice if the first had left it in place.
    world_ticks(2);
    // The record's name is made of the room and the marker's position, so two keys in one room
    // have separate records.
    EXPECT_TRUE(frames.progress().has_key("keypickup_house_29+_400_300"));
    EXPECT_FALSE(frames.progress().has_key("keypickup_house_29+_900_300"));
    EXPECT_EQ(value(reference_object(frames), kReferenceKeys), keys + 1);
    EXPECT_EQ(count(kMarkerList), 1);
}

TEST_F(WorldTest, FeaturesNotBuiltLogOnceWhereTheyWouldRun) {
    progress(frames).table().insert_double("roulette_time", 100);
    progress(frames).table().insert_double("carry_royal", 1);
    set_value(player(), kMotherMove1, 52);
    testing::internal::CaptureStdout();
    // Over three ticks each placeholder logs once, in the order in which it is reached. The
    // roulette time staying at 100 shows that nothing is counted down yet.
    world_ticks(3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "update_player_carrying is not built yet\nupdate_moon_gravity is not built yet\n"
              "update_roulette_timers is not built yet\n");
    EXPECT_EQ(progress(frames).number(store_key("roulette_time")), 100);
}

TEST_F(WorldTest, TheWrenchSpinsEndFreesThePlayer) {
    robin().set_animation("Wrench Spin");
    robin().sprite_flags |= Sprite::kFinished;
    // The move values are set again for each character, so the second call has to clear them
    // itself and cannot pass on what the first one did.
    for (double character : {1.0, 0.0}) {
        set_value(player(), kMotherCharacter, character);
        set_value(player(), kMotherMove1, 2);
        set_value(player(), kMotherMove2, 9);
        set_value(player(), kMotherMove4, 3);
        set_value(player(), kMotherMove6, 1);
        on_wrench_spin_finished(frames);
    }
    for (int k : {kMotherMove1, kMotherMove2, kMotherMove4, kMotherMove6}) EXPECT_EQ(value(player(), k), 0) << k;
    EXPECT_TRUE(store().has(store_key("wrenchagain")));

    store().remove(store_key("wrenchagain"));
    set_value(player(), kMotherMove1, 2);
    // With this level flag off the handler must leave the state alone, even though the spin is
    // still marked as finished.
    set_flag(frames, LevelFlag::kWrenchMoves, false);
    on_wrench_spin_finished(frames);
    EXPECT_EQ(value(player(), kMotherMove1), 2) << "the wrench group is off";
}

TEST_F(WorldTest, TheCompanionsSpawnEndsItsAttackWhileItsOwnerLives) {
    store().insert(store_key("sh_wasteland"), 1);
    Sprite& owner = add(create_NPC, 0, 0);
    set_value(owner, kNpcType, 8);
    set_value(owner, kNpcHealth, 5);
    set_value(owner, kNpcId, 4);
    Sprite& companion = add(create_object_250, 0, 0);
    companion.set_animation("Spawn");
    companion.sprite_flags |= Sprite::kFinished;
    // The companion finds its owner by this id, which matches the NPC's 4. With the owner's health
    // at 0 the first call changes nothing, and the finished flag is still there for the second.
    set_value(companion, kCompanionOwner, 4);
    set_value(companion, kCompanionState, 2);
    set_value(owner, kNpcHealth, 0);
    run_player_animation_triggers(frames);
    EXPECT_EQ(value(companion, kCompanionState), 2) << "a dead owner";
    set_value(owner, kNpcHealth, 5);
    run_player_animation_triggers(frames);
    EXPECT_EQ(companion.get_animation_name(), "Default");
    // The new animation starts at frame 5, not at its beginning; the fixture gives "Default" 8
    // frames so that this frame exists.
    EXPECT_EQ(companion.get_frame(), 5);
    EXPECT_EQ(companion.sprite_flags & Sprite::kStopped, 0u);
    EXPECT_EQ(value(companion, kCompanionState), 0);
    EXPECT_EQ(value(companion, kCompanionValueW), -70);
}

TEST_F(WorldTest, MinaRecoversInTheFinaleOnlyWithItsFoePresent) {
    store().insert(store_key("sh_finale"), 1);
    store().insert(store_key("fmina_behave"), 1);
    Sprite& mina = add(create_N_Mina, 640, 0);
    mina.set_animation("Devastated");
    // Three calls with one condition changed before each: no foe yet, then a foe during a
    // cutscene, then the foe with the cutscene over. Only the last may change the animation.
    handle_mina_devastated(frames, mina);
    EXPECT_EQ(mina.get_animation_name(), "Devastated");
    Sprite& foe = add(create_NPC, 0, 0);
    set_value(foe, kNpcType, -222);
    set_value(player(), kMotherCutscene, 1);
    handle_mina_devastated(frames, mina);
    EXPECT_EQ(mina.get_animation_name(), "Devastated") << "not during a cutscene";
    set_value(player(), kMotherCutscene, 0);
    handle_mina_devastated(frames, mina);
    EXPECT_EQ(mina.get_animation_name(), "Equip");
    // The sound is panned at Mina's x, 640. Its second parameter is left out of the comparison.
    EXPECT_EQ((std::vector<double>{frames.params.number(1), frames.params.number(3), frames.params.number(4)}),
              (std::vector<double>{76, 640, -6}));
}

}  // namespace player_world_test
