#include "online/f_on_login.h"

void FOnLogin::Login(engine::Component*, const PlayerInformation&, std::function<void(LoginSuccess)>,
                     std::function<void()>&) {}
