#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/scroll.h"
#include "game/events/final_area/nightmare_host.h"
#include "game/events/level/routines.h"
#include "tests/game/events/final_area/final_area_fixture.h"
#include "tests/game/events/final_area/nightmare_host_fixture.h"

namespace nightmare_walker_test {

using Heard = level_frame::TestSoundBank::Heard;
using nightmare_host_fixture::expect_wind_up_flash;
using nightmare_host_fixture::wind_up_flashes;

class WalkerTest : public nightmare_host_fixture::NightmareFixture {
protected:
    // Its sounds play: the shared routines on, the effects' volume up.
    WalkerTest() {
        for (int n : {29, 63, 80, 109, 114}) sounds.add_sound(n);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
    }
    // The sounds of one step.
    std::vector<Heard> heard_in_step() {
        level_frame::TestSoundBank::reset_channels();
        step();
        return level_frame::TestSoundBank::heard();
    }
    // A debris piece as a step left it.
    struct Debris {
        double y, gravity, direction;
    };
    // The piece's three draws follow one another from some draw of the
    // step on, the generator started from `seed`: its gravity, its
    // direction, then its drop below the dream's floor.
    static void expect_debris_drawn_in_order(std::uint32_t seed, const Debris& piece) {
        for (int skip = 0; skip < 100; ++skip) {
            random_seed = seed;
            for (int n = 0; n < skip; ++n) random(1);
            const int gravity = random(800);
            const int direction = random(1000);
            const int drop = random(10);
            if (piece.gravity == -500 - gravity && piece.direction == direction - 500 && piece.y == 1376 - drop) {
                return;
            }
        }
        ADD_FAILURE() << "no run of draws gives the piece at y " << piece.y << " its gravity " << piece.gravity
                      << " and direction " << piece.direction << " in that order";
    }
    // A walker set up and walking on the floor, facing left.
    Sprite& walking(double elro, Sprite*& npc_out) {
        progress(frames).insert(kElroAnswersScore, elro);
        Sprite& npc = host(kWalkerDream);
        npc_out = &npc;
        Sprite& s = set_up(npc);
        set_value(s, kObject221DreamState, kDreamStart);
        set_value(s, kObject221Clock, 0);
        s.set_animation("Walk");
        set_value(npc, kNpcEnabled, 1);
        return s;
    }
    static double bezier(double t, double a, double b, double c) {
        return (1 - t) * (1 - t) * a + 2 * t * (1 - t) * b + t * t * c;
    }
    // The walker put into a state with its clock, on the floor at x facing
    // that way.
    static void put(Sprite& npc, Sprite& s, double state, double clock, double x, double direction) {
        set_value(s, kObject221DreamState, state);
        set_value(s, kObject221Clock, clock);
        npc.set_position(x, kDreamFloorY);
        set_value(npc, kNpcDirection, direction);
    }
    // The pieces one tick threw up: shocks (the emitters of a step's dust)
    // and debris (the effects showing "Default2").
    struct Impact {
        std::vector<double> shocks_x, shocks_y, debris_x;
        std::vector<Debris> debris;
        // Each box that hurts the player: its x, y, width, height and
        // damage, on the sprites' layer.
        std::vector<std::vector<double>> strikes;
    };
    Impact impact_of_step() {
        Impact out;
        for (Sprite* r : step_made(kRandomsList)) {
            if (value(*r, kRandomsValue3) == kHitPlayer) {
                EXPECT_EQ(r->layer->name, "Sprites");
                out.strikes.push_back({double(r->get_x()), double(r->get_y()), double(r->get_width()),
                                       double(r->get_height()), value(*r, kRandomsValue2)});
            }
            if (value(*r, kRandomsType) != kEmitterType || value(*r, kRandomsValue2) != kSidePuffsEmitter) continue;
            EXPECT_EQ(r->layer->name, "Front");
            out.shocks_x.push_back(r->get_x());
            out.shocks_y.push_back(r->get_y());
        }
        for (Sprite* e : live_instances(kEffectsList, showing("Default2"))) {
            EXPECT_EQ(e->layer->name, "Sprites");
            out.debris_x.push_back(e->get_x());
            out.debris.push_back({static_cast<double>(e->get_y()), value(*e, kEffectsGravity), value(*e, kEffectsMoveDir)});
            e->destroy();
        }
        return out;
    }

