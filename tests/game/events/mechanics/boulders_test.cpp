/*
 * Checks which hitters break a boulder and what follows when one breaks. A test sets up resting
 * boulders, places shots or hit boxes over them and runs either the boulders' step alone or a
 * whole tick. A bashed boulder loses its solid block, is recorded in the progress under its room's
 * key, leaves "rocksbashed" for the feedback step and makes blasts that can break a neighbour one
 * tick later. It then flies off, fades and is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "mechanics_test_support.h"

namespace boulders_test {

using level_frame::TestSoundBank;
using mechanics_test::MechanicsTest;

// Boulders in room "13+" of area "city", the player far off.
class BoulderTest : public MechanicsTest {
protected:
    BoulderTest() {
        put_player(3000, 3000);
        set_room("city", "13+");
        frames.working().insert_double("basefx_vol", 1);
        frames.working().set_double("basefx_vol", 1);
        for (int n : {20, 27, 29}) sounds.add_sound(n);
    }
    // A boulder, set up (resting, with its solid block) by one tick.
    Sprite& boulder(int x, int y, bool hard = false) {
        Sprite& b = mechanic(kKindBoulder, x, y);
        set_value(b, kObject162BoulderStopsBombs, hard ? 1 : 0);
        // This ticks the whole frame, so a hitter placed earlier would already act on the
        // boulders. The tests therefore make their boulders first and their hitters afterwards.
        tick();
        return b;
    }
    Sprite& shot(int x, int y, double kind, double piercing = 0) {
        Sprite& s = place(create_object_142, x, y, kLayerSprites);
        set_value(s, kObject142Type, kind);
        // The life of 5 is a marker for the tests: 0 afterwards means that the boulder stopped the
        // shot, 5 that it did not.
        set_value(s, kObject142Life, 5);
        set_value(s, kObject142BombState, piercing);
        return s;
    }
    Sprite& bomb_box(int x, int y) {
        Sprite& r = place(create_Randoms, x, y, kLayerSprites);
        set_value(r, kRandomsValue6, 100);
        return r;
    }
    // The boulders' step alone, as the group runs it, without the rumble
    // that the group's next step plays and removes.
    void boulders_only() {
        // The order matters: what the last step destroyed is cleared first, and what this step
        // makes is committed only after it, so new blasts can hit from the next call on.
        frames.process_destroy_queue();
        narrow(frames, kObject162List, value_equals(kObject162Kind, kKindBoulder), [&] { update_boulders(frames); });
        frames.commit_new_instances();
        frames.loop_count += 1;
    }
    int live_blocks_of(const Sprite& b) {
        int n = 0;
        for (Sprite* block : instances(kSolidBlockList)) {
            // A block is tied to its boulder by the owner id. One that is destroyed but not yet
            // cleared from the frame must not count as live.
            n += value(*block, kSolidBlockOwner) == value(b, kObject162Id) && !is_destroyed(*block) ? 1 : 0;
        }
        return n;
    }
    // Comparing with "at least" also counts a boulder whose state has already moved on to a higher
    // value than kBoulderBashed.
    bool bashed(const Sprite& b) { return value(b, kObject162Setup) >= kBoulderBashed; }
    TestSoundBank sounds;
};

TEST_F(BoulderTest, EachHitterBreaksOnlyItsKindOfBoulder) {
    struct Case {
        const char* name;
        bool hard;
        double shot_kind;  // 0: a bomb's hit box instead
        double piercing;
        bool breaks;
        bool shot_stopped;
    } cases[] = {
        {"charged shot, soft", false, -1, 0, true, false},
        {"charged shot, hard: glances off", true, -1, 0, false, true},
        {"plain shot, soft", false, 1, 0, false, false},
        {"piercing shot, hard", true, -2, 1, true, true},
        {"spent piercing shot, hard", true, -2, 0, false, false},
        {"piercing shot, soft", false, -2, 1, false, false},
        {"bomb, hard", true, 0, 0, true, false},
        {"bomb, soft", false, 0, 0, false, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, a glance sound from an earlier case could satisfy the check for
        // channel 20.
        TestSoundBank::reset_channels();
        // The cases do not destroy their boulders, so each one gets its own place, from x 300 in
        // steps of 200 up to 1700.
        const int x = 300 + 200 * row++;
        Sprite& b = boulder(x, 400, c.hard);
        EXPECT_EQ(live_blocks_of(b), 1);
        Sprite& hitter = c.shot_kind == 0 ? bomb_box(x + 4, 404) : shot(x + 4, 404, c.shot_kind, c.piercing);
        boulders_only();
        EXPECT_EQ(bashed(b), c.breaks);
        EXPECT_EQ(live_blocks_of(b), c.breaks ? 0 : 1) << "a bashed boulder's block goes";
        if (c.shot_kind != 0) {
            EXPECT_EQ(value(hitter, kObject142Life), c.shot_stopped ? 0 : 5);
        }
        if (c.hard && c.shot_kind == -1) {
            EXPECT_NE(TestSoundBank::channel_of(20), -1) << "the glance's sound";
        }
        hitter.destroy();
        for (Sprite* r : instances(kRandomsList)) r->destroy();  // the blasts of this case
    }
}

TEST_F(BoulderTest, APlainShotOfAGlancingHitBoxIsTurnedBackAndItsBoxMarked) {
    Sprite& b = boulder(400, 400, true);
    Sprite& box = place(create_Randoms, 100, 100, kLayerSprites);
    // The box lies far from the boulder and shares only the id 7 with the shot, so the mark it
    // gets must come through that id and not through an overlap.
    set_value(box, kRandomsId, 7);
    set_value(box, kRandomsValue6, 1);
    Sprite& s = shot(404, 404, 1);
    set_value(s, kObject142Id, 7);
    s.set_angle(180);
    Sprite& pellet = shot(410, 410, 3);
    boulders_only();
    EXPECT_EQ(value(s, kObject142Life), 5);
    EXPECT_EQ(value(s, kObject142Speed), 847);
    EXPECT_EQ(value(s, kObject142NoHitbox), 1);
    // The shot is sent back within about 45 degrees of straight: starting from 180, a turn of 135
    // to 224 leaves it between 45 and -44.
    const float turned = 180 - s.get_angle();
    EXPECT_GE(turned, 135);
    EXPECT_LE(turned, 224);
    EXPECT_EQ(value(box, kRandomsValue1), 1);
    EXPECT_EQ(value(pellet, kObject142Life), 0) << "a pellet stops";
    EXPECT_EQ(value(pellet, kObject142NoHitbox), 1);
    EXPECT_FALSE(bashed(b));
}

TEST_F(BoulderTest, ALastingOverlapCountsOnlyWhenItBegins) {
    Sprite& b = boulder(400, 400, true);
    Sprite& s = shot(404, 404, -1);
    boulders_only();
    EXPECT_EQ(value(s, kObject142Life), 0);
    // Restoring the life without moving the shot keeps the overlap going. If each tick of overlap
    // counted as a hit, the life would drop to 0 again.
    set_value(s, kObject142Life, 5);
    boulders_only();
    EXPECT_EQ(value(s, kObject142Life), 5) << "still overlapping: no new hit";
    EXPECT_FALSE(bashed(b));
}

TEST_F(BoulderTest, TwoBashedInOneTickAreBothRecordedAndTheirBlastsBreakTheNeighbourNextTick) {
    Sprite& a = boulder(400, 400);
    Sprite& b = boulder(800, 400);
    Sprite& neighbour = boulder(850, 400);
    const std::string key = "boulders+city+13+";
    // Each shot touches one boulder only.
    shot(390, 404, -1);
    shot(796, 404, -1);
    set_value(neighbour, kObject162BoulderStopsBombs, 1);  // no shot breaks it
    boulders_only();
    EXPECT_TRUE(bashed(a));
    EXPECT_TRUE(bashed(b));
    EXPECT_FALSE(bashed(neighbour)) << "the blasts are made in this tick";
    // Entries are appended in the order of bashing, each equal to the boulder's x times its y and
    // followed by a comma: 400 * 400 = 160000, 800 * 400 = 320000.
    EXPECT_EQ(frames.progress().get_value(key).get_string(), "160000,320000,");
    // The second boulder bashed in the same step does not overwrite the value. It can still be
    // read here because boulders_only leaves out the feedback step that removes it.
    EXPECT_EQ(frames.working().get_number("rocksbashed"), 400) << "the first boulder's x";
    EXPECT_EQ(live_blocks_of(a), 0);
    EXPECT_EQ(live_blocks_of(b), 0);
    boulders_only();
    EXPECT_TRUE(bashed(neighbour)) << "the blast of its neighbour";
    EXPECT_EQ(frames.progress().get_value(key).get_string(), "160000,320000,340000,");

    play_bashed_rocks_feedback(frames);
    EXPECT_FALSE(has_working("rocksbashed"));
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_NE(TestSoundBank::channel_of(29), -1);
    EXPECT_NE(TestSoundBank::channel_of(27), -1);
}

TEST_F(BoulderTest, ABashedBoulderFliesOffFadingAndIsGone) {
    Sprite& b = boulder(400, 400);
    shot(404, 404, -1);
    tick();
    ASSERT_EQ(value(b, kObject162Setup), kBoulderFlying);
    EXPECT_FALSE(has_working("rocksbashed")) << "the rumble was played in the same tick";
    int n = 0;
    // The boulder stays opaque until its fall value reaches 1000, and the fade shows on the tick
    // after that. The count n carries over into the next loop, so the two share one limit and a
    // boulder that never goes fails the test.
    while (value(b, kObject162BoulderFall) < 1000 && n++ < 200) {
        EXPECT_EQ(b.blend_color.a, 255);
        tick();
    }
    tick();
    EXPECT_LT(b.blend_color.a, 255);
    while (!is_destroyed(b) && n++ < 400) tick();
    EXPECT_TRUE(is_destroyed(b));
}

}  // namespace boulders_test
