// A player without health loses control, fades out on the HUD layer over
// two seconds behind a black, white and black flash, and the game goes back
// to frame "START" to reload the save slot.
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/object88.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/rooms/rooms.h"

namespace player_death_cpp {

constexpr double kDeathBlocked = 9;  // a special move during which death waits
constexpr double kFadeTicks = 120;
constexpr double kFadeFull = 100;    // percent, minus the fade ticks, is the sprite's opacity
constexpr double kHitPauseWhileDying = 5;
constexpr double kHeldTicks = 105;   // the tick count stops growing here
constexpr int kPlayerHurtFrame = 6;
constexpr int kCompanionPoseFrame = 3;
constexpr int kFlashFrame = 23;
// HUD item kinds (kHudItemKind) that the death takes away.
constexpr double kGaugeKindLow = 7;
constexpr double kGaugeKindHigh = 10;
constexpr double kBannerKinds[] = {40, 41};

struct Companion {
    int list;
    const char* animation;
};
constexpr Companion kCompanions[] = {{kMinaList, "Hurt"}, {kElro3List, "Jump"}};

struct FlashStep {
    double from;  // the step fires while the tick count is in [from, to)
    double to;
    bool white;
};
constexpr FlashStep kFlashSteps[] = {{5, 10, false}, {15, 20, true}, {25, 30, false}};

// The companion sprites that stand for the player (value A is 1).
template <typename Fn>
void each_character_sprite(Frames& frames, int list, Fn&& fn) {
    each_instance(frames, list, [&](Sprite& s) {
        if (value(s, kCompanionPlayed) == 1.0) fn(s);
    });
}

// Takes any tint off but keeps the alpha, which fade_with_death sets from the fade count.
void whiten(Sprite& s) { s.blend_color.set(255, 255, 255, s.blend_color.a); }

// Opacity falls one percent per fade tick: a count of 40 gives 60 percent, and 100 gives 0. The
// count runs on to kFadeTicks, so the last 20 ticks pass with nothing left to fade.
void fade_with_death(Frames& frames, Sprite& s) {
    s.blend_color.set_opacity_percent(static_cast<float>(kFadeFull - value(player_controller(frames), kMotherMove3)));
}

// Runs on the tick that sets kStateDeath. It removes the gauges and brings the sprite of the
// character in play to the HUD layer, even if it was hidden before.
void start_player_death(Frames& frames) {
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (in_range(value(item, kHudItemKind), kGaugeKindLow, kGaugeKindHigh)) item.destroy();
    });
    // Character 0 is drawn by the player sprite itself; for another character the companion
    // sprites below stand in for it.
    if (value(player_controller(frames), kMotherCharacter) == 0.0) player_sprite(frames).set_visible(true);
    for (const Companion& c : kCompanions) {
        each_character_sprite(frames, c.list, [](Sprite& s) {
            s.set_layer(kLayerHud);
            whiten(s);
            s.set_visible(true);
        });
    }
}

void clear_death_hud(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextId) <= 0.0) return;
        set_value(text, kTextCloseCountdown, 10);
        set_value(text, kTextHiddenLetters, 2);
        set_value(text, kTextNextLine, 0);
    });
    for (double kind : kBannerKinds) {
        each_instance(frames, kHudItemList, [&](Sprite& item) {
            if (value(item, kHudItemKind) == kind) item.destroy();
        });
    }
}

// Recolours the flash sprites when the tick count enters a window of kFlashSteps. The count is
// read once before the loop, so moving it on below cannot set off a second step in the same tick.
void flash_death_screen(Frames& frames) {
    Sprite& controller = player_controller(frames);
    const double ticks = value(controller, kMotherMove2);
    for (const FlashStep& step : kFlashSteps) {
        if (ticks < step.from || ticks >= step.to) continue;
        const int level = step.white ? 255 : 0;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (value(e, kEffectsType) == kEffectDeathFlash) e.blend_color.set(level, level, level, e.blend_color.a);
        });
        // Jumping to the end of the window makes the step fire once. With steps of 1, a count of 5
        // paints black, becomes 10 here and 11 at the end of the tick, so white follows five ticks
        // later, at 15.
        set_value(controller, kMotherMove2, step.to);
        if (step.white) {
            // Pausing comes before the two sounds, so that it does not catch them as well.
            AudioManager::pause_all();
            call_play_sound_all_effects(frames, 15, 0.2, 0, 0);
            call_play_sound_all_effects(frames, 27, 0.5, 0, 0);
        }
    }
}

