#pragma once
// Frames: the state of the running game. Everything in a frame is reached
// through it: the running frame class, the object list of every object
// type, the layers, the queues of created and destroyed instances, the view
// scroll, the frame clock, the selection stack, the routine parameters and
// the event code's own state. Event routines are free functions taking
// `Frames&`. Frames come and go; the object stays.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/frame.h"
#include "runtime/frame_object.h"
#include "runtime/layer.h"
#include "runtime/object_list.h"
#include "runtime/overlap_index.h"
#include "runtime/routine_parameters.h"
#include "runtime/value.h"

struct GlobalStore;
class Hashtable;
class Frames;

// The operations that the game's definitions supply: selecting the frame
// class of a frame index, filling the empty lists with their default
// instances, and the per-tick sprite animation update.
struct FramesSlotTable {
    void (*update_sprite_animations)(Frames&);
    void (*set_frame)(Frames&, int index);
    void (*init_object_lists)(Frames&);
};

// The runtime's own table: animates the sprites of every type list that
// holds the default sprite, knows no frame class and no default lists.
extern const FramesSlotTable base_frames_slots;
// `Sprite::update_animation` on every instance of every type list whose
// default instance is the default sprite, in list order.
void update_sprite_lists(Frames& frames);

// What the main loop (app/) offers event code, which may not include it: the
// program installs the game manager's table beside the game's (main.cpp).
struct AppSlotTable {
    // Windowed or desktop fullscreen; a change is saved in the settings.
    void (*set_fullscreen)(bool on);
};

// The table of a Frames without a main loop: the calls change nothing.
extern const AppSlotTable base_app_slots;

class Frames {
public:
    // Lists 0 to 268 hold the instances of object types 0 to 268; lists 269
    // to 276 are the qualifier groups.
    static constexpr int kTypeListCount = 269;
    static constexpr int kObjectListCount = 277;
    static constexpr int kViewWidth = 1280;
    static constexpr int kViewHeight = 720;

    // The most instances one type list keeps. A room's rows place a few of
    // each type a row, and the game's own scenes keep some hundreds of
    // effects at most; but a modder's room of thousands of shooters that
    // fire every tick would make effects without end, seconds of work a
    // tick and gigabytes. An instance beyond this joins its lists as any
    // other and is destroyed at once, so whoever made it may still use it
    // in this tick; it is gone at the next destroy pass. A maker that hands
    // no instance back asks `type_list_full` first and makes none, so that
    // a crowd's refused effects do not hold memory until that pass. The
    // bound keeps a crowd at the row limit that fires every tick within the
    // memory a room may add: the lists the spawners fill (effects, emitters,
    // NPCs) take about 1 KB an instance, and the sprite kinds share one
    // pool, which grows by doubling.
    static constexpr int kMaxTypeInstances = 16384;

    static constexpr int kLevelGroupFlags = 132;
    static constexpr int kStartGroupFlags = 16;

    Frames();
    ~Frames();
    Frames(const Frames&) = delete;
    Frames& operator=(const Frames&) = delete;

    // One tick of the running frame; false when the game is to end.
    bool tick();
    // End-of-frame clean-up: instances (but the kept types'), lists,
    // layers, queues, scroll and clock.
    void clear_frame();
    // Applies the requested scroll to the view and to every layer.
    void update_scroll();
    // Selects the frame class of the index (none for an unknown index).
    void set_frame(int index) { slots->set_frame(*this, index); }
    void update_sprite_animations() { slots->update_sprite_animations(*this); }
    // Default instances into the empty lists, once at start-up.
    void init_object_lists() { slots->init_object_lists(*this); }
    // Sets the list's default instance (its header object, and its first
    // instance while empty).
    void set_list_default(int list_index, FrameObject* instance);
    // The type lists that hold sprites, in ascending type id.
    const std::vector<int>& sprite_lists();

    // The named-value stores.
    Hashtable& working() { return *working_store; }
    Hashtable& progress() { return *progress_store; }
    Hashtable& settings() { return *settings_store; }
    Hashtable& slot_summary() { return *slot_summary_store; }
    Hashtable& keyed_counter() { return *keyed_counter_store; }

    ObjectList& list(int index) { return object_lists[static_cast<std::size_t>(index)]; }
    OverlapIndex& overlap_index(int index) { return overlap_indexes[static_cast<std::size_t>(index)]; }
    int layer_count() const { return static_cast<int>(layers.size()); }
    Layer& layer(int index) { return *layers[static_cast<std::size_t>(index)]; }

    // Layers of a new frame: `resize_layers` makes the count of default
    // layers, `setup_layer` sets one up for the current frame size.
    void resize_layers(int count);
    Layer& setup_layer(int index, double parallax_x, double parallax_y, bool visible, std::uint8_t flag_a,
                       std::uint8_t flag_b, const std::string& name);

