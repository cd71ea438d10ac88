// The forest's floater (type 20) over ticks: its calm drift, what upsets
// it, what knocks it small and for how long, its way back to calm, its
// touch, and the hideouts that shield it.
#include <cmath>
#include <vector>

#include "tests/game/events/forest/forest_enemy_fixture.h"

namespace {

// Each test, and each row of a case table, builds its own floater, so moods, timers and links
// never carry over from one case to the next.
class Floater : public forest_enemy_test::ForestEnemyFixture {
public:
    // The order matters: the body is made by the floater's set-up on the first tick, so it can be
    // looked up only after that tick. The constructor leaves a floater at (600, 500) that has
    // already lived one tick.
    Floater() {
        npc = enemy(kShockwoodFloater, 600, 500);
        tick();
        body = body_of(kFloaterBodyList, *npc);
    }
    // Reads the mood afresh from the body, so a check after a tick sees what that tick left.
    double mood() const { return value(*body, kFloaterMood); }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

// Runs the same wander roll off and on screen. Off screen the creature must gain neither speed nor
// distance, so the loop goes on before reading a target that was never picked.
TEST(FloaterCalmTest, ItPicksANewTargetOnItsRollOnlyOnScreen) {
    for (double onscreen : {0.0, 1.0}) {
        SCOPED_TRACE(onscreen);
        Floater f;
        ASSERT_NE(f.body, nullptr);
        set_value(*f.npc, kNpcOnScreen, onscreen);
        set_value(*f.body, kFloaterRoll, kFloaterWanderRoll);
        // Well past the ten ticks of stillness, so this tick acts on the roll set above instead of
        // waiting for another.
        set_value(*f.body, kFloaterMoodTimer, 20);
        // The target's x and y drawn at the tops of their ranges, the view
        // low enough for the y to stay inside it.
        f.view->set_position(f.view->exact_x, 100);
        // Each pair is a draw's range and the value wanted from it, in the order the code draws.
        // 320 out of 321, less 160, gives the +160 checked for x and then for y; another draw
        // slipped in before them would upset both.
        random_seed = level_frame::seed_for({{321, 320}, {321, 320}});
        f.tick();
        if (onscreen == 0) {
            EXPECT_EQ(value(*f.body, kFloaterSpeed), 0.0);
            EXPECT_EQ(value(*f.body, kFloaterDistance), 0.0);
            EXPECT_EQ(value(*f.npc, kNpcX), 600.0) << "no drift off screen";
            continue;
        }
        const double tx = value(*f.body, kFloaterTargetX);
        const double ty = value(*f.body, kFloaterTargetY);
        EXPECT_EQ(tx, 600 + 160) << "up to 160 either way";
        EXPECT_EQ(ty, 500 + 160);
        EXPECT_EQ(value(*f.body, kFloaterRoll), 0.0);
        EXPECT_NEAR(value(*f.body, kFloaterSpeed), 300.0 / 60, 1e-9) << "gains 300 a second";
        // The heading is in degrees, hence the division by 57.29... to get radians. After one tick
        // the speed is 5 pixels a second, so the NPC moves 5 / 60 of a pixel along that heading.
        const double h = value(*f.body, kFloaterHeading);
        EXPECT_NEAR(value(*f.npc, kNpcX), 600 + 5 * std::cos(h / 57.29577951308232) / 60, 1e-9);
        EXPECT_NEAR(value(*f.npc, kNpcY), 500 + 5 * std::sin(h / 57.29577951308232) / 60, 1e-9);
        // The top speed is twice the distance plus 50, held to 200. Here the distance is
        // hypot(160, 160), about 226.3, which would give about 502.5, so the cap of 200 decides.
        EXPECT_NEAR(value(*f.npc, kNpcMaxSpeed),
                    std::min(200.0, 2 * std::hypot(tx - 600, ty - 500) + 50), 1e-9);
    }
}

// Covers the step before a wander: the timer at 9.5 passes 10 in one tick, a roll is drawn, and a
// roll of 14 must leave the distance at 0 and start the wait again.
TEST(FloaterCalmTest, StillForTenTicksItRollsAndAnyRollBut10KeepsItStill) {
    Floater f;
    set_value(*f.npc, kNpcOnScreen, 1);
    set_value(*f.body, kFloaterMoodTimer, 9.5);
    random_seed = level_frame::seed_for({{15, 14}});
    f.tick();
    EXPECT_EQ(value(*f.body, kFloaterRoll), 14.0) << "one roll in 15, at its top";
    EXPECT_EQ(value(*f.body, kFloaterMoodTimer), 0.0) << "still: it waits anew";
    EXPECT_EQ(value(*f.body, kFloaterDistance), 0.0);
}

// No seed is set, so the bounds must hold for whatever is drawn. With up to 160 either way, x
// falls between 440 and 760, always short of 764 (the view's 700 plus a margin of 64), so x needs
// the pull on every run. The y range, 340 to 660, needs it only when the draw is under 364.
TEST(FloaterCalmTest, ATargetBeyondTheViewIsPulledInside) {
    Floater f;
    set_value(*f.npc, kNpcOnScreen, 1);
    f.view->set_position(700, 300);  // the view's left edge is 100 right of the creature
    set_value(*f.body, kFloaterRoll, kFloaterWanderRoll);
    set_value(*f.body, kFloaterMoodTimer, 20);
    f.tick();
    EXPECT_GE(value(*f.body, kFloaterTargetX), 764.0);
    EXPECT_GE(value(*f.body, kFloaterTargetY), 364.0);
}

// Mood, animation and the placed mark are checked together in each row, since they must change on
// the same tick. Variable 6 lifts the need to be on screen for the special; the box key is tried
// without it.
TEST(FloaterUpsetTest, TheSpecialUpsetsItOnScreenOrAnywhereWithVariable6AndSoDoesACarriedBoxKey) {
    struct Case {
        const char* name;
        double variable, onscreen;
        bool charging, box_key, upset;
    };
    const Case cases[] = {
        {"the special on screen", 0, 1, true, false, true},
        {"the special off screen", 0, 0, true, false, false},
        {"the special off screen, variable 6", 6, 0, true, false, true},
        {"the special on screen, variable 6", 6, 1, true, false, true},
        {"a carried box key on screen", 0, 1, false, true, true},
        {"a carried box key off screen", 0, 0, false, true, false},
        {"nothing", 0, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floater f;
        set_value(*f.npc, kNpcVariable, c.variable);
        set_value(*f.npc, kNpcOnScreen, c.onscreen);
        set_value(f.tool(), kOverlayFireRequest, c.charging ? 1 : 0);
        // The key is inserted with a value of 0 and still upsets the floater, so it is its
        // presence that counts, not its value.
        if (c.box_key) working(f.frames).insert(kLiftedBoxKey, 0);
        f.tick();
        EXPECT_EQ(f.mood() == kFloaterUpset, c.upset);
        EXPECT_EQ(f.body->is_animation("IdleToUpset"), c.upset);
        EXPECT_EQ(f.count(kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect)), c.upset ? 1 : 0);
    }
}

// Follows the upset through its stages: the first tick starts the rising animation, the end of
// that animation starts the chase, and a later tick picks the target. Each stage needs the one
// before it, so the ticks cannot be reordered.
TEST(FloaterUpsetTest, OnceRisenItChasesThePlayer) {
    Floater f;
    set_value(*f.npc, kNpcOnScreen, 1);
    set_value(f.tool(), kOverlayFireRequest, 1);
    f.tick();
    ASSERT_EQ(f.mood(), kFloaterUpset);
    EXPECT_EQ(value(*f.npc, kNpcDirection), 1.0) << "faces the player on its right";
    // Jumps to the end of the rise instead of ticking through it; the next tick then changes to
    // "Upset" and plays the sound.
    f.body->force_frame(5);
    level_frame::TestSoundBank sounds;
    sounds.hear(f.frames, {86});
    level_frame::TestSoundBank::reset_channels();
    f.tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{86, 1, 2}})) << "it rises";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.body->exact_x)}))
        << "from the body";
    EXPECT_TRUE(f.body->is_animation("Upset"));
    EXPECT_EQ(value(*f.body, kFloaterRoll), 1.0);
    // One tick brings the timer to 22.5, past the 22 that triggers a new target. It then drops by
    // 22 and by the draw of 21, to -20.5, so the leftover half tick is kept and the wait grows by
    // the draw.
    set_value(*f.body, kFloaterRetarget, 21.5);
    random_seed = level_frame::seed_for({{22, 21}});
    f.tick();
    EXPECT_EQ(value(*f.body, kFloaterRetarget), 22.5 - 22 - 21) << "the next in 22 more, drawn at the top";
    EXPECT_EQ(value(*f.body, kFloaterTargetX), 2000.0);
    EXPECT_EQ(value(*f.body, kFloaterTargetY), 1000.0 - 48);
    EXPECT_GT(value(*f.body, kFloaterSpeed), 0.0);
    EXPECT_EQ(value(*f.npc, kNpcMaxSpeed), 450.0) << "far off: its top chase speed";
}

