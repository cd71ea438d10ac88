// The commands of scene lines: one table of command words, each with the
// routine that runs it. Every entry that matches the line's word runs, in
// the order of the table; a word that matches none does nothing.
#include <string>
#include <string_view>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/cutscenes/scene_script.h"
#include "runtime/tick.h"

namespace scene_commands_cpp {

using namespace scene_script;

// The suffix open_door puts after column 7 of its line. The comma belongs to it, as open_door adds
// no separator: "cellar" becomes "cellar,roadblock".
const std::string kRoadblockRequest = ",roadblock";

// Key arithmetic on a store: "=" copies column 9's Value into the key named
// by column 7 (inserting it when absent); "+" and "-" set a present key to
// the number of column 7 itself plus or minus column 9 per second of the
// tick; "x" removes the key. Each operator is tested in turn.
void assign_key(Hashtable& store, const std::string& key, const Value& v) {
    // Exactly one of the two writes takes effect: a present key is overwritten and still present
    // at the second test, an absent one is inserted there.
    if (store.has_key(key)) {
        store.set_value(key, v);
    }
    if (!store.has_key(key)) {
        store.insert_value(key, v);
    }
}

// The caller must pass a store and an assign routine that address the same table: "=" goes through
// assign, the other operators act on store directly.
void apply_key_arithmetic(Frames& frames, const SceneLine& line, Hashtable& store,
                          void (*assign)(Frames&, const SceneLine&)) {
    const std::string key = line.string(kArg1);
    const std::string op = line.text(kArg2);
    if (op == "=") {
        assign(frames, line);
    }
    if (op == "+") {
        // Column 9 is cut to an integer before it is scaled, so a rate of 2.7 counts as 2.
        store.set_double(key, line.number(kArg1) + line.integer(kArg3) * frame_delta);
    }
    if (op == "-") {
        store.set_double(key, line.number(kArg1) - line.integer(kArg3) * frame_delta);
    }
    if (op == "x") {
        store.remove(key);
    }
}

void assign_cutscene_temp(Frames& frames, const SceneLine& line) {
    assign_key(working(frames).table(), line.string(kArg1), line.cell(kArg3));
}
void assign_cutscene_hash(Frames& frames, const SceneLine& line) {
    assign_key(progress(frames).table(), line.string(kArg1), line.cell(kArg3));
}
// Works on the working store. The end of a scene removes only kSceneKeys, so other keys written
// here outlast the scene that wrote them.
void eval_cutscene_expression(Frames& frames, const SceneLine& line) {
    apply_key_arithmetic(frames, line, working(frames).table(), assign_cutscene_temp);
}
void eval_cutscene_assignment(Frames& frames, const SceneLine& line) {
    apply_key_arithmetic(frames, line, progress(frames).table(), assign_cutscene_hash);
}

void request_checkpoint(Frames& frames, const SceneLine&) { working(frames).insert(kMakeCheckpoint, 0); }

// The scene goes on in the new room at the time in column 10.
void change_room(Frames& frames, const SceneLine& line) {
    request_room_transition(frames, room_transition(line.text(kArg1), line.text(kArg2), line.text(kArg3)));
    // resume_skipped_scene takes this key up, sets the scene clock to it and removes it. A column
    // 10 that truncates to 0 leaves the clock untouched there.
    progress(frames).insert(kSkippedToRoom, line.integer(kArg4));
}

void load_tracks(Frames& frames, const SceneLine& line) {
    call_set_music_channels(frames, line.integer(kArg1), line.integer(kArg2), line.integer(kArg3), line.integer(kArg4));
}
void play_track(Frames& frames, const SceneLine& line) {
    call_update_music(frames, line.integer(kArg1), line.number(kArg2), line.number(kArg3), line.number(kArg4));
}
void reset_track(Frames& frames, const SceneLine& line) { call_play_track(frames, line.integer(kArg1)); }
void lock_track(Frames& frames, const SceneLine&) { call_routine(frames, kLockMusic); }
void unlock_track(Frames& frames, const SceneLine&) { call_routine(frames, kUnlockMusic); }

// Takes effect within the tick, since step_cutscene reads the clock anew for each line. Setting it
// back does not rerun lines already marked done, and 0 stops the clock, which advances only from
// above 0.
void set_time(Frames& frames, const SceneLine& line) { working(frames).set(kCutscene, line.integer(kArg1)); }
// Every line not yet run that starts at or before the time is passed over.
void set_skip_time(Frames& frames, const SceneLine& line) {
    // Mark and clock get the same time, and a line must start above the mark. With 600, a line at
    // 600 is passed over and one at 601 runs once the clock gets there. A lasting line that began
    // at or before 600 stops as well, without its last run.
    working(frames).set(kSkipMark, line.integer(kArg1));
    working(frames).set(kCutscene, line.integer(kArg1));
}
void show_skip(Frames& frames, const SceneLine&) { call_routine(frames, kShowSkipPrompt); }
void hide_skip(Frames& frames, const SceneLine&) { destroy_skip_prompt(frames); }
void lock_player(Frames& frames, const SceneLine&) { call_routine(frames, kFreezePlayer); }
void unlock_player(Frames& frames, const SceneLine&) { call_routine(frames, kReleasePlayer); }
void reset_player(Frames& frames, const SceneLine&) { call_routine(frames, kResetPlayerState); }
void toggle_scroll(Frames& frames, const SceneLine& line) {
    // Stores the number of column 7 as it is; unlike toggle_night, it does not flip the current
    // value.
    set_value(reference_object(frames), kReferenceCameraHeld, line.integer(kArg1));
}
// Only raises the mark. run_cutscene_script tests it after its loop, so the lines that follow in
// the same tick still run.
void end_scene(Frames& frames, const SceneLine&) { working(frames).set(kFinish, 1); }
// The line's own start is the base of the answer branches.
void question(Frames& frames, const SceneLine& line) { working(frames).set(kQuery, line.integer(kStart)); }
void slow_motion(Frames& frames, const SceneLine& line) { set_global(frames, kGlobalSlowMotion, line.integer(kArg1)); }
void toggle_night(Frames& frames, const SceneLine&) {
    Store p = progress(frames);
    // 1 becomes 0 and 0 becomes 1; the flip relies on the stored number being one of the two.
    p.set(kNight, 1 - double_to_int(p.number(kNight)));
}
void open_door(Frames& frames, const SceneLine& line) {
    set_string(player_sprite(frames), kRobinStrInteract, line.text(kArg1) + kRoadblockRequest);
}
void send_message(Frames& frames, const SceneLine& line) { working(frames).table().insert_double(line.text(kArg1), 0); }

// The working key named by the whole word: base + random(up) - random(down),
// the up draw first.
void draw_random(Frames& frames, const SceneLine& line) {
    // Two statements fix the order of the draws. Within one expression C++ leaves the order of the
    // two calls open, and the random sequence could come out differently.
    const int up = random(line.integer(kArg2));
    const int down = random(line.integer(kArg3));
    // The key is the full command word, such as "random1", which the driver inserts as a default.
    // A "create_" line that has "random1" as a coordinate reads the draw back through
    // position_or_drawn.
    working(frames).table().set_double(line.string(kCommand), line.integer(kArg1) + up - down);
}

void fill_map(Frames& frames, const SceneLine& line) { call_mark_map_cell(frames, line.number(kArg1), line.number(kArg2)); }

void get_position(Frames& frames, const SceneLine&) {
    // Starts the count by which run_cutscene_lines lets the position expire. This line's own
    // counting step is already over, so the next due line is the first to raise it.
    working(frames).set(kPosCounter, 1);
    place_cutscene_actor(frames);
}
void sound(Frames& frames, const SceneLine& line) {
    // Must be set before the call: sound_pan_x falls back on this global when no position from
    // "get_pos" is in force.
    set_global(frames, kGlobalScratch19, line.integer(kArg3));
    play_cutscene_sound(frames);
}
void sound_on_channel(Frames& frames, const SceneLine& line) {
    set_global(frames, kGlobalScratch19, line.integer(kArg3));
    play_cutscene_sound_on_channel(frames);
}
void create(Frames& frames, const SceneLine& line) {
    global_value(frames, kGlobalValueScratch24) = line.cell(kArg1);
    // Whole numbers for a plainly given position. When column 8 or 9 begins with "random",
    // create_cutscene_object ignores the matching global and uses the draw.
    set_global(frames, kGlobalScratch7, line.integer(kArg2));
    set_global(frames, kGlobalScratch11, line.integer(kArg3));
    global_value(frames, kGlobalValueScratch27) = line.cell(kArg4);
    create_cutscene_object(frames);
}
void make_character(Frames& frames, const SceneLine& line) {
    call_dynamic_create_npc(frames, line.string(kArg1), line.cell(kArg2), line.integer(kArg3), line.integer(kArg4),
                            line.integer(kArg5));
}
void make_text(Frames& frames, const SceneLine& line) {
    // Only the fallback position: make_cutscene_text prefers a coordinate left by "get_pos" when
    // it is not 0.
    set_global(frames, kGlobalScratch7, line.integer(kArg2));
    set_global(frames, kGlobalScratch11, line.integer(kArg3));
    make_cutscene_text(frames);
}
void make_wall(Frames& frames, const SceneLine& line) {
    call_create_object246(frames, line.integer(kArg1), line.integer(kArg2), line.integer(kArg3), line.integer(kArg4),
                          line.integer(kArg5));
}
void edit(Frames& frames, const SceneLine& line) {
    // The id that picks the actor for "edit_npc", "edit_effect" and "edit_demo"; the editors of
    // the player and the camera ignore it.
    set_global(frames, kGlobalScratch7, line.integer(kArg1));
    global_value(frames, kGlobalValueScratch27) = line.cell(kArg2);
    run_cutscene_editor(frames);
}
void destroy_wall(Frames& frames, const SceneLine& line) {
    call_routine(frames, kDestroyObject246ByValue, line.integer(kArg1));
}
void position(Frames& frames, const SceneLine& line) {
    // An id only for the actor kinds. For "robin" and "scroll" column 8 is the starting x, which
    // move_directly reads from the line itself.
    set_global(frames, kGlobalScratch7, line.integer(kArg2));
    move_cutscene_actors(frames);
}

// kPrefix serves families of words whose ending the routine itself reads, as in "create_npc" or
// "random2".
enum class Match { kWord, kPrefix };

struct SceneCommand {
    std::string_view word;
    Match match;
    void (*run)(Frames&, const SceneLine&);
};

// No full word here begins with one of the three prefixes, so a line runs at most one entry. Since
// all matches run, a new prefix such as "sound" would fire together with the entries "sound" and
// "sound2".
constexpr SceneCommand kSceneCommands[] = {
    {"checkpoint", Match::kWord, request_checkpoint},
    {"room", Match::kWord, change_room},
    {"load_tracks", Match::kWord, load_tracks},
    {"play_track", Match::kWord, play_track},
    {"reset_track", Match::kWord, reset_track},
    {"lock_track", Match::kWord, lock_track},
    {"unlock_track", Match::kWord, unlock_track},
    {"set_time", Match::kWord, set_time},
    {"set_skiptime", Match::kWord, set_skip_time},
    {"skip", Match::kWord, show_skip},
    {"noskip", Match::kWord, hide_skip},
    {"lock", Match::kWord, lock_player},
    {"unlock", Match::kWord, unlock_player},
    {"zero", Match::kWord, reset_player},
    {"toggle_scroll", Match::kWord, toggle_scroll},
    {"end", Match::kWord, end_scene},
    {"question", Match::kWord, question},
    {"slowmo", Match::kWord, slow_motion},
    {"night", Match::kWord, toggle_night},
    {"door", Match::kWord, open_door},
    {"message", Match::kWord, send_message},
    {"temp", Match::kWord, eval_cutscene_expression},
    {"hash", Match::kWord, eval_cutscene_assignment},
    {"random", Match::kPrefix, draw_random},
    {"fillmap", Match::kWord, fill_map},
    {"get_pos", Match::kWord, get_position},
    {"sound", Match::kWord, sound},
    {"sound2", Match::kWord, sound_on_channel},
    {"create_", Match::kPrefix, create},
    {"make_character", Match::kWord, make_character},
    {"make_text", Match::kWord, make_text},
    {"make_wall", Match::kWord, make_wall},
    {"edit_", Match::kPrefix, edit},
    {"destroy_wall", Match::kWord, destroy_wall},
    {"pos", Match::kWord, position},
};

bool matches(const SceneCommand& command, std::string_view word) {
    // A prefix match only selects the family: "create_" followed by an ending that
    // create_cutscene_object does not list gets this far and then creates nothing.
    return command.match == Match::kWord ? word == command.word : word.starts_with(command.word);
}

}  // namespace scene_commands_cpp

void execute_cutscene_command(Frames& frames) {
    using namespace scene_commands_cpp;
    // Line number and scene are copied here, so the command keeps reading the same line even if
    // the globals or the scene number change while it runs.
    const SceneLine line(frames);
    // A copy: a command may write the cell.
    const std::string word = line.string(kCommand);
    for (const SceneCommand& command : kSceneCommands) {
        if (matches(command, word)) {
            command.run(frames, line);
        }
    }
}
