// Hit boxes, scene actors, the editors of enemies, actors, the player and
// the camera, and the scene interpreter's walls, boxes, map cells and
// characters made by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "level_frame_support.h"

namespace spawners_test {

using level_test::LevelFixture;

// Each test drives the spawn and edit routines on the fixture's own frames and reads what they
// made with made(), before or after the new instances are committed to the lists.
class SpawnerTest : public ::testing::Test, public LevelFixture {
protected:
    // Spawns one box at 100, 200 from a text of comma-separated keys and hands it back. The
    // position is fixed so that a test can tell when an X or Y key has replaced it.
    Sprite& hitbox(const std::string& text) {
        call_routine<kNpcList>(frames, kSpawnHitbox, layer_index(frames, "Collisions"), 100, 200, text);
        EXPECT_EQ(made(kRandomsList).size(), 1u);
        Sprite& box = *made(kRandomsList).back();
        // Committing empties the pending instances, so the next call in a loop again counts
        // exactly one box.
        frames.commit_new_instances();
        return box;
    }
};

TEST_F(SpawnerTest, HitBoxKeys) {
    struct Case {
        const char* text;
        std::function<void(const Sprite&)> check;
    };
    // A key takes either one value or none: HitPlayer, HitEnemy and HitAll stand alone, so in
    // "HitPlayer,Damage,14" the word after the flag is read as the next key. Value 3 holds whom
    // the box hits: 0 for enemies, 1 for all, 2 for the player. ManualType turns a name into a
    // number.
    const std::vector<Case> cases = {
        {"Width,128,Height,94,HitPlayer,Damage,14",
         [](const Sprite& b) {
             EXPECT_FLOAT_EQ(b.get_scaled_width(), 128.0f);
             EXPECT_FLOAT_EQ(b.get_scaled_height(), 94.0f);
             EXPECT_EQ(value(b, kRandomsValue3), 2.0) << "hurts the player";
             EXPECT_EQ(value(b, kRandomsValue2), 14.0);
         }},
        {"HitEnemy,Life,3,PostInvincible,30,DamageType,8",
         [](const Sprite& b) {
             EXPECT_EQ(value(b, kRandomsValue3), 0.0);
             EXPECT_EQ(value(b, kRandomsValue1), 3.0);
             EXPECT_EQ(value(b, kRandomsValue4), 30.0);
             EXPECT_EQ(value(b, kRandomsDamageType), 8.0);
         }},
        {"HitAll,Damage,2.5", [](const Sprite& b) {
             EXPECT_EQ(value(b, kRandomsValue3), 1.0);
             EXPECT_EQ(value(b, kRandomsValue2), 2.5);
         }},
        {"ManualType,WrenchSpin", [](const Sprite& b) { EXPECT_EQ(value(b, kRandomsValue6), 101.0); }},
        {"ManualType,WrenchSwing", [](const Sprite& b) { EXPECT_EQ(value(b, kRandomsValue6), 102.0); }},
        {"ManualType,ChargeShot", [](const Sprite& b) { EXPECT_EQ(value(b, kRandomsValue6), -1.0); }},
        {"ManualType,Missile", [](const Sprite& b) { EXPECT_EQ(value(b, kRandomsValue6), 120.0); }},
        {"ManualType,Bomb", [](const Sprite& b) { EXPECT_EQ(value(b, kRandomsValue6), 100.0); }},
        {"ManualType,Hammer", [](const Sprite& b) { EXPECT_EQ(value(b, kRandomsValue6), 0.0); }},
        // Keys of no table here, with their values.
        {"Collision,Box,#Value2,9,Damage,5", [](const Sprite& b) { EXPECT_EQ(value(b, kRandomsValue2), 5.0); }},
        {"X,40,Y,50,AnimFrame,1,Angle,45",
         [](const Sprite& b) {
             // The keys replace the 100, 200 given to the routine, and AnimFrame in between uses
             // up its own value, so that Angle is still read as a key.
             EXPECT_EQ(b.x, 40);
             EXPECT_EQ(b.y, 50);
             EXPECT_FLOAT_EQ(b.angle, 45.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Sprite& box = hitbox(c.text);
        EXPECT_EQ(value(box, kRandomsType), 0.0) << "a hit box";
        EXPECT_EQ(layer_of(box), kLayerCollisions);
        c.check(box);
    }
}

TEST_F(SpawnerTest, AForcedScenePositionPlacesAHitBoxAfterItsKeys) {
    // X is forced and Y is 0, so one spawn shows both sides of the rule: 77 beats the key's 40,
    // while the key's 50 stands.
    working(frames).insert(kCutsceneX, 77);
    working(frames).insert(kCutsceneY, 0);
    const Sprite& box = hitbox("X,40,Y,50");
    EXPECT_EQ(box.x, 77);
    EXPECT_EQ(box.y, 50) << "0 forces nothing";
    // The spawn uses the forced position up. It reads 0 afterwards, which forces nothing on a
    // later box.
    EXPECT_EQ(working(frames).number(kCutsceneX), 0.0);
}

TEST_F(SpawnerTest, SceneActorsTakeTheEnemyKeysWithTheirOwnNames) {
    working(frames).insert(kCutsceneY, 333);
    // spawn_demo is called directly, so its parameters are laid out by hand: the layer's name in 1
    // and the key text in 4.
    numbers({0, 20, 30});
    frames.params.set_string(1, "Text");
    // A leading # stores a number in the named value and a leading ! stores a string, while plain
    // keys such as X and Animation act on the sprite itself.
    frames.params.set_string(4, "#FrameTrigger,3,!Patrol,left,X,5,Animation,Walk");
    spawn_demo(frames);
    ASSERT_EQ(made(kDemoList).size(), 1u);
    const Sprite& actor = *made(kDemoList)[0];
    EXPECT_EQ(layer_of(actor), kLayerText);
    EXPECT_EQ(value(actor, kDemoFrameTrigger), 3.0);
    EXPECT_EQ(string(actor, kDemoStrPatrol), "left");
    EXPECT_EQ(actor.x, 5);
    EXPECT_EQ(actor.y, 333) << "the forced position after the keys";
    EXPECT_EQ(actor.get_animation_name(), "Walk");
}

// An editor looks its target up by fixed value, not by selection, and must hand the selection back
// as the caller left it.
TEST_F(SpawnerTest, EditorsFindTheirInstanceByFixedValueAndKeepTheCallersSelection) {
    Sprite& a = put(create_NPC, 10, 10);
    Sprite& b = put(create_NPC, 20, 20);
    ObjectList& npcs = frames.list(kNpcList);
    // Only a is selected while the edit names b, so an editor that went by the selection would
    // change the wrong enemy.
    keep_if(npcs, [&](FrameObject& o) { return &o == &a; });
    working(frames).insert(kCutsceneY, 90);

    call_routine<kNpcList>(frames, kEditNpc, b.get_fixed_value(), std::string("#Health,50,X,30"));
    EXPECT_EQ(value(b, kNpcHealth), 50.0);
    EXPECT_EQ(b.x, 30);
    // The text has no Y key; 90 comes from the forced position, which applies to edits as well as
    // to spawns.
    EXPECT_EQ(b.y, 90);
    EXPECT_EQ(value(b, kNpcY), 90.0) << "an enemy's own position follows";
    EXPECT_EQ(value(a, kNpcHealth), 10.0);
    EXPECT_EQ(npcs.selected_count(), 1);
    EXPECT_EQ(npcs.first_selected(), &a);

    Sprite& actor = put(create_Demo, 0, 0);
    // Back to 0, so that the actor's edits below carry no forced position.
    working(frames).set(kCutsceneY, 0);
    call_routine<kDemoList>(frames, kEditDemo, actor.get_fixed_value(), std::string("#Shake,4"));
    EXPECT_EQ(value(actor, kDemoShake), 4.0);
    call_routine<kDemoList>(frames, kEditDemo, 12345.0, std::string("#Shake,9"));
    EXPECT_EQ(value(actor, kDemoShake), 4.0) << "no instance of that fixed value";
}

// Unlike the enemy editor, these neither apply the forced position nor use it up: X,44 leaves the
// camera at 44, and the 500 is still there at the end.
TEST_F(SpawnerTest, ThePlayerAndCameraEditorsIgnoreTheForcedPosition) {
    working(frames).insert(kCutsceneX, 500);
    struct Case {
        Routine editor;
        const char* text;
        // A function rather than a value, because it has to be read after the editor has run.
        std::function<double()> read;
        double expected;
    };
    const std::vector<Case> cases = {
        {kEditMother, "#Stop,1", [&] { return value(player_controller(frames), kMotherStop); }, 1},
        {kEditRobin, "#Shooting,2", [&] { return value(player_sprite(frames), kRobinShooting); }, 2},
        {kEditScroll, "#ShakeVel,6", [&] { return value(camera(frames), kScrollShakeVel); }, 6},
        {kEditScroll, "X,44", [&] { return camera(frames).exact_x; }, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        call_routine(frames, c.editor, 0, std::string(c.text));
        EXPECT_EQ(c.read(), c.expected);
    }
    EXPECT_EQ(working(frames).number(kCutsceneX), 500.0);
}

TEST_F(SpawnerTest, WallsBoxesAndMapCells) {
    // The arguments are the wall's own value, then x, y, width and height. The 7 lands in value 1,
    // by which the wall is later found and destroyed.
    call_routine(frames, kSpawnAreaBox, 7, 40, 50, 64, 720);
    ASSERT_EQ(made(kSolidBlockList).size(), 1u);
    Sprite& wall = *made(kSolidBlockList)[0];
    EXPECT_EQ(layer_of(wall), kLayerCollisions);
    EXPECT_EQ(wall.x, 40);
    EXPECT_FLOAT_EQ(wall.get_scaled_width(), 64.0f);
    EXPECT_FLOAT_EQ(wall.get_scaled_height(), 720.0f);
    EXPECT_EQ(value(wall, 1), 7.0);
    // Committed first, so that the wall is a live instance when the destroy routine searches for
    // value 7.
    frames.commit_new_instances();
    Sprite& other = put(create_object_246);
    set_value(other, 1, 8);
    call_routine(frames, kDestroyObject246ByValue, 7);
    // Destroying only marks the instance with a flag here, so both walls can still be read.
    EXPECT_NE(wall.flags & FrameObject::kDestroyed, 0u);
    EXPECT_EQ(other.flags & FrameObject::kDestroyed, 0u);

    for (double wait : {0.5, 2.0}) {
        SCOPED_TRACE(wait);
        // The lower-case name still finds the HUD layer.
        call_routine(frames, kSpawnObject88OnNamedLayer, std::string("hud"), 300, 400, 1234, wait);
        // Nothing is committed between the two passes, so the newest box is the last one.
        const Sprite& box = *made(kTextList).back();
        EXPECT_EQ(layer_of(box), kLayerHud);
        EXPECT_EQ(box.y, 400);
        EXPECT_EQ(value(box, 14), 1234.0);
        EXPECT_EQ(value(box, 12), wait == 2.0 ? 2.0 : 0.0) << "kept only when its whole part is not 0";
    }

    Array& cells = put(create_object_103);
    // A fractional column is cut, not rounded: 4.9 marks column 4.
    call_routine(frames, kMarkMapCell, 4.9, 6);
    EXPECT_EQ(cells.get_2d(4, 6).get_number(), 1.0);
    EXPECT_EQ(cells.get_3d(4, 6, 2).get_number(), 0.0);
}

TEST_F(SpawnerTest, CharactersAreMadeByTheirExactNameAndTakenOverByTheirActor) {
    // The forced position is added to the one given, not put in its place: 1000 + 30 gives 1030
    // and 200 - 40 gives 160.
    working(frames).insert(kCutsceneX, 1000);
    working(frames).insert(kCutsceneY, 200);
    Sprite& actor = put(create_Demo, 0, 0);
    set_value(actor, kDemoId, 4);
    set_value(actor, kDemoUid, 9);
    Sprite& bystander = put(create_Demo, 0, 0);
    set_value(bystander, kDemoId, 5);
    // Sent to the back first, so that the check below proves the routine brings the player forward
    // again.
    player_sprite(frames).move_to_back();

    testing::internal::CaptureStdout();
    // The last argument is the id of the actor to take over: the one with id 4 changes and the
    // bystander with id 5 does not.
    call_routine(frames, kDynamicCreateNpc, std::string("Mina"), kLayerFront, 30, -40, 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Dynamic create: N_Mina\n");
    ASSERT_EQ(made(kMinaList).size(), 1u);
    const Sprite& mina = *made(kMinaList)[0];
    EXPECT_EQ(mina.x, 1030);
    EXPECT_EQ(mina.y, 160);
    EXPECT_EQ(layer_of(mina), kLayerFront);
    EXPECT_EQ(working(frames).number(kCutsceneX), 1000.0) << "not consumed here";
    // The actor gets the plain 30, -40 without the forced offset, and its uid goes from 9 to -1.
    EXPECT_EQ(actor.x, 30);
    EXPECT_EQ(actor.exact_y, -40.0);
    EXPECT_EQ(value(actor, kDemoUid), -1.0);
    EXPECT_EQ(value(bystander, kDemoUid), 0.0);
    const Layer& sprites = *player_sprite(frames).layer;
    // An index equal to the layer's count is the topmost place.
    EXPECT_EQ(player_sprite(frames).get_index_in_layer(), sprites.count) << "the player in front";

    // Names are compared, not hashed: a name that is no type makes nothing.
    for (const char* name : {"Nobody", "mina", "Mina "}) {
        SCOPED_TRACE(name);
        // Clears what is still pending, Mina on the first pass, so that the empty list below
        // speaks for this name alone.
        frames.commit_new_instances();
        testing::internal::CaptureStdout();
        call_routine(frames, kDynamicCreateNpc, std::string(name), 2, 0, 0, 4);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Dynamic create: N_" + std::string(name) + "\nNo match found: N_" + name + "\n");
        EXPECT_TRUE(frames.new_instances.empty());
    }
}

TEST_F(SpawnerTest, NothingIsMadeOrEditedWhileTheSpawnersAreOff) {
    close(LevelFlag::kSpawners);
    // The enemy and the map array exist and the texts are valid, so the closed flag is the only
    // thing that can stop the calls.
    Sprite& npc = put(create_NPC, 10, 10);
    put(create_object_103);
    testing::internal::CaptureStdout();
    call_routine<kNpcList>(frames, kSpawnHitbox, layer_index(frames, "Collisions"), 1, 2, std::string("Damage,3"));
    call_routine(frames, kSpawnDemo, std::string("Sprites"), 1, 2, std::string("X,4"));
    call_routine(frames, kEditNpc, npc.get_fixed_value(), std::string("X,30"));
    call_routine(frames, kEditMother, 0, std::string("#Stop,1"));
    call_routine(frames, kSpawnAreaBox, 1, 2, 3, 4, 5);
    call_routine(frames, kSpawnObject88OnNamedLayer, std::string("HUD"), 1, 2, 3, 4);
    call_routine(frames, kDynamicCreateNpc, std::string("Mina"), 2, 0, 0, 4);
    // Mina is a known name, yet not even the "Dynamic create" line appears: the flag is tested
    // before anything is printed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(frames.new_instances.empty());
    EXPECT_EQ(npc.x, 10);
    EXPECT_EQ(value(player_controller(frames), kMotherStop), 0.0);
}

}  // namespace spawners_test
