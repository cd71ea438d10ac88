// Compile-time checks of the type table: creators and the name lookup index
// rows by id, so a row out of place must stop the build, not misbuild a type.
#include "game/definitions/object_type_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace object_type_table_checks {

constexpr bool rows_are_in_id_order() {
    for (int id = 0; id < kObjectTypeCount; ++id) {
        if (kObjectTypes[static_cast<std::size_t>(id)].id != id) return false;
    }
    return object_type_variant2(2).id == 2 && object_type_variant2(233).id == 233;
}

// Sorted, so that equal names stand side by side: comparing every pair
// takes more steps than clang allows a constant expression.
constexpr bool names_are_unique() {
    std::array<std::string_view, kObjectTypeCount> names{};
    for (int id = 0; id < kObjectTypeCount; ++id) names[static_cast<std::size_t>(id)] = object_type(id).name;
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}

static_assert(rows_are_in_id_order(), "a type row is out of place");
static_assert(names_are_unique(), "two types share a name");

}  // namespace object_type_table_checks
