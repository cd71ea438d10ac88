// The idioms that every room scene is written with (start, clock, one-shot
// and continuous steps, waits, skip, end, the black overlay), the table
// dispatch by room, and the dispatch of the scenes of area "isi".
#include <algorithm>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/player_movement/player_helpers.h"
#include "runtime/tick.h"

namespace room_scene_steps_cpp {

// A one-shot step owns this much of the clock after its start.
constexpr double kStepLength = 5;

// The scene clock, the armed scene number and the dialogue pause all live on the reference object.
// There is one clock for all scenes, so two running in the same tick would share and advance it
// together.
Sprite& scene_state(Frames& frames) { return reference_object(frames); }

}  // namespace room_scene_steps_cpp

// Joins the parts with commas: "isi", "7+" and "6+" give "99,isi,7+,1,6+". Nothing is escaped, so
// a comma inside a part would shift the fields after it.
std::string room_transition(const std::string& area, const std::string& room, const std::string& last) {
    return "99," + area + "," + room + ",1," + last;
}

// True on just the tick that moves the clock from 0 to 1, which is why callers put their setup
// behind it. While the clock is not 0 the scene counts as started.
bool start_room_scene(Frames& frames, SceneStart when) {
    Sprite& state = room_scene_steps_cpp::scene_state(frames);
    if (value(state, kReferenceSceneClock) != 0) {
        return false;
    }
    // The clock stays 0 here, so the start is tried again on the next tick until the player is no
    // longer walking.
    if (when == SceneStart::kAfterWalk && value(player_controller(frames), kMotherMove1) == kStateWalk) {
        return false;
    }
    set_value(state, kReferenceSceneClock, 1);
    return true;
}

void advance_room_scene_clock(Frames& frames) {
    Sprite& state = room_scene_steps_cpp::scene_state(frames);
    // A clock of 0 means not started or already ended and must not creep upward, or
    // start_room_scene would refuse the next start. The dialogue pause holds the clock, so later
    // steps wait for the dialogue.
    if (value(state, kReferenceSceneClock) > 0 && value(state, kReferenceDialoguePause) == 0) {
        add_value(state, kReferenceSceneClock, sixtieths());
    }
}

double room_scene_clock(Frames& frames) { return value(room_scene_steps_cpp::scene_state(frames), kReferenceSceneClock); }

// Fires once by moving the clock out of its own window: a step at 150 reached at 151 sets it to
// 155, which the window 150 to 155 excludes. A step starting at up to 155 but after 150 can then
// fire in the same tick. A tick that advances the clock by more than five could jump over a step.
bool scene_step_at(Frames& frames, double a) {
    using room_scene_steps_cpp::kStepLength;
    if (!scene_clock_in(frames, a, a + kStepLength)) {
        return false;
    }
    set_value(room_scene_steps_cpp::scene_state(frames), kReferenceSceneClock, a + kStepLength);
    return true;
}

// The start is included and the end is not, so windows that meet at a value never both hold.
bool scene_clock_in(Frames& frames, double from, double to) {
    const double clock = room_scene_clock(frames);
    return clock >= from && clock < to;
}

// Clamped after the conversion, so a fade that overshoots is held in range: 300 gives 255 and -20
// gives 0.
int scene_alpha(double alpha) { return std::clamp(double_to_int(alpha), 0, 255); }

// Null when no actor has the id. If several share it, the first in list order is taken.
Sprite* first_actor(Frames& frames, double id) {
    return first_instance_where<Sprite>(frames, kDemoList, [id](const Sprite& a) { return value(a, kDemoId) == id; });
}

// Reads the stopped value, whereas actor_at_rest reads the speed. A missing actor gives false, so
// a wait on one that was never made does not pass, and with shared ids one stopped actor is
// enough.
bool actor_arrived(Frames& frames, double id) {
    return first_instance_where(frames, kDemoList, [id](const FrameObject& a) {
               return value(a, kDemoId) == id && value(a, kDemoStopped) != 0;
           }) != nullptr;
}

bool actor_at_rest(Frames& frames, double id) {
    return first_instance_where(frames, kDemoList, [id](const FrameObject& a) {
               return value(a, kDemoId) == id && value(a, kDemoSpeedX) == 0;
           }) != nullptr;
}

// The answer is one global shared by all questions, so the line has to match too. 0 is a real
// choice; only a negative value means there is no answer yet.
bool dialogue_answered(Frames& frames, double line) {
    return global(frames, kGlobalDialogueLine) == line && global(frames, kGlobalAnswer) >= 0;
}

// Only compares and clears nothing, so it stays true on each tick until the global changes.
bool dialogue_event(Frames& frames, double line) { return global(frames, kGlobalDialogueEvent) == line; }

