/*
 * Copies the argc entries of argv into strings, byte for byte.
 */
#include "base/program_arguments.h"

namespace ghs {

std::vector<std::string> ProgramArguments(int argc, const char* const* argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void UseUtf8StandardStreams() {}

}  // namespace ghs
