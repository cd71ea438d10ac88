// The language: start-up with and without "./lang.cfg", the switch of the
// dialogue path and of the localised pictures, and the first-run screen drawn
// on the Mesa device from a small pack of its own.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <SDL_keycode.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/asset_file.h"
#include "assets/image.h"
#include "audio/audio_manager.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "input/language_screen.h"
#include "render/renderer_test_support.h"
#include "runtime/frames.h"
#include "runtime/tick.h"
#include "runtime/sprite.h"
#include "tests/fixtures/image_records.h"
#include "input/input_test_support.h"
#include "support/scratch_files.h"

namespace language_screen_test {

namespace fs = std::filesystem;
using d3d9::D3DCOLOR;

// Every picture of the pack is one pixel whose colour names its id.
D3DCOLOR colour_of(int id) { return 0xff000000u | (static_cast<std::uint32_t>(id & 0xff) << 16) | ((id >> 8) << 8) | 7u; }

// Glyph images: odd glyph numbers the narrow one, even ones the wide one.
constexpr int kNarrowGlyph = 1;  // 4 x 3
constexpr int kWideGlyph = 2;    // 6 x 3
constexpr int kDecoyGlyph = 3;   // what animation "1" shows
constexpr std::uint8_t kBackground[4] = {20, 40, 200, 255};

const int kLanguagePictureIds[] = {8901, 8902, 8903, 8904, 8905, 8906, 8907, 8908, 8909, 8910, 8911, 8912,
                                   8913, 8914, 8915, 8916, 8917, 8918, 8919, 8920, 8921, 8922, 8923, 8924,
                                   8925, 8926, 8927, 8928, 8929, 8930, 8931, 8932, 8933, 8934, 8935, 8936,
                                   8937, 8938, 8939, 8940, 8941, 8942, 8943, 8944};

test_images::RecordFields solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    test_images::RecordFields shape;
    shape.width = static_cast<std::uint16_t>(width);
    shape.height = static_cast<std::uint16_t>(height);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {r, g, b, 255});
    }
    shape.stream = test_images::zlib(rgba);
    return shape;
}

// The letter sprites' fonts: animation "1" a decoy, animation "2" with
// enough frames for every caption glyph.
std::vector<Animation> caption_font() {
    std::vector<Animation> font(2);
    font[0].name = "1";
    font[0].directions.resize(1);
    font[0].directions[0].frames.assign(1400, AnimationFrame{kDecoyGlyph, 1.0f});
    font[1].name = "2";
    font[1].directions.resize(1);
    for (int g = 1; g <= 1400; ++g) {
        font[1].directions[0].frames.push_back(AnimationFrame{g % 2 == 1 ? kNarrowGlyph : kWideGlyph, 1.0f});
    }
    return font;
}

// A sound that names itself on its channel and makes no voice.
class SilentSound : public Sound {
public:
    using Sound::Sound;
    Voice* create_voice() override { return nullptr; }
};

class LanguageScreen : public renderer_test::RendererTest {
protected:
    void SetUp() override {
        input_test::reset_input_state();
        reset_language_state();
        reset_asset_index();
        reset_images();
        saved_delta_ = frame_delta;
        test_assets::AssetPack pack;
        auto add = [&](int id, const test_images::RecordFields& shape) {
            pack.records[kAssetKindImage][id] = test_images::image_record(shape);
        };
        // The image section begins with image 0.
        add(0, solid(1, 1, 0, 0, 0));
        add(kNarrowGlyph, solid(4, 3, 255, 255, 255));
        add(kWideGlyph, solid(6, 3, 255, 255, 255));
        add(kDecoyGlyph, solid(40, 40, 255, 0, 0));
        for (int id : localised_image_slots) {
            add(id, solid(1, 1, id & 0xff, id >> 8, 7));
        }
        for (int id : kLanguagePictureIds) {
            add(id, solid(1, 1, id & 0xff, id >> 8, 7));
        }
        ASSERT_TRUE(pack.write());
        fs::create_directories("data/lang");
        std::vector<std::uint8_t> bg;
        for (int i = 0; i < 1280 * 720; ++i) {
            bg.insert(bg.end(), std::begin(kBackground), std::end(kBackground));
        }
        ASSERT_NE(stbi_write_png("data/lang/bg.png", 1280, 720, 4, bg.data(), 1280 * 4), 0);
        start();
        set_language_caption_font(font_);
        // Sounds 3 (move) and 127 (confirm).
        for (int index : {2, 126}) AudioManager::sounds[index] = new SilentSound(index);
    }
    void TearDown() override {
        frame_delta = saved_delta_;
        reset_language_state();
        set_language_caption_font({});
        reset_images();
        for (int index : {2, 126}) {
            delete AudioManager::sounds[index];
            AudioManager::sounds[index] = nullptr;
        }
        for (Channel& channel : AudioManager::channels) {
            channel = Channel{};
        }
        input_test::reset_input_state();
        renderer_test::RendererTest::TearDown();
        reset_asset_index();
    }

