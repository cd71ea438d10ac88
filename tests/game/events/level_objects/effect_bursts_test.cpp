/*
 * Checks how a plain effect sprite bursts into four pieces and how one-shot animations get marked
 * for removal. Most tests build sprites through the shared fixture, force an animation frame, run
 * one object update and read back the new pieces. The lifetime test instead drives whole ticks in
 * level order, because flight, the countdown of a piece's life and the delayed removal show up
 * only across ticks. The source's own variable joins the updates: at 0 it allows a burst, and the
 * burst sets it to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/rooms/rooms.h"
#include "level_objects_test_support.h"

namespace effect_bursts_test {

using level_objects_test::LevelObjectsFixture;

class EffectBurstTest : public LevelObjectsFixture {};

// Shards come from frame 12, start 128 pixels out and have 8 ticks to live; sparks come from
// frames 4 and 5, start 64 pixels out and have 3.
enum class Burst { kNone, kShards, kSparks };

TEST_F(EffectBurstTest, APlainEffectBurstsAtFrame12Or4And5Only) {
    struct Case {
        int frame;
        double variable;
        Burst burst;
    };
    const Case cases[] = {
        {12, 0, Burst::kShards}, {13, 0, Burst::kNone},   {12, 1, Burst::kNone},  {12, 0.5, Burst::kNone},
        {4, 0, Burst::kSparks},  {5, 0, Burst::kSparks},  {3, 0, Burst::kNone},   {6, 0, Burst::kNone},
        {11, 0, Burst::kNone},   {1, 0, Burst::kNone},    {5, -1, Burst::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + ", variable " + std::to_string(c.variable));
        Sprite& source = effect(0, 100.6, 200.4, 3);
        source.force_frame(c.frame);
        // A burst needs exactly 0 here: 1, 0.5 and -1 at a bursting frame make nothing and are
        // left unchanged.
        set_value(source, kEffectsVariable, c.variable);
        update_generic_level_objects(frames);

        const std::vector<Sprite*> pieces = made(kEffectsList);
        if (c.burst == Burst::kNone) {
            EXPECT_TRUE(pieces.empty());
            EXPECT_EQ(value(source, kEffectsVariable), c.variable);
        } else {
            const bool shards = c.burst == Burst::kShards;
            const double radius = shards ? 128 : 64;
            ASSERT_EQ(pieces.size(), 4u);
            EXPECT_EQ(value(source, kEffectsVariable), 1);
            for (std::size_t i = 0; i < 4; ++i) {
                const Sprite& p = *pieces[i];
                // Pieces are made in the order 45, 135, 225, 315 degrees, so the index alone gives
                // the direction.
                const double a = 45 + 90.0 * static_cast<double>(i);
                EXPECT_EQ(p.get_animation_name(), shards ? "Default2" : "Default3");
                EXPECT_EQ(p.get_frame(), shards ? 128 : 1);
                EXPECT_NE(p.sprite_flags & Sprite::kStopped, 0u);
                EXPECT_EQ(value(p, kEffectsMoveDir), a);
                EXPECT_EQ(value(p, kEffectsMoveSpeed), 1200);
                EXPECT_EQ(value(p, kEffectsDeath), shards ? 8 : 3);
                EXPECT_EQ(value(p, kEffectsType), 0);
                EXPECT_FLOAT_EQ(p.get_angle(), static_cast<float>(a));
                // 57.29577951308232 is the number of degrees in a radian. For the first shard x is
                // 100.6 + 128 x 0.7071 = 191.11, kept as 191, and y is 200.4 + 90.51 = 290.91,
                // kept as 290, where rounding to nearest would give 291.
                EXPECT_EQ(p.exact_x, std::trunc(100.6 + radius * std::cos(a / 57.29577951308232)));
                EXPECT_EQ(p.exact_y, std::trunc(200.4 + radius * std::sin(a / 57.29577951308232)));
                EXPECT_EQ(p.layer, &frames.layer(3));
            }
            // 405 is 45 + 4 x 90: the shared counter ends one step past the last direction, 315.
            EXPECT_EQ(global(frames, kGlobalCounter), 405);
        }
        // Without this the source would still be updated in the next case, beside the new one.
        source.destroy();
        next_tick();
    }
}

// One variable guards both kinds of burst: after the sparks of frame 4, neither frame 5 nor the
// shards of frame 12 follow.
TEST_F(EffectBurstTest, AnEffectBurstsOnceWhicheverFrameComesFirst) {
    Sprite& source = effect(0);
    source.force_frame(4);
    update_generic_level_objects(frames);
    EXPECT_EQ(made(kEffectsList).size(), 4u);
    next_tick();
    source.force_frame(5);
    update_generic_level_objects(frames);
    source.force_frame(12);
    update_generic_level_objects(frames);
    EXPECT_TRUE(made(kEffectsList).empty());
}

// Truncating and rounding down differ only below zero, hence the negative coordinates. Frame 12
// gives the 128 pixel radius, whose share on each axis is 128 x 0.7071 = 90.51.
TEST_F(EffectBurstTest, PiecesOfASourceLeftOfZeroAreTruncatedTowardZero) {
    Sprite& source = effect(0, -10.7, -3.2);
    source.force_frame(12);
    update_generic_level_objects(frames);
    const std::vector<Sprite*> shards = made(kEffectsList);
    ASSERT_EQ(shards.size(), 4u);
    // 135 degrees: -10.7 - 90.51 = -101.21, not -102.
    EXPECT_EQ(shards[1]->exact_x, -101);
    // 45 degrees: -10.7 + 90.51 = 79.81, cut to 79.
    EXPECT_EQ(shards[0]->exact_x, 79);
    // 225 and 315 degrees: -3.2 - 90.51 = -93.71.
    EXPECT_EQ(shards[2]->exact_y, -93);
}

TEST_F(EffectBurstTest, ShardsTakeTheSourcesColourAndSparksKeepTheirs) {
    Sprite& shard_source = effect(0);
    shard_source.force_frame(12);
    shard_source.blend_color = Color{200, 100, 50, 77};
    Sprite& spark_source = effect(0);
    spark_source.force_frame(4);
    spark_source.blend_color = Color{200, 100, 50, 77};
    update_generic_level_objects(frames);
    const std::vector<Sprite*> pieces = made(kEffectsList);
    ASSERT_EQ(pieces.size(), 8u);
    // The first four pieces belong to the source made first. They take its red, green and blue but
    // get full alpha, 255 in place of 77.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(pieces[i]->blend_color, (Color{200, 100, 50, 255}));
    for (std::size_t i = 4; i < 8; ++i) EXPECT_EQ(pieces[i]->blend_color, Color::white());
    // The hand-over packs red lowest and alpha highest.
    EXPECT_EQ(global(frames, 11), 200 + 100 * 256 + 50 * 65536 + 77 * 16777216.0);
}

TEST_F(EffectBurstTest, OneShotAnimationsAreMarkedEveryTick) {
    struct Case {
        const char* animation;
        bool marked;
    };
    const Case cases[] = {
        {"Explosion 1", true}, {"Explosion 2", true}, {"Explosion 3", true}, {"Blue Puff", true},
        {"Red Puff", true},    {"Green Puff", true},  {"Smoke 1", true},     {"Smoke 2", true},
        {"Splat", true},       {"His Bolt", true},    {"Default", false},    {"Frown Shot", false},
        {"Goop Blast", false},
    };
    std::vector<Sprite*> effects;
    for (const Case& c : cases) {
        Sprite& e = effect(99);
        e.set_animation(c.animation);
        effects.push_back(&e);
    }
    update_generic_level_objects(frames);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(value(*effects[i], kEffectsAnimDestroy), cases[i].marked ? 1 : 0) << cases[i].animation;
    }
    // An effect that switches to a one-shot animation is marked on that tick
    // and keeps the mark when it leaves it.
    Sprite& later = *effects[10];
    // Index 10 is the "Default" row, unmarked so far; a row added above it in the table would
    // shift it.
    later.set_animation("Splat");
    update_generic_level_objects(frames);
    EXPECT_EQ(value(later, kEffectsAnimDestroy), 1);
    later.set_animation("Default");
    update_generic_level_objects(frames);
    EXPECT_EQ(value(later, kEffectsAnimDestroy), 1);
}

// A tick as frame "Level" runs it for these effects: animations advance,
// the removals queued last tick leave, the animation-finished trigger of
// every effect runs, then the level-wide object update; new instances join
// their lists at the end.
class EffectLifetimeTest : public LevelObjectsFixture {
public:
    // The destroy queue is emptied before the triggers and the update, so an effect destroyed by
    // either of them stays in its list until the next tick.
    void tick() {
        update_sprite_lists(frames);
        frames.process_destroy_queue();
        ObjectList& effects = frames.list(kEffectsList);
        for (int i = 1; i <= effects.instance_count(); ++i) {
            on_effect_animation_finished(frames, static_cast<Sprite&>(*effects.instance(i)));
        }
        update_level_objects(frames);
        frames.commit_new_instances();
    }
    // Compares addresses and reads nothing from the object, so it also answers for one that has
    // already left the list.
    bool in_list(const FrameObject& o) {
        ObjectList& effects = frames.list(kEffectsList);
        for (int i = 1; i <= effects.instance_count(); ++i) {
            if (effects.instance(i) == &o) return true;
        }
        return false;
    }
};

TEST_F(EffectLifetimeTest, BurstPiecesAndOneShotAnimationsEndAndLeaveTheList) {
    Sprite& source = effect(0, 500, 400);
    source.force_frame(12);
    Sprite& splat = effect(0, 700, 400);
    splat.set_animation("Splat");
    tick();
    // The tick has already committed the new instances, so the shards are looked up in the list,
    // told from the source and the splat by their animation.
    const std::vector<Sprite*> shards = [&] {
        std::vector<Sprite*> out;
        ObjectList& effects = frames.list(kEffectsList);
        for (int i = 1; i <= effects.instance_count(); ++i) {
            auto* e = static_cast<Sprite*>(effects.instance(i));
            if (e->get_animation_name() == "Default2") out.push_back(e);
        }
        return out;
    }();
    ASSERT_EQ(shards.size(), 4u);
    EXPECT_EQ(value(splat, kEffectsAnimDestroy), 1);
    // The shards fly 1200 px/s for their 8 ticks of life.
    const double start_x = shards[0]->exact_x;
    bool splat_gone = false;
    // A shard starts with a life of 8: none may end on ticks 1 to 7, and all must have ended after
    // tick 8. The splat's end is merely recorded, as the exact tick on which its animation
    // finishes is not checked.
    for (int t = 1; t <= 8; ++t) {
        tick();
        splat_gone = splat_gone || !in_list(splat);
        if (t < 8) {
            for (Sprite* s : shards) EXPECT_FALSE(destroyed(*s)) << t;
        }
    }
    // 1200 / 60 = 20 pixels a tick makes 160 over 8 ticks, of which 160 x 0.7071 = 113.14 fall on
    // x. Positions are truncated when a piece is placed but not while it flies, hence the tiny
    // tolerance.
    EXPECT_NEAR(shards[0]->exact_x - start_x, 8 * 1200 / 60.0 * std::cos(45 / 57.29577951308232), 1e-9);
    for (Sprite* s : shards) EXPECT_TRUE(destroyed(*s));
    EXPECT_TRUE(splat_gone);  // removed when its one play ended
    // An ended shard leaves the list when the next tick empties the destroy queue.
    tick();
    for (Sprite* s : shards) EXPECT_FALSE(in_list(*s));
    // The source bursts once and stays: it has no end of its own.
    EXPECT_TRUE(in_list(source));
    EXPECT_FALSE(destroyed(source));
}

}  // namespace effect_bursts_test
