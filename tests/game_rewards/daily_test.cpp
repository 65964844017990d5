// The daily run over a calendar of collections: each row takes the reward on one date (or only opens
// the dialog) and checks the day offered and the run and date saved after it; the title screen opens
// the dialog once a day and it keeps the title's touches to itself.
#include "../game_frontend/frontend_fixture.h"

#include "app/Global.h"
#include "dialogs/DialogKit.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "rewards/DailyCalendar.h"
#include "rewards/MeiRiJiangLiLayer.h"
#include "rewards/PerDayCheck.h"
#include "screens/FirstScene.h"

#include <algorithm>
#include <climits>

namespace frontend_test {
namespace {

using namespace kestrel;

// The tests read and write the save through its keys: "continue" is the day of the run last
// collected, "year", "month" and "day" the date of that collection, and "dailyPaid" the list of
// dates already paid. The keys last from one collectOn call to the next, so the calls within a
// test form one history.
class Daily : public Frontend {
protected:
    void SetUp() override {
        Frontend::SetUp();
        files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR});
        settings().setBool("isInit", true);
    }
    // Opens the dialog on that date and takes the reward; the day collected, 0 when none was.
    int collectOn(CalendarDate d) {
        Clock::fixDate(d);
        // The check has to come before the dialog, because it does more than answer: when a day
        // was missed it sets "continue" back to 0, and the dialog created next then offers day 1.
        // For a date already paid it returns true, and no dialog is created.
        if (isGetedPerDayMF()) return 0;
        Ptr<MeiRiJiangLiLayer> dialog = MeiRiJiangLiLayer::create();
        // The press goes straight to the callback, so no frame has to run and no touch has to hit
        // the button.
        dialog->buttonCallback(dialog->getBtn.get(), ui::TouchEvent::Ended);
        // Collecting moves "continue" on to the day just paid: 1 saved on 30 January becomes 2 on
        // 31 January.
        return settings().getInt("continue");
    }
};

