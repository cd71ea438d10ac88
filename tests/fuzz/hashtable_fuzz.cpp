// "MAP1.0" files (settings, save slots, the checkpoint) through
// Hashtable::load, then every entry read and the table saved again.
#include <cstdint>
#include <string_view>

#include "runtime/hashtable.h"
#include "support/scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch::write_bytes("input.map", std::string_view(reinterpret_cast<const char*>(data), size));
    Hashtable table(0, 0, 143);
    table.insert_string("kept", "before");
    table.load("input.map", size);  // the whole input, never refused
    std::size_t length = 0;
    for (const auto& [key, number] : table.get_entries()) {
        length += key.size() + table.get_value(key).to_string().size() + (number != 0.0);
    }
    table.save("output.map");
    return length == SIZE_MAX ? 1 : 0;
}
