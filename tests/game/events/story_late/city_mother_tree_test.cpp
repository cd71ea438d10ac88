#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "input/key_records.h"
#include "city_fixture.h"

namespace city_mother_tree_test {

class MotherTreeTest : public city_fixture::CityTest {
protected:
    MotherTreeTest() {
        in_room("15");
        // Far left of the fight's start.
        player().set_position(100, 500);
    }
    Sprite& tint(double percent) {
        Sprite& t = place(kObject135List, 0, 0, 0);
        set_value(t, kObject135Opacity, percent);
        return t;
    }
};

// A pending talk marker goes up over actor n + 3 with its line, and its key
// goes whether or not that actor stands in the room; keys past 6 are not
// looked at.
TEST_F(MotherTreeTest, TalkMarkersGoOverTheirActorsAndTheirKeysGo) {
    actor(4, 500, 600);
    frames.progress().insert_double("citytalk1", 2600.7);
    frames.progress().insert_double("citytalk3", 2610);
    frames.progress().insert_double("citytalk7", 2620);
    std::vector<Sprite*> markers = step_made(kTextList);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->get_x(), 420);
    EXPECT_EQ(markers[0]->get_y(), 368);
    EXPECT_EQ(layer_index_of(*markers[0]), kLayerText);
    EXPECT_EQ(value(*markers[0], kTextLineId), 2600);
    EXPECT_EQ(value(*markers[0], kTextForceScroll), 1);
    EXPECT_FALSE(frames.progress().has_key("citytalk1"));
    EXPECT_FALSE(frames.progress().has_key("citytalk3")) << "no actor 6: removed without a marker";
    EXPECT_TRUE(frames.progress().has_key("citytalk7"));
    EXPECT_EQ(global(frames, kGlobalCounter), 6);
}

struct TintCase {
    double percent;
    int alpha;
};
void PrintTo(const TintCase& c, std::ostream* out) { *out << c.percent << "%"; }

class TintTest : public MotherTreeTest, public ::testing::WithParamInterface<TintCase> {};

// The tint follows the view's corner, hidden or not, and its alpha is its
// percentage of 255, cut to a whole number and kept in 0..255.
TEST_P(TintTest, FollowsTheViewWithItsPercentageAsAlpha) {
    reference_object(frames).set_position(1000, 300);
    Sprite& t = tint(GetParam().percent);
    t.set_visible(false);
    tick();
    EXPECT_EQ(t.get_x(), 968);
    EXPECT_EQ(t.get_y(), 268);
    EXPECT_EQ(t.blend_color.a, GetParam().alpha);
}

INSTANTIATE_TEST_SUITE_P(Percentages, TintTest,
                         ::testing::Values(TintCase{0, 0}, TintCase{50, 127}, TintCase{60, 153}, TintCase{100, 255},
                                           TintCase{150, 255}, TintCase{-20, 0}));

// "tree" grows a young tree at half size under a fresh id, its anchor
// carrying the same id, and opens the room's closed tiles; "stern" shakes.
TEST_F(MotherTreeTest, TheTreeCueGrowsAHalfSizedTreeAndOpensTheTiles) {
    set_global(frames, kGlobalIdCounter, 40);
    Sprite& closed = tile("9", 61);
    Sprite& other = tile("9", 60);
    w.insert(kGrowMotherTree, 1);
    w.insert(kSternCue, 1);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {15});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{15, 1.5, 0}})) << "the stern word";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0: centred";
    EXPECT_FALSE(w.has(kGrowMotherTree));
    EXPECT_FALSE(w.has(kSternCue));
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    const std::vector<Sprite*> roots = made(kEffectsList);
    const std::vector<Sprite*> anchors = made(kObject162List);
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(anchors.size(), 1u);
    const Sprite& root = *roots[0];
    EXPECT_EQ(value(root, kEffectsType), kMotherTreeRootEffect);
    EXPECT_EQ(value(root, kEffectsVariable), 41);
    EXPECT_EQ(root.get_x(), 4480);
    EXPECT_EQ(root.get_y(), 592);
    EXPECT_EQ(layer_index_of(root), kLayerBack);
    EXPECT_TRUE(root.is_animation("Mother Tree"));
    EXPECT_EQ(root.get_frame(), 1);
    EXPECT_FLOAT_EQ(root.get_scaled_width(), root.get_image_width() * 0.5f);
    EXPECT_FLOAT_EQ(root.get_scaled_height(), root.get_image_height() * 0.5f);
    const Sprite& anchor = *anchors[0];
    EXPECT_EQ(value(anchor, kObject162Kind), kKindGoopPlant);
    EXPECT_EQ(value(anchor, kObject162Setup), 1);
    EXPECT_EQ(value(anchor, kObject162Id), 41);
    EXPECT_EQ(anchor.get_x(), 4480) << "hangs where the root grows";
    EXPECT_EQ(anchor.get_y(), 592);
    EXPECT_EQ(layer_index_of(anchor), kLayerBack);
    EXPECT_EQ(anchor.get_frame(), 62);
    EXPECT_EQ(closed.get_frame(), 62);
    EXPECT_EQ(other.get_frame(), 60);
}

