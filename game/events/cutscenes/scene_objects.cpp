// The scene commands that deal with things on screen: reading an actor's
// position, sounds, creating objects and dialogue boxes, editing actors with
// a parameter string, and moving actors and the camera along lines over
// scene time.
#include <cmath>
#include <string>
#include <string_view>

#include "game/definitions/values/object20.h"
#include "game/events/cutscenes/scene_script.h"
#include "runtime/text_holder.h"

namespace scene_objects_cpp {

using namespace scene_script;

// The actors a scene addresses by a word and an id: the first of their list
// whose id value is the id.
struct SceneActorKind {
    // Compared whole with column 7 by "get_pos" and "pos"; the edit commands put "edit_" in front,
    // so "npc" answers to "edit_npc".
    std::string_view word;
    int list;
    int id_value;
    // The numbers come in the order of SceneMove: the actor's fixed value, start, end, from x and
    // y, to x and y, clock.
    void (*move)(Frames&, double, double, double, double, double, double, double, double);
    void (*edit)(Frames&, double, const std::string&);
};

constexpr SceneActorKind kSceneActorKinds[] = {
    {"npc", kNpcList, kNpcCutscene, call_move_scene_actor_all_npc, call_edit_npc},
    {"effect", kEffectsList, kEffectsCutscene, call_move_scene_actor_all_effects, call_edit_effects},
    {"demo", kDemoList, kDemoId, call_move_scene_actor_all_demo, call_edit_demo},
};

// The player controller and the camera, named by the movement routine.
constexpr double kTargetPlayer = -1;
// for_each_target compares actors' fixed values with the same number, so the two special targets
// must differ from the fixed value of any actor.
constexpr double kTargetCamera = -2;

const std::string kPlayerWord = "robin";
const std::string kViewWord = "topleft";
const std::string kCameraWord = "scroll";
const std::string kRandomPrefix = "random";

// Where several share an id, only the first in the list is found. Returns null when none has it,
// which each caller has to test.
FrameObject* find_actor(Frames& frames, const SceneActorKind& kind, double id) {
    return first_instance_where(frames, kind.list, [&](const FrameObject& o) { return value(o, kind.id_value) == id; });
}

// The movement routine's numbers.
struct SceneMove {
    // The fixed value of an actor, or kTargetPlayer or kTargetCamera.
    double target;
    double start;
    double end;
    double from_x;
    double from_y;
    double to_x;
    double to_y;
    double clock;
};

// Parameters count from 1. Their order must stay in step with the call in move_directly, which
// passes them by position.
SceneMove read_move(const RoutineParameters& p) {
    return {p.number(1), p.number(2), p.number(3), p.number(4), p.number(5), p.number(6), p.number(7), p.number(8)};
}

// The share of the move done, at most 1, in single precision. A move whose
// end is not after its start is done at once.
double move_fraction(Frames& frames, const SceneMove& m) {
    float f = 1.0f;
    // Also keeps the division from meeting a zero span. A one-shot line has the end 0, so its move
    // takes the fraction 1 and jumps straight to the end point.
    if (m.end > m.start) {
        f = static_cast<float>(m.clock - m.start) / static_cast<float>(m.end - m.start);
    }
    // From 100 to 300, a clock of 150 gives 50 / 200 = 0.25, and 350 gives 1.25, cut to 1. Nothing
    // limits it from below; step_cutscene runs a line only from its start on, which keeps the
    // fraction from going negative.
    set_global(frames, kGlobalScratch19, f);
    if (global(frames, kGlobalScratch19) > 1) {
        set_global(frames, kGlobalScratch19, 1);
    }
    return global(frames, kGlobalScratch19);
}

// fn(object) for each selected instance of the list that the target names.
template <typename Fn>
void for_each_target(Frames& frames, int list, double target, Fn&& fn) {
    each_selected_counted(frames, frames.list(list), [&](FrameObject& o) {
        if (o.get_fixed_value() == target) fn(o);
    });
}

// Both target coordinates 0: the target is put at the from point. An actor
// (`Demo`) is not.
void place_scene_actor(Frames& frames, const SceneMove& m) {
    // An NPC is placed through its own coordinate values, an effect through its object position.
    for_each_target(frames, kNpcList, m.target, [&](FrameObject& npc) {
        set_value(npc, kNpcX, m.from_x);
        set_value(npc, kNpcY, m.from_y);
    });
    for_each_target(frames, kEffectsList, m.target, [&](FrameObject& e) { e.set_position(m.from_x, m.from_y); });
    if (m.target == kTargetPlayer) {
        Sprite& player = player_controller(frames);
        set_value(player, kMotherX, m.from_x);
        set_value(player, kMotherY, m.from_y);
        // The controller's values keep the fraction while the sprite goes to whole pixels: 10.5
        // stays 10.5 in kMotherX, and the sprite stands at 11.
        player.set_position(round_half_up(m.from_x), round_half_up(m.from_y));
    }
    if (m.target == kTargetCamera) {
        set_value(camera(frames), kScrollSlideX, m.from_x);
        set_value(camera(frames), kScrollSlideY, m.from_y);
    }
}

// One axis of a move: where each kind of target keeps that coordinate.
struct MoveAxis {
    // Pointers to members let move_scene_actor_on serve both axes with the same code.
    double SceneMove::*from;
    double SceneMove::*to;
    int npc_value;
    int player_value;
    int camera_value;
    // Places the object itself, for targets whose position is not only held in values. A plain
    // function pointer, so the lambdas given for it cannot capture anything.
    void (*set)(FrameObject&, double);
};

constexpr MoveAxis kAxisX{&SceneMove::from_x, &SceneMove::to_x, kNpcX, kMotherX, kScrollSlideX,
                          [](FrameObject& o, double v) { o.set_x(v); }};
constexpr MoveAxis kAxisY{&SceneMove::from_y, &SceneMove::to_y, kNpcY, kMotherY, kScrollSlideY,
                          [](FrameObject& o, double v) { o.set_y(v); }};

// `move_scene_actor_x`, `move_scene_actor_y`
void move_scene_actor_on(Frames& frames, const SceneMove& m, const MoveAxis& axis) {
    const double f = move_fraction(frames, m);
    // From 100 to 300 at the fraction 0.25 gives 150. It is worked out afresh from the two ends on
    // each run, so the rounding of the player's sprite below never adds up.
    const double v = m.*axis.from + (m.*axis.to - m.*axis.from) * f;
    for (int list : {kDemoList, kEffectsList}) {
        for_each_target(frames, list, m.target, [&](FrameObject& o) { axis.set(o, v); });
    }
    for_each_target(frames, kNpcList, m.target, [&](FrameObject& npc) { set_value(npc, axis.npc_value, v); });
    if (m.target == kTargetPlayer) {
        Sprite& player = player_controller(frames);
        set_value(player, axis.player_value, v);
        axis.set(player, round_half_up(v));
    }
    if (m.target == kTargetCamera) {
        set_value(camera(frames), axis.camera_value, v);
    }
}

void move_scene_actor(Frames& frames) {
    const SceneMove m = read_move(frames.params);
    // A to coordinate that truncates to 0 means that this axis does not move. With to x 200 and to
    // y 0, only x changes and from y is ignored; only when both are 0 is the target put at the
    // from point.
    const bool moves_x = double_to_int(m.to_x) != 0;
    const bool moves_y = double_to_int(m.to_y) != 0;
    if (!moves_x && !moves_y) {
        place_scene_actor(frames, m);
    }
    if (moves_x) {
        move_scene_actor_on(frames, m, kAxisX);
    }
    if (moves_y) {
        move_scene_actor_on(frames, m, kAxisY);
    }
}

// The player controller or the camera moved along the line's columns 8 to
// 11; the text holders show the last of them.
void move_directly(Frames& frames, const SceneLine& line, double target, double clock) {
    // Columns 8 and 9 are the from point, 10 and 11 the to point. Actors need column 8 for their
    // id, so their points sit one column further on.
    call_routine(frames, kMoveSceneActor, target, line.integer(kStart), line.integer(kEnd), line.integer(kArg2),
                 line.integer(kArg3), line.integer(kArg4), line.integer(kArg5), clock);
    each_instance<TextHolder>(frames, kOverlayTextList,
                                  [&](TextHolder& t) { t.set_number(line.integer(kArg5)); });
}

// A position drawn by the "random" command, relative to the view's corner.
double position_or_drawn(Frames& frames, const std::string& column_text, double given, double corner) {
    // A plainly given number is returned as it is, without the corner; only a draw counts from the
    // view.
    if (!column_text.starts_with(kRandomPrefix)) {
        return given;
    }
    // The column's text is the name of the working key that the "random" command wrote. With 40 in
    // "random1" and the corner at 320 the result is 360.
    return working(frames).table().get_number(column_text) + corner;
}

// The creators of the words beginning "create_", each with the layer as the
// routine takes it.
struct SceneCreation {
    std::string_view word;
    void (*create)(Frames&, const Value& layer, double x, double y, const std::string& parameters);
};

// The routines want the layer in different forms: as text, as the layer looked up from the value,
// or as the value itself. A number has no text, so NPCs and demos need a layer given by name.
constexpr SceneCreation kSceneCreations[] = {
    {"create_npc",
     [](Frames& f, const Value& layer, double x, double y, const std::string& p) {
         call_routine(f, kSpawnNpc, layer.text(), x, y, p);
     }},
    {"create_effect",
     [](Frames& f, const Value& layer, double x, double y, const std::string& p) {
         call_routine(f, kSpawnEffects, f.find_layer_by_value(layer), x, y, p);
     }},
    {"create_hitbox",
     [](Frames& f, const Value& layer, double x, double y, const std::string& p) {
         call_spawn_hitbox_by_layer_value(f, layer, x, y, p);
     }},
    {"create_particles",
     [](Frames& f, const Value& layer, double x, double y, const std::string& p) {
         call_routine(f, kSpawnRandoms, f.find_layer_by_value(layer), x, y, p);
     }},
    {"create_demo",
     [](Frames& f, const Value& layer, double x, double y, const std::string& p) {
         call_spawn_demo(f, layer.text(), x, y, p);
     }},
};

// The editors of the player controller, the player sprite and the camera:
// number 1 is 0, and "cutscene_x"/"cutscene_y" do not place them.
struct FixedEditor {
    std::string_view word;
    // A reference in a constexpr table, so the routine must be an object with static storage.
    const Routine& routine;
};

constexpr FixedEditor kFixedEditors[] = {
    {"edit_robin", kEditMother},
    {"edit_robin2", kEditRobin},
    {"edit_scroll", kEditScroll},
};

}  // namespace scene_objects_cpp

