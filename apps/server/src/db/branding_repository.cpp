/*
 * Stores a company's print settings as JSON text, its logo images as base64 text, and the logo
 * address on the company row. Logo bytes are encoded on insert and decoded only by find_logo,
 * while company_logo returns the same record without them. Inserting, pruning and setting the
 * address are independent statements, so the caller decides their order and whether they share a
 * transaction.
 */
#include "db/branding_repository.hpp"

#include "common/crypto.hpp"

namespace qalamor::server::db {

result<json> branding_repository::print_settings(std::string_view company_id) {
  auto found = c_.query("SELECT settings FROM print_settings WHERE company_id = $1", {std::string(company_id)});
  if (!found) return found.error();
  if (found->empty()) return json::object();
  json stored = parse_json(text(found->front()[0]));
  // Stored text that parses to something other than an object, such as an array, is answered like
  // a missing row, so callers can rely on getting an object.
  return stored.is_object() ? stored : json::object();
}

result<void> branding_repository::save_print_settings(std::string_view company_id, const json& settings,
                                                      std::int64_t now) {
  auto r = c_.execute(
      "INSERT INTO print_settings (company_id, settings, updated_at) VALUES ($1, $2, $3) "
      "ON CONFLICT (company_id) DO UPDATE SET settings = excluded.settings, updated_at = excluded.updated_at",
      {std::string(company_id), dump(settings), now});
  if (!r) return r.error();
  return ok;
}

result<void> branding_repository::insert_logo(const logo_record& l) {
  // The bytes are encoded here, but byte_size and digest are stored as the caller supplied them,
  // so they must already describe the raw bytes.
  auto r = c_.execute(
      "INSERT INTO company_logos (id, company_id, content_type, data, byte_size, digest, created_at, created_by) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
      {l.id, l.company_id, l.content_type, crypto::base64_encode(l.bytes), l.byte_size, l.digest, l.created_at,
       optional_text(l.created_by)});
  if (!r) return r.error();
  return ok;
}

// Looks up by id alone, unlike the other logo methods, which also require the company id.
result<std::optional<logo_record>> branding_repository::find_logo(std::string_view id) {
  auto found = c_.query(
      "SELECT id, company_id, content_type, data, byte_size, digest, created_at, created_by FROM company_logos "
      "WHERE id = $1",
      {std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<logo_record>{};
  const auto& r = found->front();
  auto bytes = crypto::base64_decode(text(r[3]));
  // Undecodable data becomes an error, not an empty optional, so a damaged row is not mistaken for
  // a missing logo.
  if (!bytes) return error{std::string(failed), "a stored logo is not base64"};
  return std::optional<logo_record>{logo_record{text(r[0]), text(r[1]), text(r[2]), std::move(*bytes), integer(r[4]),
                                                text(r[5]), integer(r[6]), opt_text(r[7])}};
}

// The data column is left out of the SELECT, which shifts the later cells down by one compared
// with find_logo: byte_size is cell 3 here and cell 4 there.
result<std::optional<logo_record>> branding_repository::company_logo(std::string_view company_id, std::string_view id) {
  auto found = c_.query(
      "SELECT id, company_id, content_type, byte_size, digest, created_at, created_by FROM company_logos "
      "WHERE company_id = $1 AND id = $2",
      {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<logo_record>{};
  const auto& r = found->front();
  return std::optional<logo_record>{
      logo_record{text(r[0]), text(r[1]), text(r[2]), {}, integer(r[3]), text(r[4]), integer(r[5]), opt_text(r[6])}};
}

result<void> branding_repository::remove_logos_except(std::string_view company_id,
                                                      const std::optional<std::string>& keep) {
  auto r = keep ? c_.execute("DELETE FROM company_logos WHERE company_id = $1 AND id <> $2",
                             {std::string(company_id), *keep})
                : c_.execute("DELETE FROM company_logos WHERE company_id = $1", {std::string(company_id)});
  if (!r) return r.error();
  return ok;
}

result<void> branding_repository::trim_logos(std::string_view company_id, const std::optional<std::string>& current,
                                             std::int64_t keep) {
  // The subquery picks the newest `keep` logos besides the current one, and the rest are deleted.
  // With keep 2, current C and others created at 10, 20 and 30, only the one from 10 goes, leaving
  // three rows. The id breaks ties between equal times, so the choice is repeatable.
  auto r = c_.execute(
      "DELETE FROM company_logos WHERE company_id = $1 AND id <> $2 AND id NOT IN (SELECT id FROM company_logos "
      "WHERE company_id = $1 AND id <> $2 ORDER BY created_at DESC, id DESC LIMIT $3)",
      {std::string(company_id), current.value_or(""), keep});
  if (!r) return r.error();
  return ok;
}

result<void> branding_repository::set_company_logo_url(std::string_view company_id,
                                                       const std::optional<std::string>& url, std::int64_t now) {
  auto r = c_.execute("UPDATE companies SET logo_url = $2, updated_at = $3 WHERE id = $1",
                      {std::string(company_id), optional_text(url), now});
  if (!r) return r.error();
  return ok;
}

}  // namespace qalamor::server::db
