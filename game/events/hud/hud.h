#pragma once
// What the HUD and dialogue code offers the other directories: the value
// helpers of event code, the typed-text conversion with its glyph
// mapping, the passes that type text objects and draw number displays, the
// dialogue lines with their talk commands, the START routine entries and
// the stack-slot count.
#include <cstdint>
#include <span>
#include <string>

#include "game/definitions/values/object163.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object261.h"
#include "game/definitions/values/object88.h"
#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/array.h"
#include "runtime/value.h"

class Frames;
class FrameObject;
class Sprite;

// The modes of the button substitution (global kGlobalScratch19).
inline constexpr double kButtonItemKept = 0.0;
inline constexpr double kButtonItemConverted = 1.0;  // a key name, through the text conversion
inline constexpr double kButtonItemPad = 2.0;        // a controller glyph, written in place

// The text cursor: the first instance of Object234.
inline Sprite& text_cursor(Frames& frames) { return first_sprite(frames, type_list("Object234")); }
// The dialogue table of the chosen language: the first instance of
// Object261, loaded at frame start; null before any is made.
inline Array* dialogue_table(Frames& frames) {
    return static_cast<Array*>(frames.list(kDialogueTableList).first_instance());
}
// Whether the HUD item is of that kind (kHudItemKind).
inline bool is_hud_item_kind(const FrameObject& item, double kind) { return value(item, kHudItemKind) == kind; }

// ---------------------------------------------------------------------------
// Value helpers (string_helpers.cpp). The text helpers of event code are the
// vocabulary's (game/events/vocabulary/text_helpers.h).

// The returned Value takes over v's content; v is left as the number 0.
Value move_value(Value& v);
// Element i of a Value array; an index outside the array logs a line and
// changes nothing.
void set_value_number_at(std::span<Value> values, int i, double x);
void set_value_string_at(std::span<Value> values, int i, std::string text);
// Frees a held string and leaves the number 0.
void release_value(Value& v);
// Alterable string k of an instance; an index outside 0 to 63 (taken from
// data) logs a line and reads as the empty text.
const std::string& alterable_string(const FrameObject& object, int k);

// ---------------------------------------------------------------------------
// Typed-text conversion (text_conversion.cpp, glyph_mapping.cpp).
//
// Protocol: put the marked-up text into the reference object's string
// kReferenceStrTextSource, set the routine parameter count to 0, run the
// routine entry of the frame (run_type_whole_text in "START"), and take the
// glyph list from string kReferenceStrGlyphList: items joined by "|", each a
// glyph number (the letter sprite's frame), "{new}", a tag copied as it
// stands, or empty for a character that has no glyph.

void type_whole_text(Frames& frames);
// The steps that map the character at the text cursor to its glyph number,
// in the order the conversion runs them; each appends at most one item.
void map_glyph_breaks_and_punctuation(Frames& frames);
void map_glyph_digits_and_signs(Frames& frames);
void map_glyph_capitals(Frames& frames);
void map_glyph_small_letters(Frames& frames);
// The glyph number of a Windows-1252 byte, 0 for a byte without one.
int glyph_number(unsigned char byte);

// ---------------------------------------------------------------------------
// Text object and counter passes (text_passes.cpp), the letter typer and
// the counter digits they step.

// One typing step for every text object that is typing, active in this
// tick and not asked to advance.
void build_text_bubble(Frames& frames);
// One digit of every number display whose digits are being drawn.
void draw_counter_digit(Frames& frames);

// The letter typer (text_typer.cpp): one item of a text object's glyph
// list per step, a letter sprite for a glyph, the object's settings for a
// markup tag; the sign text opener and the two frames' forwarders of the
// typing pass.
void type_text_object_step(Frames& frames, Sprite& text);
// A text is cut after kMaxBoxLetters letters, with a log line: its typing
// ends there, the items after the cut are dropped. Far more than any line
// holds; each letter is a sprite, and a box of this many keeps tens of MB
// and types in a few milliseconds, where twice that already costs a multiple.
inline constexpr int kMaxBoxLetters = 4096;
void read_text_tag_item(Frames& frames, Sprite& text);
void run_build_text_bubble_level(Frames& frames);
// The START forwarder: the typing pass while START's dialogue flag is set
// and "stop_nodebug" is absent.
void run_build_text_bubble_start(Frames& frames);
void open_sign_text(Frames& frames);
// The digit step of the number displays (counter_digits.cpp): one digit of
// the first selected display per step, at the 1-based digit index from the
// right in `Frames::text_letter_index`; and the Level forwarder of the
// digit pass.
void draw_counter_digit_sprite(Frames& frames);
void run_draw_counter_digit_level(Frames& frames);

