// The first form's seven moves: the body's strings at shuffled heights,
// the goop spew (which may hand over to the roar), the roar, the row of
// thorns from the ground, the debris rain, and the two lunges that expose
// cores 2 and 3. Each move starts on the tick its timer "me-move2" is still
// 0, asks for its pose after the rest pose, and ends through the end of
// the move. The same group keeps the player out of the view's right part.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object69.h"
#include "game/events/stronghold_final/stronghold_final.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace beast_first_moves_cpp {

constexpr double kPoseShiver = 6;
constexpr double kPoseSway = 8;
constexpr double kSpewPart = 13;
// The order of the strings, shuffled: each digit followed by a comma.
constexpr const char* kStringDigits = "1,2,3,";

double move_clock(Frames& frames) { return working(frames).number(kMeMove2); }
double shots(Frames& frames) { return working(frames).number(kMeMove3); }
bool first_tick(Frames& frames) { return move_clock(frames) == 0; }
void advance_move_clock(Frames& frames) { working(frames).add(kMeMove2, sixtieths()); }
void start_pose(Frames& frames, double pose) {
    working(frames).set(kWormAnim, pose);
    call_concernb_anim_sine(frames);
}
Value& scratch24(Frames& frames) { return global_value(frames, kGlobalValueScratch24); }
Value& scratch27(Frames& frames) { return global_value(frames, kGlobalValueScratch27); }
double reference_x(Frames& frames) { return reference_object(frames).get_x(); }
double reference_y(Frames& frames) { return reference_object(frames).get_y(); }

Sprite* body_part(Frames& frames) {
    return first_instance_where(frames, kPartList, value_equals(kRigPartNumber, kBeastBodyPart));
}

// ---------------------------------------------------------------------------
// The shuffle: the tokens of Value 24 drawn without repetition into
// "me-string" (Value 27 holds the tokens left while Value 24 is rebuilt).

void rebuild_string_tokens(Frames& frames) {
    const int n = double_to_int(global(frames, kGlobalScratch3));
    scratch24(frames).set_string(scratch24(frames).get_string() + get_token_default(scratch27(frames).get_string(), n) +
                                 ",");
}

void take_string_token(Frames& frames) {
    const Store w = working(frames);
    const int taken = double_to_int(global(frames, kGlobalCounter));
    w.set_text(kMeString, w.text(kMeString) + get_token_default(scratch24(frames).get_string(), taken) + ",");
    scratch27(frames).set_string(scratch24(frames).get_string());
    scratch24(frames).set_string("");
    set_global(frames, kGlobalScratch3, 0);
    const int rounds = count_tokens_default(scratch27(frames).get_string()) - 1;
    for (int i = 0; i < rounds; ++i) {
        add_global(frames, kGlobalScratch3, 1);
        if (global(frames, kGlobalScratch3) != global(frames, kGlobalCounter)) rebuild_string_tokens(frames);
    }
}

void draw_string_token(Frames& frames) {
    const int tokens = count_tokens_default(scratch24(frames).get_string());
    set_global(frames, kGlobalCounter, random(tokens - 1) + 1);
    take_string_token(frames);
}

void shuffle_string_order(Frames& frames) {
    const int draws = count_tokens_default(scratch24(frames).get_string()) - 1;
    for (int i = 0; i < draws; ++i) draw_string_token(frames);
}

// Eight blobs of goop flung from (global 7, global 11) by the spread and
// fall given.
struct GoopSpray {
    int layer;
    double left, across, up, down;
    double (*direction)();
    double (*gravity)();
};

void spray_goop(Frames& frames, const GoopSpray& spray) {
    const double x0 = global(frames, kGlobalScratch7);
    const double y0 = global(frames, kGlobalScratch11);
    for (int i = 0; i < 8; ++i) {
        const double y = y0 - spray.up + random(double_to_int(spray.down));
        const double x = x0 - spray.left + random(double_to_int(spray.across));
        fling_beast_goop(frames, x, y, spray.layer, -2000, 600, spray.direction, spray.gravity);
    }
}

// A string: an Effects of the spike kind that the fight's effects grow
// and fire, "Default3" held at frame 7, its position in "x" and "y".
Sprite& make_string(Frames& frames, double x, double y) {
    Sprite& spike = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    set_value(spike, kEffectsType, kBeastSpikeEffect);
    set_value(spike, kEffectsX, spike.get_x());
    set_value(spike, kEffectsY, spike.get_y());
    spike.set_animation("Default3");
    spike.force_frame(7);
    return spike;
}

void fire_body_string(Frames& frames) {
    Sprite* body = body_part(frames);
    if (body == nullptr) return;
    const Store w = working(frames);
    const int n = double_to_int(shots(frames));
    const double d = string_to_int(get_token_default(w.text(kMeString), n));
    Sprite& spike = make_string(frames, body->get_x(), body->get_y() + 100 - d * 130);
    set_value(spike, kEffectsVariable2, n * 50 + 10);
    set_value(spike, kEffectsVariable5, n);
    spike.move_behind(*body);
    call_play_sound_all_object69(frames, 108, 1.4, spike.get_x(), -2);
    set_global(frames, kGlobalScratch7, spike.get_x());
    set_global(frames, kGlobalScratch11, spike.get_y());
    // spray_string_goop
    spray_goop(frames, {kLayerFront, 96, 193, 32, 65, [] { return -500.0 - random(500); },
                        [] { return random(200) - 200.0; }});
}

