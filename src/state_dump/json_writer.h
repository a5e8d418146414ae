// A small streaming writer for one JSON object per line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    JsonWriter& Key(std::string_view name);  // the next value's name inside an object

    void Int(long long value);
    void Float(float value);    // %.9g: round-trips a 32-bit float
    void Double(double value);  // %.17g: round-trips a 64-bit float
    void String(std::string_view value);
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    // Shorthands for named fields.
    void Field(std::string_view name, long long value) { Key(name).Int(value); }
    void Field(std::string_view name, int value) { Key(name).Int(value); }
    void Field(std::string_view name, unsigned value) { Key(name).Int(value); }
    void Field(std::string_view name, uint8_t value) { Key(name).Int(value); }
    void Field(std::string_view name, float value) { Key(name).Float(value); }
    void Field(std::string_view name, double value) { Key(name).Double(value); }
    void Field(std::string_view name, const char* value) { Key(name).String(value); }
    template <typename T>
    void Array(std::string_view name, const T* values, int count) {
        Key(name).BeginArray();
        for (int i = 0; i < count; ++i) Value(values[i]);
        EndArray();
    }

    const std::string& Text() const { return text_; }
    void Clear();

private:
    void Value(long long value) { Int(value); }
    void Value(int value) { Int(value); }
    void Value(uint8_t value) { Int(value); }
    void Value(float value) { Float(value); }
    void Value(double value) { Double(value); }
    void Separate();  // comma before every element but the first
    void WriteQuoted(std::string_view value);

    std::string text_;
    std::vector<bool> firstInLevel_;
    bool afterKey_ = false;
};
