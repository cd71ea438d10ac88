/*
 * Keeps the entries in one map and reaches them by two routes. Run-time keys pass through lowered
 * and a lookup; constant keys go through resolve, which remembers the entry's address in a slot.
 * The slots point into the map's nodes, so whatever erases an entry must also empty the slots that
 * hold its address. Files are read into a separate MapFile first and merged afterwards, while save
 * builds all its bytes in memory before the file is replaced.
 */
#include "runtime/hashtable.h"

#include <cassert>
#include <cstring>
#include <functional>

#include "runtime/byte_reader.h"
#include "runtime/file.h"
#include "runtime/log.h"
#include "runtime/log_escape.h"
#include "runtime/object_pool.h"
#include "runtime/text.h"

namespace hashtable_detail {

const Value kNullValue;
constexpr std::string_view kMagic = "MAP1.0";
constexpr std::uint32_t kInteger = 0;
constexpr std::uint32_t kNumber = 1;
constexpr std::uint32_t kText = 2;

// Run-time keys are lower-cased into one scratch string (main thread only).
const std::string& lowered(const std::string& key) {
    // The next call, for any table, overwrites this string, so a caller uses the result at once:
    // for a lookup, or as the key that try_emplace copies.
    static std::string scratch;
    scratch = key;
    to_lower_in_place(scratch);
    return scratch;
}

// Writes the lowest byte first whatever the machine's own order: 0x01020304 becomes the bytes 04
// 03 02 01.
void put_u32(std::string& out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>(n >> (8 * i));
    }
}

void put_text(std::string& out, std::string_view text) {
    // The stored length counts the closing zero byte: "ab" is written as length 3, then a, b and
    // 0.
    put_u32(out, static_cast<std::uint32_t>(text.size() + 1));
    out += text;
    out += '\0';
}

// One entry as stored, read completely before the table is touched.
struct StoredEntry {
    // The key and text are views, so they must be copied into strings while the bytes they were
    // read from still exist. The type tells which of number and text belongs to this entry; the
    // other may hold a previous entry's content, because the reading loop reuses one object.
    std::string_view key;
    std::uint32_t type = 0;
    double number = 0.0;
    std::string_view text;
};

// Answers false as soon as a part is missing, and the fields read so far must then be ignored.
bool read_entry(ByteReader& in, StoredEntry& entry) {
    if (!in.text(entry.key) || !in.u32(entry.type)) {
        return false;
    }
    switch (entry.type) {
        case kInteger: {
            std::uint64_t both;  // an i32, then four bytes that mean nothing
            if (!in.u64(both)) {
                return false;
            }
            // Only the low 32 bits count, and they are taken as signed: 0xffffffff gives -1.0.
            entry.number = static_cast<std::int32_t>(static_cast<std::uint32_t>(both));
            return true;
        }
        case kNumber:
            return in.f64(entry.number);
        case kText:
            return in.text(entry.text);
        default:
            // An unknown type takes no further bytes; the next entry is read from right behind the
            // type field.
            return true;
    }
}

}  // namespace hashtable_detail

// The load factor influences when the map adds buckets, and with that the order in which
// get_entries and save walk the entries.
Hashtable::Hashtable(int x, int y, int type_id) : FrameObject(x, y, type_id) { entries_.max_load_factor(1.0f); }

Value* Hashtable::find(std::string_view key) {
    // Passing the hash and the comparison explicitly lets the map search by string_view without
    // building a std::string for each lookup.
    auto it = entries_.find(key, KeyHash{}, std::equal_to<>{});
    return it == entries_.end() ? nullptr : &it->second;
}

const Value* Hashtable::find(std::string_view key) const {
    auto it = entries_.find(key, KeyHash{}, std::equal_to<>{});
    return it == entries_.end() ? nullptr : &it->second;
}

// Run-time keys.

bool Hashtable::has_key(const std::string& key) const { return find(hashtable_detail::lowered(key)) != nullptr; }

