#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object12.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "mountain_fixture.h"

namespace mountain_room42_test {

using level_frame::Followed;

class Room42Test : public mountain_fixture::MountainTest {
protected:
    Room42Test() { in_room("42+"); }

    Sprite& part(double ring, double index) {
        Sprite& p = place(kPartList);
        set_value(p, kOmegaRing, ring);
        set_value(p, kOmegaPartIndex, index);
        return p;
    }
    void present(std::initializer_list<StoreKey> keys) {
        for (StoreKey k : keys) w.insert(k, 5);
    }
};

// ---------------------------------------------------------------------------
// The captain's scene.

// A royal offer taken up: the captain leaves for the room's width on
// entry; "-capmount" 1 starts the scene once; the clock runs uncut.
TEST_F(Room42Test, TheCaptainsSceneWithAnOfferTaken) {
    p.insert(kAcceptRoyal, 1);
    p.insert(kAcceptRoyal2, 0);
    Sprite& captain = actor(2, 100, 0);
    Sprite& royal = actor(1, 100, 0);
    entering("42+");
    tick();
    EXPECT_TRUE(scene_loaded("mountain_captain"));
    EXPECT_EQ(captain.get_x(), frames.frame_width);
    EXPECT_EQ(royal.get_x(), 100);
    p.insert(kCapMount, 1);
    tick();
    EXPECT_EQ(p.number(kCapMount), 2);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 4096);
    EXPECT_TRUE(cutscene_started(1));
    w.remove(kCutsceneNo);
    w.remove(kCutscene);
    w.insert(kCutscene, 50);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
    EXPECT_EQ(w.number(kCutscene), 50);
}

// No offer taken: the scene skips its opening and a stretch of its middle,
// and "keysteal" gives room 42's key and room 41's lock, taking the key.
TEST_F(Room42Test, WithNoOfferTheSceneSkipsAndTheKeyIsStolen) {
    p.insert(kAcceptRoyal, 0);
    p.insert(kAcceptRoyal2, 0);
    struct Case {
        double clock, after;
    };
    for (const Case& c : {Case{0, 0}, Case{50, 120}, Case{119.5, 120}, Case{120, 120}, Case{359, 359},
                          Case{360, 595}, Case{369.9, 595}, Case{370, 370}}) {
        w.remove(kCutscene);
        w.remove(kSkipMark);
        w.insert(kCutscene, c.clock);
        w.insert(kSkipMark, -1);
        tick();
        EXPECT_EQ(w.number(kCutscene), c.after) << c.clock;
        EXPECT_EQ(w.number(kSkipMark), c.after != c.clock ? c.after : -1) << c.clock;
    }
    Followed key(prop(kKindKey));
    w.insert(kKeySteal, 0);
    tick();
    EXPECT_FALSE(w.has(kKeySteal));
    EXPECT_TRUE(p.has(kMountain42Key));
    EXPECT_TRUE(p.has(kMountain41Lock));
    EXPECT_EQ(p.number(kMountain42Key), 0);
    EXPECT_FALSE(key.alive(frames));
}

TEST_F(Room42Test, AnOfferTakenKeepsTheKey) {
    p.insert(kAcceptRoyal, 0);
    p.insert(kAcceptRoyal2, 1);
    Followed key(prop(kKindKey));
    w.insert(kKeySteal, 0);
    tick();
    EXPECT_FALSE(w.has(kKeySteal));
    EXPECT_FALSE(p.has(kMountain42Key));
    EXPECT_TRUE(key.alive(frames));
}

// ---------------------------------------------------------------------------
// Section 3's start and the break-up.

