// The swordbirds boss's body and sprite kept together, its answer to a hit
// (the sprite shakes red; the hit is counted once and stops the running
// move), and its punch (move 4), which knocks the player back across the
// arena, eased to a stop left of the centre.
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_lawrence.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace swordbirds_punch_cpp {

// Held in kMeMove1 while the punch runs. Besides selecting the move, it keeps a hit landing during
// the punch from being counted.
constexpr double kPunchMove = 4;
// The values of kMeHit: a counted hit sets 1 and the counter punch turns it into 2. Both are
// nonzero, so no further hit is counted while either stands.
constexpr double kCounterPending = 1;
constexpr double kCounterUnderWay = 2;
// The player's move while it cannot be punched (the counter waits).
constexpr double kPlayerUnpunchable = 52;

// The hurt window on "vulnerable": the sprite shakes red in (-25, -10],
// and the hit is counted while it is above -15.
constexpr double kHurtFrom = -10;
constexpr double kHurtTo = -25;
constexpr double kHitCountedAbove = -15;
constexpr int kHurtShakeReach = 8;
constexpr Color kHurtTint{255, 0, 0, 255};
constexpr double kHitSlowTicks = 30;
constexpr double kDoubleStrikesDifficulty = 2;
constexpr const char* kRedFlash = "AnimFrame,23,Filter,255,Width,1280,Height,720,Opacity,50,#SubOpacity,70,#Opacity,50,#Type,16";

// The punch's timeline on "me-move2": frame 3 held in the wind-up, which
// jumps from 20 to 200; the hit at 210 stops the timer at 300.
constexpr int kWindUpFrame = 3;
constexpr int kHitFrame = 4;
// Equal to kWindUpFrom, so a punch begun from close range passes the wind-up on its first tick
// instead of counting up from 0.
constexpr double kCloseStart = 20;
constexpr double kCloseTicks = 150;
constexpr double kWindUpFrom = 20;
constexpr double kWindUpTo = 200;
constexpr double kHitFrom = 210;
constexpr double kStopped = 300;
constexpr double kHitPauseTicks = 10;
constexpr double kHitShake = 20;
constexpr double kThrownUp = -350;
constexpr double kBehaveAfterPunch = 20;
constexpr const char* kHitSparks = "#Value2,2,#Grey,1,#Value5,200";
constexpr const char* kHitFlash = "AnimFrame,5,#Life,1,#Death,1,Angle,45";
constexpr double kHitDx = 8;
constexpr double kHitDy = -48;

// The knock-back on "me-move3", eased from 1 towards 2.3 and stopped at 2;
// the player lands this far left of the arena's centre.
constexpr double kKnockStart = 1;
constexpr double kKnockEnd = 2;
// The easing aims at 2.3 rather than 2 because its speed shrinks with the distance left. Aimed at
// 2 it would only creep towards the end value, and the move would hang on in its knock-back.
constexpr double kKnockOvershoot = 0.3;
constexpr double kKnockStopLeftOfCentre = 336;
constexpr int kCrouchFrame = 2;

// fn(sprite, boss) for every N_Lawrence with its paired selected boss.
void each_sprite_with_boss(Frames& frames, const auto& fn) {
    ObjectList& bosses = frames.list(kNpcList);
    if (!bosses.has_selection()) return;
    int k = 0;
    // Sprites and bosses are matched by running index, not by a stored link, so k has to advance
    // once for each sprite visited.
    each_instance(frames, kLawrenceList, [&](Sprite& s) { fn(s, *paired_instance(bosses, k++)); });
}

// The player's state reset and frozen, facing the boss, the running move
// stopped.
void take_player(Frames& frames) {
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    set_value(player_controller(frames), kMotherDirection, 1);
    call_concernb_me_moves_c_all_npc(frames);
}

// One tick of the knock-back: puts the player into the crouch on touching the ground and places
// them along the path. Expects kMeMove3 at 1 or more and the starting x in kMeMove4, both set by
// land_punch.
void land_swordbirds_punched_player(Frames& frames) {
    const Store w = working(frames);
    Sprite& player = player_controller(frames);
    // Sprites already crouching are filtered out, so the pose is not set again on later ticks of
    // the slide.
    const auto standing = [](const Sprite& s) { return !s.is_animation("Sword Crouch"); };
    narrow(frames, kElro3List, standing, [&] {
        // Leaves just this lambda: the horizontal slide below goes on while the player is still in
        // the air.
        if (value(player, kMotherAir) != 0) return;
        each_selected(frames.list(kElro3List), [](Sprite& s) {
            s.set_animation("Sword Crouch");
            s.force_frame(kCrouchFrame);
            s.resume_animation();
        });
        call_play_sound_all_npc_n_elro3(frames, 92, 2, player.exact_x, 0);
    });
    // The clamp yields exactly 2, which the caller's equality test needs to end the move, and
    // keeps the player from sliding past the stopping place.
    if (w.number(kMeMove3) > kKnockEnd) w.set(kMeMove3, kKnockEnd);
    const double from = w.number(kMeMove4);
    const double to = w.number(kMeCenter) - kKnockStopLeftOfCentre;
    // Progress minus 1 is the fraction of the way covered. From x 1000 with the centre at 1200,
    // the target is 864; at progress 1.5 the player stands at 932.
    set_value(player, kMotherX, (to - from) * (w.number(kMeMove3) - kKnockStart) + from);
}

// The moment of impact. Setting the timer to kStopped puts it outside the hit window, so this runs
// once per punch, and setting kMeMove3 to 1 opens the knock-back in the same tick.
void land_punch(Frames& frames) {
    const Store w = working(frames);
    Sprite& player = player_controller(frames);
    w.set(kMeMove2, kStopped);
    w.set(kMeMove3, kKnockStart);
    // The starting x is kept because the player's own x is overwritten on each tick of the slide.
    w.set(kMeMove4, value(player, kMotherX));
    set_global(frames, kGlobalHitPause, kHitPauseTicks);
    const double x = first_swordbirds_boss(frames).exact_x;
    call_play_sound_all_npc(frames, 63, 1.3, x, -4);
    call_play_sound_all_npc(frames, 13, 0.75, x, 0);
    each_instance(frames, kLawrenceList, [](Sprite& s) {
        s.force_frame(kHitFrame);
        s.resume_animation();
    });
    shake_camera(frames, kHitShake);
    each_instance(frames, kElro3List, [](Sprite& s) { s.set_animation("Jump"); });
    set_value(player, kMotherLockJump, 1);
    // Marked airborne before the knock-back step that follows in this tick, which would otherwise
    // take the player as landed and show the crouch at once.
    set_value(player, kMotherAir, 1);
    set_value(player, kMotherSpeed2, kThrownUp);
    call_spawn_randoms_all_npc(frames, kFrontLayerName, player.exact_x + kHitDx, player.exact_y + kHitDy, kHitSparks);
    call_spawn_effects_all_npc(frames, kFrontLayerName, player.exact_x + kHitDx, player.exact_y + kHitDy, kHitFlash);
}

}  // namespace swordbirds_punch_cpp

