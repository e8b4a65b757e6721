/*
 * Holds a JSON value as one variant and turns it into text and back. Parsing feeds parser events
 * to a builder that keeps the open containers on a stack and hands over the root once the
 * outermost value is complete. Readers never fail on a wrong type: they return the caller's
 * fallback or a shared empty value, while writers convert the value to the container they need.
 * Dumping walks the tree recursively and appends to a single string.
 */
#include "json.h"

#include "text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

namespace panel {

namespace {

// Accessors return references, so their fallbacks must outlive each call; these constants are what
// a mismatched type or a missing member refers to.
const std::string kEmptyString;
const Json::Array kEmptyArray;
const Json::Object kEmptyObject;
const Json kNull;


void dumpString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

// Builds a Json from nlohmann's event parser, so member order and repeated keys behave as with
// Json::set; nesting is bounded so hostile input cannot make the document (or later recursion) deep.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    static constexpr std::size_t kMaxDepth = 64;  // containers open at once
    std::optional<Json> root;

    bool null() override { return add(Json()); }
    bool boolean(bool v) override { return add(Json(v)); }
    // Integers are stored as double, so magnitudes above 2^53 may be rounded.
    bool number_integer(number_integer_t v) override { return add(Json(static_cast<double>(v))); }
    bool number_unsigned(number_unsigned_t v) override { return add(Json(static_cast<double>(v))); }
    bool number_float(number_float_t v, const string_t&) override { return std::isfinite(v) && add(Json(v)); }
    bool string(string_t& v) override { return add(Json(std::move(v))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& k) override {
        keys_.push_back(std::move(k));
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::vector<Json> open_;
    // Keys still waiting for their value, innermost last. In {"a":{"b":1}} both "a" and "b" are
    // held when 1 arrives; 1 takes "b", and closing the inner object takes "a".
    std::vector<std::string> keys_;

    bool add(Json v) {
        if (open_.empty()) {
            root = std::move(v);
            return true;
        }
        Json& top = open_.back();
        if (top.isArray()) {
            top.push(std::move(v));
        } else {
            top.set(keys_.back(), std::move(v));  // a repeated key keeps the last value
            keys_.pop_back();
        }
        return true;
    }
    bool open(Json container) {
        // Returning false makes the parser stop: the 64th open container is accepted and the 65th
        // ends the parse.
        if (open_.size() >= kMaxDepth) return false;
        open_.push_back(std::move(container));
        return true;
    }
    bool close() {
        // The finished container leaves the stack before add() runs, so add() sees its parent on
        // top, or an empty stack when this was the root.
        Json v = std::move(open_.back());
        open_.pop_back();
        return add(std::move(v));
    }
};

}  // namespace

bool Json::asBool(bool fallback) const { return isBool() ? std::get<bool>(v_) : fallback; }
double Json::asNumber(double fallback) const { return isNumber() ? std::get<double>(v_) : fallback; }
std::int64_t Json::asInt(std::int64_t fallback) const {
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return isNumber() ? static_cast<std::int64_t>(std::get<double>(v_)) : fallback;
}
const std::string& Json::asString() const { return isString() ? std::get<std::string>(v_) : kEmptyString; }
const Json::Array& Json::asArray() const { return isArray() ? std::get<Array>(v_) : kEmptyArray; }
const Json::Object& Json::asObject() const { return isObject() ? std::get<Object>(v_) : kEmptyObject; }

Json::Array& Json::mutableArray() {
    // Any previous value that is not an array is discarded here, which is how push() works on a
    // null.
    if (!isArray()) v_ = Array{};
    return std::get<Array>(v_);
}

const Json* Json::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const auto& [k, v] : std::get<Object>(v_))
        if (k == key) return &v;
    return nullptr;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* v = find(key);
    // Since a missing member yields a null that can itself be indexed, chained lookups such as
    // j["a"]["b"] need no checks in between.
    return v ? *v : kNull;
}

Json& Json::set(std::string_view key, Json value) {
    if (!isObject()) v_ = Object{};
    auto& obj = std::get<Object>(v_);
    for (auto& [k, v] : obj) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    obj.emplace_back(std::string(key), std::move(value));
    return *this;
}

void Json::dumpTo(std::string& out) const {
    // The case numbers are the positions of the alternatives in the declaration of v_; reordering
    // that variant means renumbering these cases.
    switch (v_.index()) {
    case 0: out += "null"; break;
    case 1: out += std::get<bool>(v_) ? "true" : "false"; break;
    case 2: {
        double d = std::get<double>(v_);
        char buf[32];
        // Whole numbers below 9.0e15, which is under 2^53, print without fraction or exponent, so
        // 3.0 gives 3. Others get 17 significant digits, enough to read the same double back.
        if (d == std::floor(d) && std::fabs(d) < 9.0e15)
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(d));
        else
            std::snprintf(buf, sizeof buf, "%.17g", d);
        out += buf;
        break;
    }
    case 3: dumpString(out, std::get<std::string>(v_)); break;
    case 4: {
        out += '[';
        bool first = true;
        for (const auto& e : std::get<Array>(v_)) {
            if (!first) out += ',';
            first = false;
            e.dumpTo(out);
        }
        out += ']';
        break;
    }
    case 5: {
        out += '{';
        bool first = true;
        for (const auto& [k, v] : std::get<Object>(v_)) {
            if (!first) out += ',';
            first = false;
            dumpString(out, k);
            out += ':';
            v.dumpTo(out);
        }
        out += '}';
        break;
    }
    }
}

std::string Json::dump() const {
    std::string out;
    dumpTo(out);
    return out;
}

std::optional<Json> Json::parse(std::string_view text) {
    Builder b;
    try {
        // Syntax errors reach the builder's parse_error(), which returns false, so they normally
        // end here rather than as an exception.
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &b)) return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return std::move(b.root);
}

}  // namespace panel
