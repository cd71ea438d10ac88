/*
 * Turns a captured CrashContext into a reason code and a text report made of sections written
 * straight to a file descriptor. install_crash_reporter must run first: it stores the time zone
 * offset and CPU count in globals, then registers write_crash_report as the handlers' writer. At a
 * crash, write_crash_report derives the code, has the dump written, then passes one descriptor
 * through the section writers in order. The stack, memory and date helpers fill caller-owned
 * buffers or return plain values, so the section writers merely format their results.
 */
#include "platform/crash_report.h"

#include <csignal>
#include <ctime>
#include <elf.h>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "platform/crash_format.h"
#include "platform/os/elf_symbols.h"
#include "platform/os/memory_maps.h"

namespace crash_report_detail {

constexpr char text_file_name[] = "crash.txt";
constexpr char dump_file_name[] = "crash.dmp";

// Read when the reporter is installed: the time zone and CPU count need
// calls that are unsafe at crash time.
long utc_offset = 0;
int cpu_count = 0;

// The end of the user address space of x86-64 with four-level page tables;
// mappings above it (the vsyscall page) belong to the kernel.
constexpr std::uintptr_t user_space_end = 0x7ffffffff000;

// A memory fault this close to the stack pointer ran off the end of the stack.
constexpr std::uintptr_t stack_overflow_reach = 64 * 1024;

struct ExceptionName {
    std::uint32_t code;
    const char* name;
};

constexpr ExceptionName exception_names[] = {
    {0x80000001, "EXCEPTION_GUARD_PAGE"},
    {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0x80000003, "EXCEPTION_BREAKPOINT"},
    {0x80000004, "EXCEPTION_SINGLE_STEP"},
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC0000008, "EXCEPTION_INVALID_HANDLE"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
    {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
    {exception_code_abort, "EXCEPTION_ABORT"},
    {exception_code_terminate, "EXCEPTION_TERMINATE"},
};

// si_code of a signal -> reason code; the first row with code 0 is the default.
struct SignalReason {
    int signal;
    int code;
    std::uint32_t reason;
};

// Searched from the top, so a signal's specific rows must precede its code 0 row, which matches
// whatever si_code is left. SIGFPE with FPE_INTDIV gives 0xC0000094; with an unlisted si_code it
// falls through to 0xC0000090.
constexpr SignalReason signal_reasons[] = {
    {SIGFPE, FPE_INTDIV, 0xC0000094},
    {SIGFPE, FPE_INTOVF, 0xC0000095},
    {SIGFPE, FPE_FLTDIV, 0xC000008E},
    {SIGFPE, FPE_FLTOVF, 0xC0000091},
    {SIGFPE, FPE_FLTUND, 0xC0000093},
    {SIGFPE, FPE_FLTRES, 0xC000008F},
    {SIGFPE, FPE_FLTINV, 0xC0000090},
    {SIGFPE, FPE_FLTSUB, 0xC000008C},
    {SIGFPE, 0, 0xC0000090},
    {SIGILL, ILL_PRVOPC, 0xC0000096},
    {SIGILL, ILL_PRVREG, 0xC0000096},
    {SIGILL, 0, 0xC000001D},
    {SIGBUS, BUS_ADRALN, 0x80000002},
    {SIGBUS, 0, 0xC0000006},
    {SIGSEGV, 0, 0xC0000005},
    {SIGABRT, 0, exception_code_abort},
};

struct SignalName {
    int signal;
    const char* name;
};

constexpr SignalName signal_names[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGILL, "SIGILL"}, {SIGFPE, "SIGFPE"}, {SIGABRT, "SIGABRT"},
};

const char* signal_name(int signal) {
    for (const auto& entry : signal_names) {
        if (entry.signal == signal) {
            return entry.name;
        }
    }
    return "signal";
}

// x86 page-fault error code: bit 1 is set for a write.
constexpr std::uint64_t page_fault_trap = 14;
constexpr std::uint64_t page_fault_write_bit = 2;

void write_process_name(int fd) {
    char exe[512];
    // readlink adds no terminator, so one byte is held back for it. A failure returns -1, which
    // the next line turns into an empty path.
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    exe[length > 0 ? length : 0] = '\0';
    char name[256];
    file_name_of_path(exe, name, sizeof name);
    crash_printf(fd, "Process: %s\n", name);
}

void write_exception_reason(int fd, const CrashContext& context, std::uint32_t code) {
    write_process_name(fd);
    crash_printf(fd, "Reason: 0x%X - %s", code, exception_name(code));
    crash_printf(fd, " at %04X:%p\n", static_cast<unsigned>(context.code_segment),
                 reinterpret_cast<void*>(context.code_address));
    // A fault classed as a stack overflow carries another code and so gets no address line here.
    if (code == 0xC0000005) {
        // The error word describes an access only for a page fault, so the trap number is checked
        // first. Error 6 has the write bit (6 & 2 = 2) and prints "write to"; error 4 prints "read
        // from", as does a fault with no registers or another trap.
        bool write = context.has_registers && context.registers[crash_trapno] == page_fault_trap &&
                     (context.registers[crash_err] & page_fault_write_bit) != 0;
        crash_printf(fd, "Attempt to %s 0x%08lX\n", write ? "write to" : "read from",
                     static_cast<unsigned long>(context.fault_address));
    }
    // Signal 0 marks the std::terminate path, where there is no signal to print.
    if (context.signal != 0) {
        crash_printf(fd, "Signal: %s (%d), code %d\n", signal_name(context.signal), context.signal, context.code);
    }
    if (context.exception_type != nullptr) {
        crash_printf(fd, "Exception: %s", context.exception_type);
        // The message is null when the thrown object does not derive from std::exception; the type
        // name then stands alone.
        if (context.exception_message != nullptr) {
            crash_printf(fd, ": %s", context.exception_message);
        }
        crash_printf(fd, "\n");
    }
    crash_printf(fd, "Thread ID: 0x%X [%d]\n\n", static_cast<unsigned>(context.thread_id), context.thread_id);
}

void write_call_stack(int fd, const CrashContext& context) {
    // The whole backtrace is collected first and sent with crash_write, because crash_printf would
    // cut it at 1023 characters.
    char text[8192];
    int length = walk_stack(context, text, sizeof text);
    crash_printf(fd, "Call stack\n==========\n");
    if (length > 0) {
        crash_write(fd, text, static_cast<std::size_t>(length));
    }
    crash_printf(fd, "\n");
}

void write_os_name(int fd) {
    struct utsname system {};
    if (uname(&system) != 0) {
        crash_printf(fd, "System: unknown\n");
        return;
    }
    crash_printf(fd, "System: %s %s (%s)\n", system.sysname, system.release, system.version);
}

void write_environment(int fd) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Conversion uses the stored offset because localtime_r may take locks or read zone files,
    // which a signal handler must not do.
    CrashDate date = crash_local_date(now.tv_sec, now.tv_nsec, utc_offset);
    crash_printf(fd, "Environment\n===========\n");
    crash_printf(fd, "Date/time: %d/%d/%d, %02d:%02d:%02d:%d\n", date.day, date.month, date.year, date.hour,
                 date.minute, date.second, date.millisecond);
    // The processor type is the ELF machine number, a constant for this architecture rather than
    // something queried.
    crash_printf(fd, "Number of CPUs: %d\nProcessor type: %d\n", cpu_count, EM_X86_64);
    write_os_name(fd);
    crash_printf(fd, "\n");
}

