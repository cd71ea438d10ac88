// The handlers of frame "START": its set-up (size, layers, initial
// instances, the global objects made on the first entry only, and the event
// state), the start-of-frame events that reset the state of a run, the
// per-tick handler and the end-of-frame handler.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object242.h"
#include "game/definitions/values/object261.h"
#include "game/events/level/routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/event_state.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/text_helpers.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/language_screen.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/hashtable.h"

namespace start_frame_cpp {

constexpr int kWidth = 2560;
constexpr int kHeight = 1440;
constexpr std::uint32_t kBackground = 0xff000000;

constexpr std::string_view kLayerNames[] = {
    "Stars", "Layer 1", "Layer 2", "Layer 4", "Layer 5", "HUD", "Top", "Non-layout",
};

// No created-once flag: made on every entry.
constexpr int kEveryEntry = -1;

struct InitialInstance {
    int type;
    int layer;
    int x;
    int y;
    // An index into created_once, or kEveryEntry. The instances below use 0 to 4.
    int once_flag;
};

// In creation order. The five guarded by a flag are kept across frames and
// made on the first entry only.
constexpr InitialInstance kInstances[] = {
    {93, kStartLayerStars, -320, 816, 0},
    {15, kStartLayerStars, 176, 1200, kEveryEntry},
    {16, kStartLayerStars, -288, 544, 1},
    {172, kStartLayer1, 266, -94, kEveryEntry},
    {38, kStartLayer1, -365, 255, 2},
    {55, kStartLayer1, -368, 295, 3},
    {56, kStartLayer1, -370, 336, 4},
    {117, kStartLayer1, 0, 0, kEveryEntry},  // the reference object
    {102, kStartLayer1, -31, 11, kEveryEntry},
    {234, kStartLayer1, -79, -74, kEveryEntry},  // the text typer
    {2, kStartLayer1, -143, 464, kEveryEntry},   // the input helper, START's size
    {233, kStartLayer1, -131, 107, kEveryEntry},  // the level controller, START's strings
    {19, kStartLayer1, 1312, -224, kEveryEntry},
    {118, kStartLayer5, -176, 0, kEveryEntry},  // the screen borders: left, right, top, bottom
    {119, kStartLayer5, -176, 48, kEveryEntry},
    {120, kStartLayer5, -176, 96, kEveryEntry},
    {121, kStartLayer5, -176, 144, kEveryEntry},
    {224, kStartLayer5, 960, -176, kEveryEntry},
    {19, kStartLayer5, 1312, 16, kEveryEntry},
    {267, kStartLayerTop, 16, 736, kEveryEntry},
    {268, kStartLayerTop, 144, 896, kEveryEntry},
};

// The global objects: the stores and tables that both frames use, made on
// the first entry only, by created-once flag from 5.
struct GlobalObject {
    int type;
    int x;
    int y;
    // The member of Frames that receives the new object, or null for a table that Frames holds no
    // pointer to here. An entry with a member must create a Hashtable, because the cast in
    // setup_start_frame does not check it.
    Hashtable* Frames::*store;
};

// An entry's flag is this plus its position in the list, so the first has flag 5 and the last 25.
// Flags 0 to 4 belong to kInstances.
constexpr int kFirstGlobalFlag = 5;
constexpr GlobalObject kGlobalObjects[] = {
    {54, -10281, -10180, &Frames::progress_store},
    {218, -10290, -10179, nullptr},
    {217, -10290, -10179, nullptr},
    {261, -10290, -10228, nullptr},  // dialogue lines
    {7, -10290, -10228, &Frames::slot_summary_store},
    {37, -10178, -10144, nullptr},   // collection table
    {103, -10207, -10113, nullptr},  // minimap cells
    {143, -10181, -10085, &Frames::working_store},
    {173, -10308, -10108, &Frames::settings_store},
    {104, -10300, -10107, &Frames::keyed_counter_store},
    {169, -10427, -10157, nullptr},
    {155, -10299, -10262, nullptr},
    {154, -10198, -9980, nullptr},
    {177, -10341, -10252, nullptr},  // cutscene data
    {178, -10444, -10137, nullptr},  // scene buffer
    {31, -10240, -9776, nullptr},
    {228, -10304, -9920, nullptr},  // tweak table
    {240, -10464, -9840, nullptr},  // tweak stock table
    {227, -9728, -9936, nullptr},
    {242, -10160, -9888, nullptr},  // music table
    {265, -10288, -10352, nullptr},
};
constexpr int kCreatedOnceFlags = kFirstGlobalFlag + static_cast<int>(std::size(kGlobalObjects));
// Five flagged instances and 21 global objects. Adding or removing a global object stops the build
// here until the total is brought in line.
static_assert(kCreatedOnceFlags == 26);

// Copied over the group flags on every entry. on_start_frame_start then sets the title and logo
// flags itself, and the first tick may change those again.
constexpr std::array<std::uint8_t, Frames::kStartGroupFlags> kFlagStarts = {
    1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1,
};

// The title-menu sprite made on every start of the frame, unseen at first.
constexpr int kTitleMenuSprite = 257;
constexpr int kTitleMenuSpriteX = 952;
constexpr int kTitleMenuSpriteY = 440;

// The tables zeroed on every entry, in the order they are zeroed.
constexpr int kZeroedFirst[] = {218, 217, 261, 37, 177, 178, 228, 240, 31};
// Kept apart from the first list because other state is reset between the two passes.
constexpr int kZeroedSecond[] = {103, 154};
constexpr int kCollectionTable = 37;
constexpr unsigned kCollectionColumns = 9;
constexpr int kTable155 = 155;

constexpr int kClearedGlobals[] = {
    kGlobalPlayerDeaths, kGlobalEnemyDeaths, kGlobalHitPause, kGlobalPause, kGlobalAnswer, kGlobal34,
    kGlobal32, kGlobal35, kGlobalOverlayOpacity, kGlobal47, kGlobalDifficulty,
};
// The play time, cleared only while kGlobalClearedAtRoomStart is 0, so that it can carry over a
// return to this frame.
constexpr int kClearedWithoutContinue[] = {kGlobalPlayHours, kGlobalPlayMinutes, kGlobalPlaySeconds, kGlobalPlayFraction};


// A table that has no instance is passed over, so the callers need not check for it.
void zero_table(Frames& frames, int type) {
    if (Array* table = first_array(frames, type)) table->fill_number(0);
}

// Tests and marks in one call: true the first time for a flag, false from then on. Call it only
// when the object will really be made, since the mark is set before the creation.
bool creates(Frames& frames, int flag) {
    std::uint8_t& made = frames.created_once[static_cast<std::size_t>(flag)];
    if (made != 0) return false;
    made = 1;
    return true;
}

void clear_reference_scene_timers(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceSceneTimer2, 0);
    set_value(reference, kReferenceSceneTimer3, 0);
}

}  // namespace start_frame_cpp

