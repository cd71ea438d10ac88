// The paired fight's tick: the set-up, the attacker's build, the order of
// the copies' groups, the defeat, the camera, the arena, the boss bar, the
// effect handlers' dispatch and the developer keys.
#include <gtest/gtest.h>

#include <cmath>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object136.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/epilogue/rz_fixture.h"

namespace rz_fight_test {

using rz_test::kFloor;
using rz_test::kSummonerX;

// The keyboard side of the fight's tests. Key presses are written straight into the input records
// and stay there for the root's tick to read, so a test that presses keys in more than one round
// has to drop the earlier round's records itself.
class RzFightTest : public rz_test::RzFixture {
protected:
    void press(int key) { record_key_event(key, true); }
    // Setting the count to zero is enough to forget the recorded presses. A case in a loop calls
    // this before its own press, so that the key of the case before cannot count towards its
    // result.
    static void release_keys() { input_records.key_count = 0; }
    void developer_mode() { set_global(frames, kGlobalDeveloperMode, 1); }
};

// Starts from a store without the fight's keys. One tick has to insert them, make the summoner's
// hit box and the solid block, and still go on to the summoner's own group; the later ticks then
// find the keys present and must make nothing again.
TEST_F(RzFightTest, TheFirstTickSetsTheFightUpAndRunsTheSummonersGroupInIt) {
    tick();
    // The values as they stand at the end of the first tick, not as inserted. The sway shows the
    // difference: the camera's step runs in the same tick at 20 degrees a second, so a start of 0
    // already reads 20.0 / 60.
    const StoreNumber keys[] = {
        {kRzPhase, 1},         {kRzFinaleClock, 0},  {kRzRiseClock, 0},   {kRzMade, 0},
        {kRzCameraSway, 20.0 / 60}, {kRzAction, 0},  {kRzActionClock, 0}, {kRzActionCount, 0},
        {kRzActionRoll, 0},    {kRzAnchorX, 860},    {kRzAnchorY, 290},   {kRzCentreX, 860},
        {kRzBobRadius, 12},    {kRzSize, 1},
    };
    for (const StoreNumber& key : keys) {
        SCOPED_TRACE(key.key.text);
        EXPECT_TRUE(w.has(key.key));
        EXPECT_DOUBLE_EQ(w.number(key.key), key.value);
    }
    // These three are checked for presence alone, as their values have already changed by the time
    // the tick ends.
    EXPECT_TRUE(w.has(kRzCentreY) && w.has(kRzBobPhase) && w.has(kRzSwayAngle)) << "the rig moves these on";

    const std::vector<Sprite*> boxes = npcs_of(kSummonerHitBox);
    ASSERT_EQ(boxes.size(), 1u);
    const Sprite& box = *boxes[0];
    EXPECT_EQ(box.get_x(), kSummonerX);
    EXPECT_EQ(box.get_y(), kFloor);
    EXPECT_EQ(layer_index_of(box), kLayerCollisions);
    EXPECT_EQ(value(box, kNpcHealth), 7000);
    EXPECT_EQ(value(box, kNpcMaxHealth), 7000);
    EXPECT_EQ(value(box, kNpcSeeMe), 1);
    EXPECT_EQ(value(box, kNpcEnabled), 0);
    EXPECT_EQ(box.get_scaled_width(), 32);
    EXPECT_EQ(box.get_scaled_height(), 64);
    EXPECT_EQ(string(box, kNpcStrWeaknesses), kWeaknessesOpen);
    EXPECT_EQ(value(*figure, kFitzroyTint), 1);

    // The block is found by its tag and then checked for the fight's mark. It is as tall as the
    // view, so its expected height is taken from the view and not written as a number.
    const std::vector<Sprite*> blocks = live_instances(kSolidBlockList, value_equals(kSolidBlockTag, kSolidBlockPoundFloor));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(value(*blocks[0], kSolidBlockFightMark), kSolidBlockRzFight);
    EXPECT_EQ(blocks[0]->get_scaled_width(), 64);
    EXPECT_EQ(blocks[0]->get_scaled_height(), static_cast<float>(view_height(frames)));

    EXPECT_TRUE(w.has(kSummonerState)) << "the summoner's group already runs in the set-up's tick";

    ticks(2);
    EXPECT_EQ(npcs_of(kSummonerHitBox).size(), 1u) << "no second set-up while \"rbehave\" exists";
}

// Each copy runs its own groups: the summoner's inserts its keys on the
// first tick, and the finale's phase runs the finale's clock.
TEST_F(RzFightTest, EachCopyRunsItsOwnGroups) {
    for (void (*root)(Frames&) : {run_rz_fight, run_rz_fight_extra}) {
        // Both copies share one store. Without the clearing, the second copy would find the first
        // one's keys, and its summoner's key would prove nothing about its own group.
        log.clear();
        w.table().clear();
        tick(root);
        EXPECT_TRUE(w.has(kSummonerState));
        // The phase is set by hand, skipping the defeat. The finale's clock is therefore still at
        // the set-up's 0 and not at the defeat's -200, so a single tick's count is enough to bring
        // it above 0.
        w.set(kRzPhase, 6);
        tick(root);
        EXPECT_GT(w.number(kRzFinaleClock), 0) << "the finale runs";
    }

}

// The attacker is built from the figure's place, so the figure is moved away from the default
// anchor of 860 first. From y 600 the anchor starts at 520; the rise's first tick, a sixtieth of a
// second, moves it by -230 / 60, about -3.83, and takes off 120, leaving about 396.17.
TEST_F(RzFightTest, PhaseTwoBuildsTheAttackerOnceByKind) {
    figure->set_position(1100, 600);
    start_in_phase(2);
    tick();
    EXPECT_EQ(w.number(kRzMade), 1);
    EXPECT_EQ(w.number(kRzAnchorX), 1100);
    EXPECT_DOUBLE_EQ(w.number(kRzAnchorY), 520 + (290 - 520) * frame_delta - 120)
        << "taken from the figure, then dropped by the rise's first tick";

    const std::vector<Sprite*> boxes = npcs_of(kAttackerHitBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kNpcHealth), 3750);
    EXPECT_EQ(value(*boxes[0], kNpcMaxHealth), 3750);
    EXPECT_EQ(string(*boxes[0], kNpcStrWeaknesses), "0,0,0,1,1,1,0,0,0,0,0");
    EXPECT_EQ(string(*boxes[0], kNpcStrWeakMulti), "0,0,0,0,-0.5,-0.5,0,0,0,0,0");
    EXPECT_EQ(boxes[0]->get_scaled_width(), 100);
    EXPECT_EQ(boxes[0]->get_scaled_height(), 300);
    EXPECT_EQ(boxes[0]->get_frame(), 2);
    EXPECT_FALSE(live_instances(kHudItemList, [](const Sprite& i) {
                     return in_range(value(i, kHudItemKind), kHudKindBossTrail, kHudKindBossBox);
                 }).empty())
        << "the boss bar is shown";

