// The soundcheck commands: each prints `key value` lines and returns 0, or
// returns 2 after one line on the error stream.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace soundcheck {

constexpr int kBadInput = 2;

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, int inputFd);

}  // namespace soundcheck
