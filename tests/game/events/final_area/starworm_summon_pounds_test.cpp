#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "tests/game/events/final_area/final_area_fixture.h"
#include "tests/game/events/final_area/hand_attack_fixture.h"

namespace starworm_summon_pounds_test {

using starworm_fixture::HandAttackTest;
using starworm_fixture::kCentre;
using starworm_fixture::kCentreY;
using starworm_fixture::kFloor;

// A piece of the floor's debris: thrown at -3000, on the back layer.
bool is_floor_debris(const Sprite& e) {
    return layer_index_of(e) == kLayerBack && value(e, kEffectsMoveSpeed) == -3000;
}

int count_where(Frames& frames, int list, bool (*keep)(const Sprite&)) {
    int n = 0;
    each_instance(frames, list, [&](Sprite& o) { n += keep(o) && !is_destroyed(o); });
    return n;
}

// ---------------------------------------------------------------------------
// The eye summon (2).

struct MarkCase {
    int eyes;
    int marked;
};

// With exactly two eyes alive one Effects of the whole list is marked; the
// eye laid in the same tick is not counted. The summon starts with sound
// 116 at 0.4, +1 dB, heard from the arena's centre (its offset from the
// view's middle, 544 here, over 22).
TEST_F(HandAttackTest, TheSummonMarksOneObjectWhenExactlyTwoEyesLive) {
    sounds.hear(frames, {116});
    for (const MarkCase& c : {MarkCase{1, 0}, MarkCase{2, 1}, MarkCase{3, 0}}) {
        for (int i = 0; i < c.eyes; ++i) effect_of_type(kEyeProjectileEffect, 100 * i, 0);
        effect_of_type(0, 50, 50);
        start(2, 0, 0);
        level_frame::TestSoundBank::reset_channels();
        const std::vector<Sprite*> made_now = animate(kEffectsList);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{116, 0.4, 1}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  (std::vector<double>{(static_cast<float>(kCentre) - 544.0f) / 22.0f}));
        ASSERT_EQ(made_now.size(), 1u);
        EXPECT_EQ(value(*made_now[0], kEffectsType), kEyeProjectileEffect);
        EXPECT_EQ(made_now[0]->get_scaled_width(), 0);
        int marked = 0;
        each_instance(frames, kEffectsList, [&](Sprite& e) { marked += value(e, kEffectsVariable6) == 1000; });
        EXPECT_EQ(marked, c.marked) << c.eyes << " eyes";
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
    }
}

// Until 150 the head shakes r(11) - 5 (here at the top of the draw). At
// 150 the hands throw open and the screen shakes; the eyes are flung off
// with sounds 109 at 2, 0 dB and 116 at 2, -4 dB, heard from the first eye
// (at 300: its offset from the view's middle, 544 here, over 22), silent
// without eyes. With eyes the view flashes yellow (filter 16773719) from
// its corner on the HUD layer, frame 23, 1280 by 720, half clear, fading
// from 40 by 1000, and so does the first eye: frame 7, a tenth of an
// effect, growing by 3000, fading from 400 by 1000, on the back layer.
TEST_F(HandAttackTest, TheReleaseFlingsTheEyesAndIsSilentWithoutThem) {
    sounds.hear(frames, {109, 116});
    start(2, 0, 100);
    random_seed = level_frame::seed_for({{11, 10}});
    animate();
    EXPECT_EQ(value(*parts_numbered(kBattlePartHead)[0], kRigAngleOffsetL), 5);
    start(2, 0, 149);
    animate();
    EXPECT_EQ(w.number(kBattleAnimAdd), 500);
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(value(*right, kRigGoalX), kCentre + 500);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(109), -1);

    Sprite& eye = effect_of_type(kEyeProjectileEffect, 300, 300);
    reference_object(frames).set_position(320, 140);
    start(2, 0, 149);
    const std::vector<Sprite*> flashes = animate(kEffectsList);
    ASSERT_EQ(flashes.size(), 2u);
    const Sprite& view = *flashes[0];
    EXPECT_EQ(layer_index_of(view), kLayerHud);
    EXPECT_EQ(view.get_x(), 320);
    EXPECT_EQ(view.get_y(), 140);
    EXPECT_EQ(value(view, kEffectsType), 16);
    level_frame::expect_view_flash(view, 40, 1000);
    const Sprite& at_eye = *flashes[1];
    EXPECT_EQ(layer_index_of(at_eye), kLayerBack);
    EXPECT_EQ(at_eye.get_x(), 300);
    EXPECT_EQ(at_eye.get_y(), 300);
    EXPECT_EQ(at_eye.get_frame(), 7);
    EXPECT_FLOAT_EQ(at_eye.get_scaled_width(), 0.1f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(at_eye.get_scaled_height(), 0.1f * object_type(kEffectsList).height);
    EXPECT_EQ((std::vector<double>{value(at_eye, kEffectsResize), value(at_eye, kEffectsOpacity),
                                   value(at_eye, kEffectsSubOpacity)}),
              (std::vector<double>{3000, 400, 1000}));
    for (const Sprite* f : flashes) {
        EXPECT_EQ((std::vector<int>{f->blend_color.r, f->blend_color.g, f->blend_color.b}),
                  (std::vector<int>{87, 242, 255}));
    }
    EXPECT_EQ(view.blend_color.a, 127) << "opacity 50";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{109, 2, 0}, {116, 2, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, (300.0f - 544.0f) / 22.0f));
    EXPECT_TRUE(eye.is_animation("His Eye"));
    EXPECT_EQ(value(eye, kEffectsVariable3), 1);
    EXPECT_EQ(value(eye, kEffectsMoveSpeed), -1500);
    EXPECT_EQ(value(eye, kEffectsGravity), 1000);
    w.set(kBattleAnimAdd, 559);
    animate();
    EXPECT_EQ(w.number(kBattleAnim), 0);
}

