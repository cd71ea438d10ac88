#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object233.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"
#include "tests/support/start_frame.h"

namespace screen_transition_test {

// The cover pieces alive, in list order.
std::vector<Sprite*> pieces(Frames& frames) {
    std::vector<Sprite*> out;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (in_range(value(e, kEffectsCutscene), -99, -96) && !is_destroyed(e)) out.push_back(&e);
    });
    return out;
}

// One tick of the transition as the menu group runs it.
void step(Frames& frames, void (*entry)(Frames&)) {
    entry(frames);
    frames.commit_new_instances();
    frames.process_destroy_queue();
    frames.frame_time += level_frame::kTick;
    ++frames.loop_count;
}

struct Case {
    double kind;
    bool skip;  // a cutscene skip's iris ("skippo")
    int done_tick;
};
constexpr Case kCases[] = {{0, false, 29}, {0, true, 29}, {1, false, 16}, {1, true, 16}};

// What differs between the frames.
struct FrameSide {
    void (*entry)(Frames&);
    int layer;
    double wedge_width;  // in view widths
    bool resumes_player_groups;
};

// Each kind completes at its tick: the cover whole, "transitioned", the
// clock back to 0 (then counted on), global value 1 at -1, the level
// controller's request at 0. The iris of a skip removes "newpause" itself
// and keeps "skippo2"; otherwise "newpause" waits for the room change and
// "skippo2" goes.
void check_covers(Frames& frames, const FrameSide& side) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.skip ? " skip" : ""));
        const Store work = working(frames);
        for (StoreKey key : {kTransition1, kTransition2, kTransitioned, kSkipRequest, kSkipScene}) work.remove(key);
        work.insert(kNewPause, 99);
        work.insert(kTransitionType, c.kind);
        work.set(kTransitionType, c.kind);
        work.insert(kSkipScene, 1);
        if (c.skip) work.insert(kSkipRequest, 1);
        set_global(frames, kGlobalPause, 99);
        set_value(level_controller(frames), kLevelControllerLoadRequest, 5);
        if (side.resumes_player_groups) set_flag(frames, LevelFlag::kGameplay, false);

        step(frames, side.entry);
        const std::vector<Sprite*> made = pieces(frames);
        double marks = 0;
        ASSERT_EQ(made.size(), c.kind == 0 ? 3u : 1u) << "an earlier cover's pieces are gone";
        for (Sprite* made_piece : made) {
            Sprite& piece = *made_piece;
            EXPECT_EQ(piece.layer->index, side.layer);
            EXPECT_FALSE(piece.is_visible());
            EXPECT_EQ(value(piece, kEffectsDontDestroy), 1);
            if (c.kind == 0) {
                // Wedge k (in any list order) is marked -96 - k and turned 90 + 120 k.
                const double wedge = -96 - value(piece, kEffectsCutscene);
                EXPECT_TRUE(wedge == 0 || wedge == 1 || wedge == 2) << wedge;
                marks += wedge;
                EXPECT_EQ(value(piece, kEffectsVariable6), 90 + 120 * wedge);
                EXPECT_EQ(piece.get_scaled_width(), side.wedge_width * 1280);
                EXPECT_EQ(piece.get_scaled_height(), piece.get_scaled_width());
            } else {
                EXPECT_EQ(piece.get_scaled_width(), 1280);
                EXPECT_EQ(piece.get_scaled_height(), 720);
            }
        }
        if (c.kind == 0) {
            EXPECT_EQ(marks, 0 + 1 + 2);
        }
        if (c.kind == 1) {
            EXPECT_FALSE(work.has(kSkipScene)) << "the fade drops a pending skip at once";
        }

        int covered_at = -1;
        for (int t = 2; t <= 40 && covered_at < 0; ++t) {
            const double clock = work.number(kTransition1);
            step(frames, side.entry);
            if (work.has(kTransitioned)) {
                covered_at = t;
                break;
            }
            for (Sprite* piece : pieces(frames)) {
                EXPECT_TRUE(piece->is_visible());
                if (c.kind == 0) {
                    EXPECT_NEAR(value(*piece, kEffectsVariable3), (1 - clock / 25) * 1470, 1e-6);
                } else {
                    EXPECT_EQ(piece->blend_color.a, static_cast<int>(static_cast<float>(clock / 15 * 100) / 100.0f * 255.0f));
                }
            }
            EXPECT_EQ(global(frames, kGlobalPause), 99);
        }
        EXPECT_EQ(covered_at, c.done_tick);
        for (Sprite* piece : pieces(frames)) {
            EXPECT_EQ(value(*piece, kEffectsVariable3), 0);
            EXPECT_EQ(piece->blend_color.a, 255);
        }
        EXPECT_EQ(work.number(kTransition2), 1);
        EXPECT_EQ(work.number(kTransition1), 1) << "reset to 0, then counted on in the same tick";
        EXPECT_EQ(global(frames, kGlobalPause), -1);
        const bool iris_of_skip = c.kind == 0 && c.skip;
        EXPECT_EQ(work.has(kNewPause), !iris_of_skip);
        EXPECT_EQ(work.has(kSkipScene), iris_of_skip);
        EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), iris_of_skip ? 5 : 0);
        if (side.resumes_player_groups) {
            EXPECT_EQ(flag(frames, LevelFlag::kGameplay), !iris_of_skip);
        }

        // Covered, it waits: the cover does not run again.
        step(frames, side.entry);
        EXPECT_EQ(work.number(kTransition2), 1);
        EXPECT_EQ(pieces(frames).size(), made.size());
    }
}

class StartTransitionTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        enter_start();
    }
};

TEST_F(StartTransitionTest, EachKindCoversAtItsTick) {
    check_covers(frames, {update_transition, kStartLayerTop, 1, false});
}

class LevelTransitionTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    void SetUp() override { enter_level(); }
};

// Frame "Level" puts the pieces on its top layer, makes the wedges twice
// the view wide and lets its player groups run once covered.
TEST_F(LevelTransitionTest, EachKindCoversAtItsTickWithLevelsDifferences) {
    check_covers(frames, {update_transition_level, kLayerTop, 2, true});
}

// The release removes the keys and lets every piece open.
TEST_F(LevelTransitionTest, TheReleaseOpensTheCover) {
    const Store work = working(frames);
    work.insert(kNewPause, 99);
    work.insert(kTransitionType, 0);
    for (int t = 0; t < 30; ++t) step(frames, update_transition_level);
    ASSERT_TRUE(work.has(kTransitioned));
    work.remove(kNewPause);
    release_transition(frames);
    for (StoreKey key : {kTransitioned, kTransition1, kTransition2, kTransitionType}) EXPECT_FALSE(work.has(key));
    ASSERT_EQ(pieces(frames).size(), 3u);
    for (Sprite* piece : pieces(frames)) {
        EXPECT_EQ(value(*piece, kEffectsDontDestroy), 0);
        EXPECT_EQ(value(*piece, kEffectsVariable4), 1);
    }
}

}  // namespace screen_transition_test
