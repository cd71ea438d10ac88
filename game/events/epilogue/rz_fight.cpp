// The paired fight's tick: the set-up of its first tick, the building of
// the attacker when it rises, the order of the two opponents' groups and
// of the effect handlers, the defeat, the camera's sway, the arena's two
// bounds, the boss bar and the developer keys. The house room and the extra
// rooms run the one body; only the groups of their copy differ.
#include <cstddef>
#include <span>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object136.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/menus/menus.h"
#include "input/key_records.h"

namespace rz_fight_cpp {

using rz::FightCopy;

using rz::kPhaseDefeated;
using rz::kPhaseFinaleEnd;
using rz::kPhaseRise;
using rz::kPhaseSummoner;
// The finale clock's start at the defeat.
constexpr double kFinaleClockStart = -200;

// Only the anchor's x until the attacker rises; start_attacker_rise then moves the anchor over the
// first figure.
constexpr double kAnchorStartX = 860;
constexpr double kAnchorAboveFigure = 80;
constexpr double kPartsAboveFigure = 64;
constexpr double kBobRadius = 12;

// Written both as health and as maximum health in the hit box tables, so each opponent starts
// full. The two numbers in a table have to stay equal for that.
constexpr double kSummonerHealth = 7000;
constexpr double kAttackerHealth = 3750;
constexpr int kAttackerHitBoxFrame = 2;
constexpr const char* kAttackerWeaknesses = "0,0,0,1,1,1,0,0,0,0,0";
constexpr const char* kAttackerWeakMulti = "0,0,0,0,-0.5,-0.5,0,0,0,0,0";

// The width and height entries are not just data: spawn_hit_box reads them back from the new box
// to size the sprite. This table also carries the type, while the attacker's type is set by
// create_attacker_hitbox after the spawn.
constexpr ValueSetting kSummonerHitBoxValues[] = {
    {kNpcType, kSummonerHitBox}, {kNpcHealth, kSummonerHealth}, {kNpcMaxHealth, kSummonerHealth},
    {kNpcVulnerable, 1},         {kNpcEnabled, 0},              {kNpcSeeMe, 1},
    {kNpcWidth, 32},             {kNpcHeight, 64},              {kNpcDrop, 0},
    {kNpcDeathPause, 0},         {kNpcUsurper, 0},
};
constexpr ValueSetting kAttackerHitBoxValues[] = {
    {kNpcMaxHealth, kAttackerHealth}, {kNpcHealth, kAttackerHealth}, {kNpcVulnerable, 1},
    {kNpcEnabled, 0},                 {kNpcWidth, 100},              {kNpcHeight, 300},
    {kNpcDrop, 0},                    {kNpcDeathPause, 0},           {kNpcUsurper, 0},
};

// The fight's block: a pound floor 64 wide at the summoner's left, as high
// as the play area.
constexpr double kBlockWidth = 64;
constexpr double kBlockLeftOfSummoner = 80;

// ---------------------------------------------------------------------------
// The attacker's body, built kind by kind from 1 to 12 (the rows of
// set_part_values_kind_1, _2, _8, _9 and _10 are those of the reaching
// parts).

struct PartKind {
    // Parts made of this kind; their indices run from 1 to this count and pick the rows in
    // kPartRows.
    int count;
    bool hidden;   // made invisible
    bool behind;   // moved to the back of its layer and greyed
    int layer;     // moved there; -1 stays on the parts' layer
};
// Indexed by kind minus 1, so the order of the rows is the kind number and must not change. The
// counts add up to 24 parts: kind 4 alone has 8, kind 6 is the hidden one, kind 11 goes behind and
// kind 12 to the front layer.
constexpr PartKind kPartKinds[kAttackerKindCount] = {
    {2, false, false, -1}, {2, false, false, -1}, {1, false, false, -1}, {8, false, false, -1},
    {1, false, false, -1}, {1, true, false, -1},  {1, false, false, -1}, {2, false, false, -1},
    {2, false, false, -1}, {2, false, false, -1}, {1, false, true, -1},  {1, false, false, kLayerFront},
};
constexpr Color kBehindTint{192, 192, 192, 255};

// A part's values by kind and index (0 for any index of the kind): its
// radius and direction, and per kind the others.
struct PartRow {
    double kind;
    double index;
    // How many entries of the array below are real. Shorter rows leave the rest zero-filled, and
    // set_attacker_part_values cuts its span at this count so that the filler is not applied as
    // settings.
    int count;
    ValueSetting values[5];
};
// A reaching part: radius, direction, swing speed and amplitude, reach
// speed.
constexpr PartRow reaching(double kind, double index, double m, double j, double p, double r, double t) {
    return {kind,
            index,
            5,
            {{kAttackerPartRadius, m},
             {kAttackerPartDirection, j},
             {kAttackerPartPhaseSpeed, p},
             {kAttackerPartTurnAmplitude, r},
             {kAttackerPartReachSpeed, t}}};
}
// Each reaching kind needs one row per index, matching its count of 2 in kPartKinds. A kind with
// no row here keeps the values its object was created with. Radii and directions differ from part
// to part, which spreads the parts around the centre.
constexpr PartRow kPartRows[] = {
    reaching(kAttackerReaching1, 1, 125, 166, 180, 720, 270),
    reaching(kAttackerReaching1, 2, 189, 296, 140, 900, 140),
    reaching(kAttackerReaching2, 1, 80, 139, 200, 240, 300),
    reaching(kAttackerReaching2, 2, 135, 193, 170, 90, 120),
    {kAttackerAnchor, 0, 2, {{kAttackerPartRadius, 110}, {kAttackerPartDirection, 17}}},
    {kAttackerCore, 0, 3, {{kAttackerPartRadius, 20}, {kAttackerPartDirection, 279}, {kAttackerPartPhase, -20}}},
    reaching(kAttackerReaching8, 1, 114, 229, 90, 400, 200),
    reaching(kAttackerReaching8, 2, 160, 275, 150, 250, 160),
    reaching(kAttackerReaching9, 1, 179, 238, 170, 280, 260),
    reaching(kAttackerReaching9, 2, 55, 158, 60, 180, 310),
    reaching(kAttackerReaching10, 1, 80, 139, 110, 480, 50),
    reaching(kAttackerReaching10, 2, 135, 193, 190, 45, 300),
    {kAttackerSwinging11, 0, 3, {{kAttackerPartRadius, 90}, {kAttackerPartDirection, 20}, {kAttackerPartSwing, -135}}},
    {kAttackerSwinging12, 0, 2, {{kAttackerPartRadius, 110}, {kAttackerPartDirection, -180}}},
};

bool is_summoner(const FrameObject& d) { return value(d, kDemoId) == kSummonerActor; }
bool is_fight_block(const FrameObject& b) {
    return value(b, kSolidBlockTag) == kSolidBlockPoundFloor && value(b, kSolidBlockFightMark) == kSolidBlockRzFight;
}

// Returns a reference, so the callers rely on at least one Fitzroy instance being there.
Sprite& first_figure(Frames& frames) { return first_sprite(frames, kFitzroyList); }

// A hit box at the first figure (its position truncated) on the collision
// layer, sized by its own "width" and "height".
Sprite& spawn_hit_box(Frames& frames, std::span<const ValueSetting> values) {
    const Sprite& figure = first_figure(frames);
    Sprite& box = spawn_at(frames, create_NPC, figure.get_x(), figure.get_y(), kLayerCollisions);
    apply_values(box, values);
    // Has to follow apply_values, because the size is read from the values just written. The
    // attacker's box, for example, becomes 100 wide and 300 high here.
    box.set_width(static_cast<float>(value(box, kNpcWidth)));
    box.set_height(static_cast<float>(value(box, kNpcHeight)));
    return box;
}

// ---------------------------------------------------------------------------
// Set-up.

void set_up_rz_fight(Frames& frames) {
    // Runs once: run_fight calls it only while the phase key is absent, and the first insert below
    // creates that key. The other keys are made here too, so later code can read and add to them
    // without testing for them.
    const Store w = working(frames);
    w.insert(kRzPhase, kPhaseSummoner);
    w.insert(kRzFinaleClock, 0);
    w.insert(kRzRiseClock, 0);
    w.insert(kRzMade, 0);
    w.insert(kRzCameraSway, 0);
    w.insert(kRzAction, 0);
    w.insert(kRzActionClock, 0);
    w.insert(kRzActionCount, 0);
    w.insert(kRzActionRoll, 0);
    w.insert(kRzAnchorX, kAnchorStartX);
    w.insert(kRzAnchorY, rz::kAnchorHeight);
    // The centre starts exactly on the anchor, at 860 and the rest height, so these two lines must
    // come after the anchor's own.
    w.insert(kRzCentreX, w.number(kRzAnchorX));
    w.insert(kRzCentreY, w.number(kRzAnchorY));
    w.insert(kRzBobPhase, 0);
    w.insert(kRzBobRadius, kBobRadius);
    w.insert(kRzSwayAngle, 0);
    w.insert(kRzSize, 1);
    Sprite& box = spawn_hit_box(frames, kSummonerHitBoxValues);
    set_string(box, kNpcStrWeaknesses, kWeaknessesOpen);
    each_instance(frames, kFitzroyList, [](Sprite& f) { set_value(f, kFitzroyTint, 1); });
    // Made at the origin and left there for now. keep_player_in_rz_arena finds it by the two marks
    // set next, through is_fight_block, and gives it its place beside the summoner every tick.
    Sprite& block = spawn_at(frames, create_object_246, 0, 0, kLayerCollisions);
    set_value(block, kSolidBlockTag, kSolidBlockPoundFloor);
    set_value(block, kSolidBlockFightMark, kSolidBlockRzFight);
    block.set_width(static_cast<float>(kBlockWidth));
    // Taken from the view's height at the set-up; nothing here resizes the block afterwards.
    block.set_height(static_cast<float>(view_height(frames)));
}

// ---------------------------------------------------------------------------
// Building the attacker.

void create_attacker_hitbox(Frames& frames) {
    call_show_boss_bar(frames, 3, 0);
    // The box starts with kNpcEnabled at 0, like the summoner's. The type set on the next line is
    // what attacker_beaten, the health bar and the developer key look for, so without it the
    // attacker could not be defeated.
    Sprite& box = spawn_hit_box(frames, kAttackerHitBoxValues);
    set_value(box, kNpcType, kAttackerHitBox);
    box.force_frame(kAttackerHitBoxFrame);
    set_string(box, kNpcStrWeaknesses, kAttackerWeaknesses);
    set_string(box, kNpcStrWeakMulti, kAttackerWeakMulti);
}

// Reads kind and index from the part itself, so both must be stored before the call. The kind must
// lie between 1 and kAttackerKindCount, as it indexes kPartKinds directly.
void set_attacker_part_values(Sprite& part) {
    const double kind = value(part, kAttackerPartKind);
    const double index = value(part, kAttackerPartIndex);
    for (const PartRow& row : kPartRows) {
        // A row with index 0 fits every part of its kind; the others fit one part only. The second
        // kAttackerReaching1 part therefore skips the row with radius 125 and takes radius 189 and
        // direction 296.
        if (row.kind == kind && (row.index == 0 || row.index == index)) {
            apply_values(part, std::span(row.values, static_cast<std::size_t>(row.count)));
        }
    }
    const PartKind& k = kPartKinds[double_to_int(kind) - 1];
    if (k.hidden) part.set_visible(false);
    if (k.behind) {
        part.move_to_back();
        tint_with(part, kBehindTint);
    }
    // The table's -1 fails this test and leaves the part on the layer it was spawned on. The test
    // is against 0, not above it, because 0 counts as a layer to move to.
    if (k.layer >= 0) part.set_layer(k.layer);
}

// Global 0 is the kind and global 3 the index within it.
void create_attacker_part(Frames& frames) {
    // Counted up before use: build_attacker sets it to 0 for each kind, so the first part gets
    // index 1, the lowest index in kPartRows.
    add_global(frames, kGlobalScratch3, 1);
    const Store w = working(frames);
    Sprite& part = spawn_at(frames, create_object_69, double_to_int(w.number(kRzCentreX)),
                            first_figure(frames).get_y() - kPartsAboveFigure, kLayerSprites);
    const int kind = double_to_int(global(frames, kGlobalCounter));
    part.set_animation("Fitzroy");
    // The frame number is the kind, so parts of one kind share a picture and the animation's
    // frames must follow the kinds' order.
    part.force_frame(kind);
    set_value(part, kAttackerPartKind, kind);
    set_value(part, kAttackerPartIndex, global(frames, kGlobalScratch3));
    // The stored position starts where the sprite was spawned, so the first posing begins from
    // there and not from whatever the new object held.
    set_value(part, kAttackerPartX, part.exact_x);
    set_value(part, kAttackerPartY, part.exact_y);
    // Last, because it looks up the rows by the kind and index stored above.
    set_attacker_part_values(part);
}

// Global 7 holds how many parts of the kind are still to make.
void create_attacker_part_kind(Frames& frames) {
    const int kind = double_to_int(global(frames, kGlobalCounter));
    set_global(frames, kGlobalScratch7, kPartKinds[kind - 1].count);
    const int count = double_to_int(global(frames, kGlobalScratch7));
    for (int i = 0; i < count; ++i) create_attacker_part(frames);
    // Repeated after every kind, so that parts just added to a layer the figures share do not end
    // up in front of them.
    each_instance(frames, kFitzroyList, [](Sprite& f) { f.move_to_front(); });
}

// The loop variable and the global counter run in step: the global goes from 0 to 1 before the
// first kind is made and ends at 12. create_attacker_part_kind and create_attacker_part read the
// kind from the global, not from the loop, so the add has to come before the call. The index
// global restarts at 0 for every kind.
void build_attacker(Frames& frames) {
    create_attacker_hitbox(frames);
    set_global(frames, kGlobalCounter, 0);
    for (int kind = 1; kind <= kAttackerKindCount; ++kind) {
        set_global(frames, kGlobalScratch3, 0);
        set_global(frames, kGlobalScratch7, 1);
        add_global(frames, kGlobalCounter, 1);
        create_attacker_part_kind(frames);
    }
}

void start_attacker_rise(Frames& frames) {
    const Store w = working(frames);
    // Closes the test in run_fight that leads here, so the attacker is built once although the
    // phase may stay at the rise for many ticks. It also turns on the faster camera sway in
    // update_rz_camera.
    w.set(kRzMade, 1);
    const Sprite& figure = first_figure(frames);
    w.set(kRzAnchorX, figure.get_x());
    // Puts the anchor 80 pixels above the figure: with the figure at y 600, the anchor goes to
    // 520.
    w.set(kRzAnchorY, figure.get_y() - kAnchorAboveFigure);
    w.insert(kRzCentreX, w.number(kRzAnchorX));
    w.insert(kRzCentreY, w.number(kRzAnchorY));
    // Comes after the centre keys are written, because create_attacker_part places each part at
    // the centre's x.
    build_attacker(frames);
}

// ---------------------------------------------------------------------------
// The effects: each type with the root's own actions, then its handler.

void age_light_particle(Sprite& e) {
    // Runs before the handler, so the handler sees this tick's age, and the white tint wipes out
    // any tint left from the tick before.
    add_value(e, kEffectsVariable, sixtieths());
    tint_with(e, Color::white());
}

// Advances two clocks on the same beam, which update_beams then finds already up to date. Width,
// tint and collision mode are written again every tick, so a change made to them elsewhere lasts
// only until the next run.
void age_beam(Sprite& e) {
    add_value(e, kEffectsVariable, sixtieths());
    add_value(e, kEffectsVariable2, sixtieths());
    tint_with(e, Color{255, 0, 0, 255});
    e.set_width(rz::kCrossBeamWidth);
    e.set_collision_mode(3);
}

struct EffectStep {
    double type;
    void (*root_action)(Sprite&);  // null: none
    void (*handler)(Frames&);
};
// The order of the rows is the order the handlers run in within a tick. An effect type without a
// row gets no handler from run_effect_handlers.
constexpr EffectStep kEffectSteps[] = {
    {kLightColumnParticleEffect, age_light_particle, blink_light_column_particles},
    {kEruptionSegmentEffect, nullptr, run_eruption_chain},
    {kAttackerShotEffect, nullptr, run_shots},
    {kOrbiterEffect, nullptr, run_orbiter},
    {kHeavyShotEffect, nullptr, run_heavy_shots},
    {kCrossBeamEffect, age_beam, update_beams},
};

void run_effect_handlers(Frames& frames) {
    for (const EffectStep& step : kEffectSteps) {
        // The root action and the handler share one selection: the handlers narrow it further but
        // never widen it to other types themselves, so they must be called from inside this scope.
        // run_eruption_chain, for example, would otherwise take the clock of unrelated effects for
        // its own.
        select_where(frames, kEffectsList, value_equals(kEffectsType, step.type), [&] {
            if (step.root_action != nullptr) each_selected(frames.list(kEffectsList), step.root_action);
            step.handler(frames);
        });
    }
}

// ---------------------------------------------------------------------------
// The defeat.

constexpr const char* kDefeatFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,300,#SubOpacity,100";
constexpr double kDefeatSound = 78;
constexpr double kDefeatSoundRatio = 0.8;

// Works on the selection its caller narrowed to kStraitShadowEffect. That matters because
// kEffectsVariable means something else on other types; on light column particles it is an age.
// Shadows with another value stay.
void clear_type901_effect(Frames& frames) {
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable, kShadowAtOrbiter), [](Sprite& e) { e.destroy(); });
}

