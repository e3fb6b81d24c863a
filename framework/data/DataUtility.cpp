/*
 * Converts saved records to JSON text and back and moves them through the save store. The
 * conversion walks the field list each struct registers, so a new field needs no code here, while
 * bool has overloads of its own. Loading starts from the caller's default and lays the stored
 * fields over it; text that cannot be read is set aside if possible and the default is returned.
 * The public overloads only pick the type and forward to SaveValue or LoadValue.
 */
#include "framework/data/DataUtility.h"

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/DataValue.h"
#include "engine/scene/DataWriter.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/LoadContext.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace Brackwell::Utilities::Data {
using namespace Manager::Data::Types;

namespace {

// A record's fields, in the order its Describe lists them.
template <class T>
const engine::TypeRecord& RecordOf() {
    const engine::TypeRecord* record = engine::TypeRegistry::Find(typeid(T));
    // An unregistered struct is a programming error and is not hidden by the fallback to defaults.
    // Saving lets this throw out directly. Loading catches it once, but the handler asks TypeLabel
    // for the same record and throws again, before anything is set aside.
    if (!record) throw std::logic_error(engine::ShortTypeName<T>() + " is not registered (ENGINE_STRUCT)");
    return *record;
}

template <class T>
std::string ToText(const T& value) {
    engine::DataWriter out;
    out.BeginObject();
    for (const engine::FieldRecord& field : RecordOf<T>().fields) {
        out.Key(field.name);
        field.write(&value, out);
    }
    out.EndObject();
    return out.Text();
}
// Being a non-template, this overload wins for bool, so SaveValue never looks for a type record in
// that case.
std::string ToText(bool value) { return value ? "true" : "false"; }

// A field that is absent keeps the value of the default; a field of the wrong
// type makes the whole record unreadable. A number that does not fit its field
// (an int past 2147483647, a float past 3.4e38) is refused on its own: that
// field keeps its default and the refusal is returned for a warning, the rest
// of the record is read. Fields the record does not know are left alone (a
// newer game may have written them).
template <class T>
std::vector<std::string> FromText(const nlohmann::json& stored, std::string_view key, T& value) {
    if (!stored.is_object()) throw std::runtime_error("it is not an object");
    engine::DataValue root(&stored, "");
    engine::LoadContext ctx(std::string(key), engine::LoadContext::Quiet::Yes);
    // Reading goes into a copy, so a throw halfway leaves the caller's value whole and not half
    // filled.
    T read = value;
    for (const engine::FieldRecord& field : RecordOf<T>().fields)
        if (auto at = root.Find(field.name)) field.read(&read, *at, ctx);
    // One counted warning is enough to reject the record, and only the first is reported. Refusals
    // are kept apart from warnings, so a number out of range passes this line and is returned
    // below.
    if (ctx.warningCount() > 0) throw std::runtime_error(ctx.firstWarning());
    value = std::move(read);
    return ctx.refusals();
}
std::vector<std::string> FromText(const nlohmann::json& stored, std::string_view, bool& value) {
    // Strict on purpose of type: a stored 1 or a quoted "true" is not a JSON boolean and makes the
    // record unreadable.
    if (!stored.is_boolean()) throw std::runtime_error("it is not true or false");
    value = stored.get<bool>();
    return {};
}

template <class T>
std::string TypeLabel() {
    return RecordOf<T>().name;
}
// The label is needed inside LoadValue's handler, so bool gets a fixed one and does not go through
// RecordOf, which could throw there.
template <>
std::string TypeLabel<bool>() {
    return "bool";
}

template <class T>
bool SaveValue(std::string_view key, const T& value) {
    if (!engine::SaveStore::Get().Save(key, ToText(value))) return false;
    engine::Log::Info(fmt::format("Saved file with key '{}'", key));
    return true;
}

template <class T>
T LoadValue(std::string_view key, const T& defaultValue) {
    // Written before the lookup, so the line appears for a key with no record as well.
    engine::Log::Info(fmt::format("Loaded file with key '{}'", key));
    engine::SaveStore& store = engine::SaveStore::Get();
    std::optional<std::string> text = store.Load(key);
    // A missing record is the normal first run: the default comes back without a warning.
    if (!text) return defaultValue;
    T value = defaultValue;
    try {
        std::string error;
        auto stored = engine::ParseJson(*text, error);
        // Malformed JSON becomes an exception so that it shares one handler with records of the
        // wrong shape.
        if (!stored) throw std::runtime_error(error);
        // An empty object counts as readable: with the default 1, 0, 0, 0 it yields 1, 0, 0, 0 and
        // no warning.
        for (const std::string& refused : FromText(*stored, key, value))
            engine::Log::Warning(fmt::format("Saved record '{}' in '{}' at {}", key, store.file().string(), refused));
        return value;
    } catch (const std::exception& e) {
        std::string reason = fmt::format("cannot be read as {}: {}", TypeLabel<T>(), e.what());
        // Done before the default is handed out, because the caller's next Save under this key
        // writes a new record. The result only decides the wording of the warning.
        bool kept = store.SetAside(key, reason);
        engine::Log::Warning(fmt::format("Saved record '{}' in '{}' {}; {} and the default is used.", key,
                                         store.file().string(), reason,
                                         kept ? "it was set aside in the table 'unreadable'" : "it is left as it is"));
        return defaultValue;
    }
}

}  // namespace

// The templates are private to this file, so a new record type needs its own Save and Load
// overloads here.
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
    // An absent key earns a warning and the store's Delete is not called. If Delete itself returns
    // false, nothing is logged here.
    if (!store.Exists(key)) {
        engine::Log::Warning(fmt::format("Data with key '{}' does not exists.", key));
        return;
    }
    if (store.Delete(key)) engine::Log::Info(fmt::format("Deleted file with key '{}'", key));
}

}  // namespace Brackwell::Utilities::Data
