// demo_pack_maker <shader folder> <work folder> <pack folder>
//
// Makes everything of the demo content pack that is drawn or synthesised
// rather than written by hand (content/demo/README.md has the layout):
// - in <work folder>: a placeholder picture for every object type that takes
//   content, the font glyphs, the localised pictures and the panel image
//   (art/*.png), the sounds and the music as WAV (sounds/*.wav; the build
//   encodes some of them to Ogg Vorbis), copies of the shader sources and
//   the manifest "Assets.manifest" the asset-pack builder reads;
// - in <pack folder>, beside the "Assets.dat" the builder writes there: the
//   content definitions file "content.json" and the data files the game reads
//   at start: "data/dia", "data/lang/bg.png" and "data/music/".
// The object types come from the game's own type table, so the pack covers
// every type the game knows and its entries always match the table.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/definitions/object_type_table.h"
#include "tools/asset_pack.h"
#include "tools/demo_art.h"

namespace demo_pack_maker {

namespace fs = std::filesystem;
using demo_art::Canvas;
using demo_art::Colour;

// Image ids of the pack. Type pictures and glyphs sit above every id the
// game itself names (the localised pictures end at 8944).
constexpr int kPanelImage = 7;           // the nine-slice panel of Object174
constexpr int kTypeImageBase = 9000;     // + type id
constexpr int kGlyphImageBase = 9300;    // + glyph number - 1, glyphs 1 to 155
constexpr int kGlyphCount = 155;
constexpr int kNoGlyphImage = kGlyphImageBase + kGlyphCount;  // frames past the drawn glyphs

// Letter sprites (type 163): one animation per font, named by its number,
// with the frame counts the letter typer expects.
constexpr int kLetterType = 163;
constexpr int kFontFrames[] = {1582, 155, 1582, 65, 25, 95, 95, 11, 95};

// Size of a pattern backdrop of the demo.
constexpr int kBackdropWidth = 256;
constexpr int kBackdropHeight = 64;

// The language screen's pictures: the sixteen slots with their default
// (English) pictures, and the pictures each language puts into them.
constexpr int kLocalisedSlots[] = {7859, 1358, 7410, 5581, 5358, 8913, 8073, 8072,
                                   6050, 6928, 8637, 7878, 1066, 7000, 2598, 2979};
struct LanguagePictures {
    const char* language;
    std::vector<int> ids;
};
const LanguagePictures kLanguagePictures[] = {
    {"German", {8902, 8905, 8908, 8916, 8919, 8922, 8925, 8928, 8931, 8934, 8937, 8940, 8943}},
    {"French", {8901, 8904, 8907, 8910, 8912, 8915, 8918, 8921, 8924, 8927, 8930, 8933, 8936, 8939, 8942}},
    {"Spanish", {8903, 8906, 8909, 8911, 8914, 8917, 8920, 8923, 8926, 8929, 8932, 8935, 8938, 8941, 8944}},
};

// Glyphs 96 to 155: letters of the Windows-1252 page, drawn as their base
// letters with a mark; an empty base is a glyph no character yields.
struct Accented {
    const char* base;
    char mark;  // ' acute, ` grave, ^ circumflex, : diaeresis, ~ tilde, o ring, , cedilla, / stroke, 0 none
};
const Accented kAccented[] = {
    {"E", '\''}, {"e", '\''}, {"", 0},    {"", 0},    {"i", '\''}, {"I", '\''}, {"i", ':'},  {"I", ':'},
    {"A", '\''}, {"U", '\''}, {"A", '`'}, {"U", '`'}, {"E", '`'},  {"A", '^'},  {"O", '^'},  {"E", '^'},
    {"U", '^'},  {"A", '~'},  {"N", '~'}, {"A", ':'}, {"A", 'o'},  {"I", '^'},  {"Y", ':'},  {"O", '\''},
    {"B", 0},    {"O", ':'},  {"U", ':'}, {"OE", 0},  {"AE", 0},   {"O", '/'},  {"O", '~'},  {"I", '`'},
    {"C", ','},  {"a", '\''}, {"a", '`'}, {"u", '\''}, {"u", '`'}, {"e", '`'},  {"a", '^'},  {"o", '^'},
    {"e", '^'},  {"u", '^'},  {"a", '~'}, {"n", '~'}, {"a", ':'},  {"a", 'o'},  {"oe", 0},   {"i", '^'},
    {"y", ':'},  {"o", '\''}, {"o", '`'}, {"o", ':'}, {"u", ':'},  {"ae", 0},   {"o", '/'},  {"c", ','},
    {"i", '`'},  {"", 0},     {"", 0},    {"O", '`'},
};
static_assert(sizeof kAccented / sizeof kAccented[0] == kGlyphCount - 95);

// Sounds (bank index = sound number - 1) and the one music track.
struct SoundSpec {
    int index;
    const char* file;  // in sounds/, without extension
    bool ogg;          // encoded to Ogg Vorbis by the build
};
const SoundSpec kSounds[] = {
    {2, "menu_move", false},     // sound 3: the language screen's move
    {46, "talk_low", false},     // sound 47: dialogue letters
    {117, "talk_high", false},   // sound 118: dialogue letters
    {126, "confirm", true},      // sound 127: the language screen's confirm
    {137, "music_title", true},  // music "title"
};
// The music folder names the tracks; "title" is bank index 137.
constexpr const char* kMusicName = "title";

// Dialogue table rows: every line id the title menus and the first scenes
// name lies below this.
constexpr int kDialogueLines = 4200;

class Maker {
public:
    Maker(fs::path shaders, fs::path work, fs::path pack)
        : shaders_(std::move(shaders)), work_(std::move(work)), pack_(std::move(pack)) {}

