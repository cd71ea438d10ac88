// Spawn portals: an alien controller opens a pulsing ring of nine sprites
// that sprays goo and puffs, and after two seconds spawns an enemy of its
// kind and bursts, leaving an enemy controller behind; an enemy controller
// rides the enemy it possesses and, once that one is gone or freed, spins,
// flies off and bursts into four pieces.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace spawn_portals_cpp {

constexpr double kStarted = 3;

// ---------------------------------------------------------------------------
// The alien controller.

constexpr int kRingSprites = 9;
// Scale of ring sprite 0, the centre one. It starts below 1, so update_ring grows it to full size
// in about 0.21 s: 0.5 / 2.4.
constexpr double kCentreScale = 0.5;
constexpr double kRingPulse = 900;   // degrees per second
constexpr double kRingGrowth = 2.4;  // of the scale, a second
constexpr double kRingSpacing = 45;  // degrees between ring sprites
constexpr double kRingWobble = 10;
constexpr double kRingTurn = 5;

// The ground snap: at most kSnapSteps steps down, kBackOffSteps back up.
constexpr int kSnapSteps = 30;
// Pixels per step, so 30 steps search at most 240. Keep it no larger than kBackOffSteps, which
// backs out one pixel at a time and so covers just one stride.
constexpr int kSnapStride = 8;
constexpr int kBackOffSteps = 8;
constexpr float kSnappedWidth = 64;
constexpr float kSnappedHeight = 96;

constexpr double kSpawnAge = 120;
constexpr double kGooEvery = 2;
constexpr double kPuffEvery = 20;
constexpr int kGooSplashes = 14;
constexpr int kGooFrame = 63;
constexpr double kHurtfulKind = 4;
constexpr double kVariableKind = 20;
constexpr double kKind20Variable = 6;

// Moves the portal in strides, in the direction of its snap step, until it meets an obstacle, then
// draws it back pixel by pixel until it is clear. With step 1, a floor entered 5 pixels deep takes
// five of the eight back-off moves and the other three change nothing. If no obstacle is met, the
// portal ends 240 pixels below its place.
void snap_to_ground(Frames& frames, Sprite& c) {
    const double step = value(c, kObject162PortalSnapStep);
    if (step == 1) {
        c.set_collision_mode(2);
        c.set_width(kSnappedWidth);
        c.set_height(kSnappedHeight);
    }
    for (int i = 0; i < kSnapSteps; ++i) {
        c.set_y(c.exact_y + step * kSnapStride);
        if (overlaps_obstacle(frames, c)) {
            break;
        }
    }
    for (int i = 0; i < kBackOffSteps; ++i) {
        if (overlaps_obstacle(frames, c)) {
            c.set_y(c.exact_y - step);
        }
    }
}

// Numbers the sprites from kGlobalCounter, so the caller must have set it to 0. Each sprite keeps
// its number, scale, portal id, distance, pulse phase and base angle in its own values, and
// update_ring works from those.
void build_ring(Frames& frames, Sprite& c) {
    const int layer = layer_index_of(c);
    for (int i = 0; i < kRingSprites; ++i) {
        Sprite& r = spawn_at(frames, create_Effects, c.exact_x, c.exact_y, layer);
        r.set_animation(kAlienControllerAnimation);
        r.set_width(0);
        set_value(r, kEffectsVariable, global(frames, kGlobalCounter));
        // A scale below zero acts as a delay: a draw of 0 gives -0.5, which at 2.4 a second takes
        // about 0.21 s to reach zero, and a draw of 4 gives -0.1, about 0.04 s. Until then the
        // width of 0 set above hides the sprite.
        set_value(r, kEffectsVariable2, (random(5) - 5) / 10.0);
        set_value(r, kEffectsVariable3, value(c, kObject162Id));
        set_value(r, kEffectsVariable4, random(17) + 26);
        set_value(r, kEffectsVariable5, random(360));
        set_value(r, kEffectsVariable6, random(4) * 90);
        r.move_behind(c);
        add_global(frames, kGlobalCounter, 1);
        // The counter has just been raised, so 1 means the sprite numbered 0. It becomes the
        // centre: it starts at a positive scale and goes in front of the portal instead of behind
        // it.
        if (global(frames, kGlobalCounter) == 1) {
            r.set_angle(0);
            set_value(r, kEffectsVariable2, kCentreScale);
            r.move_front(c);
        }
    }
}

