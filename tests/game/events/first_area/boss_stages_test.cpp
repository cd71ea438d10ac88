#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "boss_fight_fixture.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"

namespace boss_stages_test {

// The giant after its spear head broke, on the quay of blocky room 12.
class BossStagesTest : public ::testing::Test, public first_area_test::BossFightFixture {
protected:
    BossStagesTest() {
        build_parts();
        settle();
        quay = make(kSolidBlockList, 896, 352, kLayerCollisions);
        set_value(*quay, kSolidBlockOwner, kSolidBlockBossPlatform);
        set_value(*boss, kBlockrockBossStageCount, kBlockrockStageWeakSpot);
        set_value(*boss, kBlockrockBossStageTimer, 20);
        set_value(*boss, kBlockrockBossOpened, 1);
        progress(frames).insert(kMinaMode, kAgentFollow);
        progress(frames).insert(kMinaAttacking, 0);
    }
    void in_sub_state(double sub_state, double t) {
        set_value(*boss, kBlockrockBossSubState, sub_state);
        set_value(*boss, kBlockrockBossSubStateTimer, t);
    }
    double t() { return v(*boss, kBlockrockBossSubStateTimer); }
    Sprite* hurt_box(double type, double health) {
        Sprite* box = npc(0, 0, type);
        set_value(*box, kNpcType, type);
        set_value(*box, kNpcHealth, health);
        set_value(*box, kNpcMaxHealth, 500);
        return box;
    }

    Sprite* quay = nullptr;
};

// ---------------------------------------------------------------------------
// The jump stage.

TEST_F(BossStagesTest, TheJumpStageWalksHomeFirstThenStartsItsCycleAt200) {
    Sprite* body = parts[kBossPartBody];
    body->set_x(896 + 100);
    in_sub_state(kBlockrockSubStateJump, 40);
    tick();
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseStep);
    EXPECT_EQ(v(*boss, kBlockrockBossDirection), -1);
    EXPECT_EQ(t(), 1) << "reset to 0 for the walk";
    set_value(*boss, kBlockrockBossPhase, kBlockrockPhaseIdle);
    body->set_x(896 + 30);
    set_value(*body, kBossPartOffsetX, 5);
    tick();
    EXPECT_EQ(body->exact_x, 896);
    EXPECT_EQ(t(), 201);
    EXPECT_EQ(v(*body, kBossPartOffsetX), 0) << "the parts put back in their pose";
    // It crouches, jumps and tops out with a thud that shakes the view.
    level_frame::Sounds heard;
    double body_x = body->exact_x;
    for (int n = 0; n < 100 && heard.empty(); ++n) {
        body_x = body->exact_x;
        tick_hearing(heard);
    }
    EXPECT_EQ(heard, (level_frame::Sounds{{29, 0.9, -5}})) << "topping out";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, body_x)}))
        << "from the body where the tick found it";
    // The top-out's shake of 10 gives way in the same tick to the first
    // platform smoke's 8; its speed of 15 stays.
    EXPECT_EQ(v(*view_camera, kScrollShake), 8);
    EXPECT_EQ(v(*view_camera, kScrollShakeVel), 15);
    EXPECT_EQ(t(), 256) << "moved on past its window";
    // That smoke: a puff on the front layer at each edge of the quay, up to
    // 24 in from it, between 16 above its top and 48 below.
    const double left = quay->get_box_edge(0), right = quay->get_box_edge(2), top = quay->exact_y;
    const std::vector<Sprite*> smoke = live_instances(kEffectsList, [&](const Sprite& e) {
        return layer_index_of(e) == kLayerFront && e.exact_y >= std::trunc(top - 16) && e.exact_y < top + 48;
    });
    ASSERT_EQ(smoke.size(), 2u);
    EXPECT_TRUE(smoke[0]->is_animation("Smoke 2"));
    EXPECT_TRUE(smoke[1]->is_animation("Smoke 2"));
    EXPECT_TRUE(in_range(smoke[0]->exact_x, left, left + 24));
    EXPECT_TRUE(in_range(smoke[1]->exact_x, right - 24, right));
    // The next puffs, six ticks on, from a seed at the tops of their draws
    // (each edge's height r(64), then its offset r(25)), after the hover's
    // tremble r(9): 24 in from each edge and 47 below the quay's top.
    while (t() < 261) tick();
    random_seed = level_frame::seed_for(level_frame::draws_after(1, {{64, 63}, {25, 24}, {64, 63}, {25, 24}}));
    const std::vector<Sprite*> puffs = effects_made_by([&] { tick(); });
    ASSERT_EQ(puffs.size(), 2u);
    const double quay_top = double_to_int(quay->exact_y - 16 + 63);
    EXPECT_EQ(puffs[0]->exact_x, quay->get_box_edge(0) + 24);
    EXPECT_EQ(puffs[1]->exact_x, quay->get_box_edge(2) - 24);
    EXPECT_EQ(puffs[0]->exact_y, quay_top);
    EXPECT_EQ(puffs[1]->exact_y, quay_top);
    // The tremble alone, the tick after, at its top: 4 right of home.
    random_seed = level_frame::seed_for({{9, 8}});
    tick();
    EXPECT_EQ(body->exact_x, v(*body, kBossPartHomeX) + 4);
    // The body flashes red while the weak spot's hurt box is newly hurt
    // (vulnerable from -19 to -10), white otherwise.
    Sprite* spot_box = hurt_box(kBossWeakSpotHurtBox, 100);
    const struct {
        double vulnerable;
        std::uint32_t rgb;
    } tints[] = {{-10, 0xFF0000}, {-19, 0xFF0000}, {-20, 0xFFFFFF}};
    for (const auto& row : tints) {
        set_value(*spot_box, kNpcVulnerable, row.vulnerable);
        tick();
        EXPECT_EQ(body->blend_color.to_argb() & 0xFFFFFF, row.rgb) << row.vulnerable;
    }
}