    // How many parts there are of each kind from 1 to 12, so kind k is at index k - 1. They add up
    // to 24, the total checked again after the later ticks; a change to one number has to be made
    // in both places.
    const int counts[] = {2, 2, 1, 8, 1, 1, 1, 2, 2, 2, 1, 1};
    for (int kind = 1; kind <= 12; ++kind) {
        SCOPED_TRACE(kind);
        const std::vector<Sprite*> parts = parts_of(kind);
        ASSERT_EQ(static_cast<int>(parts.size()), counts[kind - 1]);
        // The order of the list matters here: the parts of a kind are numbered from 1 in the order
        // in which they were made, so the part at i has index i + 1. The frame depends on the kind
        // alone.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(value(*parts[i], kAttackerPartIndex), static_cast<double>(i + 1));
            EXPECT_EQ(parts[i]->get_animation_name(), "Fitzroy");
            EXPECT_EQ(parts[i]->get_frame(), kind);
        }
    }
    // The second part of its kind is read, at position 1, so these numbers belong to part index 2
    // and need not hold for the first.
    const Sprite& reach = *parts_of(kAttackerReaching1)[1];
    EXPECT_EQ(value(reach, kAttackerPartRadius), 189);
    EXPECT_EQ(value(reach, kAttackerPartDirection), 296);
    EXPECT_EQ(value(reach, kAttackerPartPhaseSpeed), 140);
    EXPECT_EQ(value(reach, kAttackerPartTurnAmplitude), 900);
    EXPECT_EQ(value(reach, kAttackerPartReachSpeed), 140);
    EXPECT_EQ(value(*parts_of(kAttackerReaching10)[0], kAttackerPartReachSpeed), 50);
    EXPECT_EQ(value(*parts_of(kAttackerCore)[0], kAttackerPartPhase), -20);
    EXPECT_FALSE(parts_of(kAttackerMounted6)[0]->is_visible());
    const Sprite& greyed = *parts_of(kAttackerSwinging11)[0];
    EXPECT_EQ(value(greyed, kAttackerPartRadius), 90);
    EXPECT_EQ(greyed.blend_color.g, 192);
    EXPECT_EQ(layer_index_of(*parts_of(kAttackerSwinging12)[0]), kLayerFront);
    EXPECT_EQ(value(*parts_of(kAttackerSwinging12)[0], kAttackerPartDirection), -180);

    // The phase may still be 2 in these ticks; it is kRzMade, now 1, that must keep the build from
    // running again. A second build would show as 48 parts and two hit boxes.
    ticks(2);
    EXPECT_EQ(live_instances(kPartList, [](const Sprite&) { return true; }).size(), 24u) << "built once";
    EXPECT_EQ(npcs_of(kAttackerHitBox).size(), 1u);
}

