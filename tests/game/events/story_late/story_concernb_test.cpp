#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/scroll.h"
#include "concernb_fixture.h"

namespace story_concernb_test {

using concernb_fixture::ConcernbTest;

struct TokenCase {
    const char* room;
    bool return_room;
};
void PrintTo(const TokenCase& c, std::ostream* out) { *out << '"' << c.room << '"'; }

class ConcernbTokenGateTest : public ConcernbTest, public ::testing::WithParamInterface<TokenCase> {};

// The return room's gate reads the id's text before the first "+": "1+"
// and "1" are room 1, "10+" and "13+" are not.
TEST_P(ConcernbTokenGateTest, OnlyRoomOneRunsTheReturnRoom) {
    put(kBlack1Beat, 1);
    p.insert_text(kMapIcons, "");
    in_room(GetParam().room);
    tick();
    EXPECT_EQ(p.number(kBlack1Beat), GetParam().return_room ? 2 : 1);
    EXPECT_EQ(p.text(kMapIcons), GetParam().return_room ? "concernb+48+55+2" : "");
}

INSTANTIATE_TEST_SUITE_P(Rooms, ConcernbTokenGateTest,
                         ::testing::Values(TokenCase{"1+", true}, TokenCase{"1", true}, TokenCase{"1+2", true},
                                           TokenCase{"10+", false}, TokenCase{"13+", false},
                                           TokenCase{"01+", false}));

// The swinging obstacles are let go in every room but the escort's, also
// in rooms that run nothing else.
TEST_F(ConcernbTest, TheObstaclesAreHeldOnlyInTheEscortRoom) {
    p.insert(kEscortMinaDone, 1);
    for (const char* room : {"2+", "1+", "40+"}) {
        w.insert(kSwingDom, 0);
        in_room(room);
        tick();
        EXPECT_FALSE(w.has(kSwingDom)) << room;
    }
    w.insert(kSwingDom, 0);
    in_room("16+");
    tick();
    EXPECT_TRUE(w.has(kSwingDom));
}

// Room "7+" hands over to the smoke ambience's host room: its scene on
// entry.
TEST_F(ConcernbTest, RoomSevenRunsTheGreyRoom) {
    entering("7+");
    tick();
    EXPECT_TRUE(scene_loaded("eastcon_grey"));
    entering("7");
    p.remove(kElroGreyFlag);
    tick();
    EXPECT_FALSE(scene_loaded("eastcon_grey"));
}

struct EntrySceneCase {
    const char* room;
    StoreKey started;
    const char* script;
};
void PrintTo(const EntrySceneCase& c, std::ostream* out) { *out << '"' << c.room << '"'; }

class ConcernbEntrySceneTest : public ConcernbTest, public ::testing::WithParamInterface<EntrySceneCase> {};

// Rooms "20+" and "28+" start their scene on the entry tick only, once, and
// refill the health.
TEST_P(ConcernbEntrySceneTest, StartsOnTheEntryTickOnly) {
    const EntrySceneCase& c = GetParam();
    set_value(reference_object(frames), kReferenceHealth, 40);
    in_room(c.room);
    tick();
    EXPECT_FALSE(scene_loaded(c.script)) << "not an entry tick";
    EXPECT_FALSE(p.has(c.started));
    entering(c.room);
    tick();
    EXPECT_TRUE(scene_loaded(c.script));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(c.started), 1);
    EXPECT_EQ(health(), 100);
    w.remove(kCutsceneNo);
    set_value(reference_object(frames), kReferenceHealth, 40);
    entering(c.room);
    tick();
    EXPECT_FALSE(scene_loaded(c.script)) << "already started";
    EXPECT_EQ(health(), 40);
}

INSTANTIATE_TEST_SUITE_P(Rooms, ConcernbEntrySceneTest,
                         ::testing::Values(EntrySceneCase{"20+", kRobinEastconFlag, "eastcon_robin"},
                                           EntrySceneCase{"28+", kElroPathEastconFlag, "eastcon_elropath"}));

