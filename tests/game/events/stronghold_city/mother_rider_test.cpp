// The city boss's rider and bars: the health cap that each knock-down
// lowers, the healing markers up to it, the seat on the torso and the
// riding poses; the boss bar fed the rider's health, and the head bar over
// real ticks of the fight: its countdown, where it shows and its fill.
#include <cmath>

#include "game/definitions/values/demo.h"
#include "runtime/color.h"
#include "tests/game/events/stronghold_city/mother_defeat_fixture.h"

namespace mother_rider_test {

using mother_defeat_test::kImageWidth;
using mother_defeat_test::MotherDefeatFixture;

class MotherRiderTest : public ::testing::Test, public MotherDefeatFixture {
public:
    MotherRiderTest() { set_key(kMotherBehave, kMotherMainLoop); }
};

TEST_F(MotherRiderTest, EachKnockDownLowersTheCapOnlyWhileNoActionRuns) {
    struct Case {
        double seeded, busy, health, after;
    };
    const Case cases[] = {
        {0, 0, 5000, 5000},  // the full maximum
        {1, 0, 5000, 3750},  // a quarter off per knock-down
        {2, 0, 4000, 2500},
        {3, 0, 1000, 1000},  // below the cap: left alone
        {1, 1, 5000, 5000},  // an action runs: no cap
    };
    Sprite& target = rider_target();
    for (const Case& c : cases) {
        set_key(kMotherSeeded, c.seeded);
        set_key(kMotherBusy, c.busy);
        set_value(target, kNpcHealth, c.health);
        ride();
        EXPECT_EQ(value(target, kNpcHealth), c.after) << "seeded " << c.seeded << ", busy " << c.busy;
    }
}

TEST_F(MotherRiderTest, HealingMarkersHealUpToTheCapAndGoThere) {
    // The cap inside the healing holds even while an action runs.
    set_key(kMotherSeeded, 1);
    set_key(kMotherBusy, 1);
    Sprite& target = rider_target();
    set_value(target, kNpcHealth, 3000);
    Sprite* marker = healing_marker();
    const double rider_x = boss().exact_x;
    const double rider_y = boss().exact_y;
    ride();
    EXPECT_DOUBLE_EQ(value(target, kNpcHealth), 3000 + 700 * frame_delta);
    EXPECT_EQ(marker->exact_x, rider_x) << "the markers hang over the rider, where it was before it moves on";
    EXPECT_EQ(marker->exact_y, rider_y - 40);
    int ticks = 1;
    while (!is_destroyed(*marker) && ticks < 200) {
        next_tick();
        ride();
        ++ticks;
        EXPECT_LE(value(target, kNpcHealth), 3750);
    }
    EXPECT_TRUE(is_destroyed(*marker)) << "reaching the cap removes the marker";
    EXPECT_EQ(value(target, kNpcHealth), 3750);
    EXPECT_EQ(ticks, 65) << "750 health at 700 a second";
}

TEST_F(MotherRiderTest, TheRiderSitsOnTheTorsoAndFollowsItsTargetWhenKnockedDown) {
    Sprite& torso = *first_part(kMotherTorso);
    Sprite& neck = *first_part(kMotherNeck);
    Sprite& target = rider_target();
    Sprite* actor = make(kDemoList, 0, 0, kLayerSprites);
    set_value(*actor, kDemoId, kCityMotherActor);
    torso.set_position(4500, 300);
    set_value(torso, kCityRigAngle, 58 + 90);  // the saddle straight below: cosine exactly 0
    set_key(kMotherMainD, -1);
    set_key(kMotherRideXOff, 10);
    set_key(kMotherRideYOff, -40);
    ride();
    EXPECT_EQ(value(target, kNpcDirection), -1) << "the creature's facing";
    EXPECT_EQ(target.exact_x, 4500 - 10);
    EXPECT_EQ(target.exact_y, 300 - 40 + 58);
    EXPECT_EQ(boss().exact_x, target.exact_x);
    EXPECT_EQ(boss().exact_y, target.exact_y);
    EXPECT_EQ(boss().get_scaled_width(), -2 * kImageWidth) << "mirrored by the facing";
    EXPECT_EQ(actor->exact_x, target.exact_x) << "the boss's actor stays with it";
    EXPECT_EQ(neck.prev, &boss()) << "drawn just behind the neck";

    // Knocked down, the knock-down moves the target: the rider only follows.
    set_key(kMotherAnimation, kMotherKnockdown);
    target.set_position(4200, 500);
    ride();
    EXPECT_EQ(target.exact_x, 4200);
    EXPECT_EQ(boss().exact_x, 4200);
    EXPECT_EQ(boss().exact_y, 500);
}

TEST_F(MotherRiderTest, AFacingOfZeroIsTurnedRightInTheSameTick) {
    set_key(kMotherMainD, 0);
    ride();
    EXPECT_EQ(value(rider_target(), kNpcDirection), 1);
    EXPECT_EQ(boss().get_scaled_width(), 2 * kImageWidth);
}

TEST_F(MotherRiderTest, TheRiderFlashesRedOnlyRightAfterAHit) {
    const struct {
        double vulnerable;
        bool red;
    } cases[] = {{-10, true}, {-14.5, true}, {-15, false}, {-9, false}};
    for (const auto& c : cases) {
        boss().blend_color.set(255, 255, 255, 128);
        set_value(rider_target(), kNpcVulnerable, c.vulnerable);
        ride();
        EXPECT_EQ(boss().blend_color.g, c.red ? 0 : 255) << "vulnerable " << c.vulnerable;
        EXPECT_EQ(boss().blend_color.a, 128) << "alpha kept";
    }
}

TEST_F(MotherRiderTest, TheRidingPoseFollowsTheHop) {
    struct Case {
        double animation, jump;
        const char* before;
        int before_frame;
        const char* after;
        int after_frame;
    };
    const Case cases[] = {
        {kMotherIdle, 0, "Default", 1, "Ride", 4},
        {kMotherIdle, 0, "Ride", 6, "Ride", 6},          // already riding: left alone
        {kMotherHop, 0.2, "Ride Up", 3, "Ride Up", 1},   // held on its first frame
        {kMotherHop, 0.45, "Ride Up", 3, "Ride Down", 1},
        {kMotherHop, 0.6, "Ride", 2, "Ride", 2},         // only "Ride Up" turns down
        {kMotherRecover, 0, "Ride Down", 5, "Ride", 1},
        {kMotherRecover, 0, "Ride Up", 5, "Ride Up", 5},
    };
    for (const Case& c : cases) {
        set_key(kMotherAnimation, c.animation);
        set_key(kMotherJump2, c.jump);
        boss().set_animation(c.before);
        boss().force_frame(c.before_frame);
        ride();
        EXPECT_TRUE(boss().is_animation(c.after)) << c.before << " at state " << c.animation << ", " << c.jump;
        EXPECT_EQ(boss().get_frame(), c.after_frame) << c.before << " at state " << c.animation << ", " << c.jump;
    }
}

TEST_F(MotherRiderTest, TheBossBarShowsTheRidersHealth) {
    Sprite* health = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*health, kHudItemKind, kHudKindBossHealth);
    Sprite* frame = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*frame, kHudItemKind, kHudKindBossFrame);
    set_value(rider_target(), kNpcHealth, 4321);
    narrow(frames, kHudItemList, is_boss_bar_item, [&] { update_mother_boss_bar(frames); });
    for (Sprite* item : {health, frame}) {
        EXPECT_EQ(value(*item, kBossBarHealth), 4321) << "every item pairs with the one rider";
        EXPECT_EQ(value(*item, kBossBarMaxHealth), 5000);
    }
    EXPECT_EQ(value(*hud_item(kHudKindHeadBarFill), kBossBarHealth), 0) << "the head bar is no boss-bar item";
}

