// The puppet fight's later phases: the arm shots and the stun, the hole and
// the royal bomb, the launcher and the skull bombs' landing, the agent's
// strikes and dashes, the last stand's volleys and the defeat.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "game/events/wasteland/kibuka_fight.h"
#include "tests/game/events/wasteland/kibuka_fixture.h"

namespace {

// The effect kind the game gives the launcher.
constexpr double kLauncherKind = -876;

using wasteland_test::held;
using wasteland_test::kHeadImage;
using wasteland_test::kLimbImage;
using wasteland_test::KibukaPhases;
using wasteland_test::kMid;
using wasteland_test::WastelandFixture;
using kibuka::move;
using kibuka::move_timer;
using kibuka::phase;
using kibuka::phase_timer;

// Each test places a controller in a phase at a chosen timer, adds the sprites that phase reads,
// then runs either one routine through run_selected or a whole tick through tick_phases, and
// checks the sprites, stores, sounds and timer left behind. Running one routine leaves the phase
// timer where that routine puts it, while tick_phases also advances it by a unit. Table-driven
// tests build a new KibukaPhases for each case instead of using the inherited one, so no sprite or
// store key carries over. Draws are pinned by setting random_seed just before the run.
class KibukaPhasesTest : public KibukaPhases, public ::testing::Test {};

// ---------------------------------------------------------------------------
// Phase 2.

TEST_F(KibukaPhasesTest, BombHitsStunByTheirKindAndTheStepBackStartsInTheHitTick) {
    // Every case starts with the phase timer at 10, so an expected stun of 10 means the timer was
    // left alone. 500 and 470 are the values the two strengths of stun set it to.
    struct Case {
        const char* name;
        bool parried_skull;
        bool unparried_skull;
        double blast_kind;  // 0 none
        double stun;        // the phase timer after the tick; 10 when none
    };
    // The fourth case decides precedence: a parried skull bomb alone gives 500, but with a blast
    // of kind 99 in the same tick the result is 470. Kinds 100 and 101 differ by one and yet only
    // 100 stuns, so the kind must be matched exactly and not as a range.
    const Case cases[] = {
        {"parried skull bomb", true, false, 0, 500},  {"bomb blast", false, false, 100, 500},
        {"second blast kind", false, false, 99, 470}, {"skull bomb and second blast", true, false, 99, 470},
        {"skull bomb not parried", false, true, 0, 10}, {"other attack kind", false, false, 101, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KibukaPhases f;
        Sprite* c = f.controller_in(kKibukaPhaseShooting, 10);
        // An arm cycle is under way, with kShooting1 at 1 and kShooting2 at 30, so that a stun has
        // something to cancel. A stunned case must end with -1 and 0 in these keys.
        progress(f.frames).insert(kShooting1, 1);
        progress(f.frames).insert(kShooting2, 30);
        f.hit_body(1000, 500);
        Sprite* skull = nullptr;
        if (k.parried_skull || k.unparried_skull) {
            skull = f.spawn(kChargeList, 1010, 530);
            set_value(*skull, kSkullSpriteMarker, 1);
            // The mode is the one difference between a parried skull and an unparried one here: -1
            // against 0. Marker, place and animation are the same for both.
            set_value(*skull, kSkullSpriteMode, k.parried_skull ? -1 : 0);
            skull->set_animation("Skullbomb");
            skull->update_image();
        }
        if (k.blast_kind != 0) {
            // A blast is modelled as a hit box in kRandomsList on the collisions layer, with its
            // kind in kRandomsValue6. It lies at the same spot as the skull, 10 right of and 30
            // below the hit body's centre at (1000, 500).
            Sprite* box = f.spawn(kRandomsList, 1010, 530, kLayerCollisions);
            set_value(*box, kRandomsType, kHitBoxType);
            set_value(*box, kRandomsValue6, k.blast_kind);
        }
        f.run_selected([&] { run_kibuka_shooting(f.frames); });
        EXPECT_EQ(phase_timer(*c), k.stun);
        const bool stunned = k.stun != 10;
        // The step back has to be set in the very tick of the hit, after a single run, and in
        // direction -1. Without a stun the move stays 0.
        EXPECT_EQ(move(*c), stunned ? kKibukaStep : 0.0);
        if (stunned) {
            EXPECT_EQ(value(*c, kBossControllerStepDirection), -1.0);
            EXPECT_EQ(progress(f.frames).number(kShooting2), 0.0);
            EXPECT_EQ(progress(f.frames).number(kShooting1), -1.0);
        }
        // A parried skull is told to blow up even when the second blast kind decides the stun. An
        // unparried one is left flying with the flag at 0.
        if (skull != nullptr) { EXPECT_EQ(value(*skull, kBombSpriteBlowUp), k.parried_skull ? 1.0 : 0.0); }
    }
}

// The cycle count starts at 239 and the routine runs 150 times, so a shot that repeated while the
// count stayed past its firing point would show up as a second bomb. Arm 6 is present as well,
// which makes the image point check prove that arm 5 is the one firing.
TEST_F(KibukaPhasesTest, AnArmShotFiresOncePerCycleFromTheFiringArmsImagePointWithItsData) {
    Sprite* c = controller_in(kKibukaPhaseShooting, 0);
    progress(frames).insert(kShooting1, 0);
    progress(frames).insert(kShooting2, 239);
    player->set_x(700);
    Sprite* arm5 = part(kKibukaArm5, 900, 400);
    part(kKibukaArm6, 950, 400);
    for (int t = 0; t < 150; ++t) run_selected([&] { run_kibuka_shooting(frames); });
    const std::vector<Sprite*> bombs = npcs_of(kSkullBomb);
    ASSERT_EQ(bombs.size(), 1u);
    // The image point is read after the whole run, so the exact match holds only while the arm
    // stays where it was when it fired. A routine that moved the arm after the shot would need the
    // point stored at the firing.
    EXPECT_EQ(bombs[0]->get_x(), arm5->get_image_point_x(1));
    EXPECT_EQ(bombs[0]->get_y(), arm5->get_image_point_y(1));
    // The sixth field is the target's x, here the player's 700, and the seventh is 616, the line a
    // landing skull bomb is set back on. The bomb flies by this text, so the order and count of
    // its fields must not change.
    EXPECT_EQ(string(*bombs[0], kNpcStrData), "0,8,900,180,500,700,616,0,12");
    EXPECT_EQ(layer_index_of(*bombs[0]), kLayerFront);
    EXPECT_EQ(value(*bombs[0], kNpcNotEnemy), 1.0);
    EXPECT_TRUE(npcs_of(kThrownExplosive).empty());
    const std::vector<Sprite*> flashes = live_instances(kRandomsList, [](const FrameObject& r) { return value(r, kRandomsGrey) == 1; });
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->get_x(), arm5->get_image_point_x(1));
    EXPECT_EQ(phase_timer(*c), 0.0) << "the group leaves the timer to the phase group";
}

// ---------------------------------------------------------------------------
// Phase 3.

TEST_F(KibukaPhasesTest, TheMouthCatchesOnlyRoyalBombsInsideItsBoxEdgesIncluded) {
    // dx is taken from the hole's x of 1350 and dy from the top edge of its box, not from its y.
    // The variable is the bomb's kNpcVariable, where 2 marks a royal bomb; the last case puts a 3
    // well inside the box and must not be caught.
    struct Case {
        double dx, dy, variable;
        bool caught;
    };
    const Case cases[] = {
        {-58, 0, 2, true},  {58, 58, 2, true},  {0, 29, 2, true},   {-59, 0, 2, false},
        {59, 10, 2, false}, {0, -1, 2, false},  {0, 59, 2, false},  {0, 10, 3, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy << " variable " << k.variable);
        KibukaPhases f;
        Sprite* c = f.controller_in(kKibukaPhaseHole, 85);
        Sprite* hole = f.part(kKibukaHole, 1350, 700);
        // The top edge comes from the sprite itself, so the cases keep their meaning if the hole's
        // image changes height.
        const double top = hole->get_box_edge(1);
        Sprite* bomb = f.npc(kThrownExplosive, 1350 + k.dx, top + k.dy);
        set_value(*bomb, kNpcVariable, k.variable);
        enemy_test::Ears ears(f.frames);
        // The record of sounds belongs to the type and not to the object, so it is cleared before
        // each case to keep out the sounds of the one before.
        enemy_test::Ears::clear();
        f.run_selected([&] { run_kibuka_hole_phase(f.frames); });
        // A catch jumps the timer from 85 to 100, skipping the rest of the wait. A miss leaves it
        // at 85, because this routine alone does not advance it.
        EXPECT_EQ(phase_timer(*c), k.caught ? 100.0 : 85.0);
        EXPECT_EQ(value(*bomb, kNpcDeathStyle), k.caught ? -2.0 : 0.0);
        // A catch gulps (11, 13), shakes the view and glows yellow in the
        // mouth, 62 above the hole.
        EXPECT_EQ(enemy_test::Ears::heard(),
                  k.caught ? (std::vector<enemy_test::Heard>{{11, 0.75, 4}, {13, 0.7, 4}}) : std::vector<enemy_test::Heard>{});
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  std::vector<double>(k.caught ? 2 : 0, sound_pan(f.frames, 1350)))
            << "from the hole";
        EXPECT_EQ(value(*f.view_camera, kScrollShake), k.caught ? 7.0 : 0.0);
        const std::vector<Sprite*> glows = f.live_instances(kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 3;
        });
        ASSERT_EQ(glows.size(), k.caught ? 1u : 0u);
        // With no catch there is no glow, and glows[0] below would read past the end of an empty
        // vector.
        if (!k.caught) continue;
        EXPECT_EQ(glows[0]->exact_x, 1350);
        EXPECT_EQ(glows[0]->exact_y, 700 - 62);
        EXPECT_EQ(layer_index_of(*glows[0]), kLayerFront);
        EXPECT_EQ(value(*glows[0], kRandomsValue5), 0.75);
        EXPECT_EQ(glows[0]->blend_color.r, 254);
        EXPECT_EQ(glows[0]->blend_color.g, 250);
        EXPECT_EQ(glows[0]->blend_color.b, 14);
    }
}

