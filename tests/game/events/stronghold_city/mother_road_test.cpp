// One blow to the city boss's head followed through the whole fight body as
// the level runs it, with the shared enemy death after it every tick: the
// knock-down, the hang, the fall, Mina's last punch and the defeat to its
// end. The parts are each tested on their own elsewhere; this is the road
// between them.
#include <functional>

#include "tests/game/events/stronghold_city/mother_knockdown_fixture.h"

namespace mother_knockdown_test {

class MotherRoadTest : public ::testing::Test, public MotherKnockdownFixture {
protected:
    MotherRoadTest() {
        set_key(kMotherAnimation, kMotherIdle);
        // The behaviour's keys, as the fight's start signal leaves them:
        // the defeat counts on its clock being there.
        for (StoreKey k : {kMotherBehave2, kMotherBehave3, kMotherBehave4}) set_key(k, 0);
        // The head is open to blows only in the head shots, an action of
        // the selector, which stays busy until the knock-down ends it.
        set_key(kMotherBusy, 1);
    }

    // A tick of the fight body, then the shared enemy death.
    void road() {
        run_cityone_encounters(frames);
        run_enemy_death();
    }
    void road_tick() { tick([&] { road(); }); }
    int road_ticks_until(const std::function<bool()>& done, int most) {
        return ticks_until([&] { road(); }, done, most);
    }
};

TEST_F(MotherRoadTest, OneBlowToTheHeadLeadsThroughTheLastPunchToTheEndScene) {
    set_key(kMotherSeeded2, 1);
    set_value(*first_npc(kMotherHeadTarget), kNpcHealth, 1000);
    road_tick();
    ASSERT_EQ(key(kMotherAnimation), kMotherKnockdown);

    // The hang holds her until the usurper power reaches her.
    ASSERT_GT(road_ticks_until([&] { return value(body(), kNpcUsurper) == 1; }, 60), 0);
    set_value(body(), kNpcUsurper, 2);
    road_tick();
    ASSERT_EQ(key(kMotherAnimVar3), 1) << "falling";
    set_value(body(), kNpcAir, 0);  // the floor, as the enemy motion finds it
    road_tick();
    ASSERT_GE(key(kMotherAnimVar3), 2) << "landed";

    set_key(kMinaSeed, kMinaPunching);
    mina_at_frame(5);
    road_tick();
    ASSERT_EQ(key(kMotherSeeded), 1) << "the last punch";

    // The body target lives until the defeat takes over, and the defeat
    // runs to its end: the store emptied, the end scene, the fight off.
    bool defeated = false;
    const int ended = road_ticks_until([&] {
        if (has(kMotherBehave) && key(kMotherBehave) >= kMotherDefeated) defeated = true;
        if (!defeated) {
            EXPECT_NE(first_npc(kMotherRiderTarget), nullptr) << "the body target went before the defeat";
        }
        return !has(kMotherBehave);
    }, 900);
    ASSERT_GT(ended, 0) << "the defeat never ended: behave " << key(kMotherBehave) << " phase " << key(kMotherAnimVar3) << " anim " << key(kMotherAnimation) << " defeated " << defeated << " clock " << key(kMotherBehave2);
    EXPECT_TRUE(defeated);
    EXPECT_EQ(key(kCutsceneNo), 2);
    EXPECT_FALSE(flag(frames, LevelFlag::kMotherFight));
}

}  // namespace mother_knockdown_test
