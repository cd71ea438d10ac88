#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "mountain_fixture.h"

namespace mountain_pit_fight_test {

// The fight through the pit's group: a floor at `line`, the clock at a
// value; the fight runs on each loop tick while the game runs.
class PitFightTest : public mountain_fixture::MountainTest {
protected:
    PitFightTest() {
        in_room("43+");
        floor_ = &place(kSolidBlockList, 0, 1274, kLayerCollisions);
        set_value(*floor_, kSolidBlockTag, kSolidBlockPoundFloor);
        set_value(*floor_, kSolidBlockWorkY, 1274);
        w.insert(kSection, 0);
        w.insert(kBehave2, 0);
        w.insert(kOmegaY, 1000);
        w.insert(kMoveTarget, 0);
        w.insert(kMove, 0);
        w.insert(kMoveAccel, 0);
        w.insert(kSpinTarget, 0);
        w.insert(kSpinAccel, 0);
        sounds_.hear(frames, {12, 14, 17, 18, 20, 21, 27, 29, 69, 88, 92});
    }
    // A step whose sounds are read off channels it starts free.
    void heard_step() {
        level_frame::TestSoundBank::reset_channels();
        step();
    }
    static level_frame::Sounds heard() { return level_frame::TestSoundBank::heard(); }
    // The clock set (and held while `held`).
    void clock(double bossy, bool held = true) {
        w.remove(kBossy);
        w.insert(kBossy, bossy);
        w.remove(kBossy2);
        w.insert(kBossy2, held ? 1 : 0);
        w.insert(kThrower, 0);
    }
    double line() const { return value(*floor_, kSolidBlockWorkY); }
    void set_line(double y) { set_value(*floor_, kSolidBlockWorkY, y); }
    Sprite& soldier_at(const char* animation, int frame) {
        Sprite& s = place(kSoldierList);
        s.set_animation(animation);
        s.force_frame(frame);
        return s;
    }

    Sprite* floor_ = nullptr;
    level_frame::TestSoundBank sounds_;
};

// A once step (section 1 at 920 to 930) fires on the first tick of a stay
// in its range, also while the clock is held, and never when the clock
// jumps over the range; a ranged step (the floor's rise from 150 to 760)
// keeps acting in a standing range.
TEST_F(PitFightTest, OnceStepsFireOnTheFirstTickOfAStayAndRangesKeepActing) {
    clock(925);
    step();
    EXPECT_EQ(w.number(kSection), 1);
    w.set(kSection, 0);
    step();
    EXPECT_EQ(w.number(kSection), 0) << "the same stay";
    w.set(kBossy, 910);
    step();
    w.set(kBossy, 935);
    step();
    EXPECT_EQ(w.number(kSection), 0) << "jumped over";
    w.set(kBossy, 921);
    step();
    EXPECT_EQ(w.number(kSection), 1) << "a new stay";

    clock(400);
    set_line(1000);
    for (int t = 0; t < 3; ++t) step();
    EXPECT_NEAR(line(), 1000 - 3 * 40.0 / 60, 1e-9);
    EXPECT_EQ(w.number(kBossy), 400) << "held";
    w.set(kBossy2, 0);
    step();
    EXPECT_NEAR(w.number(kBossy), 401, 1e-9);
}

// The floor's steps as a player hears them, each once in its range: the
// rumble of its rise and its jolt on the floor's channel (49), the creak
// of the slow rise, the halt. Those asked for at x 0 stay centred where a
// pan divisor is set; the halt's creak (20) is asked for at x -2.
TEST_F(PitFightTest, TheFloorsStepsAreHeard) {
    set_global(frames, kGlobalPanDivisor, 1);
    struct Case {
        double bossy;
        level_frame::Sounds heard;
        bool centred;
    };
    const Case cases[] = {
        {80, {{88, 0.8, 0}}, true},
        {95, {{92, 1.5, 0}}, true},
        {155, {{69, 0.5, -2}}, true},
        {765, {{20, 0.2, 2}, {92, 1.5, 0}}, false},
    };
    for (const Case& c : cases) {
        clock(c.bossy);
        ++frames.loop_count;
        heard_step();
        EXPECT_EQ(heard(), c.heard) << c.bossy;
        if (c.centred) {
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << c.bossy;
        } else {
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, -2), 0})) << c.bossy;
        }
    }
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(92), 48);
}

