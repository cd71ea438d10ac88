#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_blockrock.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/scroll.h"
#include "city_fixture.h"

namespace city_bastion_rooms_test {

using city_fixture::CityTest;

const std::string& transition(Frames& frames) { return string(level_controller(frames), kLevelControllerStrTransition); }
bool saved() { return std::filesystem::exists("data/point"); }

// The first visit to the bastion marks it reached, empties the party (a
// party that exists) and plays its scene, with the player's health full;
// nothing of it on a later entry.
TEST_F(CityTest, TheBastionsFirstVisitMarksItReached) {
    p.insert_text(kParty, "2,3");
    set_value(reference_object(frames), kReferenceHealth, 30);
    entering("16+");
    tick();
    EXPECT_EQ(p.number(kBastionFlag), 1);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_TRUE(scene_loaded("city_bastion2"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 100);

    w.remove(kCutsceneNo);
    entering("16+");
    tick();
    EXPECT_FALSE(scene_loaded("city_bastion2"));
    EXPECT_FALSE(cutscene_started(1));
}

// With the bastion shown by the scenes ("seen_bastion" 1), entering plays
// the leave scene, sets the party and opens the six rooms; on a first
// visit too, where its load and start come last. A missing party stays
// missing.
TEST_F(CityTest, TheBastionsLeaveSceneOpensTheRooms) {
    p.insert(kCitySeenBastion, 1);
    entering("16+");
    tick();
    EXPECT_LT(log.find("scene\\city_bastion2"), log.find("scene\\city_bastion_leave"));
    EXPECT_EQ(p.number(kCitySeenBastion), 2);
    EXPECT_FALSE(p.has(kParty));
    for (StoreKey k : {kCityRoom15, kCityRoom12, kCityRoom11, kCityRoom7, kCityRoom4, kCityRoom1}) {
        EXPECT_EQ(p.number(k), 1) << k.text;
    }

    p.insert_text(kParty, "");
    p.set(kCitySeenBastion, 1);
    entering("16+");
    tick();
    EXPECT_EQ(p.text(kParty), "4,3,2");
    EXPECT_TRUE(scene_loaded("city_bastion_leave"));
    EXPECT_FALSE(scene_loaded("city_bastion2"));
}

// The bastion's scene asks for the way to "27+"; on any tick.
TEST_F(CityTest, TheBastionsRoomChangeLeadsToRoom27) {
    in_room("16+");
    w.insert(kGoRoom, 1);
    tick();
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(transition(frames), "1,city,27+,1,1,1");
}

// In "27+" the first tick after the entry with the bastion shown saves the
// checkpoint and fades the fifth scene's effects, once; without
// "seen_bastion" nothing is saved however long the player stays.
TEST_F(CityTest, Room27SavesTheCheckpointAfterTheBastionOnce) {
    p.insert(kMother2Flag, 1);
    Sprite& faded = place(kEffectsList);
    set_value(faded, kEffectsCutscene, 5);
    Sprite& other = place(kEffectsList);
    set_value(other, kEffectsCutscene, 6);
    entering("27+");
    tick();
    for (int t = 0; t < 3; ++t) tick();
    EXPECT_FALSE(saved());

    p.insert(kCitySeenBastion, 2);
    entering("27+");
    tick();
    EXPECT_FALSE(saved()) << "not on the entry tick";
    tick();
    EXPECT_TRUE(saved());
    EXPECT_EQ(p.number(kCitySeenBastion), 20);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(value(faded, kEffectsSubOpacity), 60);
    EXPECT_EQ(value(other, kEffectsSubOpacity), 0);

    set_value(faded, kEffectsSubOpacity, 0);
    tick();
    EXPECT_EQ(value(faded, kEffectsSubOpacity), 0) << "once";
}

// In "28+" the block rocks among the sprites go back a layer, with the
// room tile "9" at frame 88 brought to the front; once none is left among
// the sprites the tile stays where it is.
TEST_F(CityTest, Room28PutsTheBlockRocksBehindAndRaisesTheTile) {
    in_room("28+");
    Sprite& rock = place(kBlockrockList, 0, 0, kLayerSprites);
    Sprite& raised = tile("9", 88);
    tile("9", 87);
    tile("9", 88, 0, 0, kLayerBack);
    Sprite& last = tile("9", 20);
    ASSERT_LT(raised.get_index_in_layer(), last.get_index_in_layer());
    tick();
    EXPECT_EQ(layer_index_of(rock), kLayerBack);
    EXPECT_GT(raised.get_index_in_layer(), last.get_index_in_layer());

    Sprite& later = tile("9", 21);
    tick();
    EXPECT_LT(raised.get_index_in_layer(), later.get_index_in_layer());
}

class ShardGuyTest : public CityTest {
protected:
    ShardGuyTest() {
        in_room("26+");
        bank.hear(frames, {13});
    }
    level_frame::TestSoundBank bank;
};

// He walks once the run starts; the counter moves one a tick, only while
// he exists.
TEST_F(ShardGuyTest, TheCounterMovesOnlyWhileTheActorExists) {
    put(kShardGuy, 3);
    tick();
    EXPECT_EQ(p.number(kShardGuy), 3);
    Sprite& guy = actor(1, 100, 500);
    tick();
    EXPECT_EQ(p.number(kShardGuy), 10);
    EXPECT_EQ(value(guy, kDemoMoveX), 2360);
    EXPECT_EQ(value(guy, kDemoSpeedX), 400);
    tick();
    EXPECT_NEAR(p.number(kShardGuy), 11, 1e-9);
}

// He trips only when he has stopped: counter at 100, the trip's pose, the
// shake, the sound (heard from him: his offset from the view's middle, 544
// here, over 22) and five dust puffs behind him; getting up at 175 sends
// him running; falling out of the room ends him.
TEST_F(ShardGuyTest, TheTripComesOnlyOnStoppedAndTheRunFollows) {
    Sprite& guy = actor(1, 700, 500);
    put(kShardGuy, 50);
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_NEAR(p.number(kShardGuy), 51, 1e-9);
    set_value(guy, kDemoStopped, 1);
    ++frames.loop_count;
    tick();
    EXPECT_EQ(p.number(kShardGuy), 100);
    EXPECT_EQ(string(guy, kDemoStrAnimation), "Shard Trip");
    EXPECT_EQ(value(guy, kDemoMoveX), 2330);
    EXPECT_EQ(value(guy, kDemoSpeedX), 100);
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{13, 1.2, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(700.0f - 544.0f) / 22.0f}));
    const std::vector<Sprite*> dust = made_on(kEffectsList, kLayerBack);
    ASSERT_EQ(dust.size(), 5u);
    for (const Sprite* d : dust) {
        EXPECT_EQ(d->get_x(), 700);
        EXPECT_EQ(d->get_y(), 480);
        EXPECT_EQ(value(*d, kEffectsMoveSpeed), -2000);
        // A puff at frame 113 fading from 500 by 500.
        EXPECT_EQ(d->get_frame(), 113);
        EXPECT_EQ(value(*d, kEffectsOpacity), 500);
        EXPECT_EQ(value(*d, kEffectsSubOpacity), 500);
    }
    frames.commit_new_instances();

