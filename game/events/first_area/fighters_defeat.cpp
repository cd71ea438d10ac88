// The fighters' fight, phase 3: the beaten foe takes the player's control
// away with a flash, shakes in a chain of explosions, blasts, rises out of
// view, crashes onto the middle of the floor and wobbles there; then the
// floor collapses, the foe falls and stays as a grey wreck, and the fight
// ends with a checkpoint.
#include <cmath>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object233.h"
#include "game/events/first_area/fighters_scene.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/player_movement/player_movement.h"
#include "runtime/color.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace fighters_defeat_cpp {

using namespace fighters;

// The foe is kept this far from the arena's walls.
constexpr double kLeftmost = 352;
constexpr double kRightmost = 928;
// The explosion chain counts up in kBossControllerPhaseValue from the 0 written by check_defeat.
// This number is both where explode stops and the exact value that makes blast fire.
constexpr double kExplosions = 28;
constexpr double kChainStep = 3030;
constexpr double kChainEvery = 6;
constexpr int kExplosionSpread = 40;
constexpr int kBlastFrame = 12;
constexpr double kRisingEvery = 4;
constexpr double kCrashY = 620;
constexpr double kBulgeUnder = 20;
// In pixels. It dies down by 100 a second, so the swing lasts about 3.2 seconds.
constexpr double kWobbleAmplitude = 320;
constexpr double kLevelCellForced = -8;
constexpr double kCollapseGravity = 800;
constexpr Color kGrey{127, 127, 127, 255};
constexpr float kWreckAngle = -22;
constexpr double kEnd = 4250;

// A flash over the whole room, fading by its opacities.
void flash(Frames& frames, double opacity, double subopacity) {
    const Sprite& reference = reference_object(frames);
    Sprite& flash = spawn_at(frames, create_Effects, reference.exact_x, reference.exact_y, kLayerHud);
    set_value(flash, kEffectsType, kEffectViewOverlay);
    flash.move_to_back();
    flash.force_frame(kEffectsWhiteFrame);
    set_width(flash, global(frames, kGlobalViewWidth));
    set_height(flash, global(frames, kGlobalViewHeight));
    set_value(flash, kEffectsOpacity, opacity);
    set_value(flash, kEffectsSubOpacity, subopacity);
}

// Levels the pillars, cuts them loose from the bulge and brings the foe between the walls: a foe
// at x 1000 goes to 928, one at 300 to 352, and one in between stays where it is.
void fighters_defeat_settle(Frames& frames) {
    each_pillar(frames, [](Sprite& p) {
        set_value(p, kObject162PillarTargetY, kFloorY);
        set_value(p, kObject162PillarFollowsBulge, 0);
    });
    each_foe(frames, [](Sprite& c) {
        if (c.exact_x > kRightmost) c.set_x(kRightmost);
        if (c.exact_x < kLeftmost) c.set_x(kLeftmost);
    });
    // The blocks that is_landing_ground can accept have a higher owner number, so they outlast
    // this step; collapse destroys them later.
    each_instance(frames, kSolidBlockList, [](FrameObject& ground) {
        if (value(ground, kSolidBlockOwner) <= kSolidBlockLeftRamp) ground.destroy();
    });
}

// The row for this in kDefeat puts the clock at 2940 before it runs, so the player is reset and
// frozen once. The release comes in end_fight.
void defeat_flash(Frames& frames) {
    flash(frames, 150, 600);
    call_play_sound(frames, 32, 0.6, 0, -7);
    call_play_sound(frames, 27, 0.6, 0, -4);
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kFreezePlayer);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Idle");
    set_value(robin, kRobinIdle, 0);
    fighters_defeat_settle(frames);
}