// The camera slides halfway between the controller and the floor, both 160
// above, never below 1010; it shakes while no section runs.
TEST_F(PitFightTest, TheCameraSlidesBetweenControllerAndFloor) {
    struct Case {
        double o_y, line, slide;
    };
    for (const Case& c : {Case{1000, 1274, 977}, Case{2000, 1274, 1010}, Case{300, 400.5, 190.25}}) {
        clock(500);
        w.set(kOmegaY, c.o_y);
        set_line(c.line);
        step();
        EXPECT_NEAR(value(camera(frames), kScrollSlideY), c.slide, 1e-4) << c.o_y;
        EXPECT_EQ(value(camera(frames), kScrollShake), 4);
    }
}

// The fight's first tick holds the camera and keeps the player in the room;
// it inserts its keys only while "thrower" is absent; a type-6 foe keeps at
// most 100 health.
TEST_F(PitFightTest, TheFirstTickAndTheFoesHealth) {
    w.insert(kBossy, 0);
    Sprite& part = place(kPartList);
    Sprite& strong = place(kNpcList);
    set_value(strong, kNpcType, kBlockrockFlyer);
    set_value(strong, kNpcHealth, 250);
    Sprite& weak = place(kNpcList);
    set_value(weak, kNpcType, kBlockrockFlyer);
    set_value(weak, kNpcHealth, 80);
    step();
    EXPECT_EQ(value(part, kOmegaTurn), 9);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
    EXPECT_EQ(value(player(), kMotherStayRoom), 1);
    EXPECT_EQ(w.number(kThrower), 0);
    EXPECT_EQ(w.number(kShaker), 0);
    EXPECT_NEAR(w.number(kBossy), 1, 1e-9);
    EXPECT_EQ(value(strong, kNpcHealth), 100);
    EXPECT_EQ(value(weak, kNpcHealth), 80);
    set_global(frames, kGlobalPause, 1);
    step();
    EXPECT_NEAR(w.number(kBossy), 1, 1e-9) << "paused: the fight does not run";
}

// The impacts at 1850 hold the clock at 1950 until a tick on which neither
// an impact piece nor a type-6 foe is left; another clock value never
// releases the hold.
TEST_F(PitFightTest, TheImpactHoldEndsOnlyWhenItsFoesAreGone) {
    actor(2, 600, 1274);
    clock(1850, false);
    step();
    EXPECT_EQ(w.number(kBossy), 1950);
    EXPECT_EQ(w.number(kBossy2), 1);
    std::vector<Sprite*> pieces;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == kImpactPieceEffect) pieces.push_back(&e);
    });
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->get_x(), 440);
    EXPECT_EQ(pieces[1]->get_x(), 840);
    // Dropped from the view's top, each to land 232 below it.
    const double view_y = reference_object(frames).exact_y;
    for (const Sprite* piece : pieces) {
        EXPECT_EQ(piece->exact_y, view_y);
        EXPECT_EQ(value(*piece, kEffectsVariable), view_y + 232);
    }
    Sprite& foe = place(kNpcList);
    set_value(foe, kNpcType, kBlockrockFlyer);
    for (Sprite* piece : pieces) piece->destroy();
    frames.process_destroy_queue();
    step();
    EXPECT_EQ(w.number(kBossy2), 1) << "a foe is left";
    foe.destroy();
    frames.process_destroy_queue();
    w.set(kBossy, 1951);
    step();
    EXPECT_EQ(w.number(kBossy2), 1) << "not the hold's clock";
    w.set(kBossy, 1950);
    step();
    EXPECT_EQ(w.number(kBossy2), 0);
    step();
    EXPECT_NEAR(w.number(kBossy), 1951, 1e-9);
}

