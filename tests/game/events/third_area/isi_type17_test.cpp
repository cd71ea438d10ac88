// The third area's enemy of type 17: dormant until woken, the waking, the
// attacks it chooses in turn and only on screen, its steps as heard, the
// stomp's waves, the throw's pieces, the catch in the throw's windup, the
// stun by its own projectile sent back with the release of a flyer, the
// stun as heard, and the burning slide.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/events/level/routines.h"
#include "tests/game/events/third_area/third_area_fixture.h"

namespace {

// Holds one enemy as two linked sprites: its NPC, which carries health, immunity and position, and
// its body, which carries the mode, its clock, the next attack and the cooldown. Tests write those
// fields to jump straight into a state, tick, then read both sprites and what the tick made. It is
// kept apart from the gtest class so that a test can build a fresh enemy for each case of a loop,
// or one of another difficulty.
class Type17 : public third_area_test::ThirdAreaFixture {
public:
    // An enemy at (500, 500), set up; the player far to its right.
    explicit Type17(double difficulty = 0) {
        // The difficulty has to be in place before the enemy is made, because its top speed is
        // fixed at set-up and a later change does not reach it.
        set_global(frames, kGlobalDifficulty, difficulty);
        player->set_position(3000, 500);
        npc = enemy(kBarricadeNpc, 500, 500);
        // The body is looked up only after two ticks, here and wherever a test adds a second
        // enemy. Tests that add one must do the same before they call body_of.
        tick();
        tick();
        // The body is found by the id it keeps of its NPC. The search can come back empty and a
        // constructor cannot assert, so most tests check the pointer before using it.
        body = body_of(kObject167List, kHostId, *npc);
    }
    // Awake and idle, cooled down.
    void awake(Sprite& b, double on_screen = 1) {
        // The mode, clock and cooldown go to the body passed in, but the on-screen flag always
        // goes to the fixture's own NPC. For the body of a second enemy, that enemy's NPC has to
        // be flagged separately.
        set_value(b, kHostMode, kHostActive);
        set_value(b, kHostModeClock, 0);
        set_value(b, kHostCooldown, 0);
        set_value(*npc, kNpcOnScreen, on_screen);
    }
    // A next of 0 is the throw and 1 the stomp. A clock of 10 is where an attack begins: one
    // started by an idle roll reads 11 after its first tick. A later clock, such as 60, drops the
    // body into the middle of the attack.
    void attacking(double next, double clock) {
        set_value(*body, kHostMode, kHostAttacking);
        set_value(*body, kHostNextAttack, next);
        set_value(*body, kHostModeClock, clock);
    }
    // The spawners, and the layers they find by name.
    void spawners_on() {
        frames.layer(kLayerBack).name = kBackLayerName;
        frames.layer(kLayerSprites).name = kSpritesLayerName;
        frames.layer(kLayerCollisions).name = kCollisionsLayerName;
        // The flags and the parameter keys are set after the layers have their names. Tests that
        // leave this out can still count emitters in kRandomsList, while the throw and the burning
        // tests, which call it, look at the effects as well.
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
    }
    // Matches the projectile and the fragments alike, by their type and the owner's id in
    // kEffectsVariable3. Callers tell them apart by kEffectsVariable, which is 1 on the projectile
    // and 0 on a fragment.
    bool is_piece(const Sprite& e) const {
        return value(e, kEffectsType) == kThrownPieceEffect && value(e, kEffectsVariable3) == value(*npc, kNpcId);
    }
    // Counts every flyer in the list whichever release made it, so in a test with several releases
    // the expected number adds up.
    int flyers() { return count(kNpcList, value_equals(kNpcType, kBlockrockFlyer)); }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

// Gives each TEST_F one new enemy at difficulty 0. Tests that loop over cases use plain TEST with
// a local Type17, so that nothing carries over from one case to the next.
class Type17Test : public Type17, public ::testing::Test {};

TEST_F(Type17Test, ANewEnemyIsDormantImmuneAndHarmlessUntilItsModeIsSet) {
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(value(*body, kHostMode), kHostDormant);
    // The cooldown also keeps the last attack roll, and only 10 to 20 start an attack, so -50 lies
    // well outside that range. A finished stomp puts the same value back.
    EXPECT_EQ(value(*body, kHostCooldown), -50.0);
    EXPECT_EQ(value(*npc, kNpcHealth), 200.0);
    EXPECT_EQ(value(*npc, kNpcStompable), 0.0) << "dormant: no stomp";
    // The enemy is put on screen and the player on top of it, so that both an attack and a contact
    // hit have what they need. Only the dormant mode is left to hold them off for the 600 ticks.
    set_value(*npc, kNpcOnScreen, 1);
    player->set_position(500, 500);
    for (int t = 0; t < 600; ++t) tick();
    EXPECT_EQ(value(*body, kHostMode), kHostDormant) << "it never attacks or wakes by itself";
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "");
    EXPECT_EQ(value(*npc, kNpcNotEnemy), 1.0);
    // The tint follows the state: 192 while dormant, 255 once waking or awake, and a green of 87
    // while burning.
    EXPECT_EQ(body->blend_color.r, 192);
    EXPECT_EQ(body->blend_color.g, 192);
    EXPECT_EQ(player_hits(), 0);
    // The waking mode alone, before the body is active, is enough to lift the immunity and let
    // contact hurt. One tick has to show both.
    set_value(*body, kHostMode, kHostWaking);
    tick();
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "0,0,0,0,0,0,0,0,1");
    EXPECT_EQ(value(*npc, kNpcNotEnemy), 0.0);
    EXPECT_EQ(player_hits(), 1) << "awake, it hurts on contact";
    // A hit is an instance in kRandomsList with its damage in kRandomsValue2. On an emitter in the
    // same list that field holds the emitter's kind, so a count has to pick its instances with
    // care.
    EXPECT_EQ(count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 10; }), 1) << "for 10";
}