// Room "29+" saves once per request: 1 becomes 2, and a new request saves
// again. Room "30+" does the same with "elrocheck2".
TEST_F(ConcernbTest, CheckpointRequestsSaveOncePerRequest) {
    for (const auto& [room, key] : {std::pair{"29+", kElroCheck1}, std::pair{"30+", kElroCheck2}}) {
        forget_save();
        in_room(room);
        tick();
        EXPECT_FALSE(saved()) << "no request";
        put(key, 1);
        set_global(frames, kGlobalSaveSlot, 3);
        tick();
        EXPECT_TRUE(saved()) << room;
        EXPECT_EQ(p.number(key), 2);
        EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
        forget_save();
        tick();
        EXPECT_FALSE(saved()) << "saved already";
        p.set(key, 1);
        tick();
        EXPECT_TRUE(saved()) << "a new request";
    }
}

// ---------------------------------------------------------------------------
// Room "1": the way back east.

class ConcernbReturnRoomTest : public ConcernbTest {
protected:
    ConcernbReturnRoomTest() {
        in_room("1+");
        p.insert_text(kMapIcons, "");
        p.insert(kObjective, 0);
    }
    Sprite& train(double x, double kind = kKindSizedPanel) { return prop(kind, static_cast<int>(x), 0); }
};

// On entry the closed side's train goes: the west one (and its talk) once
// the west train is gone, the east one until the machine's scene; a train
// at exactly x 2320 stays. The return scene is loaded, not started, and
// its actors wait below the view.
TEST_F(ConcernbReturnRoomTest, TheEntryClearsTheClosedSide) {
    p.insert(kNoWestTrain, 1);
    level_frame::Followed west(train(2000));
    level_frame::Followed east(train(2400, kKindTrainDoor));
    level_frame::Followed middle(train(2320));
    level_frame::Followed other(prop(kKindRoadblock, 2000, 0));
    Sprite& talk = place(kMarkerList, 2000, 0);
    set_string(talk, kMarkerStrCommand, "18,3,x");
    Sprite& talk2 = place(kMarkerList, 2000, 0);
    set_string(talk2, kMarkerStrCommand, "180,3");
    level_frame::Followed west_talk(talk);
    level_frame::Followed other_talk(talk2);
    Sprite& hidden = actor(5, 100, 300);
    Sprite& cat = actor(50, 100, 300);
    Sprite& other_actor = actor(4, 100, 300);
    player().set_position(5000, 0);
    entering("1+");
    tick();
    EXPECT_FALSE(west.alive(frames));
    EXPECT_FALSE(east.alive(frames));
    EXPECT_TRUE(middle.alive(frames));
    EXPECT_TRUE(other.alive(frames));
    EXPECT_FALSE(west_talk.alive(frames));
    EXPECT_TRUE(other_talk.alive(frames));
    EXPECT_TRUE(scene_loaded("eastcon_return"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    EXPECT_EQ(hidden.get_y(), 720);
    EXPECT_EQ(cat.get_y(), 720);
    EXPECT_EQ(other_actor.get_y(), 300);
}

// Without "-bastion" the scene never starts; with it, at x 3408 or less.
TEST_F(ConcernbReturnRoomTest, TheReturnSceneStartsWestOfTheLine) {
    player().set_position(3000, 0);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
    p.insert(kBastionFlag, 1);
    player().set_position(3409, 0);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo));
    player().set_position(3408, 0);
    tick();
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kBackEastFlag), 1);
    EXPECT_EQ(p.text(kMapIcons), "concernb+52+51+2");
    EXPECT_TRUE(w.has(kMapUpdated));
    EXPECT_EQ(p.number(kObjective), 3004);
    EXPECT_TRUE(p.has(kConcernbRoom2));
    EXPECT_TRUE(p.has(kConcernbRoom3));
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 3344);
}

