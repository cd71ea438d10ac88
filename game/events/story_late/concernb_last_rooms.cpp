// The last rooms of area "concernb": room "30+", which saves when its scene
// asks and caps one kind of NPC's health, and room "31+", the swordbirds'
// arena: its scenery in parallax, the introduction with its checkpoint, the
// fight and the clouds' end on cues, the driving snow that pushes the
// player, and the way on to area "house".
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object180.h"
#include "game/definitions/values/object49.h"
#include "game/definitions/values/object50.h"
#include "game/definitions/values/object75.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace concernb_last_rooms_cpp {

// "elrocheck2": 1 asks for the save, 2 once it is made.
constexpr double kCheckRequested = 1;
constexpr double kCheckSaved = 2;
constexpr double kCappedNpcType = 18;
constexpr double kHealthCap = 1010;

constexpr int kArenaSceneryFrame = 19;
constexpr float kArenaSceneryOffset = 900.0f;

// The arena's two map cells.
constexpr double kMapCellsY = 55;
constexpr double kMapCellsX[] = {62, 63};

constexpr double kSnowHidden = -100;
constexpr double kWindPerSecond = 50;
// "move1" of the player's stagger, which the wind leaves alone.
constexpr double kStaggered = 52;

void mark_arena_cells(Frames& frames) {
    for (const double x : kMapCellsX) call_mark_map_cell(frames, x, kMapCellsY);
}

// The scenery keeps its place beside the view, each piece just behind a
// pattern backdrop of the room, paired round them; with no backdrop it
// keeps its place in the layer.
void place_arena_scenery(Frames& frames) {
    place_concernb_near_scenery(frames, kArenaSceneryFrame, kArenaSceneryOffset);
    ObjectList& backdrops = frames.list(kObject180List);
    SelectionScope all_backdrops(frames.selection_stack, backdrops);
    backdrops.select_all();
    select_where(frames, kObject75List, [](const Sprite& s) { return s.get_frame() == kArenaSceneryFrame; }, [&] {
        each_selected_pair<Sprite, FrameObject>(frames.list(kObject75List), backdrops,
                                                [](Sprite& scenery, FrameObject& backdrop) { scenery.move_behind(backdrop); });
    });
}

void start_concernb_lawrence(Frames& frames) {
    if (!room_entry(frames)) return;
    Store p = progress(frames);
    save_story_checkpoint(frames);
    mark_arena_cells(frames);
    call_load_scene_scripts_2(frames, "eastcon_lawrence", "eastcon_lawrence2");
    call_start_cutscene_with_option(frames, 1, 0);
    p.insert(kLawrenceFlag, 1);
    p.remove(kElroCheck1);
    p.remove(kElroCheck2);
    each_instance(frames, kElro3List, [](Sprite& elro) { elro.set_animation("Sword Idle"); });
    set_value(reference_object(frames), kReferenceHealth, 100);
}

void run_concernb_snow(Frames& frames) {
    progress(frames).remove(kSnow2);
    Store w = working(frames);
    w.insert(kSnowShow, kSnowHidden);
    const double strength = w.number(kSnowShow);
    each_instance<FrameObject>(frames, kFrontSnowList, [&](FrameObject& snow) { set_opacity_percent(snow, strength); });
    const Sprite& player = player_controller(frames);
    if (strength <= 0 || player_in_cutscene(frames) || value(player, kMotherMove1) == kStaggered) return;
    add_value(player_controller(frames), kMotherX, progress(frames).number(kSnowDir) * frame_delta * kWindPerSecond);
}

}  // namespace concernb_last_rooms_cpp

void run_concernb_elrocheck2_room(Frames& frames) {
    using namespace concernb_last_rooms_cpp;
    Store p = progress(frames);
    if (p.has(kElroCheck2) && p.number(kElroCheck2) == kCheckRequested) {
        p.set(kElroCheck2, kCheckSaved);
        save_story_checkpoint(frames);
    }
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcType) == kCappedNpcType && value(npc, kNpcHealth) > kHealthCap) {
            set_value(npc, kNpcHealth, kHealthCap);
        }
    });
}

void run_concernb_lawrence_room(Frames& frames) {
    using namespace concernb_last_rooms_cpp;
    place_arena_scenery(frames);
    if (!progress(frames).has(kLawrenceFlag)) start_concernb_lawrence(frames);
    Store w = working(frames);
    if (w.has(kLawrenceCue)) {
        w.remove(kLawrenceCue);
        set_flag(frames, LevelFlag::kSwordbirdsFight, true);
    }
    if (w.has(kStopOrangeClouds)) each_instance<FrameObject>(frames, kBackSnowList, [](FrameObject& cloud) { cloud.destroy(); });
    if (w.has(kGoRoom)) {
        w.remove(kGoRoom);
        mark_arena_cells(frames);
        call_respawn_player(frames, 0);
        request_room_transition(frames, "1,house,10+,1,0,1");
    }
    run_concernb_snow(frames);
}
