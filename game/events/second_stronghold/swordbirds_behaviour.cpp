// The swordbirds boss's behaviour, with the bosses selected: the intro's
// timeline, the timer that rolls its next move once it has been hit, the
// bird waves granted by strike count, the punch when the player lingers
// close, the snow that builds while it is weak, and its taunts.
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_lawrence.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace swordbirds_behaviour_cpp {

// Under this game switch each hit counts twice, from a start of 1.
constexpr double kDoubleStrikesDifficulty = 2;

// The intro's timeline on "me-behave2": the bird wave at 10, the slow
// motion at 50, the opening throw at 120 (the timer waits while it runs),
// the fight from 310, with the move timer at 150.
constexpr double kIntroBirdsFrom = 10;
constexpr double kIntroBirdsTo = 20;
constexpr double kIntroSlowFrom = 50;
constexpr double kIntroSlowTo = 60;
constexpr double kIntroSlowTicks = 80;
constexpr double kIntroThrowFrom = 120;
constexpr double kIntroThrowTo = 300;
constexpr double kIntroEnd = 310;
constexpr double kFightTimer = 150;
constexpr double kIntroBirdTicks = 70;
constexpr double kThrowMove = 1;

// The move timer restarts at 200 to 299; until the third strike only a
// throw or a shot is rolled.
constexpr double kRollBase = 200;
constexpr int kRollSpread = 100;
constexpr int kMoves = 3;
constexpr int kEarlyMoves = 2;
constexpr double kEarlyStrikes = 2;

// The bird waves: once at exactly 10 strikes, and with every other rolled
// move while the strike count is 5 or 6.
constexpr double kWaveBirdTicks = 110;
constexpr double kWaveStrikes = 10;
constexpr double kWaveTimerAtMost = 150;
constexpr double kIntroWaveDone = 1;
constexpr double kStrikeWaveDone = 2;
constexpr double kRollWaveFrom = 5;
constexpr double kRollWaveBelow = 7;

// The player lingers close at or right of this distance left of the boss.
constexpr double kCloseReach = 96;
constexpr double kPunchMove = 4;

// The snow builds while the boss's health is this low, in percent a second.
constexpr double kSnowHealth = 70;
constexpr double kSnowRate = 110;
constexpr double kSnowFull = 100;

// The taunt shows when its count reaches 80; strike counts 4 and 8 have
// none, and counts from 9 on share the last line.
constexpr double kTauntAt = 80;
constexpr double kLastTauntIndex = 9;
constexpr double kNoTauntA = 4;
constexpr double kNoTauntB = 8;
// The line over the boss's sprite: this far above it, centred.
constexpr double kLineAbove = 280;
constexpr double kBossSpeaker = 1;

void request_bird_wave(Frames& frames, double ticks) {
    const Store w = working(frames);
    w.set(kMeBirds1, 1);
    w.set(kMeBirds3, ticks);
    w.set(kMeBirds2, w.number(kMeBirds3));
}

void run_swordbirds_intro(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove1) == 0) w.add(kMeBehave2, sixtieths());
    const double t = w.number(kMeBehave2);
    if (t >= kIntroBirdsFrom && t < kIntroBirdsTo) {
        w.set(kMeBehave2, kIntroBirdsTo);
        w.set(kMeBirds4, kIntroWaveDone);
        request_bird_wave(frames, kIntroBirdTicks);
    }
    if (w.number(kMeBehave2) >= kIntroSlowFrom && w.number(kMeBehave2) < kIntroSlowTo) {
        w.set(kMeBehave2, kIntroSlowTo);
        set_global(frames, kGlobalSlowMotion, kIntroSlowTicks);
    }
    if (w.number(kMeBehave2) >= kIntroThrowFrom && w.number(kMeBehave2) < kIntroThrowTo) {
        w.set(kMeBehave2, kIntroThrowTo);
        call_concernb_me_moves_c_all_npc(frames);
        w.set(kMeMove1, kThrowMove);
    }
    if (w.number(kMeBehave2) >= kIntroEnd) {
        w.set(kMeBehave1, 1);
        w.set(kMeBehave2, kFightTimer);
    }
}

void roll_swordbirds_move(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeBehave2) > 0) return;
    w.set(kMeBehave2, kRollBase + random(kRollSpread));
    w.set(kMeBehave3, 1 + random(kMoves));
    if (w.number(kMeStrikes) <= kEarlyStrikes) w.set(kMeBehave3, 1 + random(kEarlyMoves));
}