    // One drawn frame of the main loop with the given input: the bits and
    // the keys pressed in this iteration.
    bool frame(std::uint32_t bits = 0, std::initializer_list<int> keys = {}) {
        age_input_records();
        for (int key : keys) {
            record_key_event(key, true);
        }
        pressed_input_bits = bits;
        begin();
        const bool drawn = run_language_screen();
        end();
        pressed_input_bits = 0;
        return drawn;
    }

    // The game's tick of the same iteration: the main loop runs none while
    // the screen is shown.
    static void tick(Frames& frames) {
        if (!is_language_screen_active()) {
            frames.tick();
        }
    }

    // The first pixel of the texture an image record shows.
    static D3DCOLOR shown_colour(int id) {
        const Image* image = get_image_record(id);
        const int slot = image != nullptr ? image->texture_slot : 0;
        d3d9::IDirect3DTexture9* texture = renderer.texture_table[static_cast<std::size_t>(slot)].texture;
        if (slot == 0 || texture == nullptr) return 0;
        d3d9::D3DLOCKED_RECT locked{};
        if (d3d9::FAILED(texture->LockRect(0, &locked, nullptr, 0))) return 0;
        const D3DCOLOR colour = *static_cast<const D3DCOLOR*>(locked.pBits);
        texture->UnlockRect(0);
        return colour;
    }

    // Slot -> the picture id it shows.
    static std::map<int, int> shown_pictures() {
        std::map<int, int> shown;
        for (int slot : localised_image_slots) {
            const D3DCOLOR colour = shown_colour(slot);
            shown[slot] = static_cast<int>(((colour >> 16) & 0xff) | (((colour >> 8) & 0xff) << 8));
        }
        return shown;
    }
    static std::map<int, int> default_pictures() {
        std::map<int, int> shown;
        for (int slot : localised_image_slots) shown[slot] = slot;
        return shown;
    }

    D3DCOLOR pixel(int x, int y) { return renderer_test::read_pixel(game_surface(), x, y); }

    test_images::ScratchFolder folder_;
    std::vector<Animation> font_ = caption_font();
    double saved_delta_ = 0.0;
};

struct LanguageCase {
    const char* name;
    const char* dialogue;
    // slot -> source; slots left out keep their own picture
    std::map<int, int> moved;
};

std::map<int, int> in_slot_order(const std::vector<int>& sources) {
    std::map<int, int> moved;
    for (std::size_t k = 0; k < sources.size(); ++k) moved[localised_image_slots[k]] = sources[k];
    return moved;
}

const LanguageCase kLanguages[] = {
    {"German",
     "data\\diager",
     {{7859, 8902}, {1358, 8905}, {7410, 8908}, {5358, 8913}, {8073, 8916}, {8072, 8919}, {6050, 8922},
      {6928, 8925}, {8637, 8928}, {7878, 8931}, {1066, 8934}, {7000, 8937}, {2598, 8940}, {2979, 8943}}},
    {"French", "data\\diafra",
     in_slot_order({8901, 8904, 8907, 8910, 8912, 8912, 8915, 8918, 8921, 8924, 8927, 8930, 8933, 8936, 8939, 8942})},
    {"Spanish", "data\\diaspa",
     in_slot_order({8903, 8906, 8909, 8911, 8914, 8914, 8917, 8920, 8923, 8926, 8929, 8932, 8935, 8938, 8941, 8944})},
    {"Japanese", "data\\diajap", {}},
    {"English", "data\\dia", {}},
    // What no branch knows (a line end after the name) leaves the defaults.
    {"German\n", "data\\dia", {}},
};

TEST_F(LanguageScreen, EachLanguageSetsItsDialoguePathAndPicturesAndDefaultBringsThemBack) {
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.name);
        // The pictures the slots show at start, uploaded before any switch.
        for (int slot : localised_image_slots) get_image(slot)->upload();
        set_language(c.name);
        EXPECT_EQ(current_language, c.name);
        EXPECT_EQ(dialogue_path, c.dialogue);
        std::map<int, int> expected = default_pictures();
        for (const auto& [slot, source] : c.moved) expected[slot] = source;
        EXPECT_EQ(shown_pictures(), expected);
        for (const auto& [slot, source] : c.moved) {
            // The slot shares the source's texture and reports its id.
            EXPECT_EQ(get_image_record(slot)->texture_slot, get_image_record(source)->texture_slot) << slot;
            EXPECT_EQ(get_image_record(slot)->id, source) << slot;
        }

        set_language("Default");
        EXPECT_EQ(dialogue_path, "data\\dia");
        EXPECT_EQ(shown_pictures(), default_pictures());
        EXPECT_EQ(get_image_record(5358)->id, 5358);

        // Each language once per run, as the game applies it.
        reset_language_state();
        reset_images();
    }
}

