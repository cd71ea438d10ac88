#include "game/definitions/object_names.h"

#include <array>
#include <cstdint>

#include "game/definitions/object_type_table.h"

namespace object_names {

// Hash and displace: a name's first hash picks a bucket, and the bucket's
// displacement, chosen when the table is built, sends every name of the
// bucket to a slot of its own. The table is built by the compiler from the
// type table, so it cannot drift from the names.
constexpr unsigned kBuckets = 128;
constexpr std::size_t kMaxBucket = 16;

constexpr std::uint32_t fnv1a(const char* bytes, std::size_t length) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < length; ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 16777619u;
    }
    return h;
}

// Spreads every input bit over the whole word, so that names which differ
// only in one digit land far apart.
constexpr std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

constexpr unsigned bucket_of(std::uint32_t h) { return mix(h) % kBuckets; }

constexpr unsigned slot_of(std::uint32_t h, std::uint16_t displacement) {
    return mix(h ^ (displacement * 0x9e3779b9u)) % kObjectNameSlots;
}

struct Index {
    std::array<std::uint16_t, kBuckets> displacement{};
    std::array<std::int16_t, kObjectNameSlots> id{};
};

constexpr Index build_index() {
    Index index{};
    index.id.fill(-1);
    std::array<std::uint32_t, kObjectTypeCount> hash{};
    std::array<int, kBuckets> size{};
    for (int id = 0; id < kObjectTypeCount; ++id) {
        std::string_view name = kObjectTypes[static_cast<std::size_t>(id)].name;
        hash[static_cast<std::size_t>(id)] = fnv1a(name.data(), name.size());
        ++size[bucket_of(hash[static_cast<std::size_t>(id)])];
    }
    int largest = 0;
    for (int s : size) largest = s > largest ? s : largest;
    // Reaching a throw in a constant expression stops the build.
    if (largest > static_cast<int>(kMaxBucket)) throw "a bucket is too full";
    // Fill the fullest buckets first, while the slot table is still empty.
    for (int want = largest; want > 0; --want) {
        for (unsigned b = 0; b < kBuckets; ++b) {
            if (size[b] != want) continue;
            std::array<int, kMaxBucket> members{};
            int count = 0;
            for (int id = 0; id < kObjectTypeCount; ++id) {
                if (bucket_of(hash[static_cast<std::size_t>(id)]) == b) members[static_cast<std::size_t>(count++)] = id;
            }
            bool placed = false;
            for (std::uint32_t d = 1; d < 65536 && !placed; ++d) {
                std::array<unsigned, kMaxBucket> slots{};
                bool fits = true;
                for (int m = 0; m < count && fits; ++m) {
                    unsigned s = slot_of(hash[static_cast<std::size_t>(members[static_cast<std::size_t>(m)])],
                                         static_cast<std::uint16_t>(d));
                    fits = index.id[s] < 0;
                    for (int earlier = 0; earlier < m && fits; ++earlier) fits = slots[static_cast<std::size_t>(earlier)] != s;
                    slots[static_cast<std::size_t>(m)] = s;
                }
                if (!fits) continue;
                index.displacement[b] = static_cast<std::uint16_t>(d);
                for (int m = 0; m < count; ++m) {
                    index.id[slots[static_cast<std::size_t>(m)]] = static_cast<std::int16_t>(members[static_cast<std::size_t>(m)]);
                }
                placed = true;
            }
            if (!placed) throw "no displacement places this bucket";
        }
    }
    return index;
}

constexpr Index kIndex = build_index();

}  // namespace object_names

unsigned hash_object_name(const char* bytes, std::size_t length) {
    std::uint32_t h = object_names::fnv1a(bytes, length);
    return object_names::slot_of(h, object_names::kIndex.displacement[object_names::bucket_of(h)]);
}

int get_object_type_by_name(std::string_view name) {
    if (name.empty()) return -1;
    int id = object_names::kIndex.id[hash_object_name(name.data(), name.size())];
    if (id < 0 || kObjectTypes[static_cast<std::size_t>(id)].name != name) return -1;
    return id;
}
