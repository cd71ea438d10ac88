// demo_pack_maker <shader folder> <work folder> <pack folder> <game source folder>
//
// Makes everything of the demo content pack that is drawn or synthesised
// rather than written by hand (content/demo/README.md has the layout):
// - in <work folder>: a placeholder picture for every object type that takes
//   content, the font glyphs, the localised pictures and the panel image
//   (art/*.png), the sounds and the music as WAV (sounds/*.wav; the build
//   encodes some of them to Ogg Vorbis), copies of the shader sources and
//   the manifest "Assets.manifest" the asset-pack builder reads and the
//   list of the labelled shapes' image ids, "generic_images.txt";
// - in <pack folder>, beside the "Assets.dat" the builder writes there: the
//   content definitions file "content.json" and the data files the game reads:
//   the dialogue tables "data/dia" (one per language), "data/lang/bg.png" and
//   the music folder "data/music/" and the scene script "data/scene/introcave". (The rooms, "data/lvl/", are demo_rooms'.)
// The object types come from the game's own type table, so the pack covers
// every type the game knows and its entries always match the table. The
// animations the game's event code selects come from its sources: every type
// the pack draws animation by animation must have each one its code selects,
// or the maker fails and names the call.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "game/definitions/object_type_table.h"
#include "tools/animation_uses.h"
#include "tools/array_file.h"
#include "tools/asset_pack.h"
#include "tools/demo_art.h"
#include "tools/demo_pictures.h"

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
constexpr int kPictureGlyphBase = kNoGlyphImage + 1;          // the glyphs drawn from rows
constexpr int kArtImageBase = 9500;      // rooms and title, in the order they are drawn

// Letter sprites (type 163): one animation per font, named by its number,
// with the frame counts the letter typer expects.
constexpr int kLetterType = 163;
constexpr int kFontFrames[] = {1582, 155, 1582, 65, 25, 95, 95, 11, 95};

// Types whose placeholder a room places by its top-left corner: the solid
// zones and the tiles of the room rows (the row's x and y are the corner).
constexpr int kTopLeftTypes[] = {75, 89, 175, 229, 230, 231, 232, 246};

// The player's controller (Mother) and sprite (Robin) stand on their feet:
// the game compares the controller's point with the bottom edge of doors and
// statues to tell that the player stands in front of them.
constexpr int kFeetTypes[] = {67, 116};

// The player's sprite, and the bodies of the first area's walker, crawler
// and roller.
constexpr int kPlayerSpriteType = 116;
constexpr int kWalkerType = 248;
constexpr int kCrawlerType = 249;
constexpr int kRollerType = 6;

// The menu screens: the frames of Object220's "LastInterface" up to the
// finished slot's panel (50), the statue portraits from frame 32 on, the
// save slots and the number display fonts.
constexpr int kMenuInterfaceFrames = 50;
constexpr int kMenuFirstPortrait = 32;
constexpr int kSaveSlots = 5;
constexpr int kDigitFonts = 10;
// The tools list's wrench row: frame 5 of Object220's "Default", and one
// frame on for each of its levels; the tweak table's rows.
constexpr int kWrenchRowFrame = 5;
constexpr int kWrenchLevels = 4;
// The scenes' letterbox bars: frame 34 of Object220's "Menu".
constexpr int kLetterboxBarFrame = 34;
// The border pieces round a room: frame 24 of Object219's "Default".
constexpr int kBorderPieceFrame = 24;
// The borders round the view (left, right, top, bottom): the game sizes
// them to the room left over round the play area and places them by their
// top-left corner.
constexpr int kScreenBorderTypes[] = {118, 119, 120, 121};
constexpr int kTweaks = 17;

// The game-over screen: the frames of the effects' "Default" it shows (the
// plate that rises, the corner pieces that fade in, the sign that drops),
// its border strips, and the companions it shows when the player died as
// one of them.
constexpr int kGameOverPlateFrame = 84;
constexpr int kGameOverCornerFrame = 85;
constexpr int kGameOverSignFrame = 86;
constexpr int kBorderStripType = 134;
constexpr int kGunnerType = 71;
constexpr int kSwordsmanType = 111;

// The effects, drawn as a puff on every frame up to the game-over
// screen's pictures.
constexpr int kEffectsType = 87;
constexpr int kEffectFrames = kGameOverSignFrame;
// The effects the game removes when their animation ends: the one-shot
// puffs its effect bursts mark every tick, and those a spawn marks itself.
// They play once, a puff that swells and thins in half a second; every
// other animation of the effects holds whatever frame the code picks.
const char* const kOneShotEffects[] = {
    "Explosion 1", "Explosion 2", "Explosion 3", "Blue Puff",  "Red Puff",    "Green Puff",   "Smoke 1",
    "Smoke 2",     "Splat",       "His Bolt",    "Goop Blast", "Purple Puff", "White Bubble",
};
constexpr int kOneShotFrames = 12;
constexpr int kOneShotSpeed = 24;

// The legs' overlay, drawn over the player's upper body while it shoots.
constexpr int kLegsType = 140;
// The launcher (the player's upper body while it shoots), its shots, and
// the directions of its aim the pack draws: 0 right, 90 up, 180 left.
constexpr int kLauncherType = 141;
constexpr int kShotType = 142;
constexpr int kAimDirections = 16;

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

// Glyphs 1 to 95 are the printable ASCII characters ("!" and the space
// trade places: "!" is glyph 1, the space glyph 2). Glyphs 96 to 155 are the
// letters of the Windows-1252 page, drawn as their base letters with a mark
// (demo_pictures::glyph); code 0 is a glyph no character yields.
struct Accented {
    char32_t code;
    const char* base;
    char mark;
};
const Accented kAccented[] = {
    {0xC9, "E", '\''},  {0xE9, "e", '\''}, {0, "", 0},        {0, "", 0},        {0xED, "i", '\''},
    {0xCD, "I", '\''},  {0xEF, "i", ':'},  {0xCF, "I", ':'},  {0xC1, "A", '\''}, {0xDA, "U", '\''},
    {0xC0, "A", '`'},   {0xD9, "U", '`'},  {0xC8, "E", '`'},  {0xC2, "A", '^'},  {0xD4, "O", '^'},
    {0xCA, "E", '^'},   {0xDB, "U", '^'},  {0xC3, "A", '~'},  {0xD1, "N", '~'},  {0xC4, "A", ':'},
    {0xC5, "A", 'o'},   {0xCE, "I", '^'},  {0x178, "Y", ':'}, {0xD3, "O", '\''}, {0xDF, "B", 0},
    {0xD6, "O", ':'},   {0xDC, "U", ':'},  {0x152, "OE", 0},  {0xC6, "AE", 0},   {0xD8, "O", '/'},
    {0xD5, "O", '~'},   {0xCC, "I", '`'},  {0xC7, "C", ','},  {0xE1, "a", '\''}, {0xE0, "a", '`'},
    {0xFA, "u", '\''},  {0xF9, "u", '`'},  {0xE8, "e", '`'},  {0xE2, "a", '^'},  {0xF4, "o", '^'},
    {0xEA, "e", '^'},   {0xFB, "u", '^'},  {0xE3, "a", '~'},  {0xF1, "n", '~'},  {0xE4, "a", ':'},
    {0xE5, "a", 'o'},   {0x153, "oe", 0},  {0xEE, "i", '^'},  {0xFF, "y", ':'},  {0xF3, "o", '\''},
    {0xF2, "o", '`'},   {0xF6, "o", ':'},  {0xFC, "u", ':'},  {0xE6, "ae", 0},   {0xF8, "o", '/'},
    {0xE7, "c", ','},   {0xEC, "i", '`'},  {0, "", 0},        {0, "", 0},        {0xD2, "O", '`'},
};
static_assert(sizeof kAccented / sizeof kAccented[0] == kGlyphCount - 95);
constexpr int kFirstAccentedGlyph = 96;

// The Japanese name of the language screen, glyphs of fonts "0" and "2",
// drawn from rows as placeholders of the characters.
struct PictureGlyph {
    char32_t code;
    int glyph;
    std::vector<std::string_view> rows;
};
const PictureGlyph kPictureGlyphs[] = {
    {0x65E5, 864, {"#########", "#       #", "#       #", "#       #", "#########", "#       #", "#       #",
                   "#       #", "#       #", "#########"}},
    {0x672C, 902, {"     #     ", "###########", "    ###    ", "   # # #   ", "  #  #  #  ", " #   #   # ",
                   "#  #####  #", "     #     ", "     #     ", "     #     "}},
    {0x8A9E, 1364, {"  #   ######", "#####   #   ", "      ##### ", " ###    #  #", "        #  #",
                    " ###  ######", "            ", "#####  #### ", "#   #  #  # ", "#   #  #  # ",
                    "#####  #### "}},
};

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
    {137, "music_title", true},  // the title tune
    {185, "music_area", true},   // the demo area's tune
};

// Track t of the game's music table is the t-th name of the music folder
// in byte order, and a name picks its bank index by a hash of its length and
// last character: five characters ending in "e" give 137, ending in "n"
// 185. So the folder holds "01_te" to "62_te", the title tune for every
// track the demo does not name, and "23_an", the area tune, for track 23,
// the track of area music entry 1 (the area music table, Object93), which
// the demo area's marker asks for. The title frame starts tracks 61 and 62.
constexpr int kMusicTracks = 62;
constexpr int kAreaMusicEntry = 1;
constexpr int kAreaMusicTableType = 93;
constexpr const char* kTitleTrackName = "_te";
constexpr const char* kAreaTrackName = "_an";