// After a catch the hole smokes from its mouth, 62 above it, and through
// the blast the head shakes 8 degrees either way of its side's 160.
// The hole phase parks the hit body off the arena as it starts, leaps the
// head 280 high on sin(3.375z + 180) until z 65, and sinks it 16 at the
// catch.
TEST_F(KibukaPhasesTest, TheHoleParksTheHitBodyLeapsTheHeadAndSinksItAtTheCatch) {
    // Three runs at timers 0, 20 and 100 sample the start, the leap and the catch. The timer is
    // written by hand between them, so each run shows what the routine does at that value alone.
    Sprite* c = controller_in(kKibukaPhaseHole, 0);
    Sprite* body = hit_body(1000, 500);
    Sprite* head = part(kKibukaHead, 1350, 508);
    run_selected([&] { run_kibuka_hole_phase(frames); });
    EXPECT_EQ(body->exact_x, -200);
    EXPECT_EQ(body->exact_y, -200);

    set_value(*c, kBossControllerPhaseTimer, 20);
    run_selected([&] { run_kibuka_hole_phase(frames); });
    // At z 20 the angle is 67.5 + 180 = 247.5 degrees, whose sine is about -0.924, so the head
    // stands about 259 above 508, near y 249. Negative sines lift it because y grows downwards.
    // The highest point comes at z 26.7, and at z 53.3 the curve is back at 508.
    EXPECT_NEAR(head->exact_y, 508 + 280 * sin_degrees(3.375 * 20 + 180), 1e-9) << "near the top of the leap";

    set_value(*c, kBossControllerPhaseTimer, 100);
    // The leap has moved the head, so it is put back at 508 to measure the sinking from a known
    // height.
    head->set_y(508);
    run_selected([&] { run_kibuka_hole_phase(frames); });
    EXPECT_EQ(head->exact_y, 508 + 16);
}

TEST_F(KibukaPhasesTest, TheHoleSmokesAfterACatchAndTheBlastShakesTheHead) {
    // Timer 170 lies after the blast at 160 and before the whitening at 190, so smoke and head
    // shake are both running.
    controller_in(kKibukaPhaseHole, 170);
    progress(frames).insert(kKibukaHp, 2);
    Sprite* head = part(kKibukaHead, 1350, 508);
    Sprite* hole = part(kKibukaHole, 1350, 700);
    // From a seed at the tops of the puff's draws: its place r(17) from 8
    // left, its speed 300 + r(200) and its way r(41) - 110.
    random_seed = level_frame::seed_for({{17, 16}, {200, 199}, {41, 40}});
    run_selected([&] { run_kibuka_hole_phase(frames); });
    const std::vector<Sprite*> puffs =
        live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) != 0; });
    ASSERT_EQ(puffs.size(), 1u);
    // The place is 1350 - 8 + 16 = 1358, from the top of r(17). In the same way the speed is 300 +
    // 199 = 499 and the direction 40 - 110 = -70. The lowest draws would give 1342, 300 and -110.
    EXPECT_EQ(puffs[0]->exact_x, 1350 + 8);
    EXPECT_EQ(puffs[0]->exact_y, 700 - 62);
    EXPECT_EQ(layer_index_of(*puffs[0]), kLayerFront);
    EXPECT_TRUE(puffs[0]->is_animation("Smoke 1"));
    EXPECT_EQ(value(*puffs[0], kEffectsMoveSpeed), 499.0);
    EXPECT_EQ(value(*puffs[0], kEffectsMoveDir), -70.0);
    EXPECT_EQ(hole->get_frame(), 1) << "the hole shown smoking";

    // The next puff is an eighth of a second away; the head's shake, from a
    // seed at the top of its r(17): -160 - 8 + 16, facing left.
    random_seed = level_frame::seed_for({{17, 16}});
    run_selected([&] { run_kibuka_hole_phase(frames); });
    // The count is still one, since the first puff is alive and the second run comes too soon for
    // another. That also leaves the new seed's draw to the head's shake.
    EXPECT_EQ(live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) != 0; }).size(), 1u);
    // -160 - 8 + 16 is -152, which the sprite reports as 208 because its angle is kept within a
    // full turn. The comparison is a float one, as the angle is stored as a float.
    EXPECT_FLOAT_EQ(head->get_angle(), 360.0f - 152);
}