    put(kShardGuy, 174);
    tick();
    EXPECT_EQ(p.number(kShardGuy), 200);
    EXPECT_EQ(string(guy, kDemoStrAnimation), "Shard Run");
    EXPECT_EQ(value(guy, kDemoStayGrounded), 1);
    EXPECT_EQ(value(guy, kDemoMoveX), 0);
    EXPECT_EQ(value(guy, kDemoSpeedX), 500);

    guy.set_y(800);
    tick();
    EXPECT_EQ(value(guy, kDemoDestroy), 1);
}

// Each puff of the trip's dust flies way -50 - r(150), falls with -300 -
// r(500) and is turned 150 + r(300), drawn in that order; each row's seed
// takes one of the first puff's draws to its top.
TEST_F(ShardGuyTest, TheTripsDustReachesTheTopsOfItsDraws) {
    using level_frame::draws_after;
    const struct {
        level_frame::Draws draws;
        int value;
        double want;
    } cases[] = {
        {{{150, 149}}, kEffectsMoveDir, -199},
        {draws_after(1, {{500, 499}}), kEffectsGravity, -799},
        {draws_after(2, {{300, 299}}), kEffectsAngle, 449},
    };
    Sprite& guy = actor(1, 700, 500);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draws.size() - 1);
        put(kShardGuy, 50);
        set_value(guy, kDemoStopped, 1);
        random_seed = level_frame::seed_for(c.draws);
        ++frames.loop_count;
        tick();
        const std::vector<Sprite*> dust = made_on(kEffectsList, kLayerBack);
        ASSERT_EQ(dust.size(), 5u);
        EXPECT_EQ(value(*dust[0], c.value), c.want);
        frames.commit_new_instances();
    }
}

// One that never stops runs past 100 without a trip and is sent running
// from 175 all the same.
TEST_F(ShardGuyTest, WithoutAStopHeRunsAllTheSame) {
    Sprite& guy = actor(1, 700, 500);
    put(kShardGuy, 99.5);
    tick();
    EXPECT_NEAR(p.number(kShardGuy), 100.5, 1e-9);
    EXPECT_NE(string(guy, kDemoStrAnimation), "Shard Trip");
    put(kShardGuy, 188.5);
    tick();
    EXPECT_EQ(p.number(kShardGuy), 200);
    EXPECT_EQ(string(guy, kDemoStrAnimation), "Shard Run");
}

// Entering the room after the run has begun ends it for good.
TEST_F(ShardGuyTest, AReEntryEndsTheRunForGood) {
    Sprite& guy = actor(1, 700, 500);
    put(kShardGuy, 50);
    entering("26+");
    tick();
    EXPECT_EQ(p.number(kShardGuy), 500);
    for (int t = 0; t < 3; ++t) tick();
    EXPECT_EQ(p.number(kShardGuy), 500);
    EXPECT_EQ(value(guy, kDemoMoveX), 0);
}

}  // namespace city_bastion_rooms_test
