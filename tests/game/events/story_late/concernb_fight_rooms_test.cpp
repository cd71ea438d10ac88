#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_mendelejev.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object180.h"
#include "game/definitions/values/object193.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object49.h"
#include "game/definitions/values/object50.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "input/key_records.h"
#include "concernb_fixture.h"

namespace concernb_fight_rooms_test {

using concernb_fixture::ConcernbTest;

// The introductions of the fight rooms save the checkpoint in the tick the
// scene starts, once; the health is refilled by each room's own test of
// global value 76.
struct IntroCase {
    const char* room;
    StoreKey started;
    int start_x;
    int start_y;
    int early_x;
    double difficulty;
    bool refills;
};
void PrintTo(const IntroCase& c, std::ostream* out) { *out << '"' << c.room << "\" difficulty " << c.difficulty; }

class ConcernbIntroTest : public ConcernbTest, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(ConcernbIntroTest, SavesAndStartsOnce) {
    const IntroCase& c = GetParam();
    set_global(frames, kGlobalDifficulty, c.difficulty);
    set_value(reference_object(frames), kReferenceHealth, 30);
    player().set_position(c.early_x, c.start_y);
    w.insert(kCatCue, 1);
    entering(c.room);
    tick();
    EXPECT_FALSE(w.has(kCatCue)) << "the working store emptied on entry";
    EXPECT_FALSE(saved());
    EXPECT_FALSE(w.has(kCutsceneNo));
    player().set_position(c.start_x, c.start_y);
    tick();
    EXPECT_TRUE(saved());
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(c.started), 1);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(health(), c.refills ? 100 : 30);
    forget_save();
    w.insert(kCatCue, 1);
    entering(c.room);
    tick();
    EXPECT_FALSE(saved());
    EXPECT_TRUE(w.has(kCatCue)) << "after the introduction the store is kept";
}

INSTANTIATE_TEST_SUITE_P(Rooms, ConcernbIntroTest,
                         ::testing::Values(IntroCase{"17+", kMendelejevFlag, 672, 0, 671, 0, true},
                                           IntroCase{"17+", kMendelejevFlag, 672, 0, 671, 1, false},
                                           IntroCase{"17+", kMendelejevFlag, 672, 0, 671, 2, true},
                                           IntroCase{"26+", kNobelFlag, 1830, 1183, 1831, 0, true},
                                           IntroCase{"26+", kNobelFlag, 1830, 1183, 1831, 1, false}));

// ---------------------------------------------------------------------------
// Room "17+": Mendelejev.

class ConcernbMendelejevTest : public ConcernbTest {
protected:
    ConcernbMendelejevTest() {
        in_room("17+");
        p.insert(kMendelejevFlag, 1);
    }
};

// Until the introduction the fight's group is switched on on every tick;
// after it only the developer key "c" does.
TEST_F(ConcernbMendelejevTest, TheFightGroup) {
    p.remove(kMendelejevFlag);
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kGrabberFight));
    set_flag(frames, LevelFlag::kGrabberFight, false);
    p.insert(kMendelejevFlag, 1);
    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kGrabberFight));
    set_global(frames, kGlobalDeveloperMode, 1);
    input_records.key_count = 0;
    record_key_event('c', true);
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kGrabberFight));
}

// The boss's entrance changes only the fight's keys that exist and is
// heard from the boss (his offset from the view's middle, 544 here, over
// 22); its second cue places an actor at the boss and one at Mina.
TEST_F(ConcernbMendelejevTest, TheEntranceCues) {
    Sprite& boss = place(kMendelejevList, 800, 400);
    place(kMinaList, 300, 410);
    w.insert(kMeMove1, 0);
    w.insert(kMendAppearCue, 1);
    w.insert(kMendAppear2Cue, 1);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {108});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{108, 1, 0}})) << "the boss appears";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(800.0f - 544.0f) / 22.0f}));
    EXPECT_FALSE(w.has(kMendAppearCue));
    EXPECT_EQ(w.number(kMeMove1), 5);
    EXPECT_FALSE(w.has(kMeTrail));
    EXPECT_FALSE(w.has(kLeapFromY));
    const std::vector<Sprite*> actors = made_on(kDemoList, kLayerCollisions);
    ASSERT_EQ(actors.size(), 2u);
    EXPECT_EQ(actors[0]->get_x(), 800);
    EXPECT_EQ(actors[0]->get_y(), 400);
    EXPECT_EQ(value(*actors[0], kDemoId), 1);
    EXPECT_EQ(value(*actors[0], kDemoUid), boss.get_fixed_value());
    EXPECT_EQ(actors[1]->get_x(), 300);
    EXPECT_EQ(actors[1]->get_y(), 410);
    EXPECT_EQ(value(*actors[1], kDemoId), 2);
}

