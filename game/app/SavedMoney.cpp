#include "app/SavedMoney.h"

#include "app/SaveKeys.h"
#include "kestrel/log.h"
#include "kestrel/settings.h"

#include <string>

int savedMoney() {
    const int money = kestrel::Settings::shared().getInt(save::kMoney);
    if (money >= 0) return money;
    // Left on disk as it is: the next earning or purchase writes a sane total over it.
    kestrel::log::warnOnce("money", "saved money " + std::to_string(money) + " is negative; it reads as 0");
    return 0;
}
