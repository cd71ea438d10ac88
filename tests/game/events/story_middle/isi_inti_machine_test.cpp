/*
 * Drives the machine routine of the "isi" story one tick at a time and checks what it leaves in
 * sprites, story values, made instances and sounds. Each test places just the parts it needs,
 * seeds their values, calls run() and reads the results. The parts are linked through shared
 * state: a pressed tile arms the drum, a charged drum blasts and later discharges, the discharge
 * can set the shock value, and the shock shields the hit body. The hub passes its position and
 * angle to the other parts as text in a global scratch value. The drum and the tiles are covered
 * by tables of cases, the rest by single scenarios.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "assets/image.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/enemies/enemy_test_support.h"
#include "game/events/level/routines.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace isi_inti_machine_test {

using story_middle_fixture::animation;

// A leg's picture: 40 x 20 with its hot spot at (20, 10) and its point 0,
// where the foot stands, at (35, 18).
constexpr int kLegImage = 9301;

// Holds the animations the machine's parts, tiles and effects need. The leg has a picture of its
// own because the feet are placed from an action point, which needs known coordinates.
class IntiMachineTest : public story_middle_fixture::StoryFixture {
protected:
    IntiMachineTest()
        : StoryFixture("isi", run_story_isi,
                       {{kPartList,
                         {animation("Inti", 14), animation("Inti Drum", 11), animation("Inti Drum 2", 11),
                          Animation{"Inti Leg", {enemy_test::frames_of(kLegImage, 1)}}}},
                        {kTileList, {animation("Default", 2), animation("5", 2)}},
                        {kEffectsList, {animation("Default", 120)}}}) {
        // The picture has to be registered before its record can be fetched and given an action
        // point on the next line.
        enemy_test::register_image(kLegImage, 40, 20, 20, 10);
        get_image_record(kLegImage)->action_points[0] = ImagePoint{35, 18};
        for (LevelFlag f : {LevelFlag::kStoryDispatch, LevelFlag::kGameplay, LevelFlag::kSharedRoutines,
                            LevelFlag::kSpawners}) {
            set_flag(frames, f, true);
        }
        in_room("29+");
        init_parameter_keys(frames);
        // The player starts in the bolt state because a drum drops an unblasted charge in the free
        // state; a test that seeds a charge of 5 would otherwise lose it on its first tick.
        set_value(player_controller(frames), kMotherMove1, kStateBolt);
    }
    // The kind value, not the animation, is what tells the machine's parts apart, so most tests
    // leave the picture alone and set just this.
    Sprite& part(double id, int x = 0, int y = 0) {
        Sprite& p = place(kPartList, x, y);
        set_value(p, kPartKind, id);
        return p;
    }
    // The fixed place at 1280, 384 is relied on by the expected pans, flashes and sparks below.
    // Pass 0 for an unarmed drum, which also keeps the armed drums' spark out of the effects a
    // test counts.
    Sprite& drum(double armed = 1) {
        Sprite& d = part(kIntiDrum, 1280, 384);
        d.set_animation("Inti Drum");
        d.force_frame(1);
        set_value(d, kIntiDrumArmed, armed);
        return d;
    }
    // Leaves the player's interaction text as a hit on the drum would; the next tick takes it and
    // empties it.
    void beat() { set_string(player_sprite(frames), kRobinStrInteract, "2,roadblock"); }
    // One tick of the machine, then the instances it made join their lists.
    void run() {
        // The routine runs before the clock moves, so a frame_time or loop_count set by a test is
        // the very value the next tick sees.
        run_isi_inti_body(frames);
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
    }
    // Moves pending instances into their lists, so that made() afterwards reports just what later
    // ticks create. A test that checks that nothing new appears must call this first, or the
    // earlier instances still count.
    void commit() { frames.commit_new_instances(); }
};

// ---------------------------------------------------------------------------
// The drum core, one tick per case.

struct DrumCase {
    // The name is printed when a case fails. The next fields up to move1 are the state before the
    // tick, and the ones ending in after are the state expected when it is over.
    const char* name;
    double armed;
    double charge;
    double beat_state;
    double blasted;
    // When set, a beat is waiting in the player's interaction text as the tick begins.
    bool beaten;
    double move1;
    double charge_after;
    double beat_after;
    double blasted_after;
    double armed_after;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DrumCase; without it a failure would show the raw bytes of the struct.
void PrintTo(const DrumCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class DrumTickTest : public IntiMachineTest, public ::testing::WithParamInterface<DrumCase> {};

TEST_P(DrumTickTest, ChargesBlastsAndDischargesByTheTable) {
    const DrumCase& c = GetParam();
    level_frame::TestSoundBank sounds;
    // Sound 36 is the beat's. It has to be made known to the bank before the tick that may play
    // it.
    sounds.hear(frames, {36});
    set_global(frames, kGlobalPanDivisor, 1);
    Sprite& d = drum(c.armed);
    set_value(d, kIntiDrumCharge, c.charge);
    set_value(d, kIntiDrumBeat, c.beat_state);
    set_value(d, kIntiDrumBlasted, c.blasted);
    set_value(player_controller(frames), kMotherMove1, c.move1);
    if (c.beaten) beat();
    run();
    EXPECT_DOUBLE_EQ(value(d, kIntiDrumCharge), c.charge_after);
    EXPECT_EQ(value(d, kIntiDrumBeat), c.beat_after);
    EXPECT_EQ(value(d, kIntiDrumBlasted), c.blasted_after);
    EXPECT_EQ(value(d, kIntiDrumArmed), c.armed_after);
    // A beat that arrives after the blast leaves the drum idle, so being beaten is not enough to
    // expect the sound; the state after the tick decides.
    const bool played = c.beaten && c.beat_after == kDrumJustBeaten;
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (played ? level_frame::Sounds{{36, 1.1, -8}} : level_frame::Sounds{}))
        << "the beat heard only when it plays the drum";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (played ? std::vector<double>{0} : std::vector<double>{}))
        << "asked for at x 0";
    // Holds for a refused beat too: the text is emptied even when the drum does not react, so the
    // same beat cannot count on a later tick.
    if (c.beaten) { EXPECT_EQ(string(player_sprite(frames), kRobinStrInteract), "") << "the beat is taken"; }
}

// The timer adds 1 a tick once the charge reaches 5. The fifth beat takes 4 to 5 and the same
// tick's timer makes it 6. An idle drum at 5 goes straight to 100 and blasts, while a playing one
// climbs to 6. From 99.5 a playing drum reaches 100.5 with no blast, and an idle one already at
// 100 goes to 101 without one. From 129.5 the step passes 130, so charge, blasted and armed all
// return to 0.
INSTANTIATE_TEST_SUITE_P(
    Ticks, DrumTickTest,
    ::testing::Values(
        DrumCase{"an armed beat counts", 1, 0, kDrumIdle, 0, true, kStateBolt, 1, kDrumJustBeaten, 0, 1},
        DrumCase{"an unarmed beat only plays", 0, 0, kDrumIdle, 0, true, kStateBolt, 0, kDrumJustBeaten, 0, 0},
        DrumCase{"the fifth beat starts the timer", 1, 4, kDrumIdle, 0, true, kStateBolt, 6, kDrumJustBeaten, 0, 1},
        DrumCase{"no beat after the blast", 1, 110, kDrumIdle, 1, true, kStateBolt, 111, kDrumIdle, 1, 1},
        DrumCase{"the idle timer jumps to the blast", 1, 5, kDrumIdle, 0, false, kStateBolt, 100, kDrumIdle, 1, 1},
        DrumCase{"the playing timer rises", 1, 5, kDrumPlaying, 0, false, kStateBolt, 6, kDrumPlaying, 0, 1},
        DrumCase{"passing the blast while playing skips it", 1, 99.5, kDrumPlaying, 0, false, kStateBolt, 100.5,
                 kDrumPlaying, 0, 1},
        DrumCase{"a charge set above the blast skips it", 1, 100, kDrumIdle, 0, false, kStateBolt, 101, kDrumIdle, 0,
                 1},
        DrumCase{"the discharge resets", 1, 129.5, kDrumPlaying, 1, false, kStateBolt, 0, kDrumPlaying, 0, 0},
        DrumCase{"leaving the drum drops the charge", 1, 3, kDrumIdle, 0, false, kStateFree, 0, kDrumIdle, 0, 1},
        DrumCase{"leaving the drum keeps a blasted charge", 1, 110, kDrumIdle, 1, false, kStateFree, 111, kDrumIdle, 1,
                 1},
        DrumCase{"a just-beaten drum plays on", 1, 0, kDrumJustBeaten, 0, false, kStateBolt, 0, kDrumPlaying, 0, 1}));

// Runs the tick on which an idle drum at charge 5 jumps to 100, with the story value that marks
// the last visit, and then three more ticks to show that the blast does not repeat.
TEST_F(IntiMachineTest, TheBlastFiresOnceWithTheDistanceToTheController) {
    p.insert(kIsi, 30);
    Sprite& d = drum();
    set_value(d, kIntiDrumCharge, 5);
    // The controller stands 30 right of and 40 below the drum, a 3-4-5 triangle, so the distance
    // stored in the puff's value 5 comes out as exactly 50.
    place(kBossControllerList, 1280 + 30, 384 + 40);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {34});
    set_global(frames, kGlobalPanDivisor, 1);
    run();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{34, 0.55, -6}}));
    // The pan is the drum's offset from the view's middle at 544, over 22: 736 / 22, about 33.45.
    // The divisor of 1 set above leaves it unscaled.
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(1280.0f - 544.0f) / 22.0f})) << "at the drum";
    std::vector<Sprite*> puffs = made(kRandomsList);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(value(*puffs[0], kRandomsValue5), 50);
    EXPECT_EQ(value(*puffs[0], kRandomsType), kEmitterType);
    EXPECT_EQ(value(*puffs[0], kRandomsValue2), kPuffTrailEmitter);
    EXPECT_EQ(puffs[0]->get_x(), 1280);
    EXPECT_EQ(puffs[0]->get_y(), 384);
    EXPECT_EQ(layer_index_of(*puffs[0]), kLayerFront);
    EXPECT_EQ(value(*puffs[0], kRandomsValue3), -90);
    EXPECT_EQ(value(*puffs[0], kRandomsValue4), 333);
    EXPECT_EQ(value(*puffs[0], kRandomsValue6), 1.5);
    EXPECT_EQ(value(*puffs[0], kRandomsDamageType), 1);
    // The blast's flash grows from the drum.
    std::vector<Sprite*> flashes;
    // The armed drum throws a spark into the same list on this tick, so the flash is picked out by
    // its growth value of 2400 and not by its place in the list.
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsResize) == 2400) flashes.push_back(e);
    }
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->get_x(), 1280);
    EXPECT_EQ(flashes[0]->get_y(), 384);
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerCollisions);
    EXPECT_EQ(flashes[0]->get_frame(), 7);
    EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 200);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 1600);
    EXPECT_EQ(flashes[0]->blend_color.to_argb() & 0xFFFFFF, 0x0EC6FEu) << "light blue (14, 198, 254)";
    EXPECT_FLOAT_EQ(flashes[0]->get_scaled_width(), 0.5 * 122) << "half the size an effect is made";
    EXPECT_FLOAT_EQ(flashes[0]->get_scaled_height(), 0.5 * 122);
    EXPECT_EQ(w.number(kCutsceneNo), 2) << "the last visit's scene starts";
    EXPECT_TRUE(w.has(kNoPower));
    commit();
    // The charge goes on from 100 by 1 a tick and ends at 103. The blasted mark stays set
    // meanwhile, and no second puff is made.
    for (int i = 0; i < 3; ++i) run();
    EXPECT_TRUE(made(kRandomsList).empty());
    EXPECT_DOUBLE_EQ(value(d, kIntiDrumCharge), 103);
}

// Discharges the same drum twice, first with the middle value at 0 and then at 1. Both end the
// charge, but the shock, the shake and the sounds belong to the second.
TEST_F(IntiMachineTest, TheDischargeShocksTheMachineOnlyInTheMiddle) {
    w.insert(kIntiShock, 0);
    w.insert(kIntiInMiddle, 0);
    Sprite& d = drum();
    set_value(d, kIntiDrumCharge, 130);
    // Seeded with a value other than 0 to show that a discharge clears it even when the machine is
    // not in the middle.
    set_value(d, kIntiValue17, 4);
    run();
    EXPECT_EQ(w.number(kIntiShock), 0);
    EXPECT_EQ(value(d, kIntiValue17), 0);
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);

    w.set(kIntiInMiddle, 1);
    // The first discharge disarmed the drum and it is not armed again here: a charge past its end
    // discharges whether or not the drum is armed.
    set_value(d, kIntiDrumCharge, 130);
    // The bank is set up after the first tick, so the two sounds checked below come from the
    // discharge in the middle alone.
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {54, 65});
    set_global(frames, kGlobalPanDivisor, 1);
    run();
    EXPECT_EQ(w.number(kIntiShock), 1);
    const double at_drum = (1280.0f - 544.0f) / 22.0f;
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_drum, at_drum}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{54, 0.8, -10}, {65, 0.7, -10}}));
}

// On the last visit the discharge also fires two puffs from the
// controller, one each way, and shakes harder.
TEST_F(IntiMachineTest, TheLastVisitsDischargeBlowsTwoPuffsFromTheController) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {54, 65});
    set_global(frames, kGlobalPanDivisor, 1);
    // The flash over the view takes its size from these two globals, which is where the 1280 by
    // 720 expected below comes from.
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    p.insert(kIsi, 30);
    w.insert(kIntiShock, 0);
    w.insert(kIntiInMiddle, 0);
    // An unarmed drum with a charge of 4 or more throws no sparks of its own, so the effects list
    // can be expected to hold the one flash.
    Sprite& d = drum(0);
    set_value(d, kIntiDrumCharge, 130);
    set_value(d, kIntiDrumBlasted, 1);
    place(kBossControllerList, 600, 200);
    run();
    EXPECT_EQ(value(d, kIntiDrumCharge), 0);
    EXPECT_EQ(value(d, kIntiDrumBlasted), 0);
    // The puffs, flash, shake and sounds of the last visit do not depend on the middle value; the
    // shock still does, and stays 0.
    EXPECT_EQ(w.number(kIntiShock), 0) << "not in the middle";

    const std::vector<Sprite*> puffs = made(kRandomsList);
    ASSERT_EQ(puffs.size(), 2u);
    // Value 3 of a puff is its direction in degrees, and the two must be made in this order for
    // the index to match.
    const double directions[] = {0, -180};
    for (int i = 0; i < 2; ++i) {
        const Sprite& puff = *puffs[i];
        EXPECT_EQ(puff.get_x(), 600);
        EXPECT_EQ(puff.get_y(), 200);
        EXPECT_EQ(layer_index_of(puff), kLayerFront);
        EXPECT_EQ(value(puff, kRandomsType), kEmitterType);
        EXPECT_EQ(value(puff, kRandomsValue2), kPuffTrailEmitter);
        EXPECT_EQ(value(puff, kRandomsValue3), directions[i]);
        EXPECT_EQ(value(puff, kRandomsValue4), 600);
        EXPECT_EQ(value(puff, kRandomsValue5), 224);
        EXPECT_EQ(value(puff, kRandomsValue6), 1.5);
        EXPECT_EQ(value(puff, kRandomsDamageType), 1);
    }
    EXPECT_EQ(value(camera(frames), kScrollShake), 30);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 25);

    // One flash over the whole view.
    const std::vector<Sprite*> flashes = made(kEffectsList);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerHud);
    EXPECT_EQ(flashes[0]->get_frame(), 23);
    EXPECT_EQ(value(*flashes[0], kEffectsType), kEffectViewOverlay);
    EXPECT_EQ(flashes[0]->get_width(), 1280);
    EXPECT_EQ(flashes[0]->get_height(), 720);
    EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 40);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 200);

    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{54, 0.8, -6}, {65, 0.7, -2}}));
    const double at_drum = (1280.0f - 544.0f) / 22.0f;
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_drum, at_drum}));
}

// Two armed drums and one unarmed one share a single timer: the first tick gives one spark, not
// two, a tick at 0.1 gives none, and one at 0.15 gives the next. The test runs three ticks, so the
// per-drum timer for low charges, which needs 10, stays out of the counts.
TEST_F(IntiMachineTest, ArmedDrumsShareOneSparkPerFiringOfTheTimer) {
    const Sprite& d = drum();
    drum();
    drum(0);
    run();
    EXPECT_EQ(made(kEffectsList).size(), 1u);
    commit();
    frames.frame_time = 0.1;
    run();
    EXPECT_TRUE(made(kEffectsList).empty());
    // The spark from a seed at the tops of its draws: r(2h) down and r(2w)
    // across from the drum's top left corner, frame 68 + r(3), turned r(4)
    // quarters.
    const int h = d.get_image_height();
    const int w = d.get_image_width();
    // Each pair is the bound of a draw and the result wanted. The pairs must follow the order in
    // which the routine draws, here down, across, frame, turn; a reordered draw would need a
    // reordered list.
    random_seed = level_frame::seed_for({{2 * h, 2 * h - 1}, {2 * w, 2 * w - 1}, {3, 2}, {4, 3}});
    frames.frame_time = 0.15;
    run();
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    const Sprite& spark = *made(kEffectsList)[0];
    EXPECT_EQ(layer_index_of(spark), kLayerFront);
    // The draw covers twice the picture's width and starts one width left of the drum's x, so its
    // highest result, 2w - 1, lands at 1280 - w + 2w - 1 = 1280 + w - 1. The y works the same way
    // with h.
    EXPECT_EQ(spark.exact_x, 1280 + w - 1);
    EXPECT_EQ(spark.exact_y, 384 + h - 1);
    // The top draw of r(3) is 2, so the frame is 68 + 2 = 70, and the top draw of r(4) is 3, so
    // the turn is 3 x 90 = 270.
    EXPECT_EQ(spark.get_frame(), 70);
    EXPECT_EQ(spark.get_angle(), 270);
    EXPECT_EQ(value(spark, kEffectsOpacity), 200);
    EXPECT_EQ(value(spark, kEffectsSubOpacity), 1600);
}

// While its charge is under 4, a drum's spark timer fires every 10
// sixtieths: a spark on the collisions layer, from a seed at the tops of its
// draws turned r(4) quarters, frame 68 + r(3), r(2h) down and r(2w) across
// from the drum's top left corner.
TEST_F(IntiMachineTest, AChargingDrumSparksAtTheTopsOfItsDraws) {
    Sprite& d = drum(0);
    set_value(d, kIntiDrumCharge, 2);
    // One short of the 10 that fires: this tick adds 1, makes the spark and puts the timer back to
    // 0.
    set_value(d, kIntiDrumSparkTimer, 9);
    const int h = d.get_image_height();
    const int w = d.get_image_width();
    // The draws come in another order than for the armed spark: turn, frame, down, across. The two
    // seeds are therefore not interchangeable, though both end in the same place, frame and angle.
    random_seed = level_frame::seed_for({{4, 3}, {3, 2}, {2 * h, 2 * h - 1}, {2 * w, 2 * w - 1}});
    run();
    EXPECT_EQ(value(d, kIntiDrumSparkTimer), 0);
    const std::vector<Sprite*> sparks = made(kEffectsList);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(layer_index_of(*sparks[0]), kLayerCollisions);
    EXPECT_EQ(sparks[0]->exact_x, 1280 + w - 1);
    EXPECT_EQ(sparks[0]->exact_y, 384 + h - 1);
    EXPECT_EQ(sparks[0]->get_frame(), 70);
    EXPECT_EQ(sparks[0]->get_angle(), 270);
    EXPECT_EQ(value(*sparks[0], kEffectsOpacity), 200);
    EXPECT_EQ(value(*sparks[0], kEffectsSubOpacity), 1600);
}

// Frame 11 is the last of the animation, and reaching it while playing ends the play: the drum
// returns to frame 1 and to idle, with sound 41. Idle matters for the charge, since the jump to
// the blast happens only in that state.
TEST_F(IntiMachineTest, APlayedDrumComesBackToRestAtItsLastFrame) {
    Sprite& d = drum();
    set_value(d, kIntiDrumBeat, kDrumPlaying);
    d.set_animation("Inti Drum 2");
    d.force_frame(11);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {41});
    set_global(frames, kGlobalPanDivisor, 1);
    run();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{41, 1.4, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_EQ(d.get_frame(), 1);
    EXPECT_EQ(value(d, kIntiDrumBeat), kDrumIdle);
    EXPECT_TRUE(d.is_animation("Inti Drum 2")) << "armed";
}

// ---------------------------------------------------------------------------
// The body.

TEST_F(IntiMachineTest, ValuesEaseTowardTheirTargetsAndNotAtAll) {
    // One part moves toward its targets while the other already stands on them. The second guards
    // against drift: easing over no distance must give back the same value, negative angles and
    // those with fractions included.
    Sprite& moving = part(kIntiTop);
    set_value(moving, kPartAngle, 0);
    set_value(moving, kIntiAngleTarget, 90);
    set_value(moving, kPartRingRadius, 0);
    set_value(moving, kIntiRadiusTarget, 100);
    set_value(moving, kPartRingAngle, 10);
    set_value(moving, kIntiRingAngleTarget, -10);
    Sprite& resting = part(kIntiTop);
    for (double a : {33.3, 123.4, -45.0, 271.7}) {
        set_value(resting, kPartAngle, a);
        set_value(resting, kIntiAngleTarget, a);
        set_value(resting, kPartRingAngle, a);
        set_value(resting, kIntiRingAngleTarget, a);
        set_value(resting, kPartRingRadius, a);
        set_value(resting, kIntiRadiusTarget, a);
        run();
        // Angles are turned in single precision.
        EXPECT_EQ(value(resting, kPartAngle), static_cast<float>(a));
        EXPECT_EQ(value(resting, kPartRingAngle), static_cast<float>(a));
        EXPECT_EQ(value(resting, kPartRingRadius), a);
    }
    // The moving part was eased along with the other in the four ticks above, so its starting
    // values are set again before the tick that measures one step; its targets are unchanged.
    set_value(moving, kPartAngle, 0);
    set_value(moving, kPartRingAngle, 10);
    set_value(moving, kPartRingRadius, 0);
    run();
    // From 0 to 90 a fifth is 18; from 10 to -10 it is 4 of the 20 degrees, leaving 6; from 0 to
    // 100 it is 20.
    EXPECT_NEAR(value(moving, kPartAngle), 18, 1e-3) << "a fifth of the way in a tick of 1/60 s";
    EXPECT_NEAR(value(moving, kPartRingAngle), 6, 1e-3) << "the shorter way";
    EXPECT_NEAR(value(moving, kPartRingRadius), 20, 1e-9);
}

// The hub's text carries a fractional angle: the hit part reads it as a
// number, the top's parts as an integer; without a part 1 they read the
// hub's text too.
TEST_F(IntiMachineTest, TheAssemblyReadsTheHubsTextAsIntegersOrNumbers) {
    Sprite& hub = part(kIntiHub, 0, 0);
    // The fractions are chosen to show up: the hub's text keeps them, while the parts placed from
    // it use the whole numbers 100 and 200.
    hub.set_position(100.6, 200.4);
    set_value(hub, kPartAngle, 12.5);
    set_value(hub, kIntiAngleTarget, 12.5);
    Sprite& hit = part(kIntiHitPart);
    Sprite& top_left = part(kIntiTopLeft);
    Sprite& arm = part(kIntiLeftArm);
    run();
    EXPECT_EQ(global_value(frames, kGlobalValueScratch24).text(), "100.6,200.4,12.5");
    // The hit part sits 2 from the hub at the hub's angle plus 90, so 12.5 gives 102.5 degrees.
    EXPECT_EQ(hit.exact_x, round_half_up(100 + 2 * cos_degrees(102.5)));
    EXPECT_EQ(hit.exact_y, round_half_up(200 + 2 * sin_degrees(102.5)));
    EXPECT_FLOAT_EQ(hit.angle, 12.5f);
    EXPECT_FLOAT_EQ(top_left.angle, 12.0f);
    // The part hangs 160 out at the angle plus 180. Cut to 12 the angle gives 192 degrees and an x
    // of -57; with 12.5 it would round to -56, so the position shows which reading was used as
    // well as the angle does.
    EXPECT_EQ(top_left.exact_x, round_half_up(100 + 160 * cos_degrees(192)));
    EXPECT_TRUE(arm.is_visible());

    // With part 1 the top's parts hang from it, at the hub's whole x and y 128.
    Sprite& top = part(kIntiTop);
    run();
    EXPECT_EQ(top.exact_x, 100);
    EXPECT_EQ(top.exact_y, 128);
    EXPECT_EQ(top_left.exact_x, 100 - 160);
    EXPECT_EQ(top_left.exact_y, 128);
}

// Parts 6 and 7 hang at y 128 under parts 4 and 5; one that is not yet at
// its post's whole x swings its target (and its angle) 600 degrees a second
// away from the post.
TEST_F(IntiMachineTest, SwingPartsHangUnderTheirPostsAndSwingUntilThere) {
    // The post's x has a fraction on purpose: a swing part at 300 counts as having arrived at
    // 300.4, since whole numbers are compared.
    part(kIntiLeftPost, 0, 0).set_position(300.4, 50);
    part(kIntiRightPost, 200, 50);
    // Angle and target start equal so that easing adds nothing, and what changes is the swing
    // alone.
    auto swing = [&](double id, int x) -> Sprite& {
        Sprite& s = part(id, x, 500);
        set_value(s, kPartAngle, 20);
        set_value(s, kIntiAngleTarget, 20);
        return s;
    };
    Sprite& left_of_post = swing(kIntiLeftSwing, 250);
    Sprite& at_post = swing(kIntiLeftSwing, 300);
    Sprite& right_of_post = swing(kIntiRightSwing, 260);
    run();
    struct Expected {
        const Sprite* part;
        int x;
        double target;
    };
    // At 600 degrees a second a tick turns 10 degrees. The part left of its post goes from 20 to
    // 10, the one right of its post from 20 to 30, and the one in place stays at 20. The side is
    // judged from the x before the part is moved under its post.
    for (const Expected& e : {Expected{&left_of_post, 300, 10}, Expected{&at_post, 300, 20},
                              Expected{&right_of_post, 200, 30}}) {
        EXPECT_EQ(e.part->get_x(), e.x);
        EXPECT_EQ(e.part->get_y(), 128);
        EXPECT_TRUE(e.part->is_visible());
        EXPECT_DOUBLE_EQ(value(*e.part, kIntiAngleTarget), e.target);
        EXPECT_DOUBLE_EQ(value(*e.part, kPartAngle), e.target);
    }
}

// Parts 14 and 15 stand on action point 0 of parts 16 and 17, and the drum's
// bodies hang under the drum by its image height.
TEST_F(IntiMachineTest, FeetStandOnTheLegsPointsAndBodiesHangUnderTheDrum) {
    Sprite& left_leg = part(kIntiLeftLeg, 500, 300);
    left_leg.set_animation("Inti Leg");
    Sprite& right_leg = part(kIntiRightLeg, 700, 320);
    right_leg.set_animation("Inti Leg");
    Sprite& left_foot = part(kIntiLeftFoot);
    Sprite& second_left_foot = part(kIntiLeftFoot);
    Sprite& right_foot = part(kIntiRightFoot);
    Sprite& d = drum(0);
    Sprite& first_body = place(kNpcList);
    set_value(first_body, kNpcType, kIntiDrumBody);
    Sprite& second_body = place(kNpcList);
    set_value(second_body, kNpcType, kIntiDrumBody);
    // An NPC of another type, there to show that the bodies are chosen by type and the rest are
    // left where they stand.
    Sprite& other = place(kNpcList, 5, 5);
    run();
    // The leg's point 0 lies 35 - 20 right of and 18 - 10 below its hot spot.
    for (const Sprite* foot : {&left_foot, &second_left_foot}) {
        EXPECT_EQ(foot->get_x(), 515);
        EXPECT_EQ(foot->get_y(), 308);
    }
    EXPECT_EQ(right_foot.get_x(), 715);
    EXPECT_EQ(right_foot.get_y(), 328);
    for (const Sprite* body : {&first_body, &second_body}) {
        EXPECT_EQ(body->get_x(), d.get_x());
        EXPECT_EQ(body->get_y(), d.get_y() + d.get_image_height());
    }
    EXPECT_EQ(other.get_x(), 5);
}

// The arm keeps its 7, 7 while the hit part still follows the hub to 300, 302, which is the hub's
// y plus its 2 at 90 degrees.
TEST_F(IntiMachineTest, StopIntiHoldsTheArmsButNotTheHitPart) {
    Sprite& hub = part(kIntiHub, 300, 300);
    Sprite& arm = part(kIntiLeftArm, 7, 7);
    Sprite& hit = part(kIntiHitPart, 7, 7);
    // Inserted with the value 0: the key's presence is what holds the arms, so setting it to 0
    // does not release them.
    w.insert(kStopInti, 0);
    run();
    EXPECT_EQ(arm.exact_x, 7);
    EXPECT_EQ(hit.exact_x, 300);
    EXPECT_EQ(hit.exact_y, 302);
    static_cast<void>(hub);
}

// No hub is placed, so nothing rewrites the text and the parts read what the test stored. The -1
// stops the angle from being copied but still counts in the position: -1 + 90 = 89 degrees.
TEST_F(IntiMachineTest, AnAngleOfMinusOneLeavesEachPartItsOwn) {
    global_value(frames, kGlobalValueScratch24).set_string("50,60,-1");
    Sprite& hit = part(kIntiHitPart);
    set_value(hit, kPartAngle, 7);
    set_value(hit, kIntiAngleTarget, 7);
    run();
    EXPECT_FLOAT_EQ(hit.angle, 7.0f);
    EXPECT_EQ(hit.exact_x, round_half_up(50 + 2 * cos_degrees(89)));
}

// With the hub turned to 90 degrees, the controllers' distance of 16 points along x, giving 416,
// 300. The second's offset of 5 is added to x without being turned, giving 421. A controller whose
// rider value is 1 is not attached and keeps its place.
TEST_F(IntiMachineTest, ControllersOnTheHubArePairedRoundTheHubs) {
    Sprite& hub = part(kIntiHub, 400, 300);
    set_value(hub, kPartAngle, 90);
    set_value(hub, kIntiAngleTarget, 90);
    Sprite& first = place(kBossControllerList);
    Sprite& second = place(kBossControllerList);
    set_value(second, kIntiControllerOffsetX, 5);
    Sprite& loose = place(kBossControllerList, 9, 9);
    set_value(loose, kIntiControllerRider, 1);
    run();
    EXPECT_EQ(first.exact_x, 416);
    EXPECT_EQ(first.exact_y, 300);
    EXPECT_EQ(second.exact_x, 421);
    EXPECT_FLOAT_EQ(second.angle, 90.0f);
    EXPECT_EQ(loose.exact_x, 9);
}

// The hit part stands at 300, 402 from the text, and each effect of the hit type takes its
// position and angle. Variable 3 lifts an effect above it: 10 gives y 392, and an effect without
// it stays at 402.
TEST_F(IntiMachineTest, HitEffectsFollowTheHitPart) {
    Sprite& hit = part(kIntiHitPart);
    set_value(hit, kPartRingRadius, 0);
    global_value(frames, kGlobalValueScratch24).set_string("300,400,0");
    Sprite& near = place(kEffectsList);
    set_value(near, kEffectsType, kIntiHitEffect);
    set_value(near, kEffectsVariable3, 10);
    Sprite& far = place(kEffectsList);
    set_value(far, kEffectsType, kIntiHitEffect);
    run();
    EXPECT_EQ(near.exact_x, 300);
    EXPECT_EQ(near.exact_y, 402 - 10);
    EXPECT_EQ(far.exact_y, 402);
    EXPECT_FLOAT_EQ(far.angle, hit.angle);
}

// ---------------------------------------------------------------------------
// The floor tiles.

struct TileCase {
    const char* name;
    // The damage type of the box laid over the tile.
    double damage;
    bool no_power;
    // The scene number stored before the tick. A press is refused at 3 but goes through at 0 and
    // 2.
    double cutscene;
    bool pressed;
};
void PrintTo(const TileCase& c, std::ostream* out) { *out << c.name; }

class TileTest : public IntiMachineTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileTest, OnlyAPowerHitPressesAnActiveTile) {
    const TileCase& c = GetParam();
    Sprite& tile = place(kTileList, 500, 500);
    tile.set_animation("5");
    tile.force_frame(1);
    // Shares the tile's position so that the two overlap; what varies between the cases is whether
    // this contact counts.
    Sprite& box = place(kRandomsList, 500, 500);
    set_value(box, kRandomsDamageType, c.damage);
    if (c.no_power) w.insert(kNoPower, 0);
    w.insert(kCutsceneNo, c.cutscene);
    // A running blink age, so that the end of the test can tell a press, which removes the key,
    // from a refusal, which leaves it.
    w.insert(kFlashTileAge, 3);
    // Unarmed, since arming it is one of the effects of a press. It also keeps sparks out of the
    // effects that are searched below.
    Sprite& d = drum(0);
    Sprite& prompt = place(kObject162List, 0, 128);
    set_value(prompt, kObject162Kind, kKindHelpPrompt);
    set_value(player_controller(frames), kMotherCharacter, 1);
    Sprite& glow = place(kEffectsList);
    set_value(glow, kEffectsType, kFloorTileGlowEffect);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {13, 34, 64});
    set_global(frames, kGlobalPanDivisor, 1);
    run();
    // The press, then the drum it arms, each heard at its own x: its offset
    // from the view's middle (544 here) over 22.
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (c.pressed ? level_frame::Sounds{{64, 1.8, -4}, {13, 1, 0}, {34, 1.45, -8}} : level_frame::Sounds{}));
    const double at_tile = (500.0f - 544.0f) / 22.0f;
    const double at_drum = (1280.0f - 544.0f) / 22.0f;
    // Two sounds come from the tile at (500 - 544) / 22 = -2 and the third from the drum at about
    // 33.45, so the order of the pans also shows that the tile is handled before the drum it arms.
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (c.pressed ? std::vector<double>{at_tile, at_tile, at_drum} : std::vector<double>{}));
    // The press's burst over the tile's middle, 10 under its top, and the
    // flash on the drum it arms, told apart by how far they grow.
    auto grown = [&](double resize) {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsResize) == resize) out.push_back(e);
        }
        return out;
    };
    const std::vector<Sprite*> bursts = grown(1000);
    const std::vector<Sprite*> flashes = grown(2300);
    ASSERT_EQ(bursts.size(), c.pressed ? 1u : 0u);
    ASSERT_EQ(flashes.size(), c.pressed ? 1u : 0u);
    if (c.pressed) {
        // Box edges 0 and 2 are the left and right sides, so half their sum is the middle; edge 1
        // is the top.
        EXPECT_EQ(bursts[0]->exact_x, static_cast<float>(tile.get_box_edge(2) + tile.get_box_edge(0)) * 0.5f);
        EXPECT_EQ(bursts[0]->exact_y, tile.get_box_edge(1) + 10);
        EXPECT_EQ(value(*bursts[0], kEffectsOpacity), 200);
        EXPECT_EQ(value(*bursts[0], kEffectsSubOpacity), 1600);
        EXPECT_FLOAT_EQ(bursts[0]->get_scaled_width(), 0.25 * 122) << "a quarter of the size an effect is made";
        EXPECT_FLOAT_EQ(bursts[0]->get_scaled_height(), 0.25 * 122);
        EXPECT_EQ(flashes[0]->exact_x, 1280);
        EXPECT_EQ(flashes[0]->exact_y, 384);
        EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 200);
        EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 1600);
        EXPECT_FLOAT_EQ(flashes[0]->get_scaled_width(), 0.5 * 122);
        EXPECT_FLOAT_EQ(flashes[0]->get_scaled_height(), 0.5 * 122);
        for (const Sprite* e : {bursts[0], flashes[0]}) {
            EXPECT_EQ(layer_index_of(*e), kLayerFront);
            EXPECT_EQ(e->get_frame(), 7);
            EXPECT_EQ(e->blend_color.to_argb() & 0xFFFFFF, 0x0EC6FEu) << "light blue (14, 198, 254)";
        }
    }
    EXPECT_EQ(tile.get_frame(), c.pressed ? 2 : 1);
    EXPECT_EQ(value(d, kIntiDrumArmed), c.pressed ? 1 : 0);
    // A press sends the help prompt from y 128 to 710 and destroys the glow; a refused hit must
    // leave both alone.
    EXPECT_EQ(prompt.exact_y, c.pressed ? 710 : 128);
    EXPECT_EQ(is_destroyed(glow), c.pressed);
    EXPECT_EQ(w.has(kFlashTileAge), !c.pressed);
}

// The first row is the plain press, and each refused row changes one condition of it. Cutscene 2
// is there because the drum's blast sets that number: by itself it does not block a tile, while
// the no-power key set along with it does.
INSTANTIATE_TEST_SUITE_P(Presses, TileTest,
                         ::testing::Values(TileCase{"damage type 3", 3, false, 0, true},
                                           TileCase{"another damage type", 2, false, 0, false},
                                           TileCase{"no power", 3, true, 0, false},
                                           TileCase{"cutscene 3", 3, false, 3, false},
                                           TileCase{"cutscene 2", 3, false, 2, true}));

// The request presses an active tile without any hit. It is kept while there is no such tile, so
// it may be made before the tile appears, and it is removed once it has pressed one and armed the
// drum. Its value is 0 here, so the key's presence is what counts.
TEST_F(IntiMachineTest, CheckIfOnWaitsForAnActiveTile) {
    Sprite& d = drum(0);
    w.insert(kCheckIfOn, 0);
    run();
    EXPECT_TRUE(w.has(kCheckIfOn));
    Sprite& tile = place(kTileList, 10, 10);
    tile.set_animation("5");
    tile.force_frame(1);
    run();
    EXPECT_FALSE(w.has(kCheckIfOn));
    EXPECT_EQ(tile.get_frame(), 2);
    EXPECT_EQ(value(d, kIntiDrumArmed), 1);
}

// The age goes up before the colour is chosen, so a stored 18 is judged as 19 and still shows the
// full colour. Ages 20 to 24 are grey, and 25 wraps to 0 in the same tick, with the colour
// restored.
TEST_F(IntiMachineTest, ActiveTilesBlinkGreyForTheLastFiveOfEveryTwentyFive) {
    Sprite& tile = place(kTileList, 10, 10);
    tile.set_animation("5");
    tile.force_frame(1);
    w.insert(kFlashTileAge, 18);
    run();
    EXPECT_EQ(tile.blend_color.r, 255) << "19";
    run();
    EXPECT_EQ(tile.blend_color.r, 102) << "20";
    for (int i = 0; i < 4; ++i) run();
    EXPECT_EQ(tile.blend_color.r, 102) << "24";
    run();
    EXPECT_EQ(tile.blend_color.r, 255) << "25 starts the next round";
    EXPECT_DOUBLE_EQ(w.number(kFlashTileAge), 0);
}

// ---------------------------------------------------------------------------
// The hit body.

TEST_F(IntiMachineTest, TheHitBodyIsShieldedByTheShockInTheMiddle) {
    // The body is placed 128 below the hub, so the hub's y of 100 gives 228.
    Sprite& hub = part(kIntiHub, 200, 100);
    static_cast<void>(hub);
    Sprite& body = place(kNpcList);
    set_value(body, kNpcType, kIntiHitBody);
    run();
    EXPECT_EQ(string(body, kNpcStrWeaknesses), "");
    EXPECT_EQ(value(body, kNpcDeathStyle), 2);
    EXPECT_EQ(body.exact_x, 200);
    EXPECT_EQ(body.exact_y, 228);
    // Shock and middle are set together, the state a discharge in the middle leaves behind, and
    // the body's list then turns to nine zeros.
    w.insert(kIntiShock, 5);
    w.insert(kIntiInMiddle, 1);
    run();
    EXPECT_EQ(string(body, kNpcStrWeaknesses), "0,0,0,0,0,0,0,0,0");
}

// A spell lasts as long as the vulnerable value stays below 0. The run -10, -12, -14 adds the last
// damage of 7 once, the 0 ends the spell, and -11 opens a second, so the total is 7 + 7 = 14.
TEST_F(IntiMachineTest, EachHurtSpellAddsItsDamageOnceAndZeroHealthBreaksTheMachine) {
    Sprite& body = place(kNpcList);
    set_value(body, kNpcType, kIntiHitBody);
    set_value(body, kNpcHealth, 50);
    set_value(body, kNpcLastDamage, 7);
    Sprite& hit = place(kEffectsList);
    set_value(hit, kEffectsType, kIntiHitEffect);
    Sprite& p = part(kIntiTop);
    w.insert(kIntiMode, 1);
    w.insert(kIntiSides, 0);
    frames.loop_count = 10;  // past the frame's first tick, on which no marker acts
    for (double v : {-10.0, -12.0, -14.0, 0.0, -11.0}) {
        set_value(body, kNpcVulnerable, v);
        run();
        EXPECT_EQ(string(body, kNpcStrWeaknesses), "1,1,1,1,1,1,1,1,1");
        // The part loses its green while a spell lasts and has it back on the tick with 0, so the
        // tint follows the current value and not the damage already added.
        EXPECT_EQ(p.blend_color.g, v < 0 ? 0 : 255) << v;
    }
    EXPECT_EQ(w.number(kIntiSides), 14) << "two spells";
    // Health is lowered after the spells, so the step from mode 1 to 2 and the hit effect's frame
    // 109 can be put down to it alone.
    set_value(body, kNpcHealth, 0);
    run();
    EXPECT_EQ(w.number(kIntiMode), 2);
    EXPECT_EQ(hit.get_frame(), 109);
}

}  // namespace isi_inti_machine_test
