// The grabber's body upkeep, every tick the body and the sprite exist (its
// defeat too): a hit of kind 6 knocks it over unless it burns; the sprite
// follows the body, faces, flashes red when hurt and shakes in the grab
// and the shock; and when its health is gone the defeat starts: music,
// flash, the player frozen on the floor platform of its side, and the
// curve the fall will fly. Also the fight's part of the boss bar.
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/events/enemies/enemies.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace grabber_body_cpp {

// The defeat's fall: from the boss to the arena's centre at this height,
// over a control point this high.
constexpr double kFallEndY = 624;
constexpr double kFallPeakY = -100;
// The music's request at the defeat (fade the track out).
constexpr double kDefeatMusic[] = {0, 1, 2, 0};
constexpr double kDefeatSound = 78;
constexpr double kDefeatSlowMotion = 200;
constexpr const char* kDefeatFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,150,#SubOpacity,400";
constexpr float kDefeatSpriteSpeed = 6;

// How far the sprite shakes in the grab's struggle and in the shock.
constexpr int kStruggleShake = 10;
constexpr int kShockShake = 4;

// A burning boss, one igniting, or one that fell since the behaviour last
// looked is not knocked over.
void start_knockdown(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeIgnited) >= kGrabberBurning || w.number(kMeMove1) == kGrabberIgniteMove ||
        w.number(kMeFellOver) != 0) {
        return;
    }
    call_concernb_me_moves_a_all_npc_n_mendelejev(frames);
    w.set(kMeMove1, kGrabberKnockdownMove);
}

// The player on the floor platform of its own side: the one whose side is
// not the way the player faces (toward the centre).
void place_player(Frames& frames) {
    Sprite& player = player_controller(frames);
    narrow(frames, kObject162List, [&player](const Sprite& floor) {
        return value(floor, kGrabberFloorSide) != value(player, kMotherDirection);
    }, [&] { set_value(player, kMotherX, first_selected_of(frames, kObject162List).exact_x); });
}

void freeze_player_at_centre(Frames& frames) {
    const double centre = working(frames).number(kMeCenter);
    call_reset_player_state_all_npc_n_mendelejev(frames);
    call_freeze_player_all_npc_n_mendelejev(frames);
    each_instance(frames, kMinaList, [](Sprite& mina) { restart_animation(mina, "Shotgun Idle"); });
    Sprite& player = player_controller(frames);
    set_value(player, kMotherCutscene, kInCutscene);
    set_value(player, kMotherY, kGrabberFloorY);
    set_value(player, kMotherDirection, sign_of(centre - player.exact_x));
    narrow(frames, kObject162List, is_grabber_floor, [&] {
        each_selected(frames.list(kObject162List), [centre](Sprite& floor) {
            floor.set_x(centre + kGrabberWallReach * value(floor, kGrabberFloorSide));
            floor.set_y(kGrabberFloorY);
        });
        place_player(frames);
    });
}

// With the defeated bosses selected.
void start_defeat(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = first_selected_or_first(frames.list(kNpcList));
    call_concernb_me_moves_a_all_npc_n_mendelejev(frames);
    call_play_sound_all_npc_n_mendelejev(frames, kDefeatSound, 0.8, 0, -5);
    set_global(frames, kGlobalSlowMotion, kDefeatSlowMotion);
    w.set(kMeIgnite, 0);
    w.set(kElMoveUnderscored, 0);
    w.set(kMeTrail, 1);
    w.set(kLeapFromX, boss.exact_x);
    w.set(kLeapFromY, boss.exact_y);
    w.set(kLeapToX, w.number(kMeCenter));
    w.set(kLeapToY, kFallEndY);
    w.set(kLeapPeakX, static_cast<float>(w.number(kLeapToX) + w.number(kLeapFromX)) * 0.5f);
    w.set(kLeapPeakY, kFallPeakY);
    const double centre = w.number(kMeCenter);
    each_selected(frames.list(kMendelejevList), [centre](Sprite& sprite) {
        sprite.set_animation("Shot");
        set_width(sprite, sprite.get_image_width() * sign_of(sprite.exact_x - centre) * 2);
        sprite.flags |= FrameObject::kEffectOff;
        sprite.force_frame(1);
        sprite.set_animation_speed(kDefeatSpriteSpeed);
    });
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_npc_n_mendelejev(frames, kHudLayerName, view.exact_x, view.exact_y, kDefeatFlash);
    freeze_player_at_centre(frames);
}

