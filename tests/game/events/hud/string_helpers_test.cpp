#include <gtest/gtest.h>

#include "game/events/hud/hud.h"

namespace string_helpers_test {

TEST(StringHelpersTest, JoinStringsPutsTheRightTextAfterTheLeft) {
    EXPECT_EQ(join_strings("key+", "city"), "key+city");
    EXPECT_EQ(join_strings("", "city"), "city");
    EXPECT_EQ(join_strings("key+", ""), "key+");
    EXPECT_EQ(join_strings("", ""), "");
}

}  // namespace string_helpers_test
