#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/shared_routines.h"
#include "tests/game/events/final_area/final_area_fixture.h"
#include "tests/game/events/final_area/hand_attack_fixture.h"

namespace starworm_collapse_test {

using starworm_fixture::kCentre;
using starworm_fixture::kCentreY;
using starworm_fixture::kFloor;

// The collapse (animation 8) on the battle as its hurt box's death leaves
// it, on the story's first attempt.
class CollapseTest : public starworm_fixture::LateAnimationTest {
protected:
    CollapseTest() {
        p.insert(kFinalBattle, 1);
        wreckable_parts();
        player().set_position(1100, 1300);
    }
    // Ticks of the collapse until the clock reaches `clock` or the
    // animation hands over (at most `limit`); the effects made meanwhile.
    std::vector<Sprite*> run_until(double clock, int limit = 4000) {
        std::vector<Sprite*> effects;
        for (int i = 0; i < limit && w.number(kBattleAnim) == 8 && w.number(kBattleAnimAdd) < clock; ++i) {
            for (Sprite* e : animate(kEffectsList)) effects.push_back(e);
        }
        return effects;
    }
    static int count_animated(const std::vector<Sprite*>& effects, const char* name) {
        int n = 0;
        for (const Sprite* e : effects) n += e->is_animation(name);
        return n;
    }
};

TEST_F(CollapseTest, TheFirstTickBringsTheOpponentAndClearsTheFight) {
    Sprite& emitter = effect_of_type(kSaturnEmitterEffect);
    Sprite& eye = effect_of_type(kEyeProjectileEffect);
    Sprite& other = effect_of_type(kFinalSceneEffect);
    Sprite& walker = npc_of(kFinaleEnemyFirst);
    sounds.hear(frames, {78, 100});
    start(8, 0, 0);
    ++frames.loop_count;
    frames.frame_time += level_frame::kTick;
    run_starworm_body_animation(frames);
    const std::vector<Sprite*> opponents = made(kCockrobinList);
    const std::vector<Sprite*> actors = made(kDemoList);
    std::vector<Sprite*> hud_flashes;
    for (Sprite* e : made(kEffectsList)) {
        if (layer_index_of(*e) == kLayerHud) hud_flashes.push_back(e);
    }
    frames.commit_new_instances();
    // After the burst's own flash (fading from 50 by 80) the view flashes
    // from the first part (the head) on the HUD layer: frame 23, 1280 by
    // 720, fading from 110 by 1000.
    ASSERT_EQ(hud_flashes.size(), 2u);
    const Sprite& burst = *hud_flashes[0];
    EXPECT_EQ((std::vector<double>{value(burst, kEffectsOpacity), value(burst, kEffectsSubOpacity)}),
              (std::vector<double>{50, 80}));
    const Sprite& flash = *hud_flashes[1];
    EXPECT_EQ(flash.get_x(), 1280);
    EXPECT_EQ(flash.get_y(), 700);
    EXPECT_EQ(value(flash, kEffectsType), 16);
    level_frame::expect_view_flash(flash, 110, 1000);
    ASSERT_EQ(opponents.size(), 1u);
    EXPECT_EQ(opponents[0]->get_x(), 1280);
    EXPECT_EQ(opponents[0]->get_y(), 10);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ((std::vector<int>{actors[0]->get_x(), actors[0]->get_y()}), (std::vector<int>{1280, 10}))
        << "its actor on the opponent";
    EXPECT_EQ(layer_index_of(*actors[0]), kLayerCollisions);
    EXPECT_EQ(value(*actors[0], kDemoId), kLastBossActor);
    EXPECT_EQ(value(*actors[0], kDemoDirection), -1);
    EXPECT_TRUE(is_destroyed(*box));
    EXPECT_TRUE(is_destroyed(emitter));
    EXPECT_TRUE(is_destroyed(eye));
    EXPECT_FALSE(is_destroyed(other));
    EXPECT_EQ(value(walker, kNpcHealth), 0);
    EXPECT_TRUE(is_destroyed(*twin));
    EXPECT_FALSE(right->is_visible());
    EXPECT_EQ(hit_point->get_frame(), 15);
    EXPECT_EQ(w.number(kBattleHand), 101);
    EXPECT_EQ(w.number(kBattleBodyY), kCentreY + 80);
    EXPECT_EQ(w.number(kBattleShakes), 1);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 80);
    EXPECT_DOUBLE_EQ(w.number(kBattleAnimAdd), 2 * 40 * level_frame::kTick) << "the first tick advances twice";
    EXPECT_EQ(level_frame::TestSoundBank::heard(78), (level_frame::TestSoundBank::Heard{78, 0.8, -2}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(100), (level_frame::TestSoundBank::Heard{100, 0.6, 0}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(level_frame::TestSoundBank::heard().size(), 0.0))
        << "none panned";
}

// No hit can land while the body burns, lies or rises: a hurt box made at
// any point of the animation goes on its next tick.
TEST_F(CollapseTest, TheHurtBoxGoesOnEveryTick) {
    for (double clock : {1.0, 400.0, 1000.0, 1500.0}) {
        start(8, 0, clock);
        Sprite& box = hurt_box();
        animate();
        EXPECT_TRUE(is_destroyed(box)) << clock;
        frames.process_destroy_queue();
    }
}

struct DropCase {
    double lerp;
    double clock_after;
    std::size_t hits;
};

// The drop lands only on the tick its fraction reaches exactly 1, which the
// limit makes happen on the tick it would pass 1.
TEST_F(CollapseTest, TheDropLandsWhenItsFractionIsExactlyOne) {
    sounds.hear(frames, {29, 54});
    for (const DropCase& c : {DropCase{0.5, 400, 0}, DropCase{0.99, 500, 3}}) {
        start(8, 0, 400);
        w.set(kBattleAnimLerp, c.lerp);
        level_frame::TestSoundBank::reset_channels();
        const std::vector<Sprite*> effects = animate(kRandomsList);
        EXPECT_EQ(w.number(kBattleAnimAdd), c.clock_after) << c.lerp;
        EXPECT_EQ(effects.size(), c.hits);
        if (c.hits == 0) {
            EXPECT_DOUBLE_EQ(w.number(kBattleAnimLerp), c.lerp + 2.5 * level_frame::kTick);
            continue;
        }
        EXPECT_EQ(w.number(kBattleAnimLerp), 0);
        EXPECT_EQ(w.number(kBattleBodyY), kCentreY + 420);
        EXPECT_EQ(value(*left, kRigGoalY), kFloor + 16) << "the hands on the floor";
        EXPECT_EQ(value(camera(frames), kScrollShake), 40);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 25);
        EXPECT_EQ(w.number(kBattleShakes), 0);
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 0.7, 2}, {54, 0.5, -4}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "neither panned";
        const std::vector<int> xs = {effects[0]->get_x(), effects[1]->get_x(), effects[2]->get_x()};
        EXPECT_EQ(xs, (std::vector<int>{1280, 1280 - 192, 1280 + 192}));
    }
}

