// The tag-team fight's frame: its set-up, the arc mover and the landing,
// the arena's clamp, the health the bodies share and the boss bar.
#include <gtest/gtest.h>

#include "game/definitions/values/object220.h"
#include "game/events/level/call_thunks.h"
#include "input/key_records.h"
#include "tests/game/events/epilogue/tagteam_fixture.h"

namespace tagteam_fight_test {

using tagteam_test::kCentre;
using tagteam_test::kFloor;
using tagteam_test::TagteamFixture;

class TagteamFightTest : public TagteamFixture {};

TEST_F(TagteamFightTest, TheSetUpMakesTheBodiesOnceAndTiesEachPictureToItsAnchor) {
    // The set-up draws the moves to the first tag-out, 2 + r(7), then each
    // fighter's first wait, 100 + r(30): from a seed at all three tops.
    random_seed = level_frame::seed_for({{7, 6}, {30, 29}, {30, 29}});
    tick();
    ASSERT_EQ(live_instances(kNpcList, [](const Sprite& n) { return value(n, kNpcType) <= kCornerBody1; }).size(), 2u);
    EXPECT_EQ(body(1).exact_x, kCentre - 400) << "the first body made is fighter 1's";
    EXPECT_EQ(body(2).exact_x, kCentre + 400);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(body(k).exact_y, kFloor);
        EXPECT_EQ(value(body(k), kNpcHealth), 3750);
        EXPECT_EQ(string(body(k), kNpcStrWeaknesses), kWeaknessesOpen);
        EXPECT_EQ(value(corner(k), kCornerFighter), k);
        EXPECT_GE(value(corner(k), kCornerIdleWait), 100);
        EXPECT_LT(value(corner(k), kCornerIdleWait), 130);
        EXPECT_EQ(value(corner(k), kCornerIdleWait), 129);
    }
    EXPECT_EQ(string(corner(1), kCornerStrSuffix), "");
    EXPECT_EQ(string(corner(2), kCornerStrSuffix), " B");
    EXPECT_EQ(w.number(kCornerBehave), 0);
    EXPECT_EQ(w.number(kCornerCenter), kCentre);
    EXPECT_EQ(w.number(kCornerGround), kFloor);
    EXPECT_GE(w.number(kCornerTagOut), 2);
    EXPECT_LE(w.number(kCornerTagOut), 8);
    EXPECT_EQ(w.number(kCornerTagOut), 8);

    ticks(3);
    EXPECT_EQ(live_instances(kNpcList, [](const Sprite& n) { return value(n, kNpcType) <= kCornerBody1; }).size(), 2u)
        << "while \"cbehave\" exists there is no new set-up";
}

// An arc at speed 2 lasts 1 / 1.5 s; the tick after its progress reaches 1
// ends it, and the tick after that lands a flip with one sound for both.
TEST_F(TagteamFightTest, AnArcEndsTheTickAfterItsProgressReachesOneAndAFlipLands) {
    tick();
    for (int k = 1; k <= 2; ++k) {
        call_set_corner_move_all_npc_n_corner_demo(frames, k, 2, anchor(k).exact_x, kFloor, anchor(k).exact_x + 100,
                                                   kFloor, 0, kFloor - 400, 1);
        restart_animation(corner(k), k == 1 ? "Sideflip" : "Buttflip B");
    }
    int reached = 0;
    while (value(corner(1), kCornerArcProgress) < 1 && reached < 100) {
        tick();
        ++reached;
    }
    EXPECT_NEAR(reached, 40, 1) << "1 / (0.75 x 2) seconds";
    EXPECT_EQ(value(corner(1), kCornerArcSpeed), 2);
    EXPECT_DOUBLE_EQ(anchor(1).exact_x, kCentre - 400 + 100) << "the anchor stands at the arc's end";
    EXPECT_DOUBLE_EQ(anchor(1).exact_y, kFloor);

    tick();
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(value(corner(k), kCornerArcProgress), 0);
        EXPECT_EQ(value(corner(k), kCornerArcSpeed), 0);
        EXPECT_EQ(value(corner(k), kCornerHop), 1) << "a flip's end marks the landing";
    }
    EXPECT_EQ(plays(13), 0);

    tick();
    EXPECT_EQ(corner(1).get_animation_name(), "Land");
    EXPECT_EQ(corner(2).get_animation_name(), "Land B");
    EXPECT_EQ(value(corner(1), kCornerHop), 0);
    EXPECT_EQ(plays(13), 1) << "one landing sound, however many land";
    EXPECT_EQ(level_frame::TestSoundBank::heard(13), (level_frame::TestSoundBank::Heard{13, 1.15, 0}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(13), sound_pan(frames, corner(1).exact_x)) << "from the first to land";
}