// One press must not carry through two phases in a tick: from 0 it reaches 1 and stops there,
// although 1 would itself lead to 2. From 2 onwards the key leaves the phase alone.
TEST_F(RzFightTest, DeveloperKeyJMovesOnePhaseAtMost) {
    developer_mode();
    const struct {
        double before;
        double after;
    } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 3}, {7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        release_keys();
        w.table().clear();
        start_in_phase(c.before);
        // Marks the attacker as built already, so the case that reaches phase 2 changes the phase
        // without also running the build and its rise.
        w.set(kRzMade, 1);
        press('j');
        tick();
        EXPECT_EQ(w.number(kRzPhase), c.after);
    }

    // The same press from phase 1, this time without marking the attacker as built. The key has to
    // be handled before the phase's own work for the build to come in the same tick.
    release_keys();
    w.table().clear();
    start_in_phase(1);
    press('j');
    tick();
    EXPECT_EQ(w.number(kRzMade), 1) << "the press's phase 2 builds the attacker in the same tick";
    EXPECT_EQ(npcs_of(kAttackerHitBox).size(), 1u);
}

// The same start and key as the press that reaches phase 2 in developer mode, so the mode alone
// accounts for the phase staying at 1.
TEST_F(RzFightTest, DeveloperKeysWithoutDeveloperModeDoNothing) {
    start_in_phase(1);
    press('j');
    tick();
    EXPECT_EQ(w.number(kRzPhase), 1);
}

// Five keys are pressed for a single tick, and each must have its own effect without hindering the
// others: one takes a fifth of the full health, 3750 / 5 = 750, from the hit box, one resets the
// attacker's move, and three each place an effect.
TEST_F(RzFightTest, TheAttackersDeveloperKeysHurtResetAndPlaceEffectsAtTheMouse) {
    developer_mode();
    start_in_phase(3);
    Sprite& box = hit_box(kAttackerHitBox, 3000, 3750);
    frames.mouse_x = 300;
    frames.mouse_y = 200;
    // The expected places come from the frame's own getters and not from the raw 300 and 200 set
    // above, so they hold for whatever coordinates the getters make of them.
    const int mx = frames.get_mouse_x();
    const int my = frames.get_mouse_y();
    // Values other than 0, so that the reset can be seen.
    w.set(kRzRiseClock, 50);
    w.set(kRzActionRoll, 4);
    for (int key : {'b', 'k', 'u', 'i', 'l'}) press(key);
    tick();
    EXPECT_EQ(value(box, kNpcHealth), 3000 - 750);
    EXPECT_EQ(w.number(kRzRiseClock), 0);
    EXPECT_EQ(w.number(kRzActionRoll), 0);
    // Two of the effects appear at the mouse's height. The eruption segment takes just the mouse's
    // x and stands at 620, whatever the mouse's y.
    const struct {
        double type;
        int y;
    } made[] = {{kOrbiterEffect, my}, {kAttackerShotEffect, my}, {kEruptionSegmentEffect, 620}};
    for (const auto& m : made) {
        SCOPED_TRACE(m.type);
        const std::vector<Sprite*> e = effects_of(m.type);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0]->get_x(), mx);
        EXPECT_EQ(e[0]->get_y(), m.y);
        EXPECT_EQ(layer_index_of(*e[0]), kLayerFront);
        EXPECT_FALSE(e[0]->is_visible());
    }
    EXPECT_EQ(value(*effects_of(kAttackerShotEffect)[0], kEffectsVariable8), 1) << "a marked shot";
}

