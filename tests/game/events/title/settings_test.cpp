/*
 * Checks how the title frame reads, completes and applies the stored settings. Tests that need a
 * file write one in a fresh folder, enter the frame and run its first tick, then look at the
 * settings store, the log and the recorded fullscreen requests. The file has to be in place before
 * the frame is entered. The last test works on the store directly and checks the volume
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/events/level/routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/hashtable.h"
#include "tests/support/scratch_files.h"
#include "tests/support/start_frame.h"

namespace settings_test {

// The main loop's fullscreen switch, recorded.
std::vector<bool> fullscreen_requests;
// The lambda captures nothing, which is why the list it appends to lives at namespace scope.
const AppSlotTable kRecordingApp = {[](bool on) { fullscreen_requests.push_back(on); }};

// Serves both as an entry to write into a file and as a value expected in the store.
struct Setting {
    const char* key;
    double value;
};

class SettingsTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    // The recorder goes in after start_up and before a test enters the frame. The request list
    // outlives a single test, so it is emptied here.
    void SetUp() override {
        start_up();
        frames.app = &kRecordingApp;
        fullscreen_requests.clear();
    }

    // "data\settings" in the test's own folder, holding these numbers.
    static void write_settings(const std::vector<Setting>& entries) {
        std::filesystem::create_directories("data");
        Hashtable file(0, 0, 0);
        for (const Setting& e : entries) file.insert_double(e.key, e.value);
        file.save("data\\settings");
    }

    // The first tick of the frame, with what it logged.
    std::string first_tick() {
        enter_start();
        return tick();
    }

    // Counts the lines instead of just finding one, so that a window size applied twice in a tick
    // shows up. The search resumes one character after each hit.
    static int display_scales_logged(const std::string& log) {
        int count = 0;
        for (std::size_t at = 0; (at = log.find("Display scale: ", at)) != std::string::npos; ++at) ++count;
        return count;
    }
};

TEST_F(SettingsTest, WithoutAFileTheDefaultsAreMadeAndNothingIsApplied) {
    scratch::InFreshFolder folder("settings_none");
    // A nonzero start makes the 0 expected below a result of the run.
    set_global(frames, kGlobalPadProfileReset, 5);
    const std::string log = first_tick();
    const Setting expected[] = {{"setting3", 9}, {"setting4", 9},   {"setting6", 0}, {"setting7", 0},
                                {"setting10", 0}, {"setting11", 0}, {"joysetting", 1}, {"custompad", 0}};
    for (const Setting& e : expected) {
        EXPECT_TRUE(frames.settings().has_key(e.key)) << e.key;
        EXPECT_EQ(frames.settings().get_number(e.key), e.value) << e.key;
    }
    EXPECT_EQ(global(frames, kGlobalPadProfileReset), 0.0);
    EXPECT_FALSE(settings(frames).text(kController).empty()) << "the input state records the bindings";
    EXPECT_TRUE(fullscreen_requests.empty());
    EXPECT_EQ(display_scales_logged(log), 0);
    EXPECT_FALSE(working(frames).has(kApplyThings));
}

// The display settings of a file are applied on the first tick, once.
TEST_F(SettingsTest, AFileIsAppliedOnceOnTheFirstTick) {
    struct Case {
        const char* name;
        std::vector<Setting> file;
        std::vector<bool> fullscreen;
        const char* scale;  // nullptr: no window size set
    };
    // The logged scale is the window size plus 2, with the size held to 0..3: 2 gives 4, 40000 is
    // held to 3 and gives 5, and -3 is held to 0 and gives 2. With "setting6" at 1 the game goes
    // fullscreen and sets no window size; at 2 neither happens.
    const Case cases[] = {
        {"window at size 2", {{"setting3", 4}, {"setting6", 0}, {"setting7", 2}}, {false}, "Display scale: 4\n"},
        {"fullscreen", {{"setting3", 4}, {"setting6", 1}, {"setting7", 2}}, {true}, nullptr},
        {"a window size out of range", {{"setting6", 0}, {"setting7", 40000}}, {false}, "Display scale: 5\n"},
        {"a negative window size", {{"setting6", 0}, {"setting7", -3}}, {false}, "Display scale: 2\n"},
        {"neither mode", {{"setting6", 2}, {"setting7", 1}}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::InFreshFolder folder("settings_file");
        write_settings(c.file);
        // The list is shared by the cases, so the previous one's requests must go before this
        // entry.
        fullscreen_requests.clear();
        const std::string log = first_tick();
        EXPECT_EQ(fullscreen_requests, c.fullscreen);
        if (c.scale == nullptr) {
            EXPECT_EQ(display_scales_logged(log), 0);
        } else {
            EXPECT_NE(log.find(c.scale), std::string::npos) << log;
            EXPECT_EQ(display_scales_logged(log), 1);
        }
        // Even 40000 and -3 stay in the store; the limit applies where the size is used.
        for (const Setting& e : c.file) EXPECT_EQ(frames.settings().get_number(e.key), e.value) << "kept as read";
        const std::string later = tick();
        EXPECT_EQ(fullscreen_requests, c.fullscreen) << "applied once";
        EXPECT_EQ(display_scales_logged(later), 0);
        // Leaves the frame so that the next case's entry reads its own file.
        leave_start();
    }
}

// Keys the file lacks get their defaults each on its own; keys it holds keep
// their values.
TEST_F(SettingsTest, APartialFileGetsEachMissingDefault) {
    scratch::InFreshFolder folder("settings_partial");
    // The three values differ from the defaults 9, 0 and 1, so a default written over a stored
    // value would be noticed.
    write_settings({{"setting3", 5}, {"setting7", 1}, {"joysetting", 3}});
    first_tick();
    const Setting expected[] = {{"setting3", 5},  {"setting4", 9},  {"setting6", 0},   {"setting7", 1},
                                {"setting10", 0}, {"setting11", 0}, {"joysetting", 3}, {"custompad", 0}};
    for (const Setting& e : expected) {
        EXPECT_TRUE(frames.settings().has_key(e.key)) << e.key;
        EXPECT_EQ(frames.settings().get_number(e.key), e.value) << e.key;
    }
}

// A settings file above its bound is refused by its size, with the File
// layer's line, and the game starts on the defaults; one at the bound is
// read (a long text entry brings each to its size).
TEST_F(SettingsTest, AFileAboveItsBoundIsRefusedAndTheDefaultsApply) {
    // The two sizes sit on either side of the limit, one byte apart.
    for (const std::uint64_t size : {kMaxSettingsFileBytes, kMaxSettingsFileBytes + 1}) {
        SCOPED_TRACE(size);
        scratch::InFreshFolder folder("settings_bound");
        std::filesystem::create_directories("data");
        Hashtable file(0, 0, 0);
        file.insert_double("setting3", 5);
        file.insert_string("padding", "");
        file.save("data\\settings");
        const std::uint64_t bare = std::filesystem::file_size("data/settings");
        // The first save measures the file before the padding is filled. Adding size - bare
        // characters reaches the target as long as each costs one byte, which the assert below
        // confirms.
        file.set_string("padding", std::string(size - bare, 'x'));
        file.save("data\\settings");
        ASSERT_EQ(std::filesystem::file_size("data/settings"), size);
        const std::string log = first_tick();
        const bool read = size <= kMaxSettingsFileBytes;
        // The file says 5 and the default is 9, so this number tells which of the two was used.
        EXPECT_EQ(frames.settings().get_number("setting3"), read ? 5 : 9);
        EXPECT_EQ(log.find("File too large, not read: ") != std::string::npos, !read) << log;
        leave_start();
    }
}

// Out-of-range volume levels are held to 0..9 where they are used; the
// store keeps what the file said.
TEST_F(SettingsTest, VolumeLevelsAreHeldToTheirRange) {
    struct Case {
        double level;
        double effects_db;  // a sound asked at -4 dB
        double music_attenuation;
    };
    // Each step below 9 takes 3 dB off effects and adds 2.5 dB of music attenuation. Level 4 is
    // five steps down: -4 - 15 = -19 dB and 12.5 dB. Level 100 acts as 9 and -20 as 0.
    const Case cases[] = {
        {9, -4, 0}, {0, -31, 22.5}, {100, -4, 0}, {-20, -31, 22.5}, {4, -4 - 15, 12.5},
    };
    enter_start();
    tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // No tick runs between these writes and the checks, so both functions must take the level
        // from the store when called.
        settings(frames).set(kSetting3, c.level);
        settings(frames).set(kSetting4, c.level);
        EXPECT_NEAR(effect_volume_db(frames, -4), c.effects_db, 1e-5);
        EXPECT_NEAR(level_attenuation_db(frames, kSetting4, kMusicRangeDb), c.music_attenuation, 1e-5);
        EXPECT_EQ(settings(frames).number(kSetting3), c.level);
    }
}

}  // namespace settings_test