TEST_F(LanguageScreen, TheNameAppliedLastChangesNothing) {
    set_language("French");
    // Something else put into a slot stays: the repeated name does not run.
    get_image_record(7859)->copy_from(get_image(8944));
    set_language("French");
    EXPECT_EQ(shown_colour(7859), colour_of(8944));
    // The empty name at start is the name applied last.
    reset_language_state();
    set_language("");
    EXPECT_EQ(current_language, "");
    EXPECT_EQ(dialogue_path, "data\\dia");
}

TEST_F(LanguageScreen, StartUpReadsLangCfgAsItIs) {
    const struct {
        const char* content;
        const char* dialogue;
    } cases[] = {{"Spanish", "data\\diaspa"}, {"English", "data\\dia"}, {"Default", "data\\dia"},
                 {"Spanish\r\n", "data\\dia"}, {"", "data\\dia"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        scratch::write_bytes("lang.cfg", c.content);
        load_language_and_default_keys();
        EXPECT_FALSE(is_language_screen_active());
        EXPECT_EQ(current_language, c.content);
        EXPECT_EQ(dialogue_path, c.dialogue);
        // The default keys come first, whatever the file holds.
        EXPECT_EQ(key_bindings[0], SDLK_UP);
        EXPECT_EQ(key_bindings[7], SDLK_RETURN);
        EXPECT_FALSE(frame());
        reset_language_state();
        key_bindings = {};
    }
    // Without the file the drawing is the screen's.
    fs::remove("lang.cfg");
    load_language_and_default_keys();
    EXPECT_TRUE(is_language_screen_active());
    EXPECT_EQ(key_bindings[0], SDLK_UP);
    EXPECT_TRUE(frame());
}

// A "./lang.cfg" above its bound is refused by its size with the File
// layer's line, and the game goes on in the language it has (here none, not
// the screen); one at the bound is read as it is.
TEST_F(LanguageScreen, ALangCfgAboveItsBoundIsRefused) {
    for (const std::uint64_t size : {kMaxLanguageFileBytes, kMaxLanguageFileBytes + 1}) {
        SCOPED_TRACE(size);
        const std::string content = "Spanish" + std::string(size - 7, ' ');
        scratch::write_bytes("lang.cfg", content);
        testing::internal::CaptureStdout();
        load_language_and_default_keys();
        const std::string log = testing::internal::GetCapturedStdout();
        const bool read = size <= kMaxLanguageFileBytes;
        EXPECT_EQ(current_language, read ? content : "");
        EXPECT_EQ(log, read ? "" : "File too large, not read: ./lang.cfg\n");
        EXPECT_EQ(dialogue_path, "data\\dia");
        EXPECT_FALSE(is_language_screen_active());
        reset_language_state();
    }
}

// First start: the game does not tick while the screen is shown; Down then
// Return on row 1 applies German, writes exactly "German" and fades out over
// a third of a second, after which the game runs in German.
TEST_F(LanguageScreen, FirstStartChoosesGermanWritesItAndThenTheGameRuns) {
    struct CountingFrame : Frame {
        void on_start(Frames&) override { ++starts; }
        int starts = 0;
    } counting;
    Frames frames;
    frames.frame_class = &counting;

    load_language_and_default_keys();
    ASSERT_TRUE(is_language_screen_active());
    frame_delta = 0.125;
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(frame());
        tick(frames);
    }
    // Half a second to appear.
    EXPECT_EQ(language_fade, 1.0f);
    EXPECT_EQ(counting.starts, 0);
    EXPECT_EQ(frames.loop_count, 0);

    EXPECT_TRUE(frame(kInputDown));
    EXPECT_EQ(language_choice, 1);
    // The move sound on channel 0, quieter, resumed with the next audio update.
    EXPECT_EQ(AudioManager::channels[0].sound, 2);
    EXPECT_EQ(AudioManager::channels[0].volume_db, -15.0);
    EXPECT_TRUE(AudioManager::channels[0].resume_pending);
    EXPECT_FALSE(fs::exists("lang.cfg"));

    EXPECT_TRUE(frame(0, {SDLK_RETURN}));
    EXPECT_EQ(scratch::read_bytes("lang.cfg"), "German");
    EXPECT_EQ(AudioManager::channels[0].sound, 126);
    EXPECT_EQ(AudioManager::channels[0].volume_db, -15.0);
    EXPECT_EQ(dialogue_path, "data\\diager");
    EXPECT_EQ(shown_colour(7859), colour_of(8902));
    EXPECT_EQ(language_fade_direction, -1.0f);
    // Confirming again while fading out does nothing more; moving still works.
    EXPECT_TRUE(frame(kInputConfirmA | kInputUp, {SDLK_SPACE}));
    EXPECT_EQ(language_choice, 0);
    EXPECT_EQ(scratch::read_bytes("lang.cfg"), "German");
    EXPECT_EQ(current_language, "German");
    tick(frames);
    EXPECT_EQ(counting.starts, 0);

    // 0.375 s of fading out at 3 per second: gone after this frame.
    EXPECT_TRUE(frame());
    EXPECT_FALSE(is_language_screen_active());
    EXPECT_FALSE(frame());
    tick(frames);
    EXPECT_EQ(counting.starts, 1);
    frames.clear_frame();
}

