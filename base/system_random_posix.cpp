#include "base/system_random.h"

#include <sys/random.h>
#include <unistd.h>

namespace ghs {

bool SystemRandomBytes(unsigned char* bytes, size_t count)
{
    // An error (-1) and a partly filled buffer both differ from the count, so either gives false.
    return getrandom(bytes, count, GRND_NONBLOCK) == static_cast<ssize_t>(count);
}

unsigned long long ProcessNumber()
{
    return static_cast<unsigned long long>(getpid());
}

}  // namespace ghs
