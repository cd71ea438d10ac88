#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/object_type_table.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object131.h"
#include "game/definitions/values/object236.h"
#include "city_fixture.h"

namespace city_satellite_test {

constexpr double kSatelliteType = -15151;

class SatelliteTest : public city_fixture::CityTest {
protected:
    SatelliteTest() {
        p.insert(kBastionFlag, 1);
        look(15);
        in_room("27+");
    }
    void look(double n) { set_value(level_controller(frames), kLevelControllerLook, n); }
    std::vector<Sprite*> satellites_made() {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == kSatelliteType) out.push_back(e);
        }
        return out;
    }
    // A tick with the battle's counters held back, so that only the
    // satellite makes effects.
    void quiet_tick() {
        for (StoreKey k : {kBattleGunfire, kBattleGunfire2, kBattleFlash, kBattleThunder}) {
            w.remove(k);
            w.insert(k, -1000);
        }
        ++frames.loop_count;
        tick();
    }
};

// In "27+" the satellite is made once, 660 right of the sky, on the far
// layer; other rooms of the look make none.
TEST_F(SatelliteTest, TheSatelliteIsMadeOnceInRoom27) {
    place(kSkySpriteList, 120, 0, 0);
    in_room("26+");
    quiet_tick();
    EXPECT_FALSE(p.has(kHimCity));
    in_room("27+");
    quiet_tick();
    EXPECT_EQ(p.number(kHimCity), 660);
    std::vector<Sprite*> made_now = satellites_made();
    ASSERT_EQ(made_now.size(), 1u);
    EXPECT_EQ(made_now[0]->get_x(), 780);
    EXPECT_EQ(made_now[0]->get_y(), 248);
    EXPECT_EQ(layer_index_of(*made_now[0]), kLayerFar);
    EXPECT_TRUE(made_now[0]->is_animation("Satellite"));
    frames.commit_new_instances();
    quiet_tick();
    EXPECT_TRUE(satellites_made().empty());
}

// It drifts 8 pixels a second with the sky's sprite, standing just in front
// of it, and fades once the offset is down to 340; after that nothing moves
// it.
TEST_F(SatelliteTest, TheSatelliteDriftsToItsFloorAndFades) {
    Sprite& sky = place(kSkySpriteList, 100, 0, 0);
    Sprite& satellite = effect_of_type(kSatelliteType, 0, 248);
    satellite.set_layer(kLayerFar);
    satellite.move_to_back();
    p.insert(kHimCity, 341);
    quiet_tick();
    EXPECT_NEAR(p.number(kHimCity), 341 - 8.0 / 60, 1e-9);
    EXPECT_NEAR(satellite.exact_x, 441 - 8.0 / 60, 1e-4);
    EXPECT_EQ(satellite.get_index_in_layer(), sky.get_index_in_layer() + 1);
    EXPECT_EQ(value(satellite, kEffectsSubOpacity), 0);
    for (int t = 0; t < 8; ++t) quiet_tick();
    EXPECT_LE(p.number(kHimCity), 340);
    EXPECT_EQ(value(satellite, kEffectsSubOpacity), 100);
    const double x = satellite.exact_x;
    const double offset = p.number(kHimCity);
    sky.set_x(0);
    quiet_tick();
    EXPECT_EQ(p.number(kHimCity), offset);
    EXPECT_EQ(satellite.exact_x, x);
}

// On each entry while it drifts a satellite is made again, but not in look
// 17.
TEST_F(SatelliteTest, EntriesMakeTheSatelliteAgainExceptInLook17) {
    place(kSkySpriteList, 100, 0, 0);
    p.insert(kHimCity, 500);
    entering("12+");
    quiet_tick();
    ASSERT_EQ(satellites_made().size(), 1u);
    EXPECT_EQ(satellites_made()[0]->get_x(), 599);
    frames.commit_new_instances();
    look(17);
    entering("12+");
    quiet_tick();
    EXPECT_TRUE(satellites_made().empty());
}

// With no sky sprite the list's default instance gives the x, and there
// is nothing to stand in front of.
TEST_F(SatelliteTest, AnEmptySkyGivesTheDefaultInstancesX) {
    Sprite& satellite = effect_of_type(kSatelliteType, 0, 248);
    p.insert(kHimCity, 400);
    quiet_tick();
    const FrameObject& fallback = *frames.list(kSkySpriteList).first_instance();
    EXPECT_NEAR(satellite.exact_x, 400 - 8.0 / 60 + fallback.get_x(), 1e-4);
}

