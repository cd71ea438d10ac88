// The isi shielder (kind 19) and its N_Shielder: set-up, the mode machine
// (waiting, rising, guarding with hops, throwing a ground wave), contact
// damage, and the body's placing with the shield's break, which hands it
// to the defeat sequence.
#include "game/events/third_area/isi_soldiers.h"

namespace shielder_cpp {

using namespace isi_enemies;
using namespace isi_soldiers;

// Health is missing here because init_enemy_type_19 copies it from the maximum of 1080 once these
// values are applied.
constexpr ValueSetting kShielderSetUp[] = {
    {kNpcVulnerable, 1}, {kNpcMaxHealth, 1080}, {kNpcMaxSpeed, 150}, {kNpcWidth, 32},  {kNpcHeight, 64},
    {kNpcEnabled, 1},    {kNpcStompable, kStompableYes},           {kNpcHurtful, 1},   {kNpcDeathStyle, 1},
    {kNpcSeeMe, 0},      {kNpcWeakAngle, 0}, {kNpcFindPlayer, kFindPlayerAsked},      {kNpcQuads, 6},
    {kNpcUsurper, 1},    {kNpcUsurperLive, 1},
};
constexpr const char* kShielderWeaknesses = "1,1,1,1,1,1,90,1,1,1,2";
constexpr const char* kShielderWeakMulti = "0,1,0,1,-0.5";
// Eight pixels taller than the standing height of 64, so the probe also meets an obstacle just
// beyond the NPC's own box.
constexpr float kSeatProbeHeight = 72;

constexpr double kRiseTicks = 25;
constexpr int kRiseFromFrame = 3;
constexpr int kRiseEndFrame = 6;

// Guarding: a hop roll every 0.5 s, a hop forced after 50 sixtieths; a hop
// goes 64 ahead, at 180 per second, lands at 64 and rests to 80.
constexpr double kRollPeriod = 0.5;
// Longer than the roll period, which is 30 sixtieths, so at least one roll has its chance before a
// hop is forced.
constexpr double kHopForcedAfter = 50;
constexpr double kHopReach = 64;
constexpr double kLandingProbe = 2;
constexpr float kHopProbeWidth = 64;
constexpr double kHopRate = 180;
constexpr double kHopLanded = 64;
constexpr double kHopOver = 80;
// Both rolls give 0, 1 or 2 and act only on 1, so a roll has about one chance in three of starting
// its move.
constexpr double kHopRoll = 1;
constexpr double kThrowRoll = 1;

// Throwing: the wave on frame 5, "Sit" again from frame 8 (timer 500),
// turning to the player from 500, guarding again at 545.
constexpr int kThrowSoundFrame = 4;
constexpr int kWaveFrame = 5;
constexpr int kThrowEndFrame = 8;
constexpr double kThrowRest = 500;
constexpr double kThrowOver = 545;
constexpr double kWaveAhead = 48;
constexpr double kWaveShake = 8;
constexpr double kWaveSpeed = 500;

constexpr double kContactReach = 32;
constexpr double kContactDamage = 10;

// A roll of 0 to 2: the generator's 15 bits over 10923.
double roll_of_three() { return random(32768) / 10923; }

// Runs on whatever bodies are selected at the moment, so the caller's narrowing decides which ones
// change. The overload below narrows further by a test first and does nothing when no body passes
// it.
template <typename Fn>
void each_body(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kShielderList), std::forward<Fn>(fn));
}
template <typename Keep, typename Fn>
void each_body(Frames& frames, Keep&& keep, Fn&& fn) {
    narrow_if_any(frames, kShielderList, std::forward<Keep>(keep), [&] { each_body(frames, fn); });
}
// Dereferences the first selected body without a check, so call it only where a body is known to
// be selected, as inside with_bodies or narrow_if_any. The same holds for play, which takes the
// sound's position from it.
Sprite& first_body(Frames& frames) { return static_cast<Sprite&>(*frames.list(kShielderList).first_selected()); }
auto shielder_in_mode(double mode) { return value_equals(kShielderMode, mode); }

void play(Frames& frames, double sound, double rate, double volume) {
    call_play_sound_all_npc_n_shielder(frames, sound, rate, first_body(frames).exact_x, volume);
}

// Stretches the NPC to 72 for one overlap test, and a body whose owner then touches an obstacle
// starts in "Sit". The usual height is put back from the NPC's own value, so that value must be
// set before this is called.
void seat_enemy_type_19_shielder(Frames& frames, Sprite& npc, Sprite& body) {
    npc.set_height(kSeatProbeHeight);
    if (overlaps_obstacle(frames, npc)) body.set_animation("Sit");
    set_height(npc, value(npc, kNpcHeight));
}

