#include "engine/scene/DataWriter.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

struct DataWriter::Impl {
    OrderedJson root;
    bool hasRoot = false;
    std::vector<OrderedJson*> open;  // lists and objects being written, innermost last
    std::string key;

    void Put(OrderedJson value) {
        if (open.empty()) {
            root = std::move(value);
            hasRoot = true;
            return;
        }
        OrderedJson& into = *open.back();
        if (into.is_array()) into.push_back(std::move(value));
        else into[key] = std::move(value);
    }
    // Opens a list or object where the next value goes.
    void Open(OrderedJson empty) {
        if (open.empty()) {
            root = std::move(empty);
            hasRoot = true;
            open.push_back(&root);
            return;
        }
        OrderedJson& into = *open.back();
        OrderedJson* child = nullptr;
        if (into.is_array()) {
            into.push_back(std::move(empty));
            child = &into.back();
        } else {
            into[key] = std::move(empty);
            child = &into[key];
        }
        open.push_back(child);
    }
};

DataWriter::DataWriter() : _impl(std::make_unique<Impl>()) {}
DataWriter::~DataWriter() = default;

void DataWriter::Bool(bool value) { _impl->Put(OrderedJson(value)); }
void DataWriter::Int(long long value) { _impl->Put(OrderedJson(value)); }
// JSON has no infinity or NaN: written as null they would make the whole
// record unreadable next time. They are written as the nearest float there
// is, with a warning.
void DataWriter::Float(float value) {
    if (!std::isfinite(value)) {
        float written = std::isnan(value) ? 0.0f : std::copysign(std::numeric_limits<float>::max(), value);
        Log::Warning(fmt::format("Writing field '{}': {} is not a finite number; {} is written instead", _impl->key,
                                 value, written));
        value = written;
    }
    _impl->Put(OrderedJson(std::stod(fmt::format("{}", value))));
}
void DataWriter::String(const std::string& value) { _impl->Put(OrderedJson(value)); }
void DataWriter::BeginList() { _impl->Open(OrderedJson::array()); }
void DataWriter::BeginObject() { _impl->Open(OrderedJson::object()); }
void DataWriter::Key(const std::string& key) { _impl->key = key; }
void DataWriter::EndList() {
    if (!_impl->open.empty()) _impl->open.pop_back();
}
void DataWriter::EndObject() {
    if (!_impl->open.empty()) _impl->open.pop_back();
}

std::string DataWriter::Text() const { return _impl->hasRoot ? _impl->root.dump() : std::string(); }

}  // namespace engine
