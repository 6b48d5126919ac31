#include "base/system_random.h"

#include <windows.h>

#include <bcrypt.h>

namespace ghs {

bool SystemRandomBytes(unsigned char* bytes, size_t count)
{
    // The flag selects the system's preferred generator, which takes no algorithm handle; a status
    // of 0 is success.
    return BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
}

unsigned long long ProcessNumber()
{
    return GetCurrentProcessId();
}

}  // namespace ghs
