// The concern's rusher over ticks: its set-up, the watch and the alarm,
// the hop and the rush, the calm after lost sight, its footsteps, its
// touch and its body's death.
#include <vector>

#include "tests/game/events/stronghold_city/concern_enemies_fixture.h"

namespace rusher_test {

using level_frame::TestSoundBank;
using level_frame::Sounds;

class Rusher : public concern_enemies_test::ConcernEnemiesFixture {
public:
    explicit Rusher(double difficulty = 0) {
        set_global(frames, kGlobalDifficulty, difficulty);
        npc = enemy(kConcernRusherNpc, 1000, 600);
        tick();
        body = body_of(kRusherBodyList, kRusherBodyOwner, *npc);
        player_centre_at(1200, 560);
    }
    double state() const { return value(*body, kRusherState); }
    double timer() const { return value(*body, kRusherTimer); }
    void in_state(double state, double timer, const char* animation) {
        set_value(*body, kRusherState, state);
        set_value(*body, kRusherTimer, timer);
        body->set_animation(animation);
    }
    int alerts() {
        return count(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsType) == kPlacedMarkEffect && value(e, kEffectsVariable) == 1 && e.get_frame() == 33;
        });
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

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
    for (int i = 0; i < 100; ++i) tick();
    EXPECT_EQ(timer(), 100);
    EXPECT_EQ(value(*npc, kNpcDirection), -1) << "it faces the player";
    set_value(*npc, kNpcFindPlayer, kFindPlayerSeen);
    tick();
    EXPECT_EQ(timer(), 0);
    set_value(*npc, kNpcFindPlayer, kFindPlayerAsked);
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
    auto show = [&](int frame, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            body->force_frame(frame);
            tick();
        }
    };
    quiet();
    show(3, 4);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{12, 1.65, -2}}));
    EXPECT_EQ(value(*body, kRusherStepLatch), 1);
    show(5, 1);
    EXPECT_EQ(value(*body, kRusherStepLatch), 0);
    quiet();
    show(7, 3);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{12, 1.45, -2}}));
    quiet();
    show(3, 1);
    EXPECT_TRUE(TestSoundBank::heard().empty()) << "straight from 7 to 3 the latch is still set";
    EXPECT_EQ(body->speed, 18) << "the rush's animation speed";
}

TEST_F(RusherTest, ItsTouchHurtsEveryTickUnlessThePlayerIsInMove22OrItIsStomped) {
    ASSERT_NE(body, nullptr);
    in_state(kRusherRushing, 0, "Rush");
    player_centre_at(1048, 592);  // at the reach's corner
    set_value(*npc, kNpcFindPlayer, kFindPlayerSeen);
    tick();
    tick();
    EXPECT_EQ(player_hits(), 2);
    set_value(*player, kMotherMove1, 22);
    tick();
    EXPECT_EQ(player_hits(), 2);
    set_value(*player, kMotherMove1, 0);
    set_value(*npc, kNpcStompable, kStompedByFall);
    tick();
    EXPECT_EQ(player_hits(), 2);
    EXPECT_EQ(value(*npc, kNpcSpeed), 0) << "a stomped rusher stands";
    set_value(*npc, kNpcStompable, kStompableYes);
    player_centre_at(1049, 560);
    tick();
    EXPECT_EQ(player_hits(), 2) << "out of reach";
}

TEST_F(RusherTest, ItsBodyShakesRedWhileHurtAndGoesAtMinus110) {
    ASSERT_NE(body, nullptr);
    set_value(*npc, kNpcVulnerable, -15);
    set_value(*npc, kNpcX, 1000.4);
    set_value(*npc, kNpcY, 599.6);
    // Drawn 3 of 17 down, then 12 across: 5 up, 4 right.
    random_seed = level_frame::seed_for({{17, 3}, {17, 12}});
    tick();
    EXPECT_EQ(body->blend_color.r, 255);
    EXPECT_EQ(body->blend_color.g, 0);
    EXPECT_EQ(body->exact_x, 1000 + 4);
    EXPECT_EQ(body->exact_y, 600 - 5);
    set_value(*npc, kNpcVulnerable, -105);
    tick();
    EXPECT_EQ(body->blend_color.g, 255);
    EXPECT_EQ(layer_index_of(*body), kLayerFront);
    const level_frame::Followed followed(*body);
    set_value(*npc, kNpcVulnerable, -110);
    tick();
    EXPECT_FALSE(followed.alive(frames));
}

}  // namespace rusher_test
