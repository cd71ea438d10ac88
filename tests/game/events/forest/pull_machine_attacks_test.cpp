/*
 * Drives the pull machine's scene tick by tick from hand-set states and checks what its attacks do
 * to the room. The scene remembers itself in the working store: kBehave picks the attack (1 drop,
 * 2 slam, 3 clap, 4 sweep, 5 burst, 6 swing, 7 defeat, 0 none) and kAdd counts through its stages,
 * often jumping ahead once a stage is done. A test places actors, sets those numbers, fixes the
 * seed or a timer right before a tick, then reads the store, actors, camera and sounds. Instances
 * made in a tick are looked up after its commit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/forest/pull_machine.h"
#include "game/events/level/routines.h"
#include "runtime/random.h"
#include "tests/game/events/forest/forest_fixture.h"

namespace pull_machine_attacks_test {

using Heard = level_frame::TestSoundBank::Heard;

using forest_test::ForestFixture;

// ForestFixture brings the room and testing::Test makes TEST_F usable. The scene starts with no
// machine, part, target or tile, so a test adds just the actors its attack needs.
class PullMachineAttackTest : public ::testing::Test, public ForestFixture {
protected:
    PullMachineAttackTest() {
        level_frame::install_test_content({
            {kTileList, level_frame::still_animations({"Default", "5"}, 60)},
            {kMinaList, level_frame::still_animations({"Default", "Shotgun Idle"}, 20)},
            {kEffectsList, level_frame::still_animations({"Default", "Default2", "Explosion 1", "Explosion 2", "Smoke 1", "Smoke 2"}, 130)},
        });
        // ForestFixture turns this flag off for the forest's other tests, so it has to be turned
        // on again here, after the base constructor has run.
        set_flag(frames, LevelFlag::kPullMachine, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        Store w = working(frames);
        // The scene's keys are inserted by hand because these tests enter its attacks directly. A
        // new key that the scene reads needs its starting value here too.
        for (StoreKey k : {kAdd, kSide, kValueKey, kValue2Key, kMinaHill, kBehave2, kBehave3, kBehave4}) w.insert(k, 0);
        w.insert(kBehave, 0);
        // 528 is the floor's rest level. Attacks lift a pull point above it (a smaller y) and put
        // it back to 528 when they are done, which many checks below rely on.
        for (StoreKey k : {kPullY1, kPullY2, kCaveFloorY, kCaveRopeY}) w.insert(k, 528);
        w.insert(kPullX1, 1280);
        w.insert(kPullX2, 1040);
        w.insert(kPullW1, 360);
        w.insert(kPullW2, 360);
        w.insert(kMultip, 15);
        w.insert(kSounding, 0);
        w.insert(kShaking, 0);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        for (int s : {20, 23, 27, 29, 54, 62, 63, 64, 68, 73, 74, 82, 83}) sounds.add_sound(s);
        // Panned as the game starts it, so that pans() tells where each
        // sound is heard from.
        set_global(frames, kGlobalPanDivisor, 1);
    }
    // Members are initialized after the base class, so frames is ready here, and before the
    // constructor's body, which fills the same working store through a handle of its own.
    Store w = working(frames);
    level_frame::TestSoundBank sounds;

    // The scene's machine is an instance of kDemoList with id 2. Coordinates are cut to whole
    // pixels, while the scene then moves it by fractions.
    Sprite* machine(double x, double y) {
        Sprite* m = make(kDemoList, static_cast<int>(x), static_cast<int>(y));
        set_value(*m, kDemoId, 2);
        return m;
    }
    // A machine part. The value kEffectsAngle is the turning that the attacks drive up and wind
    // down. It is separate from the sprite's own angle, which the defeat also resets.
    Sprite* part(double angle = 0) {
        Sprite* p = make(kEffectsList, 0, 0);
        set_value(*p, kEffectsType, kScenePropEffect);
        set_value(*p, kEffectsAngle, angle);
        return p;
    }
    // What the player can hurt: the attacks open it by setting kNpcVulnerable to 1 and close it
    // with 0, and its health at 0 starts the defeat. A test without a target runs the attacks all
    // the same.
    Sprite* target() {
        Sprite* t = npc(kPullMachineTarget, 0, 0);
        set_value(*t, kNpcHealth, 1000);
        set_value(*t, kNpcMaxHealth, 1000);
        return t;
    }
    // A floor tile in the form the burst looks for, on the back layer and by default at the
    // floor's rest level.
    Sprite* tile(double x, double y = 528) {
        Sprite* t = make(kTileList, static_cast<int>(x), static_cast<int>(y), kLayerBack);
        t->set_animation("5");
        t->force_frame(58);
        return t;
    }
    // Jumps straight into any stage of an attack. Nothing else is touched: side, pull points and
    // actors keep what they had, and an attack's opening runs only if the count is set to its
    // start.
    void state(double behave, double add) {
        w.set(kBehave, behave);
        w.set(kAdd, add);
    }
    // One tick of the scene, then the commit.
    void tick() {
        // The commit has to follow the scene so that the checks find what it made. The time moves
        // on last, so a timer set between ticks is compared with the very frame_time it was set
        // from.
        ++frames.loop_count;
        run_pull_machine_scene(frames);
        frames.commit_new_instances();
        frames.frame_time += frame_delta;
    }
    int effects_with(double type) {
        int n = 0;
        // An instance destroyed in the tick stays in the list until the destroy queue runs, so it
        // has to be left out of the count here.
        each_instance(frames, kEffectsList, [&](const Sprite& e) { n += value(e, kEffectsType) == type && !is_destroyed(e); });
        return n;
    }
    static int channel_of(int sound) { return level_frame::TestSoundBank::channel_of(sound); }
    // The every-N-seconds timer fires in the next tick.
    void due(LevelTimer timer) { frames.every_timers[static_cast<std::size_t>(timer)] = frames.frame_time - 1; }
    // The sounds of one tick, by channel.
    std::vector<Heard> heard_in_tick() {
        // Cleared first, so that heard() and also the pans() read afterwards cover this one tick
        // and not the sounds of earlier ones.
        level_frame::TestSoundBank::reset_channels();
        tick();
        return level_frame::TestSoundBank::heard();
    }
    // The live effects playing that animation, oldest first.
    std::vector<Sprite*> effects_showing(const char* animation) {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (!is_destroyed(e) && e.is_animation(animation)) out.push_back(&e);
        });
        return out;
    }
    // A puff's two draws, its speed before its x, at the tops of their
    // ranges (random(speeds), random(offsets)): the seed that gives them is
    // set, and the draws come back.
    struct PuffDraws {
        int speed;
        int along;
    };
    PuffDraws puff_draws_at_top(int speeds, int offsets) {
        const std::uint32_t seed = level_frame::seed_for({{speeds, speeds - 1}, {offsets, offsets - 1}});
        random_seed = seed;
        const PuffDraws draws{random(speeds), random(offsets)};
        // The two draws above have moved the generator on. Setting the seed again lets the scene's
        // tick draw the same pair. Anything that draws in the tick before the puff would shift
        // them, so the other timers that draw are held back where needed.
        random_seed = seed;
        return draws;
    }
    // The "Smoke 1" puffs made since `earlier` of them were showing.
    std::vector<Sprite*> puffs_since(std::size_t earlier) {
        std::vector<Sprite*> puffs = effects_showing("Smoke 1");
        // New effects come last in the list, so dropping the first ones leaves the new. This holds
        // as long as none of the earlier puffs was destroyed meanwhile, since effects_showing
        // leaves those out.
        puffs.erase(puffs.begin(), puffs.begin() + static_cast<std::ptrdiff_t>(earlier));
        return puffs;
    }
    // The live spawners of `count` grey (14) pieces of kind 15 showing
    // `animation` with values 8 and 9 at v8 and v9: the machine's smoke and
    // debris, each found by its values.
    std::vector<Sprite*> grey_spawners(double count, const char* animation, double v8, double v9) {
        return live_instances(kRandomsList, [=](const Sprite& r) {
            return value(r, kRandomsValue2) == 15 && value(r, kRandomsValue1) == count &&
                   string(r, kRandomsStrString) == animation && value(r, kRandomsValue8) == v8 &&
                   value(r, kRandomsValue9) == v9 && value(r, kRandomsGrey) == 14;
        });
    }
    // The machine surfacing at (x, y): its debris spawner (8 of kind 15,
    // "Explosion 2", 800 and 1600, grey 14) and a small red ring growing as
    // it fades (frame 7, 0.3 of the flare) on the sprites' layer, and a
    // flare in front (frame 12), each found by its values.
    void expect_surfacing(double x, double y) {
        const std::vector<Sprite*> debris = grey_spawners(8, "Explosion 2", 800, 1600);
        const std::vector<Sprite*> flare = live_instances(kEffectsList, [](const Sprite& e) {
            return e.get_frame() == 12 && value(e, kEffectsOpacity) == 200 && value(e, kEffectsSubOpacity) == 1200;
        });
        const std::vector<Sprite*> ring = live_instances(kEffectsList, [](const Sprite& e) {
            return e.get_frame() == 7 && value(e, kEffectsOpacity) == 300 && value(e, kEffectsSubOpacity) == 800 &&
                   value(e, kEffectsResize) == 800 && e.blend_color == Color{255, 0, 0, 255};
        });
        struct Piece {
            const char* what;
            // A reference, so the vectors above must outlive the pieces, which they do as locals
            // of this function.
            const std::vector<Sprite*>& made;
            int layer;
        };
        for (const Piece& piece : {Piece{"debris", debris, kLayerSprites}, Piece{"flare", flare, kLayerFront},
                                   Piece{"ring", ring, kLayerSprites}}) {
            SCOPED_TRACE(piece.what);
            // On a wrong count this leaves the helper, so the indexing here and of ring[0] and
            // flare[0] below never reaches into an empty vector. The calling test goes on.
            ASSERT_EQ(piece.made.size(), 1u);
            EXPECT_EQ(piece.made[0]->exact_x, x);
            EXPECT_EQ(piece.made[0]->exact_y, y);
            EXPECT_EQ(piece.made[0]->layer, &frames.layer(piece.layer));
        }
        // Compared with the flare and not with a number, so the check does not depend on the size
        // of the test image.
        EXPECT_FLOAT_EQ(ring[0]->get_scaled_width(), 0.3f * flare[0]->get_scaled_width());
        EXPECT_FLOAT_EQ(ring[0]->get_scaled_height(), 0.3f * flare[0]->get_scaled_height());
    }
    // A puff at (x, y) on "Sprites", moving toward `direction` at `speed`.
    void expect_puff(const Sprite& puff, double x, double y, double direction, double speed) {
        EXPECT_EQ(puff.exact_x, x);
        EXPECT_EQ(puff.exact_y, y);
        EXPECT_EQ(puff.layer, &frames.layer(kLayerSprites));
        // Directions are in degrees with y growing downward, so 90 falls and -90 rises.
        EXPECT_EQ(value(puff, kEffectsMoveDir), direction);
        EXPECT_EQ(value(puff, kEffectsMoveSpeed), speed);
    }
};

// ---------------------------------------------------------------------------
// The drop and the slam.

TEST_F(PullMachineAttackTest, TheDropSinksTheMachineAndPutsTheFloorBackAtRest) {
    Sprite* m = machine(1200, 700);
    Sprite* p = part();
    // Placed away from the machine's x of 1200, so the pan tells which of the two the sound is
    // heard from.
    make(kBossControllerList, 900, 250);
    state(1, 0);
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{23, 0.7, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 900)})) << "from the controller";
    // The floor breaks where the machine goes down, at its rest level, on
    // the collisions layer.
    const std::vector<Sprite*> breaks =
        live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 3; });
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0]->exact_x, 1200);
    EXPECT_EQ(breaks[0]->exact_y, 528);
    EXPECT_EQ(breaks[0]->layer, &frames.layer(kLayerCollisions));
    EXPECT_EQ(w.number(kPullX1), 1200) << "pull point 1 goes down with the machine";
    // 32 below the rest level of 528, so the floor dips while the machine goes down. The second
    // pull point is moved out to 2560, the right end of the room.
    EXPECT_EQ(w.number(kPullY1), 560);
    EXPECT_EQ(w.number(kPullX2), 2560);
    EXPECT_EQ(w.number(kSounding), 1);
    EXPECT_EQ(value(*p, kEffectsAngle), 1400);
    EXPECT_EQ(value(*view_camera, kScrollShake), 20);
    EXPECT_NEAR(w.number(kAdd), 1, 1e-9) << "the opening runs once";
    // 600 pixels a second is 10 a tick, so the first tick already moves it from 700 to 710.
    EXPECT_NEAR(m->exact_y, 710, 1e-9);
    int ticks = 1;
    // The bound keeps a drop that never ends from hanging the test.
    while (w.number(kBehave) == 1 && ticks < 100) {
        tick();
        ++ticks;
    }
    // At 10 a tick from 700, eight ticks give 780, still above 784, and the ninth gives 790. The
    // machine is then put at 720, its place between attacks.
    EXPECT_EQ(ticks, 9) << "down to 528 + 256 at 600 pixels a second";
    EXPECT_EQ(m->exact_y, 720);
    EXPECT_EQ(w.number(kBehave), 0);
    EXPECT_EQ(w.number(kAdd), 0);
    EXPECT_EQ(w.number(kPullY1), 528);
    EXPECT_EQ(w.number(kSounding), 0);
    EXPECT_EQ(w.number(kShaking), 0);
    EXPECT_EQ(value(*p, kEffectsAngle), 0);
}

TEST_F(PullMachineAttackTest, TheSlamTracksStrikesOnceRisesHangsOpenAndFallsIntoTheDrop) {
    // It starts far from the player's x of 700, so following the player is visible in where the
    // strike lands.
    Sprite* m = machine(1200, 720);
    Sprite* t = target();
    Sprite* p = part();
    state(2, 0);
    player->set_x(700);
    tick();
    EXPECT_EQ(w.number(kPullX1), 700) << "pull point 1 follows the player";
    EXPECT_EQ(w.number(kPullY1), 438);
    EXPECT_EQ(value(*view_camera, kScrollShake), 3);
    // Here the stage is tested before the count moves on: this tick sees 129.5 and does nothing,
    // and the next sees 130.5 and strikes. The player's step to 900 in between must not matter, as
    // the tracking ended at 80.
    w.set(kAdd, 129.5);
    player->set_x(900);
    tick();
    EXPECT_EQ(w.number(kPullY1), 438) << "no strike below 130";
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{23, 0.9, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 700)})) << "from the machine";
    EXPECT_EQ(value(*view_camera, kScrollShake), 10);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 10);
    // Smoke bursts from the floor where it strikes, in front: a spawner of 6
    // of kind 15, "Smoke 2", 800 and 2400, grey 14.
    const std::vector<Sprite*> smoke = grey_spawners(6, "Smoke 2", 800, 2400);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(smoke[0]->exact_x, 700);
    EXPECT_EQ(smoke[0]->exact_y, 528);
    EXPECT_EQ(smoke[0]->layer, &frames.layer(kLayerFront));
    EXPECT_EQ(w.number(kPullY1), 350) << "the strike throws the floor up";
    EXPECT_EQ(m->exact_x, 700) << "where the tracking stopped at 80";
    // The strike puts the machine at the floor, 528, and the rise of 1000 a second takes 16.67 off
    // in the same tick, giving about 511.33.
    EXPECT_NEAR(m->exact_y, 528 - 1000 * frame_delta, 1e-9) << "and the rise starts in the same tick";
    EXPECT_EQ(value(*p, kEffectsAngle), 1400);
    EXPECT_EQ(value(*t, kNpcVulnerable), 1) << "open to hits from the rise on";
    // Kept so that the next tick can show that the strike does not run twice while the count is
    // still near 130.
    const double after_strike = w.number(kPullY1);
    tick();
    EXPECT_EQ(w.number(kPullY1), after_strike) << "once";
    // The rise reaches the top and the hang begins, smoking while the parts
    // turn: a puff falling from the top over the machine, its speed drawn
    // before its x, both at the top of their ranges.
    m->set_y(190);
    due(LevelTimer::kPullSlamSmoke);
    const PuffDraws draws = puff_draws_at_top(200, 129);
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{54, 0.7, -10}, {23, 1.1, -2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>(2, sound_pan(frames, 700))));
    EXPECT_EQ(value(*view_camera, kScrollShake), 10) << "the machine breaks through";
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
    // It breaks through the top (a spawner of kind 3 on the collisions
    // layer) and debris falls from the floor behind (8 of kind 15,
    // "Explosion 2", 150 and 10, grey 14, on the back layer).
    const std::vector<Sprite*> breaks =
        live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 3; });
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0]->exact_x, 700);
    EXPECT_EQ(breaks[0]->exact_y, 182);
    EXPECT_EQ(breaks[0]->layer, &frames.layer(kLayerCollisions));
    const std::vector<Sprite*> debris = grey_spawners(8, "Explosion 2", 150, 10);
    ASSERT_EQ(debris.size(), 1u);
    EXPECT_EQ(debris[0]->exact_x, 700);
    EXPECT_EQ(debris[0]->exact_y, 528);
    EXPECT_EQ(debris[0]->layer, &frames.layer(kLayerBack));
    const std::vector<Sprite*> puffs = effects_showing("Smoke 1");
    ASSERT_EQ(puffs.size(), 1u);
    // With draws of 199 and 128 the puff stands at 700 - 64 + 128 = 764 and moves at 100 + 199 =
    // 299.
    expect_puff(*puffs[0], 700 - 64 + draws.along, 182, 90, 100 + draws.speed);
    EXPECT_EQ(m->exact_y, 182);
    // The crash sets the count to 200 and the same tick still counts it on.
    EXPECT_NEAR(w.number(kAdd), 201, 1e-9);
    EXPECT_EQ(w.number(kMultip), 10);
    EXPECT_EQ(w.number(kPullY1), 528);
    // The hang slows the parts by 600 a second, so one tick takes 10 off 1400.
    EXPECT_NEAR(value(*p, kEffectsAngle), 1400 - 600 * frame_delta, 1e-9) << "winding down at the top";
    // The fall, until the machine is back under the floor.
    w.set(kAdd, 399);
    int ticks = 0;
    while (w.number(kBehave) == 2 && ticks < 200) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(w.number(kBehave), 1) << "the drop next";
    // The fall ends once the machine is back at 484 or lower, with the target closed again before
    // the drop takes over.
    EXPECT_GE(m->exact_y, 484);
    EXPECT_EQ(value(*t, kNpcVulnerable), 0);
}

TEST_F(PullMachineAttackTest, ALongTickSkipsTheSlamsStrike) {
    Sprite* m = machine(1200, 720);
    // The count stands at 125, before the strike's start at 130. A tick of a third of a second is
    // worth 20 units and carries it to 145, beyond the stretch in which the strike can happen.
    state(2, 125);
    w.set(kPullY1, 438);
    frame_delta = 20.0 / 60.0;
    tick();
    EXPECT_NEAR(w.number(kAdd), 145, 1e-9);
    // Back to the normal length, so that the rise below is measured over a single ordinary tick.
    frame_delta = level_frame::kTick;
    tick();
    EXPECT_EQ(w.number(kPullY1), 438) << "no strike";
    // The rise starts from 720, where the machine was waiting, because it is the strike that would
    // have moved it to the floor at 528.
    EXPECT_NEAR(m->exact_y, 720 - 1000 * frame_delta, 1e-9) << "the rise all the same";
}

// ---------------------------------------------------------------------------
// The clap and the sweep.

TEST_F(PullMachineAttackTest, TheClapsPointsMeetInTheMiddleCarryingAPlayerOnAnInnerSlope) {
    Sprite* m = machine(1200, 720);
    part();
    state(3, 0);
    // The player stands on the inner slope of pull point 1.
    Sprite* slope = make(kSolidBlockList, 0, 300, kLayerCollisions);
    set_value(*slope, kSolidBlockTag, 3);
    slope->set_width(2560);
    slope->set_height(200);
    set_value(*player, kMotherX, 500);
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{23, 0.9, -2}, {23, 0.7, -2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 10), sound_pan(frames, 2560)}))
        << "the opening heard from both ends of the room";
    EXPECT_EQ(value(*view_camera, kScrollShake), 15);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 10);
    // The two points start mirrored about the middle at 1280: 384 + 2176 = 2560, the room's width.
    // The loop below holds them to that sum until they meet.
    EXPECT_EQ(w.number(kPullX1), 384);
    EXPECT_EQ(w.number(kPullX2), 2176);
    EXPECT_EQ(m->exact_x, 1280);
    EXPECT_EQ(m->exact_y, 720);
    int ticks = 0;
    // The meeting jumps the count to 1000, which ends the loop. 400 ticks are a bound against a
    // run that never meets.
    while (w.number(kAdd) < 1000 && ticks < 400) {
        const double x = value(*player, kMotherX);
        tick();
        ++ticks;
        // The tick of the meeting puts the points and the machine in new places, so the rules of
        // the run are not checked in it.
        if (w.number(kAdd) >= 1000) break;
        ASSERT_NEAR(w.number(kPullX1) + w.number(kPullX2), 2560, 1e-6) << "mirrored";
        // Up to 60 the points stand still and the player is not carried.
        if (w.number(kAdd) > 60) {
            ASSERT_GT(value(*player, kMotherX), x) << "carried";
            // The drawn place is the exact one rounded half up, and it must be renewed in the same
            // tick or the player would lag behind the slope.
            ASSERT_EQ(player->exact_x, std::floor(value(*player, kMotherX) + 0.5));
        }
    }
    // From 384 to 1280 is 896 pixels, which 1.6 seconds cover at 560 a second. With the 60 units
    // of waiting that makes about 156 ticks.
    EXPECT_NEAR(ticks, 60 + 1.6 * 60, 3) << "1.6 s of the run after 1 s";
    EXPECT_EQ(w.number(kPullX1), 1280);
    EXPECT_EQ(w.number(kPullY1), 300);
    // It appears at 396 and closes the 96 left to 300 at 5 times the distance a second: 96 * 5 /
    // 60 = 8, so it stands at 388 after the tick.
    EXPECT_NEAR(m->exact_y, 396 - 96 * 5 * frame_delta, 1e-9) << "out under the meeting point, rising to 300";
    // Where the points met the machine bursts out: its debris, a flare in
    // front and a ring.
    expect_surfacing(1280, 300);
    // On the outer slope the player stays.
    state(3, 100);
    w.set(kPullX1, 500);
    set_value(*slope, kSolidBlockTag, 6);
    const double x = value(*player, kMotherX);
    tick();
    EXPECT_EQ(value(*player, kMotherX), x);
    // The meeting's sounds, with the hum of the machine coming out not due
    // in its tick (due, the hum takes channel 1 over from the first).
    state(3, 100);
    // One pixel short of the middle on both sides, so the next tick is the one in which the points
    // meet.
    w.set(kPullX1, 1279);
    w.set(kPullX2, 1281);
    frames.every_timers[static_cast<std::size_t>(LevelTimer::kPullClapSmoke)] = frames.frame_time;
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{23, 0.7, 2}, {54, 0.7, -8}})) << "the points meet";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>(2, sound_pan(frames, 1280)))) << "from the machine";
    EXPECT_EQ(w.number(kAdd), 1000);
    // The meeting's shake (15, 15) gives way in the same tick to the
    // coming out's strength of 3, at the meeting's speed.
    EXPECT_EQ(value(*view_camera, kScrollShake), 3);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
    // Out and open, the machine hums on channel 1 and smokes: a puff rising
    // at 320 over it, its speed drawn before its x, both at their tops.
    due(LevelTimer::kPullClapSmoke);
    // Held back so that no spark is drawn in this tick. Its draw would share the seed with the
    // puff's.
    frames.every_timers[static_cast<std::size_t>(LevelTimer::kPullClapSparks)] = frames.frame_time;
    const PuffDraws draws = puff_draws_at_top(200, 129);
    const std::size_t earlier = effects_showing("Smoke 1").size();
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{82, 1.2, -12}}));
    // Channels are numbered from 1 in the rules and from 0 in the sound bank, so channel 1 is
    // index 0 here and in the checks below.
    EXPECT_EQ(channel_of(82), 0) << "on channel 1";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, m->exact_x)}));
    const std::vector<Sprite*> puffs = puffs_since(earlier);
    ASSERT_EQ(puffs.size(), 1u);
    expect_puff(*puffs[0], m->exact_x - 64 + draws.along, 320, -90, 100 + draws.speed);
    // And throws sparks from the middle at the first controller's height,
    // behind, from 22 back to 202 below the right (the seed at the top).
    make(kBossControllerList, 900, 250);
    auto sparks = [&] { return live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 15; }); };
    // The long run above may have thrown sparks already, so the check is for one more and looks at
    // the last in the list.
    const std::size_t sparks_before = sparks().size();
    due(LevelTimer::kPullClapSparks);
    random_seed = level_frame::seed_for({{225, 224}});
    tick();
    ASSERT_EQ(sparks().size(), sparks_before + 1);
    const Sprite* thrown = sparks().back();
    EXPECT_EQ(thrown->exact_x, 1280);
    EXPECT_EQ(thrown->exact_y, 250);
    EXPECT_EQ(thrown->layer, &frames.layer(kLayerBack));
    EXPECT_EQ(value(*thrown, kEffectsMoveDir), 22 - 224);
}

TEST_F(PullMachineAttackTest, TheSweepStopsAtItsEndAndTheMachineSurfacesOnlyInThatTick) {
    Sprite* m = machine(1000, 720);
    Sprite* p = part();
    state(4, 0);
    // A draw from r(2) picks the side, and its top value 1 gives side 2.
    random_seed = level_frame::seed_for({{2, 1}});
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{23, 0.7, -5}})) << "the ridge rises on side 2";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 2176)})) << "where it rises";
    EXPECT_EQ(w.number(kSide), 2);
    EXPECT_EQ(value(*view_camera, kScrollShake), 15);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
    // Cleared so that the values read after the next tick can only come from the stop.
    set_value(*view_camera, kScrollShake, 0);
    set_value(*view_camera, kScrollShakeVel, 0);
    // Turns to the other side and skips to the end of its run. The ridge at 1490 would pass 1496
    // in the next tick and has to be set to exactly 1496.
    w.set(kSide, 1);
    w.set(kAdd, 500);
    w.set(kPullX1, 1490);
    set_value(*player, kMotherX, 100);
    const std::vector<Heard> heard = heard_in_tick();
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], (Heard{23, 1, -2})) << "the stop";
    EXPECT_EQ(heard[1], (Heard{29, 0.9, -2})) << "the surfacing";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1000), sound_pan(frames, 1964)}))
        << "the stop from the machine where it was, the surfacing from where it comes up";
    EXPECT_EQ(value(*view_camera, kScrollShake), 15) << "the stop";
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
    EXPECT_EQ(w.number(kPullX1), 1496);
    EXPECT_EQ(w.number(kAdd), 1000);
    // 468 beyond the ridge's end at 1496. Side 2 is the mirror image in a room 2560 wide: 2560 -
    // 1496 = 1064 and 2560 - 1964 = 596.
    EXPECT_EQ(m->exact_x, 1964);
    // It comes up at 640 and closes the 140 left to 500 at 5 times the distance a second: 700 / 60
    // is 11.67, so about 628.33.
    EXPECT_NEAR(m->exact_y, 640 - 140 * 5 * frame_delta, 1e-9) << "rising toward 500 from the same tick";
    // The lunge's heading in degrees, up and to the left. Side 2 uses -42, the same slope to the
    // right, as -180 + 42 = -138.
    EXPECT_EQ(w.number(kValueKey), -138);
    EXPECT_EQ(value(*p, kEffectsAngle), -600);
    // 160 ahead of the ridge's end. The player was far behind at 100, so it is set to this place
    // and not moved by a tick's step.
    EXPECT_EQ(value(*player, kMotherX), 1656) << "shoved ahead of the ridge";
    EXPECT_EQ(player->exact_x, 1656);
    expect_surfacing(1964, 528);
    // Moved off by hand: a surfacing that ran again would put x back to 1964.
    m->set_position(1900, 600);
    tick();
    EXPECT_EQ(m->exact_x, 1900) << "the surfacing is for the tick of the stop only";
    EXPECT_LT(m->exact_y, 600) << "rising toward 500";
}

TEST_F(PullMachineAttackTest, TheLungeStillMovesInTheTickTheBurstEndsIt) {
    Sprite* m = machine(1000, 500);
    Sprite* p = part(300);
    // Half a unit before the burst at 1225, so a single tick holds both the last step of the lunge
    // and its end.
    state(4, 1224.5);
    w.set(kSide, 2);
    w.set(kValueKey, -42);
    w.set(kPullX2, 1064);
    heard_in_tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(23), (Heard{23, 0.9, -2})) << "the burst";
    EXPECT_EQ(channel_of(23), 0) << "on channel 1";
    EXPECT_EQ(level_frame::TestSoundBank::heard(54), (Heard{54, 0.7, -8}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>(2, sound_pan(frames, m->exact_x))))
        << "from the machine where the lunge took it";
    // Its debris bursts from there (in whole pixels) on the sprites' layer.
    const std::vector<Sprite*> debris = grey_spawners(8, "Explosion 2", 800, 1600);
    ASSERT_EQ(debris.size(), 1u);
    // The lunge leaves the machine at about 1012.39, 488.85, while the spawner is made at whole
    // pixels, 1012 and 488.
    EXPECT_EQ(debris[0]->exact_x, std::floor(m->exact_x));
    EXPECT_EQ(debris[0]->exact_y, std::floor(m->exact_y));
    EXPECT_EQ(debris[0]->layer, &frames.layer(kLayerSprites));
    EXPECT_EQ(value(*view_camera, kScrollShake), 15);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
    EXPECT_EQ(w.number(kAdd), 1300);
    // 57.29577951308232 is the number of degrees in a radian. One tick at 1000 a second is 16.67
    // pixels, of which the heading -42 gives 12.39 across and 11.15 up.
    EXPECT_NEAR(m->exact_x, 1000 + std::cos(-42 / 57.29577951308232) * 1000 * frame_delta, 1e-9);
    EXPECT_NEAR(m->exact_y, 500 + std::sin(-42 / 57.29577951308232) * 1000 * frame_delta, 1e-9);
    EXPECT_EQ(value(*p, kEffectsAngle), 0);
    EXPECT_EQ(w.number(kShaking), 0);
}

// The sinking of the clap and the drop of the sweep end alike: once an
// actor is below 640, or after 50 units.
struct SinkCase {
    const char* name;
    double y, add;
    bool ends;
};
// At 800 a second a tick sinks 13.33: from 630 to 643.33, past 640, but from 620 to 633.33 only.
// The stage starts at 1110, so 1159 is one tick before its 50 units are over.
constexpr SinkCase kClapSinkEnds[] = {
    {"deep enough", 630, 1120, true},
    {"not yet", 620, 1120, false},
    {"the time is up", 300, 1159, true},
};
// The sweep drops at 900 a second, 15 a tick: 630 becomes 645 and 620 becomes 635. Its stage
// starts at 1360, which puts the end of its time at 1410.
constexpr SinkCase kSweepDropEnds[] = {
    {"deep enough", 630, 1370, true},
    {"not yet", 620, 1370, false},
    {"the time is up", 300, 1409, true},
};

TEST_F(PullMachineAttackTest, TheClapSinksTheMachineBackAndClosesTheTarget) {
    Sprite* m = machine(1280, 300);
    Sprite* p = part(2200);
    Sprite* t = target();
    set_value(*t, kNpcVulnerable, 1);
    // The tick crosses 1100, where the sinking starts, and the count jumps to 1110 so that this
    // opening does not run again.
    state(3, 1099.5);
    w.set(kShaking, 1);
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_NEAR(m->exact_y, 300 + 800 * frame_delta, 1e-9);
    // Set to 800 whatever it was before, here 2200. The parts wind down from a fixed value.
    EXPECT_EQ(value(*p, kEffectsAngle), 800);
    EXPECT_EQ(w.number(kAdd), 1110);
    EXPECT_EQ(w.number(kMultip), 10);
    EXPECT_EQ(w.number(kPullY1), 528);
    EXPECT_EQ(channel_of(23), 0) << "on channel 1";
    EXPECT_EQ(level_frame::TestSoundBank::heard(23), (Heard{23, 0.6, 2}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1280)})) << "from the machine";
    EXPECT_EQ(w.number(kBehave), 3);
    EXPECT_EQ(value(*t, kNpcVulnerable), 1);
    for (const SinkCase& c : kClapSinkEnds) {
        SCOPED_TRACE(c.name);
        state(3, c.add);
        // Set again for each case, since an ending clears it and the next case must start with the
        // shaking on.
        w.set(kShaking, 1);
        m->set_y(c.y);
        tick();
        EXPECT_EQ(w.number(kBehave), c.ends ? 0 : 3);
        EXPECT_EQ(w.number(kShaking), c.ends ? 0 : 1);
        EXPECT_EQ(value(*t, kNpcVulnerable), c.ends ? 0 : 1);
        // In a case that does not end, the count has merely moved on, so there is no fixed value
        // to check.
        if (c.ends) {
            EXPECT_EQ(w.number(kAdd), 0);
        }
        // The ending closes the target. Opening it again keeps one case's result from passing as
        // the next one's.
        set_value(*t, kNpcVulnerable, 1);
    }
}

TEST_F(PullMachineAttackTest, ASideTwoSweepStopsAt1064AndSurfacesAt596) {
    Sprite* m = machine(1000, 720);
    Sprite* p = part();
    state(4, 0);
    // The opening picks a side at random. It is run first and its choice overwritten, so the test
    // does not depend on the seed.
    tick();
    w.set(kSide, 2);
    w.set(kAdd, 500);
    // 6 before the ridge's end at 1064. The sweep of side 2 runs toward smaller x, so passing the
    // end means going below it.
    w.set(kPullX2, 1070);
    set_value(*player, kMotherX, 2400);
    tick();
    EXPECT_EQ(w.number(kPullX2), 1064);
    EXPECT_EQ(w.number(kAdd), 1000);
    EXPECT_EQ(m->exact_x, 596);
    EXPECT_NEAR(m->exact_y, 640 - 140 * 5 * frame_delta, 1e-9);
    EXPECT_EQ(w.number(kValueKey), -42);
    EXPECT_EQ(value(*p, kEffectsAngle), 600);
    // Side 2 shoves toward the left, so the player is put at 904, on the far side from the ridge's
    // start.
    EXPECT_EQ(value(*player, kMotherX), 1064 - 160) << "shoved ahead of the ridge";
}

// After the surfacing: a pause that speeds the parts up, a crawl along the
// lunge with the hum, and the drop back into the floor.
TEST_F(PullMachineAttackTest, TheSweptMachinePausesCrawlsAndDropsBackClosingTheTarget) {
    Sprite* m = machine(1964, 500);
    Sprite* p = part(-600);
    Sprite* t = target();
    set_value(*t, kNpcVulnerable, 1);
    w.set(kSide, 1);
    w.set(kPullX1, 1496);
    w.set(kValueKey, -138);
    // Half a unit before the speeding up at 1050. The count then jumps to 1100, which is what
    // makes it happen once.
    state(4, 1049.5);
    tick();
    EXPECT_EQ(w.number(kAdd), 1100);
    // 2.5 times the -600 of the surfacing, so the parts keep turning the way of their side.
    EXPECT_EQ(value(*p, kEffectsAngle), -1500);
    tick();
    EXPECT_EQ(value(*p, kEffectsAngle), -1500) << "once";

    // Crawling it smokes: a puff rising from its feet, its speed drawn
    // before its x, both at their tops.
    state(4, 1160);
    level_frame::TestSoundBank::reset_channels();
    due(LevelTimer::kPullSweepSmoke);
    // Sparks also draw from the generator, so they are kept out of the tick whose puff is checked.
    frames.every_timers[static_cast<std::size_t>(LevelTimer::kPullSweepSparks)] = frames.frame_time;
    const PuffDraws draws = puff_draws_at_top(200, 129);
    const std::size_t earlier = effects_showing("Smoke 1").size();
    tick();
    const std::vector<Sprite*> puffs = puffs_since(earlier);
    ASSERT_EQ(puffs.size(), 1u);
    expect_puff(*puffs[0], 1964 - 64 + draws.along, 500, -90, 100 + draws.speed);
    // The crawl follows the lunge's heading at 40 a second: about 0.5 pixel a tick to the left and
    // slightly less upward, so just the exact position shows it.
    EXPECT_NEAR(m->exact_x, 1964 + std::cos(-138 / 57.29577951308232) * 40 * frame_delta, 1e-9);
    EXPECT_NEAR(m->exact_y, 500 + std::sin(-138 / 57.29577951308232) * 40 * frame_delta, 1e-9);
    EXPECT_EQ(channel_of(82), 0) << "the hum on channel 1";
    EXPECT_EQ(level_frame::TestSoundBank::heard(82), (Heard{82, 1.2, -12}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1964)})) << "from the machine";
    EXPECT_EQ(w.number(kShaking), 1);
    EXPECT_EQ(w.number(kSounding), 1);
    // And throws sparks off the first controller, behind, at an angle up to
    // 359 (the seed at the top).
    make(kBossControllerList, 900, 250);
    due(LevelTimer::kPullSweepSparks);
    random_seed = level_frame::seed_for({{360, 359}});
    tick();
    const std::vector<Sprite*> sparks = live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 15; });
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->exact_x, 900);
    EXPECT_EQ(sparks[0]->exact_y, 250);
    EXPECT_EQ(sparks[0]->layer, &frames.layer(kLayerBack));
    EXPECT_EQ(value(*sparks[0], kEffectsMoveDir), 359);

    m->set_position(1964, 300);
    state(4, 1349.5);
    // Cleared first, so that finding it at 1 afterwards proves that the drop turns the shaking on
    // by itself.
    w.set(kShaking, 0);
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_NEAR(m->exact_y, 300 + 900 * frame_delta, 1e-9);
    EXPECT_EQ(w.number(kShaking), 1);
    EXPECT_EQ(value(*p, kEffectsAngle), 800);
    EXPECT_EQ(w.number(kAdd), 1360);
    EXPECT_EQ(w.number(kMultip), 6);
    EXPECT_EQ(w.number(kPullY1), 528);
    EXPECT_EQ(w.number(kPullY2), 528);
    EXPECT_EQ(channel_of(23), 0) << "on channel 1";
    EXPECT_EQ(level_frame::TestSoundBank::heard(23), (Heard{23, 0.6, 2}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1964)})) << "from the machine";
    for (const SinkCase& c : kSweepDropEnds) {
        SCOPED_TRACE(c.name);
        state(4, c.add);
        // The heading is restored because an ending clears it to 0, and the next case must start
        // like the one before.
        w.set(kValueKey, -138);
        m->set_y(c.y);
        tick();
        EXPECT_EQ(w.number(kBehave), c.ends ? 0 : 4);
        EXPECT_EQ(w.number(kShaking), c.ends ? 0 : 1);
        EXPECT_EQ(w.number(kValueKey), c.ends ? 0 : -138);
        EXPECT_EQ(value(*t, kNpcVulnerable), c.ends ? 0 : 1);
        set_value(*t, kNpcVulnerable, 1);
    }
}

// ---------------------------------------------------------------------------
// The burst and its counter.

TEST_F(PullMachineAttackTest, TheBurstRaisesTheNearestTileOfItsSideAndHumsOnItsChannel) {
    // The tile at 900 is 60 away from 960 and the one at 1000 is 40 away, so the nearest is not
    // the first in the list. The one at 1700 lies well off to the right.
    tile(900);
    Sprite* bulge = tile(1000);
    tile(1700);
    state(5, 0);
    w.set(kSide, -1);
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{23, 0.7, 2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1000)})) << "from the bulge";
    EXPECT_EQ(value(*view_camera, kScrollShake), 10);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
    EXPECT_EQ(w.number(kPullX1), 1000) << "nearest to 960";
    // 96 above the rest level. The bulge keeps this height until the blast, a counter or the end
    // of the attack puts the floor back.
    EXPECT_EQ(w.number(kPullY1), 432);
    EXPECT_EQ(w.number(kSounding), 1);
    // The marker, unseen, at the raised bulge on the sprites' layer.
    const std::vector<Sprite*> marker = live_instances(kEffectsList, is_floor_tile_glow);
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0]->exact_x, 1000);
    EXPECT_EQ(marker[0]->exact_y, 432);
    EXPECT_EQ(marker[0]->layer, &frames.layer(kLayerSprites));
    EXPECT_FALSE(marker[0]->is_visible());
    // The opening counts 8 a second, not 60. At that rate the 10 units before the glow take 1.25
    // seconds.
    EXPECT_NEAR(w.number(kAdd), 8 * frame_delta, 1e-9);
    EXPECT_EQ(global(frames, kGlobalCounter), 1000);
    w.set(kAdd, 61);
    w.set(kValueKey, 90);
    // With no time passing, the count stays at 61 and the pulse at 90 degrees, its top, so the
    // rate and colour below are exact. Smoke and hum still come, as the tick itself runs.
    frame_delta = 0;
    // The bulge smokes: a puff rising from just under its first tile, its
    // speed drawn before its x, both at the top of their ranges.
    due(LevelTimer::kPullBurstSmokeLeft);
    const PuffDraws draws = puff_draws_at_top(51, 21);
    const std::size_t earlier = effects_showing("Smoke 1").size();
    tick();
    frame_delta = level_frame::kTick;
    const std::vector<Sprite*> puffs = puffs_since(earlier);
    ASSERT_EQ(puffs.size(), 1u) << "one a tenth of a second";
    expect_puff(*puffs[0], 1000 - 10 + draws.along, bulge->exact_y + 8, -90, 50 + draws.speed);
    EXPECT_EQ(bulge->blend_color.g, 0) << "128 + 128 at the pulse's top keeps its low byte";
    EXPECT_EQ(bulge->blend_color.r, 255);
    EXPECT_EQ(channel_of(64), 47) << "the hum on channel 48";
    // 61 * 0.6 / 100 is 0.366, so the hum starts low and climbs as the burst comes nearer.
    EXPECT_NEAR(level_frame::TestSoundBank::heard(64).rate, 61 * 0.6 / 100, 1e-6) << "rising with the count";
    EXPECT_EQ(level_frame::TestSoundBank::heard(64).volume_db, 0);
    EXPECT_EQ(AudioManager::channels[channel_of(64)].pan, sound_pan(frames, 1000)) << "from the bulge";
    // The glow made at 60 takes the flashes; the first silences both
    // channels.
    w.set(kAdd, 10.5);
    tick();
    EXPECT_EQ(w.number(kAdd), 60);
    // The glow at the bulge, behind on the sprites' layer: Default2 at frame
    // 27, drawn faint (15 percent), growing by 330 and clearer by 15, kind 3
    // of the scene's effects, made from nothing.
    const std::vector<Sprite*> glow = effects_showing("Default2");
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0]->exact_x, 1000);
    EXPECT_EQ(glow[0]->exact_y, global(frames, kGlobalScratch3));
    EXPECT_EQ(glow[0]->layer, &frames.layer(kLayerSprites));
    EXPECT_EQ(glow[0]->get_frame(), 27);
    // 15 percent of 255 is 38.25, kept as the whole number 38.
    EXPECT_EQ(glow[0]->blend_color.a, 38);
    EXPECT_EQ(value(*glow[0], kEffectsOpacity), 15);
    EXPECT_EQ(value(*glow[0], kEffectsSubOpacity), -15);
    EXPECT_EQ(value(*glow[0], kEffectsResize), 330);
    EXPECT_EQ(value(*glow[0], kEffectsCutscene), 3);
    EXPECT_EQ(glow[0]->get_scaled_width(), 0);
    EXPECT_EQ(glow[0]->get_scaled_height(), 0);
    w.set(kAdd, 259.5);
    tick();
    EXPECT_EQ(w.number(kAdd), 300);
    // -1 means that no channel plays the sound.
    EXPECT_EQ(channel_of(64), -1) << "hum silenced";
    EXPECT_EQ(channel_of(68), 46) << "silenced with sound 68 on channels 47 and 48";
    // The bank stores sounds from 0 as well, so sound 68 is kept as 67. channel_of gives the first
    // channel that plays a sound, which is why the second one is read directly.
    EXPECT_EQ(AudioManager::channels[47].sound, 68 - 1);
    for (const int c : {46, 47}) EXPECT_EQ(AudioManager::channels[c].pan, 0) << "asked at x 0";
    EXPECT_EQ(effects_with(kFloorTileGlowEffect), 0) << "the marker goes with the first flash";
    // Three flashes, the first and the last heard on the grind channel.
    struct Flash {
        double add, next;
        std::vector<Heard> heard;
    };
    // Each flash jumps the count: 310 to 337, 340 to 352 and 355 to 367. That leaves 3 units from
    // the first jump to the second flash and 3 from the second jump to the third.
    for (const Flash& f : {Flash{309.5, 337, {{83, 1.4, 2}}}, Flash{339.5, 352, {}}, Flash{354.5, 367, {{83, 1.4, 2}}}}) {
        SCOPED_TRACE(f.add);
        w.set(kAdd, f.add);
        EXPECT_EQ(heard_in_tick(), f.heard);
        // One pan of 0 for each sound heard, so the silent flash expects an empty list.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(f.heard.size(), 0)) << "asked at x 0";
        EXPECT_EQ(w.number(kAdd), f.next);
        if (!f.heard.empty()) { EXPECT_EQ(channel_of(83), 46) << "channel 47"; }
    }
}

TEST_F(PullMachineAttackTest, TheBlastsReachIsMeasuredFromTheFloorsRestLevel) {
    tile(1000);
    state(5, 0);
    w.set(kSide, -1);
    // The opening raises the bulge to 432, which makes its height differ from the floor's rest
    // level.
    tick();
    // The player straight below the bulge: 550 below the rest level, 646
    // below the raised bulge.
    player->set_position(1000, 528 + 550 + player->get_scaled_height() * 0.5);
    w.set(kAdd, 389.5);
    // Kept before the tick, because the blast puts the floor back to 528 while its explosions are
    // still placed around the raised bulge.
    const double y = w.number(kPullY1);
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{23, 0.7, -2}, {54, 0.5, -10}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "heard everywhere, asked at x 0";
    EXPECT_EQ(value(*view_camera, kScrollShake), 50);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 25);
    EXPECT_EQ(w.number(kAdd), 400);
    EXPECT_EQ(w.number(kPullY1), 528);
    EXPECT_EQ(w.number(kMultip), 5);
    int ring = 0;
    each_instance(frames, kEffectsList, [&](const Sprite& e) { ring += e.is_animation("Explosion 2") ? 1 : 0; });
    EXPECT_EQ(ring, 113) << "16 rays of 7 and one more in the middle";
    // The view flashes white over the text layer (kind 16, frame 23, the
    // view's size, fading by 400); the explosions, two and a half times the
    // image, go out from the bulge 70 apart on rays 22.5 degrees apart, the
    // first ray at 22.5; a flare and a small red ring stand in the middle.
    const float image = make(kEffectsList, 0, 0)->get_scaled_width();
    const std::vector<Sprite*> flash = live_instances(kEffectsList, value_equals(kEffectsType, 16));
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0]->exact_x, view->exact_x);
    EXPECT_EQ(flash[0]->exact_y, view->exact_y);
    EXPECT_EQ(flash[0]->layer, &frames.layer(kLayerText));
    EXPECT_EQ(flash[0]->get_frame(), 23);
    EXPECT_EQ(flash[0]->get_scaled_width(), 1280);
    EXPECT_EQ(flash[0]->get_scaled_height(), 720);
    EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), 400);
    const std::vector<Sprite*> blasts = effects_showing("Explosion 2");
    ASSERT_EQ(blasts.size(), 113u);
    for (const Sprite* b : blasts) {
        ASSERT_EQ(b->layer, &frames.layer(kLayerSprites));
        ASSERT_FLOAT_EQ(b->get_scaled_width(), 2.5f * image);
        ASSERT_FLOAT_EQ(b->get_scaled_height(), 2.5f * image);
    }
    // On the first ray, 70 out: 64.67 across and 26.79 down, cut to 1064 and 458 with the bulge at
    // 1000, 432.
    EXPECT_EQ(blasts[0]->exact_x, std::trunc(1000 + cos_degrees(22.5) * 70));
    EXPECT_EQ(blasts[0]->exact_y, std::trunc(y + sin_degrees(22.5) * 70));
    // The middle explosion is made after the 16 * 7 = 112 on the rays, so its index is 112.
    EXPECT_EQ(blasts[112]->exact_x, 1000) << "the middle one";
    EXPECT_EQ(blasts[112]->exact_y, y);
    const std::vector<Sprite*> flare = live_instances(kEffectsList, [](const Sprite& e) {
        return e.get_frame() == 12 && value(e, kEffectsOpacity) == 200 && value(e, kEffectsSubOpacity) == 800;
    });
    const std::vector<Sprite*> centre_ring = live_instances(kEffectsList, [](const Sprite& e) {
        return e.get_frame() == 7 && value(e, kEffectsOpacity) == 300 && value(e, kEffectsSubOpacity) == 400 &&
               value(e, kEffectsResize) == 1000 && e.blend_color == Color{255, 0, 0, 255};
    });
    ASSERT_EQ(flare.size(), 1u);
    ASSERT_EQ(centre_ring.size(), 1u);
    for (const Sprite* e : {flare[0], centre_ring[0]}) {
        EXPECT_EQ(e->exact_x, 1000);
        EXPECT_EQ(e->exact_y, y);
        EXPECT_EQ(e->layer, &frames.layer(kLayerSprites));
    }
    EXPECT_FLOAT_EQ(flare[0]->get_scaled_width(), 2.5f * image);
    EXPECT_FLOAT_EQ(flare[0]->get_scaled_height(), 2.5f * image);
    EXPECT_FLOAT_EQ(centre_ring[0]->get_scaled_width(), 0.3f * image);
    EXPECT_FLOAT_EQ(centre_ring[0]->get_scaled_height(), 0.3f * image);
    int hits = 0;
    each_instance(frames, kRandomsList, [&](const Sprite& r) { hits += value(r, kRandomsValue2) == 20 ? 1 : 0; });
    EXPECT_EQ(hits, 1);
    // The hit box of 20 damage stays in the list, so an unchanged count of 1 means that the second
    // tick made no other.
    tick();
    hits = 0;
    each_instance(frames, kRandomsList, [&](const Sprite& r) { hits += value(r, kRandomsValue2) == 20 ? 1 : 0; });
    EXPECT_EQ(hits, 1) << "only in the tick of the blast";
    // Half a unit before 440, where the burst is over and the scene goes back to no attack.
    w.set(kAdd, 439.5);
    tick();
    EXPECT_EQ(w.number(kBehave), 0);
}

TEST_F(PullMachineAttackTest, AWrenchHitOnTheBulgeCountersItOnlyBeforeTheFlashes) {
    struct Case {
        double add;
        double kind;
        bool counters;
    };
    // Both wrench kinds counter at 100. Another attack kind does not, and at 300.5 the flashes
    // have begun, so the same swing comes too late.
    const Case cases[] = {{100, kWrenchSwing, true}, {100, kWrenchSpin, true}, {100, 103, false}, {300.5, kWrenchSwing, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        SCOPED_TRACE(c.kind);
        tile(1000);
        Sprite* m = machine(1300, 720);
        state(5, 0);
        w.set(kSide, -1);
        tick();
        w.set(kAdd, c.add);
        Sprite* box = make(kRandomsList, 1000, 528 - 32);
        set_value(*box, kRandomsValue6, c.kind);
        box->set_width(8);
        box->set_height(8);
        const std::vector<Heard> heard = heard_in_tick();
        // A counter moves the count to 1000 or more, a range the burst does not reach by itself:
        // without a counter it ends at 440.
        EXPECT_EQ(w.number(kAdd) >= 1000, c.counters);
        if (c.counters) {
            // The grind and the hum silenced on their channels (asked at 8,
            // played at the highest rate).
            EXPECT_EQ(heard, (std::vector<Heard>{{29, 0.8, -3}, {63, 0.7, -5}, {73, 0.7, 0}, {68, 4, -99}, {68, 4, -99}}));
            const double at_player = sound_pan(frames, player_x(frames));
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_player, at_player, 0, 0, 0}))
                << "the snap and the knock from the player, the rest asked at x 0";
            EXPECT_EQ(value(*view_camera, kScrollShake), 20);
            EXPECT_EQ(value(*view_camera, kScrollShakeVel), 25);
            // 480 to the right of the bulge, and the ridge is 200 above the rest level of 528.
            EXPECT_EQ(w.number(kPullX2), 1480) << "the other pull point raised beside the bulge";
            EXPECT_EQ(w.number(kPullY2), 328);
            EXPECT_EQ(w.number(kPullY1), 528);
            EXPECT_EQ(m->exact_x, 1480) << "the machine comes out there";
            EXPECT_EQ(w.number(kBehave), 5);
            // It rises out of the ridge and breaks through at the top,
            // shaken 10 at 15 as it does.
            std::vector<Heard> crash;
            // The shake is cleared before each tick and the sounds replaced by each tick's own, so
            // what is left after the loop belongs to the tick of the crash alone.
            for (int n = 0; n < 600 && w.number(kAdd) < 1100; ++n) {
                set_value(*view_camera, kScrollShake, 0);
                set_value(*view_camera, kScrollShakeVel, 0);
                crash = heard_in_tick();
            }
            EXPECT_EQ(crash, (std::vector<Heard>{{54, 0.7, -10}, {23, 1.1, -2}}));
            EXPECT_EQ(value(*view_camera, kScrollShake), 10);
            EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
            // Skips to the fall with the machine 4 above 484, so that one tick takes it through
            // the floor.
            w.set(kAdd, 1250);
            m->set_y(480);
            tick();
            EXPECT_EQ(w.number(kBehave), 1) << "then the drop";
        }
        // All cases share one room. The commit comes first so that instances still waiting are in
        // the lists, and the queue runs last so that the next case does not find this one's box,
        // tile or machine.
        frames.commit_new_instances();
        each_instance(frames, kRandomsList, [](Sprite& r) { r.destroy(); });
        each_instance(frames, kTileList, [](Sprite& t) { t.destroy(); });
        each_instance(frames, kDemoList, [](Sprite& d) { d.destroy(); });
        frames.process_destroy_queue();
    }
}

// ---------------------------------------------------------------------------
// The swing and the defeat.

TEST_F(PullMachineAttackTest, TheSwingIsAPendulumThatEndsOnlyAtACycleBoundary) {
    Sprite* m = machine(1280, 182);
    state(6, 600);
    w.set(kValueKey, 60);
    tick();
    // 150 degrees a second is 2.5 a tick, so the phase is 62.5. The sine, 0.887, times the reach
    // of 768 puts the machine at about 1961.2.
    const double phase = 60 + 150 * frame_delta;
    EXPECT_NEAR(m->exact_x, 1280 + std::sin(phase / 57.29577951308232) * 768, 1e-9);
    EXPECT_EQ(m->exact_y, 182);
    // The next 2.5 degrees take the phase past 360, a full cycle. At a count of 700 that must not
    // end the swing, while at 760 it must. Ending there alone brings the machine back through the
    // middle without a jump.
    w.set(kValueKey, 359.9);
    w.set(kAdd, 700);
    tick();
    EXPECT_LT(w.number(kAdd), 1000) << "a boundary before 750 swings on";
    w.set(kValueKey, 359.9);
    w.set(kAdd, 760);
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{20, 2, -4}, {82, 4, -99}}))
        << "the hum's rate 20 held at the channel's top rate";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>(2, sound_pan(frames, 1280))))
        << "from the machine back in the middle";
    EXPECT_EQ(channel_of(82), 30 - 1) << "the hum's channel 30 silenced";
    EXPECT_EQ(m->exact_x, 1280);
    EXPECT_EQ(w.number(kAdd), 1000);
    // The last request of the tick: the hum's channel silenced.
    EXPECT_EQ(frames.params.number(1), 82);
    EXPECT_EQ(frames.params.number(2), 20);
    EXPECT_EQ(frames.params.number(4), -99);
    EXPECT_EQ(frames.params.number(5), 30);
    // Hanging out of the top, before the swing, it smokes: a puff falling
    // from its place, its speed drawn before its x, both at their tops.
    state(6, 510);
    m->set_position(1100, 182);
    due(LevelTimer::kPullSwingSmoke);
    random_seed = level_frame::seed_for({{400, 399}, {129, 128}});
    const std::size_t earlier = effects_showing("Smoke 2").size();
    tick();
    const std::vector<Sprite*> puffs = effects_showing("Smoke 2");
    ASSERT_EQ(puffs.size(), earlier + 1);
    EXPECT_EQ(puffs.back()->exact_x, 1100 - 64 + 128);
    EXPECT_EQ(puffs.back()->exact_y, 182);
    EXPECT_EQ(puffs.back()->layer, &frames.layer(kLayerBack));
    EXPECT_EQ(value(*puffs.back(), kEffectsMoveDir), 90);
    EXPECT_EQ(value(*puffs.back(), kEffectsMoveSpeed), 100 + 399);
}

TEST_F(PullMachineAttackTest, TheDefeatExplodesAtTheFirstControllerSinksAndStartsTheEnding) {
    Sprite* m = machine(1280, 600);
    Sprite* t = target();
    // Two controllers, so that the place of the explosions shows that the first in the list is
    // used.
    make(kBossControllerList, 800, 300);
    make(kBossControllerList, 100, 100);
    // The defeat is started by the target's health alone, here from no attack at all.
    set_value(*t, kNpcHealth, 0);
    tick();
    EXPECT_EQ(w.number(kBehave), 7);
    EXPECT_EQ(m->exact_y, 434) << "clamped up";
    EXPECT_EQ(value(*player, kMotherStop), 1) << "frozen";
    EXPECT_EQ(global(frames, kGlobalHitPause), 25);
    // From here on the defeat runs by its own state and needs no target.
    t->destroy();
    frames.process_destroy_queue();
    w.set(kAdd, 150);
    // The explosion draws its fast burst's speed r(401) and way r(360),
    // its slow burst's r(201) and r(360), then its flare's y and x r(81):
    // from a seed at the tops of the fast burst's (the slow burst's and the
    // flare's at their tops in the explosions after).
    const std::uint32_t seed = level_frame::seed_for({{401, 400}, {360, 359}});
    random_seed = seed;
    const int fast_speed = random(401);
    const int fast_way = random(360);
    const int slow_speed = random(201);
    const int slow_way = random(360);
    // Drawn in the scene's own order, y before x. Swapping the two lines would swap the expected
    // offsets.
    const int dy = random(81);
    const int dx = random(81);
    EXPECT_EQ(fast_speed, 400);
    EXPECT_EQ(fast_way, 359);
    random_seed = seed;
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{27, 1.4, -10}}));
    EXPECT_EQ(value(*view_camera, kScrollShake), 10);
    const std::vector<Sprite*> fast = effects_showing("Explosion 1");
    const std::vector<Sprite*> slow = effects_showing("Explosion 2");
    ASSERT_EQ(fast.size(), 1u);
    ASSERT_EQ(slow.size(), 1u);
    for (const Sprite* e : {fast[0], slow[0]}) {
        EXPECT_EQ(e->exact_x, 800) << "at the first controller";
        EXPECT_EQ(e->exact_y, 300);
        EXPECT_EQ(e->layer, &frames.layer(kLayerSprites));
    }
    EXPECT_EQ(value(*fast[0], kEffectsMoveSpeed), 600 + fast_speed);
    EXPECT_EQ(value(*fast[0], kEffectsMoveDir), fast_way);
    EXPECT_EQ(value(*slow[0], kEffectsMoveSpeed), 200 + slow_speed);
    EXPECT_EQ(value(*slow[0], kEffectsMoveDir), slow_way);
    int flares = 0;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsSubOpacity) != 1200) return;
        ++flares;
        EXPECT_EQ(e.exact_x, 800 - 40 + dx) << "the y drawn first";
        EXPECT_EQ(e.exact_y, 300 - 40 + dy);
        EXPECT_EQ(e.layer, &frames.layer(kLayerSprites));
        EXPECT_EQ(e.get_frame(), 12);
    });
    EXPECT_EQ(flares, 1);
    // One seed cannot put all six draws at their tops, so the later pairs get ticks of their own,
    // with 2 or 4 draws let through first. The tops are 200 + 200 = 400 at 359 degrees, and 800 -
    // 40 + 80 = 840 with 300 - 40 + 80 = 340.
    const struct {
        const char* what;
        level_frame::Draws draws;
        bool flare;
        std::vector<double> tops;
    } next[] = {{"the slow burst's speed and way", level_frame::draws_after(2, {{201, 200}, {360, 359}}), false, {400, 359}},
                {"the flare's place", level_frame::draws_after(4, {{81, 80}, {81, 80}}), true, {840, 340}}};
    for (const auto& n : next) {
        SCOPED_TRACE(n.what);
        // The effects of the tick before have to be gone, or the counts of 1 below would include
        // them.
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
        w.set(kAdd, 150);
        // The blasts run on a timer that has just fired, so it has to be made due again for each
        // case.
        due(LevelTimer::kPullDefeatBlasts);
        random_seed = level_frame::seed_for(n.draws);
        tick();
        const std::vector<Sprite*> slow_now = effects_showing("Explosion 2");
        const std::vector<Sprite*> flare = live_instances(kEffectsList, value_equals(kEffectsSubOpacity, 1200));
        ASSERT_EQ(slow_now.size(), 1u);
        ASSERT_EQ(flare.size(), 1u);
        const std::vector<double> got =
            n.flare ? std::vector<double>{flare[0]->exact_x, flare[0]->exact_y}
                    : std::vector<double>{value(*slow_now[0], kEffectsMoveSpeed), value(*slow_now[0], kEffectsMoveDir)};
        EXPECT_EQ(got, n.tops);
    }
    // Late enough for the sinking to end. From 470 the machine gets to 484 and the scene passes to
    // the drop, with pull point 1 back in the middle.
    w.set(kAdd, 400);
    m->set_y(470);
    tick();
    EXPECT_EQ(m->exact_y, 484);
    EXPECT_EQ(w.number(kBehave), 1);
    EXPECT_EQ(w.number(kPullX1), 1280);
    // The key exists only once a cutscene has been started, so its presence is checked as well as
    // the number.
    EXPECT_TRUE(w.has(kCutscene)) << "cutscene 2 started";
    EXPECT_EQ(w.number(kCutsceneNo), 2);
    EXPECT_EQ(value(*player, kMotherStop), 1) << "still frozen";
}

}  // namespace pull_machine_attacks_test

namespace pull_machine_attacks_test {

TEST_F(PullMachineAttackTest, TheSwingOpensLiftsTheMachineAt45ASecondAndRisesBelow440) {
    Sprite* m = machine(1000, 600);
    state(6, 0);
    // The puff draws its speed r(200), then its place r(97): from a seed
    // at both tops.
    random_seed = level_frame::seed_for({{200, 199}, {97, 96}});
    const int speed = 199;
    const int along = 96;
    tick();
    // Half the usual rate, as a tick adds 0.5 and not 1.
    EXPECT_EQ(w.number(kAdd), 0.5) << "30 a second while it lifts";
    const std::vector<Sprite*> puffs = effects_showing("Smoke 2");
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->exact_x, 1280 - 48 + along) << "the speed drawn first";
    // 528 - 0.75 + 24 is 551.25, cut to 551: the puff is placed after the floor has moved in this
    // tick.
    EXPECT_EQ(puffs[0]->exact_y, std::trunc(528 - 45 * frame_delta + 24)) << "under the rising floor";
    EXPECT_EQ(value(*puffs[0], kEffectsMoveSpeed), 100 + speed);
    EXPECT_EQ(value(*puffs[0], kEffectsMoveDir), -90);
    EXPECT_EQ(puffs[0]->layer, &frames.layer(kLayerBack));
    EXPECT_EQ(w.number(kSounding), 1);
    EXPECT_EQ(w.number(kShaking), 1);
    EXPECT_EQ(w.number(kMultip), 10);
    EXPECT_EQ(w.number(kPullX1), 1280);
    EXPECT_EQ(w.number(kPullW1), 240);
    EXPECT_DOUBLE_EQ(w.number(kPullY1), 528 - 45 * frame_delta);
    // One tick lifts the floor by 0.75 to 439.75, just past 440. The whole lift from 528 would
    // take nearly two seconds.
    w.set(kPullY1, 440.5);
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{23, 0.9, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1280)})) << "from the machine";
    int bursts = 0;
    each_instance(frames, kRandomsList, [&](const Sprite& r) {
        if (value(r, kRandomsValue2) != 15) return;
        ++bursts;
        EXPECT_EQ(r.exact_x, 1280);
        EXPECT_EQ(r.exact_y, 320) << "where the floor's pull point jumps";
        EXPECT_EQ(r.layer, &frames.layer(kLayerFront));
    });
    EXPECT_EQ(bursts, 1);
    // The lift ends by its height, not by its count, and the jump to 400 starts the rise.
    EXPECT_EQ(w.number(kAdd), 400);
    EXPECT_EQ(w.number(kPullY1), 320);
    EXPECT_EQ(w.number(kSounding), 0);
    EXPECT_EQ(m->exact_x, 1280);
    // It is taken from 1000, 600 to the middle of the floor, and the rise of 1200 a second takes
    // 20 off at once, so it stands at 508.
    EXPECT_DOUBLE_EQ(m->exact_y, 528 - 1200 * frame_delta) << "from the rest, rising in the same tick";
}

TEST_F(PullMachineAttackTest, TheHangEndsAt530AndTheSwingStartsInTheSameTick) {
    Sprite* m = machine(1280, 182);
    make(kBossControllerList, 900, 250);
    make(kBossControllerList, 100, 100);
    // Half a unit before 530. The count jumps to 540 and the swing's own step must still run in
    // this tick.
    state(6, 529.5);
    // The swing's first tick draws, in order: the projectile's draw, the
    // spark's angle, the hum's pitch: the last two from a seed at their tops.
    random_seed = level_frame::seed_for(level_frame::draws_after(1, {{360, 359}, {151, 150}}));
    const int angle = 359;
    const int pitch = 150;
    const std::vector<Heard> heard = heard_in_tick();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], (Heard{62, 1.7, -4}));
    EXPECT_EQ(level_frame::TestSoundBank::pans()[0], sound_pan(frames, 1280)) << "from the machine before it swings";
    // The draw lowers the rate: (1200 - 150) / 1000 is 1.05.
    EXPECT_EQ(level_frame::TestSoundBank::heard(82),
              (Heard{82, static_cast<float>(1200 - pitch) / 1000.0f, -10}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(82), sound_pan(frames, m->exact_x))
        << "the hum from where the swing has put the machine";
    EXPECT_EQ(channel_of(82), 30 - 1);
    EXPECT_EQ(value(*view_camera, kScrollShake), 4);
    EXPECT_EQ(w.number(kAdd), 540);
    // The first step is 2.5 degrees, about 33.5 pixels to the right of 1280, so the pan of the hum
    // differs from that of the opening sound.
    EXPECT_NEAR(m->exact_x, 1280 + std::sin(150 * frame_delta / 57.29577951308232) * 768, 1e-9);
    // The spark flies off the first controller at the drawn angle.
    const std::vector<Sprite*> sparks = live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 15; });
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->exact_x, 900);
    EXPECT_EQ(sparks[0]->exact_y, 250);
    EXPECT_EQ(sparks[0]->layer, &frames.layer(kLayerBack));
    EXPECT_EQ(value(*sparks[0], kEffectsMoveDir), angle);
    EXPECT_EQ(value(*sparks[0], kEffectsMoveSpeed), 1200);
    // The picture is turned to the heading too. The tolerance allows for an angle stored less
    // exactly than the value.
    EXPECT_NEAR(sparks[0]->get_angle(), angle, 1e-3);
}

TEST_F(PullMachineAttackTest, TheFallGathersSpeedAndEndsInTheDropBelow484) {
    Sprite* m = machine(1280, 182);
    state(6, 1050);
    // The phase is left at some other value, so that finding 0 at the end shows that the fall
    // clears it.
    w.set(kValueKey, 90);
    tick();
    EXPECT_EQ(w.number(kAdd), 1051);
    // The speed is 18 a second for each unit past 1000. At 1051 that is 918 a second, or 15.3 in
    // the tick, giving 197.3.
    EXPECT_DOUBLE_EQ(m->exact_y, 182 + 51 * 18 * frame_delta);
    // The next step is 52 * 18 / 60 = 15.6, which takes it to 495.6 and so below 484.
    m->set_y(480);
    tick();
    EXPECT_EQ(w.number(kBehave), pull_machine::kDrop);
    EXPECT_EQ(w.number(kAdd), 0);
    EXPECT_EQ(w.number(kValueKey), 0);
}

TEST_F(PullMachineAttackTest, TheRiseHeldAtTheTopCrashesThroughAndDrivesTheParts) {
    // A tick's rise of 20 would take 190 to 170, so the machine has to be stopped at 182 for the
    // crash.
    Sprite* m = machine(1280, 190);
    Sprite* p = part();
    Sprite* t = target();
    state(6, 450);
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{54, 0.7, -8}, {23, 1.1, -2}}));
    int breaks = 0;
    each_instance(frames, kRandomsList, [&](const Sprite& r) {
        if (value(r, kRandomsValue2) != 3) return;
        ++breaks;
        EXPECT_EQ(r.exact_x, 1280);
        EXPECT_EQ(r.exact_y, 182);
        EXPECT_EQ(r.layer, &frames.layer(kLayerCollisions));
    });
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(m->exact_y, 182) << "held at the top";
    // The jump to 500 starts the hang, whose 30 units to the swing at 530 last half a second.
    EXPECT_EQ(w.number(kAdd), 500);
    EXPECT_EQ(w.number(kPullY1), 528);
    EXPECT_EQ(w.number(kShaking), 0);
    EXPECT_EQ(value(*t, kNpcVulnerable), 1);
    EXPECT_EQ(value(*view_camera, kScrollShake), 10);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15);
    EXPECT_EQ(value(*p, kEffectsAngle), 1200);
}

TEST_F(PullMachineAttackTest, ADrawOfSevenDropsOneProjectileUnderTheMachine) {
    Sprite* m = machine(1280, 182);
    state(6, 600);
    // No draw, spray or hum is due this tick, so the draw already made stands.
    for (LevelTimer timer : {LevelTimer::kPullSwingDraw, LevelTimer::kPullSwingSparks, LevelTimer::kPullSwingHum,
                             LevelTimer::kPullSwingDrawHarder}) {
        frames.every_timers[static_cast<std::size_t>(timer)] = frames.frame_time;
    }
    w.set(kValue2Key, 7);
    // The drop's rate drawn at the top of its lowering, r(151).
    random_seed = level_frame::seed_for({{151, 150}});
    // The top draw of 150 lowers the rate from 1 to 0.85.
    EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{{74, 0.85, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, m->exact_x)})) << "from the machine";
    EXPECT_EQ(effects_with(12), 1);
    // It falls from under the machine in front (15 and -750 its values,
    // heading 0).
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsType) != 12) return;
        EXPECT_EQ(e.exact_x, std::trunc(m->exact_x));
        EXPECT_EQ(e.exact_y, 182);
        EXPECT_EQ(e.layer, &frames.layer(kLayerFront));
        EXPECT_EQ(value(e, kEffectsVariable4), 15);
        EXPECT_EQ(value(e, kEffectsVariable), -750);
        EXPECT_EQ(value(e, kEffectsMoveDir), 0);
    });
    // Clearing the draw is what makes it one projectile: a 7 left standing would drop another in
    // the next tick.
    EXPECT_EQ(w.number(kValue2Key), 0);

    // The draw, every 0.04 s or from difficulty 1 every 0.02 s, reaches the
    // top of r(12): 11, no drop.
    struct Draw {
        double difficulty;
        LevelTimer due;
    };
    // A 7 is one draw in twelve, so 25 draws a second drop about two projectiles a second, and 50
    // about four.
    for (const Draw& d : {Draw{0, LevelTimer::kPullSwingDraw}, Draw{1, LevelTimer::kPullSwingDrawHarder}}) {
        SCOPED_TRACE(d.difficulty);
        set_global(frames, kGlobalDifficulty, d.difficulty);
        for (LevelTimer timer : {LevelTimer::kPullSwingDraw, LevelTimer::kPullSwingSparks, LevelTimer::kPullSwingHum,
                                 LevelTimer::kPullSwingDrawHarder}) {
            frames.every_timers[static_cast<std::size_t>(timer)] = frames.frame_time;
        }
        // Just the timer of this difficulty is due, so the new draw shows that the difficulty
        // picked the right one of the two.
        frames.every_timers[static_cast<std::size_t>(d.due)] = frames.frame_time - 1;
        random_seed = level_frame::seed_for({{12, 11}});
        EXPECT_EQ(heard_in_tick(), (std::vector<Heard>{}));
        EXPECT_EQ(w.number(kValue2Key), 11);
        // The projectile of the first tick is still alive, so a count of 1 means that none was
        // added.
        EXPECT_EQ(effects_with(12), 1) << "no second drop";
    }
    tick();
    EXPECT_EQ(effects_with(12), 1) << "a cleared draw drops nothing more";
}

TEST_F(PullMachineAttackTest, TheDefeatStartStraightensAndWhitensTheMachineParts) {
    machine(1280, 300);
    Sprite* p = part(900);
    // The sprite's own angle, apart from the turning of 900 given to part(). Both must come back
    // to 0.
    p->set_angle(45);
    // Red at half opacity: green and blue have to rise to 255 while the 128 stays, which resetting
    // the whole colour would not give.
    p->blend_color.set(255, 0, 0, 128);
    Sprite* t = target();
    set_value(*t, kNpcHealth, 0);
    tick();
    EXPECT_EQ(w.number(kBehave), 7);
    EXPECT_EQ(p->angle, 0);
    EXPECT_EQ(value(*p, kEffectsAngle), 0);
    EXPECT_EQ(p->blend_color.g, 255) << "white";
    EXPECT_EQ(p->blend_color.b, 255);
    EXPECT_EQ(p->blend_color.a, 128) << "alpha kept";
}

}  // namespace pull_machine_attacks_test
