/*
 * Checks the pulse bombs (Effects of type 13) and the fire bombs (type 12): flight, pulsing,
 * contact, leaving the view, and what they make on the way. Harm is not looked for on a victim but
 * read from the hit boxes that the bombs add to the Randoms list, with their size, strength and
 * target in the box's values. Most tests call one group through run(), which first selects the
 * Effects of that group's type; the test of the solid blocks goes through the whole dispatcher,
 * because the blocks are moved outside the bombs' group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/vocabulary/overlap_marks.h"
#include "level_objects_test_support.h"

namespace bombs_test {

using level_objects_test::LevelObjectsFixture;

class BombTest : public LevelObjectsFixture {
public:
    BombTest() {
        // The cases for leaving the view are measured from this size: 1312 is 1280 + 32 and 752 is
        // 720 + 32.
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
    }
    std::vector<Sprite*> made_of_type(int list, double type) const {
        std::vector<Sprite*> out;
        for (Sprite* r : made(list)) {
            if (value(*r, kRandomsType) == type) out.push_back(r);
        }
        return out;
    }
    // Randoms of type 0 are the hit boxes here; the ring emitters have type 5.
    std::vector<Sprite*> hit_boxes() const { return made_of_type(kRandomsList, 0); }
    std::vector<Sprite*> made_with_animation(const char* name) const {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (e->get_animation_name() == name) out.push_back(e);
        }
        return out;
    }
    // A pulse bomb armed by the player, flying.
    Sprite& armed_bomb(double x, double y) {
        Sprite& bomb = effect(13, x, y);
        set_value(bomb, kEffectsVariable4, 1);
        return bomb;
    }
    // The group on the Effects of its type, as the dispatcher gives them.
    void run(void (*group)(Frames&)) {
        // A group other than update_fire_bombs gets type 13, so a third group would need its own
        // case here.
        const double type = group == update_fire_bombs ? 12 : 13;
        ObjectList& effects = frames.list(kEffectsList);
        // An earlier run may have left the list narrowed to another type, and keep_if can only
        // narrow it further.
        effects.select_all();
        keep_if(effects, [&](const FrameObject& e) { return value(e, kEffectsType) == type; });
        group(frames);
    }
};

// ---------------------------------------------------------------------------
// Pulse bombs.

// The landing test counts a pair when it starts to overlap: a bomb touching
// a solid when it is armed counts at once; a contact both sides already
// carry from the last test does not, and counts again on the next.
TEST_F(BombTest, AnArmedPulseBombExplodesOnANewContactWithASolid) {
    constexpr std::uint32_t kMark = overlap_bit(OverlapMark::kPulseBombLanding);
    struct Case {
        const char* what;
        double wall_x;          // the bomb is at 500, 400
        std::uint32_t carried;  // marks both carry from an earlier test
        int exploding_tick;     // 0: never within three ticks
    };
    const Case cases[] = {
        {"touching when armed", 490, 0, 1},
        {"contact carried from the last test", 490, kMark, 2},
        {"no contact", 700, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& bomb = armed_bomb(500, 400);
        Sprite& wall = place(kObstacleList, c.wall_x, 390);
        bomb.overlap_marks = c.carried;
        wall.overlap_marks = c.carried;
        for (int tick = 1; tick <= 3; ++tick) {
            run(update_pulse_bombs);
            // An exploding_tick of 0 has to be ruled out first, since every tick is at or above 0
            // and the bomb would be expected to go at once.
            EXPECT_EQ(destroyed(bomb), c.exploding_tick != 0 && tick >= c.exploding_tick) << tick;
            if (destroyed(bomb)) break;
        }
        // A live armed bomb hurts enemies around it on every tick.
        const std::vector<Sprite*> boxes = hit_boxes();
        ASSERT_FALSE(boxes.empty());
        // This holds for the bomb that explodes in its first tick too: its box of 128 comes ahead
        // of the blast's.
        EXPECT_EQ(boxes.front()->get_scaled_width(), 128);
        EXPECT_EQ(value(*boxes.front(), kRandomsValue2), 80);
        EXPECT_EQ(value(*boxes.front(), kRandomsValue3), 0);
        bomb.destroy();
        // The next bomb is placed at the same spot, so a wall left here would touch it and spoil
        // the case without contact.
        wall.destroy();
        next_tick();
    }
}

TEST_F(BombTest, APulseBombExplosionShakesRingsAndHurtsEnemiesOnce) {
    Sprite& first = armed_bomb(500, 400);
    set_value(first, kEffectsMoveDir, 135);
    // Five pixels from the first, so both touch the wall in the same tick. One emitter is expected
    // for the pair, and its x of 500 and direction of 135 show that it came from the first bomb.
    Sprite& second = armed_bomb(505, 400);
    place(kObstacleList, 490, 390);
    run(update_pulse_bombs);
    EXPECT_TRUE(destroyed(first));
    EXPECT_TRUE(destroyed(second));
    const std::vector<Sprite*> emitters = made_of_type(kRandomsList, 5);
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_EQ(value(*emitters[0], kRandomsValue2), 4);
    EXPECT_EQ(value(*emitters[0], kRandomsValue3), 135);
    EXPECT_EQ(emitters[0]->exact_x, 500);
    EXPECT_EQ(emitters[0]->layer, &frames.layer(1));
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    Sprite* blast = nullptr;
    // The live bombs' boxes are of type 0 as well, 128 wide, so the blast is told apart by its
    // width of 140.
    for (Sprite* b : hit_boxes()) {
        if (b->get_scaled_width() == 140) blast = b;
    }
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->layer, &frames.layer(6));
    EXPECT_EQ(value(*blast, kRandomsValue2), 100);
    EXPECT_EQ(value(*blast, kRandomsValue4), 20);
    EXPECT_EQ(value(*blast, kRandomsValue6), 100);
    EXPECT_EQ(value(*blast, kRandomsDamageType), 4);
}

// A solid block tagged 66 stands at its work position only around the
// pulse bombs' group: bombs land on it, nothing after them finds it there.
TEST_F(BombTest, TheBombBoxesAreSolidOnlyForPulseBombs) {
    // The block is parked away from the bomb, and its work position is right on it. The bomb can
    // explode only if the pass moves the block there first.
    Sprite& box = place(kSolidBlockList, 0, -200);
    set_value(box, kSolidBlockTag, 66);
    set_value(box, kSolidBlockWorkX, 500);
    set_value(box, kSolidBlockWorkY, 400);
    Sprite& bomb = armed_bomb(500, 400);
    update_generic_level_objects(frames);
    EXPECT_TRUE(destroyed(bomb));
    EXPECT_EQ(box.exact_x, 0);
    EXPECT_EQ(box.exact_y, -200);
}

TEST_F(BombTest, EnemyPulseBombsHurtThePlayerAndLeaveTheViewOnAllSides) {
    struct Case {
        const char* what;
        double x, y;
        bool gone;
    };
    // The limits differ by side: 32 pixels past the right or bottom edge is already out, while at
    // the top -32 still counts as inside and -33 does not.
    const Case cases[] = {
        {"inside", 640, 360, false}, {"right", 1312, 360, true}, {"left", -33, 360, true},
        {"below", 640, 752, true},   {"above", 640, -33, true},  {"just above", 640, -32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& bomb = effect(13, c.x, c.y);
        // The box's kRandomsValue3 comes out equal to this value: 2 here for the player, 0 for the
        // armed bombs, which leave it unset.
        set_value(bomb, kEffectsVariable, 2);
        run(update_pulse_bombs);
        EXPECT_EQ(destroyed(bomb), c.gone);
        EXPECT_EQ(value(bomb, kEffectsVariable4), 9);
        const std::vector<Sprite*> boxes = hit_boxes();
        // A box is made even on the tick in which the bomb leaves the view.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->get_scaled_width(), 36);
        EXPECT_EQ(value(*boxes[0], kRandomsValue2), 9);
        EXPECT_EQ(value(*boxes[0], kRandomsValue3), 2);
        bomb.destroy();
        next_tick();
    }
}

// However many bombs' timers fire, one puff follows, around the first of
// them, its y offset drawn before its x.
TEST_F(BombTest, PulseBombPuffsOncePerTickAtTheFirstThatFired) {
    Sprite& first = effect(13, 500, 400, 3);
    Sprite& second = effect(13, 800, 300);
    Sprite& quiet = effect(13, 900, 300);
    set_value(first, kEffectsVariable3, 1);
    set_value(second, kEffectsVariable3, 1.5);
    set_value(quiet, kEffectsVariable3, -3);
    // Draws the two numbers in advance, then sets the same seed again for the group. The positions
    // match only while the group draws y before x and nothing draws ahead of it.
    random_seed = 77;
    const int dy = random(41);
    const int dx = random(41);
    random_seed = 77;
    run(update_pulse_bombs);
    const std::vector<Sprite*> puffs = made_with_animation("Explosion 1");
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->exact_x, 500 - 20 + dx);
    EXPECT_EQ(puffs[0]->exact_y, 400 - 20 + dy);
    EXPECT_EQ(puffs[0]->layer, &frames.layer(3));
    // A timer gains 1 a tick and gives back 4 when it fires: 1 ends at -2 and 1.5 at -1.5. The
    // second bomb's timer is wound back although it makes no puff; the quiet one just climbs from
    // -3 to -2.
    EXPECT_DOUBLE_EQ(value(first, kEffectsVariable3), -2);
    EXPECT_DOUBLE_EQ(value(second, kEffectsVariable3), -1.5);
    EXPECT_DOUBLE_EQ(value(quiet, kEffectsVariable3), -2);
}

TEST_F(BombTest, BombsPulseInWidthAndColourWithTheirAge) {
    struct Case {
        double type, life;
        double width;  // of the 32-pixel image
        Color color;
        double life_after;
    };
    const Color white = Color::white();
    const Color red{255, 0, 0, 255};
    // The fire bomb steps through 2.5, 2 and 1.5 times the image, the pulse bomb through 1.5, 1
    // and 0.5. The last step sets the age back to 0, which starts the cycle again.
    const Case cases[] = {
        {12, 2, 80, white, 2}, {12, 4, 64, red, 4}, {12, 6, 48, white, 0},
        {13, 2, 48, white, 2}, {13, 5, 32, red, 5}, {13, 7, 16, white, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.life));
        Sprite& bomb = effect(c.type, 640, 360);
        set_value(bomb, kEffectsLife, c.life);
        run(c.type == 12 ? update_fire_bombs : update_pulse_bombs);
        EXPECT_EQ(bomb.get_frame(), 4);
        EXPECT_FLOAT_EQ(bomb.get_scaled_width(), c.width);
        EXPECT_FLOAT_EQ(bomb.get_scaled_height(), c.width);
        EXPECT_EQ(bomb.blend_color.r, c.color.r);
        EXPECT_EQ(bomb.blend_color.g, c.color.g);
        EXPECT_EQ(value(bomb, kEffectsLife), c.life_after);
        bomb.destroy();
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// Fire bombs.

TEST_F(BombTest, AFireBombFliesItsOwnArcAndBurnsThePlayerOutsideCutscenes) {
    // One tick moves the bomb by -120 / 60 = -2 across and -600 / 60 = -10 down, then adds 25 to
    // the falling speed. The box is made after the move, hence its x of 498.
    Sprite& bomb = effect(12, 500, 400);
    set_value(bomb, kEffectsMoveDir, -120);
    set_value(bomb, kEffectsVariable, -600);
    run(update_fire_bombs);
    EXPECT_DOUBLE_EQ(bomb.exact_x, 498);
    EXPECT_DOUBLE_EQ(bomb.exact_y, 390);  // with the speed from before the tick
    EXPECT_DOUBLE_EQ(value(bomb, kEffectsVariable), -575);
    std::vector<Sprite*> boxes = hit_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->get_scaled_width(), 64);
    EXPECT_EQ(boxes[0]->exact_x, 498);
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 15);
    EXPECT_EQ(value(*boxes[0], kRandomsValue3), 2);
    next_tick();

    // A cutscene takes away the box but does not stop the flight, as the y below shows.
    set_value(player_controller(frames), kMotherCutscene, 1);
    run(update_fire_bombs);
    EXPECT_TRUE(hit_boxes().empty());
    EXPECT_DOUBLE_EQ(bomb.exact_y, 390 - 575.0 / 60);
}

TEST_F(BombTest, AFireBombLeavesTheViewEverywhereButAbove) {
    struct Case {
        const char* what;
        double x, y;
        bool gone;
    };
    // A bomb above the view may still fall back into it, so no height is too great.
    const Case cases[] = {
        {"far above", 640, -900, false}, {"right", 1312, 360, true}, {"left", -33, 360, true},
        {"below", 640, 752, true},       {"inside", 640, 360, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& bomb = effect(12, c.x, c.y);
        // Not 0: a bomb with this value left unset falls by the usual 25 a tick, as in the arc
        // test.
        set_value(bomb, kEffectsVariable2, 0.0001);  // no fall to speak of
        run(update_fire_bombs);
        EXPECT_EQ(destroyed(bomb), c.gone);
        bomb.destroy();
        next_tick();
    }
}

// A trail timer that starts below 0 holds the after-images back until it
// has climbed to 0; then one every 3 ticks. Puffs come every 5 ticks, the
// y offset drawn first.
TEST_F(BombTest, FireBombTrailAndPuffTimers) {
    Sprite& bomb = effect(12, 640, 360);
    set_value(bomb, kEffectsVariable2, 0.0001);
    set_value(bomb, kEffectsVariable8, -5);
    std::vector<int> trail_ticks;
    std::vector<int> puff_ticks;
    for (int tick = 1; tick <= 12; ++tick) {
        run(update_fire_bombs);
        for (Sprite* e : made(kEffectsList)) {
            // After-images have no animation name to go by here, so they are known by these two
            // values together.
            if (value(*e, kEffectsVariable) == 1 && value(*e, kEffectsResize) == -150) trail_ticks.push_back(tick);
            if (e->get_animation_name() == "Explosion 2") {
                puff_ticks.push_back(tick);
                EXPECT_EQ(e->layer, &frames.layer(6));
            }
        }
        next_tick();
    }
    EXPECT_EQ(trail_ticks, (std::vector<int>{5, 8, 11}));
    EXPECT_EQ(puff_ticks, (std::vector<int>{5, 10}));

    for (Sprite* e : made(kEffectsList)) e->destroy();
    bomb.set_position(640, 360);
    // One tick short of the 5 between puffs, so the next run makes one.
    set_value(bomb, kEffectsVariable3, 4);
    random_seed = 99;
    const int dy = random(81);
    const int dx = random(81);
    random_seed = 99;
    run(update_fire_bombs);
    const std::vector<Sprite*> puffs = made_with_animation("Explosion 2");
    ASSERT_EQ(puffs.size(), 1u);
    // The bomb has a slight fall, so its y is no longer whole; the puff starts from the position
    // with the fraction cut off.
    EXPECT_EQ(puffs[0]->exact_x, static_cast<int>(bomb.exact_x) - 40 + dx);
    EXPECT_EQ(puffs[0]->exact_y, static_cast<int>(bomb.exact_y) - 40 + dy);
}

}  // namespace bombs_test
