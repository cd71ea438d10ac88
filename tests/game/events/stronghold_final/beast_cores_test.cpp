// The beast's cores and the boss bar: a beaten core's end, the bar's sum
// of the health left, core 2's cover, core 3's weakness, the hurt shake and
// the second form's body on its part.
#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/object220.h"
#include "game/events/enemies/enemies.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_cores_test {

class BeastCoresTest : public beast_fixture::BeastFixture {
protected:
    BeastCoresTest() { set_up_first_form_fight(); }
    Sprite& spot(double number) { return *core_spots()[static_cast<std::size_t>(number) - 1]; }
    Sprite& bar_fill() {
        Sprite* fill = first_instance_where(frames, kHudItemList, value_equals(kHudItemKind, kHudKindBossHealth));
        EXPECT_NE(fill, nullptr);
        return *fill;
    }
};

// A core whose hit body is beaten marks its death once, goes, pauses the
// game and bursts into goop; the others stay.
TEST_F(BeastCoresTest, ABeatenCoreMarksItsDeathOnceAndBursts) {
    w.insert(kMeDeadCore2, 7);
    set_value(*core_npc(2), kNpcHealth, 0);
    set_value(*core_npc(3), kNpcHealth, -1);
    Sprite& one = spot(1);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {78, 112, 116});
    // A drop draws its look r(4), its way (50 + r(100)) times global 0,
    // whose sign each drop turns first, its spin and its weight -300 -
    // r(750): the first drop's way and weight at their tops.
    set_global(frames, kGlobalCounter, 1);
    using level_frame::kAnyDraw;
    random_seed = level_frame::seed_for({{4, kAnyDraw}, {100, 99}, {4000, kAnyDraw}, {750, 749}});
    update_beast_cores_and_body(frames);
    // Each burst: 112 at 0.6 and 0.9, -1 dB, 78 at 0.8, -5 dB, 116 at 1.2, -1 dB.
    const level_frame::Sounds burst = {{112, 0.6, -1}, {112, 0.9, -1}, {78, 0.8, -5}, {116, 1.2, -1}};
    level_frame::Sounds both = burst;
    both.insert(both.end(), burst.begin(), burst.end());
    EXPECT_EQ(level_frame::TestSoundBank::heard(), both);
    EXPECT_EQ(w.number(kMeDeadCore2), 7) << "written only when absent";
    EXPECT_TRUE(w.has(kMeDeadCore3));
    EXPECT_FALSE(w.has(kMeDeadCore1));
    EXPECT_EQ(core_spots().size(), 1u);
    EXPECT_EQ(core_spots()[0], &one);
    EXPECT_EQ(global(frames, kGlobalHitPause), 25);
    const std::vector<Sprite*> made_effects = made(kEffectsList);
    std::vector<const Sprite*> goop;
    for (Sprite* e : made_effects) {
        if (e->get_animation_name().rfind("Goop ", 0) == 0) goop.push_back(e);
    }
    ASSERT_EQ(goop.size(), 40u) << "twenty drops for each";
    EXPECT_EQ(value(*goop[0], kEffectsMoveDir), -149);
    EXPECT_EQ(value(*goop[0], kEffectsGravity), -1049);
    // Each burst washes the view behind (frame 23, 1280 by 720, at 40 for
    // 2 s) and blows up in front where its core was, where its goop flies from: fourteen
    // "Explosion 2" pieces (16, 16, 800, 3600); its goop in front, pink,
    // half as big again, thrown at -1200 from 800 and fading by 500.
    std::vector<double> washes, blasts, goop_from;
    for (const Sprite* e : made_effects) {
        if (e->get_animation_name().rfind("Goop ", 0) == 0) {
            EXPECT_EQ(layer_index_of(*e), kLayerFront);
            EXPECT_EQ(e->blend_color, (Color{255, 85, 251, 255}));
            EXPECT_EQ(value(*e, kEffectsMoveSpeed), -1200);
            EXPECT_EQ(value(*e, kEffectsOpacity), 800);
            EXPECT_EQ(value(*e, kEffectsSubOpacity), 500);
            EXPECT_FLOAT_EQ(e->get_scaled_width(), 1.5f * object_type(kEffectsList).width) << "half as big again";
            EXPECT_FLOAT_EQ(e->get_scaled_height(), 1.5f * object_type(kEffectsList).height);
            // The first drop of each burst.
            if (goop_from.size() < 4 && (goop_from.empty() || goop_from[0] != e->exact_x)) {
                goop_from.insert(goop_from.end(), {e->exact_x, e->exact_y});
            }
        }
        if (value(*e, kEffectsType) != kEffectViewOverlay) continue;
        washes.insert(washes.end(), {e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e)),
                                     static_cast<double>(e->get_frame()), e->get_scaled_width(),
                                     e->get_scaled_height(), static_cast<double>(e->blend_color.a),
                                     value(*e, kEffectsDeath)});
    }
    const Sprite& view = reference_object(frames);
    const std::vector<double> wash{view.exact_x, view.exact_y, kLayerBack, 23, 1280, 720, 102, 2};
    std::vector<double> both_washes = wash;
    both_washes.insert(both_washes.end(), wash.begin(), wash.end());
    EXPECT_EQ(washes, both_washes);
    for (const Sprite* r : made(kRandomsList)) {
        EXPECT_EQ(string(*r, kRandomsStrString), "Explosion 2");
        blasts.insert(blasts.end(), {r->exact_x, r->exact_y, static_cast<double>(layer_index_of(*r)),
                                     value(*r, kRandomsValue2), value(*r, kRandomsValue1), value(*r, kRandomsValue4),
                                     value(*r, kRandomsValue8), value(*r, kRandomsValue9)});
    }
    ASSERT_EQ(goop_from.size(), 4u);
    EXPECT_EQ(blasts, (std::vector<double>{goop_from[0], goop_from[1], kLayerFront, 14, 16, 16, 800, 3600,
                                           goop_from[2], goop_from[3], kLayerFront, 14, 16, 16, 800, 3600}));
    // Each burst's two 112s from its core, its 78 unpanned and its 116
    // from 0.6 of the view's width across.
    const double across = sound_pan(frames, view.get_x() + 0.6 * 1280);
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, goop_from[0]), sound_pan(frames, goop_from[0]), 0, across,
                                   sound_pan(frames, goop_from[2]), sound_pan(frames, goop_from[2]), 0, across}));
}

