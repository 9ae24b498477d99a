#pragma once
// The national e-invoicing system as this service meets it: a stand-in that answers each
// submitted document the way JoFotara does. It checks what JoFotara checks of a document
// (a seller tax number, a price on every line, a total, a credit note's original) and
// accepts the rest with an e-invoice UUID and the QR text. In test mode only, a test may
// choose the next outcomes of a company: rejected with reasons, unknown (the answer is
// lost), busy, rate limited or credentials rejected.
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "sales/einvoicing.hpp"

namespace qalamor::server::sales {

class jofotara_stand_in final : public einvoicing {
 public:
  explicit jofotara_stand_in(bool test_mode) : test_mode_(test_mode) {}

  submission_outcome submit(const submitted_document& doc) override;

  bool test_mode() const { return test_mode_; }
  // Test mode only (false otherwise, and nothing is kept).
  bool force(const std::string& company_id, forced_outcome outcome) override;
  void clear(const std::string& company_id) override;

 private:
  bool test_mode_;
  std::mutex mutex_;
  std::map<std::string, std::deque<forced_outcome>> forced_;
};

// The QR text of an accepted document: base64 of tag-length-value fields (seller name,
// seller tax number, time of issue, total with tax, tax, e-invoice UUID).
std::string qr_payload(const submitted_document& doc, const std::string& einvoice_uuid);

}  // namespace qalamor::server::sales
