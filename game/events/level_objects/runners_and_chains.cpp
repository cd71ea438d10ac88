// Sparks that run along a stretch and turn round when the level's polarity
// switches, and chains that grow a segment per tick from the tip of the
// last one, turning by a fixed bend, each segment fading once it has grown
// its successor.
#include <string>

#include "game/definitions/values/effects.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace runners_and_chains_cpp {

constexpr double kTurnRound = 180;
constexpr double kChainFade = 800;
constexpr double kBendStep = 45;  // degrees per unit of the bend
constexpr int kSparkFrame = 120;
constexpr double kSparkFade = 800;
constexpr int kSparkBack = 16;
constexpr int kSparkSpread = 33;
constexpr int kSegmentFrames = 3;

// Narrows the current selection further and destroys what matches. The test is a plain function
// pointer, so a lambda passed here cannot capture anything.
void destroy_selected_where(Frames& frames, bool (*gone)(const FrameObject&)) {
    narrow(frames, kEffectsList, gone, [&] { each_selected(frames.list(kEffectsList), [](Sprite& s) { s.destroy(); }); });
}

// A spark on the tip and the next segment there, from what the parent
// left in the scratch values.
void grow_chain_segment(Frames& frames, Sprite& segment) {
    set_global(frames, kGlobalCounter, segment.get_image_point_x(0));
    set_global(frames, kGlobalScratch3, segment.get_image_point_y(0));
    // The bend is added to the parent's angle, so the chain curls: with a bend of 1, a segment at
    // 0 degrees is followed by ones at 45, 90 and 135.
    set_global(frames, kGlobalScratch7, segment.get_angle() + value(segment, kEffectsVariable3) * kBendStep);
    // The count of segments still to come drops by one per link: a segment holding 3 hands on 2,
    // then 1, then 0, and grow_chains passes over the one with 0.
    set_global(frames, kGlobalScratch11, value(segment, kEffectsVariable) - 1);
    set_global(frames, kGlobalScratch19, value(segment, kEffectsVariable2));
    set_global(frames, kGlobalScratch37, value(segment, kEffectsVariable3));
    global_value(frames, kGlobalValueScratch24).set_string(segment.get_animation_name());
    global_value(frames, kGlobalValueScratch27).set_number(layer_index_of(segment));

    const double tip_x = global(frames, kGlobalCounter);
    const double tip_y = global(frames, kGlobalScratch3);
    const int layer = double_to_int(global_value(frames, kGlobalValueScratch27).get_number());
    // Drawn one by one into locals, since C++ does not fix the order in which arguments are
    // evaluated and inline draws could trade places.
    const int y_back = random(kSparkBack);
    const int y_out = random(kSparkSpread);
    const int x_back = random(kSparkBack);
    const int x_out = random(kSparkSpread);
    Sprite& spark = spawn_at(frames, create_Effects, tip_x - x_back + x_out, tip_y - y_back + y_out, layer);
    spark.force_frame(kSparkFrame);
    set_value(spark, kEffectsSubOpacity, kSparkFade);

    Sprite& next = spawn_at(frames, create_Effects, tip_x, tip_y, layer);
    set_value(next, kEffectsType, kSpeckEffect);
    next.set_animation(global_value(frames, kGlobalValueScratch24).get_string());
    // kEffectsVariable2 is the first of three neighbouring frames: 40 gives 40, 41 or 42. The base
    // itself is handed on, so the frame does not drift along the chain.
    next.force_frame(double_to_int(random(kSegmentFrames) + global(frames, kGlobalScratch19)));
    set_value(next, kEffectsVariable, global(frames, kGlobalScratch11));
    set_value(next, kEffectsVariable2, global(frames, kGlobalScratch19));
    set_value(next, kEffectsVariable3, global(frames, kGlobalScratch37));
    next.set_angle(static_cast<float>(global(frames, kGlobalScratch7)));
}

void grow_chains(Frames& frames) {
    narrow_each_counted(frames, kEffectsList, [](const FrameObject& s) { return value(s, kEffectsVariable) > 0; },
                        [&](Sprite& segment) { grow_chain_segment(frames, segment); });
}

}  // namespace runners_and_chains_cpp

void update_polarity_runners(Frames& frames) {
    using namespace runners_and_chains_cpp;
    ObjectList& runners = frames.list(kEffectsList);
    if (working(frames).has(kPolaritySwitch)) {
        // The sign in kEffectsVariable3 and the movement direction must turn together, or the
        // count along the stretch would run against the sprite. This comes before the advance, so
        // the turn already counts this tick.
        each_selected(runners, [](Sprite& runner) {
            set_value(runner, kEffectsVariable3, -value(runner, kEffectsVariable3));
            add_value(runner, kEffectsMoveDir, -kTurnRound);
        });
    }
    // The place along the stretch, counted down when the sign is 1: at speed 300 and a frame_delta
    // of 0.02 it falls by 6, and with sign -1 it rises by 6.
    each_selected(runners, [](Sprite& runner) {
        add_value(runner, kEffectsVariable,
                  -value(runner, kEffectsMoveSpeed) * frame_delta * value(runner, kEffectsVariable3));
    });
    // A runner is removed at either end of its stretch, at 0 or at the length held in
    // kEffectsVariable2.
    destroy_selected_where(frames, [](const FrameObject& r) { return value(r, kEffectsVariable) <= 0; });
    destroy_selected_where(frames, [](const FrameObject& r) {
        return value(r, kEffectsVariable) >= value(r, kEffectsVariable2);
    });
}

void update_growing_chains(Frames& frames) {
    using namespace runners_and_chains_cpp;
    narrow(
        frames, kEffectsList,
        [](const FrameObject& s) { return value(s, kEffectsLife) >= 1 && value(s, kEffectsVariable4) == 0; },
        [&] {
            each_selected(frames.list(kEffectsList), [](Sprite& segment) {
                // Marked before growing, so that the segment fails the test above on the next tick
                // and has one successor at most. A last segment with a count of 0 is marked and
                // fades too.
                set_value(segment, kEffectsVariable4, 1);
                set_value(segment, kEffectsSubOpacity, kChainFade);
            });
            grow_chains(frames);
        });
}
