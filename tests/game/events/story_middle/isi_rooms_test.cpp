// The groups of area "isi"'s first half, run through the area's root as the
// level runs it: rooms 1 to 6, 33 and 34, the river room "7+" and the key
// rooms "15+" and "18+".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_shielder.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/shared_routines.h"
#include "game/events/story_middle/story_middle.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "story_middle_fixture.h"

namespace isi_rooms_test {

using story_middle_fixture::animation;

class IsiRoomsTest : public story_middle_fixture::StoryFixture {
protected:
    IsiRoomsTest()
        : StoryFixture("isi", run_story_isi,
                       {{kEffectsList, {animation("Default", 90), animation("Default2", 15)}},
                        {kRobinList, {animation("Stand", 1), animation("Bed", 10)}},
                        {kObject162List, {animation("Default", 80)}}}) {}

    Sprite& player() { return player_controller(frames); }
    Sprite& actor(double id, double x, double y) {
        Sprite& a = place(kDemoList);
        a.set_position(x, y);
        set_value(a, kDemoId, id);
        return a;
    }
    // A talk controller of the actor of that id.
    Sprite& talk(double actor_id, double x, double y) {
        Sprite& c = place(kMarkerList);
        c.set_position(x, y);
        set_value(c, kTalkControllerActor, actor_id);
        set_string(c, kMarkerStrCommand, "");
        return c;
    }
    void story(StoreKey key, double x) {
        p.remove(key);
        p.insert(key, x);
    }
    double walk_target() { return value(player(), kMotherMove3); }
    std::string notice() { return string(input_helper(frames), kInputHelperStrItemCommand); }
    // New instances join their lists, as between two steps of the level.
    void commit() { frames.commit_new_instances(); }
};

// ---------------------------------------------------------------------------
// Room 1.

// The first arrival: the bed over the black screen, Polro beside it from
// the place written just before, the player frozen in the scene; the
// objective moves only when it is there already.
TEST_F(IsiRoomsTest, TheFirstArrivalStartsTheBedSceneOnAnyTick) {
    for (const bool objective_present : {true, false}) {
        SCOPED_TRACE(objective_present);
        p.table().clear();
        if (objective_present) p.insert(kObjective, 1700);
        set_flag(frames, LevelFlag::kRoomScenes, false);
        in_room("1+");
        tick();

        EXPECT_EQ(p.number(kIsi), 0);
        EXPECT_TRUE(p.has(kIsi));
        EXPECT_TRUE(p.has(kPolro));
        EXPECT_EQ(p.has(kObjective), objective_present);
        EXPECT_EQ(p.number(kObjective), objective_present ? 1732 : 0);
        EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
        EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
        EXPECT_EQ(value(player(), kMotherCutscene), 1);
        EXPECT_EQ(value(player(), kMotherStop), 1) << "frozen";

        const std::vector<Sprite*> effects = made(kEffectsList);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(value(*effects[0], kEffectsType), kEffectViewOverlay);
        EXPECT_EQ(layer_index_of(*effects[0]), kLayerText);
        EXPECT_EQ(effects[0]->get_width(), 1280);

        const std::vector<Sprite*> actors = made(kDemoList);
        ASSERT_EQ(actors.size(), 1u);
        const std::vector<Sprite*> polros = made(type_list("N_Polro"));
        ASSERT_EQ(polros.size(), 1u);
        for (const Sprite* s : {actors[0], polros[0]}) {
            EXPECT_EQ(s->exact_x, 736);
            EXPECT_EQ(s->exact_y, 670);
            EXPECT_EQ(layer_index_of(*s), kLayerText);
        }
        EXPECT_EQ(polros[0]->blend_color.a, 0);
        EXPECT_EQ(value(*actors[0], kDemoId), 1);
        EXPECT_EQ(value(*actors[0], kDemoUid), polros[0]->get_fixed_value());
        EXPECT_EQ(value(*actors[0], kDemoDirection), -1);

        Sprite& robin = player_sprite(frames);
        EXPECT_TRUE(robin.is_animation("Bed"));
        EXPECT_EQ(robin.get_frame(), 9);
        EXPECT_EQ(layer_index_of(robin), kLayerHud);
        EXPECT_EQ(value(robin, kRobinOffY), 36);
        commit();
    }
    // Once "isi" is there, nothing starts again.
    tick();
    EXPECT_TRUE(made(kEffectsList).empty());
}

// The scientist's talk goes to an actor 5 listed on the entry tick; Royal's
// actor made by the second visit in that tick is not listed yet.
TEST_F(IsiRoomsTest, TheScientistsTalkNeedsItsActorListedOnTheEntryTick) {
    p.insert(kIsi, 7);
    p.insert(kMinaCaught, 2);
    Sprite& controller = talk(5, 0, 0);
    entering("1+");
    tick();
    EXPECT_EQ(p.number(kIsi), 8);
    ASSERT_EQ(made(kDemoList).size(), 1u);
    EXPECT_EQ(string(controller, kMarkerStrCommand), "") << "Royal's actor is not listed yet";
    EXPECT_TRUE(made(kEffectsList).size() == 1u) << "no bed mark on the tick that reaches 8";

    commit();
    entering("1+");
    tick();
    EXPECT_EQ(string(controller, kMarkerStrCommand), "5,914,-160,-272,Scientist,5,2");
    const std::vector<Sprite*> marks = made(kEffectsList);
    ASSERT_EQ(marks.size(), 1u) << "the bed mark";
    EXPECT_EQ(marks[0]->exact_x, 632);
    EXPECT_EQ(marks[0]->exact_y, 568);
    EXPECT_EQ(layer_index_of(*marks[0]), kLayerBack);
}

// ---------------------------------------------------------------------------
// Room 3.

struct Room3Case {
    double isi;
    double x;
    bool entry;
    double after;
    double walk_to;  // 0: no walk
};

// The wake-up is the last event: the walk right follows on a later tick.
// Both walk thresholds hold at the threshold itself.
TEST_F(IsiRoomsTest, Room3MovesTheStoryByThePlayersPlace) {
    Sprite& royal = place(kRoyalList, 2400, 500);
    for (const Room3Case& c : {
             Room3Case{0, 3000, true, 1, 0},
             Room3Case{1, 2268, false, 2, 2336},
             Room3Case{1, 2267.5, false, 1, 0},
             Room3Case{6, 1978, false, 7, 1892},
             Room3Case{6, 1978.5, false, 6, 0},
             Room3Case{5, 2000, true, 6, 0},
             Room3Case{5, 1978, true, 7, 1892},
             Room3Case{8, 1000, false, 9, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.isi << " at " << c.x);
        story(kIsi, c.isi);
        set_value(player(), kMotherMove3, 0);
        player().set_position(c.x, 400);
        if (c.entry) {
            entering("3+");
        } else {
            in_room("3+");
        }
        tick();
        EXPECT_EQ(p.number(kIsi), c.after);
        EXPECT_EQ(walk_target(), c.walk_to);
        commit();
    }
    (void)royal;
    // The wake-up's walk right comes on the next tick.
    story(kIsi, 0);
    player().set_position(3000, 400);
    tick();
    EXPECT_EQ(p.number(kIsi), 1);
    tick();
    EXPECT_EQ(p.number(kIsi), 2);
}

TEST_F(IsiRoomsTest, MinaSitsWithHerBubbleOverTheFirstActor) {
    Sprite& first = actor(9, 1000, 600);
    story(kIsi, 5);
    entering("3+");
    tick();
    ASSERT_EQ(made(kTextList).size(), 1u);
    const Sprite& bubble = *made(kTextList)[0];
    EXPECT_EQ(value(bubble, kTextLineId), 610);
    EXPECT_EQ(bubble.exact_x, first.exact_x - 90);
    EXPECT_EQ(bubble.exact_y, first.exact_y - 240);
    ASSERT_EQ(made(kDemoList).size(), 1u);
    EXPECT_EQ(value(*made(kDemoList)[0], kDemoId), 4);
    EXPECT_EQ(string(*made(kDemoList)[0], kDemoStrAnimation), "Sitting Look");
}

// The guard's talk goes with him: only controllers exactly where he stands.
TEST_F(IsiRoomsTest, TheGuardsTalksGoOnlyWhereHeStandsExactly) {
    Sprite& guard = actor(3, 500, 400);
    Sprite& on_him = talk(3, 500, 400);
    Sprite& half_right = talk(3, 500.5, 400);
    Sprite& half_below = talk(3, 500, 400.5);
    story(kIsi, 3);
    in_room("3+");
    tick();
    EXPECT_EQ(value(guard, kDemoDestroy), 0);
    EXPECT_FALSE(is_destroyed(on_him));

    story(kIsi, 4);
    tick();
    EXPECT_EQ(value(guard, kDemoDestroy), 1);
    EXPECT_TRUE(is_destroyed(on_him));
    EXPECT_FALSE(is_destroyed(half_right));
    EXPECT_FALSE(is_destroyed(half_below));
}

// ---------------------------------------------------------------------------
// Rooms 2 to 5.

// Line 567's event starts the chain once; the first step waits while the
// player is busy.
TEST_F(IsiRoomsTest, LaurelaisChainStartsOnceAndWaitsWhileThePlayerIsBusy) {
    in_room("2+");
    set_global(frames, kGlobalDialogueEvent, 567);
    set_value(player(), kMotherMove1, kStateBusy);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 1);
    EXPECT_EQ(notice(), "");

    set_value(player(), kMotherMove1, 0);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 2);
    EXPECT_EQ(notice(), "5,3,569,0");

