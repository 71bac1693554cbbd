/*
 * Picks the locale from the environment afresh at each call.
 */
#include "platform/runtime/Device.h"

#include <cstdlib>

std::string Device::Locale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}
