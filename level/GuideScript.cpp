/*
 * Turns the JSON text of a tutorial script into a GuideScript and checks a step's cell marks
 * against a board size. Read parses the document, bounds the step count and then has Step build
 * the entries of guideList in order; Step takes its fields through Number, String and Marks. The
 * first problem found is thrown as a DataError whose text starts with the source, so a caller gets
 * a whole script or none. Marks only makes sure that the marks are numbers, since the board is not
 * known while reading; MarksProblem compares the grid with the board afterwards.
 */
#include "level/GuideScript.h"

#include <nlohmann/json.hpp>

#include "level/DataError.h"
#include "level/Decimal.h"
#include "level/JsonText.h"

using nlohmann::ordered_json;

namespace {

// A number field: a JSON number or a text, read as a decimal integer.
std::string Text(const ordered_json& value) {
    // dump() gives the JSON spelling of a value that is not a text, so 12 and "12" both come out
    // as 12, and a value such as true is left for the decimal parser to judge.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

int Number(const ordered_json& step, const char* key, const std::string& where) {
    // at() would throw the JSON library's own exception for a missing key; Step has checked the
    // keys before it calls this.
    const std::string text = Text(step.at(key));
    std::optional<int> value = Decimal::Parse(text);
    if (!value) throw DataError(where + ": \"" + key + "\": " + Decimal::Problem(text));
    return *value;
}

std::string String(const ordered_json& step, const char* key, const std::string& where) {
    const ordered_json& value = step.at(key);
    if (!value.is_string()) throw DataError(where + ": \"" + key + "\" must be a text");
    return value.get<std::string>();
}

std::vector<std::vector<std::string>> Marks(const ordered_json& marks, const std::string& where) {
    std::vector<std::vector<std::string>> rows;
    // null and an empty array both end as no rows, which MarksProblem takes as a step without
    // marks.
    if (marks.is_null()) return rows;
    if (!marks.is_array())
        throw DataError(where + ": \"guideCandy\" must be an array of rows or null");
    for (const ordered_json& row : marks) {
        if (!row.is_array()) throw DataError(where + ": \"guideCandy\" rows must be arrays");
        std::vector<std::string>& out = rows.emplace_back();
        for (const ordered_json& mark : row) {
            const std::string text = mark.is_array() || mark.is_object() ? "" : Text(mark);
            std::optional<int> value = Decimal::Parse(text);
            if (!value) throw DataError(where + ": \"guideCandy\" mark: " + Decimal::Problem(text));
            // Written back from the parsed number, so the mark 2 and the mark "2" are both kept as
            // "2".
            out.push_back(std::to_string(*value));
        }
    }
    return rows;
}

GuideStep Step(const ordered_json& list, int number, const std::string& source) {
    const std::string key = "Setp" + std::to_string(number);
    const std::string where = source + ": guideList." + key;
    auto found = list.find(key);
    if (found == list.end() || !found->is_object())
        throw DataError(where + ": the step is missing");
    const ordered_json& step = *found;
    // Checked before any field is read, so a missing key is reported as a DataError with the
    // step's name. A step without marks still needs the guideCandy key, with null as its value.
    for (const char* field : {"BtnText", "sText", "sTextPosX", "sTextPosY", "SpecialUI",
                              "isguideCandyContr", "guideCandy"})
        if (!step.contains(field))
            throw DataError(where + ": missing key \"" + std::string(field) + "\"");
    GuideStep out;
    out.BtnText = String(step, "BtnText", where);
    out.sText = String(step, "sText", where);
    out.sTextX = Number(step, "sTextPosX", where);
    out.sTextY = Number(step, "sTextPosY", where);
    out.SpecialUI = String(step, "SpecialUI", where);
    out.isguideCandyContr = Number(step, "isguideCandyContr", where);
    out.guideCandy = Marks(step.at("guideCandy"), where);
    return out;
}

}  // namespace

std::string GuideScript::FileOf(int level) {
    return "Data/guide/lv" + std::to_string(level);
}

GuideScript GuideScript::Read(const std::string& text, const std::string& source) {
    const ordered_json doc = JsonText::Parse(text, source);
    if (!doc.is_object()) throw DataError(source + ": a tutorial script must be a JSON object");
    auto count = doc.find("guideListCount");
    if (count == doc.end()) throw DataError(source + ": missing key \"guideListCount\"");
    std::optional<int> steps = Decimal::Parse(Text(*count));
    if (!steps) throw DataError(source + ": \"guideListCount\": " + Decimal::Problem(Text(*count)));
    // The lesson ends at step 100 whatever the count says.
    if (*steps < 0 || *steps > 99)
        throw DataError(source + ": \"guideListCount\" must be from 0 to 99, not " +
                        std::to_string(*steps));
    auto list = doc.find("guideList");
    if (list == doc.end() || !list->is_object())
        throw DataError(source + ": \"guideList\" must be an object");
    GuideScript script;
    script.guideListCount = *steps;
    // Steps are numbered from 1. Entries past the count are not looked at, and a count of 0 gives
    // an empty script.
    for (int i = 1; i <= *steps; ++i) script.steps.push_back(Step(*list, i, source));
    return script;
}

std::optional<std::string> GuideScript::MarksProblem(const GuideStep& step, int width, int height) {
    const auto& rows = step.guideCandy;
    if (rows.empty()) return std::nullopt;
    if (static_cast<int>(rows.size()) != height)
        return "\"guideCandy\" has " + std::to_string(rows.size()) + " rows, the board " +
               std::to_string(height);
    // Stops at the first row that does not fit and counts rows from 0: on a board 9 wide, a third
    // row of 8 marks is reported as guideCandy[2] with 8 marks.
    for (size_t i = 0; i < rows.size(); ++i)
        if (static_cast<int>(rows[i].size()) != width)
            return "\"guideCandy[" + std::to_string(i) + "]\" has " +
                   std::to_string(rows[i].size()) + " marks, the board " + std::to_string(width);
    return std::nullopt;
}