// Dialogue table rows: every line id the title menus and the first scenes
// name lies below this.
constexpr int kDialogueLines = 4200;

// The scene of the opening's cave ("data/scene/introcave"), the least a new
// game needs: the clock started and the wrench owned ("tools"; the cave's
// marker has kept the wrench selected until then), then, a second in, the
// player freed and sent on into the demo area's first room, and the scene
// ended. The columns
// of a line: done, start, end (0: once), repeat timer, period, command and
// its arguments.
struct SceneLine {
    int start;
    std::vector<std::string> command;
};
const SceneLine kIntroCave[] = {
    {0, {"set_time", "1"}},
    {0, {"hash", "tools", "=", "1,0,0,0,"}},
    {60, {"unlock"}},
    {60, {"room", "blocky", "11+", "1"}},
    {60, {"end"}},
};
constexpr int kSceneColumns = 15;
constexpr int kSceneCommandColumn = 6;

// The dialogue tables, one per language, with the texts of the menus the
// demo shows; every other line says its own number. The Japanese table has
// the English texts: the font holds no further Japanese characters.
struct MenuLine {
    int id;
    const char* texts[4];  // English, German, French, Spanish
    // Shown over a paused game, where letters wait for no typing: the text
    // starts with a pace of 0, so that all its letters show at once.
    bool at_once = false;
};
const MenuLine kMenuLines[] = {
    // A new game's objective, on the map screen.
    {1725, {"Find your way through Blockrock", "Finde deinen Weg durch Blockrock", "Trouve ton chemin à travers Blockrock",
            "Encuentra tu camino por Blockrock"}, true},
    {3512, {"-", "-", "-", "-"}, true},
    {3516, {"Notes", "Notizen", "Notes", "Notas"}, true},
    {3518, {"Bought", "Gekauft", "Acheté", "Comprado"}, true},
    {3521, {"Save", "Speichern", "Sauvegarder", "Guardar"}, true},
    {3522, {"Stack slots", "Stapelplätze", "Emplacements", "Ranuras"}, true},
    {3523, {"Save statue", "Speicherstatue", "Statue de sauvegarde", "Estatua de guardado"}, true},
    {3524, {"Save game", "Spiel speichern", "Sauvegarder la partie", "Guardar partida"}, true},
    {3525, {"Blockrock", "Blockrock", "Blockrock", "Blockrock"}, true},
    {3547, {"Empty slot", "Leerer Platz", "Emplacement vide", "Ranura vacía"}, true},
    {3548, {"Normal", "Normal", "Normal", "Normal"}},
    {3549, {"Hard", "Schwer", "Difficile", "Difícil"}},
    {3550, {"Challenge", "Herausforderung", "Défi", "Desafío"}},
    {3552, {"Choose a slot", "Wähle einen Platz", "Choisis un emplacement", "Elige una ranura"}, true},
    {3553, {"Save here?", "Hier speichern?", "Sauvegarder ici ?", "Guardar aquí?"}, true},
    {3554, {"Game saved", "Spiel gespeichert", "Partie sauvegardée", "Partida guardada"}, true},
    {3555, {"Key items", "Schlüsselobjekte", "Objets clés", "Objetos clave"}, true},
    {3556, {"Map", "Karte", "Carte", "Mapa"}, true},
    {3557, {"Tools", "Werkzeuge", "Outils", "Herramientas"}, true},
    {3558, {"Key items", "Schlüsselobjekte", "Objets clés", "Objetos clave"}, true},
    {3559, {"Quit", "Beenden", "Quitter", "Salir"}, true},
    {3570, {"Tools", "Werkzeuge", "Outils", "Herramientas"}, true},
    // The tools tab's description of a new game's wrench.
    {3571, {"Tap to swing, hold to spin", "Tippen: Schlag, halten: Wirbel", "Appui : coup, maintien : toupie",
            "Pulsa: golpe, mantén: giro"}, true},
    {3577, {"Map", "Karte", "Carte", "Mapa"}, true},
    // The find in the chest of "16+" (its content number 1), named in the
    // box under the player as the chest opens.
    {3593, {"A cog", "Ein Zahnrad", "Un engrenage", "Un engranaje"}},
    {3817, {"Load game", "Spiel laden", "Charger une partie", "Cargar partida"}},
    {3818, {"New game", "Neues Spiel", "Nouvelle partie", "Nueva partida"}},
    {3819, {"Options", "Optionen", "Options", "Opciones"}},
    {3820, {"Quit", "Beenden", "Quitter", "Salir"}},
    {3822, {"Demo chapters", "Demo-Kapitel", "Chapitres de démo", "Capítulos de demo"}},
    {3823, {"Start place", "Startort", "Point de départ", "Lugar de inicio"}},
    {3824, {"Chapter 1", "Kapitel 1", "Chapitre 1", "Capítulo 1"}},
    {3825, {"Chapter 2", "Kapitel 2", "Chapitre 2", "Capítulo 2"}},
    {3826, {"Chapter 3", "Kapitel 3", "Chapitre 3", "Capítulo 3"}},
    {3828, {"Back", "Zurück", "Retour", "Atrás"}},
    {3831, {"Sound volume", "Lautstärke", "Volume des sons", "Volumen de sonido"}},
    {3832, {"Music volume", "Musik", "Volume de la musique", "Volumen de música"}},
    {3833, {"Fullscreen", "Vollbild", "Plein écran", "Pantalla completa"}},
    {3834, {"Window size", "Fenstergröße", "Taille de la fenêtre", "Tamaño de ventana"}},
    {3836, {"Keyboard", "Tastatur", "Clavier", "Teclado"}},
    {3837, {"Controller", "Controller", "Manette", "Mando"}},
    {3838, {"Vibration", "Vibration", "Vibration", "Vibración"}},
    {3839, {"Options", "Optionen", "Options", "Opciones"}},
    {3840, {"Off", "Aus", "Non", "No"}},
    {3841, {"On", "An", "Oui", "Sí"}},
    {3920, {"Load game", "Spiel laden", "Charger une partie", "Cargar partida"}, true},
    {3921, {"Load this game?", "Dieses Spiel laden?", "Charger cette partie ?", "Cargar esta partida?"}, true},
    {3927, {"Continue", "Weiter", "Continuer", "Continuar"}},
    // Two lines: the box then spans the answers that the game hangs below
    // its right half.
    {4153, {"Quit the game?\nYou return to the title screen.", "Spiel beenden?\nDu kehrst zum Titelbild zurück.",
            "Quitter le jeu ?\nTu reviens à l'écran titre.", "Salir del juego?\nVuelves a la pantalla de título."}, true},
    {4156, {"New game here", "Neues Spiel hier", "Nouvelle partie ici", "Nueva partida aquí"}},
    {4157, {"Keyboard", "Tastatur", "Clavier", "Teclado"}},
    {4173, {"Controller", "Controller", "Manette", "Mando"}},
    {4174, {"Controller buttons", "Controller-Tasten", "Boutons de la manette", "Botones del mando"}},
};
// The text tag that sets a text's pace: 0, every letter at once.
constexpr const char* kAtOncePace = "{pace0.00}";

struct DialogueTable {
    const char* file;  // in data/
    int language;      // index into MenuLine::texts
    const char* line;  // the word of "Line N"
};
const DialogueTable kDialogueTables[] = {
    {"dia", 0, "Line"}, {"diager", 1, "Zeile"}, {"diafra", 2, "Ligne"}, {"diaspa", 3, "Línea"}, {"diajap", 0, "Line"},
};

class Maker {
public:
    Maker(fs::path shaders, fs::path work, fs::path pack, fs::path game_sources)
        : shaders_(std::move(shaders)), work_(std::move(work)), pack_(std::move(pack)),
          game_sources_(std::move(game_sources)) {}

    bool run();

private:
    void fail(const std::string& message) {
        std::fprintf(stderr, "demo_pack_maker: %s\n", message.c_str());
        ok_ = false;
    }
    void image(int id, const Canvas& canvas, int hotspot_x, int hotspot_y);
    // The next free image of the room and title art; returns its id.
    int art(const Canvas& canvas, int hotspot_x, int hotspot_y);
    void type_pictures();
    void letter_glyphs();
    void localised_pictures();
    void panel();
    void language_background();
    void sounds();
    void shader_pairs();
    void dialogue_tables();
    void room_art();
    void title_art();
    // Returns Object220's menu animations; sets its "Default".
    std::string menu_art(std::string& default_animation);
    void player_art();
    void enemy_art();
    void launcher_art();
    void game_over_art();
    // Every animation the game's code selects on the type that `given` (a
    // type's animations) lacks, as its labelled shape: roles the demo does
    // not reach.
    // With `guessed_only`, only those selected on sprites the code does not
    // show the type of, which the file's other types may stand for.
    std::string other_selected(int type_id, const std::string& given, bool guessed_only = false) const;
    // The animations of a sprite type drawn here instead of its labelled shape.
    void special_sprite(int type_id, const std::string& animations, int width, int height);
    void music_folder();
    void scene_scripts();
    // The drawn types' animations against those the game's code selects.
    void check_selected_animations();
    int type_id_of(const std::string& name) const;
    void write_text(const fs::path& path, const std::string& text);

