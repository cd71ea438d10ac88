// Forest control: an invisible runner that, once it has come into view and
// waited out its delay, runs along the ground and makes a forest grow
// around its path: far trees and clumps of trees as it covers distance,
// and whatever stands in its way smashed to flying pieces. It leaves when
// it starts a tick out of view, after three ticks without ground, or past
// the forest's end while the forest scene runs.
#include <cmath>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object223.h"
#include "game/definitions/values/object91.h"
#include "game/events/mechanics/children.h"

namespace forest_control_cpp {

constexpr double kDormant = 0;
constexpr double kActive = 1;
constexpr double kDrop = 32;  // pixels a tick, to find the ground
constexpr int kClimbSteps = 64;
constexpr double kGroundlessTicks = 3;
constexpr double kForestEndX = 7800;

// What a runner smashes: within 48 pixels sideways and 256 up or down.
constexpr int kReachX = 48;
constexpr int kReachY = 256;
constexpr int kPieces = 5;

// A clump of trees on layer "Back", by the runner's clump kind.
struct Clump {
    double kind;
    double count;
    int animation;
};
constexpr Clump kClumps[] = {{1, 2, 1}, {2, 4, 2}, {3, 4, 3}, {4, 2, 4}};
constexpr int kFarTreeAnimation = 5;
constexpr double kClumpKinds = 4;

bool in_view(Frames& frames, const Sprite& c) {
    const Sprite& r = reference_object(frames);
    return r.x <= c.x && c.x < r.x + global(frames, kGlobalPlayWidth) && r.y <= c.y &&
           c.y < r.y + global(frames, kGlobalPlayHeight);
}

bool running(const FrameObject& c) {
    return value(c, kObject162ForestActive) == kActive && value(c, kObject162ForestDelay) <= 0;
}

void wake_in_view(Frames& frames) {
    ObjectList& controllers = mechanics_list(frames);
    each_selected(controllers, [](FrameObject& c) { set_value(c, kObject162ForestInView, 0); });
    narrow(frames, kObject162List, [&](const Sprite& c) { return in_view(frames, c); }, [&] {
        each_selected(controllers, [](FrameObject& c) { set_value(c, kObject162ForestInView, 1); });
        narrow_each(frames, kObject162List, value_equals(kObject162ForestActive, kDormant), [](FrameObject& c) {
            set_value(c, kObject162ForestActive, kActive);
            set_value(c, kObject162ForestClumpKind, random(4) + 1);
        });
    });
}

// Down toward the ground, then back up out of it, by at most 64 pixels.
void run(Frames& frames) {
    ObjectList& controllers = mechanics_list(frames);
    each_selected(controllers, [](Sprite& c) {
        c.set_x(c.exact_x + value(c, kObject162ForestSpeed) * frame_delta);
        c.set_y(c.exact_y + kDrop);
        add_value(c, kObject162ForestGroundless, 1);
    });
    narrow_each(frames, kObject162List, value_equals(kObject162ForestInView, 0), [](FrameObject& c) { c.destroy(); });
    each_selected(controllers, [&](Sprite& c) {
        if (!overlaps_obstacle(frames, c)) {
            return;
        }
        set_value(c, kObject162ForestGroundless, 0);
        for (int i = 0; i < kClimbSteps; ++i) {
            c.set_y(c.exact_y - 1);
            if (!overlaps_obstacle(frames, c)) {
                break;
            }
        }
    });
}

using SoundOnChannel = void (*)(Frames&, double, double, double, double, double);
using SpawnEffects = void (*)(Frames&, const std::string&, double, double, const std::string&);

// Each candidate is held against one runner only: the n-th candidate
// against the n-th selected runner, going round the runners.
template <typename Candidate>
void smash(Frames& frames, int list, Candidate candidate, SoundOnChannel sound, SpawnEffects pieces) {
    SelectedCursor runners(mechanics_list(frames));
    int n = 0;
    const auto hit = [&](const Sprite& o) {
        if (!candidate(o)) {
            return false;
        }
        const FrameObject& c = *runners.nth(n++);
        return o.x <= c.x + kReachX && o.x >= c.x - kReachX && o.y <= c.y + kReachY && o.y >= c.y - kReachY;
    };
    select_each_where(frames, list, hit, [&](Sprite& o) {
        o.destroy();
        const FrameObject* tree = frames.list(kObject223List).first_instance();
        sound(frames, 112, (random(200) + 1100) / 1000.0, tree != nullptr ? tree->x : 0, -10, 37);
        const double x = box_centre_x(o);
        const double y = (static_cast<double>(o.get_box_edge(1)) + o.get_box_edge(3)) / 2;
        for (int i = 0; i < kPieces; ++i) {
            const int gravity = -random(600) - 400;
            const int direction = random(700) - 350;
            const int resize = -random(75) - 75;
            pieces(frames, kCollisionsLayerName, x, y,
                   "Animation,Default2,AnimFrame,63,Width*,1.5,Height*,1.5,#Angle,200,#Resize," +
                       int_to_string(resize) + ",#MoveDir," + int_to_string(direction) +
                       ",#MoveSpeed,1800,#Gravity," + int_to_string(gravity));
        }
    });
}

// Trees round the first selected runner, facing a random way.
void plant(Frames& frames, double count, const char* layer, int animation) {
    const FrameObject& c = *mechanics_list(frames).first_selected();
    const int mirror = random(2) * 2 - 1;
    const double y = c.y + random(64);
    const double x = c.x - 64 + random(128);
    call_spawn_forest_objects_all_object162(frames, count, layer, x, y, animation, mirror, 0);
}

void plant_far_trees(Frames& frames) {
    const auto due = [](const FrameObject& c) { return value(c, kObject162ForestFarTrees) >= 0; };
    narrow(frames, kObject162List, due, [&] {
        each_selected(mechanics_list(frames),
                      [](FrameObject& c) { add_value(c, kObject162ForestFarTrees, -(random(60) + 180)); });
        plant(frames, 1, kFarLayerName, kFarTreeAnimation);
    });
}

// The clump kind moves on by one, or by two a third of the time.
void plant_clumps(Frames& frames) {
    const auto due = [](const FrameObject& c) { return value(c, kObject162ForestClumps) >= 0; };
    narrow(frames, kObject162List, due, [&] {
        ObjectList& controllers = mechanics_list(frames);
        each_selected(controllers, [](FrameObject& c) { add_value(c, kObject162ForestClumps, -(random(90) + 250)); });
        set_global(frames, kGlobalCounter, random(3));
        each_selected(controllers, [&](FrameObject& c) {
            add_value(c, kObject162ForestClumpKind, 1);
            if (global(frames, kGlobalCounter) == 0) {
                add_value(c, kObject162ForestClumpKind, 1);
            }
            if (value(c, kObject162ForestClumpKind) >= kClumpKinds + 1) {
                add_value(c, kObject162ForestClumpKind, -kClumpKinds);
            }
        });
        for (const Clump& clump : kClumps) {
            narrow(frames, kObject162List, value_equals(kObject162ForestClumpKind, clump.kind),
                   [&] { plant(frames, clump.count, kBackLayerName, clump.animation); });
        }
    });
}

}  // namespace forest_control_cpp

