// House room 2, scene 4, the night escape: a dream of a swelling rumble
// that fades to black, the waking in bed, and the escape with the companion
// through the blue night until the player runs out.
#include <cmath>
#include <optional>
#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object18.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/shared_routines.h"
#include "game/events/mechanics/mechanics.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace house_2_scene_4_cpp {

constexpr double kHenetta = 20;
constexpr double kElro = 21;
constexpr double kMina = 25;
constexpr double kWakeAt = 680;
constexpr double kEscapeFrom = 800;
constexpr double kRunOutFrom = 1400;
constexpr double kLateSkipFrom = 955;
constexpr double kSceneEnd = 1975;
constexpr double kSecondOverlayType = -1848;
constexpr float kSecondOverlayWidth = 1024;
constexpr float kSecondOverlayHeight = 768;
constexpr int kBurstChannel = 0;   // the bursts in it
constexpr int kHissChannel = 2;    // the hiss of the lifting object
constexpr double kBedX = 5296;
constexpr double kBedY = 1376;
constexpr int kBedFrame = 9;
constexpr double kRunSpeed = 500;
constexpr double kFloorY = 458;
constexpr const char* kRoadblockRequest = "4,roadblock";
constexpr int kPieceFrame = 2;
constexpr int kLiftFrame = 9;

// The rumble's volume: `db` and the settings' offset.
void rumble_volume(Frames& frames, double db) {
    AudioManager::set_channel_volume(kLoopChannel, effect_volume_db(frames, db));
}

void start_channel(int sound, int channel, double ratio) {
    AudioManager::play_sample(sound, channel, 0);
    AudioManager::resume_channel(channel);
    AudioManager::set_channel_frequency(channel, ratio);
}

// The boxes of the dream and the waking are placed by the view's width, the
// ones of the escape by the room's.
void escape_box(Frames& frames, double line, double dx, double dy) {
    const double x = reference_object(frames).exact_x + global(frames, kGlobalViewWidth) / 2 + dx;
    create_scene_dialogue_box(frames, x, scene_view_y(frames, dy), line);
}

void shake(Frames& frames, double strength) {
    Sprite& view = camera(frames);
    set_value(view, kScrollShakeVel, strength);
    set_value(view, kScrollShake, 4);
}

bool overlay_of(const FrameObject& e, double type) { return value(e, kEffectsType) == type; }

// The player back in bed, in the dark.
void into_bed(Frames& frames) {
    Sprite& player = player_controller(frames);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    set_value(player, kMotherX, kBedX);
    set_value(player, kMotherY, kBedY);
    set_value(player, kMotherDirection, 1);
    Sprite& robin = player_sprite(frames);
    robin.set_visible(true);
    robin.set_animation("Bed");
    robin.force_frame(kBedFrame);
}

bool is_equipment(const FrameObject& o, double x, double y) { return o.exact_x == x && o.exact_y == y; }

void set_up(Frames& frames) {
    each_instance(frames, kTileList, [](FrameObject& o) {
        if (is_equipment(o, 368, 244)) o.destroy();
    });
    Sprite& henetta = spawn_at(frames, create_N_Henetta, 914, 308, kLayerSprites);
    Sprite& sleeper = create_linked_actor(frames, henetta, kHenetta);
    set_string(sleeper, kDemoStrAnimation, "Bed");
    set_value(sleeper, kDemoDirection, -1);
    Sprite& elro = spawn_at(frames, create_N_Elro, 818, 544, kLayerSprites);
    Sprite& guard = create_linked_actor(frames, elro, kElro);
    set_string(guard, kDemoStrAnimation, "Sword");
    set_value(guard, kDemoAnimStart, 1);
    set_value(guard, kDemoAnimEnd, 1);
    set_value(guard, kDemoDirection, -1);
}

// ---------------------------------------------------------------------------
// The dream.

void rumble_burst(Frames& frames) {
    start_channel(29, kBurstChannel, 0.2);
    spawn_floor_smoke(frames, kFloorY, kLayerSprites);
}