    fs::path shaders_;
    fs::path work_;
    fs::path pack_;
    fs::path game_sources_;
    tools::AnimationScan selected_;  // what the game's code selects, by type name
    std::ostringstream manifest_;
    std::ostringstream generic_images_;  // the labelled shapes, one id a line
    std::vector<std::string> content_entries_;
    struct SpecialSprite {
        std::string animations;
        int width;  // 0: the labelled shape's size, for animations that begin with it
        int height;
    };
    std::map<int, SpecialSprite> special_sprites_;  // by type id
    std::map<int, int> special_backdrops_;        // type id -> image id
    int next_art_image_ = kArtImageBase;
    // The art drawn so far: size, hot spot and pixels.
    using ArtKey = std::tuple<int, int, int, int, std::vector<std::uint8_t>>;
    std::map<ArtKey, int> art_images_;
    int white_image_ = 0;  // stretched and tinted by the game; room_art draws it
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

bool is_character(const ObjectType& type) { return type.name.starts_with("N_") || type.id == kPlayerSpriteType; }

// The size of a type's labelled shape: the size the game fixes, else room
// for its name.
std::pair<int, int> labelled_size(const ObjectType& type) {
    if (type.width != 0 && type.height != 0) return {type.width, type.height};
    const bool character = is_character(type);
    return {std::max(24, demo_art::text_width(type.name) + (character ? 16 : 8)), character ? 24 : 20};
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
            generic_images_ << id << "\n";
            const auto drawn = special_backdrops_.find(type.id);
            const int shown = drawn != special_backdrops_.end() ? drawn->second : id;
            content_entries_.push_back("{\"id\": " + std::to_string(type.id) +
                                       ", \"kind\": \"pattern_backdrop\", \"name\": \"" + std::string(type.name) +
                                       "\", \"image\": " + std::to_string(shown) + ", \"width\": " +
                                       std::to_string(kBackdropWidth) + ", \"height\": " +
                                       std::to_string(kBackdropHeight) + "}");
            continue;
        }
        if (type.kind != ObjectKind::Sprite || type.id == kLetterType) {
            continue;
        }
        // The picture has the size the game fixes, else room for the name,
        // so instances show it unscaled.
        const bool character = is_character(type);
        const auto [width, height] = labelled_size(type);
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
        generic_images_ << id << "\n";
        // The pieces rooms are built from are placed by their top-left corner.
        const bool top_left = std::find(std::begin(kTopLeftTypes), std::end(kTopLeftTypes), type.id) != std::end(kTopLeftTypes);
        const bool feet = std::find(std::begin(kFeetTypes), std::end(kFeetTypes), type.id) != std::end(kFeetTypes);
        image(id, picture, top_left ? 0 : width / 2, top_left ? 0 : feet ? height : height / 2);
        // Every other animation the code selects on the type shows the
        // labelled shape: none is missing where play reaches it.
        if (const auto drawn = special_sprites_.find(type.id); drawn != special_sprites_.end()) {
            const bool sized = drawn->second.width != 0;
            const std::string& animations = drawn->second.animations;
            content_entries_.push_back(sprite_entry(type, animations + other_selected(type.id, animations, true),
                                                    sized ? drawn->second.width : width,
                                                    sized ? drawn->second.height : height));
            continue;
        }
        const std::string animation = type.first_animation.empty() ? "Default" : std::string(type.first_animation);
        const std::string first = "{\"name\": \"" + animation +
                                  "\", \"directions\": [{\"speed\": 10, \"loops\": -1, "
                                  "\"frames\": [" + std::to_string(id) + "]}]}";
        content_entries_.push_back(sprite_entry(type, first + other_selected(type.id, first), width, height));
    }
}

int Maker::art(const Canvas& canvas, int hotspot_x, int hotspot_y) {
    // A picture drawn again (a pose that several frames share) takes the
    // image it already has: the pack's ids end at 10369.
    ArtKey key{canvas.width(), canvas.height(), hotspot_x, hotspot_y, canvas.rgba()};
    if (const auto drawn = art_images_.find(key); drawn != art_images_.end()) return drawn->second;
    const int id = next_art_image_++;
    image(id, canvas, hotspot_x, hotspot_y);
    art_images_.emplace(std::move(key), id);
    return id;
}

// Numbers in decimal with a separator between them. Appended piece by
// piece: g++ 12 takes `"," + std::to_string(n)` for an overlapping copy
// (-Wrestrict) once it inlines it.
std::string joined(const std::vector<int>& numbers, char separator) {
    std::string out;
    for (int n : numbers) {
        if (!out.empty()) out += separator;
        out += std::to_string(n);
    }
    return out;
}

// One animation: its frames in order, each an image id; loops 1 plays them
// once and holds the last, -1 repeats them.
std::string animation_json(const std::string& name, const std::vector<int>& frames, int speed = 0, int loops = -1) {
    const std::string list = joined(frames, ',');
    return "{\"name\": \"" + name + "\", \"directions\": [{\"speed\": " + std::to_string(speed) +
           ", \"loops\": " + std::to_string(loops) + ", \"frames\": [" + list + "]}]}";
}

std::set<std::string> animation_names(const std::string& animations);

// One animation with a direction record per angle, one still frame each.
std::string directional_json(const std::string& name, const std::vector<std::pair<int, int>>& angle_frames) {
    std::string directions;
    for (const auto& [angle, id] : angle_frames) {
        if (!directions.empty()) directions += ", ";
        directions += "{\"speed\": 0, \"angle\": " + std::to_string(angle) + ", \"loops\": -1, \"frames\": [" +
                      std::to_string(id) + "]}";
    }
    return "{\"name\": \"" + name + "\", \"directions\": [" + directions + "]}";
}

// count frames of the filler image, with the pictures given at their
// 1-based frame numbers.
std::vector<int> frames_with(int count, int filler, std::initializer_list<std::pair<int, int>> pictures) {
    std::vector<int> frames(static_cast<std::size_t>(count), filler);
    for (const auto& [frame, id] : pictures) frames[static_cast<std::size_t>(frame - 1)] = id;
    return frames;
}

// Animations of a drawn type that the game's code selects in places the
// demo does not reach (other areas, their scenes and screens): the type's
// labelled shape on each of 16 frames, so that the pack has every one and
// the walks' search for labelled shapes finds them should the demo reach
// one.
std::string unreached_roles(int type_id, std::initializer_list<const char*> names) {
    std::string animations;
    for (const char* name : names) {
        animations += ", " + animation_json(name, frames_with(16, kTypeImageBase + type_id, {}));
    }
    return animations;
}

void Maker::special_sprite(int type_id, const std::string& animations, int width, int height) {
    special_sprites_[type_id] = {animations, width, height};
}

