#pragma once
// Catching the process's fatal faults: SIGSEGV, SIGBUS, SIGILL, SIGFPE and
// SIGABRT on an alternate signal stack, and std::terminate. The report writer
// runs on the faulting thread, once per process; afterwards the process ends
// with the signal's default action (SIGABRT for std::terminate).
#include <cstddef>
#include <cstdint>

// The general registers of x86-64 in the order of the kernel's signal context.
enum CrashRegister {
    crash_r8, crash_r9, crash_r10, crash_r11, crash_r12, crash_r13, crash_r14, crash_r15,
    crash_rdi, crash_rsi, crash_rbp, crash_rbx, crash_rdx, crash_rax, crash_rcx, crash_rsp,
    crash_rip, crash_eflags, crash_csgsfs, crash_err, crash_trapno, crash_oldmask, crash_cr2,
    crash_register_count
};

constexpr int crash_max_frames = 64;

struct CrashContext {
    int signal = 0;               // 0: std::terminate
    int code = 0;                 // the signal's si_code
    std::uintptr_t fault_address = 0;  // si_addr: the data address for memory faults
    int thread_id = 0;
    bool has_registers = false;   // false for std::terminate
    std::uint64_t registers[crash_register_count] = {};
    std::uintptr_t stack_pointer = 0;
    std::uintptr_t code_address = 0;   // the faulting instruction
    std::uint16_t code_segment = 0;
    // Return addresses, except the first, which is the faulting instruction
    // itself when `first_frame_exact`.
    void* frames[crash_max_frames] = {};
    int frame_count = 0;
    bool first_frame_exact = false;
    // std::terminate with an exception in flight: its type (as the compiler
    // encodes it) and, for std::exception, what(); otherwise null.
    const char* exception_type = nullptr;
    const char* exception_message = nullptr;
};

using CrashReportWriter = void (*)(const CrashContext& context);

// Installs the handlers for the whole process and an alternate signal stack
// for the calling thread. Call it on the main thread before other threads start.
void install_crash_handlers(CrashReportWriter writer);

// Gives the calling thread an alternate signal stack, so that a stack overflow
// on it is reported too. Threads the program starts call it first thing.
bool install_crash_stack_for_thread();