// The end needs "behave2" 1 and the floor's line at 288 or above; it
// starts scene 2, walks the player, kills the foes and clears the debris;
// then the floor keeps rising from scene clock 200.
TEST_F(PitFightTest, TheFightEndsOnlyWithItsMarkAndAHighFloor) {
    Sprite& foe = place(kNpcList);
    set_value(foe, kNpcHealth, 50);
    set_value(foe, kNpcDrop, 3);
    level_frame::Followed piece(effect_of_type(kImpactPieceEffect));
    level_frame::Followed left_block(place(kObstacleList, 0, 0));
    level_frame::Followed right_block(place(kObstacleList, 768, 0));
    level_frame::Followed other_block(place(kObstacleList, 768, 32));
    struct Case {
        double line, behave2;
        bool ends;
    };
    for (const Case& c : {Case{300, 1, false}, Case{288.4, 0, false}, Case{288.4, 1, true}}) {
        SCOPED_TRACE(c.line);
        clock(2600);
        set_line(c.line);
        w.set(kBehave2, c.behave2);
        step();
        EXPECT_EQ(w.number(kBehave2) == 2, c.ends);
        EXPECT_EQ(cutscene_started(2), c.ends);
    }
    EXPECT_EQ(value(foe, kNpcHealth), 0);
    EXPECT_EQ(value(foe, kNpcDrop), 0);
    EXPECT_EQ(value(player(), kMotherMove3), 600);
    EXPECT_FALSE(piece.alive(frames));
    EXPECT_FALSE(left_block.alive(frames));
    EXPECT_FALSE(right_block.alive(frames));
    EXPECT_TRUE(other_block.alive(frames));

    w.remove(kCutscene);
    w.insert(kCutscene, 199);
    const double before = line();
    step();
    EXPECT_NEAR(line(), before - 30.0 / 60, 1e-9) << "before clock 200 only the fight's own rise";
    w.set(kCutscene, 200);
    const double later = line();
    step();
    EXPECT_NEAR(line(), later - 130.0 / 60, 1e-9);
}

