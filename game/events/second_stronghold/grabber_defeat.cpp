// The grabber's defeat, from the fall its body upkeep set up to the end of
// the fight: the fall along the curve to the arena's centre, the shock and
// the crackling burnout, the drop, the roadblocks blown open, then the
// checkpoint, the reward and the player given back. "me-death" is the
// stage (falling, shocked, burnt out), "me-death2" and "me-death3" its
// clocks. Run with the sprite (not the trail copies) selected.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object88.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace grabber_defeat_cpp {

// The value must stay 0: update_grabber_body inserts "me-death" as 0 when the health runs out, and
// that alone selects the fall here.
constexpr double kFalling = 0;
constexpr double kShocked = 1;
constexpr double kBurntOut = 2;

// The fall takes two seconds; the sprite opens its arms at 0.6 of it.
constexpr double kFallRate = 0.5;
constexpr double kArmsOpen = 0.6;
constexpr float kArmsSpeed = 4;
// "Shot" is held on its frame 6 once it gets there.
constexpr int kShotHeldFrame = 6;
// The scene actor carried with the sprite.
constexpr double kCarriedActor = 1;
// What the shock posts' cycle clock shows through the defeat.
constexpr double kPostsDefeatTimer = 10;

constexpr const char* kBurnoutShade = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,60,#SubOpacity,50";
constexpr const char* kBurnoutBurst = "AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,900,#SubOpacity,600,#Opacity,300";
constexpr const char* kDoorBlast = "#Value2,15,#Value1,8,!String,Explosion 2,#Value8,600,#Value9,1200,#Grey,16";
// Effects rise from this far over the sprite's feet.
constexpr double kChest = 50;

// The burnout's crackle, on two channels (counted from 1), every
// kCracklePace ticks, twice as often after kCalmCrackle ticks.
constexpr double kCrackleChannel = 46;
constexpr double kSecondCrackleChannel = 47;
constexpr double kCracklePace = 10;
// Measured on "me-death3", which only counts up during the burnout; "me-death2" is set back at
// each crackle and can't tell how long it has lasted.
constexpr double kCalmCrackle = 120;
constexpr double kBurnoutLength = 250;
constexpr double kBurntDrop = 32;

// The end's clock ("me-death2"): the reward's text at kRewardAt, the drop
// from kDropAt to kDropEnd, the thud, the roadblocks blown open and the end.
constexpr double kRewardAt = 130;
// The three "Done" values are where the clock jumps once a step has run. Each closes its step's
// window, so the step happens once, and the jump also shortens the wait: the reward at 130 moves
// the clock to 200, leaving 170 ticks to the drop, not 240.
constexpr double kRewardDone = 200;
constexpr double kDropAt = 370;
constexpr double kDropEnd = 470;
constexpr double kThudDone = 600;
constexpr double kBlastAt = 700;
constexpr double kBlastDone = 710;
constexpr double kEndAt = 760;
constexpr double kDropPace = 6;
// The reward's text object and its dialogue line.
constexpr double kRewardX = 1180;
constexpr double kRewardY = 370;
constexpr double kRewardLine = 3023;
constexpr double kRewardQuads = 30;

// One sprite stands for the selection where a single position is needed, for sounds and effects.
// With nothing selected, the first of the list is taken.
const Sprite& sprite_of(Frames& frames) { return first_selected_or_first(frames.list(kMendelejevList)); }

void spawn_at_sprite(Frames& frames, const char* layer, const std::string& parameters) {
    const Sprite& sprite = sprite_of(frames);
    call_spawn_effects_all_n_mendelejev(frames, layer, sprite.get_x(), sprite.get_y() - kChest, parameters);
}

void spawn_over_view(Frames& frames, const char* layer, const char* parameters) {
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_n_mendelejev(frames, layer, view.exact_x, view.exact_y, parameters);
}

void play_at_sprite(Frames& frames, double sound, double ratio, double volume_db) {
    call_play_sound_all_n_mendelejev(frames, sound, ratio, sprite_of(frames).get_x(), volume_db);
}

void play_on_channel_at_sprite(Frames& frames, double sound, double ratio, double volume_db, double channel) {
    call_play_sound_on_channel_all_n_mendelejev(frames, sound, ratio, sprite_of(frames).get_x(), volume_db, channel);
}

// Takes a plain function pointer, so only lambdas without captures fit. Steps that carry a value
// in, such as the curve's point or the drop, call each_selected themselves.
void each_sprite(Frames& frames, void (*fn)(Sprite&)) { each_selected(frames.list(kMendelejevList), fn); }