// What rooms are built from and what a player meets in them, at the frames
// the room code forces: the white frame 23 of Effects (room covers, tinted
// views), 24 of Object219 (the border pieces) and its white frame 3 for the
// demo rooms' tinted skies and bands, the tiles of
// Object258, the statue (frame 15, and its variants 19 and 45) and chests of
// Object162, and the doors of Object260, which stand on their bottom edge.
void Maker::room_art() {
    using namespace demo_pictures;
    white_image_ = art(white_square(), 0, 0);
    const int white = white_image_;
    auto generic = [](int type) { return kTypeImageBase + type; };

    // The effects show a white puff, tinted and sized by the game, on every
    // frame of every animation their code selects, but for the white frame
    // 23 of "Default" (room covers, tinted views) and the game-over
    // screen's pictures at its end (a higher frame the code forces shows
    // the last). The one-shot puffs play out instead.
    const Canvas effect = puff(32);
    const int effect_id = art(effect, effect.width() / 2, effect.height() / 2);
    std::vector<int> played_out;
    for (int frame = 1; frame <= kOneShotFrames; ++frame) {
        const Canvas stage = fading_puff(effect.width(), frame, kOneShotFrames);
        played_out.push_back(art(stage, stage.width() / 2, stage.height() / 2));
    }
    // The game-over screen's pictures, by their hot spots: the plate and
    // the sign by their middle, the corner piece by its corner (the game
    // turns the one at the lower left half round).
    const Canvas plate_picture = game_over_plate();
    const int plate_id = art(plate_picture, plate_picture.width() / 2, plate_picture.height() / 2);
    const Canvas corner_picture = game_over_corner();
    const int corner_id = art(corner_picture, corner_picture.width(), 0);
    const Canvas sign_picture = game_over_sign();
    const int sign_id = art(sign_picture, sign_picture.width() / 2, sign_picture.height() / 2);
    std::string effects = animation_json(
        "Default", frames_with(kEffectFrames, effect_id,
                               {{23, white}, {kGameOverPlateFrame, plate_id}, {kGameOverCornerFrame, corner_id},
                                {kGameOverSignFrame, sign_id}}));
    std::set<std::string> effect_names = {"Default"};
    for (const char* name : kOneShotEffects) {
        effect_names.insert(name);
        effects += ", " + animation_json(name, played_out, kOneShotSpeed, 1);
    }
    // A shot's trail (a charged shot's "Trail 2"): a streak behind it, from
    // its hot spot at the front, which the game turns with the shot and
    // fades.
    const Canvas trail = shot_trail();
    const int trail_id = art(trail, trail.width() - 1, trail.height() / 2);
    for (const char* name : {"Trail 1", "Trail 2"}) {
        effect_names.insert(name);
        effects += ", " + animation_json(name, {trail_id});
    }
    for (const tools::AnimationUse& use : selected_.uses) {
        if (use.type == object_type(kEffectsType).name && effect_names.insert(use.animation).second) {
            effects += ", " + animation_json(use.animation, frames_with(kEffectFrames, effect_id, {}));
        }
    }
    special_sprite(kEffectsType, effects, 0, 0);

    const Canvas house_picture = house();
    const int house_id = art(house_picture, 0, 0);
    const int tree_id = art(tree(), 0, 0);
    const int border_id = art(border_piece(), 0, 0);
    special_sprite(219,
                   animation_json("Default", frames_with(kBorderPieceFrame, generic(219),
                                                         {{1, house_id}, {2, tree_id}, {3, white}, {kBorderPieceFrame, border_id}})) +
                            unreached_roles(219, {"1", "4", "a"}),
                   house_picture.width(), house_picture.height());

    const Canvas ground = ground_tile();
    const int ground_id = art(ground, 0, 0);
    const int platform_id = art(platform_tile(), 0, 0);
    const int wall_id = art(wall_tile(), 0, 0);
    special_sprite(258, animation_json("Default", {ground_id, platform_id, wall_id}), ground.width(), ground.height());

    const Canvas statue_picture = statue();
    const int statue_id = art(statue_picture, statue_picture.width() / 2, statue_picture.height() / 2);
    const Canvas closed_chest = chest(false, false);
    const int closed_id = art(closed_chest, closed_chest.width() / 2, closed_chest.height() / 2);
    const int open_id = art(chest(true, false), closed_chest.width() / 2, closed_chest.height() / 2);
    const int locked_id = art(chest(false, true), closed_chest.width() / 2, closed_chest.height() / 2);
    const Canvas heart_picture = heart();
    special_sprite(162,
                   animation_json("Default", frames_with(72, generic(162), {{15, statue_id}, {19, statue_id}, {45, statue_id}})) +
                       ", " + animation_json("Chest", frames_with(8, closed_id, {{2, open_id}, {7, open_id}, {8, locked_id}})) +
                       ", " + animation_json("Heart", {art(heart_picture, heart_picture.width() / 2, heart_picture.height() / 2)}) +
                       unreached_roles(162, {"Minus Nut", "Plus Nut", "Red Bar", "Blue Bar", "Ivory Measure", "Starworm",
                                             "Bird Fly", "Escape Shuttle", "Warp Sign", "Starworm Eyes",
                                             "Isi Nightmare", "Enemy Controller", "Stalk", "Cog", "Beast Spot",
                                             "Beast Spot 2", "Ivory Breach", "Shuttle Door", "Keys"}),
                   0, 0);

    // The borders round the view show black.
    Canvas black(8, 8);
    black.fill_rect(0, 0, 8, 8, {0, 0, 0, 255});
    const int black_id = art(black, 0, 0);
    for (int type : kScreenBorderTypes) special_sprite(type, animation_json("Default", {black_id}), 0, 0);

    player_art();
    enemy_art();
    launcher_art();
    game_over_art();

    const Canvas door_picture = door();
    const int door_id = art(door_picture, door_picture.width() / 2, door_picture.height());
    special_sprite(260, animation_json("1", {door_id}), door_picture.width(), door_picture.height());
}

// The player's animations: every one the movement and the wrench's code
// selects, with at least the frames it waits for.
enum class Gait { Still, Walk, Run, Crouch, Crawl, Air, Fall, Flip, Land, Swing, AirSwing, Spin, Slam, Hang, Sit, Hurt };
struct PlayerAnimation {
    const char* name;
    int frames;
    int loops;  // 1 once, -1 repeating
    int speed;  // 0: the code sets it
    Gait gait;
};
const PlayerAnimation kPlayerAnimations[] = {
    {"Idle", 4, -1, 4, Gait::Still},  // first: a new player sprite starts on it
    {"Stand", 1, -1, 0, Gait::Still},
    {"Default", 1, -1, 0, Gait::Still},
    {"Battler", 4, -1, 4, Gait::Still},
    {"Windy", 4, -1, 4, Gait::Still},
    {"Relax", 4, -1, 4, Gait::Still},
    {"Headshake", 4, -1, 6, Gait::Still},
    {"Balance", 4, -1, 6, Gait::Still},
    // Steps fall on frames 1 and 6 of the gaits.
    {"Walk", 8, -1, 11, Gait::Walk},
    {"Running", 10, -1, 22, Gait::Run},
    {"Gas", 8, -1, 11, Gait::Walk},
    // The turn runs on at its sixth frame; the crouch holds its fourth.
    {"Turn", 6, 1, 20, Gait::Still},
    {"Crouch Down", 6, 1, 20, Gait::Crouch},
    {"Crawl", 8, -1, 11, Gait::Crawl},
    {"Crouch Shot", 4, 1, 12, Gait::Crouch},
    {"Run Jump", 4, 1, 12, Gait::Air},
    {"Jumping", 4, 1, 12, Gait::Air},
    {"Falling", 4, -1, 8, Gait::Fall},
    {"Flip", 8, 1, 20, Gait::Flip},
    {"Land", 4, 1, 20, Gait::Land},
    {"Swim", 8, -1, 10, Gait::Walk},
    {"Tread Water", 4, -1, 6, Gait::Still},
    {"Lift", 6, 1, 12, Gait::Crouch},
    {"Throw", 5, 1, 12, Gait::Swing},
    {"Punch", 9, 1, 12, Gait::Swing},  // the fury fight's punch: a seed at frame 5, the blow at 9
    {"Hang Shoot", 4, 1, 12, Gait::Hang},
    // The swings strike on frames 3 to 5 and end on their eighth; the code
    // sets their speed.
    {"Wrench Attack", 9, -1, 0, Gait::Swing},
    {"Wrench Attack Air", 9, -1, 0, Gait::AirSwing},
    // Frames 5 to 8 repeat while the spin lasts, 9 to 12 end it; the code
    // waits for it to finish.
    {"Wrench Spin", 12, 1, 20, Gait::Spin},
    {"Smackdown", 9, 1, 20, Gait::Slam},
    {"Smackland", 6, 1, 20, Gait::Land},
    {"Wrenching", 8, -1, 0, Gait::Swing},
    {"Swing Wrench", 8, -1, 12, Gait::Hang},
    {"Wrench Hang", 4, -1, 6, Gait::Hang},
    {"Hang Travel", 8, -1, 12, Gait::Hang},
    {"Thump Sit", 14, 1, 12, Gait::Sit},
    // Knocked back: the death holds its sixth frame.
    {"Hurt", 8, 1, 0, Gait::Hurt},
    {"Stomp", 4, 1, 12, Gait::Slam},
    {"Grabbed", 4, -1, 4, Gait::Hurt},
    // The scenes' poses, at the frames they force.
    {"Stills", 16, -1, 0, Gait::Still},
    {"Hands on Hips", 4, -1, 4, Gait::Still},
    {"Arms Crossed", 4, -1, 4, Gait::Still},
    {"Look Down", 4, -1, 4, Gait::Crouch},
    {"Scared", 4, -1, 8, Gait::Hurt},
    {"Thump", 10, 1, 12, Gait::Sit},
    {"Bed", 16, -1, 0, Gait::Sit},
    {"Item", 4, -1, 6, Gait::Hang},
    {"Make Point", 4, -1, 4, Gait::Still},
    {"Anger", 4, -1, 6, Gait::Still},
    {"Lean", 4, -1, 4, Gait::Still},
    {"Bound", 4, -1, 6, Gait::Sit},
    {"Tag", 4, -1, 6, Gait::Swing},
};

demo_pictures::PlayerPose player_pose(Gait gait, int frame, int frames) {
    demo_pictures::PlayerPose pose;
    const double phase = 2 * 3.14159265358979 * (frame - 1) / frames;
    switch (gait) {
        case Gait::Still:
            pose.crouch = frame % 2;
            break;
        case Gait::Walk:
            pose.stride = std::sin(phase);
            pose.wrench = 90 + 25 * std::sin(phase);
            break;
        case Gait::Run:
            pose.stride = 1.4 * std::sin(phase);
            pose.lean = 14;
            pose.wrench = 150 + 30 * std::sin(phase);
            break;
        case Gait::Crouch:
        case Gait::Land:
            pose.crouch = gait == Gait::Land ? 16 - 4 * frame : std::min(frame, 4) * 5;
            pose.stride = 0.5;
            pose.wrench = 60;
            break;
        case Gait::Crawl:
            pose.crouch = 20;
            pose.lean = 50;
            pose.stride = std::sin(phase);
            pose.wrench = 80;
            break;
        case Gait::Air:
            pose.lift = 10;
            pose.tucked = frame > 1;
            pose.wrench = 300;
            break;
        case Gait::Fall:
            pose.stride = 0.6;
            pose.wrench = 230 + 10 * (frame % 2);
            break;
        case Gait::Flip:
            pose.tucked = true;
            pose.lift = 12;
            pose.spin = 45.0 * frame;
            break;
        case Gait::Swing:
        case Gait::AirSwing:
            // Raised behind on frames 1 and 2, down through the front on 3 to 5.
            pose.wrench = frame <= 2 ? 240 - 20 * frame : std::min(60, -60 + 40 * (frame - 2));
            pose.lean = frame >= 3 && frame <= 5 ? 10 : 0;
            pose.stride = gait == Gait::Swing ? 0.6 : 0;
            pose.tucked = gait == Gait::AirSwing;
            break;
        case Gait::Spin:
            pose.stride = 0.5;
            pose.spin = 90.0 * frame;
            break;
        case Gait::Slam:
            pose.tucked = true;
            pose.wrench = 90;
            break;
        case Gait::Hang:
            pose.wrench = 270;
            pose.stride = 0.3 * std::sin(phase);
            break;
        case Gait::Hurt:
            pose.lean = -16;
            pose.crouch = 4 + 2 * (frame % 2);
            pose.wrench = 250;
            pose.stride = -0.4;
            break;
        case Gait::Sit:
            pose.crouch = frame < 9 || frame > 12 ? 6 : 26;
            pose.wrench = 110;
            break;
    }
    return pose;
}

