/*
 * Checks how a tesla coil picks a target, fires at it and powers its channel. Each tick the coil
 * measures from its tip, image point 0, to possible targets; while it fires, the working key named
 * after its channel exists and its bolt is visible. The bolt is a separate effect that carries the
 * coil's id. A progress record for the coil's elecvator greys it and stops it firing, and a
 * mechanic that is not firing removes the key of the channel it names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace tesla_test {

using mechanics_test::MechanicsTest;

// A coil of channel 4 at (1000, 500) with the default range, greyed by the
// record of elecvator 7, set up by its first tick.
class TeslaTest : public MechanicsTest {
protected:
    // The base class is built before this member, so the coil can be placed here. Channel and
    // elecvator are set before the tick, which fills in the default range and makes the bolt.
    TeslaTest() : coil(mechanic(kKindTeslaCoil, 1000, 500)) {
        put_player(3000, 3000);
        set_value(coil, kObject162TeslaChannel, 4);
        set_value(coil, kObject162CoilElecvator, 7);
        tick();
    }
    Sprite& effect(double type, int x, int y) {
        Sprite& e = place(create_Effects, x, y, kLayerSprites);
        set_value(e, kEffectsType, type);
        return e;
    }
    int tip_x() { return coil.get_image_point_x(0); }
    int tip_y() { return coil.get_image_point_y(0); }
    // The presence of the key is what counts as power; its value is not looked at.
    bool powered() { return has_working("tesla_4"); }
    // Looks the bolt up afresh on each call and gives null if there is none, which the first test
    // rules out before using it.
    Sprite* bolt() {
        for (Sprite* e : instances(kEffectsList)) {
            if (value(*e, kEffectsType) == -1112 && value(*e, kEffectsVariable) == value(coil, kObject162Id)) return e;
        }
        return nullptr;
    }
    Sprite& coil;
};

TEST_F(TeslaTest, AFiringCoilPowersItsChannelThroughTheTickAfterItsLast) {
    EXPECT_EQ(value(coil, kObject162CoilRange), 384) << "no range given";
    ASSERT_NE(bolt(), nullptr);
    EXPECT_FALSE(bolt()->is_visible());
    Sprite& burst = effect(36, tip_x() + 100, tip_y());
    tick();
    EXPECT_EQ(value(coil, kObject162CoilFiring), 1);
    EXPECT_TRUE(powered());
    EXPECT_TRUE(bolt()->is_visible());
    EXPECT_EQ(bolt()->get_width(), 100) << "the bolt reaches the target";
    tick();
    EXPECT_TRUE(powered());
    // The next tick finds no target and stops firing, yet the key stays; only the tick after that
    // removes it.
    burst.destroy();
    tick();
    EXPECT_EQ(value(coil, kObject162CoilFiring), 0);
    EXPECT_TRUE(powered()) << "the key lives through the tick after the last firing";
    EXPECT_FALSE(bolt()->is_visible());
    tick();
    EXPECT_FALSE(powered());
}

TEST_F(TeslaTest, ALaterTargetTestOverridesAnEarlierOne) {
    // The target is 0 for none, 1 for the player, 2 for effects of type 36 or 30, and 3 for type
    // -16813. The range limit is inclusive: 384 is hit and 385 is not.
    struct Case {
        const char* name;
        std::vector<std::pair<double, int>> effects;  // type, distance right of the tip
        bool electrified;
        double target;
        int target_dx;
    } cases[] = {
        {"a burst", {{36, 200}}, false, 2, 200},
        {"an arc after a burst", {{36, 200}, {30, 100}}, false, 2, 100},
        {"a pulse after an arc", {{30, 100}, {-16813, 300}}, false, 3, 300},
        {"exactly at the range", {{36, 384}}, false, 2, 384},
        {"beyond the range", {{36, 385}}, false, 0, 0},
        {"the first burst out of range hides the second", {{36, 500}, {36, 100}}, false, 0, 0},
        {"the electrified player after a burst", {{36, 100}}, true, 1, 0},
    };
    Sprite& overlay = first_sprite(frames, kOverlay141List);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Sprite*> made;
        for (const auto& [type, dx] : c.effects) made.push_back(&effect(type, tip_x() + dx, tip_y()));
        // A charge of 1000 electrifies the player and so makes it a target; at 0 the player is
        // passed over.
        set_value(overlay, kOverlayCharge, c.electrified ? 1000 : 0);
        put_player(c.electrified ? tip_x() + 50 : 3000, 3000);
        if (c.electrified) put_player(tip_x() + 50, tip_y() + 40);
        tick();
        EXPECT_EQ(value(coil, kObject162CoilTarget), c.target);
        if (c.target == 1) {
            EXPECT_EQ(value(coil, kObject162CoilTargetX), player().x);
            // The coil aims half the player's height above its y, not at the y itself.
            EXPECT_EQ(value(coil, kObject162CoilTargetY), player().y - player().get_scaled_height() / 2);
        } else if (c.target != 0) {
            EXPECT_EQ(value(coil, kObject162CoilTargetX), tip_x() + c.target_dx);
        }
        for (Sprite* e : made) e->destroy();
        set_value(overlay, kOverlayCharge, 0);
        // One tick drops the target and the next removes the channel's key, so that no case starts
        // with power left from the last.
        ticks(2);
    }
}

TEST_F(TeslaTest, ACoilWhoseElecvatorIsRecordedIsGreyAndNeverFires) {
    // The record is added after the set-up tick, so the coil has to look for it on later ticks
    // too. It counts although its value is 0.
    frames.progress().insert_int("7+elecvator", 0);
    effect(36, tip_x() + 100, tip_y());
    ticks(3);
    EXPECT_EQ(value(coil, kObject162CoilFiring), 0);
    EXPECT_FALSE(powered());
    EXPECT_EQ(coil.blend_color.r, 127);
    EXPECT_EQ(coil.blend_color.b, 127);
    EXPECT_FALSE(bolt()->is_visible());
    EXPECT_EQ(bolt()->x, tip_x());
}

TEST_F(TeslaTest, AnyMechanicNotFiringReleasesTheChannelItsValue3Names) {
    // This is not a coil, which shows that the release depends on the channel and firing values
    // and not on the kind.
    Sprite& other = mechanic(kKindPart, 200, 200);
    set_value(other, kObject162Setup, 3);
    set_value(other, kObject162TeslaChannel, 9);
    frames.working().insert_double("tesla_9", 0);
    tick();
    EXPECT_FALSE(has_working("tesla_9"));
    // With firing set, the same mechanic leaves the key in place.
    set_value(other, kObject162CoilFiring, 1);
    frames.working().insert_double("tesla_9", 0);
    tick();
    EXPECT_TRUE(has_working("tesla_9"));
}

}  // namespace tesla_test