// Runs before the fall or the drop moves the sprite, so the actor gets the place the sprite had at
// the end of the last tick.
void carry_actors(Frames& frames) {
    ObjectList& sprites = frames.list(kMendelejevList);
    narrow(frames, kDemoList, value_equals(kDemoId, kCarriedActor), [&] {
        each_selected_pair(frames.list(kDemoList), sprites,
                           [](Sprite& actor, const Sprite& sprite) { actor.set_position(sprite.exact_x, sprite.exact_y); });
    });
}

// Every shock post keeps its bolts shown and moving through the defeat.
void show_post_bolts(Frames& frames) {
    // Bolts are matched by their post's id, not by rank as in remove_shock_posts. Setting the
    // timer anew each tick keeps the posts' cycle from running on. After burn_out there are no
    // posts left and the loop does nothing.
    each_instance_where(frames, kObject162List, is_grabber_shock_post, [&frames](Sprite& post) {
        set_value(post, kObject162TrapTimer, kPostsDefeatTimer);
        const double id = value(post, kObject162Id);
        each_instance_where(
            frames, kEffectsList,
            [id](const Sprite& e) { return value(e, kEffectsType) == kFuryBoltEffect && value(e, kEffectsVariable) == id; },
            [](Sprite& bolt) {
                bolt.resume_animation();
                bolt.set_visible(true);
            });
    });
}

// Called once, after the sprite has been put on the curve's end, because the burst and the sound
// take their place from the sprite. It also ends the trail that start_defeat switched on.
void land(Frames& frames) {
    const Store w = working(frames);
    w.set(kLeapProgress, 0);
    each_sprite(frames, [](Sprite& sprite) {
        restart_animation(sprite, "Shock");
        sprite.set_layer(kLayerCollisions);
    });
    w.set(kMeTrail, 0);
    play_at_sprite(frames, 55, 0.85, -4);
    spawn_over_view(frames, kFrontLayerName, kGrabberShockFlash);
    spawn_over_view(frames, kBackLayerName, kGrabberShockShade);
    spawn_at_sprite(frames, kFrontLayerName, kGrabberShockBurst);
}

// Moves the sprite to the curve's point for the current progress. Progress grows by half the frame
// time, so 0.6 comes 1.2 seconds into a fall started from 0.
void fall(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kLeapProgress) >= kArmsOpen) {
        each_sprite(frames, [](Sprite& sprite) {
            // start_defeat put "Shot" on frame 1. Only a sprite still there is moved on, so later
            // ticks don't restart the opening; run_grabber_defeat then stops it at frame 6.
            if (sprite.get_frame() != 1) return;
            sprite.force_frame(2);
            sprite.resume_animation();
            sprite.set_animation_speed(kArmsSpeed);
        });
    }
    // The last step can overshoot, for example 0.995 + 0.0083 = 1.0033 at 60 frames a second.
    // Cutting it to 1 ends the fall exactly on the landing point.
    if (w.number(kLeapProgress) >= 1) {
        w.set(kMeDeath, kShocked);
        w.set(kLeapProgress, 1);
    }
    // The peak is a control point the curve bends toward without reaching it. From y 400 to 624
    // with the peak at -100, halfway gives 0.25 * 400 - 0.5 * 100 + 0.25 * 624 = 206.
    call_bezier_point_all_n_mendelejev(frames, w.number(kLeapProgress), w.number(kLeapFromX), w.number(kLeapFromY),
                                       w.number(kLeapPeakX), w.number(kLeapPeakY), w.number(kLeapToX),
                                       w.number(kLeapToY));
    const double x = w.number(kBezierX);
    const double y = w.number(kBezierY);
    each_selected(frames.list(kMendelejevList), [x, y](Sprite& sprite) { sprite.set_position(x, y); });
    // Tested again here, not handled where the stage changes, so that landing comes after the
    // sprite has moved.
    if (w.number(kMeDeath) == kShocked) land(frames);
}

void crackle(Frames& frames) {
    const Store w = working(frames);
    // The clock is set back, not zeroed, so the fraction over 0 carries into the next wait. With
    // the second subtraction below, a clock at 0.5 goes to -19.5 and the next crackle comes 20
    // ticks later; from tick 120 on only 10 are taken and the wait halves.
    w.subtract(kMeDeath2, kCracklePace);
    play_on_channel_at_sprite(frames, 65, 1.1, -6, kCrackleChannel);
    play_on_channel_at_sprite(frames, 63, 0.4, -6, kSecondCrackleChannel);
    shake_camera(frames, 10);
    if (w.number(kMeDeath3) < kCalmCrackle) w.subtract(kMeDeath2, kCracklePace);
}