void Maker::player_art() {
    std::string animations;
    std::string legs_default;  // the legs' overlay begins with "Default"
    std::string legs_rest;
    for (const PlayerAnimation& animation : kPlayerAnimations) {
        std::vector<int> frames;
        std::vector<int> legs;
        for (int frame = 1; frame <= animation.frames; ++frame) {
            demo_pictures::PlayerPose pose = player_pose(animation.gait, frame, animation.frames);
            frames.push_back(art(demo_pictures::player(pose), demo_pictures::kPlayerWidth / 2,
                                 demo_pictures::kPlayerHeight));
            pose.legs_only = true;
            legs.push_back(art(demo_pictures::player(pose), demo_pictures::kPlayerWidth / 2,
                               demo_pictures::kPlayerHeight));
        }
        if (!animations.empty()) animations += ", ";
        animations += animation_json(animation.name, frames, animation.speed, animation.loops);
        const std::string legs_json = animation_json(animation.name, legs, animation.speed, animation.loops);
        if (std::string_view(animation.name) == "Default") {
            legs_default = legs_json;
        } else {
            legs_rest += ", " + legs_json;
        }
    }
    special_sprite(kPlayerSpriteType, animations, 0, 0);
    // The legs play the player's gaits under the launcher's upper body
    // (launcher_art), which the game shows with them while the player
    // shoots.
    special_sprite(kLegsType, legs_default + legs_rest, demo_pictures::kPlayerWidth, demo_pictures::kPlayerHeight);
}

// The first area's enemies that the demo rooms place: the walker's body
// (Object248: standing, walking, falling and thrown on its back), the
// crawler's (Object249) and the roller's (Object6: it turns on to its
// seventh frame and crouches on the fourth of its jump), drawn at sizes
// beside the player's that suit them; the game takes their boxes from their
// pictures.
void Maker::enemy_art() {
    auto size_of = [](int type) {
        return type == kWalkerType ? std::pair{56, 72} : type == kCrawlerType ? std::pair{24, 24} : std::pair{60, 60};
    };
    auto frames_of = [this](int count, auto draw, int hotspot_x, int hotspot_y) {
        std::vector<int> frames;
        for (int frame = 1; frame <= count; ++frame) frames.push_back(art(draw(frame), hotspot_x, hotspot_y));
        return frames;
    };
    {
        const auto [w, h] = size_of(kWalkerType);
        // The walker's NPC stands on the bottom edge of its box, 24 pixels
        // below its point (the box is 48 high); the game draws the body at
        // twice its picture's size on that point: the feet (or the back, on
        // its back) are 12 picture pixels below the hot spot.
        constexpr int kFeetBelowPoint = 12;
        auto step = [w = w, h = h](int frame) { return demo_pictures::walker(w, h, frame, false); };
        const std::vector<int> walk = frames_of(4, step, w / 2, h - kFeetBelowPoint);
        const int still = art(demo_pictures::walker(w, h, 0, false), w / 2, h - kFeetBelowPoint);
        const int upside = art(demo_pictures::walker(w, h, 0, true), w / 2, h - kFeetBelowPoint);
        special_sprite(kWalkerType,
                       animation_json("Default", {still}) + ", " + animation_json("Walk", walk, 8) + ", " +
                           animation_json("Fall", {walk[1]}) + ", " + animation_json("Upside", {upside}),
                       w, h);
    }
    {
        // The crawler's body feels its way with a 48-pixel box round its
        // point, whose bottom the room rows put on the ground, and is drawn
        // at twice its picture's size: a picture of 24 by 24 with its feet
        // on the bottom row and its hot spot in the middle is drawn on that
        // box, feet on the ground, over its 32-pixel NPC (what the player
        // sees is what the wrench can hit). The body starts at that size
        // too: the game doubles only its width until it first crawls.
        const auto [w, h] = size_of(kCrawlerType);
        auto step = [w = w, h = h](int frame) { return demo_pictures::crawler(w, h, frame); };
        special_sprite(kCrawlerType,
                       animation_json("Default", {art(demo_pictures::crawler(w, h, 0), w / 2, h / 2)}) + ", " +
                           animation_json("Walking", frames_of(4, step, w / 2, h / 2), 8),
                       2 * w, 2 * h);
    }
    {
        const auto [w, h] = size_of(kRollerType);
        auto step = [w = w, h = h](int frame) { return demo_pictures::roller(w, h, frame, 0); };
        auto jump = [w = w, h = h](int frame) { return demo_pictures::roller(w, h, 0, std::min(frame, 4)); };
        special_sprite(kRollerType,
                       animation_json("Default", {art(demo_pictures::roller(w, h, 0, 0), w / 2, h / 2)}) + ", " +
                           animation_json("Walk", frames_of(8, step, w / 2, h / 2), 12) + ", " +
                           animation_json("Turn", frames_of(7, step, w / 2, h / 2), 20, 1) + ", " +
                           animation_json("Jump", frames_of(6, jump, w / 2, h / 2), 12, 1),
                       w, h);
    }
}

// While the player shoots, the launcher (Object141) is drawn as its upper
// body over the legs' overlay: "Default" aimed in kAimDirections
// directions, "Lift" the arms raised to carry an enemy (frame 1 facing
// right, 2 left), and the swimming and hanging shots aimed as "Default".
// The game doubles its width, as the player's: it is drawn on the player's
// columns. Its shots (Object142) are glowing bolts, turned by the game, a
// charged one twice as big.
void Maker::launcher_art() {
    using namespace demo_pictures;
    std::vector<std::pair<int, int>> aimed;
    for (int k = 0; k < kAimDirections; ++k) {
        const int angle = 360 * k / kAimDirections;
        aimed.emplace_back(angle, art(launcher_body(angle), kPlayerWidth / 2, kLauncherBodyHotSpotY));
    }
    std::string animations = directional_json("Default", aimed) + ", " +
                             animation_json("Lift", {art(lifting_body(true), kPlayerWidth / 2, kLauncherBodyHotSpotY),
                                                     art(lifting_body(false), kPlayerWidth / 2, kLauncherBodyHotSpotY)});
    for (const char* name : {"Swim", "Hang Shoot"}) animations += ", " + directional_json(name, aimed);
    special_sprite(kLauncherType, animations + other_selected(kLauncherType, animations), kPlayerWidth,
                   kLauncherBodyHeight);

    const Canvas shot = launcher_shot();
    const Canvas charged = shot.scaled(2);
    const std::string shots =
        animation_json("Default", {art(shot, shot.width() / 2, shot.height() / 2)}) + ", " +
        animation_json("Charged", {art(charged, charged.width() / 2, charged.height() / 2)});
    special_sprite(kShotType, shots + other_selected(kShotType, shots), shot.width(), shot.height());
}

// The game-over screen: the border strips down the sides of the view
// (Object134: the game turns them a quarter round at the lower left and the
// upper right corner and stretches them to the view's height; their hot
// spot at the end of the trimmed edge keeps both inside the view), and the
// gunner (N_Mina) and the swordsman (N_Elro3) it shows in the player's
// place when the player died as one of them: falling ("Fall", shown from
// frame 3 and 5), crouching as they land ("Crouch" held at 4, "Sword
// Crouch" at 3), standing in every other role their code selects. They
// stand 34 pixels above the player's feet: their feet are drawn that far
// below their hot spot.
void Maker::game_over_art() {
    using namespace demo_pictures;
    const Canvas strip = border_strip(360, 24);
    special_sprite(kBorderStripType, animation_json("Default", {art(strip, strip.width(), strip.height())}),
                   strip.width(), strip.height());

    constexpr int kAboveFeet = 34;
    for (const bool sword : {false, true}) {
        const int type = sword ? kSwordsmanType : kGunnerType;
        auto frames_of = [&](CompanionPose pose, int count) {
            std::vector<int> frames;
            for (int frame = 1; frame <= count; ++frame) {
                const Canvas c = companion(sword, pose, frame);
                frames.push_back(art(c, c.width() / 2, c.height() - kAboveFeet));
            }
            return frames;
        };
        const Canvas standing = companion(sword, CompanionPose::Stand, 1);
        const int stand_id = art(standing, standing.width() / 2, standing.height() - kAboveFeet);
        std::string animations = animation_json("Default", {stand_id}) + ", " +
                                 animation_json("Fall", frames_of(CompanionPose::Fall, 6), 12) + ", " +
                                 animation_json(sword ? "Sword Crouch" : "Crouch", frames_of(CompanionPose::Crouch, 6), 20, 1);
        std::set<std::string> names = animation_names(animations);
        for (const tools::AnimationUse& use : selected_.uses) {
            if (use.type == object_type(type).name && names.insert(use.animation).second) {
                animations += ", " + animation_json(use.animation, {stand_id});
            }
        }
        special_sprite(type, animations, standing.width(), standing.height());
    }
}

