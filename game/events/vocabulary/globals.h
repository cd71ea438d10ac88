#pragma once
// The global values, global strings and global Values of the event code, by
// index: one name for each, in one table. Many routines borrow the same few
// globals as scratch to hand a number to the routine they call or to count
// in a loop; those are named kGlobalScratch<k>, and their comments list who
// borrows them. Read and write them with global, set_global, global_string,
// set_global_string and global_value (vocabulary.h).

// ---------------------------------------------------------------------------
// Global values.

// The loop counter and argument of many routines: the scene line, the talk
// command, the target id or position of the mechanics routines, the x of
// the last impact, the angle of a burst or shot, the recall result of the
// enemy memory, the swimmer's input held, the shotgun's aim-line distance,
// the descent's room number (its first digit) and its reactive props' flag,
// the Inti fight's reinforcement drops to come, the carver's body laid along
// its circle (the angle from the first part) and its charge's wire flag.
inline constexpr int kGlobalCounter = 0;
inline constexpr int kGlobalPause = 1;  // 0 while the game runs
// Scratch: the letter typer's item index, the boss bar's extra segments, a
// character switch that switched back, the scene loader's line, the size of
// the last effect (30 after a parry, 45 after an explosion), the column
// counters of the scratch table and the save writer, the x of a burst, the
// roadblocks' overlap test, the developer keys' loop, the x of the Inti
// fight's next reinforcement drop, and the carver's heading in its charge.
inline constexpr int kGlobalScratch3 = 3;
inline constexpr int kGlobalPanDivisor = 4;     // 1 from the start; no event changes it
inline constexpr int kGlobalTickCountdown = 5;  // counts down by 60 per second
// Scratch: the camera zone of the current map cell, the row counter of the
// exit search, the scene commands' first argument (an id, or x), the scene
// loader's column, the x a platform's caller hands over, the y of a burst,
// a help pointer, the animation machines' standing-still flag; a new cycle
// of the carver's behaviours clears it.
inline constexpr int kGlobalScratch7 = 7;
// Ids of the things rooms, emitters and mechanics number, and of the last
// enemy set up; the room switch sets it to 0.
inline constexpr int kGlobalIdCounter = 8;
inline constexpr int kGlobalHitPause = 9;  // hit-pause (freeze) counter, in ticks
// Scratch: the scene commands' second argument (y), the stack slots that
// hold the item looked for, the scene hold of the minimap, the player's
// "cutscene" from before a scene, the developer keys' chest percentage, a
// map cell of the scratch table, the colour of a burst, a help pointer, the
// row counter of the carried objects; the landing step clears it.
inline constexpr int kGlobalScratch11 = 11;
// The play time: seconds, minutes, hours, and the fraction of a second not
// yet carried; cleared when frame "START" is entered without a continue
// after a game over.
inline constexpr int kGlobalPlaySeconds = 12;
inline constexpr int kGlobalPlayMinutes = 13;
inline constexpr int kGlobalPlayHours = 14;
inline constexpr int kGlobalPlayFraction = 15;
// Grows by one with every enemy death; cleared on every entry into frame "START".
inline constexpr int kGlobalEnemyDeaths = 16;
inline constexpr int kGlobalPlayerDeaths = 17;  // the player's deaths, one more at each
// Scratch: the scene commands' pan (and the fraction of a move), how the
// current button item is replaced (kButtonItemKept ...), the boss bar shown,
// the tweak row, the y a platform's caller hands over, the object row being
// placed, and the carver's speed kept across its charge's end.
inline constexpr int kGlobalScratch19 = 19;
inline constexpr int kGlobalSoundScratch = 20;  // cleared by every sound
inline constexpr int kGlobalAnswerCursor = 21;  // the highlighted answer of a question box, from 0
inline constexpr int kGlobalAnswer = 22;        // the answer of a question box: 0, 1, 2; -1 none
inline constexpr int kGlobalViewWidth = 25;     // the view, a map cell and a room's screen unit, in pixels
inline constexpr int kGlobalViewHeight = 26;
inline constexpr int kGlobalFadeSpeed = 28;  // speed factor of fading number displays
// Auto-aim works only while this is 0; nothing writes it.
inline constexpr int kGlobalAutoAimOff = 29;
inline constexpr int kGlobalProjectileIds = 30;    // the special projectiles' id counter
inline constexpr int kGlobalRoomStarted = 31;      // 0 from a room switch until a full unpaused tick
inline constexpr int kGlobal32 = 32;  // cleared on every entry into frame "START"
inline constexpr int kGlobalOverlayOpacity = 33;   // the "Overlay" layer's visibility, 0 to 100
inline constexpr int kGlobal34 = 34;  // cleared on every entry into frame "START"
inline constexpr int kGlobal35 = 35;  // cleared on every entry into frame "START"
// Scratch: the item of the button substitution (from 1), the stack slot
// being counted (1 to 3), a tick-phase accumulator (1 per 1/60 s), 1 while
// the zone table allows the zone tokens, 1 while a door's screen cover is
// up, a help pointer, the descent room's direction of travel (1, or -1), and
// 1 in the tick in which the paired fight's attacker is hurt to half health.
inline constexpr int kGlobalScratch37 = 37;
inline constexpr int kGlobalLastAnswer = 38;     // the index of a question box's last answer
inline constexpr int kGlobalDialogueLine = 40;  // signalled by a dialogue box for one tick
// The source of the next load: kLoadSourceNone, a save slot above 0, the
// checkpoint file below 0, or kLoadSourceDoor.
inline constexpr int kGlobalLoadSource = 41;
inline constexpr int kGlobalCooldown = 42;  // the saved "cooldown"
// Scratch: the tweak sum of the save writer, the dialogue tool's "the last
// object was a trigger", the prompt index, 1 in the tick a subtractive
// fade ends, 1 in the room without tremors, 1 while the pause menu
// holds the play clock, and how many enemies the epilogue's summoner calls.
inline constexpr int kGlobalScratch43 = 43;
inline constexpr int kGlobalSlowMotion = 44;  // slow-motion counter, in ticks
// 1 from the start: the cloud strip and the ambience spawners; 0 removes
// the one and stops the others.
inline constexpr int kGlobalWeather = 45;
inline constexpr int kGlobal47 = 47;          // toggled by a developer key
inline constexpr int kGlobalPlayWidth = 48;   // play area in frame pixels
inline constexpr int kGlobalPlayHeight = 49;
inline constexpr int kGlobalViewScale = 50;
inline constexpr int kGlobalBorderWidth = 51;   // left and right letterbox borders
inline constexpr int kGlobalBorderHeight = 52;  // top and bottom letterbox borders
inline constexpr int kGlobalScalingMode = 53;   // 0 by height, 1 by width
// The line id of a dialogue box whose commands hold "event", signalled for
// one tick.
inline constexpr int kGlobalDialogueEvent = 55;
inline constexpr int kGlobalMusicOn = 56;
inline constexpr int kGlobalControllerMode = 57;  // 1 controller, 0 keyboard
inline constexpr int kGlobalOption7 = 58;         // copy of the setting "option7"
inline constexpr int kGlobalSaveSlot = 61;        // -1 after a checkpoint save
// How frame "START" opens: from the logos (0), straight on the title menu
// (kLoadToTitleMenu), or on it with developer mode kept for the next load
// (kLoadKeepingDeveloperMode).
inline constexpr int kGlobalLoadMode = 62;
inline constexpr double kLoadToTitleMenu = 1;
inline constexpr double kLoadKeepingDeveloperMode = 2;
inline constexpr int kGlobalDeveloperMode = 64;  // 0 off, 1 on, 2 off at the next tick
inline constexpr int kGlobalAbilityCount = 65;
// A story checkpoint to start, kNoStoryCheckpoint for none; the developer
// menu's chosen one, which developer mode copies into it.
inline constexpr int kGlobalStoryCheckpoint = 68;
inline constexpr int kGlobalDeveloperCheckpoint = 69;
inline constexpr double kNoStoryCheckpoint = -1.0;
// The controller's prompt pictures: kPadPicturesPs, kPadPicturesKeys, else
// the first set.
inline constexpr int kGlobalPadPictures = 71;
inline constexpr int kGlobalClearedAtRoomStart = 72;  // only cleared at a room's start; read elsewhere
inline constexpr int kGlobalConfirmDirection = 73;    // 1: input bit 0x400 confirms, -1: bit 0x800
// The game as built: the full game, the demo build (F12 turns developer
// mode on, the demo ends at its rooms' edges), or a demo whose pause asked to
// go back to the title.
inline constexpr int kGlobalBuildSwitch = 75;
inline constexpr double kFullGameBuild = 0;
inline constexpr double kDemoBuild = 1;
inline constexpr double kDemoEndRequested = 2;
inline constexpr int kGlobalDifficulty = 76;          // 2: no stack charge
// The main menu's variant: which rows the title menu's first page has.
inline constexpr int kGlobalMenuVariant = 77;
inline constexpr int kGlobalMenuVariant2 = 78;
inline constexpr int kGlobalReadouts = 79;            // 1 lets the developer readout keys act
inline constexpr int kGlobalToggleJ = 80;  // flipped by each press of J on the title
// The developer view: 0 off, 1 HUD hidden, 2 HUD hidden and free camera.
inline constexpr int kGlobalDeveloperView = 81;
inline constexpr int kGlobalJapanese = 82;  // 1 in the Japanese build or language
// Scratch: 1 while the ground pound may start from held down.
// Also a fused grenade's coordinate before each of its moves, and the
// moon's shuttle room's down press of this tick.
inline constexpr int kGlobalScratch83 = 83;
inline constexpr int kGlobalLastSlot = 85;  // the last numbered save slot
// The playable character (the player controller's "character") the player died as.
inline constexpr int kGlobalDeathCharacter = 86;
inline constexpr int kGlobalLongCredits = 87;  // 1: the ending's longer credits, rolled faster
inline constexpr int kGlobalPadProfileReset = 88;

