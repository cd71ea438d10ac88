// Hearts and schematics: the pick-ups of the mechanics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object240.h"
#include "mechanics_test_support.h"

namespace pickups_test {

using level_frame::LevelFrameFixture;
using level_frame::TestSoundBank;
using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

// ---------------------------------------------------------------------------
// Hearts.

class HeartTest : public MechanicsTest {
protected:
    HeartTest() { put_player(3000, 3000); }
    // Placed by the room (age -1) or dropped (age 0), resting at y.
    Sprite& heart(int x, int y, double age) {
        Sprite& h = mechanic(kKindFloatingPickup, x, y);
        set_value(h, kObject162HeartRestY, y);
        set_value(h, kObject162HeartAge, age);
        return h;
    }
    // Health is kept on the reference object, not on the player.
    double health() { return value(reference_object(frames), kReferenceHealth); }
};

TEST_F(HeartTest, AHeartBobsAroundItsRestingHeight) {
    Sprite& h = heart(1000, 400, -1);
    tick();
    // The phase grows by 560 degrees a second, about 9.33 a tick. The divisor turns degrees into
    // radians and the swing is 6 pixels, so the first tick puts the heart near 400.97.
    EXPECT_EQ(value(h, kObject162HeartPhase), 560 * kTick);
    EXPECT_NEAR(h.exact_y, 400 + std::sin(560 * kTick / 57.29577951308232) * 6, 1e-9);
    // Twice the 500 ticks that end a dropped heart; the age of -1 is a marker and is not counted
    // up.
    ticks(1000);
    EXPECT_FALSE(is_destroyed(h)) << "a placed heart never expires";
    EXPECT_EQ(value(h, kObject162HeartAge), -1);
}

// The heart adds 20 health and leaves four effects: one flash and three puffs of smoke. New
// effects go to the end of the list, so the old count is the index of the flash. It appears at y
// 400, the resting height, although the heart was moved to 380.
TEST_F(HeartTest, TouchingAHeartHealsOnceWithAFlashAndSmoke) {
    Sprite& h = heart(1000, 400, -1);
    h.set_y(380);  // bobbing: the touch test uses the resting height
    put_player(1030, 448);
    set_value(reference_object(frames), kReferenceHealth, 50);
    const std::size_t effects = instances(kEffectsList).size();
    tick();
    EXPECT_EQ(health(), 70);
    EXPECT_TRUE(is_destroyed(h));
    EXPECT_EQ(value(h, kObject162HeartTaken), 1);
    std::vector<Sprite*> all = instances(kEffectsList);
    ASSERT_EQ(all.size(), effects + 4);
    const Sprite& flash = *all[effects];
    EXPECT_EQ(flash.get_frame(), 12);
    EXPECT_EQ(value(flash, kEffectsOpacity), 125);
    EXPECT_EQ(std::make_pair(flash.x, flash.y), std::make_pair(1000, 400));
    for (std::size_t i = effects + 1; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->get_animation_name(), "Smoke 1");
        EXPECT_EQ(all[i]->blend_color, (Color{255, 192, 203, 255}));
    }
    // A second tick with the player still there shows that a taken heart does not heal again.
    tick();
    EXPECT_EQ(health(), 70) << "once";
}

TEST_F(HeartTest, OnlyAPlayerWithin48PixelsOfTheRestingPointTakesIt) {
    struct Case {
        int player_x;
        int player_y;
        bool taken;
    };
    // At x 1048 the player is exactly 48 pixels aside and still takes the heart, so the limit
    // itself counts.
    for (const Case& c : {Case{1048, 448, true}, Case{1049, 448, false}, Case{1000, 497, false},
                          Case{1000, 400, true}}) {
        SCOPED_TRACE(c.player_x * 1000 + c.player_y);
        Sprite& h = heart(1000, 400, -1);
        put_player(c.player_x, c.player_y);
        tick();
        EXPECT_EQ(is_destroyed(h), c.taken);
        if (!c.taken) frames.dispose_instance(&h);
    }
}

// The fade covers ages 400 to 500. At 450 half is left, 255 * 50 / 100 = 127.5, cut to 127. The
// heart is still there at 499 and goes at 500.
TEST_F(HeartTest, ADroppedHeartFadesAndGoes) {
    Sprite& h = heart(1000, 400, 0);
    ticks(450);
    EXPECT_EQ(value(h, kObject162HeartAge), 450);
    EXPECT_EQ(h.blend_color.a, 127) << "half of its last 100 sixtieths";
    ticks(49);
    EXPECT_FALSE(is_destroyed(h));
    tick();
    EXPECT_TRUE(is_destroyed(h));
}

