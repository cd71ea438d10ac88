// Desert room 25's scene 4: the blast and the departure. The player lies
// bound while the camera pans to him; after the talk the Royal's blast
// throws him and actor 13 into the air, the floor's tiles slide right ever
// faster to a rising sound, the player lands on a bed, and the picture
// fades before the room changes to house room 5.
#include <cmath>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/cutscenes/desert_scenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/event_state.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace desert_25_scene_4_cpp {

using namespace desert_scene;

constexpr double kRoyal = 1;
constexpr double kStraightener = 12;
constexpr double kThrown = 13;
constexpr double kHeadache = 14;
constexpr double kRecoiler = 15;
constexpr double kProgenarian = 16;
// Ids from 50 up mark guards, and is_guard tests nothing else. It matches the 50 that start puts
// in kGlobalScratch3, so the three guards get 50, 51 and 52; a new actor of another kind needs an
// id below 50.
constexpr double kFirstGuard = 50;

constexpr int kRisingChannel = 47;
constexpr int kRisingSound = 67;
// Ceiling for kReferenceSceneTimer2, which serves here as the sliding speed of the tiles. It grows
// by 80 per unit of frame_delta, so a climb from 0 takes 15 units to get here.
constexpr double kMaxSlide = 1200;

// Private tag for the effect that set_up spawns. blast and aftermath find that effect again by
// this type alone, so no other effect in the room may carry it.
constexpr double kFlyingType = -233;
// Serves both as the end of the wait for actor 14 and as the clock value its stop jumps to, so the
// blast's later steps keep their timing however early it stops.
constexpr double kBlastAt = 750;
// Smaller y is higher: the bed lies 320 above the 2048 on which the actors are placed. The player
// and actor 13 therefore start below it and must rise past it before they can land.
constexpr double kBedY = 1728;
constexpr double kSceneEnd = 1185;

bool is_guard(const FrameObject& actor) { return value(actor, kDemoId) >= kFirstGuard; }

// Takes its x and id from two globals and then advances both, so repeated calls build a row. After
// start's values of 0 and 50 the calls give x 5232, 5160, 5088 and ids 50, 51, 52.
void make_guard(Frames& frames) {
    Sprite& guard = spawn_at(frames, create_N_Soldier, 5232 - global(frames, kGlobalCounter), 2048, kLayerSprites);
    Sprite& actor = create_linked_actor(frames, guard, global(frames, kGlobalScratch3));
    set_string(actor, kDemoStrAnimation, "Default");
    // The frame is drawn for each guard separately, so the three need not show the same one.
    set_value(actor, kDemoForceFrame, random(5) + 1);
    add_global(frames, kGlobalScratch3, 1);
    add_global(frames, kGlobalCounter, 72);
}

// Moves actors that already exist under this id and creates none, unlike make_guard. The height is
// fixed at 2048, so only x and the facing direction differ between callers.
void place_actor(Frames& frames, double id, double x, double direction) {
    for_each_actor(frames, id, [x, direction](Sprite& a) {
        a.set_position(x, 2048);
        set_value(a, kDemoDirection, direction);
    });
}

// Clears both the target and the speed, so that a walk left over from before the scene does not
// carry the actor away from the place just given to it.
void stand_still(Frames& frames, double id) {
    for_each_actor(frames, id, [](Sprite& a) {
        set_value(a, kDemoMoveX, 0);
        set_value(a, kDemoSpeedX, 0);
    });
}

void set_up(Frames& frames) {
    each_effect_of(frames, kBlackOverlayType, [](Sprite& e) { set_value(e, kEffectsSubOpacity, 120); });
    for (int n = 0; n < 3; ++n) make_guard(frames);
    place_actor(frames, kRoyal, 5624, 1);
    place_actor(frames, kStraightener, 5320, 1);
    place_actor(frames, kThrown, 5864, -1);
    for_each_actor(frames, kHeadache, [](Sprite& a) { pose(a, "Headache", 6, 7); });
    place_actor(frames, kHeadache, 5464, 1);
    stand_still(frames, kHeadache);
    place_actor(frames, kRecoiler, 5414, 1);
    stand_still(frames, kRecoiler);
    // Stands almost at the player's x of 5786. The type set below is what lets blast throw this
    // effect and aftermath remove it.
    Sprite& flying = spawn_at(frames, create_Effects, 5784, 2048, kLayerBack);
    flying.force_frame(65);
    set_value(flying, kEffectsType, kFlyingType);
    Sprite& progenarian = spawn_at(frames, create_N_Progenarian, 5688, 2048, kLayerSprites);
    Sprite& actor = create_linked_actor(frames, progenarian, kProgenarian, 5744, 2048);
    set_string(actor, kDemoStrAnimation, "Default");
}

