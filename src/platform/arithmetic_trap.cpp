#include "platform/arithmetic_trap.h"

#include <csetjmp>
#include <csignal>
#include <mutex>

namespace {

thread_local sigjmp_buf* activeCatch = nullptr;
struct sigaction earlierAction {};
std::once_flag handlerInstalled;

void OnArithmeticTrap(int signal, siginfo_t* info, void* /*context*/) {
    if (sigjmp_buf* target = activeCatch) siglongjmp(*target, 1);
    // Not raised inside a guarded call: give it to whoever handled it before
    // (by default it ends the program). A trap runs its instruction again on
    // return; a signal sent by someone must be raised again.
    sigaction(signal, &earlierAction, nullptr);
    if (info->si_code <= 0) raise(signal);
}

void InstallHandler() {
    struct sigaction action {};
    action.sa_sigaction = OnArithmeticTrap;
    sigemptyset(&action.sa_mask);
    // Not blocked while handled, so the jump out leaves the signal mask as it was.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(SIGFPE, &action, &earlierAction);
}

}  // namespace

bool RunCatchingArithmeticTrap(void (*call)(void*), void* context) {
    std::call_once(handlerInstalled, InstallHandler);
    sigjmp_buf target;
    sigjmp_buf* const outer = activeCatch;
    if (sigsetjmp(target, 0) != 0) {
        activeCatch = outer;
        return false;
    }
    activeCatch = &target;
    call(context);
    activeCatch = outer;
    return true;
}