TEST_F(Daily, TheRunOverATableOfDates) {
    struct Row {
        CalendarDate date;
        int dayCollected; // 0: nothing paid that day
        const char* why;
    };
    // The rows are one history and their order matters, since each starts from the save the rows
    // above it left. 2 and 3 February were skipped on the way to the 4th, so they are still unpaid
    // when the clock is set back and can pay 1 and then 2.
    const Row rows[] = {
        {{2026, 1, 30}, 1, "first day"},
        {{2026, 1, 30}, 0, "same day again"},
        {{2026, 1, 31}, 2, "next day"},
        {{2026, 2, 1}, 3, "31 January to 1 February"},
        {{2026, 2, 4}, 1, "a gap of two days"},
        {{2026, 2, 2}, 1, "a clock set back"},
        {{2026, 2, 3}, 2, "the next day after the set-back one"},
        {{2026, 3, 1}, 1, "a gap across a month"},
        {{2026, 3, 2}, 2, "next day"},
        {{2026, 3, 2}, 0, "same day"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(collectOn(r.date), r.dayCollected) << r.why;
        // On a row that pays nothing the date equals that of the row above, so these checks also
        // show that a refusal leaves the saved date alone.
        EXPECT_EQ(settings().getInt("year"), r.date.year) << r.why;
        EXPECT_EQ(settings().getInt("month"), r.date.month) << r.why;
        EXPECT_EQ(settings().getInt("day"), r.date.day) << r.why;
    }
}

TEST_F(Daily, MonthEndsAndTheYearsTurn) {
    // A dayOnSecond of 2 means that the run went on, 1 that it started again.
    struct Pair {
        CalendarDate first, second;
        int dayOnSecond;
    };
    // The year counts as well as the day and month: 31 December 2025 to 1 January 2027 looks like
    // neighbouring days but restarts the run, while 31 December 2026 to the same date continues
    // it.
    const Pair pairs[] = {
        {{2026, 1, 31}, {2026, 2, 1}, 2},  {{2026, 1, 30}, {2026, 2, 1}, 1},
        {{2025, 2, 28}, {2025, 3, 1}, 2},  {{2024, 2, 28}, {2024, 3, 1}, 2},
        {{2024, 2, 29}, {2024, 3, 1}, 2},  {{2024, 2, 28}, {2024, 2, 29}, 2},
        {{2026, 4, 30}, {2026, 5, 1}, 2},  {{2026, 4, 29}, {2026, 5, 1}, 1},
        {{2026, 12, 31}, {2027, 1, 1}, 2}, {{2026, 12, 30}, {2027, 1, 1}, 1},
        {{2025, 12, 31}, {2027, 1, 1}, 1}, {{2026, 1, 31}, {2026, 3, 1}, 1},
        {{9998, 12, 31}, {9999, 1, 1}, 2}, {{2026, 7, 31}, {2026, 8, 1}, 2},
    };
    for (const Pair& p : pairs) {
        // Several dates occur in more than one pair, such as 1 February 2026, so the list of paid
        // dates has to be emptied too; otherwise the later pair would be refused and return 0.
        settings().setInt("continue", 0); // each pair is a save of its own
        settings().setInt("year", 0);
        settings().setString("dailyPaid", "");
        ASSERT_EQ(collectOn(p.first), 1);
        EXPECT_EQ(collectOn(p.second), p.dayOnSecond)
            << p.first.year << "-" << p.first.month << "-" << p.first.day << " then " << p.second.year << "-"
            << p.second.month << "-" << p.second.day;
    }
}

TEST_F(Daily, FirstStartChangesNothingAndOddStoredDatesRestartWithoutCrashingOrPayingTwice) {
    settings().setInt("continue", 4);
    Clock::fixDate({2026, 5, 5});
    EXPECT_FALSE(isGetedPerDayMF());
    EXPECT_EQ(settings().getInt("continue"), 4) << "no date stored yet: the run is left alone";
    struct Odd {
        int y, m, d;
    };
    int day = 5;
    // The extremes would overflow an int if one were simply added to or taken from them, and month
    // 13 or day -1 is no date at all. Each must read as a missed day.
    for (const Odd o : {Odd{2026, 13, 40}, Odd{-1, -1, -1}, Odd{INT_MAX, INT_MAX, INT_MAX}, Odd{9999, 12, 31},
                        Odd{INT_MIN, 5, 4}, Odd{2026, 5, INT_MIN}}) {
        settings().setInt("year", o.y);
        settings().setInt("month", o.m);
        settings().setInt("day", o.d);
        settings().setInt("continue", 3);
        Clock::fixDate({2026, 5, day});
        // One call shows two things: today is still unpaid, and the run of 3 has been dropped to 0
        // before any dialog is opened.
        EXPECT_FALSE(isGetedPerDayMF());
        EXPECT_EQ(settings().getInt("continue"), 0) << o.y << "-" << o.m << "-" << o.d;
        // A fresh date each time: one already paid is refused whatever the stored date says.
        EXPECT_EQ(collectOn({2026, 5, day}), 1);
        EXPECT_EQ(collectOn({2026, 5, day}), 0);
        ++day;
    }
    settings().setInt("continue", 99); // a damaged run reads as a new one
    // With yesterday as the stored date the run is unbroken, so only the count of 99 can be what
    // brings it back to day 1.
    settings().setInt("day", day - 1);
    EXPECT_EQ(collectOn({2026, 5, day}), 1);
}

TEST_F(Daily, AClockMovedBackAndForthNeverPaysOneDateTwice) {
    const int money = settings().getInt("money");
    ASSERT_EQ(collectOn({2026, 6, 10}), 1);
    EXPECT_EQ(collectOn({2026, 6, 9}), 1) << "set back to a day never paid: the run starts again";
    EXPECT_EQ(collectOn({2026, 6, 10}), 0) << "forward again: 10 June was paid already";
    EXPECT_EQ(settings().getInt("money"), money + 1000) << "two day-1 rewards of 500, not three";
    EXPECT_EQ(collectOn({2026, 6, 11}), 1) << "9 June was the run's last collection: 11 June misses a day";

    // The memory is bounded: a date paid long ago (or far in the future) locks nothing away for good.
    settings().setInt("continue", 0);
    // The run passes day 7 several times in 31 days, so the loop asks only that something was
    // paid. These payments push 10 June 2026 out of the remembered dates.
    for (int d = 1; d <= 31; ++d)
        ASSERT_GE(collectOn({2027, 1, d}), 1);
    EXPECT_EQ(collectOn({2026, 6, 10}), 1) << "forgotten after a month of other days";
    // 20260612 is the one entry that reads as a date; the others are a word, an empty entry, a
    // malformed negative and a number too large for 64 bits.
    settings().setString("dailyPaid", "junk,,--3,20260612,99999999999999999999");
    EXPECT_EQ(collectOn({2026, 6, 12}), 0) << "a damaged list still holds its readable dates";
    // The last collection was on 10 June, so the 13th starts a new run, and the damaged list does
    // not stop it from paying.
    EXPECT_EQ(collectOn({2026, 6, 13}), 1);
}

TEST_F(Daily, AfterDaySevenTheNextDayOffersDayOneAndEachDayPaysItsRow) {
    struct Pay {
        int money, bombs, packs, spins;
    };
    // Row day - 1 holds what that day adds to the save, not the totals: day 3 adds 6000 money, 4
    // bombs and 4 packs.
    const Pay table[7] = {{500, 0, 0, 0}, {0, 2, 0, 0},    {6000, 4, 4, 0}, {0, 0, 3, 0},
                          {0, 4, 4, 10},  {3000, 0, 0, 0}, {0, 10, 10, 10}};
    settings().setInt("money", -20); // a damaged balance: day 1 pays from 0
    for (int day = 1; day <= 8; ++day) {
        // The balance is clamped as the reward does it: from -20 day 1 leaves 500, not 480, so the
        // difference measured is the full 500.
        const int money = std::max(0, settings().getInt("money")), bombs = settings().getInt("BoomNum");
        const int packs = settings().getInt("BloodNum"), spins = settings().getInt("awardNum");
        // The eighth date in a row is day 1 again and pays 500.
        const int expectDay = day == 8 ? 1 : day;
        ASSERT_EQ(collectOn({2026, 6, day}), expectDay) << day;
        const Pay& p = table[expectDay - 1];
        EXPECT_EQ(settings().getInt("money") - money, p.money) << day;
        EXPECT_EQ(settings().getInt("BoomNum") - bombs, p.bombs) << day;
        EXPECT_EQ(settings().getInt("BloodNum") - packs, p.packs) << day;
        EXPECT_EQ(settings().getInt("awardNum") - spins, p.spins) << day;
    }
}

TEST_F(Daily, TheDialogTicksTheRunLightsTodayAndOnlyClosesAfterTheReward) {
    // Three days collected, the last on 3 June: on the 4th the run is unbroken, so day 4 is on
    // offer and days 1 to 3 are ticked.
    settings().setInt("continue", 3);
    settings().setInt("year", 2026);
    settings().setInt("month", 6);
    settings().setInt("day", 3);
    Clock::fixDate({2026, 6, 4});
    Ptr<MeiRiJiangLiLayer> d = MeiRiJiangLiLayer::create();
    for (int day = 1; day <= 7; ++day) {
        auto* panel = dialog::find<ui::Image>(*d, "perDay_" + std::to_string(day));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->findWidget("isGeted")->isVisible(), day <= 3) << day;
    }
    EXPECT_EQ(dialog::find<ui::Image>(*d, "perDay_4")->getPictureName(), "newMrjl/mrtl_24.png");
    EXPECT_FALSE(d->backBtn->isVisible());
    // Pressed twice in one frame: one reward.
    d->buttonCallback(d->getBtn.get(), ui::TouchEvent::Ended);
    d->buttonCallback(d->getBtn.get(), ui::TouchEvent::Ended);
    // A second payment would show here as day 5, and as more than day 4's three packs below.
    EXPECT_EQ(settings().getInt("continue"), 4);
    EXPECT_EQ(settings().getInt("BloodNum"), 3);
    EXPECT_TRUE(dialog::find<ui::Image>(*d, "perDay_4")->findWidget("isGeted")->isVisible());
    EXPECT_EQ(dialog::find<ui::Image>(*d, "perDay_4")->getPictureName(), "newMrjl/mrtl_14.png");
    EXPECT_FALSE(d->getBtn->isVisible());
    EXPECT_TRUE(d->backBtn->isVisible());
}

