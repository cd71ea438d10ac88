/*
 * Runs the house's story routine with the area set to "house" and the room name chosen by each
 * test, covering the boat scene and the ferry key in "3+" and the mechanic in "4+". Story progress
 * is a stage number under kVillage17 in the progress store, which selects what a tick does and is
 * moved on by it. The mechanic is a pair, an NPC that holds the state and a sprite that shows it,
 * so the tests set values on the first and read sizes and frames from the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mechanic.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object260.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace house_ferry_test {

// Holds no gtest base itself, so that the plain tests and the two parameterised ones can each join
// it with the base they need.
class HouseRoomsFixture : public level_frame::LevelFrameFixture {
protected:
    HouseRoomsFixture() {
        // Each type starts on another animation, so that the one a scene asks for shows.
        enter_level({{kMechanicList, level_frame::still_animations({"Idle", "Stills"}, 3)},
                     {kRobinList, level_frame::still_animations({"Stand", "Stills"}, 4)},
                     {kEffectsList, level_frame::still_animations({"Default", "Stars"}, 1)}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPause, 0);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        sounds.add_sound(56);
    }
    void in_room(const char* room) { set_string(level_controller(frames), kLevelControllerStrRoom, room); }
    void tick() {
        ++frames.loop_count;
        level_frame::logged([&] { run_story_house(frames); });
    }
    // Lowers the started global for one tick only; putting it back to 1 keeps the ticks that
    // follow from counting as entries.
    void enter() {
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        set_global(frames, kGlobalRoomStarted, 1);
    }
    // The defaults and the type -20 are those of the NPC the room makes on entry, so a test can
    // place him without an entry tick.
    Sprite& mechanic_npc(int x = 1216, int y = 512) {
        Sprite& npc = place(kNpcList, x, y);
        set_value(npc, kNpcType, -20);
        return npc;
    }
    level_frame::TestSoundBank sounds;
    Store p = progress(frames);
    Store w = working(frames);
};

class HouseRoomsTest : public ::testing::Test, public HouseRoomsFixture {};

TEST_F(HouseRoomsTest, StageFourteenStartsTheBoatScene) {
    in_room("3+");
    p.insert(kVillage17, 14);
    tick();
    // The stage moves on in the same tick that sets the player up, so the next tick no longer
    // finds 14.
    EXPECT_EQ(p.number(kVillage17), 15);
    const Sprite& player = player_controller(frames);
    EXPECT_EQ(value(player, kMotherX), 578);
    EXPECT_EQ(value(player, kMotherSpeed2), 450);
    EXPECT_EQ(value(player, kMotherCutscene), 1);
    EXPECT_EQ(value(player, kMotherStop), 1);
    EXPECT_TRUE(player_sprite(frames).is_animation("Stills"));
    EXPECT_EQ(player_sprite(frames).get_frame(), 3);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

TEST_F(HouseRoomsTest, TheBoatScenePlaysWithItsEngineOnlyWhileEffectsAreOn) {
    in_room("3+");
    Sprite& door = place(kDoorList);
    w.insert(kBoatie, 0);
    tick();
    EXPECT_FALSE(w.has(kBoatie));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(value(door, kDoorLocked), 1);
    // The scene has started and the door is locked even so: a missing volume key silences the
    // engine without holding up the request.
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(56), -1) << "\"basefx_vol\" absent";

    w.insert(kBaseFxVolume, 9);
    settings(frames).insert(kSetting3, 0);
    settings(frames).set(kSetting3, 0);
    // The first tick used the request up, so it has to be planted again for the sound to get its
    // chance.
    w.insert(kBoatie, 0);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(56), 0);
    EXPECT_DOUBLE_EQ(AudioManager::channels[0].frequency, 0.5);
    EXPECT_NEAR(AudioManager::channels[0].volume_db, -31, 1e-4);
}

TEST_F(HouseRoomsTest, GoFerrierMakesOneKeyAndTheKeysOpenTheDoors) {
    in_room("3+");
    Sprite& door = place(kDoorList);
    set_value(door, kDoorLocked, 1);
    // The value counts here, not just the key: 0 asks for the key object, and the 1 written back
    // keeps later ticks from making another.
    p.insert(kGoFerrier, 0);
    tick();
    EXPECT_EQ(p.number(kGoFerrier), 1);
    const std::vector<Sprite*> keys = made(kObject162List);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(value(*keys[0], kObject162Kind), 8);
    EXPECT_EQ((std::vector<int>{keys[0]->get_x(), keys[0]->get_y(), layer_index_of(*keys[0])}),
              (std::vector<int>{-200, 0, kLayerCollisions}))
        << "made out of sight to the left";
    EXPECT_EQ(value(*keys[0], kObject162KeyPlacedX), 1214);
    EXPECT_EQ(value(*keys[0], kObject162KeyPlacedY), 470);
    EXPECT_EQ(value(*keys[0], kObject162KeyCarrierSpeed2), -400);
    // After a commit made() lists only newer instances, so an empty list below means that nothing
    // was added, not that the first key has gone.
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kObject162List).empty()) << "no second key";
    EXPECT_EQ(value(door, kDoorLocked), 1);
    // The door stayed locked while the key merely existed; it opens once the reference object
    // counts one.
    set_value(reference_object(frames), kReferenceKeys, 1);
    tick();
    EXPECT_EQ(value(door, kDoorLocked), 0);
}

// One stage and what an entry at that stage must give. The cases 22 to 25 sit on both sides of the
// two limits: stunned from 23, no longer made from 25.
struct EntryCase {
    double stage;
    bool made;
    bool stunned;
};

class MechanicEntryTest : public ::testing::TestWithParam<EntryCase>, public HouseRoomsFixture {};

TEST_P(MechanicEntryTest, TheMechanicIsMadeOnEachEntryBelow25AndStunnedAt23And24) {
    const EntryCase& c = GetParam();
    in_room("4+");
    p.insert(kVillage17, c.stage);
    enter();
    const std::vector<Sprite*> npcs = made(kNpcList);
    ASSERT_EQ(npcs.size(), c.made ? 1u : 0u);
    ASSERT_EQ(made(kMechanicList).size(), c.made ? 1u : 0u);
    int stars = 0;
    for (Sprite* e : made(kEffectsList)) {
        // Position, layer and animation must all match, so stars in a wrong place count as none.
        // The spot is 20 right of and 72 above the mechanic: 1216 + 20 = 1236 and 512 - 72 = 440.
        stars += e->get_x() == 1236 && e->get_y() == 440 && layer_index_of(*e) == kLayerSprites && e->is_animation("Stars")
                     ? 1
                     : 0;
    }
    EXPECT_EQ(stars, c.stunned ? 1 : 0);
    if (!c.made) return;
    const Sprite& mechanic = *made(kMechanicList)[0];
    EXPECT_EQ((std::vector<int>{npcs[0]->get_x(), npcs[0]->get_y(), layer_index_of(*npcs[0]), mechanic.get_x(),
                                mechanic.get_y(), layer_index_of(mechanic)}),
              (std::vector<int>{1216, 512, kLayerSprites, 1216, 512, kLayerSprites}))
        << "the NPC and its sprite made on one spot";
    EXPECT_EQ(value(*npcs[0], kNpcType), -20);
    EXPECT_EQ(value(*npcs[0], kNpcStompable), c.stunned ? 0 : 1);
    if (c.stunned) {
        EXPECT_TRUE(mechanic.is_animation("Stills"));
        EXPECT_EQ(mechanic.get_frame(), 2);
    }
    frames.commit_new_instances();
    enter();
    EXPECT_EQ(made(kNpcList).size(), 1u) << "again on the next entry";
}

INSTANTIATE_TEST_SUITE_P(Stages, MechanicEntryTest,
                         ::testing::Values(EntryCase{22, true, false}, EntryCase{23, true, true},
                                           EntryCase{24, true, true}, EntryCase{25, false, false}));

TEST_F(HouseRoomsTest, TheFreezeComesOncePerJump) {
    in_room("4+");
    p.insert(kVillage17, 20);
    Sprite& player = player_controller(frames);
    // The sprite stands at 0 while kMotherX says 1057, which shows that the freeze goes by the
    // stored x and not by the sprite's own position.
    player.set_position(0, 0);
    set_value(player, kMotherX, 1057);
    set_value(player, kMotherAir, 1);
    tick();
    EXPECT_EQ(value(player, kMotherStop), 1);
    set_value(player, kMotherStop, 0);
    tick();
    EXPECT_EQ(value(player, kMotherStop), 0) << "the same jump";
    // One tick on the ground arms the freeze again; going straight from air to air would still
    // count as the same jump.
    set_value(player, kMotherAir, 0);
    tick();
    set_value(player, kMotherAir, 1);
    tick();
    EXPECT_EQ(value(player, kMotherStop), 1) << "the next jump";

    set_value(player, kMotherStop, 0);
    set_value(player, kMotherAir, 0);
    // This tick on the ground matters: without it the last check would pass because of the jump
    // already used, and would say nothing about x 1056.
    tick();
    set_value(player, kMotherX, 1056);
    set_value(player, kMotherAir, 1);
    tick();
    EXPECT_EQ(value(player, kMotherStop), 0) << "not past x 1056";
}

TEST_F(HouseRoomsTest, LandingOnTheMechanicSetsStage23AndStandsThePlayerOnHim) {
    in_room("4+");
    p.insert(kVillage17, 20);
    Sprite& player = player_controller(frames);
    Sprite& npc = mechanic_npc(1216, 512);
    player.set_position(npc.get_x(), npc.get_y());
    set_value(player, kMotherX, 1100);
    // Stands for the freeze of the jump, so that the release on landing can be seen.
    set_value(player, kMotherStop, 1);
    tick();
    EXPECT_EQ(p.number(kVillage17), 23);
    EXPECT_EQ(value(player, kMotherStop), 0) << "released";
    EXPECT_EQ(value(player, kMotherY), npc.get_box_edge(1));
}

// Input values of the NPC and the size the mechanic must take. In these cases a side comes out as
// 2048 over its value: 2048 / 32 = 64 and 2048 / 16 = 128, with the width turned to -64 by a
// direction of -1. A value of 0 keeps the starting 10 on that side alone.
struct SizeCase {
    double width_value;
    double height_value;
    double direction;
    float width;
    float height;
};

class MechanicSizeTest : public ::testing::TestWithParam<SizeCase>, public HouseRoomsFixture {};

// The NPC stands 32 by 32 and the mechanic shows its 32-pixel placeholder,
// starting at 10 by 10.
TEST_P(MechanicSizeTest, TheMechanicIsSizedFromItsNpcAndAZeroSizeValueLeavesThatSide) {
    const SizeCase& c = GetParam();
    in_room("4+");
    p.insert(kVillage17, 25 - 1);
    Sprite& npc = mechanic_npc(700, 300);
    npc.set_width(32);
    npc.set_height(32);
    // Stage 24 with stompable 0 is the stunned state, as the entry cases have it, so this tick
    // brings no hit to change the picture.
    set_value(npc, kNpcStompable, 0);
    set_value(npc, kNpcWidth, c.width_value);
    set_value(npc, kNpcHeight, c.height_value);
    set_value(npc, kNpcDirection, c.direction);
    Sprite& mechanic = place(kMechanicList);
    mechanic.set_width(10);
    mechanic.set_height(10);
    tick();
    EXPECT_EQ(mechanic.get_x(), 700);
    EXPECT_EQ(mechanic.get_y(), 300);
    EXPECT_FLOAT_EQ(mechanic.get_scaled_width(), c.width);
    EXPECT_FLOAT_EQ(mechanic.get_scaled_height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MechanicSizeTest,
                         ::testing::Values(SizeCase{32, 16, -1, -64, 128}, SizeCase{64, 32, 1, 32, 64},
                                           SizeCase{0, 16, 1, 10, 128}, SizeCase{32, 0, 1, 64, 10}));

TEST_F(HouseRoomsTest, AHitMechanicIsSentUpAndStunnedWhenHeLands) {
    in_room("4+");
    p.insert(kVillage17, 20);
    Sprite& npc = mechanic_npc();
    set_value(npc, kNpcWidth, 32);
    set_value(npc, kNpcHeight, 32);
    // At 5 the tick only moves kNpcVariable to 1. The fall from 5 to 1 below is the hit, which
    // sends him up at -400 and sets stompable to 0.
    set_value(npc, kNpcStompable, 5);
    Sprite& mechanic = place(kMechanicList);
    tick();
    EXPECT_EQ(value(npc, kNpcVariable), 1);
    set_value(npc, kNpcStompable, 1);
    tick();
    EXPECT_EQ(value(npc, kNpcStompable), 0);
    EXPECT_EQ(value(npc, kNpcAir), 1);
    EXPECT_EQ(value(npc, kNpcSpeed2), -400);
    EXPECT_EQ(mechanic.get_frame(), 1);
    EXPECT_TRUE(made(kEffectsList).empty());
    // Listening starts after the launch, so the two sounds heard belong to the landing tick.
    sounds.hear(frames, {13, 24});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    set_value(npc, kNpcAir, 0);
    tick();
    // The landing's thud, a knock and a clang, both at -3 dB.
    EXPECT_EQ(level_frame::TestSoundBank::heard(13), (level_frame::TestSoundBank::Heard{13, 1.1, -3}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(24), (level_frame::TestSoundBank::Heard{24, 2, -3}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, npc.get_x())))
        << "both from the NPC";
    EXPECT_EQ(value(npc, kNpcVariable), 2);
    EXPECT_EQ(mechanic.get_frame(), 2);
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    const Sprite& stars = *made(kEffectsList)[0];
    EXPECT_EQ((std::vector<double>{static_cast<double>(stars.get_x()), static_cast<double>(stars.get_y()),
                                   static_cast<double>(layer_index_of(stars))}),
              (std::vector<double>{1236, 440, kLayerSprites}))
        << "the stars over the stomped mechanic";
    EXPECT_TRUE(stars.is_animation("Stars"));
    EXPECT_EQ(value(camera(frames), kScrollShake), 6);
    // He is still on the ground with kNpcVariable at 2, so a second tick must not repeat the
    // landing and its stars.
    tick();
    EXPECT_EQ(made(kEffectsList).size(), 1u) << "down once";
}

}  // namespace house_ferry_test
