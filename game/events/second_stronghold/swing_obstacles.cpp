// The swinging weights of the second stronghold's rooms: an NPC body on a
// chain of Effects links under a pivot, drawn by an Object171 weight,
// swinging like a pendulum or turning full circles, its chain rattling
// once a pass, dropping fireballs at its own pace and hurting the player
// it touches. Its parameters come from the body's "data". While
// "swingdom" is present the weights stand still and hurt no one.
#include <cmath>
#include <string>

#include "game/definitions/values/object171.h"
#include "game/events/enemies/enemies.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace swing_obstacles_cpp {

// The body's box and its enemy values.
constexpr float kBodySize = 60;
constexpr int kBodyFrame = 2;
constexpr ValueSetting kBodyValues[] = {
    {kNpcWidth, kBodySize}, {kNpcHeight, kBodySize}, {kNpcMaxHealth, 140}, {kNpcHealth, 140},
    {kNpcDeathStyle, 1},    {kNpcVulnerable, 1},     {kNpcQuads, 5},       {kNpcDrop, 0},
};

// The tokens of the body's "data", from 1; token 1 is not read here.
struct DataToken {
    int token;
    int value;
};
constexpr DataToken kWholeTokens[] = {
    {2, kSwingWeightSpeed}, {3, kSwingWeightAngle}, {4, kSwingWeightAmplitude},
    {5, kSwingWeightLength}, {6, kSwingWeightMode}, {7, kSwingWeightFireInterval},
};
constexpr int kFireStartToken = 8;

// One chain link for every started kLinkLength pixels of the chain.
constexpr float kLinksPerPixel = 0.03125f;
constexpr int kLinkFrame = 117;

// A pendulum's phase lags its angle by 45 degrees at the weight and by 135
// at its display angle, the way it turns.
constexpr double kBodyLag = 45;
constexpr double kTiltLag = 135;
constexpr double kStraightDown = 90;
// A pass: within this many degrees of straight down (pendulum), or in the
// lower half of the turn (rotor), once per swing.
constexpr float kPassWindow = 10;
constexpr double kPassAwaited = 0;
constexpr double kPassing = 1;
constexpr double kPassSounded = 2;
constexpr double kRattleSound = 12;
constexpr double kRotorRattleRatio = 0.45;
constexpr double kRotorWobble = 15;
constexpr double kRotorWobbleRate = 8;

constexpr double kFireOffset = 20;
constexpr const char* kFireball = "#Type,66,Animation,Fireball,Width*,0.5,Height*,0.5,#Gravity,100";
constexpr const char* kFireFlash = "Animation,Explosion 3,#AnimDestroy,1";
constexpr const char* kBurst = "#Value2,1,#Value3,-90,#Value4,200,#Value5,128,#Value8,200,#Value9,-90,#Value11,0.35";

bool onscreen(const FrameObject& body) { return value(body, kNpcOnScreen) == 1; }

ObjectList& weights(Frames& frames) { return frames.list(kObject171List); }
Sprite& first_weight(Frames& frames) { return first_selected_of(frames, kObject171List); }

// fn(link, weight) for each chain link of the body, with the weight of its
// rank.
template <typename Fn>
void each_link(Frames& frames, const FrameObject& body, Fn&& fn) {
    const double id = value(body, kNpcId);
    narrow(frames, kEffectsList,
           [id](const Sprite& e) { return value(e, kEffectsVariable) == id && value(e, kEffectsType) == kSwingChainEffect; },
           [&] { each_selected_pair(frames.list(kEffectsList), weights(frames), fn); });
}

bool any_weight(Frames& frames, bool (*test)(const Sprite&)) {
    bool found = false;
    each_selected(weights(frames), [&](const Sprite& w) { found = found || test(w); });
    return found;
}

