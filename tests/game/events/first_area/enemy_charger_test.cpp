/*
 * Checks the charger enemy tick by tick: burial and leap, patrol rolls, charge, dive, stun, stomp,
 * touch damage and death. A test writes values into the NPC and its paired body to put them in a
 * chosen state, runs one or more ticks, then compares the values, sprites and sounds that result.
 * The body holds the state and a timer that a plain tick moves on by 1, so a test starts just
 * short of a threshold, such as 99 for a step at 100. Where chance matters, the generator is
 * seeded right before the tick whose draws are checked. Loop passes within a test share one enemy,
 * so they begin by writing back what the last pass changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "first_area_fixture.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "runtime/random.h"

namespace enemy_charger_test {

using first_area_test::EnemyFixture;
using Heard = level_frame::TestSoundBank::Heard;

// Googletest builds a new fixture object for each test, so the tests don't see each other's
// enemies. Both pointers refer to sprites made in the constructor: the NPC carries position,
// speed, health and contact values, while the body carries the state, timer and pose.
class ChargerTest : public ::testing::Test, public EnemyFixture {
protected:
    // A charger placed at (1500, 600), set up and paired: buried.
    ChargerTest() {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        // These are the sample numbers that the expectations below name; keep the two in step when
        // a new sound is tested.
        for (int sample : {8, 10, 16, 24, 29, 43, 44}) sounds_.add_sound(sample);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        // The last argument, 4, is the number by which the body is looked up below, so a second
        // charger in the same test needs another one.
        npc_ = enemy(kBlockrockCharger, 1500, 600, 4);
        // Two ticks are needed, one for the set-up and one for the pairing, and the body is looked
        // up only after both.
        run();
        run();
        body_ = body(kChargerBodyList, 4);
    }
    void run() { tick(update_enemy_type_4, kBlockrockCharger); }
    // Runs one tick and returns the sounds it played, in order, so a test can tell a silent tick
    // from one that played the wrong sample.
    std::vector<Heard> heard_in_run() {
        return heard_in([&] { run(); });
    }
    double state() const { return value(*body_, kChargerBodyState); }
    // Patrolling on the ground, seeing the player, on screen, due to decide.
    void ready_to_attack() {
        set_value(*body_, kChargerBodyState, kChargerPatrol);
        set_value(*body_, kChargerBodyDecision, 0);
        set_value(*npc_, kNpcFindPlayer, -2);
        set_value(*npc_, kNpcOnScreen, 1);
        set_value(*npc_, kNpcAir, 0);
        set_value(*npc_, kNpcStompable, 0);
    }
    // Puts a 200 by 200 hit box on the NPC's own position, large enough to touch it, with the kind
    // of attack in value 6. The caller destroys it, or it would still be there to strike in the
    // next case.
    Sprite* hit_box(double kind) {
        Sprite* box = make(kRandomsList, npc_->exact_x, npc_->exact_y);
        box->set_width(200);
        box->set_height(200);
        set_value(*box, kRandomsType, kHitBoxType);
        set_value(*box, kRandomsValue6, kind);
        return box;
    }
    // Counts the blasts by animation name, because the effects list also holds puffs, bursts and
    // stars.
    int explosions() {
        int n = 0;
        each_instance(frames, kEffectsList, [&](const Sprite& e) { n += e.is_animation("Explosion 2") ? 1 : 0; });
        return n;
    }
    level_frame::TestSoundBank sounds_;
    Sprite* npc_ = nullptr;
    Sprite* body_ = nullptr;
};

TEST_F(ChargerTest, ItStaysBuriedUntilThePlayerComesNearThenLeapsOut) {
    EXPECT_EQ(value(*npc_, kNpcSet), 3.0);
    EXPECT_EQ(body_->exact_y, 600.0 + 90) << "buried under its NPC";
    run();
    EXPECT_EQ(state(), kChargerBuried);
    EXPECT_EQ(value(*npc_, kNpcHurtful), 0.0) << "harmless while buried";

    // The player now stands 200 to the left, which brings the charger out and also makes the
    // expected facing -1.
    player->set_position(1300, 600);
    // The leap's draws: each of five debris its heading, each of five pink
    // puffs its x, scale, speed and heading, then the burst its x. The
    // first seed draws the top of the first puff's x, speed and heading,
    // the second the top of the first debris's heading and of the burst's
    // x (the other draws are free).
    using Seed = level_frame::TopDraws;
    Seed seeds[] = {
        {"the first puff's", level_frame::draws_after(5, {{65, 64}, {1, level_frame::kAnyDraw}, {251, 250}, {61, 60}})},
        {"the first debris's and the burst's", level_frame::draws_after(24, {{65, 64}})},
    };
    // The burst's x is the 26th draw: five debris headings, then four draws for each of five
    // puffs, make 25 before it. The heading inserted at the front and the 24 free draws fill those
    // 25 places, so adding or removing a draw in the leap shifts this seed's target.
    seeds[1].draws.insert(seeds[1].draws.begin(), {141, 140});
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        // Buried again, as the fixture left it.
        set_value(*npc_, kNpcSet, 3);
        set_value(*npc_, kNpcEnabled, 0);
        set_value(*npc_, kNpcHurtful, 0);
        set_value(*body_, kChargerBodyState, kChargerBuried);
        set_value(*body_, kChargerBodyOffsetY, 90);
        // Works out the draws that the leap should make from this seed. The loop doesn't set the
        // generator itself, so the helper must leave it at the same seed for the run below to
        // repeat these numbers.
        const GroundBurstDraws burst = ground_burst_draws(level_frame::seed_for(s.draws), {65});
        const std::vector<int>& headings = burst.headings;
        const std::vector<int>& draws = burst.puffs;
        const int burst_x = burst.after[0];
        std::vector<Heard> heard;
        const std::vector<Sprite*> leap = effects_made_by([&] { heard = heard_in_run(); });
        EXPECT_EQ(heard, (std::vector<Heard>{{43, 1, 5}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 1500)})) << "from the NPC";
        ASSERT_EQ(leap.size(), 11u) << "five debris, five puffs and a burst";
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const Sprite& debris = *leap[i];
            EXPECT_EQ(value(debris, kEffectsType), kRayEffect);
            EXPECT_EQ(value(debris, kEffectsX), 1500);
            EXPECT_EQ(value(debris, kEffectsY), 600);
            // Headings run from 200 to 340, as the draw is r(141); the second seed makes the first
            // one 340.
            EXPECT_EQ(value(debris, kEffectsMoveDir), 200 + headings[i]);
            // Made off the view on the sprites' layer; its values place it.
            EXPECT_EQ(debris.exact_x, -200);
            EXPECT_EQ(debris.exact_y, -200);
            EXPECT_EQ(layer_index_of(debris), kLayerSprites);
            const Sprite& puff = *leap[5 + i];
            // A puff's four draws lie together, so puff i starts at 4 * i. The scale draw is in
            // thousandths: 0 gives 3.5 times the image and 1000 gives 4.5.
            const double scale = (3500.0 + draws[4 * i + 1]) / 1000.0;
            EXPECT_TRUE(puff.is_animation("Smoke 1"));
            // The draw is r(65), from 0 to 64, so the puff lies within 32 on either side of the
            // NPC: a draw of 64 gives 1532.
            EXPECT_EQ(puff.exact_x, 1500 - 32 + draws[4 * i]);
            EXPECT_EQ(puff.exact_y, 600);
            EXPECT_NEAR(puff.get_scaled_width(), puff.get_image_width() * scale, 1e-3);
            EXPECT_EQ(value(puff, kEffectsMoveSpeed), 300 + draws[4 * i + 2]);
            EXPECT_EQ(value(puff, kEffectsMoveDir), 240 + draws[4 * i + 3]) << "up and to either side";
            EXPECT_EQ(puff.blend_color.g, 160);
            EXPECT_EQ(puff.layer, &frames.layer(kLayerSprites));
        }
        EXPECT_EQ(leap[10]->get_frame(), 12) << "the burst";
        EXPECT_EQ(leap[10]->exact_x, 1500 - 32 + burst_x);
        EXPECT_EQ(leap[10]->exact_y, 600);
        EXPECT_EQ(value(*leap[10], kEffectsSubOpacity), 800);
        // The set value goes from 3, buried, to 4, out of the ground, in the same tick as the
        // sound, the effects and the upward speed of 800.
        EXPECT_EQ(value(*npc_, kNpcSet), 4.0);
        EXPECT_EQ(value(*npc_, kNpcSpeed2), -800.0);
        EXPECT_EQ(value(*npc_, kNpcEnabled), 1.0);
        EXPECT_EQ(value(*npc_, kNpcHurtful), 1.0);
        EXPECT_EQ(value(*npc_, kNpcDirection), -1.0) << "towards the player";
        EXPECT_EQ(value(*body_, kChargerBodyOffsetY), 0.0);
        EXPECT_EQ(state(), kChargerPatrol) << "on the ground it patrols";
    }
}

TEST_F(ChargerTest, OnePlacedAwakeNeverBuriesAndFacesAwayFromThePlayer) {
    Sprite* awake = enemy(kBlockrockCharger, 800, 600, 9);
    // Enabling it before its first tick is what makes it start above ground; the fixture's own
    // charger isn't enabled and ends those same two ticks buried.
    set_value(*awake, kNpcEnabled, 1);
    run();
    run();
    Sprite* b = body(kChargerBodyList, 9);
    EXPECT_EQ(value(*b, kChargerBodyOffsetY), 0.0);
    EXPECT_EQ(value(*awake, kNpcDirection), 1.0);
    EXPECT_EQ(value(*awake, kNpcSet), 4.0);
    EXPECT_EQ(value(*b, kChargerBodyState), kChargerPatrol);
}

// A buried one keeps the facing its set-up drew, r(2): 1 faces right, 0
// left.
TEST_F(ChargerTest, ABuriedOneFacesTheWayItsSetUpDrew) {
    struct Case {
        int drawn;
        double direction;
    };
    double id = 20;
    for (const Case& c : {Case{1, 1}, Case{0, -1}}) {
        SCOPED_TRACE(c.drawn);
        // The chargers of earlier passes live on in the list, so each one gets a new number, 21
        // and then 22.
        Sprite* buried = enemy(kBlockrockCharger, 2000, 600, ++id);
        // Seeded before the set-up tick, so that its facing draw is the first one made. A draw
        // added ahead of it would take the chosen number instead.
        random_seed = level_frame::seed_for({{2, c.drawn}});
        run();
        run();
        EXPECT_EQ(value(*buried, kNpcSet), 3.0) << "paired and buried";
        EXPECT_EQ(value(*buried, kNpcDirection), c.direction);
    }
}

// A patrolling body decides once its clock reaches 1 with a roll r(100):
// 2 turns it, 5 sets it walking (or stops it), any other roll stays on the
// body and does nothing.
TEST_F(ChargerTest, APatrolRollOf2TurnsItAndOf5SetsItWalking) {
    struct Case {
        int roll;
        double roll_after, direction, walking, speed;
    };
    // Only the rolls that do something are put back to 0; 99 stays on the body, which shows that
    // it was drawn and passed over. The starting direction is 1, so -1 means a turn, and 150 is
    // the walking speed to the right.
    const Case cases[] = {
        {99, 99, 1, 0, 0},
        {2, 0, -1, 0, 0},
        {5, 0, 1, 1, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        // The second and third cases leave a turned or walking enemy behind, so direction, walking
        // and speed are written back before the seed is set.
        set_value(*body_, kChargerBodyState, kChargerPatrol);
        set_value(*body_, kChargerBodyDecision, 1);
        set_value(*body_, kChargerBodyRoll, 0);
        set_value(*body_, kChargerBodyWalking, 0);
        set_value(*npc_, kNpcStompable, 0);
        set_value(*npc_, kNpcAir, 0);
        set_value(*npc_, kNpcDirection, 1);
        set_value(*npc_, kNpcSpeed, 0);
        random_seed = level_frame::seed_for({{100, c.roll}});
        run();
        EXPECT_EQ(value(*body_, kChargerBodyDecision), 1.0) << "one roll a tick";
        EXPECT_EQ(value(*body_, kChargerBodyRoll), c.roll_after);
        EXPECT_EQ(value(*npc_, kNpcDirection), c.direction);
        EXPECT_EQ(value(*body_, kChargerBodyWalking), c.walking);
        EXPECT_EQ(value(*npc_, kNpcMoving), c.walking);
        EXPECT_EQ(value(*npc_, kNpcSpeed), c.speed);
        EXPECT_EQ(body_->is_animation("Running"), c.walking == 1);
    }
}

TEST_F(ChargerTest, ItChargesAndDivesByTurns) {
    player->set_position(1300, 600);
    // The order of the three matters: the third pass shows that the turn comes back to the charge
    // after a dive, and the checks after the loop read the state that this last charge leaves.
    for (double expected : {kChargerCharge, kChargerDive, kChargerCharge}) {
        ready_to_attack();
        run();
        EXPECT_EQ(state(), expected);
        EXPECT_EQ(value(*body_, kChargerBodyDecision), -50.0);
    }
    EXPECT_EQ(value(*npc_, kNpcStompable), kStompableYes) << "the charge's first tick";
    EXPECT_EQ(value(*npc_, kNpcHeight), 64.0);
    EXPECT_TRUE(body_->is_animation("Chargeup"));
}

TEST_F(ChargerTest, AWallOrAWrenchDuringTheDashStunsItThroughTheAreaRoutine) {
    // One row is one thing met at one point of the charge. Timer 120 lies in the dash, which runs
    // from 100 to 160, and 50 lies in the wind-up, where a wall does nothing.
    struct Case {
        const char* what;
        double timer;
        bool wall;
        double hit;  // 0: no hit box
        bool stunned;
    };
    const Case cases[] = {
        {"a wall in the dash", 120, true, 0, true},
        {"a wall in the wind-up", 50, true, 0, false},
        {"a wrench swing in the dash", 120, false, kWrenchSwing, true},
        {"a wrench spin in the dash", 120, false, kWrenchSpin, true},
        {"a bomb in the dash", 120, false, kBombAttack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_value(*body_, kChargerBodyState, kChargerCharge);
        set_value(*body_, kChargerBodyTimer, c.timer);
        set_value(*npc_, kNpcColliding, c.wall ? 1 : 0);
        set_value(*npc_, kNpcStompable, 1);
        // Health is filled up again so that damage taken in one case can't carry over into the
        // next.
        set_value(*npc_, kNpcHealth, 60);
        Sprite* box = c.hit != 0 ? hit_box(c.hit) : nullptr;
        std::vector<Heard> heard;
        const std::vector<Sprite*> made = effects_made_by([&] { heard = heard_in_run(); });
        EXPECT_EQ(state() == kChargerStunned, c.stunned);
        if (c.stunned && c.hit != 0) {
            // The parry flashes 48 above the NPC's feet.
            const auto flash = std::find_if(made.begin(), made.end(), [](const Sprite* e) { return e->get_frame() == 12; });
            ASSERT_NE(flash, made.end());
            EXPECT_EQ((*flash)->exact_x, 1500);
            EXPECT_EQ((*flash)->exact_y, 600 - 48);
        }
        EXPECT_EQ(heard, c.stunned ? (std::vector<Heard>{{24, 2, -3}, {29, 1.4, 0}}) : std::vector<Heard>{})
            << "the stun's sounds";
        // Parentheses, not braces, pick the constructor that takes a count: two copies of the same
        // pan, or an empty list when nothing is heard. One value serves both sounds because the
        // body and the NPC share x 1500.
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(c.stunned ? 2 : 0, sound_pan(frames, 1500)))
            << "from the body and the NPC";
        if (c.stunned) {
            // Stunned, the string has no zero entry. The end of the stun puts zeros back in its
            // first three and last four places, as the next test checks.
            EXPECT_EQ(string(*npc_, kNpcStrWeaknesses), "1,1,1,1,1,1,60,1,1,1,1");
            EXPECT_EQ(value(*npc_, kNpcHurtful), 0.0);
            EXPECT_EQ(count_effects(kEnemyStarsEffect), 1);
        }
        // The box and the effects go before the next case, and the queue is processed at once.
        // Left in place, the box could stun the enemy again and the old stars would spoil the
        // count of 1.
        if (box != nullptr) box->destroy();
        each_instance(frames, kEffectsList, [](FrameObject& e) { e.destroy(); });
        frames.process_destroy_queue();
    }
}

TEST_F(ChargerTest, TheStunEndsAfter200TicksOr100OnDifficultyOne) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        set_global(frames, kGlobalDifficulty, difficulty);
        set_value(*body_, kChargerBodyState, kChargerStunned);
        // One tick takes 99.5 to 100.5, past the shorter limit but far from the longer one, so
        // just the pass at difficulty 1 ends here.
        set_value(*body_, kChargerBodyTimer, 99.5);
        set_value(*npc_, kNpcStompable, 1);
        run();
        EXPECT_EQ(state(), difficulty >= 1 ? kChargerPatrol : kChargerStunned);
        // At difficulty 1 the stun is already over, so the state is written again to let both
        // passes reach the limit of 200 and play its sound.
        set_value(*body_, kChargerBodyState, kChargerStunned);
        set_value(*body_, kChargerBodyTimer, 199.5);
        set_value(*npc_, kNpcStompable, 1);
        EXPECT_EQ(heard_in_run(), (std::vector<Heard>{{8, 2, -2}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body_->exact_x)}));
        EXPECT_EQ(state(), kChargerPatrol);
        EXPECT_EQ(value(*npc_, kNpcHurtful), 1.0);
        EXPECT_EQ(string(*npc_, kNpcStrWeaknesses), "0,0,0,1,1,1,60,0,0,0,0");
    }
}

// Stunned, from its timer's 150 the body shakes round its NPC by up to 4
// pixels each way, y drawn first; here from a seed at the tops of both.
TEST_F(ChargerTest, AStunnedBodyShakesFrom150) {
    struct Case {
        double timer, shake;
    };
    // The shake is r(9) - 4, so a draw of 8 gives 4. The same seed is used at 140, where a shift
    // of 0 shows that the body doesn't shake yet.
    for (const Case& c : {Case{160, 4}, Case{140, 0}}) {
        SCOPED_TRACE(c.timer);
        set_value(*body_, kChargerBodyState, kChargerStunned);
        set_value(*body_, kChargerBodyTimer, c.timer);
        // Without an offset the body rests exactly on its NPC, so the whole difference checked
        // below is the shake.
        set_value(*body_, kChargerBodyOffsetY, 0);
        set_value(*npc_, kNpcStompable, 1);
        set_value(*npc_, kNpcAir, 0);
        random_seed = level_frame::seed_for({{9, 8}, {9, 8}});
        run();
        EXPECT_EQ(state(), kChargerStunned);
        EXPECT_EQ(body_->exact_x, value(*npc_, kNpcX) + c.shake);
        EXPECT_EQ(body_->exact_y, value(*npc_, kNpcY) + c.shake);
    }
}

// The player's stomp raises "stompable" above 1: the enemy stops where it
// is and its body is squashed, held on its frame. Once "stompable" is back
// at 1 the squash ends in a stun of 50 ticks (from timer 150, without
// stars), knocked up by 400 and harmless; thrown backwards at 200 while in
// the air, still on the ground; at difficulty 1 or more it ends in its
// first tick. Its end is the stun's: a hop of 400, harmful again.
TEST_F(ChargerTest, AStompSquashesItAndLeavesItStunnedForItsLast50Ticks) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        set_global(frames, kGlobalDifficulty, difficulty);
        set_value(*body_, kChargerBodyState, kChargerPatrol);
        // Releases a hold left by the pass before, so that the stopped flag seen below comes from
        // this squash.
        body_->resume_animation();
        set_value(*npc_, kNpcHurtful, 1);
        set_value(*npc_, kNpcAir, 0);
        set_value(*npc_, kNpcDirection, 1);
        set_value(*npc_, kNpcStompable, 2);
        // The NPC starts out moving, with both speeds set, so the zeros after the tick show that
        // the stomp stopped it.
        set_value(*npc_, kNpcMoving, 1);
        set_value(*npc_, kNpcSpeed, 300);
        set_value(*npc_, kNpcSpeed2, 100);
        run();
        EXPECT_EQ(state(), kChargerSquashed);
        EXPECT_EQ(value(*npc_, kNpcMoving), 0.0);
        EXPECT_EQ(value(*npc_, kNpcSpeed), 0.0);
        EXPECT_EQ(value(*npc_, kNpcSpeed2), 0.0);
        EXPECT_NE(body_->sprite_flags & Sprite::kStopped, 0u) << "held on its frame";

        set_value(*npc_, kNpcStompable, 1);
        run();
        EXPECT_EQ(state(), kChargerStunned);
        EXPECT_EQ(value(*body_, kChargerBodyTimer), 150.0);
        EXPECT_EQ(value(*npc_, kNpcSpeed2), -400.0);
        EXPECT_EQ(value(*npc_, kNpcHurtful), 0.0);
        EXPECT_EQ(count_effects(kEnemyStarsEffect), 0) << "no stars after a stomp";

        // In the air for one tick only: the loop checks the backward speed of -200 there, then
        // clears the value and expects 0 on the ground.
        set_value(*npc_, kNpcAir, 1);
        int stunned = 0;
        // The bound of 60 keeps a stun that doesn't end from hanging the test. The break leaves
        // before counting, so the tick that ends the stun isn't included: from 150, 49 ticks reach
        // 199 and the 50th reaches 200. At difficulty 1 the limit of 100 is already behind it,
        // which gives a count of 0.
        while (state() == kChargerStunned && stunned < 60) {
            run();
            if (state() != kChargerStunned) break;
            ++stunned;
            EXPECT_EQ(value(*npc_, kNpcSpeed), value(*npc_, kNpcAir) != 0 ? -200.0 : 0.0);
            set_value(*npc_, kNpcAir, 0);
        }
        EXPECT_EQ(stunned, difficulty >= 1 ? 0 : 49) << "ends on its 50th tick";
        EXPECT_EQ(state(), kChargerPatrol);
        EXPECT_EQ(value(*npc_, kNpcSpeed2), -400.0) << "a hop";
        EXPECT_EQ(value(*npc_, kNpcHurtful), 1.0);
        EXPECT_EQ(value(*npc_, kNpcStompable), 0.0);
    }
}

// The wind-up's blast is a once step: it fires on the first tick of each
// unbroken run in its window, not on every tick of it, 52 above the NPC's
// feet, and the wind-up plays at 18 through it.
TEST_F(ChargerTest, TheWindUpBlastFiresOncePerRun) {
    set_value(*npc_, kNpcStompable, 1);
    set_value(*body_, kChargerBodyState, kChargerCharge);
    // Five ticks take the timer through 70.5 to 74.5, all inside the blast's window, so a blast on
    // every tick would count 5.
    set_value(*body_, kChargerBodyTimer, 69.5);
    for (int i = 0; i < 5; ++i) run();
    EXPECT_EQ(explosions(), 1);
    const Sprite* blast = first_instance_where(frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Explosion 2"); });
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->exact_x, npc_->exact_x);
    EXPECT_EQ(blast->exact_y, npc_->exact_y - 52);
    EXPECT_EQ(body_->speed, 18);
    // A tick at 61, outside the window, breaks the run. Going straight back to 69.5 without it
    // would continue the old run and no second blast would come.
    set_value(*body_, kChargerBodyTimer, 60);
    run();
    set_value(*body_, kChargerBodyTimer, 69.5);
    run();
    EXPECT_EQ(explosions(), 2) << "a new run fires again";
}

// A fall shows the running pose from its frame 4 and lands in a bow that is
// heard; frame 6 of the wind-up and of the dash is heard once per unbroken
// run of ticks that show it, and a body standing still in either goes back
// to rest.
TEST_F(ChargerTest, ALandingBowsAndTheWindUpAndDashFramesAreHeard) {
    set_value(*npc_, kNpcStompable, 0);
    set_value(*npc_, kNpcSet, 4);
    set_value(*body_, kChargerBodyState, kChargerPatrol);
    // Holds the decision clock well below the point where it would roll or attack, so the pose
    // changes come from the air value alone.
    set_value(*body_, kChargerBodyDecision, -50);
    set_value(*npc_, kNpcAir, 2);  // falling from its rest
    run();
    EXPECT_TRUE(body_->is_animation("Running"));
    set_value(*npc_, kNpcAir, 1);  // rising
    run();
    EXPECT_TRUE(body_->is_animation("Running"));
    EXPECT_EQ(body_->get_frame(), 3);
    set_value(*npc_, kNpcAir, 2);  // falling
    EXPECT_EQ(heard_in_run(), (std::vector<Heard>{}));
    EXPECT_EQ(body_->get_frame(), 4);
    // Forced to frame 6, the pose goes back to 5 on the next tick; it doesn't run on past the
    // falling frames.
    body_->force_frame(6);
    run();
    EXPECT_EQ(body_->get_frame(), 5) << "falling, it plays frames 5 and 6 over";
    // The landing is the change from 2 to 0 between two ticks, so the falling tick before it is
    // needed for the bow and its sound.
    set_value(*npc_, kNpcAir, 0);
    EXPECT_EQ(heard_in_run(), (std::vector<Heard>{{10, 0.9, 0}})) << "the landing";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body_->exact_x)}));
    EXPECT_TRUE(body_->is_animation("Bow"));
    EXPECT_EQ(body_->get_frame(), 4);
    EXPECT_EQ(heard_in_run(), (std::vector<Heard>{})) << "once";

    struct Case {
        const char* animation;
        Heard sound;
    };
    for (const Case& c : {Case{"Chargeup", {16, 2.2, 0}}, Case{"Charge", {10, 0.9, 0}}}) {
        SCOPED_TRACE(c.animation);
        // The jump in the loop counter parts these ticks from the earlier ones, so the once step
        // sees a new run and plays. The second pose below follows on the very next tick and stays
        // silent.
        frames.loop_count += 5;
        body_->set_animation(c.animation);
        body_->force_frame(6);
        EXPECT_EQ(heard_in_run(), (std::vector<Heard>{c.sound}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body_->exact_x)}));
        EXPECT_TRUE(body_->is_animation("Default")) << "standing still on the ground, it goes back to rest";
        // The tick above has put the body back to rest, so the pose must be set again to show that
        // the silence comes from the unbroken run and not from a missing frame.
        body_->set_animation(c.animation);
        body_->force_frame(6);
        EXPECT_EQ(heard_in_run(), (std::vector<Heard>{})) << "not again in the same run";
    }
}

TEST_F(ChargerTest, ItsTouchHurtsThePlayerFor7InA16PixelBox) {
    set_value(*npc_, kNpcHurtful, 1);
    set_value(*npc_, kNpcStompable, 0);
    player->set_position(npc_->exact_x, npc_->exact_y);
    run();
    const std::vector<const Sprite*> hits = player_hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(value(*hits[0], kRandomsValue2), 7);
    EXPECT_EQ(hits[0]->get_scaled_width(), 16.0f);
    // The count below stays at 1 because the hit from the first tick is still in the list; a
    // second hit would make it 2.
    set_value(*player, kMotherInvincible, 1);
    run();
    EXPECT_EQ(player_hits().size(), 1u) << "none while the player is invincible";
}

TEST_F(ChargerTest, TheDyingBodyShakesFromMinus100AndGoesAtMinus110) {
    set_value(*npc_, kNpcHealth, 0);
    // With health at 0, the vulnerable value counts down through the death: nothing is seen at
    // -50, the shake at -100, and the body is gone at -110.
    set_value(*npc_, kNpcVulnerable, -50);
    const double y = body_->exact_y;
    run();
    EXPECT_EQ(body_->exact_y, y) << "not dying yet";
    set_value(*npc_, kNpcVulnerable, -100);
    // Shaken round its NPC by up to 8 each way, y drawn first: from a seed
    // at the tops of both.
    random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
    run();
    EXPECT_EQ(body_->exact_x, value(*npc_, kNpcX) + 8);
    EXPECT_EQ(body_->exact_y, value(*npc_, kNpcY) + 8);
    EXPECT_EQ(body_->layer, &frames.layer(kLayerFront));
    EXPECT_EQ(body_->get_scaled_width(), body_->get_image_width() * 2.0f);
    EXPECT_EQ(live(kChargerBodyList), 1);
    set_value(*npc_, kNpcVulnerable, -110);
    run();
    EXPECT_EQ(frames.list(kChargerBodyList).instance_count(), 0);
}

}  // namespace enemy_charger_test

namespace enemy_charger_test {

// The dive heads down at 45 degrees or steeper wherever the player is, and
// a landing puts the NPC back where the last dive tick left it.
TEST_F(ChargerTest, TheDiveAimsDownwardAndLandsOutOfTheGround) {
    set_value(*npc_, kNpcStompable, 0);
    set_value(*npc_, kNpcSet, 4);
    set_value(*npc_, kNpcEnabled, 1);
    set_value(*body_, kChargerBodyState, kChargerDive);
    // One tick passes 80, where the dive takes its aim and the timer jumps to 115. Later aims in
    // this test set 79.5 again to come back to that step.
    set_value(*body_, kChargerBodyTimer, 79.5);
    player->set_position(1400, 100);  // above and to the left
    EXPECT_EQ(heard_in_run(), (std::vector<Heard>{{44, 1.5, 5}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, npc_->exact_x)}));
    // The straight line to a player up and to the left has a negative angle, since y grows
    // downward, so it is held at the lower bound of 45, down and to the right.
    EXPECT_EQ(value(*body_, kChargerBodyDiveAngle), 45.0);
    EXPECT_EQ(value(*npc_, kNpcEnabled), 0.0) << "it hangs in the air";
    EXPECT_EQ(value(*body_, kChargerBodyTimer), 115.0);
    EXPECT_TRUE(body_->is_animation("Spin"));
    // Aimed from the body's middle at 48 above the player's feet, between
    // 45 and 135 degrees.
    struct Aim {
        double player_x, player_y;
        bool clamped;
    };
    // The first player is far below and a little to the right, inside the bounds. The second is
    // 1400 to the left and just below, an angle near 180, which is held at 135.
    for (const Aim& a : {Aim{1600, 1000, false}, Aim{100, 700, true}}) {
        SCOPED_TRACE(a.player_x);
        player->set_position(a.player_x, a.player_y);
        set_value(*body_, kChargerBodyTimer, 79.5);
        // Both ends are cut to whole pixels before subtracting, and this is worked out before the
        // tick, from the place the body aims from.
        const double dy = std::trunc(a.player_y - 48) - std::trunc(body_->exact_y - body_->get_scaled_height() / 2.0);
        const double dx = std::trunc(a.player_x) - std::trunc(body_->exact_x);
        run();
        EXPECT_DOUBLE_EQ(value(*body_, kChargerBodyDiveAngle), a.clamped ? 135.0 : degrees_atan2(dy, dx));
    }
    // Aims once more at the first position, because the steps below rely on a dive angle of 45.
    player->set_position(1400, 100);
    set_value(*body_, kChargerBodyTimer, 79.5);
    run();

    set_value(*body_, kChargerBodyTimer, 139.5);
    const double x = npc_->exact_x;
    const double y = npc_->exact_y;
    run();
    EXPECT_NEAR(npc_->exact_x, x + cos_degrees(45) * 1500 * frame_delta, 1e-9);
    EXPECT_EQ(state(), kChargerDive);

    // Recorded after a dive tick that met no ground. These are the values the landing must put
    // back, and the burst's expected place is worked out from them too.
    const double last_x = value(*npc_, kNpcX);
    const double last_y = value(*npc_, kNpcY);
    Sprite* ground = make(kObstacleList, 0, 0);
    ground->set_width(400);
    ground->set_height(400);
    // The block starts 20 below the NPC and centred on it, then rises a pixel at a time until they
    // touch, so the overlap is slight. The bound of 400 above the old height ends the loop if they
    // don't meet.
    ground->set_position(npc_->exact_x - 200, npc_->exact_y + 20);
    while (!npc_->overlaps(*ground) && ground->exact_y > y - 400) ground->set_position(ground->exact_x, ground->exact_y - 1);
    std::vector<Heard> heard;
    std::vector<Sprite*> made = effects_made_by([&] { heard = heard_in_run(); });
    EXPECT_EQ(heard, (std::vector<Heard>{{29, 1.4, 0}}));
    // A burst fading at 800 at the body's middle where the dive's step met
    // the ground.
    EXPECT_EQ(std::count_if(made.begin(), made.end(), [](const Sprite* e) { return e->is_animation("Smoke 1"); }), 3)
        << "three pink puffs";
    // The puffs are counted first because this keeps just the sprites on frame 12, which leaves
    // the burst alone to be checked.
    made.erase(std::remove_if(made.begin(), made.end(), [](const Sprite* e) { return e->get_frame() != 12; }),
               made.end());
    ASSERT_EQ(made.size(), 1u);
    // The burst is one dive step past the recorded position, cut to whole pixels, while the NPC
    // itself goes back; the two places must not be mixed up.
    EXPECT_EQ(made[0]->exact_x, std::trunc(last_x + cos_degrees(45) * 1500 * frame_delta));
    EXPECT_EQ(made[0]->exact_y,
              std::trunc(last_y + sin_degrees(45) * 1500 * frame_delta - npc_->get_scaled_height() / 2.0));
    EXPECT_EQ(value(*made[0], kEffectsSubOpacity), 800);
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body_->exact_x)}));
    EXPECT_EQ(value(*view_camera, kScrollShake), 10) << "the landing shakes the view";
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 20);
    EXPECT_EQ(state(), kChargerPatrol);
    EXPECT_EQ(value(*npc_, kNpcEnabled), 1.0);
    EXPECT_EQ(npc_->exact_x, last_x) << "back where the last dive tick left it";
    EXPECT_EQ(npc_->exact_y, last_y);
}

}  // namespace enemy_charger_test

namespace enemy_charger_test {

TEST_F(ChargerTest, TheDashStartsAt100AndTheChargeEndsAt160WithABow) {
    player->set_position(1300, 600);
    set_value(*body_, kChargerBodyState, kChargerCharge);
    // One tick reaches 100, where the dash begins, and the timer skips on to 105 in that same
    // tick.
    set_value(*body_, kChargerBodyTimer, 99);
    set_value(*npc_, kNpcDirection, -1);
    set_value(*npc_, kNpcMaxSpeed, 650);
    std::vector<Heard> heard;
    // From a seed at the tops of the first smoke puff's speed 300 + r(251)
    // and way r(360), past its size.
    random_seed = level_frame::seed_for({{1001, level_frame::kAnyDraw}, {251, 250}, {360, 359}});
    const std::vector<Sprite*> dash = effects_made_by([&] { heard = heard_in_run(); });
    EXPECT_EQ(heard, (std::vector<Heard>{{43, 1.2, 4}, {44, 3, 6}}));
    ASSERT_EQ(dash.size(), 3u + 1u) << "three smoke puffs and the burst";
    EXPECT_TRUE(dash[0]->is_animation("Smoke 1"));
    EXPECT_EQ(value(*dash[0], kEffectsMoveSpeed), 550);
    EXPECT_EQ(value(*dash[0], kEffectsMoveDir), 359);
    EXPECT_EQ(dash[0]->exact_x, 1500);
    EXPECT_EQ(dash[0]->exact_y, std::trunc(npc_->exact_y - npc_->get_scaled_height() / 2.0)) << "at its middle";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, 1500))) << "from the NPC";
    ASSERT_FALSE(dash.empty());
    const Sprite& burst = *dash.back();
    EXPECT_EQ(burst.get_frame(), 12);
    EXPECT_EQ(value(burst, kEffectsSubOpacity), 800);
    EXPECT_EQ(burst.exact_x, 1500);
    EXPECT_EQ(burst.exact_y, std::trunc(npc_->exact_y - npc_->get_scaled_height() / 2.0)) << "at its middle";
    EXPECT_EQ(burst.layer, &frames.layer(kLayerSprites));
    EXPECT_EQ(value(*body_, kChargerBodyTimer), 105);
    EXPECT_TRUE(body_->is_animation("Charge"));
    EXPECT_EQ(body_->speed, 25);
    EXPECT_EQ(value(*npc_, kNpcMoving), 1);
    // The dash runs at the NPC's top speed, signed by its direction: 650 times -1.
    EXPECT_EQ(value(*npc_, kNpcSpeed), -650);

    set_value(*body_, kChargerBodyTimer, 159);
    // Moved 100 from where the dash started, so that puffs made at the old place would fail the
    // position checks.
    npc_->set_position(1400, 600);
    // From a seed at the tops of the first puff's speed and way.
    const std::uint32_t seed = level_frame::seed_for({{201, 200}, {61, 60}});
    random_seed = seed;
    std::vector<int> draws;
    // Reading the draws moves the generator on, so the seed is put back before the run. Even
    // places hold a speed, r(201), and odd ones a heading, r(61), in the order the three puffs
    // draw them.
    for (int i = 0; i < 6; ++i) draws.push_back(random(i % 2 == 0 ? 201 : 61));
    EXPECT_EQ(draws[0], 200);
    EXPECT_EQ(draws[1], 60);
    random_seed = seed;
    const std::vector<Sprite*> puffs = effects_made_by([&] { heard = heard_in_run(); });
    EXPECT_EQ(heard, (std::vector<Heard>{{16, 0.8, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body_->exact_x)}));
    EXPECT_EQ(state(), kChargerPatrol);
    EXPECT_EQ(value(*body_, kChargerBodyTimer), 0);
    EXPECT_TRUE(body_->is_animation("Bow"));
    EXPECT_EQ(body_->get_frame(), 4);
    EXPECT_EQ(value(*npc_, kNpcMoving), 0);
    // The charge lowers the NPC to a height of 64, so its end has to restore both the stored size
    // and the sprite's own.
    EXPECT_EQ(value(*npc_, kNpcWidth), 64);
    EXPECT_EQ(value(*npc_, kNpcHeight), 96);
    EXPECT_EQ(npc_->get_scaled_width(), 64);
    EXPECT_EQ(npc_->get_scaled_height(), 96);
    ASSERT_EQ(puffs.size(), 3u) << "three pink puffs";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Sprite& puff = *puffs[i];
        EXPECT_TRUE(puff.is_animation("Smoke 1"));
        EXPECT_EQ(puff.exact_x, 1400) << "at the NPC";
        EXPECT_EQ(puff.exact_y, 600);
        EXPECT_EQ(value(puff, kEffectsMoveSpeed), 100 + draws[2 * i]) << "the speed drawn first";
        EXPECT_EQ(value(puff, kEffectsMoveDir), 240 + draws[2 * i + 1]);
        EXPECT_EQ(puff.get_scaled_width(), puff.get_image_width()) << "at its image's size";
        EXPECT_EQ(puff.blend_color.g, 160);
    }
}

// The dive's jump: at 40 the timer skips to 55, the body takes the jump pose
// and three big pink puffs go straight up around the NPC's feet, pushed to
// the back of their layer; from 55 to 80 the leap's upward speed falls by 35
// a tick, from 875.
TEST_F(ChargerTest, TheDiveJumpsAt40WithPinkPuffsAndLeapsUntil80) {
    set_value(*npc_, kNpcEnabled, 1);
    set_value(*npc_, kNpcSpeed2, 0);
    set_value(*body_, kChargerBodyState, kChargerDive);

    // Its first ticks, up to 5, bow slowly.
    set_value(*body_, kChargerBodyTimer, 0);
    run();
    EXPECT_TRUE(body_->is_animation("Bow"));
    EXPECT_EQ(body_->speed, 8);

    set_value(*body_, kChargerBodyTimer, 38.5);
    run();
    EXPECT_EQ(value(*body_, kChargerBodyTimer), 39.5) << "still crouching";
    EXPECT_FALSE(body_->is_animation("Running"));
    EXPECT_EQ(value(*npc_, kNpcSpeed2), 0.0);

    set_value(*body_, kChargerBodyTimer, 39);
    // From a seed at the tops of the first puff's place and speed.
    const std::uint32_t seed = level_frame::seed_for({{65, 64}, {1, 0}, {251, 250}});
    random_seed = seed;
    std::vector<int> draws;
    for (int i = 0; i < 3; ++i) {
        draws.push_back(random(65));
        draws.push_back(random(1001));
        draws.push_back(random(251));
    }
    EXPECT_EQ(draws[0], 64);
    EXPECT_EQ(draws[2], 250);
    random_seed = seed;
    std::vector<Heard> heard;
    const std::vector<Sprite*> puffs = effects_made_by([&] { heard = heard_in_run(); });
    EXPECT_EQ(value(*body_, kChargerBodyTimer), 55.0);
    EXPECT_TRUE(body_->is_animation("Running"));
    EXPECT_EQ(body_->get_frame(), 3);
    EXPECT_EQ(heard, (std::vector<Heard>{{43, 1.5, 5}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, npc_->exact_x)}));
    EXPECT_EQ(value(*npc_, kNpcSpeed2), -875.0) << "the leap starts in the same tick";
    ASSERT_EQ(puffs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Sprite& puff = *puffs[static_cast<std::size_t>(i)];
        const double scale = (3500.0 + draws[3 * i + 1]) / 1000.0;
        EXPECT_TRUE(puff.is_animation("Smoke 1"));
        EXPECT_EQ(puff.exact_x, npc_->exact_x - 32 + draws[3 * i]);
        EXPECT_EQ(puff.exact_y, npc_->exact_y);
        EXPECT_NEAR(puff.get_scaled_width(), puff.get_image_width() * scale, 1e-3);
        EXPECT_NEAR(puff.get_scaled_height(), puff.get_image_height() * scale, 1e-3);
        EXPECT_EQ(value(puff, kEffectsMoveSpeed), 300.0 + draws[3 * i + 2]);
        EXPECT_EQ(value(puff, kEffectsMoveDir), -90.0);
        EXPECT_EQ(puff.blend_color.r, 255);
        EXPECT_EQ(puff.blend_color.g, 160);
        EXPECT_EQ(puff.blend_color.b, 253);
        EXPECT_EQ(puff.layer, &frames.layer(kLayerSprites));
    }
    EXPECT_EQ(puffs[2]->get_index_in_layer(), 1) << "the last one made is the backmost";

    struct Leap {
        double timer_before;
        double speed2;
    };
    // The upward speed is 35 times what is left to 80, after the tick's own step: 64 becomes 65,
    // leaving 15, so -525, and 78.5 becomes 79.5, leaving half a tick, so -17.5.
    const Leap leap[] = {{55, -840}, {64, -35 * 15}, {78, -35}, {78.5, -17.5}};
    for (const Leap& l : leap) {
        SCOPED_TRACE(l.timer_before);
        set_value(*body_, kChargerBodyTimer, l.timer_before);
        run();
        EXPECT_EQ(value(*npc_, kNpcSpeed2), l.speed2);
    }
    // Cleared first, so that a speed written by one more leap tick would show.
    set_value(*npc_, kNpcSpeed2, 0);
    set_value(*body_, kChargerBodyTimer, 79);
    run();
    EXPECT_EQ(value(*npc_, kNpcSpeed2), 0.0) << "at 80 the leap is over: the aim";
    EXPECT_EQ(value(*body_, kChargerBodyTimer), 115.0);
}

TEST_F(ChargerTest, From1TheWindUpSkipsFrom50To70) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        set_global(frames, kGlobalDifficulty, difficulty);
        set_value(*body_, kChargerBodyState, kChargerCharge);
        set_value(*body_, kChargerBodyTimer, 49);
        run();
        // From difficulty 1 the tick that reaches 50 goes on to 70 at once, which makes the
        // wind-up 20 ticks shorter; below that it counts on from 50.
        EXPECT_EQ(value(*body_, kChargerBodyTimer), difficulty >= 1 ? 70 : 50);
    }
}

}  // namespace enemy_charger_test
