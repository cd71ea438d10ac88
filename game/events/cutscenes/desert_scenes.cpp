// The story scenes of area "desert": the dispatch by room, the chain of
// room 25's four scenes and the steps they share, and room 25's scene 1
// (Chrome talks, kicks an actor away and the player is sent on to room 17).
#include <cmath>
#include <optional>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/n_tolo.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/cutscenes/desert_scenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/event_state.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace desert_scenes_cpp {

using desert_scene::box_at_actor;
using desert_scene::set_animation;

// Room 25's scenes by the armed number; each row reads the number afresh,
// so scene 2 handing over to 3 runs 3 on the same tick, while 3 handing
// over to 4 runs 4 from the next.
constexpr RoomSceneRow kRoom25Scenes[] = {
    {"25+", 1, run_desert_25_scene_1},
    {"25+", 2, run_desert_25_scene_2},
    {"25+", 4, run_desert_25_scene_4},
    {"25+", 3, run_desert_25_scene_3},
};

// Room 25's row only hands on: run_scene_desert_25 walks kRoom25Scenes, where the armed number
// picks the scene.
constexpr RoomSceneRow kDesertScenes[] = {
    {"2+", 0, run_desert_room_2_scene},
    {"4+", 0, run_desert_room_4_scene},
    {"18+", 0, run_desert_room_18_scenes},
    {"25+", 0, run_scene_desert_25},
};

// Ids of the actors in scene 1, compared with each actor's kDemoId. Doubles, like the ids and
// values the helpers take.
constexpr double kChrome = 1;
constexpr double kKicked = 2;
constexpr double kCocky = 3;

// The fade starts at 1375 and takes kFadeLength, 100 units, so it is fully black just as the scene
// ends at 1475. Move one of these and the others have to follow.
constexpr double kFadeFrom = 1375;
constexpr double kSceneEnd = 1475;
// The fade is black this many units of the clock after it starts.
constexpr double kFadeLength = 100;

const int kToloList = kNToloList;

// Only sets the goal; nothing moves here. `to` is an absolute x, so callers add their distance to
// exact_x, and the speed stays positive for a walk to the left too (x - 320 at 90).
void walk(Sprite& actor, double to, double speed) {
    set_animation(actor, "Walk");
    set_value(actor, kDemoAnimStart, 0);
    set_value(actor, kDemoMoveX, to);
    set_value(actor, kDemoSpeedX, speed);
}

// A positive speed moves the view left. Calls in the same tick add up, which the scene relies on:
// 37.5 and 25 together give 62.5 pixels a second.
void pan_camera(Frames& frames, double speed) {
    Sprite& view = camera(frames);
    view.set_x(view.exact_x - speed * frame_delta);
}

// The caller must set kGlobalCounter to 0 first. The four puffs then leave in directions -60, -20,
// 20 and 60, starting half the actor's height above its point, and the counter ends at 160.
void make_kick_smoke(Frames& frames, const Sprite& kicked) {
    const double y = kicked.exact_y - kicked.get_scaled_height() / 2.0f;
    for (int n = 0; n < 4; ++n) {
        Sprite& puff = spawn_at(frames, create_Effects, kicked.exact_x, y, kLayerSprites);
        play_from_start(puff, "Smoke 2");
        set_value(puff, kEffectsMoveSpeed, 300);
        set_value(puff, kEffectsMoveDir, global(frames, kGlobalCounter) - 60);
        add_global(frames, kGlobalCounter, 40);
    }
}

