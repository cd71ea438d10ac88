#pragma once
// Scripted scenes, in their two forms: scene scripts (tables of timed
// command lines, played by the interpreter against the scene clock in the
// working key "cutscene") and room scenes (event routines run while the
// player is in a given room, written with the step idioms below), and the
// call thunks of the scene routines.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/level.h"
#include "game/events/vocabulary/overlap_marks.h"
#include "runtime/value.h"

// ---------------------------------------------------------------------------
// The scene-script interpreter.

// One tick of the running scene script: the clock, the lines due, the end.
// Run while the working store holds "cutscene".
void run_cutscene_script(Frames& frames);
// After a scene command changed the room: the scene goes on at the clock
// time kept in the progress key "skipped_to_room", which is then removed.
void resume_skipped_scene(Frames& frames);
inline void resume_scene_after_room_skip(Frames& frames) { resume_skipped_scene(frames); }
// The working countdown "lock_press" back at 5 ticks: presses are ignored
// while a scene holds the player.
void lock_input_press(Frames& frames);
// The movement of a scene actor or of the camera along a line over scene
// time (numbers 1 target, 2 start, 3 end, 4 and 5 from, 6 and 7 to,
// 8 clock); runs while the spawners' group is on.
void run_move_scene_actor(Frames& frames);
// Every skip prompt goes.
void destroy_skip_prompt(Frames& frames);

// ---------------------------------------------------------------------------
// Objects that scenes read and write.

// The dialogue box (Object88): open and waiting while its kTextId is above
// 0 and its kTextCloseCountdown and kTextKill are 0.
bool dialogue_box_open(Frames& frames);

// Every talk point linked to something (its value 12 above 0) back at rest,
// as a closing dialogue box, before a scene takes over the room; the
// selection is left as it was (talk_points.cpp).
void reset_object88_states(Frames& frames);

// The text of a room request: "99,<area>,<room>,1,<last>".
std::string room_transition(const std::string& area, const std::string& room, const std::string& last);

// ---------------------------------------------------------------------------
// Step idioms of the room scenes.

enum class SceneStart { kAtOnce, kAfterWalk };
// On the tick the scene starts: the clock at 0 (and, kAfterWalk, the
// story's walk of the player over) sets the clock to 1 and returns true.
bool start_room_scene(Frames& frames, SceneStart when);
// The clock grows by the tick in sixtieths of a second while it runs and no
// dialogue box waits.
void advance_room_scene_clock(Frames& frames);
double room_scene_clock(Frames& frames);
// A one-shot step at a: true once, on the tick the clock lies in
// [a, a + 5), which then moves the clock to a + 5.
bool scene_step_at(Frames& frames, double a);
// A continuous step: the clock in [from, to).
bool scene_clock_in(Frames& frames, double from, double to);
// An alpha computed from the clock: an integer in 0..255.
int scene_alpha(double alpha);

// Actor n: the `Demo` instances whose value "id" is n.
Sprite* first_actor(Frames& frames, double id);
template <typename Fn>
void for_each_actor(Frames& frames, double id, Fn&& fn) {
    each_instance<Sprite>(frames, kDemoList, [&](Sprite& actor) {
        if (value(actor, kDemoId) == id) fn(actor);
    });
}
// Some actor n arrived at its walk target or landed on this tick.
bool actor_arrived(Frames& frames, double id);
// Some actor n stands: its walk speed "speedx" is 0.
bool actor_at_rest(Frames& frames, double id);
// The answer to dialogue line n was chosen (global value 22 holds it).
bool dialogue_answered(Frames& frames, double line);
// The "event" talk command of dialogue line n ran.
bool dialogue_event(Frames& frames, double line);
// The player confirmed the skip prompt.
bool skip_confirmed(Frames& frames);

