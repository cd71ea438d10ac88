// The handlers of frame "Level": its start-of-frame events, run once after
// the first animation update, and its per-tick entry.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object261.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/text_helpers.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/player_movement/player_movement.h"
#include "game/events/rooms/rooms.h"
#include "input/language_screen.h"
#include "runtime/array.h"

namespace level_glue_cpp {


// Leaves fall until they are this far below the view's bottom.
constexpr double kFallDepth = 3000;

// Each trigger on every instance the list holds as it starts.
template <typename Fn>
void trigger_each(Frames& frames, int list_index, Fn&& trigger) {
    each_instance(frames, list_index, [&](Sprite& instance) { trigger(frames, instance); });
}

}  // namespace level_glue_cpp

void destroy_fallen_effects(Frames& frames) {
    using namespace level_glue_cpp;
    const double depth = reference_object(frames).get_y() + global(frames, kGlobalPlayHeight) + kFallDepth;
    ObjectList& effects = frames.list(kEffectsList);
    SelectionScope saved(frames.selection_stack, effects);
    effects.select_all();
    keep_if(effects, [depth](FrameObject& e) { return value(e, kEffectsType) == kLeafEffect && e.get_y() >= depth; });
    each_selected_counted(frames, effects, [](FrameObject& e) { e.destroy(); });
}

void start_level_frame(Frames& frames) {
    using namespace level_glue_cpp;
    start_new_game_for_unloadable_save(frames);
    if (global(frames, kGlobalDeveloperMode) == 1.0) {
        set_global(frames, kGlobalStoryCheckpoint, global(frames, kGlobalDeveloperCheckpoint));
    }
    set_value(level_controller(frames), kLevelControllerOnMap, 1);
    if (Array* dialogue = first_array(frames, kDialogueTableList)) {
        dialogue->load(make_base_path() + dialogue_path, kMaxDialogueTableBytes);
    }
    frames.commit_new_instances();
    start_level_first_time(frames);
    frames.commit_new_instances();
    if (flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kWarpsAndLootMarkers})) {
        lock_level_channels(frames);
    }
    frames.commit_new_instances();
    if (flag(frames, LevelFlag::kLevelGroups) && !working(frames).has(kMenusOff) && flag(frames, LevelFlag::kHud112)) {
        create_sample_text_object(frames);
    }
    frames.commit_new_instances();
}

void run_level_tick(Frames& frames) {
    using namespace level_glue_cpp;
    trigger_each(frames, kMinaList, on_mina_animation_finished);
    on_player_animation_finished(frames, player_sprite(frames));
    // The wrench spin's end and the wasteland companions' "Spawn".
    run_player_animation_triggers(frames);
    frames.commit_new_instances();
    trigger_each(frames, kGroupNamedCharacters, on_actor_animation_finished);
    trigger_each(frames, kEffectsList, on_effect_animation_finished);
    run_level_events(frames);
    destroy_fallen_effects(frames);
}

// The type-50 lights follow their owners in the level objects' own pass;
// neither the player group nor the level objects add a step of theirs.
void run_effects50_player_step(Frames&) {}
void run_effects50_routine(Frames&) {}
