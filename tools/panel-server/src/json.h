#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace panel {

// A JSON value with ordered object members, so answers read in the order they were built.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;                                  // null
    Json(std::nullptr_t) {}
    Json(bool b) : v_(b) {}
    Json(int n) : v_(static_cast<double>(n)) {}
    Json(std::int64_t n) : v_(static_cast<double>(n)) {}
    Json(double d) : v_(d) {}
    Json(const char* s) : v_(std::string(s)) {}
    Json(std::string s) : v_(std::move(s)) {}
    Json(std::string_view s) : v_(std::string(s)) {}
    Json(Array a) : v_(std::move(a)) {}
    Json(Object o) : v_(std::move(o)) {}

    static Json object() { return Json(Object{}); }
    static Json array() { return Json(Array{}); }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }
    bool isObject() const { return std::holds_alternative<Object>(v_); }

    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;
    const std::string& asString() const;   // empty text when not a string
    const Array& asArray() const;          // empty when not an array
    const Object& asObject() const;        // empty when not an object
    Array& mutableArray();                 // turns the value into an array first when needed

    // Member lookup; nullptr when absent or when this is not an object.
    const Json* find(std::string_view key) const;
    const Json& operator[](std::string_view key) const;  // null when absent
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Sets (or replaces) a member, keeping the first position of an existing key.
    Json& set(std::string_view key, Json value);
    void push(Json value) { mutableArray().push_back(std::move(value)); }

    std::string dump() const;
    // Strict RFC 8259 parse of a whole text (nlohmann-json); nullopt on any syntax error, a number
    // out of range or nesting deeper than 64 arrays or objects.
    static std::optional<Json> parse(std::string_view text);

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> v_;
    void dumpTo(std::string& out) const;
};

}  // namespace panel
