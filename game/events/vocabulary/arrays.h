#pragma once
// The event code's tables are the first instances of `Array` lists (the
// music table, the minimap, the collection ...). A list that holds none
// reads as an empty table: every cell the shared null Value, every write
// ignored, as out-of-range cells are.
#include <string>

#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/value.h"

// The first instance of the list; null while the list holds none.
inline Array* first_array(Frames& frames, int list) {
    ObjectList& arrays = frames.list(list);
    return arrays.empty() ? nullptr : static_cast<Array*>(arrays.instance(1));
}

inline const Value& array_cell(const Array* array, int x, int y) {
    static const Value null_value;
    return array == nullptr ? null_value : array->get_2d(x, y);
}

// A cell as text, as the save writer writes it: its string or its number
// text, and empty for a cell out of range (or no table).
inline std::string array_cell_text(const Array* array, int x, int y, int z = 1) {
    const bool inside = array != nullptr && x >= 1 && x <= array->x_size && y >= 1 && y <= array->y_size && z >= 1 &&
                        z <= array->z_size;
    return inside ? array->get_3d(x, y, z).to_string() : std::string();
}

inline void set_array_cell(Array* array, int x, int y, double number) {
    if (array != nullptr) array->set_double_2d(x, y, number);
}
