// The concern's rusher over ticks: its set-up, the watch and the alarm,
// the hop and the rush, the calm after lost sight, its footsteps, its
// touch and its body's death.
#include <limits>
#include <vector>

#include "game/events/stronghold_city/concern_enemies.h"
#include "tests/game/events/stronghold_city/concern_enemies_fixture.h"

namespace rusher_test {

using level_frame::TestSoundBank;
using level_frame::Sounds;

// Runs one rusher, an NPC with a separate body sprite, through real ticks and checks state, clock,
// speed, sounds, hits and drawing after each. The fixture makes the NPC, lets one tick set it up
// and then finds the body that tick made; the body holds the state and clock, the NPC holds sight,
// movement and health. Tests write a situation into those values, tick, and read back what
// changed, so a state can be entered without playing through the earlier ones. The last test
// leaves the rusher's behaviour aside and compares the shared enemy-and-body pass with a plain
// narrowing of both lists.
class Rusher : public concern_enemies_test::ConcernEnemiesFixture {
public:
    // Difficulty must be written before the first tick, since the set-up in that tick picks the
    // top speed from it. The body exists only after that tick, so it is looked up afterwards and
    // may be null; the tests assert it before using it.
    explicit Rusher(double difficulty = 0) {
        set_global(frames, kGlobalDifficulty, difficulty);
        npc = enemy(kConcernRusherNpc, 1000, 600);
        tick();
        body = body_of(kRusherBodyList, kRusherBodyOwner, *npc);
        player_centre_at(1200, 560);
    }
    double state() const { return value(*body, kRusherState); }
    double timer() const { return value(*body, kRusherTimer); }
    // Enters a state directly, skipping what the rusher does on the way in: a hop begun here
    // leaves no alert, for example. State, clock and animation are set together so that the next
    // tick finds them in agreement.
    void in_state(double state, double timer, const char* animation) {
        set_value(*body, kRusherState, state);
        set_value(*body, kRusherTimer, timer);
        body->set_animation(animation);
    }
    // The frame the body shows after its animation ran for that many ticks.
    int frame_after_animating(int ticks) {
        // Advances only the body's animation, without a tick, so a changed frame means the
        // animation is running and an unchanged one that it was stopped.
        for (int i = 0; i < ticks; ++i) body->update_animation();
        return body->get_frame();
    }
    // Marks from earlier ticks still count while they are in the list, so a steady 1 over two
    // ticks means that the second added none.
    int alerts() {
        return count(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsType) == kPlacedMarkEffect && value(e, kEffectsVariable) == 1 && e.get_frame() == 33;
        });
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

// Gives each TEST_F a rusher on difficulty 0. Tests that need another difficulty, or a new rusher
// for each case, build Rusher themselves inside a plain TEST.
class RusherTest : public Rusher, public ::testing::Test {};

TEST(RusherSetUpTest, ItsBodyAndValuesComeOnItsFirstTickAndItRunsFasterOnTheHarderGame) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        Rusher f(difficulty);
        ASSERT_NE(f.body, nullptr);
        EXPECT_EQ(value(*f.npc, kNpcSet), 2);
        EXPECT_EQ(value(*f.npc, kNpcHealth), 70);
        EXPECT_EQ(value(*f.npc, kNpcMaxSpeed), difficulty > 0 ? 400 : 350);
        EXPECT_EQ(value(*f.npc, kNpcDecelerate), 500);
        EXPECT_EQ(f.npc->get_scaled_width(), 66);
        EXPECT_EQ(f.npc->get_scaled_height(), 80);
        EXPECT_EQ(string(*f.npc, kNpcStrWeaknesses), "1,1,1,1,1,1,80,1,1,1,1");
        EXPECT_EQ(layer_index_of(*f.body), kLayerSprites);
        EXPECT_EQ(f.state(), kRusherWatching);
        f.tick();
        EXPECT_EQ(f.count(kRusherBodyList, [](const Sprite&) { return true; }), 1) << "one body only";
    }
}

TEST_F(RusherTest, TheAlarmAndTheHopsFirstTickComeInOneTick) {
    ASSERT_NE(body, nullptr);
    // Sight is written by hand, so the alarm depends here on the rusher's own step alone. The
    // player is at x 1200, to the right of 1000: direction becomes 1 while the speed is negative,
    // which carries it backwards.
    set_value(*npc, kNpcFindPlayer, kFindPlayerSeen);
    tick();
    EXPECT_EQ(state(), kRusherHopping);
    EXPECT_EQ(timer(), 1) << "the hop's clock already ran once";
    EXPECT_TRUE(body->is_animation("Fall"));
    EXPECT_EQ(value(*npc, kNpcDirection), 1);
    EXPECT_EQ(value(*npc, kNpcSpeed), -200) << "a jump away from the player";
    EXPECT_EQ(value(*npc, kNpcSpeed2), -200);
    EXPECT_EQ(alerts(), 1);
    tick();
    EXPECT_EQ(alerts(), 1) << "one alert per hop";
}