// Runs on each entry, before any event of the frame. The layers have to exist first, as the
// instances are placed straight onto them.
void setup_start_frame(Frames& frames) {
    using namespace start_frame_cpp;
    set_up_frame_area(frames, {kFrameIndexStart, kWidth, kHeight, kBackground, kLayerNames});
    // Only grows the list. Marks from an earlier entry survive, which is what keeps the global
    // objects from being made twice.
    if (frames.created_once.size() < static_cast<std::size_t>(kCreatedOnceFlags)) {
        frames.created_once.resize(kCreatedOnceFlags, 0);
    }
    for (const InitialInstance& initial : kInstances) {
        // kEveryEntry must be ruled out before creates is called: -1 turned into an unsigned index
        // would lie far outside the list.
        if (initial.once_flag != kEveryEntry && !creates(frames, initial.once_flag)) continue;
        // Type 233 has a variant of its own for this frame; the other types go through the general
        // creator.
        FrameObject* o = initial.type == 233 ? create_object_233_variant2(initial.x, initial.y)
                                             : create_object_by_id(initial.type, initial.x, initial.y);
        frames.place_instance(o, frames.layer(initial.layer));
    }
    for (std::size_t i = 0; i < std::size(kGlobalObjects); ++i) {
        const GlobalObject& global_object = kGlobalObjects[i];
        if (!creates(frames, kFirstGlobalFlag + static_cast<int>(i))) continue;
        FrameObject* o = create_object_by_id(global_object.type, global_object.x, global_object.y);
        frames.place_instance(o, frames.layer(kStartLayerNonLayout));
        if (global_object.store != nullptr) frames.*global_object.store = static_cast<Hashtable*>(o);
    }

    frames.start_group_flags = kFlagStarts;
    // The markers and timers start afresh on each entry, unlike created_once, which is kept.
    frames.once_markers.assign(kStartMarkerSlots, kMarkerUnset);
    frames.every_timers.assign(kStartTimerSlots, kTimerUnset);
    frames.key_loop_value = 0.0;
}