    level_frame::TestSoundBank sounds;
};

// The set-up starts the walker half-way through a hop onto its own x. Its
// first arc's control point lies at y 0, every later one's at 600; the hop
// lands on the tick its clock first passes 1, on the end point.
TEST_F(WalkerTest, TheHopFollowsItsArcAndLandsOnItsEndPoint) {
    Sprite& npc = host(kWalkerDream, 900, 1300);
    Sprite& s = set_up(npc);
    const double x0 = global(frames, kGlobalPlayWidth) * 0.5 + 352;
    // Its afterimages are left where the walker is, 84 up, on the back layer.
    int hop_copies = 0;
    for (double arc_offset : {-600.0, 0.0}) {
        set_value(s, kObject221ArcOffset, arc_offset);
        set_value(s, kObject221Clock, 0.5);
        for (const Sprite* copy : step_made(kObject221List)) {
            if (value(*copy, kObject221Owner) != kHopAfterimage) continue;
            ++hop_copies;
            EXPECT_EQ((std::vector<int>{copy->get_x(), copy->get_y()}),
                      (std::vector<int>{npc.get_x(), npc.get_y() - 84}));
            EXPECT_EQ(copy->layer->name, "Back");
        }
        const double t = value(s, kObject221Clock);
        EXPECT_NEAR(npc.exact_x, bezier(t, x0, (x0 + 900) / 2, 900), 1e-6);
        EXPECT_NEAR(npc.exact_y, bezier(t, 1376, arc_offset + 600, 1376), 1e-6) << arc_offset;
    }
    EXPECT_GT(hop_copies, 0);
    EXPECT_GT(afterimages(kHopAfterimage), 0);
    std::vector<Sprite*> boxes;
    std::vector<Heard> landing_sounds;
    // Every tick starts from one seed, so that the landing's first piece of
    // debris, drawn after two draws of that tick, gets the top of its
    // gravity (r(800)) and of its spread (r(64)).
    using level_frame::kAnyDraw;
    const std::uint32_t seed =
        level_frame::seed_for(level_frame::draws_after(2, {{800, 799}, {1000, kAnyDraw}, {10, kAnyDraw}, {64, 63}}));
    int ticks = 0;
    while (value(s, kObject221Clock) < 1 && ticks++ < 100) {
        level_frame::TestSoundBank::reset_channels();
        random_seed = seed;
        boxes = step_made(kRandomsList);
        landing_sounds = level_frame::TestSoundBank::heard();
    }
    EXPECT_EQ(value(s, kObject221Clock), 2) << "landed in the tick it passed 1";
    EXPECT_EQ(landing_sounds, (std::vector<Heard>{{80, 0.85, 0}, {63, 0.5, -4}, {29, 0.7, 0}}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 15) << "the landing shakes the view";
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 10);
    const std::vector<Sprite*> debris = live_instances(kEffectsList, showing("Default2"));
    ASSERT_EQ(debris.size(), 6u);
    EXPECT_EQ(debris[0]->layer->name, "Sprites");
    EXPECT_EQ(debris[0]->get_x(), 900 - 32 + 63) << "r(64) from 32 left of where it landed";
    EXPECT_EQ(value(*debris[0], kEffectsGravity), -500 - 799);
    for (const Sprite* d : debris) final_area_fixture::expect_floor_debris(*d, 500);
    EXPECT_EQ(npc.exact_x, 900);
    EXPECT_EQ(npc.exact_y, 1376);
    EXPECT_TRUE(s.is_animation("Attack"));
    EXPECT_EQ(s.get_frame(), 8);
    EXPECT_EQ(value(s, kObject221ArcOffset), 0);
    // The landing hurts the player for 20 in a box 180 by 140 on the
    // sprite, 84 up.
    std::vector<const Sprite*> landing;
    for (const Sprite* r : boxes) {
        if (hits_player(*r, 20) && r->get_width() == 180 && r->get_height() == 140) landing.push_back(r);
    }
    ASSERT_EQ(landing.size(), 1u);
    EXPECT_EQ((std::vector<int>{landing[0]->get_x(), landing[0]->get_y()}),
              (std::vector<int>{s.get_x(), s.get_y() - 84}));
    EXPECT_EQ(landing[0]->layer->name, "Sprites");
    for (int t = 0; t < 60 && value(s, kObject221DreamState) == kWalkerHop; ++t) step();
    EXPECT_EQ(value(s, kObject221DreamState), kDreamStart);
    EXPECT_EQ(value(npc, kNpcMoving), 1);
    EXPECT_EQ(value(npc, kNpcEnabled), 1);
}

// A wall turns the walker; below Elro's score 3 it also hops at the player
// (its landing clamped into the room), from 3 on it only turns.
struct WallCase {
    double elro;
    bool hops;
};
class WallTest : public WalkerTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, AWallTurnsTheWalkerAndHopsItUnlessTame) {
    Sprite* npc = nullptr;
    Sprite& s = walking(GetParam().elro, npc);
    set_value(*npc, kNpcColliding, 1);
    step();
    EXPECT_TRUE(s.is_animation("Turn"));
    EXPECT_EQ(value(*npc, kNpcColliding), 0);
    EXPECT_EQ(value(*npc, kNpcMoving), 0);
    EXPECT_EQ(value(s, kObject221DreamState), GetParam().hops ? kWalkerHop : kDreamStart);
    EXPECT_EQ(value(*npc, kNpcEnabled), GetParam().hops ? 0 : 1);
    if (GetParam().hops) { EXPECT_EQ(value(s, kObject221TargetX), 304) << "the player at 100, clamped"; }
}