// ---------------------------------------------------------------------------
// The chase slam (3).

bool is_block(const Sprite& n) { return value(n, kNpcType) == kFinaleEnemySecond; }

// The hand on the player's side hovers over the player with the block
// under it, shaking r(21) - 10 (here at the top of the draw); at the very
// centre neither hand does.
TEST_F(HandAttackTest, TheHandOnThePlayersSideHoversOverThePlayer) {
    Sprite& block = npc_of(kFinaleEnemySecond, 10, 10);
    player().set_position(kCentre, 1300);
    start(3, 0, 10);
    animate();
    EXPECT_EQ(value(*right, kRigGoalX), kCentre + 180);
    EXPECT_EQ(value(*left, kRigGoalX), kCentre - 180);
    EXPECT_EQ(value(*left, kRigGoalY), kCentreY);
    EXPECT_EQ(block.get_x(), 10) << "no hand carries it";
    EXPECT_EQ(w.number(kBattleAnimVar1), 0);

    player().set_position(kCentre + 200, 1300);
    random_seed = level_frame::seed_for({{21, 20}});
    animate();
    EXPECT_EQ(value(*right, kRigExtraAngle), 10);
    EXPECT_EQ(value(*right, kRigGoalX), kCentre + 200);
    EXPECT_EQ(value(*right, kRigGoalY), kCentreY + 140);
    EXPECT_EQ(w.number(kBattleAnimVar1), 1);
    EXPECT_EQ(block.get_x(), right->get_x());
    EXPECT_EQ(block.get_y(), kFloor - 100);

    player().set_position(kCentre - 300, 1300);
    animate();
    EXPECT_EQ(value(*left, kRigGoalX), kCentre - 300);
    EXPECT_EQ(w.number(kBattleAnimVar1), -1);
    EXPECT_EQ(value(*right, kRigGoalX), kCentre + 180) << "back to rest";
    EXPECT_EQ(block.get_x(), left->get_x());
}

