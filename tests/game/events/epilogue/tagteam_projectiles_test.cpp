// What the tag-team moves leave behind: the afterimage trail, the mass
// attack's impact, the "His Saturn" rays and homing shots.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/definitions/values/scroll.h"
#include "tests/game/events/epilogue/tagteam_fixture.h"

namespace tagteam_projectiles_test {

using tagteam_test::kCentre;
using tagteam_test::kFloor;
using tagteam_test::TagteamFixture;

class TagteamProjectilesTest : public TagteamFixture {
protected:
    TagteamProjectilesTest() {
        tick();
        frames.frame_width = 3200;
        frames.frame_height = 1440;
    }

    std::vector<Sprite*> afterimages() { return live_instances(kCornerList, value_equals(kCornerFighter, kCornerAfterimage)); }

    // The player placed so that his centre is at (x, y).
    void player_centre_at(double x, double y) {
        player().set_position(x, y);
        const double rise = player().exact_y - player_centre_y(frames);
        player().set_position(x, y + rise);
    }

    // A running shot: a ray cast along `angle` or a homing shot.
    Sprite& shot(double x, double y, double kind, double angle_or_speed) {
        Sprite& s = place(kEffectsList, static_cast<int>(x), static_cast<int>(y));
        s.set_animation("His Saturn");
        set_value(s, kEffectsType, kSaturnShotEffect);
        set_value(s, kEffectsVariable3, 1);
        set_value(s, kEffectsVariable4, kind);
        set_value(s, kEffectsVariable7, angle_or_speed);
        return s;
    }
    // The ground: a wide obstacle whose top is at y.
    Sprite& ground_at(double y) {
        Sprite& g = place(type_list("Object190"), 0, static_cast<int>(y));
        g.set_width(3200);
        g.set_height(64);
        return g;
    }
};

// With its trail timer growing by one a tick and losing two per image, a
// fighter leaves an afterimage every second tick, red or (fighter 2) blue,
// showing its frame.
TEST_F(TagteamProjectilesTest, ATrailLeavesAnAfterimageEverySecondTick) {
    restart_animation(corner(2), "Flip B");
    corner(2).force_frame(6);
    set_value(corner(2), kCornerTrail, 19);
    std::vector<std::size_t> counts;
    for (int t = 0; t < 8; ++t) {
        tick();
        counts.push_back(afterimages().size());
    }
    // Made on ticks 1, 3, 5, 7 (the first image at trail 20); each fades in
    // 100 / 450 s, far longer than the test.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1, 2, 2, 3, 3, 4, 4}));
    Sprite& image = *afterimages().front();
    EXPECT_EQ(image.get_animation_name(), "Flip B");
    EXPECT_EQ(image.get_frame(), 6);
    EXPECT_EQ(image.blend_color.r, 14);
    EXPECT_EQ(image.blend_color.g, 198);
    EXPECT_EQ(image.blend_color.b, 254);
    EXPECT_LT(value(image, kCornerOpacity), 100) << "fading";
}

TEST_F(TagteamProjectilesTest, AnAfterimageFadesOutAndGoes) {
    set_value(corner(1), kCornerTrail, 20);
    tick();
    set_value(corner(1), kCornerTrail, 0);
    ASSERT_EQ(afterimages().size(), 1u);
    ticks(13);
    EXPECT_EQ(afterimages().size(), 1u) << "still there after 13 ticks of 7.5";
    ticks(1);
    EXPECT_TRUE(afterimages().empty());
}

// The impact hurts a player within 460 px of it, inclusive, even in the
// air; it knocks over only a player on the ground.
TEST_F(TagteamProjectilesTest, TheMassAttackHitsWithinItsReachInclusive) {
    struct Case {
        double distance;
        double air;
        bool hit;
        bool knocked;
    };
    const Case cases[] = {{460, 0, true, true}, {461, 0, false, true}, {300, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " air " << c.air);
        set_value(player(), kMotherMove1, 0);
        set_value(player(), kMotherAir, c.air);
        player_centre_at(1000 + c.distance, kFloor);
        w.insert(kCornerMassAttack, 1000);
        const std::size_t before = player_hits(20).size();
        tick();
        EXPECT_EQ(player_hits(20).size() - before, c.hit ? 1u : 0u);
        EXPECT_EQ(value(player(), kMotherMove1) == kStateStagger, c.knocked);
        EXPECT_FALSE(w.has(kCornerMassAttack));
    }
}

// The forest's pull-and-shake keys are set only where they exist; the
// fireballs fly toward the arena's centre.
TEST_F(TagteamProjectilesTest, TheMassAttackSetsOnlyTheForestKeysThatExist) {
    w.insert(kCornerMassAttack, kCentre);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {27, 29});
    tick();
    EXPECT_TRUE(level_frame::TestSoundBank::playing({27, 0.85, -5}));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), 44 - 1) << "channels counted from 1";
    EXPECT_TRUE(level_frame::TestSoundBank::playing({29, 0.9, -4}));
    for (int n : {27, 29}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(n), sound_pan(frames, kCentre))
            << n << " from where the attack strikes";
    }
    EXPECT_EQ(value(camera(frames), kScrollShake), 50);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
    EXPECT_FALSE(w.has(kPullY1));
    EXPECT_FALSE(w.has(kShaking));
    const double ground = w.number(kCornerGround);
    const auto fireballs = effects_of(kMassFireballEffect);
    ASSERT_EQ(fireballs.size(), 3u);
    for (Sprite* f : fireballs) {
        EXPECT_EQ(value(*f, kEffectsMoveDir), 0) << "at the centre itself";
        EXPECT_EQ(f->exact_x, kCentre);
        EXPECT_EQ(f->exact_y, ground - 16);
        EXPECT_EQ(layer_index_of(*f), kLayerSprites);
        EXPECT_EQ(value(*f, kEffectsVariable9), 500);
        EXPECT_EQ(value(*f, kEffectsVariable8), 1);
    }
    // The ring of bursts behind: 16 spokes 22.5 degrees apart, each of 7
    // bursts 70 px apart, then three at the impact itself.
    std::vector<std::pair<double, double>> ring, want;
    std::vector<int> shown;
    for (const Sprite* e : effects_of(0)) {
        if (layer_index_of(*e) == kLayerBack) {
            ring.emplace_back(e->exact_x, e->exact_y);
            shown.push_back(e->get_frame());
        }
    }
    for (int spoke = 1; spoke <= 16; ++spoke) {
        for (int burst = 1; burst <= 7; ++burst) {
            const double a = 22.5 * spoke;
            const double r = 70.0 * burst;
            want.emplace_back(std::trunc(kCentre + r * cos_degrees(a)), std::trunc(ground + r * sin_degrees(a)));
        }
    }
    for (int i = 0; i < 3; ++i) want.emplace_back(kCentre, ground);
    EXPECT_EQ(ring, want);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(std::vector<int>(shown.end() - 2, shown.end()), (std::vector<int>{12, 7})) << "the impact's two flashes";
    {
        std::vector<const Sprite*> impact;
        for (const Sprite* e : effects_of(0)) {
            if (layer_index_of(*e) == kLayerBack && (e->get_frame() == 12 || e->get_frame() == 7)) impact.push_back(e);
        }
        ASSERT_EQ(impact.size(), 2u);
        // Two and a half times an effect's own 122 x 122, opacity 200 fading by 800.
        const Sprite& wide = *impact[0];
        EXPECT_FLOAT_EQ(wide.get_scaled_width(), 2.5 * 122);
        EXPECT_FLOAT_EQ(wide.get_scaled_height(), 2.5 * 122);
        EXPECT_EQ(value(wide, kEffectsOpacity), 200);
        EXPECT_EQ(value(wide, kEffectsSubOpacity), 800);
        // Red, from 0.3 of it growing by 1000, opacity 300 fading by 400.
        const Sprite& red = *impact[1];
        EXPECT_FLOAT_EQ(red.get_scaled_width(), static_cast<float>(0.3 * 122));
        EXPECT_FLOAT_EQ(red.get_scaled_height(), static_cast<float>(0.3 * 122));
        EXPECT_EQ(value(red, kEffectsResize), 1000);
        EXPECT_EQ(value(red, kEffectsOpacity), 300);
        EXPECT_EQ(value(red, kEffectsSubOpacity), 400);
        EXPECT_EQ(red.blend_color.r, 255);
        EXPECT_EQ(red.blend_color.g, 0);
        EXPECT_EQ(red.blend_color.b, 0);
    }
    // The impact's glow on the sprites' layer, 900 across, and the white
    // flash over the view on the text layer, gone after 1.5 s.
    const std::vector<Sprite*> glow =
        live_instances(kEffectsList, [](const Sprite& e) { return e.get_scaled_width() == 900; });
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0]->exact_x, kCentre);
    EXPECT_EQ(glow[0]->exact_y, ground);
    EXPECT_EQ(layer_index_of(*glow[0]), kLayerSprites);
    EXPECT_EQ(value(*glow[0], kEffectsSubOpacity), 1800);
    EXPECT_TRUE(glow[0]->is_animation("Default2"));
    EXPECT_EQ(glow[0]->get_frame(), 27);
    EXPECT_EQ(value(*glow[0], kEffectsOpacity), 110);
    EXPECT_EQ(glow[0]->get_scaled_height(), 900);
    const std::vector<Sprite*> flash = effects_of(kEffectViewOverlay);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0]->exact_x, reference_object(frames).exact_x);
    EXPECT_EQ(flash[0]->exact_y, reference_object(frames).exact_y);
    EXPECT_EQ(layer_index_of(*flash[0]), kLayerText);
    EXPECT_EQ(flash[0]->get_scaled_width(), 1280);
    EXPECT_EQ(flash[0]->get_frame(), 23);
    EXPECT_EQ(flash[0]->get_scaled_height(), 720);
    EXPECT_EQ(value(*flash[0], kEffectsLife), 0);
    EXPECT_EQ(value(*flash[0], kEffectsDeath), 1.5);

    w.insert(kPullY1, 0);
    w.insert(kShaking, 0);
    w.insert(kCaveFloorY, 777);
    w.insert(kCornerMassAttack, kCentre - 500);
    // A fireball draws its reach 200 + r(1600), then its weight -500 -
    // r(3000): the first fireball's at their tops.
    random_seed = level_frame::seed_for({{1600, 1599}, {3000, 2999}});
    tick();
    EXPECT_EQ(w.number(kPullY1), 777);
    EXPECT_EQ(w.number(kShaking), 1);
    EXPECT_FALSE(w.has(kPullY2));
    EXPECT_FALSE(w.has(kMultip));
    std::vector<const Sprite*> thrown;
    for (Sprite* f : effects_of(kMassFireballEffect)) {
        if (std::abs(f->exact_x - (kCentre - 500)) < 1) {
            EXPECT_GE(value(*f, kEffectsMoveDir), 200);
            EXPECT_LT(value(*f, kEffectsMoveDir), 1800);
            thrown.push_back(f);
        }
    }
    ASSERT_EQ(thrown.size(), 3u);
    EXPECT_EQ(value(*thrown[0], kEffectsMoveDir), 1799);
    EXPECT_EQ(value(*thrown[0], kEffectsGravity), -3499);
}

