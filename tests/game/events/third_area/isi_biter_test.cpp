// The biter (kind 12): who it spots, how it chases, how it moves through
// scenery and water, the stun and the bite as heard, its touch, and its
// dying body.
#include <cmath>
#include <vector>

#include "tests/game/events/third_area/third_area_fixture.h"

namespace {

// A biter in deep water with a swimming player 300 to its right. The biter is two instances: the
// NPC holds its place, speed, heading and sight, the body its state, timer and animation. A test
// sets a state on the body and the conditions on the NPC and the player, runs a tick and reads
// both.
class Biter : public third_area_test::ThirdAreaFixture {
public:
    Biter() {
        // Deep water round everything the tests place.
        Sprite* water = add(static_cast<Sprite*>(create_object_by_id(kObject162List, -1000, -1000)), 2);
        set_value(*water, kObject162Kind, kKindPlatform);
        water->set_width(4000);
        water->set_height(4000);
        // Shifts the water by its measured box edges, wherever its origin lies: the left edge
        // lands on -1000 and the top on 100, far above the biter at 620.
        water->set_position(water->exact_x - water->get_box_edge(0) - 1000, water->exact_y - water->get_box_edge(1) + 100);
        water_top = water->get_box_edge(1);
        set_value(*player, kMotherWater, 1);
        player->set_position(1000, 600);
        npc = enemy(kIsiBiter, 700, 620);
        // The body is looked up only after a first tick, through the link that holds its NPC's id.
        tick();
        body = body_of(kObject139List, kObject139NpcLink, *npc);
    }
    // Puts the body into a state at a chosen time on its timer. Nothing else of entering that
    // state happens, so a test that needs "Bite" or "Hurt" sets the animation itself.
    void state(double s, double w = 0) {
        set_value(*body, kBiterState, s);
        set_value(*body, kBiterTimer, w);
    }
    double water_top = 0;
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

// Biter alone is no test class, so that a table can make a fresh one for each row; this adds the
// test base for the cases that need just one.
class BiterTest : public Biter, public ::testing::Test {};

TEST_F(BiterTest, ItSpotsOnlyASwimmingPlayerInFrontWithinReachThatItsSightFound) {
    struct Case {
        const char* name;
        double player_x, direction, water, find;
        bool spots;
    };
    // Each row after the first changes one condition. The biter is at 700, so 1330 is 630 away,
    // just over the reach, and 700 is neither in front nor behind.
    const Case cases[] = {
        {"in front, seen", 1000, 1, 1, kFindPlayerSeen, true},
        {"behind", 1000, -1, 1, kFindPlayerSeen, false},
        {"level in x", 700, 1, 1, kFindPlayerSeen, false},
        {"beyond 620", 1330, 1, 1, kFindPlayerSeen, false},
        {"out of the water", 1000, 1, 0, kFindPlayerSeen, false},
        {"not seen yet", 1000, 1, 1, kFindPlayerAsked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Biter f;
        f.player->set_position(c.player_x, 600);
        set_value(*f.player, kMotherWater, c.water);
        set_value(*f.npc, kNpcDirection, c.direction);
        set_value(*f.npc, kNpcFindPlayer, c.find);
        // A running animation on a known frame, so that the stop checked below is the wind-up's
        // own doing.
        f.body->force_frame(3);
        f.body->resume_animation();
        f.tick();
        EXPECT_EQ(value(*f.body, kBiterState), c.spots ? kBiterWindUp : kBiterIdle);
        EXPECT_EQ(f.body->get_frame(), 3);
        EXPECT_EQ((f.body->sprite_flags & Sprite::kStopped) != 0, c.spots)
            << "winding up it holds the frame it shows";
        const int marks = f.count(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kPlacedMarkEffect; });
        EXPECT_EQ(marks, c.spots ? 1 : 0);
        if (!c.spots) {
            EXPECT_NE(value(*f.npc, kNpcFindPlayer), 0.0) << "it keeps asking";
            continue;
        }
        const Sprite* mark = first_instance_where(f.frames, kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect));
        EXPECT_EQ(value(*mark, kEffectsVariable), 1.0);
        // The mark's direction field carries the NPC's id here, not an angle.
        EXPECT_EQ(value(*mark, kEffectsMoveDir), value(*f.npc, kNpcId));
        EXPECT_EQ(mark->get_frame(), 33);
    }
}

TEST_F(BiterTest, TheLungeAimsAtThePlayerAndTheChaseTurnsByTheGrownSpeedThenCapsIt) {
    state(kBiterWindUp, 19.5);
    // The target 300 right of and 300 below the middle of its box.
    player->set_position(1000, box_centre_y(*npc) + 300 + 48);
    set_value(*npc, kNpcFindPlayer, kFindPlayerSeen);
    tick();
    EXPECT_EQ(value(*body, kBiterState), kBiterChase);
    EXPECT_TRUE(body->is_animation("Bite"));
    // kNpcMaxFall serves as the heading in degrees, positive downwards. The player is 300 across
    // and 348 below the box's middle, and the aim is 48 above the player's position: 300 by 300
    // gives 45.
    EXPECT_NEAR(value(*npc, kNpcMaxFall), 45.0, 1e-4);
    // The speed gained in the first tick from rest, at 400 a second: about 6.67.
    EXPECT_NEAR(value(*npc, kNpcMaxSpeed), 400.0 / 60, 1e-9);

    // A target at right angles: the turn is bounded by the speed grown in
    // this tick (306.67 before the cap), and the speed ends at the cap.
    state(kBiterChase, 1);
    set_value(*npc, kNpcMaxFall, 0);
    set_value(*npc, kNpcMaxSpeed, 300);
    // Back to the player's x, so that the target is straight below and the turn wanted from
    // heading 0 is far larger than one tick allows.
    npc->set_position(700, 620);
    player->set_position(700, 2000);
    tick();
    // About 3.32 degrees. Capping the speed before the turn would give 300 / 60 * 0.65 = 3.25, so
    // this also fixes the order: grow, turn, cap.
    EXPECT_NEAR(value(*npc, kNpcMaxFall), (300 + 400.0 / 60) / 60 * 0.65, 1e-4);
    EXPECT_EQ(value(*npc, kNpcMaxSpeed), 300.0);
}

TEST_F(BiterTest, AChaseGivesUpOnAPlayerOutOfTheWaterOrLostFarAwayAfterItsLeash) {
    struct Case {
        const char* name;
        double w, water, find, player_x;
        bool gives_up;
    };
    // Leaving the water ends the chase at once, even for a player in sight. Otherwise three things
    // must hold together: not seen, more than 256 away, and the timer at 30. Each of the last
    // three rows breaks one of them; 1200 is 500 across from the biter, 800 only 100.
    const Case cases[] = {
        {"out of the water", 1, 0, kFindPlayerSeen, 800, true},
        {"lost beyond 256 after 30", 30, 1, kFindPlayerAsked, 1200, true},
        {"lost but before 30", 20, 1, kFindPlayerAsked, 1200, false},
        {"lost but near", 30, 1, kFindPlayerAsked, 800, false},
        {"far but seen", 30, 1, kFindPlayerSeen, 1200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Biter f;
        f.state(kBiterChase, c.w);
        f.player->set_position(c.player_x, 680);
        set_value(*f.player, kMotherWater, c.water);
        set_value(*f.npc, kNpcFindPlayer, c.find);
        f.tick();
        EXPECT_EQ(value(*f.body, kBiterState), c.gives_up ? kBiterGiveUp : kBiterChase);
    }
}

// Giving up, it first strikes its pose (frame 1 of its first animation),
// and at 20 it shows a mark of frame 26 over itself, once.
TEST_F(BiterTest, GivingUpItShowsItsMarkOnceAt20) {
    const auto marks = [&] { return count(kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect)); };
    // Away from the pose at first, so that the change to "Default" frame 1 shows.
    body->set_animation("Bite");
    body->force_frame(4);
    state(kBiterGiveUp, 0);
    tick();
    EXPECT_TRUE(body->is_animation("Default"));
    EXPECT_EQ(body->get_frame(), 1);
    // The jump from 0 to 5 keeps the pose from being struck again on the next tick.
    EXPECT_EQ(value(*body, kBiterTimer), 5.0) << "moved on to 5";
    // Two ticks short of the mark: the first brings 19 and nothing, the second 20 and the mark.
    state(kBiterGiveUp, 18);
    tick();
    EXPECT_EQ(marks(), 0);
    tick();
    ASSERT_EQ(marks(), 1);
    const Sprite* mark = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect));
    EXPECT_EQ(mark->get_frame(), 26);
    EXPECT_EQ(value(*mark, kEffectsX), npc->exact_x) << "over the biter";
    // The timer skips from 20 to 25, past the moment of the mark, which is why the next tick adds
    // no other.
    EXPECT_EQ(value(*body, kBiterTimer), 25.0);
    tick();
    EXPECT_EQ(marks(), 1);
}

