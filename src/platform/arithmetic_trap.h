// Catching the arithmetic trap (SIGFPE) of a library call, so that a decoder
// dividing by zero on hostile data fails that call instead of ending the
// program. Platform-internal.
#pragma once

#include <utility>

// Runs call(context) on this thread; false when it raised SIGFPE, which is
// then caught. Whatever the call was working on must be thrown away after a
// false: it stopped halfway. Nothing with a destructor may live inside the call
// between this frame and the trap (the way out skips it).
bool RunCatchingArithmeticTrap(void (*call)(void*), void* context);

template <typename Call>
bool CatchingArithmeticTrap(Call&& call) {
    return RunCatchingArithmeticTrap([](void* context) { (*static_cast<std::remove_reference_t<Call>*>(context))(); },
                                     &call);
}