TEST_F(Daily, TheTitleOpensItOnceADayAndItsTouchesDoNotLeaveTheTitle) {
    Clock::fixDate({2026, 8, 10});
    GameApplication::setFirstScreen(ScreenId::Title);
    launch();
    // The first screen is set on the class and not on one application, so it is put back once
    // launch has used it, for the tests that follow.
    GameApplication::setFirstScreen();
    FirstScene* title = find<FirstScene>();
    ASSERT_NE(title, nullptr);
    // A plain pointer, good only while the dialog is open; after the close the test asks the title
    // again.
    MeiRiJiangLiLayer* d = title->dailyReward.get();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->zOrder(), MeiRiJiangLiLayer::kZOrder);
    frames(30);
    tap({700, 440}); // on the title, outside the dialog's buttons
    frames(5);
    EXPECT_EQ(screen(), ScreenId::Title);
    // Unlike the tests above, this one taps the middle of the button in world coordinates, so the
    // touch has to find its way past the title.
    tap(d->getBtn->toWorld({d->getBtn->size().width / 2, d->getBtn->size().height / 2}));
    frames(2);
    EXPECT_EQ(settings().getInt("continue"), 1);
    EXPECT_EQ(settings().getInt("money"), 500);
    tap(d->backBtn->toWorld({d->backBtn->size().width / 2, d->backBtn->size().height / 2}));
    frames(40);
    EXPECT_EQ(title->dailyReward.get(), nullptr) << "closed";
    EXPECT_EQ(screen(), ScreenId::Title);
    // With the dialog gone a touch on the title works again and leads to the level select.
    tap({400, 300});
    EXPECT_GE(runUntil(ScreenId::LevelSelect, 120), 0);
    // Back on the title the same day: no dialog.
    flow().show(ScreenId::Title);
    ASSERT_NE(find<FirstScene>(), nullptr);
    EXPECT_EQ(find<FirstScene>()->dailyReward.get(), nullptr);
}

} // namespace
} // namespace frontend_test
