// The sales and printing routes over a real loopback port, spoken to by an HTTP client: a
// logo uploaded as a multipart form and served to a browser, a cash sale issued in one call,
// its public view opened without credentials, and a shared link's 429 with Retry-After.
#include <gtest/gtest.h>
#include <httplib.h>

#include "support/books_fixture.hpp"

namespace qalamor::server::testing {
namespace {

// Runs the books fixture behind a live server. The client is declared after the server, so it is
// destroyed first.
class sales_over_http : public books_test {
 protected:
  void SetUp() override {
    // The base set-up must come first, since the server is built on t and the tests use its
    // company and tokens. A failed port check returns before the client exists, and the test body
    // is then skipped.
    books_test::SetUp();
    server = std::make_unique<live_server>(t);
    ASSERT_GT(server->port(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
  }
  httplib::Headers auth() { return {{"Authorization", "Bearer " + tokens["owner"]}}; }

  std::unique_ptr<live_server> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(sales_over_http, a_logo_form_upload_is_stored_and_served_as_an_image) {
  static const unsigned char gif[] = {'G', 'I',  'F',  '8',  '9', 'a',  1, 0, 1, 0,   0x80, 0, 0,   0, 0,
                                      0,   0xff, 0xff, 0xff, '!', 0xf9, 4, 1, 0, 0,   0,    0, ',', 0, 0,
                                      0,   0,    1,    0,    1,   0,    0, 2, 2, 'D', 1,    0, ';'};
  // The length is passed explicitly because the data holds zero bytes; built from the pointer
  // alone, the string would end at the first one.
  const std::string bytes(reinterpret_cast<const char*>(gif), sizeof gif);
  // The name and the declared type both say WebP, yet the answer must be image/gif: the stored
  // type comes from the bytes, not from what the client claims.
  httplib::MultipartFormDataItems items{{"file", bytes, "logo.webp", "image/webp"}};
  auto res = client->Post(("/v1/companies/" + company + "/branding/logo").c_str(), auth(), items);
  // The result is empty when the request itself failed, so it is checked before anything is read
  // through it.
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 201) << res->body;
  const json made = parse_json(res->body);
  EXPECT_EQ(made["content_type"], "image/gif");
  const std::string url = made["url"];
  // Sent without the Authorization header, as a browser loading an image would, and the bytes must
  // come back unchanged.
  auto served = client->Get(url.c_str());
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200);
  EXPECT_EQ(served->get_header_value("Content-Type"), "image/gif");
  EXPECT_EQ(served->body, bytes);
  // A script disguised as an image never becomes a logo.
  httplib::MultipartFormDataItems svg{
      {"file", "<svg xmlns='http://www.w3.org/2000/svg' onload='alert(1)'/>", "logo.png", "image/png"}};
  auto refused = client->Post(("/v1/companies/" + company + "/branding/logo").c_str(), auth(), svg);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 415);
}

TEST_F(sales_over_http, a_cash_sale_issued_over_http_opens_by_its_public_link) {
  const std::string product = add_good("قهوة", 4, 2);
  ASSERT_EQ(opening_stock(product, main_warehouse(), 10, 2).status, 201);
  // No customer_id is sent; the sale is answered under the general cash customer's name.
  json body{{"id", new_uuid()},
            {"payment_type", "cash"},
            {"cash_account_id", cash_box()["id"]},
            {"is_draft", false},
            {"lines", json::array({{{"product_id", product},
                                    {"description", "قهوة"},
                                    {"quantity", 2},
                                    {"unit_price", 4},
                                    {"tax_rate", 16}}})}};
  auto res = client->Post(("/v1/companies/" + company + "/invoices").c_str(), auth(), dump(body), "application/json");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 201) << res->body;
  const json sold = parse_json(res->body);
  EXPECT_EQ(sold["status"], "paid");
  EXPECT_EQ(sold["customer_name"], "عميل نقدي");
  // The public route is keyed by the invoice's uuid, not its id, and no credentials go with the
  // request.
  auto view = client->Get(("/v1/public/invoices/" + sold["uuid"].get<std::string>()).c_str());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->status, 200) << view->body;
  // 2 × 4 is 8, and 16% tax adds 1.28, which makes 9.28.
  EXPECT_EQ(parse_json(view->body)["document"]["total"], 9.28);
  EXPECT_EQ(view->get_header_value("Cache-Control"), "no-store");
  // With the view above these make 60 requests inside the limit; the next one, the 61st, must be
  // refused.
  for (int i = 0; i < 59; ++i) client->Get(("/v1/public/invoices/" + sold["uuid"].get<std::string>()).c_str());
  auto limited = client->Get(("/v1/public/invoices/" + sold["uuid"].get<std::string>()).c_str());
  ASSERT_TRUE(limited);
  EXPECT_EQ(limited->status, 429);
  EXPECT_FALSE(limited->get_header_value("Retry-After").empty());
}

}  // namespace
}  // namespace qalamor::server::testing