// Move 1: three strings leave the body at about 70, 90 and 110 ticks.
void run_string_strikes(Frames& frames) {
    const Store w = working(frames);
    if (first_tick(frames)) {
        start_pose(frames, kPoseShiver);
        scratch24(frames).set_string(kStringDigits);
        w.set_text(kMeString, "");
        shuffle_string_order(frames);
    }
    advance_move_clock(frames);
    if (w.number(kWormAnimAdd) > 100 && move_clock(frames) < 170) w.set(kWormAnimAdd, 100);
    if (move_clock(frames) >= 70 && shots(frames) < 3) {
        w.subtract(kMeMove2, 20);
        w.add(kMeMove3, 1);
        fire_body_string(frames);
    }
    if (move_clock(frames) >= 70 && shots(frames) >= 3) {
        each_instance_where(frames, kEffectsList, value_equals(kEffectsType, kBeastSpikeEffect),
                            [](Sprite& s) { set_value(s, kEffectsVariable4, 1); });
    }
    if (move_clock(frames) >= 240 && w.number(kWormAnim) != kPoseShiver) call_concernb_me_string(frames);
}

// ---------------------------------------------------------------------------
// Move 2: goop spews from part 13 while the rattle shakes, debris falls.

void spew_goop(Frames& frames) {
    const Sprite& spout = first_selected_of(frames, kPartList);
    const double x = spout.get_x();
    const double y = spout.get_y();
    if (every(frames, LevelTimer::kBeastSpewGoop, 0.06)) {
        const double dy = random(64);
        call_spawn_effects_all_object69(frames, "Sprites", x + 98 - random(157), y - dy,
                                        "Animation,Goop Blast,#AnimDestroy,1,AnimSpeed,24");
    }
    if (every(frames, LevelTimer::kBeastSpewShards, 0.09)) {
        const int m = -45 - random(90);
        const int a = random(360);
        const double dy = random(48);
        call_spawn_effects_all_object69(frames, "Front", x + 98 - random(157), y - dy,
                                        "Animation,Default3,AnimFrame,9,Angle," + std::to_string(a) +
                                            ",#MoveSpeed,1300,#MoveDir," + std::to_string(m) + ",#Death,20");
    }
}

void drop_spew_debris(Frames& frames) {
    if (!every(frames, LevelTimer::kBeastSpewDebris, 0.25)) return;
    const double y = reference_y(frames) - 48 - random(100);
    const double x = reference_x(frames) + 100 + random(450);
    Sprite& bomb = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    set_value(bomb, kEffectsType, kSwayingBombEffect);
}

void run_goop_spew(Frames& frames) {
    const Store w = working(frames);
    if (first_tick(frames)) start_pose(frames, kBeastPoseRattle);
    advance_move_clock(frames);
    const double clock = w.number(kWormAnimAdd);
    if (clock >= 35 && clock < 110) {
        select_where(frames, kPartList, value_equals(kRigPartNumber, kSpewPart), [&] {
            w.set(kMeMove2, 100);
            spew_goop(frames);
        });
    }
    if (move_clock(frames) >= 120 && move_clock(frames) < 220) drop_spew_debris(frames);
    if (move_clock(frames) >= 260 && move_clock(frames) < 270) {
        set_global(frames, kGlobalScratch7, random(2));
        w.set(kMeMove2, 270);
        if (global(frames, kGlobalScratch7) == 1) {
            call_concernb_me_string(frames);
            w.set(kMeMove1, 3);
        }
    }
    if (move_clock(frames) >= 310) call_concernb_me_string(frames);
}

// Move 3: the body slam's roar.
void run_beast_roar(Frames& frames) {
    if (first_tick(frames)) start_pose(frames, kBeastPoseBodySlam);
    advance_move_clock(frames);
    if (move_clock(frames) >= 90) call_concernb_me_string(frames);
}

// ---------------------------------------------------------------------------
// Move 4: five thorns rise out of the ground in a row, one every 10 ticks,
// from the side "me-move4" picks.

void raise_thorn(Frames& frames) {
    const Store w = working(frames);
    const double side = w.number(kMeMove4);
    const double x = reference_x(frames) + 320 - side * 270 + shots(frames) * side * 100;
    Sprite& thorn = make_string(frames, x, w.number(kMeGround) + 270);
    thorn.set_angle(90);
    set_value(thorn, kEffectsVariable2, shots(frames) * 15 + 80);
    set_value(thorn, kEffectsVariable7, 1);
    set_value(thorn, kEffectsVariable4, 1);
    call_play_sound(frames, 108, 1.4, thorn.get_x(), -2);
    set_global(frames, kGlobalScratch7, thorn.get_x());
    set_global(frames, kGlobalScratch11, thorn.get_box_edge(1));
    // spray_thorn_goop
    spray_goop(frames, {kLayerSprites, 32, 65, 200, 65, [] { return random(500) - 500.0; },
                        [] { return -600.0 - random(250); }});
    w.add(kMeMove3, 1);
}

