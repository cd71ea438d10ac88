// The fury's watch (its health floor, its death start, its punch point)
// and the steps after it: the path follower, the death's end and the
// breach's burst.
#include <gtest/gtest.h>

#include <limits>
#include <vector>


#include "game/definitions/values/mother.h"
#include "game/definitions/values/object235.h"
#include "game/events/level/call_thunks.h"
#include "tests/game/events/second_stronghold/fury_hall.h"

namespace fury_watch_test {

using seen_effects::emitter_seen;
using seen_effects::seen;

using fury_hall::FuryHall;

// Covers the fury's last stages by setting store keys and sprite values by hand, running one step,
// and reading back what changed. The watch is run through run_watch, the path through
// update_fury_path, the death through run_fury_death, and the breach through run_fury_boss_fight.
// Store keys such as kMeDeath and the kLeap ones carry state from one tick to the next, so tests
// spanning several ticks depend on the order of calls and on next_tick between them. Table tests
// of the watch build a new hall for each row, while the others use the fixture's own hall.
class FuryWatchTest : public ::testing::Test, public FuryHall {};

// The floor holds until the seeds are full; a boss found at 0 or below
// dies at once, with or without them.
TEST_F(FuryWatchTest, TheHealthFloorHoldsUntilTheSeedsAreFullButZeroDiesAtOnce) {
    // The rows sit on both sides of each limit: 199 is lifted to 200 while the seeds are not full,
    // but 0 and -5 start the death and keep their value. With the seeds full, 150 stays 150, so
    // neither the floor nor the death touches it.
    const struct {
        double health;
        bool seedfull;
        bool dies;
        double after;
    } cases[] = {
        {1, false, false, 200}, {199, false, false, 200}, {0, false, true, 0},
        {-5, false, true, -5},  {0, true, true, 0},       {150, true, false, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << (c.seedfull ? " seeds full" : ""));
        // A new hall for each row, since a death key left by one row would make the next row's
        // has(kMeDeath) true.
        FuryHall f;
        f.set_key(kMeCenter, 992);
        if (c.seedfull) f.set_key(kMeSeedFull, 0);
        Sprite* b = f.fury(900, 1900);
        set_value(*b, kNpcHealth, c.health);
        f.run_watch();
        EXPECT_EQ(f.has(kMeDeath), c.dies);
        EXPECT_EQ(value(*b, kNpcHealth), c.after);
    }
}

// The body sits on its boss, white; in the hurt window (-25, -10] it
// shakes r(17) - 8 each way round the boss (here from a seed at the tops
// of both draws) and shows red.
TEST_F(FuryWatchTest, TheBodyFollowsItsBossAndShakesRedWhenJustHit) {
    // Each end of the window has a row: -10 is inside and -25 is outside, with -9.5 and -24.5 half
    // a unit to the other side of them.
    const struct {
        double vulnerable;
        bool hurt;
    } cases[] = {{-9.5, false}, {-10, true}, {-24.5, true}, {-25, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vulnerable);
        FuryHall f;
        Sprite* b = f.fury(900, 1900);
        set_value(*b, kNpcVulnerable, c.vulnerable);
        set_value(*b, kNpcDirection, 0);
        // Both draws of r(17) give 16, so the shake is 16 - 8 = 8 on each axis and the body lands
        // at 908, 1908. The seed is set right before the watch so that these are the next draws.
        random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
        f.run_watch();
        EXPECT_EQ(value(*b, kNpcDirection), 1) << "a boss facing nowhere faces right";
        const Sprite& body = f.first_body();
        EXPECT_EQ(body.exact_x, 900 + (c.hurt ? 8 : 0));
        EXPECT_EQ(body.exact_y, 1900 + (c.hurt ? 8 : 0));
        EXPECT_EQ(body.blend_color, c.hurt ? (Color{255, 0, 0, 255}) : Color::white());
    }
}

TEST_F(FuryWatchTest, TheDeathStartFacesTheBodyToTheCentreFreezesAndPushesThePlayer) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {34});
    set_key(kMeCenter, 992);
    Sprite* b = fury(900, 1900);
    set_value(*b, kNpcHealth, 0);
    Sprite& body = first_body();
    // Starts in another animation and the body starts hidden, so the checks below can only pass if
    // the death start changes both.
    Sprite& royal = *make(kRoyalList, 700, 1900, kLayerSprites);
    royal.set_animation("Summon");
    body.set_visible(false);
    player->set_position(800, 1900);
    init_parameter_keys(frames);  // the flash's string reads the effects' numbers
    // The flash is expected at this point, well away from the boss and the player, so a flash
    // placed on either of them would fail.
    reference_object(frames).set_position(300, 1500);
    run_watch();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{34, 0.8, -8}})) << "the fall";
    // A flash over the view behind: frame 23, 1280 by 720, 110 fading by
    // 5000.
    std::vector<std::vector<double>> flashes;
    // Only the view overlay is collected; other effects made in the same tick do not upset the
    // exact comparison.
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kEffectViewOverlay) flashes.push_back(seen(*e));
    }
    EXPECT_EQ(flashes, (std::vector<std::vector<double>>{{300, 1500, kLayerBack, 23, 1280, 720, 110, 5000, 0, 255, 255, 255, 255}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "centred";
    EXPECT_EQ(key(kMeDeath), 0);
    EXPECT_TRUE(body.is_animation("Fury Hurt"));
    EXPECT_TRUE(body.is_visible());
    // The boss is at 900 and the centre at 992, so the body has to face right, which shows as a
    // positive scaled width at twice the image's.
    EXPECT_EQ(body.get_scaled_width(), body.get_image_width() * 2) << "facing the centre on its right";
    EXPECT_TRUE(royal.is_animation("Default")) << "the royal stands";
    EXPECT_EQ(body.exact_y, kFuryDeathFloorY);
    EXPECT_EQ(value(*player, kMotherStop), 1) << "frozen";
    EXPECT_EQ(value(*player, kMotherDirection), 1);
    // The player stood 100 to the left of the boss and ends 160 to the left, at 740. The distance
    // is measured from the boss, not added to where the player was.
    EXPECT_EQ(value(*player, kMotherX), 900 - 160) << "pushed out of reach";
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 200);

    // A player out of reach stays where he is.
    FuryHall far;
    far.set_key(kMeCenter, 992);
    set_value(*far.fury(900, 1900), kNpcHealth, 0);
    far.player->set_position(600, 1900);
    // The position value is set as well as the sprite, because it is the value that is checked; at
    // 300 from the boss he is beyond the 160 of the push.
    set_value(*far.player, kMotherX, 600);
    far.run_watch();
    EXPECT_EQ(value(*far.player, kMotherX), 600);
}

// The punch point waits below the view except while the fury lies down in
// move 5 with seeds to take.
TEST_F(FuryWatchTest, ThePunchPointSitsBelowTheViewExceptWhileTheFuryIsDown) {
    // In move 5 the raised span takes in 30 and 799 and leaves out 29 and 800. The last two rows
    // have a step inside the span and fail on one other condition each: no seeds, or move 4.
    const struct {
        double move1, move2, noseed;
        bool raised;
    } cases[] = {
        {5, 30, 0, true}, {5, 799, 0, true}, {5, 29, 0, false}, {5, 800, 0, false}, {5, 100, 1, false},
        {4, 100, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move1 << " " << c.move2 << " " << c.noseed);
        FuryHall f;
        f.set_key(kSecondFight, 1);
        f.set_key(kMeMove1, c.move1);
        f.set_key(kMeMove2, c.move2);
        f.set_key(kMeNoSeed, c.noseed);
        f.fury(900, 1900);
        f.view->set_position(0, 1000);
        // Made at 0, 0, so both coordinates checked below must come from the watch. The x follows
        // the boss in every row; only the y changes, to the boss's 1900 or to 800 under the view's
        // 1000.
        Sprite* point = f.make(kMarkerList, 0, 0, kLayerSprites);
        set_value(*point, kMarkerKind, kFuryPunchPointKind);
        f.run_watch();
        EXPECT_EQ(point->exact_x, 900);
        EXPECT_EQ(point->exact_y, c.raised ? 1900 : 1800);
    }
}

// ---------------------------------------------------------------------------
// The path.

TEST_F(FuryWatchTest, APathEndsOnTheTickAfterItsProgressReachesOneExactlyAtItsEnd) {
    // Close enough to the end for a single step at this rate to reach it, so the test sees
    // progress held at exactly 1.
    set_key(kLeapProgress, 0.9);
    set_key(kLeapRate, 30);
    set_key(kLeapFromX, 900);
    set_key(kLeapFromY, 1900);
    set_key(kLeapPeakX, 1000);
    set_key(kLeapPeakY, 1000);
    set_key(kLeapToX, 1100);
    set_key(kLeapToY, 1232);
    Sprite* b = fury(900, 1900);
    set_value(*b, kNpcEnabled, 0);
    Sprite& body = first_body();
    // Moved off its usual layer so that its return to kLayerSprites at the path's end can be seen.
    body.set_layer(kLayerCollisions);
    update_fury_path(frames);
    EXPECT_EQ(key(kLeapProgress), 1) << "never past its end";
    EXPECT_EQ(value(*b, kNpcX), 1100);
    EXPECT_EQ(value(*b, kNpcY), 1232);
    EXPECT_EQ(value(*b, kNpcEnabled), 0) << "still on the path";
    next_tick();
    // The first call put the boss on the end point but left it disabled. This one finds progress
    // already at 1, clears the progress and the rate, and gives the boss and the body's layer
    // back.
    update_fury_path(frames);
    EXPECT_EQ(key(kLeapProgress), 0);
    EXPECT_EQ(key(kLeapRate), 0);
    EXPECT_EQ(value(*b, kNpcEnabled), 1);
    EXPECT_EQ(layer_index_of(body), kLayerSprites);
    EXPECT_EQ(player_sprite->prev, &body) << "just behind the player";
}

// ---------------------------------------------------------------------------
// The death's end.

TEST_F(FuryWatchTest, TheDeathWaitsForThePlayerToStandThenClearsTheStore) {
    started(kFuryPhaseMove);
    set_key(kMeDeath, 0);
    // An extra key that must be gone at the end, when the store is expected to hold just two
    // entries.
    set_key(kRoyalBang, 3);
    fury(900, 1900);
    Sprite& royal = *make(kRoyalList, 700, 1900, kLayerSprites);
    set_value(*player, kMotherAir, 1);
    first_body().force_frame(15);
    // Thirty ticks in the air leave the death key at 0, so time spent waiting does not count
    // towards the end; the forced frame 15 is brought back to 10 meanwhile.
    for (int t = 0; t < 30; ++t) run_fury_death(frames);
    EXPECT_EQ(key(kMeDeath), 0) << "the player is in the air";
    EXPECT_EQ(first_body().get_frame(), 10) << "the dying pose held";
    set_value(*player, kMotherAir, 0);
    int ticks = 0;
    // The fight's flag going down marks the end; the bound of 200 turns a death that never ends
    // into a failed check instead of a hang.
    while (flag(frames, LevelFlag::kFuryFight) && ticks < 200) {
        run_fury_death(frames);
        if (ticks == 0) {
            EXPECT_EQ(royal.next, &first_body()) << "the royal steps just behind the body";
        }
        ++ticks;
    }
    EXPECT_TRUE(player_sprite->is_animation("Relax"));
    EXPECT_EQ(ticks, 100) << "1 on the first tick, then 60 a second past 100";
    const auto& entries = frames.working().get_entries();
    // Together with the two keys checked next, the count proves that everything else, kRoyalBang
    // included, was cleared.
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(key(kMakeDark), 1);
    EXPECT_TRUE(has(kBlackBodyDead));
    EXPECT_EQ(key(kBlackBodyDead), 0);
    EXPECT_FALSE(flag(frames, LevelFlag::kFuryFight));
}

// ---------------------------------------------------------------------------
// The breach.

TEST_F(FuryWatchTest, ABreachBurstsOnceSixShardsEachWay) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {32, 81});
    init_parameter_keys(frames);  // the spawners read the effects' numbers
    // Set apart from the breach at 3200, 1952, so the flash placed from the reference can be told
    // from the one placed over the breach.
    reference_object(frames).set_position(2600, 1500);
    started();
    Sprite* breach = make(kObject162List, 3200, 1952, kLayerBack);
    set_value(*breach, kObject162Kind, kObject162KindFuryBreach);
    // The second pass runs the same breach with its burst mark already set and expects no sound,
    // flash, spark or shard.
    for (int burst = 0; burst < 2; ++burst) {
        SCOPED_TRACE(burst);
        level_frame::TestSoundBank::reset_channels();
        run_fury_boss_fight(frames);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (burst == 0 ? level_frame::Sounds{{32, 0.6, -7}, {81, 0.4, -8}, {81, 0.8, -8}}
                              : level_frame::Sounds{}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>(burst == 0 ? 3 : 0, 0))) << "centred";
        int left = 0;
        int right = 0;
        std::vector<std::vector<double>> flashes;
        for (Sprite* e : made(kEffectsList)) {
            // Shards are told from flashes by their animation. A flash also gets its type added as
            // the last number, which separates the view overlay from the flash over the breach,
            // whose type is 0.
            if (!e->is_animation("Default3")) {
                flashes.push_back(seen(*e));
                flashes.back().push_back(value(*e, kEffectsType));
                continue;
            }
            (value(*e, kEffectsMoveDir) < 0 ? left : right)++;
        }
        std::vector<std::vector<double>> sparks;
        for (const Sprite* r : made(kRandomsList)) sparks.push_back(emitter_seen(*r));
        // The view flashed from the reference on the collisions' layer, gone
        // after a second; sparks behind and a flash in front 64 over the
        // breach, at 110 fading by 1500.
        EXPECT_EQ(flashes, burst == 0 ? (std::vector<std::vector<double>>{{2600, 1500, kLayerCollisions, 23, 1280, 720, 100, 0, 1, 255, 255,
                                                                     255, 255, kEffectViewOverlay},
                                                                    {3200, 1952 - 64, kLayerFront, 12, 122, 122, 110,
                                                                     1500, 0, 255, 255, 255, 255, 0}})
                                      : std::vector<std::vector<double>>{});
        EXPECT_EQ(sparks, burst == 0 ? (std::vector<std::vector<double>>{{3200, 1952 - 64, kLayerBack, 21, 2, 2}})
                                     : std::vector<std::vector<double>>{});
        EXPECT_EQ(left, burst == 0 ? 6 : 0);
        EXPECT_EQ(right, burst == 0 ? 6 : 0);
        EXPECT_EQ(value(*breach, kObject162BreachBurst), 1);
        if (burst == 0) {
            EXPECT_EQ(global(frames, kGlobalSlowMotion), 60);
        }
        // Keeps the first pass's effects out of the second pass's lists, which must be empty.
        next_tick();
    }
}

