#pragma once
// What the event code of frame "START" (title sequence, main menu and
// saving) offers the other directories.
#include <cstdint>
#include <string>

#include "game/definitions/values/object172.h"
#include "game/definitions/values/object88.h"
#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"

class Frames;

// The first text object of the pages tagged `tag` (its kTextId); null
// when there is none.
inline Sprite* text_tagged(Frames& frames, double tag) {
    return first_instance_where(frames, kTextList, [&](const FrameObject& t) { return value(t, kTextId) == tag; });
}

// fn(picture) for each screen picture (Object172) of that kind, in list
// order.
template <typename Fn>
void each_screen_picture(Frames& frames, double kind, Fn&& fn) {
    each_instance(frames, kScreenPictureList, [&](Sprite& picture) {
        if (value(picture, kScreenPictureKind) == kind) fn(picture);
    });
}

// The frame's handlers: set-up on its first tick, start-of-frame events
// after the first animation update, end-of-frame events before the frame
// is cleared, and the per-tick events.
void setup_start_frame(Frames& frames);
void on_start_frame_start(Frames& frames);
void on_start_frame_end(Frames& frames);
void tick_start_frame(Frames& frames);

// The frame's tick body, its dispatcher of the title groups, and the first
// tick's title defaults.
void update_start_frame(Frames& frames);
void dispatch_start_groups(Frames& frames);
void init_title_pages(Frames& frames);

// The settings store: once per tick, the file on the first tick of the
// frame, the defaults of absent keys, and the display settings when the
// working "applythings" asks for them.
void ensure_settings(Frames& frames);
void load_settings_file(Frames& frames);
// The largest settings file read: a real one holds a few hundred bytes of
// levels and key bindings. A larger one is refused, and the defaults stand.
inline constexpr std::uint64_t kMaxSettingsFileBytes = std::uint64_t{64} << 10;
void apply_display_settings(Frames& frames);
// Writes the settings store to the settings file (a failure is logged).
void save_settings_file(Frames& frames);

// The title menu's input counters "y", "x", "confirm" and "deny", while
// title group flag 1 is set.
void read_title_menu_input(Frames& frames);

// The title groups: the studio logos and intro of a fresh start, the title
// screen's background, the game-over scene, and the title menu.
void show_studio_logos(Frames& frames);
void update_title_screen(Frames& frames);
void update_game_over_scene(Frames& frames);
void update_title_menu(Frames& frames);

// The title menu. "menu" holds the page style or state, "menu2" the page.
inline constexpr double kTitleMenuSlides = 0;
inline constexpr double kTitleMenuList = 1;
inline constexpr double kTitleMenuLeaving = 2;
// (3, a screen of the in-game menus over the title, is kTitleMenuSubMenu of
// menus.h.)
inline constexpr double kTitlePageMain = 0;
inline constexpr double kTitlePageDeveloper = 1;
inline constexpr double kTitlePageDemo = 2;
inline constexpr double kTitlePageOptions = 3;
inline constexpr double kTitlePageStartPlace = 4;
inline constexpr double kTitlePageModes = 5;
inline constexpr double kTitlePageLoad = 6;
inline constexpr double kTitlePageDeveloperLoad = 7;
inline constexpr double kTitlePageGameOver = 8;
inline constexpr double kTitlePageKeys = 9;
inline constexpr double kTitlePageButtons = 12;
// A list page starts on its first selectable row (its title and two gaps above).
inline constexpr double kFirstListRow = 3;
// The exit kinds ("exit2") of leaving the title.
inline constexpr double kExitQuit = 0;
inline constexpr double kExitNewGame = 1;
inline constexpr double kExitLoad = 2;
inline constexpr double kExitBackToTitle = 3;
inline constexpr double kExitContinue = 4;
inline constexpr double kExitDemoFirst = 100;
// The developer menu's fixed place (a story checkpoint).
inline constexpr double kDeveloperFixedStart = 88;

// The menu's steps: the clear of a rebuild, the page action, the slide and
// list pages with their ticks, the banner, and leaving the title.
void clear_title_menu_page(Frames& frames);
void run_title_menu_action(Frames& frames);
void build_slide_page(Frames& frames);
void update_slide_page(Frames& frames);
void read_slide_page_input(Frames& frames);
void update_title_menu_banner(Frames& frames);
void build_list_page(Frames& frames);
void update_list_page(Frames& frames);
void layout_list_rows(Frames& frames);
void read_list_page_input(Frames& frames);
// Every menu backdrop whose drift reached 256 pixels starts over.
void wrap_backdrop_scroll(Frames& frames);
void update_exit_fade(Frames& frames);
void finish_title_exit(Frames& frames);
void start_demo_chapter(Frames& frames);
// The rows of a page: the token count of its list ("choices" and the page),
// and the line id of a row (token `row` from 1; 0 for a gap or none).
double title_page_tokens(Frames& frames, double page);
int title_row_line(Frames& frames, double page, double row);
// A sound of the title menus on its channel (counted from 1).
struct TitleSound {
    double sound;
    double ratio;
    double pan_x;
    double volume_db;
    double channel;
};
void play_title_sound(Frames& frames, const TitleSound& sound);
// The options page's steps, in the list page's order: its widgets made
// with the rows and placed beside them; the controller-page row greyed
// while the controller layout cannot be rebound; a confirm on a value row
// turned into a right press; a left or right press stepping the row's
// "setting" key (global value 43 the setting number); each value wrapped
// and shown; and the page action, which saves the settings on leaving.
void build_options_widgets(Frames& frames);
void place_options_widgets(Frames& frames);
void grey_options_pad_row(Frames& frames);
void confirm_options_row(Frames& frames);
void change_option_value(Frames& frames);
void update_options_widgets(Frames& frames);
void run_options_page_action(Frames& frames);
// The binding pages' steps: the key icons and the prompt made with the
// rows; the page tick (icons and prompt placed, a binding name made per
// tick); a rebinding started by a horizontal press, its clock up to the
// wait in the input module, its course while "make_a_setting" exists; and
// the page action (back, reset, cancel).
void build_binding_page(Frames& frames);
void update_binding_page(Frames& frames);
void start_rebinding(Frames& frames);
void run_rebinding_clock(Frames& frames);
void update_rebinding(Frames& frames);
void run_binding_page_action(Frames& frames);

// The button prompts' controller family by global 80 ("ps" at 1, "xb" at 0),
// in the demonstration build; frame "Level"'s story root runs it as
// update_button_prompts.
void update_prompt_style(Frames& frames);
void update_button_prompts(Frames& frames);
// Frame "START"'s checkpoint group (update_checkpoint_group), saving the
// checkpoint through frame START's writer.
void update_title_checkpoints(Frames& frames);
// The save thunk of frame "START": the slot, below 0 the checkpoint file.
void call_save_game_start(Frames& frames, double slot);

// Number displays: frame START's display group, under its flag, with its
// own rules; and the digit layout of both frames, every tick, which puts
// the digits on their displays and sweeps those whose display has gone.
void run_update_number_displays_start(Frames& frames);
void layout_number_displays(Frames& frames);
