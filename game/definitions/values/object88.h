#pragma once
// Object88: text objects typed letter by letter: dialogue boxes, text
// triggers and the other linked texts. Letters (Object163) carry the text's
// id.
#include "game/definitions/object_type_table.h"

inline constexpr int kTextList = type_list("Object88");

// Alterable values.
inline constexpr int kTextItems = 0;          // items of the glyph list
inline constexpr int kTextNameCount = 1;      // "{name" count
inline constexpr int kTextState = 2;          // kTextStateNew, then kTextStateTyping
inline constexpr double kTextStateNew = 0.0;
inline constexpr double kTextStateTyping = 1.0;
inline constexpr double kTextStateTyped = 2.0;
inline constexpr double kTextStatePanelled = 3.0;
inline constexpr int kTextWait = 3;           // 0 when the object is handled in this tick
inline constexpr double kTextPassDone = -1;   // after the box's pass in this tick
inline constexpr int kTextQueued = 4;         // 1 once the box has a queue position
inline constexpr int kTextLines = 5;          // line count
inline constexpr int kTextOffsetX = 6;        // x offset of the next letter
inline constexpr int kTextOffsetY = 7;        // y offset of the next letter
inline constexpr int kTextDelay = 9;          // delay of the next letter
inline constexpr int kTextLineLetters = 10;   // letters in the current line
inline constexpr int kTextNewLine = 11;       // 1: the next letter starts a line
// The text's id, given out from the running id counter (a dialogue box's
// number): above 0 while a box is open, at least 0 for a text trigger.
inline constexpr int kTextId = 12;
inline constexpr double kHelpTextId = -99;  // the help texts of the first room
inline constexpr int kTextWidest = 13;        // widest line so far
inline constexpr int kTextLineId = 14;        // row of the dialogue table shown, 0 none
// Letters typed but not yet shown; kQuestionBoxHidden marks a question box.
inline constexpr int kTextHiddenLetters = 15;
inline constexpr double kQuestionBoxHidden = -108;  // never waits for a confirm
inline constexpr int kTextNextLine = 16;      // "{next": the next line id, then its offset
inline constexpr int kTextNextOffsetX = 17;
inline constexpr int kTextNextOffsetY = 18;
inline constexpr int kTextPace = 19;
inline constexpr int kTextSkip = 20;
inline constexpr int kTextDye = 21;
inline constexpr int kTextEffect = 22;
inline constexpr int kTextScale = 23;
inline constexpr int kTextFade = 24;          // opacity in percent
inline constexpr int kTextCloseCountdown = 25;  // "{life" number + 10; not 0 while the box closes
inline constexpr int kTextLock = 26;
inline constexpr int kTextFont = 27;
inline constexpr int kTextBubble = 28;
// Bubble styles: boxes of the front styles stand on the front layer with
// their letters just in front of them and open silently; the bare styles
// have no panel.
inline constexpr double kBubbleFront = 1;
inline constexpr double kBubbleFront2 = 7;
inline constexpr double kBubbleBare = 2;
inline constexpr double kBubbleBare2 = 3;
inline constexpr int kTextQuestion = 29;      // "{ask" line id of the question that follows
// A question box, and a box whose question is open.
inline constexpr double kQuestionBoxMark = -1;
inline constexpr double kQuestionOpened = -10;
inline constexpr int kTextBubble2 = 30;
inline constexpr int kTextStamp = 31;        // rounded x times rounded y, every tick
inline constexpr int kTextSound = 33;
inline constexpr int kTextAdvanceRequest = 34;  // 0 while no advance is asked for
// Takes the text down with its letters, without the closing of a box.
inline constexpr double kTextRetired = 2;
inline constexpr int kTextSpeaker = 35;       // actor id of the speaker, 0 none
inline constexpr int kSpeakerWithoutPortrait = 825;  // gets no portrait
inline constexpr int kTextItemsLeft = 36;     // items left to type; kTypingNotStarted before
inline constexpr double kTypingNotStarted = -2;  // no item typed yet, before the first tick
inline constexpr double kTypingDone = -1;
// The offset from the reference object at which the box is kept;
// kOffsetNotTaken until the box's first tick.
inline constexpr int kTextViewX = 37;
inline constexpr int kTextViewY = 38;
inline constexpr double kOffsetNotTaken = -888;
inline constexpr int kTextTickMark = 39;      // cleared every tick
// The fury fight's texts over the fury (kTextLineId): the seed texts from
// the first on, and the line of its weakened walk.
inline constexpr double kFurySeedTextFirst = 3182;
inline constexpr double kFuryWeakText = 3185;
// The last of the beast fight royal's speech lines (3206 on), which the
// royal aftermath opens when the actors tire.
inline constexpr double kBeastRoyalTiredLine = 3210;
inline constexpr int kTextRevealAll = 40;     // 1: the hidden letters show now
// Counts the letters typed; the letters a reveal shows per tick beyond the first.
inline constexpr int kTextRevealExtra = 41;
inline constexpr int kTextPaceMark = 42;
inline constexpr int kTextNoSound = 43;       // 1: typed without the letter sound
inline constexpr int kTextRevealDelay = 44;   // the extra delays one reveal took off
inline constexpr int kTextForceScroll = 45;   // 1: the box keeps its place
inline constexpr int kTextSceneBound = 46;    // 1: closes when the scene gate closes
// Ticks at 60 a second before the box takes a confirm.
inline constexpr int kTextConfirmDelay = 48;
inline constexpr int kTextKill = 49;          // "{kill" countdown; not 0 while the box goes
inline constexpr int kTextAsks = 50;          // 1 while value kTextQuestion is not 0
// Where the typer finds a "{bub" tag: the length of everything before the
// text of a dialogue line; below 0 once read.
inline constexpr int kTextBubbleAt = 51;
inline constexpr int kTextSide = 52;
// Ids (kTextId) of the boxes a chest opens: the box that names the find,
// the follow-up message after it, and the boxes a chest's opening clears.
inline constexpr double kTextIdItemBox = -998;
inline constexpr double kTextIdFollowUp = 101001;
inline constexpr double kTextIdClearedByChest = -8246;
// Ids (kTextId) of menu texts: a menu screen's title; the tweak screens'
// rows (row k's label is kTweakFirstRowTag - k) and their title, whose tag
// lies just past the rows'.
inline constexpr double kMenuTitleTag = -552;
inline constexpr double kTweakFirstRowTag = -500;
inline constexpr double kTweakTitleTag = -550;
// Alterable strings.
inline constexpr int kTextStrGlyphs = 0;  // the glyph list; kTextUnbuilt until a line is built
inline constexpr const char* kTextUnbuilt = "0";
inline constexpr int kTextStrTag = 63;
// The ending's credit texts have ids of kCreditTextIds and below (one per
// placed row); the results screen's lines, its question and the unlock
// notice have fixed ids.
inline constexpr double kCreditTextIds = -10000;
inline constexpr double kResultsLineFirst = -984;
inline constexpr double kResultsLineLast = -987;
inline constexpr double kResultsQuestion = -990;
inline constexpr double kChallengeNotice = -4152;
// The final room's line while which the scene's marks (Effects of
// kPlacedMarkEffect) are held.
inline constexpr double kFinalRoomHoldLine = 3493;
