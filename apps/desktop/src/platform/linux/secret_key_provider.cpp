// The session key in the Secret Service (libsecret): one item in the default collection,
// found by its "service" and "account" attributes.
#include <libsecret/secret.h>

#include <memory>

#include "platform/backend.hpp"

namespace qalamor::platform {
namespace {

const SecretSchema* key_schema() {
  static const SecretSchema schema = {
      "com.velmar.qalamor.desktop.Credential",
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
  };
  return &schema;
}

struct gerror_free {
  void operator()(GError* e) const { g_error_free(e); }
};
struct secret_value_free {
  void operator()(SecretValue* v) const { secret_value_unref(v); }
};
using gerror_ptr = std::unique_ptr<GError, gerror_free>;
using secret_value_ptr = std::unique_ptr<SecretValue, secret_value_free>;

std::string message_of(const GError* e, const char* otherwise) {
  return e && e->message && *e->message ? std::string(e->message) : std::string(otherwise);
}

class secret_key_provider final : public secure::key_provider {
 public:
  secret_key_provider(std::string service, std::string account)
      : service_(std::move(service)), account_(std::move(account)) {}

  result<std::optional<std::string>, std::string> get() override {
    GError* raw = nullptr;
    secret_value_ptr value(secret_password_lookup_binary_sync(key_schema(), nullptr, &raw, "service", service_.c_str(),
                                                              "account", account_.c_str(), nullptr));
    gerror_ptr err(raw);
    if (err) return fail(message_of(err.get(), "lookup failed"));
    if (!value) return std::optional<std::string>{};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    return std::optional<std::string>(std::string(bytes ? bytes : "", bytes ? length : 0));
  }

  result<void, std::string> set(std::string_view bytes) override {
    secret_value_ptr value(
        secret_value_new(bytes.data(), static_cast<gssize>(bytes.size()), "application/octet-stream"));
    GError* raw = nullptr;
    gboolean stored = secret_password_store_binary_sync(key_schema(), SECRET_COLLECTION_DEFAULT, "Qalamor session key",
                                                        value.get(), nullptr, &raw, "service", service_.c_str(),
                                                        "account", account_.c_str(), nullptr);
    gerror_ptr err(raw);
    if (err || !stored) return fail(message_of(err.get(), "store failed"));
    return {};
  }

  result<void, std::string> remove() override {
    GError* raw = nullptr;
    // FALSE without an error means there was nothing to remove, which is what we want.
    (void)secret_password_clear_sync(key_schema(), nullptr, &raw, "service", service_.c_str(), "account",
                                     account_.c_str(), nullptr);
    gerror_ptr err(raw);
    if (err) return fail(message_of(err.get(), "clear failed"));
    return {};
  }

 private:
  const std::string service_;
  const std::string account_;
};

}  // namespace

std::unique_ptr<secure::key_provider> make_key_provider(const std::string& service, const std::string& account) {
  return std::make_unique<secret_key_provider>(service, account);
}

}  // namespace qalamor::platform
