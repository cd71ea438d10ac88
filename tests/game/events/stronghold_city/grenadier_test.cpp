// The concern's armoured grenadier: the guard's turns, sighting, the reach,
// walk and turn of the advance, the shot, the lost sight, its touch, its
// footsteps and its sparks.
#include <vector>

#include "tests/game/events/stronghold_city/concern_enemies_fixture.h"

namespace grenadier_test {

using level_frame::TestSoundBank;
using level_frame::Sounds;

// Puts one armoured grenadier in a level and checks how it guards, spots the player, advances,
// shoots and gives up. The constructor spawns the NPC, ticks once so that its body exists, and
// then places the player. The behaviour is read from the body's state, step and shot values, while
// facing, moving and sight are values of the NPC. Tests either let these run or use advancing() to
// jump into the middle of the advance, then tick and compare values, sounds and effects.
class Grenadier : public concern_enemies_test::ConcernEnemiesFixture {
public:
    Grenadier() {
        npc = enemy(kConcernGrenadierNpc, 1000, 600);
        tick();
        body = body_of(kHazardArmorList, kGrenadierBodyOwner, *npc);
        // 544 is the middle of the grenadier's height: its feet are at 600 and it is 112 tall, so
        // 600 - 56.
        player_centre_at(1300, 544);
    }
    double state() const { return value(*body, kGrenadierState); }
    double step() const { return value(*body, kGrenadierStep); }
    double shot() const { return value(*body, kGrenadierShot); }
    // Jumps straight into the advance, skipping the sighting. The default shot timer of -1000 lies
    // far below the 89 from which the shot test starts, so no shot comes into the tests of the
    // walk. The player is marked as seen, as otherwise the lost-sight count would run; a test that
    // wants that count must change the mark after this call.
    void advancing(double step_timer, const char* animation, double shot_timer = -1000) {
        set_value(*body, kGrenadierState, kGrenadierAdvancing);
        set_value(*body, kGrenadierStep, step_timer);
        set_value(*body, kGrenadierShot, shot_timer);
        body->set_animation(animation);
        body->force_frame(1);
        set_value(*npc, kNpcFindPlayer, kFindPlayerSeen);
    }
    // Counts the placed marks by their image frame: 33 is the alert on spotting the player, 26 the
    // mark on giving up.
    int marks(int frame) {
        return count(kEffectsList, [&](const Sprite& e) {
            return value(e, kEffectsType) == kPlacedMarkEffect && e.get_frame() == frame;
        });
    }
    // Marks on that frame placed over the grenadier's head: its x, and its
    // height and a half over its feet.
    int marks_over_head(int frame) {
        // With the feet at 600 the mark belongs at 600 - 168 = 432.
        return count(kEffectsList, [&](const Sprite& e) {
            return value(e, kEffectsType) == kPlacedMarkEffect && e.get_frame() == frame &&
                   value(e, kEffectsX) == npc->exact_x && value(e, kEffectsY) == npc->exact_y - 1.5 * 112;
        });
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

class GrenadierTest : public Grenadier, public ::testing::Test {};

TEST_F(GrenadierTest, ItsBodyStandsBehindThePlayerAndItsFirstShotWaitsAWhile) {
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->layer, player_sprite->layer);
    EXPECT_LE(shot(), 0);
    // The wait is a draw of 0 to 39, negated, so it lies between -39 and 0.
    EXPECT_GT(shot(), -40);
    EXPECT_EQ(value(*npc, kNpcHealth), 80);
    EXPECT_EQ(value(*npc, kNpcFindPlayer), kFindPlayerAsked);
    EXPECT_EQ(npc->get_scaled_height(), 112);
    EXPECT_EQ(value(*npc, kNpcWeakAngle), 0) << "its weak angle comes with its body";
    tick();
    EXPECT_EQ(value(*npc, kNpcWeakAngle), 3);
    // The first shot waits r(40): a grenadier set up from a seed at its top.
    Sprite* other = enemy(kConcernGrenadierNpc, 1400, 600);
    // Seeded after the spawn and right before the tick, because the draw is made when the tick
    // sets the new grenadier up. The seed makes a draw from 40 give 39.
    random_seed = level_frame::seed_for({{40, 39}});
    tick();
    EXPECT_EQ(value(*body_of(kHazardArmorList, kGrenadierBodyOwner, *other), kGrenadierShot), -39);
}

TEST_F(GrenadierTest, AGuardTurnsOnlyNearTheScreenAfter40TicksThenEvery120) {
    ASSERT_NE(body, nullptr);
    // 60 ticks are more than the 40 a turn needs, so a clock that ran off screen would show here
    // as a turn.
    for (int i = 0; i < 60; ++i) tick();
    EXPECT_EQ(value(*npc, kNpcDirection), 1) << "off screen its turn clock stands";
    set_value(*npc, kNpcOnScreen, 1);
    quiet();
    for (int i = 0; i < 39; ++i) tick();
    EXPECT_EQ(value(*npc, kNpcDirection), 1);
    tick();
    EXPECT_EQ(value(*npc, kNpcDirection), -1);
    // The turn sets the step back to -80, and from there to 40 it is 120 ticks, which gives the
    // longer wait before the second turn.
    EXPECT_EQ(step(), -80);
    EXPECT_TRUE(body->is_animation("Turn"));
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{82, 1.4, -12}}));
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, npc->exact_x)})) << "from the NPC";
    body->force_frame(4);
    tick();
    EXPECT_TRUE(body->is_animation("Default")) << "the turn ends on its frame 4";
    // With the tick that ended the turn animation this makes 119, so the next one is the 120th.
    for (int i = 0; i < 118; ++i) tick();
    EXPECT_EQ(value(*npc, kNpcDirection), -1);
    tick();
    EXPECT_EQ(value(*npc, kNpcDirection), 1);
}