// Entering with "-omega_controller" 2 starts section 3 in the entry tick,
// once: the working store is cleared first, so nothing written before
// survives, and the ambience loop (which reads the cleared store) stays
// silent.
TEST_F(Room42Test, Section3StartsOnceInTheEntryTick) {
    level_frame::TestSoundBank bank;
    bank.add_sound(33);
    p.insert(kOmegaControllerFlag, 2);
    p.insert(kSkippedToRoom, 1);
    p.insert(kSubtractive, 100);
    p.insert_text(kParty, "3");
    w.insert(kBaseFxVolume, 1);
    w.insert(kOmegaX, 999);
    w.insert(kSwapLineX, 5);
    // The chase keeps the player 128 pixels into the view from this tick on.
    reference_object(frames).set_x(-200);
    entering("42+");
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kOmegaSequence));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(p.number(kOmegaControllerFlag), 3);
    EXPECT_FALSE(p.has(kSkippedToRoom));
    EXPECT_EQ(p.number(kSubtractive), 15);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_FALSE(w.has(kOmegaX));
    EXPECT_FALSE(w.has(kSwapLineX));
    EXPECT_FALSE(w.has(kBaseFxVolume));
    EXPECT_EQ(bank.channel_of(33), -1);
    EXPECT_TRUE(AudioManager::channels[2].locked) << "the music's channel kept from other sounds";
    EXPECT_TRUE(scene_loaded("mountain_pit4"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_TRUE(w.has(kMakeController));
    EXPECT_EQ(w.number(kBossy), 0);
    EXPECT_EQ(w.number(kShaker), 400);
    EXPECT_EQ(w.number(kSection), 3);
    EXPECT_EQ(w.number(kAlarm2), 1 - 50) << "the alarm's first tick and flash";
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 576);
    EXPECT_EQ(value(player(), kMotherX), 16);
    EXPECT_EQ(value(player(), kMotherY), 576);
    EXPECT_EQ(value(player(), kMotherStayRoom), 0);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
    EXPECT_EQ(value(camera(frames), kScrollForceX), 640);
    EXPECT_EQ(value(camera(frames), kScrollForceY), 360);
    EXPECT_EQ(value(camera(frames), kScrollSlideY), 360);
    w.remove(kCutsceneNo);
    w.insert(kOmegaX, 999);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
    EXPECT_TRUE(w.has(kOmegaX));
}

// "buttspray" breaks the controller: the outer ring goes, the second ring
// and the eye stay, the rest fly off at the table's speeds, a later row
// overriding an earlier one.
TEST_F(Room42Test, TheBreakUpFlingsThePartsByTheTable) {
    present({kSpinTarget, kSpinAccel, kSpinRate});
    struct Case {
        double ring, index;
        bool loose;
        double speed_x, spin;
    };
    const Case cases[] = {{kOmegaRing1, 1, true, 1200, 400}, {kOmegaRing1, 2, true, 800, 800},
                          {kOmegaRing1, 3, true, 1800, -400}, {kOmegaRing1, 4, true, 500, 200},
                          {kOmegaRing3, 0, true, 900, 200},  {kOmegaRing3, 2, true, 1800, 700},
                          {kOmegaRing2, 1, false, 0, 0},     {kOmegaEye, 0, false, 0, 0}};
    std::vector<Sprite*> parts;
    for (const Case& c : cases) parts.push_back(&part(c.ring, c.index));
    Followed outer(part(kOmegaOuterRing, 0));
    w.insert(kButtSpray, 0);
    tick();
    EXPECT_FALSE(w.has(kButtSpray));
    EXPECT_EQ(w.number(kSpinTarget), 0);
    EXPECT_EQ(w.number(kSpinAccel), 200);
    EXPECT_EQ(w.number(kSpinRate), -600);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(value(*parts[i], kOmegaLoose), c.loose ? 1 : 0) << i;
        EXPECT_EQ(value(*parts[i], kOmegaLooseSpeedX), c.speed_x) << i;
        EXPECT_EQ(value(*parts[i], kOmegaLooseSpin), c.spin) << i;
    }
    frames.process_destroy_queue();
    EXPECT_FALSE(outer.alive(frames));
}

// "buttsauce" waits for a tile of the left wall (x at most 256, y from 112
// to below 488), then breaks those tiles only.
TEST_F(Room42Test, TheWallCueWaitsForAMatchingTile) {
    Followed right(tile("4", 1, 257, 300));
    Followed above(tile("4", 1, 100, 111));
    Followed below(tile("4", 1, 100, 488));
    Sprite& arm = part(kOmegaRing2, 3);
    tint_with(arm, Color{1, 2, 3, 255});
    w.insert(kButtSauce, 0);
    tick();
    EXPECT_TRUE(w.has(kButtSauce));
    EXPECT_EQ(arm.blend_color.r, 1);
    Followed wall(tile("4", 1, 256, 487));
    Followed wall2(tile("4", 1, -20, 112));
    tick();
    EXPECT_FALSE(w.has(kButtSauce));
    EXPECT_EQ((std::vector<int>{arm.blend_color.r, arm.blend_color.g, arm.blend_color.b}), (std::vector<int>{255, 255, 255})) << "the parts shown untinted";
    frames.process_destroy_queue();
    EXPECT_FALSE(wall.alive(frames));
    EXPECT_FALSE(wall2.alive(frames));
    for (const Followed* kept : {&right, &above, &below}) EXPECT_TRUE(kept->alive(frames));
}

