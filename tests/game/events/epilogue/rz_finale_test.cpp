// The paired fight's finale: the core's shake, sinking and fading, the
// tether's drop, fall and bursts, the summoner's tint fading, the fade to
// black and the end of the fight, on the finale's clock.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/epilogue/rz_attacker_fixture.h"

namespace rz_finale_test {

// The height at which a falling tether segment lands. A segment that passes it within a tick is
// set back onto it, and its goop blast appears 16 below.
constexpr double kFloorLine = 598;

// Runs the finale at chosen moments of its clock, without playing the fight up to them. Both keys
// are put into the store first, so that a test only has to set the phase and the clock it wants.
class RzFinaleTest : public rz_attacker_test::RzAttackerFixture {
protected:
    RzFinaleTest() {
        w.insert(kRzPhase, 6);
        w.insert(kRzFinaleClock, 0);
    }

    // The finale alone in phase `phase` with its clock at `clock`, after the
    // clock's count, its new instances then joining their lists.
    void finale_at(double phase, double clock, void (*copy)(Frames&) = run_rz_fight_finale) {
        // The finale is called without the root, so nothing counts the clock on first: 110 here
        // means the tick in which the clock has just reached 110.
        w.set(kRzPhase, phase);
        w.set(kRzFinaleClock, clock);
        // What the previous call destroyed leaves the lists here, before the next step. Instances
        // destroyed by this call are still there afterwards, so a test can read where they ended.
        frames.process_destroy_queue();
        copy(frames);
        frames.commit_new_instances();
    }

    // A tether segment dropped and falling at (x, y), in its lists at once.
    Sprite& falling_segment(int index, int x, double y, double speed_y) {
        // Marked as dropped already, so the finale does not draw new speeds for it. The position
        // is set a second time because the fall needs y with its fraction, such as 597.5.
        Sprite& s = part(kAttackerTether, index, x, 0);
        s.set_position(x, y);
        set_value(s, kAttackerTetherDropped, 1);
        set_value(s, kAttackerTetherSpeedY, speed_y);
        return s;
    }

    // The landed segments' goop blasts.
    std::vector<Sprite*> goop_blasts() {
        return live_instances(kEffectsList, [](const Sprite& e) {
            return e.is_animation("Goop Blast") && layer_index_of(e) == kLayerSprites;
        });
    }
    std::vector<Sprite*> drops() {
        return live_instances(kEffectsList, [](const Sprite& e) {
            return e.is_animation("Default") && (e.get_frame() == 10 || e.get_frame() == 11);
        });
    }
    // The layer tells this effect from the defeat's flash, which has the same type 16 but lies on
    // the HUD's layer.
    std::vector<Sprite*> black_layers() {
        return live_instances(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsType) == 16 && layer_index_of(e) == kLayerText;
        });
    }
};

// The core's finale in steps: it trembles in phase 6, at clock 300 it is stilled as phase 7
// begins, and then it sinks and fades by the clock.
TEST_F(RzFinaleTest, TheCoreShakesThenTurnsSinksAndFadesOut) {
    Sprite& core = part(kAttackerCore, 1);
    // Its shake r(9) - 4, from a seed at the top of the draw.
    random_seed = level_frame::seed_for({{9, 8}});
    finale_at(6, 100);
    EXPECT_EQ(value(core, kAttackerPartShake), 4);

    // Both turns start at 30 so that the stilling shows. The extra turn is cleared and then gains
    // 20 a second within the same tick, so it ends at 20 / 60, about 0.33, and not at 0 or above
    // 30.
    set_value(core, kAttackerPartTurn, 30);
    set_value(core, kAttackerPartTurnExtra, 30);
    finale_at(6, 300);
    EXPECT_EQ(w.number(kRzPhase), 7);
    EXPECT_EQ(w.number(kRzFinaleClock), 500) << "the clock jumps on";
    EXPECT_EQ(value(core, kAttackerPartTurn), 0);
    EXPECT_NEAR(value(core, kAttackerPartTurnExtra), 20 * frame_delta, 1e-12) << "stilled, then turning in that tick";
    EXPECT_EQ(value(core, kAttackerPartShake), 0);
    EXPECT_EQ(value(core, kAttackerPartOffsetY), 0);

    // The sinking speed grows with the time since 500: at 600 it is 100 * 0.4 = 40 a second, about
    // 0.67 in this tick. Three quarters of 255 is 191.25, kept as 191.
    finale_at(7, 600);
    EXPECT_NEAR(value(core, kAttackerPartOffsetY), 100 * 0.4 * frame_delta, 1e-12) << "sinking ever faster";
    EXPECT_EQ(core.blend_color.a, 191) << "75 percent";
    finale_at(7, 750);
    EXPECT_EQ(core.blend_color.a, 0);
    finale_at(7, 900);
    EXPECT_EQ(core.blend_color.a, 0) << "clamped";
}

