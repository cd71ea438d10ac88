/*
 * Drives the by-name setters of seven object types on instances built by each type's own creator.
 * Every case takes the same path: create the object, write by name with a number and with text,
 * read back by index, then try names that must miss. Standard output is captured around both
 * halves, so a successful write must be silent and a miss must print exactly its message.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "runtime/text.h"

namespace named_setters_test {

using StringSetter = void (*)(FrameObject&, std::string_view, const std::string&);
using ValueSetter = void (*)(FrameObject&, std::string_view, double);

// Each type's own setters, on an instance its creator made: the name finds
// the type's alterable, and a miss names the type.
TEST(NamedSetters, EachTypeSetsItsOwnAlterables) {
    struct Case {
        const char* type;
        Sprite* (*create)(int, int);
        StringSetter set_string_by_name;
        ValueSetter set_value_by_name;
        const char* value_name;  // bound to alterable value `value_index`
        int value_index;
        const char* string_name;  // bound to alterable string `string_index`, or null
        int string_index;
    };
    const Case cases[] = {
        {"Demo", create_Demo, Demo::set_string_by_name, Demo::set_value_by_name, "MoveX", kDemoMoveX, "Patrol",
         kDemoStrPatrol},
        {"Effects", create_Effects, Effects::set_string_by_name, Effects::set_value_by_name, "MoveDir",
         kEffectsMoveDir, "string", kEffectsStrString},
        {"Mother", create_Mother, Mother::set_string_by_name, Mother::set_value_by_name, "character",
         kMotherCharacter, "MoveText", kMotherStrMoveText},
        {"NPC", create_NPC, NPC::set_string_by_name, NPC::set_value_by_name, "Health", kNpcHealth, "startpos",
         kNpcStrStartPos},
        {"Randoms", create_Randoms, Randoms::set_string_by_name, Randoms::set_value_by_name, "id", kRandomsId,
         "String2", kRandomsStrString2},
        {"Robin", create_Robin, Robin::set_string_by_name, Robin::set_value_by_name, "QuadMax", kRobinQuadMax,
         "interact", kRobinStrInteract},
        {"Scroll", create_Scroll, Scroll::set_string_by_name, Scroll::set_value_by_name, "4by3off", kScroll4By3Off,
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Sprite* object = c.create(0, 0);
        ::testing::internal::CaptureStdout();
        // -90.5 is exact in binary, so plain equality works; both the sign and the fraction must
        // survive.
        c.set_value_by_name(*object, c.value_name, -90.5);
        EXPECT_EQ(value(*object, c.value_index), -90.5);
        // Text sent to a value is read by its leading number: "12abc" stores 12 and the rest is
        // dropped.
        c.set_string_by_name(*object, c.value_name, "12abc");
        EXPECT_EQ(value(*object, c.value_index), 12.0);
        // Scroll has no string name in its row, so this half is skipped for it.
        if (c.string_name != nullptr) {
            c.set_value_by_name(*object, c.string_name, 2.5);
            EXPECT_EQ(string(*object, c.string_index), "2.5");
            c.set_string_by_name(*object, c.string_name, "Kept As Is");
            EXPECT_EQ(string(*object, c.string_index), "Kept As Is");
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

        // A prefix of a name is no name; nothing changes.
        std::string prefix(c.value_name);
        prefix.pop_back();
        // Still 12 from the text write above, so the 1.0 sent next would show up if the prefix
        // matched.
        const double before = value(*object, c.value_index);
        ::testing::internal::CaptureStdout();
        c.set_value_by_name(*object, prefix, 1.0);
        c.set_string_by_name(*object, "Foo", "1");
        std::string lower = prefix;
        // The message prints the name in lower case, so the expected text is folded too: "MoveX"
        // is cut to "Move" and printed as "move".
        to_lower_in_place(lower);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "Could not find variable name " + lower + " for obj " + c.type + " and type Value\n" +
                      "Could not find variable name foo for obj " + c.type + " and type String\n");
        EXPECT_EQ(value(*object, c.value_index), before);
        // The checks above are EXPECT and not ASSERT, so a failed case still gets here and
        // disposes of its object.
        object->dispose();
    }
}

}  // namespace named_setters_test
