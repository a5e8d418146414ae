// Catching a library's division by zero: the call fails, the program and the
// thread go on, and a trap outside a guarded call is not swallowed.
#include <gtest/gtest.h>

#include <thread>

#include "platform/arithmetic_trap.h"

namespace {

volatile int quotient = 0;

// Outside the sanitizers' reach, as a division inside libvorbis is; the
// result is stored so that the division cannot be left out.
__attribute__((noipa, no_sanitize("undefined"))) void Divide(int a, int b) { quotient = a / b; }

TEST(ArithmeticTrapTest, DivisionByZeroFailsOnlyTheCall) {
    volatile int zero = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {  // caught again after being caught
        EXPECT_FALSE(CatchingArithmeticTrap([&] { Divide(7, zero); }));
        EXPECT_TRUE(CatchingArithmeticTrap([&] { Divide(7, zero + 1); }));
        EXPECT_EQ(quotient, 7);
    }
}

TEST(ArithmeticTrapTest, EachThreadCatchesItsOwn) {
    volatile int zero = 0;
    bool caughtThere = true;
    std::thread other([&] { caughtThere = CatchingArithmeticTrap([&] { Divide(1, zero); }); });
    other.join();
    EXPECT_FALSE(caughtThere);
    EXPECT_TRUE(CatchingArithmeticTrap([] {}));
}

TEST(ArithmeticTrapDeathTest, TrapOutsideAGuardedCallStillEndsTheProgram) {
    volatile int zero = 0;
    CatchingArithmeticTrap([] {});  // the handler is in place
    EXPECT_DEATH(Divide(1, zero), "");
}

}  // namespace