// Chrome walks off while the kicked actor is only marked with kDemoDestroy. Such a mark can still
// be taken back, as keep_scene_actors does.
void send_desert_25_actors_off(Frames& frames) {
    for_each_actor(frames, kChrome, [](Sprite& a) {
        walk(a, a.exact_x - 320, 90);
        set_value(a, kDemoDirection, -1);
    });
    for_each_actor(frames, kKicked, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
}

// Frame 5 can last several ticks, so this may stay true for a while. The caller also asks that the
// kicked actor be at rest, which ends with the first hit.
bool chrome_kicks(Frames& frames) {
    return first_instance_where<Sprite>(frames, kChromeList, [](const Sprite& s) {
               return s.is_animation("Kick") && s.get_frame() == 5;
           }) != nullptr;
}

void run_desert_25_kick(Frames& frames) {
    // Moving the clock to 725 makes this test false on later ticks. That matters because the goal
    // is relative: repeated, it would keep running 64 pixels ahead of Chrome.
    if (first_actor(frames, kChrome) && room_scene_clock(frames) < 725) {
        set_scene_clock(frames, 725);
        for_each_actor(frames, kChrome, [](Sprite& a) { walk(a, a.exact_x + 64, 150); });
    }
    // The kick waits for the walk to end instead of a fixed time. If Chrome arrives at clock 760,
    // say, the clock jumps to 800, which closes the window, so the kick starts a single time.
    if (actor_at_rest(frames, kChrome) && scene_clock_in(frames, 725, 800)) {
        set_scene_clock(frames, 800);
        for_each_actor(frames, kChrome, [](Sprite& a) { set_animation(a, "Kick"); });
    }
    // The rest test also guards the dereference below: with no kicked actor there is nobody to
    // read the position from.
    if (chrome_kicks(frames) && actor_at_rest(frames, kKicked)) {
        const Sprite& kicked = *first_actor(frames, kKicked);
        const double x = kicked.exact_x;
        for_each_actor(frames, kKicked, [](Sprite& a) {
            // An actor already in flight keeps its goal; without this its 1280 pixels would be
            // counted again from the new place.
            if (value(a, kDemoSpeedX) != 0) return;
            set_animation(a, "Kicked");
            set_value(a, kDemoMoveX, a.exact_x + 1280);
            set_value(a, kDemoSpeedX, 1000);
        });
        call_play_sound_all_n_chrome_demo(frames, 13, 0.9, x, 1);
        call_play_sound_all_n_chrome_demo(frames, 63, 0.7, x, 2);
        set_value(camera(frames), kScrollShake, 5);
        // make_kick_smoke counts its directions up from this zero.
        set_global(frames, kGlobalCounter, 0);
        make_kick_smoke(frames, kicked);
    }
    if (first_actor(frames, kChrome) && scene_clock_in(frames, 860, 900)) {
        set_scene_clock(frames, 900);
        for_each_actor(frames, kChrome, [](Sprite& a) { set_animation(a, "Default"); });
    }
    // It falls as it flies.
    for_each_actor(frames, kKicked, [](Sprite& a) {
        // A positive speed means the kick has landed. kDemoVariable holds the falling speed, which
        // grows by 360 a second: half a second into the flight it is 180 pixels a second.
        if (value(a, kDemoSpeedX) <= 0) return;
        add_value(a, kDemoVariable, 360 * frame_delta);
        a.set_y(a.exact_y + value(a, kDemoVariable) * frame_delta);
    });
    // The caller runs this function only in the clock window from 720 to 1005, so this step at
    // 1000 sits just inside it. A step placed later would need a wider window.
    if (first_actor(frames, kChrome) && scene_step_at(frames, 1000)) {
        send_desert_25_actors_off(frames);
    }
}

// Each new backdrop goes behind everything drawn so far, so the one made last ends up furthest
// back. The position is cut to whole pixels and the size doubled from its current scale.
Sprite& make_backdrop(Frames& frames, double x, double y, int frame) {
    Sprite& backdrop = spawn_at(frames, create_object_258, std::trunc(x), std::trunc(y), kLayerSprites);
    backdrop.force_frame(frame);
    backdrop.move_to_back();
    backdrop.set_width(backdrop.get_scaled_width() * 2);
    backdrop.set_height(backdrop.get_scaled_height() * 2);
    return backdrop;
}

void pose_desert_25_cocky(Frames& frames) {
    // This comes on top of the caller's 50, so the view moves at 125 pixels a second from 975 to
    // 1335.
    if (scene_clock_in(frames, 975, 1335)) {
        pan_camera(frames, 75);
    }
    // The caller starts at 960, so the pose has only the units up to 965 to happen in. The marker
    // then limits it to one go; otherwise the actor would shift 36 left and 16 up on every tick.
    const bool pose = room_scene_clock(frames) < 965 && first_actor(frames, kCocky) != nullptr;
    if (once(frames, LevelMarker::kDesert25CockyPose, pose)) {
        // From back to front: the frame-33 backdrop, the Tolos, the frame-32 one.
        if (const Sprite* tolo = first_instance_where<Sprite>(frames, kToloList, [](const Sprite&) { return true; })) {
            // Both backdrops stand at the first Tolo's point. With no Tolo there are no backdrops,
            // but the actor is still posed.
            const double x = tolo->exact_x;
            const double y = tolo->exact_y;
            make_backdrop(frames, x, y, 32);
            each_instance<Sprite>(frames, kToloList, [](Sprite& s) { s.move_to_back(); });
            make_backdrop(frames, x, y, 33);
        }
        for_each_actor(frames, kCocky, [](Sprite& a) {
            set_animation(a, "Cocky");
            // The same start and end frame holds the animation on frame 4.
            set_value(a, kDemoAnimStart, 4);
            set_value(a, kDemoAnimEnd, 4);
            a.set_y(a.exact_y - 16);
            a.set_x(a.exact_x - 36);
        });
    }
    for_each_actor(frames, kChrome, [](Sprite& a) {
        // Speed 0 while still in "Walk" means the goal is reached. Other animations are left
        // alone.
        if (string(a, kDemoStrAnimation) == "Walk" && value(a, kDemoSpeedX) == 0) set_animation(a, "Default");
    });
}

// Works out both values from the clock, not from the last tick. At 1400 the opacity is 25 and the
// alpha 25 / 100 * 255 = 63.75, cut to 63; at 1475 they are 100 and 255.
void fade_scene_1(Frames& frames) {
    const double clock = room_scene_clock(frames);
    each_instance<Sprite>(frames, kEffectsList, [clock](Sprite& e) {
        if (value(e, kEffectsType) != kBlackOverlayType) return;
        set_value(e, kEffectsOpacity, clock - kFadeFrom);
        Color& color = e.blend_color;
        color.set(color.r, color.g, color.b, scene_alpha(std::trunc((clock - kFadeFrom) / kFadeLength * 255)));
    });
}

// The way out shared by the normal end and the skip. Both call end_room_scene before it.
void leave_for_room_17(Frames& frames) {
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    call_routine(frames, kReleasePlayer);
    request_room_transition(frames, "desert", "17+");
    set_flag(frames, LevelFlag::kRoomScenes, false);
}

}  // namespace desert_scenes_cpp