// "buttjuice" draws the controller toward x 220 and, at 150, starts the
// chase's clock.
TEST_F(Room42Test, TheDriftEndsByStartingTheChase) {
    w.insert(kButtJuice, 148);
    w.insert(kOmegaX, 100);
    w.insert(kBossy, 0);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kOmegaX), 100 + 120 * 2.0 / 60);
    EXPECT_EQ(w.number(kBossy), 0);
    tick();
    EXPECT_FALSE(w.has(kButtJuice));
    EXPECT_EQ(w.number(kBossy), 1);
}

// While the controller is in sight (above 720) and spins backwards faster
// than 100, smoke pours from under it on "Sprites", each stream on its
// clock: a puff of "Smoke 1" rising at 100 + r(400), one of "Smoke 2" at
// 100 + r(600), each r(12) below 576 and r(300) right of 150 left of the
// controller; a spark of frame 10 + r(2) at -100 - r(600) degrees, turning
// at 200 + r(500), falling at -200 - r(800), r(12) below 576 and r(100)
// right of the same. Each seed takes some of the draws to their tops, the
// others free.
TEST_F(Room42Test, TheSmokePoursToTheTopsOfItsDraws) {
    using level_frame::draws_after;
    using Seed = level_frame::TopDraws;
    const Seed seeds[] = {
        {"the first puff's speed and depth", {{400, 399}, {12, 11}}},
        {"the first puff's place and the second's speed", draws_after(2, {{300, 299}, {600, 599}})},
        {"the second puff's depth and place", draws_after(4, {{12, 11}, {300, 299}})},
        {"the spark's fall and turn", draws_after(6, {{800, 799}, {500, 499}})},
        {"the spark's heading and frame", draws_after(8, {{600, 599}, {2, 1}})},
        {"the spark's depth and place", draws_after(10, {{12, 11}, {100, 99}})},
    };
    const int ranges[] = {400, 12, 300, 600, 12, 300, 800, 500, 600, 2, 12, 100};
    w.insert(kOmegaX, 1000);
    w.insert(kOmegaY, 700);
    w.insert(kSpinRate, -101);
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        frames.every_timers.assign(frames.every_timers.size(), kTimerUnset);
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        const std::vector<Sprite*> smoke = step_made(kEffectsList);
        ASSERT_EQ(smoke.size(), 3u);
        for (const Sprite* e : smoke) EXPECT_EQ(layer_index_of(*e), kLayerSprites);
        for (int puff = 0; puff < 2; ++puff) {
            const Sprite& e = *smoke[puff];
            EXPECT_TRUE(e.is_animation(puff == 0 ? "Smoke 1" : "Smoke 2"));
            EXPECT_EQ(value(e, kEffectsMoveDir), -90) << puff;
            EXPECT_EQ(value(e, kEffectsMoveSpeed), 100 + d[3 * puff]) << puff;
            EXPECT_EQ(e.get_y(), 576 + d[3 * puff + 1]) << puff;
            EXPECT_EQ(e.get_x(), 850 + d[3 * puff + 2]) << puff;
        }
        const Sprite& spark = *smoke[2];
        EXPECT_EQ(value(spark, kEffectsGravity), -200 - d[6]);
        EXPECT_EQ(value(spark, kEffectsAngle), 200 + d[7]);
        EXPECT_EQ(value(spark, kEffectsMoveDir), -100 - d[8]);
        EXPECT_EQ(spark.get_frame(), 10 + d[9]);
        EXPECT_EQ(spark.get_y(), 576 + d[10]);
        EXPECT_EQ(spark.get_x(), 850 + d[11]);
        EXPECT_EQ(value(spark, kEffectsMoveSpeed), -3000);
        EXPECT_EQ(value(spark, kEffectsDeath), 50);
    }
    w.set(kSpinRate, -100);
    frames.every_timers.assign(frames.every_timers.size(), kTimerUnset);
    EXPECT_TRUE(step_made(kEffectsList).empty()) << "spinning too slowly";
    w.set(kSpinRate, -101);
    w.set(kOmegaY, 720);
    EXPECT_TRUE(step_made(kEffectsList).empty()) << "out of sight";
}

// ---------------------------------------------------------------------------
// The chase and the hand-over to section 4.

