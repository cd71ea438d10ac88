#pragma once
// Object80: the drawn body of the concern's crawling shooter (enemy type
// 33), which holds its crawl and its shot clock.
#include "game/definitions/object_type_table.h"

inline constexpr int kShooterBodyList = type_list("Object80");
inline constexpr int kShooterBodyOwner = 3;    // D: the "id" of its shooter
inline constexpr int kShooterHeading = 21;     // V: the crawl's heading in degrees, in [0, 360)
inline constexpr int kShooterCrawlSpeed = 22;  // W: pixels per second
inline constexpr int kShooterMode = 23;        // X: token 2 of the shooter's "data"
inline constexpr int kShooterClock = 24;       // Y: the shot clock, in sixtieths of a second
inline constexpr int kShooterPeriod = 25;      // Z: when the warning comes, in sixtieths of a second
// The mode of a shooter that crawls; any other stays where it is.
inline constexpr double kShooterCrawls = 0;
// A clock below this stands still for good.
inline constexpr double kShooterClockStopped = -1000;
