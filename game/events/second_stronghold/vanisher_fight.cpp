// The vanisher fight's frame: the root's order of steps, the start (the
// boss's hit body and sprite, the fight's keys), the developer keys, the
// behaviour entry with its move dispatcher, the health phases, the landing
// of EMP bolts, the camera held on the arena, and the sprite placed on its
// hit body every tick.
#include <SDL.h>

#include <algorithm>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_contra.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace vanisher_fight_cpp {

// The boss's hit body, made at the arena's top floor on the collisions
// layer.
constexpr double kBossStartX = 1280;
constexpr double kBossStartY = 448;
constexpr double kBossWidth = 22;
constexpr double kBossHeight = 84;
// The boss starts with kNpcEnabled at 0. run_vanisher_behaviour_2 sets it to 1 while the patrol
// step runs, and the floor change puts it back to 0.
constexpr ValueSetting kBossStart[] = {
    {kNpcType, kStrongholdBoss}, {kNpcEnabled, 0},      {kNpcDeathStyle, 2},         {kNpcMaxSpeed, 600},
    {kNpcMaxHealth, 1100},       {kNpcHealth, 1100},    {kNpcDecelerate, 3000},      {kNpcWidth, kBossWidth},
    {kNpcHeight, kBossHeight},   {kNpcDirection, 1},    {kNpcDrop, 0},               {kNpcUsurper, 0},
    {kNpcQuads, 0},
};
constexpr const char* kWeakMulti = "0,-0.66,0,0,-0.66,0,0,0,0,0,0";

// The fight's keys, inserted in this order when absent.
constexpr StoreNumber kStartNumbers[] = {
    {kMeBehave1, 0},   {kMeStart, 0},      {kMeCenter, 1280},     {kMeScroll, 0},       {kMeMove1, 0},
    {kMeMove2, 0},     {kMeMove3, 0},      {kMeMove4, 0},         {kMeMove5, 0},        {kMeMove6, 0},
    {kLeapFromX, 0},   {kLeapFromY, 0},    {kLeapToX, 0},         {kLeapToY, 0},        {kLeapPeakX, 0},
    {kLeapPeakY, 0},   {kLeapProgress, 0}, {kLeapRate, 0},        {kMeInvisible, 0},    {kMeOpacity, 100},
    {kMeOpacity2, 100}, {kMeFloor, 1},
};
// Listed from floor 1, the bottom one, up to floor 4. The last entry equals kBossStartY.
constexpr const char* kFloors = "1184,832,640,448";
// Kept apart from kStartNumbers because the floors are a text and go into the store between the
// two groups.
constexpr StoreNumber kStartNumbersAfterFloors[] = {
    {kMeFloorX, 1}, {kMeTransforming, 0}, {kMeTotalGone, 1100}, {kMePhase, 0},
    {kMeGas, 0},    {kMeGas2, 0},         {kMeGassed, 0},        {kMeStarting, 0},
};

// "me-starting" counts 60 a second up to kStartingFull: the fading and the
// behaviour begin at kStartingAwake, the gas at kVanisherStartingGas, the player
// sprite's idle pose is held from kStartingIdle.
constexpr double kStartingAwake = 80;
constexpr double kStartingIdle = 230;
// At 60 a second the full count takes four seconds, and the waking point of 80 comes after about
// 1.3.
constexpr double kStartingFull = 240;
// The player sprite's "idle" held from then, unless it shows the other one.
constexpr double kHeldIdle = 5;
constexpr double kKeptIdle = 4;

// The health phases: a boss at or below these shares of its maximum.
constexpr double kPhaseShares[] = {0.85, 0.6, 0.3};

// The camera: this far below the view's top, this far above its bottom,
// and the player's y this far above the target.
constexpr double kCameraTopMargin = 64;
constexpr double kCameraBottomMargin = 128;
constexpr double kCameraLift = 48;

// The developer keys: the rate of a leap to the player, the "me-totalgone"
// a fade starts from, the floor the boss is put on, how far from the centre.
constexpr double kDeveloperLeapRate = 1;
constexpr double kDeveloperTotalGone = 200;
constexpr double kDeveloperFloor = 2;
constexpr double kDeveloperFloorReach = 144;

