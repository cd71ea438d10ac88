#pragma once
// Object11: the body of the forest's ring racer (NPC type 24), the
// creature the carver launches, which also holds its ride on the ring
// track; its value D (kEnemyBodyNpcId) is its NPC's "id".
#include "game/definitions/object_type_table.h"

inline constexpr int kRacerBodyList = type_list("Object11");

inline constexpr int kRacerTurnSpeed = 1;  // B: degrees per second on the track, 50 when 0
inline constexpr int kRacerCentreX = 17;   // R: the track's centre
inline constexpr int kRacerCentreY = 18;   // S
inline constexpr int kRacerLanded = 21;    // V: 0 in flight, then counting up to 100
inline constexpr int kRacerTrackAngle = 22;  // W: degrees round the centre
inline constexpr int kRacerRadius = 23;      // X
inline constexpr int kRacerBlasts = 24;      // Y: explosion timer
inline constexpr int kRacerRoar = 25;        // Z: roar timer
inline constexpr int kRacerRoarVolume = 26;  // AA: dB
inline constexpr int kRacerLaunch = 27;      // AB: the carver's launch counter