TEST(GrenadierSightTest, ItSpotsOnlyAPlayerSeenInFrontOnTheGroundAndWithinRange) {
    struct Case {
        const char* name;
        double dx, dy, findplayer, air;
        bool spots;
    };
    // The grenadier stands at x 1000 facing right. The range includes its edges: 960 across and
    // 128 down still spot the player, while 961 across or 129 up do not. A player at its own x is
    // not in front of it.
    const Case cases[] = {
        {"in front", 300, 0, kFindPlayerSeen, 0, true},
        {"at the range's edges", 960, 128, kFindPlayerSeen, 0, true},
        {"behind", -300, 0, kFindPlayerSeen, 0, false},
        {"level with it", 0, 0, kFindPlayerSeen, 0, false},
        {"too high", 300, -129, kFindPlayerSeen, 0, false},
        {"too far", 961, 0, kFindPlayerSeen, 0, false},
        {"not seen", 300, 0, kFindPlayerAsked, 0, false},
        {"in the air", 300, 0, kFindPlayerSeen, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new grenadier for each case, as one that has spotted the player no longer guards.
        Grenadier f;
        ASSERT_NE(f.body, nullptr);
        f.player_centre_at(1000 + c.dx, 544 + c.dy);
        set_value(*f.npc, kNpcFindPlayer, c.findplayer);
        // This is the grenadier's own air mark, not the player's: it spots nobody while it is off
        // the ground itself.
        set_value(*f.npc, kNpcAir, c.air);
        f.quiet();
        f.tick();
        EXPECT_EQ(f.state(), c.spots ? kGrenadierAdvancing : kGrenadierGuarding);
        EXPECT_EQ(f.marks(33), c.spots ? 1 : 0) << "the alert";
        // Compared with the count of all alerts, so it holds in both outcomes: a single mark over
        // the head, or none at all.
        EXPECT_EQ(f.marks_over_head(33), f.marks(33));
        EXPECT_EQ(TestSoundBank::heard(), (c.spots ? Sounds{{82, 1.4, -12}} : Sounds{}));
        EXPECT_EQ(TestSoundBank::pans(), (c.spots ? std::vector<double>{sound_pan(f.frames, f.npc->exact_x)}
                                              : std::vector<double>{}));
    }
}

TEST_F(GrenadierTest, ItReachesWalksAndTurnsTowardAPlayerSeenBehind) {
    ASSERT_NE(body, nullptr);
    // One tick short of the reach: the step does not go on to 30 but is set to 60.
    advancing(29, "Default");
    quiet();
    tick();
    EXPECT_EQ(step(), 60);
    EXPECT_TRUE(body->is_animation("Outreach"));
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{82, 1.8, -12}})) << "the reach";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, npc->exact_x)})) << "from the NPC";
    body->force_frame(6);
    tick();
    EXPECT_EQ(body->get_frame(), 4) << "the reach holds at frame 4";
    // The tick above made it 61, so these eight bring it to 69; at 70 the reach is over and the
    // walk begins.
    for (int i = 0; i < 8; ++i) tick();
    EXPECT_EQ(step(), 69);
    EXPECT_EQ(value(*npc, kNpcMoving), 0);
    tick();
    EXPECT_EQ(step(), kGrenadierWalking);
    EXPECT_TRUE(body->is_animation("Walk"));
    EXPECT_EQ(value(*npc, kNpcMoving), 1);
    tick();
    EXPECT_EQ(step(), kGrenadierWalking) << "walking, its step timer stands";
    // Moves the player behind it while the seen mark from advancing() still stands, so this is a
    // turn toward a seen player and not a loss of sight.
    player_centre_at(700, 544);
    quiet();
    tick();
    EXPECT_EQ(step(), kGrenadierTurning);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{82, 1.4, -12}})) << "seen behind";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, npc->exact_x)})) << "from the NPC";
    EXPECT_TRUE(body->is_animation("Outreach"));
    EXPECT_EQ(body->get_frame(), 4);
    EXPECT_EQ(value(*npc, kNpcMoving), 0);
    // Frame 5 is one short of the end of the movement, so the turn must still be pending; with
    // frame 6 the facing changes.
    body->force_frame(5);
    const double shot_before = shot();
    tick();
    EXPECT_EQ(step(), kGrenadierTurning);
    EXPECT_EQ(shot(), shot_before) << "the shot clock stands while it turns";
    body->force_frame(6);
    tick();
    EXPECT_EQ(step(), 30);
    EXPECT_TRUE(body->is_animation("Turn"));
    EXPECT_EQ(value(*npc, kNpcDirection), -1);
}

