/*
 * Runs a level's keyboard tools for testing: reloading slots, moving the camera by hand, changing
 * time and player state, typing readouts, numbering the dialogue table and asking for music.
 * run_debug_keys tests the keys in a fixed order, and the Ctrl and Shift keys decide which groups
 * of keys are looked at. Results travel through scratch globals, the working and progress stores
 * and strings on the reference object, so several helpers need their caller to set a start value
 * first. The dialogue tool keeps its row and step in the working store and so spreads over many
 * calls. check_music_test_keys is an entry of its own.
 */
#include <SDL.h>

#include <algorithm>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object261.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "runtime/text.h"
#include "runtime/text_holder.h"
#include "runtime/tick.h"

namespace developer_keys_cpp {

using Step = void (*)(Frames&);

constexpr const char* kReadoutHead = "{bub05}{lock}{font02}{skip1000}{life010}";
constexpr const char* kReadoutTest = "{dye01}TEST (ignore this){dye00}";
constexpr const char* kReadoutSeparator = " // ";

// The tools use pressed for acts meant to happen once per key stroke, and held for modifiers and
// for changes scaled by frame_delta.
bool pressed(int key) { return is_key_pressed(key); }
bool held(int key) { return is_key_down(key); }
bool right_mouse_held() { return is_mouse_button_down(SDL_BUTTON_RIGHT); }

double cv(Frames& frames, int k) { return value(player_controller(frames), k); }
void set_cv(Frames& frames, int k, double x) { set_value(player_controller(frames), k, x); }

void add_to_cell(Array* array, int x, int y, double amount) {
    set_array_cell(array, x, y, array_cell(array, x, y).number_field() + amount);
}

// An integer value of a story-progress key, as the readouts read them.
int progress_int(Frames& frames, StoreKey key) { return double_to_int(progress(frames).number(key)); }

// ---------------------------------------------------------------------------
// Slot keys, the free camera, number keys.

struct SlotKey {
    int key;
    double slot;
};
// Keypad 8, 4, 5 and 6 also move the free camera. The two uses do not meet, because slot keys need
// right Ctrl up and the free camera needs it down.
constexpr SlotKey kSlotKeys[] = {
    {SDLK_KP_8, 1}, {SDLK_KP_9, 2}, {SDLK_KP_4, 3}, {SDLK_KP_5, 4}, {SDLK_KP_6, 5},
};

// The caller sets kGlobalLoadSource before this. Setting next_frame only requests the change, so
// the rest of the key checks still run in the same call.
void restart_into_slot(Frames& frames) {
    set_global(frames, kGlobalLoadMode, kLoadKeepingDeveloperMode);
    frames.next_frame = kFrameIndexStart;
}

// Insert saves to slot -1 and makes it the current save slot, so a later Home copies -1 into
// kGlobalLoadSource and loads that save back.
void check_debug_slot_keys(Frames& frames) {
    if (pressed(SDLK_INSERT)) {
        call_save_game_level(frames, -1);
        set_global(frames, kGlobalSaveSlot, -1);
    }
    if (pressed(SDLK_HOME)) {
        set_global(frames, kGlobalLoadSource, global(frames, kGlobalSaveSlot));
        restart_into_slot(frames);
    }
    if (pressed(SDLK_KP_1)) working(frames).insert(kNewGamePlus, 0);
    for (const SlotKey& k : kSlotKeys) {
        if (!pressed(k.key)) continue;
        set_global(frames, kGlobalLoadSource, k.slot);
        // The save slot follows the slot being loaded, so Home afterwards reloads this one rather
        // than the slot used before.
        set_global(frames, kGlobalSaveSlot, global(frames, kGlobalLoadSource));
        restart_into_slot(frames);
    }
}

struct CameraKey {
    int key;
    double dx;
    double dy;
};

// Speed is multiplied by frame_delta, so the distance does not depend on the frame rate: speed 200
// at a frame_delta of 0.02 moves the camera by 4. Two held keys both count, which gives diagonals.
// The parameter type accepts tables of exactly four keys.
void move_camera_by_keys(Frames& frames, const CameraKey (&keys)[4], double speed) {
    Sprite& cam = camera(frames);
    for (const CameraKey& k : keys) {
        if (!held(k.key)) continue;
        if (k.dx != 0) cam.set_x(cam.exact_x + k.dx * speed * frame_delta);
        if (k.dy != 0) cam.set_y(cam.exact_y + k.dy * speed * frame_delta);
    }
}

constexpr CameraKey kFreeCameraKeys[] = {
    {SDLK_KP_8, 0, -1}, {SDLK_KP_4, -1, 0}, {SDLK_KP_5, 0, 1}, {SDLK_KP_6, 1, 0}};
constexpr CameraKey kLockedGameKeys[] = {{SDLK_RIGHT, 1, 0}, {SDLK_LEFT, -1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};

void move_free_camera(Frames& frames) {
    move_camera_by_keys(frames, kFreeCameraKeys, 200);
    Sprite& cam = camera(frames);
    // The scroll values of both axes are set to the camera's new position, so none of them still
    // holds the place the camera had before the keys moved it.
    for (int k : {kScrollX, kScrollGoX, kScrollForceX, kScrollSlideX}) set_value(cam, k, cam.exact_x);
    for (int k : {kScrollY, kScrollGoY, kScrollForceY, kScrollSlideY}) set_value(cam, k, cam.exact_y);
}

void debug_respawn_player(Frames& frames) { call_respawn_player(frames, held(SDLK_LSHIFT) ? 2 : 1); }

struct NumberKey {
    int key;
    Step act;
};

// The acts are lambdas without captures, since only those convert to the plain function pointer
// Step. Entries of the form 1 - x flip a switch: 0 becomes 1 and 1 becomes 0. Key 2 undoes keys 1,
// 3 and 4, as it resets both time_scale and kGlobalSlowMotion.
constexpr NumberKey kNumberKeys[] = {
    {'1', [](Frames& f) { set_global(f, kGlobalSlowMotion, 500); }},
    {'2',
     [](Frames& f) {
         time_scale = 1;
         set_global(f, kGlobalSlowMotion, 0);
     }},
    {'3', [](Frames&) { time_scale = 2; }},
    {'4', [](Frames&) { time_scale = 4; }},
    {'5', [](Frames& f) { set_global(f, kGlobal47, 1 - global(f, kGlobal47)); }},
    {'6', [](Frames& f) { set_cv(f, kMotherMultiY, 0.25); }},
    // Music on from global 0, not from itself: developer-only, kept so.
    {'7',
     [](Frames& f) {
         set_string(reference_object(f), kReferenceStrSongRequest, "");
         set_global(f, kGlobalMusicOn, 1 - global(f, kGlobalCounter));
     }},
    {'8', [](Frames& f) { progress(f).set(kNight, 1 - progress(f).number(kNight)); }},
    {'9', [](Frames& f) { set_global(f, kGlobalHitPause, 20); }},
};

void check_debug_number_keys(Frames& frames) {
    for (const NumberKey& k : kNumberKeys) {
        if (pressed(k.key)) k.act(frames);
    }
}

// Read in parallel with kRouletteValues: the key and the value at the same index belong together,
// so kRouletteTime gets 2000. A key added here needs a value there and a higher loop limit in
// check_debug_rctrl_keys.
constexpr StoreKey kRouletteKeys[] = {kRouletteMode, kRouletteType,
                                      kRouletteTime};
constexpr double kRouletteValues[] = {0, 0, 2000};

void check_debug_rctrl_keys(Frames& frames) {
    if (pressed('7')) set_global(frames, kGlobalDeveloperView, 1 - global(frames, kGlobalDeveloperView));
    // View 2 is the one that makes run_debug_keys hold the camera and lets the keypad move it;
    // view 1 only hides HUD items.
    if (pressed('9')) set_global(frames, kGlobalDeveloperView, 2);
    if (pressed('8')) {
        Store p = progress(frames);
        for (StoreKey k : kRouletteKeys) p.insert(k, 0);
        for (int i = 0; i < 3; ++i) p.set(kRouletteKeys[i], kRouletteValues[i]);
    }
}

// Used right after an add to stop a counter at its limit: kStackSlots at 3 goes to 4 and comes
// back to 3. low must not exceed high, as std::clamp requires.
void clamp_progress(Frames& frames, StoreKey key, double low, double high) {
    progress(frames).set(key, std::clamp(progress(frames).number(key), low, high));
}

void check_debug_lctrl_keys(Frames& frames) {
    Store w = working(frames);
    Store p = progress(frames);
    if (pressed('k')) w.insert(kNewPause, 17);
    if (pressed('l')) w.insert(kNewPause, 10);
    if (pressed(SDLK_KP_MULTIPLY)) w.insert(kNewPause, 11);
    if (pressed('j')) {
        p.add(kStackSlots, 1);
        clamp_progress(frames, kStackSlots, 0, 3);
        // Copied after the clamp, so kStackActive gets 3 at most and not the raised value.
        p.set(kStackActive, p.number(kStackSlots));
    }
    if (pressed('1')) set_array_cell(first_array(frames, kTweakList), 1, 11, 1);
    if (pressed('2')) {
        p.add(kLeticiaBanner, 1);
        clamp_progress(frames, kLeticiaBanner, 0, 6);
    }
    if (pressed('3')) {
        p.set(kLeticiaNoBanner, 1 - p.number(kLeticiaNoBanner));
    }
}

// ---------------------------------------------------------------------------
// Test objects and the map.

void spawn_debug_quads(Frames& frames) {
    // Eight is also the amount that the i key adds to kRobinQuadReserve just before this runs.
    for (int i = 0; i < 8; ++i) spawn_debug_quad(frames);
}

void reveal_whole_map(Frames& frames) {
    Array* map = first_array(frames, kMinimapList);
    if (map == nullptr) return;
    // Cells count from 1 up to and including the size, so a map of 20 by 10 gets 200 writes. The
    // two globals follow the loops and keep the last x and y afterwards.
    for (int x = 1; x <= map->x_size; ++x) {
        set_global(frames, kGlobalCounter, x);
        for (int y = 1; y <= map->y_size; ++y) {
            set_global(frames, kGlobalScratch3, y);
            map->set_double_2d(x, y, 1);
        }
    }
}

// Needs no key to start: on each call while the working store has kLockedGame, HUD items of kind
// 60 are destroyed and the arrow keys move the camera.
void update_locked_game_debug(Frames& frames) {
    narrow_each(
        frames, kHudItemList, [](const Sprite& item) { return value(item, kHudItemKind) == 60.0; },
        [](Sprite& item) { item.destroy(); });
    move_camera_by_keys(frames, kLockedGameKeys, 100);
}

// The lists whose instances F1 shows and F2 hides, then the player controller.
constexpr int kShownLists[] = {kPlatformList, kGroupObstacles, kNpcList, kDemoList};

void set_test_objects_visible(Frames& frames, bool visible) {
    for (int list : kShownLists) {
        each_instance<FrameObject>(frames, list, [&](FrameObject& o) { o.set_visible(visible); });
    }
    player_controller(frames).set_visible(visible);
}

// Types from 100 to 105 are left alone: 99 and 106 get health 0, while 100 and 105 keep theirs.
// Health is only set here; the instances are not destroyed.
void defeat_npcs(Frames& frames) {
    narrow_each(
        frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcType) < 100; },
        [](Sprite& npc) { set_value(npc, kNpcHealth, 0); });
    narrow_each(
        frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcType) > 105; },
        [](Sprite& npc) { set_value(npc, kNpcHealth, 0); });
}

