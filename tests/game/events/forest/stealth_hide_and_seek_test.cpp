#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/events/forest/stealth.h"
#include "game/events/level/routines.h"
#include "runtime/random.h"
#include "tests/game/events/forest/forest_fixture.h"

namespace stealth_hide_and_seek_test {

using forest_test::ForestFixture;

class HideAndSeekTest : public ::testing::Test, public ForestFixture {
protected:
    HideAndSeekTest() {
        level_frame::install_test_content({
            {kObject162List, level_frame::still_animations({"Default", "Heart"}, 20)},
            {kMinaList, level_frame::still_animations({"Default", "Shotgun Idle", "Shotgun Fire"}, 20)},
            {kRobinList, level_frame::still_animations({"Default", "Idle", "Battler", "Crawl"}, 20)},
            {kEffectsList, level_frame::still_animations({"Default", "Default2", "Bluegrass"}, 130)},
            {type_list("N_Ash"), level_frame::still_animations({"Default", "Turn Arm Out", "Hurt"}, 20)},
        });
        set_flag(frames, LevelFlag::kStealth, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        set_global(frames, kGlobalViewWidth, 1280);
        set_global(frames, kGlobalViewHeight, 720);
        // A hunt under way, the seeker hiding and waiting.
        seeker = npc(kStealthSeeker, 3000, 500);
        set_value(*seeker, kNpcHealth, 100);
        set_value(*seeker, kNpcMaxHealth, 100);
        set_value(*seeker, kNpcDirection, 1);
        ash = make(type_list("N_Ash"), 3000, 500);
        run();
        w.set(kBehave, 0);
        set_value(*seeker, kNpcMoving, 0);
    }
    Store w = working(frames);
    Sprite* seeker = nullptr;
    Sprite* ash = nullptr;

    void run() {
        ++frames.loop_count;
        run_stealth_sequence(frames);
        frames.commit_new_instances();
        frames.frame_time += frame_delta;
    }
    Sprite* grass(double x, double y, bool covers_mina = false) {
        Sprite* g = make(kObject162List, static_cast<int>(x), static_cast<int>(y));
        set_value(*g, kObject162Kind, kKindHiddenTrigger);
        set_value(*g, kObject162IsGrass, 1);
        set_value(*g, kObject162GrassCoversMina, covers_mina ? 1 : 0);
        return g;
    }
    Sprite* search_point(double number, double x, double y) {
        Sprite* p = make(kObject162List, static_cast<int>(x), static_cast<int>(y));
        set_value(*p, kObject162Kind, kKindHiddenTrigger);
        set_value(*p, kObject162SearchPointNumber, number);
        return p;
    }
    void crouch(double character) {
        set_value(*player, kMotherCharacter, character);
        set_value(*player, kMotherMoveState, kMoveStateCrouching);
        set_value(*player, kMotherAir, 0);
    }
    void hidden(double robin, double mina) {
        w.set(kHideRobin, robin);
        w.set(kHideMina, mina);
    }
    // The hiding states asked for: the controlled character crouches in
    // grass at the player when it is to be hidden, the companion is given
    // its state.
    void keep_hidden(double character, double robin, double mina) {
        const double own = character == 0 ? robin : mina;
        set_value(*player, kMotherCharacter, character);
        set_value(*player, kMotherMoveState, own > 0 ? kMoveStateCrouching : 0);
        set_value(*player, kMotherAir, 0);
        if (own > 0 && cover == nullptr) cover = grass(0, 0);
        if (cover != nullptr) {
            cover->set_position(player->exact_x, player->exact_y);
            set_value(*cover, kObject162GrassCoversMina, own == 2 ? 1 : 0);
        }
        hidden(robin, mina);
    }
    Sprite* cover = nullptr;
    int lines(double line) {
        int n = 0;
        each_instance(frames, kTextList, [&](const Sprite& t) { n += value(t, kTextLineId) == line ? 1 : 0; });
        return n;
    }
};

// ---------------------------------------------------------------------------
// Hiding and the hide timer.

TEST_F(HideAndSeekTest, OnlyTheControlledCharactersHidingIsRenewed) {
    Sprite* full = grass(500, 400, true);
    hidden(0, 2);
    crouch(0);
    run();
    EXPECT_EQ(w.number(kHideRobin), 1);
    EXPECT_EQ(w.number(kHideMina), 2) << "the companion keeps hers";
    crouch(1);
    run();
    EXPECT_EQ(w.number(kHideMina), 2);
    EXPECT_EQ(w.number(kHideRobin), 1);
    set_value(*full, kObject162GrassCoversMina, 0);
    run();
    EXPECT_EQ(w.number(kHideMina), 1) << "half hidden";
    set_value(*player, kMotherAir, 1);
    run();
    EXPECT_EQ(w.number(kHideMina), 0) << "not in the air";
    EXPECT_EQ(w.number(kHideRobin), 1);
}

// Grass within 0.6 of the play width of the camera rustles: each 20 ticks
// or so (10 to 19 taken off) it throws a small tuft (frame 8, 0.12 of an
// effect's size) up from it on the front layer, turning and shrinking, at
// 300 to 449 a second, from up to 32 either way of it and 64 to 33 above
// it. The draws at their tops, two by two.
TEST_F(HideAndSeekTest, GrassNearTheCameraThrowsUpATuftNowAndThen) {
    Sprite* near = grass(view_camera->exact_x + 60, view_camera->exact_y + 40);
    Sprite* far = grass(view_camera->exact_x + 0.6 * 1280 + 32, view_camera->exact_y);
    const float made_width = make(kEffectsList, 0, 0)->get_scaled_width();
    const auto tufts = [&] {
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
        set_value(*near, kObject162GrassRustle, 19.5);
        set_value(*far, kObject162GrassRustle, 19.5);
        run();
        return level_frame::live_instances(frames, kEffectsList, [](const Sprite&) { return true; });
    };
    random_seed = level_frame::seed_for({{10, 9}, {150, 149}});
    std::vector<Sprite*> made = tufts();
    ASSERT_EQ(made.size(), 1u) << "only the near grass";
    EXPECT_NEAR(value(*near, kObject162GrassRustle), 20.5 - 19, 1e-9);
    EXPECT_EQ(value(*far, kObject162GrassRustle), 19.5) << "still: out of reach";
    const Sprite& tuft = *made[0];
    EXPECT_EQ(layer_index_of(tuft), kLayerFront);
    EXPECT_EQ(tuft.get_frame(), 8);
    EXPECT_FLOAT_EQ(tuft.get_scaled_width(), 0.12f * made_width);
    EXPECT_EQ(value(tuft, kEffectsAngle), 500);
    EXPECT_EQ(value(tuft, kEffectsMoveDir), -90);
    EXPECT_EQ(value(tuft, kEffectsResize), -200);
    EXPECT_EQ(value(tuft, kEffectsMoveSpeed), 449);
    random_seed = level_frame::seed_for(level_frame::draws_after(2, {{32, 31}, {65, 64}}));
    made = tufts();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->exact_x, near->exact_x + 32);
    EXPECT_EQ(made[0]->exact_y, near->exact_y - 33);
}

TEST_F(HideAndSeekTest, TheHideTimerFallsFasterWhileMinaIsHalfHiddenAndStandsWhileBothAreHidden) {
    struct Case {
        double robin, mina, start, after;
    };
    const double tick = 1.0;
    const Case cases[] = {
        {0, 0, 600, 600 - tick},
        {1, 1, 600, 600 - tick - 100.0 / 60},
        {1, 2, 250, 300},
        {1, 2, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        keep_hidden(0, c.robin, c.mina);
        w.set(kNoHide, c.start);
        w.set(kSpawnCount, 100);
        run();
        EXPECT_NEAR(w.number(kNoHide), c.after, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// Noticing.

TEST_F(HideAndSeekTest, TheLastNoticeOfTheTickWinsAndChoosesTheChaseDelay) {
    struct Case {
        const char* what;
        double behave;
        bool charging;
        bool seen;
        bool time_up;
        double delay;
        double who;
        double line;  // the seeker's line, its draw at the top
    };
    Sprite* charge = make(kOverlay141List, 0, 0);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {42});
    set_global(frames, kGlobalPanDivisor, 1);
    const Case cases[] = {
        {"noise while hiding", 0, true, false, false, 80, 0, 2128 + 2},
        {"noise while searching", 1, true, false, false, 140, 0, 2128 + 2},
        {"the time ran out", 0, false, false, true, 50, 0, 2137 + 1},
        {"noise, then seen", 0, true, true, false, 80, 0, 2131 + 2},
        {"the time ran out, then seen", 0, false, true, true, 80, 0, 2131 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.set(kBehave, c.behave);
        w.set(kBehave2, 0);
        w.set(kNoHide, c.time_up ? 0 : 500);
        keep_hidden(0, 0, 0);
        set_value(*charge, kOverlayFireRequest, c.charging ? 1 : 0);
        set_value(*seeker, kNpcFindPlayer, c.seen ? -2 : 0);
        seeker->set_position(600, 400);
        set_value(*seeker, kNpcX, 600);
        ash->set_position(600, 400);
        set_value(*seeker, kNpcDirection, -1);
        set_global(frames, kGlobalDifficulty, 0);
        level_frame::TestSoundBank::reset_channels();
        // The tick's first four draws each at the top of a draw of 3 (and so
        // of 2): every line drawn is its last.
        random_seed = level_frame::seed_for({{3, 2}, {3, 2}, {3, 2}, {3, 2}});
        run();
        EXPECT_EQ(w.number(kAshSays), c.line);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (!c.time_up || c.seen ? level_frame::Sounds{{42, 1.4, 3}} : level_frame::Sounds{}))
            << "a noticed player is heard noticed; a time-out alone is silent";
        if (!c.time_up || c.seen) {
            EXPECT_EQ(level_frame::TestSoundBank::pan_of(42), sound_pan(frames, 600)) << "from the seeker";
        }
        EXPECT_EQ(w.number(kBehave), 2);
        EXPECT_NEAR(w.number(kBehave2), c.delay - 45.0 / 60, 1e-9);
        EXPECT_EQ(w.number(kWhoNoised), c.who);
        EXPECT_EQ(value(*seeker, kNpcDirection), -1) << "turned toward the player";
        EXPECT_EQ(w.has(kAshMadeYou), !c.time_up || c.seen);
        w.remove(kAshMadeYou);
    }
}

TEST_F(HideAndSeekTest, AtTheHideTimersEndTheSeekerBlamesWhoeverIsNotHidden) {
    struct Case {
        double character, robin, mina, who;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 1, 1}, {0, 0, 2, 0}, {1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character << " " << c.robin << " " << c.mina);
        w.set(kBehave, 0);
        w.set(kNoHide, 0);
        // Each tick renews only the controlled character: the other keeps
        // what the case gives.
        keep_hidden(c.character, c.robin, c.mina);
        run();
        EXPECT_EQ(w.number(kWhoNoised), c.who);
        EXPECT_NEAR(w.number(kBehave2), 50 - 45.0 / 60, 1e-9);
    }
}

TEST_F(HideAndSeekTest, TheFirstExpiryBeforeAnySearchIsForgiven) {
    w.set(kNoHide, 0);
    run();
    EXPECT_EQ(w.number(kAshSays), 2150);
    EXPECT_EQ(w.number(kLenient), 0);
    EXPECT_TRUE(w.has(kBanuna));
    w.set(kBehave, 0);
    w.set(kNoHide, 0);
    random_seed = level_frame::seed_for({{2, 1}});
    run();
    EXPECT_EQ(w.number(kAshSays), 2137 + 1) << "not twice: one of two lines, drawn at the top";
}

TEST_F(HideAndSeekTest, TheCompanionIsSeenThroughItsMarker) {
    make(kMinaList, 3300, 500);
    Sprite* marker = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*marker, kHudItemKind, kSightMarkerKind);
    Sprite* alert = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*alert, kHudItemKind, kHudKindPointer);
    keep_hidden(0, 0, 0);
    w.set(kNoHide, 500);
    run();
    EXPECT_EQ(marker->exact_x, 3300) << "on the companion";
    set_value(*seeker, kNpcFindPlayer, -590);
    set_value(*seeker, kNpcDirection, 1);
    run();
    EXPECT_EQ(w.number(kBehave), 2);
    EXPECT_EQ(w.number(kWhoNoised), 1);
    EXPECT_NEAR(w.number(kBehave2), 180 - 45.0 / 60, 1e-9);
    EXPECT_EQ(value(*alert, kPointerFlash), 80);
    // Seen through the marker while only half hidden, she is told so: her
    // own line, drawn at its top.
    w.set(kBehave, 0);
    w.set(kNoHide, 500);
    keep_hidden(0, 0, 1);
    set_value(*seeker, kNpcFindPlayer, 0);
    run();
    set_value(*seeker, kNpcFindPlayer, -590);
    random_seed = level_frame::seed_for({{3, 2}, {3, 2}, {3, 2}, {3, 2}});  // as in the notices
    run();
    EXPECT_EQ(w.number(kBehave), 2);
    EXPECT_EQ(w.number(kWhoNoised), 1);
    EXPECT_EQ(w.number(kAshSays), 2134 + 2) << "one of 2134 to 2136";
}

// ---------------------------------------------------------------------------
// Search, footsteps and chase.

TEST_F(HideAndSeekTest, TheSearchStartsAtARandomPointOrTheNearestOnceTheSeekerWasMadeToSee) {
    search_point(1, 1000, 600);
    search_point(2, 2000, 600);
    search_point(3, 4000, 600);
    player->set_position(1900, 600);
    // Drawn in this order: the point (unless the nearest is taken), the
    // seeker's way (0 is left), its place r(192) back from 96 right of the
    // point, and the remark; each seed draws each at its top.
    struct Case {
        bool made_to_see;
        level_frame::Draws draws;
        double point, point_x, line;
    };
    const Case cases[] = {
        {false, {{3, 2}, {2, 1}, {192, 191}, {3, 2}}, 3, 4000, 2142},
        {true, {{2, 1}, {192, 191}, {3, 2}}, 2, 2000, 2142},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made_to_see);
        if (c.made_to_see) w.insert(kAshMadeYou, 0);
        each_instance(frames, kObject162List, [](Sprite& p) { set_value(p, kObject162SearchPointRest, 0); });
        each_instance(frames, kTextList, [](Sprite& t) { t.destroy(); });
        frames.process_destroy_queue();
        w.set(kBehave, 0);
        w.set(kSpawnCount, 0.5);
        keep_hidden(0, 1, 2);
        // Standing on the point, so that its edges do not turn the seeker.
        seeker->set_position(c.point_x, 600);
        random_seed = level_frame::seed_for(c.draws);
        run();
        EXPECT_EQ(w.number(kBehave), 1);
        EXPECT_EQ(w.number(kWalkPoint), c.point);
        EXPECT_EQ(value(*seeker, kNpcX), c.point_x + 96 - 191);
        EXPECT_EQ(value(*seeker, kNpcDirection), 1);
        EXPECT_EQ(value(*seeker, kNpcY), 616);
        EXPECT_EQ(value(*seeker, kNpcMaxSpeed), 200);
        EXPECT_EQ(w.number(kVulnerableKey), 50) << "open to hits while searching";
        EXPECT_EQ(lines(c.line), 1) << "the seeker's remark";
    }
}

