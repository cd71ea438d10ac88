/*
 * Runs the player's movement tick by tick over a simple floor and checks where the player ends up
 * and which state it is in. Input is written straight into the input object's counters and ramps,
 * update_player_movement reads it, and the results are read from the player's values, its sprite
 * and the animated robin sprite. Many tests first let the player fall to the floor, since walking,
 * crouching and dashing are judged from a stand. Ramps and presses stay set between ticks, so a
 * test has to clear them before it asks for something else.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object246.h"
#include "game/events/level/call_thunks.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object69.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/forest/forest.h"
#include "game/events/level/level_tick.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/story_late/story_late.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/vocabulary/pending.h"
#include "player_test_support.h"

namespace player_movement_test {

using player_test::kTick;
using player_test::PlayerFixture;

// A floor at y 500 across the frame; the player (32 by 96, its position at
// its top-left corner) starts in the air above it.
class MovementTest : public PlayerFixture {
public:
    // Air state 2 is falling and 0 is standing. The floor's top at 500 less the player's height of
    // 96 gives 404, the resting y that the tests look for.
    MovementTest() {
        Sprite& floor = add(create_object_89, 0, 500, 6);
        floor.set_width(1280);
        put_player(400, 300);
        set_value(player(), kMotherAir, 2);
    }
    void move(int n) {
        run_ticks(n, [&] { update_player_movement(frames); });
    }
    // Moves at least once before it looks, so a player whose air state is still 0 gets a tick to
    // leave the ground. A result equal to the limit means that no landing was seen before the last
    // permitted tick, which is why callers compare with less than the limit.
    int ticks_until_landed(int limit) {
        int n = 0;
        do {
            move(1);
            ++n;
        } while (value(player(), kMotherAir) != 0 && n < limit);
        return n;
    }
    // Drops the tick count, so a player that never lands goes unnoticed here; the position checks
    // that follow in the tests are what catch it.
    void land() { ticks_until_landed(200); }
    // Holds a direction: the ramp grows by one a tick, as the input group keeps it.
    void hold(int ramp, int sign, int n) {
        run_ticks(n, [&] {
            add_value(input(), ramp, sign);
            update_player_movement(frames);
        });
    }
    // A wall from y 200 down to the floor at 500, with its left side at x, so a player of width 32
    // coming from the left stops at x - 32.
    Sprite& wall(double x) {
        Sprite& w = add(create_object_89, x, 200, 6);
        w.set_height(300);
        return w;
    }
};

TEST_F(MovementTest, ThePlayerFallsAndLandsOnWholePixelsOnTheFloor) {
    set_value(robin(), kRobinLand, 0);
    const int ticks = ticks_until_landed(200);
    EXPECT_GT(ticks, 1);
    EXPECT_LT(ticks, 60);
    EXPECT_EQ(value(player(), kMotherY), 404);
    EXPECT_EQ(player().exact_y, 404);
    EXPECT_EQ(value(player(), kMotherSpeed2), 0);
    EXPECT_EQ(value(robin(), kRobinLand), 1) << "set while falling, for the animations to take";
    move(10);
    EXPECT_EQ(value(player(), kMotherY), 404) << "it stays";
    EXPECT_EQ(value(player(), kMotherAir), 0);
}

TEST_F(MovementTest, TheRampRunsThePlayerUpToMaxspeedAndAWallStopsIt) {
    land();
    wall(600);
    // The speed is read while the wall is still out of reach: contact would have set it to 0. The
    // second hold carries the same ramp on from 20, and the player comes to rest at 600 - 32 =
    // 568.
    hold(kInputHelperHorizontalRamp, 1, 20);
    EXPECT_EQ(value(player(), kMotherDirection), 1);
    EXPECT_EQ(value(player(), kMotherSpeed), 500) << "maxspeed";
    hold(kInputHelperHorizontalRamp, 1, 60);
    EXPECT_EQ(value(player(), kMotherX), 568) << "against the wall";
    EXPECT_EQ(value(player(), kMotherSpeed), 0);

    // The ramp stands at 80 by now. Counting down from there would keep it positive for all ten
    // ticks, so it has to start again from 0 for the player to turn.
    set_value(input(), kInputHelperHorizontalRamp, 0);
    hold(kInputHelperHorizontalRamp, -1, 10);
    EXPECT_EQ(value(player(), kMotherDirection), -1);
    EXPECT_LT(value(player(), kMotherX), 568);
    set_value(input(), kInputHelperHorizontalRamp, 0);
    move(30);
    EXPECT_EQ(value(player(), kMotherSpeed), 0) << "it slows to a stand";
}

TEST_F(MovementTest, AJumpRisesFallsAndLands) {
    land();
    // The counter holds 60 * kTick, which is 1, for a button that has just gone down. The movement
    // sets it to 10 when it uses the press, so one press gives one jump.
    set_value(input(), kInputHelperJumpHeld, 60 * kTick);
    move(1);
    EXPECT_EQ(value(player(), kMotherAir), 1);
    EXPECT_LT(value(player(), kMotherY), 404);
    EXPECT_EQ(value(input(), kInputHelperJumpHeld), 10) << "the press is taken";
    double top = 404;
    int ticks = 0;
    while (value(player(), kMotherAir) != 0 && ticks < 200) {
        move(1);
        top = std::min(top, value(player(), kMotherY));
        ++ticks;
    }
    // The y axis points down, so a higher point is a smaller number: the top of the jump has to
    // lie above 404 - 96 = 308.
    EXPECT_LT(top, 404 - 96) << "higher than the player";
    EXPECT_EQ(value(player(), kMotherY), 404);

    set_value(player(), kMotherLockJump, 1);
    // The first jump left the counter at 10, which no longer counts as a press, so it is set anew;
    // otherwise the player would stay down even without the lock.
    set_value(input(), kInputHelperJumpHeld, 60 * kTick);
    move(1);
    EXPECT_EQ(value(player(), kMotherAir), 0) << "\"lockjump\"";
}

// Every launch that locks the jump, each driven through the routine that
// makes it, from the player standing on the floor: the jump pressed in the
// launch's own tick does not act on it, the player lands, the lock has
// gone, and (after the scene's release, for the launches that freeze the
// player) the jump lifts the player again. A launch that places the player
// itself (the raid, the carver's machine holding the player off) is put back
// over the floor with its speeds, its lock and its freeze as it left them.
// Each routine runs once, with the least of the state it waits for: a boss
// or a scene is an NPC or an actor, a few working-store keys and its clock.
TEST_F(MovementTest, EachLaunchThatLocksTheJumpEndsWithALandingAfterWhichThePlayerJumps) {
    using Drive = std::function<void(MovementTest&)>;
    struct Launch {
        const char* by;  // the launch, and the routine that makes it
        Drive launch;    // the state the routine waits for, then the routine
        bool frozen;     // the launch leaves the player held until its scene lets go
    };
    // The table's order matters little, because the loop lands the player before each launch and
    // clears up after it. A launch may leave the player moved or frozen, but it must return with
    // the lock set and an upward speed.
    const Launch launches[] = {
        {"the stomp's bounce (update_stomp_bounce, as the enemy springs back)",
         [](MovementTest& t) {
             set_value(t.player(), kMotherMove1, kStateStompBounce);
             set_global(t.frames, kGlobalScratch7, 1);
             update_stomp_bounce(t.frames);
         },
         false},
        {"the flip off an enemy (kPlayerFlip, from a fall)",
         [](MovementTest& t) {
             set_global(t.frames, kGlobalScratch19, 1);
             // The routine is called with this scratch global at 1, and the global goes back to 0
             // so that later launches do not find it set.
             call_routine(t.frames, kPlayerFlip);
             set_global(t.frames, kGlobalScratch19, 0);
         },
         false},
        {"a bounce pad (update_level_mechanics, the player coming down into its top)",
         [](MovementTest& t) {
             // Its solid top (from x - 32, 16 high) 6 pixels over the feet.
             Sprite& pad = t.add(create_object_162, 416, 494, kLayerSprites);
             set_value(pad, kObject162Kind, kKindBouncePad);
             // The mechanics run twice. Instances made in the first pass join their lists only at
             // the commit, and the player, still standing until then, is put in the air in between
             // so that the second pass finds it coming onto the pad.
             update_level_mechanics(t.frames);
             t.frames.commit_new_instances();
             set_value(t.player(), kMotherAir, 1);
             update_level_mechanics(t.frames);
             t.frames.commit_new_instances();
         },
         false},
        {"the end of a wrench swing (on_player_animation_finished)",
         [](MovementTest& t) {
             set_value(t.player(), kMotherMove1, kStateSwing);
             Sprite& robin = t.robin();
             robin.set_animation("Wrench Spin");
             robin.restart_animation();
             // Plays the swing to its end, because the routine stands for the moment after it. The
             // limit of 60 updates keeps an animation that never finishes from hanging the test.
             for (int n = 0; n < 60 && !robin.is_animation_finished(); ++n) robin.update_animation();
             on_player_animation_finished(t.frames, robin);
         },
         false},
        {"the smackdown's bounce off the silver boss (run_silver_stagger)",
         [](MovementTest& t) {
             t.add(create_NPC, 400, 404);
             working(t.frames).insert(kSilverAtk2, 30);  // staggered, past its start
             working(t.frames).insert(kSilverLife, 3);
             set_value(t.player(), kMotherMove1, kStateGroundPound);
             set_value(t.player(), kMotherMove2, 100);
             run_silver_stagger(t.frames);
         },
         false},
        {"left ctrl of the developer keys (run_debug_keys)",
         [](MovementTest& t) {
             set_global(t.frames, kGlobalDeveloperMode, 1);
             press(SDLK_LCTRL);
             run_debug_keys(t.frames);
             record_key_event(SDLK_LCTRL, false);
             // Developer mode and the key are both taken back, or the keys would stay active
             // during the launches that follow.
             set_global(t.frames, kGlobalDeveloperMode, 0);
         },
         false},
        {"boarding the escape shuttle (run_midway_arrival_room, Down on the royal's trigger)",
         [](MovementTest& t) {
             set_global(t.frames, kGlobalRoomStarted, 1);
             progress(t.frames).insert(kMidwayFlag, 2);
             progress(t.frames).insert(kMoonCrack, 1);
             Sprite& trigger = t.add(create_object_235, 400, 404, kLayerCollisions);
             set_value(trigger, kMarkerKind, kMarkerKindMoon);
             // Shifts the trigger by the distance its box is off the mark. If the box centre were
             // at 410, the sprite would go to 390 and the centre to 400. The same is done
             // downwards, so that box edge 3 ends at y 404 whatever the offset of the sprite's
             // box.
             trigger.set_position(400 + (400 - box_centre_x(trigger)), 404 + (404 - trigger.get_box_edge(3)));
             set_value(t.input(), kInputHelperVerticalRamp, 1);
             run_midway_arrival_room(t.frames);
             set_value(t.input(), kInputHelperVerticalRamp, 0);
         },
         true},
        {"the desert camp's throw (run_desert_25_scene_3, the royal arrived)",
         [](MovementTest& t) {
             Sprite& royal = t.add(create_Demo, 0, 0);
             set_value(royal, kDemoId, 1);
             set_value(royal, kDemoStopped, 1);
             set_value(reference_object(t.frames), kReferenceRoomScene, 3);
             set_value(reference_object(t.frames), kReferenceSceneClock, 450);
             run_desert_25_scene_3(t.frames);
         },
         false},
        {"the desert camp's blast (run_desert_25_scene_4, the headache arrived)",
         [](MovementTest& t) {
             // The scene waits for two actors, 1 and 14, and goes on when both have stopped, so
             // both are made here in their stopped state.
             for (double id : {1.0, 14.0}) {
                 Sprite& actor = t.add(create_Demo, 0, 0);
                 set_value(actor, kDemoId, id);
                 set_value(actor, kDemoStopped, 1);
             }
             set_value(reference_object(t.frames), kReferenceRoomScene, 4);
             set_value(reference_object(t.frames), kReferenceSceneClock, 700);
             run_desert_25_scene_4(t.frames);
         },
         false},
        {"the escape from the grabber (run_grabber_grab_move, held to the escape)",
         [](MovementTest& t) {
             t.add(create_NPC, 600, 404);
             working(t.frames).insert(kMeMove2, 6);  // holding the player
             working(t.frames).insert(kMeMove4, 119);
             run_grabber_grab_move(t.frames);
         },
         false},
        {"the swordbirds' punch (run_swordbirds_move_punch, at the hit)",
         [](MovementTest& t) {
             t.add(create_NPC, 600, 404);
             working(t.frames).insert(kMeMove2, 210);
             working(t.frames).insert(kMeSpeed, 0);
             run_swordbirds_move_punch(t.frames);
         },
         false},
        {"the village raid (run_blocky_village_room, entering at the raid)",
         [](MovementTest& t) {
             set_global(t.frames, kGlobalRoomStarted, 0);
             progress(t.frames).insert(kVillage17, 10);
             // Where the raid throws the player from, below the escape's climb.
             t.player().set_position(2576, 1137);
             run_blocky_village_room(t.frames);
             // The raid works far from the test floor, which ends at x 1280. Without this the
             // player would fall past it and never land at 404.
             t.put_player(400, 404);
         },
         true},
        {"the carver's shove (run_carver_ground_act, pressed against the stunned machine)",
         [](MovementTest& t) {
             Sprite& body = t.add(create_object_69, 450, 404);
             set_value(body, kCarverPartKind, kCarverMainBody);
             set_value(t.player(), kMotherMove1, kStateHangTravel);
             set_value(first_sprite(t.frames, kOverlay141List), kOverlayCharge, kChargeFull);
             working(t.frames).insert(kBehave, kCarverStunned);
             working(t.frames).insert(kShoved, 0);
             run_carver_ground_act(t.frames);
             t.put_player(400, 404);
         },
         false},
    };
    for (const Launch& l : launches) {
        SCOPED_TRACE(l.by);
        // Each launch starts from the same stand. The asserts below stop the test here if the
        // clean-up of the previous round left the player elsewhere or still locked.
        put_player(400, 300);
        land();
        ASSERT_EQ(value(player(), kMotherY), 404);
        ASSERT_EQ(value(player(), kMotherLockJump), 0);
        l.launch(*this);
        frames.commit_new_instances();
        ASSERT_EQ(value(player(), kMotherLockJump), 1) << "the routine locks the jump";
        const double launched_speed2 = value(player(), kMotherSpeed2);
        ASSERT_LT(launched_speed2, 0) << "upward";
        EXPECT_EQ(value(player(), kMotherStop), l.frozen ? 1 : 0);

        // A fresh press while the lock is on. If the movement took it, the counter would become 10
        // and the jump's own speed would replace that of the launch.
        set_value(input(), kInputHelperJumpHeld, 60 * kTick);
        move(1);
        EXPECT_EQ(value(input(), kInputHelperJumpHeld), 60 * kTick) << "the press is not taken";
        // Upward speeds are negative, so a rise that gravity has slowed by one tick is a greater
        // number than the one the launch set.
        EXPECT_GT(value(player(), kMotherSpeed2), launched_speed2) << "the launch's own rise, slowed";
        EXPECT_NE(value(player(), kMotherAir), 0);
        // Let go before the landing, so that the waiting press does not turn into a jump on the
        // tick the lock ends.
        set_value(input(), kInputHelperJumpHeld, 0);

        EXPECT_LT(ticks_until_landed(200), 200);
        EXPECT_EQ(value(player(), kMotherY), 404);
        EXPECT_EQ(value(player(), kMotherLockJump), 0) << "landing ends the lock";
        EXPECT_EQ(value(player(), kMotherStop), l.frozen ? 1 : 0) << "the scene holds the player until it lets go";
        // A frozen player ignores the jump button, so the scene's release has to come before the
        // press below.
        if (l.frozen) call_routine(frames, kReleasePlayer);

        set_value(input(), kInputHelperJumpHeld, 60 * kTick);
        move(1);
        EXPECT_EQ(value(player(), kMotherAir), 1) << "the jump is back";
        EXPECT_LT(value(player(), kMotherY), 404);
        set_value(input(), kInputHelperJumpHeld, 0);

        // Back to a plain player for the next launch.
        call_routine(frames, kResetPlayerState);
        call_routine(frames, kReleasePlayer);
        // A launch can leave these factors and the cutscene value changed, so they are set by hand
        // next to the two reset routines.
        for (int k : {kMotherMultiX, kMotherMultiY}) set_value(player(), k, 1);
        set_value(player(), kMotherCutscene, 0);
        // The bosses, actors, pads and triggers of this round would otherwise be found by the next
        // launch's routine. Destroying only marks them; they leave the lists when the queue is
        // processed after the loop.
        for (int list : {kNpcList, kObject162List, kDemoList, kMarkerList, kPartList}) {
            each_instance(frames, list, [](Sprite& s) { s.destroy(); });
        }
        frames.process_destroy_queue();
        // The clocks and states of the scenes live in the working store and are not tied to the
        // instances, so they have to be removed on their own.
        for (StoreKey k : {kSilverAtk2, kSilverLife, kMeMove2, kMeMove3, kMeMove4, kMeSpeed, kBehave, kShoved}) {
            working(frames).remove(k);
        }
    }
}

TEST_F(MovementTest, AHeldPlayerIgnoresTheInputButStillFalls) {
    set_value(player(), kMotherStop, 1);
    set_value(input(), kInputHelperJumpHeld, 60 * kTick);
    // Holds right for five ticks with the jump pressed as well. The x of 400 must not change,
    // while the y must grow from 300, since the hold blocks input and not gravity.
    hold(kInputHelperHorizontalRamp, 1, 5);
    EXPECT_EQ(value(player(), kMotherX), 400);
    EXPECT_GT(value(player(), kMotherY), 300);
    EXPECT_EQ(value(player(), kMotherDirection), 1) << "unchanged from the start";
}

TEST_F(MovementTest, CrouchingAndTheDashEntry) {
    land();
    hold(kInputHelperVerticalRamp, 1, 1);
    EXPECT_EQ(value(player(), kMotherMoveState), 1);
    EXPECT_EQ(robin().get_animation_name(), "Crouch Down");
    set_value(input(), kInputHelperVerticalRamp, 0);
    move(1);
    EXPECT_EQ(value(player(), kMotherMoveState), 0);

    // Lies on the player's own position, so the two overlap while the dash button is fresh. It has
    // to be gone from the lists before the second press is tried.
    Sprite& dive_ground = add(create_object_175, 400, 404, 6);
    set_value(input(), kInputHelperExtraHeld, 60 * kTick);
    move(1);
    EXPECT_EQ(value(player(), kMotherMove1), 0) << "no dash while touching dive ground";
    dive_ground.destroy();
    frames.process_destroy_queue();
    // Turned to the left to show that the dash keeps the direction the player faces, and the alt
    // value is set to 3 so that its return to 0 can be seen.
    set_value(player(), kMotherDirection, -1);
    set_value(robin(), kRobinAlt, 3);
    set_value(input(), kInputHelperExtraHeld, 60 * kTick);
    move(1);
    EXPECT_EQ(value(player(), kMotherMove1), 30);
    EXPECT_EQ(value(player(), kMotherDirection), -1);
    EXPECT_EQ(value(robin(), kRobinAlt), 0);
}

// The mechanics run after the movement and open no chest for a crouching
// player: the first tick of Down at a chest that would open leaves the
// player standing for it. Anywhere else, at a chest that would not open
// too, Down crouches at once; and held on, it crouches on the next tick.
TEST_F(MovementTest, AFreshDownAtAChestThatOpensDoesNotCrouchThatTick) {
    struct Case {
        const char* where;
        double kind, state, content, in_front;
        bool crouches_at_once;
    };
    // The first row meets every condition for opening: a chest, closed, with content, the player
    // in front. Each other row breaks one of these, and then Down crouches on its first tick.
    const Case cases[] = {
        {"a closed chest with something in it, the player in front", kKindChest, kChestClosed, 1, 1, false},
        {"an open chest", kKindChest, kChestOpen, 1, 1, true},
        {"a locked chest", kKindChest, kChestLocked, 1, 1, true},
        {"an empty chest", kKindChest, kChestClosed, 0, 1, true},
        {"a chest the player is not in front of", kKindChest, kChestClosed, 1, 0, true},
        {"a save statue in front", kKindStatue, kChestClosed, 1, 1, true},
    };
    land();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Sprite& object = add(create_object_162, 400, 404, 2);
        set_value(object, kObject162Kind, c.kind);
        set_value(object, kObject162ChestState, c.state);
        set_value(object, kObject162ChestContent, c.content);
        // Set by hand, since only the movement runs in this test and nothing else works out
        // whether the player stands in front.
        set_value(object, kObject162PlayerInFront, c.in_front);
        // The ramp goes from 0 to 1, which is what makes Down fresh. The second hold takes it to
        // 2, and the chest no longer holds the crouch back.
        hold(kInputHelperVerticalRamp, 1, 1);
        EXPECT_EQ(value(player(), kMotherMoveState), c.crouches_at_once ? kMoveStateCrouching : 0);
        EXPECT_EQ(robin().is_animation("Crouch Down"), c.crouches_at_once);
        hold(kInputHelperVerticalRamp, 1, 1);
        EXPECT_EQ(value(player(), kMotherMoveState), kMoveStateCrouching) << "held on, Down crouches";
        EXPECT_TRUE(robin().is_animation("Crouch Down"));

        // Clears the ramp and gives the player a tick to stand up, so that Down is fresh again in
        // the next row.
        set_value(input(), kInputHelperVerticalRamp, 0);
        move(1);
        ASSERT_EQ(value(player(), kMotherMoveState), 0);
        // The movement alone need not change the animation here, and a "Crouch Down" left over
        // would be taken for a crouch in the next row.
        robin().set_animation("Idle");
        object.destroy();
        frames.process_destroy_queue();
    }
    hold(kInputHelperVerticalRamp, 1, 1);
    EXPECT_EQ(value(player(), kMotherMoveState), kMoveStateCrouching) << "with no chest about";
}

TEST_F(MovementTest, PoundFloorsStandOnlyWhileThePlayerMoves) {
    Sprite& pound_floor = add(create_object_246, 0, -200, 6);
    pound_floor.set_width(1280);
    // The tag marks the box as a pound floor, and the work position is where it stands while the
    // player moves. The player therefore lands at 450 - 96 = 354, above the plain floor, though
    // the box is back at y -200 after every tick.
    set_value(pound_floor, kSolidBlockTag, 66);
    set_value(pound_floor, kSolidBlockWorkX, 0);
    set_value(pound_floor, kSolidBlockWorkY, 450);
    // A box without the tag, which must not be moved at all.
    Sprite& other_box = add(create_object_246, 900, 900, 6);
    land();
    EXPECT_EQ(value(player(), kMotherY), 450 - 96);
    EXPECT_EQ(pound_floor.exact_x, 0);
    EXPECT_EQ(pound_floor.exact_y, -200);
    EXPECT_EQ(other_box.exact_y, 900);
}

TEST_F(MovementTest, StatesThatPlaceThePlayerThemselvesSkipThePhysics) {
    // Two separate ways into the same rule: the free position value alone, and state 38 alone. The
    // downward speed of 100 must come out unchanged, as gravity would have added to it, and the
    // sprite goes to 410.6 and 300.2 rounded, that is 411 and 300.
    for (auto [free_pos, move1] : {std::pair{1.0, 0.0}, std::pair{0.0, 38.0}}) {
        set_value(player(), kMotherFreePos, free_pos);
        set_value(player(), kMotherMove1, move1);
        set_value(player(), kMotherX, 410.6);
        set_value(player(), kMotherY, 300.2);
        set_value(player(), kMotherSpeed2, 100);
        move(1);
        EXPECT_EQ(value(player(), kMotherSpeed2), 100);
        EXPECT_EQ(player().exact_x, 411) << "placed at \"x\", \"y\" rounded";
        EXPECT_EQ(player().exact_y, 300);
    }
}

TEST_F(MovementTest, GasFallGraceAndLandingFlag) {
    set_value(robin(), kRobinGas, 1);
    set_value(robin(), kRobinAir, 100);
    Sprite& overlay = first_sprite(frames, kOverlay141List);
    set_value(player(), kMotherSpeed, 500);
    move(1);
    // In gas the air supply falls by 200 a second, about 3.33 a tick, so 100 becomes roughly
    // 96.67. This is the robin object's air, not the player's air state of the same name.
    EXPECT_NEAR(value(robin(), kRobinAir), 100 - 200 * kTick, 1e-9);
    EXPECT_EQ(value(overlay, kOverlayFallGrace), 0) << "falling from the start: nothing to spend";
    land();
    // The speed is set again because the player slows down while it falls without input. The ramp
    // of 1 then keeps it at 500 through the tick, which the grace of 5 asks for.
    set_value(player(), kMotherSpeed, 500);
    set_value(input(), kInputHelperHorizontalRamp, 1);
    move(1);
    EXPECT_EQ(value(overlay, kOverlayFallGrace), 5) << "on the ground at full speed";
    set_value(input(), kInputHelperHorizontalRamp, 0);
    move(1);
    EXPECT_EQ(value(overlay, kOverlayFallGrace), 0) << "below maxspeed";
    // One tick takes more than the 0.5 that is left, so the supply has to stop at 0.
    set_value(robin(), kRobinAir, 0.5);
    move(1);
    EXPECT_EQ(value(robin(), kRobinAir), 0) << "not below 0";
}

TEST_F(MovementTest, FeaturesNotBuiltLogOnce) {
    // Puts the player in water, so that the swimming routine is among those called.
    set_value(player(), kMotherWater, 1);
    testing::internal::CaptureStdout();
    move(2);
    testing::internal::GetCapturedStdout();
    for (const char* name : {"update_player_ledges", "update_player_wall_moves", "update_player_ladders",
                             "update_player_double_jump", "update_player_terrain", "update_player_swimming"}) {
        EXPECT_TRUE(pending_logged(name)) << name;
    }
    // The names were logged in the first two ticks, so a third tick through the same calls must
    // print nothing.
    testing::internal::CaptureStdout();
    move(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(MovementTest, TheSpritesFollowTheControllerAndThePlayedCompanion) {
    Sprite& mina = add(create_N_Mina, 0, 0);
    // Value 0 marks the companion that follows the player. The second one of the same kind has no
    // mark and must stay at 0 even when its kind is the one being played.
    set_value(mina, 0, 1);
    Sprite& other_mina = add(create_N_Mina, 0, 0);
    Sprite& elro = add(create_N_Elro3, 0, 0);
    set_value(elro, 0, 1);
    put_player(420, 310);
    for (double character : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(character);
        // A companion moved in one pass would keep its place, so all three go back to 0 for the
        // checks of the next character. The robin sprite needs no reset, as it follows in each
        // pass.
        for (Sprite* s : {&mina, &other_mina, &elro}) s->set_position(0, 0);
        set_value(player(), kMotherCharacter, character);
        place_player_sprites(frames);
        EXPECT_EQ(robin().exact_x, 420);
        EXPECT_EQ(robin().exact_y, 310);
        EXPECT_EQ(mina.exact_x, character == 1 ? 420 : 0);
        EXPECT_EQ(elro.exact_x, character == 2 ? 420 : 0);
        EXPECT_EQ(other_mina.exact_x, 0);
    }
}

TEST_F(MovementTest, LandingSmokeRisesOnEitherSide) {
    put_player(400, 300);
    spawn_player_landing_smoke_left(frames);
    spawn_player_landing_smoke_right(frames);
    frames.commit_new_instances();
    ObjectList& effects = frames.list(kEffectsList);
    // New instances join the end of the list in the order they were made, so the left puff is the
    // last but one and the right puff the last. The commit above has to come first.
    Sprite& left = static_cast<Sprite&>(*effects.instance(effects.count() - 2));
    Sprite& right = static_cast<Sprite&>(*effects.instance(effects.count() - 1));
    for (Sprite* smoke : {&left, &right}) {
        EXPECT_EQ(smoke->get_animation_name(), "Smoke 1");
        EXPECT_EQ(smoke->layer, &frames.layer(2));
        EXPECT_EQ(smoke->exact_y, 300);
        EXPECT_EQ(smoke->get_scaled_width(), 80);
        // Speed and direction are drawn at random, so the test checks ranges. The puffs start 16
        // pixels to either side of 400, and with y pointing down 180 to 225 degrees leads up and
        // left, -45 to 0 up and right.
        EXPECT_TRUE(in_range(value(*smoke, kEffectsMoveSpeed), 250, 450));
    }
    EXPECT_EQ(left.exact_x, 384);
    EXPECT_EQ(right.exact_x, 416);
    EXPECT_TRUE(in_range(value(left, kEffectsMoveDir), 180, 225));
    EXPECT_TRUE(in_range(value(right, kEffectsMoveDir), -45, 0));
}

}  // namespace player_movement_test
