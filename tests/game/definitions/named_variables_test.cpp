/*
 * Tests the tables that map a type's variable names to alterable values and strings, first through
 * find_named_variable and then through the two setters built on such tables. The lookup tests need
 * no instance; the setter tests write into a small recording type whose maps show which side and
 * which index were touched. Printed output is captured around each setter call, because a hit must
 * be silent and a miss must print one line and write nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/definitions/named_variables.h"
#include "game/definitions/object_type_table.h"

namespace named_variables_test {

// Stands in for an instance: records what the setters write.
struct Alterables {
    // Maps make an untouched index differ from one written with zero or with an empty string,
    // which a plain array could not show.
    std::map<int, double> values;
    std::map<int, std::string> strings;
};
// These two sit in the same namespace as Alterables, so the generic setters can find them by
// argument-dependent lookup when given this type as the instance.
void set_value(Alterables& a, int k, double x) { a.values[k] = x; }
void set_string(Alterables& a, int k, const std::string& s) { a.strings[k] = s; }

// Only one capture of standard output can be active at a time, so `run` must not start another.
std::string capture_log(const std::function<void()>& run) {
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}

// The names here are in lower case because the lookup itself does not fold case: "Health" is among
// the misses of the next test, while the setters accept "MoveDir" and "STRING".
TEST(NamedVariables, NamesFindTheirAlterables) {
    struct Case {
        const NamedVariableTable* table;
        const char* name;
        // Values and strings are numbered separately, so an index means nothing without its slot:
        // for NPC, "health" is value 4 and "startpos" is string 4.
        AlterableSlot slot;
        int index;
    };
    const Case cases[] = {
        {&kMotherVariables, "character", AlterableSlot::Value, 41},
        {&kMotherVariables, "character2", AlterableSlot::Value, 42},
        {&kMotherVariables, "movetext", AlterableSlot::String, 0},
        {&kMotherVariables, "move8", AlterableSlot::Value, 53},
        {&kEffectsVariables, "movedir", AlterableSlot::Value, 6},
        {&kEffectsVariables, "string", AlterableSlot::String, 0},
        {&kEffectsVariables, "variable9", AlterableSlot::Value, 29},
        {&kNpcVariables, "health", AlterableSlot::Value, 4},
        {&kNpcVariables, "usurperlive", AlterableSlot::Value, 51},
        {&kNpcVariables, "startpos", AlterableSlot::String, 4},
        {&kRandomsVariables, "id", AlterableSlot::Value, 2},
        {&kRandomsVariables, "string2", AlterableSlot::String, 1},
        {&kDemoVariables, "uid", AlterableSlot::Value, 0},
        {&kDemoVariables, "movex2", AlterableSlot::Value, 30},
        {&kDemoVariables, "patrol", AlterableSlot::String, 2},
        {&kRobinVariables, "quad", AlterableSlot::Value, 32},
        {&kRobinVariables, "interact", AlterableSlot::String, 0},
        {&kScrollVariables, "4by3off", AlterableSlot::Value, 22},
        {&kScrollVariables, "nonewx", AlterableSlot::Value, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table->type_name) + "." + c.name);
        std::optional<NamedVariable> found = find_named_variable(*c.table, c.name);
        // ASSERT leaves the test here on a miss, before the empty optional would be dereferenced
        // below.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->slot, c.slot);
        EXPECT_EQ(found->index, c.index);
    }
    // The constants are compared with literal numbers, so a shift that moved a constant and its
    // table row together would still be noticed.
    EXPECT_EQ(kMotherCharacter, 41);
    EXPECT_EQ(kRandomsId, 2);
    EXPECT_EQ(kEffectsStrString, 0);
}

TEST(NamedVariables, OnlyWholeNamesMatch) {
    struct Case {
        const NamedVariableTable* table;
        const char* name;
    };
    // Each is a prefix or an extension of a name the type knows.
    const Case cases[] = {
        {&kMotherVariables, "move"},      {&kMotherVariables, "speed3"},  {&kMotherVariables, "swimangle4"},
        {&kDemoVariables, "move"},        {&kDemoVariables, "movex3"},    {&kRobinVariables, "qua"},
        {&kRobinVariables, "quadactiv"},  {&kScrollVariables, "skiproom4"}, {&kNpcVariables, ""},
        {&kNpcVariables, "Health"},       {&kEffectsVariables, "type "},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(find_named_variable(*c.table, c.name).has_value()) << c.table->type_name << "." << c.name;
    }
    // "speed" and "speed2" each find their own value.
    EXPECT_EQ(find_named_variable(kMotherVariables, "speed")->index, kMotherSpeed);
    EXPECT_EQ(find_named_variable(kMotherVariables, "speed2")->index, kMotherSpeed2);
    // If the two constants were equal, the checks above could pass with both names bound to one
    // value.
    EXPECT_NE(kMotherSpeed, kMotherSpeed2);
}

TEST(NamedVariables, TablesMatchTheirTypes) {
    struct Case {
        const NamedVariableTable* table;
        int type_id;
        // As the indexes run from 0 without gaps, a size is one more than the last index: Mother
        // has 54 values, and its "move8" is value 53.
        size_t values, strings;
    };
    const Case cases[] = {
        {&kDemoVariables, 3, 32, 3},    {&kEffectsVariables, 87, 30, 1}, {&kMotherVariables, 67, 54, 1},
        {&kNpcVariables, 86, 52, 5},    {&kRandomsVariables, 33, 23, 2}, {&kRobinVariables, 116, 42, 1},
        {&kScrollVariables, 161, 36, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table->type_name);
        EXPECT_EQ(c.table->type_id, c.type_id);
        // Ties the name held by the variable table to the object type table's row for the same id,
        // so the two cannot drift apart.
        EXPECT_EQ(c.table->type_name, object_type(c.type_id).name);
        EXPECT_EQ(c.table->values.size(), c.values);
        EXPECT_EQ(c.table->strings.size(), c.strings);
        // The indexes of each side run 0, 1, 2, ... in table order.
        for (size_t i = 0; i < c.table->values.size(); ++i) EXPECT_EQ(c.table->values[i].index, static_cast<int>(i));
        for (size_t i = 0; i < c.table->strings.size(); ++i) EXPECT_EQ(c.table->strings[i].index, static_cast<int>(i));
    }
}

// Covers all four pairings of input and slot: a number into a value, text into a string unchanged,
// text into a value by its leading number, and a number into a string as text, as when 2.5 becomes
// "2.5".
TEST(NamedVariables, SettersConvertAcrossSlots) {
    struct Case {
        const NamedVariableTable* table;
        const char* name;
        // Picks the setter: true sends `text` through set_string_by_name, false sends `number`
        // through set_value_by_name. The input that is not chosen is only a filler in the row.
        bool from_text;
        std::string text;
        double number;
        // What lands where: a value or a string at an index.
        AlterableSlot slot;
        int index;
        // Only the expectation on the side named by `slot` is compared; the other one is a filler.
        double want_value;
        std::string want_string;
    };
    const Case cases[] = {
        {&kEffectsVariables, "MoveDir", false, "", -90, AlterableSlot::Value, 6, -90, ""},
        {&kEffectsVariables, "string", false, "", 2.5, AlterableSlot::String, 0, 0, "2.5"},
        {&kEffectsVariables, "STRING", true, "Text Kept As Is", 0, AlterableSlot::String, 0, 0, "Text Kept As Is"},
        {&kNpcVariables, "health", true, "12abc", 0, AlterableSlot::Value, 4, 12, ""},
        {&kNpcVariables, "health", true, "", 0, AlterableSlot::Value, 4, 0, ""},
        {&kNpcVariables, "Data", true, "", 0, AlterableSlot::String, 0, 0, ""},
        {&kRandomsVariables, "id", false, "", 7, AlterableSlot::Value, 2, 7, ""},
        {&kMotherVariables, "Character", true, " -2.25", 0, AlterableSlot::Value, 41, -2.25, ""},
        {&kMotherVariables, "movetext", false, "", 1, AlterableSlot::String, 0, 0, "1"},
        {&kDemoVariables, "ANIMATION", true, "Walk", 0, AlterableSlot::String, 0, 0, "Walk"},
        {&kRobinVariables, "quad", false, "", 3, AlterableSlot::Value, 32, 3, ""},
        {&kScrollVariables, "XOffRobin", true, "64", 0, AlterableSlot::Value, 23, 64, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table->type_name) + "." + c.name);
        Alterables instance;
        std::string log = capture_log([&] {
            if (c.from_text) {
                set_string_by_name(instance, *c.table, c.name, c.text);
            } else {
                set_value_by_name(instance, *c.table, c.name, c.number);
            }
        });
        EXPECT_EQ(log, "");
        if (c.slot == AlterableSlot::Value) {
            // A conversion must not leave a copy on the side the input came from: "12abc" sent to
            // "health" writes value 4 and no string.
            EXPECT_TRUE(instance.strings.empty());
            // Exactly one index may be written. ASSERT guards the begin() calls below, which must
            // not be dereferenced on an empty map.
            ASSERT_EQ(instance.values.size(), 1u);
            EXPECT_EQ(instance.values.begin()->first, c.index);
            // Text without a number still counts as a write: "" sent to "health" must leave an
            // entry of 0 at index 4, not an empty map.
            EXPECT_EQ(instance.values.begin()->second, c.want_value);
        } else {
            EXPECT_TRUE(instance.values.empty());
            // Writing an empty string must also leave an entry, as the "Data" row requires at
            // index 0.
            ASSERT_EQ(instance.strings.size(), 1u);
            EXPECT_EQ(instance.strings.begin()->first, c.index);
            EXPECT_EQ(instance.strings.begin()->second, c.want_string);
        }
    }
}

TEST(NamedVariables, UnknownNamesLogOneLineAndChangeNothing) {
    struct Case {
        const NamedVariableTable* table;
        const char* name;
        bool from_text;
        // The type at the end of the line follows the setter that was called, not what the object
        // type holds: Scroll has no strings, yet a text write reports "type String". The name is
        // printed in lower case with its blanks kept, so "x " gives two spaces before "for".
        std::string line;
    };
    const Case cases[] = {
        {&kScrollVariables, "foo", true, "Could not find variable name foo for obj Scroll and type String\n"},
        {&kScrollVariables, "FOO", false, "Could not find variable name foo for obj Scroll and type Value\n"},
        {&kMotherVariables, "speed3", false, "Could not find variable name speed3 for obj Mother and type Value\n"},
        {&kMotherVariables, "Move", true, "Could not find variable name move for obj Mother and type String\n"},
        {&kDemoVariables, "", true, "Could not find variable name  for obj Demo and type String\n"},
        {&kEffectsVariables, "x ", false, "Could not find variable name x  for obj Effects and type Value\n"},
        {&kNpcVariables, "Hp", true, "Could not find variable name hp for obj NPC and type String\n"},
        {&kRandomsVariables, "value13", false, "Could not find variable name value13 for obj Randoms and type Value\n"},
        {&kRobinVariables, "QuadActiv", true, "Could not find variable name quadactiv for obj Robin and type String\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Alterables instance;
        std::string log = capture_log([&] {
            if (c.from_text) {
                // "5" converts cleanly for either slot, so a wrong match would leave an entry in
                // one of the maps.
                set_string_by_name(instance, *c.table, c.name, "5");
            } else {
                set_value_by_name(instance, *c.table, c.name, 5.0);
            }
        });
        EXPECT_EQ(log, c.line);
        EXPECT_TRUE(instance.values.empty());
        EXPECT_TRUE(instance.strings.empty());
    }
}

}  // namespace named_variables_test