// Start and end frames are not touched, so a caller that needs a different range has to write them
// itself, as walk and pose do.
void desert_scene::set_animation(Sprite& actor, const char* animation) {
    set_string(actor, kDemoStrAnimation, animation);
    set_value(actor, kDemoNextAnim, 0);
}

void desert_scene::pose(Sprite& actor, const char* animation, double from) {
    set_animation(actor, animation);
    set_value(actor, kDemoAnimStart, from);
}

void desert_scene::pose(Sprite& actor, const char* animation, double from, double to) {
    pose(actor, animation, from);
    set_value(actor, kDemoAnimEnd, to);
}

void desert_scene::box_at_actor(Frames& frames, const Sprite& actor, double line, double dx, double dy) {
    create_scene_dialogue_box(frames, actor.exact_x + dx, actor.exact_y + dy, line);
}

void desert_scene::box_at(Frames& frames, double id, double line, double dx, double dy) {
    if (const Sprite* actor = first_actor(frames, id)) box_at_actor(frames, *actor, line, dx, dy);
}

void desert_scene::show_player_frame(Frames& frames, const char* animation, int frame) {
    Sprite& robin = player_sprite(frames);
    robin.set_animation(animation);
    robin.force_frame(frame);
}

// Marks actors without removing them. keep_scene_actors has to come after this, since it works by
// clearing the mark again on the ids it spares.
void desert_scene::destroy_every_actor(Frames& frames) {
    each_instance(frames, kDemoList, [](FrameObject& a) { set_value(a, kDemoDestroy, 1); });
}