void clear_attacker_effects(Frames& frames) {
    report_achievement(frames, "MELODRAMA");
    call_show_achievement_notice_all_npc(frames, "MELODRAMA");
    // Five of the six types in kEffectSteps go. Light column particles are left out, so those
    // still present live on and keep being handled after the defeat.
    for (const double type : {kEruptionSegmentEffect, kAttackerShotEffect, kOrbiterEffect, kHeavyShotEffect, kCrossBeamEffect}) {
        select_each_where(frames, kEffectsList, value_equals(kEffectsType, type), [](Sprite& e) { e.destroy(); });
    }
    select_where(frames, kEffectsList, value_equals(kEffectsType, kStraitShadowEffect),
                 [&] { clear_type901_effect(frames); });
}

// Happens once per fight: run_fight calls it only below kPhaseDefeated, and the phase written here
// ends that. The finale's branch stands earlier in the tick, so the finale first runs on the next
// tick.
void defeat_attacker(Frames& frames) {
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    call_extra_house_routine_a_all_npc(frames);
    call_play_track_all_npc(frames, 1);
    call_update_music_all_npc(frames, 1, 0.25, 2, 0.25);
    call_play_sound_all_npc(frames, kDefeatSound, kDefeatSoundRatio, 0, 0);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects_all_npc(frames, kHudLayerName, reference.exact_x, reference.exact_y, kDefeatFlash);
    const Store w = working(frames);
    w.set(kRzPhase, kPhaseDefeated);
    // Must stay below the routine calls above: reset_attacker_moves, the reset behind
    // run_extra_house_routine_a, sets this same clock to 0. Starting at -200 gives the finale a
    // stretch of negative time before it reaches 0.
    w.set(kRzFinaleClock, kFinaleClockStart);
    // Cleared here because reset_attacker_moves does not touch the action count.
    w.set(kRzActionCount, 0);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherAniLock, 0);
    set_value(player, kMotherDirection, -1);
    clear_attacker_effects(frames);
}