// The battle's counters start at 0 and each fires by its own pace on the
// far layer: gunfire at once, flashes and thunder once theirs reach 50.
TEST_F(SatelliteTest, TheDistantBattleFiresByItsCounters) {
    in_room("16+");
    reference_object(frames).set_position(1000, 200);
    FrameObject& strip = place<FrameObject>(kObject131List, 0, 0, kLayerFar);
    ++frames.loop_count;
    tick();
    const std::vector<Sprite*> sparks = made_on(kEffectsList, kLayerFar);
    ASSERT_EQ(sparks.size(), 2u) << "both gunfire bands";
    for (const Sprite* spark : sparks) {
        // Unseen until its own opacity shows it, then fading by 2000.
        EXPECT_EQ(spark->blend_color.a, 0);
        EXPECT_EQ(value(*spark, kEffectsSubOpacity), 2000);
    }
    EXPECT_LT(w.number(kBattleGunfire), -2);
    EXPECT_GE(w.number(kBattleGunfire), -7);
    EXPECT_NEAR(w.number(kBattleFlash), 1, 1e-9);
    frames.commit_new_instances();
    tick();
    EXPECT_GT(strip.get_index_in_layer(), sparks[1]->get_index_in_layer()) << "the strips stay over the battle";
    frames.commit_new_instances();

    w.set(kBattleGunfire, -1000);
    w.set(kBattleGunfire2, -1000);
    w.set(kBattleFlash, 49.5);
    w.set(kBattleThunder, 49.5);
    ++frames.loop_count;
    tick();
    const std::vector<Sprite*> flashes = made_on(kEffectsList, kLayerFar);
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_GE(flashes[0]->get_y(), 200 + 720 - 200);
    EXPECT_LT(flashes[0]->get_y(), 200 + 720 + 100);
    EXPECT_EQ(flashes[1]->get_x(), 1000);
    EXPECT_EQ(flashes[1]->get_y(), 200);
    // The flash: frame 59 three times an effect's size, unseen until its own
    // opacity shows it, fading by 500.
    const Sprite& flash = *flashes[0];
    EXPECT_EQ(flash.get_frame(), 59);
    EXPECT_FLOAT_EQ(flash.get_scaled_width(), 3.0f * static_cast<float>(object_type(kEffectsList).width));
    EXPECT_FLOAT_EQ(flash.get_scaled_height(), 3.0f * static_cast<float>(object_type(kEffectsList).height));
    EXPECT_EQ(flash.blend_color.a, 0);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 500);
    // The thunder: a sheet the size of the screen at frame 23, gone after 1.5.
    const Sprite& thunder = *flashes[1];
    EXPECT_EQ(thunder.get_frame(), 23);
    EXPECT_EQ(value(thunder, kEffectsType), 16);
    EXPECT_EQ(thunder.get_width(), 1280);
    EXPECT_EQ(thunder.get_height(), 720);
    EXPECT_EQ(value(thunder, kEffectsDeath), 1.5);
    EXPECT_LE(w.number(kBattleFlash), 25);
    EXPECT_LE(w.number(kBattleThunder), 10);
}

