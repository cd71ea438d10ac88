// The helicopter fight's first encounter: its first tick and keys, the
// steering, the bomb hits and the last hit, Tolo's knock-down and hints,
// his throw, the rig and the missiles.
#include <cmath>
#include <functional>

#include "game/definitions/values/object220.h"
#include "game/definitions/values/randoms.h"
#include "tests/game/events/wasteland/heli_fixture.h"

namespace {

using heli_test::HeliFixture;

// Drives the fight on made-up sprites and checks what it leaves in the shared key store, the
// sprites, the dialogue boxes and the sounds heard. To start in mid-fight, a test calls
// insert_keys, overwrites the keys it cares about and makes the sprites, then runs either a whole
// tick() or a single step such as steer_helicopter or update_tolo. Where cases must not affect
// each other, the loop builds its own HeliFixture and works through f; a loop on the outer fixture
// carries state from case to case on purpose. Keys must be inserted before they are set, and
// sprites made before the step that looks for them.
class HeliFightTest : public HeliFixture, public ::testing::Test {};

// insert_keys is left out here on purpose: the tick itself has to find the store without the
// fight's keys and fill it. The second tick then moves Tolo's timer from 50 to 51, one unit a
// tick.
TEST_F(HeliFightTest, FirstTickRunsToloOnAbsentKeysThenInsertsThem) {
    tolo(3600);
    player->set_position(3600, 560);
    tick();
    Store w = keys();
    // Tolo ran while "heli_mode" read 0 (the arrival), which holds his throw
    // timer; the keys came after him.
    EXPECT_EQ(w.number(kToloAdd), 50.0);
    EXPECT_EQ(w.number(kHeliMode), heli::kWaiting);
    EXPECT_EQ(w.number(kHeliGoX), -1.0);
    EXPECT_EQ(w.number(kHeliGoY), -1.0);
    EXPECT_EQ(w.number(kHeliMaxHp), 3.0);
    EXPECT_EQ(w.number(kHeliTopSpeed), 700.0);
    EXPECT_EQ(w.number(kHeliTilt), 50.0);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kToloAdd), 51.0) << "the waiting mode lets the timer run";
}

// The fight looks at one key to decide whether a whole set needs inserting. With that key already
// there, even at 0, the rest of its set stays absent after a tick, so a new key added to a set is
// not inserted on its own.
TEST_F(HeliFightTest, APresentFirstKeyBlocksItsWholeSet) {
    struct Case {
        StoreKey present;
        StoreKey absent[2];
    };
    for (const Case& c : {Case{kHeliTopSpeed, {kHeliMode, kHeliGoX}}, Case{kToloMode, {kToloAdd, kToloThrowTime}}}) {
        SCOPED_TRACE(c.present.text);
        // A fixture of its own for each case, since a tick that inserted the other set would spoil
        // the next case.
        HeliFixture f;
        working(f.frames).insert(c.present, 0);
        f.tick();
        for (StoreKey k : c.absent) EXPECT_FALSE(working(f.frames).has(k)) << k.text;
    }
}

TEST_F(HeliFightTest, RestModeRunsOnlyTheRigTheAttachmentsAndTheBar) {
    insert_keys();
    keys().set(kHeliMode, heli::kOver);
    keys().set(kHeliHp, 3);
    // Tolo's own update would insert this key again, so its absence after the tick shows that his
    // update was skipped.
    keys().remove(kToloMode);
    keys().insert(kPointX, 0);
    Sprite* t = tolo(3600);
    // 400 is under the health at which Tolo gets knocked down, so his update would have had
    // something to do had it run.
    set_value(*t, kNpcHealth, 400);
    Sprite* body = part(kHeliBody, 3000, 200);
    Sprite* hit_body = make(kNpcList, 0, 0);
    set_value(*hit_body, kNpcType, kHeliHitBody);
    Sprite* bar = make(kHudItemList, 0, 0);
    set_value(*bar, kHudItemKind, kHudKindBossHealth);
    tick();
    EXPECT_FALSE(keys().has(kToloMode)) << "the low modes did not run";
    EXPECT_EQ(keys().number(kPointX), body->get_image_point_x(0)) << "the rig ran";
    // The hit body was made at (0, 0); reading the body's x of 3000 means it was moved there
    // during this tick.
    EXPECT_EQ(hit_body->exact_x, 3000.0) << "the attachments ran";
    // Three hits taken out of three leave nothing on the bar.
    EXPECT_EQ(value(*bar, kBossBarHealth), 0.0);
    EXPECT_EQ(value(*bar, kBossBarMaxHealth), 300.0);
}

