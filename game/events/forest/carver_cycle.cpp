// The carver fight's keys, its start after the delay, and the cycle that
// picks the carver's next behaviour: four picks in a freshly shuffled
// order, a pause before each.
#include <string>

#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/events/forest/forest.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace carver_cycle_cpp {

// The keys with their start values, in the order they are inserted; only
// "actstring" is a text. An insert adds only what is absent, so a fight
// left half-way resumes where it stood.
struct StartKey {
    StoreKey key;
    double start;
    bool text = false;
};
constexpr StartKey kStartKeys[] = {
    {kCircle, 1},        {kRadiusKey, 848},   {kAngleKey, 270},      {kSpeedKey, 0},     {kBodyDistance, 16},
    {kHandHits, 0},      {kWheelSmoke, 0},    {kMoveTo, 0},          {kSpeedTo, 0},      {kBladesHitable, 1},
    {kBlades, 0},        {kBlades0, 0},       {kBladeSpeed, 0},      {kBladesAcc, 0},    {kBehave, 0},
    {kBehave2, 0},       {kBehave3, 0},       {kBehave4, 0},         {kAdd, 0},          {kWheelSpin, 0},
    {kHurtYou, 0},       {kPlayerAngle, 0},   {kAct, 0},             {kAct2, 0},         {kActString, 0, true},
    {kAngleGo1, 0},      {kAngleGo2, 0},      {kAngleGo3, 0},        {kBladesHitWait, 0}, {kExternalSpeed, 0},
    {kShoved, 0},        {kElroSword, 1},     {kShoves, 0},          {kDigAttack, 25},
};

// The start delay ends here.
constexpr double kStartAt = 20;
// The acts of the circle stage: the fight's first tick, a cycle to
// shuffle, and the pause timer that runs from 3 up to the next pick at 80.
constexpr double kFirstTick = 1;
constexpr double kCycleStart = 2;
constexpr double kPauseStart = 3;
constexpr double kPickAt = 80;
constexpr double kPicksPerCycle = 4;
// The camera is held inside the arena while the circle stage runs.
constexpr ValueSetting kArenaLimits[] = {
    {kScrollRight, 2336}, {kScrollLeft, 1504}, {kScrollBottom, 1800}, {kScrollTop, 360}, {kScrollSkipRoom, 1},
};
// The boss bar the fight opens with: its maximum and value.
constexpr double kBarMaximum = 3;
constexpr double kBarValue = 0;

bool is_action_part(const FrameObject& part) {
    return in_range(value(part, kCarverPartKind), kCarverFirstAction, kCarverLastAction);
}

// Every enabled action part marked undrawn; then four draws, each among the
// parts still marked, adding the drawn part's behaviour to the cycle.
void shuffle_carver_actions(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) {
        if (is_action_part(part) && value(part, kCarverPartRole) == 0) set_value(part, kCarverActionMark, kCarverUndrawn);
    });
    const Store w = working(frames);
    for (int draw = 0; draw < kPicksPerCycle; ++draw) {
        auto undrawn = [](const FrameObject& part) {
            return is_action_part(part) && value(part, kCarverActionMark) == kCarverUndrawn;
        };
        select_where(frames, kPartList, undrawn, [&] {
            FrameObject* drawn = pick_random_instance(frames.list(kPartList));
            set_value(*drawn, kCarverActionMark, 0);
            const int behaviour = double_to_int(value(*drawn, kCarverPartKind) - kCarverActionKindOffset);
            w.set_text(kActString, w.text(kActString) + int_to_string(behaviour) + token_delimiter);
        });
    }
}

void begin_fight(Frames& frames, const Store& w) {
    w.set(kHurtYou, 1);
    w.set(kAct, kCycleStart);
    set_value(player_sprite(frames), kRobinIdle, 1);
    call_show_boss_bar(frames, kBarMaximum, kBarValue);
}

// The pause runs while no behaviour does; at its end the next behaviour of
// the cycle starts (none for a slot past the cycle's end), and the fourth
// closes the cycle.
void run_pause(const Store& w) {
    w.add(kAct, sixtieths());
    if (w.number(kAct) < kPickAt) return;
    w.set(kAct, kPauseStart);
    w.add(kAct2, 1);
    const int pick = double_to_int(w.number(kAct2));
    w.set(kBehave, string_to_int(get_token_default(w.text(kActString), pick)));
    if (w.number(kAct2) == kPicksPerCycle) w.set(kAct, kCycleStart);
}

void start_cycle(Frames& frames, const Store& w) {
    w.set(kHurtYou, 1);
    w.set(kAct, kPauseStart);
    w.set(kAct2, 0);
    w.set_text(kActString, "");
    set_global(frames, kGlobalScratch7, 0);
    shuffle_carver_actions(frames);
}

}  // namespace carver_cycle_cpp

void init_carver_fight_keys(Frames& frames) {
    using namespace carver_cycle_cpp;
    const Store w = working(frames);
    for (const StartKey& k : kStartKeys) {
        if (k.text) w.insert_text(k.key, "");
        else w.insert(k.key, k.start);
    }
}

void update_carver_start_delay(Frames& frames) {
    using namespace carver_cycle_cpp;
    const Store w = working(frames);
    if (w.number(kStartDelay) < kStartAt) return;
    w.set(kAct, kFirstTick);
    w.remove(kStartDelay);
}

void run_carver_action_cycle(Frames& frames) {
    using namespace carver_cycle_cpp;
    const Store w = working(frames);
    if (w.number(kAct) >= kFirstTick) apply_values(camera(frames), kArenaLimits);
    if (w.number(kAct) == kFirstTick) begin_fight(frames, w);
    if (w.number(kBehave) == 0 && w.number(kAct) >= kPauseStart) run_pause(w);
    if (w.number(kBehave) == 0 && w.number(kAct) == kCycleStart) start_cycle(frames, w);
}
