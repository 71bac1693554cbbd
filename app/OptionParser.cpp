/*
 * Reads a subcommand's arguments by looking each option up in a table of setters. Text, Flag,
 * Texts and Number fill that table with closures that hold references to the caller's variables,
 * so those must outlive the call to Read. Read walks the arguments once and stops at the first
 * fault; Parse turns its outcome into an exit status.
 */
#include "app/OptionParser.h"

#include <charconv>
#include <cstdio>

#include "app/Commands.h"

OptionParser::OptionParser(std::string command, std::string usage)
    : command_(std::move(command)), usage_(std::move(usage)) {}

// A repeated option overwrites the earlier value, whereas Texts collects them all.
void OptionParser::Text(const std::string& name, std::string& target) {
    Add(name, [&target](const std::string& value) {
        target = value;
        return std::optional<std::string>();
    });
}

void OptionParser::Flag(const std::string& name, bool& target) {
    Add(
        name,
        [&target](const std::string&) {
            target = true;
            return std::optional<std::string>();
        },
        false);
}

void OptionParser::Texts(const std::string& name, std::vector<std::string>& target) {
    Add(name, [&target](const std::string& value) {
        target.push_back(value);
        return std::optional<std::string>();
    });
}

// The target should start out empty, because TakeOperand takes any text in it as an operand
// already given.
void OptionParser::Operand(const std::string& noun, std::string& target) {
    operandNoun_ = noun;
    operand_ = &target;
}

void OptionParser::Add(const std::string& name, Setter set, bool takesValue) {
    // Names are stored with their dashes, so Find can compare them with the argument as typed.
    options_.push_back({"--" + name, std::move(set), takesValue});
}

const OptionParser::Option* OptionParser::Find(const std::string& name) const {
    for (const Option& option : options_)
        if (option.name == name) return &option;
    return nullptr;
}

std::optional<std::string> OptionParser::ReadNumber(const std::string& name,
                                                    const std::string& text, int64_t min,
                                                    int64_t max, int64_t& number) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    const std::string option = "--" + name;
    // On overflow from_chars still moves ptr past all the digits, so a 30-digit number gets the
    // range message below, while "12x" stops early and is told it is not a whole number.
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return option + " needs a whole number, not '" + text + "'";
    if (ec == std::errc::result_out_of_range || number < min || number > max)
        return option + " " + text + " is out of range: from " + std::to_string(min) + " to " +
               std::to_string(max);
    return std::nullopt;
}

std::optional<std::string> OptionParser::TakeOperand(const std::string& arg) {
    if (!operand_) return "unexpected argument '" + arg + "'";
    if (!operand_->empty())
        return "one " + operandNoun_ + " only ('" + *operand_ + "' and '" + arg + "')";
    *operand_ = arg;
    return std::nullopt;
}

// Targets are written as the walk goes on, so those set before a fault or --help keep their new
// values.
std::optional<std::string> OptionParser::Read(const std::vector<std::string>& args) {
    helpAsked_ = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Ends the walk at once: later arguments are not checked, but a fault before --help is
        // still reported.
        if (arg == "--help" || arg == "-h") {
            helpAsked_ = true;
            return std::nullopt;
        }
        // A lone "-" is too short to be an option and counts as the operand.
        if (arg.size() < 2 || arg[0] != '-') {
            if (auto fault = TakeOperand(arg)) return fault;
            continue;
        }
        // Splits at the first "=" only, so "--pref=KEY=VALUE" gives the name "--pref" and the
        // value "KEY=VALUE".
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (name == "--help") return "--help takes no value";
        const Option* option = Find(name);
        if (!option) return "unknown option '" + name + "'";
        if (!option->takesValue) {
            if (equals != std::string::npos) return name + " takes no value";
            option->set("");
            continue;
        }
        std::string value;
        // The next argument is taken whatever it looks like: "--level -5" reads -5 as the value,
        // which then fails the range test. ++i keeps it from being read again.
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        // Covers "--name=", an empty next argument, and an option that ends the line.
        if (value.empty()) return name + " needs a value";
        if (auto fault = option->set(value)) return fault;
    }
    return std::nullopt;
}

std::optional<int> OptionParser::Parse(const std::vector<std::string>& args) {
    if (auto fault = Read(args)) return UsageError(*fault);
    if (!helpAsked_) return std::nullopt;
    std::fputs(usage_.c_str(), stdout);
    return 0;
}

int OptionParser::UsageError(const std::string& message) const {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", command_.c_str(), message.c_str(),
                 command_.c_str());
    return kExitUsage;
}

int OptionParser::Fail(int status, const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n", command_.c_str(), message.c_str());
    return status;
}