void update_forest_control(Frames& frames) {
    using namespace forest_control_cpp;
    wake_in_view(frames);
    const auto waiting = [](const FrameObject& c) {
        return value(c, kObject162ForestActive) == kActive && value(c, kObject162ForestDelay) > 0;
    };
    narrow_each(frames, kObject162List, waiting, [](FrameObject& c) { add_value(c, kObject162ForestDelay, -sixtieths()); });
    narrow(frames, kObject162List, running, [&] { run(frames); });
    narrow_each(frames, kObject162List, value_equals(kObject162ForestGroundless, kGroundlessTicks),
                [](FrameObject& c) { c.destroy(); });
    if (working(frames).has(kForestControl)) {
        const auto past_the_end = [](const FrameObject& c) {
            return c.x > kForestEndX && value(c, kObject162ForestInView) >= 1;
        };
        narrow_each(frames, kObject162List, past_the_end, [](FrameObject& c) { c.destroy(); });
    }
    narrow(frames, kObject162List, running, [&] {
        smash(frames, kObject91List, [](const Sprite&) { return true; }, call_play_sound_on_channel_all_object91_object162,
              call_spawn_effects_all_object91_object162);
        smash(frames, kEffectsList, [](const Sprite& e) { return e.is_animation(kAlienControllerAnimation); },
              call_play_sound_on_channel_all_effects_object162, call_spawn_effects_all_effects_object162);
    });
    narrow(frames, kObject162List, running, [&] {
        each_selected(mechanics_list(frames), [](FrameObject& c) {
            const double covered = std::abs(value(c, kObject162ForestSpeed)) * frame_delta;
            add_value(c, kObject162ForestFarTrees, covered);
            add_value(c, kObject162ForestClumps, covered);
        });
        plant_far_trees(frames);
        plant_clumps(frames);
    });
}
