#include "browser/web_browser.h"