void desert_scene::keep_scene_actors(Frames& frames) {
    each_instance(frames, kDemoList, [](FrameObject& a) {
        const double id = value(a, kDemoId);
        if (id == 1 || in_range(id, 12, 15)) set_value(a, kDemoDestroy, 0);
    });
}

// The flag is read before the table is emptied, as it lives in that same table. It comes back as
// 1, whatever value it held.
void desert_scene::clear_working_keeping_skip(Frames& frames) {
    Store w = working(frames);
    const bool skipped = w.has(kSkipScene);
    w.table().clear();
    if (skipped) w.insert(kSkipScene, 1);
}

// Before `from` no alpha is passed on at all, which differs from passing 0. After it the alpha
// climbs two percent a unit: 25 units past clear_until gives 127.5, cut to 127.
void desert_scene::fade_overlays(Frames& frames, double from, double clear_until) {
    const double clock = room_scene_clock(frames);
    std::optional<int> alpha;
    if (clock >= from) alpha = double_to_int(std::trunc((clock - clear_until) * 2 / 100 * 255));
    keep_black_overlays(frames, alpha);
}

// The counter starts at 230, so the puffs move in directions 230 and 310, and it is left at 390.
// The start x is scattered around the landing point.
void desert_scene::make_landing_puffs(Frames& frames, double x, double y) {
    set_global(frames, kGlobalCounter, 230);
    for (int n = 0; n < 2; ++n) {
        const double puff_x = x - 24 + random(49);
        Sprite& puff = spawn_at(frames, create_Effects, puff_x, std::trunc(y), kLayerSprites);
        play_from_start(puff, "Smoke 1");
        set_value(puff, kEffectsMoveSpeed, 150);
        set_value(puff, kEffectsMoveDir, global(frames, kGlobalCounter));
        add_global(frames, kGlobalCounter, 80);
    }
}

// The sprite's offset of 36 belongs to the bed pose and must go back to 0 when the player gets up.
// The controller's own x is set from kMotherX at once, rounded.
void desert_scene::lay_player_on_bed(Frames& frames, double shift) {
    show_player_frame(frames, "Bed", 14);
    set_value(player_sprite(frames), kRobinOffY, 36);
    Sprite& player = player_controller(frames);
    add_value(player, kMotherX, shift);
    player.set_x(round_half_up(value(player, kMotherX)));
}

// The speed is three times the distance left plus a steady 30: from x 824 it is 630 pixels a
// second. The steady part balances the pull at 1034, ten pixels past the middle.
void desert_scene::ease_camera_to_arena_23(Frames& frames) {
    Sprite& view = camera(frames);
    view.set_x(view.exact_x + (kArena23Middle - view.exact_x) * 3 * frame_delta + 30 * frame_delta);
}

void desert_scene::release_channel(int channel) {
    AudioManager::set_channel_locked(channel, false);
    AudioManager::pause_channel(channel);
}

void run_scene_desert(Frames& frames) { run_room_scene_table(frames, desert_scenes_cpp::kDesertScenes); }

void run_scene_desert_25(Frames& frames) { run_room_scene_table(frames, desert_scenes_cpp::kRoom25Scenes); }

