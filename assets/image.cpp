#include "assets/image.h"

#include <sched.h>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "assets/asset_file.h"
#include "platform/os/timing.h"
#include "runtime/file.h"
#include "runtime/log.h"

ImageTextures image_textures = {
    [](const std::uint8_t*, int, int, int) { return 0; },
    [](int) {},
    [](int) {},
    [] { return kTextureSizeWithoutDevice; },
};

namespace image_detail {

// Records by id; made on first use and never freed while the game runs.
std::array<Image*, Image::kImageCount> image_table{};
Image* placeholder = nullptr;

// Kept open for the images loaded after the preload.
AssetFile image_file;

// Reasons of our own for records stb_image's decoder never sees.
constexpr const char* kTooLarge = "too large";
constexpr const char* kTooShort = "too short";

// Deflate writes at most 258 bytes for every two bits it reads, so a stream
// of n bytes never inflates to more than 1032 n: a record claiming more
// cannot be filled by its stream.
constexpr std::uint64_t kMaxInflateRatio = 1032;

Image* make_placeholder() {
    auto* image = new Image(kPlaceholderImageId);
    image->flags = Image::kLoadAttempted | Image::kInImageTable;
    image->width = kPlaceholderImageSize;
    image->height = kPlaceholderImageSize;
    constexpr auto kPixels = static_cast<std::size_t>(kPlaceholderImageSize * kPlaceholderImageSize);
    image->pixels.assign(kPixels * 4, 0xff);
    image->alpha_mask.assign((kPixels + 31) / 32, 0xffffffffu);
    return image;
}

// Little-endian value of n bytes.
std::uint32_t little_endian(const std::uint8_t* p, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    }
    return v;
}

std::uint32_t cursor_read(ImageCursor& cursor, std::size_t n) {
    if (cursor.size - cursor.position < n) {
        cursor.position = cursor.size;
        return 0;
    }
    const std::uint32_t v = little_endian(cursor.data + cursor.position, n);
    cursor.position += n;
    return v;
}

std::uint32_t file_read(AssetFile& file, std::size_t n) {
    std::uint8_t bytes[4];
    return file.read(bytes, n) == n ? little_endian(bytes, n) : 0;
}

// The header fields common to both sources; `read(n)` gives the next n-byte
// field or 0.
template <typename Read>
std::uint32_t read_header(Image& image, Read read) {
    image.width = static_cast<std::uint16_t>(read(2));
    image.height = static_cast<std::uint16_t>(read(2));
    image.hotspot_x = static_cast<std::int16_t>(read(2));
    image.hotspot_y = static_cast<std::int16_t>(read(2));
    // Every point the record declares is read, so the compressed size is
    // found after them; only the first seven have a place to go.
    const std::uint32_t count = read(1);
    for (std::uint32_t k = 0; k < count; ++k) {
        const auto x = static_cast<std::int16_t>(read(2));
        const auto y = static_cast<std::int16_t>(read(2));
        if (k < Image::kActionPoints) {
            image.action_points[k] = ImagePoint{x, y};
        }
    }
    for (std::uint32_t k = std::min<std::uint32_t>(count, Image::kActionPoints); k < Image::kActionPoints; ++k) {
        image.action_points[k] = ImagePoint{};
    }
    return read(4);
}

void free_bytes(std::vector<std::uint8_t>& bytes) { std::vector<std::uint8_t>().swap(bytes); }

}  // namespace image_detail

std::uint32_t Image::read_header_from_memory(ImageCursor& cursor) {
    return image_detail::read_header(*this, [&](std::size_t n) { return image_detail::cursor_read(cursor, n); });
}

std::uint32_t Image::read_header_from_file(AssetFile& file) {
    return image_detail::read_header(*this, [&](std::size_t n) { return image_detail::file_read(file, n); });
}

void Image::log_load_failure(const LoadFailure& failure) const {
    if (!failure.failed) {
        return;
    }
    log_string("Could not load image ");
    log_int(id);
    log_char('\n');
    if (failure.reason != nullptr) {
        log_cstring(failure.reason);
        log_char('\n');
    }
}