// The hit count goes up while the bar goes down: the bar is 100 for each hit left, (maximum -
// hits) x 100. One hit of 3 gives (3 - 1) x 100 = 200. The cases share one bar sprite, which is
// what lets the last case see the first maximum of 300 kept while 3 hits of 5 show 200.
TEST_F(HeliFightTest, TheBarShowsTheHitsLeftAgainstItsFirstMaximum) {
    struct Case {
        double hp, maxhp, bar;
    };
    insert_keys();
    keys().set(kHeliMode, heli::kHover);
    Sprite* bar = make(kHudItemList, 0, 0);
    set_value(*bar, kHudItemKind, kHudKindBossTrail);
    // The last case raises the maximum: "bossmax" keeps the first one.
    for (const Case& c : {Case{0, 3, 300}, Case{1, 3, 200}, Case{3, 3, 0}, Case{3, 5, 200}}) {
        SCOPED_TRACE(c.hp);
        keys().set(kHeliHp, c.hp);
        keys().set(kHeliMaxHp, c.maxhp);
        // The bar's update works on the HUD items already selected, so the test makes that
        // selection itself when calling it outside a tick.
        select_where(frames, kHudItemList, [](const Sprite&) { return true; },
                     [&] { heli::update_helicopter_boss_bar(frames); });
        EXPECT_EQ(value(*bar, kBossBarHealth), c.bar);
        EXPECT_EQ(value(*bar, kBossBarMaxHealth), 300.0);
    }
}

