// The forest's ring racer (type 24): its growth in flight, its landing onto
// the inner or outer ring, its race round the track, its roar and its touch.
#include <cmath>
#include <vector>

#include "tests/game/events/forest/forest_enemy_fixture.h"

namespace {

// Each test, and each pass of a loop, builds its own racer, so no landing or timer carries over.
// The tick in the constructor gives the creature its body, which has to exist before it can be
// looked up; the tests then change the fields of both sprites between ticks.
class Racer : public forest_enemy_test::ForestEnemyFixture {
public:
    // A creature launched by the carver at (600, 500), in the air.
    explicit Racer(double direction = 1) {
        // The roar's distance is measured from the middle of the view, which this size puts at
        // (640, 360) while the view is at the origin.
        set_global(frames, kGlobalViewWidth, 1280);
        set_global(frames, kGlobalViewHeight, 720);
        npc = enemy(kShockwoodRingRacer, 600, 500, "0");
        set_value(*npc, kNpcVariable, 1);
        set_value(*npc, kNpcDirection, direction);
        set_value(*npc, kNpcAir, 1);
        tick();
        body = body_of(kRacerBodyList, *npc);
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

TEST(RingRacerTest, ItGrowsToTwiceItsImageWhileItFlies) {
    Racer f;
    ASSERT_NE(f.body, nullptr);
    EXPECT_EQ(f.body->get_scaled_width(), 0.0f);
    f.tick();
    EXPECT_NEAR(f.body->get_scaled_width(), 5, 1e-4) << "300 pixels a second";
    // At 5 pixels a tick, 21 ticks would reach 105, so a width of 64 shows the limit at work.
    for (int t = 0; t < 20; ++t) f.tick();
    EXPECT_EQ(f.body->get_scaled_width(), 64.0f) << "held at twice its image";
    EXPECT_EQ(value(*f.body, kRacerLanded), 0.0);
    EXPECT_EQ(value(*f.body, kRacerTurnSpeed), 50.0) << "50 when its data gives none";
}

TEST(RingRacerTest, ItLandsOnTheInnerRingFacingRightAndTheOuterFacingLeft) {
    for (double direction : {1.0, -1.0}) {
        SCOPED_TRACE(direction);
        Racer f(direction);
        // Clearing the air flag is what makes the next tick the landing.
        set_value(*f.npc, kNpcAir, 0);
        enemy_test::Ears ears(f.frames);
        f.tick();
        EXPECT_TRUE(level_frame::TestSoundBank::playing({27, 3.5, -8})) << "the landing";
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, 600)}))
            << "from where it landed";
        // A small red flash where it landed, on the sprites' layer: frame 7,
        // a fifth of the image, growing by 800 as it fades by 800.
        const std::vector<Sprite*> flash = level_frame::live_instances(f.frames, kEffectsList, [](const Sprite&) { return true; });
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_EQ(flash[0]->exact_x, 600);
        EXPECT_EQ(flash[0]->exact_y, 500);
        EXPECT_EQ(layer_index_of(*flash[0]), kLayerSprites);
        EXPECT_EQ(flash[0]->get_frame(), 7);
        EXPECT_EQ(flash[0]->blend_color, (Color{255, 0, 0, 255}));
        EXPECT_EQ(value(*flash[0], kEffectsResize), 800);
        EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), 800);
        // A fresh effect gives the size of the unscaled image. It is made after the flash was
        // collected, so it does not disturb the count of one.
        const float image = f.add(static_cast<Sprite*>(create_Effects(0, 0)), 2)->get_scaled_width();
        EXPECT_FLOAT_EQ(flash[0]->get_scaled_width(), 0.2f * image);
        EXPECT_FLOAT_EQ(flash[0]->get_scaled_height(), 0.2f * image);
        EXPECT_EQ(value(*f.npc, kNpcEnabled), 0.0) << "the shared code no longer moves it";
        // Both rings share the centre (1920, 1088), and the direction at the landing picks the
        // radius.
        EXPECT_EQ(value(*f.body, kRacerRadius), direction > 0 ? 664.0 : 968.0);
        EXPECT_EQ(value(*f.body, kRacerCentreX), 1920.0);
        EXPECT_EQ(value(*f.body, kRacerLanded), 2.0) << "1 at the landing, then a tick of the race";
        // The landing point lies 1320 left of the centre and 588 above it. That is about -155.99
        // degrees, or 204.01 once 360 is added, and the first tick of the race adds 50 / 10 / 60,
        // about 0.08.
        const double angle = std::atan2(500 - 1088.0, 600 - 1920.0) * 57.29577951308232 + 360 + 50.0 / 10 / 60;
        EXPECT_NEAR(value(*f.body, kRacerTrackAngle), angle, 1e-9) << "a tenth of its turn at first";
        const double r = value(*f.body, kRacerRadius);
        // The landing point is about 1445 from the centre, farther out than either ring, so the
        // landing keeps its angle and moves the creature in to the ring's radius.
        EXPECT_NEAR(value(*f.npc, kNpcX), r * std::cos(angle / 57.29577951308232) + 1920, 1e-6);
        EXPECT_NEAR(value(*f.npc, kNpcY), r * std::sin(angle / 57.29577951308232) + 1088, 1e-6);
        // The sprite is drawn at a whole pixel while kNpcX keeps the fraction, so rounding does
        // not build up over the race.
        EXPECT_EQ(f.npc->exact_x, std::floor(value(*f.npc, kNpcX) + 0.5));
    }
}

