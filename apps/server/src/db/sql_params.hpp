#pragma once
// Numbered placeholders for statements whose parameters are assembled at run time (optional
// list filters): the text never carries a value, only "$n".
#include <cstddef>
#include <string>
#include <string_view>

namespace qalamor::server::db {

// `text` followed by the placeholder "$n".
inline std::string sql_part(std::string_view text, std::size_t n) {
  std::string s(text);
  s += '$';
  s += std::to_string(n);
  return s;
}

}  // namespace qalamor::server::db