// The order of the random draws is part of what is checked: all eight sideways speeds come first,
// then the eight falls. Drawing both for one segment at a time would give other speeds from the
// same seed.
TEST_F(RzFinaleTest, TheTetherDropsAtOneHundredTenEachSegmentsSidewaysSpeedDrawnFirst) {
    std::vector<Sprite*> segments;
    for (int b = 1; b <= 8; ++b) segments.push_back(&part(kAttackerTether, b, 900 + 10 * b, 300));
    finale_at(6, 109);
    for (const Sprite* s : segments) EXPECT_EQ(value(*s, kAttackerTetherDropped), 0);

    // Each segment's sideways speed r(240) - 120, then each one's fall
    // r(150): from a seed at the tops of the first of each.
    level_frame::Draws draws = {{240, 239}};
    draws.resize(8, {1, 0});
    draws.push_back({150, 149});
    const std::uint32_t seed = level_frame::seed_for(draws);
    random_seed = seed;
    finale_at(6, 110);
    // The same seed replays the finale's draws. The sideways speeds must all be taken before the
    // loop below draws the falls, one for each segment, or the two sequences no longer match.
    random_seed = seed;
    std::vector<int> sideways;
    for (int i = 0; i < 8; ++i) sideways.push_back(random(240) - 120);
    EXPECT_EQ(sideways[0], 119);
    EXPECT_EQ(value(*segments[0], kAttackerTetherSpeedY), 149 + 1000 * frame_delta);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Sprite& s = *segments[static_cast<std::size_t>(i)];
        // Gravity adds 1000 a second before the segment moves. The first one's 149 becomes about
        // 165.67, which takes it from 300 to about 302.76 within the drop's own tick.
        const double down = random(150) + 1000 * frame_delta;
        EXPECT_EQ(value(s, kAttackerTetherDropped), 1);
        EXPECT_EQ(value(s, kAttackerTetherSpeedX), sideways[static_cast<std::size_t>(i)]);
        EXPECT_DOUBLE_EQ(value(s, kAttackerTetherSpeedY), down);
        EXPECT_NEAR(s.exact_y, 300 + down * frame_delta, 1e-9) << "falling from the drop's tick";
        EXPECT_NEAR(s.exact_x, 900 + 10 * (i + 1) + sideways[static_cast<std::size_t>(i)] * frame_delta, 1e-9);
    }
}