TEST_F(BiterTest, AMoveIntoSceneryIsUndoneOnThatAxisOnly) {
    // 50 is past both the pose and the mark, leaving just the slowing swim.
    state(kBiterGiveUp, 50);
    // A player out of the water is not chased, so the heading set below is not aimed anew.
    set_value(*player, kMotherWater, 0);
    set_value(*npc, kNpcMaxSpeed, 300);
    set_value(*npc, kNpcMaxFall, 45);
    const double x = npc->exact_x;
    const double y = npc->exact_y;
    // A wall one unit beyond the right edge of the box, reaching well above and below it, so that
    // it blocks the move across but not the one down.
    make_solid(npc->get_box_edge(2) + 1, npc->get_box_edge(1) - 200, 50, 600);
    tick();
    // Giving up loses 360 a second: 300 falls to 294, which is 4.9 units in a tick and, at 45
    // degrees, about 3.46 on each axis.
    const double step = (300 - 360.0 / 60) / 60 * std::sqrt(0.5);
    EXPECT_NEAR(npc->exact_x, x, 1e-9) << "the wall stopped it across";
    EXPECT_NEAR(npc->exact_y, y + step, 1e-9) << "it slid down along the wall";
    // The NPC's y field holds the rounded place while exact_y keeps the fraction, so slow movement
    // is not lost to rounding.
    EXPECT_EQ(value(*npc, kNpcY), std::floor(npc->exact_y + 0.5));
    EXPECT_EQ(body->exact_x, std::floor(value(*npc, kNpcX) + 0.5)) << "the body on its NPC's rounded place";
    EXPECT_EQ(body->exact_y, value(*npc, kNpcY));
}

