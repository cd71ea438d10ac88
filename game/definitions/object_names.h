#pragma once
// Type names to type ids, for the names that parameter strings carry
// ("Behind,Robin"). Every one of the 269 names maps to its own id and any
// other string to -1: a perfect hash picks the one candidate, and the
// candidate's stored name must then equal the string byte for byte (no case
// folding). Nothing is allocated.
#include <cstddef>
#include <string_view>

// Size of the slot table that hash_object_name indexes.
inline constexpr unsigned kObjectNameSlots = 512;

// The slot of a name, 0 to kObjectNameSlots - 1; no two type names share one.
// Bytes are read as unsigned.
unsigned hash_object_name(const char* bytes, std::size_t length);

// The type id (0 to 268) whose name is exactly `name`, else -1.
int get_object_type_by_name(std::string_view name);