// One explosion every kChainEvery units, each sending the clock back.
void explode(Frames& frames) {
    // The row opens at 3036 and this sends the clock back to 3030, so the next explosion waits for
    // 6 more units. Counts 0 to 27 pass the test, which makes 28 explosions. The last one raises
    // the count to 28, and blast, the next row, sees it in the same walk.
    with_foes_where(frames, [](const Sprite& c) { return value(c, kBossControllerPhaseValue) < kExplosions; },
                    [&](ObjectList& controllers) {
                        each_selected(controllers, [](Sprite& c) { add_value(c, kBossControllerPhaseValue, 1); });
                        set_scene_clock(frames, kChainStep);
                        const Sprite& foe = selected_foe(controllers);
                        // With a spread of 40 the draw runs from 0 to 80, and taking 40 off below
                        // gives an offset of -40 to 40 on each axis.
                        const double dy = random(2 * kExplosionSpread + 1);
                        const double dx = random(2 * kExplosionSpread + 1);
                        Sprite& explosion = spawn_at(frames, create_Effects, foe.exact_x - kExplosionSpread + dx,
                                                     foe.exact_y - kExplosionSpread + dy, kLayerSprites);
                        explosion.set_animation("Explosion 2");
                        set_value(explosion, kEffectsMoveSpeed, 300 + random(301));
                        // The angle points from the explosion to the foe, and half a turn is taken
                        // off below so that the explosion flies outward. One 30 pixels to the
                        // right of the foe gives atan2(0, -30), which is 180 degrees, and so a
                        // direction of 0.
                        const double away = std::atan2(double_to_int(foe.exact_y) - explosion.exact_y,
                                                       double_to_int(foe.exact_x) - explosion.exact_x) *
                                                kDegreesPerRadian;
                        set_value(explosion, kEffectsMoveDir, away - 180);
                        each_selected(controllers, [](Sprite& c) {
                            c.set_animation("Bulge");
                            c.force_frame(3);
                        });
                        shake_camera(frames, 7);
                        play_sound_27_high(frames);
                    });
}

void blast(Frames& frames) {
    // The count stays at 28 after this, so it is the jump to 3150, out of the chain's row, that
    // prevents a second blast. The timeline tests the clock again for each row, so the rise and
    // its puffs begin in this same tick.
    with_foes_where(frames, value_equals(kBossControllerPhaseValue, kExplosions), [&](ObjectList& controllers) {
        set_scene_clock(frames, 3150);
        AudioManager::pause_channel(kLoopChannel);
        call_play_sound_all_n_controller(frames, 32, 0.6, 0, -7);
        call_play_sound_all_n_controller(frames, 27, 0.6, 0, -7);
        const Sprite& foe = selected_foe(controllers);
        Sprite& burst = spawn_at(frames, create_Effects, foe.exact_x, foe.exact_y, kLayerSprites);
        burst.force_frame(kBlastFrame);
        set_value(burst, kEffectsOpacity, 125);
        set_value(burst, kEffectsSubOpacity, 600);
        flash(frames, 75, 300);
    });
}

constexpr ClockWindow kExplosionChain[] = {
    from(3036, explode),
    always(blast),
};

void fighters_explosion_chain(Frames& frames) { walk_timeline(frames, kExplosionChain); }

// Its row has no upper bound, so the puffs go on through the crash, the wobble and the collapse
// until end_fight sets the clock to 0. It borrows the driver's trail timer, which leave_trail
// leaves alone from 2900 on.
void fighters_rising_explosions(Frames& frames) {
    each_foe(frames, [](Sprite& c) { add_value(c, kBossControllerTrail, sixtieths()); });
    with_foes_where(frames, [](const Sprite& c) { return value(c, kBossControllerTrail) >= kRisingEvery; },
                    [&](ObjectList& controllers) {
                        // Taking the interval off instead of zeroing the timer keeps the
                        // remainder: 4.5 becomes 0.5.
                        each_selected(controllers, [](Sprite& c) { add_value(c, kBossControllerTrail, -kRisingEvery); });
                        spawn_rising_puff(frames, selected_foe(controllers));
                    });
}

// The height needs no limit, because over_the_middle sets it outright afterwards. Clearing the
// hold frees the camera from the next tick, since lock_camera has already run in this one.
void rise_out_of_view(Frames& frames) {
    each_foe(frames, [](Sprite& c) { c.set_y(c.exact_y - 800 * frame_delta); });
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
}

void over_the_middle(Frames& frames) {
    // Played before the move, so the sound takes the foe's old x and not the middle.
    call_play_sound(frames, 18, 1, first_foe(frames).exact_x, -6);
    const double middle = room_middle(frames);
    each_foe(frames, [middle](Sprite& c) { c.set_position(middle, 0); });
}

