#include "runtime/array.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>

#include <boost/unordered_map.hpp>

#include "runtime/array_head.h"
#include "runtime/byte_reader.h"
#include "runtime/file.h"
#include "runtime/log.h"
#include "runtime/log_escape.h"
#include "runtime/object_pool.h"

namespace array_detail {

const Value kNullValue;

struct CachedCells {
    // The cells, kept for the life of the process, or null for an entry that
    // lasts only while a shared array holds its cells (`held`).
    std::shared_ptr<Value[]> kept;
    std::weak_ptr<Value[]> held;
    int x_size = 0;
    int y_size = 0;
    int z_size = 0;
    ArrayFile::Read read = ArrayFile::Read::kWhole;  // a file cut short is kept for life with the rows it gave
};

// Keyed by the path exactly as passed to load.
boost::unordered_map<std::string, CachedCells>& load_cache() {
    static boost::unordered_map<std::string, CachedCells> cache = [] {
        boost::unordered_map<std::string, CachedCells> map;
        map.max_load_factor(1.0f);
        return map;
    }();
    return cache;
}

// The entry of `path` while its cells last, else null. An entry whose cells
// every array has let go of is gone: its path reads the file again. Such an
// entry is erased when its path is next looked up; until then it holds only
// the path and the sizes: one per path of a room file played earlier.
CachedCells* cached(const std::string& path) {
    auto hit = load_cache().find(path);
    if (hit == load_cache().end()) {
        return nullptr;
    }
    if (hit->second.held.expired()) {
        load_cache().erase(hit);
        return nullptr;
    }
    return &hit->second;
}

constexpr std::string_view kMagic = "ARR1.0";

// An open file's fields as ByteReader gives them from memory, for a reading
// that ends long before the end of a large file: the bytes are read only as
// the fields ask for them, a chunk at a time, and a text read past is
// skipped unread. The file ends at the size it reports, which the caller
// holds to the bound as File::read_all does, and left() counts from there,
// so that the reading stops where a reading of the whole file would.
class FileFields {
public:
    FileFields(File& file, std::uint64_t size) : file_(file), left_(size) {}

    std::uint64_t left() const { return left_; }

    bool bytes(std::size_t n, std::string_view& out) {
        if (!hold(n)) {
            return false;
        }
        out = std::string_view(buffer_).substr(at_, n);
        take(n);
        return true;
    }
    bool u32(std::uint32_t& out) {
        return field(sizeof out, [&out](ByteReader& in) { return in.u32(out); });
    }
    bool u64(std::uint64_t& out) {
        return field(sizeof out, [&out](ByteReader& in) { return in.u64(out); });
    }
    bool f64(double& out) {
        return field(sizeof out, [&out](ByteReader& in) { return in.f64(out); });
    }
    // The whole field, its stored length first, as ByteReader::text reads it.
    bool text(std::string_view& out) {
        std::uint32_t stored;
        return stored_length(stored) &&
               field(sizeof stored + std::size_t{stored}, [&out](ByteReader& in) { return in.text(out); });
    }
    bool pass_text() {
        std::uint32_t stored;
        return stored_length(stored) && skip(sizeof stored + std::uint64_t{stored});
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;

    // The next n bytes from at_ on in buffer_, reading what is missing.
    bool hold(std::size_t n) {
        if (n > left_) {
            return false;
        }
        const std::size_t held = buffer_.size() - at_;
        if (n <= held) {
            return true;
        }
        buffer_.erase(0, at_);
        at_ = 0;
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(std::max(n, kChunk), left_));
        buffer_.resize(want);
        buffer_.resize(held + file_.read(buffer_.data() + held, want - held));
        return buffer_.size() >= n;
    }
    void take(std::size_t n) {
        at_ += n;
        left_ -= n;
    }
    bool skip(std::uint64_t n) {
        if (n > left_) {
            return false;
        }
        const std::size_t held = buffer_.size() - at_;
        if (n <= held) {
            take(static_cast<std::size_t>(n));
            return true;
        }
        for (std::uint64_t ahead = n - held; ahead > 0;) {
            const std::uint64_t step = std::min<std::uint64_t>(ahead, std::numeric_limits<std::int32_t>::max());
            if (!file_.seek(static_cast<std::int32_t>(step), 1)) {
                return false;
            }
            ahead -= step;
        }
        buffer_.clear();
        at_ = 0;
        left_ -= n;
        return true;
    }
    template <typename Read>
    bool field(std::size_t n, Read&& read) {
        std::string_view raw;
        if (!bytes(n, raw)) {
            return false;
        }
        ByteReader in(raw);
        return read(in);
    }
    // A text's stored length, left unread.
    bool stored_length(std::uint32_t& stored) {
        if (!hold(sizeof stored)) {
            return false;
        }
        ByteReader in(std::string_view(buffer_).substr(at_));
        return in.u32(stored);
    }

