// The second attacker's orb (state 3): it stands, whirls its blade while an
// orb grows in front of it inside two spinning rings, bursts and hurls the
// orb the way it faces. The player can strike the flying orb back with the
// wrench and the attacker bats it back again, faster each time; from the
// fifth strike a returning orb that reaches the attacker's middle makes it
// stumble.
#include <cmath>

#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/second_attacker.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace second_attacker_orb_cpp {

// The clock's marks: the charge at 50 (then 60), the burst from 130 (then
// 200, then 210), the throw at 230 (then 240), the wait at 300 while an
// orb flies, the end at 320.
constexpr double kChargeFrom = 50;
constexpr double kCharged = 60;
constexpr double kBurstFrom = 130;
constexpr double kBurst = 200;
constexpr double kBurstDone = 210;
constexpr double kThrowFrom = 230;
constexpr double kThrown = 240;
constexpr double kWait = 300;
constexpr double kOrbEnd = 320;
// This mark is passed by a jump: the clock is set from 130 straight to 200, so an orb still held
// in front begins to hurt the player as soon as the burst starts.
constexpr double kContactFrom = 180;
constexpr int kStandFrame = 6;
// The orb is held 80 pixels in front of the anchor and 56 up (its rings
// 48 up), grows toward 1.5 times its image and hurts within 50 pixels.
constexpr double kHoldAhead = 80;
constexpr double kOrbRise = 56;
constexpr double kRingRise = 48;
constexpr double kOrbFullSize = 1.5;
constexpr double kOrbReach = 50;
constexpr double kOrbDamage = 20;
constexpr double kBurstRise = 56;
// A throw or strike: speed 1000, life 5, closed to the player's strikes
// for 10 sixtieths; the bat speeds it up by a fifth; from its fifth strike
// the orb overloads the attacker within 48 pixels in x.
constexpr double kThrowSpeed = 1000;
constexpr double kOrbLife = 5;
constexpr double kOrbDeath = 160;
constexpr double kStrikeClosed = 10;
constexpr double kBatSpeedUp = 1.2;
// Strikes by the player and bats by the attacker share one count. From 0 it runs strike 1, bat 2,
// strike 3, bat 4, strike 5, so the player's third strike sends the overloading orb.
constexpr double kOverloadStrikes = 5;
constexpr double kOverloadReach = 48;
constexpr double kOverloadHealth = 999;
constexpr double kPuffCost = 3;
constexpr double kPulseCost = 6;
// Width, height and the growth value all begin at 0.2, so grow_orbs carries on from the spawned
// size without a jump.
constexpr const char* kOrb = "AnimFrame,12,#Angle,1000,#Type,-57,Width*,0.2,Height*,0.2,#Variable,0.2,#Variable9,10";
constexpr const char* kRing = "Animation,Default2,AnimFrame,32,#Angle,1000,#Type,-56,Width*,0.2,Height*,0.2";
constexpr const char* kTurnedRing = "Animation,Default2,AnimFrame,32,#Angle,1000,#Type,-56,Angle,180,Width*,0.2,Height*,0.2";
constexpr const char* kThrowFlash =
    "AnimFrame,7,Width*,0.4,Height*,0.4,#Opacity,200,#SubOpacity,600,Filter,16621823,#Resize,800";

auto of_type(double type) { return value_equals(kEffectsType, type); }
double anchor_direction(const FrameObject& anchor) { return value(anchor, kDemoDirection); }

// fn(orb, anchor) for each selected orb with the scene actor of its own
// position, counting round the actors.
template <typename Fn>
void each_orb_with_anchor(Frames& frames, Fn&& fn) {
    int k = 0;
    // The index restarts at 0 on each call, so the pairing follows the order of the selected orbs.
    // The result is dereferenced at once, so a scene actor must exist.
    each_selected(frames.list(kEffectsList), [&](Sprite& orb) { fn(orb, *nth_instance_round(frames.list(kDemoList), k++)); });
}

