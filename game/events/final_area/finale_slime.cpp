// The final battle's slime (an NPC of kind 42): it falls thin, lands with a
// splash, then runs at the player wobbling and splashing, and hurts on
// touch once it has stood for half a second. What shows is its sprite, an
// Object146 that this group makes, shapes and places every tick.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object146.h"
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace finale_slime_cpp {

constexpr double kSlimeWidth = 60;
constexpr double kSlimeHeight = 38;
constexpr double kSlimeHealth = 80;
constexpr double kSlimeFall = 700;
constexpr double kSlimeSpeed = 50;
constexpr double kSlimeQuads = 3;
constexpr const char* kSlimeWeaknesses = "1,1,1,1,1,1,100,1,1,1,1";
constexpr const char* kSlimeWeakMulti = "0,0,0,0,0,0,0,0,0,0,-0.25";
// Set in this order at the set-up ("speed2" and "health" copy "maxfall" and
// "maxhealth" in between).
constexpr ValueSetting kFirstValues[] = {
    {kNpcWidth, kSlimeWidth}, {kNpcHeight, kSlimeHeight}, {kNpcMaxHealth, kSlimeHealth},
    {kNpcEnabled, 1},         {kNpcMaxFall, kSlimeFall},
};
// Applied after the two copies in setup_slime. The top speed given here is the base that
// land_slime varies.
constexpr ValueSetting kLastValues[] = {
    {kNpcDeathStyle, 1}, {kNpcDecelerate, 100}, {kNpcMaxSpeed, kSlimeSpeed}, {kNpcSeeMe, 1},
    {kNpcVulnerable, 1}, {kNpcUsurper, 0},      {kNpcStompable, kStompableYes},
};

// Falling it is tall and thin; standing it wobbles round twice its picture.
constexpr float kFallingWidth = 24;
constexpr float kFallingHeight = 64;
constexpr double kWobbleRate = 780;
constexpr double kWobbleDepth = 8;
constexpr double kRunSpeedSpread = 41;
constexpr double kRunSpeedDrop = 15;
constexpr int kLandingSplashes = 6;
// Compared with kSlimeReaim, which grows by sixtieths() on each tick after the landing.
constexpr double kReaimTicks = 100;

// Its touch: 10 damage within 38 pixels across and 48 of the player's
// middle, unless the player is in move 22.
constexpr double kTouchDamage = 10;
constexpr double kTouchReach = 38;
constexpr double kTouchHeight = 48;
constexpr double kImmuneMove = 22;
// Hurt, it shakes and shows red.
constexpr double kHurtLow = -25;
constexpr double kHurtHigh = -10;

// The NPC's id, stored on the sprite at set-up, is the one link between the two; all pairing goes
// through it.
bool owned_by(const FrameObject& sprite, const Sprite& npc) { return value(sprite, kSlimeOwner) == value(npc, kNpcId); }

void turn_to_player(Frames& frames, Sprite& npc) {
    set_value(npc, kNpcDirection, sign_of(player_controller(frames).get_x() - npc.get_x()));
}

// Gravity, then direction, then whatever the caller draws for the place.
std::string splash_piece() {
    const int gravity = -300 - random(300);
    const int direction = random(300) - 150;
    return "Animation,Default2,AnimFrame,63,#Resize,-200,#MoveDir," + int_to_string(direction) + ",#Gravity," +
           int_to_string(gravity) + ",Width*,2,Height*,2,#MoveSpeed,-2000,#Angle,800";
}

// Makes the visible sprite, ties it to the NPC by id, then fills in the NPC's values. The order
// matters: the copies and the sizes read values written just before them.
void setup_slime(Frames& frames, Sprite& npc) {
    Sprite& sprite = spawn_at(frames, create_object_146, npc.get_x(), npc.get_y(), kLayerSprites);
    set_value(sprite, kSlimeOwner, value(npc, kNpcId));
    sprite.move_behind(player_sprite(frames));
    apply_values(npc, kFirstValues);
    // Reads the fall limit that kFirstValues has just set, so both become 700; the health below
    // becomes 80 in the same way.
    set_value(npc, kNpcSpeed2, value(npc, kNpcMaxFall));
    set_value(npc, kNpcHealth, value(npc, kNpcMaxHealth));
    apply_values(npc, kLastValues);
    set_width(npc, value(npc, kNpcWidth));
    set_height(npc, value(npc, kNpcHeight));
    set_value(npc, kNpcQuads, kSlimeQuads);
    set_string(npc, kNpcStrWeaknesses, kSlimeWeaknesses);
    set_string(npc, kNpcStrWeakMulti, kSlimeWeakMulti);
}

// The pieces start at the battle's floor height, not at the slime's own y. Each one draws its text
// anew, so the six fly apart.
void spawn_slime_landing_splash(Frames& frames, const Sprite& npc) {
    const double floor = working(frames).number(kBattleFloor);
    for (int i = 0; i < kLandingSplashes; ++i) {
        const std::string piece = splash_piece();
        call_spawn_effects_all_npc_object146(frames, kSpritesLayerName, npc.get_x(), floor, piece);
    }
}

// Waits until the NPC is no longer in the air. Moving the phase to kSlimeLanded makes this happen
// once, because the falling pass of update_slime then skips the sprite.
void land_slime(Frames& frames, Sprite& npc, Sprite& sprite) {
    if (value(npc, kNpcAir) != 0) return;
    set_value(sprite, kSlimePhase, kSlimeLanded);
    call_play_sound_all_npc_object146(frames, 112, 3, npc.get_x(), -5);
    set_value(npc, kNpcMoving, 1);
    // From the base of 50 this gives 35 up to about 75, so slimes that land together spread out.
    set_value(npc, kNpcMaxSpeed, value(npc, kNpcMaxSpeed) - kRunSpeedDrop + random(kRunSpeedSpread));
    turn_to_player(frames, npc);
    spawn_slime_landing_splash(frames, npc);
}

void update_slime_run(Frames& frames, Sprite& npc, Sprite& sprite) {
    if (value(sprite, kSlimeReaim) >= kReaimTicks) {
        // Takes off a random amount instead of clearing the timer: from 100 it drops to between 50
        // and about -50, so the next turn comes some 50 to 150 units later.
        add_value(sprite, kSlimeReaim, -(random(100) + 50));
        turn_to_player(frames, npc);
    }
    // Off screen it turns towards the player on every tick, whatever the timer says.
    if (value(npc, kNpcOnScreen) == 0) turn_to_player(frames, npc);
    // Taking off a full turn leaves the sine unchanged, so the wobble does not jump.
    if (value(sprite, kSlimeWobble) >= 360) add_value(sprite, kSlimeWobble, -360);
    if (value(sprite, kSlimeSplash) >= 0) {
        // The splash fires once the timer is back at 0, so this sets a random wait of 10 to about
        // 20 units.
        add_value(sprite, kSlimeSplash, -(random(11) + 10));
        const std::string piece = splash_piece();
        const int dy = random(10);
        const int dx = random(60);
        // The x runs from 30 left of the slime to about 30 right, which is its 60 width.
        call_spawn_effects_all_npc_object146(frames, kSpritesLayerName, npc.get_x() - 30 + dx, npc.get_y() - dy,
                                             piece);
    }
    // The phase is both state and clock: after the landing it counts up to kSlimeHarmful, and then
    // touching starts to hurt.
    if (value(sprite, kSlimePhase) < kSlimeHarmful) add_value(sprite, kSlimePhase, sixtieths());
}

void touch_player(Frames& frames, const Sprite& npc) {
    const Sprite& controller = player_controller(frames);
    // A slime whose stompable value has left kStompableYes no longer hurts, even though its sprite
    // is still there.
    if (value(controller, kMotherMove1) == kImmuneMove || value(npc, kNpcStompable) != kStompableYes) return;
    const double top = player_centre_y(frames);
    if (std::abs(npc.get_x() - player_x(frames)) <= kTouchReach && in_range(npc.get_y(), top - kTouchHeight, top + kTouchHeight)) {
        hit_player(frames, kTouchDamage);
    }
}

// On the NPC's own sprites, selected.
void update_slime(Frames& frames, Sprite& npc) {
    ObjectList& sprites = frames.list(kSlimeSpriteList);
    // Three passes, each reading the phase afresh: a slime that lands in this one already wobbles
    // and runs in the next on the same tick.
    each_selected(sprites, [&](Sprite& sprite) {
        if (value(sprite, kSlimePhase) >= kSlimeLanded) return;
        sprite.set_width(kFallingWidth);
        sprite.set_height(kFallingHeight);
        land_slime(frames, npc, sprite);
    });
    each_selected(sprites, [&](Sprite& sprite) {
        if (value(sprite, kSlimePhase) < kSlimeLanded) return;
        add_value(sprite, kSlimeWobble, kWobbleRate * frame_delta);
        add_value(sprite, kSlimeSplash, sixtieths());
        add_value(sprite, kSlimeReaim, sixtieths());
        const double wobble = value(sprite, kSlimeWobble);
        set_width(sprite, 2.0 * sprite.get_image_width() + sin_degrees(wobble) * kWobbleDepth);
        // The height trails the width by a quarter turn. At 0 degrees the width is plain and the
        // height 8 short; at 90 the width is 8 over and the height plain; at 180 the height is 8
        // over.
        set_height(sprite, 2.0 * sprite.get_image_height() + sin_degrees(wobble - 90) * kWobbleDepth);
        update_slime_run(frames, npc, sprite);
    });
    each_selected(sprites, [&](Sprite& sprite) {
        if (value(sprite, kSlimePhase) >= kSlimeHarmful) touch_player(frames, npc);
    });
}

// Overrides the wobble once a landed slime is no longer stompable: it stops, and the sprite
// follows the NPC's scaling. An NPC scaled from 38 high to 19 shows at half the doubled picture
// height. A direction of -1 makes the width negative.
void shape_slime_sprite(Sprite& npc, Sprite& sprite) {
    if (value(sprite, kSlimePhase) >= kSlimeLanded && value(npc, kNpcStompable) != kStompableYes) {
        set_value(npc, kNpcSpeed, 0);
        set_width(sprite, 2.0 * sprite.get_image_width() *
                              event_div(npc.get_scaled_width(), value(npc, kNpcWidth)) * value(npc, kNpcDirection));
        set_height(sprite, 2.0 * sprite.get_image_height() * event_div(npc.get_scaled_height(), value(npc, kNpcHeight)));
    }
    const double hurt = value(npc, kNpcVulnerable);
    // The red shake shows only while the value is above -25 and at most -10.
    if (hurt > kHurtLow && hurt <= kHurtHigh) {
        const int dy = random(17) - 8;
        const int dx = random(17) - 8;
        // The shake does not add up over ticks, because place_slime_sprite puts the sprite back on
        // the NPC first.
        sprite.set_position(sprite.get_x() + dx, sprite.get_y() + dy);
        tint_with(sprite, Color{255, 0, 0, 255});
    }
    if (value(npc, kNpcHealth) <= 0) sprite.destroy();
}

void place_slime_sprite(Frames& frames, Sprite& npc) {
    each_instance(frames, kSlimeSpriteList, [&](Sprite& sprite) {
        if (!owned_by(sprite, npc)) return;
        sprite.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
        // White goes on before the shaping, so the red lasts only for ticks that set it again.
        tint_with(sprite, Color::white());
        shape_slime_sprite(npc, sprite);
    });
}

}  // namespace finale_slime_cpp

void update_enemy_type_42(Frames& frames, Sprite& npc) {
    using namespace finale_slime_cpp;
    if (!flag(frames, LevelFlag::kFinaleSlimes)) return;
    // Set-up runs once: the value moves from 1 to 2 before anything is made.
    if (value(npc, kNpcSet) == 1) {
        set_value(npc, kNpcSet, 2);
        setup_slime(frames, npc);
    }
    narrow(frames, kSlimeSpriteList, [&](const Sprite& s) { return owned_by(s, npc); }, [&] {
        each_selected(frames.list(kSlimeSpriteList), [](Sprite& sprite) { sprite.force_frame(1); });
        update_slime(frames, npc);
    });
    // Must follow the update, so that the size of a stomped slime replaces the wobble's and the
    // sprite takes its place last.
    place_slime_sprite(frames, npc);
}
