// Error: one failure that reaches the user, carrying one message text. The
// layer that knows a path or line writes it into the message; the driver
// prints the text after the program name and ends with status 2.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace ordwell {

struct Error {
  std::string message;
};

// Result: either a value or the Error that stopped its computation.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  T& value() { return std::get<T>(state_); }
  const T& value() const { return std::get<T>(state_); }
  const Error& error() const { return std::get<Error>(state_); }

 private:
  std::variant<T, Error> state_;
};

// Status: success, or the Error that stopped the operation.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)), failed_(true) {}

  bool ok() const { return !failed_; }
  const Error& error() const { return error_; }

 private:
  Error error_;
  bool failed_ = false;
};

}  // namespace ordwell
