// Desert room 25's scene 2: the helicopter comes. A Royal runs in behind
// the player while the helicopter's sound swells, Chrome's men act, the
// player crawls away and is carried off, and the picture fades to black
// before the camp (scene 3) takes over on the same tick.
#include <cmath>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/cutscenes/desert_scenes.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/event_state.h"
#include "runtime/tick.h"

namespace desert_25_scene_2_cpp {

using namespace desert_scene;

constexpr int kHelicopterChannel = 48;
constexpr int kHelicopterSound = 66;
constexpr double kHelicopterStartRatio = 1.15;
// The helicopter's volume in dB: far off, then near.
constexpr double kFarVolume = -50;
constexpr double kNearVolume = -9;

// These numbers are the ids by which for_each_actor, first_actor and box_at find an actor. Scene 3
// looks up actors 1 and 12 without creating them, so a number changed here has to change there
// too.
constexpr double kRoyal = 1;
constexpr double kShrugger = 8;
constexpr double kLooker = 10;
constexpr double kReader = 12;
constexpr double kSlapper = 14;
constexpr double kLastToLeave = 15;

// The scene clock value from which the scene ends. It lies 95 past kFadeFrom, so the black overlay
// made in carry_off has that stretch to close before the actors are swapped for the camp's.
constexpr double kHandover = 3200;
constexpr double kFadeFrom = 3105;

Sprite& camera_of(Frames& frames) { return camera(frames); }

void each_part(Frames& frames, void (*fn)(FrameObject&)) { each_instance(frames, kPartList, fn); }

// Puts the Royal in the scene at the player's own position, drawn behind him and invisible. He
// stays there until the step at 80 in run_desert_25_scene_2 gives him a target and shows him.
void start_scene_2(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    Sprite& royal = spawn_at(frames, create_N_Royal, player_x(frames), player_y(frames), kLayerSprites);
    royal.move_behind(robin);
    // The linked actor is what later steps drive: they set movement and animation on actor 1,
    // while visibility and draw order are set on the Royal sprite itself.
    Sprite& actor = create_linked_actor(frames, royal, kRoyal);
    set_string(actor, kDemoStrAnimation, "Run");
    royal.set_visible(false);
    destroy_companion_cues(frames);
    for_each_actor(frames, kLooker, [](Sprite& a) { pose(a, "Look Away", 5, 5); });
    for_each_actor(frames, kShrugger, [](Sprite& a) { pose(a, "Shrug", 2, 5); });
    Store w = working(frames);
    // Both the current volume and its target start far off, so follow_helicopter has no gap to
    // close until the step at 240 moves the target. They are inserted even with sound effects off,
    // because follow_helicopter reads them on every tick.
    w.insert(kHeliVolume, kFarVolume);
    w.insert(kHeliTargetVolume, kFarVolume);
    if (sound_effects_on(frames)) {
        AudioManager::set_channel_locked(kHelicopterChannel, true);
        AudioManager::play_sample(kHelicopterSound, kHelicopterChannel, 1);
        AudioManager::set_channel_frequency(kHelicopterChannel, kHelicopterStartRatio);
        AudioManager::resume_channel(kHelicopterChannel);
    }
}

// Runs once, on the scene's first tick. The camera is marked as held so that the scene can place
// it, and the player is turned to the right, the side to which the Royal will run past him.
void start(Frames& frames) {
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    set_value(player_controller(frames), kMotherDirection, 1);
    Store p = progress(frames);
    if (p.has(kParty)) p.set_text(kParty, "");
    call_routine(frames, kShowSkipPrompt);
    set_flag(frames, LevelFlag::kHelicopterBossFight, true);
    run_wasteland_heli_points(frames);
    working(frames).remove(kHeliMode);
    // 48 above the player is also the height ease_camera aims for near the end of the scene, so
    // the two offsets belong together.
    set_value(camera_of(frames), kScrollSlideY, player_y(frames) - 48);
    start_scene_2(frames);
}

// The volume closes a share of its gap to the target each tick; the
// channel follows whether or not the sound was started.
void follow_helicopter(Frames& frames) {
    Store w = working(frames);
    const double volume = w.number(kHeliVolume);
    w.set(kHeliVolume, volume + (w.number(kHeliTargetVolume) - volume) * frame_delta * 10);
    AudioManager::set_channel_volume(kHelicopterChannel, effect_volume_db(frames, w.number(kHeliVolume)));
    AudioManager::set_channel_frequency(kHelicopterChannel, time_scale);
    pan_helicopter_sound(frames);
}

// The Royal's arrival, not the clock, opens his first line: the clock jumps to 150 as soon as he
// is there. That jump also makes the test on 150 fail from then on, so the box opens once. If the
// clock reaches 150 by itself first, this step is passed by.
void royal_arrives(Frames& frames) {
    if (room_scene_clock(frames) < 150 && actor_arrived(frames, kRoyal)) {
        set_scene_clock(frames, 150);
        box_at(frames, kRoyal, 376, 96, -48);
        for_each_actor(frames, kRoyal, [](Sprite& a) { pose(a, "Hip Hands", 4, 4); });
    }
}

// The camera sinks along half a sine wave over 12 seconds while it drifts
// right.
void move_camera(Frames& frames) {
    // The window is wide enough that a long tick can't step over it; the marker keeps the music
    // from being started again by the other ticks that fall inside it.
    if (once(frames, LevelMarker::kDesert25HeliMusic, scene_clock_in(frames, 430, 435))) {
        call_update_music(frames, 2, 1, 0, 0);
    }
    Sprite& reference = reference_object(frames);
    Sprite& view = camera_of(frames);
    // The first scene timer serves as the sine's angle in degrees. At 15 degrees a second it needs
    // 12 seconds to reach 180, where the sinking stops for good. The speed peaks at 75 units a
    // second at 90 degrees, and the whole way is about 573 units unless the limit of 1800 cuts it
    // short.
    const double angle = value(reference, kReferenceSceneTimer1);
    if (angle < 180) {
        view.set_y(view.exact_y + sin_degrees(angle) * 75 * frame_delta);
        add_value(reference, kReferenceSceneTimer1, 15 * frame_delta);
        if (view.exact_y > 1800) view.set_y(1800);
    }
    // The two windows overlap on purpose of speed: from 170 to 1470 both add up to 150 units a
    // second, while the 10 clock units at either end move at 50, which softens the start and the
    // stop.
    if (scene_clock_in(frames, 160, 1480)) view.set_x(view.exact_x + 50 * frame_delta);
    if (scene_clock_in(frames, 170, 1470)) view.set_x(view.exact_x + 100 * frame_delta);
}

// Works in two stages told apart by the clock. The first call jumps to 1705 and sends the slapper
// 32 units left at speed 50, about 0.64 seconds of walking; his arrival then jumps to 1800 and
// starts the slap.
void slap(Frames& frames) {
    if (room_scene_clock(frames) < 1705) {
        set_scene_clock(frames, 1705);
        for_each_actor(frames, kSlapper, [](Sprite& a) {
            set_animation(a, "Walk");
            set_value(a, kDemoMoveX, a.exact_x - 32);
            set_value(a, kDemoSpeedX, 50);
        });
        ObjectList& blacks = frames.list(kBlackList);
        ObjectList& chromes = frames.list(kChromeList);
        SelectionScope keep_blacks(frames.selection_stack, blacks);
        SelectionScope keep_chromes(frames.selection_stack, chromes);
        // Both lists are selected in full so that the pair loop meets every combination and each
        // black sprite ends up in front of each chrome one.
        blacks.select_all();
        chromes.select_all();
        each_selected_pair(blacks, chromes, [](Sprite& black, Sprite& chrome) { black.move_front(chrome); });
    }
    if (scene_clock_in(frames, 1705, 1800) && actor_arrived(frames, kSlapper)) {
        // Since throw_book is called after slap within the same tick, this jump to 1800 already
        // opens its window there.
        set_scene_clock(frames, 1800);
        for_each_actor(frames, kSlapper, [](Sprite& a) { set_animation(a, "Slap Out"); });
        reset_object88_states(frames);
    }
}

// Waits for a black sprite to show frame 2 while the clock is between 1800 and 1845, so the throw
// is tied to the animation and not to a fixed moment. If that frame doesn't come up in the window,
// no book flies.
void throw_book(Frames& frames) {
    const Sprite* black = first_instance_where<Sprite>(frames, kBlackList, [](const Sprite& b) { return b.get_frame() == 2; });
    const Sprite* reader = first_actor(frames, kReader);
    // The null tests are part of the condition handed to once, so the marker isn't used up while
    // either sprite is absent, and the code after the early return can read both pointers.
    const bool due = reader != nullptr && black != nullptr && scene_clock_in(frames, 1800, 1845);
    if (!once(frames, LevelMarker::kDesert25Book, due)) {
        return;
    }
    for_each_actor(frames, kReader, [](Sprite& a) { set_animation(a, "Book2"); });
    call_play_sound_all_n_black_demo(frames, 63, 1.1, reader->exact_x, -6);
    set_value(camera_of(frames), kScrollShake, 3);
    // The book starts 24 left of and 54 above the thrower, so it appears to leave him and not the
    // reader, at whose x the sound is played.
    Sprite& book = spawn_at(frames, create_Effects, black->exact_x - 24, black->exact_y - 54, kLayerSprites);
    book.force_frame(62);
    set_value(book, kEffectsMoveSpeed, -1700);
    set_value(book, kEffectsGravity, -1000);
    set_value(book, kEffectsMoveDir, 250);
    set_value(book, kEffectsOpacity, 800);
    set_value(book, kEffectsSubOpacity, 800);
    set_value(book, kEffectsAngle, 700);
}

// Off to the right of the view.
double exit_x(Frames& frames) { return global(frames, kGlobalPlayWidth) + reference_object(frames).exact_x + 64; }

// The target and speed are left on the actor and carried out elsewhere; exit_walks learns that the
// walk is over by asking actor_arrived on later ticks.
void walk_off(Sprite& a, double to, double speed) {
    pose(a, "Walk", 0);
    set_value(a, kDemoDirection, 1);
    set_value(a, kDemoMoveX, to);
    set_value(a, kDemoSpeedX, speed);
}

// Moves the view straight towards the middle of the play width, 48 above the player, at the speed
// held in the first scene timer. That timer is no longer an angle here, so the caller must set it
// before each call. The cap of 1000 limits the speed when the view is far away.
void ease_camera(Frames& frames) {
    Sprite& reference = reference_object(frames);
    Sprite& view = camera_of(frames);
    if (value(reference, kReferenceSceneTimer1) > 1000) set_value(reference, kReferenceSceneTimer1, 1000);
    const double to_x = global(frames, kGlobalPlayWidth) * 0.5;
    const double to_y = player_y(frames) - 48;
    const double direction =
        degrees_atan2(std::trunc(to_y) - std::trunc(view.exact_y), std::trunc(to_x) - std::trunc(view.exact_x));
    const double speed = value(reference, kReferenceSceneTimer1);
    view.set_x(view.exact_x + speed * cos_degrees(direction) * frame_delta);
    view.set_y(view.exact_y + speed * sin_degrees(direction) * frame_delta);
}

void exit_walks(Frames& frames) {
    // The first call comes at 1942 or just after and jumps to 1950 at once, which is what makes
    // the sound and the shake happen a single time.
    if (room_scene_clock(frames) < 1950) {
        set_scene_clock(frames, 1950);
        call_play_sound(frames, 15, 1.3, 0, 0);
        set_value(camera_of(frames), kScrollShake, 6);
    }
    // A short shove to the right at 500 units a second, applied tick by tick with no target, so
    // its length depends on how long the clock stays in the window.
    if (first_actor(frames, kSlapper) && scene_clock_in(frames, 1950, 1957)) {
        for_each_actor(frames, kSlapper, [](Sprite& a) { a.set_x(a.exact_x + 500 * frame_delta); });
    }
    if (first_actor(frames, kSlapper) && scene_clock_in(frames, 2090, 2100)) {
        set_scene_clock(frames, 2100);
        const double to = exit_x(frames);
        for_each_actor(frames, kSlapper, [to](Sprite& a) { walk_off(a, to, 325); });
    }
    // The steps on the clock exactly at 2300 and 2345 follow the steps that
    // set it there: a clock that runs past them passes them by.
    const bool slapper_gone = actor_arrived(frames, kSlapper) && scene_clock_in(frames, 2120, 2300);
    if (slapper_gone) {
        set_scene_clock(frames, 2300);
    }
    if (first_actor(frames, kReader) && slapper_gone) {
        box_at(frames, kReader, 397, -80, -210);
        for_each_actor(frames, kReader, [](Sprite& a) { pose(a, "Straighten", 4, 7); });
    }
    const bool last_leaves = first_actor(frames, kLastToLeave) && scene_clock_in(frames, 2340, 2345);
    if (last_leaves) {
        set_scene_clock(frames, 2345);
        const double to = exit_x(frames);
        for_each_actor(frames, kLastToLeave, [to](Sprite& a) { walk_off(a, to, 100); });
    }
    if (first_actor(frames, kReader) && last_leaves) {
        for_each_actor(frames, kReader, [](Sprite& a) {
            pose(a, "Straighten", 4, 7);
            set_value(a, kDemoNextAnim, 2);
            set_value(a, kDemoForceFrame, 4);
        });
        show_player_frame(frames, "Crouch Down", 4);
    }
    if (room_scene_clock(frames) >= 2470) {
        const Sprite& view = camera_of(frames);
        const double dx = global(frames, kGlobalPlayWidth) * 0.5 - view.exact_x;
        const double dy = player_y(frames) - 48 - view.exact_y;
        // The speed is ten times the remaining distance, so the view slows as it nears. At a
        // distance of 60 the speed is 600, or 10 units in a tick of 1/60 second; beyond 100 the
        // cap in ease_camera takes over.
        set_value(reference_object(frames), kReferenceSceneTimer1, 10 * std::sqrt(dx * dx + dy * dy));
        ease_camera(frames);
    }
}

// Makes one puff for every 5 sixtieths of a second, about 12 a second. Taking 5 off, where a reset
// to 0 would lose the surplus, keeps the rate even when ticks are uneven.
void make_carry_dust(Frames& frames) {
    Sprite& reference = reference_object(frames);
    add_value(reference, kReferenceSceneTimer2, sixtieths());
    if (value(reference, kReferenceSceneTimer2) >= 5) {
        add_value(reference, kReferenceSceneTimer2, -5);
        Sprite& dust = spawn_at(frames, create_Effects, std::trunc(player_x(frames) - 16),
                                std::trunc(player_y(frames) - 4 - random(13)), kLayerFront);
        play_from_start(dust, "Smoke 1");
    }
}

// Plays the rescue as a chain of clock windows, each closed by a jump to its own end. The first
// call, at about 2710, jumps to 2755 and so also takes the clock out of exit_walks' range, which
// ends the easing of the camera.
void carry_off(Frames& frames) {
    if (room_scene_clock(frames) < 2755) {
        set_scene_clock(frames, 2755);
        box_at(frames, kRoyal, 377, 96, -56);
    }
    Sprite& player = player_controller(frames);
    if (scene_clock_in(frames, 2765, 2770)) {
        set_scene_clock(frames, 2770);
        Sprite& robin = player_sprite(frames);
        play_from_start(robin, "Crawl");
        robin.set_animation_speed(9);
        set_value(player, kMotherDirection, -1);
    }
    // This window is longer than the step before it: the crawl begins once, but the player is
    // moved left at 50 units a second until the clock reaches 2835.
    if (scene_clock_in(frames, 2765, 2835)) add_value(player, kMotherX, -50 * frame_delta);
    if (scene_clock_in(frames, 2835, 2840)) {
        set_scene_clock(frames, 2840);
        box_at(frames, kRoyal, 399, 96, -56);
        show_player_frame(frames, "Crouch Down", 4);
    }
    if (scene_clock_in(frames, 2845, 2850)) {
        set_scene_clock(frames, 2850);
        // The target is read once, after the crawl has ended, so the Royal runs to where the
        // player now lies.
        const double to = player_x(frames);
        for_each_actor(frames, kRoyal, [to](Sprite& a) {
            set_value(a, kDemoDirection, -1);
            pose(a, "Run", 0);
            set_value(a, kDemoStayGrounded, 1);
            set_value(a, kDemoMoveX, to);
            set_value(a, kDemoSpeedX, 400);
        });
    }
    if (scene_clock_in(frames, 2850, 3000) && actor_arrived(frames, kRoyal)) {
        // Reaching the player cuts the wait short and sends the Royal off to the right, 96 past
        // the play width. He goes behind the player's sprite again so that the carried player is
        // seen in front.
        set_scene_clock(frames, 3000);
        const double to = global(frames, kGlobalPlayWidth) + 96;
        for_each_actor(frames, kRoyal, [to](Sprite& a) {
            set_value(a, kDemoDirection, 1);
            set_value(a, kDemoStayGrounded, 1);
            set_value(a, kDemoMoveX, to);
            set_value(a, kDemoSpeedX, 400);
        });
        call_play_sound_all_demo(frames, 16, 0.8, 0, -2);
        Sprite& robin = player_sprite(frames);
        each_instance(frames, kRoyalList, [&robin](FrameObject& royal) { royal.move_behind(robin); });
    }
    // From here on the player has no movement of his own along x: each tick copies the first
    // Royal's x to him, which is what makes him look carried.
    if (room_scene_clock(frames) >= 3000) {
        if (const Sprite* royal = first_instance_where<Sprite>(frames, kRoyalList, [](const Sprite&) { return true; })) {
            set_value(player, kMotherX, royal->exact_x);
        }
        set_value(player, kMotherSpeed2, 500);
        show_player_frame(frames, "Stills", 4);
        make_carry_dust(frames);
    }
    if (scene_clock_in(frames, 3100, 3105)) {
        set_scene_clock(frames, 3105);
        create_black_overlay(frames);
        call_update_music_all_demo(frames, 0, 1, 0.75, 0);
    }
    // Called on every tick, with the start of the fade passed in, so it needs no window of its own
    // here.
    fade_overlays(frames, kFadeFrom, kFadeFrom);
}

// Scene 3 starts from clock 0 with the camp's timers clear.
void hand_over_to_scene_3(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceRoomScene, 3);
    set_value(reference, kReferenceSceneClock, 0);
    set_value(reference, kReferenceSceneTimer1, 0);
    set_value(reference, kReferenceSceneTimer2, 0);
}