TEST_F(BiterTest, ItNeverRisesNearerThan96ToTheWatersTop) {
    state(kBiterGiveUp, 50);
    set_value(*player, kMotherWater, 0);
    // Heading straight up from 100 below the top, a tick's 4.9 units would bring it to 95.1, so
    // the limit has to hold it at 96.
    npc->set_position(700, water_top + 100);
    set_value(*npc, kNpcMaxSpeed, 300);
    set_value(*npc, kNpcMaxFall, -90);
    tick();
    EXPECT_EQ(npc->exact_y, water_top + 96);
    EXPECT_EQ(value(*npc, kNpcY), water_top + 96);
}

TEST_F(BiterTest, TheWrenchSwingStunsItFromEveryStateButTheStun) {
    for (double s : {kBiterIdle, kBiterWindUp, kBiterChase, kBiterGiveUp, kBiterStunned}) {
        SCOPED_TRACE(s);
        Biter f;
        // A timer of 12 tells the outcomes apart: a new stun restarts it and shows 1, a stun
        // already running goes on to 13.
        f.state(s, 12);
        set_value(*f.npc, kNpcMaxSpeed, 200);
        Sprite* swing = f.add(static_cast<Sprite*>(create_Randoms(0, 0)), 2);
        swing->set_position(f.npc->exact_x, f.npc->exact_y - 30);
        set_value(*swing, kRandomsValue6, kWrenchSwing);
        level_frame::TestSoundBank sounds;
        sounds.hear(f.frames, {25});
        const double body_x = f.body->exact_x;
        f.tick();
        EXPECT_EQ(value(*f.body, kBiterState), kBiterStunned);
        if (s == kBiterStunned) {
            EXPECT_EQ(value(*f.body, kBiterTimer), 13.0) << "its stun ran on";
            EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{});
        } else {
            EXPECT_EQ(value(*f.body, kBiterTimer), 1.0) << "the stun started this tick";
            EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{25, 0.7, 0}}));
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, body_x)}))
                << "from the body, before the stun shakes it";
            EXPECT_TRUE(f.body->is_animation("Hurt"));
            EXPECT_EQ(value(*f.npc, kNpcMaxSpeed), 0.0);
        }
    }
}

// The stunned body shakes by up to 4 round its NPC's rounded place, read at
// the tops of both draws (4 lower, 4 further on).
TEST_F(BiterTest, TheStunnedBodyShakesUpTo4RoundItsNpc) {
    state(kBiterStunned, 12);
    body->set_animation("Hurt");
    // Each draw is one of nine values less 4, so a draw of 8 gives +4.
    random_seed = level_frame::seed_for({{9, 8}, {9, 8}});
    tick();
    EXPECT_EQ(body->exact_x, std::floor(value(*npc, kNpcX) + 0.5) + 4);
    EXPECT_EQ(body->exact_y, std::floor(value(*npc, kNpcY) + 0.5) + 4);
}