void start(Frames& frames) {
    // Both globals must be set before set_up runs, because make_guard reads its position and id
    // from them.
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, 50);
    const double height = global(frames, kGlobalPlayHeight);
    // Two and a half play heights down, the middle of the third band of that height: with a height
    // of 720 this gives 1800.
    camera(frames).set_position(4960, 3 * height - static_cast<float>(height * 0.5));
    Sprite& player = player_controller(frames);
    play_from_start(player_sprite(frames), "Bound");
    // With speed and kMotherMultiY both at 0 the player stays at y 2024 through the talk; blast
    // sets both again to throw him.
    set_value(player, kMotherSpeed2, 0);
    set_value(player, kMotherMultiY, 0);
    set_value(player, kMotherDirection, -1);
    set_value(player, kMotherX, 5786);
    set_value(player, kMotherY, 2024);
    // Has to come before set_up, which gives actor 14 its "Headache" pose; in the other order this
    // reset would overwrite it.
    each_instance(frames, kDemoList, [](Sprite& a) { pose(a, "Default", 0); });
    set_up(frames);
}

void pan_to_player(Frames& frames) {
    Sprite& view = camera(frames);
    if (view.exact_x < 5600) {
        view.set_x(view.exact_x + 180 * frame_delta);
        // The last step may overshoot, so x is put exactly on 5600. The clock jumps to 400 at the
        // same moment, so the following stage starts on arrival, and the outer test then keeps
        // this from happening twice.
        if (view.exact_x >= 5600) {
            view.set_x(5600);
            set_scene_clock(frames, 400);
        }
    }
}

// Returns whether actor 14 came to a stop now, which sets the clock on the
// blast.
bool talk(Frames& frames) {
    // Each group of steps below first checks that its actor exists, so a speaker who is absent
    // loses his lines without stopping the rest of the scene.
    if (first_actor(frames, kProgenarian)) {
        if (scene_step_at(frames, 420)) box_at(frames, kProgenarian, 427, -160, -270);
        if (actor_arrived(frames, kProgenarian)) {
            for_each_actor(frames, kProgenarian, [](Sprite& a) {
                set_value(a, kDemoDirection, -1);
                set_animation(a, "Default");
            });
        }
    }
    if (scene_step_at(frames, 495)) call_play_sound(frames, 57, 1, reference_object(frames).exact_x + 960, -6);
    if (first_actor(frames, kStraightener)) {
        if (scene_step_at(frames, 530)) {
            box_at(frames, kStraightener, 439, -160, -210);
            call_update_music_all_demo(frames, 0, 1, 0.75, 0);
        }
        if (scene_step_at(frames, 540)) {
            for_each_actor(frames, kStraightener, [](Sprite& a) {
                pose(a, "Default", 0);
                set_value(a, kDemoNextAnim, 2);
            });
        }
    }
    bool stopped = false;
    if (first_actor(frames, kHeadache)) {
        if (scene_step_at(frames, 660)) box_at(frames, kHeadache, 440, -160, -210);
        if (actor_arrived(frames, kHeadache) && scene_clock_in(frames, 660, kBlastAt)) {
            set_scene_clock(frames, kBlastAt);
            for_each_actor(frames, kHeadache, [](Sprite& a) { pose(a, "Default", 0); });
            reset_object88_states(frames);
            stopped = true;
        }
    }
    return stopped;
}