// False as long as no attacker box exists, so the fight cannot end before the rise. The test is at
// or below 0 because a hit may take the health past 0.
bool attacker_beaten(Frames& frames) {
    return first_instance_where(frames, kNpcList, [](const Sprite& n) {
               return value(n, kNpcType) == kAttackerHitBox && value(n, kNpcHealth) <= 0;
           }) != nullptr;
}

// ---------------------------------------------------------------------------
// Camera, arena and bar.

constexpr double kCameraAhead = 200;
constexpr double kSwayWidth = 64;

void update_rz_camera(Frames& frames) {
    const Store w = working(frames);
    // Comes on top of the 20 degrees a second that run_fight adds. The summoner alone gives one
    // sway in 18 seconds; with the attacker made it is 60 degrees a second, or one sway in 6.
    if (w.number(kRzMade) > 0) w.add(kRzCameraSway, 40 * frame_delta);
    // Subtracting once is enough, since a tick adds far less than a full turn, and it keeps the
    // fraction so that the sway does not jump.
    if (w.number(kRzCameraSway) >= 360) w.subtract(kRzCameraSway, 360);
    Sprite& view = camera(frames);
    // With the anchor at its starting 860 the middle is 1060, and the sway takes the target from
    // 996 to 1124. From the defeat on the sway is left out and the target rests at the middle,
    // though the angle keeps running.
    double slide_x = w.number(kRzAnchorX) + kCameraAhead;
    if (w.number(kRzPhase) < kPhaseDefeated) slide_x += kSwayWidth * sin_degrees(w.number(kRzCameraSway));
    set_value(view, kScrollSlideX, slide_x);
    set_value(view, kScrollSlideY, view_height(frames) * 0.5);
}

