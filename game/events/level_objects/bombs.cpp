// Fire bombs and pulse bombs: they pulse in size and colour while the
// effect motion (or, for fire bombs, their own arc) carries them, and leave
// puffs of explosion behind. A fire bomb burns the player; a pulse bomb
// armed by the player hurts enemies and blows up on the first solid it
// newly touches, one thrown by an enemy hurts the player.
#include <string>

#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/vocabulary/overlap_marks.h"

namespace bombs_cpp {

using namespace level_objects;

constexpr int kShownFrame = 4;
constexpr int kFineCollisions = 2;
constexpr Color kPulseRed{255, 0, 0, 255};

// ---------------------------------------------------------------------------
// Fire bombs.

constexpr double kFireBombGravity = 1500;
constexpr double kFireBombDamage = 15;
constexpr double kFireBombBoxSize = 64;
constexpr double kFireBombPuffInterval = 5;   // sixtieths
// The trail counter is checked against 0, not against this value, which is only what each firing
// takes off.
constexpr double kFireBombTrailInterval = 3;  // sixtieths
constexpr int kFireBombPuffHalf = 40;
constexpr const char* kFireBombTrail = "AnimFrame,4,#Resize,-150,#Variable,1";

// ---------------------------------------------------------------------------
// Pulse bombs.

constexpr double kArmedByPlayer = 1;
// Compared with kEffectsVariable, while kArmedByPlayer is compared with kEffectsVariable4. This
// value is also passed on to the hit box as its kRandomsValue3.
constexpr double kThrownByEnemy = 2;
constexpr double kFlying = 0;
constexpr double kLanded = 1;
constexpr double kPulseBombSpeed = 1500;
constexpr double kPulseBombDamage = 9;
constexpr double kArmedBoxSize = 128;
constexpr double kArmedDamage = 80;
constexpr double kArmedInvincibility = 20;
constexpr double kArmedDamageType = 6;
constexpr double kBlastBoxSize = 140;
constexpr double kBlastDamage = 100;
constexpr double kBlastInvincibility = 20;
constexpr double kBlastShake = 5;
constexpr int kBlastSound = 27;
constexpr double kEnemyBombBoxSize = 36;
// The first puff comes at 2 and each one takes off 4. From 0 in steps of 1, the counter fires at
// 2, drops to -2 and needs four more steps to fire again.
constexpr double kPulsePuffFires = 2;     // sixtieths
constexpr double kPulsePuffInterval = 4;  // sixtieths
constexpr int kPulsePuffHalf = 20;

// The size pulse on "life": each threshold's width factor; at the second
// the bomb turns red, at the third white and "life" starts again.
struct Pulse {
    // The fields follow the order of the thresholds, not the size: small holds the largest factor
    // and large the smallest.
    double small, mid, large;
};
constexpr Pulse kFireBombPulse{2.5, 2, 1.5};
constexpr Pulse kPulseBombPulse{1.5, 1, 0.5};

// The checks build on each other, so the last threshold reached decides the width. A fire bomb
// with an image 40 wide becomes 100 at life 2, 80 at 4 and 60 at 6. Below 2 the width stays as it
// was, which after a restart is the last one set. Only the width changes here; the callers run
// keep_aspect afterwards to bring the height along.
void pulse(Sprite& bomb, const Pulse& p) {
    const double life = value(bomb, kEffectsLife);
    const double image_width = bomb.get_image_width();
    if (life >= 2) set_width(bomb, image_width * p.small);
    if (life >= 4) {
        set_width(bomb, image_width * p.mid);
        tint_with(bomb, kPulseRed);
    }
    if (life >= 6) {
        set_width(bomb, image_width * p.large);
        tint_with(bomb, Color::white());
        set_value(bomb, kEffectsLife, 0);
    }
}

// The view's edges, with a margin of the bomb's image beyond them.
struct View {
    double left, top, width, height;
};
// The corner comes from the reference object, but the size comes from the play area globals.
View view_of(Frames& frames) {
    const Sprite& view = reference_object(frames);
    return {view.exact_x, view.exact_y, global(frames, kGlobalPlayWidth), global(frames, kGlobalPlayHeight)};
}
// For a view from 0 to 640 and an image 32 wide, a bomb counts as outside from x = 672 on the
// right and below -32 on the left.
bool beside_or_below_view(const View& v, const Sprite& s) {
    const double w = s.get_image_width();
    return s.exact_x >= v.left + v.width + w || s.exact_x < v.left - w ||
           s.exact_y >= v.top + v.height + s.get_image_height();
}
// Kept apart because only pulse bombs are removed above the view. A fire bomb thrown up past the
// top edge lives on, so that its gravity can bring it back down.
bool above_view(const View& v, const Sprite& s) { return s.exact_y < v.top - s.get_image_height(); }

// An "Explosion" puff at a random point of the square 2 * half + 1 around
// global values 0 and 3; the y offset is drawn first.
void puff_around_scratch(Frames& frames, int layer, int half, const char* animation) {
    // The centre is read from the globals, so callers must write both just before the call. A half
    // of 40 makes the offset start at -40 and draws from a span of 81.
    const double y = global(frames, kGlobalScratch3) - half + random(2 * half + 1);
    const double x = global(frames, kGlobalCounter) - half + random(2 * half + 1);
    Sprite& puff = spawn_at(frames, create_Effects, x, y, layer);
    puff.set_animation(animation);
}

// Makes a new hit box at the bomb on each update, except while the player's cutscene flag is 1.
// The damage is read from kEffectsVariable4, so the default must be filled in before this runs.
void burn_player_under_fire_bomb(Frames& frames, Sprite& bomb) {
    if (value(player_controller(frames), kMotherCutscene) == 1.0) return;
    Sprite& box = new_hit_box(frames, kLayerSprites, bomb.exact_x, bomb.exact_y, kFireBombBoxSize);
    set_value(box, kRandomsValue2, value(bomb, kEffectsVariable4));
    set_value(box, kRandomsValue3, kHitPlayer);
}

// Moves by the current speed and only then adds gravity to the fall speed. At 60 updates per
// second the default gravity adds 25 pixels per second each time, so a bomb starting at rest does
// not move down in its first update. The puff and trail counters that update_fire_bombs checks
// later also advance here.
void fly_fire_bomb(Frames& frames, Sprite& bomb) {
    bomb.set_position(bomb.exact_x + value(bomb, kEffectsMoveDir) * frame_delta,
                      bomb.exact_y + value(bomb, kEffectsVariable) * frame_delta);
    add_value(bomb, kEffectsVariable, value(bomb, kEffectsVariable2) * frame_delta);
    // pulse has already set the width in this update, so the height is matched to it before the
    // bomb is tested against the view.
    keep_aspect(bomb);
    add_value(bomb, kEffectsVariable3, sixtieths());
    add_value(bomb, kEffectsVariable8, sixtieths());
    burn_player_under_fire_bomb(frames, bomb);
}

// Both lists' selections come back; the bombs newly touching a solid are
// marked as landed.
void test_pulse_bomb_landing(Frames& frames) {
    SelectionScope bombs(frames.selection_stack, frames.list(kEffectsList));
    SelectionScope solids(frames.selection_stack, frames.list(kGroupObstacles));
    // The landing test must see all obstacles, whatever was selected before; the scope above puts
    // the earlier selection back, on the early return too.
    frames.list(kGroupObstacles).select_all();
    if (!edge_overlap(frames, kEffectsList, kGroupObstacles, OverlapMark::kPulseBombLanding)) return;
    // After the overlap test, the selection holds only the bombs that have just begun to touch a
    // solid, so bombs resting against one from before are not marked.
    each_selected(frames.list(kEffectsList), [](Sprite& bomb) { set_value(bomb, kEffectsVariable6, kLanded); });
}

// Needs at least one selected bomb, since the result is used without a null check. It is called
// from inside narrowed blocks for that reason.
Sprite& first_of(Frames& frames) { return as_sprite(*frames.list(kEffectsList).first_selected()); }

// Makes one hit box for all armed bombs in flight, placed on the first of them, and not one per
// bomb. The landing test, however, covers each of them.
void arm_pulse_bombs(Frames& frames) {
    Sprite& first = first_of(frames);
    Sprite& box = new_hit_box(frames, layer_index_of(first), first.exact_x, first.exact_y, kArmedBoxSize);
    set_value(box, kRandomsValue2, kArmedDamage);
    set_value(box, kRandomsValue3, kHitEnemies);
    set_value(box, kRandomsValue4, kArmedInvincibility);
    set_value(box, kRandomsDamageType, kArmedDamageType);
    each_selected(frames.list(kEffectsList), [](Sprite& bomb) {
        bomb.set_collision_mode(kFineCollisions);
        // Shrinks the bomb to a quarter before the landing test, so an image 40 wide is tested at
        // 10. Later in the same update pulse sets the width again if life has reached 2.
        set_width(bomb, bomb.get_image_width() * 0.25);
        keep_aspect(bomb);
    });
    test_pulse_bomb_landing(frames);
}

// All landed bombs go off as a single blast: one sound, one emitter and one hit box, at the first
// bomb's position. The bombs are destroyed last, because the first one is read throughout.
void explode_pulse_bombs(Frames& frames) {
    Sprite& first = first_of(frames);
    call_play_sound_all_effects(frames, kBlastSound, 1.35, first.exact_x, -9);
    Sprite& ring = spawn_at(frames, create_Randoms, first.exact_x, first.exact_y, kLayerBack);
    set_value(ring, kRandomsType, kEmitterType);
    set_value(ring, kRandomsValue2, kBlastFanEmitter);
    set_value(ring, kRandomsValue3, value(first, kEffectsMoveDir));
    set_value(camera(frames), kScrollShake, kBlastShake);
    Sprite& box = new_hit_box(frames, kLayerCollisions, first.exact_x, first.exact_y, kBlastBoxSize);
    set_value(box, kRandomsValue2, kBlastDamage);
    set_value(box, kRandomsValue3, kHitEnemies);
    set_value(box, kRandomsValue4, kBlastInvincibility);
    set_value(box, kRandomsValue6, kBombAttack);
    set_value(box, kRandomsDamageType, kDamageTypeBlast);
    each_selected(frames.list(kEffectsList), [](Sprite& bomb) { bomb.destroy(); });
}

}  // namespace bombs_cpp