TEST_F(HideAndSeekTest, StepsMakeTuftsAndSoundsByTheDistanceWalked) {
    set_value(*seeker, kNpcMoving, 1);
    set_value(*seeker, kNpcMaxSpeed, 200);
    w.set(kStepGrassClock, -0.5);
    w.set(kStepSoundClock, -0.5);
    const auto tufts = [&] {
        int n = 0;
        each_instance(frames, kEffectsList, [&](const Sprite& e) { n += value(e, kEffectsType) == kGrassTuftEffect; });
        return n;
    };
    const int before = tufts();
    for (int tick = 0; tick < 60; ++tick) run();
    const int total = tufts();
    EXPECT_EQ(total - before, 7) << "a tuft about every 8.6 tick units";
    EXPECT_TRUE(w.has(kSonarGrass));
    set_value(*seeker, kNpcAir, 1);
    run();
    EXPECT_EQ(tufts(), total) << "no steps in the air";
    // A tuft and a step in one tick, their draws at their tops: the tuft
    // facing the way of the tick's r(2) (right), r(17) from 8 left of the
    // seeker's feet (8 right) on the front layer, the step 101 at
    // (1500 + r(1200)) / 1000 (2.699), by the distance, from the seeker.
    set_value(*seeker, kNpcAir, 0);
    w.set(kStepGrassClock, 0);
    w.set(kStepSoundClock, 0);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {101});
    set_global(frames, kGlobalPanDivisor, 1);
    level_frame::TestSoundBank::reset_channels();
    random_seed = level_frame::seed_for({{2, 1}, {17, 16}, {1200, 1199}});
    run();
    const Sprite* tuft = nullptr;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsType) == kGrassTuftEffect) tuft = &e;
    });
    ASSERT_EQ(tufts(), total + 1);
    EXPECT_EQ(tuft->exact_x, seeker->exact_x + 8);
    EXPECT_EQ(tuft->exact_y, seeker->exact_y);
    EXPECT_EQ(layer_index_of(*tuft), kLayerFront);
    EXPECT_GT(tuft->get_scaled_width(), 0) << "not mirrored";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{101, 2.699, w.number(kSoundKey)}}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(101), sound_pan(frames, seeker->exact_x));
}