// The bite is heard as its "Bite" shows frame 5, once while it stays there.
TEST_F(BiterTest, TheBiteIsHeardOnceOnItsFifthFrame) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {43});
    state(kBiterChase, 0);
    body->set_animation("Bite");
    // Frame 4 is tried first and must be silent, which ties the sound to frame 5 rather than to
    // the chase or the animation.
    body->force_frame(4);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{});
    body->force_frame(5);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{43, 0.7, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body->exact_x)})) << "from the body";
    // Clears the sound already heard, so that the empty list after the next tick means frame 5 did
    // not sound again.
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{});
}

TEST_F(BiterTest, ItsTouchHurtsOnlyASwimmingPlayer) {
    set_value(*player, kMotherWater, 0);
    // The overlap stays the same for both ticks; only the player's water flag differs between no
    // hit and one.
    onto_player(*npc);
    tick();
    EXPECT_EQ(player_hits(), 0);
    set_value(*player, kMotherWater, 1);
    tick();
    ASSERT_EQ(player_hits(), 1);
    const Sprite* box = first_instance_where(frames, kRandomsList, value_equals(kRandomsValue3, kHitPlayer));
    EXPECT_EQ(value(*box, kRandomsValue2), 20.0);
    EXPECT_EQ(box->get_scaled_width(), 32.0f);
}

TEST_F(BiterTest, ItsDeadBodyShakesWhiteInFrontAndGoesAtMinus110) {
    set_value(*npc, kNpcHealth, 0);
    // A dead biter's kNpcVulnerable tells how far its death has come: at -105 the body is still
    // shown, at -110 it is removed.
    set_value(*npc, kNpcVulnerable, -105);
    tick();
    EXPECT_EQ(layer_index_of(*body), kLayerFront);
    EXPECT_TRUE(body->is_animation("Hurt"));
    // The shake's draws are not seeded here, so only its bound round the NPC's x of 700 is
    // checked.
    EXPECT_LE(std::abs(body->exact_x - 700), 8.0);
    set_value(*npc, kNpcVulnerable, -110);
    tick();
    EXPECT_TRUE(is_destroyed(*body));
}

// Three biters at once, each NPC looking up its own body and each body its
// own owners: the touch of one whose body is linked elsewhere hurts no one,
// and of two dead ones, the one at -105 shakes in front while the one at
// -110 goes; the living one's body is left alone.
TEST(BiterCrowdTest, EachTouchFindsItsOwnBodyAndEachDeadBodyItsOwnNpc) {
    Biter f;
    const std::vector<Sprite*> npcs = {f.npc, f.enemy(kIsiBiter, 900, 620), f.enemy(kIsiBiter, 1100, 620)};
    f.tick();
    std::vector<Sprite*> bodies;
    for (Sprite* n : npcs) {
        bodies.push_back(f.body_of(kObject139List, kObject139NpcLink, *n));
        ASSERT_NE(bodies.back(), nullptr);
    }
    // A link of 99 matches none of the three NPCs, so the second finds no body and its touch makes
    // no hit.
    set_value(*bodies[1], kObject139NpcLink, 99);
    for (Sprite* n : npcs) f.onto_player(*n);
    f.tick();
    EXPECT_EQ(f.player_hits(), 2) << "the one without a body does not bite";
    // The link must be restored before the deaths, since a body finds its owner through it.
    set_value(*bodies[1], kObject139NpcLink, value(*npcs[1], kNpcId));
    // The living one stands between the two dead, so a body that read a neighbour's NPC would fail
    // a check below.
    const double vulnerable[] = {-105, 1, -110};
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        if (vulnerable[i] < 0) set_value(*npcs[i], kNpcHealth, 0);
        set_value(*npcs[i], kNpcVulnerable, vulnerable[i]);
    }
    f.tick();
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(is_destroyed(*bodies[i]), vulnerable[i] == -110);
        // The body destroyed in this very tick is also expected in front and in "Hurt": both are
        // set in the tick that removes it, and the sprite can still be read after it.
        EXPECT_EQ(layer_index_of(*bodies[i]) == kLayerFront, vulnerable[i] < 0);
        EXPECT_EQ(bodies[i]->is_animation("Hurt"), vulnerable[i] < 0);
    }
}

}  // namespace
