// The surface spitter (kind 16): the surface it finds, its scuttle along
// it, its attack timer on and off screen, the spit off each surface, the
// variant that spits nothing, and its touch.
#include "tests/game/events/third_area/third_area_fixture.h"

namespace {

class Spitter : public third_area_test::ThirdAreaFixture {
public:
    // A spitter at (500, 500), its NPC sized as its set-up sizes it so that
    // scenery can be laid right against its box before it looks for it.
    Spitter(const std::string& data = "0,0") {
        player->set_position(3000, 500);
        npc = enemy(kIsiSpitter, 500, 500);
        set_string(*npc, kNpcStrData, data);
        npc->set_width(32);
        npc->set_height(32);
        left = npc->get_box_edge(0);
        top = npc->get_box_edge(1);
        right = npc->get_box_edge(2);
        bottom = npc->get_box_edge(3);
    }
    void set_up() {
        tick();
        body = body_of(kObject147List, kObject147NpcLink, *npc);
    }
    // Scenery touching the box on one side.
    void ceiling() { make_solid(left - 50, top - 100, right - left + 100, 100); }
    void right_wall() { make_solid(right, top - 50, 100, bottom - top + 100); }
    void left_wall() { make_solid(left - 100, top - 50, 100, bottom - top + 100); }
    void floor_under() { make_solid(0, bottom, 1000, 100); }
    // A body in its attack, at its attack timer t, resting from the state
    // machine's point of view.
    void attacking_at(double t) {
        set_value(*body, kSpitterState, kSpitterAttacking);
        set_value(*body, kSpitterTimer, 0);
        set_value(*body, kSpitterAttack, t);
        set_value(*npc, kNpcOnScreen, 1);
    }
    int spits() { return count(kEffectsList, value_equals(kEffectsType, kSpitShotEffect)); }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The probes' table is the enemies' own (enemy_movement_test.cpp); here
// only that the set-up takes what it finds into the spitter's values.
TEST(SpitterSurfaceTest, ItSetsUpOnTheSurfaceItFinds) {
    struct Case {
        const char* name;
        bool ceiling, right, left;
        double surface;
        float angle;
        double offset_x, offset_y;
        // Its rest 5 - r(21) and its first attack's wait r(26): a row at
        // the tops of the draws, one at their bottoms.
        level_frame::Draws draws;
        double rest, attack;
    };
    const Case cases[] = {
        {"nothing: the floor", false, false, false, kSurfaceFloor, 0, 0, 0, {{21, 20}, {26, 25}}, -15, 25},
        {"a ceiling", true, false, false, kSurfaceCeiling, 180, 0, -32, {{21, 0}, {26, 0}}, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spitter f;
        if (c.ceiling) f.ceiling();
        if (c.right) f.right_wall();
        if (c.left) f.left_wall();
        random_seed = level_frame::seed_for(c.draws);
        f.set_up();
        ASSERT_NE(f.body, nullptr);
        EXPECT_EQ(value(*f.body, kSpitterSurface), c.surface);
        EXPECT_EQ(f.body->get_angle(), c.angle);
        EXPECT_EQ(value(*f.body, kSpitterOffsetX), c.offset_x);
        EXPECT_EQ(value(*f.body, kSpitterOffsetY), c.offset_y);
        EXPECT_EQ(f.npc->exact_x, 500.0) << "the probes leave it where it stood";
        EXPECT_EQ(f.npc->exact_y, 500.0);
        EXPECT_EQ(value(*f.npc, kNpcSet), 2.0);
        EXPECT_EQ(value(*f.npc, kNpcHealth), 13.0);
        EXPECT_EQ(string(*f.npc, kNpcStrWeaknesses), "1,1,1,1,1,1,0,1,0,1,1");
        EXPECT_NE(value(*f.body, kSpitterHeading), 0.0) << "a heading of 0 becomes -1";
        EXPECT_EQ(value(*f.body, kSpitterTimer), c.rest);
        EXPECT_EQ(value(*f.body, kSpitterAttack), c.attack);
    }
}

TEST(SpitterScuttleTest, ItScuttlesAlongItsFloorAndTurnsBackWhereItEnds) {
    struct Case {
        const char* name;
        double x, heading;
        double moved, heading_after;
    };
    // 280 pixels a second: 14/3 pixels in a tick.
    const Case cases[] = {
        {"on its floor, right", 500, 1, 280.0 / 60, 1},
        {"on its floor, left", 500, -1, -280.0 / 60, -1},
        {"where the floor ends ahead", 990, 1, 280.0 / 60, -1},
        {"where it ends behind, going left", 10, -1, -280.0 / 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spitter f;
        f.floor_under();
        f.set_up();
        ASSERT_NE(f.body, nullptr);
        set_value(*f.npc, kNpcX, c.x);
        set_value(*f.body, kSpitterState, kSpitterScuttling);
        set_value(*f.body, kSpitterTimer, 30);
        set_value(*f.body, kSpitterHeading, c.heading);
        f.tick();
        EXPECT_NEAR(value(*f.npc, kNpcX), c.x + c.moved, 1e-9);
        EXPECT_EQ(value(*f.npc, kNpcY), 500.0) << "along its floor only";
        EXPECT_EQ(value(*f.body, kSpitterHeading), c.heading_after);
    }
}

// A rest's end starts a scuttle for r(51) + 10 its way r(2) (0 is -1),
// one tick of it run at once: a row at the tops of the draws, one at their
// bottoms.
TEST(SpitterScuttleTest, TheRestsEndStartsAScuttleOfADrawnLengthAndWay) {
    struct Case {
        level_frame::Draws draws;
        double timer, heading;
    };
    for (const Case& c : {Case{{{51, 50}, {2, 1}}, 59, 1}, Case{{{51, 0}, {2, 0}}, 9, -1}}) {
        SCOPED_TRACE(c.timer);
        Spitter f;
        f.floor_under();
        f.set_up();
        ASSERT_NE(f.body, nullptr);
        set_value(*f.body, kSpitterState, kSpitterResting);
        set_value(*f.body, kSpitterTimer, 100);
        random_seed = level_frame::seed_for(c.draws);
        f.tick();
        EXPECT_EQ(value(*f.body, kSpitterState), kSpitterScuttling);
        EXPECT_EQ(value(*f.body, kSpitterTimer), c.timer);
        EXPECT_EQ(value(*f.body, kSpitterHeading), c.heading);
        // The scuttle's end rests it for 5 - r(21), at the top of its draw.
        set_value(*f.body, kSpitterTimer, 1);
        random_seed = level_frame::seed_for({{21, 20}});
        f.tick();
        EXPECT_EQ(value(*f.body, kSpitterState), kSpitterResting);
        EXPECT_EQ(value(*f.body, kSpitterTimer), -15.0);
    }
}

TEST(SpitterScuttleTest, AStepIntoSceneryIsUndoneAndTurnsItBack) {
    Spitter f;
    f.floor_under();
    f.make_solid(f.right + 2, f.top, 100, f.bottom - f.top);  // a wall two pixels ahead
    f.set_up();
    ASSERT_NE(f.body, nullptr);
    set_value(*f.body, kSpitterState, kSpitterScuttling);
    set_value(*f.body, kSpitterTimer, 30);
    set_value(*f.body, kSpitterHeading, 1);
    f.tick();
    EXPECT_NEAR(value(*f.npc, kNpcX), 500, 1e-9);
    EXPECT_EQ(value(*f.body, kSpitterHeading), -1.0);
    EXPECT_EQ(global(f.frames, kGlobalCounter), 1.0);
}

TEST(SpitterAttackTest, TheAttackTimerRunsOnlyOnScreenAndTheAttackStartsWithARedFlash) {
    Spitter f;
    f.floor_under();
    f.set_up();
    ASSERT_NE(f.body, nullptr);
    set_value(*f.body, kSpitterAttack, 49.5);
    set_value(*f.npc, kNpcOnScreen, 0);
    for (int t = 0; t < 30; ++t) f.tick();
    EXPECT_EQ(value(*f.body, kSpitterAttack), 49.5) << "stands still off screen";
    EXPECT_NE(value(*f.body, kSpitterState), kSpitterAttacking);
    set_value(*f.npc, kNpcOnScreen, 1);
    const double body_x = f.body->exact_x;  // as the tick finds it
    f.tick();
    EXPECT_NEAR(value(*f.body, kSpitterAttack), 55, 1e-9);
    EXPECT_EQ(value(*f.body, kSpitterState), kSpitterAttacking);
    EXPECT_EQ(value(*f.body, kSpitterTimer), 0.0);
    EXPECT_TRUE(f.body->is_animation("Default1"));
    const Sprite* flash =
        first_instance_where(f.frames, kEffectsList, [](const Sprite& e) { return e.get_frame() == 7; });
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->get_scaled_width(), 16.0f);
    EXPECT_EQ(value(*flash, kEffectsSubOpacity), 800.0);
    EXPECT_EQ(flash->blend_color.g, 0);
    EXPECT_EQ(flash->blend_color.r, 255);
    // Off the floor: one image height (40) above the body.
    EXPECT_EQ(flash->exact_x, double_to_int(body_x));
    EXPECT_EQ(flash->exact_y, double_to_int(f.body->exact_y - 40));
    EXPECT_EQ(flash->layer, f.body->layer);
    EXPECT_EQ(f.count(kEffectsList, [](const Sprite& e) { return e.get_frame() == 7; }), 1);
}

TEST(SpitterAttackTest, TheAttackEndsWithAWaitThatIsShorterOnTheHigherDifficulty) {
    for (double difficulty : {0.0, 1.0}) {
        SCOPED_TRACE(difficulty);
        double longest = 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            Spitter f;
            f.floor_under();
            f.set_up();
            ASSERT_NE(f.body, nullptr);
            set_global(f.frames, kGlobalDifficulty, difficulty);
            random_seed = seed * 2654435761u;
            f.attacking_at(119.5);
            f.tick();
            EXPECT_EQ(value(*f.body, kSpitterState), kSpitterResting);
            longest = std::max(longest, -value(*f.body, kSpitterAttack));
        }
        EXPECT_LE(longest, difficulty > 0 ? 50 : 100);
        EXPECT_GT(longest, difficulty > 0 ? 25 : 50) << "the draws cover their range";
        // The wait r(101), or on the higher difficulty r(51) drawn after
        // it, at the top of its draw.
        Spitter f;
        f.floor_under();
        f.set_up();
        set_global(f.frames, kGlobalDifficulty, difficulty);
        random_seed = level_frame::seed_for(difficulty > 0 ? level_frame::Draws{{101, level_frame::kAnyDraw}, {51, 50}}
                                                           : level_frame::Draws{{101, 100}});
        f.attacking_at(119.5);
        f.tick();
        EXPECT_EQ(value(*f.body, kSpitterAttack), difficulty > 0 ? -50.0 : -100.0);
    }
}

TEST(SpitterSpitTest, TheSpitLeavesEachSurfaceItsOwnWayFasterFromWallsOnTheHigherDifficulty) {
    struct Case {
        const char* name;
        void (Spitter::*surface)();
        double difficulty;
        double gravity, movedir;
    };
    const Case cases[] = {
        {"floor", &Spitter::floor_under, 0, -800, 0},
        {"floor, harder", &Spitter::floor_under, 1, -800, 0},
        {"ceiling", &Spitter::ceiling, 0, 600, 0},
        {"ceiling, harder", &Spitter::ceiling, 1, 600, 0},
        {"right wall", &Spitter::right_wall, 0, 0, -400},
        {"right wall, harder", &Spitter::right_wall, 1, 0, -1200},
        {"left wall", &Spitter::left_wall, 0, 0, 400},
        {"left wall, harder", &Spitter::left_wall, 1, 0, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spitter f;
        level_frame::TestSoundBank sounds;
        sounds.hear(f.frames, {28});
        (f.*c.surface)();
        f.set_up();
        ASSERT_NE(f.body, nullptr);
        set_global(f.frames, kGlobalDifficulty, c.difficulty);
        f.attacking_at(100);
        f.body->set_animation("Spit1");
        f.body->force_frame(3);
        const double body_x = f.body->exact_x;
        const double mouth_x = std::trunc(f.body->get_image_point_x(0));
        const double mouth_y = std::trunc(f.body->get_image_point_y(0));
        f.tick();
        ASSERT_EQ(f.spits(), 1);
        const Sprite* spit = first_instance_where(f.frames, kEffectsList, value_equals(kEffectsType, kSpitShotEffect));
        EXPECT_EQ(value(*spit, kEffectsGravity), c.gravity);
        EXPECT_EQ(value(*spit, kEffectsMoveDir), c.movedir);
        EXPECT_EQ(value(*spit, kEffectsDamager), 10.0);
        EXPECT_TRUE(spit->is_animation("Spit"));
        EXPECT_EQ(f.count(kEffectsList, [](const Sprite& e) { return e.is_animation("Splat"); }), 1);
        // Both out of its mouth, the body's hot spot, on the sprites' layer.
        const Sprite* splat =
            first_instance_where(f.frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Splat"); });
        for (const Sprite* e : {spit, splat}) {
            EXPECT_EQ(e->exact_x, mouth_x);
            EXPECT_EQ(e->exact_y, mouth_y);
            EXPECT_EQ(e->layer, &f.frames.layer(kLayerSprites));
        }
        EXPECT_EQ(value(*f.body, kSpitterTimer), 1.0);
        EXPECT_EQ(level_frame::TestSoundBank::heard(28), (level_frame::TestSoundBank::Heard{28, 0.8, -4}));
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(28), sound_pan(f.frames, body_x)) << "from the body where the tick found it";
        // Frame 3 still shows on the next tick: one spit per attack.
        f.tick();
        EXPECT_EQ(f.spits(), 1);
    }
}

TEST(SpitterSpitTest, TheSecondVariantPlaysItsSpitButFiresNothing) {
    Spitter f("0,1");
    f.floor_under();
    f.set_up();
    ASSERT_NE(f.body, nullptr);
    EXPECT_EQ(value(*f.body, kSpitterVariant), 2.0);
    f.attacking_at(89.5);
    f.tick();
    EXPECT_TRUE(f.body->is_animation("Spit2"));
    f.body->force_frame(3);
    for (int t = 0; t < 40; ++t) f.tick();
    EXPECT_EQ(f.spits(), 0);
    EXPECT_NE(value(*f.body, kSpitterState), kSpitterAttacking) << "the attack still ends";
}

TEST(SpitterSpitTest, ABodyGoesAsSoonAsItsNpcHasNoHealthLeft) {
    Spitter f;
    f.floor_under();
    f.set_up();
    ASSERT_NE(f.body, nullptr);
    set_value(*f.npc, kNpcHealth, 0);
    f.tick();
    EXPECT_TRUE(is_destroyed(*f.body));
}

// In its hurt window the body is drawn red and shaken r(17) down and r(17)
// across from 8 above and left of its place: at the tops of the draws 8
// below and right.
TEST(SpitterSpitTest, AHurtBodyIsShakenRedRoundItsPlace) {
    Spitter f;
    f.floor_under();
    f.set_up();
    ASSERT_NE(f.body, nullptr);
    const double x = f.body->exact_x;
    const double y = f.body->exact_y;
    set_value(*f.npc, kNpcVulnerable, kEnemyHurt);
    random_seed = level_frame::seed_for({{17, 16}, {17, 16}});
    f.tick();
    EXPECT_EQ(f.body->exact_x, x + 8);
    EXPECT_EQ(f.body->exact_y, y + 8);
    EXPECT_TRUE(third_area_test::colour_is(*f.body, Color{255, 0, 0, 255}));
}

TEST(SpitterTouchTest, ItHurtsThePlayerForTenOnlyInsideItsColumn) {
    for (double dx : {-24.0, 0.0, 24.0, -25.0, 25.0}) {
        SCOPED_TRACE(dx);
        Spitter f;
        f.floor_under();
        f.set_up();
        f.player->set_position(500 + dx, 500);
        f.tick();
        const bool inside = std::abs(dx) <= 24;
        EXPECT_EQ(f.player_hits(), inside ? 1 : 0);
        if (inside) {
            EXPECT_NE(first_instance_where(f.frames, kRandomsList, value_equals(kRandomsValue2, 10)), nullptr);
        }
    }
}

}  // namespace
