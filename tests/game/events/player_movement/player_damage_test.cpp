/*
 * Checks how update_player_damage turns hit boxes and electric traps that touch the player into
 * lost health. The player's invincibility decides whether a touch counts, and a hit that counts
 * sets it to 90 ticks and leaves the "hurted" key in the working store. Because these outlast the
 * call, a test that wants another hit at once has to reset the invincibility first.
 */
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "player_test_support.h"

namespace player_damage_test {

using player_test::PlayerFixture;

class DamageTest : public PlayerFixture {
public:
    DamageTest() { put_player(400, 300); }
    double health() { return value(reference_object(frames), kReferenceHealth); }
    // Makes a box that hurts the player on touch: type 0 with a reach of 2. In the cases below a
    // reach of 1 hurts the player as well, and 0 does not.
    Sprite& hit_box(double x, double y, double damage) {
        Sprite& box = add(create_Randoms, x, y, 3);
        set_value(box, kRandomsType, 0);
        set_value(box, kRandomsValue2, damage);
        set_value(box, kRandomsValue3, 2);
        return box;
    }
};

TEST_F(DamageTest, AnOverlappingHitBoxHurtsAVulnerablePlayerByItsDamage) {
    struct Case {
        const char* name;
        double invincible, type, reach, x;
        bool hurts;
        double invincible_after;
    };
    // The count goes down before the touch is judged: from 5 it reaches 4 and the player is
    // spared, from 1 it reaches 0 and the hit lands in the same tick. Of the negative values, -5
    // lets the hit through and -10 blocks it and stays. A hit costs 14 of 100 health.
    const Case cases[] = {
        {"hits the player", 0, 0, 2, 410, true, 90},
        {"hits everything", -5, 0, 1, 410, true, 90},
        {"hits enemies only", 0, 0, 0, 410, false, 0},
        {"another kind of Randoms", 0, 5, 2, 410, false, 0},
        {"not touching", 0, 0, 2, 700, false, 0},
        {"scripted invincibility", -10, 0, 2, 410, false, -10},
        {"still invincible", 5, 0, 2, 410, false, 4},
        {"invincible until this tick", 1, 0, 2, 410, true, 90},
    };
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.working().clear();
        set_value(reference_object(frames), kReferenceHealth, 100);
        set_value(player(), kMotherInvincible, c.invincible);
        Sprite& box = hit_box(c.x, 320, 14);
        set_value(box, kRandomsType, c.type);
        set_value(box, kRandomsValue3, c.reach);
        update_player_damage(frames);
        EXPECT_EQ(health(), c.hurts ? 86 : 100);
        EXPECT_EQ(value(player(), kMotherHurt), 0);
        EXPECT_EQ(value(player(), kMotherInvincible), c.invincible_after);
        EXPECT_EQ(working(frames).has(store_key("hurted")), c.hurts);
        // A box left in place would go on touching the player and hurt it in the rows that expect
        // no hit.
        box.destroy();
        frames.process_destroy_queue();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "spend_spare_stack_slot is not built yet\n");
}

TEST_F(DamageTest, AfterAHitThePlayerIsSparedUntilItsInvincibilityRunsOut) {
    hit_box(410, 320, 10);
    testing::internal::CaptureStdout();
    int hits = 0;
    int hurted_ticks = 0;
    double last = health();
    // A hit on tick 1 sets 90, which the next 90 ticks count down to 0, so tick 91 hits again, and
    // likewise tick 181: 100 - 3 * 10 = 70.
    run_ticks(181, [&] {
        update_player_damage(frames);
        if (health() < last) ++hits;
        last = health();
        if (working(frames).has(store_key("hurted"))) ++hurted_ticks;
    });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(hits, 3) << "ticks 1, 91 and 181";
    EXPECT_EQ(health(), 70);
    EXPECT_EQ(hurted_ticks, 20 + 20 + 1) << "\"hurted\" lasts 20 ticks from each hit; the last hit is on the last tick";
}

TEST_F(DamageTest, ElectricTrapsAddTheirDamageOrShock) {
    Sprite& trap = add(create_object_162, 400, 320);
    set_value(trap, kObject162Kind, kPropKindTrap);
    set_value(trap, kObject162TrapDamage, 7);
    set_value(trap, kObject162Locked, 1);
    update_player_damage(frames);
    EXPECT_EQ(health(), 100) << "a trap that is not armed";
    set_value(trap, kObject162Locked, 0);
    testing::internal::CaptureStdout();
    update_player_damage(frames);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(health(), 93);

    // The hit just taken made the player invincible, which would hide the second trap effect.
    set_value(player(), kMotherInvincible, 0);
    // A damage of -1 selects the shock in place of a loss, so the health stays at 93.
    set_value(trap, kObject162TrapDamage, -1);
    testing::internal::CaptureStdout();
    update_player_damage(frames);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "shock_player is not built yet\n");
    EXPECT_EQ(health(), 93);
}

}  // namespace player_damage_test
