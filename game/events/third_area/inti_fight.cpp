// The Inti fight's frame: the start values of its "inti_" keys and the
// order of its steps each tick, with the condition of each. The steps that
// are routines of their own see the selection their step made.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/overlap_marks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_fight_cpp {

using namespace inti;

// Inserted in this order; a key already there keeps its value, so the
// story may write "inti_start" before the fight's first tick.
constexpr StoreNumber kIntiStartValues[] = {
    {kIntiSideBehave, 0}, {kIntiCoptrollers, 0}, {kIntiMoveTo, 0},  {kIntiGoX, 0},           {kIntiGo, 0},
    {kIntiSign, 0},       {kIntiInMiddle, 0},    {kIntiShock, 0},   {kIntiShock2, 0},        {kIntiHp, 0},
    {kIntiHp2, 200},      {kIntiBar, 0},         {kIntiHurt, 0},    {kIntiMode, kFirstPhase}, {kIntiCharacter, 0},
    {kIntiDeath, 0},      {kIntiSides, 0},       {kIntiStart, 0},   {kIntiNoFlash, 1},
};

// The camera closes this share of its distance to the arena's middle per
// second.
constexpr double kCameraEasing = 15;
// Global value 0 while the swap runs: the direction of its sparks.
constexpr double kSwapSparkDirection = -30;
// A striking Object162 hits the targets it touches on this frame, with a
// box 64 pixels ahead of it.
constexpr int kStrikeFrame = 26;
constexpr double kStrikeReach = 64;
constexpr const char* kStrikeBox = "AnimFrame,5,Damage,0,Width,126,Height,126,DamageType,4";
// The boss bar's (maximum, value).
constexpr double kBarMaximum = 2;

bool running(Frames& frames) { return working(frames).number(kIntiStart) == kFightRunning; }
bool fighting(Frames& frames) { return working(frames).number(kIntiDeath) == 0; }

void ease_camera_to_arena(Frames& frames) {
    Sprite& view = camera(frames);
    const double x = view.exact_x + (kArenaMiddle - view.exact_x) * frame_delta * kCameraEasing;
    view.set_position(x, static_cast<float>(global(frames, kGlobalPlayHeight)) * 0.5f);
}

void bring_bombs_to_front(Frames& frames) {
    select_each_where(frames, kChargeList, [](const Sprite& o) { return o.is_animation("Bomb"); },
                      [](Sprite& bomb) { bomb.set_layer(kLayerFront); });
}

bool is_swap_prompt(const Sprite& item) {
    return value(item, kHudItemKind) == kHudKindArrow && value(item, kArrowRequest) == kArrowAsked;
}

void take_swap_request(Frames& frames) {
    select_where(frames, kHudItemList, is_swap_prompt, [&] {
        if (working(frames).number(kIntiMode) != kFinalSequence) start_inti_tag(frames);
    });
}

void run_swap(Frames& frames) {
    if (working(frames).number(kIntiCharacter) != 1) return;
    set_global(frames, kGlobalCounter, kSwapSparkDirection);
    update_inti_tag(frames);
}

void glow(Frames& frames) {
    ObjectList& effects = frames.list(kEffectsList);
    select_where(frames, kEffectsList, value_equals(kEffectsType, kIntiHitEffect), [&] {
        each_selected(effects, [](Sprite& e) {
            add_value(e, kEffectsVariable2, sixtieths());
            tint_with(e, Color::white());
        });
        update_inti_glow_effects(frames);
    });
}

void move_carrier(Frames& frames) {
    if (!fighting(frames)) return;
    Store w = working(frames);
    w.set(kIntiMoveTo, 0);
    w.set(kIntiInMiddle, 0);
    update_inti_movement(frames);
}

// A striker at its frame that begins to touch a hit target makes one box
// ahead of the first such striker and marks the targets it began to touch.
void strike_hit_targets(Frames& frames) {
    select_where(frames, kObject162List, [](const Sprite& o) { return o.get_frame() == kStrikeFrame; }, [&] {
        select_where(frames, kEffectsList, value_equals(kEffectsType, kShotgunShotEffect), [&] {
            if (!edge_overlap(frames, kObject162List, kEffectsList, OverlapMark::kIntiHitTarget)) return;
            const FrameObject& striker = *frames.list(kObject162List).first_selected();
            call_spawn_hitbox_all_effects_object162(frames, kCollisionsLayerName, striker.exact_x + kStrikeReach,
                                                    striker.exact_y, kStrikeBox);
            each_selected(frames.list(kEffectsList), [](Sprite& e) { set_value(e, kEffectsVariable6, 1); });
        });
    });
}

void turn_cogs(Frames& frames) {
    select_where(frames, kPartList, is_cog, [&] { update_inti_cogs(frames); });
}

void take_hit(Frames& frames) {
    if (working(frames).number(kIntiHurt) != 0) return;
    select_where(frames, kNpcList, value_equals(kNpcType, kIntiHitBody), [&] {
        set_global(frames, kGlobalCounter, 0);
        each_selected(frames.list(kNpcList), [](Sprite& npc) { set_value(npc, kNpcEnabled, 0); });
        hurt_inti(frames);
    });
}

void show_bar_once(Frames& frames) {
    Store w = working(frames);
    if (w.number(kIntiBar) != 0 || !running(frames)) return;
    w.set(kIntiBar, 1);
    call_show_boss_bar(frames, kBarMaximum, 0);
}

void update_bar(Frames& frames) {
    select_where(frames, kHudItemList, is_boss_bar_item, [&] {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_inti_boss_bar(frames);
    });
}

}  // namespace inti_fight_cpp

void reset_inti_fight_state(Frames& frames) {
    Store w = working(frames);
    for (const StoreNumber& start : inti_fight_cpp::kIntiStartValues) w.insert(start.key, start.value);
}

void run_inti_boss_fight(Frames& frames) {
    using namespace inti_fight_cpp;
    Store w = working(frames);
    ease_camera_to_arena(frames);
    bring_bombs_to_front(frames);
    if (!w.has(kIntiMoveTo)) reset_inti_fight_state(frames);
    take_swap_request(frames);
    run_swap(frames);
    glow(frames);
    if (running(frames) && fighting(frames)) update_inti_arena(frames);
    if (w.number(kIntiMode) == kSecondPhase) update_inti_second_phase(frames);
    update_inti_attacks(frames);
    // It lives from the rule that inserts it to this removal.
    w.remove(kHighlightCog);
    move_carrier(frames);
    strike_hit_targets(frames);
    turn_cogs(frames);
    if (fighting(frames)) update_inti_shock(frames);
    take_hit(frames);
    if (w.number(kIntiHurt) > 0) w.add(kIntiHurt, sixtieths());
    if (w.number(kIntiDeath) > 0) update_inti_defeat(frames);
    show_bar_once(frames);
    update_bar(frames);
}