// A ray cast at the player hurts him; once a wrench parries it, it never
// hurts again, in this tick or a later one.
TEST_F(TagteamProjectilesTest, AParriedRayIsHarmlessForGood) {
    frames.frame_height = 100000;  // a bent ray stays in the frame
    player_centre_at(1600, 400);
    for (const bool parried : {false, true}) {
        SCOPED_TRACE(parried);
        Sprite& ray = shot(1600 - 320, 400, 0, 0);
        if (parried) {
            Sprite& wrench = place(kRandomsList, 1600 - 320 + 32, 400);
            set_value(wrench, kRandomsType, kHitBoxType);
            set_value(wrench, kRandomsValue6, kWrenchSwing);
        }
        const std::size_t before = player_hits(10).size();
        // The parry bends the ray by 70 + r(40): from a seed at its top.
        random_seed = level_frame::seed_for({{40, 39}});
        tick();
        EXPECT_EQ(player_hits(10).size() > before, !parried);
        EXPECT_EQ(value(ray, kEffectsVariable5), parried ? 1 : 0);
        EXPECT_EQ(value(ray, kEffectsVariable7), parried ? 109 : 0) << "its way";
        if (!parried) {
            if (!is_destroyed(ray)) ray.destroy();
            continue;
        }
        // Aimed straight at the player again, with no wrench about.
        each_instance(frames, kRandomsList, [](Sprite& r) { r.destroy(); });
        frames.process_destroy_queue();
        ray.set_position(1600 - 320, 400);
        set_value(ray, kEffectsVariable7, 0);
        tick();
        EXPECT_TRUE(player_hits(10).empty());
    }
}