// The height is clamped first, because a long tick can carry the foe below 620 and the bulge is
// placed from it; this way the bulge starts at 620 + 20 = 640. The jump to 3280 opens the wobble's
// row in the same tick.
void fighters_crash_landing(Frames& frames) {
    with_foes_where(frames, [](const Sprite& c) { return c.exact_y > kCrashY; }, [&](ObjectList& controllers) {
        each_selected(controllers, [](Sprite& c) { c.set_y(kCrashY); });
        set_scene_clock(frames, 3280);
        // The wobble's angle has to start at 0, where the sine is 0, or the foe would begin in
        // mid-swing.
        set_value(reference_object(frames), kReferenceSceneTimer1, 0);
        set_bulge_y(frames, selected_foe(controllers).exact_y + kBulgeUnder);
        set_bulge_x(frames, view_middle(frames));
        shake_camera(frames, 25, 20);
        call_play_sound_all_n_controller(frames, 31, 0.6, 0, -2);
        call_play_sound_all_n_controller(frames, 27, 0.6, 0, -7);
        call_play_sound_all_n_controller(frames, 29, 0.5, view_middle(frames), -7);
        play_from_start(player_sprite(frames), "Balance");
        set_value(level_controller(frames), kLevelControllerLastCell, kLevelCellForced);
        // The field that counted explosions now holds the wobble's amplitude. The chain's row is
        // closed by this time, so explode and blast do not take it for a count.
        each_selected(controllers, [](Sprite& c) { set_value(c, kBossControllerPhaseValue, kWobbleAmplitude); });
        pillars_follow_bulge(frames);
    });
}

// From y 0 at 1600 pixels a second the crash height is reached after about 0.39 seconds. The
// landing test follows the move, so an overshoot is corrected within the tick.
void fall_on_the_middle(Frames& frames) {
    each_foe(frames, [](Sprite& c) { c.set_y(c.exact_y + 1600 * frame_delta); });
    fighters_crash_landing(frames);
}

// ---------------------------------------------------------------------------
// The wobble: the angle (the reference object's kReferenceSceneTimer1)
// turns at 200 degrees a second while the amplitude dies down.

void turn_wobble(Frames& frames) {
    Sprite& reference = reference_object(frames);
    // Taking off a whole turn keeps the motion smooth: 362 becomes 2, which has the same sine.
    if (value(reference, kReferenceSceneTimer1) >= 360) add_value(reference, kReferenceSceneTimer1, -360);
    if (first_instance_where(frames, kBossControllerList, [](const Sprite& c) {
            return value(c, kBossControllerPhaseValue) < 64;
        }) != nullptr) {
        player_sprite(frames).set_animation_speed(7);
    }
}

void fighters_apply_wobble(Frames& frames, ObjectList& controllers) {
    // The height is kFloorY plus amplitude times sine, with y growing downward. After 0.45 seconds
    // the angle is 90 and the amplitude 320 - 45 = 275, so the foe is 275 pixels below the floor
    // line; the first half turn is spent down there.
    const double angle = value(reference_object(frames), kReferenceSceneTimer1);
    each_selected(controllers, [angle](Sprite& c) {
        c.set_y(kFloorY + value(c, kBossControllerPhaseValue) * sin_degrees(angle));
    });
}

void wobble(Frames& frames) {
    // Once the amplitude is at 0 or below, the foe stays at the last height written. The final
    // step may go slightly under, such as from 1 to -0.67 at 60 ticks a second, which is less than
    // a pixel of offset.
    with_foes_where(frames, [](const Sprite& c) { return value(c, kBossControllerPhaseValue) > 0; },
                    [&](ObjectList& controllers) {
                        each_selected(controllers, [](Sprite& c) {
                            add_value(c, kBossControllerPhaseValue, -100 * frame_delta);
                        });
                        // Taken before this tick's wobble is applied, so the bulge follows the foe
                        // one tick behind.
                        set_bulge_y(frames, selected_foe(controllers).exact_y + kBulgeUnder);
                        fighters_apply_wobble(frames, controllers);
                    });
}

void scared(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Scared");
    robin.force_frame(7);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, sign_of(first_foe(frames).exact_x - player.exact_x));
}

void shifty(Frames& frames) {
    // The row has no upper bound in kWobble; its jump to 4000 carries the clock to the end of the
    // wobble's own row in kDefeat, and that makes the animation start once.
    each_foe(frames, [](Sprite& c) { play_from_start(c, "Shifty"); });
}

