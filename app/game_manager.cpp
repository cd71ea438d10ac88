#include "app/game_manager.h"

#include <algorithm>
#include <string>

#include "assets/image.h"
#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "input/language_screen.h"
#include "platform/crash_report.h"
#include "platform/os/file_system.h"
#include "platform/window.h"
#include "render/frame_draw.h"
#include "render/quad.h"
#include "render/renderer.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/log.h"
#include "runtime/tick.h"

GameManager game_manager;

namespace game_manager_detail {

// Added to the tick length by loop count modulo 4; the four sum to 0.
constexpr double kTickJitter[4] = {0.00037, 0.00007, -0.00037, -0.00007};

constexpr const char* kJapaneseMarker = "./data/isjpn";

// A packed colour (red in the lowest byte) as a Color.
Color unpack_color(std::uint32_t packed) {
    return Color{static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8),
                 static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 24)};
}

// Clears the game target to opaque black and shows it.
void show_black_frame() {
    begin_frame();
    if (renderer.device != nullptr) {
        renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, 0xff000000u, 0.0f, 0);
    }
    present_frame();
}

// The running frame's end handler and the frame clear, when a frame runs.
void end_running_frame(Frames& frames) {
    if (frames.frame_index == -1) {
        return;
    }
    if (frames.frame_class != nullptr) {
        frames.frame_class->on_end(frames);
    }
    frames.clear_frame();
}

void enter_frame(Frames& frames, int index) {
    log_line("Setting frame: ", index);
    frames.set_frame(index);
    log_line("Frame set");
}

// On Linux standard output already is the console: "VELLUMAR_SHOW_DEBUGGER"
// changes nothing.
void open_debug_console() {}

// What key events mean beyond the records: Alt+Return switches fullscreen,
// and every key down is the running frame's key of this tick.
void toggle_fullscreen() { game_manager.set_fullscreen(!game_manager.fullscreen); }

void key_down(int keycode) {
    if (game_manager.frames != nullptr) {
        game_manager.frames->key_pressed_this_loop = keycode;
    }
}

// The bindings' game values in the running game's globals and settings store.
class StoreBindingValues final : public BindingValues {
public:
    double global(int index) override {
        return game_manager.globals != nullptr ? game_manager.globals->numbers[index] : 0.0;
    }
    void set_global(int index, double value) override {
        if (game_manager.globals != nullptr) {
            game_manager.globals->numbers[index] = value;
        }
    }
    bool has_settings() override { return settings() != nullptr; }
    void set_present_setting(const std::string& key, int value) override {
        if (Hashtable* store = settings()) {
            store->set_int(key, value);
        }
    }

private:
    static Hashtable* settings() {
        return game_manager.frames != nullptr ? game_manager.frames->settings_store : nullptr;
    }
};

StoreBindingValues store_binding_values;

// Input and the event pump get what they need from the loop.
void connect_input(GameManager& manager) {
    key_event_hooks = KeyEventHooks{toggle_fullscreen, key_down};
    binding_values = &store_binding_values;
    platform.limiter = &manager.limiter;
}

void set_fullscreen_slot(bool on) { game_manager.set_fullscreen(on); }

}  // namespace game_manager_detail

const AppSlotTable game_manager_slots = {
    game_manager_detail::set_fullscreen_slot,
};

Frames& game_frames() {
    // Never destroyed: instances in it belong to pools that may go first at exit.
    static Frames* frames = new Frames();
    return *frames;
}

void GameManager::init() {
    using namespace game_manager_detail;
    frames = &game_frames();
    connect_input(*this);
    init_platform();
    load_sound_bank();
    set_fullscreen(false);
    show_black_frame();
    // A quit request (SIGTERM included) ends a long preload, whether still
    // queued or already taken by a poll; the main loop then answers it.
    PreloadOptions preload;
    preload.quit_requested = quit_request_pending;
    preload_images(preload);
    reset_globals();
    frames->init_object_lists();
    random_seed = static_cast<std::uint32_t>(get_unix_time());
    limiter.start();
    limiter.set_rate(60);
    set_vsync(true);
    load_language_and_default_keys();
    if (path_is_file(kJapaneseMarker)) {
        japanese_build = true;
    }
    // Frame 0 as set_frame enters it, without a restart.
    AudioManager::stop_all();
    end_running_frame(*frames);
    enter_frame(*frames, 0);
}