bool skip_confirmed(Frames& frames) {
    return first_instance_where(frames, kHudItemList, [](const FrameObject& item) {
               return value(item, kHudItemKind) == kHudKindSkipPrompt && value(item, kHudItemConfirmed) == 1;
           }) != nullptr;
}

// Clearing the scene number disarms the table rows that ask for one, and a clock of 0 lets
// start_room_scene succeed again. The player is not released here; hand_control_back does that.
void end_room_scene(Frames& frames) {
    Sprite& state = room_scene_steps_cpp::scene_state(frames);
    set_value(state, kReferenceRoomScene, 0);
    set_value(state, kReferenceSceneClock, 0);
}

// Leaves the clock and the scene number alone, so a scene that calls only this would keep running
// its steps after the player is free.
void hand_control_back(Frames& frames) {
    call_routine(frames, kReleasePlayer);
    set_value(player_controller(frames), kMotherCutscene, 0);
    set_flag(frames, LevelFlag::kRoomScenes, false);
}

void request_room_transition(Frames& frames, const std::string& area, const std::string& room,
                             const std::string& last) {
    request_room_transition(frames, room_transition(area, room, last));
}

// Only records the request on the level controller; nothing is loaded in this call, and the rest
// of the caller's tick still runs.
void request_room_transition(Frames& frames, const std::string& transition) {
    Sprite& controller = level_controller(frames);
    set_value(controller, kLevelControllerLoadRequest, 0);
    set_string(controller, kLevelControllerStrTransition, transition);
}

Sprite& create_scene_dialogue_box(Frames& frames, double x, double y, double line, int layer) {
    Sprite& box = spawn_at(frames, create_object_88, x, y, layer);
    set_value(box, kTextLineId, line);
    return box;
}

// The position is read once: for an actor at (480, 512), offsets -50 and -190 put the box at (430,
// 322). Nothing here moves the box when the actor moves.
Sprite& create_actor_dialogue_box(Frames& frames, const Sprite& at, double line, double dx, double dy, int layer) {
    return create_scene_dialogue_box(frames, at.exact_x + dx, at.exact_y + dy, line, layer);
}

// Opens nothing when no actor has the id, and the caller is not told.
void open_actor_dialogue_box(Frames& frames, double id, double line, double dx, double dy, int layer) {
    if (const Sprite* actor = first_actor(frames, id)) create_actor_dialogue_box(frames, *actor, line, dx, dy, layer);
}

// The condition accepts every actor, so the result depends on list order alone. Use first_actor
// where a room has more than one.
Sprite* first_scene_actor(Frames& frames) {
    return first_instance_where<Sprite>(frames, kDemoList, [](const Sprite&) { return true; });
}

bool any_actor_arrived(Frames& frames) {
    return first_instance_where(frames, kDemoList, [](const FrameObject& a) { return value(a, kDemoStopped) != 0; }) !=
           nullptr;
}

// Stores the pose on the actor and does not touch the sprite's own animation. A start or end left
// out keeps the value of the previous pose, so pass both when the earlier ones must not carry
// over.
void pose_actor(Sprite& actor, const char* animation, double next_anim, std::optional<double> start,
                std::optional<double> end) {
    set_string(actor, kDemoStrAnimation, animation);
    set_value(actor, kDemoNextAnim, next_anim);
    if (start) set_value(actor, kDemoAnimStart, *start);
    if (end) set_value(actor, kDemoAnimEnd, *end);
}

// Steps between the old and new values are passed over without running. Setting the clock back
// would let steps already played fire again.
void set_scene_clock(Frames& frames, double to) {
    set_value(room_scene_steps_cpp::scene_state(frames), kReferenceSceneClock, to);
}

// The restart makes the animation begin again even if the sprite is already playing it. Called on
// every tick, this would hold the sprite at the beginning; ensure_playing is the form for that.
void play_from_start(Sprite& sprite, const char* animation) {
    sprite.set_animation(animation);
    sprite.restart_animation();
}

void ensure_playing(Sprite& sprite, const char* animation) {
    if (!sprite.is_animation(animation)) play_from_start(sprite, animation);
}

Sprite& create_view_dialogue_box(Frames& frames, double line, double dx, double dy) {
    return create_scene_dialogue_box(frames, scene_view_x(frames, dx), scene_view_y(frames, dy), line);
}

// Adds half the play width to the reference object's x: a width of 640, a reference x of 1000 and
// dx -50 give 1270. The vertical counterpart adds no half height, so its dy counts from the
// reference y itself.
double scene_view_x(Frames& frames, double dx) {
    return global(frames, kGlobalPlayWidth) * 0.5 + reference_object(frames).exact_x + dx;
}

double scene_view_y(Frames& frames, double dy) { return reference_object(frames).exact_y + dy; }

// The animation's end value and the forced frame are not among the values reset.
void reset_actor_pose(Sprite& actor) {
    set_string(actor, kDemoStrAnimation, "Default");
    set_value(actor, kDemoAnimStart, 0);
    set_value(actor, kDemoNextAnim, 0);
}

