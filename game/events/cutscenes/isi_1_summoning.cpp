// Isi room 1, scene 2: the summoning. The actors sit and summon while
// N_Royal gives off particles, something bursts up beside the first actor in
// smoke, a line is spoken and the picture fades before room 3; a skip goes
// further, to room 7.
#include <optional>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object117.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace isi_1_summoning_cpp {

// burst_beside tags the burst with this type and raise_bursts picks by it. The smoke puffs come
// from the same creator but are not given it, so the type is what keeps the two apart.
constexpr double kBurstType = -90;
constexpr int kBurstFrame = 88;
constexpr double kParticleSpeed = 40;
constexpr double kParticleScale = 0.25;
// The particle timer gives one particle per this many units.
constexpr double kParticleEvery = 9;
// The fade runs from 635 to 735, which leaves 65 units before the room change at 800.
constexpr double kSceneEnd = 800;
constexpr double kFadeFrom = 635;
constexpr double kFadeLength = 100;

// Particles depend on this as well as on the clock: inside the 250 to 350 window nothing is given
// off while no N_Royal plays this animation.
bool summoning(const Sprite& royal) { return royal.is_animation("Shirt Sit Summon"); }

// Gives the pan position for the particle sound. Without an actor it falls back to 0, so the sound
// is still played.
double first_actor_x(Frames& frames) {
    const Sprite* first = first_scene_actor(frames);
    return first != nullptr ? first->exact_x : 0;
}

// Gives off at most one particle per call. The caller must add the frame's time to the timer
// first; until 9 units have gathered the call does nothing.
void spawn_summon_particle(Frames& frames, const Sprite& royal) {
    Sprite& reference = reference_object(frames);
    if (value(reference, kReferenceSceneTimer1) < kParticleEvery) {
        return;
    }
    // The period is taken off rather than the timer cleared, so the excess counts towards the next
    // particle: a timer of 9.5 leaves 0.5.
    add_value(reference, kReferenceSceneTimer1, -kParticleEvery);
    // The draws in this order, as the particles were always placed.
    const int dy = random(4);
    const int dx = random(9);
    Sprite& particle = spawn_at(frames, create_Effects, royal.get_image_point_x(0) + dx - 4,
                                royal.get_image_point_y(0) + dy - 2, kLayerSprites);
    call_play_sound_all_n_royal(frames, 48, 7, first_actor_x(frames), -8);
    style_summon_particle(particle, kParticleSpeed, kParticleScale);
}

// Three puffs from the first actor's x - 72 on, 32 pixels apart, starting
// at the offset in the counter.
void spawn_smoke_puffs(Frames& frames, const Sprite& first) {
    // The counter is a shared global and not reset here, so the caller has to set the starting
    // offset. From -32 the puffs come out at x - 104, x - 72 and x - 40, and the counter is left
    // at 64.
    for (int n = 0; n < 3; ++n) {
        Sprite& puff = spawn_at(frames, create_Effects, first.exact_x - 72 + global(frames, kGlobalCounter),
                                first.exact_y - 4, kLayerSprites);
        add_global(frames, kGlobalCounter, 32);
        play_from_start(puff, "Smoke 1");
        set_value(puff, kEffectsMoveDir, -90);
        set_value(puff, kEffectsMoveSpeed, 50);
    }
}

// Makes the burst once; raise_bursts then moves it on every later frame from the type and the rest
// line stored here.
void burst_beside(Frames& frames, const Sprite& first) {
    call_play_sound(frames, 55, 2.2, first.exact_x, -4);
    // Must come before spawn_smoke_puffs, which reads it. Starting at -32 puts the middle puff at
    // x - 72, right on the burst.
    set_global(frames, kGlobalCounter, -32);
    Sprite& burst = spawn_at(frames, create_Effects, first.exact_x - 72, first.exact_y, kLayerSprites);
    burst.force_frame(kBurstFrame);
    set_value(burst, kEffectsType, kBurstType);
    // The starting y is kept as the rest line because raise_bursts changes exact_y each frame;
    // measured from the moving y, the target would keep shifting.
    set_value(burst, kEffectsVariable, burst.exact_y);
    spawn_smoke_puffs(frames, first);
}

