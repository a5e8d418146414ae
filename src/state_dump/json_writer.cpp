/*
 * Builds JSON text in one string, with a stack holding one "still first" flag for each open object
 * or array. Every value and key passes through Separate, which decides on the comma; callers must
 * pair each Begin with its End.
 */
#include "json_writer.h"

#include <cmath>
#include <cstdio>

void JsonWriter::Separate() {
    // A value right after its key follows the colon and takes no comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (firstInLevel_.empty()) return;
    if (!firstInLevel_.back()) text_ += ',';
    firstInLevel_.back() = false;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    Separate();
    WriteQuoted(name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

void JsonWriter::Int(long long value) {
    Separate();
    text_ += std::to_string(value);
}

void JsonWriter::Float(float value) {
    Separate();
    // JSON has no NaN or infinity, so both become null and cannot be told apart.
    if (!std::isfinite(value)) {
        text_ += "null";
        return;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    text_ += buffer;
}

void JsonWriter::Double(double value) {
    Separate();
    if (!std::isfinite(value)) {
        text_ += "null";
        return;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    text_ += buffer;
}

void JsonWriter::String(std::string_view value) {
    Separate();
    WriteQuoted(value);
}

void JsonWriter::WriteQuoted(std::string_view value) {
    text_ += '"';
    for (const char c : value) {
        // Where char is signed, UTF-8 bytes would be negative and pass the control-character test
        // below.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            text_ += escaped;
        } else {
            text_ += c;
        }
    }
    text_ += '"';
}

void JsonWriter::BeginObject() {
    // Runs before the push, so the comma belongs to the enclosing level.
    Separate();
    text_ += '{';
    firstInLevel_.push_back(true);
}

void JsonWriter::EndObject() {
    text_ += '}';
    firstInLevel_.pop_back();
}

void JsonWriter::BeginArray() {
    Separate();
    text_ += '[';
    firstInLevel_.push_back(true);
}

void JsonWriter::EndArray() {
    text_ += ']';
    firstInLevel_.pop_back();
}

void JsonWriter::Clear() {
    text_.clear();
    firstInLevel_.clear();
    afterKey_ = false;
}