// Each piece r(424) from 212 left of the centre; the first at the top of
// that draw (after the tick's five earlier draws and its own gravity and
// way).
TEST_F(CollapseTest, TheLandingThrowsFifteenPiecesOfDebrisAboutTheCentre) {
    start(8, 0, 400);
    w.set(kBattleAnimLerp, 1);
    random_seed = level_frame::seed_for(
        level_frame::draws_after(5, {{800, level_frame::kAnyDraw}, {1000, level_frame::kAnyDraw}, {424, 423}}));
    const std::vector<Sprite*> effects = animate(kEffectsList);
    int debris = 0;
    for (const Sprite* e : effects) {
        if (value(*e, kEffectsGravity) == 0) continue;
        if (debris == 0) {
            EXPECT_EQ(e->get_x(), kCentre - 212 + 423);
        }
        ++debris;
        EXPECT_TRUE(in_range(e->get_x(), kCentre - 212, kCentre + 211)) << e->get_x();
        EXPECT_EQ(e->get_y(), kFloor);
        EXPECT_EQ(layer_index_of(*e), kLayerSprites);
    }
    EXPECT_EQ(debris, 15);
}

// At 800 the scene starts with the player walking beside the body, and the
// clock jumps to the rise.
TEST_F(CollapseTest, TheSceneMarkStartsTheSceneAndTheWalk) {
    start(8, 0, 799.9);
    animate();
    EXPECT_EQ(w.number(kBattleAnimAdd), 1000);
    EXPECT_EQ(p.number(kFinalBattle), 3);
    const Sprite& controller = player();
    EXPECT_EQ(value(controller, kMotherCutscene), kInCutscene);
    EXPECT_EQ(value(controller, kMotherMove1), kStateWalk);
    EXPECT_EQ(value(controller, kMotherMove3), kCentre - 256);
    EXPECT_EQ(value(controller, kMotherStop), 1) << "frozen";
}

