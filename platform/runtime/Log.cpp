/*
 * Sends each line either to the installed capture or to standard error, with one process-wide
 * capture slot deciding which.
 */
#include "platform/runtime/Log.h"

#include <cstdio>

namespace {

std::function<void(const std::string&)>& Capture() {
    static auto* capture = new std::function<void(const std::string&)>;
    return *capture;
}

}  // namespace

void Log::Write(const std::string& line) {
    if (Capture()) {
        Capture()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::SetCapture(std::function<void(const std::string&)> capture) {
    Capture() = std::move(capture);
}

void Log::ClearCapture() {
    Capture() = nullptr;
}

// The earlier capture is moved out before this one is installed, so captures nest; they must end
// in reverse order for the right one to return.
LogCapture::LogCapture() : previous_(std::move(Capture())) {
    Log::SetCapture([this](const std::string& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() {
    Capture() = std::move(previous_);
}

bool LogCapture::Contains(const std::string& text) const {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}