// Two segments land in the same tick and a third stays in the air. The first one's speed of 60
// grows to about 76.67, which moves it from 597 to about 598.28, past the floor line, so it has to
// be set back to 598.
TEST_F(RzFinaleTest, SegmentsReachingTheFloorBurstInTheirOwnColour) {
    Sprite& first = falling_segment(1, 700, 597, 60);
    Sprite& second = falling_segment(2, 760, 597.5, 60);
    Sprite& high = falling_segment(3, 800, 400, 0);
    first.blend_color.set(200, 40, 30, 255);
    second.blend_color.set(10, 20, 30, 100);
    finale_at(6, 200);

    EXPECT_TRUE(is_destroyed(first));
    EXPECT_TRUE(is_destroyed(second));
    EXPECT_FALSE(is_destroyed(high));
    EXPECT_EQ(first.exact_y, kFloorLine) << "set on the floor line";
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    const std::vector<Sprite*> goop = goop_blasts();
    ASSERT_EQ(goop.size(), 2u);
    EXPECT_EQ(goop[0]->get_x(), 700);
    EXPECT_EQ(goop[0]->get_y(), kFloorLine + 16);
    EXPECT_EQ(layer_index_of(*goop[0]), kLayerSprites);
    EXPECT_EQ(goop[1]->get_x(), 760);

    const std::vector<Sprite*> flung = drops();
    ASSERT_EQ(flung.size(), 16u) << "eight for each segment, in order";
    for (std::size_t i = 0; i < flung.size(); ++i) {
        SCOPED_TRACE(i);
        // The drops come in the order in which the segments landed: 0 to 7 have the first one's
        // colour and place, 8 to 15 the second one's.
        const Sprite& colour_of = i < 8 ? first : second;
        EXPECT_EQ(flung[i]->get_x(), colour_of.get_x());
        EXPECT_EQ(layer_index_of(*flung[i]), kLayerBack);
        EXPECT_EQ(flung[i]->blend_color.r, colour_of.blend_color.r);
        EXPECT_EQ(flung[i]->blend_color.g, colour_of.blend_color.g);
        EXPECT_EQ(flung[i]->blend_color.b, colour_of.blend_color.b);
    }
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(23), 43) << "channel 44";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(53), 42) << "channel 43";
    EXPECT_EQ(level_frame::TestSoundBank::heard(23), (level_frame::TestSoundBank::Heard{23, 0.85, -5}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(53), (level_frame::TestSoundBank::Heard{53, 1.4, -4}));
    for (int n : {23, 53}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(n), sound_pan(frames, 760))
            << n << " from the last segment down";
    }

    // By this call the landed segments have left the lists, so they cannot reach the floor a
    // second time and the count stays at two.
    finale_at(6, 201);
    EXPECT_EQ(goop_blasts().size(), 2u) << "a landed segment bursts once";
}

// The tint loses half a unit a second from clock 710 on, about 0.0083 a tick. From 0.001 that
// would go below zero, so it has to stop at 0.
TEST_F(RzFinaleTest, TheSummonersTintFadesFromSevenTenAndStopsAtZero) {
    set_value(*figure, kFitzroyTint, 1);
    finale_at(7, 709);
    EXPECT_EQ(value(*figure, kFitzroyTint), 1);
    finale_at(7, 710);
    EXPECT_DOUBLE_EQ(value(*figure, kFitzroyTint), 1 - 0.5 * frame_delta);
    set_value(*figure, kFitzroyTint, 0.001);
    finale_at(7, 800);
    EXPECT_EQ(value(*figure, kFitzroyTint), 0);
}