// Every 4 ticks a spark trails the body up to 20 either way: while calm a
// small one at half its alpha, and its flicker picks a new opacity down to
// 39 less; while upset a larger red one at its alpha, and the body jitters
// a pixel either way. Each draw at its top.
TEST(FloaterTrailTest, ItTrailsAFaintSparkWhileCalmAndARedOneWhileUpset) {
    struct Case {
        const char* name;
        double mood;
        const char* animation;
        level_frame::Draws draws;
        float size;
        Color color;
        double jitter;
    };
    // The draws are listed in the order they are made: two of 41 for the spark's offset (40 - 20 =
    // 20), then one of 40 for the calm flicker (100 - 39 = 61), or two of 3 for the upset jitter
    // (2 - 1 = 1). The spark's alpha follows the body's 204: half of it, 102, while calm and all
    // of it while upset.
    const Case cases[] = {
        {"calm", kFloaterCalm, "Default", {{41, 40}, {41, 40}, {40, 39}}, 0.12f, Color{255, 255, 255, 102}, 0},
        {"upset", kFloaterUpset, "Upset", {{41, 40}, {41, 40}, {3, 2}, {3, 2}}, 0.15f, Color{255, 0, 0, 204}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floater f;
        // Measures an effect as it is made, so the spark's size can be checked as a share of it
        // whatever the image's size. The sample must be destroyed before the tick, or it would be
        // counted with the spark.
        const float made_width = f.add(static_cast<Sprite*>(create_Effects(0, 0)), 2)->get_scaled_width();
        each_instance(f.frames, kEffectsList, [](Sprite& e) { e.destroy(); });
        set_value(*f.body, kFloaterMood, c.mood);
        // One tick takes this to 6, short of the 10 at which a calm floater rolls, so no extra
        // draw disturbs the seeded ones. The trail and flicker timers below sit half a tick short
        // of their limits, 4 and 10, so both fire on this tick.
        set_value(*f.body, kFloaterMoodTimer, 5);
        set_value(*f.body, kFloaterTrailTimer, 3.5);
        set_value(*f.body, kFloaterFlickerTimer, 9.5);
        f.body->set_animation(c.animation);
        f.body->blend_color.a = 204;  // 80%
        // Taken before the tick because the spark is placed from where the body stood, while the
        // body itself ends the tick on its NPC plus the jitter.
        const double x = f.body->exact_x;
        const double y = f.body->exact_y;
        random_seed = level_frame::seed_for(c.draws);
        f.tick();
        const std::vector<Sprite*> sparks = level_frame::live_instances(f.frames, kEffectsList, [](const Sprite&) { return true; });
        ASSERT_EQ(sparks.size(), 1u);
        const Sprite& spark = *sparks[0];
        EXPECT_EQ(spark.exact_x, x + 20);
        EXPECT_EQ(spark.exact_y, y + 20);
        EXPECT_EQ(layer_index_of(spark), kLayerCollisions);
        EXPECT_EQ(spark.get_frame(), 52);
        EXPECT_EQ(value(spark, kEffectsResize), -200.0);
        EXPECT_FLOAT_EQ(spark.get_scaled_width(), c.size * made_width);
        // The height is compared with the made width too, which holds as long as the effect's
        // image is as wide as it is high.
        EXPECT_FLOAT_EQ(spark.get_scaled_height(), c.size * made_width);
        EXPECT_EQ(spark.blend_color, c.color);
        if (c.mood == kFloaterCalm) {
            EXPECT_EQ(value(*f.body, kFloaterTargetOpacity), 100.0 - 39);
        }
        EXPECT_EQ(f.body->exact_x, f.npc->exact_x + c.jitter);
        EXPECT_EQ(f.body->exact_y, f.npc->exact_y + c.jitter);
    }
}

// The rows at 999 and 1000 pin the charge from which electrifying stops a wrench. The spin at 2000
// without electrifying shows that the charge alone does not, and the last electric row that full
// charge does not stop an electric hit.
TEST(FloaterKnockTest, AWrenchKnocksItUnlessFullyElectrifiedAndAnElectricHitAlways) {
    struct Case {
        const char* name;
        double attack, damage_type;
        bool electrifying;
        double charge;
        bool knocked;
    };
    const Case cases[] = {
        {"a wrench swing", kWrenchSwing, 1, false, 0, true},
        {"a wrench spin", kWrenchSpin, 1, false, 2000, true},
        {"a wrench, electrifying but not charged", kWrenchSwing, 1, true, 999, true},
        {"a wrench fully electrified", kWrenchSwing, 1, true, 1000, false},
        {"an electric hit", 0, kDamageTypeElectric, true, 1000, true},
        {"another hit", 120, 1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floater f;
        if (c.electrifying) progress(f.frames).insert(kElectrifying, 1);
        set_value(f.tool(), kOverlayCharge, c.charge);
        f.hit_box(600, 500, c.attack, c.damage_type);
        level_frame::TestSoundBank sounds;
        sounds.hear(f.frames, {12, 62});
        level_frame::TestSoundBank::reset_channels();
        // The burst and its sounds belong to the place where the floater was hit, and the knock
        // moves it in the same tick, so the place is kept from before.
        const double x = f.body->exact_x;
        const double y = f.body->exact_y;
        f.tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  c.knocked ? (level_frame::Sounds{{62, 4, -5}, {12, 1.2, 0}}) : level_frame::Sounds{})
            << "a knock bursts (62 asked at 5, held to the channels' top rate)";
        EXPECT_EQ(f.mood() == kFloaterKnocked, c.knocked);
        EXPECT_EQ(global(f.frames, kGlobalCounter), c.knocked ? 1.0 : 0.0);
        // The rest describes the burst and the flight, which exist only after a knock; the rows
        // without one end here with silence, an unchanged mood and a counter at 0.
        if (!c.knocked) continue;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>(2, sound_pan(f.frames, x))))
            << "both from the body";
        // The burst where the body was: a ring shrinking on the collisions
        // layer (frame 52) and a flash behind it (frame 12), and a spawner of
        // smoke puffs (kind 5 of 15, "Smoke 1", 800 and 1200) on the
        // collisions layer.
        const std::vector<Sprite*> burst = level_frame::live_instances(f.frames, kEffectsList, [](const Sprite&) { return true; });
        ASSERT_EQ(burst.size(), 2u);
        const struct {
            int layer, frame;
            double sub_opacity, resize;
        } looks[] = {{kLayerCollisions, 52, 600, -1600}, {kLayerBack, 12, 1600, 0}};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(burst[i]->exact_x, x) << i;
            EXPECT_EQ(burst[i]->exact_y, y) << i;
            EXPECT_EQ(layer_index_of(*burst[i]), looks[i].layer) << i;
            EXPECT_EQ(burst[i]->get_frame(), looks[i].frame) << i;
            EXPECT_EQ(value(*burst[i], kEffectsSubOpacity), looks[i].sub_opacity) << i;
            EXPECT_EQ(value(*burst[i], kEffectsResize), looks[i].resize) << i;
        }
        const std::vector<Sprite*> smoke = level_frame::live_instances(
            f.frames, kRandomsList, [](const Sprite& r) { return string(r, kRandomsStrString) == "Smoke 1"; });
        ASSERT_EQ(smoke.size(), 1u);
        EXPECT_EQ(smoke[0]->exact_x, x);
        EXPECT_EQ(smoke[0]->exact_y, y);
        EXPECT_EQ(layer_index_of(*smoke[0]), kLayerCollisions);
        EXPECT_EQ(value(*smoke[0], kRandomsValue1), 5.0);
        EXPECT_EQ(value(*smoke[0], kRandomsValue2), 15.0);
        EXPECT_EQ(value(*smoke[0], kRandomsValue8), 800.0);
        EXPECT_EQ(value(*smoke[0], kRandomsValue9), 1200.0);
        EXPECT_TRUE(f.body->is_animation("Small"));
        // The knock's own tick has already been taken off, which leaves 29 for the ticks that
        // follow.
        EXPECT_NEAR(value(*f.body, kFloaterHitCooldown), 29, 1e-9);
        EXPECT_LT(value(*f.body, kFloaterTargetX), 600.0) << "flees away from the player";
        // The flight is 160 long, so the top speed is 2 * 160 + 50 = 370. That is above the 200 a
        // calm drift is held to, and it is what cuts the knock's 800 down to 370.
        EXPECT_NEAR(value(*f.npc, kNpcMaxSpeed), 2 * 160.0 + 50, 1e-9) << "twice its flight plus 50";
        EXPECT_NEAR(value(*f.body, kFloaterSpeed), 370.0, 1e-9) << "800, held to its top speed";
    }
}