TEST_F(BossStagesTest, TheQuayIsFlungAndCaughtAndOnlyALandingWithTheSpotBrokenEndsTheStage) {
    // The companion on a still sheet of 8 frames, so a forced frame shows.
    const std::vector<Animation> sheet = level_frame::still_animations({"Default"}, 8);
    Sprite* mina = make(kMinaList, 300, 400);
    mina->animations = sheet;
    mina->set_animation("Default");
    in_sub_state(kBlockrockSubStateJump, 440);
    double highest = quay->exact_y;
    level_frame::Sounds heard;
    std::vector<double> pans;
    // The whole weak spot blinks: lit from 6 on its blink's count of ten.
    Sprite* spot = parts[kBossPartWeakSpot];
    for (const auto& [blink, frame] : {std::pair{0.0, kWeakSpotFrame}, std::pair{5.0, kWeakSpotLitFrame}}) {
        set_value(*spot, kBossPartBlink, blink);
        tick_hearing(heard, &pans);
        EXPECT_EQ(spot->get_frame(), frame) << "blink " << blink;
    }
    for (int n = 0; n < 300 && t() >= 440; ++n) {
        tick_hearing(heard, &pans);
        highest = std::min(highest, quay->exact_y);
    }
    EXPECT_LT(highest, 558 - 192 - 100) << "flung up";
    EXPECT_EQ(heard, (level_frame::Sounds{{12, 0.6, 1}, {23, 0.7, 1}})) << "the fling, then the landing";
    EXPECT_EQ(pans, (std::vector<double>{0, 0})) << "unpanned";
    EXPECT_EQ(v(*view_camera, kScrollShake), 18);
    EXPECT_EQ(v(*view_camera, kScrollShakeVel), 10);
    EXPECT_EQ(progress(frames).number(kMinaMode), kAgentRest) << "the companion's cue";
    EXPECT_EQ(mina->get_frame(), 5) << "the companion braced by the landing";
    // Puffs out to each side of each fist where it landed, in front.
    const Sprite *left_fist = parts[kBossPartLeftFist], *right_fist = parts[kBossPartRightFist];
    const double left_top = left_fist->get_box_edge(1), right_top = right_fist->get_box_edge(1);
    EXPECT_EQ(emitters(kSidePuffsEmitter), (std::vector<double>{left_fist->exact_x, left_top, kLayerFront, 0, 0, 0, 0,  //
                                                                right_fist->exact_x, right_top, kLayerFront, 0, 0, 0, 0}));
    // Its mark: frame 33 at the middle across and six tenths down the play
    // area from the view's corner, moving by -48.
    const std::vector<Sprite*> marks = live_instances(kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(v(*marks[0], kEffectsX), global(frames, kGlobalPlayWidth) * 0.5 + reference_object(frames).exact_x);
    EXPECT_EQ(v(*marks[0], kEffectsY), global(frames, kGlobalPlayHeight) * 0.6 + reference_object(frames).exact_y);
    EXPECT_EQ(marks[0]->get_frame(), 33);
    EXPECT_EQ(v(*marks[0], kEffectsVariable), 1);
    EXPECT_EQ(v(*marks[0], kEffectsMoveDir), -48);
    EXPECT_EQ(t(), 351) << "landed at 680: the cycle goes on from 350";
    EXPECT_EQ(v(*boss, kBlockrockBossSubState), kBlockrockSubStateJump);
    tick();
    EXPECT_EQ(quay->exact_y, parts[kBossPartBody]->exact_y - 192) << "caught on the boss's back";

    // The weak spot breaks in flight; the stage waits for the landing.
    in_sub_state(kBlockrockSubStateJump, 520);
    Sprite* spot_box = hurt_box(kBossWeakSpotHurtBox, 0);
    heard.clear();
    tick_hearing(heard);
    EXPECT_EQ(heard, (level_frame::Sounds{{27, 0.7, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, parts[kBossPartWeakSpot]->exact_x)}))
        << "from the weak spot";
    EXPECT_EQ(parts[kBossPartWeakSpot]->get_frame(), kWeakSpotBrokenFrame);
    EXPECT_EQ(flash_fades(), (std::vector<double>{800})) << "the view flashes white";
    EXPECT_EQ(v(*boss, kBlockrockBossSubState), kBlockrockSubStateJump);
    // Broken, the body bursts in the second half of every 10 ticks, heard
    // once a burst (the dead hurt box gone, as its death takes it).
    spot_box->destroy();
    frames.process_destroy_queue();
    heard.clear();
    std::vector<Sprite*> burst;
    for (int n = 0; n < 10 && heard.empty(); ++n) burst = effects_made_by([&] { tick_hearing(heard); });
    EXPECT_EQ(heard, (level_frame::Sounds{{27, 1.8, -9}})) << "the body's burst";
    ASSERT_FALSE(burst.empty());
    EXPECT_EQ(layer_index_of(*burst.back()), kLayerSprites) << "the burst's explosion";
    EXPECT_TRUE(burst.back()->is_animation("Explosion 2"));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "unpanned";
    for (int n = 0; n < 200 && v(*boss, kBlockrockBossSubState) == kBlockrockSubStateJump; ++n) tick();
    EXPECT_EQ(v(*boss, kBlockrockBossSubState), kBlockrockSubStateExposed);
    EXPECT_EQ(t(), 1) << "the exposed stage began in the same tick";
    EXPECT_EQ(live(kPartList), 14) << "its first tick burst the weak spot";
    EXPECT_GT(count_type(kEffectsList, kEffectsType, 0), 0) << "explosions on the broken body";
}

TEST_F(BossStagesTest, ThePlayerBelowTheQuayIsLiftedOntoIt) {
    in_sub_state(kBlockrockSubStateJump, 300);
    player->set_position(896, 500);
    tick();
    EXPECT_EQ(player->exact_y, quay->get_box_edge(1) - 1);
    EXPECT_EQ(v(*player, kMotherY), player->exact_y);
}

// ---------------------------------------------------------------------------
// The exposed stage.

TEST_F(BossStagesTest, TheExposedStageBurstsTheWeakSpotAndSpawnsFlyersWhileFewerThanTwo) {
    in_sub_state(kBlockrockSubStateExposed, 0);
    progress(frames).set(kMinaMode, kAgentRest);
    const double spot_x = parts[kBossPartWeakSpot]->exact_x, spot_top = parts[kBossPartWeakSpot]->get_box_edge(1);
    const double first_part_x = frames.list(kPartList).instance(1)->exact_x;
    level_frame::Sounds heard;
    std::vector<Sprite*> made = effects_made_by([&] { tick_hearing(heard); });
    EXPECT_EQ(heard, (level_frame::Sounds{{29, 0.6, -2}, {27, 0.7, -4}, {29, 0.6, -2}})) << "the entry, then the burst";
    EXPECT_EQ(parts[kBossPartBody]->get_frame(), 15) << "the body shows its open frame";
    // The body smokes on the sprites' layer.
    made.erase(std::remove_if(made.begin(), made.end(), [](const Sprite* e) { return !e->is_animation("Smoke 1"); }),
               made.end());
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(layer_index_of(*made[0]), kLayerSprites);
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, sound_pan(frames, first_part_x), 0}))
        << "the entry's rumble from the first part";
    // Its pieces fly up from the spot's top on the sprites' layer, to each
    // side at 45 degrees, at 600 and 500.
    EXPECT_EQ(emitters(kTrailEmitter), (std::vector<double>{spot_x, spot_top, kLayerSprites, -45, 600, 500, 0,  //
                                                            spot_x, spot_top, kLayerSprites, -135, 600, 500, 0}));
    EXPECT_EQ(emitters(kExplosionRingEmitter), (std::vector<double>{spot_x, spot_top, kLayerSprites, 0, 0, 0, 0}))
        << "a ring of explosions where they start";
    EXPECT_EQ(flash_fades(), (std::vector<double>{1300})) << "the entry flashes the view white";
    EXPECT_EQ(live(kPartList), 14) << "the weak spot burst";
    EXPECT_FALSE(boss->is_visible());
    EXPECT_EQ(progress(frames).number(kMinaMode), kAgentFollow);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 30);
    set_value(*boss, kBlockrockBossSubStateTimer, 90);
    // The flyer's mark from a seed at the tops of its draws, after the
    // body's tilt r(6): up to 80 higher than 408 above the body's top,
    // 200 either side of it (here 200 right).
    random_seed = level_frame::seed_for(level_frame::draws_after(1, {{81, 80}, {401, 400}}));
    heard.clear();
    tick_hearing(heard);
    EXPECT_EQ(heard, (level_frame::Sounds{{27, 1.4, -4.5}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, parts[kBossPartBody]->exact_x)}))
        << "from the body";
    EXPECT_EQ(count_type(kNpcList, kNpcType, kBlockrockFlyer), 1);
    const Sprite* body = parts[kBossPartBody];
    const Sprite* flyer = first_instance_where(frames, kNpcList, value_equals(kNpcType, kBlockrockFlyer));
    EXPECT_EQ(flyer->exact_x, body->exact_x) << "out of the body";
    EXPECT_EQ(flyer->exact_y, body->exact_y);
    EXPECT_EQ(string(*flyer, kNpcStrData), number_to_string(body->exact_x + 200) + "," +
                                              int_to_string(double_to_int(body->get_box_edge(1) - 408 - 80)) + ",50,50,0");
    EXPECT_EQ(t(), 2) << "the cycle wraps to 1";
    for (int n = 0; n < 2; ++n) make(kFlyerList, 0, 0);
    set_value(*boss, kBlockrockBossSubStateTimer, 90);
    tick();
    EXPECT_EQ(count_type(kNpcList, kNpcType, kBlockrockFlyer), 1) << "two flyers about: none more";
    EXPECT_EQ(t(), 2);
    // The open body pulses on a cycle of 50 ticks: blue from 40, light blue
    // from 45, each for the tick it starts, white otherwise, and red while
    // its hurt box is newly hurt (vulnerable from -24 to -10).
    Sprite* box = hurt_box(kBossBodyHurtBox, 100);
    const struct {
        double t, vulnerable;
        std::uint32_t rgb;
    } tints[] = {{39, 0, 0xFFFFFF},   {40, 0, 0x0000FF},   {45, 0, 0x57C9FF},
                 {46, 0, 0xFFFFFF},   {20, -10, 0xFF0000}, {21, -25, 0xFFFFFF}};
    for (const auto& row : tints) {
        set_value(*boss, kBlockrockBossSubStateTimer, row.t);
        set_value(*box, kNpcVulnerable, row.vulnerable);
        tick();
        EXPECT_EQ(parts[kBossPartBody]->blend_color.to_argb() & 0xFFFFFF, row.rgb) << row.t;
    }
}