// "mend_end" drops the doors above 384 until the first lands: then the cue
// goes, the doors stop at 384 and the boss bar shows; a door already down
// does not move, and with none above the cue stays.
TEST_F(ConcernbMendelejevTest, TheArenaDoorsDrop) {
    Sprite& d = prop(kKindRoadblock, 500, 340);
    Sprite& down = prop(kKindRoadblock, 700, 400);
    Sprite& a = actor(3);
    set_value(a, kDemoUid, 9);
    w.insert(kMendEndCue, 1);
    tick();
    EXPECT_EQ(value(a, kDemoUid), 0);
    EXPECT_TRUE(w.has(kMeScroll));
    EXPECT_EQ(d.get_y(), 367);
    EXPECT_TRUE(w.has(kMendEndCue));
    EXPECT_TRUE(made(kHudItemList).empty());
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {23});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{23, 1.2, 0}})) << "the doors' thud";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_EQ(d.get_y(), 384);
    EXPECT_EQ(value(d, kObject162RoadblockHomeY), 384);
    EXPECT_EQ(down.get_y(), 400);
    EXPECT_FALSE(w.has(kMendEndCue));
    EXPECT_FALSE(made(kHudItemList).empty()) << "the boss bar";
    w.insert(kMendEndCue, 1);
    tick();
    EXPECT_TRUE(w.has(kMendEndCue)) << "no door above 384";
}

// ---------------------------------------------------------------------------
// Rooms "19+" and "27+".

// In room "19+" the player's respawn runs before "goroom" goes, in room
// "27+" after it; both ask for the room change.
TEST_F(ConcernbTest, TheSceneRoomsLeadOn) {
    for (const auto& [room, transition] :
         {std::pair{"19+", "1,concernb,20+,1,1,1"}, std::pair{"27+", "1,concernb,28+,1,1,1"}}) {
        p.insert(kRocketControl, 1);
        p.insert(kRoyalWhisper2Flag, 1);
        set_value(level_controller(frames), kLevelControllerLoadRequest, 5);
        in_room(room);
        w.insert(kGoRoom, 1);
        tick();
        EXPECT_FALSE(w.has(kGoRoom));
        EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), transition);
        EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
    }
}

TEST_F(ConcernbTest, TheRocketControlScene) {
    entering("19+");
    player().set_position(569, 0);
    tick();
    EXPECT_TRUE(scene_loaded("eastcon_launchroom1"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    player().set_position(570, 0);
    tick();
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kRocketControl), 1);
    EXPECT_EQ(value(player(), kMotherMove3), 900);
}

// The lunchroom: the whisper link once when due; the scene in the lower
// right part of the room; the scenery in parallax.
TEST_F(ConcernbTest, TheLunchroom) {
    in_room("27+");
    Sprite& near = scenery(11);
    screen_border(frames, ScreenBorder::kLeft).set_x(1230);
    tick();
    EXPECT_TRUE(made(kTextList).empty()) << "no whisper key";
    EXPECT_EQ(near.get_x(), 1630);
    p.insert(kRoyalWhisper, 0);
    tick();
    std::vector<Sprite*> links = made_on(kTextList, kLayerText);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(value(*links[0], kTextLineId), 3059);
    EXPECT_EQ(links[0]->get_x(), 270);
    EXPECT_EQ(links[0]->get_y(), 652);
    EXPECT_EQ(p.number(kRoyalWhisper), 1);
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kTextList).empty());
    player().set_position(500, 823);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo)) << "above y 824";
    player().set_position(400, 824);
    random_seed = level_frame::seed_for({{2, 1}});
    tick();
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_TRUE(p.has(kRoyalWhisper2Flag));
    EXPECT_EQ(p.number(kLunchroomRoyal), 1) << "r(2) at its top";
    EXPECT_EQ(value(player(), kMotherMove3), 570);
}

// ---------------------------------------------------------------------------
// Room "26+": Nobel.

