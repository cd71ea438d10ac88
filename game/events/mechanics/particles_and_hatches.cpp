// Three small mechanics: the save statues' rising particles, which float
// up every quarter second while the statue is near the view; the countdown
// of the component display; and the hatches, solid panels that lose their
// solid block once open.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"

namespace particles_and_hatches_cpp {

constexpr double kEmitEvery = 15;  // sixtieths of a second
constexpr double kSpreadX = 64;
constexpr int kParticleFrame = 8;
constexpr double kParticleResize = -275;
constexpr double kParticleUp = -90;

constexpr double kHatchBlockWidth = 128;
constexpr double kHatchBlockHeight = 64;
constexpr int kHatchClosedFrame = 1;

// Inside the view widened by the source's own size, the far edges left out.
bool near_view(Frames& frames, const Sprite& source) {
    const Sprite& view = reference_object(frames);
    const double w = source.get_scaled_width();
    const double h = source.get_scaled_height();
    return source.x >= view.x - w && source.x < view.x + global(frames, kGlobalPlayWidth) + w && source.y >= view.y &&
           source.y < view.y + global(frames, kGlobalPlayHeight) + h;
}

void emit_particle(Frames& frames, const Sprite& source) {
    const int dy = random(double_to_int(source.get_scaled_height()));
    const int dx = random(128);
    Sprite& p = spawn_at(frames, create_Effects, source.x - kSpreadX + dx, source.y - dy, kLayerSprites);
    set_value(p, kEffectsResize, kParticleResize);
    set_value(p, kEffectsAngle, 400 + random(600));
    p.force_frame(kParticleFrame);
    const double k = (2500 - random(500)) / 1000.0;
    set_width(p, p.get_image_width() / k);
    set_height(p, p.get_image_height() * event_div(p.get_scaled_width(), p.get_image_width()));
    set_value(p, kEffectsMoveDir, kParticleUp);
    set_value(p, kEffectsMoveSpeed, 100 + random(301));
    p.move_behind(player_sprite(frames));
}

}  // namespace particles_and_hatches_cpp

void emit_rising_particles(Frames& frames, Sprite& source) {
    using namespace particles_and_hatches_cpp;
    if (shown(source) && near_view(frames, source)) {
        add_value(source, kObject162ParticleTimer, sixtieths());
    }
    if (value(source, kObject162ParticleTimer) >= kEmitEvery) {
        emit_particle(frames, source);
        add_value(source, kObject162ParticleTimer, -kEmitEvery);
    }
}

// A scene that starts ends the display at once.
void count_down_showcomponents(Frames& frames) {
    const Store store = working(frames);
    const bool cutscene = player_in_cutscene(frames);
    if (store.number(kShowComponents) > 0 && !cutscene) {
        store.subtract(kShowComponents, sixtieths());
    }
    if (store.number(kShowComponents) > 0 && cutscene) {
        store.remove(kShowComponents);
    }
    if (store.number(kShowComponents) <= 0) {
        store.remove(kShowComponents);
    }
}

void update_hatch(Frames& frames, Sprite& hatch) {
    using namespace particles_and_hatches_cpp;
    hatch.move_to_back();
    if (value(hatch, kObject162Setup) == kSetupDone) {
        set_value(hatch, kObject162Setup, kHatchBlockMade);
        Sprite& block = spawn_at(frames, create_object_246, hatch.x, hatch.y, kLayerCollisions);
        set_width(block, kHatchBlockWidth);
        set_height(block, kHatchBlockHeight);
        set_value(block, kSolidBlockOwner, value(hatch, kObject162Id));
    }
    // During a scene the frame is the scene's.
    if (!player_in_cutscene(frames)) {
        hatch.force_frame(kHatchClosedFrame);
    }
    const double id = value(hatch, kObject162Id);
    narrow_each(frames, kSolidBlockList, value_equals(kSolidBlockOwner, id), [&](Sprite& block) {
        if (value(hatch, kObject162HatchOpen) == 1) block.destroy();
    });
}