void run_thorn_row(Frames& frames) {
    const Store w = working(frames);
    if (first_tick(frames)) {
        call_concernb_anim_sine(frames);
        scratch24(frames).set_string(kStringDigits);
        w.set(kMeMove4, random(2) * 2 - 1);
    }
    advance_move_clock(frames);
    if (move_clock(frames) >= 20 && shots(frames) < 5) {
        w.subtract(kMeMove2, 10);
        raise_thorn(frames);
    }
    if (move_clock(frames) >= 160) call_concernb_me_string(frames);
}

// ---------------------------------------------------------------------------
// Move 5: the body sways and throws hatch bombs, one every 25 to 54 ticks.

constexpr double kDebrisChannel = 46;

void throw_body_debris(Frames& frames) {
    const Store w = working(frames);
    Sprite* body = body_part(frames);
    if (w.number(kMeMove3) < 0 || body == nullptr) return;
    w.subtract(kMeMove3, random(30) + 25);
    const double y = body->get_y() - 200 - random(150);
    const double x = body->get_x() - 64 + random(97);
    Sprite& bomb = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    set_value(bomb, kEffectsType, kHatchBombEffect);
    set_value(bomb, kEffectsMoveDir, -150 - random(100));
    set_value(bomb, kEffectsGravity, -500 - random(500));
    bomb.move_behind(*body);
    const float ratio = static_cast<float>(random(21) + 110) / 100.0f;
    call_play_sound_on_channel_all_object69(frames, 108, ratio, bomb.get_x(), -3, kDebrisChannel);
}

void run_debris_rain(Frames& frames) {
    const Store w = working(frames);
    if (first_tick(frames)) start_pose(frames, kPoseSway);
    advance_move_clock(frames);
    if (move_clock(frames) >= 30 && move_clock(frames) < 200) {
        w.add(kMeMove3, sixtieths());
        throw_body_debris(frames);
    }
    if (move_clock(frames) >= 220) {
        call_concernb_me_string(frames);
        w.set(kMeBehave2, -25);
    }
}

// ---------------------------------------------------------------------------
// Moves 6 and 7: the shove and the hand slam; the move lasts as long as
// its pose, and the pose's strike hurts a player within reach.

constexpr double kLungeDamage = 10;

void hit_player_within(Frames& frames, double reach, double from, double to) {
    Sprite* body = body_part(frames);
    const double clock = working(frames).number(kWormAnimAdd);
    if (body != nullptr && player_x(frames) > body->get_x() - reach && clock >= from && clock < to) {
        hit_player(frames, kLungeDamage);
    }
}

void run_shove_lunge(Frames& frames) {
    const Store w = working(frames);
    if (first_tick(frames)) {
        start_pose(frames, kBeastPoseShove);
        call_play_sound(frames, 80, 0.65, reference_x(frames) + 800, -3);
        call_play_sound(frames, 117, 1, global(frames, kGlobalPlayWidth) * 0.6 + reference_x(frames), 0);
    }
    advance_move_clock(frames);
    hit_player_within(frames, 300, 100, 230);
    if (w.number(kWormAnim) != kBeastPoseShove) {
        call_concernb_me_string(frames);
        w.set(kMeBehave2, -30);
    }
}

void run_hand_lunge(Frames& frames) {
    const Store w = working(frames);
    if (first_tick(frames)) {
        start_pose(frames, kBeastPoseHandSlam);
        call_play_sound(frames, 80, 0.65, reference_x(frames) + 800, -3);
    }
    advance_move_clock(frames);
    hit_player_within(frames, 380, 200, 260);
    if (w.number(kWormAnim) != kBeastPoseHandSlam) call_concernb_me_string(frames);
}

using Move = void (*)(Frames&);
constexpr Move kMoves[] = {run_string_strikes, run_goop_spew,
                           run_beast_roar,     run_thorn_row,
                           run_debris_rain,    run_shove_lunge,
                           run_hand_lunge};

// A player right of this line, seen from the view's reference point, is
// hurt every tick of the fight's first phases.
constexpr double kRightLimit = 610;
constexpr double kRightLimitDamage = 5;

}  // namespace beast_first_moves_cpp

void run_ivory_beast_move(Frames& frames) {
    using namespace beast_first_moves_cpp;
    const Store w = working(frames);
    double move = 1;
    for (Move run : kMoves) {
        if (w.number(kMeMove1) == move) run(frames);
        move += 1;
    }
    if (player_x(frames) > reference_x(frames) + kRightLimit && w.number(kMeBehave1) < kBeastFirstDeath) {
        hit_player(frames, kRightLimitDamage);
    }
}