// One tick brings the age from 499 to 500 with the player in reach. Both endings destroy the
// heart, so the taken value is what tells them apart.
TEST_F(HeartTest, AHeartTouchedAsItExpiresIsStillTaken) {
    Sprite& h = heart(1000, 400, 499);
    put_player(1000, 448);
    tick();
    EXPECT_TRUE(is_destroyed(h));
    EXPECT_EQ(value(h, kObject162HeartTaken), 1);
}

// ---------------------------------------------------------------------------
// Schematics.

class SchematicTest : public MechanicsTest {
protected:
    // Prepares what a pick-up reads and writes: the room for the progress key, the map position
    // and cell for the minimap, the tweak and map arrays, and the sound. Without a volume and a
    // registered sound 34 the channel check could not succeed.
    SchematicTest() {
        put_player(3000, 3000);
        set_room("wood", "5+");
        Sprite& level = level_controller(frames);
        set_string(level, kLevelControllerStrMapPosition, "4,5");
        value_cell(level, kLevelControllerMapCell).set_number(17);
        tweaks = &LevelFrameFixture::place<Array>(kTweakSalesList);
        tweaks->resize(6, 40, 1);
        map = &LevelFrameFixture::place<Array>(kMinimapList);
        map->resize(30, 30, 2);
        frames.working().insert_double("basefx_vol", 1);
        sounds.add_sound(34);
    }
    // Tokens: the item shown, then the tweaks it teaches.
    Sprite& schematic(const std::string& tokens, int x = 1000, int y = 400) {
        Sprite& s = mechanic(kKindSchematic, x, y, tokens);
        s.set_animation("Schematic");
        return s;
    }
    void know(int tweak) { tweaks->set_double_2d(kStockKnown, tweak, 1); }
    double cell(int column, int tweak) { return tweaks->get_2d(column, tweak).number_field(); }
    double working_number(const std::string& key) { return frames.working().get_number(key); }
    // The player standing on the schematic's spot.
    void take() { put_player(1000, 400); }

    Array* tweaks = nullptr;
    Array* map = nullptr;
    TestSoundBank sounds;
};

TEST_F(SchematicTest, ASchematicWithAKnownTweakShowsItsSecondLookFromTheStart) {
    struct Case {
        const char* tokens;
        bool second_look;
    };
    know(7);
    // One known tweak anywhere after the item is enough. Zeros are empty places and do not end the
    // search, so 3,0,0,0,7 still finds tweak 7.
    for (const Case& c : {Case{"3,7", true}, Case{"3,0,0,0,7", true}, Case{"3,8,9", false}, Case{"3", false}}) {
        SCOPED_TRACE(c.tokens);
        Sprite& s = schematic(c.tokens);
        tick();
        EXPECT_EQ(s.get_animation_name(), c.second_look ? "Schematic 2" : "Schematic");
        frames.dispose_instance(&s);
    }
    frames.progress().insert_double("schematic_wood_5+_null", 0);
    Sprite& ignored = schematic("3,7");
    tick();
    EXPECT_EQ(ignored.get_animation_name(), "Schematic") << "the room's null key skips the tweaks";
}