// First shows that a second hit does nothing during the cooldown, then jumps ahead to the way
// back: small, "SmallToIdle", and calm only when that animation is over.
TEST(FloaterKnockTest, ItIsNotKnockedAgainWithinItsCooldownAndCalmsDownAfterSmallToIdle) {
    Floater f;
    f.hit_box(600, 500, kWrenchSwing, 1);
    f.tick();
    ASSERT_EQ(f.mood(), kFloaterKnocked);
    double last = value(*f.body, kFloaterMoodTimer);
    // Covers the 29 ticks left of the cooldown. A second knock would start the mood timer again,
    // so a timer that rises on every tick shows there was none. The NPC is put back each time
    // because its flight would otherwise carry it out of the box and the check would prove
    // nothing.
    for (int t = 0; t < 29; ++t) {
        set_value(*f.npc, kNpcX, 600);  // the box stays on it
        set_value(*f.npc, kNpcY, 500);
        f.tick();
        EXPECT_GT(value(*f.body, kFloaterMoodTimer), last) << "not restarted by a second hit";
        last = value(*f.body, kFloaterMoodTimer);
    }
    // With the cooldown used up, a box still lying on the floater could knock it again and restart
    // the timer, so these are cleared before the recovery is tested.
    each_instance(f.frames, kRandomsList, [](Sprite& r) { r.destroy(); });
    // One tick passes 200, the end of being small. The mood must stay knocked through
    // "SmallToIdle", so both are checked before the last frame is forced.
    set_value(*f.body, kFloaterMoodTimer, 199.5);
    f.tick();
    EXPECT_TRUE(f.body->is_animation("SmallToIdle"));
    EXPECT_EQ(f.mood(), kFloaterKnocked);
    f.body->force_frame(6);
    f.tick();
    EXPECT_TRUE(f.body->is_animation("Default"));
    EXPECT_EQ(f.mood(), kFloaterCalm);
}

