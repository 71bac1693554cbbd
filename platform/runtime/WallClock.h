#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The calendar clock of the device: Unix time and the local date. Injectable so that tests and
// the scenario runner can fix "now".
class WallClock {
  public:
    static int64_t UnixNow();
    // Unix time in milliseconds; a fixed clock stands on whole seconds.
    static int64_t UnixNowMillis();
    static std::tm LocalNow();
    // Local date and time of a Unix time, in the zone TZ names at the moment of the call.
    static std::tm Local(int64_t unixTime);
    // Local date of a Unix time as "yyyyMMdd".
    static std::string DayStamp(int64_t unixTime);
    static std::string TodayStamp();
    // Fixes "now" at the given Unix time; it does not advance by itself.
    static void SetFixed(int64_t unixTime);
    static void Advance(int64_t seconds);
    static void ClearFixed();
};
