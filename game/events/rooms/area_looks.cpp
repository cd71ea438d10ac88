// The last steps of a room's area settings: marker tiles turned into live
// objects, the area's backdrop look (a stack of gradient sprites, tiled
// pattern backdrops and effects on layer "Far", chosen by the look number
// of the room file), and the rain overlays.
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/events/rooms/rooms.h"
#include "game/events/rooms/weather.h"
#include "runtime/backdrop.h"

namespace area_looks_cpp {

// Two tables drive the work: tile rules pair a tile set and a frame range with a replacing
// function, and look rows pair a range of look numbers with pieces to create and an optional last
// step. Look pieces, the extra objects of the last steps and the rain overlays go through
// make_piece, which also works out their sizes at that moment. The caller replaces the marker
// tiles first, then builds the look, then adds the rain, and finally brings the tiles on layer
// "Far" to the front, so that the new backdrops do not cover them. Look 18 also hands its ring
// number and ray angle on through global values.
constexpr int kLookClouds = 5;

// ---------------------------------------------------------------------------
// Tile replacements.

struct TileRule {
    // Compared with the tile's animation name, so a set is written as text although the names are
    // digits.
    const char* set;
    // Both ends belong to the range, so a rule for a single frame gives the same number twice.
    int first;
    int last;
    void (*replace)(Frames&, Sprite&);
};

// Each coordinate truncated.
Sprite& object_at_tile(Frames& frames, Sprite* (*creator)(int, int), const Sprite& tile, int layer) {
    return spawn_at(frames, creator, tile.exact_x, tile.exact_y, layer);
}

// The tile stays; the new piece is placed directly in front of it, so the two are seen together.
void add_front_piece(Frames& frames, Sprite& tile) {
    Sprite& piece = object_at_tile(frames, create_object_62, tile, kLayerFront);
    piece.move_to_back();
    piece.move_to_back();
    piece.move_front(tile);
}

// The tile goes last, because the piece takes its position and its place in the drawing order from
// it.
void add_overlay_and_drop_tile(Frames& frames, Sprite& tile) {
    Sprite& piece = object_at_tile(frames, create_object_91, tile, kLayerFront);
    piece.move_to_back();
    piece.move_front(tile);
    tile.destroy();
}

// The eyes look the way the tile's frame says, mirrored with the tile.
void set_eyes_animation(const Sprite& tile, Sprite& eyes) {
    constexpr const char* kEyes[] = {"EyesL", "EyesC1", "EyesC2", "EyesR"};
    // Frames 99 to 102 become indices 0 to 3, so frame 101 gives index 2, "EyesC2". Nothing checks
    // the index here: the rule for set "9" keeps it in range, and a wider rule needs more names in
    // the array.
    eyes.set_animation(kEyes[tile.get_frame() - 99]);
}

void replace_eyes_tile(Frames& frames, Sprite& tile) {
    Sprite& eyes = object_at_tile(frames, create_object_91, tile, kLayerFront);
    eyes.move_to_back();
    eyes.move_front(tile);
    eyes.set_angle(tile.get_angle());
    // Only the sign of the tile's width is taken: the eyes keep their own size, and a tile with a
    // negative width, which is a mirrored one, turns theirs negative too.
    eyes.set_width(eyes.get_scaled_width() * static_cast<float>(sign_of(tile.get_scaled_width())));
    tile.destroy();
    set_eyes_animation(tile, eyes);
}

// Unlike the other replacements, this one stays on the tile's own layer, with "Far" standing in
// for a tile that has none. It takes over the tile's full width and height, signs included, so a
// mirrored tile gives a mirrored piece.
void replace_ivory_tile(Frames& frames, Sprite& tile) {
    const int layer = tile.layer != nullptr ? tile.layer->index : kLayerFar;
    Sprite& ivory = object_at_tile(frames, create_object_91, tile, layer);
    ivory.move_to_back();
    ivory.move_front(tile);
    ivory.set_animation("Ivory Color");
    ivory.set_width(tile.get_scaled_width());
    ivory.set_height(tile.get_scaled_height());
    tile.destroy();
}

void flash_tile(Frames&, Sprite& tile) { tile.flash(0.1f, 0.0f); }

// The sets all differ, so a tile meets at most one rule. A second rule for the same set needs a
// frame range of its own, or it would also act on tiles the first one has handled.
constexpr TileRule kTileRules[] = {
    {"3", 3, 3, add_front_piece},          {"4", 42, 43, add_front_piece},
    {"8", 86, 86, add_overlay_and_drop_tile}, {"9", 99, 102, replace_eyes_tile},
    {"10", 51, 51, replace_ivory_tile},    {"5", 94, 96, flash_tile},
};

// ---------------------------------------------------------------------------
// Looks.

// A size: base x factor + add, the base one of the frame's and view's sizes.
enum class Base { kNone, kOne, kW, kH, kG25, kG26, kG48, kG49 };
// The formula is kept instead of a number because the frame and view sizes are known only when a
// room is built, while the tables are made once.
struct Size {
    Base base = Base::kNone;  // kNone: left as created
    double factor = 1;
    double add = 0;
};
// The pixel count goes into the factor over a base of one: px(384) is 1 x 384 + 0.
constexpr Size px(double n) { return {Base::kOne, n, 0}; }
constexpr Size kFrameW{Base::kW};
constexpr Size kFrameH{Base::kH};
constexpr Size kViewW{Base::kG48};
constexpr Size kViewH{Base::kG49};

// kImageTwice sets twice the image's own size and is applied before the animation is chosen;
// kScaledTwice doubles the current size and is applied after it.
enum class Grow { kNone, kImageTwice, kScaledTwice };

struct Rgb {
    int r = -1, g = 0, b = 0;  // r -1: the colour is left alone
};

// One object of a look, created at (0, 0) on layer "Far"; the fields are
// applied in their order here.
struct Piece {
    // The id handed to create_object_by_id. The effects list's number serves as the id of an
    // effect object as well.
    int type;
    double a = kUnset;  // value A
    Grow grow = Grow::kNone;
    const char* animation = nullptr;
    int frame = 0;  // 0: none forced
    Size width{};
    Size height{};
    // Scale and offset reach pattern backdrops only; on a sprite they are ignored. A negative
    // scale_y, as in look 7, still counts as set, because only scale_x is tested.
    float scale_x = 0, scale_y = 0;  // pattern scale, 0: none
    float offset_x = 0, offset_y = 0;
    Rgb colour{};
    // Below zero the alpha is left as created, so 0 can still be asked for.
    int alpha = -1;
    // Written to the effect type's value slot, so it belongs only on pieces made from the effects
    // list.
    double effect_type = kUnset;
    double c = kUnset;  // value C
    // Far outside the values in use, so that 0 stays a value a piece can set. It is only copied
    // and never calculated with, which makes the exact comparisons in make_piece reliable.
    static constexpr double kUnset = -1e300;
};

// Shared by looks 5 and 6. Value A runs from 2 to 5 on the type 236 sprites because the rows of
// both looks have already given 1 to theirs.
constexpr Piece kGradientStack[] = {
    {.type = 236, .a = 2, .frame = 2, .width = px(1280), .height = kFrameH, .colour = {0, 38, 127}},
    {.type = 159, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = -128},
    {.type = 236, .a = 3, .frame = 2, .width = px(1280), .height = {Base::kH, 0.5}, .colour = {0, 32, 88}},
    {.type = 158, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = -128},
    {.type = 236, .a = 4, .frame = 2, .width = px(1280), .height = {Base::kH, 0.5}, .colour = {0, 24, 68}},
    {.type = 144, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = -128},
    {.type = 236, .a = 5, .frame = 2, .width = px(1280), .height = kFrameH, .colour = {0, 15, 43}},
    {.type = 160, .width = kViewW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = -112},
};

// A row of the look table: the looks it serves, its objects, then a step.
struct LookRow {
    // Ranges may overlap, and every matching row is built in table order: look 4 gets the row for
    // 3 to 4 and then its own, look 13 the row for 11 to 13 and then the one for 13 to 14.
    int first;
    int last;
    std::vector<Piece> pieces;
    // Runs once the row's pieces exist. The pointer is the first of them that is a sprite, and
    // null when there is none, as for look 18 with its empty list, so a step that uses it must
    // either check it or belong to a row that surely makes a sprite.
    void (*then)(Frames&, Sprite* first_sprite) = nullptr;
};

// Takes the sprite only to fit the signature of a row's last step; the same goes for the haze
// below.
void spawn_look_clouds(Frames& frames, Sprite*) { spawn_drifting_clouds(frames, kLookClouds); }
void add_desert_haze(Frames& frames, Sprite*) { spawn_desert_haze(frames); }
// Declared ahead because the table names these steps, while their bodies need make_piece, which
// comes after it.
void add_gradient_stack(Frames& frames, Sprite*);
void build_area_look_15_to_17(Frames& frames, Sprite* first);
void build_area_look_18(Frames& frames, Sprite*);

// Built on the first call and kept for the rest of the run, so nothing that depends on the current
// room may be worked out in it; sizes stay formulas and the steps read the room's state
// themselves.
const std::vector<LookRow>& look_table() {
    static const std::vector<LookRow> rows = {
        {1, 1,
         {{.type = 236, .a = 1, .grow = Grow::kImageTwice},
          {.type = 236, .a = 2, .frame = 2, .height = px(384), .colour = {0, 92, 144}},
          {.type = 239, .width = kFrameW, .height = px(256), .scale_x = 2, .scale_y = 2, .offset_y = 64},
          {.type = 238, .width = kFrameW, .height = px(256), .scale_x = 2, .scale_y = 2, .offset_y = 65},
          {.type = 237, .width = kFrameW, .height = px(256), .scale_x = 2, .scale_y = 2, .offset_y = 65}}},
        {2, 2,
         {{.type = 251, .width = kFrameW, .height = kFrameH, .scale_x = 2, .scale_y = 2},
          {.type = 252, .width = kFrameW, .height = kFrameH}}},
        {3, 4,
         {{.type = 236, .a = 1, .frame = 4, .width = px(1280), .height = px(752)},
          {.type = 236, .a = 3, .grow = Grow::kScaledTwice, .animation = "Sun"},
          {.type = 236, .a = 4, .frame = 2, .width = px(1024), .height = px(96), .colour = {255, 243, 160}}}},
        {4, 4, {{.type = 90, .width = {Base::kG48, 1, 128}, .height = {Base::kG26, 1, -16}}}, add_desert_haze},
        {3, 3,
         {{.type = 84, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = -128},
          {.type = 90, .width = {Base::kG25, 1, 64}, .height = {Base::kG26, 1, -16}},
          {.type = 83, .width = kFrameW, .height = px(256), .scale_x = 2, .scale_y = 2, .offset_y = -64},
          {.type = 236, .a = 2, .frame = 2, .width = px(1280), .height = px(384), .colour = {246, 225, 110}},
          {.type = 18, .width = kFrameW, .height = px(256), .scale_x = 2, .scale_y = 2, .offset_y = 65}}},
        {5, 5, {{.type = 236, .a = 1, .frame = 4, .width = px(1280), .height = px(752)}}, add_gradient_stack},
        {6, 6, {{.type = 236, .a = 1, .frame = 6, .width = px(1280), .height = px(720)}}, add_gradient_stack},
        {7, 7,
         {{.type = 207, .width = kFrameW, .height = kFrameH, .scale_x = 2, .scale_y = 2},
          {.type = 205, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = 128},
          {.type = 236, .a = 2, .frame = 2, .height = px(384), .colour = {43, 8, 34}},
          {.type = 193, .width = kFrameW, .height = kFrameH, .scale_x = 2, .scale_y = 2},
          {.type = 206, .width = kFrameW, .height = px(1020), .scale_x = 2, .scale_y = 2, .offset_y = 256},
          {.type = 203, .width = kFrameW, .height = px(256), .scale_x = 2, .scale_y = 2, .offset_y = 64},
          {.type = 203, .a = 1, .width = kFrameW, .height = px(256), .scale_x = 2, .scale_y = -2, .offset_y = 64},
          {.type = 236, .a = 20, .frame = 2, .height = px(384), .colour = {25, 3, 28}}}},
        {8, 8,
         {{.type = 9, .width = kFrameW, .height = kFrameH, .scale_x = 2, .scale_y = 2, .colour = {127, 127, 127}},
          {.type = 204, .width = kFrameW, .height = kFrameH, .colour = {127, 127, 127}}}},
        {9, 9, {{.type = 236, .a = 1, .frame = 6, .width = px(1280), .height = px(720)}}, spawn_look_clouds},
        {10, 10,
         {{.type = 9, .width = kFrameW, .height = kFrameH, .scale_x = 2, .scale_y = 2, .colour = {196, 32, 0}},
          {.type = 204, .width = kFrameW, .height = kFrameH, .colour = {196, 32, 0}}}},
        {11, 13,
         {{.type = 236, .a = 1, .frame = 2, .width = px(1280), .height = px(752), .colour = {75, 94, 91}},
          {.type = 236, .a = 2, .grow = Grow::kImageTwice, .frame = 8},
          {.type = 52, .a = 1, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = 132},
          {.type = 51, .width = kFrameW, .height = px(1024), .scale_x = 2, .scale_y = 2, .offset_y = 258},
          {.type = 52, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = 132,
           .colour = {153, 179, 201}}}},
        {13, 14,
         {{.type = 66, .width = kFrameW, .height = kFrameH, .scale_x = 2, .scale_y = 2, .offset_y = -256},
          {.type = 65, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = -128},
          {.type = 64, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = -128}}},
        {14, 14,
         {{.type = kEffectsList, .frame = 23, .width = px(1280), .height = px(720), .colour = {5, 19, 52},
           .effect_type = kDarkOverlayEffect}},
         [](Frames&, Sprite* dark) { dark->move_to_back(); }},
        {15, 17, {{.type = 236, .a = 1, .grow = Grow::kScaledTwice, .frame = 9}}, build_area_look_15_to_17},
        {18, 18, {}, build_area_look_18},
        {19, 19,
         {{.type = kEffectsList, .frame = 23, .width = kViewW, .height = kViewH, .colour = {17, 0, 0},
           .effect_type = kLook19GlowEffect},
          {.type = 208, .width = kViewW, .height = kViewH, .scale_x = 2, .scale_y = 2},
          {.type = 184, .width = kViewW, .height = kViewH, .scale_x = 2, .scale_y = 2, .offset_y = -176},
          {.type = kEffectsList, .animation = "Default3", .frame = 14, .effect_type = kLook19CornerEffect},
          {.type = kEffectsList, .animation = "Default3", .frame = 15, .effect_type = kLook19PieceEffect},
          {.type = 209, .width = kFrameW, .height = px(256), .scale_x = 2, .scale_y = 2, .offset_y = -64}}},
        {20, 20,
         {{.type = 236, .a = 1, .grow = Grow::kScaledTwice, .frame = 11},
          {.type = 181, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_x = 640,
           .offset_y = 132, .colour = {123, 13, 39}},
          {.type = 193, .width = kFrameW, .height = kFrameH, .scale_x = 2, .scale_y = 2, .c = 1},
          {.type = 193, .width = kFrameW, .height = kFrameH, .scale_x = 2, .scale_y = 2}}},
    };
    return rows;
}

// With a play width of 400, the size {kG48, 1, 128} gives 400 x 1 + 128 = 528, and {kH, 0.5} is
// half the frame's height.
double size_of(Frames& frames, const Size& s) {
    double base = 0;
    switch (s.base) {
        // Callers test for kNone first and leave the size alone, so this 0 is not used as a size.
        case Base::kNone: return 0;
        case Base::kOne: base = 1; break;
        case Base::kW: base = frames.frame_width; break;
        case Base::kH: base = frames.frame_height; break;
        case Base::kG25: base = global(frames, kGlobalViewWidth); break;
        case Base::kG26: base = global(frames, kGlobalViewHeight); break;
        case Base::kG48: base = global(frames, kGlobalPlayWidth); break;
        case Base::kG49: base = global(frames, kGlobalPlayHeight); break;
    }
    return base * s.factor + s.add;
}

void set_colour(FrameObject& o, const Rgb& c) {
    // Red decides alone, and 0 counts as a colour: {0, 38, 127} is applied, the default -1 is not.
    if (c.r >= 0) tint(o, c.r, c.g, c.b);
}

// Creates the object and applies the piece's fields in a fixed order, since later ones build on
// earlier ones or override them. Sprites and pattern backdrops each take the fields they
// understand; an object that is neither still gets its values, colour and alpha.
FrameObject& make_piece(Frames& frames, const Piece& p, double x = 0, double y = 0, int layer = kLayerFar) {
    FrameObject& o = *frames.add_instance(create_object_by_id(p.type, double_to_int(x), double_to_int(y)), layer);
    auto* sprite = dynamic_cast<Sprite*>(&o);
    auto* backdrop = dynamic_cast<PatternBackdrop*>(&o);
    // Values A and C are the object's value slots 0 and 2, whatever its type uses them for.
    if (p.a != Piece::kUnset) set_value(o, 0, p.a);
    if (sprite != nullptr) {
        // Measured on the image the sprite was created with, before the animation changes: an
        // image 640 wide gives a width of 1280.
        if (p.grow == Grow::kImageTwice) {
            sprite->set_width(static_cast<float>(sprite->get_image_width() * 2));
            sprite->set_height(static_cast<float>(sprite->get_image_height() * 2));
        }
        if (p.animation != nullptr) sprite->set_animation(p.animation);
        // Has to follow the animation, so that the size doubled is the one the sprite has with it,
        // as for the "Sun" piece.
        if (p.grow == Grow::kScaledTwice) {
            sprite->set_width(sprite->get_scaled_width() * 2);
            sprite->set_height(sprite->get_scaled_height() * 2);
        }
        if (p.frame != 0) sprite->force_frame(p.frame);
        // Comes after the growing, so a given size wins over it. Width and height are tested
        // separately: a piece with only a height, like the second one of look 1, keeps its width.
        if (p.width.base != Base::kNone) sprite->set_width(static_cast<float>(size_of(frames, p.width)));
        if (p.height.base != Base::kNone) sprite->set_height(static_cast<float>(size_of(frames, p.height)));
    }
    if (backdrop != nullptr) {
        // Pattern backdrops take whole pixels, so the result is converted to an integer here,
        // while sprites keep the fraction.
        if (p.width.base != Base::kNone) backdrop->set_width(double_to_int(size_of(frames, p.width)));
        if (p.height.base != Base::kNone) backdrop->set_height(double_to_int(size_of(frames, p.height)));
        if (p.scale_x != 0) backdrop->set_pattern_scale(p.scale_x, p.scale_y);
        // One offset other than zero is enough to set both, the other then being 0.
        if (p.offset_x != 0 || p.offset_y != 0) backdrop->set_pattern_offset(p.offset_x, p.offset_y);
    }
    set_colour(o, p.colour);
    if (p.alpha >= 0) set_alpha(o, p.alpha);
    if (p.effect_type != Piece::kUnset) set_value(o, kEffectsType, p.effect_type);
    if (p.c != Piece::kUnset) set_value(o, 2, p.c);
    return o;
}

void add_gradient_stack(Frames& frames, Sprite*) {
    for (const Piece& p : kGradientStack) make_piece(frames, p);
}

// The row has already made the sky sprite, passed in as first. Two progress flags then decide the
// rest independently: without kDarkCity come a backdrop and four line lights, with kMotherFlag a
// glow over the view, and look 17 adds one more backdrop in either case.
void build_area_look_15_to_17(Frames& frames, Sprite* first) {
    Store p = progress(frames);
    const bool dark_city = p.has(kDarkCity);
    if (!dark_city) {
        make_piece(frames, {.type = 193, .width = kFrameW, .height = kFrameH, .scale_x = 2, .scale_y = 2});
        constexpr struct {
            int frame;
            double variable;
        } kLights[] = {{108, 0}, {110, 240}, {109, 380}, {110, 520}};
        for (const auto& light : kLights) {
            FrameObject& e = make_piece(
                frames, {.type = kEffectsList, .animation = "Default2", .frame = light.frame, .effect_type = kLineLightEffect});
            // Set here because a piece has no field for this value; it is what tells the four
            // lights apart, two of them sharing frame 110.
            set_value(e, kEffectsVariable, light.variable);
        }
    }
    if (p.has(kMotherFlag)) {
        // The cast is unchecked, so type 135 has to be one whose creator makes a sprite. The 64
        // added each way makes the glow larger than the play area.
        auto& glow = static_cast<Sprite&>(make_piece(frames, {.type = 135,
                                                              .width = {Base::kG48, 1, 64},
                                                              .height = {Base::kG49, 1, 64},
                                                              .alpha = 102}));
        set_value(glow, 0, 40);
        if (dark_city) {
            glow.force_frame(2);
            // Replaces the frame 9 that the table gave the sky sprite. This happens only with both
            // flags set, as the test sits inside the one for kMotherFlag.
            if (first != nullptr) first->force_frame(10);
        }
    }
    if (room_look(frames) == 17) {
        make_piece(frames,
                   {.type = 131, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2, .offset_y = 128});
    }
}

// The view centre, in single precision.
struct Point {
    float x, y;
};
// The reference object marks the view's left and top edges, so half the play size is added: at x
// 100 with a play width of 400 the centre is at 300.
Point view_centre(Frames& frames) {
    const Sprite& r = reference_object(frames);
    return {static_cast<float>(global(frames, kGlobalPlayWidth)) * 0.5f + static_cast<float>(r.exact_x),
            static_cast<float>(global(frames, kGlobalPlayHeight)) * 0.5f + static_cast<float>(r.exact_y)};
}
// Places a piece at the view's centre instead of (0, 0). The cast is unchecked, so the piece's
// type must be a sprite.
Sprite& ray_sprite(Frames& frames, const Piece& p) {
    const Point c = view_centre(frames);
    return static_cast<Sprite&>(make_piece(frames, p, c.x, c.y));
}

// Takes its input from global values: the counter must hold the ring number and kGlobalScratch3
// must be 0 on entry.
void spawn_look_18_ray_ring(Frames& frames) {
    const double ring = global(frames, kGlobalCounter);
    for (int i = 0; i < 4; ++i) {
        // Raised before it is used, so the four rays stand at 90, 180, 270 and 360 degrees.
        add_global(frames, kGlobalScratch3, 90);
        Sprite& ray = ray_sprite(frames, {.type = 182, .colour = {253, 176, 48}});
        set_value(ray, 0, ring);
        set_value(ray, 1, ring);
        ray.set_angle(static_cast<float>(global(frames, kGlobalScratch3)));
        // Rings 1 to 3 use the frame of their own number. Frame 4 is the separate centre piece, so
        // the fourth ring takes frame 3 again, enlarged: a width of 100 becomes 135.
        if (ring == 4) {
            ray.force_frame(3);
            ray.set_width(ray.get_scaled_width() * 1.35f);
            ray.set_height(ray.get_scaled_height() * 1.35f);
        } else {
            ray.force_frame(double_to_int(ring));
        }
    }
}

void spawn_look_18_sparkle(Frames& frames) {
    Sprite& sparkle = ray_sprite(frames, {.type = 182, .frame = 5});
    set_value(sparkle, 2, random(360));
    // The 5 is a floor under the random part, which keeps this value away from zero.
    set_value(sparkle, 1, 5 + random(10));
    sparkle.set_angle(static_cast<float>(random(360)));
    // Only the width is fixed; the height stays that of the frame, which make_piece has already
    // forced.
    sparkle.set_width(900);
}

// Makes sixteen rays in four rings, then the centre piece and four sparkles.
void spawn_look_18_rays(Frames& frames) {
    for (int ring = 1; ring <= 4; ++ring) {
        set_global(frames, kGlobalCounter, ring);
        // Reset for each ring, as the rays keep adding to it; without this the angles would grow
        // past a full turn from the second ring on.
        set_global(frames, kGlobalScratch3, 0);
        spawn_look_18_ray_ring(frames);
    }
    ray_sprite(frames, {.type = 182, .frame = 4, .colour = {254, 231, 113}, .alpha = 153});
    for (int i = 0; i < 4; ++i) spawn_look_18_sparkle(frames);
}

// Builds the whole look, as its row has no pieces: a sheet the size of the view, the rays, then
// the pattern backdrops. It overwrites the counter and kGlobalScratch3, leaving 4 and 360 in them,
// so a caller cannot keep values there across this call.
void build_area_look_18(Frames& frames, Sprite*) {
    set_global(frames, kGlobalCounter, 0);
    ray_sprite(frames, {.type = 182, .frame = 6, .width = kViewW, .height = kViewH, .colour = {242, 184, 125}});
    spawn_look_18_rays(frames);
    make_piece(frames, {.type = 183, .width = kViewW, .height = px(256), .scale_x = 2, .scale_y = 2,
                        .colour = {253, 193, 92}, .alpha = 204});
    // Two backdrops of type 181 share size and offset; value A of 1 and the colour set this one
    // apart from the next.
    make_piece(frames, {.type = 181, .a = 1, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2,
                        .offset_x = 640, .offset_y = 132, .colour = {254, 144, 55}});
    make_piece(frames, {.type = 181, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2,
                        .offset_x = 640, .offset_y = 132, .colour = {245, 110, 68}});
    make_piece(frames, {.type = 180, .width = kFrameW, .height = px(512), .scale_x = 2, .scale_y = 2,
                        .offset_y = 129, .colour = {247, 91, 33}});
}

}  // namespace area_looks_cpp

