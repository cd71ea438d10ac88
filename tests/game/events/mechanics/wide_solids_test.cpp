/*
 * Checks two mechanics that carry a separate solid box, found through the id of its owner. The box
 * of a wide solid is moved along each tick unless the solid is held. A hanging block reports
 * whether the player is below it, and once it is knocked it flies off. The kind of knock decides
 * whether it also bursts, which removes its box, shakes the camera and leaves a hit box below.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "mechanics_test_support.h"

namespace wide_solids_test {

using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

class SolidsTest : public MechanicsTest {
protected:
    // Sets a view of 1280 by 720 with the reference at 0,0, so the middle of the view lies at y
    // 360. The player starts well away from the blocks.
    SolidsTest() {
        init_parameter_keys(frames);
        reference_object(frames).set_position(0, 0);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        put_player(3000, 3000);
    }
    // A hanging block of 96 by 64, set up.
    Sprite& block(int x = 600, int y = 400) {
        Sprite& b = mechanic(kKindLooseBlock, x, y);
        b.set_width(96);
        b.set_height(64);
        // The tick sets the block up, including its solid box, so callers can look for the box at
        // once.
        tick();
        return b;
    }
    std::vector<Sprite*> boxes_of(const Sprite& o) {
        return with_value(kSolidBlockList, kSolidBlockOwner, value(o, kObject162Id));
    }
    std::vector<Sprite*> player_hit_boxes() { return with_value(kRandomsList, kRandomsValue3, 2); }
};

TEST_F(SolidsTest, AWideSolidsBoxFollowsItWhileItIsNotHeld) {
    Sprite& solid = mechanic(kKindWideSolid, 1000, 500);
    tick();
    ASSERT_EQ(boxes_of(solid).size(), 1u);
    Sprite& box = *boxes_of(solid)[0];
    EXPECT_EQ(value(box, kSolidBlockTag), kSolidBlockWideSolid);
    EXPECT_EQ(box.get_width(), 256);
    EXPECT_EQ(box.get_height(), 96);
    solid.set_position(1100, 450);
    tick();
    // The solid's x is the middle of the box, so the box starts half its width of 256 further
    // left, at 972. The y is taken over unchanged.
    EXPECT_EQ(box.x, 1100 - 128);
    EXPECT_EQ(box.y, 450);
    set_value(solid, kObject162WideSolidHeld, 1);
    solid.set_position(1200, 450);
    tick();
    EXPECT_EQ(box.x, 1100 - 128) << "left where it was";
}

TEST_F(SolidsTest, AHangingBlockReportsThePlayerBelowItInTheLowerHalfOfTheView) {
    struct Case {
        int block_y;
        int player_x;
        int player_y;
        double below;
    };
    // Half the block's width is 48, so a player at 648 still counts and one at 649 does not. A
    // block at 359 is just above the middle of the view at 360. In the last case both share y 400,
    // so the player is not below.
    const Case cases[] = {
        {400, 648, 600, 1},  // within half its width
        {400, 649, 600, 0},
        {359, 600, 600, 0},  // in the upper half of the view
        {400, 600, 400, 0},  // not above the player
    };
    for (const Case& c : cases) {
        // Packs the case's three positions into one number, so a failure names its case.
        SCOPED_TRACE(c.player_x * 10000 + c.block_y * 10 + c.player_y);
        Sprite& b = block(600, c.block_y);
        put_player(c.player_x, c.player_y);
        tick();
        EXPECT_EQ(value(b, kObject162BlockPlayerBelow), c.below);
        b.destroy();
        // Really removes the block now, before the next case places another at the same x.
        frames.process_destroy_queue();
    }
}

TEST_F(SolidsTest, AKnockedBlockBurstsOnceThenFliesFadesAndGoes) {
    Sprite& b = block();
    Sprite& box = *boxes_of(b).at(0);
    set_value(b, kObject162BlockKnock, 1);
    set_value(b, kObject162BlockThrow, 1);
    tick();
    EXPECT_TRUE(is_destroyed(box));
    ASSERT_EQ(player_hit_boxes().size(), 1u);
    const Sprite& hit = *player_hit_boxes()[0];
    EXPECT_EQ(hit.y, 400 + 64) << "below the block, at the player under it";
    EXPECT_EQ(value(camera(frames), kScrollShake), 20);
    EXPECT_EQ(b.layer->index, kLayerBack);
    // The flight starts at -900, which is upward, and gains 1400 a second: about -876.67 after the
    // first tick.
    EXPECT_NEAR(value(b, kObject162BlockFall), -900 + 1400 * kTick, 1e-9);
    EXPECT_LT(b.exact_x, 600) << "thrown against its direction";
    // Clears the hit box of the burst, so that one found after the flight could only come from a
    // second burst.
    for (Sprite* r : instances(kRandomsList)) r->destroy();
    frames.process_destroy_queue();
    int flown = 1;
    std::uint8_t alpha_at_110 = 0;
    while (!is_destroyed(b) && flown < 200) {
        tick();
        ++flown;
        if (flown == 110) alpha_at_110 = b.blend_color.a;
    }
    EXPECT_TRUE(player_hit_boxes().empty()) << "one burst";
    // The flight count is 1 at the burst and grows by 1 a tick.
    EXPECT_EQ(flown, 125) << "gone once its flight passes 125";
    EXPECT_EQ(alpha_at_110, static_cast<int>((111 - 100) * 4 / 100.0f * 255.0f));
    EXPECT_NE(b.get_angle(), 0);
}

// A knock of 2 keeps the solid box and makes neither hit box nor shake, and the fall speed set
// beforehand is kept instead of the burst's own. Without a throw the x and the angle do not
// change.
TEST_F(SolidsTest, AnotherPositiveKnockFliesWithoutTheBurstAndWithoutThrowItGoesStraightUp) {
    Sprite& b = block();
    Sprite& box = *boxes_of(b).at(0);
    set_value(b, kObject162BlockKnock, 2);
    set_value(b, kObject162BlockFall, -300);
    tick();
    EXPECT_FALSE(is_destroyed(box));
    EXPECT_TRUE(player_hit_boxes().empty());
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
    ticks(10);
    EXPECT_EQ(b.exact_x, 600);
    EXPECT_EQ(b.get_angle(), 0);
    // Gaining 1400 a second, as in the burst test, -300 is still about -43 after these 11 ticks,
    // so the block is still rising.
    EXPECT_LT(b.y, 400);
}

}  // namespace wide_solids_test
