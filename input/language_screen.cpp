/*
 * Applies a language by pointing the dialogue path at its tables and copying its pictures over
 * those in the image slots, and runs the screen that asks for one. At start-up the language file
 * either goes to set_language or, when absent, switches the screen on. While it is on, each frame
 * reads input, moves the fade, draws the picture and captions, and lays a black rectangle on top.
 * Confirming applies the name, saves it and turns the fade round; the screen closes once it is
 * black again. The screen's state lives in globals that persist between frames.
 */
#include "input/language_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL_keycode.h>

#include "assets/image.h"
#include "audio/audio_manager.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "platform/os/file_system.h"
#include "render/quad.h"
#include "render/renderer.h"
#include "runtime/file.h"
#include "runtime/log.h"
#include "runtime/sprite.h"
#include "runtime/tick.h"

std::string dialogue_path = "data\\dia";
std::string current_language;

bool language_screen_active = false;
int language_choice = 0;
// Holds exactly 1 or -1, so the equality tests on this float are reliable.
float language_fade_direction = 1.0f;
float language_fade = 0.0f;
std::array<float, 5> language_row_offsets{};
float language_pulse = 0.0f;

namespace language_screen_detail {

// Ties the tables to the header's list: an array with too many entries does not compile, while
// missing ones would silently become image id 0.
constexpr std::size_t kSlotCount = localised_image_slots.size();

// A language whose pictures replace the defaults: source image -> slot.
struct PictureMove {
    int source;
    int slot;
};

// Fourteen pairs for sixteen slots: 5581 and 8913 have no entry, so German leaves those two as
// they are.
constexpr PictureMove kGermanPictures[] = {
    {8902, 7859}, {8905, 1358}, {8908, 7410}, {8913, 5358}, {8916, 8073}, {8919, 8072}, {8922, 6050},
    {8925, 6928}, {8928, 8637}, {8931, 7878}, {8934, 1066}, {8937, 7000}, {8940, 2598}, {8943, 2979},
};
// Sources for the slots in the order of localised_image_slots.
constexpr std::array<int, kSlotCount> kFrenchPictures = {8901, 8904, 8907, 8910, 8912, 8912, 8915, 8918,
                                                         8921, 8924, 8927, 8930, 8933, 8936, 8939, 8942};
// As in the French table, one source appears twice because slots 5358 and 8913 take the same
// picture.
constexpr std::array<int, kSlotCount> kSpanishPictures = {8903, 8906, 8909, 8911, 8914, 8914, 8917, 8920,
                                                          8923, 8926, 8929, 8932, 8935, 8938, 8941, 8944};

// Each row's caption reads the language's own name.
struct LanguageRow {
    const char* name;  // as written to "./lang.cfg"
    // Marks how many glyphs are real; the rest of the array is zero-filled.
    int glyph_count;
    std::array<int, 8> glyphs;
};
// The order is that of language_choice and of the rows on screen. "English" has no branch in
// set_language, so choosing it keeps the dialogue path and pictures already in place.
constexpr LanguageRow kRows[] = {
    {"English", 7, {38, 79, 72, 77, 74, 84, 73}},
    {"German", 7, {37, 70, 86, 85, 84, 68, 73}},
    {"French", 8, {39, 83, 66, 79, 151, 66, 74, 84}},
    {"Spanish", 7, {38, 84, 81, 66, 139, 80, 77}},
    {"Japanese", 3, {864, 902, 1364}},
};
// Must equal the number of rows above and the size of language_row_offsets, since draw_captions
// indexes both with it.
constexpr int kRowCount = 5;

constexpr int kMoveSound = 3;
constexpr int kConfirmSound = 127;
constexpr int kSoundChannel = 0;
constexpr double kSoundVolumeDb = -15.0;

constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 720;
// In pixels; at the speed below a row slides all the way out in 18 / 200 = 0.09 seconds.
constexpr float kChosenRowOffset = 18.0f;
constexpr float kRowOffsetSpeed = 200.0f;  // pixels per second
constexpr std::uint8_t kRowGrey = 110;

// The pictures of "Default", read from the asset file on first use. Like the
// image table's records they live to the end of the process: their textures
// are shared with the slots' records.
std::array<Image*, kSlotCount> default_pictures{};
FileImage* background = nullptr;
std::span<const Animation> caption_font;

// Overwrites the slot's record in place. If either image is missing, the slot keeps the picture it
// has.
void move_picture(int source, int slot) {
    Image* target = get_image_record(slot);
    Image* picture = get_image(source);
    if (target != nullptr && picture != nullptr) {
        target->copy_from(picture);
    }
}

// Works from separate copies because the slots' own records may already hold another language's
// pictures.
void restore_default_pictures() {
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        Image*& picture = default_pictures[k];
        if (picture == nullptr) {
            picture = new Image(localised_image_slots[k]);
            picture->load();
        }
        if (Image* target = get_image_record(localised_image_slots[k])) {
            target->copy_from(picture);
        }
    }
}

