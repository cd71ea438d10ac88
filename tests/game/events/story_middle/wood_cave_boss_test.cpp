/*
 * Checks the cave boss fight in two layers. The first part calls the plain functions that turn
 * pull points into strip heights and rope pieces, with no room involved. The second part runs the
 * room through the area's root: the start on entry, the intro's clock, the pull sound, the walls
 * and rope, the easing strips and the grab. Both pull points, the floor line and the rope line are
 * shared through keys in w, so moving a point there moves the strips and the rope on the next
 * tick. Most room tests write those keys themselves instead of starting the fight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace wood_cave_boss_test {

using story_middle_fixture::animation;

// ---------------------------------------------------------------------------
// The tent of one pull point over one strip (floor line 528, half-width 100
// unless said).

struct TentCase {
    const char* name;
    // The strip's target height before this pull, which an earlier pull may already have moved off
    // the floor line.
    double target;
    double strip_x;
    // Holds x, y and half-width. Y grows downward, so a point with y above 528 pulls down and one
    // below 528 pulls up.
    PullPoint point;
    double after;
};
// GoogleTest finds this through the type's namespace and prints the case name on failure instead
// of the raw bytes.
void PrintTo(const TentCase& c, std::ostream* out) { *out << c.name; }

class TentTest : public ::testing::TestWithParam<TentCase> {};

TEST_P(TentTest, PullsTheStripsTargetTowardTheTent) {
    const TentCase& c = GetParam();
    const double after = pull_strip_target(c.target, c.strip_x, 528, c.point);
    if (std::isnan(c.after)) {
        EXPECT_TRUE(std::isnan(after));
    } else {
        EXPECT_DOUBLE_EQ(after, c.after);
    }
}

// The pull fades evenly to nothing at the half-width: at x 1050, 50 of 100 out, half of the 100
// remains, so 528 + 50 = 578. Downward results stop at 720, so 728 becomes 720, while upward ones
// have no limit. When a strip is pulled twice, the stronger pull in that direction wins: 700 stays
// against 628, but 550 moves to 628. A point on the floor line changes nothing, even for a strip
// resting at 540.
INSTANTIATE_TEST_SUITE_P(
    Strips, TentTest,
    ::testing::Values(TentCase{"under a downward pull", 528, 1000, {1000, 578, 100}, 578},
                      TentCase{"halfway out", 528, 1050, {1000, 628, 100}, 578},
                      TentCase{"a downward pull is capped", 528, 1000, {1000, 728, 100}, 720},
                      TentCase{"under an upward pull", 528, 1000, {1000, 428, 100}, 428},
                      TentCase{"an upward pull is not capped", 528, 1000, {1000, 28, 100}, 28},
                      TentCase{"at the half-width", 528, 1100, {1000, 628, 100}, 528},
                      TentCase{"beyond the half-width, down", 528, 1200, {1000, 628, 100}, 528},
                      TentCase{"beyond the half-width, up", 528, 900 - 50, {1000, 428, 100}, 528},
                      TentCase{"a half-width of 0", 528, 1000, {1000, 628, 0}, 528},
                      TentCase{"at rest", 540, 1000, {1000, 528, 100}, 540},
                      TentCase{"a second pull down keeps the deeper", 700, 1000, {1000, 628, 100}, 700},
                      TentCase{"a second pull down goes deeper", 550, 1000, {1000, 628, 100}, 628},
                      TentCase{"a second pull up keeps the higher", 400, 1000, {1000, 450, 100}, 400},
                      TentCase{"a second pull up goes higher", 500, 1000, {1000, 450, 100}, 450}));

TEST(RopeLayoutTest, RestingPointsLayTheSlantsFlat) {
    // Each point spans its x plus and minus its half-width: 1280 with 360 gives 920 to 1640, and
    // 1040 with 300 gives 740 to 1340. The flat pieces start or end at these edges, and the slants
    // start at them and lean towards the point.
    const RopeLayout rope = lay_out_wood_rope({1280, 528, 360}, {1040, 528, 300}, 528, 560);
    EXPECT_EQ(rope[0].x, 0);
    EXPECT_EQ(rope[0].width, 920);
    // The loop counts from 0, while the failure message gives the piece number from 1.
    for (int k : {1, 4}) EXPECT_DOUBLE_EQ(rope[static_cast<std::size_t>(k)].target_angle, 0) << k + 1;
    for (int k : {2, 5}) EXPECT_DOUBLE_EQ(rope[static_cast<std::size_t>(k)].target_angle, 180) << k + 1;
    // The width is measured from the rope's line at 560 but the angle from the floor line at 528.
    // At rest the slant is therefore level yet slightly longer than 360, about 361.4.
    EXPECT_DOUBLE_EQ(rope[1].target_width, std::sqrt(32.0 * 32 + 360 * 360)) << "from the rope's line";
    EXPECT_EQ(rope[1].x, 920);
    EXPECT_EQ(rope[2].x, 1640);
    EXPECT_EQ(rope[3].x, 1640);
    // A width may be negative: this piece starts at 1640 and runs back to 740, which makes -900.
    EXPECT_EQ(rope[3].width, 740 - 1640);
    EXPECT_EQ(rope[4].x, 740);
    EXPECT_EQ(rope[6].x, 1340);
    EXPECT_EQ(rope[6].width, 2560);
    for (const RopePiece& piece : rope) EXPECT_EQ(piece.y, 560);
    for (int k : {0, 3, 6}) EXPECT_FALSE(rope[static_cast<std::size_t>(k)].slanted);
}

TEST(RopeLayoutTest, ARaisedPointsSlantsComeFromWholePixels) {
    // The fractions are cut off, not rounded: 1280.9 becomes 1280, 420.7 becomes 420 and 528.5
    // becomes 528. Rounding would give 1281 and 421 and so other angles.
    const RopeLayout rope = lay_out_wood_rope({1280.9, 420.7, 360}, {1040, 528, 360}, 528.5, 560);
    EXPECT_DOUBLE_EQ(rope[1].target_angle, degrees_atan2(420 - 528, 1280 - 920));
    EXPECT_DOUBLE_EQ(rope[2].target_angle, degrees_atan2(420 - 528, 1280 - 1640));
}

// ---------------------------------------------------------------------------
// The room, through the area's root.

class CaveBossTest : public story_middle_fixture::StoryFixture {
protected:
    // Strips are forced to frame 58, so animation "5" needs more frames than that.
    CaveBossTest()
        : StoryFixture("wood", run_story_wood,
                       {{kTileList, {animation("Default", 1), animation("5", 60)}},
                        {kSolidBlockList, {animation("Default", 3)}},  // past the rope's frame 2
                        {kEffectsList, {animation("Default", 1), animation("Smoke 2", 1)}}}) {
        for (LevelFlag f : {LevelFlag::kStoryDispatch, LevelFlag::kGameplay, LevelFlag::kSharedRoutines,
                            LevelFlag::kSpawners}) {
            set_flag(frames, f, true);
        }
        init_parameter_keys(frames);
        sounds.hear(frames, {29});
        in_room("24+");
        frames.loop_count = 10;
    }
    // A floor strip for the machine to move: tile animation "5" at frame 58 on the back layer.
    Sprite& strip(double x, double y) {
        Sprite& t = place(kTileList, static_cast<int>(x), static_cast<int>(y), kLayerBack);
        t.set_animation("5");
        t.force_frame(58);
        return t;
    }
    // Writes a resting machine: both points on the floor line with half-width 360, no sound
    // requested and no shaking. A test can then move a single key and see its effect alone.
    // Without these keys the room would have to be entered to get them.
    void pull_keys() {
        w.insert(kPullX1, 1280);
        w.insert(kPullY1, 528);
        w.insert(kPullW1, 360);
        w.insert(kPullX2, 1040);
        w.insert(kPullY2, 528);
        w.insert(kPullW2, 360);
        w.insert(kCaveFloorY, 528);
        w.insert(kCaveRopeY, 528);
        w.insert(kMultip, 15);
        w.insert(kSounding, 0);
        w.insert(kShaking, 0);
    }
    // The pull's groan on channel 47, as a player hears it.
    bool pull_sound_played() {
        // Channels are indexed from 0, so channel 47 is found at 46. Both the channel and the
        // volumes have to match for the sound to count.
        return level_frame::TestSoundBank::channel_of(29) == 46 &&
               level_frame::TestSoundBank::heard(29) == level_frame::TestSoundBank::Heard{29, 0.45, -5};
    }
    level_frame::TestSoundBank sounds;
};

TEST_F(CaveBossTest, TheFightStartsOnEntryOnlyWithinTheCaveStory) {
    make_scene_arrays();
    // 0 and 4 are stages at which entering must not start the fight.
    for (double stage : {0.0, 4.0}) {
        p.remove(kCaveStory);
        p.insert(kCaveStory, stage);
        entering("24+");
        tick();
        EXPECT_FALSE(w.has(kPullX1)) << stage;
    }
    // At stage 2 the fight starts and moves the stage to 4, one of the values refused above, so
    // entering again cannot start it twice.
    p.set(kCaveStory, 2);
    w.insert(kRumble, 3);
    w.insert(kPullX1, 99);
    // The stale clock shows the difference between the keys: the pull point keeps its old 99, but
    // the intro is put back to 0.
    w.insert(kIntro, 250);
    set_value(reference_object(frames), kReferenceHealth, 40);
    entering("24+");
    tick();
    EXPECT_EQ(p.number(kCaveStory), 4);
    EXPECT_FALSE(w.has(kRumble));
    EXPECT_EQ(w.number(kPullX1), 99) << "a present key keeps its value";
    EXPECT_EQ(w.number(kPullW2), 360);
    EXPECT_EQ(w.number(kMultip), 15);
    EXPECT_EQ(w.number(kIntro), 0);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_TRUE(scene_loaded("mina_caveboss2")) << log;
    EXPECT_EQ(player_controller(frames).exact_x, 2550);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1280);
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 100);
}

TEST_F(CaveBossTest, TheIntroJumpsAndSweepsByItsClock) {
    pull_keys();
    // 103 is two ticks before the jump, so the first tick shows plain counting with the point
    // unmoved.
    w.insert(kIntro, 103);
    tick();
    EXPECT_EQ(w.number(kIntro), 104);
    EXPECT_EQ(w.number(kPullX1), 1280);
    tick();
    EXPECT_EQ(w.number(kIntro), 400) << "105 jumps to 400";
    EXPECT_EQ(w.number(kPullY1), 420);
    EXPECT_EQ(w.number(kSounding), 1);
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);
    // The jump puts point 1 at 2560 and the sweep takes its first 20 in the same tick.
    EXPECT_DOUBLE_EQ(w.number(kPullX1), 2560 - 20);
    // Cleared by hand, so a second request from the next step would show.
    w.set(kSounding, 0);
    step();
    EXPECT_EQ(w.number(kSounding), 0) << "once per stretch of the shake";
    EXPECT_DOUBLE_EQ(w.number(kPullX1), 2560 - 40);
    EXPECT_EQ(value(player_sprite(frames), kRobinOffY), 6);

    // A clock already past 400 sweeps from where the point is.
    w.set(kIntro, 420);
    w.set(kPullX1, 1000);
    step();
    // The sweep takes 20 from the point's present x, 1000 - 20 = 980, and does not put it back to
    // 2560.
    EXPECT_DOUBLE_EQ(w.number(kPullX1), 980);
    set_global(frames, kGlobalPause, 1);
    step();
    EXPECT_DOUBLE_EQ(w.number(kPullX1), 980) << "paused";
}

// One request value, whether it plays, and what is left in the key afterwards. Positive requests
// stay in place; only those that read as -1 are put back to 0.
struct SoundingCase {
    double sounding;
    bool plays;
    double after;
    float heard_at;  // pull point 1 (1280), 2 (1040) or midway between them
};
void PrintTo(const SoundingCase& c, std::ostream* out) { *out << "sounding " << c.sounding; }

// The fixture already derives from GoogleTest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SoundingTest : public CaveBossTest, public ::testing::WithParamInterface<SoundingCase> {};

TEST_P(SoundingTest, ReadsTheRequestTruncated) {
    const SoundingCase& c = GetParam();
    pull_keys();
    w.set(kSounding, c.sounding);
    // A divisor of 1 leaves the pan as computed, so it can be compared directly. For point 1 that
    // is (1280 - 544) / 22, about 33.45.
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(pull_sound_played(), c.plays);
    EXPECT_EQ(w.number(kSounding), c.after);
    // Heard at its x: the offset from the view's middle (544 here) over 22.
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (c.plays ? std::vector<double>{(c.heard_at - 544.0f) / 22.0f} : std::vector<double>{}));
}

// The value is cut towards zero: 1.5 and 1.9 both read as 1, and 0.9 and -0.5 both read as 0,
// which does nothing. Rounding down would turn -0.5 into -1 and wrongly clear the key. Request 3
// is heard midway between the points, (1280 + 1040) / 2 = 1160.
INSTANTIATE_TEST_SUITE_P(Requests, SoundingTest,
                         ::testing::Values(SoundingCase{1.5, true, 1.5, 1280}, SoundingCase{1.9, true, 1.9, 1280},
                                           SoundingCase{2, true, 2, 1040}, SoundingCase{3, true, 3, 1160},
                                           SoundingCase{0.9, false, 0.9, 0}, SoundingCase{-0.5, false, -0.5, 0},
                                           SoundingCase{-1, false, 0, 0}, SoundingCase{-1.7, false, 0, 0}));

TEST_F(CaveBossTest, ThePullSoundPlaysOnlyOnTheTimersTicks) {
    pull_keys();
    w.set(kSounding, 2);
    int played = 0;
    for (int t = 0; t < 36; ++t) {
        // The channels are cleared before each step, so a sound from an earlier tick is not
        // counted again.
        level_frame::TestSoundBank::reset_channels();
        step();
        played += pull_sound_played() ? 1 : 0;
    }
    EXPECT_EQ(played, 5) << "36 ticks of 1/60 s hold five firings 0.12 s apart";
}

TEST_F(CaveBossTest, PruttSwitchesThePullMachineOnAndMakesTheWallsAndRope) {
    pull_keys();
    w.insert(kPrutt, 0);
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kPullMachine));
    const std::vector<Sprite*> boxes = made(kSolidBlockList);
    // Two walls come first, then the seven rope pieces, so the piece with tag k is at index k + 1.
    ASSERT_EQ(boxes.size(), 9u);
    // The walls carry -1, which keeps them out when the rope is picked by tags above 0.
    EXPECT_EQ(value(*boxes[0], kSolidBlockTag), -1);
    // The cave's two walls, each 64 wide and the view's height, on the
    // collisions layer.
    for (std::size_t k = 0; k < 2; ++k) {
        const Sprite& wall = *boxes[k];
        EXPECT_EQ((std::vector<double>{wall.exact_x, wall.exact_y, static_cast<double>(layer_index_of(wall)),
                                       wall.get_scaled_width(), wall.get_scaled_height()}),
                  (std::vector<double>{k == 0 ? 432.0 : 2064.0, 0, kLayerCollisions, 64, 720}))
            << k;
    }
    for (int k = 1; k <= 7; ++k) {
        const Sprite& piece = *boxes[static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(value(piece, kSolidBlockTag), k);
        EXPECT_EQ(piece.get_frame(), 2);
        // Pieces 3 and 6 are made already turned by 180, the angle they have when the points are
        // at rest, so they need not swing round first.
        EXPECT_FLOAT_EQ(piece.angle, k == 3 || k == 6 ? 180 : 0) << k;
        // The pieces all start stacked at x 0 with the same width; the layout spreads them out
        // afterwards.
        EXPECT_EQ((std::vector<double>{piece.exact_x, piece.exact_y, static_cast<double>(layer_index_of(piece)),
                                       piece.get_scaled_width(), piece.get_scaled_height()}),
                  (std::vector<double>{0, 528, kLayerCollisions, kRopeEndWidth, 64}))
            << k;
    }
}

TEST_F(CaveBossTest, StripsEaseAQuarterOfTheWayAndShakeAfterTheEasing) {
    pull_keys();
    w.set(kPullY1, 628);
    Sprite& under = strip(1280, 528);
    // x 100 is outside both tents, which reach left to 920 and 680, so this strip's target is
    // simply the floor line: 600 - 72 * 0.25 = 582.
    Sprite& aside = strip(100, 600);
    step();
    EXPECT_DOUBLE_EQ(under.exact_y, 528 + 100 * 0.25);
    EXPECT_DOUBLE_EQ(value(under, kStripTargetY), 628);
    EXPECT_DOUBLE_EQ(aside.exact_y, 600 - 72 * 0.25);
    w.set(kShaking, 1.5);
    const double before = aside.exact_y;
    // Each strip shakes r(11) - 5, from a seed at the tops of both draws.
    random_seed = level_frame::seed_for({{11, 10}, {11, 10}});
    step();
    const double eased = before + (528 - before) * 0.25;
    // The shake is added whole after the easing: from 582 the strip eases to 568.5 and ends at
    // 573.5. Shaking the target instead would pass on only a quarter of the 5.
    EXPECT_DOUBLE_EQ(aside.exact_y, eased + 5);
}

TEST_F(CaveBossTest, RopePiecesFollowThePullPoints) {
    pull_keys();
    w.insert(kPrutt, 0);
    step();
    // The request is needed only to make the pieces; the pull machine keeps moving them after it
    // is gone.
    w.remove(kPrutt);
    step();
    std::vector<Sprite*> pieces;
    each_instance(frames, kSolidBlockList, [&](Sprite& b) {
        if (value(b, kSolidBlockTag) > 0) pieces.push_back(&b);
    });
    ASSERT_EQ(pieces.size(), 7u);
    // The running machine has put the rope's line at 560, which is 32 below the floor line it was
    // given at the start.
    EXPECT_EQ(w.number(kCaveRopeY), 560);
    EXPECT_EQ(pieces[1]->exact_x, 920);
    EXPECT_EQ(pieces[1]->exact_y, 560);
    EXPECT_FLOAT_EQ(pieces[0]->get_scaled_width(), 920);
    w.set(kPullY1, 420);
    // Raising point 1 by 108 tilts piece 2 to a target of about -16.7 degrees. From 0 it turns a
    // quarter of that, to about -4.17, stored as 355.83.
    step();
    const double target = value(*pieces[1], kRopeTargetAngle);
    EXPECT_DOUBLE_EQ(target, degrees_atan2(-108, 360));
    EXPECT_NEAR(pieces[1]->angle, 360 + target * 0.25, 1e-3) << "a quarter of the way, the shorter way round";
}

// ---------------------------------------------------------------------------
// The grab.

TEST_F(CaveBossTest, TheStandingActorFacesTheBossAndIsTakenOnceParked) {
    pull_keys();
    w.insert(kBlubber, 0);
    place(kBossControllerList, 600, 300);
    // Standing right of the boss at 600, so facing it means direction -1.
    Sprite& standing = place(kDemoList, 700, 0);
    set_value(standing, kDemoId, 1);
    set_value(standing, kDemoGravity, 50);
    // The same actor id but with a speed: while it walks, its direction and gravity must be left
    // alone.
    Sprite& walking = place(kDemoList, 100, 0);
    set_value(walking, kDemoId, 1);
    set_value(walking, kDemoSpeedX, 30);
    set_value(walking, kDemoDirection, 1);
    set_value(walking, kDemoGravity, 50);
    Sprite& mina = place(kMinaList);
    set_value(mina, kCompanionPlayed, 1);
    step();
    EXPECT_EQ(value(standing, kDemoDirection), -1);
    EXPECT_EQ(value(standing, kDemoGravity), 0);
    EXPECT_EQ(value(walking, kDemoDirection), 1);
    EXPECT_EQ(value(walking, kDemoGravity), 50);

    standing.set_position(600, 0);
    step();
    EXPECT_EQ(value(standing, kDemoDirection), 0) << "level with the boss";

    // At x 10 the actor is parked, but it is not taken until the link's text line exists as well.
    standing.set_position(10, 0);
    step();
    EXPECT_EQ(standing.exact_x, 10) << "no grab link yet";
    Sprite& link = place(kTextList);
    set_value(link, kTextLineId, 1216);
    player_controller(frames).set_position(1500, 200);
    step();
    // The actor takes the player's x but stands on the floor line, not at the player's y of 200.
    EXPECT_EQ(standing.exact_x, 1500);
    EXPECT_EQ(standing.exact_y, 528);
    // The played companion is hidden through its alpha while the actor stands in the player's
    // place.
    EXPECT_EQ(mina.blend_color.a, 0);
    // The link's position is relative to the view, so the view's x is subtracted, and then another
    // 96.
    EXPECT_EQ(value(link, kTextViewX), 1500 - reference_object(frames).exact_x - 96);
}

TEST_F(CaveBossTest, SmokeRisesOnlyInTheClockWindowAtMostOncePerFiring) {
    pull_keys();
    w.insert(kBlubber, 0);
    const Sprite& boss = place(kBossControllerList, 600, 300);
    w.insert(kCutscene, 171);
    std::vector<Sprite*> smoke = step_made(kEffectsList);
    EXPECT_TRUE(smoke.empty());
    // 172 is the first clock value that lets smoke rise; 171 just before gave none.
    w.set(kCutscene, 172);
    // The first puff from a seed at the tops of its draws (set again before
    // each tick until it comes): speed 100 + r(150), r(33) up from the boss
    // and r(193) across from 96 left of it.
    const std::uint32_t seed = level_frame::seed_for({{150, 149}, {33, 32}, {193, 192}});
    int made_smoke = 0;
    for (int t = 0; t < 30; ++t) {
        // Other ticks may use up random numbers, so the seed is renewed until the first puff has
        // been checked; later puffs vary freely.
        if (made_smoke == 0) random_seed = seed;
        smoke = step_made(kEffectsList);
        EXPECT_LE(smoke.size(), 1u) << t;
        if (made_smoke == 0 && smoke.size() == 1) {
            EXPECT_EQ(smoke[0]->exact_x, 600 - 96 + 192);
            EXPECT_EQ(smoke[0]->exact_y, 300 - 32);
            EXPECT_EQ(layer_index_of(*smoke[0]), kLayerSprites);
            // The top draw of r(150) is 149, so the speed is 100 + 149 = 249.
            EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 249);
            EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), 90);
            EXPECT_TRUE(smoke[0]->is_animation("Smoke 2"));
            EXPECT_LT(smoke[0]->get_index_in_layer(), boss.get_index_in_layer()) << "behind the boss";
        }
        made_smoke += static_cast<int>(smoke.size());
    }
    EXPECT_GE(made_smoke, 9) << "half a second holds about ten firings 0.05 s apart";
    // The range leaves room for one firing to fall just outside the 30 ticks.
    EXPECT_LE(made_smoke, 10);
    w.set(kCutscene, 500);
    // Six ticks last 0.1 s, enough for the timer to fire, so no smoke here means that the clock
    // has left the window.
    for (int t = 0; t < 6; ++t) EXPECT_TRUE(step_made(kEffectsList).empty());
}

TEST_F(CaveBossTest, ThePropsGoWithBalls) {
    pull_keys();
    w.insert(kBlubber, 0);
    Sprite& prop = place(kEffectsList);
    set_value(prop, kEffectsType, kScenePropEffect);
    tick();
    EXPECT_FALSE(is_destroyed(prop));
    // Presence alone matters here, as the value is 0: the props stay during the grab and go once
    // this key exists.
    w.insert(kHouseReturn, 0);
    tick();
    EXPECT_TRUE(is_destroyed(prop));
}

}  // namespace wood_cave_boss_test