// The direction is used as a sign: with the anchor at x 600, facing 1 puts the orb at 680 and
// facing -1 at 520.
void start_orb_charge(Frames& frames) {
    make_attacker_warning_marker(frames);
    const Sprite& anchor = attacker_anchor(frames);
    call_play_sound(frames, 64, 0.4, anchor.exact_x, -5);
    const double x = anchor.exact_x + kHoldAhead * anchor_direction(anchor);
    const double y = anchor.exact_y;
    call_spawn_effects(frames, kFrontLayerName, x, y - kOrbRise, kOrb);
    call_spawn_effects(frames, kFrontLayerName, x, y - kRingRise, kRing);
    call_spawn_effects(frames, kFrontLayerName, x, y - kRingRise, kTurnedRing);
}

// Launching sets kEffectsVariable4 to 1, which takes the orb out of the group that
// update_attacker_orb keeps pinned in front of the attacker. From then on its own speed and
// direction carry it.
void launch_orb(Frames& frames) {
    select_where(frames, kEffectsList, of_type(kAttackerOrbEffect), [&] {
        each_orb_with_anchor(frames, [](Sprite& orb, const FrameObject& anchor) {
            set_value(orb, kEffectsVariable4, 1);
            set_value(orb, kEffectsMoveSpeed, kThrowSpeed);
            set_value(orb, kEffectsVariable9, kStrikeClosed);
            set_value(orb, kEffectsLife, kOrbLife);
            set_value(orb, kEffectsDeath, kOrbDeath);
            // Facing 1 gives 90 - 90 = 0 degrees and facing -1 gives 90 + 90 = 180, so the orb
            // leaves along the line the attacker faces.
            set_value(orb, kEffectsMoveDir, 90 - 90 * anchor_direction(anchor));
        });
        // The flash is made for the first orb only, and the dereference relies on this body being
        // entered with an orb selected.
        const FrameObject& first = *frames.list(kEffectsList).first_selected();
        call_spawn_effects_all_effects(frames, kSpritesLayerName, first.exact_x, first.exact_y, kThrowFlash);
    });
}

void remove_orb_rings(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kOrbRingEffect) e.destroy();
    });
}

void start_orb_attack(Frames& frames) {
    start_attacker_attack(frames);
    working(frames).set(kCreatureSilverDrag, 1);
    each_silver_picture(frames, [](Sprite& p) {
        p.set_animation("Eye Stand");
        p.force_frame(kStandFrame);
    });
    make_attacker_warning_marker(frames);
}

void charge_orb(Frames& frames) {
    // Moving the clock to 60, the end of this phase's window, keeps the charge from starting a
    // second time.
    working(frames).set(kCreatureSilverAdd, kCharged);
    restart_pictures(frames, "Eye Madslash");
    start_orb_charge(frames);
}

void burst_at_attacker(Frames& frames) {
    working(frames).set(kCreatureSilverAdd, kBurstDone);
    const Sprite& anchor = attacker_anchor(frames);
    call_spawn_explosion(frames, anchor.exact_x, anchor.exact_y - kBurstRise);
}

// The clock goes to 240, past the throw window, before the orb is launched, so one attack throws
// once. bat_orb_back returns to this same mark.
void throw_orb(Frames& frames) {
    const double x = attacker_anchor(frames).exact_x;
    call_play_sound(frames, 80, 1.0, x, -8);
    call_play_sound(frames, 63, 0.6, x, -8);
    working(frames).set(kCreatureSilverAdd, kThrown);
    restart_pictures(frames, "Eye Slashaway");
    shake_camera(frames, 10);
    launch_orb(frames);
}

// Clearing the behaviour key and the clock ends the state. The rings have to be removed by hand,
// because they do not follow the orb's end.
void end_orb_attack(Frames& frames) {
    clear_silver_keys(frames, {kCreatureSilverBehave, kCreatureSilverAdd, kCreatureSilverDirLock, kCreatureRandom2});
    remove_orb_rings(frames);
}