    bool run();

private:
    void fail(const std::string& message) {
        std::fprintf(stderr, "demo_pack_maker: %s\n", message.c_str());
        ok_ = false;
    }
    void image(int id, const Canvas& canvas, int hotspot_x, int hotspot_y);
    void type_pictures();
    void letter_glyphs();
    void localised_pictures();
    void panel();
    void language_background();
    void sounds();
    void shader_pairs();
    void dialogue_table();
    void music_folder();
    void write_text(const fs::path& path, const std::string& text);

    fs::path shaders_;
    fs::path work_;
    fs::path pack_;
    std::ostringstream manifest_;
    std::vector<std::string> content_entries_;
    std::set<int> image_ids_;
    bool ok_ = true;
};

Colour type_colour(int id) { return demo_art::from_hsv(id * 0.618034, 0.55, 0.9); }

void Maker::image(int id, const Canvas& canvas, int hotspot_x, int hotspot_y) {
    if (!image_ids_.insert(id).second) {
        fail("image " + std::to_string(id) + " made twice");
        return;
    }
    const std::string name = "art/" + std::to_string(id) + ".png";
    if (!demo_art::write_png((work_ / name).string(), canvas)) {
        fail("cannot write " + (work_ / name).string());
        return;
    }
    manifest_ << "image " << id << " " << name << " hotspot " << hotspot_x << " " << hotspot_y << "\n";
}

// The longest of the labels that fits the width, or none.
std::string fitting_label(const ObjectType& type, int width) {
    const std::string candidates[] = {std::string(type.name), std::to_string(type.id)};
    for (const std::string& label : candidates) {
        if (demo_art::text_width(label) + 2 <= width) {
            return label;
        }
    }
    return {};
}

std::string sprite_entry(const ObjectType& type, const std::string& animations, int width, int height) {
    std::string entry = "{\"id\": " + std::to_string(type.id) + ", \"kind\": \"sprite\", \"name\": \"" +
                        std::string(type.name) + "\", ";
    if (type.width == 0 || type.height == 0) {
        entry += "\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) + ", ";
    }
    return entry + "\"animations\": [" + animations + "]}";
}

// Every sprite type gets one animation of one frame, named as the game
// expects its table to begin; every pattern backdrop one tile.
void Maker::type_pictures() {
    for (const ObjectType& type : kObjectTypes) {
        const int id = kTypeImageBase + type.id;
        const Colour colour = type_colour(type.id);
        if (type.kind == ObjectKind::PatternBackdrop) {
            Canvas tile(64, 32);
            for (int y = 0; y < 32; y += 8) {
                for (int x = 0; x < 64; x += 8) {
                    tile.fill_rect(x, y, 8, 8, ((x + y) / 8) % 2 ? colour : demo_art::darker(colour, 0.75));
                }
            }
            tile.centred_text(std::string(type.name), {255, 255, 255, 255});
            image(id, tile, 0, 0);
            content_entries_.push_back("{\"id\": " + std::to_string(type.id) +
                                       ", \"kind\": \"pattern_backdrop\", \"name\": \"" + std::string(type.name) +
                                       "\", \"image\": " + std::to_string(id) + ", \"width\": " +
                                       std::to_string(kBackdropWidth) + ", \"height\": " +
                                       std::to_string(kBackdropHeight) + "}");
            continue;
        }
        if (type.kind != ObjectKind::Sprite || type.id == kLetterType) {
            continue;
        }
        // The picture has the size the game fixes, else room for the name,
        // so instances show it unscaled.
        const bool fixed = type.width != 0 && type.height != 0;
        const bool character = type.name.starts_with("N_") || type.id == 116;
        const int width = fixed ? type.width : std::max(24, demo_art::text_width(type.name) + (character ? 16 : 8));
        const int height = fixed ? type.height : character ? 24 : 20;
        Canvas picture(width, height);
        if (character) {
            picture.fill_ellipse(0, 0, width, height, demo_art::darker(colour, 0.6));
            picture.fill_ellipse(1, 1, width - 2, height - 2, colour);
        } else if (type.hidden_at_start) {
            picture.fill_diamond(0, 0, width, height, colour);
        } else {
            picture.fill_rect(0, 0, width, height, colour);
            picture.frame_rect(0, 0, width, height, 1, demo_art::darker(colour, 0.6));
        }
        picture.centred_text(fitting_label(type, width), {255, 255, 255, 255});
        image(id, picture, width / 2, height / 2);
        const std::string animation = type.first_animation.empty() ? "Default" : std::string(type.first_animation);
        content_entries_.push_back(sprite_entry(type, "{\"name\": \"" + animation +
                                                          "\", \"directions\": [{\"speed\": 10, \"loops\": -1, "
                                                          "\"frames\": [" + std::to_string(id) + "]}]}",
                                                width, height));
    }
}

// The nine fonts share one set of white glyph pictures (the letter sprites
// are tinted when drawn); a font's frames past glyph 155 show a box.
void Maker::letter_glyphs() {
    constexpr int kMarkRows = 2;
    constexpr int kHeight = kMarkRows + 12;
    const Colour white{255, 255, 255, 255};
    int first_width = 0;
    for (int glyph = 1; glyph <= kGlyphCount + 1; ++glyph) {
        std::string base;
        char mark = 0;
        if (glyph == 1) {
            base = "!";
        } else if (glyph <= 95) {
            base = std::string(1, static_cast<char>(glyph + 31));
        } else if (glyph <= kGlyphCount) {
            base = kAccented[glyph - 96].base;
            mark = kAccented[glyph - 96].mark;
        }
        const bool space = glyph == 2;
        const bool box = !space && base.empty();
        const int width = space ? 4 : box ? 6 : std::max(2, demo_art::text_width(base) + 1);
        Canvas picture(width, kHeight);
        if (box) {
            picture.frame_rect(0, kMarkRows, width - 1, 8, 1, white);
        } else {
            picture.text(0, kMarkRows, base, white);
        }
        const int m = width / 2 - 1;
        switch (mark) {
        case '\'': picture.fill_rect(m + 1, 0, 1, 1, white); picture.fill_rect(m, 1, 1, 1, white); break;
        case '`': picture.fill_rect(m - 1, 0, 1, 1, white); picture.fill_rect(m, 1, 1, 1, white); break;
        case '^': picture.fill_rect(m - 1, 1, 1, 1, white); picture.fill_rect(m, 0, 1, 1, white);
                  picture.fill_rect(m + 1, 1, 1, 1, white); break;
        case ':': picture.fill_rect(m - 1, 0, 1, 1, white); picture.fill_rect(m + 1, 0, 1, 1, white); break;
        case '~': picture.fill_rect(m - 1, 1, 1, 1, white); picture.fill_rect(m, 0, 1, 1, white);
                  picture.fill_rect(m + 1, 1, 1, 1, white); picture.fill_rect(m + 2, 0, 1, 1, white); break;
        case 'o': picture.frame_rect(m - 1, 0, 3, 2, 1, white); break;
        case ',': picture.fill_rect(m, kHeight - 2, 1, 1, white); picture.fill_rect(m - 1, kHeight - 1, 1, 1, white); break;
        case '/': for (int k = 0; k < 8; ++k) picture.fill_rect(k * (width - 1) / 8, kMarkRows + 8 - k, 1, 1, white); break;
        default: break;
        }
        image(kGlyphImageBase + glyph - 1, picture, 0, 0);
        if (glyph == 1) {
            first_width = width;
        }
    }
    std::string animations;
    for (int font = 0; font < static_cast<int>(std::size(kFontFrames)); ++font) {
        std::string frames;
        for (int frame = 0; frame < kFontFrames[font]; ++frame) {
            frames += (frame ? "," : "") + std::to_string(kGlyphImageBase + std::min(frame, kGlyphCount));
        }
        animations += std::string(font ? ", " : "") + "{\"name\": \"" + std::to_string(font) +
                      "\", \"directions\": [{\"speed\": 0, \"loops\": -1, \"frames\": [" + frames + "]}]}";
    }
    // Letters are made on glyph 1 of font 0; their size is that picture's,
    // so a letter is drawn unscaled.
    content_entries_.push_back(sprite_entry(object_type(kLetterType), animations, first_width, kHeight));
}

void Maker::localised_pictures() {
    auto picture = [&](int id, const std::string& line1, const std::string& line2, Colour colour) {
        Canvas canvas(160, 48);
        canvas.fill_rect(0, 0, 160, 48, colour);
        canvas.frame_rect(0, 0, 160, 48, 2, demo_art::darker(colour, 0.5));
        canvas.shadowed_text((160 - demo_art::text_width(line1)) / 2, 10, line1, {255, 255, 255, 255});
        canvas.shadowed_text((160 - demo_art::text_width(line2)) / 2, 28, line2, {255, 255, 255, 255});
        image(id, canvas, 0, 0);
    };
    for (int slot : kLocalisedSlots) {
        picture(slot, "Picture " + std::to_string(slot), "English", {60, 90, 160, 255});
    }
    const Colour colours[] = {{150, 70, 50, 255}, {60, 130, 80, 255}, {150, 120, 40, 255}};
    for (std::size_t k = 0; k < std::size(kLanguagePictures); ++k) {
        for (int id : kLanguagePictures[k].ids) {
            picture(id, "Picture " + std::to_string(id), kLanguagePictures[k].language, colours[k]);
        }
    }
}

// Object174's nine-slice panel: margins 16, 22, 16 and 22 around a plain middle.
void Maker::panel() {
    Canvas canvas(59, 66);
    canvas.fill_rect(0, 0, 59, 66, {40, 44, 70, 230});
    canvas.frame_rect(0, 0, 59, 66, 3, {200, 170, 90, 255});
    canvas.frame_rect(5, 5, 49, 56, 1, {120, 100, 60, 255});
    image(kPanelImage, canvas, 0, 0);
}

void Maker::language_background() {
    Canvas canvas(1280, 720);
    canvas.vertical_gradient({24, 30, 54, 255}, {70, 46, 30, 255});
    for (int x = 0; x < 1280; x += 64) {
        canvas.fill_rect(x, 0, 1, 720, {255, 255, 255, 16});
    }
    const std::string title = "BRASSWRIGHT";
    canvas.shadowed_text((1280 - demo_art::text_width(title, 8)) / 2, 90, title, {230, 190, 110, 255}, 8);
    const std::string prompt = "Choose your language";
    canvas.shadowed_text(130, 250, prompt, {200, 200, 210, 255}, 3);
    canvas.fill_rect(110, 310, 500, 2, {230, 190, 110, 120});
    const std::string note = "Demo content pack";
    canvas.shadowed_text(1280 - demo_art::text_width(note, 2) - 40, 680, note, {160, 160, 170, 255}, 2);
    fs::create_directories(pack_ / "data" / "lang");
    if (!demo_art::write_png((pack_ / "data" / "lang" / "bg.png").string(), canvas)) {
        fail("cannot write data/lang/bg.png");
    }
}

void Maker::sounds() {
    using demo_art::Note;
    using demo_art::Wave;
    constexpr int kRate = 22050;
    auto write = [&](const char* name, const std::vector<Note>& notes, Wave wave, double seconds, int channels) {
        const fs::path path = work_ / "sounds" / (std::string(name) + ".wav");
        if (!demo_art::write_wav(path.string(), demo_art::render_notes(notes, wave, seconds, kRate, channels), kRate,
                                 channels)) {
            fail("cannot write " + path.string());
        }
    };
    write("menu_move", {{0.0, 0.08, 880.0, 0.5}}, Wave::Square, 0.1, 1);
    write("talk_low", {{0.0, 0.05, 330.0, 0.4}}, Wave::Triangle, 0.06, 1);
    write("talk_high", {{0.0, 0.05, 494.0, 0.4}}, Wave::Triangle, 0.06, 1);
    write("confirm", {{0.0, 0.12, 660.0, 0.5}, {0.1, 0.3, 990.0, 0.5}}, Wave::Sine, 0.45, 1);

    // Eight bars of a slow tune over a bass line, panned apart; it loops.
    const double melody[] = {523.25, 587.33, 659.25, 783.99, 659.25, 587.33, 523.25, 440.00,
                              493.88, 523.25, 587.33, 523.25, 493.88, 440.00, 392.00, 440.00};
    const double bass[] = {130.81, 110.00, 87.31, 98.00, 130.81, 110.00, 87.31, 98.00};
    std::vector<Note> notes;
    for (std::size_t k = 0; k < std::size(melody); ++k) {
        notes.push_back({k * 0.5, 0.48, melody[k], 0.35, 0.35});
    }
    for (std::size_t k = 0; k < std::size(bass); ++k) {
        notes.push_back({k * 1.0, 0.95, bass[k], 0.4, 0.65});
    }
    write("music_title", notes, Wave::Triangle, 8.0, 2);

    for (const SoundSpec& sound : kSounds) {
        manifest_ << "sound " << sound.index << " sounds/" << sound.file << (sound.ogg ? ".ogg" : ".wav") << "\n";
    }
}

// Pixel shaders "NN_name.psh", one per shader asset 0 to 43, all paired with
// the quad vertex shader "quad.vsh"; copied beside the manifest.
void Maker::shader_pairs() {
    std::map<int, fs::path> pixel;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(shaders_, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".psh" || name.size() < 4 || name[2] != '_' || !std::isdigit(name[0]) ||
            !std::isdigit(name[1])) {
            continue;
        }
        const int index = std::stoi(name.substr(0, 2));
        if (!pixel.emplace(index, entry.path()).second) {
            fail("two pixel shaders for index " + std::to_string(index));
        }
    }
    if (error) {
        fail("cannot list " + shaders_.string());
    }
    fs::create_directories(work_ / "shaders");
    fs::copy_file(shaders_ / "quad.vsh", work_ / "shaders" / "quad.vsh", fs::copy_options::overwrite_existing, error);
    if (error) {
        fail("cannot copy quad.vsh");
    }
    for (int index = 0; index < tools::kPackShaderCount; ++index) {
        auto found = pixel.find(index);
        if (found == pixel.end()) {
            fail("no pixel shader for index " + std::to_string(index));
            continue;
        }
        const std::string name = found->second.filename().string();
        fs::copy_file(found->second, work_ / "shaders" / name, fs::copy_options::overwrite_existing, error);
        if (error) {
            fail("cannot copy " + name);
        }
        manifest_ << "shader " << index << " shaders/quad.vsh shaders/" << name << "\n";
    }
    if (pixel.size() != static_cast<std::size_t>(tools::kPackShaderCount)) {
        fail("expected " + std::to_string(tools::kPackShaderCount) + " pixel shaders, found " +
             std::to_string(pixel.size()));
    }
}

