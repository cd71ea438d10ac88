// The walkers of the second stronghold's rooms: an NPC body drawn by an
// Object185 that grows into view, paces toward the player (turning only
// once it is more than 32 px off) and hurts on contact. While "swingdom"
// is present they stand still and hurt no one; each walker that moves
// turns every swinging weight of the room once more.
#include <cmath>

#include "game/definitions/values/object171.h"
#include "game/definitions/values/object185.h"
#include "game/events/enemies/enemies.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace walker_obstacles_cpp {

constexpr float kBodyWidth = 32;
constexpr float kBodyHeight = 110;
constexpr ValueSetting kBodyValues[] = {
    {kNpcWidth, kBodyWidth}, {kNpcHeight, kBodyHeight}, {kNpcMaxHealth, 50}, {kNpcHealth, 50},
    {kNpcDeathStyle, 1},     {kNpcVulnerable, 1},       {kNpcQuads, 0},
};

constexpr double kWalkSpeed = 50;
// Full size after a quarter second.
constexpr double kGrowthRate = 4;
// The walker turns toward a player more than this far off.
constexpr double kTurnReach = 32;
constexpr double kContactDamage = 7;
// The hurt shake: up to 8 px either way across, up to 8 px down.
constexpr int kShakeAcross = 8;
constexpr int kShakeDown = 8;


void set_up(Frames& frames, Sprite& body) {
    Sprite& sprite = spawn_at(frames, create_object_185, body.exact_x, body.exact_y, kLayerSprites);
    set_value(sprite, kWalkerSpriteBodyId, value(body, kNpcId));
    sprite.move_behind(player_sprite(frames));
    sprite.set_height(0);
    apply_values(body, kBodyValues);
    body.set_width(kBodyWidth);
    body.set_height(kBodyHeight);
    set_string(body, kNpcStrWeaknesses, kWeaknessesOpen);
}

// With the walker's sprites selected.
void move_walker(Frames& frames, Sprite& body) {
    add_value(body, kNpcX, frame_delta * kWalkSpeed * value(body, kNpcDirection));
    each_selected(frames.list(kObject185List), [](Sprite& sprite) {
        add_value(sprite, kWalkerSpriteGrowth, frame_delta * kGrowthRate);
        if (value(sprite, kWalkerSpriteGrowth) > 1) set_value(sprite, kWalkerSpriteGrowth, 1);
    });
    const double off = player_x(frames) - value(body, kNpcX);
    if (std::abs(off) > kTurnReach) set_value(body, kNpcDirection, sign_of(off));
    if (body.overlaps(player_controller(frames))) hit_player(frames, kContactDamage);
}

// With the body's sprites selected.
void step_walker(Frames& frames, Sprite& body) {
    if (working(frames).has(kSwingDom)) return;
    each_instance(frames, kObject171List, [](Sprite& weight) {
        add_value(weight, kSwingWeightAngle, value(weight, kSwingWeightSpeed) * frame_delta);
    });
    move_walker(frames, body);
}

// With the sprite's bodies selected.
void update_damage(Frames& frames, Sprite& sprite) {
    // A look first: the narrowing would save the whole NPC list for each
    // sprite, though a hurt body is rare.
    if (const Sprite* body_hurt = first_selected_where(frames.list(kNpcList), in_hurt_window)) {
        const Sprite& body = *body_hurt;
        const double x = round_half_up(value(body, kNpcX)) + random(2 * kShakeAcross + 1) - kShakeAcross;
        const double y = round_half_up(value(body, kNpcY)) + random(kShakeDown + 1);
        sprite.set_position(x, y);
        tint_with(sprite, kHurtRed);
    }
    destroy_if_npc_vulnerable_at_most_minus110(frames, sprite);
}

// With the sprite's bodies selected.
void place_sprite(Frames& frames, Sprite& sprite) {
    place_selected_npcs(frames);
    const Sprite& body = first_selected_of(frames, kNpcList);
    sprite.set_position(body.exact_x, body.exact_y);
    const double growth = value(sprite, kWalkerSpriteGrowth);
    set_width(sprite, sprite.get_image_width() * 2 * value(body, kNpcDirection) * growth);
    set_height(sprite, sprite.get_image_height() * 2 * growth);
    tint_with(sprite, Color::white());
    update_damage(frames, sprite);
}

}  // namespace walker_obstacles_cpp

void run_walker_obstacles(Frames& frames) {
    using namespace walker_obstacles_cpp;
    run_room_hazards(frames,
                     {kStrongholdWalkerNpc, set_up, step_walker, kObject185List, kWalkerSpriteBodyId, place_sprite});
}
