/*
 * Checks room "42+" of the wood level by running run_story_wood one tick at a time and comparing
 * store keys, sprites and sounds with fixed numbers. AshRoomTest puts the room in place and
 * HidingTest adds a table of button presses to it. Each test seeds keys in the stores p and w,
 * places the sprites the room's code looks for, then ticks and reads back what changed. The order
 * matters: sprites and keys must exist before the tick that is to react to them, and several tests
 * go on from the state an earlier tick left.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_ash.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/events/level/routines.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace wood_ash_room_test {

using story_middle_fixture::animation;

// The animations given to StoryFixture need enough frames for the tests: "Crouch" is forced to
// frame 7 and "Default2" has 90 frames because a new arrow is expected at frame 81.
class AshRoomTest : public story_middle_fixture::StoryFixture {
protected:
    AshRoomTest()
        : StoryFixture("wood", run_story_wood,
                       {{kEffectsList, {animation("Default", 1), animation("Default2", 90)}},
                        {kMinaList, {animation("Default", 1), animation("Crouch", 8), animation("Shotgun Fire", 4)}},
                        {kHudItemList, {animation("Default", 1), animation("Character Pointer", 6)}}}) {
        // kStealth is not in this list; the timeline test expects the tick that makes Ash to turn
        // it on.
        for (LevelFlag f : {LevelFlag::kStoryDispatch, LevelFlag::kGameplay, LevelFlag::kSharedRoutines,
                            LevelFlag::kSpawners}) {
            set_flag(frames, f, true);
        }
        init_parameter_keys(frames);
        in_room("42+");
        frames.loop_count = 10;
    }
    // The id is what the room's code tells actors apart by: 3 gives the arrow its place, 1 becomes
    // Ash and 301 is Laurelai's.
    Sprite& actor(double id, int x = 500, int y = 300) {
        Sprite& a = place(kDemoList, x, y);
        set_value(a, kDemoId, id);
        return a;
    }
    // Only y is a parameter, since the tests follow these markers as they are moved up and down.
    Sprite& talker(int y) {
        Sprite& t = place(kMarkerList, 100, y);
        set_value(t, kMarkerKind, kMarkerKindMoon);
        return t;
    }
};

// ---------------------------------------------------------------------------
// Hiding.

struct HideCase {
    const char* name;
    bool behave;
    double held;
    double speed;
    // The pointer's countdown before the tick; a press counts only when it is 0.
    double wait;
    bool hides;
};
// Lets GoogleTest name the failing case in its message instead of dumping the struct's bytes.
void PrintTo(const HideCase& c, std::ostream* out) { *out << c.name; }

// GoogleTest builds a new fixture for each case, so no key or sprite carries over to the next one.
class HidingTest : public AshRoomTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HidingTest, OnlyThePressOfThisTickHides) {
    const HideCase& c = GetParam();
    if (c.behave) w.insert(kBehave, 0);
    set_value(input_helper(frames), kInputHelperAttackHeld, c.held);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherSpeed, c.speed);
    // These two values are the same in every case, so the outcome depends on the HideCase fields
    // alone.
    set_value(player, kMotherMoveState, 1);
    set_value(player, kMotherMove1, 0);
    Sprite& pointer = place(kHudItemList);
    set_value(pointer, kHudItemKind, kHudKindPointer);
    set_value(pointer, kPointerCountdown, c.wait);
    // Starts at 7 so that a reset to 0 can be told from a pointer nobody touched.
    set_value(pointer, kPointerFlash, 7);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {98});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(value(pointer, kPointerCountdown), c.hides ? 25 : c.wait);
    EXPECT_EQ(value(pointer, kPointerFlash), c.hides ? 0 : 7);
    EXPECT_EQ(level_frame::TestSoundBank::heard(),
              (c.hides ? level_frame::Sounds{{98, 3, -4}} : level_frame::Sounds{}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (c.hides ? std::vector<double>{0} : std::vector<double>{}))
        << "asked for at x 0";
}

// Each later row changes one condition of the first, so a failure points at the check that broke.
// For example, "a held button" differs only in held being 2 instead of 1.
INSTANTIATE_TEST_SUITE_P(Presses, HidingTest,
                         ::testing::Values(HideCase{"the press", true, 1, 0, 0, true},
                                           HideCase{"a held button", true, 2, 0, 0, false},
                                           HideCase{"moving", true, 1, 40, 0, false},
                                           HideCase{"the pointer waits", true, 1, 0, 5, false},
                                           HideCase{"no sneaking", false, 1, 0, 0, false}));

// The character value decides: the first tick pulls frame 7 back to 4, and once kMotherCharacter
// is 1 the same frame 7 stays.
TEST_F(AshRoomTest, CrouchingMinaIsHeldAtFrame4WhileThePlayerIsNotHer) {
    w.insert(kBehave, 0);
    Sprite& mina = place(kMinaList);
    mina.set_animation("Crouch");
    mina.force_frame(7);
    tick();
    EXPECT_EQ(mina.get_frame(), 4);
    mina.force_frame(7);
    set_value(player_controller(frames), kMotherCharacter, 1);
    tick();
    EXPECT_EQ(mina.get_frame(), 7);
}

// ---------------------------------------------------------------------------
// The story.

TEST_F(AshRoomTest, TheStartAshTimelineMakesAshOnlyWithActor1) {
    // With the default position (500, 300) the arrow is expected 50 above the actor, at y 250.
    actor(3);
    w.insert(kStartAsh, 0);
    tick();
    // The clock jumps from 0 to 40 in a single tick instead of counting up by one.
    EXPECT_EQ(w.number(kStartAsh), 40);
    const std::vector<Sprite*> arrows = made(kEffectsList);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(value(*arrows[0], kEffectsType), kEnergyOrbEffect);
    EXPECT_EQ(value(*arrows[0], kEffectsVariable3), 1);
    EXPECT_EQ(arrows[0]->exact_y, 300 - 50);
    EXPECT_EQ(layer_index_of(*arrows[0]), kLayerFront);
    EXPECT_EQ(arrows[0]->get_frame(), 81);
    EXPECT_EQ(arrows[0]->get_scaled_width(), -122) << "an effect's width, mirrored";
    frames.commit_new_instances();

    w.set(kStartAsh, 90);
    tick();
    EXPECT_EQ(w.number(kStartAsh), 91) << "no actor 1: no Ash, the clock runs on";
    EXPECT_TRUE(made(kNpcList).empty());

    Sprite& one = actor(1, 700, 320);
    // Any value but 0 works here; the tick that makes Ash must clear it.
    set_value(one, kDemoUid, 55);
    tick();
    // With actor 1 present the clock skips from 91 to 95, whereas without it the tick before only
    // added 1.
    EXPECT_EQ(w.number(kStartAsh), 95);
    EXPECT_TRUE(flag(frames, LevelFlag::kStealth));
    const std::vector<Sprite*> ashes = made(kNpcList);
    ASSERT_EQ(ashes.size(), 1u);
    EXPECT_EQ(value(*ashes[0], kNpcType), kAshNpc);
    EXPECT_EQ(ashes[0]->exact_x, 700);
    EXPECT_EQ(value(*ashes[0], kNpcHealth), 330);
    EXPECT_EQ(value(*ashes[0], kNpcHeight), 112);
    EXPECT_EQ(value(one, kDemoUid), 0);
    frames.commit_new_instances();

    // One more tick from 139.5 finishes the timeline: its key goes, and the four HUD items and one
    // pickup appear.
    w.set(kStartAsh, 139.5);
    tick();
    EXPECT_FALSE(w.has(kStartAsh));
    std::vector<double> kinds;
    for (const Sprite* item : made(kHudItemList)) kinds.push_back(value(*item, kHudItemKind));
    // The vector comparison also fixes the order in which the items are made, 161 before 160.
    EXPECT_EQ(kinds, (std::vector<double>{161, 160, 162, 163}));
    const std::vector<Sprite*> hearts = made(kObject162List);
    ASSERT_EQ(hearts.size(), 1u);
    EXPECT_EQ(value(*hearts[0], kObject162Kind), kKindFloatingPickup);
}

// The arrow takes twice the scale of its Ash: a scale of -1 gives -2 image widths, and 0 gives 0.
TEST_F(AshRoomTest, ArrowsFaceTheirAshAndShowOrHideByTheirFlags) {
    Sprite& ash = place(kAshList);
    Sprite& arrow = place(kEffectsList);
    set_value(arrow, kEffectsType, kEnergyOrbEffect);
    set_value(arrow, kEffectsVariable4, 1);
    arrow.set_visible(false);
    ash.set_width(-static_cast<float>(ash.get_image_width()));
    tick();
    EXPECT_FLOAT_EQ(arrow.get_scaled_width(), -2.0f * static_cast<float>(arrow.get_image_width()));
    EXPECT_TRUE(arrow.is_visible());
    ash.set_width(0);
    // kEffectsVariable4 is still 1 from above, so both flags are set and the hiding one has to
    // win.
    set_value(arrow, kEffectsVariable3, 1);
    tick();
    EXPECT_FLOAT_EQ(arrow.get_scaled_width(), 0.0f);
    EXPECT_FALSE(arrow.is_visible()) << "hidden after shown";
}

// Two entries lower the talker by 1440 each, from 100 to 2980. The scene then raises it once, to
// 1540, so it does not return to where it began.
TEST_F(AshRoomTest, TheTalkersDropOnEveryEntryAndRiseOnlyWithTheScene) {
    Sprite& talk = talker(100);
    make_scene_arrays();
    for (int i = 0; i < 2; ++i) {
        entering("42+");
        tick();
    }
    EXPECT_EQ(talk.exact_y, 100 + 2 * 1440);
    p.insert(kTheConcernFlag, 5);
    p.insert_text(kParty, "2");
    p.insert(kAshArrows, 1);
    p.insert(kObjective, 2000);
    // The scene is expected on the next tick, with the concern key at 5 and the player standing
    // here.
    player_controller(frames).set_position(3072, 429);
    tick();
    EXPECT_EQ(p.number(kTheConcernFlag), 6);
    EXPECT_EQ(talk.exact_y, 100 + 1440);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_FALSE(p.has(kAshArrows));
    EXPECT_EQ(p.number(kObjective), 2143);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 3216);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

// kIntoConcern and kMapUpdated are not seeded, so the tick has to insert them itself, while the
// party, objective and map icons are changed from stored values.
TEST_F(AshRoomTest, TheDoorwayOpensTheWayToConcern) {
    Sprite& talk = talker(100);
    Sprite& door = place(kObject162List, 900, 600);
    set_value(door, kObject162Kind, kKindRoadblock);
    p.insert_text(kParty, "");
    p.insert(kObjective, 0);
    p.insert_text(kMapIcons, "");
    w.insert(kDoorway, 0);
    tick();
    EXPECT_FALSE(w.has(kDoorway));
    EXPECT_EQ(p.text(kParty), "2");
    EXPECT_EQ(p.number(kObjective), 2179);
    EXPECT_TRUE(p.has(kIntoConcern));
    EXPECT_EQ(p.text(kMapIcons), "mountain+63+39+2");
    EXPECT_TRUE(w.has(kMapUpdated));
    EXPECT_EQ(door.exact_y, 600 - 192);
    // The stored home height has to move with the sprite: both go from 600 to 408.
    EXPECT_EQ(value(door, kObject162RoadblockHomeY), 600 - 192);
    EXPECT_TRUE(is_destroyed(talk));
}

TEST_F(AshRoomTest, LaurelaisActorLeavesUntilTheWayIntoConcernIsTaken) {
    p.insert(kLaurelai2, 1);
    Sprite& laurelai = actor(301);
    // -1 stands for a missing key, which must act like 1: the actor leaves in both rounds and
    // stays only at 2.
    for (double entered : {-1.0, 1.0, 2.0}) {
        SCOPED_TRACE(entered);
        p.remove(kEnterConcernFlag);
        if (entered >= 0) p.insert(kEnterConcernFlag, entered);
        // The same sprite serves all three rounds, so the mark left by the round before must be
        // cleared first.
        set_value(laurelai, kDemoDestroy, 0);
        tick();
        EXPECT_EQ(value(laurelai, kDemoDestroy), entered < 2 ? 1 : 0);
    }
}

}  // namespace wood_ash_room_test