// The cases pin the limits from both sides. Sight is asked for at 600 across but dropped at 641. A
// seen player raises no alarm when within 64 across and more than 64 above, so (64, -65) keeps it
// watching, while (65, -65) and (10, -64) each start the hop.
TEST(RusherWatchTest, ItAsksForSightNearTheCentreAndNeverAlarmsWithThePlayerStraightOverIt) {
    struct Case {
        const char* name;
        double player_dx, player_dy, findplayer;
        double asked_after, state_after;
    };
    // The rusher's centre is at (1000, 560).
    const Case cases[] = {
        {"near, not looking", 600, 0, 0, kFindPlayerAsked, kRusherWatching},
        {"too far", 641, 0, 0, 0, kRusherWatching},
        {"a sight lost far off", 641, 0, kFindPlayerAsked, 0, kRusherWatching},
        {"seen beside it", 100, 0, kFindPlayerSeen, kFindPlayerSeen, kRusherHopping},
        {"seen straight above", 64, -65, kFindPlayerSeen, kFindPlayerSeen, kRusherWatching},
        {"seen straight below", -30, 200, kFindPlayerSeen, kFindPlayerSeen, kRusherWatching},
        {"seen high but aside", 65, -65, kFindPlayerSeen, kFindPlayerSeen, kRusherHopping},
        {"seen just over its level", 10, -64, kFindPlayerSeen, kFindPlayerSeen, kRusherHopping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rusher for each case, because a hop started by one case would carry over into the
        // next.
        Rusher f;
        ASSERT_NE(f.body, nullptr);
        f.player_centre_at(1000 + c.player_dx, 560 + c.player_dy);
        set_value(*f.npc, kNpcFindPlayer, c.findplayer);
        f.tick();
        EXPECT_EQ(value(*f.npc, kNpcFindPlayer), c.asked_after);
        EXPECT_EQ(f.state(), c.state_after);
        EXPECT_EQ(value(*f.npc, kNpcMoving), 0);
    }
}

TEST_F(RusherTest, ItRushesOnTheTickItLandsOnceTheHopHasLasted) {
    ASSERT_NE(body, nullptr);
    // The clock starts at 60, long enough for the hop to end, so that being in the air is all that
    // holds it: with air at 2 it only counts on to 61, and with air at 0 the next tick starts the
    // rush.
    in_state(kRusherHopping, 60, "Fall");
    set_value(*npc, kNpcAir, 2);
    tick();
    EXPECT_EQ(state(), kRusherHopping) << "still in the air";
    EXPECT_EQ(timer(), 61);
    set_value(*npc, kNpcAir, 0);
    tick();
    EXPECT_EQ(state(), kRusherRushing);
    EXPECT_EQ(timer(), 1) << "the rush's clock ran once in the tick it began";
    EXPECT_TRUE(body->is_animation("Rush"));
    EXPECT_EQ(value(*npc, kNpcFindPlayer), kFindPlayerAsked);
    EXPECT_EQ(value(*npc, kNpcMoving), 1) << "the rush step ran in the same tick";
    EXPECT_EQ(alerts(), 0) << "no alert on a hop that did not start here";
}

TEST_F(RusherTest, ItCalmsDownAfterLosingSightTheClockHeldWhileItSeesThePlayer) {
    ASSERT_NE(body, nullptr);
    in_state(kRusherRushing, 0, "Rush");
    player_centre_at(900, 560);
    set_value(*npc, kNpcFindPlayer, kFindPlayerAsked);
    // The player is near but unseen, so each tick adds one to the clock: 100 ticks give 100. One
    // seen tick then puts it back to 0, and the full wait starts over.
    for (int i = 0; i < 100; ++i) tick();
    EXPECT_EQ(timer(), 100);
    EXPECT_EQ(value(*npc, kNpcDirection), -1) << "it faces the player";
    set_value(*npc, kNpcFindPlayer, kFindPlayerSeen);
    tick();
    EXPECT_EQ(timer(), 0);
    set_value(*npc, kNpcFindPlayer, kFindPlayerAsked);
    // Pins the wait at 150 unseen ticks: after 149 it still rushes, and the next one calms it. Had
    // the seen tick not cleared the clock, the earlier 100 would have ended the rush far sooner.
    for (int i = 0; i < 149; ++i) tick();
    EXPECT_EQ(state(), kRusherRushing);
    tick();
    EXPECT_EQ(state(), kRusherWatching);
    EXPECT_TRUE(body->is_animation("Default"));
    EXPECT_EQ(value(*npc, kNpcMoving), 0);
}

TEST_F(RusherTest, EachFootstepSoundsOncePerPassThroughItsFrame) {
    ASSERT_NE(body, nullptr);
    in_state(kRusherRushing, 0, "Rush");
    // The frame is forced again before every tick, so the body is on exactly that frame each time
    // the step looks at it.
    auto show = [&](int frame, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            body->force_frame(frame);
            tick();
        }
    };
    quiet();
    // Four ticks on frame 3 give one sound, because the first sets the latch and the latch
    // silences the rest. Frame 5 clears it, which lets frame 7 sound in turn.
    show(3, 4);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{12, 1.65, -2}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body->exact_x)})) << "from the body";
    EXPECT_EQ(value(*body, kRusherStepLatch), 1);
    show(5, 1);
    EXPECT_EQ(value(*body, kRusherStepLatch), 0);
    quiet();
    show(7, 3);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{12, 1.45, -2}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body->exact_x)})) << "from the body";
    quiet();
    show(3, 1);
    EXPECT_TRUE(TestSoundBank::heard().empty()) << "straight from 7 to 3 the latch is still set";
    EXPECT_EQ(body->speed, 18) << "the rush's animation speed";
}

