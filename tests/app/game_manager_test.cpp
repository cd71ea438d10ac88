// The game manager: the update step (fades, frame changes between ticks, the
// tick length, the language screen's hold), frame switching, the global
// store, the fullscreen switch, what it hands input and event code, and
// start-up and main loop on the offscreen video driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/game_manager.h"
#include "assets/asset_file.h"
#include "assets/image.h"
#include "game/events/title/title.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "input/language_screen.h"
#include "platform/window.h"
#include "render/renderer.h"
#include "runtime/frame.h"
#include "runtime/frames.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/tick.h"
#include "tests/app/game_run.h"
#include "support/scratch_files.h"
#include "tests/fixtures/image_records.h"

namespace game_manager_test {

// What the test frames saw, in order.
std::vector<std::string> events;
std::vector<double> tick_lengths;
// Run by frame 0's tick handler, when set.
std::function<void(Frames&)> on_tick;

class RecordingFrame : public Frame {
public:
    RecordingFrame(const char* frame_name, int frame_index) : Frame(frame_name), index(frame_index) {}
    void on_start(Frames& frames) override {
        frames.frame_index = index;
        events.push_back(name + " start");
    }
    void handle_events(Frames& frames) override {
        events.push_back(name + " tick " + std::to_string(frames.loop_count));
        tick_lengths.push_back(frame_delta);
        if (on_tick) {
            on_tick(frames);
        }
    }
    void on_end(Frames&) override { events.push_back(name + " end"); }
    void on_app_end(Frames&) override { events.push_back(name + " app end"); }
    int index;
};

void select_recording_frame(Frames& frames, int index) {
    static RecordingFrame first("A", 0);
    static RecordingFrame second("B", 1);
    frames.frame_class = index == 0 ? &first : index == 1 ? &second : nullptr;
}

void no_default_lists(Frames&) {}

const FramesSlotTable recording_slots = {update_sprite_lists, select_recording_frame, no_default_lists};

// Works in a folder of its own, so that "./data" files stay private.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) : previous_(get_current_dir_name()) {
        const std::string folder = scratch::fresh_folder(name);
        EXPECT_EQ(chdir(folder.c_str()), 0);
    }
    ~ScratchFolder() {
        EXPECT_EQ(chdir(previous_), 0);
        free(previous_);
    }

private:
    char* previous_;
};

class Update : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        tick_lengths.clear();
        on_tick = nullptr;
        frames.slots = &recording_slots;
        manager.frames = &frames;
        manager.limiter.set_rate(60);
        testing::internal::CaptureStdout();
        manager.set_frame(0);
        log = testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        on_tick = nullptr;
        frames.clear_frame();
        delete manager.globals;
    }

    Frames frames;
    GameManager manager;
    std::string log;
};

TEST_F(Update, FadeRunsOnMeasuredTimeWithoutTicking) {
    manager.fade_speed = 2.0f;
    manager.fade_value = 0.0f;
    manager.limiter.dt = 0.2;
    std::vector<int> results;
    for (int i = 0; i < 3; ++i) {
        results.push_back(manager.update());
    }
    EXPECT_EQ(results, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(manager.fade_speed, 0.0f);
    EXPECT_EQ(manager.fade_value, 1.0f);
    EXPECT_TRUE(events.empty());
    // The next iteration ticks normally.
    EXPECT_EQ(manager.update(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"A start", "A tick 0"}));

    manager.fade_speed = -1.0f;
    manager.fade_value = 0.1f;
    EXPECT_EQ(manager.update(), 2);
    EXPECT_EQ(manager.fade_value, 0.0f);
    EXPECT_EQ(manager.fade_speed, 0.0f);
}

TEST_F(Update, TickLengthCyclesThroughTheJitterTimesTheTimeScale) {
    constexpr double kTiny = static_cast<double>(1e-9f);
    EXPECT_EQ(kTiny, 9.999999717180685e-10);
    for (int i = 0; i < 4; ++i) {
        manager.update();
    }
    time_scale = 0.5f;
    manager.update();
    time_scale = 1.0f;
    const double jitter[4] = {0.00037, 0.00007, -0.00037, -0.00007};
    std::vector<double> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back((1.0 / 60.0 + jitter[i]) * 1.0 + kTiny);
    }
    expected.push_back((1.0 / 60.0 + jitter[0]) * 0.5 + kTiny);
    EXPECT_EQ(tick_lengths, expected);
    EXPECT_NEAR(tick_lengths[0] + tick_lengths[1] + tick_lengths[2] + tick_lengths[3], 4.0 / 60.0, 1e-8);
}

