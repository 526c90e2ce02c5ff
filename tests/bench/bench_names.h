// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Names as a national food table writes them, for the benchmarks of the search: a
// food, how it is prepared or sold, a maker's or a variety's word; accents, ligatures
// and commas included. The same count gives the same names.

#include "model/food_table.h"

#include <cstdint>
#include <iterator>

inline FoodTable TableLikeCatalogue(int count)
{
    static const wchar_t* const foods[] = {
        L"Pomme", L"Poire", L"P\u00EAche", L"Abricot", L"Banane", L"Orange", L"Citron", L"Pain",
        L"Riz", L"P\u00E2tes", L"Lait", L"Yaourt", L"Fromage", L"Beurre", L"Cr\u00E8me", L"OEuf",
        L"B\u0153uf", L"Veau", L"Porc", L"Poulet", L"Dinde", L"Agneau", L"Saumon", L"Thon",
        L"Cabillaud", L"Sardine", L"Carotte", L"Tomate", L"\u00C9pinards", L"Haricot",
        L"Lentilles", L"Pois chiche", L"Chou", L"Courgette", L"Aubergine", L"Poivron", L"Oignon",
        L"Pomme de terre", L"Biscuit", L"G\u00E2teau", L"Chocolat", L"Confiture", L"Miel",
        L"Sucre", L"Huile", L"Soupe", L"Salade", L"Jambon", L"Saucisse", L"Pizza", L"Quiche",
        L"Tarte", L"C\u00E9r\u00E9ales", L"Muesli", L"Noix", L"Amande", L"Noisette", L"Jus",
        L"Compote", L"Dal"};
    static const wchar_t* const ways[] = {
        L"cru", L"cuit", L"cuite", L"\u00E0 l'eau", L"au four", L"vapeur", L"frit",
        L"grill\u00E9", L"entier", L"demi-\u00E9cr\u00E9m\u00E9", L"\u00E9cr\u00E9m\u00E9",
        L"nature", L"sucr\u00E9", L"sal\u00E9", L"en conserve", L"surgel\u00E9", L"bio",
        L"maison", L"de campagne", L"aux fruits", L"au lait", L"complet", L"blanc", L"rouge",
        L"vert", L"sec", L"frais", L"fum\u00E9", L"pan\u00E9", L"en pur\u00E9e"};
    static const char* const syllables[] = {"ka", "lo", "mi", "ver", "ta", "nu", "bri", "sol",
                                            "de", "pa", "ro", "li", "ga", "mo", "che", "va"};
    FoodTable table;
    std::uint32_t state = 12345;
    const auto next = [&state](std::size_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    while (table.Size() < static_cast<std::size_t>(count))
    {
        wxString name = foods[next(std::size(foods))];
        name << ", " << ways[next(std::size(ways))];
        if (next(2) == 0)
            name << " " << ways[next(std::size(ways))];
        name << " " << syllables[next(std::size(syllables))] << syllables[next(std::size(syllables))];
        table.Insert(name, NutrientValues{1, 10.0f, 5.0f, 3.0f, 100.0f});
    }
    return table;
}

/// What the benchmarks type: one, two and three letters, and a word found inside names.
inline const char* const kTypedKeys[] = {"p", "po", "pom", "cuit"};
