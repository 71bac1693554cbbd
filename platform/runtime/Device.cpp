/*
 * Answers from environment variables, read anew at each call; a variable set to an empty text
 * counts as unset.
 */
#include "platform/runtime/Device.h"

#include <cstdlib>

std::string Device::Locale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

bool Device::DeveloperMode() {
    const char* value = std::getenv("M3_DEVELOPER");
    return value && *value && std::string(value) != "0";
}
