/*
 * Turns a variable's name, given at run time, into a slot among an object type's alterable values
 * or strings. The per-type setters at the end pass their own table on to the shared setters;
 * resolve_named_variable lower-cases a name, searches the table and logs a miss. Compile-time
 * checks on the tables let the search stop at its first match.
 */
#include "game/definitions/named_variables.h"

#include "game/definitions/object_type_table.h"
#include "runtime/log.h"
#include "runtime/text.h"

namespace named_variables {

// Values and strings are counted together, so a name used once in each list counts 2 and fails.
// Each name finds itself, which makes 1 the right count.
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

// Names are lower-cased before the search, so a table name with a capital could never be found.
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
        // Slots run from 0 to 63; an index of 64 fails the build.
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

}  // namespace named_variables

// The comparison is exact, so the caller must pass the name in lower case already.
std::optional<NamedVariable> find_named_variable(const NamedVariableTable& table, std::string_view lower_name) {
    for (const NamedAlterable& v : table.values) {
        if (v.name == lower_name) return NamedVariable{AlterableSlot::Value, v.index};
    }
    for (const NamedAlterable& s : table.strings) {
        if (s.name == lower_name) return NamedVariable{AlterableSlot::String, s.index};
    }
    return std::nullopt;
}

// The source changes only the wording of the log line. A name set as a String may still resolve to
// a Value slot, so the caller has to look at the slot it gets back, and must handle an empty
// result.
std::optional<NamedVariable> resolve_named_variable(const NamedVariableTable& table, std::string_view name,
                                                    SetterSource source) {
    std::string lower(name);
    to_lower_in_place(lower);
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

// The leading :: is needed: inside the member function the plain name would find the member
// itself, which hides the shared setter of the same name.
#define BRASSWRIGHT_DEFINE_NAMED_SETTERS(Type, table)                                                      \
    void Type::set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text) { \
        ::set_string_by_name(instance, table, name, text);                                                  \
    }                                                                                                        \
    void Type::set_value_by_name(FrameObject& instance, std::string_view name, double x) {                 \
        ::set_value_by_name(instance, table, name, x);                                                      \
    }

BRASSWRIGHT_DEFINE_NAMED_SETTERS(Demo, kDemoVariables)
BRASSWRIGHT_DEFINE_NAMED_SETTERS(Effects, kEffectsVariables)
BRASSWRIGHT_DEFINE_NAMED_SETTERS(Mother, kMotherVariables)
BRASSWRIGHT_DEFINE_NAMED_SETTERS(NPC, kNpcVariables)
BRASSWRIGHT_DEFINE_NAMED_SETTERS(Randoms, kRandomsVariables)
BRASSWRIGHT_DEFINE_NAMED_SETTERS(Robin, kRobinVariables)
BRASSWRIGHT_DEFINE_NAMED_SETTERS(Scroll, kScrollVariables)

#undef BRASSWRIGHT_DEFINE_NAMED_SETTERS