// Works on the ring sprites the caller has selected. Those with a positive scale are sized, turned
// and placed, then those under 1 grow. A sprite whose scale rises above zero in the second part is
// therefore first sized on the next tick.
void update_ring(Frames& frames, const Sprite& c) {
    ObjectList& ring = frames.list(kEffectsList);
    const double dt = frame_delta;
    narrow(frames, kEffectsList, [](const FrameObject& r) { return value(r, kEffectsVariable2) > 0; }, [&] {
        each_selected(ring, [](Sprite& r) {
            const double scale = value(r, kEffectsVariable2);
            const double phase = value(r, kEffectsVariable5);
            set_width(r, (r.get_image_width() * 2 + sin_degrees(phase) * kRingWobble) * scale);
        });
        each_selected(ring, [](Sprite& r) {
            const double phase = value(r, kEffectsVariable5);
            set_height(r, (r.get_image_height() * 2 + sin_degrees(phase + 270) * kRingWobble) *
                              value(r, kEffectsVariable2));
        });
        each_selected(ring, [dt](FrameObject& r) { add_value(r, kEffectsVariable5, kRingPulse * dt); });
        each_selected(ring, [](Sprite& r) {
            r.set_angle(static_cast<float>(sin_degrees(2 * value(r, kEffectsVariable5)) * kRingTurn +
                                           value(r, kEffectsVariable6)));
        });
        // Sprite 3 goes to 3 * 45 = 135 degrees, at its own distance times its scale, so it moves
        // outwards as it grows. Numbers 1 to 8 fill the circle; for number 0 the sign is 0, which
        // keeps it on the portal.
        each_selected(ring, [&](FrameObject& r) {
            const double a = value(r, kEffectsVariable) * kRingSpacing;
            const double s = sign_of(value(r, kEffectsVariable));
            const double reach = value(r, kEffectsVariable4) * s * value(r, kEffectsVariable2);
            r.set_position(c.exact_x + reach * cos_degrees(a), c.exact_y + reach * sin_degrees(a));
        });
        each_selected(ring, [](FrameObject& r) {
            if (value(r, kEffectsVariable5) >= 360) add_value(r, kEffectsVariable5, -360);
        });
    });
    narrow(frames, kEffectsList, [](const FrameObject& r) { return value(r, kEffectsVariable2) < 1; }, [&] {
        each_selected(ring, [dt](FrameObject& r) { add_value(r, kEffectsVariable2, kRingGrowth * dt); });
        each_selected(ring, [](FrameObject& r) {
            if (value(r, kEffectsVariable2) > 1) set_value(r, kEffectsVariable2, 1);
        });
    });
}

void open(Frames& frames, Sprite& c) {
    const double layer = layer_index_of(c);
    call_play_sound_all_object162(frames, 98, 0.65, c.x, -4);
    call_play_sound_all_object162(frames, 108, 1.25, c.x, 0);
    call_play_sound_all_object162(frames, 98, 0.65, c.x, 0);
    call_spawn_effects_n_all_object162(frames, layer, c.x, c.y, "AnimFrame,12,#Opacity,110,#SubOpacity,1600");
    call_spawn_randoms_n_all_object162(frames, layer, c.x, c.y,
                                       "#Value2,15,#Value1,6,!String,Blue Puff,#Value8,1200,#Value9,4000,#Directional,-30");
    set_value(c, kObject162PortalOpened, 1);
}

// The caller raises both counters in sixtieths of a second, and spawning spends them: at zero or
// above, a goo costs 2 and a puff 20, about 30 goos and 3 puffs a second. A call spawns at most
// one of either, so the surplus of a slow tick is worked off over the next ones.
void spray(Frames& frames, Sprite& c) {
    if (value(c, kObject162PortalGoo) >= 0) {
        add_value(c, kObject162PortalGoo, -kGooEvery);
        Sprite& goo = spawn_at(frames, create_Effects, c.exact_x, c.exact_y, layer_index_of(c));
        goo.set_animation("Blue Goo");
        set_value(goo, kEffectsMoveDir, random(901) - 450);
        set_value(goo, kEffectsMoveSpeed, -3000);
        set_value(goo, kEffectsGravity, 100 - random(900));
        set_value(goo, kEffectsAngle, random(1600) - 800);
        set_value(goo, kEffectsResize, -38);
        goo.move_behind(c);
    }
    if (value(c, kObject162PortalPuffs) >= 0) {
        add_value(c, kObject162PortalPuffs, -kPuffEvery);
        call_spawn_effects_n_all_object162(frames, layer_index_of(c), c.x, c.y,
                                           "AnimFrame,7,#Opacity,200,#SubOpacity,1600,#Resize,1000,Width*,0.3,Height*,0.3,Back");
    }
}