void blast(Frames& frames) {
    for_each_actor(frames, kRoyal, [](Sprite& a) { pose(a, "Tired", 5, 8); });
    call_play_sound_all_demo(frames, 29, 0.4, 0, 0);
    const Sprite& player = player_controller(frames);
    Sprite& flash = spawn_at(frames, create_Randoms, player.exact_x, player.exact_y, kLayerBack);
    set_value(flash, kRandomsType, kEmitterType);
    set_value(flash, kRandomsValue2, 12);
    flash.blend_color.set(254, 237, 186, flash.blend_color.a);
    set_global(frames, kGlobalSlowMotion, 75);
    Sprite& mother = player_controller(frames);
    // aftermath takes the player as landing only when this value is 2. Starting from 1 matters
    // because he is still below the bed's height on the way up and would otherwise land at once.
    set_value(mother, kMotherAir, 1);
    // Negative speed is upward. It works together with kMotherMultiY, which start had put to 0 and
    // which goes back to 1 here.
    set_value(mother, kMotherSpeed2, -1200);
    set_value(mother, kMotherLockJump, 1);
    set_value(mother, kMotherMultiY, 1);
    play_from_start(player_sprite(frames), "Flip");
    set_value(camera(frames), kScrollShake, 30);
    each_effect_of(frames, kFlyingType, [](Sprite& e) {
        // The effect was forced to frame 65 in set_up, so this shows frame 66.
        e.force_frame(e.get_frame() + 1);
        set_value(e, kEffectsMoveSpeed, -1000);
        set_value(e, kEffectsGravity, -1100);
        set_value(e, kEffectsMoveDir, 200);
        set_value(e, kEffectsAngle, 1200);
    });
}

void react_to_blast(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& a) {
        if (is_guard(a)) pose(a, "Surprise", 4, 5);
    });
    for_each_actor(frames, kStraightener, [](Sprite& a) { pose(a, "Straighten", 4, 7); });
    for_each_actor(frames, kThrown, [](Sprite& a) {
        pose(a, "Flip", 0);
        set_value(a, kDemoMoveX, a.exact_x + 512);
        // A speed above 0 is also how move_actor_13 knows the actor is in flight; land_actor_13
        // puts it back to 0.
        set_value(a, kDemoSpeedX, 100);
        // Vertical speed for move_actor_13, which adds 700 per unit of frame_delta. The rise is
        // about 800 * 800 / 1400 = 457, from 2048 to about 1591, which is above the bed at 1728,
        // so the actor comes down onto it.
        set_value(a, kDemoVariable, -800);
    });
    for_each_actor(frames, kRecoiler, [](Sprite& a) { pose(a, "Recoil", 4, 4); });
    for_each_actor(frames, kProgenarian, [](Sprite& a) { pose(a, "Recoil", 3, 3); });
}

// The low sound starts once sound effects are on and rises in pitch with
// the tiles' speed; it is left playing into the next room.
void rising_sound(Frames& frames) {
    Sprite& reference = reference_object(frames);
    // The sound can start only before 605. If sound effects are switched on later than that, it
    // stays silent for this scene.
    const bool due = room_scene_clock(frames) < 605 && sound_effects_on(frames);
    if (once(frames, LevelMarker::kDesert25RisingSound, due)) {
        AudioManager::play_sample(kRisingSound, kRisingChannel, 1);
        AudioManager::set_channel_frequency(kRisingChannel, 0.5);
        AudioManager::set_channel_volume(kRisingChannel, effect_volume_db(frames, -15));
        AudioManager::resume_channel(kRisingChannel);
    }
    if (room_scene_clock(frames) >= 605) {
        const float speed = static_cast<float>(value(reference, kReferenceSceneTimer2));
        // Pitch follows the speed in a straight line from 0.5: a speed of 420 gives 0.8 and the
        // ceiling of 1200 gives about 1.36.
        AudioManager::set_channel_frequency(kRisingChannel, speed / 420 * 0.3 + 0.5);
    }
    if (value(reference, kReferenceSceneTimer2) > kMaxSlide) set_value(reference, kReferenceSceneTimer2, kMaxSlide);
    // Distance for this tick. aftermath and move_actor_13 work out the same product later in the
    // tick, after the cap above, so the player and actor 13 keep pace with the tiles.
    const double slide = value(reference, kReferenceSceneTimer2) * frame_delta;
    each_instance(frames, kTileList, [slide](Sprite& tile) {
        if (tile.is_animation("3") && in_range(tile.get_frame(), 63, 66)) tile.set_x(tile.exact_x + slide);
    });
}

void land_player(Frames& frames) {
    Sprite& player = player_controller(frames);
    // The sprite's y and kMotherY are set together so the two positions agree; the puffs below
    // read kMotherY and so appear at bed height.
    player.set_y(kBedY);
    set_value(player, kMotherY, kBedY);
    set_value(player, kMotherSpeed2, 0);
    set_value(player, kMotherMultiY, 0);
    play_from_start(player_sprite(frames), "Thump");
    call_play_sound(frames, 13, 1.3, player_x(frames), 0);
    make_landing_puffs(frames, player_x(frames), value(player, kMotherY));
}

