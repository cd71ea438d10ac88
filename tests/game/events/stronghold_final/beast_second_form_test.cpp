// The second form's climb: the throb's speed from the body's health and
// its red flush once a cycle, the climbing speed kept near the middle of
// the view, and each hand striking once a swing.
#include <cmath>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_second_form_test {

class BeastSecondFormTest : public beast_fixture::BeastFixture {
protected:
    BeastSecondFormTest() {
        set_up_second_form(kBeastSecondFight, kBeastPoseClimb);
        reference_object(frames).set_position(0, 0);
        set_global(frames, kGlobalPlayHeight, 720);
        // The body in the middle of the view: the climbing speed holds.
        second_part(kBeastBodyPart).set_position(0, 360);
    }
    Sprite& body() { return *npcs_of(kBeastSecondBody).at(0); }
};

// 680 degrees a second at full health, 380 when dead; with no body, or a
// body of no maximum, the speed stays as it was.
TEST_F(BeastSecondFormTest, TheThrobSpeedFollowsTheBodysHealth) {
    const struct {
        const char* name;
        double type, health, max_health, speed;
    } cases[] = {
        {"full", kBeastSecondBody, 800, 800, 680},
        {"dead", kBeastSecondBody, 0, 800, 380},
        {"half", kBeastSecondBody, 400, 800, 530},
        {"no maximum", kBeastSecondBody, 400, 0, 480},
        {"no body", 0, 400, 800, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.set(kMeThrob, 480);
        w.set(kAnimGoop, 10);
        set_value(body(), kNpcHealth, c.health);
        set_value(body(), kNpcMaxHealth, c.max_health);
        set_value(body(), kNpcType, c.type);
        second_form_tick();
        EXPECT_EQ(w.number(kMeThrob), c.speed);
        EXPECT_NEAR(w.number(kAnimGoop), 10 + c.speed / 60, 1e-9);
    }
}

// The tint's green and blue are the low byte of 128 + 128 sin(g): only at
// exactly 90 degrees does it wrap to 0; the phase stays below 360.
TEST_F(BeastSecondFormTest, TheThrobFlushesRedOnlyAtTheTopOfItsCycle) {
    set_value(body(), kNpcType, 0);
    w.set(kMeThrob, 0);
    const struct {
        double goop, phase;
        int fade;
    } cases[] = {{0, 0, 128}, {89.5, 89.5, 255}, {90, 90, 0}, {270, 270, 0}, {450, 90, 0}, {360, 0, 128}};
    Sprite& throb = second_part(kBeastSecondBodyCarrier);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goop);
        w.set(kAnimGoop, c.goop);
        second_form_tick();
        EXPECT_EQ(w.number(kAnimGoop), c.phase);
        EXPECT_EQ(throb.blend_color.r, 255);
        EXPECT_EQ(throb.blend_color.g, c.fade);
        EXPECT_EQ(throb.blend_color.b, c.fade);
    }
    w.set(kAnimGoop, 45);
    second_form_tick();
    EXPECT_FLOAT_EQ(throb.get_scaled_width(), 2.0f * throb.get_image_width() + 9.0f);
}

