// The concern's egg thrower: its block, the throw cycle on and off screen,
// the egg, its facing and weak angles, and the final jump, thump and
// countdown.
#include <vector>

#include "tests/game/events/stronghold_city/concern_enemies_fixture.h"

namespace egg_thrower_test {

using level_frame::TestSoundBank;
using level_frame::Sounds;

// Sets up a level with one egg thrower and drives it tick by tick, checking what its block, body,
// egg and NPC values become. The constructor spawns the NPC, ticks once so that the body and block
// exist, looks both up and then places the player. Tests write a value such as the clock or the
// on-screen mark and then tick, because the write takes effect in the next tick. The fixture is a
// plain class, so a loop can build a new one for each case.
class Thrower : public concern_enemies_test::ConcernEnemiesFixture {
public:
    explicit Thrower(const std::string& data = "", double x = 1000) {
        npc = enemy(kConcernThrowerNpc, x, 600, data);
        tick();
        body = body_of(kThrowerBodyList, kThrowerBodyOwner, *npc);
        // Matched by the NPC's id, so that another thrower's block cannot be taken for this one.
        block = first_instance_where(frames, kSolidBlockList,
                                     [&](const Sprite& b) { return value(b, kSolidBlockOwner) == value(*npc, kNpcId); });
        // Placed after the first tick, so the position counts from the test's own first tick: 300
        // to the right, where the thrower faces with direction 1.
        player_centre_at(1300, 560);
    }
    double clock() const { return value(*body, kThrowerClock); }
    std::vector<Sprite*> eggs() {
        std::vector<Sprite*> out;
        each_instance(frames, kNpcList, [&](Sprite& n) {
            if (value(n, kNpcType) == kThrownExplosive) out.push_back(&n);
        });
        return out;
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
    Sprite* block = nullptr;
};

class ThrowerTest : public Thrower, public ::testing::Test {};

TEST_F(ThrowerTest, ItsBlockStandsOnItForThePlayerAloneAndGoesWhenItStartsDying) {
    ASSERT_NE(body, nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(value(*block, kSolidBlockTag), kSolidBlockPoundFloor);
    EXPECT_EQ(layer_index_of(*block), kLayerCollisions);
    EXPECT_EQ(block->get_x(), 968);
    EXPECT_EQ(block->get_y(), 528);
    EXPECT_EQ(block->get_scaled_width(), 64);
    EXPECT_EQ(value(*npc, kNpcHealth), 200);
    // 1100.4 less half the width of 64 is 1068.4, so the 1068 below also checks that the fraction
    // is dropped.
    set_value(*npc, kNpcX, 1100.4);
    tick();
    EXPECT_EQ(value(*block, kSolidBlockWorkX), 1068) << "it follows the body";
    EXPECT_EQ(value(*block, kSolidBlockWorkY), 528);
    // Taken before the tick that removes the block, as the raw pointer must not be read after it.
    const level_frame::Followed followed(*block);
    set_value(*npc, kNpcVulnerable, -100);
    tick();
    EXPECT_FALSE(followed.alive(frames));
    EXPECT_TRUE(body->is_animation("Fall"));
    EXPECT_EQ(body->get_frame(), 1);
}

TEST_F(ThrowerTest, OnScreenItWindsUpBlastsAndThrowsTheEggFromItsFacingSide) {
    ASSERT_NE(body, nullptr);
    set_value(*npc, kNpcOnScreen, 1);
    int ticks = 0;
    // The cap of 100 ends the loop if no throw starts. The clock reaches 49 in 49 ticks; the 50th
    // takes it to 50 and, with the second step that applies from there, to 51.
    while (!body->is_animation("Throw") && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 50) << "one step a tick below 50";
    EXPECT_EQ(clock(), 51) << "two steps a tick from 50 on";
    quiet();
    // Seven ticks of two steps would take 51 only to 65, so the 75 is not reached by plain
    // counting.
    for (int i = 0; i < 7; ++i) tick();
    EXPECT_EQ(clock(), 75) << "held at the blast's end";
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{98, 1, 0}})) << "the blast's explosion";
    EXPECT_EQ(count(kEffectsList, [](const Sprite& e) { return e.get_x() == 1000 && e.get_y() == 600 - 48; }), 1)
        << "the blast, 48 over the body";
    body->force_frame(5);
    tick();
    EXPECT_EQ(body->get_frame(), 2) << "the wind-up holds its pose at frame 2";
    quiet();
    while (eggs().empty() && ticks < 400) {
        tick();
        ++ticks;
    }
    ASSERT_EQ(eggs().size(), 1u);
    // The temporary vector dies with this statement, but the reference is to the sprite itself,
    // which stays in the frame.
    const Sprite& egg = *eggs()[0];
    EXPECT_EQ(clock(), 160);
    EXPECT_EQ(value(egg, kNpcVariable), kExplosiveEgg);
    EXPECT_EQ(value(egg, kNpcMaxSpeed), 400);
    EXPECT_EQ(string(egg, kNpcStrData), "10,0,0");
    EXPECT_EQ(value(egg, kNpcDirection), 1);
    EXPECT_EQ(egg.get_x(), 1048) << "48 in front of the body";
    EXPECT_EQ(egg.get_y(), 584) << "at half the body's height";
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{80, 1.25, 0}})) << "the throw";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body->exact_x)})) << "from the body";
    // Frame 8 ends the throw and the clock drops from 160 to -160. At one step a tick it then
    // needs 210 ticks to reach 50 again.
    body->force_frame(8);
    tick();
    EXPECT_EQ(clock(), -160);
    EXPECT_TRUE(body->is_animation("Default"));
    EXPECT_EQ(eggs().size(), 1u) << "one egg per throw";
}

