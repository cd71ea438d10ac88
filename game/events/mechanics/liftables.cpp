// Liftable objects: the per-tick step of every liftable body (an NPC whose
// "id" names its Object162 partners). It keeps the body inside the room
// and removes it when it falls out, consumes a key box fitted into an open
// chest, lands heavy objects with a thud, drifts them in snowstorms, stops
// sliders, snaps resting bodies to whole pixels and makes the partners
// glint. Airborne bodies hit enemies, and crates break when they land,
// hit a wall or are pounded.
#include <cmath>
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object233.h"
#include "game/events/mechanics/children.h"

namespace liftables_cpp {

// "liftable": held and carried objects neither thud nor drift.
constexpr double kLiftHeld = 2;
constexpr double kLiftCarried = 3;

// The glint counter runs in sixtieths: green from 21, light green from 24, and at 27 it drops by
// 47 to about -20. A full round is therefore 41 sixtieths of white and 6 of glint.
constexpr int kGlintGreenFrom = 21;
constexpr int kGlintLightFrom = 24;
constexpr int kGlintEnd = 27;
constexpr int kGlintCycle = 47;

// Used for partners whose own damage is 0.
constexpr double kDefaultDamage = 60;
constexpr double kSmackdownHits = 100;  // ... that breaks crates once its "move2" gets here
constexpr float kPoundProbeHeight = 8;
constexpr double kPoundReachAbove = 48;
// Left of the room, where a parked lid is out of the way.
constexpr double kLidParkedX = -200;
constexpr double kLidParkedY = 0;
constexpr int kDebrisFrame = 32;
constexpr int kDebrisPieces = 5;
constexpr double kBreakQuads = 5;

constexpr const char* kFrontLayer = "Front";
constexpr const char* kSpritesLayer = "Sprites";
constexpr const char* kCollisionsLayer = "Collisions";

// The partners of the step's selection that pass the test, each given to fn
// (the selection comes back); whether there was any.
template <typename Keep, typename Fn>
bool partners_where(Frames& frames, Keep&& keep, Fn&& fn) {
    return narrow_each(frames, kObject162List, keep, fn);
}
template <typename Keep>
bool any_partner(Frames& frames, Keep&& keep) {
    // The empty function leaves just the answer, and the selection is unchanged afterwards.
    return partners_where(frames, keep, [](Sprite&) {});
}

void tint_white(FrameObject& o) { tint_with(o, Color::white()); }

bool lifted_or_carried(const Sprite& npc) {
    const double state = value(npc, kNpcLiftable);
    return state == kLiftHeld || state == kLiftCarried;
}

// The body's y is its foot, so hit boxes and effects are placed half its height higher.
double middle_y(const Sprite& npc) { return npc.y - npc.get_scaled_height() * 0.5; }

// Walks the platform instances directly and not a selection, so it can be called whatever the step
// has narrowed. An id of 0 is turned away, since it would match lids whose owner value is 0.
template <typename Fn>
void each_lid(Frames& frames, const Sprite& npc, Fn&& fn) {
    const double id = value(npc, kNpcId);
    if (id == 0) {
        return;
    }
    each_instance(frames, kPlatformList, [&](FrameObject& lid) {
        if (value(lid, kLidOwner) == id) {
            fn(lid);
        }
    });
}

void destroy_liftable_lids(Frames& frames, const Sprite& npc) {
    each_lid(frames, npc, [](FrameObject& lid) { lid.destroy(); });
}

// The body, its partners and its lids.
void destroy_liftable(Frames& frames, Sprite& npc) {
    each_selected(partners(frames), [](FrameObject& p) { p.destroy(); });
    // The lids are looked up by the body's id after this, and break_crate still reads its
    // position, so destroy() has to leave the body's values readable for the rest of the step.
    npc.destroy();
    destroy_liftable_lids(frames, npc);
}

// Keeps the body one image width of its first partner away from both sides: with a frame 1000 wide
// and an image 40 wide, x stays within 40 to 960. Each correction is also written to the NPC's own
// x or y value, so that the stored position agrees with the sprite.
void clamp_liftable_to_frame(Frames& frames, Sprite& npc) {
    const Sprite& first = first_partner(frames);
    const int w = first.get_image_width();
    const float h = first.get_scaled_height();
    if (npc.x < w) {
        npc.set_x(w);
        set_value(npc, kNpcX, npc.x);
    }
    if (npc.x > frames.frame_width - w) {
        npc.set_x(frames.frame_width - w);
        set_value(npc, kNpcX, npc.x);
    }
    // The foot must be a whole partner height below the room, so the body has left the view
    // completely before it is removed.
    if (npc.y > frames.frame_height + h) {
        destroy_liftable(frames, npc);
    }
    // At the top the body may stick out by half: with height 32, y stops at 16, which puts its
    // middle on the room's edge.
    if (npc.y < h * 0.5f) {
        npc.set_y(h * 0.5f);
        set_value(npc, kNpcY, npc.y);
    }
}

// "boxkey+" area "+" room number "+" x "+" y, the numbers the room placed
// the key box with.
std::string key_box_key(Frames& frames) {
    const Sprite& level = level_controller(frames);
    const Sprite& first = first_partner(frames);
    // Built from the placing numbers kept on the partner and not from where the box is now, so a
    // box carried across the room still records the one the room placed.
    return "boxkey+" + string(level, kLevelControllerStrArea) + "+" +
           get_token(string(level, kLevelControllerStrRoom), 1, "+") + "+" +
           number_to_string(value(first, kObject162KeyBoxX)) + "+" + number_to_string(value(first, kObject162KeyBoxY));
}

void consume_fitted_key_box(Frames& frames, Sprite& npc) {
    // The record comes first because its key is read from the first partner, which
    // destroy_liftable removes.
    frames.progress().insert_int(key_box_key(frames), 0);
    call_spawn_effects_all_npc_object162(frames, kFrontLayer, npc.x, middle_y(npc), "Animation,Smoke 2");
    destroy_liftable(frames, npc);
}

// The airborne flag on the partners remembers a flight until the landing. While the object is held
// or carried the flag is left as it was.
void thud_heavy_liftable(Frames& frames, Sprite& npc) {
    const auto heavy = value_equals(kObject162LiftHeavy, 1);
    if (lifted_or_carried(npc)) {
        return;
    }
    if (value(npc, kNpcAir) != 0) {
        partners_where(frames, heavy, [](Sprite& p) { set_value(p, kObject162LiftAirborne, 1); });
    }
    if (value(npc, kNpcAir) != 0) {
        return;
    }
    const auto landed = [](const FrameObject& p) {
        return value(p, kObject162LiftHeavy) == 1 && value(p, kObject162LiftAirborne) == 1;
    };
    // Finding the landed partners also clears their flag, so a landing makes one thud and the
    // following ticks on the ground make none.
    if (partners_where(frames, landed, [](Sprite& p) { set_value(p, kObject162LiftAirborne, 0); })) {
        call_play_sound_all_npc_object162(frames, 13, 1.5, npc.x, 0);
        call_spawn_randoms_n_all_npc_object162(frames, layer_index_of(npc), npc.x, npc.y, "#Value2,3,#Value5,2.6");
        set_value(camera(frames), kScrollShake, 3);
    }
}

void drift_liftable_in_snow(Frames& frames, Sprite& npc) {
    if (lifted_or_carried(npc) || !any_partner(frames, value_equals(kObject162LiftHeavy, 1))) {
        return;
    }
    // With a direction of 1 and a frame_delta of 0.016 this is 1.6 pixels.
    const double d = progress(frames).number(kSnowDir) * frame_delta * 100;
    // The NPC's x value keeps the fraction while the sprite gets the rounded place. From 100,
    // steps of 1.6 give 101.6 and 103.2, drawn at 102 and 103; adding to the sprite's x would lose
    // the fractions.
    add_value(npc, kNpcX, d);
    npc.set_x(round_half_up(value(npc, kNpcX)));
    // The move is tried first and taken back, in value and sprite alike, when it ends in an
    // obstacle.
    if (overlaps_obstacle(frames, npc)) {
        add_value(npc, kNpcX, -d);
        npc.set_x(round_half_up(value(npc, kNpcX)));
    }
}

// Partners holding a charge are skipped: their glint counter stands still and they keep the blue
// tint from the charge step. For the others the white wipes out last tick's glint, so this has to
// run before show_glint.
void glint(Frames& frames) {
    const auto uncharged = [](const FrameObject& p) { return value(p, kObject162LiftCharge) <= 1; };
    partners_where(frames, uncharged, [](Sprite& p) {
        add_value(p, kObject162LiftGlint, sixtieths());
        tint_white(p);
    });
}

// During a cutscene the colours are left out, but the counter has already moved on in glint.
void show_glint(Frames& frames) {
    if (value(player_controller(frames), kMotherCutscene) == 1) {
        return;
    }
    partners_where(
        frames,
        [](const FrameObject& p) {
            const double t = value(p, kObject162LiftGlint);
            return t >= kGlintGreenFrom && t < kGlintLightFrom && value(p, kObject162LiftCharge) <= 1;
        },
        [](Sprite& p) { tint_with(p, Color{0, 255, 0, 255}); });
    partners_where(
        frames,
        [](const FrameObject& p) {
            // No upper limit is needed, as the counter is wrapped after this in the same step; a
            // value that jumps past 27 is still shown once.
            return value(p, kObject162LiftGlint) >= kGlintLightFrom && value(p, kObject162LiftCharge) <= 1;
        },
        [](Sprite& p) { tint_with(p, Color{160, 255, 160, 255}); });
}

// ---------------------------------------------------------------------------
// Thrown impacts and crates.

void spawn_thrown_liftable_hitbox(Frames& frames, Sprite& npc) {
    // The default is written into the partners, so it is in place when the first partner's damage
    // is read below and remains there for later ticks.
    partners_where(frames, value_equals(kObject162LiftDamage, 0),
                   [](Sprite& p) { set_value(p, kObject162LiftDamage, kDefaultDamage); });
    const std::string parameters = "Width," + number_to_string(npc.get_scaled_width()) + ",Height," +
                                   number_to_string(npc.get_scaled_height()) + ",HitEnemy,Damage," +
                                   number_to_string(value(first_partner(frames), kObject162LiftDamage)) +
                                   ",DamageType,8";
    call_spawn_hitbox_all_npc_object162(frames, kCollisionsLayer, npc.x, middle_y(npc), parameters);
}

// Called while the player's height is cut down to the probe, so the overlap tests the player's
// feet. The lids are parked before the reach test, and so also when the pound misses this body.
void ground_pound_breakable_liftable(Frames& frames, Sprite& npc) {
    each_lid(frames, npc, [](FrameObject& lid) { lid.set_position(kLidParkedX, kLidParkedY); });
    const Sprite& player = player_controller(frames);
    // The body's foot must be lower than 48 pixels above the player's y. A hit just raises the
    // break flag; the crate is broken later by update_breakable_liftable.
    if (npc.y > player.y - kPoundReachAbove && npc.overlaps(player)) {
        set_global(frames, kGlobalCounter, 1);
    }
}

void spawn_liftable_debris_piece(Frames& frames, const Sprite& npc) {
    // The caller leaves 0 or 1 here, and 0 becomes -1 so that the value can serve as a sign.
    if (global(frames, kGlobalScratch3) == 0) {
        set_global(frames, kGlobalScratch3, -1);
    }
    const double side = global(frames, kGlobalScratch3);
    const int gravity = -200 - random(800);
    // The direction is 75 to 375 and the angle 500 to 1500, both with the same sign, so a piece
    // with side -1 has both negative.
    const double move_dir = (random(301) + 75) * side;
    const double angle = (random(1001) + 500) * side;
    call_spawn_effects_all_npc_object162(frames, kSpritesLayer, npc.x, middle_y(npc),
                                         "Animation,Default2,AnimFrame,10,#Angle," + number_to_string(angle) +
                                             ",#Opacity,350,#SubOpacity,400,#MoveDir," + number_to_string(move_dir) +
                                             ",#Gravity," + int_to_string(gravity) + ",#MoveSpeed,-2000");
}

void play_liftable_break_debris(Frames& frames, const Sprite& npc) {
    // Just crates showing this frame throw pieces and make the extra sound.
    if (!any_partner(frames, [](const Sprite& p) { return p.get_frame() == kDebrisFrame; })) {
        return;
    }
    call_play_sound_all_npc_object162(frames, 29, 2.2, npc.x, -5);
    for (int i = 0; i < kDebrisPieces; ++i) {
        set_global(frames, kGlobalScratch3, random(2));
        spawn_liftable_debris_piece(frames, npc);
    }
}

void break_crate(Frames& frames, Sprite& npc) {
    // The partner's place is needed before destroy_liftable removes it.
    const Sprite& first = first_partner(frames);
    call_update_stack_slots_all_npc_object162(frames, first.x, first.y, kBreakQuads);
    destroy_liftable(frames, npc);
    const double y = middle_y(npc);
    call_spawn_randoms_all_npc_object162(frames, kSpritesLayer, npc.x, y,
                                         "#Value2,15,#Value1,6,#Value8,900,#Value9,2800,!String,Smoke 1,#Grey,18");
    call_spawn_effects_all_npc_object162(frames, kSpritesLayer, npc.x, y,
                                         "AnimFrame,12,Width*,0.75,Height*,0.75,#Opacity,50,#SubOpacity,400");
    play_liftable_break_debris(frames, npc);
}

// With the breakable partners selected and global value 0 at 0.
void update_breakable_liftable(Frames& frames, Sprite& npc) {
    const auto latched = value_equals(kObject162LiftAirborne, 1);
    // True on the first airborne tick alone, since it sets the flag it tests for. The lids
    // therefore go once, at the moment the crate leaves the ground.
    if (value(npc, kNpcAir) != 0 &&
        partners_where(frames, value_equals(kObject162LiftAirborne, 0),
                       [](Sprite& p) { set_value(p, kObject162LiftAirborne, 1); })) {
        destroy_liftable_lids(frames, npc);
    }
    // Being on the ground is not enough: the flag shows that the crate was in the air before. A
    // crate that has stood still since it was placed stays whole.
    if (value(npc, kNpcAir) == 0 && any_partner(frames, latched)) {
        set_global(frames, kGlobalCounter, 1);
    }
    // The same flag keeps a crate that merely stands against a wall from breaking.
    if (value(npc, kNpcColliding) != 0 && any_partner(frames, latched)) {
        set_global(frames, kGlobalCounter, 1);
    }
    // Only the player's lowest 8 pixels count for the pound.
    Sprite& player = player_controller(frames);
    // The player's height is parked in this global while the probe is in use. It must be restored
    // before break_crate, whose debris writes its random side to the same global.
    set_global(frames, kGlobalScratch3, player.get_scaled_height());
    player.set_height(kPoundProbeHeight);
    if (value(player, kMotherMove1) == kSmackdown && value(player, kMotherMove2) >= kSmackdownHits) {
        ground_pound_breakable_liftable(frames, npc);
    }
    player.set_height(static_cast<float>(global(frames, kGlobalScratch3)));
    // Landing, wall and pound all raise one flag, so a crate that meets several of them on a tick
    // breaks once.
    if (global(frames, kGlobalCounter) == 1) {
        break_crate(frames, npc);
    }
}

// The steps, each from the partners of the NPC.
void step_liftable_npc(Frames& frames, Sprite& npc) {
    if (value(npc, kNpcUsurper) == 0) {
        set_value(npc, kNpcUsurper, 1);
    }
    clamp_liftable_to_frame(frames, npc);
    if (value(npc, kNpcAir) != 0) {
        spawn_thrown_liftable_hitbox(frames, npc);
    }
    // Runs before thud_heavy_liftable, which clears the airborne flag on landing. The other way
    // round, a heavy crate would lose the flag before its landing could break it.
    narrow(frames, kObject162List, value_equals(kObject162LiftBreakable, 1), [&] {
        // The flag is a shared global, so it is cleared for each body; a 1 left by an earlier
        // crate would break this one.
        set_global(frames, kGlobalCounter, 0);
        update_breakable_liftable(frames, npc);
    });
    // From 1 upwards a partner is chargeable, whether or not it holds a charge now. White is put
    // on first, and the charge step then tints the charged ones over it.
    narrow(
        frames, kObject162List, [](const FrameObject& p) { return value(p, kObject162LiftCharge) >= 1; },
        [&] {
            each_selected(partners(frames), [](Sprite& p) { tint_white(p); });
            update_liftable_charge(frames, npc);
        });
    if (value(npc, kNpcVariable) == kBoxKeyFitted) {
        consume_fitted_key_box(frames, npc);
    }
    thud_heavy_liftable(frames, npc);
    if (progress(frames).has(kSnow) && progress(frames).has(kSnow2)) {
        drift_liftable_in_snow(frames, npc);
    }
    // Sliding is stopped on the ground alone, so a throw keeps its speed until the object lands.
    if (value(npc, kNpcSpeed) != 0 && value(npc, kNpcAir) == 0 &&
        any_partner(frames, value_equals(kObject162LiftStopsSliding, 1))) {
        set_value(npc, kNpcSpeed, 0);
    }
    glint(frames);
    // Airborne bodies keep their fractional position, so that rounding does not disturb their
    // flight.
    if (value(npc, kNpcAir) == 0) {
        place_rounded(npc, npc.exact_x, npc.exact_y);
    }
    show_glint(frames);
    partners_where(
        frames, [](const FrameObject& p) { return value(p, kObject162LiftGlint) >= kGlintEnd; },
        [](Sprite& p) { add_value(p, kObject162LiftGlint, -kGlintCycle); });
}

}  // namespace liftables_cpp

// An NPC whose "id" is 0 has no partners of its own: the Object162s without
// an id (the nuts that polarity bars make) would be taken for them, tinted,
// and destroyed with every lid of id 0 when it fell out of the room.
void update_liftable_npcs(Frames& frames, Sprite& npc) {
    const double id = value(npc, kNpcId);
    if (id == 0) {
        return;
    }
    // The whole step relies on this selection: first_partner and partners mean the objects
    // carrying this body's id. A body without partners has no step to run.
    narrow(frames, kObject162List, value_equals(kObject162Id, id),
           [&] { liftables_cpp::step_liftable_npc(frames, npc); });
}