void write_memory_status(int fd, const MemoryTotals& totals) {
    // Both figures round down independently: 1572864 bytes prints as 1536K (1M).
    auto line = [fd](const char* label, std::uint64_t bytes) {
        crash_printf(fd, "%s: %luK (%luM) bytes\n", label, static_cast<unsigned long>(bytes >> 10),
                     static_cast<unsigned long>(bytes >> 20));
    };
    crash_printf(fd, "Memory status\n=============\n");
    line("Total Reserved", totals.reserved);
    line("Total Commited", totals.committed);
    line("Total Free", totals.free);
    line("Largest Free", totals.largest_free);
    crash_printf(fd, "\n");
}

void write_registers(int fd, const CrashContext& context) {
    const std::uint64_t* r = context.registers;
    auto hex = [](std::uint64_t value) { return static_cast<unsigned long>(value); };
    crash_printf(fd, "Registers\n=========\n");
    crash_printf(fd, "RAX=%016lX RBX=%016lX RCX=%016lX RDX=%016lX\n", hex(r[crash_rax]), hex(r[crash_rbx]),
                 hex(r[crash_rcx]), hex(r[crash_rdx]));
    crash_printf(fd, "RSI=%016lX RDI=%016lX RBP=%016lX RSP=%016lX\n", hex(r[crash_rsi]), hex(r[crash_rdi]),
                 hex(r[crash_rbp]), hex(r[crash_rsp]));
    crash_printf(fd, "R8=%016lX R9=%016lX R10=%016lX R11=%016lX\n", hex(r[crash_r8]), hex(r[crash_r9]),
                 hex(r[crash_r10]), hex(r[crash_r11]));
    crash_printf(fd, "R12=%016lX R13=%016lX R14=%016lX R15=%016lX\n", hex(r[crash_r12]), hex(r[crash_r13]),
                 hex(r[crash_r14]), hex(r[crash_r15]));
    // The segment word holds CS, GS, FS and SS, 16 bits each from the low end.
    std::uint64_t segments = r[crash_csgsfs];
    // The shifts follow the packed order, not the printed one: a segment word of
    // 0x002B000000000033 prints CS=0033 and SS=002B, with FS and GS 0000.
    crash_printf(fd, "RIP=%016lX FLG=%08X CS=%04X SS=%04X FS=%04X GS=%04X\n\n", hex(r[crash_rip]),
                 static_cast<unsigned>(r[crash_eflags]), static_cast<unsigned>(segments & 0xffff),
                 static_cast<unsigned>((segments >> 48) & 0xffff), static_cast<unsigned>((segments >> 32) & 0xffff),
                 static_cast<unsigned>((segments >> 16) & 0xffff));
}

