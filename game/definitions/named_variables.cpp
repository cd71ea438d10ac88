#include "game/definitions/named_variables.h"

#include <cctype>

#include "game/definitions/object_type_table.h"
#include "runtime/log.h"

namespace named_variables {

constexpr bool names_are_unique(const NamedVariableTable& table) {
    auto count = [&](std::string_view name) {
        int n = 0;
        for (const NamedAlterable& v : table.values) n += v.name == name;
        for (const NamedAlterable& s : table.strings) n += s.name == name;
        return n;
    };
    for (const NamedAlterable& v : table.values) {
        if (count(v.name) != 1) return false;
    }
    for (const NamedAlterable& s : table.strings) {
        if (count(s.name) != 1) return false;
    }
    return true;
}

constexpr bool is_lower_case(std::string_view name) {
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') return false;
    }
    return true;
}

constexpr bool table_is_sound(const NamedVariableTable& table) {
    if (!names_are_unique(table)) return false;
    if (object_type(table.type_id).name != table.type_name) return false;
    for (const NamedAlterable& v : table.values) {
        if (v.index < 0 || v.index >= 64 || !is_lower_case(v.name)) return false;
    }
    for (const NamedAlterable& s : table.strings) {
        if (s.index < 0 || s.index >= 64 || !is_lower_case(s.name)) return false;
    }
    return true;
}

constexpr bool all_tables_sound() {
    for (const NamedVariableTable* table : kNamedVariableTables) {
        if (!table_is_sound(*table)) return false;
    }
    return true;
}

static_assert(all_tables_sound(), "a named-variable table has a duplicate, upper-case or out-of-range name");

// Byte by byte through the C library's tolower, as every run-time name is.
std::string lower_case_copy(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace named_variables

std::optional<NamedVariable> find_named_variable(const NamedVariableTable& table, std::string_view lower_name) {
    for (const NamedAlterable& v : table.values) {
        if (v.name == lower_name) return NamedVariable{AlterableSlot::Value, v.index};
    }
    for (const NamedAlterable& s : table.strings) {
        if (s.name == lower_name) return NamedVariable{AlterableSlot::String, s.index};
    }
    return std::nullopt;
}

std::optional<NamedVariable> resolve_named_variable(const NamedVariableTable& table, std::string_view name,
                                                    SetterSource source) {
    std::string lower = named_variables::lower_case_copy(name);
    std::optional<NamedVariable> found = find_named_variable(table, lower);
    if (!found) {
        std::string line = "Could not find variable name ";
        line += lower;
        line += " for obj ";
        line += table.type_name;
        line += source == SetterSource::String ? " and type String" : " and type Value";
        log_line(line);
    }
    return found;
}
