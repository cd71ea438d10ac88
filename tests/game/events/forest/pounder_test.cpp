// The forest's pounder (type 23): its kill key, its shield items, the push,
// the instant kills, and its guard, pound and stun.
#include <vector>

#include "game/events/rooms/rooms.h"
#include "tests/game/events/forest/forest_enemy_fixture.h"

namespace {

// Built as a local object inside a TEST, not through TEST_F, so a test that loops over cases
// starts each one in a fresh room with nothing left over from the case before.
class Pounder : public forest_enemy_test::ForestEnemyFixture {
public:
    // The default data "0" does not start with 9, so a default pounder leaves no kill key. enemy()
    // makes just the NPC. The body is looked up after a tick of the area group, and the pointer is
    // null if none is linked to the NPC's id.
    explicit Pounder(const std::string& data = "0") {
        npc = enemy(kShockwoodPounder, 600, 500, data);
        tick();
        body = body_of(kChargingEyeList, *npc);
    }
    // Near the player, who it has seen, on the ground.
    void ready_to_pound() {
        // 100 to the right of the pounder: outside the 60 within which it pushes the player and
        // well inside the 520 beyond which its timer waits.
        player->set_position(700, 500);
        set_value(*npc, kNpcFindPlayer, kFindPlayerSeen);
    }
    // State, stun and timer are kept on the body, while health, facing and speed are kept on the
    // NPC, so a test has to write to the right one of the two.
    double state() const { return value(*body, kPounderState); }
    double stun() const { return value(*body, kPounderStun); }
    double timer() const { return value(*body, kPounderTimer); }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

TEST(PounderKillKeyTest, ADeadPounderWhoseDataStartsWith9LeavesItsKeyOnce) {
    // Two strings that start with 9, alone and followed by more, one that starts with another
    // digit, and the empty string, which must count as not remembered.
    for (const char* data : {"9", "9,4", "1", ""}) {
        SCOPED_TRACE(data);
        Pounder f(data);
        ASSERT_NE(f.body, nullptr);
        // rfind with position 0 can match at the very start only, so this is a "starts with" test.
        // The empty string gives npos and so false.
        const bool remembered = std::string(data).rfind("9", 0) == 0;
        const char* key = "bipedro_wood_3+_600_500";
        // Checks the literal against the builder of the key, so the test fails if the format used
        // by the room ever drifts from the one the pounder writes. The area and room parts come
        // from the fixture's enter("wood", "3+").
        EXPECT_EQ(beaten_enemy_key(f.frames, BeatenKey::kBiped, "600", "500"), key) << "the key the room reads";
        f.tick();
        EXPECT_FALSE(f.frames.progress().has_key(key)) << "not while alive";
        set_value(*f.npc, kNpcHealth, 0);
        f.tick();
        EXPECT_EQ(f.frames.progress().has_key(key), remembered);
        if (!remembered) continue;
        EXPECT_EQ(progress(f.frames).table().get_number(key), 0.0);
        // The key is written with 0, so writing it a second time would turn this 5 back into 0.
        // The NPC still has no health in the next tick, which is when a repeated write would show.
        f.frames.progress().set_double(key, 5);
        f.tick();
        EXPECT_EQ(progress(f.frames).table().get_number(key), 5.0) << "an existing key keeps its value";
    }
}

TEST(PounderGuardTest, ItFacesThePlayerAndShieldsItsFront) {
    Pounder f;
    // 200 to either side of the pounder at 600 is beyond the push, so the player stays where the
    // test puts it and the facing depends on its side alone.
    f.player->set_position(400, 500);
    f.tick();
    EXPECT_EQ(value(*f.npc, kNpcDirection), -1.0);
    EXPECT_EQ(value(*f.npc, kNpcWeakAngle), 5.0);
    f.player->set_position(800, 500);
    f.tick();
    EXPECT_EQ(value(*f.npc, kNpcDirection), 1.0);
    EXPECT_EQ(value(*f.npc, kNpcWeakAngle), 6.0) << "its shield side facing right";
}

TEST(PounderGuardTest, AHitStunsItByItsKindAndRaisesItsBlock) {
    struct Case {
        double hitby, stun, speed;
    };
    // The last row has no hit kind. It still raises the block, because the invincible sound is
    // set, but it adds neither stun nor speed.
    const Case cases[] = {{-2, -200, -300}, {-4, -150, -300}, {-6, -150, -300},
                          {-5, -250, -650}, {-1, -15, -100},  {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitby);
        Pounder f;
        f.player->set_position(800, 500);
        f.tick();
        set_value(*f.npc, kNpcInvinciSound, 1);
        set_value(*f.npc, kNpcHitBy, c.hitby);
        // For kind -2 the stun goes from -500 to -200 and ends the tick at -199. Keeping the
        // longer of the two would leave -499.
        set_value(*f.body, kPounderStun, -500);  // a longer stun is restarted from the hit's own
        // Without a hit kind nothing restarts the stun, so a leftover -500 would merely count on
        // to -499 and hide the expected 0.
        if (c.hitby >= 0) set_value(*f.body, kPounderStun, 0);
        // A stun harder than -15 trembles the body r(5) down and r(5) - 2
        // across from its NPC, both drawn here at their tops.
        random_seed = level_frame::seed_for({{5, 4}, {5, 4}});
        f.tick();
        EXPECT_TRUE(f.body->is_animation("Block"));
        EXPECT_NEAR(f.stun(), c.stun == 0 ? 0 : c.stun + 1, 1e-9) << "then counted back a tick";
        if (c.stun < -15) {
            // Both draws are 4, so the body stands 4 - 2 = 2 across and 4 down from the NPC's
            // rounded place. The case of -15 is not checked, since it does not tremble.
            EXPECT_EQ(f.body->exact_x, round_half_up(value(*f.npc, kNpcX)) + 2);
            EXPECT_EQ(f.body->exact_y, round_half_up(value(*f.npc, kNpcY)) + 4);
        }
        EXPECT_EQ(value(*f.npc, kNpcSpeed), c.speed);
    }
}

TEST(PounderPoundTest, ThePlayerNearForFortyUnitsStartsAPoundThatStrikesOnFrame7) {
    Pounder f;
    f.ready_to_pound();
    // The timer gains 1 a tick while the player is near, so 39 ticks stop just short of the 40
    // that starts the pound.
    for (int t = 0; t < 39; ++t) f.tick();
    EXPECT_EQ(f.state(), kPounderGuarding);
    EXPECT_NEAR(f.timer(), 39, 1e-9);
    f.tick();
    EXPECT_EQ(f.state(), kPounderPounding);
    EXPECT_EQ(f.timer(), 1.0) << "the pound starts in the same tick";
    EXPECT_TRUE(f.body->is_animation("Pound"));
    const std::vector<Sprite*> marks =
        level_frame::live_instances(f.frames, kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(value(*marks[0], kEffectsX), f.npc->exact_x) << "its mark 1.2 of its heights over it";
    EXPECT_EQ(value(*marks[0], kEffectsY), f.npc->exact_y - f.npc->get_scaled_height() * 1.2);
    EXPECT_EQ(marks[0]->get_frame(), 33);
    // The animation is forced ahead of the wind-up, at timer 2, and has to be set back to frame 4.
    // After 30 more ticks the body is let on to frame 5.
    f.body->force_frame(6);
    f.tick();
    EXPECT_EQ(f.body->get_frame(), 4) << "held back until the wind-up is over";
    for (int t = 0; t < 30; ++t) f.tick();
    EXPECT_EQ(f.body->get_frame(), 5);
    enemy_test::Ears ears(f.frames);
    // Two ticks on the same frame must give one whoosh. Ending at 501 shows one jump to 500 and
    // one count, not two jumps.
    f.body->force_frame(6);
    f.tick();
    f.tick();
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{80, 1, -2}})) << "the swing's whoosh, once";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.body->exact_x)}));
    EXPECT_EQ(f.timer(), 501.0) << "moved to 500, then counted on";
    f.body->force_frame(7);
    f.tick();
    EXPECT_EQ(f.timer(), 1000.0);
    EXPECT_EQ(f.count(kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) == kHitPlayer &&
               value(r, kRandomsValue2) == 15;
    }), 1);
    EXPECT_EQ(value(camera(f.frames), kScrollShake), 10.0);
    f.body->force_frame(14);
    f.tick();
    EXPECT_EQ(f.state(), kPounderGuarding);
    // Starting from -60 leaves 100 units before the timer reaches 40 again, so there is a pause
    // between two pounds.
    EXPECT_EQ(f.timer(), -60.0);
    EXPECT_TRUE(f.body->is_animation("Default"));
}