// With every counter due the tick draws, in turn: the gunfire's wait
// -3 - r(5), its spark's opacity 100 + r(81), frame 114 + r(2), 450 +
// r(270) below the view's top and r(view width) right of its left; the
// second band's wait -4 - r(5), opacity, frame, 300 + r(420) below (40 +
// r(220) in look 17) and r(half the width) right of the middle; the
// flash's wait 25 - r(50), opacity 40 - r(30), r(300) below its band and
// r(view width) right; the thunder's wait 10 - r(210) and opacity 25 -
// r(16) percent. Each row's seed takes one draw to its top.
TEST_F(SatelliteTest, TheBattlesDrawsReachTheirTops) {
    using level_frame::draws_after;
    enum Field { kGunfireWait, kGunfireOpacity, kGunfireFrame, kGunfireY, kGunfireX, kGunfire2Wait, kGunfire2Opacity,
                 kGunfire2Frame, kGunfire2Y, kGunfire2X, kFlashWait, kFlashOpacity, kFlashY, kFlashX, kThunderWait, kThunderAlpha };
    const struct {
        double look;
        level_frame::Draws draws;
        Field field;
        double want;
    } cases[] = {
        {15, {{5, 4}}, kGunfireWait, -7},
        {15, draws_after(1, {{81, 80}}), kGunfireOpacity, 180},
        {15, draws_after(2, {{2, 1}}), kGunfireFrame, 115},
        {15, draws_after(3, {{270, 269}}), kGunfireY, 200 + 450 + 269},
        {15, draws_after(4, {{1280, 1279}}), kGunfireX, 1000 + 1279},
        {15, draws_after(5, {{5, 4}}), kGunfire2Wait, -8},
        {15, draws_after(6, {{81, 80}}), kGunfire2Opacity, 180},
        {15, draws_after(7, {{2, 1}}), kGunfire2Frame, 115},
        {15, draws_after(8, {{420, 419}}), kGunfire2Y, 200 + 300 + 419},
        {17, draws_after(8, {{220, 219}}), kGunfire2Y, 200 + 40 + 219},
        {15, draws_after(9, {{640, 639}}), kGunfire2X, 1000 + 640 + 639},
        {15, draws_after(10, {{50, 49}}), kFlashWait, 25 - 49},
        {15, draws_after(11, {{30, 29}}), kFlashOpacity, 40 - 29},
        {15, draws_after(12, {{300, 299}}), kFlashY, 200 + 720 - 200 + 299},
        {15, draws_after(13, {{1280, 1279}}), kFlashX, 1000 + 1279},
        {15, draws_after(14, {{210, 209}}), kThunderWait, 10 - 209},
        {15, draws_after(15, {{16, 15}}), kThunderAlpha, 25},  // 10 percent of 255
    };
    in_room("16+");
    reference_object(frames).set_position(1000, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "look " << c.look << " draw " << c.draws.size() - 1);
        look(c.look);
        for (StoreKey k : {kBattleGunfire, kBattleGunfire2, kBattleFlash, kBattleThunder}) w.remove(k);
        w.insert(kBattleGunfire, 0);
        w.insert(kBattleGunfire2, 0);
        w.insert(kBattleFlash, 50);
        w.insert(kBattleThunder, 50);
        random_seed = level_frame::seed_for(c.draws);
        ++frames.loop_count;
        tick();
        const std::vector<Sprite*> e = made_on(kEffectsList, kLayerFar);
        ASSERT_EQ(e.size(), 4u);
        const std::vector<double> got{w.number(kBattleGunfire),
                                      value(*e[0], kEffectsOpacity),
                                      static_cast<double>(e[0]->get_frame()),
                                      static_cast<double>(e[0]->get_y()),
                                      static_cast<double>(e[0]->get_x()),
                                      w.number(kBattleGunfire2),
                                      value(*e[1], kEffectsOpacity),
                                      static_cast<double>(e[1]->get_frame()),
                                      static_cast<double>(e[1]->get_y()),
                                      static_cast<double>(e[1]->get_x()),
                                      w.number(kBattleFlash),
                                      value(*e[2], kEffectsOpacity),
                                      static_cast<double>(e[2]->get_y()),
                                      static_cast<double>(e[2]->get_x()),
                                      w.number(kBattleThunder),
                                      static_cast<double>(e[3]->blend_color.a)};
        EXPECT_EQ(got[c.field], c.want);
        frames.commit_new_instances();
    }
}

// In look 17 the second gunfire band and the flashes are higher.
TEST_F(SatelliteTest, Look17ShowsTheBattleHigher) {
    look(17);
    in_room("16+");
    reference_object(frames).set_position(1000, 200);
    for (int t = 0; t < 30; ++t) {
        w.remove(kBattleGunfire);
        w.insert(kBattleGunfire, -1000);
        w.remove(kBattleGunfire2);
        w.insert(kBattleGunfire2, 0);
        w.remove(kBattleFlash);
        w.insert(kBattleFlash, 50);
        ++frames.loop_count;
        tick();
        const std::vector<Sprite*> made_now = made_on(kEffectsList, kLayerFar);
        ASSERT_EQ(made_now.size(), 2u);
        EXPECT_GE(made_now[0]->get_y(), 240);
        EXPECT_LT(made_now[0]->get_y(), 460);
        EXPECT_GE(made_now[0]->get_x(), 1640);
        EXPECT_LT(made_now[0]->get_x(), 2280);
        EXPECT_GE(made_now[1]->get_y(), 200 + 720 - 660);
        EXPECT_LT(made_now[1]->get_y(), 200 + 720 - 360);
        frames.commit_new_instances();
    }
}

}  // namespace city_satellite_test