// The scene's number and clock back to 0 (the scene's other values are the
// scene's own to clear).
void end_room_scene(Frames& frames);
// Control back to the player: released, the player controller's
// "cutscene" 0, the room scenes' group off.
void hand_control_back(Frames& frames);
// The scene over and control back to the player, in that order.
inline void end_and_hand_back(Frames& frames) {
    end_room_scene(frames);
    hand_control_back(frames);
}
// The player controller turned: 1 to the right, -1 to the left.
inline void turn_player(Frames& frames, double direction) {
    set_value(player_controller(frames), kMotherDirection, direction);
}
// A room load into `room` of `area`; `last` is the request's last token.
void request_room_transition(Frames& frames, const std::string& area, const std::string& room,
                             const std::string& last = "1");
// A room load by a transition request written out whole
// ("99,area,room,...").
void request_room_transition(Frames& frames, const std::string& transition);

// The clock moved on (or back) to `to`.
void set_scene_clock(Frames& frames, double to);
// The animation played from its first frame; `ensure_playing` does it only
// when the sprite is not already playing that animation.
void play_from_start(Sprite& sprite, const char* animation);
void ensure_playing(Sprite& sprite, const char* animation);

// A dialogue box of line `line` at (x, y) on layer "HUD" (or the layer
// given).
Sprite& create_scene_dialogue_box(Frames& frames, double x, double y, double line, int layer = kLayerHud);
// The same at a point of the view (see scene_view_x and scene_view_y).
Sprite& create_view_dialogue_box(Frames& frames, double line, double dx, double dy);
// A point of the view: dx from the middle of the play area's width, dy from
// its top.
double scene_view_x(Frames& frames, double dx);
double scene_view_y(Frames& frames, double dy);
// An actor back to its still pose: "Default", its animation from the start.
void reset_actor_pose(Sprite& actor);
// A scene actor linked to the character sprite it drives: a `Demo` on
// layer "Sprites" at the sprite's point (or the point given) with "uid" the
// sprite's fixed value and "id" `id`.
Sprite& create_linked_actor(Frames& frames, const Sprite& drives, double id);
Sprite& create_linked_actor(Frames& frames, const Sprite& drives, double id, double x, double y);
// The player's emote: a placed mark (spawn_placed_mark) over its head,
// showing `frame`.
Sprite& create_player_emote(Frames& frames, int frame);

// fn(actor, sprite) for each actor n with the instance of `list` in the same
// place of that list, the whole list counted round when it is the shorter.
template <typename Fn>
void each_actor_paired(Frames& frames, double id, int list, Fn&& fn) {
    select_where<FrameObject>(frames, kDemoList, value_equals(kDemoId, id), [&] {
        SelectionScope sprites(frames.selection_stack, frames.list(list));
        each_selected_pair(frames.list(kDemoList), frames.list(list).select_all(), fn);
    });
}

// The first scene actor of the list, whatever its id; null when there is none.
Sprite* first_scene_actor(Frames& frames);
// Some scene actor, whatever its id, arrived or landed on this tick.
bool any_actor_arrived(Frames& frames);
// An actor's animation with its "nextanim" and, where given, the frames it
// loops ("animstart" to "animend").
void pose_actor(Sprite& actor, const char* animation, double next_anim, std::optional<double> start = std::nullopt,
                std::optional<double> end = std::nullopt);
// A dialogue box of line `line` at `at`'s point plus (dx, dy), on layer
// "Text" unless another is given.
Sprite& create_actor_dialogue_box(Frames& frames, const Sprite& at, double line, double dx, double dy,
                                  int layer = kLayerText);
// The same from the first actor n; nothing when there is none.
void open_actor_dialogue_box(Frames& frames, double id, double line, double dx, double dy, int layer = kLayerText);