void lift(Frames& frames) {
    Sprite& reference = reference_object(frames);
    add_value(reference, kReferenceSceneTimer2, sixtieths());
    each_instance<Sprite>(frames, kObject162List, [](Sprite& o) {
        if (value(o, kObject162Kind) != kObject162KindFoeBody) return;
        o.set_angle(static_cast<float>(o.get_angle() + 1000 * frame_delta));
        o.set_y(o.exact_y - 40 * frame_delta);
    });
    if (value(reference, kReferenceSceneTimer2) < 8) {
        return;
    }
    add_value(reference, kReferenceSceneTimer2, -8);
    const int a = random(96);
    const int b = random(96);
    Sprite& smoke = spawn_at(frames, create_Effects, 640 + a - b, 544, kLayerSprites);
    smoke.set_animation("Smoke 2");
    set_value(smoke, kEffectsMoveSpeed, 200 + random(201));
    set_value(smoke, kEffectsMoveDir, 270);
    if (sound_effects_on(frames)) {
        start_channel(32, kHissChannel, 0.4);
    }
}

void dream(Frames& frames) {
    Sprite& reference = reference_object(frames);
    if (scene_step_at(frames, 100)) {
        call_routine(frames, kShowSkipPrompt);
        if (sound_effects_on(frames)) {
            AudioManager::play_sample(33, kLoopChannel, 1);
            AudioManager::resume_channel(kLoopChannel);
            rumble_volume(frames, -30);
        }
    }
    if (scene_clock_in(frames, 105, 305)) rumble_volume(frames, (room_scene_clock(frames) - 105) / 200 * 35 - 30);
    if (scene_clock_in(frames, 180, 255)) shake(frames, 2);
    if (scene_clock_in(frames, 255, 405)) {
        shake(frames, 4);
        add_value(reference, kReferenceSceneTimer1, sixtieths());
        if (value(reference, kReferenceSceneTimer1) >= 8) {
            add_value(reference, kReferenceSceneTimer1, -8);
            play_floor_rumble(frames, kBurstChannel, -4);
        }
    }
    if (first_actor(frames, kElro) != nullptr && scene_step_at(frames, 305)) {
        call_play_sound_all_demo(frames, 12, 1.5, first_sprite(frames, type_list("N_Elro")).exact_x, 0);
        for_each_actor(frames, kElro, [](Sprite& a) {
            set_value(a, kDemoAnimStart, 3);
            set_value(a, kDemoAnimEnd, 3);
        });
    }
    if (scene_step_at(frames, 400)) {
        rumble_volume(frames, 8);
        Sprite& lifted = spawn_at(frames, create_object_162, 640, 614, kLayerSprites);
        set_value(lifted, kObject162Kind, kObject162KindFoeBody);
        lifted.force_frame(kLiftFrame);
    }
    if (scene_clock_in(frames, 405, 600)) {
        shake(frames, 8);
        add_value(reference, kReferenceSceneTimer1, sixtieths());
        if (value(reference, kReferenceSceneTimer1) >= 6) {
            add_value(reference, kReferenceSceneTimer1, -6);
            rumble_burst(frames);
        }
    }
    if (scene_clock_in(frames, 460, 600)) lift(frames);
    if (scene_clock_in(frames, 600, 605)) {
        AudioManager::pause_channel(kBurstChannel);
        AudioManager::pause_channel(kHissChannel);
        call_play_sound(frames, 29, 0.5, 0, -3);
        call_play_sound(frames, 27, 0.7, 0, 0);
        into_bed(frames);
    }
    if (scene_clock_in(frames, 605, 800)) rumble_volume(frames, 8 - (room_scene_clock(frames) - 605) / 6);
    if (scene_step_at(frames, 795)) {
        set_value(reference, kReferenceSceneTimer1, 0);
        set_value(reference, kReferenceSceneTimer2, 0);
        set_value(reference, kReferenceCameraHeld, 1);
        AudioManager::pause_channel(kLoopChannel);
        Sprite& view = camera(frames);
        view.set_y(view.exact_y + 48);
        if (global(frames, kGlobalBuildSwitch) == kDemoBuild) {
            // The demo ends at the waking.
            set_flag(frames, LevelFlag::kRoomScenes, false);
            return_to_title_menu(frames);
        }
    }
}