std::string Maker::other_selected(int type_id, const std::string& given, bool guessed_only) const {
    std::set<std::string> names = animation_names(given);
    std::string animations;
    for (const tools::AnimationUse& use : selected_.uses) {
        if (use.type != object_type(type_id).name || (guessed_only && !use.guessed) ||
            use.animation.find_first_of("\"\\") != std::string::npos || !names.insert(use.animation).second) {
            continue;
        }
        // The letters have no labelled shape: the box of a missing glyph.
        const int picture = type_id == kLetterType ? kNoGlyphImage : kTypeImageBase + type_id;
        animations += ", " + animation_json(use.animation, frames_with(16, picture, {}));
    }
    return animations;
}

// The title screen and its menus, at the frames the title frame forces on
// Object172: covers and bands (2, 6, 16), the cogs (8, 12, 13), the banners
// anchored at their lower-left corner (9, 15), the slide bars (10), the
// right panel anchored at its upper-right corner (11), the list divider
// (14), the logos centred on the view (33 to 36); and its "Slides": a menu
// row's shadow, plate, bolt and selected plate, all anchored at the row's
// upper-right corner. Object257 has the selected row's shine and the
// chapter previews, Object220 the list cursor (frame 14 of
// "LastInterface"), and the drifting backgrounds their pattern.
void Maker::title_art() {
    using namespace demo_pictures;
    auto generic = [](int type) { return kTypeImageBase + type; };
    const int white = white_image_;
    const int none = art(blank(), 0, 0);
    Canvas bar(8, 8);
    bar.fill_rect(0, 0, 8, 8, {64, 44, 24, 255});
    const int bar_id = art(bar, 0, 0);
    Canvas divider(6, 720);
    divider.fill_rect(0, 0, 6, 720, {206, 160, 72, 255});
    const int divider_id = art(divider, 0, 0);
    const Canvas small_cog = cog(64, {196, 150, 80, 255});
    const Canvas big_cog = cog(160, {180, 140, 70, 255});
    const Canvas middle_cog = cog(128, {160, 120, 60, 255});
    const Canvas banner = title_banner();
    const Canvas strip = title_strip();
    const Canvas panel = title_panel();
    std::vector<int> frames = frames_with(36, generic(172), {});
    auto at = [&frames](int frame, int id) { frames[static_cast<std::size_t>(frame - 1)] = id; };
    for (int frame : {2, 6, 16}) at(frame, white);
    at(8, art(small_cog, small_cog.width() / 2, small_cog.height() / 2));
    at(9, art(banner, 0, banner.height()));
    at(10, bar_id);
    at(11, art(panel, panel.width(), 0));
    at(12, art(big_cog, big_cog.width() / 2, big_cog.height() / 2));
    at(13, art(middle_cog, middle_cog.width() / 2, middle_cog.height() / 2));
    at(14, divider_id);
    at(15, art(strip, 0, strip.height()));
    for (int frame = 28; frame <= 32; ++frame) at(frame, none);
    const std::pair<const char*, const char*> logos[] = {
        {"BRASSWRIGHT", "Demo content pack"}, {"VELLUMAR", "Runtime"}, {"DEMO EDITION", "A first look at Brasswright"},
        {"BRASSWRIGHT", "Japanese edition"}};
    int logo_frame = 33;
    for (const auto& [line1, line2] : logos) {
        const Canvas picture = logo(line1, line2);
        at(logo_frame++, art(picture, picture.width() / 2, picture.height() / 2));
    }
    const Canvas shadow = slide_shadow();
    const Canvas plate = slide_plate(false);
    const Canvas bolt = slide_bolt();
    const std::vector<int> slides = {art(shadow, plate.width(), 0), art(plate, plate.width(), 0),
                                     art(bolt, bolt.width(), 0), art(slide_plate(true), plate.width(), 0)};
    special_sprite(172, animation_json("Default", frames) + ", " + animation_json("Slides", slides), 0, 0);

    const Canvas shine_picture = shine();
    const int shine_id = art(shine_picture, shine_picture.width() / 2, shine_picture.height() / 2);
    std::vector<int> previews;
    for (int chapter = 1; chapter <= 3; ++chapter) previews.push_back(art(chapter_preview(chapter), 0, 0));
    special_sprite(257,
                   animation_json("Default", {generic(257)}) + ", " + animation_json("Slide Shine", {shine_id}) + ", " +
                       animation_json("Preview", previews),
                   0, 0);

    // Object220 holds the list cursor (frame 14 of "LastInterface") and the
    // HUD: the top-left panel's "NewHUD" (1 the panel, 2 white for the
    // tinted bars, 3 the stack frame, 4 the cursor, 5 the glint), the stack
    // slots, the gun and key icons, the arrow over the player ("Arrow",
    // "Arrow2" while lifting), the find the demo's chest holds ("Component1",
    // a cog, over the opened chest) and the gauges of "Menu" (3, 22 and 33
    // their frames, 4 white for the tinted bar).
    auto centred = [this](const Canvas& picture) { return art(picture, picture.width() / 2, picture.height() / 2); };
    // The arrow stands over the player's head: the game sets it 112 above the
    // feet, so the picture hangs up from there.
    const Canvas up = up_arrow();
    const int arrow = art(up, up.width() / 2, up.height());
    const int gauge = art(gauge_frame(), 0, 0);
    // The scenes' letterbox bars: the game puts a bar's hot spot at the
    // middle of the view's width, on the bar's top edge, and slides it in
    // from above (or, turned upside down, from below).
    const Canvas letterbox = letterbox_band();
    const int band = art(letterbox, letterbox.width() / 2, 0);
    std::string menu_default;
    const std::string menu_animations = menu_art(menu_default);
    special_sprite(
        220,
        menu_default + ", " + menu_animations + ", " +
            animation_json("NewHUD", {art(hud_panel(), kHudPanelHotSpotX, kHudPanelHotSpotY), white, art(hud_stack_frame(), 4, 4), centred(hud_cursor()),
                                      centred(hud_glint())}) +
            ", " + animation_json("Stacks", {centred(hud_slot())}) + ", " +
            animation_json("NewGun", {centred(hud_gun())}) + ", " + animation_json("Key", {centred(hud_key())}) +
            ", " + animation_json("Arrow", {arrow}) + ", " + animation_json("Arrow2", {arrow}) + ", " +
            animation_json("Component1", {centred(cog(32, {196, 150, 80, 255}))}) + ", " +
            animation_json("Menu", frames_with(kLetterboxBarFrame, generic(220), {{3, gauge}, {4, white}, {22, gauge},
                                                                              {33, gauge}, {kLetterboxBarFrame, band}})),
        0, 0);

    // The intro's heroes: the running hero plays on to its last frame before
    // it changes, so both of its animations need a few frames.
    special_sprite(0,
                   animation_json("Default", frames_with(4, generic(0), {})) + ", " +
                       animation_json("Robin", frames_with(8, generic(0), {})) + ", " +
                       animation_json("Robin2", frames_with(8, generic(0), {})),
                   0, 0);

    const int pattern = art(backdrop_pattern(), 0, 0);
    special_backdrops_[211] = pattern;
    special_backdrops_[213] = pattern;
    // The game-over screen's two drifting overlays, darkened by the game.
    special_backdrops_[198] = pattern;
}