void make_chain(Frames& frames, const Sprite& body, double length) {
    set_global(frames, kGlobalCounter, 0);
    const auto links = static_cast<int>(std::ceil(static_cast<float>(length) * kLinksPerPixel));
    const float share = 1.0f / static_cast<float>(links);
    for (int k = 1; k <= links; ++k) {
        add_global(frames, kGlobalCounter, 1);
        Sprite& link = spawn_at(frames, create_Effects, body.exact_x, body.exact_y, kLayerBack);
        set_value(link, kEffectsType, kSwingChainEffect);
        set_value(link, kEffectsVariable, value(body, kNpcId));
        set_value(link, kEffectsVariable2, static_cast<double>(share) * k);
        link.set_animation("Default2");
        link.force_frame(kLinkFrame);
    }
}

void set_up(Frames& frames, Sprite& body) {
    const std::string& data = string(body, kNpcStrData);
    Sprite& weight = spawn_at(frames, create_object_171, body.exact_x, body.exact_y, kLayerSprites);
    set_value(weight, kSwingWeightBodyId, value(body, kNpcId));
    for (const DataToken& t : kWholeTokens) set_value(weight, t.value, string_to_int(get_token_default(data, t.token)));
    const double fire_start = parse_number(get_token_default(data, kFireStartToken));
    set_value(weight, kSwingWeightFireClock, value(weight, kSwingWeightFireInterval) * fire_start);
    set_value(weight, kSwingWeightPivotX, body.exact_x);
    set_value(weight, kSwingWeightPivotY, body.exact_y);
    weight.move_behind(player_sprite(frames));
    body.force_frame(kBodyFrame);
    apply_values(body, kBodyValues);
    body.set_width(kBodySize);
    body.set_height(kBodySize);
    set_string(body, kNpcStrWeaknesses, kWeaknessesOpen);
    make_chain(frames, body, value(weight, kSwingWeightLength));
}

double sign_of_speed(const Sprite& w) { return sign_of(value(w, kSwingWeightSpeed)); }

void play_rattle(Frames& frames, const Sprite& body, double ratio) {
    call_play_sound_all_npc_object171(frames, kRattleSound, ratio, body.exact_x, -6);
}

// How far the weight hangs from straight down, by its pivot and the
// body's whole pixels.
float off_down(const Sprite& weight, const Sprite& body) {
    const double dy = double_to_int(value(body, kNpcY)) - double_to_int(value(weight, kSwingWeightPivotY));
    const double dx = double_to_int(value(body, kNpcX)) - double_to_int(value(weight, kSwingWeightPivotX));
    return angle_between(static_cast<float>(degrees_atan2(dy, dx)), static_cast<float>(kStraightDown));
}

void sound_pendulum_pass(Frames& frames, Sprite& body) {
    bool near_bottom = false;
    each_selected(weights(frames), [&](const Sprite& w) { near_bottom = near_bottom || off_down(w, body) < kPassWindow; });
    if (near_bottom) set_value(body, kNpcVariable, kPassing);
    if (value(body, kNpcVariable) != kPassing) return;
    set_value(body, kNpcVariable, kPassSounded);
    if (onscreen(body)) play_rattle(frames, body, (random(150) + 400) / 1000.0);
}