// It rises, slowing, to its rest line less its height and 2 pixels.
void raise_bursts(Frames& frames) {
    each_instance<Sprite>(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) != kBurstType) return;
        const double rest = value(e, kEffectsVariable) - e.get_scaled_height() - 2;
        e.set_y(e.exact_y + (rest - e.exact_y) * frame_delta * 15);
    });
}

// Runs on every frame of the scene. Outside the fade window alpha stays empty, and the overlays
// are still passed on to keep_black_overlays.
void fade_room_1_scene_2_overlay(Frames& frames) {
    std::optional<int> alpha;
    if (scene_clock_in(frames, kFadeFrom, kFadeFrom + kFadeLength)) {
        // Turns the time since 635 into 0 to 255: at clock 655 it is 20 / 100 * 255 = 51.
        alpha = double_to_int((room_scene_clock(frames) - kFadeFrom) / kFadeLength * 255);
    }
    keep_black_overlays(frames, alpha);
}

void pose_every_actor(Frames& frames, const char* animation, double next_anim, double start,
                      std::optional<double> end) {
    each_instance<Sprite>(frames, kDemoList, [&](Sprite& a) { pose_actor(a, animation, next_anim, start, end); });
}

}  // namespace isi_1_summoning_cpp

// The steps are tested against the clock before it advances, so each sees the value the last frame
// left. The skip is tested last, after the normal steps and the normal end.
void run_isi_room_1_scene_2(Frames& frames) {
    using namespace isi_1_summoning_cpp;
    Sprite& reference = reference_object(frames);
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        call_update_music(frames, 4, 0.5, 2, 0.5);
        set_value(player_controller(frames), kMotherDirection, 1);
        call_routine(frames, kShowSkipPrompt);
        call_routine(frames, kFreezePlayer);
    }
    if (scene_step_at(frames, 200)) {
        pose_every_actor(frames, "Shirt Sit Summon", 0, 4, 4);
    }
    if (scene_clock_in(frames, 250, 350)) {
        if (const Sprite* royal = first_instance_where<Sprite>(frames, kRoyalList, summoning)) {
            // Time is added only while a royal is summoning, and before the spawn, so the
            // threshold already counts this frame.
            add_value(reference, kReferenceSceneTimer1, sixtieths());
            spawn_summon_particle(frames, *royal);
        }
    }
    if (scene_step_at(frames, 350)) {
        // The whole burst is placed relative to the first actor, so without one there is no sound,
        // burst or smoke.
        if (const Sprite* first = first_scene_actor(frames)) burst_beside(frames, *first);
    }
    if (scene_step_at(frames, 400)) {
        pose_every_actor(frames, "Shirt Sit", 2, 0, std::nullopt);
    }
    if (scene_step_at(frames, 470)) {
        if (const Sprite* first = first_scene_actor(frames)) {
            create_scene_dialogue_box(frames, first->exact_x - 25, first->exact_y - 150, 628, kLayerText);
        }
    }
    if (scene_step_at(frames, 630)) {
        create_black_overlay(frames);
    }
    fade_room_1_scene_2_overlay(frames);
    // Called on every frame, not only at 350, because the rise is spread over many frames. It has
    // nothing to move until burst_beside has run.
    raise_bursts(frames);
    // The player stays held: room 3's scenes take over after the change.
    if (room_scene_clock(frames) >= kSceneEnd) {
        end_room_scene(frames);
        call_update_music(frames, 0, 1, 0.25, 0);
        request_room_transition(frames, "isi", "3+");
    }
    advance_room_scene_clock(frames);
    // A skip can come in the middle of any step, so it also empties the song request, the particle
    // timer and the camera hold. Unlike the normal end it records progress and gives control back.
    if (skip_confirmed(frames)) {
        set_string(reference, kReferenceStrSongRequest, "");
        end_room_scene(frames);
        set_value(reference, kReferenceSceneTimer1, 0);
        set_value(reference, kReferenceCameraHeld, 0);
        call_update_music_all_object220(frames, 0, 1, 2, 0);
        progress(frames).set(kIsi, 9);
        request_room_transition(frames, "isi", "7+");
        hand_control_back(frames);
    }
}
