#pragma once
// The local offer-service stand-in. Without "services.offers.file" in settings.json it never
// answers, so the game keeps its built-in prices and runs no sales. With it, the file (data
// directory first, then assets/) holds a JSON object of hook name -> answer, e.g.
//   {"x2Coin": 2, "sale": [70, 50], "shopPackageValue": [0.99, 1.99]}
// and each registration of a hook found there is answered once, in the next frame, through the
// hook's latest callback. The file is read when the stand-in is made.
#include "platform/services/offer_service.h"

#include <map>
#include <set>

namespace engine::services {

class OfferStandIn : public OfferService {
public:
    OfferStandIn();
    ~OfferStandIn() override;
    void request(const std::string& hook, Answer answer) override;
    /// Answers a registered hook now, as the service would (tests); false when none is registered.
    bool answer(const std::string& hook, const nlohmann::json& value);

private:
    nlohmann::json answers_ = nlohmann::json::object();
    std::map<std::string, Answer> hooks_;
    std::set<std::string> scheduled_;
};

} // namespace engine::services
