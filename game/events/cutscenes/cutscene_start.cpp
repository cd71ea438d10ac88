// Loading scene scripts into the scene array and starting a scene: the
// scene interpreter plays the scene named by "cutscene_no" from the next
// tick on, while the working key "cutscene" exists.
#include <string>

#include "game/definitions/values/object177.h"
#include "game/definitions/values/object178.h"
#include "game/definitions/values/object220.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/cutscenes/scene_script.h"
#include "game/events/level/level.h"
#include "runtime/array.h"
#include "runtime/log.h"

namespace cutscene_start_cpp {

using scene_script::kSceneKeys;

// kGlobalScratch11 keeps the player controller's "cutscene" value from
// before the scene; the scene loader counts lines and columns in
// kGlobalScratch3 and kGlobalScratch7.

// The scene array: one plane per loaded script, 15 columns a line; scripts
// load through the shared buffer.
constexpr int kSceneColumns = 15;
constexpr const char* kSceneFolder = "./data\\scene\\";

void start_cutscene(Frames& frames) {
    const RoutineParameters& p = frames.params;
    if (double_to_int(p.number(2)) == 1) {
        set_value(player_controller(frames), kMotherCutscene, global(frames, kGlobalScratch11));
    }
    Store w = working(frames);
    for (StoreKey key : kSceneKeys) {
        w.remove(key);
    }
    w.insert(kCutscene, 0);
    w.insert(kCutsceneNo, p.number(1));
    ObjectList& items = frames.list(kHudItemList);
    SelectionScope saved(frames.selection_stack, items);
    keep_if(items, [](FrameObject& item) { return value(item, kHudItemKind) == kHudKindSkipPrompt; });
    each_selected_counted(frames, items, [](FrameObject& prompt) { prompt.destroy(); });
}

void load_scene_scripts(Frames& frames) {
    Array* scenes = first_array(frames, kSceneArrayList);
    Array* buffer = first_array(frames, kSceneBufferList);
    if (scenes == nullptr || buffer == nullptr) {
        return;
    }
    const int count = frames.params.count;
    scenes->fill_number(0);
    scenes->resize(kSceneColumns, 1, count);
    set_global(frames, kGlobalCounter, 0);
    for (int k = 1; k <= count; ++k) {
        add_global(frames, kGlobalCounter, 1);
        const int scene = double_to_int(global(frames, kGlobalCounter));
        const std::string path = kSceneFolder + frames.params.string(scene);
        buffer->load(path, kMaxSceneFileBytes);
        int lines = buffer->y_size;
        if (lines > kMaxSceneLines) {
            log_line("Scene script cut to " + std::to_string(kMaxSceneLines) + " lines: ", path);
            lines = kMaxSceneLines;
        }
        if (lines > scenes->y_size) {
            scenes->resize(kSceneColumns, static_cast<unsigned>(lines), count);
        }
        for (int y = 1; y <= lines; ++y) {
            set_global(frames, kGlobalScratch3, y);
            for (int x = 1; x <= kSceneColumns; ++x) {
                set_global(frames, kGlobalScratch7, x);
                scenes->set_value_3d(x, y, scene, buffer->get_3d(x, y, 1));
            }
        }
    }
}

}  // namespace cutscene_start_cpp

void run_start_cutscene(Frames& frames) {
    using namespace cutscene_start_cpp;
    if (!flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay})) {
        return;
    }
    Sprite& controller = player_controller(frames);
    set_global(frames, kGlobalScratch11, value(controller, kMotherCutscene));
    set_value(controller, kMotherCutscene, 1);
    start_cutscene(frames);
}

void run_load_scene_scripts(Frames& frames) {
    if (flag(frames, LevelFlag::kSharedRoutines)) {
        cutscene_start_cpp::load_scene_scripts(frames);
    }
}