// Resets the state of a run. The order matters: old contents are cleared first, then the dialogue
// file is read, and the jump to the level is decided last.
void on_start_frame_start(Frames& frames) {
    using namespace start_frame_cpp;
    set_global(frames, kGlobalCounter, 0);
    global_value(frames, kGlobalValueScratch27).set_string("0,0,0");
    set_global(frames, kGlobalRoomStarted, 1);
    set_flag(frames, StartFlag::kTitleScreen, true);
    set_flag(frames, StartFlag::kLogos, false);
    set_flag(frames, StartFlag::kTitleMenu, true);
    FrameObject* menu_sprite = create_object_by_id(kTitleMenuSprite, kTitleMenuSpriteX, kTitleMenuSpriteY);
    menu_sprite->blend_color.a = 0;
    frames.add_instance(menu_sprite, kStartLayer4);
    // Without a positive load mode there is nothing to load from, so the source is dropped. The
    // developer jump at the end tests this source and is then not taken.
    if (global(frames, kGlobalLoadMode) <= 0) set_global(frames, kGlobalLoadSource, 0);
    frames.commit_new_instances();

    frames.progress().clear();
    // Emptying this store also removes kTitle. Its absence is how update_start_frame knows the
    // first tick, so the settings file is read and the menu keys are made again on each entry.
    frames.working().clear();
    frames.keyed_counter().clear();
    for (int type : kZeroedFirst) zero_table(frames, type);
    if (Array* collection = first_array(frames, kCollectionTable)) {
        // The collection table shrinks back to nine columns and a single row after it was zeroed
        // above.
        collection->resize(kCollectionColumns, 1, 1);
    }
    for (int k : kClearedGlobals) set_global(frames, k, 0);
    for (int type : kZeroedSecond) zero_table(frames, type);
    clear_reference_scene_timers(frames);
    frames.slot_summary().clear();
    forget_slot_rooms();
    // Cleared here and filled again on the first tick, when ensure_settings loads the file and
    // adds the defaults of missing keys.
    frames.settings().clear();
    Sprite& helper = input_helper(frames);
    set_value(helper, kInputHelperValueL, 0);
    set_value(helper, kInputHelperValueN, 0);
    set_value(helper, kInputHelperValueO, 0);
    zero_table(frames, kTable155);
    // The music table survives a game over, so that the same song plays on.
    if (global(frames, kGlobalLoadMode) < 1 || global(frames, kGlobalDeveloperMode) > 0) {
        // Reached when the load mode is below 1, or in developer mode whatever the load mode is.
        if (Array* music = first_array(frames, kMusicTableList)) music->fill_number(0);
    }
    // Music is forced on only outside developer mode; there the switch keeps the value it had.
    if (global(frames, kGlobalDeveloperMode) == 0) set_global(frames, kGlobalMusicOn, 1);
    if (global(frames, kGlobalClearedAtRoomStart) == 0) {
        for (int k : kClearedWithoutContinue) set_global(frames, k, 0);
    }
    frames.commit_new_instances();

    if (Array* dialogue = first_array(frames, kDialogueTableList)) {
        // Has to come after the tables were zeroed, or the lines just read would be wiped.
        dialogue->load(make_base_path() + dialogue_path, kMaxDialogueTableBytes);
    }
    frames.commit_new_instances();
    clear_reference_scene_timers(frames);
    // In developer mode a pending load skips the title and goes on to the level frame. The load
    // mode is put back to 0 here, after the tests above have used its old value.
    if (global(frames, kGlobalDeveloperMode) == 1 && global(frames, kGlobalLoadSource) != 0) {
        set_global(frames, kGlobalClearedAtRoomStart, 0);
        set_global(frames, kGlobalLoadMode, 0);
        frames.next_frame = kFrameIndexLevel;
    }
    frames.commit_new_instances();
}

// Fallen effects are removed after the update, so that those which dropped out during this tick go
// at once.
void tick_start_frame(Frames& frames) {
    update_start_frame(frames);
    destroy_fallen_effects(frames);
}

void on_start_frame_end(Frames& frames) {
    using namespace start_frame_cpp;
    clear_reference_scene_timers(frames);
    frames.commit_new_instances();
}