class ConcernbNobelTest : public ConcernbTest {
protected:
    ConcernbNobelTest() {
        in_room("26+");
        p.insert(kNobelFlag, 1);
    }
};

// "startit" starts the gas challenge with a puff of smoke at (1760, 1216)
// in front; "gas" clears it and raises the doors; "passcard" hands over the
// card.
TEST_F(ConcernbNobelTest, TheGasChallenge) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {90});
    set_global(frames, kGlobalPanDivisor, 1);
    w.insert(kStartIt, 1);
    tick();
    EXPECT_FALSE(w.has(kStartIt));
    EXPECT_TRUE(w.has(kChallengeGas));
    EXPECT_TRUE(flag(frames, LevelFlag::kVanisherFight));
    const std::vector<Sprite*> blockers = made_on(kSolidBlockList, kLayerSprites);
    ASSERT_EQ(blockers.size(), 1u);
    EXPECT_EQ(value(*blockers[0], kSolidBlockTag), -923);
    EXPECT_EQ(blockers[0]->get_scaled_width(), 64);
    EXPECT_EQ(blockers[0]->get_scaled_height(), 64);
    const std::vector<Sprite*> tiles = made_on(kTileList, kLayerFront);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_TRUE(tiles[0]->is_animation("4"));
    EXPECT_EQ(tiles[0]->get_frame(), 66);
    // The tile shows the block that stops the player.
    for (const Sprite* block : {blockers[0], tiles[0]}) {
        EXPECT_EQ(block->get_x(), 1728);
        EXPECT_EQ(block->get_y(), 1184);
    }
    const std::vector<Sprite*> smoke = made_on(kRandomsList, kLayerFront);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(smoke[0]->get_x(), 1760);
    EXPECT_EQ(smoke[0]->get_y(), 1216);
    EXPECT_EQ(value(*smoke[0], kRandomsValue2), 15);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{90, 0.8, 0}}));
    // Heard from the gas at x 1760: its offset from the view's middle (544
    // here) over 22.
    const std::vector<double> pans = level_frame::TestSoundBank::pans();
    ASSERT_EQ(pans.size(), 1u);
    EXPECT_FLOAT_EQ(pans[0], (1760.0f - 544.0f) / 22.0f);
    frames.commit_new_instances();
    level_frame::Followed blocker(*blockers[0]);
    level_frame::Followed blocker_tile(*tiles[0]);
    level_frame::Followed strip(place<FrameObject>(kObject193List));
    Sprite& gas = effect_of_type(0);
    gas.set_animation("Default2");
    gas.force_frame(107);
    level_frame::Followed gas_effect(gas);
    level_frame::Followed other_tile(tile("4", 65));
    Sprite& door = prop(kKindRoadblock, 900, 500);
    set_value(player_sprite(frames), kRobinIdle, 50);
    w.insert(kGasCue, 1);
    tick();
    EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 0) << "the idle wait starts again";
    EXPECT_FALSE(blocker.alive(frames));
    EXPECT_FALSE(blocker_tile.alive(frames));
    EXPECT_FALSE(strip.alive(frames));
    EXPECT_FALSE(gas_effect.alive(frames));
    EXPECT_TRUE(other_tile.alive(frames));
    EXPECT_EQ(door.get_y(), 308);
    EXPECT_EQ(value(door, kObject162RoadblockPreciseY), 308);
    set_global(frames, kGlobalDifficulty, 2);
    set_value(player_sprite(frames), kRobinIdle, 50);
    w.insert(kPassCardCue, 1);
    tick();
    EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 0);
    EXPECT_FALSE(w.has(kChallengeGas));
    EXPECT_TRUE(w.has(kChallengeHp));
    EXPECT_EQ(string(input_helper(frames), kInputHelperStrItemCommand), "5,10,3058,0");
}

// "endit" refills the health, starts the closing scene and takes the
// fight's stars away.
TEST_F(ConcernbNobelTest, TheFightsEnd) {
    set_value(reference_object(frames), kReferenceHealth, 10);
    level_frame::Followed stars(effect_of_type(kEnemyStarsEffect));
    level_frame::Followed other(effect_of_type(3));
    w.insert(kEndItCue, 1);
    tick();
    EXPECT_EQ(health(), 100);
    EXPECT_TRUE(cutscene_started(2));
    EXPECT_FALSE(stars.alive(frames));
    EXPECT_TRUE(other.alive(frames));
}

