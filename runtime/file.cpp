#include "runtime/file.h"

#include <algorithm>
#include <utility>

#include "runtime/log.h"

void File::open(const std::string& path, const char* mode) {
    close();
    path_ = path;
    const bool writing = mode[0] == 'w';
    flags_ = writing ? kWriting : 0;
    stream_ = writing ? std::fopen(host_path(path).c_str(), "wb") : open_file_for_reading(path);
    if (!stream_) {
        flags_ |= kClosed;
    }
}

void File::close() {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    flags_ |= kClosed;
}

size_t File::read(void* buffer, size_t n) { return stream_ ? std::fread(buffer, 1, n, stream_) : 0; }

size_t File::write(const void* buffer, size_t n) { return stream_ ? std::fwrite(buffer, 1, n, stream_) : 0; }

bool File::seek(std::int32_t offset, int origin) {
    static constexpr int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    return stream_ && origin >= 0 && origin <= 2 && std::fseek(stream_, offset, kOrigins[origin]) == 0;
}

std::int64_t File::tell() { return stream_ ? std::ftell(stream_) : -1; }

std::int64_t File::get_size() {
    if (!stream_) {
        return 0;
    }
    const long position = std::ftell(stream_);
    std::fseek(stream_, 0, SEEK_END);
    const long size = std::ftell(stream_);
    std::fseek(stream_, position, SEEK_SET);
    return size < 0 ? 0 : size;
}

bool File::read_all(std::string& out, std::uint64_t max_bytes) {
    out.clear();
    if (!stream_ || !seek(0, 0)) {
        return false;
    }
    auto refuse = [&] {
        out.clear();
        out.shrink_to_fit();
        log_line("File too large, not read: ", path_);
        return false;
    };
    if (static_cast<std::uint64_t>(get_size()) > max_bytes) {
        return refuse();
    }
    // To the end of the file, whatever size it reports: a reported size is
    // only as good as the file system's word for it (a file of /proc says 0).
    // So the bound is kept while reading too: at most one byte past it is
    // asked for, the one that tells that the file holds more.
    constexpr size_t kChunk = 64 * 1024;
    for (;;) {
        const size_t had = out.size();  // at most max_bytes
        const std::uint64_t left = max_bytes - had;
        const size_t want = left < kChunk ? static_cast<size_t>(left) + 1 : kChunk;
        out.resize(had + want);
        const size_t got = read(out.data() + had, want);
        out.resize(had + got);
        if (out.size() > max_bytes) {
            return refuse();
        }
        if (got < want) {
            return true;
        }
    }
}

bool read_file(const std::string& path, std::string& out, bool binary, std::uint64_t max_bytes) {
    File file(path, "r");
    if (file.is_closed()) {
        log_line("Could not load file ", path);
        return false;
    }
    std::string bytes;
    if (!file.read_all(bytes, max_bytes)) {
        return false;
    }
    out = std::move(bytes);
    return true;
}

std::string normalize_path(const std::string& path) {
    std::string result = path.compare(0, 3, "./\\") == 0 ? "./" + path.substr(3) : path;
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

bool file_exists(const std::string& path) { return path_is_file(path); }

int count_files(const std::string& directory) {
    struct Counter : DirectoryVisitor {
        int files = 0;
        void visit(const DirectoryEntry& entry) override { files += entry.is_file; }
    } counter;
    list_directory(directory, counter);
    return counter.files;
}

void sort_file_list(std::vector<DirectoryEntry>& entries) {
    // std::string orders like memcmp over the common length, then by length.
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
}
