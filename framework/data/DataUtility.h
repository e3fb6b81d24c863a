#pragma once
#include "framework/data/SavedRecords.h"

#include <string_view>

namespace Brackwell::Utilities::Data {

// The only path from the game to the save store. Every save, load and delete
// writes a line to the engine's log.
//
// A stored record that cannot be read as the type asked for (a field of the
// wrong type, not an object at all) is set aside in the store, with a warning
// naming the key and the file, and the default is returned: the game goes on
// and the old record is still there for a person to look at. A field missing
// from a stored record takes its value from the default.
class DataUtility {
public:
    DataUtility() = delete;

    // Saves `value` under `key`, replacing what was there, then logs
    // "Saved file with key '<key>'". Returns false (and logs an error instead)
    // when the store could not make the save durable.
    static bool Save(std::string_view key, const Manager::Data::Types::ProgressionData& value);
    static bool Save(std::string_view key, const Manager::Data::Types::MoneyData& value);
    static bool Save(std::string_view key, const Manager::Data::Types::ShopMachineData& value);
    static bool Save(std::string_view key, const Manager::Data::Types::ShopCustomerVIPData& value);
    static bool Save(std::string_view key, const Manager::Data::Types::ShopUpgradesData& value);
    static bool Save(std::string_view key, bool value);

    // Logs "Loaded file with key '<key>'", then returns the stored value of
    // `key`, or `defaultValue` when there is none.
    static Manager::Data::Types::ProgressionData Load(std::string_view key,
                                                      const Manager::Data::Types::ProgressionData& defaultValue);
    static Manager::Data::Types::MoneyData Load(std::string_view key, const Manager::Data::Types::MoneyData& defaultValue);
    static Manager::Data::Types::ShopMachineData Load(std::string_view key,
                                                      const Manager::Data::Types::ShopMachineData& defaultValue);
    static Manager::Data::Types::ShopCustomerVIPData Load(std::string_view key,
                                                          const Manager::Data::Types::ShopCustomerVIPData& defaultValue);
    static Manager::Data::Types::ShopUpgradesData Load(std::string_view key,
                                                       const Manager::Data::Types::ShopUpgradesData& defaultValue);
    static bool Load(std::string_view key, bool defaultValue);

    static bool Exists(std::string_view key);

    // Warns "Data with key '<key>' does not exists." when there is nothing to
    // delete; otherwise deletes it and logs "Deleted file with key '<key>'".
    static void Delete(std::string_view key);

    // Keeps a literal such as "Shop_Onboarding_Intro" from choosing the bool
    // overload by pointer conversion when a caller forgets the value.
    static bool Save(std::string_view key, const char* value) = delete;
};

}  // namespace Brackwell::Utilities::Data