// A request made in tick n takes effect at the start of the next update:
// the old frame ends, and tick n + 1 is the new frame's first, with loop
// count 0 and the first jitter.
TEST_F(Update, FrameChangesBetweenTicks) {
    EXPECT_EQ(log, "Setting frame: 0\nFrame set\n");
    on_tick = [](Frames& f) {
        if (f.loop_count == 1) {
            f.next_frame = 1;
        }
    };
    manager.update();
    manager.update();
    EXPECT_EQ(frames.next_frame, 1);
    testing::internal::CaptureStdout();
    manager.update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Setting frame: 1\nFrame set\n");
    EXPECT_EQ(events, (std::vector<std::string>{"A start", "A tick 0", "A tick 1", "A end", "B start", "B tick 0"}));
    EXPECT_EQ(frames.next_frame, -1);
    EXPECT_EQ(tick_lengths.back(), tick_lengths.front());
}

TEST_F(Update, NoTickRunsWhileTheLanguageScreenIsShown) {
    language_screen_active = true;
    EXPECT_EQ(manager.update(), 1);
    language_screen_active = false;
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(frames.loop_count, 0);
    EXPECT_EQ(frames.frame_time, 0.0);
    EXPECT_EQ(manager.update(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"A start", "A tick 0"}));
}

TEST_F(Update, EndOfTheGameEndsTheUpdate) {
    on_tick = [](Frames& f) { f.end_application = true; };
    EXPECT_EQ(manager.update(), 0);
}

// -2 shows a black frame (nothing without a window), replaces the globals and
// enters frame 0, logging 0.
TEST_F(Update, RestartReplacesTheGlobalsAndEntersFrameZero) {
    manager.reset_globals();
    manager.update();
    GlobalStore* old = manager.globals;
    old->numbers[4] = 99.0;
    frames.next_frame = -2;
    testing::internal::CaptureStdout();
    manager.update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Setting frame: 0\nFrame set\n");
    EXPECT_EQ(events, (std::vector<std::string>{"A start", "A tick 0", "A end", "A start", "A tick 0"}));
    ASSERT_NE(manager.globals, nullptr);
    EXPECT_EQ(frames.globals, manager.globals);
    EXPECT_EQ(manager.globals->numbers[4], 1.0);
}

TEST(GlobalStoreReset, InitialValuesWithTheManagersOverrides) {
    Frames frames;
    GameManager manager;
    manager.frames = &frames;
    manager.reset_globals();
    const double* g = manager.globals->numbers;
    struct Expected {
        int index;
        double value;
    };
    for (const Expected& e : {Expected{4, 1.0}, Expected{22, -1.0}, Expected{48, 1280.0}, Expected{56, 1.0},
                              Expected{69, -1.0}, Expected{77, 2.0}, Expected{64, 0.0}, Expected{78, 0.0},
                              Expected{82, 0.0}, Expected{84, 0.0}, Expected{87, 0.0}, Expected{0, 0.0}}) {
        EXPECT_EQ(g[e.index], e.value) << e.index;
    }
    EXPECT_EQ(manager.globals->strings[36], "0");
    EXPECT_EQ(frames.globals, manager.globals);
    delete manager.globals;
}

TEST(GlobalStoreReset, JapaneseBuildTurnsOnItsTwoValues) {
    ScratchFolder folder("game_manager_japanese");
    scratch::fresh_folder("data");
    scratch::write_bytes("data/isjpn", "");
    Frames frames;
    GameManager manager;
    manager.frames = &frames;
    manager.reset_globals();
    EXPECT_EQ(manager.globals->numbers[82], 1.0);
    EXPECT_EQ(manager.globals->numbers[87], 1.0);
    EXPECT_EQ(manager.globals->numbers[84], 0.0);
    delete manager.globals;
}

class FullscreenSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        init_platform();
        manager.frames = &frames;
        manager.set_fullscreen(false);
    }
    // The renderer's start-up reads the asset index, here from a folder
    // without the asset file: a later start of the game must read its own.
    void TearDown() override {
        shutdown_platform();
        reset_images();
        reset_asset_index();
    }

    Frames frames;
    GameManager manager;
};

TEST_F(FullscreenSwitch, FirstCallCreatesTheWindowAndRenderer) {
    EXPECT_NE(game_window(), nullptr);
    EXPECT_NE(renderer.device, nullptr);
    EXPECT_TRUE(manager.fullscreen_set);
    EXPECT_FALSE(manager.fullscreen);
    EXPECT_EQ(platform.game_target.texture_slot, 1);
    EXPECT_EQ(renderer.background_slot, 2);
}

TEST_F(FullscreenSwitch, SameValueOnlyShowsOrHidesTheCursor) {
    testing::internal::CaptureStdout();
    manager.set_fullscreen(false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(platform.cursor_hidden);
    EXPECT_FALSE(platform.reset_pending);
}

TEST_F(FullscreenSwitch, NewValueWritesAPresentSettingAndSavesEitherWay) {
    ScratchFolder folder("game_manager_fullscreen");
    scratch::fresh_folder("data");
    Hashtable settings(0, 0, 173);
    frames.settings_store = &settings;
    manager.set_fullscreen(true);
    EXPECT_TRUE(manager.fullscreen);
    EXPECT_TRUE(platform.cursor_hidden);
    EXPECT_TRUE(platform.reset_pending);
    EXPECT_FALSE(settings.has_key("setting6"));
    Hashtable saved(0, 0, 173);
    saved.load("data\\settings", kMaxSettingsFileBytes);
    EXPECT_FALSE(saved.has_key("setting6"));

    settings.insert_int("setting6", 1);
    manager.set_fullscreen(false);
    EXPECT_EQ(settings.get_number("setting6"), 0.0);
    saved.load("data\\settings", kMaxSettingsFileBytes);
    EXPECT_EQ(saved.get_number("setting6"), 0.0);
    EXPECT_FALSE(manager.fullscreen);
    EXPECT_FALSE(platform.cursor_hidden);
    frames.settings_store = nullptr;
}

class MainLoop : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        tick_lengths.clear();
        on_tick = nullptr;
        game_manager = GameManager();
        game_frames().slots = &recording_slots;
        // A language chosen on an earlier run: start-up goes straight to the
        // game instead of the first-run language screen.
        // Left in place afterwards: the tests of this program run side by side in
        // one folder, and removing it would put another run on the language screen.
        scratch::write_bytes("lang.cfg", "English");
    }
    // The loop ends with frame 0 still entered: the next test's start-up
    // would end it again (an extra "A end") were it not forgotten here.
    void TearDown() override {
        on_tick = nullptr;
        game_run::forget_game_run();
    }
};

TEST_F(MainLoop, StartsUpInFrameZeroAndRunsUntilTheGameEnds) {
    testing::internal::CaptureStdout();
    game_manager.init();
    const std::string start_log = testing::internal::GetCapturedStdout();
    EXPECT_NE(start_log.find("Setting frame: 0\nFrame set\n"), std::string::npos) << start_log;
    EXPECT_EQ(game_manager.frames, &game_frames());
    EXPECT_NE(game_window(), nullptr);
    EXPECT_EQ(game_manager.limiter.rate, 60);
    EXPECT_EQ(get_vsync(), 1);
    ASSERT_NE(game_manager.globals, nullptr);
    EXPECT_EQ(game_manager.globals->numbers[77], 2.0);
    EXPECT_NEAR(static_cast<double>(random_seed), static_cast<double>(static_cast<std::uint32_t>(get_unix_time())),
                2.0);
    EXPECT_TRUE(events.empty());  // the start handler runs on the first tick

    on_tick = [](Frames& f) {
        if (f.loop_count == 4) {
            f.end_application = true;
        }
    };
    testing::internal::CaptureStdout();
    game_manager.run();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(events, (std::vector<std::string>{"A start", "A tick 0", "A tick 1", "A tick 2", "A tick 3", "A tick 4",
                                                "A app end", "A end"}));
    EXPECT_EQ(game_window(), nullptr);
    EXPECT_EQ(renderer.device, nullptr);
}