// The body is placed first, then the sprite is copied onto it, and the shake comes last so that it
// offsets the fresh position instead of being overwritten.
void update_swordbirds_body_and_sprite(Frames& frames) {
    using namespace swordbirds_punch_cpp;
    ObjectList& bosses = frames.list(kNpcList);
    each_selected(bosses, [](Sprite& b) {
        // The sprite's width is multiplied by the direction, so 0 would leave it with no width.
        if (value(b, kNpcDirection) == 0) set_value(b, kNpcDirection, 1);
        b.set_position(round_half_up(value(b, kNpcX)), round_half_up(value(b, kNpcY)));
    });
    each_sprite_with_boss(frames, [](Sprite& s, FrameObject& b) {
        s.set_position(b.exact_x, b.exact_y);
        // The sign of the direction mirrors the sprite: an image 100 wide gets a width of 200 for
        // 1 and -200 for -1.
        s.set_width(static_cast<float>(s.get_image_width() * 2 * value(b, kNpcDirection)));
    });
    const auto hurt = [](const Sprite& b) {
        return value(b, kNpcVulnerable) <= kHurtFrom && value(b, kNpcVulnerable) > kHurtTo;
    };
    narrow(frames, kNpcList, hurt, [&] {
        each_sprite_with_boss(frames, [](Sprite& s, FrameObject& b) {
            // A draw from 0 to 16, less the reach of 8, gives an offset from -8 to 8. It is taken
            // from the body's position, so the shakes do not add up over the ticks.
            const int dy = random(2 * kHurtShakeReach + 1);
            const int dx = random(2 * kHurtShakeReach + 1);
            s.set_position(b.exact_x - kHurtShakeReach + dx, b.exact_y - kHurtShakeReach + dy);
            tint_with(s, kHurtTint);
        });
        start_swordbirds_hurt(frames);
    });
}