// Glyph list of a plain ASCII text: a space is glyph 2, '!' glyph 1, any
// other printable character its code minus 31.
std::string glyph_list(const std::string& text) {
    std::string out;
    for (char c : text) {
        const int glyph = c == ' ' ? 2 : c == '!' ? 1 : c - 31;
        out += (out.empty() ? "" : "|") + std::to_string(glyph);
    }
    return out;
}

// "data/dia": one row per line id, columns speaker, text and commands, all
// texts; every line says its own id.
void Maker::dialogue_table() {
    std::string bytes = "ARR1.0";
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
    };
    auto text = [&](const std::string& s) {
        u32(2);  // a text cell
        u32(static_cast<std::uint32_t>(s.size() + 1));
        bytes += s;
        bytes += '\0';
    };
    const std::string speaker = glyph_list("Demo");
    u32(kDialogueLines);
    for (int line = 1; line <= kDialogueLines; ++line) {
        u32(3);
        for (const std::string& cell : {speaker, glyph_list("Line " + std::to_string(line)), std::string()}) {
            u32(1);
            text(cell);
        }
    }
    write_text(pack_ / "data" / "dia", bytes);
}

void Maker::music_folder() {
    fs::create_directories(pack_ / "data" / "music");
    write_text(pack_ / "data" / "music" / kMusicName, "");
}

