// What printed and shared documents read from the service: the print context with the
// template of each family (defaults until the company saves its own) and the checks of a
// template change; the company logo, uploaded as an image checked by its bytes and served by
// its random id without credentials; and the public invoice and quote views by token,
// limited per caller address.
#include <gtest/gtest.h>

#include "domain/image_type.hpp"
#include "domain/print_settings.hpp"
#include "http/multipart.hpp"
#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

// A real 1×1 PNG.
const unsigned char png_bytes[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                   0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                   0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
                                   0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0xa6, 0x8b,
                                   0x8e, 0x1c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// The length is passed because the data holds zero bytes: built from the pointer alone, the string
// would end at the first one, after 8 bytes.
const std::string png(reinterpret_cast<const char*>(png_bytes), sizeof png_bytes);

// Builds a multipart body with a single part. The part always claims to be logo.webp of type
// image/webp, whatever bytes it carries, so a test that gets image/png back shows that the type
// came from the bytes and not from the claim. The boundary must be the one named in the request's
// Content-Type header.
std::string form(const std::string& boundary, const std::string& name, const std::string& bytes) {
  return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"logo.webp\"\r\n" +
         "Content-Type: image/webp\r\n\r\n" + bytes + "\r\n--" + boundary + "--\r\n";
}

TEST(print_settings, keep_the_family_defaults_and_check_each_key) {
  // An empty object stands for a company that has saved nothing, so each value read below is a
  // default.
  const json defaults = domain::print_settings_json(json::object());
  EXPECT_EQ(defaults["receipt"]["primary_color"], "#1d4ed8");
  EXPECT_EQ(defaults["receipt"]["header_style"], "light");
  EXPECT_EQ(defaults["pos_receipt"]["footer_note"], "شكراً لزيارتكم");
  EXPECT_EQ(defaults["invoice"]["layout"], "classic");
  EXPECT_EQ(defaults["modern_enabled"], false);
  // One patch and the path of the first error it must give; the path names the family and the key,
  // or the top-level key alone when that is what is refused.
  struct row {
    std::string patch;
    std::string path;  // "" accepted
  };
  const row rows[] = {
      {R"j({"invoice":{"layout":"modern","primary_color":" #abc "}})j", ""},
      {R"j({"invoice":{"primary_color":"red;background:url(x)"}})j", "invoice.primary_color"},
      {R"j({"invoice":{"primary_color":"rgb(1, 2, 3)"}})j", ""},
      {R"j({"invoice":{"secondary_color":"rgb(1,2,3);x"}})j", "invoice.secondary_color"},
      {R"j({"invoice":{"font_family":"Comic Sans"}})j", "invoice.font_family"},
      {R"j({"invoice":{"paper_size":"thermal80","show_tax_breakdown":true}})j", "invoice.show_tax_breakdown"},
      {R"j({"invoice":{"receipt_paper":"58"}})j", "invoice.receipt_paper"},
      {R"j({"statement":{"letterhead":true,"letterhead_top_mm":121}})j", "statement.letterhead_top_mm"},
      {R"j({"pos_receipt":{"letterhead":true}})j", "pos_receipt.letterhead"},
      {R"j({"pos_receipt":{"receipt_paper":"custom","receipt_width_mm":25}})j", "pos_receipt.receipt_width_mm"},
      {R"j({"pos_receipt":{"receipt_paper":"custom","receipt_width_mm":110,"receipt_offset_mm":-5}})j", ""},
      {R"j({"receipt":{"footer_note":"a\u0007b"}})j", "receipt.footer_note"},
      {R"j({"receipt":{"footer_note":"سطر\nثانٍ"}})j", ""},
      {R"j({"letters":{}})j", "letters"},
      {R"j({"modern_enabled":"yes"})j", "modern_enabled"},
  };
  for (const auto& r : rows) {
    // Each patch is applied to an empty object, so no row depends on what an earlier one saved.
    auto next = domain::apply_print_patch(json::object(), parse_json(r.patch));
    if (r.path.empty()) {
      EXPECT_TRUE(next) << r.patch;
    } else {
      // This is an ASSERT because the next line reads error(), which is only there when the patch
      // was refused.
      ASSERT_FALSE(next) << r.patch;
      EXPECT_EQ(next.error()[0].path, r.path) << r.patch;
    }
  }
  // Acceptance alone does not show what is stored: the spaces around the colour are trimmed, so "
  // #abc " is saved as "#abc".
  auto saved = domain::apply_print_patch(json::object(), parse_json(R"({"invoice":{"primary_color":" #abc "}})"));
  EXPECT_EQ((*saved)["invoice"]["primary_color"], "#abc");
}

TEST(logo_bytes, tell_the_image_type_and_refuse_the_rest) {
  std::string webp = "RIFF....WEBPVP8 ";
  // A RIFF header holds the file size less its first 8 bytes, in little-endian order. The string
  // is 16 bytes long, so the size is 8 and the loop writes 08 00 00 00 over the four dots. With
  // one more byte at the end the header would have to say 9, which is why that row is refused.
  const std::uint32_t size = static_cast<std::uint32_t>(webp.size() - 8);
  for (int i = 0; i < 4; ++i) webp[4 + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xff);
  struct row {
    std::string bytes;
    std::string type;  // "" refused
  };
  const row rows[] = {
      {png, "image/png"},
      {std::string("\xff\xd8\xff\xe0", 4) + "JFIF", "image/jpeg"},
      {"GIF89a......", "image/gif"},
      {webp, "image/webp"},
      {webp + "x", ""},  // a RIFF size that is not the file's
      {"<svg onload=alert(1)>", ""},
      {"<html><body>logo</body></html>", ""},
      {"", ""},
  };
  for (const auto& r : rows) {
    const auto t = domain::image_type_of(r.bytes);
    // No type is turned into an empty string so that it can be compared with the refused rows.
    // Only the first 8 bytes are printed on failure, as the data may be binary.
    EXPECT_EQ(t ? std::string(*t) : std::string(), r.type) << r.bytes.substr(0, 8);
  }
  // The PNG itself contains a CR LF pair and zero bytes, so getting it back whole shows that a
  // part ends at its boundary and not at the first line break or zero. A quoted boundary works
  // like a bare one; a missing field, another content type or a part that is never completed gives
  // no value.
  const std::string body = form("XyZ", "file", png);
  EXPECT_EQ(http::multipart_field("multipart/form-data; boundary=XyZ", body, "file"), png);
  EXPECT_EQ(http::multipart_field("multipart/form-data; boundary=\"XyZ\"", body, "file"), png);
  EXPECT_FALSE(http::multipart_field("multipart/form-data; boundary=XyZ", body, "other"));
  EXPECT_FALSE(http::multipart_field("application/json", body, "file"));
  EXPECT_FALSE(http::multipart_field("multipart/form-data; boundary=XyZ", "--XyZ\r\nbroken", "file"));
}

using printing = books_test;

TEST_F(printing, the_print_context_answers_the_company_and_the_templates) {
  auto ctx = get("settings/print-context", "cashier");
  ASSERT_EQ(ctx.status, 200) << ctx.raw.body;
  EXPECT_EQ(ctx.body["company"]["name_ar"], "شركة الدفاتر");
  EXPECT_EQ(ctx.body["company"]["tax_number"], "11223344");
  EXPECT_EQ(ctx.body["company"]["currency"], "JOD");
  EXPECT_TRUE(ctx.body["company"]["logo_url"].is_null());
  for (const char* family : {"invoice", "quote", "receipt", "statement", "pos_receipt"})
    EXPECT_TRUE(ctx.body["print_settings"][family].is_object()) << family;
  EXPECT_EQ(ctx.body["print_settings"]["receipt"]["primary_color"], "#1d4ed8");

  // Reading and changing have separate permissions: the cashier could read the context above,
  // while the accountant is refused here.
  EXPECT_EQ(patch("settings/print", {{"invoice", {{"layout", "modern"}}}}, "accountant").status, 403);
  auto saved =
      patch("settings/print", {{"invoice", {{"layout", "modern"}, {"show_unit", true}}}, {"modern_enabled", true}});
  ASSERT_EQ(saved.status, 200) << saved.raw.body;
  EXPECT_EQ(saved.body["print"]["modern_enabled"], true);
  // The refused colour must leave nothing behind; the read further down still finds the default
  // colour next to the layout saved just before.
  auto refused = patch("settings/print", {{"invoice", {{"primary_color", "red;background:url(x)"}}}});
  EXPECT_EQ(refused.status, 422);
  EXPECT_EQ(refused.body["fields"][0]["message"],
            "لون غير صالح — اكتب اللون بصيغة # متبوعة بـ 3 إلى 8 خانات (مثل #18181b) أو اسم لون أو rgb() أو اختره من "
            "المربع.");
  // A saved patch is laid over the defaults key by key: only layout and show_unit were sent for
  // the invoice, and its colour still has a value.
  auto after = get("settings/print-context");
  EXPECT_EQ(after.body["print_settings"]["invoice"]["layout"], "modern");
  EXPECT_EQ(after.body["print_settings"]["invoice"]["primary_color"], "#18181b");  // the default stays
  // The invoice form reads the same saved settings, so a change reaches it without a second save.
  EXPECT_EQ(get("screens/invoice-form").body["print"]["show_unit"], true);
  // A user of another company gets 404 and not 403, so the answer does not confirm that the
  // company exists.
  EXPECT_EQ(get("settings/print-context", "outsider").status, 404);
}

TEST_F(printing, a_logo_is_an_image_served_by_its_own_id_without_credentials) {
  // Sends the body as it stands, since the JSON helpers cannot carry multipart data. The type must
  // name the same boundary as the body.
  const auto upload = [&](const std::string& body, const std::string& type, const std::string& role = "owner") {
    header_list h = bearer(tokens[role]);
    h.emplace_back("content-type", type);
    return t.call_raw("POST", path("branding/logo"), body, h);
  };
  // Three refusals, each with its own status: bytes that are not an image although the part claims
  // to be one, a form without the "file" field, and a valid image from a role that may not upload.
  EXPECT_EQ(upload(form("b0", "file", "<svg onload=alert(1)/>"), "multipart/form-data; boundary=b0").status, 415);
  EXPECT_EQ(upload(form("b0", "other", png), "multipart/form-data; boundary=b0").status, 422);
  EXPECT_EQ(upload(form("b0", "file", png), "multipart/form-data; boundary=b0", "accountant").status, 403);
  auto made = upload(form("b0", "file", png), "multipart/form-data; boundary=b0");
  ASSERT_EQ(made.status, 201) << made.raw.body;
  EXPECT_EQ(made.body["content_type"], "image/png");
  const std::string url = made.body["url"];
  // rfind with position 0 only tries the start of the string, so a result of 0 means the URL
  // begins with this prefix.
  EXPECT_EQ(url.rfind("/v1/public/logo/", 0), 0u);
  // The URL carries a version after the question mark; the path without it is kept to ask for the
  // logo again once it is removed.
  const std::string logo_path = url.substr(0, url.find('?'));
  EXPECT_NE(logo_path.find(made.body["id"].get<std::string>()), std::string::npos);
  EXPECT_EQ(logo_path.find(company), std::string::npos);  // the company's id is not in it

  // Chosen as the company's logo: it shows in the profile, the account and the print context.
  EXPECT_EQ(t.call("PUT", path("branding/logo"), {{"url", "https://elsewhere.example/x.png"}}, bearer(tokens["owner"]))
                .status,
            422);
  // The URL is sent back just as the upload answered it, query included; an address outside the
  // service was refused above.
  auto chosen = t.call("PUT", path("branding/logo"), {{"url", url}}, bearer(tokens["owner"]));
  ASSERT_EQ(chosen.status, 200) << chosen.raw.body;
  // The logo belongs under company; at the top level of the context there is no value for it.
  EXPECT_EQ(get("settings/print-context").body["logo_url"], nullptr);
  EXPECT_EQ(get("settings/print-context").body["company"]["logo_url"], url);
  EXPECT_EQ(get("settings/company").body["logo_url"], url);

  // No bearer header is sent. The path and the version are cut out of the URL and joined again.
  auto served = t.call("GET", url.substr(0, url.find('?')) + "?v=" + url.substr(url.find("v=") + 2));
  ASSERT_EQ(served.status, 200);
  EXPECT_EQ(served.raw.body, png);
  EXPECT_EQ(served.raw.content_type, "image/png");
  // nosniff keeps a browser from treating the bytes as anything but the declared image type.
  // immutable lets it keep its copy without asking again, so different bytes need a different URL.
  EXPECT_EQ(served.header("X-Content-Type-Options"), "nosniff");
  EXPECT_NE(served.header("Cache-Control").find("immutable"), std::string::npos);
  EXPECT_EQ(t.call("GET", "/v1/public/logo/" + new_uuid()).status, 404);
  // Text that is not an id gets the same 404 as an id nobody has.
  EXPECT_EQ(t.call("GET", "/v1/public/logo/..%2F..%2Fetc").status, 404);
  // Another company's upload cannot be chosen; removing the logo stops serving it.
  auto others = t.call_raw("POST", "/v1/companies/" + other + "/branding/logo", png, [&] {
    // This upload sends the bare PNG bytes under their own content type, so the route takes an
    // image directly as well as inside a form.
    auto h = bearer(tokens["outsider"]);
    h.emplace_back("content-type", "image/png");
    return h;
  }());
  ASSERT_EQ(others.status, 201) << others.raw.body;
  // The URL is real and well formed, so the refusal can only come from the logo belonging to the
  // other company.
  EXPECT_EQ(t.call("PUT", path("branding/logo"), {{"url", others.body["url"]}}, bearer(tokens["owner"])).status, 422);
  // A null URL clears the choice. The path that answered 200 before must now give 404, and the
  // profile shows no logo.
  ASSERT_EQ(t.call("PUT", path("branding/logo"), {{"url", nullptr}}, bearer(tokens["owner"])).status, 200);
  EXPECT_EQ(t.call("GET", logo_path).status, 404);
  EXPECT_TRUE(get("settings/company").body["logo_url"].is_null());
}

// Adds to the books a customer and a stocked good, which the invoice below is made from.
class public_views : public books_test {
 protected:
  void SetUp() override {
    // The base comes first because the helpers called after it work on the books it prepares.
    books_test::SetUp();
    customer = add_customer("مدرسة المستقبل");
    product = add_good("دفتر", 1.5);
    EXPECT_EQ(opening_stock(product, main_warehouse(), 50, 1).status, 201);
  }
  // Returns the invoice while it is still a draft; a test that needs it issued posts to its issue
  // route. The status is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  json issued_invoice() {
    auto made = post("invoices", {{"id", new_uuid()},
                                  {"customer_id", customer},
                                  {"payment_type", "credit"},
                                  {"is_draft", true},
                                  {"lines", json::array({{{"product_id", product},
                                                          {"description", "دفتر"},
                                                          {"quantity", 2},
                                                          {"unit_price", 1.5},
                                                          {"tax_rate", 16}}})}});
    EXPECT_EQ(made.status, 201) << made.raw.body;
    return made.body;
  }
  std::string customer, product;
};

TEST_F(public_views, an_issued_invoice_opens_by_its_token_without_credentials) {
  const json draft = issued_invoice();
  // The public token is a separate value from the id, so knowing the id does not open the public
  // page.
  const std::string token = draft["uuid"];
  EXPECT_NE(token, draft["id"]);
  EXPECT_EQ(t.call("GET", "/v1/public/invoices/" + token).status, 404);  // drafts are not shared
  ASSERT_EQ(post("invoices/" + draft["id"].get<std::string>() + "/issue", json::object()).status, 200);
  auto view = t.call("GET", "/v1/public/invoices/" + token);
  ASSERT_EQ(view.status, 200) << view.raw.body;
  EXPECT_EQ(view.body["document"]["invoice_reference"], "INV-2026-0001");
  // 2 × 1.5 is 3.00, and 16% tax adds 0.48, which gives 3.48.
  EXPECT_EQ(view.body["document"]["total"], 3.48);
  EXPECT_EQ(view.body["company"]["name_ar"], "شركة الدفاتر");
  EXPECT_EQ(view.body["customer"]["name"], "مدرسة المستقبل");
  EXPECT_EQ(view.body["items"].size(), 1u);
  // The token in the URL is all a reader needs. no-store keeps the page out of caches, and
  // no-referrer keeps its address from being passed on to sites opened from it.
  EXPECT_EQ(view.header("Cache-Control"), "no-store");
  EXPECT_EQ(view.header("Referrer-Policy"), "no-referrer");
  // The whole raw body is searched, so an id at any depth or under any key would be found.
  EXPECT_FALSE(view.raw.body.find(company) != std::string::npos);  // no internal ids
  EXPECT_FALSE(view.raw.body.find(customer) != std::string::npos);
  EXPECT_EQ(t.call("GET", "/v1/public/invoices/" + new_uuid()).status, 404);
  EXPECT_EQ(t.call("GET", "/v1/public/invoices/' OR 1=1 --").status, 404);

  // A quote follows the same rule with another step: its token gives 404 after creation and opens
  // once the status is set to sent.
  auto quote =
      post("quotes",
           {{"id", new_uuid()},
            {"customer_id", customer},
            {"lines", json::array({{{"description", "عرض"}, {"quantity", 1}, {"unit_price", 9}, {"tax_rate", 16}}})}});
  ASSERT_EQ(quote.status, 201);
  EXPECT_EQ(t.call("GET", "/v1/public/quotes/" + quote.body["uuid"].get<std::string>()).status, 404);
  ASSERT_EQ(post("quotes/" + quote.body["id"].get<std::string>() + "/status", {{"status", "sent"}}).status, 200);
  auto shown = t.call("GET", "/v1/public/quotes/" + quote.body["uuid"].get<std::string>());
  ASSERT_EQ(shown.status, 200);
  EXPECT_EQ(shown.body["document"]["quote_reference"], "QT-2026-0001");
}

TEST_F(public_views, guessing_tokens_is_slowed_down_with_429_and_retry_after) {
  // Attempts are counted per caller address, so the test sets its own before the first request.
  t.remote_addr = "203.0.113.7";
  int refused = 0;
  std::string retry_after;
  for (int i = 0; i < 30; ++i) {
    auto res = t.call("GET", "/v1/public/invoices/" + new_uuid());
    // The wait is given twice, in the Retry-After header and in the body; the header of the last
    // refusal is kept for the check after the loop.
    if (res.status == 429) {
      ++refused;
      retry_after = res.header("Retry-After");
      EXPECT_EQ(res.body["code"], "rate_limited");
      EXPECT_GT(res.body["retry_after_seconds"].get<int>(), 0);
    } else {
      EXPECT_EQ(res.status, 404);
    }
  }
  // Of the 30 requests the first 20 are answered 404 and the other 10 are refused.
  EXPECT_EQ(refused, 10);  // after 20 unknown tokens
  EXPECT_FALSE(retry_after.empty());
  // Another address is not held back, and the window passes.
  t.remote_addr = "203.0.113.8";
  EXPECT_EQ(t.call("GET", "/v1/public/invoices/" + new_uuid()).status, 404);
  t.remote_addr = "203.0.113.7";
  // Moves the test's clock 601 seconds on, just over ten minutes, instead of waiting; the address
  // that was refused then gets a plain 404 again.
  t.advance_ms(601'000);
  EXPECT_EQ(t.call("GET", "/v1/public/invoices/" + new_uuid()).status, 404);
}

}  // namespace
}  // namespace qalamor::server::testing