    story(kLaurelai, 5);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 5) << "a later event does not restart the chain";
}

TEST_F(IsiRoomsTest, Question564PlacesTheAnswersBubbleOverLaurelai) {
    actor(5, 1000, 800);
    in_room("2+");
    set_global(frames, kGlobalDialogueLine, 564);
    for (const auto& [answer, line] : {std::pair{0.0, 567.0}, std::pair{1.0, 566.0}, std::pair{-1.0, 0.0}}) {
        SCOPED_TRACE(answer);
        set_global(frames, kGlobalAnswer, answer);
        tick();
        const std::vector<Sprite*> bubbles = made(kTextList);
        ASSERT_EQ(bubbles.size(), line == 0 ? 0u : 1u);
        if (line != 0) {
            EXPECT_EQ(value(*bubbles[0], kTextLineId), line);
            EXPECT_EQ(bubbles[0]->exact_x, 920);
            EXPECT_EQ(bubbles[0]->exact_y, 580);
            EXPECT_EQ(layer_index_of(*bubbles[0]), kLayerText);
        }
        commit();
    }
}

TEST_F(IsiRoomsTest, LaurelaisTalkFollowsTheChainAndGoesAtItsEnd) {
    Sprite& laurelai = actor(5, 576, 1920);
    Sprite& controller = talk(5, 576, 1920);
    Sprite& elsewhere = talk(5, 576, 1900);
    in_room("2+");
    story(kLaurelai, 16);
    tick();
    EXPECT_EQ(string(controller, kMarkerStrCommand), "5,3673,-160,-212,Laurelai,5,1,20");
    EXPECT_EQ(string(elsewhere, kMarkerStrCommand), "");

    set_value(place(kTextList), kTextLineId, 3676);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 18) << "17, then 18 in the same tick";
    EXPECT_EQ(notice(), "5,11,0,1");
    EXPECT_TRUE(p.has(kLaurelai2));
    EXPECT_TRUE(p.has(kLaurelai2Flag));
    EXPECT_FALSE(is_destroyed(controller)) << "the talks were set before the chain ended";
    tick();
    EXPECT_TRUE(is_destroyed(controller));
    EXPECT_FALSE(is_destroyed(elsewhere));
    EXPECT_EQ(value(laurelai, kDemoDestroy), 0) << "her actor goes on an entry";
}

struct WalkUpCase {
    double actor_x;
    double player_x;
    bool reached;
};

// Room 5's walk-up: within 64 pixels (inclusive) of an actor right of x 80.
TEST_F(IsiRoomsTest, TheCaptureWalkUpEndsWithinReachOfTheWalkingActor) {
    Sprite& walker = actor(20, 0, 512);
    for (const WalkUpCase& c : {WalkUpCase{1000, 1064, true}, WalkUpCase{1000, 936, true},
                                WalkUpCase{1000, 1064.5, false}, WalkUpCase{80, 100, false},
                                WalkUpCase{80.5, 100, true}}) {
        SCOPED_TRACE(testing::Message() << c.actor_x << " " << c.player_x);
        walker.set_position(c.actor_x, 512);
        set_value(walker, kDemoSpeedX, 270);
        set_value(walker, kDemoDirection, -1);
        story(kPostLab, 5);
        set_value(player(), kMotherMove3, 0);
        player().set_position(c.player_x, 512);
        in_room("5+");
        tick();
        EXPECT_EQ(p.number(kPostLab), c.reached ? 6 : 5);
        EXPECT_EQ(walk_target(), c.reached ? c.actor_x + 72 : 0);
        EXPECT_EQ(value(walker, kDemoSpeedX), c.reached ? 0 : 270);
        if (c.reached) {
            EXPECT_EQ(value(walker, kDemoDirection), 1);
            EXPECT_EQ(string(walker, kDemoStrAnimation), "Default");
            EXPECT_EQ(w.number(kCutsceneNo), 1);
        }
    }
}

// Mina's question: only the first answer opens the wall and moves the story.
TEST_F(IsiRoomsTest, MinasFirstAnswerRemovesTheWallOfRoom5) {
    actor(1, 2400, 512);
    story(kIsi, 2);
    entering("5+");
    tick();
    ASSERT_EQ(made(kSolidBlockList).size(), 1u);
    Sprite& wall = *made(kSolidBlockList)[0];
    EXPECT_EQ(wall.get_width(), 64);
    EXPECT_EQ(wall.get_height(), 192);
    commit();

    set_global(frames, kGlobalDialogueLine, 547);
    set_global(frames, kGlobalAnswer, 1);
    tick();
    EXPECT_EQ(p.number(kIsi), 2);
    EXPECT_FALSE(is_destroyed(wall));
    set_global(frames, kGlobalAnswer, 0);
    tick();
    EXPECT_EQ(p.number(kIsi), 3);
    EXPECT_TRUE(is_destroyed(wall));
    ASSERT_EQ(made(kTextList).size(), 1u);
    EXPECT_EQ(value(*made(kTextList)[0], kTextLineId), 549);
}