// Actor one patrols from 480 while no section runs: it walks, turns when it
// stops and heads for the far end.
TEST_F(PitFightTest, ActorOnePatrolsAndTurnsWhenItStops) {
    Sprite& one = actor(1, 500, 1274);
    set_string(one, kDemoStrAnimation, "Idle");
    set_value(one, kDemoDirection, 1);
    set_value(one, kDemoStopped, 1);
    clock(500);
    step();
    EXPECT_EQ(string(one, kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(one, kDemoAnimSpeed), 19);
    EXPECT_EQ(value(one, kDemoDirection), -1);
    EXPECT_EQ(value(one, kDemoMoveX), 212);
    EXPECT_EQ(value(one, kDemoSpeedX), 450);
    set_value(one, kDemoStopped, 0);
    set_value(one, kDemoSpeedX, 100);
    step();
    EXPECT_EQ(value(one, kDemoDirection), -1);
    EXPECT_EQ(value(one, kDemoMoveX), 212) << "moving: no new target";
}

// The grenades' type, as their parameter string gives it.
constexpr double kGrenadeType = -994;

// Four throws at most, one per showing of the soldier's "Throw" frame 6,
// each grenade's direction 280 times the actor's direction.
TEST_F(PitFightTest, AtMostFourGrenadesEachOnTheThrowFrame) {
    Sprite& one = actor(1, 640, 1274);
    Sprite& sprite = soldier_at("Throw", 5);
    clock(1200);
    w.set(kSection, 1);
    set_global(frames, kGlobalPanDivisor, 1);  // the throw from the actor
    std::vector<double> directions;
    level_frame::Sounds throw_heard;
    std::vector<double> throw_pans;
    for (const double d : {1.0, -1.0, 0.0, 1.0, 1.0}) {
        set_value(one, kDemoDirection, d);
        sprite.force_frame(6);
        for (int t = 0; t < 2; ++t) {
            level_frame::TestSoundBank::reset_channels();
            const std::vector<Sprite*> made_now = step_made(kEffectsList);
            if (directions.empty()) {
                throw_heard = heard();
                throw_pans = level_frame::TestSoundBank::pans();
            }
            for (Sprite* e : made_now) {
                if (value(*e, kEffectsType) != kGrenadeType) continue;
                directions.push_back(value(*e, kEffectsMoveDir));
                if (directions.size() == 1) {
                    // The first, thrown right: 32 ahead of the actor and 128
                    // above, on the front layer, spinning by 200, lasting 200,
                    // flung at -1000 and falling by -600.
                    EXPECT_EQ(e->get_x(), 640 + 32);
                    EXPECT_EQ(e->get_y(), 1274 - 128);
                    EXPECT_EQ(layer_index_of(*e), kLayerFront);
                    EXPECT_TRUE(e->is_animation("Grenade"));
                    EXPECT_EQ((std::vector<double>{value(*e, kEffectsAngle), value(*e, kEffectsDeath),
                                                   value(*e, kEffectsMoveSpeed), value(*e, kEffectsGravity)}),
                              (std::vector<double>{200, 200, -1000, -600}));
                }
            }
        }
        sprite.force_frame(5);
        step();
    }
    EXPECT_EQ(directions, (std::vector<double>{280, -280, 0, 280}));
    EXPECT_EQ(throw_heard, (level_frame::Sounds{{12, 1, 0}, {18, 2, -4}})) << "the first throw";
    EXPECT_EQ(throw_pans, std::vector<double>(2, sound_pan(frames, 640))) << "the first throw";
}

// After four throws "thrower" is the exit's clock: the fall, the rope 110
// below the floor, the flip; once the actor stops it is destroyed and the
// key removed, and the next tick of the fight inserts it again.
TEST_F(PitFightTest, TheThrowerExitsByRopeAndFlip) {
    Sprite& one = actor(1, 640, 1000);
    clock(1200);
    w.set(kSection, 1);
    w.set(kThrower, 15);
    set_global(frames, kGlobalPanDivisor, 1);
    const double at_actor = sound_pan(frames, 640);
    ++frames.loop_count;
    heard_step();
    EXPECT_EQ(heard(), (level_frame::Sounds{{21, 3, 2}, {88, 0.8, 4}})) << "the fall";
    // The actor's sounds are heard where it is, the floor's centred on the
    // floor's channel (49).
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_actor, 0})) << "the fall";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(88), 48);
    set_line(900.5);
    w.set(kThrower, 24.5);
    heard_step();
    // The fall's rumble on the floor's channel gives way to the rope's thud
    // in the same tick.
    EXPECT_EQ(heard(), (level_frame::Sounds{{14, 0.8, 4}, {20, 0.2, 0}, {92, 1.5, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_actor, 0, 0})) << "the rope";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(92), 48);
    EXPECT_EQ(w.number(kThrower), 35);
    EXPECT_EQ(one.exact_y, 900.5 + 110) << "not rounded";
    EXPECT_EQ(string(one, kDemoStrAnimation), "Rope");
    EXPECT_EQ(value(one, kDemoForceFrame), 3);
    // The rope creaks once as the soldier's swing comes to an even frame.
    Sprite& swing = soldier_at("Rope", 3);
    heard_step();
    EXPECT_EQ(heard(), level_frame::Sounds{}) << "an odd frame";
    swing.force_frame(2);
    heard_step();
    EXPECT_EQ(heard(), (level_frame::Sounds{{17, 2.2, -2}})) << "the creak";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_actor})) << "the creak";
    heard_step();
    EXPECT_EQ(heard(), level_frame::Sounds{}) << "once while it shows";
    w.set(kThrower, 179.5);
    heard_step();
    EXPECT_EQ(heard(), (level_frame::Sounds{{18, 0.6, -2}})) << "the flip";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{at_actor})) << "the flip";
    EXPECT_EQ(w.number(kThrower), 190);
    EXPECT_EQ(string(one, kDemoStrAnimation), "Flip");
    EXPECT_EQ(value(one, kDemoMoveY), 1440);
    EXPECT_EQ(value(one, kDemoDestroy), 0);
    set_value(one, kDemoStopped, 1);
    step();
    EXPECT_EQ(value(one, kDemoDestroy), 1);
    EXPECT_FALSE(w.has(kThrower));
    step();
    EXPECT_EQ(w.number(kThrower), 0);
}

// An actor below the floor is set on it (rounded), actor one only while
// "thrower" is 0.
TEST_F(PitFightTest, ActorsBelowTheFloorAreSetOnIt) {
    Sprite& one = actor(1, 300, 1300);
    Sprite& two = actor(2, 900, 1300);
    clock(100);
    set_line(1200.5);
    w.set(kThrower, 1);
    step();
    EXPECT_EQ(one.get_y(), 1300);
    EXPECT_EQ(two.exact_y, 1201);
    w.set(kThrower, 0);
    step();
    EXPECT_EQ(one.exact_y, 1201);
}

