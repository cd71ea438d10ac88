// Keys: collectibles that fall with an invisible carrier, are taken when
// the player comes near one that has landed, raise the key count, and, when
// the room placed them, are recorded so that the room leaves them out.
#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/events/mechanics/children.h"

namespace keys_cpp {

constexpr double kCarrierMade = 3;

// The key is drawn this far above its carrier.
constexpr int kCarrierDrop = 25;
// The player is measured from this far above its origin, and takes a key
// this near.
constexpr int kReachAbove = 48;
constexpr double kReach = 48;

constexpr ValueSetting kCarrier[] = {{kNpcType, 15}, {kNpcNotEnemy, 1}, {kNpcSet, 1},
                                 {kNpcMaxFall, 1500}, {kNpcGravity, 2000}, {kNpcEnabled, 1}};

constexpr int kGlowFrame = 12;
constexpr double kGlowOpacity = 125;
constexpr double kGlowFade = 500;
constexpr int kSmokePuffs = 5;

void set_up_key(Frames& frames, Sprite& key) {
    add_global(frames, kGlobalIdCounter, 1);
    set_value(key, kObject162Setup, kCarrierMade);
    key.set_animation("Keys");
    set_value(key, kObject162Id, global(frames, kGlobalIdCounter));
    Sprite& carrier =
        spawn_at(frames, create_NPC, value(key, kObject162KeyPlacedX), value(key, kObject162KeyPlacedY) + kCarrierDrop, kLayerCollisions);
    apply_values(carrier, kCarrier);
    set_value(carrier, kNpcId, value(key, kObject162Id));
    set_value(carrier, kNpcX, carrier.x);
    set_value(carrier, kNpcY, carrier.y);
    set_value(carrier, kNpcSpeed2, value(key, kObject162KeyCarrierSpeed2));
}

Sprite& spawn_glow(Frames& frames, const Sprite& key) {
    Sprite& glow = spawn_at(frames, create_Effects, key.x, key.y, kLayerSprites);
    glow.force_frame(kGlowFrame);
    set_value(glow, kEffectsOpacity, kGlowOpacity);
    set_value(glow, kEffectsSubOpacity, kGlowFade);
    return glow;
}

void spawn_smoke(Frames& frames, const Sprite& key) {
    for (int i = 0; i < kSmokePuffs; ++i) {
        Sprite& puff = spawn_at(frames, create_Effects, key.x, key.y, kLayerSprites);
        puff.move_to_back();
        puff.set_animation("Smoke 1");
        set_value(puff, kEffectsMoveSpeed, 125 + random(101));
        set_value(puff, kEffectsMoveDir, random(360));
        puff.blend_color.set(255, 255, 0, puff.blend_color.a);
    }
}

// "key+" area "+" room id (ending in "+") and the product of the placed
// position, as room set-up builds it from the room entry.
std::string record_of(Frames& frames, const Sprite& key) {
    const Sprite& controller = level_controller(frames);
    return "key+" + string(controller, kLevelControllerStrArea) + "+" + string(controller, kLevelControllerStrRoom) +
           number_to_string(value(key, kObject162KeyPlacedX) * value(key, kObject162KeyPlacedY));
}

void take(Frames& frames, Sprite& key, ObjectList& carriers) {
    call_play_sound_all_npc_object162(frames, 30, 1.6, player_controller(frames).x, 0);
    Sprite& counter = reference_object(frames);
    add_value(counter, kReferenceKeys, 1);
    Sprite& glow = spawn_glow(frames, key);
    set_value(key, kObject162KeyTaken, 1);
    key.destroy();
    set_value(key, kObject162KeyGone, 1);
    each_selected(carriers, [](FrameObject& carrier) { carrier.destroy(); });
    glow.move_behind(player_sprite(frames));
    Hashtable& story = progress(frames).table();
    if (value(key, kObject162KeyRecorded) == 1) {
        story.insert_double(record_of(frames, key), 0);
        working(frames).insert(kKeyGet, 0);
    }
    if (!string(key, 0).empty()) {
        story.insert_double(string(key, 0), 0);
    }
    spawn_smoke(frames, key);
}

// One key, following its first carrier; taken when the player is near and a
// carrier has landed.
void update_key(Frames& frames, Sprite& key) {
    narrow(frames, kNpcList, value_equals(kNpcId, value(key, kObject162Id)), [&] {
        ObjectList& carriers = frames.list(kNpcList);
        const FrameObject& first = *carriers.first_selected();
        key.set_position(first.x, first.y - kCarrierDrop);
        if (value(key, kObject162KeyHasGlow) == 0) {
            spawn_glow(frames, key).move_behind(key);
            set_value(key, kObject162KeyHasGlow, 1);
        }
        const Sprite& player = player_sprite(frames);
        const double reach = std::hypot(static_cast<double>(key.x - player.x),
                                        static_cast<double>(key.y - (player.y - kReachAbove)));
        if (reach > kReach || value(key, kObject162KeyTaken) != 0) {
            return;
        }
        if (keep_if(carriers, [](FrameObject& c) { return value(c, kNpcAir) != 1; }) > 0) {
            take(frames, key, carriers);
        }
    });
}

}  // namespace keys_cpp

void update_keys(Frames& frames) {
    using namespace keys_cpp;
    narrow_each_counted(frames, kObject162List, value_equals(kObject162Setup, kSetupDone),
                        [&](Sprite& key) { set_up_key(frames, key); });
    each_selected_counted(frames, mechanics_list(frames), [&](Sprite& key) { update_key(frames, key); });
}