// From z 60 of the hole phase on all three lives the royal-bomb tip comes up
// once, in place of the agent's prompt, which is asked to close.
TEST_F(KibukaPhasesTest, TheHoleShowsTheRoyalBombTipOnceOnAllLivesAndClosesTheAgentsPrompt) {
    struct Case {
        const char* name;
        double z, lives;
        bool shown_before, shows;
    };
    // The first case meets every condition and each other case breaks exactly one, so a failure
    // names the condition that was dropped: the timer, the lives or the earlier showing.
    const Case cases[] = {
        {"at z 60 on all lives", 60, 3, false, true},
        {"before z 60", 59, 3, false, false},
        {"a life lost", 60, 2, false, false},
        {"shown before", 60, 3, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KibukaPhases f;
        f.controller_in(kKibukaPhaseHole, k.z);
        progress(f.frames).insert(kKibukaHp, k.lives);
        // The presence of the key is what counts as shown, not its value; even a 0 keeps the tip
        // from coming again.
        if (k.shown_before) working(f.frames).insert(kRoyalBombTip, 0);
        Sprite* prompt = f.make(kTextList, 0, 0, kLayerText);
        set_value(*prompt, kTextLineId, 337);
        Sprite* other = f.make(kTextList, 0, 0, kLayerText);
        set_value(*other, kTextLineId, 338);
        f.run_selected([&] { run_kibuka_hole_phase(f.frames); });
        const std::vector<Sprite*> tips =
            f.live_instances(kTextList, [](const Sprite& t) { return value(t, kTextLineId) == 3606; });
        ASSERT_EQ(tips.size(), k.shows ? 1u : 0u);
        EXPECT_EQ(value(*prompt, kTextAdvanceRequest), k.shows ? 1 : 0);
        EXPECT_EQ(value(*other, kTextAdvanceRequest), 0);
        // Showing the tip must also insert the key, or the tip would be created again on the next
        // tick after z 60.
        EXPECT_EQ(working(f.frames).has(kRoyalBombTip), k.shows || k.shown_before);
        if (!k.shows) continue;
        EXPECT_EQ(value(*tips[0], kTextId), -54684);
        EXPECT_EQ(layer_index_of(*tips[0]), kLayerText);
        EXPECT_EQ(tips[0]->get_x(), 0);
        EXPECT_EQ(tips[0]->get_y(), 0);
    }
}

// The blast on the last life: a burst and a rising emitter out of the
// hole's mouth, six explosions flung from the head's mouth once it has sunk
// 32, and a dead body at the hole.
TEST_F(KibukaPhasesTest, TheBlastBurstsOutOfTheHoleAndRingsSixExplosionsFromTheHead) {
    // A single run at timer 160 must produce the whole blast: burst, emitter, ring and dead body.
    // Nothing here may be spread over later ticks.
    controller_in(kKibukaPhaseHole, 160);
    progress(frames).insert(kKibukaHp, 1);
    part(kKibukaHead, 1350, 508);
    part(kKibukaHole, 1350, 700);
    run_selected([&] { run_kibuka_hole_phase(frames); });
    // The effects made in this tick share one list, so each group is picked out by a value of its
    // own: the burst by its resize of 800, the ring by its move speed of 1600.
    const std::vector<Sprite*> bursts =
        live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsResize) == 800; });
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->exact_x, 1350);
    EXPECT_EQ(bursts[0]->exact_y, 700 - 62);
    EXPECT_EQ(layer_index_of(*bursts[0]), kLayerFront);
    EXPECT_EQ(bursts[0]->get_frame(), 12);
    EXPECT_EQ(value(*bursts[0], kEffectsSubOpacity), 800.0);
    // Emitters are told apart by kRandomsValue2: 1 is this rising one, 2 the launcher's muzzle
    // flash and 3 the glow of a catch.
    const std::vector<Sprite*> rising = live_instances(kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 1;
    });
    ASSERT_EQ(rising.size(), 1u);
    EXPECT_EQ(rising[0]->exact_x, 1350);
    EXPECT_EQ(rising[0]->exact_y, 700 - 62);
    EXPECT_EQ(layer_index_of(*rising[0]), kLayerSprites);
    EXPECT_EQ(value(*rising[0], kRandomsValue3), 270.0);
    EXPECT_EQ(value(*rising[0], kRandomsValue4), 800.0);
    EXPECT_EQ(value(*rising[0], kRandomsValue5), 400.0);
    const std::vector<Sprite*> ring =
        live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) == 1600; });
    ASSERT_EQ(ring.size(), 6u);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ring[i]->exact_x, 1350);
        // The head starts at 508, sinks 32 to 540 and the ring is placed 62 above that, at 478. If
        // the explosions were made before the head moved they would appear at 446.
        EXPECT_EQ(ring[i]->exact_y, 508 + 32 - 62);
        EXPECT_EQ(layer_index_of(*ring[i]), kLayerFront);
        EXPECT_TRUE(ring[i]->is_animation("Explosion 2"));
        // The directions are 30, 90, 150, 210, 270 and 330, a full circle in steps of 60. The
        // check relies on live_instances returning the ring in the order it was made.
        EXPECT_EQ(value(*ring[i], kEffectsMoveDir), 30 + 60.0 * static_cast<double>(i));
    }
    const std::vector<Sprite*> dead =
        live_instances(kNpcList, [](const Sprite& n) { return value(n, kNpcDeathStyle) == 2; });
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0]->exact_x, 1350);
    EXPECT_EQ(dead[0]->exact_y, 700);
    EXPECT_EQ(layer_index_of(*dead[0]), kLayerFront);
    EXPECT_EQ(value(*dead[0], kNpcHealth), 0.0);
    EXPECT_EQ(value(*dead[0], kNpcDrop), 0.0);
}