TEST_F(HeliFightTest, SteeringAcceleratesCapsAndHoldsWithoutAGoal) {
    struct Case {
        const char* name;
        double gox, goy, movespeed;
        double dx, dy, movex;
        // The lean's target: from 50 across either way the body turns a
        // tick's 2 x the gap toward it (20 left or right, 30 right on the
        // strafing run).
        double lean_to;
        double mode4 = 0;
    };
    const double a = 350.0 / 60;  // one tick's acceleration
    // A goal coordinate of -1 means no goal, and either one is enough to stop the steering. The
    // lean still follows the last movement across, so those two rows expect a lean toward 20
    // without a step.
    const Case cases[] = {
        {"far: accelerates", 2000, 500, 0, a / 60, 0, a, 0},
        {"near: three times the distance left", 1001, 500, 100, 3.0 / 60, 0, 3, 0},
        {"capped at the top speed", 9000, 500, 698, 700.0 / 60, 0, 700, 20},
        {"capped going left", 100, 500, 698, -700.0 / 60, 0, -700, -20},
        {"capped on the strafing run", 9000, 500, 698, 700.0 / 60, 0, 700, 30, heli::kRetreatFrom},
        {"straight above", 1000, 100, 60, 0, -(60 + a) / 60, 0, 0},
        {"straight below", 1000, 900, 60, 0, (60 + a) / 60, 0, 0},
        {"no goal", -1, 500, 60, 0, 0, 123, 20},
        {"no goal height", 2000, -1, 60, 0, 0, 123, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeliFixture f;
        f.insert_keys();
        Store w = f.keys();
        w.set(kHeliGoX, c.gox);
        w.set(kHeliGoY, c.goy);
        w.set(kHeliMoveSpeed, c.movespeed);
        // A marker: without a goal the value must still be 123 afterwards, and being over 50 it
        // also sets the lean's target. With a goal it is overwritten.
        w.set(kHeliMoveX, 123);
        w.set(kHeliMode4, c.mode4);
        Sprite* body = f.part(kHeliBody, 1000, 500);
        heli::steer_helicopter(f.frames);
        EXPECT_NEAR(body->exact_x - 1000, c.dx, 1e-9);
        EXPECT_NEAR(body->exact_y - 500, c.dy, 1e-9);
        EXPECT_NEAR(w.number(kHeliMoveX), c.movex, 1e-9);
        // One tick covers 2/60 of the gap from an upright body: toward 20 that is 0.667 degrees,
        // toward 30 it is 1.
        EXPECT_NEAR(value(*body, kPartAngle), c.lean_to * 2 / 60, 1e-4);
        EXPECT_EQ(value(*body, kPartSwayPhase), value(*body, kPartAngle)) << "the sway follows the lean";
        if (c.dx == 0) {
            // The near-comparison above would accept the tiny remainder that a floating-point
            // cosine of 90 degrees leaves. Compared exactly, a goal straight above or below must
            // add nothing to x, or the body would creep sideways.
            EXPECT_EQ(body->exact_x, 1000.0) << "exactly no horizontal step";
            if (c.movex == 0) {
                EXPECT_EQ(w.number(kHeliMoveX), 0.0);
            }
        }
    }
}

// The goal counts as reached within 15 pixels across, ends included: 4339 and 4369 are 15 from
// 4354, while 4370 is 16 away. The body stays far off at 2500, so it is the other part that
// triggers the change, and its height of 900 against a goal of 192 plays no role.
TEST_F(HeliFightTest, TheArrivalSwitchesLegsOnAnyPartsXAlone) {
    for (double x : {4339.0, 4369.0, 4370.0}) {
        SCOPED_TRACE(x);
        HeliFixture f;
        f.insert_keys();
        Store w = f.keys();
        w.set(kHeliMode, heli::kArrival);
        w.set(kHeliMode2, 1);
        w.set(kHeliGoX, 4354);
        w.set(kHeliGoY, 192);
        w.set(kHeliTopSpeed, 1400);
        f.part(kHeliBody, 2500, 192);
        f.part(3, x, 900, 2);  // a link far below the goal
        heli::run_helicopter_arrival(f.frames);
        const bool reached = x != 4370.0;
        // Reaching the goal moves three things together: the leg's number, the next goal at 3520
        // and the top speed, halved from 1400 to 700. Changing one without the others would send
        // the helicopter on with the old leg's values.
        EXPECT_EQ(w.number(kHeliMode2), reached ? 2.0 : 1.0);
        EXPECT_EQ(w.number(kHeliGoX), reached ? 3520.0 : 4354.0);
        EXPECT_EQ(w.number(kHeliTopSpeed), reached ? 700.0 : 1400.0);
    }
}

// The radius is measured from the body and includes its edge: 212 pixels hits, 212.5 does not. A
// bomb the player has not struck does nothing even at distance 0.
TEST_F(HeliFightTest, ABombHitsWithinTheRadiusOnlyWhenStruck) {
    struct Case {
        double distance, struck;
        bool hits;
    };
    for (const Case& c : {Case{212, 1, true}, Case{212.5, 1, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.distance);
        HeliFixture f;
        f.give_effects({"Default"});
        enemy_test::Ears ears(f.frames);
        f.insert_keys();
        f.keys().set(kHeliMode, heli::kHover);
        f.part(kHeliBody, 3500, 200);
        // The bomb is a pair, an NPC and its drawn partner joined by the id 7. The struck mark and
        // the order to blow up are both on the partner, so that is the sprite the test keeps.
        Sprite* partner = f.bomb(7, 3500 + c.distance, 200, c.struck);
        f.frames.commit_new_instances();
        heli::check_bomb_hits_on_helicopter(f.frames);
        // Commits what the hit created, so that the flash and the puffs can be found below.
        f.frames.commit_new_instances();
        EXPECT_EQ(f.keys().number(kHeliMode), c.hits ? heli::kHitReaction : heli::kHover);
        EXPECT_EQ(f.keys().number(kHeliHp), c.hits ? 1.0 : 0.0);
        EXPECT_EQ(value(*partner, kBombSpriteBlowUp), c.hits ? 1.0 : 0.0);
        const std::vector<enemy_test::Heard> hit_sounds = {{65, 0.7, -3}, {32, 0.7, -5}, {78, 0.8, 0}};
        EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are(c.hits ? hit_sounds : std::vector<enemy_test::Heard>{}));
        if (c.hits) {
            // The first two sounds are panned by the body's x; the third is played without a pan.
            const double at_body = sound_pan(f.frames, 3500);
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_body, at_body, 0}))
                << "the blows from the body, the crash centred";
        }
        EXPECT_EQ(value(*f.view_camera, kScrollShake), c.hits ? 20.0 : 0.0);
        if (c.hits) { EXPECT_EQ(value(*f.view_camera, kScrollShakeVel), 20.0); }
        // The flash over the view (its top-left at (0, 0)) and four blue
        // puffs 64 pixels out from the body at 45, 135, 225 and 315 degrees.
        const std::vector<Sprite*> flash = f.effects_of(kEffectViewOverlay);
        const std::vector<Sprite*> puffs = f.live_instances(kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsType) == kEmitterType && string(r, kRandomsStrString) == "Blue Puff";
        });
        ASSERT_EQ(flash.size(), c.hits ? 1u : 0u);
        ASSERT_EQ(puffs.size(), c.hits ? 4u : 0u);
        // A miss has been fully checked by now: no flash, no puffs, no sounds and no shake.
        if (!c.hits) continue;
        EXPECT_EQ(flash[0]->get_x(), 0);
        EXPECT_EQ(flash[0]->get_y(), 0);
        EXPECT_EQ(layer_index_of(*flash[0]), kLayerHud);
        EXPECT_EQ(flash[0]->get_frame(), 23);
        EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), 300.0);
        for (std::size_t i = 0; i < puffs.size(); ++i) {
            SCOPED_TRACE(i);
            const double a = 45 + 90.0 * static_cast<double>(i);
            // The positions are cut to whole pixels, not rounded. At 45 degrees 64 x cos is 45.25,
            // giving x 3545; at 135 degrees 3454.75 becomes 3454.
            EXPECT_EQ(puffs[i]->get_x(), static_cast<int>(3500 + 64 * cos_degrees(a)));
            EXPECT_EQ(puffs[i]->get_y(), static_cast<int>(200 + 64 * sin_degrees(a)));
            EXPECT_EQ(layer_index_of(*puffs[i]), kLayerFront);
            // The puff keeps the angle it was placed at, so the four of them point away from the
            // body.
            EXPECT_EQ(value(*puffs[i], kRandomsValue3), a);
            EXPECT_EQ(value(*puffs[i], kRandomsValue2), 10.0);
            EXPECT_EQ(value(*puffs[i], kRandomsValue4), 1200.0);
            EXPECT_EQ(value(*puffs[i], kRandomsValue5), 400.0);
            EXPECT_EQ(value(*puffs[i], kRandomsValue6), 1.5);
        }
    }
}