// Once the town is saved, the soldiers go with their sprites; a soldier
// without one stays, and so does an NPC of another type.
TEST_F(IsiRoomsTest, TheSavedTownRemovesSoldiersWithTheirLinkedSprites) {
    auto npc = [&](double type, double id) -> Sprite& {
        Sprite& n = place(kNpcList);
        set_value(n, kNpcType, type);
        set_value(n, kNpcId, id);
        return n;
    };
    auto link = [&](int list, double id) -> Sprite& {
        Sprite& s = place(list);
        set_value(s, kSoldierNpcId, id);
        return s;
    };
    Sprite& soldier = npc(kSoldierNpc, 7);
    Sprite& soldier_sprite = link(kSoldierList, 7);
    Sprite& shielder = npc(kShielderNpc, 8);
    Sprite& shield_sprite = link(kShielderList, 8);
    Sprite& alone = npc(kSoldierNpc, 9);
    Sprite& other = npc(17, 10);
    Sprite& other_sprite = link(kSoldierList, 10);
    in_room("4+");
    tick();
    EXPECT_FALSE(is_destroyed(soldier)) << "the town is not saved yet";

    p.insert(kSavedTown1, 1);
    tick();
    EXPECT_TRUE(is_destroyed(soldier));
    EXPECT_TRUE(is_destroyed(soldier_sprite));
    EXPECT_TRUE(is_destroyed(shielder));
    EXPECT_TRUE(is_destroyed(shield_sprite));
    EXPECT_FALSE(is_destroyed(alone));
    EXPECT_FALSE(is_destroyed(other));
    EXPECT_FALSE(is_destroyed(other_sprite));
}

// The fight ends once no soldier is left and the player stands on the
// ground: its scenes start and its leftovers go.
TEST_F(IsiRoomsTest, TheFightsEndWaitsForTheLastSoldierAndTheGround) {
    make_scene_arrays();
    Sprite& kill_rate = place(kHudItemList);
    set_value(kill_rate, kHudItemKind, kHudKindKillRate);
    Sprite& spark = place(kEffectsList);
    set_value(spark, kEffectsType, 33);
    Sprite& other_effect = place(kEffectsList);
    set_value(other_effect, kEffectsType, 34);
    Sprite& emitter = place(kRandomsList);
    set_value(emitter, kRandomsType, kEmitterType);
    set_value(emitter, kRandomsValue2, 11);
    p.insert(kMurderRate2, 3);
    in_room("3+");
    for (const auto& [rate, air] : {std::pair{1.0, 0.0}, std::pair{0.0, 1.0}}) {
        story(kMurderRate, rate);
        set_value(player(), kMotherAir, air);
        tick();
        EXPECT_TRUE(p.has(kMurderRate)) << rate << " " << air;
    }
    story(kMurderRate, -2);
    set_value(player(), kMotherAir, 0);
    tick();
    EXPECT_FALSE(p.has(kMurderRate));
    EXPECT_FALSE(p.has(kMurderRate2));
    EXPECT_TRUE(scene_loaded("isifight2")) << log;
    EXPECT_TRUE(scene_loaded("isifight3"));
    EXPECT_EQ(value(kill_rate, kKillRateLeave), 1);
    EXPECT_TRUE(is_destroyed(spark));
    EXPECT_FALSE(is_destroyed(other_effect));
    EXPECT_TRUE(is_destroyed(emitter));
}

// Galva's wrench: a talk controller where the player stands, "wrenchplus"
// at 2 whether it was there or not.
TEST_F(IsiRoomsTest, GalvasWrenchLeavesATalkWhereThePlayerStands) {
    player().set_position(300.7, 400.2);
    in_room("4+");
    story(kPostLab, 3);
    w.insert(kGalvaWrench, 1);
    tick();
    EXPECT_FALSE(w.has(kGalvaWrench));
    EXPECT_EQ(p.number(kWrenchPlus), 2);
    ASSERT_EQ(made(kMarkerList).size(), 1u);
    const Sprite& controller = *made(kMarkerList)[0];
    EXPECT_EQ(controller.exact_x, 300);
    EXPECT_EQ(controller.exact_y, 400);
    EXPECT_EQ(string(controller, kMarkerStrCommand), "4,2,3587");
    EXPECT_EQ(value(controller, kMarkerKind), 4);

    // With "postlab" at 0 the wrench scene starts once, "wrenchplus" back at 2.
    story(kWrenchPlus, 5);
    story(kPostLab, 0);
    tick();
    EXPECT_EQ(p.number(kWrenchPlus), 2);
    EXPECT_EQ(p.number(kPostLab), 1);
    EXPECT_EQ(w.number(kCutsceneNo), 2);
}

// ---------------------------------------------------------------------------
// Room 34.

struct GotItemCase {
    const char* name;
    bool item_list;
    bool owned;
    double second_line;
};

// The got-item screen opens with the item's lines; the item goes into the
// list unless owned already; with no item list, the list steps are skipped.
TEST_F(IsiRoomsTest, TheInvitationOpensTheGotItemScreen) {
    in_room("34+");
    Array* items = nullptr;
    for (const GotItemCase& c : {GotItemCase{"no item list", false, false, 3704},
                                 GotItemCase{"not owned", true, false, 3704}, GotItemCase{"owned", true, true, 4154}}) {
        SCOPED_TRACE(c.name);
        if (c.item_list && items == nullptr) {
            items = &place<Array>(kTweakSalesList, 0, 0, kLayerTop);
            items->resize(6, 30, 1);
        }
        if (items != nullptr) {
            items->fill_number(0);
            if (c.owned) items->set_double_2d(kStockKnown, 23, 7);
        }
        w.table().clear();
        w.insert(kGotElse1, 1);
        story(kRsvp2, 2);
        tick();
        EXPECT_EQ(p.number(kRsvp2), 3);
        EXPECT_EQ(w.number(kGotElse1), 3708);
        EXPECT_EQ(w.number(kGotElse2), c.second_line);
        EXPECT_EQ(w.number(kNewPause), 13);
        if (items != nullptr) {
            EXPECT_EQ(items->get_2d(kStockInStore, 23).get_number(), c.owned ? 0 : 1);
            EXPECT_EQ(items->get_2d(kStockKnown, 23).get_number(), c.owned ? 7 : 1);
        }
    }
    // The screen closed: the second notice, once the game runs on.
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_EQ(p.number(kRsvp2), 3);
    set_global(frames, kGlobalPause, 0);
    tick();
    EXPECT_EQ(p.number(kRsvp2), 4);
    EXPECT_EQ(notice(), "5,6,942,1");
}