Image::LoadFailure Image::check_stream(std::uint32_t size, int max_side) const {
    const std::uint64_t length = pixel_bytes();
    if (length == 0) {
        return {};
    }
    if (width > max_side || height > max_side) {
        return failure(image_detail::kTooLarge);
    }
    // The decoder counts in ints.
    if (length > INT_MAX || size > INT_MAX) {
        return failure(nullptr);
    }
    if (length > std::uint64_t{size} * image_detail::kMaxInflateRatio) {
        return failure(image_detail::kTooShort);
    }
    return {};
}

Image::LoadFailure Image::inflate_into(std::uint8_t* out, const std::uint8_t* stream, std::uint32_t size) const {
    const std::size_t length = pixel_bytes();
    const int decoded = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out), static_cast<int>(length),
                                                reinterpret_cast<const char*>(stream), static_cast<int>(size));
    if (decoded < 0) {
        const char* reason = stbi_failure_reason();
        return failure(reason != nullptr ? reason : "");
    }
    if (static_cast<std::size_t>(decoded) != length) {
        return failure(image_detail::kTooShort);
    }
    return {};
}

void Image::load() {
    using namespace image_detail;
    flags |= kLoadAttempted;
    if (texture_slot != 0 || has_pixels()) {
        return;
    }
    if ((flags & kFileImage) != 0) {
        static_cast<FileImage*>(this)->load();
        return;
    }
    if (!image_file.is_open()) {
        image_file.open_assets();
    }
    // A missing file or record: the image has no pixels (the index has
    // already said why, once).
    if (!image_file.seek_to_asset(id, kAssetKindImage)) {
        return;
    }
    const std::uint32_t size = read_header_from_file(image_file);
    if (size == 0) {
        return;
    }
    // The stream must end inside the image section and inside the file: the
    // section is measured from image 0, which a damaged index may place past
    // the end of the file.
    const std::int64_t section_end =
        std::int64_t{get_asset_offset(0, kAssetKindImage)} + get_asset_section_size(kAssetKindImage);
    if (std::int64_t{size} > section_end - image_file.tell() || std::int64_t{size} > image_file.remaining()) {
        log_load_failure(failure(nullptr));
        return;
    }
    LoadFailure refused = check_stream(size, image_textures.max_side());
    if (refused.failed || pixel_bytes() == 0) {
        log_load_failure(refused);
        return;
    }
    std::vector<std::uint8_t> stream(size);
    if (image_file.read(stream.data(), stream.size()) != stream.size()) {
        log_load_failure(failure(nullptr));
        return;
    }
    try {
        pixels.resize(pixel_bytes());
    } catch (const std::bad_alloc&) {
        free_bytes(pixels);
        log_load_failure(failure(nullptr));
        return;
    }
    const LoadFailure inflated = inflate_into(pixels.data(), stream.data(), size);
    if (inflated.failed) {
        free_bytes(pixels);
        log_load_failure(inflated);
    }
}

void Image::build_alpha_mask(const std::uint8_t* rgba) {
    const std::size_t count = std::size_t{width} * height;
    alpha_mask.assign((count + 31) / 32, 0);
    const std::uint8_t* alpha = rgba + 3;
    for (std::size_t word = 0, i = 0; i < count; ++word) {
        const std::size_t end = std::min(count, i + 32);
        std::uint32_t bits = 0;
        for (unsigned bit = 0; i < end; ++i, ++bit) {
            bits |= static_cast<std::uint32_t>(alpha[i * 4] != 0) << bit;
        }
        alpha_mask[word] = bits;
    }
}

void Image::make_texture(const std::uint8_t* rgba, int first_slot) {
    texture_slot = image_textures.create(rgba, width, height, first_slot);
    if (texture_slot != 0) {
        image_textures.set_point_filter(texture_slot);
    }
}

void Image::upload() {
    if (texture_slot != 0 || pixels.empty()) {
        return;
    }
    build_alpha_mask(pixels.data());
    make_texture(pixels.data());
    image_detail::free_bytes(pixels);
}

void Image::destroy() {
    image_detail::free_bytes(pixels);
    if (texture_slot != 0) {
        image_textures.release(texture_slot);
        texture_slot = 0;
    }
    std::vector<std::uint32_t>().swap(alpha_mask);
}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        destroy();
        id = other.id;
        flags = other.flags;
        hotspot_x = other.hotspot_x;
        hotspot_y = other.hotspot_y;
        action_x = other.action_x;
        action_y = other.action_y;
        width = other.width;
        height = other.height;
        texture_slot = std::exchange(other.texture_slot, 0);
        pixels = std::move(other.pixels);
        alpha_mask = std::move(other.alpha_mask);
        action_points = other.action_points;
    }
    return *this;
}