TEST(GrenadierShotTest, ItShootsWithTheGrenadeFlashAndSmokeOnItsFacingSide) {
    for (double direction : {1.0, -1.0}) {
        SCOPED_TRACE(direction);
        Grenadier f;
        ASSERT_NE(f.body, nullptr);
        // One tick before the shot: the clock goes from 89 to the shooting stretch, which starts
        // at 100.
        f.advancing(kGrenadierWalking, "Walk", 89);
        set_value(*f.npc, kNpcDirection, direction);
        // The player goes on the side it faces, since one seen behind would make it turn instead
        // of shoot.
        f.player_centre_at(1000 + direction * 300, 544);
        set_value(*f.npc, kNpcMoving, 1);
        f.quiet();
        f.tick();
        EXPECT_EQ(f.state(), kGrenadierShooting);
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{82, 1, -10}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.npc->exact_x)})) << "from the NPC";
        EXPECT_EQ(f.shot(), 100);
        EXPECT_EQ(f.step(), 70);
        EXPECT_TRUE(f.body->is_animation("Shoot"));
        EXPECT_EQ(value(*f.npc, kNpcMoving), 0);
        f.body->force_frame(7);
        // From 100 these 59 ticks lead to 159, with no grenade yet. The 60th fires it and sets the
        // clock to 200. Frame 7, forced above, is brought back to the held frame 4.
        for (int i = 0; i < 59; ++i) f.tick();
        EXPECT_EQ(f.body->get_frame(), 4);
        EXPECT_EQ(f.effects_showing("Grenade"), 0);
        f.quiet();
        f.tick();
        EXPECT_EQ(f.shot(), 200);
        EXPECT_EQ(value(*f.view_camera, kScrollShake), 5);
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{85, 1.2, 5}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.npc->exact_x)})) << "from the NPC";
        const Sprite* grenade =
            first_instance_where(f.frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Grenade"); });
        ASSERT_NE(grenade, nullptr);
        EXPECT_EQ(value(*grenade, kEffectsType), 33);
        EXPECT_EQ(value(*grenade, kEffectsMoveDir), direction * 800);
        EXPECT_EQ(grenade->get_x(), 1000 + direction * 64);
        EXPECT_EQ(grenade->get_y(), 544);
        EXPECT_EQ(value(*grenade, kEffectsVariable), 1500);
        EXPECT_EQ(value(*grenade, kEffectsVariable2), 2);
        EXPECT_EQ(value(*grenade, kEffectsVariable7), 1);
        // The flash and the puffs from where the grenade starts; the flash at
        // frame 12, half the image, opacity 150.
        const Sprite* flash = first_instance_where(f.frames, kEffectsList,
                                                   [](const Sprite& e) { return value(e, kEffectsSubOpacity) == 300; });
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->get_x(), 1000 + direction * 64);
        EXPECT_EQ(flash->get_y(), 544);
        EXPECT_EQ(flash->get_frame(), 12);
        EXPECT_EQ(value(*flash, kEffectsOpacity), 150);
        // A newly made effect gives the full image size, so the test need not fix it in pixels.
        // The height is compared with the same number, as the image is square.
        const float image = f.make(kEffectsList, 0, 0)->get_scaled_width();
        EXPECT_FLOAT_EQ(flash->get_scaled_width(), 0.5f * image);
        EXPECT_FLOAT_EQ(flash->get_scaled_height(), 0.5f * image);
        std::vector<double> smoke;
        each_instance(f.frames, kEffectsList, [&](const Sprite& e) {
            if (!e.is_animation("Smoke 1")) return;
            smoke.push_back(value(e, kEffectsMoveDir));
            EXPECT_EQ(e.get_x(), 1000 + direction * 64);
            EXPECT_EQ(e.get_y(), 544);
            EXPECT_EQ(value(e, kEffectsMoveSpeed), 150);
        });
        // Facing left mirrors each angle to 180 minus itself: 0 becomes 180, 45 becomes 135 and
        // -45 becomes 225. The order in which the puffs are made is compared too.
        EXPECT_EQ(smoke, direction > 0 ? (std::vector<double>{0, 45, -45}) : (std::vector<double>{180, 135, 225}));
        // From 200 these 39 ticks lead to 239, and the next one ends the shot at 240.
        for (int i = 0; i < 39; ++i) f.tick();
        EXPECT_EQ(f.state(), kGrenadierShooting);
        // Seeded just before the last tick, so that draws made in the ticks before cannot use the
        // seed up.
        random_seed = level_frame::seed_for({{150, 149}});
        f.tick();
        EXPECT_EQ(f.state(), kGrenadierAdvancing) << "back to its walk at 240";
        EXPECT_EQ(f.shot(), -149) << "the next shot drawn, at the top of r(150)";
        EXPECT_EQ(f.effects_showing("Grenade"), 1) << "one grenade per shot";
    }
}