// "checkingpoint" saves once it has counted to 10.
TEST_F(ConcernbNobelTest, TheDelayedCheckpoint) {
    w.insert(kCheckingPoint, 0);
    for (int i = 0; i < 9; ++i) tick();
    EXPECT_FALSE(saved());
    EXPECT_TRUE(w.has(kCheckingPoint));
    tick();
    EXPECT_TRUE(saved());
    EXPECT_FALSE(w.has(kCheckingPoint));
}

struct SkipCase {
    bool shot_contra;
    double clock;
    double after;
};
void PrintTo(const SkipCase& c, std::ostream* out) { *out << (c.shot_contra ? "shot " : "spared ") << c.clock; }

class ConcernbSkipTest : public ConcernbNobelTest, public ::testing::WithParamInterface<SkipCase> {};

// The closing scene skips ahead only strictly inside its window.
TEST_P(ConcernbSkipTest, TheClosingSceneSkips) {
    if (GetParam().shot_contra) p.insert(kShotAContra, 1);
    w.insert(kBeatNobel, 1);
    w.insert(kCutscene, GetParam().clock);
    w.insert(kSkipMark, 0);
    tick();
    EXPECT_EQ(w.number(kCutscene), GetParam().after);
    EXPECT_TRUE(w.has(kBeatNobel));
}

INSTANTIATE_TEST_SUITE_P(Clocks, ConcernbSkipTest,
                         ::testing::Values(SkipCase{true, 310, 310}, SkipCase{true, 311, 410},
                                           SkipCase{true, 409, 410}, SkipCase{true, 410, 410},
                                           SkipCase{false, 330, 330}, SkipCase{false, 331, 430},
                                           SkipCase{false, 429, 430}, SkipCase{false, 430, 430}));

// While a scene runs its type-54 effects face as Nobel does; an effect that
// hides and one that shows in the same tick leave Nobel visible.
TEST_F(ConcernbNobelTest, TheSceneEffectsFollowNobel) {
    Sprite& nobel = place(kNobelList);
    nobel.set_width(-32);
    Sprite& e = effect_of_type(54);
    set_value(e, kEffectsVariable3, 1);
    Sprite& shows = effect_of_type(54);
    set_value(shows, kEffectsVariable4, 1);
    tick();
    EXPECT_EQ(nobel.flags & FrameObject::kEffectOff, 0u) << "no scene";
    set_value(player(), kMotherCutscene, 1);
    tick();
    EXPECT_EQ(e.get_scaled_width(), -64);
    EXPECT_EQ(shows.get_scaled_width(), -64);
    EXPECT_NE(nobel.flags & FrameObject::kEffectOff, 0u);
    EXPECT_TRUE(nobel.is_visible());
    set_value(shows, kEffectsVariable4, 0);
    tick();
    EXPECT_FALSE(nobel.is_visible());
}

// ---------------------------------------------------------------------------
// Rooms "30+" and "31+".

// Room "30+" cuts the health of NPCs of type 18 to 1010, every tick.
TEST_F(ConcernbTest, TheHealthCap) {
    in_room("30+");
    auto npc = [&](double type, double health) -> Sprite& {
        Sprite& n = place(kNpcList);
        set_value(n, kNpcType, type);
        set_value(n, kNpcHealth, health);
        return n;
    };
    Sprite& high = npc(18, 2000);
    Sprite& exact = npc(18, 1010);
    Sprite& other = npc(17, 2000);
    tick();
    EXPECT_EQ(value(high, kNpcHealth), 1010);
    EXPECT_EQ(value(exact, kNpcHealth), 1010);
    EXPECT_EQ(value(other, kNpcHealth), 2000);
}

class ConcernbLawrenceTest : public ConcernbTest {
protected:
    ConcernbLawrenceTest() {
        in_room("31+");
        p.insert(kLawrenceFlag, 1);
    }
};

