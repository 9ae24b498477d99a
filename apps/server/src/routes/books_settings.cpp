// The settings the books read: numbering (formats, next numbers and previews) and the tax
// section (registration, default rate, VAT options and the stock and cash guards).
#include <algorithm>

#include "books/numbering.hpp"
#include "db/books_settings_repository.hpp"
#include "db/companies_repository.hpp"
#include "domain/number_format.hpp"
#include "http/body_fields.hpp"
#include "http/field_reader.hpp"
#include "routes/books_common.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// Keys the answer by document type. A null format means the company has none of its own and
// default_format applies, so a client can tell a chosen format from the default.
json numbering_json(const std::vector<books::numbering_setting>& settings) {
  json out = json::object();
  for (const auto& s : settings)
    out[std::string(s.type->type)] = {
        {"label_ar", s.type->label_ar},
        {"format", s.format ? json(*s.format) : json(nullptr)},
        {"default_format", s.type->default_format},
        {"next", s.next},
        {"preview", s.preview},
        {"editable_format", s.type->editable_format},
        {"editable_next", s.type->editable_next},
    };
  return out;
}

handler_result numbering(const request& req, services& s) {
  auto ctx = books_context(req, s);
  auto out = books::numbering_settings(ctx);
  if (!out) return out.error();
  return response::of_json(numbering_json(*out));
}

// Each sent type with its format and next number, as far as they read without the stored
// numbers.
books::numbering_command read_numbering(const json& body) {
  // Collects problems instead of stopping at the first. A body that is not an object is an error
  // of the whole command, while a bad entry keeps its errors in its own change, so the remaining
  // types are still read. Nothing is decided here: the command goes on to books::change_numbering
  // with its errors inside.
  books::numbering_command cmd;
  if (!body.is_object()) {
    cmd.errors.push_back({"", "يجب أن تكون البيانات كائناً"});
    return cmd;
  }
  for (const auto& [key, fields] : body.items()) {
    books::numbering_change change;
    change.key = key;
    const books::doc_type* t = books::find_doc_type(key);
    // A type that exists but is not listed gets the same answer as an unknown one. Its change is
    // still added, without a type, so that the error travels with the command.
    if (!t || !t->listed) {
      change.errors.push_back({key, "نوع مستند غير معروف"});
      cmd.changes.push_back(std::move(change));
      continue;
    }
    change.type = t;
    // The prefix puts the document type in front of the field name, so errors for two types in one
    // request stay apart.
    field_reader f(fields, key + ".");
    // Three cases come out of this block. A format that was not sent leaves change.format
    // untouched, a text sets the flag with the new format, and a blank sets the flag with no
    // format.
    if (f.has("format")) {
      if (!t->editable_format) {
        f.fail("format", "يُرقّمه النظام تلقائياً");
      } else if (auto format = f.text("format", 60)) {
        // Without the sequence token the format would give successive documents the same number.
        if (!domain::has_sequence_token(*format)) f.fail("format", "الصيغة تحتاج رمز التسلسل {SEQ}");
        else change.format = {true, *format};
      } else if (f.ok()) {
        // f.text returns nothing both for a blank and for a refused text. The f.ok() test
        // separates them, so a format that is too long is not taken as a reset to the default.
        change.format = {true, std::nullopt};  // blank: back to the default format
      }
    }
    if (f.has("next")) {
      if (!t->editable_next) f.fail("next", "يُحسب تلقائياً");
      else change.next = f.integer("next", 1, books::max_sequence);
    }
    change.errors = f.take_errors();
    cmd.changes.push_back(std::move(change));
  }
  return cmd;
}

handler_result change_numbering(const request& req, services& s) {
  auto ctx = books_context(req, s);
  auto out = books::change_numbering(ctx, read_numbering(body_object(req.body_json)));
  if (!out) return out.error();
  return response::of_json(numbering_json(*out));
}

// Has to stay in ascending order, because rates_of finds the place of the company's default by
// walking it once.
constexpr std::int64_t offered_rates[] = {0, 1, 4, 5, 8, 10, 16};

// The rates a line may take: only 0 without registration, otherwise the offered rates and
// the company's default.
json rates_of(const domain::company_record& c) {
  // Merges the default into the sorted list without repeating it. A default of 7 is pushed when
  // the loop reaches 8, giving 0, 1, 4, 5, 7, 8, 10, 16. A default of 5 equals an offered rate and
  // only sets has_default. A default of 20 is below none of them and is added after the loop.
  json rates = json::array();
  if (!c.is_sales_tax_registered) return json::array({0});
  bool has_default = false;
  for (auto r : offered_rates) {
    if (!has_default && c.default_tax_rate < r) {
      rates.push_back(c.default_tax_rate);
      has_default = true;
    }
    if (r == c.default_tax_rate) has_default = true;
    rates.push_back(r);
  }
  if (!has_default) rates.push_back(c.default_tax_rate);
  return rates;
}