// Any of the confirming inputs chooses the row.
TEST_F(LanguageScreen, ConfirmsWithBitTenLeftControlSpaceOrReturn) {
    const std::pair<std::uint32_t, int> inputs[] = {
        {kInputConfirmA, 0}, {0, SDLK_LCTRL}, {0, SDLK_SPACE}, {0, SDLK_RETURN}};
    for (const auto& [bits, key] : inputs) {
        SCOPED_TRACE(key);
        reset_language_state();
        fs::remove("lang.cfg");
        load_language_and_default_keys();
        // Input bits other than these, and other keys, do not confirm.
        frame(kInputConfirmB | kInputLeft, {SDLK_z});
        EXPECT_EQ(language_fade_direction, 1.0f);
        frame(kInputUp);
        if (key != 0) {
            frame(bits, {key});
        } else {
            frame(bits);
        }
        EXPECT_EQ(scratch::read_bytes("lang.cfg"), "Japanese");
        EXPECT_EQ(dialogue_path, "data\\diajap");
    }
}

TEST_F(LanguageScreen, NavigationWraps) {
    const struct {
        int from;
        std::uint32_t bits;
        int to;
    } moves[] = {{0, kInputUp, 4},  {4, kInputDown, 0},           {2, kInputDown, 3},
                 {2, kInputUp, 1},  {3, kInputUp | kInputDown, 4}, {1, kInputLeft | kInputRight, 1}};
    language_screen_active = true;
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from);
        language_choice = m.from;
        frame(m.bits);
        EXPECT_EQ(language_choice, m.to);
    }
}

// "./lang.cfg" cannot be written (here a folder holds the name): nothing is
// written, nothing breaks, and the choice still holds for this run.
TEST_F(LanguageScreen, AnUnwritableLangCfgKeepsTheChoiceForTheRun) {
    fs::create_directory("lang.cfg");
    load_language_and_default_keys();
    ASSERT_TRUE(is_language_screen_active());
    frame_delta = 0.25;
    frame(kInputDown);
    frame(kInputDown);
    frame(kInputDown, {SDLK_RETURN});
    EXPECT_EQ(current_language, "Spanish");
    EXPECT_EQ(dialogue_path, "data\\diaspa");
    EXPECT_EQ(shown_colour(5358), colour_of(8914));
    EXPECT_TRUE(fs::is_directory("lang.cfg"));
    EXPECT_TRUE(fs::is_empty("lang.cfg"));
    frame();
    frame();
    EXPECT_FALSE(is_language_screen_active());
}