TEST_F(GrenadierTest, HavingLostSightFor120TicksItGivesUpAndGuardsTurningAtOnce) {
    ASSERT_NE(body, nullptr);
    advancing(kGrenadierWalking, "Walk");
    set_value(*npc, kNpcFindPlayer, kFindPlayerAsked);
    set_value(*npc, kNpcMoving, 1);
    // Half of the 120 ticks. If the single seen tick below did not clear the count, the grenadier
    // would give up after 60 more ticks and the check after 119 would fail.
    for (int i = 0; i < 60; ++i) tick();
    set_value(*npc, kNpcFindPlayer, kFindPlayerSeen);
    tick();
    EXPECT_EQ(value(*body, kGrenadierLostSight), 0) << "seen again, the count starts over";
    set_value(*npc, kNpcFindPlayer, kFindPlayerAsked);
    for (int i = 0; i < 119; ++i) tick();
    EXPECT_EQ(state(), kGrenadierAdvancing);
    tick();
    EXPECT_EQ(state(), kGrenadierGuarding);
    // Guarding resumes with the step already at 40, the value at which a guard turns. It does not
    // turn yet because it is off screen; once it is marked as on screen, the next tick starts the
    // turn.
    EXPECT_EQ(step(), 40);
    EXPECT_EQ(value(*npc, kNpcMoving), 0);
    EXPECT_EQ(marks(26), 1) << "the giving-up mark";
    EXPECT_EQ(marks_over_head(26), 1);
    set_value(*npc, kNpcOnScreen, 1);
    tick();
    EXPECT_TRUE(body->is_animation("Turn"));
}

