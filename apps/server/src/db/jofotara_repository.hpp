#pragma once
// The company's JoFotara link (the secret only sealed) and the record of every submission.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.hpp"

namespace qalamor::server::db {

struct jofotara_link_record {
  std::string company_id;
  std::string environment = "testing";  // testing, production
  std::optional<std::string> client_id, income_source_sequence;
  std::optional<std::string> sealed_secret;  // secret_box text, never the secret itself
  std::int64_t updated_at = 0;
};

struct submission_record {
  std::string id, company_id, invoice_id, request_id;
  std::string outcome;  // accepted, rejected, unknown, busy, rate_limited, credentials_rejected
  std::optional<std::string> detail, retry_reason, user_id;
  std::int64_t created_at = 0;
};

class jofotara_repository {
 public:
  explicit jofotara_repository(connection& c) : c_(c) {}

  result<std::optional<jofotara_link_record>> link(std::string_view company_id);
  result<void> save_link(const jofotara_link_record& l);
  // Sets the company's jofotara_linked flag.
  result<void> set_linked(std::string_view company_id, bool linked, std::int64_t now);

  result<std::optional<submission_record>> submission(std::string_view company_id, std::string_view request_id);
  result<void> insert_submission(const submission_record& s);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