// Turns the orb against the attacker. kEffectsVariable7 at 1 stops it from hurting the player or
// being struck again, and hands it to check_orb_returns. The fresh life gives it time for the way
// back; its speed is unchanged.
void reflect_orb(Frames& frames, Sprite& orb) {
    narrow(frames, kRandomsList, is_wrench_hit_box, [&] {
        set_value(orb, kEffectsVariable7, 1);
        set_value(orb, kEffectsVariable9, kStrikeClosed);
        add_value(orb, kEffectsVariable6, 1);
        set_value(orb, kEffectsLife, kOrbLife);
        call_parry_all_effects_randoms(frames, orb.exact_x, orb.exact_y);
        // An orb flying at 0 degrees goes to -180, and the next bat takes it to -360, which is the
        // first heading again.
        add_value(orb, kEffectsMoveDir, -180);
        call_play_sound_all_effects_randoms(frames, 63, 0.6, orb.exact_x, -5);
    });
}

// The boxes are selected anew for each orb, and reflect_orb then narrows that selection to the
// wrench's boxes.
void check_orb_struck(Frames& frames) {
    each_selected(frames.list(kEffectsList), [&](Sprite& orb) {
        select_where(frames, kRandomsList, [&](const FrameObject& box) { return box.overlaps(orb); },
                     [&] { reflect_orb(frames, orb); });
    });
}

// The first selected scene actor, which the orb overlaps.
const FrameObject& first_reached(Frames& frames) { return *frames.list(kDemoList).first_selected(); }

// Gives the orb back to the attacker's side: with kEffectsVariable7 at 0 it can hurt the player
// and, once the closed time has run out, be struck again. Two bats raise the speed from 1000 to
// 1200 and then 1440.
void bat_orb_back(Frames& frames, Sprite& orb) {
    set_value(orb, kEffectsVariable7, 0);
    set_value(orb, kEffectsVariable9, kStrikeClosed);
    set_value(orb, kEffectsLife, kOrbLife);
    add_value(orb, kEffectsVariable6, 1);
    // Setting the clock back to 240 replays the time after the throw without entering the throw
    // phase, which would launch the orb anew.
    working(frames).set(kCreatureSilverAdd, kThrown);
    call_parry_all_effects_demo(frames, orb.exact_x, orb.exact_y);
    add_value(orb, kEffectsMoveDir, -180);
    set_value(orb, kEffectsMoveSpeed, value(orb, kEffectsMoveSpeed) * kBatSpeedUp);
    restart_pictures(frames, "Eye Slashaway");
    call_play_sound_all_effects_demo(frames, 80, 1.0, first_reached(frames).exact_x, -6);
    call_play_sound_all_effects_demo(frames, 63, 0.6, orb.exact_x, -5);
}

// Overlap alone is not enough: an orb 50 pixels off in x waits, one 48 off counts. The health of
// 999 lies inside the band that makes run_silver_stumble start the stumble.
void overload_attacker(Frames& frames, const Sprite& orb) {
    if (std::abs(orb.exact_x - first_reached(frames).exact_x) > kOverloadReach) return;
    select_each_where(frames, kNpcList, npc_of_attacker(), [](Sprite& npc) { set_value(npc, kNpcHealth, kOverloadHealth); });
}

// Leaves the overlapped actors selected while act runs; first_reached depends on that selection.
template <typename Act>
void when_orb_reaches_attacker(Frames& frames, Sprite& orb, Act&& act) {
    select_where(frames, kDemoList, [&](const FrameObject& a) { return a.overlaps(orb); }, [&] { act(orb); });
}

// The two groups cannot both take an orb in one tick. A returning orb has an odd count, so a bat
// raises it to 2 or 4, still below 5. The attacker's bat does not wait for the closed time.
void check_orb_returns(Frames& frames) {
    narrow_each(frames, kEffectsList, [](const Sprite& o) { return value(o, kEffectsVariable6) < kOverloadStrikes; },
                [&](Sprite& orb) { when_orb_reaches_attacker(frames, orb, [&](Sprite& o) { bat_orb_back(frames, o); }); });
    narrow_each(frames, kEffectsList, [](const Sprite& o) { return value(o, kEffectsVariable6) >= kOverloadStrikes; },
                [&](Sprite& orb) {
                    when_orb_reaches_attacker(frames, orb, [&](const Sprite& o) { overload_attacker(frames, o); });
                });
}

