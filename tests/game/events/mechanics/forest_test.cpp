/*
 * Runs forest controllers and the trees they plant, tick by tick, against small hand-built scenes.
 * A controller wakes in view, follows the ground, counts the distance it covers and plants far
 * trees and clumps when its two counters come due; it also smashes certain objects near it. The
 * trees are then followed through their burst, growth and sway. Many checks compare instance lists
 * before and after a tick and rely on new instances being added at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object223.h"
#include "game/definitions/values/object91.h"
#include "mechanics_test_support.h"

namespace forest_test {

using level_frame::TestSoundBank;
using mechanics_test::kTick;
using mechanics_test::MechanicsTest;
using mechanics_test::test_animation;

// The view: the reference object's corner and the play area's size.
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 720;

// Provides a 1280 by 720 view with its corner at the origin, the content that trees and effects
// need, and the "freshtrees" key, without which trees neither grow nor sway. The player is parked
// far outside the view.
class ForestTest : public MechanicsTest {
protected:
    ForestTest() {
        // The trees' animations, with a frame for each tree of a planting,
        // and the effects the forest makes.
        add_animations(kObject223List, {test_animation("1", 4), test_animation("2", 4), test_animation("3", 4),
                                        test_animation("4", 4), test_animation("5", 4)});
        add_animations(kEffectsList,
                       {test_animation("Default3", 40), test_animation("Goop Blast", 8), test_animation(kAlienControllerAnimation, 1)});
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        frames.working().insert_double("basefx_vol", 1);
        frames.working().insert_double("freshtrees", 0);
        for (int n : {100, 109, 112}) sounds.add_sound(n);
        reference_object(frames).set_position(0, 0);
        set_global(frames, kGlobalPlayWidth, kViewWidth);
        set_global(frames, kGlobalPlayHeight, kViewHeight);
        put_player(-5000, -5000);
    }
    // The animations added to the type's content for the instances made from now on.
    static void add_animations(int type, std::vector<Animation> extra) {
        auto table = std::make_unique<ObjectContentTable>();
        for (const ObjectType& t : kObjectTypes) (*table)[static_cast<std::size_t>(t.id)] = object_content(t.id);
        for (Animation& a : extra) (*table)[static_cast<std::size_t>(type)].animations.push_back(std::move(a));
        install_object_content(std::move(table));
    }

    // A forest controller running at that speed, already awake, with its
    // tree counters well short of planting.
    Sprite& runner(int x, int y, double speed) {
        // Sets by hand what waking would otherwise set, so a test can start in the middle of a
        // run. The counters rise with the distance covered and plant near 0, so -10000 keeps trees
        // and their effects out of tests that are about something else.
        Sprite& c = mechanic(kKindForestController, x, y);
        set_value(c, kObject162ForestSpeed, speed);
        set_value(c, kObject162ForestActive, 1);
        set_value(c, kObject162ForestClumpKind, 1);
        set_value(c, kObject162ForestFarTrees, -10000);
        set_value(c, kObject162ForestClumps, -10000);
        return c;
    }
    // Ground whose top is at y, from x 0 to 8000.
    Sprite& ground(int top) {
        Sprite& g = place(create_object_89, 0, top);
        g.set_width(8000);
        g.set_height(64);
        return g;
    }
    std::vector<Sprite*> trees() { return instances(kObject223List); }
    // Keeps the order of the instance list, so the trees after an earlier count are the newly
    // planted ones and back() is the latest.
    std::vector<Sprite*> trees_on(int layer) {
        std::vector<Sprite*> out;
        for (Sprite* t : trees()) {
            if (layer_index_of(*t) == layer) out.push_back(t);
        }
        return out;
    }
    TestSoundBank sounds;
};

// ---------------------------------------------------------------------------
// Forest control.

TEST_F(ForestTest, AControllerWakesWhenFirstInViewThenWaitsOutItsDelayAndRunsAlongTheGround) {
    // At x 1400 it is beyond the view's right edge at 1280. The ground is laid level with the
    // bottom of its box, so that it stands on it without overlapping.
    Sprite& c = mechanic(kKindForestController, 1400, 400);
    Sprite& g = ground(c.get_box_edge(3));
    set_value(c, kObject162ForestSpeed, -120);
    set_value(c, kObject162ForestDelay, 10);
    ticks(3);
    EXPECT_EQ(value(c, kObject162ForestActive), 0) << "dormant out of view";
    EXPECT_EQ(c.x, 1400);

    // Brings it into view; the following tick is the one that wakes it.
    c.set_position(1200, 400);
    tick();
    EXPECT_EQ(value(c, kObject162ForestActive), 1);
    EXPECT_EQ(value(c, kObject162ForestInView), 1);
    EXPECT_GE(value(c, kObject162ForestClumpKind), 1);
    EXPECT_LE(value(c, kObject162ForestClumpKind), 4);
    // The waking tick counts towards the delay of 10: with these eight, nine have passed and
    // nothing has moved. The tenth takes the first step, 120 / 60 = 2 pixels.
    ticks(8);
    EXPECT_EQ(std::make_pair(c.x, c.y), std::make_pair(1200, 400)) << "still waiting";
    tick();
    EXPECT_EQ(c.x, 1198) << "120 pixels a second to the left";
    // Dropped 32 into the ground and climbed back out of it, to stand on it.
    EXPECT_FALSE(c.overlaps(g));
    // Standing means touching without overlapping, so a single pixel down must hit the ground. The
    // next move up restores the position before the run goes on.
    c.set_y(c.exact_y + 1);
    EXPECT_TRUE(overlaps_obstacle(frames, c)) << "standing right on top of the ground";
    c.set_y(c.exact_y - 1);
    const int standing = c.y;
    // Thirty steps of 2 pixels lead from 1198 to 1138, with the height unchanged by the drop and
    // climb in each tick.
    ticks(30);
    EXPECT_EQ(c.x, 1138);
    EXPECT_EQ(c.y, standing);
    EXPECT_EQ(value(c, kObject162ForestGroundless), 0);
    EXPECT_FALSE(is_destroyed(c));
}

// Covers the reasons for a running controller to go, each with a neighbouring case that stays. A
// dormant one is exempt, even out of view and past the end of the forest.
TEST_F(ForestTest, AControllerLeavesOutOfViewAfterThreeTicksWithoutGroundOrPastTheForestsEnd) {
    struct Case {
        const char* name;
        int x;
        int ground_below;  // pixels below the controller's box; -1: none
        bool forest_scene;
        int ticks_to_go;  // 0: stays
    };
    // A controller without ground falls 32 pixels a tick and goes in the third such tick. Ground
    // 104 below is out of reach of three drops, which make 96, while ground 56 below is met by the
    // second drop at 64.
    const Case cases[] = {
        {"starts the tick out of view, though its move brings it back", -1, 0, false, 1},
        {"no ground", 600, -1, false, 3},
        {"ground more than three drops below", 600, 3 * 32 + 8, false, 3},
        {"ground within two drops", 600, 2 * 32 - 8, false, 0},
        {"on the ground", 600, 0, false, 0},
        {"past 7800 in view in the forest scene", 7810, 0, true, 1},
        {"past 7800 without the forest scene", 7810, 0, false, 0},
        {"dormant past 7800 out of view in the forest scene", 9000, 0, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        frames.working().remove("forestcontrol");
        // The key's presence marks the forest scene; its value here is 0, so a test for a nonzero
        // value would miss it.
        if (k.forest_scene) frames.working().insert_double("forestcontrol", 0);
        // Moves the view along for the cases at 7810, so that being out of view cannot be the
        // reason they go. The one at 9000 keeps the view at the origin and is out of view on
        // purpose.
        reference_object(frames).set_position(k.x >= 7000 && k.x < 8000 ? 7000 : 0, 0);
        Sprite& c = runner(k.x, 400, 600);
        Sprite* g = k.ground_below >= 0 ? &ground(c.get_box_edge(3) + k.ground_below) : nullptr;
        if (k.x > 8000) set_value(c, kObject162ForestActive, 0);
        if (k.x < 0) {
            // Awake and in view a tick ago.
            set_value(c, kObject162ForestInView, 1);
        }
        // Records the first tick after which the controller is gone. A 0 left after five ticks
        // means it stayed, which is how the cases spell it too.
        int gone_after = 0;
        for (int t = 1; t <= 5 && gone_after == 0; ++t) {
            tick();
            if (is_destroyed(c)) gone_after = t;
        }
        EXPECT_EQ(gone_after, k.ticks_to_go);
        if (!is_destroyed(c)) c.destroy();
        if (g != nullptr) g->destroy();
        tick();
        // Trees planted during a case would otherwise stay for the next one.
        for (Sprite* t : trees()) t->destroy();
    }
}

// Checks a planting by its ranges, since the spacing, the place and the next clump kind vary from
// run to run.
TEST_F(ForestTest, ARunningControllerPlantsFarTreesAndClumpsByItsClumpKind) {
    struct Case {
        double clump_kind;  // before the planting, which moves it on by one or two
    };
    for (const Case& k : {Case{1}, Case{3}, Case{4}}) {
        SCOPED_TRACE(k.clump_kind);
        ground(420);
        Sprite& c = runner(600, 400, 120);
        // With the counters at 0, the first step of 2 pixels makes both plantings due in the
        // coming tick.
        set_value(c, kObject162ForestFarTrees, 0);
        set_value(c, kObject162ForestClumps, 0);
        set_value(c, kObject162ForestClumpKind, k.clump_kind);
        // Trees of earlier passes are not removed, so the new ones are found by counting from
        // here.
        const std::size_t far_before = trees_on(kLayerFar).size();
        const std::size_t back_before = trees_on(kLayerBack).size();
        tick();
        const double kind = value(c, kObject162ForestClumpKind);
        // Kinds run from 1 to 4 and wrap round. From 4 to 1 gives 1 - 4 + 4 = 1, and from 3 to 1
        // gives 2, so both a single and a double step are recognised across the wrap.
        const double moved_on = kind - k.clump_kind + (kind < k.clump_kind ? 4 : 0);
        EXPECT_TRUE(moved_on == 1 || moved_on == 2) << kind;
        // The counter went up by the 2 pixels covered and then down by 180 to 239, the distance to
        // the next far tree. The clumps work the same way with 250 to 339.
        EXPECT_LE(value(c, kObject162ForestFarTrees), 2 - 180);
        EXPECT_GE(value(c, kObject162ForestFarTrees), 2 - 239);
        EXPECT_LE(value(c, kObject162ForestClumps), 2 - 250);
        EXPECT_GE(value(c, kObject162ForestClumps), 2 - 339);

        std::vector<Sprite*> far = trees_on(kLayerFar);
        ASSERT_EQ(far.size(), far_before + 1);
        EXPECT_TRUE(far.back()->is_animation("5"));
        EXPECT_GE(far.back()->x, c.x - 64 - 1);
        EXPECT_LE(far.back()->x, c.x + 64);
        EXPECT_EQ(value(*far.back(), kTreePlaceGrown), 0) << "it sprouts";
        EXPECT_NE(value(*far.back(), kTreeMirror), 0);

        const std::vector<Sprite*> back = trees_on(kLayerBack);
        const std::size_t clump = back.size() - back_before;
        // The size follows the kind after it has moved on, not the one the case started with: two
        // trees for kinds 1 and 4, four for 2 and 3.
        EXPECT_EQ(clump, kind == 1 || kind == 4 ? 2u : 4u);
        for (std::size_t i = back_before; i < back.size(); ++i) {
            EXPECT_TRUE(back[i]->is_animation(number_to_string(kind)));
        }
        const std::size_t total = trees().size();
        // Five ticks cover 10 pixels, far less than the 178 or more still to go.
        ticks(5);
        EXPECT_EQ(trees().size(), total) << "not again until it has covered the distance";
        c.destroy();
        tick();
    }
}

// Counters already due plant once even at speed 0. After that they are negative and no distance is
// added, so they cannot come due again. The least that can be planted is one far tree and a clump
// of two.
TEST_F(ForestTest, AStillControllerPlantsOnceAndNeverAgain) {
    ground(420);
    Sprite& c = runner(600, 400, 0);
    set_value(c, kObject162ForestFarTrees, 0);
    set_value(c, kObject162ForestClumps, 0);
    tick();
    const std::size_t planted = trees().size();
    EXPECT_GE(planted, 3u);
    ticks(120);
    EXPECT_EQ(trees().size(), planted);
}

// The reach is tested sideways: an object 40 pixels away is smashed although it is 200 higher, one
// 60 pixels away at the same height is not. Effects count when they show the portal animation, so
// the plain one at the runner's own position survives.
TEST_F(ForestTest, ARunnerSmashesTheObjectsAndPortalRingsWithinItsReach) {
    ground(420);
    runner(600, 400, 0);
    Sprite& near = place(create_object_91, 640, 200);
    Sprite& beyond = place(create_object_91, 660, 400);
    Sprite& portal = place(create_Effects, 560, 600);
    portal.set_animation(kAlienControllerAnimation);
    Sprite& plain_effect = place(create_Effects, 600, 400);
    // Counted after both effects are placed, so that everything later in the list is a piece made
    // by the smashing.
    const std::size_t effects_before = instances(kEffectsList).size();
    tick();
    EXPECT_TRUE(is_destroyed(near));
    EXPECT_FALSE(is_destroyed(beyond));
    EXPECT_TRUE(is_destroyed(portal));
    EXPECT_FALSE(is_destroyed(plain_effect));
    EXPECT_NE(TestSoundBank::channel_of(112), -1);
    // Channels and sounds are both counted from 0 inside the manager, so index 36 is channel 37
    // and sound 112 is stored as 111.
    EXPECT_EQ(AudioManager::channels[36].sound, 112 - 1) << "on channel 37";
    std::vector<Sprite*> pieces;
    const std::vector<Sprite*> all = instances(kEffectsList);
    for (std::size_t i = effects_before; i < all.size(); ++i) pieces.push_back(all[i]);
    ASSERT_EQ(pieces.size(), 10u) << "five pieces for each of the two";
    for (Sprite* p : pieces) {
        EXPECT_EQ(layer_index_of(*p), kLayerCollisions);
        EXPECT_EQ(value(*p, kEffectsMoveSpeed), 1800);
    }
    // The first piece lies at the centre of the object, which shows that its pieces come before
    // those of the portal.
    EXPECT_EQ(pieces[0]->x, static_cast<int>(box_centre_x(near)));
}

// Pins down that the two lists are walked side by side instead of every object being tested
// against every runner. The view is widened to 4000 so that the runner at 3000 is in view as well.
TEST_F(ForestTest, EachCandidateIsHeldAgainstItsPairedRunnerOnly) {
    // The first candidate against the first runner, the second against the
    // second: each beside the other runner, both are missed.
    set_global(frames, kGlobalPlayWidth, 4000);
    ground(420);
    runner(600, 400, 0);
    runner(3000, 400, 0);
    Sprite& by_second = place(create_object_91, 3000, 400);
    Sprite& by_first = place(create_object_91, 600, 400);
    // The pairing depends on list order, so the order is asserted before the result is trusted to
    // mean anything.
    ASSERT_EQ(instances(kObject91List).front(), &by_second);
    ticks(2);
    EXPECT_FALSE(is_destroyed(by_second));
    EXPECT_FALSE(is_destroyed(by_first));
}

// ---------------------------------------------------------------------------
// Forest trees.

TEST_F(ForestTest, APlantingBurstsOnceAndOnlyNearTreesMakeASound) {
    // Both plantings go to the same layer, which leaves the animation number as what decides about
    // the sound: 5 is the far tree.
    struct Case {
        int animation;
        double count;
        bool sound;
    };
    for (const Case& k : {Case{2, 4, true}, Case{5, 1, false}}) {
        SCOPED_TRACE(k.animation);
        TestSoundBank::reset_channels();
        set_value(camera(frames), kScrollShake, 0);
        call_spawn_forest_objects_all_object162(frames, k.count, "Back", 800, 500, k.animation, 1, 0);
        // Makes the trees appear in the instance list before the tick, so the planting can be
        // picked out while it has not burst yet.
        frames.commit_new_instances();
        const std::vector<Sprite*> planted = trees();
        // The first tree of the planting, found by counting back from the end. The effects of the
        // burst are placed relative to it, not to the other trees.
        const Sprite& f = *planted[planted.size() - static_cast<std::size_t>(k.count)];
        const std::size_t effects_before = instances(kEffectsList).size();
        tick();
        const double shake = value(camera(frames), kScrollShake);
        EXPECT_GE(shake, 5);
        EXPECT_LE(shake, 10);
        EXPECT_EQ(TestSoundBank::channel_of(100) == 38, k.sound);
        EXPECT_EQ(TestSoundBank::channel_of(109) == 37, k.sound);
        const std::vector<Sprite*> all = instances(kEffectsList);
        ASSERT_EQ(all.size() - effects_before, 2u + 1 + 7 + 1) << "two splashes, a cloud, seven clods, the blast";
        const Sprite& right = *all[effects_before];
        const Sprite& left = *all[effects_before + 1];
        const Sprite& cloud = *all[effects_before + 2];
        const Sprite& blast = *all.back();
        EXPECT_EQ(right.x, f.x + 32);
        EXPECT_EQ(value(right, kEffectsAngle), -200);
        EXPECT_EQ(left.x, f.x - 32);
        EXPECT_EQ(value(left, kEffectsAngle), 200);
        EXPECT_EQ(std::make_pair(cloud.x, cloud.y), std::make_pair(f.x - 32, f.y)) << "left of the tree";
        EXPECT_EQ(std::make_pair(blast.x, blast.y), std::make_pair(f.x - 32, f.y - 32));
        EXPECT_TRUE(blast.is_animation("Goop Blast"));
        EXPECT_EQ(value(blast, kEffectsAnimDestroy), 1);
        for (std::size_t i = effects_before + 3; i < effects_before + 10; ++i) {
            const Sprite& clod = *all[i];
            // The clods follow the two splashes and the cloud, so they start at offset 3. Even
            // places among them must go one way and odd ones the other, which makes four positive
            // and three negative directions.
            const double side = (i - effects_before - 3) % 2 == 0 ? 1 : -1;
            EXPECT_GT(value(clod, kEffectsMoveDir) * side, 0) << "the clods take turns";
            // The width is negative when a clod is mirrored, so its size is compared without the
            // sign.
            EXPECT_EQ(std::abs(clod.get_scaled_width()), clod.get_image_width() * 2);
        }
        for (std::size_t i = effects_before; i < all.size(); ++i) EXPECT_EQ(layer_index_of(*all[i]), kLayerBack);
        const std::size_t effects_after = all.size();
        ticks(3);
        EXPECT_EQ(instances(kEffectsList).size(), effects_after) << "a planting bursts once";
    }
}

// Follows two sprouting trees and a far one from the first step to the settled sway. In one tick
// growth gains 2.5 / 60, about 0.042, while the sway loses 0.2 of its amplitude and about 1.33 of
// its speed.
TEST_F(ForestTest, ASproutingTreeGrowsInAndItsSwayCalmsDown) {
    call_spawn_forest_objects_all_object162(frames, 2, "Back", 800, 500, 3, -1, 0);
    call_spawn_forest_objects_all_object162(frames, 1, "Far", 900, 500, 5, 1, 0);
    frames.commit_new_instances();
    const std::vector<Sprite*> planted = trees();
    Sprite& near = *planted[0];
    Sprite& far = *planted[2];
    const double amplitude = value(near, kTreeSwayAmplitude);
    const double speed = value(near, kTreeSwaySpeed);
    tick();
    EXPECT_NEAR(value(near, kTreeGrowth), 2.5 * kTick, 1e-12);
    // The scale is the growth times 2, with the sign taken from the mirror of -1.
    EXPECT_NEAR(near.get_scaled_width(), -near.get_image_width() * 2 * 2.5 * kTick, 1e-3) << "mirrored";
    EXPECT_NEAR(value(near, kTreeSwayAmplitude), amplitude - 12 * kTick, 1e-9);
    EXPECT_NEAR(value(near, kTreeSwaySpeed), speed - 80 * kTick, 1e-9);
    ticks(150);
    EXPECT_GT(value(near, kTreeGrowth), 0.99);
    EXPECT_LE(value(near, kTreeGrowth), 1);
    EXPECT_EQ(value(near, kTreePhaseOffset), 0);
    // Trees of one planting get different phase offsets, so they do not sway in step.
    EXPECT_EQ(value(*planted[1], kTreePhaseOffset), 11);
    // Read before the tick, because the angle set in a tick comes from the amplitude and phase
    // held at its start.
    const double sway = value(near, kTreeSwayAmplitude) * sin_degrees(value(near, kTreeSwayPhase));
    tick();
    // Angles are kept from 0 up to 360, so a sway of -1 reads back as 359.
    EXPECT_NEAR(near.get_angle(), sway < 0 ? sway + 360 : sway, 1e-3);
    EXPECT_EQ(far.get_angle(), 0) << "far trees stand still";
    ticks(300);
    // The amplitude falls in steps of 0.2 until it is no longer above 2, so it comes to rest
    // somewhere between 1.8 and 2 and not exactly on the limit.
    EXPECT_GT(value(near, kTreeSwayAmplitude), 1.8) << "calmed to just under 2";
    EXPECT_LE(value(near, kTreeSwayAmplitude), 2);
    EXPECT_EQ(value(near, kTreeSwaySpeed), 100);

    // Without "freshtrees" the trees keep their size and angle.
    frames.working().remove("freshtrees");
    const float angle = near.get_angle();
    // The phase is compared along with the angle, to show that the sway itself has stopped
    // advancing.
    const double turn = value(near, kTreeSwayPhase);
    ticks(5);
    EXPECT_EQ(near.get_angle(), angle);
    EXPECT_EQ(value(near, kTreeSwayPhase), turn);
}

// The last argument of the spawn call asks for a grown tree. Such a tree skips the burst, which is
// why the shake stays at 0 and no effects appear, and has its full growth after the first tick.
TEST_F(ForestTest, ATreePlacedGrownNeverBurstsAndStartsCalm) {
    struct Case {
        double mirror;
        double width_sign;
    };
    for (const Case& k : {Case{-1, -1}, Case{0, 1}}) {
        SCOPED_TRACE(k.mirror);
        set_value(camera(frames), kScrollShake, 0);
        call_spawn_forest_objects_all_object162(frames, 1, "Back", 800, 500, 1, k.mirror, 1);
        frames.commit_new_instances();
        Sprite& t = *trees().back();
        const std::size_t effects_before = instances(kEffectsList).size();
        tick();
        EXPECT_EQ(value(camera(frames), kScrollShake), 0);
        EXPECT_EQ(instances(kEffectsList).size(), effects_before);
        // The request is cleared once it has been carried out, so a later tick does not find it
        // again.
        EXPECT_EQ(value(t, kTreePlaceGrown), 0);
        EXPECT_EQ(value(t, kTreeGrowth), 1);
        EXPECT_EQ(t.get_scaled_width(), k.width_sign * t.get_image_width() * 2) << "full size, a mirror of 0 taken as 1";
        // A grown tree starts below the limit of 2 at which a sprouting tree stops calming, and at
        // the same final speed of 100.
        EXPECT_EQ(value(t, kTreeSwayAmplitude), 1.5);
        EXPECT_EQ(value(t, kTreeSwaySpeed), 100);
    }
}

}  // namespace forest_test