// Called on each tick of the hurt window with the hurt bosses selected, so both the animation and
// the count are guarded against repeating.
void start_swordbirds_hurt(Frames& frames) {
    using namespace swordbirds_punch_cpp;
    const Store w = working(frames);
    each_instance(frames, kLawrenceList, [](Sprite& s) {
        // Restarting on every tick would hold the animation at its beginning.
        if (!s.is_animation("Hurt")) restart_animation(s, "Hurt");
    });
    // Within the hurt window this leaves (-15, -10]: at -12 a hit can still be counted, at -20 the
    // sprite merely shakes.
    const auto fresh = [](const Sprite& b) { return value(b, kNpcVulnerable) > kHitCountedAbove; };
    narrow(frames, kNpcList, fresh, [&] {
        if (w.number(kMeHit) != 0 || w.number(kMeMove1) == kPunchMove) return;
        call_concernb_me_moves_c_all_npc(frames);
        call_routine<kNpcList>(frames, kResetObject88StatesAll);
        w.set(kMeHit, kCounterPending);
        w.add(kMeStrikes, 1);
        call_play_sound_all_npc(frames, 78, 0.8, 0, -5);
        set_global(frames, kGlobalSlowMotion, kHitSlowTicks);
        const Sprite& reference = reference_object(frames);
        call_spawn_effects_all_npc(frames, kBackLayerName, reference.exact_x, reference.exact_y, kRedFlash);
        // On this difficulty one counted hit adds two strikes in all.
        if (global(frames, kGlobalDifficulty) == kDoubleStrikesDifficulty) w.add(kMeStrikes, 1);
    });
}

// Turns a pending hit into the punch. While the player cannot be punched nothing changes, so
// kMeHit stays as it was and the counter can be tried again.
void start_swordbirds_counter_punch(Frames& frames) {
    using namespace swordbirds_punch_cpp;
    if (value(player_controller(frames), kMotherMove1) == kPlayerUnpunchable) return;
    take_player(frames);
    const Store w = working(frames);
    // Set after take_player, which stops the running move.
    w.set(kMeMove1, kPunchMove);
    w.set(kMeHit, kCounterUnderWay);
}

// The punch for a player who has stayed close: needs kMeClose at 150 or more and the player on the
// ground.
void start_swordbirds_close_punch(Frames& frames) {
    using namespace swordbirds_punch_cpp;
    const Store w = working(frames);
    if (value(player_controller(frames), kMotherAir) != 0 || w.number(kMeClose) < kCloseTicks) return;
    each_instance(frames, kElro3List, [](Sprite& s) { restart_animation(s, "Sword Idle"); });
    take_player(frames);
    w.set(kMeMove1, kPunchMove);
    w.set(kMeMove2, kCloseStart);
    // Started here because the timer begins at 20, and the punch's own restart happens only at 0.
    each_instance(frames, kLawrenceList, [](Sprite& s) { restart_animation(s, "Punch"); });
}

// One tick of the punch. The steps are ordered so that one can lead into the next within the tick:
// the timer advances, the wind-up jumps, the hit lands, the knock-back moves and the move ends.
void run_swordbirds_move_punch(Frames& frames) {
    using namespace swordbirds_punch_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) {
        each_instance(frames, kLawrenceList, [](Sprite& s) { restart_animation(s, "Punch"); });
        w.set(kMeLessBirds, 0);
    }
    // Once the hit has landed the timer stays at 300 and kMeMove3 takes over as the clock.
    if (w.number(kMeMove2) != kStopped) w.add(kMeMove2, w.number(kMeSpeed) * sixtieths());
    if (w.number(kMeMove2) < kWindUpTo) {
        each_instance(frames, kLawrenceList, [](Sprite& s) {
            if (s.is_animation("Punch") && s.get_frame() >= kWindUpFrame) s.force_frame(kWindUpFrame);
        });
    }
    if (w.number(kMeMove2) >= kWindUpFrom && w.number(kMeMove2) < kWindUpTo) {
        // A counter punch counts from 0 to 20, then leaps to 200 and needs 10 more to hit. A step
        // from 19.5 to 20.5 therefore becomes 200, and the frame hold above no longer applies from
        // the next tick.
        w.set(kMeMove2, kWindUpTo);
        w.set(kMeTalk, -1);
    }
    if (w.number(kMeMove2) >= kHitFrom && w.number(kMeMove2) < kStopped) land_punch(frames);
    if (w.number(kMeMove3) >= kKnockStart) {
        // The rate works out as 2.3 minus the progress, per second: 1.3 at the start and 0.3 near
        // 2, so the slide slows down and takes about a second and a half.
        w.add(kMeMove3, (1 - (w.number(kMeMove3) - 1) + kKnockOvershoot) * frame_delta);
        land_swordbirds_punched_player(frames);
    }
    // Exact equality is enough, as the call above clamps the progress to this value.
    if (w.number(kMeMove3) == kKnockEnd) {
        each_instance(frames, kElro3List, [](Sprite& s) { restart_animation(s, "Sword Stand"); });
        w.set(kMeBehave2, kBehaveAfterPunch);
        w.set(kMeTalk, 0);
        call_release_player_all_npc(frames);
        call_concernb_me_moves_c_all_npc(frames);
    }
}