TEST_F(IsiRoomsTest, TheSoldiersLaterTalkWinsOverTheInvitation) {
    actor(2, 100, 100);
    Sprite& controller = talk(2, 0, 0);
    p.insert(kRsvp, 1);
    p.insert(kRsvp2, 1);
    in_room("34+");
    tick();
    EXPECT_EQ(string(controller, kMarkerStrCommand), "5,3682,-160,-192,Soldier,2,2");
}

// ---------------------------------------------------------------------------
// Rooms 6, 7, 8, 11, 13, 15 and 18.

// Once the door is blown, its three blocks stand side by side on every
// tick; other blocks stay where they are.
TEST_F(IsiRoomsTest, TheBlownDoorsBlocksStandSideBySide) {
    auto block = [&](double door, double number) -> Sprite& {
        Sprite& b = place(kObject162List, 100, 100);
        set_value(b, kObject162BlowBlockRemembers, 1);
        set_value(b, kObject162BlowDoorId, door);
        set_value(b, kObject162BlowBlockNumber, number);
        return b;
    };
    Sprite& first = block(3, 1);
    Sprite& third = block(3, 3);
    Sprite& fourth = block(3, 4);
    Sprite& other_door = block(2, 2);
    in_room("11+");
    tick();
    EXPECT_EQ(first.exact_x, 100) << "the door is not blown yet";

    p.insert(kIsiBlowDoor, 1);
    for (int i = 0; i < 2; ++i) {
        tick();
        EXPECT_EQ(first.exact_x, 768);
        EXPECT_EQ(third.exact_x, 896);
        EXPECT_EQ(third.exact_y, 928);
        EXPECT_EQ(value(third, kObject162BlowBlockX), 896);
        EXPECT_EQ(value(third, kObject162BlowBlockY), 928);
        EXPECT_EQ(fourth.exact_x, 100);
        EXPECT_EQ(other_door.exact_x, 100);
        third.set_position(0, 0);
    }
}

// The vine door's scene: loaded on entering until the script marks it,
// started once, and the vines open from its third mark on.
TEST_F(IsiRoomsTest, TheVineDoorSceneStartsOnceAndOpensTheVines) {
    make_scene_arrays();
    Sprite& vine = place(kObject162List);
    set_value(vine, kObject162Kind, kKindSmallProp);
    entering("13+");
    tick();
    EXPECT_TRUE(scene_loaded("vinedoor"));

    p.insert(kVineDoorFlag, 1);
    tick();
    EXPECT_EQ(p.number(kVineDoorFlag), 2);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(walk_target(), 2464);
    entering("13+");
    tick();
    EXPECT_FALSE(scene_loaded("vinedoor"));
    EXPECT_NE(vine.get_frame(), 73);

    p.set(kVineDoorFlag, 3);
    tick();
    EXPECT_EQ(vine.get_frame(), 73);
}

// The second tremor of room "13+" comes only after the first.
TEST_F(IsiRoomsTest, TheSecondTremorFollowsTheFirst) {
    player().set_position(2114, 300);
    in_room("13+");
    tick();
    EXPECT_FALSE(p.has(kIsiShakes));
    p.insert(kIsiShakes, 1);
    player().set_position(2113.5, 300);
    tick();
    EXPECT_EQ(p.number(kIsiShakes), 1);
    player().set_position(2114, 300);
    tick();
    EXPECT_EQ(p.number(kIsiShakes), 2);
}

// The late visit's drift in room "8+": the camera moves right at 60 pixels
// a second as the far layers slide.
TEST_F(IsiRoomsTest, Room8DriftsTheCameraOnTheLateVisit) {
    Sprite& view = camera(frames);
    set_value(view, kScrollX, 100);
    in_room("8+");
    story(kIsi, 29);
    tick();
    EXPECT_EQ(value(view, kScrollX), 100);
    story(kIsi, 30);
    tick();
    EXPECT_DOUBLE_EQ(value(view, kScrollX), 101);
    EXPECT_EQ(view.exact_x, value(view, kScrollX));
    EXPECT_EQ(value(view, kScrollYParallax), 600);
    EXPECT_LT(value(view, kScrollXParallax), 0);
}

// The prop over the room's key is made on entering; once the key is picked
// up it goes, from the next tick, when it is listed.
TEST_F(IsiRoomsTest, Room6sKeyPropGoesOnlyOnceListed) {
    story(kIsi, 10);
    story(kPostLab, 4);
    p.insert(kIsiRoom6KeyPickedUp, 1);
    entering("6+");
    tick();
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    Sprite& prop = *made(kEffectsList)[0];
    EXPECT_TRUE(prop.is_animation("Default2"));
    EXPECT_EQ(prop.get_frame(), 14);
    EXPECT_FALSE(is_destroyed(prop));
    commit();
    tick();
    EXPECT_TRUE(is_destroyed(prop));
}

// The arrival in the river room saves the checkpoint with the story as it
// was, then moves it on.
TEST_F(IsiRoomsTest, TheRiverRoomSavesTheCheckpointBeforeMovingTheStory) {
    story(kIsi, 9);
    p.insert_text(kParty, "3");
    in_room("7+");
    tick();
    EXPECT_EQ(p.number(kIsi), 10);
    EXPECT_EQ(p.text(kParty), "2");
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(value(player(), kMotherWater), 1);
    EXPECT_EQ(value(player(), kMotherX), 832);
    ASSERT_TRUE(std::filesystem::exists("data/point"));
    Hashtable* saved = create_in_pool<Hashtable>(0, 0, 143);
    saved->load("./data\\point", kMaxSavedGameBytes);
    EXPECT_EQ(saved->get_number("isi"), 9);
    EXPECT_EQ(saved->get_value("party").text(), "3");
    saved->dispose();
}

struct KeyCase {
    const char* room;
    double x;
    double y;
    double walk_to;  // 0: the key stays
};

// The key windows are open intervals.
TEST_F(IsiRoomsTest, TheKeysAreTakenInsideTheirWindowsOnly) {
    for (const KeyCase& c : {KeyCase{"15+", 2146, 1400, 0}, KeyCase{"15+", 2294, 1400, 0},
                             KeyCase{"15+", 2200, 1274, 0}, KeyCase{"15+", 2146.5, 1613.5, 2274},
                             KeyCase{"18+", 5644, 400, 0}, KeyCase{"18+", 5644.5, 428, 0},
                             KeyCase{"18+", 5644.5, 427.5, 5664}}) {
        SCOPED_TRACE(testing::Message() << c.room << " " << c.x << "," << c.y);
        p.remove(kIsiKey2);
        p.remove(kIsiKey3);
        set_value(player(), kMotherMove3, 0);
        player().set_position(c.x, c.y);
        in_room(c.room);
        tick();
        const StoreKey key = std::string(c.room) == "15+" ? kIsiKey3 : kIsiKey2;
        EXPECT_EQ(p.has(key), c.walk_to != 0);
        EXPECT_EQ(walk_target(), c.walk_to);
    }
}