// The menu screens' pictures of Object220 (the pause tabs, the statue
// screen, the save slots and the yes/no box make their items of it, at the
// frames of "LastInterface" their code forces; the save slots' rows are
// "SaveSlots" and "SaveSlots2" (a finished game's), the statue screen's
// cursor "Screw"); returns those animations. The yes/no box's answer
// labels and the slot badges (Object212), the prompts at the lower right
// (Object226) and the digits of the number displays (Object34) are drawn
// here too.
std::string Maker::menu_art(std::string& default_animation) {
    using namespace demo_pictures;
    auto centred = [this](const Canvas& picture) { return art(picture, picture.width() / 2, picture.height() / 2); };
    auto generic = [](int type) { return kTypeImageBase + type; };
    const Canvas cursor = list_cursor();
    // The pointer under a tab's label or a quit answer, over the button below.
    const Canvas small_cursor = list_cursor(12);
    const int header_bar = centred(menu_header_bar());
    const int pulse = centred(menu_pulse());
    const int none = art(blank(), 0, 0);
    std::vector<std::pair<int, int>> frames = {
        {1, centred(menu_header_cap(true))},     {2, centred(menu_header_cap(false))},
        {5, centred(menu_option(true))},         {6, header_bar},
        {10, centred(menu_cursor_start())},      {11, centred(cursor)},
        {14, art(small_cursor, small_cursor.width(), 0)}, {24, art(yes_no_box(), -kYesNoBoxInset, 0)},
        {25, pulse},                             {26, centred(menu_option(false))},
        {27, pulse},                             {28, centred(save_slot_glow())},
        {29, art(save_slot_panel(false), 0, 0)}, {31, centred(slot_badge("Save slots", 1))},
        {35, centred(portrait_frame())},
        {40, centred(tab_button())},             {50, art(save_slot_panel(true), 0, 0)},
        // The list's arrows: frame 12 below the list, 13 above it.
        {12, centred(list_arrow(false))},        {13, centred(list_arrow(true))},
        // The pause tabs' header, also stretched across as the objective's
        // band: at twice its height that spans 32 above the game's point to
        // 48 below, around the objective's words.
        {39, art(menu_header_bar(40), 32, 16)},
        // The key items tab, each panel from its corner: the parts' counts
        // (the game's displays, right of their cogs), the tweaks' grid and
        // the key items' two columns.
        {36, art(parts_panel(), 0, 0)},
        {37, art(tab_panel(136, 114, "Tweaks"), 0, 0)},
        {38, art(tab_panel(370, 130, "Key items"), 0, 0)},
        // The tools panel from its corner: the game sets its rows, arrows and
        // description from there.
        {41, art(tab_panel(250, 160, "Tools"), 0, 0)},
        // The map's status panel: the game's time and loot displays stand
        // right of its captions.
        {42, centred(map_ping())},               {43, centred(map_band())},
        {44, art(map_status_panel(true), 25, 50)}, {48, art(map_status_panel(false), 25, 50)},
    };
    // The statue's portrait, one for each kind of statue.
    for (int kind = 0; kind < 3; ++kind) frames.emplace_back(kMenuFirstPortrait + kind, centred(statue_portrait(kind)));
    std::vector<int> interface(kMenuInterfaceFrames, generic(220));
    for (const auto& [frame, id] : frames) interface[static_cast<std::size_t>(frame - 1)] = id;
    std::vector<int> rows;
    std::vector<int> finished_rows;
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        rows.push_back(centred(save_slot_row(slot, false)));
        finished_rows.push_back(centred(save_slot_row(slot, true)));
    }
    // The game sets the screw 10 left of its label's start, level with the
    // middle of its capitals: the screw turns just left of the label.
    std::vector<int> screw;
    for (int turn = 0; turn < 8; ++turn) {
        const Canvas picture = screw_cursor(turn);
        screw.push_back(art(picture, picture.width() + 3, picture.height() / 2));
    }

    // The tools list's rows are made on "Default": the wrench's at frame 5
    // and on, one a level (a new game's wrench is level 1, each upgrade one
    // more). The game sets a row 66 right of the panel's corner: the rows
    // start 16 inside it, left of the description.
    std::vector<int> first(kWrenchRowFrame + kWrenchLevels - 1, generic(220));
    for (int level = 0; level < kWrenchLevels; ++level) {
        const Canvas row = tool_row(level < 2 ? std::string("Wrench") : "Wrench +" + std::to_string(level - 1));
        first[static_cast<std::size_t>(kWrenchRowFrame - 1 + level)] = art(row, 25, row.height() / 2);
    }
    default_animation = animation_json("Default", first);

    // Object212: the answers "No" (frame 9) and "Yes" (10) greyed, the chosen
    // one's "Nope" or "Yep"; the row marker (11, hidden); the slot badges
    // (12 to 16) and the finished game's badge (17).
    // The answers hang up from the game's point: the quit question puts
    // their plates just above the buttons' tops.
    auto answer = [this](const char* word, bool chosen) {
        const Canvas picture = answer_label(word, chosen);
        return art(picture, picture.width() / 2, picture.height() - 3);
    };
    std::vector<int> labels(17, generic(212));
    labels[8] = answer("No", false);
    labels[9] = answer("Yes", false);
    labels[10] = none;
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        labels[static_cast<std::size_t>(10 + slot)] = centred(slot_badge("Slot " + std::to_string(slot), demo_pictures::kGlyphScale));
    }
    labels[16] = centred(slot_badge("New game +", demo_pictures::kGlyphScale));
    // The key items tab's grid of tweaks: frame 1 an empty socket (tinted
    // by the game), frame t the tweak t owned.
    std::vector<int> tweaks = {centred(tweak_icon(0))};
    for (int tweak = 2; tweak <= kTweaks; ++tweak) tweaks.push_back(centred(tweak_icon(tweak)));
    special_sprite(212,
                   animation_json("Default", labels) + ", " + animation_json("Nope", {answer("No", true)}) +
                       ", " + animation_json("Yep", {answer("Yes", true)}) +
                       ", " + animation_json("Tweaks", tweaks) + unreached_roles(212, {"Help 0", "Help Balls"}),
                   0, 0);

    // Object226: the captions "Confirm" and "Back" (frames 1 and 2 of
    // "Extra") beside the keys (frames 5 and 6 of "kb") or the buttons
    // ("xb", "ps") that do it. The keys are those of jump and attack: they
    // confirm and go back on every screen that shows the prompts, where
    // Return and Escape close the statue's and the pause menu's screens.
    auto keys = [&](const char* confirm, const char* back, bool round) {
        std::vector<int> pictures(6, none);
        pictures[4] = centred(prompt_key(confirm, round));
        pictures[5] = centred(prompt_key(back, round));
        return pictures;
    };
    std::vector<int> captions(6, none);
    // A caption stands left of the key on its row.
    auto caption = [&](const char* word) {
        const Canvas picture = prompt_caption(word);
        return art(picture, picture.width() + 40, picture.height() / 2);
    };
    captions[0] = caption("Confirm");
    captions[1] = caption("Back");
    special_sprite(226,
                   animation_json("Default", {generic(226)}) + ", " + animation_json("Extra", captions) + ", " +
                       animation_json("kb", keys("X", "Z", false)) + ", " +
                       animation_json("xb", keys("A", "B", true)) + ", " + animation_json("ps", keys("X", "O", true)),
                   0, 0);

    // Object34: the digits 0 to 9 (frames 1 to 10) and the minus sign (11)
    // of every font a number display names.
    std::vector<int> digits;
    for (int d = 0; d <= 9; ++d) digits.push_back(centred(digit(d)));
    Canvas minus(7, 10);
    minus.fill_rect(1, 5, 5, 1, {255, 255, 255, 255});
    digits.push_back(centred(minus));
    std::string fonts = animation_json("Default", digits);
    for (int font = 0; font < kDigitFonts; ++font) fonts += ", " + animation_json(std::to_string(font), digits);
    special_sprite(34, fonts, 6, 10);

    // Object259: the cells of the map screen, named by the sides on which
    // they lead on into the same room (left, up, right, down); "Default"
    // before the screen shapes them.
    struct MapCell {
        const char* name;
        bool left, up, right, down;
    };
    const MapCell cells[] = {
        {"1", true, true, true, true},     {"2", true, true, false, true},   {"3", true, true, true, false},
        {"4", false, true, true, true},    {"5", true, false, true, true},   {"6", true, true, false, false},
        {"7", false, true, true, false},   {"8", false, false, true, true},  {"9", true, false, false, true},
        {"10", true, false, false, false}, {"11", false, true, false, false}, {"12", false, false, true, false},
        {"13", false, false, false, true}, {"14", true, false, true, false}, {"15", false, true, false, true},
        {"16", false, false, false, false},
    };
    std::string map = animation_json("Default", {art(map_cell(false, false, false, false), 0, 0)});
    for (const MapCell& cell : cells) {
        map += ", " + animation_json(cell.name, {art(map_cell(cell.left, cell.up, cell.right, cell.down), 0, 0)});
    }
    special_sprite(259, map, 16, 16);

    return animation_json("LastInterface", interface) + ", " + animation_json("SaveSlots", rows) + ", " +
           animation_json("SaveSlots2", finished_rows) + ", " + animation_json("Screw", screw, 12) + ", " +
           animation_json("Checkpoint2", {art(checkpoint_notice(), 0, 0)}) +
           unreached_roles(220, {"Enemies", "Faces", "Faces2", "Skip", "Tweaks", "keyitem", "Character Pointer"});
}

// The nine fonts share one set of white glyph pictures (the letter sprites
// are tinted when drawn); a font's frames past glyph 155 show a box.
void Maker::letter_glyphs() {
    int first_width = 0;
    for (int glyph = 1; glyph <= kGlyphCount + 1; ++glyph) {
        Canvas picture = demo_pictures::box_glyph();
        if (glyph == 1) {
            picture = demo_pictures::glyph("!", 0);
        } else if (glyph == 2) {
            picture = demo_pictures::space_glyph();
        } else if (glyph < kFirstAccentedGlyph) {
            picture = demo_pictures::glyph(std::string(1, static_cast<char>(glyph + 31)), 0);
        } else if (glyph <= kGlyphCount && kAccented[glyph - kFirstAccentedGlyph].code != 0) {
            const Accented& letter = kAccented[glyph - kFirstAccentedGlyph];
            picture = demo_pictures::glyph(letter.base, letter.mark);
        }
        image(kGlyphImageBase + glyph - 1, picture, 0, demo_pictures::kGlyphBaseLine);
        if (glyph == 1) {
            first_width = picture.width();
        }
    }
    std::map<int, int> drawn;  // glyph -> image
    int next = kPictureGlyphBase;
    for (const PictureGlyph& picture : kPictureGlyphs) {
        image(next, demo_pictures::picture_glyph(picture.rows), 0, demo_pictures::kGlyphBaseLine);
        drawn[picture.glyph] = next++;
    }
    std::string animations;
    for (int font = 0; font < static_cast<int>(std::size(kFontFrames)); ++font) {
        std::string frames;
        for (int glyph = 1; glyph <= kFontFrames[font]; ++glyph) {
            const auto picture = drawn.find(glyph);
            const int id = picture != drawn.end() ? picture->second : kGlyphImageBase + std::min(glyph, kGlyphCount + 1) - 1;
            if (glyph > 1) frames += ',';
            frames += std::to_string(id);
        }
        animations += std::string(font ? ", " : "") + "{\"name\": \"" + std::to_string(font) +
                      "\", \"directions\": [{\"speed\": 0, \"loops\": -1, \"frames\": [" + frames + "]}]}";
    }
    // Letters are made on glyph 1 of font 0; their size is that picture's,
    // so a letter is drawn unscaled.
    content_entries_.push_back(sprite_entry(object_type(kLetterType),
                                            animations + other_selected(kLetterType, animations, true), first_width,
                                            demo_pictures::kGlyphHeight));
}

