/*
 * Drives the demo's opening and closing scenes tick by tick against a hand-built level and checks
 * what they leave in it. start_demo parks the player above the view and sets a clock to 0;
 * run_demo_intro then reads and advances that clock, so the start has to come before the ticks
 * unless a test writes the clock itself. Clock, landing height and text line live in the progress
 * store, while the pause screen asked for at the end lives in the working store. The closing scene
 * runs separately through repeated end_demo calls until another frame is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/frame_indexes.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/menus/menus.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"

namespace demo_intro_test {

using level_frame::placeholder_animation;

// Far enough below the start height of -16 that the drop lasts many ticks: 516 pixels at 30 a tick
// need 18.
constexpr double kGround = 500;

// Builds a level whose player has the four animations the intro switches between, then presets the
// globals and keys the intro reads. The sound bank is a member, so it lasts as long as the test
// does.
class DemoIntroTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    DemoIntroTest() {
        enter_level({{kRobinList,
                      {placeholder_animation("Smackdown", 12, 0, 1), placeholder_animation("Smackland", 4, 0, 1),
                       placeholder_animation("Item", 4, 0, 1), placeholder_animation("Idle", 4, 0, 1)}}});
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        set_global(frames, kGlobalBuildSwitch, 1);
        set_global(frames, kGlobalRoomStarted, 0);
        set_global(frames, kGlobalPause, 0);
        set_global(frames, kGlobalPlayWidth, 1280);
        working(frames).insert(kBaseFxVolume, 10);
        settings(frames).insert(kSetting3, 9);
        for (int s : {13, 23, 64}) sounds.add_sound(s);
        // Removed so that finding the key later proves the intro put it there.
        working(frames).remove(kNewPause);
        progress(frames).insert(kStartDemoText, 3924);
        Sprite& mother = player_controller(frames);
        mother.set_position(300, kGround);
        // The sprite's position and kMotherY are separate values. start_demo records the latter as
        // the landing height, so both have to begin on the ground.
        set_value(mother, kMotherY, kGround);
    }

    Store p() { return progress(frames); }
    double clock() { return p().number(kStartDemo); }
    void intro_tick() {
        run_demo_intro(frames);
        // Commits after the run, so that sprites made by one tick are in their lists before the
        // next tick or a search by the test.
        frames.commit_new_instances();
    }
    // Ticks of the intro until the clock reaches `until` (at most `limit`).
    void intro_until(double until, int limit = 1000) {
        // The clock can jump past `until`, so the loop stops at the first value at or above it.
        // The limit ends the loop when something holds the clock still.
        for (int t = 0; t < limit && clock() < until; ++t) intro_tick();
    }

    level_frame::TestSoundBank sounds;
};

// The demo's first room entry freezes the player above the view facing the
// middle of the view, records where it will land and starts the clock; a
// clock already there (a save made after the intro) leaves everything be.
TEST_F(DemoIntroTest, TheStartFreezesThePlayerAboveTheViewFacingItsMiddle) {
    Sprite& ref = reference_object(frames);
    ref.set_position(1000, 0);
    set_string(ref, kReferenceStrAutoplay, "theme");
    p().insert_text(kParty, "4,2");
    Sprite& mother = player_controller(frames);
    struct Case {
        int x;
        double direction;
    };
    // The view is 1280 wide and begins at x 1000, so its middle is 1640. A player standing there
    // gets direction 0, one at 1000 looks right (1) and one at 2000 looks left (-1).
    for (const Case& c : {Case{1000 + 640, 0}, Case{1000, 1}, Case{2000, -1}}) {
        SCOPED_TRACE(c.x);
        // While the clock key exists start_demo does nothing, so each row has to remove it first.
        // The values below are then put back because the previous row's start changed them.
        p().remove(kStartDemo);
        mother.set_position(c.x, kGround);
        set_value(mother, kMotherY, kGround);
        set_value(mother, kMotherMultiY, 1);
        player_sprite(frames).set_animation("Idle");
        start_demo(frames);
        EXPECT_EQ(value(mother, kMotherDirection), c.direction);
        EXPECT_TRUE(player_sprite(frames).is_animation("Smackdown"));
    }
    EXPECT_EQ(clock(), 0);
    // The ground height survives here because kMotherY itself is overwritten with -16.
    EXPECT_EQ(p().number(kStartDemo2), kGround);
    EXPECT_EQ(p().text(kParty), "");
    EXPECT_EQ(string(ref, kReferenceStrSongRequest), "theme");
    EXPECT_EQ(value(mother, kMotherY), -16);
    EXPECT_EQ(value(mother, kMotherMultiY), 0);
    EXPECT_EQ(value(mother, kMotherCutscene), 1);
    EXPECT_EQ(value(mother, kMotherStop), 1) << "frozen";
    Sprite& robin = player_sprite(frames);
    EXPECT_TRUE(robin.is_animation("Smackdown"));
    EXPECT_EQ(robin.get_frame(), 9);
    EXPECT_EQ(layer_index_of(robin), kLayerFront);

    // Already started: nothing is touched.
    p().set(kStartDemo, kDemoIntroEnd);
    // Both are set to values a start would change, so a second start that did anything would show.
    set_value(mother, kMotherY, kGround);
    set_value(mother, kMotherCutscene, 0);
    start_demo(frames);
    EXPECT_EQ(clock(), kDemoIntroEnd);
    EXPECT_EQ(value(mother, kMotherY), kGround);
    EXPECT_EQ(value(mother, kMotherCutscene), 0);
}

// Without a party key the start adds none.
TEST_F(DemoIntroTest, TheStartAddsNoPartyKey) {
    p().remove(kParty);
    start_demo(frames);
    EXPECT_FALSE(p().has(kParty));
}

// The whole intro: the drop sound, the drop to the recorded height, the
// landing (clock at exactly 150, thump, shake, dust), the item, the
// welcome line, and control back with the demo pause asked for.
TEST_F(DemoIntroTest, TheIntroDropsLandsGreetsAndOpensTheDemoPause) {
    start_demo(frames);
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    Sprite& mother = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    // Stops one tick short of the sound, which proves it has not been played early.
    intro_until(49);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(64), -1);
    intro_tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(64), (level_frame::TestSoundBank::Heard{64, 1.5, -6}))
        << "the drop sound";
    ASSERT_GE(level_frame::TestSoundBank::channel_of(64), 0);
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(64), sound_pan(frames, mother.x))
        << "from the player";
    // A single tick takes the clock from 49 to 60, so code that waits for an exact value in
    // between would miss it.
    EXPECT_EQ(clock(), 60);
    EXPECT_EQ(value(mother, kMotherY), -16 + 30) << "the drop starts the same tick";
    EXPECT_EQ(mother.y, 14);
    // Counting by 1, forty ticks from 60 would only reach 100. Reading 150 within this bound
    // therefore shows that the landing itself moved the clock.
    for (int t = 0; t < 40 && clock() < 150; ++t) intro_tick();
    ASSERT_EQ(clock(), 150) << "landed";
    EXPECT_EQ(mother.y, kGround);
    EXPECT_EQ(value(mother, kMotherY), kGround);
    // The start had put the player's sprite on kLayerFront; landing returns it to the ordinary
    // sprite layer.
    EXPECT_EQ(layer_index_of(robin), kLayerSprites);
    EXPECT_TRUE(robin.is_animation("Smackland"));
    EXPECT_EQ(level_frame::TestSoundBank::heard(13), (level_frame::TestSoundBank::Heard{13, 0.8, 0})) << "the thump";
    EXPECT_EQ(level_frame::TestSoundBank::heard(23), (level_frame::TestSoundBank::Heard{23, 1.5, 0})) << "the crash";
    for (int sound : {13, 23}) {
        SCOPED_TRACE(sound);
        const int channel = level_frame::TestSoundBank::channel_of(sound);
        // A sound that is not playing has channel -1, which must not be used as an index below.
        ASSERT_GE(channel, 0);
        EXPECT_EQ(AudioManager::channels[channel].pan, sound_pan(frames, mother.x)) << "from where the player landed";
    }
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15);
    const Sprite* dust = first_instance_where(frames, kRandomsList, [](const Sprite& r) {
        return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == 3 && value(r, kRandomsValue5) == 1;
    });
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->x, 300);
    EXPECT_EQ(dust->y, kGround);
    EXPECT_EQ(layer_index_of(*dust), kLayerSprites);

    // The same stepping as before the drop: stop one short, then tick once. The clock goes from
    // 199 to 210 here and from 299 to 320 below.
    intro_until(199);
    intro_tick();
    EXPECT_TRUE(robin.is_animation("Item"));
    EXPECT_EQ(clock(), 210);
    intro_until(299);
    intro_tick();
    EXPECT_TRUE(robin.is_animation("Idle"));
    EXPECT_EQ(clock(), 320);
    const Sprite& ref = reference_object(frames);
    // 3924 is the line number the constructor stored under kStartDemoText, so the intro takes its
    // greeting from that key.
    const Sprite* welcome = first_instance_where(
        frames, kTextList, [](const Sprite& t) { return value(t, kTextLineId) == 3924; });
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->x, ref.x + 120);
    EXPECT_EQ(welcome->y, ref.y + 120);
    EXPECT_EQ(layer_index_of(*welcome), kLayerText);

    intro_until(350);
    EXPECT_EQ(clock(), kDemoIntroEnd);
    EXPECT_EQ(value(mother, kMotherCutscene), 0);
    EXPECT_EQ(value(mother, kMotherStop), 0) << "released";
    EXPECT_EQ(working(frames).number(kNewPause), kDemoPauseScreen);
}

// An open dialogue box holds the clock; a drop that has not reached the
// ground when the clock passes 150 stops where it is, with no landing.
TEST_F(DemoIntroTest, AnOpenBoxHoldsTheClockAndAShortDropNeverLands) {
    start_demo(frames);
    // A landing height out of reach: at 30 pixels a tick, the ticks between clock 60 and 150 cover
    // roughly 2700.
    p().set(kStartDemo2, 100000);
    intro_until(100);
    const double held_at = clock();
    Sprite& box = place(kTextList, 0, 0, kLayerText);
    // A text sprite with a non-zero kTextId counts as an open box; setting it back to 0 lets the
    // clock run again.
    set_value(box, kTextId, 3);
    for (int t = 0; t < 5; ++t) intro_tick();
    EXPECT_EQ(clock(), held_at);
    set_value(box, kTextId, 0);
    intro_until(150);
    const int stopped_at = player_controller(frames).y;
    intro_until(200);
    EXPECT_EQ(player_controller(frames).y, stopped_at);
    EXPECT_FALSE(player_sprite(frames).is_animation("Smackland"));
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(13), -1);
}

// The desert entry hands over with the bombs chosen; an intro ending while
// the game is paused asks for no pause screen.
TEST_F(DemoIntroTest, TheIntroEndChoosesTheBombsInTheDesertEntryAndOpensNoScreenWhilePaused) {
    struct Case {
        const char* area;
        const char* room;
        double pause;
        double gun;
        bool screen;
    };
    // Area and room both have to match for the bombs: "23+" in the desert and "23+1" in the house
    // each leave the gun at 0. The last row ends the intro under pause 26 and expects no screen
    // key.
    const Case cases[] = {
        {"desert", "23+1", 0, kBombShot, true},
        {"desert", "23+", 0, 0, true},
        {"house", "23+1", 0, 0, true},
        {"blocky", "1+", 26, 0, false},
    };
    Sprite& launcher = first_sprite(frames, kOverlay141List);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + c.room);
        set_string(level_controller(frames), kLevelControllerStrArea, c.area);
        set_string(level_controller(frames), kLevelControllerStrRoom, c.room);
        set_global(frames, kGlobalPause, c.pause);
        // Cleared for every row, or the bombs chosen by the first would still be there in the
        // second.
        set_value(launcher, kOverlayGunUsed, 0);
        working(frames).remove(kNewPause);
        // 349 is one short of the end, so the single tick below performs the hand-over.
        p().set(kStartDemo, 349);
        p().insert(kStartDemo, 349);
        intro_tick();
        EXPECT_EQ(value(launcher, kOverlayGunUsed), c.gun);
        EXPECT_EQ(working(frames).has(kNewPause), c.screen);
    }
}

// The demo's end: the player frozen, a black cover on the top layer, and
// after 150 ticks the start frame.
TEST_F(DemoIntroTest, TheEndFadesToBlackAndReturnsToTheStartFrame) {
    set_global(frames, kGlobalBuildSwitch, 0);
    working(frames).insert(kEndDemo, 0);
    Sprite& mother = player_controller(frames);
    reference_object(frames).set_position(700, 420);
    end_demo(frames);
    frames.commit_new_instances();
    EXPECT_EQ(value(mother, kMotherStop), 1);
    EXPECT_EQ(value(mother, kMotherAniLock), 0);
    const Sprite* cover = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsType) == kEffectViewOverlay;
    });
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(layer_index_of(*cover), kLayerTop);
    EXPECT_EQ((std::vector<double>{cover->exact_x, cover->exact_y, cover->get_scaled_width(), cover->get_scaled_height()}),
              (std::vector<double>{700, 420, 1280, 720}))
        << "over the view from the reference";
    // A negative fade rate makes the cover gain opacity instead of losing it.
    EXPECT_EQ(value(*cover, kEffectsSubOpacity), -120);
    // Starts at 1 because end_demo has already run once above, so 151 means 150 ticks after the
    // first.
    int ticks = 1;
    // next_frame stays -1 until a change of frame is asked for; the bound of 400 ends the loop if
    // none comes.
    while (frames.next_frame == -1 && ticks < 400) {
        end_demo(frames);
        ++ticks;
    }
    EXPECT_EQ(ticks, 151);
    EXPECT_EQ(frames.next_frame, kFrameIndexStart);
    EXPECT_EQ(global(frames, kGlobalLoadMode), 1);
    EXPECT_EQ(global(frames, kGlobalClearedAtRoomStart), 0);
    const auto covers = [&] {
        int n = 0;
        each_instance(frames, kEffectsList, [&](Sprite& e) { n += value(e, kEffectsType) == kEffectViewOverlay; });
        return n;
    };
    // Brings in anything the later ticks made, so that a second cover would be counted too.
    frames.commit_new_instances();
    EXPECT_EQ(covers(), 1) << "one cover only";
}

}  // namespace demo_intro_test