INSTANTIATE_TEST_SUITE_P(Scores, WallTest,
                         ::testing::Values(WallCase{0, true}, WallCase{2, true}, WallCase{3, false},
                                           WallCase{5, false}));

// The walk counter starts a stomp at 30 x score + 270 ticks; a tame walker's
// counter stops at 100.
struct StompCase {
    double elro;
    double counter;
    bool stomps;
    double counter_after;
};
class StompTest : public WalkerTest, public ::testing::WithParamInterface<StompCase> {};

TEST_P(StompTest, TheWalkCounterStartsAStomp) {
    const StompCase& c = GetParam();
    Sprite* npc = nullptr;
    Sprite& s = walking(c.elro, npc);
    set_value(s, kObject221WalkCounter, c.counter);
    step();
    EXPECT_EQ(value(s, kObject221DreamState), c.stomps ? kWalkerStomp : kDreamStart);
    EXPECT_NEAR(value(s, kObject221WalkCounter), c.counter_after, 1e-9);
    if (c.stomps) { EXPECT_TRUE(s.is_animation("Attack")); }
}

INSTANTIATE_TEST_SUITE_P(Scores, StompTest,
                         ::testing::Values(StompCase{0, 269.5, true, 0}, StompCase{1, 290, false, 291},
                                           StompCase{1, 299.5, true, 0}, StompCase{3, 99.5, false, 100},
                                           StompCase{3, 500, false, 100}));