// ---------------------------------------------------------------------------
// The escape.

void lockpick(Frames& frames) {
    for (const int list : {type_list("Object238"), type_list("Object237"), kObject18List, type_list("Object239")}) {
        each_instance(frames, list, [](FrameObject& o) { tint_with(o, Color{14, 134, 254, 255}); });
    }
    const Sprite& player = player_controller(frames);
    set_string(level_controller(frames), kLevelControllerStrWeather, number_to_string(player.exact_x) + ",576");
    Sprite& mina = spawn_at(frames, create_N_Mina, 5438, 1376, kLayerSprites);
    mina.move_behind(player_sprite(frames));
    Sprite& actor = create_linked_actor(frames, mina, kMina);
    set_string(actor, kDemoStrAnimation, "Lockpick");
    set_value(actor, kDemoNextAnim, 0);
    set_value(actor, kDemoAnimStart, 4);
    set_value(actor, kDemoAnimEnd, 6);
    struct Spot {
        double x, y;
    };
    for (const Spot& s : {Spot{5280, 992}, Spot{5344, 992}, Spot{6048, 1376}}) {
        Sprite& piece = spawn_at(frames, create_object_162, s.x, s.y, kLayerSprites);
        piece.force_frame(kPieceFrame);
        set_value(piece, kObject162Kind, kKindLiftableBox);
    }
}

void run_mina(Frames& frames, double to_x, double direction) {
    for_each_actor(frames, kMina, [&](Sprite& a) {
        set_string(a, kDemoStrAnimation, "Run");
        set_value(a, kDemoNextAnim, 0);
        set_value(a, kDemoAnimStart, 0);
        if (direction != 0) set_value(a, kDemoDirection, direction);
        set_value(a, kDemoMoveX, to_x);
        set_value(a, kDemoSpeedX, kRunSpeed);
    });
}

void escape(Frames& frames) {
    if (scene_step_at(frames, 850)) lockpick(frames);
    if (scene_step_at(frames, 955)) call_routine(frames, kShowSkipPrompt);
    if (scene_step_at(frames, 1000)) escape_box(frames, 167, -416, 376);
    if (scene_step_at(frames, 1080)) {
        Sprite& view = camera(frames);
        set_value(view, kScrollShake, 10);
        set_value(view, kScrollShakeVel, 15);
        call_play_sound(frames, 27, 0.8, 0, -4);
        Sprite& blast = spawn_at(frames, create_Effects, 5504, 1281, kLayerFront);
        blast.set_animation("Explosion 2");
        set_width(blast, blast.get_image_width() * 3.0);
        set_height(blast, blast.get_image_height() * 3.0);
    }
    if (scene_step_at(frames, 1095)) {
        escape_box(frames, 170, -361, 456);
        call_play_sound(frames, 12, 0.8, 0, 0);
        set_string(player_sprite(frames), kRobinStrInteract, kRoadblockRequest);
    }
    if (scene_step_at(frames, 1250)) escape_box(frames, 171, -416, 376);
    if (first_actor(frames, kMina) != nullptr && scene_step_at(frames, 1260)) run_mina(frames, 5884, 0);
    if (scene_clock_in(frames, 1265, 1400) && actor_at_rest(frames, kMina)) {
        set_scene_clock(frames, 1400);
        escape_box(frames, 172, -116, 376);
    }
}