// The guns fire when their counters have risen to 0, each on its channel;
// a gun whose counter is absent reads 0 and fires every tick, its key
// staying absent; "shoot4" ends them all. The first is heard centred, the
// second from x 4016 and the third from x 4890, each offset from the
// view's middle (544 here) over 22 where a pan divisor is set.
TEST_F(MotherTreeTest, TheTreesGunsFireByTheirCounters) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {85});
    set_global(frames, kGlobalPanDivisor, 1);
    const double second_pan = (4016.0f - 544.0f) / 22.0f;
    const double third_pan = (4890.0f - 544.0f) / 22.0f;
    w.insert(kTreeShoot1, 0);
    w.insert(kTreeShoot3, -20);
    std::vector<int> first_gun;
    for (int t = 1; t <= 9; ++t) {
        level_frame::TestSoundBank::reset_channels();
        step();
        if (t == 1) {
            EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{85, 1.1, -5}, {85, 0.9, -5}}))
                << "the first two guns, by channel";
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, second_pan}));
        }
        if (channel_plays(30, 85)) first_gun.push_back(t);
        EXPECT_TRUE(channel_plays(31, 85)) << "absent counter, tick " << t;
        EXPECT_FALSE(channel_plays(32, 85)) << "tick " << t;
    }
    EXPECT_EQ(first_gun, (std::vector<int>{1, 4, 8}));
    EXPECT_FALSE(w.has(kTreeShoot2));
    EXPECT_NEAR(w.number(kTreeShoot3), -11, 1e-9);
    w.set(kTreeShoot3, -1);
    level_frame::TestSoundBank::reset_channels();
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{85, 0.9, -5}, {85, 1.2, -5}}))
        << "the third gun once its counter reaches 0";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{second_pan, third_pan}));
    w.insert(kTreeShoot4, 1);
    step();
    for (StoreKey k : {kTreeShoot1, kTreeShoot2, kTreeShoot3, kTreeShoot4}) EXPECT_FALSE(w.has(k));
}

// Two of the room's dialogue lines shake it with a thud: the music's cue
// (2710) and the tree's quake (2780); the lines beside them do nothing.
// Both thuds are asked for at x 0, centred even where a pan divisor is set.
TEST_F(MotherTreeTest, TwoDialogueLinesShakeTheRoom) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {15, 28});
    set_global(frames, kGlobalPanDivisor, 1);
    struct LineCase {
        double line;
        double shake;
        level_frame::Sounds heard;
    };
    const LineCase cases[] = {
        {2709, 0, {}},
        {2710, 5, {{15, 1.5, 0}}},
        {2779, 0, {}},
        {2780, 15, {{28, 0.15, -6}}},
    };
    for (const LineCase& c : cases) {
        set_value(camera(frames), kScrollShake, 0);
        set_global(frames, kGlobalDialogueEvent, c.line);
        level_frame::TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(value(camera(frames), kScrollShake), c.shake) << c.line;
        EXPECT_EQ(level_frame::TestSoundBank::heard(), c.heard) << c.line;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(c.heard.size(), 0.0)) << c.line;
    }
}

// Stopped actors 152 and 105 go back to rest; others keep their pose.
TEST_F(MotherTreeTest, StoppedActorsGoBackToRest) {
    Sprite& a = actor(152);
    Sprite& b = actor(105);
    Sprite& walking = actor(105);
    Sprite& other = actor(9);
    for (Sprite* s : {&a, &b, &other}) set_value(*s, kDemoStopped, 1);
    for (Sprite* s : {&a, &b, &walking, &other}) set_string(*s, kDemoStrAnimation, "Walk");
    tick();
    for (Sprite* s : {&a, &b}) {
        EXPECT_EQ(string(*s, kDemoStrAnimation), "Default");
        EXPECT_EQ(value(*s, kDemoAnimStart), 1);
        EXPECT_EQ(value(*s, kDemoAnimEnd), 1);
    }
    EXPECT_EQ(string(walking, kDemoStrAnimation), "Walk");
    EXPECT_EQ(string(other, kDemoStrAnimation), "Walk");
}