void Image::copy_from(Image* source) {
    source->upload();
    if (source != this) {
        id = source->id;
        flags = source->flags;
        hotspot_x = source->hotspot_x;
        hotspot_y = source->hotspot_y;
        action_x = source->action_x;
        action_y = source->action_y;
        width = source->width;
        height = source->height;
        texture_slot = source->texture_slot;
        pixels = source->pixels;
        alpha_mask = source->alpha_mask;
        action_points = source->action_points;
    }
    flags |= kUploadedEarly;
}

FileImage::FileImage(const std::string& path, int hotspot_x, int hotspot_y, int action_x, int action_y,
                     int colour_key)
    : path(path), colour_key(colour_key) {
    flags = kFileImage;
    this->hotspot_x = static_cast<std::int16_t>(hotspot_x);
    this->hotspot_y = static_cast<std::int16_t>(hotspot_y);
    this->action_x = static_cast<std::int16_t>(action_x);
    this->action_y = static_cast<std::int16_t>(action_y);
}

void FileImage::load() {
    File file(path, "r");
    if (file.is_closed()) {
        log_string("Could not open image \"" + path + "\"\n");
        return;
    }
    auto fail = [&](const char* reason) {
        log_string("Could not load image \"" + path + "\": " + (reason != nullptr ? reason : "") + "\n");
    };
    // The bound lies far below the decoder's own (INT_MAX bytes).
    static_assert(kMaxFileBytes <= static_cast<std::uint64_t>(INT_MAX));
    std::string bytes;
    if (!file.read_all(bytes, kMaxFileBytes)) {
        fail(image_detail::kTooLarge);
        return;
    }
    file.close();
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (decoded == nullptr) {
        fail(stbi_failure_reason());
        return;
    }
    // The record keeps its size in 16 bits.
    if (w > 0xffff || h > 0xffff) {
        stbi_image_free(decoded);
        fail(image_detail::kTooLarge);
        return;
    }
    width = static_cast<std::uint16_t>(w);
    height = static_cast<std::uint16_t>(h);
    pixels.assign(decoded, decoded + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(decoded);
    if ((static_cast<std::uint32_t>(colour_key) >> 24) == 0xff) {
        apply_colour_key(colour_key);
    }
}

void FileImage::apply_colour_key(int key) {
    const auto k = static_cast<std::uint32_t>(key);
    const std::uint32_t red = k & 0xf8;
    const std::uint32_t green = (k >> 8) & 0xfc;
    const std::uint32_t blue = (k >> 16) & 0xf8;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        if ((pixels[i] & 0xf8u) == red && (pixels[i + 1] & 0xfcu) == green && (pixels[i + 2] & 0xf8u) == blue) {
            pixels[i + 3] = 0;
        }
    }
}

Image* get_image_record(int id) {
    using namespace image_detail;
    if (id == kPlaceholderImageId) {
        if (placeholder == nullptr) {
            placeholder = make_placeholder();
        }
        return placeholder;
    }
    if (id < 0 || id >= Image::kImageCount) {
        return nullptr;
    }
    Image*& entry = image_table[static_cast<std::size_t>(id)];
    if (entry == nullptr) {
        entry = new Image(id);
        entry->flags |= Image::kInImageTable;
    }
    return entry;
}

Image* get_image(int id) {
    Image* image = get_image_record(id);
    if (image != nullptr && id != kPlaceholderImageId) {
        image->load();
    }
    return image;
}

