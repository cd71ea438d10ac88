/*
 * Drives the walker's update one tick at a time, setting its state just short of a threshold and
 * checking what the tick changed. The enemy is a pair of sprites sharing its state: the NPC holds
 * speed, air, health and weaknesses, the body holds the state, leap and decision clocks. Random
 * outcomes are fixed by choosing a seed right before the tick, so the order of draws in the update
 * is part of what is tested. Effects, sounds and pans made during the tick are then compared. The
 * last test adds the shared enemy code to the walker's own update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "first_area_fixture.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/definitions/values/object89.h"
#include "game/events/enemies/enemies.h"
#include "runtime/random.h"

namespace enemy_walker_test {

using first_area_test::EnemyFixture;

// Every test starts from the constructor's standing walker with id 5 at (700, 400), which is why
// the expected pans below use 700.
class WalkerTest : public ::testing::Test, public EnemyFixture {
protected:
    // A walker set up and paired at (x, y), standing, its clocks far from a roll.
    WalkerTest() {
        sounds_.hear(frames, {8, 23, 38});
        npc_ = enemy(kBlockrockWalker, 700, 400, 5);
        // Two ticks are needed before the pair can be used: the controller test below likewise
        // sees set-up in the first tick and weaknesses and body colour in the second. The body is
        // looked up only after them, by the NPC's id.
        run();
        run();
        body_ = body(kWalkerBodyList, 5);
        set_value(*body_, kWalkerBodyDecision, -20);
        set_value(*body_, kWalkerBodyClock, 0);
        set_value(*body_, kWalkerBodyState, kWalkerStanding);
    }
    // Leaves out update_enemy_sizes and update_enemy_damage, so tests that use it alone set the
    // air flag by hand to stage a leap or a landing.
    void run() { tick(update_enemy_type_1, kBlockrockWalker); }
    level_frame::Sounds heard_in_run() {
        return heard_in([&] { run(); });
    }
    // Puts a 64 by 64 hit box on the body's own position so that they overlap. Despite the name,
    // the kind decides what the box is: tests also pass bomb attacks, or 0 with another value set.
    // The box stays in place for later ticks unless it is destroyed.
    Sprite* wrench_box(double kind) {
        Sprite* box = make(kRandomsList, body_->exact_x, body_->exact_y);
        box->set_width(64);
        box->set_height(64);
        set_value(*box, kRandomsType, kHitBoxType);
        set_value(*box, kRandomsValue6, kind);
        return box;
    }
    level_frame::TestSoundBank sounds_;
    // Plain pointers that the test does not delete; body_ stays null until the constructor's two
    // ticks have run.
    Sprite* npc_ = nullptr;
    Sprite* body_ = nullptr;
};

struct RollCase {
    const char* what;
    int roll;
    double player_dx;  // from the walker
    // Goes into kNpcFindPlayer: -2 stands for a player in sight and -1 for one unseen.
    double sight;
    double state;
    double direction;
    bool leaps;
    // A spent roll leaves the decision negative as a cooldown; an unspent one leaves the rolled
    // number itself there.
    bool consumed;
    const char* animation;
};

TEST_F(WalkerTest, EachDecisionRollWalksStandsTurnsOrLeaps) {
    const RollCase cases[] = {
        {"10 walks", 10, 200, -1, kWalkerWalking, 1, false, true, "Walk"},
        {"12 stands", 12, 200, -1, kWalkerStanding, 1, false, true, "Default"},
        {"14 turns", 14, 200, -1, kWalkerStanding, -1, false, true, "Default"},
        {"25 leaps at a player seen near", 25, -300, -2, kWalkerStanding, -1, true, true, "Default"},
        {"25 unseen does nothing", 25, -300, -1, kWalkerStanding, 1, false, false, "Default"},
        {"25 too far does nothing", 25, -330, -2, kWalkerStanding, 1, false, false, "Default"},
        {"50 does nothing", 50, 200, -2, kWalkerStanding, 1, false, false, "Default"},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.what);
        set_value(*npc_, kNpcDirection, 1);
        set_value(*npc_, kNpcFindPlayer, c.sight);
        // The case that should end standing starts out walking, since otherwise an update that did
        // nothing would pass it.
        set_value(*body_, kWalkerBodyState, c.roll == 12 ? kWalkerWalking : kWalkerStanding);
        set_value(*body_, kWalkerBodyLeap, 0);
        set_value(*body_, kWalkerBodyDecision, 0);
        // The clock needs 2 units for a roll, so from 1.5 this tick carries it past and the roll
        // falls inside the run.
        set_value(*body_, kWalkerBodyClock, 1.5);
        player->set_position(700 + c.player_dx, 400);
        // Warnings from earlier cases may still be alive, so the count is compared before and
        // after the tick.
        const int markers = count_effects(kPlacedMarkEffect);
        // Makes the update's first random(100) return the case's roll. A draw added ahead of it in
        // the update would break these cases.
        random_seed = level_frame::seed_for({{100, c.roll}});
        run();
        EXPECT_EQ(value(*body_, kWalkerBodyState), c.state);
        EXPECT_TRUE(body_->is_animation(c.animation));
        EXPECT_EQ(value(*npc_, kNpcDirection), c.direction);
        EXPECT_EQ(value(*body_, kWalkerBodyLeap) > 0, c.leaps);
        EXPECT_EQ(count_effects(kPlacedMarkEffect) - markers, c.leaps ? 1 : 0) << "the warning over it";
        if (c.consumed) {
            EXPECT_LT(value(*body_, kWalkerBodyDecision), 0) << "a cooldown follows";
        } else {
            EXPECT_EQ(value(*body_, kWalkerBodyDecision), c.roll) << "it rolls again 2 units later";
        }
    }
}

TEST_F(WalkerTest, TheLeapHopsThenLeapsHighAndEndsOnLanding) {
    player->set_position(900, 400);
    // The leap clock acts on crossing 40 and 100. From 39.5 one tick crosses 40, makes the hop and
    // jumps the clock to 45, so the same hop cannot fire twice; 99.5 to 105 below works the same
    // way for the high leap.
    set_value(*body_, kWalkerBodyLeap, 39.5);
    level_frame::Sounds heard;
    const std::vector<Sprite*> hop = effects_made_by([&] { heard = heard_in_run(); });
    EXPECT_EQ(heard, (level_frame::Sounds{{8, 2, -2}})) << "the hop";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 700)}));
    ASSERT_EQ(hop.size(), 1u) << "a small explosion under it";
    EXPECT_TRUE(hop[0]->is_animation("Explosion 2"));
    EXPECT_EQ(hop[0]->exact_x, npc_->exact_x);
    EXPECT_EQ(hop[0]->exact_y, npc_->exact_y - 32);
    EXPECT_EQ(hop[0]->layer, &frames.layer(kLayerFront));
    EXPECT_EQ(value(*body_, kWalkerBodyLeap), 45.0);
    EXPECT_EQ(value(*npc_, kNpcSpeed2), -500.0);
    EXPECT_EQ(value(*npc_, kNpcDirection), 1.0) << "aimed at the player";

    set_value(*body_, kWalkerBodyLeap, 99.5);
    set_value(*body_, kWalkerBodyParried, 1);
    EXPECT_EQ(heard_in_run(), (level_frame::Sounds{{8, 1, -2}})) << "the high leap";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 700)}));
    EXPECT_EQ(value(*body_, kWalkerBodyLeap), 105.0);
    EXPECT_EQ(value(*npc_, kNpcSpeed2), -600.0);
    EXPECT_EQ(value(*npc_, kNpcAir), 1.0);
    EXPECT_TRUE(body_->is_animation("Fall")) << "in the air";
    EXPECT_EQ(value(*body_, kWalkerBodyParried), 0.0) << "a new high leap may be parried again";

    run();
    EXPECT_EQ(value(*body_, kWalkerBodyLeap), 105.0) << "held while airborne";
    EXPECT_EQ(value(*npc_, kNpcMaxSpeed), 500.0);
    EXPECT_EQ(value(*npc_, kNpcSpeed), 500.0);

    // Clearing the air flag while the leap clock is held at 105 is what the update takes for a
    // landing.
    set_value(*npc_, kNpcAir, 0);
    // The first puff draws the top of each range; the others are replayed.
    const std::uint32_t seed = level_frame::seed_for({{65, 64}, {51, 50}, {41, 40}});
    // The seed is used twice: once here to record twelve draws, three for each puff, and again
    // below so the update repeats them. The first puff's 64, 50 and 40 put it 32 to the right of
    // the body, at speed 50 + 50 = 100 and direction 250 + 40 = 290. An extra draw before or
    // between the puffs would shift the values that follow.
    random_seed = seed;
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) {
        for (int n : {65, 51, 41}) draws.push_back(random(n));
    }
    random_seed = seed;
    const std::vector<Sprite*> puffs = effects_made_by([&] { heard = heard_in_run(); });
    EXPECT_EQ(heard, (level_frame::Sounds{{23, 1, -2}})) << "the landing thuds";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 700)}));
    EXPECT_EQ(value(*view_camera, kScrollShake), 7) << "and shakes the view";
    ASSERT_EQ(puffs.size(), 4u) << "four puffs of smoke";
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        SCOPED_TRACE(i);
        const Sprite& puff = *puffs[i];
        EXPECT_TRUE(puff.is_animation("Smoke 1"));
        EXPECT_EQ(puff.exact_x, std::trunc(body_->exact_x - 32 + draws[3 * i])) << "across its feet";
        EXPECT_EQ(puff.exact_y, std::trunc(body_->exact_y - 4));
        EXPECT_EQ(puff.layer, &frames.layer(kLayerSprites));
        EXPECT_EQ(puff.get_scaled_width(), puff.get_image_width() * 2.0f);
        EXPECT_EQ(value(puff, kEffectsMoveSpeed), 50 + draws[3 * i + 1]);
        EXPECT_EQ(value(puff, kEffectsMoveDir), 250 + draws[3 * i + 2]);
    }
    EXPECT_EQ(value(*body_, kWalkerBodyLeap), 0.0);
    EXPECT_EQ(value(*npc_, kNpcMaxSpeed), 150.0);
    EXPECT_EQ(value(*npc_, kNpcSpeed), 0.0);

    set_global(frames, kGlobalDifficulty, 1);
    set_value(*body_, kWalkerBodyLeap, 39.5);
    run();
    EXPECT_EQ(value(*npc_, kNpcSpeed2), -300.0) << "a lower hop on difficulty 1";
}

TEST_F(WalkerTest, AWrenchParriesAHighLeapOnceAndTurnsItUpsideDown) {
    Sprite* other = wrench_box(kBombAttack);
    set_value(*body_, kWalkerBodyLeap, 105);
    set_value(*npc_, kNpcAir, 1);
    run();
    EXPECT_EQ(value(*body_, kWalkerBodyParried), 0.0) << "only a wrench parries";
    // The bomb box has to be really gone, not just marked, before the wrench box is made, so that
    // the next tick meets the wrench alone.
    other->destroy();
    frames.process_destroy_queue();

    wrench_box(kWrenchSwing);
    set_flag(frames, LevelFlag::kSharedRoutines, true);  // the parry's flash
    // Read before the tick, because the same tick that parries also slides the walker.
    const double x = body_->exact_x;
    const double y = body_->exact_y;
    const std::vector<Sprite*> parry = effects_made_by([&] { run(); });
    EXPECT_EQ(value(*body_, kWalkerBodyParried), 1.0);
    // The parry makes other effects too, such as the stars, so the flash is picked out by its
    // frame 12.
    const auto flash = std::find_if(parry.begin(), parry.end(), [](const Sprite* e) { return e->get_frame() == 12; });
    ASSERT_NE(flash, parry.end());
    EXPECT_EQ((*flash)->exact_x, x) << "the parry flashes 40 above the body's feet";
    EXPECT_EQ((*flash)->exact_y, y - 40);
    EXPECT_EQ(value(*body_, kWalkerBodyLeap), 0.0);
    EXPECT_EQ(value(*npc_, kNpcInvincible), 30.0);
    // Upside down is a countdown to lower values, so the state may already be below its start.
    EXPECT_LE(value(*body_, kWalkerBodyState), kWalkerUpsideDown);
    EXPECT_EQ(string(*npc_, kNpcStrWeaknesses), "1,1,1,1,1,1,100,1,0,1,1");
    EXPECT_EQ(value(*npc_, kNpcHurtful), 0.0);
    Sprite* stars = first_instance_where(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kEnemyStarsEffect; });
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(value(*stars, kEffectsMoveDir), 5.0) << "the stars know their NPC";
    // Knocked over in the air, it slides back against its way at 400 a
    // second, standing on whole pixels.
    EXPECT_DOUBLE_EQ(value(*npc_, kNpcX), 700 - 400 * frame_delta * value(*npc_, kNpcDirection));
    // kNpcX keeps the fraction and the sprite gets the rounded value. With a frame_delta of 1/60
    // and direction 1, 700 - 6.67 gives 693.33, and the sprite stands at 693.
    EXPECT_EQ(npc_->exact_x, round_half_up(value(*npc_, kNpcX)));

    // Sets the high leap up again with the wrench box still overlapping. Only the parried mark,
    // left at 1, now holds back a second parry; the next high leap clears it.
    set_value(*body_, kWalkerBodyState, kWalkerStanding);
    set_value(*body_, kWalkerBodyLeap, 105);
    set_value(*npc_, kNpcInvincible, 0);
    run();
    EXPECT_EQ(value(*body_, kWalkerBodyLeap), 105.0) << "counted once per high leap";
    EXPECT_EQ(value(*npc_, kNpcInvincible), 0.0);
}

TEST_F(WalkerTest, AStompFreezesItAndTheReleaseTurnsItOverUntilTheCountdownEnds) {
    set_value(*npc_, kNpcStompable, kStompedByPound);
    run();
    EXPECT_EQ(value(*body_, kWalkerBodyState), kWalkerFrozen);
    // Going from pounded back to plain stompable is the release, and it is this change that turns
    // the frozen walker over.
    set_value(*npc_, kNpcStompable, kStompableYes);
    run();
    EXPECT_LT(value(*body_, kWalkerBodyState), kWalkerUpsideDown + 0.5);
    EXPECT_EQ(count_effects(kEnemyStarsEffect), 1);

    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        set_global(frames, kGlobalDifficulty, difficulty);
        set_value(*body_, kWalkerBodyState, -100);
        run();
        // With sixtieths() at 1, -100 becomes -101 on difficulty 0 and -102 on difficulty 1.
        EXPECT_NEAR(value(*body_, kWalkerBodyState), -100 - (difficulty + 1) * sixtieths(), 1e-9)
            << "twice as fast on difficulty 1";
    }

    // From -150 on it trembles by up to 4 each way round its NPC, y drawn
    // first: both draws at their tops, then both at their bottoms; at -149,
    // once this tick has counted, it lies still.
    set_global(frames, kGlobalDifficulty, 0);
    struct Tremble {
        double state;
        int drawn;
        double offset;
    };
    // A draw from 0 to 8 less 4 gives the offset, so 8 gives 4 and 0 gives -4. The last case
    // starts one tick above -149 and draws 0 as well: if it trembled it would show -4, so an
    // offset of 0 proves it lies still.
    for (const Tremble& c : {Tremble{-160, 8, 4}, Tremble{-160, 0, -4}, Tremble{-149 + sixtieths(), 0, 0}}) {
        SCOPED_TRACE(c.state);
        SCOPED_TRACE(c.drawn);
        set_value(*body_, kWalkerBodyState, c.state);
        random_seed = level_frame::seed_for({{9, c.drawn}, {9, c.drawn}});
        run();
        EXPECT_EQ(body_->exact_x, round_half_up(value(*npc_, kNpcX)) + c.offset);
        EXPECT_EQ(body_->exact_y, round_half_up(value(*npc_, kNpcY)) + c.offset);
    }

    // The countdown ends at -200, which one tick from here passes.
    set_value(*body_, kWalkerBodyState, -199.5);
    EXPECT_EQ(heard_in_run(), (level_frame::Sounds{{8, 2, -2}})) << "it rights itself with a hop";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 700)}));
    EXPECT_EQ(value(*body_, kWalkerBodyState), kWalkerStanding);
    EXPECT_EQ(string(*npc_, kNpcStrWeaknesses), "0,0,0,1,1,1,0,0,0,1,1");
    EXPECT_EQ(value(*npc_, kNpcHurtful), 1.0);
    EXPECT_EQ(count_effects(kEnemyStarsEffect), 0) << "its stars went";
}

// Hurt, its body shows red, shaken round its NPC by up to 8 each way, y
// drawn first: here both at their tops.
TEST_F(WalkerTest, AHurtWalkersBodyShakesRedRoundItsNpc) {
    set_value(*npc_, kNpcVulnerable, kEnemyHurt - 2);
    // Each draw runs from 0 to 16 and has 8 taken off, so two draws of 16 shift the body by 8 both
    // ways.
    random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
    run();
    EXPECT_EQ(body_->exact_x, round_half_up(value(*npc_, kNpcX)) + 8);
    EXPECT_EQ(body_->exact_y, round_half_up(value(*npc_, kNpcY)) + 8);
    EXPECT_EQ(body_->blend_color.g, 0) << "red";
}

TEST_F(WalkerTest, ACrushHitBoxKillsItOnlyInTheAir) {
    wrench_box(kSecondBombAttack);
    run();
    EXPECT_EQ(value(*npc_, kNpcHealth), 80.0) << "on the ground";
    // The same box still overlaps; the air flag is what now lets it kill.
    set_value(*npc_, kNpcAir, 1);
    // The draw of 199 out of 200 is heard as a rate of 1.199.
    random_seed = level_frame::seed_for({{200, 199}});
    EXPECT_EQ(heard_in_run(), (level_frame::Sounds{{38, 1.199, -1}})) << "its rate drawn at the top";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 700)}));
    EXPECT_EQ(value(*npc_, kNpcHealth), 0.0);
}

TEST_F(WalkerTest, APushingBoxSendsItAwayFromThePlayerOnceItsCooldownIsOver) {
    // Sample 20 is not among those the constructor asked for, so it is added here.
    sounds_.hear(frames, {20});
    player->set_position(600, 400);
    set_value(*npc_, kNpcVulnerable, kEnemyNormal);
    Sprite* box = wrench_box(0);
    // This value, not the kind of 0, marks the box as a pushing one. The push goes through with
    // the decision still at the constructor's -20, whereas the -30 it leaves goes with silence on
    // the next tick.
    set_value(*box, kRandomsValue5, 1);
    EXPECT_EQ(heard_in_run(), (level_frame::Sounds{{20, 1.8, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 700)}));
    EXPECT_EQ(value(*npc_, kNpcSpeed), 400.0) << "away from the player on its left";
    EXPECT_EQ(value(*npc_, kNpcMoving), 1.0);
    EXPECT_EQ(value(*body_, kWalkerBodyDecision), -30.0) << "a longer cooldown than a decision's";
    EXPECT_EQ(heard_in_run(), level_frame::Sounds{}) << "not again while it cools down";
}

TEST_F(WalkerTest, AKind49ControllerBindsItAtSetUpUntilItLetsGo) {
    // One controller is 20 pixels from the new walker and the other 33, so the two lie on either
    // side of the binding distance.
    Sprite* near = make(kObject162List, 1020, 600);
    set_value(*near, kObject162Kind, kKindEnemyController);
    set_value(*near, kObject162RiderPhase, 45);
    Sprite* far = make(kObject162List, 1000, 633);
    set_value(*far, kObject162Kind, kKindEnemyController);
    Sprite* bound = enemy(kBlockrockWalker, 1000, 600, 8);
    run();
    EXPECT_EQ(value(*bound, kNpcDrop), 5.0);
    EXPECT_EQ(value(*near, kObject162RiderNpcId), 8.0);
    EXPECT_EQ(value(*far, kObject162RiderNpcId), 0.0) << "33 pixels away";
    run();
    EXPECT_EQ(string(*bound, kNpcStrWeaknesses), "0,0,0,0,0,0,-1,0,0,0,0");
    const Sprite* b = body(kWalkerBodyList, 8);
    EXPECT_EQ(int(b->blend_color.r), 224);
    EXPECT_EQ(int(b->blend_color.b), 255);

    // A rider state of 1 is the controller letting go: the next tick clears its rider id and gives
    // the walker back its ordinary weaknesses.
    set_value(*near, kObject162RiderState, 1);
    run();
    EXPECT_EQ(value(*near, kObject162RiderNpcId), 0.0);
    EXPECT_EQ(string(*bound, kNpcStrWeaknesses), "0,0,0,1,1,1,0,0,0,1,1");
}

}  // namespace enemy_walker_test

namespace enemy_walker_test {

// With the shared enemy code running as in play: on a floor the walker
// walks under the shared movement with its body on it, and once its health
// is gone the shared death runs down its "vulnerable" and the body goes.
TEST_F(WalkerTest, InPlayItWalksOnItsFloorAndItsBodyGoesWhenItDies) {
    Sprite* floor = make(kObstacleList, 0, 0);
    floor->set_width(2400);
    floor->set_height(64);
    // Shifts the floor until its edge 1 meets the walker's edge 3. If those were at 0 and 432, the
    // floor would move down by 432.
    floor->set_position(floor->exact_x, floor->exact_y + (npc_->get_box_edge(3) - floor->get_box_edge(1)));
    auto play_tick = [&] {
        update_enemy_sizes(frames);
        update_enemy_damage(frames);
        run();
    };
    set_value(*npc_, kNpcDirection, 1);
    for (int i = 0; i < 30; ++i) {
        // State and decision are set again before each tick so that no roll can stop or turn the
        // walker on its way.
        set_value(*body_, kWalkerBodyState, kWalkerWalking);
        set_value(*body_, kWalkerBodyDecision, -20);
        play_tick();
    }
    EXPECT_GT(npc_->exact_x, 700.0) << "it walked";
    EXPECT_EQ(value(*npc_, kNpcAir), 0.0) << "on its floor";
    EXPECT_EQ(body_->exact_x, round_half_up(value(*npc_, kNpcX)));

    set_value(*npc_, kNpcHealth, 0);
    // The limit of 600 ticks keeps a body that never goes from hanging the test; the check below
    // then fails instead. The list is counted because body_ must not be followed once its sprite
    // is gone.
    for (int i = 0; i < 600 && frames.list(kWalkerBodyList).instance_count() > 0; ++i) play_tick();
    EXPECT_EQ(frames.list(kWalkerBodyList).instance_count(), 0);
}

}  // namespace enemy_walker_test
