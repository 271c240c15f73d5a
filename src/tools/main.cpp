/*
 * Passes every argument after the program name to RunPelumoDb and exits with its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/commands.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return pelumo_db::RunPelumoDb(args, std::cout, std::cerr);
}