// ---------------------------------------------------------------------------
// Readouts: a text object typed from the reference object's text typer.

void compute_mina_score(Frames& frames) {
    // Only subtracts, so the caller sets the start value, 7. With kWhoToldConcern at 2,
    // kMinaCaught at 1, kIsiMinaChoices at 0 and kIsiMinaImpress at 2, the score is 7 - 2 - 1 - 1
    // = 3. A missing kMinaCaught costs 1 as well.
    Store w = working(frames);
    Store p = progress(frames);
    if (progress_int(frames, kWhoToldConcern) > 0) {
        w.subtract(kMinaScore, p.number(kWhoToldConcern));
    }
    if (!p.has(kMinaCaught)) w.subtract(kMinaScore, 1);
    if (p.number(kMinaCaught) == 1) w.subtract(kMinaScore, 1);
    if (p.number(kIsiMinaChoices) > 0) w.subtract(kMinaScore, 1);
    if (p.number(kIsiMinaImpress) == 1) w.subtract(kMinaScore, 2);
    if (p.number(kIsiMinaImpress) == 2) w.subtract(kMinaScore, 1);
}

constexpr struct {
    StoreKey key;
    double gain;
} kRoyalChoices[] = {
    {kForestTowerChoices, 1}, {kAcceptRoyal, 3},   {kTranscendRoyal, 1},
    {kAcceptRoyal2, 2},        {kAcceptRoyal3, 1},  {kLunchroomRoyal, 1},
};

