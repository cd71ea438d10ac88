// The window, the event pump, the letterboxed presentation and the mouse
// mapping, on the offscreen video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <ctime>
#include <string>
#include <vector>

#include "platform/window.h"
#include "platform/window_device.h"
#include "render/d3d9/device.h"
#include "render/quad.h"
#include "render/renderer.h"
#include "render/texture.h"

namespace window_presentation_test {

using d3d9::D3DCOLOR;

// Gives each test a fresh platform, window and renderer on demand, and reads back what was
// presented. Tests call start() themselves because they need different window sizes.
class Window : public ::testing::Test {
protected:
    void start(int width = 1280, int height = 720) {
        init_platform();
        create_window_sized(false, width, height);
        init_renderer();
    }
    // Runs after a failed ASSERT as well, so no window is left behind for the tests that expect
    // none.
    void TearDown() override { shutdown_platform(); }

    // Pixels of the back buffer inside (x1, y1) .. (x2, y2).
    std::vector<D3DCOLOR> back_buffer(int x1, int y1, int x2, int y2) {
        std::vector<D3DCOLOR> pixels;
        // Right and bottom are exclusive, which is why back_buffer_pixel() passes x + 1 and y + 1
        // to get one pixel.
        const d3d9::RECT rect{x1, y1, x2, y2};
        EXPECT_EQ(d3d9::read_surface_pixels(renderer.back_buffer, &rect, pixels), d3d9::D3D_OK);
        return pixels;
    }
    // at() throws when the read gave no pixels, where an index would read past an empty vector.
    D3DCOLOR back_buffer_pixel(int x, int y) { return back_buffer(x, y, x + 1, y + 1).at(0); }

    // One frame whose game picture is white with alpha 0, so that a bar, a
    // picture pixel and a seen-through alpha can be told apart.
    void present_white_frame() {
        begin_frame();
        renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, 0x00ffffffu, 0.0f, 0);
        present_frame();
    }
};

constexpr D3DCOLOR kWhite = 0xffffffffu;
// Opaque black. The white game picture is cleared with alpha 0 and still has to arrive as opaque
// white, so neither colour can be mistaken for the raw clear value.
constexpr D3DCOLOR kBar = 0xff000000u;