// ---------------------------------------------------------------------------
// START routine entries and the stack-slot count (start_entries.cpp). Each
// entry runs its body only while the START shared-routine flag is set.

void run_refresh_stack_slots(Frames& frames);
void run_save_game(Frames& frames);
void run_play_sound_on_channel(Frames& frames);
void run_play_sound_start(Frames& frames);
inline constexpr Routine kPlaySoundStart{run_play_sound_start, 5};
inline constexpr Routine kPlaySoundOnChannelStart{run_play_sound_on_channel, 5};
// (sample, frequency ratio, x to pan by, volume offset in dB[, channel from 1])
inline void call_play_sound_start(Frames& f, double sound, double ratio, double pan_x, double volume_db) {
    call_routine(f, kPlaySoundStart, sound, ratio, pan_x, volume_db);
}
inline void call_play_sound_on_channel_start(Frames& f, double sound, double ratio, double pan_x, double volume_db,
                                             double channel) {
    call_routine(f, kPlaySoundOnChannelStart, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_start_all_object220(Frames& f, double sound, double ratio, double pan_x,
                                                           double volume_db, double channel) {
    call_routine<kHudItemList>(f, kPlaySoundOnChannelStart, sound, ratio, pan_x, volume_db, channel);
}
void run_type_whole_text(Frames& frames);
inline constexpr Routine kTypeWholeText{run_type_whole_text, 0};
inline void call_play_sound_start_all_object88(Frames& f, double sound, double ratio, double pan_x, double volume_db) {
    call_routine<kTextList>(f, kPlaySoundStart, sound, ratio, pan_x, volume_db);
}
inline void call_play_sound_start_all_object220(Frames& f, double sound, double ratio, double pan_x, double volume_db) {
    call_routine<kHudItemList>(f, kPlaySoundStart, sound, ratio, pan_x, volume_db);
}
// Routine number 1 is the item looked for; the number of active stack slots
// holding it ends in global value kGlobalScratch11.
void count_stack_slots(Frames& frames);
// One round of the stack-slot query (stack_slot_count.cpp): adds 1 to global value 11 when the
// slot of global value 37 is in use and holds the item of routine number
// 1; item 17 sets it to 1 from any slot.
void count_stack_slots_holding(Frames& frames);

// ---------------------------------------------------------------------------
// Dialogue lines and talk commands (dialogue_lines.cpp).

// A text object processed for the first time: its glyph list from the
// dialogue table row of its line id (when it has none yet), the player's
// buttons in the line, its box number and button prompt, the row's talk
// commands and the speaker's portrait. Frames "START" and "Level" differ in
// two talk commands and in the routine entry of the text conversion.
void build_dialogue_line(Frames& frames, Sprite& box);

// ---------------------------------------------------------------------------
// The dialogue box (dialogue_box.cpp): the per-tick machinery of every text
// object, in frame "START" and frame "Level". The frame's HUD root runs, in
// this order, the queue steps (number_object_once for each text object), the
// box group while its flag is set, the letters group, the "newtext" request,
// position_nine_slice_panels for each text object, the panel shrinking and
// destroy_collapsed_panels.

// A box types its whole line in its first tick; every this many items the
// typing asks whether a quit request (SIGTERM among them) waits, and stops
// there if one does. Shorter lines never ask.
inline constexpr int kItemsBetweenQuitChecks = 1024;
void update_dialogue_box_start(Frames& frames);
void update_dialogue_box(Frames& frames);
// For-each body: a text object without a queue position gets the loop
// index minus 1 (`Frames::foreach_index`).
void number_object_once(Frames& frames, Sprite& text);

// The hold counters a confirm leaves, so that the same press does not jump.
void hold_after_confirm(Frames& frames);
// Everything a closing text takes with it by its id: its letters, its
// speaker's portrait.
void destroy_text_letters(Frames& frames, double id);
void destroy_text_portrait(Frames& frames, double id);

// ---------------------------------------------------------------------------
// Closing every text (text_closing.cpp), run by the Level HUD root: the
// bubble corner icons whose text is gone (the root clears their found flag
// first), and, while "stoptext" exists (the root raises it by the tick's
// length at 60 a second first), every text of id 0 or more with its parts
// and the answer cursors, "stoptext" going after six ticks.
void drop_orphan_bubble_icons(Frames& frames);
void close_all_texts(Frames& frames);

// ---------------------------------------------------------------------------
// Question boxes (question_boxes.cpp): the box group opens one beside a box
// whose question is due, moves the answer cursor while one is open, hands
// every confirm to confirm_answer and releases the letters of question
// boxes; the frame dispatcher applies a chosen answer to the running scene
// before the box group runs. Both frames run the same steps with their own
// layers and sound entries.

using QuestionSound = void (*)(Frames&, double sound, double ratio, double pan_x, double volume_db);
struct QuestionFrame {
    int box_layer;        // where the question box is made
    int cursor_layer;     // where its answer cursor is made
    QuestionSound box_sound;     // called for each text object
    QuestionSound cursor_sound;  // called while the cursor moves
};
extern const QuestionFrame kStartQuestions;
extern const QuestionFrame kLevelQuestions;

void open_question_box(Frames& frames, const QuestionFrame& frame, Sprite& asking_box);
void move_answer_cursor(Frames& frames, const QuestionFrame& frame);
void confirm_answer(Frames& frames, const QuestionFrame& frame, Sprite& text);
void close_question_box(Frames& frames, Sprite& text);
void release_box_letters(Frames& frames, Sprite& question_box);
void apply_question_answer(Frames& frames);

// ---------------------------------------------------------------------------
// Letters (text_letters.cpp): their delays, reveals, places, effects and
// colours, once per tick while the letters flag is set; the collapsed
// panels; and, in developer mode, the number displays that follow texts.

void update_object163_timers(Frames& frames);
void destroy_collapsed_panels(Frames& frames);
void update_object88_links(Frames& frames);

// ---------------------------------------------------------------------------
// Box panels and the speaker's portrait (box_panels.cpp).

// Once, when the box has been typed: its panel by its bubble style, and the
// opening sound request.
void create_dialogue_panels(Frames& frames, Sprite& box);
// Every tick for every text object: its panels placed on it and grown, the
// portrait shown once one is grown.
void position_nine_slice_panels(Frames& frames, Sprite& box);

// ---------------------------------------------------------------------------
// Item commands and their notices (item_notices.cpp), run by the Level HUD
// root after the HUD groups: the command in the input helper's command slot
// (or the next queued one, every 0.1 s) carried out against the item table;
// the item notice screen when "gotstuffs" exists; and the selected key-item
// notices held open while a room starts or the game is paused.

void show_powerup_notice(Frames& frames);
void open_gotstuffs_screen(Frames& frames);
void hold_item_notices(Frames& frames);

// ---------------------------------------------------------------------------
// Closing the pause screen (pause_close.cpp), run by the Level HUD root: the
// close while the pause state is -1, the map window keys on a room's first
// tick.

void close_pause_screen(Frames& frames);
void clear_map_window_keys(Frames& frames);

// ---------------------------------------------------------------------------
// The title's prompt icons and fading pictures (prompt_icons.cpp), run by
// the START dispatcher: the prompt icons of group 2 selected and made
// visible, then placed and given their device's pictures; the fading
// pictures selected and faded, then those faded out destroyed.

void update_prompt_icons(Frames& frames);
// Prompt and hint icons (Object226) by their animation: labels with a
// picture of their own, keyboard keys, and the two sets of controller
// buttons.
inline constexpr const char* kIconAnimationLabel = "Extra";
inline constexpr const char* kIconAnimationKeys = "kb";
inline constexpr const char* kIconAnimationPad = "xb";
inline constexpr const char* kIconAnimationPad2 = "ps";
// The selected icons that are not labels move one column (34 pixels) right,
// beside their labels (pause_hints.cpp).
void shift_button_pictures(Frames& frames);
void destroy_expired_object172(Frames& frames);

// ---------------------------------------------------------------------------
// Number displays (number_displays.cpp): an `Object35` shows its number as
// digit sprites (`Object34`) that carry the display's id. Frames "START"
// and "Level" keep them alike but for the rules below.

struct NumberDisplayRules {
    // The warning count (kCounterWarning) from which a display shows red.
    double tint_from;
    // Hidden digits are shown again only while a player controller exists
    // (and is out of a cutscene); without this, a missing one counts as
    // out of a cutscene.
    bool needs_controller;
    // The digit step, behind its own frame's gates, drawing digit
    // `Frames::text_letter_index` of the displays being drawn.
    void (*draw_digit)(Frames& frames);
};

// The group of both frames: numbers new displays, redraws those whose
// number changed, shows hidden digits outside cutscenes, and warns, ends
// and fades displays by their values. Frame "Level" runs it through its
// entry, under its group flag, with its own rules.
void update_number_displays(Frames& frames, const NumberDisplayRules& rules);
void run_update_number_displays_level(Frames& frames);
// The display's text from its number (rounded half up), then its digits.
void redraw_number_display(Frames& frames, Sprite& display, const NumberDisplayRules& rules);
void rebuild_display_letters(Frames& frames, Sprite& display, const NumberDisplayRules& rules);
// For the digit layout of both frames: the display's live digits (mark
// above 0) are marked kept, so that the sweep of digits still marked 1
// leaves them.
void keep_display_letters(Frames& frames, const Sprite& display);
// A display that popped up larger shrinks back by 300 pixels a second to
// twice its image width, and its digits take its scale.
void shrink_popped_display(Frames& frames, Sprite& display);
// The scale a display's digits show at: its own, and never below the one it
// rests at, twice its image width (a display made in this tick is popped
// there by the next digit layout); 1 for a display without an image.
double digit_scale(const Sprite& display);

// ---------------------------------------------------------------------------
// The top-left status panel of frame "Level" (topleft_panel.cpp), run by
// the HUD root: its items and the shared menu items made on a room's first
// tick, its keys made once, and each tick its slide, health bar, trail,
// glint, hop, shake, key icons and gun icon.

void create_topleft_hud(Frames& frames);
void create_hud_menu_items(Frames& frames);
void init_topleft_hud_keys(Frames& frames);
void update_topleft_hud(Frames& frames);

// The HUD groups of frame "Level"'s HUD and menu root, in the order it runs
// them (hud_head.cpp): the head, which decides and places what it can itself
// and hands each element to its HUD piece with the element's items
// selected; the boss bar; the menu objects and bubble corner icons; the key
// icons; and the last three under the names the HUD's own code gives them.
void update_hud(Frames& frames);
void update_boss_bar_items(Frames& frames);
void update_hud_item_lists(Frames& frames);
void update_hud_hints(Frames& frames);
void update_boss_bar_group(Frames& frames);
void update_menu_object_group(Frames& frames);
void update_key_icon_group(Frames& frames);

// The meters over the player's head (player_meters.cpp), placed by the HUD
// group's head while the game runs; and the power-up hint made when the
// head's stack-slot check finds the power-up in exactly one slot
// (powerup_hint.cpp).
void place_player_meters(Frames& frames);
void check_powerup_hint(Frames& frames);
// The selected HUD items (Object220) of negative width get width 0: a bar
// whose share runs out does not grow the other way (bar_widths.cpp).
void clamp_negative_bar_widths(Frames& frames);
// The ammunition choice (bullet_choice.cpp), run by the Level HUD root on
// the tick the ammunition button goes down.
void choose_next_bullet(Frames& frames);
// The HUD pieces the HUD group's head hands its items to, each on the
// items of its kind, selected.
void update_powerup_hint(Frames& frames);
void check_party_empty(Frames& frames);
void set_face_animation(Frames& frames);
void move_faces(Frames& frames);
void hide_face_label(Frames& frames);
void create_faces(Frames& frames);
void update_notice_panel(Frames& frames);
void update_area_wait(Frames& frames);
void show_area_banner(Frames& frames);
void place_area_banner_text(Frames& frames);
void place_area_banner_bar(Frames& frames);
void update_checkpoint_notice(Frames& frames);
void create_kill_rate_display(Frames& frames);
void update_kill_rate_hud(Frames& frames);
void update_partner_pointer(Frames& frames);
void update_character_indicator(Frames& frames);
void spin_character_ring(Frames& frames);
void update_moon_timer(Frames& frames);
// The countdown's leading zero of the seconds (the zero-digit icons of
// "variable2" 2), shown while a selected number display has one digit.
void show_kind_3225_effects(Frames& frames);
// The leading-zero icons of the number displays (zero_digits.cpp), on the
// selections the caller has made of Object35 and Effects: the selected
// icons shown when a selected display shows a single digit; and that test
// for the icons of display 1, 3 or 4 (every icon of that "variable2"
// hidden first).
void show_selected_icons_if_single_digit(Frames& frames);
void show_zero_digit_1(Frames& frames);
void show_zero_digit_3(Frames& frames);
void show_zero_digit_4(Frames& frames);
void update_feet_meter(Frames& frames);
void redden_feet_meter(Frames& frames);

// The health bar's width in pixels: even, 200 for full health, the product
// formed in single precision as the panel always has.
int health_bar_width(double health);

// The stack-slot row (stack_slots.cpp), run by the HUD root after the
// panel while "stackslots" exists: the slots shown by what they hold, the
// charge turning into a ready slot, the cursor, the charge bar and their
// effects.
void update_stack_slot_hud(Frames& frames);

// The cutscene bars and the skip prompt (scene_bars.cpp), run by the Level
// HUD root: the bars made on a room's first tick and slid each tick (the
// root places them first), the prompt each unpaused tick (the root places
// it first); a skip closes the scene's texts and clears its objects.
void create_letterbox_bars(Frames& frames);
void update_letterbox_bars(Frames& frames);
void update_skip_prompt(Frames& frames);
void clear_scene_for_skip(Frames& frames);

// The boss bar's parts (boss_health_bar.cpp), each run by the boss-bar group
// on the items of its kind once the group has placed them on the frame: the
// frame (its slide, the exit once the boss is beaten, and global values
// kGlobalScratch7 and kGlobalCounter as its position), the health bar (the
// segment keys, recomputed while the game runs), the damage trail, the end
// marker, the backing box and the hearts.
void update_boss_bar_frame(Frames& frames);
void update_boss_health_display(Frames& frames);
void update_boss_damage_trail(Frames& frames);
void update_boss_bar_marker(Frames& frames);
void update_boss_bar_box(Frames& frames);
void update_boss_hearts(Frames& frames);

// The interaction arrow (interaction_prompt.cpp), run by the menu-object
// group on the arrows once it has cleared the player-in-front flags of the
// statues and chests and brought the arrows to the front: this tick's
// request from where the player stands, the pop, the fade, the animation
// and the place over the player's head.
void update_hud_menu_objects(Frames& frames);
// An item narrower than twice its image's width is made exactly that wide.
void clamp_width_to_double(Sprite& item);

// The help texts, key icons and bubble corner icons (help_texts.cpp). The
// help group sets global kGlobalCounter to 1 while a help text
// (kHelpTextId) exists, sends them on at a room's entry, and in the first
// room of the house runs update_help_texts (the machines' help prompts
// have the name update_help_prompts); the key-icon group hides every key
// icon, then runs show_key_icons; the menu-object group places each bubble
// corner icon (kHudKindButtonPrompt) on its bubble's panel, with the
// for-each index set.
void update_help_group(Frames& frames);
void update_help_texts(Frames& frames);
void show_key_icons(Frames& frames);
void place_box_corner_icon(Frames& frames, Sprite& icon);
