// What printed documents need: the print context (the company as printed and its templates
// per family, defaults when none are saved), the templates themselves (settings/print), and
// the company logo: uploaded (branding/logo, an image checked by its bytes), chosen, and
// served by its random id without credentials (/v1/public/logo/{id}).
#include "common/crypto.hpp"
#include "common/text.hpp"
#include "db/branding_repository.hpp"
#include "db/companies_repository.hpp"
#include "domain/image_type.hpp"
#include "domain/print_settings.hpp"
#include "http/body_fields.hpp"
#include "http/field_reader.hpp"
#include "http/multipart.hpp"
#include "routes/books_common.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// Serves a company's print settings and its logo images. A logo takes two steps: the upload stores
// an image and answers with an address that holds its id and the start of its digest, and choosing
// takes that address back, finds the id in it and makes that image the company's logo. An upload
// trims older images around the current logo, while choosing removes those other than the chosen
// one. The public route then serves an image by its id, with caching that depends on the digest
// part of the address.
constexpr std::size_t max_logo_bytes = 10u << 20;  // 10 MiB
constexpr std::int64_t kept_uploads = 3;           // uploads not chosen yet

json opt(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }

// "/v1/public/logo/{id}?v={8 hex}" on the service's public address when it has one.
std::string logo_url(const services& s, const db::logo_record& l) {
  // The digest part changes with the image, which is what allows long caching. Its length of 8
  // must agree with the test in public_logo.
  return s.config().public_api_url + "/v1/public/logo/" + l.id + "?v=" + l.digest.substr(0, 8);
}

// The logo id named by an address of this service's logo route.
std::optional<std::string> logo_id_of(std::string_view url) {
  // Searching for the marker lets both a full address and a bare path work. Without a "?", find
  // gives npos and substr keeps the whole rest. The id is lowered so that it does not depend on
  // the case in which it was sent.
  const std::string_view marker = "/v1/public/logo/";
  const auto at = url.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = url.substr(at + marker.size());
  rest = rest.substr(0, rest.find('?'));
  if (!looks_like_uuid(rest)) return std::nullopt;
  return text::lower_ascii(rest);
}

handler_result print_context(const request& req, services& s) {
  const auto& c = req.company->company;
  const auto& p = c.profile;
  auto stored = db::branding_repository(s.db()).print_settings(c.id);
  if (!stored) return books::storage(stored.error());
  // name and name_en carry the same value. An empty currency or country falls back to JOD or JO,
  // while an empty business type becomes null.
  return response::of_json(json{{"company",
                                 {{"id", c.id},
                                  {"name", p.name},
                                  {"name_ar", p.name_ar},
                                  {"name_en", p.name},
                                  {"address", p.address},
                                  {"address_ar", p.address_ar},
                                  {"phone", p.phone},
                                  {"email", p.email},
                                  {"tax_number", p.tax_number},
                                  {"logo_url", opt(c.logo_url)},
                                  {"currency", p.currency.empty() ? "JOD" : p.currency},
                                  {"country_code", p.country_code.empty() ? "JO" : p.country_code},
                                  {"website", p.website},
                                  {"whatsapp", p.whatsapp},
                                  {"business_type", p.business_type.empty() ? json(nullptr) : json(p.business_type)}}},
                                {"print_settings", domain::print_settings_json(*stored)}});
}

handler_result read_print(const request& req, services& s) {
  auto stored = db::branding_repository(s.db()).print_settings(req.company->company.id);
  if (!stored) return books::storage(stored.error());
  return response::of_json(json{{"print_settings", domain::print_settings_json(*stored)}});
}

handler_result change_print(const request& req, services& s) {
  const auto& company = req.company->company.id;
  db::branding_repository repo(s.db());
  auto stored = repo.print_settings(company);
  if (!stored) return books::storage(stored.error());
  // The patch is applied to the stored settings and the result is saved as a whole; if it gives
  // errors, nothing is saved.
  auto next = domain::apply_print_patch(*stored, body_object(req.body_json));
  if (!next) return invalid_fields(std::move(next.error()));
  if (auto w = repo.save_print_settings(company, *next, s.now()); !w) return books::storage(w.error());
  const json settings = domain::print_settings_json(*next);
  // modern_enabled is sent a second time under "print", taken from the same JSON so that the two
  // agree.
  return response::of_json(
      json{{"print_settings", settings}, {"print", {{"modern_enabled", settings["modern_enabled"]}}}});
}