constexpr ClockWindow kWobble[] = {
    always(turn_wobble),
    always(wobble),
    {3540, 3545, scared, 3545},
    {3590, kNoBound, shifty, 4000},
};

void fighters_wobble(Frames& frames) {
    // The angle advances before the rows run, so turn_wobble can wrap it before wobble reads it.
    add_value(reference_object(frames), kReferenceSceneTimer1, 200 * frame_delta);
    walk_timeline(frames, kWobble);
}

// ---------------------------------------------------------------------------
// The collapse and the wreck.

void spawn_collapse_explosion(Frames& frames) {
    const Sprite& foe = first_foe(frames);
    Sprite& explosion = spawn_at(frames, create_Effects, foe.exact_x, foe.exact_y, kLayerFront);
    set_value(explosion, kEffectsMoveSpeed, 200 + random(301));
    set_value(explosion, kEffectsMoveDir, random(360));
    explosion.set_animation("Explosion 2");
}

void fighters_floor_collapse(Frames& frames) {
    // The foe's body, the pillars and their bases share one object list and are told apart by
    // kObject162Kind, hence the narrowing after the match by id.
    ObjectList& controllers = frames.list(kBossControllerList);
    select_where(frames, kObject162List, paired_with(controllers, body_of), [&] {
        narrow_each(frames, kObject162List, is_foe_body, [](Sprite& body) { body.set_layer(kLayerFront); });
    });
    for (int n = 0; n < 7; ++n) spawn_collapse_explosion(frames);
    each_pillar(frames, [](Sprite& p) {
        set_value(p, kObject162PillarMoving, 0);
        set_value(p, kObject162PillarFollowsBulge, 0);
        // From here on this field is a vertical speed and no longer a target height. The draw
        // gives -200 to 200 pixels a second, so some pillars hop up before gravity pulls them
        // down.
        set_value(p, kObject162PillarTargetY, random(401) - 200);
        p.set_layer(kLayerSprites);
    });
    each_instance(frames, kObject162List, [](FrameObject& o) {
        if (value(o, kObject162Kind) == kObject162KindPillarBase) o.destroy();
    });
}

void collapse(Frames& frames) {
    flash(frames, 150, 600);
    call_play_sound(frames, 29, 0.5, view_middle(frames), -4);
    call_play_sound(frames, 32, 0.6, 0, -7);
    call_play_sound(frames, 27, 0.6, 0, -4);
    player_sprite(frames).set_animation("Flip");
    each_instance(frames, kSolidBlockList, [](FrameObject& ground) { ground.destroy(); });
    each_foe(frames, [](Sprite& c) {
        // This one gravity drives two falls: move_foe uses it for the foe, and
        // fighters_pillars_fall for the pillars.
        set_value(c, kBossControllerGravity, kCollapseGravity);
        // The driver paints the body white while a controller is shown, so a visible controller
        // would wipe out the wreck's grey in the tick that sets it.
        c.set_visible(false);
    });
    fighters_floor_collapse(frames);
}

void remove_fallen_pillars(Frames& frames) {
    const double bottom = frames.frame_height;
    each_pillar(frames, [bottom](Sprite& p) {
        if (p.exact_y > bottom) p.destroy();
    });
}

// The pillars fall, each by its speed (its kObject162PillarTargetY) and
// gathering speed by its controller's gravity.
void fighters_pillars_fall(Frames& frames) {
    if (!any_pillar(frames)) return;
    each_pillar(frames, [](Sprite& p) { p.set_layer(kLayerFront); });
    each_pillar(frames, [](Sprite& p) { p.set_y(p.exact_y + value(p, kObject162PillarTargetY) * frame_delta); });
    ObjectList& controllers = frames.list(kBossControllerList);
    narrow(frames, kObject162List, is_pillar, [&] {
        // When land_wreck zeroes the gravity, pillars still in the air keep falling at the speed
        // they have.
        each_selected_pair(frames.list(kObject162List), controllers, [](Sprite& p, const Sprite& c) {
            add_value(p, kObject162PillarTargetY, value(c, kBossControllerGravity) * frame_delta);
        });
    });
    remove_fallen_pillars(frames);
}