// The run begins just after a catch, at timer 100, and follows whole ticks through the blast, the
// red tint and the whitening to the next phase. With three lives the head whitens while the hole
// phase goes on; with one life the whitening tick is also the one that enters the last stand.
TEST_F(KibukaPhasesTest, ACatchCostsALifeAndTheLastGoesToTheLastStandAtTheWhiteTint) {
    struct Case {
        double lives;
        double next_phase;
    };
    for (const Case& k : {Case{3, kKibukaPhaseLauncher}, Case{1, kKibukaPhaseLastStand}}) {
        SCOPED_TRACE(k.lives);
        KibukaPhases f;
        Sprite* c = f.controller_in(kKibukaPhaseHole, 100);
        progress(f.frames).insert(kKibukaHp, k.lives);
        progress(f.frames).insert(kKibukaHurt, 7);
        Sprite* head = f.part(kKibukaHead, 1350, 508);
        f.part(kKibukaHole, 1350, 600);
        int ticks = 0;
        enemy_test::Ears ears(f.frames);
        std::vector<enemy_test::Heard> heard;
        bool red = false;
        // The timer as the tick that whitens the head starts, as the tick
        // before it started, and as it ends.
        double before_white = -1, before_that = -1, white_at = -1;
        double previous = -1;
        // The limit of 400 ticks turns a phase that never ends into failed checks below instead of
        // a hang.
        while (phase(*c) == kKibukaPhaseHole && ticks < 400) {
            enemy_test::Ears::clear();
            const double before = phase_timer(*c);
            f.tick_phases();
            ++ticks;
            // The head is white before the blast too, so white counts only once red has been seen.
            // The red flag is updated after this test, which keeps the blast tick itself from
            // being taken for the whitening.
            if (red && white(*head) && white_at < 0) {
                before_white = before;
                before_that = previous;
                white_at = phase_timer(*c);
            }
            previous = before;
            red = red || (head->blend_color.r == 255 && head->blend_color.g == 0);
            // Sound 78 marks the blast's tick. Shake and tint are checked at once in that tick,
            // because a later one may already have changed them.
            bool blast_now = false;
            for (const enemy_test::Heard& h : enemy_test::Ears::heard()) {
                heard.push_back(h);
                blast_now = blast_now || h.sound == 78;
            }
            if (blast_now) {
                EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(enemy_test::Ears::heard().size(), 0.0))
                    << "none panned";
                EXPECT_EQ(value(*f.view_camera, kScrollShake), 30.0) << "the blast";
                EXPECT_EQ(value(*f.view_camera, kScrollShakeVel), 25.0);
                EXPECT_EQ(head->blend_color.r, 255) << "tinted red";
                EXPECT_EQ(head->blend_color.g, 0);
                EXPECT_EQ(head->blend_color.b, 0);
            }
        }
        std::vector<enemy_test::Heard> blast = {{55, 0.6, -8}, {32, 0.5, -6}, {78, 0.8, 0}};
        // On the last life the last stand starts within the same tick that ends the hole phase, so
        // its sound 27 is heard before the loop stops.
        if (k.next_phase == kKibukaPhaseLastStand) blast.push_back({27, 0.5, -2});
        EXPECT_EQ(heard, blast) << "the blast, then on the last life the last stand's start";
        // Entered in step 5 of the phase group, run in the same tick at 0,
        // then advanced.
        EXPECT_EQ(phase(*c), k.next_phase);
        EXPECT_EQ(phase_timer(*c), 1.0);
        EXPECT_EQ(progress(f.frames).number(kKibukaHp), k.lives - 1);
        // The test put 7 in kKibukaHurt beforehand. The catch must leave an existing value alone;
        // the block at the end covers the case where the key is absent.
        EXPECT_EQ(progress(f.frames).number(kKibukaHurt), 7.0) << "inserted only when absent";
        EXPECT_TRUE(white(*head));
        // Red from the blast until the first tick from 190, which sets the
        // timer to 195 before the tick's unit (on the last life the last
        // stand has begun).
        EXPECT_LT(before_that, 190);
        EXPECT_GE(before_white, 190);
        // The whitening sets the timer to 195 and the tick then adds its unit, giving 196. On the
        // last life this value cannot be read, because the new phase has already restarted the
        // timer.
        if (k.next_phase != kKibukaPhaseLastStand) { EXPECT_EQ(white_at, 195 + 1); }
        if (k.next_phase == kKibukaPhaseLastStand) {
            for (int t = 0; t < 150; ++t) f.tick_phases();
            EXPECT_EQ(phase(*c), kKibukaPhaseLastStand) << "never the launcher";
        }
    }
    // The first catch inserts the key.
    KibukaPhases f;
    // Here kKibukaHurt is not inserted first. Two ticks from 159 take the timer through 160, where
    // the blast takes the life and creates the key.
    f.controller_in(kKibukaPhaseHole, 159);
    progress(f.frames).insert(kKibukaHp, 3);
    f.part(kKibukaHole, 1350, 600);
    f.tick_phases();
    f.tick_phases();
    EXPECT_TRUE(progress(f.frames).has(kKibukaHurt));
    EXPECT_EQ(progress(f.frames).number(kKibukaHp), 2.0);
}

// No bomb is ever offered, so the phase ends through its wait. The wait counts in
// kBossControllerHoleWait rather than in the phase timer, and must be back at 0 when the launcher
// phase begins, or a later hole phase would start with part of its wait used up.
TEST_F(KibukaPhasesTest, AnUncaughtWaitRestartsTheKnockDownThenEndsInTheLauncherPhase) {
    Sprite* c = controller_in(kKibukaPhaseHole, 85);
    progress(frames).insert(kKibukaHp, 2);
    part(kKibukaHole, 1350, 600);
    int knocked_at = 0;
    int ticks = 0;
    while (phase(*c) == kKibukaPhaseHole && ticks < 500) {
        tick_phases();
        ++ticks;
        // Just the first tick showing the knock-down is recorded; the move stays set for some
        // ticks afterwards, and its timer is checked at the moment of the restart.
        if (knocked_at == 0 && move(*c) == kKibukaKnockDown) {
            knocked_at = ticks;
            EXPECT_EQ(move_timer(*c), 30.0);
        }
    }
    // The knock-down's restart moves the wait on from 250 to 305.
    EXPECT_NEAR(knocked_at, 250, 1);
    // After about 250 ticks the wait jumps to 305 and has 30 left until 335, so the phase lasts
    // about 280 ticks. Without the jump it would last about 335.
    EXPECT_NEAR(ticks, 250 + (335 - 305), 1);
    EXPECT_EQ(phase(*c), kKibukaPhaseLauncher);
    EXPECT_EQ(value(*c, kBossControllerHoleWait), 0.0);
}

// ---------------------------------------------------------------------------
// Phase 4 and the skull bombs' landing.