Sprite& create_linked_actor(Frames& frames, const Sprite& drives, double id) {
    return create_linked_actor(frames, drives, id, drives.exact_x, drives.exact_y);
}

// The link is the fixed value of the driven object, stored on the actor, while the id is the
// number scenes use to find it. The position given is the actor's and may differ from that of the
// object it drives.
Sprite& create_linked_actor(Frames& frames, const Sprite& drives, double id, double x, double y) {
    Sprite& actor = spawn_at(frames, create_Demo, x, y, kLayerSprites);
    set_value(actor, kDemoUid, drives.get_fixed_value());
    set_value(actor, kDemoId, id);
    return actor;
}

Sprite& create_player_emote(Frames& frames, int frame) {
    const Sprite& player = player_controller(frames);
    return spawn_placed_mark(frames, value(player, kMotherX) + 6, value(player, kMotherY) - 96, frame);
}

Sprite* create_black_overlay(Frames& frames, bool transparent) {
    using namespace room_scene_steps_cpp;
    Sprite* overlay = create_Effects(0, 0);
    frames.add_instance(overlay, kLayerHud);
    // A transparent overlay starts at alpha 0, ready to fade in; otherwise the alpha it was
    // created with stays. Its size is not set here but by keep_black_overlays, which finds it by
    // its type.
    overlay->blend_color.set(0, 0, 0, transparent ? 0 : overlay->blend_color.a);
    set_value(*overlay, kEffectsType, kBlackOverlayType);
    overlay->force_frame(kEffectsWhiteFrame);
    return overlay;
}

// Sized to the whole view at once, unlike the overlay above. With a type of its own it is passed
// over by keep_black_overlays, so its size and alpha stay with the caller.
Sprite& create_black_shade(Frames& frames, double type) {
    Sprite& shade = spawn_at(frames, create_Effects, 0, 0, kLayerHud);
    shade.blend_color.set(0, 0, 0, shade.blend_color.a);
    shade.force_frame(kEffectsWhiteFrame);
    shade.set_width(static_cast<float>(Frames::kViewWidth));
    shade.set_height(static_cast<float>(Frames::kViewHeight));
    set_value(shade, kEffectsType, type);
    return shade;
}

void keep_black_overlays(Frames& frames, std::optional<int> alpha, double width, double height) {
    each_instance<Sprite>(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) != kBlackOverlayType) {
            return;
        }
        e.set_width(static_cast<float>(width));
        e.set_height(static_cast<float>(height));
        // Without an alpha only the size is kept up, and a fade driven elsewhere is left alone.
        if (alpha) {
            Color& color = e.blend_color;
            color.set(color.r, color.g, color.b, scene_alpha(*alpha));
        }
    });
}

bool room_scene_armed(Frames& frames, double scene) {
    return value(reference_object(frames), kReferenceRoomScene) == scene;
}

void run_armed_scenes(Frames& frames, std::span<const ArmedSceneRow> rows) {
    for (const ArmedSceneRow& row : rows) {
        // The armed number is read again for each row: a scene that arms a later row's number lets
        // that row run in the same tick.
        if (room_scene_armed(frames, row.scene)) row.run(frames);
    }
}

void run_room_scene_table(Frames& frames, std::span<const RoomSceneRow> rows) {
    for (const RoomSceneRow& row : rows) {
        // Read for each row: a scene that ran may have ended itself.
        const bool in_room = room_id(frames) == row.room;
        // Scene 0 in a row means no armed number is needed, so the room alone decides. With two
        // rows for "25+", an armed 1 runs only the first, unless that scene arms 2 while it runs;
        // then the second follows in the same pass.
        const bool armed = row.scene == 0 || room_scene_armed(frames, row.scene);
        if (in_room && armed) {
            row.run(frames);
        }
    }
}

namespace room_scene_steps_cpp {

// Rooms "1+" and "3+" choose their scene by the armed number themselves.
constexpr RoomSceneRow kIsiScenes[] = {
    {"1+", 0, run_isi_room_1_scenes},    {"3+", 0, run_isi_room_3_scenes},   {"4+", 0, run_isi_room_4_scene},
    {"6+", 0, run_isi_room_6_scene},     {"7+", 0, run_isi_room_7_scene},    {"14+", 0, run_isi_room_14_scene},
    {"15+", 0, run_isi_room_15_scene},   {"18+", 0, run_isi_room_18_scene},  {"25+", 1, run_isi_room_25_scene_1},
    {"25+", 2, run_isi_room_25_scene_2},
};

}  // namespace room_scene_steps_cpp

// Meant to be called on each tick: the scenes keep their place in the shared clock, and nothing is
// remembered here between calls.
void run_isi_scenes(Frames& frames) { run_room_scene_table(frames, room_scene_steps_cpp::kIsiScenes); }
