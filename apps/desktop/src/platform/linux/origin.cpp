#include <pthread.h>

#include "platform/backend.hpp"

namespace qalamor::platform {

// The UI is served from a custom scheme with a host, so that the page's origin text is
// "qalamor://localhost" (a URL without a host would give the origin "qalamor://").
app_origin local_app_origin() { return {"qalamor", "localhost"}; }

std::string local_ipc_origin() { return "https://ipc.localhost"; }

bool run_with_stack(std::size_t bytes, const std::function<void()>& fn) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  auto trampoline = [](void* p) -> void* {
    (*static_cast<const std::function<void()>*>(p))();
    return nullptr;
  };
  int rc = pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&fn));
  pthread_attr_destroy(&attr);
  if (rc != 0) return false;
  pthread_join(thread, nullptr);
  return true;
}

}  // namespace qalamor::platform