// Wakes a waiting shielder on either of two grounds: it notices the player, or its vulnerable
// value has fallen to kEnemyHurt or lower, so a hit from an unnoticed player wakes it too. The
// global counter serves as the yes or no flag and is cleared first, since other code uses it as
// well.
void alert_enemy_type_19(Frames& frames, Sprite& npc) {
    set_global(frames, kGlobalCounter, 0);
    if (player_noticed(frames, npc)) set_global(frames, kGlobalCounter, 1);
    if (value(npc, kNpcVulnerable) <= kEnemyHurt) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) != 1) return;
    set_value(npc, kNpcFindPlayer, 0);
    set_value(npc, kNpcMoving, 0);
    each_body(frames, [](Sprite& b) {
        // The timer restarts together with the mode because each mode reads it in its own way:
        // ticks while rising, the last roll while guarding, the stage of the throw while throwing.
        set_value(b, kShielderMode, kShielderRising);
        set_value(b, kShielderTimer, 0);
    });
    spawn_alert_mark(frames, npc);
}

// Two passes over the bodies: once the timer reaches 25 sixtieths, about 0.4 s, "Skip" starts from
// frame 3, and at frame 6 the body goes over to guarding. The first pass leaves a body already in
// "Skip" alone, otherwise it would be put back to frame 3 on each tick and never reach frame 6.
void update_enemy_type_19_rise(Frames& frames) {
    const auto risen = [](const Sprite& b) { return value(b, kShielderTimer) >= kRiseTicks; };
    each_body(frames, [&](Sprite& b) {
        if (!risen(b) || b.is_animation("Skip")) return;
        b.set_animation("Skip");
        b.force_frame(kRiseFromFrame);
        b.resume_animation();
    });
    each_body(frames, [&](Sprite& b) {
        if (!risen(b) || b.get_frame() != kRiseEndFrame) return;
        set_value(b, kShielderMode, kShielderGuarding);
        set_value(b, kShielderTimer, 0);
        restart_animation(b, "Sit");
    });
}

// Forces a hop by writing the winning roll into the timer. Past 50 the time stays there and the
// roll is rewritten on each guarding tick, until try_enemy_type_19_hop clears it, which it does
// only with the NPC on screen.
void force_enemy_type_19_hop(Frames& frames) {
    each_body(frames, [](Sprite& b) {
        add_value(b, kShielderGuardTime, sixtieths());
        if (value(b, kShielderGuardTime) >= kHopForcedAfter) set_value(b, kShielderTimer, kHopRoll);
    });
}

// With the NPC 64 ahead and 2 down at the hop's width: ground there (an
// obstacle or an Object175) makes the hop, unless a wall stands there or
// the spot is too near a room edge.
void check_enemy_type_19_hop(Frames& frames, Sprite& npc) {
    // The NPC itself is the probe and already stands at the landing spot, so its present x is
    // stored as the landing place. A hop value of 1 means a hop has begun, and 0 means none.
    if (overlaps_obstacle(frames, npc) || overlaps_platform(frames, npc)) {
        each_body(frames, [&](Sprite& b) {
            set_value(b, kShielderHop, 1);
            set_value(b, kShielderLandingX, npc.exact_x);
        });
    }
    // The 2 pixels down are taken back here, not in the caller, and the width returns from 64 to
    // the NPC's own 32. Without both, the ground just found would count as a wall and refuse each
    // hop.
    npc.set_y(npc.exact_y - kLandingProbe);
    set_width(npc, value(npc, kNpcWidth));
    // The margin is tested at the landing spot, since the NPC is still moved ahead.
    const bool refused = overlaps_obstacle(frames, npc) || npc.exact_x < kRoomMargin ||
                         npc.exact_x >= room_width(frames) - kRoomMargin;
    if (refused) each_body(frames, [](Sprite& b) { set_value(b, kShielderHop, 0); });
}

// Lends the NPC's own position and width to the probe, then puts them back. At x 300 facing right
// it probes at 364; facing left, at 236.
void try_enemy_type_19_hop(Frames& frames, Sprite& npc) {
    if (value(npc, kNpcOnScreen) != 1) return;
    const double ahead = value(npc, kNpcDirection) * kHopReach;
    npc.set_position(npc.exact_x + ahead, npc.exact_y + kLandingProbe);
    npc.set_width(kHopProbeWidth);
    // Cleared before the probe, so a refused hop also starts the wait for a forced one afresh.
    each_body(frames, [](Sprite& b) { set_value(b, kShielderGuardTime, 0); });
    check_enemy_type_19_hop(frames, npc);
    // Only x is moved back, because check_enemy_type_19_hop has already restored y.
    npc.set_x(npc.exact_x - ahead);
    set_width(npc, value(npc, kNpcWidth));
}

