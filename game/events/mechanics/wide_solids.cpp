// Wide solids and loose blocks, both standing on the player's ground
// through a solid box. A wide solid keeps a wide box under it. A loose
// block hangs still and reports whether the player stands below it; once a
// fight knocks it loose it bursts (dust, debris, a hit box below it, a
// shake and three sounds, its box gone), is thrown up and sideways
// spinning, falls, changes its alpha and goes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/children.h"

namespace wide_solids_cpp {

constexpr double kWideBoxWidth = 256;
constexpr double kWideBoxHeight = 96;

constexpr double kBlockBoxLeft = 64;  // the box's corner from the block's hot spot
constexpr double kBlockBoxUp = 32;
// Negative, so a positive throw goes left: a throw of 1 moves the block 200 pixels a second to the
// left while kSpinSpeed adds 800 degrees a second to its angle.
constexpr double kThrowSpeed = -200;  // pixels per second for each unit of throw
constexpr double kSpinSpeed = 800;    // degrees per second for each unit of throw
constexpr double kBurstLift = -900;   // pixels per second
constexpr double kGravity = 1400;     // pixels per second per second
constexpr double kHitBelow = 64;
constexpr double kBurstShake = 20;
constexpr int kChunks = 6;
constexpr int kSplinters = 12;
// Both limits are compared with kObject162BlockKnock, which starts at 1 and not 0, so a block goes
// about 124 sixtieths, or two seconds, after its burst.
constexpr double kFadeFrom = 100;  // sixtieths of a second of flight
constexpr double kGoneAfter = 125;

ObjectList& placed(Frames& frames) { return mechanics_list(frames); }

// The boxes of the mechanic of that id.
template <typename Fn>
bool each_box(Frames& frames, double id, Fn&& fn) {
    bool any = false;
    each_instance(frames, kSolidBlockList, [&](Sprite& box) {
        // Boxes are matched by the owner's id value and not by a reference, so two mechanics
        // sharing an id would move or destroy each other's boxes.
        if (value(box, kSolidBlockOwner) == id) {
            any = true;
            fn(box);
        }
    });
    return any;
}

Sprite& make_box(Frames& frames, const Sprite& owner, double x, double y, double width, double height) {
    Sprite& box = spawn_at(frames, create_object_246, x, y, kLayerCollisions);
    // The owner id has to be written here, because each_box can find the box by nothing else when
    // it is to follow its solid or be destroyed.
    set_value(box, kSolidBlockOwner, value(owner, kObject162Id));
    set_width(box, width);
    set_height(box, height);
    return box;
}

void set_up_wide_solid(Frames& frames, Sprite& solid) {
    // Replaces kSetupDone, the value update_wide_solids selects on, so that a solid gets its box
    // once and not on every tick.
    set_value(solid, kObject162Setup, kSolidSetUp);
    Sprite& box = make_box(frames, solid, solid.x - kWideBoxWidth / 2, solid.y, kWideBoxWidth, kWideBoxHeight);
    set_value(box, kSolidBlockTag, kSolidBlockWideSolid);
}

// Keeps the box under a solid that moves. While kObject162WideSolidHeld is not 0 the box stays
// where it was last put. The offset has to match the one in set_up_wide_solid, or the box would
// jump on the first call.
void follow(Frames& frames, Sprite& solid) {
    if (value(solid, kObject162WideSolidHeld) != 0) {
        return;
    }
    each_box(frames, value(solid, kObject162Id),
             [&](Sprite& box) { box.set_position(solid.x - kWideBoxWidth / 2, solid.y); });
}

void set_up_loose_block(Frames& frames, Sprite& block) {
    set_value(block, kObject162Setup, kSolidSetUp);
    // The size comes from the scaled sprite but the corner offset is fixed, so the box is centred
    // on the hot spot only for a block of 128 by 64: at (500, 300) it then covers 436 to 564
    // across and 268 to 332 down.
    make_box(frames, block, block.x - kBlockBoxLeft, block.y - kBlockBoxUp, block.get_scaled_width(),
             block.get_scaled_height());
}

void watch(Frames& frames, Sprite& block) {
    const Sprite& player = player_controller(frames);
    const float lower_half = static_cast<float>(global(frames, kGlobalPlayHeight)) * 0.5f;
    // y grows downwards, so the block must be above the player, and also at least half the play
    // height below the reference object. Sideways the player may be half the block's width away:
    // 64 pixels on either side for a block 128 wide.
    const bool below = block.y < player.y && block.y >= reference_object(frames).y + lower_half &&
                       std::abs(block.x - player.x) <= block.get_scaled_width() * 0.5;
    // Written both ways on each call, so the report drops when the player walks out. Once the
    // block is knocked loose watch no longer runs for it and the last report stays.
    set_value(block, kObject162BlockPlayerBelow, below ? 1 : 0);
}

void spawn_chunk(Frames& frames, const Sprite& block) {
    // The draws are taken into locals first, which fixes their order; inside the call's arguments
    // C++ would leave it open. Subtracting half the range centres the sideways value: d of 300
    // gives a #MoveDir of 0, and g of 100 gives a #Gravity of -500.
    const int g = random(550);
    const int d = random(600);
    const int a = random(16);
    const int b = random(97);
    call_spawn_effects_n_all_object162(frames, layer_index_of(block), block.x - 48 + b, block.y - 8 + a,
                                       "Animation,Default2,AnimFrame,75,#MoveSpeed,-1600,#MoveDir," +
                                           std::to_string(d - 300) + ",#Gravity," + std::to_string(-g - 400) +
                                           ",#Angle,1100,#Opacity,600,#SubOpacity,500");
}

void spawn_splinter(Frames& frames, const Sprite& block) {
    const int g = random(900);
    const int d = random(800);
    // Picks between neighbouring frames counted from 10. Splinters scatter wider than chunks, over
    // a range of 800 against 600.
    const int f = random(2);
    const int a = random(16);
    const int b = random(97);
    call_spawn_effects_n_all_object162(frames, layer_index_of(block), block.x - 48 + b, block.y - 8 + a,
                                       "AnimFrame," + std::to_string(10 + f) + ",#MoveSpeed,-1600,#MoveDir," +
                                           std::to_string(d - 400) + ",#Gravity," + std::to_string(-g - 400) +
                                           ",#Angle,800,#Opacity,600,#SubOpacity,500,Filter,12632256");
}

// The sounds are panned at the first enemy there is.
void burst(Frames& frames, Sprite& block) {
    // Runs from fly after that tick's move, so the lift first shows on the next tick. Against
    // kGravity it lasts 900 / 1400, about 0.64 seconds, and carries the block some 289 pixels up
    // before it falls.
    set_value(block, kObject162BlockFall, kBurstLift);
    block.set_layer(kLayerBack);
    const FrameObject* first_npc = frames.list(kNpcList).first_instance();
    const double pan = first_npc != nullptr ? first_npc->x : 0;
    call_play_sound_all_object162(frames, 31, 0.6, pan, 0);
    call_play_sound_all_object162(frames, 29, 0.7, pan, -2);
    call_play_sound_all_object162(frames, 27, 0.6, pan, -1);
    // Read after set_layer, so the dust, the debris and the hit box land on the layer the block
    // has just been moved to.
    const int layer = layer_index_of(block);
    call_spawn_effects_n_all_object162(frames, layer, block.x, block.y, "AnimFrame,12,#Life,0,#Death,2");
    call_spawn_randoms_n_all_object162(frames, layer, block.x, block.y, "#Value2,2,#Grey,1,#Value5,1400");
    call_spawn_hitbox_n_all_object162(frames, layer, block.x, block.y + kHitBelow,
                                      "AnimFrame,5,Width,120,Height,64,HitPlayer,Damage,10");
    Sprite& view = camera(frames);
    set_value(view, kScrollShake, kBurstShake);
    set_value(view, kScrollShakeVel, kBurstShake);
    for (int i = 0; i < kChunks; ++i) spawn_chunk(frames, block);
    for (int i = 0; i < kSplinters; ++i) spawn_splinter(frames, block);
    // The box is not made again, since the block's setup value has already moved past kSetupDone.
    each_box(frames, value(block, kObject162Id), [](Sprite& box) { box.destroy(); });
}

void fly(Frames& frames, Sprite& block) {
    const double thrown = value(block, kObject162BlockThrow);
    block.set_position(block.exact_x + kThrowSpeed * thrown * frame_delta,
                       block.exact_y + value(block, kObject162BlockFall) * frame_delta);
    // The knock value is both trigger and clock: exactly 1 starts the burst, then the sixtieths
    // added below carry it past 1 so that the burst does not repeat. A block whose knock starts at
    // another positive value would fly without bursting.
    if (value(block, kObject162BlockKnock) == 1) {
        burst(frames, block);
    }
    add_value(block, kObject162BlockKnock, sixtieths());
    // Has to follow the burst, which overwrites the fall speed; added before it, this tick's
    // gravity would be lost.
    add_value(block, kObject162BlockFall, kGravity * frame_delta);
    block.set_angle(static_cast<float>(block.get_angle() + thrown * kSpinSpeed * frame_delta));
    const double flown = value(block, kObject162BlockKnock);
    if (flown > kFadeFrom) {
        // Runs from 0 at 100 sixtieths to 1 at 125: at 110 it is 40 / 100, which gives an alpha of
        // 102. The clamp covers a long tick that passes 125 before the block is destroyed.
        const float fraction = event_div_single((flown - kFadeFrom) * 4, 100);
        block.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(fraction * 255.0f), 0, 255));
    }
    if (flown > kGoneAfter) {
        block.destroy();
    }
}

}  // namespace wide_solids_cpp

// Nothing here tests what kind of mechanic is selected, so the caller must have narrowed the list
// to wide solids. Setting up comes first, so that a new solid has its box when follow looks for
// it.
void update_wide_solids(Frames& frames) {
    using namespace wide_solids_cpp;
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Setup, kSetupDone),
                        [&](Sprite& s) { set_up_wide_solid(frames, s); });
    each_selected_counted(frames, placed(frames), [&](Sprite& s) { follow(frames, s); });
}

void update_loose_blocks(Frames& frames) {
    using namespace wide_solids_cpp;
    narrow_each(frames, kObject162List, value_equals(kObject162Setup, kSetupDone),
                [&](Sprite& b) { set_up_loose_block(frames, b); });
    // A knock of 0 is watched and one above 0 flies, so no block gets both steps from the same
    // value.
    narrow_each(frames, kObject162List, value_equals(kObject162BlockKnock, 0), [&](Sprite& b) { watch(frames, b); });
    narrow_each_counted(
        frames, kObject162List, [](const FrameObject& b) { return value(b, kObject162BlockKnock) > 0; },
        [&](Sprite& b) { fly(frames, b); });
}