TEST_F(BossStagesTest, TheFistsFireEveryThreeSecondsFromDifficultyOne) {
    in_sub_state(kBlockrockSubStateExposed, 5);
    working(frames).insert(kCannons, 0);
    for (const double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        set_global(frames, kGlobalDifficulty, difficulty);
        working(frames).set(kCannons, 2.99);
        set_value(*view_camera, kScrollShake, 0);
        // From a seed at the tops of the body's tilt r(6) - 3 and, past the
        // pick of a fist, the rock's lift -750 - r(300).
        random_seed = level_frame::seed_for({{6, 5}, {2, level_frame::kAnyDraw}, {300, 299}});
        level_frame::Sounds heard;
        const double left_x = parts[kBossPartLeftFist]->exact_x;  // as the tick finds it
        const double left_top = parts[kBossPartLeftFist]->get_box_edge(1);
        tick_hearing(heard);
        EXPECT_EQ(parts[kBossPartBody]->get_angle(), 2);
        const bool fired = count_type(kEffectsList, kEffectsType, kThrownDebrisEffect) > 0;
        EXPECT_EQ(fired, difficulty >= 1);
        if (fired) {
            const Sprite* rock = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kThrownDebrisEffect));
            EXPECT_EQ(v(*rock, kEffectsVariable), -1049);
            // From 48 over the fist, thrown to its side (left) at 400,
            // weighing 12, out of a ring of explosions in front.
            const double x = std::trunc(left_x), y = std::trunc(left_top - 48);
            EXPECT_EQ(rock->exact_x, x);
            EXPECT_EQ(rock->exact_y, y);
            EXPECT_EQ(rock->layer, &frames.layer(kLayerCollisions));
            EXPECT_EQ(v(*rock, kEffectsVariable4), 12);
            EXPECT_EQ(v(*rock, kEffectsMoveDir), -400);
            EXPECT_EQ(emitters(kExplosionRingEmitter), (std::vector<double>{x, y, kLayerFront, 0, 0, 0, 0}));
        }
        EXPECT_EQ(heard, (fired ? level_frame::Sounds{{27, 1, -4}} : level_frame::Sounds{}));
        if (fired) {
            EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, left_x)}))
                << "from the fist that fires, the seed's pick";
        }
        EXPECT_EQ(v(*view_camera, kScrollShake), fired ? 8 : 0);
        if (fired) {
            EXPECT_EQ(v(*view_camera, kScrollShakeVel), 10);
        }
        EXPECT_NEAR(working(frames).number(kCannons), difficulty >= 1 ? 2.99 + 1.0 / 60 - 3 : 2.99, 1e-9);
    }
}

