#pragma once
// N_Contra (42): a scene character of the desert and of the mountain's
// royal machine.
#include "game/definitions/object_type_table.h"

inline constexpr int kContraList = type_list("N_Contra");

// Alterable values of the vanisher fight's contras, whose sprites they are:
// the state and its timer (the pause while idle, the flight and the lying
// count while knocked).
inline constexpr int kContraState = 0;
inline constexpr int kContraTimer = 1;
inline constexpr double kContraIdle = 0;
inline constexpr double kContraGrabbed = 1;
inline constexpr double kContraKnocked = 2;