// The key step saves the checkpoint only while global value 76 is 0; the
// second key takes its icon off the map.
TEST_F(IsiRoomsTest, TheSecondKeySkipsTheCheckpointWhileGlobal76IsSet) {
    for (const double difficulty : {1.0, 0.0}) {
        SCOPED_TRACE(difficulty);
        p.remove(kIsiKey2);
        p.remove(kMapIcons);
        p.insert_text(kMapIcons, "isi+1+1+2,isi+46+31+2,");
        set_global(frames, kGlobalDifficulty, difficulty);
        set_global(frames, kGlobalSaveSlot, 5);
        player().set_position(5700, 300);
        in_room("18+");
        tick();
        EXPECT_TRUE(p.has(kIsiKey2));
        EXPECT_EQ(global(frames, kGlobalSaveSlot), difficulty == 0 ? -1 : 5);
        EXPECT_EQ(p.text(kMapIcons).find("isi+46+31+2"), std::string::npos) << p.text(kMapIcons);
        EXPECT_NE(p.text(kMapIcons).find("isi+1+1+2"), std::string::npos);
        EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
        EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    }
}

// ---------------------------------------------------------------------------
// Room 1's talks.

// The scientist talks once Mina is caught, or else once blocky's story is
// far enough; either way only to an actor 5 that is there.
TEST_F(IsiRoomsTest, TheScientistTalksOnceMinaIsCaughtOrBlockyHasMovedOn) {
    struct Case {
        double caught;
        double blocky2;
        bool actor;
        bool talks;
    };
    Sprite& controller = talk(5, 0, 0);
    Sprite* scientist = nullptr;
    for (const Case& c : {Case{0, 1, true, true}, Case{1, 3, true, true}, Case{0, 0, true, false},
                          Case{1, 0.5, true, false}, Case{0, 1, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.caught << " " << c.blocky2 << " " << c.actor);
        if (c.actor && scientist == nullptr) scientist = &actor(5, 100, 100);
        if (!c.actor && scientist != nullptr) {
            scientist->destroy();
            frames.process_destroy_queue();
            scientist = nullptr;
        }
        p.table().clear();
        p.insert(kIsi, 2);
        p.insert(kMinaCaught, c.caught);
        p.insert(kBlocky2, c.blocky2);
        set_string(controller, kMarkerStrCommand, "");
        entering("1+");
        tick();
        EXPECT_EQ(string(controller, kMarkerStrCommand), c.talks ? "5,914,-160,-272,Scientist,5,2" : "");
    }
}

// Samba sits on his seat on every entry; his second line's bubble gives
// him his talk and "sambawaits", and from then on every entry does.
TEST_F(IsiRoomsTest, SambaSitsAndKeepsHisTalkOnceHisSecondLineShowed) {
    constexpr const char* kSambaTalk = "5,2045,-160,-172,Samba,10,-1";
    Sprite& samba = actor(10, 400, 500);
    Sprite& controller = talk(10, 0, 0);
    p.insert(kIsi, 2);
    entering("1+");
    tick();
    EXPECT_EQ(string(samba, kDemoStrAnimation), "Sit");
    EXPECT_EQ(value(samba, kDemoNextAnim), 0);
    EXPECT_EQ(value(samba, kDemoAnimStart), 5);
    EXPECT_EQ(value(samba, kDemoAnimEnd), 5);
    EXPECT_EQ(value(samba, kDemoForceFrame), 5);
    EXPECT_EQ(string(controller, kMarkerStrCommand), "") << "no talk before his line";
    EXPECT_FALSE(p.has(kSambaWaits));

    set_string(samba, kDemoStrAnimation, "Stand");
    Sprite& other_line = place(kTextList);
    set_value(other_line, kTextLineId, 2045);
    tick();
    EXPECT_EQ(string(samba, kDemoStrAnimation), "Stand") << "posed on the entry tick only";
    EXPECT_FALSE(p.has(kSambaWaits));

    set_value(place(kTextList), kTextLineId, 2044);
    tick();
    EXPECT_EQ(p.number(kSambaWaits), 1);
    EXPECT_EQ(string(controller, kMarkerStrCommand), kSambaTalk);

    set_string(controller, kMarkerStrCommand, "");
    tick();
    EXPECT_EQ(string(controller, kMarkerStrCommand), "") << "given once while the bubble stays";
    entering("1+");
    tick();
    EXPECT_EQ(string(controller, kMarkerStrCommand), kSambaTalk) << "and again on every entry";
}

// ---------------------------------------------------------------------------
// Room 3's actors.

// Royal (actor 1) faces the player up to "isi" 4, never while a scene
// holds the player.
TEST_F(IsiRoomsTest, Room3sRoyalFacesThePlayerUntilTheBedRoom) {
    struct Case {
        double isi;
        double player_x;
        double cutscene;
        double direction;
    };
    Sprite& royal = actor(1, 1000, 400);
    in_room("3+");
    for (const Case& c : {Case{2, 1200, 0, 1}, Case{2, 800, 0, -1}, Case{4, 1000, 0, 0}, Case{4, 800, 1, 7},
                          Case{5, 800, 0, 7}}) {
        SCOPED_TRACE(testing::Message() << c.isi << " " << c.player_x << " " << c.cutscene);
        story(kIsi, c.isi);
        set_value(royal, kDemoDirection, 7);
        set_value(player(), kMotherCutscene, c.cutscene);
        player().set_position(c.player_x, 400);
        tick();
        EXPECT_EQ(value(royal, kDemoDirection), c.direction);
    }
}

TEST_F(IsiRoomsTest, Room3sGuardTakesHisPoseOnEntering) {
    Sprite& guard = actor(3, 500, 400);
    set_value(guard, kDemoDirection, 1);
    set_value(guard, kDemoNextAnim, 3);
    story(kIsi, 2);
    entering("3+");
    tick();
    EXPECT_EQ(string(guard, kDemoStrAnimation), "Shirt Idle");
    EXPECT_EQ(value(guard, kDemoDirection), -1);
    EXPECT_EQ(value(guard, kDemoNextAnim), 0);
    set_string(guard, kDemoStrAnimation, "Walk");
    tick();
    EXPECT_EQ(string(guard, kDemoStrAnimation), "Walk") << "on the entry tick only";
    EXPECT_EQ(value(guard, kDemoDestroy), 0);
}

// ---------------------------------------------------------------------------
// Room 2's steps.

// Laurelai's chain at 11: the player's answer (move6 5) moves it to 12
// with the last notice; the next tick gives the first notice again and 13,
// and her talk follows the step in that same tick.
TEST_F(IsiRoomsTest, LaurelaisAnswerMovesTheChainFrom11To13) {
    Sprite& controller = talk(5, 576, 1920);
    in_room("2+");
    story(kLaurelai, 11);
    set_value(player(), kMotherMove6, 4);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 11);
    EXPECT_EQ(string(controller, kMarkerStrCommand), "5,3662,-160,-212,Laurelai,5,1,20");

    set_value(player(), kMotherMove6, 5);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 12);
    EXPECT_EQ(notice(), "5,11,0,1");

    set_value(player(), kMotherMove1, kStateBusy);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 12) << "waits while the player is busy";
    set_value(player(), kMotherMove1, 0);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 13);
    EXPECT_EQ(notice(), "5,3,569,0");
    EXPECT_EQ(string(controller, kMarkerStrCommand), "5,570,-160,-212,Laurelai,5,1,20");
}

