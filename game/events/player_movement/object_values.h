#pragma once
#include "game/events/hud/object_values.h"  // kTextStrGlyphs
#include "game/events/level/object_values.h"
// Alterable indexes, by meaning, of the object types the player's services
// read and write whose names no setter knows (the named ones are in
// game/definitions/named_variables.h), and the global values they share.
// Letters in the comments are the alterable letters (A = 0, Z = 25, AA = 26).
#include "game/events/vocabulary/vocabulary.h"

// Global values.
inline constexpr int kGlobalScratch3 = 3;     // item index of the letter typer; scratch
inline constexpr int kGlobalZone = 7;         // camera zone of the current map cell
inline constexpr int kGlobalHitPause = 9;     // hit-pause (freeze) counter, in ticks
inline constexpr int kGlobalScratch11 = 11;   // scratch; the landing step clears it
inline constexpr int kGlobalCellWidth = 25;   // width of a map cell (the view)
inline constexpr int kGlobalCellHeight = 26;  // height of a map cell (the view)
inline constexpr int kGlobalZoneReady = 37;   // 1 while the zone table allows the zone tokens
inline constexpr int kGlobalSlowMotion = 44;  // slow-motion counter, in ticks

// The player controller's special states ("move1").
inline constexpr double kStateWrenchSpin = 2;
inline constexpr double kStatePauseBlocked = 19;  // the pause key does nothing
inline constexpr double kStateWalk = 20;          // the scripted walk to "move3"
inline constexpr double kStateDash = 30;
inline constexpr double kStateElevator = 38;      // "move3" the direction, -1 up
inline constexpr double kStateGrab = 41;          // the seeker's grab
inline constexpr double kStateStagger = 51;       // off balance until "move2" reaches "move3"
inline constexpr double kStateCarry = 52;         // carrying the royal

// The reference object (`reference_object`).

// The level controller (`level_controller`).
inline constexpr int kLevelCellValue = 0;        // `Value` 0: the player's map cell
inline constexpr int kLevelLoadRequest = 0;      // A: 0 requests the pending room load
inline constexpr int kLevelCheckedCell = 7;      // H: the cell at the last zone check
inline constexpr int kLevelStrArea = 1;          // B: area name
inline constexpr int kLevelStrRoom = 2;          // C: room id, ending in "+"
inline constexpr int kLevelStrMapOrigin = 3;     // D: "x,y" of the room on the area map
inline constexpr int kLevelStrZoneTokens = 4;    // E: "cell+zone+...," camera-zone tokens
inline constexpr int kLevelStrTransition = 11;   // L: the pending room transition
inline constexpr int kLevelStrDoorTarget = 13;   // N: the destination of a walk-in door
// Map cells count from 1, in rows of 15.
inline constexpr int kMapCellsPerRow = 15;

// Object162: props, told apart by their kind.
inline constexpr int kObject162List = type_list("Object162");
inline constexpr int kPropKind = 0;          // A
inline constexpr int kPropOccupied = 3;      // D: an elevator car's rider flag
inline constexpr int kPropCarValue8 = 8;     // I
inline constexpr int kPropCarBoxes = 9;      // J: an elevator car's boxes exist
inline constexpr int kPropState = 12;        // M: a trap's state (0 armed); a statue's -1 disables it
inline constexpr int kPropTrapDamage = 20;   // U: a trap's damage, below 0 a shock
inline constexpr int kPropStatueType = 22;   // W: the save statue's picture
inline constexpr int kPropStrData = 0;
inline constexpr double kPropKindPadlock = 9;
inline constexpr double kPropKindStatue = 10;
inline constexpr double kPropKindTrap = 18;
inline constexpr double kPropKindWalkInDoor = 20;
inline constexpr double kPropKindElevator = 25;

// Object246: area boxes; those of value B 66 are pound floors.
inline constexpr int kAreaBoxList = type_list("Object246");
inline constexpr int kAreaBoxMarker = 1;  // B
inline constexpr int kAreaBoxHomeX = 4;   // E
inline constexpr int kAreaBoxHomeY = 5;   // F

// Object141: the player's overlay sprite.
inline constexpr int kOverlayList = type_list("Object141");
inline constexpr int kOverlayFallGrace = 20;  // U

// Object175: ground the dive stops at.
inline constexpr int kDiveGroundList = type_list("Object175");

