/*
 * Keeps a counter per company and document type in number_sequences, where next_value is the
 * number to hand out next and the format is optional. list and find read counters and save sets
 * them. take hands out a number and advances the counter in a single statement, so it needs no
 * find beforehand.
 */
#include "db/numbering_repository.hpp"

namespace qalamor::server::db {

result<std::vector<sequence_record>> numbering_repository::list(std::string_view company_id) {
  auto found = c_.query("SELECT doc_type, format, next_value FROM number_sequences WHERE company_id = $1",
                        {std::string(company_id)});
  if (!found) return found.error();
  std::vector<sequence_record> out;
  for (const auto& r : *found) out.push_back({text(r[0]), opt_text(r[1]), integer(r[2])});
  return out;
}

result<std::optional<sequence_record>> numbering_repository::find(std::string_view company_id,
                                                                  std::string_view doc_type) {
  auto found =
      c_.query("SELECT doc_type, format, next_value FROM number_sequences WHERE company_id = $1 AND doc_type = $2",
               {std::string(company_id), std::string(doc_type)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<sequence_record>{};
  const row& r = found->front();
  return std::optional<sequence_record>{sequence_record{text(r[0]), opt_text(r[1]), integer(r[2])}};
}

// The first call inserts next_value 2 and returns 2 - 1 = 1. With 8 stored, the update makes it 9
// and returns 8. An existing counter keeps its format.
result<sequence_record> numbering_repository::take(std::string_view company_id, std::string_view doc_type,
                                                   std::int64_t now) {
  // One statement creates the counter at 1 or moves it on, and answers the number taken.
  auto taken = c_.query(
      "INSERT INTO number_sequences (company_id, doc_type, format, next_value, updated_at) VALUES ($1, $2, NULL, 2, "
      "$3) "
      "ON CONFLICT (company_id, doc_type) DO UPDATE SET next_value = number_sequences.next_value + 1, updated_at = $3 "
      "RETURNING next_value - 1, format",
      {std::string(company_id), std::string(doc_type), now});
  if (!taken) return taken.error();
  if (taken->size() != 1) return error{std::string(failed), "no counter"};
  // Here next_value is the number just taken, whereas in records from list and find it is the one
  // still to be given out.
  return sequence_record{std::string(doc_type), opt_text(taken->front()[1]), integer(taken->front()[0])};
}

// Replaces both format and next_value, so a caller changing just one must pass the current value
// of the other.
result<void> numbering_repository::save(std::string_view company_id, const sequence_record& s, std::int64_t now) {
  auto r = c_.execute(
      "INSERT INTO number_sequences (company_id, doc_type, format, next_value, updated_at) VALUES ($1, $2, $3, $4, $5) "
      "ON CONFLICT (company_id, doc_type) DO UPDATE SET format = $3, next_value = $4, updated_at = $5",
      {std::string(company_id), s.doc_type, optional_text(s.format), s.next_value, now});
  if (!r) return r.error();
  return ok;
}

}  // namespace qalamor::server::db
