#pragma once
// Everything the game reaches on the web: GET, opening links, sharing.
#include "platform/web/request.h"
#include "platform/web/share.h"
#include "platform/web/url_opener.h"
#include "platform/web/web_module.h"