// Defaults come first because flight reads the gravity and the hit box reads the damage. The view
// test follows the motion, so it judges the bombs where they now are.
void update_fire_bombs(Frames& frames) {
    using namespace bombs_cpp;
    ObjectList& bombs = frames.list(kEffectsList);
    each_selected(bombs, [](Sprite& bomb) {
        defaulted(bomb, kEffectsVariable2, kFireBombGravity);
        defaulted(bomb, kEffectsVariable4, kFireBombDamage);
        bomb.force_frame(kShownFrame);
        pulse(bomb, kFireBombPulse);
    });
    each_selected_counted(frames, bombs, [&](Sprite& bomb) { fly_fire_bomb(frames, bomb); });
    const View view = view_of(frames);
    narrow_each(frames, kEffectsList, [&](const Sprite& s) { return beside_or_below_view(view, s); },
                [](Sprite& bomb) { bomb.destroy(); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable3) >= kFireBombPuffInterval; },
                [&](Sprite& bomb) {
                    // Subtracting keeps any overshoot: a counter at 5.5 goes on from 0.5, not from
                    // 0.
                    add_value(bomb, kEffectsVariable3, -kFireBombPuffInterval);
                    // These two globals are the centre that puff_around_scratch reads, so they are
                    // rewritten for each bomb.
                    set_global(frames, kGlobalCounter, bomb.exact_x);
                    set_global(frames, kGlobalScratch3, bomb.exact_y);
                    puff_around_scratch(frames, kLayerCollisions, kFireBombPuffHalf, "Explosion 2");
                });
    // Firing at 0 and then taking off 3 gives one trail piece every three steps. A new bomb
    // starting at 0 has already been stepped to 1 in flight, so it leaves its first piece in its
    // first update.
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable8) >= 0.0; },
                [&](Sprite& bomb) {
                    add_value(bomb, kEffectsVariable8, -kFireBombTrailInterval);
                    call_spawn_effects_n_all_effects_object272(frames, layer_index_of(bomb), bomb.exact_x,
                                                               bomb.exact_y, kFireBombTrail);
                });
}