// A step in grass while searching pings the seeker when it is off screen:
// a mark of 64 at frame 122 on the HUD layer, growing by 800 as it fades by
// 500, held to the edge of the play area nearest the seeker.
TEST_F(HideAndSeekTest, AStepInGrassPingsTheSeekerAtTheEdgeWhileItIsOffScreen) {
    for (const double on_screen : {0.0, 1.0}) {
        SCOPED_TRACE(on_screen);
        each_instance(frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
        w.set(kBehave, 1);
        w.insert(kSonarGrass, 0);
        set_value(*seeker, kNpcOnScreen, on_screen);
        run();
        EXPECT_FALSE(w.has(kSonarGrass));
        const std::vector<Sprite*> pings = level_frame::live_instances(
            frames, kEffectsList, [](const Sprite& e) { return layer_index_of(e) == kLayerHud; });
        ASSERT_EQ(pings.size(), on_screen == 0 ? 1u : 0u);
        if (on_screen != 0) continue;
        const Sprite& ping = *pings[0];
        EXPECT_EQ(ping.exact_x, view->exact_x + 1280) << "the seeker is far right";
        EXPECT_EQ(ping.exact_y, seeker->exact_y);
        EXPECT_EQ(ping.get_frame(), 122);
        EXPECT_EQ(value(ping, kEffectsResize), 800);
        EXPECT_EQ(value(ping, kEffectsSubOpacity), 500);
        EXPECT_FLOAT_EQ(ping.get_scaled_width(), 64);
    }
}

TEST_F(HideAndSeekTest, TheChaseCatchesTheNoticedCompanionOnceThePlayerStandsStill) {
    Sprite* mina = make(kMinaList, 800, 400);
    w.set(kBehave, 2);
    w.set(kBehave2, 0.5);
    w.set(kWhoNoised, 1);
    keep_hidden(0, 0, 0);
    set_value(*player, kMotherMove1, 20);
    run();
    EXPECT_EQ(w.number(kBehave), 2) << "the catch waits while the player moves";
    set_value(*player, kMotherMove1, 0);
    run();
    EXPECT_EQ(value(*player, kMotherMove1), kStateGrab);
    EXPECT_EQ(value(*player, kMotherCharacter), 1) << "control passes to the one caught";
    EXPECT_EQ(w.number(kBehave), 0);
    EXPECT_EQ(w.number(kNoHide), 600);
    EXPECT_TRUE(mina->is_animation("Shotgun Idle"));
}

// Below 40 of the chase's delay the seeker's steps are heard closing in
// on the noticed one, every 0.16 seconds: step 101 at (1500 + r(1200)) /
// 1000, drawn at its top (2.699), from the player's sprite, by the
// distance.
TEST_F(HideAndSeekTest, BelowFortyTheChaseIsHeardClosingInOnTheNoticedOne) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {101});
    set_global(frames, kGlobalPanDivisor, 1);
    w.set(kBehave, 2);
    w.set(kBehave2, 39.5);
    w.set(kWhoNoised, 0);
    keep_hidden(0, 0, 0);
    frames.every_timers[static_cast<std::size_t>(LevelTimer::kSeekerChaseSteps)] = frames.frame_time - 0.16;
    level_frame::TestSoundBank::reset_channels();
    random_seed = level_frame::seed_for({{1200, 1199}});
    run();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{101, 2.699, w.number(kSoundKey)}}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(101), sound_pan(frames, player_sprite->exact_x)) << "from the player";
}

