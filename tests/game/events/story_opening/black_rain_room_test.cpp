#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object184.h"
#include "game/definitions/values/object189.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "tests/support/level_frame.h"

namespace black_rain_room_test {

class BlackRainRoomTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    BlackRainRoomTest() {
        enter_level({{94, {level_frame::placeholder_animation("Fury Run", 6, 0, -1)}}});
        set_global(frames, kGlobalRoomStarted, 1);
        player_controller(frames).set_position(5000, 100);
    }
    void tick() {
        ++frames.loop_count;
        level_frame::logged([&] { run_black_rain_room_story(frames); });
        frames.commit_new_instances();
    }
    void player_at(int x) { player_controller(frames).set_position(x, 100); }
    Store p = progress(frames);
    Store w = working(frames);
    level_frame::TestSoundBank bank;
};

TEST_F(BlackRainRoomTest, MadBlack3RunsFromTheArrivalToTheSecondScene) {
    struct Step {
        int x;
        double before;  // -1: absent
        double after;
    };
    const Step steps[] = {{3841, -1, -1}, {3840, -1, 1}, {1981, 1, 1}, {1980, 1, 3}, {5000, 4, 5}};
    for (const Step& s : steps) {
        p.remove(kMadBlack3);
        if (s.before >= 0) p.insert(kMadBlack3, s.before);
        player_at(s.x);
        tick();
        EXPECT_EQ(p.has(kMadBlack3) ? p.number(kMadBlack3) : -1, s.after) << s.x << " from " << s.before;
    }
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1800) << "the fight scene's walk";
}

TEST_F(BlackRainRoomTest, TheScenesRequestsSwitchTheFightGroups) {
    p.insert(kMadBlack3, 1);
    w.insert(kItBegins, 0);
    tick();
    EXPECT_FALSE(w.has(kItBegins));
    EXPECT_TRUE(flag(frames, LevelFlag::kStrongholdFight5));

    w.insert(kSecondFight, 0);
    tick();
    tick();
    EXPECT_EQ(w.number(kSecondFight), 1);
    EXPECT_TRUE(flag(frames, LevelFlag::kFuryFight));
    int walls = 0;
    int left = 0;
    each_instance(frames, kSolidBlockList, [&](Sprite& wall) {
        walls += value(wall, kSolidBlockTag) == 66 ? 1 : 0;
        left += value(wall, kSolidBlockFightWallSide) == 2 ? 1 : 0;
    });
    EXPECT_EQ(walls, 2) << "placed once";
    EXPECT_EQ(left, 1);

    w.insert(kGoRoom, 0);
    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kStrongholdFight5));
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_FALSE(w.has(kSecondFight)) << "the working store is cleared";
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "1,house,20+,1,0,1");
}

TEST_F(BlackRainRoomTest, StepSoundsOncePerFrameReached) {
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    w.insert(kBaseFxVolume, 1);
    bank.add_sound(111);
    p.insert(kMadBlack3, 1);
    Sprite& black = place(kBlack2List, 300, 300);
    black.set_animation("Fury Run");
    struct Step {
        int frame;
        bool plays;
    };
    for (const Step& s : {Step{1, true}, Step{1, false}, Step{2, false}, Step{1, true}, Step{4, true}}) {
        AudioManager::stop_all();
        black.force_frame(s.frame);
        tick();
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(111) >= 0, s.plays) << "frame " << s.frame;
    }
}

TEST_F(BlackRainRoomTest, ShadesFollowMakedarkAndStayClearWithoutIt) {
    Sprite& shade = place(kObject135List);
    PatternBackdrop& tint = place<PatternBackdrop>(kObject184List, 0, 0, 1);
    shade.blend_color.a = 200;
    tint.blend_color.a = 200;
    tick();
    EXPECT_EQ(shade.blend_color.a, 0);
    EXPECT_EQ(tint.blend_color.a, 0);
    w.insert(kMakeDark, 1);
    tick();
    EXPECT_EQ(shade.blend_color.a, 76);
    EXPECT_EQ(tint.blend_color.a, 255);
    w.insert(kMakeDark2, 0);
    w.set(kMakeDark, 0.5);
    tick();
    EXPECT_EQ(w.number(kMakeDark), 0.5) << "falls back no further";
}

TEST_F(BlackRainRoomTest, HardRainTiltsAtMostFortyFiveDegrees) {
    PatternBackdrop& rain = place<PatternBackdrop>(kFastRainList, 0, 0, 1);
    w.insert(kHardRain, 0.999);
    tick();
    EXPECT_EQ(w.number(kHardRain), 1);
    EXPECT_EQ(rain.pattern_angle, 45.0f);
    tick();
    EXPECT_EQ(w.number(kHardRain), 1);
}

TEST_F(BlackRainRoomTest, TheQuakeRepeatsWhileTheDialogueEventHolds) {
    p.insert(kMadBlack3, 1);
    set_global(frames, kGlobalDialogueEvent, 3132);
    for (int i = 0; i < 2; ++i) {
        set_value(camera(frames), kScrollShake, 0);
        tick();
        EXPECT_EQ(value(camera(frames), kScrollShake), 5) << i;
    }
    set_global(frames, kGlobalDialogueEvent, 3131);
    set_value(camera(frames), kScrollShake, 0);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
}

}  // namespace black_rain_room_test
