#include "app/script/value_compare.h"

#include <algorithm>
#include <cmath>

namespace app::script {

namespace {

using nlohmann::json;

double Tolerance(double a, double b) {
  return std::max(1e-3, 1e-6 * std::max(std::abs(a), std::abs(b)));
}

bool Same(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    return std::abs(x - y) <= Tolerance(x, y);
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !Same(it.value(), b[it.key()])) return false;
    return true;
  }
  return a == b;
}

bool CanContain(const json& a) {
  return a.is_array() || a.is_string() || a.is_object();
}

bool Contains(const json& actual, const json& expected) {
  if (actual.is_array())
    return std::any_of(actual.begin(), actual.end(),
                       [&](const json& element) { return Same(element, expected); });
  if (actual.is_string() && expected.is_string())
    return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
  if (actual.is_object() && expected.is_string())
    return actual.contains(expected.get<std::string>());
  return false;
}

}  // namespace

bool Compare(const json& actual, Expr::Op op, const json& expected) {
  using Op = Expr::Op;
  switch (op) {
    case Op::Equal:
      return Same(actual, expected);
    case Op::NotEqual:
      return !Same(actual, expected);
    case Op::Contains:
      return CanContain(actual) && Contains(actual, expected);
    case Op::NotContains:
      return CanContain(actual) && !Contains(actual, expected);
    default:
      break;
  }
  if (!actual.is_number() || !expected.is_number()) return false;
  double a = actual.get<double>(), b = expected.get<double>();
  double tol = Tolerance(a, b);
  switch (op) {
    case Op::Less:
      return a < b - tol;
    case Op::LessEqual:
      return a <= b + tol;
    case Op::Greater:
      return a > b + tol;
    case Op::GreaterEqual:
      return a >= b - tol;
    default:
      return false;
  }
}

}  // namespace app::script
