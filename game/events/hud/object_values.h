#pragma once
// The values and strings by meaning of the objects that text and dialogue
// code keeps its state in (text objects, the reference object's text
// strings, the text cursor, number displays, HUD items), and the global
// values that dialogue code hands between its steps. Indexes count from 0.

// ---------------------------------------------------------------------------
// Text objects (Object88): a text typed letter by letter, such as a
// dialogue box.

// Alterable values.
inline constexpr int kTextItemCount = 0;         // items of the glyph list
inline constexpr int kTextState = 2;             // kTextStateNew, then kTextStateTyping
inline constexpr int kTextWait = 3;              // 0 when the object is handled in this tick
inline constexpr int kTextBoxNumber = 12;        // given out from the running id counter
inline constexpr int kTextLineId = 14;           // row of the dialogue table, 0 none
inline constexpr int kTextCloseCountdown = 25;   // "{life" number + 10
inline constexpr int kTextQuestion = 29;         // "{ask" line id of the question that follows
inline constexpr int kTextAdvanceRequest = 34;   // 0 while no advance is asked for
inline constexpr int kTextSpeaker = 35;          // actor id of the speaker, 0 none
inline constexpr int kTextNoSound = 43;          // 1: typed without the letter sound
inline constexpr int kTextForceScroll = 45;      // 1: the box keeps its place
inline constexpr int kTextPrefixLength = 51;     // bytes of the dialogue line before its text
// Alterable strings.
inline constexpr int kTextStrGlyphs = 0;  // the glyph list; kTextUnbuilt until a line is built

inline constexpr double kTextStateNew = 0.0;
inline constexpr double kTextStateTyping = 1.0;
inline constexpr const char* kTextUnbuilt = "0";

// A speaker of this id gets no portrait.
inline constexpr int kSpeakerWithoutPortrait = 825;

// ---------------------------------------------------------------------------
// The reference object (Object117): source and result of the typed-text
// conversion.

inline constexpr int kReferenceStrTextSource = 2;  // marked-up text
inline constexpr int kReferenceStrGlyphList = 3;   // its glyph list

// ---------------------------------------------------------------------------
// The text cursor (Object234, `text_cursor`): the reading state of the
// typed-text conversion.

inline constexpr int kTextCursorConsumed = 0;  // 1 when a tag took the current character
inline constexpr int kTextCursorPosition = 1;  // 1-based reading position

// ---------------------------------------------------------------------------
// Number displays (Object35).

inline constexpr int kCounterDrawState = 4;      // kCounterDrawing while its digits are drawn
inline constexpr double kCounterDrawing = 2.0;

// ---------------------------------------------------------------------------
// HUD items (Object220): value 3 is the kind by which each HUD group finds
// its items.

inline constexpr int kHudKind = 3;
inline constexpr int kHudBoxNumber = 10;  // the box a button prompt belongs to
inline constexpr double kHudKindButtonPrompt = 18;

// ---------------------------------------------------------------------------
// Global values of dialogue and HUD code.

inline constexpr int kGlobalTalkCommand = 0;       // 1-based command of the talk command loop
inline constexpr int kGlobalButtonMode = 19;       // how the current button item is replaced
inline constexpr int kGlobalItemIndex = 37;        // 1-based item of the button substitution
inline constexpr int kGlobalStackSlot = 37;        // 1 to 3, the slot being counted
inline constexpr int kGlobalStackCount = 11;       // stack slots holding the item looked for
inline constexpr int kGlobalEventLine = 55;        // line id of a box whose commands hold "event"
inline constexpr int kGlobalControllerMode = 57;   // 1 controller, 0 keyboard
inline constexpr int kGlobalConfirmDirection = 73; // 1: input bit 0x400 confirms, -1: bit 0x800
// Global strings and Values.
inline constexpr int kGlobalStrNewText = 54;       // a "newtext" talk command with the box position
inline constexpr int kGlobalValueText = 24;        // the text being assembled; the command column
inline constexpr int kGlobalValueCommand = 27;     // the current command; the last font item

// The modes of the button substitution (kGlobalButtonMode).
inline constexpr double kButtonItemKept = 0.0;
inline constexpr double kButtonItemConverted = 1.0;  // a key name, through the text conversion
inline constexpr double kButtonItemPad = 2.0;        // a controller glyph, written in place

// Frame indexes, as the frames' set-ups write `Frames::frame_index`.
inline constexpr int kFrameIndexStart = 0;
inline constexpr int kFrameIndexLevel = 1;