const Value& Hashtable::get_value(const std::string& key) const {
    const Value* value = find(hashtable_detail::lowered(key));
    // The reference leads into the table when the key is present, so it must not be kept beyond a
    // remove or clear of that entry.
    return value ? *value : hashtable_detail::kNullValue;
}

const Value& Hashtable::get_value_by_value(const Value& key) const {
    return key.is_string() ? get_value(key.text()) : hashtable_detail::kNullValue;
}

double Hashtable::get_number(const std::string& key) const { return get_value(key).get_number(); }

void Hashtable::insert_value(const std::string& key, const Value& value) {
    // try_emplace leaves an existing entry as it is; for a key already present the new value is
    // dropped.
    entries_.try_emplace(hashtable_detail::lowered(key), value);
}

void Hashtable::insert_string(const std::string& key, const std::string& text) {
    auto [entry, added] = entries_.try_emplace(hashtable_detail::lowered(key));
    // Only a new entry gets the text; without this test an insert would overwrite a present key.
    if (added) {
        entry->second.set_string(text);
    }
}

void Hashtable::insert_int(const std::string& key, int n) { insert_double(key, n); }

void Hashtable::insert_double(const std::string& key, double d) {
    auto [entry, added] = entries_.try_emplace(hashtable_detail::lowered(key));
    if (added) {
        entry->second.set_number(d);
    }
}

void Hashtable::set_string(const std::string& key, const std::string& text) {
    // A missing key is passed over without a log line, and no entry is made for it.
    if (Value* value = find(hashtable_detail::lowered(key))) {
        value->set_string(text);
    }
}

void Hashtable::set_value(const std::string& key, const Value& other) {
    if (Value* value = find(hashtable_detail::lowered(key))) {
        value->assign(other);
    }
}

void Hashtable::set_int(const std::string& key, int n) { set_double(key, n); }

void Hashtable::set_double(const std::string& key, double d) {
    if (Value* value = find(hashtable_detail::lowered(key))) {
        value->set_number(d);
    }
}

void Hashtable::add_int(const std::string& key, int n) { add_double(key, n); }

void Hashtable::add_double(const std::string& key, double d) {
    if (Value* value = find(hashtable_detail::lowered(key))) {
        value->set_number(value->plus_double(d));
    }
}

void Hashtable::subtract_double(const std::string& key, double d) {
    if (Value* value = find(hashtable_detail::lowered(key))) {
        value->set_number(value->minus_double(d));
    }
}

void Hashtable::remove(const std::string& key) {
    auto it = entries_.find(hashtable_detail::lowered(key));
    if (it == entries_.end()) {
        return;
    }
    // Run-time keys carry no slot number, so all slots are searched for the entry's address. This
    // has to come before the erase: afterwards the address is no longer valid, and a slot still
    // holding it would lead resolve to freed memory.
    for (Value*& slot : slots_) {
        if (slot == &it->second) {
            slot = nullptr;
        }
    }
    entries_.erase(it);
}

void Hashtable::clear() {
    entries_.clear();
    // Every entry is gone, so no slot may keep an address.
    slots_.fill(nullptr);
}

const std::vector<std::pair<std::string, double>>& Hashtable::get_entries() const {
    static std::vector<std::pair<std::string, double>> list;
    list.clear();
    for (const auto& [key, value] : entries_) {
        // Keys and numbers are copied, so a caller may change or remove entries of the table while
        // it walks the list. Entries holding text are listed too, with what get_number gives for
        // them.
        list.emplace_back(key, value.get_number());
    }
    return list;
}

// Constant keys.

Value* Hashtable::resolve(int slot, std::string_view key) {
    assert(slot >= 0 && slot < kCacheSlots);
    Value*& cached = slots_[static_cast<size_t>(slot)];
    // A filled slot is returned without looking at the key, so two keys sharing a slot number
    // would reach the same entry. A miss leaves the slot empty, and the next call searches again;
    // that is how an entry added later by a run-time key is found.
    if (!cached) {
        cached = find(key);
    }
    return cached;
}