// A ray that meets no ground traces 61 steps a tick; one that leaves the
// frame ends there; one that meets the ground ends on it.
TEST_F(TagteamProjectilesTest, ARayEndsAtTheGroundOrAtTheFramesEdge) {
    player_centre_at(100, 100);
    struct Case {
        const char* name;
        double x;
        double y;
        double angle;
        bool ground;
        bool ends;
        std::size_t segments;
    };
    const Case cases[] = {
        {"in the open", 100, 700, 0, false, false, 61},
        {"up out of the frame", 1600, 300, -90, false, true, 10},
        {"down onto the ground", 1600, 300, 90, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* ground = c.ground ? &ground_at(700) : nullptr;
        const std::size_t laid = effects_of(kRaySegmentEffect).size();
        Sprite& ray = shot(c.x, c.y, 0, c.angle);
        // A segment draws its frame 68 + r(2), its spin's size 300 + r(600)
        // and its side: the first from a seed at all three tops.
        random_seed = level_frame::seed_for({{2, 1}, {600, 599}, {2, 1}});
        tick();
        EXPECT_EQ(is_destroyed(ray), c.ends);
        const std::size_t now = effects_of(kRaySegmentEffect).size() - laid;
        if (now > 0) {
            const Sprite& first = *effects_of(kRaySegmentEffect)[laid];
            EXPECT_EQ(first.get_frame(), 69);
            EXPECT_EQ(value(first, kEffectsAngle), 899);
            EXPECT_EQ(layer_index_of(first), kLayerBack);
            EXPECT_DOUBLE_EQ(first.exact_x, c.x + 32 * cos_degrees(c.angle)) << "one step along";
            EXPECT_DOUBLE_EQ(first.exact_y, c.y + 32 * sin_degrees(c.angle));
        }
        if (c.segments > 0) {
            EXPECT_EQ(now, c.segments);
        } else {
            EXPECT_GT(now, 0u);
            EXPECT_LT(now, 61u);
        }
        if (!c.ends) {
            EXPECT_EQ(value(ray, kEffectsVariable), 61);
            EXPECT_DOUBLE_EQ(ray.exact_x, c.x + 61 * 32);
            ray.destroy();
        }
        if (ground != nullptr) ground->destroy();
        tick();
    }
}

// A homing shot lives 350 ticks even in the open, and bursts when it ends.
// Its trail starts at once, each red spark flung at r(360) degrees at 200,
// held at frame 1 and shrinking by 120.
TEST_F(TagteamProjectilesTest, AHomingShotEndsAtItsAgeLimit) {
    Sprite& homing = shot(600, 200, 1, 0);
    set_value(homing, kEffectsVariable6, 348);
    random_seed = level_frame::seed_for({{360, 359}});
    tick();
    const auto sparks = live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Redshot"); });
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ((std::vector<double>{sparks[0]->exact_x, sparks[0]->exact_y, value(*sparks[0], kEffectsMoveDir),
                                   value(*sparks[0], kEffectsMoveSpeed), static_cast<double>(layer_index_of(*sparks[0])),
                                   static_cast<double>(sparks[0]->get_frame()), value(*sparks[0], kEffectsResize)}),
              (std::vector<double>{600, 200, 359, 200, kLayerSprites, 1, -120}));
    EXPECT_FALSE(is_destroyed(homing));
    EXPECT_GT(value(homing, kEffectsVariable7), 0) << "it steers toward the player";
    tick();
    EXPECT_TRUE(is_destroyed(homing));
    EXPECT_EQ(value(camera(frames), kScrollShake), 8);
    // Its burst where it ended, on the sprites' layer.
    const std::vector<Sprite*> burst =
        live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 2; });
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0]->get_x(), homing.get_x());
    EXPECT_EQ(burst[0]->get_y(), homing.get_y());
    EXPECT_EQ(layer_index_of(*burst[0]), kLayerSprites);
    EXPECT_EQ(value(*burst[0], kRandomsValue5), 100);
    EXPECT_EQ(plays(27), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 1.6, -7}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(27), sound_pan(frames, homing.exact_x)) << "from where it ended";
}