TEST(RingRacerTest, FromFiftyItTurnsAtFullSpeedAndItsRoarIsNeverAboveMinus7) {
    Racer f;
    set_value(*f.npc, kNpcAir, 0);
    f.tick();
    // One tick from 49.5 passes 50, which sends the count straight to 100 and the turn from a
    // tenth to the full 50 degrees a second, about 0.83 a tick.
    set_value(*f.body, kRacerLanded, 49.5);
    const double before = value(*f.body, kRacerTrackAngle);
    // Taken before the tick, because the roar is measured from where the racer stood before it
    // moved. Here that is about 814 pixels, which gives a volume near -13.6; anything nearer than
    // 420 would be held at -7.
    const double d = std::hypot(f.npc->exact_x - 640, f.npc->exact_y - 360);  // where it roars from
    f.tick();
    EXPECT_EQ(value(*f.body, kRacerLanded), 100.0);
    EXPECT_NEAR(value(*f.body, kRacerTrackAngle), before + 50.0 / 60, 1e-9);
    EXPECT_NEAR(value(*f.body, kRacerRoarVolume), std::min(-7.0, -d / 60), 1e-9);
    f.view->set_position(f.npc->exact_x - 640, f.npc->exact_y - 360);  // over it
    f.tick();
    EXPECT_EQ(value(*f.body, kRacerRoarVolume), -7.0);
    // Every third unit a blast behind it on the front layer, up to 12 off
    // either way (the y drawn first, both at their tops); every sixth its
    // roar (12, at the highest rate) at that volume, from it.
    enemy_test::Ears ears(f.frames);
    // Both timers stand one unit short of their limits of 3 and 6, so a single tick sets off the
    // blast and the roar and leaves both at 0.
    set_value(*f.body, kRacerBlasts, 2);
    set_value(*f.body, kRacerRoar, 5);
    // A draw of 24 out of 25 is the highest and stands for an offset of +12, with 12 as the
    // middle.
    random_seed = level_frame::seed_for({{25, 24}, {25, 24}});
    // Earlier effects may still be alive, so the blast is found as one more than before and as the
    // last in the list.
    const std::size_t effects_before =
        level_frame::live_instances(f.frames, kEffectsList, [](const Sprite&) { return true; }).size();
    f.tick();
    const std::vector<Sprite*> made = level_frame::live_instances(f.frames, kEffectsList, [](const Sprite&) { return true; });
    ASSERT_EQ(made.size(), effects_before + 1);
    const Sprite* blast = made.back();
    EXPECT_TRUE(blast->is_animation("Explosion 1"));
    EXPECT_EQ(layer_index_of(*blast), kLayerFront);
    EXPECT_EQ(blast->exact_x, f.npc->exact_x + 12);
    EXPECT_EQ(blast->exact_y, f.npc->exact_y + 12);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{12, 4, -7}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.npc->exact_x)}));
    EXPECT_EQ(value(*f.body, kRacerBlasts), 0);
    EXPECT_EQ(value(*f.body, kRacerRoar), 0);
}

TEST(RingRacerTest, ItHitsThePlayerWithinItsWidthAndSixteen) {
    struct Case {
        double dx;
        double difficulty;
        int hits;
        double damage;
    };
    // The gap of 90 hits and 97 does not, so the edge of the reach lies between them. Raising the
    // difficulty from 0 to 1 takes the damage from 5 to 15.
    for (const Case& c : {Case{90, 0, 1, 5}, Case{90, 1, 1, 15}, Case{97, 0, 0, 0}}) {
        SCOPED_TRACE(c.dx);
        Racer f;
        set_global(f.frames, kGlobalDifficulty, c.difficulty);
        f.player->set_position(600 + c.dx, 500 + 48);  // its centre level with the creature
        f.tick();
        EXPECT_EQ(f.player_hits(), c.hits);
        // With no hit box in the list nothing is compared here, so a missing hit shows in the
        // count above.
        each_instance(f.frames, kRandomsList, [&](const Sprite& r) { EXPECT_EQ(value(r, kRandomsValue2), c.damage); });
    }
}

}  // namespace
