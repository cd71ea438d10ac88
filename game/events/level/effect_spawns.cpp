// Shared routines that make effects: the landing impact, the tremor, the
// parry flash, the explosion, stack-charge quads, subtractive lights, the
// target-marker pairs, forest trees, hit marks and the Silver dash keys.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object223.h"
#include "game/events/level/level.h"

namespace effect_spawns_cpp {

// A sound of the routine's own, made through the sound routine with the
// calling routine's numbers kept.
struct EffectSound {
    double number;
    double ratio;
    double volume_db;
};
constexpr EffectSound kImpactSound{29, 0.8, -3};
// Shares sound number 29 with the impact, at ratio 0.35 instead of 0.8 and 2 dB lower, so a change
// to that sound is heard in both.
constexpr EffectSound kTremorSound{29, 0.35, -5};
constexpr EffectSound kExplosionSound{98, 1, 0};
constexpr EffectSound kParrySound{58, 1, 0};
constexpr double kParryChannel = 28;

// The guard lives until this function returns, so the caller's numbers are back in place for
// whatever it reads next. The width must be that of the calling routine, or 0 when it has no
// numbers to keep.
void play_kept(Frames& frames, int width, const EffectSound& sound, double x) {
    NestedCallGuard kept(frames.params, width);
    call_routine(frames, kPlaySound, sound.number, sound.ratio, x, sound.volume_db);
}

// A piece of grey debris flung up from (x, y), driven by the level-wide
// effects; value 4 and value 5 set how far and how high.
void spawn_debris(Frames& frames, double x, double y, double value4, double value5) {
    Sprite& piece = spawn_at(frames, create_Randoms, x, y, kLayerFront);
    set_value(piece, kRandomsType, kEmitterType);
    set_value(piece, kRandomsGrey, 1);
    set_value(piece, kRandomsValue2, 1);
    set_value(piece, kRandomsValue3, 90);
    set_value(piece, kRandomsValue4, value4);
    set_value(piece, kRandomsValue5, value5);
}

// Counts the pieces of the tremor as well as those of impacts and explosions; the tremor spaces
// its pieces 320 apart, so a higher count also widens the stretch it covers.
constexpr int kDebrisPieces = 4;

void spawn_four_debris(Frames& frames, double x, double y) {
    for (int i = 0; i < kDebrisPieces; ++i) {
        spawn_debris(frames, x, y, 500, 180);
    }
}

// The white flash of a hit, fading out.
void spawn_flash(Frames& frames, double x, double y) {
    Sprite& flash = spawn_at(frames, create_Effects, x, y, kLayerFront);
    flash.force_frame(12);
    set_value(flash, kEffectsSubOpacity, 800);
}

// Numbers 1 x, 2 y, 3 drop, 5 a value the falling piece carries.
void spawn_impact(Frames& frames) {
    const RoutineParameters& p = frames.params;
    const double x = p.number(1);
    const double y = p.number(2);
    spawn_four_debris(frames, x, y);
    Sprite& falling = spawn_at(frames, create_Effects, x, y, kLayerFront);
    falling.force_frame(42);
    set_value(falling, kEffectsType, kImpactPieceEffect);
    // Turns the drop, which is relative to the impact, into a position in the room: y 200 with a
    // drop of 150 stores 350.
    set_value(falling, kEffectsVariable, p.number(3) + y);
    set_value(falling, kEffectsVariable3, p.number(5));
    frames.move_to_layer(falling, kLayerCollisions);
    spawn_flash(frames, x, y);
}

void parry(Frames& frames) {
    const RoutineParameters& p = frames.params;
    {
        // p refers to the live parameters, which the nested call fills with the sound's own
        // numbers. The inner block ends the guard before spawn_flash reads numbers 1 and 2;
        // without it the flash would be placed by the sound's numbers.
        NestedCallGuard kept(frames.params, kParry.width);
        call_routine(frames, kPlaySoundOnChannel, kParrySound.number, kParrySound.ratio, p.number(1),
                     kParrySound.volume_db, kParryChannel);
    }
    spawn_flash(frames, p.number(1), p.number(2));
    // Some callers run before the key exists.
    Store w = working(frames);
    // The insert creates a missing key but leaves a present one at its current value, so the set
    // is what renews the 20 on a repeated parry. While the key exists, run_spawn_hit_mark makes no
    // marks.
    w.insert(kNoDeflect, 20);
    w.set(kNoDeflect, 20);
    // Only ever lengthens the pause: 3 becomes 8, while a pause of 12 already under way stays at
    // 12.
    if (global(frames, kGlobalHitPause) < 8) {
        set_global(frames, kGlobalHitPause, 8);
    }
}

void spawn_explosion(Frames& frames) {
    const RoutineParameters& p = frames.params;
    play_kept(frames, kSpawnExplosion.width, kExplosionSound, p.number(1));
    const double x = p.number(1);
    const double y = p.number(2);
    Sprite& burst = spawn_at(frames, create_Effects, x, y, kLayerFront);
    burst.set_animation("Explosion 2");
    // Scaled after the animation is chosen, so that the factor applies to the burst's own size: a
    // width of 200 becomes 170. Height is scaled separately by the same factor to keep the
    // proportions.
    burst.set_width(burst.get_scaled_width() * 0.85f);
    burst.set_height(burst.get_scaled_height() * 0.85f);
    spawn_four_debris(frames, x, y);
}

// All four conditions must hold: character value 0, at least one stack slot, a build other than
// the demo, and a difficulty other than 2.
bool stack_charge_allowed(Frames& frames) {
    return value(player_controller(frames), kMotherCharacter) == 0.0 && progress(frames).number(kStackSlots) > 0.0 &&
           global(frames, kGlobalBuildSwitch) != kDemoBuild && global(frames, kGlobalDifficulty) != 2.0;
}

// Gate of the subtractive light, the marker pair and the removal of the pairs. While it is closed,
// run_reset_effect_kinds does nothing either, so markers already made stay.
bool in_effects_group(Frames& frames) {
    return flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kGenericLevelObjects});
}

}  // namespace effect_spawns_cpp

