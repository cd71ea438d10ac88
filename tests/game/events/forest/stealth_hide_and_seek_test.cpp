#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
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
    };
    Sprite* charge = make(kOverlay141List, 0, 0);
    const Case cases[] = {
        {"noise while hiding", 0, true, false, false, 80, 0},
        {"noise while searching", 1, true, false, false, 140, 0},
        {"the time ran out", 0, false, false, true, 50, 0},
        {"noise, then seen", 0, true, true, false, 80, 0},
        {"the time ran out, then seen", 0, false, true, true, 80, 0},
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
        run();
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
    run();
    EXPECT_TRUE(in_range(w.number(kAshSays), 2137, 2138)) << "not twice";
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
}

// ---------------------------------------------------------------------------
// Search, footsteps and chase.

TEST_F(HideAndSeekTest, TheSearchStartsAtARandomPointOrTheNearestOnceTheSeekerWasMadeToSee) {
    search_point(1, 1000, 600);
    search_point(2, 2000, 600);
    search_point(3, 4000, 600);
    player->set_position(1900, 600);
    for (bool made_to_see : {false, true}) {
        SCOPED_TRACE(made_to_see);
        if (made_to_see) w.insert(kAshMadeYou, 0);
        each_instance(frames, kObject162List, [](Sprite& p) { set_value(p, kObject162SearchPointRest, 0); });
        w.set(kBehave, 0);
        w.set(kSpawnCount, 0.5);
        keep_hidden(0, 1, 2);
        random_seed = 99;
        const int draw = random(3);
        random_seed = 99;
        run();
        EXPECT_EQ(w.number(kBehave), 1);
        const double expected = made_to_see ? 2 : draw + 1;
        EXPECT_EQ(w.number(kWalkPoint), expected);
        const double point_x = expected == 1 ? 1000 : expected == 2 ? 2000 : 4000;
        EXPECT_TRUE(in_range(value(*seeker, kNpcX), point_x - 96, point_x + 96));
        EXPECT_EQ(value(*seeker, kNpcY), 616);
        EXPECT_EQ(value(*seeker, kNpcMaxSpeed), 200);
        EXPECT_EQ(w.number(kVulnerableKey), 50) << "open to hits while searching";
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

}  // namespace stealth_hide_and_seek_test
