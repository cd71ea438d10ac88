#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/player_tools/characters.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace wood_ambush_test {

using story_middle_fixture::animation;

// Room "23+"'s group, which runs the ambush while "fightor" exists.
class AmbushTest : public story_middle_fixture::StoryFixture {
protected:
    AmbushTest()
        : StoryFixture("wood", run_wood_cave_room23,
                       {{kMinaList, {animation("Default", 1), animation("Aim", 2)}},
                        {kSoldierList, {animation("Default", 1), animation("Flip", 3)}}}) {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        in_room("23+");
    }
    Sprite& player() { return player_controller(frames); }
    Sprite& actor(int x, int y) { return place(kDemoList, x, y); }
    Sprite& shot(int x, int y, double speed) {
        Sprite& s = place(kEffectsList, x, y);
        set_value(s, kEffectsType, kShotgunShotEffect);
        set_value(s, kEffectsMoveSpeed, speed);
        return s;
    }
    // The enemies a tick made.
    std::vector<Sprite*> tick_woken() { return step_made(kNpcList); }
    const std::string& request() { return string(player_sprite(frames), kRobinStrInteract); }
};

// The first tick holds the player, faces it left and has Mina aim; the
// clock starts at 10 and runs from that tick on.
TEST_F(AmbushTest, TheStartHoldsThePlayerAndMinaAims) {
    Sprite& mina = place(kMinaList, 200, 500);
    actor(800, 500);
    w.insert(kFightor, 0);
    step();
    EXPECT_EQ(value(player(), kMotherStop), 1);
    EXPECT_EQ(value(player(), kMotherMove1), kStateShotgunAim);
    EXPECT_EQ(value(player(), kMotherDirection), -1);
    EXPECT_TRUE(mina.is_animation("Aim"));
    EXPECT_EQ(value(mina, kMinaAimAngle), 180);
    EXPECT_EQ(value(mina, kMinaAimKept), 180);
    EXPECT_EQ(w.number(kFightor), 11);
    set_value(mina, kMinaAimAngle, 90);
    step();
    EXPECT_EQ(value(mina, kMinaAimAngle), 90) << "aimed once";
    EXPECT_FLOAT_EQ(mina.speed, 8) << "the aim's animation took its own speed on the first tick";
    set_global(frames, kGlobalPause, 1);
    step();
    EXPECT_EQ(w.number(kFightor), 12) << "the clock stands while paused";
}

// A shot wakes the actors it touches into one enemy at the first of them,
// and flags them all; its speed is halved once and it wakes no one again.
TEST_F(AmbushTest, OneEnemyPerShotAtTheFirstTouchedActor) {
    w.insert(kFightor, 10);
    set_value(player(), kMotherMove1, kStateShotgunAim);
    Sprite& first = actor(500, 500);
    Sprite& second = actor(510, 505);
    Sprite& far = actor(900, 500);
    Sprite& blast = shot(505, 500, 100);
    std::vector<Sprite*> woken = tick_woken();
    ASSERT_EQ(woken.size(), 1u);
    EXPECT_EQ(woken[0]->get_x(), 500);
    EXPECT_EQ(woken[0]->get_y(), 500);
    EXPECT_EQ(layer_index_of(*woken[0]), kLayerCollisions);
    EXPECT_EQ(value(*woken[0], kNpcType), kCaveSoldierNpc);
    EXPECT_EQ(value(*woken[0], kNpcRoller), kRollerWokenByShot);
    EXPECT_EQ(value(first, kDemoDestroy), 1);
    EXPECT_EQ(value(second, kDemoDestroy), 1);
    EXPECT_EQ(value(far, kDemoDestroy), 0);
    EXPECT_EQ(value(blast, kEffectsMoveSpeed), 50);

    blast.set_position(900, 500);
    EXPECT_TRUE(tick_woken().empty()) << "a spent shot";
    EXPECT_EQ(value(far, kDemoDestroy), 0);
    EXPECT_EQ(value(blast, kEffectsMoveSpeed), 50);
    EXPECT_TRUE(w.has(kFightor));
}

