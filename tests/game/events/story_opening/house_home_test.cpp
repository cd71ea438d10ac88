/*
 * Drives run_story_house one tick at a time in a small test level and checks what each story step
 * leaves behind. The fixture starts after the room's entry tick; a test then sets keys in the
 * progress store p or the working store w, places sprites and calls tick(). Results are read from
 * the same stores, from sprite values, from the level controller's strings and from made(), which
 * shows sprites created since the last commit. Stores and sprites last from one tick to the next
 * within a test, so later checks build on earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object242.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/shared_routines.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/array.h"
#include "tests/support/level_frame.h"

namespace house_home_test {

class HouseHomeFixture : public level_frame::LevelFrameFixture {
protected:
    HouseHomeFixture() {
        // Enough frames for the tools marker's frame 1 and the black sheet's 23.
        enter_level({{kEffectsList, level_frame::still_animations({"Default", "Get Tools"}, 30)}});
        // With 1 here the entry work is already behind; the entry test puts it back to 0 to get
        // that tick.
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPause, 0);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        set_string(level_controller(frames), kLevelControllerStrRoom, "1+4");
        // The key's presence counts, not its value of 0. While it is absent the opening's second
        // step waits and talks of kind 3 are removed, so tests of those early states take it out
        // first.
        p.insert(kBoss1, 0);
    }
    void tick() {
        ++frames.loop_count;
        level_frame::logged([&] { run_story_house(frames); });
    }
    // Filters the newly made effects down to type -12. A marker that has been committed no longer
    // shows up here although it still exists, so an empty result means that no new one was made.
    std::vector<Sprite*> tools_markers() {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == -12) out.push_back(e);
        }
        return out;
    }
    Sprite& talk(int x, int y, double kind = 0) {
        Sprite& c = place(kMarkerList, x, y);
        set_value(c, kMarkerKind, kind);
        return c;
    }
    // Both stores are taken before the constructor's body runs, so they must still refer to the
    // level's stores after enter_level; the insert of kBoss1 depends on that.
    Store p = progress(frames);
    Store w = working(frames);
};

class HouseHomeTest : public ::testing::Test, public HouseHomeFixture {};

TEST_F(HouseHomeTest, TheToolsMarkerIsNeverDoubledAndGoesOnceTheToolsAreTaken) {
    // The marker belongs to the talk at x 496 and hangs 84 above it, 880 - 84 = 796. The second
    // talk differs in x alone and shows which removals are tied to that place.
    Sprite& tools_talk = talk(496, 880);
    Sprite& other_talk = talk(100, 880);
    tick();
    std::vector<Sprite*> markers = tools_markers();
    ASSERT_EQ(markers.size(), 1u) << "\"tools\" absent reads as 0";
    EXPECT_EQ(markers[0]->get_x(), 496);
    EXPECT_EQ(markers[0]->get_y(), 796);
    EXPECT_EQ(layer_index_of(*markers[0]), kLayerBack);
    EXPECT_TRUE(markers[0]->is_animation("Get Tools"));
    EXPECT_EQ(markers[0]->get_frame(), 1);
    Sprite& marker = *markers[0];
    // The commit takes the first marker out of made(), so that the next tick would expose a second
    // one.
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(tools_markers().empty()) << "one marker at a time";

    p.insert_text(kTools, "2,0,0,0,");
    tick();
    EXPECT_FALSE(is_destroyed(marker)) << "a first field of 2 is not collected";
    EXPECT_FALSE(is_destroyed(tools_talk));

    p.set_text(kTools, "1,0,0,0,");
    // Any objective other than -1 would do to protect the other talk; the next test covers -1
    // itself.
    p.insert(kObjective, 5);
    tick();
    EXPECT_TRUE(is_destroyed(marker));
    EXPECT_TRUE(is_destroyed(tools_talk));
    EXPECT_FALSE(is_destroyed(other_talk)) << "the objective is not -1";
    EXPECT_TRUE(tools_markers().empty());
}

TEST_F(HouseHomeTest, TakingTheToolsWithNoObjectiveClearsEveryTalkAndSetsTheNext) {
    // A lone "1" without commas is read as a first field of 1, just like "1,0,0,0,".
    p.insert_text(kTools, "1");
    p.insert(kObjective, -1);
    Sprite& other_talk = talk(100, 880);
    tick();
    EXPECT_TRUE(is_destroyed(other_talk));
    EXPECT_EQ(p.number(kObjective), 1726);
}

TEST_F(HouseHomeTest, TheOpeningStepsPlaceThePlayerAndHandOverToTheScene) {
    // The fixture's key has to go, or the second step would have nothing to wait for.
    p.remove(kBoss1);
    // The value of "cutsc1" is the step counter: 0 runs the placing step and leaves 1, and the
    // step after it leaves 2.
    p.insert(store_key("cutsc1"), 0);
    tick();
    EXPECT_EQ(p.number(store_key("cutsc1")), 1);
    const Sprite& player = player_controller(frames);
    EXPECT_EQ(value(player, kMotherX), 348);
    EXPECT_EQ(player.get_y(), 528);
    EXPECT_EQ(value(player, kMotherY), 528);
    EXPECT_EQ(value(player, kMotherStop), 1);
    EXPECT_EQ(camera(frames).get_y(), 360);
    EXPECT_EQ(value(camera(frames), kScrollGoY), 360) << "the camera is told to stay there, not only put there";
    EXPECT_EQ(value(camera(frames), kScrollY), 360);
    std::vector<Sprite*> overlays;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == -1847) overlays.push_back(e);
    }
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ((std::vector<int>{overlays[0]->get_x(), overlays[0]->get_y(), layer_index_of(*overlays[0]),
                                overlays[0]->blend_color.r, overlays[0]->blend_color.g, overlays[0]->blend_color.b}),
              (std::vector<int>{0, 0, kLayerHud, 0, 0, 0}))
        << "a black sheet from the view's top left on HUD";
    EXPECT_EQ(overlays[0]->get_frame(), 23);
    // Room scenes stay off until the second step turns them on, so this guards against handing
    // over too soon.
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));

    tick();
    EXPECT_EQ(p.number(store_key("cutsc1")), 1) << "the second step waits for \"boss1\"";
    // The music table is set up just before the step that makes the request, so that the request
    // can be read from it afterwards.
    const MusicTable table = music_on();
    p.insert(kBoss1, 0);
    tick();
    EXPECT_EQ(p.number(store_key("cutsc1")), 2);
    // The step asks the music for silence (a request of 0) at rate 1, faded
    // in at 0.5 a second.
    EXPECT_EQ(level_frame::music_request(table), (std::vector<double>{-1, 1, 0.5}));
    EXPECT_EQ(value(player, kMotherX), 526);
    EXPECT_EQ(value(player, kMotherCutscene), 1);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

TEST_F(HouseHomeTest, ThePropAt816GivesWayToABlockUntilTheSecondStep) {
    Sprite& prop = place(kObject162List, 816, 500);
    set_value(prop, kObject162Kind, kObject162KindOverlayZone);
    // One pixel to the side and of the same kind, this sprite proves that the prop is matched by
    // its exact x.
    Sprite& beside = place(kObject162List, 817, 500);
    set_value(beside, kObject162Kind, kObject162KindOverlayZone);
    Sprite& prompt = place(kObject162List, 10, 10);
    set_value(prompt, kObject162Kind, kKindHelpPrompt);
    tick();
    EXPECT_TRUE(is_destroyed(prop));
    EXPECT_FALSE(is_destroyed(beside));
    ASSERT_EQ(made(kObstacleList).size(), 1u);
    // The block takes its x from the prop but not its y: the prop stood at 500 and the block is at
    // 528.
    const Sprite& block = *made(kObstacleList)[0];
    EXPECT_FALSE(block.is_visible());
    EXPECT_EQ((std::vector<int>{block.get_x(), block.get_y(), layer_index_of(block), block.get_width(),
                                block.get_height()}),
              (std::vector<int>{816, 528, kLayerCollisions, 64, 64}))
        << "a 64 pixel square at the prop's x on the floor, where collisions are tested";
    EXPECT_FALSE(is_destroyed(prompt)) << "help prompts stay before the village";
    p.insert(kVillage17, 1);
    tick();
    EXPECT_TRUE(is_destroyed(prompt));
}

TEST_F(HouseHomeTest, MinasVisitPlaysOnceAndNeverAtShockwood) {
    p.insert(kIsi, 1);
    p.insert(kPartyAtShockwood, 1);
    tick();
    EXPECT_FALSE(p.has(kMinaVisits));
    p.remove(kPartyAtShockwood);
    tick();
    EXPECT_EQ(p.number(kMinaVisits), 1);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    // Removing the scene number makes a replay visible, since a second visit would write it again.
    w.remove(kCutsceneNo);
    tick();
    EXPECT_FALSE(w.has(kCutsceneNo)) << "once";
}

// The home is one screen: the camera held at x 640 on every tick, put at
// y 360 on entry, when the first talk's place becomes the player's spot.
TEST_F(HouseHomeTest, TheEntryTakesTheFirstTalksPlaceAndTheCameraStaysOnTheScreen) {
    talk(300, 400);
    // Starting from 0 shows that the entry itself moves the camera to 360.
    camera(frames).set_y(0);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrWeather), "300,400");
    const Sprite& cam = camera(frames);
    EXPECT_EQ(cam.get_y(), 360);
    // Equal left and right limits leave the camera no room to scroll sideways.
    EXPECT_EQ((std::vector<double>{value(cam, kScrollLeft), value(cam, kScrollRight), value(cam, kScrollForceX)}),
              (std::vector<double>{640, 640, 640}));
}

TEST_F(HouseHomeTest, EarlyTalksWaitForTheArenaAndTheCameraFollowsDownInScenes) {
    p.remove(kBoss1);
    Sprite& early = talk(200, 300, 3);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherCutscene, 1);
    // 528 is the last height at which the camera's lower limit stays at the play height. One pixel
    // further down, the limit becomes the player's y plus the play height.
    player.set_y(528);
    tick();
    EXPECT_TRUE(is_destroyed(early));
    EXPECT_EQ(value(camera(frames), kScrollBottom), global(frames, kGlobalPlayHeight));
    player.set_y(529);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollBottom), 529 + global(frames, kGlobalPlayHeight));
}

TEST_F(HouseHomeTest, TheReturnHomePlaysOnceThenTheEndingWaitsForBothKeys) {
    p.insert(kMidwayFlag, 1);
    tick();
    EXPECT_EQ(p.number(kElroHomeFlag), 1);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_TRUE(w.has(kMapUpdated));
    EXPECT_FALSE(p.has(kMapIcons)) << "set only where it exists";

    // Two steps run in this one tick: the first raises "endvar" from 1 to 2, and the later one
    // sees the 2 together with "goroom", writes the transition and uses up "goroom".
    p.insert(kEndVar, 1);
    w.insert(kGoRoom, 0);
    tick();
    EXPECT_EQ(p.number(kEndVar), 2);
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,house,25+,1,0,1")
        << "\"endvar\" is 2 by the third step";
    EXPECT_FALSE(w.has(kGoRoom));

    // Resetting the text keeps the transition written above from being taken for a new one.
    set_string(level_controller(frames), kLevelControllerStrTransition, "");
    p.set(kEndVar, 3);
    w.insert(kGoRoom, 0);
    tick();
    EXPECT_TRUE(w.has(kGoRoom)) << "\"goroom\" alone does nothing";
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "");
}

TEST_F(HouseHomeTest, TheReturnSetsTheMapIconWhereItExists) {
    p.insert(kMidwayFlag, 1);
    // The key has to exist beforehand: the return fills it in but does not create it, as the test
    // above shows.
    p.insert_text(kMapIcons, "");
    tick();
    EXPECT_EQ(p.text(kMapIcons), "blocky+51+38+2");
}

}  // namespace house_home_test
