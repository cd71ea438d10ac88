/*
 * Tests the boss's spear attack from the firing to the retraction, and the way the player and the
 * companion can break it. The path runs through several sprites: the head carries segments, jaws
 * and a wrench point, the player hangs on and opens the jaws, the companion aims at them through a
 * marker, and a shot between them stuns the boss. Most of this state is passed on through
 * variables of those sprites and through entries in the progress and working maps. A test that
 * needs the segments or jaws must first let the spear come out, since they do not exist before it
 * fires.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "boss_fight_fixture.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"

namespace boss_spear_test {

// Adds the spear's own helpers to the boss fixture. Some look up or change the sprites of a spear
// that is already out, others create a stand-alone effect or the companion.
class BossSpearTest : public ::testing::Test, public first_area_test::BossFightFixture {
protected:
    // The parts are settled first so that easing from their setup does not disturb the measured
    // positions. The two entries for Mina are inserted up front because the tests read and set her
    // mode through them.
    BossSpearTest() {
        build_parts();
        settle();
        progress(frames).insert(kMinaMode, kAgentFollow);
        progress(frames).insert(kMinaAttacking, 0);
    }

    double mode() { return progress(frames).number(kMinaMode); }
    // The attack under way until the head has hit the top (t past 200).
    void spear_out() {
        // Starts the phase from 0 and runs it tick by tick, since the segments, jaws and wrench
        // point are created on the way. Jumping straight to 201 would leave them out.
        in_phase(kBlockrockPhaseSpear, 0);
        while (v(*boss, kBlockrockBossPhaseTimer) < 201) tick();
    }
    // Segments are told apart by their place, 1 to 8, and not by their order in the list. Callers
    // use the result directly, so the spear must be out and the place must exist.
    Sprite* segment(double number) {
        return first_instance_where(frames, kEffectsList, [number](const Sprite& e) {
            return value(e, kEffectsType) == kSpearSegmentEffect && value(e, kSpearSegmentPlace) == number;
        });
    }
    Sprite* effect(double type, double x, double y) {
        Sprite* e = make(kEffectsList, x, y);
        set_value(*e, kEffectsType, type);
        return e;
    }
    // A marker (or shot) on the jaws' target: segment 2, 24 pixels up.
    Sprite* on_target(double type) {
        // Segment 2 hangs 96 under the head, so 24 higher is 72 under it, the height of the jaws.
        // This needs a segment to measure from, so the spear has to be out.
        const Sprite& s = *segment(2);
        return effect(type, s.exact_x, s.exact_y - 24);
    }
    // Sets both jaws alike. The rig closes them by 100 a second, about 1.67 per tick, so the value
    // has to be set again just before a tick that depends on it.
    void open_jaws(double opening) {
        each_instance(frames, kEffectsList, [opening](Sprite& e) {
            if (value(e, kEffectsType) == kSpearJawsEffect) set_value(e, kSpearJawOpening, opening);
        });
    }
    // The companion's agent and her sprite, which can show her aim.
    Sprite* companion() {
        Sprite* mina = make(kMinaList, 300, 400);
        mina->animations = mina_sheet;
        mina->set_animation("Default");
        // Mina's sprite and her agent are two objects at the same place: the agent does the
        // walking and aiming, the sprite shows the animation. The tests get the agent and look up
        // the sprite when they need it.
        Sprite* agent = npc(300, 400, 100);
        set_value(*agent, kNpcType, kMinaAgent);
        return agent;
    }
    const std::vector<Animation> mina_sheet = level_frame::still_animations({"Default", "Aim"}, 1);
};

TEST_F(BossSpearTest, TheSpearFiresThrustsToItsFullLengthOnceAndIsRemovedAtTheEnd) {
    Sprite* head = parts[kBossPartSpearHead];
    in_phase(kBlockrockPhaseSpear, 0);
    // As the spear rises the body jitters by r(11) - 5 degrees: a tick from
    // a seed at the top of the draw, one at its foot (-5, shown as 355).
    const struct {
        int draw;
        float angle;
    } jitters[] = {{10, 5}, {0, 355}};
    for (const auto& j : jitters) {
        random_seed = level_frame::seed_for({{11, j.draw}});
        tick();
        EXPECT_EQ(parts[kBossPartBody]->get_angle(), j.angle) << j.draw;
    }
    while (v(*boss, kBlockrockBossPhaseTimer) < 60) tick();
    EXPECT_EQ(head->get_frame(), 6);
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kSpearSegmentEffect), 0);
    level_frame::Sounds heard;
    std::vector<double> pans;
    // The firing tick already moves the head, while the puffs and the first hit box are placed by
    // where it stood before, so its height is saved first.
    const double fired_at_y = head->exact_y;
    tick_hearing(heard, &pans);
    EXPECT_EQ(heard, (level_frame::Sounds{{27, 1.2, -9}})) << "fired";
    EXPECT_EQ(pans, (std::vector<double>{sound_pan(frames, head->exact_x)})) << "from the head";
    EXPECT_EQ(v(*view_camera, kScrollShake), 6);
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kSpearSegmentEffect), 8);
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kSpearJawsEffect), 2);
    EXPECT_EQ(live(kObject162List), 1) << "the wrench point";
    EXPECT_EQ(v(*segment(2), kSpearSegmentPlace), 2);
    EXPECT_EQ(segment(2)->get_frame(), 39);
    // Made 48 under the head's home, behind it on the sprites' layer: the
    // segments on frame 36 (the jaws' own on 39), the jaws on 40 on the
    // jaws' segment, the wrench point on the first; puffs to both sides 64
    // over the head where it fired.
    const double head_x = std::trunc(head->exact_x), below = std::trunc(v(*head, kBossPartHomeY) + 48);
    for (double n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const Sprite& s = *segment(n);
        EXPECT_EQ(s.exact_x, head_x);
        EXPECT_EQ(s.exact_y, below);
        EXPECT_EQ(s.layer, &frames.layer(kLayerSprites));
        EXPECT_EQ(s.get_frame(), n == 2 ? 39 : 36);
    }
    each_instance(frames, kEffectsList, [&](const Sprite& jaw) {
        if (value(jaw, kEffectsType) != kSpearJawsEffect) return;
        EXPECT_EQ(jaw.exact_x, head_x);
        EXPECT_EQ(jaw.exact_y, below);
        EXPECT_EQ(jaw.layer, &frames.layer(kLayerSprites));
        EXPECT_EQ(jaw.get_frame(), 40);
    });
    const Sprite* point = first_instance_where(frames, kObject162List, [](const Sprite&) { return true; });
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->exact_x, head_x);
    EXPECT_EQ(point->exact_y, below);
    EXPECT_EQ(point->layer, &frames.layer(kLayerSprites));
    EXPECT_EQ(emitters(kSidePuffsEmitter),
              (std::vector<double>{head_x, std::trunc(fired_at_y - 64), kLayerSprites, 0, 0, 0, 0}));
    heard.clear();
    pans.clear();
    // It doubles as a flag: 0 means that no debris has been seen yet. The head's x is taken once,
    // at the end of the first tick that has debris, and the sounds, the flash and the rocks are
    // compared with it.
    double impact_x = 0;  // the head's x as its debris flies
    // 64 over the head as each tick found it, the first where it fired.
    std::vector<double> box_ys_seen{std::trunc(fired_at_y - 64)};
    while (v(*boss, kBlockrockBossPhaseTimer) < 200) {
        const double head_y = head->exact_y;
        // The number of hit boxes before the tick is compared with the number after it. Only a
        // tick that adds a box records a height, taken from where the head stood when the tick
        // began.
        const int boxes = count_type(kRandomsList, kRandomsValue2, 20);
        tick_hearing(heard, &pans);
        if (impact_x == 0 && count_type(kEffectsList, kEffectsType, kThrownDebrisEffect) > 0) impact_x = head->exact_x;
        if (count_type(kRandomsList, kRandomsValue2, 20) > boxes) box_ys_seen.push_back(std::trunc(head_y - 64));
    }
    EXPECT_EQ(heard, (level_frame::Sounds{{27, 1.5, -6}, {20, 1, -3}})) << "the impact at full length";
    EXPECT_EQ(pans, std::vector<double>(2, sound_pan(frames, impact_x))) << "from the head";
    EXPECT_EQ(v(*view_camera, kScrollShake), 15);
    EXPECT_EQ(v(*view_camera, kScrollShakeVel), 10);
    EXPECT_EQ(v(*head, kBossPartOffsetY), -400) << "stopped exactly at full length";
    EXPECT_EQ(count_type(kRandomsList, kRandomsValue2, 20), 10) << "a hit box on each of the 10 ticks of the thrust";
    std::vector<double> box_ys;
    // The boxes are read in list order, the order in which they were made, so their heights can be
    // compared one by one with those recorded during the thrust.
    each_instance(frames, kRandomsList, [&](const Sprite& box) {
        if (value(box, kRandomsValue2) != 20) return;
        box_ys.push_back(box.exact_y);
        EXPECT_EQ(box.exact_x, std::trunc(impact_x)) << "on the head, 64 by 96";
        EXPECT_EQ(value(box, kRandomsValue3), kHitPlayer) << "it hits the player";
        EXPECT_EQ(box.layer, &frames.layer(kLayerSprites));
        EXPECT_EQ(box.get_scaled_width(), 64);
        EXPECT_EQ(box.get_scaled_height(), 96);
    });
    EXPECT_EQ(box_ys, box_ys_seen);
    // The impact's flash 64 over the head's home, in front, fading at 800.
    const std::vector<Sprite*> flashes = level_frame::live_instances(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsSubOpacity) == 800; });
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->exact_x, std::trunc(impact_x));
    EXPECT_EQ(flashes[0]->exact_y, std::trunc(v(*head, kBossPartHomeY) - 64));
    EXPECT_EQ(flashes[0]->layer, &frames.layer(kLayerFront));
    EXPECT_EQ(flashes[0]->get_frame(), 12);
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kThrownDebrisEffect), 2);
    // The impact's debris, 464 above the head's home: grey pieces from 32
    // to each side of it, flying out at 1200 and 800, and a rock to each
    // side at 500, from the head's x (truncated) on the collisions' layer.
    const double x = std::trunc(impact_x), y = v(*head, kBossPartHomeY) - 464;
    EXPECT_EQ(emitters(kTrailEmitter), (std::vector<double>{x - 32, y, kLayerSprites, 0, 1200, 800, 1,  //
                                                            x + 32, y, kLayerSprites, 180, 1200, 800, 1}));
    std::vector<double> rocks;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsType) != kThrownDebrisEffect) return;
        rocks.insert(rocks.end(), {e.exact_x, e.exact_y, static_cast<double>(layer_index_of(e)), value(e, kEffectsMoveDir),
                                   value(e, kEffectsVariable), value(e, kEffectsVariable4)});
    });
    // The rock to the left is made first, hence -500 before 500. The 0 after each speed means that
    // they start with no upward speed, unlike the rocks of the fist slam.
    EXPECT_EQ(rocks, (std::vector<double>{x, y, kLayerCollisions, -500, 0, 12, x, y, kLayerCollisions, 500, 0, 12}));
    heard.clear();
    pans.clear();
    while (v(*boss, kBlockrockBossPhaseTimer) < 402) tick_hearing(heard, &pans);
    EXPECT_EQ(heard, (level_frame::Sounds{{12, 0.75, 1}}));
    EXPECT_EQ(pans, (std::vector<double>{sound_pan(frames, head->exact_x)})) << "drawn back, from the head";
    EXPECT_EQ(v(*head, kBossPartOffsetY), 0) << "retracted";
    while (v(*boss, kBlockrockBossPhase) == kBlockrockPhaseSpear) tick();
    // The end of the phase has to clear away everything the firing created, the segments, the jaws
    // and the wrench point, so that the next attack starts without leftovers.
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kSpearSegmentEffect), 0);
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kSpearJawsEffect), 0);
    EXPECT_EQ(live(kObject162List), 0);
    EXPECT_EQ(parts[kBossPartLeftArm]->get_angle(), 0.0f);
}

// The jaws' segment blinks on a count of ten: its own frame for the first
// half, lit for the second, counted a tick at a time and back to 0 at ten.
// Its fade falls and the jaws close, each by 100 a second to 0.
TEST_F(BossSpearTest, TheJawsSegmentBlinksLitForTheSecondHalfOfEveryTenTicks) {
    spear_out();
    Sprite& jaws_segment = *segment(2);
    const struct {
        double count;  // before the tick
        int frame;
        double after;
    } rows[] = {{0, 39, 1}, {3, 39, 4}, {4, 41, 5}, {8, 41, 9}, {9, 41, 0}};
    // The frame is chosen after the count has gone up but before it wraps. From 4 the count
    // becomes 5 and the segment is already lit. From 9 it becomes 10, still lit, and only then
    // returns to 0.
    for (const auto& row : rows) {
        set_value(jaws_segment, kSpearSegmentBlink, row.count);
        tick();
        EXPECT_EQ(jaws_segment.get_frame(), row.frame) << row.count;
        EXPECT_EQ(v(jaws_segment, kSpearSegmentBlink), row.after) << row.count;
        EXPECT_EQ(segment(3)->get_frame(), 36) << "the others do not blink";
    }
    // In one tick 5 falls to about 3.33. From 1 the step of 1.67 would go below zero, so the value
    // must stop at exactly 0.
    for (const auto& [before, after] : {std::pair{5.0, 5 - 100.0 / 60}, std::pair{1.0, 0.0}}) {
        set_value(jaws_segment, kSpearSegmentFade, before);
        open_jaws(before);
        tick();
        EXPECT_NEAR(v(jaws_segment, kSpearSegmentFade), after, 1e-9) << before;
        each_instance(frames, kEffectsList, [&](const Sprite& jaw) {
            if (value(jaw, kEffectsType) != kSpearJawsEffect) return;
            EXPECT_NEAR(v(jaw, kSpearJawOpening), after, 1e-9) << before;
        });
    }
}

TEST_F(BossSpearTest, ARoadblockHitOnThePlayerShakesTheViewOnce) {
    spear_out();
    const struct {
        const char* interact;
        double shake;
        const char* left;
    } rows[] = {{"0,roadblock", 6, ""}, {"0,wall", 0, "0,wall"}};
    for (const auto& row : rows) {
        // The shake is cleared for each row, so that a 6 can only come from this tick and not from
        // the thrust or the row before.
        set_value(*view_camera, kScrollShake, 0);
        set_string(*player_sprite, kRobinStrInteract, row.interact);
        tick();
        EXPECT_EQ(v(*view_camera, kScrollShake), row.shake) << row.interact;
        // The roadblock entry is used up when it is handled, which keeps the next tick from
        // shaking the view again. An entry of another kind is left for whoever reads it.
        EXPECT_EQ(string(*player_sprite, kRobinStrInteract), row.left) << row.interact;
    }
}

// The phase must not depend on the head being there. Its timer has to go on running to the end, or
// the boss would stay in the spear phase and the schedule would stand still.
TEST_F(BossSpearTest, WithoutASpearHeadNothingFiresAndThePhaseStillEnds) {
    parts[kBossPartSpearHead]->destroy();
    frames.process_destroy_queue();
    in_phase(kBlockrockPhaseSpear, 0);
    // The limit turns a phase that never ends into a failed check rather than an endless loop.
    for (int n = 0; n < 441 && v(*boss, kBlockrockBossPhase) == kBlockrockPhaseSpear; ++n) tick();
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseIdle);
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kSpearSegmentEffect), 0);
}

TEST_F(BossSpearTest, HangingStartsTheAssistAndLettingGoEndsItUnlessTheShotIsOrdered) {
    spear_out();
    set_value(*player, kMotherMove1, kStateBolt);
    tick();
    EXPECT_EQ(mode(), kAgentAssistWalking);
    EXPECT_EQ(v(*player_sprite, kRobinMoveChanger), 1);
    EXPECT_EQ(layer_index_of(*player_sprite), kLayerFront);
    // Turning the wrench (its sprite past frame 3) opens the jaws by 600 a
    // second up to 30, before the rig closes them by 100 a second.
    const std::vector<Animation> sheet = level_frame::still_animations({"Default"}, 8);
    player_sprite->animations = sheet;
    player_sprite->set_animation("Default");
    // Frame 4 is the first one past 3, so the wrench counts as turning from here on.
    player_sprite->force_frame(4);
    // One tick opens the jaws by 10 and closes them by 1.67. From 15 that gives 23.33. From 25 the
    // opening would reach 35 but stops at 30, which leaves 28.33.
    for (const auto& [before, after] : {std::pair{15.0, 25 - 100.0 / 60}, std::pair{25.0, 30 - 100.0 / 60}}) {
        open_jaws(before);
        tick();
        each_instance(frames, kEffectsList, [&](const Sprite& jaw) {
            if (value(jaw, kEffectsType) != kSpearJawsEffect) return;
            EXPECT_NEAR(v(jaw, kSpearJawOpening), after, 1e-9) << before;
        });
    }

    // The aiming state is put together by hand, with a marker and the hint, so that letting go has
    // all three to undo: the mode, the marker and the text.
    progress(frames).set(kMinaMode, kAgentAssistAiming);
    effect(kMarkerEffect, 0, 0);
    Sprite* hint = make(kTextList, 0, 0, kLayerHud);
    set_value(*hint, kTextLineId, 219);
    set_value(*player, kMotherMove1, kStateFree);
    tick();
    EXPECT_EQ(mode(), kAgentFollow);
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kMarkerEffect), 0) << "the marker goes";
    EXPECT_EQ(v(*hint, kTextCloseCountdown), 10) << "the hint closes";
    EXPECT_EQ(v(*hint, kTextHiddenLetters), 2);
    EXPECT_EQ(v(*player_sprite, kRobinMoveChanger), 0);

    set_value(*player, kMotherMove1, kStateBolt);
    tick();
    // In this mode the shot has already been ordered. Letting go must not call it off, unlike in
    // the assist modes before it.
    progress(frames).set(kMinaMode, kAgentAiming);
    set_value(*player, kMotherMove1, kStateFree);
    tick();
    EXPECT_EQ(mode(), kAgentAiming) << "the ordered shot still follows";
}

TEST_F(BossSpearTest, TheCompanionWalksAwayThenAimsWithAHintBeforeTheFirstStun) {
    spear_out();
    Sprite* agent = companion();
    // The agent stands at 300 and the player at 500, so walking away means going left. At a
    // distance of 200 she still has to move.
    player->set_position(500, 400);
    progress(frames).set(kMinaMode, kAgentAssistWalking);
    set_value(*player, kMotherMove1, kStateBolt);
    tick();
    EXPECT_EQ(v(*agent, kNpcMoving), 1);
    EXPECT_EQ(v(*agent, kNpcDirection), -1) << "away from the player";
    // At 100 she is 400 from the player, which is far enough. The next tick stops her, turns her
    // round and begins the aiming.
    agent->set_x(100);
    tick();
    EXPECT_EQ(mode(), kAgentAssistAiming);
    EXPECT_EQ(v(*agent, kNpcMoving), 0);
    EXPECT_EQ(v(*agent, kNpcDirection), 1) << "facing the player";
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kMarkerEffect), 1);
    // The marker and its partner (the kind after it) target 20 right of and
    // 8 below the middle of the first jaw, on the HUD.
    const Sprite* jaw = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kSpearJawsEffect));
    ASSERT_NE(jaw, nullptr);
    // Edges 0 and 2 are the left and right sides of the box and 1 and 3 its top and bottom, so the
    // averages give the middle of the jaw.
    const double middle_x = (jaw->get_box_edge(0) + jaw->get_box_edge(2)) / 2.0;
    const double middle_y = (jaw->get_box_edge(1) + jaw->get_box_edge(3)) / 2.0;
    std::vector<double> targets;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        const double type = value(e, kEffectsType);
        // The two sprites of the marker have neighbouring type numbers, so the partner is found by
        // adding 1.
        if (type != kMarkerEffect && type != kMarkerEffect + 1) return;
        targets.insert(targets.end(), {type, value(e, kEffectsX), value(e, kEffectsY),
                                       static_cast<double>(layer_index_of(e)), value(e, kEffectsVariable3),
                                       value(e, kEffectsVariable6)});
    });
    EXPECT_EQ(targets, (std::vector<double>{kMarkerEffect, middle_x + 20, middle_y + 8, kLayerHud, 0, 0,  //
                                            kMarkerEffect + 1, middle_x + 20, middle_y + 8, kLayerHud, 0, 0}));
    EXPECT_EQ(count_type(kTextList, kTextLineId, 219), 1);
    // The hint: 100 left of the companion, 420 down from the view's top.
    const Sprite* hint = first_instance_where(frames, kTextList, value_equals(kTextLineId, 219));
    const Sprite* mina = first_instance_where(frames, kMinaList, [](const Sprite&) { return true; });
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(mina, nullptr);
    EXPECT_TRUE(mina->is_animation("Aim"));
    EXPECT_EQ(hint->exact_x, mina->exact_x - 100);
    EXPECT_EQ(hint->exact_y, reference_object(frames).exact_y + 420);
    EXPECT_EQ(hint->layer, &frames.layer(kLayerHud));
}

TEST_F(BossSpearTest, TheLockOnCountsOnlyOnOpenJawsAndTheShotWaitsForTheCooldown) {
    spear_out();
    Sprite* agent = companion();
    Sprite* marker = on_target(kMarkerEffect);
    // The lock has already counted to 20, so the 0 after the tick shows a real reset and not a
    // count that never began. An opening of 5 is too small for it to go on.
    set_value(*marker, kMarkerLockOn, 20);
    open_jaws(5);
    tick();
    EXPECT_EQ(v(*marker, kMarkerLockOn), 0) << "jaws shut: the lock starts again";
    // At full length everything hangs from the head: segment n 48n under
    // it, but the last two, which would hang lower than one segment under
    // the head's home, held one segment under the head; the jaws 72 under
    // it opened 5 to their sides (the mirrored one to the left); the
    // wrench point 226 under it.
    const Sprite& head = *parts[kBossPartSpearHead];
    // The two conditions make sure that the limit falls between segments 6 and 7, as the loop
    // below expects. They hold only while the head stands between 240 and 288 above its home.
    ASSERT_LT(head.exact_y + 48 * 6, v(head, kBossPartHomeY) + 48);
    ASSERT_GT(head.exact_y + 48 * 7, v(head, kBossPartHomeY) + 48);
    for (double n = 1; n <= 8; ++n) {
        EXPECT_EQ(segment(n)->exact_x, head.exact_x) << n;
        EXPECT_EQ(segment(n)->exact_y, head.exact_y + (n <= 6 ? 48 * n : 48)) << n;
    }
    std::vector<double> jaws;
    each_instance(frames, kEffectsList, [&](const Sprite& jaw) {
        if (value(jaw, kEffectsType) == kSpearJawsEffect) jaws.insert(jaws.end(), {jaw.exact_x, jaw.exact_y});
    });
    EXPECT_EQ(jaws, (std::vector<double>{head.exact_x - 5, head.exact_y + 72, head.exact_x + 5, head.exact_y + 72}));
    const Sprite* point = first_instance_where(frames, kObject162List, [](const Sprite&) { return true; });
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->exact_x, head.exact_x);
    // The height is rounded before the 226 is added, unlike the heights of the segments and jaws,
    // which keep the head's fraction.
    EXPECT_EQ(point->exact_y, round_half_up(head.exact_y) + 226);

    // One tick brings the lock from 39.5 to 40.5. The count goes on during the cooldown, and only
    // the order to shoot is held back.
    set_value(*marker, kMarkerLockOn, 39.5);
    open_jaws(25);
    working(frames).insert(kDontShootDamnit, 39);
    tick();
    EXPECT_EQ(v(*marker, kMarkerLockOn), 40.5);
    EXPECT_NE(mode(), kAgentAiming) << "refused while the cooldown runs";
    EXPECT_FALSE(working(frames).has(kDontShootDamnit)) << "it ran out at the end of the tick";
    // The jaws closed a little in the last tick, so they are opened again to keep the lock going.
    // With the cooldown entry gone, the order is now given and a new cooldown starts.
    open_jaws(25);
    tick();
    EXPECT_EQ(mode(), kAgentAiming);
    EXPECT_EQ(progress(frames).number(kMinaAttacking), 25);
    EXPECT_TRUE(working(frames).has(kDontShootDamnit));
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kMarkerEffect), 0);
    EXPECT_NE(v(*agent, kNpcVariable), 0) << "aimed along the line to the jaws";
}

TEST_F(BossSpearTest, AShotInTheJawsBeforeTheRetractStunsTheBoss) {
    spear_out();
    progress(frames).set(kMinaMode, kAgentAssistAiming);
    working(frames).insert(kKeepSpearing, 0);
    Sprite* shot = on_target(kShotgunShotEffect);
    // From 400 on the spear is being drawn back and a hit no longer counts. The shot is not used
    // up either, as the check on its count shows.
    set_value(*boss, kBlockrockBossPhaseTimer, 400);
    tick();
    EXPECT_EQ(v(*boss, kBlockrockBossSubState), kBlockrockSubStateNone) << "too late";
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kShotgunShotEffect), 1);
    shot->destroy();
    // The shot has to be gone before the spear comes out again, or it could strike the jaws on the
    // way and stun the boss too early.
    frames.process_destroy_queue();

    spear_out();
    const Sprite* struck = on_target(kShotgunShotEffect);
    // The position is copied because the hit removes the shot within the same tick, and the ring
    // of explosions must appear exactly there.
    const double struck_x = struck->exact_x, struck_y = struck->exact_y;
    level_frame::Sounds heard;
    tick_hearing(heard);
    EXPECT_EQ(heard, (level_frame::Sounds{{38, 0.9, -3}, {32, 0.9, -2}, {78, 0.8, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0})) << "unpanned";
    EXPECT_EQ(v(*boss, kBlockrockBossSubState), kBlockrockSubStateStunned);
    EXPECT_EQ(v(*boss, kBlockrockBossPhase), kBlockrockPhaseIdle);
    // A ring of explosions where the shot struck, and the view flashes white.
    EXPECT_EQ(emitters(kExplosionRingEmitter), (std::vector<double>{struck_x, struck_y, kLayerSprites, 0, 0, 0, 0}));
    EXPECT_EQ(flash_fades(), (std::vector<double>{1300}));
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kShotgunShotEffect), 0);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 30);
    EXPECT_FALSE(working(frames).has(kKeepSpearing));
    EXPECT_EQ(mode(), kAgentFollow);
}

// ---------------------------------------------------------------------------
// The stun.

TEST_F(BossSpearTest, AStunRaisesTheStageOnceEvenAtLongTicksAndRemovesTheSpearAtItsEnd) {
    spear_out();
    set_value(*boss, kBlockrockBossSubState, kBlockrockSubStateStunned);
    set_value(*boss, kBlockrockBossPhase, kBlockrockPhaseIdle);
    set_value(*boss, kBlockrockBossSubStateTimer, 0);
    // A tick of a quarter of a second covers as much time as 15 normal ones. The stun's timer then
    // leaps over single values, so raising the stage must neither be skipped nor happen twice.
    frame_delta = 0.25;
    for (int n = 0; n < 3; ++n) tick();
    EXPECT_EQ(v(*boss, kBlockrockBossStageCount), 1);
    while (v(*boss, kBlockrockBossSubState) == kBlockrockSubStateStunned) tick();
    // Checked again after the stun has ended, since a second raise could also come on the way out.
    EXPECT_EQ(v(*boss, kBlockrockBossStageCount), 1);
    EXPECT_EQ(count_type(kEffectsList, kEffectsType, kSpearSegmentEffect), 0);
    EXPECT_EQ(live(kObject162List), 0);
}

TEST_F(BossSpearTest, AStunnedBossFlashesRedButNotItsSpearAndLetsAHangingPlayerGo) {
    spear_out();
    set_value(*player, kMotherMove1, kStateBolt);
    set_value(*boss, kBlockrockBossSubState, kBlockrockSubStateStunned);
    set_value(*boss, kBlockrockBossPhase, kBlockrockPhaseIdle);
    set_value(*boss, kBlockrockBossSubStateTimer, 0);
    // The highest draw out of 31 is 30, so the shake tilts the body by 30 - 15 = 15 degrees.
    random_seed = level_frame::seed_for({{31, 30}});
    tick();
    EXPECT_EQ(parts[kBossPartBody]->blend_color.g, 0) << "red at 5";
    EXPECT_EQ(parts[kBossPartBody]->get_angle(), 15) << "shaken r(31) - 15, from a seed at its top";
    // The head keeps its full green channel while the body's drops to 0, so the red flash has to
    // leave the spear out.
    EXPECT_EQ(parts[kBossPartSpearHead]->blend_color.g, 255);
    level_frame::Sounds heard;
    std::vector<double> pans;
    double head_x = 0;  // where the head stood at the start of the tick it is drawn back
    while (v(*boss, kBlockrockBossSubStateTimer) < 76) {
        const double x = parts[kBossPartSpearHead]->exact_x;
        tick_hearing(heard, &pans);
        // The first sound marks the tick in which the spear is drawn back. The head's x from
        // before that tick is the one the sound was panned by, and the check for 0 keeps later
        // ticks from replacing it.
        if (!pans.empty() && head_x == 0) head_x = x;
    }
    EXPECT_EQ(heard, (level_frame::Sounds{{12, 0.75, 0}})) << "the spear drawn back";
    EXPECT_EQ(pans, (std::vector<double>{sound_pan(frames, head_x)})) << "from the head";
    EXPECT_EQ(parts[kBossPartBody]->blend_color.g, 255);
    EXPECT_EQ(v(*parts[kBossPartSpearHead], kBossPartOffsetY), 0) << "retracted";
    EXPECT_NE(v(*player, kMotherMove1), kStateBolt) << "let go";
}

}  // namespace boss_spear_test
