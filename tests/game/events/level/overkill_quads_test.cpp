// The reward of beaten NPCs in stack quads: the routine's gate, the bonus
// past the beaten line, the cap, the payout and its "Overstun"; and the
// same body on the dead enemies' drops, counted from 0.
#include <gtest/gtest.h>

#include "game/events/enemies/enemies.h"
#include "level_frame_support.h"

namespace overkill_quads_test {

using level_test::LevelFixture;

class OverkillQuadsTest : public ::testing::Test, public LevelFixture {
protected:
    OverkillQuadsTest() { progress(frames).insert(kStackSlots, 1); }

    // The NPC joins its lists at once, so a routine can select it without a commit. How far its
    // health lies below the beaten line decides the bonus added to its quads.
    Sprite& npc(double quads, double health, double maxhealth, double x = 300) {
        Sprite& n = put(create_NPC, x, 500);
        set_value(n, kNpcType, 18);
        set_value(n, kNpcQuads, quads);
        set_value(n, kNpcHealth, health);
        set_value(n, kNpcMaxHealth, maxhealth);
        return n;
    }
    // Stack quads are recognised by effect type 48.
    int stack_quads() const {
        int n = 0;
        for (const Sprite* e : made(kEffectsList)) n += value(*e, kEffectsType) == 48 ? 1 : 0;
        return n;
    }
    // Any made effect on the HUD layer that is not a stack quad counts as an overstun, whatever
    // its type.
    int overstuns() {
        int n = 0;
        for (const Sprite* e : made(kEffectsList)) n += layer_of(*e) == kLayerHud && value(*e, kEffectsType) != 48 ? 1 : 0;
        return n;
    }
};

TEST_F(OverkillQuadsTest, TheRoutinesGateBonusCapAndPayout) {
    struct Case {
        const char* name;
        bool group_on;
        double character;
        double quads;
        double health;
        double quads_after;
        int paid;
        int overstun;
    };
    // In the first case the bonus is 8 * 1.0667 = 8.53, so the NPC ends with 14.53 quads: the
    // value keeps its fraction while only 14 whole quads are paid out. An NPC with no quads gets
    // no bonus however low its health, and the cap of 20 holds for the value and the payout alike.
    const Case cases[] = {
        // int(30 / 3.5) = 8 quads, times 160 / 150 in single precision.
        {"a bonus", true, 0, 6, 970, 6 + 8 * static_cast<double>(160.0f / 150.0f), 14, 1},
        {"just above the bonus", true, 0, 6, 980, 6, 6, 0},
        {"capped", true, 0, 6, 800, 20, 20, 1},
        {"no quads", true, 0, 0, 800, 0, 0, 0},
        {"its group off", false, 0, 6, 800, 6, 0, 0},
        {"another character", true, 1, 6, 800, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The commit moves the effects of the case before out of the waiting instances, so that
        // both counts below start again from 0.
        frames.commit_new_instances();
        set_flag(frames, LevelFlag::kSharedRoutines, c.group_on);
        set_value(player_controller(frames), kMotherCharacter, c.character);
        Sprite& beaten = npc(c.quads, c.health, 1160);
        Sprite& other = npc(3, 500, 1160, 900);  // not selected: untouched
        // The routine works on the current selection. The other NPC has health low enough for a
        // bonus, so its unchanged 3 quads show that the narrowed selection was respected.
        frames.list(kNpcList).select_all();
        keep_if(frames.list(kNpcList), [&](const FrameObject& o) { return &o == &beaten; });
        call_filter_low_npcs(frames);
        // The comparison allows for rounding because the bonus factor is computed in single
        // precision.
        EXPECT_DOUBLE_EQ(value(beaten, kNpcQuads), c.quads_after);
        EXPECT_EQ(value(other, kNpcQuads), 3.0);
        EXPECT_EQ(stack_quads(), c.paid);
        EXPECT_EQ(overstuns(), c.overstun);
        beaten.destroy();
        other.destroy();
    }
}

TEST_F(OverkillQuadsTest, TheDeadEnemiesDropsCountFromZero) {
    // Here the line is health 0, so -100 is 100 past it: 2 + 28 * 2 = 58 quads, cut to 20. The
    // other NPC has 10 health left and must keep its 5 quads.
    Sprite& dead = npc(2, -100, 300);
    set_value(dead, kNpcVulnerable, 0);
    Sprite& alive = npc(5, 10, 300, 700);
    roll_enemy_drops(frames);
    // int(100 / 3.5) = 28 quads times 300 / 150, capped at 20.
    EXPECT_EQ(value(dead, kNpcQuads), 20.0);
    EXPECT_EQ(value(alive, kNpcQuads), 5.0);
    EXPECT_EQ(stack_quads(), 20);
    EXPECT_EQ(overstuns(), 1);
}

}  // namespace overkill_quads_test