TEST_F(HideAndSeekTest, CatchingAHalfHiddenCompanionTheSeekerSaysItsLine) {
    w.set(kBehave, 2);
    w.set(kBehave2, 0);
    w.set(kWhoNoised, 1);
    keep_hidden(0, 0, 1);
    random_seed = level_frame::seed_for({{3, 2}, {3, 2}, {3, 2}, {3, 2}});  // as in the notices
    run();
    EXPECT_EQ(w.number(kAshSays), 2134 + 2) << "one of 2134 to 2136, drawn at the top";
}

TEST_F(HideAndSeekTest, HidingAgainDuringTheChaseEndsIt) {
    w.set(kBehave, 2);
    w.set(kBehave2, 30);
    w.set(kWhoNoised, 0);
    crouch(0);
    grass(500, 400);
    run();
    EXPECT_EQ(w.number(kBehave), 0);
    EXPECT_NEAR(w.number(kNoHide), 299, 1e-9) << "300, and the timer runs from the same tick";
}

// ---------------------------------------------------------------------------
// The stun and the second mode.

TEST_F(HideAndSeekTest, AHitOnTheGroundStunsAndTheStunEndsBackInHidingWithTheShorterTimer) {
    set_value(*seeker, kNpcHitBy, 1);
    set_value(*seeker, kNpcAir, 1);
    run();
    EXPECT_EQ(w.number(kBehave), 0) << "not in the air";
    set_value(*seeker, kNpcAir, 0);
    run();
    EXPECT_EQ(w.number(kBehave), 4);
    EXPECT_EQ(w.number(kNoHide), 300);
    run();
    EXPECT_TRUE(ash->is_animation("Hurt")) << "the first hurt reaction";
    EXPECT_EQ(w.number(kWalkRandom), 1);
    EXPECT_EQ(value(*seeker, kNpcHitBy), 0);
    EXPECT_EQ(string(*seeker, kNpcStrWeaknesses), "1,1,-1,1,1,1,0,1,1,1") << "damageable while stunned";
    w.set(kBehave2, 199.5);
    w.set(kNoHide, 0);
    run();
    EXPECT_EQ(w.number(kBehave), 0);
    EXPECT_NEAR(w.number(kNoHide), 299, 1e-9) << "300, and the timer runs from the same tick";
    EXPECT_EQ(w.number(kHurtRetort), 1);
    EXPECT_EQ(string(*seeker, kNpcStrWeaknesses), "");
}