// Speed is 2000 to 2300 and direction 0 to -179, a half circle around the -90 that the smoke moves
// in. Each draw has its own statement, which fixes the order of the random numbers; among the
// arguments of one call C++ leaves it open.
void spark(Frames& frames) {
    const double speed = 2000 + random(301);
    const double direction = -random(180);
    spawn_at_sprite(frames, kBackLayerName,
                    concat_number(concat_number("AnimFrame,76,Width*,0.2,Height*,0.2,#MoveDir,", direction) + ",#MoveSpeed,",
                                  speed) +
                        ",#Slowdown,9000,#Resize,-90");
}

// One of three frames in one of four quarter turns, placed up to 64 to either side of the sprite
// and 2 to 98 above its position.
void ember(Frames& frames) {
    const Sprite& sprite = sprite_of(frames);
    const double angle = 90 * random(4);
    const double frame = 68 + random(3);
    const double y = sprite.get_y() - 98 + random(97);
    const double x = sprite.get_x() - 64 + random(129);
    call_spawn_effects_all_n_mendelejev(
        frames, kFrontLayerName, x, y,
        concat_number(concat_number("AnimFrame,", frame) + ",Width*,1,Height*,1,Angle,", angle) + ",#Death,3");
}

// The posts go, and with them the bolts paired with them by rank.
void remove_shock_posts(Frames& frames) {
    narrow(frames, kObject162List, is_grabber_shock_post, [&] {
        each_selected(frames.list(kObject162List), [](Sprite& post) { post.destroy(); });
        // Stays inside the narrowed selection, since the bolts are ranked against the shock posts
        // alone and the list also holds floors and roadblocks.
        each_ranked_post_bolt(frames, [](Sprite& bolt) { bolt.destroy(); });
    });
}

// Both clocks restart because "me-death2" changes its meaning, from the crackle's countdown, which
// may be below 0, to the end's clock.
void burn_out(Frames& frames) {
    const Store w = working(frames);
    w.set(kMeDeath, kBurntOut);
    w.set(kMeDeath2, 0);
    w.set(kMeDeath3, 0);
    // Subtracting moves the sprite up by 32, as y grows downward. It is done before the burst,
    // which is placed from the sprite.
    each_sprite(frames, [](Sprite& sprite) { sprite.set_y(sprite.exact_y - kBurntDrop); });
    play_on_channel_at_sprite(frames, 32, 0.6, -5, kCrackleChannel);
    spawn_over_view(frames, kBackLayerName, kBurnoutShade);
    spawn_at_sprite(frames, kFrontLayerName, kBurnoutBurst);
    each_sprite(frames, [](Sprite& sprite) { restart_animation(sprite, "Burnt"); });
    remove_shock_posts(frames);
}

// The crackle follows "me-death2", while sparks and embers have level timers of their own, embers
// half as often. The clock is at 0 on landing, so the first crackle comes in that same tick.
void run_burnout(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeDeath2) >= 0) crackle(frames);
    if (every(frames, LevelTimer::kGrabberDefeatSparks, 0.03)) spark(frames);
    if (every(frames, LevelTimer::kGrabberDefeatEmbers, 0.06)) ember(frames);
    if (w.number(kMeDeath3) >= kBurnoutLength) burn_out(frames);
}

void smoke(Frames& frames) {
    const Sprite& sprite = sprite_of(frames);
    const double speed = 40 + random(40);
    const double size = 10 + random(10);
    // random(2) * 2 - 1 is -1 or 1, so the puff tilts by 10 to 19 to either side and is never
    // upright.
    const double angle = size * (random(2) * 2 - 1);
    // Puffs start between 40 above the sprite's position and almost its whole height further up:
    // at a height of 200, from 40 to 239 above.
    const double y = sprite.get_y() - 40 - random(double_to_int(sprite.get_scaled_height()));
    const double x = sprite.get_x() - 30 + random(61);
    call_spawn_effects_all_n_mendelejev(
        frames, kFrontLayerName, x, y,
        concat_number(concat_number("Animation,Default2,AnimFrame,107,Width*,0.25,Height*,0.25,Opacity,75,#Opacity,75,"
                                    "#SubOpacity,50,Angle,",
                                    angle) +
                          ",#Resize,-20,#MoveDir,-90,Filter,8355711,#MoveSpeed,",
                      speed));
}