// Throws one splash to the side given by the sign in kGlobalScratch3, then flips the sign so that
// the next call goes the other way. The caller must set it to 1 or -1 first.
void splash_goo(Frames& frames, const Sprite& c) {
    Sprite& goo = spawn_at(frames, create_Effects, c.exact_x, c.exact_y, layer_index_of(c));
    goo.set_animation("Default2");
    goo.force_frame(kGooFrame);
    const float width = goo.get_scaled_width();
    const float grown = width + 20;
    goo.set_width(grown);
    // The height follows the width in proportion: a goo 40 wide and 30 high becomes 60 by 45. The
    // old width is the divisor, hence the test for zero.
    if (width != 0) {
        goo.set_height(goo.get_scaled_height() * grown / width);
    }
    set_value(goo, kEffectsAngle, random(2000) - 1000);
    set_value(goo, kEffectsGravity, -random(600) - 200);
    set_value(goo, kEffectsMoveSpeed, -1000);
    set_value(goo, kEffectsMoveDir, (random(700) + 100) * global(frames, kGlobalScratch3));
    set_value(goo, kEffectsResize, -30);
    set_global(frames, kGlobalScratch3, -global(frames, kGlobalScratch3));
}

// Ends the portal: creates the NPC, removes the ring by portal id, throws the splashes and hands
// place and scale to an enemy controller. kGlobalScratch3 is first the splash sign and then a y
// position, so the position may be stored only after the splash loop.
void spawn_enemy(Frames& frames, Sprite& c) {
    Sprite& npc = spawn_at(frames, create_NPC, c.exact_x, c.exact_y, kLayerSprites);
    const double kind = value(c, kObject162PortalNpcKind);
    set_value(npc, kNpcType, kind);
    if (kind == kHurtfulKind) {
        set_value(npc, kNpcHurtful, 1);
        set_value(npc, kNpcEnabled, 1);
    }
    if (kind == kVariableKind) {
        set_value(npc, kNpcVariable, kKind20Variable);
    }
    const double portal = value(c, kObject162Id);
    select_each_where(frames, kEffectsList, value_equals(kEffectsVariable3, portal), [](FrameObject& r) { r.destroy(); });
    call_spawn_effects_n_all_object162(frames, layer_index_of(c), c.x, c.y,
                                       "AnimFrame,12,#Opacity,130,#SubOpacity,1200,#Resize,800");
    call_play_sound_all_object162(frames, 55, 1.25, c.x, -3);
    call_play_sound_all_object162(frames, 112, 0.6, c.x, 0);
    set_global(frames, kGlobalScratch3, 1);
    for (int i = 0; i < kGooSplashes; ++i) {
        splash_goo(frames, c);
    }
    set_global(frames, kGlobalCounter, c.x);
    set_global(frames, kGlobalScratch3, c.y);
    set_global(frames, kGlobalScratch37, value(c, kObject162RiderScale));
    c.destroy();
    // The rider gets no NPC id here, and while that id is 0 update_enemy_controller does not make
    // it detach. A scale of 0 passed on from the portal becomes 1 on the rider's first update.
    if (value(c, kObject162PortalNoRider) == 0) {
        Sprite& rider =
            spawn_at(frames, create_object_162, global(frames, kGlobalCounter), global(frames, kGlobalScratch3), kLayerSprites);
        set_value(rider, kObject162Kind, kKindEnemyController);
        set_value(rider, kObject162RiderScale, global(frames, kGlobalScratch37));
    }
}

// ---------------------------------------------------------------------------
// The enemy controller.

constexpr double kRiding = 0;
constexpr double kDetachRequested = 1;
constexpr double kFlyingOff = 2;
constexpr double kRiderPulse = 1000;  // degrees per second
constexpr double kRiderSpin = 850;    // degrees per second
// Gaining 1000 a second, the speed goes from -600 to 500 in 1.1 s. The controller rises about 180
// pixels in the first 0.6 s, drops back some 125 and bursts about 55 above its start.
constexpr double kFlightStart = -600;
constexpr double kFlightPull = 1000;
constexpr double kFlightEnd = 500;
constexpr double kRidingHeight = 0.55;  // of the ridden enemy's height
constexpr double kDripEvery = 5;
constexpr int kPieces = 4;