TEST_F(HideAndSeekTest, EightHitsCutTheStunShort) {
    w.set(kBehave, 4);
    w.set(kBehave2, 20);
    w.set(kWalkRandom, 1);
    for (int hit = 0; hit < 8; ++hit) {
        set_value(*seeker, kNpcHitBy, 1);
        run();
    }
    EXPECT_EQ(w.number(kWalkWait), 8);
    EXPECT_EQ(w.number(kBehave2), 100) << "straight to the recovery";
    EXPECT_EQ(string(*seeker, kNpcStrWeaknesses), "");
    EXPECT_EQ(value(*seeker, kNpcNotEnemy), 1) << "no enemy in the same tick";
}

TEST_F(HideAndSeekTest, TheSecondModeStartsAtThirtyFivePercent) {
    set_value(*seeker, kNpcHealth, 36);
    w.set(kNoHide, 500);
    run();
    EXPECT_EQ(w.number(kAshMode), 0);
    set_value(*seeker, kNpcHealth, 35);
    run();
    EXPECT_EQ(w.number(kAshMode), 1);
    EXPECT_EQ(string(*seeker, kNpcStrWeakMulti), "1,1,1,1,1,1,0,1,1,1,1");
    EXPECT_EQ(value(*seeker, kNpcWeakAngle), 33);
    EXPECT_EQ(lines(2145), 1);
    run();
    EXPECT_EQ(lines(2145), 1) << "once";
}

TEST_F(HideAndSeekTest, TheSeekersSpriteIsMirroredToItsFacingEvenWithoutAWidth) {
    set_value(*seeker, kNpcDirection, -1);
    set_value(*seeker, kNpcX, 1234.5);
    set_value(*seeker, kNpcY, 400.4);
    set_value(*seeker, kNpcWidth, 0);
    w.set(kNoHide, 500);
    run();
    EXPECT_EQ(ash->exact_x, 1235);
    EXPECT_EQ(ash->exact_y, 400);
    EXPECT_FLOAT_EQ(ash->get_scaled_width(), -2.0f * ash->get_image_width());
}

// ---------------------------------------------------------------------------
// Inside the stun: the arm, the timer, the contact, the shock and the
// recovery; the hurt flash and the speech over the seeker.

