#pragma once
// The national e-invoicing system as the sales engine sees it: a document goes in, one of a
// few outcomes comes back. The engine knows only this seam; which service answers (the
// stand-in of this server, a real client) is chosen where the program is put together.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qalamor::server::sales {

struct submitted_line {
  std::string description;
  std::int64_t quantity = 0, unit_price = 0, tax_rate = 0;
};

struct submitted_document {
  std::string company_id;
  std::string kind;  // invoice, debit_note, credit_note
  std::string reference, uuid, issue_date;
  std::string seller_name, seller_tax_number;
  std::optional<std::string> buyer_name, buyer_tax_number;
  std::optional<std::string> original_reference, original_uuid;  // credit notes
  std::int64_t total = 0, tax = 0;                               // fils
  std::vector<submitted_line> lines;
  bool credentials_open = true;  // the stored secret could be opened
  std::int64_t now = 0;
};

enum class outcome_kind { accepted, rejected, unknown, busy, rate_limited, credentials_rejected };

struct submission_outcome {
  outcome_kind kind = outcome_kind::accepted;
  std::vector<std::string> reasons;  // rejected
  std::string warning;
  std::string einvoice_uuid, qr;         // accepted
  std::int64_t retry_after_seconds = 0;  // rate limited
};

const char* outcome_name(outcome_kind k);
std::optional<outcome_kind> outcome_of(std::string_view name);

// An outcome a test asks for, for the next `count` submissions of a company.
struct forced_outcome {
  outcome_kind kind = outcome_kind::accepted;
  std::vector<std::string> reasons;
  std::string warning;
  std::int64_t retry_after_seconds = 60;
  int count = 1;
};

class einvoicing {
 public:
  virtual ~einvoicing() = default;
  virtual submission_outcome submit(const submitted_document& doc) = 0;
  // Test mode only: the next outcomes of a company (false where the service takes no orders).
  virtual bool force(const std::string& company_id, forced_outcome outcome) = 0;
  virtual void clear(const std::string& company_id) = 0;
};

}  // namespace qalamor::server::sales