// With H held, the same letters act on the summoner and no longer on the fight: J would otherwise
// move phase 1 on to 2. The second half presses L with H, which resets the summoner too but also
// draws a summon number.
TEST_F(RzFightTest, TheSummonersDeveloperKeysNeedHAndResetTheSummoner) {
    developer_mode();
    // Without the summoner's actor its group stays out, which would insert
    // its keys and move them on.
    set_value(*summoner, kDemoId, 2);
    start_in_phase(1);
    // Four of the summoner's keys are inserted by hand and kSummonerClock is left out, so the test
    // can tell a reset that changes present keys from one that would insert missing ones.
    w.insert(kSummonerState, 3);
    w.insert(kSummonerWalking, 1);
    w.insert(kSummonerSummon, 0);
    w.insert(kSummonerStrikeX, 700);
    frames.mouse_x = 40;
    record_key_event('h', true);
    for (int key : {'j', 'u'}) press(key);
    tick();
    EXPECT_EQ(w.number(kRzPhase), 1) << "J with H is the summoner's";
    EXPECT_EQ(w.number(kSummonerState), 1);
    EXPECT_EQ(w.number(kSummonerStrikeX), 0);
    // The value shows the order of the two keys' work. Walking starts at 1, the reset makes it 0
    // and J flips it back to 1; were J handled first, the flip to 0 and the reset would leave 0.
    EXPECT_EQ(w.number(kSummonerWalking), 1) << "the reset stops the walk before J flips it";
    const std::vector<Sprite*> heavy = effects_of(kHeavyShotEffect);
    ASSERT_EQ(heavy.size(), 1u);
    EXPECT_EQ(layer_index_of(*heavy[0]), kLayerSprites);
    EXPECT_EQ(heavy[0]->get_x(), frames.get_mouse_x());
    EXPECT_FALSE(heavy[0]->is_visible());
    EXPECT_FALSE(w.has(kSummonerClock)) << "the reset only changes keys that exist";

    // The first round's presses have to go, or J would flip the walk again. Walking is still 1
    // from that round and the state is put back to 3, so both show the new reset. The summon
    // number is drawn at random, so only its range, 1 to 10, can be checked.
    release_keys();
    record_key_event('h', true);
    press('l');
    w.set(kSummonerState, 3);
    tick();
    EXPECT_EQ(w.number(kSummonerState), 1);
    EXPECT_EQ(w.number(kSummonerWalking), 0);
    EXPECT_GE(w.number(kSummonerSummon), 1);
    EXPECT_LE(w.number(kSummonerSummon), 10);
}