// The dialogue's cues: 2922 to 2968 shake with a sound, asked for at x 0
// and so centred even where a pan divisor is set, but 2963 places the cat;
// "cat" waits for the cat actor.
TEST_F(ConcernbReturnRoomTest, TheDialogueCues) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {15});
    set_global(frames, kGlobalPanDivisor, 1);
    player().set_position(5000, 0);
    for (const double line : {2921.0, 2922.0, 2963.0, 2968.0, 2969.0}) {
        set_value(camera(frames), kScrollShake, 0);
        set_global(frames, kGlobalDialogueEvent, line);
        level_frame::TestSoundBank::reset_channels();
        tick();
        const bool tremor = line >= 2922 && line <= 2968 && line != 2963;
        EXPECT_EQ(value(camera(frames), kScrollShake), tremor ? 5 : 0) << line;
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (tremor ? level_frame::Sounds{{15, 1.5, 0}} : level_frame::Sounds{}))
            << line;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(tremor ? 1 : 0, 0.0)) << line;
    }
    set_global(frames, kGlobalDialogueEvent, 0);
    w.insert(kCatCue, 1);
    tick();
    EXPECT_TRUE(w.has(kCatCue)) << "no cat yet";
    Sprite& cat = actor(50, 0, 0);
    tick();
    EXPECT_FALSE(w.has(kCatCue));
    EXPECT_EQ(cat.get_x(), 3492);
    EXPECT_EQ(cat.get_y(), 576);
    cat.set_position(0, 0);
    set_global(frames, kGlobalDialogueEvent, 2963);
    tick();
    EXPECT_EQ(cat.get_x(), 3492);
}

// ---------------------------------------------------------------------------
// The story rooms.

// Room "3": load and start on the same entry tick, only with "-bastion".
TEST_F(ConcernbTest, TheSplitUpLoadsAndStartsOnEntry) {
    p.insert_text(kMapIcons, "");
    p.insert_text(kParty, "2");
    entering("3+");
    tick();
    EXPECT_FALSE(scene_loaded("eastcon_splitup"));
    EXPECT_FALSE(p.has(kSplitUpFlag));
    p.insert(kBastionFlag, 1);
    Sprite& mina = place(kMinaList);
    Sprite& later = place(kDemoList);
    entering("3+");
    tick();
    EXPECT_TRUE(scene_loaded("eastcon_splitup"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kSplitUpFlag), 1);
    EXPECT_EQ(p.text(kParty), "3");
    EXPECT_EQ(p.text(kMapIcons), "concernb+50+53+2");
    EXPECT_EQ(value(player(), kMotherMove3), 390);
    EXPECT_GT(mina.get_index_in_layer(), later.get_index_in_layer()) << "Mina in front";
}

// "elevator" waits until a car stands above y 3260, then drops those cars.
TEST_F(ConcernbTest, TheElevatorCueWaitsForACarAbove) {
    in_room("3");
    Sprite& low = prop(kKindElevatorCar, 0, 3260);
    w.insert(kElevatorCue, 1);
    tick();
    EXPECT_TRUE(w.has(kElevatorCue));
    Sprite& high = prop(kKindElevatorCar, 0, 3000);
    Sprite& other = prop(kKindRoadblock, 0, 3000);
    tick();
    EXPECT_FALSE(w.has(kElevatorCue));
    EXPECT_EQ(high.get_y(), 3260);
    EXPECT_EQ(low.get_y(), 3260);
    EXPECT_EQ(other.get_y(), 3000);
}

