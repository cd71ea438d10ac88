// The pause-request and pause-lock groups: the pause key and the start of
// a requested pause screen, the hit pause and the slow motion, the
// special-button buffer, the developer freeze keys, and the end of the
// swap animation that the pause lock plays.
#include <SDL_keycode.h>

#include "game/definitions/named_variables.h"
#include "game/definitions/object_types.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/player_movement/player_movement.h"
#include "input/key_records.h"
#include "runtime/tick.h"

namespace pause_request_cpp {

// The swap animation's keys, all removed when it ends.
constexpr StoreKey kSwapKeys[] = {
    kSwapLerp, kSwapAdd,  kSwapSavedDim,  store_key("usu_youx"),
    store_key("usu_youy"), store_key("usu_npcx"), store_key("usu_npcy"),
};

constexpr double kWaitingPauseTicks = 35;
constexpr int kPauseSound = 125;
constexpr double kPauseSoundVolume = -3;
constexpr double kDeveloperFreeze = 99999;
constexpr double kDeveloperThaw = 5;
constexpr float kSlowMotionScale = 0.25f;
// The swap animation: its progress per second, its tick counter, the room's
// dimming while it runs, and the freeze left when it ends.
constexpr double kSwapRate = 1.5;
constexpr double kSwapDim = 60;
constexpr double kSwapEndFreeze = 0.1;

bool in_open_range(double x, double low, double high) { return x > low && x < high; }

// One tick of unscaled time, in ticks.
double real_ticks() { return event_div(sixtieths(), time_scale); }

// The whole pause group, not a selection: every type in it is a sprite.
void hold_pause_group(Frames& frames) {
    each_instance<Sprite>(frames, kGroupPauseFrozen, [](Sprite& s) { s.stop_animation(); });
}

void resume_pause_group(Frames& frames) {
    each_instance<Sprite>(frames, kGroupPauseFrozen, [](Sprite& s) { s.resume_animation(); });
}

// Developer mode: F9 freezes the action and hides the menus, the HUD and the
// story; F10 lets the freeze run out.
void update_developer_freeze(Frames& frames) {
    if (global(frames, kGlobalDeveloperMode) != 1) return;
    const Store store = working(frames);
    if (is_key_pressed(SDLK_F9)) {
        store.insert(kMenusOff, 0);
        set_global(frames, kGlobalHitPause, kDeveloperFreeze);
    }
    if (is_key_pressed(SDLK_F10)) {
        store.remove(kMenusOff);
        set_global(frames, kGlobalHitPause, kDeveloperThaw);
    }
}

bool pause_key_allowed(Frames& frames) {
    const Store store = working(frames);
    const Sprite& player = player_controller(frames);
    return !store.has(kWaitingPause) && !store.has(kNewPause) && !store.has(kNoPause) && !store.has(kSwapLerp) &&
           value(player, kMotherCutscene) != 1 && value(player, kMotherMove1) != kStatePauseBlocked &&
           value(reference_object(frames), kReferenceHealth) > 0 &&
           in_open_range(value(input_helper(frames), kInputHelperMenuHeld), 0, kConsumedPress) &&
           global(frames, kGlobalRoomStarted) > 0 && !game_paused(frames);
}

void request_pause(Frames& frames) {
    if (!pause_key_allowed(frames)) return;
    const Store store = working(frames);
    store.insert(kNewPause, kPauseScreen);
    store.insert(kWaitingPause, kWaitingPauseTicks);
    store.set(kLowerVolume, 1);
    set_value(input_helper(frames), kInputHelperMenuHeld, kConsumedPress);
    call_play_sound(frames, kPauseSound, 1, 0, kPauseSoundVolume);
    choose_pause_screen(frames);
}

// The hit pause holds the action while global 9 counts down in real time.
// It gives the action back on the tick the counter runs out, unless a menu
// pause has taken over meanwhile: the end of that pause gives it back.
void update_hit_pause(Frames& frames) {
    if (global(frames, kGlobalHitPause) <= 0) return;
    hold_pause_group(frames);
    set_flag(frames, LevelFlag::kGameplay, false);
    add_global(frames, kGlobalHitPause, -real_ticks());
    if (global(frames, kGlobalHitPause) > 0) return;
    set_global(frames, kGlobalHitPause, 0);
    if (!game_paused(frames)) {
        resume_pause_group(frames);
        set_flag(frames, LevelFlag::kGameplay, true);
    }
}

void update_slow_motion(Frames& frames) {
    if (global(frames, kGlobalSlowMotion) > 0 && !game_paused(frames)) {
        add_global(frames, kGlobalSlowMotion, -real_ticks());
        time_scale = kSlowMotionScale;
    }
    if (global(frames, kGlobalSlowMotion) <= 0 && time_scale < 1.0f) {
        time_scale = 1.0f;
    }
}

void buffer_special_button(Frames& frames) {
    Sprite& input = input_helper(frames);
    if (!in_open_range(value(input, kInputHelperSpecialHeld), 0, kConsumedPress)) return;
    set_value(input, kInputHelperSpecialHeld, kConsumedPress);
    working(frames).insert(kKillShoot, 0);
}

}  // namespace pause_request_cpp

void choose_pause_screen(Frames& frames) {
    using namespace pause_request_cpp;
    if (global(frames, kGlobalBuildSwitch) == kDemoBuild) {
        working(frames).set(kNewPause, kDemoPauseScreen);
    }
}

void enter_pause(Frames& frames) {
    using namespace pause_request_cpp;
    {
        SelectionScope scope(frames.selection_stack, frames.list(kEffectsList));
        ObjectList& effects = frames.list(kEffectsList).select_all();
        keep_if(effects, [](FrameObject& e) { return value(e, kEffectsCutscene) == kCutsceneViewOverlay; });
        each_selected_counted(frames, effects, [](FrameObject& e) { e.destroy(); });
    }
    set_global(frames, kGlobalPause, working(frames).number(kNewPause));
    set_flag(frames, LevelFlag::kGameplay, false);
    hold_pause_group(frames);
}

void update_pause_request(Frames& frames) {
    using namespace pause_request_cpp;
    update_developer_freeze(frames);
    request_pause(frames);
    if (working(frames).has(kNewPause) && !game_paused(frames)) {
        enter_pause(frames);
    }
    update_hit_pause(frames);
    update_slow_motion(frames);
    buffer_special_button(frames);
}

void update_pause_lock(Frames& frames) {
    using namespace pause_request_cpp;
    const Store store = working(frames);
    if (!store.has(kSwapLerp)) return;
    const Store saved = progress(frames);
    if (!store.has(kSwapSavedDim)) {
        store.insert(kSwapSavedDim, saved.number(kSubtractive));
        saved.set(kSubtractive, kSwapDim);
        mark_swap_start_points(frames);
    }
    store.add(kSwapLerp, kSwapRate * frame_delta);
    store.add(kSwapAdd, sixtieths());
    if (store.number(kSwapLerp) < 1) return;
    saved.set(kSubtractive, store.number(kSwapSavedDim));
    for (StoreKey key : kSwapKeys) {
        store.remove(key);
    }
    set_global(frames, kGlobalHitPause, kSwapEndFreeze);
}