// Both bombs are struck and well within the radius, and the count starts one below the maximum of
// 3. Counting each bomb would give 4 and step over the value that marks the last hit.
TEST_F(HeliFightTest, TwoBombsBurstingInOneTickMakeOneHit) {
    insert_keys();
    keys().set(kHeliMode, heli::kHover);
    keys().set(kHeliHp, 2);
    part(kHeliBody, 3500, 200);
    bomb(7, 3500, 200);
    bomb(8, 3510, 200);
    frames.commit_new_instances();
    heli::check_bomb_hits_on_helicopter(frames);
    EXPECT_EQ(keys().number(kHeliHp), 3.0) << "the hits stop at the maximum, so the last hit is seen";
    frames.commit_new_instances();
    // One line for the pair of bombs; a second hit in the tick would have opened another.
    EXPECT_EQ(lines(), std::vector<double>{451});
}

// The reaction's end chooses between hover and defeat by comparing the hits with the maximum; at 3
// of 3 it is defeat. The defeat has to run in the same tick, which its count shows: restarted at
// 0, it already reads 1.
TEST_F(HeliFightTest, TheLastHitEndsTheReactionAndStartsTheDefeatInOneTick) {
    insert_keys();
    Store w = keys();
    w.set(kHeliMode, heli::kHitReaction);
    // Less than one tick short of the reaction's end, so the next step of 1 crosses it.
    w.set(kHeliMode2, 134.5);
    w.set(kHeliHp, 3);
    w.set(kToloMode, heli::kToloWorried);
    Sprite* t = tolo(3600);
    part(kHeliBody, 3500, 200);
    tick();
    EXPECT_EQ(w.number(kHeliMode), heli::kDefeat);
    EXPECT_EQ(w.number(kToloMode), heli::kToloPassive);
    EXPECT_DOUBLE_EQ(w.number(kHeliMode2), 1.0) << "the first defeat tick ran";
    EXPECT_EQ(string(*t, kNpcStrWeaknesses), "") << "the defeat made Tolo immune";
    EXPECT_EQ(value(*t, kNpcMoving), 0.0);
    EXPECT_TRUE(tolo_sprite->is_animation("Worry"));
}

// The same moment as in the last hit's test, but with 1 hit of 3, so the fight goes on. The hover
// does not start from its beginning: its count is put directly at the point where the helicopter
// leaves.
TEST_F(HeliFightTest, AnEarlierHitResumesTheHoverStraightIntoTheRetreat) {
    insert_keys();
    Store w = keys();
    w.set(kHeliMode, heli::kHitReaction);
    w.set(kHeliMode2, 134.5);
    w.set(kHeliHp, 1);
    w.set(kToloMode, heli::kToloWorried);
    tolo(3600);
    part(kHeliBody, 3500, 200);
    tick();
    EXPECT_EQ(w.number(kHeliMode), heli::kHover);
    EXPECT_EQ(w.number(kHeliMode4), heli::kRetreatFrom);
    EXPECT_EQ(w.number(kToloMode), heli::kToloWalking) << "his worry is over";
    // The first tick only set the hover's count to the retreat. This second one acts on it,
    // setting the goal at x 2304 and sending Tolo to cover.
    tick();
    EXPECT_EQ(w.number(kHeliMode4), 455.0);
    EXPECT_EQ(w.number(kToloMode), heli::kToloCover) << "Tolo runs for cover as the helicopter leaves";
    EXPECT_EQ(w.number(kHeliGoX), 2304.0);
}

// Tolo starts with 500 health and falls at 470 or less: 30 of damage knocks him down, 29 leaves
// him walking. The first half puts him well under that at 300 but already down, where his mode
// alone must keep a second knock-down from starting.
TEST_F(HeliFightTest, ToloIsKnockedDownAtHisThresholdAndNotAgainWhileDown) {
    insert_keys();
    Sprite* t = tolo(3600);
    keys().set(kToloMode, heli::kToloDown);
    keys().set(kToloAdd, 60);
    set_value(*t, kNpcHealth, 300);
    set_value(*t, kNpcAir, 0);
    tolo_sprite->set_animation("Lie");
    update_tolo();
    // The timer went on from 60 to 61 instead of starting over, as a new knock-down would have
    // made it.
    EXPECT_DOUBLE_EQ(keys().number(kToloAdd), 61.0);
    EXPECT_TRUE(tolo_sprite->is_animation("Lie")) << "no second knock-down";
    for (double health : {470.0, 471.0}) {
        SCOPED_TRACE(health);
        HeliFixture f;
        enemy_test::Ears ears(f.frames);
        f.insert_keys();
        Sprite* hurt = f.tolo(3600);
        f.player->set_position(3200, 560);
        set_value(*hurt, kNpcHealth, health);
        f.update_tolo();
        const bool down = health == 470.0;
        EXPECT_THAT(enemy_test::Ears::heard(),
                    enemy_test::are(down ? std::vector<enemy_test::Heard>{{55, 1.5, 0}} : std::vector<enemy_test::Heard>{}));
        if (down) {
            EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(f.frames, 3600)})
                << "from Tolo";
        }
        EXPECT_EQ(global(f.frames, kGlobalHitPause), down ? 4.0 : 0.0) << "the blow's pause";
        EXPECT_EQ(f.keys().number(kToloMode), down ? heli::kToloDown : heli::kToloWalking);
        EXPECT_EQ(string(*hurt, kNpcStrWeaknesses), down ? "" : heli::kToloWeaknesses);
        if (down) {
            // The knock-down launches him at -600 and starts the flip in the same update that
            // detects it.
            EXPECT_EQ(value(*hurt, kNpcSpeed2), -600.0);
            EXPECT_TRUE(f.tolo_sprite->is_animation("Flip"));
        }
    }
}

