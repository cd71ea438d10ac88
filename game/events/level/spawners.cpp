// The spawners and editors with key tables of their own: hit boxes, scene
// actors, and the editors of enemies, actors, the player and the camera;
// and the scene interpreter's walls, dialogue boxes, map cells and
// characters made by name.
#include <string>
#include <string_view>

#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/object_names.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/level.h"
#include "runtime/log.h"

namespace spawners_cpp {

// Hit boxes: a "Randoms" of type 0 whose value 4 is its life, 5 the
// damage, 6 whom it hits, 9 the invincibility a hit grants, 12 the kind of
// attack and 15 the damage type.

template <int Value>
void apply_number(ParameterKeyContext& c) {
    set_value(c.object, Value, parse_number(c.value));
}

template <int Target>
void apply_target(ParameterKeyContext& c) {
    set_value(c.object, kRandomsValue3, Target);
}

struct AttackKind {
    std::string_view name;
    double kind;
};
constexpr AttackKind kAttackKinds[] = {
    {"WrenchSwing", kWrenchSwing}, {"WrenchSpin", kWrenchSpin}, {"ChargeShot", kChargedShot},
    {"Missile", kMissileAttack},    {"Bomb", kBombAttack},
};

// A name that is no attack kind leaves the value as it was.
void apply_manual_type(ParameterKeyContext& c) {
    for (const AttackKind& attack : kAttackKinds) {
        if (attack.name == c.value) {
            set_value(c.object, kRandomsValue6, attack.kind);
            return;
        }
    }
}

constexpr ParameterKey kHitboxTable[] = {
    parameter_keys::kX,
    parameter_keys::kY,
    parameter_keys::kAngle,
    parameter_keys::kAnimFrame,
    parameter_keys::kWidth,
    parameter_keys::kHeight,
    {"HitEnemy", false, apply_target<static_cast<int>(kHitEnemies)>},
    {"HitAll", false, apply_target<static_cast<int>(kHitAll)>},
    {"HitPlayer", false, apply_target<static_cast<int>(kHitPlayer)>},
    {"Damage", true, apply_number<kRandomsValue2>},
    {"Life", true, apply_number<kRandomsValue1>},
    {"PostInvincible", true, apply_number<kRandomsValue4>},
    {"DamageType", true, apply_number<kRandomsDamageType>},
    {"ManualType", true, apply_manual_type},
};

// The actor and player editors read the keys of the enemy spawner, with
// the edited type's own named values.
ParameterKeyTable actor_keys(const NamedVariableTable& variables) { return {kSpawnNpcKeys.keys, &variables}; }

bool spawners_on(const Frames& frames) { return flag(frames, LevelFlag::kSpawners); }

void edit_first(Frames& frames, Sprite& object, const NamedVariableTable& variables) {
    const std::string text = frames.params.string(2);
    apply_parameter_string(frames, actor_keys(variables), text, ParameterTargets::one(object));
}

// "#" and "!" keys set the box's named values, as for every spawner.
constexpr ParameterKeyTable kSpawnHitboxKeys{kHitboxTable, &kRandomsVariables};

}  // namespace spawners_cpp

// Numbers 1 layer index, 2 x, 3 y; string 4 the hit-box keys. A forced
// scene position applies after the keys.
void spawn_hitbox(Frames& frames) {
    using namespace spawners_cpp;
    const RoutineParameters& p = frames.params;
    const std::string text = p.string(4);
    Sprite& box = spawn_at(frames, create_Randoms, p.number(2), p.number(3), double_to_int(p.number(1)));
    set_value(box, kRandomsType, kHitBoxType);
    const ParameterTargets target = ParameterTargets::one(box);
    apply_parameter_string(frames, kSpawnHitboxKeys, text, target);
    apply_forced_position(frames, target, -1, -1);
}

// String 1 layer name, numbers 2 x, 3 y, string 4 the keys.
void spawn_demo(Frames& frames) {
    using namespace spawners_cpp;
    const RoutineParameters& p = frames.params;
    const std::string text = p.string(4);
    Sprite* actor = create_Demo(double_to_int(p.number(2)), double_to_int(p.number(3)));
    frames.add_instance_on_named_layer(actor, p.string(1));
    const ParameterTargets target = ParameterTargets::one(*actor);
    apply_parameter_string(frames, actor_keys(kDemoVariables), text, target);
    apply_forced_position(frames, target, -1, -1);
}

// Number 1 the fixed value of the instance to edit, string 2 the keys.
void edit_npc(Frames& frames) {
    using namespace spawners_cpp;
    const RoutineParameters& p = frames.params;
    edit_by_fixed_value(frames, frames.list(kNpcList), p.number(1), actor_keys(kNpcVariables), p.string(2), kNpcX,
                        kNpcY);
}

void edit_demo(Frames& frames) {
    using namespace spawners_cpp;
    const RoutineParameters& p = frames.params;
    edit_by_fixed_value(frames, frames.list(kDemoList), p.number(1), actor_keys(kDemoVariables), p.string(2), -1,
                        -1);
}

