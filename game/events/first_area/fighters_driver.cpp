// The fighters' fight of blocky room 5: the driver, which runs the phase in
// force and then, every tick, moves the foe, hurts the player on contact,
// keeps the body and the hurt box on the controller, feeds the boss bar and
// leaves the trail; and the kit its phases share.
#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object220.h"
#include "game/events/enemies/enemies.h"
#include "game/events/first_area/fighters_scene.h"
#include "game/events/hud/hud.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "runtime/color.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace fighters_driver_cpp {

using namespace fighters;

constexpr double kRollingFrom = 2300;
constexpr double kDefeatFrom = 2900;
// These two repeat the limits of the explosion chain's row in the defeat timeline. Change both
// places together, or the red shaking no longer matches the explosions.
constexpr double kExplosionChainFrom = 3030;
constexpr double kExplosionChainTo = 3150;
// The foe is out of the floor (it hurts and trails) at this height or above.
constexpr double kOutOfFloorY = 630;
constexpr double kContactReach = 64;
constexpr double kContactAbovePlayer = 48;
constexpr double kContactDamage = 7;
// The locked camera's edges.
constexpr double kLockedCameraX = 640;
// The hurt box hangs this far under the controller, at this width.
constexpr double kHurtBoxBelow = 48;
constexpr double kHurtBoxWidth = 96;
// The body shakes up to this far round the controller while hurt or exploding.
constexpr int kShakeReach = 12;
// A hurt box's "vulnerable" in (kHurtFlashFrom, kHurtFlashTo] shows the flash.
constexpr double kHurtFlashFrom = -25;
constexpr double kHurtFlashTo = -10;
constexpr double kBarHealthCap = 30000;
constexpr double kTrailEvery = 6;
constexpr Color kRed{255, 0, 0, 255};
// The puffs of the trail and of the rising explosions.
constexpr int kPuffSpread = 40;

double clock(Frames& frames) { return room_scene_clock(frames); }

// The body at a random point of up to kShakeReach pixels round the controller,
// the vertical offset drawn first, and red.
void shake_red(Sprite& body, const Sprite& controller) {
    // With a reach of 12 the draw runs from 0 to 24, which becomes an offset of -12 to 12.
    const double dy = random(2 * kShakeReach + 1);
    const double dx = random(2 * kShakeReach + 1);
    body.set_position(controller.exact_x - kShakeReach + dx, controller.exact_y - kShakeReach + dy);
    tint_with(body, kRed);
}

// Equal left and right edges leave the view no room to scroll. With any hold value but 1 the edges
// are left untouched, which is how the defeat's rise lets go of the camera.
void lock_camera(Frames& frames) {
    if (value(reference_object(frames), kReferenceCameraHeld) != 1) return;
    Sprite& view = camera(frames);
    set_value(view, kScrollLeft, kLockedCameraX);
    set_value(view, kScrollRight, kLockedCameraX);
}

// Health at 0 sends the fight to its defeat, once: later ticks find the
// clock past it.
void check_defeat(Frames& frames) {
    with_paired_hurt_boxes(frames, [&] {
        narrow(frames, kNpcList, [](const Sprite& hurt_box) { return value(hurt_box, kNpcHealth) <= 0; }, [&] {
            // The health can still be at 0 on later ticks; without this return they would send the
            // clock back to 2900 each time and the defeat would never move on.
            if (clock(frames) >= kDefeatFrom) return;
            set_scene_clock(frames, kDefeatFrom);
            each_foe(frames, [](Sprite& c) {
                // The defeat counts its explosions in this field, so a value left over from an
                // attack would shorten the chain. Spin, speed and gravity are zeroed because
                // move_foe and couple_body go on applying them during the defeat.
                set_value(c, kBossControllerPhaseValue, 0);
                set_value(c, kBossControllerSpin, 0);
                set_value(c, kBossControllerSpeedY, 0);
                set_value(c, kBossControllerGravity, 0);
            });
            set_value(player_controller(frames), kMotherCutscene, kInCutscene);
            call_update_music_all_npc(frames, 0, 1, 2, 0);
            destroy_effects_of_type_12(frames);
        });
    });
}