// The defeat's music: fade the track out over two seconds.
constexpr double kDefeatMusicRamp = 2;

// While knocked, the hit body lies flat from the move's first stage on.
constexpr double kKnockedHeight = 48;

// White leaves the sprite's colours as they are. check_vanisher_defeat applies it every tick, so
// the hurt red lasts only as long as update_vanisher_body keeps renewing it.
constexpr Color kPlainTint{255, 255, 255, 255};

// fn(contra) for each contra in list order, counted as a for-each loop.
template <typename Fn>
void each_contra(Frames& frames, Fn&& fn) {
    select_where(frames, kNpcList, is_vanisher_contra,
                 [&] { each_selected_counted(frames, frames.list(kNpcList), [&](Sprite& c) { fn(c); }); });
}

// Whether a selected boss has "health" at most that share of its "maxhealth".
bool a_boss_at_most(Frames& frames, double share) {
    // Stays false when no boss is selected, so an empty selection cannot advance the phase.
    bool any = false;
    each_selected(frames.list(kNpcList),
                  [&](const Sprite& b) { any = any || value(b, kNpcHealth) <= value(b, kNpcMaxHealth) * share; });
    return any;
}

bool behave_is(Frames& frames, double b) { return working(frames).number(kMeBehave1) == b; }
bool on_a_floor_run(Frames& frames) {
    // One inclusive range covers both behaviours, so a new behaviour numbered between these two
    // would pass as a floor run too.
    return in_range(working(frames).number(kMeBehave1), kVanisherBehavePatrol, kVanisherBehaveBombRun);
}

// The move dispatcher's rows: each tested when its turn comes, on the keys
// as the rows above it left them.
struct MoveRow {
    // Plain function pointers, so a row's lambda cannot capture; whatever it needs must be reached
    // through Frames.
    bool (*test)(Frames&);
    void (*act)(Frames&);
};

// The order matters because a row can change the behaviour that later rows test. A landing on a
// middle floor switches from patrol to bomb run, and the bomb run's row then acts in the same
// tick; a bomb run that turns into a leap sets patrol, whose row has already passed, so that waits
// for the next tick. Likewise an EMP sets "me-nearby" below 0, which makes the Sparkat's roll
// return at once.
constexpr MoveRow kMoveRows[] = {
    {[](Frames& f) { return behave_is(f, kVanisherBehaveWait); }, run_vanisher_behaviour_1},
    {[](Frames& f) { return behave_is(f, kVanisherBehavePatrol); }, run_vanisher_behaviour_2},
    {[](Frames& f) { return behave_is(f, kVanisherBehaveBombRun); }, run_vanisher_behaviour_3},
    {[](Frames& f) {
         // A negative "me-nearby" is a pause between close attacks, counted up toward 0. The -100
         // left by an EMP lasts about 1.7 seconds and the -200 left by a dropped bomb about 3.3.
         // The count stands still in the two behaviours excluded here.
         return working(f).number(kMeNearby) < 0 && !behave_is(f, kVanisherBehaveHold) &&
                !behave_is(f, kVanisherBehaveNoNearbyWait);
     },
     [](Frames& f) {
         working(f).add(kMeNearby, sixtieths());
         end_vanisher_nearby_wait(f);
     }},
    {on_a_floor_run, roll_vanisher_near_attack},
    {[](Frames& f) { return behave_is(f, kVanisherBehaveHold); }, run_vanisher_behaviour_5},
    {[](Frames& f) { return working(f).number(kMePhase) >= 1 && on_a_floor_run(f); }, roll_vanisher_emp_attack},
    {[](Frames& f) { return working(f).number(kMePhase) >= 2 && on_a_floor_run(f); }, roll_vanisher_sparkat_attack},
    {[](Frames& f) { return !behave_is(f, kVanisherBehaveWait) && !behave_is(f, kVanisherBehaveKnocked); },
     [](Frames& f) {
         // From its starting 1100 this countdown would take about 18 seconds to reach 0. It stands
         // still during the opening wait, while knocked, and whenever "me-transforming" keeps the
         // dispatcher from running.
         working(f).subtract(kMeTotalGone, sixtieths());
         update_vanisher_totalgone(f);
     }},
    {[](Frames&) { return true; },
     [](Frames& f) { each_selected(f.list(kNpcList), [](Sprite& b) { set_value(b, kNpcHitBy, 0); }); }},
    {[](Frames& f) { return working(f).has(kMePlaced); }, clear_vanisher_placed},
    {on_a_floor_run, roll_vanisher_placement},
    {[](Frames& f) { return working(f).number(kLeapRate) == 0; }, check_vanisher_contact},
    {[](Frames& f) { return behave_is(f, kVanisherBehaveKnocked); }, run_vanisher_behaviour_4},
    {[](Frames&) { return true; },
     [](Frames& f) {
         // The bombs are stepped from this table, so they also pause while "me-transforming" is
         // set.
         select_where(f, kEffectsList, value_equals(kEffectsType, kPhaseHandBombEffect), [&] {
             each_selected_counted(f, f.list(kEffectsList), [&](Sprite& bomb) { run_vanisher_handlebomb(f, bomb); });
         });
     }},
    {[](Frames&) { return true; },
     [](Frames& f) { narrow(f, kEffectsList, value_equals(kEffectsType, kVanisherEmpBoltEffect), [&] { land_vanisher_emp_bolts(f); }); }},
};