// Standard output through a pipe while fn runs: unlike gtest's capture file,
// a pipe is not held to the file size limit that stands in for a full disk.
template <typename Fn>
std::string stdout_through_pipe(Fn fn) {
    std::fflush(stdout);
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    const int saved = dup(STDOUT_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
    fn();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(ends[0]);
    return out;
}

// With writes failing (a full disk), the old "./lang.cfg" stays whole and no
// temporary file is left; the failure is logged and the choice holds for the run.
TEST_F(LanguageScreen, AFailedWriteKeepsTheOldLangCfgAndIsLogged) {
    scratch::write_bytes("lang.cfg", "German");
    language_screen_active = true;
    frame_delta = 0.25;
    frame(kInputDown);
    frame(kInputDown);
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit none = saved;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    const std::string log = stdout_through_pipe([&] { frame(0, {SDLK_RETURN}); });
    setrlimit(RLIMIT_FSIZE, &saved);
    // (The confirm sound of this pack makes no voice: "Ignored play".)
    EXPECT_EQ(log, "Ignored play\nCould not save language ./lang.cfg\n");
    EXPECT_EQ(scratch::read_bytes("lang.cfg"), "German");
    EXPECT_FALSE(fs::exists("lang.cfg.tmp"));
    EXPECT_EQ(current_language, "French");
    EXPECT_EQ(dialogue_path, "data\\diafra");
}

// A background that cannot be read (not a picture, or a folder of that name)
// is tried once and logged once; the screen still runs.
TEST_F(LanguageScreen, AnUnreadableBackgroundIsTriedAndLoggedOnce) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* line;
    };
    const Case cases[] = {
        {"not a picture", [] { scratch::write_bytes("data/lang/bg.png", "no picture here"); },
         "Could not load image \"./data/lang/bg.png\""},
        {"a folder", [] { fs::remove("data/lang/bg.png"); fs::create_directories("data/lang/bg.png"); },
         "Could not open image \"./data/lang/bg.png\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_language_state();
        c.make();
        load_language_and_default_keys();
        frame_delta = 0.125;
        testing::internal::CaptureStdout();
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(frame());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.rfind(c.line, 0), 0u) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}

// The picture: background, captions at their rows (the chosen one pulled to
// the right and pulsing), under a black veil that lifts as the screen fades in.
TEST_F(LanguageScreen, DrawsTheBackgroundAndCaptionsUnderTheFade) {
    const D3DCOLOR background = 0xff1428c8u;
    load_language_and_default_keys();
    frame_delta = 0.25;
    frame();
    EXPECT_EQ(language_fade, 0.5f);
    // Half faded in: the veil has alpha 127.
    const D3DCOLOR veiled = pixel(640, 100);
    EXPECT_NEAR(static_cast<int>(veiled & 0xff), 200 * 128 / 255, 2);
    EXPECT_NEAR(static_cast<int>((veiled >> 8) & 0xff), 40 * 128 / 255, 2);

    frame();
    EXPECT_EQ(language_fade, 1.0f);
    EXPECT_EQ(pixel(640, 100), background);
    // Row 0 is chosen: 18 pixels to the right after 0.09 s, and pulsing.
    EXPECT_EQ(language_row_offsets[0], 18.0f);
    EXPECT_EQ(language_pulse, 30.0f);
    const D3DCOLOR pulse = 0xff000000u | 0xe4e4e4u;  // trunc((cos(15) + 1) / 2 * 30 + 225) = 228
    const D3DCOLOR grey = 0xff6e6e6eu;
    // "E" (38, wide) at 148 .. 160 x 330 .. 336, then "n" (79, narrow) at 165 .. 173.
    EXPECT_EQ(pixel(149, 331), pulse);
    EXPECT_EQ(pixel(159, 335), pulse);
    EXPECT_EQ(pixel(147, 331), background);
    EXPECT_EQ(pixel(159, 336), background);
    EXPECT_EQ(pixel(162, 333), background);
    EXPECT_EQ(pixel(166, 333), pulse);
    EXPECT_EQ(pixel(172, 333), pulse);
    EXPECT_EQ(pixel(173, 333), background);
    // "G" (37, narrow) of row 1 at 130 .. 138 x 400 .. 406, then "e" (70, wide) at 143.
    EXPECT_EQ(pixel(130, 400), grey);
    EXPECT_EQ(pixel(137, 405), grey);
    EXPECT_EQ(pixel(140, 403), background);
    EXPECT_EQ(pixel(143, 403), grey);
    EXPECT_EQ(pixel(154, 403), grey);
    // Row 4 three pixels further left, at y 616.
    EXPECT_EQ(pixel(127, 616), grey);
    EXPECT_EQ(pixel(126, 616), background);
    EXPECT_EQ(pixel(127, 615), background);
    // Animation "1" is not the captions' font.
    EXPECT_NE(pixel(200, 350), 0xffff0000u);

    // Moving the choice: row 1 slides right, row 0 back, at 200 pixels per second.
    frame_delta = 0.05;
    frame(kInputDown);
    EXPECT_EQ(language_row_offsets[0], 8.0f);
    EXPECT_EQ(language_row_offsets[1], 10.0f);
    EXPECT_EQ(pixel(139, 331), grey);
    // The pulse at 33: trunc((cos(16.5) + 1) / 2 * 30 + 225) = 229.
    EXPECT_EQ(pixel(140, 401), 0xffe5e5e5u);
}

}  // namespace language_screen_test
