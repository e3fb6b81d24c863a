/*
 * Answers type checks and conversions on one JSON value through a borrowed pointer, so the parsed
 * tree must outlive the views into it. At and Find step down to a child and extend the path, which
 * lets a warning name the exact place of a nested value.
 */
#include "engine/scene/DataValue.h"

#include "engine/scene/JsonText.h"

namespace engine {

bool DataValue::IsNull() const { return _value->is_null(); }
bool DataValue::IsBool() const { return _value->is_boolean(); }
bool DataValue::IsNumber() const { return _value->is_number(); }
bool DataValue::IsInteger() const { return _value->is_number_integer(); }
bool DataValue::IsString() const { return _value->is_string(); }
bool DataValue::IsArray() const { return _value->is_array(); }
bool DataValue::IsObject() const { return _value->is_object(); }

std::optional<bool> DataValue::AsBool() const {
    if (_value->is_boolean()) return _value->get<bool>();
    return std::nullopt;
}
std::optional<double> DataValue::AsNumber() const {
    if (_value->is_number()) return _value->get<double>();
    return std::nullopt;
}
std::optional<long long> DataValue::AsInteger() const { return JsonInteger<long long>(*_value); }
std::optional<std::string> DataValue::AsString() const {
    if (_value->is_string()) return _value->get<std::string>();
    return std::nullopt;
}

// A string or number counts as 0 here, where nlohmann's own size() would say 1.
size_t DataValue::Size() const { return _value->is_array() || _value->is_object() ? _value->size() : 0; }

// The index must be below Size(), as nlohmann does not check it on a const array. Index 1 under
// "/objects" gives "/objects/1".
DataValue DataValue::At(size_t index) const {
    return DataValue(&(*_value)[index], _path + "/" + std::to_string(index));
}

// A missing key gives nullopt; a key holding null gives a view whose IsNull() is true.
std::optional<DataValue> DataValue::Find(const std::string& key) const {
    if (!_value->is_object()) return std::nullopt;
    auto it = _value->find(key);
    if (it == _value->end()) return std::nullopt;
    return DataValue(&*it, _path + "/" + key);
}

std::vector<std::string> DataValue::Keys() const {
    std::vector<std::string> keys;
    if (_value->is_object())
        for (auto it = _value->begin(); it != _value->end(); ++it) keys.push_back(it.key());
    return keys;
}

std::string DataValue::Dump() const { return JsonPreview(*_value); }

}  // namespace engine
