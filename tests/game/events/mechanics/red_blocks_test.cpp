/*
 * A red block bursts in the tick after its pound-hit value is set: it is destroyed, throws effects
 * and may record itself in the story progress. A chained burst also leaves a mask, an effect that
 * lives five ticks and sets off the blocks it touches, so bursts travel along a row. These tests
 * set the hit values by hand and compare effects, solid blocks, sounds and progress entries before
 * and after a tick. Destroyed blocks are still read afterwards, because their values and owner ids
 * identify what they left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "mechanics_test_support.h"

namespace red_blocks_test {

using level_frame::TestSoundBank;
using mechanics_test::MechanicsTest;

class RedBlockTest : public MechanicsTest {
protected:
    RedBlockTest() {
        put_player(3000, 3000);
        // Area and room id become part of the key under which a burst is recorded. The room's own
        // plus sign is there to check that it is kept.
        set_room("desert", "7+");
        // The masks are spawned from parameter strings.
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
    }
    // A red block of the test content's placeholder size.
    Sprite& block(int x, int y, const std::string& tokens = "0,0") { return mechanic(kKindRedBlock, x, y, tokens); }
    std::vector<Sprite*> masks() {
        std::vector<Sprite*> out;
        for (Sprite* e : instances(kEffectsList)) {
            // A mask has no kind of its own here and is known by this animation and frame
            // together.
            if (e->is_animation("Default2") && e->get_frame() == 56) out.push_back(e);
        }
        return out;
    }
    std::vector<Sprite*> solids_of(const Sprite& b) {
        return with_value(kSolidBlockList, kSolidBlockOwner, value(b, kObject162Id));
    }
};

TEST_F(RedBlockTest, SetUpGivesEachBlockASolidBlockOfItsSize) {
    Sprite& b = block(1000, 400);
    b.set_width(64);
    // The width is changed before this set-up tick, so the solid block has to take the block's own
    // size.
    tick();
    EXPECT_EQ(value(b, kObject162Setup), 3);
    std::vector<Sprite*> solids = solids_of(b);
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0]->x, 1000);
    EXPECT_EQ(solids[0]->y, 400);
    EXPECT_EQ(solids[0]->get_scaled_width(), 64);
    EXPECT_EQ(solids[0]->layer->index, kLayerCollisions);
    tick();
    EXPECT_EQ(solids_of(b).size(), 1u) << "once";
}

TEST_F(RedBlockTest, AChainSpreadsOneBlockEveryFiveSixtieths) {
    std::vector<Sprite*> row;
    // A mask of the test content is 122 pixels wide: each touches the next block only.
    for (int i = 0; i < 4; ++i) row.push_back(&block(1000 + 100 * i, 400));
    tick();
    // Only the first block is hit. The others can burst only through the masks.
    set_value(*row[0], kObject162PoundHit, 1);
    set_value(*row[0], kObject162RedBlockChain, 1);
    std::vector<int> burst_at(row.size(), -1);
    for (int t = 0; t < 40; ++t) {
        tick();
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Keeps the first tick in which a block counts as burst; -1 means not yet.
            if (burst_at[i] < 0 && value(*row[i], kObject162RedBlockBurst) == 1) burst_at[i] = t;
        }
        if (t == 0) {
            EXPECT_EQ(masks().size(), 1u) << "the first burst leaves a mask";
            EXPECT_TRUE(is_destroyed(*solids_of(*row[0]).at(0))) << "and removes its solid block";
        }
    }
    // Each mask reaches the next block five ticks after the burst that left it, so the delays add
    // up to 0, 5, 10 and 15.
    EXPECT_EQ(burst_at, (std::vector<int>{0, 5, 10, 15}));
}

TEST_F(RedBlockTest, HowABurstEndsDependsOnWhatBurstIt) {
    struct Case {
        const char* name;
        const char* tokens;
        double wrenched;
        double chain;
        double hit_pause;
        double shake;
        bool mask;
    };
    // Each ending has its own mark: a wrench alone shakes the camera by 5, a plain hit sets a hit
    // pause of 7, and a chain leaves a mask. The second token and the chain value lead to the same
    // result.
    for (const Case& c : {Case{"wrench alone", "0,0", 1, 0, 0, 5, false},
                          Case{"plain", "0,0", 0, 0, 7, 0, false},
                          Case{"chain by token", "0,1", 0, 0, 0, 0, true},
                          Case{"chain by a mask", "0,0", 0, 1, 0, 0, true}}) {
        SCOPED_TRACE(c.name);
        Sprite& b = block(1000, 400, c.tokens);
        tick();
        // Shake from an earlier case would otherwise be read as this one's.
        set_value(camera(frames), kScrollShake, 0);
        set_value(b, kObject162PoundHit, 1);
        set_value(b, kObject162RedBlockWrenched, c.wrenched);
        set_value(b, kObject162RedBlockChain, c.chain);
        const std::size_t masks_before = masks().size();
        tick();
        EXPECT_TRUE(is_destroyed(b));
        EXPECT_EQ(global(frames, kGlobalHitPause), c.hit_pause);
        EXPECT_EQ(value(camera(frames), kScrollShake), c.shake);
        EXPECT_EQ(masks().size(), masks_before + (c.mask ? 1 : 0));
        // In this tick the solid block goes only when a mask is made. After a wrench or plain
        // burst it is still there.
        EXPECT_EQ(is_destroyed(*solids_of(b).at(0)), c.mask) << "the wrench removes its own";
        // Longer than the five ticks a mask lives, so it cannot set off the next case's block,
        // which stands in the same place.
        ticks(10);
    }
}

TEST_F(RedBlockTest, ABurstThrowsSmokeDebrisAndAFlashFromTheCentre) {
    Sprite& b = block(1000, 400);
    tick();
    set_value(b, kObject162PoundHit, 1);
    const std::size_t before = instances(kEffectsList).size();
    tick();
    const std::vector<Sprite*> all = instances(kEffectsList);
    // New effects are added at the end of the list, so everything past the old size comes from
    // this burst.
    const std::vector<Sprite*> made(all.begin() + static_cast<long>(before), all.end());
    ASSERT_EQ(made.size(), 10u) << "four puffs and four pieces, a cloud and a flash";
    std::vector<double> puff_directions;
    // Puffs and debris are made in turn, a puff at 2 * i and its piece at 2 * i + 1. Places 8 and
    // 9 are left for the cloud and the flash.
    for (int i = 0; i < 4; ++i) {
        const Sprite& puff = *made[2 * i];
        const Sprite& debris = *made[2 * i + 1];
        EXPECT_EQ(puff.get_animation_name(), "Smoke 1");
        EXPECT_EQ(puff.x, 1032);
        EXPECT_EQ(puff.y, 432);
        EXPECT_EQ(puff.blend_color, (Color{255, 87, 87, 255}));
        puff_directions.push_back(value(puff, kEffectsMoveDir));
        EXPECT_EQ(value(debris, kEffectsMoveSpeed), -2800);
        EXPECT_EQ(value(debris, kEffectsAngle), 8 * value(debris, kEffectsMoveDir));
        EXPECT_LE(value(debris, kEffectsGravity), -400);
        EXPECT_GT(value(debris, kEffectsGravity), -1400);
        EXPECT_EQ(debris.get_scaled_width(), 3 * debris.get_image_width());
    }
    EXPECT_EQ(puff_directions, (std::vector<double>{-45, 45, 135, 225}));
    EXPECT_EQ(made[8]->layer->index, kLayerSprites);
    const Sprite& flash = *made[9];
    // The flash is scattered up to 16 pixels about the centre at 1032, giving 1016 to 1047.
    EXPECT_GE(flash.x, 1016);
    EXPECT_LT(flash.x, 1048);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 2400);
    EXPECT_EQ(flash.blend_color, (Color{255, 192, 203, 255}));
}

TEST_F(RedBlockTest, AMarkedBlockRecordsItsBurstUnderTheRoomIdWithItsOwnPlus) {
    Sprite& recorded = block(1000, 400, "1,0");
    Sprite& plain = block(2000, 400, "0,0");
    tick();
    set_value(recorded, kObject162PoundHit, 1);
    set_value(plain, kObject162PoundHit, 1);
    // Counted after set-up, so the difference of one comes from the marked block alone and shows
    // that the plain one wrote nothing.
    const auto entries = frames.progress().get_entries().size();
    tick();
    // The room id "7+" brings its own plus, followed by the separator, hence the two in a row
    // before 1000.
    EXPECT_TRUE(has_progress("redblock+desert+7++1000+400"));
    EXPECT_EQ(frames.progress().get_entries().size(), entries + 1);
}

TEST_F(RedBlockTest, BlocksBurstingTogetherPlayTheBurstSoundsOnce) {
    TestSoundBank sounds;
    sounds.add_sound(23);
    sounds.add_sound(63);
    frames.working().insert_double("basefx_vol", 1);
    Sprite& a = block(1000, 400);
    Sprite& b = block(2000, 400);
    tick();
    set_value(a, kObject162PoundHit, 1);
    set_value(b, kObject162PoundHit, 1);
    // Marked directly before the tick so that the recorded call belongs to this burst and not to
    // set-up.
    mark_calls();
    tick();
    EXPECT_FALSE(has_working("redblock_death")) << "played and removed in the same tick";
    ASSERT_NE(TestSoundBank::channel_of(23), -1);
    EXPECT_DOUBLE_EQ(TestSoundBank::frequency_of(23), 1.1);
    ASSERT_NE(TestSoundBank::channel_of(63), -1);
    EXPECT_EQ(last_call(5), (std::vector<double>{63, 0.5, 1000, -2, 50})) << "panned at the first block";
}

TEST_F(RedBlockTest, AMaskThatTouchesNoBlockExpiresAllTheSame) {
    Sprite& b = block(1000, 400);
    tick();
    Sprite& mask = place(create_Effects, 3000, 400);
    // A mask made by hand, far from the block, takes the same look that masks() searches for.
    mask.set_animation("Default2");
    mask.force_frame(56);
    ticks(4);
    EXPECT_FALSE(is_destroyed(mask));
    tick();
    EXPECT_TRUE(is_destroyed(mask));
    EXPECT_EQ(value(mask, kEffectsVariable2), 1);
    EXPECT_EQ(value(b, kObject162RedBlockBurst), 0);
}

TEST_F(RedBlockTest, TheSolidBlocksOfAnObjectAreDestroyedByItsId) {
    Sprite& owner = mechanic(kKindBoulder, 0, 0);
    set_value(owner, kObject162Id, 41);
    Sprite& mine = place(create_object_246, 0, 0);
    set_value(mine, kSolidBlockOwner, 41);
    Sprite& other = place(create_object_246, 0, 0);
    set_value(other, kSolidBlockOwner, 42);
    ObjectList& solids = frames.list(kSolidBlockList);
    // Leaves only the other owner's block selected. The call below must still find the unselected
    // one by its owner id, and afterwards the selection must again hold one.
    keep_if(solids, [&](FrameObject& o) { return &o == &other; });
    destroy_object246_of_object(frames, owner);
    EXPECT_TRUE(is_destroyed(mine));
    EXPECT_FALSE(is_destroyed(other));
    EXPECT_EQ(solids.selected_count(), 1) << "the selection is given back";
}

}  // namespace red_blocks_test
