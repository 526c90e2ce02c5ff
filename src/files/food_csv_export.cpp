// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue written out as a CSV table.
#include "files/food_csv.h"

#include "files/food_csv_vocabulary.h"

#include <csv.h>

#include <charconv>

namespace
{
// One CSV field: quoted (by the CSV library) only when it has to be.
void AppendField(std::string& out, const std::string& text)
{
    // A comma, a quote, a line break, or a blank or tab at either end calls for quotes; the
    // emptiness test must come first, since front() and back() need a character.
    const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.front() != '\t' &&
                                         text.back() != ' ' && text.back() != '\t'));
    if (plain)
    {
        out += text;
        return;
    }
    // The worst case is a text made of quotes alone, each doubled, plus the enclosing pair: a"b
    // has 3 bytes, gets room for 8 and comes out as 6, to which the resize then trims it.
    std::string quoted(text.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
    out += quoted;
}
} // namespace

std::string FloatText(float value)
{
    char text[32];
    // to_chars ignores the locale, so the decimal sign is a point and can't clash with the comma
    // delimiter; it writes no terminating null, hence the end taken from result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string ExportFoodCsv(const FoodTable& table, Language language)
{
    return ExportFoodCsv(table, language, [](const NutrientValues&) { return true; });
}

std::string ExportFoodCsv(const FoodTable& table, Language language, bool (*keep)(const NutrientValues&))
{
    std::string out = kFoodCsvHeader;
    out += "\r\n";
    out.reserve(table.Size() * 64);
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        const NutrientValues& v = it.Values();
        if (!keep(v))
            continue;
        AppendField(out, it.Name().utf8_string());
        out += ',';
        out += std::to_string(v.group);
        out += ',';
        AppendField(out, GroupNameIn(v.group, language).utf8_string());
        // The order here has to follow the last four columns of kFoodCsvHeader.
        for (float number : {v.carbohydrate, v.protein, v.fat, v.quantity})
        {
            out += ',';
            out += FloatText(number);
        }
        out += "\r\n";
    }
    return out;
}