// The limit is tried one pixel to either side: with the feet at 508, 20 below the top of 488, the
// player is spared, and at 509 the touch hurts.
TEST_F(GrenadierTest, ItsTouchSparesAPlayerOnItsHead) {
    ASSERT_NE(body, nullptr);
    // Its box runs from y 488 to 600; the player stands 64 tall.
    player->set_position(1010, 508);
    tick();
    EXPECT_EQ(player_hits(), 0) << "20 below its top";
    player->set_position(1010, 509);
    tick();
    EXPECT_EQ(player_hits(), 1);
    EXPECT_EQ(count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 10; }), 1) << "hurting by 10";
}

TEST_F(GrenadierTest, TwoBodiesOnTheirStepFrameInOneTickMakeOneFootstep) {
    ASSERT_NE(body, nullptr);
    Sprite* other_npc = enemy(kConcernGrenadierNpc, 600, 600);
    // The second grenadier gets its body in this tick, so the lookup must come after it.
    tick();
    Sprite* other = body_of(kHazardArmorList, kGrenadierBodyOwner, *other_npc);
    ASSERT_NE(other, nullptr);
    quiet();
    // Both bodies are put on the step frame together, yet one sound is expected, not one for each
    // body.
    for (Sprite* b : {body, other}) {
        b->set_animation("Walk");
        b->force_frame(5);
    }
    tick();
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{74, 1.85, -4}}));
    quiet();
    // The step sounds when the frame is reached and not while it lasts, so a body that stays on
    // frame 5 is silent.
    tick();
    EXPECT_TRUE(TestSoundBank::heard().empty()) << "still on frame 5: no second step";
    for (Sprite* b : {body, other}) b->force_frame(10);
    tick();
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{74, 1.65, -4}})) << "the other foot";
}

TEST_F(GrenadierTest, ItShedsSparksFromItsDebrisTimer) {
    ASSERT_NE(body, nullptr);
    // One tick short of 0, where a spark is shed and the timer is set back by a random amount.
    set_value(*body, kHazardArmorSparkTimer, -1);
    // Counts effects of all kinds, so the check below also fails if the tick makes more than the
    // one spark.
    const int before = count(kEffectsList, [](const Sprite&) { return true; });
    tick();
    EXPECT_LT(value(*body, kHazardArmorSparkTimer), -9) << "drawn back by 10 to 20 once it reached 0";
    EXPECT_EQ(count(kEffectsList, [](const Sprite&) { return true; }), before + 1);
}

}  // namespace grenadier_test