// A hit box at no health in phase 3 is the defeat. The tick has to move to phase 6, freeze the
// player, reset the attacker's move, flash the screen and sort the effects into those that go and
// those that stay; a second tick with the same dead hit box must not repeat it.
TEST_F(RzFightTest, TheDefeatRunsOnceAndClearsTheFightsEffects) {
    start_in_phase(3);
    w.set(kRzMade, 1);
    // The counter and the rise clock get values other than 0, so that the reset shows.
    w.set(kRzActionCount, 3);
    w.set(kRzRiseClock, 80);
    Sprite& box = hit_box(kAttackerHitBox, 0, 3750);
    for (double type : {kLightColumnParticleEffect, kEruptionSegmentEffect, kAttackerShotEffect, kOrbiterEffect, kHeavyShotEffect,
                        kCrossBeamEffect}) {
        effect(type);
    }
    // One shadow for each owner. Two of the owners outlast the attacker's effects, so the shadow
    // at the orbiter alone must go, although all three share one effect type.
    for (double which : {kShadowUnderPlayer, kShadowUnderFitzroy, kShadowAtOrbiter}) {
        effect(kStraitShadowEffect, which);
    }
    // Counted before the tick, as the number that has to be left afterwards is whatever was there
    // at the start.
    const std::size_t particles = effects_of(kLightColumnParticleEffect).size();
    // Down already: its group would knock it down with a flash of its own.
    w.set(kSummonerState, 5);
    tick();
    EXPECT_EQ(w.number(kRzPhase), 6);
    EXPECT_EQ(w.number(kRzFinaleClock), -200) << "the finale's clock starts counting in the next tick";
    EXPECT_EQ(w.number(kRzActionCount), 0);
    EXPECT_EQ(w.number(kRzRiseClock), 0) << "the attacker's move reset";
    const Sprite& player = player_controller(frames);
    EXPECT_EQ(value(player, kMotherStop), 1) << "frozen";
    EXPECT_EQ(value(player, kMotherAniLock), 0);
    EXPECT_EQ(value(player, kMotherDirection), -1);
    EXPECT_EQ(plays(78), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(78), (level_frame::TestSoundBank::Heard{78, 0.8, 0}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(78), 0) << "asked for at 0, not panned";

    const std::vector<Sprite*> flashes = effects_of(16);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerHud);
    EXPECT_EQ(flashes[0]->get_x(), reference_object(frames).get_x());
    EXPECT_EQ(flashes[0]->get_scaled_width(), 1280);
    // At frame 23, 300 fading by 100.
    EXPECT_EQ(flashes[0]->get_frame(), 23);
    EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 300);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 100);

    EXPECT_EQ(effects_of(kLightColumnParticleEffect).size(), particles) << "the light column's particles stay";
    for (double type : {kEruptionSegmentEffect, kAttackerShotEffect, kOrbiterEffect, kHeavyShotEffect, kCrossBeamEffect}) {
        EXPECT_TRUE(effects_of(type).empty()) << type;
    }
    const std::vector<Sprite*> shadows = effects_of(kStraitShadowEffect);
    ASSERT_EQ(shadows.size(), 2u);
    for (const Sprite* s : shadows) EXPECT_NE(value(*s, kEffectsVariable), kShadowAtOrbiter);

    // The health is still 0 here, so nothing about the hit box stops a second defeat; the phase,
    // now 6, does. The clock counts 60 a second, one for each tick, and so needs 200 ticks to come
    // from -200 to 0.
    EXPECT_EQ(value(box, kNpcHealth), 0);
    tick();
    EXPECT_EQ(effects_of(16).size(), 1u) << "no second defeat";
    EXPECT_DOUBLE_EQ(w.number(kRzFinaleClock), -200 + 1) << "one sixtieth counted";
}

// The two sides of the defeat's condition. With 1 health left the fight goes on, and in phase 7
// even a health below 0 changes neither the phase nor the effects.
TEST_F(RzFightTest, AHealthyAttackerOrAFinishedFightIsNoDefeat) {
    start_in_phase(3);
    // Down already: at a fifth of the attacker's health the summoner's
    // group would break the attacker up.
    w.set(kSummonerState, 5);
    hit_box(kAttackerHitBox, 1, 3750);
    tick();
    EXPECT_EQ(w.number(kRzPhase), 3);

    w.set(kRzPhase, 7);
    effect(kAttackerShotEffect);
    for (Sprite* b : npcs_of(kAttackerHitBox)) set_value(*b, kNpcHealth, -5);
    tick();
    EXPECT_EQ(w.number(kRzPhase), 7);
    EXPECT_EQ(effects_of(kAttackerShotEffect).size(), 1u);
}

