// The launcher's heat and electric charge, and their gauges.
#include <vector>

#include "game/definitions/values/object220.h"
#include "game/definitions/values/scroll.h"
#include "game/events/player_tools/launcher_shots.h"
#include "tools_test_support.h"

namespace electric_charge_test {

// Sets up the launcher's heat and charge by hand and steps update_electric_charge tick by tick.
// The tests read the meters back from the launcher and their display from the gauge sprites made
// by hud().
class ElectricChargeTest : public tools_test::CharacterFixture {
public:
    ElectricChargeTest() {
        bank.add_sound(83);
        bank.add_sound(30);
    }
    Sprite& hud(double kind) {
        Sprite& item = *make<Sprite>(kHudItemList, 0, 0);
        set_value(item, kHudItemKind, kind);
        return item;
    }
    void run() {
        tick([&] { update_electric_charge(frames); });
    }
    // Ticks until the condition holds, at most `limit`.
    template <typename Done>
    int ticks_until(Done&& done, int limit) {
        // The condition is tested before each tick, so one that already holds gives 0. A condition
        // that is never met gives the limit, which is why callers compare the count with an exact
        // number.
        int n = 0;
        while (!done() && n < limit) {
            run();
            ++n;
        }
        return n;
    }
};

TEST_F(ElectricChargeTest, ABombOverheatsTheLauncherUntilItHasCooledAtItsRate) {
    Sprite& gauge = hud(kHudKindHeatGauge);
    set_value(launcher(), kOverlayHeat, 1001);
    set_value(launcher(), kOverlayCoolingRate, 900);
    run();
    EXPECT_EQ(value(launcher(), kOverlayOverheated), 1);
    // The heat of 1001 is first cut to 1000 and then cooled in the same tick, by 900 a second or
    // 15 a tick, leaving 985.
    EXPECT_NEAR(value(launcher(), kOverlayHeat), 1000 - 15, 1e-9);
    EXPECT_EQ(gauge.blend_color.g, 0) << "red while overheated";
    // A charge made meanwhile must be made again.
    set_value(input(), kInputHelperSpecialHeld, 50);
    set_value(input(), kInputHelperConfirmHold, 1);
    set_value(launcher(), kOverlayChargeTimer, 4);
    // From 985 at 15 a tick, 65 ticks leave 10 and the 66th reaches 0; the tick already run above
    // makes 67.
    const int ticks = ticks_until([&] { return value(launcher(), kOverlayOverheated) == 0; }, 200);
    EXPECT_EQ(ticks, 66) << "1000 / 900 seconds in all";
    EXPECT_EQ(value(launcher(), kOverlayHeat), 0);
    EXPECT_EQ(gauge.blend_color.g, 235) << "yellow again";
    EXPECT_EQ(value(input(), kInputHelperSpecialHeld), 10);
    EXPECT_EQ(value(input(), kInputHelperConfirmHold), 0);
    EXPECT_EQ(value(launcher(), kOverlayChargeTimer), 0);
}

TEST_F(ElectricChargeTest, TheHeatHoldsDuringTheHotRoulette) {
    progress(frames).insert(kRouletteMode, 1);
    progress(frames).insert(kRouletteType, 8);
    set_value(launcher(), kOverlayHeat, 2002);
    set_value(launcher(), kOverlayCoolingRate, 900);
    // Ten ticks at this rate would take off 150 and leave 850, so a heat still at 1000 shows that
    // cooling is held back. The cut from 2002 to 1000 happens all the same.
    for (int i = 0; i < 10; ++i) run();
    EXPECT_EQ(value(launcher(), kOverlayHeat), 1000);
    EXPECT_EQ(value(launcher(), kOverlayOverheated), 1);
}

TEST_F(ElectricChargeTest, TheElectrifiedStateStartsOnceAndLastsLongerWithItem9) {
    struct Case {
        int items;
        int ticks;  // from the start to the discharge
    };
    // 400 units at 60, or 42.5 with one item, per second.
    const Case cases[] = {{0, 399}, {1, 564}};
    progress(frames).table().insert_double("stackslot1", 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        // The row without items needs the key to be absent, so it is removed first and written
        // only for a count above 0.
        progress(frames).table().remove("stackactive");
        if (c.items > 0) progress(frames).table().insert_double("stackactive", c.items);
        set_value(launcher(), kOverlayCharge, kChargeFull);
        run();
        EXPECT_EQ(value(camera(frames), kScrollShake), 7) << "the start's shake";
        EXPECT_EQ(plays(30).size(), 1u);
        // The start's shake is wiped here so that a second start during the countdown would be
        // seen in the check at the end.
        set_value(camera(frames), kScrollShake, 0);
        const int ticks = ticks_until([&] { return value(launcher(), kOverlayCharge) == 0; }, 1000);
        // The run() that began the electrification lies outside ticks_until, so it is added to the
        // count.
        EXPECT_EQ(ticks + 1, c.ticks);
        EXPECT_EQ(value(camera(frames), kScrollShake), 0) << "one start per electrification";
        level_frame::TestSoundBank::reset_channels();
    }
}

TEST_F(ElectricChargeTest, AnotherCharacterDischargesAtOnceAndAPartialChargeDrains) {
    set_value(launcher(), kOverlayCharge, 500);
    // One tick empties the meter completely for character 1, where character 0 below loses it bit
    // by bit.
    set_value(player(), kMotherCharacter, 1);
    run();
    EXPECT_EQ(value(launcher(), kOverlayCharge), 0);

    set_value(player(), kMotherCharacter, 0);
    set_value(launcher(), kOverlayCharge, 500);
    // A decay of 0 buys one tick without loss: that tick only raises it to 120. The next takes 120
    // / 60 = 2 units, 500 to 498, and raises the decay to 122, so each further tick takes a little
    // more.
    set_value(launcher(), kOverlayChargeDecay, 0);  // a charging group just ran
    run();
    EXPECT_EQ(value(launcher(), kOverlayCharge), 500);
    EXPECT_EQ(value(launcher(), kOverlayChargeDecay), 120);
    run();
    EXPECT_NEAR(value(launcher(), kOverlayCharge), 498, 1e-9);
    EXPECT_NEAR(value(launcher(), kOverlayChargeDecay), 122, 1e-9) << "the drain speeds up";
}

TEST_F(ElectricChargeTest, TheGaugesFadeInWithTheirMetersAndOutForTheReasonsGiven) {
    struct Case {
        const char* name;
        double invincible, character;
        bool arrow;
        double heat_level, electric_level;  // after 2 ticks, from 50 percent
    };
    // From 50, two ticks bring a fade in to 100 but a fade out only down to 25, so neither result
    // can be mistaken for a level that was left alone.
    const Case cases[] = {
        {"shown", 0, 0, false, 100, 100},
        {"invincible: both fade out", 5, 0, false, 25, 25},
        {"another character: the heat gauge fades out", 0, 1, false, 25, 25},
        {"an interaction arrow: both fade out", 0, 0, true, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& heat = hud(kHudKindHeatDriver);
        Sprite& electric = hud(kHudKindElectricDriver);
        Sprite& heat_gauge = hud(kHudKindHeatGauge);
        Sprite* arrow = nullptr;
        if (c.arrow) {
            arrow = &hud(kHudKindArrow);
            set_value(*arrow, kArrowRequest, kArrowAsked);
        }
        set_value(heat, kGaugeDriverLevel, 50);
        set_value(electric, kGaugeDriverLevel, 50);
        set_value(player(), kMotherInvincible, c.invincible);
        set_value(player(), kMotherCharacter, c.character);
        set_value(launcher(), kOverlayHeat, 500);
        // Without cooling the heat stays at 500, so a gauge that fades out does so for the row's
        // reason and not because its meter ran empty.
        set_value(launcher(), kOverlayCoolingRate, 0);
        set_value(launcher(), kOverlayCharge, c.character == 0 ? 500 : 0);
        set_value(launcher(), kOverlayChargeDecay, 0);
        run();
        run();
        EXPECT_EQ(value(heat, kGaugeDriverLevel), c.heat_level);
        EXPECT_EQ(value(electric, kGaugeDriverLevel), c.electric_level);
        // The gauge's alpha follows the heat driver's level: 25 percent gives 63.75, cut to 63,
        // and 100 percent gives 255.
        EXPECT_EQ(heat_gauge.blend_color.a, static_cast<int>(c.heat_level / 100 * 255 > 255 ? 255
                                                                                             : c.heat_level / 100 * 255));
        for (Sprite* s : {&heat, &electric, &heat_gauge}) s->destroy();
        if (arrow != nullptr) arrow->destroy();
        tick([] {});
    }
}

}  // namespace electric_charge_test