TEST_F(KibukaPhasesTest, TheLauncherFiresThreeSkullBombsJumpsPastTheMiddleAndHandsOver) {
    // The phase is followed from its first tick to the hand-over, with the draws pinned at each
    // stage. The first tick swaps the placeholder for the royal agent at the same x, and the end
    // of the phase swaps it back.
    Sprite* c = controller_in(kKibukaPhaseLauncher, 0);
    // The keys start at 7, a value the phase does not write, so the 0 read later proves a reset
    // and not a key that was never touched.
    for (StoreKey key : {kAgentWeapon, kAgentAttacking, kShooting2}) progress(frames).insert(key, 7);
    npc(kAgentPlaceholder, 900, 640, kLayerSprites);
    // The half pixel shows that the player's x reaches the third bomb's data without being
    // rounded.
    player->set_x(777.5);
    Sprite* head = part(kKibukaHead, 1350, 508);
    tick_phases();
    ASSERT_EQ(npcs_of(kRoyalAgent).size(), 1u);
    Sprite* agent = npcs_of(kRoyalAgent).front();
    EXPECT_EQ(agent->get_x(), 900);
    EXPECT_EQ(value(*agent, kNpcVariable), -140.0);
    EXPECT_TRUE(npcs_of(kAgentPlaceholder).empty());
    EXPECT_EQ(progress(frames).number(kAgentWeapon), 0.0);

    int ticks = 1;
    double launcher_x = 0;
    enemy_test::Ears ears(frames);
    std::vector<enemy_test::Heard> heard;
    std::vector<double> pans;  // of the sounds heard, in their order
    double strongest_shake = 0;
    // The shake of each tick a sound is heard in.
    std::vector<double> shakes_heard;
    double sunk_x = 0;  // where the sinking raised its dust
    double fired_top = 0;  // the launcher's top as it fires, kicked 48 down
    double burst_top = 0;  // the launcher's top as it bursts out
    double burst_y = 0;
    double settled_y = 0;  // where it rests after the firing's kick, before it sinks at 3500
    std::vector<int> shown;  // the launcher's frames, each change once
    // The call draws the launcher's x alone, at the top of its range; the
    // firing draws the two targets, the first at its top, the second at its
    // bottom; the sinking draws the dust's x alone, at the top of its range.
    const std::uint32_t called = level_frame::seed_for({{840, 839}});
    const std::uint32_t fired = level_frame::seed_for({{513, 512}, {513, 0}});
    const std::uint32_t sunk = level_frame::seed_for({{448, 447}});
    while (phase(*c) == kKibukaPhaseLauncher && ticks < 1500) {
        enemy_test::Ears::clear();
        // The shake is cleared before each tick, so what is read afterwards was set in that tick
        // and is not the fading rest of an earlier one.
        set_value(*view_camera, kScrollShake, 0);
        // The seed follows the stage reached: until the launcher has an x the call is pinned,
        // until a skull bomb exists the firing, and after that the sinking. It is set again on
        // each tick because the exact tick of a draw is not known in advance.
        if (launcher_x == 0) {
            random_seed = called;
        } else if (npcs_of(kSkullBomb).empty()) {
            random_seed = fired;
        } else {
            random_seed = sunk;
        }
        const Sprite* before = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kLauncherKind));
        // The top is taken before the tick because the firing kicks the launcher down within it.
        // The flash is then expected at this top + 48 - 16, that is 32 below where the launcher's
        // top stood.
        const double top_before = before != nullptr ? before->get_box_edge(1) : 0;
        tick_phases();
        ++ticks;
        // A launcher x of 0 stands for not yet called, both in the controller and in the local
        // copy. The block therefore runs once, in the tick of the call.
        if (launcher_x == 0 && value(*c, kBossControllerLauncherX) != 0) {
            launcher_x = value(*c, kBossControllerLauncherX);
            const std::vector<Sprite*> launchers =
                live_instances(kEffectsList, [](const FrameObject& e) { return value(e, kEffectsType) == kLauncherKind; });
            ASSERT_EQ(launchers.size(), 1u);
            EXPECT_EQ(launchers[0]->get_frame(), 55) << "as it is called up";
            EXPECT_EQ(layer_index_of(*launchers[0]), kLayerSprites);
            EXPECT_EQ(launchers[0]->exact_x, launcher_x);
            EXPECT_EQ(launchers[0]->exact_y, 780) << "under the ground";
        }
        for (const enemy_test::Heard& h : enemy_test::Ears::heard()) {
            heard.push_back(h);
            if (h.sound == 55) fired_top = top_before + 48;
            const Sprite* l = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kLauncherKind));
            if (h.sound == 98 && l != nullptr) {
                burst_top = l->get_box_edge(1);
                burst_y = l->exact_y;
            }
        }
        if (const Sprite* l = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kLauncherKind));
            l != nullptr && phase(*c) == kKibukaPhaseLauncher && value(*c, kBossControllerPhaseTimer) >= 3400 &&
            value(*c, kBossControllerPhaseTimer) < 3500) {
            // The value is overwritten on each tick from 3400 to 3500, so the last one kept is the
            // resting place just before the sinking starts.
            settled_y = l->exact_y;
        }
        for (double pan : level_frame::TestSoundBank::pans()) pans.push_back(pan);
        if (!enemy_test::Ears::heard().empty()) shakes_heard.push_back(value(*view_camera, kScrollShake));
        strongest_shake = std::max(strongest_shake, value(*view_camera, kScrollShake));
        // A shake of 100 identifies the sinking's tick. From then on the controller's launcher x
        // holds the dust's x, which is why the launcher's own x was saved earlier.
        if (value(*view_camera, kScrollShake) == 100) sunk_x = value(*c, kBossControllerLauncherX);
        for (const Sprite* l :
             live_instances(kEffectsList, [](const FrameObject& e) { return value(e, kEffectsType) == kLauncherKind; })) {
            if (shown.empty() || shown.back() != l->get_frame()) shown.push_back(l->get_frame());
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{55, 58, 55, 58, 55})) << "called, bursting out, then flashing twice";
    // The launcher is called up, bursts out of the ground (the shared
    // explosion's sound), fires and sinks.
    EXPECT_EQ(heard, (std::vector<enemy_test::Heard>{{29, 0.7, -4}, {98, 1, 0}, {55, 0.9, -4}, {29, 0.5, -4}}));
    EXPECT_EQ(strongest_shake, 100.0) << "as it sinks";
    EXPECT_EQ(shakes_heard, (std::vector<double>{15, 0, 15, 100})) << "called, bursting out, firing, sinking";
    // With the middle at 1024 the call gives 1024 - 420 + 839 = 1443, and the sinking's dust below
    // 1024 - 224 + 447 = 1247. The two differ, so mixing them up fails the later checks.
    EXPECT_EQ(launcher_x, kMid - 420 + 839);
    EXPECT_EQ(sunk_x, kMid - 224 + 447) << "the sinking's dust";
    // Its muzzle flash: a grey emitter of kind 2, 16 above its top.
    const std::vector<Sprite*> flashes = live_instances(kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 2;
    });
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->exact_x, launcher_x);
    EXPECT_EQ(flashes[0]->exact_y, fired_top - 16);
    EXPECT_EQ(value(*flashes[0], kRandomsGrey), 1.0);
    // The shared explosion it bursts out in, at its top.
    const std::vector<Sprite*> bursts =
        live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Explosion 2"); });
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->exact_x, launcher_x);
    EXPECT_EQ(bursts[0]->exact_y, burst_top);
    EXPECT_NEAR(settled_y, burst_y, 0.01) << "eased back to where it burst out";
    // The call and the firing heard from the launcher, the sinking from its
    // dust (the burst's sound is the shared explosion's).
    ASSERT_EQ(pans.size(), 4u);
    EXPECT_EQ(pans[0], sound_pan(frames, launcher_x));
    EXPECT_EQ(pans[2], sound_pan(frames, launcher_x));
    EXPECT_EQ(pans[3], sound_pan(frames, sunk_x));
    EXPECT_GT(ticks, 400);
    // Played through without the jump, the timeline would need more than 3400 ticks and the loop
    // would give up at 1500.
    EXPECT_LT(ticks, 600) << "the timeline jumps from 450 to 3400";
    const std::vector<Sprite*> bombs = npcs_of(kSkullBomb);
    ASSERT_EQ(bombs.size(), 3u);
    // The first two targets are the middle - 256 + r(513): the top draw gives 1024 - 256 + 512 =
    // 1280 and the lowest 768. The third bomb is aimed at the player.
    EXPECT_EQ(string(*bombs[0], kNpcStrData), "0,8,900,270,500,1280,616,0,12") << "the middle + 256";
    EXPECT_EQ(string(*bombs[1], kNpcStrData), "0,8,900,270,500,768,616,0,12") << "the middle - 256";
    EXPECT_EQ(string(*bombs[2], kNpcStrData), "0,8,900,270,500,777.5,616,0,12");
    EXPECT_EQ(bombs[2]->get_y(), 512);
    for (const Sprite* b : bombs) {
        EXPECT_EQ(layer_index_of(*b), kLayerFront);
        EXPECT_EQ(b->exact_x, launcher_x) << "fired from the launcher";
    }

    EXPECT_EQ(phase(*c), kKibukaPhaseRise);
    EXPECT_EQ(value(*c, kBossControllerHandOver), 1.0);
    EXPECT_TRUE(live_instances(kEffectsList, [](const FrameObject& e) { return value(e, kEffectsType) == kLauncherKind && !is_destroyed(e); })
                    .empty());
    // The head is taken along: it waits at y 1024 under the dust's x, ready for the rise phase
    // that has just been entered.
    EXPECT_EQ(head->exact_y, 1024.0);
    EXPECT_EQ(head->exact_x, sunk_x) << "sunk with the launcher";
    const std::vector<Sprite*> placeholders = npcs_of(kAgentPlaceholder);
    // The agent's place survives the swap, so the new placeholder stands at 900, 640, where the
    // first one was. It also gets its weapon at 100 and its attack count at 130.
    ASSERT_EQ(placeholders.size(), 1u);
    EXPECT_EQ(placeholders[0]->get_x(), 900);
    EXPECT_EQ(placeholders[0]->get_y(), 640);
    EXPECT_EQ(layer_index_of(*placeholders[0]), kLayerSprites);
    EXPECT_EQ(progress(frames).number(kAgentAttacking), 130.0);
    EXPECT_EQ(progress(frames).number(kAgentWeapon), 100.0);
    EXPECT_EQ(progress(frames).number(kShooting2), 0.0);
}