// At 600 every actor left wakes; the end releases the player and posts the
// room's roadblock request.
TEST_F(AmbushTest, TheTimeOutWakesEveryActor) {
    w.insert(kFightor, 599.5);
    set_value(player(), kMotherMove1, kStateShotgunAim);
    set_value(player(), kMotherStop, 1);
    Sprite& a = actor(300, 400);
    Sprite& b = actor(700, 450);
    std::vector<Sprite*> woken = tick_woken();
    ASSERT_EQ(woken.size(), 2u);
    EXPECT_EQ(woken[0]->get_x(), 300);
    EXPECT_EQ(woken[1]->get_y(), 450);
    for (Sprite* enemy : woken) EXPECT_EQ(value(*enemy, kNpcRoller), kRollerTimedOut);
    EXPECT_EQ(value(a, kDemoDestroy), 1);
    EXPECT_EQ(value(b, kDemoDestroy), 1);
    EXPECT_FALSE(w.has(kFightor));
    EXPECT_EQ(value(player(), kMotherStop), 0);
    EXPECT_EQ(request(), "9999,roadblock");
}

// With no actor left the ambush ends, also on its very first tick.
TEST_F(AmbushTest, NoActorLeftEndsTheAmbush) {
    for (bool at_start : {true, false}) {
        SCOPED_TRACE(at_start);
        set_string(player_sprite(frames), kRobinStrInteract, "");
        w.insert(kFightor, at_start ? 0 : 200);
        step();
        EXPECT_FALSE(w.has(kFightor));
        EXPECT_EQ(value(player(), kMotherStop), 0);
        EXPECT_EQ(request(), "9999,roadblock");
    }
    set_string(player_sprite(frames), kRobinStrInteract, "");
    step();
    EXPECT_EQ(request(), "") << "the group rests without \"fightor\"";
}

// The k-th soldier in its flip pairs with the k-th actor: it turns when it
// is the one the actor stands for.
TEST_F(AmbushTest, FlippingSoldiersTurnWhenTheirActorStandsForThem) {
    w.insert(kFightor, 10);
    set_value(player(), kMotherMove1, kStateShotgunAim);
    Sprite& paired = place(kSoldierList, 100, 100);
    Sprite& unpaired = place(kSoldierList, 200, 100);
    Sprite& resting = place(kSoldierList, 300, 100);
    for (Sprite* s : {&paired, &unpaired}) {
        s->set_animation("Flip");
        s->force_frame(3);
    }
    Sprite& actor1 = actor(1000, 100);
    Sprite& actor2 = actor(1100, 100);
    set_value(actor1, kDemoUid, paired.get_fixed_value());
    set_value(actor2, kDemoUid, resting.get_fixed_value());
    step();
    EXPECT_FLOAT_EQ(paired.get_angle(), 360.0f - 3.0f / 60.0f);
    EXPECT_EQ(paired.get_frame(), 1);
    EXPECT_EQ(unpaired.get_angle(), 0);
    EXPECT_EQ(unpaired.get_frame(), 3);
    EXPECT_EQ(resting.get_angle(), 0);
}

TEST_F(AmbushTest, TheCameraShakesEveryThreeTenthsOfASecond) {
    w.insert(kFightor, 10);
    set_value(player(), kMotherMove1, kStateShotgunAim);
    actor(900, 900);
    std::vector<int> shakes;
    for (int t = 1; t <= 40; ++t) {
        set_value(camera(frames), kScrollShake, 0);
        step();
        if (value(camera(frames), kScrollShake) == 4) shakes.push_back(t);
    }
    EXPECT_EQ(shakes, (std::vector<int>{1, 19, 37}));
}

}  // namespace wood_ambush_test
