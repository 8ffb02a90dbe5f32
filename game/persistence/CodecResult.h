// The outcome of decoding saved bytes or text: the value, or what is wrong and at which byte.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace persistence {

struct CodecError {
    std::string what;
    size_t offset = 0;  // byte (or character) position in the input where the fault was found

    std::string ToString() const { return what + " at byte " + std::to_string(offset); }
};

template <class T>
class CodecResult {
public:
    CodecResult(T value) : state_(std::move(value)) {}  // NOLINT: implicit on purpose
    CodecResult(CodecError error) : state_(std::move(error)) {}  // NOLINT

    bool ok() const { return state_.index() == 0; }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const CodecError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, CodecError> state_;
};

inline CodecError Fault(std::string what, size_t offset) { return CodecError{std::move(what), offset}; }

}  // namespace persistence