// A breach's shards fly from 32 over it on the front layer: r(64) higher
// and r(64) out its way, frame 2 + r(2), along (400 + r(800)) its way,
// turning r(4000) - 2000, gravity -400 - r(650). Each row's seed takes
// some of the first shard's draws to their tops.
TEST_F(FuryWatchTest, ABreachsShardsReachTheTopsOfTheirRanges) {
    // Stands for a value that a row's seed does not fix. NaN never equals itself, so the got and
    // wanted lists both go through pinned_by before they are compared.
    constexpr double f = std::numeric_limits<double>::quiet_NaN();
    started();
    Sprite* breach = make(kObject162List, 3200, 1952, kLayerBack);
    set_value(*breach, kObject162Kind, kObject162KindFuryBreach);
    // The rows rely on the order of the draws: rise, reach, frame, speed, turn, gravity.
    // draws_after skips the earlier ones, so reordering them in the spawner breaks these rows. At
    // the tops the frame is 2 + 1 = 3, the speed 400 + 799 = 1199, the turn 3999 - 2000 = 1999 and
    // the gravity -400 - 649 = -1049.
    const struct {
        level_frame::Draws draws;
        // The first shard's rise, reach out, frame, way (its side's), turn and gravity.
        std::vector<double> want;
    } cases[] = {
        {{{64, 63}, {64, 63}}, {63, 63, f, f, f, f}},
        {level_frame::draws_after(2, {{2, 1}, {800, 799}}), {f, f, 3, 1199, f, f}},
        {level_frame::draws_after(4, {{4000, 3999}}), {f, f, f, f, 1999, f}},
        {level_frame::draws_after(5, {{650, 649}}), {f, f, f, f, f, -1049}},
    };
    for (const auto& c : cases) {
        // Clearing the mark lets the same breach burst again for each row.
        set_value(*breach, kObject162BreachBurst, 0);
        random_seed = level_frame::seed_for(c.draws);
        run_fury_boss_fight(frames);
        std::vector<Sprite*> shards;
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Default3")) shards.push_back(e);
        }
        // Stops the test here on a wrong count, since shards[0] is read below.
        ASSERT_EQ(shards.size(), 12u);
        for (const Sprite* e : shards) {
            EXPECT_EQ(layer_index_of(*e), kLayerFront);
            EXPECT_EQ(value(*e, kEffectsMoveSpeed), -2000);
            EXPECT_EQ(value(*e, kEffectsOpacity), 800);
            EXPECT_EQ(value(*e, kEffectsSubOpacity), 500);
        }
        const Sprite& first = *shards[0];
        // Multiplying by the side turns reach and speed into outward amounts, so the wanted
        // numbers hold whichever way the first shard flies.
        const double side = value(first, kEffectsMoveDir) < 0 ? -1 : 1;
        // Screen y grows downwards, so the rise is the start height less the shard's y: a rise of
        // 63 means y = 1920 - 63 = 1857.
        const std::vector<double> got{1952 - 32 - first.exact_y, (first.exact_x - 3200) * side,
                                      static_cast<double>(first.get_frame()), value(first, kEffectsMoveDir) * side,
                                      value(first, kEffectsAngle), value(first, kEffectsGravity)};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        next_tick();
    }
}

}  // namespace fury_watch_test
