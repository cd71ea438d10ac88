#include "game/events/vocabulary/parameter_strings.h"

#include <algorithm>
#include <cstdint>

#include "game/definitions/creators.h"
#include "game/definitions/object_names.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frames.h"
#include "runtime/sprite.h"
#include "runtime/text.h"

namespace parameter_strings_cpp {

Sprite& sprite(ParameterKeyContext& c) { return static_cast<Sprite&>(c.object); }
int int_value(const ParameterKeyContext& c) { return string_to_int(c.value); }
double real_value(const ParameterKeyContext& c) { return parse_number(c.value); }

// The first instance of the list of the type named by the value; null when
// the name is no type or its list holds no instance (a default instance is
// not a place in any z-order).
FrameObject* first_of_named_type(const ParameterKeyContext& c) {
    const int type = get_object_type_by_name(c.value);
    if (type < 0) {
        return nullptr;
    }
    ObjectList& list = c.frames.list(type);
    return list.empty() ? nullptr : list.instance(1);
}

// x - n / 2 + random(n), one draw.
double randomised(int position, int n) {
    return position - static_cast<float>(n) * 0.5 + random(n);
}

// One step of the reading: the current token is a key unless the previous
// one was a key that took it as its value. The steps read the text through
// one cursor, in order, so a string of any length is read once.
void read_pair(Frames& frames, const ParameterKeyTable& table, TokenCursor& text, ParameterTargets targets) {
    Store w = working(frames);
    if (w.number(kSwitchCheck) != 0.0) {
        return;
    }
    const int n = double_to_int(w.number(kTokenCount));
    w.set_text(kToken1, text.token(n));
    w.set_text(kToken2, text.token(double_to_int(w.number(kTokenCount) + 1.0)));

    // Copies: a key's effect may write the store.
    const std::string key = w.text(kToken1);
    const std::string value = w.text(kToken2);
    if (table.variables != nullptr && !key.empty() && (key[0] == '#' || key[0] == '!')) {
        const std::string_view name = std::string_view(key).substr(1);
        targets.each([&](FrameObject& object) {
            if (key[0] == '#') {
                set_value_by_name(object, *table.variables, name, parse_number(value));
            } else {
                set_string_by_name(object, *table.variables, name, value);
            }
        });
        return;
    }
    for (const ParameterKey& entry : table.keys) {
        if (entry.text != key) {
            continue;
        }
        targets.each([&](FrameObject& object) {
            ParameterKeyContext context{frames, object, key, value};
            entry.apply(context);
        });
        if (!entry.takes_value) {
            w.set(kSwitchCheck, 1);
        }
        return;
    }
}

}  // namespace parameter_strings_cpp

void apply_forced_position(Frames& frames, ParameterTargets targets, int x_value, int y_value) {
    using namespace parameter_strings_cpp;
    Store w = working(frames);
    const double forced_x = w.number(kCutsceneX);
    if (forced_x != 0.0) {
        targets.each([&](FrameObject& object) {
            object.set_x(forced_x);
            if (x_value >= 0) set_value(object, x_value, forced_x);
        });
        w.set(kCutsceneX, 0);
    }
    const double forced_y = w.number(kCutsceneY);
    if (forced_y != 0.0) {
        targets.each([&](FrameObject& object) {
            object.set_y(forced_y);
            if (y_value >= 0) set_value(object, y_value, forced_y);
        });
        w.set(kCutsceneY, 0);
    }
}

namespace parameter_strings_cpp {

// While a scene plays, objects made for it are marked as the scene's.
bool scene_playing(Frames& frames) { return value(player_controller(frames), kMotherCutscene) == 1.0; }

using namespace parameter_keys;

constexpr ParameterKey kSpawnEffectsTable[] = {
    kX,         kY,       kAngle,         kAnimFrame,   kAnimSpeed, kAnimResume, kAnimPlay, kOpacity,
    kFilter,    kInvisible, kVisible,     kWidth,       kHeight,    kWidthTimes, kHeightTimes, kFront,
    kBack,      kPerPixel, kAnimation,    kLayer,       kBehind,    kInFront,    kRandomX,  kRandomY,
};
constexpr ParameterKey kSpawnNpcTable[] = {
    kX,      kY,         kAngle,     kAnimFrame, kAnimSpeed, kAnimResume, kAnimPlay, kOpacity, kFilter,
    kInvisible, kVisible, kWidth,    kHeight,    kFront,     kBack,       kAnimation, kLayer,
};
constexpr ParameterKey kSpawnRandomsTable[] = {
    kX, kY, kAngle, kAnimFrame, kFilter, kVisible, kWidth, kHeight, kBehind, kBack, kInFront, kRandomX, kRandomY,
};
constexpr ParameterKey kEditEffectsTable[] = {
    kX,      kY,         kAngle,      kAnimFrame,  kAnimSpeed, kAnimResume, kAnimPlay,  kOpacity,
    kFilter, kInvisible, kVisible,    kWidth,      kHeight,    kWidthTimes, kHeightTimes, kFront,
    kBack,   kPerPixel,  kAnimation,  kLayer,      kBehind,    kInFront,    kDestroy,
};

}  // namespace parameter_strings_cpp