// The developer keys held with left Shift, each after the vanisher's move
// reset (every NPC selected).
void developer_floor_two(Frames& frames) {
    const Store w = working(frames);
    // Set before the bosses are moved, because the y below is looked up from this key.
    w.set(kMeFloor, kDeveloperFloor);
    each_selected(frames.list(kNpcList), [&](Sprite& b) {
        // The boss goes to the side it faces away from, so it looks at the centre: with the centre
        // at 1280 and direction 1 it stands at 1136.
        b.set_position(w.number(kMeCenter) - value(b, kNpcDirection) * kDeveloperFloorReach,
                       vanisher_floor_y(frames, w.number(kMeFloor)));
        // The stored x and y must follow the new position, since update_vanisher_body copies them
        // back onto the body and would otherwise undo the move.
        set_value(b, kNpcX, b.exact_x);
        set_value(b, kNpcY, b.exact_y);
    });
}

}  // namespace vanisher_fight_cpp

// Runs one tick of the fight. Behaviours change the boss's stored values first, then
// check_vanisher_defeat carries them to the hit body and the sprite, and the leap moves the stored
// values last, so a leap's step is seen on the following tick.
void run_vanisher_boss_fight(Frames& frames) {
    using namespace vanisher_fight_cpp;
    const Store w = working(frames);
    // Inserting "me-start" is what keeps the start from running again. It comes first because the
    // steps below read the keys it creates.
    if (!w.has(kMeStart)) start_vanisher_fight(frames);
    if (global(frames, kGlobalDeveloperMode) == 1) on_stronghold_bosses(frames, [&] { run_vanisher_developer_keys(frames); });
    // Tested before the clock advances, while the behaviour is tested after it, so on the tick
    // that passes 80 the behaviour begins one tick ahead of the fading.
    if (w.number(kMeStarting) >= kStartingAwake) update_vanisher_visibility(frames);
    // The last step can overshoot kStartingFull, so the clock has to be compared with >= and not
    // for equality.
    if (w.number(kMeStarting) < kStartingFull) w.add(kMeStarting, sixtieths());
    if (!w.has(kMeDeath) && w.has(kMeBehave1) && w.number(kMeStarting) >= kStartingAwake) {
        on_stronghold_bosses(frames, [&] { run_vanisher_behaviour(frames); });
    }
    if (w.number(kMeStarting) >= kVanisherStartingGas) run_vanisher_gas(frames);
    if (w.has(kMeScroll) && !player_in_cutscene(frames)) lock_vanisher_camera(frames);
    each_contra(frames, [&](Sprite& contra) { run_vanisher_contra(frames, contra); });
    if (w.has(kMeStart) && w.number(kMeStarting) >= kStartingIdle) {
        each_instance(frames, kRobinList, [](Sprite& robin) {
            if (value(robin, kRobinIdle) != kKeptIdle) set_value(robin, kRobinIdle, kHeldIdle);
        });
    }
    on_stronghold_bosses(frames, [&] { check_vanisher_defeat(frames); });
    each_contra(frames, [&](Sprite& contra) { run_vanisher_contra_body(frames, contra); });
    // Progress grows by the rate times the frame time, so a rate of 1 takes one second. When it
    // reaches 1, run_vanisher_landing sees that value on the next tick, before this call resets it
    // to 0. Both are held back by "me-transforming", so a pause cannot make the landing miss it.
    if (w.number(kLeapRate) > 0 && w.number(kMeTransforming) == 0) run_vanisher_leap(frames);
    if (w.has(kMeDeath)) {
        each_instance(frames, kNobelList, [](Sprite& s) {
            s.flags |= FrameObject::kEffectOff;
            // Set again every tick because update_vanisher_visibility keeps running above during
            // the defeat. The death sequence hides the sprite through its visibility, which this
            // does not undo.
            s.blend_color.a = 255;
            s.set_layer(kLayerText);
        });
        if (w.number(kMeDeath) == 0) {
            // The clock runs to 920, but its stages jump over about 290 counts, so the sequence
            // takes roughly 10.5 seconds at normal speed.
            w.add(kMeDeath2, sixtieths());
            // On its last tick this empties the fight's store, so nothing after it in this
            // function may rely on a key.
            run_vanisher_death(frames);
        }
    }
    narrow(frames, kHudItemList, is_boss_bar_item, [&] {
        // Both globals are shared scratch values, the counter also serving as the attacks'
        // permission flag, so they are cleared of what earlier steps left.
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_concernb_boss_bar(frames);
    });
}