void move_foe(Frames& frames) {
    each_foe(frames, [](Sprite& c) {
        // The speed grows first and then moves the foe: gravity 800 over a tick of 0.02 seconds
        // gives a speed of 16 and a drop of 0.32 pixels. Zeroing the gravity alone does not stop
        // the foe, as the speed it has gained still applies.
        if (value(c, kBossControllerGravity) > 0) {
            add_value(c, kBossControllerSpeedY, value(c, kBossControllerGravity) * frame_delta);
        }
    });
    each_foe(frames, [](Sprite& c) {
        if (value(c, kBossControllerSpeedY) != 0) c.set_y(c.exact_y + value(c, kBossControllerSpeedY) * frame_delta);
    });
}

// Since y grows downward, a foe at 600 is out of the floor and one at 640 is in it.
bool out_of_floor(const Sprite& c) { return c.exact_y <= kOutOfFloorY; }

void hurt_player_on_contact(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (clock(frames) >= kDefeatFrom || player_sprite(frames).is_animation("Dive") ||
        value(player, kMotherInvincible) > 0) {
        return;
    }
    // The first foe out of the floor is measured against a point 48 pixels above the player's
    // position. If it is 40 across and 40 up from that point, the distance is 56.6 and it hits; at
    // 50 and 50 it is 70.7 and misses.
    with_foes_where(frames, out_of_floor, [&](ObjectList& controllers) {
        const Sprite& foe = selected_foe(controllers);
        const double distance =
            std::hypot(foe.exact_x - player.exact_x, foe.exact_y - (player.exact_y - kContactAbovePlayer));
        if (distance <= kContactReach) hit_player(frames, kContactDamage);
    });
}

// On the bodies selected.
void update_fighters_body_tint(Frames& frames) {
    ObjectList& bodies = frames.list(kObject162List);
    ObjectList& controllers = frames.list(kBossControllerList);
    // White comes first to clear the last tick's red, and the chain's red goes over it; swapped,
    // the red would be lost. Once collapse has hidden the controllers no white is written, so the
    // wreck keeps its grey.
    if (first_instance_where(frames, kBossControllerList, shown) != nullptr) {
        each_selected(bodies, [](Sprite& body) { tint_with(body, Color::white()); });
    }
    if (scene_clock_in(frames, kExplosionChainFrom, kExplosionChainTo)) {
        each_selected_pair(bodies, controllers, shake_red);
    }
}

// The position is copied while the angle builds up: a spin of 360 turns the body 7.2 degrees in a
// tick of 0.02 seconds. This has to run before couple_hurt_box, whose shaking of a hurt body would
// otherwise be overwritten by the plain position.
void couple_body(Frames& frames) {
    ObjectList& bodies = frames.list(kObject162List);
    ObjectList& controllers = frames.list(kBossControllerList);
    select_where(frames, kObject162List, paired_with(controllers, body_of), [&] {
        narrow(frames, kObject162List, is_foe_body, [&] {
            each_selected_pair(bodies, controllers, [](Sprite& body, const Sprite& c) {
                body.set_position(c.exact_x, c.exact_y);
            });
            each_selected_pair(bodies, controllers, [](Sprite& body, const Sprite& c) {
                body.set_angle(static_cast<float>(body.get_angle() + value(c, kBossControllerSpin) * frame_delta));
            });
            update_fighters_body_tint(frames);
        });
    });
}

// The bar's numbers from the first selected hurt box, into the bar items
// selected.
void feed_boss_bar(Frames& frames) {
    // At least one hurt box must be selected here; couple_hurt_box sees to that by calling through
    // with_paired_hurt_boxes.
    const FrameObject& hurt_box = *frames.list(kNpcList).first_selected();
    // The numbers are added to the globals, so the caller must zero both first or they would grow
    // with each tick. A health of 35000 goes in as 30000 and a negative one as 0, while the
    // maximum is passed on as it is.
    add_global(frames, kGlobalCounter, std::clamp(value(hurt_box, kNpcHealth), 0.0, kBarHealthCap));
    add_global(frames, kGlobalScratch3, value(hurt_box, kNpcMaxHealth));
    each_selected(frames.list(kHudItemList), [&](Sprite& item) {
        set_value(item, kBossBarHealth, global(frames, kGlobalCounter));
        set_value(item, kBossBarMaxHealth, global(frames, kGlobalScratch3));
    });
}