// The stomp winds up for 0.9 + 0.1 x score seconds and whooshes as
// "Attack" frame 7 shows; on frame 8 it strikes: the thud, crash and stomp
// sounds, a shock 72 ahead on the dream's floor, a flash over the view, a
// shock wave each way from there and seven pieces of debris; it ends
// after 5.
TEST_F(WalkerTest, TheStompStrikesWithShockWavesAndEnds) {
    Sprite* npc = nullptr;
    Sprite& s = walking(0, npc);
    set_value(s, kObject221WalkCounter, 270);
    heard_in_step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(80), (Heard{80, 0.55, 0})) << "the wind-up's whoosh";
    ASSERT_EQ(value(s, kObject221DreamState), kWalkerStomp);
    int ticks = 0;
    std::vector<Heard> heard;
    while (value(s, kObject221Clock) < 2 && ticks++ < 100) heard = heard_in_step();
    EXPECT_NEAR(ticks, 0.9 / 0.75 * 60, 1) << "the wind-up";
    EXPECT_EQ(value(s, kObject221Clock), 4) << "the strike follows in the same tick";
    EXPECT_EQ(s.get_frame(), 7);
    EXPECT_EQ(heard, (std::vector<Heard>{{80, 0.85, 0}}));

    s.force_frame(8);
    const double ahead = npc->get_x() + value(*npc, kNpcDirection) * 72;
    random_seed = 17;
    level_frame::TestSoundBank::reset_channels();
    set_global(frames, kGlobalPanDivisor, 1);  // the strike's sounds from the walker
    const std::vector<Sprite*> effects = step_made(kEffectsList);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (std::vector<Heard>{{63, 0.5, -4}, {29, 0.7, 0}, {109, 0.7, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(3, sound_pan(frames, npc->get_x())));
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 10);
    int shocks = 0;
    std::vector<double> waves;
    each_instance(frames, kRandomsList, [&](const Sprite& r) {
        if (is_destroyed(r) || value(r, kRandomsType) != kEmitterType) return;
        if (value(r, kRandomsValue2) == kSidePuffsEmitter) {
            ++shocks;
            EXPECT_EQ(r.get_x(), ahead);
            EXPECT_EQ(r.get_y(), 1376);
        }
        if (value(r, kRandomsValue2) == kShockWaveEmitter) {
            waves.push_back(value(r, kRandomsValue3));
            EXPECT_EQ(r.get_x(), ahead);
            EXPECT_EQ(r.get_y(), 1376);
            EXPECT_EQ(r.layer->index, 2);
            EXPECT_EQ(value(r, kRandomsValue6), 125);
            EXPECT_EQ(value(r, kRandomsValue7), 20);
            EXPECT_EQ(string(r, kRandomsStrString), "0,0,0,0,67");
        }
    });
    EXPECT_EQ(shocks, 1);
    EXPECT_EQ(waves, (std::vector<double>{500, -500}));
    std::vector<Debris> debris;
    int flashes = 0;
    for (const Sprite* e : effects) {
        if (e->is_animation("Default2")) {
            EXPECT_EQ(e->get_x(), ahead);
            debris.push_back({static_cast<double>(e->get_y()), value(*e, kEffectsGravity), value(*e, kEffectsMoveDir)});
            final_area_fixture::expect_floor_debris(*e, 500);
        } else if (value(*e, kEffectsType) == kEffectViewOverlay) {
            ++flashes;
            EXPECT_EQ(e->layer->name, "Collisions");
            EXPECT_EQ(e->get_x(), reference_object(frames).get_x());
            EXPECT_EQ(e->get_y(), reference_object(frames).get_y());
            // Half the view's light, fading by 60, over all of it.
            level_frame::expect_view_flash(*e, 50, 60);
            EXPECT_EQ(e->blend_color.a, 127) << "opacity 50";
        }
    }
    EXPECT_EQ(flashes, 1);
    ASSERT_EQ(debris.size(), 7u);
    expect_debris_drawn_in_order(17, debris[0]);
    EXPECT_TRUE(step_made(kRandomsList).size() < 3) << "the impact once per visit of frame 8";
    set_value(s, kObject221Clock, 5.1);
    step();
    EXPECT_EQ(value(s, kObject221DreamState), kDreamStart);
}

