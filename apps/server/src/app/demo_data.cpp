/*
 * Seeds the demo company in one write transaction, or fills in what an existing demo still lacks.
 * A read transaction first looks for the owner's email, and that alone picks the path. Without the
 * owner, the company, its two users, notifications, books and sales, and the second company are
 * written together and committed once at the end. With the owner present, only a missing second
 * company, missing books and missing sales are added. Books come before sales on both paths, since
 * the sales are made from goods, customers and cash accounts already stored.
 */
#include "app/demo_data.hpp"

#include "app/demo_books.hpp"
#include "app/demo_sales.hpp"
#include "auth/password_hash.hpp"
#include "auth/password_policy.hpp"
#include "books/company_books.hpp"
#include "common/crypto.hpp"
#include "db/accounts_repository.hpp"
#include "db/companies_repository.hpp"
#include "db/notifications_repository.hpp"
#include "db/users_repository.hpp"

namespace qalamor::server::app {
namespace {

// Draws 12 random bytes, which base64url turns into 16 characters without padding, and draws again
// while the password policy finds a reason to reject them, for example when no digit came up. It
// gives up after 16 draws, and a failing random source ends it at once.
result<std::string> generate_password() {
  for (int attempt = 0; attempt < 16; ++attempt) {
    auto bytes = crypto::random_bytes(12);
    if (!bytes) return bytes.error();
    std::string p = crypto::base64url_encode(*bytes);  // 16 characters
    if (auth::weak_password_reasons(p).empty()) return p;
  }
  return error{"random", "could not make a demo password"};
}

// Also the mark by which add_missing_books recognises the demo company later. Changing this text
// would make it pass over demo companies already stored under the old name.
constexpr const char* demo_name_ar = "شركة النور للتجارة";

domain::company_record demo_company(std::string id, std::int64_t now) {
  domain::company_record c;
  c.id = std::move(id);
  c.profile.name_ar = demo_name_ar;
  c.profile.name = "Al Noor Trading Co.";
  c.profile.email = "info@alnoor.example";
  c.profile.phone = "+962 791234567";
  c.profile.country_code = "JO";
  c.profile.province = "عمان";
  c.profile.tax_number = "18745632";
  c.profile.address_ar = "شارع الملكة رانيا، عمّان";
  c.profile.address = "Queen Rania St., Amman";
  c.profile.currency = "JOD";
  c.profile.timezone = "Asia/Amman";
  c.profile.whatsapp = "+962791234567";
  c.profile.website = "https://alnoor.example";
  c.profile.description = "تجارة المواد الغذائية بالجملة والتجزئة";
  c.v2_enabled = true;
  c.v2_switched_at = now;
  c.created_at = now;
  c.updated_at = now;
  return c;
}

// A few notifications for the bell: for everyone, for the owner only and for the cashier only,
// an hour apart so that they list in a stable order.
result<void> add_demo_notifications(db::connection& c, const std::string& company_id, const std::string& owner,
                                    const std::string& cashier, std::int64_t now) {
  // In milliseconds, as now is. Each entry's age is subtracted from now to get its time, so a
  // larger age means an older entry; hour / 2 makes the cashier's entry the newest at 30 minutes
  // old.
  constexpr std::int64_t hour = 3600 * 1000;
  const struct {
    std::optional<std::string> user;
    const char* kind;
    const char* title;
    const char* body;
    std::optional<std::string> action_url;
    std::int64_t age;
  } notes[] = {
      {std::nullopt, "welcome", "أهلاً بك في قلمور", "بيانات شركتك جاهزة. ابدأ بإصدار أول فاتورة.", "/invoices/new",
       3 * hour},
      {owner, "team", "انضمت ليلى حداد إلى الفريق", "دورها: الكاشير.", "/settings/team", 2 * hour},
      {std::nullopt, "settings", "أكمل إعدادات الضريبة", "راجع نسبة الضريبة الافتراضية قبل إصدار الفواتير.",
       "/settings/tax", hour},
      {cashier, "pos", "الكاشير جاهز", "افتح فترة جديدة لتبدأ البيع.", "/pos", hour / 2},
  };
  db::notifications_repository repo(c);
  for (const auto& n : notes) {
    auto id = crypto::random_uuid();
    if (!id) return id.error();
    if (auto r =
            repo.insert({*id, company_id, n.user, n.kind, n.title, n.body, n.action_url, now - n.age, std::nullopt});
        !r)
      return r.error();
  }
  return {};
}

// The owner's second company, still named with the sign-up placeholders and without a city,
// so that the profile gate has something to ask for. It starts its books like any new
// company and shares nothing with the demo company.
constexpr const char* placeholder_name_ar = "شركتي";

// A refusal by the books is reported twice: the full text goes into failure and a shorter error is
// returned. Callers therefore look at failure first. A storage error leaves failure empty and
// comes back only as the return value.
result<void> add_placeholder_company(db::connection& c, const std::string& owner_id, std::int64_t now,
                                     std::optional<error>& failure) {
  auto id = crypto::random_uuid();
  if (!id) return id.error();
  domain::company_record company;
  company.id = *id;
  company.profile.name_ar = placeholder_name_ar;
  company.profile.name = "My Company";
  company.v2_enabled = true;
  company.v2_switched_at = now;
  company.created_at = company.updated_at = now;
  db::companies_repository companies(c);
  if (auto r = companies.insert(company); !r) return r.error();
  // A moment later than the demo company, so that it lists second.
  if (auto r = companies.add_member({company.id, owner_id, "owner", std::nullopt, now + 1}); !r) return r.error();
  books::context ctx{c, company.id, now, owner_id, "سامر النوري"};
  if (auto r = books::set_up_company(ctx); !r) {
    failure = error{"demo_books", r.error().code + ": " + r.error().detail_ar};
    return error{"demo_books", r.error().code};
  }
  return ok;
}

// Folds a refusal into a plain error. The refusal's own code moves into the message, and the note
// is added only when there is one: code "a", detail "b" and note "c" give "a: b (c)".
error books_failure(const domain::refusal& p) {
  return error{"demo_books", p.code + ": " + p.detail_ar + (p.note.empty() ? "" : " (" + p.note + ")")};
}

// A demo company made by an older server has no books yet: add them once.
result<void> add_missing_books(db::database& store, std::int64_t now) {
  // Filled inside the callback when the books or sales are refused. Those paths end in a rollback
  // and not in an error, so wrote alone could not tell them from the harmless rollback for a
  // missing owner.
  std::optional<error> failure;
  auto wrote = store.transact(db::tx_mode::write, [&](db::connection& c) -> result<db::tx_end> {
    auto owner = db::users_repository(c).find_by_email(demo_owner_email);
    if (!owner) return owner.error();
    // The owner was seen in an earlier transaction and may be gone by now. There is then nothing
    // to complete, and failure stays empty so that no refusal is reported.
    if (!*owner) return db::tx_end::rollback;
    auto companies = db::companies_repository(c).for_user((*owner)->id);
    if (!companies) return companies.error();
    // A demo made before the owner had a second company gets it once; a renamed one stays.
    if (companies->size() == 1)
      if (auto r = add_placeholder_company(c, (*owner)->id, now, failure); !r) {
        if (failure) return db::tx_end::rollback;
        return r.error();
      }
    for (const auto& mc : *companies) {
      // A demo company whose Arabic name was changed no longer matches and gets nothing added.
      if (mc.company.profile.name_ar != demo_name_ar) continue;
      auto count = db::accounts_repository(c).count(mc.company.id);
      if (!count) return count.error();
      books::context ctx{c, mc.company.id, now, (*owner)->id, "سامر النوري"};
      // Having no accounts is taken to mean that the books were not added yet. The sales are tried
      // in either case, because a company may have books but no invoices.
      if (*count == 0)
        if (auto r = add_demo_books(ctx); !r) {
          failure = books_failure(r.error());
          return db::tx_end::rollback;
        }
      // Once the books exist, the sales documents too (added once: none when it has invoices).
      if (auto r = add_demo_sales(ctx, mc.company); !r) {
        failure = books_failure(r.error());
        return db::tx_end::rollback;
      }
    }
    return db::tx_end::commit;
  });
  if (failure) return *failure;
  if (!wrote) return wrote.error();
  return ok;
}

}  // namespace

result<demo_outcome> seed_demo(db::database& store, auth::identity_service& identity, const scrypt_cost& cost,
                               std::optional<std::string> password, std::int64_t now) {
  bool present = false;
  auto checked = store.transact(db::tx_mode::read, [&](db::connection& c) -> result<db::tx_end> {
    auto u = db::users_repository(c).find_by_email(demo_owner_email);
    if (!u) return u.error();
    present = u->has_value();
    return db::tx_end::rollback;
  });
  if (!checked) return checked.error();
  // A password passed in has no effect on an existing demo: it is neither checked nor stored, and
  // the returned outcome has created false and empty strings.
  if (present) {
    if (auto r = add_missing_books(store, now); !r) return r.error();
    return demo_outcome{};
  }

  demo_outcome out{true, {}, {}, !password};
  if (password) {
    // Same policy as for generated passwords. A weak given password ends the seeding with an error
    // before anything is written; it is not replaced by a generated one.
    if (!auth::weak_password_reasons(*password).empty())
      return error{"demo", "QALAMOR_DEMO_PASSWORD needs 8 characters or more with letters and digits"};
    out.password = *password;
  } else {
    auto p = generate_password();
    if (!p) return p.error();
    out.password = *p;
  }
  // Hashed before the write transaction opens, because scrypt is slow by design and would
  // otherwise run while that transaction is held. Owner and cashier share this one hash, so the
  // same password opens both accounts.
  auto hash = auth::hash_password(out.password, cost);
  if (!hash) return hash.error();
  auto company_id = crypto::random_uuid();
  if (!company_id) return company_id.error();
  out.company_id = *company_id;

  std::optional<error> failure;
  std::vector<std::string> user_ids;
  auto wrote = store.transact(db::tx_mode::write, [&](db::connection& c) -> result<db::tx_end> {
    db::companies_repository companies(c);
    if (auto r = companies.insert(demo_company(out.company_id, now)); !r) return r.error();
    // The order matters: user_ids is filled in this order, and the code below takes index 0 as the
    // owner and index 1 as the cashier.
    const struct {
      const char* email;
      const char* name;
      const char* role;
    } people[] = {{demo_owner_email, "سامر النوري", "owner"}, {demo_cashier_email, "ليلى حداد", "cashier"}};
    for (const auto& p : people) {
      auto u = identity.create_user(c, p.email, *hash, json{{"full_name", p.name}, {"email_verified", true}}, true);
      if (!u) {
        failure = error{u.error().code, u.error().message};
        return db::tx_end::rollback;
      }
      if (auto r = companies.add_member({out.company_id, u->id, p.role, std::nullopt, now}); !r) return r.error();
      user_ids.push_back(u->id);
    }
    if (auto r = add_demo_notifications(c, out.company_id, user_ids[0], user_ids[1], now); !r) return r.error();
    books::context ctx{c, out.company_id, now, user_ids[0], "سامر النوري"};
    if (auto r = add_demo_books(ctx); !r) {
      failure = books_failure(r.error());
      return db::tx_end::rollback;
    }
    // The sales get the company as the repository returns it, read on the same connection and so
    // before the commit, not the record built for the insert.
    auto stored = companies.find(out.company_id);
    if (!stored) return stored.error();
    if (auto r = add_demo_sales(ctx, **stored); !r) {
      failure = books_failure(r.error());
      return db::tx_end::rollback;
    }
    if (auto r = add_placeholder_company(c, user_ids[0], now, failure); !r) {
      if (failure) return db::tx_end::rollback;
      return r.error();
    }
    return db::tx_end::commit;
  });
  // Checked before wrote, since a refused step ends the callback with a rollback and leaves its
  // reason only here.
  if (failure) return *failure;
  if (!wrote) return wrote.error();
  return out;
}

}  // namespace qalamor::server::app