// Joins two sources into one section: registration, default rate, warehouse use and gross pricing
// come from the company record, the VAT period and the guards from the books settings. The
// exchange rate mode is a fixed value.
json tax_json(const domain::company_record& c, const db::books_settings& b) {
  return {{"is_sales_tax_registered", c.is_sales_tax_registered},
          {"input_vat_recoverable", b.input_vat_recoverable},
          {"default_tax_rate", c.default_tax_rate},
          {"vat_period_group", b.vat_period_group},
          {"allow_negative_stock", b.allow_negative_stock},
          {"use_warehouse_in_sales", c.use_warehouse_in_sales},
          {"block_negative_balance", b.block_negative_balance},
          {"tax_number", c.profile.tax_number},
          {"fiscal_year_start_month", b.fiscal_year_start_month},
          {"exchange_rate_mode", "manual"},
          {"gross_pricing", c.gross_pricing},
          {"rates", rates_of(c)}};
}

handler_result tax(const request& req, services& s) {
  auto b = db::books_settings_repository(s.db()).get(req.company->company.id);
  if (!b) return books::storage(b.error());
  return response::of_json(tax_json(req.company->company, *b));
}

// Starts from the stored values and lays the sent fields over them, so a field left out keeps its
// setting. The fields are all read before the first save, so one bad field stops the whole change
// and its error comes back together with the others.
handler_result change_tax(const request& req, services& s) {
  const auto& company = req.company->company;
  db::books_settings_repository repo(s.db());
  auto b = repo.get(company.id);
  if (!b) return books::storage(b.error());
  field_reader f(req.body_json);
  if (!f.is_object()) return invalid_fields(f.take_errors());
  bool registered = company.is_sales_tax_registered, warehouses = company.use_warehouse_in_sales;
  std::int64_t rate = company.default_tax_rate;
  if (auto v = f.boolean("is_sales_tax_registered")) registered = *v;
  if (auto v = f.boolean("use_warehouse_in_sales")) warehouses = *v;
  if (f.has("default_tax_rate")) {
    // Two checks in a row: the reader limits the number to 0 to 100, then the list decides. A rate
    // of 7 passes the first and is refused by the second.
    if (auto v = f.integer("default_tax_rate", 0, 100)) {
      if (std::find(std::begin(offered_rates), std::end(offered_rates), *v) == std::end(offered_rates))
        f.fail("default_tax_rate", "النسبة من 0، 1، 4، 5، 8، 10، 16");
      else rate = *v;
    }
  }
  if (auto v = f.boolean("input_vat_recoverable")) b->input_vat_recoverable = *v;
  if (auto v = f.one_of("vat_period_group", {"odd", "even"})) b->vat_period_group = *v;
  if (auto v = f.boolean("allow_negative_stock")) b->allow_negative_stock = *v;
  if (auto v = f.boolean("block_negative_balance")) b->block_negative_balance = *v;
  if (!f.ok()) return invalid_fields(f.take_errors());
  // The section is spread over two repositories, so one change takes two saves.
  if (auto w = repo.save(company.id, *b, s.now()); !w) return books::storage(w.error());
  db::companies_repository companies(s.db());
  if (auto w = companies.update_tax(company.id, registered, rate, warehouses, s.now()); !w)
    return books::storage(w.error());
  // req.company still holds the values from before the update, so the company is read again for
  // the answer. The books settings need no second read, because b was changed in place and is what
  // was saved.
  auto stored = companies.find(company.id);
  if (!stored || !*stored) return internal_error();
  return response::of_json(tax_json(**stored, *b));
}

}  // namespace

// The handlers use req.company without a null check, so each of these routes is registered with
// company access.
void add_books_settings_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"GET", base + "settings/numbering", numbering, access::company, "settings.view"});
  r.add({"PATCH", base + "settings/numbering", change_numbering, access::company, "settings.edit"});
  // Every member reads it: each document form works with the registration and default rate.
  r.add({"GET", base + "settings/tax", tax, access::company});
  r.add({"PATCH", base + "settings/tax", change_tax, access::company, "settings.edit"});
}

}  // namespace qalamor::server::routes
