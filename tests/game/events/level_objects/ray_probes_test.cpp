/*
 * Exercises ray probes, which march in steps until they meet a solid or run out, and the rotating
 * lasers that measure their beams with them. A probe is an Effect whose alterable values hold the
 * request (steps, direction, target, owner) and, once marched, the answer (result, state, heading,
 * contact). A laser makes a probe in one tick and reads it in the next, so the order of a tick
 * matters: probes are marched, lasers read them and make new ones, and next_tick() commits. The
 * later tests cover crowds of lasers and a full Effects list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"
#include "support/work_deadline.h"

namespace ray_probes_test {

using level_objects_test::LevelObjectsFixture;
using level_objects_test::Piece;
using level_objects_test::piece;
using level_objects_test::pieces;
using level_objects_test::sprite_blocks_in_use;

// Builds probes and the things they can meet, and runs the probe pass on them. Defaults suit a
// probe that looks for nothing and goes right 10 pixels a step, so a test states just what it
// varies.
class RayProbeTest : public LevelObjectsFixture {
public:
    // A 2 by 2 probe at (x, y) marching right in steps of `step`.
    Sprite& probe(double x, double y, double steps, double target = kRayProbeSeeksNothing, double step = 10,
                  double direction = 0) {
        Sprite& p = effect(kSightProbeEffect, x, y);
        p.set_width(kRayProbeSize);
        p.set_height(kRayProbeSize);
        set_value(p, kRayProbeSteps, steps);
        set_value(p, kRayProbeDirection, direction);
        set_value(p, kRayProbeTarget, target);
        set_value(p, kRayProbeStep, step);
        return p;
    }
    // A box of the list whose box is [x, x + w) by [y, y + h).
    Sprite& box(int list, double x, double y, double w = 32, double h = 32) {
        Sprite& s = place(list, x, y);
        s.set_width(static_cast<float>(w));
        s.set_height(static_cast<float>(h));
        return s;
    }
    // An NPC's id matters to a probe when it equals the probe's owner, as that NPC is then
    // ignored.
    Sprite& npc(double x, double y, double id) {
        Sprite& n = box(kNpcList, x, y);
        set_value(n, kNpcId, id);
        return n;
    }
    // The pass works on the selected Effects, so the list is narrowed to probes first, as other
    // Effects use the same values for other things. It takes in every listed probe, which is why
    // the tests destroy theirs between cases.
    void run() {
        select_where(frames, kEffectsList, value_equals(kEffectsType, kSightProbeEffect),
                     [&] { update_ray_probes(frames); });
    }
};

TEST_F(RayProbeTest, ACountOfNTakesNPlusOneStepsAndANegativeCountNone) {
    struct Case {
        const char* name;
        double steps, step;
        double end_x;
    };
    // The count is cut to a whole number and one step is added: 2.9 becomes 2, so three steps end
    // at 130, and -0.5 becomes 0, so one step ends at 110. With a step of 0, a count of 1 moves 2
    // x 16 = 32 pixels.
    const Case cases[] = {
        {"0 still takes one step", 0, 10, 110},
        {"3 takes four", 3, 10, 140},
        {"2.9 is taken as 2", 2.9, 10, 130},
        {"-0.5 is taken as 0", -0.5, 10, 110},
        {"a negative count takes none", -1, 10, 100},
        {"a step of 0 is 16 pixels", 1, 0, 132},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& p = probe(100, 300, c.steps, kRayProbeSeeksNothing, c.step);
        run();
        EXPECT_DOUBLE_EQ(p.exact_x, c.end_x);
        EXPECT_EQ(p.exact_y, 300);
        // With nothing to seek and no solid met, the probe stays marched and not ended, even if it
        // took no step.
        EXPECT_EQ(value(p, kRayProbeState), kRayProbeMarched);
        p.destroy();
        next_tick();
    }
}

TEST_F(RayProbeTest, TheMarchStopsAtTheFirstSolidAndRecordsItsHeading) {
    struct Case {
        const char* name;
        double direction;
        double x0, y0;
        double wall_x, wall_y;
        double end_x, end_y, heading;
    };
    // The probe stops at the first step inside the wall and does not back out. Going left from
    // 300, the wall covers x 200 to 232, so 240 is still free and 230 ends the march. The heading
    // is the sign of the horizontal part: 1, -1 or 0.
    const Case cases[] = {
        {"right", 0, 100, 300, 150, 290, 150, 300, 1},
        {"left", 180, 300, 300, 200, 290, 230, 300, -1},
        {"down: no horizontal part", 90, 300, 100, 290, 150, 300, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& wall = box(kSolidBlockList, c.wall_x, c.wall_y);
        // A count of 20 reaches 210 pixels, well past the walls, so the wall is what ends the
        // march.
        Sprite& p = probe(c.x0, c.y0, 20, kRayProbeSeeksNothing, 10, c.direction);
        run();
        // The steps go through sine and cosine, so a tiny rounding error is allowed.
        EXPECT_NEAR(p.exact_x, c.end_x, 1e-9);
        EXPECT_NEAR(p.exact_y, c.end_y, 1e-9);
        EXPECT_EQ(value(p, kRayProbeState), kRayProbeEnded);
        EXPECT_EQ(value(p, kRayProbeHeading), c.heading);
        p.destroy();
        wall.destroy();
        next_tick();
    }
}

// The player lies across the path of a probe going right.
TEST_F(RayProbeTest, APlayerProbeTouchesThePlayerUnlessThePowerTurnsItsFacingAway) {
    struct Case {
        const char* name;
        bool power;
        double movedir, facing;
        bool touched;
    };
    // The player is missed in one combination: the power is on, the probe's movement direction is
    // 0 and the player faces the way the probe goes. A change in one of the three makes the touch
    // count again.
    const Case cases[] = {
        {"no power", false, 0, 1, true},
        {"power, a moving probe", true, 5, 1, true},
        {"power, a still probe against the facing", true, 0, -1, true},
        {"power, a still probe along the facing", true, 0, 1, false},
    };
    Sprite& mother = player_controller(frames);
    mother.set_position(150, 290);
    mother.set_width(32);
    mother.set_height(32);
    for (const Case& c : cases) {
        // Set or removed in each case, so that none depends on what the case before left behind.
        SCOPED_TRACE(c.name);
        if (c.power) progress(frames).insert(kActiveAbility10, 1);
        else progress(frames).remove(kActiveAbility10);
        set_value(mother, kMotherDirection, c.facing);
        Sprite& p = probe(100, 300, 20, kRayProbeSeeksPlayer);
        set_value(p, kEffectsMoveDir, c.movedir);
        // Contact is a second question, apart from the target: it reports the player even where
        // the power hides it from the search.
        set_value(p, kRayProbeContact, kRayProbeAskContact);
        run();
        EXPECT_EQ(value(p, kRayProbeResult), c.touched ? kRayProbeSeeksPlayer : 0);
        // A touch does not stop the march; missing the target ends it at full length.
        EXPECT_DOUBLE_EQ(p.exact_x, 310);
        // For a probe with a target, running out of steps means ended if the target was missed and
        // marched if it was touched.
        EXPECT_EQ(value(p, kRayProbeState), c.touched ? kRayProbeMarched : kRayProbeEnded);
        EXPECT_EQ(value(p, kRayProbeContact), kRayProbeTouchedPlayer) << "contact is asked whatever the target";
        p.destroy();
        next_tick();
    }
}

TEST_F(RayProbeTest, TheMarkerAndNpcTargetsAndWhatTheyIgnore) {
    struct Case {
        const char* name;
        double target;
        int list;
        double kind_or_id;
        bool touched;
    };
    // A target of 7 is not an id to look for: the NPC touched has id 3, and the result repeats the
    // 7. The NPC with id 44 is passed over because 44 is the probe's owner.
    const Case cases[] = {
        {"the sight marker", kRayProbeSeeksMarker, kHudItemList, kSightMarkerKind, true},
        {"another HUD item", kRayProbeSeeksMarker, kHudItemList, 588, false},
        {"an NPC", 7, kNpcList, 3, true},
        {"the owner itself", 7, kNpcList, 44, false},
        {"an NPC, looking for the player", kRayProbeSeeksPlayer, kNpcList, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& thing = box(c.list, 150, 290);
        // The same number is an NPC's id or a HUD item's kind, depending on the list.
        set_value(thing, c.list == kNpcList ? kNpcId : kHudItemKind, c.kind_or_id);
        Sprite& p = probe(100, 300, 20, c.target);
        set_value(p, kRayProbeOwner, 44);
        run();
        EXPECT_EQ(value(p, kRayProbeResult), c.touched ? c.target : 0);
        p.destroy();
        thing.destroy();
        next_tick();
    }
}

// Steps of 40 pixels: only one step lands on the two NPCs.
TEST_F(RayProbeTest, TouchedNpcsArePickedWithOneDrawPerStep) {
    // The march lands on 140, 180, 220 and 260. At 140 the 2 pixel probe overlaps both NPCs, whose
    // boxes start at 140 and 141 and are over by 173; the third is far off the path.
    npc(140, 290, 1);
    npc(141, 290, 2);
    npc(900, 900, 3);
    // Makes one draw to learn the seed it leaves, then puts the old seed back. The march must end
    // on that same seed, so neither a draw per NPC nor a draw on an empty step would pass.
    const auto seed = random_seed;
    random(2);
    const auto after_one_draw = random_seed;
    random_seed = seed;
    Sprite& p = probe(100, 300, 3, 5, 40);
    run();
    EXPECT_EQ(value(p, kRayProbeResult), 5);
    EXPECT_EQ(random_seed, after_one_draw);
}

// The NPC is touched from x 140 on, but the march goes on to the wall at 200. Result and state are
// therefore separate answers, and an ended probe may still have found its target.
TEST_F(RayProbeTest, ATargetTouchedAndThenASolidEndsWithBoth) {
    npc(140, 290, 1);
    box(kSolidBlockList, 200, 290);
    Sprite& p = probe(100, 300, 20, 9);
    run();
    EXPECT_EQ(value(p, kRayProbeResult), 9);
    EXPECT_EQ(value(p, kRayProbeState), kRayProbeEnded);
    EXPECT_DOUBLE_EQ(p.exact_x, 200);
}

// Made in one tick, marched in the next and read there, gone in the one
// after; a probe still on its target is marched again before it goes.
TEST_F(RayProbeTest, AProbeLivesTwoTicksAndOneOnItsTargetMarchesTwice) {
    npc(120, 290, 1);
    // Taken before the spawns, so that the last check shows both probes have left the list.
    const int listed = frames.list(kEffectsList).instance_count();
    Sprite& seeking = spawn_at(frames, create_Effects, 100, 300, kLayerSprites);
    Sprite& blind = spawn_at(frames, create_Effects, 100, 400, kLayerSprites);
    for (Sprite* p : {&seeking, &blind}) {
        set_value(*p, kEffectsType, kSightProbeEffect);
        p->set_width(kRayProbeSize);
        p->set_height(kRayProbeSize);
        // The step length is not set, which gives steps of 16: two of them per march, 100 to 132.
        set_value(*p, kRayProbeSteps, 1);
    }
    set_value(seeking, kRayProbeTarget, 7);
    set_value(blind, kRayProbeTarget, kRayProbeSeeksPlayer);
    run();
    EXPECT_EQ(seeking.exact_x, 100) << "not in the list in the tick it is made";
    next_tick();
    run();
    // The first step, to 116, falls short of the NPC's box at 120 to 152; the second, to 132, is
    // inside it.
    EXPECT_DOUBLE_EQ(seeking.exact_x, 132);
    EXPECT_EQ(value(seeking, kRayProbeResult), 7);
    EXPECT_EQ(value(seeking, kRayProbeState), kRayProbeMarched);
    // Nothing is in this probe's way and it looks for the player, so it misses its target and
    // counts as ended.
    EXPECT_EQ(value(blind, kRayProbeState), kRayProbeEnded);
    EXPECT_FALSE(destroyed(seeking));
    next_tick();
    run();
    // Both go on the same pass, but the probe still in the marched state takes its two steps
    // first, 132 to 164, while the ended one stays at 132.
    EXPECT_TRUE(destroyed(seeking));
    EXPECT_TRUE(destroyed(blind));
    EXPECT_DOUBLE_EQ(seeking.exact_x, 164) << "marched once more";
    EXPECT_DOUBLE_EQ(blind.exact_x, 132);
    next_tick();
    EXPECT_EQ(frames.list(kEffectsList).instance_count(), listed);
}

// ---------------------------------------------------------------------------
// Rotating lasers.

class RotatingLaserTest : public RayProbeTest {
public:
    // Prepares what a laser pass reads: sample 53 for the hum, a base volume, and the view size
    // from which the hum's distance is taken. The laser itself is a HUD item at (400, 300), and
    // its length of 100 holds until a probe has measured it.
    RotatingLaserTest() {
        sounds.add_sound(53);
        working(frames).insert(kBaseFxVolume, 9);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        laser = &place(kHudItemList, 400, 300);
        set_value(*laser, kHudItemKind, kRotatingLaser);
        set_value(*laser, kLaserLength, 100);
    }
    void run_lasers() {
        select_where(frames, kHudItemList, value_equals(kHudItemKind, kRotatingLaser),
                     [&] { update_rotating_lasers(frames); });
    }
    // The probe row, then the laser row, then the commit.
    void tick() {
        run();
        run_lasers();
        next_tick();
    }
    // A laser also makes sparks and glows, which are Effects too, so the probes are picked by
    // type.
    std::vector<Sprite*> made_probes() const {
        std::vector<Sprite*> out;
        for (Sprite* s : made(kEffectsList)) {
            if (value(*s, kEffectsType) == kSightProbeEffect) out.push_back(s);
        }
        return out;
    }
    // A burn is a hit box in the Randoms list whose kRandomsValue3 says that it hits the player.
    std::vector<Sprite*> burns() const {
        std::vector<Sprite*> out;
        for (Sprite* s : made(kRandomsList)) {
            if (value(*s, kRandomsValue3) == kHitPlayer) out.push_back(s);
        }
        return out;
    }
    level_frame::TestSoundBank sounds;
    // Refers to an object placed in the level by the constructor; the fixture does not own it.
    Sprite* laser = nullptr;
};

TEST_F(RotatingLaserTest, ALaserTakesItsIdOnceAndItsSequenceFromTheLaserCount) {
    struct Case {
        const char* name;
        bool key;
        double sequence;
    };
    // The sequence is the stored count plus one, 4 + 1 = 5, but stays 0 when the key is absent.
    const Case cases[] = {{"no laser count", false, 0}, {"a laser count of 4", true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        working(frames).remove(kLasers2);
        if (c.key) working(frames).insert(kLasers2, 4);
        // An id of 0 marks a laser that has not been set up, so clearing it makes the next pass
        // take a new one. Hiding the laser shows that the set-up makes it visible.
        set_value(*laser, kLaserId, 0);
        laser->set_visible(false);
        set_global(frames, kGlobalIdCounter, 20);
        run_lasers();
        // The counter is raised first and then read: 20 becomes 21.
        EXPECT_EQ(value(*laser, kLaserId), 21);
        EXPECT_EQ(value(*laser, kLaserSequence), c.sequence);
        EXPECT_TRUE(laser->is_visible());
        run_lasers();
        EXPECT_EQ(value(*laser, kLaserId), 21) << "once";
        // The second pass must leave the counter alone as well as the id.
        EXPECT_EQ(global(frames, kGlobalIdCounter), 21);
        next_tick();
    }
}

TEST_F(RotatingLaserTest, TheSweepAimsAProbeSixteenPixelsOutAlongTheBeam) {
    set_value(*laser, kLaserBaseAngle, 90);
    set_value(*laser, kLaserAmplitude, 30);
    // 5400 degrees a second / 60 = 90 a tick. The angle is the base plus the amplitude times the
    // sine of the phase: 90 + 30 x sin 90 = 120.
    set_value(*laser, kLaserSweepSpeed, 5400);  // 90 degrees a tick
    run_lasers();
    EXPECT_NEAR(value(*laser, kLaserSweepPhase), 90, 1e-9);
    EXPECT_FLOAT_EQ(laser->get_angle(), 120);
    const std::vector<Sprite*> probes = made_probes();
    ASSERT_EQ(probes.size(), 1u);
    const Sprite& p = *probes[0];
    // Positions are cut to whole pixels: y is 300 + 13.86, so the probe starts at 313.
    EXPECT_EQ(p.exact_x, std::trunc(400 + 16 * cos_degrees(120)));
    EXPECT_EQ(p.exact_y, std::trunc(300 + 16 * sin_degrees(120)));
    EXPECT_EQ(value(p, kRayProbeOwner), value(*laser, kLaserId));
    // A count of 80 takes 81 steps of 30, a reach of 2430 pixels.
    EXPECT_EQ(value(p, kRayProbeSteps), 80);
    EXPECT_FLOAT_EQ(static_cast<float>(value(p, kRayProbeDirection)), 120);
    // The probe is there to find the wall, so it has no target; the player is reported through
    // contact, which does not stop the march.
    EXPECT_EQ(value(p, kRayProbeTarget), kRayProbeSeeksNothing);
    EXPECT_EQ(value(p, kRayProbeStep), 30);
    EXPECT_EQ(value(p, kRayProbeContact), kRayProbeAskContact);
    EXPECT_FALSE(p.is_visible());
    EXPECT_EQ(p.layer, &frames.layer(kLayerSprites));
    EXPECT_EQ(laser->get_scaled_width(), 100) << "the beam is drawn at its length";

    // The phase stays inside (-360, 360); frozen, it stands still.
    for (int i = 0; i < 3; ++i) run_lasers();
    // Four passes of 90 make 360, which wraps to 0.
    EXPECT_NEAR(value(*laser, kLaserSweepPhase), 0, 1e-9);
    set_value(*laser, kLaserFrozen, 1);
    const double frozen = value(*laser, kLaserSweepPhase);
    run_lasers();
    EXPECT_EQ(value(*laser, kLaserSweepPhase), frozen);
}

TEST_F(RotatingLaserTest, OnAHiddenLayerTheSweepGoesOnWithoutProbesAndTheLengthStays) {
    // One degree a tick, so two passes leave the phase at 2. The amplitude is not set, so the beam
    // itself keeps pointing right.
    set_value(*laser, kLaserSweepSpeed, 60);
    // This pass runs with the layer still shown, so it makes the probe that the hidden pass reads.
    run_lasers();
    next_tick();
    frames.layer(kLayerSprites).visible = false;
    box(kSolidBlockList, 600, 200, 32, 200);
    run();
    run_lasers();
    EXPECT_TRUE(made_probes().empty());
    EXPECT_NEAR(value(*laser, kLaserSweepPhase), 2, 1e-9);
    // The length value is still updated from the old probe; the new probe and the drawn width are
    // what the hidden layer suppresses.
    EXPECT_EQ(value(*laser, kLaserLength), 626 - 400 - 30) << "measured by the probe of the tick before";
    EXPECT_FLOAT_EQ(laser->get_scaled_width(), 8) << "not drawn at its length while hidden";
}

// A wall 200 pixels to the right: the probe of the first tick is marched
// and read in the second, and its distance less its last step is the beam.
TEST_F(RotatingLaserTest, TheBeamLengthComesFromTheProbeOfTheTickBefore) {
    // The first tick has no probe to read, so the starting length of 100 stands until the second.
    box(kSolidBlockList, 600, 200, 32, 200);
    tick();
    EXPECT_EQ(value(*laser, kLaserLength), 100);
    EXPECT_FLOAT_EQ(laser->get_scaled_width(), 100);
    run();
    run_lasers();
    // From x 416 in steps of 30, the first inside the wall is 626.
    EXPECT_EQ(value(*laser, kLaserLength), 626 - 400 - 30);
    EXPECT_FLOAT_EQ(laser->get_scaled_width(), 196);
    int ended = 0;
    each_instance(frames, kEffectsList, [&](Sprite& s) {
        if (value(s, kRayProbeState) == kRayProbeEnded) {
            ++ended;
            // The laser destroys the ended probe in the pass that reads it, so it cannot be
            // measured again.
            EXPECT_TRUE(destroyed(s));
        }
    });
    EXPECT_EQ(ended, 1);
}

TEST_F(RotatingLaserTest, ARedBeamBurnsThePlayerItCrossesAndABlueOneNever) {
    struct Case {
        const char* name;
        double colour;
        size_t burns;
        const char* spark;
    };
    const Case cases[] = {{"red", kLaserRed, 1, "Explosion 1"}, {"blue", kLaserBlue, 0, "Blue Puff"}};
    Sprite& mother = player_controller(frames);
    mother.set_position(500, 290);
    mother.set_width(32);
    mother.set_height(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(*laser, kLaserColour, c.colour);
        // Makes the probe that the pass below reads; without this tick there is no touch to burn
        // by.
        tick();
        // Close enough to due that the next pass makes a spark.
        set_value(*laser, kLaserSparkTimer, 2.5);
        run();
        run_lasers();
        ASSERT_EQ(burns().size(), c.burns);
        if (c.burns > 0) {
            EXPECT_EQ(burns()[0]->exact_x, 500);
            // The burn is placed at the player's centre, half its height of 40 above its position.
            EXPECT_EQ(burns()[0]->exact_y, 290 - 20);
            EXPECT_EQ(burns()[0]->layer, &frames.layer(kLayerCollisions));
        }
        bool sparked = false;
        for (Sprite* s : made(kEffectsList)) sparked = sparked || s->is_animation(c.spark);
        EXPECT_TRUE(sparked);
        // Lists the probe and spark just made, so that the sweep over the list reaches them; the
        // second commit then removes them, and the next colour starts with no old probe.
        next_tick();
        each_instance(frames, kEffectsList, [](Sprite& s) { s.destroy(); });
        next_tick();
    }
}

// A room of lasers: each is measured by its own probes alone, the first of
// them that ended in list order, and burns by its own touch; an Effect that
// is no probe is never taken for one, whatever owner it names.
TEST_F(RotatingLaserTest, EachLaserOfACrowdMeasuresAndBurnsByItsOwnProbesAlone) {
    Sprite& second = place(kHudItemList, 400, 500);
    Sprite& third = place(kHudItemList, 400, 700);
    // Ids 31 to 33 are set by hand, so the probes below can name their owners before a laser pass
    // has run.
    const std::vector<Sprite*> lasers = {laser, &second, &third};
    for (std::size_t i = 0; i < lasers.size(); ++i) {
        set_value(*lasers[i], kHudItemKind, kRotatingLaser);
        set_value(*lasers[i], kLaserLength, 100);
        set_value(*lasers[i], kLaserId, 31.0 + static_cast<double>(i));
    }
    // Writes a probe's answer directly instead of marching it, which lets the test choose the list
    // order and the mix of states.
    const auto listed = [&](double type, double owner, double x, double y, double state, double contact) -> Sprite& {
        Sprite& p = effect(type, x, y);
        set_value(p, kRayProbeOwner, owner);
        set_value(p, kRayProbeState, state);
        set_value(p, kRayProbeContact, contact);
        return p;
    };
    Sprite& first_marched = listed(kSightProbeEffect, 31, 600, 300, kRayProbeMarched, kRayProbeAskContact);
    Sprite& first_ended = listed(kSightProbeEffect, 31, 500, 300, kRayProbeEnded, kRayProbeAskContact);
    Sprite& second_ended = listed(kSightProbeEffect, 32, 400, 650, kRayProbeEnded, kRayProbeTouchedPlayer);
    Sprite& not_a_probe = listed(kSightProbeEffect + 1, 33, 400, 900, kRayProbeEnded, kRayProbeTouchedPlayer);
    Sprite& first_ended_later = listed(kSightProbeEffect, 31, 700, 300, kRayProbeEnded, kRayProbeAskContact);
    // The commit empties made(), so that the burns counted below come from the laser pass alone.
    next_tick();
    run_lasers();
    // The probe at 500 is the first ended one in the list: 500 - 400 - 30 = 70. The marched one
    // before it and the ended one at 700 do not count.
    EXPECT_EQ(value(*laser, kLaserLength), 100 - 30);
    // The distance is taken along the beam's own line, here downward: 650 - 500 - 30 = 120.
    EXPECT_EQ(value(second, kLaserLength), 150 - 30);
    EXPECT_EQ(value(third, kLaserLength), 100);
    // A probe that has not ended is left in the list.
    EXPECT_FALSE(destroyed(first_marched));
    EXPECT_TRUE(destroyed(first_ended));
    // Later ended probes of the same laser are not measured, but they are cleared away too.
    EXPECT_TRUE(destroyed(first_ended_later));
    EXPECT_TRUE(destroyed(second_ended));
    EXPECT_FALSE(destroyed(not_a_probe));
    EXPECT_EQ(burns().size(), 1u) << "the second laser's touch alone";
}

// 60,000 lasers, each with a probe that ended: each laser narrowed the
// whole Effects list for its probes and saved it twice more to read them
// (at 30,000, some 30,000 x 60,000 x 4 steps: about the deadline, so twice
// that here); one index of the list for the pass ends the tick well under
// the deadline.
TEST_F(RotatingLaserTest, ACrowdOfLasersEndsItsTick) {
    constexpr int kLasers = 60000;
    for (int i = 0; i < kLasers; ++i) {
        // The first laser is the fixture's own, so the total is exactly kLasers.
        Sprite& one = i == 0 ? *laser : place(kHudItemList, 400, 300);
        set_value(one, kHudItemKind, kRotatingLaser);
        set_value(one, kLaserId, 1000 + i);
        Sprite& p = effect(kSightProbeEffect, 500, 300);
        set_value(p, kRayProbeOwner, 1000 + i);
        set_value(p, kRayProbeState, kRayProbeEnded);
    }
    next_tick();
    // The deadline covers the laser pass alone, not the placing of 120,000 objects.
    work_deadline::ends_in_time([&] { run_lasers(); });
    int measured = 0;
    // Each probe stands 100 from its laser, so a length of 70 proves that the laser found its own.
    each_instance(frames, kHudItemList, [&](Sprite& one) { measured += value(one, kLaserLength) == 100 - 30 ? 1 : 0; });
    EXPECT_EQ(measured, kLasers);
}

// Past the Effects list's bound. A crowd of lasers made tens of thousands
// of probes, sparks and glows a tick that the commit refused, each held in
// the pool until the next destroy pass. From the same state and seed, below
// the bound and with room for one more effect, the laser keeps the first
// (its probe) as below, holds no block for the others, and leaves its draws
// and its values as below.
TEST_F(RotatingLaserTest, PastTheEffectsBoundALaserHoldsNoBlockForWhatTheCommitRefuses) {
    // An id set beforehand keeps the passes from drawing on the id counter, so the two runs can be
    // compared value for value.
    set_value(*laser, kLaserId, 7);
    set_value(*laser, kLaserSweepSpeed, 60);
    // A spark, a glow and the hum all due this tick.
    set_value(*laser, kLaserSparkTimer, 3);
    set_value(*laser, kLaserGlowTimer, 5);
    set_value(*laser, kLaserHumTimer, 10);
    const Piece start = piece(*laser);
    struct Run {
        std::vector<Piece> effects;
        Piece laser;
        std::uint32_t seed;
        int blocks_held;
    };
    // Puts back the laser's values and the seed, then runs one pass and reports what it made, what
    // it changed and how many pool blocks it still holds.
    const auto run = [&] {
        laser->alterables->values = start.values;
        random_seed = 12345;
        // Counted after the state is restored, so the difference is what the pass itself took.
        const int before = sprite_blocks_in_use();
        run_lasers();
        return Run{pieces(made(kEffectsList)), piece(*laser), random_seed, sprite_blocks_in_use() - before};
    };
    const Run below = run();
    ASSERT_EQ(below.effects.size(), 3u) << "a probe, a spark and a glow";
    EXPECT_EQ(below.blocks_held, 3);
    // Clears the first run's effects and commits, so that they neither take up room nor show in
    // made() for the second run.
    for (Sprite* e : made(kEffectsList)) e->destroy();
    next_tick();

    while (frames.list(kEffectsList).instance_count() < Frames::kMaxTypeInstances - 1) place(kEffectsList);
    // The list is one short of its bound here, so the first effect made, the probe, fits and the
    // spark and glow do not.
    const Run at = run();
    ASSERT_EQ(at.effects.size(), 1u);
    EXPECT_TRUE(at.effects[0] == below.effects[0]) << "the probe within the bound is made as below it";
    EXPECT_EQ(at.blocks_held, 1) << "a refused effect holds no block of the pool";
    // The timers and the other values move on as if the refused effects had been made.
    EXPECT_TRUE(at.laser == below.laser);
    EXPECT_EQ(at.seed, below.seed) << "the same draws";
    next_tick();
    // The probe takes the last place, and the list stops exactly at its bound.
    EXPECT_EQ(frames.list(kEffectsList).instance_count(), Frames::kMaxTypeInstances);
    EXPECT_FALSE(frames.type_list_full_logged) << "the commit had nothing to refuse";
}

TEST_F(RotatingLaserTest, TheHumIsQuieterAwayFromTheViewCentreAndNeverAboveMinus12) {
    struct Case {
        const char* name;
        double x, y;
        double volume;
    };
    // Half of 1280 by 720 puts the view's centre at (640, 360), so the second laser is 1000 pixels
    // below it.
    const Case cases[] = {{"at the centre", 640, 360, -12}, {"1000 pixels off", 640, 1360, -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the channels, so that finding sample 53 on one afterwards proves this case played
        // it.
        level_frame::TestSoundBank::reset_channels();
        laser->set_position(c.x, c.y);
        set_value(*laser, kLaserHumTimer, 9.5);
        run_lasers();
        EXPECT_EQ(value(*laser, kLaserHumVolume), c.volume);
        // The timer keeps what is left over: 9.5 + 1 - 10 = 0.5.
        EXPECT_NEAR(value(*laser, kLaserHumTimer), 0.5, 1e-9);
        EXPECT_NE(level_frame::TestSoundBank::channel_of(53), -1);
        next_tick();
    }
}

}  // namespace ray_probes_test
