// Small services of the title tick: the button prompts' controller family,
// frame START's checkpoint group, and the save thunk of frame "START".
#include <string>

#include "game/definitions/values/object220.h"
#include "game/definitions/values/object226.h"
#include "game/definitions/values/object233.h"
#include "game/events/hud/hud.h"
#include "game/events/level/shared_routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frames.h"

namespace title_services_cpp {

constexpr Routine kSaveGameStart{run_save_game, 1};

// Global 80's prompt families.
constexpr double kFamilyPs = 1;
// Any other value of the global leaves the prompts as they are.
constexpr double kFamilyXb = 0;

// Changes only the prompts now showing the first animation, so repeating it has no further effect.
void switch_prompts(Frames& frames, const char* from, const char* to) {
    each_instance(frames, kHelpIconList, [&](Sprite& prompt) {
        if (prompt.is_animation(from)) prompt.set_animation(to);
    });
}

}  // namespace title_services_cpp

void call_save_game_start(Frames& frames, double slot) {
    call_routine(frames, title_services_cpp::kSaveGameStart, slot);
}

// Moves the prompts of both other styles to the chosen family, which also covers a change from one
// controller family to the other. Nothing here switches a prompt back to "kb".
void update_prompt_style(Frames& frames) {
    using namespace title_services_cpp;
    const double family = global(frames, kGlobalToggleJ);
    if (family == kFamilyPs) {
        switch_prompts(frames, "kb", "ps");
        switch_prompts(frames, "xb", "ps");
    }
    if (family == kFamilyXb) {
        switch_prompts(frames, "kb", "xb");
        switch_prompts(frames, "ps", "xb");
    }
}

void update_button_prompts(Frames& frames) { update_prompt_style(frames); }

void update_title_checkpoints(Frames& frames) {
    // The checkpoint group gets a save callback that takes only the frames, so the slot is fixed
    // here at -1.
    update_checkpoint_group(frames, [](Frames& f) { call_save_game_start(f, -1); });
}
