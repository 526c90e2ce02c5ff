// SPDX-License-Identifier: GPL-3.0-or-later
#include "balance/balance_text.h"

#include "i18n/translation_dictionary.h"
#include "model/food_table.h"
#include "model/nutrients.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// "%W.1f" for a float, written out by hand: a float times 10 is exact in double, so
// rounding it to an integer (ties to even, as printf does) gives printf's digits.
// Anything else (other formats, NaN, huge values) goes through snprintf.
bool AppendTenths(wxString& out, int width, bool zeroPad, float value)
{
    const double tenths = static_cast<double>(value) * 10.0;
    if (!(std::fabs(tenths) < 1.0e15))
        return false;
    long long n = std::llrint(tenths); // the default rounding mode: ties to even
    const bool negative = std::signbit(value);
    if (n < 0)
        n = -n;
    char digits[32];
    int length = 0;
    digits[length++] = static_cast<char>('0' + n % 10);
    digits[length++] = '.';
    n /= 10;
    do
    {
        digits[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    const int used = length + (negative ? 1 : 0);
    if (!zeroPad)
        out.append(static_cast<size_t>(std::max(0, width - used)), ' ');
    if (negative)
        out.append(1, '-');
    if (zeroPad)
        out.append(static_cast<size_t>(std::max(0, width - used)), '0');
    while (length > 0)
        out.append(1, digits[--length]);
    return true;
}

void AppendValue(wxString& out, const char* format, float value)
{
    // The four formats of the balance: "%4.1f", "%3.1f", "%04.1f", "%03.1f".
    const bool zeroPad = format[1] == '0';
    const char* rest = format + (zeroPad ? 2 : 1);
    if (format[0] == '%' && rest[0] >= '1' && rest[0] <= '9' && std::strcmp(rest + 1, ".1f") == 0 &&
        AppendTenths(out, rest[0] - '0', zeroPad, value))
        return;
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    if (length > 0)
        out.append(wxString::FromAscii(buffer, std::min<size_t>(length, sizeof buffer - 1)));
}

// The first characters of a word, as the column headers show it.
wxString Cut(const wxString& text, size_t count)
{
    return text.Left(count);
}
} // namespace

wxString FormatValue(const char* format, float value)
{
    wxString out;
    AppendValue(out, format, value);
    return out;
}

bool IsListedFood(const NutrientValues& values, std::int32_t group)
{
    return values.quantity > 0.1f && (group == kAllGroups || values.group == group);
}

wxString BalanceHeader(bool showsCatalogue, const wxString& fileName)
{
    return showsCatalogue ? T("Fichier d'aliment : ") + fileName
                          : T(L"\u00C9tat du menu en cours");
}

wxString BalanceListing(const FoodTable& table, std::int32_t group, const wxString& header)
{
    wxString text;
    text << header << '\n'
         << T("nom") << '\t' << Cut(T("Glucides"), 3) << '\t' << Cut(T("Protides"), 3) << '\t'
         << Cut(T("Lipides"), 3) << '\t' << T(L"Qt\u00E9") << '\n';

    // About 40 characters a line; one allocation up front keeps long catalogues quick.
    text.reserve(text.length() + 48 * table.Size() + 256);
    for (auto it = table.begin(); it != table.end(); ++it)
    {
        const NutrientValues& v = it.Values();
        if (!IsListedFood(v, group))
            continue;
        text << it.Name() << '\t';
        AppendValue(text, "%4.1f", v.carbohydrate);
        text << '\t';
        AppendValue(text, "%4.1f", v.protein);
        text << '\t';
        AppendValue(text, "%4.1f", v.fat);
        text << '\t';
        AppendValue(text, "%4.1f", v.quantity);
        text << '\n';
    }
    return text;
}

wxString BalanceText(const FoodTable& table, std::int32_t group, const wxString& header)
{
    return BalanceListing(table, group, header) + GroupBalanceText(table, group);
}

wxString GroupBalanceTitle(std::int32_t group)
{
    GroupNameMap names = GroupNames();
    return T("Bilan repas") + " " + T("pour le groupe ") + GroupName(names, group);
}

wxString GroupBalanceText(const FoodTable& table, std::int32_t group)
{
    const FoodEntry t = GroupSum(table, group);
    wxString text;
    text << '\n' << GroupBalanceTitle(group) << '\n';

    text << T("masse") << '\t';
    AppendValue(text, "%4.1f", t.GetCarbohydrate());
    text << '\t';
    AppendValue(text, "%4.1f", t.GetProtein());
    text << '\t';
    AppendValue(text, "%4.1f", t.GetFat());
    text << '\t';
    AppendValue(text, "%4.1f", t.GetQuantity());
    text << " gr\n";

    text << T("Pourcentage de ") << '\n' << T(PercentageBasis()) << '\t';
    AppendValue(text, "%3.1f", CarbohydrateShare(t));
    text << '\t';
    AppendValue(text, "%3.1f", ProteinShare(t));
    text << '\t';
    AppendValue(text, "%3.1f", FatShare(t));
    text << '\t';
    AppendValue(text, "%3.1f", Energy(t));
    text << ' ' << EnergyUnit() << '\n';
    return text;
}

wxString TotalsLabelText(const FoodEntry& totals)
{
    wxString text;
    AppendValue(text, "%04.1f", totals.GetCarbohydrate());
    text << '\t';
    AppendValue(text, "%04.1f", totals.GetProtein());
    text << '\t';
    AppendValue(text, "%04.1f", totals.GetFat());
    text << '\t';
    AppendValue(text, "%04.1f", totals.GetQuantity());
    text << " gr";
    return text;
}

wxString PercentagesLabelText(const FoodEntry& totals)
{
    wxString text;
    AppendValue(text, "%03.1f", CarbohydrateShare(totals));
    text << '\t';
    AppendValue(text, "%03.1f", ProteinShare(totals));
    text << '\t';
    AppendValue(text, "%03.1f", FatShare(totals));
    text << '\t';
    AppendValue(text, "%04.1f", Energy(totals));
    text << ' ' << EnergyUnit();
    return text;
}

wxString PercentBasisLabelText()
{
    return T("Pourcentage de ") + T(PercentageBasis());
}
