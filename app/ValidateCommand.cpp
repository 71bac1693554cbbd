#include <cstdio>

#include "app/Commands.h"

int RunValidate(const std::vector<std::string>&) {
    std::fprintf(stderr, "m3 validate: not available yet\n");
    return 2;
}