// What flies at the player hurts him by 10: a homing shot at his centre; a
// spinning ground blade, through a box 70 by 70 at it each tick it moves; a
// plain blade carries its damage from its start.
TEST_F(TagteamProjectilesTest, HomingShotsAndGroundBladesHurtByTen) {
    auto clear_effects = [&] {
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
    };
    player_centre_at(600, 200);
    shot(600, 200, 1, 0);
    std::size_t before = player_hits(10).size();
    tick();
    EXPECT_EQ(player_hits(10).size() - before, 1u) << "the homing shot";
    clear_effects();

    Sprite& spinning = place(kEffectsList, static_cast<int>(kCentre), 500);
    set_value(spinning, kEffectsType, kGroundBladeEffect);
    set_value(spinning, kEffectsVariable, 1);
    set_value(spinning, kEffectsVariable3, 1);  // moving
    set_value(spinning, kEffectsVariable4, 1);  // spinning
    before = player_hits(10).size();
    tick();
    const std::vector<Sprite*> hits = player_hits(10);
    ASSERT_EQ(hits.size() - before, 1u) << "the spinning blade";
    const Sprite& box = *hits.back();
    EXPECT_EQ((std::vector<double>{box.exact_x, box.exact_y, box.get_scaled_width(), box.get_scaled_height()}),
              (std::vector<double>{kCentre, 500, 70, 70}));
    clear_effects();

    Sprite& plain = place(kEffectsList, static_cast<int>(kCentre), 500);
    set_value(plain, kEffectsType, kGroundBladeEffect);
    set_value(plain, kEffectsVariable, 1);
    tick();
    EXPECT_EQ(value(plain, kEffectsDamager), 10) << "the plain blade";
}

