/*
 * Derives time stamps and clock numbers from WallClock, with local calendar fields where a date or
 * time of day is wanted.
 */
#include "level/Util.h"

#include <optional>
#include <stdexcept>

#include "level/Decimal.h"
#include "platform/runtime/WallClock.h"

namespace {

struct LocalMillis {
    std::tm local;
    int millis;
};

LocalMillis NowWithMillis() {
    const int64_t ms = WallClock::UnixNowMillis();
    // Rounds down before 1970 too, so the milliseconds stay within 0 to 999: -1 ms becomes second
    // -1 and 999 ms.
    const int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    return {WallClock::Local(seconds), static_cast<int>(ms - seconds * 1000)};
}

}  // namespace

std::string Util::GetTimeStamp() {
    return std::to_string(WallClock::UnixNow());
}

int64_t Util::GetNowTime() {
    return WallClock::UnixNow();
}

std::string Util::GetNowTime_Day() {
    return WallClock::TodayStamp();
}

std::string Util::GetLast_Day() {
    // The local date of yesterday, not of 24 hours ago: a day of a clock change is 23 or 25 h.
    std::tm local = WallClock::LocalNow();
    // On the first of a month this gives day 0, which mktime turns into the last day of the month
    // before.
    local.tm_mday -= 1;
    local.tm_hour = 12;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime work out whether daylight saving applies on that day.
    local.tm_isdst = -1;
    return WallClock::DayStamp(static_cast<int64_t>(std::mktime(&local)));
}

std::tm Util::StampToDateTime(const std::string& text) {
    std::optional<int64_t> value = Decimal::Parse64(text);
    if (!value) throw std::invalid_argument("\"" + text + "\" is not a Unix time");
    return WallClock::Local(*value);
}

int Util::GetNowTime_fff() {
    const LocalMillis now = NowWithMillis();
    const int hour12 = now.local.tm_hour % 12 == 0 ? 12 : now.local.tm_hour % 12;
    // At 15:04:05.006 this gives 30405006. The largest value, 125959999, fits an int.
    return ((hour12 * 100 + now.local.tm_min) * 100 + now.local.tm_sec) * 1000 + now.millis;
}

int Util::GetNowTime_FF() {
    const LocalMillis now = NowWithMillis();
    // Starts again from 0 each hour.
    return (now.local.tm_min * 100 + now.local.tm_sec) * 1000 + now.millis;
}
