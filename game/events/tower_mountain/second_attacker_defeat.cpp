// The second attacker's defeat (state 5): its hit part goes, the view
// flashes, part 10 swings wildly and sprays gore while the view trembles,
// the cave's lights come up, and the fight passes to the creature's
// frenzy.
#include <cstdint>
#include <string>

#include "game/definitions/values/object162.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/second_attacker.h"

namespace second_attacker_defeat_cpp {

// The clock's marks: the tremor and the gore until 300, part 10 drawn in
// and the lights from 120, the lights' jump to 160, their fade from 250,
// full light at 255, the end past 390.
constexpr double kTremorUntil = 300;
constexpr double kLightsFrom = 120;
constexpr double kLightsJump = 160;
constexpr double kFadeFrom = 250;
constexpr double kFullLight = 255;
constexpr double kEndAfter = 390;
constexpr double kDrawInSpeed = 200;
// At 600 degrees a second a full swing of part 10 takes 0.6 s.
constexpr double kSwingRate = 600;
constexpr double kBrightenRate = 80;
constexpr double kGoreEvery = 0.05;
// The generators drain at 35 percent a second once the lights fade; the
// hanging parts drop a screen out of the way.
constexpr double kGeneratorDrain = 35;
constexpr double kScreenHeight = 720;
// The lights fade by 10 a second to 15, the one at (1920, 528) to 30.
constexpr double kFadeBelow = 80;
constexpr double kFadeRate = 10;
constexpr double kDimmest = 15;
constexpr double kKeptLightX = 1920;
constexpr double kKeptLightY = 528;
constexpr double kKeptLightDimmest = 30;
constexpr const char* kPartFlash = "AnimFrame,122,Width*,0.8,Height*,0.8,#Opacity,300,#SubOpacity,400,#Resize,700,Filter,255";
constexpr const char* kViewFlash =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,25,#Opacity,25,#SubOpacity,50,Filter,255";


void remove_attacker_body_part(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (npc_of_attacker()(npc)) npc.destroy();
    });
}

// Needs part 10 selected: the flash goes to the first selected part and the swing is given to the
// selected ones. Setting the clock to 1 keeps this start from running again on the next tick.
void start_attacker_defeat(Frames& frames) {
    const Store w = working(frames);
    w.set(kCreatureSilverAdd, 1);
    w.set(kCreatureActive, kCreatureAttackerPhase);
    set_global(frames, kGlobalSlowMotion, 30);
    call_play_sound_all_object69(frames, 78, 0.8, 0, -5);
    call_play_sound_all_object69(frames, 63, 0.8, 0, -6);
    const Sprite& part = first_selected_part(frames);
    call_spawn_effects_all_object69(frames, kTextLayerName, part.exact_x, part.exact_y, kPartFlash);
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_object69(frames, kTextLayerName, view.exact_x, view.exact_y, kViewFlash);
    each_selected(frames.list(kPartList), [](Sprite& p) {
        // The swing starts near one end: at P = -70 and R = 90 the part hangs at 90 + 90 sin(-70),
        // about 5 degrees, with its picture turned by 90 sin(-160), about -31.
        set_value(p, kCreatureSwingPhase, -70);
        set_value(p, kCreatureSwingAmplitude, 90);
        tint_with(p, Color::white());
    });
    remove_attacker_body_part(frames);
}

void spray_defeat_gore(Frames& frames) {
    const int spread = random(300);
    const int gravity = random(200);
    const int angle = random(360);
    const int spin = random(400);
    // With random(n) giving 0 to n - 1, the turn rate is 400 to 799, the gravity 100 to 299 and
    // the direction -150 to 149.
    const std::string look = "Animation,Default2,AnimFrame,63,#Angle," + number_to_string(400 + spin) +
                             ",#Resize,-20,#Death,40,Angle," + number_to_string(angle) + ",#MoveSpeed,-800,#Gravity," +
                             number_to_string(100 + gravity) + ",#MoveDir," + number_to_string(spread - 150);
    const int down = random(32);
    const int across = random(32);
    const Sprite& part = first_selected_part(frames);
    // Adding 16 and taking off 0 to 31 scatters the gore about evenly around the part's image
    // point, from 15 before it to 16 past it.
    call_spawn_effects_all_object69(frames, kBackLayerName, part.get_image_point_x(0) + 16 - across,
                                    part.get_image_point_y(0) + 16 - down, look);
    // The divisor is 1000.0 so that the result stays a fraction from 0.4 to 0.8; a whole-number
    // division would give 0.
    call_play_sound_on_channel_all_object69(frames, 28, (400 + random(401)) / 1000.0, 0, -3, 45);
}

// A single step back by 360 is enough while a tick turns the phase by less than a full circle; a
// tick of a sixtieth of a second turns it by 10 degrees.
void wrap_defeat_piece_phase(Frames& frames) { each_selected(frames.list(kPartList), wrap_part10_phase); }

