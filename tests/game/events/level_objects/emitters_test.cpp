/*
 * Runs emitter sprites of many kinds through update_effects and checks the effects, hit boxes and
 * further emitters they make. Table rows pick a kind and adjust its instance values; the loops
 * then update the emitter and compare counts, directions, speeds and sizes with the row. Bursts
 * must finish in one update, while the longer-lived kinds are counted over several ticks and must
 * end when their distance, stock or time runs out. A separate test repeats bursts with the effects
 * list nearly full. New pieces are read in the order they were made, which the index-based checks
 * rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace emitters_test {

using level_objects_test::LevelObjectsFixture;
using level_objects_test::Piece;
using level_objects_test::piece;
using level_objects_test::pieces;
using level_objects_test::sprite_blocks_in_use;

class EmitterTest : public LevelObjectsFixture {
public:
    // Counts effects by animation name. A name that does not occur gets no entry, so comparing the
    // result with an expected map also catches a piece with an unexpected animation.
    std::map<std::string, int> animations(const std::vector<Sprite*>& effects) const {
        std::map<std::string, int> out;
        for (const Sprite* e : effects) ++out[e->get_animation_name()];
        return out;
    }
};

// The id is the global raised by one: from 40 the two emitters get 41 and 42. The second update of
// the first emitter must not number it again, which is why the global stays at 42.
TEST_F(EmitterTest, EmittersAreNumberedOnTheirFirstTickFromGlobalValue8) {
    set_global(frames, 8, 40);
    Sprite& a = emitter(99);
    Sprite& b = emitter(99);
    update_effects(frames, a);
    update_effects(frames, b);
    update_effects(frames, a);
    EXPECT_EQ(value(a, kRandomsId), 41);
    EXPECT_EQ(value(b, kRandomsId), 42);
    EXPECT_EQ(value(a, kRandomsSet), 1);
    EXPECT_EQ(global(frames, 8), 42);
    // A kind with no handler only counts its timer.
    EXPECT_EQ(value(a, kRandomsValue1), 3);
    EXPECT_TRUE(frames.new_instances.empty());
}

// ---------------------------------------------------------------------------
// Bursts: one tick, then the emitter leaves through the destroy queue.

struct BurstCase {
    const char* name;
    double kind;
    // Runs after the common tint and position are set and before the single update, so a row can
    // override either.
    std::function<void(Sprite&)> setup;
    std::map<std::string, int> effects;  // animation -> count
    // How many new members of the Randoms list the burst leaves; both hit boxes and follow-up
    // emitters are kept there.
    int randoms;
    // May be null when the counts say enough. It receives the emitter already marked destroyed but
    // still readable, then the new effects and the new Randoms members.
    std::function<void(EmitterTest&, Sprite&, const std::vector<Sprite*>&, const std::vector<Sprite*>&)> check;
};

TEST_F(EmitterTest, BurstsMakeTheirPiecesInOneTickAndLeave) {
    // Unlike the default white, so a piece that copies its emitter's colour can be told from one
    // that does not.
    const Color tint{10, 20, 30, 255};
    const std::vector<BurstCase> cases = {
        {"explosion ring", 2, [](Sprite&) {}, {{"Explosion 2", 8}, {"Default", 1}}, 0,
         [](EmitterTest&, Sprite& e, const std::vector<Sprite*>& fx, const std::vector<Sprite*>&) {
             EXPECT_EQ(value(e, kRandomsValue5), 250);
             for (int i = 0; i < 8; ++i) {
                 // The ring starts at 45 degrees and closes at 360, so index 1 is the piece at 90.
                 // The single "Default" effect is made after the eight ring pieces and has index
                 // 8.
                 EXPECT_EQ(value(*fx[i], kEffectsMoveDir), 45.0 * (i + 1));
                 EXPECT_EQ(value(*fx[i], kEffectsMoveSpeed), 250);
                 EXPECT_EQ(fx[i]->speed, 20.0f);
             }
             EXPECT_EQ(fx[1]->exact_x, 500);  // 24 straight down: the cosine of 90 is 0
             EXPECT_EQ(fx[1]->exact_y, 424);
             EXPECT_EQ(fx[8]->get_frame(), 12);
             EXPECT_EQ(value(*fx[8], kEffectsSubOpacity), 800);
         }},
        {"grey explosion ring", 2, [](Sprite& e) { set_value(e, kRandomsGrey, 1); },
         {{"Smoke 2", 8}, {"Default", 1}}, 0, nullptr},
        {"side puffs", 3, [](Sprite& e) { set_value(e, kRandomsValue5, 2); }, {{"Smoke 2", 4}}, 0,
         [](EmitterTest&, Sprite& e, const std::vector<Sprite*>& fx, const std::vector<Sprite*>&) {
             // Two mirrored pairs: each second direction is -180 minus the one before it, as in
             // -180 - (-22.5) = -157.5.
             const double directions[] = {0, -180, -22.5, -157.5};
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(value(*fx[i], kEffectsMoveDir), directions[i]);
                 // Value5 is a divisor for this kind: 2 halves the distance and the size, and an
                 // infinite one brings both size and speed to 0 in the non-finite test below.
                 EXPECT_EQ(value(*fx[i], kEffectsMoveSpeed), 150);
                 EXPECT_EQ(fx[i]->width, 32);  // image width x 2 / 2
                 EXPECT_EQ(fx[i]->height, 32);
                 EXPECT_EQ(fx[i]->blend_color, (Color{10, 20, 30, 255}));
                 EXPECT_LT(fx[i]->z_key, e.z_key);
             }
             EXPECT_EQ(fx[0]->exact_x, 512);  // 24 / 2 to the right
         }},
        {"blue side puffs", 3, [](Sprite& e) { set_value(e, kRandomsValue4, 1); }, {{"Blue Puff", 4}}, 0, nullptr},
        {"blast with a smoke trail", 4, [](Sprite& e) { set_value(e, kRandomsValue3, 90); },
         {{"Explosion 2", 5}, {"Default", 1}}, 1,
         [](EmitterTest& t, Sprite& e, const std::vector<Sprite*>& fx, const std::vector<Sprite*>& rnd) {
             // A fan of five from 30 to 150 degrees in steps of 30.
             for (int i = 0; i < 5; ++i) {
                 EXPECT_EQ(value(*fx[i], kEffectsMoveDir), 30.0 * (i + 1));
                 EXPECT_EQ(value(*fx[i], kEffectsMoveSpeed), 400);
                 EXPECT_EQ(fx[i]->width, 83);
             }
             EXPECT_EQ(value(*fx[5], kEffectsSubOpacity), 600);
             // The follow-up emitter has type 5, where hit boxes have type 0. Its value2 is 1, the
             // number under which the rate table runs the trail puffs.
             const Sprite& trail = *rnd[0];
             EXPECT_EQ(value(trail, kRandomsType), 5);
             EXPECT_EQ(value(trail, kRandomsValue2), 1);
             // The trail inherits the direction set on the blast. With a speed of 1000 and a
             // distance of 160 it covers 16.67 pixels a tick, so it runs out on its tenth tick at
             // 60 ticks a second.
             EXPECT_EQ(value(trail, kRandomsValue3), 90);
             EXPECT_EQ(value(trail, kRandomsValue4), 1000);
             EXPECT_EQ(value(trail, kRandomsValue5), 160);
             EXPECT_EQ(value(trail, kRandomsGrey), 1);
             EXPECT_EQ(trail.exact_x, e.exact_x);
             EXPECT_EQ(trail.layer, &t.frames.layer(3));
         }},
        {"tumbling debris", 5, [](Sprite&) {}, {{"Default", 10}}, 0,
         [](EmitterTest&, Sprite&, const std::vector<Sprite*>& fx, const std::vector<Sprite*>&) {
             for (int i = 0; i < 10; ++i) {
                 EXPECT_EQ(fx[i]->get_frame(), 44);
                 EXPECT_EQ(value(*fx[i], kEffectsMoveSpeed), -1800);
                 EXPECT_EQ(value(*fx[i], kEffectsOpacity), 400);
                 // The quotient is taken in float and widened afterwards, as an exact comparison
                 // with the double 800 / 1.33 would fail on the lost digits.
                 EXPECT_EQ(value(*fx[i], kEffectsSubOpacity), static_cast<double>(800.0f / 1.33f));
                 // The two halves of a round fly to either side.
                 if (i % 2 == 0) {
                     EXPECT_TRUE(in_range(value(*fx[i], kEffectsMoveDir), 50, 350));
                     EXPECT_TRUE(in_range(value(*fx[i], kEffectsVariable5), -1080, -250));
                     EXPECT_GE(fx[i]->exact_x, 500);
                 } else {
                     EXPECT_TRUE(in_range(value(*fx[i], kEffectsMoveDir), -350, -50));
                     EXPECT_TRUE(in_range(value(*fx[i], kEffectsVariable5), -650, -150));
                     EXPECT_LE(fx[i]->exact_x, 500);
                 }
                 // Even and odd pieces share this size range, though their directions and spins
                 // are drawn from different ones.
                 EXPECT_TRUE(in_range(fx[i]->width, 64, 112));
             }
         }},
        {"bomb explosion", 7,
         [](Sprite& e) {
             // The 0 and 12 set here come back as value2 of the first and the second hit box, so
             // the two boxes are told apart by their damage.
             set_value(e, kRandomsValue6, 0);
             set_value(e, kRandomsValue5, 12);
         },
         {{"Smoke 2", 8}, {"Explosion 2", 8}, {"Default", 1}}, 2,
         [](EmitterTest& t, Sprite& e, const std::vector<Sprite*>& fx, const std::vector<Sprite*>& rnd) {
             // Value12 is the scale of the blast. At 1 the first piece has speed 250 and the box
             // is 140 wide; the bigger bomb in the next row, at 2, gives 500 and 280.
             EXPECT_EQ(value(e, kRandomsValue12), 1);
             EXPECT_EQ(value(*fx[0], kEffectsMoveSpeed), 250);
             // The second piece stands still at 45 degrees and 50 pixels: 500 + 35.36 = 535.36,
             // cut to 535.
             EXPECT_EQ(fx[1]->exact_x, std::trunc(500 + 50 * std::cos(45 / 57.29577951308232)));
             EXPECT_EQ(value(*fx[1], kEffectsMoveSpeed), 0);
             const Sprite& enemies = *rnd[0];
             EXPECT_EQ(enemies.width, 140);
             EXPECT_EQ(enemies.height, 140);
             EXPECT_EQ(value(enemies, kRandomsType), 0);
             EXPECT_EQ(value(enemies, kRandomsValue1), -4);
             EXPECT_EQ(value(enemies, kRandomsValue2), 0);  // a damage of 0 still makes the box
             EXPECT_EQ(value(enemies, kRandomsValue3), 0);
             EXPECT_EQ(value(enemies, kRandomsValue4), 10);
             EXPECT_EQ(value(enemies, kRandomsValue6), 100);
             EXPECT_EQ(value(enemies, kRandomsDamageType), 4);
             // The hit box goes to layer 6 although its emitter is on layer 3; the visible pieces
             // stay on the emitter's layer.
             EXPECT_EQ(enemies.layer, &t.frames.layer(6));
             const Sprite& player = *rnd[1];
             EXPECT_EQ(value(player, kRandomsValue2), 12);
             EXPECT_EQ(value(player, kRandomsValue3), 2);
             EXPECT_EQ(value(camera(t.frames), kScrollShake), 8);
             EXPECT_EQ(value(camera(t.frames), kScrollShakeVel), 20);
         }},
        {"bigger bomb explosion", 8, [](Sprite& e) { set_value(e, kRandomsValue12, 2); },
         {{"Smoke 2", 8}, {"Explosion 2", 8}, {"Default", 1}}, 2,
         [](EmitterTest&, Sprite&, const std::vector<Sprite*>& fx, const std::vector<Sprite*>& rnd) {
             EXPECT_EQ(fx[0]->width, 244);  // a new effect's 122 pixels, doubled
             EXPECT_EQ(value(*fx[0], kEffectsMoveSpeed), 500);
             EXPECT_EQ(rnd[0]->width, 280);
             EXPECT_EQ(value(*rnd[0], kRandomsValue6), 99);
             EXPECT_EQ(value(*rnd[0], kRandomsDamageType), 5);
         }},
        {"big explosion", 12, [](Sprite&) {}, {{"Default", 10}}, 3,
         [](EmitterTest& t, Sprite&, const std::vector<Sprite*>& fx, const std::vector<Sprite*>& rnd) {
             // The three follow-up emitters carry 9, 10 and 10 in value2, the numbers the rate
             // table uses for the burning strip and the puff trails. Value6 of 2 is also what that
             // table sets for a strip of three layers.
             EXPECT_EQ(value(*rnd[0], kRandomsValue2), 9);
             EXPECT_EQ(value(*rnd[0], kRandomsValue5), 212);
             EXPECT_EQ(value(*rnd[0], kRandomsValue6), 2);
             EXPECT_EQ(value(*rnd[0], kRandomsValue7), 40);
             EXPECT_EQ(rnd[0]->blend_color, (Color{10, 20, 30, 255}));
             for (int i = 1; i <= 2; ++i) {
                 EXPECT_EQ(value(*rnd[i], kRandomsValue2), 10);
                 // -90 points up, since y grows downward. At 1200 pixels a second a puff trail
                 // moves 20 a tick and uses up its 400 pixels in 20 ticks.
                 EXPECT_EQ(value(*rnd[i], kRandomsValue3), -90);
                 EXPECT_EQ(value(*rnd[i], kRandomsValue4), 1200);
                 EXPECT_EQ(value(*rnd[i], kRandomsValue5), 400);
                 EXPECT_EQ(value(*rnd[i], kRandomsValue6), 1.5);
                 EXPECT_EQ(string(*rnd[i], kRandomsStrString), "Blue Puff");
             }
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(value(*fx[i], kEffectsType), 15);
                 // These four wait at x -200 and keep their real place in their own variables:
                 // 428, 476, 524 and 572, evenly spread around the emitter's 500.
                 EXPECT_EQ(fx[i]->exact_x, -200);
                 EXPECT_EQ(value(*fx[i], kEffectsX), 500 - 72 + 48 * i);
                 EXPECT_EQ(value(*fx[i], kEffectsY), 400);
                 EXPECT_EQ(value(*fx[i], kEffectsVariable3), 1);
             }
             for (int i = 4; i < 10; ++i) EXPECT_EQ(fx[i]->get_frame(), 56);
             EXPECT_EQ(value(camera(t.frames), kScrollShakeVel), 30);
         }},
        {"particle ring", 15, [](Sprite& e) { set_value(e, kRandomsValue1, 4); }, {{"Default", 4}}, 0,
         [](EmitterTest&, Sprite&, const std::vector<Sprite*>& fx, const std::vector<Sprite*>&) {
             // Four particles are 360 / 4 = 90 degrees apart, starting from -45.
             const double directions[] = {-45, 45, 135, 225};
             for (int i = 0; i < 4; ++i) EXPECT_EQ(value(*fx[i], kEffectsMoveDir), directions[i]);
         }},
        {"an empty particle ring", 15, [](Sprite& e) { set_value(e, kRandomsValue1, 0); }, {}, 0,
         [](EmitterTest&, Sprite& e, const std::vector<Sprite*>&, const std::vector<Sprite*>&) {
             EXPECT_EQ(value(e, kRandomsValue4), 0);  // no ring angle from a division by 0
         }},
        {"particles all at once", 14, [](Sprite& e) { set_value(e, kRandomsValue1, 2.7); }, {{"Default", 2}}, 0,
         [](EmitterTest&, Sprite& e, const std::vector<Sprite*>&, const std::vector<Sprite*>&) {
             // 2.7 makes two particles, and the fraction is dropped: the count ends at 0, not 0.7.
             EXPECT_EQ(value(e, kRandomsValue1), 0);
         }},
        {"impact puffs", 20, [](Sprite& e) { e.set_angle(90); },
         {{"Explosion 2", 7}, {"Smoke 2", 3}}, 0,
         [](EmitterTest&, Sprite& e, const std::vector<Sprite*>& fx, const std::vector<Sprite*>&) {
             // Three mirrored pairs, each 22.5 degrees closer to 0 and 100 faster than the pair
             // before.
             const double directions[] = {90, -90, 67.5, -67.5, 45, -45};
             const double speeds[] = {400, 400, 500, 500, 600, 600};
             for (int i = 0; i < 6; ++i) {
                 EXPECT_EQ(value(*fx[i], kEffectsMoveDir), directions[i]);
                 EXPECT_EQ(value(*fx[i], kEffectsMoveSpeed), speeds[i]);
                 EXPECT_LT(fx[i]->z_key, e.z_key);
             }
             EXPECT_EQ(fx[6]->exact_x, 442);
             EXPECT_EQ(value(*fx[8], kEffectsMoveSpeed), 400);
             // Twice the 122 pixels a new effect starts with.
             EXPECT_EQ(fx[9]->width, 244);
             EXPECT_EQ(fx[9]->speed, 11.0f);
         }},
        {"goop blast", 21, [](Sprite& e) { set_value(e, kRandomsValue5, 0.5); },
         {{"Goop 1", 2}, {"Goop 2", 2}, {"Goop 3", 3}, {"Goop 4", 2}, {"Goop Blast", 2}}, 0,
         [](EmitterTest& t, Sprite&, const std::vector<Sprite*>& fx, const std::vector<Sprite*>&) {
             // Drops alternate sides.
             for (int i = 0; i < 9; ++i) {
                 const double dir = value(*fx[i], kEffectsMoveDir);
                 // 0 is accepted on either side, as a drawn direction may fall on the border
                 // itself.
                 EXPECT_TRUE(i % 2 == 0 ? dir >= 0 : dir <= 0) << i;
                 EXPECT_EQ(value(*fx[i], kEffectsMoveSpeed), -3000);
                 EXPECT_EQ(fx[i]->blend_color, (Color{10, 20, 30, 255}));
             }
             EXPECT_EQ(global(t.frames, kGlobalCounter), -1);
             // The nine drops come first, 2 + 2 + 3 + 2 over the four animations, so the two "Goop
             // Blast" pieces are at 9 and 10 and fly to opposite sides.
             EXPECT_EQ(value(*fx[9], kEffectsMoveDir), -90);
             EXPECT_EQ(value(*fx[10], kEffectsMoveDir), 90);
             EXPECT_FLOAT_EQ(fx[10]->get_angle(), 180.0f);
             // The emitter has to set this mark itself: "Goop Blast" is not among the animations
             // that the generic object update marks.
             EXPECT_EQ(value(*fx[10], kEffectsAnimDestroy), 1);
         }},
    };
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& e = emitter(c.kind, 500, 400, 3);
        e.blend_color = tint;
        c.setup(e);
        update_effects(frames, e);
        // Destroying only marks the emitter, so its values can still be read by the row's check
        // below until next_tick.
        EXPECT_TRUE(destroyed(e));
        const std::vector<Sprite*> fx = made(kEffectsList);
        const std::vector<Sprite*> rnd = made(kRandomsList);
        EXPECT_EQ(animations(fx), c.effects);
        EXPECT_EQ(static_cast<int>(rnd.size()), c.randoms);
        for (const Sprite* f : fx) EXPECT_EQ(f->layer, &frames.layer(3));
        if (c.check) c.check(*this, e, fx, rnd);
        next_tick();
        ObjectList& randoms = frames.list(kRandomsList);
        for (int i = 1; i < randoms.count(); ++i) EXPECT_NE(randoms.instance(i), &e);
        // Clearing and setting up the frame again, with all group flags back at 1, keeps one row's
        // pieces out of the next.
        frames.clear_frame();
        setup_level_frame(frames);
        frames.level_group_flags.fill(1);
    }
}

// Bursts at the Effects list's bound. A crowd's deaths set off thousands of
// bursts in one tick; each effect past the bound was made, placed and held
// in the pool until the next destroy pass, only to be refused at the
// commit: some 130,000 in one tick, past the memory a room may add. Each
// burst runs twice from the same seed, on a nearly empty list and with room
// for only kRoom more effects; the second must keep the first kRoom pieces
// as the first made them, hold no block for the rest, and leave the draws,
// the emitter, the hit boxes and the camera as the first did.
struct BurstRun {
    // Held as copied pieces, not sprite pointers, because the second run clears the frame that the
    // first run's sprites lived in.
    std::vector<Piece> effects;
    std::vector<Piece> randoms;
    Piece emitter;
    bool emitter_destroyed;
    // The generator's state after the run. Equal states from the same start show that refused
    // pieces still used up their random draws.
    std::uint32_t seed;
    double counter, id_counter, shake, shake_speed;
    int blocks_held;  // the sprite pool's blocks in use, less those before the emitter
};

TEST_F(EmitterTest, BurstsPastTheEffectsBoundHoldNoBlockForWhatTheCommitRefuses) {
    // Must be smaller than the number of effects each row makes, or nothing would be refused; an
    // assertion below checks this.
    constexpr std::size_t kRoom = 3;
    const struct {
        const char* name;
        double kind;
        void (*setup)(Sprite&);
        // The bursts are done after one tick. The trail emits over time, and 18 ticks give it the
        // 14 effects it has in the rate table, well past the 3 that fit.
        int ticks;
    } cases[] = {
        {"explosion ring", kExplosionRingEmitter, [](Sprite&) {}, 1},
        {"side puffs", kSidePuffsEmitter, [](Sprite& e) { set_value(e, kRandomsValue5, 2); }, 1},
        {"blast with a smoke trail", kBlastFanEmitter, [](Sprite& e) { set_value(e, kRandomsValue3, 90); }, 1},
        {"bomb explosion", 7, [](Sprite& e) { set_value(e, kRandomsValue5, 12); }, 1},
        {"bigger bomb explosion", 8, [](Sprite& e) { set_value(e, kRandomsValue12, 2); }, 1},
        {"impact puffs", 20, [](Sprite& e) { e.set_angle(90); }, 1},
        {"trail puffs", kTrailEmitter, [](Sprite& e) { set_value(e, kRandomsValue5, 1000); }, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the frame from scratch with the given number of effects already present, resets
        // the counters and the seed, runs the emitter and records what it left. The argument is
        // the sole difference between the two runs, so any other difference in the results comes
        // from the bound.
        const auto run = [&](int already_listed) {
            frames.clear_frame();
            setup_level_frame(frames);
            frames.level_group_flags.fill(1);
            for (int i = 0; i < already_listed; ++i) place(kEffectsList);
            set_global(frames, kGlobalCounter, 0);
            set_global(frames, kGlobalIdCounter, 0);
            random_seed = 12345;
            // Taken after the fillers and before the emitter. Subtracting this and 1 for the
            // emitter itself leaves the blocks held by what the burst made.
            const int before = sprite_blocks_in_use();
            Sprite& e = emitter(c.kind, 500, 400, 3);
            e.blend_color = Color{10, 20, 30, 255};
            c.setup(e);
            // Nothing is committed between these ticks, so the trail's earlier effects are still
            // waiting and must count toward the bound too.
            for (int tick = 0; tick < c.ticks; ++tick) update_effects(frames, e);
            const Sprite& view = camera(frames);
            return BurstRun{pieces(made(kEffectsList)),
                            pieces(made(kRandomsList)),
                            piece(e),
                            destroyed(e),
                            random_seed,
                            global(frames, kGlobalCounter),
                            global(frames, kGlobalIdCounter),
                            value(view, kScrollShake),
                            value(view, kScrollShakeVel),
                            sprite_blocks_in_use() - before - 1};
        };
        const BurstRun below = run(0);
        ASSERT_GT(below.effects.size(), kRoom);
        // Below the bound each new effect and each new Randoms member holds exactly one block.
        EXPECT_EQ(below.blocks_held, static_cast<int>(below.effects.size() + below.randoms.size()));
        next_tick();

        // Leaves three free places in the list.
        const BurstRun at = run(Frames::kMaxTypeInstances - static_cast<int>(kRoom));
        EXPECT_EQ(at.effects.size(), kRoom);
        // The comparison is by position: the pieces kept must be the first three made, not just
        // some three of them.
        EXPECT_TRUE(at.effects == std::vector<Piece>(below.effects.begin(), below.effects.begin() + kRoom))
            << "the pieces within the bound are made as below it";
        EXPECT_EQ(at.blocks_held, static_cast<int>(kRoom + at.randoms.size()))
            << "a refused effect holds no block of the pool";
        // The bound belongs to the Effects list, so hit boxes and follow-up emitters must come out
        // in full.
        EXPECT_TRUE(at.randoms == below.randoms);
        EXPECT_TRUE(at.emitter == below.emitter);
        EXPECT_EQ(at.emitter_destroyed, below.emitter_destroyed);
        EXPECT_EQ(at.seed, below.seed) << "the same draws";
        EXPECT_EQ(at.counter, below.counter);
        EXPECT_EQ(at.id_counter, below.id_counter);
        EXPECT_EQ(at.shake, below.shake);
        EXPECT_EQ(at.shake_speed, below.shake_speed);
        next_tick();
        // The three kept effects fill the list exactly: the maximum less 3, plus 3.
        EXPECT_EQ(frames.list(kEffectsList).instance_count(), Frames::kMaxTypeInstances);
        EXPECT_FALSE(frames.type_list_full_logged) << "the commit had nothing to refuse";
    }
}

TEST_F(EmitterTest, SparksOfAParticleSprayTakeEveryConfiguredSetting) {
    Sprite& e = emitter(14);
    e.blend_color = Color{1, 2, 3, 255};
    set_string(e, kRandomsStrString, "Smoke 2");
    // One particle in stock and no rate, so it comes out in a single update. Each setting below
    // has a number of its own, which shows when two are swapped.
    set_value(e, kRandomsValue1, 1);
    set_value(e, kRandomsValue6, 3);
    set_value(e, kRandomsGrey, 5);
    set_value(e, kRandomsValue7, 45);
    set_value(e, kRandomsValue3, 0.5);
    set_value(e, kRandomsValue8, 200);
    set_value(e, kRandomsValue9, 7);
    set_value(e, kRandomsDirectional, 11);
    set_value(e, kRandomsDamageType, 13);
    // Without a rate this value is read back as the particle's opacity loss; the rated spray
    // further down uses it as the aim.
    set_value(e, kRandomsValue10, 17);
    update_effects(frames, e);
    const std::vector<Sprite*> fx = made(kEffectsList);
    ASSERT_EQ(fx.size(), 1u);
    const Sprite& p = *fx[0];
    EXPECT_EQ(p.get_animation_name(), "Smoke 2");
    EXPECT_EQ(p.get_frame(), 3);
    EXPECT_EQ(p.speed, 5.0f);
    EXPECT_EQ(value(p, kEffectsType), 45);
    EXPECT_EQ(p.width, 32);  // image width x 2 x 0.5
    EXPECT_EQ(value(p, kEffectsMoveSpeed), 200);
    EXPECT_TRUE(in_range(value(p, kEffectsMoveDir), 0, 359));
    EXPECT_EQ(value(p, kEffectsSlowDown), 7);
    EXPECT_EQ(value(p, kEffectsOpacity), 200);
    EXPECT_EQ(value(p, kEffectsResize), 11);
    EXPECT_EQ(value(p, kEffectsAngle), 13);
    EXPECT_EQ(value(p, kEffectsSubOpacity), 17);
    EXPECT_EQ(p.blend_color, (Color{1, 2, 3, 255}));
    EXPECT_LT(p.z_key, e.z_key);

    // At a rate, aimed: speed and direction spread by a quarter of the
    // speed and by "value11".
    Sprite& aimed = emitter(14);
    // At 60 a second one particle leaves on each tick of 1/60 s, so 20 ticks make 20 and lower the
    // stock from 50 to 30.
    set_value(aimed, kRandomsValue1, 50);
    set_value(aimed, kRandomsValue4, 60);
    set_value(aimed, kRandomsValue8, 400);
    set_value(aimed, kRandomsValue10, -90);
    set_value(aimed, kRandomsValue11, 10);
    // Drops the first emitter's particle from the new pieces, so the count of 20 below covers the
    // aimed spray alone.
    next_tick();
    for (int tick = 0; tick < 20; ++tick) update_effects(frames, aimed);
    const std::vector<Sprite*> sprayed = made(kEffectsList);
    ASSERT_EQ(sprayed.size(), 20u);
    bool spread = false;
    for (const Sprite* s : sprayed) {
        // The spread stays inside its limits: 400 plus or minus less than 100, and -90 plus or
        // minus less than 10.
        EXPECT_TRUE(in_range(value(*s, kEffectsMoveSpeed), 301, 499));
        EXPECT_TRUE(in_range(value(*s, kEffectsMoveDir), -99, -81));
        spread = spread || value(*s, kEffectsMoveSpeed) != 400;
    }
    // A spray with no spread at all would pass both range checks, so at least one speed has to
    // differ from 400.
    EXPECT_TRUE(spread);
    EXPECT_EQ(value(aimed, kRandomsValue1), 30);
}

// A scale that is not a finite number leaves the sizes it would give alone
// and places pieces by the checked conversion.
TEST_F(EmitterTest, NonFiniteScalesLeaveSizesAsTheyWere) {
    Sprite& bomb = emitter(7);
    set_value(bomb, kRandomsValue12, std::nan(""));
    update_effects(frames, bomb);
    const std::vector<Sprite*> boxes = made(kRandomsList);
    ASSERT_EQ(boxes.size(), 2u);
    // The box keeps the size a new one starts with instead of 140 times the scale, and the effect
    // below likewise keeps its 122. Both boxes are still made.
    EXPECT_EQ(boxes[0]->width, 32);
    EXPECT_EQ(boxes[0]->height, 32);
    EXPECT_EQ(made(kEffectsList)[0]->width, 122);
    next_tick();

    Sprite& puffs = emitter(3);
    // Infinity is treated differently from NaN here: as a divisor it gives 0, which is a finite
    // size and is applied.
    set_value(puffs, kRandomsValue5, std::numeric_limits<double>::infinity());
    update_effects(frames, puffs);
    for (const Sprite* p : made(kEffectsList)) {
        EXPECT_EQ(p->width, 0);  // 2 / infinity of the image: a real size of 0
        EXPECT_EQ(value(*p, kEffectsMoveSpeed), 0);
    }
    next_tick();

    Sprite& scaled = emitter(20);
    set_value(scaled, kRandomsValue5, std::nan(""));
    update_effects(frames, scaled);
    const std::vector<Sprite*> impact = made(kEffectsList);
    ASSERT_EQ(impact.size(), 10u);
    // At distance 24 / NaN: no position, so the checked conversion gives 0.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(impact[i]->exact_x, 0);
        EXPECT_EQ(impact[i]->exact_y, 0);
    }
    // This puff has the same 442 as in the burst table, where the scale was left alone, so its
    // place does not depend on value5.
    EXPECT_EQ(impact[6]->exact_x, 442);
}

// ---------------------------------------------------------------------------
// Emitters that live over several ticks: how many effects and hit boxes
// each makes in a number of ticks of 1/60 s, and whether it still lives.

struct RateCase {
    const char* name;
    double kind;
    std::function<void(Sprite&)> setup;
    // Number of updates, each 1/60 s long; the two counts that follow are totals over all of them.
    int ticks;
    int effects;
    int hit_boxes;
    // Whether the emitter is still undestroyed after the last update, which pins the tick on which
    // a limited one ends.
    bool alive;
};

TEST_F(EmitterTest, ContinuousEmittersEmitAtTheirRate) {
    const std::vector<RateCase> cases = {
        {"trail puffs", 1, [](Sprite& e) { set_value(e, kRandomsValue5, 1000); }, 18, 14, 0, true},
        {"trail puffs from a timer at 8", 1,
         [](Sprite& e) {
             set_value(e, kRandomsValue5, 1000);
             // Starting the timer at 8 makes the very first update emit, which shows that the
             // interval is measured on value1.
             set_value(e, kRandomsValue1, 8);
         },
         1, 1, 0, true},
        {"trail frames every 4", 1,
         [](Sprite& e) {
             set_value(e, kRandomsValue5, 1000);
             set_value(e, kRandomsValue6, 1);
             // An interval of 4 fits four times into 18 ticks. The next row leaves it out and gets
             // one frame on each of the 18.
             set_value(e, kRandomsValue10, 4);
             set_value(e, kRandomsValue11, 8);
         },
         18, 4, 0, true},
        {"trail frames at no interval", 1,
         [](Sprite& e) {
             set_value(e, kRandomsValue5, 1000);
             set_value(e, kRandomsValue6, 1);
         },
         18, 18, 0, true},
        {"a trail that runs out", 1,
         [](Sprite& e) {
             // 600 / 60 = 10 pixels a tick, so a distance of 100 is used up on the tenth and last
             // update.
             set_value(e, kRandomsValue4, 600);
             set_value(e, kRandomsValue5, 100);
         },
         10, 7, 0, false},
        {"gas clouds and hit boxes", 6, [](Sprite& e) { set_value(e, kRandomsValue5, 60); }, 16, 8, 2, true},
        {"burning strip, one layer", 9, [](Sprite& e) { set_value(e, kRandomsValue7, 100); }, 15, 5, 0, true},
        {"burning strip, three layers", 9,
         [](Sprite& e) {
             set_value(e, kRandomsValue7, 100);
             // Value6 counts the layers beyond the first, so 2 means three; the same 15 ticks then
             // give 11 effects against 5.
             set_value(e, kRandomsValue6, 2);
         },
         15, 11, 0, true},
        {"a strip that burns out", 9, [](Sprite& e) { set_value(e, kRandomsValue7, 10); }, 10, 3, 0, false},
        {"puff trail with sparks", 10,
         [](Sprite& e) {
             set_value(e, kRandomsValue5, 1000);
             set_string(e, kRandomsStrString, "Blue Puff");
         },
         15, 13, 0, true},
        {"puff trail without sparks", 10,
         [](Sprite& e) {
             set_value(e, kRandomsValue5, 1000);
             // A zero here turns the sparks off, leaving 10 effects where the row above has 13.
             set_value(e, kRandomsDamageType, 0);
         },
         15, 10, 0, true},
        {"spray at 30 a second", 14,
         [](Sprite& e) {
             set_value(e, kRandomsValue1, 100);
             // 30 a second is one particle every other tick: 10 in 20 ticks, far below the stock
             // of 100.
             set_value(e, kRandomsValue4, 30);
         },
         20, 10, 0, true},
        {"a spray that runs out", 14,
         [](Sprite& e) {
             // With one particle a tick the stock of 3 is gone after the third update, and the
             // emitter ends on that same tick.
             set_value(e, kRandomsValue1, 3);
             set_value(e, kRandomsValue4, 60);
         },
         3, 3, 0, false},
        {"falling emitter", 17, [](Sprite& e) { set_value(e, kRandomsValue10, 30); }, 10, 6, 0, true},
        {"a falling emitter at its end", 17, [](Sprite& e) { set_value(e, kRandomsValue10, 5); }, 5, 3, 0, false},
        {"smoke vent", 19, [](Sprite&) {}, 25, 3, 0, true},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& e = emitter(c.kind, 500, 400);
        c.setup(e);
        int effects = 0;
        int hit_boxes = 0;
        for (int tick = 0; tick < c.ticks; ++tick) {
            update_effects(frames, e);
            effects += static_cast<int>(made(kEffectsList).size());
            for (Sprite* r : made(kRandomsList)) {
                // Type 0 marks a hit box; a follow-up emitter in the same list must not be
                // counted.
                if (value(*r, kRandomsType) == 0) ++hit_boxes;
            }
            // Committing on each tick empties the set of new pieces. Otherwise the next pass would
            // count the earlier ones again.
            frames.commit_new_instances();
        }
        EXPECT_EQ(effects, c.effects);
        EXPECT_EQ(hit_boxes, c.hit_boxes);
        EXPECT_EQ(destroyed(e), !c.alive);
        e.destroy();
        next_tick();
        frames.clear_frame();
        setup_level_frame(frames);
        frames.level_group_flags.fill(1);
    }
}

// Each tick moves the emitter by speed times tick length: 600 / 60 = 10 pixels, 40 over four
// ticks, or 20 and 80 at 1/30 s. Angles turn toward positive y, so 90 goes down and 270 up.
TEST_F(EmitterTest, TrailsFlyStraightBySpeedTimesTickLength) {
    struct Case {
        double kind;
        double direction;
        double dt;
        double dx, dy;  // after four ticks
    };
    const Case cases[] = {
        {1, 90, 1.0 / 60, 0, 40},    {6, 180, 1.0 / 60, -40, 0}, {10, 0, 1.0 / 30, 80, 0},
        {10, 270, 1.0 / 60, 0, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " toward " + std::to_string(c.direction));
        frame_delta = c.dt;
        Sprite& e = emitter(c.kind, 500, 400);
        set_value(e, kRandomsValue3, c.direction);
        set_value(e, kRandomsValue4, 600);
        // The distance is far above what four ticks can cover, so no emitter ends during the
        // measurement.
        set_value(e, kRandomsValue5, 1000);
        for (int tick = 0; tick < 4; ++tick) update_effects(frames, e);
        EXPECT_DOUBLE_EQ(e.exact_x, 500 + c.dx);
        EXPECT_DOUBLE_EQ(e.exact_y, 400 + c.dy);
        // One of dx and dy is 0 in each row, so the size of their sum is the distance flown: 1000
        // - 40 = 960, or 920 for the longer tick.
        EXPECT_DOUBLE_EQ(value(e, kRandomsValue5), 1000 - std::abs(c.dx + c.dy));
        e.destroy();
        next_tick();
    }
}

// Above 80 pixels left the cloud is 128 wide; below that it shrinks in proportion: 128 x 60 / 80 =
// 96 and 128 x 20 / 80 = 32. The row at 80 pins the border, where it still has full size.
TEST_F(EmitterTest, GasCloudsShrinkOverTheirLastEightyPixels) {
    struct Case {
        double distance_left;
        int width;
    };
    for (const Case c : {Case{60, 96}, Case{80, 128}, Case{500, 128}, Case{20, 32}}) {
        SCOPED_TRACE(c.distance_left);
        Sprite& e = emitter(6);
        set_value(e, kRandomsValue5, c.distance_left);
        // Sets the timer far enough that the single update below makes exactly one cloud.
        set_value(e, kRandomsValue1, 2);
        update_effects(frames, e);
        const std::vector<Sprite*> fx = made(kEffectsList);
        ASSERT_EQ(fx.size(), 1u);
        EXPECT_EQ(fx[0]->get_animation_name(), "Green Puff");
        EXPECT_EQ(fx[0]->width, c.width);
        EXPECT_EQ(fx[0]->height, c.width);
        e.destroy();
        next_tick();
    }
}

TEST_F(EmitterTest, AFallingEmitterGainsSpeedAndDropsParticles) {
    Sprite& e = emitter(17, 500, 400);
    // For this kind value10 is the life in ticks, as the rate table's row with 5 shows; 100
    // outlasts the two updates here.
    set_value(e, kRandomsValue10, 100);
    set_value(e, kRandomsValue3, 120);
    set_value(e, kRandomsValue9, 900);
    set_string(e, kRandomsStrString, "Spark");
    for (int tick = 0; tick < 2; ++tick) update_effects(frames, e);
    EXPECT_EQ(value(e, kRandomsValue4), 3500);
    EXPECT_EQ(value(e, kRandomsValue7), 32);
    EXPECT_EQ(value(e, kRandomsValue8), 2);
    // Value4 is the gain in speed per second, so after two ticks the fall speed is 3500 x 2 / 60 =
    // 116.67.
    EXPECT_DOUBLE_EQ(value(e, kRandomsValue5), 3500.0 * 2 / 60);
    // Sideways speed stays constant: 120 x 2 / 60 = 4 pixels.
    EXPECT_DOUBLE_EQ(e.exact_x, 504);
    // The speed is raised before the move, so the first tick already falls 58.33 / 60 = 0.97
    // pixels and the second 1.94, 2.92 in all. Moving first would give only 0.97.
    EXPECT_DOUBLE_EQ(e.exact_y, 400 + 3500.0 / 3600 + 3500.0 * 2 / 3600);
    // Each dropped particle takes its animation from the emitter's string and its opacity loss
    // from value9.
    for (const Sprite* p : made(kEffectsList)) {
        EXPECT_EQ(p->get_animation_name(), "Spark");
        EXPECT_EQ(value(*p, kEffectsSubOpacity), 900);
    }
}

}  // namespace emitters_test
