#pragma once
#include <memory>
#include <string>

namespace engine {

// Writes one value of data as compact JSON text: objects keep their keys in
// the order written, floats take their shortest exact form ("0.1", not
// "0.10000000149011612") and read back bit for bit; a float that is not
// finite is written as null. Keeps nlohmann's full header out of the headers
// every component includes.
class DataWriter {
public:
    DataWriter();
    ~DataWriter();
    DataWriter(const DataWriter&) = delete;
    DataWriter& operator=(const DataWriter&) = delete;

    void Bool(bool value);
    void Int(long long value);
    void Float(float value);
    void String(const std::string& value);
    void BeginList();
    void EndList();
    void BeginObject();
    // The key of the next value inside an object.
    void Key(const std::string& key);
    void EndObject();

    std::string Text() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