void fighters_grey_wreck(Frames& frames, const Sprite& controller) {
    each_instance(frames, kObject162List, [&](Sprite& body) {
        if (!body_of(body, controller) || !is_foe_body(body)) return;
        tint_with(body, kGrey);
        body.set_layer(kLayerSprites);
        body.move_to_back();
        // The angle holds because check_defeat zeroed the spin that couple_body keeps adding to
        // the body.
        body.set_angle(kWreckAngle);
    });
}

void land_wreck(Frames& frames) {
    // A speed other than 0 means the foe is still falling, so zeroing it on contact makes the
    // landing happen once. The gravity must go too, or move_foe would build up speed again.
    with_foes_where(frames, [](const Sprite& c) { return value(c, kBossControllerSpeedY) != 0; },
                    [&](ObjectList& controllers) {
                        each_selected(controllers, [&](Sprite& c) {
                            if (!overlaps_any_instance(frames, kGroupObstacles, c)) return;
                            set_value(c, kBossControllerGravity, 0);
                            set_value(c, kBossControllerSpeedY, 0);
                            call_play_sound_all_object272_n_controller(frames, 31, 0.4, 0, 0);
                            fighters_grey_wreck(frames, c);
                        });
                    });
}

void land_player(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    Sprite& player = player_controller(frames);
    // Landing replaces "Flip" with "Thump", so this test turns the next tick away.
    if (!robin.is_animation("Flip") || value(player, kMotherAir) != 0) return;
    call_play_sound(frames, 13, 1, player.exact_x, 0);
    play_from_start(robin, "Thump");
    robin.set_animation_speed(12);
    shake_camera(frames, 10, 8);
    for (int n = 0; n < 3; ++n) spawn_player_landing_smoke_left(frames);
    for (int n = 0; n < 3; ++n) spawn_player_landing_smoke_right(frames);
}

void fighters_wreck_landing(Frames& frames) {
    land_wreck(frames);
    land_player(frames);
}

// The end: the checkpoint written, control and the room given back, the
// fight's flag cleared (so this runs once).
void end_fight(Frames& frames) {
    constexpr double kMapCellForced = 1000;
    constexpr double kLastCellForced = 1001;
    constexpr double kStackQuads = 10;
    constexpr double kNormalDifficulty = 1;
    each_pillar(frames, [](Sprite& p) { p.destroy(); });
    // This counts at once: the driver's later rows in this tick already read 0, so the clock no
    // longer shuts out contact damage and the trail, and they depend on out_of_floor.
    set_scene_clock(frames, 0);
    call_routine(frames, kReleasePlayer);
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    Sprite& reference = reference_object(frames);
    set_string(reference, kReferenceStrAutoplay, "x");
    Sprite& player = player_controller(frames);
    set_value(player, kMotherCutscene, 0);
    Sprite& level = level_controller(frames);
    Value& cell = value_cell(level, kLevelControllerMapCell);
    cell.reset();
    cell.set_number(kMapCellForced);
    set_value(level, kLevelControllerLastCell, kLastCellForced);
    // The point lies half the player's height above exact_y: at y 600 and a height of 100 it is
    // 550.
    call_update_stack_slots(frames, player.exact_x, player.exact_y - player.get_scaled_height() * 0.5, kStackQuads);
    set_flag(frames, LevelFlag::kFightersScene, false);
    if (global(frames, kGlobalDifficulty) != kNormalDifficulty) set_value(reference, kReferenceHealth, 100);
}

constexpr ClockWindow kDefeat[] = {
    from(2900, advance_clock),
    {2935, 2940, defeat_flash, 2940},
    {kChainStep, 3150, fighters_explosion_chain},
    from(3150, fighters_rising_explosions),
    {3150, 3220, rise_out_of_view},
    {3240, 3245, over_the_middle, 3245},
    {3245, 3280, fall_on_the_middle},
    {3280, 4000, fighters_wobble},
    {4070, 4075, collapse, 4075},
    from(4075, fighters_pillars_fall),
    {4100, 4500, fighters_wreck_landing},
    from(kEnd, end_fight),
};

}  // namespace fighters_defeat_cpp

void fighters::run_fighters_defeat(Frames& frames) { fighters::walk_timeline(frames, fighters_defeat_cpp::kDefeat); }
