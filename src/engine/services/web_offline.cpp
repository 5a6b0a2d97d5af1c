#include "engine/services/web.h"

namespace engine {
namespace {

class OfflineWebClient final : public WebClient {
 public:
  std::shared_ptr<WebResult> Get(const std::string&) override {
    auto result = std::make_shared<WebResult>();
    result->error = "offline";
    // Last, as a worker would: readers look at the other fields only after this.
    result->done.store(true, std::memory_order_release);
    return result;
  }
};

}  // namespace

std::unique_ptr<WebClient> MakeOfflineWebClient() {
  return std::make_unique<OfflineWebClient>();
}

}  // namespace engine