// With ticks of one sixtieth the counter goes 1, puff, -2, -1, 0, puff, -3, so a puff comes every
// third tick. Each selected orb pays the cost, but the puff appears around the first.
void spawn_red_puff(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& orb) { add_value(orb, kEffectsVariable5, -kPuffCost); });
    const int down = random(80);
    const int across = random(80);
    const FrameObject& first = *frames.list(kEffectsList).first_selected();
    call_spawn_effects_all_effects(frames, kSpritesLayerName, first.exact_x + 40 - across, first.exact_y + 40 - down,
                                   "Animation,Red Puff");
}

void update_attacker_orb(Frames& frames) {
    const Store w = working(frames);
    // This runs only while an orb exists, so the clock is pulled back to 300 each tick and cannot
    // climb to the end mark at 320 until the orb is gone.
    if (attacker_clock(frames) >= kWait) w.set(kCreatureSilverAdd, kWait);
    // Orbs not yet launched follow the attacker in x only; their height stays as spawned.
    narrow(frames, kEffectsList, value_equals(kEffectsVariable4, 0), [&] {
        each_orb_with_anchor(frames, [](Sprite& orb, const FrameObject& anchor) {
            orb.set_x(anchor.exact_x + kHoldAhead * anchor_direction(anchor));
        });
    });
    narrow(frames, kEffectsList, value_equals(kEffectsVariable7, 0), [&] {
        // This return leaves only the contact check; the strikes, puffs and pulse below still run.
        if (attacker_clock(frames) < kContactFrom) return;
        const double cx = player_x(frames);
        const double cy = player_centre_y(frames);
        narrow(frames, kEffectsList, [&](const Sprite& o) { return point_distance(o.exact_x, o.exact_y, cx, cy) <= kOrbReach; },
               [&] { hit_player(frames, kOrbDamage); });
    });
    const auto strikable = [](const Sprite& o) { return value(o, kEffectsVariable7) == 0 && value(o, kEffectsVariable9) <= 0; };
    narrow(frames, kEffectsList, strikable, [&] {
        if (attacker_clock(frames) >= kThrowFrom) check_orb_struck(frames);
    });
    narrow(frames, kEffectsList, value_equals(kEffectsVariable7, 1), [&] { check_orb_returns(frames); });
    // The closed time runs down only while the orb moves, so a held orb keeps its 10. Once thrown
    // at 1000 pixels a second it covers about 167 pixels before the player can strike it.
    const auto counting = [](const Sprite& o) { return value(o, kEffectsVariable9) > 0 && value(o, kEffectsMoveSpeed) > 0; };
    narrow_each(frames, kEffectsList, counting, [](Sprite& o) { add_value(o, kEffectsVariable9, -sixtieths()); });
    narrow(frames, kEffectsList, [](const Sprite& o) { return value(o, kEffectsVariable5) >= 0; },
           [&] { spawn_red_puff(frames); });
    // The steps build on each other: a counter of 1 leaves the factor at 1, 3 gives 0.8, and 5
    // gives 0.6. At 6 the orb is still drawn at 0.6, and the counter drops back for the next
    // round.
    const auto pulse = [&](double from, const auto& fn) {
        narrow_each(frames, kEffectsList, [&](const Sprite& o) { return value(o, kEffectsVariable3) >= from; }, fn);
    };
    pulse(2, [](Sprite& o) { set_value(o, kEffectsVariable2, 0.8); });
    pulse(4, [](Sprite& o) { set_value(o, kEffectsVariable2, 0.6); });
    pulse(6, [](Sprite& o) { add_value(o, kEffectsVariable3, -kPulseCost); });
    // The shrink does not add up over ticks, because grow_orbs has just set the width afresh from
    // the image.
    each_selected(frames.list(kEffectsList), [](Sprite& o) {
        set_width(o, o.get_scaled_width() * value(o, kEffectsVariable2));
        keep_height_in_proportion(o);
    });
    set_global(frames, kGlobalScratch7, 1);
}

