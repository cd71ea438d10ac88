#pragma once
// The crash reporter: when the process faults or terminates on an unhandled
// exception, "crash.dmp" (docs/crash-dump-format.md) and "crash.txt" (a
// readable report) are written into the working directory, on the faulting
// thread, before the process ends. Everything that runs at crash time keeps
// to async-signal-safe calls and fixed buffers.
#include <cstddef>
#include <cstdint>

#include "platform/os/crash_signals.h"

class CodeSymbolizer;

// Installs the reporter; the game's main routine calls it before anything else.
void install_crash_reporter();

// Writes both files for the crash.
void write_crash_report(const CrashContext& context);

// Writes the dump; false when it could not be written completely.
bool write_minidump(const CrashContext& context, const char* file_name);

// The reason code for a crash, in the style of the report's name table:
// SIGSEGV is an access violation (a stack overflow when the fault lies next to
// the stack pointer), SIGFPE and SIGILL follow their si_code, SIGBUS is a
// misalignment or a paging error. Abort and std::terminate have codes of their own.
std::uint32_t exception_code(const CrashContext& context);
const char* exception_name(std::uint32_t code);

constexpr std::uint32_t exception_code_abort = 0xE0000001;
constexpr std::uint32_t exception_code_terminate = 0xE0000002;
constexpr std::uint32_t exception_code_stack_overflow = 0xC00000FD;

// One backtrace line, without its newline: the address, the module's file name
// and, when found, " symbol + 0xdisplacement". A return address (not `exact`)
// is looked up one byte earlier, inside the call that it follows.
int describe_frame(CodeSymbolizer& symbolizer, std::uintptr_t address, bool exact, char* buffer,
                   std::size_t size);

// The backtrace of the crash, one line per frame, bounded by the buffer.
int walk_stack(const CrashContext& context, char* buffer, std::size_t size);

// Totals of the address space in bytes.
struct MemoryTotals {
    std::uint64_t free = 0;          // user address space not mapped
    std::uint64_t largest_free = 0;  // its largest gap
    std::uint64_t reserved = 0;      // mapped without access
    std::uint64_t committed = 0;     // mapped with access
};
bool sum_memory_regions(MemoryTotals& totals);

struct CrashDate {
    int day, month, year, hour, minute, second, millisecond;
};
// Civil local time of a moment, given the offset of local time from UTC.
CrashDate crash_local_date(std::int64_t unix_seconds, long nanoseconds, long utc_offset_seconds);
