// SPDX-License-Identifier: GPL-3.0-or-later
// Which field a table's header names, and which group a group name stands for.

#include "files/food_csv_vocabulary.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
constexpr std::optional<FoodCsvField> kNone = std::nullopt;
}

// Headers as tables write them: the export's, the program's words in its three
// languages, and those of published tables with their units and qualifiers (the
// French national table's among them). UTF-8 throughout.
TEST(FoodCsvVocabulary, HeadersNameTheirFieldWhateverTheyAdd)
{
    const struct
    {
        const char* header;
        std::optional<FoodCsvField> field;
    } cases[] = {
        {"name", kFieldName},
        {"group_name", kFieldGroupName},
        {"Nom", kFieldName},
        {"NOMBRE", kFieldName},
        {"Groupe", kFieldGroup},
        {"grupo", kFieldGroup},
        {"Glucides (g/100 g)", kFieldCarbohydrate},
        {"Lipides (g/100 g)", kFieldFat},
        {"Prot\xC3\xA9ines, N x facteur de Jones (g/100 g)", kFieldProtein},
        {"Prot\xC3\xA9ines, N x 6.25 (g/100 g)", kFieldProtein},
        {"PROTEINES (g/100g)", kFieldProtein},
        {"Carbohydrate (g)", kFieldCarbohydrate},
        {"Protein, total (g per 100 g)", kFieldProtein},
        {"Fat [g]", kFieldFat},
        {"Gl\xC3\xBA\x63idos (g)", kFieldCarbohydrate},
        {"L\xC3\xADpidos, totales", kFieldFat},
        {"Prote\xC3\xADnas (g/100 g, crudo)", kFieldProtein}, // a comma inside the unit is no qualifier
        {"  Lipides  (g)  ", kFieldFat},
        {"Quantit\xC3\xA9 (g)", kFieldQuantity},
        {"Qty", kFieldQuantity},
        {"cantidad", kFieldQuantity},
        // Columns the catalogue does not keep, whatever they add.
        {"alim_nom_fr", kNone},
        {"alim_grp_nom_fr", kNone},
        {"Energie, R\xC3\xA8glement UE N\xC2\xB0 1169/2011 (kJ/100 g)", kNone},
        {"Sucres (g/100 g)", kNone},
        {"Eau (g/100 g)", kNone},
        {"(g/100 g)", kNone},
        {", Lipides", kNone}, // the qualifier is all there is
        {"Lipides totaux", kNone},
        {"", kNone},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(FieldOfHeader(c.header), c.field);
    }
}

// A group given by the user or in a cell: a code 0-7 or a name in any of the three
// languages, the names of the chosen language first.
TEST(FoodCsvVocabulary, GroupsAreCodesOrNamesInAnyLanguage)
{
    const struct
    {
        const char* text;
        Language language;
        std::optional<std::int32_t> group;
    } cases[] = {
        {"0", kFrench, 0},
        {"7", kEnglish, 7},
        {"8", kFrench, std::nullopt},
        {"99999999999", kFrench, std::nullopt},
        {"-1", kFrench, std::nullopt},
        {"crudit\xC3\xA9s", kFrench, 4},
        {"CRUDITES", kSpanish, 4},
        {"laitage", kFrench, 1}, // the plural s is left out
        {"Milk & milk products", kFrench, 1},
        {"Grain, bread & cereals", kEnglish, 2},
        {"fruits", kEnglish, 4},
        {"sugar", kFrench, 6},
        {"  corps gras ", kFrench, 3},
        {"bread", kFrench, std::nullopt},
        {"", kFrench, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GroupOfCodeOrName(c.text, c.language), c.group);
    }
}

TEST(FoodCsvVocabulary, ColumnOptionsNameTheFieldsExactly)
{
    const struct
    {
        const char* field;
        std::optional<FoodCsvField> expected;
    } cases[] = {
        {"name", kFieldName},         {"group", kFieldGroup},   {"carbohydrate", kFieldCarbohydrate},
        {"protein", kFieldProtein},   {"fat", kFieldFat},       {"quantity", kFieldQuantity},
        {"group_name", kNone},        {"nom", kNone},           {"Protein", kNone},
        {"", kNone},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(FieldOfColumnOption(c.field), c.expected);
    }
}
