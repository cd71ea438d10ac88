#pragma once
// Parameter strings: comma-separated keys and values that a spawner or an
// editor applies to one new instance or to a selection
// ("Animation,Explosion 2,#MoveDir,-90,#MoveSpeed,800"). One engine reads
// every such string; a routine differs from another only in its key table
// and in what it does before and after the tokens.
//
// The reading state lives in the working store ("switchcheck",
// "tokencount", "token1", "token2"), where init_parameter_keys creates it;
// while those keys are absent a string applies no key at all. Tokens are
// numbered from 1 and empty tokens count. Tokens alternate between keys and
// values: a key that takes a value skips the token after it, a value-less
// key does not, and a token that is no key of the table is ignored together
// with the token after it. Keys match exactly (case and blanks count).
#include <span>
#include <string>
#include <string_view>

#include "game/definitions/named_variables.h"
#include "game/events/vocabulary/selection_steps.h"
#include "runtime/object_list.h"

class FrameObject;
class Frames;

// One key being applied to one instance.
struct ParameterKeyContext {
    Frames& frames;
    FrameObject& object;
    // The key as written, and the token after it (its value, or the next
    // key for a value-less key; "" past the end).
    const std::string& key;
    const std::string& value;
};

struct ParameterKey {
    std::string_view text;
    bool takes_value;
    void (*apply)(ParameterKeyContext&);
};

struct ParameterKeyTable {
    std::span<const ParameterKey> keys;
    // The type whose setters "#name" (an alterable value) and "!name" (an
    // alterable string) reach; null when the routine knows no such keys.
    const NamedVariableTable* variables;
};

// The instances a string applies to: one instance, or the current
// selection of a list (each key to each selected instance, in selection
// order, before the next token is read).
class ParameterTargets {
public:
    static ParameterTargets one(FrameObject& object) { return ParameterTargets(&object, nullptr); }
    static ParameterTargets selection(ObjectList& list) { return ParameterTargets(nullptr, &list); }

    template <typename Fn>
    void each(Fn&& fn) const;

private:
    ParameterTargets(FrameObject* object, ObjectList* list) : object_(object), list_(list) {}
    FrameObject* object_;
    ObjectList* list_;
};

// Resets the reading state and applies the text's keys to the targets.
void apply_parameter_string(Frames& frames, const ParameterKeyTable& table, const std::string& text,
                            ParameterTargets targets);

// A position forced by the scene-script interpreter (working "cutscene_x",
// "cutscene_y"; 0 means none), consumed by the first routine that sees it:
// onto every target, and into the targets' values x_value and y_value
// unless those are -1, then cleared.
void apply_forced_position(Frames& frames, ParameterTargets targets, int x_value, int y_value);

// An editor: the list's current selection narrowed to the instances whose
// fixed value is `wanted` and, when one remains, the text applied to them,
// then the forced position; the caller's selection stays as it was.
void edit_by_fixed_value(Frames& frames, ObjectList& list, double wanted, const ParameterKeyTable& table,
                         const std::string& text, int x_value, int y_value);

// The keys the spawners and editors share, to build key tables from.
namespace parameter_keys {

void apply_x(ParameterKeyContext&);
void apply_y(ParameterKeyContext&);
void apply_angle(ParameterKeyContext&);
void apply_anim_frame(ParameterKeyContext&);
void apply_anim_speed(ParameterKeyContext&);
void apply_anim_resume(ParameterKeyContext&);
void apply_anim_play(ParameterKeyContext&);
void apply_opacity(ParameterKeyContext&);
void apply_filter(ParameterKeyContext&);
void apply_invisible(ParameterKeyContext&);
void apply_visible(ParameterKeyContext&);
void apply_width(ParameterKeyContext&);
void apply_height(ParameterKeyContext&);
void apply_width_times(ParameterKeyContext&);
void apply_height_times(ParameterKeyContext&);
void apply_front(ParameterKeyContext&);
void apply_back(ParameterKeyContext&);
void apply_per_pixel(ParameterKeyContext&);
void apply_animation(ParameterKeyContext&);
void apply_layer(ParameterKeyContext&);
void apply_behind(ParameterKeyContext&);
void apply_in_front(ParameterKeyContext&);
void apply_random_x(ParameterKeyContext&);
void apply_random_y(ParameterKeyContext&);
void apply_destroy(ParameterKeyContext&);

inline constexpr ParameterKey kX{"X", true, apply_x};
inline constexpr ParameterKey kY{"Y", true, apply_y};
inline constexpr ParameterKey kAngle{"Angle", true, apply_angle};
inline constexpr ParameterKey kAnimFrame{"AnimFrame", true, apply_anim_frame};
inline constexpr ParameterKey kAnimSpeed{"AnimSpeed", true, apply_anim_speed};
inline constexpr ParameterKey kAnimResume{"AnimResume", false, apply_anim_resume};
inline constexpr ParameterKey kAnimPlay{"AnimPlay", false, apply_anim_play};
inline constexpr ParameterKey kOpacity{"Opacity", true, apply_opacity};
inline constexpr ParameterKey kFilter{"Filter", true, apply_filter};
inline constexpr ParameterKey kInvisible{"Invisible", false, apply_invisible};
inline constexpr ParameterKey kVisible{"Visible", false, apply_visible};
inline constexpr ParameterKey kWidth{"Width", true, apply_width};
inline constexpr ParameterKey kHeight{"Height", true, apply_height};
inline constexpr ParameterKey kWidthTimes{"Width*", true, apply_width_times};
inline constexpr ParameterKey kHeightTimes{"Height*", true, apply_height_times};
inline constexpr ParameterKey kFront{"Front", false, apply_front};
inline constexpr ParameterKey kBack{"Back", false, apply_back};
inline constexpr ParameterKey kPerPixel{"Per Pixel", false, apply_per_pixel};
inline constexpr ParameterKey kAnimation{"Animation", true, apply_animation};
inline constexpr ParameterKey kLayer{"Layer", true, apply_layer};
inline constexpr ParameterKey kBehind{"Behind", true, apply_behind};
inline constexpr ParameterKey kInFront{"InFront", true, apply_in_front};
inline constexpr ParameterKey kRandomX{"RandomX", true, apply_random_x};
inline constexpr ParameterKey kRandomY{"RandomY", true, apply_random_y};
// Takes the token after it as its value, so that token is never read as a key.
inline constexpr ParameterKey kDestroy{"Destroy", true, apply_destroy};

}  // namespace parameter_keys

// The key tables of the four routines built here.
extern const ParameterKeyTable kSpawnEffectsKeys;
extern const ParameterKeyTable kSpawnNpcKeys;
extern const ParameterKeyTable kSpawnRandomsKeys;
extern const ParameterKeyTable kEditEffectsKeys;

template <typename Fn>
void ParameterTargets::each(Fn&& fn) const {
    if (object_ != nullptr) {
        fn(*object_);
        return;
    }
    each_selected<FrameObject>(*list_, fn);
}
