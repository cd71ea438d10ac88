// Compile-time checks of the type table: creators and the name lookup index
// rows by id, so a row out of place must stop the build, not misbuild a type.
#include "game/definitions/object_type_table.h"

namespace object_type_table_checks {

constexpr bool rows_are_in_id_order() {
    for (int id = 0; id < kObjectTypeCount; ++id) {
        if (kObjectTypes[static_cast<std::size_t>(id)].id != id) return false;
    }
    return object_type_variant2(2).id == 2 && object_type_variant2(233).id == 233;
}

constexpr bool names_are_unique() {
    for (int a = 0; a < kObjectTypeCount; ++a) {
        for (int b = a + 1; b < kObjectTypeCount; ++b) {
            if (object_type(a).name == object_type(b).name) return false;
        }
    }
    return true;
}

static_assert(rows_are_in_id_order(), "a type row is out of place");
static_assert(names_are_unique(), "two types share a name");

}  // namespace object_type_table_checks