void place_cutscene_actor(Frames& frames) {
    using namespace scene_objects_cpp;
    const SceneLine line(frames);
    const std::string word = line.string(kArg1);
    FrameObject* actor = nullptr;
    for (const SceneActorKind& kind : kSceneActorKinds) {
        if (word == kind.word) {
            actor = find_actor(frames, kind, line.integer(kArg2));
        }
    }
    if (word == kPlayerWord) {
        actor = &player_controller(frames);
    }
    if (word == kViewWord) {
        actor = &reference_object(frames);
    }
    // An unknown word or a missing actor leaves the stored coordinates as they were.
    if (actor == nullptr) {
        return;
    }
    Store w = working(frames);
    // Columns 9 and 10 shift the position. The commands that use it take 0 for "no position", so a
    // sum of exactly 0 has no effect on them.
    w.set(kCutsceneX, actor->exact_x + line.integer(kArg3));
    w.set(kCutsceneY, actor->exact_y + line.integer(kArg4));
}

namespace scene_objects_cpp {

double sound_pan_x(Frames& frames) {
    const double forced_x = working(frames).number(kCutsceneX);
    // The position of "get_pos" wins over column 9 of the sound line. It is not used up here,
    // unlike in make_cutscene_text.
    return forced_x != 0 ? forced_x : global(frames, kGlobalScratch19);
}

}  // namespace scene_objects_cpp