// The black overlay that scenes fade the picture through: an `Effects` of
// "type" kBlackOverlayType on layer "HUD" over the whole view, transparent
// at first (or, `transparent` false, at the alpha it was made with).
Sprite* create_black_overlay(Frames& frames, bool transparent = true);
// A black `Effects` of this "type" over the whole view, on the HUD layer.
Sprite& create_black_shade(Frames& frames, double type);
// Every black overlay kept over the whole view (or the size given) and, when
// an alpha is given, at that alpha; a scene runs it every tick.
void keep_black_overlays(Frames& frames, std::optional<int> alpha, double width = Frames::kViewWidth,
                         double height = Frames::kViewHeight);

// A room-scene dispatcher is a table: each row whose room matches the level
// controller's room exactly (and, when `scene` is not 0, whose scene is the
// armed one) runs, in the order of the table.
struct RoomSceneRow {
    std::string_view room;
    double scene;
    void (*run)(Frames&);
};
void run_room_scene_table(Frames& frames, std::span<const RoomSceneRow> rows);

// A room's own scenes by number: each row runs while the armed scene is its
// number. The armed scene is read afresh for each row, so a scene that ends
// stops the rows after it on the same tick, and one that arms another hands
// over to a later row on the same tick.
struct ArmedSceneRow {
    double scene;
    void (*run)(Frames&);
};
bool room_scene_armed(Frames& frames, double scene);
void run_armed_scenes(Frames& frames, std::span<const ArmedSceneRow> rows);

// The story scenes of area "isi".
void run_isi_scenes(Frames& frames);
void run_isi_room_1_scenes(Frames& frames);
void run_isi_room_3_scenes(Frames& frames);
void run_isi_room_4_scene(Frames& frames);
void run_isi_room_6_scene(Frames& frames);
void run_isi_room_7_scene(Frames& frames);
void run_isi_room_14_scene(Frames& frames);
void run_isi_room_15_scene(Frames& frames);
void run_isi_room_18_scene(Frames& frames);
void run_isi_room_25_scene_1(Frames& frames);
void run_isi_room_25_scene_2(Frames& frames);
// Room 1's scene 2 and room 3's scene 4, which their dispatchers run.
void run_isi_room_1_scene_2(Frames& frames);
void run_isi_room_3_scene_4(Frames& frames);

// ---------------------------------------------------------------------------
// The routines of this directory as calls see them, and their call thunks.

inline constexpr Routine kMoveSceneActor{run_move_scene_actor, 8};
// Loading scene scripts into the scene array and starting a scene
// (cutscene_start.cpp): the interpreter plays the scene named by
// "cutscene_no" from the next tick on.
void run_start_cutscene(Frames& frames);
// A script is cut to kMaxSceneLines lines, with a log line: far more than
// any scene holds, and the driver walks every line each tick, so a file of
// millions of empty lines would cost gigabytes.
inline constexpr int kMaxSceneLines = 10000;
// The largest scene script file read: far above kMaxSceneLines lines of 15
// cells. A larger one reads as a missing one.
inline constexpr std::uint64_t kMaxSceneFileBytes = std::uint64_t{16} << 20;
void run_load_scene_scripts(Frames& frames);
inline constexpr Routine kStartCutscene{run_start_cutscene, 2};
inline constexpr Routine kLoadSceneScripts{run_load_scene_scripts, 0};

namespace scene_thunk_detail {

template <int... L>
void move_scene_actor(Frames& f, double actor, double start, double end, double from_x, double from_y, double to_x,
                      double to_y, double clock) {
    call_routine<L...>(f, kMoveSceneActor, actor, start, end, from_x, from_y, to_x, to_y, clock);
}

}  // namespace scene_thunk_detail

