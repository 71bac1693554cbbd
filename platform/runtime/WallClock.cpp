/*
 * Answers what time it is from one process-wide state, which either pins now to a set second or
 * shifts the device clock by an offset. LocalNow and TodayStamp start from UnixNow, so a pinned or
 * shifted clock reaches the local date as well.
 */
#include "platform/runtime/WallClock.h"

#include <chrono>

namespace {

struct ClockState {
    bool fixed = false;
    int64_t fixedAt = 0;
    int64_t offset = 0;  // added to the device clock when not fixed
};

ClockState& C() {
    static ClockState state;
    return state;
}

}  // namespace

int64_t WallClock::UnixNow() {
    if (C().fixed) return C().fixedAt;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + C().offset;
}

int64_t WallClock::UnixNowMillis() {
    if (C().fixed) return C().fixedAt * 1000;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // The offset is kept in seconds, so it is scaled before being added to milliseconds.
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + C().offset * 1000;
}

std::tm WallClock::LocalNow() {
    return Local(UnixNow());
}

std::tm WallClock::Local(int64_t unixTime) {
    std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm local{};
    // localtime_r reads TZ only once per process unless told to look again.
    tzset();
    localtime_r(&t, &local);
    return local;
}

std::string WallClock::DayStamp(int64_t unixTime) {
    std::tm local = Local(unixTime);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

std::string WallClock::TodayStamp() {
    return DayStamp(UnixNow());
}

void WallClock::SetFixed(int64_t unixTime) {
    C().fixed = true;
    C().fixedAt = unixTime;
}

void WallClock::Advance(int64_t seconds) {
    if (C().fixed)
        C().fixedAt += seconds;
    else
        C().offset += seconds;
}

// Drops the accumulated offset along with the fixed time, so earlier Advance calls are undone too.
void WallClock::ClearFixed() {
    C() = ClockState{};
}
