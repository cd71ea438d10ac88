/*
 * Runs the wood area's story code in the cave rooms and checks what one or more ticks leave
 * behind. A test fills two stores, p for the saved story keys and w for the working ones, picks a
 * room and a player position, and calls step(). The outcome is read back from the stores, the
 * sprites, the camera and the sound channels. Emptying w while p stays is how a reload is played
 * out, so it matters which of the two stores a key sits in. Because the stores and sprites last
 * for a whole test, loops over cases clear what the case before has left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_middle/story_middle.h"
#include "runtime/random.h"
#include "story_middle_fixture.h"

namespace wood_cave_test {

using story_middle_fixture::animation;

// Through the area's root, which runs the cave's groups by room.
class CaveTest : public story_middle_fixture::StoryFixture {
protected:
    // x 3000 lies to the right of 1996, the largest x at which the room "20+" test sees a scene
    // start, so tests that leave the player here do not set off those scenes by position.
    CaveTest() : StoryFixture("wood", run_story_wood, {{kTileList, {animation("Default", 1), animation("5", 60)}}}) {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_global(frames, kGlobalPlayHeight, 720);
        w.insert(kBaseFxVolume, 1);
        sounds.add_sound(29);
        in_room("19+");
        player().set_position(3000, 500);
    }
    Sprite& player() { return player_controller(frames); }
    // The constructor declares 60 frames for animation "5", which is why the frames 57 to 59 used
    // by the tests can be forced.
    Sprite& tile(int frame_shown, int y) {
        Sprite& t = place(kTileList, 100, y, kLayerBack);
        t.set_animation("5");
        t.force_frame(frame_shown);
        return t;
    }
    level_frame::TestSoundBank sounds;
};

// The strips rest on row 528 of their own screen row: y / 720 in single
// precision, truncated.
TEST_F(CaveTest, StripsRestOnTheRowOfTheirOwnScreen) {
    struct Case {
        int y;
        double view_height;
        int rests_at;
    };
    // 719 / 720 truncates to 0 and gives 528, while 720 / 720 is 1 and gives 720 + 528 = 1248. A
    // view height of 0 has to act as screen row 0. In the last case 16777439 is odd and above
    // 2^24, so single precision rounds it to 16777440, which is exactly 23302 * 720; double
    // precision would give row 23301.
    const Case cases[] = {{300, 720, 528},   {719, 720, 528},  {720, 720, 1248},
                          {1439, 720, 1248}, {1000, 0, 528},   {16777439, 720, 528 + 23302 * 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // An even y takes frame 58 and an odd one frame 59, so both strip frames are covered.
        // Frame 57 on the same y is the neighbour that must not be moved.
        Sprite& strip = tile(58 + c.y % 2, c.y);
        Sprite& other = tile(57, c.y);
        set_global(frames, kGlobalPlayHeight, c.view_height);
        w.remove(kRumble);
        // Clock 100 is outside the trembling window of 240 to 349, so the strip is seen at its
        // exact rest position.
        w.insert(kRumble, 100);
        step();
        EXPECT_EQ(strip.get_y(), c.rests_at);
        EXPECT_EQ(other.get_y(), c.y);
        strip.destroy();
        other.destroy();
        frames.process_destroy_queue();
    }
}

// One cycle of 500: the shake and one sound at 230 (the clock then jumps
// by 10), the strips trembling from 240 to 349, the clock wrapping at 500.
// The sound's rate is 0.25 + r(100) / 1000: the first from a seed at the
// top of its draw, the second at the bottom.
TEST_F(CaveTest, TheRumbleShakesOncePerCycleAndTheStripsTrembleInTheirWindow) {
    // 1000 / 720 truncates to 1, so this strip rests on 1248, the row that the bounds below are
    // measured from.
    Sprite& strip = tile(58, 1000);
    w.insert(kRumble, 0);
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    set_global(frames, kGlobalPanDivisor, 1);
    const std::uint32_t seeds[] = {level_frame::seed_for({{100, 99}}), level_frame::seed_for({{100, 0}})};
    const double rates[] = {0.349, 0.25};
    int sounds_played = 0;
    int trembling_ticks = 0;
    for (int t = 1; t <= 1000; ++t) {
        // Channels and shake are cleared before each tick, so what is found after step() was done
        // by that tick alone.
        level_frame::TestSoundBank::reset_channels();
        set_value(camera(frames), kScrollShake, 0);
        // The tick that starts at 229 counts to 230 and draws the rate, so the seed has to be set
        // just before it; set earlier, other draws could use it up.
        if (w.number(kRumble) == 229 && sounds_played < 2) random_seed = seeds[sounds_played];
        // One tremble, the first cycle's at 300, from a seed at the top of
        // its draw r(6).
        const bool pinned_tremble = w.number(kRumble) == 300 && sounds_played == 1;
        // sounds_played is 1 only between the first sound and the second, which limits clock 300
        // to the first cycle. The top of r(6) is 5, hence 1248 - 5 = 1243.
        if (pinned_tremble) random_seed = level_frame::seed_for({{6, 5}});
        step();
        if (pinned_tremble) { EXPECT_EQ(strip.get_y(), 1248 - 5); }
        // The clock is read after the tick, so the tick with the sound already shows 240: 230 plus
        // the jump of 10.
        const double clock = w.number(kRumble);
        const int channel = level_frame::TestSoundBank::channel_of(29);
        if (channel >= 0) {
            ++sounds_played;
            EXPECT_EQ(clock, 240) << t;
            EXPECT_EQ(value(camera(frames), kScrollShake), 10);
            if (sounds_played <= 2) {
                EXPECT_EQ(level_frame::TestSoundBank::heard(29),
                          (level_frame::TestSoundBank::Heard{29, rates[sounds_played - 1], -7}));
                EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
            }
        } else {
            EXPECT_EQ(value(camera(frames), kScrollShake), 0) << t;
        }
        const bool trembles = clock >= 240 && clock < 350;
        trembling_ticks += trembles ? 1 : 0;
        EXPECT_LE(strip.get_y(), 1248);
        // Inside the window the strip may rise by up to 5, to 1243; outside it both bounds are
        // 1248, which pins it to its rest row.
        EXPECT_GE(strip.get_y(), trembles ? 1243 : 1248) << t;
        EXPECT_LT(clock, 500);
    }
    // The first cycle wraps at tick 490; the second shakes at tick 720.
    EXPECT_EQ(sounds_played, 2);
    // The clock takes the values 240 to 349 once per cycle, 110 ticks each. The jump shortens a
    // cycle to 490 ticks, so 1000 ticks hold two whole cycles and 20 ticks of a third, too few for
    // another sound.
    EXPECT_EQ(trembling_ticks, 2 * 110);
}

// Each hold is tested alone, with the other one lifted. The last tick, with both lifted, counts
// from 100 to 101 and so shows that the holds were what stopped the clock.
TEST_F(CaveTest, TheRumbleStandsStillInACutsceneOrWhilePaused) {
    w.insert(kRumble, 100);
    player().set_position(3000, 500);
    set_value(player(), kMotherCutscene, kInCutscene);
    step();
    EXPECT_EQ(w.number(kRumble), 100);
    set_value(player(), kMotherCutscene, 0);
    set_global(frames, kGlobalPause, 1);
    step();
    EXPECT_EQ(w.number(kRumble), 100);
    set_global(frames, kGlobalPause, 0);
    step();
    EXPECT_EQ(w.number(kRumble), 101);
}

// Entering rooms 18, 19 and 22 starts the rumble until Mina is home; the
// clock of a rumble already on is kept. Rooms 20 and 21 have none.
TEST_F(CaveTest, EnteringACaveRoomStartsTheRumbleUntilMinaIsHome) {
    struct Case {
        const char* room;
        bool mina_home;
        bool starts;
    };
    // The entrance scene of room "18+" marks itself with this key, so having it here leaves the
    // rumble as the thing under test.
    p.insert(kMinaCave, 0);
    for (const Case& c : {Case{"19+", false, true}, Case{"22+", false, true}, Case{"18+", false, true},
                          Case{"19+", true, false}, Case{"20+", false, false}, Case{"21+", false, false}}) {
        SCOPED_TRACE(c.room);
        w.remove(kRumble);
        p.remove(kMinaFerrier);
        if (c.mina_home) p.insert(kMinaFerrier, 1);
        // At 2 the story step of room "22+" is already done. That step starts a rumble of its own
        // even with Mina home, which would hide the rule tested here.
        p.insert(kCaveStory, 2);
        entering(c.room);
        step();
        EXPECT_EQ(w.has(kRumble), c.starts);
    }
    w.remove(kRumble);
    w.insert(kRumble, 300);
    entering("19+");
    step();
    // 300 plus the one tick: entering did not set the clock back.
    EXPECT_EQ(w.number(kRumble), 301);
}

TEST_F(CaveTest, TheCaveEntranceSceneStartsOnceAndBananaHandsBackToMina) {
    make_scene_arrays();
    set_value(reference_object(frames), kReferenceHealth, 40);
    AudioManager::resume_channel(7);
    in_room("18+");
    step();
    EXPECT_EQ(p.number(kMinaCave), 0);
    // number() reads 0 for an absent key as well, so has() is needed to show that the key was
    // really written.
    EXPECT_TRUE(p.has(kMinaCave));
    EXPECT_TRUE(scene_loaded("ferrier_house_cave"));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(value(player(), kMotherStop), 1);
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 100);
    EXPECT_FALSE(AudioManager::channels[7].resume_pending);
    step();
    EXPECT_FALSE(scene_loaded("ferrier_house_cave")) << "once";

    Sprite& actor = place(kDemoList, 10, 10);
    set_value(player(), kMotherCharacter2, 3);
    w.insert(kBanana, 0);
    step();
    EXPECT_FALSE(w.has(kBanana));
    EXPECT_EQ(value(player(), kMotherCharacter2), 0);
    EXPECT_TRUE(is_destroyed(actor));
}

// Room "20+": arriving left of 1856 starts both scenes in one tick, the
// second's walk target winning; each "cavestory" key is set once.
TEST_F(CaveTest, Room20StartsItsTwoScenesByThePlayersX) {
    struct Case {
        double x;
        bool first;
        bool second;
        double walk_to;
    };
    make_scene_arrays();
    // 1997 and 1996 lie on the two sides of the first scene's edge; 1856 is far enough left for
    // both scenes.
    for (const Case& c : {Case{1997, false, false, 0}, Case{1996, true, false, 1964}, Case{1856, true, true, 1786}}) {
        SCOPED_TRACE(c.x);
        p.table().clear();
        w.remove(kCutsceneNo);
        set_value(player(), kMotherMove3, 0);
        entering("20+");
        player().set_position(c.x, 500);
        step();
        // Both scenes are loaded on entry even at 1997, where neither starts. Loading depends on
        // the entry, starting on the player's x.
        EXPECT_TRUE(scene_loaded("mina_cave1"));
        EXPECT_TRUE(scene_loaded("mina_cave2"));
        EXPECT_EQ(p.has(kCaveStory), c.first);
        EXPECT_EQ(p.number(kCaveStory), 0);
        EXPECT_EQ(p.has(kCaveStoryGate), c.second);
        // Each scene that starts adds one to the counter, so both in one tick give 2.
        EXPECT_EQ(w.number(kCutsceneNo), c.second ? 2 : (c.first ? 1 : 0));
        EXPECT_EQ(value(player(), kMotherMove3), c.walk_to);
    }
    // Neither scene again, nor their scripts.
    w.remove(kCutsceneNo);
    entering("20+");
    step();
    EXPECT_FALSE(w.has(kCutsceneNo));
    EXPECT_FALSE(scene_loaded("mina_cave1"));
}

// The shot of the first scene makes the link object, once per working
// marker; the marker is not saved, so after a reload it is made again.
TEST_F(CaveTest, Room20MakesItsLinkObjectAgainAfterAReload) {
    in_room("20+");
    p.insert(kCaveStory, 0);
    Sprite& shot = place(kEffectsList, 10, 10);
    set_value(shot, kEffectsType, kShotgunShotEffect);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const std::vector<Sprite*> links = step_made(kTextList);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0]->get_x(), 1);
        EXPECT_EQ(links[0]->get_y(), 0);
        EXPECT_EQ(layer_index_of(*links[0]), kLayerText);
        EXPECT_EQ(value(*links[0], kTextLineId), 1214);
        // In w this key marks the link object as made. The same key in p means that the second
        // scene has started, so the two must not be mixed up.
        EXPECT_EQ(w.number(kCaveStoryGate), 0);
        EXPECT_TRUE(step_made(kTextList).empty());
        w.table().clear();  // a reload
    }
    p.insert(kCaveStoryGate, 1);
    // The second pass ended by emptying w, so only the key in p can be holding the link back here.
    EXPECT_TRUE(step_made(kTextList).empty()) << "not once the second scene has started";
}

TEST_F(CaveTest, Room20HoldsItsLinksBesideActor2) {
    in_room("20+");
    p.insert(kCaveStory, 0);
    p.insert(kCaveStoryGate, 1);
    reference_object(frames).set_position(100, 50);
    Sprite& link1 = place(kTextList, 0, 0, kLayerText);
    Sprite& link2 = place(kTextList, 0, 0, kLayerText);
    Sprite& other = place(kTextList, 0, 0, kLayerText);
    for (Sprite* l : {&link1, &link2}) set_value(*l, kTextLineId, 1214);
    set_value(other, kTextViewX, 7);
    // Actor 1 stands elsewhere so that a mix-up would show: measured from it, the view x would be
    // 900 - 100 + 80 = 880 and not 480.
    Sprite& actor1 = place(kDemoList, 900, 900);
    set_value(actor1, kDemoId, 1);
    Sprite& actor2 = place(kDemoList, 500, 400);
    set_value(actor2, kDemoId, 2);
    step();
    for (Sprite* l : {&link1, &link2}) {
        EXPECT_EQ(value(*l, kTextViewX), 500 - 100 + 80);
        EXPECT_EQ(value(*l, kTextViewY), 400 - 50 - 64);
    }
    EXPECT_EQ(value(other, kTextViewX), 7);
}

// Rooms "22+" and "23+" move "cavestory" on entry, each only from the
// value below its own; both give the cave's soldiers their weak points.
TEST_F(CaveTest, EachCaveStoryStepHappensOnce) {
    struct Case {
        const char* room;
        double before;  // -1: absent
        double after;
        const char* script;
    };
    make_scene_arrays();
    // With Mina home, entering "22+" starts no rumble by itself, so a rumble found there comes
    // from the story step.
    p.insert(kMinaFerrier, 1);
    const Case cases[] = {{"22+", 0, 2, "mina_cave3"}, {"22+", 2, 2, nullptr},        {"22+", -1, -1, nullptr},
                          {"23+", 2, 3, "mina_cave4"}, {"23+", 1, 3, "mina_cave4"}, {"23+", 3, 3, nullptr},
                          {"23+", 0, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.before));
        p.remove(kCaveStory);
        if (c.before >= 0) p.insert(kCaveStory, c.before);
        w.remove(kCutsceneNo);
        w.remove(kRumble);
        if (std::string(c.room) == "23+") w.insert(kRumble, 0);
        entering(c.room);
        step();
        EXPECT_EQ(p.has(kCaveStory) ? p.number(kCaveStory) : -1, c.after);
        EXPECT_EQ(w.has(kCutsceneNo), c.script != nullptr);
        if (c.script != nullptr) { EXPECT_TRUE(scene_loaded(c.script)) << log; }
        // The step in "22+" starts the rumble and the step in "23+" ends the one put there above.
        // Where no step happens, the rumble stays as the case set it up: off in "22+", on in
        // "23+".
        EXPECT_EQ(w.has(kRumble), std::string(c.room) == "22+" ? c.script != nullptr : c.script == nullptr);
    }
}

TEST_F(CaveTest, Room23RefillsHealthOnlyWithGlobal76At0AndBothRoomsSetWeakPoints) {
    for (double switch76 : {0.0, 2.0}) {
        // The first pass moves the story on to 3, so it is put back to 2 for both passes to run
        // the same step.
        p.remove(kCaveStory);
        p.insert(kCaveStory, 2);
        set_global(frames, kGlobalDifficulty, switch76);
        set_value(reference_object(frames), kReferenceHealth, 40);
        entering("23+");
        step();
        EXPECT_EQ(value(reference_object(frames), kReferenceHealth), switch76 == 0 ? 100 : 40);
    }
    for (const char* room : {"22+", "23+"}) {
        SCOPED_TRACE(room);
        std::vector<Sprite*> enemies;
        // 17 and 20 are the neighbours of the two soldier types and must keep their text.
        for (double type : {17.0, 18.0, 19.0, 20.0}) {
            Sprite& enemy = place(kNpcList, 0, 0);
            set_value(enemy, kNpcType, type);
            set_string(enemy, kNpcStrWeakMulti, "kept");
            enemies.push_back(&enemy);
        }
        in_room(room);
        step();
        for (Sprite* enemy : enemies) {
            const double type = value(*enemy, kNpcType);
            EXPECT_EQ(string(*enemy, kNpcStrWeakMulti), type == 18 || type == 19 ? "0,0,0,1,3,1" : "kept") << type;
            // The second room needs new enemies, since these already carry the weak points and
            // would pass without the room doing anything.
            enemy->destroy();
        }
        frames.process_destroy_queue();
    }
}

}  // namespace wood_cave_test