TEST_F(RusherTest, ItsTouchHurtsEveryTickUnlessThePlayerIsInMove22OrItIsStomped) {
    ASSERT_NE(body, nullptr);
    in_state(kRusherRushing, 0, "Rush");
    // The rusher's centre is (1000, 560), so this is 48 across and 32 down, the furthest offset
    // that still hits. The later positions go one pixel past it on each axis: 1049 across, then
    // 593 down.
    player_centre_at(1048, 592);  // at the reach's corner
    set_value(*npc, kNpcFindPlayer, kFindPlayerSeen);
    tick();
    tick();
    EXPECT_EQ(player_hits(), 2);
    EXPECT_EQ(count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 10; }), 2) << "each of 10";
    set_value(*player, kMotherMove1, 22);
    tick();
    EXPECT_EQ(player_hits(), 2);
    // The move is cleared again and the player is still in reach, so only the stomp can be what
    // prevents the next hit.
    set_value(*player, kMotherMove1, 0);
    set_value(*npc, kNpcStompable, kStompedByFall);
    body->force_frame(4);
    // The animation is set running first; otherwise a body already stopped would pass the check
    // for a held frame without the stomp doing anything.
    body->resume_animation();
    tick();
    EXPECT_EQ(player_hits(), 2);
    EXPECT_EQ(value(*npc, kNpcSpeed), 0) << "a stomped rusher stands";
    EXPECT_EQ(frame_after_animating(10), 4) << "its body held on the frame it showed";
    set_value(*npc, kNpcStompable, kStompableYes);
    player_centre_at(1049, 560);
    tick();
    EXPECT_EQ(player_hits(), 2) << "out of reach";
    EXPECT_NE(frame_after_animating(10), 4) << "running again";
    player_centre_at(1048, 593);
    tick();
    EXPECT_EQ(player_hits(), 2) << "a pixel below the reach";
}

TEST_F(RusherTest, ItsBodyShakesRedWhileHurtAndGoesAtMinus110) {
    ASSERT_NE(body, nullptr);
    set_value(*npc, kNpcVulnerable, -15);
    // Fractions on both sides of a half show that the body is placed on rounded pixels: 599.6
    // counts as 600, where cutting it down would leave y at 607 instead of 608.
    set_value(*npc, kNpcX, 1000.4);
    set_value(*npc, kNpcY, 599.6);
    // Drawn 16 of 17 down (its top), then 15 across: 8 down, 7 right.
    random_seed = level_frame::seed_for({{17, 16}, {17, 15}});
    tick();
    EXPECT_EQ(body->blend_color.r, 255);
    EXPECT_EQ(body->blend_color.g, 0);
    EXPECT_EQ(body->exact_x, 1000 + 7);
    EXPECT_EQ(body->exact_y, 600 + 8);
    // A dying body stops on the frame it showed.
    in_state(kRusherRushing, 0, "Rush");
    body->force_frame(4);
    body->resume_animation();
    set_value(*npc, kNpcVulnerable, -105);
    tick();
    EXPECT_EQ(body->blend_color.g, 255);
    EXPECT_EQ(layer_index_of(*body), kLayerFront);
    EXPECT_EQ(frame_after_animating(10), 4);
    // Taken while the body still exists, so that its end can be asked about after the tick without
    // reading the body pointer.
    const level_frame::Followed followed(*body);
    set_value(*npc, kNpcVulnerable, -110);
    tick();
    EXPECT_FALSE(followed.alive(frames));
}

