// The escort cart of room "16+" on the move: its engine sound, its speed
// held at the minimum, its wall kept behind it, and what stands on it
// carried along. Standing on the cart is a probe: the candidate is moved 2
// pixels down, tested against every Object162, and moved back up.
#include "audio/audio_manager.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object246.h"
#include "game/events/level/routines.h"
#include "game/events/story_late/story_late.h"

namespace concernb_cart_cpp {

// The ride step subtracts the decay before it calls in here, so the speed can arrive low or even
// negative; lifting it to 90 also keeps the caller's "speed above 0" test true until the arrival.
constexpr double kMinimumSpeed = 90;
constexpr double kProbe = 2;
constexpr double kWallBehind = 128;
constexpr float kWallClearance = 8.0f;

constexpr int kEngineSample = 67;
constexpr double kEngineRatio = 0.5;
constexpr double kEngineDb = -15;

// The cart's speed as the ride's steps read it, and this tick's share of it.
double speed(Frames& frames) { return working(frames).number(kEscorterVel); }
// Pixels for this tick: at 90 and a 60th of a second, 1.5. Correct only once the minimum has been
// applied, as everything carried must move as far as the cart.
double step(Frames& frames) { return speed(frames) * frame_delta; }

// A negative dy raises. Each probe down needs exactly one raise by the same amount, or the object
// sinks 2 pixels a tick.
void lower(FrameObject& o, double dy) { o.set_y(o.exact_y + dy); }
bool on_any_object162(Frames& frames, const FrameObject& o) { return overlaps_any_instance(frames, kObject162List, o); }

void start_engine_sound(Frames& frames) {
    // Called on every tick of the ride, so a channel already playing must be left alone or the
    // sample would restart each time.
    if (AudioManager::is_channel_playing(kConcernbEngineChannel) || !sound_effects_on(frames)) return;
    AudioManager::play_sample(kEngineSample, kConcernbEngineChannel, 1);
    AudioManager::resume_channel(kConcernbEngineChannel);
    AudioManager::set_channel_frequency(kConcernbEngineChannel, kEngineRatio);
    AudioManager::set_channel_volume(kConcernbEngineChannel, effect_volume_db(frames, kEngineDb));
    AudioManager::set_channel_pan(kConcernbEngineChannel, 0);
}

void push_player_by_cart_wall(Frames& frames) {
    Sprite& player = player_controller(frames);
    each_selected(frames.list(kSolidBlockList), [&](Sprite& wall) {
        if (!wall.overlaps(player)) return;
        // Puts the player to the right of the wall: with edge 2 at 1088 and a width of 32, x
        // becomes 1088 + 16 + 8 = 1112.
        player.set_x(static_cast<float>(wall.get_box_edge(2)) + player.get_scaled_width() * 0.5f + kWallClearance);
        // The ride ends by setting the player's x from this value, so without the copy the push
        // would be undone in the same tick.
        set_value(player, kMotherX, player.exact_x);
    });
}

void move_concernb_cart_wall(Frames& frames) {
    ObjectList& carts = frames.list(kObject162List);
    ObjectList& walls = frames.list(kSolidBlockList);
    auto owned = paired_with(carts, [](const Sprite& wall, const FrameObject& cart) {
        return value(wall, kSolidBlockOwner) == value(cart, kObject162Id);
    });
    // Narrowed to walls whose owner is a selected cart, so other solid blocks neither move nor
    // push the player.
    narrow(frames, kSolidBlockList, owned, [&] {
        each_selected_pair<Sprite, FrameObject>(walls, carts, [](Sprite& wall, FrameObject& cart) {
            wall.set_position(cart.get_x() - kWallBehind, cart.get_y());
        });
        push_player_by_cart_wall(frames);
    });
}

void move_player_with_cart(Frames& frames) {
    Store w = working(frames);
    Sprite& player = player_controller(frames);
    add_value(player, kMotherX, step(frames));
    // The obstacle test uses the nearest whole pixel (1200.5 gives 1201, 1201.4 gives 1201), while
    // kMotherX keeps the fraction for the next tick.
    player.set_x(std::floor(value(player, kMotherX) + 0.5));
    if (overlaps_obstacle(frames, player)) w.remove(kEscortRiding);
    if (!w.has(kEscortRiding)) {
        // A blocked step is taken back to the x that carry_player_on_cart stored just before, so
        // the player loses this tick's ride and can board again on the next.
        set_value(player, kMotherX, global(frames, kGlobalScratch83));
        player.set_x(std::floor(value(player, kMotherX) + 0.5));
    }
}

// The player stands 2 pixels low: still riding while airborne, off once
// landed anywhere but on an Object162.
void carry_player_on_cart(Frames& frames) {
    Store w = working(frames);
    Sprite& player = player_controller(frames);
    // The order matters: a landed player loses the ride first and gets it back only if the probe
    // touches an Object162.
    if (value(player, kMotherAir) == 0) w.remove(kEscortRiding);
    if (on_any_object162(frames, player)) w.insert(kEscortRiding, 1);
    // Raised before the early return, so both paths undo the probe, and before the obstacle test,
    // which would otherwise see the player 2 pixels too low.
    lower(player, -kProbe);
    if (!w.has(kEscortRiding)) return;
    set_global(frames, kGlobalScratch83, value(player, kMotherX));
    move_player_with_cart(frames);
}

void carry_effects_on_cart(Frames& frames) {
    ObjectList& effects = frames.list(kEffectsList);
    each_selected(effects, [&](Sprite& e) {
        if (on_any_object162(frames, e)) e.set_x(e.exact_x + step(frames));
    });
    each_selected(effects, [](Sprite& e) { lower(e, -kProbe); });
}

void move_npc_with_cart(Frames& frames, Sprite& npc) {
    lower(npc, -kProbe);
    // The caller has already moved the sprite; kNpcX receives the same step only if the new place
    // is free. The raise comes first so that the probe's 2 pixels don't count as an obstacle.
    if (!overlaps_obstacle(frames, npc)) add_value(npc, kNpcX, step(frames));
}

void carry_npcs_on_cart(Frames& frames) {
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        if (on_any_object162(frames, npc)) {
            npc.set_x(npc.exact_x + step(frames));
            move_npc_with_cart(frames, npc);
        } else {
            lower(npc, -kProbe);
        }
    });
}