// fn(sprite, boss) for the i-th selected sprite and the i-th selected boss,
// round the bosses.
template <typename Fn>
void each_sprite_with_boss(Frames& frames, Fn&& fn) {
    each_selected_pair(frames.list(kMendelejevList), frames.list(kNpcList), fn);
}

void shake_sprites(Frames& frames, int reach_x, int reach_y) {
    each_sprite_with_boss(frames, [&](Sprite& sprite, const Sprite& boss) {
        const double dy = reach_y == 0 ? 0 : random(2 * reach_y + 1) - reach_y;
        const double dx = random(2 * reach_x + 1) - reach_x;
        sprite.set_position(boss.exact_x + dx, boss.exact_y + dy);
    });
}

// With the living bosses selected.
void update_sprite(Frames& frames) {
    const Store w = working(frames);
    ObjectList& bosses = frames.list(kNpcList);
    each_selected(bosses, [](Sprite& boss) {
        if (value(boss, kNpcDirection) == 0) set_value(boss, kNpcDirection, 1);
    });
    place_selected_npcs(frames);
    each_sprite_with_boss(frames, [](Sprite& sprite, const Sprite& boss) {
        sprite.set_position(boss.exact_x, boss.exact_y);
        set_width(sprite, sprite.get_image_width() * 2 * value(boss, kNpcDirection));
    });
    narrow(frames, kNpcList, in_hurt_window, [&] {
        each_sprite_with_boss(frames, [](Sprite& sprite, const Sprite& boss) { shake_on_owner(sprite, boss, kBodyShake); });
        each_selected(frames.list(kMendelejevList), [](Sprite& sprite) { tint_with(sprite, kHurtRed); });
    });
    if (w.number(kMeMove1) == kGrabberGrabMove && w.number(kMeMove6) > 0) {
        shake_sprites(frames, kStruggleShake, 0);
        w.subtract(kMeMove6, sixtieths());
    }
    if (w.number(kMeMove1) == kGrabberKnockdownMove && w.number(kMeMove4) > 0) {
        shake_sprites(frames, kShockShake, kShockShake);
    }
}

}  // namespace grabber_body_cpp

void update_grabber_body(Frames& frames) {
    using namespace grabber_body_cpp;
    const Store w = working(frames);
    narrow(frames, kNpcList, value_equals(kNpcHitBy, kHitByCompanionShot), [&] {
        each_selected(frames.list(kNpcList), [](Sprite& boss) { set_value(boss, kNpcHitBy, 0); });
        start_knockdown(frames);
    });
    each_selected(frames.list(kMendelejevList), [](Sprite& sprite) { tint_with(sprite, Color::white()); });
    narrow(frames, kNpcList, [](const Sprite& boss) { return value(boss, kNpcHealth) <= 0; }, [&] {
        if (w.has(kMeDeath)) return;
        for (StoreKey key : {kMeDeath, kMeDeath2, kMeDeath3}) w.insert(key, 0);
        call_update_music_all_npc_n_mendelejev(frames, kDefeatMusic[0], kDefeatMusic[1], kDefeatMusic[2],
                                               kDefeatMusic[3]);
        start_defeat(frames);
    });
    narrow(frames, kNpcList, [](const Sprite& boss) { return value(boss, kNpcHealth) > 0; }, [&] {
        if (!w.has(kMeDeath)) update_sprite(frames);
    });
}

void update_grabber_health_bar(Frames& frames) {
    ObjectList& items = frames.list(kHudItemList);
    narrow(frames, kNpcList, is_stronghold_boss, [&] {
        ObjectList& bosses = frames.list(kNpcList);
        each_selected_pair(items, bosses,
                           [](Sprite& item, const Sprite& boss) { set_value(item, kBossBarHealth, value(boss, kNpcHealth)); });
        each_selected_pair(items, bosses, [](Sprite& item, const Sprite& boss) {
            set_value(item, kBossBarMaxHealth, value(boss, kNpcMaxHealth));
        });
    });
}
