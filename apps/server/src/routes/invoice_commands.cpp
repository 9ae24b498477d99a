/*
 * Turns the JSON bodies of invoice and credit note requests into the commands the sales code works
 * on, without touching the database. The create, change and credit note readers always return a
 * command and store what went wrong inside it, so the caller must look at its error lists before
 * using the values. The submit, cancel and link readers return either a value or a refusal. Errors
 * gather in a field_reader until take_errors, so a check meant for a list has to come before that
 * call.
 */
#include "routes/invoice_commands.hpp"

#include "common/text.hpp"
#include "http/field_reader.hpp"
#include "routes/document_body.hpp"
#include "sales/document_lines.hpp"

namespace qalamor::server::routes {
namespace {

using http::field_reader;

// A create reads every field, a change only those it sends.
sales::invoice_fields read_invoice_fields(const json& body, bool creating) {
  // Each {true, value} pair records that the field was sent. A change with a null customer_id
  // gives {true, nothing}, while one without the field leaves the pair untouched, so clearing and
  // leaving alone stay distinct.
  return read_document_fields(
      body, creating, &sales::invoice_fields::errors,
      [&](field_reader& f, const auto& sent, sales::invoice_fields& out) {
        // Read only on create, so a type sent with a change has no effect here.
        if (creating) out.type = f.one_of("type", {"standard", "debit_note"}).value_or("standard");
        if (sent("customer_id")) out.customer_id = {true, f.id("customer_id")};
        if (sent("payment_type"))
          out.payment_type = {true, f.one_of("payment_type", {"credit", "cash", "bank"}).value_or("credit")};
        if (sent("cash_account_id")) out.cash_account_id = {true, f.id("cash_account_id")};
        if (sent("invoice_locale"))
          out.locale = {true, f.one_of("invoice_locale", {"local", "export"}).value_or("local")};
        if (sent("issue_date")) out.issue_date = {true, f.date("issue_date")};
        if (sent("due_date")) out.due_date = {true, f.date("due_date")};
        if (sent("notes")) out.notes = {true, f.text("notes", 2000)};
        if (sent("warehouse_id")) out.warehouse_id = {true, f.id("warehouse_id")};
      });
}

bool has_space(const std::string& s) { return s.find_first_of(" \t\r\n") != std::string::npos; }

}  // namespace

sales::create_invoice_command read_create_invoice(const json& body) {
  sales::create_invoice_command cmd;
  field_reader f(body);
  if (f.is_object()) {
    cmd.id = f.id("id");
    // An invoice is a draft unless the body says otherwise; the credit note reader below defaults
    // the other way.
    cmd.is_draft = f.boolean("is_draft").value_or(true);
  }
  cmd.errors = f.take_errors();
  cmd.fields = read_invoice_fields(body, true);
  return cmd;
}

// The same body is read twice, into the invoice fields and into note_fields, each with its own
// errors, so a problem in one reading does not spoil the other.
sales::change_invoice_command read_change_invoice(const json& body) {
  sales::change_invoice_command cmd;
  cmd.fields = read_invoice_fields(body, false);
  field_reader f(body);
  auto& note = cmd.note_fields;
  // The date is required in this reading: a null issue_date is an error for the note but a sent,
  // empty value in the invoice fields.
  if (f.has("issue_date")) note.issue_date = f.date("issue_date", true);
  if (f.has("notes")) note.notes = {true, f.text("notes", 2000)};
  note.errors = f.take_errors();
  return cmd;
}

books::outcome<sales::submit_request> read_submit_request(const json& body) {
  sales::submit_request r;
  // All fields are optional, so a request without a body is a plain submission with the default
  // values.
  if (body.is_null()) return r;
  field_reader f(body);
  if (!f.is_object()) return domain::invalid_fields(f.take_errors());
  if (auto id = f.text("request_id", 200)) r.request_id = *id;
  r.retry_unknown = f.boolean("retry_unknown").value_or(false);
  if (auto reason = f.text("retry_reason", 300)) r.retry_reason = *reason;
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  return r;
}

books::outcome<sales::cancel_command> read_cancel(const json& body) {
  field_reader f(body);
  const auto reason = f.text("reason", 300);
  // A reason that was sent but refused, such as one that is too long, keeps its own error.
  if (!reason && !f.failed("reason")) f.fail("reason", "اكتب السبب");
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  return sales::cancel_command{*reason};
}

sales::credit_note_command read_credit_note(const json& body) {
  sales::credit_note_command cmd;
  field_reader f(body);
  if (!f.is_object()) {
    cmd.errors = f.take_errors();
    return cmd;
  }
  cmd.id = f.id("id");
  cmd.is_draft = f.boolean("is_draft").value_or(false);
  cmd.issue_date = f.date("issue_date");
  cmd.notes = f.text("notes", 2000);
  cmd.restock = f.boolean("restock_items").value_or(false);
  if (f.has("invoice_discount") && !f.raw("invoice_discount")->is_null())
    f.fail("invoice_discount", "لا خصم على الإشعار الدائن — تُخصم خصومات البنود بنسبتها");
  // Must precede the lines: this assigns the list, and read_document_lines then adds to it. The
  // other way round the line errors would be lost.
  cmd.errors = f.take_errors();
  cmd.lines = read_document_lines(f.raw("lines"), cmd.errors);
  // Only the request id counts here: a note issued at once is no retry.
  auto submit =
      read_submit_request(body.contains("request_id") ? json{{"request_id", body.at("request_id")}} : json(nullptr));
  // A refused request_id is kept apart from cmd.errors and does not stop the read.
  if (submit) cmd.submit = *submit;
  else cmd.submit_refused = submit.error();
  return cmd;
}

books::outcome<sales::link_original_command> read_link_original(const json& body) {
  field_reader f(body);
  const auto original = f.id("original_invoice_id", true);
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  return sales::link_original_command{*original};
}

// The company is needed only for the default tax rate of the items.
sales::outside_credit_note_command read_outside_credit_note(const json& body, const domain::company_record& company) {
  sales::outside_credit_note_command cmd;
  field_reader f(body);
  if (!f.is_object()) {
    cmd.errors = f.take_errors();
    return cmd;
  }
  const auto request = f.id("client_request_id", true);
  const auto original_ref = f.text("original_invoice_reference", 100);
  if (!original_ref && !f.failed("original_invoice_reference"))
    f.fail("original_invoice_reference", "أدخل رقم الفاتورة الأصلية كما ظهر في الفوترة الوطنية تماماً (بدون مسافات).");
  if (original_ref && has_space(*original_ref))
    f.fail("original_invoice_reference", "أدخل رقم الفاتورة الأصلية كما ظهر في الفوترة الوطنية تماماً (بدون مسافات).");
  const json* uuid_raw = f.raw("original_invoice_uuid");
  // The nil UUID is refused although its shape is right. An accepted one is stored trimmed and in
  // lower case, so the same id typed in capitals gives the same text.
  if (uuid_raw && uuid_raw->is_string() && http::looks_like_uuid(text::trim(uuid_raw->get_ref<const std::string&>())) &&
      text::trim(uuid_raw->get_ref<const std::string&>()) != "00000000-0000-0000-0000-000000000000")
    cmd.original_uuid = text::lower_ascii(text::trim(uuid_raw->get_ref<const std::string&>()));
  else
    f.fail("original_invoice_uuid",
           "أدخل معرّف الفاتورة الأصلية (UUID) كما ظهر في الفوترة الوطنية — 36 خانة بالشكل "
           "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx.");
  cmd.original_total = f.thousandths("original_invoice_total", false, 0, domain::max_thousandths);
  cmd.post_to_books = f.boolean("post_to_books").value_or(true);
  cmd.no_post_reason = f.text("no_post_reason", 500);
  // The length is counted in characters, not bytes: a four-letter Arabic word takes 8 bytes in
  // UTF-8 and would pass a byte count of 5.
  if (!cmd.post_to_books && (!cmd.no_post_reason || text::utf8_length(*cmd.no_post_reason) < 5))
    f.fail("no_post_reason", "سبب عدم التسجيل في القيود (5 أحرف على الأقل)");
  cmd.kind = f.one_of("credit_note_type", {"invoice", "pos"}).value_or("invoice");
  const std::string mode = f.one_of("ref_mode", {"auto", "manual"}).value_or("auto");
  if (mode == "manual") {
    cmd.manual_reference = f.text("credit_note_reference", 60);
    if ((!cmd.manual_reference || has_space(*cmd.manual_reference)) && !f.failed("credit_note_reference"))
      f.fail("credit_note_reference", "رقم الإشعار");
  }
  cmd.issue_date = f.date("issue_date");
  cmd.customer_id = f.id("customer_id");
  cmd.customer_name = f.text("customer_name", 200);
  cmd.customer_tax_number = f.text("customer_tax_number", 20);
  // Either a customer id or a typed name is enough; only when both are missing is the error
  // raised.
  if (!cmd.customer_id && !cmd.customer_name && !f.failed("customer_id")) f.fail("customer_id", "العميل");
  cmd.errors = f.take_errors();
  // The empty fallbacks occur only together with an error already in cmd.errors.
  cmd.request_id = request.value_or("");
  cmd.original_reference = original_ref.value_or("");

  // Items with a description, a positive quantity and a price.
  json items = json::array();
  if (const json* raw = f.raw("items"); raw && raw->is_array())
    for (const auto& item : *raw) {
      json line = item;
      // Fills in only a missing rate: 16 for a company registered for sales tax, else 0. A rate
      // that was sent, even null, is left for the line reader to judge. Items that are not objects
      // are passed on too, which keeps the indexes in step with the body.
      if (line.is_object() && !line.contains("tax_rate")) line["tax_rate"] = company.is_sales_tax_registered ? 16 : 0;
      items.push_back(std::move(line));
    }
  cmd.items = read_document_lines(&items, cmd.item_errors);
  // An absent, non-array or empty list ends here, and this one error replaces whatever the line
  // reader said.
  if (items.empty()) cmd.item_errors = {{"items", "بند واحد على الأقل"}};
  // Runs last because read_document_lines names its errors lines[i].field, while this body calls
  // the list items.
  sales::name_as_items(cmd.item_errors);
  return cmd;
}

// Names that match none of these are ignored here.
sales::invoice_includes includes_of(const std::set<std::string, std::less<>>& names) {
  sales::invoice_includes out;
  out.related = names.contains("related");
  out.events = names.contains("events");
  out.journal = names.contains("journal");
  out.company = names.contains("company");
  out.balance = names.contains("balance");
  return out;
}

}  // namespace qalamor::server::routes