// A ground blade that reaches the arena's wall, on either side, stops there
// with a flash and a clang.
TEST_F(TagteamProjectilesTest, AGroundBladeStopsAtTheWallWithAFlashAndAClang) {
    for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        Sprite& blade = place(kEffectsList, static_cast<int>(kCentre + side * 560), 500);
        set_value(blade, kEffectsType, kGroundBladeEffect);
        set_value(blade, kEffectsVariable, side);
        set_value(blade, kEffectsVariable3, 1);  // moving
        set_value(blade, kEffectsMoveSpeed, 1900);
        set_value(blade, kEffectsDamager, 10);
        level_frame::TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(blade.exact_x, kCentre + side * 544) << "held at the wall";
        EXPECT_EQ(value(blade, kEffectsVariable3), 2);
        EXPECT_EQ(value(blade, kEffectsMoveSpeed), 0);
        EXPECT_EQ(value(blade, kEffectsDamager), 0);
        const auto flashes = live_instances(
            kEffectsList, [](const Sprite& e) { return e.is_animation("Default") && e.get_frame() == 12; });
        ASSERT_EQ(flashes.size(), 1u);
        const Sprite& flash = *flashes[0];
        EXPECT_EQ((std::vector<double>{flash.exact_x, flash.exact_y, static_cast<double>(layer_index_of(flash)),
                                       value(flash, kEffectsAngle), value(flash, kEffectsResize),
                                       value(flash, kEffectsOpacity), value(flash, kEffectsSubOpacity)}),
                  (std::vector<double>{kCentre + side * 544, 500, kLayerSprites, 1300, -1200, 110, 900}));
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (std::vector<level_frame::TestSoundBank::Heard>{{31, 1.5, 0}}));
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(31), sound_pan(frames, kCentre + side * 544)) << "from the wall";
        blade.destroy();
        flashes[0]->destroy();
        tick();
    }
}

}  // namespace tagteam_projectiles_test