TEST(Letterbox, ViewForBackBufferSizes) {
    struct Case {
        int w, h;
        int view_w, view_h, x, y;
    };
    // The view is the largest 16:9 area that fits, rounded down and centred. 1000x1000: the height
    // is 1000 × 9 / 16 = 562, the offset (1000 - 562) / 2 = 219. 1281x720: the height limits the
    // view to 1280, and the one spare column halves to an offset of 0. 1x1: the height rounds down
    // to 0.
    const Case cases[] = {
        {1280, 720, 1280, 720, 0, 0},  {1920, 1080, 1920, 1080, 0, 0}, {1000, 1000, 1000, 562, 0, 219},
        {1281, 720, 1280, 720, 0, 0},  {640, 360, 640, 360, 0, 0},     {2000, 720, 1280, 720, 360, 0},
        {1, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // No expected value is -1, so an output that is never written shows up as a mismatch.
        int vw = -1, vh = -1, x = -1, y = -1;
        compute_letterbox(c.w, c.h, vw, vh, x, y);
        EXPECT_EQ((std::vector<int>{vw, vh, x, y}), (std::vector<int>{c.view_w, c.view_h, c.x, c.y}))
            << c.w << "x" << c.h;
    }
}

TEST_F(Window, CreatedAsTheGameWindow) {
    init_platform();
    // Not start(): the size has to be the one create_window() picks by itself.
    create_window(false);
    init_renderer();
    ASSERT_NE(game_window(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(game_window()), "Brasswright");
    EXPECT_NE(SDL_GetWindowFlags(game_window()) & SDL_WINDOW_RESIZABLE, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(game_window(), &w, &h);
    EXPECT_EQ((std::vector<int>{w, h}), (std::vector<int>{1280, 720}));
    get_window_size(w, h);
    EXPECT_EQ((std::vector<int>{w, h}), (std::vector<int>{1280, 720}));
    EXPECT_EQ(get_vsync(), 1);
    EXPECT_EQ(renderer.present_params.PresentationInterval, d3d9::D3DPRESENT_INTERVAL_ONE);
    EXPECT_FALSE(is_quit_requested());
    EXPECT_FALSE(is_update_suspended());
}

TEST_F(Window, Presents1280x720OneToOneAndTheAlphaNeverShows) {
    start(1280, 720);
    begin_frame();
    renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, 0x00ffffffu, 0.0f, 0);
    set_viewport(0, 0, 1280, 720);
    // One pixel in the far corner, and the next call draws one in the near corner. A shift or a
    // blended scaling would change these two or the white pixels beside them.
    draw_rect(1279, 719, 1280, 720, Color{255, 0, 0, 255}, 0);
    draw_rect(0, 0, 1, 1, Color{0, 0, 255, 255}, 0);
    present_frame();
    EXPECT_EQ(platform.view_width, 1280);
    EXPECT_EQ(platform.view_offset_y, 0);
    EXPECT_EQ(back_buffer_pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(back_buffer_pixel(1, 0), kWhite);
    EXPECT_EQ(back_buffer_pixel(1278, 719), kWhite);
    EXPECT_EQ(back_buffer_pixel(1279, 719), 0xffff0000u);
}

TEST_F(Window, Presents1920x1080ScaledWithoutBars) {
    start(1920, 1080);
    present_white_frame();
    EXPECT_EQ((std::vector<int>{platform.view_width, platform.view_height, platform.view_offset_x,
                                platform.view_offset_y}),
              (std::vector<int>{1920, 1080, 0, 0}));
    // 1920 × 9 / 16 is exactly 1080, so the picture reaches all four corners.
    for (auto [x, y] : {std::pair{0, 0}, {1919, 0}, {0, 1079}, {1919, 1079}}) {
        EXPECT_EQ(back_buffer_pixel(x, y), kWhite) << x << "," << y;
    }
}

TEST_F(Window, Presents1000x1000WithBarsAboveAndBelow) {
    start(1000, 1000);
    present_white_frame();
    EXPECT_EQ((std::vector<int>{platform.view_width, platform.view_height, platform.view_offset_x,
                                platform.view_offset_y}),
              (std::vector<int>{1000, 562, 0, 219}));
    const std::vector<D3DCOLOR> column = back_buffer(500, 0, 501, 1000);
    for (int y = 0; y < 1000; ++y) {
        const bool in_view = y >= 219 && y < 219 + 562;
        // An ASSERT, to stop at the first wrong line and not report up to a thousand of them.
        ASSERT_EQ(column[static_cast<std::size_t>(y)], in_view ? kWhite : kBar) << y;
    }
    EXPECT_EQ(back_buffer_pixel(0, 219), kWhite);
    EXPECT_EQ(back_buffer_pixel(999, 780), kWhite);
}

TEST_F(Window, Presents1281x720WithOneClearedColumn) {
    start(1281, 720);
    present_white_frame();
    EXPECT_EQ((std::vector<int>{platform.view_width, platform.view_height, platform.view_offset_x,
                                platform.view_offset_y}),
              (std::vector<int>{1280, 720, 0, 0}));
    // Columns 1278, 1279 and 1280: the picture starts at offset 0, so the spare column is the last
    // one and must hold the bar colour, not leftovers.
    const std::vector<D3DCOLOR> row = back_buffer(1278, 360, 1281, 361);
    EXPECT_EQ(row, (std::vector<D3DCOLOR>{kWhite, kWhite, kBar}));
    EXPECT_EQ(back_buffer(1280, 0, 1281, 720), std::vector<D3DCOLOR>(720, kBar));
}

TEST(MouseMapping, ThroughTheViewWithBarsOutside) {
    compute_letterbox(1000, 1000, platform.view_width, platform.view_height, platform.view_offset_x,
                      platform.view_offset_y);
    struct Case {
        int wx, wy, gx, gy;
    };
    for (const Case& c : {Case{0, 219, 0, 0}, Case{999, 780, 1278, 718}, Case{500, 300, 640, 103},
                          Case{500, 0, 640, -280}, Case{500, 999, 640, 999}}) {
        int gx = 0, gy = 0;
        map_window_to_game(c.wx, c.wy, gx, gy);
        EXPECT_EQ((std::vector<int>{gx, gy}), (std::vector<int>{c.gx, c.gy})) << c.wx << "," << c.wy;
    }
    compute_letterbox(1280, 720, platform.view_width, platform.view_height, platform.view_offset_x,
                      platform.view_offset_y);
    int gx = 0, gy = 0;
    // With a 1280x720 view the mapping changes nothing, even for a point outside the window.
    map_window_to_game(-5, 725, gx, gy);
    EXPECT_EQ((std::vector<int>{gx, gy}), (std::vector<int>{-5, 725}));
}

// A view of zero height (a back buffer too small to hold a picture line)
// used to divide by zero; such a coordinate maps to 0.
TEST(MouseMapping, ViewWithoutHeightOrWidthMapsToZero) {
    compute_letterbox(1, 1, platform.view_width, platform.view_height, platform.view_offset_x,
                      platform.view_offset_y);
    // Makes sure the case is really the one without height; otherwise the zeros below would prove
    // nothing.
    ASSERT_EQ(platform.view_height, 0);
    int gx = -1, gy = -1;
    map_window_to_game(0, 7, gx, gy);
    EXPECT_EQ((std::vector<int>{gx, gy}), (std::vector<int>{0, 0}));
    platform.view_width = 0;
    map_window_to_game(3, 7, gx, gy);
    EXPECT_EQ(gx, 0);
    // There is no fixture here to clean up the shared platform state, so the view is put back to
    // zeros by hand.
    platform.view_width = platform.view_height = platform.view_offset_x = platform.view_offset_y = 0;
}

TEST_F(Window, DisplayScaleResizesAndTheDeviceFollowsAtTheNextFrame) {
    start();
    testing::internal::CaptureStdout();
    // Scale 2 is 1280x720, the size start() has already given the window, so one line is logged
    // and nothing is resized.
    set_display_scale(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Display scale: 2\n");

    testing::internal::CaptureStdout();
    set_display_scale(1);
    // The resize alone leaves the device as it was; the back buffer follows when the next frame
    // begins. The expected log fixes that order, window first and device second.
    begin_frame();
    present_frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Display scale: 1\nSet display scale: 1280 640 720 360\nSet window pos\n"
              "Backbuffer size: 0 640 360\nReset D3D device: 640 360 0 1\n");
    int w = 0, h = 0;
    get_window_size(w, h);
    EXPECT_EQ((std::vector<int>{w, h}), (std::vector<int>{640, 360}));
    EXPECT_EQ(platform.view_width, 640);
}

TEST_F(Window, FullscreenWishWithTheCurrentValueRequestsNoReset) {
    start();
    testing::internal::CaptureStdout();
    apply_fullscreen(false);
    // The wish is logged even when it equals the current value, but only a real change asks for a
    // reset.
    EXPECT_FALSE(platform.reset_pending);
    apply_fullscreen(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "set fullscreen: 0\nset fullscreen: 1\n");
    EXPECT_TRUE(platform.reset_pending);
    // This is the wish. applied_fullscreen, checked in the next test, follows once the device has
    // been reset.
    EXPECT_TRUE(platform.fullscreen);
}

// Desktop fullscreen on the device's display takes the display mode's size
// and the exclusive form; leaving it returns to the window's size.
TEST_F(Window, FullscreenResetsToTheDisplayModeAndBack) {
    start();
    SDL_DisplayMode mode{};
    // The expected size is asked from SDL, because it depends on the video driver in use.
    ASSERT_EQ(SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(game_window()), &mode), 0);
    apply_fullscreen(true);
    testing::internal::CaptureStdout();
    begin_frame();
    const std::string log = testing::internal::GetCapturedStdout();
    // begin_frame() is tested without present_frame(), so the test closes the open scene itself.
    renderer.device->EndScene();
    const std::string size = std::to_string(mode.w) + " " + std::to_string(mode.h);
    // The reset line ends with the fullscreen flag and the presentation interval: here 1 and 1,
    // for fullscreen with vsync.
    EXPECT_EQ(log, "Backbuffer size: 1 " + size + "\nReset D3D device: " + size + " 1 1\n");
    EXPECT_EQ(renderer.present_params.Windowed, d3d9::FALSE);
    EXPECT_EQ(static_cast<int>(renderer.present_params.BackBufferWidth), mode.w);
    EXPECT_TRUE(platform.applied_fullscreen);

    apply_fullscreen(false);
    testing::internal::CaptureStdout();
    begin_frame();
    testing::internal::GetCapturedStdout();
    renderer.device->EndScene();
    int w = 0, h = 0;
    // The back buffer is compared with the size the window really has after leaving fullscreen,
    // not with an assumed 1280x720.
    SDL_GetWindowSize(game_window(), &w, &h);
    EXPECT_EQ(renderer.present_params.Windowed, d3d9::TRUE);
    EXPECT_EQ(static_cast<int>(renderer.present_params.BackBufferWidth), w);
    EXPECT_EQ(static_cast<int>(renderer.present_params.BackBufferHeight), h);
    EXPECT_FALSE(platform.applied_fullscreen);
}

// Switching vertical sync changes only the presentation interval; the reset
// used to stop early because size and fullscreen were unchanged.
TEST_F(Window, VsyncSwitchResetsTheDeviceWithTheNewInterval) {
    start();
    reset_device(true);
    // Asking for the value already in force must not cost a device reset.
    set_vsync(true);
    EXPECT_FALSE(platform.reset_pending);
    set_vsync(false);
    EXPECT_TRUE(platform.reset_pending);
    // The setting reads back at once, although the device keeps its old interval until the next
    // frame begins.
    EXPECT_EQ(get_vsync(), 0);
    testing::internal::CaptureStdout();
    begin_frame();
    present_frame();
    // 2147483648 is 0x80000000, the value of D3DPRESENT_INTERVAL_IMMEDIATE printed as an unsigned
    // number.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Backbuffer size: 0 1280 720\nReset D3D device: 1280 720 0 2147483648\n");
    EXPECT_FALSE(platform.reset_pending);
    EXPECT_EQ(platform.applied_interval, d3d9::D3DPRESENT_INTERVAL_IMMEDIATE);
}

TEST_F(Window, EventPumpReportsQuitAndSizeChangesOfItsOwnWindow) {
    start();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = platform.window_id;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = 800;
    event.window.data2 = 600;
    // SDL copies the event into its queue, so the same struct can be altered and pushed again.
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_RESIZED;
    SDL_PushEvent(&event);
    // An id that is not the game window's: this second resize must leave no trace in the log.
    event.window.windowID = platform.window_id + 1;
    SDL_PushEvent(&event);
    // Clears the window fields before the struct is reused for an event of another kind.
    event = SDL_Event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    testing::internal::CaptureStdout();
    poll_events();
    const std::string log = testing::internal::GetCapturedStdout();
    // Searched for and not compared whole, since creating the window may have queued events of its
    // own ahead of these. The three lines must follow each other directly, so the foreign event
    // cannot have logged between them.
    EXPECT_NE(log.find("Size changed: 800 600\nResized: 800 600\nSDL quit called\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Resized: 800 600\nResized"), std::string::npos);
    EXPECT_TRUE(is_quit_requested());
    // Size events are only reported; they do not by themselves ask for a device reset.
    EXPECT_FALSE(platform.reset_pending);
}

// SIGTERM reaches the game as SDL's quit event. Long work (the image
// preload, a long line typing) sees it pending without taking it, so the
// main loop's next poll still ends the game; once that poll has taken it,
// long work still sees it until the loop answers.
TEST_F(Window, TerminationSignalIsAQuitRequestSeenByLongWorkHoweverItArrived) {
    start();
    EXPECT_FALSE(quit_request_pending());
    // raise() returns only after the handler has run, so the signal has been dealt with before the
    // next line asks about it.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(quit_request_pending());
    // Asked twice on purpose: looking must not take the event off the queue.
    EXPECT_TRUE(quit_request_pending());
    // Only poll_events() sets this flag, so the main loop still gets to handle the request itself.
    EXPECT_FALSE(platform.quit_requested);
    testing::internal::CaptureStdout();
    poll_events();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("SDL quit called\n"), std::string::npos) << log;
    EXPECT_TRUE(is_quit_requested());
    EXPECT_TRUE(quit_request_pending()) << "taken off the queue by the poll";
}

// Relies on earlier tests having shut the platform down. Without a window the quit query answers
// yes, so a loop that asks it would end, and set_vsync() neither changes the setting nor asks for
// a reset.
TEST(PlatformWithoutWindow, QuitIsRequestedAndVsyncUntouched) {
    EXPECT_EQ(game_window(), nullptr);
    EXPECT_TRUE(is_quit_requested());
    set_vsync(false);
    EXPECT_EQ(get_vsync(), -2);
    EXPECT_FALSE(platform.reset_pending);
    // Without a device a frame is neither begun nor presented.
    begin_frame();
    present_frame();
}

TEST(PlatformClock, LocalAndUnixTime) {
    const std::time_t before = std::time(nullptr);
    const int now = get_unix_time();
    // Two seconds of slack, since the clock may tick between the two readings. The cast through 32
    // unsigned bits brings the expected value to the width of the int returned.
    EXPECT_NEAR(now, static_cast<int>(static_cast<std::uint32_t>(before)), 2);
    const int* local = get_local_time();
    std::tm expected{};
    localtime_r(&before, &expected);
    // The array follows the field order of std::tm: 0 is seconds, 4 the month counted from 0, 5
    // the years since 1900, 7 the day of the year counted from 0.
    EXPECT_EQ(local[5], expected.tm_year);
    EXPECT_EQ(local[4], expected.tm_mon);
    EXPECT_EQ(local[7], expected.tm_yday);
    EXPECT_GE(local[0], 0);
    // 60 is allowed because std::tm leaves room for a leap second.
    EXPECT_LE(local[0], 60);
    EXPECT_EQ(get_default_language(), "English");
}

}  // namespace window_presentation_test