// Clock 1 starts the chase: ten orbs right of the view and the wall; the
// camera scrolls at 55 a second and the player is kept 128 into the view.
TEST_F(Room42Test, TheChaseStartsOnItsClock) {
    p.insert(kOmegaControllerFlag, 3);
    present({kSpinTarget, kSpinAccel, kBehave});
    w.insert(kBossy, 1);
    camera(frames).set_position(1000, 0);
    reference_object(frames).set_position(300, 0);
    player().set_position(100, 0);
    tick();
    EXPECT_EQ(w.number(kSpinTarget), -500);
    EXPECT_EQ(w.number(kBehave), 1);
    EXPECT_EQ(w.number(kBossy), 2);
    int orbs = 0;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) != kOmegaOrbEffect) continue;
        ++orbs;
        EXPECT_EQ(e->get_x(), 1400);
    }
    EXPECT_EQ(orbs, 10);
    const std::vector<Sprite*> walls = made(kSolidBlockList);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]->get_x(), -64);
    // From the room's top down the whole screen: lower, it would let the player by above it.
    EXPECT_EQ(walls[0]->get_y(), 0);
    EXPECT_EQ(walls[0]->get_width(), 64) << "ending at the room's left edge";
    EXPECT_EQ(walls[0]->get_height(), 720);
    EXPECT_DOUBLE_EQ(camera(frames).exact_x, 1000 + 55.0 / 60);
    EXPECT_EQ(value(player(), kMotherX), 428);
    frames.commit_new_instances();
    tick();
    EXPECT_EQ(value(*walls[0], kSolidBlockWorkX), 1280 + 300 - 64);
}

// At camera x 4092 section 4 begins, once, even while the game is paused:
// the scene's second cutscene, the section's keys, the tower's watchmen and
// the White's markers cleared, the captain made where no actor stands.
TEST_F(Room42Test, Section4StartsAtCameraX4092EvenWhilePaused) {
    p.insert(kOmegaControllerFlag, 3);
    present({kBossy, kBehave, kSection, kSpinTarget, kSpinAccel, kMoveAccel, kMoveDir, kMove, kMoveTarget});
    Sprite& npc = place(kNpcList);
    set_value(npc, kNpcType, kTowerWatchmanNpc);
    Followed watchman_npc(npc);
    Followed watchman_part(place(kObject12List));
    Sprite& item = place(kHudItemList);
    set_value(item, kHudItemKind, kRotatingLaser);
    Followed marker(item);
    camera(frames).set_x(4091);
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_EQ(p.number(kOmegaControllerFlag), 3);
    camera(frames).set_x(4092);
    tick();
    EXPECT_EQ(p.number(kOmegaControllerFlag), 4);
    EXPECT_TRUE(cutscene_started(2));
    EXPECT_EQ(value(player(), kMotherMove3), 4720);
    EXPECT_EQ(w.number(kBossy), 1);
    EXPECT_EQ(w.number(kSection), 4);
    EXPECT_EQ(w.number(kSpinAccel), 300);
    EXPECT_EQ(w.number(kFloorW), 800);
    EXPECT_EQ(w.number(kFloorX), 40);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 0);
    frames.process_destroy_queue();
    EXPECT_FALSE(watchman_npc.alive(frames));
    EXPECT_FALSE(watchman_part.alive(frames));
    EXPECT_FALSE(marker.alive(frames));
    const std::vector<Sprite*> royals = made(kRoyalList);
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(royals.size(), 1u);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(value(*actors[0], kDemoId), 2);
    EXPECT_EQ(value(*actors[0], kDemoUid), royals[0]->get_fixed_value());
    EXPECT_EQ(royals[0]->get_y(), 576);
    w.remove(kCutsceneNo);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
}

// ---------------------------------------------------------------------------
// Sections 4 and 5, the boat.

class BoatTest : public Room42Test {
protected:
    BoatTest() { p.insert(kOmegaControllerFlag, 4); }
};

// Clock 1 makes the boat's two pieces at (4480, -256) and its keys.
TEST_F(BoatTest, TheBoatIsMadeWhenTheClockIs1) {
    present({kOmegaY, kSpinTarget, kSpinAccel});
    w.insert(kBossy, 1);
    tick();
    EXPECT_EQ(w.number(kOmegaY), 376);
    EXPECT_EQ(w.number(kSpinAccel), 150);
    EXPECT_EQ(w.number(kOmegaBoatX), 4480);
    EXPECT_EQ(w.number(kOmegaBoatSwayCentre), 4066);
    EXPECT_EQ(w.number(kOmegaBoatSwayReach), 600);
    EXPECT_EQ(w.number(kBossy), 2);
    const std::vector<Sprite*> pieces = made(kPartList);
    ASSERT_EQ(pieces.size(), 2u);
    for (const Sprite* piece : pieces) {
        EXPECT_TRUE(is_omega_boat(*piece));
        EXPECT_EQ(piece->get_x(), 4480);
        EXPECT_EQ(piece->get_y(), -256);
    }
    EXPECT_EQ(layer_index_of(*pieces[0]), kLayerFront);
    EXPECT_EQ(pieces[0]->get_frame(), 1);
    EXPECT_EQ(layer_index_of(*pieces[1]), kLayerSprites);
    EXPECT_EQ(pieces[1]->get_frame(), 2);
}

