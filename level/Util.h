#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The clock and calendar values every timed rule of the game reads: Unix time and the local date
// of the wall clock, in the zone TZ names.
class Util {
  public:
    // Unix time in whole seconds, as decimal text.
    static std::string GetTimeStamp();
    static int64_t GetNowTime();
    // Today's local date as "yyyyMMdd".
    static std::string GetNowTime_Day();
    // Yesterday's local date as "yyyyMMdd".
    static std::string GetLast_Day();
    // The local date and time of a Unix time given as text; throws std::invalid_argument when the
    // text is not a whole number.
    static std::tm StampToDateTime(const std::string& text);
    // Local time of day "hhmmssfff" as a number (hh on the 12-hour clock, as the pattern says).
    static int GetNowTime_fff();
    // Local minutes, seconds and milliseconds "mmssfff" as a number.
    static int GetNowTime_FF();
};
