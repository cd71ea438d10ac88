#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/definitions/object_names.h"
#include "game/definitions/object_type_table.h"

namespace object_names_test {

TEST(ObjectNames, EveryTypeNameYieldsItsOwnId) {
    std::set<unsigned> slots;
    for (const ObjectType& type : kObjectTypes) {
        SCOPED_TRACE(type.name);
        EXPECT_EQ(get_object_type_by_name(type.name), type.id);
        unsigned slot = hash_object_name(type.name.data(), type.name.size());
        EXPECT_LT(slot, kObjectNameSlots);
        slots.insert(slot);
    }
    EXPECT_EQ(slots.size(), static_cast<size_t>(kObjectTypeCount));
}

TEST(ObjectNames, NamesUsedByParameterStrings) {
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"NPC", 86},       {"Robin", 116},   {"Scroll", 161},       {"Effects", 87},    {"N_White", 262},
        {"N_Mina", 71},    {"N_Controller", 245}, {"Object0", 0},   {"Object4", 4},     {"Object268", 268},
        {"Object104", 104}, {"Object118", 118},  {"Object205", 205}, {"N_Black", 263},  {"N_Black2", 94},
    };
    for (const Case& c : cases) EXPECT_EQ(get_object_type_by_name(c.name), c.id) << c.name;
}

TEST(ObjectNames, AnythingElseYieldsMinusOne) {
    const std::string cases[] = {
        "",
        "npc",          // no case folding
        "NPc",
        "ROBIN",
        "Robin2",       // a name with one byte more
        "Robi",         // and one byte less
        "Robin ",
        " Robin",
        "Object",
        "Object269",    // the qualifier groups have no names
        "Object276",
        "Object016",
        "Object1000",
        "object0",
        "N_",
        "N_Elro4",
        "Demo\xe9",     // bytes above 127
        "\xff\xfe\xfd",
        std::string("NPC\0", 4),  // an embedded zero byte is part of the name
        std::string("\0", 1),
    };
    for (const std::string& name : cases) EXPECT_EQ(get_object_type_by_name(name), -1) << '"' << name << '"';
}

TEST(ObjectNames, EveryNearMissOfEveryNameIsRejected) {
    // One byte added, dropped or changed in case: most of these are no type
    // name; the few that are ("Object1" + "0") must find their own row.
    std::set<std::string_view> names;
    for (const ObjectType& type : kObjectTypes) names.insert(type.name);
    for (const ObjectType& type : kObjectTypes) {
        std::string name(type.name);
        std::string variants[] = {name + "x", name.substr(0, name.size() - 1), name + "0",
                                  std::string(1, static_cast<char>(name[0] ^ 0x20)) + name.substr(1)};
        for (const std::string& variant : variants) {
            int got = get_object_type_by_name(variant);
            if (names.count(variant)) {
                ASSERT_GE(got, 0) << variant;
                EXPECT_EQ(object_type(got).name, variant);
            } else {
                EXPECT_EQ(got, -1) << variant;
            }
        }
    }
}

}  // namespace object_names_test
