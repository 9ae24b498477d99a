#pragma once
// Failures are values: every call that can fail returns result<T, E>.
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace qalamor {

// A coded failure: `code` is a fixed token, `detail` an optional human text.
struct error {
  std::string code;
  std::string detail;
};

template <class E>
struct failure {
  E value;
};
template <class E>
failure(E) -> failure<E>;

template <class E>
failure<std::decay_t<E>> fail(E&& e) {
  return {std::forward<E>(e)};
}

struct ok_t {};
inline constexpr ok_t ok{};

template <class T, class E = error>
class result {
 public:
  result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  template <class U>
  result(failure<U> f) : v_(std::in_place_index<1>, E(std::move(f.value))) {}
  result(E e)
    requires(!std::is_same_v<T, E>)
      : v_(std::in_place_index<1>, std::move(e)) {}
  // A lower layer's failure answered as this one's (a domain refusal returned as a problem).
  template <class U>
    requires(!std::is_same_v<std::decay_t<U>, E> && !std::is_same_v<std::decay_t<U>, T> &&
             std::is_convertible_v<U, E> && !std::is_convertible_v<U, T>)
  result(U&& e) : v_(std::in_place_index<1>, E(std::forward<U>(e))) {}
  // The same value, or the lower layer's failure answered as this one's.
  template <class E2>
    requires(!std::is_same_v<E2, E> && std::is_convertible_v<E2, E>)
  result(result<T, E2>&& other)
      : v_(other ? std::variant<T, E>(std::in_place_index<0>, std::move(other).value())
                 : std::variant<T, E>(std::in_place_index<1>, E(std::move(other).error()))) {}

  bool has_value() const { return v_.index() == 0; }
  explicit operator bool() const { return has_value(); }
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  E& error() & { return std::get<1>(v_); }
  const E& error() const& { return std::get<1>(v_); }
  E&& error() && { return std::get<1>(std::move(v_)); }

 private:
  std::variant<T, E> v_;
};

// result<void>: success carries nothing.
template <class E>
class result<void, E> {
 public:
  result() = default;
  result(ok_t) {}
  template <class U>
  result(failure<U> f) : e_(E(std::move(f.value))), failed_(true) {}
  result(E e) : e_(std::move(e)), failed_(true) {}
  template <class U>
    requires(!std::is_same_v<std::decay_t<U>, E> && std::is_convertible_v<U, E>)
  result(U&& e) : e_(E(std::forward<U>(e))), failed_(true) {}

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }
  E& error() & { return e_; }
  const E& error() const& { return e_; }

 private:
  E e_{};
  bool failed_ = false;
};

}  // namespace qalamor