bool Hashtable::has_cached(int slot, std::string_view key) const {
    assert(slot >= 0 && slot < kCacheSlots);
    // Being const, this does not fill the slot; a hit found by lookup is searched for again next
    // time.
    return slots_[static_cast<size_t>(slot)] != nullptr || find(key) != nullptr;
}

double Hashtable::get_number_cached(int slot, std::string_view key) {
    const Value* value = resolve(slot, key);
    return value ? value->get_number() : 0.0;
}

double Hashtable::get_raw_number_cached(int slot, std::string_view key) {
    const Value* value = resolve(slot, key);
    return value ? value->get_raw_number() : 0.0;
}

const std::string& Hashtable::get_string_cached(int slot, std::string_view key) {
    const Value* value = resolve(slot, key);
    // An absent key gives the shared empty_string, so there is always an object behind the
    // returned reference.
    return value ? value->text() : empty_string;
}

void Hashtable::set_string_cached(int slot, std::string_view key, const std::string& text) {
    if (Value* value = resolve(slot, key)) {
        value->set_string(text);
    }
}

void Hashtable::set_value_cached(int slot, std::string_view key, const Value& other) {
    if (Value* value = resolve(slot, key)) {
        value->assign(other);
    }
}

void Hashtable::set_int_cached(int slot, std::string_view key, int n) { set_double_cached(slot, key, n); }

void Hashtable::set_double_cached(int slot, std::string_view key, double d) {
    if (Value* value = resolve(slot, key)) {
        value->set_number(d);
    }
}

void Hashtable::add_int_cached(int slot, std::string_view key, int n) { add_double_cached(slot, key, n); }

void Hashtable::add_double_cached(int slot, std::string_view key, double d) {
    if (Value* value = resolve(slot, key)) {
        value->set_number(value->plus_double(d));
    }
}

void Hashtable::subtract_int_cached(int slot, std::string_view key, int n) { subtract_double_cached(slot, key, n); }

void Hashtable::subtract_double_cached(int slot, std::string_view key, double d) {
    if (Value* value = resolve(slot, key)) {
        value->set_number(value->minus_double(d));
    }
}

void Hashtable::subtract_value_cached(int slot, std::string_view key, const Value& other) {
    if (Value* value = resolve(slot, key)) {
        value->set_number(value->minus_value(other));
    }
}

void Hashtable::insert_cached(int slot, std::string_view key, const Value& content) {
    assert(slot >= 0 && slot < kCacheSlots);
    Value*& cached = slots_[static_cast<size_t>(slot)];
    // A filled slot proves that the key is present, which spares the lookup.
    if (cached) {
        return;
    }
    auto [entry, added] = entries_.try_emplace(std::string(key), content);
    // When the key was already there, its content stays and the slot is left for resolve to fill
    // on the next access.
    if (added) {
        cached = &entry->second;
    }
}

void Hashtable::insert_string_cached(int slot, std::string_view key, const std::string& text) {
    // The Value is built before insert_cached checks the slot, so an insert for a present key
    // still pays for copying the text.
    Value content;
    content.store_string(text);
    insert_cached(slot, key, content);
}

void Hashtable::insert_int_cached(int slot, std::string_view key, int n) { insert_double_cached(slot, key, n); }

void Hashtable::insert_double_cached(int slot, std::string_view key, double d) {
    Value content;
    content.set_number(d);
    insert_cached(slot, key, content);
}

// Files.