// The scene's cues act once each: the roof breaks, the boat floats, the
// waves rise; "smasho" brings a smasher and its deck, and a second one a
// second pair.
TEST_F(BoatTest, TheScenesCuesActOnce) {
    present({kOmegaBoatBob, kWaves});
    w.insert(kBossy, 50);
    for (StoreKey cue : {kRoofie, kBoatFloat, kMakeWaves, kSmasho}) w.insert(cue, 0);
    Followed roadblock(prop(kKindRoadblock));
    Followed roof(tile("4", 10, 4100, 300, kLayerFront));
    Followed kept_frame(tile("4", 67, 4100, 300, kLayerFront));
    Followed low(tile("4", 10, 4100, 360, kLayerFront));
    Sprite& eye = part(kOmegaEye, 0);
    Sprite& arm = part(kOmegaRing2, 3);
    tint_with(arm, Color{1, 2, 3, 255});
    Sprite& captain = actor(2);
    step();
    EXPECT_EQ((std::vector<int>{arm.blend_color.r, arm.blend_color.g, arm.blend_color.b}), (std::vector<int>{255, 255, 255})) << "the kept parts shown untinted";
    for (StoreKey cue : {kRoofie, kBoatFloat, kMakeWaves, kSmasho}) EXPECT_FALSE(w.has(cue));
    EXPECT_EQ(w.number(kOmegaBoatBob), 1);
    EXPECT_EQ(w.number(kWaves), 2) << "raised to 1, then running";
    frames.process_destroy_queue();
    EXPECT_FALSE(roadblock.alive(frames));
    EXPECT_FALSE(roof.alive(frames));
    EXPECT_TRUE(kept_frame.alive(frames));
    EXPECT_TRUE(low.alive(frames));
    EXPECT_EQ(value(eye, kOmegaEyeTremor), 20);
    EXPECT_EQ(value(arm, kOmegaLoose), 1);
    EXPECT_EQ(value(arm, kOmegaLooseSpeedX), -1600);
    EXPECT_EQ(value(arm, kOmegaLooseSpin), -400);
    EXPECT_EQ(value(captain, kDemoVariable), 192);
    const auto smashers = [&] {
        int n = 0;
        each_instance(frames, kNpcList, [&](Sprite& npc) { n += value(npc, kNpcType) == kOmegaBoatBossNpc; });
        return n;
    };
    ASSERT_EQ(smashers(), 1);
    const Sprite* smasher = first_instance_where(frames, kNpcList, [](const Sprite& npc) {
        return value(npc, kNpcType) == kOmegaBoatBossNpc;
    });
    EXPECT_EQ(value(*smasher, kNpcHealth), 700);
    EXPECT_EQ(value(*smasher, kNpcWidth), 200);
    EXPECT_EQ(value(*smasher, kNpcHeight), 200);
    EXPECT_EQ(string(*smasher, kNpcStrWeakMulti), "0,0,0,0,0,0,0,0,0,4");
    step();
    EXPECT_EQ(smashers(), 1);
    w.insert(kSmasho, 0);
    step();
    EXPECT_EQ(smashers(), 2);
    int decks = 0;
    each_instance(frames, kSolidBlockList, [&](Sprite& b) { decks += value(b, kSolidBlockTag) == kSolidBlockBoatDeck; });
    EXPECT_EQ(decks, 2);
    each_instance(frames, kSolidBlockList, [](Sprite& b) {
        if (value(b, kSolidBlockTag) != kSolidBlockBoatDeck) return;
        EXPECT_EQ(b.get_width(), 640);
        EXPECT_EQ(b.get_height(), 640);
    });
}

