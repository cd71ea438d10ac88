#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/n_darland.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/scroll.h"
#include "runtime/random.h"
#include "concern_fixture.h"

namespace concern_meeting_test {

class ConcernMeetingTest : public concern_fixture::ConcernTest {
protected:
    ConcernMeetingTest() { in_room("42+"); }
};

// A scene's 1 begins the meeting and builds the crowd; only the next tick
// raises the back row.
TEST_F(ConcernMeetingTest, TheStateNeverMovesTwoStepsInOneTick) {
    put(kConcernMeeting, 1);
    p.insert_text(kMapIcons, "concern+61+50+2");
    tick();
    EXPECT_EQ(p.number(kConcernMeeting), 2);
    EXPECT_EQ(p.text(kMapIcons), "");
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(value(player(), kMotherMove3), 1280);
    EXPECT_EQ(made(kDemoList).size(), 36u);
    frames.commit_new_instances();
    tick();
    EXPECT_EQ(p.number(kConcernMeeting), 3);
    EXPECT_TRUE(made(kDemoList).empty());
    // The back row (from y 1410) now stands in front of the front row.
    int front_row_top = -1;
    int back_row_bottom = 1 << 30;
    for (const Sprite* s : live_instances(kSoldierList, [](const Sprite&) { return true; })) {
        if (s->get_y() >= 1410) {
            back_row_bottom = std::min(back_row_bottom, s->get_index_in_layer());
        } else {
            front_row_top = std::max(front_row_top, s->get_index_in_layer());
        }
    }
    EXPECT_LT(front_row_top, back_row_bottom);
    tick();
    EXPECT_EQ(p.number(kConcernMeeting), 3);
}

// Two staggered rows of 18 pairs: ids 40 + 2k in front, 41 + 2k behind,
// each actor tied to the soldier at its spot and facing x 1280, held on
// frame 5 + r(4) (the first, 40, at the top of that draw).
TEST_F(ConcernMeetingTest, TheCrowdStandsInTwoStaggeredRows) {
    put(kConcernMeeting, 1);
    random_seed = level_frame::seed_for({{4, 3}});
    tick();
    std::vector<Sprite*> actors = made_on(kDemoList, kLayerSprites);
    std::vector<Sprite*> soldiers = made_on(kSoldierList, kLayerFront);
    ASSERT_EQ(actors.size(), 36u);
    ASSERT_EQ(soldiers.size(), 36u);
    std::map<double, const Sprite*> soldier_by_fixed;
    for (const Sprite* s : soldiers) soldier_by_fixed[s->get_fixed_value()] = s;
    for (const Sprite* a : actors) {
        const int id = static_cast<int>(value(*a, kDemoId));
        ASSERT_GE(id, 40);
        ASSERT_LE(id, 75);
        const int k = (id - 40) / 2;
        const bool back = (id - 40) % 2 == 1;
        EXPECT_EQ(a->get_x(), (back ? 696 : 660) + 72 * k) << id;
        EXPECT_EQ(a->get_y(), back ? 1413 : 1368) << id;
        EXPECT_EQ(value(*a, kDemoDirection), a->get_x() < 1280 ? 1 : -1) << id;
        EXPECT_EQ(string(*a, kDemoStrAnimation), "Look Away 2");
        EXPECT_GE(value(*a, kDemoForceFrame), 5);
        EXPECT_LE(value(*a, kDemoForceFrame), 8);
        EXPECT_EQ(value(*a, kDemoAnimStart), 5) << "looping the frames it may start on";
        EXPECT_EQ(value(*a, kDemoAnimEnd), 8);
        if (id == 40) {
            EXPECT_EQ(value(*a, kDemoForceFrame), 8);
        }
        const auto soldier = soldier_by_fixed.find(value(*a, kDemoUid));
        ASSERT_NE(soldier, soldier_by_fixed.end()) << id;
        EXPECT_EQ(soldier->second->get_x(), a->get_x());
        EXPECT_EQ(soldier->second->get_y(), a->get_y());
        soldier_by_fixed.erase(soldier);
    }
}

// The reactions pick their actors by id: 54 never looks away, and 44, 54
// and 64 stay behind; each marcher draws its own speed, in selection order.
TEST_F(ConcernMeetingTest, TheCrowdsReactionsByIds) {
    put(kConcernMeeting, 3);
    std::map<int, Sprite*> crowd;
    for (int id : {3, 40, 44, 54, 64, 75}) {
        crowd[id] = &actor(id);
        set_string(*crowd[id], kDemoStrAnimation, "Idle");
    }
    w.insert(kSoldiersCue, 1);
    tick();
    EXPECT_EQ(string(*crowd[3], kDemoStrAnimation), "Idle");
    for (int id : {40, 44, 54, 64, 75}) EXPECT_EQ(string(*crowd[id], kDemoStrAnimation), "Surprise") << id;
    w.insert(kSoldiers2Cue, 1);
    tick();
    EXPECT_EQ(string(*crowd[54], kDemoStrAnimation), "Surprise");
    for (int id : {40, 44, 64, 75}) {
        EXPECT_EQ(string(*crowd[id], kDemoStrAnimation), "Look Away 2") << id;
        EXPECT_EQ(value(*crowd[id], kDemoNextAnim), 2) << id;
    }
    // The first marcher's 50 + r(100) at its top.
    const std::vector<int> drawn =
        level_frame::replayed_draws(level_frame::seed_for({{100, 99}}), std::array{100, 100}, {{100, 99}});
    const int first = drawn[0];
    const int second = drawn[1];
    w.insert(kSoldiers3Cue, 1);
    tick();
    for (int id : {3, 44, 54, 64}) EXPECT_EQ(value(*crowd[id], kDemoMoveY), 0) << id;
    EXPECT_EQ(string(*crowd[40], kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(*crowd[40], kDemoMoveY), 1100);
    EXPECT_EQ(value(*crowd[40], kDemoSpeedY), 50 + first);
    EXPECT_EQ(value(*crowd[75], kDemoSpeedY), 50 + second);
    EXPECT_EQ(value(*crowd[75], kDemoAnimEnd), 6) << "kept";
}

// Cues wait while the meeting has not begun and are ignored once it is
// over; the step aside needs actor 3 in the tick of its dialogue cue.
TEST_F(ConcernMeetingTest, CuesActOnlyWhileTheMeetingRuns) {
    Sprite& darland = place(kDarlandList);
    w.insert(kDarlandCue, 1);
    entering("42+");
    tick();
    EXPECT_TRUE(scene_loaded("concern_meet"));
    EXPECT_TRUE(w.has(kDarlandCue));
    put(kConcernMeeting, 10);
    entering("42+");
    tick();
    EXPECT_FALSE(scene_loaded("concern_meet"));
    EXPECT_TRUE(w.has(kDarlandCue));
    p.set(kConcernMeeting, 4);
    set_global(frames, kGlobalDialogueEvent, 2306);
    tick();
    EXPECT_FALSE(w.has(kDarlandCue));
    EXPECT_EQ(layer_index_of(darland), kLayerFront);
    Sprite& stepper = actor(3, 500, 0);
    tick();
    EXPECT_EQ(value(stepper, kDemoMoveX), 524);
    EXPECT_EQ(value(stepper, kDemoSpeedX), 200);
}

// The scene's character cues: "demo_3_0" a blow at Black (sound 23, shake
// 5); "demo_3_1" a harder one (sound 38, shake 4) that sets Chrome going
// and throws three sparks from actor 5; "black2" brings Black forward; the
// dialogue's thud (2312) shakes the view with sound 15. The blows are
// heard from Black: his offset from the view's middle (544 here) over 22.
TEST_F(ConcernMeetingTest, TheCharacterCuesSoundShakeAndThrowChromesSparks) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {15, 23, 38});
    put(kConcernMeeting, 4);
    Sprite& black = place(kBlackList, 700, 100);
    Sprite& chrome = place(kChromeList, 900, 100);
    chrome.set_animation("Melt");
    chrome.force_frame(9);
    const double shake_of = 0;
    const auto shake = [&] { return value(camera(frames), kScrollShake); };
    set_global(frames, kGlobalPanDivisor, 1);
    const std::vector<double> from_black{(700.0f - 544.0f) / 22.0f};