// On the hurt boxes selected.
void update_fighters_hurt_and_boss_bar(Frames& frames) {
    ObjectList& hurt_boxes = frames.list(kNpcList);
    ObjectList& bodies = frames.list(kObject162List);
    ObjectList& controllers = frames.list(kBossControllerList);
    // A foe's controller, body and hurt box are tied together by one shared id, so any part
    // created for a foe has to be given that id.
    const auto body_of_hurt_box = [](const FrameObject& body, const FrameObject& hurt_box) {
        return value(body, kObject162Id) == value(hurt_box, kNpcId);
    };
    select_where(frames, kObject162List, paired_with(hurt_boxes, body_of_hurt_box), [&] {
        narrow(frames, kObject162List, is_foe_body, [&] {
            // Values of -10 and -24 flash, while -25 and 0 do not. This narrowing covers the
            // shaking alone, so the bar below is fed whether or not a box is flashing.
            const auto hurt = [](const Sprite& hurt_box) {
                const double v = value(hurt_box, kNpcVulnerable);
                return v <= kHurtFlashTo && v > kHurtFlashFrom;
            };
            narrow(frames, kNpcList, hurt, [&] { each_selected_pair(bodies, controllers, shake_red); });
        });
    });
    select_where(frames, kHudItemList, is_boss_bar_item, [&] {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        feed_boss_bar(frames);
    });
}

void couple_hurt_box(Frames& frames) {
    ObjectList& hurt_boxes = frames.list(kNpcList);
    ObjectList& controllers = frames.list(kBossControllerList);
    with_paired_hurt_boxes(frames, [&] {
        each_selected_pair(hurt_boxes, controllers, [](Sprite& hurt_box, const Sprite& c) {
            hurt_box.set_position(c.exact_x, c.exact_y + kHurtBoxBelow);
            set_width(hurt_box, kHurtBoxWidth);
        });
        update_fighters_hurt_and_boss_bar(frames);
    });
}

// On the controllers selected: a puff for every kTrailEvery units of their
// trail timer, smoke while under the floor's phase, explosions after.
void spawn_fighters_trail(Frames& frames) {
    narrow(frames, kBossControllerList, [](const Sprite& c) { return value(c, kBossControllerTrail) >= kTrailEvery; },
           [&] {
               ObjectList& controllers = frames.list(kBossControllerList);
               each_selected(controllers, [](Sprite& c) { add_value(c, kBossControllerTrail, -kTrailEvery); });
               Sprite& puff = spawn_rising_puff(frames, selected_foe(controllers));
               // spawn_rising_puff has already chosen "Explosion 1", so the later phase needs no
               // branch of its own.
               if (clock(frames) < kRollingFrom) puff.set_animation("Smoke 1");
           });
}

void leave_trail(Frames& frames) {
    // The timer stands still while the foe is in the floor and keeps what it had, so the first
    // puff after it comes out may take less than 6 units.
    with_foes_where(frames, out_of_floor, [&](ObjectList& controllers) {
        each_selected(controllers, [](Sprite& c) { add_value(c, kBossControllerTrail, sixtieths()); });
        spawn_fighters_trail(frames);
    });
}

// The phase in force runs before the coupling, so every landing test of the
// phases meets the hurt box where the last tick left it, and any width a
// phase gave it is back at 96 for the shared damage code of the next tick.
constexpr ClockWindow kDriver[] = {
    below(kRollingFrom, run_fighters_ground_cycle),
    {kRollingFrom, kDefeatFrom, run_fighters_rolling_phase},
    always(lock_camera),
    always(check_defeat),
    from(kDefeatFrom, run_fighters_defeat),
    always(move_foe),
    always(hurt_player_on_contact),
    always(couple_body),
    always(couple_hurt_box),
    below(kDefeatFrom, leave_trail),
};

}  // namespace fighters_driver_cpp

