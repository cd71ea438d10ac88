/*
 * Tests machine gauges, the mother tree's root and hanging pieces, and goop plants, first by
 * calling their updates directly and at the end through the dispatcher. The objects find each
 * other by numbers stored in their values: a gauge names its machine by id and its lamps and parts
 * by a link, and roots and pieces name their anchor by id. Direct calls skip the dispatcher's own
 * steps, swinging the plants and ageing the leaf timers, so those tests set such values by hand.
 * Created effects are read before next_tick commits them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/mechanics/mechanics.h"
#include "level_objects_test_support.h"

namespace mother_tree_test {

using level_objects_test::LevelObjectsFixture;

class MotherTreeTest : public LevelObjectsFixture {
public:
    // The base constructor has already entered the level, with content for effects and scenery.
    // Machines, lamps, plants and anchors are all of type kObject162List, so that type needs
    // animations as well.
    MotherTreeTest() {
        // The placed objects with the lamp animation, after their own first one.
        std::vector<Animation> placed;
        for (const ObjectType& type : kObjectTypes) {
            if (type.id == kObject162List) placed = placeholder_content(type).animations;
        }
        // Added at the end, so the type's own first animation keeps its place and lamp() can
        // switch to this one by name.
        placed.push_back(level_frame::placeholder_animation("Chest Lamp", 3, 60.0f, -1));
        level_frame::install_test_content(
            {{kEffectsList, level_objects_test::effects_animations()}, {kObject162List, placed}});
    }
    // The kind tells which role the object plays, and the id is what gauges, roots and pieces look
    // for.
    Sprite& placed(int kind, double id, double x = 1000, double y = 500) {
        Sprite& o = place(kObject162List, x, y);
        set_value(o, kObject162Kind, kind);
        set_value(o, kObject162Id, id);
        return o;
    }
    // The fill is a fraction from 0 to 1, the state is what a gauge copies, and a complete of 1
    // turns the gauge green.
    Sprite& machine(double id, double fill, double state, double complete = 0) {
        Sprite& m = placed(kKindGenerator, id);
        set_value(m, kObject162GeneratorDisplay, fill);
        set_value(m, kObject162GeneratorRunning, state);
        set_value(m, kObject162GeneratorPersistent, complete);
        return m;
    }
    // Holds two separate numbers: the machine to read from in kEffectsMoveDir, and the link shared
    // with lamps and parts in kEffectsVariable.
    Sprite& gauge(double machine_id, double link) {
        Sprite& g = effect(52, 300, 300);
        set_value(g, kEffectsMoveDir, machine_id);
        set_value(g, kEffectsVariable, link);
        return g;
    }
    // Stands at (700, 600), which fixes where its flash is expected. Its id is 0, because a gauge
    // finds it through the link alone.
    Sprite& lamp(double link) {
        Sprite& l = placed(kKindChest, 0, 700, 600);
        l.set_animation("Chest Lamp");
        l.stop_animation();
        set_value(l, kObject162ChestBulbs, link);
        return l;
    }
    Sprite& part(double link) {
        Sprite& p = placed(kKindCyclingLight, 0);
        set_value(p, kObject162ValueH, link);
        return p;
    }
    // Picks the flashes out of the effects made since the last commit by their frame, 122.
    std::vector<Sprite*> lamp_flashes() const {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (e->get_frame() == 122) out.push_back(e);
        }
        return out;
    }
    // Empties the list between cases, so that a lookup by id or link cannot find objects of an
    // earlier case.
    void clear_placed() {
        each_instance(frames, kObject162List, [](Sprite& o) { o.destroy(); });
        next_tick();
    }
    // The update works on the selection, so it runs inside one narrowed to kind 39; without that,
    // other kinds in the same list could be treated as plants.
    void run_goop_plants() {
        select_where(frames, kObject162List, value_equals(kObject162Kind, 39), [&] { update_goop_plants(frames); });
    }
};

// A gauge takes its height, colour and state from its machine; a complete
// machine turns it green; a frozen gauge only keeps its height in step.
TEST_F(MotherTreeTest, AGaugeFollowsItsMachine) {
    struct Case {
        const char* what;
        double fill, state, complete, gauge_state;
        double height;
        int r, g, b;
        double state_after;
    };
    // The height is 64 times the fill: 32, 64 and 16. The frozen gauge, state 4, still takes its
    // height from the machine but keeps its own colour 10, 20, 30 and its own state, although the
    // machine is complete and in state 2.
    const Case cases[] = {
        {"half full, running", 0.5, 1, 0, 0, 32, 255, 115, 0, 1},
        {"full, complete", 1, 2, 1, 0, 64, 0, 255, 0, 2},
        {"frozen", 0.25, 2, 1, 4, 16, 10, 20, 30, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine(7, c.fill, c.state, c.complete);
        // Its fill and state differ from those of machine 7, so a gauge reading the wrong machine
        // would show.
        placed(kKindGenerator, 8);  // another machine
        Sprite& g = gauge(7, 0);
        g.blend_color.set(10, 20, 30, 200);
        set_value(g, kEffectsVariable2, c.gauge_state);
        update_machine_gauges(frames, g);
        EXPECT_EQ(g.get_scaled_height(), c.height);
        EXPECT_EQ(g.blend_color.r, c.r);
        EXPECT_EQ(g.blend_color.g, c.g);
        EXPECT_EQ(g.blend_color.b, c.b);
        // Recolouring replaces red, green and blue and leaves the alpha as it was.
        EXPECT_EQ(g.blend_color.a, 200);
        EXPECT_EQ(value(g, kEffectsVariable2), c.state_after);
        g.destroy();
        clear_placed();
    }
}

// Lamps and parts follow the gauge's last copied state, with the machine
// there or not; state 1 flashes over the first lamp on every tick, and state
// 3 freezes the gauge after setting every part.
TEST_F(MotherTreeTest, AGaugeRelaysItsStateToLampsAndParts) {
    struct Case {
        double state;
        double lit;  // -1: unchanged
        double m, n, q;
        double state_after;
        int flashes;
    };
    // Lamps start at 7 and part values at 9, so an untouched value can be told from a written one.
    // State 1 switches all on and -1 all off, both setting N to 0.1. State 3 sets M and Q but
    // leaves N and the lamp alone, and state 2 changes nothing.
    const Case cases[] = {
        {1, 1, 1, 0.1, 1, 1, 1},
        {3, -1, 1, 9, 1, 4, 0},
        {-1, 0, 0, 0.1, 0, -1, 0},
        {2, -1, 9, 9, 9, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Sprite& g = gauge(99, 5);  // no machine 99
        // No machine supplies a height, so the 20 set here has to last through both ticks.
        g.set_height(20);
        set_value(g, kEffectsVariable2, c.state);
        Sprite& l = lamp(5);
        set_value(l, kObject162ChestPowered, 7);
        Sprite& other_lamp = lamp(6);
        // Two parts share the link, which shows that the gauge writes to both and does not stop at
        // the first.
        std::vector<Sprite*> parts = {&part(5), &part(5)};
        for (Sprite* p : parts) {
            for (int k : {kObject162ValueM, kObject162ValueN, kObject162ValueQ}) set_value(*p, k, 9);
        }
        // The second tick shows that the flash of state 1 repeats and that state 3, frozen to 4 by
        // the first tick, stays there with its parts unchanged.
        for (int tick = 0; tick < 2; ++tick) {
            update_machine_gauges(frames, g);
            EXPECT_EQ(lamp_flashes().size(), static_cast<std::size_t>(c.flashes));
            if (c.flashes > 0) {
                EXPECT_EQ(lamp_flashes()[0]->x, 700);
                // The flash sits 90 pixels above the lamp at (700, 600).
                EXPECT_EQ(lamp_flashes()[0]->y, 510);
            }
            // Commits this tick's flash, so the next count starts from none.
            next_tick();
        }
        EXPECT_EQ(g.get_scaled_height(), 20);
        EXPECT_EQ(value(l, kObject162ChestPowered), c.lit == -1 ? 7 : c.lit);
        EXPECT_EQ(value(other_lamp, kObject162ChestPowered), 0);
        for (Sprite* p : parts) {
            EXPECT_EQ(value(*p, kObject162ValueM), c.m);
            EXPECT_EQ(value(*p, kObject162ValueN), c.n);
            EXPECT_EQ(value(*p, kObject162ValueQ), c.q);
        }
        EXPECT_EQ(value(g, kEffectsVariable2), c.state_after);
        g.destroy();
        clear_placed();
    }
}

// The root grows to twice its image width at 200 pixels a second, keeping
// its aspect, carries its anchor and on its first update hangs the six
// pieces of frames 2 to 7 on it.
TEST_F(MotherTreeTest, TheRootGrowsCarriesItsAnchorAndMakesSixPieces) {
    Sprite& anchor = placed(0, 41, 0, 0);
    Sprite& root = effect(63, 800, 600);
    root.set_width(32);
    root.set_height(32);
    set_value(root, kEffectsVariable, 41);
    update_mother_tree_roots(frames, root);
    // One tick adds 200 / 60, about 3.33 pixels, to the starting 32.
    EXPECT_FLOAT_EQ(root.get_scaled_width(), 32 + 200.0 / 60);
    EXPECT_FLOAT_EQ(root.get_scaled_height(), root.get_scaled_width());
    // The root at (800, 600) puts its anchor 120 pixels to the right and 70 up, wherever the
    // anchor was before.
    EXPECT_EQ(anchor.x, 920);
    EXPECT_EQ(anchor.y, 530);
    EXPECT_TRUE(root.is_visible());

    const std::vector<Sprite*> pieces = made(kEffectsList);
    ASSERT_EQ(pieces.size(), 6u);
    // Entry i belongs to frame i + 2. Frames 2 and 3 have distance 0 and use their offset as
    // pixels to the side; for frames 4 to 7 the offset is an angle in degrees added to the
    // anchor's.
    const double distance[] = {0, 0, 142, 274, 236, 236};
    const double offset[] = {32, -24, -96, -82, -80, -80};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 2);
        const Sprite& p = *pieces[static_cast<std::size_t>(i)];
        EXPECT_EQ(value(p, kEffectsType), 64);
        EXPECT_EQ(value(p, kEffectsVariable), 41);
        EXPECT_TRUE(p.is_animation("Mother Tree"));
        EXPECT_EQ(p.get_frame(), i + 2);
        EXPECT_EQ(value(p, kEffectsVariable6), i + 2);
        EXPECT_EQ(value(p, kEffectsVariable2), distance[i]);
        EXPECT_EQ(value(p, kEffectsVariable3), offset[i]);
        // The piece of frame 6 goes just behind the anchor, on its layer.
        if (i + 2 == 6) {
            EXPECT_EQ(layer_index_of(p), layer_index_of(anchor));
            EXPECT_LT(p.z_key, anchor.z_key);
        } else {
            EXPECT_EQ(layer_index_of(p), kLayerBack);
        }
    }
    next_tick();
    // Growing from 32 to 64 takes about 10 ticks, so 21 in all would overshoot to 102 without the
    // stop at twice the image width.
    for (int tick = 0; tick < 20; ++tick) update_mother_tree_roots(frames, root);
    EXPECT_EQ(root.get_scaled_width(), 64);
    EXPECT_EQ(root.get_scaled_height(), 64);
    EXPECT_TRUE(made(kEffectsList).empty()) << "the pieces are made once";
}

TEST_F(MotherTreeTest, AnAnchorThatHidesTheTopHidesTheRootAndTopPieces) {
    Sprite& anchor = placed(0, 41);
    set_value(anchor, kObject162HidesTreeTop, 1);
    Sprite& root = effect(63, 800, 600);
    set_value(root, kEffectsVariable, 41);
    update_mother_tree_roots(frames, root);
    EXPECT_FALSE(root.is_visible());
    const std::vector<Sprite*> pieces = made(kEffectsList);
    ASSERT_EQ(pieces.size(), 6u);
    // The first two pieces are frames 2 and 3, the top ones; the other four stay visible.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(pieces[i]->is_visible(), i >= 2) << i + 2;
}

// A piece hangs at its distance (times the anchor's scale) and angle from
// the anchor and sways with its phase; the two top pieces hang beside and
// below it and breathe.
TEST_F(MotherTreeTest, PiecesHangSwayAndBreatheWithTheAnchor) {
    Sprite& anchor = placed(0, 41, 1000, 500);
    anchor.set_angle(10);
    set_value(anchor, kObject162SwingScale, 0.5);
    set_value(anchor, kObject162SwingAmplitude, 20);
    set_value(anchor, kObject162SwingPhase, 100);
    // Builds a piece by hand with the values a root would give it, so each can be tested without a
    // root.
    auto piece = [&](double frame, double distance, double offset) -> Sprite& {
        Sprite& p = effect(64, 0, 0, kLayerBack);
        set_value(p, kEffectsVariable, 41);
        set_value(p, kEffectsVariable6, frame);
        set_value(p, kEffectsVariable2, distance);
        set_value(p, kEffectsVariable3, offset);
        set_value(p, kEffectsVariable8, -1000);  // no leaf
        return p;
    };
    // Angles are kept in degrees, while the standard sine and cosine take radians.
    const double rad = 3.14159265358979323846 / 180;
    struct Case {
        double frame, distance, offset, lag;
    };
    // The lag is how many degrees a piece's sway trails the anchor's phase. With phase 100 and
    // amplitude 20, a lag of 50 gives 20 * sin(50), about 15.3 degrees.
    for (const Case& c : {Case{4, 142, -96, 50}, Case{5, 274, -82, 30}, Case{6, 236, -80, 50}, Case{7, 236, -80, 30}}) {
        SCOPED_TRACE(c.frame);
        Sprite& p = piece(c.frame, c.distance, c.offset);
        update_mother_tree_pieces(frames, p);
        const double a = (10 + c.offset) * rad;
        // Positions are rounded to whole pixels by adding 0.5 and taking the floor. Frame 4 hangs
        // at 10 - 96 = -86 degrees and 142 * 0.5 = 71 pixels, which puts it at (1005, 429).
        EXPECT_EQ(p.exact_x, std::floor(1000 + std::cos(a) * c.distance * 0.5 + 0.5));
        EXPECT_EQ(p.exact_y, std::floor(500 + std::sin(a) * c.distance * 0.5 + 0.5));
        EXPECT_FLOAT_EQ(p.get_angle(), static_cast<float>(20 * std::sin((100 - c.lag) * rad)));
        EXPECT_EQ(p.get_scaled_width(), 32);
    }
    Sprite& top2 = piece(2, 0, 32);
    Sprite& top3 = piece(3, 0, -24);
    update_mother_tree_pieces(frames, top2);
    update_mother_tree_pieces(frames, top3);
    // Top pieces ignore the anchor's angle and scale: x is 1000 plus the plain offset, and y is 70
    // below the anchor.
    EXPECT_EQ(top2.exact_x, 1032);
    EXPECT_EQ(top2.exact_y, 570);
    EXPECT_EQ(top3.exact_x, 976);
    // Breathing adds up to 3 pixels to the width and height, each on its own phase. For frame 2
    // these are the anchor's phase of 100 and 90 less; for frame 3, 45 less and 45 more.
    EXPECT_NEAR(value(top2, kEffectsVariable4), 3 * std::sin(100 * rad), 1e-12);
    EXPECT_NEAR(value(top2, kEffectsVariable5), 3 * std::sin(10 * rad), 1e-12);
    EXPECT_NEAR(value(top3, kEffectsVariable4), 3 * std::sin(55 * rad), 1e-12);
    EXPECT_NEAR(value(top3, kEffectsVariable5), 3 * std::sin(145 * rad), 1e-12);
    EXPECT_FLOAT_EQ(top2.get_scaled_width(), static_cast<float>(32 + value(top2, kEffectsVariable4)));
    EXPECT_FLOAT_EQ(top2.get_scaled_height(), static_cast<float>(32 + value(top2, kEffectsVariable5)));
}

// Without an anchor a piece stays where it is and keeps dropping leaves
// from its box, each timer step taking 20 to 99 sixtieths.
TEST_F(MotherTreeTest, APieceWithoutAnAnchorStaysAndDropsLeaves) {
    Sprite& p = effect(64, 0, 0, kLayerBack);
    set_value(p, kEffectsVariable, 41);
    // No object carries id 41 here. The leaf timer of the new piece is 0, which is due, so this
    // first update drops a leaf.
    update_mother_tree_pieces(frames, p);
    EXPECT_EQ(p.exact_x, 0);
    EXPECT_EQ(p.exact_y, 0);
    const std::vector<Sprite*> leaves = made(kEffectsList);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0]->get_frame(), 118);
    EXPECT_EQ(layer_index_of(*leaves[0]), kLayerBack);
    EXPECT_EQ(value(*leaves[0], kEffectsMoveSpeed), -2000);
    EXPECT_GE(value(*leaves[0], kEffectsGravity), 100);
    EXPECT_LT(value(*leaves[0], kEffectsGravity), 300);
    // Edges 0 and 2 of the box bound the leaf's x, left edge included and right edge excluded.
    EXPECT_GE(leaves[0]->x, p.get_box_edge(0));
    EXPECT_LT(leaves[0]->x, p.get_box_edge(2));
    EXPECT_LE(value(p, kEffectsVariable8), -20);
    EXPECT_GT(value(p, kEffectsVariable8), -100);
}

// Plants made on the same tick throw 20 blobs from the first of them, once.
TEST_F(MotherTreeTest, NewGoopPlantsSplashOnceFromTheFirst) {
    Sprite& first = placed(39, 0, 400, 300);
    Sprite& second = placed(39, 0, 900, 300);
    run_goop_plants();
    for (Sprite* plant : {&first, &second}) {
        // Setup 5 marks a plant as set up. The same update already applies the first calming step,
        // hence 45 less 8 / 60 and 360 less 80 / 60.
        EXPECT_EQ(value(*plant, kObject162Setup), 5);
        EXPECT_EQ(value(*plant, kObject162SwingPhase), 90);
        EXPECT_NEAR(value(*plant, kObject162SwingAmplitude), 45 - 8.0 / 60, 1e-9);
        EXPECT_NEAR(value(*plant, kObject162PhaseSpeed), 360 - 80.0 / 60, 1e-9);
    }
    const std::vector<Sprite*> blobs = made(kEffectsList);
    ASSERT_EQ(blobs.size(), 20u);
    for (const Sprite* b : blobs) {
        // All 20 blobs start 60 pixels below the first plant at (400, 300); none come from the
        // second at x 900.
        EXPECT_EQ(b->x, 400);
        EXPECT_EQ(b->y, 360);
        EXPECT_EQ(layer_index_of(*b), kLayerCollisions);
        // Compares the common start of the name, so it does not matter which numbered goop a blob
        // shows.
        EXPECT_EQ(b->get_animation_name().substr(0, 5), "Goop ");
        EXPECT_LE(value(*b, kEffectsGravity), -600);
        EXPECT_GT(value(*b, kEffectsGravity), -2200);
        EXPECT_GE(value(*b, kEffectsMoveDir), -800);
        EXPECT_LT(value(*b, kEffectsMoveDir), 800);
    }
    next_tick();
    // Both plants carry their setup mark now, so a second run must not splash again.
    run_goop_plants();
    EXPECT_TRUE(made(kEffectsList).empty());
}

// The sway calms from 45 to 3 degrees in 5.25 s and from 360 to 120 degrees
// a second in 3 s; the plant grows to full size and no further.
TEST_F(MotherTreeTest, AGoopPlantGrowsAndCalmsToItsFloor) {
    Sprite& plant = placed(39, 0);
    // Marked as set up, so the run skips the splash and the starting values and goes straight to
    // calming.
    set_value(plant, kObject162Setup, 5);
    set_value(plant, kObject162SwingAmplitude, 45);
    set_value(plant, kObject162PhaseSpeed, 360);
    set_value(plant, kObject162SwingPhase, 400);
    run_goop_plants();
    // A phase of 400 is brought back by one full turn. Nothing else moves it here, as the swing
    // itself belongs to the dispatcher.
    EXPECT_EQ(value(plant, kObject162SwingPhase), 40);
    EXPECT_NEAR(value(plant, kObject162SwingScale), (2 + 0.15) / 60, 1e-12);
    // After 179 runs the speed is 360 - 179 * 80 / 60, about 121.3, just above its floor. The
    // 180th reaches 120, and one more run allows for rounding and shows that the speed stops
    // there.
    for (int tick = 1; tick < 179; ++tick) run_goop_plants();
    EXPECT_GT(value(plant, kObject162PhaseSpeed), 120);
    run_goop_plants();
    run_goop_plants();
    EXPECT_EQ(value(plant, kObject162PhaseSpeed), 120);
    // These bring the total to 314 runs, where the amplitude is 45 - 314 * 8 / 60, about 3.13. Run
    // 315 reaches the floor of 3, and run 316 must hold it.
    for (int tick = 181; tick < 314; ++tick) run_goop_plants();
    EXPECT_GT(value(plant, kObject162SwingAmplitude), 3);
    run_goop_plants();
    run_goop_plants();
    EXPECT_EQ(value(plant, kObject162SwingAmplitude), 3);
    EXPECT_EQ(value(plant, kObject162PhaseSpeed), 120);
    EXPECT_EQ(value(plant, kObject162SwingScale), 1);
    EXPECT_EQ(plant.get_scaled_width(), 64);
    EXPECT_EQ(plant.get_scaled_height(), 64);
}

}  // namespace mother_tree_test

namespace mother_tree_test {

// Through the dispatcher: its row swings each goop plant before the group
// runs, and ages each tree piece's leaf timer before the piece's update.
TEST_F(MotherTreeTest, TheDispatcherSwingsPlantsAndAgesLeafTimersFirst) {
    Sprite& plant = placed(39, 0);
    set_value(plant, kObject162BaseAngle, 10);
    Sprite& piece = effect(64, 0, 0, kLayerBack);
    // The timer is just short of due, so the one leaf counted below depends on its being aged
    // before the piece's update.
    set_value(piece, kEffectsVariable8, -0.5);
    update_generic_level_objects(frames);
    EXPECT_EQ(value(plant, kObject162SwingPhase), 90) << "set up by the group after a swing from 0";
    EXPECT_FLOAT_EQ(plant.get_angle(), 10);
    int leaves = 0;
    for (Sprite* e : made(kEffectsList)) leaves += e->get_frame() == 118;
    EXPECT_EQ(leaves, 1);
    next_tick();
    update_generic_level_objects(frames);
    // The second swing runs before the group calms the plant again, so it uses the speed and
    // amplitude left by the first tick. The phase becomes 90 + 358.67 / 60, about 95.98 degrees,
    // and the angle about 44.62 plus the base of 10.
    const double phase = 90 + (360 - 80.0 / 60) / 60;
    EXPECT_NEAR(value(plant, kObject162SwingPhase), phase, 1e-9);
    const double amplitude = 45 - 8.0 / 60;
    EXPECT_NEAR(plant.get_angle(), amplitude * std::sin(phase * 3.14159265358979323846 / 180) + 10, 1e-3);
}

}  // namespace mother_tree_test