TEST_F(MainLoop, QuitRequestEndsTheLoopAfterTheUpdate) {
    testing::internal::CaptureStdout();
    game_manager.init();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    game_manager.run();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("SDL quit called\n"), std::string::npos);
    EXPECT_EQ(events, (std::vector<std::string>{"A start", "A tick 0", "A app end", "A end"}));
}

// A quit request that a poll took off the queue before the image preload
// (the loop's order: poll, then the work) ends the preload early, as one
// still queued does, and the loop then ends after its first update.
TEST_F(MainLoop, QuitRequestTakenByAPollEndsThePreload) {
    ScratchFolder folder("game_manager_preload_quit");
    scratch::write_bytes("lang.cfg", "English");
    constexpr int kImages = 8;
    test_assets::AssetPack pack;
    for (int id = 0; id < kImages; ++id) {
        test_images::RecordFields shape;
        shape.width = 5;
        shape.height = 3;
        shape.stream = test_images::zlib(test_images::pattern_pixels(5, 3, [](int, int) { return false; }));
        pack.records[kAssetKindImage][id] = test_images::image_record(shape);
    }
    ASSERT_TRUE(pack.write());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    testing::internal::CaptureStdout();
    poll_events();
    game_manager.init();
    int preloaded = 0;
    for (int id = 0; id < kImages; ++id) {
        preloaded += (get_image_record(id)->flags & Image::kUploadedEarly) != 0;
    }
    game_manager.run();
    // Checked once the capture has ended, so that a failure shows its message.
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_LE(preloaded, 1) << "the preload stops at its first look";
    EXPECT_NE(log.find("SDL quit called\n"), std::string::npos) << log;
    EXPECT_EQ(events, (std::vector<std::string>{"A start", "A tick 0", "A app end", "A end"}));
}

// What start-up hands the parts below it: the event pump paces the manager's
// limiter, a key down reaches the running frame, Alt+Return and event code
// switch fullscreen through the manager, and the bindings keep their game
// values in the manager's globals and the frame's settings.
TEST_F(MainLoop, StartUpConnectsInputAndEventCodeToTheManager) {
    ScratchFolder folder("game_manager_connections");
    scratch::fresh_folder("data");
    scratch::write_bytes("lang.cfg", "English");
    // The checks stand outside the captures of the log, so that a failure
    // shows its message.
    testing::internal::CaptureStdout();
    game_manager.init();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(platform.limiter, &game_manager.limiter);

    Frames& frames = game_frames();
    frames.key_pressed_this_loop = -1;
    record_key_event('k', true);
    EXPECT_EQ(frames.key_pressed_this_loop, 'k');

    SDL_KeyboardEvent alt_return{};
    alt_return.type = SDL_KEYDOWN;
    alt_return.state = SDL_PRESSED;
    alt_return.keysym.sym = SDLK_RETURN;
    alt_return.keysym.mod = KMOD_LALT;
    testing::internal::CaptureStdout();
    handle_key_event(alt_return);
    const bool switched_on = game_manager.fullscreen;
    game_manager_slots.set_fullscreen(false);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(switched_on);
    EXPECT_FALSE(game_manager.fullscreen);

    Hashtable settings(0, 0, 173);
    settings.insert_int("setting11", 0);
    frames.settings_store = &settings;
    game_manager.globals->numbers[57] = 5.0;
    japanese_build = true;
    record_key_event(key_bindings[0], true);
    update_input_bindings();
    EXPECT_EQ(game_manager.globals->numbers[57], 0.0) << "the keyboard was used last";
    EXPECT_EQ(game_manager.globals->numbers[73], -1.0) << "a Japanese build exchanges the confirm keys";
    EXPECT_EQ(settings.get_number("setting11"), 1.0);
    japanese_build = false;
    frames.settings_store = nullptr;

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    testing::internal::CaptureStdout();
    game_manager.run();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(platform.limiter, nullptr) << "shutdown forgets the limiter";
}

}  // namespace game_manager_test