TEST(PounderPoundTest, APlayerWhoGetsBehindItCancelsThePoundAndFarAwayTheTimerWaits) {
    Pounder f;
    f.ready_to_pound();
    // One tick takes 39.5 past 40, which starts the pound without running the whole wait.
    set_value(*f.body, kPounderTimer, 39.5);
    f.tick();
    ASSERT_EQ(f.state(), kPounderPounding);
    f.player->set_position(500, 500);
    f.tick();
    EXPECT_EQ(f.state(), kPounderGuarding);
    EXPECT_EQ(value(*f.npc, kNpcDirection), -1.0);
    set_value(*f.body, kPounderTimer, 12);
    // This is x 0, 600 away. The timer must neither count nor reset, so the 12 set above has to
    // come back unchanged.
    f.player->set_position(600 - 600, 500);
    f.tick();
    EXPECT_EQ(f.timer(), 12.0) << "the player beyond 520";
}

TEST(PounderPushTest, APlayerWithin60IsPushedAwayAndOneAtItsMiddleBothWays) {
    struct Case {
        double player_x, moved;
    };
    // At 650 the player is moved by 600 * 1.5 / 60 = 15 to 665, and at 550 to 535. At 600 both
    // pushes apply and cancel out, and at 661 the player is one pixel out of reach.
    for (const Case& c : {Case{650, 1}, Case{550, -1}, Case{600, 0}, Case{661, 0}}) {
        SCOPED_TRACE(c.player_x);
        Pounder f;
        f.player->set_position(c.player_x, 500);
        set_value(*f.player, kMotherX, c.player_x);
        set_value(*f.player, kMotherMaxSpeed, 600);
        f.tick();
        EXPECT_NEAR(value(*f.player, kMotherX), c.player_x + c.moved * 600 * 1.5 / 60, 1e-9);
    }
}

