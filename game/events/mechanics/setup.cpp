// The first tick of every placed mechanic: its id, and for the kinds that
// need one before any mechanic touches them, their still picture, the lid
// and body of a liftable box, the body of a stompable object, the inset
// solid block of a boulder.
#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"

namespace mechanic_setup_cpp {

constexpr double kLidHeight = 8;
constexpr double kStompableWidth = 48;
constexpr double kStompableHeight = 96;
// A boulder's solid block is inset by this much on every side.
constexpr int kBoulderInset = 8;

constexpr ValueSetting kBoxBody[] = {{kNpcSet, 1}, {kNpcEnabled, 1}, {kNpcLiftable, 1}, {kNpcNotEnemy, 1}};
constexpr ValueSetting kStompableBody[] = {
    {kNpcSet, 1}, {kNpcEnabled, 1}, {kNpcStompable, 1}, {kNpcWidth, kStompableWidth}, {kNpcHeight, kStompableHeight}};

// The NPC body of a mechanic, at its whole-pixel position, pointing back
// at it by id and knowing its own position.
Sprite& make_body(Frames& frames, const Sprite& mechanic, std::span<const ValueSetting> values) {
    Sprite& body = spawn_at(frames, create_NPC, mechanic.x, mechanic.y, kLayerCollisions);
    set_value(body, kNpcId, value(mechanic, kObject162Id));
    set_value(body, kNpcX, body.x);
    set_value(body, kNpcY, body.y);
    apply_values(body, values);
    return body;
}

void show_still(Frames&, Sprite& part) { part.set_animation("Stills"); }

void make_lid_and_body(Frames& frames, Sprite& box) {
    const float w = box.get_scaled_width();
    const float h = box.get_scaled_height();
    const double x = box.x;
    const double y = box.y;
    Sprite& lid = spawn_at(frames, create_object_175, x - w * 0.5, y - h, kLayerCollisions);
    set_value(lid, kLidOwner, value(box, kObject162Id));
    lid.set_width(w);
    lid.set_height(static_cast<float>(kLidHeight));
    lid.set_visible(false);

    Sprite& body = make_body(frames, box, kBoxBody);
    set_value(body, kNpcWidth, w);
    set_value(body, kNpcHeight, h);
    if (value(box, kObject162KeyBox) == 1) {
        set_value(body, kNpcVariable, kBoxKeyUnfitted);
    }
}

void make_stompable_body(Frames& frames, Sprite& mechanic) { make_body(frames, mechanic, kStompableBody); }

void make_boulder_block(Frames& frames, Sprite& boulder) {
    if (value(boulder, kObject162BoulderOrbits) != 0) {
        return;
    }
    const int layer = boulder.layer != nullptr ? boulder.layer->index : 0;
    Sprite& block = spawn_at(frames, create_object_246, boulder.get_box_edge(0) + kBoulderInset,
                             boulder.get_box_edge(1) + kBoulderInset, layer);
    set_value(block, kSolidBlockOwner, value(boulder, kObject162Id));
    set_value(block, kSolidBlockTag, 1);
    block.set_width(boulder.get_scaled_width() - 2 * kBoulderInset);
    block.set_height(boulder.get_scaled_height() - 2 * kBoulderInset);
}

struct KindSetup {
    int kind;
    void (*run)(Frames&, Sprite&);
};
constexpr KindSetup kKindSetups[] = {
    {kKindPart, show_still},
    {kKindLiftableBox, make_lid_and_body},
    {kKindStompableBody, make_stompable_body},
    {kKindBoulder, make_boulder_block},
};

}  // namespace mechanic_setup_cpp

void number_mechanic_object(Frames& frames, Sprite& mechanic) {
    add_global(frames, kGlobalIdCounter, 1);
    set_value(mechanic, kObject162Setup, kSetupNumbered);
    set_value(mechanic, kObject162Id, global(frames, kGlobalIdCounter));
}

void set_up_mechanic_object(Frames& frames, Sprite& mechanic) {
    using namespace mechanic_setup_cpp;
    set_value(mechanic, kObject162Setup, kSetupDone);
    const double kind = value(mechanic, kObject162Kind);
    for (const KindSetup& setup : kKindSetups) {
        if (kind == setup.kind) {
            setup.run(frames, mechanic);
            return;
        }
    }
}