// A shot of the first kind on the body: the companion's hint, 80 left of
// her and 350 down from the view's top, on the HUD.
TEST_F(BossStagesTest, AShotOnTheExposedBodyShowsTheCompanionsHint) {
    in_sub_state(kBlockrockSubStateExposed, 5);
    Sprite* box = hurt_box(kBossBodyHurtBox, 10);
    const Sprite* mina = make(kMinaList, 300, 400);
    set_value(*box, kNpcHitBy, 1);
    tick();
    EXPECT_EQ(v(*box, kNpcHitBy), 0) << "the hit taken";
    Sprite* hint = first_instance_where(frames, kTextList, value_equals(kTextLineId, 220));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->exact_x, mina->exact_x - 80);
    EXPECT_EQ(hint->exact_y, reference_object(frames).exact_y + 350);
    EXPECT_EQ(hint->layer, &frames.layer(kLayerHud));
    // From then on it follows the companion's actor: 80 left of it in the
    // view and 350 down, held 10 in from the view's left and 408 in from
    // the right of the play width (1280).
    Sprite* actor = make(kDemoList, 0, 0);
    set_value(*actor, kDemoId, kBlocky12MinaActor);
    const double view_left = reference_object(frames).exact_x;
    const struct {
        double actor_x, view_x;
    } rows[] = {{500, 420}, {89, 10}, {1200, 872}};
    for (const auto& row : rows) {
        actor->set_x(view_left + row.actor_x);
        tick();
        EXPECT_EQ(v(*hint, kTextViewX), row.view_x) << row.actor_x;
        EXPECT_EQ(v(*hint, kTextViewY), 350) << row.actor_x;
    }
}

