#include "framework/data/DataUtility.h"

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Brackwell::Utilities::Data {
using namespace Manager::Data::Types;
// Ordered, so a stored record lists its fields in the order they are declared.
using json = nlohmann::ordered_json;

namespace {

// Floats are written in their shortest exact form ("0.1", not
// "0.10000000149011612") so the file stays readable and reads back bit for bit.
json FloatValue(float value) {
    if (!std::isfinite(value)) return json(nullptr);
    return json(std::stod(fmt::format("{}", value)));
}

// Reads the fields of one stored record; a field that is absent keeps the
// value of the default, a field of the wrong type stops the read.
class FieldReader {
public:
    explicit FieldReader(const json& object) : _object(object) {
        if (!object.is_object()) throw std::runtime_error("it is not an object");
    }
    void Int(const char* name, int& field) const {
        auto it = _object.find(name);
        if (it == _object.end()) return;
        if (!AsInt(*it, field)) throw Wrong(name, "an integer");
    }
    void Float(const char* name, float& field) const {
        auto it = _object.find(name);
        if (it == _object.end()) return;
        if (!it->is_number()) throw Wrong(name, "a number");
        field = it->get<float>();
    }
    void IntList(const char* name, std::vector<int>& field) const {
        auto it = _object.find(name);
        if (it == _object.end()) return;
        if (!it->is_array()) throw Wrong(name, "a list of integers");
        std::vector<int> values;
        for (const json& item : *it) {
            int value = 0;
            if (!AsInt(item, value)) throw Wrong(name, "a list of integers");
            values.push_back(value);
        }
        field = std::move(values);
    }

private:
    static bool AsInt(const json& value, int& out) {
        if (!value.is_number_integer()) return false;
        if (value.is_number_unsigned()) {
            if (value.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
                return false;
        } else {
            long long v = value.get<long long>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        }
        out = value.get<int>();
        return true;
    }
    static std::runtime_error Wrong(const char* name, const char* expected) {
        return std::runtime_error(fmt::format("field '{}' is not {}", name, expected));
    }
    const json& _object;
};

json ToJson(const ProgressionData& v) {
    return {{"_levelCount", v._levelCount},
            {"_levelSceneIndex", v._levelSceneIndex},
            {"_winStreak", v._winStreak},
            {"_failStreak", v._failStreak}};
}
void FromJson(const json& j, ProgressionData& v) {
    FieldReader r(j);
    r.Int("_levelCount", v._levelCount);
    r.Int("_levelSceneIndex", v._levelSceneIndex);
    r.Int("_winStreak", v._winStreak);
    r.Int("_failStreak", v._failStreak);
}

json ToJson(const MoneyData& v) { return {{"_moneyCount", v._moneyCount}, {"_diamondCount", v._diamondCount}}; }
void FromJson(const json& j, MoneyData& v) {
    FieldReader r(j);
    r.Int("_moneyCount", v._moneyCount);
    r.Int("_diamondCount", v._diamondCount);
}

json ToJson(const ShopMachineData& v) {
    return {{"_machineLevel", v._machineLevel}, {"_levelIndex", v._levelIndex}, {"_productCount", v._productCount}};
}
void FromJson(const json& j, ShopMachineData& v) {
    FieldReader r(j);
    r.Int("_machineLevel", v._machineLevel);
    r.Int("_levelIndex", v._levelIndex);
    r.Int("_productCount", v._productCount);
}

json ToJson(const ShopCustomerVIPData& v) { return {{"jobIndex", v.jobIndex}}; }
void FromJson(const json& j, ShopCustomerVIPData& v) { FieldReader(j).Int("jobIndex", v.jobIndex); }

json ToJson(const ShopUpgradesData& v) {
    return {{"_additionalCustomer", v._additionalCustomer},
            {"_additionalWorker", v._additionalWorker},
            {"_machineUpgrade", FloatValue(v._machineUpgrade)},
            {"_workerSpeedUpgrade", FloatValue(v._workerSpeedUpgrade)},
            {"_activeUpgradesIndexes", v._activeUpgradesIndexes}};
}
void FromJson(const json& j, ShopUpgradesData& v) {
    FieldReader r(j);
    r.Int("_additionalCustomer", v._additionalCustomer);
    r.Int("_additionalWorker", v._additionalWorker);
    r.Float("_machineUpgrade", v._machineUpgrade);
    r.Float("_workerSpeedUpgrade", v._workerSpeedUpgrade);
    r.IntList("_activeUpgradesIndexes", v._activeUpgradesIndexes);
}

json ToJson(bool v) { return json(v); }
void FromJson(const json& j, bool& v) {
    if (!j.is_boolean()) throw std::runtime_error("it is not true or false");
    v = j.get<bool>();
}

const char* TypeLabel(const ProgressionData&) { return "ProgressionData"; }
const char* TypeLabel(const MoneyData&) { return "MoneyData"; }
const char* TypeLabel(const ShopMachineData&) { return "ShopMachineData"; }
const char* TypeLabel(const ShopCustomerVIPData&) { return "ShopCustomerVIPData"; }
const char* TypeLabel(const ShopUpgradesData&) { return "ShopUpgradesData"; }
const char* TypeLabel(bool) { return "bool"; }

template <class T>
bool SaveValue(std::string_view key, const T& value) {
    if (!engine::SaveStore::Get().Save(key, ToJson(value).dump())) return false;
    engine::Log::Info(fmt::format("Saved file with key '{}'", key));
    return true;
}

template <class T>
T LoadValue(std::string_view key, const T& defaultValue) {
    engine::Log::Info(fmt::format("Loaded file with key '{}'", key));
    engine::SaveStore& store = engine::SaveStore::Get();
    std::optional<std::string> text = store.Load(key);
    if (!text) return defaultValue;
    T value = defaultValue;
    try {
        FromJson(json::parse(*text), value);
        return value;
    } catch (const std::exception& e) {
        std::string reason = fmt::format("cannot be read as {}: {}", TypeLabel(defaultValue), e.what());
        bool kept = store.SetAside(key, reason);
        engine::Log::Warning(fmt::format("Saved record '{}' in '{}' {}; {} and the default is used.", key,
                                         store.file().string(), reason,
                                         kept ? "it was set aside in the table 'unreadable'" : "it is left as it is"));
        return defaultValue;
    }
}

}  // namespace

bool DataUtility::Save(std::string_view key, const ProgressionData& value) { return SaveValue(key, value); }
bool DataUtility::Save(std::string_view key, const MoneyData& value) { return SaveValue(key, value); }
bool DataUtility::Save(std::string_view key, const ShopMachineData& value) { return SaveValue(key, value); }
bool DataUtility::Save(std::string_view key, const ShopCustomerVIPData& value) { return SaveValue(key, value); }
bool DataUtility::Save(std::string_view key, const ShopUpgradesData& value) { return SaveValue(key, value); }
bool DataUtility::Save(std::string_view key, bool value) { return SaveValue(key, value); }

ProgressionData DataUtility::Load(std::string_view key, const ProgressionData& defaultValue) {
    return LoadValue(key, defaultValue);
}
MoneyData DataUtility::Load(std::string_view key, const MoneyData& defaultValue) { return LoadValue(key, defaultValue); }
ShopMachineData DataUtility::Load(std::string_view key, const ShopMachineData& defaultValue) {
    return LoadValue(key, defaultValue);
}
ShopCustomerVIPData DataUtility::Load(std::string_view key, const ShopCustomerVIPData& defaultValue) {
    return LoadValue(key, defaultValue);
}
ShopUpgradesData DataUtility::Load(std::string_view key, const ShopUpgradesData& defaultValue) {
    return LoadValue(key, defaultValue);
}
bool DataUtility::Load(std::string_view key, bool defaultValue) { return LoadValue(key, defaultValue); }

bool DataUtility::Exists(std::string_view key) { return engine::SaveStore::Get().Exists(key); }

void DataUtility::Delete(std::string_view key) {
    engine::SaveStore& store = engine::SaveStore::Get();
    if (!store.Exists(key)) {
        engine::Log::Warning(fmt::format("Data with key '{}' does not exists.", key));
        return;
    }
    if (store.Delete(key)) engine::Log::Info(fmt::format("Deleted file with key '{}'", key));
}

}  // namespace Brackwell::Utilities::Data