// State carried from one mapping to the next through the callback's void pointer. previous_end
// starts at 0, so the space below the first mapping counts as free.
struct MemoryWalk {
    MemoryTotals* totals;
    std::uintptr_t previous_end = 0;
};

// Adds one mapping and the gap before it to the totals. Gaps come out right only if mappings
// arrive in ascending address order. One that starts at or beyond user_space_end adds nothing.
bool add_memory_mapping(const MemoryMapping& mapping, void* raw) {
    auto& walk = *static_cast<MemoryWalk*>(raw);
    if (mapping.start >= user_space_end) {
        return false;
    }
    // With previous_end at 0x1000 and a mapping starting at 0x5000, 0x4000 bytes are free.
    // Adjacent mappings leave no gap, and the comparison keeps the unsigned subtraction from
    // wrapping.
    if (mapping.start > walk.previous_end) {
        std::uint64_t gap = mapping.start - walk.previous_end;
        walk.totals->free += gap;
        if (gap > walk.totals->largest_free) {
            walk.totals->largest_free = gap;
        }
    }
    std::uint64_t size = mapping.end - mapping.start;
    if (!mapping.readable && !mapping.writable && !mapping.executable) {
        walk.totals->reserved += size;
    } else {
        walk.totals->committed += size;
    }
    // Moves forward only, so a mapping that ends below an earlier one cannot make used space look
    // free.
    if (mapping.end > walk.previous_end) {
        walk.previous_end = mapping.end;
    }
    return true;
}

}  // namespace crash_report_detail