// The burst at 440 makes eight pieces of debris and three grey chunks on
// layer "Sprites" at y 1274; with the spawners off it makes none but draws
// the same numbers.
TEST_F(PitFightTest, TheBurstMakesItsPiecesAndDrawsAlsoWithSpawnersOff) {
    clock(440);
    // The first piece's gravity (-200 - r(700)) and direction
    // (r(1200) - 600) drawn at their tops.
    const std::uint32_t seed = level_frame::seed_for({{700, 699}, {1200, 1199}});
    random_seed = seed;
    ++frames.loop_count;
    level_frame::TestSoundBank::reset_channels();
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(heard(), (level_frame::Sounds{{29, 0.4, -7}, {27, 0.5, -9}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "both asked for at x 0";
    const std::vector<Sprite*> effects = made_on(kEffectsList, kLayerSprites);
    const std::vector<Sprite*> chunks = made_on(kRandomsList, kLayerSprites);
    ASSERT_EQ(effects.size(), 8u);
    EXPECT_EQ(chunks.size(), 3u);
    for (const Sprite* e : effects) {
        EXPECT_EQ(e->get_y(), 1274);
        EXPECT_GE(e->get_x(), 340);
        EXPECT_LE(e->get_x(), 940);
    }
    EXPECT_EQ(value(*effects[0], kEffectsGravity), -899);
    EXPECT_EQ(value(*effects[0], kEffectsMoveDir), 599);
    EXPECT_EQ(value(*effects[0], kEffectsMoveSpeed), -1200);
    const std::uint32_t seed_after = random_seed;
    frames.commit_new_instances();

    set_flag(frames, LevelFlag::kSpawners, false);
    clock(445);
    random_seed = seed;
    frames.loop_count += 5;
    tick();
    EXPECT_TRUE(made(kEffectsList).empty());
    EXPECT_TRUE(made(kRandomsList).empty());
    EXPECT_EQ(random_seed, seed_after);
}

// A falling piece's draws (gravity -200 - r(700), direction r(1200) - 600,
// angle r(1600) - 800) and then its x, as the first piece of the burst
// (340 + r(601), on "Sprites") and the rain's small and large pieces
// (240 + r(1001), on "Front") show them; the rain's grey chunk its speed
// 200 + r(300) and x 200 + r(880), 750 below the view's top, on "Front".
// Each seed takes some of the draws to their tops, the others free.
struct PieceDraws {
    int gravity, direction, angle, x;
};
void expect_piece(const Sprite& piece, const PieceDraws& d, double from_x) {
    EXPECT_TRUE(piece.is_animation("Default2"));
    EXPECT_EQ(value(piece, kEffectsGravity), -200 - d.gravity);
    EXPECT_EQ(value(piece, kEffectsMoveDir), d.direction - 600);
    EXPECT_EQ(value(piece, kEffectsAngle), d.angle - 800);
    EXPECT_EQ(piece.get_x(), from_x + d.x);
    EXPECT_EQ(piece.get_y(), 1274);
    EXPECT_EQ(value(piece, kEffectsMoveSpeed), -1200);
    EXPECT_EQ(value(piece, kEffectsDeath), 100);
}

// From 260 to 270 the controller's spin eases toward 80 and the alarm on
// channel 46 stops.
TEST_F(PitFightTest, From260TheSpinEasesAndTheAlarmStops) {
    AudioManager::play_sample(27, 46, 1);
    AudioManager::resume_channel(46);
    for (const double at : {259.0, 260.0}) {
        clock(at);
        step();
        const bool in = at >= 260;
        EXPECT_EQ(AudioManager::is_channel_playing(46), !in) << at;
        EXPECT_EQ(w.number(kSpinTarget), in ? 80 : 0) << at;
        EXPECT_EQ(w.number(kSpinAccel), in ? 20 : 0) << at;
    }
}

TEST_F(PitFightTest, TheBurstsFirstPieceReachesTheTopsOfItsDraws) {
    using Seed = level_frame::TopDraws;
    const Seed seeds[] = {
        {"the angle", level_frame::draws_after(2, {{1600, 1599}})},
        {"the x", level_frame::draws_after(3, {{601, 600}})},
    };
    const int ranges[] = {700, 1200, 1600, 601};
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        clock(440);
        frames.loop_count += 5;
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        tick();
        const std::vector<Sprite*> effects = made_on(kEffectsList, kLayerSprites);
        ASSERT_EQ(effects.size(), 8u);
        EXPECT_EQ(effects[0]->get_frame(), 71);
        expect_piece(*effects[0], {d[0], d[1], d[2], d[3]}, 340);
        // Three grey chunks with it, at the pieces' height, each at its own place and speeds.
        std::vector<std::vector<double>> chunks;
        for (const Sprite* c : made_on(kRandomsList, kLayerSprites)) {
            chunks.push_back({c->exact_x, c->exact_y, value(*c, kRandomsValue4), value(*c, kRandomsValue5)});
            expect_grey_falling_chunk(*c);
        }
        EXPECT_EQ(chunks, (std::vector<std::vector<double>>{
                              {640, 1274, 400, 200}, {840, 1274, 800, 300}, {420, 1274, 600, 250}}));
        frames.commit_new_instances();
    }
}

TEST_F(PitFightTest, TheRainReachesTheTopsOfItsDraws) {
    using Seed = level_frame::TopDraws;
    const Seed seeds[] = {
        {"the small piece's angle", level_frame::draws_after(2, {{1600, 1599}})},
        {"the small piece's x", level_frame::draws_after(3, {{1001, 1000}})},
        {"the large piece's x", level_frame::draws_after(7, {{1001, 1000}})},
        {"the chunk's speed and x", level_frame::draws_after(8, {{300, 299}, {880, 879}})},
    };
    const int ranges[] = {700, 1200, 1600, 1001, 700, 1200, 1600, 1001, 300, 880};
    reference_object(frames).set_position(0, 400);
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        frames.every_timers.assign(frames.every_timers.size(), kTimerUnset);
        clock(500);
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        ++frames.loop_count;
        tick();
        const std::vector<Sprite*> pieces = made_on(kEffectsList, kLayerFront);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[0]->get_frame(), 71);
        expect_piece(*pieces[0], {d[0], d[1], d[2], d[3]}, 240);
        EXPECT_EQ(pieces[1]->get_frame(), 72);
        expect_piece(*pieces[1], {d[4], d[5], d[6], d[7]}, 240);
        const std::vector<Sprite*> chunks = made_on(kRandomsList, kLayerFront);
        ASSERT_EQ(chunks.size(), 1u);
        EXPECT_EQ(value(*chunks[0], kRandomsValue5), 200 + d[8]);
        EXPECT_EQ(value(*chunks[0], kRandomsValue4), 400);
        expect_grey_falling_chunk(*chunks[0]);
        EXPECT_EQ(chunks[0]->get_x(), 200 + d[9]);
        EXPECT_EQ(chunks[0]->get_y(), 400 + 750);
        frames.commit_new_instances();
    }
}