// Called on each tick of the flight; the animation test lets the restart and its sound through
// only at the start. The landing function below works the same way with "Sit".
void start_enemy_type_19_hop_animation(Frames& frames) {
    if (first_body(frames).is_animation("Skip")) return;
    each_body(frames, [](Sprite& b) { restart_animation(b, "Skip"); });
    play(frames, 12, 3, 0);
}

void start_enemy_type_19_landing_animation(Frames& frames) {
    if (first_body(frames).is_animation("Sit")) return;
    each_body(frames, [](Sprite& b) { restart_animation(b, "Sit"); });
    play(frames, 13, 2.2, 0);
}

// The hop value is both clock and distance: it grows by 180 per second and up to 64 gives the way
// covered. The take-off point is not stored but worked back from the landing and the direction, so
// the direction must not change in flight. With landing 364, facing right, take-off is 300, and a
// hop value of 16 puts the NPC at 316.
void update_enemy_type_19_hop(Frames& frames, Sprite& npc) {
    each_body(frames, [](Sprite& b) { add_value(b, kShielderHop, kHopRate * frame_delta); });
    const Sprite& first = first_body(frames);
    const double hop = value(first, kShielderHop);
    const double landing = value(first, kShielderLandingX);
    if (hop < kHopLanded) {
        const double take_off = landing - value(npc, kNpcDirection) * kHopReach;
        npc.set_x(take_off + (landing - take_off) * hop / kHopLanded);
        set_value(npc, kNpcX, npc.exact_x);
        start_enemy_type_19_hop_animation(frames);
    }
    // Sets the exact landing x, since a tick can step past 64. The remaining 16 up to 80 are a
    // rest of about 0.09 s in "Sit".
    if (hop >= kHopLanded) {
        npc.set_x(landing);
        start_enemy_type_19_landing_animation(frames);
    }
    // Back at 0 the body may turn, hop and throw again.
    if (hop >= kHopOver) each_body(frames, [](Sprite& b) { set_value(b, kShielderHop, 0); });
}

// The steps depend on their order: the roll comes first, the forced hop may overwrite it, the
// attempt reads the result, and a hop begun there already moves on the same tick. Facing the
// player is limited to a hop value of 0 because the flight is computed from the direction.
void update_enemy_type_19_guard(Frames& frames, Sprite& npc) {
    narrow_if_any(frames, kShielderList, value_equals(kShielderHop, 0), [&] { face_player(frames, npc); });
    if (every(frames, LevelTimer::kShielderHopRoll, kRollPeriod)) {
        // While guarding, the timer holds the latest roll and does not count time. A roll of 1
        // stays until it is replaced, so a refused hop is tried again on the next tick.
        each_body(frames, [](Sprite& b) { set_value(b, kShielderTimer, roll_of_three()); });
    }
    force_enemy_type_19_hop(frames);
    narrow_if_any(frames, kShielderList,
           [](const Sprite& b) { return value(b, kShielderTimer) == kHopRoll && value(b, kShielderHop) == 0; },
           [&] { try_enemy_type_19_hop(frames, npc); });
    narrow_if_any(frames, kShielderList, [](const Sprite& b) { return value(b, kShielderHop) > 0; },
           [&] { update_enemy_type_19_hop(frames, npc); });
}

// Rolls for a throw apart from the hop's roll. A winning roll made during a hop is kept, and the
// throw starts once the hop value is 0, unless a later roll has replaced it.
void choose_enemy_type_19_throw(Frames& frames, const Sprite& npc) {
    if (every(frames, LevelTimer::kShielderThrowRoll, kRollPeriod) && value(npc, kNpcOnScreen) == 1) {
        each_body(frames, [](Sprite& b) { set_value(b, kShielderThrowRoll, roll_of_three()); });
    }
    each_body(
        frames, [](const Sprite& b) { return value(b, kShielderThrowRoll) == kThrowRoll && value(b, kShielderHop) == 0; },
        [](Sprite& b) {
            set_value(b, kShielderMode, kShielderThrowing);
            // The throw takes a timer of exactly 0 as its first tick, so the roll left by guarding
            // has to be cleared.
            set_value(b, kShielderTimer, 0);
        });
}

