#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A read-only view of one value of a designer data file, with its place in
// the file ("/objects/0/components/1/speed") for messages. Keeps nlohmann's
// full header out of the headers that every component includes.
class DataValue {
public:
    DataValue(const nlohmann::json* value, std::string path) : _value(value), _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // The value if it has the type, else nullopt (the caller reports).
    std::optional<bool> AsBool() const;
    std::optional<double> AsNumber() const;
    std::optional<long long> AsInteger() const;
    std::optional<std::string> AsString() const;

    size_t Size() const;                       // arrays and objects
    DataValue At(size_t index) const;          // arrays
    std::optional<DataValue> Find(const std::string& key) const;  // objects
    std::vector<std::string> Keys() const;     // objects, in file order
    std::string Dump() const;                  // compact text, for messages
    const nlohmann::json& raw() const { return *_value; }

private:
    const nlohmann::json* _value;
    std::string _path;
};

}  // namespace engine