void Maker::write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    if (!tools::write_binary_file(path.string(), std::vector<std::uint8_t>(text.begin(), text.end()))) {
        fail("cannot write " + path.string());
    }
}

bool Maker::run() {
    fs::create_directories(work_ / "art");
    fs::create_directories(work_ / "sounds");
    fs::create_directories(pack_ / "data");
    manifest_ << "# The demo content pack, written by demo_pack_maker: do not edit.\n";
    panel();
    type_pictures();
    letter_glyphs();
    localised_pictures();
    language_background();
    sounds();
    shader_pairs();
    dialogue_table();
    music_folder();

    std::string json = "{\n  \"_comment\": \"The demo content pack's content definitions, written by demo_pack_maker.\",\n"
                       "  \"types\": [\n";
    for (std::size_t k = 0; k < content_entries_.size(); ++k) {
        json += "    " + content_entries_[k] + (k + 1 < content_entries_.size() ? ",\n" : "\n");
    }
    json += "  ]\n}\n";
    write_text(pack_ / "content.json", json);
    write_text(work_ / "Assets.manifest", manifest_.str());
    return ok_;
}

}  // namespace demo_pack_maker

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: demo_pack_maker <shader folder> <work folder> <pack folder>\n");
        return 2;
    }
    demo_pack_maker::Maker maker(argv[1], argv[2], argv[3]);
    try {
        return maker.run() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo_pack_maker: %s\n", e.what());
        return 1;
    }
}