// The keys.

namespace parameter_keys {

using namespace parameter_strings_cpp;

void apply_x(ParameterKeyContext& c) { c.object.set_x(int_value(c)); }
void apply_y(ParameterKeyContext& c) { c.object.set_y(int_value(c)); }
void apply_angle(ParameterKeyContext& c) { sprite(c).set_angle(static_cast<float>(real_value(c))); }
void apply_anim_frame(ParameterKeyContext& c) { sprite(c).force_frame(int_value(c)); }
void apply_anim_speed(ParameterKeyContext& c) { sprite(c).set_animation_speed(static_cast<float>(int_value(c))); }
void apply_anim_resume(ParameterKeyContext& c) { sprite(c).resume_animation(); }
void apply_anim_play(ParameterKeyContext& c) { sprite(c).restart_animation(); }

// Percent to an alpha byte, in single precision, truncated, then held to 0..255.
void apply_opacity(ParameterKeyContext& c) {
    const float alpha = static_cast<float>(real_value(c)) / 100.0f * 255.0f;
    Color& color = c.object.blend_color;
    color.set(color.r, color.g, color.b, double_to_int(alpha));
}

// A packed colour with red in the lowest byte; the alpha stays.
void apply_filter(ParameterKeyContext& c) {
    const auto packed = static_cast<std::uint32_t>(int_value(c));
    Color& color = c.object.blend_color;
    color.set(static_cast<int>(packed & 255u), static_cast<int>((packed >> 8) & 255u),
              static_cast<int>((packed >> 16) & 255u), color.a);
}

void apply_invisible(ParameterKeyContext& c) { c.object.set_visible(false); }
void apply_visible(ParameterKeyContext& c) { c.object.set_visible(true); }
void apply_width(ParameterKeyContext& c) { sprite(c).set_width(static_cast<float>(int_value(c))); }
void apply_height(ParameterKeyContext& c) { sprite(c).set_height(static_cast<float>(int_value(c))); }
void apply_width_times(ParameterKeyContext& c) {
    sprite(c).set_width(static_cast<float>(sprite(c).get_scaled_width() * real_value(c)));
}
void apply_height_times(ParameterKeyContext& c) {
    sprite(c).set_height(static_cast<float>(sprite(c).get_scaled_height() * real_value(c)));
}
void apply_front(ParameterKeyContext& c) { c.object.move_to_front(); }
void apply_back(ParameterKeyContext& c) { c.object.move_to_back(); }
// Collisions by the image mask.
void apply_per_pixel(ParameterKeyContext& c) { sprite(c).set_collision_mode(3); }
void apply_animation(ParameterKeyContext& c) { sprite(c).set_animation(c.value); }
void apply_layer(ParameterKeyContext& c) { c.object.set_layer_by_name(c.value); }

// With no instance of that name to stand against, the order stays.
void apply_behind(ParameterKeyContext& c) {
    if (FrameObject* other = first_of_named_type(c)) {
        c.object.move_behind(*other);
    }
}
void apply_in_front(ParameterKeyContext& c) {
    if (FrameObject* other = first_of_named_type(c)) {
        c.object.move_front(*other);
    }
}

void apply_random_x(ParameterKeyContext& c) { c.object.set_x(randomised(c.object.get_x(), int_value(c))); }
void apply_random_y(ParameterKeyContext& c) { c.object.set_y(randomised(c.object.get_y(), int_value(c))); }
void apply_destroy(ParameterKeyContext& c) { c.object.destroy(); }

}  // namespace parameter_keys

const ParameterKeyTable kSpawnEffectsKeys{parameter_strings_cpp::kSpawnEffectsTable, &kEffectsVariables};
const ParameterKeyTable kSpawnNpcKeys{parameter_strings_cpp::kSpawnNpcTable, &kNpcVariables};
const ParameterKeyTable kSpawnRandomsKeys{parameter_strings_cpp::kSpawnRandomsTable, &kRandomsVariables};
const ParameterKeyTable kEditEffectsKeys{parameter_strings_cpp::kEditEffectsTable, &kEffectsVariables};

// The engine.

