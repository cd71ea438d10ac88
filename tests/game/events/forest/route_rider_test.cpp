// The forest's route rider (type 21): its first tick on its route, the
// overshoot carried onto a new leg, an index without a point, turning back
// at marked points, its engine's loudness, the blasts it touches and its
// touch.
#include <cmath>

#include "tests/game/events/forest/forest_enemy_fixture.h"

namespace {

// A rider of route 5 (top speed 600, spin 90, turning back, no
// acceleration) at (100, 100); its route's points 0 to 2 at (200, 100),
// (500, 100) and (500, 400), point 1 marked for turning back.
class Rider : public forest_enemy_test::ForestEnemyFixture {
public:
    // The points exist before the rider does. The single tick reads the rider's data and gives it
    // its body; tests that need it on its route tick once more first.
    Rider() {
        set_global(frames, kGlobalViewWidth, 1280);
        set_global(frames, kGlobalViewHeight, 720);
        point(0, 200, 100, 0);
        point(1, 500, 100, 1);
        point(2, 500, 400, 0);
        // The second number names the route and has to match the one that the points carry. As the
        // rider does not accelerate, it stands still unless a test sets its speed, which keeps the
        // leg lengths exact.
        npc = enemy(kShockwoodRouteRider, 100, 100, "0,5,600,90,1,0");
        tick();
        body = body_of(kRiderBodyList, *npc);
    }
    Sprite* point(double index, double x, double y, double turn_back) {
        Sprite* p = add(static_cast<Sprite*>(create_object_162(double_to_int(x), double_to_int(y))), 2);
        // The position is set again because creating the point turns its coordinates into whole
        // numbers.
        p->set_position(x, y);
        set_value(*p, kObject162Kind, kKindHiddenTrigger);
        set_value(*p, kObject162ValueH, 5);
        set_value(*p, kObject162ValueI, index);
        set_value(*p, kObject162ValueJ, turn_back);
        return p;
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

TEST(RouteRiderTest, ItsSetUpReadsItsRouteFromData) {
    Rider f;
    ASSERT_NE(f.body, nullptr);
    EXPECT_EQ(value(*f.body, kRiderRoute), 5.0);
    EXPECT_EQ(value(*f.body, kRiderTopSpeed), 600.0);
    EXPECT_EQ(value(*f.body, kRiderSpinTarget), 90.0);
    EXPECT_EQ(value(*f.body, kRiderTurnsBack), 1.0);
    EXPECT_EQ(value(*f.body, kRiderStep), 1.0);
    EXPECT_EQ(value(*f.npc, kNpcHealth), 100.0);
    EXPECT_EQ(string(*f.npc, kNpcStrWeaknesses), "0,0,0,0,0,0,0,0,0,0,1");
    EXPECT_EQ(f.npc->get_scaled_width(), 280.0f);
}

TEST(RouteRiderTest, TheFirstTickSnapsToPointZeroAndHeadsForPointOne) {
    Rider f;
    // The rider waits at (100, 100), away from its route, and is put on point 0 without travelling
    // there. From (200, 100) to (500, 100) the heading is 0 and the leg 300.
    f.tick();
    EXPECT_EQ(value(*f.body, kRiderPointCount), 3.0);
    EXPECT_EQ(value(*f.npc, kNpcX), 200.0);
    EXPECT_EQ(value(*f.npc, kNpcY), 100.0);
    EXPECT_EQ(value(*f.body, kRiderNextPoint), 1.0);
    EXPECT_EQ(value(*f.body, kRiderHeading), 0.0);
    EXPECT_EQ(value(*f.body, kRiderLegLeft), 300.0);
    EXPECT_EQ(value(*f.body, kRiderTurnMark), 1.0) << "point 1's mark";
}

TEST(RouteRiderTest, AnArrivalCarriesItsOvershootOntoTheNewLeg) {
    Rider f;
    f.tick();
    set_value(*f.body, kRiderSpeed, 600);
    set_value(*f.body, kRiderLegLeft, 5);
    // Clears the mark of point 1. Otherwise the arrival would turn the rider back to point 0
    // instead of sending it on to point 2.
    set_value(*f.body, kRiderTurnMark, 0);
    f.tick();  // 10 pixels on a leg with 5 left: 5 beyond point 1
    EXPECT_EQ(value(*f.body, kRiderNextPoint), 2.0);
    // The new leg runs from (500, 100) straight down to (500, 400). The 5 pixels left over are
    // spent on it at once, so y is 105 and 295 of the 300 remain.
    EXPECT_EQ(value(*f.body, kRiderHeading), 90.0);
    EXPECT_NEAR(value(*f.npc, kNpcX), 500, 1e-9);
    EXPECT_NEAR(value(*f.npc, kNpcY), 105, 1e-9);
    EXPECT_NEAR(value(*f.body, kRiderLegLeft), 295, 1e-9);
}

TEST(RouteRiderTest, AnIndexWithNoPointLeavesTheHeadingForThatTick) {
    Rider f;
    f.tick();
    set_value(*f.body, kRiderNextPoint, 2);
    // A negative leg counts as an arrival even at speed 0, so a test can bring one about without
    // moving the rider.
    set_value(*f.body, kRiderLegLeft, -1);
    // No leg of this route has a heading of 45, so finding it again means that the tick left it
    // alone.
    set_value(*f.body, kRiderHeading, 45);
    set_value(*f.body, kRiderTurnMark, 0);
    f.tick();
    EXPECT_EQ(value(*f.body, kRiderNextPoint), 3.0) << "the count itself: no point";
    EXPECT_EQ(value(*f.body, kRiderHeading), 45.0);
    // As the leg stays used up, the next tick is an arrival again. It takes the index from 3 to 4,
    // which is past the count of 3 and so starts again at 0.
    EXPECT_EQ(value(*f.body, kRiderLegLeft), -1.0);
    f.tick();
    EXPECT_EQ(value(*f.body, kRiderNextPoint), 0.0) << "past the count: back to 0";
    // The leg back runs from point 2 at (500, 400) to point 0 at (200, 100). Both differences are
    // -300, which gives -135 degrees.
    EXPECT_NEAR(value(*f.body, kRiderHeading), 180 + std::atan2(100 - 400, 200 - 500) * 57.29577951308232 - 180, 1e-9);
}

TEST(RouteRiderTest, AMarkedPointTurnsItBackOnlyWhenItTurnsBack) {
    for (double turns_back : {1.0, 0.0}) {
        SCOPED_TRACE(turns_back);
        Rider f;
        f.tick();
        set_value(*f.body, kRiderTurnsBack, turns_back);
        // The mark of point 1 was already read when the rider set out for it, so the arrival acts
        // on a mark it holds.
        set_value(*f.body, kRiderLegLeft, -1);
        f.tick();  // arrives at point 1, which is marked
        if (turns_back == 1) {
            // Turning back flips the step and the spin together, and the next point is 1 - 1 = 0.
            // Without turning back it is 1 + 1 = 2.
            EXPECT_EQ(value(*f.body, kRiderStep), -1.0);
            EXPECT_EQ(value(*f.body, kRiderSpinTarget), -90.0);
            EXPECT_EQ(value(*f.body, kRiderNextPoint), 0.0);
        } else {
            EXPECT_EQ(value(*f.body, kRiderStep), 1.0);
            EXPECT_EQ(value(*f.body, kRiderNextPoint), 2.0);
        }
    }
}

TEST(RouteRiderTest, ItsTopSpeedAndSpin) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        Rider f;
        set_global(f.frames, kGlobalDifficulty, difficulty);
        // 5000 is above both limits, so what remains is the limit itself: 600, or a fifth more,
        // 720, on the higher difficulty.
        set_value(*f.body, kRiderSpeed, 5000);
        f.tick();
        EXPECT_EQ(value(*f.body, kRiderSpeed), difficulty > 0 ? 720.0 : 600.0);
        // The rate starts at 0 and closes the gap to its target at 3 times the gap a second, so
        // one tick of a sixtieth gives 4.5.
        EXPECT_NEAR(value(*f.body, kRiderSpinRate), 90.0 * 3 / 60, 1e-9) << "eases toward its spin target";
    }
}

TEST(RouteRiderTest, TheEngineIsQuieterFartherFromTheViewButNeverLouderThanMinus15) {
    struct Case {
        double x, y, loudness;
    };
    const Case cases[] = {{640, 360, -15}, {640 + 4500, 360, -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Rider f;
        // The loudness has to come from this position, before the tick puts the rider on its
        // route. Measured afterwards, both cases would start from point 0 and sound alike.
        f.npc->set_position(c.x, c.y);
        f.tick();
        EXPECT_NEAR(value(*f.body, kRiderLoudness), c.loudness, 1e-4);
    }
}

// Each 12 units of its spin timer the engine sounds from the rider and
// puffs smoke near its body; its draws at their tops: the rate 0.599, the
// puff 0.999 of an effect's size, and (a second time) 12 right of and 12 below the
// body.
TEST(RouteRiderTest, TheEngineSoundsAndPuffsSmokeEachTwelveUnits) {
    Rider f;
    f.tick();
    // Makes one puff on demand. It sets the timer to its limit, removes the earlier effects so
    // that the smoke is the one left, and seeds the draws last, just before the tick that uses
    // them. It returns null when no smoke came, which the callers check before they read it.
    const auto puff = [&](const level_frame::Draws& draws) {
        set_value(*f.body, kRiderEngineTimer, 12);
        each_instance(f.frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        random_seed = level_frame::seed_for(draws);
        f.tick();
        const std::vector<Sprite*> smoke = level_frame::live_instances(f.frames, kEffectsList, [](const Sprite&) { return true; });
        EXPECT_EQ(smoke.size(), 1u);
        return smoke.empty() ? nullptr : smoke[0];
    };
    // An effect as it is made, before its look is applied.
    const float made_width = f.add(static_cast<Sprite*>(create_Effects(0, 0)), 2)->get_scaled_width();
    // Read before the tick, since the sound is placed from where the rider stood then.
    const double npc_x = f.npc->exact_x;
    enemy_test::Ears ears(f.frames);
    const Sprite* smoke = puff({{200, 199}, {400, 399}});
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{93, 0.599, value(*f.body, kRiderLoudness)}}))
        << "as loud as its engine";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(93), sound_pan(f.frames, npc_x)) << "from the rider";
    EXPECT_LT(value(*f.body, kRiderEngineTimer), 12.0) << "12 spent";
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(layer_index_of(*smoke), kLayerFront);
    EXPECT_TRUE(smoke->is_animation("Smoke 1"));
    EXPECT_FLOAT_EQ(smoke->get_scaled_width(), 0.999f * made_width);
    EXPECT_FLOAT_EQ(smoke->get_scaled_height(), smoke->get_scaled_width());
    const double body_x = f.body->exact_x;
    const double body_y = f.body->exact_y;
    // The first two draws of the tick go to the rate and the size, so the seed is chosen for the
    // two after them. Each is 24 out of 25, an offset of 24 - 12 = 12.
    smoke = puff(level_frame::draws_after(2, {{25, 24}, {25, 24}}));
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->exact_x, body_x + 12);
    EXPECT_EQ(smoke->exact_y, body_y + 12);
}

