// Credit notes: the room an original leaves, a note written against it, linking a note to
// its original later, and a note of an invoice outside this system sent straight to JoFotara.
#include "sales/invoices/credit_notes.hpp"

#include <algorithm>
#include <map>

#include "books/numbering.hpp"
#include "books/period_lock.hpp"
#include "db/jofotara_repository.hpp"
#include "db/parties_repository.hpp"
#include "db/treasury_repository.hpp"
#include "domain/money.hpp"
#include "sales/invoices.hpp"
#include "sales/invoices/common.hpp"
#include "sales/invoices/submission.hpp"

namespace qalamor::server::sales {
namespace invoice_parts {
namespace {

using books::outcome;
using db::invoice_record;

// What a credit note may still take off its original: the original's total less what its
// posted credit notes took.
outcome<std::int64_t> credit_left(sales_env& env, const invoice_record& original) {
  // Reads the notes already stored against the original, so a note still being made has no part in
  // the sum unless it was saved with this link first.
  auto notes = db::invoices_repository(env.ctx.db).credit_notes_of(env.ctx.company_id, original.id);
  if (!notes) return books::storage(notes.error());
  std::int64_t taken = 0;
  for (const auto& n : *notes) taken += n.total;
  // The result is never below zero. An original of 1000 with notes of 700 and 400 gives 0, not
  // -100, so callers can compare against it and print it directly.
  return std::max<std::int64_t>(original.total - taken, 0);
}

// Per product: what the original moved out of stock less what posted credit notes brought back.
outcome<std::map<std::string, std::int64_t>> returnable_of(sales_env& env, const invoice_record& original) {
  // Quantities are in thousandths and are summed by product, not by line. Lines of 3000 and 2000
  // for one product give 5000, and a restocking note of 1500 brings it to 3500.
  std::map<std::string, std::int64_t> left;
  // An original that moved no stock gives an empty map, which check_credit reads as no product
  // being returnable.
  if (!original.stock_applied) return left;
  for (const auto& l : original.lines)
    if (l.product_id) left[*l.product_id] += l.quantity;
  db::invoices_repository repo(env.ctx.db);
  auto notes = repo.credit_notes_of(env.ctx.company_id, original.id);
  if (!notes) return books::storage(notes.error());
  for (const auto& n : *notes) {
    // A note that changed only the amount brought nothing back, so its quantities must not reduce
    // what can still be returned.
    if (!n.restock) continue;
    auto lines = repo.lines_of(env.ctx.company_id, n.id);
    if (!lines) return books::storage(lines.error());
    for (const auto& l : *lines)
      if (l.product_id) left[*l.product_id] -= l.quantity;
  }
  // Values are not raised to zero here. Callers that print them have to do that, as check_credit
  // does in its message.
  return left;
}

}  // namespace

// Checks run from the state of the original to the amount and then the quantities, and the first
// failure is returned. It changes nothing, so it can run when a note is created and again at
// issue, when other notes may have used up the room in between.
outcome<void> check_credit(sales_env& env, const invoice_record& cn, const invoice_record& original, bool linked) {
  if (!posted(original)) return rule("ORIGINAL_NOT_POSTED", "الإشعار الدائن يُصدر على فاتورة صادرة فقط");
  if (linked && !einvoice_accepted(original))
    return rule(
        "ORIGINAL_NOT_ACCEPTED",
        "الفاتورة الأصلية " + ref_of(original) +
            " لم تُقبل في نظام الفوترة الوطنية (JoFotara)، لذلك سيرفض النظام أي إشعار دائن إلكتروني عليها. "
            "الخيارات: (1) أرسل الفاتورة الأصلية للفوترة الوطنية أولاً من صفحتها، ثم أصدر الإشعار الدائن؛ "
            "(2) أو عالج الفرق بتسوية غير إلكترونية (قيد يدوي) بحسب توجيه محاسبك، دون إصدار إشعار دائن إلكتروني.");
  auto left = credit_left(env, original);
  if (!left) return left.error();
  if (cn.total > *left) {
    domain::refusal p = rule("CREDIT_EXCEEDS", "قيمة الإشعار أكبر من المتاح (" + domain::thousandths_text(*left) + ")");
    p.with("available", domain::thousandths_json(*left));
    p.with("required", domain::thousandths_json(cn.total));
    return p;
  }
  if (cn.restock) {
    auto returnable = returnable_of(env, original);
    if (!returnable) return returnable.error();
    // Quantities are added up by product before any comparison. Two lines of 3 against 5
    // returnable would each pass alone, but together they ask for 6 and are refused.
    std::map<std::string, std::int64_t> wanted;
    std::map<std::string, std::string> names;
    for (const auto& l : cn.lines)
      if (l.product_id) {
        wanted[*l.product_id] += l.quantity;
        names[*l.product_id] = l.description;
      }
    for (const auto& [product, quantity] : wanted) {
      const auto it = returnable->find(product);
      // A product with no entry was not moved by the original. One that is present but used up
      // falls through to the quantity check, which reports how much is left.
      if (it == returnable->end())
        return rule("PRODUCT_NOT_IN_ORIGINAL", "المنتج «" + names[product] + "» غير موجود في الفاتورة الأصلية");
      if (quantity > it->second)
        return rule("RETURN_EXCEEDS", "الكمية المرتجعة من «" + names[product] + "» (" +
                                          domain::thousandths_text(quantity) + ") أكبر من المتاح للإرجاع (" +
                                          domain::thousandths_text(std::max<std::int64_t>(it->second, 0)) + ")");
    }
  }
  return ok;
}

}  // namespace invoice_parts

using namespace invoice_parts;
using books::outcome;
using db::invoice_record;

// Gathers what a screen needs to fill in a new note: the amount left, the quantities returnable by
// product, and each original line beside what earlier notes took from it. It only reads, and
// create_credit_note checks the figures afresh.
outcome<credit_room> credit_room_of(sales_env& env, const std::string& id) {
  auto r = load_invoice(env, id);
  if (!r) return r.error();
  if (is_credit_note(*r)) return rule("ON_CREDIT_NOTE", "لا يُصدر إشعار دائن على إشعار دائن");
  auto left = credit_left(env, *r);
  if (!left) return left.error();
  auto returnable = returnable_of(env, *r);
  if (!returnable) return returnable.error();
  auto credited = db::invoices_repository(env.ctx.db).credited_lines(env.ctx.company_id, id);
  if (!credited) return books::storage(credited.error());
  std::map<std::string, db::credited_line> by_line;
  for (const auto& c : *credited) by_line[c.original_item_id] = c;
  credit_room room;
  for (const auto& l : r->lines) {
    const auto it = by_line.find(l.id);
    // A line no earlier note touched still gets an entry, carrying just its id, so every original
    // line appears in the answer.
    room.lines.push_back({l, it == by_line.end() ? db::credited_line{l.id} : it->second});
  }
  room.left = *left;
  room.returnable = std::move(*returnable);
  // The record is moved out last because the loop above reads its lines.
  room.invoice = std::move(*r);
  return room;
}

// Builds the note in stages: policy check, line limits, pricing, proportional shares, header
// totals, then the amount and stock checks. It is stored before it is issued, since issue_invoice
// works from the stored id. A draft is checked for room too, but its original need not be accepted
// by JoFotara yet.
outcome<issue_result> create_credit_note(sales_env& env, const std::string& original_id,
                                         const credit_note_command& cmd) {
  if (auto p = company_incomplete(env.company)) return *p;
  auto original = load_invoice(env, original_id);
  if (!original) return original.error();
  auto facts = facts_of(env);
  if (!facts) return facts.error();
  if (auto p = refusal_of(invoice_action::credit, *original, env.who, *facts)) return *p;
  if (!cmd.errors.empty()) return domain::invalid_fields(cmd.errors);
  domain::field_errors errors;
  // Works on a copy because the loop below overwrites product, tax and unit with the original's
  // values.
  auto sent = cmd.lines;
  // Each line answers to a line of the original, within what earlier notes left of it.
  auto credited = db::invoices_repository(env.ctx.db).credited_lines(env.ctx.company_id, original_id);
  if (!credited) return books::storage(credited.error());
  std::map<std::string, db::credited_line> before;
  for (const auto& c : *credited) before[c.original_item_id] = c;
  // These pointers refer to the lines inside original, so that record must not be moved or its
  // lines changed until the pricing loop below is done.
  std::map<std::string, const db::document_line_record*> originals;
  for (const auto& l : original->lines) originals[l.id] = &l;
  std::map<std::string, std::int64_t> asked;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    auto& l = sent[i];
    const std::string prefix = "lines[" + std::to_string(i) + "].";
    // A line that names no original line keeps the values sent and has no limit of its own;
    // check_credit still counts it in the note's total.
    if (!l.original_item_id) continue;
    const auto it = originals.find(*l.original_item_id);
    if (it == originals.end()) {
      errors.push_back({prefix + "original_item_id", "البند ليس من الفاتورة الأصلية"});
      continue;
    }
    const auto& o = *it->second;
    // Product and tax come from the original whatever the request says, so tax is given back at
    // the rate it was charged. The unit is only filled in when the request leaves it out.
    l.product_id = o.product_id;
    l.tax_rate = o.tax_rate;
    l.tax_category = o.tax_category;
    if (!l.unit) l.unit = o.unit;
    asked[o.id] += l.quantity;
    // The limit covers the whole request, not one line. With 10 sold and 4 credited before, 6 are
    // left; two lines of 4 make asked 4 and then 8, so the second line gets the error.
    const std::int64_t left = o.quantity - before[o.id].quantity;
    if (asked[o.id] > left)
      errors.push_back({prefix + "quantity", "الكمية أكبر من المتبقي في الفاتورة الأصلية (" +
                                                 domain::thousandths_text(std::max<std::int64_t>(left, 0)) + ")"});
  }
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  // Pricing runs on the corrected copy, once the line errors are settled. The loop below pairs
  // priced lines with sent ones by index, so both lists must keep the same order and length.
  auto priced = price_lines(env.ctx, env.company, sent, std::nullopt);
  if (!priced) return priced.error();
  // A line at the original's price takes its cumulative share of the original line (net,
  // tax and discount) less what earlier notes took, so notes that together return the whole
  // line credit it to the fils.
  std::map<std::string, std::int64_t> taken;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    auto& rec = priced->lines[i];
    if (!sent[i].original_item_id) continue;
    const auto& o = *originals[*sent[i].original_item_id];
    // At a different price a share of the original amounts would not fit, so the line keeps the
    // figures price_lines gave it.
    if (rec.unit_price != o.unit_price) continue;
    // Read before this line's quantity is added to taken, so already covers just the earlier notes
    // and earlier lines of this request. For 3 units with net 10000, a first return of 1 takes
    // 3333; a later return of 2 has already at 1 unit and takes the remaining 6667.
    const std::int64_t already = before[o.id].quantity + taken[o.id];
    taken[o.id] += rec.quantity;
    const auto part =
        proportional_refund(o.quantity, o.line_total, o.tax_amount, o.discount_amount, rec.quantity, already);
    rec.line_total = part.net;
    rec.tax_amount = part.tax;
    rec.discount_amount = part.discount;
    rec.own_discount = part.discount;
    rec.invoice_share = 0;
    // The other figures are rebuilt around the share so that gross less discount still equals net.
    // A net of 900 with discount 100 gives gross 1000 and a fixed discount of 100, even where the
    // original discount was a percentage.
    rec.gross = part.net + part.discount;
    rec.discount_type = part.discount > 0 ? std::optional<std::string>("amount") : std::nullopt;
    rec.discount_value = part.discount > 0 ? std::optional<std::int64_t>(part.discount) : std::nullopt;
  }
  invoice_record cn;
  // The id has to be set before the lines are attached below, because each line copies it into
  // document_id.
  if (auto named = name_new(env, cn, cmd.id); !named) return named.error();
  cn.type = "credit_note";
  cn.issue_date = cmd.issue_date.value_or(today(env));
  cn.customer_id = original->customer_id;
  cn.customer_name = original->customer_name;
  cn.payment_type = original->payment_type;
  cn.cash_account_id = original->cash_account_id;
  cn.locale = original->locale;
  cn.notes = cmd.notes;
  cn.restock = cmd.restock;
  cn.warehouse_id = original->warehouse_id;
  cn.original_invoice_id = original->id;
  cn.original_reference = original->reference;
  // The identifier recorded for JoFotara is preferred; the original's own uuid is used when there
  // is none.
  cn.original_uuid = original->jofotara_uuid ? original->jofotara_uuid : std::optional<std::string>(original->uuid);
  cn.lines = std::move(priced->lines);
  // Header figures are summed from the lines after the shares replaced the priced amounts, so the
  // totals agree with the lines exactly.
  for (auto& l : cn.lines) {
    l.document_id = cn.id;
    cn.gross += l.gross;
    cn.line_discount += l.discount_amount;
    cn.subtotal += l.line_total;
    cn.tax += l.tax_amount;
  }
  cn.total = cn.subtotal + cn.tax;
  // Has to come before check_credit: such an original has an empty returnable map, and the refusal
  // would wrongly say that the product is not on the invoice.
  if (cmd.restock && !original->stock_applied)
    return rule("ORIGINAL_WITHOUT_STOCK",
                "الفاتورة الأصلية لم تُخصم من المخزون (صدرت قبل تفعيل المستودعات)، لذلك لا تُعاد كميات — الإشعار تعديل "
                "مبلغ فقط.");
  // The room and the returns are checked now and again when it is issued.
  if (auto c = check_credit(env, cn, *original, facts->einvoicing_linked && !cmd.is_draft); !c) return c.error();
  // A draft is held to this as well: its date must fall in an open period.
  if (auto open = books::ensure_open(env.ctx, cn.issue_date); !open) return open.error();
  cn.created_at = cn.updated_at = env.ctx.now;
  if (!env.who.user_id.empty()) cn.created_by = env.who.user_id;
  if (auto w = db::invoices_repository(env.ctx.db).insert(cn); !w) return books::storage(w.error());
  if (auto n = note(env, cn.id, "created", "إشعار دائن على " + ref_of(*original)); !n) return n.error();
  if (auto n = note(env, original->id, "credit_note", "أُنشئ عليها إشعار دائن"); !n) return n.error();
  if (cmd.is_draft) {
    auto done = load_invoice(env, cn.id);
    if (!done) return done.error();
    return issue_result{std::move(*done), std::nullopt, false};
  }
  // Tested after the draft return, so a refusal that concerns sending does not stop a note that is
  // only being saved.
  if (cmd.submit_refused) return *cmd.submit_refused;
  return issue_invoice(env, cn.id, cmd.submit);
}