    put_working(kDemo3Cue0, 1);
    tick();
    EXPECT_FALSE(w.has(kDemo3Cue0));
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{23, 1.85, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), from_black);
    EXPECT_EQ(shake(), 5);

    level_frame::TestSoundBank::reset_channels();
    set_value(camera(frames), kScrollShake, shake_of);
    actor(5, 400, 300);
    put_working(kDemo3Cue1, 1);
    // The first spark's direction (r(400) - 300) and gravity (-400 - r(800))
    // drawn at their tops.
    random_seed = level_frame::seed_for({{400, 399}, {800, 799}});
    tick();
    EXPECT_FALSE(w.has(kDemo3Cue1));
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{38, 1.3, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), from_black);
    EXPECT_EQ(shake(), 4);
    EXPECT_EQ(chrome.get_frame(), 1) << "set going from its first frame";
    EXPECT_EQ(chrome.sprite_flags & Sprite::kStopped, 0u);
    const std::vector<Sprite*> sparks = made_on(kEffectsList, kLayerFront);
    ASSERT_EQ(sparks.size(), 3u);
    for (const Sprite* spark : sparks) {
        EXPECT_EQ(spark->get_x(), 400);
        EXPECT_EQ(spark->get_y(), 280);
        expect_debris_look(*spark);
        EXPECT_EQ(value(*spark, kEffectsMoveSpeed), -3000);
        EXPECT_GE(value(*spark, kEffectsMoveDir), -300);
        EXPECT_LT(value(*spark, kEffectsMoveDir), 100);
        EXPECT_LE(value(*spark, kEffectsGravity), -400);
        EXPECT_GT(value(*spark, kEffectsGravity), -1200);
        EXPECT_GE(value(*spark, kEffectsAngle), 50);
        EXPECT_LT(value(*spark, kEffectsAngle), 250);
    }
    EXPECT_EQ(value(*sparks[0], kEffectsMoveDir), 99);
    EXPECT_EQ(value(*sparks[0], kEffectsGravity), -1199);
    frames.commit_new_instances();
    // Another such blow, its first spark turned 50 + r(200) at its top.
    put_working(kDemo3Cue1, 1);
    random_seed = level_frame::seed_for(level_frame::draws_after(2, {{200, 199}}));
    tick();
    const std::vector<Sprite*> again = made_on(kEffectsList, kLayerFront);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(value(*again[0], kEffectsAngle), 249);
    frames.commit_new_instances();

    const Sprite& after_chrome = place(kEffectsList, 0, 0, layer_index_of(chrome));
    put_working(kBlack2Cue, 1);
    tick();
    EXPECT_FALSE(w.has(kBlack2Cue));
    EXPECT_GT(chrome.get_index_in_layer(), after_chrome.get_index_in_layer()) << "Chrome brought to the front";
    EXPECT_EQ(layer_index_of(black), kLayerFront);

    level_frame::TestSoundBank::reset_channels();
    set_value(camera(frames), kScrollShake, shake_of);
    set_global(frames, kGlobalDialogueEvent, 2312);
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(shake(), 5);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{15, 1.5, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
}

}  // namespace concern_meeting_test