void apply_parameter_string(Frames& frames, const ParameterKeyTable& table, const std::string& text,
                            ParameterTargets targets) {
    using namespace parameter_strings_cpp;
    Store w = working(frames);
    w.set(kSwitchCheck, 1);
    w.set(kTokenCount, 0);
    if (text.empty()) {
        return;
    }
    const int count = count_tokens(text, token_delimiter);
    TokenCursor tokens(text, token_delimiter);
    for (int i = 0; i < count; ++i) {
        w.add(kTokenCount, 1);
        w.set(kSwitchCheck, 1.0 - w.number(kSwitchCheck));
        read_pair(frames, table, tokens, targets);
    }
}

void init_parameter_keys(Frames& frames) {
    using namespace parameter_strings_cpp;
    Store w = working(frames);
    w.insert(kParameter, 0);
    w.insert(kTokenCount, 0);
    w.insert_text(kToken1, "");
    w.insert_text(kToken2, "");
    w.insert(kSwitchCheck, 0);
    w.insert(kVariable, 0);
}

// The routines' bodies; their entries follow them. A spawner hands no
// instance back, so with its type's list full it makes none: the commit
// would not keep it, and a crowd's refused effects would hold their memory
// until the next destroy pass.

void spawn_effects(Frames& frames) {
    using namespace parameter_strings_cpp;
    const RoutineParameters& p = frames.params;
    if (frames.type_list_full(kEffectsList)) {
        return;
    }
    const std::string text = p.string(4);
    FrameObject* effect = create_Effects(double_to_int(p.number(2)), double_to_int(p.number(3)));
    frames.add_instance(effect, double_to_int(p.number(1)));
    const ParameterTargets target = ParameterTargets::one(*effect);
    apply_forced_position(frames, target, -1, -1);
    apply_parameter_string(frames, kSpawnEffectsKeys, text, target);
    // The tokens may have marked it already, either way.
    if (scene_playing(frames) && value(*effect, kEffectsCutsceneMade) == 0.0) {
        set_value(*effect, kEffectsCutsceneMade, 1);
    }
}

void spawn_npc(Frames& frames) {
    using namespace parameter_strings_cpp;
    const RoutineParameters& p = frames.params;
    if (frames.type_list_full(kNpcList)) {
        return;
    }
    const std::string text = p.string(4);
    FrameObject* npc = create_NPC(double_to_int(p.number(2)), double_to_int(p.number(3)));
    frames.add_instance_on_named_layer(npc, p.string(1));
    const ParameterTargets target = ParameterTargets::one(*npc);
    apply_parameter_string(frames, kSpawnNpcKeys, text, target);
    apply_forced_position(frames, target, kNpcX, kNpcY);
}

void spawn_randoms(Frames& frames) {
    using namespace parameter_strings_cpp;
    const RoutineParameters& p = frames.params;
    if (frames.type_list_full(kRandomsList)) {
        return;
    }
    const std::string text = p.string(4);
    FrameObject* randoms = create_Randoms(double_to_int(p.number(2)), double_to_int(p.number(3)));
    frames.add_instance(randoms, double_to_int(p.number(1)));
    set_value(*randoms, kRandomsType, kEmitterType);
    // Marked before the tokens, so that a token can unmark it.
    if (scene_playing(frames)) {
        set_value(*randoms, kRandomsCutsceneMade, 1);
    }
    const ParameterTargets target = ParameterTargets::one(*randoms);
    apply_forced_position(frames, target, -1, -1);
    apply_parameter_string(frames, kSpawnRandomsKeys, text, target);
}

void edit_effects(Frames& frames) {
    using namespace parameter_strings_cpp;
    const RoutineParameters& p = frames.params;
    edit_by_fixed_value(frames, frames.list(kEffectsList), p.number(1), kEditEffectsKeys, p.string(2), -1, -1);
}

// The entries: each runs its body only while the spawners' group is on.
void run_spawn_effects(Frames& frames) {
    if (flag(frames, LevelFlag::kSpawners)) spawn_effects(frames);
}
void run_spawn_npc(Frames& frames) {
    if (flag(frames, LevelFlag::kSpawners)) spawn_npc(frames);
}
void run_spawn_randoms(Frames& frames) {
    if (flag(frames, LevelFlag::kSpawners)) spawn_randoms(frames);
}
void run_edit_effects(Frames& frames) {
    if (flag(frames, LevelFlag::kSpawners)) edit_effects(frames);
}

void edit_by_fixed_value(Frames& frames, ObjectList& list, double wanted, const ParameterKeyTable& table,
                         const std::string& text, int x_value, int y_value) {
    // A copy: the keys may start nested calls that rewrite the block.
    const std::string parameters = text;
    SelectionScope saved(frames.selection_stack, list);
    if (keep_if(list, [wanted](FrameObject& o) { return o.get_fixed_value() == wanted; }) == 0) {
        return;
    }
    const ParameterTargets targets = ParameterTargets::selection(list);
    apply_parameter_string(frames, table, parameters, targets);
    apply_forced_position(frames, targets, x_value, y_value);
}
