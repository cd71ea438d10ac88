#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/object89.h"
#include "mountain_fixture.h"

namespace mountain_caves_test {

class SilverCaveTest : public mountain_fixture::MountainTest {
protected:
    SilverCaveTest() { in_room("15+"); }
    // The dash requested in the working store, as (x1, y1, x2, y2).
    std::array<double, 4> dash() {
        return {w.number(kSilverDashX1), w.number(kSilverDashY1), w.number(kSilverDashX2), w.number(kSilverDashY2)};
    }
};

// The scene is loaded on each entry and the actors stumble; the cutscene
// starts only while "subtractive" is below 100, once, and clears the way.
TEST_F(SilverCaveTest, TheSceneStartsOnceWhileSubtractiveIsLow) {
    p.insert(kSubtractive, 100);
    Sprite& a = actor(1);
    level_frame::Followed way_tile(tile("4", 95));
    level_frame::Followed other_tile(tile("4", 94));
    level_frame::Followed block(place(kObstacleList, 768, 192));
    level_frame::Followed other_block(place(kObstacleList, 768, 193));
    entering("15+");
    tick();
    EXPECT_TRUE(scene_loaded("mountain_silver")) << log;
    EXPECT_EQ(string(a, kDemoStrAnimation), "Stumble");
    EXPECT_EQ(value(a, kDemoForceFrame), 6);
    EXPECT_EQ(value(a, kDemoAnimStart), 6);
    EXPECT_EQ(value(a, kDemoAnimEnd), 8);
    EXPECT_FALSE(p.has(kSilverCaveFlag));
    EXPECT_FALSE(w.has(kCutsceneNo));
    EXPECT_TRUE(way_tile.alive(frames));

    p.set(kSubtractive, 99);
    tick();
    EXPECT_FALSE(scene_loaded("mountain_silver")) << "loaded on the entry tick only";
    EXPECT_EQ(p.number(kSilverCaveFlag), 1);
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(value(player(), kMotherDirection), 1);
    EXPECT_TRUE(player_sprite(frames).is_animation("Idle"));
    EXPECT_FALSE(way_tile.alive(frames));
    EXPECT_TRUE(other_tile.alive(frames));
    EXPECT_FALSE(block.alive(frames));
    EXPECT_TRUE(other_block.alive(frames));

    w.remove(kCutsceneNo);
    entering("15+");
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo)) << "once per game";
}

// Each cue is consumed in its tick and hides Silver; several in one tick
// start their dashes in the table's order.
TEST_F(SilverCaveTest, DashCuesStartDashesInTheTablesOrder) {
    p.insert(kSilverCaveFlag, 1);
    Sprite& silver = place(kSilverList);
    w.insert(kSilfver3, 0);
    w.insert(kSilfver2, 0);
    tick();
    EXPECT_FALSE(w.has(kSilfver2));
    EXPECT_FALSE(w.has(kSilfver3));
    EXPECT_FALSE(silver.is_visible());
    // The dash routine takes the first request of a tick: its keys are only
    // inserted, so the later dash of the tick finds them in place.
    EXPECT_EQ(dash(), (std::array<double, 4>{236, 350, 766, 356}));
    EXPECT_EQ(w.number(kSilverDashFast), 1);

    for (const StoreKey key : {kSilverDashStartEnd, kSilverDashTravel, kSilverDashFast, kSilverDashX1, kSilverDashY1,
                               kSilverDashX2, kSilverDashY2}) {
        w.remove(key);
    }
    w.insert(kSilfver4, 0);
    tick();
    EXPECT_EQ(dash(), (std::array<double, 4>{628, 492, 630, -350}));
}

// While the dash's end is known, Silver shows, the actors stand there every
// tick and the player faces the first of them.
TEST_F(SilverCaveTest, ActorsArePinnedToTheDashEndWhileItIsKnown) {
    p.insert(kSilverCaveFlag, 1);
    Sprite& silver = place(kSilverList);
    silver.set_visible(false);
    Sprite& a = actor(1, 10, 10);
    Sprite& b = actor(2, 20, 20);
    player().set_position(500, 0);
    w.insert(kSilverDashDoneX, 300);
    w.insert(kSilverDashDoneY, 200);
    tick();
    EXPECT_TRUE(silver.is_visible());
    for (Sprite* s : {&a, &b}) {
        EXPECT_EQ(s->get_x(), 300);
        EXPECT_EQ(s->get_y(), 200);
    }
    EXPECT_EQ(value(player(), kMotherDirection), -1);
    a.set_position(0, 0);
    player().set_position(300, 0);
    tick();
    EXPECT_EQ(a.get_x(), 300);
    EXPECT_EQ(value(player(), kMotherDirection), 0);
    w.remove(kSilverDashDoneX);
    a.set_position(0, 0);
    tick();
    EXPECT_EQ(a.get_x(), 0);
}