// The introduction runs on the first entry only: the checkpoint, the
// scenes, the requests forgotten, Elro posed, the health refilled.
TEST_F(ConcernbLawrenceTest, TheIntroduction) {
    p.remove(kLawrenceFlag);
    put(kElroCheck1, 2);
    put(kElroCheck2, 1);
    Sprite& elro = place(kElro3List);
    set_value(reference_object(frames), kReferenceHealth, 20);
    tick();
    EXPECT_FALSE(saved()) << "not an entry tick";
    entering("31+");
    tick();
    EXPECT_TRUE(saved());
    EXPECT_TRUE(scene_loaded("eastcon_lawrence"));
    EXPECT_TRUE(scene_loaded("eastcon_lawrence2"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_FALSE(p.has(kElroCheck1));
    EXPECT_FALSE(p.has(kElroCheck2));
    EXPECT_TRUE(elro.is_animation("Sword Idle"));
    EXPECT_EQ(health(), 100);
}

// The cues: "lawrence" starts the fight, "stoporangeclouds" clears the
// clouds on every tick, "goroom" leads to area "house".
TEST_F(ConcernbLawrenceTest, TheCues) {
    w.insert(kLawrenceCue, 1);
    w.insert(kStopOrangeClouds, 1);
    level_frame::Followed cloud(place<FrameObject>(kBackSnowList));
    tick();
    EXPECT_FALSE(w.has(kLawrenceCue));
    EXPECT_TRUE(flag(frames, LevelFlag::kSwordbirdsFight));
    EXPECT_FALSE(cloud.alive(frames));
    level_frame::Followed later(place<FrameObject>(kBackSnowList));
    w.insert(kGoRoom, 1);
    tick();
    EXPECT_FALSE(later.alive(frames));
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "1,house,10+,1,0,1");
}

struct SnowCase {
    double show;
    int alpha;
};
void PrintTo(const SnowCase& c, std::ostream* out) { *out << "snowshow " << c.show; }

class ConcernbSnowTest : public ConcernbLawrenceTest, public ::testing::WithParamInterface<SnowCase> {};

// The snow's alpha is its strength in percent, held to a byte.
TEST_P(ConcernbSnowTest, TheSnowAlpha) {
    FrameObject& snow = place<FrameObject>(kFrontSnowList);
    snow.blend_color.set(10, 20, 30, 99);
    w.insert(kSnowShow, GetParam().show);
    tick();
    EXPECT_EQ(snow.blend_color.a, GetParam().alpha);
    EXPECT_EQ(snow.blend_color.g, 20);
}

INSTANTIATE_TEST_SUITE_P(Strengths, ConcernbSnowTest,
                         ::testing::Values(SnowCase{50, 127}, SnowCase{-100, 0}, SnowCase{100, 255},
                                           SnowCase{250, 255}, SnowCase{0.5, 1}));

// The wind pushes the player while the snow shows, but not in a scene or a
// stagger; "snowshow" starts hidden and "snow2" goes.
TEST_F(ConcernbLawrenceTest, TheWind) {
    p.insert(kSnow2, 1);
    put(kSnowDir, -3);
    set_value(player(), kMotherX, 500);
    tick();
    EXPECT_FALSE(p.has(kSnow2));
    EXPECT_EQ(w.number(kSnowShow), -100);
    EXPECT_EQ(value(player(), kMotherX), 500);
    w.set(kSnowShow, 10);
    tick();
    EXPECT_DOUBLE_EQ(value(player(), kMotherX), 500 - 3 * 50 * level_frame::kTick);
    set_value(player(), kMotherX, 500);
    for (const auto& [k, v] : {std::pair{kMotherCutscene, 1.0}, std::pair{kMotherMove1, 52.0}}) {
        set_value(player(), k, v);
        tick();
        EXPECT_EQ(value(player(), kMotherX), 500);
        set_value(player(), k, 0);
    }
}

// The arena's scenery stays beside the view and goes just behind the
// pattern backdrops; with none of them it keeps its place in its layer.
TEST_F(ConcernbLawrenceTest, TheArenaScenery) {
    screen_border(frames, ScreenBorder::kLeft).set_x(123);
    Sprite& near = scenery(19);
    Sprite& front = place(kDemoList);
    const int index = near.get_index_in_layer();
    tick();
    EXPECT_EQ(near.get_x(), 1000);
    EXPECT_EQ(near.get_index_in_layer(), index) << "no backdrop to go behind";
    EXPECT_LT(near.get_index_in_layer(), front.get_index_in_layer());
    FrameObject& backdrop = place<FrameObject>(kObject180List);
    near.move_to_front();
    tick();
    EXPECT_LT(near.get_index_in_layer(), backdrop.get_index_in_layer());
}

}  // namespace concernb_fight_rooms_test