bool active_npc(const Sprite& npc) { return value(npc, kNpcOnScreen) == 1 && value(npc, kNpcEnabled) == 1; }

}  // namespace concernb_cart_cpp

// Expects kObject162List to be narrowed to the carts, since every selected instance is moved. The
// cart goes first, then its wall, then the riders, which are probed against the cart's new place.
void move_concernb_cart(Frames& frames) {
    using namespace concernb_cart_cpp;
    Store w = working(frames);
    start_engine_sound(frames);
    if (speed(frames) < kMinimumSpeed) w.set(kEscorterVel, kMinimumSpeed);
    each_selected(frames.list(kObject162List), [&](Sprite& cart) { cart.set_x(cart.exact_x + step(frames)); });
    move_concernb_cart_wall(frames);
    Sprite& player = player_controller(frames);
    lower(player, kProbe);
    carry_player_on_cart(frames);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kConcernbCartRider), [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& e) { lower(e, kProbe); });
        carry_effects_on_cart(frames);
    });
    narrow(frames, kNpcList, active_npc, [&] {
        each_selected(frames.list(kNpcList), [](Sprite& npc) { lower(npc, kProbe); });
        carry_npcs_on_cart(frames);
    });
    // Replaces the rounded x of the obstacle test with the exact one, whether the player rode, was
    // blocked or was pushed by the wall.
    player.set_x(value(player, kMotherX));
}