struct SkipCase {
    bool extra_point;
    bool prevented_before;
    bool preventing;
};

// The scenes become unskippable once per saved game, and only with the
// story's extra point.
TEST_F(CollapseTest, TheScenesBecomeUnskippableOncePerSavedGame) {
    for (const SkipCase& c : {SkipCase{true, false, true}, SkipCase{false, false, false}, SkipCase{true, true, false}}) {
        w.remove(kPreventingFinalSkip);
        p.remove(kPreventFinalSkip);
        p.remove(kMinaExtraPoint);
        if (c.extra_point) p.insert(kMinaExtraPoint, 1);
        if (c.prevented_before) p.insert(kPreventFinalSkip, 1);
        start(8, 0, 790);
        set_value(*head, kRigEasingRate, 5);
        animate();
        EXPECT_EQ(value(*head, kRigEasingRate), 0) << "the rig stops";
        EXPECT_EQ(w.has(kPreventingFinalSkip), c.preventing) << c.extra_point << c.prevented_before;
        EXPECT_EQ(p.has(kPreventFinalSkip), c.extra_point || c.prevented_before);
        show_skip_prompt(frames);
        EXPECT_EQ(made(kHudItemList).empty(), c.preventing);
        frames.commit_new_instances();
        each_instance(frames, kHudItemList, [](Sprite& item) { item.destroy(); });
        frames.process_destroy_queue();
    }
}

// The rise's end is the battle's checkpoint.
TEST_F(CollapseTest, TheRisenBodyIsTheCheckpoint) {
    std::filesystem::remove("data/point");
    start(8, 0, 1000);
    w.set(kBattleAnimLerp, 0.5);
    animate();
    EXPECT_TRUE(p.has(kSkipToPhase3)) << "from the rise's first tick";
    EXPECT_FALSE(std::filesystem::exists("data/point"));
    EXPECT_DOUBLE_EQ(w.number(kBattleBodyY), kCentreY + 420 - 180 * (0.5 + 0.3 * level_frame::kTick));
    w.set(kBattleAnimLerp, 0.999);
    animate();
    EXPECT_EQ(w.number(kBattleAnimAdd), 1001);
    EXPECT_EQ(w.number(kBattleBodyY), kCentreY + 240);
    EXPECT_EQ(p.number(kSkipToPhase3), 1);
    EXPECT_TRUE(std::filesystem::exists("data/point"));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
}

// The skip set-up enters at 795 with the helpers made and the body low: the
// collapse makes none, and replays the scene and the rise.
TEST_F(CollapseTest, FromTheSkipItReplaysTheSceneAndTheRise) {
    skip_to_final_battle_phase_3(frames);
    frames.commit_new_instances();
    const int opponents = frames.list(kCockrobinList).instance_count();
    w.set(kBattleAnim, 8);
    run_until(1000);
    EXPECT_EQ(w.number(kBattleAnimAdd), 1000);
    EXPECT_EQ(frames.list(kCockrobinList).instance_count(), opponents);
    EXPECT_EQ(p.number(kFinalBattle), 3);
    run_until(1001);
    EXPECT_EQ(p.number(kSkipToPhase3), 1);
    EXPECT_EQ(w.number(kBattleBodyY), kCentreY + 240);
}