TEST_F(BossStagesTest, TheExposedBodyIsDefeatedWhenItsHurtBoxHasNoHealthLeft) {
    in_sub_state(kBlockrockSubStateExposed, 5);
    Sprite* box = hurt_box(kBossBodyHurtBox, 10);
    Sprite* rock = make(kEffectsList, 0, 0);
    set_value(*rock, kEffectsType, kThrownDebrisEffect);
    const level_frame::Followed thrown(*rock);
    tick();
    EXPECT_EQ(box->exact_x, parts[kBossPartBody]->exact_x) << "the hurt box rides on the body";
    EXPECT_EQ(v(*box, kNpcX), box->exact_x);
    set_value(*box, kNpcHealth, 0);
    set_value(*box, kNpcVulnerable, -15);  // the blow that kills it would tint it red
    EXPECT_TRUE(thrown.alive(frames));
    tick();
    EXPECT_EQ(parts[kBossPartBody]->blend_color.to_argb() & 0xFFFFFF, 0xFFFFFFu) << "the defeat clears the red";
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseBetweenStages);
    EXPECT_EQ(v(*boss, kBlockrockBossSubState), kBlockrockSubStateNone);
    EXPECT_EQ(v(*boss, kBlockrockBossStageCount), kBlockrockStageDefeat);
    EXPECT_FALSE(thrown.alive(frames)) << "the rocks go with it";
}