// Follows the NPC whose id matches. The caller has cleared RiderPossessed, so it ends up as 1 only
// if that NPC was found and its usurper value is still 1. The caller tests the flag later in the
// tick to decide on letting go.
void ride(Frames& frames, Sprite& e) {
    narrow(frames, kNpcList, value_equals(kNpcId, value(e, kObject162RiderNpcId)), [&] {
        ObjectList& npcs = frames.list(kNpcList);
        set_value(e, kObject162RiderPossessed, 1);
        const Sprite& n = *static_cast<Sprite*>(npcs.first_selected());
        e.set_position(n.x, n.y - n.get_scaled_height() * kRidingHeight);
        const double phase = value(e, kObject162RiderPhase);
        const double scale = value(e, kObject162RiderScale);
        // With an image 40 wide, direction 1 and scale 1, the width swings between 48 and 80; a
        // direction of -1 negates the base width. The height runs 90 degrees ahead, so the two do
        // not peak together.
        set_width(e, ((e.get_image_width() * 2 - 16) * value(n, kNpcDirection) + sin_degrees(phase) * 16) * scale);
        set_height(e, ((e.get_image_height() * 2 - 16) + sin_degrees(phase + 90) * 16) * scale);
        bool freed = false;
        each_selected(npcs, [&](const FrameObject& o) { freed = freed || value(o, kNpcUsurper) != 1; });
        if (freed) {
            set_value(e, kObject162RiderPossessed, 0);
        }
    });
}

void drip(Frames& frames, Sprite& e) {
    add_value(e, kObject162RiderDrips, sixtieths());
    if (value(e, kObject162RiderDrips) < 0) {
        return;
    }
    add_value(e, kObject162RiderDrips, -kDripEvery);
    Sprite& goo = spawn_at(frames, create_Effects, e.exact_x, e.exact_y, layer_index_of(e));
    goo.set_animation("Default2");
    goo.force_frame(kGooFrame);
    set_value(goo, kEffectsMoveDir, random(360));
    set_value(goo, kEffectsMoveSpeed, 800);
    set_value(goo, kEffectsSlowDown, 2500);
    set_value(goo, kEffectsAngle, random(1600) - 800);
    set_value(goo, kEffectsResize, -45);
    goo.move_behind(e);
    if (value(e, kObject162RiderState) >= kDetachRequested) {
        set_value(goo, kEffectsMoveSpeed, 1200);
        set_value(goo, kEffectsSlowDown, 3000);
        set_value(goo, kEffectsResize, -38);
    }
}

// Expects kGlobalScratch7 to be 0, since it numbers the pieces from 0 to 3 and gives each one its
// quarter turn.
void burst(Frames& frames, const Sprite& e) {
    for (int i = 0; i < kPieces; ++i) {
        Sprite& piece = spawn_at(frames, create_Effects, e.exact_x, e.exact_y, kLayerCollisions);
        set_value(piece, kEffectsType, 2);
        piece.set_animation("Deathblock");
        piece.set_angle(static_cast<float>(global(frames, kGlobalScratch7) * 90 + 45 + global(frames, kGlobalScratch19)));
        piece.set_width(static_cast<float>(piece.get_image_width() * 1.75));
        piece.set_height(static_cast<float>(piece.get_image_height() * 4));
        // The piece's angle less 90 is its outward direction: at 45 that is -45, up and to the
        // right. It moves out by its own height, so the size has to be set before this.
        const double out = piece.get_angle() - 90.0;
        const double reach = piece.get_scaled_height();
        piece.set_position(piece.exact_x + reach * cos_degrees(out), piece.exact_y + reach * sin_degrees(out));
        add_global(frames, kGlobalScratch7, 1);
    }
    call_play_sound_on_channel_all_object162(frames, 26, 1, e.x, -7, 44);
    Sprite& flash = spawn_at(frames, create_Effects, e.exact_x, e.exact_y, kLayerCollisions);
    flash.force_frame(22);
    set_value(flash, kEffectsOpacity, 125);
    set_value(flash, kEffectsSubOpacity, 500);
    set_value(flash, kEffectsResize, -800);
    set_value(flash, kEffectsAngle, 800);
    const float width = flash.get_scaled_width();
    const auto grown = static_cast<float>(flash.get_image_width() * 3);
    flash.set_width(grown);
    if (width != 0) {
        flash.set_height(flash.get_scaled_height() * grown / width);
    }
}