TEST(Type17WakeTest, WakingTakes35TicksWithOneRingOfSmokeAtTheFirstWakingBody) {
    Type17 f;
    Sprite* second = f.enemy(kBarricadeNpc, 900, 500);
    f.tick();
    f.tick();
    Sprite* second_body = f.body_of(kObject167List, kHostId, *second);
    ASSERT_NE(f.body, nullptr);
    ASSERT_NE(second_body, nullptr);
    set_value(*f.body, kHostMode, kHostWaking);
    set_value(*second_body, kHostMode, kHostWaking);
    // Read before the tick, because the waking body shakes from then on and its top edge moves.
    // Truncated because the smoke is expected at a whole coordinate.
    const double ring_y = std::trunc(f.body->get_box_edge(1) + 25);
    f.tick();
    std::vector<double> directions;
    each_instance(f.frames, kEffectsList, [&](const Sprite& e) {
        if (!e.is_animation("Smoke 1")) return;
        directions.push_back(value(e, kEffectsMoveDir));
        EXPECT_EQ(e.exact_x, 500.0) << "at the first waking body (which shakes since)";
        EXPECT_EQ(e.exact_y, ring_y) << "25 under its top";
        EXPECT_EQ(e.layer, &f.frames.layer(kLayerSprites));
        EXPECT_EQ(value(e, kEffectsMoveSpeed), 300.0);
    });
    // The list is compared in order, so it pins the order in which the puffs are made as well as
    // their headings, 90 degrees apart. Two bodies waking together still give four puffs, not
    // eight.
    EXPECT_EQ(directions, (std::vector<double>{45, 135, 225, 315}));
    // The flash has no animation name to go by here, so it is picked out by its frame, 12. The
    // stomp's ring is found in the same way.
    const std::vector<Sprite*> flashes =
        level_frame::live_instances(f.frames, kEffectsList, [](const Sprite& e) { return e.get_frame() == 12; });
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->exact_x, 500.0) << "its flash in the ring's middle";
    EXPECT_EQ(flashes[0]->exact_y, ring_y);
    EXPECT_EQ(flashes[0]->layer, &f.frames.layer(kLayerSprites));
    EXPECT_TRUE(f.body->is_animation("Idle"));
    EXPECT_EQ(f.body->blend_color.g, 255);
    // One tick has already run, so these 33 make 34 and the body must still be waking. The tick
    // after the loop is the 35th and ends it.
    for (int t = 1; t < 34; ++t) f.tick();
    EXPECT_EQ(value(*f.body, kHostMode), kHostWaking);
    f.tick();
    EXPECT_EQ(value(*f.body, kHostMode), kHostActive);
    EXPECT_EQ(value(*second_body, kHostMode), kHostActive);
    EXPECT_EQ(value(*f.body, kHostModeClock), 0.0);
    // Counted again after the whole waking, so a second ring made on any later tick would show up
    // here.
    EXPECT_EQ(f.count(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 1"); }), 4)
        << "one ring in all";
}

// The toggle is flipped as an attack begins, and during the attack it names the kind being made.
// Starting from 0, the first attack is therefore 1, a stomp, and the four kinds read 1, 0, 1, 0.
TEST(Type17AttackTest, AttacksAlternateWhicheverKindComesFirst) {
    for (double first_toggle : {0.0, 1.0}) {
        SCOPED_TRACE(first_toggle);
        Type17 f;
        ASSERT_NE(f.body, nullptr);
        f.awake(*f.body);
        set_value(*f.body, kHostNextAttack, first_toggle);
        std::vector<double> kinds;
        double mode = kHostActive;
        // Attacks start on random idle rolls, so the test runs until it has seen four. The limit
        // on ticks turns an enemy that stops attacking into a failed comparison instead of an
        // endless loop.
        for (int t = 0; t < 20000 && kinds.size() < 4; ++t) {
            f.tick();
            const double now = value(*f.body, kHostMode);
            // An attack is counted only on the step from active to attacking, so one that lasts
            // many ticks is counted once.
            if (mode == kHostActive && now == kHostAttacking) kinds.push_back(value(*f.body, kHostNextAttack));
            mode = now;
        }
        const double a = 1 - first_toggle;
        EXPECT_EQ(kinds, (std::vector<double>{a, 1 - a, a, 1 - a}));
    }
}

TEST(Type17AttackTest, OffScreenItIdlesAndWalksButNeverAttacks) {
    Type17 f;
    ASSERT_NE(f.body, nullptr);
    f.awake(*f.body, 0);
    bool walked = false;
    for (int t = 0; t < 3000; ++t) {
        f.tick();
        // A mode clock of 2 marks a walk. An idle tick starts one on 2 of the 80 values of its
        // roll, so 3000 ticks leave ample room for at least one.
        walked = walked || value(*f.body, kHostModeClock) == 2;
        ASSERT_EQ(value(*f.body, kHostMode), kHostActive);
    }
    EXPECT_TRUE(walked);
}

// An idle tick draws its walk roll r(80), a walk's length 80 + r(180) on
// a roll of 15 or 16, then on screen its attack roll r(250), which attacks
// from 10 to 20; a roll that starts nothing stays on the body.
TEST(Type17AttackTest, AnIdleTickRollsAWalkOf80To259TicksAndOnScreenAnAttack) {
    // A seed pairs a name with draws written as {range, value}, in the order the tick makes them.
    // The other fields are what the body must hold after one tick, and kFree marks a value the
    // case does not check.
    struct Case {
        level_frame::TopDraws seed;
        double on_screen;
        double mode, clock, walk_roll, walk_left, cooldown;
    };
    // The walk's first tick runs at once, as the attack's does, so a roll of 179 gives 80 + 179 =
    // 259 ticks and leaves 258. Off screen no attack roll is drawn, so the cooldown stays at the 0
    // that awake() wrote.
    const Case cases[] = {
        {{"both rolls at their tops", {{80, 79}, {250, 249}}}, 1, kHostActive, 0, 79, level_frame::kFree, 249},
        {{"a walk at its longest", {{80, 16}, {180, 179}}}, 0, kHostActive, 2, 16, 259 - 1, 0},
        {{"a walk at its shortest", {{80, 15}, {180, 0}}}, 0, kHostActive, 2, 15, 80 - 1, 0},
        // The attack's first tick runs at once.
        {{"an attack on the top of its roll", {{80, 0}, {250, 20}}}, 1, kHostAttacking, 11, 0, level_frame::kFree, 20},
        {{"none just above it", {{80, 0}, {250, 21}}}, 1, kHostActive, 0, 0, level_frame::kFree, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed.tops);
        Type17 f;
        ASSERT_NE(f.body, nullptr);
        f.awake(*f.body, c.on_screen);
        // Planted after the set-up and right before the tick, so that the first number drawn is
        // the walk roll. Any draw in between would shift every value after it.
        random_seed = level_frame::seed_for(c.seed.draws);
        f.tick();
        const std::vector<double> want = {c.mode, c.clock, c.walk_roll, c.walk_left, c.cooldown};
        const std::vector<double> got = {value(*f.body, kHostMode), value(*f.body, kHostModeClock),
                                         value(*f.body, kHostWalkRoll), value(*f.body, kHostWalkLeft),
                                         value(*f.body, kHostCooldown)};
        // Both lists are filtered by the wanted one, so a field marked kFree drops out of each and
        // only the pinned fields are compared.
        EXPECT_EQ(level_frame::pinned_by(got, want), level_frame::pinned_by(want, want));
    }
}

// Walking, its steps are heard as "Walk" shows frames 4 and 8: 74 at 2.2
// and at 1.85, both at -4 dB; no other frame is heard.
TEST(Type17WalkTest, ItsStepsAreHeardOnWalkFramesFourAndEight) {
    struct Case {
        int frame;
        level_frame::Sounds heard;
    };
    for (const Case& c : {Case{3, {}}, Case{4, {{74, 2.2, -4}}}, Case{8, {{74, 1.85, -4}}}}) {
        SCOPED_TRACE(c.frame);
        Type17 f;
        ASSERT_NE(f.body, nullptr);
        // Off screen, so that no attack can break into the walk. The 100 ticks left below keep the
        // walk from ending on the tested tick.
        f.awake(*f.body, 0);
        set_value(*f.body, kHostModeClock, 2);
        set_value(*f.body, kHostWalkLeft, 100);
        f.body->set_animation("Walk");
        // The frame is forced after the animation is chosen, since it is a frame of "Walk" that
        // must be showing when the tick looks for a step.
        f.body->force_frame(c.frame);
        level_frame::TestSoundBank sounds;
        sounds.hear(f.frames, {74});
        f.tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(), c.heard);
        // One pan is expected for each sound heard, so the silent frame 3 expects an empty list.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(c.heard.size(), sound_pan(f.frames, 500)))
            << "from the body";
    }
}