// What the end and the skip share: the actors go but those of the camp,
// the helicopter and its fight's group go, and its channel falls silent.
void leave_the_helicopter(Frames& frames) {
    destroy_every_actor(frames);
    each_part(frames, [](FrameObject& part) { part.destroy(); });
    set_flag(frames, LevelFlag::kHelicopterBossFight, false);
    release_channel(kHelicopterChannel);
}

// The scene number changes first, so the skip test at the end of this same tick no longer finds
// scene 2 armed. keep_scene_actors comes after destroy_every_actor, here as in the skip.
void end_scene_2(Frames& frames) {
    hand_over_to_scene_3(frames);
    leave_the_helicopter(frames);
    clear_working_keeping_skip(frames);
    keep_scene_actors(frames);
    destroy_skip_prompt(frames);
}

bool black_overlay_exists(Frames& frames) {
    return first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kBlackOverlayType)) != nullptr;
}

// May run at any point of the scene, so it also does what later steps would have done: it changes
// the music and resets the object88 states, which otherwise happens in slap.
void skip_scene_2(Frames& frames) {
    hand_over_to_scene_3(frames);
    call_update_music_all_object220(frames, 0, 1, 1, 0);
    reset_object88_states_all(frames);
    set_global(frames, kGlobalCounter, 0);
    leave_the_helicopter(frames);
    clear_working_keeping_skip(frames);
    // An overlay is already there if the skip comes after the step at 3100; the counter is then
    // set to 1 and no second one is laid over it. Otherwise one is made on the spot.
    if (black_overlay_exists(frames)) {
        set_global(frames, kGlobalCounter, 1);
    } else {
        Sprite* overlay = create_black_overlay(frames, false);
        set_value(*overlay, kEffectsSubOpacity, 120);
    }
    keep_scene_actors(frames);
}

}  // namespace desert_25_scene_2_cpp