// A health of 100 is far below the knock-down threshold of 470, yet in cover he is brought back to
// the full 500 in one update. His height drops from 96 to 16 as well.
TEST_F(HeliFightTest, ToloIsImmuneAndHealedInCover) {
    insert_keys();
    Sprite* t = tolo(3000);
    keys().set(kToloMode, heli::kToloCover);
    keys().set(kToloAdd, 0);
    set_value(*t, kNpcHealth, 100);
    update_tolo();
    EXPECT_EQ(string(*t, kNpcStrWeaknesses), "");
    EXPECT_EQ(value(*t, kNpcHealth), 500.0);
    EXPECT_EQ(value(*t, kNpcHeight), 16.0);
    EXPECT_GT(t->exact_x, 3000.0) << "he runs to the cover at 3168";
    EXPECT_TRUE(tolo_sprite->is_animation("Run"));
}

// Each step replays the moment in a knock-down when a hint may come, on the same keys, so what
// earlier steps used up stays used up. What hit him picks the line: 3 gives 447, 1 gives 444 and 5
// gives 446, each on its first time. Repeats are silent until the seventh knock-down opens 445,
// and the one after it is silent again.
TEST_F(HeliFightTest, KnockDownHintsComeInTheirOrder) {
    insert_keys();
    Sprite* t = tolo(3600);
    struct Step {
        double hitby;
        std::vector<double> new_lines;
    };
    const Step steps[] = {
        {3, {447}}, {3, {}}, {1, {444}}, {5, {446}}, {3, {}}, {3, {}}, {3, {445}}, {0, {}},
    };
    // lines() returns the boxes of all steps so far, so this remembers how many were already
    // checked and leaves the new ones to compare.
    std::size_t seen = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hitby);
        keys().set(kToloMode, heli::kToloDown);
        // One step of 1 carries the timer past the moment for hints, whatever the fraction it
        // arrives with.
        keys().set(kToloAdd, 124.5);
        set_value(*t, kNpcHitBy, s.hitby);
        update_tolo();
        const std::vector<double> all = lines();
        EXPECT_EQ(std::vector<double>(all.begin() + static_cast<long>(seen), all.end()), s.new_lines);
        seen = all.size();
        // Plain counting would give 125.5. The jump to 130 puts the timer beyond the hint's
        // moment, so the next update cannot give the hint, or count the knock-down, twice.
        EXPECT_EQ(keys().number(kToloAdd), 130.0);
    }
}

// While a box of the pilot's is open, the hint for what hit Tolo is dropped and its key stays 0,
// leaving it unused for a later knock-down. The number of knock-downs still goes up, so the hint
// that depends on it is not delayed.
TEST_F(HeliFightTest, APilotLineHoldsBackTheKindHintsButNotTheCount) {
    insert_keys();
    Sprite* t = tolo(3600);
    set_value(*make(kTextList, 0, 0), kTextSpeaker, heli::kPilotSpeaker);
    keys().set(kToloMode, heli::kToloDown);
    keys().set(kToloAdd, 124.5);
    set_value(*t, kNpcHitBy, 3);
    update_tolo();
    EXPECT_EQ(keys().number(kToloStunWrench), 0.0);
    EXPECT_EQ(keys().number(kToloStuns), 1.0);
}

// The reach is 512 pixels across, edge included. Out of reach the timer is not held or reset: at
// 200 it is already past the throw time of 150 and counts on to 201, so Tolo throws in the first
// update that finds the player near.
TEST_F(HeliFightTest, TheThrowWaitsForThePlayerWithinReach) {
    insert_keys();
    Sprite* t = tolo(3600);
    keys().set(kToloAdd, 200);
    player->set_position(3600 + 513, 560);
    update_tolo();
    EXPECT_EQ(keys().number(kToloMode), heli::kToloWalking);
    EXPECT_DOUBLE_EQ(keys().number(kToloAdd), 201.0);
    player->set_position(3600 + 512, 560);
    // No effects may exist before the throw, or the burst found below could be an older one.
    ASSERT_TRUE(live_instances(kEffectsList, [](const Sprite&) { return true; }).empty());
    update_tolo();
    EXPECT_EQ(keys().number(kToloMode), heli::kToloThrowing);
    EXPECT_TRUE(tolo_sprite->is_animation("Throw"));
    // The throw starts in a burst 52 above him.
    const std::vector<Sprite*> burst = live_instances(kEffectsList, [](const Sprite&) { return true; });
    ASSERT_FALSE(burst.empty());
    EXPECT_EQ(burst[0]->exact_x, t->exact_x);
    EXPECT_EQ(burst[0]->exact_y, t->exact_y - 52);
}