// The sum is built in kGlobalCounter, which the caller must set to 0. A choice counts only when
// its integer value is exactly 1: kAcceptRoyal and kAcceptRoyal2 alone give 3 + 2 = 5, and all six
// give 9.
void compute_royal_score(Frames& frames) {
    for (const auto& choice : kRoyalChoices) {
        if (progress_int(frames, choice.key) == 1) add_global(frames, kGlobalCounter, choice.gain);
    }
    working(frames).set(kRoyalScore, global(frames, kGlobalCounter));
}

constexpr StoreKey kElroChoices[] = {kTowercellQuestion, kStaySafe,
                                     kGladForElro};

// Starts from the caller's 3 and loses 1 for each of the three choices that equals 1, so the
// result lies between 0 and 3.
void compute_elro_score(Frames& frames) {
    for (StoreKey choice : kElroChoices) {
        if (progress_int(frames, choice) == 1) working(frames).subtract(kElroScore, 1);
    }
}

Sprite* make_readout_object(Frames& frames) {
    Sprite* readout = create_object_88(0, 0);
    frames.add_instance(readout, kLayerText);
    return readout;
}

// kReferenceStrTextSource must hold the full text before this call. The routine runs first, and
// only then is the glyph list copied into the readout's string 0.
void type_readout(Frames& frames, Sprite& readout) {
    call_routine(frames, kTypeWholeTextLevel);
    set_string(readout, 0, string(reference_object(frames), kReferenceStrGlyphList));
}