// A tame walker still swipes at a player close in front of it and sheds
// petals; the swipe ends after its clock passes 2.
TEST_F(WalkerTest, ATameWalkerSwipesAndShedsPetals) {
    Sprite* npc = nullptr;
    Sprite& s = walking(3, npc);
    // The first petal comes on the first tick, after two draws of it: the
    // wait for the next 20 + r(11), its speed 50 + r(50), its drop r(193)
    // from 96 above the host's middle (then its place across); here the
    // first three at their tops.
    random_seed = level_frame::seed_for(level_frame::draws_after(2, {{11, 10}, {50, 49}, {193, 192}}));
    const std::vector<Sprite*> first = step_made_showing(kEffectsList, "Default3");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(w.number(kPetalCounter), 1 - 20 - 10);
    EXPECT_EQ(value(*first[0], kEffectsMoveSpeed), 50 + 49);
    EXPECT_EQ(value(*first[0], kEffectsMoveDir), -90);
    EXPECT_EQ(layer_index_of(*first[0]), kLayerFront);
    EXPECT_EQ(first[0]->get_y(), box_centre_y(*npc) - 96 + 192);
    // A petal at frame 55, 4 by 4, growing by 200, fading from 200 by 350
    // and spinning by 400.
    EXPECT_EQ(first[0]->get_frame(), 55);
    EXPECT_EQ(first[0]->get_width(), 4);
    EXPECT_EQ(first[0]->get_height(), 4);
    EXPECT_EQ((std::vector<double>{value(*first[0], kEffectsResize), value(*first[0], kEffectsOpacity),
                                   value(*first[0], kEffectsSubOpacity), value(*first[0], kEffectsAngle)}),
              (std::vector<double>{200, 200, 350, 400}));
    int petals = 1;
    for (int t = 1; t < 60; ++t) petals += static_cast<int>(step_made_showing(kEffectsList, "Default3").size());
    EXPECT_GE(petals, 2);
    EXPECT_LE(petals, 3) << "one every 20 to 30 ticks";
    player_controller(frames).set_position(npc->get_x() + 100, npc->get_y());
    step();
    EXPECT_EQ(value(s, kObject221DreamState), kDreamStart) << "the player behind it";
    player_controller(frames).set_position(npc->get_x() - 140, npc->get_y() + 100);
    step();
    EXPECT_EQ(value(s, kObject221DreamState), kWalkerSwipe);
    EXPECT_TRUE(s.is_animation("Attack"));
    EXPECT_EQ(value(*npc, kNpcMoving), 0);
    set_value(s, kObject221Clock, 2.1);
    step();
    EXPECT_EQ(value(s, kObject221DreamState), kDreamStart);
}

// A walker that bumps into something hops at the player, its landing kept
// between 304 and 976; a tame one only turns.
TEST_F(WalkerTest, ABumpedWalkerHopsAtThePlayerInsideTheArena) {
    struct Case {
        double elro;
        int player_x;
        double target;
    };
    const Case cases[] = {{0, 100, 304}, {0, 1200, 976}, {1, 600, 600}, {3, 600, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elro << " " << c.player_x);
        Sprite* npc = nullptr;
        Sprite& s = walking(c.elro, npc);
        progress(frames).set(kElroAnswersScore, c.elro);
        player_controller(frames).set_position(c.player_x, 400);
        set_value(*npc, kNpcColliding, 1);
        step();
        EXPECT_EQ(value(*npc, kNpcMoving), 0);
        EXPECT_EQ(value(*npc, kNpcColliding), 0);
        if (c.target < 0) {
            EXPECT_EQ(value(s, kObject221DreamState), kDreamStart) << "tame: no hop";
            EXPECT_TRUE(s.is_animation("Turn"));
            EXPECT_EQ(value(*npc, kNpcEnabled), 1);
        } else {
            EXPECT_EQ(value(s, kObject221DreamState), kWalkerHop);
            EXPECT_EQ(value(s, kObject221TargetX), c.target);
            EXPECT_EQ(value(s, kObject221TargetY), 1376);
            EXPECT_EQ(value(*npc, kNpcEnabled), 0);
        }
        npc->destroy();
        s.destroy();
        step();
    }
}