// The camera slides to 200 right of the anchor plus 64 times the sine of the sway, an angle in
// degrees, while its height stays at the middle of the view.
TEST_F(RzFightTest, TheCameraSwaysAroundTheAnchorWrapsAt360AndStopsAtTheDefeat) {
    start_in_phase(1);
    Sprite& view = camera(frames);
    const double half_height = view_height(frames) * 0.5;

    w.set(kRzCameraSway, 359.9);
    tick();
    // The expected sway after one tick: 359.9 + 0.333 passes 360 and wraps to about 0.233 degrees.
    // Divided by the degrees in a radian, its sine moves the view by about 0.26 pixels, to
    // 1060.26.
    const double sway = 359.9 + 20.0 / 60 - 360;
    EXPECT_NEAR(w.number(kRzCameraSway), sway, 1e-9);
    EXPECT_NEAR(value(view, kScrollSlideX), 860 + 200 + 64 * std::sin(sway / 57.29577951308232), 1e-9);
    EXPECT_EQ(value(view, kScrollSlideY), half_height);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);

    w.set(kRzMade, 1);
    w.set(kRzCameraSway, 10);
    tick();
    EXPECT_NEAR(w.number(kRzCameraSway), 11, 1e-9) << "60 degrees a second once the attacker is built";

    // With no time passing, the sway stays at the 180 set here, so the slide can be compared
    // exactly and not within a tolerance.
    frame_delta = 0;
    w.set(kRzCameraSway, 180);
    tick();
    EXPECT_EQ(value(view, kScrollSlideX), w.number(kRzAnchorX) + 200) << "the sway at 180 is exactly 0";

    // Time has to run again for the last part. A sway of 90 would move the view by the full 64
    // pixels, so the slide at the anchor plus 200 shows that phase 6 leaves the sway out.
    frame_delta = level_frame::kTick;
    w.set(kRzCameraSway, 90);
    w.set(kRzPhase, 6);
    tick();
    EXPECT_EQ(value(view, kScrollSlideX), w.number(kRzAnchorX) + 200) << "no sway after the defeat";
    EXPECT_EQ(value(view, kScrollSlideY), half_height);
}

// The player is held between 32 right of the summoner and 608 right of the view's left edge, both
// ends included. The block stands 80 left of the summoner, which is below the lower limit.
TEST_F(RzFightTest, TheBlockFollowsTheSummonerAndThePlayerStaysInsideTheArena) {
    start_in_phase(1);
    Sprite* block = live_instances(kSolidBlockList, value_equals(kSolidBlockTag, kSolidBlockPoundFloor))[0];
    summoner->set_position(900, kFloor);
    camera(frames).set_position(800, 0);
    const double view_x = camera(frames).get_x();
    // Each limit is tried from just inside, on it and beyond. With the summoner at 900, a player
    // at 931 is put at 932, while 940.4 keeps its fraction: the limits must not round a place that
    // is already inside.
    const struct {
        double from;
        double to;
    } cases[] = {
        {900 + 31, 900 + 32}, {900 + 32, 900 + 32},         {900 + 40.4, 900 + 40.4},
        {view_x + 607, view_x + 607}, {view_x + 608, view_x + 608}, {view_x + 900, view_x + 608},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        move_player(c.from);
        tick();
        EXPECT_DOUBLE_EQ(value(player_controller(frames), kMotherX), c.to);
        // The sprite's own position is the exact one rounded to the nearest whole pixel, so 940.4
        // is drawn at 940.
        EXPECT_EQ(player_controller(frames).get_x(), static_cast<int>(std::floor(c.to + 0.5)));
    }
    EXPECT_EQ(value(*block, kSolidBlockWorkX), 900 - 80);
    EXPECT_EQ(value(*block, kSolidBlockWorkY), 0);

    // Another id makes the summoner's actor impossible to find. The player at 800 is well below
    // the limit of 932 and still has to stay there, as there is nothing to measure the limit from.
    set_value(*summoner, kDemoId, 2);
    move_player(800);
    tick();
    EXPECT_EQ(value(player_controller(frames), kMotherX), 800) << "without the summoner's actor nobody is held";
}

// Five bar items are placed by hand with kinds 7 to 11. The root writes the health and its maximum
// into the first four and must leave the fifth at 0.
TEST_F(RzFightTest, TheBossBarShowsTheAttackersHealthOnItsFirstFourParts) {
    start_in_phase(3);
    hit_box(kAttackerHitBox, 1234, 3750);
    std::vector<Sprite*> items;
    for (double kind : {7, 8, 9, 10, 11}) {
        Sprite& item = place(kHudItemList, 0, 0, kLayerTop);
        set_value(item, kHudItemKind, kind);
        items.push_back(&item);
    }
    tick();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(value(*items[i], kBossBarHealth), 1234);
        EXPECT_EQ(value(*items[i], kBossBarMaxHealth), 3750);
    }
    EXPECT_EQ(value(*items[4], kBossBarHealth), 0) << "the bar's box is not the root's";
}