// The first piece is made a std::string because two plain character pointers cannot be joined with
// +.
std::string readout_start() { return std::string(kReadoutHead) + kReadoutTest + kReadoutSeparator; }

void show_companion_scores(Frames& frames) {
    Store w = working(frames);
    // One key stands for all three, which are inserted together. The start values are set again
    // below on every call, so a second key press does not subtract from the first one's result.
    if (!w.has(kMinaScore)) {
        for (StoreKey k : {kMinaScore, kRoyalScore, kElroScore}) w.insert(k, 0);
    }
    w.set(kMinaScore, 7);
    compute_mina_score(frames);
    w.set(kRoyalScore, 0);
    // compute_royal_score adds to whatever this global holds, so a value left by another routine
    // would end up in the score.
    set_global(frames, kGlobalCounter, 0);
    compute_royal_score(frames);
    w.set(kElroScore, 3);
    compute_elro_score(frames);
    Sprite* readout = make_readout_object(frames);
    set_string(reference_object(frames), kReferenceStrTextSource,
               readout_start() + "Mina > " + number_to_string(w.number(kMinaScore)) + kReadoutSeparator +
                   "Royal > " + number_to_string(w.number(kRoyalScore)) + kReadoutSeparator + "Elro > " +
                   number_to_string(w.number(kElroScore)));
    type_readout(frames, *readout);
}

// Appends to the text already in kReferenceStrTextSource, so the chest part has to be written
// before this is called and the typing has to come after it.
void add_tweak_readout(Frames& frames) {
    set_global(frames, kGlobalScratch19, 1);
    set_global(frames, kGlobalScratch43, 0);
    sum_tweak_cells(frames);
    // kGlobalScratch43 goes in as the sum of the cells and comes out as a percentage of 26: a sum
    // of 13 becomes 50.
    set_global(frames, kGlobalScratch43, double_to_int(static_cast<float>(global(frames, kGlobalScratch43)) / 26.0f * 100.0f));
    Sprite& reference = reference_object(frames);
    set_string(reference, kReferenceStrTextSource,
               string(reference, kReferenceStrTextSource) + kReadoutSeparator + "Tweaks > " +
                   number_to_string(global(frames, kGlobalScratch43)) + "%");
}

