#pragma once
// The services of the encounters of the stronghold and the city that the other event directories call.
#include "game/definitions/values/npc.h"
#include "game/events/vocabulary/vocabulary.h"

class Frames;

// The area groups. The concern's, run once per tick while "sh_concern" is
// 1: the groups of its four enemy kinds while their Level flags are set;
// then, with both switched off while a room is starting, its phase enemy
// and its black boss fight: the fight starts on the first tick of its flag,
// runs while "black_start" exists and falls while "black_death" exists;
// developer keys drive it in developer mode.
void run_concern_encounters(Frames& frames);
void run_cityone_encounters(Frames& frames);

// The concern's enemy groups and its phase enemy.
void run_concern_rushers(Frames& frames);
void run_concern_shooters(Frames& frames);
void run_concern_throwers(Frames& frames);
void run_concern_grenadiers(Frames& frames);
void run_concern_phase_enemy(Frames& frames);

// The concern's bosses shake while just hit: "vulnerable" in (-25, -10].
inline bool shakes_from_hurt(const FrameObject& enemy) {
    const double v = value(enemy, kNpcVulnerable);
    return v <= -10 && v > -25;
}