// Each companion actor faces the player from the enemy paired with it.
void face_player(Frames& frames) {
    ObjectList& enemies = frames.list(kNpcList);
    const int n = enemies.instance_count();
    const double player_x = value(player_controller(frames), kMotherX);
    int k = 0;
    for_each_actor(frames, kMina, [&](Sprite& a) {
        const FrameObject* enemy = n > 0 ? enemies.instance(k % n + 1) : enemies.first_instance();
        ++k;
        set_value(a, kDemoDirection, sign_of(player_x - (enemy != nullptr ? enemy->exact_x : 0)));
    });
}

void run_out(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    if (first_actor(frames, kMina) != nullptr && scene_step_at(frames, 1450)) run_mina(frames, 5722, -1);
    if (scene_clock_in(frames, 1455, 1550) && actor_at_rest(frames, kMina)) {
        set_scene_clock(frames, 1550);
        escape_box(frames, 174, -146, 376);
        each_instance(frames, kMinaList, [](FrameObject& m) { m.move_to_front(); });
    }
    if (first_actor(frames, kMina) != nullptr && scene_step_at(frames, 1555)) run_mina(frames, 5374, -1);
    if (scene_clock_in(frames, 1560, 1650) && actor_at_rest(frames, kMina)) {
        set_scene_clock(frames, 1650);
        escape_box(frames, 176, -466, 376);
    }
    if (scene_step_at(frames, 1720)) escape_box(frames, 181, -466, 376);
    if (scene_step_at(frames, 1770)) escape_box(frames, 185, -466, 376);
    if (scene_step_at(frames, 1815)) {
        robin.resume_animation();
        robin.set_animation_speed(12);
    }
    if (scene_clock_in(frames, 1838, 1845)) {
        set_scene_clock(frames, 1845);
        play_from_start(robin, "Land");
        call_play_sound(frames, 10, 1.25, value(player, kMotherX), 0);
    }
    if (scene_step_at(frames, 1880)) escape_box(frames, 187, -466, 376);
    if (scene_clock_in(frames, 1900, 1943)) {
        add_value(player, kMotherX, kRunSpeed * frame_delta);
        robin.move_to_front();
        ensure_playing(robin, "Running");
        face_player(frames);
    }
    if (scene_clock_in(frames, 1943, 1950)) {
        set_scene_clock(frames, 1950);
        robin.set_animation("Stills");
        robin.force_frame(1);
    }
    auto at_door = [](const FrameObject& o) { return is_equipment(o, 5680, 1376); };
    if (first_instance_where(frames, kTileList, at_door) != nullptr && scene_step_at(frames, 1960)) {
        call_play_sound_all_object219(frames, 14, 1, value(player, kMotherX), 0);
        each_instance(frames, kTileList, [&](FrameObject& o) {
            if (at_door(o)) o.destroy();
        });
    }
    if (room_scene_clock(frames) >= kSceneEnd) {
        end_room_scene(frames);
        set_value(reference_object(frames), kReferenceCameraHeld, 0);
        hand_control_back(frames);
        destroy_skip_prompt(frames);
        if (global(frames, kGlobalBuildSwitch) == kDemoBuild) working(frames).insert(kEndDemo, 0);
    }
}

// ---------------------------------------------------------------------------
// The overlays: the fade to black of the dream and the second one through
// which the waking fades back in.

void overlays(Frames& frames) {
    const double clock = room_scene_clock(frames);
    if (scene_step_at(frames, 480)) create_black_overlay(frames);
    each_instance<Sprite>(frames, kEffectsList, [&](Sprite& e) {
        if (!overlay_of(e, kSecondOverlayType)) return;
        e.set_width(kSecondOverlayWidth);
        e.set_height(kSecondOverlayHeight);
        e.move_to_front();
        if (clock == 855) {
            e.blend_color.set(e.blend_color.r, e.blend_color.g, e.blend_color.b, 255);
            set_value(e, kEffectsSubOpacity, 60);
        }
    });
    keep_black_overlays(frames, scene_clock_in(frames, 485, 630)
                                    ? std::optional<int>(scene_alpha(std::trunc(static_cast<float>((clock - 485) / 100 * 255))))
                                    : std::nullopt);
    each_instance<Sprite>(frames, kEffectsList, [&](Sprite& e) {
        if (!overlay_of(e, kBlackOverlayType)) return;
        e.move_to_front();
        if (clock < kWakeAt || value(e, kEffectsSubOpacity) != 0) return;
        e.blend_color.set(e.blend_color.r, e.blend_color.g, e.blend_color.b, 255);
        set_value(e, kEffectsSubOpacity, 60);
        Sprite& second = create_black_shade(frames, kSecondOverlayType);
        second.set_width(kSecondOverlayWidth);
        second.set_height(kSecondOverlayHeight);
        second.move_to_back();
        destroy_skip_prompt(frames);
    });
}

