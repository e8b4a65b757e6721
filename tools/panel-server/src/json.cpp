#include "json.h"

#include "text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace panel {

namespace {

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

// Recursive-descent parser; depth is bounded so hostile nesting cannot exhaust the stack.
class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}

    std::optional<Json> parseDocument() {
        skipWs();
        auto v = parseValue(0);
        if (!v) return std::nullopt;
        skipWs();
        if (i_ != t_.size()) return std::nullopt;
        return v;
    }

private:
    static constexpr int kMaxDepth = 64;
    std::string_view t_;
    size_t i_ = 0;

    void skipWs() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    bool literal(std::string_view word) {
        if (t_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }

    std::optional<Json> parseValue(int depth) {
        if (depth > kMaxDepth || i_ >= t_.size()) return std::nullopt;
        char c = t_[i_];
        if (c == '{') return parseObject(depth);
        if (c == '[') return parseArray(depth);
        if (c == '"') {
            auto s = parseString();
            if (!s) return std::nullopt;
            return Json(std::move(*s));
        }
        if (c == 't') return literal("true") ? std::optional<Json>(Json(true)) : std::nullopt;
        if (c == 'f') return literal("false") ? std::optional<Json>(Json(false)) : std::nullopt;
        if (c == 'n') return literal("null") ? std::optional<Json>(Json()) : std::nullopt;
        return parseNumber();
    }

    std::optional<Json> parseNumber() {
        size_t start = i_;
        if (i_ < t_.size() && t_[i_] == '-') ++i_;
        if (i_ >= t_.size()) return std::nullopt;
        if (t_[i_] == '0') {
            ++i_;
        } else if (t_[i_] >= '1' && t_[i_] <= '9') {
            while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
        } else {
            return std::nullopt;
        }
        if (i_ < t_.size() && t_[i_] == '.') {
            ++i_;
            size_t d = i_;
            while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
            if (i_ == d) return std::nullopt;
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            size_t d = i_;
            while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
            if (i_ == d) return std::nullopt;
        }
        std::string num(t_.substr(start, i_ - start));
        double v = std::strtod(num.c_str(), nullptr);
        if (!std::isfinite(v)) return std::nullopt;
        return Json(v);
    }

    std::optional<std::uint32_t> hex4() {
        if (i_ + 4 > t_.size()) return std::nullopt;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = t_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return std::nullopt;
        }
        return v;
    }

    std::optional<std::string> parseString() {
        ++i_;  // opening quote
        std::string out;
        while (i_ < t_.size()) {
            unsigned char c = static_cast<unsigned char>(t_[i_++]);
            if (c == '"') return out;
            if (c < 0x20) return std::nullopt;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= t_.size()) return std::nullopt;
            char e = t_[i_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                auto cp = hex4();
                if (!cp) return std::nullopt;
                std::uint32_t code = *cp;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (!literal("\\u")) return std::nullopt;
                    auto lo = hex4();
                    if (!lo || *lo < 0xDC00 || *lo > 0xDFFF) return std::nullopt;
                    code = 0x10000 + ((code - 0xD800) << 10) + (*lo - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    return std::nullopt;
                }
                text::appendUtf8(out, code);
                break;
            }
            default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<Json> parseArray(int depth) {
        ++i_;
        Json::Array arr;
        skipWs();
        if (i_ < t_.size() && t_[i_] == ']') {
            ++i_;
            return Json(std::move(arr));
        }
        while (true) {
            skipWs();
            auto v = parseValue(depth + 1);
            if (!v) return std::nullopt;
            arr.push_back(std::move(*v));
            skipWs();
            if (i_ >= t_.size()) return std::nullopt;
            if (t_[i_] == ',') { ++i_; continue; }
            if (t_[i_] == ']') { ++i_; return Json(std::move(arr)); }
            return std::nullopt;
        }
    }

    std::optional<Json> parseObject(int depth) {
        ++i_;
        Json obj = Json::object();
        skipWs();
        if (i_ < t_.size() && t_[i_] == '}') {
            ++i_;
            return obj;
        }
        while (true) {
            skipWs();
            if (i_ >= t_.size() || t_[i_] != '"') return std::nullopt;
            auto key = parseString();
            if (!key) return std::nullopt;
            skipWs();
            if (i_ >= t_.size() || t_[i_] != ':') return std::nullopt;
            ++i_;
            skipWs();
            auto v = parseValue(depth + 1);
            if (!v) return std::nullopt;
            obj.set(*key, std::move(*v));  // a repeated key keeps the last value
            skipWs();
            if (i_ >= t_.size()) return std::nullopt;
            if (t_[i_] == ',') { ++i_; continue; }
            if (t_[i_] == '}') { ++i_; return obj; }
            return std::nullopt;
        }
    }
};

}  // namespace

bool Json::asBool(bool fallback) const { return isBool() ? std::get<bool>(v_) : fallback; }
double Json::asNumber(double fallback) const { return isNumber() ? std::get<double>(v_) : fallback; }
std::int64_t Json::asInt(std::int64_t fallback) const {
    return isNumber() ? static_cast<std::int64_t>(std::get<double>(v_)) : fallback;
}
const std::string& Json::asString() const { return isString() ? std::get<std::string>(v_) : kEmptyString; }
const Json::Array& Json::asArray() const { return isArray() ? std::get<Array>(v_) : kEmptyArray; }
const Json::Object& Json::asObject() const { return isObject() ? std::get<Object>(v_) : kEmptyObject; }

Json::Array& Json::mutableArray() {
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
    switch (v_.index()) {
    case 0: out += "null"; break;
    case 1: out += std::get<bool>(v_) ? "true" : "false"; break;
    case 2: {
        double d = std::get<double>(v_);
        char buf[32];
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

std::optional<Json> Json::parse(std::string_view text) { return Parser(text).parseDocument(); }

}  // namespace panel