// Pans the channel by the x of the part whose kind is 0. With no such part the last pan stays.
void pan_helicopter_sound(Frames& frames) {
    // The pan divides by this value: at 0 the channel keeps the pan it has
    // rather than taking an infinite one.
    if (global(frames, kGlobalPanDivisor) == 0) {
        return;
    }
    const Sprite* body =
        first_instance_where<Sprite>(frames, kPartList, [](const Sprite& part) { return value(part, kPartKind) == 0; });
    if (body != nullptr) {
        AudioManager::set_channel_pan(desert_25_scene_2_cpp::kHelicopterChannel, sound_pan(frames, body->exact_x));
    }
}

// Steps run in clock order, and several of them jump the clock forward, so a step further down can
// fire in the same tick as the one that jumped. Moving a call up or down can therefore delay a
// step by a tick or make it miss its window.
void run_desert_25_scene_2(Frames& frames) {
    using namespace desert_25_scene_2_cpp;
    // Must come before follow_helicopter, which reads the two volumes that start puts into the
    // working store.
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        start(frames);
    }
    follow_helicopter(frames);
    if (scene_step_at(frames, 30)) {
        play_from_start(player_sprite(frames), "Scared");
        call_play_sound(frames, 15, 1.5, 0, 0);
        create_player_emote(frames, 27);
        set_value(camera_of(frames), kScrollShake, 4);
        each_part(frames, [](FrameObject& part) { part.set_position(1920, 1100); });
    }
    if (first_actor(frames, kRoyal) && scene_step_at(frames, 80)) {
        // The target is 150 to the right of where the player stands now; at speed 350 the Royal
        // needs a little over 0.4 seconds, and royal_arrives takes over from there.
        const double to = player_x(frames) + 150;
        for_each_actor(frames, kRoyal, [to](Sprite& a) {
            set_value(a, kDemoStayGrounded, 1);
            set_value(a, kDemoMoveX, to);
            set_value(a, kDemoSpeedX, 350);
        });
        each_instance(frames, kRoyalList, [](FrameObject& royal) { royal.set_visible(true); });
    }
    if (first_actor(frames, kRoyal)) royal_arrives(frames);
    if (room_scene_clock(frames) >= 260) {
        // Only the part of kind 0 is moved, down by 50 units a second, and with no upper clock
        // limit it goes on until the parts are destroyed.
        each_instance(frames, kPartList, [](FrameObject& part) {
            if (value(part, kPartKind) == 0) part.set_y(part.exact_y + 50 * frame_delta);
        });
    }
    if (scene_clock_in(frames, 160, 1480)) move_camera(frames);
    Store w = working(frames);
    // Setting the same target on several ticks changes nothing, so these two steps need no marker.
    // The audible change is gradual, since follow_helicopter eases the volume to the new target.
    if (scene_clock_in(frames, 240, 245)) w.set(kHeliTargetVolume, kNearVolume);
    if (scene_clock_in(frames, 1200, 1205)) w.set(kHeliTargetVolume, kFarVolume);
    if (first_actor(frames, kReader) && scene_step_at(frames, 1490)) box_at(frames, kReader, 378, -160, -240);
    if (first_actor(frames, kSlapper) && scene_clock_in(frames, 1700, 1800)) slap(frames);
    throw_book(frames);
    if (first_actor(frames, kReader) && scene_step_at(frames, 1930)) box_at(frames, kReader, 392, -80, -210);
    if (scene_clock_in(frames, 1942, 2750)) exit_walks(frames);
    // The fade is started inside carry_off, so it depends on the Royal's actor as well; the
    // handover below depends on the clock alone.
    if (room_scene_clock(frames) >= 2710 && first_actor(frames, kRoyal)) carry_off(frames);
    if (room_scene_clock(frames) >= kHandover) end_scene_2(frames);
    advance_room_scene_clock(frames);
    // Not again on the tick on which the scene already ended.
    if (room_scene_armed(frames, 2) && skip_confirmed(frames)) skip_scene_2(frames);
}
