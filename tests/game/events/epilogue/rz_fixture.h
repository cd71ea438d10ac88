#pragma once
// The paired fight on frame "Level" in house room "25+": the summoner's
// actor (Demo "id" 1) with its figure (N_Fitzroy, with the summoner's
// animations) standing on the floor, the attacker's parts' animation
// "Fitzroy" of 14 still frames, the player right of the summoner, and the
// sounds the fight plays. A tick runs the house room's body (or the extra
// rooms') the way the Level tick does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object69.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "tests/support/level_frame.h"

namespace rz_test {

inline constexpr int kSummonerX = 1000;
inline constexpr int kFloor = 592;
inline constexpr int kPartFrames = 14;
// The summoner's figure: enough frames for its longest animation, the swing.
inline constexpr int kFigureFrames = 14;

class RzFixture : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    RzFixture() {
        enter_level(
            {{kFitzroyList, level_frame::still_animations({"Default", "Walk", "Swing", "Stand", "Stand Fall",
                                                           "Sit Fall", "Wake"},
                                                          kFigureFrames)},
             {kPartList, {level_frame::placeholder_animation("Fitzroy", kPartFrames, 0, 1)}},
             // Frames enough that the attacker's hit box shows the one it is given.
             {kNpcList, {level_frame::placeholder_animation("Default", 4, 0, 1)}},
             {kEffectsList, level_frame::still_animations(
                                {"Default", "Default2", "Default3", "White Bubble", "Goop Blast"}, 120)}});
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kSpawners,
                            LevelFlag::kSharedRoutines, LevelFlag::kRzFight}) {
            set_flag(frames, f, true);
        }
        set_global(frames, kGlobalRoomStarted, 1);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        set_string(level_controller(frames), kLevelControllerStrRoom, "25+");
        init_parameter_keys(frames);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        set_global(frames, kGlobalPanDivisor, 1);  // sounds panned, so that a test hears where from
        summoner = &place(kDemoList, kSummonerX, kFloor);
        set_value(*summoner, kDemoId, kSummonerActor);
        figure = &place(kFitzroyList, kSummonerX, kFloor);
        move_player(kSummonerX + 200);
        for (int k = 1; k <= 140; ++k) sounds.add_sound(k);
    }

    // One tick of the copy's body: last tick's destroyed instances gone
    // first, this tick's new ones joining their lists after, the keys aged.
    void tick(void (*root)(Frames&) = run_rz_fight) {
        frames.process_destroy_queue();
        log += level_frame::logged([&] { root(frames); });
        frames.commit_new_instances();
        age_input_records();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // The fight set up in a first tick, then in that phase.
    void start_in_phase(double phase) {
        tick();
        w.set(kRzPhase, phase);
    }

    void move_player(double x) {
        Sprite& player = player_controller(frames);
        set_value(player, kMotherX, x);
        player.set_position(x, kFloor);
    }

    std::vector<Sprite*> parts_of(double kind) { return live_instances(kPartList, value_equals(kAttackerPartKind, kind)); }

    // An Effects of that type (and "variable"), in its lists at once.
    Sprite& effect(double type, double variable = 0) {
        Sprite& e = place(kEffectsList, 500, 300);
        set_value(e, kEffectsType, type);
        set_value(e, kEffectsVariable, variable);
        return e;
    }
    // A hit box of the fight, in its lists at once.
    Sprite& hit_box(double type, double health, double max_health) {
        Sprite& n = place(kNpcList, kSummonerX, kFloor, kLayerCollisions);
        set_value(n, kNpcType, type);
        set_value(n, kNpcHealth, health);
        set_value(n, kNpcMaxHealth, max_health);
        return n;
    }
    // A part of the attacker of that kind and index, in its lists at once,
    // at (x, y), showing the frame of its kind.
    Sprite& part(double kind, double index, int x = 0, int y = 0) {
        Sprite& p = place(kPartList, x, y);
        p.set_animation("Fitzroy");
        p.force_frame(static_cast<int>(kind));
        set_value(p, kAttackerPartKind, kind);
        set_value(p, kAttackerPartIndex, index);
        set_value(p, kAttackerPartX, x);
        set_value(p, kAttackerPartY, y);
        return p;
    }

    // How many channels play sound n: each start takes a channel of its own.
    static int plays(int n) {
        int count = 0;
        for (const Channel& channel : AudioManager::channels) {
            if (channel.voice != nullptr && channel.sound == n - 1) ++count;
        }
        return count;
    }

    Store w = working(frames);
    level_frame::TestSoundBank sounds;
    Sprite* summoner = nullptr;
    Sprite* figure = nullptr;
    std::string log;
};

}  // namespace rz_test