// Three sprites belong together through the number 5: the skull by its owner value, the bomb by
// its id and the trail by kEffectsVariable2. The second trail carries 6 and has to survive, which
// shows that the trail is destroyed by its number and not by its type.
TEST_F(KibukaPhasesTest, ASkullBombBelowTheFloorLandsOnceBackOnTheLineWithoutItsTrail) {
    Sprite* skull = spawn(kChargeList, 600, 640, kLayerFront);  // in flight
    set_value(*skull, kSkullSpriteMarker, 1);
    set_value(*skull, kBombSpriteOwner, 5);
    // The fraction is there for the landing to remove: 12.6 must come out as 13, a whole number of
    // degrees.
    skull->set_angle(12.6f);
    skull->force_frame(3);  // in flight
    Sprite* bomb = npc(kSkullBomb, 600, 640);
    set_value(*bomb, kNpcId, 5);
    Sprite* trail = spawn(kEffectsList, 600, 600);
    set_value(*trail, kEffectsType, kExplosiveTrailEffect);
    set_value(*trail, kEffectsVariable2, 5);
    Sprite* other = spawn(kEffectsList, 600, 600);
    set_value(*other, kEffectsType, kExplosiveTrailEffect);
    set_value(*other, kEffectsVariable2, 6);
    enemy_test::Ears ears(frames);
    // The thud's rate drawn at the top of its range.
    random_seed = level_frame::seed_for({{251, 250}});
    // Each call stands for one more tick: the loop count moves on, just the skull is selected, and
    // new instances are committed so that the counts below include what the landing spawned.
    auto land = [&] {
        ++frames.loop_count;
        select_where(frames, kChargeList, [&](const FrameObject& o) { return &o == skull; },
                     [&] { land_skull_bombs(frames); });
        frames.commit_new_instances();
    };
    land();
    EXPECT_EQ(enemy_test::Ears::heard(), (std::vector<enemy_test::Heard>{{20, 1.15, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 600)}) << "from the skull";
    EXPECT_EQ(bomb->exact_y, 616.0);
    // The bomb keeps its height twice, as the sprite's position and in kNpcY. Both must go to 616,
    // or the stored one would disagree with where the bomb is drawn.
    EXPECT_EQ(value(*bomb, kNpcY), 616.0);
    EXPECT_EQ(value(*skull, kSkullSpriteLanded), 1.0);
    EXPECT_TRUE(skull->is_animation("Skullbomb2"));
    EXPECT_EQ(skull->get_frame(), 1);
    EXPECT_EQ(layer_index_of(*skull), kLayerSprites);
    EXPECT_EQ(skull->get_angle(), 13.0f);
    EXPECT_TRUE(is_destroyed(*trail));
    EXPECT_FALSE(is_destroyed(*other));
    EXPECT_EQ(frames.list(kRandomsList).instance_count(), 1);
    // The bomb is pushed below the line again while the skull's landed flag is already 1. It has
    // to stay at 700 with no second spawn, so the flag and not the height decides.
    bomb->set_y(700);
    land();
    EXPECT_EQ(bomb->exact_y, 700.0) << "lands once";
    EXPECT_EQ(frames.list(kRandomsList).instance_count(), 1);
}

// ---------------------------------------------------------------------------
// The agent.

TEST_F(KibukaPhasesTest, TheStrikeIsAimedInsideTheArenaAndInFrontOnTheLastLife) {
    struct Case {
        double body_x, player, lives, aim;
    };
    // Normally the aim lies 256 beyond the body on the side away from the player: body 1000 with
    // the player at 500 gives 1256. On the last life it lies 128 towards the player, giving 872.
    // The result is held between 672 and 1376, the middle less and plus 352, so 700 - 256 = 444
    // becomes 672 and 1300 + 256 = 1556 becomes 1376.
    const Case cases[] = {
        {1000, 500, 3, 1256}, {700, 1000, 3, 672}, {1300, 500, 3, 1376}, {1000, 500, 1, 872}, {1350, 1500, 0, 1376},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.body_x);
        KibukaPhases f;
        f.controller_in(kKibukaPhaseRise, 0);
        progress(f.frames).insert(kKibukaHp, k.lives);
        f.hit_body(k.body_x, 500);
        f.player->set_x(k.player);
        f.run_selected([&] { run_kibuka_attacks(f.frames); });
        EXPECT_EQ(global(f.frames, kGlobalScratch37), k.aim);
    }
    // With no hit body there is nothing to aim from, so the earlier value must stay as it is.
    KibukaPhases f;
    f.controller_in(kKibukaPhaseRise, 0);
    set_global(f.frames, kGlobalScratch37, 5);
    f.run_selected([&] { run_kibuka_attacks(f.frames); });
    EXPECT_EQ(global(f.frames, kGlobalScratch37), 5.0) << "kept without a hit body";
}