namespace image_detail {

// Processors this process may run on (its affinity mask, which is what a
// machine or a container gives it), at least 1.
int usable_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// A batch of the image section is read in pieces of this size, side by side.
constexpr std::size_t kReadPiece = std::size_t{2} << 20;
// Headers are read in runs of this many records, side by side.
constexpr int kPlanRun = 256;
// A record header: sizes and hotspot (8 bytes), the point count, 4 bytes a
// point, the stream size (4 bytes).
constexpr std::size_t kPointCountAt = 8;
constexpr std::size_t header_bytes(std::size_t points) { return kPointCountAt + 1 + 4 * points + 4; }
constexpr std::size_t kMaxHeaderBytes = header_bytes(255);
// The quit request is asked at most this often.
constexpr auto kQuitPollInterval = std::chrono::milliseconds(10);

// One run of preload_images.
//
// The image section is cut into batches of whole records, by the index. Two
// batches are held at a time: the workers read a batch in pieces, then read
// its record headers in runs, then inflate its records and build their masks;
// once every record of a batch is inflated, its buffer takes the next batch.
// Jobs go in that order of preference: headers, reading, inflating.
//
// The calling thread, which owns the device, goes through the records in id
// order: it waits for each one, logs why it failed, uploads it and frees its
// pixels, so that the lines it logs and the texture slots it takes are those
// of a one-by-one preload ("Image read took" first: the lines of records
// done before the whole section is read wait for it); while it waits, it
// takes jobs like a worker. It also hands out the pixel buffers, in slabs
// (admit), before a worker may inflate into them: so they come from, and go
// back to, the allocator of the thread that makes the textures, which then
// reuses memory the workers have already written.
struct Preload {
    struct Record {
        Image* image = nullptr;
        std::int64_t position = -1;  // in the section; -1: names no record
        int batch = 0;
        const std::uint8_t* stream = nullptr;  // null: nothing to inflate
        std::uint32_t stream_size = 0;
        std::vector<std::uint8_t> own_stream;  // a stream that lies outside its batch
        std::uint8_t* pixels = nullptr;        // in its slab, from admission to upload
        int slab = -1;
        Image::LoadFailure failure;
        bool ready = false;  // inflated
    };
    struct Batch {
        int first = 0;  // ids first .. end - 1
        int end = 0;
        std::size_t lo = 0;  // bytes lo .. hi - 1 of the section
        std::size_t hi = 0;
        int buffer = -1;     // while held
        std::size_t valid = 0;  // bytes read, from lo
        std::vector<std::size_t> piece_bytes;
        std::size_t next_piece = 0;
        std::size_t pieces_done = 0;
        bool read = false;
        std::size_t runs = 0;
        std::size_t next_run = 0;
        std::size_t runs_done = 0;
        bool planned = false;
        int unfinished = 0;  // records with a stream not yet inflated
    };
    // The pixel buffers of consecutive records, in one allocation.
    struct Slab {
        std::unique_ptr<std::uint8_t[]> memory;  // not zero-filled: the streams must fill it
        std::size_t bytes = 0;
        int unfinished = 0;  // records not yet uploaded
    };
    struct Job {
        enum Kind { kRead, kPlan, kInflate } kind = kRead;
        int batch = 0;
        std::size_t part = 0;  // piece, run or record id
    };

    explicit Preload(const PreloadOptions& options) : options(options) {}
    ~Preload() { stop_workers(); }
    PreloadReport run();

    // Calling thread.
    void open_section();
    void make_batches();
    void start_workers();
    void stop_workers();
    void upload_records();
    void admit();
    void log_failure(Record& record);
    void log_read(bool force);
    template <typename Done>
    bool wait_until(Done done);
    bool quit_due();
    // Workers, and the calling thread while it waits. The
    // `_locked` ones run under the mutex.
    void work();
    bool take_job_locked(Job& job);
    void run_job(const Job& job);
    void hold_batch_locked(int batch, int buffer);
    void finish_read_locked(Batch& batch);
    void release_batch_locked(Batch& batch);
    int plan_record(Record& record, const Batch& batch);
    void inflate(Record& record) const;

    const PreloadOptions& options;
    double t0 = 0;
    int max_side = 0;
    AssetFile file;
    std::int64_t section_offset = 0;
    std::size_t section_size = 0;
    std::unique_ptr<std::uint8_t[]> buffers[2];  // not zero-filled: every byte used is read into
    std::vector<Record> records;
    std::vector<Batch> batches;
    std::vector<std::thread> threads;
    int next_admission = 0;      // id
    std::vector<Slab> slabs;
    std::size_t live_slabs = 0;  // the last ones
    std::size_t held_bytes = 0;  // in live slabs
    int first_free_slot = 0;     // no free texture slot lies below
    std::size_t uploaded = 0;    // records done, in id order
    bool read_logged = false;
    std::vector<Record*> unlogged;  // failed before the read line
    std::chrono::steady_clock::time_point next_quit_poll{};
    PreloadReport report;