TEST(Type17SetUpTest, ItsTopSpeedIsFixedAtSetUpByTheDifficulty) {
    for (double difficulty : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(difficulty);
        Type17 f(difficulty);
        EXPECT_EQ(value(*f.npc, kNpcMaxSpeed), difficulty > 0 ? 300.0 : 200.0);
        // Moves the difficulty to the other side of the test: 0 becomes 1, while 1 and 2 both
        // become 0. If the speed were read again on a tick, 200 would turn into 300 or 300 into
        // 200.
        set_global(f.frames, kGlobalDifficulty, 1 - std::min(difficulty, 1.0));
        f.tick();
        EXPECT_EQ(value(*f.npc, kNpcMaxSpeed), difficulty > 0 ? 300.0 : 200.0) << "read only at set-up";
    }
}

// The impact at 60 moves its clock on to 65 and the recovery at 150 to
// 155: the stomp ends on its 155th tick.
TEST_F(Type17Test, AStompMakesOneSetOfGroundWavesAndEndsIdleAfter155Ticks) {
    ASSERT_NE(body, nullptr);
    attacking(1, 10);
    // Tells the stomp's wave emitters from the hits and other emitters that share the list. It is
    // used again at the very end to show that no second set was made.
    const auto waves = [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kShockWaveEmitter;
    };
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {65});
    level_frame::Sounds heard;
    std::vector<double> pans;
    // The frames it shows: held on 4 when its animation reaches it before
    // the impact, run from 5 at the impact, and back to 5 from the loop's
    // last (9) after it (the test puts it on 4 and 9 as its animation would).
    std::vector<int> shown;
    // These 154 ticks and the two skips of 5 bring the clock from 10 to 174 with the attack still
    // running. The single tick after the checks is the 155th, which ends it.
    for (int t = 0; t < 154; ++t) {
        // Read before the tick, because the tick acts on this value and then moves it on.
        const double clock = value(*body, kHostModeClock);
        if (clock == 20 || clock == 80) {
            body->force_frame(clock == 20 ? 4 : 9);
            body->resume_animation();
        }
        // Cleared on every pass, so that a sound found after the tick was made by that tick. That
        // is how the impact is recognised below without knowing its clock.
        level_frame::TestSoundBank::reset_channels();
        tick();
        const bool impact = !level_frame::TestSoundBank::heard().empty();
        if (clock == 20 || clock == 80 || impact) shown.push_back(body->get_frame());
        if (clock == 20) {
            EXPECT_NE(body->sprite_flags & Sprite::kStopped, 0u) << "held";
        }
        for (const auto& h : level_frame::TestSoundBank::heard()) heard.push_back(h);
        for (double p : level_frame::TestSoundBank::pans()) pans.push_back(p);
    }
    // One entry each for the hold at clock 20, the impact and the wrap at clock 80, in that order.
    // A frame that failed to hold, or a loop that ran past 9, would change the list.
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 5}));
    EXPECT_EQ(heard, (level_frame::Sounds{{65, 1.2, 0}})) << "the impact, once";
    EXPECT_EQ(pans, (std::vector<double>{sound_pan(frames, 500)})) << "from the body";
    EXPECT_EQ(value(*body, kHostMode), kHostAttacking);
    std::vector<double> pushes;
    std::vector<double> damages;
    each_instance(frames, kRandomsList, [&](const Sprite& r) {
        if (!waves(r)) return;
        pushes.push_back(value(r, kRandomsValue3));
        damages.push_back(value(r, kRandomsValue7));
        EXPECT_EQ(value(r, kRandomsValue6), 60.0) << "a second's life";
        EXPECT_EQ(r.layer, &frames.layer(kLayerSprites));
        EXPECT_EQ(r.exact_x, 500.0) << "from the body's middle";
        EXPECT_EQ(r.exact_y, std::trunc(body->get_box_edge(3))) << "along its feet";
    });
    // One wave goes each way, the push to the right first. The order is that of the list, so it
    // also pins which of the two is made first.
    EXPECT_EQ(pushes, (std::vector<double>{500, -500}));
    EXPECT_EQ(damages, (std::vector<double>{10, 10})) << "each wave hurts for 10";
    const std::vector<Sprite*> rings =
        level_frame::live_instances(frames, kEffectsList, [](const Sprite& e) { return e.get_frame() == 12; });
    ASSERT_EQ(rings.size(), 1u) << "its ring";
    EXPECT_EQ(rings[0]->exact_x, 500.0);
    EXPECT_EQ(rings[0]->exact_y, std::trunc(body->get_box_edge(1) + 25)) << "25 under the body's top";
    EXPECT_EQ(rings[0]->layer, &frames.layer(kLayerSprites));
    EXPECT_EQ(body->get_frame(), 13);
    tick();
    EXPECT_EQ(value(*body, kHostMode), kHostActive);
    EXPECT_EQ(value(*body, kHostModeClock), 0.0);
    EXPECT_EQ(value(*body, kHostCooldown), -50.0);
    EXPECT_TRUE(body->is_animation("Idle"));
    EXPECT_EQ(value(*npc, kNpcStompable), kStompableNever);
    // Counted after the stomp has ended, so a second pair made at any time, the recovery included,
    // would be caught.
    EXPECT_EQ(count(kRandomsList, waves), 2);
}

