// The collapse's second half, after the checkpoint: the risen Starworm 2
// opens its head, fires three beams and drops a "Dice", the opponent of
// the next fight jumps in, and the body darkens and goes dormant (body
// animation 11). The collapse keeps the clock running at 40 units a
// second; here it only jumps between its marks.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/battle_rig.h"
#include "game/events/final_area/final_area.h"

namespace starworm_reawakening_cpp {

using namespace battle_rig;

// Marks on kBattleAnimAdd. A step's window opens at its "From" mark and closes at the value the
// step then writes, so the jump itself keeps the step from running twice. At 1120 the head opens
// and the clock becomes 1300, which leaves 100 units, 2.5 seconds at 40 a second, until the beams
// at 1400.
constexpr double kOpenFrom = 1120;
constexpr double kOpened = 1300;
constexpr double kBeamsFrom = 1400;
constexpr double kBeamsFired = 1500;
constexpr double kDiceDropped = 1600;
constexpr double kLightFrom = 1690;
constexpr double kLightShown = 1700;
constexpr double kOpponentFrom = 1780;
constexpr double kDarkenFrom = 2000;
constexpr double kDormant = 2064;
constexpr double kDormantAnimation = 11;

// Frames of the head's "Starworm Open" animation. It halts on 3 and is sent on from 4 when the
// beams fire, then halts on 6 and is sent on from 7 when the opponent comes. Each restart frame
// lies one past its hold, so the hold does not catch the head again.
constexpr int kFirstHoldFrame = 3;
constexpr int kBeamFrame = 4;
constexpr int kSecondHoldFrame = 6;
constexpr int kOpenFrame = 7;
constexpr int kLightFrame = 26;
constexpr int kBeamImageFrame = 107;
constexpr double kFirstBeamDirection = -135;
constexpr double kBeamSpread = 45;
constexpr int kBeams = 3;
constexpr double kBeamRaise = 64;
constexpr double kLightAbovePlayer = 112;
constexpr double kOpponentAboveFloor = 190;

void each_head(Frames& frames, void (*fn)(Sprite&)) { each_numbered_part(frames, kBattlePartHead, fn); }

// The head shows frame n and keeps animating from there.
void run_head_on_from(Frames& frames, int n) {
    each_numbered_part(frames, kBattlePartHead, [n](Sprite& head) {
        // The order matters: forcing a frame is also how the holds stop the head, so the animation
        // has to be resumed after it.
        head.force_frame(n);
        head.resume_animation();
    });
}

void open_starworm_head(Frames& frames) {
    each_head(frames, [](Sprite& head) {
        restart_animation(head, "Starworm Open");
        // Speed 6 lasts until the beams fire, when run_starworm_reawakening raises it to 8.
        head.set_animation_speed(6);
    });
    each_numbered_part(frames, kBattlePartHitPoint, [](Sprite& hit_point) { hit_point.set_visible(false); });
}

// Global value 0 is the beam's direction; the head is the first part
// selected.
void spawn_head_beam(Frames& frames) {
    // Needs at least one selected part, which fire_head_beams provides by selecting the heads
    // round the call.
    const Sprite& head = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
    Sprite& beam = spawn_at(frames, create_Effects, head.get_x(), head.get_y() - kBeamRaise, kLayerFront);
    set_value(beam, kEffectsType, kHeadBeamEffect);
    beam.set_animation("Default2");
    beam.force_frame(kBeamImageFrame);
    set_value(beam, kEffectsMoveDir, global(frames, kGlobalCounter));
    set_value(beam, kEffectsCutsceneMade, 1);
    set_value(beam, kEffectsMoveSpeed, 150);
    set_value(beam, kEffectsSlowDown, 100);
    set_width(beam, 64);
    set_height(beam, 64);
    beam.set_angle(static_cast<float>(random(360)));
    set_value(beam, kEffectsAngle, random(15) - 15);
    set_value(beam, kEffectsOpacity, 100);
    set_value(beam, kEffectsSubOpacity, 40);
    // Turns the shared counter for the next beam, so it has to follow the read above. From -135
    // the three beams get -135, -90 and -45, and the counter ends at 0.
    add_global(frames, kGlobalCounter, kBeamSpread);
}

void fire_head_beams(Frames& frames) {
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_object162_kind(o, kKindStarwormEyes)) o.destroy();
    });
    // The selection stays in force for all three spawns, because spawn_head_beam takes its
    // position from the first selected part.
    select_where(frames, kPartList, value_equals(kRigPartNumber, kBattlePartHead), [&] {
        for (int i = 0; i < kBeams; ++i) spawn_head_beam(frames);
    });
}

// The position is read once, on the tick of the jump to 1700; nothing here makes the light follow
// the player afterwards.
void show_light_at_player(Frames& frames) {
    const Sprite& controller = player_controller(frames);
    Sprite& light = spawn_at(frames, create_Effects, controller.get_x(), controller.get_y() - kLightAbovePlayer,
                             kLayerFront);
    set_value(light, kEffectsCutsceneMade, 1);
    set_value(light, kEffectsType, kPlacedMarkEffect);
    light.force_frame(kLightFrame);
}