// Room "6+" entered with "-elrogone" runs nothing, not even the load; a
// player already west of x 1130 starts the scene on the entry tick.
TEST_F(ConcernbTest, TheWhereselroRoom) {
    p.insert_text(kMapIcons, "");
    player().set_position(1000, 0);
    p.insert(kElroGoneFlag, 1);
    entering("6+");
    tick();
    EXPECT_FALSE(scene_loaded("eastcon_whereselro"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    p.remove(kElroGoneFlag);
    entering("6+");
    tick();
    EXPECT_TRUE(scene_loaded("eastcon_whereselro"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_TRUE(p.has(kNoWestTrain));
    EXPECT_EQ(p.text(kMapIcons), "concernb+48+56+2");
}

// Room "8+" starts on the first tick on which a scene set the key to 1.
TEST_F(ConcernbTest, TheElroMachineStartsWhenAsked) {
    p.insert_text(kMapIcons, "");
    p.insert_text(kParty, "");
    p.insert(kObjective, 0);
    entering("8+");
    tick();
    EXPECT_TRUE(scene_loaded("eastcon_machine"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    put(kElroMachineFlag, 1);
    tick();
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kElroMachineFlag), 2);
    EXPECT_EQ(p.number(kElroMachineStarted), 1);
    EXPECT_EQ(p.text(kParty), "4,3,2");
    EXPECT_EQ(p.number(kObjective), 2589);
}

// Room "12+": with "-splitup" at 2 nothing loads or starts, but "goroom"
// still leads on to room "13+".
TEST_F(ConcernbTest, TheSecondSplitUp) {
    p.insert_text(kMapIcons, "");
    p.insert_text(kParty, "");
    put(kSplitUpFlag, 2);
    player().set_position(100, 0);
    entering("12+");
    w.insert(kGoRoom, 1);
    tick();
    EXPECT_FALSE(scene_loaded("eastcon_splitup2"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    w.insert(kGoRoom, 1);
    tick();
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "1,concernb,13+,1,1,1");
    put(kSplitUpFlag, 1);
    entering("12+");
    tick();
    EXPECT_TRUE(scene_loaded("eastcon_splitup2"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kSplitUpFlag), 2);
    EXPECT_TRUE(p.has(kSplitUpChemicoFlag));
}

// Room "13+": Nobel's shader off and Mina posed on every tick; the working
// store emptied on entry before the scene starts; the scenery follows the
// view's top border.
TEST_F(ConcernbTest, TheTrioRoom) {
    Sprite& nobel = place(kNobelList);
    Sprite& mina = place(kMinaList);
    mina.set_animation("Still");
    Sprite& near = scenery(11);
    Sprite& far = scenery(12, 0, 5);
    screen_border(frames, ScreenBorder::kTop).set_y(130);
    w.insert(kCatCue, 1);
    entering("13+");
    tick();
    EXPECT_NE(nobel.flags & FrameObject::kEffectOff, 0u);
    EXPECT_TRUE(mina.is_animation("Default"));
    EXPECT_FALSE(w.has(kCatCue)) << "the store emptied";
    EXPECT_TRUE(cutscene_started(1)) << "after the store was emptied";
    EXPECT_TRUE(scene_loaded("eastcon_trio"));
    EXPECT_EQ(value(player(), kMotherStayRoom), 1);
    EXPECT_EQ(near.get_y(), 320);
    EXPECT_EQ(far.get_y(), 5);
    w.insert(kGoRoom, 1);
    set_value(player(), kMotherStayRoom, 0);
    tick();
    EXPECT_EQ(value(player(), kMotherStayRoom), 1);
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "1,concernb,14+,1,1,1");
}

// Room "14+" runs once per game, on its first entry.
TEST_F(ConcernbTest, TheMinaRoomRunsOnce) {
    p.insert_text(kMapIcons, "x");
    p.insert_text(kParty, "3");
    w.insert(kCatCue, 1);
    set_value(player(), kMotherStayRoom, 1);
    entering("14+");
    tick();
    EXPECT_FALSE(w.has(kCatCue));
    EXPECT_EQ(value(player(), kMotherStayRoom), 0);
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_TRUE(p.has(kMinaEastconFlag));
    EXPECT_TRUE(p.has(kLeaveEastFlag));
    EXPECT_EQ(p.text(kMapIcons), "");
    EXPECT_EQ(p.text(kParty), "");
    w.insert(kCatCue, 1);
    entering("14+");
    tick();
    EXPECT_TRUE(w.has(kCatCue));
}

}  // namespace story_concernb_test