    File& file_;
    std::uint64_t left_;  // the bytes from at_ to the file's end, held or not
    std::string buffer_;
    std::size_t at_ = 0;
};

// A text read past: from memory there is nothing to skip but its field.
bool pass_text(ByteReader& in) {
    std::string_view text;
    return in.text(text);
}
bool pass_text(FileFields& in) { return in.pass_text(); }

// One cell: u32 type, then its payload. Types other than 0, 1 and 2 carry
// none. A null cell is read past without keeping anything.
template <typename Reader>
bool read_cell(Reader& in, Value* cell) {
    std::uint32_t type;
    if (!in.u32(type)) {
        return false;
    }
    switch (type) {
        case 0: {
            std::uint64_t n;
            if (!in.u64(n)) {
                return false;
            }
            if (cell) cell->set_number(static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
            return true;
        }
        case 1: {
            double d;
            if (!in.f64(d)) {
                return false;
            }
            if (cell) cell->set_number(d);
            return true;
        }
        case 2: {
            if (!cell) {
                return pass_text(in);
            }
            std::string_view text;
            if (!in.text(text)) {
                return false;
            }
            cell->store_string(std::string(text));
            return true;
        }
        default:
            return true;
    }
}

// The body of the file after its magic, in `bytes` from `body` on; kWhole
// when there is one to read. `magic` gets the first bytes of a file that is
// no array file. The path is opened as the game wrote it: the file layer
// maps its backslashes and letter case itself, and its refusal then names
// the file as the load's own lines do.
ArrayFile::Read open_array_file(const std::string& path, std::uint64_t max_bytes, std::string& bytes,
                                std::string_view& body, std::string_view& magic) {
    File file(path, "r");
    if (file.is_closed()) {
        return ArrayFile::Read::kMissing;
    }
    if (!file.read_all(bytes, max_bytes)) {
        return ArrayFile::Read::kTooLarge;
    }
    magic = std::string_view(bytes).substr(0, kMagic.size());
    if (magic != kMagic) {
        return ArrayFile::Read::kNotAnArray;
    }
    body = std::string_view(bytes).substr(kMagic.size());
    return ArrayFile::Read::kWhole;
}

// Rows may differ in their counts. Reading stops at the first field that is
// cut short or at a count that the bytes left cannot hold (every x needs a y
// count, every y a z count, every cell a type: four bytes each), so a damaged
// or hostile file can neither loop nor allocate beyond what it holds.
// grow(x, y, z) is told the sizes whenever the largest counts seen so far
// grow, and cell_at(x, y, z) gives the Value a cell is read into (null: the
// cell is read past). True when every row was read whole. A reading of the
// first `head` cells (x, 1, 1) alone ends, true, at the last of them that
// the file has room for: once it is read, or once its column shows it has
// none; up to there it stops where the whole reading would.
template <typename Reader, typename Grow, typename CellAt>
bool read_rows(Reader& in, Grow&& grow, CellAt&& cell_at, std::uint32_t head = 0) {
    auto count = [&in](std::uint32_t& n) { return in.u32(n) && n <= in.left() / 4 && n <= Array::kMaxLoadedCells; };
    std::uint32_t x_count;
    if (!count(x_count)) {
        return false;
    }
    const int last_head = static_cast<int>(std::min(x_count, head));
    std::uint32_t size_x = 0;
    std::uint32_t size_y = 0;
    std::uint32_t size_z = 0;
    for (int x = 1; x <= static_cast<int>(x_count); ++x) {
        std::uint32_t y_count;
        if (!count(y_count)) {
            return false;
        }
        for (int y = 1; y <= static_cast<int>(y_count); ++y) {
            std::uint32_t z_count;
            if (!count(z_count)) {
                return false;
            }
            // The sizes grow to the largest counts seen so far and never
            // shrink while reading: a later, shorter row must not drop the
            // cells of a longer one read before it.
            if (x_count > size_x || y_count > size_y || z_count > size_z) {
                size_x = std::max(x_count, size_x);
                size_y = std::max(y_count, size_y);
                size_z = std::max(z_count, size_z);
                if (std::uint64_t{size_x} * size_y * size_z > Array::kMaxLoadedCells) {
                    return false;
                }
                grow(size_x, size_y, size_z);
            }
            for (int z = 1; z <= static_cast<int>(z_count); ++z) {
                Value* target = cell_at(x, y, z);
                if (target) target->reset();
                if (!read_cell(in, target)) {
                    return false;
                }
                if (x == last_head) {
                    return true;  // its cell (x, 1, 1)
                }
            }
            if (x == last_head) {
                return true;  // its row 1 holds no cell
            }
        }
        if (x == last_head) {
            return true;  // it holds no row
        }
    }
    return true;
}

}  // namespace array_detail

namespace array_detail {

// Cell (x, 1, 1) is the x-th of the block, as Array::cell lays it out.
void head_of(const CachedCells& hit, ArrayHead& head) {
    if (hit.y_size > 0 && hit.z_size > 0) {
        const std::shared_ptr<Value[]> cells = hit.held.lock();
        for (int x = 0; x < std::min(hit.x_size, ArrayHead::kCells); ++x) {
            head.cells[static_cast<std::size_t>(x)] = cells[static_cast<std::size_t>(x)];
        }
    }
}

// The Value that head cell (x, 1, 1) is read into, null for any other cell.
Value* head_cell(ArrayHead& head, int x, int y, int z) {
    return x <= ArrayHead::kCells && y == 1 && z == 1 ? &head.cells[static_cast<std::size_t>(x - 1)] : nullptr;
}

}  // namespace array_detail

ArrayHead read_array_head(const std::string& path, std::uint64_t max_bytes) {
    using namespace array_detail;
    ArrayHead head;
    if (const CachedCells* hit = cached(path)) {
        head_of(*hit, head);
        return head;
    }
    // Opened as open_array_file opens it.
    File file(path, "r");
    if (file.is_closed()) {
        return head;
    }
    const std::int64_t size = file.get_size();
    if (static_cast<std::uint64_t>(size) > max_bytes) {
        std::string none;
        file.read_all(none, max_bytes);  // refused by its size, unread, with the file layer's line
        return head;
    }
    FileFields in(file, static_cast<std::uint64_t>(size));
    std::string_view magic;
    if (!in.bytes(kMagic.size(), magic) || magic != kMagic) {
        return head;
    }
    read_rows(
        in, [](std::uint32_t, std::uint32_t, std::uint32_t) {},
        [&head](int x, int y, int z) { return head_cell(head, x, y, z); }, ArrayHead::kCells);
    return head;
}

ArrayFile read_array_file(const std::string& path, std::uint64_t max_bytes, ArrayHead* head) {
    using namespace array_detail;
    ArrayFile file;
    ArrayHead first;  // the head cells when none are asked for: the first is file.first_cell
    ArrayHead& kept = head ? *head : first;
    if (const CachedCells* hit = cached(path)) {
        file.read = hit->read;
        file.x_size = hit->x_size;
        file.y_size = hit->y_size;
        file.z_size = hit->z_size;
        head_of(*hit, kept);
        file.first_cell = kept.cells[0];
        return file;
    }
    std::string bytes;
    std::string_view body;
    std::string_view magic;
    file.read = open_array_file(path, max_bytes, bytes, body, magic);
    if (file.read != ArrayFile::Read::kWhole) {
        return file;
    }
    ByteReader in(body);
    const bool whole = read_rows(
        in,
        [&file](std::uint32_t x, std::uint32_t y, std::uint32_t z) {
            file.x_size = static_cast<int>(x);
            file.y_size = static_cast<int>(y);
            file.z_size = static_cast<int>(z);
        },
        [&kept](int x, int y, int z) { return head_cell(kept, x, y, z); });
    file.read = whole ? ArrayFile::Read::kWhole : ArrayFile::Read::kCut;
    file.first_cell = kept.cells[0];
    return file;
}

void Array::allocate_cells() {
    if (is_shared()) {
        let_go_of_cells();
        return;
    }
    const size_t count = static_cast<size_t>(x_size) * y_size * z_size;
    owned_ = std::make_unique<Value[]>(count);
    cells_ = owned_.get();
}

void Array::let_go_of_cells() {
    owned_.reset();
    held_.reset();
    cells_ = nullptr;
    x_size = y_size = z_size = 0;
}

void Array::resize(unsigned x_count, unsigned y_count, unsigned z_count) {
    // Always a fresh block of our own, so cells that belong to the load
    // cache are copied, never freed.
    auto block = std::make_unique<Value[]>(static_cast<size_t>(x_count) * y_count * z_count);
    const int keep_x = std::min<int>(x_size, x_count);
    const int keep_y = std::min<int>(y_size, y_count);
    const int keep_z = std::min<int>(z_size, z_count);
    for (int z = 0; z < keep_z; ++z) {
        for (int y = 0; y < keep_y; ++y) {
            for (int x = 0; x < keep_x; ++x) {
                const size_t to = (static_cast<size_t>(z) * y_count + y) * x_count + x;
                block[to].assign(cells_[(static_cast<size_t>(z) * y_size + y) * x_size + x]);
            }
        }
    }
    owned_ = std::move(block);
    cells_ = owned_.get();
    held_.reset();
    x_size = static_cast<int>(x_count);
    y_size = static_cast<int>(y_count);
    z_size = static_cast<int>(z_count);
}

Value* Array::cell(int x, int y, int z) const {
    if (x < 1 || x > x_size || y < 1 || y > y_size || z < 1 || z > z_size) {
        return nullptr;
    }
    return &cells_[(static_cast<size_t>(z - 1) * y_size + (y - 1)) * x_size + (x - 1)];
}

const Value& Array::get_3d(int x, int y, int z) const {
    const Value* found = cell(x, y, z);
    return found ? *found : array_detail::kNullValue;
}

void Array::set_string_2d(int x, int y, const std::string& text) {
    if (Value* target = cell(x, y, 1)) {
        target->set_string(text);
    }
}

void Array::set_value_3d(int x, int y, int z, const Value& value) {
    if (Value* target = cell(x, y, z)) {
        target->assign(value);
    }
}

void Array::set_double_3d(int x, int y, int z, double d) {
    if (Value* target = cell(x, y, z)) {
        target->set_number(d);
    }
}

void Array::set_int_3d_text(const std::string& x, const std::string& y, int z, const std::string& value) {
    set_double_3d(string_to_int(x), string_to_int(y), z, string_to_int(value));
}

void Array::set_int_3d_text_xy(const std::string& x, const std::string& y, int z, int n) {
    set_double_3d(string_to_int(x), string_to_int(y), z, n);
}

void Array::fill_string(const std::string& text) {
    if (is_shared()) {
        let_go_of_cells();
        return;
    }
    const size_t count = static_cast<size_t>(x_size) * y_size * z_size;
    for (size_t i = 0; i < count; ++i) {
        cells_[i].set_string(text);
    }
}

void Array::fill_number(int n) {
    if (is_shared()) {
        let_go_of_cells();
        return;
    }
    const size_t count = static_cast<size_t>(x_size) * y_size * z_size;
    for (size_t i = 0; i < count; ++i) {
        cells_[i].set_number(n);
    }
}

ArrayFile::Read Array::load(const std::string& path, std::uint64_t max_bytes, Keep keep) {
    using namespace array_detail;
    using Read = ArrayFile::Read;
    const std::string name = "Array (" + get_name() + "): ";
    if (is_shared()) {
        if (CachedCells* hit = cached(path)) {
            // Taken before letting go: this array may be the one holding them.
            std::shared_ptr<Value[]> cells = hit->held.lock();
            let_go_of_cells();
            held_ = std::move(cells);
            cells_ = held_.get();
            if (keep == Keep::kForLife) {
                hit->kept = held_;
            }
            x_size = hit->x_size;
            y_size = hit->y_size;
            z_size = hit->z_size;
            log_line(name + "Load cached ", path);
            return hit->read;
        }
        let_go_of_cells();
    } else {
        resize(0, 0, 0);
    }
    log_line(name + "Load ", path);

    std::string bytes;
    std::string_view body;
    std::string_view magic;
    const Read opened = open_array_file(path, max_bytes, bytes, body, magic);
    if (opened == Read::kMissing) {
        log_line("Could not load data.array ", path);
    }
    if (opened == Read::kNotAnArray) {
        log_line("Invalid ARRAY_MAGIC: ", path);
        log_line(escaped_for_log(magic) + " ", kMagic);
    }
    if (opened != Read::kWhole) {
        return opened;
    }
    ByteReader in(body);
    const Read read = read_rows(in) ? Read::kWhole : Read::kCut;

    if (is_shared() && (keep == Keep::kForLife || read == Read::kWhole)) {
        // The cells now belong to the cache; this array keeps using them.
        held_ = std::move(owned_);
        load_cache()[path] = CachedCells{keep == Keep::kForLife ? held_ : nullptr, held_, x_size, y_size, z_size, read};
    }
    return read;
}

// Two passes over the same bytes: the first finds the sizes the whole read
// reaches (the same stop, the same largest counts), so that the block is
// made once; growing it as the counts grow would copy every cell read so far
// each time, which makes a file whose rows grow one by one cost far more
// than its size.
bool Array::read_rows(ByteReader& in) {
    ByteReader sizing = in;
    std::uint32_t sizes[3] = {0, 0, 0};
    array_detail::read_rows(
        sizing,
        [&sizes](std::uint32_t x, std::uint32_t y, std::uint32_t z) {
            sizes[0] = x;
            sizes[1] = y;
            sizes[2] = z;
        },
        [](int, int, int) -> Value* { return nullptr; });
    resize(sizes[0], sizes[1], sizes[2]);
    return array_detail::read_rows(
        in, [](std::uint32_t, std::uint32_t, std::uint32_t) {},
        [this](int x, int y, int z) { return cell(x, y, z); });
}

void Array::dispose() { dispose_to_pool<Array>(this); }
