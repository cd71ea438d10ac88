// The attacker's group: its rise, its cycle of attacks with their shots,
// the afterimages and particles around it, and the two copies' timers.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstddef>
#include <vector>

#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/epilogue/rz_attacker_fixture.h"

namespace rz_attacker_test {

using rz_test::kFloor;
using rz_test::kSummonerX;

// Runs an attacker group either inside the whole fight, through step(), or by itself, through
// group(). The second way leaves what was spawned where it was made, so positions and values can
// be read back exactly. Spawned sprites are told apart by their damage, their animation or the
// frame they show.
class RzAttackerTest : public RzAttackerFixture {
protected:
    // One run of a copy's group alone, its new instances then joining their
    // lists: no handler moves or bursts what it made.
    void group(void (*copy)(Frames&) = run_attacker_group) {
        copy(frames);
        frames.commit_new_instances();
    }
    // Moves frame_time on after each run, as step() does, but leaves loop_count alone. A bare
    // group() moves neither, so two groups in a row run at the same moment.
    void group_ticks(int n) {
        for (int i = 0; i < n; ++i) {
            group();
            frames.frame_time += frame_delta;
        }
    }

    // Hit boxes are told apart by the damage they carry: in the rise, 21 picks out the pair at the
    // sides and 20 the one below the floor line.
    std::vector<Sprite*> randoms_dealing(double damage) {
        return live_instances(kRandomsList, [damage](const Sprite& r) { return value(r, kRandomsValue2) == damage; });
    }
    std::vector<Sprite*> goop_blasts() {
        return live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Goop Blast"); });
    }
    // Anything on the Effects list showing this frame is counted, whoever made it, so the tests
    // below compare with a count taken beforehand instead of expecting a total.
    std::vector<Sprite*> afterimages() { return showing("Default", 75); }
    std::vector<Sprite*> particles() { return showing("Default", 8); }
};

// raise_attacker() ends with the tick that opens the rise, so everything the opening makes can be
// read straight after it. A further step then shows that the opening does not repeat.
TEST_F(RzAttackerTest, TheRiseOpensWithOneBurstAroundTheFigure) {
    raise_attacker();
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 70);
    EXPECT_EQ(plays(27), 1);
    EXPECT_EQ(plays(53), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 0.6, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(53), (level_frame::TestSoundBank::Heard{53, 0.4, -5}));
    // The pan has to follow the figure's own x, so it is compared with what sound_pan gives for
    // that place.
    for (int n : {27, 53}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(n),
                  sound_pan(frames, figure->get_x()))
            << n << " from the figure";
    }
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    const std::vector<Sprite*> flashes = effects_of(16);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(layer_index_of(*flashes[0]), kLayerHud);

    // The boxes are read by index, so the one on the left has to come first in the list.
    const std::vector<Sprite*> side_hits = randoms_dealing(21);
    ASSERT_EQ(side_hits.size(), 2u);
    EXPECT_EQ(side_hits[0]->get_x(), kSummonerX - 128);
    EXPECT_EQ(side_hits[1]->get_x(), kSummonerX + 128);
    for (const Sprite* h : side_hits) {
        EXPECT_EQ(h->get_y(), kFloor - 16);
        EXPECT_EQ(value(*h, kRandomsValue4), 2);
        EXPECT_EQ(value(*h, kRandomsValue5), 7);
        EXPECT_EQ(layer_index_of(*h), kLayerFront);
    }
    const std::vector<Sprite*> low_hit = randoms_dealing(20);
    ASSERT_EQ(low_hit.size(), 1u);
    EXPECT_EQ(low_hit[0]->get_y(), kFloor + 32);

    const std::vector<Sprite*> goop = goop_blasts();
    ASSERT_EQ(goop.size(), 3u);
    // Listed in the order the blasts are found: the middle one 40 below the floor line, then the
    // left and the right one on it, 212 to either side.
    const int at[][2] = {{kSummonerX, kFloor + 40}, {kSummonerX - 212, kFloor}, {kSummonerX + 212, kFloor}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(goop[i]->get_x(), at[i][0]);
        EXPECT_EQ(goop[i]->get_y(), at[i][1]);
    }

    step();
    EXPECT_EQ(plays(27), 1) << "the burst belongs to the rise's first tick";
    EXPECT_EQ(goop_blasts().size(), 3u);
}