// Object220: HUD items, told apart by value D.
inline constexpr int kHudItemFlag = 21;   // V
inline constexpr double kHudItemStackCursor = 206;

// Object235: room markers and talk controllers.
inline constexpr int kMarkerList = type_list("Object235");
inline constexpr int kMarkerKind = 0;     // A
inline constexpr int kMarkerStrCommand = 0;
inline constexpr double kMarkerKindKey = 7;
inline constexpr double kMarkerKindMoon = 18;

// Object250: the wasteland type-8 companion.
inline constexpr int kCompanionList = type_list("Object250");
inline constexpr int kCompanionOwner = 3;   // D: the owner's "id"
inline constexpr int kCompanionState = 21;  // V
inline constexpr int kCompanionValueW = 22; // W

// Object260: doors.
inline constexpr int kDoorList = type_list("Object260");
inline constexpr int kDoorLocked = 6;  // G: 0 lets the player use it
inline constexpr int kDoorStrTransition = 0;

// Object103: the visited map cells (an Array).
inline constexpr int kMinimapList = type_list("Object103");

// Object88: text objects typed letter by letter.
inline constexpr int kTextList = type_list("Object88");
inline constexpr int kTextItems = 0;           // items in the glyph list
inline constexpr int kTextNameCount = 1;       // "{name" count
inline constexpr int kTextLines = 5;           // line count
inline constexpr int kTextOffsetX = 6;         // x offset of the next letter
inline constexpr int kTextOffsetY = 7;         // y offset of the next letter
inline constexpr int kTextDelay = 9;           // delay of the next letter
inline constexpr int kTextLineLetters = 10;    // letters in the current line
inline constexpr int kTextNewLine = 11;        // 1: the next letter starts a line
inline constexpr int kTextId = 12;
inline constexpr int kTextWidest = 13;         // widest line so far
inline constexpr int kTextLine = 14;           // dialogue line shown
inline constexpr int kTextLetters15 = 15;
inline constexpr int kTextNextLine = 16;       // "{next" pieces: 16, 17, 18
inline constexpr int kTextPace = 19;
inline constexpr int kTextSkip = 20;
inline constexpr int kTextDye = 21;
inline constexpr int kTextEffect = 22;
inline constexpr int kTextScale = 23;
inline constexpr int kTextFade = 24;           // opacity in percent
inline constexpr int kTextLife = 25;
inline constexpr int kTextLock = 26;
inline constexpr int kTextFont = 27;
inline constexpr int kTextBubble = 28;
inline constexpr int kTextAsk = 29;
inline constexpr int kTextBubble2 = 30;
inline constexpr int kTextSound = 33;
inline constexpr int kTextItemsLeft = 36;
inline constexpr int kTextLetters41 = 41;
inline constexpr int kTextPaceMark = 42;
inline constexpr int kTextKill = 49;
inline constexpr int kTextBubbleAt = 51;       // list position of "{bub"; below 0 read
inline constexpr int kTextSide = 52;
inline constexpr int kTextStrTag = 63;

// Object163: letters.
inline constexpr int kLetterList = type_list("Object163");
inline constexpr int kLetterOffsetX = 0;
inline constexpr int kLetterOffsetY = 1;
inline constexpr int kLetterDelay = 2;
inline constexpr int kLetterTextId = 3;
inline constexpr int kLetterEffect = 4;
inline constexpr int kLetterIndex = 5;
inline constexpr int kLetterDye = 7;
inline constexpr int kLetterNameCount = 8;
inline constexpr int kLetterBubble = 9;
inline constexpr int kLetterMark = 12;
inline constexpr int kLetterPace = 13;
inline constexpr int kLetterLine = 14;

// Object35: number displays; Object34: their digits.
inline constexpr int kCounterList = type_list("Object35");
inline constexpr int kDigitList = type_list("Object34");
inline constexpr int kCounterId = 2;
inline constexpr int kCounterRedraw = 4;      // 2 while the digits are drawn
inline constexpr int kCounterOffset = 5;      // x offset of the next digit
inline constexpr int kCounterFont = 6;
inline constexpr int kCounterOverlap = 11;
inline constexpr int kCounterSign = 14;       // -1: a sign left of the digits
inline constexpr int kCounterStrText = 0;
inline constexpr int kDigitCounterId = 0;
inline constexpr int kDigitOffset = 1;
inline constexpr int kDigitMark = 2;