void early_skip(Frames& frames) {
    set_scene_clock(frames, kWakeAt);
    into_bed(frames);
    AudioManager::pause_channel(kBurstChannel);
    each_instance(frames, kEffectsList, [](FrameObject& e) {
        if (overlay_of(e, kBlackOverlayType)) e.destroy();
    });
    create_black_shade(frames, kSecondOverlayType).move_to_back();
}

void late_skip(Frames& frames) {
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, 5646);
    play_from_start(player_sprite(frames), "Default");
    end_room_scene(frames);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    set_value(player, kMotherCutscene, 0);
    set_value(player, kMotherDirection, 1);
    call_routine(frames, kReleasePlayer);
    set_string(player_sprite(frames), kRobinStrInteract, kRoadblockRequest);
    for_each_actor(frames, kMina, [](Sprite& a) {
        reset_actor_pose(a);
        set_value(a, kDemoDirection, 1);
        set_value(a, kDemoMoveX, 0);
        set_value(a, kDemoSpeedX, 0);
        a.set_x(5374);
    });
    each_instance(frames, kTileList, [](FrameObject& o) {
        if (is_equipment(o, 5680, 1376)) o.destroy();
    });
    call_update_music_all_object220(frames, 2, 1, 0, 0);
    call_routine(frames, kLockMusic);
    if (global(frames, kGlobalBuildSwitch) == kDemoBuild) working(frames).insert(kEndDemo, 0);
}

}  // namespace house_2_scene_4_cpp

void run_house_2_scene_4(Frames& frames) {
    using namespace house_2_scene_4_cpp;
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        each_instance(frames, type_list("N_Ella"), [](FrameObject& ella) { ella.set_visible(false); });
        call_set_music_channels(frames, 0, 14, 0, 0);
        call_update_music(frames, 0, 1, 0.5, 0);
        set_up(frames);
    }
    if (room_scene_clock(frames) < 480) keep_black_overlays(frames, std::nullopt);
    if (scene_clock_in(frames, 5, 10)) {
        each_instance(frames, kEffectsList, [](FrameObject& e) {
            if (overlay_of(e, kBlackOverlayType)) set_value(e, kEffectsSubOpacity, 100);
        });
    }
    if (scene_clock_in(frames, 100, kEscapeFrom)) dream(frames);
    if (scene_clock_in(frames, kEscapeFrom, kRunOutFrom)) escape(frames);
    const bool line_171 = first_instance_where(frames, kTextList, value_equals(kTextLineId, 171)) != nullptr;
    if (once(frames, LevelMarker::kHouse2NightMusic, line_171)) {
        call_update_music_all_object88(frames, 2, 1, 0, 0);
        call_routine(frames, kLockMusic);
    }
    if (room_scene_clock(frames) >= kRunOutFrom) run_out(frames);
    if (room_scene_clock(frames) >= 480) {
        set_global(frames, kGlobalCounter, 0);
        overlays(frames);
    }
    if (value(player_controller(frames), kMotherCutscene) == 1) advance_room_scene_clock(frames);
    const bool skip = skip_confirmed(frames);
    if (skip && room_scene_clock(frames) < kWakeAt) {
        early_skip(frames);
    } else if (skip && scene_clock_in(frames, kLateSkipFrom, kSceneEnd)) {
        late_skip(frames);
    }
}