// Before its impact a stomp throws a piece of debris every 0.1 s from a
// spot down the body, r(its height) below its top and r(41) across, 20
// either side of its middle, then draws its frame r(32768) and its turn,
// r(4) quarter turns; each seed takes some to their tops.
TEST_F(Type17Test, AStompsDebrisFliesFromAnywhereDownTheBodyAtTheTopsOfTheirDraws) {
    const int h = static_cast<int>(std::trunc(body->get_scaled_height()));
    // These must mirror the tick's draws in number, order and range. The replay uses them to work
    // out each value from the seed, and d[0] to d[3] below are the height, the place across, the
    // frame and the turn.
    const int ranges[] = {h, 41, 32768, 4};
    using Seed = level_frame::TopDraws;
    // A seed need only bring some draws to their tops. draws_after(2, ...) leaves the first two to
    // fall as they may and fixes the third, which is why the expectations use the replayed values
    // and not constants.
    const Seed seeds[] = {
        {"the spot", {{h, h - 1}, {41, 40}}},
        {"the frame", level_frame::draws_after(2, {{32768, 32767}})},
        {"the turn", level_frame::draws_after(3, {{4, 3}})},
    };
    const auto is_debris = [](const Sprite& e) {
        return value(e, kEffectsOpacity) == 200 && value(e, kEffectsSubOpacity) == 1600;
    };
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        attacking(1, 10);
        // Sets the debris timer back by its whole period, so that it is due on this tick for each
        // seed, whatever the pass before left in it.
        frames.every_timers[static_cast<std::size_t>(LevelTimer::kType17StompDebris)] = frames.frame_time - 0.1;
        const double x = body->exact_x, top = body->get_box_edge(1);
        // The tick has to draw from this same seed for the replay to match it, so nothing that
        // draws may come between this call and the tick.
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        tick();
        const std::vector<Sprite*> debris = level_frame::live_instances(frames, kEffectsList, is_debris);
        ASSERT_EQ(debris.size(), 1u);
        // A draw of 0 lands 20 to the right of the middle and the top draw, 40, lands 20 to the
        // left.
        EXPECT_EQ(debris[0]->exact_x, x + 20 - d[1]);
        EXPECT_EQ(debris[0]->exact_y, top + d[0]);
        EXPECT_EQ(debris[0]->get_angle(), 90 * d[3]);
        // 10923 is a third of 32768 rounded up, so the quotient is 0, 1 or 2. The top draw, 32767,
        // gives 2 and so frame 70.
        EXPECT_EQ(debris[0]->get_frame(), 68 + d[2] / 10923) << "one of three frames from 68";
        EXPECT_EQ(debris[0]->layer, &frames.layer(kLayerSprites));
        // Removed at once, queue included, so that the next seed's tick again finds exactly one
        // piece.
        debris[0]->destroy();
        frames.process_destroy_queue();
    }
}

TEST(Type17ThrowTest, AThrowMakesOneMarkOneBlastAndOneProjectileWithThreeFragments) {
    // The projectile's movedir is 1.21 times the signed distance from the hand to the player: 400
    // gives 484, 100 gives 121, and 400 to the left gives -484.
    struct Case {
        double direction, distance, movedir;
    };
    const Case cases[] = {{1, 400, 484}, {1, 100, 121}, {-1, 400, -484}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance * c.direction);
        Type17 f;
        ASSERT_NE(f.body, nullptr);
        f.spawners_on();
        set_value(*f.npc, kNpcDirection, c.direction);
        // The projectile takes the next id from this counter, so starting from 70 it must carry 71
        // in kEffectsVariable6.
        set_global(f.frames, kGlobalIdCounter, 70);
        f.attacking(0, 10);
        // The blast at 50 moves the clock on to 60: the throw comes at 110,
        // on the 91st tick.
        // Its animation reaching frame 5 holds there until the throw.
        for (int t = 0; t < 90; ++t) {
            // By now 20 ticks have run, so the clock is 30, well before both the blast and the
            // throw. The hold then has to last through all the ticks that remain.
            if (t == 20) {
                f.body->force_frame(5);
                f.body->resume_animation();
            }
            f.tick();
            if (t == 20) {
                EXPECT_EQ(f.body->get_frame(), 5);
                EXPECT_NE(f.body->sprite_flags & Sprite::kStopped, 0u) << "held";
            }
        }
        // Checked just before the throw: the blast has gone off, yet no piece may exist so far,
        // which shows that the two come from separate moments of the attack.
        EXPECT_EQ(f.count(kEffectsList, [](const Sprite& e) { return e.is_animation("Explosion 2"); }), 1);
        EXPECT_EQ(f.count(kEffectsList, [&](const Sprite& e) { return f.is_piece(e); }), 0);
        // The hand is an image point of the current frame, so it is read only now, with the body
        // held in its pose. The player is placed from it because the throw aims by the distance
        // between the two.
        const double hand = f.body->get_image_point_x(0);
        f.player->set_position(hand + c.direction * c.distance, 500);
        level_frame::TestSoundBank sounds;
        sounds.hear(f.frames, {52});
        // Each of the three fragments draws its way 50 + r(350) and its
        // lift -400 - r(600): from a seed at the tops of the first's.
        const level_frame::Draws fragment_tops = {{350, 349}, {600, 599}};
        const int fragment_ranges[] = {350, 600, 350, 600, 350, 600};
        const std::vector<int> d =
            level_frame::replayed_draws(level_frame::seed_for(fragment_tops), fragment_ranges, fragment_tops);
        f.tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{52, 1.5, -4}})) << "the throw";
        EXPECT_EQ(f.body->get_frame(), 6) << "the release runs on from frame 6";
        EXPECT_EQ(f.body->sprite_flags & Sprite::kStopped, 0u);
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, 500)})) << "from the body";
        std::vector<double> fragments;
        each_instance(f.frames, kEffectsList, [&](const Sprite& e) {
            if (!f.is_piece(e) || value(e, kEffectsVariable) != 0) return;
            // Heading and lift are stored as pairs, so the single comparison below also checks
            // that each fragment's two draws belong together and come in that order.
            fragments.insert(fragments.end(), {value(e, kEffectsMoveDir), value(e, kEffectsGravity)});
        });
        std::vector<double> drawn;
        // The direction mirrors only the way across, not the lift. With the first fragment's draws
        // at their tops it gets 50 + 349 = 399 across and -400 - 599 = -999 of lift.
        for (int i = 0; i < 3; ++i) drawn.insert(drawn.end(), {(50 + d[2 * i]) * c.direction, -400.0 - d[2 * i + 1]});
        EXPECT_EQ(fragments, drawn) << "three fragments, each its way and lift";
        const Sprite* projectile = first_instance_where(
            f.frames, kEffectsList, [&](const Sprite& e) { return f.is_piece(e) && value(e, kEffectsVariable) == 1; });
        ASSERT_NE(projectile, nullptr);
        EXPECT_NEAR(value(*projectile, kEffectsMoveDir), c.movedir, 1e-9);
        EXPECT_EQ(value(*projectile, kEffectsVariable6), 71.0);
        EXPECT_EQ(value(*projectile, kEffectsGravity), -650.0);
        // Every piece leaves the hand on the body's layer at -1800, marked 5
        // and held on its frame: 96 a fragment's, 94 the projectile's.
        each_instance(f.frames, kEffectsList, [&](const Sprite& e) {
            if (!f.is_piece(e)) return;
            const int frame = value(e, kEffectsVariable) == 1 ? 94 : 96;
            EXPECT_EQ(e.exact_x, std::trunc(hand));
            EXPECT_EQ(e.exact_y, std::trunc(f.body->get_image_point_y(0)));
            EXPECT_EQ(e.layer, f.body->layer);
            EXPECT_EQ(e.get_frame(), frame);
            EXPECT_EQ(value(e, kEffectsVariable5), frame);
            EXPECT_EQ(value(e, kEffectsVariable4), 5.0);
            EXPECT_EQ(value(e, kEffectsMoveSpeed), -1800.0);
        });
        const std::vector<Sprite*> blasts = level_frame::live_instances(f.frames, kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kExplosionRingEmitter;
        });
        ASSERT_EQ(blasts.size(), 1u) << "a ring of explosions at the hand";
        EXPECT_EQ(blasts[0]->exact_x, std::trunc(hand));
        EXPECT_EQ(blasts[0]->exact_y, std::trunc(f.body->get_image_point_y(0)));
        EXPECT_EQ(blasts[0]->layer, &f.frames.layer(kLayerSprites));
        // Enough further ticks to finish the throw. The counts after it show that the pieces, the
        // blast and the mark were each made once and not again on the way back to idle.
        for (int t = 0; t < 60; ++t) f.tick();
        EXPECT_EQ(value(*f.body, kHostMode), kHostActive) << "the throw is over";
        EXPECT_EQ(f.count(kEffectsList, [&](const Sprite& e) { return f.is_piece(e); }), 4);
        EXPECT_EQ(f.count(kEffectsList, [](const Sprite& e) { return e.is_animation("Explosion 2"); }), 1);
        EXPECT_EQ(f.count(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsType) == kPlacedMarkEffect && e.get_frame() == 33;
        }), 1);
    }
}