struct SambaTakenCase {
    double x;
    double y;
    bool taken;
};

// "postlab" 1: the scene's script is loaded on entering; the walk starts
// only left of x 1900 and above y 720, both strictly.
TEST_F(IsiRoomsTest, SambaIsTakenOnceThePlayerIsLeftAndAbove) {
    make_scene_arrays();
    Sprite& shotgun = actor(20, 1200, 600);
    Sprite& samba = actor(21, 1250, 600);
    for (const SambaTakenCase& c : {SambaTakenCase{1900, 700, false}, SambaTakenCase{1000, 720, false},
                                    SambaTakenCase{1899.5, 719.5, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        story(kPostLab, 1);
        set_value(player(), kMotherMove3, 0);
        w.table().clear();
        player().set_position(c.x, c.y);
        entering("2+");
        tick();
        EXPECT_TRUE(scene_loaded("samba_taken"));
        EXPECT_EQ(p.number(kPostLab), c.taken ? 2 : 1);
        EXPECT_EQ(walk_target(), c.taken ? 1344 : 0);
        EXPECT_EQ(w.number(kCutsceneNo), c.taken ? 1 : 0);
        EXPECT_EQ(string(shotgun, kDemoStrAnimation), c.taken ? "Shotgun Idle" : "Default");
        EXPECT_EQ(string(samba, kDemoStrAnimation), c.taken ? "Samba" : "Default");
    }
    story(kPostLab, 1);
    player().set_position(2000, 700);
    in_room("2+");
    tick();
    EXPECT_FALSE(scene_loaded("samba_taken")) << "loaded on entering only";
}

// After the concern's story the room's people get their talks on entering;
// the controllers standing exactly at (960, 1920) get theirs.
TEST_F(IsiRoomsTest, TheConcernGivesRoom2sPeopleTheirTalks) {
    for (const double id : {4.0, 40.0, 43.0}) actor(id, 100 * id, 1920);
    Sprite& sebastian = talk(4, 0, 0);
    Sprite& fatima = talk(40, 0, 0);
    Sprite& fourty_three = talk(43, 0, 0);
    Sprite& at_960 = talk(46, 960, 1920);
    Sprite& below_960 = talk(46, 960, 1920.5);
    p.insert(kTheConcern, 1);
    in_room("2+");
    tick();
    EXPECT_EQ(string(sebastian, kMarkerStrCommand), "") << "on entering only";
    entering("2+");
    tick();
    EXPECT_EQ(string(sebastian, kMarkerStrCommand), "5,2038,-160,-242,Sebastian,4,2");
    EXPECT_EQ(string(fatima, kMarkerStrCommand), "5,2039,-160,-212,Fatima,40,2");
    EXPECT_EQ(string(fourty_three, kMarkerStrCommand), "5,2036,-160,-272,0,43,1,0,0,28");
    EXPECT_EQ(string(at_960, kMarkerStrCommand), "5,2034,-160,-212,0,46,1,0,0,28");
    EXPECT_EQ(string(below_960, kMarkerStrCommand), "");
}

// ---------------------------------------------------------------------------
// Room 4's actor.

struct Room4Case {
    double isi;
    double player_x;
    double after;
    bool posed;
};

// Actor 4 looks away while "isi" is 4 to 6 and goes with his talk outside
// them; the walk left moves "isi" 4 on at x 1152 exactly.
TEST_F(IsiRoomsTest, Room4sActorPosesFrom4To6AndGoesOutsideThem) {
    for (const Room4Case& c : {Room4Case{3, 2000, 3, false}, Room4Case{4, 1152.5, 4, true},
                               Room4Case{4, 1152, 5, true}, Room4Case{6, 1000, 6, true},
                               Room4Case{7, 1000, 7, false}}) {
        SCOPED_TRACE(testing::Message() << c.isi << " at " << c.player_x);
        Sprite& a = actor(4, 700, 500);
        Sprite& controller = talk(4, 700, 500);
        story(kIsi, c.isi);
        player().set_position(c.player_x, 500);
        in_room("4+");
        tick();
        EXPECT_EQ(p.number(kIsi), c.after);
        EXPECT_EQ(string(a, kDemoStrAnimation), c.posed ? "Shirt Look Away" : "Default");
        EXPECT_EQ(value(a, kDemoDestroy), c.posed ? 0 : 1);
        EXPECT_EQ(is_destroyed(controller), !c.posed);
        a.destroy();
        controller.destroy();
        frames.process_destroy_queue();
    }
    story(kPostLab, 5);
    tick();
    EXPECT_EQ(p.number(kPostLab), 6) << "the capture's walk-up is skipped through room 4";
}

// ---------------------------------------------------------------------------
// Room 5's fight and capture.

// The soldiers' fight starts on entering once "fightsoldiers" is there and
// "postlab" is not; "startfight" takes actor 11 once there is one.
TEST_F(IsiRoomsTest, Room5StartsTheSoldiersFightOnce) {
    make_scene_arrays();
    p.insert(kIsi, 5);
    p.insert(kFightSoldiers, 1);
    p.insert(kObjective, 1734);
    in_room("5+");
    tick();
    EXPECT_FALSE(p.has(kPostLab)) << "on entering only";
    entering("5+");
    tick();
    EXPECT_TRUE(p.has(kPostLab));
    EXPECT_EQ(p.number(kPostLab), 0);
    EXPECT_TRUE(scene_loaded("isifight"));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(p.number(kObjective), 0);
    entering("5+");
    tick();
    EXPECT_FALSE(scene_loaded("isifight")) << "not again once \"postlab\" is there";

    w.insert(kStartFight, 0);
    tick();
    EXPECT_TRUE(w.has(kStartFight)) << "kept until actor 11 is there";
    Sprite& fighter = actor(11, 100, 100);
    Sprite& other = actor(12, 100, 100);
    tick();
    EXPECT_FALSE(w.has(kStartFight));
    EXPECT_TRUE(is_destroyed(fighter));
    EXPECT_FALSE(is_destroyed(other));
}

// "postlab" 4: the capture scene's walker and Mina; the walker is not
// listed yet, so the walk-up cannot end in the same tick.
TEST_F(IsiRoomsTest, TheCaptureSceneSendsTheWalkerAndMina) {
    make_scene_arrays();
    p.insert(kIsi, 5);
    story(kPostLab, 4);
    player().set_position(1588, 512);
    in_room("5+");
    tick();
    EXPECT_EQ(p.number(kPostLab), 5);
    EXPECT_EQ(p.number(kMinaCaught), 1);
    EXPECT_TRUE(scene_loaded("samba_taken4"));
    const std::vector<Sprite*> walkers = made(kDemoList);
    ASSERT_EQ(walkers.size(), 1u);
    const Sprite& walker = *walkers[0];
    EXPECT_EQ(walker.exact_x, 1588);
    EXPECT_EQ(walker.exact_y, 512);
    EXPECT_EQ(layer_index_of(walker), kLayerCollisions);
    EXPECT_EQ(string(walker, kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(walker, kDemoDirection), -1);
    EXPECT_EQ(value(walker, kDemoMoveX), -256);
    EXPECT_EQ(value(walker, kDemoSpeedX), 270);
    EXPECT_EQ(value(walker, kDemoUid), -1);
    EXPECT_EQ(value(walker, kDemoId), 20);
    const std::vector<Sprite*> minas = made(kMinaList);
    ASSERT_EQ(minas.size(), 1u);
    EXPECT_EQ(minas[0]->exact_x, 1488);
    EXPECT_EQ(minas[0]->exact_y, 512);
    EXPECT_EQ(layer_index_of(*minas[0]), kLayerSprites);
    EXPECT_EQ(walk_target(), 0) << "the walk-up waits for the walker to be listed";
    commit();
    tick();
    EXPECT_EQ(p.number(kPostLab), 6);
    EXPECT_EQ(walk_target(), 1660);
}

// From "isi" 3 Mina's talk at (2400, 512) takes her answer; from 4 on her
// actor and that talk go. "joinup" gives the party Mina when there is one.
TEST_F(IsiRoomsTest, Room5sMinaTalkFollowsTheStoryAndJoinUpSetsTheParty) {
    Sprite& mina = actor(1, 2400, 512);
    Sprite& at = talk(1, 2400, 512);
    Sprite& off = talk(1, 2400, 512.5);
    in_room("5+");
    story(kIsi, 3);
    tick();
    EXPECT_EQ(string(at, kMarkerStrCommand), "5,549,-200,-220,Mina,1,1");
    EXPECT_EQ(string(off, kMarkerStrCommand), "");
    story(kIsi, 4);
    tick();
    EXPECT_EQ(value(mina, kDemoDestroy), 1);
    EXPECT_TRUE(is_destroyed(at));
    EXPECT_FALSE(is_destroyed(off));

    w.insert(kJoinUp, 0);
    tick();
    EXPECT_FALSE(w.has(kJoinUp));
    EXPECT_FALSE(p.has(kParty)) << "setting an absent party adds nothing";
    p.insert_text(kParty, "3");
    w.insert(kJoinUp, 0);
    tick();
    EXPECT_EQ(p.text(kParty), "2");
}

// On entering with "murderrate" the box at (2176, 2128), 128 wide.
TEST_F(IsiRoomsTest, Room5sFightBoxComesOnEnteringWhileTheFightLasts) {
    p.insert(kIsi, 5);
    p.insert(kMurderRate, 3);
    entering("5+");
    tick();
    const std::vector<Sprite*> boxes = made(kSolidBlockList);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->exact_x, 2176);
    EXPECT_EQ(boxes[0]->exact_y, 2128);
    EXPECT_EQ(boxes[0]->get_width(), 128);
    EXPECT_EQ(layer_index_of(*boxes[0]), kLayerCollisions);
}

// ---------------------------------------------------------------------------
// Rooms 33 and 34.

TEST_F(IsiRoomsTest, Room33PlaysSambasSecondSceneOnEnteringAt2) {
    make_scene_arrays();
    for (const auto& [postlab, entry, plays] :
         {std::tuple{2.0, false, false}, std::tuple{3.0, true, false}, std::tuple{2.0, true, true}}) {
        SCOPED_TRACE(testing::Message() << postlab << " " << entry);
        story(kPostLab, postlab);
        set_value(player(), kMotherMove3, 0);
        if (entry) {
            entering("33+");
        } else {
            in_room("33+");
        }
        tick();
        EXPECT_EQ(scene_loaded("samba_taken2"), plays);
        EXPECT_EQ(p.number(kPostLab), plays ? 3 : postlab);
        EXPECT_EQ(walk_target(), plays ? 6256 : 0);
    }
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

// On entering the soldiers go to the far layer in gray, their alpha kept.
TEST_F(IsiRoomsTest, Room34GraysItsSoldiersOnEntering) {
    Sprite& soldier = place(kSoldierList, 100, 100, kLayerSprites);
    soldier.blend_color.set(10, 20, 30, 77);
    in_room("34+");
    tick();
    EXPECT_EQ(layer_index_of(soldier), kLayerSprites) << "on entering only";
    entering("34+");
    tick();
    EXPECT_EQ(layer_index_of(soldier), kLayerFar);
    EXPECT_EQ(soldier.blend_color.r, 192);
    EXPECT_EQ(soldier.blend_color.g, 192);
    EXPECT_EQ(soldier.blend_color.b, 192);
    EXPECT_EQ(soldier.blend_color.a, 77);
}

// The first answer gives the notice on every tick it stands, "rsvp" once;
// the invitation accepted (move6 2) opens the got-item screen once the
// player is free.
TEST_F(IsiRoomsTest, Room34sInvitationIsAnsweredAndAccepted) {
    actor(2, 100, 100);
    Sprite& controller = talk(2, 0, 0);
    in_room("34+");
    set_global(frames, kGlobalAnswer, 1);
    tick();
    EXPECT_FALSE(p.has(kRsvp));
    set_global(frames, kGlobalAnswer, 0);
    tick();
    EXPECT_EQ(p.number(kRsvp), 1);
    EXPECT_EQ(notice(), "5,6,942,0");
    EXPECT_EQ(string(controller, kMarkerStrCommand), "5,941,-160,-192,Soldier,2,2");
    p.set(kRsvp, 5);
    set_string(input_helper(frames), kInputHelperStrItemCommand, "");
    tick();
    EXPECT_EQ(notice(), "5,6,942,0") << "written again while the answer stands";
    EXPECT_EQ(p.number(kRsvp), 5) << "inserted once";
    set_global(frames, kGlobalAnswer, -1);

    story(kRsvp2, 1);
    set_value(player(), kMotherMove6, 2);
    set_value(player(), kMotherMove1, kStateBusy);
    tick();
    EXPECT_EQ(p.number(kRsvp2), 2);
    EXPECT_FALSE(w.has(kNewPause)) << "the screen waits for the player";
    set_value(player(), kMotherMove1, 0);
    tick();
    EXPECT_EQ(p.number(kRsvp2), 3);
    EXPECT_EQ(w.number(kNewPause), 13);
    tick();
    EXPECT_EQ(string(controller, kMarkerStrCommand), "5,3687,-160,-192,Soldier,2,2") << "the talk from 3 on";
    EXPECT_EQ(p.number(kRsvp2), 4);
    EXPECT_EQ(notice(), "5,6,942,1");
}

// ---------------------------------------------------------------------------
// Room 6.

// On entering from "postlab" 3 the bed is dressed (the actor moved 8 left,
// the bed and the pillow drawn) and the third capture scene starts in the
// same tick; the bed actor's talk goes.
TEST_F(IsiRoomsTest, Room6DressesTheBedAndStartsTheThirdSceneOnOneEntry) {
    make_scene_arrays();
    Sprite& bed = actor(1, 700, 500);
    Sprite& bed_talk = talk(1, 0, 0);
    Sprite& other_talk = talk(2, 0, 0);
    p.insert(kIsi, 10);
    story(kPostLab, 3);
    p.insert(kObjective, 1700);
    p.insert(kGustavo1, 1);
    entering("6+");
    tick();
    EXPECT_EQ(string(bed, kDemoStrAnimation), "Bed");
    EXPECT_EQ(bed.exact_x, 692);
    EXPECT_TRUE(is_destroyed(bed_talk));
    EXPECT_FALSE(is_destroyed(other_talk));

    EXPECT_TRUE(scene_loaded("samba_taken3"));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(walk_target(), 160);
    EXPECT_EQ(p.number(kObjective), 1739);
    EXPECT_EQ(p.number(kPostLab), 4);
    EXPECT_EQ(p.number(kOddGustavo), 1);
    EXPECT_FALSE(p.has(kGustavo1));

    struct Prop {
        double x;
        double y;
        int frame;
    };
    const std::vector<Sprite*> props = made(kEffectsList);
    ASSERT_EQ(props.size(), 3u);
    const Prop expected[] = {{678, 420, 13}, {740, 500, 12}, {512, 512, 14}};
    for (std::size_t i = 0; i < props.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(props[i]->exact_x, expected[i].x);
        EXPECT_EQ(props[i]->exact_y, expected[i].y);
        EXPECT_TRUE(props[i]->is_animation("Default2"));
        EXPECT_EQ(props[i]->get_frame(), expected[i].frame);
        EXPECT_EQ(layer_index_of(*props[i]), kLayerSprites);
    }
    EXPECT_EQ(value(*props[2], kEffectsCutscene), 5);

    std::vector<Sprite*> pack;
    for (Sprite* a : made(kDemoList)) pack.push_back(a);
    ASSERT_EQ(pack.size(), 1u);
    EXPECT_EQ(pack[0]->exact_x, 480);
    EXPECT_EQ(pack[0]->exact_y, 512);
    EXPECT_EQ(layer_index_of(*pack[0]), kLayerCollisions);
    EXPECT_EQ(string(*pack[0], kDemoStrAnimation), "Pack");
    EXPECT_EQ(value(*pack[0], kDemoAnimStart), 3);
    EXPECT_EQ(value(*pack[0], kDemoAnimEnd), 8);
    EXPECT_EQ(value(*pack[0], kDemoUid), -1);
    EXPECT_EQ(value(*pack[0], kDemoId), 20);
    ASSERT_EQ(made(kMinaList).size(), 1u);
    EXPECT_EQ(made(kMinaList)[0]->exact_x, 480);
    EXPECT_EQ(made(kMinaList)[0]->exact_y, 512);
}

// Any "isi" up to 3 leads to the bed room's arrival: the player put at
// (32, 512) facing right and walked to 160 in the room's scene.
TEST_F(IsiRoomsTest, Room6sArrivalTakesTheStoryTo4FromAnyEarlierStep) {
    for (const double isi : {0.0, 3.0, 4.0}) {
        SCOPED_TRACE(isi);
        story(kIsi, isi);
        story(kObjective, 1700);
        story(kPostLab, 0);
        set_value(player(), kMotherMove3, 0);
        player().set_position(900, 300);
        in_room("6+");
        tick();
        const bool arrives = isi < 4;
        EXPECT_EQ(p.number(kIsi), 4);
        EXPECT_EQ(p.number(kObjective), arrives ? 0 : 1700);
        EXPECT_EQ(player().exact_x, arrives ? 32 : 900);
        if (arrives) {
            EXPECT_EQ(player().exact_y, 512);
            EXPECT_EQ(value(player(), kMotherX), 32);
            EXPECT_EQ(value(player(), kMotherY), 512);
            EXPECT_EQ(value(player(), kMotherDirection), 1);
            EXPECT_EQ(walk_target(), 160);
            EXPECT_EQ(value(player(), kMotherCutscene), 1);
            EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Room 7's night and the tremors.

struct NightCase {
    double x;
    double y;
    bool night;
};

// The night falls in the window x 368 to 560 (both in), above y 412.
TEST_F(IsiRoomsTest, Room7sNightFallsInsideTheRiverWindow) {
    p.insert(kIsiShakes, 1);
    for (const NightCase& c : {NightCase{368, 411.5, true}, NightCase{560, 100, true}, NightCase{367.5, 300, false},
                               NightCase{560.5, 300, false}, NightCase{400, 412, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        story(kIsi, 10);
        story(kNight, 0);
        story(kForceNight, 0);
        set_value(player(), kMotherMove3, 0);
        set_value(player(), kMotherCutscene, 0);
        player().set_position(c.x, c.y);
        in_room("7+");
        tick();
        EXPECT_EQ(p.number(kIsi), c.night ? 11 : 10);
        EXPECT_EQ(p.number(kNight), c.night ? 1 : 0);
        EXPECT_EQ(p.number(kForceNight), c.night ? 1 : 0);
        EXPECT_EQ(walk_target(), c.night ? 384 : 0);
        EXPECT_EQ(value(player(), kMotherCutscene), c.night ? 1 : 0);
    }
}

// The first tremor in room "7+" from y 290 down, once.
TEST_F(IsiRoomsTest, Room7sFirstTremorComesOnceFromY290) {
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    Sprite& view = camera(frames);
    story(kIsi, 11);
    in_room("7+");
    player().set_position(1000, 289.5);
    tick();
    EXPECT_FALSE(p.has(kIsiShakes));
    EXPECT_EQ(value(view, kScrollShake), 0);
    player().set_position(1000, 290);
    tick();
    EXPECT_EQ(p.number(kIsiShakes), 1);
    EXPECT_EQ(value(view, kScrollShake), 50);
    set_value(view, kScrollShake, 0);
    tick();
    EXPECT_EQ(value(view, kScrollShake), 0) << "once";
}

// The late visit's drift of room "15+" by the scene's clock: 100 pixels a
// second from 680, 200 from 720.
TEST_F(IsiRoomsTest, Room15DriftsTheFarLayerByTheScenesClock) {
    Sprite& view = camera(frames);
    p.insert(kIsiKey3, 1);
    in_room("15+");
    for (const auto& [isi, clock, drift] : {std::tuple{30.0, 679.0, 0.0}, std::tuple{30.0, 680.0, -100.0},
                                            std::tuple{30.0, 720.0, -200.0}, std::tuple{29.0, 720.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << isi << " " << clock);
        story(kIsi, isi);
        w.table().clear();
        w.insert(kCutscene, clock);
        set_value(view, kScrollXParallax, 0);
        tick();
        EXPECT_DOUBLE_EQ(value(view, kScrollXParallax), drift * level_frame::kTick);
    }
}

}  // namespace isi_rooms_test