// ---------------------------------------------------------------------------
// Global strings.

inline constexpr int kGlobalStrStatusText = 36;
inline constexpr int kGlobalStrNewText = 54;         // a "newtext" talk command with the box position
inline constexpr int kGlobalStrCheckpointArea = 59;  // written by the story checkpoints
inline constexpr int kGlobalStrCheckpointRoom = 60;
inline constexpr int kGlobalStrRoomLeft = 66;  // area "," room id of the room an exit left

// ---------------------------------------------------------------------------
// Global Values (a number or a text each).

// Scratch: the text being assembled and the talk command column, the layer
// a scene command names, the key of an enemy's kill memory, a list being
// rewritten, the keys a New Game+ keeps, the layer of a burst, an area name,
// the descent room's fight-record key (area "_" room "_fight"), the
// carver's part target ("kind,x,y,angle") handed to the part placement,
// and the beast's twitch parts and the tokens left in its strings' shuffle.
inline constexpr int kGlobalValueScratch24 = 24;
// Scratch: the current talk command and the last font item, a scene
// command's parameter string, the three stack slots of the save writer, and
// the normal weakness list of the enemy kind whose root runs (each kind root
// of the first area and of the wasteland writes it at its start), and the
// tokens of the beast's strings' shuffle while it rebuilds the rest.
inline constexpr int kGlobalValueScratch27 = 27;