TEST(Type17CatchTest, ABombIsCaughtOnlyInTheThrowsWindupAndNoneWithoutABodyThere) {
    // Each row that must not catch differs from the catching one in the condition it names. The
    // idle and dormant rows keep the same animation and frame, so that only the mode can turn the
    // bomb away.
    struct Case {
        const char* name;
        double mode, next, clock;
        int frame;
        double look;
        bool caught;
    };
    const Case cases[] = {
        {"in the windup", kHostAttacking, 0, 60, 5, 2, true},
        {"another kind of bomb", kHostAttacking, 0, 60, 5, 3, false},
        {"past the windup", kHostAttacking, 0, 105, 5, 2, false},
        {"before its frame 4", kHostAttacking, 0, 60, 3, 2, false},
        {"in a stomp", kHostAttacking, 1, 60, 5, 2, false},
        {"idle: no body in the windup", kHostActive, 0, 0, 5, 2, false},
        {"dormant", kHostDormant, 0, 0, 5, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type17 f;
        ASSERT_NE(f.body, nullptr);
        set_value(*f.body, kHostMode, c.mode);
        set_value(*f.body, kHostNextAttack, c.next);
        set_value(*f.body, kHostModeClock, c.clock);
        set_value(*f.body, kHostCooldown, -50);
        f.body->set_animation(c.next == 1 ? "Shake" : "Shoot");
        f.body->force_frame(c.frame);
        // 10 off the middle and 30 below the top is inside the catch box, so a bomb that is not
        // caught is refused for the row's own reason and not for its place.
        Sprite* bomb = f.make(100, double_to_int(f.body->exact_x) + 10, f.body->get_box_edge(1) + 30);
        set_value(*bomb, kBombSpriteLook, c.look);
        level_frame::TestSoundBank sounds;
        sounds.hear(f.frames, {21});
        // The catch's four puffs each draw their speed 200 + r(101): from a
        // seed at the first's top.
        const level_frame::Draws speed_top = {{101, 100}};
        const int speed_ranges[] = {101, 101, 101, 101};
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(speed_top), speed_ranges, speed_top);
        // Taken before the tick, so the smoke is measured from where the body stood when it caught
        // the bomb.
        const double top = f.body->get_box_edge(1);
        f.tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(), c.caught ? (level_frame::Sounds{{21, 0.8, -1}}) : level_frame::Sounds{})
            << "the catch";
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(c.caught ? 1 : 0, sound_pan(f.frames, 500)))
            << "from the body";
        EXPECT_EQ(value(*bomb, kBombSpriteBlowUp), c.caught ? 1.0 : 0.0);
        EXPECT_EQ(value(*f.body, kHostMode) == kHostStunned, c.caught);
        EXPECT_EQ(value(*f.npc, kNpcInvincible) == 1, c.caught);
        if (!c.caught) continue;
        // The stun's clock starts at 500 and has already moved on by one.
        EXPECT_NEAR(value(*f.body, kHostModeClock), 501, 1e-9) << "the stun runs in the same tick";
        EXPECT_TRUE(f.body->is_animation("Idle"));
        std::vector<double> smoke;
        std::vector<double> speeds;
        each_instance(f.frames, kEffectsList, [&](const Sprite& e) {
            if (!e.is_animation("Smoke 2")) return;
            smoke.push_back(value(e, kEffectsMoveDir));
            speeds.push_back(value(e, kEffectsMoveSpeed));
            EXPECT_EQ(e.exact_x, 500.0) << "from the body's middle, 24 under its top";
            EXPECT_EQ(e.exact_y, std::trunc(top + 24));
            EXPECT_EQ(e.layer, &f.frames.layer(kLayerSprites));
        });
        // The puffs fan out in steps of 15 degrees, listed in the order they are made. The speeds
        // below follow the same order, so the first, at its top draw, is 300.
        EXPECT_EQ(smoke, (std::vector<double>{-45, -30, -15, 0}));
        EXPECT_EQ(speeds, (std::vector<double>{200.0 + d[0], 200.0 + d[1], 200.0 + d[2], 200.0 + d[3]}));
    }
}

TEST(Type17CatchTest, ABombOutsideTheCatchBoxIsNotCaught) {
    // Everything but the distance across matches the case that is caught, so 49 to either side is
    // what keeps the bomb out.
    for (int dx : {-49, 49}) {
        SCOPED_TRACE(dx);
        Type17 f;
        f.attacking(0, 60);
        f.body->set_animation("Shoot");
        f.body->force_frame(5);
        Sprite* bomb = f.make(100, double_to_int(f.body->exact_x) + dx, f.body->get_box_edge(1) + 30);
        set_value(*bomb, kBombSpriteLook, 2);
        f.tick();
        EXPECT_EQ(value(*bomb, kBombSpriteBlowUp), 0.0);
        EXPECT_EQ(value(*f.body, kHostMode), kHostAttacking);
    }
}

