// The elite soldier's guard: a hit while it chases or attacks raises the
// block, which ends in the ready state of the attack or, when its random
// break clock runs out while the guard is still held, in a slide.
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/elite_soldiers.h"

namespace elite_block_cpp {

using namespace elite_soldiers;

// The break clock is drawn from 15 to 134 sixtieths when the guard goes up.
constexpr double kBreakClock = 15;
constexpr int kBreakClockMore = 120;
// The guard is held, on frames 1 and 2, this long after the last hit.
constexpr double kGuardHeld = 35;
constexpr int kGuardLastFrame = 3;
constexpr int kBlockEndFrame = 12;

constexpr double kBlockSound = 70;
constexpr double kBlockSoundRate = 2;
constexpr double kBlockSoundVolume = -5;
constexpr double kMarkAbove = 56;
constexpr double kMarkSpin = 1200;

void enter(Sprite& p, double state) {
    set_value(p, kNEliteState, state);
    set_value(p, kNEliteClock, 0);
    set_value(p, kNEliteTarget, 0);
    set_value(p, kNEliteBallReleased, 0);
}

void remove_elite_block_marks(Frames& frames) {
    with_block_marks(frames, [&] { each_selected(frames.list(kEffectsList), [](Sprite& mark) { mark.destroy(); }); });
}

// A hit while "Block" shows already only resets the clocks.
void start_elite_block(Frames& frames, const Sprite& body) {
    with_pictures(frames, [](const Sprite& p) { return !p.is_animation("Block"); }, [&] {
        each_picture(frames, [](Sprite& p) {
            set_value(p, kNEliteBreakClock, kBreakClock + random(kBreakClockMore));
            set_value(p, kNEliteState, kEliteStateBlock);
            restart_animation(p, "Block");
        });
        const Sprite& first = first_picture(frames);
        call_play_sound_all_npc_n_elite(frames, kBlockSound, kBlockSoundRate, first.get_x(), kBlockSoundVolume);
        call_spawn_effects_all_npc_n_elite(frames, "Sprites", first.get_x(), first.get_y() - kMarkAbove,
                                           "#Type," + number_to_string(kEliteBlockMarkEffect) + ",#Variable2," +
                                               number_to_string(value(body, kNpcId)) + ",#Angle," +
                                               number_to_string(value(body, kNpcDirection) * kMarkSpin) +
                                               ",Animation,Default2,AnimFrame,32");
    });
}

void run_elite_block(Frames& frames) {
    const auto guard_held = [](const Sprite& p) { return value(p, kNEliteClock) < kGuardHeld; };
    with_pictures(frames, [&](const Sprite& p) { return p.get_frame() >= kGuardLastFrame && guard_held(p); }, [&] {
        each_picture(frames, [](Sprite& p) {
            p.force_frame(1);
            p.resume_animation();
        });
    });
    with_pictures(frames, [&](const Sprite& p) { return guard_held(p) && value(p, kNEliteBreakClock) < 0; }, [&] {
        each_picture(frames, [](Sprite& p) { enter(p, kEliteStateSlide); });
        remove_elite_block_marks(frames);
    });
    with_pictures(frames, [](const Sprite& p) { return p.get_frame() >= kBlockEndFrame; }, [&] {
        each_picture(frames, [](Sprite& p) { enter(p, kEliteStateReady); });
        remove_elite_block_marks(frames);
    });
}

}  // namespace elite_block_cpp

void run_elite_block_check(Frames& frames, Sprite& body) {
    using namespace elite_block_cpp;
    if (value(body, kNpcHitBy) < 0) {
        each_picture(frames, [](Sprite& p) { enter(p, kEliteStateBlock); });
        set_value(body, kNpcHitBy, 0);
        start_elite_block(frames, body);
    }
    with_state(frames, [](double d) { return d == kEliteStateBlock; }, [&] {
        each_picture(frames, [](Sprite& p) {
            add_value(p, kNEliteClock, sixtieths());
            add_value(p, kNEliteBreakClock, -sixtieths());
        });
        set_value(body, kNpcDirection, side_of_player(frames, body));
        set_value(body, kNpcMoving, 0);
        run_elite_block(frames);
    });
}
