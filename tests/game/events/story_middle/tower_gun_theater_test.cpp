#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object220.h"
#include "tower_fixture.h"

namespace tower_gun_theater_test {

using GunRoomsTest = tower_fixture::TowerRoomTest;

// The argument's scene is loaded and its prop made on every entry until
// the scene scripts trigger it; then its cutscene starts once.
TEST_F(GunRoomsTest, TheArgumentPlaysOnceTriggered) {
    p.insert(kGuideFlies, 5);
    for (int entry = 0; entry < 2; ++entry) {
        entering("13+");
        const std::vector<Sprite*> props = step_made(kEffectsList);
        EXPECT_TRUE(scene_loaded("tower_argument"));
        ASSERT_EQ(props.size(), 1u) << "a prop on each entry";
        EXPECT_EQ(props[0]->exact_x, 2124);
        EXPECT_EQ(props[0]->exact_y, 464);
        EXPECT_EQ(layer_index_of(*props[0]), kLayerBack);
        EXPECT_EQ(props[0]->get_frame(), 18);
        EXPECT_EQ(props[0]->get_scaled_width(), -122) << "an effect's width, mirrored";
        EXPECT_EQ(value(*props[0], kEffectsCutscene), 6);
    }
    p.insert(kGunArgumentFlag, 1);
    step();
    EXPECT_EQ(p.number(kGunArgumentFlag), 2);
    EXPECT_EQ(p.number(kGuideFlies), 6);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

// 6.5 becomes 7 and, with "alterflies", 8 in the same tick.
TEST_F(GunRoomsTest, TheFliesMoveOnInRoom13InStepOrder) {
    in_room("13+");
    p.insert(kGunArgumentFlag, 2);
    p.insert(kGuideFlies, 6.5);
    tick();
    EXPECT_EQ(p.number(kGuideFlies), 7);
    p.set(kGuideFlies, 6.5);
    p.insert(kAlterFlies, 1);
    tick();
    EXPECT_EQ(p.number(kGuideFlies), 8);
}

// Taking the gun back: the bullets, the flies at 6.5, the gun's HUD icon;
// with the pick-up gone only the tiles and the "Get Bullets" hold remain.
TEST_F(GunRoomsTest, TheGunComesBackInRoom16) {
    in_room("16+");
    p.insert(kGuideFlies, 2);
    p.insert_text(kBullets, "0,0,0,0");
    Sprite& gun = effect_of_type(kPickUpEffect);
    Sprite& icon = place(kHudItemList);
    set_value(icon, kHudItemKind, kHudKindGunIcon);
    icon.set_visible(false);
    Sprite& bullets = place(kEffectsList);
    bullets.set_animation("Get Bullets");
    tick();
    EXPECT_EQ(p.number(kGuideFlies), 5);
    EXPECT_FALSE(is_destroyed(gun));
    set_value(player(), kMotherMove1, kStateItemScene);
    step();
    EXPECT_TRUE(is_destroyed(gun));
    EXPECT_EQ(p.text(kBullets), "1,1,0,0,");
    EXPECT_EQ(p.number(kGuideFlies), 6.5);
    EXPECT_EQ(p.number(kTowerGunBackFlag), 1);
    EXPECT_EQ(value(first_sprite(frames, kOverlay141List), kOverlayGunUsed), 1);
    EXPECT_TRUE(icon.is_visible());
    EXPECT_EQ(bullets.get_frame(), 5);
    frames.process_destroy_queue();
    p.set_text(kBullets, "x");
    Sprite& tile94 = tile("8", 94);
    bullets.force_frame(1);
    tick();
    EXPECT_EQ(p.text(kBullets), "x") << "not written again";
    EXPECT_TRUE(is_destroyed(tile94));
    EXPECT_EQ(bullets.get_frame(), 5);
}

// In the key state only the tiles at the player's height go.
TEST_F(GunRoomsTest, TheKeyStateTakesTheTilesAtThePlayersHeight) {
    in_room("16+");
    player().set_position(100, 300);
    set_value(player(), kMotherMove1, kStateKeyScene);
    Sprite& level = tile("8", 94, 0, 300);
    Sprite& higher = tile("8", 94, 0, 200);
    tick();
    EXPECT_TRUE(is_destroyed(level));
    EXPECT_FALSE(is_destroyed(higher));
}

using TheaterTest = tower_fixture::TowerRoomTest;

// The theater arms the silver elevator once triggered.
TEST_F(TheaterTest, TheTheaterArmsTheElevator) {
    entering("17+");
    const std::vector<Sprite*> stage = step_made(kEffectsList);
    EXPECT_TRUE(scene_loaded("tower_theater"));
    ASSERT_EQ(stage.size(), 1u);
    EXPECT_EQ(stage[0]->exact_x, 1502);
    EXPECT_EQ(stage[0]->exact_y, 700);
    EXPECT_EQ(layer_index_of(*stage[0]), kLayerBack);
    EXPECT_EQ(stage[0]->get_frame(), 41);
    EXPECT_TRUE(stage[0]->is_animation("Default2"));
    EXPECT_EQ(value(*stage[0], kEffectsType), -222);
    EXPECT_EQ(value(*stage[0], kEffectsCutscene), 45);
    EXPECT_EQ(value(*stage[0], kEffectsFixHeight), 136);
    p.insert(kTowerTheater, 1);
    step();
    EXPECT_EQ(p.number(kTriggerSilver3), 1);
    EXPECT_EQ(p.number(kTowerTheater), 2);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

// The fade: the alpha follows the whole ticks (clamped), the colours are
// black below 100 and lighten up to 200, where the key goes in that tick.
TEST_F(TheaterTest, OedipusFadesTheArmoursInAndLightensThem) {
    in_room("17+");
    Sprite& armour = place(kHazardArmorList);
    struct Case {
        double before;  // one tick is added
        int alpha;
        int grey;
        bool kept;
    };
    for (const Case c : {Case{49.9, 127, 0, true}, Case{-1, 0, 0, true}, Case{149, 255, 127, true},
                         Case{199, 255, 255, false}, Case{260, 255, 255, false}}) {
        w.remove(kOedipus);
        w.insert(kOedipus, c.before);
        armour.blend_color = Color::white();
        tick();
        EXPECT_EQ(armour.blend_color.a, c.alpha) << c.before;
        EXPECT_EQ(armour.blend_color.r, c.grey) << c.before;
        EXPECT_EQ(armour.blend_color.b, c.grey) << c.before;
        EXPECT_EQ(w.has(kOedipus), c.kept) << c.before;
    }
}

// Random speeds for the audience below y 1124, only before the black tower.
TEST_F(TheaterTest, TheAudienceGetsItsPaceOnlyBeforeTheBlackTower) {
    Sprite& below = place(kMinaList, 0, 1124);
    Sprite& above = place(kMinaList, 0, 1123);
    below.set_animation_speed(100);
    above.set_animation_speed(100);
    entering("17+");
    // The pace is 4 + r(5), from a seed at its top.
    random_seed = level_frame::seed_for({{5, 4}});
    tick();
    EXPECT_EQ(below.speed, 8);
    EXPECT_EQ(above.speed, 100);
    below.set_animation_speed(100);
    p.insert(kBlackTowerFlag, 1);
    entering("17+");
    tick();
    EXPECT_EQ(below.speed, 100);
}

}  // namespace tower_gun_theater_test
