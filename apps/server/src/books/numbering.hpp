#pragma once
// Document numbers per company and document type. A number is taken inside the write
// transaction of its document, where writers are serialised, so that numbers of a type are
// consecutive and never repeat; only raising `next` in the numbering settings skips ahead.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "books/context.hpp"
#include "domain/command_fields.hpp"

namespace qalamor::server::books {

struct doc_type {
  std::string_view type;
  const char* label_ar;
  const char* default_format;
  bool editable_format;  // in the numbering settings
  bool editable_next;
  bool listed;  // shown in the numbering settings
};

// The types with numbers: the eight of the numbering settings, then the service's own
// (journal entries, transfers, supplier codes, opening balances).
std::span<const doc_type> doc_types();
const doc_type* find_doc_type(std::string_view type);

struct number_taken {
  std::int64_t sequence = 0;
  std::string reference;  // the format applied to the sequence and date
};

// Takes the next number of `type` for a document dated `date` (yyyy-mm-dd).
outcome<number_taken> take_number(context& ctx, std::string_view type, std::string_view date);
// The number the next document of `type` dated `date` would get, without taking it.
outcome<number_taken> preview_number(context& ctx, std::string_view type, std::string_view date);

// GET settings/numbering: per listed type its format (none: the default), next and the
// reference the next document of today would get.
struct numbering_setting {
  const doc_type* type = nullptr;
  std::optional<std::string> format;
  std::int64_t next = 1;
  std::string preview;
};
outcome<std::vector<numbering_setting>> numbering_settings(context& ctx);
// PATCH settings/numbering: only the sent types, each with `format` and/or `next`, in the
// order the body names them. Each keeps the field errors its reading found, so that one answer
// lists them with the numbers that would go back.
struct numbering_change {
  const doc_type* type = nullptr;  // none: a type the settings do not list
  std::string key;                 // as the body named it
  // Sent: a format with its sequence token, or none to go back to the default format.
  domain::sent_field<std::optional<std::string>> format;
  std::optional<std::int64_t> next;  // within 1 .. 999,999,999
  domain::field_errors errors;
};
struct numbering_command {
  std::vector<numbering_change> changes;
  domain::field_errors errors;  // the body is no object
};
inline constexpr std::int64_t max_sequence = 999'999'999;
// `next` never goes back.
outcome<std::vector<numbering_setting>> change_numbering(context& ctx, const numbering_command& cmd);

}  // namespace qalamor::server::books