TEST_F(RzAttackerTest, AnAnchorFromBelowDropsPastItsHeightAndLandsThereAtSeventyFive) {
    // The anchor starts 80 above the figure, here at 920. A tick moves it by frame_delta of the
    // way to 290 and then 120 further up. With a frame_delta of 1/60 the first tick gives 920 -
    // 10.5 - 120 = 789.5.
    figure->set_position(kSummonerX, 1000);
    raise_attacker();
    EXPECT_DOUBLE_EQ(w.number(kRzAnchorY), 920 + (290 - 920) * frame_delta - 120) << "the build's tick dropped it once";
    int ticks_down = 0;
    // Smaller y is higher up, so the loop ends in the tick that carries the anchor past 290. With
    // a frame_delta of 1/60 it goes from 789.5 to about 661, 535, 411 and 289, which is the four
    // ticks allowed below.
    while (w.number(kRzAnchorY) > 290) {
        step();
        ++ticks_down;
    }
    EXPECT_LE(ticks_down, 4);
    const double landed = w.number(kRzAnchorY);
    // The last move starts from below 290 and its eased part cannot cross that height, so the
    // overshoot stays short of the fixed 120.
    EXPECT_GT(landed, 290 - 120);
    // Past its height the anchor has to hold still, with no easing back, until the rise clock
    // reaches 75.
    while (w.number(kRzRiseClock) < 75) {
        EXPECT_EQ(w.number(kRzAnchorY), landed);
        step();
    }
    // The clock shows 75 when the loop ends, but the tick that counted it there had read 74. One
    // more tick reads 75 and sets the anchor to exactly 290.
    step();
    EXPECT_EQ(w.number(kRzAnchorY), 290) << "the clock's mark is read before the tick's count";
}

// A figure at 300 puts the anchor at 220, already higher than 290. There is nothing to climb, so
// it stays put and is brought to 290 by the clock alone.
TEST_F(RzAttackerTest, AnAnchorAboveItsHeightWaitsForSeventyFive) {
    figure->set_position(kSummonerX, 300);
    raise_attacker();
    EXPECT_EQ(w.number(kRzAnchorY), 220);
    while (w.number(kRzRiseClock) < 75) step();
    EXPECT_EQ(w.number(kRzAnchorY), 220);
    step();
    EXPECT_EQ(w.number(kRzAnchorY), 290);
}

TEST_F(RzAttackerTest, TheRiseEndsAtOneTwentyFiveAndTheOpeningWaitStartsInThatTick) {
    raise_attacker();
    // Jumps to just before the end. The next tick reads 124 and counts to 125 while still in phase
    // 2; the one after reads 125, changes the phase and counts to 126.
    w.set(kRzRiseClock, 124);
    step();
    EXPECT_EQ(w.number(kRzPhase), 2);
    EXPECT_EQ(w.number(kRzActionClock), 0);
    step();
    EXPECT_EQ(w.number(kRzPhase), 3);
    EXPECT_EQ(w.number(kRzRiseClock), 126);
    EXPECT_EQ(w.number(kRzAction), 0);
    // The action cycle comes after the phase change within a tick, so the first tick of phase 3
    // already counts towards the opening wait.
    EXPECT_EQ(w.number(kRzActionClock), 1) << "the opening wait's first sixtieth";
}

TEST_F(RzAttackerTest, TheOpeningWaitsThenTheCooldownRunsDownToTheFirstRoll) {
    attacker_fighting();
    w.set(kRzAction, 0);
    // -1 lies outside the 0 to 9 a roll can give, so the value shows whether a roll has happened
    // yet.
    w.set(kRzActionRoll, -1);
    // The wait is 150 ticks long; this stops one short of its end.
    group_ticks(149);
    EXPECT_EQ(w.number(kRzAction), 0);
    group_ticks(1);
    EXPECT_EQ(w.number(kRzAction), 1);
    EXPECT_EQ(w.number(kRzActionCount), 48) << "the cooldown of 50 ran in the same tick";
    // The cooldown falls by 2 a tick: 50 became 48 in the tick that set it, and 23 more ticks take
    // off 46, leaving 2. The tick after that reaches 0 and rolls.
    group_ticks(23);
    EXPECT_EQ(w.number(kRzActionCount), 2);
    EXPECT_EQ(w.number(kRzActionRoll), -1);
    group_ticks(1);
    EXPECT_TRUE(in_range(w.number(kRzActionRoll), 0, 9)) << "rolled as the cooldown ran out";
}