// The pass every concern kind runs its enemies through, with one index of
// each list, against narrowing both whole lists for each enemy: the same
// enemies in the same order, each alone selected, with the same bodies in
// the same order; ids shared, NaN, bodiless or outside the selection; and
// both selections as they were after.
TEST(EachEnemyWithBodiesTest, ItGivesWhatANarrowingOfBothListsForEachEnemyGave) {
    concern_enemies_test::ConcernEnemiesFixture f;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Sprite*> npcs;
    // Two pairs share an id (4 and 2), 7 matches no owner below, and NaN equals nothing, not even
    // the NaN owner.
    for (double id : {4.0, 2.0, 2.0, nan, 7.0, 4.0, 9.0}) {
        npcs.push_back(f.enemy(kConcernRusherNpc, 1000, 600));
        set_value(*npcs.back(), kNpcId, id);
    }
    std::vector<Sprite*> bodies;
    for (double owner : {2.0, 4.0, nan, 9.0, 2.0, 5.0, 4.0}) {
        bodies.push_back(f.add(create_Effects(0, 0), 2));
        set_value(*bodies.back(), kRusherBodyOwner, owner);
    }
    // New instances have to join their lists before the selections below can be built over them.
    f.frames.commit_new_instances();
    ObjectList& npc_list = f.frames.list(kNpcList);
    ObjectList& body_list = f.frames.list(kEffectsList);
    // The NPC of id 9 is outside the selection; the bodies' selection is one
    // body only, which the pass must not narrow from.
    npc_list.select_all();
    keep_if(npc_list, [&](const FrameObject& o) { return &o != npcs[6]; });
    body_list.select_none();
    // Links the selection by hand: entry 0 is both its head and its end, so 0 to 3 and back to 0
    // selects entry 3 alone.
    body_list.entry(0).next = 3;
    body_list.entry(3).next = 0;
    const auto selected = [](ObjectList& list) {
        std::vector<FrameObject*> out;
        for (SelectionIterator it(list); !it.done(); it.advance()) out.push_back(it.current());
        return out;
    };
    const auto npcs_before = selected(npc_list);
    const auto bodies_before = selected(body_list);
    struct Call {
        // Holds copies of both selections as they stood during the call, since they change from
        // one enemy to the next. The vectors compare element by element, so order counts as well
        // as content.
        Sprite* npc;
        std::vector<FrameObject*> npcs, bodies;
        bool operator==(const Call&) const = default;
    };
    const auto record = [&](std::vector<Call>& calls) {
        return [&](Sprite& npc) { calls.push_back({&npc, selected(npc_list), selected(body_list)}); };
    };
    std::vector<Call> by_index;
    concern_enemies::each_enemy_with_bodies(f.frames, kEffectsList, kRusherBodyOwner, record(by_index));
    EXPECT_EQ(selected(npc_list), npcs_before);
    EXPECT_EQ(selected(body_list), bodies_before);
    std::vector<Call> narrowed;
    std::vector<Sprite*> enemies;
    // The enemies are gathered before the loop because narrowing changes the very selection being
    // walked.
    each_selected(npc_list, [&](Sprite& npc) { enemies.push_back(&npc); });
    const auto step = record(narrowed);
    for (Sprite* npc : enemies) {
        const double id = value(*npc, kNpcId);
        // Narrows by address, not by id: the two enemies of id 2 must each be selected alone,
        // though both get the same bodies.
        narrow(f.frames, kNpcList, [&](const Sprite& o) { return &o == npc; }, [&] {
            select_where(f.frames, kEffectsList, value_equals(kRusherBodyOwner, id), [&] { step(*npc); });
        });
    }
    EXPECT_EQ(by_index, narrowed);
    ASSERT_EQ(by_index.size(), 4u) << "ids 4, 2, 2, 4; 7 has no body, NaN owns none, 9 is not selected";
    // The second call is for the first enemy of id 2, whose owner value stands at places 0 and 4
    // of the bodies.
    EXPECT_EQ(by_index[1].bodies, (std::vector<FrameObject*>{bodies[0], bodies[4]}));
    EXPECT_EQ(by_index[1].npcs, (std::vector<FrameObject*>{npcs[1]}));
}

}  // namespace rusher_test
