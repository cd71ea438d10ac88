/*
 * Runs the mountain encounters over hand-built sprites and checks the state, effects, sounds and
 * hits they leave behind. A creature is two sprites: an NPC holding health, position and
 * weaknesses, and a picture holding the clocks and state of its behaviour, tied together by an id.
 * A test builds or spawns such a pair, fixes the random seed where a draw matters, calls
 * run_mountain_encounters once per simulated tick and reads both sprites. Loops that need a clean
 * slate call next_tick between cases, so that destroyed sprites and earlier hits don't leak into
 * the next one. The charging eye's tests share a derived fixture that starts with one pair in
 * place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object264.h"
#include "game/definitions/values/object48.h"
#include "game/definitions/values/object60.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/rooms/rooms.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace mountain_enemies_test {

using tower_mountain_test::TowerMountainFixture;
// The length of a tick in seconds, 1/60: a rate per second times this is the change in one tick,
// so 60 * kTick is 1.
constexpr double kTick = level_frame::kTick;

// Holds the content and helpers that the orbiting eye and pod tests use directly and the charging
// eye's fixture inherits. Each test gets a fresh instance, so sprites and globals set in one test
// have to be set again in another.
class MountainEnemiesTest : public ::testing::Test, public TowerMountainFixture {
protected:
    MountainEnemiesTest() {
        level_frame::install_test_content({
            {kNpcList, level_frame::still_animations({"Default"}, 20)},
            {kOrbitEyeList, level_frame::still_animations({"Default", "Eye"}, 20)},
            {kChargingEyeList,
             level_frame::still_animations({"Eye Idle", "Eye Spot", "Eye Run", "Eye Pound", "Eye Blinded"}, 20)},
            {kPodPictureList, level_frame::still_animations({"Default"}, 4)},
            {kTileList, level_frame::still_animations({"a"}, 10)},
            {kEffectsList, level_frame::still_animations({"Default", "Blue Goo", "Blue Puff"}, 10)},
        });
        init_parameter_keys(frames);
        set_string(*controller, kLevelControllerStrArea, "mountain");
        set_string(*controller, kLevelControllerStrRoom, "5+");
    }
    // An NPC of the kind, already set up, with its picture of the list.
    Sprite* pair(double type, int picture_list, int x, int y, double id) {
        Sprite* n = npc(type, x, y);
        // A value of 2 is what setup leaves behind, while 1 asks for setup. Starting at 2 keeps
        // the run from overwriting the health and the other values given here.
        set_value(*n, kNpcSet, 2);
        set_value(*n, kNpcId, id);
        set_value(*n, kNpcX, x);
        set_value(*n, kNpcY, y);
        set_value(*n, kNpcHealth, 30);
        set_value(*n, kNpcDirection, 1);
        set_value(*n, kNpcWidth, 32);
        set_value(*n, kNpcHeight, 32);
        Sprite* p = make(picture_list, x, y);
        // This id is the whole link between picture and NPC. Pairs alive at the same time need
        // different ids, because npc_of returns the first NPC that matches.
        set_value(*p, kEnemyBodyNpcId, id);
        return p;
    }
    Sprite* npc_of(const Sprite& picture) {
        // Looks the NPC up by id on each call, so a test that reuses an id has to be rid of the
        // earlier NPC first or it would get that one back.
        return first_instance_where(frames, kNpcList,
                                    [&](const Sprite& n) { return value(n, kNpcId) == value(picture, kEnemyBodyNpcId); });
    }
    // A waypoint is a hidden trigger that carries its path number, its index along the path and
    // whether an eye reaching it should turn back. The path and index are what an eye's own path
    // and waypoint values are matched against.
    Sprite* waypoint(double path, double index, int x, int y, double turn_back = 0) {
        Sprite* w = make(kObject162List, x, y);
        set_value(*w, kObject162Kind, kKindHiddenTrigger);
        set_value(*w, kObject162ValueH, path);
        set_value(*w, kObject162ValueI, index);
        set_value(*w, kObject162ValueJ, turn_back);
        return w;
    }
};

// ---------------------------------------------------------------------------
// The orbiting eye.

TEST_F(MountainEnemiesTest, ANewEyeIsBuiltFromItsDataAndOrbitsItsCentreEitherWay) {
    // The two strings differ only in the sign of the second field, which comes out as the orbit's
    // speed in degrees a second. The fourth and fifth fields, 100 and 50, are the horizontal and
    // vertical radius, so the path is an ellipse.
    for (const char* data : {"0,90,0,100,50,0", "0,-90,0,100,50,0"}) {
        Sprite* n = npc(kMountainOrbitingEyeNpc, 500, 300);
        set_value(*n, kNpcSet, 1);
        set_value(*n, kNpcId, 11);
        set_value(*n, kNpcX, 500);
        set_value(*n, kNpcY, 300);
        set_string(*n, kNpcStrData, data);
        // The seed is chosen so that a draw of r(5) gives 4. It is set just before the run so that
        // nothing else uses up the draw.
        random_seed = level_frame::seed_for({{5, 4}});
        run_mountain_encounters(frames);
        ASSERT_EQ(made(kOrbitEyeList).size(), 1u);
        Sprite* eye = made(kOrbitEyeList)[0];
        EXPECT_EQ(eye->speed, 11 + 4) << "its animation at 11 + r(5), here the top";
        EXPECT_EQ(value(*n, kNpcSet), 2);
        EXPECT_EQ(value(*n, kNpcMaxHealth), 30);
        EXPECT_EQ(string(*n, kNpcStrWeaknesses), "1,1,1,1,1,1,60,1,1,1,1");
        EXPECT_EQ(value(*eye, kOrbitEyeRadiusX), 100);
        EXPECT_EQ(value(*eye, kOrbitEyeCentreX), 500);
        // The first run only builds the eye from its data; the orbit is checked after a second
        // run.
        next_tick();
        run_mountain_encounters(frames);
        const double speed = value(*eye, kOrbitEyeTargetSpeed);
        // At 90 degrees a second one tick turns the eye by 90 / 60 = 1.5 degrees. At -90 the angle
        // would be -1.5, which is kept within the circle as 358.5.
        const double angle = speed > 0 ? 1.5 : 358.5;
        EXPECT_DOUBLE_EQ(value(*eye, kOrbitEyeAngle), angle) << data;
        EXPECT_NEAR(value(*n, kNpcX), 500 + 100 * std::cos(angle / kDegreesPerRadian), 1e-9);
        EXPECT_NEAR(value(*n, kNpcY), 300 + 50 * std::sin(angle / kDegreesPerRadian), 1e-9);
        // The NPC keeps the fractional position and the picture is placed on it rounded to whole
        // pixels.
        EXPECT_EQ(eye->get_x(), static_cast<int>(round_half_up(value(*n, kNpcX))));
        // Both halves go before the second string is tried, since the id 11 is used again and
        // exactly one picture is expected.
        n->destroy();
        eye->destroy();
        next_tick();
    }
}

// The stun, on screen, squeals 34 at 4, -5 dB as it starts, and flashes
// on the eye, on the sprites' layer: frame 7 at 0.3 of an effect, growing by 300, fading from 200
// by 600.
TEST_F(MountainEnemiesTest, OnlyTheEyeVariantIsStunnedByLightAndRecoversAThirdOfASecondAfter) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {34});
    set_global(frames, kGlobalPanDivisor, 1);  // the squeal from the eye
    for (double variant : {0.0, 1.0}) {
        // The first pair is still there when the second is built, as nothing destroys it, so the
        // variant is added to the id to keep npc_of from finding the wrong NPC.
        Sprite* eye = pair(kMountainOrbitingEyeNpc, kOrbitEyeList, 400, 400, 20 + variant);
        Sprite* n = npc_of(*eye);
        set_value(*eye, kOrbitEyeVariant, variant);
        set_value(*n, kNpcStompable, 1);
        // A light value of 2 marks the creature as lit.
        set_value(*n, kNpcLight, 2);
        set_value(*n, kNpcOnScreen, 1);
        // Forgets the sounds of the previous variant, so that what is heard below belongs to this
        // pass alone.
        level_frame::TestSoundBank::reset_channels();
        run_mountain_encounters(frames);
        // The flash is placed where the picture stands before the second run moves it again, so
        // the position has to be read between the two runs.
        const double stun_x = eye->exact_x;  // where the first tick's tremble left it
        const double stun_y = eye->exact_y;
        run_mountain_encounters(frames);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (variant == 0 ? level_frame::Sounds{} : level_frame::Sounds{{34, 4, -5}}));
        if (variant == 0) {
            EXPECT_EQ(value(*eye, kOrbitEyeStun), 0) << "the plain eye never counts as lit";
            EXPECT_EQ(value(*n, kNpcLight), 0);
            continue;
        }
        EXPECT_EQ(value(*eye, kOrbitEyeStun), 20);
        std::vector<const Sprite*> flashes;
        for (const Sprite* e : made(kEffectsList)) {
            // Other effects may be made in the same ticks; the growth of 300 picks out the flash.
            if (value(*e, kEffectsResize) == 300) flashes.push_back(e);
        }
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(layer_index_of(*flashes[0]), kLayerSprites);
        EXPECT_EQ(flashes[0]->exact_x, stun_x) << "on the eye";
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, stun_x)}));
        EXPECT_EQ(flashes[0]->exact_y, stun_y);
        EXPECT_EQ(flashes[0]->get_frame(), 7);
        EXPECT_FLOAT_EQ(flashes[0]->get_scaled_width(), 0.3f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(flashes[0]->get_scaled_height(), 0.3f * object_type(kEffectsList).height);
        EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 200);
        EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 600);
        EXPECT_EQ(eye->get_frame(), 8);
        // The stun opens the weaknesses and raises the see-me value. Both are checked again after
        // recovery, when they must be back to zero.
        EXPECT_EQ(string(*n, kNpcStrWeaknesses), "1,1,1,1,1,1,60,1,1,1");
        EXPECT_EQ(value(*n, kNpcSeeMe), 1);
        // With the light at 1 the eye no longer counts as lit, so the stun is free to run down. It
        // stands at 20 and loses one a tick: something is left after 19 runs and nothing after the
        // 20th, a third of a second in all.
        set_value(*n, kNpcLight, 1);
        for (int t = 0; t < 19; ++t) run_mountain_encounters(frames);
        EXPECT_GT(value(*eye, kOrbitEyeStun), 0) << "still stunned after 19 ticks";
        run_mountain_encounters(frames);
        EXPECT_EQ(value(*eye, kOrbitEyeStun), 0);
        EXPECT_EQ(string(*n, kNpcStrWeaknesses), "0,0,0,0,0,0,0,0,0,0");
        EXPECT_EQ(value(*n, kNpcSeeMe), 0);
    }
}

// An eye blinks 97 at frames 1 and 8 of its picture, once each time it
// comes to them, at a rate of (1200 + r(200)) / 1000 (a seed that draws
// the top) and at its volume by its distance from the view.
TEST_F(MountainEnemiesTest, AnEyeBlinksAtFramesOneAndEightAtADrawnRate) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {97});
    set_global(frames, kGlobalPanDivisor, 1);  // the blink from its creature
    Sprite* eye = pair(kMountainOrbitingEyeNpc, kOrbitEyeList, 400, 400, 30);
    set_value(*npc_of(*eye), kNpcStompable, 1);
    eye->set_animation("Eye");
    // The repeated frames are the point of this list: a picture that stays on frame 1 or 8 for a
    // second tick must be silent, since the blink belongs to the arrival at the frame. Frame 4
    // between them shows that other frames make no sound.
    for (const auto& [frame, blinks] : {std::pair{1, true}, std::pair{1, false}, std::pair{4, false},
                                        std::pair{8, true}, std::pair{8, false}}) {
        SCOPED_TRACE(frame);
        eye->force_frame(frame);
        // Seeded again for each frame because a run may use up draws. With 199 drawn the rate is
        // (1200 + 199) / 1000 = 1.399.
        random_seed = level_frame::seed_for({{200, 199}});
        level_frame::TestSoundBank::reset_channels();
        run_mountain_encounters(frames);
        const level_frame::Sounds heard = level_frame::TestSoundBank::heard();
        if (blinks) {
            // The volume is worked out by the run from the eye's place in the view, so the test
            // checks that it is below full and then compares the sound with the stored value, not
            // with a fixed number.
            EXPECT_LT(value(*eye, kOrbitEyeVolume), 0) << "heard softer away from the view's middle";
            EXPECT_EQ(heard, (level_frame::Sounds{{97, 1.399, value(*eye, kOrbitEyeVolume)}}));
            EXPECT_EQ(level_frame::TestSoundBank::pans(),
                      (std::vector<double>{sound_pan(frames, npc_of(*eye)->exact_x)}));
        } else {
            EXPECT_TRUE(heard.empty());
        }
        next_tick();
    }
}

// A lit eye on screen drips goo once its clock reaches 100 (Blue Goo 28
// below it on the sprites' layer, with a Blue Puff half an effect's size
// 14 below it), then waits 90 + r(21) more, and 70 + r(21) again above
// difficulty 0: here the draws at their tops.
TEST_F(MountainEnemiesTest, ALitEyeDripsGooAndWaitsItsDrawnTime) {
    struct Case {
        double difficulty;
        level_frame::Draws draws;
        double clock_after;
    };
    // Above difficulty 0 a second wait is drawn in the same tick, so the seed for that case has to
    // give the top twice in a row.
    for (const Case& c : {Case{0, {{21, 20}}, 100.5 - 110}, Case{1, {{21, 20}, {21, 20}}, 100.5 - 110 - 90}}) {
        SCOPED_TRACE(c.difficulty);
        Sprite* eye = pair(kMountainOrbitingEyeNpc, kOrbitEyeList, 400, 400, 31);
        Sprite* n = npc_of(*eye);
        set_value(*eye, kOrbitEyeVariant, kOrbitEyeLitVariant);
        set_value(*n, kNpcStompable, 1);
        set_value(*n, kNpcOnScreen, 1);
        eye->force_frame(4);  // no blink
        // One tick takes the clock to 100.5, past the mark of 100. The wait is subtracted from the
        // clock, not put in its place, so the extra half survives: 100.5 - 110 = -9.5 at
        // difficulty 0, and a further 90 off gives -99.5 at difficulty 1.
        set_value(*eye, kOrbitEyeGoo, 99.5);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        random_seed = level_frame::seed_for(c.draws);
        const double x = eye->exact_x;  // the picture moves after it drips
        const double y = eye->exact_y;
        run_mountain_encounters(frames);
        std::vector<const Sprite*> goo;
        std::vector<const Sprite*> puffs;
        for (const Sprite* e : made(kEffectsList)) {
            // The drop is told apart by its effect type and the puff by its animation, as both are
            // sprites of the same list.
            if (value(*e, kEffectsType) == kSpitShotEffect) goo.push_back(e);
            if (e->is_animation("Blue Puff")) puffs.push_back(e);
        }
        ASSERT_EQ(goo.size(), 1u);
        EXPECT_TRUE(goo[0]->is_animation("Blue Goo"));
        EXPECT_EQ(layer_index_of(*goo[0]), kLayerSprites);
        EXPECT_EQ(goo[0]->exact_x, x);
        EXPECT_EQ(goo[0]->exact_y, y + 28);
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(layer_index_of(*puffs[0]), kLayerSprites);
        EXPECT_EQ(puffs[0]->exact_x, x);
        EXPECT_EQ(puffs[0]->exact_y, y + 14);
        EXPECT_FLOAT_EQ(puffs[0]->get_scaled_width(), 0.5f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(puffs[0]->get_scaled_height(), 0.5f * object_type(kEffectsList).height);
        EXPECT_DOUBLE_EQ(value(*eye, kOrbitEyeGoo), c.clock_after);
        // Id 31 is used again by the next case, so this NPC has to be gone before npc_of is asked
        // for the new one.
        n->destroy();
        eye->destroy();
        next_tick();
    }
}

TEST_F(MountainEnemiesTest, AReachedWaypointSnapsTurnsWrapsAndCarriesTheOvershoot) {
    // Each case gives the state on arrival and the state wanted afterwards: index, step and the
    // turn-back flag, then the next index and step. A turn back reverses the step before it is
    // applied, so 1 with step 1 goes to 0 with step -1.
    struct Case {
        double index, step, turns_back;
        double next_index, next_step;
    };
    // Waypoints 0 to 2 of path 1; three of them, so index 3 has none.
    for (const Case& c : {Case{1, 1, 0, 2, 1}, Case{1, 1, 1, 0, -1}, Case{0, -1, 0, 3, -1}, Case{3, 1, 0, 0, 1}}) {
        Sprite* eye = pair(kMountainOrbitingEyeNpc, kOrbitEyeList, 300, 300, 30);
        set_value(*npc_of(*eye), kNpcStompable, 1);
        // The waypoints are made in the first pass and stay for the later ones. Making them again
        // would double the count of 3 that the eye is expected to find.
        if (frames.list(kObject162List).instance_count() == 0) {
            waypoint(1, 0, 300, 300);
            waypoint(1, 1, 400, 300);
            waypoint(1, 2, 400, 500);
        }
        set_value(*eye, kOrbitEyePath, 1);
        // The centre is 5 short of waypoint 1 although the distance left below is only 0.2.
        // Movement alone could not bring it to exactly 400, so that result proves the snap.
        set_value(*eye, kOrbitEyeCentreX, 395);
        set_value(*eye, kOrbitEyeCentreY, 300);
        set_value(*eye, kOrbitEyeWaypoint, c.index);
        set_value(*eye, kOrbitEyeStep, c.step);
        set_value(*eye, kOrbitEyeTurnsBack, c.turns_back);
        set_value(*eye, kOrbitEyePathSpeed, 60);
        set_value(*eye, kOrbitEyeTravel, 60);
        set_value(*eye, kOrbitEyeArriving, 1);
        // This is less than a tick's travel at the arriving speed, 22 / 60 or about 0.367, so the
        // waypoint is reached and passed within one run.
        set_value(*eye, kOrbitEyeDistanceLeft, 0.2);
        run_mountain_encounters(frames);
        EXPECT_EQ(value(*eye, kOrbitEyeWaypoints), 3);
        EXPECT_EQ(value(*eye, kOrbitEyeWaypoint), c.next_index) << c.index << " step " << c.step;
        EXPECT_EQ(value(*eye, kOrbitEyeStep), c.next_step);
        if (c.index == 1 && c.turns_back == 0) {
            // Arriving at 10 x 0.2 + 20 = 22 a second, it passed waypoint 1 by
            // 22 / 60 - 0.2 and carries that down the new leg toward (400, 500).
            const double over = 22 * kTick - 0.2;
            // A heading of 90 points down the screen, from (400, 300) to (400, 500). The overshoot
            // of about 0.167 therefore shows up in y and leaves x on the waypoint.
            EXPECT_EQ(value(*eye, kOrbitEyeHeading), 90);
            EXPECT_NEAR(value(*eye, kOrbitEyeCentreX), 400, 1e-9) << "snapped onto the waypoint";
            EXPECT_NEAR(value(*eye, kOrbitEyeCentreY), 300 + over, 1e-9);
            // The new leg starts with the travel and arriving values cleared; only the overshoot
            // is carried across.
            EXPECT_EQ(value(*eye, kOrbitEyeTravel), 0);
            EXPECT_EQ(value(*eye, kOrbitEyeArriving), 0);
        }
        // Index 3 equals the number of waypoints, so a wrap below 0 lands on a slot with nothing
        // in it. The distance left has to be used up there, or the eye would keep travelling
        // toward a point that doesn't exist. The last case starts from that slot and steps on to
        // 0.
        if (c.next_index == 3) {
            EXPECT_LE(value(*eye, kOrbitEyeDistanceLeft), 0) << "nothing aimed at: it steps on next tick";
        }
        eye->destroy();
        npc_of(*eye)->destroy();
        next_tick();
    }
}

TEST_F(MountainEnemiesTest, NoEyeHurtsWhileAnyEyeIsStomped) {
    Sprite* eye = pair(kMountainOrbitingEyeNpc, kOrbitEyeList, 500, 400, 40);
    Sprite* n = npc_of(*eye);
    set_value(*eye, kOrbitEyeCentreX, 500);
    set_value(*eye, kOrbitEyeCentreY, 400);
    // The eye sits on the player, is hurtful and is not stomped, which is enough for a hit of 10.
    set_value(*n, kNpcHurtful, 1);
    set_value(*n, kNpcStompable, 1);
    run_mountain_encounters(frames);
    ASSERT_EQ(made(kRandomsList).size(), 1u) << "the eye on the player hurts it";
    EXPECT_EQ(value(*made(kRandomsList)[0], kRandomsValue2), 10);
    EXPECT_EQ(value(*made(kRandomsList)[0], kRandomsValue3), kHitPlayer);
    // The contact is tested with another size put on the NPC for the moment. If it were not
    // restored, later collisions would use the wrong box.
    EXPECT_EQ(n->get_width(), 32) << "and has its own size back";
    next_tick();
    // The second eye is far from the player, so any change in the first eye's hits comes from the
    // stomp and not from a second contact.
    Sprite* other = pair(kMountainOrbitingEyeNpc, kOrbitEyeList, 1500, 400, 41);
    set_value(*npc_of(*other), kNpcStompable, 2);
    run_mountain_encounters(frames);
    EXPECT_EQ(made(kRandomsList).size(), 1u) << "the contact comes before this tick's cooldown";
    next_tick();
    // By this run the first eye has its cooldown, though it was the other one that was stomped.
    // The value left is 20 less one tick at 60 a second, which is 19.
    run_mountain_encounters(frames);
    EXPECT_TRUE(made(kRandomsList).empty()) << "then no eye hurts";
    EXPECT_NEAR(value(*eye, kOrbitEyeCooldown), 20 - 60 * kTick, 1e-9);
}

// ---------------------------------------------------------------------------
// The pod and the hurt shake.

TEST_F(MountainEnemiesTest, APodsPictureShakesRedOnlyInsideTheHurtWindowAndGoesWithItsHealth) {
    Sprite* n = npc(kMountainPodNpc, 300, 200);
    // Asks for setup, so the first run gives the pod its health and weaknesses and makes its
    // picture.
    set_value(*n, kNpcSet, 1);
    set_value(*n, kNpcId, 50);
    set_value(*n, kNpcX, 300);
    set_value(*n, kNpcY, 200);
    set_value(*n, kNpcDirection, -1);
    run_mountain_encounters(frames);
    EXPECT_EQ(value(*n, kNpcHealth), 30);
    EXPECT_EQ(string(*n, kNpcStrWeaknesses), "1,1,1,1,1,1,30,1,1,1");
    ASSERT_EQ(made(kPodPictureList).size(), 1u);
    Sprite* picture = made(kPodPictureList)[0];
    next_tick();
    // The values sit on both edges of the window: -10 is inside and -25 is outside, with -9 and
    // -24.9 to show the other side of each edge.
    for (double hurt : {-9.0, -10.0, -24.9, -25.0}) {
        set_value(*n, kNpcVulnerable, hurt);
        run_mountain_encounters(frames);
        const bool red = hurt <= -10 && hurt > -25;
        // Red is recognised by the green channel, which drops to 0 in the window and must be back
        // at 255 outside it.
        EXPECT_EQ(picture->blend_color.g, red ? 0 : 255) << hurt;
        if (!red) {
            // Outside the window the picture has to stand exactly on the pod; inside it may stray
            // by up to 8 pixels, which the check after this one allows for.
            EXPECT_EQ(picture->get_x(), 300) << hurt;
        }
        EXPECT_LE(std::abs(picture->get_x() - 300), 8);
    }
    EXPECT_FLOAT_EQ(picture->get_scaled_width(), -2.0f * picture->get_image_width()) << "mirrored, twice its image";
    // Taken while the picture still exists, because the plain pointer can't be asked whether its
    // sprite is alive once the sprite has gone.
    const level_frame::Followed followed(*picture);
    set_value(*n, kNpcHealth, 0);
    run_mountain_encounters(frames);
    next_tick();
    EXPECT_FALSE(followed.alive(frames));
}

// ---------------------------------------------------------------------------
// The charging eye.

class ChargingEyeTest : public MountainEnemiesTest {
protected:
    // Each charging eye test starts with one unlit pair at (800, 400), already set up, facing
    // right and with 30 health. Its state and clock are left alone here, so tests that need a
    // charge or a pound set them first.
    ChargingEyeTest() {
        picture = pair(kMountainChargingEyeNpc, kChargingEyeList, 800, 400, 60);
        creature = npc_of(*picture);
        set_value(*creature, kNpcMaxHealth, 60);
        set_value(*creature, kNpcLight, 1);
    }
    // A red block, which serves both as the wall that ends a charge and as the target that a pound
    // breaks.
    Sprite* marker(int x, int y) {
        Sprite* m = make(kObject162List, x, y);
        set_value(*m, kObject162Kind, kKindRedBlock);
        return m;
    }
    Sprite* picture = nullptr;
    Sprite* creature = nullptr;
};

TEST_F(ChargingEyeTest, ANewCreatureIsSetUpImmuneAndWatching) {
    Sprite* n = npc(kMountainChargingEyeNpc, 100, 100);
    set_value(*n, kNpcSet, 1);
    // Starts at 1 so that the 60 found afterwards can only have come from setup.
    set_value(*n, kNpcHealth, 1);
    run_mountain_encounters(frames);
    EXPECT_EQ(value(*n, kNpcHealth), 60);
    EXPECT_EQ(value(*n, kNpcFindPlayer), -1);
    EXPECT_EQ(n->get_height(), 120);
    // The fixture's own picture is in the same list but isn't counted: the one expected here is
    // what the run made for the new creature.
    ASSERT_EQ(made(kChargingEyeList).size(), 1u);
    EXPECT_TRUE(made(kChargingEyeList)[0]->is_animation("Eye Idle"));
}

TEST_F(ChargingEyeTest, InTheDarkItKeepsWatchingOtherwiseItSpotsThePlayerAndCharges) {
    set_value(*creature, kNpcFindPlayer, kFindPlayerSeen);
    // The limit lies between 89 and 90: at 90 the creature sees nothing even though it has found
    // the player, and at 89 its clock starts.
    progress(frames).insert(kSubtractive, 90);
    run_mountain_encounters(frames);
    EXPECT_EQ(value(*picture, kChargingEyeClock), 0) << "too dark to see";
    progress(frames).set(kSubtractive, 89);
    run_mountain_encounters(frames);
    EXPECT_GT(value(*picture, kChargingEyeClock), 0);
    int ticks = 1;
    // The bound of 100 ends the loop if the charge never starts, so a failure shows as a wrong
    // tick count and not as a test that hangs.
    while (value(*picture, kChargingEyeState) == kChargingEyeWatching && ticks < 100) {
        run_mountain_encounters(frames);
        ++ticks;
    }
    EXPECT_EQ(value(*creature, kNpcDirection), -1) << "turned to the player on its left";
    // The values 2 to 20 make 19 and 31 to 65 make 35, 54 in all, so the jump from 20 to 30 takes
    // no tick of its own.
    EXPECT_EQ(ticks, 1 + 53) << "2 to 20 at one a tick, the jump to 30, then on to 65";
    EXPECT_EQ(value(*picture, kChargingEyeState), kChargingEyeCharging);
    EXPECT_TRUE(picture->is_animation("Eye Run")) << "the charge starts in the same tick";
    // Spotting spans many ticks, yet the mark may appear only once, so the marks are counted and
    // not merely looked for.
    int spot_marks = 0;
    for (Sprite* e : made(kEffectsList)) {
        spot_marks += value(*e, kEffectsType) == kPlacedMarkEffect && value(*e, kEffectsVariable) == 1 ? 1 : 0;
    }
    EXPECT_EQ(spot_marks, 1);
}

TEST_F(ChargingEyeTest, ACreatureSpottedWhileLitIsBlindedInTheSameTick) {
    set_value(*creature, kNpcLight, 2);
    // With 4 drawn from r(5) the tremble is 4 - 2 = 2, which puts the picture at 802 while the
    // creature stays at 800.
    random_seed = level_frame::seed_for({{5, 4}});
    run_mountain_encounters(frames);
    EXPECT_EQ(value(*picture, kChargingEyeState), kChargingEyeBlinded);
    EXPECT_TRUE(picture->is_animation("Eye Blinded"));
    EXPECT_EQ(picture->get_x(), static_cast<int>(round_half_up(value(*creature, kNpcX))) + 2)
        << "it trembles by r(5) - 2, here at the top";
    EXPECT_EQ(string(*creature, kNpcStrWeaknesses), "1,1,1,1,1,1,0,1,1,1") << "open to hits only now";
    EXPECT_EQ(value(*creature, kNpcDecelerate), 3000);
}

TEST_F(ChargingEyeTest, AChargeStopsToPoundNearAPlayerOnTheGroundOrAtAWall) {
    struct Case {
        int player_x;
        double air;
        bool wall;
        double state;
    };
    // The creature faces right from 800. A player 100 ahead on the ground stops it, but not one in
    // the air, and a player 600 ahead is too far. The last two cases differ only in the wall, so
    // the wall alone accounts for the pound.
    for (const Case& c : {Case{900, 0, false, kChargingEyePounding}, Case{900, 1, false, kChargingEyeCharging},
                          Case{1400, 0, true, kChargingEyePounding}, Case{1400, 0, false, kChargingEyeCharging}}) {
        // The state is set again for each case, since a case that ended in a pound would otherwise
        // carry it into the next.
        set_value(*picture, kChargingEyeState, kChargingEyeCharging);
        set_value(*picture, kChargingEyeClock, 1);
        player->set_position(c.player_x, 400);
        set_value(*player, kMotherAir, c.air);
        Sprite* wall = c.wall ? marker(864, 400) : nullptr;
        run_mountain_encounters(frames);
        EXPECT_EQ(value(*picture, kChargingEyeState), c.state) << c.player_x << " air " << c.air << " wall " << c.wall;
        // The search for a wall ahead may move the creature to test a place, so it has to be put
        // back before the tick ends.
        EXPECT_EQ(creature->exact_x, 800) << "the look ahead leaves it in place";
        // A block left standing would stop the charge of the following case too.
        if (wall != nullptr) wall->destroy();
        next_tick();
    }
}

TEST_F(ChargingEyeTest, APlayerBehindForAQuarterSecondTurnsItRound) {
    set_value(*picture, kChargingEyeState, kChargingEyeCharging);
    set_value(*picture, kChargingEyeClock, 1);
    set_value(*creature, kNpcDirection, 1);
    player->set_position(200, 400);
    // The player is behind a creature that faces right. It goes on charging for 24 runs, and on
    // the 25th it turns and starts to pound in the same tick.
    for (int t = 0; t < 24; ++t) run_mountain_encounters(frames);
    EXPECT_EQ(value(*picture, kChargingEyeState), kChargingEyeCharging);
    run_mountain_encounters(frames);
    EXPECT_EQ(value(*picture, kChargingEyeState), kChargingEyePounding);
    EXPECT_EQ(value(*creature, kNpcDirection), -1);
}

TEST_F(ChargingEyeTest, ThePoundReachesFurtherToTheLeftThanToTheRight) {
    struct Case {
        double facing;
        int dx, dy;
        bool broken;
    };
    // Facing right the pound covers 0 to 127 across, facing left -192 to -1. Up and down, tried
    // facing right, it runs from 160 above to 8 below. Each limit is tested on its last value
    // inside and the first one outside.
    const Case cases[] = {
        {1, 0, 0, true},     {1, 127, 0, true},    {1, 128, 0, false},   {1, -1, 0, false},
        {-1, -192, 0, true}, {-1, -1, 0, true},    {-1, 0, 0, false},    {-1, -193, 0, false},
        {1, 10, -160, true}, {1, 10, 8, true},     {1, 10, 9, false},    {1, 10, -161, false},
    };
    // Keeps the player well away, so that only the block is within reach of the pound.
    player->set_position(0, 2000);
    for (const Case& c : cases) {
        set_value(*creature, kNpcDirection, c.facing);
        set_value(*picture, kChargingEyeState, kChargingEyePounding);
        set_value(*picture, kChargingEyeClock, 2);
        picture->set_animation("Eye Pound");
        // Places the animation on the frame where the pound strikes, so one run is enough to test
        // the reach.
        picture->force_frame(7);
        Sprite* m = marker(800 + c.dx, 400 + c.dy);
        run_mountain_encounters(frames);
        EXPECT_EQ(value(*m, kObject162PoundHit), c.broken ? 1 : 0) << c.facing << " " << c.dx << "," << c.dy;
        // The hit and the start of the chain go together: a block that is struck has both values
        // set, and one out of reach has neither.
        EXPECT_EQ(value(*m, kObject162RedBlockChain), c.broken ? 1 : 0);
        m->destroy();
        next_tick();
    }
}

// The charge's steps (frames 1 and 5 of its run) thud with a shake of 6,
// the pound whooshes at its frame 6, and a creature blinded on screen
// squeals and flashes.
TEST_F(ChargingEyeTest, ItsStepsPoundAndBlindingAreHeard) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {23, 34, 80, 92});
    set_value(*creature, kNpcOnScreen, 1);
    // Keeps the player far ahead of the creature, so the charge in the first two cases isn't cut
    // short by a pound and its steps can be heard.
    player->set_position(2000, 400);
    set_global(frames, kGlobalPanDivisor, 1);  // every sound from the creature, at 800
    struct Case {
        const char* name;
        double state;
        const char* animation;
        int frame;
        double light;
        level_frame::Sounds heard;
        double shake;
    };
    // The two steps use the same pair of sounds at the same volume, but frame 5 plays both 0.4
    // lower in rate than frame 1. Only the steps shake the view.
    const Case cases[] = {
        {"step one", kChargingEyeCharging, "Eye Run", 1, 1, {{23, 2.5, -5}, {92, 1.5, -5}}, 6},
        {"step five", kChargingEyeCharging, "Eye Run", 5, 1, {{23, 2.1, -5}, {92, 1.1, -5}}, 6},
        {"the whoosh", kChargingEyePounding, "Eye Pound", 6, 1, {{80, 1, -2}}, 0},
        {"blinded", kChargingEyeWatching, "Eye Idle", 0, 2, {{34, 4, -5}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(*picture, kChargingEyeState, c.state);
        set_value(*picture, kChargingEyeClock, 1);
        set_value(*creature, kNpcLight, c.light);
        picture->set_animation(c.animation);
        picture->force_frame(c.frame);
        // Cleared for each case, or the shake of 6 from a step would still be there when the
        // whoosh is expected to cause none.
        set_value(camera(frames), kScrollShake, 0);
        level_frame::TestSoundBank::reset_channels();
        // Read before the run, because a blinded picture trembles while its flash stays where the
        // picture was.
        const double x = picture->exact_x;
        const double y = picture->exact_y;
        run_mountain_encounters(frames);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), c.heard);
        // One pan is expected for each sound, all of them taken from the creature's place at 800.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(c.heard.size(), sound_pan(frames, 800)));
        EXPECT_EQ(value(camera(frames), kScrollShake), c.shake);
        if (c.light == 2) {
            // The blinding flashes 64 above the picture on the sprites'
            // layer: frame 7 at half an effect, growing by 300, fading from
            // 200 by 600.
            std::vector<Sprite*> flashes;
            for (Sprite* e : made(kEffectsList)) {
                if (value(*e, kEffectsType) != kPlacedMarkEffect) flashes.push_back(e);
            }
            ASSERT_EQ(flashes.size(), 1u) << "beside the daze mark";
            const Sprite& flash = *flashes[0];
            EXPECT_EQ(layer_index_of(flash), kLayerSprites);
            EXPECT_EQ(flash.exact_x, x);
            EXPECT_EQ(flash.exact_y, y - 64);
            EXPECT_EQ(flash.get_frame(), 7);
            EXPECT_FLOAT_EQ(flash.get_scaled_width(), 0.5f * object_type(kEffectsList).width);
            EXPECT_FLOAT_EQ(flash.get_scaled_height(), 0.5f * object_type(kEffectsList).height);
            EXPECT_EQ((std::vector<double>{value(flash, kEffectsResize), value(flash, kEffectsOpacity),
                                           value(flash, kEffectsSubOpacity)}),
                      (std::vector<double>{300, 200, 600}));
        }
        next_tick();
    }
}

// Touching the player, a hurtful, unstomped, living creature hits it for 20,
// unless the player is still invincible.
TEST_F(ChargingEyeTest, ACreatureHurtsThePlayerItTouchesFor20) {
    struct Case {
        const char* name;
        int player_x;
        double hurtful, stompable, health, invincible;
        bool hits;
    };
    // The first row is the one that hits; each of the others changes a single condition from it,
    // so each condition is shown to prevent the hit by itself.
    const Case cases[] = {
        {"touching", 800, 1, 1, 30, 0, true},   {"apart", 1200, 1, 1, 30, 0, false},
        {"not hurtful", 800, 0, 1, 30, 0, false}, {"stomped", 800, 1, 2, 30, 0, false},
        {"dead", 800, 1, 1, 0, 0, false},       {"invincible", 800, 1, 1, 30, 1, false},
    };
    for (const Case& c : cases) {
        player->set_position(c.player_x, 400);
        set_value(*player, kMotherInvincible, c.invincible);
        set_value(*creature, kNpcHurtful, c.hurtful);
        set_value(*creature, kNpcStompable, c.stompable);
        set_value(*creature, kNpcHealth, c.health);
        run_mountain_encounters(frames);
        int hits = 0;
        for (Sprite* r : made(kRandomsList)) {
            // Both the kind and the amount have to match, so a hit of another strength would not
            // be counted.
            hits += value(*r, kRandomsValue3) == kHitPlayer && value(*r, kRandomsValue2) == 20 ? 1 : 0;
        }
        EXPECT_EQ(hits, c.hits ? 1 : 0) << c.name;
        next_tick();
    }
}

// Two creatures, the second lit and apart from the player: each picture runs
// its state, hurts and is placed through its own creature only, and a dead
// creature's picture runs no state.
TEST_F(ChargingEyeTest, EachPictureActsThroughItsOwnCreatureOnly) {
    Sprite* other_picture = pair(kMountainChargingEyeNpc, kChargingEyeList, 1200, 300, 61);
    Sprite* other = npc_of(*other_picture);
    struct Case {
        const char* name;
        double health, other_health;
        bool blinded, other_blinded;
        int hits;
    };
    const Case cases[] = {
        {"both living", 30, 30, false, true, 1},
        {"the lit one dead", 30, 0, false, false, 1},
        {"the touching one dead", 0, 30, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both pictures go back to watching for each case. A picture blinded in an earlier case
        // would otherwise pass for one that was blinded now.
        for (Sprite* p : {picture, other_picture}) {
            set_value(*p, kChargingEyeState, kChargingEyeWatching);
            p->set_animation("Eye Idle");
        }
        player->set_position(800, 400);
        set_value(*creature, kNpcLight, 1);
        set_value(*other, kNpcLight, 2);
        for (Sprite* n : {creature, other}) set_value(*n, kNpcHurtful, 1);
        set_value(*creature, kNpcHealth, c.health);
        set_value(*other, kNpcHealth, c.other_health);
        // The pictures were made at 800 and 1200, so finding them at 810 and 1190 shows that each
        // follows its own creature. The shift of 10 still leaves the first creature touching the
        // player at 800.
        set_value(*creature, kNpcX, 810);
        set_value(*other, kNpcX, 1190);
        run_mountain_encounters(frames);
        EXPECT_EQ(value(*picture, kChargingEyeState) == kChargingEyeBlinded, c.blinded);
        EXPECT_EQ(value(*other_picture, kChargingEyeState) == kChargingEyeBlinded, c.other_blinded);
        int hits = 0;
        for (Sprite* r : made(kRandomsList)) {
            hits += value(*r, kRandomsValue3) == kHitPlayer && value(*r, kRandomsValue2) == 20 ? 1 : 0;
        }
        EXPECT_EQ(hits, c.hits) << "only the creature that touches the player hurts, once";
        // The places are checked in the cases with a dead creature as well: its picture runs no
        // state but is still moved to it.
        EXPECT_EQ(picture->get_x(), 810);
        EXPECT_NEAR(other_picture->get_x(), 1190, 2) << "a blinded picture trembles";
        next_tick();
    }
}

TEST_F(ChargingEyeTest, AHazardTakesOnlyTheLivingCreaturesItOverlaps) {
    // Stands on the same spot as the creature, so the only thing that can spare it from the hazard
    // is its kind.
    Sprite* bystander = npc(kTowerCrawlerNpc, 800, 400);
    set_value(*bystander, kNpcHealth, 30);
    Sprite* tile = make(kTileList, 800, 400);
    tile->set_animation("a");
    // The tile acts as the hazard on this frame of its animation.
    tile->force_frame(7);
    // One crunch: 38 at (800 + r(200)) / 1000 (the seed draws the top),
    // -4.5 dB, on channel 46 (45 counted from 0).
    level_frame::TestSoundBank bank;
    bank.hear(frames, {38});
    set_global(frames, kGlobalPanDivisor, 1);  // from the hazard, at 800
    random_seed = level_frame::seed_for({{200, 199}});
    run_mountain_encounters(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{38, (800 + 199) / 1000.0, -4.5}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 800)}));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(38), 45);
    // The hazard takes 60 at once and the health isn't held at zero, so 30 becomes -30.
    EXPECT_EQ(value(*creature, kNpcHealth), 30 - 60);
    EXPECT_EQ(value(*bystander, kNpcHealth), 30) << "no other enemy takes the hazard's hit";
}

TEST_F(ChargingEyeTest, ADeadCreatureIsRememberedOnlyWhenItsDataSaysSo) {
    // The order matters: the key stays in the progress once it is written, so the data that must
    // not write it has to be tried first.
    for (const char* data : {"3", "9"}) {
        set_string(*creature, kNpcStrData, data);
        // The start differs from where the creature now stands, at 800 and 400, which shows that
        // the key is built from the start and not from the place of death.
        set_value(*picture, kChargingEyeStartX, 2592);
        set_value(*picture, kChargingEyeStartY, 512);
        set_value(*creature, kNpcHealth, 0);
        run_mountain_encounters(frames);
        const std::string key = beaten_enemy_key(frames, BeatenKey::kEyeBiped, "2592", "512");
        EXPECT_EQ(key, "eyepedro_mountain_5+_2592_512") << "the key the room loader skips the row by";
        EXPECT_EQ(frames.progress().has_key(key), std::string(data) == "9") << data;
    }
}

}  // namespace mountain_enemies_test