// The player stands on Tolo, so distance plays no part, and from 50 the timer cannot reach the
// throw time of 150; what changes is the helicopter's state alone. In mode 2 the hover's count
// matters too: the timer still runs at 449 and stops from 450.
TEST_F(HeliFightTest, TheThrowTimerStandsStillWhileTheHelicopterCannotBeHit) {
    struct Case {
        double mode, mode4;
        bool runs;
    };
    for (const Case& c : {Case{1, 0, false}, Case{4, 0, false}, Case{2, 450, false}, Case{2, 449, true},
                          Case{3, 0, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.mode);
        HeliFixture f;
        f.insert_keys();
        f.tolo(3600);
        f.player->set_position(3600, 560);
        f.keys().set(kHeliMode, c.mode);
        f.keys().set(kHeliMode4, c.mode4);
        f.update_tolo();
        EXPECT_DOUBLE_EQ(f.keys().number(kToloAdd), c.runs ? 51.0 : 50.0);
    }
}

// Each throw begun in a negative mode adds 1 to it, so two throws lead from -2 to 0, where the
// arrival begins. From 2 and 3 the mode is left alone; raising it there would push the fight into
// another phase.
TEST_F(HeliFightTest, PracticeThrowsRaiseTheWaitingModeUntilTheArrival) {
    struct Case {
        double before, after;
    };
    for (const Case& c : {Case{-2, -1}, Case{-1, 0}, Case{2, 2}, Case{3, 3}}) {
        SCOPED_TRACE(c.before);
        HeliFixture f;
        f.insert_keys();
        f.tolo(3600);
        f.player->set_position(3700, 560);
        f.keys().set(kHeliMode, c.before);
        // The timer is at the throw time already, so this one update starts the throw.
        f.keys().set(kToloAdd, 150);
        f.update_tolo();
        EXPECT_EQ(f.keys().number(kToloMode), heli::kToloThrowing);
        EXPECT_EQ(f.keys().number(kHeliMode), c.after);
    }
}

// The release is tied to a frame that stays up for several updates. Three updates on frame 6 must
// give one bomb and one sound, so the fight has to remember that this throw has let go.
TEST_F(HeliFightTest, FrameSixHeldReleasesOneBombTheWayTheSpriteFaces) {
    insert_keys();
    Sprite* t = tolo(3600);
    set_value(*t, kNpcDirection, -1);
    keys().set(kToloMode, heli::kToloThrowing);
    keys().set(kHeliMode, heli::kHover);
    Sprite* body = part(kHeliBody, 3500, 224);
    tolo_sprite->set_animation("Throw");
    // A negative width mirrors the sprite, which moves the hand's point to its other side; the 64
    // also doubles the 32-pixel image.
    tolo_sprite->set_width(-64);
    tolo_sprite->force_frame(6);
    player->set_position(3000, 560);
    enemy_test::Ears ears(frames);
    for (int i = 0; i < 3; ++i) update_tolo();
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{12, 0.85, 0}})) << "the throw, once";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, tolo_sprite->exact_x)})
        << "from his hand's sprite";
    EXPECT_EQ(count_of(kNpcList, [&](const Sprite& n) { return is_tolo_bomb(n); }), 1);
    const Sprite* b = first_instance_where(frames, kNpcList, [&](const Sprite& n) { return is_tolo_bomb(n); });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(value(*b, kNpcDirection), -1.0);
    EXPECT_EQ(value(*b, kNpcSpeed2), -600.0);
    // The limit depends on the distance from the bomb to the player at the release: a bomb let go
    // at 3576 with the player at 3000 gets 1.21 x 576 = 696.96.
    EXPECT_DOUBLE_EQ(value(*b, kNpcMaxSpeed), 1.21 * std::abs(b->exact_x - 3000))
        << "across no faster than 1.21 a pixel of the way to the player";
    EXPECT_EQ(string(*b, kNpcStrData), "10,100,0,12,67");
    // Let go from the hand (point 0) of the flipped sprite.
    EXPECT_EQ(b->get_x(), static_cast<int>(tolo_sprite->get_image_point_x(0)));
    EXPECT_EQ(b->get_y(), static_cast<int>(tolo_sprite->get_image_point_y(0)));
    EXPECT_EQ(layer_index_of(*b), kLayerSprites);
    // The hovering helicopter climbed away from the bomb, once.
    EXPECT_EQ(keys().number(kHeliMode), heli::kEvasion);
    // The release also gives the helicopter its new height, 96 above the body: from 224 to 128.
    EXPECT_EQ(keys().number(kHeliGoY), body->exact_y - 96);
    // Reaching this frame ends the throw: the mode goes back to walking and the timer restarts at
    // 0 for the next one.
    tolo_sprite->force_frame(11);
    update_tolo();
    EXPECT_EQ(keys().number(kToloMode), heli::kToloWalking);
    EXPECT_EQ(keys().number(kToloAdd), 0.0);
    EXPECT_TRUE(tolo_sprite->is_animation("Run")) << "out of the throw, walking on";
}