// The speed eases down while the body is in the view's top third and up
// while it is in its bottom 30 %, never past 80 and 300; the body's base
// climbs by it, and the shaft's scroll carries it back down.
TEST_F(BeastSecondFormTest, TheClimbKeepsTheBodyNearTheMiddleOfTheView) {
    const struct {
        double y, speed, after;
    } cases[] = {
        {200, 200, 200 - 50.0 / 60}, {237, 80, 80},  {238, 200, 200}, {503, 200, 200},
        {504, 200, 200 + 100.0 / 60}, {600, 300, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        second_part(kBeastBodyPart).set_position(0, c.y);
        w.set(kMeClimbSpeed, c.speed);
        w.set(kWormBodyBreath, 200);
        second_form_tick();
        EXPECT_NEAR(w.number(kMeClimbSpeed), c.after, 1e-9);
        EXPECT_NEAR(w.number(kWormBodyBreath), 200 - c.after / 60, 1e-9);
    }
    w.insert(kElevatin, 120);
    w.set(kWormBodyBreath, 200);
    second_form_tick();
    EXPECT_NEAR(w.number(kWormBodyBreath), 200 - 300.0 / 60 + 2, 1e-9);
}

// The climb drips goop from the body every quarter second, on Front,
// straight down at 300 + r(300), from 48 left and 32 above it, within 97
// across and 113 down, frame 118 at opacity 200 fading by 350: each row
// from a seed at the tops of its draws.
TEST_F(BeastSecondFormTest, TheClimbDripsGoopFromTheBody) {
    using level_frame::kAnyDraw;
    const struct {
        level_frame::Draws draws;
        double speed, down, across;  // kAnyDraw: not read
    } cases[] = {
        {{{300, 299}, {113, 112}}, 599, 112, kAnyDraw},
        {{{300, kAnyDraw}, {113, kAnyDraw}, {97, 96}}, kAnyDraw, kAnyDraw, 96},
    };
    const Sprite& body_part = second_part(kBeastBodyPart);
    for (const auto& c : cases) {
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        random_seed = level_frame::seed_for(c.draws);
        second_form_tick();
        // The drop, not the goop of a hand's strike in the same tick.
        std::vector<Sprite*> drops;
        for (Sprite* e : made(kEffectsList)) {
            if (e->get_animation_name().rfind("Goop ", 0) != 0) drops.push_back(e);
        }
        ASSERT_EQ(drops.size(), 1u);
        const Sprite& drop = *drops[0];
        EXPECT_EQ(layer_index_of(drop), kLayerFront);
        EXPECT_EQ(value(drop, kEffectsMoveDir), 90);
        EXPECT_EQ(drop.get_frame(), 118);
        EXPECT_EQ(value(drop, kEffectsOpacity), 200);
        EXPECT_EQ(value(drop, kEffectsSubOpacity), 350);
        if (c.speed != kAnyDraw) { EXPECT_EQ(value(drop, kEffectsMoveSpeed), c.speed); }
        if (c.down != kAnyDraw) { EXPECT_EQ(drop.get_y(), body_part.get_y() - 32 + c.down); }
        if (c.across != kAnyDraw) { EXPECT_EQ(drop.get_x(), body_part.get_x() - 48 + c.across); }
        frames.commit_new_instances();
    }
}

// Over two cycles each hand strikes twice, once at the start of each grip
// with three drops of goop, and is armed again once its phase passes 270;
// the second hand's phase is whole degrees half a cycle on. The drops fly
// from 20 above the hand, just behind it on its layer, at -2000 with
// opacity 400, heading r(400) - 200 and falling at -100 - r(150): each tick from a
// seed at the tops of the first drop's heading and fall, read where no
// drip of the climb drew first.
TEST_F(BeastSecondFormTest, EachHandSlamsOncePerSwing) {
    using level_frame::kAnyDraw;
    const auto is_goop = [](const Sprite& e) { return e.get_animation_name().rfind("Goop ", 0) == 0; };
    const auto seed = level_frame::seed_for({{4, kAnyDraw}, {400, 399}, {4000, kAnyDraw}, {150, 149}});
    while (w.number(kWormAnimSine) < 359) second_form_tick();
    frames.commit_new_instances();
    int slams[2] = {0, 0};
    int goop = 0;
    int tops_read = 0;
    double last[2] = {w.number(kMeHandSound1), w.number(kMeHandSound2)};
    // Each slam sounds 114 at 1.2, the second hand's louder.
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {114});
    const level_frame::TestSoundBank::Heard slam_sound[2] = {{114, 1.2, -5}, {114, 1.2, 1.3}};
    // The hands apart and off x 0, where a sound is never panned, so that
    // each slam is heard from its own.
    second_part(kBeastSecondFirstHand).set_x(700);
    second_part(kBeastSecondSecondHand).set_x(1100);
    for (int n = 0; n < 2 * 209; ++n) {
        level_frame::TestSoundBank::reset_channels();
        random_seed = seed;
        second_form_tick();
        const std::vector<Sprite*> made_now = made(kEffectsList);
        for (Sprite* e : made_now) {
            if (!is_goop(*e)) continue;
            goop += 1;
            EXPECT_EQ(e->blend_color, (Color{204, 87, 255, 255})) << "violet";
            EXPECT_EQ(value(*e, kEffectsMoveSpeed), -2000);
            EXPECT_EQ(value(*e, kEffectsOpacity), 400);
        }
        if (!made_now.empty() && is_goop(*made_now[0])) {
            const Sprite& first = *made_now[0];
            ++tops_read;
            EXPECT_EQ(value(first, kEffectsMoveDir), 199);
            EXPECT_EQ(value(first, kEffectsGravity), -249);
            const bool first_hand = w.number(kMeHandSound1) == 1 && last[0] == 0;
            const Sprite& hand = second_part(first_hand ? kBeastSecondFirstHand : kBeastSecondSecondHand);
            EXPECT_EQ(first.exact_x, hand.get_x());
            EXPECT_EQ(first.exact_y, hand.get_y() - 20);
            EXPECT_EQ(layer_index_of(first), layer_index_of(hand));
            EXPECT_LT(first.get_index_in_layer(), hand.get_index_in_layer()) << "behind the hand";
        }
        frames.commit_new_instances();
        const double s = w.number(kWormAnimSine);
        const double s2 = w.number(kWormAnimSine2);
        EXPECT_EQ(s2, std::fmod(std::floor(s + 180.5), 360));
        const double struck[2] = {w.number(kMeHandSound1), w.number(kMeHandSound2)};
        const double phase[2] = {s, s2};
        for (int h = 0; h < 2; ++h) {
            if (struck[h] == 1 && last[h] == 0) {
                ++slams[h];
                EXPECT_EQ(level_frame::TestSoundBank::heard(114), slam_sound[h]);
                const Sprite& hand = second_part(h == 0 ? kBeastSecondFirstHand : kBeastSecondSecondHand);
                EXPECT_EQ(level_frame::TestSoundBank::pan_of(114),
                          sound_pan(frames, hand.get_x()))
                    << "from the hand that strikes";
                EXPECT_EQ(value(camera(frames), kScrollShake), 6);
            }
            if (phase[h] >= 90 && phase[h] < 270) {
                EXPECT_EQ(struck[h], 1) << "in the grip";
            }
            if (phase[h] >= 270) {
                EXPECT_EQ(struck[h], 0) << "armed again";
            }
            last[h] = struck[h];
        }
    }
    EXPECT_EQ(slams[0], 2);
    EXPECT_EQ(slams[1], 2);
    EXPECT_EQ(goop, 3 * 4);
    EXPECT_GT(tops_read, 0);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
}