// While the hands track the player, every 4 units the block raises dust
// off the floor under it: a speck r(100) from 100 left and r(20) from 8
// above the floor on the back layer, rising at 900 + r(900), and a blue
// puff r(100) from 100 left and r(20) from 30 above it. The seeds take
// each draw to its top.
TEST_F(HandAttackTest, TheChaseBlockRaisesDustToTheTopsOfItsDraws) {
    Sprite& block = npc_of(kFinaleEnemySecond, 10, 10);
    player().set_position(kCentre, 1300);
    const auto dust = [&](const level_frame::Draws& draws) {
        start(3, 0, 10);
        w.set(kBattleAnimVar2, 0);
        random_seed = level_frame::seed_for(draws);
        return animate(kEffectsList);
    };
    std::vector<Sprite*> made_now = dust({{900, 899}, {20, 19}});
    ASSERT_EQ(made_now.size(), 2u);
    const Sprite& speck = *made_now[0];
    EXPECT_EQ(layer_index_of(speck), kLayerBack);
    EXPECT_EQ(speck.get_y(), kFloor - 8 + 19);
    EXPECT_EQ(value(speck, kEffectsMoveDir), -90);
    EXPECT_EQ(value(speck, kEffectsMoveSpeed), 1799);
    EXPECT_EQ(value(speck, kEffectsOpacity), 500);
    EXPECT_EQ(value(speck, kEffectsSubOpacity), 1500);
    EXPECT_EQ(speck.get_frame(), 76);
    EXPECT_FLOAT_EQ(speck.get_scaled_width(), 0.25f * object_type(kEffectsList).width);
    made_now = dust(level_frame::draws_after(2, {{100, 99}, {20, 19}, {100, 99}}));
    ASSERT_EQ(made_now.size(), 2u);
    EXPECT_EQ(made_now[0]->get_x(), block.get_x() - 100 + 99);
    const Sprite& puff = *made_now[1];
    EXPECT_TRUE(puff.is_animation("Blue Puff"));
    EXPECT_EQ(layer_index_of(puff), kLayerSprites);
    EXPECT_EQ(puff.get_x(), block.get_x() - 100 + 99);
    EXPECT_EQ(puff.get_y(), kFloor - 30 + 19);
    EXPECT_FLOAT_EQ(puff.get_scaled_width(), 1.5f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(puff.get_scaled_height(), 1.5f * object_type(kEffectsList).height);
    EXPECT_EQ(w.number(kBattleAnimVar2), 1 - 4);
}

// The strike shakes the view by 40 and bursts the block with sound 29 at
// 0.75 and a floor box; without one only the loose rockets near the hand
// are thrown, as copies, each lifting at r(600) - 300 (here at the top of
// the draw, after the block's dust where it raises any).
TEST_F(HandAttackTest, TheStrikeThrowsLooseRocketsWithOrWithoutTheBlock) {
    sounds.hear(frames, {29});
    for (bool with_block : {false, true}) {
        level_frame::TestSoundBank::reset_channels();
        shake_camera(frames, 0, 0);
        if (with_block) npc_of(kFinaleEnemySecond);
        const int middle = (right->get_box_edge(0) + right->get_box_edge(2)) / 2;
        Sprite& rocket = place(kObject162List, middle + 40, 1300);
        set_value(rocket, kObject162Kind, kKindRocket);
        Sprite& far = place(kObject162List, middle + 60, 1300);
        set_value(far, kObject162Kind, kKindRocket);
        const int boxes_before = frames.list(kRandomsList).instance_count();
        start(3, 1, 519);
        using level_frame::kAnyDraw;
        random_seed = level_frame::seed_for(
            with_block ? level_frame::draws_after(5, {{600, 599}, {100, 99}, {800, kAnyDraw}, {1000, kAnyDraw},
                                                      {100, 99}})
                       : level_frame::Draws{{600, 599}});
        const std::vector<Sprite*> thrown = animate(kObject162List);
        // The burst's flash r(100) from 100 left of the block (there at its
        // top), on the HUD.
        const std::vector<Sprite*> flashes =
            live_instances(kEffectsList, [](const Sprite& e) { return layer_index_of(e) == kLayerHud; });
        ASSERT_EQ(flashes.size(), with_block ? 1u : 0u);
        if (with_block) {
            const Sprite& flash = *flashes[0];
            EXPECT_EQ(flash.get_x(), 1000 - 100 + 99);
            EXPECT_EQ(flash.get_y(), kFloor);
            EXPECT_EQ(value(flash, kEffectsType), 16);
            EXPECT_EQ(flash.get_frame(), 23);
            EXPECT_EQ(flash.get_width(), 1280);
            EXPECT_EQ(flash.get_height(), 720);
            EXPECT_EQ(flash.blend_color.a, 153) << "opacity 60";
            EXPECT_EQ(value(flash, kEffectsOpacity), 60);
            EXPECT_EQ(value(flash, kEffectsSubOpacity), 80);
        }
        // A step's dust on the floor under the block, and seven pieces of
        // debris r(100) from 100 left of it on the back layer, the first at
        // the top of that draw.
        const std::vector<Sprite*> dust =
            live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsType) == kEmitterType; });
        const std::vector<Sprite*> debris = live_instances(kEffectsList, is_floor_debris);
        ASSERT_EQ(dust.size(), with_block ? 1u : 0u);
        ASSERT_EQ(debris.size(), with_block ? 7u : 0u);
        if (with_block) {
            EXPECT_EQ(value(*dust[0], kRandomsValue2), kSidePuffsEmitter);
            EXPECT_EQ(dust[0]->get_x(), 1000);
            EXPECT_EQ(dust[0]->get_y(), kFloor);
            EXPECT_EQ(layer_index_of(*dust[0]), kLayerSprites);
            EXPECT_EQ(debris[0]->get_x(), 1000 - 100 + 99);
        }
        for (const Sprite* piece : debris) {
            EXPECT_EQ(piece->get_y(), kFloor);
            EXPECT_TRUE(piece->get_x() >= 1000 - 100 && piece->get_x() < 1000) << piece->get_x();
        }
        ASSERT_EQ(thrown.size(), 1u) << with_block;
        EXPECT_EQ((std::vector<int>{thrown[0]->get_x(), thrown[0]->get_y()}),
                  (std::vector<int>{rocket.get_x(), rocket.get_y()}));
        EXPECT_EQ(layer_index_of(*thrown[0]), kLayerFront) << "the copy flies in front";
        EXPECT_EQ(value(*thrown[0], kObject162RocketCounter), kRocketFlies);
        EXPECT_EQ(value(*thrown[0], kObject162RocketArmed), 1);
        EXPECT_EQ(value(*thrown[0], kObject162RocketLift), 299);
        EXPECT_FALSE(is_destroyed(rocket)) << "a copy flies";
        EXPECT_EQ(frames.list(kRandomsList).instance_count() - boxes_before, with_block ? 1 : 0);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (with_block ? level_frame::Sounds{{29, 0.75, 0}} : level_frame::Sounds{}));
        // Heard from the block at x 1000: its offset from the view's middle
        // (544 here) over 22.
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  (with_block ? std::vector<double>{(1000.0f - 544.0f) / 22.0f} : std::vector<double>{}));
        EXPECT_EQ(value(camera(frames), kScrollShake), 40);
        EXPECT_EQ(count_where(frames, kNpcList, is_block), 0);
        EXPECT_EQ(w.number(kBattleAnimAdd), 530);
        for (Sprite* o : {&rocket, &far, thrown[0]}) o->destroy();
        for (Sprite* e : flashes) e->destroy();
        for (Sprite* e : debris) e->destroy();
        frames.process_destroy_queue();
    }
}

