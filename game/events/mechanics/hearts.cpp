// Hearts: floating pick-ups that bob until the player touches one, which
// heals him with a flash and a puff of pink smoke. Hearts that defeated
// enemies drop fade out and vanish after a while; placed ones stay.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace hearts_cpp {

constexpr double kBobSpeed = 560;  // degrees per second
constexpr double kBobHeight = 6;

// A dropped heart's age, in sixtieths of a second: it fades from
// kFadeFrom over kFadeLength and is gone at kGoneAt.
constexpr double kFadeFrom = 400;
constexpr double kFadeLength = 100;
constexpr double kGoneAt = 500;

// The player is touched from this far above the controller, this near.
constexpr double kTouchAbove = 48;
constexpr double kReach = 48;
constexpr double kHealth = 20;

constexpr int kFlashFrame = 12;
constexpr double kFlashOpacity = 125;
constexpr double kFlashFade = 500;
constexpr int kSmokePuffs = 3;

void spawn_pickup_smoke(Frames& frames, double x, double y) {
    for (int i = 0; i < kSmokePuffs; ++i) {
        Sprite& puff = spawn_at(frames, create_Effects, x, y, kLayerSprites);
        puff.move_to_back();
        puff.set_animation("Smoke 1");
        set_value(puff, kEffectsMoveSpeed, random(101) + 125);
        set_value(puff, kEffectsMoveDir, random(360));
        tint_pink(puff);
    }
}

void collect_floating_pickup(Frames& frames, Sprite& heart) {
    const Sprite& player = player_controller(frames);
    const double x = heart.x;
    const double y = value(heart, kObject162HeartRestY);
    if (std::hypot(x - player.x, y - (player.y - kTouchAbove)) > kReach || value(heart, kObject162HeartTaken) != 0) {
        return;
    }
    call_play_sound_all_object162(frames, 13, 1.5, player.x, -3);
    call_play_sound_all_object162(frames, 37, 1, player.x, 0);
    add_value(reference_object(frames), kReferenceHealth, kHealth);
    Sprite& flash = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    flash.force_frame(kFlashFrame);
    set_value(flash, kEffectsOpacity, kFlashOpacity);
    set_value(flash, kEffectsSubOpacity, kFlashFade);
    flash.set_width(static_cast<float>(flash.get_image_width()));
    flash.set_height(static_cast<float>(flash.get_image_height()));
    set_value(heart, kObject162HeartTaken, 1);
    heart.destroy();
    spawn_pickup_smoke(frames, x, y);
}

}  // namespace hearts_cpp

void update_floating_pickups(Frames& frames) {
    using namespace hearts_cpp;
    ObjectList& hearts = mechanics_list(frames);
    narrow_each(frames, kObject162List, value_equals(kObject162HeartTaken, 0), [](Sprite& h) {
        add_value(h, kObject162HeartPhase, kBobSpeed * frame_delta);
        h.set_y(value(h, kObject162HeartRestY) + sin_degrees(value(h, kObject162HeartPhase)) * kBobHeight);
    });
    narrow_each(frames, kObject162List, [](const FrameObject& h) { return value(h, kObject162HeartAge) >= 0; },
                [](Sprite& h) { add_value(h, kObject162HeartAge, sixtieths()); });
    narrow_each(frames, kObject162List, [](const FrameObject& h) { return value(h, kObject162HeartAge) >= kFadeFrom; },
                [](Sprite& h) {
                    const auto left = static_cast<float>(kFadeLength - (value(h, kObject162HeartAge) - kFadeFrom));
                    h.blend_color.set_opacity_percent(left);
                });
    narrow_each(frames, kObject162List, [](const FrameObject& h) { return value(h, kObject162HeartAge) >= kGoneAt; },
                [](Sprite& h) { h.destroy(); });
    each_selected_counted(frames, hearts, [&](Sprite& h) { collect_floating_pickup(frames, h); });
}