TEST(Type17StunTest, OnlyItsOwnSentBackProjectileStunsItAndTheReleaseMakesOneFlyer) {
    // Each row that must not stun changes just one of the three things required: the owner's id,
    // the mark of the projectile itself, or the mark that it was sent back.
    struct Case {
        const char* name;
        double id_offset, variable, sent_back;
        bool stuns;
    };
    const Case cases[] = {
        {"its own, sent back", 0, 1, 1, true},
        {"another enemy's", 1, 1, 1, false},
        {"a fragment", 0, 0, 1, false},
        {"not sent back", 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type17 f;
        ASSERT_NE(f.body, nullptr);
        // Active but off screen, so the body cannot begin an attack of its own on the tick that
        // tests the hit.
        f.awake(*f.body, 0);
        Sprite* shot = f.make(87, 500, 480);
        set_value(*shot, kEffectsType, kThrownPieceEffect);
        set_value(*shot, kEffectsVariable, c.variable);
        set_value(*shot, kEffectsVariable2, c.sent_back);
        set_value(*shot, kEffectsVariable3, value(*f.npc, kNpcId) + c.id_offset);
        level_frame::TestSoundBank sounds;
        sounds.hear(f.frames, {2, 31});
        // The flyer's place, from where the body stood, draws its rise
        // r(128), then its x r(128), after three other draws of the tick:
        // from a seed at both tops.
        const double body_x = f.body->exact_x;
        const double body_y = f.body->exact_y;
        const double body_top = f.body->get_box_edge(1);
        random_seed = level_frame::seed_for(level_frame::draws_after(3, {{128, 127}, {128, 127}}));
        f.tick();
        // The shot is used up only when it stuns. One that does not count is left alive and the
        // body stays active.
        EXPECT_EQ(is_destroyed(*shot), c.stuns);
        EXPECT_EQ(f.flyers(), c.stuns ? 1 : 0);
        if (!c.stuns) {
            EXPECT_EQ(value(*f.body, kHostMode), kHostActive);
            continue;
        }
        // Unlike a caught bomb, which holds the body stunned for 130 ticks, this hit goes through
        // to the release at once. The body is therefore never seen in the stunned mode after the
        // tick.
        EXPECT_EQ(value(*f.body, kHostMode), kHostDormant) << "released in the same tick";
        EXPECT_EQ(value(*f.npc, kNpcSpeed), -800.0) << "knocked back against its facing";
        EXPECT_EQ(value(*f.npc, kNpcInvincible), 0.0);
        const Sprite* flyer = first_instance_where(f.frames, kNpcList, value_equals(kNpcType, kBlockrockFlyer));
        // The flyer carries its target place as text in tokens 1 and 2, apart from the spot where
        // it is made. Both are checked, since they are worked out separately.
        const std::string data = string(*flyer, kNpcStrData);
        const double x = string_to_int(get_token_default(data, 1));
        const double y = string_to_int(get_token_default(data, 2));
        EXPECT_EQ(get_token_default(data, 3) + "," + get_token_default(data, 4) + "," + get_token_default(data, 5),
                  "10,200,1");
        // The top draw of 127 gives +63, so the place across runs from 64 left to 63 right of the
        // body. The rise below is 180 + 127 = 307.
        EXPECT_EQ(x, body_x + 63) << data;
        EXPECT_EQ(y, body_y - 307) << data;
        EXPECT_EQ(flyer->exact_x, body_x) << "made on the body, 20 under its top";
        EXPECT_EQ(flyer->exact_y, std::trunc(body_top + 20));
        EXPECT_EQ(flyer->layer, &f.frames.layer(kLayerSprites));
        // Its burst: a ring of explosions 25 under the body's top.
        const std::vector<Sprite*> bursts = level_frame::live_instances(f.frames, kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kExplosionRingEmitter;
        });
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->exact_x, body_x);
        EXPECT_EQ(bursts[0]->exact_y, std::trunc(body_top + 25));
        EXPECT_EQ(bursts[0]->layer, &f.frames.layer(kLayerSprites));
        // The release is heard and shakes the view.
        EXPECT_EQ(level_frame::TestSoundBank::heard(2), (level_frame::TestSoundBank::Heard{2, 1, 2}));
        EXPECT_EQ(level_frame::TestSoundBank::heard(31), (level_frame::TestSoundBank::Heard{31, 0.9, 3}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(f.frames, body_x))) << "from the body";
        EXPECT_EQ(value(camera(f.frames), kScrollShake), 5.0);
    }
}

TEST_F(Type17Test, ADormantBodyHitByItsOwnProjectileIsReleasedAgain) {
    ASSERT_NE(body, nullptr);
    // The second round starts from the dormant mode that the first release left behind, as the
    // fixture's new enemy does. Each hit must add one flyer, so the count equals the round.
    for (int round = 1; round <= 2; ++round) {
        Sprite* shot = make(87, 500, 480);
        set_value(*shot, kEffectsType, kThrownPieceEffect);
        set_value(*shot, kEffectsVariable, 1);
        set_value(*shot, kEffectsVariable2, 1);
        set_value(*shot, kEffectsVariable3, value(*npc, kNpcId));
        tick();
        EXPECT_EQ(flyers(), round);
        EXPECT_EQ(value(*body, kHostMode), kHostDormant);
    }
}