void play_screen_sound(int sound) {
    AudioManager::play_sample(sound, kSoundChannel, 0);
    AudioManager::set_channel_volume(kSoundChannel, kSoundVolumeDb);
    AudioManager::resume_channel(kSoundChannel);
}

// Returns null while no font is set or when no animation "2" has a direction; draw_captions then
// moves its rows but draws no text.
const AnimationDirection* find_caption_glyphs() {
    for (const Animation& animation : caption_font) {
        if (animation.name == "2" && !animation.directions.empty()) {
            return &animation.directions.front();
        }
    }
    return nullptr;
}

void handle_screen_input() {
    if ((pressed_input_bits & (kInputDown | kInputUp)) != 0) {
        // Down wins when both bits are set.
        language_choice += (pressed_input_bits & kInputDown) != 0 ? 1 : -1;
        play_screen_sound(kMoveSound);
        // The choice wraps at both ends: 4 + 1 = 5 becomes 0, and 0 - 1 = -1 becomes 4.
        if (language_choice > kRowCount - 1) {
            language_choice = 0;
        } else if (language_choice < 0) {
            language_choice = kRowCount - 1;
        }
    }
    // Once a choice is confirmed the direction is -1, so a second press during the fade-out cannot
    // apply or save another language.
    if (language_fade_direction != 1.0f) {
        return;
    }
    const bool confirmed = (pressed_input_bits & kInputConfirmA) != 0 || is_key_pressed(SDLK_LCTRL) ||
                           is_key_pressed(SDLK_SPACE) || is_key_pressed(SDLK_RETURN);
    if (!confirmed) {
        return;
    }
    play_screen_sound(kConfirmSound);
    const std::string name = kRows[language_choice].name;
    set_language(name);
    // Written whole or not at all, like the saves: a failed write must not
    // leave an empty file that the next start takes for a choice. A file
    // that cannot be written (a full disk, a folder of that name) costs only
    // the memory of the choice: it still holds for this run.
    if (!replace_file(kLanguageFile, name)) {
        log_line("Could not save language ", kLanguageFile);
    }
    language_fade_direction = -1.0f;
}

void draw_captions(float tick) {
    const AnimationDirection* glyphs = find_caption_glyphs();
    for (int e = 0; e < kRowCount; ++e) {
        float& offset = language_row_offsets[static_cast<std::size_t>(e)];
        const bool chosen = e == language_choice;
        offset += (chosen ? kRowOffsetSpeed : -kRowOffsetSpeed) * tick;
        // The clamp lets rows that are not chosen glide back and rest at 0, and stops the chosen
        // one at its full offset.
        offset = std::clamp(offset, 0.0f, kChosenRowOffset);
        int x = static_cast<int>(130.0f + offset);
        int y = 330 + 70 * e;
        // The last row stands slightly apart: the formula above would give 330 + 70 * 4 = 610, but
        // it goes to 616 and 3 pixels left.
        if (e == kRowCount - 1) {
            x -= 3;
            y = 616;
        }
        std::uint8_t grey = kRowGrey;
        if (chosen) {
            // One row matches the choice, so the pulse advances once per frame. The cosine's range
            // of -1 to 1 maps to a grey of 225 to 255, which fits the byte.
            language_pulse += 60.0f * tick;
            grey = static_cast<std::uint8_t>((std::cos(language_pulse / 2.0f) + 1.0f) / 2.0f * 30.0f + 225.0f);
        }
        const Color color{grey, grey, grey, 255};
        if (glyphs == nullptr) {
            continue;
        }
        const LanguageRow& row = kRows[e];
        for (int g : std::span(row.glyphs.data(), static_cast<std::size_t>(row.glyph_count))) {
            // Glyph numbers start at 1, so 0 or a number beyond the font's frames is skipped
            // without taking up any width.
            if (g < 1 || static_cast<std::size_t>(g) > glyphs->frames.size()) {
                continue;
            }
            Image* image = get_image(glyphs->frames[static_cast<std::size_t>(g - 1)].image_id);
            if (image == nullptr) {
                continue;
            }
            image->draw(x, y, color, 0.0f, 2.0f, 2.0f);
            // Glyphs are drawn at double size, so one 10 pixels wide advances x by 10 * 2 + 5 =
            // 25.
            x += image->width * 2 + 5;
        }
    }
}

}  // namespace language_screen_detail

bool is_language_screen_active() { return language_screen_active; }