bool Hashtable::save(const std::string& path) const {
    using namespace hashtable_detail;
    log_line("Hashtable (" + get_name() + "): Save ", path);
    std::string bytes(kMagic);
    // read_map_file reads exactly as many entries as this count says, so it must match the number
    // written below.
    put_u32(bytes, static_cast<std::uint32_t>(entries_.size()));
    for (const auto& [key, value] : entries_) {
        put_text(bytes, key);
        if (value.is_string()) {
            put_u32(bytes, kText);
            put_text(bytes, value.text());
        } else {
            // Whatever is not a string goes out as a double. The integer type is understood when
            // reading but not written here, so integer entries of a loaded file come back as
            // doubles after a save.
            put_u32(bytes, kNumber);
            std::uint64_t bits;
            const double number = value.get_raw_number();
            std::memcpy(&bits, &number, sizeof bits);
            // The low half goes first, so all eight bytes of the double lie in the same
            // lowest-first order as the other numbers.
            put_u32(bytes, static_cast<std::uint32_t>(bits));
            put_u32(bytes, static_cast<std::uint32_t>(bits >> 32));
        }
    }
    if (!replace_file(normalize_path(path), bytes)) {
        log_line("Could not save hashtable ", path);
        return false;
    }
    return true;
}

// A damaged file is read up to its last complete entry: an entry cut short
// is never applied, so a truncated save cannot zero a live value. The path
// is opened as the game wrote it: the file layer maps its backslashes and
// letter case itself, and its refusal then names the file as the load's
// own lines do.
MapFile read_map_file(const std::string& path, std::uint64_t max_bytes) {
    using namespace hashtable_detail;
    MapFile map;
    File file(path, "r");
    if (file.is_closed()) {
        map.read = MapFile::Read::kMissing;
        return map;
    }
    std::string bytes;
    if (!file.read_all(bytes, max_bytes)) {
        map.read = MapFile::Read::kTooLarge;
        return map;
    }
    file.close();
    // A file shorter than the magic gives a shorter view, which fails the comparison; past this
    // check the bytes are long enough for the substr that skips the magic.
    const std::string_view magic = std::string_view(bytes).substr(0, kMagic.size());
    if (magic != kMagic) {
        map.read = MapFile::Read::kNotAMap;
        map.magic = magic;
        return map;
    }
    ByteReader in(std::string_view(bytes).substr(kMagic.size()));
    std::uint32_t count = 0;
    // A file that ends before its count is a cut one with no entries.
    map.read = in.u32(count) ? MapFile::Read::kWhole : MapFile::Read::kCut;
    StoredEntry stored;
    for (std::uint32_t i = 0; map.read == MapFile::Read::kWhole && i < count; ++i) {
        // The entry joins the list only after it was read completely. Bytes behind the last
        // counted entry are not looked at.
        if (!read_entry(in, stored)) {
            map.read = MapFile::Read::kCut;
            break;
        }
        auto& [key, value] = map.entries.emplace_back(std::string(stored.key), Value());
        // Run-time lookups search for lower-case keys, so a key stored with capitals would
        // otherwise not be found by them.
        to_lower_in_place(key);
        if (stored.type == kText) {
            value.store_string(std::string(stored.text));
        } else if (stored.type == kInteger || stored.type == kNumber) {
            // An entry of an unknown type matches neither branch and stays in the list with a
            // default Value.
            value.set_number(stored.number);
        }
    }
    return map;
}

bool Hashtable::load(const std::string& path, std::uint64_t max_bytes) {
    using namespace hashtable_detail;
    log_line("Hashtable (" + get_name() + "): Load ", path);
    const MapFile map = read_map_file(path, max_bytes);
    // Leaves without a line of its own, since the refusal has already been logged.
    if (map.read == MapFile::Read::kTooLarge) {
        return false;
    }
    if (map.read == MapFile::Read::kMissing) {
        log_line("Could not load hashtable ", path);
        return false;
    }
    if (map.read == MapFile::Read::kNotAMap) {
        log_line("Invalid HASHTABLE_MAGIC: ", path);
        log_line(escaped_for_log(map.magic) + " ", kMagic);
        return false;
    }
    // A cut file reaches this loop too, with the entries before the cut. They are applied in file
    // order, so of two equal keys the later one wins: a=1 followed by a=2 leaves 2.
    for (const auto& [key, value] : map.entries) {
        entries_[key] = value;
    }
    slots_.fill(nullptr);
    return map.read == MapFile::Read::kWhole;
}

void Hashtable::dispose() { dispose_to_pool<Hashtable>(this); }