void show_completion_readout(Frames& frames) {
    const float loot = static_cast<float>(progress(frames).number(kAllLoot));
    // Loot of 75 gives 50 percent. The total of 150 is the same one that chest_loot.cpp uses for
    // its percentage, so the two must change together.
    set_global(frames, kGlobalScratch11, double_to_int(loot / 150.0f * 100.0f));
    Sprite* readout = make_readout_object(frames);
    set_string(reference_object(frames), kReferenceStrTextSource,
               readout_start() + "Chests > " + number_to_string(global(frames, kGlobalScratch11)) + "%");
    add_tweak_readout(frames);
    type_readout(frames, *readout);
}

// The k, l, j and r keys work only while kGlobalReadouts is 1. The b key lies outside that test
// and puts an NPC of type 19 at the mouse in either case.
void check_readout_keys(Frames& frames) {
    if (global(frames, kGlobalReadouts) == 1.0) {
        if (pressed('k')) show_companion_scores(frames);
        if (pressed('l')) show_completion_readout(frames);
        if (pressed('j')) {
            Store p = progress(frames);
            p.set(kIsiMinaChoices, 0);
            p.set(kIsiMinaImpress, 0);
            p.insert(kMinaStoryScore, 7);
            p.set(kMinaStoryScore, 7);
        }
        if (pressed('r')) set_value(reference_object(frames), kReferenceHealth, 1);
    }
    if (pressed('b')) {
        Sprite* npc = create_NPC(frames.get_mouse_x(), frames.get_mouse_y());
        frames.add_instance(npc, kLayerCollisions);
        set_value(*npc, kNpcType, 19);
    }
}

// ---------------------------------------------------------------------------
// The dialogue numbering tool: the dialogue array (x line, y column)
// gets each trigger's line in column 4 and, per line, the lines that point
// to it in column 5.

constexpr int kDialogueColumns = 5;
constexpr int kLineColumn = 4;
constexpr int kReferencesColumn = 5;
// Limits the work of one call. A table of 1000 lines takes 5 calls for each of the three steps.
constexpr int kRowStepsPerTick = 200;

void number_dialogue_line(Frames& frames, Sprite& trigger) {
    Store w = working(frames);
    Array* dialogue = first_array(frames, kDialogueTableList);
    const double line = value(trigger, kTextLineId);
    if (!w.has(kTextinger)) {
        w.insert(kTextinger, line);
        w.insert(kTextinger2, line);
    }
    if (w.has(kTextinger)) set_array_cell(dialogue, double_to_int(line), kLineColumn, w.number(kTextinger));
}

void number_dialogue_lines(Frames& frames) {
    Store w = working(frames);
    Array* dialogue = first_array(frames, kDialogueTableList);
    each_instance_counted(frames, kTextList, [&](Sprite& trigger) {
        set_global(frames, kGlobalScratch43, 0);
        // A trigger with a negative kTextId stands alone: it gets its own line number and leaves
        // the stored kTextinger as it is.
        if (value(trigger, kTextId) < 0) {
            set_array_cell(dialogue, double_to_int(value(trigger, kTextLineId)), kLineColumn,
                           value(trigger, kTextLineId));
        }
        if (value(trigger, kTextId) >= 0) {
            set_global(frames, kGlobalScratch43, 1);
            w.set(kTextinger2, 0);
            number_dialogue_line(frames, trigger);
        }
    });
    if (!w.has(kTextinger)) return;
    // kTextinger2 is put back to 0 by triggers with a kTextId of 0 or more and climbs by 1 per
    // call up to 3. The stored line is dropped only at 3, outside a room scene and a cutscene, so
    // it outlasts a gap of one call between such triggers.
    if (w.number(kTextinger2) < 3) w.add(kTextinger2, 1);
    if (global(frames, kGlobalScratch43) == 0.0 && w.number(kTextinger2) == 3 &&
        value(reference_object(frames), kReferenceRoomScene) == 0.0 && !working(frames).has(kCutscene)) {
        w.remove(kTextinger);
        w.remove(kTextinger2);
    }
}

// Row r = "textinger_save", X = the array's line count.
void clear_dialogue_references(Frames& frames) {
    Store w = working(frames);
    Array* dialogue = first_array(frames, kDialogueTableList);
    const int r = double_to_int(w.number(kTextingerSave));
    if (dialogue != nullptr) dialogue->set_string_2d(r, kReferencesColumn, "");
    // At the last row the step number goes up and the row returns to 0. run_dialogue_tool raises
    // the row before each step, so the next step begins at row 1.
    if (dialogue != nullptr && r == dialogue->x_size) {
        w.add(kTextingerSaveStep, 1);
        w.set(kTextingerSave, 0);
    }
}