// The walk counter brings the stomp at 270 plus 30 a point of Elro's
// score; a tame walker's counter stops at 100, short of it.
TEST_F(WalkerTest, TheStompComesLaterWithElrosScoreAndNeverWhenTame) {
    struct Case {
        double elro;
        double counter;
        bool stomps;
        double counter_after;
    };
    // The counter grows by one a tick before it is tested.
    const Case cases[] = {{1, 298, false, -1}, {1, 299, true, 0}, {2, 329, true, 0}, {3, 150, false, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elro << " " << c.counter);
        Sprite* npc = nullptr;
        Sprite& s = walking(c.elro, npc);
        progress(frames).set(kElroAnswersScore, c.elro);
        player_controller(frames).set_position(100, 400);
        set_value(s, kObject221WalkCounter, c.counter);
        const std::vector<Sprite*> flashes = step_made(kEffectsList);
        EXPECT_EQ(value(s, kObject221DreamState), c.stomps ? kWalkerStomp : kDreamStart);
        if (c.stomps) {
            EXPECT_EQ(value(s, kObject221WalkCounter), 0);
            EXPECT_TRUE(s.is_animation("Attack"));
            EXPECT_EQ(value(*npc, kNpcMoving), 0);
            const std::vector<const Sprite*> wind_up = wind_up_flashes(flashes);
            ASSERT_EQ(wind_up.size(), 1u) << "the wind-up flash over it";
            expect_wind_up_flash(*wind_up[0], npc->get_x(), npc->get_y() - 84);
        } else if (c.counter_after >= 0) {
            EXPECT_EQ(value(s, kObject221WalkCounter), c.counter_after) << "held at the cap";
        } else {
            EXPECT_EQ(value(s, kObject221WalkCounter), c.counter + 1);
        }
        npc->destroy();
        s.destroy();
        step();
    }
}

// Each step of the walk, at frames 1 and 5, sounds and shakes the camera
// once.
TEST_F(WalkerTest, EachStepSoundsAndShakesTheCameraOnce) {
    Sprite* npc = nullptr;
    Sprite& s = walking(0, npc);
    player_controller(frames).set_position(100, 400);
    for (const auto& [frame, rate] : {std::pair{1, 1.4}, std::pair{5, 1.6}}) {
        set_value(camera(frames), kScrollShake, 0);
        s.force_frame(frame);
        EXPECT_EQ(heard_in_step(), (std::vector<Heard>{{114, rate, -8}})) << frame;
        EXPECT_EQ(value(camera(frames), kScrollShake), 3) << frame;
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 10);
        set_value(camera(frames), kScrollShake, 0);
        s.force_frame(frame);
        EXPECT_EQ(heard_in_step(), std::vector<Heard>{}) << "the same step, once";
        EXPECT_EQ(value(camera(frames), kScrollShake), 0) << "the same step, once";
    }
}

// At the turn's frame 5 the walker faces about and its state's move
// starts from the beginning: the walk (moving again), the hop with its
// whoosh, the stomp.
TEST_F(WalkerTest, TheTurnsFrameFiveFlipsTheWalkerAndStartsItsMove) {
    struct Case {
        double state;
        const char* animation;
        float speed;
        double moving;
        std::vector<Heard> heard;
    };
    const Case cases[] = {{kDreamStart, "Walk", 8, 1, {{114, 1.4, -8}}},  // its first step at once
                          {kWalkerHop, "Hop Attack", 12, 0, {{80, 0.55, 0}}},
                          {kWalkerStomp, "Attack", 10, 0, {}}};
    Sprite* npc = nullptr;
    Sprite& s = walking(0, npc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        put(*npc, s, c.state, 0, 900, -1);
        set_value(*npc, kNpcMoving, 0);
        s.set_animation("Turn");
        s.force_frame(4);
        step();
        EXPECT_EQ(value(*npc, kNpcDirection), -1) << "not before frame 5";
        EXPECT_TRUE(s.is_animation("Turn"));
        s.force_frame(5);
        EXPECT_EQ(heard_in_step(), c.heard);
        EXPECT_EQ(value(*npc, kNpcDirection), 1);
        EXPECT_TRUE(s.is_animation(c.animation));
        EXPECT_EQ(s.speed, c.speed);
        EXPECT_EQ(value(*npc, kNpcMoving), c.moving);
    }
}