inline constexpr auto& call_move_scene_actor_all_demo = scene_thunk_detail::move_scene_actor<kDemoList>;
inline constexpr auto& call_move_scene_actor_all_npc = scene_thunk_detail::move_scene_actor<kNpcList>;
inline constexpr auto& call_move_scene_actor_all_effects = scene_thunk_detail::move_scene_actor<kEffectsList>;
// Cutscene n of the scene scripts loaded last; the player stays in
// cutscene mode.
inline void call_start_cutscene(Frames& f, double cutscene) { call_routine(f, kStartCutscene, cutscene); }
// Option 1 gives the player back the cutscene state it had before.
inline void call_start_cutscene_with_option(Frames& f, double cutscene, double option) {
    call_routine(f, kStartCutscene, cutscene, option);
}
inline void call_start_cutscene_all_object69(Frames& f, double cutscene) {
    call_routine<kPartList>(f, kStartCutscene, cutscene);
}
inline void call_start_cutscene_all_demo(Frames& f, double cutscene) {
    call_routine<kDemoList>(f, kStartCutscene, cutscene);
}
// With every scene actor selected.
inline void call_start_cutscene_2_all_demo(Frames& f, double cutscene, double option) {
    call_routine<kDemoList>(f, kStartCutscene, cutscene, option);
}
inline void call_start_cutscene_all_npc_demo(Frames& f, double cutscene) {
    call_routine<kNpcList, kDemoList>(f, kStartCutscene, cutscene);
}
inline void call_start_cutscene_all_npc(Frames& f, double cutscene) { call_routine<kNpcList>(f, kStartCutscene, cutscene); }
inline void call_start_cutscene_all_n_controller(Frames& f, double cutscene) {
    call_routine<kBossControllerList>(f, kStartCutscene, cutscene);
}
// With every Object246 selected.
inline void call_start_cutscene_with_option_all_object246(Frames& f, double cutscene, double option) {
    call_routine<kSolidBlockList>(f, kStartCutscene, cutscene, option);
}
inline void call_start_cutscene_with_option_all_object272(Frames& f, double cutscene, double option) {
    call_routine<kGroupObstacles>(f, kStartCutscene, cutscene, option);
}
// With every talk controller (Object235) selected.
inline void call_start_cutscene_2_all_object235(Frames& f, double cutscene, double option) {
    call_routine<kMarkerList>(f, kStartCutscene, cutscene, option);
}
// The scene scripts by name, from the scene folder, in place of those loaded.
// A call of fewer names empties the name positions after its own, so that
// none of an earlier call's names is left in them.
inline void call_load_scene_scripts_1(Frames& f, const std::string& script) {
    f.params.set_string(2, "");
    f.params.set_string(3, "");
    call_routine(f, kLoadSceneScripts, script);
}
inline void call_load_scene_scripts_all_npc_demo(Frames& f, const std::string& script) {
    f.params.set_string(2, "");
    f.params.set_string(3, "");
    call_routine<kNpcList, kDemoList>(f, kLoadSceneScripts, script);
}
inline void call_load_scene_scripts_2(Frames& f, const std::string& first, const std::string& second) {
    f.params.set_string(3, "");
    call_routine(f, kLoadSceneScripts, first, second);
}
inline void call_load_scene_scripts_3(Frames& f, const std::string& first, const std::string& second,
                                      const std::string& third) {
    call_routine(f, kLoadSceneScripts, first, second, third);
}


// The particles round the first selected royal (N_Royal) that shows its
// "Summon" animation, one every 0.111 s by the caller's own timer, each
// with the summon's sound at `volume_db`.
void spark_summoning_royal(Frames& frames, LevelTimer timer, double volume_db);
// The same particles without the sound, each up to 95 pixels above the
// royal (drawn first) and within 24 pixels either side; the one made on
// this tick, or null.
Sprite* spark_selected_royal(Frames& frames, LevelTimer timer);
// The look and motion every summoning particle shares: the spark frame,
// rising at `speed`, fading, at `scale` of its image.
void style_summon_particle(Sprite& particle, double speed, double scale);

// The rumble under the floor, sound 29 slowed down on `channel` at
// `volume_db`, heard only while sound effects are on; the one of blocky
// room 5 on kLoopChannel at -4 dB (the fighters' fight plays it too, and
// pausing the channel ends it).
void play_floor_rumble(Frames& frames, int channel, double volume_db);
void play_floor_rumble_minus4(Frames& frames);
void play_rumble_loop(Frames& frames);

