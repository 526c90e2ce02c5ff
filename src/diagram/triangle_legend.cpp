// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/triangle_legend.h"

#include "i18n/translation_dictionary.h"
#include "model/food_table.h"
#include "model/nutrients.h"
#include "model/value_text.h"

#include <ostream>

namespace
{
// Builds the legend's rows as finished text: a header, one numbered row per marked food, then the
// meal's total and the reference balance. TriangleLegend numbers what MarkedFoods returns, the
// list the diagram also walks for its numbers, so row and marker agree. Shares are ordered
// carbohydrate, protein, fat, which LegendHeader's titles have to match; the diagram's labels use
// another order.
std::array<wxString, 3> Shares(const FoodEntry& entry)
{
    return {FormatValue("%.1f", CarbohydrateShare(entry)) + " %",
            FormatValue("%.1f", ProteinShare(entry)) + " %",
            FormatValue("%.1f", FatShare(entry)) + " %"};
}

wxString Grams(float quantity)
{
    return FormatValue("%.1f", quantity) + " g";
}

wxString EnergyText(const FoodEntry& entry)
{
    return FormatValue("%.1f", Energy(entry)) + " " + EnergyUnit();
}
} // namespace

bool operator==(const LegendRow& a, const LegendRow& b)
{
    // The formatted texts are compared, so quantities of 10.01 and 10.04 g count as equal.
    return a.markerKind == b.markerKind && a.number == b.number && a.name == b.name &&
           a.quantity == b.quantity && a.energy == b.energy && a.shares == b.shares;
}

void PrintTo(const LegendRow& row, std::ostream* os)
{
    *os << "{kind " << static_cast<int>(row.markerKind) << ", \"" << row.number.utf8_string() << "\", \""
        << row.name.utf8_string() << "\", \"" << row.quantity.utf8_string() << "\", \""
        << row.energy.utf8_string() << "\", \"" << row.shares[0].utf8_string() << "\", \""
        << row.shares[1].utf8_string() << "\", \"" << row.shares[2].utf8_string() << "\"}";
}

std::vector<FoodEntry> MarkedFoods(const FoodTable& meal)
{
    // Holds copies, so the list does not follow later changes to the meal.
    std::vector<FoodEntry> marked;
    for (const FoodEntry& entry : meal)
    {
        // The diagram's own rule: a food just chosen sits at 0.001 g, unmarked.
        if (entry.GetQuantity() > 0.1f)
            marked.push_back(entry);
    }
    return marked;
}

LegendRow LegendHeader()
{
    LegendRow header;
    header.markerKind = MarkerKind::None;
    // The dictionary key is in lower case, so the capital is put on after translation.
    header.name = T("nom").Capitalize();
    header.quantity = T(L"Qt\u00E9");
    header.energy = T(L"Valeur \u00E9nerg\u00E9tique");
    header.shares = {T("Glucides"), T("Protides"), T("Lipides")};
    return header;
}

std::vector<LegendRow> TriangleLegend(const FoodTable& meal, const FoodEntry& mealTotal,
                                      const FoodEntry& reference)
{
    std::vector<LegendRow> rows;
    // No foods, no rows at all, just as the diagram draws no markers then. A meal whose foods all
    // weigh 0.1 g or less still gets the two closing rows.
    if (meal.Empty())
        return rows;
    int number = 0;
    for (const FoodEntry& food : MarkedFoods(meal))
    {
        LegendRow row;
        row.markerKind = MarkerKind::MealFood;
        row.number = wxString::Format("%d", ++number);
        row.name = food.GetName();
        row.quantity = Grams(food.GetQuantity());
        row.energy = EnergyText(food);
        row.shares = Shares(food);
        rows.push_back(row);
    }
    LegendRow total;
    total.markerKind = MarkerKind::MealTotal;
    total.name = T("Total du repas");
    total.quantity = Grams(mealTotal.GetQuantity());
    total.energy = EnergyText(mealTotal);
    total.shares = Shares(mealTotal);
    rows.push_back(total);
    // The reference serves for its shares alone: number, quantity and energy are not set.
    LegendRow balance;
    balance.markerKind = MarkerKind::Reference;
    balance.name = T("Equilibre");
    balance.shares = Shares(reference);
    rows.push_back(balance);
    return rows;
}

wxString LegendSharesCaption()
{
    // The trailing space belongs to the key being looked up and separates the two translated
    // parts.
    return T("Pourcentage de ") + T(PercentageBasis());
}
