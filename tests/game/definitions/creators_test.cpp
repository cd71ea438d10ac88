/*
 * Creates objects through the creator functions and checks the state they start with: size,
 * groups, collision mode, effect, alterable values, array cells and texts. The fixture content is
 * loaded first, since creators take animations and images from it, and types it leaves out show
 * the placeholder. Most tests compare lone objects with tables of expected values and dispose of
 * them. The last tests place objects in a frame with one layer, to check lists, collisions, what
 * outlives a frame, and the defaults that empty lists return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_test_support.h"
#include "game/definitions/creators.h"
#include "game/definitions/list_defaults.h"
#include "game/definitions/object_type_table.h"
#include "render/effects.h"
#include "runtime/collision.h"
#include "runtime/default_instances.h"
#include "runtime/frames.h"
#include "runtime/tick.h"

namespace creators_test {

using definitions_test::ContentWorkspace;

// Copies an object's group ids out of a list that ends with 0. A null pointer means no groups and
// gives an empty vector; a list of 269, 274, 0 gives 269 and 274.
std::vector<int> qualifiers_of(const FrameObject& object) {
    std::vector<int> out;
    for (const int* q = object.qualifiers; q != nullptr && *q != 0; ++q) out.push_back(*q);
    return out;
}

class Creators : public ContentWorkspace {
protected:
    // The base SetUp comes first: it enters the test's own folder and writes the asset file, and
    // loading checks the images against that file. In the other order the types would turn into
    // placeholders.
    void SetUp() override {
        ContentWorkspace::SetUp();
        load_content();
    }
};

// One row per sprite type, chosen so that the collision modes, group lists, effects and both
// initial visibilities occur.
TEST_F(Creators, SpriteTypesTakeTheirRowAndContent) {
    // How a row's mode shows in the flags: kOff sets the object's collisions-off flag, kBox sets
    // the box test, kPoint sets the box test and the point test together, and kMask sets none of
    // the three.
    enum Collision { kMask, kOff, kBox, kPoint };
    struct Case {
        Sprite* (*create)(int, int);
        int id;
        int width, height;
        std::vector<int> groups;
        Collision collision;
        // The flags expected apart from kStopped, which is masked out in the comparison and
        // checked by itself.
        std::uint32_t sprite_flags;
        bool visible;
        const char* animation;
        // The current frame counts from 1, so 2 means the animation begins on its second image.
        int frame;
        int effect_id;
    };
    const Case cases[] = {
        {create_NPC, 86, 64, 64, {274}, kBox, 0x2, false, "Default", 1, 0},
        {create_Effects, 87, 122, 122, {269}, kBox, 0x2, true, "Default", 1, 0},
        {create_Robin, 116, 126, 148, {269}, kMask, 0x2, true, "Idle", 1, 38},
        {create_Mother, 67, 32, 96, {}, kBox, 0x2, false, "Default", 1, 0},
        {create_object_0, 0, 32, 32, {}, kOff, 0x2, true, "Default", 1, 0},  // no content: placeholder
        {create_object_46, 46, 16, 16, {274}, kMask, 0x2, true, "Default", 1, 31},
        {create_object_68, 68, 8, 8, {}, kPoint, 0x2, false, "Default", 1, 0},
        {create_object_141, 141, 20, 20, {269}, kMask, 0x82, false, "Default", 1, 40},
        {create_object_61, 61, 32, 32, {269, 270, 274}, kOff, 0x0, true, "Default", 1, 0},
        {create_object_190, 190, 40, 24, {272}, kMask, 0x2, true, "Default", 2, 0},
        {create_object_229, 229, 32, 32, {272, 273}, kMask, 0x2, false, "Default", 2, 0},
        {create_object_260, 260, 48, 96, {269, 274}, kBox, 0x2, true, "1", 1, 0},
        {create_object_69, 69, 96, 96, {269, 274}, kMask, 0x2, true, "Kerthunk", 1, 0},
        {create_object_219, 219, 64, 64, {}, kBox, 0x2, true, "Closed", 1, 0},
        {create_N_Controller, 245, 56, 56, {269, 270, 274, 276}, kMask, 0x2, true, "Default", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(object_type(c.id).name));
        // The two coordinates differ in size and sign, so a creator that swaps them or loses the
        // sign is noticed.
        Sprite* s = c.create(5, -7);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->type_id, c.id);
        EXPECT_EQ(s->x, 5);
        EXPECT_EQ(s->y, -7);
        // The position is held twice, as whole numbers and as doubles, and both must start at the
        // same place.
        EXPECT_EQ(s->exact_x, 5.0);
        EXPECT_EQ(s->exact_y, -7.0);
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->height, c.height);
        EXPECT_EQ(qualifiers_of(*s), c.groups);
        EXPECT_EQ((s->flags & FrameObject::kCollisionsOff) != 0, c.collision == kOff);
        // A point test is expected to have the box flag as well, so kPoint counts on both sides
        // here and the next line tells it from kBox.
        EXPECT_EQ((s->sprite_shape.flags & CollisionShape::kBoxTest) != 0, c.collision == kBox || c.collision == kPoint);
        EXPECT_EQ((s->sprite_shape.flags & CollisionShape::kPointTest) != 0, c.collision == kPoint);
        EXPECT_EQ(s->sprite_flags & ~Sprite::kStopped, c.sprite_flags);
        EXPECT_EQ(s->is_visible(), c.visible);
        EXPECT_EQ(s->get_animation_name(), c.animation);
        EXPECT_EQ(s->get_frame(), c.frame);
        // The animation runs from the initial frame.
        EXPECT_EQ(s->sprite_flags & Sprite::kStopped, 0u);
        EXPECT_EQ(s->effect_id, c.effect_id);
        EXPECT_EQ(s->blend_color, Color::white());
        EXPECT_EQ(s->flags & FrameObject::kKeptAcrossFrames, 0u);
        // Objects made here are in no frame's lists, so the test disposes of them itself.
        s->dispose();
    }
}

TEST_F(Creators, InitialAlterablesAreThoseOfTheType) {
    Sprite* npc = create_NPC(0, 0);
    // The table lists 48 numbers and C++ fills the other 16 with 0, so values 48 to 63 are checked
    // to be 0 too. Counting from 0, the last number listed is value 47, which starts at 3.
    const double npc_values[64] = {0, 0, 0, 0, 10, 10, 0, 0, 600, 1500, 64, 64, 0, 0, 2000, 2000, 0, 1,
                                   0, 0, 0, 0, 0,  0,  0, 0, 1,   0,    0,  1,  0, 0, 0,    0,    0, 0,
                                   0, 0, 0, 0, 0,  0,  1, 0, 0,   0,    0,  3};
    for (int k = 0; k < 64; ++k) EXPECT_EQ(value(*npc, k), npc_values[k]) << "value " << k;
    for (int k = 0; k < 64; ++k) EXPECT_EQ(string(*npc, k), k >= 1 && k <= 4 ? "0" : "") << "string " << k;
    npc->dispose();

    Sprite* corner = create_N_Corner(0, 0);
    EXPECT_EQ(string(*corner, 0), "\"");
    corner->dispose();

    // The level controller also holds the string "0" in its Value 0.
    Sprite* controller = create_object_233(0, 0);
    EXPECT_EQ(value(*controller, 7), -1.0);
    EXPECT_EQ(value(*controller, 13), 1.0);
    EXPECT_EQ(string(*controller, 0), "0");
    EXPECT_EQ(string(*controller, 13), "0");
    EXPECT_EQ(string(*controller, 14), "");
    // The text "0" and the number 0 are easily taken for each other when read as a value. Asking
    // the cell itself shows which one it holds; its neighbour, cell 1, is a number.
    EXPECT_TRUE(value_cell(*controller, 0).is_string());
    EXPECT_EQ(value_cell(*controller, 0).text(), "0");
    EXPECT_FALSE(value_cell(*controller, 1).is_string());
    controller->dispose();

    Sprite* object260 = create_object_260(0, 0);
    EXPECT_EQ(value(*object260, 5), 100.0);
    // This is the four-letter text "null", not an absent string.
    EXPECT_EQ(string(*object260, 0), "null");
    object260->dispose();
}

// Parameters sit in slots in the order in which the creator sets them, and get looks one up by its
// key. The test checks both the order of the slots and the values found by key.
TEST_F(Creators, EffectParametersAreSetInTheTypesOrder) {
    Sprite* robin = create_Robin(0, 0);
    ASSERT_NE(robin->effect_params, nullptr);
    const EffectParams& p = *robin->effect_params;
    // Eight colours first, then six numbers.
    const int keys[] = {125, 120, 85, 80, 175, 170, 135, 130, 21, 16, 36, 113, 94, 90};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(p.slots[static_cast<size_t>(i)].key, keys[i]) << i;
    // The key -1 marks a slot that is not in use, so exactly fourteen parameters were set.
    EXPECT_EQ(p.slots[14].key, -1);
    // A colour is stored as a signed 32-bit number inside a double: opaque black, 0xff000000, is
    // -16777216 and opaque white is -1. Without the signed cast the expected numbers would be
    // large positive ones and match nothing.
    const double black = static_cast<double>(static_cast<std::int32_t>(0xff000000u));
    const double white = static_cast<double>(static_cast<std::int32_t>(0xffffffffu));
    EXPECT_EQ(p.get(125), black);
    EXPECT_EQ(p.get(120), white);
    // The comparison is exact, about 0.627 in full double precision. A value that had passed
    // through a float would differ.
    EXPECT_EQ(p.get(16), 160.0 / 255.0);
    EXPECT_EQ(p.get(36), 1.0);
    robin->dispose();

    Sprite* mendelejev = create_N_Mendelejev(0, 0);
    ASSERT_NE(mendelejev->effect_params, nullptr);
    EXPECT_EQ(mendelejev->effect_id, 40);
    EXPECT_EQ(mendelejev->effect_params->get(14), 1.0);
    EXPECT_EQ(mendelejev->effect_params->get(4), 180.0 / 255.0);
    EXPECT_EQ(mendelejev->effect_params->slots[3].key, 111);
    EXPECT_EQ(value(*mendelejev, 1), 90.0);
    mendelejev->dispose();

    // An effect without parameters makes no table.
    Sprite* plain_effect = create_object_46(0, 0);
    // Type 46 does have an effect, number 31 in the sprite table above. The null pointer therefore
    // means an effect without parameters, not the absence of an effect.
    EXPECT_EQ(plain_effect->effect_params, nullptr);
    plain_effect->dispose();
}

// Two types have a second creator. Both creators of a pair give the same type id and share most
// starting values, but differ in size for type 2 and in two strings for type 233.
TEST_F(Creators, TheTwoConstructorsOfTypes2And233) {
    Sprite* start_helper = create_object_2(0, 0);
    Sprite* level_helper = create_object_2_variant2(0, 0);
    EXPECT_EQ(start_helper->width, 24);
    EXPECT_EQ(start_helper->height, 96);
    EXPECT_EQ(level_helper->width, 78);
    EXPECT_EQ(level_helper->height, 118);
    for (Sprite* s : {start_helper, level_helper}) {
        EXPECT_EQ(s->type_id, 2);
        EXPECT_EQ(s->qualifiers, nullptr);
        // Compares addresses, not contents: both variants must look at the same animation table of
        // their type and not at copies.
        EXPECT_EQ(s->animations.data(), start_helper->animations.data());
        EXPECT_FALSE(s->is_visible());
        EXPECT_EQ(value(*s, 11), 1.0);
        EXPECT_EQ(value(*s, 13), 1.0);
        EXPECT_EQ(value(*s, 14), 1.0);
        EXPECT_EQ(string(*s, 4), "0");
        EXPECT_NE(s->sprite_shape.flags & CollisionShape::kBoxTest, 0u);
    }
    start_helper->dispose();
    level_helper->dispose();

    Sprite* level_controller = create_object_233(0, 0);
    Sprite* start_controller = create_object_233_variant2(0, 0);
    EXPECT_EQ(string(*level_controller, 1), "house");
    EXPECT_EQ(string(*level_controller, 2), "29+");
    EXPECT_EQ(string(*start_controller, 1), "isi");
    EXPECT_EQ(string(*start_controller, 2), "3+");
    // What the pair has in common, including the text "0" held in Value 0. Strings 1 and 2,
    // checked above, are where the two differ.
    for (Sprite* s : {level_controller, start_controller}) {
        EXPECT_EQ(s->type_id, 233);
        EXPECT_EQ(s->width, 32);
        EXPECT_EQ(string(*s, 3), "0");
        EXPECT_EQ(value(*s, 7), -1.0);
        EXPECT_EQ(value_cell(*s, 0).text(), "0");
    }
    level_controller->dispose();
    start_controller->dispose();
}

TEST_F(Creators, AnimationsRunFromTheirInitialFrame) {
    // Type 190 starts on frame 2 of three at speed 8, animating.
    Sprite* s = create_object_190(0, 0);
    ASSERT_EQ(s->get_frame_count(), 3);
    EXPECT_EQ(s->get_frame(), 2);
    // Frame numbers count from 1 and the vector from 0, so frame 2 is entry 1.
    EXPECT_EQ(s->image, get_image(s->direction->frames[1].image_id));
    // frame_delta is shared by the whole program. It is put back right after the one update,
    // before any check, so later tests see the old value.
    const double saved = frame_delta;
    frame_delta = 1.0 / 8.0;
    // At speed 8 a step of 1/8 advances the animation by 8 x 1/8 = 1 frame, from 2 to 3.
    s->update_animation();
    frame_delta = saved;
    EXPECT_EQ(s->get_frame(), 3);
    s->dispose();
}

TEST_F(Creators, PatternBackdropTypes) {
    struct Case {
        PatternBackdrop* (*create)(int, int);
        int id;
        int width, height;
        // True for a type that the fixture file leaves out, which then has the placeholder's size
        // as well.
        bool placeholder_image;
        std::vector<int> groups;
        Color blend;
        int effect_id;
    };
    const Color grey{40, 40, 40, 255};
    const Case cases[] = {
        {create_object_9, 9, 256, 64, false, {275}, Color::white(), 0},
        {create_object_90, 90, 128, 128, false, {275}, Color::white(), 39},
        {create_object_213, 213, 320, 180, false, {}, grey, 0},
        {create_object_18, 18, kPlaceholderImageSize, kPlaceholderImageSize, true, {275}, Color::white(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PatternBackdrop* b = c.create(3, 4);
        EXPECT_EQ(b->type_id, c.id);
        EXPECT_EQ(b->width, c.width);
        EXPECT_EQ(b->height, c.height);
        // The collision box must span the same width as the object. Its right edge is exclusive:
        // x2 - x1 is the width with nothing added.
        EXPECT_EQ(b->box_shape.box.x2 - b->box_shape.box.x1, c.width);
        ASSERT_NE(b->image, nullptr);
        // Checks whether the image is the placeholder, in both directions: a type with content
        // must not show it, and type 18 must.
        EXPECT_EQ(b->image->id == kPlaceholderImageId, c.placeholder_image);
        EXPECT_EQ(b->image->id, object_content(c.id).image_id);
        EXPECT_EQ(qualifiers_of(*b), c.groups);
        EXPECT_EQ(b->blend_color, c.blend);
        EXPECT_EQ(b->effect_id, c.effect_id);
        b->dispose();
    }
    // Type 90 is the row with an effect, and the one whose parameter is checked here, since the
    // table above compares just the effect's id.
    PatternBackdrop* b = create_object_90(0, 0);
    ASSERT_NE(b->effect_params, nullptr);
    EXPECT_EQ(b->effect_params->get(43), 0.01);
    b->dispose();
}

TEST_F(Creators, TheNineSliceType) {
    NineSlice* n = create_object_174(1, 2);
    EXPECT_EQ(n->type_id, 174);
    EXPECT_EQ(n->image, get_image(7));
    EXPECT_EQ(n->width, 59);
    EXPECT_EQ(n->height, 66);
    // The box starts at the object's x of 1, so its right edge is 1 + 59 = 60.
    EXPECT_EQ(n->box_shape.box.x2, 1 + 59);
    // The margins take 16 + 22 = 38 pixels in both directions, which leaves 21 by 28 pixels of the
    // 59 by 66 for the middle part.
    EXPECT_EQ(n->margin_left, 16);
    EXPECT_EQ(n->margin_right, 22);
    EXPECT_EQ(n->margin_top, 16);
    EXPECT_EQ(n->margin_bottom, 22);
    const double values[6] = {0, 0, 38, 40, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(value(*n, k), values[k]);
    n->dispose();
}

// Arrays must have their full size from the start, with cells that can be read before anything has
// been written.
TEST_F(Creators, ArrayTypesStartWithTheirCells) {
    struct Case {
        Array* (*create)(int, int);
        int x, y, z;
        bool shared;
        bool kept;
    };
    const Case cases[] = {
        {create_object_37, 9, 10, 1, false, true},
        {create_object_36, 3, 12, 1, false, false},
        {create_object_261, 1, 1, 1, true, true},
        {create_object_154, 12, 3, 1, true, true},
        {create_object_103, 100, 101, 2, false, true},
    };
    for (const Case& c : cases) {
        Array* a = c.create(0, 0);
        SCOPED_TRACE(a->type_id);
        EXPECT_EQ(a->x_size, c.x);
        EXPECT_EQ(a->y_size, c.y);
        EXPECT_EQ(a->z_size, c.z);
        // Array and FrameObject have separate members called flags, so the class is named in both
        // checks. Reading the other member would test an unrelated bit.
        EXPECT_EQ((a->Array::flags & Array::kShared) != 0, c.shared);
        EXPECT_EQ((a->FrameObject::flags & FrameObject::kKeptAcrossFrames) != 0, c.kept);
        // Every corner cell is a number 0, and is a real cell: it keeps what is written.
        for (int x : {1, c.x}) {
            for (int y : {1, c.y}) {
                EXPECT_FALSE(a->get_3d(x, y, c.z).is_string());
                EXPECT_EQ(a->get_3d(x, y, c.z).get_number(), 0.0);
            }
        }
        a->set_double_3d(c.x, c.y, c.z, 7.5);
        EXPECT_EQ(a->get_3d(c.x, c.y, c.z).get_number(), 7.5);
        // One step past the x size still reads as the number 0, even though the last cell within
        // the size has just been set to 7.5.
        EXPECT_EQ(a->get_3d(c.x + 1, 1, 1).get_number(), 0.0);
        a->dispose();
    }
}

TEST_F(Creators, TextHoldersHashtablesAndThePlainObject) {
    TextHolder* presets = create_object_93(0, 0);
    // The length counts both characters of every line break. The checks below sample the start and
    // the end, so a changed line ending would show.
    EXPECT_EQ(presets->text.size(), 1473u);
    // The 31 characters are a heading of 17, its line break of 2, a row of 11 and the first
    // character of the next line break.
    EXPECT_EQ(presets->text.substr(0, 31), "--- 1 = BLOCKROCK\r\n1,3525,23,1\r");
    EXPECT_EQ(presets->text.substr(presets->text.size() - 12), "\r\n1,3536,6,1");
    EXPECT_NE(presets->flags & FrameObject::kKeptAcrossFrames, 0u);
    presets->dispose();

    TextHolder* placeholder = create_object_14(0, 0);
    EXPECT_EQ(placeholder->text, "Text");
    EXPECT_EQ(placeholder->flags & FrameObject::kKeptAcrossFrames, 0u);
    placeholder->dispose();

    TextHolder* help = create_object_224(0, 0);
    EXPECT_EQ(help->text.substr(0, 36), "Press two numbers and then \"Home\"\r\nt");
    help->dispose();

    Hashtable* store = create_object_143(0, 0);
    EXPECT_EQ(store->type_id, 143);
    EXPECT_NE(store->flags & FrameObject::kKeptAcrossFrames, 0u);
    EXPECT_FALSE(store->has_key("anything"));
    store->dispose();

    PlainObject* plain = create_object_16(8, 9);
    EXPECT_EQ(plain->type_id, 16);
    EXPECT_EQ(plain->x, 8);
    EXPECT_NE(plain->flags & FrameObject::kKeptAcrossFrames, 0u);
    plain->dispose();
}

// Walks the whole type table in both directions of the rule: a type that exists merely as a list
// has no creator, and any other type has one that makes an object of that id at the given place.
TEST_F(Creators, LookupByIdCoversExactlyTheCreatableTypes) {
    int creatable = 0;
    for (const ObjectType& type : kObjectTypes) {
        SCOPED_TRACE(std::string(type.name));
        ObjectCreator creator = get_object_creator(type.id);
        if (type.kind == ObjectKind::ListOnly) {
            // For such a type both the lookup and the creation by id give null, so callers have to
            // check the result before using it.
            EXPECT_EQ(creator, nullptr);
            EXPECT_EQ(create_object_by_id(type.id, 0, 0), nullptr);
            continue;
        }
        ++creatable;
        ASSERT_NE(creator, nullptr);
        FrameObject* object = creator(11, 12);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->type_id, type.id);
        EXPECT_EQ(object->x, 11);
        EXPECT_EQ(object->y, 12);
        object->dispose();
    }
    // Pins the total, because the loop alone would still pass if types were changed to the
    // list-only kind by mistake.
    EXPECT_EQ(creatable, 261);
    EXPECT_EQ(get_object_creator(-1), nullptr);
    // Group lists use the ids 269 to 276, and a group cannot be created. The first and the last of
    // them are tried here, along with a negative id above.
    EXPECT_EQ(get_object_creator(269), nullptr);
    EXPECT_EQ(create_object_by_id(276, 0, 0), nullptr);
    // The named creator and the looked-up one make the same type.
    FrameObject* robin = create_object_by_id(116, 0, 0);
    EXPECT_EQ(static_cast<Sprite*>(robin)->get_animation_name(), "Idle");
    robin->dispose();
}

// Adds a frame of 2560 by 1440 with a single layer, for tests that need objects to be in lists.
// The layer has to exist before it is set up, and place puts objects into it.
class CreatorsInAFrame : public Creators {
protected:
    void SetUp() override {
        Creators::SetUp();
        frames.frame_width = 2560;
        frames.frame_height = 1440;
        frames.resize_layers(1);
        frames.setup_layer(0, 1.0, 1.0, true, 0, 0, "Sprites");
        // Sets what the lists return while they have no instances, which ListDefaults checks.
        fill_list_defaults(frames);
    }
    FrameObject* place(FrameObject* object) { return frames.place_instance(object, frames.layer(0)); }

    Frames frames;
};

TEST_F(CreatorsInAFrame, HiddenTypesAreListedAndCollide) {
    FrameObject* a = place(create_NPC(100, 100));
    FrameObject* b = place(create_NPC(120, 110));
    FrameObject* off = place(create_object_0(100, 100));
    FrameObject* far = place(create_NPC(400, 400));
    EXPECT_FALSE(a->is_visible());
    // Three NPCs were placed, all hidden, and the object of type 0 is counted under its own type.
    // The group's count is the same because type 0 belongs to no group.
    EXPECT_EQ(frames.list(86).instance_count(), 3);
    EXPECT_EQ(frames.list(kGroupRoomContent).instance_count(), 3);
    // Both boxes are 64 by 64 and lie 20 and 10 pixels apart, so they share an area of 44 by 54.
    // The third NPC is 300 pixels away and shares none.
    EXPECT_TRUE(a->overlaps(*b));
    EXPECT_FALSE(a->overlaps(*far));
    // Collisions off: nothing overlaps it, whatever its images.
    EXPECT_FALSE(a->overlaps(*off));
    EXPECT_FALSE(off->overlaps(*a));
}

TEST_F(CreatorsInAFrame, OnlyKeptTypesOutliveTheFrame) {
    for (const ObjectType& type : kObjectTypes) {
        // Creation gives null for types without a creator, and those are skipped. The others get
        // one instance each.
        if (FrameObject* object = create_object_by_id(type.id, 0, 0)) place(object);
    }
    frames.clear_frame();
    int kept = 0;
    for (const ObjectType& type : kObjectTypes) {
        SCOPED_TRACE(std::string(type.name));
        EXPECT_EQ(frames.list(type.id).instance_count(), type.kept_across_frames ? 1 : 0);
        kept += type.kept_across_frames;
    }
    // The loop compares the lists with the table's own flags, so it would follow a wrong flag. The
    // fixed total catches a flag that was changed by accident.
    EXPECT_EQ(kept, 26);
}

TEST_F(CreatorsInAFrame, ListDefaults) {
    const FrameObject* sprite = &default_sprite_instance();
    const FrameObject* backdrop = &default_backdrop_instance();
    // Nothing has been placed, so first_instance falls back to the list's default: a shared sprite
    // or backdrop. Arrays and the nine-slice type have no default and give null.
    EXPECT_EQ(frames.list(86).first_instance(), sprite);
    EXPECT_EQ(frames.list(9).first_instance(), backdrop);
    EXPECT_EQ(frames.list(37).first_instance(), nullptr);
    EXPECT_EQ(frames.list(174).first_instance(), nullptr);
    for (int id : {4, 53}) EXPECT_EQ(frames.list(id).default_instance(), sprite) << id;
    for (int id : {85, 201}) EXPECT_EQ(frames.list(id).default_instance(), backdrop) << id;
    for (int id : {13, 25, 98, 164}) EXPECT_EQ(frames.list(id).default_instance(), nullptr) << id;
    // The group lists mix types, and their default follows the kind of their members: 275 is the
    // group the backdrops above carry, and the other seven use the sprite.
    for (int group = 269; group <= 276; ++group) {
        EXPECT_EQ(frames.list(group).default_instance(), group == 275 ? backdrop : sprite) << group;
    }
    // The sprite lists the runtime animates: the 170 sprite types and ids 4 and 53.
    EXPECT_EQ(frames.sprite_lists().size(), 172u);
}

}  // namespace creators_test