constexpr double kPlayerRightOfSummoner = 32;
constexpr double kPlayerLeftOfViewEdge = 608;

// Both positions have to change: the bounds test the stored x, while the sprite shows a rounded
// copy of it. Moving only the sprite would leave the player out of bounds for the next test.
void move_player_to(Sprite& player, double x) {
    set_value(player, kMotherX, x);
    player.set_x(round_half_up(x));
}

// The summoner is the first selected Demo.
void keep_player_in_rz_arena(Frames& frames) {
    // The caller must have the summoner selected, because the first selected Demo is used below
    // without a test for none.
    ObjectList& summoners = frames.list(kDemoList);
    select_where(frames, kSolidBlockList, is_fight_block, [&] {
        each_selected_pair(frames.list(kSolidBlockList), summoners, [](Sprite& block, Sprite& summoner) {
            set_value(block, kSolidBlockWorkX, summoner.get_x() - kBlockLeftOfSummoner);
        });
        each_selected(frames.list(kSolidBlockList), [](Sprite& block) { set_value(block, kSolidBlockWorkY, 0); });
    });
    const double summoner_x = summoners.first_selected()->get_x();
    Sprite& player = player_controller(frames);
    // The left bound is applied first and the right one second, so the right one wins if they ever
    // cross. With the summoner at 500, a player at 520 is put at 532.
    if (summoner_x + kPlayerRightOfSummoner > value(player, kMotherX)) {
        move_player_to(player, summoner_x + kPlayerRightOfSummoner);
    }
    // Read before update_rz_camera runs in this tick, so the right bound follows the camera where
    // it stands now, not the target about to be set. A view at 1060 stops the player at 1668.
    const double view_x = camera(frames).get_x();
    if (value(player, kMotherX) >= view_x + kPlayerLeftOfViewEdge) {
        move_player_to(player, view_x + kPlayerLeftOfViewEdge);
    }
}

