/*
 * Runs run_story_desert one tick at a time on a small hand-built level and checks what each room
 * leaves behind: progress entries, player and camera values, music slots and new sprites. A test
 * names its room, sets the progress value that picks a branch, ticks, then reads the result. The
 * room-started global separates an entry tick (0) from a later one (1); the fixture starts it at
 * 1, so a test of an arrival has to clear it first. New sprites are read through made() before
 * commit_new_instances(), which empties that view for the next tick.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object101.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object242.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/definitions/values/object233.h"
#include "game/events/story_opening/story_opening.h"
#include "game/definitions/values/object162.h"
#include "game/events/level/shared_routines.h"
#include "game/events/mechanics/mechanics.h"
#include "tests/support/level_frame.h"
#include "tests/support/scratch_files.h"

namespace story_desert_test {

// Kept free of any gtest base, so that both the plain test classes and the parameterised one below
// can inherit it beside their own gtest class without ending up with two ::testing::Test bases.
class DesertFixture : public level_frame::LevelFrameFixture {
protected:
    DesertFixture() {
        // The animations must be long enough for the frames the tests read: frame 9 of "Bed",
        // frame 4 of "Sit" and of the soldiers, frames 23 and 54 of the effects. A shorter
        // placeholder would break those checks.
        enter_level({{116, {level_frame::placeholder_animation("Idle", 1, 0, -1), level_frame::placeholder_animation("Bed", 12, 0, -1)}},
                     {106, {level_frame::placeholder_animation("Stand", 1, 0, -1), level_frame::placeholder_animation("Sit", 5, 0, -1)}},
                     {kEffectsList, {level_frame::placeholder_animation("Default", 60, 0, -1)}},
                     {kSoldierList, {level_frame::placeholder_animation("Default", 8, 0, -1)}}});
        // Ticks count as ordinary ones by default. Rooms that act on entry stay quiet until a test
        // sets this to 0, and it stays 0 until the test sets it back.
        set_global(frames, kGlobalRoomStarted, 1);
        set_string(level_controller(frames), kLevelControllerStrArea, "desert");
    }
    void in_room(const char* room) { set_string(level_controller(frames), kLevelControllerStrRoom, room); }
    // One call serves every room, since the routine picks its branch from the area and room
    // strings set on the level controller.
    void tick() { level_frame::logged([&] { run_story_desert(frames); }); }
    // The string keeps its last value between ticks, so a test blanks it before a tick to tell a
    // new request from an old one.
    const std::string& transition() { return string(level_controller(frames), kLevelControllerStrTransition); }
    // The music on, with the slot counter the music group leaves on every
    // tick of a running level: the rooms' track calls need both.
    MusicTable music_with_slots() {
        working(frames).insert(kMusicVar, 0);
        return music_on();
    }
    // Slots count from 1 while the vector counts from 0, so {0, 11, 6, 0} reads as track 11 in
    // slot 2 and track 6 in slot 3, with slots 1 and 4 at 0.
    static std::vector<double> slot_tracks(const MusicTable& music) {
        std::vector<double> tracks;
        for (int slot = 1; slot <= 4; ++slot) tracks.push_back(music.number(music_slot_track(slot)));
        return tracks;
    }
};

class DesertRoomsTest : public ::testing::Test, public DesertFixture {};

// Walks through three states of the room: chapter 25 asks for nothing, chapter 26 asks for room 25
// while kChromeFirst is missing, and once that key exists the requests stop and the player is put
// in place for the return.
TEST_F(DesertRoomsTest, Room17RequestsRoom25EveryTickThenPlacesThePlayerOnTheReturn) {
    in_room("17+");
    Store p = progress(frames);
    p.insert(kVillage17, 25);
    set_string(level_controller(frames), kLevelControllerStrTransition, "");
    tick();
    EXPECT_EQ(transition(), "");
    p.set(kVillage17, 26);
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    // Everything the request writes is set to another value before each pass. The second pass
    // would therefore fail if the room asked only once instead of on each tick.
    for (int i = 0; i < 2; ++i) {
        set_string(level_controller(frames), kLevelControllerStrTransition, "");
        set_value(level_controller(frames), kLevelControllerLoadRequest, -1);
        set_value(player_controller(frames), kMotherStop, 1);
        tick();
        EXPECT_EQ(transition(), "99,desert,25+,1,1");
        EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
        EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1);
        EXPECT_EQ(value(player_controller(frames), kMotherStop), 0) << "the player's state reset on the way";
    }
    p.insert(kChromeFirst, 0);  // the first visit of room 25 began
    set_string(level_controller(frames), kLevelControllerStrTransition, "");
    // The presence of the key matters here, not its number: it is stored as 0, and this tick turns
    // it into 1 and makes no request.
    tick();
    EXPECT_EQ(transition(), "");
    EXPECT_EQ(p.number(kChromeFirst), 1);
    const Sprite& player = player_controller(frames);
    EXPECT_EQ(player.get_x(), 2400);
    EXPECT_EQ(player.get_y(), 576);
    // The player's x is held twice, in the sprite's own position and in kMotherX. Both have to be
    // written together, or the two would disagree after the placement.
    EXPECT_EQ(value(player, kMotherX), 2400);
    EXPECT_EQ(value(player, kMotherDirection), -1);
    EXPECT_EQ(value(player, kMotherCutscene), 0);
    EXPECT_EQ(camera(frames).get_x(), 1920);
    EXPECT_EQ(working(frames).number(kMakeCheckpoint), 0);
    // A number of 0 alone does not prove that anything was stored, so the key's presence is
    // checked as well.
    EXPECT_TRUE(working(frames).has(kMakeCheckpoint));
}

// Follows the room through its first arrival, a second entry tick that must not repeat it, and the
// walk out at chapter 29. The steps share one level, so values set by the arrival, such as the
// player's hold, are still there when the walk begins.
TEST_F(DesertRoomsTest, Room25ArrivesOnceWithItsHazeAndWalksOutAt29) {
    in_room("25+");
    Store p = progress(frames);
    // Starts the player in another animation so that finding "Idle" after the tick shows that the
    // arrival changed it. The song request and the air value below are given leftovers for the
    // same reason.
    player_sprite(frames).set_animation("Bed");
    const MusicTable music = music_with_slots();
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    set_string(reference_object(frames), kReferenceStrSongRequest, "song");
    set_value(player_controller(frames), kMotherAir, 5);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    // The view held for the scene with its clock running, no song asked
    // for; tracks 11 and 6 in slots 2 and 3, track 3 asked for at rate 1,
    // faded in at 1 a second with the second ramp on at that rate.
    const Sprite& reference = reference_object(frames);
    EXPECT_EQ((std::vector<double>{value(reference, kReferenceCameraHeld), value(reference, kReferenceRoomScene),
                                   value(reference, kReferenceSceneClock)}),
              (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(string(reference, kReferenceStrSongRequest), "");
    EXPECT_EQ(slot_tracks(music), (std::vector<double>{0, 11, 6, 0}));
    EXPECT_EQ(level_frame::music_request(music), (std::vector<double>{3, 1, 1}));
    EXPECT_EQ((std::vector<double>{music.number(kMusicFadeOut), music.number(kMusicFadeOutSpeed)}),
              (std::vector<double>{1, 1}));
    // The view held at (2080, 360), 160 off on 4:3 screens; the player at
    // (1232, 416), falling in at 450, standing idle.
    const Sprite& cam = camera(frames);
    EXPECT_EQ((std::vector<double>{static_cast<double>(cam.get_x()), static_cast<double>(cam.get_y()),
                                   value(cam, kScrollX), value(cam, kScrollGoX), value(cam, kScrollY),
                                   value(cam, kScrollGoY), value(cam, kScroll4By3Off)}),
              (std::vector<double>{2080, 360, 2080, 2080, 360, 360, -160}));
    const Sprite& player = player_controller(frames);
    EXPECT_EQ((std::vector<double>{static_cast<double>(player.get_x()), static_cast<double>(player.get_y()),
                                   value(player, kMotherX), value(player, kMotherY), value(player, kMotherSpeed2)}),
              (std::vector<double>{1232, 416, 1232, 416, 450}));
    // Out of the air, in a scene, and held still.
    EXPECT_EQ((std::vector<double>{value(player, kMotherAir), value(player, kMotherCutscene),
                                   value(player, kMotherStop)}),
              (std::vector<double>{0, 1, 1}));
    EXPECT_TRUE(player_sprite(frames).is_animation("Idle"));
    EXPECT_EQ(p.number(kChromeFirst), 0);
    // The arrival stores the key with 0, the same state from which room 17 places the player and
    // raises it to 1. A missing key would instead make room 17 keep asking for this room.
    EXPECT_TRUE(p.has(kChromeFirst));
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLook), 4);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_FALSE(player_sprite(frames).is_visible());
    // Both kinds of effect land in one list, so they are told apart by type together with layer.
    // An effect of the right type on the wrong layer is not counted and makes the totals below
    // fall short.
    int haze = 0;
    int overlays = 0;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == -21 && layer_index_of(*e) == kLayerFar) ++haze;
        if (value(*e, kEffectsType) == 16 && layer_index_of(*e) == kLayerHud) {
            ++overlays;
            EXPECT_EQ((std::vector<int>{e->blend_color.r, e->blend_color.g, e->blend_color.b}),
                      (std::vector<int>{0, 0, 0}))
                << "the arrival starts from black";
        }
    }
    EXPECT_EQ(haze, 3);
    EXPECT_EQ(overlays, 1);
    // Room-started is still 0, so the next tick is an entry again and only the stored key can hold
    // the arrival back. The commit clears the sprites of the first tick out of made().
    frames.commit_new_instances();
    tick();  // "chrome_first" now exists: no second arrival
    EXPECT_TRUE(made(kEffectsList).empty());

    set_global(frames, kGlobalRoomStarted, 1);
    p.insert(kVillage17, 29);
    // The limit is strict: at x 72 the chapter stays at 29, and at 73 it becomes 30 and the walk
    // to 128 starts.
    player_controller(frames).set_x(72);
    tick();
    EXPECT_EQ(p.number(kVillage17), 29) << "x must pass 72";
    player_controller(frames).set_x(73);
    tick();
    EXPECT_EQ(p.number(kVillage17), 30);
    EXPECT_EQ(value(player_controller(frames), kMotherStop), 0) << "the arrival's hold reset for the walk";
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 128);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 2);
    EXPECT_EQ(level_frame::music_request(music), (std::vector<double>{-1, 1, 0.5}))
        << "the music fades out at 0.5 a second";
}

// Once the first visit has begun, every entry clears that visit's actors
// (ids up to 5) and its talk markers left of 1326 and above 514; until the
// chapter passes 29 the entry also brings back the room's tracks, 10, 43
// and 8 in slots 2 to 4.
TEST_F(DesertRoomsTest, Room25LaterVisitsClearTheFirstVisitsCastAndReplayItsMusicUntil29) {
    in_room("25+");
    Store p = progress(frames);
    p.insert(kChromeFirst, 1);
    p.insert(kVillage17, 0);
    const MusicTable music = music_with_slots();
    struct Actor {
        double id;
        bool cleared;
    };
    std::vector<std::pair<Sprite*, bool>> actors;
    // The two ids sit on either side of the limit: 5 is the last one cleared and 6 the first one
    // kept.
    for (const Actor& a : {Actor{5, true}, Actor{6, false}}) {
        Sprite& actor = place(kDemoList);
        set_value(actor, kDemoId, a.id);
        actors.emplace_back(&actor, a.cleared);
    }
    struct Talk {
        int x;
        int y;
        bool cleared;
    };
    std::vector<std::pair<Sprite*, bool>> talks;
    // Each marker tests one limit. The first is just inside both, the second fails on x alone and
    // the third on y alone, so a marker goes only when both conditions hold.
    for (const Talk& t : {Talk{1325, 513, true}, Talk{1326, 0, false}, Talk{0, 514, false}}) {
        talks.emplace_back(&place(kMarkerList, t.x, t.y), t.cleared);
    }
    // Stage 30 has to come first. Its expected result is four empty slots, and tracks brought back
    // at stage 29 would still be sitting in them if the order were reversed.
    for (const double stage : {30.0, 29.0}) {
        p.set(kVillage17, stage);
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        const std::vector<double> replayed =
            stage == 29 ? std::vector<double>{0, 10, 43, 8} : std::vector<double>(4, 0);
        EXPECT_EQ(slot_tracks(music), replayed) << "at " << stage;
    }
    // The two kinds are cleared in different ways: an actor is marked through kDemoDestroy, while
    // a talk marker is destroyed outright.
    for (const auto& [actor, cleared] : actors) {
        EXPECT_EQ(value(*actor, kDemoDestroy), cleared ? 1 : 0) << value(*actor, kDemoId);
    }
    for (const auto& [talk, cleared] : talks) {
        EXPECT_EQ(is_destroyed(*talk), cleared) << talk->get_x() << "," << talk->get_y();
    }
}

// Room 4 at 28: the agents and the NPCs of kind 7 go on every tick; from x
// 2180, with the player in control, the chapter moves on and the player
// walks to 2205.
TEST_F(DesertRoomsTest, Room4ClearsItsAgentsAndWalksThePlayerOnFrom2180) {
    in_room("4+");
    Store p = progress(frames);
    Sprite& agent = place(kObject101List, 100, 0);
    Sprite& cleared = place(kNpcList, 200, 0);
    set_value(cleared, kNpcType, 7);
    Sprite& other = place(kNpcList, 300, 0);
    // A second NPC of another kind shows that the clearing goes by kind and does not empty the
    // whole list.
    set_value(other, kNpcType, 8);
    Sprite& player = player_controller(frames);
    player.set_x(2180);
    // At 27 nothing may happen although the player already stands at 2180, which shows that the
    // chapter is checked as well as the position.
    p.insert(kVillage17, 27);
    tick();
    EXPECT_FALSE(is_destroyed(agent));
    EXPECT_FALSE(is_destroyed(cleared));
    EXPECT_EQ(p.number(kVillage17), 27);
    p.set(kVillage17, 28);
    // One short of the limit, the clearing already runs but the chapter stays at 28: the removal
    // depends on the chapter alone, the walk on the position too.
    player.set_x(2179);
    tick();
    EXPECT_TRUE(is_destroyed(agent));
    EXPECT_TRUE(is_destroyed(cleared));
    EXPECT_FALSE(is_destroyed(other));
    EXPECT_EQ(p.number(kVillage17), 28);
    player.set_x(2180);
    // Position and chapter now both fit, so the player's stop value is the only thing left that
    // can hold the walk back.
    set_value(player, kMotherStop, 1);
    tick();
    EXPECT_EQ(p.number(kVillage17), 28) << "the player must have control";
    set_value(player, kMotherStop, 0);
    tick();
    EXPECT_EQ(p.number(kVillage17), 29);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
    EXPECT_EQ(value(player, kMotherMove1), 20);
    EXPECT_EQ(value(player, kMotherMove3), 2205);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

// Room 22 closes the open dialogue bubbles (those with a line id) as it is
// entered, room 17 on every tick.
TEST_F(DesertRoomsTest, Rooms22And17CloseTheOpenBubbles) {
    // The flag entry is turned around when it is stored: true sets room-started to 0, false sets
    // it to 1.
    struct Case {
        const char* room;
        bool entry;
        bool closed;
    };
    // The first two cases differ only in the entry flag, which shows that room 22 acts on entry
    // alone. The third is not an entry and still closes the bubble, because room 17 does so on
    // each tick.
    for (const Case& c : {Case{"22+", true, true}, Case{"22+", false, false}, Case{"17+", false, true}}) {
        SCOPED_TRACE(std::string(c.room) + (c.entry ? " entered" : ""));
        in_room(c.room);
        Sprite& open = place(kTextList);
        set_value(open, kTextId, 3);
        // This bubble gets no kTextId, so it must come through all three cases untouched.
        Sprite& lineless = place(kTextList);
        set_global(frames, kGlobalRoomStarted, c.entry ? 0 : 1);
        tick();
        // Closing does not destroy the bubble within the tick. It shows as a countdown of 10 and a
        // hidden-letter value of 2, both 0 on a bubble left alone.
        EXPECT_EQ((std::vector<double>{value(open, kTextCloseCountdown), value(open, kTextHiddenLetters)}),
                  (c.closed ? std::vector<double>{10, 2} : std::vector<double>{0, 0}));
        EXPECT_EQ(value(lineless, kTextCloseCountdown), 0) << "a bubble without a line stays";
        // Both bubbles are removed so that none of them is carried into the next case.
        open.destroy();
        lineless.destroy();
    }
}

// The keys pile up through the test, as none is removed. With neither key the party text stays
// "1", with kMinaWaits it becomes "2", and with kBlack1Beat added it becomes "2,3" although
// kMinaWaits is still there, so the later key takes precedence.
TEST_F(DesertRoomsTest, Room27SetsThePartyByWhoWaits) {
    in_room("27+");
    Store p = progress(frames);
    p.insert_text(kParty, "1");
    tick();
    EXPECT_EQ(p.text(kParty), "1");
    p.insert(kMinaWaits, 1);
    tick();
    EXPECT_EQ(p.text(kParty), "2");
    p.insert(kBlack1Beat, 1);
    tick();
    EXPECT_EQ(p.text(kParty), "2,3");
}

// The player stands at 500. The actor at 100 turns to 1 and the one at 900 to -1, each facing him,
// while the one at exactly 500 keeps its direction.
TEST_F(DesertRoomsTest, Room3TurnsTheActorsToThePlayer) {
    in_room("3+");
    Sprite& left = place(kDemoList, 100, 0);
    Sprite& right = place(kDemoList, 900, 0);
    Sprite& level = place(kDemoList, 500, 0);
    // Neither turn writes 7, so finding it afterwards proves that an actor level with the player
    // is not touched at all.
    set_value(level, kDemoDirection, 7);
    player_controller(frames).set_x(500);
    tick();
    EXPECT_EQ(value(left, kDemoDirection), 1);
    EXPECT_EQ(value(right, kDemoDirection), -1);
    EXPECT_EQ(value(level, kDemoDirection), 7);
}

}  // namespace story_desert_test

namespace story_desert_test {

// The waking is triggered by kVillage17 being absent. The tick stores 22 under that key, which is
// also what keeps the scene from running again on the second tick.
TEST_F(DesertRoomsTest, Room2WakesThePlayerOnceAtTheChaptersStart) {
    in_room("2+");
    Store p = progress(frames);
    ASSERT_FALSE(p.has(kVillage17));
    // A tilt left over from before, so that the angle of 0 checked below can only come from the
    // waking.
    player_sprite(frames).set_angle(30);
    const MusicTable music = music_with_slots();
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    set_string(reference_object(frames), kReferenceStrSongRequest, "song");
    level_frame::logged([&] { run_story_desert(frames); });
    EXPECT_EQ(p.number(kVillage17), 22);
    EXPECT_EQ(slot_tracks(music), (std::vector<double>{25, 6, 0, 0})) << "the waking tracks";
    // Full health, the view held at x 640, the player upright, sunk 36 into
    // the bed and falling at 450 out of the water.
    const Sprite& reference = reference_object(frames);
    EXPECT_EQ((std::vector<double>{value(reference, kReferenceHealth), value(reference, kReferenceCameraHeld),
                                   value(reference, kReferenceRoomScene)}),
              (std::vector<double>{100, 1, 1}));
    EXPECT_EQ((std::vector<double>{static_cast<double>(camera(frames).get_x()), value(camera(frames), kScrollX),
                                   value(camera(frames), kScrollGoX)}),
              (std::vector<double>{640, 640, 640}));
    const Sprite& robin = player_sprite(frames);
    EXPECT_EQ(robin.get_angle(), 0);
    EXPECT_EQ(value(robin, kRobinOffY), 36);
    EXPECT_EQ(value(robin, kRobinLand), 0);
    const Sprite& player = player_controller(frames);
    EXPECT_EQ((std::vector<double>{value(player, kMotherMultiY), value(player, kMotherWater), value(player, kMotherSpeed2),
                                   value(player, kMotherAir)}),
              (std::vector<double>{1, 0, 450, 0}));
    EXPECT_EQ(p.number(kObjective), 1729);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1);
    EXPECT_EQ(value(player_controller(frames), kMotherStop), 1) << "held still in bed";
    EXPECT_EQ(string(reference, kReferenceStrSongRequest), "");
    // An assertion that ends the test on failure, because the next line indexes the first new
    // effect and would read past the end of an empty list.
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    const Sprite& overlay = *made(kEffectsList)[0];
    // x, y, layer, width, height, opacity, fade.
    EXPECT_EQ((std::vector<double>{static_cast<double>(overlay.get_x()), static_cast<double>(overlay.get_y()),
                                   static_cast<double>(layer_index_of(overlay)), overlay.get_scaled_width(),
                                   overlay.get_scaled_height(), value(overlay, kEffectsOpacity),
                                   value(overlay, kEffectsSubOpacity)}),
              (std::vector<double>{0, 0, kLayerHud, 1280, 720, 200, 125}))
        << "the waking view's overlay";
    EXPECT_EQ(overlay.get_frame(), 23);
    EXPECT_TRUE(player_sprite(frames).is_animation("Bed"));
    EXPECT_EQ(player_sprite(frames).get_frame(), 9) << "the player wakes in bed";
    frames.commit_new_instances();
    // The flag is lowered by hand because the first waking raised it. If the scene ran a second
    // time it would raise it again, and the last check would catch that.
    set_flag(frames, LevelFlag::kRoomScenes, false);
    level_frame::logged([&] { run_story_desert(frames); });
    EXPECT_TRUE(made(kEffectsList).empty());
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
}

// The entry tick at chapter 26 makes two soldiers and an actor for each, and moves the chapter to
// 27. The ordinary ticks after it then watch for the one line spoken by the second actor.
TEST_F(DesertRoomsTest, Room24PlacesTheSoldierPairOnceAndTheSecondSpeaksOnce) {
    in_room("24+");
    Store p = progress(frames);
    p.insert(kVillage17, 26);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(p.number(kVillage17), 27);
    EXPECT_EQ(p.number(kHannibalAlistair), 1);
    // Both counts must hold before the loop below, which pairs soldier and actor by their order of
    // creation.
    ASSERT_EQ(made(kDemoList).size(), 2u);
    ASSERT_EQ(made(kSoldierList).size(), 2u);
    // The soldiers at 480 and 676 on 368, each put at the back of its layer
    // as it comes, their actors with them.
    for (int i = 0; i < 2; ++i) {
        for (const Sprite* placed : {made(kSoldierList)[i], made(kDemoList)[i]}) {
            EXPECT_EQ(placed->get_x(), i == 0 ? 480 : 676) << i;
            EXPECT_EQ(placed->get_y(), 368) << i;
        }
        // Sending each new soldier to the back pushes the earlier one forward: the first ends at
        // index 2 and the second at index 1, which is 2 - i.
        EXPECT_EQ(made(kSoldierList)[i]->get_index_in_layer(), 2 - i) << i;
    }
    Sprite& speaker = *made(kDemoList)[1];
    EXPECT_EQ(value(speaker, kDemoId), 2);
    EXPECT_EQ(value(speaker, kDemoDirection), -1);
    // The actor finds its soldier through this stored fixed value, so it has to match the second
    // soldier and not the first.
    EXPECT_EQ(value(speaker, kDemoUid), made(kSoldierList)[1]->get_fixed_value());
    EXPECT_EQ(made(kSoldierList)[1]->get_frame(), 4);
    EXPECT_EQ(made(kSoldierList)[1]->sprite_flags & Sprite::kStopped, 0u) << "playing on from 4";
    frames.commit_new_instances();
    set_global(frames, kGlobalRoomStarted, 1);
    int bubbles = 0;
    int spoken_at = -1;
    // The loop runs 40 ticks, twice as long as the line needs to appear, so a line that was
    // repeated after the same delay would be counted too.
    for (int i = 0; i < 40; ++i) {
        tick();
        bubbles += static_cast<int>(made(kTextList).size());
        for (Sprite* bubble : made(kTextList)) {
            spoken_at = i;
            EXPECT_EQ(value(*bubble, kTextLineId), 367);
            EXPECT_EQ(layer_index_of(*bubble), kLayerHud);
            // The bubble is offset from the speaker at (676, 368), 70 to the left and 210 up,
            // which gives (606, 158).
            EXPECT_EQ(bubble->get_x(), 676 - 70);
            EXPECT_EQ(bubble->get_y(), 368 - 210);
        }
        // Without this commit the same bubble would still be in made() on the next tick and be
        // counted again.
        frames.commit_new_instances();
    }
    EXPECT_EQ(bubbles, 1);
    // The count starts at 0, so 19 is the twentieth tick, and 20 ticks at 60 a second make a third
    // of a second.
    EXPECT_EQ(spoken_at, 19) << "a third of a second after the entry";
    EXPECT_EQ(value(speaker, kDemoVariable), 100);
    EXPECT_EQ(p.number(kHannibalAlistair), 1) << "the pair is placed on entry only";
}

// Room 23 is told by the number of its id's first "+" piece: the Royal sits
// there on entry before the chapter reaches 28.
struct Room23Case {
    const char* room;
    bool royal;
};

class Room23IdTest : public ::testing::TestWithParam<Room23Case>, public DesertFixture {};

// No chapter is stored, which counts as being before 28, so the room's number alone decides
// whether the Royal appears.
TEST_P(Room23IdTest, RecognisedByItsNumber) {
    in_room(GetParam().room);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(made(kRoyalList).size(), GetParam().royal ? 1u : 0u) << GetParam().room;
}

// The cases rule out comparing text: "023+" does not start with "23" yet counts as 23, and "230+"
// starts with it yet does not. In "2+3" the first piece is 2, so the 3 after the sign plays no
// part.
INSTANTIATE_TEST_SUITE_P(Ids, Room23IdTest,
                         ::testing::Values(Room23Case{"23+", true}, Room23Case{"23+2", true},
                                           Room23Case{"023+", true}, Room23Case{"230+", false},
                                           Room23Case{"2+3", false}));

class DesertRoom23Test : public ::testing::Test, public DesertFixture {
protected:
    DesertRoom23Test() { in_room("23+"); }
    // Plays a single entry tick and then puts room-started back to 1, so that a plain tick() after
    // it is not taken for another entry.
    void enter() {
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        set_global(frames, kGlobalRoomStarted, 1);
    }
};

TEST_F(DesertRoom23Test, TheRoyalSitsOnEveryEntryBeforeTheScene) {
    // The second visit must make the Royal again. Nothing stored by the first one may suppress her
    // while the chapter is still before 28.
    for (int visit = 0; visit < 2; ++visit) {
        enter();
        const std::vector<Sprite*> royals = made(kRoyalList);
        ASSERT_EQ(royals.size(), 1u);
        EXPECT_TRUE(royals[0]->is_animation("Sit"));
        EXPECT_EQ(royals[0]->get_frame(), 4);
        EXPECT_EQ(royals[0]->sprite_flags & Sprite::kStopped, 0u) << "playing on from 4";
        EXPECT_EQ(royals[0]->get_index_in_layer(), 1) << "at the back of her layer";
        const std::vector<Sprite*> actors = made(kDemoList);
        ASSERT_EQ(actors.size(), 1u);
        for (const Sprite* placed : {royals[0], actors[0]}) {
            EXPECT_EQ(placed->get_x(), 1024);
            EXPECT_EQ(placed->get_y(), 640);
        }
        EXPECT_EQ(value(*actors[0], kDemoNextAnim), 0);
        EXPECT_EQ(value(*actors[0], kDemoId), 1);
        EXPECT_EQ(value(*actors[0], kDemoUid), royals[0]->get_fixed_value());
        EXPECT_EQ(string(*actors[0], kDemoStrAnimation), "Sit");
        // Start and end both match the frame the Royal was given, so sprite and actor agree on the
        // pose.
        EXPECT_EQ(value(*actors[0], kDemoAnimStart), 4);
        EXPECT_EQ(value(*actors[0], kDemoAnimEnd), 4);
        frames.commit_new_instances();
        tick();  // not an entry
        EXPECT_TRUE(made(kRoyalList).empty());
    }
}

// At chapter 28 the same entry takes the other branch: no Royal, but a marker at her x of 1024
// that moves down to its place over the following ticks.
TEST_F(DesertRoom23Test, AfterTheSceneAMarkerSinksToTheSeatInstead) {
    progress(frames).insert(kVillage17, 28);
    enter();
    EXPECT_TRUE(made(kRoyalList).empty());
    std::vector<Sprite*> markers;
    // Picks the marker out by its type, so that other effects made on the same entry do not
    // disturb the count.
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == -777) markers.push_back(e);
    }
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->get_x(), 1024);
    EXPECT_EQ(markers[0]->get_y(), 544);
    EXPECT_EQ(layer_index_of(*markers[0]), kLayerSprites);
    EXPECT_EQ(markers[0]->get_index_in_layer(), 1) << "at the back of its layer";
    EXPECT_EQ(markers[0]->get_frame(), 54);
    frames.commit_new_instances();
    // Moves the marker 60 above the 544 it was placed at, as it has to be away from its goal for
    // the sinking to show.
    markers[0]->set_y(484);
    tick();
    EXPECT_EQ(markers[0]->get_y(), 494);  // a sixth of the way: 60 * (1/60) * 10
}

// Three ticks narrow down the condition: x 671 is too far left, x 672 without control is refused,
// and x 672 with control starts the scene and saves.
TEST_F(DesertRoom23Test, WalkingInSavesTheCheckpointAndStartsTheScene) {
    // The checkpoint is written to the relative path "data/point", so the test works inside a
    // folder of its own and creates "data" there before anything is saved.
    scratch::InFreshFolder folder("desert_room_23");
    std::filesystem::create_directories("data");
    Store p = progress(frames);
    p.insert(kVillage17, 27);
    p.insert(kObjective, 5);
    set_flag(frames, LevelFlag::kSpawners, true);
    Array& map = place<Array>(kMinimapList, 0, 0, kLayerTop);
    // The map must already be large enough to hold cell (56, 51), which is read after the scene
    // starts.
    map.resize(64, 64, 1);
    Sprite& player = player_controller(frames);
    player.set_x(671);
    tick();
    EXPECT_EQ(p.number(kVillage17), 27);
    player.set_x(672);
    set_value(player, kMotherStop, 1);
    tick();
    EXPECT_EQ(p.number(kVillage17), 27) << "the player must have control";
    set_value(player, kMotherStop, 0);
    tick();
    EXPECT_EQ(p.number(kVillage17), 28);
    EXPECT_EQ(p.number(kObjective), 0);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_TRUE(std::filesystem::exists("data/point"));
    EXPECT_EQ(map.get_2d(56, 51).get_number(), 1) << "her map cell marked";
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
    EXPECT_EQ(value(player, kMotherMove1), 20);
    EXPECT_EQ(value(player, kMotherMove3), 900);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

TEST_F(DesertRoom23Test, RoadblocksEaseUpWhileTheFightIsOff) {
    Sprite& block = place(kObject162List, 0, 100);
    set_value(block, kObject162Kind, kKindRoadblock);
    // Shares the roadblock's position but is given no kind, so it shows that only roadblocks are
    // moved.
    Sprite& other = place(kObject162List, 0, 100);
    tick();
    // 100 + 156 / 60 * 20 = 152
    EXPECT_EQ(block.get_y(), 152);
    EXPECT_EQ(value(block, kObject162RoadblockPreciseY), 152);
    EXPECT_EQ(value(block, kObject162RoadblockHomeY), 152);
    EXPECT_EQ(other.get_y(), 100);
    // With 104 of the 156 still to go, a further tick would move the block again. Staying at 152
    // therefore shows that the flag stops it.
    set_flag(frames, LevelFlag::kKibukaBossFight, true);
    tick();
    EXPECT_EQ(block.get_y(), 152);
}

}  // namespace story_desert_test
