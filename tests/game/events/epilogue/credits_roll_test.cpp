#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object256.h"
#include "game/definitions/values/object266.h"
#include "game/definitions/values/object88.h"
#include "runtime/tick.h"
#include "tests/game/events/epilogue/epilogue_fixture.h"

namespace credits_roll_test {

using epilogue_test::EpilogueFixture;

class CreditsRollTest : public EpilogueFixture {
protected:
    CreditsRollTest() { set_flag(frames, LevelFlag::kEndingSequence, true); }

    // The rows stored on the first tick: their heights and texts.
    struct Row {
        double height;
        double text;
    };
    std::vector<Row> rows() {
        std::vector<Row> out;
        for (int r = 1; r <= key(kCreditCreate); ++r) {
            out.push_back({credits->get_2d(1, r).get_number(), credits->get_2d(2, r).get_number()});
        }
        return out;
    }
    // How far the credits roll before the row with that text is placed.
    double roll_before(double text) {
        double height = 0;
        for (const Row& r : rows()) {
            if (r.text == text) return height;
            height += r.height;
        }
        return -1;
    }
    void restart() {
        working(frames).table().clear();
        tick();
    }
    std::vector<Sprite*> credit_texts() {
        return live_instances(kTextList, [](Sprite& t) { return value(t, kTextId) <= kCreditTextIds; });
    }
};

// The list: 226 rows; the "fitzroy_fight" row pair in place of a gap of the
// same height, so every later row keeps its place; the longer list 29 rows
// more, rolled faster.
TEST_F(CreditsRollTest, TheRowsWithAndWithoutTheLongerListAndTheFitzroyRow) {
    struct Case {
        bool long_list;
        bool fitzroy;
        double count;
        double speed;
    };
    const Case cases[] = {{false, false, 226, 80}, {false, true, 227, 80}, {true, false, 255, 83}, {true, true, 256, 83}};
    double last_row_roll = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        set_global(frames, kGlobalLongCredits, c.long_list ? 1 : 0);
        if (c.fitzroy) progress(frames).insert(kFitzroyFight, 1);
        if (!c.fitzroy) progress(frames).remove(kFitzroyFight);
        restart();
        EXPECT_EQ(key(kCreditCreate), c.count);
        EXPECT_EQ(key(kCreditSpeed), c.speed);
        EXPECT_EQ(global(frames, kGlobalScratch3), 9);
        const std::vector<Row> stored = rows();
        EXPECT_EQ(stored.front().text, 4034);
        EXPECT_EQ(stored.back().text, 4143);
        EXPECT_EQ(credits->get_2d(5, 1).get_number(), 0);
        if (!c.long_list) {
            const double roll = roll_before(4130);
            if (last_row_roll >= 0) { EXPECT_EQ(roll, last_row_roll) << "the gap keeps the later rows in place"; }
            last_row_roll = roll;
        }
    }
}

// Rows are placed one a tick once the roll has passed 0, 192 pixels under
// the view, and each holds the next back by its height.
TEST_F(CreditsRollTest, OneRowIsPlacedPerTickOnceTheRollPassesZero) {
    tick();
    Store w = working(frames);
    w.set(kEndPart, 2);
    w.set(kEndTime1, 1);
    frame_delta = 1.0 / 64;  // 1.25 pixels a tick, exactly
    int n = 0;
    while (key(kCreditPlace) == 0) {
        tick();
        ++n;
        ASSERT_LT(n, 30);
    }
    EXPECT_EQ(n, 16) << "-20 pixels at 80 a second";
    EXPECT_EQ(key(kCreditRoll), -38) << "the first row's height";
    ASSERT_EQ(credit_texts().size(), 1u);
    const Sprite& first = *credit_texts()[0];
    EXPECT_EQ(value(first, kTextLineId), 4034);
    EXPECT_EQ(value(first, kTextId), -10000);
    EXPECT_EQ(value(first, kTextViewX), 158);
    EXPECT_EQ(value(first, kTextViewY), global(frames, kGlobalPlayHeight) + 192);

    w.set(kCreditRoll, 1000);
    tick();
    tick();
    tick();
    EXPECT_EQ(key(kCreditPlace), 4) << "one row a tick however far the roll has gone";
    EXPECT_EQ(credit_texts().size(), 3u) << "rows 2 to 4: a text, a gap and a text";
}

