/*
 * Runs the agent's attack routine for single ticks and checks what it does to the kMinaAttacking
 * timer and to the shot cooldown. The fixture builds one character and one agent and fills the
 * progress and working tables; a test then writes its inputs into those tables, calls
 * run_agent_kind_100_attack directly and reads the tables back. The table cases share one fixture,
 * so each first overwrites the mode and timer and clears the previous case's boss, flyer and shoot
 * request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemy_test_support.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object70.h"

namespace mina_attack_timer_test {

using namespace enemy_test;

class MinaAttackTimerTest : public ::testing::Test, public AreaGroupFixture {
protected:
    MinaAttackTimerTest() {
        add(create_N_Mina(0, 0), 2);
        agent = npc(kMinaAgent, 0, "", 600, 500);
        progress(frames).insert(kMinaMode, kAgentFollow);
        progress(frames).insert(kMinaAttacking, 0);
        // At 1 the routine leaves a pending shot cooldown alone; the last test sets it to 0 to
        // reach the branch that removes the cooldown.
        set_global(frames, kGlobalRoomStarted, 1);
    }
    double attacking() { return progress(frames).number(kMinaAttacking); }

    Sprite* agent = nullptr;
};

struct TimerCase {
    const char* what;
    double mode;
    double attacking_before;
    bool jump_stage_long;
    double flyer_phase;  // -1: no flyer
    bool asked_to_shoot;
    double attacking_after;
};

// At a 60 Hz tick each cause adds 1; the volley, run while the timer is
// above 0, adds 40 a second of its own.
TEST_F(MinaAttackTimerTest, TheCausesAddUpAndTheTimerIsHeldByMode) {
    // Two thirds a tick, so the first case ends at 3 + 0.667 = 3.667.
    constexpr double kVolleyStep = 40.0 / 60;
    const std::vector<TimerCase> cases = {
        {"three causes in one tick", kAgentAiming, 0, true, kFlyerSpinUp, true, 3 + kVolleyStep},
        {"no cause keeps the timer; the volley still runs", kAgentAiming, 10, false, -1, false, 10 + kVolleyStep},
        {"no cause at 0: nothing runs", kAgentFollow, 0, false, -1, false, 0},
        {"a flyer that only approaches", kAgentFollow, 0, false, kFlyerApproach, false, 0},
        {"the jump stage's cue stops the jump stage's cause", kAgentRest, 0, true, -1, false, 0},
        {"walking to the firing place holds it at 0", kAgentAssistWalking, 5, false, -1, true, 0},
        {"flyers do not count while aiming", kAgentAssistAiming, 0, false, kFlyerAttack, false, 0},
        {"capped at 25 outside the firing mode", kAgentFollow, 24.5, false, -1, true, 0},
        {"not capped while firing", kAgentAiming, 24.5, false, -1, true, 25.5 + kVolleyStep},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.what);
        progress(frames).set(kMinaMode, c.mode);
        progress(frames).set(kMinaAttacking, c.attacking_before);
        // Removed before the optional insert, or a request from the previous case would still
        // count here.
        working(frames).remove(kMakeMinaShoot);
        if (c.asked_to_shoot) working(frames).insert(kMakeMinaShoot, 1);
        each_instance(frames, kBossControllerList, [](Sprite& b) { b.destroy(); });
        each_instance(frames, kFlyerList, [](Sprite& f) { f.destroy(); });
        // The queue must run before new objects are added, so that this case sees just its own
        // boss and flyer.
        frames.process_destroy_queue();
        if (c.jump_stage_long) {
            Sprite* boss = add(create_N_Controller(0, 0), 2);
            set_value(*boss, kBlockrockBossSubState, kBlockrockSubStateJump);
            set_value(*boss, kBlockrockBossSubStateTimer, 350);
        }
        if (c.flyer_phase >= 0) set_value(*add(create_object_70(0, 0), 2), kFlyerPhase, c.flyer_phase);
        run_agent_kind_100_attack(frames, *agent);
        // 40 / 60 has no exact binary form, hence a tolerance.
        EXPECT_NEAR(attacking(), c.attacking_after, 1e-9);
    }
}

TEST_F(MinaAttackTimerTest, TheShotCooldownGoesOnARoomsFirstTick) {
    working(frames).insert(kDontShootDamnit, 12);
    run_agent_kind_100_attack(frames, *agent);
    EXPECT_TRUE(working(frames).has(kDontShootDamnit));
    set_global(frames, kGlobalRoomStarted, 0);
    run_agent_kind_100_attack(frames, *agent);
    EXPECT_FALSE(working(frames).has(kDontShootDamnit));
}

}  // namespace mina_attack_timer_test
