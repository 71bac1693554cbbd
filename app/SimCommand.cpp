#include <cstdio>

#include "app/Commands.h"

int RunSim(const std::vector<std::string>&) {
    std::fprintf(stderr, "m3 sim: not available yet\n");
    return 2;
}