void update_attacker_health_bar(Frames& frames) {
    // Only the attacker's box feeds the bar; the summoner's health never reaches it from here.
    // Until the rise there is no such box, and the bar's values are left alone.
    select_where(frames, kNpcList, value_equals(kNpcType, kAttackerHitBox), [&] {
        ObjectList& items = frames.list(kHudItemList);
        ObjectList& boxes = frames.list(kNpcList);
        each_selected_pair(items, boxes, [](Sprite& item, Sprite& box) {
            set_value(item, kBossBarHealth, value(box, kNpcHealth));
        });
        each_selected_pair(items, boxes, [](Sprite& item, Sprite& box) {
            set_value(item, kBossBarMaxHealth, value(box, kNpcMaxHealth));
        });
    });
}

// ---------------------------------------------------------------------------
// Developer keys: without H the attacker's, with H the summoner's; the
// effects appear at the mouse pointer.

using rz::spawn_at_mouse;

void run_attacker_developer_keys(Frames& frames) {
    const Store w = working(frames);
    // The order of these two tests makes one press move one phase. The other way round, a press at
    // phase 0 would go to the summoner and straight on to the rise.
    if (is_key_pressed('j') && w.number(kRzPhase) == kPhaseSummoner) w.set(kRzPhase, kPhaseRise);
    if (is_key_pressed('j') && w.number(kRzPhase) == 0) w.set(kRzPhase, kPhaseSummoner);
    if (is_key_pressed('b')) {
        each_instance(frames, kNpcList, [](Sprite& n) {
            // Takes a fifth of the maximum, 750 of 3750, so five presses on a full attacker bring
            // it to 0 and attacker_beaten picks that up later in the same tick.
            if (value(n, kNpcType) == kAttackerHitBox) add_value(n, kNpcHealth, -value(n, kNpcMaxHealth) / 5);
        });
    }
    if (is_key_pressed('k')) call_extra_house_routine_a(frames);
    if (is_key_pressed('u')) spawn_at_mouse(frames, frames.get_mouse_y(), kLayerFront, kOrbiterEffect);
    if (is_key_pressed('i')) {
        set_value(spawn_at_mouse(frames, frames.get_mouse_y(), kLayerFront, kAttackerShotEffect), kEffectsVariable8, 1);
    }
    // Uses a fixed height instead of the pointer's. The segment is spawned invisible, and
    // start_eruption_segment shows it when its clock is 0.
    if (is_key_pressed('l')) spawn_at_mouse(frames, 620, kLayerFront, kEruptionSegmentEffect);
}