// Keeps a view, not a copy: the animations must stay alive and in place for as long as the screen
// may draw.
void set_language_caption_font(std::span<const Animation> animations) {
    language_screen_detail::caption_font = animations;
}

void load_language_and_default_keys() {
    set_default_key_bindings();
    // The file's presence decides, not its content: a file with an unknown name still keeps the
    // screen from appearing.
    if (path_is_file(kLanguageFile)) {
        std::string name;
        read_file(kLanguageFile, name, true, kMaxLanguageFileBytes);
        set_language(name);
    } else {
        language_screen_active = true;
    }
}

void set_language(const std::string& name) {
    using namespace language_screen_detail;
    if (name == current_language) {
        return;
    }
    // Recorded before the name is checked, so an unlisted name is remembered too although path and
    // pictures stay the same.
    current_language = name;
    if (name.empty()) {
        return;
    }
    if (name == "German") {
        dialogue_path = "data\\diager";
        for (const PictureMove& move : kGermanPictures) {
            move_picture(move.source, move.slot);
        }
    } else if (name == "Default") {
        dialogue_path = "data\\dia";
        restore_default_pictures();
    } else if (name == "Japanese") {
        // There is no picture table for Japanese, so the slots keep their current pictures.
        dialogue_path = "data\\diajap";
    } else if (name == "French" || name == "Spanish") {
        dialogue_path = name == "French" ? "data\\diafra" : "data\\diaspa";
        const std::array<int, kSlotCount>& sources = name == "French" ? kFrenchPictures : kSpanishPictures;
        for (std::size_t k = 0; k < kSlotCount; ++k) {
            // Source and slot pair up by position: for French, k = 0 puts picture 8901 into slot
            // 7859.
            move_picture(sources[k], localised_image_slots[k]);
        }
    }
}

void clear_screen(int r, int g, int b, int a) {
    Color color;
    color.set(r, g, b, a);
    // No rectangles means the whole viewport is cleared, so the viewport has to be set first. With
    // the target flag alone, the depth and stencil values are ignored.
    renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, to_d3d_color(color), 0.0f, 0);
}

// Input comes before drawing, so a new choice shows in the same frame. The black rectangle must be
// drawn last to cover both background and captions.
bool run_language_screen() {
    using namespace language_screen_detail;
    if (!language_screen_active) {
        return false;
    }
    if (background == nullptr) {
        background = new FileImage(kLanguageBackground, 0, 0, 0, 0, 0);
        // Once: a picture that cannot be read is logged once and the screen
        // goes on without it, rather than retry and log in every frame.
        background->load();
    }
    handle_screen_input();

    set_draw_origin(0, 0);
    set_viewport(0, 0, kViewWidth, kViewHeight);
    clear_screen(0, 0, 0, 255);

    const auto tick = static_cast<float>(frame_delta);
    // Fading in takes half a second, fading out a third.
    const float rate = language_fade_direction < 0.0f ? 3.0f : 2.0f;
    language_fade = std::clamp(language_fade + language_fade_direction * tick * rate, 0.0f, 1.0f);

    background->draw(0, 0, Color::white(), 0.0f, 1.0f, 1.0f);
    draw_captions(tick);
    // Opacity is the reverse of the fade: 0 gives 255, fully black, 0.5 gives 127, and 1 gives 0.
    const int shade = std::clamp(static_cast<int>((1.0f - language_fade) * 255.0f), 0, 255);
    draw_rect(0, 0, kViewWidth, kViewHeight, Color{0, 0, 0, static_cast<std::uint8_t>(shade)}, renderer.white_slot);

    // The direction is tested too because the fade is also 0 at the start of the fade-in, where a
    // frame with no elapsed time would otherwise close the screen.
    if (language_fade_direction == -1.0f && language_fade <= 0.0f) {
        language_screen_active = false;
        delete background;
        background = nullptr;
    }
    // True even in the frame that closes the screen, since this frame has already been drawn; the
    // next call returns false.
    return true;
}

void reset_language_state() {
    using namespace language_screen_detail;
    dialogue_path = "data\\dia";
    current_language.clear();
    language_screen_active = false;
    language_choice = 0;
    language_fade_direction = 1.0f;
    language_fade = 0.0f;
    language_row_offsets = {};
    language_pulse = 0.0f;
    // The slots' records share the default pictures' textures and give them
    // back when the image table is reset.
    for (Image*& picture : default_pictures) {
        if (picture != nullptr) {
            // Cleared before the delete so that the shared texture stays with the slots' records.
            picture->texture_slot = 0;
        }
        delete picture;
        // Null makes the next switch to "Default" load the picture afresh.
        picture = nullptr;
    }
    delete background;
    background = nullptr;
}
