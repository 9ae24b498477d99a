#pragma once
// The national e-invoicing system as this service meets it: a stand-in that answers each
// submitted document the way JoFotara does. It checks what JoFotara checks of a document
// (a seller tax number, a price on every line, a total, a credit note's original) and
// accepts the rest with an e-invoice UUID and the QR text. In test mode only, a test may
// choose the next outcomes of a company: rejected with reasons, unknown (the answer is
// lost), busy, rate limited or credentials rejected.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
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
  std::int64_t total = 0, tax = 0;  // fils
  std::vector<submitted_line> lines;
  bool credentials_open = true;  // the stored secret could be opened
  std::int64_t now = 0;
};

enum class outcome_kind { accepted, rejected, unknown, busy, rate_limited, credentials_rejected };

struct submission_outcome {
  outcome_kind kind = outcome_kind::accepted;
  std::vector<std::string> reasons;  // rejected
  std::string warning;
  std::string einvoice_uuid, qr;     // accepted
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

class jofotara_stand_in {
 public:
  explicit jofotara_stand_in(bool test_mode) : test_mode_(test_mode) {}

  submission_outcome submit(const submitted_document& doc);

  bool test_mode() const { return test_mode_; }
  // Test mode only (false otherwise, and nothing is kept).
  bool force(const std::string& company_id, forced_outcome outcome);
  void clear(const std::string& company_id);

 private:
  bool test_mode_;
  std::mutex mutex_;
  std::map<std::string, std::deque<forced_outcome>> forced_;
};

// The QR text of an accepted document: base64 of tag-length-value fields (seller name,
// seller tax number, time of issue, total with tax, tax, e-invoice UUID).
std::string qr_payload(const submitted_document& doc, const std::string& einvoice_uuid);

}  // namespace qalamor::server::sales