// The agent has a strike under way at 200 and a leg 200 pixels in front of it, and the timer is at
// 399, the last value that still allows a dash. Starting the dash has to undo the strike
// completely: its count, its marker and its prompt.
TEST_F(KibukaPhasesTest, ADashCancelsAWaitingStrikeWithARedPuff) {
    enemy_test::Ears ears(frames);
    controller_in(kKibukaPhaseShooting, 399);
    Store p = progress(frames);
    p.insert(kAgentWeapon, 100);
    p.insert(kAgentAttacking, 0);
    p.insert(kAgentTargeting, 200);
    Sprite* agent = npc(kAgentPlaceholder, 1000, 640, kLayerSprites);
    set_value(*agent, kNpcDirection, 1);
    part(kKibukaLeg1, 1200, 600);
    Sprite* marker = spawn(kEffectsList, 900, 620, kLayerCollisions);
    // The marker is the strike's target on the ground. The puff takes over its place and layer, so
    // its position must be read before the marker is destroyed.
    set_value(*marker, kEffectsType, kMarkerEffect);
    Sprite* prompt = spawn(kTextList, 0, 0, kLayerHud);
    set_value(*prompt, kTextId, -10);
    run_selected([&] { run_kibuka_attacks(frames); });
    EXPECT_EQ(p.number(kAgentTargeting), 0.0);
    EXPECT_GT(p.number(kAgentAttacking), 0.0);
    EXPECT_EQ(value(*agent, kNpcMoving), 1.0);
    EXPECT_TRUE(is_destroyed(*marker));
    EXPECT_EQ(value(*prompt, kTextCloseCountdown), 10.0);
    const std::vector<Sprite*> puffs = live_instances(kEffectsList, [](const FrameObject& e) {
        return e.blend_color.r == 255 && e.blend_color.g == 0 && e.blend_color.b == 0;
    });
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->get_x(), 900);
    EXPECT_EQ(puffs[0]->get_y(), 620);
    EXPECT_EQ(layer_index_of(*puffs[0]), kLayerCollisions);
    EXPECT_TRUE(puffs[0]->is_animation("Smoke 2"));
    // 1.6 times as large as a plain puff.
    Sprite* plain = spawn(kEffectsList, 0, 0);
    plain->set_animation("Smoke 2");
    // The scale is measured against a fresh sprite of the same animation, so the check does not
    // depend on the size of the image.
    EXPECT_FLOAT_EQ(puffs[0]->get_scaled_width(), plain->get_scaled_width() * 1.6f);
    EXPECT_FLOAT_EQ(puffs[0]->get_scaled_height(), plain->get_scaled_height() * 1.6f);
    plain->destroy();
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{62, 1, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 900)}) << "from the mark";

    // Out of reach of every part, or with the phase timer at 400, no dash
    // starts.
    for (const double part_x : {1213.0, 1212.0}) {
        KibukaPhases f;
        // Each case has a single reason to stay put: 1213 is out of reach while the timer allows a
        // dash, and 1212 comes with the timer at 400. The strike then carries on, so its count
        // must rise above 200.
        f.controller_in(kKibukaPhaseShooting, part_x == 1213 ? 10 : 400);
        progress(f.frames).insert(kAgentWeapon, 100);
        progress(f.frames).insert(kAgentTargeting, 200);
        set_value(*f.npc(kAgentPlaceholder, 1000, 640, kLayerSprites), kNpcDirection, 1);
        f.part(kKibukaLeg1, part_x, 600);
        f.run_selected([&] { run_kibuka_attacks(f.frames); });
        EXPECT_EQ(progress(f.frames).number(kAgentAttacking), 0.0) << part_x;
        EXPECT_GT(progress(f.frames).number(kAgentTargeting), 200.0) << part_x;
    }
}

// The head counts as near up to 150 pixels either side of the marker, the limit included. Each run
// is one tick, so the count before it decides whether the impact falls into it.
TEST_F(KibukaPhasesTest, TheKnockDownComesOnlyOnTheImpactTickWithTheHeadNearTheMarker) {
    struct Case {
        double targeting;  // before the tick
        double head_off;   // of the head's point 26 pixels in front, from the marker
        bool knocked;
        double after;
    };
    // The count gains 1 and a further 50/60 in a tick, about 1.83. From 349.5 it passes 350 and
    // the impact is due; from 200 it reaches 201.83 and nothing happens, even with the head
    // exactly on the marker.
    const double near_rate = 1 + 50.0 / 60;
    // After a knock-down the count is 50/60: it was set to 0 with just the second share of the
    // rate added. An impact that misses sends it to 655 instead, and the phase and move do not
    // change.
    const Case cases[] = {
        {349.5, 150, true, 50.0 / 60}, {349.5, -150, true, 50.0 / 60}, {349.5, 151, false, 655},
        {200, 0, false, 200 + near_rate},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.targeting << " " << k.head_off);
        KibukaPhases f;
        Sprite* c = f.controller_in(kKibukaPhaseShooting, 10);
        Store p = progress(f.frames);
        p.insert(kAgentTargeting, k.targeting);
        p.insert(kAgentAttacking, 0);
        p.insert(kShooting1, 1);
        f.npc(kAgentPlaceholder, 400, 640, kLayerSprites);
        Sprite* marker = f.spawn(kEffectsList, 900, 620, kLayerCollisions);
        set_value(*marker, kEffectsType, kMarkerEffect);
        // Facing -1: the head's point in front lies 26 pixels to its left.
        f.part(kKibukaHead, 900 + k.head_off + 26, 508);
        f.run_selected([&] { run_kibuka_attacks(f.frames); });
        EXPECT_EQ(phase(*c), k.knocked ? kKibukaPhaseHole : kKibukaPhaseShooting);
        EXPECT_EQ(move(*c), k.knocked ? kKibukaKnockDown : 0.0);
        EXPECT_NEAR(p.number(kAgentTargeting), k.after, 1e-9);
        // The knock-down also stops a running arm cycle by setting kShooting1 to -1, just as a
        // stun does.
        if (k.knocked) { EXPECT_EQ(p.number(kShooting1), -1.0); }
    }
}

// ---------------------------------------------------------------------------
// Phases 5 and 6.

TEST_F(KibukaPhasesTest, TheVolleyKindFollowsTheHitBodysHealthAgainstHalfItsStart) {
    struct Case {
        double health;
        std::size_t explosives, skulls;
    };
    for (const Case& k : {Case{426, 1, 0}, Case{425, 0, 2}, Case{10, 0, 2}}) {
        SCOPED_TRACE(k.health);
        KibukaPhases f;
        enemy_test::Ears ears(f.frames);
        Sprite* c = f.controller_in(kKibukaPhaseLastStand, 445);
        progress(f.frames).insert(kKibukaHp2, 850);
        f.hit_body(1000, 500, k.health);
        Sprite* arm5 = f.part(kKibukaArm5, 900, 400);
        Sprite* arm6 = f.part(kKibukaArm6, 950, 400);
        // From a seed at the top of the stretch the first skull bomb adds
        // for the next, 96 + r(256).
        random_seed = level_frame::seed_for({{256, 255}});
        f.run_selected([&] { kibuka::run_kibuka_arm_cycle(f.frames); });
        // The firing itself moves the timer from 445 to 450. The routine is run again at the end
        // without a tick between, and must not fire a second volley.
        EXPECT_EQ(phase_timer(*c), 450.0);
        EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{55, 1.5, -4}}));
        const double firing_x = k.explosives > 0 ? 950 : 900;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(f.frames, firing_x)})
            << "from the arm that fires: 6 above half health, 5 at or below";
        EXPECT_EQ(f.npcs_of(kThrownExplosive).size(), k.explosives);
        // The volley's pose: arm 6 turned -90; above half health it rests at
        // -70 at its own reach and arm 5 rests at 45 unturned, else arm 6 draws
        // in 60 and arm 5 turns -23 at rest -120.
        const bool healthy = k.explosives > 0;
        EXPECT_EQ(value(*arm5, kKibukaTurn), healthy ? 0.0 : -23.0);
        EXPECT_EQ(value(*arm5, kKibukaRestAngle), healthy ? 45.0 : -120.0);
        EXPECT_EQ(value(*arm6, kKibukaTurn), -90.0);
        EXPECT_EQ(value(*arm6, kKibukaReach), healthy ? 0.0 : -60.0);
        if (healthy) { EXPECT_EQ(value(*arm6, kKibukaRestAngle), -70.0); }
        const std::vector<Sprite*> skulls = f.npcs_of(kSkullBomb);
        ASSERT_EQ(skulls.size(), k.skulls);
        if (k.skulls > 0) {
            // Facing -1: 96 pixels ahead of the arm is to its left, at W + 116.
            EXPECT_EQ(string(*skulls[0], kNpcStrData), "0,8,900,180,500,804,624,1,12");
            EXPECT_EQ(value(*skulls[0], kNpcVariable), 99.0);
            EXPECT_EQ(skulls[0]->get_x(), arm5->get_image_point_x(1));
            EXPECT_EQ(skulls[0]->get_y(), arm5->get_image_point_y(1));
            EXPECT_EQ(layer_index_of(*skulls[0]), kLayerFront);
            // The second 64 + 96 + 351 ahead.
            EXPECT_EQ(string(*skulls[1], kNpcStrData), "0,8,900,180,500,389,624,1,12");
        }
        f.run_selected([&] { kibuka::run_kibuka_arm_cycle(f.frames); });
        EXPECT_EQ(f.npcs_of(kThrownExplosive).size() + f.npcs_of(kSkullBomb).size(), k.explosives + k.skulls)
            << "once per cycle";
    }
}