// Lays a white overlay of the play area's size on the HUD layer, at the reference object's
// position. No group flag is tested here, so the caller decides when it may appear; the returned
// reference lets it adjust the overlay further.
Sprite& spawn_view_flash(Frames& frames, double opacity, double fade) {
    const Sprite& view = reference_object(frames);
    Sprite& flash = spawn_at(frames, create_Effects, view.exact_x, view.exact_y, kLayerHud);
    flash.force_frame(kEffectsWhiteFrame);
    set_width(flash, global(frames, kGlobalPlayWidth));
    set_height(flash, global(frames, kGlobalPlayHeight));
    set_value(flash, kEffectsOpacity, opacity);
    set_value(flash, kEffectsSubOpacity, fade);
    set_value(flash, kEffectsType, kEffectViewOverlay);
    return flash;
}

void run_spawn_impact(Frames& frames) {
    using namespace effect_spawns_cpp;
    if (!flag(frames, LevelFlag::kSharedRoutines)) {
        return;
    }
    set_value(camera(frames), kScrollShake, 10);
    // Goes through play_kept because spawn_impact reads its position, drop and carried value from
    // the same parameters afterwards.
    play_kept(frames, kSpawnImpact.width, kImpactSound, frames.params.number(1));
    spawn_impact(frames);
}

// A tremor: the camera shakes and debris falls across the view.
void run_play_sound_and_spawn_randoms(Frames& frames) {
    using namespace effect_spawns_cpp;
    if (!flag(frames, LevelFlag::kSharedRoutines)) {
        return;
    }
    Sprite& view = camera(frames);
    set_value(view, kScrollShakeVel, 30);
    set_value(view, kScrollShake, 50);
    set_global(frames, kGlobalCounter, 0);
    // Width 0, since this routine reads no numbers of its own that would have to survive the sound
    // call.
    play_kept(frames, 0, kTremorSound, 0);
    const Sprite& reference = reference_object(frames);
    for (int i = 0; i < kDebrisPieces; ++i) {
        // The counter grows by 320 a piece, which puts the four pieces 160, 480, 800 and 1120 to
        // the right of the reference object.
        const double x = reference.exact_x + 160 + global(frames, kGlobalCounter);
        const double y = reference.exact_y + 16;
        // Drawn into a local first because C++ leaves the order in which arguments are evaluated
        // open; with both draws inside the call, the random sequence could differ between
        // compilers.
        const int value4 = 200 + random(100);
        spawn_debris(frames, x, y, value4, 150 + random(50));
        add_global(frames, kGlobalCounter, 320);
    }
}

void run_parry(Frames& frames) {
    using namespace effect_spawns_cpp;
    if (!flag(frames, LevelFlag::kSharedRoutines)) {
        return;
    }
    // Overwrites the shared counter, so a caller that loops on kGlobalCounter can't carry its
    // count across this routine.
    set_global(frames, kGlobalCounter, frames.params.number(1));
    set_global(frames, kGlobalScratch3, 30);
    parry(frames);
}

void run_spawn_explosion(Frames& frames) {
    using namespace effect_spawns_cpp;
    if (!flag(frames, LevelFlag::kSharedRoutines)) {
        return;
    }
    set_global(frames, kGlobalCounter, frames.params.number(1));
    set_global(frames, kGlobalScratch3, 45);
    spawn_explosion(frames);
}