TEST_F(RzFinaleTest, TheScreenFadesToBlackOnceAsTheClockJumpsToOneThousand) {
    finale_at(7, 939);
    EXPECT_TRUE(black_layers().empty());
    finale_at(7, 940);
    EXPECT_EQ(w.number(kRzFinaleClock), 1000);
    const std::vector<Sprite*> black = black_layers();
    ASSERT_EQ(black.size(), 1u);
    EXPECT_EQ(black[0]->get_scaled_width(), 1280);
    EXPECT_EQ(black[0]->get_frame(), 23);
    EXPECT_EQ(black[0]->blend_color.r, 0);
    EXPECT_EQ(value(*black[0], kEffectsSubOpacity), -60);
    // Clear black over the whole view, darkening from nothing.
    EXPECT_EQ(black[0]->get_scaled_height(), 720);
    EXPECT_EQ(black[0]->blend_color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(value(*black[0], kEffectsOpacity), 0);
    // The jump to 1000 carries the clock past the moment that makes the black layer, so a later
    // tick must not add a second one.
    finale_at(7, 1000.5);
    EXPECT_EQ(black_layers().size(), 1u);
}

// The whole finale through either copy of the fight, from the defeat to the
// end of the fight 19 seconds later.
TEST_F(RzFinaleTest, FromTheDefeatToTheEndOfTheFight) {
    for (void (*root)(Frames&) : {run_rz_fight, run_rz_fight_extra}) {
        SCOPED_TRACE(root == run_rz_fight ? "house" : "extra rooms");
        // The second copy has to start as the first did: the store, the flag, the instances, the
        // progress, the tint and the cutscene value are all put back, as the first run changed or
        // used them.
        w.table().clear();  // as the end of the fight leaves it
        init_parameter_keys(frames);
        // A key that is not the fight's own, there to show at the end that the whole store was
        // cleared and not just the fight's keys.
        w.insert(kBaseFxVolume, 100);
        set_flag(frames, LevelFlag::kRzFight, true);
        for (Sprite* p : all_parts()) p->destroy();
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        for (Sprite* n : live_instances(kNpcList, [](const Sprite&) { return true; })) n->destroy();
        progress(frames).insert(kStackSlots, 3);
        progress(frames).insert(kStackActive, 1);
        // The progress store is not cleared between the copies, and the first run leaves 3 here,
        // so the value is set again.
        progress(frames).set(kStackActive, 1);
        set_value(*figure, kFitzroyTint, 1);
        set_value(player_controller(frames), kMotherCutscene, 0);

        raise_attacker();
        w.set(kRzPhase, 3);
        set_value(attacker_box(), kNpcHealth, 0);
        // This step is the defeat itself, with the finale's clock left at -200. The ticks counted
        // below start after it.
        step(root);
        ASSERT_EQ(w.number(kRzPhase), 6);
        // The shared enemy damage takes a dead hit box away; without it the
        // defeat would run again once the end has cleared the store.
        attacker_box().destroy();

        int ticks = 0;
        // The limit of 2000 ends the loop if the flag never clears, so such a fault fails the
        // check on the ticks and does not hang the run.
        while (flag(frames, LevelFlag::kRzFight) && ticks < 2000) {
            step(root);
            ++ticks;
            if (ticks == 499) {
                EXPECT_EQ(w.number(kRzPhase), 6);
            }
            if (ticks == 500) {
                EXPECT_EQ(w.number(kRzPhase), 7);
            }
            if (ticks == 940) {
                EXPECT_EQ(black_layers().size(), 1u);
            }
        }
        // The clock counts one a tick but jumps twice. From -200 to 300 takes 500 ticks and then
        // it jumps to 500; 440 more bring it to 940, where it jumps to 1000; the last 200 make
        // 1140, or 19 seconds at 60 a second.
        EXPECT_EQ(ticks, 1140) << "19 seconds";
        EXPECT_EQ(goop_blasts().size(), 8u) << "every tether segment landed and burst";
        EXPECT_EQ(value(*figure, kFitzroyTint), 0);
        EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 100);
        EXPECT_FALSE(w.has(kRzPhase));
        EXPECT_FALSE(w.has(kBaseFxVolume)) << "the whole working store cleared";
        EXPECT_EQ(progress(frames).number(kStackActive), 3);
        EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1) << "cutscene 2 started";
        // Destroyed instances stay in the lists until the queue is processed, so this has to come
        // before the lists are checked for being empty.
        frames.process_destroy_queue();
        EXPECT_TRUE(all_parts().empty());
        EXPECT_TRUE(npcs_of(kAttackerHitBox).empty()) << "no second defeat";
    }
}

}  // namespace rz_finale_test