void fly_off(Frames& frames, Sprite& e) {
    const double dt = frame_delta;
    const double phase = value(e, kObject162RiderPhase);
    e.set_angle(static_cast<float>(e.get_angle() + kRiderSpin * dt));
    // 3 * 180 is 540 degrees, half a cycle off, so the height shrinks by as much as the width
    // grows: at phase 30 they are at +40 and -40. Three whole cycles fit in 360 degrees, so
    // wrapping the phase causes no jump.
    set_width(e, e.get_image_width() * 2 + sin_degrees(3 * phase) * 40);
    set_height(e, e.get_image_height() * 2 + sin_degrees(3 * (phase + 180)) * 40);
    if (value(e, kObject162RiderState) == kDetachRequested) {
        set_value(e, kObject162RiderState, kFlyingOff);
        set_value(e, kObject162RiderSpeed, kFlightStart);
        set_value(e, kObject162RiderAcceleration, kFlightPull);
        frames.move_to_layer(e, kLayerFront);
    }
    e.set_y(e.exact_y + value(e, kObject162RiderSpeed) * dt);
    add_value(e, kObject162RiderSpeed, value(e, kObject162RiderAcceleration) * dt);
    if (value(e, kObject162RiderSpeed) >= kFlightEnd) {
        e.destroy();
        set_global(frames, kGlobalScratch7, 0);
        burst(frames, e);
    }
}

}  // namespace spawn_portals_cpp

void update_alien_controller(Frames& frames, Sprite& c) {
    using namespace spawn_portals_cpp;
    if (value(c, kObject162Setup) == kSetupDone) {
        set_value(c, kObject162Setup, kStarted);
        c.set_collision_mode(1);
        set_global(frames, kGlobalCounter, 0);
        // Has to follow collision mode 1, because the snap may change the mode to 2, and to
        // precede build_ring, which spawns the ring at the portal's position.
        if (value(c, kObject162PortalSnapStep) != 0) {
            snap_to_ground(frames, c);
        }
        build_ring(frames, c);
    }
    const double portal = value(c, kObject162Id);
    select_where(frames, kEffectsList, value_equals(kEffectsVariable3, portal), [&] { update_ring(frames, c); });
    add_value(c, kObject162PortalAge, sixtieths());
    if (value(c, kObject162PortalOpened) == 0) {
        open(frames, c);
    }
    add_value(c, kObject162PortalGoo, sixtieths());
    add_value(c, kObject162PortalPuffs, sixtieths());
    spray(frames, c);
    // Comes last because it destroys the ring and the portal that the steps above work on.
    if (value(c, kObject162PortalAge) >= kSpawnAge) {
        spawn_enemy(frames, c);
    }
}

void update_enemy_controller(Frames& frames, Sprite& e) {
    using namespace spawn_portals_cpp;
    // A scale of 0 counts as not given; left as it is, it would make ride set a size of 0.
    if (value(e, kObject162RiderScale) == 0) {
        set_value(e, kObject162RiderScale, 1);
    }
    set_value(e, kObject162RiderPossessed, 0);
    add_value(e, kObject162RiderPhase, kRiderPulse * frame_delta);
    if (!e.is_animation("Enemy Controller")) {
        e.set_animation("Enemy Controller");
        e.restart_animation();
    }
    if (value(e, kObject162RiderPhase) >= 360) {
        add_value(e, kObject162RiderPhase, -360);
    }
    if (value(e, kObject162RiderState) == kRiding) {
        ride(frames, e);
    }
    drip(frames, e);
    // With an NPC id of 0 nothing has been assigned yet, so not finding an NPC is not a loss.
    if (value(e, kObject162RiderPossessed) == 0 && value(e, kObject162RiderState) == kRiding &&
        value(e, kObject162RiderNpcId) != 0) {
        set_value(e, kObject162RiderState, kDetachRequested);
    }
    // Not an else branch: a controller that lost its NPC just above starts its flight in the same
    // tick.
    if (value(e, kObject162RiderState) >= kDetachRequested) {
        fly_off(frames, e);
    }
}