// The result is a static string and never null; a code absent from the table gives "UNKNOWN".
const char* exception_name(std::uint32_t code) {
    for (const auto& entry : crash_report_detail::exception_names) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    return "UNKNOWN";
}

std::uint32_t exception_code(const CrashContext& context) {
    using namespace crash_report_detail;
    if (context.signal == 0) {
        return exception_code_terminate;
    }
    // stack_pointer is filled in together with the registers. Without this check a missing value
    // near 0 would make a null dereference look like a stack overflow.
    if (context.signal == SIGSEGV && context.has_registers) {
        std::uintptr_t sp = context.stack_pointer;
        std::uintptr_t address = context.fault_address;
        // Subtracting the smaller from the larger avoids unsigned wrap-around and accepts faults
        // on both sides of the stack pointer. A fault 8 bytes below it gives a distance of 8, well
        // inside the 64 KiB reach.
        std::uintptr_t distance = address > sp ? address - sp : sp - address;
        if (distance <= stack_overflow_reach) {
            return exception_code_stack_overflow;
        }
    }
    for (const auto& entry : signal_reasons) {
        if (entry.signal == context.signal && (entry.code == context.code || entry.code == 0)) {
            return entry.reason;
        }
    }
    // A signal without a row keeps its number in the low bits: signal 5 becomes 0xE0000005, which
    // exception_name reports as "UNKNOWN".
    return 0xE0000000u | static_cast<std::uint32_t>(context.signal);
}

