#pragma once
// The catalogue of settings-store keys: every piece of saved progress lives under one of these.
// Keys ending in "%d" take a gun index (0..9); "%d_L/C/R" take a gun number (1..10).
#include <string>

namespace save {

inline constexpr const char* kIsInit = "isInit";
inline constexpr const char* kMoney = "money";
inline constexpr const char* kBoomNum = "BoomNum";
inline constexpr const char* kBloodNum = "BloodNum";
inline constexpr const char* kPassIndex = "passIndex";
inline constexpr const char* kLittlePassIndex = "littlePassIndex";
inline constexpr const char* kNextPassIndex = "nextPassIndex";
inline constexpr const char* kNextLittlePassIndex = "nextLittlePassIndex";
inline constexpr const char* kLastPassIndex = "lastPassIndex";
inline constexpr const char* kSelectGunIndex = "selectGunIndex";
inline constexpr const char* kAwardNum = "awardNum";
inline constexpr const char* kShaluzhi = "shaluzhi";
inline constexpr const char* kSound = "sound";
inline constexpr const char* kIsGuiding1 = "isGuiding1";
inline constexpr const char* kIsGuiding2 = "isGuiding2";
inline constexpr const char* kIsGuiding3 = "isGuiding3";
inline constexpr const char* kBlood = "blood";
inline constexpr const char* kNowBlood = "nowBlood";
inline constexpr const char* kFirstBlood = "firstBlood";
inline constexpr const char* kCarHL = "carHL";
inline constexpr const char* kHLevel = "H_level";
inline constexpr const char* kWLevel = "W_level";
inline constexpr const char* kLLevel = "L_level";
inline constexpr const char* kContinue = "continue";
inline constexpr const char* kDay = "day";
inline constexpr const char* kMonth = "month";
inline constexpr const char* kYear = "year";
// The dates the daily reward was last paid on ("20261225,20261226,..."), so a clock moved back and
// forth cannot pay one calendar day twice.
inline constexpr const char* kDailyPaid = "dailyPaid";
// Set when the campaign's last stage is won: the frontier then stays on that stage (every stage is
// open) instead of starting over.
inline constexpr const char* kCampaignComplete = "campaignComplete";

// Formats one of the catalogue's patterns ("gongjili%d", "starLevel_%d_%d", "%d_L", ...).
std::string key(const char* pattern, int a);
std::string key(const char* pattern, int a, int b);

inline constexpr const char* kGunCanUse = "gunCanUse%d";
inline constexpr const char* kGunEquip = "gunEquip%d";
inline constexpr const char* kGongjili = "gongjili%d";
inline constexpr const char* kGongsu = "gongsu%d";
inline constexpr const char* kJingzhun = "jingzhun%d";
inline constexpr const char* kReloadTime = "reloadTime%d";
inline constexpr const char* kGunCost = "gunCost%d";
inline constexpr const char* kBulletNum = "bulletNum%d";
inline constexpr const char* kLastBulletNum = "lastBulletNum%d";
inline constexpr const char* kUnitL = "%d_L";
inline constexpr const char* kUnitC = "%d_C";
inline constexpr const char* kUnitR = "%d_R";
inline constexpr const char* kStarLevel = "starLevel_%d_%d";
inline constexpr const char* kGetAward = "getAward_%d_%d";

} // namespace save