// Works on the selected part 10. From clock 120 the hang distance shrinks until it is no longer
// above 0, so it may end slightly below 0 by part of one tick's step.
void shake_defeat_piece(Frames& frames) {
    narrow_each(frames, kPartList, [](const Sprite& p) { return value(p, kCreatureHangDistance) > 0; }, [&](Sprite& p) {
        if (attacker_clock(frames) >= kLightsFrom) add_value(p, kCreatureHangDistance, -kDrawInSpeed * frame_delta);
    });
    narrow(frames, kPartList, is_part10(), [&] {
        each_selected(frames.list(kPartList), [](Sprite& p) { swing_part10(p, kSwingRate); });
        wrap_defeat_piece_phase(frames);
    });
    // The timer is asked before the clock, so it is still polled after the gore has stopped at
    // 300.
    if (every(frames, LevelTimer::kAttackerDefeatGore, kGoreEvery) && attacker_clock(frames) < kTremorUntil) {
        spray_defeat_gore(frames);
    }
}

template <typename Fn>
void each_object162_of_kind(Frames& frames, int kind, Fn&& fn) {
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (is_object162_kind(o, kind)) fn(o);
    });
}

// Moves by a relative amount, so it must run once per defeat; a second call would drop the parts
// another 720.
void move_object162_zero_down(Frames& frames) {
    each_object162_of_kind(frames, kKindPart, [](Sprite& o) { o.set_y(o.exact_y + kScreenHeight); });
}

// Works on the lights its caller has narrowed to. The kept light is found by exact position, so
// moving it would lose it its higher floor: at 12 it is raised to 15 and then to 30, while another
// light stays at 15.
void clamp_type50_opacity(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& e) {
        if (value(e, kEffectsOpacity) < kDimmest) set_value(e, kEffectsOpacity, kDimmest);
    });
    each_selected(frames.list(kEffectsList), [](Sprite& e) {
        if (e.exact_x == kKeptLightX && e.exact_y == kKeptLightY && value(e, kEffectsOpacity) < kKeptLightDimmest) {
            set_value(e, kEffectsOpacity, kKeptLightDimmest);
        }
    });
}

// Runs each tick from clock 120 with the lights selected. The jump to 160 also closes the branch
// that moves the parts, so they move once; the fade then waits from 160 to 250, about 1.5 s.
void fade_type50_effects(Frames& frames) {
    if (attacker_clock(frames) < kLightsJump) {
        working(frames).set(kCreatureSilverAdd, kLightsJump);
        move_object162_zero_down(frames);
    }
    each_object162_of_kind(frames, kKindGenerator, [](Sprite& o) { set_value(o, kObject162GeneratorDrain, kGeneratorDrain); });
    if (attacker_clock(frames) < kFadeFrom) return;
    narrow(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsOpacity) < kFadeBelow; }, [&] {
        // The opacity is shown before it is lowered, so the picture shows the value clamped on the
        // tick before. From clock 250 to 390 a light loses about 23 points: one at 60 ends near
        // 37, one at 20 stops at 15.
        each_selected(frames.list(kEffectsList), [](Sprite& e) { set_opacity_percent(e, value(e, kEffectsOpacity)); });
        each_selected(frames.list(kEffectsList),
                      [](Sprite& e) { add_value(e, kEffectsOpacity, -kFadeRate * frame_delta); });
        clamp_type50_opacity(frames);
    });
}

void show_type52_effects(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kDarkCaveEffect) e.set_visible(true);
    });
}

void tint_object162_31(Frames& frames) {
    const Store w = working(frames);
    if (attacker_clock(frames) >= kFullLight) {
        w.set(kDarkNut, kFullLight);
        show_type52_effects(frames);
    }
    // Only the low eight bits are kept, so 256 would turn to 0, black. The caller adds to the
    // brightness before this runs, and the reset to 255 above undoes that addition in time once
    // the clock is at 255.
    const int d = double_to_int(w.number(kDarkNut)) & 0xFF;
    const auto grey = static_cast<std::uint8_t>(d);
    each_object162_of_kind(frames, kKindGenerator, [&](Sprite& o) { tint_with(o, Color{grey, grey, grey, 255}); });
}

}  // namespace second_attacker_defeat_cpp

// Runs every tick of state 5 and must be entered with the clock at 0. The start sets the clock to
// 1, so the steps below already run on that same tick. With the jump from 120 to 160 the whole
// defeat lasts about 5.8 s at 60 counts a second.
void run_attacker_defeat(Frames& frames) {
    using namespace second_attacker_defeat_cpp;
    const Store w = working(frames);
    if (attacker_clock(frames) == 0) select_where(frames, kPartList, is_part10(), [&] { start_attacker_defeat(frames); });
    if (attacker_clock(frames) >= 0 && attacker_clock(frames) < kTremorUntil) shake_camera(frames, 5);
    select_where(frames, kPartList, is_part10(), [&] { shake_defeat_piece(frames); });
    if (attacker_clock(frames) >= kLightsFrom) {
        select_where(frames, kEffectsList, value_equals(kEffectsType, kLightEffect), [&] { fade_type50_effects(frames); });
    }
    if (attacker_clock(frames) >= kLightsFrom) {
        w.add(kDarkNut, kBrightenRate * frame_delta);
        tint_object162_31(frames);
    }
    if (attack_running(frames)) grow_attacker_clock(frames);
    if (attacker_clock(frames) > kEndAfter) {
        // State and clock change together: a clock of 0 while still in state 5 would start the
        // defeat again.
        w.set(kCreatureSilverBehave, kAttackerOut);
        w.set(kCreatureSilverAdd, 0);
        w.set(kCreatureActive, kCreatureFrenzy);
    }
}
