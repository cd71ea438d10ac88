/*
 * Runs the scene after Black's defeat tick by tick and checks its goo, controllers, tree, speech
 * bubbles and walls. Keys in the working store w drive it: a test inserts one, ticks, and checks
 * the sprites and whether the key was used up or stays as a running counter. Random placement is
 * tested by picking a seed that pins chosen draws, so the order in which the routine draws is part
 * of what the tests hold fixed. Expected motion is worked out for a tick of a sixtieth of a
 * second. Drops and splashes share the "Blue Goo" animation, so counts of goo need care whenever a
 * controller can spray.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/random.h"
#include "tests/support/level_frame.h"

namespace black_aftermath_test {

using level_frame::placeholder_animation;

// Enters a level with the flags the scene runs under and marks the body as dead already, so that a
// test meets the running scene; the test of the first tick sets that key back to 0.
class BlackAftermathTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    BlackAftermathTest() {
        // The lengths matter to the tests: "Fury Hurt" needs its twelfth frame, "Default2" its
        // 63rd for the chips, and the "Default" of kObject162List its 62nd for the tree's anchor.
        enter_level({{94, {placeholder_animation("Fury Hurt", 12, 0, 1)}},
                     {87,
                      {placeholder_animation("Default", 1, 0, -1), placeholder_animation("Blue Goo", 1, 0, -1),
                       placeholder_animation("Alien Controller", 1, 0, -1),
                       placeholder_animation("Mother Tree", 2, 0, -1), placeholder_animation("Default2", 64, 0, -1)}},
                     {kObject162List, {placeholder_animation("Default", 64, 0, -1)}}});
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kSpawners,
                            LevelFlag::kSharedRoutines}) {
            set_flag(frames, f, true);
        }
        set_global(frames, kGlobalRoomStarted, 1);
        init_parameter_keys(frames);
        // Past the aftermath's first tick unless a test says otherwise.
        w.insert(kBlackBodyDead, 1);
    }
    // Moves the loop count on before the run, so each run is a new tick, then commits what the
    // routine made so that the live_ helpers can find it.
    void tick() {
        ++frames.loop_count;
        level_frame::logged([&] { run_black_aftermath(frames); });
        frames.commit_new_instances();
    }
    Sprite& effect(const char* animation, double x = 0, double y = 0) {
        Sprite& e = place(kEffectsList, x, y);
        e.set_animation(animation);
        return e;
    }
    // A controller with kEffectsVariable6 at -1 rides on Black, and dx and dy are its offset from
    // him: with Black at (2000, 600), an offset of (10, -20) puts it at (2010, 580). A controller
    // without the mark stays where it is.
    Sprite& controller_on_black(double dx, double dy) {
        Sprite& c = effect("Alien Controller");
        set_value(c, kEffectsVariable6, -1);
        set_value(c, kEffectsVariable, dx);
        set_value(c, kEffectsVariable2, dy);
        return c;
    }
    // The id says whose actor it is: the scene links id 2 to a Black and id 1 to Royal.
    Sprite& actor(double id, double x = 0, double y = 0) {
        Sprite& a = place(kDemoList, x, y);
        set_value(a, kDemoId, id);
        return a;
    }
    // The live instances of a list for which keep(instance) holds.
    template <typename Keep>
    std::vector<Sprite*> live(int list, Keep&& keep) {
        std::vector<Sprite*> out;
        each_instance(frames, list, [&](Sprite& o) {
            // Destroyed instances are left out here, so a count taken right after a tick doesn't
            // include what that tick removed.
            if (!is_destroyed(o) && keep(o)) out.push_back(&o);
        });
        return out;
    }
    // Finds flying drops and splashes alike, since both wear this animation. A test that counts
    // drops must therefore have no controller left to spray.
    std::vector<Sprite*> live_goo() {
        return live(kEffectsList, [](const Sprite& e) { return e.is_animation("Blue Goo"); });
    }
    // Told apart by type, because the root and the pieces make up one tree and have to sink and
    // vanish together.
    std::vector<Sprite*> live_tree_effects() {
        return live(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsType) == kMotherTreeRootEffect || value(e, kEffectsType) == kMotherTreePieceEffect;
        });
    }
    // The goop plant of kObject162List that is made along with the tree's root and carries the
    // same id.
    std::vector<Sprite*> live_anchors() {
        return live(kObject162List, [](const Sprite& o) { return value(o, kObject162Kind) == kKindGoopPlant; });
    }
    std::vector<Sprite*> live_controllers() {
        return live(kEffectsList, [](const Sprite& e) { return e.is_animation("Alien Controller"); });
    }

    Store w = working(frames);
    level_frame::TestSoundBank bank;
};

TEST_F(BlackAftermathTest, FirstTickStartsTheSceneAndLinksTheActorsOnce) {
    // Undoes the constructor's 1, which makes the next tick the scene's first.
    w.set(kBlackBodyDead, 0);
    Sprite& royal = place(kRoyalList, 1500, 600);
    // A negative width is a mirrored sprite, from which the scene takes the actor's direction:
    // Royal's actor must get -1, and so must the actor linked to the second Black.
    royal.set_width(-32);
    Sprite& black1 = place(kBlack2List, 2000, 600);
    Sprite& black2 = place(kBlack2List, 2400, 600);
    black2.set_width(-32);
    // Three actors for two Blacks, so that the linking has to wrap round.
    Sprite* blacks[] = {&actor(2), &actor(2), &actor(2)};
    tick();
    EXPECT_EQ(w.number(kBlackBodyDead), 1);
    EXPECT_TRUE(w.has(kDarkening));
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1) << "cutscene 2 started";
    const auto royals = live(kDemoList, [](const Sprite& a) { return value(a, kDemoId) == 1; });
    ASSERT_EQ(royals.size(), 1u);
    EXPECT_EQ(value(*royals[0], kDemoUid), royal.get_fixed_value());
    EXPECT_EQ(value(*royals[0], kDemoDirection), -1);
    EXPECT_EQ(royals[0]->get_x(), 1500);
    EXPECT_EQ(royals[0]->get_y(), 600);
    EXPECT_EQ(layer_index_of(*royals[0]), kLayerCollisions);
    // The third actor counts round to the first Black.
    const Sprite* expected[] = {&black1, &black2, &black1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(value(*blacks[i], kDemoUid), expected[i]->get_fixed_value()) << i;
        EXPECT_EQ(value(*blacks[i], kDemoDirection), expected[i] == &black2 ? -1 : 1) << i;
    }

    // Cleared by hand, so that a cutscene started a second time would set it to 1 again. The
    // second tick must also make no second actor for Royal.
    set_value(player_controller(frames), kMotherCutscene, 0);
    tick();
    EXPECT_EQ(w.number(kBlackBodyDead), 1);
    EXPECT_EQ(live(kDemoList, [](const Sprite& a) { return value(a, kDemoId) == 1; }).size(), 1u);
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 0);
}

// Three things happen on an ordinary tick with no request key: the body is held at frame 10, moon
// markers go, and Black's actors slide by kBlackMove while Royal's stay.
TEST_F(BlackAftermathTest, EveryTickHoldsTheBodyClearsMoonMarkersAndSlidesBlacksActors) {
    Sprite& body = place(kBlack2List, 2000, 600);
    body.set_animation("Fury Hurt");
    Sprite& moon = place(kMarkerList);
    set_value(moon, kMarkerKind, kMarkerKindMoon);
    Sprite& key = place(kMarkerList);
    set_value(key, kMarkerKind, kMarkerKindKey);
    Sprite& facing_left = actor(2, 500, 0);
    set_value(facing_left, kDemoDirection, -1);
    Sprite& royal_actor = actor(1, 500, 0);
    set_value(royal_actor, kDemoDirection, 1);
    // 90 pixels a second is 1.5 a tick, of which the whole pixel is taken.
    w.insert(kBlackMove, 90);
    struct Step {
        int frame;
        int held;
    };
    // Frames past 10 are pulled back to 10, and 10 and lower are left alone. The four rows are
    // also the four ticks that the slide below is worked out from.
    for (const Step& s : {Step{12, 10}, Step{11, 10}, Step{10, 10}, Step{9, 9}}) {
        body.force_frame(s.frame);
        tick();
        EXPECT_EQ(body.get_frame(), s.held) << s.frame;
    }
    EXPECT_TRUE(is_destroyed(moon));
    EXPECT_FALSE(is_destroyed(key));
    // One whole pixel on each of four ticks, to the left as the direction is -1: 500 - 4 = 496.
    // Carrying the half pixels over would give 494.
    EXPECT_EQ(facing_left.exact_x, 496);
    EXPECT_EQ(royal_actor.exact_x, 500);
}

// A bubble is centred over its speaker and 160 above him, in coordinates relative to the reference
// object at (1000, 100). For Royal at (1500, 600) and a width of 101 that is x 1500 - 50.5 - 1000
// = 449.5 and y 600 - 160 - 100 = 340.
TEST_F(BlackAftermathTest, BubblesStandAboveTheirSpeakers) {
    place(kRoyalList, 1500, 600);
    place(kBlack2List, 2000, 620);
    place(kBlack2List, 2400, 640);
    reference_object(frames).set_position(1000, 100);
    struct Case {
        double speaker;
        double width;
        double x;
        double y;
    };
    // The two bubbles with speaker 2 go to the two Blacks in order, the first at 2000 and the
    // second at 2400. Speaker 0 belongs to neither, so its bubble must keep the -7 it was given.
    const Case cases[] = {{1, 101, 1500 - 50.5 - 1000, 600 - 160 - 100},
                          {2, 80, 2000 - 40 - 1000, 620 - 160 - 100},
                          {2, 80, 2400 - 40 - 1000, 640 - 160 - 100},
                          {0, 80, -7, -7}};
    std::vector<Sprite*> bubbles;
    for (const Case& c : cases) {
        Sprite& bubble = place(kTextList);
        set_value(bubble, kTextSpeaker, c.speaker);
        set_value(bubble, kTextWidest, c.width);
        set_value(bubble, kTextViewX, -7);
        set_value(bubble, kTextViewY, -7);
        bubbles.push_back(&bubble);
    }
    tick();
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        EXPECT_EQ(value(*bubbles[i], kTextViewX), cases[i].x) << i;
        EXPECT_EQ(value(*bubbles[i], kTextViewY), cases[i].y) << i;
    }
}

// The gap between drops shrinks by 5 a second and, once below 4, holds at 3.
TEST_F(BlackAftermathTest, TheGapBetweenDropsShrinksFiveASecondToBelowFour) {
    struct Case {
        double gap;
        double after;
    };
    // 10 and 4.5 stay above 4 and just lose a twelfth. 4.05 would come to about 3.967, which is
    // below 4, so it is put at 3 instead.
    for (const Case& c : {Case{10, 10 - 5.0 / 60}, Case{4.5, 4.5 - 5.0 / 60}, Case{4.05, 3}}) {
        // No drop is due.
        w.insert(kBlueGooClock, -100);
        // The keys already exist from the second row on, so set follows insert to make sure that
        // each row starts from its own values.
        w.set(kBlueGooClock, -100);
        w.insert(kBlueGooGap, c.gap);
        w.set(kBlueGooGap, c.gap);
        tick();
        EXPECT_DOUBLE_EQ(w.number(kBlueGooGap), c.after) << "from " << c.gap;
    }
}

// The clock gains 1 a tick and a drop comes when it reaches 0; it is then put back by the gap plus
// 0 or 1. With the gap at 3, drops are 3 or 4 ticks apart.
TEST_F(BlackAftermathTest, GooDropsComeEveryThreeOrFourTicksAndStopWithTheirKeyWhileThoseInFlightFinish) {
    // The clock reaches 0, and the first drop comes, on the first tick.
    w.insert(kBlueGooClock, -1);
    w.insert(kBlueGooGap, 3);
    place(kBlack2List, 2000, 600);
    std::vector<int> drop_ticks;
    Sprite* last = nullptr;
    for (int t = 0; t < 40; ++t) {
        const auto before = live_goo().size();
        tick();
        const auto after = live_goo();
        // The count can be read as drops made, because a drop that has reached its end stays alive
        // instead of leaving the list.
        ASSERT_LE(after.size(), before + 1) << "one drop a tick at most";
        if (after.size() > before) {
            drop_ticks.push_back(t);
            last = after.back();
        }
    }
    EXPECT_EQ(w.number(kBlueGooGap), 3);
    // Even if each wait were 4 ticks, drops would come on ticks 0, 4, 8 and so on up to 36, which
    // is ten, so nine leaves some room.
    ASSERT_GE(drop_ticks.size(), 9u);
    EXPECT_EQ(drop_ticks.front(), 0);
    for (std::size_t i = 1; i < drop_ticks.size(); ++i) {
        const int gap = drop_ticks[i] - drop_ticks[i - 1];
        EXPECT_TRUE(gap == 3 || gap == 4) << "gap " << gap << " before drop " << i;
    }
    // A start and an end are drawn for each drop: the start up to 212 to either side of Black, the
    // end within 20 of him.
    const double sx = value(*last, kEffectsVariable);
    EXPECT_TRUE(in_range(sx, 2000 - 212, 2000 + 212));
    EXPECT_TRUE(in_range(value(*last, kEffectsVariable3), 2000 - 20, 2000 + 20));

    // The drop just made is in flight when the goo ends.
    Sprite* in_flight = nullptr;
    // The wait between drops is random, so this ticks until the goo count grows; the drop that
    // made it grow has its flight still before it.
    while (in_flight == nullptr) {
        const auto before = live_goo().size();
        tick();
        if (live_goo().size() > before) in_flight = live_goo().back();
    }
    // kBlueGooGone takes the gap and the clock with it in one tick, and without them no new drop
    // can fall due.
    w.insert(kBlueGooGone, 0);
    tick();
    EXPECT_FALSE(w.has(kBlueGooGap));
    EXPECT_FALSE(w.has(kBlueGooClock));
    EXPECT_FALSE(w.has(kBlueGooGone));
    const auto remaining = live_goo().size();
    // The flight's progress gains 0.15 a tick, so it is held at 1 after seven ticks, and the
    // eighth puts the drop at its end. Ten ticks cover that, and would also show new drops at a
    // gap of 3 or 4.
    for (int t = 0; t < 10; ++t) tick();
    EXPECT_EQ(live_goo().size(), remaining) << "no more drops";
    EXPECT_EQ(value(*in_flight, kEffectsVariable5), 1);
    EXPECT_EQ(in_flight->exact_x, value(*in_flight, kEffectsVariable3));
    EXPECT_EQ(in_flight->exact_y, value(*in_flight, kEffectsVariable4));
}

// A drop starts r(425) across and r(24) down from 212 left of and 32 under
// Black, on the sprites' layer, and flies to r(41) across from 20 left of
// him and r(80) above him, turned r(4) quarters, heard as 28 on channel 46
// at (180 + r(21)) / 100, -5 dB; the next drop comes the gap and r(2)
// ticks later. No seed below the search's bound takes all the draws to
// their tops, so each row's seed takes some of them there.
TEST_F(BlackAftermathTest, ADropIsPlacedAndHeardByItsDraws) {
    place(kBlack2List, 2000, 600);
    bank.hear(frames, {28});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    // The ranges stand in the order the routine draws them: start across and down, end across and
    // up, turn, sound rate, extra wait. An added or reordered draw in the routine shifts the ones
    // after it and breaks these rows.
    const int ranges[] = {425, 24, 41, 80, 4, 21, 2};
    // Between them the rows pin all seven draws: the first three, then the three after those, then
    // the last one, which draws_after(6) reaches.
    const level_frame::Draws seeds[] = {
        {{425, 424}, {24, 23}, {41, 40}},
        level_frame::draws_after(3, {{80, 79}, {4, 3}, {21, 20}}),
        level_frame::draws_after(6, {{2, 1}}),
    };
    w.insert(kBlueGooClock, -1);
    w.insert(kBlueGooGap, 3);
    for (const level_frame::Draws& pinned : seeds) {
        // Each row must see its own drop as the only goo, so the earlier row's is destroyed and
        // the list committed before the next tick.
        destroy_where(frames, kEffectsList, [](const Sprite&) { return true; });
        frames.commit_new_instances();
        level_frame::TestSoundBank::reset_channels();
        w.set(kBlueGooClock, -1);
        w.set(kBlueGooGap, 3);
        const std::uint32_t seed = level_frame::seed_for(pinned);
        // Replaying the seed gives the draws that the row left free too, so the checks below hold
        // all seven in each row and not just the pinned ones.
        const std::vector<int> drawn = level_frame::replayed_draws(seed, ranges, pinned);
        tick();
        const auto drops = live_goo();
        ASSERT_EQ(drops.size(), 1u);
        const Sprite& drop = *drops[0];
        EXPECT_EQ(drop.exact_x, 2000 - 212 + drawn[0]);
        EXPECT_EQ(drop.exact_y, 600 + 32 + drawn[1]);
        EXPECT_EQ(value(drop, kEffectsVariable), 2000 - 212 + drawn[0]);
        EXPECT_EQ(value(drop, kEffectsVariable2), 600 + 32 + drawn[1]);
        EXPECT_EQ(value(drop, kEffectsVariable3), 2000 - 20 + drawn[2]);
        EXPECT_EQ(value(drop, kEffectsVariable4), 600 - drawn[3]);
        EXPECT_EQ(drop.get_angle(), drawn[4] * 90);
        EXPECT_EQ(layer_index_of(drop), kLayerSprites);
        const level_frame::TestSoundBank::Heard heard = level_frame::TestSoundBank::heard(28);
        EXPECT_FLOAT_EQ(heard.rate, (180 + drawn[5]) / 100.0);
        EXPECT_EQ(heard.volume_db, -5);
        // Channels are counted from 0 here, so channel 46 is index 45, the same index the pan is
        // read from below.
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(28), 45);
        EXPECT_EQ(AudioManager::channels[45].pan, sound_pan(frames, 2000)) << "from Black";
        // The clock is set to minus the wait and counts up to 0: with a gap of 3 and a draw of 1
        // it stands at -4.
        EXPECT_DOUBLE_EQ(w.number(kBlueGooClock), -(w.number(kBlueGooGap) + drawn[6])) << "the next drop's wait";
    }
}

// The rain room's quake goes on over the aftermath's lines, its rumble at -5 dB.
TEST_F(BlackAftermathTest, TheQuakeRumblesLowerWhileTheDialogueEventHolds) {
    bank.hear(frames, {15});
    // The event number alone differs between the rows: 3132 shakes the camera and rumbles, 3131
    // does neither.
    for (const double event : {3132.0, 3131.0}) {
        level_frame::TestSoundBank::reset_channels();
        // Cleared along with the channels, so that the second row can't read the first row's
        // quake.
        set_value(camera(frames), kScrollShake, 0);
        set_global(frames, kGlobalDialogueEvent, event);
        tick();
        const bool quakes = event == 3132;
        EXPECT_EQ(value(camera(frames), kScrollShake), quakes ? 5 : 0) << event;
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (quakes ? level_frame::Sounds{{15, 1.5, -5}} : level_frame::Sounds{}))
            << event;
    }
}

TEST_F(BlackAftermathTest, DropsFlyToTheirEndWhileSplashesKeepTheirOwnMotion) {
    struct Case {
        double t;
        double x;  // after this tick
        double y;
        double t_after;
    };
    // From (100, 100) to (200, 50); t grows by 9 a second, to 1 at most.
    const Case cases[] = {{0, 100, 100, 0.15}, {0.5, 150, 75, 0.65}, {0.95, 195, 52.5, 1}, {1, 200, 50, 1}};
    for (const Case& c : cases) {
        Sprite& drop = effect("Blue Goo", 100, 100);
        set_value(drop, kEffectsVariable, 100);
        set_value(drop, kEffectsVariable2, 100);
        set_value(drop, kEffectsVariable3, 200);
        set_value(drop, kEffectsVariable4, 50);
        set_value(drop, kEffectsVariable5, c.t);
        tick();
        EXPECT_DOUBLE_EQ(drop.exact_x, c.x) << c.t;
        EXPECT_DOUBLE_EQ(drop.exact_y, c.y) << c.t;
        EXPECT_DOUBLE_EQ(value(drop, kEffectsVariable5), c.t_after) << c.t;
        // Destroyed before the next row, so that each row moves a single drop.
        drop.destroy();
    }
    // Wears the same animation as a drop but has a kEffectsMoveSpeed of -1500, and the scene must
    // leave its place alone.
    Sprite& splash = effect("Blue Goo", 300, 300);
    set_value(splash, kEffectsMoveSpeed, -1500);
    tick();
    EXPECT_EQ(splash.exact_x, 300);
    EXPECT_EQ(splash.exact_y, 300);
}

TEST_F(BlackAftermathTest, ControllersRideBlackSprayOnceAndPulse) {
    place(kBlack2List, 2000, 600);
    Sprite& riding = controller_on_black(10, -20);
    // After this tick's 8 degrees the pulse stands at 180, where the sine is 0.
    set_value(riding, kEffectsVariable3, 172);
    set_value(riding, kEffectsVariable4, 0.5);
    // Has no -1 in kEffectsVariable6, so it must neither follow Black nor spray: the four splashes
    // counted below come from the riding controller.
    Sprite& loose = effect("Alien Controller", 50, 50);
    bank.hear(frames, {112});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    // The first splash's side, fall and way from a seed at the tops of its draws.
    random_seed = level_frame::seed_for({{2, 1}, {400, 399}, {400, 399}});
    // The speed of -1500 picks out splashes from the goo drops, which share their animation.
    const auto splashes = [&] {
        return live(kEffectsList, [](const Sprite& e) {
                   return e.is_animation("Blue Goo") && value(e, kEffectsMoveSpeed) == -1500;
               })
            .size();
    };
    tick();
    EXPECT_EQ(riding.get_x(), 2010);
    EXPECT_EQ(riding.get_y(), 580);
    EXPECT_EQ(loose.get_x(), 50);
    EXPECT_EQ(value(riding, kEffectsVariable3), 180);
    // The size uses the scale from before this tick's growth: 64 * 0.5 = 32 wide and 58 * 0.5 = 29
    // high, while kEffectsVariable4 has already moved on to about 0.583.
    EXPECT_EQ(riding.get_scaled_width(), (32 * 2 + 0) * 0.5f);
    EXPECT_EQ(riding.get_scaled_height(), (32 * 2 - 6) * 0.5f);
    EXPECT_DOUBLE_EQ(value(riding, kEffectsVariable4), 0.5 + 5.0 / 60);
    // Set once the controller has sprayed. Other tests set it to 1 beforehand to keep these four
    // splashes out of their own counts.
    EXPECT_EQ(value(riding, kEffectsVariable7), 1);
    EXPECT_EQ(splashes(), 4u);
    const auto made = live(kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) == -1500; });
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made[0]->get_x(), 2010) << "at the controller";
    EXPECT_EQ(made[0]->get_y(), 580);
    EXPECT_EQ(layer_index_of(*made[0]), kLayerFront);
    // With both draws at 399 the gravity is 100 + 399 = 499 and the direction value -400 - 399 =
    // -799.
    EXPECT_EQ(value(*made[0], kEffectsGravity), 499);
    EXPECT_EQ(value(*made[0], kEffectsMoveDir), -799);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{112, 2.5, -5}})) << "the spray";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 2000)}) << "from Black";

    level_frame::TestSoundBank::reset_channels();
    // 0.99 plus a twelfth would pass 1, so the scale must stop at exactly 1. The same tick shows
    // that the spray and its sound don't come again.
    set_value(riding, kEffectsVariable4, 0.99);
    tick();
    EXPECT_EQ(splashes(), 4u) << "a controller sprays once";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{});
    EXPECT_EQ(value(riding, kEffectsVariable4), 1);
}

// kGrowMotherTree is used up by the tick that answers it, so the tree grows once. That tick also
// hides Black's body and clears the goo, but leaves the controllers, which go when the tree has
// sunk.
TEST_F(BlackAftermathTest, TheTreeGrowsOncePerInsertion) {
    Sprite& body = place(kBlack2List, 2000, 600);
    Sprite& riding = controller_on_black(0, 0);
    // Counts as having sprayed, so no splash gets mixed up with the goo that is being cleared.
    set_value(riding, kEffectsVariable7, 1);
    Sprite& drop = effect("Blue Goo");
    Sprite& scene_goo = effect("Default");
    // Goes with the goo although it doesn't wear the goo's animation: the type -822 marks it,
    // while the plain effect made next has no such type and must stay.
    set_value(scene_goo, kEffectsType, -822);
    Sprite& other = effect("Default");
    // The root takes the next number from the counter, 41, and the anchor below must hold the same
    // one, which is what ties the two together.
    set_global(frames, kGlobalIdCounter, 40);
    w.insert(kGrowMotherTree, 0);
    tick();
    EXPECT_FALSE(w.has(kGrowMotherTree));
    EXPECT_EQ(global(frames, kGlobalIdCounter), 41);
    const auto roots = live_tree_effects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(value(*roots[0], kEffectsType), kMotherTreeRootEffect);
    EXPECT_EQ(value(*roots[0], kEffectsVariable), 41);
    // 120 left of Black at 2000 and 16 under him at 600.
    EXPECT_EQ(roots[0]->get_x(), 1880);
    EXPECT_EQ(roots[0]->get_y(), 616);
    EXPECT_TRUE(roots[0]->is_animation("Mother Tree"));
    EXPECT_EQ(roots[0]->get_frame(), 1);
    EXPECT_EQ(roots[0]->get_scaled_width(), 16);
    EXPECT_EQ(roots[0]->get_scaled_height(), 16);
    EXPECT_EQ(layer_index_of(*roots[0]), kLayerSprites);
    const auto anchors = live_anchors();
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ((std::vector<int>{anchors[0]->get_x(), anchors[0]->get_y(), layer_index_of(*anchors[0])}),
              (std::vector<int>{1880, 616, kLayerSprites}))
        << "at the root, on the sprites' layer";
    EXPECT_EQ(value(*anchors[0], kObject162Id), 41);
    EXPECT_EQ(value(*anchors[0], kObject162HidesTreeTop), 1);
    EXPECT_EQ(value(*anchors[0], kObject162Setup), kSetupNumbered);
    EXPECT_EQ(anchors[0]->get_frame(), 62);
    EXPECT_FALSE(body.is_visible());
    EXPECT_TRUE(is_destroyed(drop));
    EXPECT_TRUE(is_destroyed(scene_goo));
    EXPECT_FALSE(is_destroyed(other));
    EXPECT_FALSE(is_destroyed(riding));

    // The key is gone, so another tick must add no root and take no further id.
    tick();
    EXPECT_EQ(live_tree_effects().size(), 1u);
    EXPECT_EQ(global(frames, kGlobalIdCounter), 41);
}

// kSinkMotherTree is a key that stays and counts up by 200 a second. Its first tick throws the
// burst, each tick lowers the tree, its anchor and Black's actor, and once it passes 1000 the key,
// tree, anchor and controllers go.
TEST_F(BlackAftermathTest, TheSinkingTreeBurstsOnceAndGoesAtAThousand) {
    place(kBlack2List, 2000, 600);
    Sprite& root = effect("Mother Tree", 1880, 616);
    set_value(root, kEffectsType, kMotherTreeRootEffect);
    Sprite& piece = effect("Mother Tree", 1900, 500);
    set_value(piece, kEffectsType, kMotherTreePieceEffect);
    Sprite& anchor = place(kObject162List, 2000, 546);
    set_value(anchor, kObject162Kind, kKindGoopPlant);
    Sprite& sinking = actor(2, 2000, 600);
    // Marked as having sprayed, or its four splashes would be counted with the burst's thirty.
    set_value(controller_on_black(0, 0), kEffectsVariable7, 1);
    w.insert(kSinkMotherTree, 0);
    const auto chips = [&] {
        return live(kEffectsList, [](const Sprite& e) { return e.is_animation("Default2"); }).size();
    };
    const auto burst_splashes = [&] {
        return live(kEffectsList, [](const Sprite& e) { return e.is_animation("Blue Goo"); }).size();
    };
    // The first splash r(400) across from 120 left of Black, its side and
    // fall from a seed at the tops of their draws, its way drawn after them.
    const std::uint32_t seed = level_frame::seed_for({{400, 399}, {2, 1}, {400, 399}});
    // A replay of the routine's own draws: the three pinned ones are taken and thrown away, the
    // fourth is kept as the splash's way, and the seed is put back so that the tick draws the same
    // four.
    random_seed = seed;
    for (int n : {400, 2, 400}) random(n);
    const int way = random(400);
    random_seed = seed;
    tick();
    const auto splashed = live(kEffectsList, [](const Sprite& e) { return e.is_animation("Blue Goo"); });
    ASSERT_FALSE(splashed.empty());
    EXPECT_EQ(splashed[0]->exact_x, 2000 - 120 + 399);
    EXPECT_EQ(splashed[0]->exact_y, 600);
    EXPECT_EQ(layer_index_of(*splashed[0]), kLayerSprites);
    EXPECT_EQ(value(*splashed[0], kEffectsGravity), 499);
    EXPECT_EQ(value(*splashed[0], kEffectsMoveDir), -400 - way);
    const auto chipped = live(kEffectsList, [](const Sprite& e) { return e.is_animation("Default2"); });
    ASSERT_FALSE(chipped.empty());
    EXPECT_EQ(layer_index_of(*chipped[0]), kLayerFront);
    EXPECT_EQ(chipped[0]->get_frame(), 63);
    EXPECT_EQ(value(*chipped[0], kEffectsMoveSpeed), -1000);
    // 200 a second: 10/3 this tick, which the parts sink by a sixtieth of.
    const double dy = 200.0 / 60 / 60;
    EXPECT_EQ(chips(), 30u);
    EXPECT_EQ(burst_splashes(), 30u);
    // The step comes to about 0.056: the counter stands at 3.33 after this tick, and a sixtieth of
    // that is taken. As the counter grows, so does the step, and the sinking speeds up.
    EXPECT_DOUBLE_EQ(sinking.exact_y, 600 + dy);
    EXPECT_DOUBLE_EQ(root.exact_y, 616 + dy);
    EXPECT_DOUBLE_EQ(piece.exact_y, 500 + dy);
    EXPECT_DOUBLE_EQ(anchor.exact_y, 546 + dy);
    // The anchor tilts as it sinks, by 0.4 for each pixel, which is about 0.022 on this tick.
    EXPECT_DOUBLE_EQ(value(anchor, kObject162BaseAngle), dy * 0.4);
    tick();
    EXPECT_EQ(chips(), 30u) << "the burst comes once";

    // 200 a second of growth: from 996 the sink stays short of a thousand,
    // from 997 it passes it.
    w.set(kSinkMotherTree, 996);
    // 996 + 3.33 is 999.33, so the tree is still there; from 997 the sum is 1000.33 and the tick
    // clears everything.
    tick();
    ASSERT_TRUE(w.has(kSinkMotherTree));
    EXPECT_FALSE(live_tree_effects().empty());
    w.set(kSinkMotherTree, 997);
    tick();
    EXPECT_FALSE(w.has(kSinkMotherTree));
    EXPECT_TRUE(live_tree_effects().empty());
    EXPECT_TRUE(live_anchors().empty());
    EXPECT_TRUE(live_controllers().empty());

    // A new insertion bursts again.
    tick();
    w.insert(kSinkMotherTree, 0);
    tick();
    EXPECT_EQ(chips(), 60u);
}

// The burst's first chip flies from r(400) across from 120 left of Black and
// r(32) up from 16 under him, thrown either way (r(2)) at 200 + r(800),
// falling -300 - r(500) and shrinking by 15 + r(5), after the first splash,
// which heads -400 - r(400); each row's seed takes some of those draws to
// their tops.
TEST_F(BlackAftermathTest, TheBurstsFirstChipFliesByItsDraws) {
    place(kBlack2List, 2000, 600);
    // Stands for a value the row doesn't check, since the seed leaves that draw to chance.
    const double f = std::nan("");
    const struct {
        level_frame::Draws draws;
        // The chip's x, y, way, fall and shrink, the splash's way; NaN where
        // the seed leaves the draw free.
        std::vector<double> want;
    } cases[] = {
        {level_frame::draws_after(3, {{400, 399}}), {f, f, f, f, f, -799}},
        {level_frame::draws_after(4, {{400, 399}, {32, 31}}), {2000 - 120 + 399, 600 + 16 - 31, f, f, f, f}},
        {level_frame::draws_after(6, {{2, 1}, {800, 799}}), {f, f, 999, f, f, f}},
        {level_frame::draws_after(8, {{500, 499}, {5, 4}}), {f, f, f, -799, -19, f}},
    };
    for (const auto& c : cases) {
        // The burst comes on a sink's first tick, so each row takes the key out and lets a tick
        // pass before inserting it again.
        w.remove(kSinkMotherTree);
        tick();
        // Leftover chips and splashes would take the first places in the lists, and the row would
        // then check the wrong ones.
        destroy_where(frames, kEffectsList, [](const Sprite&) { return true; });
        frames.commit_new_instances();
        w.insert(kSinkMotherTree, 0);
        random_seed = level_frame::seed_for(c.draws);
        tick();
        const auto chipped = live(kEffectsList, [](const Sprite& e) { return e.is_animation("Default2"); });
        ASSERT_EQ(chipped.size(), 30u);
        const Sprite& chip = *chipped[0];
        const auto splashed = live(kEffectsList, [](const Sprite& e) { return e.is_animation("Blue Goo"); });
        ASSERT_EQ(splashed.size(), 30u);
        const std::vector<double> got{chip.exact_x,
                                      chip.exact_y,
                                      value(chip, kEffectsMoveDir),
                                      value(chip, kEffectsGravity),
                                      value(chip, kEffectsResize),
                                      value(*splashed[0], kEffectsMoveDir)};
        // NaN is not equal even to itself, so the two lists can't be compared as they are. Both go
        // through pinned_by with the same want, which leaves the comparison to the pinned values.
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
    }
}

// kSkippedIt clears the tree, anchor, goo and controllers in one tick, even a controller that
// doesn't ride on Black, but leaves kSinkMotherTree to count on to its end.
TEST_F(BlackAftermathTest, SkippingClearsTheTreeAndGooAtOnceWhileTheSinkCountsOn) {
    place(kBlack2List, 2000, 600);
    Sprite& root = effect("Mother Tree");
    set_value(root, kEffectsType, kMotherTreeRootEffect);
    Sprite& anchor = place(kObject162List);
    set_value(anchor, kObject162Kind, kKindGoopPlant);
    Sprite& drop = effect("Blue Goo");
    Sprite& loose = effect("Alien Controller");
    // Halfway through the sink, so that there is both something to clear and a count still to run.
    w.insert(kSinkMotherTree, 500);
    w.insert(kBlueGooGap, 3);
    w.insert(kSkippedIt, 0);
    tick();
    EXPECT_FALSE(w.has(kSkippedIt));
    EXPECT_FALSE(w.has(kBlueGooGap));
    for (const Sprite* gone : {&root, &anchor, &drop, &loose}) EXPECT_TRUE(is_destroyed(*gone));
    EXPECT_TRUE(w.has(kSinkMotherTree));
    // Starts at 1 because the tick above has already moved the count on. The bound of 1000 ends
    // the loop if the key should never go.
    int ticks = 1;
    while (w.has(kSinkMotherTree) && ticks < 1000) {
        tick();
        ++ticks;
    }
    // From 500 at 200 a second: 150 ticks, give or take the rounding of the sum.
    EXPECT_NEAR(ticks, 150, 1);
}

// A wall goes if it has both the pound-floor tag and the left side; the second and third rows each
// lack one of the two and must stay.
TEST_F(BlackAftermathTest, TheWallKeyTakesOnlyTheLeftFightWall) {
    struct Wall {
        double tag;
        double side;
        bool goes;
    };
    const Wall walls[] = {{kSolidBlockPoundFloor, kSolidBlockLeftFightWall, true},
                          {kSolidBlockPoundFloor, 0, false},
                          {1, kSolidBlockLeftFightWall, false}};
    std::vector<Sprite*> placed;
    for (const Wall& wall : walls) {
        Sprite& block = place(kSolidBlockList);
        set_value(block, kSolidBlockTag, wall.tag);
        set_value(block, kSolidBlockFightWallSide, wall.side);
        placed.push_back(&block);
    }
    // A tick without the key comes first, to show that the left wall isn't taken by the scene just
    // running.
    tick();
    EXPECT_FALSE(is_destroyed(*placed[0])) << "not before the key";
    w.insert(kOpenLeftFightWall, 0);
    tick();
    // The key is used up by the tick that opens the wall.
    EXPECT_FALSE(w.has(kOpenLeftFightWall));
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(is_destroyed(*placed[i]), walls[i].goes) << i;
}

}  // namespace black_aftermath_test