// The head bar without the behaviour: the fight's frame as it waits.
class MotherHeadBarTest : public ::testing::Test, public MotherDefeatFixture {
public:
    Sprite& head_part() { return *first_part(kMotherHead); }
    Sprite& bar() { return *hud_item(kHudKindHeadBarFrame); }
    Sprite& fill() { return *hud_item(kHudKindHeadBarFill); }
    bool bar_shown() { return bar().exact_x == head_part().exact_x && bar().exact_y == head_part().exact_y - 80; }
    bool bar_parked() { return bar().exact_x == -200 && bar().exact_y == 0; }
    void hit_head(double health) {
        set_value(head_target(), kNpcHealth, health);
        set_value(head_target(), kNpcVulnerable, -10);
    }
    // The bar's step of the frame alone, on the head targets and the bar's
    // items parked: at or below its line the head gives way in the same
    // tick's animation, before the frame's bar step would see it.
    void head_bar() {
        narrow(frames, kNpcList, is_mother_head_target, [&] {
            narrow(frames, kHudItemList, [](const FrameObject& item) { return value(item, kHudItemKind) <= kHudKindHeadBarFrame; },
                   [&] {
                       each_selected(frames.list(kHudItemList), [](Sprite& item) { item.set_position(-200, 0); });
                       update_mother_head_bar(frames);
                   });
        });
    }
};