// POST branding/logo: multipart form data with the image in the part "file" (or the image
// itself as the body). Only PNG, JPEG, WebP and GIF, told by their bytes, up to 10 MiB.
handler_result upload_logo(const request& req, services& s) {
  const std::string_view type = req.header("content-type");
  std::optional<std::string> bytes;
  // Three sources are tried in order: parts already parsed, the raw form body, then a body that is
  // itself an image. With several parts named "file", the last one wins, as the loop does not
  // stop.
  for (const auto& [name, part] : req.form_parts)
    if (name == "file") bytes = part;
  if (!bytes && text::starts_with_ci(text::trim(type), "multipart/form-data"))
    bytes = multipart_field(type, req.body, "file");
  else if (!bytes && text::starts_with_ci(text::trim(type), "image/")) bytes = req.body;
  if (!bytes || bytes->empty()) return invalid_fields({{"file", "أرفق صورة الشعار"}});
  // The route's body limit leaves room for the form, so the image needs its own check; exactly 10
  // MiB still passes.
  if (bytes->size() > max_logo_bytes)
    return problem{413, "payload_too_large", "حجم الشعار أكبر من 10 ميغابايت، جرّب صورة أصغر"};
  const auto image = domain::image_type_of(*bytes);
  if (!image)
    return problem{415, "unsupported_media_type",
                   "الشعار يجب أن يكون صورة PNG أو JPG أو WebP (ملفات SVG غير مدعومة، حوّلها إلى PNG)"};
  auto id = crypto::random_uuid();
  if (!id) return internal_error();
  // The stored type is the one found from the bytes, not the one in the request header, because
  // public_logo later sends it as the content type.
  db::logo_record logo{*id,
                       req.company->company.id,
                       std::string(*image),
                       *bytes,
                       static_cast<std::int64_t>(bytes->size()),
                       crypto::sha256_hex(*bytes),
                       s.now(),
                       req.caller ? std::optional<std::string>(req.caller->user_id) : std::nullopt};
  db::branding_repository repo(s.db());
  if (auto w = repo.insert_logo(logo); !w) return books::storage(w.error());
  // The current logo's id is passed along so that trimming can spare it; it is empty when the
  // company has no logo or its address is not of this service's route.
  std::optional<std::string> current =
      req.company->company.logo_url ? logo_id_of(*req.company->company.logo_url) : std::nullopt;
  if (auto w = repo.trim_logos(logo.company_id, current, kept_uploads); !w) return books::storage(w.error());
  return response::of_json(
      json{{"id", logo.id}, {"url", logo_url(s, logo)}, {"content_type", logo.content_type}, {"size", logo.byte_size}},
      201);
}

// PUT branding/logo {url}: the company's logo becomes an uploaded one of its own (or none).
handler_result choose_logo(const request& req, services& s) {
  const auto& company = req.company->company.id;
  field_reader f(req.body_json);
  // The key must be present, because `raw` is dereferenced below. A null value is valid and clears
  // the logo; an absent key is an error.
  if (!f.is_object() || !f.has("url")) return invalid_fields({{"url", "مطلوب"}});
  const json* raw = f.raw("url");
  db::branding_repository repo(s.db());
  std::optional<std::string> url;
  std::optional<std::string> keep;
  if (!raw->is_null()) {
    const auto id = raw->is_string() ? logo_id_of(raw->get_ref<const std::string&>()) : std::nullopt;
    if (!id) return invalid_fields({{"url", "ارفع الشعار أولاً ثم احفظه"}});
    // The lookup includes the company, so an id that belongs to another one gets the same answer
    // as an unknown id.
    auto logo = repo.company_logo(company, *id);
    if (!logo) return books::storage(logo.error());
    if (!*logo) return invalid_fields({{"url", "ارفع الشعار أولاً ثم احفظه"}});
    // The address is built anew from the stored record, so what is saved does not depend on the
    // host or query the client sent.
    url = logo_url(s, **logo);
    keep = (*logo)->id;
  }
  // The address is set before the other images are removed: if the removal fails, the saved
  // address still leads to a stored image.
  if (auto w = repo.set_company_logo_url(company, url, s.now()); !w) return books::storage(w.error());
  if (auto w = repo.remove_logos_except(company, keep); !w) return books::storage(w.error());
  return response::of_json(json{{"logo_url", opt(url)}});
}

// GET /v1/public/logo/{id}: the image with the type its bytes were checked as, never
// sniffed by the reader and never run as a document.
handler_result public_logo(const request& req, services& s) {
  const std::string id = path_id(req);
  // Text that is not a UUID is answered here without a query.
  if (!looks_like_uuid(id)) return not_found();
  auto logo = db::branding_repository(s.db()).find_logo(id);
  if (!logo) return books::storage(logo.error());
  if (!*logo) return not_found();
  response res;
  res.status = 200;
  res.content_type = (*logo)->content_type;
  res.body = std::move((*logo)->bytes);
  const auto v = req.query_value("v");
  // Both tests are needed: "1a2b" may begin the digest but is not 8 characters long, so it gets
  // the short caching. Only an address tied to the content may be kept for 31536000 seconds (365
  // days); otherwise the limit is 300 seconds, or five minutes.
  const bool versioned = v && (*logo)->digest.rfind(std::string(*v), 0) == 0 && v->size() == 8;
  res.with_header("Cache-Control", versioned ? "public, max-age=31536000, immutable" : "public, max-age=300");
  res.with_header("X-Content-Type-Options", "nosniff");
  res.with_header("Content-Security-Policy", "default-src 'none'; sandbox");
  res.with_header("Cross-Origin-Resource-Policy", "cross-origin");
  res.with_header("Content-Disposition", "inline; filename=\"logo\"");
  return res;
}

}  // namespace

void add_printing_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"GET", base + "settings/print-context", print_context, access::company});
  r.add({"GET", base + "settings/print", read_print, access::company, "settings.view"});
  r.add({"PATCH", base + "settings/print", change_print, access::company, "settings.templates"});
  route upload{"POST", base + "branding/logo", upload_logo, access::company, "settings.company"};
  upload.raw_body = true;
  // 10 MiB plus 64 KiB is 10551296 bytes. With the bare image limit, a form holding an image of
  // the full size would go over it.
  upload.body_limit = max_logo_bytes + (64u << 10);  // the image and the form around it
  r.add(std::move(upload));
  r.add({"PUT", base + "branding/logo", choose_logo, access::company, "settings.company"});
  // Open to callers without a company, so the handler must not read req.company.
  r.add({"GET", "/v1/public/logo/{id}", public_logo, access::open});
}

}  // namespace qalamor::server::routes