class SeekerStunTest : public HideAndSeekTest {
protected:
    SeekerStunTest() {
        place_seeker(3000, 500);
        w.set(kNoHide, 500);
        set_value(*player, kMotherAir, 1);  // neither hiding nor crouching
    }
    // The seeker, its values and its sprite at (x, y).
    void place_seeker(double x, double y) {
        seeker->set_position(x, y);
        set_value(*seeker, kNpcX, x);
        set_value(*seeker, kNpcY, y);
        ash->set_position(x, y);
    }
    // A stun under way, past its first tick.
    void stunned(double timer, double hurt) {
        w.set(kBehave, 4);
        w.set(kBehave2, timer);
        w.set(kWalkRandom, hurt);
        w.set(kWalkWait, 0);
    }
    std::vector<Sprite*> effects(const std::function<bool(const Sprite&)>& keep) {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (!is_destroyed(e) && keep(e)) out.push_back(&e);
        });
        return out;
    }
    std::vector<Sprite*> boxes_of(double damage) {
        std::vector<Sprite*> out;
        each_instance(frames, kRandomsList, [&](Sprite& r) {
            if (!is_destroyed(r) && value(r, kRandomsValue3) == kHitPlayer && value(r, kRandomsValue2) == damage) {
                out.push_back(&r);
            }
        });
        return out;
    }
    static bool is_arm(const Sprite& e) { return value(e, kEffectsType) == kSeekerArmEffect; }
};

TEST_F(SeekerStunTest, AStunFromBehindThrowsTheArmWhichSlowsTheTimerFadesAtTheHurtAndLeavesAHint) {
    level_frame::TestSoundBank sounds;
    sounds.add_sound(70);
    sounds.add_sound(78);
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    set_global(frames, kGlobalPanDivisor, 1);
    stunned(0, 0);
    set_value(*seeker, kNpcHitBy, -1);
    set_value(*seeker, kNpcDirection, -1);
    set_value(*seeker, kNpcId, 7);
    run();
    const std::vector<Sprite*> marks = effects(value_equals(kEffectsResize, 2000));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->exact_x, 3000);
    EXPECT_EQ(marks[0]->exact_y, 450) << "over the seeker's middle";
    EXPECT_EQ(marks[0]->layer->index, kLayerFront);
    // A small mark at frame 122 (a tenth of the image), opacity 300, fading
    // by 1400 as it grows.
    EXPECT_EQ(marks[0]->get_frame(), 122);
    EXPECT_EQ(value(*marks[0], kEffectsOpacity), 300);
    EXPECT_EQ(value(*marks[0], kEffectsSubOpacity), 1400);
    EXPECT_TRUE(ash->is_animation("Turn Arm Out"));
    EXPECT_EQ(ash->get_frame(), 4);
    const std::vector<Sprite*> arms = effects(is_arm);
    ASSERT_EQ(arms.size(), 1u);
    EXPECT_EQ(arms[0]->exact_x, 2950) << "50 the way it faces";
    EXPECT_EQ(arms[0]->exact_y, 444);
    EXPECT_EQ(value(*arms[0], kEffectsVariable2), 7);
    EXPECT_EQ(value(*arms[0], kEffectsAngle), -1200);
    EXPECT_EQ(arms[0]->layer->index, kLayerSprites);
    EXPECT_TRUE(arms[0]->is_animation("Default2"));
    EXPECT_EQ(arms[0]->get_frame(), 32);
    const float image = make(kEffectsList, 0, 0)->get_scaled_width();
    EXPECT_FLOAT_EQ(marks[0]->get_scaled_width(), 0.1f * image);
    EXPECT_FLOAT_EQ(marks[0]->get_scaled_height(), 0.1f * image);
    using Heard = level_frame::TestSoundBank::Heard;
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (std::vector<Heard>{{70, 2, -5}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, ash->exact_x)})) << "from the seeker";
    EXPECT_EQ(value(*seeker, kNpcHitBy), 0);
    EXPECT_EQ(w.number(kBackHint), 0);

    // While the arm is out the timer runs at 20 - 10 a second.
    const double before = w.number(kBehave2);
    run();
    EXPECT_NEAR(w.number(kBehave2) - before, 10.0 / 60, 1e-9);
    EXPECT_EQ(ash->get_frame(), 4) << "held";

    // The first hurt reaction: the arm fades, and the timer runs at 60 - 10.
    set_value(*seeker, kNpcHitBy, 1);
    const double unhurt = w.number(kBehave2);
    level_frame::TestSoundBank::reset_channels();
    run();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (std::vector<Heard>{{78, 0.8, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(78), sound_pan(frames, 3000)) << "from the seeker";
    EXPECT_EQ(w.number(kWalkRandom), 1);
    EXPECT_TRUE(ash->is_animation("Hurt"));
    EXPECT_EQ(global(frames, kGlobalHitPause), 15);
    EXPECT_EQ(w.number(kWalkWait), 0) << "the first reaction is no further hit";
    EXPECT_EQ(value(*arms[0], kEffectsSubOpacity), 800);
    EXPECT_NEAR(w.number(kBehave2) - unhurt, 50.0 / 60, 1e-9);

    // Back from the stun, the hint is given once.
    w.set(kBehave2, 199.9);
    run();
    ASSERT_EQ(w.number(kBehave), 0);
    run();
    EXPECT_EQ(lines(stealth::kLineBackHint), 1);
    EXPECT_FALSE(w.has(kBackHint));
    run();
    EXPECT_EQ(lines(stealth::kLineBackHint), 1);
}

// Before the first hurt reaction the seeker turns toward whom it noticed,
// its timer runs at 20 a second and from 10 on it hurts a player whose
// middle comes within 70 of its own.
TEST_F(SeekerStunTest, BeforeItIsHurtTheStunnedSeekerFacesWhomItNoticedAndHurtsWhoComesClose) {
    struct Case {
        const char* name;
        double hurt, timer, reach;
        double timer_after;
        bool hits;
        double direction;
    };
    const Case cases[] = {
        {"within reach", 0, 10, 70, 10 + 20.0 / 60, true, -1},
        {"too soon", 0, 9.5, 70, 9.5 + 20.0 / 60, false, -1},
        {"out of reach", 0, 10, 71, 10 + 20.0 / 60, false, -1},
        {"once hurt", 1, 10, 70, 11, false, 1},
    };
    player_sprite->set_position(2000, 500);  // Robin, noticed, to its left
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stunned(c.timer, c.hurt);
        w.set(kWhoNoised, 0);
        set_value(*seeker, kNpcDirection, 1);
        player->set_position(3000 + c.reach, 498);  // its middle 48 up, level with the seeker's
        run();
        EXPECT_NEAR(w.number(kBehave2), c.timer_after, 1e-9);
        EXPECT_EQ(boxes_of(20).size(), c.hits ? 1u : 0u);
        EXPECT_EQ(value(*seeker, kNpcDirection), c.direction);
        for (Sprite* b : boxes_of(20)) frames.dispose_instance(b);
    }
    make(kMinaList, 4000, 500);
    stunned(20, 0);
    w.set(kWhoNoised, 1);
    set_value(*seeker, kNpcDirection, -1);
    run();
    EXPECT_EQ(value(*seeker, kNpcDirection), 1) << "toward the companion";
}

