/*
 * Turns a replay into lines of text and back. Write prints the header, then a line led by a
 * keyword for each field, profile entry and step; Read goes by the same keywords, checks each
 * value and throws DataError at the first fault. Both directions share the header, the table of
 * input kinds and the entry form, so a change to one needs its match in the other. Escaping keeps
 * line breaks out of the texts, which lets Read work line by line.
 */
#include "app/Replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <sstream>

#include "level/DataError.h"
#include "level/Decimal.h"

namespace {

// Read compares the whole first line with this, so a file with another number, or with a carriage
// return before the line feed, is refused.
constexpr const char* kHeader = "m3 replay 1";

// Indexed by Input::Event::Kind both ways: Write looks the word up by kind, and ReadInput casts
// the index back. The order must follow that enum.
const char* const kKinds[] = {"down", "move", "up", "back", "resume", "wheel", "page"};

// The pointer's events carry a place; the wheel and the page keys their amount as x (y 0).
bool HasValues(int kind) {
    // Only "back" and "resume" lie between the two bounds; their lines end after the kind.
    return kind <= Input::Event::Up || kind >= Input::Event::Wheel;
}

// Keys are one word of their line: their blanks are escaped too.
std::string Escape(const std::string& text, bool word = false) {
    std::string out;
    for (char c : text) {
        // A key is followed by a value, so a blank in it would end it early: "my key" becomes
        // "my\skey". A text value runs to the end of its line and keeps its blanks.
        if (word && c == ' ')
            out += "\\s";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string Unescape(const std::string& text, const std::string& where) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash, so a pair is consumed at once: an escaped
        // backslash followed by "n" gives a backslash and an "n", not a line break.
        if (++i == text.size()) throw DataError(where + ": a \"\\\" ends the line");
        if (text[i] == 'n')
            out += '\n';
        else if (text[i] == 'r')
            out += '\r';
        else if (text[i] == 's')
            out += ' ';
        else if (text[i] == '\\')
            out += '\\';
        else
            throw DataError(where + ": unknown escape \"\\" + std::string(1, text[i]) + "\"");
    }
    return out;
}

// For example 0.1f is written as 0.100000001, which ParseFloat reads back as the same float.
std::string Number(float value) {
    char buffer[32];
    // Nine significant digits give a float back exactly.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" is refused. from_chars also accepts "inf" and
    // "nan", which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The line's first word and the rest after one space.
std::pair<std::string, std::string> Split(const std::string& line) {
    // Later blanks stay in the rest: "i DB_LoveCount 5" gives "i" and "DB_LoveCount 5".
    const size_t space = line.find(' ');
    if (space == std::string::npos) return {line, ""};
    return {line.substr(0, space), line.substr(space + 1)};
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The leading letter keeps the stored type, so a float 5 ("f") does not come back as an int 5
// ("i"). What is neither int nor float must be a text, or std::get throws.
std::string WriteEntry(const KeyValueStore::Entry& entry) {
    if (const int64_t* i = std::get_if<int64_t>(&entry.value))
        return "i " + Escape(entry.key, true) + " " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&entry.value))
        return "f " + Escape(entry.key, true) + " " + Number(*f);
    return "s " + Escape(entry.key, true) + " " + Escape(std::get<std::string>(entry.value));
}

KeyValueStore::Entry ReadPref(const std::string& rest, const std::string& where) {
    auto [type, after] = Split(rest);
    auto [key, value] = Split(after);
    if (key.empty()) throw DataError(where + ": \"pref\" takes a type, a key and a value");
    // The key is unescaped after the split, or a blank in it would have cut it in two.
    KeyValueStore::Entry entry{Unescape(key, where), 0};
    if (type == "i") {
        std::optional<int64_t> number = Decimal::Parse64(value);
        if (!number) throw DataError(where + ": an int entry needs a whole number");
        entry.value = *number;
    } else if (type == "f") {
        std::optional<float> number = ParseFloat(value);
        if (!number) throw DataError(where + ": a float entry needs a number");
        entry.value = *number;
    } else if (type == "s") {
        entry.value = Unescape(value, where);
    } else {
        throw DataError(where + ": an entry's type is i, f or s, not \"" + type + "\"");
    }
    return entry;
}

long ReadFrame(const std::string& word, const std::string& where) {
    std::optional<int64_t> frame = Decimal::Parse64(word);
    // Frame 0 is refused, which leaves endFrame 0 free to mean that there is no end. The upper
    // bound matters where long has 32 bits.
    if (!frame || *frame < 1 || *frame > std::numeric_limits<long>::max())
        throw DataError(where + ": the frame is a whole number from 1");
    return static_cast<long>(*frame);
}

Replay::Step ReadInput(const std::string& rest, const std::string& where) {
    const std::vector<std::string> w = Words(rest);
    // This checks only the count; whether it suits the kind is settled below, once the kind is
    // known. "61 down" passes here and fails there, as does "61 back 1 2".
    if (w.size() != 2 && w.size() != 4)
        throw DataError(where + ": \"input\" takes a frame, a kind and, for the pointer, x and y");
    Replay::Step step;
    step.frame = ReadFrame(w[0], where);
    int kind = -1;
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i)
        if (w[1] == kKinds[i]) kind = i;
    if (kind < 0) throw DataError(where + ": unknown input \"" + w[1] + "\"");
    step.event.kind = static_cast<Input::Event::Kind>(kind);
    const bool pointer = HasValues(kind);
    if (pointer != (w.size() == 4))
        throw DataError(where + ": " + w[1] + (pointer ? " needs x and y" : " takes no place"));
    if (pointer) {
        std::optional<float> x = ParseFloat(w[2]), y = ParseFloat(w[3]);
        if (!x || !y) throw DataError(where + ": x and y are numbers");
        step.event.x = *x;
        step.event.y = *y;
    }
    return step;
}

}  // namespace

