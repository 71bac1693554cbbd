#pragma once

#include <functional>
#include <string>
#include <vector>

// Plain log lines to standard error. Tests install a capture to read what was logged.
class Log {
  public:
    static void Write(const std::string& line);
    // While a capture is installed, lines go to it instead of standard error.
    static void SetCapture(std::function<void(const std::string&)> capture);
    static void ClearCapture();
};

// Collects log lines for the lifetime of the object (tests); the capture it replaced comes back
// when it ends.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
    bool Contains(const std::string& text) const;

  private:
    std::function<void(const std::string&)> previous_;
};