// Turns the numbers in column 4 round into lists in column 5. If rows 7 and 9 both hold 12, row 12
// ends up with "7,9,". The lists only grow here, so the clearing step has to run over the whole
// table first.
void collect_dialogue_references(Frames& frames) {
    Store w = working(frames);
    Array* dialogue = first_array(frames, kDialogueTableList);
    const int r = double_to_int(w.number(kTextingerSave));
    if (array_cell(dialogue, r, kLineColumn).greater_than_int(0)) {
        const int t = double_to_int(array_cell(dialogue, r, kLineColumn).number_field());
        const std::string text = array_cell(dialogue, t, kReferencesColumn).to_string() + int_to_string(r) + ",";
        if (dialogue != nullptr) dialogue->set_string_2d(t, kReferencesColumn, text);
    }
    if (dialogue != nullptr && r == dialogue->x_size) {
        w.add(kTextingerSaveStep, 1);
        w.set(kTextingerSave, 0);
    }
}

// Changes nothing in the table. It counts through the rows once more and removes the row and step
// keys when it reaches the last one.
void finish_dialogue_references(Frames& frames) {
    Store w = working(frames);
    const Array* dialogue = first_array(frames, kDialogueTableList);
    if (dialogue != nullptr && double_to_int(w.number(kTextingerSave)) == dialogue->x_size) {
        w.remove(kTextingerSave);
        w.remove(kTextingerSaveStep);
    }
}

// kTextingerSaveStep is the index into this table, so the order is the order of work: clear,
// collect, finish. A step outside 0 to 2 does nothing.
constexpr Step kDialogueReferenceSteps[] = {clear_dialogue_references, collect_dialogue_references,
                                            finish_dialogue_references};

void save_dialogue_numbering_step(Frames& frames) {
    const int step = double_to_int(working(frames).number(kTextingerSaveStep));
    if (step >= 0 && step < static_cast<int>(std::size(kDialogueReferenceSteps))) kDialogueReferenceSteps[step](frames);
}

void run_dialogue_tool(Frames& frames) {
    Array* dialogue = first_array(frames, kDialogueTableList);
    if (pressed(SDLK_F6) && dialogue != nullptr) {
        dialogue->resize(static_cast<unsigned>(dialogue->x_size), kDialogueColumns,
                         static_cast<unsigned>(dialogue->z_size));
    }
    Store w = working(frames);
    // F7 is ignored while kTextingerSave exists, so a second press cannot send a pass in progress
    // back to its first row.
    if (pressed(SDLK_F7) && !w.has(kTextingerSave)) {
        w.insert(kTextingerSave, 0);
        w.insert(kTextingerSaveStep, 0);
    }
    // Numbering goes on in every call while the table has exactly 5 columns. A table with another
    // number of columns has to be resized with F6 first.
    if (dialogue != nullptr && dialogue->y_size == kDialogueColumns) number_dialogue_lines(frames);
    if (w.has(kTextingerSave)) {
        for (int i = 0; i < kRowStepsPerTick; ++i) {
            w.add(kTextingerSave, 1);
            save_dialogue_numbering_step(frames);
        }
    }
}

// ---------------------------------------------------------------------------
// Overlays.

void place_overlay_texts(Frames& frames) {
    // The position is worked out anew in each call from the screen borders. With the left edge at
    // 10 and the bottom edge at 540, the texts stand at 42, 446. Their old content is cleared at
    // the same time.
    const int x = screen_border(frames, ScreenBorder::kLeft).get_box_edge(2) + 32;
    const int y = screen_border(frames, ScreenBorder::kBottom).get_box_edge(1) - 94;
    each_instance<TextHolder>(frames, kOverlayTextList, [&](TextHolder& text) {
        text.text.clear();
        frames.move_to_layer(text, kLayerTop);
        text.move_to_front();
        text.set_position(x, y);
        text.set_visible(true);
    });
}