TEST_F(SilverCaveTest, SilverbuttStopsTheAlienControllersOnTheirFrame) {
    p.insert(kSilverCaveFlag, 1);
    Sprite& controller = place(kEffectsList);
    controller.set_animation("Alien Controller");
    controller.force_frame(3);
    w.insert(kSilverButt, 0);
    tick();
    EXPECT_FALSE(w.has(kSilverButt));
    EXPECT_EQ(controller.get_frame(), 3);
}

class DarkCaveTest : public mountain_fixture::MountainTest {
protected:
    DarkCaveTest() {
        in_room("19+");
        player().set_position(3000, 0);
    }
};

// Each entry switches the fight on until the boss is beaten, readies the
// props and, with the battery in, loads the Eyethunk scene.
TEST_F(DarkCaveTest, EachEntryPreparesTheRoom) {
    struct Case {
        bool battery, beaten;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.battery << c.beaten);
        p.table().clear();
        w.remove(kMakeEyethunk);
        set_flag(frames, LevelFlag::kDarkCaveFight, false);
        if (c.battery) p.insert(kMountainBattery21, 1);
        if (c.beaten) p.insert(kDarkCaveBoss, 1);
        p.insert(kDarkCaveBossStart, 1);
        Sprite& part = prop(kKindPart, 0, 1000);
        Sprite& lamp = prop(kKindCyclingLight);
        Sprite& generator = prop(kKindGenerator);
        Sprite& light = effect_of_type(kLightEffect);
        light.set_visible(false);
        entering("19+");
        tick();
        EXPECT_EQ(flag(frames, LevelFlag::kDarkCaveFight), !c.beaten);
        EXPECT_EQ(part.get_y(), 280);
        EXPECT_EQ(value(lamp, kObject162LampLit), 1);
        EXPECT_EQ(value(generator, kObject162GeneratorCharge), 1);
        EXPECT_EQ(value(generator, kObject162GeneratorDisplay), 1);
        EXPECT_EQ(value(generator, kObject162GeneratorDrain), 0);
        EXPECT_EQ(value(generator, kObject162GeneratorRunning), kGeneratorOn);
        EXPECT_EQ(generator.blend_color.r, 50);
        EXPECT_EQ(generator.blend_color.b, 50);
        EXPECT_TRUE(light.is_visible());
        EXPECT_EQ(w.has(kMakeEyethunk), c.battery && !c.beaten);
        EXPECT_EQ(scene_loaded("mountain_eyethunk"), c.battery && !c.beaten);
        tick();
        EXPECT_EQ(part.get_y(), 280) << "on entry only";
        for (Sprite* s : {&part, &lamp, &generator, &light}) s->destroy();
        frames.process_destroy_queue();
    }
}

// The fight's darkened effects stay hidden until "e_darknut" is full.
TEST_F(DarkCaveTest, DarkEffectsHideUntilDarknutIsFull) {
    Sprite& dark = effect_of_type(52);
    Sprite& other = effect_of_type(51);
    w.insert(kDarkNut, 254);
    tick();
    EXPECT_FALSE(dark.is_visible());
    EXPECT_TRUE(other.is_visible());
    dark.set_visible(true);
    w.set(kDarkNut, 255);
    tick();
    EXPECT_TRUE(dark.is_visible());
}

// After the battery the eyes and actors hold their pose each tick; left
// of x 2276 (on the entry tick too) the checkpoint is saved and the boss
// scene starts, once.
TEST_F(DarkCaveTest, TheBossSceneStartsOnceLeftOf2276WithTheCheckpoint) {
    p.insert(kMountainBattery21, 1);
    Sprite& eyes = place(kSilverList);
    Sprite& a = actor(1);
    player().set_position(2277, 0);
    tick();
    EXPECT_TRUE(eyes.is_animation("Eye Stand"));
    EXPECT_EQ(eyes.get_frame(), 1);
    EXPECT_EQ(value(a, kDemoDirection), 1);
    EXPECT_FALSE(p.has(kDarkCaveBossStart));

    player().set_position(2000, 0);
    entering("19+");
    tick();
    EXPECT_EQ(p.number(kDarkCaveBossStart), 1);
    EXPECT_TRUE(w.has(kMakeEyethunk)) << "the entry steps ran first";
    EXPECT_TRUE(std::filesystem::exists("data/point"));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 2240);
    EXPECT_TRUE(cutscene_started(1));

    w.remove(kCutsceneNo);
    set_value(a, kDemoDirection, -1);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
    EXPECT_EQ(value(a, kDemoDirection), -1);
}

}  // namespace mountain_caves_test
