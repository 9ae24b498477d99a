// Notifications of the signed-in member: the list (the bell asks for unread=true&limit=20),
// one marked read or unread, and all marked read. Every member sees their own and the
// company-wide ones; another member's read as missing.
#include "common/time_text.hpp"
#include "db/notifications_repository.hpp"
#include "http/body_fields.hpp"
#include "routes/list_endpoint.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// Serves a member's notifications: a filtered list with its count, a change of one row's read
// state, and marking them all read. Each handler takes the company id and the user id from the
// request and hands both to the repository, which decides what that member can see. The list and
// the single change build their rows with the same function, so they answer in the same shape:
// is_read and read_at both come from one optional time, and for_me_only is true when the row has a
// user id.
json notification_json(const db::notification_record& n) {
  return {{"id", n.id},
          {"kind", n.kind},
          {"title", n.title},
          {"body", n.body},
          {"action_url", n.action_url ? json(*n.action_url) : json(nullptr)},
          {"created_at", iso_utc(n.created_at)},
          {"is_read", n.read_at.has_value()},
          {"read_at", n.read_at ? json(iso_utc(*n.read_at)) : json(nullptr)},
          {"for_me_only", n.user_id.has_value()}};
}

// `unread` is true or false (1, 0, empty); "all" is not one of them here.
const list_shape<db::notification_filter> notification_list{
    {[](const request& req, db::notification_filter& f, domain::field_errors& errors) {
      // An absent parameter and a false value both leave unread_only as it was; other text, such
      // as "yes" or "TRUE", adds a field error.
      const auto raw = req.query_value("unread");
      if (!raw) return;
      if (*raw == "true" || *raw == "1") f.unread_only = true;
      else if (!(*raw == "false" || *raw == "0" || raw->empty())) errors.push_back({"unread", "القيمة true أو false"});
    }}};

handler_result list(const request& req, services& s) {
  auto l = read_list(req, notification_list);
  if (!l) return l.error();
  const auto& company = req.company->company.id;
  const auto& user = req.caller->user_id;
  db::notifications_repository notes(s.db());
  // Rows and count get the same company, user and unread flag, so the total fits the rows. The
  // lambdas hold references to locals here and must not outlive this call.
  return answer_list<db::notification_record>(
      *l, {.rows = [&] { return stored(notes.visible(company, user, l->filter)); },
           .count = [&] { return stored(notes.count_visible(company, user, l->filter.unread_only)); },
           .row = [](const db::notification_record& n) { return notification_json(n); }});
}

handler_result change(const request& req, services& s) {
  const json& body = body_object(req.body_json);
  // A body that is not an object gets end() here, and the test below asks is_object() first, so
  // `it` is read only when the key was found. The number 1 or the text "true" is refused.
  const auto it = body.is_object() ? body.find("is_read") : body.end();
  if (!body.is_object() || it == body.end() || !it->is_boolean())
    return invalid_fields({{"is_read", "مطلوب: true أو false"}});
  const auto& company = req.company->company.id;
  const auto& user = req.caller->user_id;
  db::notifications_repository notes(s.db());
  // This lookup must come before the write: set_read is given no company id, so it is here that
  // the row is tied to the company.
  auto found = notes.find_visible(company, user, req.param("id"));
  if (!found) return from_db_error(found.error());
  if (!*found) return not_found();
  if (auto r = notes.set_read((*found)->id, user, it->get<bool>(), s.now()); !r) return from_db_error(r.error());
  // Read again so that the answer carries the stored read_at; a row that has gone in the meantime
  // answers not found.
  auto stored = notes.find_visible(company, user, (*found)->id);
  if (!stored) return from_db_error(stored.error());
  if (!*stored) return not_found();
  return response::of_json(notification_json(**stored));
}

handler_result read_all(const request& req, services& s) {
  auto marked =
      db::notifications_repository(s.db()).mark_all_read(req.company->company.id, req.caller->user_id, s.now());
  if (!marked) return from_db_error(marked.error());
  return response::of_json({{"updated", *marked}});
}

}  // namespace

// The bell is in every member's shell: membership is the only requirement.
void add_notification_routes(router& r) {
  r.add({"GET", "/v1/companies/{company_id}/notifications", list, access::company});
  r.add({"POST", "/v1/companies/{company_id}/notifications/read-all", read_all, access::company});
  r.add({"PATCH", "/v1/companies/{company_id}/notifications/{id}", change, access::company});
}

}  // namespace qalamor::server::routes