int describe_frame(CodeSymbolizer& symbolizer, std::uintptr_t address, bool exact, char* buffer,
                   std::size_t size) {
    if (size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    int written = crash_format(buffer, size, "%p ", reinterpret_cast<void*>(address));
    if (written < 0) {
        return 0;
    }
    std::size_t used = static_cast<std::size_t>(written);
    CodeLocation location;
    // When a call is the last instruction of a function, its return address already belongs to
    // whatever follows, so the lookup steps back into the call. Address 0 is left alone, since
    // subtracting would wrap to the top of the address space.
    std::uintptr_t lookup = exact || address == 0 ? address : address - 1;
    if (!symbolizer.locate(lookup, location)) {
        return static_cast<int>(used);
    }
    char module_name[256];
    file_name_of_path(location.module, module_name, sizeof module_name);
    // crash_format writes at most one character less than the size it is given, so used stays
    // below size and size - used is at least 1 for each append.
    used += static_cast<std::size_t>(crash_format(buffer + used, size - used, "%s", module_name));
    if (location.symbol[0] != '\0') {
        // Adds back the byte taken off for the lookup, so the line shows the real address. For
        // return address 0x401235 and a symbol at 0x401200, the lookup yields 0x34 and the printed
        // displacement is 0x35.
        std::uintptr_t displacement = location.displacement + (address - lookup);
        used += static_cast<std::size_t>(crash_format(buffer + used, size - used, " %s + 0x%lX", location.symbol,
                                                      static_cast<unsigned long>(displacement)));
    }
    return static_cast<int>(used);
}

int walk_stack(const CrashContext& context, char* buffer, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    CodeSymbolizer symbolizer;
    std::size_t used = 0;
    // Stops once only the terminator would fit, so a long backtrace loses its last frames and the
    // text stays terminated.
    for (int i = 0; i < context.frame_count && used + 1 < size; ++i) {
        auto address = reinterpret_cast<std::uintptr_t>(context.frames[i]);
        // Only the first frame can be the faulting instruction itself; the later ones are return
        // addresses.
        bool exact = i == 0 && context.first_frame_exact;
        used += static_cast<std::size_t>(describe_frame(symbolizer, address, exact, buffer + used, size - used));
        used += static_cast<std::size_t>(crash_format(buffer + used, size - used, "\n"));
    }
    return static_cast<int>(used);
}

bool sum_memory_regions(MemoryTotals& totals) {
    totals = MemoryTotals{};
    crash_report_detail::MemoryWalk walk{&totals};
    if (!for_each_memory_mapping(crash_report_detail::add_memory_mapping, &walk)) {
        return false;
    }
    // No mapping follows the highest one to trigger the callback's gap count, so the tail up to
    // user_space_end is added here.
    if (walk.previous_end < crash_report_detail::user_space_end) {
        std::uint64_t gap = crash_report_detail::user_space_end - walk.previous_end;
        totals.free += gap;
        if (gap > totals.largest_free) {
            totals.largest_free = gap;
        }
    }
    return true;
}

CrashDate crash_local_date(std::int64_t unix_seconds, long nanoseconds, long utc_offset_seconds) {
    std::int64_t local = unix_seconds + utc_offset_seconds;
    // Rounds towards minus infinity, where plain division would round towards zero. For local = -1
    // this gives day -1 and second 86399, which is 23:59:59 on 31 December 1969.
    std::int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    std::int64_t second_of_day = local - days * 86400;
    // Days since 1970-01-01 to the civil date (proleptic Gregorian calendar).
    std::int64_t z = days + 719468;
    // An era is 400 years, or 146097 days, and 719468 moves day 0 to 1 March of year 0. Day 0 of
    // 1970 gives z = 719468, era 4 and day_of_era 135080.
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t day_of_era = z - era * 146097;
    // Removes the leap days before dividing by 365. Years start in March, which puts the leap day
    // last: 135080 gives year 369 of the era and day_of_year 306.
    std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Months from March repeat a 153-day pattern every five months. Day 306 gives index 10, which
    // becomes January, day 1.
    std::int64_t month_index = (5 * day_of_year + 2) / 153;
    CrashDate date{};
    date.day = static_cast<int>(day_of_year - (153 * month_index + 2) / 5 + 1);
    date.month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
    // January and February close a March-based year, so they belong to the next calendar year: 369
    // + 1600 + 1 = 1970.
    date.year = static_cast<int>(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
    date.hour = static_cast<int>(second_of_day / 3600);
    date.minute = static_cast<int>(second_of_day / 60 % 60);
    date.second = static_cast<int>(second_of_day % 60);
    date.millisecond = static_cast<int>(nanoseconds / 1000000);
    return date;
}

void write_crash_report(const CrashContext& context) {
    using namespace crash_report_detail;
    std::uint32_t code = exception_code(context);
    if (code == exception_code_stack_overflow) {
        // Goes to stderr before any file work, so the message appears even if the report cannot be
        // written.
        static constexpr char message[] = "*** FATAL ERROR: EXCEPTION_STACK_OVERFLOW !\n";
        crash_write(STDERR_FILENO, message, sizeof message - 1);
    }
    // The dump comes before the text file because the report's last line states its outcome, and
    // so it is attempted even when crash.txt cannot be opened.
    bool dumped = write_minidump(context, dump_file_name);
    int fd = open(text_file_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    crash_printf(fd, "Crash report\n============\n");
    write_exception_reason(fd, context, code);
    write_call_stack(fd, context);
    write_environment(fd);
    MemoryTotals totals;
    sum_memory_regions(totals);
    write_memory_status(fd, totals);
    // A crash through std::terminate has no signal context, so the section is left out rather than
    // printed with meaningless values.
    if (context.has_registers) {
        write_registers(fd, context);
    }
    crash_printf(fd, dumped ? "\nMini dump saved successfully.\n" : "\nFailed to save minidump.\n");
    close(fd);
}

// The globals are set before the handlers go in, since a crash may arrive as soon as they are
// active. If the local time lookup fails the offset stays 0 and dates are in UTC; a failed CPU
// query counts as 1.
void install_crash_reporter() {
    using namespace crash_report_detail;
    time_t now = time(nullptr);
    tm local{};
    if (localtime_r(&now, &local) != nullptr) {
        utc_offset = local.tm_gmtoff;
    }
    long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    cpu_count = cpus > 0 ? static_cast<int>(cpus) : 1;
    install_crash_handlers(write_crash_report);
}