TEST_F(MotherHeadBarTest, TheBarShowsForAHundredTicksAfterTheLastHit) {
    hit_head(1055);
    fight_tick();
    EXPECT_DOUBLE_EQ(key(kMotherHeadBar), 99);
    EXPECT_TRUE(bar_shown());
    EXPECT_EQ(fill().exact_x, bar().exact_x + 6) << "the fill sits inside its frame";
    EXPECT_EQ(fill().exact_y, bar().exact_y + 16);
    EXPECT_EQ(fill().get_scaled_width(), 22) << "half of what the head can take";
    EXPECT_EQ(fill().blend_color.r, 255);
    EXPECT_EQ(fill().blend_color.g, 87);

    // While the head stays hurt every tick renews the countdown.
    fight_tick();
    EXPECT_DOUBLE_EQ(key(kMotherHeadBar), 99);
    set_value(head_target(), kNpcVulnerable, 1);
    int shown = 2;
    for (int n = 0; n < 120; ++n) {
        fight_tick();
        shown += bar_shown() ? 1 : 0;
        if (!bar_shown()) {
            EXPECT_TRUE(bar_parked());
            EXPECT_EQ(fill().exact_x, -194) << "off the view, still inside its frame";
            EXPECT_EQ(fill().exact_y, 16);
        }
    }
    EXPECT_EQ(shown, 2 + 99) << "the last hit's hundred ticks";
}

TEST_F(MotherHeadBarTest, TheBarStaysAwayUnlessTheHealthLiesBetweenItsLineAndTheMaximum) {
    set_key(kMotherHeadBar, 50);
    head_bar();
    EXPECT_TRUE(bar_parked()) << "not hit yet: health at the maximum";
    EXPECT_EQ(fill().get_scaled_width(), 44);

    // Health 1000 or below: no more bar over the head, and no width below 0.
    for (double health : {1000.0, 990.0}) {
        set_value(head_target(), kNpcHealth, health);
        head_bar();
        EXPECT_TRUE(bar_parked()) << health;
        EXPECT_EQ(fill().get_scaled_width(), 0) << health;
    }
}

TEST_F(MotherHeadBarTest, AHeadWhoseMaximumIsItsLineHidesTheFill) {
    set_key(kMotherHeadBar, 50);
    set_value(head_target(), kNpcMaxHealth, 1000);
    for (double health : {1000.0, 1050.0, 950.0}) {
        set_value(head_target(), kNpcHealth, health);
        head_bar();
        EXPECT_EQ(fill().get_scaled_width(), 0) << health;
        EXPECT_TRUE(std::isfinite(fill().get_scaled_width()));
    }
}

}  // namespace mother_rider_test