// A single kind is written with equal bounds, as in {18, 18}, so both ends have to count as inside
// the range.
struct KindRange {
    double low;
    double high;
};
// The HUD items that the developer view hides, one pass each, in order.
constexpr KindRange kHiddenHudItems[] = {
    {18, 18}, {19, 19}, {10, 10}, {40, 40}, {40, 41}, {20, 20}, {200, 211}, {56, 56}, {3016, 3018}, {7, 11},
};

void hide_debug_hud_items(Frames& frames) {
    for (const KindRange& kinds : kHiddenHudItems) {
        narrow_each(
            frames, kHudItemList, [&](const Sprite& item) { return in_range(value(item, kHudItemKind), kinds.low, kinds.high); },
            [](Sprite& item) { item.set_visible(false); });
    }
}

// The two collection cells grow by 1 with every press, while the tweak cells are set to fixed
// values and stay the same when the key is pressed again.
void give_test_tweaks(Frames& frames) {
    Array* collection = first_array(frames, kCollectionList);
    add_to_cell(collection, 4, 1, 1);
    add_to_cell(collection, 4, 2, 1);
    Array* tweaks = first_array(frames, kTweakList);
    for (int row : {13, 14, 17, 6, 2, 12, 16}) set_array_cell(tweaks, 1, row, 1);
    for (int row : {4, 3}) set_array_cell(tweaks, 1, row, 3);
}

// ---------------------------------------------------------------------------
// Music test keys.

// Each asks for a random track of the four with numbers 2 to 4 as given.
struct MusicKey {
    int key;
    double n2;
    double n3;
    double n4;
};
constexpr MusicKey kMusicKeys[] = {
    {'k', 1, 0, 0},
    {'o', 1, 0.5, 0},
    {'i', 1, 0.5, 0.5},
};

}  // namespace developer_keys_cpp

