/*
 * Keeps one company's link row and works out from it whether the company counts as linked. A save
 * lays the sent fields over the stored row, seals a newly typed secret, writes the row and then
 * writes the linked flag computed from the merged result. Reading the credentials tells only
 * whether the stored secret opens, not its text.
 */
#include "sales/jofotara_link.hpp"

namespace qalamor::server::sales {

books::outcome<std::optional<db::jofotara_link_record>> link_of(books::context& ctx) {
  auto l = db::jofotara_repository(ctx.db).link(ctx.company_id);
  if (!l) return books::storage(l.error());
  return std::move(*l);
}

books::outcome<db::jofotara_link_record> save_link(books::context& ctx, const crypto::secret_box& secrets,
                                                   const link_command& cmd) {
  db::jofotara_repository repo(ctx.db);
  auto current = repo.link(ctx.company_id);
  if (!current) return books::storage(current.error());
  // A first save starts from a record holding just the company id, so new and existing rows take
  // the same path.
  db::jofotara_link_record next = current->value_or(db::jofotara_link_record{ctx.company_id});
  domain::field_errors errors = cmd.errors;
  if (cmd.environment) next.environment = *cmd.environment;
  if (cmd.client_id.sent) next.client_id = cmd.client_id.value;
  if (cmd.income_source_sequence.sent) next.income_source_sequence = cmd.income_source_sequence.value;
  // False on a first save, as there is no earlier environment to differ from.
  const bool environment_changed = *current && (*current)->environment != next.environment;
  if (environment_changed && next.sealed_secret && !cmd.secret && !domain::has_error(errors, "secret_key"))
    errors.push_back(
        {"secret_key", "غيّرت البيئة: اكتب المفتاح السري الخاص بالبيئة الجديدة، فالمحفوظ صدر للبيئة السابقة."});
  if (!errors.empty()) return domain::invalid_fields(std::move(errors));
  if (cmd.secret) {
    // The company id is given here and again when link_credentials_of opens the secret; change
    // both together.
    auto sealed = secrets.seal(*cmd.secret, ctx.company_id);
    if (!sealed) return domain::internal_error();
    next.sealed_secret = *sealed;
  }
  next.updated_at = ctx.now;
  if (auto w = repo.save_link(next); !w) return books::storage(w.error());
  // Computed after the merge: clearing the client id unlinks the company though its secret stays
  // stored.
  const bool linked = next.client_id && next.sealed_secret;
  if (auto w = repo.set_linked(ctx.company_id, linked, ctx.now); !w) return books::storage(w.error());
  return next;
}

books::outcome<link_credentials> link_credentials_of(books::context& ctx, const crypto::secret_box& secrets) {
  auto l = db::jofotara_repository(ctx.db).link(ctx.company_id);
  if (!l) return books::storage(l.error());
  link_credentials out;
  if (!*l) return out;
  out.environment = (*l)->environment;
  out.linked = (*l)->client_id && (*l)->sealed_secret;
  // False both for no secret and for one that does not open, so linked may be true while this is
  // false.
  out.secret_opens = (*l)->sealed_secret && secrets.open(*(*l)->sealed_secret, ctx.company_id).has_value();
  return out;
}

}  // namespace qalamor::server::sales
