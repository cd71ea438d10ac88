#pragma once
// The carver fight's tests: the forest's fixture with the fight's flag and
// keys, the spawners on, sound effects on with the fight's sounds in the
// bank, panned as the game starts them (a pan divisor of 1), the carver's
// parts made by kind and role, and a tick of the circle stage.
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object69.h"
#include "game/events/forest/forest.h"
#include "game/events/level/routines.h"
#include "tests/game/events/forest/forest_fixture.h"

namespace carver_test {

class CarverFixture : public forest_test::ForestFixture {
public:
    CarverFixture() {
        level_frame::install_test_content({
            {kPartList, level_frame::still_animations({"Default"}, 20)},
            {kNpcList, level_frame::still_animations({"Default"}, 20)},
            {kRobinList, level_frame::still_animations({"Default", "Idle"}, 20)},
            {kEffectsList, level_frame::still_animations({"Default", "Explosion 1", "Explosion 3", "Smoke 2"}, 40)},
        });
        set_flag(frames, LevelFlag::kCarverFight, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        init_carver_fight_keys(frames);
        w.set(kBaseFxVolume, 1);
        sounds.hear(frames, {15, 16, 20, 29, 42, 54, 55, 57, 62, 63, 67});
        set_global(frames, kGlobalPanDivisor, 1);
    }

    Store w = working(frames);
    level_frame::TestSoundBank sounds;

    // A part of the carver of that kind (and role in its group).
    Sprite* part(double kind, double role = 0, int x = 0, int y = 0) {
        Sprite* p = make(kPartList, x, y);
        set_value(*p, kCarverPartKind, kind);
        set_value(*p, kCarverPartRole, role);
        return p;
    }
    // A part showing the frame of the parts that turn as the carver moves.
    Sprite* turning_part(double kind, int x = 0, int y = 0) {
        Sprite* p = part(kind, 0, x, y);
        p->force_frame(kCarverTurningFrame);
        return p;
    }

    // One tick of the circle stage, then the commit.
    void tick() {
        ++frames.loop_count;
        run_carver_circle_phase(frames);
        frames.commit_new_instances();
        frames.frame_time += frame_delta;
    }
    // Ticks while the behaviour runs, at most `limit`; how many ran.
    int tick_while_behave(double behave, int limit) {
        int n = 0;
        while (w.number(kBehave) == behave && n < limit) {
            tick();
            ++n;
        }
        return n;
    }

    std::vector<Sprite*> effects() {
        std::vector<Sprite*> list;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (!is_destroyed(e)) list.push_back(&e);
        });
        return list;
    }
    int shake() { return static_cast<int>(value(*view_camera, kScrollShake)); }
    int shake_strength() { return static_cast<int>(value(*view_camera, kScrollShakeVel)); }
    void calm_camera() { shake_camera(frames, 0, 0); }
    static int channel_of(int sound) { return level_frame::TestSoundBank::channel_of(sound); }
    static level_frame::TestSoundBank::Heard heard(int sound) { return level_frame::TestSoundBank::heard(sound); }
};

}  // namespace carver_test
