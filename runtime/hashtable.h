#pragma once
// Hashtable: the object kind mapping text keys to Values. The first instance
// of each of five types serves event code as a named-value store.
//
// Two families of operations reach the entries. Run-time keys are lower-cased
// on every call. Constant keys are used as written (event code writes them in
// lower case) together with a slot number that belongs to that key text
// alone, 0 to kCacheSlots - 1; once a slot is filled, the key's Value is one
// array access away. Inserts only add absent keys; set, add and subtract only
// change present ones.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/unordered_map.hpp>

#include "runtime/frame_object.h"
#include "runtime/value.h"

// A "MAP1.0" file as Hashtable::load reads it: how far the reading got,
// and the complete entries in file order with their keys lower-cased (a
// file cut short gives the entries before the cut). A file above max_bytes
// is not read (kTooLarge; File::read_all logs the refusal).
struct MapFile {
    enum class Read { kWhole, kMissing, kNotAMap, kCut, kTooLarge };
    Read read = Read::kMissing;
    std::string magic;  // the first bytes of a file that is no map file
    std::vector<std::pair<std::string, Value>> entries;
};
MapFile read_map_file(const std::string& path, std::uint64_t max_bytes);

class Hashtable : public FrameObject {
public:
    static constexpr int kCacheSlots = 1894;

    Hashtable(int x, int y, int type_id);
    ~Hashtable() override = default;
    // Instances come from the Hashtable pool and go back to it.
    void dispose() override;

    // Run-time keys.
    bool has_key(const std::string& key) const;
    // The entry's Value, or a shared null Value (number 0) when absent.
    const Value& get_value(const std::string& key) const;
    // A number key Value gives the null Value.
    const Value& get_value_by_value(const Value& key) const;
    double get_number(const std::string& key) const;
    void insert_string(const std::string& key, const std::string& text);
    void insert_value(const std::string& key, const Value& value);
    void insert_int(const std::string& key, int n);
    void insert_double(const std::string& key, double d);
    void set_string(const std::string& key, const std::string& text);
    void set_value(const std::string& key, const Value& value);
    void set_int(const std::string& key, int n);
    void set_double(const std::string& key, double d);
    void add_int(const std::string& key, int n);
    void add_double(const std::string& key, double d);
    void subtract_double(const std::string& key, double d);
    void remove(const std::string& key);
    void clear();
    // (key, number) for every entry in the map's order. The list is shared by
    // all tables and rebuilt by the next call.
    const std::vector<std::pair<std::string, double>>& get_entries() const;

    // Constant keys with their slots.
    bool has_cached(int slot, std::string_view key) const;
    double get_number_cached(int slot, std::string_view key);
    double get_raw_number_cached(int slot, std::string_view key);
    // The entry's text; empty for a number entry or an absent key.
    const std::string& get_string_cached(int slot, std::string_view key);
    void set_string_cached(int slot, std::string_view key, const std::string& text);
    void set_value_cached(int slot, std::string_view key, const Value& value);
    void set_int_cached(int slot, std::string_view key, int n);
    void set_double_cached(int slot, std::string_view key, double d);
    void add_int_cached(int slot, std::string_view key, int n);
    void add_double_cached(int slot, std::string_view key, double d);
    void subtract_int_cached(int slot, std::string_view key, int n);
    void subtract_double_cached(int slot, std::string_view key, double d);
    void subtract_value_cached(int slot, std::string_view key, const Value& other);
    // Nothing when the slot is filled or the key present (the slot then stays
    // empty); otherwise adds the entry and fills the slot.
    void insert_string_cached(int slot, std::string_view key, const std::string& text);
    void insert_int_cached(int slot, std::string_view key, int n);
    void insert_double_cached(int slot, std::string_view key, double d);

    // "MAP1.0" files. load merges: the file's keys replace or join the
    // entries, the others stay; it empties every slot. It answers whether
    // the whole file was read: false when it is missing, not a map file or
    // cut short (the entries before the cut are applied all the same), or
    // larger than max_bytes (nothing is applied).
    bool load(const std::string& path, std::uint64_t max_bytes);
    // Replaces the file only when all of it was written; a failure logs,
    // keeps the previous file and answers false.
    bool save(const std::string& path) const;

private:
    struct KeyHash {
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Map = boost::unordered_map<std::string, Value, KeyHash>;

    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    // The slot's Value, filling an empty slot from a lookup that hits.
    Value* resolve(int slot, std::string_view key);
    void insert_cached(int slot, std::string_view key, const Value& value);

    // Node-based: an entry's Value never moves while it exists, which the
    // slots rely on.
    Map entries_;
    std::array<Value*, kCacheSlots> slots_{};
};