void grow_orbs(Frames& frames) {
    ObjectList& list = frames.list(kEffectsList);
    // The growth closes a share of the remaining gap, so it slows near 1.5. From 0.2, a tick of
    // one sixtieth adds 1.3 / 60, about 0.022.
    each_selected(list, [](Sprite& o) { add_value(o, kEffectsVariable, (kOrbFullSize - value(o, kEffectsVariable)) * frame_delta); });
    each_selected(list, [](Sprite& o) { set_width(o, o.get_image_width() * value(o, kEffectsVariable)); });
    each_selected(list, [](Sprite& o) { set_height(o, o.get_image_height() * value(o, kEffectsVariable)); });
    each_selected(list, [](Sprite& o) { add_value(o, kEffectsVariable3, sixtieths()); });
    each_selected(list, [](Sprite& o) { add_value(o, kEffectsVariable5, sixtieths()); });
    each_selected(list, [](Sprite& o) { set_value(o, kEffectsVariable2, 1); });
    const FrameObject& first = *list.first_selected();
    // The position is handed to spin_rings through these globals, taken before update_attacker_orb
    // pins the orb to the attacker.
    set_global(frames, kGlobalScratch19, first.exact_x);
    set_global(frames, kGlobalScratch11, first.exact_y);
    update_attacker_orb(frames);
}

// The width closes on twice the image width: a ring 20 wide with an image of 100 gains 180 * 2.5 /
// 60 = 7.5 in a tick of one sixtieth. The height follows the width.
void spin_rings(Frames& frames) {
    ObjectList& list = frames.list(kEffectsList);
    each_selected(list, [](Sprite& ring) {
        const double w = ring.get_scaled_width();
        set_width(ring, w + (2.0 * ring.get_image_width() - w) * frame_delta * 2.5);
    });
    each_selected(list, keep_height_in_proportion);
    each_selected(list, [&](Sprite& ring) {
        ring.set_position(global(frames, kGlobalScratch19), global(frames, kGlobalScratch11));
    });
}

// Orbs go first because they write the position that the rings read. Without an orb the rings stay
// at the last position written.
void run_orb_and_rings(Frames& frames) {
    select_where(frames, kEffectsList, of_type(kAttackerOrbEffect), [&] { grow_orbs(frames); });
    select_where(frames, kEffectsList, of_type(kOrbRingEffect), [&] { spin_rings(frames); });
}

// The order matters: the clock grows and is tested against 320 before run_orb_and_rings pulls it
// back to 300. An attack with a flying orb therefore stays just above 300 at that test and goes
// on.
constexpr SilverPhase kOrbPhases[] = {
    {.from = 0, .to = 0, .act = start_orb_attack},
    {.from = kChargeFrom, .to = kCharged, .act = charge_orb},
    {.from = kBurstFrom, .to = kBurstDone, .act = [](Frames& f) { working(f).set(kCreatureSilverAdd, kBurst); }},
    {.from = kBurst, .to = kBurstDone, .act = burst_at_attacker},
    {.from = kThrowFrom, .to = kThrown, .act = throw_orb},
    {.when = attack_running, .act = grow_attacker_clock},
    {.from = kOrbEnd, .act = end_orb_attack},
    {.act = run_orb_and_rings},
    {.test = SilverFrameTest::kOn, .frame = 2, .act = spawn_madslash_first, .once_marker = LevelMarker::kAttackerMadslashFirst},
    {.test = SilverFrameTest::kOn, .frame = 4, .act = spawn_madslash_second,
     .once_marker = LevelMarker::kAttackerMadslashSecond},
};

}  // namespace second_attacker_orb_cpp

void run_attacker_orb(Frames& frames) {
    run_silver_phases(frames, kCreatureSilverAdd, second_attacker_orb_cpp::kOrbPhases);
}
