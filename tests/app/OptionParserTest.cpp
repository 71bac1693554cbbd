/*
 * Runs word lists through an OptionParser and checks the values it stores, the message it returns
 * for a mistake and the request for help. Most cases go through Parse, which binds a new parser to
 * a new Parsed on each call, so nothing carries over from one case to the next. A list that reads
 * well leaves fault empty, and a refused one puts its message there. The last test also reads with
 * a parser that has nothing bound to it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/OptionParser.h"

namespace {

// The options of a typical subcommand, all in one, read fresh for each case.
struct Parsed {
    std::string file;
    std::string out;
    int level = 0;
    // Stays empty when the option is absent, which keeps "not given" apart from a given 0.
    std::optional<int64_t> now;
    std::vector<std::string> prefs;
    bool strict = false;
    std::optional<std::string> fault;
    bool help = false;
};

// The parser writes through to the fields of p, so each option is bound before Read runs, and help
// is asked for only after it.
Parsed Parse(const std::vector<std::string>& args) {
    Parsed p;
    OptionParser cli("m3 test", "usage: m3 test\n");
    cli.Operand("level file", p.file);
    cli.Text("out", p.out);
    // The range starts at 1, so the default 0 can only mean that no value was stored; the range
    // test relies on this.
    cli.Number("level", p.level, 1, std::numeric_limits<int>::max());
    // The full range of the type, so a whole number is refused only when 64 bits cannot hold it.
    cli.Number("now", p.now, std::numeric_limits<int64_t>::min(),
               std::numeric_limits<int64_t>::max());
    cli.Texts("pref", p.prefs);
    cli.Flag("strict", p.strict);
    p.fault = cli.Read(args);
    p.help = cli.helpAsked();
    return p;
}

// Only the first '=' splits a word: "--out=x=y.png" gives the name out and the value "x=y.png".
// The "-5" after "--now" is read as its value despite the dash.
TEST(OptionParser, BothFormsGiveTheSameValues) {
    const std::vector<std::vector<std::string>> forms = {
        {"a.json", "--level", "3", "--out", "x=y.png", "--now", "-5"},
        {"--level=3", "a.json", "--out=x=y.png", "--now=-5"},
        {"--out", "x=y.png", "--now=-5", "--level", "3", "a.json"},
    };
    for (const auto& args : forms) {
        Parsed p = Parse(args);
        EXPECT_EQ(p.fault, std::nullopt) << args[0] << ": " << p.fault.value_or("");
        EXPECT_EQ(p.file, "a.json");
        EXPECT_EQ(p.level, 3);
        EXPECT_EQ(p.out, "x=y.png");
        EXPECT_EQ(p.now, -5);
    }
}

TEST(OptionParser, RepeatedTextsKeepTheirOrderAndSplitOnlyTheName) {
    Parsed p = Parse({"--pref", "DB_Gold=50", "--pref=DB_Name=a=b", "--pref", "X=1"});
    ASSERT_EQ(p.fault, std::nullopt);
    EXPECT_EQ(p.prefs, (std::vector<std::string>{"DB_Gold=50", "DB_Name=a=b", "X=1"}));
}

TEST(OptionParser, NumbersAreWholeAndWithinTheirRange) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> level;  // nullopt: refused
        // Searched for within the message, so a case may give only a part of it; empty when the
        // value is accepted.
        std::string says;
    } cases[] = {
        {{"--level", "1"}, 1, ""},
        {{"--level", "2147483647"}, 2147483647, ""},
        {{"--level", "0"}, std::nullopt, "--level 0 is out of range: from 1 to 2147483647"},
        {{"--level", "-4"}, std::nullopt, "--level -4 is out of range"},
        {{"--level", "2147483648"}, std::nullopt, "--level 2147483648 is out of range"},
        {{"--level", "99999999999"}, std::nullopt, "--level 99999999999 is out of range"},
        {{"--level", "99999999999999999999999"}, std::nullopt, "is out of range"},
        {{"--level", "abc"}, std::nullopt, "--level needs a whole number, not 'abc'"},
        {{"--level=3x"}, std::nullopt, "--level needs a whole number, not '3x'"},
        {{"--level", "1.5"}, std::nullopt, "--level needs a whole number, not '1.5'"},
        {{"--level", "+3"}, std::nullopt, "--level needs a whole number, not '+3'"},
        {{"--level", " 3"}, std::nullopt, "--level needs a whole number, not ' 3'"},
        {{"--level", "0x10"}, std::nullopt, "--level needs a whole number, not '0x10'"},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.args);
        if (c.level) {
            EXPECT_EQ(p.fault, std::nullopt) << c.args.back();
            EXPECT_EQ(p.level, *c.level);
        } else {
            // ASSERT leaves the test here when there is no message, as the next line reads through
            // the optional.
            ASSERT_TRUE(p.fault) << c.args.back();
            EXPECT_NE(p.fault->find(c.says), std::string::npos) << *p.fault;
            EXPECT_EQ(p.level, 0) << "a refused value is not kept";
        }
    }
    // The lowest 64-bit value is still accepted, while one above the highest is reported as out of
    // range, not as a malformed number.
    EXPECT_EQ(Parse({"--now", "-9223372036854775808"}).now, std::numeric_limits<int64_t>::min());
    EXPECT_NE(Parse({"--now", "9223372036854775808"}).fault->find("out of range"),
              std::string::npos);
}

TEST(OptionParser, MistakesAreNamedInOneMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--level"}, "--level needs a value"},
        {{"--out="}, "--out needs a value"},
        {{"--out", ""}, "--out needs a value"},
        {{"--size", "3"}, "unknown option '--size'"},
        {{"--size=3"}, "unknown option '--size'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--help=yes"}, "--help takes no value"},
        {{"a.json", "b.json"}, "one level file only ('a.json' and 'b.json')"},
        {{"--strict=yes"}, "--strict takes no value"},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.args);
        ASSERT_TRUE(p.fault) << c.args[0];
        // The whole message must match here, unlike the partial search in the number cases.
        EXPECT_EQ(*p.fault, c.says);
    }
}

TEST(OptionParser, AFlagTakesNoValueSoTheNextWordIsTheOperand) {
    Parsed p = Parse({"--strict", "a.json", "--level", "2"});
    ASSERT_EQ(p.fault, std::nullopt);
    EXPECT_TRUE(p.strict);
    EXPECT_EQ(p.file, "a.json");
    EXPECT_EQ(p.level, 2);
    EXPECT_FALSE(Parse({"a.json"}).strict);
}

TEST(OptionParser, OperandsAndHelp) {
    EXPECT_EQ(Parse({"-"}).file, "-") << "a lone dash is an operand, not an option";
    EXPECT_TRUE(Parse({"a.json", "-h"}).help);
    EXPECT_TRUE(Parse({"--help", "--bogus"}).help) << "help wins over what follows it";

    // With no operand bound, the first plain word is already a mistake, while an empty list is
    // fine.
    OptionParser none("m3 test", "");
    EXPECT_EQ(none.Read({"stray"}), "unexpected argument 'stray'");
    EXPECT_EQ(none.Read({}), std::nullopt);
    EXPECT_FALSE(none.helpAsked());
}

}  // namespace
