/*
 * Checks how a key mechanic gets its carrier, follows it and is taken when the player comes near.
 * Each key starts at (-200, 0) with its real place held in its values; the first tick makes a
 * carrier in the NPC list and the second moves the key to it. Tests therefore run two ticks before
 * bringing the player sprite's reach point close. They then read the key count, the progress and
 * working stores, the effects and the last routine call. Destroyed objects can still be read until
 * the next tick, which clears them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace keys_test {

using mechanics_test::MechanicsTest;

class KeyTest : public MechanicsTest {
protected:
    // The sprite does the reaching and starts far from the keys; the controller stands elsewhere,
    // so a position taken from the wrong one shows. The two strings form the middle of a record
    // name: "city" and "13+" give "key+city+13+" before the number.
    KeyTest() {
        player_sprite_().set_position(3000, 3000);
        player().set_position(2000, 100);
        set_string(level_controller(frames), 1, "city");
        set_string(level_controller(frames), 2, "13+");
    }
    // A key as the room places it (recorded), or as other code drops it.
    Sprite& key(double x, double y, bool recorded, const std::string& story_key = "") {
        Sprite& k = mechanic(kKindKey, -200, 0, story_key);
        frames.move_to_layer(k, kLayerFront);
        set_value(k, kObject162KeyPlacedX, x);
        set_value(k, kObject162KeyPlacedY, y);
        set_value(k, kObject162KeyRecorded, recorded ? 1 : 0);
        return k;
    }
    // Useful only after the first tick, which gives the key the id that its carrier shares. New
    // instances join the NPC list at the end of that tick.
    std::vector<Sprite*> carriers(const Sprite& k) { return with_value(kNpcList, kNpcId, value(k, kObject162Id)); }
    // The player sprite with its reach point (48 pixels above it) at (x, y).
    void reach_to(int x, int y) { player_sprite_().set_position(x, y + 48); }
    double key_count() { return value(reference_object(frames), kReferenceKeys); }
};

TEST_F(KeyTest, AKeyGetsItsCarrierOnItsFirstTickAndFollowsItWithAGlow) {
    Sprite& k = key(1000, 500, true);
    set_value(k, kObject162KeyCarrierSpeed2, 123);
    set_global(frames, kGlobalIdCounter, 20);
    tick();
    // Level's own part takes 21, the key 22 and then 23 at its own set-up.
    EXPECT_EQ(value(k, kObject162Id), 23);
    EXPECT_EQ(global(frames, kGlobalIdCounter), 23);
    EXPECT_EQ(value(k, kObject162Setup), 3);
    EXPECT_EQ(k.get_animation_name(), "Keys");
    EXPECT_NE(k.x, 1000) << "its carrier is not in its list yet";

    const std::vector<Sprite*> made = carriers(k);
    ASSERT_EQ(made.size(), 1u);
    const Sprite& carrier = *made[0];
    EXPECT_EQ(carrier.x, 1000);
    // The carrier stands 25 pixels below the key's place (500 + 25), and the key is later drawn 25
    // above the carrier, which brings it back to 500.
    EXPECT_EQ(carrier.y, 525);
    EXPECT_EQ(carrier.layer, &frames.layer(kLayerCollisions));
    const std::vector<std::pair<int, double>> expected = {
        {kNpcType, 15},     {kNpcNotEnemy, 1}, {kNpcX, 1000},      {kNpcY, 525},       {kNpcSet, 1},
        {kNpcSpeed2, 123},  {kNpcMaxFall, 1500}, {kNpcGravity, 2000}, {kNpcEnabled, 1}};
    for (const auto& [i, x] : expected) {
        EXPECT_EQ(value(carrier, i), x) << "value " << i;
    }

    tick();
    EXPECT_EQ(k.x, 1000);
    EXPECT_EQ(k.y, 500);
    EXPECT_EQ(value(k, kObject162KeyHasGlow), 1);
    std::vector<Sprite*> glows = instances(kEffectsList);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0]->get_frame(), 12);
    EXPECT_EQ(value(*glows[0], kEffectsOpacity), 125);
    EXPECT_EQ(value(*glows[0], kEffectsSubOpacity), 500);
    EXPECT_EQ(glows[0]->layer, k.layer) << "drawn right behind the key";
    EXPECT_EQ(glows[0]->next, &k);

    ticks(3);
    EXPECT_EQ(instances(kEffectsList).size(), 1u) << "one glow";
    EXPECT_EQ(value(k, kObject162Id), 23);
}

TEST_F(KeyTest, TheKeyIsTakenFromFortyEightPixelsAboveThePlayer) {
    struct Case {
        int dx;
        int dy;
        bool taken;
    };
    // The limit is a round distance of 48, itself included. (-34, -34) gives 2312 squared, just
    // over 48 * 48 = 2304, while (-33, 34) gives 2245 and is within it.
    for (const Case& c : {Case{0, 48, true}, Case{48, 0, true}, Case{0, 49, false}, Case{-34, -34, false},
                          Case{-33, 34, true}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        Sprite& k = key(1000, 500, false);
        ticks(2);
        reach_to(1000 + c.dx, 500 + c.dy);
        tick();
        EXPECT_EQ(value(k, kObject162KeyTaken) == 1, c.taken);
        reach_to(3000, 3000);
        // A taken key has already destroyed itself. The tick after this clears either kind, so the
        // next case does not meet an old key.
        if (!c.taken) k.destroy();
        ticks(1);
    }
}

TEST_F(KeyTest, ARecordedKeyCountsRecordsItsPlaceAndVanishesWithGlowSoundAndSmoke) {
    Sprite& k = key(1280, 1612, true, "towerkey1");
    ticks(2);
    // Read now because the key is gone by the last check, which still needs the id to look for the
    // carrier.
    const double id = value(k, kObject162Id);
    const std::vector<Sprite*> carrier = carriers(k);
    ASSERT_EQ(carrier.size(), 1u);
    // Starting from 2 tells adding a key apart from setting the count to one.
    set_value(reference_object(frames), kReferenceKeys, 2);
    set_value(player(), kMotherX, 77);  // the sound is panned at the position, not the value
    reach_to(1280, 1612);
    mark_calls();
    tick();
    EXPECT_EQ(key_count(), 3);
    EXPECT_EQ(value(k, kObject162KeyTaken), 1);
    EXPECT_EQ(value(k, kObject162KeyGone), 1);
    EXPECT_NE(k.flags & FrameObject::kDestroyed, 0u);
    EXPECT_NE(carrier[0]->flags & FrameObject::kDestroyed, 0u);
    // The number at the end is the product of the placed coordinates: 1280 * 1612 = 2063360.
    EXPECT_TRUE(has_progress("key+city+13+2063360"));
    EXPECT_EQ(frames.progress().get_number("key+city+13+2063360"), 0);
    EXPECT_TRUE(has_progress("towerkey1"));
    EXPECT_TRUE(has_working("keyget"));
    // The numbers were filled with -1 before the tick, so these four can only come from a call
    // made during it.
    EXPECT_EQ(last_call(4), (std::vector<double>{30, 1.6, 2000, 0}));

    const std::vector<Sprite*> effects = instances(kEffectsList);
    ASSERT_EQ(effects.size(), 7u) << "the key's glow, the pick-up glow and five puffs";
    EXPECT_EQ(effects[1]->get_frame(), 12);
    EXPECT_EQ(effects[1]->next, &player_sprite_()) << "the pick-up glow is drawn behind the player";
    for (std::size_t i = 2; i < effects.size(); ++i) {
        const Sprite& puff = *effects[i];
        EXPECT_EQ(puff.get_animation_name(), "Smoke 1");
        EXPECT_EQ(puff.blend_color, (Color{255, 255, 0, 255}));
        EXPECT_GE(value(puff, kEffectsMoveSpeed), 125);
        EXPECT_LE(value(puff, kEffectsMoveSpeed), 225);
        EXPECT_GE(value(puff, kEffectsMoveDir), 0);
        EXPECT_LT(value(puff, kEffectsMoveDir), 360);
    }

    tick();
    EXPECT_FALSE(has_working("keyget")) << "lives until the next tick";
    EXPECT_TRUE(with_value(kNpcList, kNpcId, id).empty());
}

TEST_F(KeyTest, ADroppedKeyCountsButWritesNoRecord) {
    Sprite& k = key(1000, 500, false);
    ticks(2);
    reach_to(1000, 500);
    tick();
    EXPECT_EQ(value(k, kObject162KeyTaken), 1);
    EXPECT_EQ(key_count(), 1);
    // With the recorded value at 0 the key still counts, but neither its place nor the "keyget"
    // entry is written.
    EXPECT_TRUE(frames.progress().get_entries().empty());
    EXPECT_FALSE(has_working("keyget"));
}

TEST_F(KeyTest, AFallingKeyCannotBeTakenUntilItsCarrierLands) {
    Sprite& k = key(1000, 500, true);
    ticks(2);
    Sprite& carrier = *carriers(k).at(0);
    set_value(carrier, kNpcAir, 1);
    reach_to(1000, 500);
    // The reach point lies exactly on the key here, so only the carrier's air value can be holding
    // the pick-up back.
    ticks(3);
    EXPECT_EQ(value(k, kObject162KeyTaken), 0);
    EXPECT_EQ(key_count(), 0);
    set_value(carrier, kNpcAir, 0);
    tick();
    EXPECT_EQ(value(k, kObject162KeyTaken), 1);
}

TEST_F(KeyTest, TwoKeysTakenInOneTickCountTwice) {
    Sprite& a = key(1000, 500, true);
    Sprite& b = key(1010, 500, true);
    ticks(2);
    // Halfway between the keys, 5 pixels from each. Their products, 500000 and 505000, differ, so
    // each gets a record of its own.
    reach_to(1005, 500);
    tick();
    EXPECT_EQ(value(a, kObject162KeyTaken), 1);
    EXPECT_EQ(value(b, kObject162KeyTaken), 1);
    EXPECT_EQ(key_count(), 2);
    EXPECT_TRUE(has_progress("key+city+13+500000"));
    EXPECT_TRUE(has_progress("key+city+13+505000"));
    EXPECT_TRUE(has_working("keyget"));
}

TEST_F(KeyTest, AKeyWithoutCarrierStaysWhereItIs) {
    Sprite& k = key(1000, 500, true);
    ticks(2);
    // The key has reached its place by now. Without a carrier it neither moves nor can be taken,
    // even with the reach point right on it.
    frames.dispose_instance(carriers(k).at(0));
    reach_to(1000, 500);
    ticks(2);
    EXPECT_EQ(k.x, 1000);
    EXPECT_EQ(k.y, 500);
    EXPECT_EQ(value(k, kObject162KeyTaken), 0);
    EXPECT_EQ(key_count(), 0);
}

}  // namespace keys_test