// Pins the edges of the touch: 40 across still hits and 41 does not, and a player a single pixel
// higher than the floater is out of reach.
TEST(FloaterTouchTest, ItHitsThePlayerWithinReachUnlessKnocked) {
    struct Case {
        const char* name;
        double player_x, player_y, mood;
        int hits;
    };
    const Case cases[] = {
        {"at its middle", 600, 500, kFloaterCalm, 1},
        {"40 to the right", 640, 500, kFloaterCalm, 1},
        {"41 to the right", 641, 500, kFloaterCalm, 0},
        {"above it", 600, 499, kFloaterCalm, 0},
        {"while knocked", 600, 500, kFloaterKnocked, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floater f;
        f.player->set_position(c.player_x, c.player_y);
        set_value(*f.body, kFloaterMood, c.mood);
        // Keeps the timer away from what would change the floater during the tick: the roll at 10
        // while calm and the recovery at 200 while knocked.
        set_value(*f.body, kFloaterMoodTimer, 5);
        f.tick();
        // Compares the whole list of damages, so one check covers both the number of hits and
        // their size: one entry of 10 for a touch, an empty list for none.
        EXPECT_EQ(f.player_hit_damages(), std::vector<double>(c.hits, 10)) << "a touch hurts for 10";
    }
}

// Uses the plain fixture, because the hideouts must stand before the floater's first tick, when it
// links them; the Floater class would already have ticked.
TEST(FloaterHideoutTest, NearFreeHideoutsAreLinkedAtSetUpAndShieldItUntilReleased) {
    forest_enemy_test::ForestEnemyFixture f;
    // The distances bracket the reach: 20 to the side and 30 above are linked, 40 to the side is
    // not. The one at 10 is nearest of all and is left out only because it already holds another
    // id.
    Sprite* near = f.hideout(620, 500);
    Sprite* near2 = f.hideout(600, 470);
    Sprite* taken = f.hideout(610, 500);
    set_value(*taken, kObject162RiderNpcId, 99);
    Sprite* far = f.hideout(640, 500);
    Sprite* npc = f.enemy(kShockwoodFloater, 600, 500);
    f.tick();
    EXPECT_EQ(value(*near, kObject162RiderNpcId), value(*npc, kNpcId));
    EXPECT_EQ(value(*near2, kObject162RiderNpcId), value(*npc, kNpcId));
    EXPECT_EQ(value(*taken, kObject162RiderNpcId), 99.0) << "one already linked is not taken";
    EXPECT_EQ(value(*far, kObject162RiderNpcId), 0.0);
    EXPECT_EQ(value(*npc, kNpcDrop), 5.0);
    // At this phase the tint is at its peak, 192 + 32 = 224, while blue stays full.
    set_value(*near, kObject162RiderPhase, 45);
    f.tick();
    Sprite* body = f.body_of(kFloaterBodyList, *npc);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "0,0,0,0,0,0,-1,0,0,0,0");
    EXPECT_EQ(body->blend_color.r, 224) << "192 + 32 * sin(90)";
    EXPECT_EQ(body->blend_color.b, 255);
    // Releasing the hideouts must clear the link and drop the shield on the same tick. The further
    // tick below shows that the weaknesses then stay as they are.
    set_value(*near, kObject162RiderState, 1);
    set_value(*near2, kObject162RiderState, 1);
    f.tick();
    EXPECT_EQ(value(*near, kObject162RiderNpcId), 0.0);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "0,-1,-1,0,0,0,0,0,0,1,1");
    f.tick();
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "0,-1,-1,0,0,0,0,0,0,1,1") << "the group's list once free";
}