// A credit text that has left the view is closed; a picture is destroyed.
TEST_F(CreditsRollTest, RowsThatLeaveTheViewAreClosedOrDestroyed) {
    tick();
    reference_object(frames).set_position(0, 1000);
    Sprite& text = place(kTextList, 0, 935);
    set_value(text, kTextId, -10003);
    Sprite& kept_text = place(kTextList, 0, 936);
    set_value(kept_text, kTextId, -10004);
    Sprite& dialogue = place(kTextList, 0, 10);
    set_value(dialogue, kTextId, 5);
    Sprite& picture = place(kViewPieceList, 0, 935);
    set_value(picture, kViewPieceKind, kViewPieceCredit);
    Sprite& banner = place(kViewPieceList, 0, 10);
    set_value(banner, kViewPieceKind, kViewPieceEndingBanner);
    tick();
    EXPECT_EQ(value(text, kTextAdvanceRequest), 1);
    EXPECT_EQ(value(kept_text, kTextAdvanceRequest), 0);
    EXPECT_EQ(value(dialogue, kTextAdvanceRequest), 0) << "not a credit";
    EXPECT_TRUE(is_destroyed(picture));
    EXPECT_FALSE(is_destroyed(banner));
}

// The end of the credits fades to black over 2 s and starts scene 50 once,
// 2.5 s in, clearing the credits.
TEST_F(CreditsRollTest, TheEndOfTheCreditsReachesSceneFiftyOnce) {
    tick();
    Store w = working(frames);
    Sprite& text = place(kTextList, 0, 0);
    set_value(text, kTextId, -10001);
    w.set(kEndPart, 4);
    w.set(kEndTime2, 1);
    w.set(kEndTime1, 11.6);
    tick();
    EXPECT_TRUE(w.has(kCreditEnd)) << "scene 4 ended the credits";
    EXPECT_EQ(key(kEndTime2), 2);
    const Sprite& ref = reference_object(frames);
    expect_black_sheet(cutscene_effect(kCutsceneCreditsEndCover), kLayerHud, ref.exact_x, ref.exact_y, 1280, 720);
    int n = 1;
    while (key(kEndPart) != 50) {
        tick();
        ++n;
        ASSERT_LT(n, 200);
    }
    EXPECT_NEAR(n, 151, 1) << "the first tick past 2.5 s";
    EXPECT_EQ(key(kCreditEnd), 10);
    EXPECT_DOUBLE_EQ(key(kEndTime1), 0.8 * level_frame::kTick) << "cleared, then the finale's first tick";
    EXPECT_EQ(value(text, kTextAdvanceRequest), 1);
    EXPECT_EQ(frames.list(kCreditsBackdropList).instance_count(), 1);
    EXPECT_TRUE(is_destroyed(*frames.list(kCreditsBackdropList).instance(1)));
    w.set(kEndPart, 7);
    tick();
    EXPECT_EQ(key(kEndPart), 7) << "only once";
}

// Seeds fall while a scene shows them and are all removed when it does not.
TEST_F(CreditsRollTest, SeedsFallWhileTheSceneShowsThem) {
    tick();
    Store w = working(frames);
    w.set(kCreditSeeds, 1);
    w.set(kCreditSeedClock, 49.5);
    // From a seed at the tops of its place, 640 + r(640) right of the view,
    // and of the clock's wait for the next, r(250) + 50.
    random_seed = level_frame::seed_for({{640, 639}, {250, 249}});
    tick();
    const auto seeds = [&] {
        return live_instances(kEffectsList, [](Sprite& e) { return value(e, kEffectsType) == kSwayingBombEffect; }).size();
    };
    EXPECT_EQ(seeds(), 1u);
    const Sprite& view = reference_object(frames);
    const Sprite& first = *live_instances(kEffectsList, [](Sprite& e) { return value(e, kEffectsType) == kSwayingBombEffect; })[0];
    EXPECT_EQ((std::vector<double>{first.exact_x, first.exact_y, static_cast<double>(layer_index_of(first))}),
              (std::vector<double>{view.exact_x + 640 + 639, view.exact_y - 70, kLayerFront}));
    EXPECT_EQ(key(kCreditSeedClock), 49.5 + 1 - 50 - 249);
    // Scattered over the view's right half: r(720) down from its top, 640 +
    // r(640) right of its left, from a seed at both tops.
    w.set(kCreditSeedScatter, 1);
    random_seed = level_frame::seed_for({{720, 719}, {640, 639}});
    tick();
    EXPECT_EQ((std::vector<double>{first.exact_x, first.exact_y}),
              (std::vector<double>{view.exact_x + 640 + 639, view.exact_y + 719}));
    EXPECT_EQ(key(kCreditSeedScatter), 0);
    w.set(kCreditSeeds, 0);
    tick();
    tick();
    EXPECT_EQ(seeds(), 0u);
}

}  // namespace credits_roll_test