void run_debug_keys(Frames& frames) {
    using namespace developer_keys_cpp;
    // Goes to the start frame without touching the load mode or the load source, unlike
    // restart_into_slot.
    if (pressed('0')) frames.next_frame = kFrameIndexStart;
    if (pressed(SDLK_F5)) {
        const std::string profile = get_keyboard_profile_string();
        load_keyboard_profile_string(profile);
    }
    if (pressed('o')) add_to_cell(first_array(frames, kCollectionList), 4, 6, 1);
    if (pressed('i')) {
        Sprite& player = player_sprite(frames);
        add_value(player, kRobinQuadReserve, 8);
        spawn_debug_quads(frames);
    }
    if (pressed(SDLK_END)) progress(frames).remove(kTweakFill);
    if (pressed(SDLK_PAUSE)) progress(frames).insert(kAndress2, 1);
    // Keeps the slot and number keys apart from the right Ctrl group, which gives 7, 8 and 9 other
    // meanings.
    const bool plain = !held(SDLK_RCTRL) && !held(SDLK_LSHIFT);
    if (plain) check_debug_slot_keys(frames);
    // Both values are set again in each call while the view is 2. Entering a room sets the view to
    // 0, and because the next condition reads it afresh, the free camera already stands still in
    // that call.
    if (global(frames, kGlobalDeveloperView) == 2.0) {
        set_value(reference_object(frames), kReferenceCameraHeld, 1);
        set_cv(frames, kMotherStayRoom, 1);
        if (room_entry(frames)) set_global(frames, kGlobalDeveloperView, 0);
    }
    if (held(SDLK_RCTRL) && !held(SDLK_LSHIFT) && global(frames, kGlobalDeveloperView) == 2.0) {
        move_free_camera(frames);
    }
    // While the button is held, the controller is put at the mouse in each call, 48 lower, with
    // both multipliers at 0. kMotherMouseMoving remembers this for the release.
    if (right_mouse_held()) {
        set_cv(frames, kMotherMouseMoving, 1);
        set_cv(frames, kMotherMultiX, 0);
        set_cv(frames, kMotherMultiY, 0);
        const Layer* collisions = frames.layer_count() > kLayerCollisions ? &frames.layer(kLayerCollisions) : nullptr;
        set_cv(frames, kMotherX, frames.get_mouse_x_on_layer(collisions, kLayerCollisions));
        set_cv(frames, kMotherY, frames.get_mouse_y_on_layer(collisions, kLayerCollisions) + 48);
        set_cv(frames, kMotherSpeed2, 1);
    }
    // Runs once after the button is let go, because it clears the flag it tests. Without it the
    // multipliers would stay at 0.
    if (!right_mouse_held() && cv(frames, kMotherMouseMoving) == 1.0) {
        call_routine(frames, kResetPlayerState);
        set_cv(frames, kMotherMultiX, 1);
        set_cv(frames, kMotherMultiY, 1);
        set_cv(frames, kMotherMouseMoving, 0);
    }
    // Left Ctrl depends on kMotherWater: at 0 it sets the speed to -800 and locks the jump, at 1
    // it fills kRobinAir to 1000 instead.
    if (pressed(SDLK_LCTRL) && cv(frames, kMotherWater) == 0.0) {
        set_cv(frames, kMotherSpeed2, -800);
        set_cv(frames, kMotherLockJump, 1);
    }
    if (cv(frames, kMotherWater) == 1.0 && pressed(SDLK_LCTRL)) set_value(player_sprite(frames), kRobinAir, 1000);
    if (pressed(SDLK_KP_3)) {
        take_control(frames);
        set_cv(frames, kMotherMove1, 41);
    }
    if (pressed(SDLK_KP_7)) {
        Store p = progress(frames);
        p.set(kWrenchPlus, 3);
        p.set_text(kTools, "1,0,0,0,");
        p.set_text(kBullets, "1,1,1,0,");
        p.insert(kElectrifying, 0);
    }
    if (held(SDLK_KP_PLUS)) progress(frames).add(kSubtractive, 120 * frame_delta);
    if (held(SDLK_KP_MINUS)) progress(frames).subtract(kSubtractive, 120 * frame_delta);
    if (pressed('v') && cv(frames, kMotherMoveState) == 0.0 && cv(frames, kMotherMove1) == 0.0 &&
        cv(frames, kMotherStop) == 0.0) {
        debug_respawn_player(frames);
    }
    if (pressed('e')) {
        // The reset comes before the flip, so it cannot overwrite the new kMotherWater.
        call_routine(frames, kResetPlayerState);
        set_cv(frames, kMotherWater, 1 - cv(frames, kMotherWater));
    }
    if (plain) check_debug_number_keys(frames);
    if (held(SDLK_RCTRL)) check_debug_rctrl_keys(frames);
    if (pressed(SDLK_BACKSPACE)) {
        if (held(SDLK_LCTRL)) {
            set_cv(frames, kMotherHurt, 100);
        } else {
            set_value(reference_object(frames), kReferenceHealth, 100);
        }
    }
    if (pressed(SDLK_F1)) set_test_objects_visible(frames, true);
    if (pressed(SDLK_F2)) set_test_objects_visible(frames, false);
    if (pressed(SDLK_F3)) {
        set_global(frames, kGlobalCounter, 0);
        reveal_whole_map(frames);
    }
    if (pressed(SDLK_F4)) each_instance<FrameObject>(frames, kGroupObstacles, [](FrameObject& o) { o.destroy(); });
    if (working(frames).has(kLockedGame)) update_locked_game_debug(frames);
    if (pressed(SDLK_F11)) defeat_npcs(frames);
    // k, l and j have a meaning in both groups. Left Ctrl picks one group, so a single press never
    // does both.
    if (!held(SDLK_LCTRL)) check_readout_keys(frames);
    if (held(SDLK_LCTRL)) check_debug_lctrl_keys(frames);
    if (pressed('h')) give_test_tweaks(frames);
    run_dialogue_tool(frames);
    place_overlay_texts(frames);
    if (global(frames, kGlobalDeveloperView) >= 1) hide_debug_hud_items(frames);
}

// The o and i keys also act in run_debug_keys, so a caller that runs both functions in one tick
// gets both effects.
void check_music_test_keys(Frames& frames) {
    using namespace developer_keys_cpp;
    if (pressed('y')) call_update_music(frames, 0, 1, 1, 0);
    if (pressed('u')) call_set_music_channels(frames, 18, 45, 35, 22);
    for (const MusicKey& k : kMusicKeys) {
        // The + 1 moves the random number from 0 to 3 up to 1 to 4, since 0 is what the y key
        // passes as its first number.
        if (pressed(k.key)) call_update_music(frames, random(4) + 1, k.n2, k.n3, k.n4);
    }
}
