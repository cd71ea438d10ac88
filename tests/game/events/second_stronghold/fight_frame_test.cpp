// The fights' shared boss bar: the first boss's health held within 0 and
// its maximum, the maximum fixed on the bar's first tick, only the
// selected items written.
#include <vector>

#include "game/definitions/values/object220.h"
#include "tests/game/events/second_stronghold/second_stronghold_fixture.h"

namespace fight_frame_test {

class BossBarTest : public second_stronghold_fixture::StrongholdFixture {
protected:
    BossBarTest() {
        for (double kind : {kHudKindBossTrail, kHudKindBossHealth, kHudKindBossMarker, kHudKindBossFrame}) {
            Sprite& item = place(kHudItemList);
            set_value(item, kHudItemKind, kind);
            items.push_back(&item);
        }
        box = &place(kHudItemList);
        set_value(*box, kHudItemKind, kHudKindBossBox);
    }
    // As a fight's root runs it: the bar's items selected, the two sums at 0.
    void update_bar() {
        narrow(frames, kHudItemList, is_boss_bar_item, [&] {
            set_global(frames, kGlobalCounter, 0);
            set_global(frames, kGlobalScratch3, 0);
            update_concernb_boss_bar(frames);
        });
    }
    void expect_bar(double health, double most) {
        for (const Sprite* item : items) {
            EXPECT_EQ(value(*item, kBossBarHealth), health);
            EXPECT_EQ(value(*item, kBossBarMaxHealth), most);
        }
    }

    std::vector<Sprite*> items;
    Sprite* box = nullptr;
};

TEST_F(BossBarTest, TheFirstBossAloneCountsWithItsHealthHeldInItsRange) {
    const struct {
        double health, most, shown;
    } cases[] = {{40, 100, 40}, {150, 100, 100}, {-20, 100, 0}, {0, 100, 0}, {100, 100, 100}};
    Sprite& first = boss();
    boss(70, 300);
    place(kNpcList);  // not a boss
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        set_value(first, kNpcHealth, c.health);
        set_value(first, kNpcMaxHealth, c.most);
        w.remove(kBossMax);
        update_bar();
        expect_bar(c.shown, c.most);
        EXPECT_EQ(global(frames, kGlobalCounter), c.shown);
        EXPECT_EQ(global(frames, kGlobalScratch3), c.most);
        EXPECT_EQ(w.number(kBossMax), c.most);
    }
    EXPECT_EQ(value(*box, kBossBarHealth), 0) << "an item the caller did not select";
}

// The maximum of the bar's first tick stays: a later change of the boss's
// maximum moves the health's range, not the bar's maximum, until the bar
// is made anew (which removes "bossmax").
TEST_F(BossBarTest, TheBarKeepsTheMaximumOfItsFirstTick) {
    Sprite& b = boss(500, 800);
    update_bar();
    expect_bar(500, 800);
    set_value(b, kNpcMaxHealth, 400);
    update_bar();
    expect_bar(400, 800);
    w.remove(kBossMax);
    update_bar();
    expect_bar(400, 400);
}

TEST_F(BossBarTest, WithoutABossTheBarShowsNothingAndTheSelectionComesBack) {
    Sprite& other = place(kNpcList);
    set_value(other, kNpcHealth, 30);
    set_value(other, kNpcMaxHealth, 60);
    update_bar();
    expect_bar(0, 0);
    EXPECT_TRUE(w.has(kBossMax));
    EXPECT_EQ(frames.list(kNpcList).selected_count(), frames.list(kNpcList).instance_count());
}

}  // namespace fight_frame_test
