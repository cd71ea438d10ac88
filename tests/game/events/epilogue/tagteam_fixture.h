#pragma once
// The tag-team fight on frame "Level" in house room "25+": both fighters'
// pictures (N_Corner, with the fighters' animations in both suffixes, each
// 16 frames that stand still so that a test sets the frame shown) and
// anchors (Demo, tied by "uid"), the player at the arena's middle, a floor
// of the obstacle group under the arena, the Effects' animations the moves
// and shots show, and the sounds the fight plays. A
// tick runs the house room's body the way the Level tick does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_corner.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/object233.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"

namespace tagteam_test {

inline constexpr const char* kBaseAnimations[] = {
    "Action Idle", "Buttflip", "Catch",    "Flip",  "Land",     "Moon1",       "Moon2", "Moon3", "Run",
    "Run Unarmed", "Shaking",  "Sideflip", "Slam",  "Sword Flip", "Sword Swing", "Throw", "Thud"};

inline std::vector<Animation> fighter_animations() {
    std::vector<Animation> out;
    for (const char* suffix : {"", " B"}) {
        for (const char* base : kBaseAnimations) {
            out.push_back(level_frame::placeholder_animation(std::string(base) + suffix, 16, 0, 1));
        }
    }
    return out;
}

inline constexpr double kCentre = 1600;
inline constexpr double kFloor = 592;

class TagteamFixture : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    TagteamFixture() {
        enter_level({{kCornerList, fighter_animations()},
                     {kEffectsList,
                      // Enough frames that each frame an effect's string names shows.
                      {level_frame::placeholder_animation("Default", 130, 0, 1),
                       level_frame::placeholder_animation("Redshot", 4, 0, 1),
                       level_frame::placeholder_animation("Default2", 70, 0, 1),
                       level_frame::placeholder_animation("Default3", 60, 0, 1),
                       level_frame::placeholder_animation("His Saturn", 1, 0, 1)}}});
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kSpawners,
                            LevelFlag::kSharedRoutines, LevelFlag::kTagteamFight}) {
            set_flag(frames, f, true);
        }
        set_global(frames, kGlobalRoomStarted, 1);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        set_string(level_controller(frames), kLevelControllerStrRoom, "25+");
        init_parameter_keys(frames);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        set_global(frames, kGlobalPanDivisor, 1);  // sounds panned, so that a test hears where from
        for (int k = 1; k <= 2; ++k) {
            const double x = kCentre + (k == 1 ? -400 : 400);
            Sprite& c = place(kCornerList, static_cast<int>(x), static_cast<int>(kFloor));
            Sprite& d = place(kDemoList, static_cast<int>(x), static_cast<int>(kFloor));
            set_value(d, kDemoUid, c.get_fixed_value());
            set_value(d, kDemoId, k);
            corner_of[k] = &c;
            anchor_of[k] = &d;
        }
        player().set_position(kCentre, kFloor);
        for (int k = 1; k <= 140; ++k) sounds.add_sound(k);
    }

    // One tick of the house room's body: last tick's destroyed instances
    // gone first, this tick's new ones joining their lists after.
    void tick() {
        frames.process_destroy_queue();
        log += level_frame::logged([&] { run_tagteam_fight(frames); });
        frames.commit_new_instances();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // The fight set up and running, fighter `in_ring` in the ring (0 both).
    void start_fight(double in_ring) {
        tick();
        w.set(kCornerBehave, 1);
        w.set(kCornerBehave2, in_ring);
    }

    Sprite& corner(int k) { return *corner_of[k]; }
    Sprite& anchor(int k) { return *anchor_of[k]; }
    Sprite& body(int k) {
        Sprite* b = first_instance_where(frames, kNpcList,
                                         value_equals(kNpcType, kCornerBodyTypeBase - k));
        EXPECT_NE(b, nullptr) << "no body of fighter " << k;
        return *b;
    }
    Sprite& player() { return player_controller(frames); }


    // How many channels play sound n: each start takes a channel of its own.
    static int plays(int n) {
        int count = 0;
        for (const Channel& channel : AudioManager::channels) {
            if (channel.voice != nullptr && channel.sound == n - 1) ++count;
        }
        return count;
    }

    Store w = working(frames);
    Store p = progress(frames);
    level_frame::TestSoundBank sounds;
    Sprite* corner_of[3] = {};
    Sprite* anchor_of[3] = {};
    std::string log;
};

}  // namespace tagteam_test
