#include "platform/os/crash_signals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <typeinfo>
#include <ucontext.h>
#include <unistd.h>

#if !defined(__x86_64__)
#error "The crash handler reads the x86-64 signal context."
#endif

namespace crash_signals_detail {

constexpr int handled_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// The report writer formats on this stack: buffers of a few kilobytes.
constexpr std::size_t alternate_stack_size = 256 * 1024;

std::atomic<CrashReportWriter> report_writer{nullptr};
// Exchanged, not tested and set: two threads may fault at the same moment.
std::atomic<bool> crash_in_progress{false};
std::atomic<int> reporting_thread{0};

struct ThreadCrashStack {
    void* memory = nullptr;
    ~ThreadCrashStack() {
        if (memory == nullptr) {
            return;
        }
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(memory, alternate_stack_size);
    }
};
thread_local ThreadCrashStack thread_crash_stack;

int current_thread_id() { return static_cast<int>(syscall(SYS_gettid)); }

[[noreturn]] void end_process(int signal) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal, &default_action, nullptr);
    raise(signal);
    // The signal is blocked while its handler runs: let it through now.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    _exit(128 + signal);
}

// One report per process. A second crash on another thread waits for the first
// report, whose end ends the process; a crash inside the report ends it at once.
bool begin_report(int signal) {
    int self = current_thread_id();
    if (crash_in_progress.exchange(true)) {
        if (reporting_thread.load() != self) {
            for (;;) {
                pause();
            }
        }
        end_process(signal);
    }
    reporting_thread.store(self);
    return report_writer.load() != nullptr;
}

std::uint16_t read_code_segment() {
    std::uint16_t segment;
    asm volatile("mov %%cs, %0" : "=r"(segment));
    return segment;
}

void crash_signal_handler(int signal, siginfo_t* info, void* raw_context) {
    if (!begin_report(signal)) {
        end_process(signal);
    }
    CrashContext context;
    context.signal = signal;
    context.thread_id = reporting_thread.load();
    if (info != nullptr) {
        context.code = info->si_code;
        context.fault_address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    }
    auto* user_context = static_cast<ucontext_t*>(raw_context);
    if (user_context != nullptr) {
        static_assert(NGREG == crash_register_count);
        for (int i = 0; i < crash_register_count; ++i) {
            context.registers[i] = static_cast<std::uint64_t>(user_context->uc_mcontext.gregs[i]);
        }
        context.has_registers = true;
        context.stack_pointer = context.registers[crash_rsp];
        context.code_address = context.registers[crash_rip];
        context.code_segment = static_cast<std::uint16_t>(context.registers[crash_csgsfs] & 0xffff);
    }
    // backtrace() unwinds through the signal frame into the faulting code; the
    // frames before the faulting instruction are this handler's own. Its first
    // use loads the unwinder, which allocates: install_crash_handlers has
    // already made that use.
    void* frames[crash_max_frames];
    int count = backtrace(frames, crash_max_frames);
    int first = -1;
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<std::uintptr_t>(frames[i]) == context.code_address) {
            first = i;
            break;
        }
    }
    if (first >= 0) {
        context.frame_count = count - first;
        std::memcpy(context.frames, frames + first, sizeof(void*) * static_cast<std::size_t>(context.frame_count));
    } else {
        // The unwinder could not cross the signal frame: the faulting
        // instruction, then whatever it found.
        context.frames[0] = reinterpret_cast<void*>(context.code_address);
        context.frame_count = count < crash_max_frames - 1 ? count + 1 : crash_max_frames;
        std::memcpy(context.frames + 1, frames,
                    sizeof(void*) * static_cast<std::size_t>(context.frame_count - 1));
    }
    context.first_frame_exact = context.code_address != 0;
    report_writer.load()(context);
    end_process(signal);
}

[[noreturn]] void crash_terminate_handler() {
    if (!begin_report(SIGABRT)) {
        end_process(SIGABRT);
    }
    CrashContext context;
    context.thread_id = reporting_thread.load();
    context.code_segment = read_code_segment();
    context.stack_pointer = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    void* frames[crash_max_frames];
    int count = backtrace(frames, crash_max_frames);
    // Skip this handler's own frame: the first is the runtime's terminate path.
    int first = count > 1 ? 1 : 0;
    context.frame_count = count - first;
    std::memcpy(context.frames, frames + first, sizeof(void*) * static_cast<std::size_t>(context.frame_count));
    if (context.frame_count > 0) {
        context.code_address = reinterpret_cast<std::uintptr_t>(context.frames[0]);
    }
    // Not a signal handler: the exception may be examined. It stays alive, as
    // this function never returns.
    if (const std::type_info* type = abi::__cxa_current_exception_type()) {
        context.exception_type = type->name();
        try {
            throw;
        } catch (const std::exception& error) {
            context.exception_message = error.what();
        } catch (...) {
        }
    }
    report_writer.load()(context);
    end_process(SIGABRT);
}

}  // namespace crash_signals_detail

bool install_crash_stack_for_thread() {
    using namespace crash_signals_detail;
    if (thread_crash_stack.memory != nullptr) {
        return true;
    }
    void* memory = mmap(nullptr, alternate_stack_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return false;
    }
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = alternate_stack_size;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(memory, alternate_stack_size);
        return false;
    }
    thread_crash_stack.memory = memory;
    return true;
}

void install_crash_handlers(CrashReportWriter writer) {
    using namespace crash_signals_detail;
    report_writer.store(writer);
    {
        void* warm_up[2];
        backtrace(warm_up, 2);
    }
    install_crash_stack_for_thread();
    struct sigaction action {};
    action.sa_sigaction = crash_signal_handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : handled_signals) {
        sigaction(signal, &action, nullptr);
    }
    std::set_terminate(crash_terminate_handler);
}