// The bar: each hit body's health held within 0 and its maximum, summed;
// its maximum the sum of the maxima when it first showed, kept into the
// second form.
TEST_F(BeastCoresTest, TheBarSumsTheHealthLeft) {
    set_value(*core_npc(1), kNpcHealth, 900);
    set_value(*core_npc(2), kNpcHealth, -5);
    set_value(*core_npc(3), kNpcHealth, 120);
    tick();
    EXPECT_EQ(value(bar_fill(), kBossBarHealth), 800 + 0 + 120);
    EXPECT_EQ(value(bar_fill(), kBossBarMaxHealth), 800 + 350 + 200);

    w.set(kMeBehave1, kBeastSecondFight);
    Sprite& body = place(kNpcList, 0, 0);
    set_value(body, kNpcType, kBeastSecondBody);
    set_value(body, kNpcHealth, 300);
    set_value(body, kNpcMaxHealth, 800);
    tick();
    EXPECT_EQ(value(bar_fill(), kBossBarHealth), 300);
    EXPECT_EQ(value(bar_fill(), kBossBarMaxHealth), 1350) << "the first maximum stays";
}

// Core 2 shows while it slides back or in the shove pose, and can be hurt
// while it slides back or late in the shove.
TEST_F(BeastCoresTest, Core2OpensOnlyInTheShoveWindowOrWhileSlidingBack) {
    const struct {
        const char* name;
        double pose, clock, slide;
        bool shown, open;
    } cases[] = {
        {"early in the shove", kBeastPoseShove, 50, 0, true, false},
        {"late in the shove", kBeastPoseShove, 150, 0, true, true},
        {"sliding back", kBeastPoseIdle, 0, -50, true, true},
        {"back in place", kBeastPoseIdle, 0, 0, false, false},
        {"the last bit of the slide", kBeastPoseIdle, 0, -1, false, false},
    };
    Sprite& core = spot(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.set(kWormAnim, c.pose);
        w.set(kWormAnimAdd, c.clock);
        set_value(core, kBeastCoreSlide, c.slide);
        update_beast_cores_and_body(frames);
        EXPECT_EQ(core.is_visible(), c.shown);
        EXPECT_EQ(string(*core_npc(2), kNpcStrWeaknesses), c.open ? kWeaknessesOpen : "");
        EXPECT_EQ(value(*core_npc(2), kNpcSeeMe), c.open ? 1 : 0);
        EXPECT_LE(value(core, kBeastCoreSlide), 0);
    }
}

// Core 3 takes the last kind of hit only in the hand slam.
TEST_F(BeastCoresTest, Core3OpensInTheHandSlam) {
    for (const double pose : {kBeastPoseIdle, kBeastPoseHandSlam}) {
        w.set(kWormAnim, pose);
        update_beast_cores_and_body(frames);
        EXPECT_EQ(string(*core_npc(3), kNpcStrWeaknesses),
                  pose == kBeastPoseHandSlam ? kWeaknessesOpen : "1,1,1,1,1,1,0,1,1,1,0");
    }
}