TEST_F(RzFightTest, EachEffectTypeGetsTheRootsActionsAndItsHandler) {
    start_in_phase(1);
    // Clocks that the root's step leaves short of the handlers' thresholds
    // show the root's own actions; clocks it carries over them show that
    // each handler runs after them.
    Sprite& particle = effect(kLightColumnParticleEffect, 0);
    // The alphas 77 and 99 are arbitrary values that must come through unchanged: the root and the
    // handlers set red, green and blue and leave the alpha as it was.
    particle.blend_color = Color{1, 2, 3, 77};
    Sprite& blinking = effect(kLightColumnParticleEffect, 4);
    blinking.blend_color = Color{1, 2, 3, 77};
    Sprite& beam = effect(kCrossBeamEffect, 2);
    beam.blend_color = Color{1, 2, 3, 99};
    Sprite& wrapping = effect(kCrossBeamEffect, 2);
    // A second clock, apart from the one that both beams carry from 2 to 3. From 7 it reaches 8
    // and wraps to 4, and the beam turns white; the other beam's second clock goes from 0 to 1 and
    // leaves it red.
    set_value(wrapping, kEffectsVariable2, 7);
    wrapping.blend_color = Color{1, 2, 3, 99};
    tick();
    EXPECT_DOUBLE_EQ(value(particle, kEffectsVariable), 1);
    EXPECT_EQ(particle.blend_color, (Color{255, 255, 255, 77}));
    EXPECT_DOUBLE_EQ(value(blinking, kEffectsVariable), 0) << "5 reached, then wrapped by the handler";
    EXPECT_EQ(blinking.blend_color, (Color{192, 192, 192, 77}));
    EXPECT_DOUBLE_EQ(value(beam, kEffectsVariable), 3);
    EXPECT_DOUBLE_EQ(value(beam, kEffectsVariable2), 1);
    EXPECT_EQ(beam.blend_color, (Color{255, 0, 0, 99}));
    EXPECT_EQ(beam.get_scaled_width(), 2560);
    EXPECT_DOUBLE_EQ(value(wrapping, kEffectsVariable2), 4) << "8 reached, then wrapped by the handler";
    EXPECT_EQ(wrapping.blend_color, (Color{255, 255, 255, 99}));

    // The root also looks after a prop that is no effect: placed on the back layer, it has to be
    // on the collisions layer after one tick.
    Sprite& prop = place(kObject136List, 0, 0, kLayerBack);
    tick();
    EXPECT_EQ(layer_index_of(prop), kLayerCollisions);
}

// The resets depend on the area, the room, the extra and the fight's flag together. The house's
// room needs no extra, the strait's room needs extra 1, and with the flag off nothing is reset
// even in the right room.
TEST_F(RzFightTest, TheResetsRunOncePerOpenPlaceAndOnlyChangePresentKeys) {
    const struct {
        const char* area;
        const char* room;
        double extra;
        bool fight;
        bool resets;
    } cases[] = {
        {"house", "25+", 0, true, true},
        {"strait", "6+", 1, true, true},
        {"strait", "6+", 0, true, false},
        {"house", "25+", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.area) + c.room);
        w.table().clear();
        set_string(level_controller(frames), kLevelControllerStrArea, c.area);
        set_string(level_controller(frames), kLevelControllerStrRoom, c.room);
        w.insert(kSelectedExtra, c.extra);
        set_flag(frames, LevelFlag::kRzFight, c.fight);
        // Four keys get values that differ from their reset ones; the summoner's state goes back
        // to 1 and the others to 0. The rise clock and the walking key are left out and must still
        // be missing afterwards.
        w.insert(kRzFinaleClock, 5);
        w.insert(kRzActionRoll, 5);
        w.insert(kSummonerState, 4);
        w.insert(kSummonerSummon, 3);
        // Both routines run in each case, so the results are those of the pair together and do not
        // show which of them resets which key.
        call_extra_house_routine_a(frames);
        call_extra_house_routine_b(frames);
        EXPECT_EQ(w.number(kRzFinaleClock), c.resets ? 0 : 5);
        EXPECT_EQ(w.number(kRzActionRoll), c.resets ? 0 : 5);
        EXPECT_EQ(w.number(kSummonerState), c.resets ? 1 : 4);
        EXPECT_EQ(w.number(kSummonerSummon), c.resets ? 0 : 3);
        EXPECT_FALSE(w.has(kRzRiseClock));
        EXPECT_FALSE(w.has(kSummonerWalking));
    }
}

}  // namespace rz_fight_test