// The smasher keeps to the controller; while it is hurt (its "vulnerable"
// in (-25, -10]) every part is reddened, otherwise only the Eye is reset to
// white.
TEST_F(BoatTest, TheSmasherKeepsToTheControllerAndReddensThePartsWhileHurt) {
    w.insert(kOmegaX, 4200);
    w.insert(kOmegaY, 300);
    Sprite& eye = part(kOmegaEye, 0);
    Sprite& arm = part(kOmegaRing2, 3);
    Sprite& smasher = place(kNpcList);
    set_value(smasher, kNpcType, kOmegaBoatBossNpc);
    const auto colour = [](const Sprite& s) { return std::vector<int>{s.blend_color.r, s.blend_color.g, s.blend_color.b}; };
    const std::vector<int> red{254, 120, 120};
    const std::vector<int> dim{1, 2, 3};
    struct Case {
        double vulnerable;
        bool hurt;
    };
    for (const Case& c : {Case{-10, true}, Case{-24.5, true}, Case{-25, false}, Case{-9.5, false}}) {
        for (Sprite* s : {&eye, &arm}) tint_with(*s, Color{1, 2, 3, 255});
        set_value(smasher, kNpcVulnerable, c.vulnerable);
        tick();
        EXPECT_EQ(smasher.get_x(), 4200);
        EXPECT_EQ(smasher.get_y(), 300);
        EXPECT_EQ(colour(eye), c.hurt ? red : (std::vector<int>{255, 255, 255})) << c.vulnerable;
        EXPECT_EQ(colour(arm), c.hurt ? red : dim) << c.vulnerable;
    }
}

// The wave tiles follow the sine floor at the phase of the tick; the boat
// bobs toward the tile nearest to it and tilts with the wave there; the
// smasher rides the wave under the controller; with no wave tile nothing
// of that changes.
TEST_F(BoatTest, TheWaveFloorAndTheRides) {
    w.insert(kWaves, 2);
    w.insert(kOmegaFloorMove, 40);
    w.insert(kFloorA, 30);
    w.insert(kOmegaBoatX, 4000);
    w.insert(kOmegaBoatY, 500);
    w.insert(kOmegaBoatBob, 1);
    w.insert(kOmegaBoatA, 7);
    w.insert(kOmegaX, 3500);
    w.insert(kOmegaY, 100);
    w.insert(kSmasho2, 0);
    w.insert(kBossy, 299);
    tick();
    EXPECT_EQ(w.number(kOmegaBoatY), 500);
    EXPECT_EQ(w.number(kOmegaBoatA), 7);
    EXPECT_EQ(w.number(kOmegaY), 100);

    w.set(kFloorA, 30);
    w.set(kOmegaFloorMove, 40);
    Sprite& near_omega = tile("5", 58, 3400, 400);
    Sprite& near_boat = tile("5", 59, 4010, 360);
    Sprite& not_wave = tile("5", 57, 4000, 400);
    Sprite& left_of_floor = tile("5", 58, 3375, 400);
    tick();
    const auto floor_y = [](double x) { return 576 - 40 + 40 * std::sin((x * 0.5 + 30) / 57.29577951308232); };
    EXPECT_NEAR(near_omega.exact_y, floor_y(3400), 1e-9);
    EXPECT_NEAR(near_boat.exact_y, floor_y(4010), 1e-9);
    EXPECT_EQ(not_wave.get_y(), 400);
    EXPECT_EQ(left_of_floor.get_y(), 400);
    EXPECT_NEAR(w.number(kOmegaBoatY), 500 + (near_boat.exact_y + 60 - 500) * 4.0 / 60, 1e-9);
    EXPECT_NEAR(w.number(kOmegaBoatA), std::sin((4010 * 0.5 + 30) / 57.29577951308232) * 4 - 2, 1e-9);
    EXPECT_NEAR(w.number(kOmegaY), near_omega.exact_y - 40, 1e-9);
}

