// Energy orbs, which swell or shrink between two sizes while they flicker
// and throw sparks, and the invisible zones that record a story step the
// first time the player walks into them.
#include <string>

#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace energy_orbs_cpp {

using namespace level_objects;

constexpr double kOrbReady = 3;  // "set" once the start sound and size are given
constexpr double kSmallest = 1;
constexpr double kLargest = 8;
constexpr double kGrowthPerSecond = 20;
constexpr double kShrinking = -1;  // "variable3" of an orb that starts large
// "variable4": the end an orb reached, kept for one tick before it goes.
constexpr double kRunning = 0;
constexpr double kEndedLarge = -1;
constexpr double kEndedSmall = 1;
constexpr double kFlickerStep = 2;  // "variable" rises 1 a tick: a flicker every second tick
constexpr double kFullBright = 100;
constexpr int kStartSound = 99;
constexpr int kEndSound = 100;
constexpr const char* kLargeFlash = "AnimFrame,122,Width*,1.2,Height*,1.2,#Opacity,300,#SubOpacity,1200,#Resize,-1800";
constexpr const char* kSmallFlash = "AnimFrame,122,Width*,0.1,Height*,0.1,#Opacity,300,#SubOpacity,1400,#Resize,2000";

// A zone's rectangle lies this far below its position.
constexpr double kZoneDrop = 48;

ObjectList& orbs(Frames& frames) { return frames.list(kEffectsList); }

bool silent(Frames& frames) { return working(frames).has(kEndTime1); }

void remove_ended_orbs(Frames& frames) {
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable4) != kRunning; }, [&] {
        if (!silent(frames)) call_play_sound(frames, kEndSound, 1, orbs(frames).first_selected()->exact_x, -4);
        each_selected(orbs(frames), [](Sprite& orb) { orb.destroy(); });
    });
}

void start_new_orbs(Frames& frames) {
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsSet) < kOrbReady; }, [&] {
        each_selected(orbs(frames), [](Sprite& orb) {
            set_value(orb, kEffectsSet, kOrbReady);
            set_value(orb, kEffectsVariable2, kSmallest);
        });
        if (!silent(frames)) call_play_sound(frames, kStartSound, 1, orbs(frames).first_selected()->exact_x, -2);
        narrow_each(frames, kEffectsList, value_equals(kEffectsVariable3, kShrinking),
                    [](Sprite& orb) { set_value(orb, kEffectsVariable2, kLargest); });
    });
}

// The orbs past one end flash once, at the first of them, and are marked.
template <typename Past>
void end_orbs(Frames& frames, Past past, const char* flash, double end) {
    narrow(frames, kEffectsList, past, [&] {
        const FrameObject& first = *orbs(frames).first_selected();
        call_spawn_effects(frames, kFrontLayerName, first.exact_x, first.exact_y, flash);
        each_selected(orbs(frames), [&](Sprite& orb) { set_value(orb, kEffectsVariable4, end); });
    });
}

void grow_running_orbs(Frames& frames) {
    narrow(frames, kEffectsList, value_equals(kEffectsVariable4, kRunning), [&] {
        each_selected(orbs(frames), [](Sprite& orb) {
            add_value(orb, kEffectsVariable, sixtieths());
            add_value(orb, kEffectsVariable2, kGrowthPerSecond * value(orb, kEffectsVariable3) * frame_delta);
        });
        end_orbs(frames, [](const Sprite& s) { return value(s, kEffectsVariable2) > kLargest; }, kLargeFlash,
                 kEndedLarge);
        end_orbs(frames, [](const Sprite& s) { return value(s, kEffectsVariable2) < kSmallest; }, kSmallFlash,
                 kEndedSmall);
    });
}

// One flicker step: a spark at a random point of the doubled orb, and the
// orb split between width and height at random.
void flicker_energy_orb(Frames& frames, Sprite& orb) {
    const double sw = orb.get_scaled_width();
    const double sh = orb.get_scaled_height();
    // Full brightness and a random dim level take turns.
    if (value(orb, kEffectsOpacity) != kFullBright) {
        set_value(orb, kEffectsOpacity, kFullBright);
        set_global(frames, kGlobalScratch3, 1);
    }
    if (value(orb, kEffectsOpacity) == kFullBright && global(frames, kGlobalScratch3) == 0.0) {
        set_value(orb, kEffectsOpacity, random(30) + 10);
    }
    orb.blend_color.set_opacity_percent(static_cast<float>(value(orb, kEffectsOpacity)));

    set_global(frames, kGlobalScratch7, static_cast<float>(20 - random(10)) / 100.0f);
    const double y = orb.exact_y - sh * 0.5 + random(double_to_int(sh));
    const double x = orb.exact_x - sw * 0.5 + random(double_to_int(sw));
    const std::string size = number_to_string(global(frames, kGlobalScratch7));
    call_spawn_effects(frames, kFrontLayerName, x, y, "AnimFrame,8,#Death,2,Width*," + size + ",Height*," + size);

    set_global(frames, kGlobalCounter, static_cast<float>(100 - random(80)) / 100.0f);
    const double share = global(frames, kGlobalCounter);
    set_width(orb, sw * share * value(orb, kEffectsVariable2));
    set_height(orb, sh * (1 - share) * value(orb, kEffectsVariable2));
}

}  // namespace energy_orbs_cpp

void update_energy_orbs(Frames& frames) {
    using namespace energy_orbs_cpp;
    remove_ended_orbs(frames);
    start_new_orbs(frames);
    grow_running_orbs(frames);
    narrow_each_counted(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) >= 0.0; },
                        [&](Sprite& orb) {
                            add_value(orb, kEffectsVariable, -kFlickerStep);
                            scale_image(orb, 2, 2);
                            set_global(frames, kGlobalScratch3, 0);
                            flicker_energy_orb(frames, orb);
                        });
}

void update_progress_trigger_zones(Frames& frames, Sprite& zone) {
    using namespace energy_orbs_cpp;
    const Sprite& player = player_controller(frames);
    const double px = player.exact_x;
    const double py = player.exact_y;
    const double top = zone.exact_y + kZoneDrop;
    if (px >= zone.exact_x && px < zone.exact_x + zone.get_scaled_width() && py >= top &&
        py < top + zone.get_scaled_height()) {
        progress(frames).table().insert_double(string(zone, kEffectsStrString), value(zone, kEffectsVariable));
        zone.destroy();
    }
}