// The direction gives both the side and the sign of the speed: facing left, the wave starts 48 to
// the left and moves at -500. The puff and the effect share its starting point.
void throw_enemy_type_19_wave(Frames& frames, const Sprite& npc) {
    const double direction = value(npc, kNpcDirection);
    const double x = npc.exact_x + direction * kWaveAhead;
    const double y = npc.exact_y;
    play(frames, 27, 1.4, -4);
    shake_camera(frames, kWaveShake);
    call_spawn_randoms_all_npc_n_shielder(frames, kFrontLayerName, x, y,
                                          "#Value2,10,!String,Blue Puff,#Value3,-90,#Value4,800,#Value5,256,#Value6,1.5");
    call_spawn_effects_all_npc_n_shielder(frames, kSpritesLayerName, x, y,
                                          "AnimFrame,12,Width*,0.7,Height*,0.7,#SubOpacity,700,Back");
    Sprite& wave = spawn_ground_wave(frames, x, y, kLayerSprites, direction * kWaveSpeed, 60, 15);
    set_value(wave, kRandomsValue5, 1.8);
}

// One timer carries the throw through its stages. It is 0 on the first tick, which starts the
// animation; frame 8 then moves it to 500 whatever it had reached, and from there it runs 45
// sixtieths, 0.75 s, to 545. Only the frames of "Throw" decide when the sound and the wave come.
void update_enemy_type_19_throw(Frames& frames, Sprite& npc) {
    const auto timer = [](const Sprite& b) { return value(b, kShielderTimer); };
    narrow_if_any(frames, kShielderList, value_equals(kShielderTimer, 0), [&] {
        each_body(frames, [](Sprite& b) { restart_animation(b, "Throw"); });
        play(frames, 6, 2.5, 0);
    });
    // "Sit" is ruled out because its frames could carry the same numbers, and the rest after the
    // throw would then count as part of it.
    const auto on_frame = [](int frame) {
        return [frame](const Sprite& b) { return !b.is_animation("Sit") && b.get_frame() == frame; };
    };
    narrow_if_any(frames, kShielderList, on_frame(kThrowSoundFrame), [&] {
        if (once(frames, LevelMarker::kShielderThrowSound, true)) play(frames, 12, 1, 0);
    });
    // The animation can stay on one frame for several ticks, so the frame test alone would send a
    // wave on each of them; the marker holds it to one.
    narrow_if_any(frames, kShielderList, on_frame(kWaveFrame), [&] {
        if (once(frames, LevelMarker::kShielderWave, true)) throw_enemy_type_19_wave(frames, npc);
    });
    each_body(frames, on_frame(kThrowEndFrame), [](Sprite& b) {
        restart_animation(b, "Sit");
        set_value(b, kShielderTimer, kThrowRest);
    });
    // Turning waits for the rest, so the wave leaves in the direction held when the throw began.
    narrow_if_any(frames, kShielderList, [&](const Sprite& b) { return timer(b) >= kThrowRest; },
           [&] { face_player(frames, npc); });
    each_body(frames, [&](const Sprite& b) { return timer(b) >= kThrowOver; }, [](Sprite& b) {
        set_value(b, kShielderMode, kShielderGuarding);
        set_value(b, kShielderTimer, 0);
        set_value(b, kShielderThrowRoll, 0);
    });
    // The timer advances last, so that the test for 0 above still sees the first tick.
    each_body(frames, [](Sprite& b) { add_value(b, kShielderTimer, sixtieths()); });
}

// Shows the red shake while the NPC is hurt, then checks whether its health has dropped below
// kBeatenHealth. Setting the vulnerable value to 0 is what keeps the defeat from running again on
// later ticks, as the test returns early on 0.
void break_enemy_type_19_shield(Frames& frames, Sprite& npc) {
    // With the NPC alone selected, the red shake acts only in its hurt
    // window; outside it, selecting the NPC alone (which walks and saves
    // the whole NPC list) is skipped.
    if (in_hurt_window(npc)) {
        with_npc_alone(frames, npc, [&] { each_body(frames, [&](Sprite& b) { place_red_at_vulnerable_npc(frames, b); }); });
    }
    if (value(npc, kNpcHealth) >= kBeatenHealth || value(npc, kNpcVulnerable) == 0) return;
    set_value(npc, kNpcVulnerable, 0);
    // Takes off the red that the shake may have put on earlier in this same call.
    each_body(frames, [](Sprite& b) { tint_with(b, Color::white()); });
    beat_npc(frames, npc, call_play_sound_all_npc_n_shielder);
    each_body(frames, [](Sprite& b) {
        // None of the modes handled in update_enemy_type_19_shielder is this one, so the body no
        // longer rises, guards or throws.
        set_value(b, kShielderMode, kShielderBeaten);
        set_value(b, kShielderTimer, 0);
    });
}

}  // namespace shielder_cpp