void edit_mother(Frames& frames) { spawners_cpp::edit_first(frames, player_controller(frames), kMotherVariables); }

void edit_robin(Frames& frames) { spawners_cpp::edit_first(frames, player_sprite(frames), kRobinVariables); }

void edit_scroll(Frames& frames) { spawners_cpp::edit_first(frames, camera(frames), kScrollVariables); }

// Numbers 1 id, 2 x, 3 y, 4 width, 5 height: a wall of the scene.
void spawn_area_box(Frames& frames) {
    using namespace spawners_cpp;
    const RoutineParameters& p = frames.params;
    Sprite& wall = spawn_at(frames, create_object_246, p.number(2), p.number(3), kLayerCollisions);
    wall.set_width(static_cast<float>(p.number(4)));
    wall.set_height(static_cast<float>(p.number(5)));
    set_value(wall, kSolidBlockTag, p.number(1));
}

void destroy_object246_by_value(Frames& frames) {
    using namespace spawners_cpp;
    const double id = frames.params.number(1);
    ObjectList& walls = frames.list(kSolidBlockList);
    SelectionScope saved(frames.selection_stack, walls);
    keep_if(walls, [id](FrameObject& wall) { return value(wall, kSolidBlockTag) == id; });
    each_selected_counted(frames, walls, [](FrameObject& wall) { wall.destroy(); });
}

// String 1 layer name, numbers 2 x, 3 y, 4 dialogue line, 5 wait (kept
// only when its whole part is not 0).
void spawn_object88_on_named_layer(Frames& frames) {
    using namespace spawners_cpp;
    const RoutineParameters& p = frames.params;
    Sprite* box = create_object_88(double_to_int(p.number(2)), double_to_int(p.number(3)));
    frames.add_instance_on_named_layer(box, p.string(1));
    set_value(*box, kTextLineId, p.number(4));
    if (double_to_int(p.number(5)) != 0) {
        set_value(*box, kTextId, p.number(5));
    }
}

// Numbers 1 and 2: the map cell the scene marks as seen.
void mark_map_cell(Frames& frames) {
    using namespace spawners_cpp;
    if (Array* cells = first_array(frames, kMinimapList)) {
        const RoutineParameters& p = frames.params;
        cells->set_double_2d(double_to_int(p.number(1)), double_to_int(p.number(2)), 1);
    }
}

// The entries of the spawners and editors above: each runs its body only
// while the spawners' group is on.
void run_spawn_hitbox(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) spawn_hitbox(frames);
}
void run_spawn_demo(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) spawn_demo(frames);
}
void run_edit_npc(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) edit_npc(frames);
}
void run_edit_demo(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) edit_demo(frames);
}
void run_edit_mother(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) edit_mother(frames);
}
void run_edit_robin(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) edit_robin(frames);
}
void run_edit_scroll(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) edit_scroll(frames);
}
void run_spawn_area_box(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) spawn_area_box(frames);
}
void run_destroy_object246_by_value(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) destroy_object246_by_value(frames);
}
void run_spawn_object88_on_named_layer(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) spawn_object88_on_named_layer(frames);
}
void run_mark_map_cell(Frames& frames) {
    if (spawners_cpp::spawners_on(frames)) mark_map_cell(frames);
}

// String 1 a character's name (its type is "N_" and the name), number 2 a
// layer index, numbers 3 and 4 its offset from the scene's position,
// number 5 the id of the actor that takes it over.
void run_dynamic_create_npc(Frames& frames) {
    using namespace spawners_cpp;
    if (!spawners_on(frames)) {
        return;
    }
    const RoutineParameters& p = frames.params;
    const std::string type_name = "N_" + p.string(1);
    log_line("Dynamic create: ", type_name);
    const Store w = working(frames);
    set_global(frames, kGlobalScratch7, w.number(kCutsceneX) + p.number(3));
    set_global(frames, kGlobalScratch11, w.number(kCutsceneY) + p.number(4));
    const int type = get_object_type_by_name(type_name);
    FrameObject* character = type < 0 ? nullptr
                                      : create_object_by_id(type, double_to_int(global(frames, kGlobalScratch7)),
                                                            double_to_int(global(frames, kGlobalScratch11)));
    if (character == nullptr) {
        log_line("No match found: ", type_name);
    } else {
        frames.add_instance(character, double_to_int(p.number(2)));
    }
    player_sprite(frames).move_to_front();
    const double actor = p.number(5);
    const double x = p.number(3);
    const double y = p.number(4);
    ObjectList& demos = frames.list(kDemoList);
    SelectionScope saved(frames.selection_stack, demos);
    keep_if(demos, [actor](FrameObject& d) { return value(d, kDemoId) == actor; });
    each_selected_counted(frames, demos, [x, y](FrameObject& d) {
        d.set_position(x, y);
        set_value(d, kDemoUid, -1);
    });
}