void replace_marker_tiles(Frames& frames) {
    using namespace area_looks_cpp;
    // The whole tile list is walked once for each rule, so all tiles of one rule are handled
    // before the next rule starts.
    for (const TileRule& rule : kTileRules) {
        each_instance(frames, kTileList, [&](Sprite& tile) {
            if (tile.is_animation(rule.set) && in_range(tile.get_frame(), rule.first, rule.last)) {
                rule.replace(frames, tile);
            }
        });
    }
}

void build_area_look(Frames& frames) {
    using namespace area_looks_cpp;
    const double look = room_look(frames);
    for (const LookRow& row : look_table()) {
        // Goes on to the next row instead of stopping at a match, because a look may be spread
        // over several rows. A look number outside all ranges, such as 0, builds nothing.
        if (!in_range(look, row.first, row.last)) continue;
        Sprite* first = nullptr;
        for (const Piece& p : row.pieces) {
            FrameObject& o = make_piece(frames, p);
            // Pieces that are not sprites give null here, so the search goes on with the next
            // piece.
            if (first == nullptr) first = dynamic_cast<Sprite*>(&o);
        }
        if (row.then != nullptr) row.then(frames, first);
    }
}

// Called only when the rain value is at least 1. At exactly 1 there are two overlays, one on the
// text layer and one on "Far"; above that only the one on "Far".
void add_rain_overlays(Frames& frames) {
    using namespace area_looks_cpp;
    // Twice the frame's height, so a frame 720 high gets overlays of 1440.
    const Size double_height{Base::kH, 2};
    if (progress(frames).number(kRain) == 1) {
        make_piece(frames, {.type = 189, .width = kFrameW, .height = double_height, .scale_x = 2, .scale_y = 2,
                            .alpha = 127},
                   0, 0, kLayerText);
    }
    make_piece(frames,
               {.type = 188, .width = kFrameW, .height = double_height, .scale_x = 2, .scale_y = 2, .alpha = 102});
}

void spawn_drifting_clouds(Frames& frames, int count) {
    for (int i = 0; i < count; ++i) {
        Sprite& cloud = spawn_at(frames, create_Effects, 0, 0, kLayerFar);
        // Has to come before the random values, since the image width read below should be that of
        // this frame.
        cloud.force_frame(47);
        // The range is the play width plus the cloud's own width: an image 200 wide in a play
        // width of 400 draws from 600. The cloud itself is created at (0, 0), so its spread lies
        // in these values and not in its position.
        set_value(cloud, kEffectsVariable, random(double_to_int(cloud.get_image_width() + global(frames, kGlobalPlayWidth))));
        set_value(cloud, kEffectsVariable2, random(double_to_int(global(frames, kGlobalViewHeight))));
        // Starts at 300 and adds a random part of up to 200, so the clouds differ from one another
        // without any falling below 300.
        set_value(cloud, kEffectsVariable3, 300 + random(200));
        set_value(cloud, kEffectsType, kDriftingCloudEffect);
        set_alpha(cloud, 153);
    }
}
