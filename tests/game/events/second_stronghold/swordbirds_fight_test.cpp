// The swordbirds fight's frame: the start, the defeat that closes the fight
// in its own tick, the player's bounds, the camera and the developer keys.
#include <cmath>
#include <limits>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/second_stronghold/seen_effects.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace swordbirds_fight_test {

using seen_effects::seen;
using vanisher_swordbirds_test::FightFixture;

class SwordbirdsFightTest : public ::testing::Test, public FightFixture {
public:
    // The flag marks the fight as running, and the defeat test needs it set to see it cleared. The
    // loops below build plain FightFixture objects, which do not go through this constructor.
    SwordbirdsFightTest() { set_flag(frames, LevelFlag::kSwordbirdsFight, true); }
};

// Difficulty 2 halves the boss's health, 800 to 400, and the maximum with it, so the boss bar
// still starts full. Keys that a scene has already set are left alone, which lets it choose the
// first move.
TEST_F(SwordbirdsFightTest, TheStartMakesTheBossBehindElroAndInsertsOnlyAbsentKeys) {
    struct Case {
        double difficulty, health;
    };
    for (const Case c : {Case{0, 800}, Case{2, 400}}) {
        SCOPED_TRACE(c.difficulty);
        FightFixture f;
        set_global(f.frames, kGlobalDifficulty, c.difficulty);
        // Elro has to exist before the start, because the boss's sprite takes its place in the
        // layer from it: the sprite's next must be Elro.
        Sprite* elro = f.sprite(kElro3List, 1700, 576);
        f.set_key(kMeMove1, 3);  // a scene's choice before the start
        start_swordbirds_fight(f.frames);

        const auto bosses = f.made(kNpcList);
        ASSERT_EQ(bosses.size(), 1u);
        const Sprite& boss = *bosses[0];
        EXPECT_EQ(value(boss, kNpcType), kStrongholdBoss);
        EXPECT_EQ(boss.get_x(), 2256);
        EXPECT_EQ(boss.get_y(), 576);
        EXPECT_EQ(layer_index_of(boss), kLayerCollisions);
        EXPECT_EQ(value(boss, kNpcHealth), c.health);
        EXPECT_EQ(value(boss, kNpcMaxHealth), c.health);
        EXPECT_EQ(value(boss, kNpcDirection), -1);
        EXPECT_EQ(value(boss, kNpcMaxSpeed), 600);
        EXPECT_FLOAT_EQ(boss.get_scaled_width(), 22);
        EXPECT_FLOAT_EQ(boss.get_scaled_height(), 84);
        EXPECT_EQ(string(boss, kNpcStrWeaknesses), "1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1");

        const auto sprites = f.made(kLawrenceList);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0]->get_x(), 2256);
        EXPECT_EQ(layer_index_of(*sprites[0]), kLayerSprites);
        EXPECT_EQ(sprites[0]->next, elro) << "drawn just behind the player's Elro";

        EXPECT_EQ(f.key(kMeMove1), 3) << "the scene's move is kept";
        EXPECT_EQ(f.key(kMeCenter), 1920);
        EXPECT_EQ(f.key(kMeSpeed), 1);
        EXPECT_TRUE(f.has(kMeStart));
        EXPECT_TRUE(f.has(kMeLessBirds));
        EXPECT_TRUE(f.has(kLeapRate));
        EXPECT_EQ(working(f.frames).text(kMeTalk2), "3087,3089,3091,3093,0,3095,3097,3099,0,3100,3101,3102");
        EXPECT_FALSE(f.has(kMeBehave2)) << "the behaviour's keys come with the behaviour";
        int bar = 0;
        // Other HUD items are passed over, so the 5 counts the pieces of the boss bar alone.
        for (const Sprite* item : f.made(kHudItemList)) {
            bar += in_range(value(*item, kHudItemKind), kHudKindBossTrail, kHudKindBossBox) ? 1 : 0;
        }
        EXPECT_EQ(bar, 5) << "the boss bar";
    }
}

// The link between an actor and its sprite is the sprite's fixed value held in kDemoUid. Two
// sprites of the same list are made, each held by a different actor, so removing by list alone
// would destroy the wrong one as well.
TEST_F(SwordbirdsFightTest, TheStartRemovesTheSpriteAnEarlierSceneLeftAndFreesItsActor) {
    Sprite* held = sprite(kLawrenceList, 2000, 576);
    Sprite* other = sprite(kLawrenceList, 2100, 576);
    Sprite* actor = make(kDemoList, 2000, 576, kLayerCollisions);
    set_value(*actor, kDemoId, kSwordbirdsBossActor);
    set_value(*actor, kDemoUid, held->get_fixed_value());
    Sprite* elro_actor = make(kDemoList, 1800, 576, kLayerCollisions);
    set_value(*elro_actor, kDemoId, kSwordbirdsElroActor);
    set_value(*elro_actor, kDemoUid, other->get_fixed_value());
    start_swordbirds_fight(frames);
    EXPECT_TRUE(is_destroyed(*held));
    EXPECT_FALSE(is_destroyed(*other)) << "only the sprite the boss's actor holds";
    EXPECT_EQ(value(*actor, kDemoUid), 0);
    EXPECT_EQ(value(*elro_actor, kDemoUid), other->get_fixed_value());

    // With no sprite of its own left, the actor keeps its link.
    FightFixture f;
    Sprite* lone = f.make(kDemoList, 2000, 576, kLayerCollisions);
    set_value(*lone, kDemoId, kSwordbirdsBossActor);
    set_value(*lone, kDemoUid, 12345);
    start_swordbirds_fight(f.frames);
    // 12345 belongs to no sprite, so nothing is destroyed and the link stays. The 0 above is thus
    // written along with a removal and not on every start.
    EXPECT_EQ(value(*lone, kDemoUid), 12345);
}

