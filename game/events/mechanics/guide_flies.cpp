// Guide flies: small glowing flies placed in rooms. Each carries a
// flickering glow that follows it; a fly of a story stage stays only when
// the story progress names its stage as it first appears, and none stays
// while global value 76 is 2. The orbiting kind buzzes round its home on
// the figure eight that the group keeps.
#include <cstdint>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace guide_flies_cpp {

constexpr int kGlowFrame = 56;
constexpr std::uint8_t kGlowBright = 102;
constexpr std::uint8_t kGlowDim = 51;
constexpr double kGlowDimFrom = 3;  // ticks into its flicker
constexpr double kGlowPeriod = 6;
constexpr double kNoFlies = 2;  // global value 76

ObjectList& flies(Frames& frames) { return mechanics_list(frames); }

void make_glow(Frames& frames, Sprite& fly) {
    Sprite& glow = spawn_at(frames, create_Effects, fly.x, fly.y, layer_index_of(fly));
    set_value(glow, kEffectsType, kGuideFlyGlowEffect);
    set_value(glow, kEffectsVariable, value(fly, kObject162Id));
    glow.set_animation("Default3");
    glow.force_frame(kGlowFrame);
    set_value(fly, kObject162GuideFlyState, kGuideFlyGlowing);
    set_value(fly, kObject162OrbitAngle, random(360));
}

void flicker_guide_fly_glow(Frames& frames) {
    narrow_each(frames, kEffectsList, [](const FrameObject& g) { return value(g, kEffectsVariable2) >= kGlowDimFrom; },
                [](Sprite& g) { g.blend_color.a = kGlowDim; });
    narrow_each(frames, kEffectsList, [](const FrameObject& g) { return value(g, kEffectsVariable2) >= kGlowPeriod; },
                [](Sprite& g) { add_value(g, kEffectsVariable2, -kGlowPeriod); });
}

void update_guide_fly_glow(Frames& frames, Sprite& fly) {
    if (value(fly, kObject162GuideFlyState) == kGuideFlyPlaced) {
        make_glow(frames, fly);
    }
    const double id = value(fly, kObject162Id);
    narrow(
        frames, kEffectsList,
        [id](const FrameObject& g) { return value(g, kEffectsVariable) == id && value(g, kEffectsType) == kGuideFlyGlowEffect; },
        [&] {
            each_selected(frames.list(kEffectsList), [&](Sprite& g) {
                g.set_position(fly.x, fly.y);
                add_value(g, kEffectsVariable2, sixtieths());
                g.blend_color.a = kGlowBright;
            });
            flicker_guide_fly_glow(frames);
        });
}

// The new flies are selected; each test starts from them.
void decide_guide_fly_visibility(Frames& frames) {
    const auto destroy_selected_where = [&](auto&& keep) {
        narrow_each(frames, kObject162List, keep, [](Sprite& fly) { fly.destroy(); });
    };
    if (global(frames, kGlobalDifficulty) == kNoFlies) {
        destroy_selected_where([](const FrameObject&) { return true; });
    }
    const Store story = progress(frames);
    if (!story.has(kGuideFlies)) {
        destroy_selected_where([](const FrameObject& fly) { return value(fly, kObject162GuideFlyStage) != 0; });
    } else {
        const double stage = story.number(kGuideFlies);
        destroy_selected_where([stage](const FrameObject& fly) {
            const double own = value(fly, kObject162GuideFlyStage);
            return own != 0 && own != stage;
        });
    }
}

}  // namespace guide_flies_cpp

void update_guide_flies(Frames& frames) {
    using namespace guide_flies_cpp;
    each_selected(flies(frames), [&](Sprite& fly) { update_guide_fly_glow(frames, fly); });
    narrow(frames, kObject162List, value_equals(kObject162GuideFlyState, kGuideFlyNew), [&] {
        each_selected(flies(frames), [](Sprite& fly) {
            set_value(fly, kObject162GuideFlyState, kGuideFlyPlaced);
            set_value(fly, kObject162OrbitCentreX, fly.x);
            set_value(fly, kObject162OrbitCentreY, fly.y);
        });
        decide_guide_fly_visibility(frames);
    });
}

void wrap_guide_fly_angles(Frames& frames) {
    narrow_each(frames, kObject162List, [](const FrameObject& fly) { return value(fly, kObject162OrbitAngle) >= 360; },
                [](Sprite& fly) { add_value(fly, kObject162OrbitAngle, -360); });
}
