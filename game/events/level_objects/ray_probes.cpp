// Ray probes: invisible points that march along a line in one tick and
// record what they touched (the player, an NPC, the sight marker) until a
// solid stops them. They are the line of sight and hit scan of mechanics
// and enemies, which read the result the tick after they made the probe.
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace ray_probes_cpp {

using namespace level_objects;

constexpr double kDefaultStep = 16;  // pixels

bool seeks(const Sprite& probe, double target) { return value(probe, kRayProbeTarget) == target; }
void mark_touched(Sprite& probe) { set_value(probe, kRayProbeResult, value(probe, kRayProbeTarget)); }

// With the power held, a probe that does not move by itself ("movedir" 0)
// only touches a player who faces it.
void ray_probe_touch_player(Frames& frames, Sprite& probe) {
    const bool power = progress(frames).has(kActiveAbility10);
    if (!power || value(probe, kEffectsMoveDir) != 0.0 ||
        value(probe, kRayProbeHeading) == -value(player_controller(frames), kMotherDirection)) {
        mark_touched(probe);
    }
}

void ray_probe_touch_object220(Frames& frames, Sprite& probe) {
    const Sprite* marker = first_instance_where(frames, kHudItemList, [&](const Sprite& o) {
        return probe.overlaps(o) && value(o, kHudItemKind) == kSightMarkerKind;
    });
    if (marker != nullptr) mark_touched(probe);
}

// One of the touched NPCs other than the owner is picked, with one draw,
// whether or not anything reads which.
void ray_probe_touch_npc(Frames& frames, Sprite& probe) {
    const double owner = value(probe, kRayProbeOwner);
    select_where(frames, kNpcList, [&](const Sprite& npc) { return probe.overlaps(npc) && value(npc, kNpcId) != owner; },
                 [&] {
                     pick_random_instance(frames.list(kNpcList));
                     mark_touched(probe);
                 });
}

// The tests after one step; true when a solid ends the march.
bool test_ray_probe_step(Frames& frames, Sprite& probe, bool last_step) {
    const Sprite& mother = player_controller(frames);
    if (seeks(probe, kRayProbeSeeksPlayer) && probe.overlaps(mother)) ray_probe_touch_player(frames, probe);
    if (value(probe, kRayProbeContact) == kRayProbeAskContact && probe.overlaps(mother)) {
        set_value(probe, kRayProbeContact, kRayProbeTouchedPlayer);
    }
    if (seeks(probe, kRayProbeSeeksMarker)) ray_probe_touch_object220(frames, probe);
    if (value(probe, kRayProbeTarget) > 0.0) ray_probe_touch_npc(frames, probe);
    if (last_step && value(probe, kRayProbeResult) != value(probe, kRayProbeTarget)) {
        set_value(probe, kRayProbeState, kRayProbeEnded);
    }
    if (overlaps_obstacle(frames, probe)) {
        set_value(probe, kRayProbeState, kRayProbeEnded);
        return true;
    }
    return false;
}

// N + 1 steps for a count N, none when it is negative; a touched target
// does not stop the march, a solid does.
void march_ray_probe(Frames& frames, Sprite& probe) {
    const int last = double_to_int(value(probe, kRayProbeSteps));
    for (int i = 0; i <= last; ++i) {
        const double step = value(probe, kRayProbeStep);
        const double direction = value(probe, kRayProbeDirection);
        set_value(probe, kRayProbeHeading, sign_of(step * cos_degrees(direction)));
        probe.set_position(probe.exact_x + step * cos_degrees(direction), probe.exact_y + step * sin_degrees(direction));
        if (test_ray_probe_step(frames, probe, i == last)) break;
    }
}

}  // namespace ray_probes_cpp

// A probe is marched on its first tick in the list and destroyed on the
// next; one that touched its target without ending is marched once more
// on that tick, for a maker that reads it before the probe group.
void update_ray_probes(Frames& frames) {
    using namespace ray_probes_cpp;
    ObjectList& probes = frames.list(kEffectsList);
    each_selected(probes, [](Sprite& probe) { defaulted(probe, kRayProbeStep, kDefaultStep); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kRayProbeState) >= kRayProbeMarched; },
                [](Sprite& probe) { probe.destroy(); });
    each_selected_counted(frames, probes, [&](Sprite& probe) {
        if (value(probe, kRayProbeState) > kRayProbeMarched) return;
        set_value(probe, kRayProbeState, kRayProbeMarched);
        march_ray_probe(frames, probe);
    });
}
