#pragma once
// A small reader for the JSON the photograph's scene script writes: objects, arrays, numbers,
// strings, true, false and null; enough to test the scene description, not a general library.

#include <cctype>
#include <charconv>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    const JsonValue& operator[](const std::string& key) const {
        const auto found = members.find(key);
        if (kind != Kind::Object || found == members.end()) {
            throw std::runtime_error("no member \"" + key + "\"");
        }
        return found->second;
    }
    const JsonValue& operator[](std::size_t index) const {
        if (kind != Kind::Array || index >= items.size()) {
            throw std::runtime_error("no item " + std::to_string(index));
        }
        return items[index];
    }
    double asNumber() const {
        if (kind != Kind::Number) {
            throw std::runtime_error("not a number");
        }
        return number;
    }
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    JsonValue document() {
        JsonValue value = read();
        skipSpace();
        if (at_ != text_.size()) {
            fail("text after the value");
        }
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON at byte " + std::to_string(at_) + ": " + what);
    }
    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])) != 0) {
            ++at_;
        }
    }
    bool take(char c) {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) {
            fail(std::string("expected '") + c + "'");
        }
    }
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) == w) {
            at_ += w.size();
            return true;
        }
        return false;
    }
    std::string string() {
        expect('"');
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c == '\\') {
                if (at_ >= text_.size()) {
                    fail("unfinished escape");
                }
                c = text_[at_++];
                if (c == 'n') {
                    c = '\n';
                } else if (c == 't') {
                    c = '\t';
                } else if (c == 'u') {
                    at_ += 4; // the scene description writes no escaped code points that matter
                    c = '?';
                }
            }
            out += c;
        }
        expect('"');
        return out;
    }
    JsonValue read() {
        skipSpace();
        JsonValue v;
        if (at_ >= text_.size()) {
            fail("unexpected end");
        }
        const char c = text_[at_];
        if (c == '{') {
            v.kind = JsonValue::Kind::Object;
            ++at_;
            if (take('}')) {
                return v;
            }
            do {
                skipSpace();
                std::string key = string();
                expect(':');
                v.members[key] = read();
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            v.kind = JsonValue::Kind::Array;
            ++at_;
            if (take(']')) {
                return v;
            }
            do {
                v.items.push_back(read());
            } while (take(','));
            expect(']');
        } else if (c == '"') {
            v.kind = JsonValue::Kind::String;
            v.text = string();
        } else if (word("true") || word("false")) {
            v.kind = JsonValue::Kind::Boolean;
            v.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
        } else if (word("null")) {
            v.kind = JsonValue::Kind::Null;
        } else {
            // from_chars: the same digits whatever the locale; it takes no leading '+'.
            v.kind = JsonValue::Kind::Number;
            const char* begin = text_.data() + at_;
            const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), v.number);
            if (error != std::errc()) {
                fail("expected a value");
            }
            at_ += static_cast<std::size_t>(end - begin);
        }
        return v;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};
