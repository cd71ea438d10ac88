// "crash.dmp": the post-mortem record of a crash. Its layout is described in
// docs/crash-dump-format.md; a change here changes the version there.
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include "platform/crash_format.h"
#include "platform/crash_report.h"
#include "platform/os/memory_maps.h"

namespace crash_dump_detail {

constexpr char magic[8] = {'V', 'L', 'M', 'C', 'R', 'A', 'S', 'H'};
constexpr std::uint32_t format_version = 1;

enum StreamType : std::uint32_t {
    stream_registers = 1,
    stream_stack = 2,
    stream_mappings = 3,
    stream_backtrace = 4,
};

// Stack bytes kept above the stack pointer, and the red zone below it, which
// leaf functions use without moving the stack pointer.
constexpr std::size_t stack_bytes_kept = 64 * 1024;
constexpr std::uintptr_t red_zone = 128;

// Everything is written little-endian, as x86-64 stores it.
class DumpWriter {
public:
    explicit DumpWriter(int fd) : fd_(fd) {}
    bool ok() const { return ok_; }

    void bytes(const void* data, std::size_t size) {
        if (ok_ && !crash_write(fd_, data, size)) {
            ok_ = false;
        }
    }
    void u32(std::uint32_t value) { bytes(&value, sizeof value); }
    void u64(std::uint64_t value) { bytes(&value, sizeof value); }
    void zeros(std::size_t count) {
        static const char nothing[256] = {};
        while (count > 0) {
            std::size_t piece = count < sizeof nothing ? count : sizeof nothing;
            bytes(nothing, piece);
            count -= piece;
        }
    }

    // A stream header whose size is filled in by end_stream.
    void begin_stream(std::uint32_t type) {
        stream_header_ = lseek(fd_, 0, SEEK_CUR);
        if (stream_header_ < 0) {
            ok_ = false;
        }
        u32(type);
        u32(0);
        u64(0);
    }
    void end_stream() {
        off_t end = lseek(fd_, 0, SEEK_CUR);
        if (!ok_ || end < 0 || lseek(fd_, stream_header_ + 8, SEEK_SET) < 0) {
            ok_ = false;
            return;
        }
        u64(static_cast<std::uint64_t>(end - stream_header_ - 16));
        if (lseek(fd_, end, SEEK_SET) < 0) {
            ok_ = false;
        }
    }

    // Copies memory that may have become unreadable: write(2) reports a bad
    // address instead of faulting, and the rest is filled with zeros so that
    // the stream keeps its size.
    void memory(std::uintptr_t start, std::size_t size) {
        const char* p = reinterpret_cast<const char*>(start);
        std::size_t done = 0;
        while (ok_ && done < size) {
            ssize_t n = write(fd_, p + done, size - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                zeros(size - done);
                return;
            }
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int fd_;
    bool ok_ = true;
    off_t stream_header_ = 0;
};

struct StackSearch {
    std::uintptr_t sp;
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};

// The readable mapping holding the stack pointer; after a stack overflow the
// stack pointer may lie just below it, in the guard gap.
bool find_stack_mapping(const MemoryMapping& mapping, void* raw) {
    auto& search = *static_cast<StackSearch*>(raw);
    if (!mapping.readable || mapping.end <= search.sp) {
        return true;
    }
    if (mapping.start <= search.sp || mapping.start - search.sp <= stack_bytes_kept) {
        std::uintptr_t low = search.sp >= red_zone ? search.sp - red_zone : 0;
        search.start = low > mapping.start ? low : mapping.start;
        std::uintptr_t limit = search.start + stack_bytes_kept;
        search.end = mapping.end < limit ? mapping.end : limit;
    }
    return false;
}

bool write_mapping_record(const MemoryMapping& mapping, void* raw) {
    auto& out = *static_cast<DumpWriter*>(raw);
    std::uint32_t flags = (mapping.readable ? 1u : 0u) | (mapping.writable ? 2u : 0u) |
                          (mapping.executable ? 4u : 0u) | (mapping.shared ? 8u : 0u);
    std::size_t name_length = mapping.name_length > 0xffff ? 0xffff : mapping.name_length;
    out.u64(mapping.start);
    out.u64(mapping.end);
    out.u64(mapping.offset);
    out.u32(flags);
    out.u32(static_cast<std::uint32_t>(name_length));
    out.bytes(mapping.name, name_length);
    out.zeros((8 - name_length % 8) % 8);
    return out.ok();
}

}  // namespace crash_dump_detail

bool write_minidump(const CrashContext& context, const char* file_name) {
    using namespace crash_dump_detail;
    int fd;
    do {
        fd = open(file_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    DumpWriter out(fd);
    std::uint32_t streams = context.has_registers ? 4 : 3;
    out.bytes(magic, sizeof magic);
    out.u32(format_version);
    out.u32(streams);
    out.u32(static_cast<std::uint32_t>(context.signal));
    out.u32(static_cast<std::uint32_t>(context.code));
    out.u64(context.fault_address);
    out.u32(static_cast<std::uint32_t>(getpid()));
    out.u32(static_cast<std::uint32_t>(context.thread_id));
    out.u64(static_cast<std::uint64_t>(time(nullptr)));
    out.u32(exception_code(context));
    out.u32(0);
    out.u64(context.code_address);
    out.u64(context.stack_pointer);

    if (context.has_registers) {
        out.begin_stream(stream_registers);
        for (std::uint64_t value : context.registers) {
            out.u64(value);
        }
        out.end_stream();
    }

    out.begin_stream(stream_stack);
    StackSearch search{context.stack_pointer};
    for_each_memory_mapping(find_stack_mapping, &search);
    out.u64(search.start);
    out.memory(search.start, search.end - search.start);
    out.end_stream();

    out.begin_stream(stream_mappings);
    for_each_memory_mapping(write_mapping_record, &out);
    out.end_stream();

    out.begin_stream(stream_backtrace);
    for (int i = 0; i < context.frame_count; ++i) {
        out.u64(reinterpret_cast<std::uintptr_t>(context.frames[i]));
    }
    out.end_stream();

    bool ok = out.ok();
    if (close(fd) != 0) {
        ok = false;
    }
    return ok;
}