// The first run finds no fight and starts one; the second sees the health at 0 and does the whole
// closing. next_tick() between them keeps what the start made out of the later made() lists.
TEST_F(SwordbirdsFightTest, TheDefeatClosesTheFightInTheSameTick) {
    const Sprite* elro = sprite(kElro3List, 1700, 576);
    Sprite* old_actor = make(kDemoList, 0, 0, kLayerCollisions);
    set_value(*old_actor, kDemoId, kSwordbirdsBossActor);
    run_swordbirds_boss_fight(frames);  // the start
    next_tick();
    Sprite* boss = npcs_of(kStrongholdBoss).at(0);
    Sprite* lawrence = live_instances(kLawrenceList, [](const Sprite&) { return true; }).at(0);
    // The sprite is moved away from the boss's body at 2256 to show which of the two the closing
    // goes by. The player ends at 2200 - 124 = 2076, and the new actors stand at 2200 and 2076.
    lawrence->set_position(2200, 576);
    set_value(*boss, kNpcHealth, 0);
    working(frames).insert(kSnowShow, 50);
    set_value(*player, kMotherDirection, -1);

    run_swordbirds_boss_fight(frames);

    EXPECT_FALSE(flag(frames, LevelFlag::kSwordbirdsFight));
    for (StoreKey k : {kMeStart, kMeDeath, kMeDeath2, kMeMove1, kMeCenter, kMeTalk2, kSnowShow}) {
        EXPECT_FALSE(working(frames).has(k)) << k.text << " survives the clear";
    }
    // The scene's number is in the same working store as the keys that were cleared, so it has to
    // be there after the clear, or the closing scene would have nothing to start from.
    EXPECT_EQ(working(frames).number(kCutsceneNo), 2) << "the closing scene";
    EXPECT_EQ(value(*player, kMotherDirection), 1);
    EXPECT_EQ(value(*player, kMotherX), 2200 - 124);
    EXPECT_TRUE(lawrence->is_animation("Hurt"));
    EXPECT_TRUE(elro->is_animation("Sword Idle"));
    // Two flashes on the collisions' layer at its origin: red at 500 fading
    // by 400, and one of life 1 gone after its first death tick.
    std::vector<std::vector<double>> flashes;
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) != kEffectViewOverlay) continue;
        flashes.push_back(seen(*e));
        // seen() gives 13 values; the life is added as a 14th, since it is what tells a flash that
        // dies at once from one that fades.
        flashes.back().push_back(value(*e, kEffectsLife));
    }
    EXPECT_EQ(flashes, (std::vector<std::vector<double>>{
                           {0, 0, kLayerCollisions, 23, 1280, 720, 500, 400, 0, 255, 0, 0, 255, 0},
                           {0, 0, kLayerCollisions, 23, 1280, 720, 100, 0, 3, 255, 255, 255, 255, 1}}));

    EXPECT_TRUE(is_destroyed(*old_actor));
    const auto actors = made(kDemoList);
    ASSERT_EQ(actors.size(), 2u);
    // This is a new Elro for the scene's actor to hold. The one made at the top of the test
    // belongs to an earlier tick and is not in the list.
    const auto elros = made(kElro3List);
    ASSERT_EQ(elros.size(), 1u);
    EXPECT_EQ(value(*actors[0], kDemoId), kSwordbirdsBossActor);
    EXPECT_EQ(value(*actors[0], kDemoUid), lawrence->get_fixed_value());
    EXPECT_EQ(value(*actors[0], kDemoDirection), -1);
    EXPECT_EQ(actors[0]->get_x(), 2200);
    EXPECT_EQ(elros[0]->get_x(), 2076);
    EXPECT_EQ(elros[0]->get_y(), 576);
    EXPECT_TRUE(elros[0]->is_animation("Sword Idle"));
    EXPECT_EQ(elros[0]->get_index_in_layer(), 1) << "at the back of the sprites";
    EXPECT_EQ(value(*actors[1], kDemoId), kSwordbirdsElroActor);
    EXPECT_EQ(value(*actors[1], kDemoUid), elros[0]->get_fixed_value());
    EXPECT_EQ(value(*actors[1], kDemoDirection), 1);
    EXPECT_EQ(actors[1]->get_x(), 2076);
}