TEST_F(SeekerStunTest, AShockSaysItsLineSparksAndTakesTheWeakSideUntilTheRecovery) {
    w.set(kAshMode, 1);
    set_value(*seeker, kNpcDirection, 1);
    stunned(20, 1);
    w.insert(kShockedAsh, 1);  // as the charged shot leaves it
    // Drawn in this order: the angle, the frame, the y, what the x loses,
    // what it gains. The first spark's seed draws the angle, frame and y at
    // their tops (and what the x loses at its foot, so that the x's two
    // draws are told apart), the second spark's the x's two draws.
    const auto is_spark = [](const Sprite& e) { return value(e, kEffectsSubOpacity) == 1200; };
    const auto spark_from = [&](const char* which, const level_frame::Draws& draws) {
        SCOPED_TRACE(which);
        const std::uint32_t seed = level_frame::seed_for(draws);
        random_seed = seed;
        const int quarter = random(4);
        const int frame = 68 + random(3);
        const int rise = random(97);
        const int less = random(35);
        const int more = random(71);
        random_seed = seed;
        const std::vector<Sprite*> before = effects(is_spark);
        run();
        const std::vector<Sprite*> after = effects(is_spark);
        ASSERT_EQ(after.size(), before.size() + 1);
        const Sprite& spark = *after.back();
        EXPECT_EQ(spark.exact_x, 3000 - less + more);
        EXPECT_EQ(spark.exact_y, 500 - rise);
        EXPECT_EQ(spark.get_frame(), frame);
        EXPECT_EQ(spark.angle, quarter * 90);
        EXPECT_EQ(value(spark, kEffectsResize), 200);
        EXPECT_EQ(value(spark, kEffectsOpacity), 200);
        EXPECT_EQ(spark.layer->index, kLayerSprites);
        const float image = make(kEffectsList, 0, 0)->get_scaled_width();
        EXPECT_FLOAT_EQ(spark.get_scaled_width(), 0.5f * image) << "half the image";
        EXPECT_FLOAT_EQ(spark.get_scaled_height(), 0.5f * image);
    };
    spark_from("the first", {{4, 3}, {3, 2}, {97, 96}, {35, 0}});
    EXPECT_EQ(w.number(kShockedAsh), 2);
    EXPECT_EQ(lines(2146), 1);
    EXPECT_EQ(value(*seeker, kNpcWeakAngle), 0) << "no weak side while shocked";
    for (int t = 0; t < 8; ++t) run();
    EXPECT_EQ(effects(is_spark).size(), 1u) << "every 0.15 s";
    spark_from("the second", level_frame::draws_after(3, {{35, 34}, {71, 70}}));
    EXPECT_EQ(effects(is_spark).size(), 2u);

    w.set(kBehave2, 90);
    run();
    EXPECT_EQ(w.number(kShockedAsh), 3);
    EXPECT_EQ(w.number(kBehave2), 100);
    EXPECT_EQ(w.number(kWalkWait), 8);
    EXPECT_EQ(string(*seeker, kNpcStrWeaknesses), "");
    run();
    EXPECT_EQ(value(*seeker, kNpcWeakAngle), 3) << "stunned, facing right";
    EXPECT_EQ(effects(is_spark).size(), 2u) << "no more sparks";
}

