#pragma once
// The paired fight's effects on frame "Level": the Effects animations the
// handlers show (each of still frames, so that a test reads the frame
// shown), the sounds they play, the player, and the attacker's centre in
// the working store. A handler runs as the fight's root runs it:
// on the Effects of its type alone, when there are any, with last tick's
// destroyed instances gone first and this tick's new ones joining their
// lists after.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"

namespace rz_effects_test {

inline constexpr double kAttackerCentreX = 1000;
inline constexpr double kAttackerCentreY = 300;

class RzEffectsFixture : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    RzEffectsFixture() {
        enter_level({{kEffectsList, level_frame::still_animations(
                                        {"Default", "Default3", "Bone Nail", "Bone Cross", "Goop Blast"}, 60)}});
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kSpawners,
                            LevelFlag::kSharedRoutines}) {
            set_flag(frames, f, true);
        }
        set_global(frames, kGlobalRoomStarted, 1);
        init_parameter_keys(frames);
        frames.frame_width = 3200;
        frames.frame_height = 1440;
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        set_global(frames, kGlobalPanDivisor, 1);  // sounds panned, so that a test hears where from
        w.insert(kRzCentreX, kAttackerCentreX);
        w.insert(kRzCentreY, kAttackerCentreY);
        for (int k = 1; k <= 110; ++k) sounds.add_sound(k);
        // Out of every effect's way unless a test brings him near.
        player_centre_at(3000, 100);
    }

    // An Effects of that type at (x, y), invisible, as its makers leave it.
    Sprite& effect(double type, double x, double y, int layer = kLayerFront) {
        Sprite& e = place(kEffectsList, static_cast<int>(x), static_cast<int>(y), layer);
        set_value(e, kEffectsType, type);
        e.set_visible(false);
        return e;
    }

    // One tick of the handler on the Effects of its type.
    void run(void (*handler)(Frames&), double type) {
        frames.process_destroy_queue();
        select_where(frames, kEffectsList, value_equals(kEffectsType, type), [&] { handler(frames); });
        frames.commit_new_instances();
    }
    void run_ticks(void (*handler)(Frames&), double type, int n) {
        for (int i = 0; i < n; ++i) run(handler, type);
    }

    // Every Effects and hit box gone and every channel free, between the
    // cases of a table.
    void clear_effects() {
        for (int list : {kEffectsList, kRandomsList}) each_instance(frames, list, [](Sprite& e) { e.destroy(); });
        frames.process_destroy_queue();
        level_frame::TestSoundBank::reset_channels();
    }

    // A sprite's angle as it keeps it, from 0 to 360.
    static float kept_angle(double degrees) { return static_cast<float>(std::fmod(degrees + 360, 360)); }

    Sprite& player() { return player_controller(frames); }
    // The player placed so that his centre is at (x, y).
    void player_centre_at(double x, double y) {
        player().set_position(x, y);
        const double rise = player().exact_y - player_centre_y(frames);
        player().set_position(x, y + rise);
    }

    // The Effects showing that frame of that animation.
    std::vector<Sprite*> showing(const char* animation, int frame) {
        return live_instances(kEffectsList, [&](const Sprite& e) { return e.is_animation(animation) && e.get_frame() == frame; });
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
};

}  // namespace rz_effects_test