double vanisher_floor_y(Frames& frames, double floor) {
    // The floor number picks an entry of the floors text: floor 2 gives "832" and so 832. The text
    // must already be in the store, which start_vanisher_fight sees to.
    return string_to_int(get_token_default(working(frames).text(kMeFloors), double_to_int(round_half_up(floor))));
}

void start_vanisher_fight(Frames& frames) {
    using namespace vanisher_fight_cpp;
    Sprite& boss = spawn_at(frames, create_NPC, kBossStartX, kBossStartY, kLayerCollisions);
    apply_values(boss, kBossStart);
    set_width(boss, kBossWidth);
    // This sets the body's actual height; check_vanisher_defeat later restores it each tick from
    // the stored kNpcHeight, so the two must agree.
    set_height(boss, kBossHeight);
    set_string(boss, kNpcStrWeaknesses, kWeaknessesOpen);
    set_string(boss, kNpcStrWeakMulti, kWeakMulti);
    Sprite& sprite = spawn_at(frames, create_N_Nobel, boss.exact_x, boss.exact_y, kLayerSprites);
    sprite.move_behind(player_sprite(frames));
    sprite.flags |= FrameObject::kEffectOff;
    call_show_boss_bar(frames, 1, 0);
    const Store w = working(frames);
    for (const StoreNumber& k : kStartNumbers) w.insert(k.key, k.value);
    w.insert_text(kMeFloors, kFloors);
    for (const StoreNumber& k : kStartNumbersAfterFloors) w.insert(k.key, k.value);
}

