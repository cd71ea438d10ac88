// The Inti fight's frame: its keys' start values, the camera, the order and
// conditions of its steps, the strikers' hits on their targets, the boss
// bar made once, and the forms of the thunks the fight calls.
#include <string>
#include <vector>

#include "game/definitions/values/object100.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "tests/game/events/third_area/inti_fight_fixture.h"

namespace {

using inti_test::charge_animations;
using inti_test::IntiFight;

// Runs the whole fight frame through step() and checks what a tick leaves in the working store,
// the instance values, the globals and the call parameters. A test seeds those places first,
// because the fight takes its state from them: the store's keys say which steps run, and the
// instances are what those steps act on. The store w is taken once and read again after later
// ticks, so it shows the live keys and not a copy. The last test skips step() and calls the thunks
// directly, comparing the parameters and list selections before and after.
TEST(IntiFightTest, TheFirstTickInsertsEveryKeyKeepsThoseWrittenBeforeAndMakesTheBarOnce) {
    IntiFight f;
    Store w = working(f.frames);
    w.insert(kIntiStart, 1);
    w.insert(kIntiHp, 100);
    f.step();
    // The start key at 1 and kIntiHp at 100 were written before the tick and must come through
    // unchanged. The bar key already reads 1 because the bar is made in this same tick.
    const StoreNumber expected[] = {
        {kIntiSideBehave, 0}, {kIntiCoptrollers, 0}, {kIntiMoveTo, 0}, {kIntiGoX, 0},       {kIntiGo, 0},
        {kIntiSign, 0},       {kIntiInMiddle, 0},    {kIntiShock, 0},  {kIntiShock2, 0},    {kIntiHp, 100},
        {kIntiHp2, 200},      {kIntiBar, 1},         {kIntiHurt, 0},   {kIntiMode, 0},      {kIntiCharacter, 0},
        {kIntiDeath, 0},      {kIntiSides, 0},       {kIntiStart, 1},  {kIntiNoFlash, 1},
    };
    for (const StoreNumber& k : expected) {
        SCOPED_TRACE(k.key.text);
        EXPECT_TRUE(w.has(k.key));
        EXPECT_EQ(w.number(k.key), k.value);
    }
    EXPECT_EQ(f.bar_items(), 4) << "made on the fight's first tick";

    // The destroyed items leave when the next step() drains the queue. With them gone, only the
    // bar key at 1 is left to keep the fight from making four more.
    each_instance(f.frames, kHudItemList, [](Sprite& item) { item.destroy(); });
    f.step();
    f.step();
    EXPECT_EQ(f.bar_items(), 0) << "never made again";
    EXPECT_EQ(w.number(kIntiBar), 1.0);
}

// The key "inti_moveto" gates the insertion of all the keys, and inserting never overwrites. A
// removed key therefore stays away until the move request is absent too: kIntiNoFlash then returns
// at 1, while kIntiHp2 keeps the 300 written here instead of going back to 200. The bar has its
// own gate, the start key, tried here at 0, -10 and 1.
TEST(IntiFightTest, TheKeysComeBackWhenTheMoveRequestIsGoneAndTheBarWaitsForTheFight) {
    IntiFight f;
    Store w = working(f.frames);
    f.step();
    EXPECT_EQ(w.number(kIntiHp2), 200.0);
    EXPECT_EQ(f.bar_items(), 0) << "the story has not started the fight";
    w.set(kIntiHp2, 300);
    w.remove(kIntiNoFlash);
    f.step();
    EXPECT_FALSE(w.has(kIntiNoFlash)) << "inserted only while \"inti_moveto\" is absent";
    w.remove(kIntiMoveTo);
    w.set(kIntiStart, -10);
    f.step();
    EXPECT_EQ(w.number(kIntiNoFlash), 1.0);
    EXPECT_EQ(w.number(kIntiHp2), 300.0);
    EXPECT_EQ(f.bar_items(), 0) << "not during the introduction";
    w.set(kIntiStart, 1);
    f.step();
    EXPECT_EQ(f.bar_items(), 4);
}

TEST(IntiFightTest, TheCameraEasesTowardTheArenasMiddleAtHalfThePlayHeightInSinglePrecision) {
    struct Case {
        double x;
        double to;
    };
    // In one tick the view covers a quarter of its distance to 1280. From 1000 it is 280 short and
    // moves 70, to 1070; from 1600 it is 320 past and moves back 80, to 1520; at 1280 it stays.
    for (const Case c : {Case{1280, 1280}, Case{1000, 1070}, Case{1600, 1520}}) {
        SCOPED_TRACE(c.x);
        IntiFight f;
        // 721.3 has no exact float form, so halving it after narrowing differs from halving the
        // double, and the last check can tell the two apart. A height such as 720 is the same in
        // both and would show nothing. The vertical position is reached in one tick from 50,
        // without easing.
        set_global(f.frames, kGlobalPlayHeight, 721.3);
        f.view().set_position(c.x, 50);
        f.step();
        EXPECT_DOUBLE_EQ(f.view().exact_x, c.to);
        EXPECT_EQ(f.view().exact_y, static_cast<double>(static_cast<float>(721.3) * 0.5f));
        EXPECT_NE(f.view().exact_y, 721.3 * 0.5);
    }
}

// Both charges start on layer 2 and share one animation table, so the animation being shown is
// what separates the bomb from the other.
TEST(IntiFightTest, BombsAloneGoToTheFrontLayer) {
    IntiFight f;
    Sprite* bomb = f.add(create_object_100(0, 0), 2);
    Sprite* other = f.add(create_object_100(0, 0), 2);
    bomb->animations = charge_animations();
    other->animations = charge_animations();
    bomb->set_animation("Bomb");
    other->set_animation("Fuse");
    f.step();
    EXPECT_EQ(bomb->layer, &f.frames.layer(kLayerFront));
    EXPECT_EQ(other->layer, &f.frames.layer(2));
}

// The steps reached while the boss is down, then while it fights: the
// swap hands over, the second phase's timer counts and the charge glow
// follows its part, while the arena's rules wait for the fight.
TEST(IntiFightTest, TheDefeatHoldsTheArenaMovementAndShockButNotTheSwapHitsOrBar) {
    IntiFight f;
    Store w = working(f.frames);
    reset_inti_fight_state(f.frames);
    w.set(kIntiStart, 1);
    w.set(kIntiMode, 1);
    // A death clock above 0 is what marks the boss as down. The keys around it are set to values
    // that a step would change, so a key left alone shows that its step was held.
    w.set(kIntiDeath, 500);
    w.set(kIntiCharacter, 1);
    w.set(kIntiMoveTo, 1);
    w.set(kIntiInMiddle, 1);
    f.hud_item(kHudKindBossHealth);
    Sprite* body = f.enemy(kIntiHitBody, 100, 100);
    set_value(*body, kNpcEnabled, 1);
    Sprite* other = f.enemy(3, 100, 100);
    set_value(*other, kNpcEnabled, 1);
    set_global(f.frames, kGlobalScratch3, 7);
    Sprite* cog = f.add(create_object_69(0, 0), 2);
    set_value(*cog, kPartKind, kIntiRightFoot);
    cog->set_animation("Inti");
    cog->force_frame(9);
    // The swap is already under way, with its key at 1, and the player sprite at frame 8 lets this
    // single tick finish it.
    f.add_robin(0, 0)->force_frame(8);
    Sprite* glow = f.effect(kPlacedMarkEffect, 0, 0);
    // The glow finds its part by kind: its variable 6 holds the same value as the cog's part kind.
    set_value(*glow, kEffectsVariable6, kIntiRightFoot);

    f.step();
    EXPECT_EQ(w.number(kIntiCharacter), 0.0) << "the swap handed over";
    EXPECT_EQ(w.number(kIntiCoptrollers), 1.0) << "the second phase's timer";
    EXPECT_EQ(glow->exact_x, cog->get_image_point_x(0)) << "the glow follows its part";
    EXPECT_FALSE(w.has(kKeepTheShock)) << "no arena rules";
    EXPECT_EQ(w.number(kIntiMoveTo), 1.0) << "the movement's reset is held too";
    EXPECT_EQ(w.number(kIntiInMiddle), 1.0);
    EXPECT_EQ(value(*body, kNpcEnabled), 0.0);
    EXPECT_EQ(value(*other, kNpcEnabled), 1.0);
    EXPECT_EQ(global(f.frames, kGlobalScratch3), 15.0) << "zeroed before the bar's step, then its maximum";

    // The death clock is the only key changed by hand between the two ticks, so it alone releases
    // the arena's rules and the two resets.
    w.set(kIntiDeath, 0);
    f.step();
    EXPECT_TRUE(w.has(kKeepTheShock)) << "the arena's rules";
    EXPECT_EQ(w.number(kIntiMoveTo), 0.0);
    EXPECT_EQ(w.number(kIntiInMiddle), 0.0);
}

// With the hurt timer at 1, the enabled hit body and the counter of 5 stay as they are for three
// ticks while the timer climbs from 1 to 4. Once it is back at 0, one tick uses up the hit: the
// body is disabled and the counter cleared. Disabling the body does not by itself mean damage, as
// kIntiHp stays at 0 without a shock effect.
TEST(IntiFightTest, AHitIsTakenOnlyWhileTheHurtTimerIsAtRestAndTheTimerKeepsRising) {
    IntiFight f;
    Store w = working(f.frames);
    f.step();
    w.set(kIntiHurt, 1);
    Sprite* body = f.enemy(kIntiHitBody, 100, 100);
    set_value(*body, kNpcEnabled, 1);
    set_global(f.frames, kGlobalCounter, 5);
    for (int i = 0; i < 3; ++i) f.step();
    EXPECT_DOUBLE_EQ(w.number(kIntiHurt), 4.0);
    EXPECT_EQ(value(*body, kNpcEnabled), 1.0);
    EXPECT_EQ(global(f.frames, kGlobalCounter), 5.0);
    w.set(kIntiHurt, 0);
    f.step();
    EXPECT_EQ(value(*body, kNpcEnabled), 0.0);
    EXPECT_EQ(global(f.frames, kGlobalCounter), 0.0);
    EXPECT_EQ(w.number(kIntiHp), 0.0) << "no shock effect, no hit";
}

TEST(IntiFightTest, TheCogHighlightGoesEveryTickWhateverItsSpelling) {
    IntiFight f;
    working(f.frames).table().insert_double("HighlightCog", 14);
    // Proves that the spelling written to the table and the constant reach the same entry. Without
    // this, the check after the tick would also pass if the lookup never matched.
    ASSERT_TRUE(working(f.frames).has(kHighlightCog));
    f.step();
    EXPECT_FALSE(working(f.frames).has(kHighlightCog));
}

// The input helper holds 3 through every later tick, so the prompt's request and the mode are what
// vary: not asked in mode 0, asked in mode 3, then asked in mode 2, where the swap starts.
TEST(IntiFightTest, ASwapPromptStartsTheSwapOutsideTheFinalSequenceOnly) {
    IntiFight f;
    Store w = working(f.frames);
    f.step();
    set_value(*f.add_input(), kInputHelperExtraHeld, 3);
    Sprite* prompt = f.hud_item(kHudKindArrow);
    set_value(*prompt, kArrowRequest, kArrowNotAsked);
    f.step();
    EXPECT_EQ(w.number(kIntiCharacter), 0.0) << "a prompt not asked";
    set_value(*prompt, kArrowRequest, kArrowAsked);
    w.set(kIntiMode, 3);
    f.step();
    EXPECT_EQ(w.number(kIntiCharacter), 0.0) << "the final sequence";
    w.set(kIntiMode, 2);
    f.step();
    EXPECT_EQ(w.number(kIntiCharacter), 1.0);
}

// Both effects start with the same colour, so the second shows that whitening goes by effect type.
// In one tick the glow's clock goes from 0 to 1 and its strength of 64 drops by 320 times
// frame_delta.
TEST(IntiFightTest, GlowEffectsCountTheirClockAndTurnWhiteKeepingTheirAlpha) {
    IntiFight f;
    Sprite* glow = f.effect(kIntiHitEffect, 0, 0);
    Sprite* other = f.effect(kShotgunShotEffect, 0, 0);
    glow->blend_color.set(10, 20, 30, 99);
    other->blend_color.set(10, 20, 30, 99);
    set_value(*glow, kEffectsVariable3, 64);
    f.step();
    EXPECT_DOUBLE_EQ(value(*glow, kEffectsVariable2), 1.0);
    EXPECT_EQ(glow->blend_color.r, 255);
    EXPECT_EQ(glow->blend_color.b, 255);
    EXPECT_EQ(glow->blend_color.a, 99);
    EXPECT_EQ(other->blend_color.r, 10);
    EXPECT_EQ(value(*other, kEffectsVariable2), 0.0);
    EXPECT_DOUBLE_EQ(value(*glow, kEffectsVariable3), 64 - 64 * frame_delta * 5) << "its strength fades";
}

// Two strikers at frame 26 over one target, a third at frame 25 over
// another: the pair starts on the first tick and on every second tick
// after, with one box ahead of the first striker each time.
TEST(IntiFightTest, ATargetRestingUnderStrikersAtFrame26StartsAPairEverySecondTick) {
    IntiFight f;
    Sprite* first = f.striker(600, 300, 26);
    f.striker(610, 300, 26);
    f.striker(900, 300, 25);
    Sprite* target = f.effect(kShotgunShotEffect, 600, 300);
    // The controls: this one has the right type but its striker shows frame 25, and the next lies
    // on the struck spot but has another type.
    Sprite* idle_target = f.effect(kShotgunShotEffect, 900, 300);
    Sprite* not_target = f.effect(kIntiHitEffect, 600, 300);
    // Boxes live on between ticks, so this records a running total: starts on the first and third
    // ticks give 1, 1, 2, 2.
    std::vector<std::size_t> boxes;
    for (int i = 0; i < 4; ++i) {
        f.step();
        boxes.push_back(f.hit_boxes().size());
        if (i == 0) {
            EXPECT_EQ(value(*target, kEffectsVariable6), 1.0);
            // Cleared by hand so that a 0 after the second tick shows that nothing marked the
            // target again.
            set_value(*target, kEffectsVariable6, 0);
        }
        if (i == 1) {
            EXPECT_EQ(value(*target, kEffectsVariable6), 0.0) << "no pair started";
        }
    }
    EXPECT_EQ(boxes, (std::vector<std::size_t>{1, 1, 2, 2}));
    EXPECT_EQ(value(*idle_target, kEffectsVariable6), 0.0);
    EXPECT_EQ(value(*not_target, kEffectsVariable6), 0.0);
    for (const Sprite* box : f.hit_boxes()) {
        EXPECT_EQ(box->exact_x, first->exact_x + 64);
        EXPECT_EQ(box->exact_y, first->exact_y);
        EXPECT_EQ(box->layer, &f.frames.layer(kLayerCollisions));
        EXPECT_EQ(value(*box, kRandomsValue2), 0.0);
        EXPECT_EQ(value(*box, kRandomsDamageType), 4.0);
    }
}

// The fight's hit-box thunk leaves number 5 as it was; a cutscene row
// writes number 2 = 0 with the count 1; both give the caller its narrowed
// lists back.
TEST(IntiFightTest, TheThunkFormsOfTheHitBoxAndCutsceneRows) {
    IntiFight f;
    Sprite* kept = f.effect(kShotgunShotEffect, 0, 0);
    f.effect(kShotgunShotEffect, 0, 0);
    ObjectList& effects = f.frames.list(kEffectsList);
    // Two different narrowings, one effect out of two and an empty selection, show that the call
    // restores what it found instead of selecting everything.
    effects.select_all();
    keep_if(effects, [&](const FrameObject& o) { return &o == kept; });
    f.frames.list(kObject162List).select_none();
    // Marker values: a number still at 9 afterwards was not written, and the count of 16 must give
    // way to the call's own.
    f.frames.params.numbers.fill(9);
    f.frames.params.count = 16;

    call_spawn_hitbox_all_effects_object162(f.frames, kCollisionsLayerName, 10, 20, "Damage,3");
    EXPECT_EQ(f.frames.params.count, 4);
    EXPECT_EQ(f.frames.params.number(1), 6.0);
    EXPECT_EQ(f.frames.params.number(2), 10.0);
    EXPECT_EQ(f.frames.params.number(3), 20.0);
    EXPECT_EQ(f.frames.params.string(4), "Damage,3");
    EXPECT_EQ(f.frames.params.number(5), 9.0) << "a hit-box row leaves number 5";
    EXPECT_EQ(effects.selected_count(), 1);
    EXPECT_EQ(effects.first_selected(), kept);
    EXPECT_EQ(f.frames.list(kObject162List).selected_count(), 0);

    f.frames.level_group_flags.fill(0);
    call_routine<kBossControllerList>(f.frames, kStartCutscene, 4);
    EXPECT_EQ(f.frames.params.count, 1);
    EXPECT_EQ(f.frames.params.number(1), 4.0);
    EXPECT_EQ(f.frames.params.number(2), 0.0) << "a cutscene row writes number 2";
    // The 20 is left from the hit-box call, so a cutscene row does not clear the numbers after the
    // second.
    EXPECT_EQ(f.frames.params.number(3), 20.0);
}

}  // namespace