// The clock advances at the very end, so the steps of one tick share one value, except where
// run_desert_25_kick moves it forward. Steps are written in clock order, and several windows
// overlap on purpose.
void run_desert_25_scene_1(Frames& frames) {
    using namespace desert_scenes_cpp;
    Sprite& reference = reference_object(frames);
    if (room_scene_clock(frames) == 1 && first_actor(frames, kChrome)) {
        for_each_actor(frames, kChrome, [](Sprite& a) {
            set_animation(a, "Sit");
            set_value(a, kDemoAnimStart, 5);
            set_value(a, kDemoAnimEnd, 5);
        });
        set_string(reference, kReferenceStrSongRequest, "chrome,4,1");
        set_value(reference, kReferenceSceneValue29, -1);
    }
    if (scene_step_at(frames, 40)) {
        call_routine(frames, kShowSkipPrompt);
    }
    // The window is five units wide and may cover several ticks; the marker keeps the change to
    // one of them.
    if (once(frames, LevelMarker::kDesert25Chrome345, scene_clock_in(frames, 345, 350))) {
        set_value(reference, kReferenceSceneValue29, 1);
    }
    // 62.5 pixels a second until 535, then 25 until 550.
    if (scene_clock_in(frames, 65, 535)) pan_camera(frames, 37.5);
    if (scene_clock_in(frames, 65, 550)) pan_camera(frames, 25);
    if (const Sprite* chrome = first_actor(frames, kChrome)) {
        const Sprite& at = *chrome;
        if (scene_step_at(frames, 570)) {
            call_update_music_all_demo(frames, 2, 1, 1, 0);
            box_at_actor(frames, at, 345, -96, -215);
        }
        if (scene_step_at(frames, 640)) box_at_actor(frames, at, 355, 304, -65);
        if (scene_step_at(frames, 700)) box_at_actor(frames, at, 357, -96, -260);
    }
    if (scene_clock_in(frames, 720, 1005)) {
        run_desert_25_kick(frames);
    }
    // Overlaps the kick's window from 960 to 1005, so the camera is already on its way when Chrome
    // is sent off at 1000.
    if (scene_clock_in(frames, 960, 1350)) {
        pan_camera(frames, 50);
        pose_desert_25_cocky(frames);
    }
    if (const Sprite* cocky = first_actor(frames, kCocky); cocky && scene_step_at(frames, 1355)) {
        box_at_actor(frames, *cocky, 358, -160, -210);
    }
    // Made five units before the fade begins, at opacity 0 and sized to the view. From 1375 on
    // fade_scene_1 finds it by its type.
    if (scene_step_at(frames, 1370)) {
        Sprite* overlay = create_black_overlay(frames);
        overlay->set_width(static_cast<float>(global(frames, kGlobalViewWidth)));
        overlay->set_height(static_cast<float>(global(frames, kGlobalViewHeight)));
        set_value(*overlay, kEffectsOpacity, 0);
    }
    const bool fading = room_scene_clock(frames) >= kFadeFrom;
    if (fading) {
        fade_scene_1(frames);
    }
    // `fading` stays true until the end of the scene, so without the marker the music would be
    // started anew on every tick.
    if (once(frames, LevelMarker::kDesert25FadeMusic, fading)) {
        call_play_track(frames, 1);
        call_update_music(frames, 1, 1, 0.25, 0);
    }
    if (room_scene_clock(frames) >= kSceneEnd) {
        end_room_scene(frames);
        leave_for_room_17(frames);
    }
    // Works at any clock: it ends the scene, puts scene value 29 to 0 and leaves by the same steps
    // as the normal end.
    if (skip_confirmed(frames)) {
        end_room_scene(frames);
        call_play_track_all_object220(frames, 1);
        call_update_music_all_object220(frames, 1, 1, 2, 0);
        set_value(reference, kReferenceSceneValue29, 0);
        leave_for_room_17(frames);
    }
    advance_room_scene_clock(frames);
}