// Section 5: the controller rises at 1200 a second with one rumble as it
// starts; at y 160 the clock jumps to 600, sound 23 comes from the
// controller, the camera shakes and the boss bar shows.
TEST_F(BoatTest, Section5RumblesOnceAndShowsTheBossBarAtTheTop) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {12, 23});
    present({kSection, kOmegaBoatPlayer});
    w.insert(kOmegaBoatX, 4480);
    w.insert(kBossy, 401);
    w.insert(kOmegaY, 300);
    w.insert(kOmegaX, 4200);
    set_global(frames, kGlobalPanDivisor, 1);
    step();
    EXPECT_EQ(w.number(kBossy), 402);
    EXPECT_EQ(w.number(kOmegaY), 280);
    EXPECT_EQ(w.number(kSection), 5);
    EXPECT_EQ(w.number(kOmegaBoatPlayer), 4480);
    EXPECT_EQ(value(camera(frames), kScrollLeft), 4004);
    EXPECT_EQ(value(camera(frames), kScrollRight), 4480);
    EXPECT_EQ(value(camera(frames), kScrollNoSideCheck), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{12, 0.6, 5}})) << "the rumble";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    level_frame::TestSoundBank::reset_channels();
    step();
    EXPECT_EQ(bank.channel_of(12), -1) << "once per run";
    w.set(kOmegaY, 165);
    const std::vector<Sprite*> hud = step_made(kHudItemList);
    EXPECT_EQ(w.number(kOmegaY), 160);
    EXPECT_EQ(w.number(kBossy), 600);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{23, 0.5, 3}})) << "the rise's top";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(23), (4200.0f - 544.0f) / 22.0f)
        << "from the controller: its offset from the view's middle, 544 here, over 22";
    EXPECT_EQ(value(camera(frames), kScrollShake), 20);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
    EXPECT_FALSE(hud.empty()) << "the boss bar";
}

// The riders of the boat: each at its offset (angle, distance) from the
// piece, in the piece's frame of angle.
struct Offset {
    double x, y;
};
Offset off_piece(const Sprite& piece, double back, double distance) {
    const double a = (piece.get_angle() - back) / 57.29577951308232;
    return {piece.exact_x + std::cos(a) * distance, piece.exact_y + std::sin(a) * distance};
}

class BoatRidersTest : public BoatTest {
protected:
    BoatRidersTest() {
        reference_object(frames).set_position(1000, 50);
        w.insert(kOmegaX, 4500);
        piece.set_animation("Random");
        piece.set_angle(30);
        set_value(deck, kSolidBlockTag, kSolidBlockBoatDeck);
        set_value(captain, kDemoVariable, 50);
        set_value(bubble, kTextSpeaker, 1);
    }
    Sprite& piece = place(kPartList, 4480, 300);
    Sprite& deck = place(kSolidBlockList, 5, 5, 6);
    Sprite& royal = actor(1, 5, 5);
    Sprite& captain = actor(2, 5, 5);
    Sprite& bubble = place(kTextList);
};

// Past 300 on the clock the deck, riding once the player is off the air,
// takes the piece's angle 380 pixels out at 155 degrees back, and keeps the
// player between 64 and 510 pixels into it; the royal stands at 147
// degrees back, the captain (past 350) at 43 with its drop easing out at 200
// a second; both face the controller, and the royal's bubble follows it.
TEST_F(BoatRidersTest, TheDeckAndTheActorsRideThePiece) {
    const Offset deck_at = off_piece(piece, 155, 380);
    const Offset royal_at = off_piece(piece, 147, 280);
    const Offset captain_at = off_piece(piece, 43, 220);
    struct Case {
        double player_x, mother_x;
    };
    for (const Case& c : {Case{deck_at.x + 63, deck_at.x + 64}, Case{deck_at.x + 64, -1},
                          Case{deck_at.x + 509, -1}, Case{deck_at.x + 510, deck_at.x + 510}}) {
        w.remove(kBossy);
        w.insert(kBossy, 359);
        set_value(deck, kSolidBlockDeckRiding, 0);
        set_value(captain, kDemoVariable, 50);
        player().set_x(c.player_x);
        set_value(player(), kMotherX, -1);
        tick();
        EXPECT_EQ(value(deck, kSolidBlockDeckRiding), 1);
        EXPECT_NEAR(deck.exact_x, deck_at.x, 1e-6);
        EXPECT_NEAR(deck.exact_y, deck_at.y, 1e-6);
        EXPECT_EQ(deck.get_angle(), 30);
        EXPECT_NEAR(value(player(), kMotherX), c.mother_x, 1e-6) << c.player_x;
    }
    EXPECT_NEAR(royal.exact_x, royal_at.x, 1e-6);
    EXPECT_NEAR(royal.exact_y, royal_at.y, 1e-6);
    EXPECT_EQ(value(royal, kDemoDirection), 1);
    EXPECT_NEAR(captain.exact_x, captain_at.x, 1e-6);
    EXPECT_NEAR(captain.exact_y, captain_at.y + 50, 1e-6);
    EXPECT_NEAR(value(captain, kDemoVariable), 50 - 200.0 / 60, 1e-9);
    EXPECT_EQ(value(captain, kDemoDirection), -1);
    EXPECT_NEAR(value(bubble, kTextViewX), royal.exact_x - 80 - 1000, 1e-6);
    EXPECT_NEAR(value(bubble, kTextViewY), royal.exact_y + 108 - 50, 1e-6);

    // The captain's drop stops at 0.
    set_value(captain, kDemoVariable, 1);
    tick();
    EXPECT_EQ(value(captain, kDemoVariable), 0);
}