void swing_pendulum(Frames& frames, Sprite& body) {
    const Sprite& w = first_weight(frames);
    const double a = value(w, kSwingWeightAmplitude) * sin_degrees(value(w, kSwingWeightAngle) - sign_of_speed(w) * kBodyLag) +
                     kStraightDown;
    set_value(body, kNpcX, value(w, kSwingWeightPivotX) + value(w, kSwingWeightLength) * cos_degrees(a));
    set_value(body, kNpcY, value(w, kSwingWeightPivotY) + value(w, kSwingWeightLength) * sin_degrees(a));
    const auto tilt = [](const Sprite& s) {
        return value(s, kSwingWeightAmplitude) * 0.5 *
               sin_degrees(value(s, kSwingWeightAngle) - sign_of_speed(s) * kTiltLag);
    };
    each_selected(weights(frames), [&](Sprite& s) { s.set_angle(static_cast<float>(tilt(s))); });
    each_link(frames, body, [](Sprite& link, const Sprite& s) {
        const double f = value(link, kEffectsVariable2);
        const double la =
            value(s, kSwingWeightAmplitude) * sin_degrees(value(s, kSwingWeightAngle) - sign_of_speed(s) * kBodyLag * f) +
            kStraightDown;
        const double reach = value(s, kSwingWeightLength) * f;
        link.set_position(value(s, kSwingWeightPivotX) + reach * cos_degrees(la),
                          value(s, kSwingWeightPivotY) + reach * sin_degrees(la));
    });
    each_link(frames, body, [&](Sprite& link, const Sprite& s) {
        link.set_angle(static_cast<float>(tilt(s) * value(link, kEffectsVariable2)));
    });
    bool swung_away = false;
    each_selected(weights(frames), [&](const Sprite& s) { swung_away = swung_away || off_down(s, body) >= kPassWindow; });
    if (value(body, kNpcVariable) >= kPassing && swung_away) set_value(body, kNpcVariable, kPassAwaited);
    if (value(body, kNpcVariable) == kPassAwaited) sound_pendulum_pass(frames, body);
}

bool in_lower_half(const Sprite& w) {
    return value(w, kSwingWeightAngle) >= 90 && value(w, kSwingWeightAngle) < 270;
}
bool past_three_quarters(const Sprite& w) { return value(w, kSwingWeightAngle) >= 270; }

void swing_rotor(Frames& frames, Sprite& body) {
    const Sprite& w = first_weight(frames);
    const double angle = value(w, kSwingWeightAngle);
    set_value(body, kNpcX, value(w, kSwingWeightPivotX) + value(w, kSwingWeightLength) * cos_degrees(angle));
    set_value(body, kNpcY, value(w, kSwingWeightPivotY) + value(w, kSwingWeightLength) * sin_degrees(angle));
    each_selected(weights(frames), [](Sprite& s) {
        s.set_angle(static_cast<float>(kRotorWobble * sin_degrees(kRotorWobbleRate * value(s, kSwingWeightAngle))));
    });
    each_link(frames, body, [](Sprite& link, const Sprite& s) {
        const double f = value(link, kEffectsVariable2);
        const double a = value(s, kSwingWeightAngle);
        const double length = value(s, kSwingWeightLength);
        link.set_position(value(s, kSwingWeightPivotX) + length * cos_degrees(a) * f,
                          value(s, kSwingWeightPivotY) + length * sin_degrees(a) * f);
        link.set_angle(static_cast<float>(a));
    });
    if (value(body, kNpcVariable) >= kPassing && any_weight(frames, past_three_quarters)) {
        set_value(body, kNpcVariable, kPassAwaited);
    }
    if (value(body, kNpcVariable) != kPassAwaited) return;
    if (any_weight(frames, in_lower_half)) set_value(body, kNpcVariable, kPassing);
    if (value(body, kNpcVariable) != kPassing) return;
    set_value(body, kNpcVariable, kPassSounded);
    if (onscreen(body)) play_rattle(frames, body, kRotorRattleRatio);
}

// With the weights whose interval is set selected: those whose clock has
// run a full interval fire.
void drop_fireball(Frames& frames, const Sprite& body) {
    narrow(frames, kObject171List,
           [](const Sprite& w) { return value(w, kSwingWeightFireClock) >= value(w, kSwingWeightFireInterval); }, [&] {
               each_selected(weights(frames),
                             [](Sprite& w) { add_value(w, kSwingWeightFireClock, -value(w, kSwingWeightFireInterval)); });
               const Sprite& w = first_weight(frames);
               const double d = w.get_angle() + 90;
               const double x = w.exact_x + kFireOffset * cos_degrees(d);
               const double y = w.exact_y + kFireOffset * sin_degrees(d);
               call_spawn_effects_all_npc_object171(frames, kSpritesLayerName, x, y, kFireball);
               call_spawn_effects_all_npc_object171(frames, kSpritesLayerName, x, y, kFireFlash);
               call_play_sound_all_npc_object171(frames, 74, 1.7, body.exact_x, -4);
           });
}

