/*
 * These tests step the battle's effects one tick at a time and check what a tick moves, makes,
 * strikes and destroys. The fixture places effects and hit boxes by hand, then a tick advances the
 * loop count and the clock, runs update_battle_bolt_effects and gathers the new instances before
 * they are committed. Seeds fix the random draws, so that offsets and angles can be checked as
 * exact sums. A destroyed sprite is still read after its tick, and stays readable until the
 * destroy queue is processed. The last two tests call the after-image and boss bar updates
 * directly, after selecting the list those work on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "tests/game/events/final_area/hand_attack_fixture.h"

namespace battle_effects_test {

using starworm_fixture::kCentre;
using starworm_fixture::kFloor;

// The battle's effect groups alone, with the hands of the animations'
// fixture; the player stands far from everything unless a test moves it.
class BattleEffectsTest : public starworm_fixture::HandAttackTest {
protected:
    // Sounds 85 and 116 are added because the bolt's burst and the eye's bounce are later looked
    // up in the sound bank by these numbers.
    BattleEffectsTest() {
        player().set_position(100, 100);
        sounds.add_sound(85);
        sounds.add_sound(116);
    }
    // Sets kEffectsVariable to 1, so that an emitter counts as already placed. A test that wants
    // the first tick of a new one must put it back to 0. The position is cut to whole pixels, so a
    // fractional coordinate loses its fraction.
    Sprite& effect(double type, double x, double y) {
        Sprite& e = effect_of_type(type, static_cast<int>(x), static_cast<int>(y));
        set_value(e, kEffectsVariable, 1);
        return e;
    }
    // The box lands on the target's own position, so the two overlap from the start and a test of
    // a strike depends on the box's values alone.
    Sprite& box_at(const Sprite& target, double type, double value6) {
        Sprite& box = place(kRandomsList, target.get_x(), target.get_y());
        set_value(box, kRandomsType, type);
        set_value(box, kRandomsValue6, value6);
        return box;
    }
    // One tick of the effect groups; what they made, of one list.
    std::vector<Sprite*> effects_tick(int list = kEffectsList) {
        // Both counters have to step: the emitter's sparks wait for seconds to pass, while the
        // bolt's puffs are counted in ticks.
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        update_battle_bolt_effects(frames);
        // The new instances are gathered before the commit, which then takes them into the frame
        // for the next tick.
        std::vector<Sprite*> made_now = made(list);
        frames.commit_new_instances();
        return made_now;
    }
    int made_of_type(const std::vector<Sprite*>& made_now, double type) {
        int n = 0;
        for (const Sprite* e : made_now) n += value(*e, kEffectsType) == type;
        return n;
    }
};

// ---------------------------------------------------------------------------
// The Saturn emitter.

TEST_F(BattleEffectsTest, AnEmitterGrowsToTwiceItsWidthAndFollowsAShownLeftHand) {
    Sprite& emitter = effect(kSaturnEmitterEffect, 500, 500);
    // Zero marks an emitter as new: it jumps to its place in this tick instead of easing there,
    // and the tick then sets the value to 1.
    set_value(emitter, kEffectsVariable, 0);
    set_width(emitter, 0);
    effects_tick();
    EXPECT_EQ(emitter.get_x(), left->get_x() - 30) << "a new one starts beside its part at once";
    EXPECT_EQ(emitter.get_y(), left->get_y() + 64);
    // Growth is 200 a second, so one tick of a sixtieth adds about 3.33 to the width of 0.
    EXPECT_FLOAT_EQ(emitter.get_scaled_width(), 200.0f / 60);
    EXPECT_FLOAT_EQ(emitter.get_scaled_height(), emitter.get_scaled_width()) << "in the image's proportion";
    EXPECT_EQ(value(emitter, kEffectsVariable), 1);
    EXPECT_TRUE(emitter.is_animation("His Saturn"));

    // Later it eases toward its place; it stops at twice its image's width.
    left->set_position(1130, 1000);
    effects_tick();
    // The hand at 1130 puts the goal at 1130 - 30 = 1100, which is 100 from the emitter at 1000. A
    // tick closes 10/60 of that gap, giving about 1016.67. The height is not eased: it is the
    // hand's 1000 + 64 at once.
    EXPECT_NEAR(emitter.exact_x, 1000 + 100 * 10.0 / 60, 1e-9);
    EXPECT_EQ(emitter.get_y(), 1064);
    // One more step from 63 would give about 66.33, so the 64 shows the cap at work, and the tick
    // after it shows that the width then stays.
    set_width(emitter, 63);
    effects_tick();
    EXPECT_EQ(emitter.get_scaled_width(), 64);
    effects_tick();
    EXPECT_EQ(emitter.get_scaled_width(), 64);

    // A hidden part leads nowhere: the emitter stays where it is.
    left->set_visible(false);
    // A spot well away from the hand's side, so that any pull toward the hidden part would show.
    emitter.set_position(700, 700);
    effects_tick();
    EXPECT_EQ(emitter.get_x(), 700);
    EXPECT_EQ(emitter.get_y(), 700);
}

TEST_F(BattleEffectsTest, TwoEmittersShareTheOnePartAndSparkOnTheirTimer) {
    Sprite& first = effect(kSaturnEmitterEffect, 500, 500);
    Sprite& second = effect(kSaturnEmitterEffect, 600, 600);
    // The spark's angle, then its drop and its offset, all at their tops.
    random_seed = level_frame::seed_for({{360, 359}, {16, 15}, {33, 32}});
    const std::vector<Sprite*> made_now = effects_tick();
    EXPECT_EQ(first.get_y(), left->get_y() + 64);
    EXPECT_EQ(second.get_y(), left->get_y() + 64);
    ASSERT_EQ(made_now.size(), 1u) << "one spark for them all";
    const Sprite& spark = *made_now[0];
    EXPECT_TRUE(spark.is_animation("His Bolt"));
    // The sideways offset is -16 plus a draw from 0 to 32, so a spark lies within 16 of the
    // emitter. The one below is -8 plus a draw from 0 to 15. Both start from 500, the emitter's
    // place before this tick moved it.
    EXPECT_EQ(spark.exact_x, 500 - 16 + 32) << "about the first emitter, where it stood";
    EXPECT_EQ(spark.exact_y, 500 - 8 + 15);
    EXPECT_EQ(spark.layer->index, kLayerBack);
    EXPECT_EQ(spark.get_angle(), 359);
    EXPECT_FLOAT_EQ(spark.get_scaled_width(), 0.75f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(spark.get_scaled_height(), 0.75f * object_type(kEffectsList).height);
    EXPECT_TRUE(effects_tick().empty()) << "every 0.3 s";
    // A shrinking emitter neither grows nor sparks.
    for (Sprite* e : {&first, &second}) set_value(*e, kEffectsResize, -150);
    // Far below the cap of 64, so a width that stays at 10 is due to the negative resize and not
    // to the limit.
    set_width(first, 10);
    // A whole second is more than the 0.3 s between sparks, so the timer cannot be what holds the
    // spark back.
    frames.frame_time += 1;
    EXPECT_TRUE(effects_tick().empty());
    EXPECT_EQ(first.get_scaled_width(), 10);
}

// While the hand hangs the sparks stay on the first emitter, or on the
// globals' place without one.
TEST_F(BattleEffectsTest, TheSparksStayOnTheEmitterWhileTheHandHangs) {
    // The type is 0 here; what makes this effect one of the sparks is its "His Bolt" animation.
    Sprite& spark = effect(0, 10, 10);
    spark.set_animation("His Bolt");
    w.set(kBattleAnim, 6);
    // There is no emitter in this test, so the spark has to take its place from these two globals,
    // x from the first and y from the second.
    set_global(frames, kGlobalCounter, 321);
    set_global(frames, kGlobalScratch3, 123);
    effects_tick();
    EXPECT_EQ(spark.get_x(), 321);
    EXPECT_EQ(spark.get_y(), 123);
    // With this set the spark is no longer held, although kBattleAnim is still 6. It is moved to
    // 10 first, so that a pull back to 321 would show.
    w.set(kBattleAnimVar2, 1);
    spark.set_position(10, 10);
    effects_tick();
    EXPECT_EQ(spark.get_x(), 10) << "free after the break";
}

// ---------------------------------------------------------------------------
// The falling bolts.

TEST_F(BattleEffectsTest, ABoltBurstsAtTheFloor) {
    set_global(frames, kGlobalPanDivisor, 1);  // the burst from the bolt
    // Five below the floor, so that the check of its height also proves the bolt is set back onto
    // the floor before it bursts.
    Sprite& bolt = effect(kFallingBoltEffect, 800, kFloor + 5);
    set_value(bolt, kEffectsVariable, -1);
    // The tick is written out because effects_tick returns the new instances of one list and
    // commits them, while this test needs both the boxes and the effects of the same tick.
    ++frames.loop_count;
    frames.frame_time += level_frame::kTick;
    update_battle_bolt_effects(frames);
    const std::vector<Sprite*> boxes = made(kRandomsList);
    std::vector<Sprite*> bursts;  // beside the bolt's last puff
    for (Sprite* e : made(kEffectsList)) {
        // The trailing puff is 64 wide and neither the flash nor the flare is, so the width tells
        // them apart. What is left keeps the order of making: the flash, then the flare.
        if (e->get_scaled_width() != 64) bursts.push_back(e);
    }
    frames.commit_new_instances();
    EXPECT_TRUE(is_destroyed(bolt));
    EXPECT_EQ(bolt.get_y(), kFloor);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->exact_x, 800);
    EXPECT_EQ(boxes[0]->exact_y, kFloor);
    EXPECT_EQ(boxes[0]->layer->index, kLayerBack);
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 1);
    for (auto [k, v] : {std::pair{kRandomsValue3, -90.0}, {kRandomsValue4, 200.0}, {kRandomsValue5, 256.0},
                        {kRandomsValue8, 200.0}, {kRandomsValue9, -90.0}, {kRandomsValue11, 0.35}, {kRandomsGrey, 1.0}}) {
        EXPECT_EQ(value(*boxes[0], k), v) << k;
    }
    // A flash and a flare where it struck.
    ASSERT_EQ(bursts.size(), 2u);
    for (const Sprite* b : bursts) {
        EXPECT_EQ(b->exact_x, 800);
        EXPECT_EQ(b->exact_y, kFloor);
        EXPECT_EQ(b->layer->index, kLayerBack);
    }
    EXPECT_EQ(value(*bursts[0], kEffectsResize), 3000);
    EXPECT_EQ(value(*bursts[0], kEffectsSubOpacity), 2000);
    EXPECT_EQ(value(*bursts[1], kEffectsSubOpacity), 1000);
    // The flash yellow (filter 16773719) at frame 7, a tenth of an effect,
    // fading from 400; the flare at frame 12.
    EXPECT_EQ(bursts[0]->get_frame(), 7);
    EXPECT_FLOAT_EQ(bursts[0]->get_scaled_width(), 0.1f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(bursts[0]->get_scaled_height(), 0.1f * object_type(kEffectsList).height);
    EXPECT_EQ(value(*bursts[0], kEffectsOpacity), 400);
    // The filter's lowest byte goes to r and its highest to b: 16773719 is 255 * 65536 + 242 * 256
    // + 87, hence 87, 242, 255.
    EXPECT_EQ((std::vector<int>{bursts[0]->blend_color.r, bursts[0]->blend_color.g, bursts[0]->blend_color.b}),
              (std::vector<int>{87, 242, 255}));
    EXPECT_EQ(bursts[1]->get_frame(), 12);
    EXPECT_EQ(level_frame::TestSoundBank::heard(85), (level_frame::TestSoundBank::Heard{85, 1, 0}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(85), sound_pan(frames, 800));
    // Removes the landed bolt, so that the next tick has just the high one to deal with and an
    // empty box list speaks for that bolt.
    frames.process_destroy_queue();

    Sprite& high = effect(kFallingBoltEffect, 800, kFloor - 50);
    EXPECT_TRUE(effects_tick(kRandomsList).empty());
    EXPECT_FALSE(is_destroyed(high));
}

TEST_F(BattleEffectsTest, ABoltPuffsEveryFourTicks) {
    Sprite& bolt = effect(kFallingBoltEffect, 800, 600);
    set_value(bolt, kEffectsVariable, -1);
    random_seed = level_frame::seed_for({{16, 15}, {16, 15}});
    const std::vector<Sprite*> first = effects_tick();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->exact_x, 800 - 8 + 15) << "about the bolt, its offsets at their tops";
    EXPECT_EQ(first[0]->exact_y, 600 - 8 + 15);
    EXPECT_EQ(first[0]->layer->index, kLayerBack);
    EXPECT_EQ(first[0]->get_frame(), 75);
    EXPECT_EQ(first[0]->get_scaled_width(), 64);
    EXPECT_EQ(first[0]->get_scaled_height(), 64);
    EXPECT_EQ(value(*first[0], kEffectsResize), -200);
    std::vector<int> puffs;
    for (int i = 1; i < 8; ++i) puffs.push_back(static_cast<int>(effects_tick().size()));
    // The first tick already made a puff, so the 1 in fourth place here is the fifth tick: puffs
    // on ticks 1 and 5, with three empty ticks between.
    EXPECT_EQ(puffs, (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
}

// A hit box's type and kRandomsValue6, and whether such a box turns the bolt.
struct ParryCase {
    double type;
    double value6;
    bool turns;
};

// Only the wrench's hit boxes turn a bolt, and only once: away from a
// point above the player, four times as fast.
TEST_F(BattleEffectsTest, OnlyTheWrenchTurnsABoltAndOnlyOnce) {
    player().set_position(800, 1300);
    // The values 100 and 103 lie just outside the pair that turns a bolt, and the last case has a
    // turning value with the wrong type, so both conditions are tested separately.
    for (const ParryCase& c : {ParryCase{0, 101, true}, ParryCase{0, 102, true}, ParryCase{0, 100, false},
                               ParryCase{0, 103, false}, ParryCase{1, 101, false}}) {
        Sprite& bolt = effect(kFallingBoltEffect, 800, 1000);
        set_value(bolt, kEffectsMoveSpeed, 400);
        set_value(bolt, kEffectsVariable, -100);
        Sprite& box = box_at(bolt, c.type, c.value6);
        random_seed = level_frame::seed_for({{90, 89}});
        effects_tick();
        EXPECT_EQ(value(bolt, kEffectsVariable4), c.turns ? 1 : 0) << c.type << " " << c.value6;
        EXPECT_EQ(value(bolt, kEffectsMoveSpeed), c.turns ? 1600 : 400);
        if (c.turns) {
            EXPECT_EQ(value(bolt, kEffectsLife), 2);
            // The bolt is straight above the point, so its bearing down to that point is 90.
            // Taking 225 off and adding a draw from 0 to 89 gives -135 to -46, a spread around
            // -90, which is straight up. With the draw at 89 the result is -46.
            EXPECT_EQ(value(bolt, kEffectsMoveDir), 90 - 225 + 89) << "the top of its 90 degrees";
            // The box still lies where the bolt was struck. A second strike would multiply the
            // speed again, from 1600 to 6400.
            effects_tick();
            EXPECT_EQ(value(bolt, kEffectsMoveSpeed), 1600) << "struck once";
        }
        // Both are removed before the next case, or this case's box could strike the next bolt,
        // which is placed at the same spot.
        bolt.destroy();
        box.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(BattleEffectsTest, ABoltStruckAsItLandsIsDestroyedAndStillParried) {
    // Exactly on the floor, so landing and strike fall in the same tick. Landing only marks the
    // bolt for destruction, so the strike still reaches it and raises its speed from 400 to 1600.
    Sprite& bolt = effect(kFallingBoltEffect, 800, kFloor);
    set_value(bolt, kEffectsVariable, -100);
    set_value(bolt, kEffectsMoveSpeed, 400);
    box_at(bolt, 0, 102);
    effects_tick();
    EXPECT_TRUE(is_destroyed(bolt));
    EXPECT_EQ(value(bolt, kEffectsVariable4), 1);
    EXPECT_EQ(value(bolt, kEffectsMoveSpeed), 1600);
}

// ---------------------------------------------------------------------------
// The eye projectiles.

Sprite& launch(Sprite& eye, double state = 1) {
    // A value of 1 means the eye has been launched, and its first bounce raises it to 2. An eye
    // without it still rides under the head.
    set_value(eye, kEffectsVariable3, state);
    return eye;
}

TEST_F(BattleEffectsTest, TheBurstTimerRunsOnlyOnceLaunchedAndAMarkBurstsAtOnce) {
    Sprite& riding = effect(kEyeProjectileEffect, 800, 600);
    Sprite& flying = launch(effect(kEyeProjectileEffect, 900, 600));
    // The way is given a value of its own because the spin checked below follows from it: -20
    // gives -400, twenty times as much.
    set_value(flying, kEffectsMoveDir, -20);
    set_width(flying, 40);
    // The riding eye's spark (its bearing and angle) and puff (its way),
    // each at the top of its draw, the flying eye's trail puff of its size.
    constexpr int kRanges[] = {360, 360, 360};
    level_frame::replayed_draws(26490697, kRanges, {{360, 359}, {360, 359}, {360, 359}});
    const std::vector<Sprite*> emitted = effects_tick();
    // The order follows the eyes: the riding one was placed first and gives a spark and a puff,
    // then the flying one gives its trail.
    ASSERT_EQ(emitted.size(), 3u);
    for (const Sprite* e : emitted) EXPECT_EQ(e->layer->index, kLayerBack);
    const Sprite& spark = *emitted[0];
    EXPECT_TRUE(spark.is_animation("His Bolt"));
    EXPECT_EQ(spark.exact_x, double_to_int(800 + cos_degrees(359) * 40)) << "40 out from the riding eye";
    EXPECT_EQ(spark.exact_y, double_to_int(600 + sin_degrees(359) * 40));
    EXPECT_EQ(spark.get_angle(), 359);
    EXPECT_FLOAT_EQ(spark.get_scaled_width(), object_type(kEffectsList).width) << "at its own size";
    EXPECT_FLOAT_EQ(spark.get_scaled_height(), object_type(kEffectsList).height);
    // Tinted orange (filter 16696846).
    EXPECT_EQ((std::vector<int>{spark.blend_color.r, spark.blend_color.g, spark.blend_color.b}),
              (std::vector<int>{14, 198, 254}));
    const Sprite& puff = *emitted[1];
    // The puff is at the height of 600 although the eye ends this tick at 828, so the riding eye
    // emits first and is moved under the head afterwards.
    EXPECT_EQ(puff.exact_x, 800);
    EXPECT_EQ(puff.exact_y, 600);
    EXPECT_EQ(value(puff, kEffectsMoveDir), 359);
    EXPECT_EQ(value(puff, kEffectsMoveSpeed), 800);
    EXPECT_EQ(value(puff, kEffectsResize), -600);
    EXPECT_EQ(puff.get_frame(), 76);
    EXPECT_EQ((std::vector<float>{puff.get_scaled_width(), puff.get_scaled_height()}), (std::vector<float>{128, 128}));
    const Sprite& trail = *emitted[2];
    EXPECT_EQ(trail.exact_x, 900);
    EXPECT_EQ(trail.exact_y, 600);
    EXPECT_EQ(trail.get_frame(), 76);
    // The trail's size is cut to whole pixels, so the eye's fractional width has to be cut the
    // same way before comparing.
    EXPECT_EQ(trail.get_scaled_width(), static_cast<int>(flying.get_scaled_width())) << "as the eye grew this tick";
    EXPECT_EQ(trail.get_scaled_height(), static_cast<int>(flying.get_scaled_height()));
    EXPECT_EQ(value(trail, kEffectsResize), -400);
    // The timer gains 1 a tick for a launched eye and stands still for a riding one.
    EXPECT_EQ(value(riding, kEffectsVariable6), 0);
    EXPECT_EQ(value(flying, kEffectsVariable6), 1);
    EXPECT_EQ(value(flying, kEffectsAngle), -400) << "it spins its way";
    EXPECT_EQ(riding.get_y(), 700 + 128) << "under the head";
    // The riding eye's timer does not run, but its value is still compared with the limit. Writing
    // a number above 500 therefore bursts the eye in the next tick without a launch.
    set_value(riding, kEffectsVariable6, 1000);
    const std::vector<Sprite*> burst = effects_tick(kRandomsList);
    EXPECT_TRUE(is_destroyed(riding));
    ASSERT_EQ(burst.size(), 1u) << "a burst of blue puffs where it rode";
    EXPECT_EQ(burst[0]->exact_x, riding.get_x()) << "under the head";
    EXPECT_EQ(burst[0]->exact_y, 700 + 128);
    EXPECT_EQ(burst[0]->layer->index, kLayerBack);
    EXPECT_EQ(value(*burst[0], kRandomsValue1), 8);
    EXPECT_EQ(value(*burst[0], kRandomsValue2), 15);
    EXPECT_EQ(value(*burst[0], kRandomsValue8), 800);
    EXPECT_EQ(value(*burst[0], kRandomsValue9), 1600);
    EXPECT_EQ(string(*burst[0], kRandomsStrString), "Blue Puff");
    // And a flash there, on frame 12, that lives 1 and dies after 6.
    const std::vector<Sprite*> flashes = live_instances(kEffectsList, [&](const Sprite& e) {
        // The tick returned the new boxes and has already committed the effects, so the flash is
        // searched for by layer and place. The type test leaves out the burst eye, which is at the
        // same spot.
        return layer_index_of(e) == kLayerBack && e.get_x() == riding.get_x() && e.get_y() == 700 + 128 &&
               value(e, kEffectsType) != kEyeProjectileEffect;
    });
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ((std::vector<double>{double(flashes[0]->get_frame()), value(*flashes[0], kEffectsLife),
                                   value(*flashes[0], kEffectsDeath)}),
              (std::vector<double>{12, 1, 6}));
    EXPECT_FALSE(is_destroyed(flying));
    // One tick adds 1, so 499.5 becomes 500.5 and passes the limit of 500 in this very tick.
    set_value(flying, kEffectsVariable6, 499.5);
    effects_tick();
    EXPECT_TRUE(is_destroyed(flying)) << "at 500";
}

// During the hanging hand every eye bursts.
TEST_F(BattleEffectsTest, EveryEyeBurstsWhileTheHandHangs) {
    // Neither launched nor near its timer's limit, so the hanging hand alone is what bursts it.
    Sprite& eye = effect(kEyeProjectileEffect, 800, 600);
    w.set(kBattleAnim, 6);
    effects_tick();
    EXPECT_TRUE(is_destroyed(eye));
}

TEST_F(BattleEffectsTest, EyesTurnBackAtTheSidesAndBounceOffTheFloorAtHalfWidth) {
    set_global(frames, kGlobalPanDivisor, 1);  // the bounce from the eye
    Sprite& west = launch(effect(kEyeProjectileEffect, kCentre - 800, 600));
    Sprite& east = launch(effect(kEyeProjectileEffect, kCentre + 800, 600));
    effects_tick();
    // Both eyes start 62 beyond the limit of 738 and are set back onto it. The sign of the new way
    // points to the middle: positive from the west, negative from the east.
    EXPECT_EQ(west.get_x(), kCentre - 738);
    EXPECT_EQ(value(west, kEffectsMoveDir), 400);
    EXPECT_EQ(east.get_x(), kCentre + 738);
    EXPECT_EQ(value(east, kEffectsMoveDir), -400);

    Sprite& eye = launch(effect(kEyeProjectileEffect, kCentre, kFloor));
    set_width(eye, 64);
    // With a negative resize the eye does not grow in flight, so the halved widths come out exact:
    // 64, then 32, then 16.
    set_value(eye, kEffectsResize, -1);
    // Positive gravity means the eye is falling, which a bounce requires. The bounce makes it
    // negative, so an eye at the floor on its way up is left alone.
    set_value(eye, kEffectsGravity, 100);
    random_seed = level_frame::seed_for({{2, 1}});
    const std::vector<Sprite*> landing = effects_tick();
    EXPECT_EQ(eye.get_y(), kFloor - 32);
    EXPECT_EQ(eye.get_scaled_width(), 32);
    EXPECT_EQ(value(eye, kEffectsGravity), -900);
    // The step from 1 to 2 records the first bounce. That bounce draws a side, and later ones keep
    // the way the eye already has.
    EXPECT_EQ(value(eye, kEffectsVariable3), 2);
    EXPECT_EQ(value(eye, kEffectsMoveDir), 500) << "the first bounce off to the right, at the top of its draw";
    // A flash where it lands and a blue puff rising from the floor (then
    // its trail).
    ASSERT_GE(landing.size(), 2u);
    for (int i : {0, 1}) EXPECT_EQ(landing[i]->layer->index, kLayerBack) << i;
    EXPECT_EQ(landing[0]->exact_x, kCentre);
    EXPECT_EQ(landing[0]->exact_y, kFloor - 32);
    EXPECT_EQ(value(*landing[0], kEffectsResize), 3000);
    EXPECT_EQ(value(*landing[0], kEffectsSubOpacity), 2200);
    EXPECT_EQ(landing[0]->get_frame(), 7);
    EXPECT_FLOAT_EQ(landing[0]->get_scaled_width(), 0.1f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(landing[0]->get_scaled_height(), 0.1f * object_type(kEffectsList).height);
    EXPECT_EQ(value(*landing[0], kEffectsOpacity), 400);
    EXPECT_EQ((std::vector<int>{landing[0]->blend_color.r, landing[0]->blend_color.g, landing[0]->blend_color.b}),
              (std::vector<int>{87, 242, 255}))
        << "yellow";
    EXPECT_TRUE(landing[1]->is_animation("Blue Puff"));
    EXPECT_EQ(landing[1]->exact_x, kCentre);
    EXPECT_EQ(landing[1]->exact_y, kFloor);
    EXPECT_EQ(value(*landing[1], kEffectsMoveDir), -90);
    EXPECT_EQ(value(*landing[1], kEffectsMoveSpeed), 60);
    EXPECT_EQ(level_frame::TestSoundBank::heard(116), (level_frame::TestSoundBank::Heard{116, 4, -7}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(116), sound_pan(frames, kCentre));
    // Rising, it does not bounce; the second landing keeps its sideways way.
    effects_tick();
    EXPECT_EQ(eye.get_scaled_width(), 32);
    // Makes the eye fall again for its second landing. The odd way of 123 below is one no bounce
    // would choose, so finding it unchanged proves that no side was drawn.
    set_value(eye, kEffectsGravity, 100);
    set_value(eye, kEffectsMoveDir, 123);
    set_global(frames, kGlobalDifficulty, 1);
    effects_tick();
    EXPECT_EQ(eye.get_scaled_width(), 16);
    EXPECT_EQ(value(eye, kEffectsGravity), -650) << "a lower bounce when harder";
    EXPECT_EQ(value(eye, kEffectsMoveDir), 123);
}

TEST_F(BattleEffectsTest, SeveralEyesNearThePlayerMakeOneContactBox) {
    player().set_position(600, 1300);
    const double y = player_centre_y(frames);
    // The eyes stand at 590, 600 and 610, all within reach of the player at 600. One box each
    // would hit the player three times for 7 in the same tick.
    for (int i = 0; i < 3; ++i) launch(effect(kEyeProjectileEffect, 590 + 10 * i, y));
    const std::vector<Sprite*> boxes = effects_tick(kRandomsList);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 7);
    EXPECT_EQ(value(*boxes[0], kRandomsValue3), kHitPlayer);
    // At 660 the player is at least 50 to the right of where the eyes were placed.
    player().set_position(600 + 60, 1300);
    EXPECT_TRUE(effects_tick(kRandomsList).empty()) << "out of reach";
}

// The striking box's type, damage and damage type, and whether the eye bursts. The last two fields
// are the choice in force and the damage the eye's own box should then carry.
struct StrikeCase {
    double type;
    double damage;
    double damage_type;
    bool bursts;
    double polro_choice = 1;
    double own_damage = 15;
};

// A damaging shock box bursts the eye in that tick, with a box of its own
// that hurts enemies for 15 with Polro chosen, else 10.
TEST_F(BattleEffectsTest, AnEyeStruckByAShockBurstsInThatTick) {
    p.insert(kPolroChoice, 1);
    // The second, third and fourth cases each spoil one condition: the damage type, the damage,
    // the box's type. The last repeats the first with the other choice, so 15 becomes 10.
    for (const StrikeCase& c : {StrikeCase{0, 5, 10, true}, StrikeCase{0, 5, 3, false}, StrikeCase{0, 0, 10, false},
                                StrikeCase{1, 5, 10, false}, StrikeCase{0, 5, 10, true, -1, 10}}) {
        p.set(kPolroChoice, c.polro_choice);
        Sprite& eye = launch(effect(kEyeProjectileEffect, 800, 600));
        Sprite& box = box_at(eye, c.type, 0);
        set_value(box, kRandomsValue2, c.damage);
        set_value(box, kRandomsDamageType, c.damage_type);
        const std::vector<Sprite*> boxes = effects_tick(kRandomsList);
        EXPECT_EQ(is_destroyed(eye), c.bursts) << c.type << " " << c.damage << " " << c.damage_type;
        if (c.bursts) {
            // The tick may make more than one box, so the burst's own is found by its damage type.
            const auto own = std::find_if(boxes.begin(), boxes.end(),
                                          [](const Sprite* b) { return value(*b, kRandomsDamageType) == 10; });
            ASSERT_NE(own, boxes.end());
            EXPECT_EQ(value(**own, kRandomsValue2), c.own_damage) << "Polro's choice " << c.polro_choice;
            EXPECT_EQ(value(**own, kRandomsValue3), kHitEnemies);
            EXPECT_EQ((*own)->get_scaled_width(), 140);
        }
        eye.destroy();
        // Clears the burst's box as well as the striking one, so that nothing from this case can
        // strike the next eye, which is placed at the same spot.
        each_instance(frames, kRandomsList, [](Sprite& r) { r.destroy(); });
        frames.process_destroy_queue();
    }
}

// ---------------------------------------------------------------------------
// The after-images and the boss bar.

TEST_F(BattleEffectsTest, APartLeavesRedAfterImagesWhileItsTimerIsOn) {
    set_value(*right, kRigAfterimageTimer, 20);
    set_value(*left, kRigAfterimageTimer, 0);
    // The update is called outside its usual tick, so the test selects the parts itself.
    frames.list(kPartList).select_all();
    random_seed = level_frame::seed_for({{16, 15}, {16, 15}});
    update_part_afterimages(frames);
    std::vector<Sprite*> images = made(kEffectsList);
    ASSERT_EQ(images.size(), 1u) << "on the first tick it is seen";
    const Sprite& image = *images[0];
    EXPECT_EQ(image.exact_x, right->get_x() - 8 + 15) << "about the part, its offsets at their tops";
    EXPECT_EQ(image.exact_y, right->get_y() - 8 + 15);
    EXPECT_TRUE(image.is_animation("Default3"));
    EXPECT_EQ(image.get_frame(), 19);
    EXPECT_EQ(image.blend_color.g, 0);
    EXPECT_EQ(image.blend_color.r, 255);
    EXPECT_EQ(value(image, kEffectsSubOpacity), 300);
    EXPECT_LT(image.get_index_in_layer(), right->get_index_in_layer()) << "just behind the part";
    // One call takes 7 off a running timer, from 20 to 13.
    EXPECT_EQ(value(*right, kRigAfterimageTimer), 13);
    EXPECT_EQ(value(*left, kRigAfterimageTimer), 0) << "not advanced";
    frames.commit_new_instances();
    int made_later = 0;
    for (int i = 0; i < 7; ++i) {
        // Neither the clock nor the loop count moves in this loop, so the spacing of the images
        // comes from the number of calls.
        update_part_afterimages(frames);
        made_later += static_cast<int>(made(kEffectsList).size());
        frames.commit_new_instances();
    }
    EXPECT_EQ(made_later, 1) << "then one about every 8 ticks";
}

// The health put on the boss's body and the health the bar should then show.
struct BarCase {
    double health;
    double shown;
};

TEST_F(BattleEffectsTest, TheBarClampsTheHealthAndFixesItsMaximumOnce) {
    Sprite& box = npc_of(kFinaleBossBody);
    set_value(box, kNpcMaxHealth, 2400);
    Sprite& bar = place(kHudItemList);
    frames.list(kHudItemList).select_all();
    // One value inside the range, one above the maximum of 2400 and one below zero, which the bar
    // shows as 1200, 2400 and 0.
    for (const BarCase& c : {BarCase{1200, 1200}, BarCase{3000, 2400}, BarCase{-5, 0}}) {
        set_value(box, kNpcHealth, c.health);
        // Both globals are cleared before the call, so that no case starts from what the one
        // before left in them.
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_final_boss_bar(frames);
        EXPECT_EQ(value(bar, kBossBarHealth), c.shown) << c.health;
        EXPECT_EQ(value(bar, kBossBarMaxHealth), 2400);
    }
    // The body's maximum falls to 100 after the bar has taken its own. A bar that copied it on
    // each update would now show 100.
    set_value(box, kNpcMaxHealth, 100);
    set_global(frames, kGlobalScratch3, 0);
    update_final_boss_bar(frames);
    EXPECT_EQ(value(bar, kBossBarMaxHealth), 2400) << "fixed when first shown";
}

}  // namespace battle_effects_test
