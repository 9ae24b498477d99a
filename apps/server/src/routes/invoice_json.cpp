/*
 * Turns sales records that are already loaded into response JSON, without queries of its own. The
 * row function writes one flat object per invoice; the detail function starts from that same
 * object, then overwrites `customer` and adds lines and the include blocks asked for, so a key
 * changed in the row changes in lists and details alike. The helpers in the unnamed namespace fix
 * the conventions: an absent optional is written as null, amounts go through the thousandths
 * writer and times become UTC text. The credit room and the outside credit note have shapes of
 * their own and do not build on the row.
 */
#include "routes/invoice_json.hpp"

#include "common/time_text.hpp"
#include "domain/money.hpp"
#include "sales/document_lines.hpp"

namespace qalamor::server::routes {
namespace {

using db::invoice_record;

// An absent value keeps its key and reads as null, so the set of keys in a row does not depend on
// the record.
json opt(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }
json opt_time(const std::optional<std::int64_t>& v) { return v ? json(iso_utc(*v)) : json(nullptr); }
// The integer counts thousandths, so 12500 is 12.5. Quantities are held in the same scale and pass
// through here too.
json money(std::int64_t v) { return domain::thousandths_json(v); }

// Leaves out the balance: the detail writes it beside the customer as `customer_balance`, not
// inside this object.
json party_json(const db::customer_record& c) {
  return {{"id", c.id},
          {"name", c.name},
          {"phone", opt(c.phone)},
          {"email", opt(c.email)},
          {"tax_number", opt(c.tax_number)},
          {"national_id", opt(c.national_id)},
          {"address", opt(c.address)},
          {"city", opt(c.city)},
          {"country_code", c.country_code},
          {"payment_terms", c.payment_terms},
          {"credit_limit", money(c.credit_limit)},
          {"is_company", c.is_company}};
}

// An object of these fields in this order. The ordered map copies (it cannot move) all its
// entries each time it grows, nested values too: a list row makes its room once.
json object_of(std::initializer_list<std::pair<const char*, json>> fields, std::size_t more = 0) {
  // Must already be an object when get_ref is called: asking a null value for its object reference
  // throws.
  json out = json::object();
  auto& map = out.get_ref<json::object_t&>();
  // `more` is room for keys the caller adds after the return. Too small a number costs a regrowth
  // but does not change the result.
  map.reserve(fields.size() + more);
  // emplace_back appends without looking for the key, unlike operator[], so a key listed twice
  // would be written twice. Keep the keys in the list distinct.
  for (const auto& [key, v] : fields) map.emplace_back(key, v);
  return out;
}

json actions_json(const std::vector<sales::invoice_action>& actions) {
  // Starting from an array makes a record without actions answer [] and not null.
  json out = json::array();
  for (const auto a : actions) out.push_back(std::string(sales::action_name(a)));
  return out;
}

}  // namespace

json invoice_row_json(const sales::sales_env& env, const sales::company_facts& facts, const invoice_record& r) {
  using sales::invoice_action;
  // Worked out once: the can_ flags and the `actions` array are both read from this result, so
  // they cannot disagree.
  const auto actions = sales::allowed_actions(r, env.who, facts);
  const auto allowed = [&](invoice_action a) { return sales::allows(actions, a); };
  // Decides two things: a draft that already has a number is flagged as a numbered draft, and a
  // draft gets no share link.
  const bool draft = sales::status_of(r) == sales::invoice_status::draft;
  // While this is false `unknown_at` is written as null even if the record still holds a time, so
  // the time shows only together with the flag.
  const bool einv_unknown = sales::einvoice_unknown(r);
  // `status` is worked out for facts.today while `stage` is the stored value, so the two can
  // differ. `discount_amount` adds both discounts: 1500 on the lines and 500 on the invoice give
  // 2000 thousandths. A credit note counts as unlinked only when it has neither the id nor the
  // reference of an original.
  json out =
      object_of({{"id", r.id},
                 {"uuid", r.uuid},
                 {"type", r.type},
                 {"status", db::display_status(r, facts.today)},
                 {"stage", r.status},
                 {"invoice_number", r.number ? json(std::to_string(*r.number)) : json(nullptr)},
                 {"invoice_reference", opt(r.reference)},
                 {"is_numbered_draft", draft && r.number.has_value()},
                 {"issue_date", r.issue_date},
                 {"due_date", opt(r.due_date)},
                 {"customer_id", opt(r.customer_id)},
                 {"customer_name", r.customer_name ? json(*r.customer_name) : json("عميل نقدي")},
                 {"customer",
                  r.customer_id ? json{{"id", *r.customer_id}, {"name", r.customer_name.value_or("")}} : json(nullptr)},
                 {"payment_type", r.payment_type},
                 {"cash_account_id", opt(r.cash_account_id)},
                 {"invoice_locale", r.locale},
                 {"notes", opt(r.notes)},
                 {"warehouse_id", opt(r.warehouse_id)},
                 {"invoice_discount", sales::discount_json(r.discount_type, r.discount_value)},
                 {"gross", money(r.gross)},
                 {"line_discount", money(r.line_discount)},
                 {"invoice_discount_amount", money(r.invoice_discount)},
                 {"discount_amount", money(r.line_discount + r.invoice_discount)},
                 {"subtotal", money(r.subtotal)},
                 {"tax_amount", money(r.tax)},
                 {"total", money(r.total)},
                 {"paid_amount", money(r.paid)},
                 {"credited_amount", money(r.credited)},
                 {"remaining", money(db::remaining_of(r))},
                 {"pending_cheque_amount", 0},
                 {"paid_by_cheque", false},
                 {"currency", env.company.profile.currency.empty() ? "JOD" : env.company.profile.currency},
                 {"jofotara",
                  {{"status", r.jofotara_status},
                   {"error", opt(r.jofotara_error)},
                   {"unknown", einv_unknown},
                   {"unknown_at", einv_unknown ? opt_time(r.jofotara_unknown_at) : json(nullptr)},
                   {"uuid", opt(r.jofotara_uuid)},
                   {"submitted_at", opt_time(r.jofotara_submitted_at)}}},
                 {"jofotara_status", r.jofotara_status},
                 {"qr_code_url", opt(r.jofotara_qr)},
                 {"jofotara_qr", opt(r.jofotara_qr)},
                 {"can_edit", allowed(invoice_action::edit)},
                 {"can_cancel", allowed(invoice_action::cancel)},
                 {"can_credit_note", allowed(invoice_action::credit)},
                 {"can_delete", allowed(invoice_action::delete_draft)},
                 {"actions", actions_json(actions)},
                 {"original_invoice_id", opt(r.original_invoice_id)},
                 {"original_invoice_reference", opt(r.original_reference)},
                 {"original_invoice_uuid", opt(r.original_uuid)},
                 {"unlinked_credit_note", sales::is_credit_note(r) && !r.original_invoice_id && !r.original_reference},
                 {"restock_items", r.restock},
                 {"post_to_books", r.post_to_books},
                 {"not_posted_reason", opt(r.not_posted_reason)},
                 {"quote_id", opt(r.quote_id)},
                 {"issued_at", opt_time(r.issued_at)},
                 {"sent_at", opt_time(r.sent_at)},
                 {"cancelled_at", opt_time(r.cancelled_at)},
                 {"cancel_reason", opt(r.cancel_reason)},
                 {"created_at", iso_utc(r.created_at)},
                 {"updated_at", iso_utc(r.updated_at)}},
                2);
  // Needs both a configured public address and an invoice past draft. The key is set in either
  // case, using one of the two spare places reserved above. The path brings its own leading slash,
  // so the configured address is expected without a trailing one.
  if (!env.public_web_url.empty() && !draft) out["share_url"] = env.public_web_url + "/view/invoice/" + r.uuid;
  else out["share_url"] = nullptr;
  return out;
}

json invoice_json(const sales::sales_env& env, const sales::company_facts& facts, const sales::invoice_details& d) {
  const auto& r = d.record;
  json out = invoice_row_json(env, facts, r);
  json lines = json::array();
  for (const auto& l : r.lines) lines.push_back(sales::line_json(l));
  out["lines"] = std::move(lines);
  // With an id and a loaded customer, the full party replaces the row's short `customer`. With an
  // id but no loaded customer, the row's id and name stay. With only a name on the invoice, the
  // name and tax number go into `customer_detail` and `customer` stays null. With neither, nothing
  // is added.
  if (r.customer_id) {
    if (d.customer) {
      out["customer"] = party_json(*d.customer);
      out["customer_balance"] = money(d.customer->balance);
    }
  } else if (r.customer_name) {
    out["customer_detail"] = {{"name", *r.customer_name}, {"tax_number", opt(r.customer_tax_number)}};
  }
  // An include block that was not asked for leaves its key out; one that was asked for but found
  // nothing gives an empty array. Readers can tell the two apart, so keep the array outside the
  // loops.
  if (d.include.related) {
    json related = json::array();
    for (const auto& x : d.receipts)
      related.push_back({{"kind", "receipt"},
                         {"id", x.id},
                         {"voucher_reference", x.reference},
                         {"amount", money(x.amount)},
                         {"payment_date", x.payment_date},
                         {"payment_method", x.payment_method},
                         {"status", x.status}});
    // Receipts and credit notes carry their stored status, while the original invoice below
    // carries the display status for facts.today.
    for (const auto& n : d.credit_notes)
      related.push_back({{"kind", "credit_note"},
                         {"id", n.id},
                         {"invoice_reference", opt(n.reference)},
                         {"issue_date", n.issue_date},
                         {"total", money(n.total)},
                         {"status", n.status}});
    // The original is written twice: as the last entry of `related` and as the short
    // `original_invoice` object. Both depend on the related flag.
    if (d.original) {
      const auto& o = *d.original;
      related.push_back({{"kind", "original_invoice"},
                         {"id", o.id},
                         {"invoice_reference", opt(o.reference)},
                         {"issue_date", o.issue_date},
                         {"total", money(o.total)},
                         {"status", db::display_status(o, facts.today)}});
      out["original_invoice"] = {{"id", o.id}, {"invoice_reference", opt(o.reference)}};
    }
    out["related"] = std::move(related);
  }
  if (d.include.events) {
    json list = json::array();
    for (const auto& e : d.events)
      list.push_back({{"id", e.id},
                      {"kind", e.kind},
                      {"text", opt(e.detail)},
                      {"user_name", opt(e.user_label)},
                      {"created_at", iso_utc(e.created_at)}});
    out["events"] = std::move(list);
  }
  if (d.include.journal) {
    json list = json::array();
    // Flattens entries into one row per journal line, repeating the entry's fields: an entry with
    // three lines gives three rows with the same `entry_id`, and an entry without lines gives
    // none.
    for (const auto& [e, entry_lines] : d.journal)
      for (const auto& l : entry_lines)
        list.push_back({{"entry_id", e.id},
                        {"entry_number", e.entry_number},
                        {"entry_date", e.entry_date},
                        {"entry_status", e.status},
                        {"is_reversal", e.reversal_of.has_value()},
                        {"account_code", l.account_code},
                        {"account_name", l.account_name},
                        {"description", opt(l.description)},
                        {"debit", money(l.debit)},
                        {"credit", money(l.credit)}});
    out["journal"] = std::move(list);
  }
  if (d.include.company) {
    const auto& p = env.company.profile;
    out["company"] = {{"id", env.company.id},
                      {"name", p.name},
                      {"name_ar", p.name_ar},
                      {"address", p.address},
                      {"address_ar", p.address_ar},
                      {"phone", p.phone},
                      {"email", p.email},
                      {"tax_number", p.tax_number},
                      {"logo_url", opt(env.company.logo_url)},
                      {"currency", p.currency.empty() ? "JOD" : p.currency}};
  }
  // Has to stay after the customer branch. A loaded customer has already set the balance, flag or
  // no flag, and that value must not be overwritten; null is written only when the balance was
  // asked for and no customer was loaded.
  if (d.include.balance && !out.contains("customer_balance")) out["customer_balance"] = nullptr;
  return out;
}

json credit_room_json(const sales::credit_room& room) {
  const auto& r = room.invoice;
  json lines = json::array();
  // Each pair is an original line and what has been credited against it. A quantity of 5000 with
  // 2000 credited leaves 3000; if more was credited than sold, the remainder stops at 0.
  for (const auto& [l, c] : room.lines)
    lines.push_back({{"original_item_id", l.id},
                     {"product_id", opt(l.product_id)},
                     {"description", l.description},
                     {"quantity", money(l.quantity)},
                     {"unit_price", money(l.unit_price)},
                     {"tax_rate", l.tax_rate},
                     {"discount_amount", money(l.discount_amount)},
                     {"credited_quantity", money(c.quantity)},
                     {"credited_discount", money(c.discount)},
                     {"credited_net", money(c.net)},
                     {"credited_tax", money(c.tax)},
                     {"remaining_quantity", money(std::max<std::int64_t>(l.quantity - c.quantity, 0))}});
  json products = json::array();
  // Negative quantities are shown as 0, so the form is not offered less than nothing to return.
  for (const auto& [product, quantity] : room.returnable)
    products.push_back({{"product_id", product}, {"quantity", money(std::max<std::int64_t>(quantity, 0))}});
  // `credited` is derived from the room left: a total of 116000 with 40000 left gives 76000.
  // `remaining` is that room only for a posted invoice and 0 otherwise, so the two add up to the
  // total only when the invoice is posted.
  return json{{"invoice_id", r.id},
              {"total", money(r.total)},
              {"credited", money(r.total - room.left)},
              {"remaining", money(sales::posted(r) ? room.left : 0)},
              {"returnable", std::move(products)},
              {"original_stock_applies", r.stock_applied},
              {"original_warehouse_id", opt(r.warehouse_id)},
              {"lines", std::move(lines)}};
}

json outside_credit_note_json(const invoice_record& r, bool replayed) {
  return json{{"id", r.id},
              {"reference", opt(r.reference)},
              {"jofotara_status", r.jofotara_status},
              {"replayed", replayed},
              {"qr_code_url", opt(r.jofotara_qr)}};
}

}  // namespace qalamor::server::routes
