#include "engine/scene/JsonText.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// Reads the text again only to learn where the first error is: the parser
// hands its place to a listener, not to the exception.
class ErrorLocator : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) override {
        found = true;
        // The parser is past the token it could not take: point at its start.
        where = position >= token.size() ? position - token.size() : 0;
        message = ex.what();
        return false;
    }

    bool found = false;
    std::size_t where = 0;  // index of the first character of the bad token
    std::string message;
};

// "[json.exception.parse_error.101] parse error at line 1, column 6: syntax
// error ..." becomes "syntax error ...": the place is said once, our way.
std::string Reason(std::string what) {
    if (what.rfind("[json.exception.", 0) == 0) {
        auto end = what.find("] ");
        if (end != std::string::npos) what.erase(0, end + 2);
    }
    if (what.rfind("parse error", 0) == 0) {
        auto colon = what.find(": ");
        if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    return what;
}

std::string Locate(std::string_view text, const std::string& fallback) {
    ErrorLocator locator;
    nlohmann::json::sax_parse(text, &locator, nlohmann::json::input_format_t::json, true, false);
    if (!locator.found) return Reason(fallback);
    std::size_t start = std::min(locator.where, text.size());
    auto before = text.substr(0, start);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = lineStart == std::string_view::npos ? start + 1 : start - lineStart;
    return fmt::format("line {}, column {}: {}", line, column, Reason(locator.message));
}

template <class Json>
std::optional<Json> Parse(std::string_view text, std::string& error) {
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = Locate(text, e.what());
    } catch (const std::exception& e) {  // allocation failure on a huge file
        error = e.what();
    }
    return std::nullopt;
}

// Only the part that can be shown is escaped; bytes that are not UTF-8 show
// as replacement characters instead of stopping the dump.
std::string Quoted(const std::string& s, size_t limit) {
    return nlohmann::json(s.substr(0, limit + 1)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Preview(const nlohmann::json& v, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    if (v.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& item : v) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            Preview(item, out, limit);
        }
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            out += Quoted(it.key(), limit);
            out += ':';
            Preview(it.value(), out, limit);
        }
        out += '}';
    } else if (v.is_string()) {
        out += Quoted(v.get_ref<const std::string&>(), limit);
    } else {
        out += v.dump();
    }
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
    return Parse<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string& error) {
    return Parse<nlohmann::ordered_json>(text, error);
}

std::string JsonPreview(const nlohmann::json& value, size_t limit) {
    std::string out;
    Preview(value, out, limit);
    if (out.size() > limit) out = out.substr(0, limit > 3 ? limit - 3 : 0) + "...";
    return out;
}

}  // namespace engine