// The right bound is the boss's rounded x less 52, so 2256 gives 2204. The left bound is kMeCenter
// less 616, so 1920 gives 1304. Both are written even when the player is exactly on them.
TEST_F(SwordbirdsFightTest, ThePlayerStaysLeftOfTheBossButForThePunchAndRightOfTheArenaEdge) {
    struct Case {
        const char* what;
        double boss_x, player_x, move;
        double x_after;  // the controller's "x" (and its place, rounded); NaN: untouched
    };
    const double untouched = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"past the boss's reach", 2256, 2210, 0, 2204},
        {"at the reach exactly", 2256, 2204, 0, 2204},
        {"short of the reach", 2256, 2203, 0, untouched},
        {"the punch may pass", 2256, 2210, 4, untouched},
        {"the body put at its rounded x", 2256.5, 2230, 0, 2205},
        {"past the arena's left edge", 2256, 1200.4, 0, 1304},
        {"at the left edge exactly", 2256, 1304, 0, 1304},
        {"inside the arena", 2256, 1500, 0, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        f.set_key(kMeCenter, 1920);
        f.set_key(kMeMove1, c.move);
        Sprite* b = f.boss(c.boss_x, 576, 800, 800);
        f.player->set_x(c.player_x);
        // The -1 is a mark that no bound could produce, so finding it again proves that the
        // controller's x was not written.
        set_value(*f.player, kMotherX, -1);
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { update_swordbirds_health_and_bounds(f.frames); });
        if (std::isnan(c.x_after)) {
            EXPECT_EQ(value(*f.player, kMotherX), -1);
            EXPECT_EQ(f.player->exact_x, c.player_x);
        } else {
            EXPECT_EQ(value(*f.player, kMotherX), c.x_after);
            EXPECT_EQ(f.player->exact_x, round_half_up(c.x_after));
        }
        // The body is rounded before the reach is taken from it: 2256.5 becomes 2257, and the
        // player is stopped at 2257 - 52 = 2205.
        EXPECT_EQ(b->exact_x, round_half_up(c.boss_x)) << "the body follows its x";
    }
}

TEST_F(SwordbirdsFightTest, TheCameraIsHeldOnTheCentreOnlyWhileScrollIsZeroOutsideScenes) {
    struct Case {
        const char* what;
        bool scroll_present;
        double scroll, cutscene;
        bool held;
    };
    const Case cases[] = {
        {"locked", true, 0, 0, true},
        {"released", true, 1, 0, false},
        {"in a scene", true, 0, 1, false},
        {"no lock key", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        // With kMeStart present the run goes on with a fight and does not start one, so the
        // start's own keys cannot get in the way of the case. The last case shows that a missing
        // kMeScroll is not read as 0: without the key the camera stays free.
        f.set_key(kMeStart, 0);
        f.set_key(kMeCenter, 1920);
        if (c.scroll_present) f.set_key(kMeScroll, c.scroll);
        set_value(*f.player, kMotherCutscene, c.cutscene);
        run_swordbirds_boss_fight(f.frames);
        EXPECT_EQ(value(*f.view, kReferenceCameraHeld), c.held ? 1 : 0);
        EXPECT_EQ(value(*f.view_camera, kScrollSlideX), c.held ? 1920 : 0);
    }
}

// The keys are handled before the fight's steps in the same run. The wave is therefore one tick
// old when it is checked: kMeBirds3 keeps the full 110 while kMeBirds2 has gone down to 109.
TEST_F(SwordbirdsFightTest, TheDeveloperKeysNeedDeveloperModeAndLeftShift) {
    struct Case {
        const char* what;
        double developer;
        bool shift;
        int key;
        double birds1, birds2, birds3, move1;
    };
    const Case cases[] = {
        {"a bird wave, its first tick run", 1, true, SDLK_b, 1, 109, 110, 0},
        {"move 2, after the reset", 1, true, SDLK_2, 0, 0, 0, 2},
        {"not without Shift", 1, false, SDLK_b, 0, 0, 0, 0},
        {"not outside developer mode", 0, true, SDLK_3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        start_swordbirds_fight(f.frames);
        // The 7 shows whether the moves were reset. Move 2 clears it to 0 before writing kMeMove1,
        // as a reset after that would wipe the chosen move; the bird key leaves it alone.
        f.set_key(kMeMove3, 7);
        set_global(f.frames, kGlobalDeveloperMode, c.developer);
        f.key_press(c.key, c.shift);
        run_swordbirds_boss_fight(f.frames);
        EXPECT_EQ(f.key(kMeBirds1), c.birds1);
        EXPECT_EQ(f.key(kMeBirds2), c.birds2);
        EXPECT_EQ(f.key(kMeBirds3), c.birds3);
        EXPECT_EQ(f.key(kMeMove1), c.move1);
        EXPECT_EQ(f.key(kMeMove3), c.move1 != 0 ? 0 : 7) << "a move key resets the moves first";
    }
}

}  // namespace swordbirds_fight_test