// The arena's roadblocks blown open.
void blow_roadblocks(Frames& frames) {
    const Store w = working(frames);
    each_instance_where(frames, kObject162List, [](const Sprite& o) { return is_object162_kind(o, kKindRoadblock); },
                        [&](Sprite& roadblock) {
                            // Set only when a roadblock is found. The jump to 710 closes the blast
                            // window and lets run_end play the blast's sound and shake in this
                            // same tick.
                            w.set(kMeDeath2, kBlastDone);
                            call_spawn_randoms_all_object162_n_mendelejev(frames, kFrontLayerName, roadblock.get_x() + 32,
                                                                          roadblock.get_y() + 96, kDoorBlast);
                            roadblock.destroy();
                            destroy_object246_of_object(frames, roadblock);
                        });
}

// The order matters: the reward's slots take the player's position before the release, and the
// sprite is destroyed only after its last use. Clearing the store wipes the stage and the clocks,
// so nothing after this call may read them; it is the last step of run_end and of the tick's
// defeat.
void end_fight(Frames& frames) {
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    call_save_game_level_all_n_mendelejev(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    const Sprite& player = player_controller(frames);
    call_update_stack_slots_all_n_mendelejev(frames, player.exact_x, player.exact_y - player.get_scaled_height() * 0.5f,
                                             kRewardQuads);
    working(frames).table().clear();
    call_release_player_all_n_mendelejev(frames);
    set_value(player_controller(frames), kMotherCutscene, 0);
    each_sprite(frames, [](Sprite& sprite) { sprite.destroy(); });
    set_flag(frames, LevelFlag::kGrabberFight, false);
}

void run_end(Frames& frames) {
    const Store w = working(frames);
    if (every(frames, LevelTimer::kGrabberDefeatSmoke, 0.12)) smoke(frames);
    // Serves the reward test only. The later tests read the store again, because the steps move
    // the clock on.
    const double clock = w.number(kMeDeath2);
    if (clock >= kRewardAt && clock < kRewardDone) {
        w.set(kMeDeath2, kRewardDone);
        Sprite& reward = spawn_at(frames, create_object_88, kRewardX, kRewardY, kLayerText);
        set_value(reward, kTextLineId, kRewardLine);
    }
    if (w.number(kMeDeath2) >= kDropAt && w.number(kMeDeath2) < kDropEnd) {
        // The step grows with the time since 370, so the sprite speeds up as it falls: at clock
        // 420 and 60 frames a second it is 50 / 60 * 6 = 5 pixels.
        const double drop = (w.number(kMeDeath2) - kDropAt) * frame_delta * kDropPace;
        each_selected(frames.list(kMendelejevList), [drop](Sprite& sprite) { sprite.set_y(sprite.exact_y + drop); });
    }
    if (w.number(kMeDeath2) >= kDropEnd && w.number(kMeDeath2) < kThudDone) {
        shake_camera(frames, 7);
        play_at_sprite(frames, 29, 1.25, -3);
        w.set(kMeDeath2, kThudDone);
    }
    if (w.number(kMeDeath2) >= kBlastAt && w.number(kMeDeath2) < kBlastDone) blow_roadblocks(frames);
    // Equality holds only in the tick in which blow_roadblocks set the clock; the next tick adds
    // to it first, so sound and shake come once however many roadblocks there were.
    if (w.number(kMeDeath2) == kBlastDone) {
        play_at_sprite(frames, 32, 1, -5);
        shake_camera(frames, 10);
    }
    if (w.number(kMeDeath2) >= kEndAt) end_fight(frames);
}

}  // namespace grabber_defeat_cpp

// The stages are tested one after another without else, so a change takes effect in the same tick:
// landing starts the burnout at once, and burning out starts the end's clock. Each stage advances
// its clocks before using them.
void run_grabber_defeat(Frames& frames) {
    using namespace grabber_defeat_cpp;
    const Store w = working(frames);
    carry_actors(frames);
    if (w.number(kMeDeath) == kFalling) {
        w.add(kLeapProgress, frame_delta * kFallRate);
        fall(frames);
    }
    each_sprite(frames, [](Sprite& sprite) {
        if (sprite.is_animation("Shot") && sprite.get_frame() > kShotHeldFrame) sprite.force_frame(kShotHeldFrame);
    });
    show_post_bolts(frames);
    if (w.number(kMeDeath) == kShocked) {
        w.add(kMeDeath2, sixtieths());
        w.add(kMeDeath3, sixtieths());
        run_burnout(frames);
    }
    if (w.number(kMeDeath) == kBurntOut) {
        w.add(kMeDeath2, sixtieths());
        run_end(frames);
    }
}