void run_vanisher_developer_keys(Frames& frames) {
    using namespace vanisher_fight_cpp;
    // Tested before the Shift check, so this key works on its own.
    if (is_key_pressed(SDLK_u)) {
        call_spawn_effects_all_npc(frames, kSpritesLayerName, frames.get_mouse_x(), frames.get_mouse_y(),
                                   "#Type,-338,Animation,Handlebomb 2");
    }
    if (!is_key_down(SDLK_LSHIFT)) return;
    const Store w = working(frames);
    if (is_key_pressed(SDLK_1)) {
        // Dereferenced without a check, so the caller must have a boss selected, as
        // run_vanisher_boss_fight does through on_stronghold_bosses.
        const FrameObject& boss = *frames.list(kNpcList).first_selected();
        call_start_vanisher_leap_all_npc(frames, kLeapComputedPeak, kDeveloperLeapRate, boss.exact_x, boss.exact_y,
                                         player_x(frames), player_y(frames), 0, 0, kLeapSpriteToBack);
    }
    if (is_key_pressed(SDLK_2)) {
        call_concernb_me_moves_b_all_npc(frames);
        w.set(kMeTotalGone, kDeveloperTotalGone);
        spawn_vanisher_transform_effect(frames);
    }
    if (is_key_pressed(SDLK_3)) {
        call_concernb_me_moves_b_all_npc(frames);
        w.set(kMeBehave1, kVanisherBehavePatrol);
    }
    if (is_key_pressed(SDLK_4)) {
        call_concernb_me_moves_b_all_npc(frames);
        developer_floor_two(frames);
    }
}

void spawn_vanisher_transform_effect(Frames& frames) {
    const double invisible = working(frames).number(kMeInvisible);
    const char* puff = invisible == 0   ? "#Type,54,#Variable3,1,Animation,Default2,AnimFrame,100,Back"
                       : invisible == 1 ? "#Type,54,#Variable3,-1,Animation,Default2,AnimFrame,100,Back"
                                        : nullptr;
    // A "me-invisible" other than 0 or 1 spawns nothing.
    if (puff == nullptr) return;
    const Sprite& sprite = first_sprite(frames, kNobelList);
    call_spawn_effects_all_npc(frames, kTextLayerName, sprite.exact_x, sprite.exact_y - 48, puff);
}

void run_vanisher_behaviour(Frames& frames) {
    using namespace vanisher_fight_cpp;
    const Store w = working(frames);
    // The first call seeds the keys the dispatcher reads and spawns the contras. Inserting
    // "me-behave2" makes this happen once, and the fight opens with the patrol.
    if (!w.has(kMeBehave2)) {
        w.insert(kMeBehave2, 0);
        w.insert(kMeBehave3, 0);
        w.insert(kMeNearby, 0);
        w.set(kMeBehave1, kVanisherBehavePatrol);
        spawn_vanisher_contras(frames);
    }
    if (w.number(kMeTransforming) == 0) run_vanisher_moves(frames);
    // Runs even while the moves are paused. Coming after them, it lets a newly reached phase open
    // its attacks on the next tick.
    update_vanisher_phase(frames);
}

void run_vanisher_moves(Frames& frames) {
    for (const vanisher_fight_cpp::MoveRow& row : vanisher_fight_cpp::kMoveRows) {
        // There is no early exit, so several rows can act in one tick.
        if (row.test(frames)) row.act(frames);
    }
}

void update_vanisher_phase(Frames& frames) {
    using namespace vanisher_fight_cpp;
    const Store w = working(frames);
    for (int phase = 1; phase <= 3; ++phase) {
        // The phase only climbs here, and one heavy hit can pass several steps. With a maximum of
        // 1100 the limits are 935, 660 and 330, so a drop straight to 600 sets phase 1 and then 2
        // in the same tick.
        if (w.number(kMePhase) < phase && a_boss_at_most(frames, kPhaseShares[phase - 1])) w.set(kMePhase, phase);
    }
}

void land_vanisher_emp_bolts(Frames& frames) {
    each_selected(frames.list(kEffectsList), [&](Sprite& bolt) {
        // y grows downward, so a smaller y means the bolt is still in the air. Its variable holds
        // the landing height given at the spawn: for a boss and sprite at 832 the bolt starts at
        // 784 and lands at 824.
        if (bolt.exact_y < value(bolt, kEffectsVariable)) return;
        // Moved to the exact landing height first, because the effect below is placed at the
        // bolt's position.
        bolt.set_y(value(bolt, kEffectsVariable));
        call_spawn_effects_all_npc_effects(frames, kBackLayerName, bolt.exact_x, bolt.exact_y, "#Type,70,Invisible");
        bolt.destroy();
    });
}

