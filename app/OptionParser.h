#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The command line of one subcommand, read the same way by every subcommand: options as
// `--name VALUE` or `--name=VALUE` in any order, at most one operand among them, and --help (-h).
// Every fault is one message, the same words for every subcommand.
class OptionParser {
  public:
    // `command` opens every message ("m3 sim"); `usage` is what --help prints.
    OptionParser(std::string command, std::string usage);

    // --name TEXT
    void Text(const std::string& name, std::string& target);
    // --name, with no value: sets target.
    void Flag(const std::string& name, bool& target);
    // --name TEXT, as many times as given, in order.
    void Texts(const std::string& name, std::vector<std::string>& target);
    // --name N: a decimal whole number from `min` to `max`. T is int, int64_t or
    // std::optional<int64_t>.
    template <class T>
    void Number(const std::string& name, T& target, int64_t min, int64_t max) {
        Add(name, [&target, name, min, max](const std::string& value) {
            int64_t number = 0;
            std::optional<std::string> fault = ReadNumber(name, value, min, max, number);
            if (!fault) target = T(number);
            return fault;
        });
    }
    // The one operand, called `noun` in messages ("scene", "level file").
    void Operand(const std::string& noun, std::string& target);

    // Reads the arguments into the targets; the usage error when they are wrong.
    std::optional<std::string> Read(const std::vector<std::string>& args);
    bool helpAsked() const { return helpAsked_; }

    // Reads the arguments; nullopt when the command should run, else its exit status: 0 after
    // printing the usage for --help, 2 after printing a usage error.
    std::optional<int> Parse(const std::vector<std::string>& args);
    // Prints "COMMAND: MESSAGE (see COMMAND --help)" on standard error; returns 2.
    int UsageError(const std::string& message) const;
    // Prints "COMMAND: MESSAGE" on standard error; returns `status`.
    int Fail(int status, const std::string& message) const;

  private:
    using Setter = std::function<std::optional<std::string>(const std::string&)>;
    struct Option {
        std::string name;
        Setter set;
        bool takesValue = true;
    };

    void Add(const std::string& name, Setter set, bool takesValue = true);
    const Option* Find(const std::string& name) const;
    std::optional<std::string> TakeOperand(const std::string& arg);
    static std::optional<std::string> ReadNumber(const std::string& name, const std::string& text,
                                                 int64_t min, int64_t max, int64_t& number);

    std::string command_;
    std::string usage_;
    std::vector<Option> options_;
    std::string operandNoun_;
    std::string* operand_ = nullptr;
    bool helpAsked_ = false;
};