// Before the fight each entry loads the fight's scenes and places Mother's
// two sprites; the props of kind 0 are hidden.
TEST_F(MotherTreeTest, EachEntryBeforeTheFightPlacesMothersSprites) {
    Sprite& plain = prop(0);
    Sprite& plant = prop(kKindGoopPlant);
    entering("15+");
    std::vector<Sprite*> sprites = step_made(kPartList);
    EXPECT_TRUE(scene_loaded("city_mother"));
    EXPECT_TRUE(scene_loaded("city_mother2"));
    ASSERT_EQ(sprites.size(), 2u);
    const int frames_of[] = {1, 18};
    const double pieces[] = {kPartMotherBody, kPartMotherTop};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(sprites[i]->get_x(), 6408);
        EXPECT_EQ(sprites[i]->get_y(), 594);
        EXPECT_EQ(layer_index_of(*sprites[i]), kLayerBack);
        EXPECT_TRUE(sprites[i]->is_animation("Mother"));
        EXPECT_EQ(sprites[i]->get_frame(), frames_of[i]);
        EXPECT_EQ(value(*sprites[i], kCityRigKind), kPartMotherSprites);
        EXPECT_EQ(value(*sprites[i], kCityRigIndex), pieces[i]);
    }
    EXPECT_FALSE(plain.is_visible());
    EXPECT_TRUE(plant.is_visible());

    EXPECT_TRUE(step_made(kPartList).empty()) << "only on entry";
    p.insert(kMotherFlag, 1);
    entering("15+");
    EXPECT_TRUE(step_made(kPartList).empty());
    EXPECT_FALSE(scene_loaded("city_mother"));
}

// Once the bastion's scene has run, each entry rebuilds the grown tree at
// full size and clears the ivory spouts.
TEST_F(MotherTreeTest, AfterTheBastionSceneEachEntryRebuildsTheGrownTree) {
    p.insert(kMotherFlag, 1);
    p.insert(kMother2Flag, 1);
    set_global(frames, kGlobalIdCounter, 3);
    Sprite& spout = place(kEffectsList);
    spout.set_animation("Ivory Spout");
    Sprite& closed = tile("9", 61);
    entering("15");
    ++frames.loop_count;
    tick();
    EXPECT_TRUE(is_destroyed(spout));
    EXPECT_EQ(closed.get_frame(), 62);
    std::vector<Sprite*> roots;
    for (Sprite* e : made(kEffectsList)) roots.push_back(e);
    std::vector<Sprite*> anchors = made(kObject162List);
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(value(*roots[0], kEffectsVariable), 4);
    EXPECT_NE(roots[0]->get_scaled_width(), roots[0]->get_image_width() * 0.5f) << "not halved";
    const Sprite& anchor = *anchors[0];
    EXPECT_EQ(value(anchor, kObject162Kind), kKindGoopPlant);
    EXPECT_EQ(value(anchor, kObject162Setup), 5);
    EXPECT_EQ(value(anchor, kObject162SwingScale), 1);
    EXPECT_EQ(value(anchor, kObject162SwingAmplitude), 3);
    EXPECT_EQ(value(anchor, kObject162PhaseSpeed), 120);
    EXPECT_EQ(value(anchor, kObject162Id), 4);
    EXPECT_EQ(anchor.get_frame(), 62);
}

// The developer's "g" skips to the fight: Mother's sprites and the scene's
// actors go, the tint comes at 60 percent; without developer mode the key
// does nothing.
TEST_F(MotherTreeTest, TheDevelopersSkipKeyStartsTheFight) {
    Sprite& sprite = place(kPartList);
    Sprite& leaper = actor(12);
    Sprite& second = actor(16);
    Sprite& seat = actor(10);
    record_key_event('g', true);
    tick();
    EXPECT_FALSE(p.has(kMotherFlag)) << "developer mode off";

    set_global(frames, kGlobalDeveloperMode, 1);
    std::vector<Sprite*> tints = step_made(kObject135List);
    EXPECT_EQ(p.number(kMotherFlag), 1);
    EXPECT_TRUE(cutscene_started(2));
    EXPECT_TRUE(is_destroyed(sprite));
    EXPECT_EQ(value(leaper, kDemoDestroy), 1);
    EXPECT_EQ(value(second, kDemoDestroy), 1);
    EXPECT_EQ(value(seat, kDemoDestroy), 0);
    ASSERT_EQ(tints.size(), 1u);
    // Its first frame shows at the room's corner: it follows the view
    // only from the next tick.
    EXPECT_EQ(tints[0]->get_x(), 0);
    EXPECT_EQ(tints[0]->get_y(), 0);
    EXPECT_EQ(layer_index_of(*tints[0]), kLayerFar);
    EXPECT_EQ(tints[0]->blend_color.a, 153);
    EXPECT_EQ(value(*tints[0], kObject135Opacity), 60);
    EXPECT_FLOAT_EQ(tints[0]->get_scaled_width(), 1280 + 64);
    EXPECT_FLOAT_EQ(tints[0]->get_scaled_height(), 720 + 64);
}

}  // namespace city_mother_tree_test