// A body without health at 324 has to wait one more unit, so a fight cannot end before the last
// stand's opening is over. Health below 0 counts as defeated like 0, and a single point keeps the
// fight going.
TEST_F(KibukaPhasesTest, TheDefeatCheckWaitsForTimer325) {
    struct Case {
        double z, health;
        bool defeated;
    };
    for (const Case& k : {Case{324, 0, false}, Case{325, 0, true}, Case{500, -3, true}, Case{500, 1, false}}) {
        SCOPED_TRACE(k.z);
        KibukaPhases f;
        Sprite* c = f.controller_in(kKibukaPhaseLastStand, k.z);
        f.hit_body(1000, 500, k.health);
        const MusicTable music = f.music_on();
        f.run_selected([&] { run_kibuka_last_stand(f.frames); });
        EXPECT_EQ(phase(*c), k.defeated ? kKibukaPhaseDefeat : kKibukaPhaseLastStand);
        // The defeat phase does its clearing at timer 0, so the timer has to restart together with
        // the change of phase.
        if (k.defeated) { EXPECT_EQ(phase_timer(*c), 0.0); }
        // The defeat silences the music, ramping at 2.
        EXPECT_EQ(music.number(kMusicRequest), k.defeated ? -1.0 : 0.0);
        EXPECT_EQ(music.number(kMusicRequestRatio), k.defeated ? 1.0 : 0.0);
        EXPECT_EQ(music.number(kMusicFadeInSpeed), k.defeated ? 2.0 : 0.0);
    }
}

TEST_F(KibukaPhasesTest, TheCollapsesExplosionsPlaySound27HighOnTheLoopChannelOnlyWithEffectsOn) {
    level_frame::TestSoundBank bank;
    bank.add_sound(27);
    for (double fx : {0.0, 1.0}) {
        SCOPED_TRACE(fx);
        KibukaPhases f;
        // The channels are shared by all tests and cases, so they are emptied first; otherwise
        // sound 27 could still be found on a channel from the run before.
        level_frame::TestSoundBank::reset_channels();
        working(f.frames).set(kBaseFxVolume, fx);
        settings(f.frames).insert(kSetting3, 4);
        Sprite* c = f.controller_in(kKibukaPhaseLastStand, 60);
        set_value(*c, kBossControllerBursts, 5);
        f.part(kKibukaHead, 1000, 508);
        f.run_selected([&] { run_kibuka_last_stand(f.frames); });
        // The count of 5 comes back as 1 in both cases, so the rhythm of the explosions does not
        // depend on whether they can be heard.
        EXPECT_EQ(value(*c, kBossControllerBursts), 1.0);
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), fx > 0 ? kLoopChannel : -1);
        if (fx > 0) {
            EXPECT_EQ(AudioManager::channels[kLoopChannel].frequency, 1.4);
            EXPECT_EQ(AudioManager::channels[kLoopChannel].volume_db, effect_volume_db(f.frames, -10));
        }
    }
}

TEST_F(KibukaPhasesTest, TheDefeatClearsTheKeysAtOnceAndItsHandOverSwitchesTheFightOff) {
    Sprite* c = controller_in(kKibukaPhaseDefeat, 0);
    Store p = progress(frames);
    // All ten keys are set to 1 first, so that their absence after a single run at timer 0 proves
    // they were removed.
    for (StoreKey key : {kKibukaHp, kKibukaHurt, kKibukaHp2, kShooting1, kShooting2, kAgentMode, kAgentWeapon,
                         kAgentAttacking, kAgentTargeting, kAgentEffect}) {
        p.insert(key, 1);
    }
    Sprite* royal = spawn(kRoyalList, 800, 640);
    royal->set_animation("Action Idle");
    npc(kRoyalAgent, 800, 640, kLayerCollisions);
    part(kKibukaHead, 1000, 508);
    run_selected([&] { run_kibuka_defeat(frames); });
    for (StoreKey key : {kKibukaHp, kKibukaHurt, kKibukaHp2, kShooting1, kShooting2, kAgentMode, kAgentWeapon,
                         kAgentAttacking, kAgentTargeting, kAgentEffect}) {
        EXPECT_FALSE(p.has(key)) << key.text;
    }
    EXPECT_TRUE(npcs_of(kRoyalAgent).empty());
    EXPECT_TRUE(royal->is_animation("Default"));
    // The target is 280 in front of the head; facing -1 from x 1000 that is 720.
    EXPECT_EQ(value(*player, kMotherMove3), 1000 + 280 * -1.0);

    // At 499 the fight must still be on and at 500 it ends, which fixes the hand-over to its exact
    // timer.
    set_value(*c, kBossControllerPhaseTimer, 499);
    run_selected([&] { run_kibuka_defeat(frames); });
    EXPECT_TRUE(flag(frames, LevelFlag::kKibukaBossFight));
    set_value(*c, kBossControllerPhaseTimer, 500);
    // The room scenes flag is cleared by hand so that the hand-over has to be what switches it on
    // again.
    set_flag(frames, LevelFlag::kRoomScenes, false);
    run_selected([&] { run_kibuka_defeat(frames); });
    EXPECT_FALSE(flag(frames, LevelFlag::kKibukaBossFight));
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(value(*view, kReferenceRoomScene), 2.0);
    EXPECT_TRUE(is_destroyed(*c));
    const std::vector<Sprite*> actors = live_instances(kDemoList, [](const FrameObject&) { return true; });
    ASSERT_EQ(actors.size(), 1u);
    // The scene's actor is tied to the royal by its fixed value, so the scene moves the existing
    // sprite, starting from where it stands.
    EXPECT_EQ(value(*actors[0], kDemoUid), royal->get_fixed_value());
    EXPECT_EQ(string(*actors[0], kDemoStrAnimation), "Run");
    EXPECT_EQ(layer_index_of(*actors[0]), kLayerSprites);
    EXPECT_EQ(actors[0]->exact_x, 800) << "where the royal stands";
    EXPECT_EQ(actors[0]->exact_y, 640);
    // With the middle at 1024 this is 928. It is cast to float to match how the value was stored.
    EXPECT_EQ(value(*player, kMotherMove3), static_cast<float>(kMid - 96));
}

}  // namespace
