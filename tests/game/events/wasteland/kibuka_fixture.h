#pragma once
// The puppet fight's later phases on the wasteland's fixture: the parts',
// charges' and agent's animations, the camera bounds around the arena's
// middle, and helpers that make the fight's instances and run a routine with
// every boss controller selected.
#include <vector>

#include "game/definitions/values/n_royal.h"
#include "game/events/wasteland/kibuka_fight.h"
#include "tests/game/events/wasteland/wasteland_fixture.h"

namespace wasteland_test {

inline constexpr double kMid = 1024;

// The fixture, also made afresh for each case of a table.
class KibukaPhases : public WastelandFixture {
public:
    KibukaPhases() {
        std::vector<Animation> parts = held({"Default", "Kibuka", "Kibuka Hole"}, kLimbImage);
        parts.push_back(held({"Kibuka Head"}, kHeadImage).front());
        // Past frame 12, where the agent gets up, for that frame to be read.
        std::vector<Animation> royal;
        for (const char* name : {"Default", "Run", "Dive", "Sit", "Summon", "Tired", "Action Idle"}) {
            royal.push_back(Animation{name, {enemy_test::frames_of(kLimbImage, 16)}});
        }
        // Effects long enough for the frames the fight holds them on.
        std::vector<Animation> effects;
        for (const char* name : {"Default", "Smoke 1", "Smoke 2", "Explosion 1", "Explosion 2", "Explosion 3"}) {
            effects.push_back(Animation{name, {enemy_test::frames_of(kLimbImage, 64)}});
        }
        level_frame::install_test_content({{kPartList, parts},
                                           {kChargeList, held({"Default", "Skullbomb", "Skullbomb2"}, kLimbImage)},
                                           {kRoyalList, royal},
                                           {kEffectsList, effects}});
        get_image_record(kLimbImage)->action_points[1] = ImagePoint{30, 2};
        set_value(*view_camera, kScrollLeft, kMid - 124);
        set_value(*view_camera, kScrollRight, kMid + 124);
    }

    // An instance in its lists at once, its image (and so its collision
    // box) taken.
    Sprite* spawn(int list, double x, double y, int layer = kLayerSprites) {
        Sprite* s = make(list, x, y, layer);
        s->update_image();
        return s;
    }
    Sprite* controller_in(double phase, double z) {
        Sprite* c = puppet();
        set_value(*c, kBossControllerSetUp, 1);
        set_value(*c, kBossControllerGroundY, 508);
        set_value(*c, kBossControllerPhase, phase);
        set_value(*c, kBossControllerPhaseTimer, z);
        return c;
    }
    Sprite* npc(double type, double x, double y, int layer = kLayerFront) {
        Sprite* n = spawn(kNpcList, x, y, layer);
        set_value(*n, kNpcType, type);
        return n;
    }
    Sprite* hit_body(double x, double y, double health = 850) {
        Sprite* b = npc(kKibukaHitBody, x, y);
        b->set_width(110);
        b->set_height(312);
        set_value(*b, kNpcHealth, health);
        return b;
    }
    // A routine run with every boss controller selected, then the commit.
    template <typename Fn>
    void run_selected(Fn&& fn) {
        ++frames.loop_count;
        level_frame::logged([&] { kibuka::with_all(frames, kBossControllerList, fn); });
        frames.commit_new_instances();
    }
    void tick_phases() {
        run_selected([&] { kibuka::run_kibuka_phases(frames); });
    }
    static bool white(const Sprite& s) {
        return s.blend_color.r == 255 && s.blend_color.g == 255 && s.blend_color.b == 255;
    }
};

}  // namespace wasteland_test
