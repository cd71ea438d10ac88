#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object88.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace wood_ferrier_house_test {

using story_middle_fixture::animation;

// Through the area's root, which runs the house's group in room "16".
class FerrierHouseTest : public story_middle_fixture::StoryFixture {
protected:
    FerrierHouseTest()
        : StoryFixture("wood", run_story_wood,
                       {{kTileList, {animation("Default", 1), animation("1", 80)}},
                        {kEffectsList, {animation("Default", 1), animation("Smoke 2", 4)}}}) {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        in_room("16+");
        player().set_position(2000, 500);
    }
    Sprite& player() { return player_controller(frames); }
    Sprite& tile(int x, int y, int shown) {
        Sprite& t = place(kTileList, x, y, kLayerBack);
        t.set_animation("1");
        t.force_frame(shown);
        return t;
    }
    Sprite& actor(double id) {
        Sprite& a = place(kDemoList, 100, 100);
        set_value(a, kDemoId, id);
        return a;
    }
    std::vector<Sprite*> smoke() {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (e.is_animation("Smoke 2")) out.push_back(&e);
        });
        return out;
    }
};

// The first visit: standing high the player finds Hannibal's link and the
// counter moves; lower down actors 1 and 2 leave instead. Both mark the two
// soldiers of room "14+" as known, and only once.
TEST_F(FerrierHouseTest, TheFirstVisitGoesByThePlayersHeight) {
    struct Case {
        double y;
        double counter_before;  // -1: absent
        bool high;
    };
    for (const Case& c : {Case{186, -1, true}, Case{186, 4, true}, Case{186.5, 4, false}}) {
        SCOPED_TRACE(c.y);
        p.table().clear();
        if (c.counter_before >= 0) p.insert(kHannibalAlistair, c.counter_before);
        Sprite& leaving1 = actor(1);
        Sprite& leaving2 = actor(2);
        Sprite& staying = actor(3);
        player().set_position(2000, c.y);
        const std::vector<Sprite*> links = step_made(kTextList);
        EXPECT_EQ(p.number(kHanniForest2), 1);
        EXPECT_TRUE(p.has(kWood14Soldier448x1120));
        EXPECT_TRUE(p.has(kWood14Soldier1472x1280));
        EXPECT_EQ(p.number(kWood14Soldier448x1120) + p.number(kWood14Soldier1472x1280), 0);
        ASSERT_EQ(links.size(), c.high ? 1u : 0u);
        if (c.high) {
            EXPECT_EQ(links[0]->get_x(), 600);
            EXPECT_EQ(links[0]->get_y(), 400);
            EXPECT_EQ(layer_index_of(*links[0]), kLayerText);
            EXPECT_EQ(value(*links[0], kTextLineId), 1142);
            EXPECT_EQ(p.number(kHannibalAlistair), c.counter_before < 0 ? 1 : c.counter_before + 1);
        } else {
            EXPECT_EQ(p.number(kHannibalAlistair), c.counter_before);
        }
        EXPECT_EQ(value(leaving1, kDemoDestroy), c.high ? 0 : 1);
        EXPECT_EQ(value(leaving2, kDemoDestroy), c.high ? 0 : 1);
        EXPECT_EQ(value(staying, kDemoDestroy), 0);
        // A later tick visits nothing again.
        player().set_position(2000, 100);
        step();
        EXPECT_TRUE(made(kTextList).empty());
        each_instance(frames, kTextList, [](Sprite& t) { t.destroy(); });
        each_instance(frames, kDemoList, [](Sprite& a) { a.destroy(); });
        frames.process_destroy_queue();
    }
}

TEST_F(FerrierHouseTest, TheHouseGateComparesTheRoomAsText) {
    in_room("016+");
    step();
    EXPECT_FALSE(p.has(kHanniForest2));
}

// Entering while the house explodes: its channels go quiet, its scene
// starts and the player is held; the party shows no one.
TEST_F(FerrierHouseTest, TheExplosionsEntryStartsItsScene) {
    make_scene_arrays();
    p.insert(kHanniForest2, 1);
    p.insert_text(kParty, "2");
    w.insert(kExplodeHouse, 0);
    level_frame::TestSoundBank sounds;
    for (int channel : {45, 0, 3}) AudioManager::resume_channel(channel);
    entering("16+");
    step();
    EXPECT_TRUE(scene_loaded("ferrier_house_2")) << log;
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_EQ(value(player(), kMotherStop), 1);
    EXPECT_FALSE(AudioManager::channels[45].resume_pending);
    EXPECT_FALSE(AudioManager::channels[0].resume_pending);
    EXPECT_TRUE(AudioManager::channels[3].resume_pending);
}