// The catch's tick is the stun's first: it falls dormant on its 130th.
// From its clock's 550 it is heard with its smoke every 0.1 s, 43 at 3,
// -4 dB, and shakes for 2 ticks.
TEST_F(Type17Test, ACaughtBombStunsFor130TicksThenTheBodyFallsDormant) {
    ASSERT_NE(body, nullptr);
    attacking(0, 60);
    body->set_animation("Shoot");
    body->force_frame(5);
    Sprite* bomb = make(100, double_to_int(body->exact_x), body->get_box_edge(1) + 30);
    set_value(*bomb, kBombSpriteLook, 2);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {43});
    tick();
    // The bomb has done its work once the stun has begun, so it is taken away and the remaining
    // ticks run on the body alone.
    bomb->destroy();
    int heard = 0;
    // The first smoke's spot down the body at the tops of its draws, r(the
    // body's height) under its top and r(41) across.
    const int h = static_cast<int>(std::trunc(body->get_scaled_height()));
    const double x = body->exact_x, top = body->get_box_edge(1);
    const auto is_smoke = [](const Sprite& e) { return e.is_animation("Smoke 1"); };
    // The smoke already present is remembered by address, so the loop can pick out the puffs that
    // the stun itself makes.
    const std::vector<Sprite*> earlier = level_frame::live_instances(frames, kEffectsList, is_smoke);
    bool smoked = false;
    // With the catch's tick already run, these 128 make 129 and the body must still be stunned.
    // The tick after the loop is the 130th.
    for (int t = 1; t < 129; ++t) {
        const double clock = value(*body, kHostModeClock);
        level_frame::TestSoundBank::reset_channels();
        // The fixture's tick leaves the clock; the smoke's timer reads it.
        frames.frame_time += frame_delta;
        // The tick on which the first puff comes depends on the timer, so the seed is planted
        // again before each tick until it appears. Whichever tick it is then starts from the same
        // draws.
        if (!smoked) random_seed = level_frame::seed_for({{h, h - 1}, {41, 40}});
        tick();
        const std::vector<Sprite*> smoke = level_frame::live_instances(frames, kEffectsList, [&](const Sprite& e) {
            return is_smoke(e) && std::find(earlier.begin(), earlier.end(), &e) == earlier.end();
        });
        if (!smoked && !smoke.empty()) {
            smoked = true;
            ASSERT_EQ(smoke.size(), 1u);
            // The top draw of 40 puts the puff 20 to the left of the middle, and the one below
            // puts it h - 1 under the top.
            EXPECT_EQ(smoke[0]->exact_x, x + 20 - 40);
            EXPECT_EQ(smoke[0]->exact_y, top + h - 1);
            EXPECT_EQ(smoke[0]->layer, &frames.layer(kLayerSprites));
            EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), -90.0) << "rising";
            EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 150.0);
        }
        const level_frame::Sounds now = level_frame::TestSoundBank::heard();
        // Held on frame 1 until its shake, then run on from 2.
        EXPECT_EQ(body->get_frame(), clock < 550 ? 1 : 2) << clock;
        if (clock < 550) {
            EXPECT_EQ(now, level_frame::Sounds{}) << clock;
            continue;
        }
        if (now.empty()) continue;
        if (heard++ == 0) {
            // 0.1 s is 6 ticks, so a clock from 550 to 555 covers wherever the timer happens to
            // stand when the smoke begins.
            EXPECT_LT(clock, 556) << "first heard within 0.1 s of 550";
        }
        EXPECT_EQ(now, (level_frame::Sounds{{43, 3, -4}})) << clock;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 500)}))
            << clock << ": from the body's place on its NPC, not where it shakes";
        EXPECT_EQ(value(*body, kHostShake), 1.0) << "its shake of 2 ticks, one shaken";
    }
    // Without this the loop would also pass if the stun were never heard, since silent ticks skip
    // the sound checks.
    EXPECT_GT(heard, 0);
    EXPECT_EQ(value(*body, kHostMode), kHostStunned);
    EXPECT_EQ(flyers(), 0);
    tick();
    EXPECT_EQ(value(*body, kHostMode), kHostDormant);
    EXPECT_EQ(flyers(), 1);
}

// The motion is a speed that drops by 1 a tick and moves the NPC by a sixtieth of itself. From -1
// the first tick only makes it -2, the second moves by -2/60 and the third by -3/60.
TEST(Type17BurnTest, ABodySetToMinusOneHoldsForItsFirstTickThenSlidesFaster) {
    Type17 f;
    ASSERT_NE(f.body, nullptr);
    set_value(*f.body, kBarricadeMotion, -1);
    f.tick();
    EXPECT_EQ(value(*f.npc, kNpcX), 500.0);
    EXPECT_NEAR(value(*f.body, kBarricadeMotion), -2, 1e-9);
    EXPECT_EQ(f.body->blend_color.g, 87);
    f.tick();
    EXPECT_NEAR(value(*f.npc, kNpcX), 500 - 2.0 / 60, 1e-9);
    f.tick();
    EXPECT_NEAR(value(*f.npc, kNpcX), 500 - 2.0 / 60 - 3.0 / 60, 1e-9);
}

TEST(Type17BurnTest, TheBurningStreamsAreSharedByEveryBurningBody) {
    int made[2] = {0, 0};
    // The same second is run with one body burning and then with two. If each body had its own
    // streams, the second count would be about twice the first.
    for (int burning = 1; burning <= 2; ++burning) {
        Type17 f;
        f.spawners_on();
        Sprite* second = f.enemy(kBarricadeNpc, 900, 500);
        f.tick();
        f.tick();
        set_value(*f.body, kBarricadeMotion, -1);
        if (burning == 2) set_value(*f.body_of(kObject167List, kHostId, *second), kBarricadeMotion, -1);
        for (int t = 0; t < 60; ++t) {
            // The fixture's tick does not advance frame_time, and the streams' timers read it.
            // Without this step they would not come due again during the loop.
            f.frames.frame_time += level_frame::kTick;
            f.tick();
        }
        made[burning - 1] = f.count(kEffectsList, [](const Sprite& e) { return e.is_animation("Explosion 2"); });
        EXPECT_GE(f.count(kRandomsList,
                          [](const Sprite& r) {
                              return value(r, kRandomsValue3) == kHitPlayer && value(r, kRandomsValue2) == 15;
                          }),
                  1)
            << "a burning body's hit box hurts for 15";
    }
    // Keeps the equality below from passing on two empty counts.
    EXPECT_GE(made[0], 9);
    EXPECT_EQ(made[0], made[1]);
}