// One call has to work in order: the body gives out its points, the upper arm is placed on one of
// them and gives out its own joint, then the lower arm hangs on that joint. Placed earlier, a part
// would hang on the previous tick's position.
TEST_F(HeliFightTest, TheRigHangsEachPartOnThePointItsAnchorNames) {
    insert_keys();
    keys().set(kHeliMoveMode, 1);  // no sway: the body's angle stays 0
    // The points travel between the parts through these keys, which must exist before the rig
    // writes to them.
    for (StoreKey k : {kPointX, kPointY, kPoint2X, kPoint2Y, kPoint3X, kPoint3Y, kArmPoint1X, kArmPoint1Y,
                       kArmPoint3X, kArmPoint3Y}) {
        keys().insert(k, 0);
    }
    Sprite* body = part(kHeliBody, 1000, 300);
    Sprite* arm9 = part(kHeliUpperArm9, 0, 0, 3);
    set_string(*arm9, kPartStrPoint, "point");
    Sprite* arm7 = part(kHeliLowerArm7, 0, 0, 4);
    set_string(*arm7, kPartStrPoint, "armpoint1");
    Sprite* root_link = part(1, 0, 0, 2);
    Sprite* mid_link = part(2, 0, 0, 2);
    for (Sprite* link : {root_link, mid_link}) set_string(*link, kPartStrPoint, "point");
    // Half of the way along the arm; a link without this value sits at the root.
    set_value(*mid_link, kPartAlong, 0.5);
    Sprite* rotor = part(kHeliRotor, 0, 0);
    set_string(*rotor, kPartStrPoint, "point2");
    Sprite* lost = part(12, 77, 77, 2);
    set_string(*lost, kPartStrPoint, "nowhere");
    Sprite* fight_placed = part(kHeliLowerArm8, 55, 66, 5);
    // This role takes the part out of the rig's hands, so its position of (55, 66) must survive
    // the call.
    set_value(*fight_placed, kPartRole, kHeliPartPlacedByFight);
    heli::update_helicopter_rig(frames);

    const double px = keys().number(kPointX);
    const double py = keys().number(kPointY);
    EXPECT_EQ(px, body->get_image_point_x(0));
    EXPECT_EQ(py, body->get_image_point_y(0));
    // In the test image point 0 lies 60 left of the hotspot and 30 above it, so with the body
    // upright at (1000, 300) the point is at (940, 270).
    EXPECT_NE(px, body->exact_x) << "the point is not the body's hotspot";
    EXPECT_EQ(rotor->exact_x, body->get_image_point_x(2));
    EXPECT_EQ(rotor->exact_y, body->get_image_point_y(2));
    EXPECT_FLOAT_EQ(rotor->get_angle(), 21.0f);
    EXPECT_FLOAT_EQ(arm9->get_angle(), 29.0f);
    // The arm's own position is 88 pixels out from its anchor, at 170 degrees: from (940, 270)
    // that comes to about (853.3, 285.3).
    EXPECT_NEAR(arm9->exact_x, px + 88 * cos_degrees(170), 1e-9);
    EXPECT_NEAR(arm9->exact_y, py + 88 * sin_degrees(170), 1e-9);
    EXPECT_EQ(keys().number(kArmPoint1X), arm9->get_image_point_x(0));
    EXPECT_EQ(arm7->exact_x, keys().number(kArmPoint1X)) << "the lower arm hangs on the joint just published";
    EXPECT_EQ(arm7->exact_y, keys().number(kArmPoint1Y));
    EXPECT_FLOAT_EQ(arm7->get_angle(), arm9->get_angle());
    EXPECT_EQ(root_link->exact_x, px);
    EXPECT_EQ(root_link->exact_y, py);
    // A link lies on the line from the anchor to the upper arm, whose position is taken in whole
    // pixels: (940 + 853) / 2 = 896.5.
    EXPECT_NEAR(mid_link->exact_x, (px + std::trunc(arm9->exact_x)) / 2, 1e-3);
    EXPECT_NEAR(mid_link->exact_y, (py + std::trunc(arm9->exact_y)) / 2, 1e-3);
    EXPECT_EQ(lost->exact_x, 0.0) << "a missing anchor key reads 0";
    EXPECT_EQ(lost->exact_y, 0.0);
    EXPECT_EQ(fight_placed->exact_x, 55.0) << "a part the fight places keeps its place";
    EXPECT_TRUE(body->is_visible());
}