// A whole collapse and reawakening (the head's frames stand still here, so
// no Dice): with a head it burns and fires its beams; without one it
// spawns nothing at the head, yet passes every mark and still hands over to
// the dormancy. The burning head rumbles on channel 46, unpanned.
TEST_F(CollapseTest, TheWholeAnimationEndsInTheDormancyWithOrWithoutAHead) {
    sounds.hear(frames, {27});
    for (bool with_head : {true, false}) {
        if (!with_head) {
            // The dormancy took the hit point; a new one burns the same.
            head->destroy();
            frames.process_destroy_queue();
            hit_point = &part(kBattlePartHitPoint, 1280, 700);
        }
        w.set(kBattleAnim, 8);
        w.set(kBattleAnimAdd, 0);
        w.set(kBattleAnimLerp, 0);
        std::vector<Sprite*> effects = run_until(10000);
        EXPECT_EQ(w.number(kBattleAnim), 11) << with_head;
        EXPECT_EQ(w.number(kBattleAnimAdd), 4000) << "the dormancy's first tick ran in the same tick";
        EXPECT_GT(count_animated(effects, "Explosion 2"), 0) << "the hit point burns either way";
        int at_head = 0;
        int beams = 0;
        int dice = 0;
        for (const Sprite* e : effects) {
            at_head += layer_index_of(*e) == kLayerFront && (e->is_animation("Explosion 2") || e->is_animation("Smoke 1"));
            beams += value(*e, kEffectsType) == kHeadBeamEffect;
            dice += value(*e, kEffectsType) == kFinalSceneEffect;
        }
        EXPECT_EQ(at_head > 0, with_head);
        if (with_head) {
            EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), 45);
            EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 1.2, -3}));
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "not panned";
        }
        EXPECT_EQ(beams, with_head ? 3 : 0);
        EXPECT_EQ(dice, 0);
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
    }
}

// Each tick below starts with every timer due, from a seed that takes the
// draws it pins to their tops. The hit point's blast and smoke rise at
// 100 + r(200); the burning head (200 to 600) rumbles with a shake of 6 at
// speed 10 and throws a blast r(2 * width) from a width left of its middle
// and r(320) down from 160 above it, rising at 300 + r(400); the lying
// head (600 to 1000) sends up smoke 2 and then smoke 1, each r(500) from
// 250 left of its middle and r(280) up from 80 above it, rising at
// 100 + r(150) and 50 + r(100).
TEST_F(CollapseTest, TheHitPointAndTheHeadBurnToTheTopsOfTheirDraws) {
    const auto burn = [&](double clock, const level_frame::Draws& draws) {
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        random_seed = level_frame::seed_for(draws);
        start(8, 0, clock);
        return animate(kEffectsList);
    };
    const std::vector<Sprite*> fire = burn(100, {{200, 199}, {200, 199}});
    ASSERT_EQ(fire.size(), 2u);
    EXPECT_TRUE(fire[0]->is_animation("Explosion 2"));
    EXPECT_TRUE(fire[1]->is_animation("Smoke 2"));
    for (const Sprite* e : fire) {
        EXPECT_EQ(e->exact_x, hit_point->get_image_point_x(0)) << "at the hit point's first action point";
        EXPECT_EQ(e->exact_y, hit_point->get_image_point_y(0));
        EXPECT_EQ(layer_index_of(*e), kLayerBack);
        EXPECT_EQ(value(*e, kEffectsMoveDir), -90);
        EXPECT_EQ(value(*e, kEffectsMoveSpeed), 299);
    }

    const double cx = box_centre_x(*head);
    const double cy = box_centre_y(*head);
    const int width = head->get_image_width();
    shake_camera(frames, 0, 0);
    // The hit point's two draws come first.
    std::vector<Sprite*> blasts = burn(300, level_frame::draws_after(2, {{320, 319}, {2 * width, 2 * width - 1}}));
    ASSERT_EQ(blasts.size(), 3u);
    const Sprite& blast = *blasts[2];
    EXPECT_TRUE(blast.is_animation("Explosion 2"));
    EXPECT_EQ(layer_index_of(blast), kLayerFront);
    EXPECT_EQ(blast.get_x(), static_cast<int>(cx - width + 2 * width - 1));
    EXPECT_EQ(blast.get_y(), static_cast<int>(cy - 160 + 319));
    EXPECT_EQ(value(blast, kEffectsMoveDir), -90);
    EXPECT_EQ(value(camera(frames), kScrollShake), 6);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 10);
    blasts = burn(300, level_frame::draws_after(4, {{400, 399}}));
    ASSERT_EQ(blasts.size(), 3u);
    EXPECT_EQ(value(*blasts[2], kEffectsMoveSpeed), 699);

    const int mx = static_cast<int>(cx);
    const int my = static_cast<int>(cy);
    std::vector<Sprite*> smoke = burn(700, level_frame::draws_after(2, {{280, 279}, {500, 499}}));
    ASSERT_EQ(smoke.size(), 4u);
    EXPECT_TRUE(smoke[2]->is_animation("Smoke 2"));
    EXPECT_TRUE(smoke[3]->is_animation("Smoke 1"));
    EXPECT_EQ(layer_index_of(*smoke[2]), kLayerFront);
    EXPECT_EQ(smoke[2]->get_x(), mx - 250 + 499);
    EXPECT_EQ(smoke[2]->get_y(), my - 80 - 279);
    smoke = burn(700, level_frame::draws_after(4, {{150, 149}, {280, 279}}));
    ASSERT_EQ(smoke.size(), 4u);
    EXPECT_EQ(value(*smoke[2], kEffectsMoveSpeed), 249);
    EXPECT_EQ(smoke[3]->get_y(), my - 80 - 279);
    smoke = burn(700, level_frame::draws_after(6, {{500, 499}, {100, 99}}));
    ASSERT_EQ(smoke.size(), 4u);
    EXPECT_EQ(smoke[3]->get_x(), mx - 250 + 499);
    EXPECT_EQ(value(*smoke[3], kEffectsMoveSpeed), 149);
    EXPECT_EQ(value(*smoke[3], kEffectsMoveDir), -90);
}

