#include "files/food_file.h"

#include "model/food_table.h"

// Stub: the codec is being written.
std::array<std::uint8_t, kFoodNameSize> EncodeName(const wxString&) { return {}; }
wxString DecodeName(const std::uint8_t*) { return wxString(); }
FoodRecordBytes EncodeRecord(const wxString&, const NutrientValues&) { return {}; }
FoodEntry DecodeRecord(const std::uint8_t*) { return FoodEntry(); }
FoodEntry DecodeLegacyRecord(const std::uint8_t*) { return FoodEntry(); }
void DecodeCurrentRecords(const std::vector<std::uint8_t>&, FoodTable&) {}
void DecodeLegacyRecords(const std::vector<std::uint8_t>&, FoodTable&) {}
bool ReadFileBytes(const wxString&, std::vector<std::uint8_t>&) { return false; }
FoodFileLayout DetectLayout(const FoodTable&) { return FoodFileLayout::Empty; }
std::optional<FoodFileLayout> ReadFoodFile(const wxString&, FoodTable&) { return std::nullopt; }
bool WriteFoodFile(const wxString&, const FoodTable&) { return false; }