// The k-th box of line 441 follows the k-th actor 14, counting round them.
void keep_boxes_on_actor_14(Frames& frames) {
    std::vector<const Sprite*> speakers;
    for_each_actor(frames, kHeadache, [&](const Sprite& a) { speakers.push_back(&a); });
    // Besides having nothing to follow, an empty list would make the remainder below a division by
    // zero.
    if (speakers.empty()) {
        return;
    }
    const Sprite& reference = reference_object(frames);
    std::size_t k = 0;
    each_instance(frames, kTextList, [&](Sprite& box) {
        if (value(box, kTextLineId) != 441) return;
        const Sprite& speaker = *speakers[k++ % speakers.size()];
        // The box is placed in view coordinates, hence the subtraction: a speaker at 5464 with the
        // reference at 4640 gives 674. The offsets repeat those that aftermath uses to open the
        // box.
        set_value(box, kTextViewX, speaker.exact_x - 150 - reference.exact_x);
        set_value(box, kTextViewY, speaker.exact_y - 190 - reference.exact_y);
    });
}

void land_actor_13(Frames& frames, Sprite& a) {
    // Landing needs a downward speed as well as the height, since the actor starts below the bed
    // and would otherwise be caught while still rising.
    if (value(a, kDemoVariable) <= 0 || a.exact_y <= kBedY) {
        return;
    }
    a.set_y(kBedY);
    set_value(a, kDemoMoveX, 0);
    // Zero speed moves the actor from the flying group of move_actor_13 to the lying one.
    set_value(a, kDemoSpeedX, 0);
    set_value(a, kDemoVariable, 0);
    set_animation(a, "Lie");
    call_play_sound_all_demo(frames, 13, 1.15, a.exact_x, 0);
    Sprite& stars = spawn_at(frames, create_Effects, a.exact_x - 12, a.exact_y - 64, kLayerSprites);
    play_from_start(stars, "Stars");
    set_value(stars, kEffectsType, kStarsEffect);
    make_landing_puffs(frames, a.exact_x, a.exact_y);
}

void move_actor_13(Frames& frames) {
    for_each_actor(frames, kThrown, [&frames](Sprite& a) {
        if (value(a, kDemoSpeedX) <= 0) return;
        a.set_y(a.exact_y + value(a, kDemoVariable) * frame_delta);
        add_value(a, kDemoVariable, 700 * frame_delta);
        land_actor_13(frames, a);
    });
    // The second pass comes after the flight, so an actor that lands in this tick begins to slide
    // with the tiles in the same tick.
    const double slide = value(reference_object(frames), kReferenceSceneTimer2) * frame_delta;
    std::vector<const Sprite*> lying;
    for_each_actor(frames, kThrown, [&](Sprite& a) {
        if (value(a, kDemoSpeedX) != 0) return;
        a.set_x(a.exact_x + slide);
        lying.push_back(&a);
    });
    if (lying.empty()) {
        return;
    }
    std::size_t k = 0;
    // Stars are matched to lying actors by order, starting over when there are more stars than
    // actors. They are placed anew after the slide, at the offsets used when they were spawned.
    each_effect_of(frames, kStarsEffect, [&](Sprite& stars) {
        const Sprite& a = *lying[k++ % lying.size()];
        stars.set_position(a.exact_x - 12, a.exact_y - 64);
    });
}

void aftermath(Frames& frames) {
    const double bottom = reference_object(frames).exact_y + 720;
    each_effect_of(frames, kFlyingType, [bottom](Sprite& e) {
        if (e.exact_y > bottom) e.destroy();
    });
    const Sprite& player = player_controller(frames);
    // Landing moves the clock to 900, which makes this test fail from then on, so the landing
    // happens once and the stages after it are timed from the touchdown.
    if (room_scene_clock(frames) < 900 && player.exact_y > kBedY && value(player, kMotherAir) == 2) {
        set_scene_clock(frames, 900);
        land_player(frames);
    }
    if (room_scene_clock(frames) >= 900) {
        // Only the drawing offset grows while the controller stays put; leave_for_house_5 has to
        // clear the offset again.
        add_value(player_sprite(frames), kRobinOffX, value(reference_object(frames), kReferenceSceneTimer2) * frame_delta);
        const Sprite& robin = player_sprite(frames);
        if (robin.is_animation("Thump") && robin.get_frame() == 8) lay_player_on_bed(frames, 10);
    }
    if (first_actor(frames, kHeadache) && scene_step_at(frames, 960)) box_at(frames, kHeadache, 441, -150, -190);
    keep_boxes_on_actor_14(frames);
    if (room_scene_clock(frames) >= 900) {
        const double px = player_x(frames);
        for_each_actor(frames, kProgenarian,
                       [px](Sprite& a) { set_value(a, kDemoDirection, sign_of(px - a.exact_x)); });
    }
    move_actor_13(frames);
}

