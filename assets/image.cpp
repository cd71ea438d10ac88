#include "assets/image.h"

#include <sched.h>
#include <stb_image.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "assets/asset_file.h"
#include "platform/timing.h"
#include "render/texture.h"
#include "runtime/file.h"
#include "runtime/log.h"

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

Image::LoadFailure Image::find_stream_in_section(const std::uint8_t* block, std::size_t block_size,
                                                 const std::uint8_t*& stream, std::uint32_t& size) {
    stream = nullptr;
    size = 0;
    const std::int64_t start = get_asset_offset(0, kAssetKindImage);
    const std::int64_t offset = get_asset_offset(id, kAssetKindImage);
    // An offset before the section names no record in it (a read from the
    // file finds no record there either).
    if (offset < start) {
        return {};
    }
    const auto position =
        static_cast<std::size_t>(std::min<std::int64_t>(offset - start, static_cast<std::int64_t>(block_size)));
    ImageCursor cursor{block, block_size, position};
    const std::uint32_t declared = read_header_from_memory(cursor);
    if (declared == 0) {
        return {};
    }
    if (declared > cursor.size - cursor.position) {
        return failure(nullptr);
    }
    stream = cursor.data + cursor.position;
    size = declared;
    return {};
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
    // The stream must end inside the image section, which itself ends inside
    // the file.
    const std::int64_t section_end =
        std::int64_t{get_asset_offset(0, kAssetKindImage)} + get_asset_section_size(kAssetKindImage);
    if (std::int64_t{size} > section_end - image_file.tell()) {
        log_load_failure(failure(nullptr));
        return;
    }
    LoadFailure refused = check_stream(size, max_texture_size());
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
    texture_slot = create_texture(rgba, width, height, first_slot);
    if (texture_slot != 0) {
        set_texture_filter(texture_slot, kTextureFilterPoint);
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
        release_texture(texture_slot);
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
    const std::string bytes = file.read_all();
    file.close();
    auto fail = [&](const char* reason) {
        log_string("Could not load image \"" + path + "\": " + (reason != nullptr ? reason : "") + "\n");
    };
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        fail(image_detail::kTooLarge);
        return;
    }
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

// The image section is read in pieces of this size, side by side.
constexpr std::size_t kReadPiece = std::size_t{4} << 20;
// Headers are read in runs of this many records, side by side.
constexpr int kPlanRun = 256;
constexpr std::size_t kPlanRuns = (Image::kImageCount + kPlanRun - 1) / kPlanRun;
// The quit request is asked at most this often.
constexpr auto kQuitPollInterval = std::chrono::milliseconds(10);

// One run of preload_images. The worker threads read the image section in
// pieces, then the record headers in runs, then inflate the records and build
// their masks in id order. The calling thread, which owns the device, starts
// each step and then logs, uploads and frees every record in id order as it
// becomes ready, so that the lines it logs and the texture slots it takes are
// those of a one-by-one preload.
//
// The calling thread also gives each record its pixel buffer before a worker
// may take it, as long as the buffers not yet uploaded stay within the
// budget (a single larger image alone). Buffers so come from, and go back to,
// the allocator of the thread that makes the textures, which then reuses for
// them memory the workers have already written.
struct Preload {
    struct Record {
        Image* image = nullptr;
        const std::uint8_t* stream = nullptr;  // null: nothing to inflate
        std::uint32_t stream_size = 0;
        std::unique_ptr<std::uint8_t[]> pixels;  // from admission to upload
        Image::LoadFailure failure;
        bool ready = false;  // inflated
    };
    enum class Step { kRead, kPlan, kInflate };

    explicit Preload(const PreloadOptions& options) : options(options) {}
    ~Preload() { stop_workers(); }
    PreloadReport run();

    // Calling thread.
    void open_section();
    void start_workers();
    void start_step(Step next);
    void admit();
    void upload_records();
    void stop_workers();
    template <typename Done>
    bool wait_until(Done done);
    bool quit_due();
    // Workers (and the calling thread when no worker could be started).
    void work();
    void read_pieces();
    void plan_runs();
    void plan_record(Record& record) const;
    static void inflate(Record& record);

    const PreloadOptions& options;
    int max_side = 0;
    AssetFile file;
    std::int64_t section_offset = 0;
    std::unique_ptr<std::uint8_t[]> block;  // not zero-filled: every byte is read into
    std::size_t block_size = 0;
    std::size_t piece_count = 0;
    std::vector<Record> records;
    std::vector<int> queue;  // ids to inflate, in id order
    std::size_t next_admission = 0;  // in queue
    std::size_t held_bytes = 0;      // admitted, not yet uploaded
    int first_free_slot = 0;         // no free texture slot lies below
    std::size_t uploaded = 0;        // records done, in id order
    std::vector<std::thread> threads;
    std::chrono::steady_clock::time_point next_quit_poll{};
    PreloadReport report;

    // Shared with the workers, under the mutex.
    std::mutex mutex;
    std::condition_variable workers_wake;
    std::condition_variable caller_wake;
    bool stop = false;
    Step step = Step::kRead;
    std::size_t next_piece = 0;
    std::size_t pieces_done = 0;
    std::vector<std::size_t> piece_bytes;
    std::size_t next_run = 0;
    std::size_t runs_done = 0;
    std::size_t admitted = 0;       // records of the queue workers may take
    std::size_t next_in_queue = 0;  // the next one to take
    int awaited = -1;               // the id the calling thread waits for
};

PreloadReport Preload::run() {
    const double t0 = get_time();
    // Every record exists before a worker reads into one.
    records.resize(Image::kImageCount);
    for (int id = 0; id < Image::kImageCount; ++id) {
        records[static_cast<std::size_t>(id)].image = get_image_record(id);
    }
    queue.reserve(Image::kImageCount);
    max_side = max_texture_size();
    open_section();
    start_workers();

    start_step(Step::kRead);
    bool going = wait_until([this] { return pieces_done == piece_count; });
    // What was read, up to the first piece that came back short.
    std::size_t have = 0;
    for (std::size_t k = 0; k < piece_count && have == k * kReadPiece; ++k) {
        have += piece_bytes[k];
    }
    block_size = std::min(block_size, have);
    log_line("Image read took ", get_time() - t0);

    if (going) {
        start_step(Step::kPlan);
        going = wait_until([this] { return runs_done == kPlanRuns; });
    }
    if (going) {
        for (const Record& record : records) {
            if (record.stream != nullptr) {
                queue.push_back(record.image->id);
            }
        }
        start_step(Step::kInflate);
        upload_records();
    }
    stop_workers();
    // Records a quit request left behind load on first use, as if the
    // preload had never reached them (their pixels go with this run).
    for (std::size_t k = uploaded; k < records.size(); ++k) {
        if (records[k].stream != nullptr) {
            std::vector<std::uint32_t>().swap(records[k].image->alpha_mask);
        }
    }
    block.reset();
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
        block_size = clamp_to_remaining(file, get_asset_section_size(kAssetKindImage));
        block.reset(new std::uint8_t[block_size]);
        piece_count = (block_size + kReadPiece - 1) / kReadPiece;
        piece_bytes.assign(piece_count, 0);
    }
}

