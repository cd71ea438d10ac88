#pragma once
// The shape of an area group: the root of each enemy type present, each
// seeing only the NPCs of its type, then the area's set pieces, each while
// its Level flag is set. A room's first tick switches the set pieces off
// before they are tested, so none carries on into a room unless its story
// switches it on again there.
#include <span>

#include "game/definitions/values/npc.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"

// The root of one NPC "type".
struct EnemyTypeGroup {
    double type;
    void (*run)(Frames&);
};

// Each type's root runs when the caller's NPC selection holds NPCs of its
// type, with the selection narrowed to them, and the caller's selection
// comes back after it.
inline void run_enemy_type_groups(Frames& frames, std::span<const EnemyTypeGroup> types) {
    for (const EnemyTypeGroup& group : types) {
        narrow(frames, kNpcList, value_equals(kNpcType, group.type), [&] { group.run(frames); });
    }
}

// A room's first tick switches the set pieces off.
inline void switch_off_on_room_entry(Frames& frames, std::span<const GatedGroup> set_pieces) {
    if (room_entry(frames)) {
        for (const GatedGroup& piece : set_pieces) set_flag(frames, piece.gate, false);
    }
}

inline void run_area_group(Frames& frames, std::span<const EnemyTypeGroup> types,
                           std::span<const GatedGroup> set_pieces) {
    run_enemy_type_groups(frames, types);
    switch_off_on_room_entry(frames, set_pieces);
    run_gated_groups(frames, set_pieces);
}