std::string Replay::Hash(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    // Read as unsigned char, so bytes above 127 are not sign-extended into the upper bits. The
    // multiplication wraps at 64 bits, as the hash intends.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    char buffer[17];
    // Leading zeros are kept, so the result always has the 16 digits that Read asks for.
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

std::string Replay::Write() const {
    std::ostringstream out;
    out << kHeader << "\n";
    out << "level " << level << "\n";
    out << "start " << start << "\n";
    // One of the two lines is always written, even when both are empty, because Read insists on a
    // source.
    if (file.empty())
        out << "text " << Escape(text) << "\n";
    else
        out << "file " << Escape(file) << "\n";
    out << "hash " << hash << "\n";
    out << "now " << now << "\n";
    // Written without escaping and read back as the whole rest of the line, so it may hold blanks
    // but no line break. The same goes for `state`.
    out << "random " << random << "\n";
    out << "boosters " << boosters[0] << " " << boosters[1] << " " << boosters[2] << "\n";
    for (const KeyValueStore::Entry& entry : profile) out << "pref " << WriteEntry(entry) << "\n";
    // Steps go out in the order they are held. Read refuses a frame lower than the one before, so
    // they must be appended in frame order.
    for (const Step& step : steps) {
        if (step.kind == Step::Call) {
            out << "call " << step.frame << " " << Escape(step.call) << "\n";
        } else if (step.kind == Step::Write) {
            out << "write " << step.frame << " " << WriteEntry(step.write) << "\n";
        } else {
            out << "input " << step.frame << " " << kKinds[step.event.kind];
            if (HasValues(step.event.kind))
                out << " " << Number(step.event.x) << " " << Number(step.event.y);
            out << "\n";
        }
    }
    if (endFrame > 0) out << "end " << endFrame << " " << state << "\n";
    return out.str();
}

Replay Replay::Read(const std::string& source) {
    if (source.size() > kLargestFile) throw DataError("a replay file is at most 64 MiB");
    std::istringstream in(source);
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        throw DataError("line 1: a replay file starts with \"" + std::string(kHeader) + "\"");
    Replay replay;
    // These fields have no default that would do. A missing "start", "now" or "boosters" line
    // leaves the value from the struct.
    bool haveLevel = false, haveHash = false, haveRandom = false, haveSource = false;
    for (int number = 2; std::getline(in, line); ++number) {
        const std::string where = "line " + std::to_string(number);
        if (line.empty()) continue;
        // ReadFrame never gives less than 1, so a positive endFrame shows that "end" was read.
        if (replay.endFrame > 0) throw DataError(where + ": nothing follows \"end\"");
        auto [word, rest] = Split(line);
        if (word == "level") {
            std::optional<int> level = Decimal::Parse(rest);
            if (!level || *level < 1) throw DataError(where + ": the level is a number from 1");
            replay.level = *level;
            haveLevel = true;
        } else if (word == "start") {
            if (rest != "game" && rest != "sim")
                throw DataError(where + ": \"start\" is game or sim, not \"" + rest + "\"");
            replay.start = rest;
        } else if (word == "file" || word == "text") {
            (word == "file" ? replay.file : replay.text) = Unescape(rest, where);
            // Tested after unescaping, on the path as it will be kept. "Data/level/../x" has the
            // right start but is refused for its "..".
            if (word == "file" && (replay.file.rfind("Data/level/", 0) != 0 ||
                                   replay.file.find("..") != std::string::npos))
                throw DataError(where + ": the level file lies under Data/level/");
            haveSource = true;
        } else if (word == "hash") {
            // Lower case only, the form that Hash prints. Only the form is checked here; the hash
            // is not compared with the text.
            if (rest.size() != 16 ||
                rest.find_first_not_of("0123456789abcdef") != std::string::npos)
                throw DataError(where + ": the hash is 16 hexadecimal digits");
            replay.hash = rest;
            haveHash = true;
        } else if (word == "now") {
            std::optional<int64_t> now = Decimal::Parse64(rest);
            if (!now) throw DataError(where + ": \"now\" is a Unix time");
            replay.now = *now;
        } else if (word == "random") {
            replay.random = rest;
            haveRandom = true;
        } else if (word == "boosters") {
            const std::vector<std::string> w = Words(rest);
            if (w.size() != 3) throw DataError(where + ": \"boosters\" takes three 0 or 1");
            for (size_t i = 0; i < 3; ++i) {
                if (w[i] != "0" && w[i] != "1")
                    throw DataError(where + ": \"boosters\" takes three 0 or 1");
                replay.boosters[i] = w[i] == "1";
            }
        } else if (word == "pref") {
            replay.profile.push_back(ReadPref(rest, where));
        } else if (word == "input" || word == "call" || word == "write") {
            Step step;
            if (word == "input") {
                step = ReadInput(rest, where);
            } else {
                // Only the frame is split off: "70 booster spoon" gives frame 70 and the call
                // "booster spoon".
                auto [frame, what] = Split(rest);
                step.frame = ReadFrame(frame, where);
                step.kind = word == "call" ? Step::Call : Step::Write;
                if (word == "call")
                    step.call = Unescape(what, where);
                else
                    step.write = ReadPref(what, where);
            }
            // Equal frames are allowed, since several steps can fall in one frame; they keep their
            // order in the file.
            if (!replay.steps.empty() && step.frame < replay.steps.back().frame)
                throw DataError(where + ": steps come in the order of their frames");
            replay.steps.push_back(step);
        } else if (word == "end") {
            auto [frame, state] = Split(rest);
            replay.endFrame = ReadFrame(frame, where);
            // An end on the same frame as the last step is accepted.
            if (!replay.steps.empty() && replay.endFrame < replay.steps.back().frame)
                throw DataError(where + ": the end frame comes after the last step");
            replay.state = state;
        } else {
            throw DataError(where + ": unknown line \"" + word + "\"");
        }
    }
    // Tested after the last line, as the fields may come in any order. A replay without "end" is
    // accepted and keeps endFrame 0.
    if (!haveLevel || !haveSource || !haveHash || !haveRandom)
        throw DataError(
            "a replay needs its level, its file or text, its hash and its random state");
    return replay;
}