void run_swordbirds_move_choice(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeBehave2) > 0 && w.number(kMeStrikes) >= 1) {
        w.subtract(kMeBehave2, w.number(kMeSpeed) * sixtieths());
        roll_swordbirds_move(frames);
    }
    if (w.number(kMeBehave2) <= kWaveTimerAtMost && w.number(kMeBirds4) == kIntroWaveDone &&
        w.number(kMeStrikes) == kWaveStrikes) {
        w.set(kMeBirds4, kStrikeWaveDone);
        request_bird_wave(frames, kWaveBirdTicks);
    }
    if (w.number(kMeBehave3) <= 0) return;
    const double strikes = w.number(kMeStrikes);
    if (strikes >= kRollWaveFrom && strikes < kRollWaveBelow && w.number(kMeLessBirds) == 0) {
        request_bird_wave(frames, kWaveBirdTicks);
    }
    w.set(kMeLessBirds, 1 - w.number(kMeLessBirds));
    const double move = w.number(kMeBehave3);
    if (move == 1 || move == 2 || move == 3) w.set(kMeMove1, move);
    w.set(kMeBehave3, 0);
}

void check_swordbirds_close_range(Frames& frames) {
    const Store w = working(frames);
    const double reach = first_swordbirds_boss(frames).exact_x - kCloseReach;
    if (reach > player_x(frames)) w.set(kMeClose, 0);
    if (w.number(kMeMove1) != 0) w.set(kMeClose, 0);
    if (player_x(frames) >= reach && w.number(kMeMove1) == 0) {
        w.add(kMeClose, sixtieths());
        start_swordbirds_close_punch(frames);
    }
}

void update_swordbirds_snow(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove1) == kPunchMove) return;
    narrow(frames, kNpcList, [](const Sprite& b) { return value(b, kNpcHealth) <= kSnowHealth; }, [&] {
        if (!w.has(kSnowShow) || w.number(kSnowShow) >= kSnowFull) return;
        w.add(kSnowShow, frame_delta * kSnowRate);
        if (w.number(kSnowShow) < kSnowFull) return;
        w.set(kSnowShow, kSnowFull);
        progress(frames).insert(kSnow2, 0);
    });
}

void show_swordbirds_taunt(Frames& frames) {
    const Store w = working(frames);
    const double index = global(frames, kGlobalScratch43);
    if (w.number(kMeTalk) < kTauntAt || index == kNoTauntA || index == kNoTauntB) return;
    Sprite& line = spawn_at(frames, create_object_88, 0, 0, kLayerText);
    const int token = double_to_int(index) + 1;
    set_value(line, kTextLineId, string_to_int(get_token_default(w.text(kMeTalk2), token)));
}

void count_swordbirds_taunt(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeTalk) >= kTauntAt || global(frames, kGlobalSlowMotion) > 0) return;
    w.add(kMeTalk, sixtieths());
    set_global(frames, kGlobalScratch43, std::clamp(w.number(kMeStrikes), 0.0, kLastTauntIndex));
    show_swordbirds_taunt(frames);
}

// The boss's lines follow its sprite, centred over it, in view coordinates.
void place_swordbirds_lines(Frames& frames) {
    if (player_in_cutscene(frames)) return;
    const Sprite& reference = reference_object(frames);
    const ObjectList& sprites = frames.list(kLawrenceList);
    if (sprites.empty()) return;
    int k = 0;
    each_instance_where(frames, kTextList, value_equals(kTextSpeaker, kBossSpeaker), [&](Sprite& line) {
        const FrameObject& s = *nth_instance_round(sprites, k++);
        set_value(line, kTextViewX, s.exact_x - 0.5 * value(line, kTextWidest) - reference.exact_x);
        set_value(line, kTextViewY, s.exact_y - kLineAbove - reference.exact_y);
    });
}

}  // namespace swordbirds_behaviour_cpp

void run_swordbirds_behaviour(Frames& frames) {
    using namespace swordbirds_behaviour_cpp;
    const Store w = working(frames);
    if (!w.has(kMeBehave2)) {
        w.insert(kMeBehave2, 0);
        w.insert(kMeBehave3, 0);
        w.insert(kMeStrikes, 0);
        if (global(frames, kGlobalDifficulty) == kDoubleStrikesDifficulty) w.set(kMeStrikes, 1);
    }
    if (w.number(kMeBehave1) == 0) run_swordbirds_intro(frames);
    if (w.number(kMeBehave1) >= 1 && w.number(kMeMove1) == 0 && w.number(kMeHit) == 0) {
        run_swordbirds_move_choice(frames);
    }
    check_swordbirds_close_range(frames);
    const Sprite& boss = first_swordbirds_boss(frames);
    const float health = static_cast<float>(value(boss, kNpcHealth));
    const float maxhealth = static_cast<float>(value(boss, kNpcMaxHealth));
    w.set(kMeSpeed, (1.0f - health / maxhealth) + 1.0f);
    update_swordbirds_snow(frames);
    if (w.number(kMeTalk) >= 0) count_swordbirds_taunt(frames);
    place_swordbirds_lines(frames);
}