// Makes the body and fills in the NPC. The order matters: the settings must be applied before the
// health, width and height that are read back from them, and the seat probe comes last because it
// needs the final size.
void init_enemy_type_19(Frames& frames, Sprite& npc) {
    using namespace shielder_cpp;
    set_value(npc, kNpcSet, 2);
    Sprite& body = make_body(frames, create_N_Shielder, npc, kShielderNpcId);
    set_string(body, kShielderStrPosition, npc_position_text(npc));
    set_value(body, kShielderTag, string_to_int(string(npc, kNpcStrData)));
    apply_values(npc, kShielderSetUp);
    set_value(npc, kNpcHealth, value(npc, kNpcMaxHealth));
    set_string(npc, kNpcStrWeaknesses, kShielderWeaknesses);
    set_string(npc, kNpcStrWeakMulti, kShielderWeakMulti);
    set_width(npc, value(npc, kNpcWidth));
    set_height(npc, value(npc, kNpcHeight));
    seat_enemy_type_19_shielder(frames, npc, body);
}

// Runs the mode machine on the bodies that belong to this NPC. Each mode is selected anew after
// the one before it has run, so a body that changes mode can go on in the next one within the same
// tick: one that chooses to throw starts its animation at once. A finished throw returns to
// guarding only on the next tick, as guarding has already had its turn.
void update_enemy_type_19_shielder(Frames& frames, Sprite& npc, SelectingByValue& shielders) {
    using namespace shielder_cpp;
    with_bodies(shielders, npc, [&] {
        const bool in_view = in_grown_view(frames, npc);
        each_body(frames, [&](Sprite& b) { set_value(b, kShielderInView, in_view ? 1 : 0); });
        narrow_if_any(frames, kShielderList, shielder_in_mode(kShielderWaiting), [&] { alert_enemy_type_19(frames, npc); });
        // The shielder keeps turning to the player while it rises, and the timer is advanced
        // before the rise reads it.
        narrow_if_any(frames, kShielderList, shielder_in_mode(kShielderRising), [&] {
            face_player(frames, npc);
            each_body(frames, [](Sprite& b) { add_value(b, kShielderTimer, sixtieths()); });
            update_enemy_type_19_rise(frames);
        });
        narrow_if_any(frames, kShielderList, shielder_in_mode(kShielderGuarding), [&] { update_enemy_type_19_guard(frames, npc); });
        narrow_if_any(frames, kShielderList, shielder_in_mode(kShielderGuarding), [&] { choose_enemy_type_19_throw(frames, npc); });
        narrow_if_any(frames, kShielderList, shielder_in_mode(kShielderThrowing), [&] { update_enemy_type_19_throw(frames, npc); });
    });
}

// The mode is not looked at here, so contact is tested the same way whether it waits, guards or
// throws.
void hurt_player_on_enemy_type_19(Frames& frames, Sprite& npc) {
    using namespace shielder_cpp;
    hurt_player_within_reach(frames, npc, kContactReach, kContactDamage);
}

// Brings the bodies to the NPC's stored position, rounded to whole pixels, and then looks for the
// shield's break.
void place_enemy_type_19_shielder(Frames& frames, Sprite& npc, SelectingByValue& shielders) {
    using namespace shielder_cpp;
    with_bodies(shielders, npc, [&] {
        // A direction of 0 would give a hop without length and a wave without speed, since both
        // are multiplied by it.
        if (value(npc, kNpcDirection) == 0) set_value(npc, kNpcDirection, 1);
        // Fallen out of the room: gone, without the defeat sequence. The
        // fall is tested before the shield's break, or one that falls on
        // the tick its shield breaks would be beaten, paid and remembered.
        if (npc.exact_y > frames.frame_height + kFallenBelow) {
            // The bodies go first, while the NPC they belong to still exists, and the return keeps
            // the steps below from using either.
            each_body(frames, [](Sprite& b) { b.destroy(); });
            npc.destroy();
            return;
        }
        // White is set on each tick before the break is looked at, so the red of the hurt window
        // can go over it and does not stay once the window ends.
        each_body(frames, [&](Sprite& b) {
            tint_with(b, Color::white());
            b.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
            size_on_owner(b, npc);
        });
        break_enemy_type_19_shield(frames, npc);
    });
}