// The cores ride their parts with their hit bodies under them, pulsing in
// size and tilt, they and the parts washed white; a hurt one shakes red;
// during the intro the hit bodies wait at (0, 0).
TEST_F(BeastCoresTest, CoresRideTheirPartsAndShakeWhenHurt) {
    Sprite& host = *part_with_id(kBeastBodyPart, kBeastFirstForm);
    host.set_position(1000, 500);
    host.set_angle(0);
    host.blend_color = Color{255, 0, 0, 255};
    Sprite& core = spot(1);
    set_value(core, kBeastCorePulse, 90 - 210.0 / 60);  // 90 after this tick's pulse
    update_beast_cores_and_body(frames);
    const double reach = 160;
    EXPECT_EQ(core.get_x(), std::floor(1000 + reach * cos_degrees(-135) + 8 * cos_degrees(90) + 0.5));
    EXPECT_EQ(core.get_y(), std::floor(500 + reach * sin_degrees(-135) + 4 + 0.5));
    EXPECT_EQ(core_npc(1)->get_x(), core.get_x());
    EXPECT_EQ(value(core, kBeastCoreInFront), 1);
    EXPECT_EQ(layer_index_of(core), layer_index_of(host));
    EXPECT_EQ(core.get_index_in_layer(), host.get_index_in_layer() + 1) << "drawn just in front of its part";
    EXPECT_EQ(core.blend_color, Color::white());
    EXPECT_EQ(host.blend_color, Color::white()) << "the parts washed white too";
    // Its pulse at 90 swells neither way and tilts it not at all.
    EXPECT_NEAR(core.get_scaled_width(), 2.0 * core.get_image_width(), 1e-3);
    EXPECT_NEAR(core.get_scaled_height(), 2.0 * core.get_image_height(), 1e-3);
    EXPECT_NEAR(std::fmod(core.get_angle(), 360.0f), 0, 1e-3) << "upright, or a whole turn round";

    // Shaken by up to 8 each way, y drawn first: here both tops.
    const double x = core.get_x();
    const double y = core.get_y();
    set_value(*core_npc(1), kNpcVulnerable, kEnemyHurt - 5);
    set_value(core, kBeastCorePulse, 90 - 210.0 / 60);  // the same place, unshaken
    random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
    update_beast_cores_and_body(frames);
    EXPECT_EQ(core.get_x(), x + 8);
    EXPECT_EQ(core.get_y(), y + 8);
    EXPECT_EQ(core.blend_color, (Color{255, 0, 0, 255})) << "red while hurt";

    w.set(kMeBehave1, kBeastIntro);
    update_beast_cores_and_body(frames);
    EXPECT_EQ(core_npc(1)->get_x(), 0);
    EXPECT_EQ(core_npc(1)->get_y(), 0);
}

// The second form's body stands under its part 4, and the form reddens
// while it is hurt and is white again after; its death fades the music out.
TEST_F(BeastCoresTest, TheSecondFormsBodyFollowsItsPart) {
    Sprite& carrier = part(kBeastSecondBodyCarrier, kBeastBodyPart, kBeastSecondForm, 700, 300);
    Sprite& other = part(9, kBeastBodyPart, kBeastSecondForm, 600, 300);
    Sprite& body = place(kNpcList, 0, 0);
    set_value(body, kNpcType, kBeastSecondBody);
    set_value(body, kNpcHealth, 100);
    set_value(body, kNpcVulnerable, kEnemyHurt - 1);
    update_beast_cores_and_body(frames);
    EXPECT_EQ(body.get_x(), 700);
    EXPECT_EQ(body.get_y(), 300 + static_cast<int>(body.get_scaled_height() / 2));
    EXPECT_EQ(other.blend_color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(carrier.blend_color, Color::white()) << "the carrier stays white";
    set_value(body, kNpcVulnerable, 0);
    update_beast_cores_and_body(frames);
    EXPECT_EQ(other.blend_color, Color::white()) << "white again once no longer hurt";
    EXPECT_FALSE(w.has(kMeDeadAll));
    const MusicTable music = music_on();
    set_value(body, kNpcHealth, 0);
    update_beast_cores_and_body(frames);
    EXPECT_TRUE(w.has(kMeDeadAll));
    EXPECT_TRUE(w.has(kRainy));
    EXPECT_EQ((std::vector<double>{music.number(kMusicRequest), music.number(kMusicRequestRatio),
                                   music.number(kMusicFadeInSpeed), music.number(kMusicFadeOut)}),
              (std::vector<double>{-1, 1, 2, 0}))
        << "the music fades out at 2, with no second ramp";
}

}  // namespace beast_cores_test
