/*
 * Checks that the runtime's objects come from and go back to one pool per type, and that a reused
 * block carries nothing over from its last life. The pools are reached through
 * ObjectPool<T>::instance() and outlive a single test, so most tests compare addresses and free
 * counts with what they have just allocated or released. That works because a pool hands back the
 * block released last, provided nothing else of that type is made or disposed in between. Further
 * tests cover what a FrameObject keeps itself: its lazily made strings and Values, its packed
 * position and its effect parameters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "render/effects.h"
#include "runtime/frame_object.h"
#include "runtime/frames.h"
#include "runtime/object_pool.h"
#include "runtime_test_support.h"

namespace pool_test {

// A type used by a single test, so that its pool starts at zero; allocating a Probe anywhere else
// in the process would break the exact totals below.
struct Probe {
    char bytes[24];
};
// Kept apart from Probe so that the reuse test draws on another pool and cannot disturb the totals
// of the growth test, whichever runs first.
struct ReuseProbe {
    long long words[3];
};

TEST(ObjectPool, GrowsIn32ThenDoublingChunksAndHandsOutTheLastBlockFirst) {
    ObjectPool<Probe>& pool = ObjectPool<Probe>::instance();
    ASSERT_EQ(pool.total(), 0);

    auto* first = static_cast<Probe*>(pool.allocate());
    EXPECT_EQ(pool.total(), 32);
    EXPECT_EQ(pool.free_count(), 31);
    // The chunk's blocks are pushed in ascending order: the first block
    // handed out is the chunk's last, and the next ones go down from it.
    auto* second = static_cast<Probe*>(pool.allocate());
    EXPECT_EQ(second, first - 1);

    // The blocks handed out are kept here, so that the test can empty the first chunk, force a
    // second and then give all 33 back.
    std::vector<void*> live{first, second};
    for (int i = 2; i < 32; ++i) {
        live.push_back(pool.allocate());
    }
    EXPECT_EQ(pool.free_count(), 0);
    // The 32nd block has the lowest address of the chunk, 31 places below the first one handed
    // out.
    EXPECT_EQ(static_cast<Probe*>(live.back()), first - 31);

    // The 33rd live block makes a chunk of 64, then 128.
    live.push_back(pool.allocate());
    // 32 + 64 blocks make 96, and the one just taken from the new chunk leaves 63 of its 64 free.
    EXPECT_EQ(pool.total(), 96);
    EXPECT_EQ(pool.free_count(), 63);
    EXPECT_EQ(pool.next_chunk(), 128);

    for (void* block : live) {
        pool.release(block);
    }
    // 63 unused blocks and 33 released ones make 96: releasing refills the free list but does not
    // shrink the pool.
    EXPECT_EQ(pool.free_count(), 96);
    EXPECT_EQ(pool.total(), 96);
}

TEST(ObjectPool, ReusesBlocksLastInFirstOut) {
    ObjectPool<ReuseProbe>& pool = ObjectPool<ReuseProbe>::instance();
    void* a = pool.allocate();
    void* b = pool.allocate();
    // b is released last, so it is the first to come back, and a follows.
    pool.release(a);
    pool.release(b);
    EXPECT_EQ(pool.allocate(), b);
    EXPECT_EQ(pool.allocate(), a);
}

TEST(FrameObjectPool, DisposingAndCreatingReturnsTheSameBlockWithFreshAlterables) {
    FrameObject* a = runtime_test::make_object(1, 2, 5);
    // One number, one string and one Value are written, so that a leftover of each sort would show
    // in the next instance.
    set_value(*a, 3, 42.0);
    set_string(*a, 63, "left over");
    value_cell(*a, 10).set_string("cell");
    Alterables* old_block = a->alterables;
    a->dispose();

    FrameObject* b = runtime_test::make_object(7, 8, 6);
    // Holds only while no other FrameObject is made or disposed between the dispose and this
    // creation.
    EXPECT_EQ(b, a);
    // The alterables block is reused too, and comes back empty.
    EXPECT_EQ(b->alterables, old_block);
    EXPECT_EQ(value(*b, 3), 0.0);
    EXPECT_EQ(string(*b, 63), "");
    EXPECT_FALSE(value_cell(*b, 10).is_string());
    EXPECT_EQ(value_cell(*b, 10).get_number(), 0.0);
    b->dispose();
}

// An instance that only counts and times must not carry the 128 strings
// and Values: a crowded room spawns such instances by the ten thousand.
TEST(FrameObjectPool, StringsAndValuesAreMadeOnlyByAWriteThatNeedsThem) {
    struct Case {
        const char* what;
        void (*use)(FrameObject&);
        // The groups of eight the use makes: strings, then Values.
        std::vector<int> string_groups;
        // Both lists must be in ascending order, as the loop below collects the groups from 0
        // upwards.
        std::vector<int> cell_groups;
    };
    const Case cases[] = {
        {"numbers only", [](FrameObject& o) { set_value(o, 5, 3.5); }, {}, {}},
        {"reads of every index",
         [](FrameObject& o) {
             // The const reference keeps these calls to plain reads; going through all the indexes
             // must still leave both lists empty.
             const FrameObject& read = o;
             for (int k = 0; k < Alterables::kCount; ++k) {
                 EXPECT_EQ(string(read, k), "");
                 EXPECT_EQ(value_cell(read, k).get_number(), 0.0);
                 EXPECT_FALSE(value_cell(read, k).is_string());
             }
         },
         {},
         {}},
        {"an empty text", [](FrameObject& o) { set_string(o, 2, ""); }, {}, {}},
        {"an empty piece", [](FrameObject& o) { append_string(o, 2, ""); }, {}, {}},
        {"a text", [](FrameObject& o) { set_string(o, 2, "x"); }, {0}, {}},
        {"a piece", [](FrameObject& o) { append_string(o, 63, "x"); }, {7}, {}},
        {"texts at a group's edges",
         [](FrameObject& o) {
             // With eight strings to a group, 7 / 8 is 0 while 8 / 8 and 15 / 8 are both 1, so
             // three texts make two groups.
             set_string(o, 7, "a");
             set_string(o, 8, "b");
             set_string(o, 15, "c");
         },
         {0, 1},
         {}},
        {"a Value", [](FrameObject& o) { value_cell(o, 7).set_number(1.0); }, {}, {0}},
        {"the last Value", [](FrameObject& o) { value_cell(o, 63).set_string("v"); }, {}, {7}},
    };
    for (const Case& c : cases) {
        FrameObject* o = runtime_test::make_object();
        c.use(*o);
        std::vector<int> string_groups;
        std::vector<int> cell_groups;
        for (int g = 0; g < Alterables::kGroups; ++g) {
            // An entry tests false until its group is made, which lets the test see allocations
            // that reading the strings would not reveal.
            if (o->alterables->strings[static_cast<std::size_t>(g)]) string_groups.push_back(g);
            if (o->alterables->cells[static_cast<std::size_t>(g)]) cell_groups.push_back(g);
        }
        EXPECT_EQ(string_groups, c.string_groups) << c.what;
        EXPECT_EQ(cell_groups, c.cell_groups) << c.what;
        o->dispose();
    }
}

TEST(FrameObjectPool, WrittenStringsAndValuesReadBackAndGoWithTheInstance) {
    FrameObject* a = runtime_test::make_object();
    append_string(*a, 0, "ab");
    append_string(*a, 0, "cd");
    set_string(*a, 63, "last");
    // Index 8 opens group 1, as index 63 opened group 7. The unwritten neighbours 1 and 9 read
    // below share a group with a written string and must still be empty.
    set_string(*a, 8, "next group");
    value_cell(*a, 1).set_string("cell");
    const FrameObject& read = *a;
    EXPECT_EQ(string(read, 0), "abcd");
    EXPECT_EQ(string(read, 63), "last");
    EXPECT_EQ(string(read, 8), "next group");
    EXPECT_EQ(string(read, 1), "");
    EXPECT_EQ(string(read, 9), "");
    EXPECT_EQ(value_cell(read, 1).get_string(), "cell");
    EXPECT_EQ(value_cell(read, 2).get_number(), 0.0);
    // Once the texts exist, an empty text overwrites like any other.
    set_string(*a, 63, "");
    EXPECT_EQ(string(read, 63), "");
    a->dispose();

    // The pool hands back the block just released, so a group that outlived the dispose would be
    // found here.
    FrameObject* b = runtime_test::make_object();
    for (int k = 0; k < Alterables::kCount; k += Alterables::kGroupSize) {
        EXPECT_FALSE(b->alterables->string_group_made(k)) << k;
    }
    EXPECT_EQ(string(*b, 0), "");
    // Making group 0 for index 4 must not bring back the "abcd" that the previous instance held at
    // index 0.
    set_string(*b, 4, "fresh");
    EXPECT_EQ(string(*b, 0), "");
    EXPECT_EQ(string(*b, 4), "fresh");
    b->dispose();
}

TEST(FrameObject, ConstructorLeavesNothingUnset) {
    // Construct over a dirty block: every field must be set by the constructor.
    void* block = ObjectPool<FrameObject>::instance().allocate();
    // The pattern makes a forgotten field read as garbage instead of a lucky zero, which fresh
    // memory could supply.
    std::memset(block, 0xab, sizeof(FrameObject));
    // Placement new runs the constructor on the pool's own block, so that dispose can give it back
    // as usual.
    auto* o = ::new (block) FrameObject(3, -4, 17);

    EXPECT_EQ(o->x, 3);
    EXPECT_EQ(o->y, -4);
    EXPECT_EQ(o->exact_x, 3.0);
    EXPECT_EQ(o->exact_y, -4.0);
    EXPECT_EQ(o->type_id, 17);
    EXPECT_EQ(o->flags, FrameObject::kVisible);
    EXPECT_EQ(o->layer, nullptr);
    EXPECT_EQ(o->prev, nullptr);
    EXPECT_EQ(o->next, nullptr);
    EXPECT_EQ(o->z_key, 0u);
    EXPECT_EQ(o->width, 0);
    EXPECT_EQ(o->height, 0);
    EXPECT_EQ(o->shape, nullptr);
    EXPECT_EQ(o->qualifiers, nullptr);
    EXPECT_EQ(o->frames, nullptr);
    EXPECT_EQ(o->effect_params, nullptr);
    EXPECT_EQ(o->effect_id, 0);
    EXPECT_EQ(o->blend_color, Color::white());
    ASSERT_NE(o->alterables, nullptr);
    EXPECT_EQ(o->get_name(), "Unspecified");
    o->dispose();
}

TEST(FrameObject, FixedValuesIdentifyLiveInstances) {
    FrameObject* a = runtime_test::make_object();
    FrameObject* b = runtime_test::make_object();
    EXPECT_EQ(a->get_fixed_value(), a->get_fixed_value());
    EXPECT_NE(a->get_fixed_value(), b->get_fixed_value());
    for (FrameObject* o : {a, b}) {
        // Neighbouring doubles just above 2 are about 4.4e-16 apart, so even this narrow range has
        // room for billions of distinct values.
        EXPECT_GE(o->get_fixed_value(), 2.0);
        EXPECT_LT(o->get_fixed_value(), 2.000002);
    }
    a->dispose();
    b->dispose();
}

TEST(FrameObject, PackedPositionIsTheTwoLittleEndianDoubles) {
    FrameObject* o = runtime_test::make_object();
    o->set_position(1.5, -2.25);
    const std::string packed = o->pack_position();
    ASSERT_EQ(packed.size(), 16u);
    // 1.5 is 0x3ff8000000000000 as an IEEE double, written here lowest byte first.
    const unsigned char one_and_half[8] = {0, 0, 0, 0, 0, 0, 0xf8, 0x3f};
    EXPECT_EQ(std::memcmp(packed.data(), one_and_half, 8), 0);

    FrameObject* p = runtime_test::make_object();
    p->unpack_position(packed);
    EXPECT_EQ(p->exact_x, 1.5);
    EXPECT_EQ(p->exact_y, -2.25);
    // The whole position is the exact one plus 0.5, truncated: 1.5 + 0.5 gives 2.
    EXPECT_EQ(p->x, 2);
    EXPECT_EQ(p->y, -1);  // trunc(-2.25 + 0.5)
    // A text too short to be a packed position leaves the position alone.
    p->unpack_position("short");
    EXPECT_EQ(p->exact_x, 1.5);
    o->dispose();
    p->dispose();
}

// Parameter 122 carries the mirroring as a sum: 255 for a negative width, 255 * 256 = 65280 for a
// negative height, 65535 for both and 0 for neither. Without an effect id, or with kEffectOff set,
// no parameters are created at all.
TEST(FrameObjectEffects, MirroringGoesToParameter122OnlyWhenAnEffectDraws) {
    Image image;
    image.width = 8;
    image.height = 8;

    struct Case {
        int effect_id;
        std::uint32_t flags;
        int width;
        int height;
        bool creates_params;
        double mirrored;
    };
    const Case cases[] = {
        {0, 0, -40, 30, false, 0},
        {5, FrameObject::kEffectOff, -40, 30, false, 0},
        {5, 0, -40, 30, true, 255},
        {5, 0, 40, -30, true, 65280},
        {5, 0, -40, -30, true, 65535},
        {5, 0, 40, 30, true, 0},
    };
    for (const Case& c : cases) {
        FrameObject* o = runtime_test::make_object();
        o->effect_id = c.effect_id;
        o->flags |= c.flags;
        o->width = c.width;
        o->height = c.height;
        o->draw_image_with_effect(image, 0, 0, Color::white(), 0.0f, 1.0f, 1.0f);
        EXPECT_EQ(effect_active, 0);
        // Ends the test on a mismatch, since the reads below would otherwise go through a null
        // effect_params.
        ASSERT_EQ(o->effect_params != nullptr, c.creates_params) << c.effect_id << " " << c.flags;
        if (c.creates_params) {
            EXPECT_TRUE(o->effect_params->has(122));
            EXPECT_EQ(o->effect_params->get(122), c.mirrored);
        }
        o->dispose();
    }
}

// begin_effect puts the id in the shared effect_active and writes the mirroring as well.
// end_effect has to reset effect_active, or the effect would still count as active after the
// instance is done.
TEST(FrameObjectEffects, BeginAndEndEffectBracketTheActiveEffect) {
    FrameObject* o = runtime_test::make_object();
    o->effect_id = 9;
    o->width = -1;
    o->begin_effect();
    EXPECT_EQ(effect_active, 9);
    EXPECT_EQ(o->effect_params->get(122), 255.0);
    o->end_effect();
    EXPECT_EQ(effect_active, 0);
    o->dispose();
}

// Channel n fills byte n of the colour, counted from the lowest, under an alpha of 0xff. That sets
// the top bit, so the signed number is negative: 0xff00000a is -16777216 + 10 = -16777206.
TEST(FrameObjectEffects, ColourChannelsAreStoredWithOpaqueAlphaAsSignedNumbers) {
    FrameObject* o = runtime_test::make_object();
    o->set_effect_color_channel(7, 0, 10);
    EXPECT_EQ(o->effect_params->get(7), -16777206.0);  // 0xff00000a
    o->set_effect_color_channel(7, 2, 1);
    EXPECT_EQ(o->effect_params->get(7), static_cast<double>(static_cast<std::int32_t>(0xff01000au)));
    // 300 is 0x12c, so 0x2c lands in the second byte while the two channels set earlier stay:
    // 0xff012c0a.
    o->set_effect_color_channel(7, 1, 300);  // only the byte is kept
    EXPECT_EQ(o->effect_params->get(7), static_cast<double>(static_cast<std::int32_t>(0xff012c0au)));
    o->dispose();
}

}  // namespace pool_test

#include "runtime/array.h"
#include "runtime/hashtable.h"

namespace pool_test_kinds {

// Arrays and hashtables leave through their own kind's pool, running their
// destructors (a hashtable frees its entries, an array its cells).
TEST(ObjectPool, ArraysAndHashtablesGoBackToTheirOwnPools) {
    auto* array = create_in_pool<Array>(0, 0, 3);
    array->resize(2, 2, 1);
    array->set_string_2d(1, 1, "cell");
    // Read while the array is still live, so that the dispose must raise it by exactly one.
    const int array_free = ObjectPool<Array>::instance().free_count();
    array->dispose();
    EXPECT_EQ(ObjectPool<Array>::instance().free_count(), array_free + 1);
    EXPECT_EQ(create_in_pool<Array>(0, 0, 3), array);  // last in, first out
    array->dispose();

    auto* table = create_in_pool<Hashtable>(0, 0, 143);
    table->insert_string("key", "text");
    const int table_free = ObjectPool<Hashtable>::instance().free_count();
    table->dispose();
    EXPECT_EQ(ObjectPool<Hashtable>::instance().free_count(), table_free + 1);
    auto* again = create_in_pool<Hashtable>(0, 0, 143);
    EXPECT_EQ(again, table);
    // The block is the one that held "key", so this fails if an entry survives the dispose and the
    // new construction.
    EXPECT_FALSE(again->has_key("key"));
    again->dispose();
}

}  // namespace pool_test_kinds
