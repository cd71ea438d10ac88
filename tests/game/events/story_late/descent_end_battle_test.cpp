/*
 * Checks the last battle in the descent's room "10+" by writing request keys into the working
 * store, running a tick and reading what came of them: keys used up, flags, sprites made, sounds
 * with their pans, camera shake and the transition text. The fixture starts in phase 2 with the
 * boss standing at (1000, 500), and most expected places and pans are counted from him. Some
 * requests are held until phase 3, so the tests of those raise kFinalBattle first. Sounds are read
 * off the channels, so a test frees these before the tick whose sounds it compares.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "tests/game/events/story_late/descent_fixture.h"

namespace descent_end_battle_test {

// Both scores exist from the start, so a test begins as if the first arrival had passed. The
// numbers given to the base go to the sound bank's hear, and each sound expected below is among
// them.
class EndBattleTest : public descent_fixture::DescentFixture {
protected:
    EndBattleTest() : DescentFixture({12, 20, 23, 32, 54, 63, 68, 69, 72, 76, 92, 98, 118, 123, 120, 99, 119, 89}) {
        in_room("10+");
        p.insert(kFinalBattle, 2);
        p.insert(kRoyalChoiceScore, 1);
        p.insert(kMinaStoryScore, 5);
        place(kCockrobinList, 1000, 500);
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    }
    // The pans of sounds asked for at these x, in order.
    std::vector<double> pans_at(std::initializer_list<double> xs) {
        // An x of 0 gives pan 0 without asking sound_pan. Other places go through sound_pan, so
        // the expected pans follow its formula instead of copied numbers.
        std::vector<double> out;
        for (double x : xs) out.push_back(x == 0 ? 0 : sound_pan(frames, x));
        return out;
    }
    const std::string& transition() { return string(level_controller(frames), kLevelControllerStrTransition); }
    // The result keeps list order, so index 0 is the measure raised first.
    std::vector<Sprite*> measures() { return of_type(kObject162List, kObject162Kind, kKindIvoryMeasure); }
};

// Requests of the end battle wait in the store until its last phase;
// "completion" then ends the story and empties the working store.
TEST_F(EndBattleTest, CompletionWaitsForTheLastPhaseAndLeadsToTheEpilogue) {
    // Set by hand so that its clearing by the ending can be seen.
    set_flag(frames, LevelFlag::kFinalBattle, true);
    w.insert(kCompletion, 1);
    w.insert(kCrushing, 1);
    w.insert(kDemo666Trigger6, 1);
    step();
    EXPECT_TRUE(w.has(kCompletion));
    EXPECT_TRUE(w.has(kCrushing));
    EXPECT_TRUE(w.has(kDemo666Trigger6));
    EXPECT_EQ(transition(), "");

    // The three requests above are still waiting when phase 3 begins. kMeasureRise joins them to
    // show that a request unrelated to the ending is swept out with the rest.
    p.set(kFinalBattle, 3);
    w.insert(kMeasureRise, 1);
    step();
    EXPECT_EQ(p.number(kFreshTrees), 1);
    EXPECT_TRUE(frames.working().get_entries().empty()) << "the requests not yet handled go too";
    EXPECT_FALSE(flag(frames, LevelFlag::kFinalBattle));
    EXPECT_EQ(transition(), "99,house,23+,1,0,1");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
}

// The phase stays at the fixture's 2 here: unlike "completion", this request is not held back
// until phase 3. It takes kDigitalRate out of the store with it.
TEST_F(EndBattleTest, GoRoomLeadsToTheOtherEpilogueRoom) {
    set_flag(frames, LevelFlag::kFinalBattle, true);
    w.insert(kGoRoom, 1);
    w.insert(kDigitalRate, 3);
    step();
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_FALSE(w.has(kDigitalRate));
    EXPECT_FALSE(flag(frames, LevelFlag::kFinalBattle));
    EXPECT_EQ(transition(), "99,house,22+,1,0,1");
}

// Each "measure" raises one; one made at or above the floor line stays
// where it is and never lands.
TEST_F(EndBattleTest, TheIvoryMeasureRisesLandsAndSinks) {
    // With the boss at y 500 a measure starts at 780, so it has 80 to climb to the floor line at
    // 700. At 1600 a second that is 0.05 seconds.
    w.insert(kBattleFloor, 700);
    w.insert(kMeasureRise, 1);
    const std::vector<Sprite*> first = step_made_quietly(kObject162List);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{69, 1.3, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), pans_at({1000 + 180})) << "right of the boss";
    ASSERT_EQ(first.size(), 1u);
    // A measure does not move in the tick that makes it: it still stands at exactly 780 here, and
    // the next step takes off the first 1600 * kTick.
    EXPECT_EQ(first[0]->get_y(), 500 + 280) << "it rises from below the boss";
    EXPECT_EQ(layer_index_of(*first[0]), kLayerBack);
    EXPECT_TRUE(first[0]->is_animation("Ivory Measure"));
    // The second measure starts one tick behind the first, so the landings fall in different ticks
    // and can be told apart.
    w.insert(kMeasureRise, 1);
    step();
    ASSERT_EQ(measures().size(), 2u);
    Sprite& measure = *measures()[0];
    EXPECT_EQ(measure.get_x(), 1140);
    EXPECT_NEAR(measure.exact_y, 780 - 1600 * level_frame::kTick, 1e-9) << "rising at 1600 a second";
    bool landed = false;
    // Each pass frees the channels first, so when the loop stops they hold the sounds of the
    // landing tick alone. The limit of 10 keeps a measure that never lands from hanging the test.
    for (int t = 0; t < 10 && !landed; ++t) {
        step_made_quietly(-1);
        landed = played(20) && played(63);
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{20, 0.75, 0}, {63, 1.6, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), pans_at({1140, 1140})) << "from the measure";
    EXPECT_EQ(measure.get_y(), 700);
    // This plain step takes in the landing of the second measure, one tick late. The quiet step
    // after it starts with free channels, so hearing no sound 20 there speaks for both measures.
    step();
    step_made_quietly(-1);
    EXPECT_FALSE(played(20)) << "each lands once";
    for (Sprite* m : measures()) EXPECT_EQ(m->get_y(), 700);

    // Y grows downwards, so 600 is already above the floor line at 700. Setting the kind is enough
    // to make a placed instance count as a measure.
    Sprite& high = place(kObject162List, 500, 600);
    set_value(high, kObject162Kind, kKindIvoryMeasure);
    step_made_quietly(-1);
    EXPECT_EQ(high.get_y(), 600);
    EXPECT_FALSE(played(20));

    w.insert(kMeasureSink, 1);
    step_made_quietly(-1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{68, 1.3, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), pans_at({1000 + 180})) << "right of the boss";
    // The request marks each measure in the list, the one standing above the floor line included.
    for (Sprite* m : measures()) EXPECT_EQ(value(*m, kObject162MeasureSinking), 1);
    // Taken after the tick of the request, so the check holds whether or not the measure already
    // moved in that tick.
    const double sinking_from = measure.exact_y;
    step();
    EXPECT_NEAR(measure.exact_y, sinking_from + 1600 * level_frame::kTick, 1e-9) << "sinking as fast";
    // The measure is expected to be destroyed during the loop, so from here it is watched through
    // Followed and its reference is no longer read.
    const level_frame::Followed followed(measure);
    // Sinking 280 at 1600 a second takes 0.175 seconds, which these twelve steps and the one
    // before them must cover.
    for (int t = 0; t < 12; ++t) step();
    EXPECT_FALSE(followed.alive(frames)) << "gone 280 below the floor line";
}

// The first bout only makes the counters; each later one restarts the
// bout and counts it.
TEST_F(EndBattleTest, EachStruggleBoutCountsTheButtonMash) {
    // The struggle's request is one of those held back in phase 2, so the phase has to be 3 before
    // it is written.
    p.set(kFinalBattle, 3);
    w.insert(kDemo666Trigger6, 1);
    step_made_quietly(-1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{98, 2.1, -4}, {72, 1.0, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), pans_at({1000, 1000})) << "from the boss";
    EXPECT_EQ(w.number(kButtonMasher), 0);
    EXPECT_EQ(w.number(kButtonMasher2), 0);
    // Stands for presses counted in the bout so far. The next request puts kButtonMasher from 14
    // back to 0 and takes kButtonMasher2 from 0 to 1; the one after takes it to 2.
    w.set(kButtonMasher, 14);
    for (int bout = 1; bout <= 2; ++bout) {
        w.insert(kDemo666Trigger6, 1);
        step();
        EXPECT_FALSE(w.has(kDemo666Trigger6));
        EXPECT_EQ(w.number(kButtonMasher), 0);
        EXPECT_EQ(w.number(kButtonMasher2), bout);
    }
}

// The scene's cues as a player meets them: the boss's crash, with a step's
// dust 96 right of him on the back layer, the blows at him, his cry and the
// struggle's cry on its own channel, at the top of 1.15 + r(21)/100, the
// shakes that come with them, Mina's line, and the debris thrown from him.
TEST_F(EndBattleTest, TheScenesCuesAreHeardAndShake) {
    p.set(kFinalBattle, 3);
    init_parameter_keys(frames);
    // One row is a cue, the dialogue event it meets, and all that its tick must give. An empty
    // effect is spelled out too: shake 0 and no dust are checked as strictly as the others.
    struct CueCase {
        StoreKey cue;
        double line;
        level_frame::Sounds heard;
        std::vector<double> pans;
        double shake, strength;
        bool dust;
    };
    // The boss stands at 1000; Mina, absent, is asked for at 0.
    const CueCase cases[] = {
        {kDemo666Trigger5, 0, {{54, 0.65, -5}, {23, 0.7, -5}, {32, 0.7, -3}}, pans_at({1000, 1000, 1000}), 15, 15,
         true},
        {kDemo666Trigger0, 0, {{63, 1.25, -4}, {92, 2, 0}}, pans_at({1096, 1096}), 8, 0, false},
        {kDemo666Trigger2, 0, {{118, 1.25, -4}}, pans_at({1000}), 0, 0, false},
        {kDemo666Trigger7, 0, {{123, 1.35, -3}}, pans_at({1000}), 0, 0, false},
        {kDemo666Trigger7, 4010, {{12, 1, 0}, {76, 1, 0}, {123, 1.35, -3}}, pans_at({0, 0, 1000}), 0, 0, false},
    };
    for (const CueCase& c : cases) {
        // The camera keeps its shake between rows, so without this reset a row that expects 0
        // would read what an earlier row left.
        set_value(camera(frames), kScrollShake, 0);
        set_value(camera(frames), kScrollShakeVel, 0);
        // The last two rows send the same cue and differ only here: at 4010 Mina's two sounds come
        // before the cry, at 0 the cry is alone.
        set_global(frames, kGlobalDialogueEvent, c.line);
        w.insert(c.cue, 1);
        // Makes a draw from 21 values give 20, so the cry's rate is 1.15 + 20/100 = 1.35. Seeding
        // again for each row keeps earlier draws from shifting it.
        random_seed = level_frame::seed_for({{21, 20}});
        const std::vector<Sprite*> dust = step_made_quietly(kRandomsList);
        EXPECT_FALSE(w.has(c.cue));
        EXPECT_EQ(level_frame::TestSoundBank::heard(), c.heard) << c.line;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), c.pans) << c.line;
        EXPECT_EQ(value(camera(frames), kScrollShake), c.shake);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), c.strength);
        ASSERT_EQ(dust.size(), c.dust ? 1u : 0u) << c.line;
        if (c.dust) {
            EXPECT_EQ(value(*dust[0], kRandomsType), kEmitterType);
            EXPECT_EQ(value(*dust[0], kRandomsValue2), kSidePuffsEmitter);
            EXPECT_EQ(dust[0]->get_x(), 1000 + 96);
            EXPECT_EQ(dust[0]->get_y(), 500);
            EXPECT_EQ(layer_index_of(*dust[0]), kLayerBack);
        }
    }
    // Still reads the tick of the last row, which played sound 123; the channels have not been
    // freed since.
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(123), 44) << "the struggle's own channel";

    // The debris thrown from the boss, each piece at its place and speed.
    struct Piece {
        int x, y;
        double speed, direction, spin;
    };
    // The order counts, because pieces are matched by index with the sprites made. From the boss
    // at (1000, 500) the first one starts 190 to the right and 256 up, at (1190, 244).
    const Piece pieces[] = {{1190, 244, 500, -20, 800}, {1190, 224, 800, -10, 800}, {1210, 244, 900, 10, 600},
                            {1190, 244, 700, 0, 1200}};
    w.insert(kDemo666Trigger3, 1);
    const std::vector<Sprite*> thrown = step_made(kEffectsList);
    ASSERT_EQ(thrown.size(), std::size(pieces));
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        EXPECT_EQ(thrown[i]->get_x(), pieces[i].x) << i;
        EXPECT_EQ(thrown[i]->get_y(), pieces[i].y) << i;
        EXPECT_EQ(value(*thrown[i], kEffectsMoveSpeed), pieces[i].speed) << i;
        EXPECT_EQ(value(*thrown[i], kEffectsMoveDir), pieces[i].direction) << i;
        EXPECT_EQ(layer_index_of(*thrown[i]), kLayerBack) << i;
        EXPECT_EQ(value(*thrown[i], kEffectsAngle), pieces[i].spin) << i;
        EXPECT_EQ(value(*thrown[i], kEffectsDeath), 100) << i;
        EXPECT_TRUE(thrown[i]->is_animation("Default3")) << i;
        EXPECT_EQ(thrown[i]->get_frame(), 40) << i;
    }
}

// The scene hands the boss over: the fight starts with the enemy in the
// actor's place and the Starworm closes; the scene takes it back.
TEST_F(EndBattleTest, TheBossPassesBetweenSceneAndFight) {
    p.set(kFinalBattle, 3);
    // The actor stands in the boss's place, and the enemy made for the fight must appear at that
    // same point.
    Sprite& actor = place(kDemoList, 1000, 500);
    set_value(actor, kDemoId, kLastBossActor);
    Sprite& head = place(kPartList, 0, 0);
    set_value(head, kRigPartNumber, kBattlePartHead);
    Sprite& scene_effect = place(kEffectsList);
    set_value(scene_effect, kEffectsType, kFinalSceneEffect);
    w.insert(kBattleAnim, 4);
    w.insert(kCockFight, 1);
    const std::vector<Sprite*> made_now = step_made(kNpcList);
    ASSERT_EQ(made_now.size(), 1u);
    EXPECT_EQ(value(*made_now[0], kNpcType), kLastBossNpc);
    EXPECT_EQ(made_now[0]->get_x(), 1000);
    EXPECT_EQ(made_now[0]->get_y(), 500);
    EXPECT_EQ(layer_index_of(*made_now[0]), kLayerCollisions);
    EXPECT_TRUE(is_destroyed(actor));
    EXPECT_TRUE(is_destroyed(scene_effect));
    EXPECT_TRUE(flag(frames, LevelFlag::kSaturnBossFight));
    EXPECT_TRUE(w.has(kCockAct1));
    EXPECT_TRUE(head.is_animation("Starworm Close"));
    EXPECT_EQ(head.get_frame(), 2);
    EXPECT_EQ(w.number(kBattleAnim), kBattleAnimClose);

    // The first actor was destroyed when the fight began, so the scene gets a newly made one. That
    // is why the check looks at instances made in this step and not at the old reference.
    w.insert(kCockBlock, 1);
    const std::vector<Sprite*> actors = step_made(kDemoList);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(value(*actors[0], kDemoId), kLastBossActor);
    EXPECT_EQ(value(*actors[0], kDemoUid), -1);
    EXPECT_EQ(actors[0]->get_x(), 1000) << "at the boss";
    EXPECT_EQ(actors[0]->get_y(), 500);
    EXPECT_EQ(layer_index_of(*actors[0]), kLayerCollisions);
    EXPECT_FALSE(flag(frames, LevelFlag::kSaturnBossFight));
}

}  // namespace descent_end_battle_test
