#include "online/get_country_id.h"

void GetCountryID::getCountryID(std::function<void(std::string)>) {}