void run_summoner_developer_keys(Frames& frames) {
    const Store w = working(frames);
    if (is_key_pressed('j')) {
        call_extra_house_routine_b(frames);
        w.set(kSummonerWalking, 1 - w.number(kSummonerWalking));
    }
    if (is_key_pressed('u')) spawn_at_mouse(frames, frames.get_mouse_y(), kLayerSprites, kHeavyShotEffect);
    if (is_key_pressed('k')) call_extra_house_routine_b(frames);
    if (is_key_pressed('l')) {
        call_extra_house_routine_b(frames);
        // Set after the reset, which would clear it. The added 1 keeps the draw off 0, the value
        // the reset leaves.
        w.set(kSummonerSummon, random(10) + 1);
    }
}

void run_rz_developer_keys(Frames& frames) {
    if (!is_key_down('h')) run_attacker_developer_keys(frames);
    if (is_key_down('h')) run_summoner_developer_keys(frames);
}

// ---------------------------------------------------------------------------
// The tick.

void run_fight(Frames& frames, const FightCopy& copy) {
    const Store w = working(frames);
    // Tests whether the key exists, not its value, so a phase of 0 does not start the set-up
    // again.
    if (!w.has(kRzPhase)) set_up_rz_fight(frames);
    if (global(frames, kGlobalDeveloperMode) == 1) run_rz_developer_keys(frames);
    // After the developer keys, so a rise asked for by key is built in the same tick, before the
    // attacker's group and the posing run.
    if (w.number(kRzPhase) == kPhaseRise && w.number(kRzMade) == 0) start_attacker_rise(frames);
    if (w.number(kRzPhase) >= kPhaseSummoner) {
        select_where(frames, kDemoList, is_summoner, [&] { copy.summoner_group(frames); });
    }
    // Called in every phase, even before the attacker exists, so the group has to test the phase
    // or its parts for itself.
    copy.attacker_group(frames);
    run_effect_handlers(frames);
    each_instance(frames, kObject136List, [](Sprite& prop) { prop.set_layer(kLayerCollisions); });
    if (in_range(w.number(kRzPhase), kPhaseDefeated, kPhaseFinaleEnd)) {
        w.add(kRzFinaleClock, sixtieths());
        copy.finale(frames);
    }
    // Follows both groups and the effect handlers, so damage they deal in this tick counts at
    // once.
    if (attacker_beaten(frames) && w.number(kRzPhase) < kPhaseDefeated) defeat_attacker(frames);
    // build_attacker leaves this counter at 12 in the tick of the rise; it is cleared before the
    // rig is posed.
    set_global(frames, kGlobalCounter, 0);
    pose_attacker_rig(frames);
    // After the summoner's group, so the bounds use the position the summoner has reached in this
    // tick.
    select_where(frames, kDemoList, is_summoner, [&] { keep_player_in_rz_arena(frames); });
    if (w.has(kRzCameraSway) && w.number(kRzPhase) >= kPhaseSummoner) {
        set_value(reference_object(frames), kReferenceCameraHeld, 1);
        w.add(kRzCameraSway, 20 * frame_delta);
        update_rz_camera(frames);
    }
    select_where(frames, kHudItemList, is_boss_bar_item, [&] { update_attacker_health_bar(frames); });
}