    // Shared with the workers, under the mutex.
    std::mutex mutex;
    std::condition_variable workers_wake;
    std::condition_variable caller_wake;
    bool stop = false;
    std::vector<int> held;          // batches with a buffer, oldest first
    std::size_t next_batch = 0;     // the next to be given a buffer
    std::size_t batches_read = 0;
    double read_seconds = 0;
    std::size_t batches_planned = 0;  // batches 0 .. this - 1 are all planned
    std::vector<int> admitted;      // ids workers may inflate, in id order
    std::size_t next_in_queue = 0;  // the next of them to take
    int awaited = -1;               // the id the calling thread waits for
};

PreloadReport Preload::run() {
    t0 = get_time();
    // Every record exists before a worker reads into one.
    records.resize(Image::kImageCount);
    for (int id = 0; id < Image::kImageCount; ++id) {
        records[static_cast<std::size_t>(id)].image = get_image_record(id);
    }
    admitted.reserve(Image::kImageCount);
    max_side = image_textures.max_side();
    open_section();
    make_batches();
    start_workers();
    {
        std::lock_guard lock(mutex);
        for (int buffer = 0; buffer < 2 && next_batch < batches.size(); ++buffer) {
            hold_batch_locked(static_cast<int>(next_batch++), buffer);
        }
    }
    workers_wake.notify_all();
    upload_records();
    stop_workers();
    log_read(true);
    // Records a quit request left behind load on first use, as if the
    // preload had never reached them (their pixels go with this run).
    for (std::size_t k = uploaded; k < records.size(); ++k) {
        if (records[k].stream != nullptr) {
            std::vector<std::uint32_t>().swap(records[k].image->alpha_mask);
        }
    }
    buffers[0].reset();
    buffers[1].reset();
    file.close();
    log_line("Image preload took ", get_time() - t0);
    return report;
}

void Preload::open_section() {
    file.open_assets();
    // The section size is clamped to the file, so a short or damaged file
    // cannot make this allocate more than the file holds.
    if (file.seek_to_asset(0, kAssetKindImage)) {
        section_offset = file.tell();
        section_size = clamp_to_remaining(file, get_asset_section_size(kAssetKindImage));
    }
}

// Batches of whole records in id order, cut where a record starts at least
// batch_bytes after the batch's start. A record whose offset lies outside its
// batch (a damaged index) is read on its own.
void Preload::make_batches() {
    const std::int64_t start = get_asset_offset(0, kAssetKindImage);
    for (int id = 0; id < Image::kImageCount; ++id) {
        const std::int64_t offset = get_asset_offset(id, kAssetKindImage);
        records[static_cast<std::size_t>(id)].position = offset < start ? -1 : offset - start;
    }
    const std::size_t step = std::max<std::size_t>(options.batch_bytes, 1);
    Batch batch;
    for (int id = 1; id < Image::kImageCount; ++id) {
        const std::int64_t position = records[static_cast<std::size_t>(id)].position;
        if (position < 0) {
            continue;
        }
        if (static_cast<std::size_t>(position) >= batch.lo + step &&
            static_cast<std::size_t>(position) < section_size) {
            batch.end = id;
            batch.hi = static_cast<std::size_t>(position);
            batches.push_back(batch);
            batch = Batch{};
            batch.first = id;
            batch.lo = static_cast<std::size_t>(position);
        }
    }
    batch.end = Image::kImageCount;
    batch.hi = std::max(section_size, batch.lo);
    batches.push_back(batch);
    std::size_t largest = 0;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        for (int id = batches[b].first; id < batches[b].end; ++id) {
            records[static_cast<std::size_t>(id)].batch = static_cast<int>(b);
        }
        largest = std::max(largest, batches[b].hi - batches[b].lo);
    }
    const int buffer_count = batches.size() > 1 ? 2 : 1;
    for (int k = 0; k < buffer_count; ++k) {
        buffers[k].reset(new std::uint8_t[std::max<std::size_t>(largest, 1)]);
    }
    report.section_bytes = largest * static_cast<std::size_t>(buffer_count);
    report.batches = static_cast<int>(batches.size());
}

void Preload::start_workers() {
    const int wanted = options.workers > 0 ? options.workers : usable_processors();
    for (int k = 0; k < wanted; ++k) {
        try {
            threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // the threads there are do the work, with this one
        }
    }
    report.workers = static_cast<int>(threads.size());
}