// ---------------------------------------------------------------------------
// The reawakening.

// The head opens with sound 28 at 0.45 and fires its beams with 28 at
// 0.35, -4 dB, 68 at 0.85 and 72 at 0.75, -5 dB, each heard from the
// arena's centre (its offset from the view's middle, 544 here, over 22);
// each beam turned r(360) with its spin r(15) - 15, the first at the tops
// of its draws; each flies at 150, slowing by 100, from 64 above the head
// on the front layer. The Dice drop at the head on the sprites' layer.
TEST_F(CollapseTest, TheOpenHeadFiresThreeBeamsAndDropsTheDice) {
    sounds.hear(frames, {28, 68, 72});
    Sprite& eyes = place(kObject162List);
    set_value(eyes, kObject162Kind, kKindStarwormEyes);
    start(8, 0, 1120);
    level_frame::TestSoundBank::reset_channels();
    animate();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{28, 0.45, 0}}));
    const float from_centre = (static_cast<float>(kCentre) - 544.0f) / 22.0f;
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{from_centre}));
    EXPECT_EQ(w.number(kBattleAnimAdd), 1300);
    EXPECT_TRUE(head->is_animation("Starworm Open"));
    EXPECT_FALSE(hit_point->is_visible());
    head->force_frame(3);
    head->resume_animation();
    animate();
    EXPECT_EQ(head->get_frame(), 3) << "held for the beams";
    w.set(kBattleAnimAdd, 1400);
    level_frame::TestSoundBank::reset_channels();
    random_seed = level_frame::seed_for({{360, 359}, {15, 14}});
    std::vector<Sprite*> beams = animate(kEffectsList);
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (level_frame::Sounds{{28, 0.35, -4}, {68, 0.85, 0}, {72, 0.75, -5}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(3, from_centre));
    ASSERT_EQ(beams.size(), 3u);
    EXPECT_EQ(beams[0]->get_angle(), 359);
    EXPECT_EQ(value(*beams[0], kEffectsAngle), -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(value(*beams[i], kEffectsType), kHeadBeamEffect);
        EXPECT_EQ(value(*beams[i], kEffectsMoveDir), -135 + 45 * i);
        EXPECT_EQ(value(*beams[i], kEffectsMoveSpeed), 150);
        EXPECT_EQ(value(*beams[i], kEffectsSlowDown), 100);
        EXPECT_EQ(beams[i]->get_x(), head->get_x());
        EXPECT_EQ(beams[i]->get_y(), head->get_y() - 64);
        EXPECT_EQ(layer_index_of(*beams[i]), kLayerFront);
    }
    EXPECT_TRUE(is_destroyed(eyes));
    EXPECT_EQ(head->get_frame(), 4);
    head->force_frame(6);
    std::vector<Sprite*> dice = animate(kEffectsList);
    ASSERT_EQ(dice.size(), 1u);
    EXPECT_EQ(value(*dice[0], kEffectsType), kFinalSceneEffect);
    EXPECT_TRUE(dice[0]->is_animation("Dice"));
    EXPECT_EQ((std::vector<int>{dice[0]->get_x(), dice[0]->get_y()}), (std::vector<int>{head->get_x(), head->get_y()}));
    EXPECT_EQ(layer_index_of(*dice[0]), kLayerSprites);
    EXPECT_EQ(w.number(kBattleAnimAdd), 1600);
    EXPECT_TRUE(animate(kEffectsList).empty()) << "once";
    EXPECT_EQ(head->get_frame(), 6);
    // The beams widen toward twice their image's width, keeping their
    // proportions.
    Sprite& beam = *beams[0];
    set_width(beam, 10);
    animate();
    EXPECT_FLOAT_EQ(beam.get_scaled_width(),
                    static_cast<float>(10 + 2 * (2.0 * beam.get_image_width() - 10) * level_frame::kTick));
    EXPECT_FLOAT_EQ(beam.get_scaled_height(),
                    static_cast<float>(beam.get_image_height() * beam.get_scaled_width() / beam.get_image_width()));
    // At 1690 a light marks the player: frame 26, 112 above the player, in
    // front.
    w.set(kBattleAnimAdd, 1690);
    const std::vector<Sprite*> lights = animate(kEffectsList);
    ASSERT_EQ(lights.size(), 1u);
    const Sprite& light = *lights[0];
    EXPECT_EQ(value(light, kEffectsType), kPlacedMarkEffect);
    EXPECT_EQ(light.get_frame(), 26);
    EXPECT_EQ((std::vector<int>{light.get_x(), light.get_y()}), (std::vector<int>{1100, 1300 - 112}));
    EXPECT_EQ(layer_index_of(light), kLayerFront);
}

