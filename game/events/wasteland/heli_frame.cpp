// The helicopter fight's root: the low-mode group of the first encounter
// in its fixed order, the second encounter's group, the rig, what the body
// carries and the boss bar; the fight's keys and the bar's values.
#include "game/definitions/values/object220.h"
#include "game/events/level/call_thunks.h"
#include "game/events/wasteland/heli_fight.h"

namespace heli_frame_cpp {

using namespace heli;

// The "heli_" keys with their first values, inserted in this order only
// while "heli_topspeed" is absent: a store that kept some of them is not
// repaired.
struct StartValue {
    StoreKey key;
    double value;
};
constexpr StartValue kHeliStart[] = {
    {kHeliMode, kWaiting}, {kHeliMode2, 0},    {kHeliMode3, 0},    {kHeliMode4, 0},     {kHeliHp, 0},
    {kHeliMaxHp, 3},       {kHeliShield, 0},   {kHeliMoveMode, 0}, {kHeliTopSpeed, 700}, {kHeliSpeed, 0},
    {kHeliMoveSpeed, 0},   {kHeliMoveAngle, 0}, {kHeliGoX, -1},     {kHeliGoY, -1},      {kHeliMoveX, 0},
    {kHeliTilt, 50},       {kHeliText, 0},
};
// Tolo's keys, inserted only while "tolo_mode" is absent; his throw timer
// starts at a third of the throw time.
constexpr StartValue kToloStart[] = {
    {kToloMode, kToloWalking}, {kToloStuns, 0},      {kToloStunBoom, 0},
    {kToloStunShot, 0},        {kToloStunWrench, 0}, {kToloThrowTime, 150},
};

// The bar shows the hits left, a hundred each.
constexpr double kBarPerHit = 100;

// The opening hold before the hover.
constexpr double kOpeningTicks = 450;

// The shield's flash: white, then its two colours over the cycle.
constexpr Color kWhite = Color::white();

void insert_tolo_keys(Frames& frames) {
    Store w = working(frames);
    if (w.has(kToloMode)) return;
    for (const StartValue& v : kToloStart) w.insert(v.key, v.value);
    w.insert(kToloAdd, third_of_throw_time(frames));
}

void run_tolo(Frames& frames) {
    select_where(frames, kNpcList, is_tolo, [&] {
        if (tolo_mode(frames) != kToloPassive) update_tolo_companion(frames);
    });
}

void hold_opening(Frames& frames) {
    Store w = working(frames);
    w.add(kHeliMode2, sixtieths());
    if (w.number(kHeliMode2) < kOpeningTicks) return;
    w.set(kHeliMode, kHover);
    w.set(kHeliMode2, 0);
    call_show_boss_bar(frames, 0, 0);
}

void hover(Frames& frames) {
    Store w = working(frames);
    if (w.number(kHeliMode) != kHover) return;
    select_where(frames, kPartList, is_body, [&] {
        w.add(kHeliMode2, sixtieths());
        w.add(kHeliMode4, sixtieths());
        run_helicopter_hover(frames);
    });
}

void flash_shield(Frames& frames) {
    if (mode(frames) >= kOver) return;
    select_where(frames, kPartList, is_body, [&] {
        working(frames).add(kHeliShield, sixtieths());
        each_selected(frames.list(kPartList), [](Sprite& body) { tint_with(body, kWhite); });
        flash_helicopter_shield(frames);
    });
}

// Modes 4 and 10 count both of their clocks before their group runs.
void run_counting(Frames& frames, double in_mode, void (*group)(Frames&)) {
    Store w = working(frames);
    if (w.number(kHeliMode) != in_mode) return;
    w.add(kHeliMode2, sixtieths());
    w.add(kHeliMode3, sixtieths());
    group(frames);
}

}  // namespace heli_frame_cpp

namespace heli {

void insert_helicopter_keys(Frames& frames) {
    using namespace heli_frame_cpp;
    Store w = working(frames);
    if (w.has(kHeliTopSpeed)) return;
    for (const StartValue& v : kHeliStart) w.insert(v.key, v.value);
}

void run_helicopter_low_modes(Frames& frames) {
    using namespace heli_frame_cpp;
    Store w = working(frames);
    insert_tolo_keys(frames);
    run_tolo(frames);
    insert_helicopter_keys(frames);
    if (mode(frames) == kArrival) run_helicopter_arrival(frames);
    if (mode(frames) == kOpening) hold_opening(frames);
    steer_helicopter(frames);
    if (mode(frames) > kArrival) aim_bombs_at_helicopter(frames);
    hover(frames);
    if (mode(frames) == kEvasion) {
        w.add(kHeliMode2, sixtieths());
        run_helicopter_evasion(frames);
    }
    flash_shield(frames);
    // The waiting modes are below 0 and pass too.
    if (mode(frames) <= kEvasion && mode(frames) != kArrival && !retreating(frames)) {
        check_bomb_hits_on_helicopter(frames);
    }
    run_counting(frames, kHitReaction, run_helicopter_hit_reaction);
    run_counting(frames, kDefeat, run_helicopter_defeat);
}

void update_helicopter_boss_bar(Frames& frames) {
    Store w = working(frames);
    if (mode(frames) < kSecondEncounter) {
        set_global(frames, kGlobalCounter, (w.number(kHeliMaxHp) - w.number(kHeliHp)) * heli_frame_cpp::kBarPerHit);
        set_global(frames, kGlobalScratch3, w.number(kHeliMaxHp) * heli_frame_cpp::kBarPerHit);
    }
    select_where(frames, kNpcList, value_equals(kNpcType, kHeliHitBody), [&] {
        if (mode(frames) < kSecondEncounter) return;
        const FrameObject& body = *frames.list(kNpcList).first_selected();
        set_global(frames, kGlobalCounter, value(body, kNpcHealth) * heli_frame_cpp::kBarPerHit);
        set_global(frames, kGlobalScratch3, value(body, kNpcMaxHealth) * heli_frame_cpp::kBarPerHit);
    });
    w.insert(kBossMax, global(frames, kGlobalScratch3));
    each_selected(frames.list(kHudItemList), [&](Sprite& item) {
        set_value(item, kBossBarHealth, global(frames, kGlobalCounter));
        set_value(item, kBossBarMaxHealth, w.number(kBossMax));
    });
}

}  // namespace heli

void run_helicopter_boss_fight(Frames& frames) {
    using namespace heli;
    using namespace heli_frame_cpp;
    if (mode(frames) < kOver) run_helicopter_low_modes(frames);
    if (mode(frames) >= kSecondEncounter) run_helicopter_high_modes(frames);
    update_helicopter_rig(frames);
    select_where(frames, kPartList, is_body, [&] { update_helicopter_attachments(frames); });
    select_where(frames, kHudItemList, is_boss_bar_item, [&] {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_helicopter_boss_bar(frames);
    });
}