// A stomp turns the walker toward the middle of the play area first when it
// faces away from it.
TEST_F(WalkerTest, AStompTurnsTheWalkerToTheMiddleWhenItFacesAway) {
    const double middle = global(frames, kGlobalPlayWidth) * 0.5;
    struct Case {
        double x;
        double direction;
        bool turns;
    };
    const Case cases[] = {{middle + 260, -1, false}, {middle + 260, 1, true}, {middle - 260, -1, true},
                          {middle - 260, 1, false}};
    Sprite* npc = nullptr;
    Sprite& s = walking(0, npc);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.direction);
        put(*npc, s, kDreamStart, 0, c.x, c.direction);
        s.set_animation("Walk");
        set_value(s, kObject221WalkCounter, 270);
        step();
        EXPECT_EQ(value(s, kObject221DreamState), kWalkerStomp);
        EXPECT_TRUE(s.is_animation(c.turns ? "Turn" : "Attack"));
        EXPECT_EQ(s.get_frame(), c.turns ? 1 : 6) << "a turn from its start, else the wind-up held";
        EXPECT_EQ(value(*npc, kNpcDirection), c.direction) << "it flips only at the turn's frame 5";
    }
}

// The swipe whooshes at "Attack" frame 7 and strikes at frame 8, once per
// visit of each: the shake, the thud and crash, five shocks and five
// pieces of debris 72 ahead of the walker on the floor.
TEST_F(WalkerTest, TheSwipeWhooshesThenStrikesFiveShocksAhead) {
    Sprite* npc = nullptr;
    Sprite& s = walking(0, npc);
    for (double direction : {-1.0, 1.0}) {
        SCOPED_TRACE(direction);
        put(*npc, s, kWalkerSwipe, 0, 700, direction);
        s.set_animation("Attack");
        s.force_frame(7);
        EXPECT_EQ(heard_in_step(), (std::vector<Heard>{{80, 0.85, 0}}));
        EXPECT_EQ(heard_in_step(), std::vector<Heard>{}) << "once per visit of frame 7";

        s.force_frame(8);
        set_value(camera(frames), kScrollShake, 0);
        set_value(camera(frames), kScrollShakeVel, 0);
        random_seed = 31;
        level_frame::TestSoundBank::reset_channels();
        const Impact first = impact_of_step();
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (std::vector<Heard>{{63, 0.5, -4}, {29, 0.9, 0}}));
        const double ahead = 700 + direction * 72;
        EXPECT_EQ(first.shocks_x, std::vector<double>(5, ahead));
        EXPECT_EQ(first.shocks_y, std::vector<double>(5, 1376));
        EXPECT_EQ(first.debris_x, std::vector<double>(5, ahead));
        // The blow itself: 20 in a box 160 by 120, 112 ahead of the sprite
        // and 84 up.
        EXPECT_EQ(first.strikes, (std::vector<std::vector<double>>{
                                     {s.get_x() + direction * 112, s.get_y() - 84.0, 160, 120, 20}}));
        ASSERT_EQ(first.debris.size(), 5u);
        expect_debris_drawn_in_order(31, first.debris[0]);
        for (const Debris& d : first.debris) {
            EXPECT_LE(d.y, 1376);
            EXPECT_GE(d.y, 1376 - 9);
        }
        EXPECT_EQ(value(s, kObject221ShakeAmplitude), 0.2);
        EXPECT_EQ(value(camera(frames), kScrollShake), 15);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 10);
        const Impact again = impact_of_step();
        EXPECT_TRUE(again.shocks_x.empty()) << "once per visit of frame 8";
        EXPECT_TRUE(again.debris_x.empty());
    }
}

// Whatever attack shows it, "Attack" at frame 11 hands back to the plain
// pose while the state runs on.
TEST_F(WalkerTest, AttackFrameElevenGoesBackToThePlainPose) {
    struct Case {
        double state;
        double clock;
    };
    Sprite* npc = nullptr;
    Sprite& s = walking(0, npc);
    for (const Case& c : {Case{kWalkerHop, 2}, Case{kWalkerSwipe, 1}, Case{kWalkerStomp, 4}}) {
        SCOPED_TRACE(c.state);
        put(*npc, s, c.state, c.clock, 700, -1);
        s.set_animation("Attack");
        s.force_frame(10);
        step();
        EXPECT_TRUE(s.is_animation("Attack"));
        s.force_frame(11);
        step();
        EXPECT_TRUE(s.is_animation("Default"));
        EXPECT_EQ(s.get_frame(), 1) << "from its start";
        EXPECT_EQ(value(s, kObject221DreamState), c.state);
    }
}

}  // namespace nightmare_walker_test