TEST_F(TagteamFightTest, AnArcThatIsNoFlipEndsWithoutALanding) {
    tick();
    call_set_corner_move_all_npc_n_corner_demo(frames, 1, 4, kCentre, kFloor, kCentre, kFloor, 0, kFloor, 0);
    restart_animation(corner(1), "Sword Flip");
    ticks(22);
    EXPECT_EQ(value(corner(1), kCornerArcSpeed), 0);
    EXPECT_EQ(value(corner(1), kCornerHop), 0);
}

// Every Demo is held inside the arena; the right edge only beyond it, the
// left one also on it.
TEST_F(TagteamFightTest, TheArenaHoldsEveryAnchor) {
    tick();
    Sprite& stray = place(kDemoList);
    set_value(stray, kDemoId, 7);
    struct Case {
        double x;
        double held;
    };
    const Case cases[] = {{kCentre + 600, kCentre + 544}, {kCentre + 544, kCentre + 544}, {kCentre, kCentre},
                          {kCentre - 544, kCentre - 544}, {kCentre - 544.5, kCentre - 544}, {0, kCentre - 544}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        stray.set_position(c.x, 100);
        tick();
        EXPECT_DOUBLE_EQ(stray.exact_x, c.held);
    }
}

// A hit on either body lowers the other to its health; nothing raises one.
TEST_F(TagteamFightTest, HealthIsSharedOnlyDownward) {
    tick();
    struct Case {
        const char* name;
        int hit;
        double one;
        double two;
        double one_after;
        double two_after;
    };
    const Case cases[] = {
        {"fighter 2 hit lower", 2, 3000, 2500, 2500, 2500},
        {"fighter 1 hit lower", 1, 2000, 2500, 2000, 2000},
        {"fighter 1 hit higher", 1, 3700, 2500, 3700, 2500},
        {"fighter 2 raised unhit", 0, 2000, 3000, 2000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(body(1), kNpcHealth, c.one);
        set_value(body(2), kNpcHealth, c.two);
        if (c.hit != 0) set_value(body(c.hit), kNpcHitBy, 1);
        tick();
        EXPECT_EQ(value(body(1), kNpcHealth), c.one_after);
        EXPECT_EQ(value(body(2), kNpcHealth), c.two_after);
        EXPECT_EQ(value(body(1), kNpcHitBy), 0);
        EXPECT_EQ(value(body(2), kNpcHitBy), 0);
    }
}

// The bar shows fighter 1's health above the beaten mark, never below 0
// and never above the bar's top, even when that top lies below 0.
TEST_F(TagteamFightTest, TheBossBarShowsTheHealthAboveTheBeatenMark) {
    tick();
    call_show_boss_bar(frames, 3, 0);
    frames.commit_new_instances();
    ASSERT_FALSE(live_instances(kHudItemList, is_boss_bar_item).empty());
    struct Case {
        double health;
        double most;
        double bar;
    };
    // The fight is won at 1000: the victory begins but the bar still reads.
    const Case cases[] = {{3000, 3750, 2000}, {1000, 3750, 0}, {900, 3750, 0}, {950, 900, -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " of " << c.most);
        set_value(body(1), kNpcHealth, c.health);
        set_value(body(1), kNpcMaxHealth, c.most);
        tick();
        for (Sprite* item : live_instances(kHudItemList, is_boss_bar_item)) {
            EXPECT_EQ(value(*item, kBossBarHealth), c.bar);
            EXPECT_EQ(value(*item, kBossBarMaxHealth), 2750) << "\"bossmax\" is only inserted";
        }
    }
    EXPECT_EQ(w.number(kBossMax), 2750);
}

// A blade or a shot destroyed earlier in the tick is still listed and
// flies once more; the shot the victory clears is marked parried, so its
// last ray lays its segments but hurts no one.
TEST_F(TagteamFightTest, AProjectileDestroyedEarlierInTheTickFliesOnceMore) {
    tick();
    Sprite& blade = place(kEffectsList, 1500, 500);
    set_value(blade, kEffectsType, kGroundBladeEffect);
    set_value(blade, kEffectsVariable, 1);
    Sprite& shot = place(kEffectsList, 1000, 400);
    set_value(shot, kEffectsType, kSaturnShotEffect);
    set_value(shot, kEffectsVariable5, 1);
    blade.destroy();
    shot.destroy();
    const std::size_t hits = player_hits().size();
    run_tagteam_fight(frames);  // this tick: the destroyed stay listed
    frames.commit_new_instances();
    EXPECT_EQ(value(blade, kEffectsVariable3), 1) << "the new blade set off";
    EXPECT_EQ(value(blade, kEffectsMoveSpeed), 1900);
    EXPECT_TRUE(blade.is_animation("Default3"));
    EXPECT_EQ(blade.get_frame(), 49);
    EXPECT_EQ(value(shot, kEffectsVariable3), 1) << "the new shot aimed";
    EXPECT_GT(value(shot, kEffectsVariable), 0) << "and traced its ray";
    EXPECT_FALSE(effects_of(kRaySegmentEffect).empty());
    EXPECT_EQ(player_hits().size(), hits);
}

// Developer key J: fighter 1 (fighter 2 with H held) leaps at the player,
// over an arc 200 + r(400) above the middle, and every picture plays the
// flip by its plain name, the other fighter's too.
TEST_F(TagteamFightTest, DeveloperKeyJLeapsAtThePlayerAndEveryPicturePlaysThePlainFlip) {
    tick();
    set_global(frames, kGlobalDeveloperMode, 1);
    struct Case {
        bool h_held;
        int leaper;
        const char* animation;
    };
    for (const Case& c : {Case{false, 1, "Sideflip"}, Case{true, 2, "Buttflip"}}) {
        SCOPED_TRACE(c.animation);
        input_records.key_count = 0;
        if (c.h_held) record_key_event('h', true);
        record_key_event('j', true);
        // The leap's lift is the tick's first draw: at its top, 399.
        random_seed = level_frame::seed_for({{400, 399}});
        tick();
        EXPECT_EQ(value(corner(c.leaper), kCornerArcSpeed), 2);
        EXPECT_EQ(value(corner(c.leaper), kCornerArcEndX), player().exact_x);
        EXPECT_EQ(value(corner(c.leaper), kCornerArcEndY), kFloor);
        EXPECT_EQ(value(corner(c.leaper), kCornerArcControlY), kFloor - 200 - 399) << "the top lifted by r(400)";
        EXPECT_EQ(value(corner(3 - c.leaper), kCornerArcSpeed), 0);
        for (int k = 1; k <= 2; ++k) EXPECT_EQ(corner(k).get_animation_name(), c.animation) << k;
        set_value(corner(c.leaper), kCornerArcSpeed, 0);
    }
    input_records.key_count = 0;
}

// Developer key P: both fighters start the joint attack from one side,
// r(2) giving -1 or 1 (its first draw).
TEST_F(TagteamFightTest, DeveloperKeyPStartsTheJointAttackFromADrawnSide) {
    tick();
    set_global(frames, kGlobalDeveloperMode, 1);
    for (const int drawn : {0, 1}) {
        SCOPED_TRACE(drawn);
        input_records.key_count = 0;
        record_key_event('p', true);
        random_seed = level_frame::seed_for({{2, drawn}});
        tick();
        for (int k = 1; k <= 2; ++k) EXPECT_EQ(value(corner(k), kCornerSide), drawn * 2 - 1) << k;
    }
    input_records.key_count = 0;
}

}  // namespace tagteam_fight_test