// Actor two's lines: each once in its clock range, 128 below the actor
// and 150 or 180 left of it on the text layer; the lines at 2100 and 2490
// move the clock to the range's end. Line 1875 sends the actor to x 212.
TEST_F(PitFightTest, ActorTwoSpeaksItsLinesOnTheClock) {
    Sprite& two = actor(2, 900, 1000);
    struct Case {
        double bossy, line, dx, clock_after;
    };
    for (const Case& c : {Case{395, 1874, -150, 395}, Case{805, 1875, -180, 805}, Case{1555, 1876, -180, 1555},
                          Case{2105, 1877, -150, 2110}, Case{2495, 1878, -150, 2500}}) {
        clock(c.bossy);
        two.set_position(900, 1000);
        const auto lines = [&](const std::vector<Sprite*>& made_now) {
            std::vector<Sprite*> out;
            for (Sprite* t : made_now) {
                if (value(*t, kTextLineId) == c.line) out.push_back(t);
            }
            return out;
        };
        const std::vector<Sprite*> first = lines(step_made(kTextList));
        ASSERT_EQ(first.size(), 1u) << c.line;
        EXPECT_EQ(first[0]->get_x(), 900 + c.dx) << c.line;
        EXPECT_EQ(first[0]->get_y(), 1000 + 128) << c.line;
        EXPECT_EQ(layer_index_of(*first[0]), kLayerText) << c.line;
        EXPECT_EQ(w.number(kBossy), c.clock_after) << c.line;
        if (c.clock_after == c.bossy) {
            EXPECT_TRUE(lines(step_made(kTextList)).empty()) << c.line << ": once per stay";
        }
    }
    EXPECT_EQ(value(two, kDemoMoveX), 212);
    EXPECT_EQ(value(two, kDemoSpeedX), 450);
}