// Poses and fades a companion in play, sets up the flash on the first dying tick, and asks for the
// reload once the fade is over. The caller must show the player first, since this hides that
// sprite again when a companion stands in for it.
void update_player_hurt_jump(Frames& frames) {
    Sprite& controller = player_controller(frames);
    Sprite& player = player_sprite(frames);
    if (value(controller, kMotherCharacter) != 0.0) {
        for (const Companion& c : kCompanions) {
            each_character_sprite(frames, c.list, [&](Sprite& s) {
                s.set_animation(c.animation);
                s.force_frame(kCompanionPoseFrame);
                fade_with_death(frames, s);
                s.set_visible(true);
                // Reached only when a companion sprite is found; without one the player stays
                // visible.
                player.set_visible(false);
                s.move_front(player);
            });
        }
    }
    const Sprite& reference = reference_object(frames);
    // Relies on the count starting at 0 and growing at the end of this method, so that the flash,
    // the sounds and the added death come once.
    if (value(controller, kMotherMove2) == 0.0) {
        auto* flash = static_cast<Sprite*>(frames.add_instance(
            create_object_by_id(kEffectsList, double_to_int(reference.exact_x), double_to_int(reference.exact_y)),
            kLayerHud));
        set_value(*flash, kEffectsType, kEffectDeathFlash);
        flash->force_frame(kFlashFrame);
        AudioManager::pause_all();
        call_play_sound(frames, 15, 0.2, 0, -12);
        call_play_sound(frames, 27, 0.7, 0, -12);
        add_global(frames, kGlobalPlayerDeaths, 1);
        clear_death_hud(frames);
    }
    // Repeated each tick so that the flash keeps its size and stays on the reference object as
    // that moves.
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) != kEffectDeathFlash) return;
        e.set_width(static_cast<float>(global(frames, kGlobalPlayWidth)));
        e.set_height(static_cast<float>(global(frames, kGlobalPlayHeight)));
        e.set_position(reference.exact_x, reference.exact_y);
    });
    flash_death_screen(frames);
    if (value(controller, kMotherMove3) >= kFadeTicks) {
        set_global(frames, kGlobalLoadMode, kLoadToTitleMenu);
        set_global(frames, kGlobalDeathCharacter, value(controller, kMotherCharacter));
        set_global(frames, kGlobalClearedAtRoomStart, 1);
        set_global(frames, kGlobalLoadSource, global(frames, kGlobalSaveSlot));
        frames.next_frame = kFrameIndexStart;
    }
    if (value(controller, kMotherMove2) != kHeldTicks) add_value(controller, kMotherMove2, sixtieths());
}

}  // namespace player_death_cpp

using namespace player_death_cpp;

void update_player_death(Frames& frames) {
    Sprite& controller = player_controller(frames);
    Sprite& player = player_sprite(frames);
    const double move = value(controller, kMotherMove1);
    // The state test keeps the start from running again while health stays at 0 or less. A death
    // during move kDeathBlocked is put off, not lost: the test passes once that move ends, if
    // health is still gone.
    if (value(reference_object(frames), kReferenceHealth) <= 0.0 && move != kDeathBlocked && move != kStateDeath) {
        take_control(frames);
        set_value(controller, kMotherMove1, kStateDeath);
        player.set_layer(kLayerHud);
        whiten(player);
        frames.working().clear();
        start_player_death(frames);
    }
    // Reads the state afresh, not from move, so that the pose and the fade begin on the tick that
    // starts the death.
    if (value(controller, kMotherMove1) != kStateDeath) return;
    player.move_to_front();
    player.set_animation("Hurt");
    player.force_frame(kPlayerHurtFrame);
    set_global(frames, kGlobalHitPause, kHitPauseWhileDying);
    add_value(controller, kMotherMove3, sixtieths());
    fade_with_death(frames, player);
    each_instance(frames, kDigitList, [](Sprite& digit) { digit.destroy(); });
    // Must come before update_player_hurt_jump, which may hide the player again.
    player.set_visible(true);
    update_player_hurt_jump(frames);
}
