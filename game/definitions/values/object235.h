#pragma once
// Object235: room markers, told apart by their kind: key and moon markers,
// sign requests, and the talk controllers, each paired with a "Demo" actor.
#include "game/definitions/object_type_table.h"

inline constexpr int kMarkerList = type_list("Object235");

inline constexpr int kMarkerKind = 0;
// Kinds: the key and moon markers the player finds; a sign request, which
// opens as a talk trigger: a talk controller whose talk-trigger text names
// its actor (token kTalkTriggerActorToken).
inline constexpr double kMarkerKindKey = 7;
inline constexpr double kMarkerKindMoon = 18;
inline constexpr double kSignRequest = -5;
inline constexpr double kTalkTrigger = 5;
inline constexpr int kTalkControllerActor = 2;  // a talk controller's: the actor's "id"
inline constexpr int kTalkControllerArmed = 1;  // 1 on a controller made where the player stands
// The states (kMarkerKind) of a talk controller the player can talk to.
inline constexpr double kTalkKindFirst = 3;
inline constexpr double kTalkKindLast = 7;
// Alterable strings: the marker's command, comma-separated tokens (a talk
// controller's talk-trigger text, a sign's text).
inline constexpr int kMarkerStrCommand = 0;
// Tokens (from 1) of a talk controller's command: the extra reach of its
// prompt.
inline constexpr int kTalkReachToken = 10;
inline constexpr int kTalkTriggerActorToken = 6;
// The fury hall's punch point: a talk controller of this kind that the
// fight keeps under the downed fury.
inline constexpr double kFuryPunchPointKind = 18;