TEST(PounderPoundTest, ALandingFromAFallThudsAndShakesTheView) {
    Pounder f;
    set_value(*f.npc, kNpcAir, 1);
    // The falling tick has to come first, since the thud belongs to the change from falling to
    // standing. The ears are attached after it so that they record the landing alone.
    f.tick();
    EXPECT_TRUE(f.body->is_animation("Fall"));
    enemy_test::Ears ears(f.frames);
    set_value(*f.npc, kNpcAir, 0);
    f.tick();
    EXPECT_TRUE(f.body->is_animation("Default"));
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{13, 1.1, -1}}));
    EXPECT_EQ(value(camera(f.frames), kScrollShake), 4.0);
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, f.body->exact_x)}));
    // Its dust (a spawner of kind 3 at 2.6) rises where the body lands, on
    // the body's layer.
    const std::vector<Sprite*> dust = level_frame::live_instances(f.frames, kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsValue2) == 3 && value(r, kRandomsValue5) == 2.6;
    });
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->exact_x, f.body->exact_x);
    EXPECT_EQ(dust[0]->exact_y, f.body->exact_y);
    EXPECT_EQ(layer_index_of(*dust[0]), layer_index_of(*f.body));
}

TEST(PounderKillTest, HazardTilesAndKillerEffectsTakeEveryNpcTheyTouchWhileAPounderLives) {
    for (const bool tile_hazard : {true, false}) {
        SCOPED_TRACE(tile_hazard ? "a hazard tile" : "a killer effect");
        Pounder f;
        // An NPC of another type on the same spot, so the hazard touches both it and the pounder.
        Sprite* other = f.enemy(25, 600, 500);
        set_value(*other, kNpcHealth, 40);
        set_value(*other, kNpcMaxHealth, 40);
        Sprite* hazard = nullptr;
        if (tile_hazard) {
            hazard = f.add(static_cast<Sprite*>(create_object_219(600, 500)), 2);
            hazard->set_animation("a");
            hazard->force_frame(7);
        } else {
            hazard = f.add(static_cast<Sprite*>(create_Effects(600, 500)), 2);
            set_value(*hazard, kEffectsType, kNpcKillerEffect);
        }
        enemy_test::Ears ears(f.frames);
        random_seed = level_frame::seed_for({{200, 199}});
        // Kept from before the tick, so the pan is compared with where the NPC stood when it was
        // taken.
        const double first_x = f.npc->exact_x;
        f.tick();
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(38), 45) << "the crunch on its own channel";
        EXPECT_EQ(level_frame::TestSoundBank::heard(38), (enemy_test::Heard{38, 0.999, -4.5})) << "its rate drawn at the top";
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(38), sound_pan(f.frames, first_x)) << "from the first NPC it takes";
        EXPECT_EQ(value(*f.npc, kNpcHealth), 0.0);
        EXPECT_EQ(value(*other, kNpcHealth), 0.0) << "an NPC of another type too";
        if (!tile_hazard) continue;
        // The tile goes and the other NPC's health is restored, so the new killer effect is what
        // could take it now. With the pounder at 0 health the effect must do nothing.
        hazard->destroy();
        set_value(*other, kNpcHealth, 40);
        Sprite* killer = f.add(static_cast<Sprite*>(create_Effects(600, 500)), 2);
        set_value(*killer, kEffectsType, kNpcKillerEffect);
        f.tick();
        EXPECT_EQ(value(*other, kNpcHealth), 40.0) << "no pounder alive: nothing";
    }
}

TEST(PounderShieldTest, ANearShieldItemShieldsItUntilReleased) {
    // Uses the bare fixture because the item has to stand in the room before the pounder's first
    // tick, and Pounder ticks in its constructor.
    forest_enemy_test::ForestEnemyFixture f;
    Sprite* item = f.hideout(620, 500);
    Sprite* npc = f.enemy(kShockwoodPounder, 600, 500);
    f.tick();
    EXPECT_EQ(value(*item, kObject162RiderNpcId), value(*npc, kNpcId));
    f.tick();
    // The first tick links the item to the NPC, and the weaknesses are read after the next. The
    // seventh field is -1 both shielded and released, while the other ten switch between 0 and 1.
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "0,0,0,0,0,0,-1,0,0,0,0");
    set_value(*item, kObject162RiderState, 1);
    f.tick();
    EXPECT_EQ(value(*item, kObject162RiderNpcId), 0.0);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "1,1,1,1,1,1,-1,1,1,1,1");
}

}  // namespace