void GameManager::run() {
    using namespace game_manager_detail;
    for (;;) {
        age_input_records();
        poll_events();
        update_input_bindings();
        get_mouse_position(frames->mouse_x, frames->mouse_y);
        if (!is_update_suspended()) {
            const int result = update();
            if (result == 0) {
                break;
            }
            if (result == 2) {
                continue;
            }
        }
        if (is_quit_requested()) {
            break;
        }
        AudioManager::update();
        int width = 0;
        int height = 0;
        get_window_size(width, height);
        if (width > 0 && height > 0) {
            begin_frame();
            // While the first-run language screen shows, it is drawn in place of the frame.
            if (!run_language_screen()) {
                draw_frame(frames);
            }
            if (fade_speed != 0.0f) {
                set_draw_origin(0, 0);
                draw_fade_overlay(fade_type, fade_value, unpack_color(fade_color));
                set_draw_origin(0, 0);
            }
            present_frame();
        }
        limiter.wait();
    }
    if (frames->frame_class != nullptr) {
        frames->frame_class->on_app_end(*frames);
        frames->frame_class->on_end(*frames);
    }
    AudioManager::close();
    shutdown_platform();
}

int GameManager::update() {
    using namespace game_manager_detail;
    if (fade_speed != 0.0f) {
        fade_value += static_cast<float>(limiter.dt) * fade_speed;
        if (fade_value <= 0.0f || fade_value >= 1.0f) {
            fade_speed = 0.0f;
            fade_value = std::clamp(fade_value, 0.0f, 1.0f);
            return 2;
        }
        return 1;
    }
    if (frames->next_frame != -1) {
        set_frame(frames->next_frame);
    }
    frame_delta = (1.0 / static_cast<double>(limiter.rate) + kTickJitter[frames->loop_count & 3]) *
                      static_cast<double>(time_scale) +
                  static_cast<double>(1e-9f);
    // The first-run language screen holds the game: no tick runs while it shows.
    if (is_language_screen_active()) {
        return 1;
    }
    return frames->tick() ? 1 : 0;
}

void GameManager::set_frame(int index) {
    using namespace game_manager_detail;
    AudioManager::stop_all();
    end_running_frame(*frames);
    if (index == -2) {
        begin_frame();
        AudioManager::stop_all();
        if (renderer.device != nullptr) {
            renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, 0xff000000u, 0.0f, 0);
        }
        present_frame();
        reset_globals();
        index = 0;
    }
    enter_frame(*frames, index);
}

void GameManager::set_fullscreen(bool on) {
    if (on) {
        hide_cursor();
    } else {
        show_cursor();
    }
    if (!fullscreen_set) {
        fullscreen = on;
        fullscreen_set = true;
        create_window(on);
        init_renderer();
        return;
    }
    if (on == fullscreen) {
        return;
    }
    // The settings store exists once a frame has placed it.
    if (frames != nullptr && frames->settings_store != nullptr) {
        frames->settings_store->set_int("setting6", on ? 1 : 0);
        frames->settings_store->save("data\\settings");
    }
    fullscreen = on;
    apply_fullscreen(on);
}

void GameManager::reset_globals() {
    using namespace game_manager_detail;
    delete globals;
    globals = new GlobalStore();
    frames->globals = globals;
    set_initial_globals(globals);
    double* numbers = globals->numbers;
    numbers[56] = 1.0;
    numbers[69] = -1.0;
    numbers[77] = 2.0;
    for (int k : {64, 78, 82, 84, 87}) {
        numbers[k] = 0.0;
    }
    if (path_is_file(kJapaneseMarker) || get_default_language() == "Japanese") {
        numbers[82] = 1.0;
        numbers[87] = 1.0;
    }
}

int game_main() {
    install_crash_reporter();
    game_manager_detail::open_debug_console();
    game_manager.init();
    game_manager.run();
    return 0;
}