// Only rolls 4, 5 and 6 start an attack, and the action they start is not the number rolled: 4
// starts action 4, 5 starts action 2 and 6 starts action 3.
TEST_F(RzAttackerTest, ThreeRollsInTenStartAnAttackInTheirTickTheOthersRollAgain) {
    const struct {
        int roll;
        double action;
    } rolls[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 2}, {6, 3}, {7, 1}, {8, 1}, {9, 1}};
    attacker_fighting();
    for (const auto& r : rolls) {
        SCOPED_TRACE(r.roll);
        // The attack started by an earlier row leaves its clock and shot count behind. All three
        // values go back to a finished cooldown so that the next group() rolls at once.
        w.set(kRzAction, 1);
        w.set(kRzActionClock, 0);
        w.set(kRzActionCount, 0);
        // The volleys then draw their extra shots, r(3), at its top.
        random_seed = level_frame::seed_for({{10, r.roll}, {3, 2}});
        group();
        EXPECT_EQ(w.number(kRzActionRoll), r.roll);
        EXPECT_EQ(w.number(kRzAction), r.action);
        // A roll that starts nothing leaves the count at 0 instead of setting a new cooldown,
        // which is what lets the following tick roll again.
        if (r.action == 1) {
            EXPECT_EQ(w.number(kRzActionClock), 0);
            EXPECT_EQ(w.number(kRzActionCount), 0);
        } else {
            EXPECT_EQ(w.number(kRzActionClock), 1) << "the attack's first tick ran";
            EXPECT_EQ(w.number(kRzActionCount), r.action == 4 ? 2 : 4) << "its shot count";
        }
    }
    w.set(kRzAction, 1);
    // Nothing is reset between these two runs: the 2 starts no attack, and the 5 drawn in the very
    // next tick starts action 2.
    random_seed = level_frame::seed_for({{10, 2}});
    group();
    random_seed = level_frame::seed_for({{10, 5}});
    group();
    EXPECT_EQ(w.number(kRzAction), 2) << "the next tick rolled again";
}

