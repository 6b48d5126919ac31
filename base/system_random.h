#pragma once

#include <cstddef>

namespace ghs {

// Fills `bytes` from the system's random source (getrandom, BCrypt);
// false when it has none to give at once.
bool SystemRandomBytes(unsigned char* bytes, size_t count);

// The running process's number.
unsigned long long ProcessNumber();

}  // namespace ghs