void play_cutscene_sound(Frames& frames) {
    using namespace scene_script;
    const SceneLine line(frames);
    call_play_sound(frames, line.integer(kArg1), line.number(kArg2), scene_objects_cpp::sound_pan_x(frames),
                    line.number(kArg4));
}

void play_cutscene_sound_on_channel(Frames& frames) {
    using namespace scene_script;
    const SceneLine line(frames);
    call_play_sound_on_channel(frames, line.integer(kArg1), line.number(kArg2), scene_objects_cpp::sound_pan_x(frames),
                               line.number(kArg4), line.integer(kArg5));
}

void create_cutscene_object(Frames& frames) {
    using namespace scene_objects_cpp;
    const SceneLine line(frames);
    const Sprite& view = reference_object(frames);
    // The column's text decides between a draw and the number that the "create_" command left in
    // the global; both axes are decided separately, so one can be drawn and the other fixed.
    const double x = position_or_drawn(frames, line.text(kArg2), global(frames, kGlobalScratch7), view.exact_x);
    const double y = position_or_drawn(frames, line.text(kArg3), global(frames, kGlobalScratch11), view.exact_y);
    // Copies: the routines may use the globals themselves.
    const Value layer = global_value(frames, kGlobalValueScratch24);
    const std::string parameters = global_value(frames, kGlobalValueScratch27).text();
    const std::string word = line.string(kCommand);
    for (const SceneCreation& creation : kSceneCreations) {
        if (word == creation.word) {
            creation.create(frames, layer, x, y, parameters);
        }
    }
}