void lock_the_music(Frames& frames) {
    call_routine(frames, kLockMusic);
    Store p = progress(frames);
    // The key is changed only where progress already holds it; it is not created here.
    if (p.has(kLockSong)) p.set(kLockSong, 1);
}

// Both ways out: the player's sprite back to its place, control back, and
// the room changes to house room 5.
void leave_for_house_5(Frames& frames) {
    Sprite& reference = reference_object(frames);
    end_room_scene(frames);
    // The second timer holds the tiles' speed, so both are cleared before the room changes.
    set_value(reference, kReferenceSceneTimer1, 0);
    set_value(reference, kReferenceSceneTimer2, 0);
    Sprite& robin = player_sprite(frames);
    set_value(robin, kRobinOffX, 0);
    set_value(robin, kRobinOffY, 0);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMultiY, 1);
    destroy_every_actor(frames);
    set_value(player, kMotherCutscene, 0);
    request_room_transition(frames, "house", "5+", "0");
    set_flag(frames, LevelFlag::kRoomScenes, false);
    clear_working_keeping_skip(frames);
}

}  // namespace desert_25_scene_4_cpp

void run_desert_25_scene_4(Frames& frames) {
    using namespace desert_25_scene_4_cpp;
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        start(frames);
    }
    // Cuts the wait from 50 to 55 short by going straight to its end.
    if (scene_clock_in(frames, 50, 55)) set_scene_clock(frames, 55);
    if (once(frames, LevelMarker::kDesert25SkipPrompt, room_scene_clock(frames) >= 100)) {
        call_routine(frames, kShowSkipPrompt);
    }
    if (scene_clock_in(frames, 1, 400)) pan_to_player(frames);
    if (scene_clock_in(frames, 400, 415)) camera(frames).set_x(camera(frames).exact_x + 80 * frame_delta);
    // The clock is exactly on the blast only when actor 14's stop put it
    // there: a clock that runs past it passes the blast by.
    const bool blast_now = talk(frames);
    if (first_actor(frames, kRoyal)) {
        if (scene_step_at(frames, 550)) for_each_actor(frames, kRoyal, [](Sprite& a) { pose(a, "Summon", 3, 5); });
        if (blast_now) blast(frames);
    }
    if (room_scene_clock(frames) >= 600) {
        add_value(reference_object(frames), kReferenceSceneTimer2, 80 * frame_delta);
        rising_sound(frames);
    }
    // Kept outside the check for the Royal: the others react whenever actor 14's stop sets the
    // clock, while blast also needs actor 1 to exist.
    if (blast_now) react_to_blast(frames);
    if (room_scene_clock(frames) >= kBlastAt) {
        Sprite& view = camera(frames);
        // Dividing by time_scale enlarges the step when time runs slowly: at a scale of 0.5 the
        // camera moves twice the plain 50 * frame_delta.
        view.set_x(view.exact_x + static_cast<float>(frame_delta * 50) / time_scale);
        aftermath(frames);
    }
    if (scene_step_at(frames, 1110)) {
        create_black_overlay(frames);
        call_update_music(frames, 3, 1, 0, 0);
        lock_the_music(frames);
    }
    fade_overlays(frames, 1040, 1115);
    if (room_scene_clock(frames) >= kSceneEnd) leave_for_house_5(frames);
    // A skip never passes step 1110, so it changes and locks the music itself before taking the
    // same way out.
    if (room_scene_clock(frames) > 5 && skip_confirmed(frames)) {
        call_update_music_all_object220(frames, 3, 1, 0, 0);
        lock_the_music(frames);
        leave_for_house_5(frames);
    }
    // Advancing comes last, so the stages above see a clock that changes within the tick only
    // where one of them sets it.
    advance_room_scene_clock(frames);
}