void Preload::stop_workers() {
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    workers_wake.notify_all();
    for (std::thread& thread : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void Preload::upload_records() {
    for (Record& record : records) {
        Image* image = record.image;
        const Batch& batch = batches[static_cast<std::size_t>(record.batch)];
        if (!wait_until([&] { return batch.planned; })) {
            return;
        }
        if (record.stream != nullptr) {
            admit();
            if (!wait_until([&] {
                    awaited = image->id;
                    return record.ready;
                })) {
                return;
            }
        }
        log_read(false);
        log_failure(record);
        if (record.stream == nullptr) {
            image->upload();
        } else {
            if (!record.failure.failed) {
                // Nothing frees a slot while the preload runs: every slot
                // below the last one taken stays taken.
                image->make_texture(record.pixels, first_free_slot);
                if (image->texture_slot != 0) {
                    first_free_slot = image->texture_slot + 1;
                }
            }
            record.pixels = nullptr;
            std::vector<std::uint8_t>().swap(record.own_stream);
            Slab& slab = slabs[static_cast<std::size_t>(record.slab)];
            if (--slab.unfinished == 0) {
                slab.memory.reset();
                held_bytes -= slab.bytes;
                --live_slabs;
            }
        }
        image->flags |= Image::kUploadedEarly;
        ++uploaded;
        if (quit_due()) {
            return;
        }
    }
}

// Pixel buffers for the next records with a stream, in id order, as far as
// their batches are planned: a slab of at most half the budget (or one
// larger image), while fewer than two slabs are held. The workers fill one
// slab while this thread uploads the other; a slab goes back to the
// allocator, for the textures to reuse, once its last record is uploaded.
void Preload::admit() {
    if (live_slabs >= 2) {
        return;
    }
    int planned_end = 0;
    {
        std::lock_guard lock(mutex);
        planned_end = batches_planned < batches.size() ? batches[batches_planned].first : Image::kImageCount;
    }
    Slab slab;
    std::vector<int> fresh;
    int id = next_admission;
    for (; id < planned_end; ++id) {
        const Record& record = records[static_cast<std::size_t>(id)];
        if (record.stream == nullptr) {
            continue;
        }
        const std::size_t bytes = record.image->pixel_bytes();
        if (slab.bytes != 0 && slab.bytes + bytes > options.pixel_budget / 2) {
            break;
        }
        slab.bytes += bytes;
        fresh.push_back(id);
    }
    next_admission = id;
    if (fresh.empty()) {
        return;
    }
    slab.memory.reset(new (std::nothrow) std::uint8_t[slab.bytes]);
    slab.unfinished = static_cast<int>(fresh.size());
    std::size_t at = 0;
    for (int k : fresh) {
        Record& record = records[static_cast<std::size_t>(k)];
        record.slab = static_cast<int>(slabs.size());
        // Without the memory, the records fail as a load would.
        if (slab.memory) {
            record.pixels = slab.memory.get() + at;
        } else {
            record.failure = Image::failure(nullptr);
        }
        at += record.image->pixel_bytes();
    }
    held_bytes += slab.bytes;
    report.peak_pixel_bytes = std::max(report.peak_pixel_bytes, held_bytes);
    slabs.push_back(std::move(slab));
    ++live_slabs;
    {
        std::lock_guard lock(mutex);
        admitted.insert(admitted.end(), fresh.begin(), fresh.end());
    }
    workers_wake.notify_all();
}

void Preload::log_failure(Record& record) {
    if (!record.failure.failed) {
        return;
    }
    if (read_logged) {
        record.image->log_load_failure(record.failure);
    } else {
        unlogged.push_back(&record);
    }
}

// "Image read took" once the whole section is read (or, forced, when the
// preload ends before), then the lines that waited for it.
void Preload::log_read(bool force) {
    if (read_logged) {
        return;
    }
    double seconds = 0;
    {
        std::lock_guard lock(mutex);
        if (batches_read < batches.size() && !force) {
            return;
        }
        seconds = batches_read < batches.size() ? get_time() - t0 : read_seconds;
    }
    log_line("Image read took ", seconds);
    read_logged = true;
    for (Record* record : unlogged) {
        record->image->log_load_failure(record->failure);
    }
    unlogged.clear();
}

void Preload::work() {
    std::unique_lock lock(mutex);
    for (;;) {
        Job job;
        workers_wake.wait(lock, [&] { return stop || take_job_locked(job); });
        if (stop) {
            return;
        }
        lock.unlock();
        run_job(job);
        lock.lock();
    }
}

bool Preload::take_job_locked(Job& job) {
    for (int b : held) {
        Batch& batch = batches[static_cast<std::size_t>(b)];
        if (batch.read && batch.next_run < batch.runs) {
            job = Job{Job::kPlan, b, batch.next_run++};
            return true;
        }
    }
    for (int b : held) {
        Batch& batch = batches[static_cast<std::size_t>(b)];
        if (batch.next_piece < batch.piece_bytes.size()) {
            job = Job{Job::kRead, b, batch.next_piece++};
            return true;
        }
    }
    if (next_in_queue < admitted.size()) {
        const int id = admitted[next_in_queue++];
        job = Job{Job::kInflate, records[static_cast<std::size_t>(id)].batch, static_cast<std::size_t>(id)};
        return true;
    }
    return false;
}

void Preload::run_job(const Job& job) {
    Batch& batch = batches[static_cast<std::size_t>(job.batch)];
    if (job.kind == Job::kRead) {
        const std::size_t at = job.part * kReadPiece;
        const std::size_t got = file.read_at(buffers[batch.buffer].get() + at,
                                             std::min(kReadPiece, batch.hi - batch.lo - at),
                                             section_offset + static_cast<std::int64_t>(batch.lo + at));
        std::lock_guard lock(mutex);
        batch.piece_bytes[job.part] = got;
        if (++batch.pieces_done == batch.piece_bytes.size()) {
            finish_read_locked(batch);
        }
    } else if (job.kind == Job::kPlan) {
        const int first = batch.first + static_cast<int>(job.part) * kPlanRun;
        const int end = std::min(first + kPlanRun, batch.end);
        int streams = 0;
        for (int id = first; id < end; ++id) {
            streams += plan_record(records[static_cast<std::size_t>(id)], batch);
        }
        std::lock_guard lock(mutex);
        batch.unfinished += streams;
        if (++batch.runs_done == batch.runs) {
            batch.planned = true;
            while (batches_planned < batches.size() && batches[batches_planned].planned) {
                ++batches_planned;
            }
            caller_wake.notify_one();
            if (batch.unfinished == 0) {
                release_batch_locked(batch);
            }
        }
    } else {
        Record& record = records[job.part];
        inflate(record);
        std::lock_guard lock(mutex);
        record.ready = true;
        if (awaited == record.image->id) {
            caller_wake.notify_one();
        }
        if (--batch.unfinished == 0 && batch.planned) {
            release_batch_locked(batch);
        }
    }
}

void Preload::hold_batch_locked(int b, int buffer) {
    Batch& batch = batches[static_cast<std::size_t>(b)];
    batch.buffer = buffer;
    batch.piece_bytes.assign((batch.hi - batch.lo + kReadPiece - 1) / kReadPiece, 0);
    held.push_back(b);
    if (batch.piece_bytes.empty()) {
        finish_read_locked(batch);
    }
}

void Preload::finish_read_locked(Batch& batch) {
    // What was read, up to the first piece that came back short.
    for (std::size_t k = 0; k < batch.piece_bytes.size() && batch.valid == k * kReadPiece; ++k) {
        batch.valid += batch.piece_bytes[k];
    }
    batch.read = true;
    batch.runs = static_cast<std::size_t>((batch.end - batch.first + kPlanRun - 1) / kPlanRun);
    if (++batches_read == batches.size()) {
        read_seconds = get_time() - t0;
    }
    workers_wake.notify_all();
}

// Every record of the batch is inflated: its buffer takes the next batch.
void Preload::release_batch_locked(Batch& batch) {
    const int buffer = batch.buffer;
    batch.buffer = -1;
    held.erase(std::find(held.begin(), held.end(), static_cast<int>(&batch - batches.data())));
    if (next_batch < batches.size()) {
        hold_batch_locked(static_cast<int>(next_batch++), buffer);
        workers_wake.notify_all();
    }
}

// The record's header and stream, from its batch or read on their own, and
// what refuses it, as if the whole section were in memory; a record loaded
// before keeps what it has. 1 when there is a stream to inflate.
int Preload::plan_record(Record& record, const Batch& batch) {
    Image* image = record.image;
    image->flags |= Image::kLoadAttempted;
    // An offset before the section names no record in it (a read from the
    // file finds no record there either).
    if (image->texture_slot != 0 || image->has_pixels() || record.position < 0) {
        return 0;
    }
    // Fields past the end of the section read as 0.
    const auto position = std::min(static_cast<std::size_t>(record.position), section_size);
    const std::uint8_t* data = buffers[batch.buffer].get();
    const std::size_t data_end = batch.lo + batch.valid;
    // The batch serves when the whole header lies in it, or when it ends
    // where the section does.
    const bool reaches_end = batch.hi == section_size && batch.valid == batch.hi - batch.lo;
    bool in_batch = position >= batch.lo && position <= data_end;
    if (in_batch && !reaches_end) {
        in_batch = position + kPointCountAt < data_end &&
                   position + header_bytes(data[position - batch.lo + kPointCountAt]) <= data_end;
    }
    ImageCursor cursor;
    std::size_t cursor_start = 0;  // where cursor.data lies in the section
    std::uint8_t header[kMaxHeaderBytes];
    if (in_batch) {
        cursor = ImageCursor{data, batch.valid, position - batch.lo};
        cursor_start = batch.lo;
    } else {
        const std::size_t got = file.read_at(header, std::min(kMaxHeaderBytes, section_size - position),
                                             section_offset + static_cast<std::int64_t>(position));
        cursor = ImageCursor{header, got, 0};
        cursor_start = position;
    }
    const std::uint32_t declared = image->read_header_from_memory(cursor);
    if (declared == 0) {
        return 0;
    }
    const std::size_t stream_at = cursor_start + cursor.position;
    if (declared > section_size - std::min(stream_at, section_size)) {
        record.failure = Image::failure(nullptr);
        return 0;
    }
    record.failure = image->check_stream(declared, max_side);
    if (record.failure.failed || image->pixel_bytes() == 0) {
        return 0;
    }
    if (stream_at >= batch.lo && stream_at + declared <= data_end) {
        record.stream = data + (stream_at - batch.lo);
    } else {
        try {
            record.own_stream.resize(declared);
        } catch (const std::bad_alloc&) {
            record.failure = Image::failure(nullptr);
            return 0;
        }
        if (file.read_at(record.own_stream.data(), declared, section_offset + static_cast<std::int64_t>(stream_at)) !=
            declared) {
            std::vector<std::uint8_t>().swap(record.own_stream);
            record.failure = Image::failure(nullptr);
            return 0;
        }
        record.stream = record.own_stream.data();
    }
    record.stream_size = declared;
    return 1;
}

void Preload::inflate(Record& record) const {
    if (record.failure.failed) {
        return;  // no buffer
    }
    record.failure = record.image->inflate_into(record.pixels, record.stream, record.stream_size);
    if (!record.failure.failed) {
        record.image->build_alpha_mask(record.pixels);
    }
}

// Waits until done() holds (checked under the mutex), doing jobs meanwhile
// when there are any (all of them when no worker could be started) and
// asking for a quit request; false when the preload is to end instead.
template <typename Done>
bool Preload::wait_until(Done done) {
    std::unique_lock lock(mutex);
    while (!done()) {
        Job job;
        if (take_job_locked(job)) {
            lock.unlock();
            run_job(job);
        } else {
            caller_wake.wait_for(lock, kQuitPollInterval);
            if (done()) {
                break;
            }
            lock.unlock();
        }
        if (quit_due()) {
            return false;
        }
        lock.lock();
    }
    return true;
}

bool Preload::quit_due() {
    if (!options.quit_requested) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < next_quit_poll) {
        return false;
    }
    next_quit_poll = now + kQuitPollInterval;
    if (!options.quit_requested()) {
        return false;
    }
    report.stopped = true;
    return true;
}

}  // namespace image_detail

PreloadReport preload_images(const PreloadOptions& options) {
    image_detail::Preload preload(options);
    return preload.run();
}

void reset_images() {
    using namespace image_detail;
    for (Image*& entry : image_table) {
        delete entry;
        entry = nullptr;
    }
    delete placeholder;
    placeholder = nullptr;
    image_file.close();
}