// The opponent jumps in with sound 121 at 0.55, -3 dB, heard from it (at
// 1280: its offset from the view's middle, 544 here, over 22).
TEST_F(CollapseTest, TheOpponentJumpsInAndEveryActorMoves) {
    sounds.hear(frames, {121});
    Sprite& dice = effect_of_type(kFinalSceneEffect);
    Sprite& opponent = place(kCockrobinList, 1280, 10);
    Sprite& boss_actor = actor(kLastBossActor, 1280, 10);
    Sprite& other_actor = actor(3, 40, 40);
    start(8, 0, 1780);
    level_frame::TestSoundBank::reset_channels();
    animate();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{121, 0.55, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(1280.0f - 544.0f) / 22.0f}));
    EXPECT_EQ(w.number(kBattleAnimAdd), 2000);
    EXPECT_TRUE(is_destroyed(dice));
    EXPECT_TRUE(opponent.is_animation("Jump"));
    for (const Sprite* a : {&boss_actor, &other_actor}) {
        EXPECT_EQ(a->get_x(), kCentre);
        EXPECT_EQ(a->get_y(), kFloor - 190);
        EXPECT_EQ(value(*a, kDemoMoveY), 750);
        EXPECT_EQ(value(*a, kDemoSpeedY), 1200);
    }
    animate();
    EXPECT_EQ(left->blend_color.r, 253) << "the darkening starts";
    EXPECT_EQ(left->blend_color.b, 253);
}

// Without a head the clock runs through the head's marks without jumping.
TEST_F(CollapseTest, WithoutAHeadTheClockRunsThroughTheHeadsMarks) {
    head->destroy();
    frames.process_destroy_queue();
    for (double mark : {1400.0, 1780.0}) {
        start(8, 0, mark);
        animate();
        EXPECT_DOUBLE_EQ(w.number(kBattleAnimAdd), mark + 40 * level_frame::kTick);
    }
}

TEST_F(CollapseTest, TheDarkeningEndsInTheDormancyWithTheHeadClosing) {
    start(8, 0, 2063.9);
    animate();
    EXPECT_EQ(w.number(kBattleAnim), 11);
    EXPECT_TRUE(head->is_animation("Starworm Close"));
    EXPECT_EQ(w.number(kBattleAnimAdd), 4000) << "the dormancy follows in the same tick";
    EXPECT_EQ(w.number(kBattleRed), 128);
    EXPECT_EQ(left->blend_color.r, 128);
    EXPECT_EQ(left->blend_color.g, 128);
}

}  // namespace starworm_collapse_test