// A clock of 40 is below 50 and stands; one of 80 runs on to 85 in five ticks, at half the
// on-screen pace.
TEST(ThrowerOffScreenTest, OffScreenItNeverStartsAThrowButFinishesOneBegun) {
    for (double start : {40.0, 80.0}) {
        SCOPED_TRACE(start);
        Thrower f;
        ASSERT_NE(f.body, nullptr);
        set_value(*f.body, kThrowerClock, start);
        for (int i = 0; i < 5; ++i) f.tick();
        EXPECT_EQ(f.clock(), start == 40 ? 40 : 85) << "one step a tick from 50 on";
    }
}

// A player at the thrower's own x counts as on its right. With the data "0,1" it keeps facing
// right although the player is at 700, on its left.
TEST(ThrowerFacingTest, ItFacesThePlayerUnlessItsDataFixesItAndItsWeakAngleFollows) {
    struct Case {
        const char* data;
        double player_x, direction, weak_angle;
    };
    for (const Case& c : {Case{"", 1300, 1, 6}, Case{"", 700, -1, 5}, Case{"", 1000, 1, 6}, Case{"0,1", 700, 1, 6}}) {
        SCOPED_TRACE(std::string(c.data) + " " + std::to_string(c.player_x));
        Thrower f(c.data);
        ASSERT_NE(f.body, nullptr);
        f.player_centre_at(c.player_x, 560);
        f.tick();
        EXPECT_EQ(value(*f.npc, kNpcDirection), c.direction);
        EXPECT_EQ(value(*f.npc, kNpcWeakAngle), c.weak_angle);
        EXPECT_EQ(f.body->get_scaled_width(), 64 * c.direction) << "mirrored by its facing";
    }
}

TEST_F(ThrowerTest, WhileAnyThrowerThrowsEveryThrowerHasWeakAngleZero) {
    ASSERT_NE(body, nullptr);
    Sprite* other = enemy(kConcernThrowerNpc, 400, 600);
    tick();
    EXPECT_EQ(value(*other, kNpcWeakAngle), 6) << "facing right, the player on its right";
    // A nonzero angle, so that the reset to 0 can be seen.
    set_value(*other, kNpcAngle, 30);
    body->set_animation("Throw");
    set_value(*body, kThrowerClock, 100);
    tick();
    EXPECT_EQ(value(*npc, kNpcWeakAngle), 0);
    EXPECT_EQ(value(*other, kNpcWeakAngle), 0);
    EXPECT_EQ(value(*other, kNpcAngle), 0);
}

TEST_F(ThrowerTest, MarkedForItsFallItJumpsThumpsDownAndLosesItsWholeHealth) {
    ASSERT_NE(body, nullptr);
    set_value(*npc, kNpcUsurper, 1);
    tick();
    EXPECT_EQ(value(*body, kThrowerFall), kThrowerNotFalling) << "1 is its living mark";
    set_value(*npc, kNpcUsurper, 3);
    tick();
    EXPECT_EQ(value(*npc, kNpcSpeed2), -600);
    EXPECT_EQ(value(*npc, kNpcAir), 1);
    EXPECT_EQ(value(*body, kThrowerFall), kThrowerJumping);
    EXPECT_TRUE(body->is_animation("Fall"));
    tick();
    EXPECT_EQ(value(*npc, kNpcEnabled), 1);
    EXPECT_EQ(value(*body, kThrowerFall), kThrowerJumping) << "still in the air";
    quiet();
    // Clearing the air mark by hand stands for the landing.
    set_value(*npc, kNpcAir, 0);
    body->force_frame(6);
    tick();
    EXPECT_EQ(value(*body, kThrowerFall), 3) << "landed, and its countdown ran once";
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{13, 0.7, 1}, {63, 0.8, -2}}));
    EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, body->exact_x))) << "from the body";
    EXPECT_EQ(value(*view_camera, kScrollShake), 5);
    EXPECT_EQ(body->get_frame(), 1);
    EXPECT_EQ(count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 3; }), 1);
    EXPECT_EQ(count(kRandomsList, [&](const Sprite& r) {
                  return value(r, kRandomsValue2) == 3 && r.get_x() == npc->get_x() && r.get_y() == npc->get_y();
              }),
              1)
        << "the dust where it landed";
    // The countdown stands at 3 after the landing tick: 13 ticks bring it to 16 with the health
    // untouched, and the next one to 17.
    for (int i = 0; i < 13; ++i) tick();
    EXPECT_EQ(value(*npc, kNpcHealth), 200);
    tick();
    EXPECT_EQ(value(*npc, kNpcHealth), 0) << "at 17 it loses its whole health";
}

}  // namespace egg_thrower_test