// A tick in which every stream is due, at a body burning at (500, 500):
// the smoke r(100), r(90), r(49) (its speed, rise and x), the sparks
// r(300), r(400), r(8), r(13) (gravity, heading, rise, x), the flames as
// the smoke, the rays' heading r(90), then the body's shake r(5) down and
// r(32768) / 3641 across. Each seed takes some of them to their tops.
TEST(Type17BurnTest, TheBurningStreamsAndShakeReachTheTopsOfTheirDraws) {
    // In the tick's order: 0 to 2 are the smoke, 3 to 6 the sparks, 7 to 9 the flames, 10 the rays
    // and 11 and 12 the shake. A draw added or moved in the tick shifts every index used below.
    const int ranges[] = {100, 90, 49, 300, 400, 8, 13, 100, 90, 49, 90, 5, 32768};
    using Seed = level_frame::TopDraws;
    // The number given to draws_after is the index in the ranges of the first draw it fixes, so
    // the two tables have to be kept in step.
    const Seed seeds[] = {
        {"the smoke's", {{100, 99}, {90, 89}, {49, 48}}},
        {"the sparks' gravity and heading", level_frame::draws_after(3, {{300, 299}, {400, 399}})},
        {"the sparks' place", level_frame::draws_after(5, {{8, 7}, {13, 12}})},
        {"the flames'", level_frame::draws_after(7, {{100, 99}, {90, 89}, {49, 48}})},
        {"the rays' heading and the shake down", level_frame::draws_after(10, {{90, 89}, {5, 4}})},
        {"the shake across", level_frame::draws_after(12, {{32768, 32767}})},
    };
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        Type17 f;
        ASSERT_NE(f.body, nullptr);
        f.spawners_on();
        set_value(*f.body, kBarricadeMotion, -1);
        f.frames.frame_time = 0.12;  // every stream's timer due
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        f.tick();
        // The one effect of a stream.
        const auto made = [&](const std::function<bool(const Sprite&)>& is) {
            EXPECT_EQ(f.count(kEffectsList, is), 1);
            return first_instance_where(f.frames, kEffectsList, is);
        };
        struct Rising {
            const char* animation;
            int first_draw;
            int layer;
        };
        // Smoke and flames share one formula and differ only in animation, layer and where their
        // three draws begin: 0 for the smoke, 7 for the flames.
        for (const Rising& r : {Rising{"Smoke 1", 0, kLayerBack}, Rising{"Explosion 3", 7, kLayerSprites}}) {
            SCOPED_TRACE(r.animation);
            const Sprite* made_e = made([&](const Sprite& x) { return x.is_animation(r.animation); });
            ASSERT_NE(made_e, nullptr);
            const Sprite& e = *made_e;
            EXPECT_EQ(value(e, kEffectsMoveSpeed), 100 + d[r.first_draw]);
            EXPECT_EQ(e.exact_y, 500 - 8 - d[r.first_draw + 1]);
            // The draw of 0 to 48 is centred, so the place runs from 24 left to 24 right of the
            // body.
            EXPECT_EQ(e.exact_x, 500 - 24 + d[r.first_draw + 2]);
            EXPECT_EQ(value(e, kEffectsMoveDir), -90);
            EXPECT_EQ(e.layer, &f.frames.layer(r.layer));
        }
        const Sprite* made_spark = made([](const Sprite& e) { return e.is_animation("Default") && e.get_frame() == 4; });
        const Sprite* made_ray = made(value_equals(kEffectsType, kRayEffect));
        ASSERT_NE(made_spark, nullptr);
        ASSERT_NE(made_ray, nullptr);
        const Sprite& spark = *made_spark;
        const Sprite& ray = *made_ray;
        EXPECT_EQ(value(spark, kEffectsGravity), -1500 - d[3]);
        EXPECT_EQ(value(spark, kEffectsMoveDir), 200 + d[4]);
        EXPECT_EQ(spark.exact_y, 500 - 82 - d[5]);
        EXPECT_EQ(spark.exact_x, 500 - 6 + d[6]);
        EXPECT_EQ(value(spark, kEffectsMoveSpeed), -4300);
        EXPECT_EQ(spark.layer, &f.frames.layer(kLayerBack));
        // Runs from 45 down to -44, as the top draw is 89.
        EXPECT_EQ(value(ray, kEffectsMoveDir), 45 - d[10]);
        EXPECT_EQ(value(ray, kEffectsX), 500);
        EXPECT_EQ(value(ray, kEffectsY), 500 - 48);
        EXPECT_EQ(f.body->exact_y, 500 + d[11]);
        // The top draw, 32767, divided by 3641 is just under 9, so the sum is just under 505 and
        // truncates to 504. The division must stay in floating point, as the fraction is dropped
        // only at the end.
        EXPECT_EQ(f.body->exact_x, std::trunc(500 + d[12] / 3641.0 - 4));
    }
}

// The body shakes by up to 8 round its NPC in its hurt window and while its
// shake lasts, read at the tops of both draws (8 lower, 8 further on).
TEST(Type17ShakeTest, InItsHurtWindowAndWhileItsShakeLastsTheBodyShakesUpTo8) {
    // Each pass sets only one of the two causes, so that either is shown to shake the body by
    // itself.
    for (bool hurt : {true, false}) {
        SCOPED_TRACE(hurt ? "hurt" : "its shake");
        Type17 f;
        ASSERT_NE(f.body, nullptr);
        if (hurt) {
            set_value(*f.npc, kNpcVulnerable, -12);
        } else {
            set_value(*f.body, kHostShake, 10);
        }
        // Each axis draws r(17) and takes 8 off, so the top draw of 16 gives +8 and 500 becomes
        // 508.
        random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
        f.tick();
        EXPECT_EQ(f.body->exact_x, 508.0);
        EXPECT_EQ(f.body->exact_y, 508.0);
    }
}

// Three enemies at once, each pass finding each NPC's own body: the one
// whose body is awake alone loses its immunity and hurts the player
// standing at it, the one whose body burns alone slides, and each body is
// placed on its own NPC.
TEST(Type17CrowdTest, EachNpcFindsItsOwnBodyInEveryPass) {
    Type17 f;
    const std::vector<Sprite*> npcs = {f.npc, f.enemy(kBarricadeNpc, 900, 500), f.enemy(kBarricadeNpc, 1300, 500)};
    f.tick();
    f.tick();
    std::vector<Sprite*> bodies;
    for (Sprite* n : npcs) {
        bodies.push_back(f.body_of(kObject167List, kHostId, *n));
        ASSERT_NE(bodies.back(), nullptr);
    }
    // The first body stays dormant, the second is awake and the third burns. Three different
    // states show at once if a pass pairs an NPC with the wrong body.
    set_value(*bodies[1], kHostMode, kHostActive);
    set_value(*bodies[2], kBarricadeMotion, -1);
    f.player->set_position(900, 500);
    f.tick();
    // Checked after a single tick, with the player at the second enemy only. A hit from any other
    // body would raise the count.
    EXPECT_EQ(f.player_hits(), 1) << "the awake one hurts";
    f.tick();
    f.tick();
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(string(*npcs[i], kNpcStrWeaknesses), i == 1 ? "0,0,0,0,0,0,0,0,1" : "");
        EXPECT_EQ(bodies[i]->blend_color.g, i == 2 ? 87 : i == 1 ? 255 : 192);
        if (i == 2) {
            // The burning body's shake reaches 4 down and just under 5 across, so it is compared
            // within 5. The other two do not shake and must stand exactly on their NPCs.
            EXPECT_NEAR(bodies[i]->exact_x, value(*npcs[i], kNpcX), 5) << "shaken while it burns";
        } else {
            EXPECT_EQ(bodies[i]->exact_x, value(*npcs[i], kNpcX));
        }
    }
    EXPECT_EQ(value(*npcs[0], kNpcX), 500.0);
    EXPECT_LT(value(*npcs[2], kNpcX), 1300.0) << "the burning one slides";
}

}  // namespace