    // Places the instance on a layer at once (front of its z-order, grid
    // proxy) and queues it to join its lists at the next commit.
    FrameObject* add_instance(FrameObject* instance, int layer_index);
    FrameObject* add_instance_on_named_layer(FrameObject* instance, const std::string& layer_name);
    FrameObject* add_instance_on_layer_value(FrameObject* instance, const Value& layer);
    FrameObject* add_instance_to_layer(FrameObject* instance, Layer& layer);
    // Places the instance and joins its lists at once (frame setups).
    FrameObject* place_instance(FrameObject* instance, Layer& layer);
    // Joins every instance placed since the last commit, in creation order;
    // one that finds its type list full (kMaxTypeInstances) is destroyed,
    // with a log line the first time in the frame.
    void commit_new_instances();
    // Whether the type's list, with the instances of that type placed since
    // the last commit, already holds kMaxTypeInstances: the next one made
    // would not be kept.
    bool type_list_full(int type_id) const;
    // Removes and disposes every instance queued by `FrameObject::destroy`.
    void process_destroy_queue();
    // Unlists, unplaces and disposes one instance.
    void dispose_instance(FrameObject* instance);
    // Disposes the instances as dispose_instance would one after another,
    // with the same lists, queue and disposal order, in time linear in the
    // instances and the lists they leave.
    void dispose_instances(std::span<FrameObject* const> instances);

    // Index of the layer with that name, ignoring case; the first layer,
    // with a log line, when none matches.
    int find_layer(const std::string& name);
    int find_layer_by_value(const Value& layer);
    void move_to_layer(FrameObject& instance, int index);

    void set_frame_size(int width, int height);
    // The scroll that centres the view on the point; applied at the end of the tick.
    void set_scroll_x(double centre_x);
    void set_scroll_y(double centre_y);

    // Mouse position in frame pixels (parallax ignored).
    int get_mouse_x() const;
    int get_mouse_y() const;
    int get_mouse_x_on_layer(const Layer*, int) const { return get_mouse_x(); }
    int get_mouse_y_on_layer(const Layer*, int) const { return get_mouse_y(); }

    const FramesSlotTable* slots = &base_frames_slots;
    const AppSlotTable* app = &base_app_slots;

    int frame_width = 0;
    int frame_height = 0;
    // A second copy, always written with the first.
    int frame_width_copy = 0;
    int frame_height_copy = 0;
    // -1 none, 0 "START", 1 "Level"; written by the frame's start handler.
    int frame_index = -1;
    // Packed with red in the lowest byte.
    std::uint32_t background_color = 0xffffffffu;
    Frame* frame_class = nullptr;

    std::array<ObjectList, kObjectListCount> object_lists;
    // One for each list, for the overlap tests against all of its instances.
    std::array<OverlapIndex, kObjectListCount> overlap_indexes;
    std::vector<FrameObject*> destroy_queue;
    std::vector<FrameObject*> new_instances;
    // How many of `new_instances` each type list has.
    std::array<int, kTypeListCount> new_instances_by_type{};
    std::vector<std::unique_ptr<Layer>> layers;

    GlobalStore* globals = nullptr;
    bool end_application = false;
    int scroll_x = 0;
    int scroll_y = 0;
    int requested_scroll_x = 0;
    int requested_scroll_y = 0;
    // Key code pressed in this tick, -1 none.
    int key_pressed_this_loop = -1;
    // Mouse position in game pixels, written by the main loop once per iteration.
    int mouse_x = 0;
    int mouse_y = 0;
    // -1 none, -2 restart, else a frame index.
    int next_frame = -1;
    int loop_count = 0;
    // Whether this frame has logged a type list's refusal (kMaxTypeInstances).
    bool type_list_full_logged = false;
    // Seconds of game time in this frame: the sum of the tick lengths.
    double frame_time = 0.0;

    RoutineParameters params;

    // The five named-value stores, kept across frames.
    Hashtable* working_store = nullptr;
    Hashtable* progress_store = nullptr;
    Hashtable* settings_store = nullptr;
    Hashtable* slot_summary_store = nullptr;
    Hashtable* keyed_counter_store = nullptr;

    SelectionStack selection_stack;
    // Event state, set up by each frame's set-up.
    std::array<std::uint8_t, kLevelGroupFlags> level_group_flags{};
    std::array<std::uint8_t, kStartGroupFlags> start_group_flags{};
    std::vector<double> every_timers;
    std::vector<int> once_markers;
    std::vector<std::uint8_t> created_once;
    // The for-each position handed to per-instance groups, and the stop flag
    // that a for-each pass clears before its loop.
    int foreach_index = 0;
    int foreach_stop = 0;
    // The 1-based digit that a number display's redraw loop is drawing.
    int text_letter_index = 0;
    // The value of the current entry in the event code's loops over the
    // entries of a hashtable.
    double key_loop_value = 0.0;
    // The entry of an area folder whose room file is being read while the
    // folder is listed.
    std::string listed_file_name;

private:
    void count_new_instance(const FrameObject& instance, int change);

    std::vector<int> sprite_lists_;
    bool sprite_lists_known_ = false;
};