TEST_F(RzAttackerTest, AVolleyFiresFromTheEleventhTickOncePerReArmAndEndsFortyLater) {
    // Actions 2 and 3 fire the same type of shot and differ in the mark, the spacing and the
    // cooldown that follows; action 4 fires the heavy type.
    const struct {
        double action;
        double type;
        double marked;
        int spacing;  // ticks from one shot to the next
        double cooldown;
    } volleys[] = {
        {2, kAttackerShotEffect, 0, 6, 250},
        {3, kAttackerShotEffect, 1, 26, 200},
        {4, kHeavyShotEffect, 0, 26, 350},
    };
    attacker_fighting();
    // Shots are placed relative to the anchor, so it is pinned to round numbers that the expected
    // positions below are worked out from.
    w.set(kRzAnchorX, 900);
    w.set(kRzAnchorY, 290);
    for (const auto& v : volleys) {
        SCOPED_TRACE(v.action);
        // Two rows share a shot type, so shots left from the row before would be counted as this
        // row's. They leave the list once the destroy queue is processed.
        for (Sprite* e : effects_of(v.type)) e->destroy();
        frames.process_destroy_queue();
        w.set(kRzAction, v.action);
        w.set(kRzActionClock, 0);
        // The attack's first tick draws the number of shots. It is read here, before any shot has
        // been fired.
        group_ticks(1);
        const int shots = static_cast<int>(w.number(kRzActionCount));
        // A shot draws its y r(64), its x r(240), then a plain shot its way
        // -150 - r(45): the first shot from a seed at the tops of its place,
        // the second at the top of its way (a draw of r(1) is 0 from any
        // seed, so it pins nothing).
        const std::uint32_t shot_seeds[] = {level_frame::seed_for({{64, 63}, {240, 239}}),
                                            level_frame::seed_for({{1, 0}, {1, 0}, {45, 44}})};
        std::vector<int> fired_at;
        std::vector<const Sprite*> fired;
        int tick = 1;
        // The cap of 400 ticks keeps a volley that never ends from hanging the test.
        while (w.number(kRzAction) == v.action && tick < 400) {
            const std::size_t before = effects_of(v.type).size();
            // The seed is set before each tick because other draws in the group would move the
            // generator on. The first seed holds until a shot has appeared, the second from then
            // on.
            random_seed = shot_seeds[std::min<std::size_t>(fired.size(), 1)];
            group_ticks(1);
            ++tick;
            if (effects_of(v.type).size() > before) {
                fired_at.push_back(tick);
                // Takes the newest shot to be last in the list. The pointers stay good through the
                // row, since no handler runs that could destroy a shot.
                fired.push_back(effects_of(v.type).back());
            }
        }
        // fired[1] is read below, so the test has to stop here if fewer than two shots came.
        ASSERT_GE(fired.size(), 2u);
        // The first shot is drawn at the far corner of its area: x is 900 - 160 + 239 = 979 and y
        // is 290 + 63 = 353.
        EXPECT_EQ(fired[0]->get_x(), 900 - 160 + 239);
        EXPECT_EQ(fired[0]->get_y(), 290 + 63);
        if (v.type == kAttackerShotEffect) {
            EXPECT_EQ(value(*fired[1], kEffectsMoveDir), -150 - 44);
        }
        ASSERT_EQ(static_cast<int>(fired_at.size()), shots);
        // Four shots of action 2, for example, fire in ticks 11, 17, 23 and 29, and the volley
        // then ends in tick 69.
        for (int i = 0; i < shots; ++i) EXPECT_EQ(fired_at[i], 11 + i * v.spacing);
        EXPECT_EQ(tick, fired_at.back() + 40) << "from 100 to 140 after the last shot";
        EXPECT_EQ(w.number(kRzAction), 1);
        // The cooldown is still whole here: unlike the one after the opening wait, it does not
        // start to run in the tick that sets it.
        EXPECT_EQ(w.number(kRzActionCount), v.cooldown);

        for (const Sprite* shot : effects_of(v.type)) {
            EXPECT_FALSE(shot->is_visible());
            EXPECT_EQ(layer_index_of(*shot), kLayerFront);
            EXPECT_TRUE(in_range(shot->get_x(), 900 - 160, 900 + 79));
            EXPECT_TRUE(in_range(shot->get_y(), 290, 290 + 63));
            EXPECT_EQ(value(*shot, kEffectsVariable8), v.marked);
            if (v.type == kAttackerShotEffect) {
                EXPECT_TRUE(in_range(value(*shot, kEffectsMoveDir), -194, -150));
            }
        }
    }
}

TEST_F(RzAttackerTest, TheOrbiterStartsAtTheMousePointerAfterItsWait) {
    attacker_fighting();
    frames.mouse_x = 300;
    frames.mouse_y = 200;
    // None of the ten rolls leads to action 5, so it is set by hand. attacker_fighting() has left
    // its clock at 0, and the orbiter comes in the 140th tick.
    w.set(kRzAction, 5);
    group_ticks(139);
    EXPECT_TRUE(effects_of(kOrbiterEffect).empty());
    group_ticks(1);
    const std::vector<Sprite*> orbiters = effects_of(kOrbiterEffect);
    ASSERT_EQ(orbiters.size(), 1u);
    EXPECT_EQ(orbiters[0]->get_x(), frames.get_mouse_x());
    EXPECT_EQ(orbiters[0]->get_y(), frames.get_mouse_y());
    EXPECT_EQ(layer_index_of(*orbiters[0]), kLayerFront);
    EXPECT_FALSE(orbiters[0]->is_visible());
    EXPECT_EQ(w.number(kRzAction), 1);
    EXPECT_EQ(w.number(kRzActionCount), 200) << "the cooldown starts on the next tick";
}