// The arrow of the recovery: drawn the seeker's way, on its own frame
// when the seeker was never hurt in this stun.
TEST_F(SeekerStunTest, TheRecoveryArrowPointsTheSeekersWayAndShowsWhetherItWasHurt) {
    struct Case {
        double hurt, direction;
        int frame;
    };
    player_sprite->set_position(4000, 500);  // an unhurt seeker still turns to Robin
    for (const Case& c : {Case{0, 1, 81}, Case{1, -1, 84}}) {
        SCOPED_TRACE(c.hurt);
        stunned(90, c.hurt);
        set_value(*seeker, kNpcDirection, c.direction);
        run();
        const std::vector<Sprite*> arrows = effects(value_equals(kEffectsType, kEnergyOrbEffect));
        ASSERT_EQ(arrows.size(), 1u);
        const Sprite& arrow = *arrows[0];
        EXPECT_EQ(arrow.exact_x, 3000);
        EXPECT_EQ(arrow.exact_y, 450);
        EXPECT_EQ(arrow.layer->index, kLayerFront);
        EXPECT_EQ(value(arrow, kEffectsVariable3), 1);
        EXPECT_EQ(arrow.get_frame(), c.frame);
        EXPECT_EQ(sign_of(arrow.get_scaled_width()), c.direction);
        frames.dispose_instance(arrows[0]);
    }
}

TEST_F(SeekerStunTest, InTheSecondModeTheStunnedSeekerIsWeakOnTheSideItFaces) {
    w.set(kAshMode, 1);
    struct Case {
        double behave, direction, angle;
    };
    for (const Case& c : {Case{4, 1, 3}, Case{4, -1, 1}, Case{0, -1, 33}}) {
        SCOPED_TRACE(testing::Message() << c.behave << " " << c.direction);
        if (c.behave == 4) {
            stunned(20, 1);
        } else {
            w.set(kBehave, c.behave);
        }
        set_value(*seeker, kNpcDirection, c.direction);
        run();
        EXPECT_EQ(value(*seeker, kNpcWeakAngle), c.angle);
    }
}

TEST_F(SeekerStunTest, BlastsNearTheStunnedSeekersMiddleMarkThemselves) {
    stunned(20, 1);
    set_value(*seeker, kNpcNotEnemy, 0);  // open to hits since the last tick
    Sprite* near = make(kEffectsList, 3000, 450 + 48);
    Sprite* far = make(kEffectsList, 3000, 450 - 49);
    Sprite* other = make(kEffectsList, 3000, 450);
    for (Sprite* e : {near, far}) set_value(*e, kEffectsType, kShotgunShotEffect);
    run();
    EXPECT_EQ(value(*near, kEffectsVariable6), 1);
    EXPECT_EQ(value(*far, kEffectsVariable6), 0);
    EXPECT_EQ(value(*other, kEffectsVariable6), 0) << "not a blast";
}

// The hurt flash lies in (-25, -10] of the seeker's "vulnerable": its
// sprite shakes by up to 2 pixels and turns red. The shake's draws, after
// the tick's first, at their tops: 2 right and 2 down.
TEST_F(SeekerStunTest, TheHurtFlashShakesAndReddensTheSprite) {
    struct Case {
        double vulnerable;
        bool flash;
    };
    for (const Case& c : {Case{-10, true}, Case{-24, true}, Case{-25, false}, Case{-9, false}}) {
        SCOPED_TRACE(c.vulnerable);
        set_value(*seeker, kNpcVulnerable, c.vulnerable);
        random_seed = level_frame::seed_for(level_frame::draws_after(1, {{5, 4}, {5, 4}}));
        run();
        EXPECT_EQ(ash->exact_x, c.flash ? 3002 : 3000);
        EXPECT_EQ(ash->exact_y, c.flash ? 502 : 500);
        EXPECT_EQ(ash->blend_color.g, c.flash ? 0 : 255);
        EXPECT_EQ(ash->blend_color.b, c.flash ? 0 : 255);
        EXPECT_EQ(ash->blend_color.r, 255);
    }
}

// Speech over the seeker stays 64 pixels inside the frame and is kept
// relative to the reference object.
TEST_F(SeekerStunTest, TheSeekersSpeechStaysSixtyFourPixelsInsideTheFrame) {
    view->set_position(20, 10);
    Sprite* speech = make(kTextList, 0, 0, kLayerText);
    set_value(*speech, kTextSpeaker, 1);
    set_value(*speech, kTextWidest, 100);
    const double right = frames.frame_width - 100 - 64;
    struct Case {
        double seeker_x, x;
    };
    for (const Case& c : {Case{50, 64}, Case{1000, 950}, Case{frames.frame_width - 50.0, right}}) {
        SCOPED_TRACE(c.seeker_x);
        place_seeker(c.seeker_x, 500);
        run();
        EXPECT_EQ(value(*speech, kTextViewX), c.x - 20);
        EXPECT_EQ(value(*speech, kTextViewY), 500 - 212 - 10);
    }
}

}  // namespace stealth_hide_and_seek_test