// ---------------------------------------------------------------------------
// The defeat.

TEST_F(BossStagesTest, TheDefeatFreezesThePlayerBurstsTheBossAndHandsOverToTheRoomScenes) {
    give_player_animations({"Idle", "Balance"});
    set_value(*boss, kBlockrockBossStageCount, kBlockrockStageDefeat);
    set_value(*boss, kBlockrockBossStageTimer, 1);
    set_value(*boss, kBlockrockBossPhase, kBlockrockPhaseBetweenStages);
    set_value(*boss, kBlockrockBossLastPhase, kBlockrockPhaseBetweenStages);
    progress(frames).set(kMinaMode, kAgentAiming);
    progress(frames).set(kMinaAttacking, 12);
    working(frames).insert(kCannons, 1);
    Sprite* agent = npc(0, 0, 100);
    set_value(*agent, kNpcType, kMinaAgent);
    Sprite* actor = make(kDemoList, 0, 0);
    set_value(*actor, kDemoId, kBlocky12MinaActor);
    const double first_part_x = frames.list(kPartList).instance(1)->exact_x;
    level_frame::Sounds heard;
    tick_hearing(heard);
    EXPECT_EQ(heard, (level_frame::Sounds{{29, 0.5, -5}, {27, 0.5, -2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, sound_pan(frames, first_part_x)}))
        << "the blast unpanned, the rumble from the first part";
    EXPECT_EQ(flash_fades(), (std::vector<double>{1300})) << "the view flashes white";
    EXPECT_EQ(v(*boss, kBlockrockBossStageTimer), 11);
    EXPECT_EQ(progress(frames).number(kMinaMode), kAgentFollow);
    EXPECT_EQ(progress(frames).number(kMinaAttacking), 0);
    EXPECT_FALSE(working(frames).has(kCannons));
    EXPECT_EQ(v(*player, kMotherSpeed2), 200);
    // Among the explosions over the body, one in every 6 ticks: its place
    // (y drawn before x) and the body's tilt at the top of their ranges, the
    // rumble on its loop and a shake.
    Sprite* body = parts[kBossPartBody];
    ASSERT_EQ(body->get_scaled_width(), 32);
    ASSERT_EQ(body->get_scaled_height(), 32);
    set_value(*boss, kBlockrockBossStageTimer, 141);
    random_seed = level_frame::seed_for({{32, 31}, {32, 31}, {41, 40}});
    heard.clear();
    tick_hearing(heard);
    EXPECT_EQ(heard, (level_frame::Sounds{{27, 1.4, -9}}));
    EXPECT_EQ(v(*view_camera, kScrollShake), 8);
    EXPECT_EQ(v(*view_camera, kScrollShakeVel), 8);
    EXPECT_EQ(body->get_angle(), 20);
    const std::vector<Sprite*> blasts =
        level_frame::live_instances(frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Explosion 2"); });
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->exact_x, body->exact_x - 32 + 31);
    EXPECT_EQ(blasts[0]->exact_y, v(*body, kBossPartHomeY) - 32 + 31);
    EXPECT_EQ(blasts[0]->layer, &frames.layer(kLayerCollisions));
    set_value(*boss, kBlockrockBossStageTimer, 300);
    const double part_x = frames.list(kPartList).instance(1)->exact_x;  // as the burst's tick finds it
    const double body_x = body->get_x(), body_y = body->get_y();
    heard.clear();
    std::vector<double> pans;
    const std::vector<Sprite*> made = effects_made_by([&] { tick_hearing(heard, &pans); });
    // The body's pieces fly from where it stood on the collisions' layer,
    // up and to each side, at 1000 and 800.
    EXPECT_EQ(emitters(kTrailEmitter), (std::vector<double>{body_x, body_y, kLayerCollisions, -35, 1000, 800, 0,   //
                                                            body_x, body_y, kLayerCollisions, -145, 1000, 800, 0,  //
                                                            body_x, body_y, kLayerCollisions, -90, 1000, 800, 0}));
    EXPECT_EQ(emitters(kExplosionRingEmitter), (std::vector<double>{body_x, body_y, kLayerCollisions, 0, 0, 0, 0}))
        << "a ring of explosions where it stood";
    // The whole view flashes white over the HUD, fading at 1300.
    std::vector<Sprite*> flashes;
    for (Sprite* e : made) {
        if (value(*e, kEffectsType) == kEffectViewOverlay) flashes.push_back(e);
    }
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->exact_x, 0);
    EXPECT_EQ(flashes[0]->exact_y, 0);
    EXPECT_EQ(flashes[0]->layer, &frames.layer(kLayerHud));
    EXPECT_EQ(flashes[0]->get_frame(), kEffectsWhiteFrame);
    EXPECT_EQ(flashes[0]->get_scaled_width(), global(frames, kGlobalViewWidth));
    EXPECT_EQ(flashes[0]->get_scaled_height(), global(frames, kGlobalViewHeight));
    EXPECT_EQ(v(*flashes[0], kEffectsSubOpacity), 1300);
    EXPECT_EQ(heard, (level_frame::Sounds{{29, 0.6, -2}, {29, 0.5, -2}, {27, 0.5, -2}})) << "the body bursts, then the rest";
    EXPECT_EQ(pans, (std::vector<double>{0, 0, sound_pan(frames, part_x)}))
        << "the blasts unpanned, the rumble from the first part";
    EXPECT_EQ(v(*view_camera, kScrollShake), 15);
    EXPECT_EQ(v(*view_camera, kScrollShakeVel), 15);
    EXPECT_EQ(live(kPartList), 0) << "the parts burst";
    EXPECT_EQ(v(*quay, kSolidBlockSpeedY), -650 + 1000.0 / 60) << "the quay thrown up";
    heard.clear();
    pans.clear();
    while (v(*boss, kBlockrockBossStageTimer) < 999) tick_hearing(heard, &pans);
    EXPECT_EQ(heard, (level_frame::Sounds{{23, 0.7, -2}})) << "the quay lands";
    EXPECT_EQ(pans, (std::vector<double>{0})) << "unpanned";
    EXPECT_EQ(v(*view_camera, kScrollShake), 10);
    EXPECT_EQ(v(*view_camera, kScrollShakeVel), 8);
    EXPECT_EQ(quay->exact_y, 352) << "caught again";
    EXPECT_TRUE(player_sprite->is_animation("Balance"));
    set_value(*boss, kBlockrockBossStageTimer, 1080);
    tick();
    EXPECT_EQ(live(kBossControllerList), 0);
    EXPECT_EQ(live(kDemoList), 0);
    EXPECT_EQ(count_type(kNpcList, kNpcType, kMinaAgent), 0);
    EXPECT_FALSE(flag(frames, LevelFlag::kBlockrockBossFight));
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(v(*view, kReferenceRoomScene), 2);
    EXPECT_EQ(v(*view, kReferenceSceneClock), 0);
}

}  // namespace boss_stages_test