void lock_vanisher_camera(Frames& frames) {
    using namespace vanisher_fight_cpp;
    const Store w = working(frames);
    if (w.number(kMeScroll) != 0) return;
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    Sprite& view = camera(frames);
    set_value(view, kScrollSlideX, w.number(kMeCenter));
    const double bottom = value(view, kScrollBottom) - kCameraBottomMargin;
    const double aim = player_y(frames) - kCameraLift;
    // With a view top of 300 and bottom of 1200 the target stays within 364 and 1072. A player at
    // y 900 gives 852, one at 1184 is held to 1072 and one at 380 to 364.
    set_value(view, kScrollSlideY, aim > bottom ? bottom : std::max(value(view, kScrollTop) + kCameraTopMargin, aim));
}

void check_vanisher_defeat(Frames& frames) {
    using namespace vanisher_fight_cpp;
    const Store w = working(frames);
    each_instance(frames, kNobelList, [](Sprite& s) { tint_with(s, kPlainTint); });
    narrow(frames, kNpcList, [](const Sprite& b) { return value(b, kNpcHealth) <= 0; }, [&] {
        // Health stays at or below 0 on later ticks, so this key is what makes the defeat start
        // once.
        if (w.has(kMeDeath)) return;
        w.insert(kMeDeath, 0);
        w.insert(kMeDeath2, 0);
        w.insert(kMeDeath3, 0);
        call_update_music_all_npc(frames, 0, 1, kDefeatMusicRamp, 0);
        start_vanisher_defeat(frames);
    });
    narrow(frames, kNpcList, [](const Sprite& b) { return value(b, kNpcHealth) > 0; }, [&] {
        // Once "me-death" exists the sprite is no longer placed on the body, which lets the death
        // sequence's drop move it freely.
        if (!w.has(kMeDeath)) update_vanisher_body(frames);
    });
    // The full height comes back every tick before the knocked case lowers it from 84 to 48, so
    // the body stands up again without a separate step.
    each_selected(frames.list(kNpcList), [](Sprite& b) { set_height(b, value(b, kNpcHeight)); });
    if (behave_is(frames, kVanisherBehaveKnocked) && w.number(kMeMove2) >= 1) {
        each_selected(frames.list(kNpcList), [](Sprite& b) { set_height(b, kKnockedHeight); });
    }
}

void update_vanisher_body(Frames& frames) {
    using namespace vanisher_fight_cpp;
    ObjectList& bosses = frames.list(kNpcList);
    each_selected(bosses, [](Sprite& b) {
        // A direction of 0 would make the sprite's width 0 below and stop any movement that is
        // multiplied by it.
        if (value(b, kNpcDirection) == 0) set_value(b, kNpcDirection, 1);
        // Only the position is rounded; the stored x and y keep their fractions, so slow movement
        // still adds up.
        b.set_position(round_half_up(value(b, kNpcX)), round_half_up(value(b, kNpcY)));
    });
    int k = 0;
    each_instance(frames, kNobelList, [&](Sprite& s) {
        const Sprite& boss = static_cast<const Sprite&>(*paired_instance(bosses, k++));
        s.set_position(boss.exact_x, boss.exact_y);
        // The sign of the width carries the facing: an image 32 wide gives 64 for direction 1 and
        // -64 for -1.
        set_width(s, s.get_image_width() * 2.0 * value(boss, kNpcDirection));
    });
    narrow(frames, kNpcList, in_hurt_window, [&] {
        int n = 0;
        each_instance(frames, kNobelList, [&](Sprite& s) {
            const Sprite& boss = static_cast<const Sprite&>(*paired_instance(bosses, n++));
            // The draw is centred on the boss: a shake of 3 would draw 0 to 6 and give offsets
            // from -3 to 3. Only the sprite shakes while the hit body stays put, and the placement
            // above undoes the offset on the next tick.
            const double y = boss.exact_y - kBodyShake + random(2 * kBodyShake + 1);
            const double x = boss.exact_x - kBodyShake + random(2 * kBodyShake + 1);
            s.set_position(x, y);
            tint_with(s, kHurtRed);
        });
    });
}
