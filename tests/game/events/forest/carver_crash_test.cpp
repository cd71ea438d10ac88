/*
 * Tests the end of the carver fight, from its defeat on the circular track to the smoking wreck on
 * the ground. The stored kAct carries the order: 500 sets up the last lap, 501 drives it until the
 * carver leaves the track, 502 and up play the crash, and 1000 starts the ground stage. A test
 * enters at a chosen point by writing the store, runs the circle defeat or the ground phase, and
 * checks sprites, stored values and sounds. Random results are pinned by picking a seed whose
 * draws are known beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/object11.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/forest/carver_stage_fixture.h"
#include "tests/support/view_flash.h"

namespace carver_crash_test {

using carver_stage_test::CarverStageFixture;

class CarverCrashTest : public ::testing::Test, public CarverStageFixture {
protected:
    // kCircle goes in at 0 with the other keys and is then set to 1, so a test starts with the
    // carver on the circle unless it clears the key.
    CarverCrashTest() {
        for (StoreKey k : {kSpeedTo, kMoveTo, kBehave2, kAngleGo3, kCircle}) w.insert(k, 0);
        w.set(kCircle, 1);
        sounds.hear(frames, {13, 18, 27, 29});
    }
    // One tick is a sixtieth of a second, which is why expected values below divide speeds by 60:
    // a wheel at speed 60 moves 1 pixel, from 1500 to 1501.
    void defeat() { tick(run_carver_circle_defeat); }
    void wreck() { tick(run_carver_ground_phase); }
    Sprite* actor(double id, double x, double y) {
        Sprite* a = make(kDemoList, static_cast<int>(x), static_cast<int>(y));
        set_value(*a, kDemoId, id);
        return a;
    }
    // The last lap's final turn with the carver driving at "anglego3".
    void last_lap(double angle_to_go, double behave = 1, double add = 5) {
        // The defaults for kBehave and kAdd are values that let the carver leave, so a test that
        // passes just an angle decides the outcome with it: 12 leaves, 100 does not.
        w.set(kAct, 501);
        w.set(kBehave, behave);
        w.set(kAdd, add);
        w.set(kAngleGo3, angle_to_go);
    }
    level_frame::TestSoundBank sounds;
    // The one full-view flash (kind 16) over the text layer at the view,
    // frame 23, 60 percent, as big as the view, fading by `fade`.
    void expect_one_view_flash(double fade) {
        const std::vector<Sprite*> flash = live_instances(kEffectsList, value_equals(kEffectsType, kEffectViewOverlay));
        // Asserted, not merely expected, because the lines after it read the first element.
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_EQ(flash[0]->exact_x, view->exact_x);
        EXPECT_EQ(flash[0]->exact_y, view->exact_y);
        EXPECT_EQ(flash[0]->layer, &frames.layer(kLayerText));
        // 60 percent of 255 is 153.
        EXPECT_EQ(flash[0]->blend_color.a, 153);
        level_frame::expect_view_flash(*flash[0], 60, fade);
    }
};

// ---------------------------------------------------------------------------
// The defeat set-up.

TEST_F(CarverCrashTest, TheDefeatSetsUpTheLastLapOnceKeepingTheSpeed) {
    // The starting values differ from those the set-up must leave, such as kBehave 3 against 1 and
    // kAdd 55 against 0, so a key that was not written would show.
    w.set(kAct, 500);
    w.set(kSpeedKey, -40);
    w.set(kBehave, 3);
    w.set(kAdd, 55);
    w.set(kMoveTo, 10);
    w.set(kHurtYou, 1);
    w.insert(kWayFast, 1);
    progress(frames).insert_text(kParty, "robin,elro");
    sounds.add_sound(78);
    defeat();
    EXPECT_TRUE(level_frame::TestSoundBank::playing({78, 0.8, 0})) << "the defeat's flash";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(78), 0) << "heard centred, asked at x 0";
    expect_one_view_flash(150);
    EXPECT_EQ(w.number(kSpeedKey), -40) << "kept through the reset";
    const StoreNumber expected[] = {{kBehave, 1},     {kSpeedTo, -18}, {kBladesAcc, 400},   {kBladeSpeed, 1200},
                                    {kBlades, 0},     {kBlades0, 1},   {kBladesHitable, 1}, {kAct, 501},
                                    {kAdd, 0},        {kMoveTo, 0},    {kHurtYou, 0}};
    for (const StoreNumber& k : expected) EXPECT_EQ(w.number(k.key), k.value) << k.key.text;
    EXPECT_FALSE(w.has(kWayFast));
    // The party's text is emptied but its key stays, unlike kWayFast, which is removed from the
    // store.
    EXPECT_TRUE(progress(frames).has(kParty));
    EXPECT_EQ(progress(frames).text(kParty), "");
    EXPECT_EQ(global(frames, kGlobalHitPause), 40);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1);
    EXPECT_EQ(value(*player, kMotherCutscene), 1);
    EXPECT_TRUE(player_sprite->is_animation("Idle"));
    EXPECT_EQ(effects_with(kEffectViewOverlay), 1) << "the flash";
    // Once: at 501 the keys are left to the last lap.
    w.set(kHurtYou, 1);
    // The set-up would write -18 here and empty the party again, so finding both untouched shows
    // that it did not run a second time.
    w.set(kSpeedTo, -80);
    progress(frames).set_text(kParty, "robin");
    defeat();
    EXPECT_EQ(w.number(kHurtYou), 1);
    EXPECT_EQ(w.number(kSpeedTo), -80);
    EXPECT_EQ(progress(frames).text(kParty), "robin");
    EXPECT_EQ(effects_with(kEffectViewOverlay), 1);
}

// Creature and body are matched by id. The pair with 7 goes; the body with 8 has no creature and
// the creature with 9 has no body, so both stay.
TEST_F(CarverCrashTest, TheDefeatRemovesTheLaunchedCreaturesWithTheirBodies) {
    Sprite* body = make(kRacerBodyList, 0, 0);
    set_value(*body, kEnemyBodyNpcId, 7);
    Sprite* creature = npc(24);
    set_value(*creature, kNpcId, 7);
    Sprite* lone_body = make(kRacerBodyList, 0, 0);
    set_value(*lone_body, kEnemyBodyNpcId, 8);
    Sprite* other = npc(24);
    set_value(*other, kNpcId, 9);
    w.set(kAct, 500);
    run_carver_circle_defeat(frames);
    EXPECT_TRUE(is_destroyed(*creature));
    EXPECT_TRUE(is_destroyed(*body));
    EXPECT_FALSE(is_destroyed(*lone_body)) << "no creature of its own";
    EXPECT_FALSE(is_destroyed(*other));
}

// The blast does not depend on the sound: the explosion and the shake of 10 come at volume 0 as
// well, and just the sound on channel 4 is held back.
TEST_F(CarverCrashTest, TheLastLapExplodesOnTheBlastChannelOnlyWithSoundEffects) {
    Sprite* body = part(kCarverMainBody, 900, 300);
    set_value(*body, kCarverPartV, 1);
    // 500 degrees to go lies far outside the arrival window, so the lap goes on through both
    // passes.
    last_lap(500);
    int y_drawn = 0;
    for (double volume : {0.0, 1.0}) {
        SCOPED_TRACE(volume);
        level_frame::TestSoundBank::reset_channels();
        w.set(kBaseFxVolume, volume);
        // Moves the clock past the wait between explosions, so that each pass makes one.
        frames.frame_time += 0.2;
        // The explosion's speed, then its y and x: the speed and the x drawn
        // at their tops.
        const std::uint32_t seed = level_frame::seed_for({{150, 149}, {261, level_frame::kAnyDraw}, {261, 260}});
        // The y draw is left free when the seed is chosen, so its value is read back by replaying
        // the seed over the same three ranges, in the order in which the step draws them.
        y_drawn = level_frame::replayed_draws(seed, std::array{150, 261, 261}, {})[1];
        defeat();
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), volume > 0 ? 4 : -1);
        EXPECT_EQ(value(*view_camera, kScrollShake), 10);
    }
    EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 1.4, -14}));
    EXPECT_EQ(effects_with(0), 2) << "an explosion over the body each time";
    // The last rising (-90) from up to 130 past the part either way on the
    // sprites' layer at up to 299.
    const Sprite* e = live_instances(kEffectsList, value_equals(kEffectsType, 0)).back();
    EXPECT_TRUE(e->is_animation("Explosion 2"));
    EXPECT_EQ(e->layer, &frames.layer(kLayerSprites));
    // A draw from 261 gives 0 to 260, so the x runs from 770 to 1030 and the top draw lands on
    // 1030.
    EXPECT_EQ(e->exact_x, 900 - 130 + 260);
    EXPECT_EQ(e->exact_y, 300 - 130 + y_drawn);
    EXPECT_EQ(value(*e, kEffectsMoveDir), -90);
    EXPECT_EQ(value(*e, kEffectsMoveSpeed), 150 + 149);
}

// ---------------------------------------------------------------------------
// Leaving the track.

TEST_F(CarverCrashTest, TheCarverLeavesTheTrackOnlyInsideTheArrivalWindow) {
    // The carver leaves with more than 0 and at most 30 degrees to go. The last two rows use a
    // good angle of 20 and spoil one other condition each: kAdd at 0, then kBehave at 2.
    const struct {
        double to_go;
        double behave;
        double add;
        bool leaves;
    } cases[] = {{30, 1, 5, true}, {0.5, 1, 5, true}, {31, 1, 5, false}, {0, 1, 5, false},
                 {-2, 1, 5, false}, {20, 1, 0, false}, {20, 2, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.to_go << " " << c.behave << " " << c.add);
        // A row that leaves clears kCircle, so it has to be set again before the next one.
        w.set(kCircle, 1);
        last_lap(c.to_go, c.behave, c.add);
        run_carver_circle_defeat(frames);
        EXPECT_EQ(w.number(kAct), c.leaves ? 502 : 501);
        EXPECT_EQ(w.number(kCircle), c.leaves ? 0 : 1);
    }
}

TEST_F(CarverCrashTest, LeavingTheTrackThrowsTheWheelsAndPutsThePlayerOnTheArenaFloor) {
    // Both parts are of the same kind and in the same place; the role alone decides that the wheel
    // is thrown and the link destroyed.
    Sprite* wheel = part(kCarverFirstWheel, 100, 100);
    Sprite* link = part(kCarverFirstWheel, 100, 100);
    set_value(*link, kCarverPartRole, kCarverWheelLink);
    Sprite* bystander = actor(1, 3000, 500);
    set_value(*view, kReferenceCameraHeld, 1);
    // This spot is inside the view, so the player's move to 1990 comes from the leaving and not
    // from the pull-back of players outside the view.
    move_player(700, 400);
    last_lap(12);
    level_frame::TestSoundBank::reset_channels();
    // The wheel's speeds are the leaving's only draws, x first: both at the
    // top of their ranges.
    random_seed = level_frame::seed_for({{300, 299}, {300, 299}});
    run_carver_circle_defeat(frames);
    const level_frame::Sounds heard = level_frame::TestSoundBank::heard();
    // The comparison takes a range of two sounds, which would run past the end of a shorter list.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(level_frame::Sounds(heard.begin(), heard.begin() + 2), (level_frame::Sounds{{29, 0.65, -4}, {27, 0.75, -5}}))
        << "beside the last lap's blast on its own channel";
    EXPECT_EQ(level_frame::TestSoundBank::pans()[0], 0) << "heard centred, asked at x 0";
    EXPECT_EQ(level_frame::TestSoundBank::pans()[1], 0);
    // The step's new sprites are committed first, so that the searches below find them.
    frames.commit_new_instances();
    expect_one_view_flash(300);
    // Three shock waves along the arena's floor behind, where the carver
    // leaves the track.
    const std::vector<Sprite*> waves = live_instances(kRandomsList, [](const Sprite&) { return true; });
    ASSERT_EQ(waves.size(), 3u);
    // One wave at the x of the track's centre and one 112 pixels to either side.
    const double wave_xs[] = {1920, 1808, 2032};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(waves[k]->exact_x, wave_xs[k]);
        EXPECT_EQ(waves[k]->exact_y, 2064);
        EXPECT_EQ(waves[k]->layer, &frames.layer(kLayerBack));
        EXPECT_EQ(value(*waves[k], kRandomsValue2), 1);
        EXPECT_EQ(value(*waves[k], kRandomsValue3), -90);
        EXPECT_EQ(value(*waves[k], kRandomsValue4), 400);
        EXPECT_EQ(value(*waves[k], kRandomsValue5), 212);
    }
    EXPECT_EQ(w.number(kAct), 502);
    EXPECT_EQ(w.number(kBehave), 0) << "the behaviour keys reset";
    EXPECT_EQ(value(*wheel, kCarverDebrisSpeedX), 149) << "-150 + 299";
    EXPECT_EQ(value(*wheel, kCarverDebrisSpeedY), -599) << "-300 - 299";
    EXPECT_TRUE(is_destroyed(*link));
    EXPECT_EQ(player->exact_x, 1990);
    EXPECT_EQ(player->exact_y, 2064);
    EXPECT_EQ(bystander->exact_x, 1894);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 0);
    EXPECT_TRUE(player_sprite->is_animation("Balance"));
    EXPECT_EQ(value(*view_camera, kScrollShake), 50);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 30);
    // Left again with both draws at the bottom, the x speed's range ends at
    // -150, not a step short of it.
    last_lap(12);
    // Draws of 0 give -150 and -300. Together with the top draws above, the x speed runs from -150
    // to 149 and the y speed from -599 to -300.
    random_seed = level_frame::seed_for({{300, 0}, {300, 0}});
    run_carver_circle_defeat(frames);
    EXPECT_EQ(value(*wheel, kCarverDebrisSpeedX), -150);
    EXPECT_EQ(value(*wheel, kCarverDebrisSpeedY), -300);
}

TEST_F(CarverCrashTest, APlayerOutsideTheViewIsPulledBackUntilTheCarverLeaves) {
    // Bystanders are judged by a different border than the player: x 50 is inside the view and is
    // still pulled, while 500 stays.
    Sprite* outside = actor(1, 50, 400);
    Sprite* inside = actor(1, 500, 400);
    // (player x, "anglego3", pulled back): the view is 1280 by 720 from
    // (0, 0), with a margin of 32.
    const struct {
        double x;
        double to_go;
        bool pulled;
    } cases[] = {{1311, 100, false}, {-32, 100, false}, {1312, 100, true}, {-33, 100, true}, {5000, 360, false}};
    // -32 and 1311 are the last positions left alone, since 1280 + 32 = 1312 already counts as
    // outside. With 360 degrees to go even x 5000 is not pulled.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.to_go);
        move_player(c.x, 400);
        // Put back for each row, since a pull leaves it at 1894.
        outside->set_position(50, 400);
        last_lap(c.to_go);
        run_carver_circle_defeat(frames);
        EXPECT_EQ(player->exact_x, c.pulled ? 1990 : c.x);
        EXPECT_EQ(outside->exact_x, c.pulled ? 1894 : 50);
        EXPECT_EQ(w.number(kAct), 501);
    }
    // The last row pulls nobody, so the animation read here was set by an earlier pull and has
    // stayed on.
    EXPECT_EQ(string(*outside, kDemoStrAnimation), "Scared");
    EXPECT_EQ(inside->exact_x, 500) << "a bystander already in the arena stays";
}

// ---------------------------------------------------------------------------
// The crash, tick by tick.

TEST_F(CarverCrashTest, TheCrashLaysTheWreckOnTheGroundAndStartsTheGroundStage) {
    Sprite* body = part(kCarverMainBody, 1500, 1900);
    Sprite* hand = part(kCarverHand, 1500, 1900);
    Sprite* blade = part(kCarverBlade, 1500, 1900);
    set_value(*blade, kCarverPartTilt, 40);
    Sprite* wheel = part(kCarverFirstWheel, 1500, 1900);
    set_value(*wheel, kCarverDebrisSpeedX, 60);
    Sprite* wall = make(kObstacleList, 1728, 2064);
    // One pixel off in x, to prove that the wall's place is compared exactly.
    Sprite* other_wall = make(kObstacleList, 1729, 2064);
    elro(1700, 2700);
    const float width = body->get_scaled_width();
    // A width of 0 equals its own negative, so without this the mirroring check at the end would
    // prove nothing.
    ASSERT_GT(width, 0);
    // Already in the air below the ledge when the wall breaks.
    move_player(1990, 2300);
    set_value(*player, kMotherAir, 0);
    w.set(kAct, 502);
    w.set(kCircle, 0);
    defeat();
    // The heading is 5 degrees, so the 20 pixels of the first tick split into about 19.92 across
    // and 1.74 down.
    EXPECT_NEAR(body->exact_x, 1500 + 20 * std::cos(5 / kDegreesPerRadian), 1e-3) << "off along its heading";
    EXPECT_NEAR(body->exact_y, 1900 + 20 * std::sin(5 / kDegreesPerRadian), 1e-3);
    EXPECT_EQ(wheel->exact_x, 1501);
    bool wall_broken = false;
    int floors = 0;
    level_frame::Sounds heard;
    // The bound of 400 ticks, under seven seconds, makes a crash that does not reach 1000 fail
    // instead of looping forever.
    for (int n = 0; n < 400 && w.number(kAct) < 1000; ++n) {
        // Cleared before each tick, so that `now` holds the sounds of one tick and the running
        // list takes in each sound once.
        level_frame::TestSoundBank::reset_channels();
        defeat();
        const level_frame::Sounds now = level_frame::TestSoundBank::heard();
        heard.insert(heard.end(), now.begin(), now.end());
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] == level_frame::TestSoundBank::Heard{29, 0.65, -4}) {
                EXPECT_EQ(level_frame::TestSoundBank::pans()[i], 0) << "the groan heard centred, asked at x 0";
            }
        }
        const double act = w.number(kAct);
        if (act < 570) {
            EXPECT_EQ(w.number(kBehave), 0) << act;
        }
        if (act >= 560) {
            // The body, the hand and the blade are left; the wheel was the loose part.
            EXPECT_EQ(frames.list(kPartList).instance_count(), 3) << "the loose parts gone at " << act;
        }
        // The count falling from 2 to 1 marks the tick on which the wall breaks. The flag lets the
        // block run on that tick alone, before later ticks move the wreck on.
        if (!wall_broken && frames.list(kObstacleList).instance_count() == 1) {
            wall_broken = true;
            EXPECT_GE(act, 570);
            EXPECT_EQ(w.number(kBehave), -1);
            EXPECT_EQ(body->exact_x, 2054);
            EXPECT_EQ(body->exact_y, 2782);
            EXPECT_EQ(body->get_frame(), 11);
            // This sway and the hand's 400 and 800 are the values from which the wreck then dies
            // down; the settling test below starts from the same numbers.
            EXPECT_EQ(value(*body, kCarverBodySway), 30);
            EXPECT_EQ(value(*hand, kCarverHandReach), 400);
            EXPECT_EQ(value(*hand, kCarverHandSwingSpeed), 800);
            EXPECT_EQ(value(*blade, kCarverPartTilt), 0);
            EXPECT_EQ(now, (level_frame::Sounds{{18, 1.3, -4}, {27, 0.85, -6}, {13, 1, 0}}))
                << "the wall breaks and the player, already below the ledge, lands";
            const double from_player = sound_pan(frames, player_x(frames));
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{from_player, 0, from_player}))
                << "the break's 18 and the landing's 13 from the player, its 27 asked at x 0";
            EXPECT_EQ(value(*view_camera, kScrollShake), 40);
            EXPECT_EQ(value(*view_camera, kScrollShakeVel), 30);
        }
        floors = frames.list(kSolidBlockList).instance_count();
    }
    EXPECT_TRUE(wall_broken);
    EXPECT_EQ(frames.list(kObstacleList).first_instance(), other_wall) << "only the wall at its exact place";
    (void)wall;
    // Mirroring negates the width, so a second flip would bring the positive value back.
    EXPECT_FLOAT_EQ(body->get_scaled_width(), -width) << "mirrored once";
    EXPECT_FLOAT_EQ(hand->get_scaled_width(), -width);
    EXPECT_EQ(floors, 1) << "one landing";
    EXPECT_EQ(frames.list(kSolidBlockList).first_instance()->layer, &frames.layer(kLayerCollisions)) << "the ledge";
    // Counted over the ticks of the loop, so a landing repeated on a later tick would raise the
    // number to 2.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), level_frame::TestSoundBank::Heard{13, 1, 0}), 1) << "the player lands";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), level_frame::TestSoundBank::Heard{29, 0.65, -4}), 1)
        << "a groan once, as the blasts end";
    EXPECT_TRUE(player_sprite->is_animation("Thump"));
    EXPECT_EQ(string(*view, kReferenceStrSongRequest), "machines,4,1,0,0");
    // The ground stage's start.
    EXPECT_EQ(w.number(kAct), 1000);
    EXPECT_EQ(w.number(kAdd), -60);
    EXPECT_EQ(value(*player, kMotherCutscene), 0);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1);
    // Counted because the checks inside the branches would pass unseen if no such sprite existed.
    int companions = 0;
    int carvers = 0;
    each_instance(frames, kNpcList, [&](const Sprite& n) {
        EXPECT_EQ(n.layer, &frames.layer(kLayerCollisions)) << "the companion and the carver alike";
        if (value(n, kNpcType) == kElroAgent) {
            ++companions;
            EXPECT_EQ(n.get_x(), 1700);
            EXPECT_EQ(n.get_y(), 2700);
        }
        if (is_carver_npc(n)) {
            ++carvers;
            EXPECT_EQ(value(n, kNpcHealth), 1200);
            EXPECT_EQ(value(n, kNpcMaxHealth), 1200);
            EXPECT_EQ(value(n, kNpcVulnerable), 1);
            EXPECT_EQ(string(n, kNpcStrWeaknesses), "-1,-1,-1,-1,-1,-1,0,-1,-1,-1");
        }
    });
    EXPECT_EQ(companions, 1);
    EXPECT_EQ(carvers, 1);
}

TEST_F(CarverCrashTest, WithoutTheWallThePlayerNeverLandsButTheGroundStageStillStarts) {
    part(kCarverMainBody, 1500, 1900);
    // One pixel too low, so the wall is not broken and no ledge is laid for the player to land on.
    // kAct still runs on to 1000, since it does not wait for the landing.
    make(kObstacleList, 1728, 2065);
    move_player(1990, 2300);
    set_value(*player, kMotherAir, 0);
    w.set(kAct, 502);
    for (int n = 0; n < 400 && w.number(kAct) < 1000; ++n) defeat();
    EXPECT_EQ(w.number(kAct), 1000);
    EXPECT_EQ(frames.list(kObstacleList).instance_count(), 1);
    EXPECT_EQ(frames.list(kSolidBlockList).instance_count(), 0);
    EXPECT_FALSE(player_sprite->is_animation("Thump"));
}

TEST_F(CarverCrashTest, TheCrashRaisesDustAndRubbleOnTheArenaFloorWhereTheCarverLeft) {
    // Each row takes its draws to their tops: the dust's speed, its x (the
    // term taken off drawn first), the rubble's fall and direction, then
    // its x.
    const level_frame::TopDraws seeds[] = {
        {"the dust's speed", {{300, 299}}},
        {"the dust's x", level_frame::draws_after(1, {{256, 255}, {256, 255}})},
        {"the rubble's fall", level_frame::draws_after(3, {{1500, 1499}})},
        {"the rubble's direction", level_frame::draws_after(4, {{1000, 999}})},
        {"the rubble's x", level_frame::draws_after(5, {{256, 255}, {256, 255}})},
    };
    for (const auto& [tops, draws] : seeds) {
        SCOPED_TRACE(tops);
        remove_all({kEffectsList});
        // The step moves kAct on, so each row has to start again from 509, a point of the crash at
        // which dust and rubble are made.
        w.set(kAct, 509);
        frames.frame_time += 0.2;  // the dust's timer due
        // The ranges stand in drawing order: the dust's speed and two x terms, then the rubble's
        // fall, direction and two x terms. The row for the fall leaves the first three draws free
        // and fixes the fourth.
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(draws),
                                                               std::array{300, 256, 256, 1500, 1000, 256, 256}, draws);
        defeat();
        const std::vector<Sprite*> made = live_instances(kEffectsList, [](const Sprite&) { return true; });
        // The dust is made first, so index 0 is the puff and index 1 the rubble.
        ASSERT_EQ(made.size(), 2u) << "a puff of dust and a piece of rubble";
        for (const Sprite* e : made) {
            EXPECT_EQ(e->layer, &frames.layer(kLayerBack));
            EXPECT_EQ(e->exact_y, 2064);
        }
        // Rising (-90) from up to 255 either side of 1920.
        EXPECT_TRUE(made[0]->is_animation("Smoke 2"));
        // The difference of two draws from 0 to 255 spreads the x from 1665 to 2175. With both at
        // 255, as in the row for the dust's x, they cancel out and leave 1920.
        EXPECT_EQ(made[0]->exact_x, 1920 + d[2] - d[1]);
        EXPECT_EQ(value(*made[0], kEffectsMoveDir), -90);
        EXPECT_EQ(value(*made[0], kEffectsMoveSpeed), 100 + d[0]);
        EXPECT_EQ(made[1]->exact_x, 1920 + d[6] - d[5]);
        expect_rubble(*made[1], d[3], d[4]);
    }
}

// ---------------------------------------------------------------------------
// The wreck on the ground.

TEST_F(CarverCrashTest, TheWreckSettlesWhileItsSwayAndItsHandsDieDown) {
    Sprite* body = part(kCarverMainBody, 2054, 2782);
    set_value(*body, kCarverBodySway, 30);
    Sprite* hand = part(kCarverHand);
    set_value(*hand, kCarverHandReach, 400);
    set_value(*hand, kCarverHandSwingSpeed, 800);
    Sprite* blade = part(kCarverBlade);
    w.set(kBehave, -1);
    w.set(kAct, 1000);
    wreck();
    // The phase turns by 550 degrees a second, about 9.17 in one tick.
    const double phase = 550.0 / 60;
    EXPECT_NEAR(value(*body, kCarverBodySwayPhase), phase, 1e-9);
    // The heading uses the sway from before this tick's loss: 30 * sin(9.17 degrees) + 5 is about
    // 9.78.
    EXPECT_NEAR(value(*body, kCarverPartHeading), 30 * std::sin(phase / kDegreesPerRadian) + 5, 1e-9);
    const double sway = 30 - 10.0 / 60;
    EXPECT_NEAR(value(*body, kCarverBodySway), sway, 1e-9);
    // The blade trails the body's phase by 90 degrees and uses the sway after its loss, 29.83,
    // which gives about -73.6. Taking the old 30 would give -74.0 and fail.
    EXPECT_NEAR(value(*blade, kCarverPartLateTilt), std::sin((phase - 90) / kDegreesPerRadian) * sway * 2.5, 1e-9);
    EXPECT_NEAR(value(*hand, kCarverHandSwing), 800.0 / 60, 1e-9);
    // The reach shrinks by 400 a second, so it gets from 400 to its floor of 48 in 0.88 s.
    EXPECT_NEAR(value(*hand, kCarverHandReach), 400 - 400.0 / 60, 1e-9);
    for (int n = 0; n < 180; ++n) {
        wreck();
        // From rest, two lifts of at most 7 pixels, less the quarter that settles at once, raise
        // the body by 10.5 to 2771.5, just short of this limit.
        EXPECT_GT(body->exact_y, 2771) << n;
        EXPECT_LE(body->exact_y, 2782) << n;
        // The phase turns through more than four full circles in these three seconds, so this
        // holds only if it is wrapped.
        EXPECT_LE(value(*body, kCarverBodySwayPhase), 360);
    }
    // Losing 10 a second, the sway needs 162 of the 181 ticks to get from 30 to 3; without the
    // floor it would end at about -0.17.
    EXPECT_EQ(value(*body, kCarverBodySway), 3) << "its floor after 2.7 s";
    EXPECT_GT(body->exact_x, 2054);
    EXPECT_LT(body->exact_x, 2300);
    EXPECT_EQ(value(*hand, kCarverHandReach), 48);
    EXPECT_EQ(value(*hand, kCarverHandSwingSpeed), 50);
    // 0.15 s is 9 ticks, so 181 ticks give about 20 puffs; the margin allows for where the first
    // and the last one fall.
    EXPECT_NEAR(effects_with(0), 181 / 9.0, 1.5) << "smoke every 0.15 s";
}

TEST_F(CarverCrashTest, TheWreckSmokesRisingFromAboveItsBody) {
    Sprite* body = part(kCarverMainBody, 2054, 2782);
    w.set(kBehave, -1);
    w.set(kAct, 1000);
    // Both lifts, then the smoke's speed, its y and its x; no seed takes all
    // three to their tops at once.
    const level_frame::TopDraws seeds[] = {
        {"the speed and the x", level_frame::draws_after(2, {{200, 199}, {224, level_frame::kAnyDraw}, {264, 263}})},
        {"the y", level_frame::draws_after(2, {{200, level_frame::kAnyDraw}, {224, 223}})},
        {"both lifts", {{8, 7}, {8, 7}}},
    };
    for (const auto& [tops, draws] : seeds) {
        SCOPED_TRACE(tops);
        remove_all({kEffectsList});
        frames.frame_time += 1.2;  // every timer of the wreck due
        // The two lifts are drawn before the smoke, so indexes 2, 3 and 4 hold the puff's speed, y
        // and x.
        const std::vector<int> drawn =
            level_frame::replayed_draws(level_frame::seed_for(draws), std::array{8, 8, 200, 224, 264}, draws);
        // Each row measures the body from 2782 again, so no lift may carry over from the row
        // before. With both lifts at 7 it stands at 2771.5.
        wreck();
        // Lifted by both draws, then settled back a quarter of the way.
        EXPECT_NEAR(body->exact_y, 2782 - (drawn[0] + drawn[1]) * 0.75, 1e-9);
        // A puff rising (-90) from up to 263 right of 212 left of the body
        // and up to 223 above it, on the sprites' layer, at up to 249.
        const std::vector<Sprite*> smoke = live_instances(kEffectsList, value_equals(kEffectsType, 0));
        ASSERT_EQ(smoke.size(), 1u);
        EXPECT_TRUE(smoke[0]->is_animation("Smoke 1"));
        EXPECT_EQ(smoke[0]->layer, &frames.layer(kLayerSprites));
        // Made at whole pixels.
        EXPECT_EQ(smoke[0]->exact_x, std::floor(body->exact_x) - 212 + drawn[4]);
        // The y starts from the body as lifted and settled, with the fraction dropped before the
        // draw is taken off: 2771.5 and a draw of 100 give 2671.
        EXPECT_EQ(smoke[0]->exact_y, std::floor(body->exact_y) - drawn[3]);
        EXPECT_EQ(smoke[0]->blend_color.a, 153) << "60 percent";
        EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), -90);
        EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 50 + drawn[2]);
    }
}

TEST_F(CarverCrashTest, StunnedOrDiggingTheWreckLeavesItsHeadingAndStunnedItsHands) {
    Sprite* body = part(kCarverMainBody, 2054, 2782);
    set_value(*body, kCarverBodySway, 30);
    set_value(*body, kCarverPartHeading, 17);
    Sprite* hand = part(kCarverHand);
    set_value(*hand, kCarverHandSwingSpeed, 800);
    w.set(kAct, 1000);
    // Two calls are made, yet the swing checked after the loop is that of a single tick, 13.33, so
    // one of the two behaviours held the hands still.
    for (double behave : {-2.0, -4.0}) {
        w.set(kBehave, behave);
        wreck();
        EXPECT_EQ(value(*body, kCarverPartHeading), 17) << behave;
        EXPECT_LT(value(*body, kCarverBodySway), 30) << "still decays";
    }
    EXPECT_NEAR(value(*hand, kCarverHandSwing), 800.0 / 60, 1e-9) << "only while not stunned";
}

TEST_F(CarverCrashTest, TheBladesSettleToRestOnlyBeforeTheGroundStage) {
    for (double act : {600.0, 1000.0}) {
        // Cleared for each act, so that a 1 can only come from this call. 600 is still part of the
        // crash, while 1000 is where the ground stage begins.
        w.set(kBlades0, 0);
        w.set(kAct, act);
        w.set(kBehave, -1);
        wreck();
        EXPECT_EQ(w.number(kBlades0), act < 1000 ? 1 : 0) << act;
    }
}

}  // namespace carver_crash_test