// fn(pillar) for each top of the floor of pillars in blocky room 5
// (Object162 of kind kObject162KindPillar), in list order.
template <typename Fn>
void each_pillar(Frames& frames, Fn&& fn) {
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (value(o, kObject162Kind) == kObject162KindPillar) fn(o);
    });
}
// A cloud of smoke thrown up where the floor of blocky room 5 bursts, at x:
// "Smoke 2" at up to three times its image's size.
Sprite& spawn_eruption_puff(Frames& frames, double x);

// The landing of the fighters' foe: the controllers whose vertical speed is
// above 0 and the hurt boxes paired with them (the k-th hurt box tested
// with the k-th of those controllers); when the hurt boxes newly come down
// on a ground piece (the test that owns `mark`), act(controllers) runs with
// the counting ground pieces selected. The selections come back afterwards.
template <typename Act>
void on_foe_landing(Frames& frames, OverlapMark mark, Act&& act) {
    ObjectList& controllers = frames.list(kBossControllerList);
    select_where<FrameObject>(frames, kBossControllerList, [](const FrameObject& c) {
        return value(c, kBossControllerSpeedY) > 0;
    }, [&] {
        select_where<FrameObject>(frames, kNpcList, paired_with(controllers, [](const FrameObject& hurt_box,
                                                                                 const FrameObject& c) {
            return value(hurt_box, kNpcId) == value(c, kBossControllerId);
        }), [&] {
            SelectionScope ground(frames.selection_stack, frames.list(kSolidBlockList));
            frames.list(kSolidBlockList).select_all();
            if (edge_overlap(frames, kNpcList, kSolidBlockList, mark)) {
                act(controllers);
            }
        });
    });
}
// A puff of smoke rising from the floor somewhere between x 256 and 1024,
// up to 96 pixels below `floor_y`, at a random size up to three times its
// image's, on the layer of that index.
Sprite& spawn_floor_smoke(Frames& frames, double floor_y, int layer);

// The scene groups of the rooms.
void run_scene_blocky_2(Frames& frames);
void run_scene_house_1(Frames& frames);
void run_scene_blocky_5(Frames& frames);
void run_scene_house_1_npcs(Frames& frames);
void run_scene_blocky_11(Frames& frames);
void run_scene_house_2(Frames& frames);
void run_scene_blocky_12(Frames& frames);
void run_scene_blocky_13(Frames& frames);
void run_scene_house_3(Frames& frames);
void run_scene_desert(Frames& frames);
void run_scene_desert_royalty(Frames& frames);
void run_scene_demo_end(Frames& frames);
void run_scene_house_5(Frames& frames);
void run_scene_helicopter(Frames& frames);
// House room 2's scenes 3 and 4, which its dispatcher runs.
void run_house_2_scene_3(Frames& frames);
void run_house_2_scene_4(Frames& frames);
// Blocky room 12's scene 3, which its dispatcher runs.
void run_blocky_12_scene_3(Frames& frames);
// The scenes of area "desert", which its dispatcher runs: room 25's four
// scenes by the armed number (scene 3's steps run from its own dispatch)
// and the scenes of rooms 2, 4 and 18.
void run_scene_desert_25(Frames& frames);
void run_desert_25_scene_1(Frames& frames);
void run_desert_25_scene_2(Frames& frames);
void run_desert_25_scene_3(Frames& frames);
void run_desert_25_scene_4(Frames& frames);
void run_desert_room_2_scene(Frames& frames);
void run_desert_room_4_scene(Frames& frames);
void run_desert_room_18_scenes(Frames& frames);
// The helicopter's sound on channel 48 panned to the helicopter's body;
// a story step of area "house" runs it too.
void pan_helicopter_sound(Frames& frames);
// The party's faces in the HUD go when a companion steps out of the player
// in a scene.
void destroy_companion_cues(Frames& frames);