// Starts beyond two limits at once, so a single tick must bring it back: x from 10 to 64, and y
// from 2000 to 1440 - 96 = 1344.
TEST(FloaterRoomTest, ItIsKeptInsideTheRoom) {
    forest_enemy_test::ForestEnemyFixture f;
    Sprite* npc = f.enemy(kShockwoodFloater, 10, 2000);
    f.tick();
    EXPECT_EQ(value(*npc, kNpcX), 64.0);
    EXPECT_EQ(value(*npc, kNpcY), 2 * 720 - 96.0);
}

// Three floaters at once, each pass finding each NPC's own body: only the
// bodies of the NPCs on screen are upset by a carried box key, and each
// body is placed on its own NPC, mirrored by its facing.
TEST(FloaterCrowdTest, EachNpcUpsetsAndPlacesItsOwnBody) {
    Floater f;
    const std::vector<Sprite*> npcs = {f.npc, f.enemy(kShockwoodFloater, 900, 400), f.enemy(kShockwoodFloater, 1200, 300)};
    // The first floater was set up in the constructor; the two added here get their bodies only on
    // this tick.
    f.tick();
    std::vector<Sprite*> bodies;
    for (Sprite* n : npcs) {
        bodies.push_back(f.body_of(kFloaterBodyList, *n));
        ASSERT_NE(bodies.back(), nullptr);
    }
    // Only the middle one is on screen, so a pass that took the first or the last body for every
    // NPC would fail. The box key is shared by the whole level, which leaves being on screen as
    // the only difference between them.
    const double on_screen[] = {0, 1, 0};
    const double facing[] = {-1, 1, -1};
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        set_value(*npcs[i], kNpcOnScreen, on_screen[i]);
        set_value(*npcs[i], kNpcDirection, facing[i]);
    }
    working(f.frames).insert(kLiftedBoxKey, 0);
    f.tick();
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*bodies[i], kFloaterMood) == kFloaterUpset, on_screen[i] == 1);
        EXPECT_EQ(bodies[i]->exact_x, npcs[i]->exact_x);
        EXPECT_EQ(bodies[i]->exact_y, npcs[i]->exact_y);
        // A body is mirrored by a negative width, so its sign must match the NPC's facing.
        EXPECT_EQ(bodies[i]->get_scaled_width() < 0, facing[i] < 0);
    }
}

}  // namespace