void make_cutscene_text(Frames& frames) {
    using namespace scene_script;
    const SceneLine line(frames);
    Store w = working(frames);
    double x = global(frames, kGlobalScratch7);
    double y = global(frames, kGlobalScratch11);
    // Each coordinate is replaced on its own and then set back to 0, so that a stored position
    // serves one text only.
    if (w.number(kCutsceneX) != 0) {
        x = w.number(kCutsceneX);
        w.set(kCutsceneX, 0);
    }
    if (w.number(kCutsceneY) != 0) {
        y = w.number(kCutsceneY);
        w.set(kCutsceneY, 0);
    }
    call_routine(frames, kSpawnObject88OnNamedLayer, line.string(kArg1), x, y, line.integer(kArg4),
                 line.integer(kArg5));
}

void run_cutscene_editor(Frames& frames) {
    using namespace scene_objects_cpp;
    const SceneLine line(frames);
    const std::string word = line.string(kCommand);
    const double id = global(frames, kGlobalScratch7);
    const std::string parameters = global_value(frames, kGlobalValueScratch27).text();
    for (const SceneActorKind& kind : kSceneActorKinds) {
        if (word == "edit_" + std::string(kind.word)) {
            if (FrameObject* actor = find_actor(frames, kind, id)) {
                // The editor gets the actor's fixed value, not the scene's id, and is not called
                // when no actor has that id.
                kind.edit(frames, actor->get_fixed_value(), parameters);
            }
        }
    }
    for (const FixedEditor& editor : kFixedEditors) {
        if (word == editor.word) {
            call_routine(frames, editor.routine, 0, parameters);
        }
    }
}

void move_cutscene_actors(Frames& frames) {
    using namespace scene_objects_cpp;
    const SceneLine line(frames);
    const std::string word = line.string(kArg1);
    const double id = global(frames, kGlobalScratch7);
    // Read once, so that the move is worked out for a single moment of the scene.
    const double clock = working(frames).number(kCutscene);
    for (const SceneActorKind& kind : kSceneActorKinds) {
        if (word != kind.word) {
            continue;
        }
        if (FrameObject* actor = find_actor(frames, kind, id)) {
            // The points come from columns 9 to 12, as column 8 already holds the id. The actor's
            // fixed value is passed in place of that id.
            kind.move(frames, actor->get_fixed_value(), line.integer(kStart), line.integer(kEnd), line.integer(kArg3),
                      line.integer(kArg4), line.integer(kArg5), line.integer(kArg6), clock);
        }
    }
    if (word == kPlayerWord) {
        move_directly(frames, line, kTargetPlayer, clock);
    }
    if (word == kCameraWord) {
        move_directly(frames, line, kTargetCamera, clock);
    }
}

void run_move_scene_actor(Frames& frames) {
    // Without this flag on the level the movement routine does nothing, whatever its parameters.
    if (flag(frames, LevelFlag::kSpawners)) {
        scene_objects_cpp::move_scene_actor(frames);
    }
}
