/*
 * Tests the crash reporter and its helpers. The formatting, reason, date, memory and symbol tests
 * call the helpers directly and compare results with fixed values. The child tests fork a process,
 * let it fault on purpose in a folder of its own, and afterwards read back the text report, the
 * binary dump and the captured stderr. The dump is decoded by a small reader here, which lets the
 * tests check text and dump against each other as well as against the table of crash cases. The
 * crash functions must run in the forked child, since they end the process that calls them.
 */
#include "platform/crash_report.h"

#include <gtest/gtest.h>

#include <barrier>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <pthread.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/crash_format.h"
#include "platform/os/elf_symbols.h"
#include "support/sanitizer_build.h"

// The functions the crashing children fault in. They have names of their own
// so that the reports can be searched for them.
namespace crash_probe {

// Being volatile, this is read again at each level of the recursion, so the compiler can't
// conclude that the recursion has no way out and reshape it.
volatile int stop_recursion = 0;

// The pointer variable is volatile as well as what it points to: the first keeps the compiler from
// knowing that the address is null, the second keeps the store from being dropped. Inlining is off
// so that the fault happens in a function with this name.
__attribute__((noinline)) void write_through_null() {
    volatile int* volatile target = nullptr;
    *target = 42;
}

__attribute__((noinline)) int read_through_null() {
    volatile int* volatile source = nullptr;
    return *source;
}

// The divisor is volatile, so the division is not worked out or removed at compile time and the
// processor really divides 7 by 0, which Linux delivers as SIGFPE.
__attribute__((noinline)) int divide_by_zero(int numerator) {
    volatile int zero = 0;
    return numerator / zero;
}

__attribute__((noinline)) void call_abort() { std::abort(); }

__attribute__((noinline)) void throw_uncaught() { throw std::runtime_error("probe failure"); }

// Each level uses at least the 512 bytes of the volatile array. The addition after the recursive
// call reads that array again, so the call is not in tail position and can't be turned into a loop
// that would never use up the stack.
__attribute__((noinline)) int recurse_forever(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (stop_recursion != 0) {
        return 0;
    }
    return recurse_forever(depth + 1) + frame[0];
}

}  // namespace crash_probe

namespace crash_report_test {

namespace fs = std::filesystem;

// Results go into a volatile so that the calls producing them have a visible effect and are kept.
volatile int sink = 0;

void crash_null_write() { crash_probe::write_through_null(); }
void crash_null_read() { sink = crash_probe::read_through_null(); }
void crash_divide() { sink = crash_probe::divide_by_zero(7); }
void crash_abort() { crash_probe::call_abort(); }
// On a thread of its own: the test framework would catch it on this one.
void crash_throw() {
    // An exception that leaves a thread's function leads to std::terminate, which ends the whole
    // process while this thread waits in the join.
    std::thread thrower(crash_probe::throw_uncaught);
    thrower.join();
}
void crash_overflow() { sink = crash_probe::recurse_forever(0); }

// Overflows a small stack on a second thread. With 256 KiB and at least 512 bytes a level, it runs
// out after at most 512 levels.
void crash_overflow_on_thread() {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    pthread_create(
        &thread, &attributes,
        [](void*) -> void* {
            // Has to come before the recursion: a signal handler can't run on a stack that is used
            // up, and on Linux an alternate signal stack belongs to a single thread, so what was
            // set up for the main thread doesn't serve this one.
            install_crash_stack_for_thread();
            sink = crash_probe::recurse_forever(0);
            return nullptr;
        },
        nullptr);
    pthread_join(thread, nullptr);
}

// The barrier releases neither thread until both have arrived, so the two faults come as close
// together as possible. The lambda holds the barrier by reference, which is valid because both
// threads are joined before it goes out of scope.
void crash_two_threads_at_once() {
    std::barrier start(2);
    auto fault = [&start] {
        start.arrive_and_wait();
        crash_probe::write_through_null();
    };
    std::thread first(fault);
    std::thread second(fault);
    first.join();
    second.join();
}

// A file that can't be opened gives an empty string, so a missing report or dump shows up later as
// a failed check on its content.
std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// readlink adds no terminating zero, so the string is built from the returned length. A failure
// gives an empty string.
std::string own_executable() {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

// What a crashed child left behind. The status is the raw value from waitpid and needs the W...
// macros to be read.
struct ChildCrash {
    pid_t pid = 0;
    int status = 0;
    fs::path dir;
    std::string report;
    std::string dump;
    std::string errors;
};

// Runs `crash` in a child process whose working directory is a folder of its
// own; `prepare` may put things into the folder first.
ChildCrash run_crashing_child(const std::string& name, void (*crash)(), void (*prepare)(const fs::path&) = nullptr) {
    ChildCrash result;
    result.dir = fs::current_path() / ("crash_" + name);
    // Leftovers of an earlier run go first, or an old report could pass for a new one. For the
    // same reason each caller needs a name of its own.
    fs::remove_all(result.dir);
    fs::create_directory(result.dir);
    if (prepare != nullptr) {
        prepare(result.dir);
    }
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // The exit codes 98 (folder not entered) and 99 (the crash function returned) both count
        // as a normal exit, so the callers' WIFSIGNALED check fails for them.
        if (chdir(result.dir.c_str()) != 0) {
            _exit(98);
        }
        // Relative names work from here on because the working directory has changed. Stderr is
        // redirected before the reporter is installed, so that what is printed there during the
        // crash can be searched by the parent.
        int errors = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errors, STDERR_FILENO);
        // With the limit at zero the kernel writes no core file for these deliberate faults.
        rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        install_crash_reporter();
        crash();
        _exit(99);
    }
    result.pid = pid;
    // The files are read after the child has ended, when nothing is writing to them any more.
    waitpid(pid, &result.status, 0);
    result.report = read_file(result.dir / "crash.txt");
    result.dump = read_file(result.dir / "crash.dmp");
    result.errors = read_file(result.dir / "stderr.txt");
    return result;
}