// One quad of stack charge at (number 1, number 2), flying off in a random
// direction.
void spawn_stack_quad(Frames& frames) {
    // Tests no conditions itself; run_update_stack_slots checks the flag and the stack charge
    // rules once before its loop.
    const RoutineParameters& p = frames.params;
    Sprite& quad = spawn_at(frames, create_Effects, p.number(1), p.number(2), kLayerHud);
    quad.set_animation("Quad");
    set_value(quad, kEffectsType, 48);
    quad.force_frame(1 + random(5));
    set_value(quad, kEffectsMoveSpeed, 700 + random(200));
    set_value(quad, kEffectsMoveDir, random(360));
}

void run_update_stack_slots(Frames& frames) {
    using namespace effect_spawns_cpp;
    if (!flag(frames, LevelFlag::kSharedRoutines)) {
        return;
    }
    // Reset before the charge test, so the counter is 0 afterwards even when no quads are allowed.
    set_global(frames, kGlobalCounter, 0);
    if (!stack_charge_allowed(frames)) {
        return;
    }
    // Zero or a negative number makes no quads, as the loop then never starts.
    const int quads = double_to_int(frames.params.number(3));
    for (int i = 0; i < quads; ++i) {
        spawn_stack_quad(frames);
    }
}

// A light of the subtractive layer at (number 1, number 2), number 3 times
// its image's size.
void run_spawn_subtractive_effect(Frames& frames) {
    using namespace effect_spawns_cpp;
    if (!in_effects_group(frames)) {
        return;
    }
    const RoutineParameters& p = frames.params;
    Sprite& light = spawn_at(frames, create_Effects, p.number(1), p.number(2), kLayerSubtractive);
    light.set_animation("Subtractive");
    set_value(light, kEffectsType, kLightEffect);
    set_value(light, kEffectsVariable8, 1);
    light.force_frame(1);
    // Measured from the image rather than the sprite's present size, so the result depends only on
    // the chosen frame and number 3: an image 256 wide at scale 0.5 gives 128.
    const double scale = p.number(3);
    light.set_width(static_cast<float>(light.get_image_width() * scale));
    light.set_height(static_cast<float>(light.get_image_height() * scale));
}

// A target marker (type 10) for the point (number 1, number 2), holding it
// also against the view, with its partner (type 11).
void run_spawn_kind11_effect_pair(Frames& frames) {
    using namespace effect_spawns_cpp;
    if (!in_effects_group(frames)) {
        return;
    }
    const RoutineParameters& p = frames.params;
    const double x = p.number(1);
    const double y = p.number(2);
    const int layer = p.number(3) != 0.0 ? kLayerCollisions : kLayerHud;
    const Sprite& reference = reference_object(frames);
    // Both sprites start at (-200, -200) and carry the wanted point in their values instead of
    // standing on it.
    Sprite& marker = spawn_at(frames, create_Effects, -200, -200, layer);
    set_value(marker, kEffectsType, 10);
    set_value(marker, kEffectsX, x);
    set_value(marker, kEffectsY, y);
    // Keeps the distance to the reference object beside the absolute point: x 1500 with the
    // reference at 1200 stores 300.
    set_value(marker, kEffectsVariable4, x - reference.exact_x);
    set_value(marker, kEffectsVariable5, y - reference.exact_y);
    set_value(marker, kEffectsVariable3, p.number(3));
    set_value(marker, kEffectsVariable6, p.number(4));
    marker.move_to_back();
    Sprite& partner = spawn_at(frames, create_Effects, -200, -200, layer);
    // The partner gets only its type and the point; the view offsets and numbers 3 and 4 are held
    // by the marker alone.
    set_value(partner, kEffectsType, 11);
    set_value(partner, kEffectsX, x);
    set_value(partner, kEffectsY, y);
    // Sent back after the marker on the same layer, which leaves the partner behind it; swapping
    // the two calls would swap their drawing order.
    partner.move_to_back();
}

void run_reset_effect_kinds(Frames& frames) {
    using namespace effect_spawns_cpp;
    if (!in_effects_group(frames)) {
        return;
    }
    ObjectList& effects = frames.list(kEffectsList);
    SelectionScope saved(frames.selection_stack, effects);
    // The filter looks at the type alone, so it can't single out one pair: markers and partners of
    // different pairs are removed together.
    keep_if(effects, [](FrameObject& e) { return value(e, kEffectsType) == 10.0 || value(e, kEffectsType) == 11.0; });
    each_selected_counted(frames, effects, [](FrameObject& e) { e.destroy(); });
}