// Before 300 the deck stays, before 350 the captain; in the air the deck
// does not start riding; with no boat piece nothing moves.
TEST_F(BoatRidersTest, WhatStaysBeforeItsTimeOrWithNoPiece) {
    struct Case {
        double bossy, air;
        bool piece, deck_rides, deck_moves, royal_moves, captain_moves;
    };
    for (const Case& c : {Case{289, 0, true, true, false, true, false}, Case{339, 0, true, true, true, true, false},
                          Case{359, 1, true, false, false, true, true}, Case{359, 0, false, true, false, false, false}}) {
        if (!c.piece) piece.set_animation("Kerthunk");
        w.remove(kBossy);
        w.insert(kBossy, c.bossy);
        set_value(player(), kMotherAir, c.air);
        set_value(deck, kSolidBlockDeckRiding, 0);
        for (Sprite* s : {&deck, &royal, &captain}) s->set_position(5, 5);
        tick();
        EXPECT_EQ(value(deck, kSolidBlockDeckRiding), c.deck_rides ? 1 : 0) << c.bossy;
        EXPECT_EQ(deck.exact_x != 5, c.deck_moves) << c.bossy;
        EXPECT_EQ(royal.exact_x != 5, c.royal_moves) << c.bossy;
        EXPECT_EQ(captain.exact_x != 5, c.captain_moves) << c.bossy;
    }
}

// In the scene from 270 to 600 the player falls while in the air and
// stands as a battler once down; before 400 the scene keeps it at x 4720
// unless it is walking somewhere.
TEST_F(BoatTest, ThePlayerFallsAndBoardsInTheScene) {
    reference_object(frames).set_position(0, 0);
    w.insert(kOmegaY, 1000);  // well below the top, where section 5 would end the window
    Sprite& robin = player_sprite(frames);
    struct Case {
        double bossy, cutscene, air, move1;
        const char *before, *after;
        double mother_x;
    };
    for (const Case& c : {Case{299, 1, 1, 0, "Idle", "Falling", 4720}, Case{299, 1, 0, 0, "Falling", "Battler", 4720},
                          Case{299, 0, 1, 0, "Idle", "Idle", -1}, Case{259, 1, 1, 0, "Idle", "Idle", 4720},
                          Case{299, 1, 0, 20, "Idle", "Idle", -1}, Case{449, 1, 1, 0, "Idle", "Falling", -1}}) {
        w.remove(kBossy);
        w.insert(kBossy, c.bossy);
        set_value(player(), kMotherCutscene, c.cutscene);
        set_value(player(), kMotherAir, c.air);
        set_value(player(), kMotherMove1, c.move1);
        set_value(player(), kMotherX, -1);
        player().set_x(5000);
        robin.set_animation(c.before);
        tick();
        EXPECT_TRUE(robin.is_animation(c.after)) << c.bossy << " " << robin.get_animation_name();
        EXPECT_EQ(value(player(), kMotherX), c.mother_x) << c.bossy;
    }
}

// The orbs cross the view at 1400 a second on their ninth of the play
// height, and go once 1536 pixels ahead of the view.
TEST_F(BoatTest, TheOrbsCrossAndGo) {
    reference_object(frames).set_position(1000, 0);
    set_global(frames, kGlobalPlayHeight, 720);
    w.insert(kBossy, 249);
    Sprite& orb = effect_of_type(kOmegaOrbEffect, 1000, 7);
    set_value(orb, kOrbRow, 3);
    Followed ahead(effect_of_type(kOmegaOrbEffect, 2536 - 10, 0));
    Followed short_of(effect_of_type(kOmegaOrbEffect, 2536 - 30, 0));
    Sprite& other = effect_of_type(-45, 1000, 7);
    tick();
    EXPECT_NEAR(orb.exact_x, 1000 + 1400.0 / 60, 1e-9);
    EXPECT_EQ(orb.exact_y, 240);
    frames.process_destroy_queue();
    EXPECT_FALSE(ahead.alive(frames));
    EXPECT_TRUE(short_of.alive(frames));
    EXPECT_EQ(other.exact_x, 1000);
    EXPECT_EQ(other.exact_y, 7);
}

}  // namespace mountain_room42_test