TEST_F(RzAttackerTest, TheCycleRunsOnlyWhileBothFightAndTheAttackerIsBuilt) {
    attacker_fighting();
    w.set(kRzAction, 0);
    const struct {
        double phase;
        double made;
        bool runs;
    } cases[] = {{3, 1, true}, {3, 0, false}, {6, 1, false}, {4, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        w.set(kRzPhase, c.phase);
        w.set(kRzMade, c.made);
        // The clock goes back to 20 for each row, so 21 means that the cycle ran and 20 that it
        // was skipped. The second row shows that phase 3 is not enough while kRzMade is 0.
        w.set(kRzActionClock, 20);
        group();
        EXPECT_EQ(w.number(kRzActionClock), c.runs ? 21 : 20);
    }
}

TEST_F(RzAttackerTest, AfterimagesAndParticlesFollowThePhaseAndTheirTimers) {
    attacker_fighting();
    w.set(kRzAction, 0);
    attacker_box().destroy();  // no break-up in phase 4
    frames.process_destroy_queue();
    const struct {
        double phase;
        bool afterimage;
        bool particle;
        bool breathes;
    } cases[] = {{3, true, true, true}, {4, false, true, true}, {6, false, false, true}, {7, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        frames.frame_time += 10;  // every timer due
        w.set(kRzPhase, c.phase);
        // Sprites from earlier rows stay in the lists, so each row is judged by how much the
        // counts grow.
        const std::size_t afterimages_before = afterimages().size();
        const std::size_t particles_before = particles().size();
        const double breath = value(first_part(kAttackerAnchor), kAttackerPartPhase);
        // From phase 4 on the particle draws first: its y r(360), then its
        // x r(480), at their tops.
        random_seed = level_frame::seed_for({{360, 359}, {480, 479}});
        group();
        EXPECT_EQ(afterimages().size(), afterimages_before + (c.afterimage ? 1 : 0));
        ASSERT_EQ(particles().size(), particles_before + (c.particle ? 1 : 0));
        EXPECT_EQ(value(first_part(kAttackerAnchor), kAttackerPartPhase) != breath, c.breathes);
        if (c.particle) {
            // Within 240 across and 180 up or down of the centre, spinning.
            const Sprite& particle = *particles().back();
            EXPECT_TRUE(in_range(particle.get_x(), w.number(kRzCentreX) - 240, w.number(kRzCentreX) + 239));
            EXPECT_TRUE(in_range(particle.get_y(), w.number(kRzCentreY) - 180, w.number(kRzCentreY) + 179));
            // In phase 3 the afterimage is made as well and the particle's draws are not the
            // first, so its exact place is not pinned. Otherwise the draws 479 and 359 give
            // offsets of 479 - 240 = 239 and 359 - 180 = 179.
            if (!c.afterimage) {
                // Placed at whole pixels.
                EXPECT_EQ(particle.get_x(), static_cast<int>(w.number(kRzCentreX) + 239));
                EXPECT_EQ(particle.get_y(), static_cast<int>(w.number(kRzCentreY) + 179));
            }
            EXPECT_EQ(value(particle, kEffectsAngle), 400);
            EXPECT_EQ(value(particle, kEffectsResize), -400);
            EXPECT_EQ(layer_index_of(particle), kLayerSprites);
            // 0.35 of an effect's own 122 x 122.
            EXPECT_NEAR(particle.get_scaled_width(), 122 * 0.35, 1e-3);
            EXPECT_NEAR(particle.get_scaled_height(), 122 * 0.35, 1e-3);
        }
    }

    const std::vector<Sprite*> images = afterimages();
    ASSERT_FALSE(images.empty());
    const Sprite& image = *images[0];
    // Which part the image was taken from is not recorded, so it is enough that one part of an
    // eligible kind matches it in both place and size.
    bool at_a_part = false;
    for (const Sprite* p : all_parts()) {
        const double kind = value(*p, kAttackerPartKind);
        const bool eligible = kind == 1 || kind == 2 || kind == 6 || kind == 8 || kind == 9 || kind == 10;
        at_a_part = at_a_part || (eligible && p->get_x() == image.get_x() && p->get_y() == image.get_y() &&
                                  p->get_scaled_width() == image.get_scaled_width() &&
                                  p->get_scaled_height() == image.get_scaled_height());
    }
    EXPECT_TRUE(at_a_part) << "on a reaching part or part 6, at its size";
    EXPECT_EQ(layer_index_of(image), kLayerSprites);
    EXPECT_EQ(image.blend_color.r, 255) << "red";
    EXPECT_EQ(image.blend_color.g, 0);
    EXPECT_EQ(image.blend_color.b, 0);
    // Sinking at 400 as it fades from 100 by 400 and shrinks by 500.
    EXPECT_EQ(value(image, kEffectsOpacity), 100);
    EXPECT_EQ(value(image, kEffectsSubOpacity), 400);
    EXPECT_EQ(value(image, kEffectsResize), -500);
    EXPECT_EQ(value(image, kEffectsMoveDir), 90);
    EXPECT_EQ(value(image, kEffectsMoveSpeed), 400);
}

TEST_F(RzAttackerTest, EachCopyKeepsItsOwnAmbienceTimers) {
    attacker_fighting();
    w.set(kRzAction, 0);
    // The drip timer is tested only for a damaged part; without this the check that all five
    // timers fired would fail.
    set_value(first_part(kAttackerAnchor), kAttackerPartDamaged, 1);  // dripping
    const double t0 = frames.frame_time + 10;
    frames.frame_time = t0;
    // Reads when each of a copy's five timers last fired. A timer that fires takes the current
    // frame time, so five values equal to t0 mean that all of them fired in that run.
    auto last_firings = [&](const rz::AttackerTimers& t) {
        std::vector<double> last;
        for (LevelTimer timer : {t.afterimage, t.particles, t.shake, t.long_shake, t.drip}) {
            last.push_back(frames.every_timers[static_cast<std::size_t>(timer)]);
        }
        return last;
    };
    const std::vector<double> extra_before = last_firings(rz::kExtraAttackerTimers);
    // What the set-up's tick made (the summoner's looks among it) is not counted.
    const std::size_t afterimages0 = afterimages().size();
    const std::size_t particles0 = particles().size();
    group(run_attacker_group);
    EXPECT_EQ(last_firings(rz::kHouseAttackerTimers), std::vector<double>(5, t0)) << "all five tested and fired";
    // Copy A's run must leave copy B's timers as they were; with shared timers copy B would find
    // nothing due at the same moment.
    EXPECT_EQ(last_firings(rz::kExtraAttackerTimers), extra_before);
    group(run_attacker_group_extra);
    EXPECT_EQ(last_firings(rz::kExtraAttackerTimers), std::vector<double>(5, t0));
    EXPECT_EQ(afterimages().size(), afterimages0 + 2u) << "each copy's timer fires at its first test";
    EXPECT_EQ(particles().size(), particles0 + 2u);

    // 0.2 after the first firing is too soon for new particles in either copy.
    frames.frame_time = t0 + 0.2;
    group(run_attacker_group);
    group(run_attacker_group_extra);
    EXPECT_EQ(particles().size(), particles0 + 2u);

    // At 0.295 particles are due again but afterimages are not yet. Running copy B alone here puts
    // its particle timer out of step with copy A's.
    frames.frame_time = t0 + 0.295;
    group(run_attacker_group_extra);
    EXPECT_EQ(particles().size(), particles0 + 3u);
    EXPECT_EQ(afterimages().size(), afterimages0 + 2u);
    frames.frame_time = t0 + 0.3;
    group(run_attacker_group);
    EXPECT_EQ(particles().size(), particles0 + 4u) << "copy A's particles were due as well";
    EXPECT_EQ(afterimages().size(), afterimages0 + 3u);
    // Copy B's afterimage was last made at t0 and is due at 0.3, while its particles are only
    // 0.005 old, so just one of the two counts grows.
    group(run_attacker_group_extra);
    EXPECT_EQ(afterimages().size(), afterimages0 + 4u);
    EXPECT_EQ(particles().size(), particles0 + 4u) << "copy B's particles fired at 0.295";
}

}  // namespace rz_attacker_test