// Number 1 trees of the forest at (number 3, number 4) on layer index
// number 2, sharing one random sway phase, speed and amplitude; string 5
// names their animation.
void run_spawn_forest_objects(Frames& frames) {
    using namespace effect_spawns_cpp;
    // Unlike the routines around it, this one tests no group flag. The counter numbers the trees
    // from 0 and is left at the number of trees made.
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, random(360));
    set_global(frames, kGlobalScratch7, 400 + random(150));
    set_global(frames, kGlobalScratch11, random(12));
    const RoutineParameters& p = frames.params;
    const int trees = double_to_int(p.number(1));
    for (int i = 0; i < trees; ++i) {
        const double n = global(frames, kGlobalCounter);
        Sprite& tree = spawn_at(frames, create_object_223, p.number(3), p.number(4), double_to_int(p.number(2)));
        tree.set_animation(p.string(5));
        tree.force_frame(double_to_int(n + 1));
        // Each tree trails the previous one by 11 in phase, so the shared sway doesn't move them
        // in step: the third tree has n = 2, frame 3 and offset 22.
        set_value(tree, kTreePhaseOffset, 11 * n);
        set_value(tree, kTreeSwayPhase, global(frames, kGlobalScratch3));
        set_value(tree, kTreeSwayAmplitude, global(frames, kGlobalScratch11) + 30);
        set_value(tree, kTreeSwaySpeed, global(frames, kGlobalScratch7));
        set_value(tree, kTreeMirror, p.number(6));
        set_value(tree, kTreePlaceGrown, p.number(7));
        tree.set_width(0);
        // The key's mere presence counts, not its value; it moves the tree 96 down, from y 400 to
        // 496.
        if (working(frames).has(kForestControl)) {
            tree.set_y(tree.exact_y + 96);
        }
        add_global(frames, kGlobalCounter, 1);
    }
}

// A mark rising from a random point of the upper half of the first
// selected enemy: a skull, or a cross when number 1 is 1.
void run_spawn_hit_mark(Frames& frames) {
    using namespace effect_spawns_cpp;
    constexpr double kMaxMarkSize = 128;
    // A parry inserts kNoDeflect, which suppresses the marks for as long as that key exists.
    if (!flag(frames, LevelFlag::kSharedRoutines) || working(frames).has(kNoDeflect)) {
        return;
    }
    // The caller's selection decides which enemy is marked; with none selected, nothing is
    // spawned.
    auto* enemy = static_cast<Sprite*>(frames.list(kNpcList).first_selected());
    if (enemy == nullptr) {
        return;
    }
    // The cap keeps marks near the middle of a large enemy: one 400 wide is treated as 128, so x
    // starts 64 left of its position instead of 200.
    set_global(frames, kGlobalScratch19, std::min<double>(enemy->get_scaled_width(), kMaxMarkSize));
    set_global(frames, kGlobalSoundScratch, std::min<double>(enemy->get_scaled_height(), kMaxMarkSize));
    const double width = global(frames, kGlobalScratch19);
    const double height = global(frames, kGlobalSoundScratch);
    const double x = enemy->exact_x - width / 2 + random(double_to_int(width));
    // Counted up from the enemy's y: at y 300 and height 80, the mark starts from 220 plus a
    // random part of 40.
    const double y = enemy->exact_y - height + random(double_to_int(height / 2));
    Sprite& mark = spawn_at(frames, create_Effects, x, y, kLayerText);
    mark.set_animation(frames.params.number(1) == 1.0 ? "HitCross" : "HitSkull");
    set_value(mark, kEffectsMoveDir, -90);
    set_value(mark, kEffectsMoveSpeed, 100 + random(100));
    set_value(mark, kEffectsOpacity, 150);
    set_value(mark, kEffectsSubOpacity, 160);
}

// The Silver dash from (number 1, number 2) to (number 3, number 4), fast
// when number 5 is; keys already there are left to the dash under way.
void run_start_silver_dash(Frames& frames) {
    if (!flag(frames, LevelFlag::kSharedRoutines)) {
        return;
    }
    const RoutineParameters& p = frames.params;
    const struct {
        StoreKey key;
        double value;
    } keys[] = {
        {kSilverDashStartEnd, 0},
        {kSilverDashTravel, 0},
        {kSilverDashX1, p.number(1)},
        {kSilverDashY1, p.number(2)},
        {kSilverDashX2, p.number(3)},
        {kSilverDashY2, p.number(4)},
        {kSilverDashFast, static_cast<double>(double_to_int(p.number(5)))},
    };
    Store w = working(frames);
    // Each key is decided separately, so a call during a dash changes nothing only while all seven
    // exist. Whatever ends the dash must remove them all, or the next one would mix old values
    // with its new points.
    for (const auto& entry : keys) {
        w.insert(entry.key, entry.value);
    }
}