// ---------------------------------------------------------------------------
// The double pound (4).

struct PauseCase {
    double from;
    double health;
    int ticks;
};

// The brace comes after 65 ticks (55 at low health), and between pounds
// after 45 (35); at the brace the head turns r(21) - 10 degrees, the first
// draw of the attack (here at its top).
TEST_F(HandAttackTest, LowHealthShortensThePausesBetweenPounds) {
    Sprite& box = npc_of(kFinaleBossBody);
    set_value(box, kNpcMaxHealth, 2400);
    for (const PauseCase& c : {PauseCase{0, 2400, 65}, PauseCase{0, 1440, 55}, PauseCase{40, 2400, 45},
                               PauseCase{40, 1000, 35}}) {
        set_value(box, kNpcHealth, c.health);
        start(4, 0, c.from);
        random_seed = level_frame::seed_for({{21, 20}});
        int ticks = 0;
        while (w.number(kBattleAnimAdd) != 200 && ticks < 100) {
            animate();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.from << " " << c.health;
        EXPECT_EQ(value(*right, kRigAfterimageTimer), 20) << "braced";
        EXPECT_EQ(parts_numbered(kBattlePartHead)[0]->get_angle(), 10);
    }
}

// Each hurts for 10, or 15 where the player chose Polro.
TEST_F(HandAttackTest, EveryHandPartOverThePlayerHitsIt) {
    player().set_position(kCentre, 1300);
    const double centre_y = player().get_y() + player().get_scaled_height() * 0.5;
    hand(kBattlePartRightTwin, 1, 0);
    hand(kBattlePartLeftTwin, -1, 0);
    each_instance(frames, kPartList, [&](Sprite& p) {
        if (value(p, kRigPartClass) == kRigClassHand) {
            p.set_position(kCentre + 32 * value(p, kRigSide), centre_y - p.get_scaled_height() / 2);
        }
    });
    start(4, 1, 201);
    EXPECT_EQ(player_hits(animate(kRandomsList), 10), 4);
    right->set_position(kCentre + 32 + 100, right->get_y());
    start(4, 1, 201);
    EXPECT_EQ(player_hits(animate(kRandomsList), 10), 3);
    p.insert(kPolroChoice, 1);
    start(4, 1, 201);
    EXPECT_EQ(player_hits(animate(kRandomsList), 15), 3);
}

// Each main hand pushes a loose object near it down once per landing, with
// sounds 23 at 0.85, -1 dB and 78 at 1.25, -3 dB and a shake of 10 at 10,
// and raises a step's dust on the floor under it and five pieces of debris
// r(100) from 100 left of it on the back layer (the first at the top of
// that draw); the fourth landing turns the hands outward.
TEST_F(HandAttackTest, EachMainHandPushesALooseObjectOncePerLanding) {
    sounds.hear(frames, {23, 78});
    for (Sprite* h : {right, left}) {
        h->set_position(kCentre, 1092);
        h->force_frame(12);
    }
    Sprite& twin = hand(kBattlePartRightTwin, 1, kCentre);
    twin.force_frame(13);
    Sprite& loose = place(kObject162List, kCentre + 50, 1000);
    set_value(loose, kObject162Kind, kKindRocket);
    Sprite& fixed = place(kObject162List, kCentre, 1000);
    set_value(fixed, kObject162Kind, kKindRocket + 1);
    start(4, 3, 200);
    w.set(kBattleAnimVar2, 1);
    w.set(kBattleAnimLerp, 0.9);
    set_value(*right, kRigGoalX, kCentre + 160);
    shake_camera(frames, 0, 0);
    random_seed = level_frame::seed_for({{800, level_frame::kAnyDraw}, {1000, level_frame::kAnyDraw}, {100, 99}});
    const std::vector<Sprite*> emitters = animate(kRandomsList);
    ASSERT_EQ(emitters.size(), 2u) << "one under each main hand, none under the twin";
    for (const Sprite* dust : emitters) {
        EXPECT_EQ(value(*dust, kRandomsType), kEmitterType);
        EXPECT_EQ(value(*dust, kRandomsValue2), kSidePuffsEmitter);
        EXPECT_EQ(dust->get_x(), kCentre);
        EXPECT_EQ(dust->get_y(), kFloor);
        EXPECT_EQ(layer_index_of(*dust), kLayerSprites);
    }
    const std::vector<Sprite*> debris = live_instances(kEffectsList, is_floor_debris);
    ASSERT_EQ(debris.size(), 10u);
    EXPECT_EQ(debris[0]->get_x(), kCentre - 100 + 99);
    for (const Sprite* piece : debris) {
        EXPECT_EQ(piece->get_y(), kFloor);
        EXPECT_TRUE(piece->get_x() >= kCentre - 100 && piece->get_x() < kCentre) << piece->get_x();
    }
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{23, 0.85, -1}, {78, 1.25, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "neither panned";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 10);
    EXPECT_EQ(loose.get_y(), 1128) << "once by each main hand";
    EXPECT_EQ(fixed.get_y(), 1000);
    EXPECT_EQ(w.number(kBattleAnimVar1), 4);
    EXPECT_EQ(w.number(kBattleAnimVar2), -1);
    EXPECT_EQ(value(*right, kRigGoalX), kCentre + 80) << "stepped in 160, then back 80";
    EXPECT_EQ(w.number(kBattleAnimAdd), 40);
}

TEST_F(HandAttackTest, AfterTheEighthLandingTheHandsStay) {
    start(4, 7, 200);
    w.set(kBattleAnimVar2, -1);
    w.set(kBattleAnimLerp, 0.95);
    set_value(*right, kRigGoalX, kCentre + 560);
    animate();
    EXPECT_EQ(w.number(kBattleAnimVar1), 8);
    EXPECT_EQ(w.number(kBattleAnimAdd), 201);
    EXPECT_EQ(value(*right, kRigGoalX), kCentre + 560);
    EXPECT_EQ(value(*right, kRigExtraAngle), 0);
    w.set(kBattleAnimAdd, 249);
    animate();
    EXPECT_EQ(w.number(kBattleAnim), 0);
}

}  // namespace starworm_summon_pounds_test
