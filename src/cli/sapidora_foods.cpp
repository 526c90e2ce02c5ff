// SPDX-License-Identifier: GPL-3.0-or-later
// sapidora-foods: brings food files in and out of the program's format and prints what
// the program reads from them, for scripts and without starting the windows.

#include "cli/foods_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    UseFileNamesAsGiven();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = RunFoodsCommand(args, std::cout, std::cerr);
    errno = 0;
    if (!std::cout.flush())
    {
        std::fprintf(stderr, "sapidora-foods: cannot write the output: %s\n",
                     std::strerror(errno ? errno : EIO));
        return status == kFoodsSuccess ? kFoodsDataProblem : status;
    }
    return status;
}