// ---------------------------------------------------------------------------
// The resets.

void reset_attacker_moves(Frames& frames) {
    // Clears clocks and the roll only. The phase, the current action and its count stay as they
    // are, so the action goes on with its clock back at 0.
    const Store w = working(frames);
    for (const StoreKey key : {kRzFinaleClock, kRzRiseClock, kRzActionClock, kRzActionRoll}) w.set(key, 0);
}

void reset_summoner(Frames& frames) {
    const Store w = working(frames);
    // The state returns to 1, not 0 like the rest, which is why it stands outside the list.
    w.set(kSummonerState, 1);
    for (const StoreKey key : {kSummonerClock, kSummonerRoll, kSummonerWalking, kSummonerStrikeX, kSummonerStrikeStep,
                               kSummonerSummon, kSummonerSummonClock, kSummonerSummonTime, kSummonerSummonWarning}) {
        w.set(key, 0);
    }
}

}  // namespace rz_fight_cpp

Sprite& rz::spawn_at_mouse(Frames& frames, double y, int layer, double type) {
    Sprite& e = spawn_at(frames, create_Effects, frames.get_mouse_x(), y, layer);
    set_value(e, kEffectsType, type);
    e.set_visible(false);
    return e;
}

// Both entry points run the same body on the same keys; the table passed decides which groups are
// called.
void run_rz_fight(Frames& frames) { rz_fight_cpp::run_fight(frames, rz::kHouseCopy); }
void run_rz_fight_extra(Frames& frames) { rz_fight_cpp::run_fight(frames, rz::kExtraCopy); }

void run_extra_house_routine_a(Frames& frames) {
    in_fights(frames, LevelFlag::kRzFight, rz_fight_cpp::reset_attacker_moves);
}
void run_extra_house_routine_b(Frames& frames) { in_fights(frames, LevelFlag::kRzFight, rz_fight_cpp::reset_summoner); }