// From 800 a stopped actor two faces the centre (x 640) in "Default".
TEST_F(PitFightTest, ActorTwoFacesTheCentreWhenStopped) {
    struct Case {
        int x;
        double stopped, direction;
        const char* animation;
    };
    for (const Case& c : {Case{300, 1, 1, "Default"}, Case{900, 1, -1, "Default"}, Case{640, 1, 0, "Default"},
                          Case{300, 0, 7, "Walk"}}) {
        Sprite& two = actor(2, c.x, 1000);
        set_string(two, kDemoStrAnimation, "Walk");
        set_value(two, kDemoNextAnim, 5);
        set_value(two, kDemoDirection, 7);
        set_value(two, kDemoStopped, c.stopped);
        clock(1000);
        step();
        EXPECT_EQ(value(two, kDemoDirection), c.direction) << c.x;
        EXPECT_EQ(string(two, kDemoStrAnimation), c.animation) << c.x;
        two.destroy();
        frames.process_destroy_queue();
    }
}

// Actor two summons at 1700 and at 2350; the floor sinks from 2000 to
// 2030 at 200 a second with the actor, which shows its surprise once.
TEST_F(PitFightTest, ActorTwoSummonsAndSinksWithTheFloor) {
    Sprite& two = actor(2, 900, 1000);
    for (const double at : {1705.0, 2355.0}) {
        set_string(two, kDemoStrAnimation, "Default");
        clock(at);
        step();
        EXPECT_EQ(string(two, kDemoStrAnimation), "Summon") << at;
        EXPECT_EQ(value(two, kDemoAnimStart), 0) << at;
    }
    clock(2010);
    set_line(1000);
    set_global(frames, kGlobalPanDivisor, 1);
    heard_step();
    EXPECT_EQ(heard(), (level_frame::Sounds{{88, 0.8, 0}})) << "the floor sinks";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "the floor sinks";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(88), 48);
    EXPECT_NEAR(line(), 1000 + 200.0 / 60, 1e-9);
    EXPECT_NEAR(two.exact_y, 1000 + 200.0 / 60, 1e-9);
    EXPECT_EQ(string(two, kDemoStrAnimation), "Surprise");
    EXPECT_EQ(value(two, kDemoAnimStart), 6);
    EXPECT_EQ(value(two, kDemoAnimEnd), 6);
    set_string(two, kDemoStrAnimation, "Default");
    step();
    EXPECT_EQ(string(two, kDemoStrAnimation), "Default") << "the surprise shows once";
    clock(2035);
    heard_step();
    EXPECT_EQ(heard(), (level_frame::Sounds{{20, 0.2, 0}, {92, 1.5, 0}})) << "the sinking ends";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "the sinking ends";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(92), 48);
}

// At 2460 the fight is done: "behave2" 1 and the camera let go.
TEST_F(PitFightTest, TheFightIsDoneAt2460) {
    actor(2, 900, 1000);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    clock(2465);
    set_global(frames, kGlobalPanDivisor, 1);
    heard_step();
    EXPECT_EQ(heard(), (level_frame::Sounds{{69, 0.5, -2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_EQ(w.number(kBehave2), 1);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 0);
}

// Actor one, before 1040, stops and faces the centre in "Default"; from
// 1130 it takes the throw pose once.
TEST_F(PitFightTest, ActorOneFacesTheCentreThenTakesTheThrowPose) {
    Sprite& one = actor(1, 300, 1000);
    set_string(one, kDemoStrAnimation, "Walk");
    set_value(one, kDemoSpeedX, 450);
    clock(1000);
    w.set(kSection, 1);
    step();
    EXPECT_EQ(value(one, kDemoSpeedX), 0);
    EXPECT_EQ(value(one, kDemoDirection), 1);
    EXPECT_EQ(string(one, kDemoStrAnimation), "Default");
    EXPECT_EQ(value(one, kDemoAnimSpeed), 19);
    clock(1140);
    w.set(kSection, 1);
    step();
    EXPECT_EQ(string(one, kDemoStrAnimation), "Throw");
    EXPECT_EQ(value(one, kDemoAnimStart), 2);
    EXPECT_EQ(value(one, kDemoAnimEnd), 9);
    set_string(one, kDemoStrAnimation, "Default");
    step();
    EXPECT_EQ(string(one, kDemoStrAnimation), "Default") << "once per stay";
}

}  // namespace mountain_pit_fight_test
