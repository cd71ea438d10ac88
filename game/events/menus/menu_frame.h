#pragma once
// What the three copies of the menu group differ in: frame "Level" runs
// one, frame "START" two (A while a screen is open, B while it closes).
// Every step of the group is written once and takes the copy's context.
#include <string>

#include "game/events/vocabulary/routine_call.h"
#include "runtime/color.h"

class Frames;

struct MenuScreenRow {
    double low;
    double high;
    bool while_closing;  // runs whether or not "endpause" exists
    void (*screen)(Frames& frames);
};

struct MenuFrame {
    int layer;  // of the prompts, the yes/no box, its flash and the backdrop
    void (*play_sound)(Frames& frames, double sound, double ratio, double pan_x, double volume_db);
    void (*play_sound_on_channel)(Frames& frames, double sound, double ratio, double pan_x, double volume_db,
                                  double channel);
    // The choice list's repeat timers: 0 down, 1 up, 2 right, 3 left.
    bool (*repeat)(Frames& frames, int which);
    const MenuScreenRow* screens;
    int screen_count;
    void (*transition)(Frames& frames);
    // The end of leaving the menu, once the backdrop has faded.
    void (*finish_leaving)(Frames& frames);
    // Whether the copy counts "waitingpause" down itself (frame "Level"
    // counts it with its other countdowns).
    bool counts_waiting_pause;
    // The pause tabs' own: the layer of their question and the routine that
    // makes a menu item in this frame.
    int top_layer;
    Routine add_item;
    // The tab pulse's every-0.25-seconds timer.
    bool (*tab_pulse_due)(Frames& frames);
    // The frame's map-screen data builder.
    void (*build_map_data)(Frames& frames);
    // The button prompts of a screen that makes them through the frame's
    // own routine, and the statue screen's every-0.25-seconds pulse.
    void (*add_prompts)(Frames& frames);
    bool (*statue_pulse_due)(Frames& frames);
    // The stack-slot query (number 1 the tweak id asked about).
    Routine refresh_stack_slots;
    // The crafting screen's component icon at its box (the component index
    // and the box's x and y), through the frame's routine entry.
    void (*place_component_icon)(Frames& frames, double index, double x, double y);
    // The tweak screen's ripples, every 0.25 seconds: at the highlighted
    // slot, and at the chosen slot while the list is open.
    bool (*slot_pulse_due)(Frames& frames);
    bool (*list_pulse_due)(Frames& frames);
    // The developer's achievement notice through the frame's routine entry
    // (the text its name).
    void (*show_notice)(Frames& frames, const std::string& text);
    // Leaving the tweak screens with no roulette tweak slotted: frame
    // "Level" sets the player sprite and the first overlay running again
    // only while the player walks; frame "START" every walking player
    // sprite, and every overlay whatever they show.
    bool overlay_runs_only_while_walking;
};

// The contexts of frame "Level"'s pause menu and of frame "START"'s copy A,
// for the screens each copy runs (copy B only closes them).
const MenuFrame& pause_menu_frame();
const MenuFrame& start_menu_frame();

// One tick of the menu group, in the copy's context.
void run_menu_group(Frames& frames, const MenuFrame& menu);

// What the frames' screen transitions differ in.
struct TransitionFrame {
    int layer;           // of the cover pieces
    double wedge_width;  // the iris wedges' side, in view widths
    // Once a cover completes (the fade, or the iris of no skip): frame
    // "Level" lets its player groups run again; null for none.
    void (*covered)(Frames& frames);
};

// One tick of the transition, in the frame's context.
void update_transition(Frames& frames, const TransitionFrame& frame);