// Hovering within 50 across, the body sways: its phase runs at 180 a
// second round 360, and its lean eases at 5 x the gap a second toward
// 4 sin(phase), which the body shows.
TEST_F(HeliFightTest, TheHoveringBodySwaysFourDegreesEachWay) {
    struct Case {
        const char* name;
        double phase, movex;
        double phase_after;
    };
    // A tick adds 180 / 60 = 3 to the phase: 90 becomes 93, and 358 becomes 361, brought round to
    // 1. The limit of 50 across holds in both directions and includes 50 itself; at 51 the phase
    // stands still.
    const Case cases[] = {
        {"swaying", 90, 50, 93},
        {"round past 360", 358, -50, 1},
        {"moving across", 90, 51, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeliFixture f;
        f.insert_keys();
        f.keys().set(kHeliMoveX, c.movex);
        Sprite* body = f.part(kHeliBody, 1000, 300);
        set_value(*body, kPartSwayPhase, c.phase);
        heli::update_helicopter_rig(f.frames);
        EXPECT_NEAR(value(*body, kPartSwayPhase), c.phase_after, 1e-9);
        // From an upright body one tick closes 5/60 of the gap: at phase 93 the target is 4 x
        // 0.9986, so the lean becomes about 0.333 degrees.
        const double lean = c.phase_after == c.phase ? 0 : 4 * sin_degrees(c.phase_after) * 5 / 60;
        EXPECT_NEAR(value(*body, kPartAngle), lean, 1e-3);
        EXPECT_NEAR(body->get_angle(), lean < 0 ? 360 + lean : lean, 1e-3);
    }
}

// Missiles burst from x 4256 on and from y 560 down, edges included; one pixel short of either
// they fly on.
TEST_F(HeliFightTest, MissilesBurstAtTheWallTheFloorAndHurtAPlayerTheyMeet) {
    struct Case {
        double x, y;
        bool bursts;
    };
    give_effects({"Default", "Smoke 1"});
    insert_keys();
    part(kHeliBody, 3000, 200);
    // Each missile is kept with its expected fate, so that all four can go through the same tick
    // and be checked afterwards.
    std::vector<std::pair<Sprite*, bool>> missiles;
    for (const Case& c : {Case{4256, 100, true}, Case{4255, 100, false}, Case{2000, 560, true}, Case{2000, 559, false}}) {
        Sprite* m = make(kEffectsList, c.x, c.y);
        set_value(*m, kEffectsType, kHeliMissileEffect);
        missiles.emplace_back(m, c.bursts);
    }
    frames.commit_new_instances();
    // Each burst draws its puff's speed, in the missiles' order: the first
    // the fastest, 150.
    const auto seed = level_frame::seed_for({{51, 50}});
    random_seed = seed;
    // Draws the two expected speeds beforehand; the values in the braces are evaluated from left
    // to right, which matches them to the bursts.
    const double speeds[] = {100.0 + random(51), 100.0 + random(51)};
    // Puts the generator back so that the tick draws the same two numbers again. An extra draw in
    // the fight ahead of the puffs would upset the comparison.
    random_seed = seed;
    tick();
    for (auto [m, bursts] : missiles) EXPECT_EQ(is_destroyed(*m), bursts) << m->exact_x << "," << m->exact_y;
    // A puff of smoke where each burst, rising.
    const std::vector<Sprite*> smoke =
        live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) != kHeliMissileEffect; });
    ASSERT_EQ(smoke.size(), 2u);
    const int places[][2] = {{4256, 100}, {2000, 560}};
    for (std::size_t i = 0; i < smoke.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(smoke[i]->get_x(), places[i][0]);
        EXPECT_EQ(smoke[i]->get_y(), places[i][1]);
        EXPECT_EQ(layer_index_of(*smoke[i]), kLayerSprites);
        EXPECT_TRUE(smoke[i]->is_animation("Smoke 1"));
        EXPECT_EQ(value(*smoke[i], kEffectsMoveDir), -90.0);
        EXPECT_EQ(value(*smoke[i], kEffectsMoveSpeed), speeds[i]);
    }
}

// Invincibility prevents the damage in mid-air. The wrench attack by itself does not: it spares
// the player at y 560, where the missile also bursts on the floor, but not at 400. Without the
// attack, the floor burst hurts him as well.
TEST_F(HeliFightTest, AMissileHurtsThePlayerUnlessInvincibleOrSparedByItsBurst) {
    struct Case {
        double movestate, invincible, y;
        bool hurts;
    };
    for (const Case& c : {Case{0, 0, 400, true}, Case{0, 5, 400, false}, Case{kStateWrenchAttack, 0, 400, true},
                          Case{kStateWrenchAttack, 0, 560, false}, Case{0, 0, 560, true}}) {
        // Joins state and height in one number, as the cases repeat each of them.
        SCOPED_TRACE(c.movestate * 100 + c.y);
        HeliFixture f;
        f.insert_keys();
        f.part(kHeliBody, 3000, 200);
        f.player->set_position(2000, c.y);
        set_value(*f.player, kMotherMoveState, c.movestate);
        set_value(*f.player, kMotherInvincible, c.invincible);
        Sprite* m = f.make(kEffectsList, 2000, c.y);
        set_value(*m, kEffectsType, kHeliMissileEffect);
        f.frames.commit_new_instances();
        // Makes sure that the missile really touches the player; otherwise the cases without
        // damage would pass for the wrong reason.
        ASSERT_TRUE(m->overlaps(*f.player));
        f.tick();
        const std::vector<Sprite*> boxes = f.player_hits();
        ASSERT_EQ(boxes.size(), c.hurts ? 1u : 0u);
        if (!c.hurts) continue;
        // 8 by 8 at the player's y less half his sprite's height, 15 of
        // damage.
        EXPECT_EQ(boxes[0]->get_x(), 2000);
        // The height comes from the player's separate sprite, not from the player object that
        // holds the position.
        EXPECT_EQ(boxes[0]->get_y(), static_cast<int>(c.y - f.player_sprite->get_scaled_height() / 2));
        EXPECT_EQ(layer_index_of(*boxes[0]), kLayerSprites);
        EXPECT_EQ(boxes[0]->get_scaled_width(), 8.0f);
        EXPECT_EQ(boxes[0]->get_scaled_height(), 8.0f);
        EXPECT_EQ(value(*boxes[0], kRandomsValue2), 15.0);
    }
}

}  // namespace