TEST(RouteRiderTest, ShotgunBlastsAreMarkedWhenTheyBeginToTouchIt) {
    Rider f;
    f.tick();
    Sprite* blast = f.add(static_cast<Sprite*>(create_Effects(0, 0)), 2);
    set_value(*blast, kEffectsType, kShotgunShotEffect);
    Sprite* other = f.add(static_cast<Sprite*>(create_Effects(0, 0)), 2);
    set_value(*other, kEffectsType, 12);
    std::vector<double> marked;
    for (int t = 0; t < 3; ++t) {
        // Both effects are put back on the rider before each tick, so the touch never lapses. The
        // mark is cleared as well, so each value read belongs to that tick alone.
        blast->set_position(f.npc->exact_x, f.npc->exact_y);
        other->set_position(f.npc->exact_x, f.npc->exact_y);
        set_value(*blast, kEffectsVariable6, 0);
        f.tick();
        marked.push_back(value(*blast, kEffectsVariable6));
    }
    EXPECT_EQ(marked, (std::vector<double>{1, 0, 1})) << "a lasting touch counts every second time";
    EXPECT_EQ(value(*other, kEffectsVariable6), 0.0);
}

TEST(RouteRiderTest, EachRiderOverThePlayerHitsIt) {
    Rider f;
    // This one follows route 6, which has no points, so it is put over the first rider by hand.
    Sprite* second = f.enemy(kShockwoodRouteRider, 100, 100, "0,6,600,90,0,0");
    f.tick();
    f.player->set_position(value(*f.npc, kNpcX), value(*f.npc, kNpcY) + 40);
    set_value(*second, kNpcX, value(*f.npc, kNpcX));
    set_value(*second, kNpcY, value(*f.npc, kNpcY));
    f.tick();
    // Two entries of 10 show that the hits are neither merged nor cut to one in a tick.
    EXPECT_EQ(f.player_hit_damages(), (std::vector<double>{10, 10})) << "each for 10";
    set_value(*f.player, kMotherInvincible, 1);
    f.tick();
    // The count still holds the two hits of the tick before, so staying at 2 means that none was
    // added.
    EXPECT_EQ(f.player_hits(), 2) << "none while the player is invincible";
}

}  // namespace