// Returns the text from the title up to, but not including, the next title. The titles may span
// lines, so callers pass the underline too and don't match the same words elsewhere. If the first
// title is missing, the second search starts at npos and fails as well; either way the result is
// empty.
std::string section(const std::string& report, const std::string& title, const std::string& next_title) {
    size_t begin = report.find(title + "\n");
    size_t end = report.find(next_title + "\n", begin);
    if (begin == std::string::npos || end == std::string::npos) {
        return "";
    }
    return report.substr(begin, end - begin);
}

// The search moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
int count_of(const std::string& text, const std::string& piece) {
    int count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// A reading of "crash.dmp" as docs/crash-dump-format.md lays it out.
struct ParsedDump {
    // Stays false until the whole file has been walked without an error; otherwise the error text
    // says where reading stopped, and the fields read before that keep their values.
    bool valid = false;
    std::string error;
    uint32_t version = 0, stream_count = 0, signal = 0, code = 0, pid = 0, tid = 0, reason = 0;
    uint64_t fault_address = 0, time = 0, code_address = 0, stack_pointer = 0;
    // Keyed by stream type. If a type came twice, the later stream would replace the earlier one.
    std::map<uint32_t, std::string> streams;
};

// Copies the bytes instead of casting the pointer, because the offset may not be aligned for T.
// There is no bounds check: callers must first make sure that offset + sizeof(T) lies within the
// data.
template <typename T>
T read_at(const std::string& data, size_t offset) {
    T value;
    std::memcpy(&value, data.data() + offset, sizeof value);
    return value;
}

ParsedDump parse_dump(const std::string& data) {
    ParsedDump dump;
    // The last fixed field starts at 64 and takes 8 bytes, which gives 72. Checking the size once
    // against this covers the fixed offsets read below.
    constexpr size_t header_size = 72;
    if (data.size() < header_size || data.compare(0, 8, "VLMCRASH") != 0) {
        dump.error = "no header";
        return dump;
    }
    dump.version = read_at<uint32_t>(data, 8);
    dump.stream_count = read_at<uint32_t>(data, 12);
    dump.signal = read_at<uint32_t>(data, 16);
    dump.code = read_at<uint32_t>(data, 20);
    dump.fault_address = read_at<uint64_t>(data, 24);
    dump.pid = read_at<uint32_t>(data, 32);
    dump.tid = read_at<uint32_t>(data, 36);
    dump.time = read_at<uint64_t>(data, 40);
    dump.reason = read_at<uint32_t>(data, 48);
    // The reason ends at 52; the four bytes up to 56 are skipped, which puts this 64-bit field on
    // a multiple of eight.
    dump.code_address = read_at<uint64_t>(data, 56);
    dump.stack_pointer = read_at<uint64_t>(data, 64);
    size_t at = header_size;
    for (uint32_t i = 0; i < dump.stream_count; ++i) {
        // `at` never passes the end of the data, so this unsigned subtraction can't wrap: the
        // header check ensures it at the start and the check on the stream size keeps it so.
        if (data.size() - at < 16) {
            dump.error = "stream header cut";
            return dump;
        }
        uint32_t type = read_at<uint32_t>(data, at);
        uint64_t size = read_at<uint64_t>(data, at + 8);
        // Compared by subtraction, because adding a damaged 64-bit size to `at` could overflow and
        // look small. As an example, a first stream of 184 bytes moves `at` from 72 to 72 + 16 +
        // 184 = 272.
        if (data.size() - at - 16 < size) {
            dump.error = "stream cut";
            return dump;
        }
        dump.streams[type] = data.substr(at + 16, size);
        at += 16 + size;
    }
    // The streams must fill the file exactly, so a stream count that is too low is noticed too.
    if (at != data.size()) {
        dump.error = "bytes after the last stream";
        return dump;
    }
    dump.valid = true;
    return dump;
}

struct DumpMapping {
    uint64_t start, end, offset;
    uint32_t flags;
    std::string name;
};

// Splits the mapping stream into records of 32 fixed bytes followed by a padded name. A record
// that is cut off sets ok to false and ends the loop, but the records before it are still
// returned; an empty stream gives an empty list with ok true.
std::vector<DumpMapping> parse_mappings(const std::string& stream, bool& ok) {
    std::vector<DumpMapping> mappings;
    size_t at = 0;
    ok = true;
    while (at < stream.size()) {
        if (stream.size() - at < 32) {
            ok = false;
            break;
        }
        DumpMapping m{read_at<uint64_t>(stream, at), read_at<uint64_t>(stream, at + 8),
                      read_at<uint64_t>(stream, at + 16), read_at<uint32_t>(stream, at + 24), ""};
        uint32_t length = read_at<uint32_t>(stream, at + 28);
        // Rounds the name length up to a multiple of eight: 17 becomes 24, so the record takes 56
        // bytes, while 16 stays 16.
        size_t padded = (length + 7u) / 8u * 8u;
        if (stream.size() - at - 32 < padded) {
            ok = false;
            break;
        }
        m.name = stream.substr(at + 32, length);
        mappings.push_back(m);
        at += 32 + padded;
    }
    return mappings;
}

// --- Formatting -----------------------------------------------------------------

// The text and the count, as "text|count"; "<error>" for -1.
template <typename... Args>
std::string formatted(const char* format, Args... args) {
    char buffer[128];
    int count = crash_format(buffer, sizeof buffer, format, args...);
    return count < 0 ? "<error>" : std::string(buffer) + "|" + std::to_string(count);
}

// The rows fix the less obvious rules: zero padding goes after the sign (-42 in %04d is -042), a
// width is a minimum (nine digits pass through %08lX whole), %p prints sixteen upper-case digits
// without a prefix, a null string prints as (null), and an unknown conversion is an error.
TEST(CrashFormat, ConversionsWidthsAndFlags) {
    const struct {
        std::string got;
        std::string expected;
    } cases[] = {
        {formatted("Reason: 0x%X - %s", 0xC0000005u, "X"), "Reason: 0xC0000005 - X|22"},
        {formatted("[%04d] [%4d] [%-4d] [%04d] [%d]", 42, 42, 42, -42, -42), "[0042] [  42] [42  ] [-042] [-42]|33"},
        {formatted("%d %u", INT_MIN, 4294967295u), "-2147483648 4294967295|22"},
        {formatted("%02d:%02d:%02d:%d %x %04X", 0, 7, 59, 5, 255, 255), "00:07:59:5 ff 00FF|18"},
        {formatted("%p %04X:%p", reinterpret_cast<void*>(0x1234), 0x33u, reinterpret_cast<void*>(0x7f0000000abcull)),
         "0000000000001234 0033:00007F0000000ABC|38"},
        {formatted("0x%016lX 0x%08lX", 0ul, 0x123456789ul), "0x0000000000000000 0x123456789|30"},
        {formatted("%llu %zd 100%% %c", ~0ull, static_cast<ssize_t>(-9), 'c'), "18446744073709551615 -9 100% c|30"},
        {formatted("%s", static_cast<const char*>(nullptr)), "(null)|6"},
        {formatted("%q"), "<error>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

// The result is the number of characters stored, not the number wanted as with snprintf: ten
// digits into eight bytes give 7 plus the terminator. With size 1 there is room for the terminator
// alone, and size 0 must return 0.
TEST(CrashFormat, TruncatesToTheBuffer) {
    char buffer[8];
    EXPECT_EQ(crash_format(buffer, sizeof buffer, "%s", "0123456789"), 7);
    EXPECT_STREQ(buffer, "0123456");
    EXPECT_EQ(crash_format(buffer, sizeof buffer, "%016lX", 0x1ul), 7);
    EXPECT_STREQ(buffer, "0000000");
    EXPECT_EQ(crash_format(buffer, 1, "abc"), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(crash_format(buffer, 0, "abc"), 0);
}

// A 16-byte buffer holds 15 characters, so the long name is cut after "a_rather_long_f". A path
// ending in a slash has an empty file name.
TEST(CrashFormat, FileNameOfPath) {
    char name[16];
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"/usr/lib/libc.so.6", "libc.so.6"}, {"test_platform", "test_platform"}, {"/dir/", ""},
                 {"/x/a_rather_long_file_name.so", "a_rather_long_f"}};
    for (const auto& c : cases) {
        file_name_of_path(c.path, name, sizeof name);
        EXPECT_STREQ(name, c.name) << c.path;
    }
}

// --- Reasons, dates, memory, symbols ---------------------------------------------

TEST(CrashReason, SignalsMapToTheNamedReasons) {
    const struct {
        int signal;
        int code;
        uint32_t reason;
        const char* name;
    } cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
        {SIGSEGV, SEGV_ACCERR, 0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
        {SIGFPE, FPE_INTDIV, 0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {SIGFPE, FPE_INTOVF, 0xC0000095, "EXCEPTION_INT_OVERFLOW"},
        {SIGFPE, FPE_FLTDIV, 0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
        {SIGFPE, FPE_FLTUND, 0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
        {SIGFPE, FPE_FLTINV, 0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
        {SIGILL, ILL_ILLOPC, 0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
        {SIGILL, ILL_PRVOPC, 0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
        {SIGBUS, BUS_ADRALN, 0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
        {SIGBUS, BUS_ADRERR, 0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
        {SIGABRT, SI_TKILL, 0xE0000001, "EXCEPTION_ABORT"},
        {0, 0, 0xE0000002, "EXCEPTION_TERMINATE"},
    };
    for (const auto& c : cases) {
        CrashContext context;
        context.signal = c.signal;
        context.code = c.code;
        context.has_registers = true;
        // Far away from the fault address 0, so that the SIGSEGV rows are not taken for stack
        // overflows.
        context.stack_pointer = 0x7ffc00000000;
        context.fault_address = 0;
        EXPECT_EQ(exception_code(context), c.reason) << c.signal << "/" << c.code;
        EXPECT_STREQ(exception_name(c.reason), c.name);
    }
    // The table can't produce this code, since it depends on the distance between the fault
    // address and the stack pointer; here just the name is checked.
    EXPECT_STREQ(exception_name(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
    EXPECT_STREQ(exception_name(0x80000003), "EXCEPTION_BREAKPOINT");
    EXPECT_STREQ(exception_name(0x12345678), "UNKNOWN");
}

// The signal and its code are the same in both halves; only the distance decides. A fault 8 bytes
// below the stack pointer is an overflow, one 1 MiB below it is an ordinary access violation.
TEST(CrashReason, FaultNextToTheStackPointerIsAStackOverflow) {
    CrashContext context;
    context.signal = SIGSEGV;
    context.code = SEGV_MAPERR;
    context.has_registers = true;
    context.stack_pointer = 0x7ffc00010000;
    context.fault_address = context.stack_pointer - 8;
    EXPECT_EQ(exception_code(context), 0xC00000FDu);
    context.fault_address = context.stack_pointer - 1024 * 1024;
    EXPECT_EQ(exception_code(context), 0xC0000005u);
}

// The offset is added to the seconds: 1700000000 is 22:13:20 in UTC, so 3600 gives 23:13:20 and
// -36000 gives 12:13:20. Nanoseconds are cut, not rounded (456789000 gives 456), and times before
// 1970 must round down, so that second -1 falls on 31 December 1969.
TEST(CrashDate, CivilLocalTime) {
    const struct {
        int64_t seconds;
        long nanos;
        long offset;
        CrashDate date;
    } cases[] = {
        {0, 0, 0, {1, 1, 1970, 0, 0, 0, 0}},
        {951782400 + 3723, 456789000, 0, {29, 2, 2000, 1, 2, 3, 456}},  // a leap day
        {-1, 999000000, 0, {31, 12, 1969, 23, 59, 59, 999}},
        {1700000000, 0, 3600, {14, 11, 2023, 23, 13, 20, 0}},
        {1700000000, 0, -36000, {14, 11, 2023, 12, 13, 20, 0}},
        {4102444800, 0, 0, {1, 1, 2100, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        CrashDate d = crash_local_date(c.seconds, c.nanos, c.offset);
        // Compared as vectors so that a mismatch prints all seven fields at once.
        EXPECT_EQ(std::vector<int>({d.day, d.month, d.year, d.hour, d.minute, d.second, d.millisecond}),
                  std::vector<int>({c.date.day, c.date.month, c.date.year, c.date.hour, c.date.minute,
                                    c.date.second, c.date.millisecond}))
            << c.seconds;
    }
}

TEST(CrashMemory, TotalsCoverTheUserAddressSpace) {
    constexpr uint64_t user_space_end = 0x7ffffffff000;
    MemoryTotals before;
    ASSERT_TRUE(sum_memory_regions(before));
    // The three kinds must add up to the whole range, with no byte left out or counted twice.
    EXPECT_EQ(before.free + before.reserved + before.committed, user_space_end);
    EXPECT_GT(before.committed, 0u);
    EXPECT_LE(before.largest_free, before.free);

    // Address space without access rights must count as reserved, not committed. The differences
    // are compared exactly, so nothing between the two sums may map or unmap other memory.
    constexpr size_t reservation = 256u << 20;
    void* reserved = mmap(nullptr, reservation, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    MemoryTotals after;
    ASSERT_TRUE(sum_memory_regions(after));
    munmap(reserved, reservation);
    EXPECT_EQ(after.reserved - before.reserved, reservation);
    EXPECT_EQ(before.free - after.free, reservation);
    EXPECT_EQ(after.committed, before.committed);
}

namespace {
// Has internal linkage, so it doesn't appear among the dynamic symbols. Reading sink keeps the
// result from being a constant expression of x.
__attribute__((noinline)) int file_local_function(int x) { return x * 3 + sink; }
}  // namespace

TEST(CrashSymbols, FramesNameModuleAndFunction) {
    CodeSymbolizer symbolizer;
    char line[1024];
    auto probe = reinterpret_cast<uintptr_t>(&crash_probe::write_through_null);

    describe_frame(symbolizer, probe, true, line, sizeof line);
    char address[32];
    crash_format(address, sizeof address, "%p ", reinterpret_cast<void*>(probe));
    // The function name stays mangled; 11 and 18 are the lengths of the two name parts.
    EXPECT_EQ(std::string(line), std::string(address) + "test_platform _ZN11crash_probe18write_through_nullEv + 0x0");

    // A return address is looked up one byte earlier but shown as it is.
    describe_frame(symbolizer, probe + 1, false, line, sizeof line);
    // A return address points behind the call. If the call is the last instruction of its
    // function, that address already belongs to the next one, so the lookup goes back one byte
    // while the printed offset stays 0x1.
    EXPECT_NE(std::string(line).find(" _ZN11crash_probe18write_through_nullEv + 0x1"), std::string::npos) << line;

    // File-local functions are named too: the full symbol table is read.
    describe_frame(symbolizer, reinterpret_cast<uintptr_t>(&file_local_function) + 2, true, line, sizeof line);
    EXPECT_NE(std::string(line).find("file_local_function"), std::string::npos) << line;
    EXPECT_NE(std::string(line).find(" + 0x2"), std::string::npos) << line;

    // A shared library, named through its dynamic symbols.
    describe_frame(symbolizer, reinterpret_cast<uintptr_t>(&::getpid), true, line, sizeof line);
    EXPECT_NE(std::string(line).find(" libc.so.6 "), std::string::npos) << line;
    // Searched without a space in front, so that an alias with leading underscores at the same
    // address matches too.
    EXPECT_NE(std::string(line).find("getpid + 0x0"), std::string::npos) << line;

    // Outside every module only the address remains.
    int on_stack = 0;
    describe_frame(symbolizer, reinterpret_cast<uintptr_t>(&on_stack), true, line, sizeof line);
    // 17 is the length of the "%p " prefix used above: sixteen digits and a space.
    EXPECT_EQ(std::string(line).size(), 17u) << line;
}

// --- Crashing children ------------------------------------------------------------

struct CrashCase {
    // Also names the child's folder and the generated test, so it must be unique and consist of
    // letters, digits and underscores. The test body looks for "terminate" and "overflow" in it to
    // choose its checks, so renaming a row can change what is tested.
    const char* name;
    void (*crash)();
    // The signal that must end the child. The dump records the same number, except in the
    // "terminate" row, where it holds 0.
    int signal;
    const char* reason;       // the start of the reason line
    const char* detail;       // another line the report must hold, or null
    const char* function;     // the faulting function, in the call stack
    // Whether the report has a register block and the dump a stream of type 1. The "terminate" row
    // has neither.
    bool registers;
    bool on_main_thread;
};

const CrashCase crash_cases[] = {
    {"null_write", crash_null_write, SIGSEGV, "Reason: 0xC0000005 - EXCEPTION_ACCESS_VIOLATION at ",
     "Attempt to write to 0x00000000\n", "write_through_null", true, true},
    {"null_read", crash_null_read, SIGSEGV, "Reason: 0xC0000005 - EXCEPTION_ACCESS_VIOLATION at ",
     "Attempt to read from 0x00000000\n", "read_through_null", true, true},
    {"divide", crash_divide, SIGFPE, "Reason: 0xC0000094 - EXCEPTION_INT_DIVIDE_BY_ZERO at ",
     "Signal: SIGFPE (8), code 1\n", "divide_by_zero", true, true},
    {"abort", crash_abort, SIGABRT, "Reason: 0xE0000001 - EXCEPTION_ABORT at ", "Signal: SIGABRT (6)",
     "call_abort", true, true},
    {"terminate", crash_throw, SIGABRT, "Reason: 0xE0000002 - EXCEPTION_TERMINATE at ",
     "Exception: St13runtime_error: probe failure\n", "throw_uncaught", false, false},
    {"overflow", crash_overflow, SIGSEGV, "Reason: 0xC00000FD - EXCEPTION_STACK_OVERFLOW at ", nullptr,
     "recurse_forever", true, true},
    {"thread_overflow", crash_overflow_on_thread, SIGSEGV, "Reason: 0xC00000FD - EXCEPTION_STACK_OVERFLOW at ",
     nullptr, "recurse_forever", true, false},
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }

// The sanitizers catch these deliberate faults first and end the child with
// their own report, so the crash reporter is tested in the plain build only.
void skip_under_sanitizers() {
#if BRASSWRIGHT_ASAN
    // The macro returns from this function alone, but a skip recorded during SetUp keeps the test
    // body from running.
    GTEST_SKIP() << "the sanitizers handle the fault before the crash reporter";
#endif
}

class CrashChild : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override { skip_under_sanitizers(); }
};

class CrashChildren : public ::testing::Test {
protected:
    void SetUp() override { skip_under_sanitizers(); }
};

// Runs one table row in a child, then checks in turn how it died, its text report and the streams
// of its dump.
TEST_P(CrashChild, WritesReportAndDumpThenDiesOfTheSignal) {
    const CrashCase& c = GetParam();
    ChildCrash child = run_crashing_child(c.name, c.crash);
    // The status printed is the raw one, with the exit code in the second byte: a crash function
    // that returned (code 99) shows as 99 * 256 = 25344.
    ASSERT_TRUE(WIFSIGNALED(child.status)) << "exit status " << child.status;
    EXPECT_EQ(WTERMSIG(child.status), c.signal);

    const std::string& report = child.report;
    ASSERT_FALSE(report.empty());
    // rfind with position 0 can match at the very start only, so this tests for a prefix.
    EXPECT_EQ(report.rfind("Crash report\n============\nProcess: test_platform\n", 0), 0u) << report;
    EXPECT_NE(report.find(std::string("\n") + c.reason), std::string::npos) << report;
    if (c.detail != nullptr) {
        EXPECT_NE(report.find(c.detail), std::string::npos) << report;
    }
    char thread_line[64];
    // On Linux the main thread's id equals the process id, so this line appears just when the main
    // thread crashed. Process 4660 would give "0x1234 [4660]".
    crash_format(thread_line, sizeof thread_line, "Thread ID: 0x%X [%d]\n\n", static_cast<unsigned>(child.pid),
                 static_cast<int>(child.pid));
    EXPECT_EQ(report.find(thread_line) != std::string::npos, c.on_main_thread) << report;

    // The function is looked for in this section alone, so that a mention elsewhere in the report
    // doesn't count.
    std::string stack = section(report, "Call stack\n==========", "Environment\n===========");
    EXPECT_NE(stack.find(c.function), std::string::npos) << report;
    EXPECT_NE(stack.find(" test_platform "), std::string::npos) << stack;

    EXPECT_NE(report.find("\nDate/time: "), std::string::npos);
    EXPECT_NE(report.find("\nSystem: Linux "), std::string::npos);
    EXPECT_NE(report.find("Memory status\n=============\nTotal Reserved: "), std::string::npos);
    EXPECT_NE(report.find("\nTotal Commited: "), std::string::npos);
    EXPECT_EQ(report.find("Registers\n=========\nRAX=") != std::string::npos, c.registers) << report;
    EXPECT_TRUE(report.ends_with("\n\nMini dump saved successfully.\n")) << report;
    if (std::string(c.reason).find("STACK_OVERFLOW") != std::string::npos) {
        EXPECT_NE(child.errors.find("*** FATAL ERROR: EXCEPTION_STACK_OVERFLOW !\n"), std::string::npos);
    }

    ParsedDump dump = parse_dump(child.dump);
    ASSERT_TRUE(dump.valid) << dump.error;
    EXPECT_EQ(dump.version, 1u);
    // Here the report comes from std::terminate and not from a signal, so the dump holds signal 0
    // although the child finally dies of SIGABRT.
    bool terminated = std::string(c.name) == "terminate";
    EXPECT_EQ(dump.signal, terminated ? 0u : static_cast<uint32_t>(c.signal));
    EXPECT_EQ(dump.pid, static_cast<uint32_t>(child.pid));
    EXPECT_EQ(dump.tid == static_cast<uint32_t>(child.pid), c.on_main_thread);
    char reason_text[16];
    // Builds the text from the dump's own code, so the report and the dump must agree on the
    // reason.
    crash_format(reason_text, sizeof reason_text, "0x%X - ", dump.reason);
    EXPECT_NE(report.find(std::string("Reason: ") + reason_text), std::string::npos);
    EXPECT_EQ(dump.streams.count(1), c.registers ? 1u : 0u);
    // Streams 2, 3 and 4 are expected in each case; stream 1 is added when there are registers.
    EXPECT_EQ(dump.stream_count, c.registers ? 4u : 3u);
    if (c.registers) {
        // 23 values of eight bytes, in the order glibc uses for x86-64 registers, which puts RSP
        // at index 15 and RIP at 16.
        ASSERT_EQ(dump.streams[1].size(), 23u * 8);
        EXPECT_EQ(read_at<uint64_t>(dump.streams[1], 16 * 8), dump.code_address);   // RIP
        EXPECT_EQ(read_at<uint64_t>(dump.streams[1], 15 * 8), dump.stack_pointer);  // RSP
    }
    const std::string& stack_bytes = dump.streams[2];
    // read_at doesn't check bounds, so the size must be known first. A missing stream ends here as
    // well, because the map's operator[] supplies an empty string.
    ASSERT_GE(stack_bytes.size(), 8u);
    uint64_t stack_start = read_at<uint64_t>(stack_bytes, 0);
    EXPECT_GT(stack_bytes.size(), 8u);
    // The first eight bytes hold the start address and the rest is stack content: a stream of 4104
    // bytes covers 4096 bytes of stack.
    uint64_t stack_end = stack_start + stack_bytes.size() - 8;
    if (std::string(c.name).find("overflow") == std::string::npos) {
        // From the red zone below the stack pointer upwards.
        EXPECT_LE(stack_start, dump.stack_pointer);
        EXPECT_GE(stack_start, dump.stack_pointer - 128);
    } else {
        // The stack pointer ran off the stack: the bytes start at the stack's end.
        EXPECT_LE(stack_start, dump.stack_pointer + 64 * 1024);
    }
    EXPECT_GT(stack_end, dump.stack_pointer);

    bool mappings_ok = false;
    std::vector<DumpMapping> mappings = parse_mappings(dump.streams[3], mappings_ok);
    EXPECT_TRUE(mappings_ok);
    bool program_mapped = false;
    bool code_address_mapped = false;
    for (const auto& m : mappings) {
        bool executable = (m.flags & 4) != 0;
        // The child was forked without an exec, so it runs the same executable as this process and
        // the parent's own path can be compared.
        program_mapped = program_mapped || (executable && m.name == own_executable());
        code_address_mapped =
            code_address_mapped || (executable && m.start <= dump.code_address && dump.code_address < m.end);
    }
    EXPECT_TRUE(program_mapped);
    EXPECT_TRUE(code_address_mapped);

    const std::string& trace = dump.streams[4];
    ASSERT_EQ(trace.size() % 8, 0u);
    ASSERT_GE(trace.size(), 8u);
    // One address per printed frame. The section has three line ends that belong to no frame, two
    // of them those of the title and its underline: 12 frames mean 96 bytes and 15 line ends.
    EXPECT_EQ(static_cast<int>(trace.size() / 8), count_of(stack, "\n") - 3);
    // For these faults the first frame is the faulting instruction itself. The SIGABRT rows are
    // left out of this check.
    if (c.signal == SIGSEGV || c.signal == SIGFPE) {
        EXPECT_EQ(read_at<uint64_t>(trace, 0), dump.code_address);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashChild, ::testing::ValuesIn(crash_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrashChildren, TwoThreadsFaultingTogetherGiveOneReport) {
    ChildCrash child = run_crashing_child("two_threads", crash_two_threads_at_once);
    ASSERT_TRUE(WIFSIGNALED(child.status));
    EXPECT_EQ(WTERMSIG(child.status), SIGSEGV);
    // The second thread must neither add its own report nor end the process early: there is one
    // heading and one reason, and the closing line of the report is present.
    EXPECT_EQ(count_of(child.report, "Crash report\n"), 1) << child.report;
    EXPECT_EQ(count_of(child.report, "Reason: "), 1) << child.report;
    EXPECT_TRUE(child.report.ends_with("\nMini dump saved successfully.\n")) << child.report;
    EXPECT_TRUE(parse_dump(child.dump).valid);
}

// A directory that already has the dump's name makes opening it for writing fail. The report must
// still be complete and end with the failure message, and the child must still die of its own
// signal.
TEST_F(CrashChildren, DumpThatCannotBeCreatedIsReportedInTheText) {
    ChildCrash child = run_crashing_child("no_dump", crash_null_write,
                                          [](const fs::path& dir) { fs::create_directory(dir / "crash.dmp"); });
    ASSERT_TRUE(WIFSIGNALED(child.status));
    EXPECT_EQ(WTERMSIG(child.status), SIGSEGV);
    EXPECT_NE(child.report.find("Attempt to write to 0x00000000\n"), std::string::npos);
    EXPECT_TRUE(child.report.ends_with("\n\nFailed to save minidump.\n")) << child.report;
}

// The reverse case: a directory blocks the text file. The dump must not depend on it, and the
// original signal must still end the child.
TEST_F(CrashChildren, ReportThatCannotBeCreatedStillEndsTheProcess) {
    ChildCrash child = run_crashing_child("no_report", crash_divide,
                                          [](const fs::path& dir) { fs::create_directory(dir / "crash.txt"); });
    ASSERT_TRUE(WIFSIGNALED(child.status));
    EXPECT_EQ(WTERMSIG(child.status), SIGFPE);
    EXPECT_TRUE(parse_dump(child.dump).valid);
}

}  // namespace crash_report_test
