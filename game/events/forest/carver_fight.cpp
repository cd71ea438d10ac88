// The root of the carver machine's chase and fight: which of its steps run
// in a tick, by its keys.
#include <cmath>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/forest/forest.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace carver_fight_cpp {

// The end scene's clock: the sinking from 300, the blast from 835.
constexpr double kSinkAt = 300;
constexpr double kBlastAt = 835;
// The markers' clock runs at 200 a second; they wait left of the room.
constexpr double kMarkerClockRate = 200;
constexpr double kMarkerParkX = -100;

// Keys that the fight reads as numbers, whatever wrote them.
constexpr StoreKey kNumberKeys[] = {kAngleKey, kExternalSpeed, kBladeSpeed, kSpeedKey};

bool carver_beaten(Frames& frames) {
    return first_instance_where(frames, kNpcList, [](const Sprite& npc) {
               return value(npc, kNpcType) == kCarverNpc && value(npc, kNpcHealth) <= 0;
           }) != nullptr;
}

void run_blades_when_armed(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kShoves) >= kCarverLastShove || !progress(frames).has(kForestCarver)) return;
    select_where(frames, kPartList, value_equals(kCarverPartKind, kCarverBlade), [&] { run_carver_blades(frames); });
}

void run_ground_steps(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kShoves) < kCarverLastShove) run_carver_ground_phase(frames);
    if (w.number(kAct) >= kCarverGroundAct) run_carver_ground_act(frames);
    if (w.number(kShoves) >= kCarverEndShoves) {
        run_carver_fight_end(frames);
        if (w.number(kCutscene) >= kSinkAt) run_carver_end_scene_sink(frames);
        if (w.number(kCutscene) >= kBlastAt) run_carver_end_scene_blast(frames);
    }
}

// The markers wait out of sight, their clocks running, for the step that
// reads them.
void park_markers(Frames& frames) {
    select_where(frames, kEffectsList, value_equals(kEffectsType, kCarverMarkerEffect), [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& marker) {
            marker.set_position(kMarkerParkX, 0);
            add_value(marker, kEffectsVariable, kMarkerClockRate * frame_delta);
            marker.set_visible(false);
        });
        run_carver_marker(frames);
    });
}

}  // namespace carver_fight_cpp

void run_carver_machine_fight(Frames& frames) {
    using namespace carver_fight_cpp;
    set_flag(frames, LevelFlag::kCarverFight, true);
    Store w = working(frames);
    if (!w.has(kCircle)) init_carver_fight_keys(frames);
    w.set(kBehave, std::trunc(w.number(kBehave)));
    for (StoreKey k : kNumberKeys) w.set(k, w.number(k));
    if (w.has(kStartDelay)) {
        w.add(kStartDelay, sixtieths());
        update_carver_start_delay(frames);
    }
    if (w.number(kAct) >= 1 && w.number(kAct) < kCarverDefeatAct) run_carver_action_cycle(frames);
    if (w.number(kCircle) == 1) run_carver_circle_phase(frames);
    if (w.number(kBladesHitWait) > 0) w.subtract(kBladesHitWait, sixtieths());
    run_blades_when_armed(frames);
    run_carver_contact(frames);
    if (w.number(kAct) < kCarverDefeatAct && carver_beaten(frames)) {
        w.set(kAct, kCarverDefeatAct);
        call_update_music_all_npc(frames, 0, 1, 2, 0);
    }
    if (w.number(kAct) >= kCarverDefeatAct && w.number(kAct) < kCarverGroundAct) run_carver_circle_defeat(frames);
    if (w.number(kBehave) < 0) run_ground_steps(frames);
    run_carver_part_placement(frames);
    park_markers(frames);
}
