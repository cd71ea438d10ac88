// The power-up hint: a pulsing icon over the player's head for about six
// seconds after a room is entered (or the pause screen left) holding a
// power-up in exactly one stack slot, where the room has something to use
// it on. Scenes keep it back or end it; the pause takes it away.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "runtime/text.h"

namespace powerup_hint_cpp {

// Rooms that never show the hint, by area and room number.
struct Room {
    const char* area;
    int number;
};
constexpr Room kQuietRooms[] = {{"house", 2}, {"wood", 1}};

constexpr double kHintX = 0;
constexpr double kHintY = -300;
// Ticks before it shows; the age a scene gives a showing icon, so that its
// next pulse ends it; the age past which a pulse ends it.
constexpr double kShowAge = 30;
constexpr double kEndedAge = 500;
constexpr double kLastAge = 380;
constexpr double kPulseTicks = 35;
constexpr const char* kHintAnimation = "LastInterface";
constexpr int kHintFrame = 46;
constexpr double kHintSound = 127;
constexpr double kHintSoundRatio = 2.5;
constexpr double kHintSoundDb = -8;
constexpr float kPulseWidth = 3;  // times the image's width
constexpr double kShrinkSpeed = 200;

void expire_powerup_hint(Frames& frames) {
    each_selected(frames.list(kHudItemList), [](Sprite& hint) {
        if (value(hint, kPowerupHintAge) > kLastAge) hint.destroy();
    });
}

void pulse_powerup_hint(Frames& frames) {
    ObjectList& hints = frames.list(kHudItemList);
    narrow(frames, kHudItemList, [](const Sprite& hint) { return !shown(hint); }, [&] {
        each_selected(hints, [](Sprite& hint) {
            hint.set_visible(true);
            hint.set_animation(kHintAnimation);
            hint.force_frame(kHintFrame);
        });
        call_play_sound_all_object220(frames, kHintSound, kHintSoundRatio, 0, kHintSoundDb);
    });
    narrow(frames, kHudItemList, [](const Sprite& hint) { return value(hint, kPowerupHintPulse) >= 0; }, [&] {
        each_selected(hints, [](Sprite& hint) {
            hint.set_width(kPulseWidth * static_cast<float>(hint.get_image_width()));
            add_value(hint, kPowerupHintPulse, -kPulseTicks);
        });
        expire_powerup_hint(frames);
    });
    narrow(frames, kHudItemList, [](const Sprite& hint) { return hint.get_scaled_width() > 2.0f * hint.get_image_width(); },
           [&] {
               each_selected(hints, [](Sprite& hint) {
                   hint.set_width(static_cast<float>(hint.get_scaled_width() - kShrinkSpeed * frame_delta));
                   clamp_width_to_double(hint);
               });
           });
    each_selected(hints, [](Sprite& hint) {
        set_height(hint, hint.get_image_height() * event_div_single(hint.get_scaled_width(), hint.get_image_width()));
    });
}

}  // namespace powerup_hint_cpp

void check_powerup_hint(Frames& frames) {
    using namespace powerup_hint_cpp;
    if (first_instance_where(frames, kObject162List, value_equals(kObject162Kind, kObject162KindOverlayZone)) !=
        nullptr) {
        set_global(frames, kGlobalScratch11, 1);
    }
    const Sprite& level = level_controller(frames);
    const std::string& area = alterable_string(level, kLevelControllerStrArea);
    const int room = string_to_int(get_token(alterable_string(level, kLevelControllerStrRoom), 1, "+"));
    for (const Room& quiet : kQuietRooms) {
        if (area == quiet.area && room == quiet.number) set_global(frames, kGlobalScratch11, 0);
    }
    if (global(frames, kGlobalScratch11) != 1) return;
    Sprite& hint = spawn_at(frames, create_object_220, kHintX, kHintY, kLayerHud);
    set_value(hint, kHudItemKind, kHudKindPowerupHint);
    hint.set_visible(false);
    hint.move_to_back();
}

void update_powerup_hint(Frames& frames) {
    using namespace powerup_hint_cpp;
    ObjectList& hints = frames.list(kHudItemList);
    if (player_in_cutscene(frames)) {
        each_selected(hints, [](Sprite& hint) {
            if (value(hint, kPowerupHintAge) > kShowAge) return;
            set_value(hint, kPowerupHintAge, 0);
            hint.set_visible(false);
        });
        each_selected(hints, [](Sprite& hint) {
            if (value(hint, kPowerupHintAge) > kShowAge) set_value(hint, kPowerupHintAge, kEndedAge);
        });
    }
    narrow(frames, kHudItemList, [](const Sprite& hint) { return value(hint, kPowerupHintAge) > kShowAge; }, [&] {
        each_selected(hints, [](Sprite& hint) { add_value(hint, kPowerupHintPulse, sixtieths()); });
        pulse_powerup_hint(frames);
    });
    if (game_paused(frames)) each_selected(hints, [](Sprite& hint) { hint.destroy(); });
}