void send_cockrobin_in(Frames& frames) {
    const Store w = working(frames);
    // The Dice carries kFinalSceneEffect, so this removes it at the moment the opponent jumps in.
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kFinalSceneEffect) e.destroy();
    });
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        actor.set_position(w.number(kBattleCenter), w.number(kBattleFloor) - kOpponentAboveFloor);
        set_value(actor, kDemoMoveY, 750);
        set_value(actor, kDemoSpeedY, 1200);
    });
    each_instance(frames, kCockrobinList, [](Sprite& opponent) { restart_animation(opponent, "Jump"); });
    // The sound is placed at the first opponent's x, or at 0 when there is none.
    const FrameObject* first = frames.list(kCockrobinList).first_instance();
    call_play_sound_all_object69(frames, 121, 0.55, first != nullptr ? first->get_x() : 0, -3);
}

void spawn_head_dice(Frames& frames, const Sprite& head) {
    const Store w = working(frames);
    // hold_head_open_frames calls this on each tick the head stands on frame 6. The jump to 1600
    // lets only the first call through, even with several heads. It also means the head has to
    // reach frame 6 before the clock gets to 1600 by itself, or no Dice is dropped.
    if (w.number(kBattleAnimAdd) >= kDiceDropped) return;
    w.set(kBattleAnimAdd, kDiceDropped);
    Sprite& dice = spawn_at(frames, create_Effects, head.get_x(), head.get_y(), kLayerSprites);
    // This type is what send_cockrobin_in looks for when it clears the Dice away.
    set_value(dice, kEffectsType, kFinalSceneEffect);
    dice.set_animation("Dice");
    set_value(dice, kEffectsCutsceneMade, 1);
    dice.set_animation_speed(5);
}

// The opening head waits at frame 3 for the beams and at frame 6, with the
// Dice, for the opponent.
void hold_head_open_frames(Frames& frames, Sprite& head) {
    const double clock = working(frames).number(kBattleAnimAdd);
    // Forced again on every tick until the clock reads 1500. The beam step writes that value, so
    // firing is also what ends this hold.
    if (head.get_frame() == kFirstHoldFrame && clock < kBeamsFired) head.force_frame(kFirstHoldFrame);
    if (head.get_frame() == kSecondHoldFrame && clock >= kBeamsFired) {
        head.force_frame(kSecondHoldFrame);
        spawn_head_dice(frames, head);
    }
}

}  // namespace starworm_reawakening_cpp

void run_starworm_reawakening(Frames& frames) {
    using namespace starworm_reawakening_cpp;
    const Store w = working(frames);
    // Reads the stored value anew at each call, so a jump made by one step is seen by the tests
    // after it in the same tick.
    const auto clock = [&w] { return w.number(kBattleAnimAdd); };
    // Without a head the beam and opponent steps are skipped and the clock simply runs on through
    // their windows, so the darkening and the dormant state are still reached.
    const bool head = find_head(frames) != nullptr;
    if (clock() >= kOpenFrom && clock() < kOpened) {
        w.set(kBattleAnimAdd, kOpened);
        call_play_sound(frames, 28, 0.45, w.number(kBattleCenter), 0);
        open_starworm_head(frames);
    }
    if (clock() >= kBeamsFrom && clock() < kBeamsFired && head) {
        w.set(kBattleAnimAdd, kBeamsFired);
        run_head_on_from(frames, kBeamFrame);
        each_head(frames, [](Sprite& h) { h.set_animation_speed(8); });
        const double centre = w.number(kBattleCenter);
        call_play_sound_all_object69(frames, 28, 0.35, centre, -4);
        call_play_sound_all_object69(frames, 68, 0.85, centre, 0);
        call_play_sound_all_object69(frames, 72, 0.75, centre, -5);
        // Has to be set before fire_head_beams, whose beams read their direction from this global
        // and advance it.
        set_global(frames, kGlobalCounter, kFirstBeamDirection);
        fire_head_beams(frames);
    }
    if (clock() >= kLightFrom && clock() < kLightShown) {
        w.set(kBattleAnimAdd, kLightShown);
        show_light_at_player(frames);
    }
    if (clock() >= kOpponentFrom && clock() < kDarkenFrom && head) {
        // Jumping straight to 2000 starts the darkening in this same tick and switches off the
        // frame holds below.
        w.set(kBattleAnimAdd, kDarkenFrom);
        run_head_on_from(frames, kOpenFrame);
        send_cockrobin_in(frames);
    }
    // Runs after the steps above so that it sees their jumps: on the tick the beams fire the clock
    // already reads 1500, and the head is not put back on frame 3.
    select_each_where(frames, kPartList, value_equals(kRigPartNumber, kBattlePartHead), [&](Sprite& h) {
        if (h.is_animation("Starworm Open") && clock() < kDarkenFrom) hold_head_open_frames(frames, h);
    });
    if (clock() >= kDarkenFrom) {
        // Two levels of grey are lost per unit: 255 at 2000, 191 at 2032 and 127 at 2064, where
        // the animation ends and the body is left at about half brightness.
        w.set(kBattleRed, 255 - 2 * (clock() - kDarkenFrom));
        const double grey = w.number(kBattleRed);
        tint_parts(frames, grey, grey, grey);
    }
    if (clock() >= kDormant) {
        end_animation(frames, kDormantAnimation);
        each_head(frames, [](Sprite& h) { restart_animation(h, "Starworm Close"); });
    }
}
