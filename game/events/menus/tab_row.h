#pragma once
// The pause tabs (sub-menus 21 tools, 23 key items, 25 map and objective):
// one frame of header, three buttons with labels, cursor, pulse, title and
// quit question, the same on every tab; each tab fills it with its own
// contents. Every step takes the menu copy's context, so one body serves
// frame "Level" and frame "START".
#include "game/events/menus/menu_frame.h"
#include "game/events/vocabulary/store_keys.h"

class Frames;
class Sprite;

struct TabScreen {
    double number;
    double title_line;
    double left_label;
    double middle_label;
    double right_label;
    double left_opens;
    double middle_opens;
    // The screen's own list keys, inserted with 0 at set-up.
    const StoreKey* own_keys;
    int own_key_count;
    void (*build)(Frames& frames, const MenuFrame& menu);
    void (*layout)(Frames& frames, const MenuFrame& menu);
    void (*texts)(Frames& frames, const MenuFrame& menu);
};

// One tick of a tab screen: the pause button and Escape close it, its
// set-up on the tick global value 1 names it, the build clock with the
// screen's steps, its layout from "menucreation" 5 and its texts from 30.
void run_tab_screen(Frames& frames, const MenuFrame& menu, const TabScreen& screen);

// The pause button and Escape close a screen once it has been up for a
// sixth of a second ("menucreation" 10), unless "waitingpause" holds input.
void close_screen_on_pause_keys(Frames& frames);
// The invisible marker the pulses of a screen are put behind.
void add_screen_marker(Frames& frames, const MenuFrame& menu);
Sprite* find_screen_marker(Frames& frames);
// A pulse a screen sends out from its highlighted choice: its frame, the
// opacity it fades from, how fast, and how much it grows.
struct MenuPulse {
    int frame;
    double opacity;
    double fade;
    double growth;
};
Sprite& send_menu_pulse(Frames& frames, const MenuFrame& menu, double x, double y, Sprite& marker,
                        const MenuPulse& pulse);

// The build: true once in the tick in which "menucreation2" is `step` and
// "menucreation" has reached `from`, having moved "menucreation2" on.
bool tab_build_step(Frames& frames, double step, double from);
// The frame's pieces, each one build step (together, build_tab_row: each
// screen's build interleaves them with its own steps, at its own step
// numbers, so they stay separate calls): the prompts; the marker, the
// header and the yes/no box; the three buttons; the cursor; the title and
// the labels; the quit question.
void add_tab_prompts(Frames& frames, const MenuFrame& menu);
void add_tab_header(Frames& frames, const MenuFrame& menu);
void add_tab_buttons(Frames& frames, const MenuFrame& menu);
void add_tab_cursor(Frames& frames, const MenuFrame& menu);
Sprite& add_tab_title(Frames& frames, const MenuFrame& menu, const TabScreen& screen);
void add_tab_labels(Frames& frames, const MenuFrame& menu, const TabScreen& screen);
void add_tab_quit_question(Frames& frames, const MenuFrame& menu);
// A menu item of the screen on the "HUD" layer (`call_add_menu_item`).
void add_tab_item(Frames& frames, const MenuFrame& menu, double x, double y, double frame, double speed, double dir_x,
                  double dir_y, double target, double finish = 0, double second = 0, double start_width = 0,
                  double delay = 0);
// A text object on the layer, at the reference object plus (x, y), showing
// the dialogue line with its tag.
Sprite& add_tab_text(Frames& frames, int layer, double x, double y, double tag, double line);

// Every tick from "menucreation" 5: each label hangs centred under its button.
void place_tab_labels(Frames& frames);
// Every tick from "menucreation" 30: the title centred at the top, then,
// while the button row has the cursor, the highlight, the choice and back.
void run_tab_texts(Frames& frames, const MenuFrame& menu, const TabScreen& screen);
// A live menu item by its id; null when there is none.
Sprite* tab_item(Frames& frames, double id);