TEST_F(SchematicTest, TakingItRecordsTheRoomTeachesItsNewTweaksMarksTheMapAndAsksForThePage) {
    struct Case {
        const char* tokens;
        std::vector<int> known_before;
        double message;
    };
    // The message number depends on whether a taught tweak was known before: 3704 if none was,
    // 4154 if one was. A schematic with only zeros teaches nothing and gets 3704 too.
    for (const Case& c : {Case{"31,7,8", {}, 3704}, Case{"31,7,8", {8}, 4154}, Case{"31,0,0,0,0", {}, 3704}}) {
        SCOPED_TRACE(c.tokens);
        for (int t : {7, 8}) {
            tweaks->set_double_2d(kStockKnown, t, 0);
            tweaks->set_double_2d(kStockInStore, t, 0);
        }
        for (int t : c.known_before) know(t);
        // An old value is left in place to show that the pick-up replaces it and does not add to
        // it or keep it.
        frames.working().insert_double("gotelse1", 99);
        Sprite& s = schematic(c.tokens);
        tick();
        take();
        tick();
        EXPECT_TRUE(has_progress("schematic_wood_5+"));
        EXPECT_TRUE(is_destroyed(s));
        EXPECT_EQ(working_number("gotelse1"), 31) << "the item, written afresh";
        EXPECT_EQ(working_number("gotelse2"), c.message);
        EXPECT_EQ(working_number("newpause"), 13);
        const bool teaches = std::string(c.tokens) == "31,7,8";
        for (int t : {7, 8}) {
            EXPECT_EQ(cell(kStockKnown, t), teaches ? 1 : 0) << t;
            // Both tweaks end up known, but only a newly learnt one is put in the store. With 8
            // known before, 7 gets a 1 there and 8 keeps its 0.
            const bool was_known = std::find(c.known_before.begin(), c.known_before.end(), t) != c.known_before.end();
            EXPECT_EQ(cell(kStockInStore, t), teaches && !was_known ? 1 : 0) << t;
        }
        // Cells are numbered in rows of 15. Cell 17 gives column 4 + 2 - 1 = 5 and row 5 + 1 = 6.
        EXPECT_EQ(map->get_3d(4 + 17 % 15 - 1, 5 + 17 / 15, kMinimapState).number_field(), 1);
        EXPECT_NE(TestSoundBank::channel_of(34), -1);
        // The room's key lives in the progress store and the others in the working store. They are
        // removed so that the next case cannot pass on old values.
        for (const char* key : {"schematic_wood_5+", "gotelse1", "gotelse2", "newpause"}) {
            if (std::string(key).rfind("schematic", 0) == 0) {
                frames.progress().remove(key);
            } else {
                frames.working().remove(key);
            }
        }
        put_player(3000, 3000);
    }
}

TEST_F(SchematicTest, ThePickUpZoneRunsFrom16AboveItsTopTo68BelowIt) {
    struct Case {
        int x;
        int y;
        bool taken;
    };
    // The schematic at (1000, 400) with its placeholder box: top
    // edge 400 at rest (the hop has not lifted it on the first tick).
    for (const Case& c : {Case{968, 400, true}, Case{1032, 400, true}, Case{967, 400, false}, Case{1033, 400, false},
                          Case{1000, 468, true}, Case{1000, 469, false}, Case{1000, 370, false}}) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        Sprite& s = schematic("31,7");
        put_player(c.x, c.y);
        tick();
        EXPECT_EQ(is_destroyed(s), c.taken);
        if (!c.taken) frames.dispose_instance(&s);
        frames.progress().remove("schematic_wood_5+");
    }
}

TEST_F(SchematicTest, LootIsCountedOnlyWhenTheAreaKeepsATally) {
    struct Case {
        const char* tokens;
        bool tally;
        double loot;
        double all;
    };
    // Tweak 7 adds 2 to the area's tally and 2 to the overall count, while tweak 28 adds to
    // neither. Without a tally the overall count stays at 4 as well, and no tally is created: the
    // missing key reads as 0.
    for (const Case& c : {Case{"31,7", true, 12, 6}, Case{"31,28", true, 10, 4}, Case{"31,7", false, 0, 4}}) {
        SCOPED_TRACE(c.tokens);
        frames.progress().remove("wood_loot");
        frames.progress().remove("all_schematics");
        if (c.tally) frames.progress().insert_double("wood_loot", 10);
        frames.progress().insert_double("all_schematics", 4);
        Sprite& s = schematic(c.tokens);
        take();
        tick();
        ASSERT_TRUE(is_destroyed(s));
        EXPECT_EQ(frames.progress().get_number("wood_loot"), c.loot);
        EXPECT_EQ(frames.progress().get_number("all_schematics"), c.all);
        frames.progress().remove("schematic_wood_5+");
        put_player(3000, 3000);
    }
}

TEST_F(SchematicTest, ItHopsSixteenPixelsAndSparklesOncePerHop) {
    Sprite& s = schematic("31,7");
    tick();
    EXPECT_EQ(value(s, kObject162SchematicRestY), 400);
    const std::size_t effects = instances(kEffectsList).size();
    double highest = 400;
    // A hop takes half a second, 30 ticks, so 65 ticks hold two hops and two sparkles. Since y
    // grows downwards, the smallest y is the top of the hop, 400 - 16 = 384, and the schematic
    // must not sink below 400.
    for (int i = 0; i < 65; ++i) {
        tick();
        highest = std::min(highest, s.exact_y);
        EXPECT_LE(s.exact_y, 400);
    }
    EXPECT_NEAR(highest, 384, 0.1);
    EXPECT_EQ(instances(kEffectsList).size(), effects + 2) << "a sparkle every half second";
}

}  // namespace pickups_test
