/*
 * Exercises thrown debris and the drop pod. Debris is linked by number to two other objects:
 * kEffectsVariable3 names the NPC that threw it and kEffectsVariable6 names an anchor, which tied
 * debris pulls along and releases when it is batted or breaks. kEffectsVariable2 is 0 while the
 * debris is live and above 0 once a wrench has batted it, which also ends its harm to the player.
 * The tests create the linked objects, call run() for one update and read the values, hit boxes
 * and smoke that result. The drop pod is updated directly and needs no selection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace thrown_debris_test {

using level_objects_test::LevelObjectsFixture;

constexpr double kAnchor = 77;

class ThrownDebrisTest : public LevelObjectsFixture {
public:
    ThrownDebrisTest() { frames.frame_time = 10; }
    // Debris at (500, 400) past its first tick, selected as the dispatcher
    // leaves it for the group.
    Sprite& debris(double tied = 0) {
        Sprite& d = effect(25, 500, 400);
        // Skips the first-tick setup, which would otherwise give the debris a spin and, if tied,
        // create another anchor. The test for new debris puts this back to 0.
        set_value(d, kEffectsSet, 1);
        set_value(d, kEffectsVariable, tied);
        set_value(d, kEffectsMoveDir, 300);
        set_value(d, kEffectsGravity, -500);
        set_value(d, kEffectsVariable3, 5);
        set_value(d, kEffectsVariable4, 11);
        set_value(d, kEffectsVariable6, kAnchor);
        return d;
    }
    Sprite& anchor() {
        Sprite& a = place(kChargeList, 0, 0);
        set_value(a, kDebrisAnchorId, kAnchor);
        return a;
    }
    Sprite& wrench(double attack) {
        // Ten pixels from where debris() puts its sprite, so the two overlap without any movement.
        Sprite& w = place(kRandomsList, 490, 390);
        set_value(w, kRandomsType, 0);
        set_value(w, kRandomsValue6, attack);
        return w;
    }
    void run() {
        frames.list(kEffectsList).select_all();
        // The tests also create smoke, flashes and pods in this list, so the selection is cut down
        // to type 25 as the dispatcher would do.
        keep_value(frames.list(kEffectsList), kEffectsType, 25);
        update_thrown_debris(frames);
    }
    std::vector<Sprite*> player_boxes() const {
        std::vector<Sprite*> out;
        for (Sprite* r : made(kRandomsList)) {
            // The list also holds the wrench and other kinds of object, so only boxes aimed at the
            // player are counted.
            if (value(*r, kRandomsValue3) == kHitPlayer) out.push_back(r);
        }
        return out;
    }
};

TEST_F(ThrownDebrisTest, TheSpinningWrenchBatsDebrisBackOnceAndItStopsHurting) {
    struct Case {
        const char* what;
        double tied;
        bool thrower;
        double attack;
        double movedir_after, gravity_after;
        bool batted;
    };
    // Debris starts at 300 with gravity -500. Free debris is reversed at double speed, to -600.
    // Tied debris is reversed at the same speed if its thrower, NPC 5, is there. With the thrower
    // gone it keeps its flight but still counts as batted. In that last situation the anchor is
    // released too.
    const Case cases[] = {
        {"free debris", 0, false, kWrenchSpin, -600, 500, true},
        {"tied debris, its thrower there", 1, true, kWrenchSpin, -300, 500, true},
        {"tied debris, its thrower gone", 1, false, kWrenchSpin, 300, -500, true},
        {"a wrench swing does not bat", 0, false, kWrenchSwing, 300, -500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& d = debris(c.tied);
        Sprite& a = anchor();
        Sprite& w = wrench(c.attack);
        Sprite& npc = place(kNpcList, 900, 400);
        // Debris names NPC 5 as its thrower, so an id of 6 stands for a thrower that is gone.
        set_value(npc, kNpcId, c.thrower ? 5 : 6);
        run();
        EXPECT_EQ(value(d, kEffectsMoveDir), c.movedir_after);
        EXPECT_EQ(value(d, kEffectsGravity), c.gravity_after);
        EXPECT_EQ(value(d, kEffectsVariable2) > 0, c.batted);
        EXPECT_EQ(value(a, kDebrisAnchorRelease), c.batted && c.tied == 1 ? 1 : 0);
        EXPECT_EQ(player_boxes().size(), c.batted ? 0u : 1u);
        std::size_t smoke = 0;
        for (const Sprite* e : made(kEffectsList)) smoke += e->is_animation("Smoke 1") ? 1 : 0;
        EXPECT_EQ(smoke, c.batted ? 1u : 0u);
        if (c.batted) {
            // Batted debris is out of the wrench's reach and harmless from now on.
            next_tick();
            run();
            // The wrench still overlaps here, so a second bat would turn the speed round again.
            EXPECT_EQ(value(d, kEffectsMoveDir), c.movedir_after);
            EXPECT_TRUE(player_boxes().empty());
        }
        // Everything is removed between cases, since a leftover wrench or NPC would act on the
        // next debris.
        for (FrameObject* o : {static_cast<FrameObject*>(&d), static_cast<FrameObject*>(&a), static_cast<FrameObject*>(&w),
                               static_cast<FrameObject*>(&npc)}) {
            o->destroy();
        }
        next_tick();
    }
}

TEST_F(ThrownDebrisTest, LiveDebrisHurtsThePlayerAndDrawsItsAnchorAlong) {
    Sprite& d = debris(1);
    Sprite& a = anchor();
    Sprite& other = place(kChargeList, 10, 10);
    set_value(other, kDebrisAnchorId, kAnchor + 1);
    run();
    const std::vector<Sprite*> boxes = player_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->width, 64);
    EXPECT_EQ(boxes[0]->height, 64);
    // The 11 that debris() stored in kEffectsVariable4 is handed on to the hit box.
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 11);
    EXPECT_EQ(boxes[0]->layer, &frames.layer(2));
    EXPECT_EQ(a.exact_x, 500);
    EXPECT_EQ(a.exact_y, 400);
    // Its id is 78 rather than 77, so only the matching anchor may be pulled to the debris.
    EXPECT_EQ(other.exact_x, 10);
    EXPECT_FALSE(destroyed(d));
}

TEST_F(ThrownDebrisTest, NewDebrisSpinsWithItsFlightAndTiedDebrisGetsAnAnchorAndAFlash) {
    place(kNpcList, 800, 300);
    const Sprite& thrower = first_sprite(frames, kNpcList);
    Sprite& right = debris(1);
    set_value(right, kEffectsSet, 0);
    Sprite& left = debris(0);
    set_value(left, kEffectsSet, 0);
    set_value(left, kEffectsMoveDir, -300);
    run();
    // The spin is checked as a range whose sign follows the flight: positive when moving right and
    // negative when moving left.
    EXPECT_TRUE(in_range(value(right, kEffectsAngle), 500, 1500));
    EXPECT_TRUE(in_range(value(left, kEffectsAngle), -1500, -500));
    EXPECT_EQ(value(right, kEffectsSet), 1);
    const std::vector<Sprite*> anchors = made(kChargeList);
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(value(*anchors[0], kDebrisAnchorId), kAnchor);
    EXPECT_EQ(value(*anchors[0], kDebrisAnchorLift), -880);
    EXPECT_EQ(value(*anchors[0], kDebrisAnchorMark), 1);
    EXPECT_FALSE(anchors[0]->is_visible());
    std::vector<Sprite*> flashes;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kDeflectFlashEffect) flashes.push_back(e);
    }
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->exact_x, std::trunc(thrower.exact_x));
    EXPECT_EQ(flashes[0]->exact_y, std::trunc(thrower.exact_y - thrower.get_scaled_height() / 2));
    // The flash carries the anchor's id, which ties it to the same throw.
    EXPECT_EQ(value(*flashes[0], kEffectsVariable2), kAnchor);
}

TEST_F(ThrownDebrisTest, FreeBattedDebrisLeavesAfterFifteenUnits) {
    Sprite& d = debris(0);
    // Starts at the limit, so one update is enough to remove free debris. The tied one begins with
    // the same count and must keep exactly 15.
    set_value(d, kEffectsVariable2, 15);
    Sprite& tied = debris(1);
    set_value(tied, kEffectsVariable2, 15);
    run();
    EXPECT_TRUE(destroyed(d));
    EXPECT_FALSE(destroyed(tied));  // tied debris never counts up
    EXPECT_EQ(value(tied, kEffectsVariable2), 15);
    const std::vector<Sprite*> fx = made(kEffectsList);
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_TRUE(fx[0]->is_animation("Smoke 1"));
}

TEST_F(ThrownDebrisTest, BurningDebrisSharesOnePuffTimerAndFramesLoopInPairs) {
    Sprite& a = debris();
    Sprite& b = debris();
    Sprite& cold = debris();
    for (Sprite* d : {&a, &b}) {
        d->force_frame(95);
        // Holds the first frame of the pair being looped. From 95 the next frame would be 96,
        // beyond 94 and 95, so it returns to 94, while the cold debris steps from 10 to 11.
        set_value(*d, kEffectsVariable5, 94);
        set_value(*d, kEffectsVariable2, 1);  // batted, so no hit box in the count
    }
    cold.force_frame(10);
    set_value(cold, kEffectsVariable5, 10);
    set_value(cold, kEffectsVariable2, 1);
    run();
    auto puffs = [&] {
        std::size_t n = 0;
        for (const Sprite* e : made(kEffectsList)) n += e->is_animation("Explosion 1") ? 1 : 0;
        return n;
    };
    // Both burning pieces puff in the same update. If the first piece used up the shared timer for
    // the second, this would be 1.
    EXPECT_EQ(puffs(), 2u);
    EXPECT_EQ(a.get_frame(), 94);  // 96 is past its pair
    EXPECT_EQ(cold.get_frame(), 11);
    next_tick();
    // A sixtieth of a second is too short for another puff or another frame step, so both counts
    // below stay as they were.
    frames.frame_time += 1.0 / 60;
    run();
    EXPECT_EQ(puffs(), 0u);
    EXPECT_EQ(cold.get_frame(), 11);
}

TEST_F(ThrownDebrisTest, DebrisBreaksOnSolidsAndLetsItsAnchorGo) {
    Sprite& d = debris(1);
    Sprite& a = anchor();
    // Near enough to overlap the debris at (500, 400).
    place(kObstacleList, 510, 410);
    run();
    EXPECT_TRUE(destroyed(d));
    EXPECT_EQ(value(camera(frames), kScrollShake), 3);
    EXPECT_EQ(value(a, kDebrisAnchorRelease), 1);
    bool smoke = false;
    for (const Sprite* e : made(kEffectsList)) smoke = smoke || e->is_animation("Smoke 2");
    EXPECT_TRUE(smoke);
}

TEST_F(ThrownDebrisTest, ADropPodEasesTowardItsTargetAndHatchesAt80) {
    struct Case {
        double short_range;
        const char* data;
    };
    // The second number is the pod's height after two updates: 400 moves to 408.33, then 91.67 * 5
    // / 60 = 7.64 more gives 415.97, written as 415. The short-range flag changes the last three
    // numbers from 200,200,1 to 50,50,0.
    for (const Case& c : {Case{0, "500,415,200,200,1"}, Case{1, "500,415,50,50,0"}}) {
        SCOPED_TRACE(c.data);
        Sprite& pod = effect(26, 500, 400);
        set_value(pod, kEffectsVariable, 500);
        set_value(pod, kEffectsVariable3, c.short_range);
        // Each update adds 1, so the first leaves 79 and the second reaches 80, where the pod
        // hatches.
        set_value(pod, kEffectsVariable2, 78);
        update_drop_pod(frames, pod);
        EXPECT_DOUBLE_EQ(pod.exact_y, 400 + 100 * 5.0 / 60);
        EXPECT_TRUE(made(kNpcList).empty());
        update_drop_pod(frames, pod);
        EXPECT_TRUE(destroyed(pod));
        const std::vector<Sprite*> npcs = made(kNpcList);
        ASSERT_EQ(npcs.size(), 1u);
        EXPECT_EQ(value(*npcs[0], kNpcType), 6);
        EXPECT_EQ(string(*npcs[0], kNpcStrData), c.data);
        const std::vector<Sprite*> rings = made(kRandomsList);
        ASSERT_EQ(rings.size(), 1u);
        EXPECT_EQ(value(*rings[0], kRandomsType), 5);
        EXPECT_EQ(value(*rings[0], kRandomsValue2), 2);
        EXPECT_EQ(value(*rings[0], kRandomsGrey), 1);
        next_tick();
    }
}

}  // namespace thrown_debris_test