namespace fighters {

void walk_timeline(Frames& frames, std::span<const ClockWindow> rows) {
    // The clock is tested afresh for each row, so a row that moves it can open or close the rows
    // below in the same walk. When check_defeat sets 2900, for example, the defeat starts in that
    // very tick. The order of rows in a table is therefore part of its behaviour.
    for (const ClockWindow& row : rows) {
        if (!scene_clock_in(frames, row.from, row.to)) continue;
        // NaN stands for no jump. The jump is made before the action, so an action that sets the
        // clock itself has the last word.
        if (!std::isnan(row.clock_after)) set_scene_clock(frames, row.clock_after);
        row.act(frames);
    }
}

// The driver's table has no row for this, so a phase has to advance the clock itself, as the
// defeat does in its first row. Calling it twice in a tick would double the pace.
void advance_clock(Frames& frames) { add_value(reference_object(frames), kReferenceSceneClock, sixtieths()); }

bool hurt_box_of(const FrameObject& hurt_box, const FrameObject& controller) {
    return value(hurt_box, kNpcId) == value(controller, kBossControllerId);
}
bool body_of(const FrameObject& body, const FrameObject& controller) {
    return value(body, kObject162Id) == value(controller, kBossControllerId);
}
bool is_foe_body(const FrameObject& o) { return value(o, kObject162Kind) == kObject162KindFoeBody; }
bool is_pillar(const FrameObject& o) { return value(o, kObject162Kind) == kObject162KindPillar; }
// Both tests are strict: a block at y 32 exactly is not ground, nor is one whose owner equals
// kSolidBlockLeftRamp.
bool is_landing_ground(const FrameObject& ground) {
    constexpr double kRoomTop = 32;
    return value(ground, kSolidBlockOwner) > kSolidBlockLeftRamp && ground.exact_y > kRoomTop;
}

Sprite& first_foe(Frames& frames) { return first_sprite(frames, kBossControllerList); }
// With nothing selected it falls back to the first controller there is, so at least one must exist
// when this is called.
Sprite& selected_foe(ObjectList& controllers) {
    FrameObject* first = controllers.get_nth_selected(0);
    return static_cast<Sprite&>(first != nullptr ? *first : *controllers.first_instance());
}

bool any_pillar(Frames& frames) { return first_instance_where(frames, kObject162List, is_pillar) != nullptr; }

void spawn_eruption_smoke(Frames& frames) { spawn_eruption_puff(frames, first_foe(frames).exact_x); }

void spawn_landing_smoke(Frames& frames, const Sprite& controller) {
    constexpr double kBelow = 48;
    for (int n = 0; n < 3; ++n) {
        Sprite& puff = spawn_at(frames, create_Effects, controller.exact_x, controller.exact_y + kBelow, kLayerSprites);
        puff.set_animation("Smoke 1");
        // The scale lies between 2 and 3, so an image 32 pixels wide becomes 64 to 96. The
        // animation is set beforehand because the size is worked out from the image then showing.
        const double scale = 2 + random(1001) / 1000.0;
        set_width(puff, puff.get_image_width() * scale);
        set_height(puff, puff.get_image_height() * scale);
        set_value(puff, kEffectsMoveSpeed, 150 + random(201));
        // The draw gives 210 to 330 degrees, a fan centred on 270, which is straight up.
        set_value(puff, kEffectsMoveDir, 210 + random(121));
    }
}

// The offset is up to 40 pixels on each axis and the speed 100 to 200, straight up. The puff is
// returned so that a caller can change it, as spawn_fighters_trail does with its animation.
Sprite& spawn_rising_puff(Frames& frames, const Sprite& controller) {
    using fighters_driver_cpp::kPuffSpread;
    const double dy = random(2 * kPuffSpread + 1);
    const double dx = random(2 * kPuffSpread + 1);
    Sprite& puff = spawn_at(frames, create_Effects, controller.exact_x - kPuffSpread + dx,
                            controller.exact_y - kPuffSpread + dy, kLayerSprites);
    set_value(puff, kEffectsMoveSpeed, 100 + random(101));
    set_value(puff, kEffectsMoveDir, 270);
    puff.set_animation("Explosion 1");
    puff.move_to_back();
    return puff;
}

// rumble_every_8 takes a function with no volume parameter, so each volume needs a function of its
// own.
void play_floor_rumble_minus6(Frames& frames) { play_floor_rumble(frames, kLoopChannel, -6); }
void play_floor_rumble_minus8(Frames& frames) { play_floor_rumble(frames, kLoopChannel, -8); }

// Takes 8 units off the rumble timer and keeps the rest, so 8.5 becomes 0.5. It does not advance
// the timer; that is left to the code that uses it.
void rumble_every_8(Frames& frames, void (*rumble)(Frames&)) {
    constexpr double kEvery = 8;
    with_foes_where(frames, [](const Sprite& c) { return value(c, kBossControllerRumble) >= kEvery; },
                    [&](ObjectList& controllers) {
                        each_selected(controllers, [](Sprite& c) { add_value(c, kBossControllerRumble, -kEvery); });
                        rumble(frames);
                    });
}

// With any choice but kYes, kNpcSeeMe keeps its value, so a box closed with kYes must also be
// opened with kYes to get it back to 1.
void close_hurt_box(Frames& frames, AlsoSeen seen) {
    with_paired_hurt_boxes(frames, [&] {
        each_selected(frames.list(kNpcList), [seen](Sprite& hurt_box) {
            set_string(hurt_box, kNpcStrWeaknesses, "");
            if (seen == AlsoSeen::kYes) set_value(hurt_box, kNpcSeeMe, 0);
        });
    });
}

void open_hurt_box(Frames& frames, AlsoSeen seen) {
    with_paired_hurt_boxes(frames, [&] {
        each_selected(frames.list(kNpcList), [seen](Sprite& hurt_box) {
            set_string(hurt_box, kNpcStrWeaknesses, "1,1,1,1,1,1,0");
            if (seen == AlsoSeen::kYes) set_value(hurt_box, kNpcSeeMe, 1);
        });
    });
}

void burst_from_floor(Frames& frames, double volume_db) {
    AudioManager::pause_channel(kLoopChannel);
    const double pan = room_middle(frames) + reference_object(frames).exact_x;
    call_play_sound(frames, 27, 0.8, pan, volume_db);
    call_play_sound(frames, 29, 1, pan, volume_db);
    shake_camera(frames, 25, 20);
}

void open_out_of_floor(Frames& frames, AlsoSeen seen) {
    open_hurt_box(frames, seen);
    for (int n = 0; n < 5; ++n) spawn_eruption_smoke(frames);
    pillars_follow_bulge(frames);
}

// Despite their names, these two scene timers hold the bulge's coordinates, and the first one
// holds the wobble's angle during the defeat. Using them to time something would move the bulge.
void set_bulge_y(Frames& frames, double y) { set_value(reference_object(frames), kReferenceSceneTimer2, y); }
void set_bulge_x(Frames& frames, double x) { set_value(reference_object(frames), kReferenceSceneTimer3, x); }

// This one ignores where the reference object is, while view_middle adds its x and starts from a
// different width, so the two cannot be swapped freely.
double room_middle(Frames& frames) { return global(frames, kGlobalViewWidth) * 0.5; }
double view_middle(Frames& frames) {
    return global(frames, kGlobalPlayWidth) * 0.5 + reference_object(frames).exact_x;
}

// Each call draws a new height from 610 to 670, so repeated calls make the pillar's target jump
// about.
void rumble_pillar(Sprite& pillar) { set_value(pillar, kObject162PillarTargetY, 610 + random(61)); }

// The counterpart of pillars_follow_bulge. Clearing the flag alone would leave the last target
// height in place, so the floor's height is written as well.
void flatten_pillars(Frames& frames) {
    each_pillar(frames, [](Sprite& p) {
        set_value(p, kObject162PillarTargetY, kFloorY);
        set_value(p, kObject162PillarFollowsBulge, 0);
    });
}

void pillars_follow_bulge(Frames& frames) {
    each_pillar(frames, [](Sprite& p) { set_value(p, kObject162PillarFollowsBulge, 1); });
}

// The caller must already have selected the blocks to stand on. A block edge at 668 puts the
// controller at 620.
void stand_on_ground(Frames& frames, ObjectList& controllers) {
    constexpr double kAboveGround = 48;
    each_selected_pair(controllers, frames.list(kSolidBlockList), [](Sprite& c, const Sprite& ground) {
        c.set_y(ground.get_box_edge(1) - kAboveGround);
    });
}

}  // namespace fighters

// One call is one tick: movement and timers advance by the tick's length, so a second call in the
// same tick would run the fight at double speed.
void run_fighters_scene(Frames& frames) { fighters::walk_timeline(frames, fighters_driver_cpp::kDriver); }