// Arming runs before the blast check, so a bomb marked as landed by the touch test can explode in
// the same update. A landed bomb whose kEffectsVariable8 is not 0 does not explode.
void update_pulse_bombs(Frames& frames) {
    using namespace bombs_cpp;
    narrow(frames, kEffectsList,
           [](const Sprite& s) {
               return value(s, kEffectsVariable6) == kFlying && value(s, kEffectsVariable4) == kArmedByPlayer;
           },
           [&] { arm_pulse_bombs(frames); });
    narrow(frames, kEffectsList,
           [](const Sprite& s) { return value(s, kEffectsVariable6) == kLanded && value(s, kEffectsVariable8) == 0.0; },
           [&] { explode_pulse_bombs(frames); });
    ObjectList& bombs = frames.list(kEffectsList);
    each_selected(bombs, [](Sprite& bomb) {
        defaulted(bomb, kEffectsMoveSpeed, kPulseBombSpeed);
        // This variable has two uses: the value 1 marks a bomb armed by the player, and for a bomb
        // thrown by an enemy it is the damage given to the hit box. The default therefore has to
        // be in place before that box is made.
        defaulted(bomb, kEffectsVariable4, kPulseBombDamage);
        bomb.force_frame(kShownFrame);
        pulse(bomb, kPulseBombPulse);
    });
    each_selected(bombs, [](Sprite& bomb) {
        keep_aspect(bomb);
        add_value(bomb, kEffectsVariable3, sixtieths());
    });
    // One hit box serves all the enemy bombs selected, with the position and damage of the first.
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) == kThrownByEnemy; }, [&] {
        Sprite& first = first_of(frames);
        Sprite& box = new_hit_box(frames, kLayerBack, first.exact_x, first.exact_y, kEnemyBombBoxSize);
        set_value(box, kRandomsValue2, value(first, kEffectsVariable4));
        set_value(box, kRandomsValue3, value(first, kEffectsVariable));
    });
    const View view = view_of(frames);
    narrow_each(frames, kEffectsList,
                [&](const Sprite& s) { return beside_or_below_view(view, s) || above_view(view, s); },
                [](Sprite& bomb) { bomb.destroy(); });
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable3) >= kPulsePuffFires; }, [&] {
        // Every bomb that is due steps its counter back, but only the first one gives off a puff,
        // so bombs due together share one.
        each_selected(bombs, [](Sprite& bomb) { add_value(bomb, kEffectsVariable3, -kPulsePuffInterval); });
        Sprite& first = first_of(frames);
        set_global(frames, kGlobalCounter, first.exact_x);
        set_global(frames, kGlobalScratch3, first.exact_y);
        // The layer goes through a global as a number and is turned back into an integer for the
        // spawn, so kGlobalScratch11 is overwritten each time a puff is made.
        set_global(frames, kGlobalScratch11, layer_index_of(first));
        puff_around_scratch(frames, double_to_int(global(frames, kGlobalScratch11)), kPulsePuffHalf, "Explosion 1");
    });
}