// A puff every 0.25 s off the first tile of tileset "1" at frame 76; with
// no such tile the timer runs on all the same.
TEST_F(FerrierHouseTest, TheSmokeRisesEveryQuarterSecondOffTheBurningTile) {
    p.insert(kHanniForest2, 1);
    w.insert(kExplodeHouse, 0);
    tile(900, 300, 75);
    step();
    EXPECT_TRUE(smoke().empty()) << "no burning tile: the first firing passes";
    Sprite& burning = tile(1000, 300, 76);
    std::vector<int> puff_ticks;
    for (int t = 2; t <= 31; ++t) {
        const std::size_t before = smoke().size();
        // From seeds at the tops of their draws: the first puff r(80) up
        // and r(206) across, the second's speed 100 + r(300).
        if (t == 16) random_seed = level_frame::seed_for({{80, 79}, {206, 205}});
        if (t == 31) random_seed = level_frame::seed_for(level_frame::draws_after(2, {{300, 299}}));
        step();
        if (smoke().size() > before) puff_ticks.push_back(t);
    }
    EXPECT_EQ(puff_ticks, (std::vector<int>{16, 31}));
    ASSERT_EQ(smoke().size(), 2u);
    EXPECT_EQ(smoke()[0]->get_x(), 1000 + 130 + 205);
    EXPECT_EQ(smoke()[0]->get_y(), 300 + static_cast<int>(burning.get_scaled_height()) + 120 - 79);
    EXPECT_EQ(value(*smoke()[1], kEffectsMoveSpeed), 100 + 299);
    for (Sprite* puff : smoke()) {
        EXPECT_GE(puff->get_x(), 1000 + 130);
        EXPECT_LE(puff->get_x(), 1000 + 130 + 205);
        const int base = 300 + static_cast<int>(burning.get_scaled_height()) + 120;
        EXPECT_LE(puff->get_y(), base);
        EXPECT_GT(puff->get_y(), base - 80);
        EXPECT_EQ(layer_index_of(*puff), kLayerBack);
        EXPECT_EQ(value(*puff, kEffectsMoveDir), -90);
        EXPECT_GE(value(*puff, kEffectsMoveSpeed), 100);
        EXPECT_LT(value(*puff, kEffectsMoveSpeed), 400);
        EXPECT_LT(puff->get_index_in_layer(), burning.get_index_in_layer()) << "just behind the tile";
    }
}

// "balls" brings Mina home: the working store is emptied but for "lo" (so
// the explosion's smoke stops), the pull machine goes off, the player is
// the ferrier again and the return scene starts.
TEST_F(FerrierHouseTest, TheReturnEmptiesTheWorkingStoreAndKeepsThePlayerShown) {
    make_scene_arrays();
    p.insert(kHanniForest2, 1);
    p.insert_text(kParty, "2");
    w.insert(kExplodeHouse, 0);
    w.insert(kHouseReturn, 0);
    w.insert(kRumble, 0);
    set_flag(frames, LevelFlag::kPullMachine, true);
    set_value(reference_object(frames), kReferenceHealth, 30);
    set_value(player_sprite(frames), kRobinOffY, 12);
    player_sprite(frames).set_visible(false);
    player_sprite(frames).blend_color.a = 0;
    tile(1000, 300, 76);
    Sprite& mina = place(kMinaList, 500, 500);
    Sprite& prop = place(kEffectsList, 10, 10);
    set_value(prop, kEffectsType, kScenePropEffect);
    Sprite& other = place(kEffectsList, 10, 10);
    set_value(other, kEffectsType, 5);
    step();
    EXPECT_FALSE(w.has(kHouseReturn));
    EXPECT_FALSE(w.has(kExplodeHouse));
    EXPECT_FALSE(w.has(kRumble));
    EXPECT_TRUE(w.has(kPlayerShown));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_TRUE(scene_loaded("ferrierhouse_return"));
    EXPECT_FALSE(flag(frames, LevelFlag::kPullMachine));
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 100);
    EXPECT_EQ(p.text(kParty), "4");
    EXPECT_EQ(value(player_sprite(frames), kRobinOffY), 0);
    EXPECT_EQ(p.number(kMinaFerrier), 1);
    EXPECT_EQ(p.number(kMinaFerrierGate), 1);
    EXPECT_TRUE(is_destroyed(mina));
    EXPECT_TRUE(is_destroyed(prop));
    EXPECT_FALSE(is_destroyed(other));
    EXPECT_TRUE(player_sprite(frames).is_visible());
    EXPECT_EQ(player_sprite(frames).blend_color.a, 255);
    // The explosion's step ran before the return in that tick.
    const std::size_t puffs = smoke().size();
    EXPECT_EQ(puffs, 1u);
    for (int t = 0; t < 40; ++t) step();
    EXPECT_EQ(smoke().size(), puffs) << "the explosion is over";
    EXPECT_TRUE(w.has(kPlayerShown));
}

}  // namespace wood_ferrier_house_test