// Points an existing credit note at a sales invoice of the same customer, then refreshes the
// credited figure on both the old and the new original. The note's own amounts and lines stay as
// they are.
outcome<invoice_record> link_original(sales_env& env, const std::string& id, const link_original_command& cmd) {
  auto cn = load_invoice(env, id);
  if (!cn) return cn.error();
  auto facts = facts_of(env);
  if (!facts) return facts.error();
  if (auto p = refusal_of(invoice_action::link_original, *cn, env.who, *facts)) return *p;
  auto original = load_invoice(env, cmd.original_invoice_id);
  if (!original) {
    // A missing invoice is reported against the field the user filled in; other failures pass
    // through unchanged.
    if (original.error().is(domain::refusal_kind::not_found))
      return domain::invalid_fields({{"original_invoice_id", "الفاتورة غير موجودة"}});
    return original.error();
  }
  if (original->type != "standard" || !posted(*original))
    return domain::invalid_fields({{"original_invoice_id", "اختر فاتورة مبيعات صادرة"}});
  if (original->customer_id != cn->customer_id)
    return domain::invalid_fields({{"original_invoice_id", "اختر فاتورة للعميل نفسه"}});
  // Kept before the link is overwritten, since the earlier original must be refreshed too.
  const std::optional<std::string> previous = cn->original_invoice_id;
  cn->original_invoice_id = original->id;
  cn->original_reference = original->reference;
  cn->original_uuid = original->jofotara_uuid ? original->jofotara_uuid : std::optional<std::string>(original->uuid);
  // A draft takes no room yet, so only a posted note is measured. This must come before the save,
  // or the note's own total would count as taken. With 1000 invoiced and 800 credited, a note of
  // 300 is refused because 200 is left.
  if (posted(*cn)) {
    auto left = credit_left(env, *original);
    if (!left) return left.error();
    if (cn->total > *left)
      return rule("CREDIT_EXCEEDS", "قيمة الإشعار أكبر من المتاح (" + domain::thousandths_text(*left) + ")");
  }
  if (auto w = save(env, *cn); !w) return w.error();
  // The previous original gets its room back and the new one loses some. A note that had no link
  // before has an empty previous, which is skipped.
  for (const auto& o : {previous, cn->original_invoice_id})
    if (o)
      if (auto w = refresh_credited(env, *o); !w) return w.error();
  if (auto n = note(env, id, "linked", "رُبط بالفاتورة " + ref_of(*original)); !n) return n.error();
  return load_invoice(env, id);
}