// A hand in its grip is held at its angle with its height swept across
// the grip; out of it, it swings on its circle; each reaches 20 to its
// side every tick.
TEST_F(BeastSecondFormTest, TheHandsGripOrSwing) {
    // The sweep's quotient in single precision.
    const auto grip_height = [](double phase) {
        return static_cast<double>(static_cast<float>(2 * 128 * (phase - 90)) / 180.0f) - 128;
    };
    w.set(kWormAnimSine, 178);
    second_form_tick();
    double s = w.number(kWormAnimSine);
    EXPECT_EQ(w.number(kWormAnimSine2), 0);
    Sprite& first = second_part(kBeastSecondFirstHand);
    Sprite& second = second_part(kBeastSecondSecondHand);
    EXPECT_EQ(value(first, kRigOffsetX), 20);
    EXPECT_DOUBLE_EQ(value(first, kRigOffsetY), grip_height(s));
    EXPECT_EQ(value(first, kRigAngleOffsetK), -80);
    EXPECT_EQ(value(first, kRigTurningRate), 0);
    EXPECT_NEAR(value(second, kRigOffsetX), -64 - 20, 1e-9);
    EXPECT_NEAR(value(second, kRigOffsetY), 0, 1e-9);
    EXPECT_EQ(value(second, kRigAngleOffsetK), 0);
    EXPECT_EQ(value(second, kRigTurningRate), 5);

    w.set(kWormAnimSine, 0);
    second_form_tick();
    s = w.number(kWormAnimSine);
    EXPECT_EQ(w.number(kWormAnimSine2), 182);
    EXPECT_NEAR(value(first, kRigOffsetX), 64 * cos_degrees(s) + 20, 1e-9);
    EXPECT_NEAR(value(first, kRigOffsetY), -128 * sin_degrees(s), 1e-9);
    EXPECT_NEAR(value(first, kRigAngleOffsetK), 360 - s, 1e-9);
    EXPECT_EQ(value(second, kRigOffsetX), -20);
    EXPECT_DOUBLE_EQ(value(second, kRigOffsetY), grip_height(182));
    EXPECT_EQ(value(second, kRigAngleOffsetK), 80);
}

}  // namespace beast_second_form_test