void Preload::start_workers() {
    const int wanted = options.workers > 0 ? options.workers : usable_processors();
    for (int k = 0; k < wanted; ++k) {
        try {
            threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // the threads there are do the work; with none, this thread does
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

// Lets the workers take the next step; with no worker, this thread reads
// and plans itself (and inflates each record as it comes to upload it).
void Preload::start_step(Step next) {
    {
        std::lock_guard lock(mutex);
        step = next;
    }
    workers_wake.notify_all();
    if (threads.empty() && next == Step::kRead) {
        read_pieces();
    } else if (threads.empty() && next == Step::kPlan) {
        plan_runs();
    }
}

// Pixel buffers for the next records of the queue, within the budget. They
// are handed out in batches, once half the budget is free again, so that the
// workers are woken once a batch rather than once a record.
void Preload::admit() {
    if (held_bytes != 0 && held_bytes > options.pixel_budget / 2) {
        return;
    }
    const std::size_t first = next_admission;
    while (next_admission < queue.size()) {
        Record& record = records[static_cast<std::size_t>(queue[next_admission])];
        const std::size_t bytes = record.image->pixel_bytes();
        if (held_bytes != 0 && held_bytes + bytes > options.pixel_budget) {
            break;
        }
        // Not zero-filled: the stream must fill it. Without the memory, the
        // record fails as a load would.
        record.pixels.reset(new (std::nothrow) std::uint8_t[bytes]);
        if (!record.pixels) {
            record.failure = Image::failure(nullptr);
        }
        held_bytes += bytes;
        ++next_admission;
    }
    report.peak_pixel_bytes = std::max(report.peak_pixel_bytes, held_bytes);
    if (next_admission != first && !threads.empty()) {
        {
            std::lock_guard lock(mutex);
            admitted = next_admission;
        }
        workers_wake.notify_all();
    }
}

void Preload::upload_records() {
    for (Record& record : records) {
        Image* image = record.image;
        if (record.stream != nullptr) {
            admit();
            if (threads.empty()) {
                inflate(record);
            } else if (!wait_until([&] {
                           awaited = image->id;
                           return record.ready;
                       })) {
                return;
            }
        }
        image->log_load_failure(record.failure);
        if (record.stream == nullptr) {
            image->upload();
        } else {
            if (!record.failure.failed) {
                // Nothing frees a slot while the preload runs: every slot
                // below the last one taken stays taken.
                image->make_texture(record.pixels.get(), first_free_slot);
                if (image->texture_slot != 0) {
                    first_free_slot = image->texture_slot + 1;
                }
            }
            record.pixels.reset();
            held_bytes -= image->pixel_bytes();
        }
        image->flags |= Image::kUploadedEarly;
        ++uploaded;
        if (quit_due()) {
            return;
        }
    }
}

void Preload::work() {
    read_pieces();
    std::unique_lock lock(mutex);
    workers_wake.wait(lock, [this] { return stop || step != Step::kRead; });
    lock.unlock();
    plan_runs();
    lock.lock();
    for (;;) {
        workers_wake.wait(lock, [this] { return stop || next_in_queue < admitted; });
        if (stop) {
            return;
        }
        Record& record = records[static_cast<std::size_t>(queue[next_in_queue++])];
        lock.unlock();
        inflate(record);
        lock.lock();
        record.ready = true;
        if (awaited == record.image->id) {
            caller_wake.notify_one();
        }
    }
}

void Preload::read_pieces() {
    std::unique_lock lock(mutex);
    while (!stop && next_piece < piece_count) {
        const std::size_t piece = next_piece++;
        lock.unlock();
        const std::size_t at = piece * kReadPiece;
        const std::size_t got = file.read_at(block.get() + at, std::min(kReadPiece, block_size - at),
                                             section_offset + static_cast<std::int64_t>(at));
        lock.lock();
        piece_bytes[piece] = got;
        if (++pieces_done == piece_count) {
            caller_wake.notify_one();
        }
    }
}

void Preload::plan_runs() {
    std::unique_lock lock(mutex);
    while (!stop && step == Step::kPlan && next_run < kPlanRuns) {
        const std::size_t run = next_run++;
        lock.unlock();
        const std::size_t first = run * kPlanRun;
        const std::size_t end = std::min<std::size_t>(first + kPlanRun, Image::kImageCount);
        for (std::size_t id = first; id < end; ++id) {
            plan_record(records[id]);
        }
        lock.lock();
        if (++runs_done == kPlanRuns) {
            caller_wake.notify_one();
        }
    }
}

// The record's header and stream, and what refuses it; a record loaded
// before keeps what it has.
void Preload::plan_record(Record& record) const {
    Image* image = record.image;
    image->flags |= Image::kLoadAttempted;
    if (image->texture_slot != 0 || image->has_pixels()) {
        return;
    }
    const std::uint8_t* stream = nullptr;
    std::uint32_t size = 0;
    record.failure = image->find_stream_in_section(block.get(), block_size, stream, size);
    if (stream == nullptr) {
        return;
    }
    record.failure = image->check_stream(size, max_side);
    if (record.failure.failed || image->pixel_bytes() == 0) {
        return;
    }
    record.stream = stream;
    record.stream_size = size;
}

void Preload::inflate(Record& record) {
    if (record.failure.failed) {
        return;  // no buffer
    }
    record.failure = record.image->inflate_into(record.pixels.get(), record.stream, record.stream_size);
    if (!record.failure.failed) {
        record.image->build_alpha_mask(record.pixels.get());
    }
}

// Waits until done() holds (checked under the mutex), asking for a quit
// request meanwhile; false when the preload is to end instead.
template <typename Done>
bool Preload::wait_until(Done done) {
    std::unique_lock lock(mutex);
    while (!done()) {
        caller_wake.wait_for(lock, kQuitPollInterval);
        if (!done()) {
            lock.unlock();
            if (quit_due()) {
                return false;
            }
            lock.lock();
        }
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