// The glyphs of a UTF-8 text, or none when the font lacks a character.
std::optional<std::vector<int>> glyphs_of(std::string_view text) {
    std::vector<int> glyphs;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]) & 0x3F);
        at += static_cast<std::size_t>(length);
        if (code == ' ') {
            glyphs.push_back(2);
        } else if (code == '!') {
            glyphs.push_back(1);
        } else if (code > ' ' && code < 0x7F) {
            glyphs.push_back(static_cast<int>(code) - 31);
        } else if (auto letter = std::find_if(std::begin(kAccented), std::end(kAccented),
                                              [code](const Accented& a) { return a.code == code; });
                   letter != std::end(kAccented)) {
            glyphs.push_back(kFirstAccentedGlyph + static_cast<int>(letter - std::begin(kAccented)));
        } else if (auto picture = std::find_if(std::begin(kPictureGlyphs), std::end(kPictureGlyphs),
                                               [code](const PictureGlyph& p) { return p.code == code; });
                   picture != std::end(kPictureGlyphs)) {
            glyphs.push_back(picture->glyph);
        } else {
            return std::nullopt;
        }
    }
    return glyphs;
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
    // The screen draws its rows' glyphs at twice their size from their base
    // line: the first row's capitals stand from 302 down.
    const std::string prompt = "Choose your language";
    canvas.shadowed_text(130, 214, prompt, {200, 200, 210, 255}, 3);
    canvas.fill_rect(110, 274, 500, 2, {230, 190, 110, 120});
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

    // The area tune: a brisker walk in G over a plucked bass; it loops.
    const double walk[] = {392.00, 493.88, 587.33, 493.88, 440.00, 523.25, 659.25, 523.25,
                           392.00, 493.88, 587.33, 783.99, 739.99, 587.33, 440.00, 587.33};
    const double root[] = {98.00, 98.00, 110.00, 110.00, 123.47, 123.47, 146.83, 146.83};
    notes.clear();
    for (std::size_t k = 0; k < std::size(walk); ++k) {
        notes.push_back({k * 0.5, 0.3, walk[k], 0.3, 0.4});
        notes.push_back({k * 0.5 + 0.25, 0.2, walk[k] * 2.0, 0.12, 0.6});
    }
    for (std::size_t k = 0; k < std::size(root); ++k) {
        notes.push_back({k * 1.0, 0.6, root[k], 0.45, 0.5});
    }
    write("music_area", notes, Wave::Square, 8.0, 2);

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

// The dialogue tables: one row per line id, columns speaker, text and
// commands, all texts; a text is its glyph numbers joined by "|".
void Maker::dialogue_tables() {
    // A line feed in a text is the typer's line break item.
    auto glyph_list = [this](const std::string& text) {
        std::string list;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            const std::optional<std::vector<int>> glyphs = glyphs_of(line);
            if (!glyphs) {
                fail("the font lacks a character of \"" + line + "\"");
                return std::string();
            }
            list += joined(*glyphs, '|');
            if (end == text.size()) return list;
            list += "|{new}|";
            start = end + 1;
        }
    };
    const std::string speaker = glyph_list("Demo");
    for (const DialogueTable& table : kDialogueTables) {
        std::map<int, const MenuLine*> texts;
        for (const MenuLine& line : kMenuLines) texts[line.id] = &line;
        tools::ArrayGrid rows(kDialogueLines, 3, 1);
        for (int line = 1; line <= kDialogueLines; ++line) {
            const auto menu = texts.find(line);
            rows.at(line, 1) = tools::ArrayCell::of(speaker);
            std::string text = table.line;
            if (menu != texts.end()) {
                text = menu->second->texts[table.language];
            } else {
                text += ' ';
                text += std::to_string(line);
            }
            const bool at_once = menu != texts.end() && menu->second->at_once;
            rows.at(line, 2) = tools::ArrayCell::of((at_once ? std::string(kAtOncePace) + "|" : "") + glyph_list(text));
            rows.at(line, 3) = tools::ArrayCell::of(std::string());
        }
        const std::vector<std::uint8_t> bytes = rows.file_bytes();
        write_text(pack_ / "data" / table.file, std::string(bytes.begin(), bytes.end()));
    }
}

void Maker::scene_scripts() {
    tools::ArrayGrid lines(kSceneColumns, static_cast<int>(std::size(kIntroCave)), 1);
    int y = 0;
    for (const SceneLine& line : kIntroCave) {
        ++y;
        lines.at(2, y) = tools::ArrayCell::of(line.start);
        for (std::size_t k = 0; k < line.command.size(); ++k) {
            const std::string& word = line.command[k];
            const bool number = k > 0 && !word.empty() && std::all_of(word.begin(), word.end(), ::isdigit);
            lines.at(kSceneCommandColumn + static_cast<int>(k), y) =
                number ? tools::ArrayCell::of(std::atof(word.c_str())) : tools::ArrayCell::of(word);
        }
    }
    const std::vector<std::uint8_t> bytes = lines.file_bytes();
    write_text(pack_ / "data" / "scene" / "introcave", std::string(bytes.begin(), bytes.end()));
}

void Maker::music_folder() {
    const fs::path folder = pack_ / "data" / "music";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The track of the area music entry: field 3 of line 2n of the table.
    std::istringstream table{std::string(object_type(kAreaMusicTableType).text)};
    std::string line;
    for (int k = 0; k < 2 * kAreaMusicEntry; ++k) std::getline(table, line);
    std::istringstream fields(line);
    std::string field;
    for (int k = 0; k < 3; ++k) std::getline(fields, field, ',');
    const int area_track = std::atoi(field.c_str());
    if (area_track < 1 || area_track > kMusicTracks) {
        fail("area music entry " + std::to_string(kAreaMusicEntry) + " names no track of the music folder");
    }
    for (int track = 1; track <= kMusicTracks; ++track) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", track);
        write_text(folder / (number + std::string(track == area_track ? kAreaTrackName : kTitleTrackName)), "");
    }
}

void Maker::write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    if (!tools::write_binary_file(path.string(), std::vector<std::uint8_t>(text.begin(), text.end()))) {
        fail("cannot write " + path.string());
    }
}

int Maker::type_id_of(const std::string& name) const {
    for (const ObjectType& type : kObjectTypes) {
        if (type.name == name) return type.id;
    }
    return -1;
}

// The names of a sprite's animations in its content entry.
std::set<std::string> animation_names(const std::string& animations) {
    std::set<std::string> names;
    const std::string key = "{\"name\": \"";
    for (std::size_t at = animations.find(key); at != std::string::npos; at = animations.find(key, at + 1)) {
        const std::size_t from = at + key.size();
        names.insert(animations.substr(from, animations.find('"', from) - from));
    }
    return names;
}

void Maker::check_selected_animations() {
    std::set<std::string> reported;
    for (const tools::AnimationUse& use : selected_.uses) {
        if (use.guessed) continue;  // the labelled shape stands in
        const int id = type_id_of(use.type);
        const auto drawn = special_sprites_.find(id);
        if (drawn == special_sprites_.end()) continue;
        if (animation_names(drawn->second.animations).contains(use.animation)) continue;
        const std::string message = use.file + ":" + std::to_string(use.line) + ": type " + std::to_string(id) + " (" +
                                    use.type + ") selects animation \"" + use.animation +
                                    "\", which the demo pack does not draw";
        if (reported.insert(message).second) fail(message);
    }
}

bool Maker::run() {
    selected_ = tools::scan_animation_uses(game_sources_);
    if (selected_.uses.empty()) fail("no animation selections found under " + game_sources_.string());
    fs::create_directories(work_ / "art");
    fs::create_directories(work_ / "sounds");
    fs::create_directories(pack_ / "data");
    manifest_ << "# The demo content pack, written by demo_pack_maker: do not edit.\n";
    panel();
    room_art();
    title_art();
    type_pictures();
    check_selected_animations();
    letter_glyphs();
    localised_pictures();
    language_background();
    sounds();
    shader_pairs();
    dialogue_tables();
    music_folder();
    scene_scripts();

    std::string json = "{\n  \"_comment\": \"The demo content pack's content definitions, written by demo_pack_maker.\",\n"
                       "  \"types\": [\n";
    for (std::size_t k = 0; k < content_entries_.size(); ++k) {
        json += "    " + content_entries_[k] + (k + 1 < content_entries_.size() ? ",\n" : "\n");
    }
    json += "  ]\n}\n";
    write_text(pack_ / "content.json", json);
    write_text(work_ / "Assets.manifest", manifest_.str());
    // The tests tell a drawn picture from a type's labelled shape by it.
    write_text(work_ / "generic_images.txt", generic_images_.str());
    return ok_;
}

}  // namespace demo_pack_maker

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: demo_pack_maker <shader folder> <work folder> <pack folder> <game source folder>\n");
        return 2;
    }
    demo_pack_maker::Maker maker(argv[1], argv[2], argv[3], argv[4]);
    try {
        return maker.run() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo_pack_maker: %s\n", e.what());
        return 1;
    }
}
