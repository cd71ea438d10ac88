// The grabber arena's two floor platforms: asked by the behaviour ("el-move"
// 1), they tremble for 110 ticks, then slide 320 px sideways at 1200 px a
// second with a looping hum, carrying a player who stands on one, stop
// with a thud and a shake, and slide back the other way next time. Their
// clock stands still while the boss runs a move that aims at them. Also
// the leap target kept on the floor platform of the boss's side.
#include "audio/audio_manager.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace grabber_floors_cpp {

// "el-move": just started, trembling up to kSlideStart, then sliding.
constexpr double kStarted = 1;
constexpr double kSlideStart = 110;
constexpr double kSliding = 200;
constexpr double kSlideLength = 320;
constexpr double kSlideSpeed = 1200;
// How far the platforms tremble round their rest height: -6 to +4 px.
constexpr double kTrembleLow = 6;
constexpr int kTrembleSpread = 11;
// The hum loops on this audio channel (counted from 0) while they slide.
constexpr int kHumChannel = 2;
constexpr int kHumSound = 88;
constexpr double kHumRatio = 0.75;
constexpr double kHumDb = -6;
constexpr double kSlideShake = 15;
// The player is tested this far lower, to find what it stands on.
constexpr double kStandProbe = 2;

void start_slide(Frames& frames) {
    if (sound_effects_on(frames)) {
        AudioManager::play_sample(kHumSound, kHumChannel, 1);
        AudioManager::resume_channel(kHumChannel);
        AudioManager::set_channel_frequency(kHumChannel, kHumRatio);
        AudioManager::set_channel_volume(kHumChannel, effect_volume_db(frames, kHumDb));
        AudioManager::set_channel_pan(kHumChannel, 0);
    }
    each_instance_where(frames, kEffectsList, value_equals(kEffectsType, kShockwaveTrailEffect),
                        [](Sprite& e) { set_value(e, kEffectsVariable, 0); });
}

// A carried player pushed into a wall keeps its own "x", so that its
// movement holds it back.
void sync_player_x_clear_of_walls(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (!overlaps_obstacle(frames, player)) set_value(player, kMotherX, player.exact_x);
}

// The player stands on the first Object162 it touches 2 px lower; when
// that is a sliding platform, the player goes with it.
void carry_player(Frames& frames) {
    Sprite& player = player_controller(frames);
    const FrameObject* under = first_instance_where<FrameObject>(
        frames, kObject162List, [&player](const FrameObject& o) { return o.overlaps(player); });
    if (under != nullptr) set_global(frames, kGlobalCounter, under->get_fixed_value());
    player.set_y(player.exact_y - kStandProbe);
    const double stood_on = global(frames, kGlobalCounter);
    if (stood_on == 0) return;
    narrow(frames, kObject162List, [stood_on](const FrameObject& floor) { return floor.get_fixed_value() == stood_on; },
           [&] {
               const Sprite& floor = first_selected_of(frames, kObject162List);
               player.set_x(player.exact_x - kSlideSpeed * frame_delta * value(floor, kGrabberFloorSlideWay));
               sync_player_x_clear_of_walls(frames);
           });
}

// The end of a slide takes back its overshoot, so that every slide is
// exactly kSlideLength long, and turns the next one round.
void step_slide(Frames& frames) {
    const Store w = working(frames);
    set_global(frames, kGlobalCounter, 0);
    Sprite& player = player_controller(frames);
    player.set_y(player.exact_y + kStandProbe);
    carry_player(frames);
    if (w.number(kElMove2) > 0) return;
    const double overshoot = w.number(kElMove2);
    ObjectList& floors = frames.list(kObject162List);
    each_selected(floors, [overshoot](Sprite& floor) {
        floor.set_x(floor.exact_x - overshoot * value(floor, kGrabberFloorSlideWay));
    });
    each_selected(floors, [](Sprite& floor) { set_value(floor, kGrabberFloorSlideWay, -value(floor, kGrabberFloorSlideWay)); });
    w.set(kElMove, 0);
    AudioManager::pause_channel(kHumChannel);
    w.set(kElMove2, 0);
    call_play_sound_all_object162(frames, 23, 1.2, 0, -3);
    shake_camera(frames, kSlideShake);
}

void set_trembling(Frames& frames, double trembling) {
    each_selected(frames.list(kObject162List),
                  [trembling](Sprite& floor) { set_value(floor, kGrabberFloorTrembling, trembling); });
}

}  // namespace grabber_floors_cpp

void run_grabber_floor_cycle(Frames& frames) {
    using namespace grabber_floors_cpp;
    const Store w = working(frames);
    ObjectList& floors = frames.list(kObject162List);
    if (w.number(kElMove) == kStarted) {
        w.set(kElMove2, kSlideLength);
        call_play_sound_all_object162(frames, 69, 0.7, 0, -2);
        set_trembling(frames, 1);
    }
    each_selected(floors, [](Sprite& floor) { floor.set_y(value(floor, kGrabberFloorRestY)); });
    if (!grabber_move_holds_floors(w.number(kMeMove1))) w.add(kElMove, sixtieths());
    if (w.number(kElMove) < kSlideStart) {
        each_selected(floors, [](Sprite& floor) {
            floor.set_y(value(floor, kGrabberFloorRestY) - kTrembleLow + random(kTrembleSpread));
        });
    }
    if (w.number(kElMove) >= kSlideStart && w.number(kElMove) < kSliding) {
        w.set(kElMove, kSliding);
        call_play_sound_all_object162(frames, 80, 0.6, 0, -3);
        set_trembling(frames, 0);
        start_slide(frames);
    }
    if (w.number(kElMove) >= kSliding) {
        each_selected(floors, [](Sprite& floor) {
            floor.set_x(floor.exact_x - kSlideSpeed * frame_delta * value(floor, kGrabberFloorSlideWay));
        });
        w.subtract(kElMove2, kSlideSpeed * frame_delta);
        step_slide(frames);
    }
}

void follow_grabber_floor_target(Frames& frames) {
    const Store w = working(frames);
    if (!(w.number(kLeapProgress) > 0)) w.set(kMeFollowFloor, 0);
    const ObjectList& npcs = frames.list(kNpcList);
    const double centre = w.number(kMeCenter);
    int k = 0;
    narrow(frames, kObject162List, is_grabber_floor, [&] {
        narrow(frames, kObject162List, [&](const FrameObject& floor) {
            const FrameObject* npc = nth_instance_round(npcs, k++);
            return npc != nullptr && value(floor, kGrabberFloorSide) == sign_of(npc->exact_x - centre);
        }, [&] { w.set(kLeapToX, first_selected_of(frames, kObject162List).exact_x); });
    });
}