// Creates, stores and sends a note whose original is not in this system, so the original is known
// only by the reference, uuid and total in the command. There is no draft stage, which is why a
// company not linked to JoFotara is refused at the start.
outcome<issue_result> outside_credit_note(sales_env& env, const outside_credit_note_command& cmd) {
  if (auto p = company_incomplete(env.company)) return *p;
  auto linked = company_linked(env);
  if (!linked) return linked.error();
  if (!*linked) return rule("JOFOTARA_NOT_LINKED", "شركتك غير مربوطة بنظام الفوترة الوطني — لا يُرسل شيء.");
  if (!cmd.errors.empty()) return domain::invalid_fields(cmd.errors);

  db::invoices_repository repo(env.ctx.db);
  // The client's request id names the credit note: a request seen again is answered as before.
  auto existing = repo.find(env.ctx.company_id, cmd.request_id, true);
  if (!existing) return books::storage(existing.error());
  if (*existing) {
    auto prior = db::jofotara_repository(env.ctx.db).submission(env.ctx.company_id, cmd.request_id);
    if (!prior) return books::storage(prior.error());
    // A repeat sends nothing. An accepted note is answered with its record, one with a submission
    // on file gets that stored outcome as a refusal, and an id used by a document with no
    // submission is a conflict.
    if (einvoice_accepted(**existing)) return issue_result{std::move(**existing), std::nullopt, true};
    if (*prior)
      return outcome_problem(outcome_of((*prior)->outcome).value_or(outcome_kind::unknown),
                             (*prior)->detail.value_or(""), 60);
    return domain::idempotency_conflict();
  }

  // Item errors wait until the repeat check is done, so a repeated request gets its earlier answer
  // first.
  if (!cmd.item_errors.empty()) return domain::invalid_fields(cmd.item_errors);
  auto priced = price_lines(env.ctx, env.company, cmd.items, std::nullopt);
  if (!priced) {
    domain::refusal p = priced.error();
    // The shared pricing names its fields after lines, while this command calls its list items, so
    // the refusal's field names are converted.
    name_as_items(p.fields);
    return p;
  }
  invoice_record cn;
  cn.id = cmd.request_id;
  // The id comes from the client, but the uuid is generated here, so the two differ.
  auto token = new_id();
  if (!token) return token.error();
  cn.uuid = *token;
  cn.company_id = env.ctx.company_id;
  cn.type = "credit_note";
  cn.issue_date = cmd.issue_date.value_or(today(env));
  // With a known customer the refund goes to their account as credit, and no cash box is needed.
  if (cmd.customer_id) {
    auto c = db::parties_repository(env.ctx.db).find_customer(env.ctx.company_id, *cmd.customer_id);
    if (!c) return books::storage(c.error());
    if (!*c) return domain::invalid_fields({{"customer_id", "العميل غير موجود"}});
    cn.customer_id = *cmd.customer_id;
    cn.customer_name = (*c)->name;
    cn.payment_type = "credit";
  } else {
    // A customer named on the document only: the refund is paid from the main cash box.
    cn.customer_name = cmd.customer_name;
    cn.customer_tax_number = cmd.customer_tax_number;
    cn.payment_type = "cash";
    auto box = db::treasury_repository(env.ctx.db).default_of(env.ctx.company_id, "cash");
    if (!box) return books::storage(box.error());
    if (!*box) return rule("NO_CASH_BOX", "لا صندوق نقدي افتراضي لردّ المبلغ.");
    cn.cash_account_id = (*box)->id;
  }
  cn.original_reference = cmd.original_reference;
  cn.original_uuid = cmd.original_uuid;
  cn.original_total = cmd.original_total;
  cn.original_kind = cmd.kind;
  cn.post_to_books = cmd.post_to_books;
  if (!cmd.post_to_books) cn.not_posted_reason = cmd.no_post_reason;
  cn.lines = std::move(priced->lines);
  for (auto& l : cn.lines) {
    l.document_id = cn.id;
    cn.gross += l.gross;
    cn.subtotal += l.line_total;
    cn.tax += l.tax_amount;
  }
  cn.total = cn.subtotal + cn.tax;
  // The total given in the command is the only measure of room here. With 5000 given, a note of
  // 5000 passes and one of 5001 is refused; with none given, the check is skipped.
  if (cmd.original_total && cn.total > *cmd.original_total)
    return rule("CREDIT_EXCEEDS",
                "قيمة الإشعار أكبر من المتاح (" + domain::thousandths_text(*cmd.original_total) + ")");
  if (auto open = books::ensure_open(env.ctx, cn.issue_date); !open) return open.error();
  if (cmd.manual_reference) {
    cn.reference = *cmd.manual_reference;
  } else {
    // Taken after the checks above, so a request they refuse uses up no number. A manual reference
    // takes none at all and leaves number empty.
    auto number = books::take_number(env.ctx, "credit_note", cn.issue_date);
    if (!number) return number.error();
    cn.number = number->sequence;
    cn.reference = number->reference;
  }
  cn.created_at = cn.updated_at = env.ctx.now;
  if (!env.who.user_id.empty()) cn.created_by = env.who.user_id;
  // Stored under the request id before sending, which is the id the lookup above searches for.
  if (auto w = repo.insert(cn); !w) return books::storage(w.error());
  if (auto n = note(env, cn.id, "created", "إشعار دائن على فاتورة من خارج النظام " + cmd.original_reference); !n)
    return n.error();
  submit_request req;
  req.request_id = cmd.request_id;
  auto done = submit(env, std::move(cn), req);
  if (done) done->replayed = false;  // a new note: only a request seen again is a repeat
  return done;
}

}  // namespace qalamor::server::sales
