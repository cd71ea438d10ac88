/*
 * Exercises the wrench from tool selection to its hit boxes, along with the detonator, the
 * lifetimes of hit objects and the ground that carriers move. The routines pass state to one
 * another through values on the player, launcher and input objects, through level flags and
 * through keys in the stores, so the tests set these directly and read them back. Swings are
 * played by forcing a sprite frame in each tick, then running the moves and the hit box lifetimes
 * in that order. Whether the button is held or released between ticks decides if a swing ends,
 * repeats or becomes the spin.
 */
#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "runtime/effect_params.h"
#include "tools_test_support.h"

namespace wrench_test {

using tools_test::kTick;
using tools_test::ToolsFixture;

// ---------------------------------------------------------------------------
// The tool check.

TEST_F(ToolsFixture, TheToolCheckDropsUnownedSelectionsAndGatesTheWrenchMoves) {
    // A selection is looked up by its position in the list: tool 2 reads the second token of
    // "1,0,1", finds "0" and is dropped to 0. The moves flag stays on for the owned wrench or for
    // a move in progress.
    struct Case {
        double tool;
        double move1;
        double shot;
        double tool_after;
        double shot_after;
        bool moves_on;
    };
    // "tools" is "1,0,1"; "bullets" is "1,0".
    const Case cases[] = {
        {1, 0, 1, 1, 1, true},   // the wrench, owned
        {2, 0, 2, 0, 0, false},  // unowned tool and shot drop to 0
        {3, 0, 1, 3, 1, false},  // owned, but not the wrench
        {5, 0, 3, 5, 3, false},  // past the lists: an empty token is not "0"
        {2, 1, 1, 0, 1, true},   // a move under way keeps the moves group on
    };
    progress(frames).insert_text(store_key("bullets"), "1,0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // The flag starts as the opposite of the expected result, so a routine that never touched
        // it would fail the row.
        set_flag(frames, LevelFlag::kWrenchMoves, !c.moves_on);
        set_value(launcher(), kOverlayTool, c.tool);
        set_value(launcher(), kOverlayGunUsed, c.shot);
        set_value(player(), kMotherMove1, c.move1);
        update_tool_pickups(frames);
        EXPECT_EQ(value(launcher(), kOverlayTool), c.tool_after);
        EXPECT_EQ(value(launcher(), kOverlayGunUsed), c.shot_after);
        EXPECT_EQ(flag(frames, LevelFlag::kWrenchMoves), c.moves_on);
    }
}

TEST_F(ToolsFixture, NoAttackStartsWhileAnotherToolIsSelected) {
    set_value(launcher(), kOverlayTool, 3);
    press_attack();
    // The tool check has to come first in the tick: with tool 3 it turns the moves group off
    // before the wrench routine sees the press.
    tick([&] {
        update_tool_pickups(frames);
        update_wrench_tool(frames);
    });
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
    EXPECT_FALSE(robin().is_animation("Wrench Attack"));
}

// ---------------------------------------------------------------------------
// The root and the detonator.

TEST_F(ToolsFixture, TheRootRunsTheTumbleSetUpOnlyUnderItsFlagAndState) {
    struct Case {
        bool flag_on;
        double move1;
        bool prepared;
    };
    const Case cases[] = {{true, kStateTumble, true}, {false, kStateTumble, false}, {true, kStateFree, false}};
    for (const Case& c : cases) {
        set_flag(frames, LevelFlag::kTumble, c.flag_on);
        set_value(player(), kMotherMove1, c.move1);
        set_value(player(), kMotherMove5, 2);
        set_value(player(), kMotherMove3, 3);  // balancing: the tumble keeps the push's speed
        // Speed 7 and MultiX 1 are markers. The set-up replaces them with 300 and 0, so finding
        // them unchanged proves that it did not run.
        set_value(player(), kMotherSpeed, 7);
        set_value(player(), kMotherMultiX, 1);
        update_wrench_tool(frames);
        EXPECT_EQ(value(player(), kMotherSpeed), c.prepared ? 300 : 7);
        EXPECT_EQ(value(player(), kMotherMultiX), c.prepared ? 0 : 1);
    }
}

// The constructor supplies the charge, the selected shot, the direction value and the press. What
// remains for a test to grant or withhold is the NPC, through arm, and developer mode, so a
// failure points to one condition.
class DetonatorTest : public ToolsFixture {
public:
    DetonatorTest() {
        charge = make<Sprite>(100, 10, 10);
        set_value(*charge, kChargeFuse, 5);
        set_value(launcher(), kOverlayGunUsed, 2);
        set_value(input(), kInputHelperVerticalRamp, -1);
        press_attack();
    }
    // Makes the NPC that the detonator depends on. It is kept out of the constructor so that one
    // test can run without it.
    void arm() {
        Sprite* npc = make<Sprite>(86, 0, 0);
        set_value(*npc, kNpcType, 9);
        set_value(*npc, kNpcVariable, 2);
    }
    // Its fuse shows the outcome: 0 after a detonation, still 5 when nothing was set off.
    Sprite* charge;
};

TEST_F(DetonatorTest, ADeveloperDetonationConsumesTheAttackPress) {
    arm();
    set_global(frames, kGlobalDeveloperMode, 1);
    tick([&] { update_wrench_tool(frames); });
    EXPECT_EQ(value(*charge, kChargeFuse), 0);
    // A hold of 10 instead of one tick's worth marks the press as used, which is why the player
    // stays free and no swing starts in the same tick.
    EXPECT_EQ(value(input(), kInputHelperAttackHeld), 10);
    EXPECT_TRUE(store().has(store_key("detonatored")));
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
}

TEST_F(DetonatorTest, WithoutTheItemOrDeveloperModeTheAttackStarts) {
    arm();
    // With the NPC present but no permission, the press is not used up by the detonator and goes
    // on to start a swing in the same call.
    tick([&] { update_wrench_tool(frames); });
    EXPECT_EQ(value(*charge, kChargeFuse), 5);
    EXPECT_FALSE(store().has(store_key("detonatored")));
    EXPECT_EQ(value(player(), kMotherMove1), kStateWrenchAttack);
}

TEST_F(DetonatorTest, TheDetonatorRunsOnlyWhileItsNpcExists) {
    // Developer mode alone is not enough: without arm the fuse stays at 5 and the press becomes a
    // swing.
    set_global(frames, kGlobalDeveloperMode, 1);
    tick([&] { update_wrench_tool(frames); });
    EXPECT_EQ(value(*charge, kChargeFuse), 5);
    EXPECT_EQ(value(player(), kMotherMove1), kStateWrenchAttack);
}

// ---------------------------------------------------------------------------
// The wrench attack over ticks, with the player sprite's frames scripted.

class AttackTest : public ToolsFixture {
public:
    AttackTest() { put_player(500, 400); }
    // One tick of the moves group with the player sprite on the frame.
    void swing_tick(int frame) {
        tick([&] {
            // The frame is forced inside the tick, right before the moves, so they read the
            // scripted frame and not one left by the animation.
            robin().force_frame(frame);
            update_wrench_moves(frames);
            update_hitbox_lifetimes(frames);
        });
    }
    // The press is made before the tick, so the moves see it as new and enter the attack state. No
    // frame is forced here; scripting begins with the first swing_tick.
    void start() {
        press_attack();
        tick([&] { update_wrench_moves(frames); });
    }
    // The boxes made in the last tick: those of the ticks before are
    // already queued for destruction.
    std::vector<Sprite*> new_boxes() {
        std::vector<Sprite*> boxes;
        each_instance(frames, kRandomsList, [&](Sprite& b) {
            // A destroyed box can stay in the list until the destroy queue is processed, so its
            // flag has to be checked as well as its type.
            if (value(b, kRandomsType) == kHitBoxType && (b.flags & FrameObject::kDestroyed) == 0) boxes.push_back(&b);
        });
        return boxes;
    }
};

TEST_F(AttackTest, AnAttackStartsOnlyWhenOwnedFreeAndUnblocked) {
    struct Case {
        std::string name;
        std::string tools;
        double stop;
        const char* blocking_key;
        bool starts;
    };
    // Ownership of the wrench is the first token, so "0,1" does not own it. The last two rows own
    // it but carry a working key that blocks the start.
    const Case cases[] = {
        {"free", "1,0,1", 0, nullptr, true},
        {"not owned", "0,1", 0, nullptr, false},
        {"stopped", "1", 1, nullptr, false},
        {"after a special", "1", 0, "lockwrench_away", false},
        {"detonated", "1", 0, "detonatored", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress(frames).set_text(store_key("tools"), c.tools);
        // A row that started an attack leaves the player in the attack state, so the state is set
        // free again before the next press.
        set_value(player(), kMotherMove1, kStateFree);
        set_value(player(), kMotherStop, c.stop);
        if (c.blocking_key != nullptr) working(frames).table().insert_double(c.blocking_key, 10);
        press_attack();
        update_wrench_moves(frames);
        EXPECT_EQ(value(player(), kMotherMove1), c.starts ? kStateWrenchAttack : kStateFree);
        // A started attack takes the press and writes 10; a refused one leaves the hold at the
        // value press_attack gave it.
        EXPECT_EQ(value(input(), kInputHelperAttackHeld), c.starts ? 10 : 60 * kTick);
        // Left in place, the key would block the rows after this one too.
        if (c.blocking_key != nullptr) working(frames).table().remove(c.blocking_key);
    }
}

// A queued attack skips the ownership check: the first half starts with a tools list of "0". In
// the second half lockwrench_away stops the start, yet the killspecial request is still removed,
// so it cannot fire later when the lock has gone.
TEST_F(AttackTest, QueuedAttacksStartAndAreTakenEvenWhenBlocked) {
    store().insert(store_key("wrenchagain"), 0);
    progress(frames).set_text(store_key("tools"), "0");
    update_wrench_moves(frames);
    EXPECT_EQ(value(player(), kMotherMove1), kStateWrenchAttack);
    EXPECT_FALSE(store().has(store_key("wrenchagain")));

    // The first half left the player attacking, and an attack can start only from the free state.
    set_value(player(), kMotherMove1, kStateFree);
    store().insert(store_key("killspecial"), 0);
    store().insert(store_key("lockwrench_away"), 30);
    update_wrench_moves(frames);
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
    EXPECT_FALSE(store().has(store_key("killspecial")));
}

TEST_F(AttackTest, TheGroundSwingMakesItsBoxesOnItsFramesForOneTickEach) {
    start();
    EXPECT_TRUE(robin().is_animation("Wrench Attack"));
    release_attack();  // held, it would turn into the spin
    // Against the player's 500, the x values put the box 108 behind on frame 3, then 24 and 45
    // ahead on frames 4 and 5. The middle box is the widest and sits highest, at 280, which is 120
    // above the player.
    struct Frame {
        int frame;
        int boxes;
        double x, y, width, height, invincibility;
    };
    // The player at (500, 400) facing right.
    const Frame table[] = {
        {2, 0, 0, 0, 0, 0, 0},
        {3, 1, 392, 346, 100, 80, 10},
        {4, 1, 524, 280, 160, 80, 20},
        {5, 1, 545, 346, 100, 80, 10},
        {6, 0, 0, 0, 0, 0, 0},
    };
    for (const Frame& f : table) {
        SCOPED_TRACE(f.frame);
        swing_tick(f.frame);
        const std::vector<Sprite*> boxes = new_boxes();
        // This must be an ASSERT, because boxes[0] is read further down and would be out of range
        // if no box had been made.
        ASSERT_EQ(static_cast<int>(boxes.size()), f.boxes);
        // The boxes of the tick before are gone: only this tick's are alive.
        EXPECT_EQ(live_hitboxes(), f.boxes);
        if (f.boxes == 0) continue;
        const Sprite& b = *boxes[0];
        EXPECT_EQ(b.x, f.x);
        EXPECT_EQ(b.y, f.y);
        EXPECT_EQ(b.get_scaled_width(), f.width);
        EXPECT_EQ(b.get_scaled_height(), f.height);
        EXPECT_EQ(value(b, kRandomsValue2), 30);
        EXPECT_EQ(value(b, kRandomsValue3), kHitEnemies);
        EXPECT_EQ(value(b, kRandomsValue4), f.invincibility);
        EXPECT_EQ(value(b, kRandomsValue6), kWrenchSwing);
        EXPECT_EQ(value(b, kRandomsDamageType), 3);
        EXPECT_TRUE(store().has(store_key("wrenchattacked")));
    }
    // Frames 6 and 7 make no box, and by the second of them the wrenchattacked key has gone along
    // with the last box.
    swing_tick(7);
    EXPECT_EQ(live_hitboxes(), 0);
    EXPECT_FALSE(store().has(store_key("wrenchattacked")));
}

TEST_F(AttackTest, TheBoxesMirrorWhenFacingLeft) {
    set_value(player(), kMotherDirection, -1);
    start();
    swing_tick(3);
    const std::vector<Sprite*> boxes = new_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Facing right the frame 3 box is at 392, 108 left of the player; mirrored it lies 108 to the
    // right, at 608.
    EXPECT_EQ(boxes[0]->x, 608);
    EXPECT_EQ(boxes[0]->get_angle(), 270);
}

TEST_F(AttackTest, TheAirSwingMakesOneBoxOnFramesTwoToFourAndNoSecondSwing) {
    // The air value is set before start, since the animation is chosen when the attack begins.
    set_value(player(), kMotherAir, 2);
    start();
    EXPECT_TRUE(robin().is_animation("Wrench Attack Air"));
    release_attack();
    for (int frame = 1; frame <= 5; ++frame) {
        swing_tick(frame);
        EXPECT_EQ(new_boxes().size(), frame >= 2 && frame <= 4 ? 1u : 0u) << frame;
        if (frame >= 2 && frame <= 4) {
            EXPECT_EQ(new_boxes()[0]->get_scaled_width(), 140);
        }
    }
    EXPECT_FALSE(store().has(store_key("wrenchattacked")));
    // A Move2 of 20 is well past the 7 that allows a second swing on the ground, so the refusal
    // here comes from being in the air and not from the wait.
    set_value(player(), kMotherMove2, 20);
    press_attack();
    swing_tick(6);
    EXPECT_EQ(value(player(), kMotherMove3), 0);
}

TEST_F(AttackTest, TheSwingEndsAtFrameEightOnceReleasedAndReleasesThePlayer) {
    start();
    swing_tick(4);
    EXPECT_EQ(value(player(), kMotherMove1), kStateWrenchAttack);
    // The button is released while the swing is still on frame 4. Held any further it would become
    // the spin and would not reach the normal end on frame 8.
    release_attack();
    swing_tick(6);
    EXPECT_EQ(value(player(), kMotherMove3), 0);
    EXPECT_EQ(value(player(), kMotherMove1), kStateWrenchAttack) << "let go before frame 5: no spin";
    swing_tick(8);
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
    EXPECT_EQ(value(player(), kMotherMove2), 0);
}

TEST_F(AttackTest, AGroundSwingStillHeldPastFrame4BecomesTheSpin) {
    start();
    swing_tick(4);
    EXPECT_EQ(value(player(), kMotherMove1), kStateWrenchAttack);
    // The script jumps from frame 4 to 6, so the change to the spin has to work on any held frame
    // reached after 4 and not just on 5 itself.
    swing_tick(6);
    EXPECT_EQ(value(player(), kMotherMove1), kStateWrenchSpin);
}

// The wait ends between 6 and 7 in Move2. A press at 6 leaves Move3 at 0; a press at 7 sets it to
// 1, and frame 8 then restarts the attack with both counters at 0 instead of freeing the player.
TEST_F(AttackTest, ASecondSwingOnlyAfterTheWait) {
    start();
    release_attack();
    swing_tick(3);
    set_value(player(), kMotherMove2, 6);
    press_attack();
    swing_tick(4);
    EXPECT_EQ(value(player(), kMotherMove3), 0);
    // The button is let go between the two presses so that the second counts as a new press and
    // the swing does not turn into the spin on frame 5.
    release_attack();
    swing_tick(5);
    set_value(player(), kMotherMove2, 7);
    press_attack();
    swing_tick(6);
    EXPECT_EQ(value(player(), kMotherMove3), 1);
    swing_tick(8);
    EXPECT_EQ(value(player(), kMotherMove1), kStateWrenchAttack);
    EXPECT_EQ(value(player(), kMotherMove2), 0);
    EXPECT_EQ(value(player(), kMotherMove3), 0);
}

TEST_F(AttackTest, TheWrenchColoursFollowItsLevel) {
    struct Case {
        double level;
        int key;
        int red;
        double level_one_parameter;
    };
    const Case cases[] = {{1, 125, 255, 1}, {2, 120, 248, 0}, {3, 80, 18, 0}};
    // wrenchplus2 holds the level whose colours were last applied. Starting it at 0 makes level 1
    // differ from it, so the first row has a change to act on.
    store().set(store_key("wrenchplus2"), 0);
    for (const Case& c : cases) {
        progress(frames).set(store_key("wrenchplus"), c.level);
        update_wrench_moves(frames);
        EXPECT_EQ(store().number(store_key("wrenchplus2")), c.level);
        ASSERT_NE(robin().effect_params, nullptr);
        // Parameter 90 is 1 for level 1 and 0 for levels 2 and 3.
        EXPECT_EQ(robin().effect_params->get(90), c.level_one_parameter) << c.level;
        EXPECT_TRUE(robin().effect_params->has(c.key)) << c.level;
    }
}

// ---------------------------------------------------------------------------
// Hit objects and carriers.

TEST_F(ToolsFixture, HitObjectsLiveByTheirLifeAndOneTickTypesGo) {
    struct Case {
        double type;
        double life;
        bool destroyed;
    };
    // Type 0 goes when its life is 0 but stays at -1, so a negative life does not count as run
    // out. Type 2 goes even at -5, and type 5 stays even at 0.
    const Case cases[] = {{0, 0, true}, {0, -1, false}, {2, -5, true}, {5, 0, false}};
    for (const Case& c : cases) {
        Sprite* box = make<Sprite>(33, 0, 0);
        set_value(*box, kRandomsType, c.type);
        set_value(*box, kRandomsValue1, c.life);
        update_hitbox_lifetimes(frames);
        EXPECT_EQ((box->flags & FrameObject::kDestroyed) != 0, c.destroyed) << c.type << " " << c.life;
    }
}

// The width is the distance from the box to its shot: from (100, 100) to (130, 140) is 30 across
// and 40 down, so 50. The height stays at 57.
TEST_F(ToolsFixture, ABeamHitObjectStretchesToItsShotAndKeepsItsShapeWithoutIt) {
    Sprite* box = make<Sprite>(33, 100, 100);
    set_value(*box, kRandomsValue1, -100);
    set_value(*box, kRandomsValue6, 1);
    set_value(*box, kRandomsId, 7);
    // This one shares the id 7 but has type 2. If the search matched the id alone, the box could
    // stretch to (0, 0), about 141 away.
    Sprite* other = make<Sprite>(142, 0, 0);
    set_value(*other, kObject142Id, 7);
    set_value(*other, kObject142Type, 2);
    Sprite* shot = make<Sprite>(142, 130, 140);
    set_value(*shot, kObject142Id, 7);
    set_value(*shot, kObject142Type, 1);
    update_hitbox_lifetimes(frames);
    EXPECT_EQ(box->get_scaled_width(), 50);
    EXPECT_EQ(box->get_scaled_height(), 57);
    shot->destroy();
    // The queue is processed so that the shot has really left its list before the update. With
    // nothing to measure to, the box keeps the width of 50.
    frames.process_destroy_queue();
    update_hitbox_lifetimes(frames);
    EXPECT_EQ(box->get_scaled_width(), 50);
}

TEST_F(ToolsFixture, ACarrierMovesTheGroundLinkedToIt) {
    Sprite* carrier = make<Sprite>(162, 300, 200);
    carrier->set_width(40);
    carrier->set_height(30);
    Sprite* first = make<Sprite>(175, 0, 0);
    Sprite* second = make<Sprite>(175, 0, 0);
    Sprite* unlinked = make<Sprite>(175, 5, 5);
    // The unlinked ground has owner 0, the same value as the carrier's link at first. Zero
    // therefore has to mean no link, or the first call would move this object.
    set_value(*first, kLidOwner, 4);
    set_value(*second, kLidOwner, 4);
    set_value(*unlinked, kLidOwner, 0);
    carry_attached_objects(frames, *carrier);
    EXPECT_EQ(first->x, 0);  // nothing moves while the carrier's link is 0
    set_value(*carrier, kObject162Id, 4);
    carry_attached_objects(frames, *carrier);
    // The ground is placed at the carrier's x less half its width and y less its full height: 300
    // - 20 = 280 and 200 - 30 = 170.
    for (Sprite* s : {first, second}) {
        EXPECT_EQ(s->x, 280);
        EXPECT_EQ(s->y, 170);
    }
    EXPECT_EQ(unlinked->x, 5);
}

}  // namespace wrench_test