// With the body's weights selected.
void update_swing(Frames& frames, Sprite& body) {
    each_selected(weights(frames), [](Sprite& w) {
        if (value(w, kSwingWeightAngle) >= 360) add_value(w, kSwingWeightAngle, -360);
        if (value(w, kSwingWeightAngle) < 0) add_value(w, kSwingWeightAngle, 360);
    });
    // Each narrowing looks first: saving the whole weight list for each body
    // to find that no weight of it passes would cost its length per body.
    const auto in_mode = [&](double mode, void (*swing)(Frames&, Sprite&)) {
        narrow_if_any(frames, kObject171List, value_equals(kSwingWeightMode, mode), [&] { swing(frames, body); });
    };
    in_mode(kSwingPendulum, swing_pendulum);
    in_mode(kSwingRotor, swing_rotor);
    // A weight whose interval is 0 drops nothing: its clock would always
    // have run a full interval.
    const auto firing = [](const Sprite& w) { return value(w, kSwingWeightFireInterval) > 0; };
    if (onscreen(body)) {
        narrow_if_any(frames, kObject171List, firing, [&] {
            each_selected(weights(frames), [](Sprite& w) { add_value(w, kSwingWeightFireClock, sixtieths()); });
            drop_fireball(frames, body);
        });
    }
    if (onscreen(body)) hit_player_on_overlap(frames, body);
}

// With the body's weights selected.
void turn(Frames& frames, Sprite& body) {
    if (working(frames).has(kSwingDom)) return;
    each_selected(weights(frames), [](Sprite& w) {
        add_value(w, kSwingWeightAngle, value(w, kSwingWeightSpeed) * frame_delta);
    });
    update_swing(frames, body);
}

// The chain of the body of its rank flies apart and fades.
void scatter_chain(Frames& frames) {
    const ObjectList& bodies = frames.list(kNpcList);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kSwingChainEffect), [&] {
        narrow_each(frames, kEffectsList,
                    paired_with(bodies,
                                [](const FrameObject& link, const FrameObject& body) {
                                    return value(link, kEffectsVariable) == value(body, kNpcId);
                                }),
                    [](Sprite& link) {
                        set_value(link, kEffectsOpacity, 600);
                        set_value(link, kEffectsSubOpacity, 300);
                        set_value(link, kEffectsMoveDir, random(1600) - 800);
                        set_value(link, kEffectsMoveSpeed, -2500);
                        set_value(link, kEffectsGravity, -random(600) - 200);
                    });
    });
}

// With the weight's bodies selected: the hurt shake, and the burst once
// the body's death is through.
void update_damage(Frames& frames, Sprite& weight) {
    place_red_at_vulnerable_npc(frames, weight);
    const auto exploding = [](const Sprite& b) { return value(b, kNpcVulnerable) <= kEnemyExploding; };
    narrow_if_any(frames, kNpcList, exploding, [&] {
        weight.destroy();
        const Sprite& body = first_selected_of(frames, kNpcList);
        call_spawn_randoms_all_npc(frames, kFrontLayerName, box_centre_x(body), box_centre_y(body), kBurst);
        scatter_chain(frames);
    });
}

// With the weight's bodies selected.
void place_weight(Frames& frames, Sprite& weight) {
    place_selected_npcs(frames);
    const Sprite& body = first_selected_of(frames, kNpcList);
    weight.set_position(body.exact_x, body.exact_y);
    tint_with(weight, Color::white());
    update_damage(frames, weight);
}

}  // namespace swing_obstacles_cpp

void run_swing_obstacles(Frames& frames) {
    using namespace swing_obstacles_cpp;
    run_room_hazards(frames, {kSwingWeightNpc, set_up, turn, kObject171List, kSwingWeightBodyId, place_weight});
}
