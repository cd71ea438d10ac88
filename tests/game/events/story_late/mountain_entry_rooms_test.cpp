#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/n_polro.h"
#include "mountain_fixture.h"

namespace mountain_entry_rooms_test {

class EntryRoomTest : public mountain_fixture::MountainTest {
protected:
    void at_climb(double stage) {
        p.remove(kBlackTower2);
        p.insert(kBlackTower2, stage);
    }
    double climb() { return p.number(kBlackTower2); }
    Sprite& marker() {
        Sprite& m = effect_of_type(kLightEffect);
        set_value(m, kEffectsMoveDir, -1);
        return m;
    }
    void camera_at(double x) { camera(frames).set_x(x); }
};

// The arrival starts once, sets only the keys the game has, loads its scene
// and takes control from the player.
TEST_F(EntryRoomTest, Room1StartsTheArrivalOnce) {
    at_climb(5);
    p.insert(kObjective, 1);
    p.insert(kTremorsWait, 1);
    in_room("1+");
    tick();
    EXPECT_EQ(climb(), 6);
    EXPECT_EQ(p.number(kObjective), 1748);
    EXPECT_EQ(p.number(kTremorsWait), 43200);
    EXPECT_FALSE(p.has(kTremorsLast));
    EXPECT_FALSE(p.has(kGuideFlies));
    EXPECT_TRUE(scene_loaded("mountain1")) << log;
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(value(player(), kMotherStop), 1) << "frozen";
    w.remove(kCutsceneNo);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
}

// Room "1+" finishes a climb left with the tiles lifted or the marker back.
TEST_F(EntryRoomTest, Room1FinishesAClimbFromStage8) {
    in_room("1+");
    for (double stage : {6.0, 7.0, 8.0, 9.0, 9.9}) {
        at_climb(stage);
        tick();
        EXPECT_EQ(climb(), stage >= 8 ? 10 : stage) << stage;
    }
}

// "polro" seats every actor below the view's middle and shades the text
// layer, with Polro moved in front of the shade's layer.
TEST_F(EntryRoomTest, PolroSeatsTheActors) {
    in_room("1+");
    reference_object(frames).set_position(100, 50);
    Sprite& a = actor(1, 5, 5);
    Sprite& b = actor(2, 900, 900);
    Sprite& polro = place(kPolroList);
    w.insert(kPolro, 1);
    tick();
    EXPECT_FALSE(w.has(kPolro));
    for (Sprite* s : {&a, &b}) {
        EXPECT_EQ(s->get_x(), 740);
        EXPECT_EQ(s->get_y(), 506);
        EXPECT_EQ(string(*s, kDemoStrAnimation), "Sit");
        EXPECT_EQ(value(*s, kDemoAnimStart), 4);
        EXPECT_EQ(value(*s, kDemoAnimEnd), 4);
        EXPECT_EQ(value(*s, kDemoForceFrame), 4);
        EXPECT_EQ(value(*s, kDemoNextAnim), 0);
    }
    EXPECT_EQ(layer_index_of(polro), kLayerText);
    const std::vector<Sprite*> shade = made_on(kEffectsList, kLayerText);
    ASSERT_EQ(shade.size(), 1u);
    EXPECT_EQ(value(*shade[0], kEffectsSubOpacity), 60);
    EXPECT_EQ(value(*shade[0], kEffectsType), 16);
    // A black sheet the size of the screen over the view.
    const Sprite& sheet = *shade[0];
    EXPECT_EQ(sheet.get_x(), 100);
    EXPECT_EQ(sheet.get_y(), 50);
    EXPECT_EQ(sheet.get_frame(), 23);
    EXPECT_EQ(sheet.get_width(), 1280);
    EXPECT_EQ(sheet.get_height(), 720);
    EXPECT_EQ((std::vector<int>{sheet.blend_color.r, sheet.blend_color.g, sheet.blend_color.b}),
              (std::vector<int>{0, 0, 0}));
}

// Room "2+": the climb's stages by the marker light and the camera.
TEST_F(EntryRoomTest, Room2SeesTheMarkerByTheCamera) {
    in_room("2+");
    struct Case {
        double camera_x;
        bool marker;
        double after;
    };
    for (const Case& c : {Case{3100, true, 6}, Case{3071, false, 6}, Case{3071, true, 7}, Case{927, true, 10},
                          Case{928, true, 7}}) {
        SCOPED_TRACE(c.camera_x);
        at_climb(6);
        camera_at(c.camera_x);
        Sprite* m = c.marker ? &marker() : nullptr;
        tick();
        EXPECT_EQ(climb(), c.after);
        if (m != nullptr) m->destroy();
        frames.process_destroy_queue();
    }
}

// The whole climb at once: with the camera left of 928 it ends in one tick
// and the tiles never move.
TEST_F(EntryRoomTest, Room2JumpsToTheEndWithTheTilesInPlace) {
    in_room("2+");
    at_climb(6);
    camera_at(900);
    marker();
    Sprite& t = tile("3", 1, 100, 1000);
    tick();
    EXPECT_EQ(climb(), 10);
    EXPECT_EQ(t.get_y(), 1000);
    tick();
    EXPECT_EQ(t.get_y(), 1000);
}

// Marker gone: the tiles lift by a screen, those of "a" at frame 7 stay;
// marker back, then gone again: the tiles come down with the camera inside
// 928 to 2944, and otherwise stay up with the "a"/7 tiles lifted too.
TEST_F(EntryRoomTest, Room2LiftsAndLowersTheTilesByTheCamera) {
    struct Case {
        double camera_x;
        int plain_y, fixed_y;
    };
    for (const Case& c : {Case{1500, 1000, 1000}, Case{929, 1000, 1000}, Case{928, 280, 280},
                          Case{3000, 280, 280}, Case{2944, 280, 280}}) {
        SCOPED_TRACE(c.camera_x);
        in_room("2+");
        at_climb(7);
        Sprite& plain = tile("3", 1, 100, 1000);
        Sprite& other_frame = tile("a", 6, 100, 1000);
        Sprite& fixed = tile("a", 7, 100, 1000);
        camera_at(c.camera_x);
        tick();
        EXPECT_EQ(climb(), 8);
        EXPECT_EQ(plain.get_y(), 280);
        EXPECT_EQ(other_frame.get_y(), 280);
        EXPECT_EQ(fixed.get_y(), 1000);
        Sprite& m = marker();
        tick();
        EXPECT_EQ(climb(), 9);
        EXPECT_EQ(plain.get_y(), 280);
        m.destroy();
        frames.process_destroy_queue();
        tick();
        EXPECT_EQ(climb(), 10);
        EXPECT_EQ(plain.get_y(), c.plain_y);
        EXPECT_EQ(other_frame.get_y(), c.plain_y);
        EXPECT_EQ(fixed.get_y(), c.fixed_y);
        for (Sprite* s : {&plain, &other_frame, &fixed}) s->destroy();
        frames.process_destroy_queue();
    }
}

// The marker of the climb is an effect of type 50 moving in direction -1.
TEST_F(EntryRoomTest, OnlyTheMarkerLightCounts) {
    in_room("2+");
    at_climb(6);
    camera_at(1000);
    Sprite& light = effect_of_type(kLightEffect);
    set_value(light, kEffectsMoveDir, 0);
    effect_of_type(49);
    tick();
    EXPECT_EQ(climb(), 6);
}

}  // namespace mountain_entry_rooms_test
